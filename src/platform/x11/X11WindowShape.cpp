// The window's shape with the Shape extension: what it covers, for both
// drawing and clicks.
#include "platform/x11/X11Window.h"

#include "platform/x11/X11Platform.h"

#include <xcb/shape.h>

#include <vector>

namespace zimbalo {

void X11Window::ApplyShape(std::span<const Rect> screenParts)
{
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(screenParts.size());
    for (const Rect& part : screenParts) {
        rectangles.push_back(
            {static_cast<std::int16_t>(part.left), static_cast<std::int16_t>(part.top),
             static_cast<std::uint16_t>(part.width), static_cast<std::uint16_t>(part.height)});
    }
    // The parts come banded (Shape.h), as the server wants them; clicks on the
    // holes go to what lies beneath.
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
        xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id_,
                             0, 0, static_cast<std::uint32_t>(rectangles.size()),
                             rectangles.data());
    }
}

bool X11Window::SetShape(std::span<const Rect> parts)
{
    if (!platform_.HasShape()) {
        return false;
    }
    if (parts.empty()) {
        for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT}) {
            xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, kind, id_, 0, 0, XCB_PIXMAP_NONE);
        }
        return false;
    }
    if (scale_.IsOne()) {
        ApplyShape(parts);
        return true;
    }
    std::vector<Rect> screenParts;
    screenParts.reserve(parts.size());
    for (const Rect& part : parts) {
        screenParts.push_back(ToScreen(part));
    }
    ApplyShape(screenParts);
    return true;
}

bool X11Window::SetScreenShape(std::span<const Rect> parts, DisplayScale scale)
{
    // Only parts of a screen pixel each can be given as they are.
    if (parts.empty() || scale != scale_ || !platform_.HasShape()) {
        return false;
    }
    ApplyShape(parts);
    return true;
}

} // namespace zimbalo
