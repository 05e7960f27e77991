/*
 * Talks to the X server and the window manager about dragging a top-level window. The queries wait
 * for a reply, and a missing one counts as failure; the messages are sent without waiting for any
 * result. No state is kept here, so the caller orders the steps: check the button, request the
 * move, and call it off or deliver a release if the button went up meanwhile.
 */
#include "platform/x11/ManagerMove.h"

#include "platform/x11/X11Connection.h"

#include <array>
#include <cstdint>

namespace zimbalo {

namespace {

constexpr std::uint32_t kMove = 8;
constexpr std::uint32_t kCancel = 11;
constexpr std::uint32_t kLeftButton = 1;
constexpr std::uint32_t kFromApplication = 1;

// Both move messages share this form: pointer x, pointer y, action, button and source, in that
// order.
void Send(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
          xcb_atom_t moveResize, const std::array<std::uint32_t, 5>& data)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    for (std::size_t i = 0; i < data.size(); ++i) {
        message.data.data32[i] = data[i];
    }
    // Sent to the root with the substructure masks, the message reaches the window manager, which
    // selects those events there; `window` inside it says which window is meant.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

std::optional<Point> HeldAt(xcb_connection_t* connection, xcb_window_t root, std::uint16_t mask)
{
    const XcbPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    // With same_screen 0 the pointer is on another screen, so its place would not be relative to
    // this root.
    if (!reply || reply->same_screen == 0 || (reply->mask & mask) == 0) {
        return std::nullopt;
    }
    return Point{reply->root_x, reply->root_y};
}

std::optional<Point> MoveWindowBy(xcb_connection_t* connection, xcb_window_t window,
                                  xcb_window_t root, Point by)
{
    // The window's own x and y are relative to its parent, which may be the manager's frame;
    // translating its corner (0, 0) gives root pixels instead.
    const XcbPtr<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    // A window at (100, 50) moved by (5, -3) gives (105, 47). This is the place asked for: the
    // manager may intercept the request and choose another.
    const Point at{reply->dst_x + by.x, reply->dst_y + by.y};
    // The cast keeps a negative coordinate's two's complement bits, which the server reads back as
    // signed.
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(at.x),
                                                 static_cast<std::uint32_t>(at.y)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values.data());
    xcb_flush(connection);
    return at;
}

void SendManagerMove(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                     xcb_atom_t moveResize, Point pointer)
{
    Send(connection, root, window, moveResize,
         {static_cast<std::uint32_t>(pointer.x), static_cast<std::uint32_t>(pointer.y), kMove,
          kLeftButton, kFromApplication});
}

void SendManagerMoveCancel(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                           xcb_atom_t moveResize)
{
    Send(connection, root, window, moveResize, {0, 0, kCancel, kLeftButton, kFromApplication});
}

// The grab is not undone here: the caller must release the pointer, or other clients stay without
// it.
bool HoldPointer(xcb_connection_t* connection, xcb_window_t window)
{
    constexpr std::uint16_t kEvents =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    // Asynchronous modes keep pointer and keyboard events flowing during the grab. Waiting for the
    // reply matters, since the server can refuse, for instance when another client already holds
    // the pointer.
    const XcbPtr<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 1, window, kEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
        nullptr));
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

void SendReleaseToFrame(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                        Point pointer)
{
    const XcbPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    // A parent that is the root means the manager has not put the window in a frame.
    if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) {
        return;
    }
    for (const xcb_window_t to : {tree->parent, root}) {
        // Event coordinates are relative to the receiving window: a pointer at (300, 200) over a
        // frame at (250, 180) becomes (50, 20). If the translation fails, the root coordinates
        // stand in.
        const XcbPtr<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
            connection,
            xcb_translate_coordinates(connection, root, to, static_cast<std::int16_t>(pointer.x),
                                      static_cast<std::int16_t>(pointer.y)),
            nullptr));
        xcb_button_release_event_t release{};
        release.response_type = XCB_BUTTON_RELEASE;
        release.detail = 1;
        release.time = XCB_CURRENT_TIME;
        release.root = root;
        release.event = to;
        // `child` is the next window down towards the pointer: the frame as seen from the root,
        // our window as seen from the frame.
        release.child = to == root ? tree->parent : window;
        release.root_x = static_cast<std::int16_t>(pointer.x);
        release.root_y = static_cast<std::int16_t>(pointer.y);
        release.event_x = at ? at->dst_x : release.root_x;
        release.event_y = at ? at->dst_y : release.root_y;
        // A release reports the buttons as they were just before it, so the left one still counts
        // as down.
        release.state = XCB_BUTTON_MASK_1;
        release.same_screen = 1;
        xcb_send_event(connection, 0, to, XCB_EVENT_MASK_BUTTON_RELEASE,
                       reinterpret_cast<const char*>(&release));
    }
    xcb_flush(connection);
}

} // namespace zimbalo
