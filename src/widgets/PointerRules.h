#pragma once
// PointerRules: what a back end decides about the pointer of one window before
// the form hears of it, as one plain state machine with no window system:
//   - which press is the second of a double click (the same button again within
//     doubleClickTime and doubleClickDistance of the first; a third press starts
//     a new pair);
//   - when the form is told that the pointer left the window (or moved onto a
//     part the shape cut away): at once with no button held; with one held, once
//     every button is up, as the press holds the pointer meanwhile; once for
//     each time the pointer was inside;
//   - when a window move that the form asked for during a press (RequestMove) is
//     handed to the window system: once the pointer has travelled more than
//     dragDistance from the press, either way, with the button still held, never
//     at the request itself. A release first ends the request: the press was a
//     click on the window (a tap), and nothing moves; a press held still never
//     moves either. A touchpad's tap sends press and release a few milliseconds
//     apart, and a move handed over at the press races the release: a window
//     manager that takes the move after the release never sees it end, and the
//     window sticks to the pointer;
//   - when a move handed over must be called off: its button's release reached
//     the window, so the window system never had the pointer for it.
//
// PointerFollow is the same rule for a window that its program moves itself,
// where the window system has no move to hand over.
//
// A back end feeds it every press, motion, release, enter and leave of the
// window in the order they come, with the event's time and its position in
// screen pixels, and acts on each verdict: it tells the form (WindowEvents) and
// begins the system's move where one says so. Times are the window system's
// milliseconds, compared modulo 2^32 as X11 and Windows stamp them.
//
// It knows neither the form's controls nor how the window system moves a window:
// what a press hit and what a click does are the form's; how the move is begun
// (and whether the button is really still down then) is the back end's.

#include "toolkit/Events.h"
#include "widgets/Geometry.h"

#include <cstdint>
#include <optional>

namespace zimbalo {

using PointerTime = std::uint32_t;

// The desktop's own values where it states them; these are the usual ones.
struct PointerSettings {
    PointerTime doubleClickTime = 500; // most milliseconds between the two presses
    int doubleClickDistance = 4;       // most screen pixels between them, each way
    int dragDistance = 4;              // screen pixels a held button travels before a move begins
};

// What follows from one event.
struct PointerVerdict {
    bool doubleClick = false; // a press: the second press of a double click
    bool leave = false;       // tell the form now that the pointer left
    bool beginMove = false;   // hand the window move to the window system now (MoveOrigin)
    bool cancelMove = false;  // a release: call off the move handed over
};

// Whether `now` lies more than `distance` from `from`, either way.
bool PastDragDistance(Point from, Point now, int distance);

class PointerRules {
public:
    explicit PointerRules(PointerSettings settings = {}) : settings_(settings) {}

    const PointerSettings& Settings() const { return settings_; }
    void SetSettings(PointerSettings settings) { settings_ = settings; }

    PointerVerdict Press(TMouseButton button, PointerTime time, Point screen);
    // `held`: the buttons held after the event (ssLeft, ssRight, ssMiddle).
    PointerVerdict Motion(Point screen, TShiftState held);
    PointerVerdict Release(TMouseButton button, Point screen, TShiftState held);
    void Enter();
    // `held`: the buttons held as the pointer left.
    PointerVerdict Leave(TShiftState held);

    // The form asks to move the window with the press under way of `button`.
    // Ignored with no such press; the move begins with a later Motion.
    void RequestMove(TMouseButton button);
    // Where the press that began the move was, in screen pixels.
    Point MoveOrigin() const { return press_ ? press_->screen : Point{}; }
    // ... and its button.
    TMouseButton MoveButton() const { return press_ ? press_->button : TMouseButton::mbLeft; }
    // A move was asked for and has not begun yet.
    bool MoveRequested() const { return moveRequested_; }
    // The back end handed the move that began over to the window system: its
    // button's release, if it reaches the window, calls it off (cancelMove).
    // Not where the button was up already: no window system hears of that move.
    void MoveHandedOver() { handedOver_ = moveBegun_; }
    // ... and has called it off already: the release has nothing more to do.
    void MoveCalledOff() { handedOver_ = false; }

private:
    struct ButtonPress {
        TMouseButton button;
        PointerTime time;
        Point screen;
    };

    static TShiftState Held(TMouseButton button);

    PointerSettings settings_;
    std::optional<ButtonPress> press_;     // the press under way, until its release
    std::optional<ButtonPress> lastPress_; // the first press of a possible double click
    bool moveRequested_ = false;
    bool moveBegun_ = false;    // the press's move began (beginMove), until its release
    bool handedOver_ = false;   // ... and the window system was asked to take it
    bool inside_ = false;       // the form has not been told the pointer left
    bool leavePending_ = false; // left with a button held: told after the release
};

// Follows the pointer for a window its program moves: from Start (at a press)
// the window stays put until the pointer has passed the drag distance from the
// press with a button held, then keeps the offset of the press, so it moves by
// exactly the pointer's distance; it stops once every button is up.
class PointerFollow {
public:
    // `press` and `window` on the desktop, in the units of the motions to come.
    void Start(Point press, Point window, int dragDistance);
    void Stop() { active_ = false; }
    // From Start until Stop or the motion that found no button held.
    bool Active() const { return active_; }
    // Where the window goes for a motion to `screen`, with the buttons `held`
    // after it; nothing before the distance is passed or once the buttons are up.
    std::optional<Point> Motion(Point screen, TShiftState held);

private:
    Point press_;
    Point offset_; // from the window's corner to the press
    int dragDistance_ = 0;
    bool active_ = false;
    bool begun_ = false; // past the drag distance
};

} // namespace zimbalo
