/*
 * Reads the target window out of a raw xcb event by switching on its type code and casting to the
 * struct that code stands for. It keeps no state and asks the server nothing, so a dispatcher can
 * call it on any event.
 */
#include "platform/x11/EventWindow.h"

namespace zimbalo {

xcb_window_t EventWindow(const xcb_generic_event_t& event)
{
    // The top bit marks an event sent by another client with SendEvent; masked off, a sent client
    // message (0xA1) matches XCB_CLIENT_MESSAGE (0x21).
    switch (event.response_type & 0x7F) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE:
    case XCB_MOTION_NOTIFY:
    case XCB_ENTER_NOTIFY:
    case XCB_LEAVE_NOTIFY:
        // Same layout: the event window after detail, sequence, time and root.
        return reinterpret_cast<const xcb_button_press_event_t&>(event).event;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT:
        return reinterpret_cast<const xcb_focus_in_event_t&>(event).event;
    case XCB_EXPOSE:
        return reinterpret_cast<const xcb_expose_event_t&>(event).window;
    case XCB_MAP_NOTIFY:
        // Structure events also carry the window that changed, which differs when a parent
        // selected them.
        return reinterpret_cast<const xcb_map_notify_event_t&>(event).event;
    case XCB_UNMAP_NOTIFY:
        return reinterpret_cast<const xcb_unmap_notify_event_t&>(event).event;
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t&>(event).event;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t&>(event).event;
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t&>(event).event;
    case XCB_CLIENT_MESSAGE:
        return reinterpret_cast<const xcb_client_message_event_t&>(event).window;
    default:
        return XCB_WINDOW_NONE;
    }
}

} // namespace zimbalo
