#pragma once
// The fine data (WebStart.h): the page hands over zimbalo-fine.bin as it came,
// and the rooms are filled from it here. The file is gzipped (the glyphs'
// coverage is mostly the blank around them); a server that sent it encoded has
// undone that already, and the bytes are then the rooms' as they are. Inflated
// here with the program's own zlib: the browser's DecompressionStream took
// twice as long, on the same thread, and a dense screen's first frame waits for
// it.

#include <cstdint>
#include <span>

namespace zimbalo {

// Fills the rooms from `file`; false, and the rooms left unused, when it does
// not fill them exactly (a file of another version, a damaged one). Once they
// are filled, they stay as they are.
bool FillFineRooms(std::span<const std::uint8_t> file);

// Whether the window may draw at a scale other than 1: once the rooms are
// filled, or where there are none.
bool DrawsFine();

} // namespace zimbalo
