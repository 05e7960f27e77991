#pragma once
// For the small X tools of the tests: the connection to the X server in DISPLAY
// and the root window of its screen.

#include <xcb/xcb.h>

#include <cstdio>

namespace zimbalo::test {

struct XcbRoot {
    xcb_connection_t* connection = nullptr; // null: no server, said on stderr
    xcb_window_t root = XCB_WINDOW_NONE;
};

inline XcbRoot ConnectToRoot()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "no X server\n");
        xcb_disconnect(connection);
        return {};
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    return {connection, screens.data->root};
}

} // namespace zimbalo::test
