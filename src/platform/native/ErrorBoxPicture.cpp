/*
 * Paints the error box into a picture, back to front: the grey ground, the stop icon, the message
 * lines, then the button. Positions come from the layout, while the face supplies the ascent that
 * turns a line's top into its base line. Later steps paint over earlier ones, so their order
 * matters. The helpers that write pixels directly first clip their area to the picture's bounds,
 * and the icon gets its smooth edges by blending with the pixels already there.
 */
#include "platform/native/ErrorBoxPicture.h"

#include <algorithm>
#include <cmath>

namespace zimbalo {

namespace {

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kShadow = MakeRgb(128, 128, 128);
constexpr Rgb kBlack = MakeRgb(0, 0, 0);
constexpr Rgb kStopRed = MakeRgb(218, 32, 32);
constexpr Rgb kStopRim = MakeRgb(150, 10, 10);

// `from` moved towards `to` by `amount` (0..1).
Rgb Mix(Rgb from, Rgb to, double amount)
{
    // Each channel is rounded to the nearest whole value: halfway from 0 to 255 is 127.5, which
    // gives 128.
    const auto channel = [amount](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * amount));
    };
    return MakeRgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                   channel(BlueOf(from), BlueOf(to)));
}

// How much of a pixel lies within `reach` of a shape at `distance` from the
// pixel's centre: 1 inside, 0 outside, a ramp one pixel wide across the edge.
double Coverage(double reach, double distance)
{
    // For a reach of 15.5, a distance of 15 gives 1, 15.5 gives 0.5 and 16 gives 0.
    return std::clamp(reach + 0.5 - distance, 0.0, 1.0);
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    // `t` is the place along the segment nearest the point, 0 at one end and 1 at the other. The
    // clamp makes points beyond an end measure to that end, which rounds the ends of a stroke. The
    // two ends must differ, or the division is by zero.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void FillRect(Picture& target, const Rect& area, Rgb colour)
{
    // The row is written through a bare pointer, so the area has to be clipped first.
    const Rect inside = area.Intersected(target.Bounds());
    for (int y = inside.top; y < inside.Bottom(); ++y) {
        std::fill_n(target.MutableRow(y) + inside.left, inside.width, colour);
    }
}

// The four one-pixel edges of `area`: top and left in `topLeft`, bottom and right
// in `bottomRight`.
void DrawEdges(Picture& target, const Rect& area, Rgb topLeft, Rgb bottomRight)
{
    // The bottom and right edges are drawn last and so own the two corners they share with the top
    // and left ones.
    FillRect(target, {area.left, area.top, area.width, 1}, topLeft);
    FillRect(target, {area.left, area.top, 1, area.height}, topLeft);
    FillRect(target, {area.left, area.Bottom() - 1, area.width, 1}, bottomRight);
    FillRect(target, {area.Right() - 1, area.top, 1, area.height}, bottomRight);
}

Rect Inset(const Rect& area, int by)
{
    return {area.left + by, area.top + by, area.width - 2 * by, area.height - 2 * by};
}

// Every other pixel of the edges of `area`, as a focus ring is drawn.
void DrawDottedEdges(Picture& target, const Rect& area, Rgb colour)
{
    // Edges are tested against `area`, not the clipped part, so a side cut off by the picture gets
    // no dots along the cut. The parity of x + y keeps the dots alternating around the corners.
    const Rect inside = area.Intersected(target.Bounds());
    for (int y = inside.top; y < inside.Bottom(); ++y) {
        for (int x = inside.left; x < inside.Right(); ++x) {
            const bool onEdge =
                y == area.top || y == area.Bottom() - 1 || x == area.left || x == area.Right() - 1;
            if (onEdge && (x + y) % 2 == 0) {
                target.SetPixel({x, y}, colour);
            }
        }
    }
}

void DrawButton(Picture& target, const Rect& area, const GlyphFace& face, ErrorBoxButtonLook look)
{
    // Works from the outside in: the frame, then the body one pixel inside it with its edges, then
    // the caption, and the focus ring on top. A raised button has a second pair of edges one pixel
    // further in; a pressed one has a single flat edge and its caption moved by one pixel right
    // and down.
    DrawEdges(target, area, kBlack, kBlack); // the default button's frame
    const Rect body = Inset(area, 1);
    FillRect(target, body, kDialogGrey);
    if (look.pressed) {
        DrawEdges(target, body, kShadow, kShadow);
    } else {
        DrawEdges(target, body, kWhite, kBlack);
        DrawEdges(target, Inset(body, 1), kDialogGrey, kShadow);
    }
    const int shift = look.pressed ? 1 : 0;
    const std::string_view caption = "OK";
    const int textHeight = face.Ascent() + face.Descent();
    const Point pen{area.left + (area.width - RunWidth(face, caption)) / 2 + shift,
                    area.top + (area.height - textHeight) / 2 + face.Ascent() + shift};
    DrawRun(target, pen, Inset(body, 2), face, caption, kBlack);
    if (look.focused) {
        DrawDottedEdges(target, Inset(area, 4), kBlack);
    }
}

} // namespace

void DrawStopIcon(Picture& target, const Rect& area)
{
    const double size = std::min(area.width, area.height);
    const double centreX = area.left + size / 2;
    const double centreY = area.top + size / 2;
    // All measures follow from the size. At 32 the radius is 15.5, the rim 1.6 and each arm
    // reaches 7.04 from the centre both ways. `stroke` is half the thickness of an arm, 2.08, as
    // it is a reach from the arm's middle line.
    const double radius = size / 2 - 0.5;
    const double rim = std::max(1.0, size / 20);
    const double arm = size * 0.22;
    const double stroke = size * 0.065;
    const Rect inside = area.Intersected(target.Bounds());
    for (int y = inside.top; y < inside.Bottom(); ++y) {
        for (int x = inside.left; x < inside.Right(); ++x) {
            // Distances are taken from the pixel's centre, half a pixel in from its corner.
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double fromCentre = std::hypot(px - centreX, py - centreY);
            const double disc = Coverage(radius, fromCentre);
            if (disc == 0) {
                continue;
            }
            Rgb colour = Mix(kStopRim, kStopRed, Coverage(radius - rim, fromCentre));
            // The larger of the two coverages is taken, not their sum, which could pass 1 where
            // the arms meet.
            const double cross =
                std::max(Coverage(stroke, DistanceToSegment(px, py, centreX - arm, centreY - arm,
                                                            centreX + arm, centreY + arm)),
                         Coverage(stroke, DistanceToSegment(px, py, centreX - arm, centreY + arm,
                                                            centreX + arm, centreY - arm)));
            colour = Mix(colour, kWhite, cross);
            // The disc's coverage is applied last, against the pixel already there, so the ground
            // has to be painted before the icon.
            target.SetPixel({x, y}, Mix(target.Pixel({x, y}), colour, disc));
        }
    }
}

Picture PaintErrorBox(const ErrorBoxLayout& layout, const GlyphFace& face,
                      ErrorBoxButtonLook button)
{
    Picture picture = Picture::Filled(layout.box, kDialogGrey);
    // A picture that could not be made is handed back null, before anything draws on it.
    if (picture.IsNull()) {
        return picture;
    }
    DrawStopIcon(picture, layout.icon);
    const Rect textArea = Rect::FromEdges(layout.text.x, 0, layout.box.width, layout.button.top);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        // With the text at y = 20, a line height of 15 and an ascent of 11, the base lines lie at
        // 31, 46 and so on.
        const Point pen{layout.text.x,
                        layout.text.y + static_cast<int>(i) * layout.lineHeight + face.Ascent()};
        DrawRun(picture, pen, textArea, face, layout.lines[i], kBlack);
    }
    DrawButton(picture, layout.button, face, button);
    return picture;
}

} // namespace zimbalo
