// The error box's picture: the stop icon's colours and smooth edge, the message
// drawn where the layout puts it, and the button's looks changing nothing but
// the button.

#include "platform/native/ErrorBoxPicture.h"

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

// The bounds are loose so that the exact shade is not fixed. White and light greys fail on green
// and blue, which must both stay under 60.
bool IsRed(Rgb pixel)
{
    return RedOf(pixel) > 140 && GreenOf(pixel) < 60 && BlueOf(pixel) < 60;
}

bool IsWhite(Rgb pixel)
{
    return SameColour(pixel, MakeRgb(255, 255, 255));
}

TEST(StopIconTest, RedDiscWithAWhiteCrossOnWhatWasThere)
{
    // The icon covers pixels 4 to 35 both ways, with its middle near (20, 20). The four corners of
    // that square lie outside the disc, and (3, 20) lies just left of the square, so all five must
    // keep the background.
    Picture picture = Picture::Filled({40, 40}, kDialogGrey);
    DrawStopIcon(picture, {4, 4, 32, 32});

    EXPECT_TRUE(IsWhite(picture.Pixel({20, 20}))) << "the cross meets in the middle";
    EXPECT_TRUE(IsWhite(picture.Pixel({14, 14}))) << "on a diagonal arm";
    EXPECT_TRUE(IsRed(picture.Pixel({20, 9}))) << "between two arms";
    EXPECT_TRUE(IsRed(picture.Pixel({9, 20})));
    for (const Point outside :
         {Point{4, 4}, Point{35, 4}, Point{4, 35}, Point{35, 35}, Point{3, 20}}) {
        EXPECT_TRUE(SameColour(picture.Pixel(outside), kDialogGrey))
            << outside.x << "," << outside.y;
    }
}

TEST(StopIconTest, EdgeIsSmooth)
{
    Picture picture = Picture::Filled({32, 32}, kDialogGrey);
    DrawStopIcon(picture, {0, 0, 32, 32});

    // The leftmost pixel of the middle row lies half inside the disc.
    const Rgb edge = picture.Pixel({0, 16});
    const Rgb inside = picture.Pixel({2, 16});
    EXPECT_FALSE(SameColour(edge, kDialogGrey));
    EXPECT_FALSE(SameColour(edge, inside));
    EXPECT_GT(RedOf(edge), GreenOf(edge));
    // The + 1 makes this "at most the grey's red": blending the disc into the background must not
    // brighten that channel.
    EXPECT_LT(RedOf(edge), RedOf(kDialogGrey) + 1);
}

// Filled in by hand rather than by LayOutErrorBox, so the painting tests depend on known
// coordinates only. Lines start at rows 20, 35 and 50, and the button starts at row 58, so the
// third line's 15 rows reach into the button's rows.
ErrorBoxLayout SmallLayout()
{
    ErrorBoxLayout layout;
    layout.box = {200, 90};
    layout.icon = {12, 12, 32, 32};
    layout.text = {56, 20};
    layout.lineHeight = 15;
    layout.lines = {"Hi", "", "there"};
    layout.button = {62, 58, 75, 23};
    return layout;
}

// Pixels that differ between two pictures of the same size, all inside `area`.
bool DifferOnlyInside(const Picture& a, const Picture& b, const Rect& area)
{
    // Stays false for identical pictures, so the callers' EXPECT_TRUE also demands that something
    // did change. The loops take their bounds from `a`, which is why both pictures need the same
    // size.
    bool differ = false;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (!SameColour(a.Pixel({x, y}), b.Pixel({x, y}))) {
                differ = true;
                if (!area.Contains({x, y})) {
                    ADD_FAILURE() << "changed outside at " << x << "," << y;
                    return false;
                }
            }
        }
    }
    return differ;
}

// Dark lettering somewhere in `area`.
bool HasInk(const Picture& picture, const Rect& area)
{
    for (int y = area.top; y < area.Bottom(); ++y) {
        for (int x = area.left; x < area.Right(); ++x) {
            const Rgb pixel = picture.Pixel({x, y});
            // All three channels must be dark, so the icon's red does not count as lettering, but
            // a black frame does.
            if (RedOf(pixel) < 90 && GreenOf(pixel) < 90 && BlueOf(pixel) < 90) {
                return true;
            }
        }
    }
    return false;
}

TEST(ErrorBoxPictureTest, GreyWithIconTextAndButton)
{
    const ErrorBoxLayout layout = SmallLayout();
    const Picture picture = PaintErrorBox(layout, MessageFace(), {});

    // Stops the test on a wrong size, since the fixed coordinates below are only meaningful in a
    // 200 by 90 picture.
    ASSERT_EQ(picture.GetSize(), layout.box);
    EXPECT_TRUE(SameColour(picture.Pixel({0, 0}), kDialogGrey));
    EXPECT_TRUE(SameColour(picture.Pixel({199, 89}), kDialogGrey));
    // A step of (1, 1) from the centre follows a diagonal arm, so it is still on the white cross.
    EXPECT_TRUE(IsWhite(picture.Pixel(layout.icon.Centre() + Point{1, 1})));
    EXPECT_TRUE(HasInk(picture, {56, 20, 144, 15})) << "first line";
    EXPECT_FALSE(HasInk(picture, {56, 35, 144, 15})) << "the empty line";
    // Only 8 rows, 50 to 57, because the button's black frame begins at row 58 and would count as
    // ink.
    EXPECT_TRUE(HasInk(picture, {56, 50, 144, 8})) << "third line";
    // Columns 45 to 55, the gap between the icon, which ends at column 43, and the text at 56.
    EXPECT_FALSE(HasInk(picture, {45, 0, 11, 58})) << "nothing left of the text";
    // The default button's black frame and its grey face.
    EXPECT_TRUE(SameColour(picture.Pixel(layout.button.TopLeft()), MakeRgb(0, 0, 0)));
    // Column 64 is past the black frame at 62 and the edge shading at 63.
    EXPECT_TRUE(SameColour(picture.Pixel({64, 76}), kDialogGrey));
    // Well inside the button, so that its black frame cannot pass for the label.
    EXPECT_TRUE(HasInk(picture, {90, 62, 20, 15})) << "OK";
}

TEST(ErrorBoxPictureTest, PressAndFocusChangeOnlyTheButton)
{
    const ErrorBoxLayout layout = SmallLayout();
    const Picture plain = PaintErrorBox(layout, MessageFace(), {});
    // The braces hold pressed first, then focused.
    EXPECT_TRUE(DifferOnlyInside(plain, PaintErrorBox(layout, MessageFace(), {true, false}),
                                 layout.button));
    EXPECT_TRUE(DifferOnlyInside(plain, PaintErrorBox(layout, MessageFace(), {false, true}),
                                 layout.button));
}

TEST(ErrorBoxPictureTest, PressedButtonIsSunk)
{
    const ErrorBoxLayout layout = SmallLayout();
    // One pixel in from the black frame, where the raised button has its white highlight and the
    // pressed one a dark grey edge.
    const Point innerTopLeft = layout.button.TopLeft() + Point{1, 1};
    EXPECT_TRUE(IsWhite(PaintErrorBox(layout, MessageFace(), {}).Pixel(innerTopLeft)));
    EXPECT_TRUE(SameColour(PaintErrorBox(layout, MessageFace(), {true, false}).Pixel(innerTopLeft),
                           MakeRgb(128, 128, 128)));
}

// The rows holding dark lettering inside `area`: top and height.
Rect InkRows(const Picture& picture, const Rect& area)
{
    Rect rows;
    for (int y = area.top; y < area.Bottom(); ++y) {
        if (HasInk(picture, {area.left, y, area.width, 1})) {
            // The union spans gaps between inked rows, so ink in rows 20 and 24 alone gives a
            // height of 5. The column and width are placeholders; callers read only the rows.
            rows = rows.United({area.left, y, 1, 1});
        }
    }
    return rows;
}

TEST(ErrorBoxPictureTest, AtAScaleTheLetteringIconAndButtonAreAtItsOwnSize)
{
    const TextWidth width1 = [](std::string_view run) { return RunWidth(MessageFace(), run); };
    // The screen is large enough that even the box at three times the size is not cut down to it,
    // which would spoil the comparison of sizes.
    const ErrorBoxLayout one = LayOutErrorBox(
        "Floating point overflow.", width1, 100, {3840, 2400},
        ErrorBoxMetrics::At(DisplayScale(), MessageFace().Ascent() + MessageFace().Descent()));
    const Picture onePicture = PaintErrorBox(one, MessageFace(), {});
    // From the text's left edge to the box's right edge and down to the button, so neither the
    // icon nor the button's frame and label is measured.
    const Rect oneInk =
        InkRows(onePicture, {one.text.x, 0, one.box.width - one.text.x, one.button.top});
    // Quarters of the normal size: 5 is 1.25 times, 6 is 1.5 times and 12 is 3 times.
    for (const int quarters : {5, 6, 8, 10, 12}) {
        const DisplayScale scale = DisplayScale::FromQuarters(quarters);
        const GlyphFace& face = MessageFace(scale);
        const TextWidth width = [&face](std::string_view run) { return RunWidth(face, run); };
        // The caption width, the text measure and the line height are all scaled here; leaving one
        // at normal size would make the box miss the ratio checked below.
        const ErrorBoxLayout layout =
            LayOutErrorBox("Floating point overflow.", width, scale.ToScreen(100), {3840, 2400},
                           ErrorBoxMetrics::At(scale, face.Ascent() + face.Descent()));
        const double ratio = scale.Ratio();
        EXPECT_EQ(layout.icon.width, scale.ToScreen(32)) << quarters;
        EXPECT_EQ(layout.button.GetSize(), scale.ToScreen(Size{75, 23})) << quarters;
        // Text widths and metrics are each rounded to whole pixels, so the box may be off by three
        // normal-size pixels, which is 6 at twice the size.
        EXPECT_NEAR(layout.box.width, one.box.width * ratio, 3 * ratio) << quarters;
        EXPECT_NEAR(layout.box.height, one.box.height * ratio, 3 * ratio) << quarters;
        const Picture picture = PaintErrorBox(layout, face, {});
        const Rect ink = InkRows(
            picture, {layout.text.x, 0, layout.box.width - layout.text.x, layout.button.top});
        // The message's lettering that much taller, not the 1x face (whose
        // hinting rounds its 12 pixels up a little more than a larger face's).
        EXPECT_GE(ink.height, oneInk.height * ratio * 0.85) << quarters;
        EXPECT_LE(ink.height, oneInk.height * ratio + 2) << quarters;
        EXPECT_TRUE(HasInk(picture, layout.button)) << quarters << ": OK";
    }
}

} // namespace
} // namespace zimbalo::test
