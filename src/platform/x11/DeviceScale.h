#pragma once
// The display scale of the X11 back end (DisplayScale.h): Xft.dpi of the X
// resources (the root window's RESOURCE_MANAGER) / 96, 1 without one, times
// QT_SCALE_FACTOR where it is set (users who set it expect every program to
// follow, and the scaled tests set it), to the nearest quarter step, 1 to 3.

#include "widgets/DisplayScale.h"

#include <string_view>

namespace zimbalo {

// `scaleFactor` is QT_SCALE_FACTOR's value, null when it is not set;
// `resources` the resource database's text (lines "name:\tvalue").
DisplayScale DeviceScale(const char* scaleFactor, std::string_view resources);

} // namespace zimbalo
