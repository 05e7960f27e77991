#pragma once
// The device pixel ratio of the X11 back end: 2 when QT_SCALE_FACTOR asks for 2
// (users who set it expect every program to follow, and the scaled tests set it),
// else 2 when the X resources (the root window's RESOURCE_MANAGER) give Xft.dpi
// of 192 or more, else 1. Nothing finer: the skin is drawn at 1 and 2 only.

#include <string_view>

namespace zimbalo {

// `scaleFactor` is QT_SCALE_FACTOR's value, null when it is not set;
// `resources` the resource database's text (lines "name:\tvalue").
int DeviceScale(const char* scaleFactor, std::string_view resources);

} // namespace zimbalo
