// Stand-in for the error box until the drawn one comes: the message goes to
// standard error and counts as answered.
#include "platform/x11/ErrorBox.h"

#include <cstdio>

namespace zimbalo {

void RunErrorBox(xcb_connection_t* /*connection*/, const xcb_screen_t& /*screen*/,
                 xcb_window_t /*owner*/, std::string_view caption, std::string_view text,
                 const std::function<void(const xcb_generic_event_t&)>& /*otherEvent*/)
{
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
}

} // namespace zimbalo
