#pragma once
// NativeMove: the window manager's move of a top-level widget on Qt's xcb
// platform, handed over as the native back end hands it over
// (platform/xcb/ManagerMove.h), on Qt's own connection to the server. Qt's
// startSystemMove asks for the move at once, and Qt's button state is what its
// queued events said, while a tap's release may still be on its way: the move
// would begin after the release, and never end.
//
// It watches every event of the connection (a native event filter) for those
// of the window that tell how the hand-over goes: the manager's answers to
// configure requests (ConfigureNotify) and the pointer taken (a leave of grab
// mode). Qt folds a window's ConfigureNotify events that wait together into
// the last one, which would lose answers: from the hand-over until the manager
// has answered (or the next press) Qt folds none of its events. Positions are
// the widget's: device-independent pixels, turned into the server's at its
// ratio.
//
// Made only on the xcb platform (ForXcb); none elsewhere.

#include "platform/xcb/ManagerMove.h"
#include "platform/xcb/WindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QPoint>

#include <memory>
#include <optional>

class QWidget;

namespace zimbalo {

class NativeMove final : public QAbstractNativeEventFilter {
public:
    // Null outside the xcb platform.
    static std::unique_ptr<NativeMove> ForXcb();
    ~NativeMove() override;
    NativeMove(const NativeMove&) = delete;
    NativeMove& operator=(const NativeMove&) = delete;

    enum class Outcome {
        NoManager, // no window manager moves windows: nothing was done
        Released,  // the button was up already: the window caught up, and no more
        HandedOver // the manager has the move; a release that reaches the window calls it off
    };
    // `widget`'s left button is held past the drag distance, the pointer at
    // `local` in the widget after travelling `travelled` since the press.
    Outcome Begin(QWidget& widget, QPoint local, QPoint travelled);
    // The left button came up at `local` in `widget`, and the release reached it.
    void CallOff(const QWidget& widget, QPoint local);
    // A press of any button on the widget.
    void Pressed();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    NativeMove(xcb_connection_t* connection, xcb_window_t root);
    // Qt's folding of events off while the manager's answers are to come, and
    // as it was once they have come.
    void KeepEveryEvent();
    void FoldEventsAgain();

    xcb_connection_t* connection_;
    xcb_window_t root_;
    ManagerAtoms managerAtoms_;
    xcb_atom_t moveResize_ = XCB_ATOM_NONE;
    std::optional<ManagerMove> move_;       // from the first hand-over on
    xcb_window_t window_ = XCB_WINDOW_NONE; // the last one handed over
    Point windowAt_;                        // its corner then, root pixels
    bool keepingEvents_ = false;            // KeepEveryEvent is in force...
    bool folded_ = true;                    // ... over this setting of the program's
};

} // namespace zimbalo
