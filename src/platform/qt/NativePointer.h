#pragma once
// The pointer and the window as the X server has them now, for the move on Qt's
// xcb platform: Qt's own button state is what its queued events said, and a
// tap's release can still be on its way when the pointer passes the drag
// distance.
//
// NativeButtonDown answers nothing outside the xcb platform (Wayland's compositor
// starts a move only while the button of its press is down). NativeCancelMove
// calls off the window manager's move of `widget` (_NET_WM_MOVERESIZE_CANCEL),
// and does nothing outside the xcb platform.
// NativeMoveBy is for the window catching up with the pointer just before the
// manager's move begins, which the manager must see first.

#include <Qt>

#include <QPoint>

#include <optional>

class QWidget;

namespace zimbalo {

std::optional<bool> NativeButtonDown(Qt::MouseButton button);
void NativeCancelMove(QWidget& widget);
// Moves the native window of `widget` by `by` (device-independent pixels) at
// once, ahead of whatever is asked of the window manager next: QWidget::move
// reaches the server only later. False outside the xcb platform.
bool NativeMoveBy(QWidget& widget, QPoint by);

} // namespace zimbalo
