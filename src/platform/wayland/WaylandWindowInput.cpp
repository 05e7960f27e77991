// The pointer and the keys: what the compositor tells the window, in screen
// pixels of the window (it tells nothing of the desktop), turned into the
// form's events by the rules of PointerRules.
#include "platform/wayland/WaylandWindow.h"

#include <linux/input-event-codes.h>

#include <cmath>

namespace zimbalo {

namespace {

// Any code but right and middle comes out as left, so HandleButton lets only the three known
// buttons through.
TMouseButton ButtonOf(std::uint32_t button)
{
    return button == BTN_RIGHT    ? TMouseButton::mbRight
           : button == BTN_MIDDLE ? TMouseButton::mbMiddle
                                  : TMouseButton::mbLeft;
}

TShiftState HeldFlag(TMouseButton button)
{
    return button == TMouseButton::mbRight    ? ssRight
           : button == TMouseButton::mbMiddle ? ssMiddle
                                              : ssLeft;
}

} // namespace

// With a viewport the position is scaled and then rounded down: 10.5 at 1.5 is 15. Without one it
// is rounded first, giving a window pixel's first screen pixel: 10.5 at 2 is 20. Floor also takes
// -0.5 to -1, outside the window, where a cast would give 0.
Point WaylandWindow::ScreenPoint(double x, double y) const
{
    if (viewport_ != nullptr) {
        return {static_cast<int>(std::floor(x * scale_.Ratio())),
                static_cast<int>(std::floor(y * scale_.Ratio()))};
    }
    const int whole = scale_.Quarters() / 4;
    return {static_cast<int>(std::floor(x)) * whole, static_cast<int>(std::floor(y)) * whole};
}

MouseInput WaylandWindow::InputAt(Point screen, TShiftState held) const
{
    MouseInput input;
    input.position = scale_.FromScreen(screen);
    input.screen = position_ + input.position; // where the compositor put it is not told
    input.shift = held;
    return input;
}

// Enter and Leave are dealt with even when input is not allowed, so that the cursor, the held
// buttons and the pointer's rules stay true while a box is up; only the move on entering is held
// back.
void WaylandWindow::Handle(const WaylandInput& input, bool allowed)
{
    switch (input.kind) {
    case InputKind::Enter:
        enterSerial_ = input.serial;
        connection_.SetCursor(enterSerial_, hand_, std::max(1, scale_.Quarters() / 4));
        ReleaseHeld(); // back from the compositor's move
        last_ = ScreenPoint(input.x, input.y);
        pointer_.Enter();
        if (allowed) {
            events_.MouseMove(InputAt(last_, held_));
        }
        return;
    case InputKind::Leave:
        HandleLeave();
        return;
    case InputKind::Close:
        events_.CloseRequested();
        return;
    default:
        break;
    }
    if (!allowed) {
        return;
    }
    switch (input.kind) {
    case InputKind::Motion:
        HandleMotion(input);
        break;
    case InputKind::Button:
        HandleButton(input);
        break;
    case InputKind::Key:
        // The form takes one Latin-1 character per key: releases, keys that type nothing and
        // characters above 255 are passed over.
        if (input.pressed && input.typed > 0 && input.typed < 256) {
            events_.KeyPress(static_cast<char>(input.typed));
        }
        break;
    default:
        break;
    }
}

void WaylandWindow::HandleButton(const WaylandInput& input)
{
    if (input.button != BTN_LEFT && input.button != BTN_RIGHT && input.button != BTN_MIDDLE) {
        return;
    }
    const TMouseButton button = ButtonOf(input.button);
    last_ = ScreenPoint(input.x, input.y);
    if (!input.pressed) {
        if ((held_ & HeldFlag(button)) == 0) {
            return; // its press went to someone else
        }
        // Cleared before the event is built, so the shift state of a release no longer has its own
        // button, while that of a press does.
        held_ &= ~HeldFlag(button);
        MouseInput up = InputAt(last_, held_);
        up.button = button;
        const PointerVerdict verdict = pointer_.Release(button, last_, held_);
        events_.MouseUp(up);
        if (verdict.leave) {
            events_.MouseLeave();
        }
        return;
    }
    held_ |= HeldFlag(button);
    // Kept before MouseDown is sent, since the form may call BeginSystemMove from that handler and
    // the move needs this serial.
    pressSerial_ = input.serial;
    PointerSettings settings = pointer_.Settings();
    // Scaled from the default at each press, not from the stored setting: a distance of 4 at scale
    // 2 gives 8 every time, where scaling the stored one would give 16 at the second press.
    settings.dragDistance = scale_.ToScreen(PointerSettings{}.dragDistance);
    pointer_.SetSettings(settings);
    MouseInput down = InputAt(last_, held_);
    down.button = button;
    down.doubleClick = pointer_.Press(button, input.time, last_).doubleClick;
    events_.MouseDown(down);
}

void WaylandWindow::HandleMotion(const WaylandInput& input)
{
    last_ = ScreenPoint(input.x, input.y);
    pointer_.Motion(last_, held_);
    events_.MouseMove(InputAt(last_, held_));
}

// Gives the form a MouseUp for each button still held, at the last known position. The flags go
// one by one: with left and right down, the left's event still shows the right held, and the
// right's shows neither. With none held nothing is sent.
void WaylandWindow::ReleaseHeld()
{
    for (const TMouseButton button :
         {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle}) {
        if ((held_ & HeldFlag(button)) == 0) {
            continue;
        }
        held_ &= ~HeldFlag(button);
        MouseInput up = InputAt(last_, held_);
        up.button = button;
        pointer_.Release(button, last_, held_);
        events_.MouseUp(up);
    }
}

void WaylandWindow::HandleLeave()
{
    // With a button held the pointer stays ours unless the compositor took it
    // (its move): that release never reaches us.
    ReleaseHeld();
    // No button is held any more, hence the 0; the form hears of the leave after its releases.
    if (pointer_.Leave(0).leave) {
        events_.MouseLeave();
    }
}

} // namespace zimbalo
