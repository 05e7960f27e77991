#pragma once
// The window an event was reported to: the one whose event mask selected it (the
// event window of input, focus and structure events, the window of an exposure
// or a client message). None for events of other kinds: errors, extensions'
// events, keyboard mapping changes.

#include <xcb/xcb.h>

namespace zimbalo {

xcb_window_t EventWindow(const xcb_generic_event_t& event);

} // namespace zimbalo
