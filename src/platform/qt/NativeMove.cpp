/*
 * Hands the move of a widget's window to the window manager over Qt's own xcb connection. Begin
 * starts a hand-over through move_, CallOff and Pressed pass on what the button did since, and
 * nativeEventFilter feeds it the window's events from the server. They share window_ and
 * windowAt_, which Begin sets. Qt's compression of events is switched off before a hand-over and
 * restored as soon as move_ no longer awaits the manager, or at the next press.
 */
#include "platform/qt/NativeMove.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtMath>

#include <xcb/xcb.h>

namespace zimbalo {

namespace {

// `local` (device-independent pixels) in the server's pixels at `widget`'s ratio.
Point NativePixels(const QWidget& widget, QPoint local)
{
    // Each coordinate is scaled and rounded on its own: at ratio 1.5 a local (3, 5) becomes 4.5
    // and 7.5, so (5, 8).
    const qreal ratio = widget.devicePixelRatioF();
    return {qRound(local.x() * ratio), qRound(local.y() * ratio)};
}

xcb_window_t RootOf(xcb_connection_t* connection)
{
    // Qt's xcb platform draws on the screen it connected to: its first one
    // with one screen per display, as every desktop has now.
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

} // namespace

std::unique_ptr<NativeMove> NativeMove::ForXcb()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || RootOf(connection) == XCB_WINDOW_NONE) {
        return nullptr;
    }
    std::unique_ptr<NativeMove> move(new NativeMove(connection, RootOf(connection)));
    QCoreApplication::instance()->installNativeEventFilter(move.get());
    return move;
}

NativeMove::NativeMove(xcb_connection_t* connection, xcb_window_t root)
    : connection_(connection), root_(root)
{
}

NativeMove::~NativeMove()
{
    // Qt does not own its native event filters, so this one must be taken out before its memory
    // goes; with the application already gone there is nothing to take it out of.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

NativeMove::Outcome NativeMove::Begin(QWidget& widget, QPoint local, QPoint travelled)
{
    if (!move_) {
        // Asked at the first move, not at the start.
        managerAtoms_ = {InternAtom(connection_, "_NET_SUPPORTING_WM_CHECK"),
                         InternAtom(connection_, "_NET_SUPPORTED")};
        moveResize_ = InternAtom(connection_, "_NET_WM_MOVERESIZE");
        move_.emplace(connection_, root_, moveResize_);
    }
    // This test comes before winId(), which would create a native window for a widget that has
    // none.
    if (!widget.testAttribute(Qt::WA_WState_Created) ||
        !WindowManagerSupports(connection_, root_, managerAtoms_, moveResize_)) {
        return Outcome::NoManager;
    }
    window_ = static_cast<xcb_window_t>(widget.winId());
    // Folding stops before the hand-over starts, so that even the earliest answers arrive one by
    // one.
    KeepEveryEvent();
    const ManagerMove::Handed handed =
        move_->Begin(window_, NativePixels(widget, local), NativePixels(widget, travelled));
    // CallOff adds the pointer's place in the widget to this corner to get root pixels: corner
    // (100, 50) and local (10, 20) at ratio 2 give (120, 90).
    if (handed.windowAt) {
        windowAt_ = *handed.windowAt;
    }
    if (!move_->AwaitsManager()) {
        FoldEventsAgain();
    }
    return handed.toManager ? Outcome::HandedOver : Outcome::Released;
}

void NativeMove::CallOff(const QWidget& widget, QPoint local)
{
    if (!move_) {
        return;
    }
    KeepEveryEvent();
    move_->CallOff(windowAt_ + NativePixels(widget, local));
    if (!move_->AwaitsManager()) {
        FoldEventsAgain();
    }
}

void NativeMove::Pressed()
{
    if (move_) {
        move_->Pressed();
    }
    FoldEventsAgain();
}

void NativeMove::KeepEveryEvent()
{
    // Begin and then CallOff may both come here. Without this test the second call would save the
    // false set by the first as folded_, and compression would stay off for good.
    if (!keepingEvents_) {
        keepingEvents_ = true;
        folded_ = QCoreApplication::testAttribute(Qt::AA_CompressHighFrequencyEvents);
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    }
}

void NativeMove::FoldEventsAgain()
{
    if (keepingEvents_) {
        keepingEvents_ = false;
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, folded_);
    }
}

bool NativeMove::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (!move_ || window_ == XCB_WINDOW_NONE || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        if (configure->window == window_) {
            // The top bit of response_type marks an event that a client sent with SendEvent, as
            // window managers do to tell a window its position; the mask in the switch drops it,
            // so it is passed on separately.
            move_->Configured((event->response_type & 0x80) != 0);
            if (!move_->AwaitsManager()) {
                FoldEventsAgain();
            }
        }
        break;
    }
    case XCB_LEAVE_NOTIFY: {
        const auto* leave = static_cast<const xcb_leave_notify_event_t*>(message);
        if (leave->event == window_ && leave->mode == XCB_NOTIFY_MODE_GRAB) {
            move_->PointerTaken((leave->state & XCB_BUTTON_MASK_1) != 0,
                                {leave->root_x, leave->root_y});
        }
        break;
    }
    default:
        break;
    }
    return false; // Qt has every event as well
}

} // namespace zimbalo
