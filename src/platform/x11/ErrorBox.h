#pragma once
// The error box on X11, drawn by us: a small dialog window titled `caption` with
// the stop icon, `text` (UTF-8, lines broken at "\r\n" or "\n" and wrapped to the
// box's width) and one OK button. It is a dialog of the window manager's, modal
// and transient for `owner` (XCB_WINDOW_NONE: for the whole program), centred
// over the owner or the screen, of class "zimbalo". It is drawn at `scale`
// (DisplayScale.h): its owner's, or the screen's for a box of the whole
// program; its lettering, icon, button and spacing at that scale's own size.
//
// RunErrorBox maps the box, takes the keyboard, and returns once it has been
// answered: OK clicked, Return, Space or Escape, or the window manager's close.
// Every event that is not the box's own goes to `otherEvent`, so the caller's
// windows go on painting (and drop their input) meanwhile. The box is gone, its
// window destroyed, when the function returns.

#include "platform/x11/X11Connection.h"
#include "widgets/DisplayScale.h"

#include <functional>
#include <string_view>

namespace zimbalo {

void RunErrorBox(X11Connection& connection, xcb_window_t owner, std::string_view caption,
                 std::string_view text, DisplayScale scale,
                 const std::function<void(const xcb_generic_event_t&)>& otherEvent);

} // namespace zimbalo
