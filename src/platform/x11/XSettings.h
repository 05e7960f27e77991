#pragma once
// The desktop's settings as an XSETTINGS manager publishes them (the property
// _XSETTINGS_SETTINGS on the owner of the selection _XSETTINGS_S<screen>):
// a byte-order byte, three unused, the serial, the number of settings, then per
// setting its type (0 integer, 1 string, 2 colour), an unused byte, the name's
// length and the name padded to four bytes, the serial of its last change, and
// the value (a 32-bit integer; a length and the text padded to four; four
// 16-bit channels). All numbers in the byte order the first byte names.
//
// XSettingsInteger reads one integer setting; it trusts no length and stops at
// the first setting that does not fit, so a damaged property gives nothing
// rather than a wrong value. PointerSettingsFrom takes what the pointer rules
// use (Net/DoubleClickTime, Net/DoubleClickDistance, Net/DndDragThreshold) and
// keeps the defaults given for the rest; a negative value counts as not set.

#include "widgets/PointerRules.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zimbalo {

std::optional<std::int32_t> XSettingsInteger(std::span<const std::uint8_t> settings,
                                             std::string_view name);

PointerSettings PointerSettingsFrom(std::span<const std::uint8_t> settings,
                                    PointerSettings defaults);

} // namespace zimbalo
