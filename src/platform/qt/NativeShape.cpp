/*
 * Cuts a widget's X11 window to a set of native-pixel rectangles through the X Shape extension.
 * Both public functions get their Xlib connection from one helper, which gives null off the xcb
 * platform. The setter repeats the availability test before its first X request, so callers may
 * use it on any platform and go by its answer.
 */
#include "platform/qt/NativeShape.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib's headers define names (Bool, None, Status, ...) that clash with Qt's:
// they come last, and only here.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace zimbalo {

namespace {

Display* XDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

} // namespace

bool NativeShapeAvailable()
{
    Display* display = XDisplay();
    int eventBase = 0;
    int errorBase = 0;
    return display != nullptr && XShapeQueryExtension(display, &eventBase, &errorBase) != 0;
}

bool SetNativeShape(QWidget& widget, std::span<const QRect> rects)
{
    // winId() would create a missing native window as a side effect; false tells the caller that
    // nothing was cut yet.
    if (!NativeShapeAvailable() || !widget.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    Display* display = XDisplay();
    const auto window = static_cast<Window>(widget.winId());
    if (rects.empty()) {
        XShapeCombineMask(display, window, ShapeBounding, 0, 0, 0 /* None */, ShapeSet);
    } else {
        std::vector<XRectangle> parts;
        parts.reserve(rects.size());
        for (const QRect& rect : rects) {
            parts.push_back({static_cast<short>(rect.x()), static_cast<short>(rect.y()),
                             static_cast<unsigned short>(rect.width()),
                             static_cast<unsigned short>(rect.height())});
        }
        // Unsorted promises the server nothing about the order, so the span may come in any order.
        XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, parts.data(),
                                static_cast<int>(parts.size()), ShapeSet, Unsorted);
    }
    // Xlib buffers requests; the flush sends the shape now.
    XFlush(display);
    return true;
}

} // namespace zimbalo
