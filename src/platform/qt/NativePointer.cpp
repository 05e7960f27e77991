/*
 * Asks the X server directly about the pointer and a widget's window, and sends it requests that
 * bypass Qt's own handling, all on the Xlib display Qt already has open. XDisplay gates each entry
 * point: without the xcb platform it yields null and they return without touching a server. The
 * two functions that take a widget also need its native window to exist already.
 */
#include "platform/qt/NativePointer.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtMath>

// Xlib's headers define names (Bool, None, Status, ...) that clash with Qt's:
// they come last, and only here.
#include <X11/Xlib.h>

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

unsigned int MaskOf(Qt::MouseButton button)
{
    // Any button other than right and middle is looked up as the left one.
    switch (button) {
    case Qt::RightButton:
        return Button3Mask;
    case Qt::MiddleButton:
        return Button2Mask;
    default:
        return Button1Mask;
    }
}

} // namespace

std::optional<bool> NativeButtonDown(Qt::MouseButton button)
{
    Display* display = XDisplay();
    if (display == nullptr) {
        return std::nullopt;
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    // This waits for the server's reply, so the mask holds the buttons as they are there now, even
    // if Qt has yet to read a release.
    if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                      &mask) == 0) {
        return false; // on another screen: no press of ours
    }
    return (mask & MaskOf(button)) != 0;
}

bool NativeMoveBy(QWidget& widget, QPoint by)
{
    Display* display = XDisplay();
    if (display == nullptr || !widget.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    const auto window = static_cast<Window>(widget.winId());
    Window child = 0;
    int x = 0;
    int y = 0;
    if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) ==
        0) {
        return false;
    }
    // The offset becomes an absolute target in native pixels: a corner at (300, 200) moved by (4,
    // -3) at ratio 2 goes to (308, 194).
    const qreal ratio = widget.devicePixelRatioF();
    XMoveWindow(display, window, x + qRound(by.x() * ratio), y + qRound(by.y() * ratio));
    XFlush(display);
    return true;
}

void NativeCancelMove(QWidget& widget)
{
    Display* display = XDisplay();
    if (display == nullptr || !widget.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    constexpr long kCancel = 11;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(widget.winId());
    event.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", 0);
    event.xclient.format = 32;
    event.xclient.data.l[2] = kCancel;
    event.xclient.data.l[3] = 1; // the left button
    event.xclient.data.l[4] = 1; // from an application
    XSendEvent(display, DefaultRootWindow(display), 0,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // Xlib buffers requests, and nothing here waits for a reply, so without the flush the message
    // could stay in the program.
    XFlush(display);
}

} // namespace zimbalo
