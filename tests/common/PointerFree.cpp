// x11-pointer-free: ends with 0 when no client holds the pointer of the X
// server in DISPLAY (an active grab, as a window manager's interactive move
// keeps until it has read the button's release), 1 while one does, 2 when
// there is no server. It finds out by grabbing the pointer itself, at once
// letting it go again.

#include "common/XcbRoot.h"

#include <cstdio>
#include <cstdlib>

int main()
{
    const auto [connection, root] = zimbalo::test::ConnectToRoot();
    if (connection == nullptr) {
        return 2;
    }
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 0, root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
        nullptr);
    const bool free = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (free) {
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return free ? 0 : 1;
}
