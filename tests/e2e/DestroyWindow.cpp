// x11-destroy-window WINDOW: destroys the window WINDOW (decimal or 0x...) of
// another client, as a session manager or a tiling script may. (xkill and
// xdotool's windowkill end the client instead; the window is left to it.)
// Ends with 0 once the server has done it, 1 when it could not.

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
        return 64;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "no X server\n");
        xcb_disconnect(connection);
        return 1;
    }
    xcb_generic_error_t* error =
        xcb_request_check(connection, xcb_destroy_window_checked(connection, window));
    const int status = error == nullptr ? 0 : 1;
    if (error != nullptr) {
        std::fprintf(stderr, "cannot destroy window 0x%x: error %d\n", window, error->error_code);
        std::free(error);
    }
    xcb_disconnect(connection);
    return status;
}
