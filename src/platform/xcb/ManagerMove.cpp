/*
 * Hands the drag of a window over to the window manager and takes it back when the button comes up
 * too early. Begin moves the window, checks the button and asks for the move; CallOff cancels it.
 * From then on the window's events must reach Pressed, Configured and PointerTaken, which work on
 * the window, the count of open configure requests and the two flags that Begin and CallOff left
 * behind. The helpers above the class build the raw requests, and those that need a reply block
 * until the server answers.
 */
#include "platform/xcb/ManagerMove.h"

#include "platform/xcb/XcbReply.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zimbalo {

namespace {

// These fill data32[2] to data32[4] of the message, after the pointer's x and y: what to do, with
// which button, and who asks.
constexpr std::uint32_t kMove = 8;
constexpr std::uint32_t kCancel = 11;
constexpr std::uint32_t kLeftButton = 1;
constexpr std::uint32_t kFromApplication = 1;

void Send(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
          xcb_atom_t moveResize, const std::array<std::uint32_t, 5>& data)
{
    // xcb_send_event reads 32 bytes from the pointer, which is the size of this struct; the braces
    // zero what is not set below.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = moveResize;
    for (std::size_t i = 0; i < data.size(); ++i) {
        message.data.data32[i] = data[i];
    }
    // Sent to the root under the substructure masks, the message reaches the client that redirects
    // the root's children, which is the manager; the window it concerns is named inside.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Where the corner of top-level `window` is.
std::optional<Point> CornerOf(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root)
{
    // Translating the window's own (0, 0) gives root pixels even inside a manager's frame, where
    // the window's x and y count from the frame.
    const XcbPtr<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!reply) {
        return std::nullopt;
    }
    return Point{reply->dst_x, reply->dst_y};
}

void MoveWindowTo(xcb_connection_t* connection, xcb_window_t window, Point at)
{
    // Negative positions survive the cast: -5 becomes 4294967291, whose low bits the server reads
    // as -5 again.
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(at.x),
                                                 static_cast<std::uint32_t>(at.y)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values.data());
    xcb_flush(connection);
}

bool HoldPointer(xcb_connection_t* connection, xcb_window_t window)
{
    constexpr std::uint16_t kEvents =
        XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    const XcbPtr<xcb_grab_pointer_reply_t> reply(xcb_grab_pointer_reply(
        connection,
        xcb_grab_pointer(connection, 1, window, kEvents, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_WINDOW_NONE, XCB_CURSOR_NONE, XCB_CURRENT_TIME),
        nullptr));
    // The grab is refused while another client has the pointer grabbed; CallOff takes any failure
    // here as a sign that the manager was first.
    return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
}

// The left button's release at `pointer` to the manager's frame of `window`
// and to the root (nothing where the window has no frame).
void SendReleaseToFrame(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                        Point pointer)
{
    const XcbPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    // A parent other than the root is taken for the frame; a window directly under the root has
    // none to send to.
    if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE) {
        return;
    }
    // Event coordinates count from the receiving window. With the frame's origin at (300, 200) and
    // the pointer at (310, 220), the frame is told (10, 20) and the root (310, 220). Without a
    // translation the root's values stand in.
    for (const xcb_window_t to : {tree->parent, root}) {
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
        release.child = to == root ? tree->parent : window;
        release.root_x = static_cast<std::int16_t>(pointer.x);
        release.root_y = static_cast<std::int16_t>(pointer.y);
        release.event_x = at ? at->dst_x : release.root_x;
        release.event_y = at ? at->dst_y : release.root_y;
        // The state of a button event is the one just before it, so a release still shows its
        // button as down.
        release.state = XCB_BUTTON_MASK_1;
        release.same_screen = 1;
        xcb_send_event(connection, 0, to, XCB_EVENT_MASK_BUTTON_RELEASE,
                       reinterpret_cast<const char*>(&release));
    }
    xcb_flush(connection);
}

} // namespace

std::optional<Point> HeldAt(xcb_connection_t* connection, xcb_window_t root, std::uint16_t mask)
{
    const XcbPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    // A pointer on another screen counts as not held, since its position would not belong to this
    // root.
    if (!reply || reply->same_screen == 0 || (reply->mask & mask) == 0) {
        return std::nullopt;
    }
    return Point{reply->root_x, reply->root_y};
}

ManagerMove::ManagerMove(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t moveResize)
    : connection_(connection), root_(root), moveResize_(moveResize)
{
}

ManagerMove::Handed ManagerMove::Begin(xcb_window_t window, Point inWindow, Point travelled)
{
    // Kept before any return, because CallOff and PointerTaken get no window of their own.
    window_ = window;
    Handed handed;
    const std::optional<Point> corner = CornerOf(connection_, window, root_);
    if (!corner) {
        return handed; // the window is gone
    }
    // With the corner at (100, 50), inWindow (30, 10) and travelled (8, 3), the pointer is at
    // (130, 60) and the window goes to (108, 53). The pointer is then at (22, 7) in it, just where
    // it was pressed.
    const Point pointer = *corner + inWindow;
    handed.windowAt = *corner + travelled;
    unanswered_ = 1; // the manager answers the catch-up before it reads the move
    MoveWindowTo(connection_, window, *handed.windowAt);
    if (!HeldAt(connection_, root_, XCB_BUTTON_MASK_1)) {
        return handed; // released, its event still queued: the move is over
    }
    // This has to come before the request: the manager cannot grab the pointer while this client
    // still has it.
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    Send(connection_, root_, window, moveResize_,
         {static_cast<std::uint32_t>(pointer.x), static_cast<std::uint32_t>(pointer.y), kMove,
          kLeftButton, kFromApplication});
    if (!HeldAt(connection_, root_, XCB_BUTTON_MASK_1)) {
        // toManager stays false, so the caller sees a move that is over, though the window has
        // caught up.
        CallOff(pointer); // released before the manager could have taken the pointer
        return handed;
    }
    handed.toManager = true;
    return handed;
}

void ManagerMove::CallOff(Point pointer)
{
    Send(connection_, root_, window_, moveResize_, {0, 0, kCancel, kLeftButton, kFromApplication});
    // An earlier call-off is still waiting for its answer; its grab and its count go on serving.
    if (holdingPointer_) {
        return;
    }
    if (HoldPointer(connection_, window_)) {
        holdingPointer_ = true;
        watchLateGrab_ = true;
        // If the catch-up is still unanswered, the count goes from 1 to 2, and two synthetic
        // notifications are needed before Configured lets the pointer go.
        ++unanswered_;
        xcb_configure_window(connection_, window_, 0, nullptr);
        xcb_flush(connection_);
        return;
    }
    // The manager took the pointer after the release: its move waits for one.
    SendReleaseToFrame(connection_, root_, window_, pointer);
}

void ManagerMove::Pressed()
{
    if (holdingPointer_) {
        LetGoOfPointer(); // the manager's answer is late: the person goes on
    }
    // A pointer taken after a new press no longer belongs to the move called off, so it must not
    // be sent a release.
    watchLateGrab_ = false;
}

// Notifications that are not the manager's leave the count alone, and surplus ones cannot take it
// below zero.
void ManagerMove::Configured(bool fromManager)
{
    // The manager answers configure requests in order, and the last one asked
    // for comes after the move called off: once that is answered, the manager
    // has read the move and found the pointer held.
    if (fromManager && unanswered_ > 0) {
        --unanswered_;
    }
    if (holdingPointer_ && unanswered_ == 0) {
        LetGoOfPointer();
    }
}

void ManagerMove::PointerTaken(bool leftHeld, Point pointer)
{
    // The flag is cleared first, so one call-off leads to at most one release from here. A pointer
    // taken with the button held leaves the watch on.
    if (watchLateGrab_ && !leftHeld) {
        watchLateGrab_ = false;
        SendReleaseToFrame(connection_, root_, window_, pointer);
    }
}

// The count is left as it is: after an early press, answers may still be due, and Configured goes
// on counting them down.
void ManagerMove::LetGoOfPointer()
{
    holdingPointer_ = false;
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

} // namespace zimbalo
