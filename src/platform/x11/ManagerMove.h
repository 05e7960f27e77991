#pragma once
// The window manager's interactive move (_NET_WM_MOVERESIZE of the EWMH), for
// the window whose held button has passed the drag distance:
//   - HeldAt asks the server whether the button of `mask` is down now, and where
//     the pointer is (root pixels): the events still queued may be older than
//     its release, and a move begun without the button never ends;
//   - MoveWindowBy moves a top-level window by `by` root pixels and says where
//     it is now (nothing where the window is gone);
//   - SendManagerMove asks the manager to move `window` with the left button from
//     the pointer at `pointer`; SendManagerMoveCancel calls that off, as after a
//     release that reached the window before the manager had the pointer;
//   - HoldPointer takes the pointer for `window` (an active grab), and says
//     whether it could: a manager that knows no call-off (icewm, fvwm) would
//     start the move once it reads the request, with the button up already, and
//     never end it, but its own grab fails while the window holds the pointer.
//     The request that answers once the manager has read the move is a
//     configure request that changes nothing: the manager answers every one
//     with a ConfigureNotify;
//   - SendReleaseToFrame gives the release of the left button at `pointer` to
//     the manager's frame of `window` and to the root, for a manager that took
//     the pointer for the move after the release (nothing where the window has
//     no frame): that ends the move on every manager tried, call-off or not.
// Each request is flushed.

#include "widgets/Geometry.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

namespace zimbalo {

std::optional<Point> HeldAt(xcb_connection_t* connection, xcb_window_t root, std::uint16_t mask);

std::optional<Point> MoveWindowBy(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_window_t root, Point by);

void SendManagerMove(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                     xcb_atom_t moveResize, Point pointer);
void SendManagerMoveCancel(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                           xcb_atom_t moveResize);

bool HoldPointer(xcb_connection_t* connection, xcb_window_t window);

void SendReleaseToFrame(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                        Point pointer);

} // namespace zimbalo
