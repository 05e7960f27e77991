#pragma once
// The pointer as the X server has it now, for the move on Qt's xcb platform:
// Qt's own button state is what its queued events said, and a tap's release can
// still be on its way when the pointer passes the drag distance.
//
// NativeButtonDown answers nothing outside the xcb platform (Wayland's compositor
// starts a move only while the button of its press is down). NativeCancelMove
// calls off the window manager's move of `widget` (_NET_WM_MOVERESIZE_CANCEL),
// and does nothing outside the xcb platform.

#include <Qt>

#include <optional>

class QWidget;

namespace zimbalo {

std::optional<bool> NativeButtonDown(Qt::MouseButton button);
void NativeCancelMove(QWidget& widget);

} // namespace zimbalo
