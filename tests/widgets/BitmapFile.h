#pragma once
// Bitmap files for the tests, put together field by field, so that every kind the
// reader takes (and many it refuses) can be made:
//
//   BitmapFile file;                       // 40-byte header, 32 bits, BI_RGB
//   file.width = 3; file.height = 2;       // negative height: rows top-down
//   file.rows = {...};                     // pixel bytes as stored, padding included
//   std::vector<std::uint8_t> bytes = file.Bytes();
//
// Palettes and masks go between the headers and the pixels; the pixels start
// right after them unless `offset` says otherwise.

#include "widgets/Picture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zimbalo::test {

struct BitmapFile {
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bits = 32;
    std::uint32_t compression = 0;
    std::uint32_t colours = 0;          // the header's colour count
    std::vector<std::uint32_t> palette; // 0x00RRGGBB; three bytes an entry after a 12-byte header
    std::vector<std::uint32_t> masks;   // written after a 40-byte header, inside longer ones
    std::vector<std::uint8_t> rows;
    std::optional<std::uint32_t> offset;

    std::vector<std::uint8_t> Bytes() const;
};

// The skin's kind of file for `picture`: 32 bits, BI_RGB, bottom-up, the fourth
// byte 0.
std::vector<std::uint8_t> BitmapFileOf(const Picture& picture);

} // namespace zimbalo::test
