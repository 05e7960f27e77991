#pragma once
// ManagerMove: the window manager's interactive move of one top-level window
// (_NET_WM_MOVERESIZE of the EWMH) with its left button, handed over once that
// button, held, has passed the drag distance, and what follows until the
// manager has the pointer or knows that it never will. For every back end that
// speaks to an X server, on the connection it has (its own, or Qt's); all in
// root pixels, each request flushed.
//
// Begin, as the pointer passes the drag distance:
//   - the window catches up with the pointer first, so that it keeps the
//     press's offset (also where the button is up already), and the manager
//     moves it from where the pointer is;
//   - the server is asked whether the button is still down: the events still
//     queued may be older than its release, and a move begun without the button
//     never ends. Only then is the press's grab let go and the move asked for,
//     and the server asked again: a release in between calls the move off.
// CallOff, for a release that reached the window after the hand-over, before
// the manager had the pointer:
//   - the call-off (_NET_WM_MOVERESIZE_CANCEL) is sent;
//   - a manager that knows no call-off (icewm, fvwm) would start the move once
//     it reads the request, with the button up already, and never end it; but
//     its own grab fails while the window holds the pointer. So the window
//     holds it (an active grab) until the manager has answered a configure
//     request that changes nothing, asked after the move: the manager answers
//     every one with a ConfigureNotify, in order (Configured);
//   - where the manager took the pointer after the release already, its move
//     waits for a release: its frame and the root get the one it missed, which
//     ends the move on every manager tried, call-off or not.
// The window's events that tell how that goes: every press (Pressed: the person
// goes on, and a pointer still held is let go), every ConfigureNotify
// (Configured), and every leave because someone took the pointer (PointerTaken:
// a manager that takes it with no button held, after a move was called off,
// begins that move after all, as fvwm does reading it late; the release it
// missed ends it).

#include "widgets/Geometry.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace zimbalo {

// Whether the button of `mask` is down now, and where the pointer is (root
// pixels) if it is.
std::optional<Point> HeldAt(xcb_connection_t* connection, xcb_window_t root, std::uint16_t mask);

class ManagerMove {
public:
    // `moveResize` is the atom _NET_WM_MOVERESIZE; `root` the window's root.
    ManagerMove(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t moveResize);

    struct Handed {
        std::optional<Point> windowAt; // the window's corner after catching up; none if it is gone
        bool toManager =
            false; // the manager has the move: a release that reaches the window calls it off
    };
    // `window`'s left button is held past the drag distance, the pointer at
    // `inWindow` in the window after travelling `travelled` since the press.
    Handed Begin(xcb_window_t window, Point inWindow, Point travelled);
    // The left button came up at `pointer` and the release reached the window.
    void CallOff(Point pointer);

    void Pressed();
    // A ConfigureNotify of the window; `fromManager`: a synthetic one.
    void Configured(bool fromManager);
    // The pointer left the window because someone took it, at `pointer`,
    // with the left button held or not.
    void PointerTaken(bool leftHeld, Point pointer);

    bool HoldsPointer() const { return holdingPointer_; }
    // Answers of the manager's to configure requests of the move are still to
    // come: each ConfigureNotify of the window counts.
    bool AwaitsManager() const { return unanswered_ > 0; }

private:
    void LetGoOfPointer();

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t moveResize_;
    xcb_window_t window_ = XCB_WINDOW_NONE; // of the last hand-over
    bool holdingPointer_ = false;           // CallOff's grab, until the manager answers
    int unanswered_ = 0;                    // configure requests the manager has not answered
    bool watchLateGrab_ = false;            // a move called off, until the next press
};

} // namespace zimbalo
