#pragma once
// Bit patterns as the probe reads and writes them.
//
// HEX20: an extended value as 20 hex digits, the sign and exponent (4 digits)
// then the significand (16): 1.0 is 3FFF8000000000000000. HEX16: the 64 bits of
// a double. Input in either case; output always upper case.

#include "extended/Extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zimbalo::probe {

// The value, or nothing when `text` is not exactly 20 hex digits.
std::optional<Extended> ParseHex20(std::string_view text);

std::string FormatHex20(Extended value);
// Appends the low `digits` hex digits of `bits`, upper case, most significant first.
void AppendHex(std::string& out, std::uint64_t bits, int digits);
std::string FormatHex16(double value);

} // namespace zimbalo::probe
