/*
 * Reads the default visual through the X connection Qt already holds, compares it with a table of
 * pixel formats, and words the refusal for one that is not in it. StartQtPlatform takes these
 * steps in that order once the QApplication exists, since the platform name and the display come
 * from it. A nullopt from ScreenVisual lets the start go on unchecked.
 */
#include "platform/qt/QtVisual.h"

#include <QGuiApplication>

#include <array>

// Xlib's headers define names that clash with Qt's: they come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zimbalo {

namespace {

struct DrawnFormat {
    int depth;
    unsigned long red;
    unsigned long green;
    unsigned long blue;
};

// Depth and masks must match within one row: a 16-bit visual with red in 0x001f and blue in 0xf800
// is refused, although its depth is listed.
constexpr std::array<DrawnFormat, 5> drawnFormats{{
    {15, 0x7c00, 0x03e0, 0x001f},
    {16, 0xf800, 0x07e0, 0x001f},
    {24, 0xff0000, 0x00ff00, 0x0000ff},
    {32, 0xff0000, 0x00ff00, 0x0000ff},
    {30, 0x3ff00000, 0x000ffc00, 0x000003ff},
}};

const char* ClassName(int visualClass)
{
    switch (visualClass) {
    case StaticGray:
        return "StaticGray";
    case GrayScale:
        return "GrayScale";
    case StaticColor:
        return "StaticColor";
    case PseudoColor:
        return "PseudoColor";
    case TrueColor:
        return "TrueColor";
    case DirectColor:
        return "DirectColor";
    default:
        return "unknown";
    }
}

} // namespace

bool QtDrawsOn(const VisualFacts& visual)
{
    // A DirectColor visual can have the depth and masks of a listed row, but its pixel values go
    // through a colour map, so the class is tested first.
    if (visual.visualClass != TrueColor) {
        return false;
    }
    for (const DrawnFormat& format : drawnFormats) {
        if (visual.depth == format.depth && visual.redMask == format.red &&
            visual.greenMask == format.green && visual.blueMask == format.blue) {
            return true;
        }
    }
    return false;
}

std::string VisualRefusal(const VisualFacts& visual)
{
    return "zimbalo: cannot draw on this X screen's " + std::to_string(visual.depth) + "-bit " +
           ClassName(visual.visualClass) +
           " visual; start the X server with 15, 16, 24 or 30 bits of colour";
}

std::optional<VisualFacts> ScreenVisual()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return std::nullopt;
    }
    const int screen = DefaultScreen(display);
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (found == nullptr) {
        return std::nullopt;
    }
    // Copied out before XFree releases the list; the display stays open, as it is Qt's.
    const VisualFacts facts{found->c_class, found->depth, found->red_mask, found->green_mask,
                            found->blue_mask};
    XFree(found);
    return facts;
}

} // namespace zimbalo
