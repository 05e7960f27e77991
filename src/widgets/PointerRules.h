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
//     dragDistance from the press, each way, with the button still held; with a
//     dragDistance of 0, at the request itself. A release first ends the request:
//     the press was a click on the window (a tap), and nothing moves.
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
    int dragDistance = 0;              // screen pixels a held button travels before a move begins
};

// What follows from one event.
struct PointerVerdict {
    bool doubleClick = false; // a press: the second press of a double click
    bool leave = false;       // tell the form now that the pointer left
    bool beginMove = false;   // hand the window move to the window system now (MoveOrigin)
};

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
    // Ignored with no such press; the verdict begins the move where the
    // settings say to begin at once.
    PointerVerdict RequestMove(TMouseButton button);
    // Where the press that began the move was, in screen pixels.
    Point MoveOrigin() const { return press_ ? press_->screen : Point{}; }
    // A move was asked for and has not begun yet.
    bool MoveRequested() const { return moveRequested_; }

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
    bool inside_ = false;       // the form has not been told the pointer left
    bool leavePending_ = false; // left with a button held: told after the release
};

} // namespace zimbalo
