#pragma once
// What the window manager of a screen says of itself (EWMH), asked on any
// connection to the server:
//   - WindowManagerRuns: _NET_SUPPORTING_WM_CHECK of the root names a window
//     that names itself (a manager that went away leaves its check window's id
//     behind, but not the window);
//   - WindowManagerSupports: such a manager names `hint` among those it
//     supports (_NET_SUPPORTED).
// Each asks the server and waits for its answers.

#include <xcb/xcb.h>

#include <string_view>

namespace zimbalo {

struct ManagerAtoms {
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE; // _NET_SUPPORTING_WM_CHECK
    xcb_atom_t supported = XCB_ATOM_NONE;         // _NET_SUPPORTED
};

bool WindowManagerRuns(xcb_connection_t* connection, xcb_window_t root,
                       xcb_atom_t supportingWmCheck);
bool WindowManagerSupports(xcb_connection_t* connection, xcb_window_t root,
                           const ManagerAtoms& atoms, xcb_atom_t hint);

// The atom of `name`, made if nobody has; none where the server did not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name);

} // namespace zimbalo
