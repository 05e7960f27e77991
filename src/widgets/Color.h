#pragma once
// TColor: a colour as a window definition stores it, 0x00BBGGRR (the fourth byte
// is 0 for plain colours), and the same colour as a picture's pixel.

#include "widgets/Picture.h"

#include <cstdint>

namespace zimbalo {

using TColor = std::int32_t;

constexpr Rgb ToRgb(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    return MakeRgb(static_cast<int>(value & 0xFFu), static_cast<int>(value >> 8 & 0xFFu),
                   static_cast<int>(value >> 16 & 0xFFu));
}

} // namespace zimbalo
