#include "widgets/PointerRules.h"

#include <cstdlib>

namespace zimbalo {

namespace {

constexpr TShiftState kButtons = ssLeft | ssRight | ssMiddle;

bool Within(Point a, Point b, int distance)
{
    return std::abs(a.x - b.x) <= distance && std::abs(a.y - b.y) <= distance;
}

} // namespace

bool PastDragDistance(Point from, Point now, int distance)
{
    return !Within(from, now, distance);
}

TShiftState PointerRules::Held(TMouseButton button)
{
    switch (button) {
    case TMouseButton::mbRight:
        return ssRight;
    case TMouseButton::mbMiddle:
        return ssMiddle;
    case TMouseButton::mbLeft:
        break;
    }
    return ssLeft;
}

PointerVerdict PointerRules::Press(TMouseButton button, PointerTime time, Point screen)
{
    PointerVerdict verdict;
    verdict.doubleClick = lastPress_ && lastPress_->button == button &&
                          time - lastPress_->time <= settings_.doubleClickTime &&
                          Within(screen, lastPress_->screen, settings_.doubleClickDistance);
    const ButtonPress press{button, time, screen};
    // A third press starts a new pair.
    lastPress_ = verdict.doubleClick ? std::nullopt : std::optional<ButtonPress>(press);
    press_ = press;
    moveRequested_ = false;
    moveBegun_ = false;
    handedOver_ = false;
    return verdict;
}

PointerVerdict PointerRules::Motion(Point screen, TShiftState held)
{
    PointerVerdict verdict;
    if ((held & kButtons) == 0) {
        inside_ = true; // without a held button, moves come only from inside
    }
    if (!moveRequested_ || !press_) {
        return verdict;
    }
    if ((held & Held(press_->button)) == 0) {
        moveRequested_ = false; // the button came up unseen: no move
        return verdict;
    }
    if (PastDragDistance(press_->screen, screen, settings_.dragDistance)) {
        moveRequested_ = false;
        moveBegun_ = true;
        verdict.beginMove = true;
    }
    return verdict;
}

PointerVerdict PointerRules::Release(TMouseButton button, Point /*screen*/, TShiftState held)
{
    PointerVerdict verdict;
    if (press_ && press_->button == button) {
        moveRequested_ = false; // released before the move began: a click, nothing moves
        // The window system ends its move on this release where it has the pointer;
        // the window has it only where the system took the move too late.
        verdict.cancelMove = handedOver_;
        moveBegun_ = false;
        handedOver_ = false;
    }
    if ((held & kButtons) == 0) {
        press_.reset();
        if (leavePending_) {
            leavePending_ = false;
            verdict.leave = true;
        }
    }
    return verdict;
}

void PointerRules::Enter()
{
    inside_ = true;
    leavePending_ = false;
}

PointerVerdict PointerRules::Leave(TShiftState held)
{
    PointerVerdict verdict;
    const bool wasInside = inside_ || leavePending_;
    inside_ = false;
    leavePending_ = false;
    if ((held & kButtons) != 0) {
        leavePending_ = wasInside; // the press holds the pointer: told after the release
        return verdict;
    }
    // Once only: the end of a grab reports a leave that the release has told already.
    verdict.leave = wasInside;
    return verdict;
}

void PointerRules::RequestMove(TMouseButton button)
{
    if (press_ && press_->button == button) {
        moveRequested_ = true;
    }
}

void PointerFollow::Start(Point press, Point window, int dragDistance)
{
    press_ = press;
    offset_ = press - window;
    dragDistance_ = dragDistance;
    active_ = true;
    begun_ = false;
}

std::optional<Point> PointerFollow::Motion(Point screen, TShiftState held)
{
    if (!active_) {
        return std::nullopt;
    }
    if ((held & kButtons) == 0) {
        active_ = false; // the release went elsewhere
        return std::nullopt;
    }
    begun_ = begun_ || PastDragDistance(press_, screen, dragDistance_);
    if (!begun_) {
        return std::nullopt;
    }
    return screen - offset_;
}

} // namespace zimbalo
