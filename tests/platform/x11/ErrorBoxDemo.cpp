// x11-error-box-demo CAPTION TEXT [--no-owner]
//
// Shows a plain owner window named "Error box owner" (class "owner"), then the
// error box over it (or, with --no-owner, over the screen, as at start-up). It
// prints "box answered" when the box returns, then goes on until the owner is
// clicked, and ends with 0. While the box is up, the owner's clicks are dropped
// and printed as "dropped click". An event about any window but the owner that
// reaches the demo, from the box or after it, is printed as "stray event". Ends
// with 2 when the connection is lost.

#include "platform/x11/DeviceScale.h"
#include "platform/x11/ErrorBox.h"
#include "platform/x11/EventWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

using zimbalo::RunErrorBox;

struct FreeEvent {
    void operator()(void* event) const { std::free(event); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

xcb_window_t CreateOwner(xcb_connection_t* connection, const xcb_screen_t& screen)
{
    const xcb_window_t owner = xcb_generate_id(connection);
    const std::uint32_t values[] = {screen.white_pixel,
                                    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, screen.root, 150, 100, 500, 360, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const std::string_view name = "Error box owner";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, owner, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, static_cast<std::uint32_t>(name.size()), name.data());
    static constexpr char kClass[] = "owner\0Owner";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, owner, XCB_ATOM_WM_CLASS,
                        XCB_ATOM_STRING, 8, sizeof kClass, kClass);
    xcb_map_window(connection, owner);
    xcb_flush(connection);
    return owner;
}

bool IsClickOn(const xcb_generic_event_t& event, xcb_window_t window)
{
    return (event.response_type & 0x7F) == XCB_BUTTON_PRESS &&
           reinterpret_cast<const xcb_button_press_event_t&>(event).event == window;
}

bool IsExposureOf(const xcb_generic_event_t& event, xcb_window_t window)
{
    return (event.response_type & 0x7F) == XCB_EXPOSE &&
           reinterpret_cast<const xcb_expose_event_t&>(event).window == window;
}

void ReportStray(const xcb_generic_event_t& event, xcb_window_t owner)
{
    const xcb_window_t window = zimbalo::EventWindow(event);
    if (window != XCB_WINDOW_NONE && window != owner) {
        std::printf("stray event %d for 0x%x\n", event.response_type & 0x7F, window);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CAPTION TEXT [--no-owner]\n", argv[0]);
        return 64;
    }
    const bool withOwner = !(argc > 3 && std::strcmp(argv[3], "--no-owner") == 0);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        std::fprintf(stderr, "no X server\n");
        return 2;
    }
    // Let go of on every way out, a lost connection's included.
    zimbalo::X11Connection x11(connection, screenNumber);
    const xcb_screen_t& screen = x11.Screen();

    xcb_window_t owner = XCB_WINDOW_NONE;
    if (withOwner) {
        owner = CreateOwner(connection, screen);
        for (;;) {
            const Event event(xcb_wait_for_event(connection));
            if (!event) {
                return 2;
            }
            if (IsExposureOf(*event, owner)) {
                break;
            }
        }
    }
    std::printf("owner 0x%x\n", owner);
    std::fflush(stdout);

    // At the scale QT_SCALE_FACTOR asks for, as the program's box of its screen.
    const zimbalo::DisplayScale scale = zimbalo::DeviceScale(std::getenv("QT_SCALE_FACTOR"), "");
    RunErrorBox(x11, owner, argv[1], argv[2], scale, [owner](const xcb_generic_event_t& event) {
        ReportStray(event, owner);
        if (IsClickOn(event, owner)) {
            std::printf("dropped click\n");
            std::fflush(stdout);
        }
    });
    if (xcb_connection_has_error(connection) != 0) {
        return 2;
    }
    std::printf("box answered\n");
    std::fflush(stdout);

    while (withOwner) {
        const Event event(xcb_wait_for_event(connection));
        if (!event) {
            return 2;
        }
        ReportStray(*event, owner);
        if (IsClickOn(*event, owner)) {
            break;
        }
    }
    return 0;
}
