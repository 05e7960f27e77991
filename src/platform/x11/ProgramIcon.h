#pragma once
// The program's window icon (assets/icon/zimbalo-48.png), decoded when the program
// is built, as _NET_WM_ICON wants it: the width, the height, then the pixels row
// by row as 0xAARRGGBB.

#include <cstdint>
#include <span>

namespace zimbalo {

std::span<const std::uint32_t> ProgramIconCardinals();

} // namespace zimbalo
