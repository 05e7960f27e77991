// x11-freeze-press [BUTTON]: holds the next press of BUTTON (1, the left one,
// unless given) on the X server in DISPLAY as a window manager's
// click-to-focus does (a synchronous grab of the button on the root): from
// that press on the pointer is frozen, and whatever input follows waits in the
// server, until a line on standard input (or its end) lets it go; then the
// press goes on to the window under the pointer, and the input that waited
// after it. Prints "ready" once the grab is in place and "frozen" once the
// press is held; ends with 0 after letting it go, 1 when the button is grabbed
// already or no button of the pointer, 2 when there is no server.

#include "common/XcbRoot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Say(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// Every request so far has been carried out.
void Sync(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

} // namespace

int main(int argc, char** argv)
{
    const long button = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    if (argc > 2 || button < 1 || button > 5) {
        std::fprintf(stderr, "usage: x11-freeze-press [BUTTON]\n");
        return 1;
    }
    const auto [connection, root] = zimbalo::test::ConnectToRoot();
    if (connection == nullptr) {
        return 2;
    }
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_grab_button_checked(connection, 0, root, XCB_EVENT_MASK_BUTTON_PRESS,
                                            XCB_GRAB_MODE_SYNC, XCB_GRAB_MODE_ASYNC,
                                            XCB_WINDOW_NONE, XCB_CURSOR_NONE,
                                            static_cast<std::uint8_t>(button), XCB_MOD_MASK_ANY));
    if (error != nullptr) {
        std::fprintf(stderr, "button %ld is grabbed already\n", button);
        std::free(error);
        xcb_disconnect(connection);
        return 1;
    }
    Say("ready");
    bool pressed = false;
    while (!pressed) {
        xcb_generic_event_t* event = xcb_wait_for_event(connection);
        if (event == nullptr) {
            xcb_disconnect(connection);
            return 2;
        }
        pressed = (event->response_type & 0x7F) == XCB_BUTTON_PRESS;
        std::free(event);
    }
    // Only this press: the next ones go where they would.
    xcb_ungrab_button(connection, static_cast<std::uint8_t>(button), root, XCB_MOD_MASK_ANY);
    Sync(connection);
    Say("frozen");
    char line[64];
    if (std::fgets(line, sizeof line, stdin) == nullptr) {
        // Let go all the same: a frozen pointer would stop the whole session.
    }
    xcb_allow_events(connection, XCB_ALLOW_REPLAY_POINTER, XCB_CURRENT_TIME);
    Sync(connection);
    xcb_disconnect(connection);
    return 0;
}
