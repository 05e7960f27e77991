#pragma once
// Reading Windows bitmap files into pictures, without any window system.
//
// ReadBitmap takes a whole file and returns a picture of its own, every pixel
// opaque (alpha 0xFF: a bitmap's fourth byte is never transparency here). It
// reads what bitmap writers commonly produce:
//   - headers: the 12-byte core header, and the 40-byte info header with its
//     52-, 56-, 64-, 108- and 124-byte successors (only their first 40 bytes and
//     masks matter);
//   - 32 bits (BI_RGB, the skin's own kind, copied row by row, or BI_BITFIELDS),
//     24 bits, 16 bits (5-5-5, or BI_BITFIELDS), and 8, 4 and 1 bits with a
//     palette, uncompressed or (8 and 4 bits) run-length encoded;
//   - rows bottom-up (positive height) or top-down (negative height, uncompressed
//     only).
// Mask channels of n bits are spread over 0..255 (31 of 5 bits is 255). A palette
// index beyond the palette shows black, and so do the pixels that run-length data
// skips or leaves out when it ends early.
//
// Anything else raises EInvalidGraphic "Bitmap image is not valid": a file that is
// no bitmap or of another kind, sizes of 0, above 32767 pixels a side or 2^26
// pixels in all, pixels inside the headers, an uncompressed file too short for
// all its rows, a palette or masks beyond the file. Every field is checked before
// anything is allocated.

#include "base/Exception.h"
#include "widgets/Picture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace zimbalo {

ZIMBALO_EXCEPTION_CLASS(EInvalidGraphic, Exception);

Picture ReadBitmap(std::span<const std::uint8_t> file);

// Room for a whole bitmap file that a picture may go on using where it lies (the
// ReadBitmap below). The bytes start two past a 4-byte boundary, so that the
// pixels of a file with the usual 54 bytes of headers lie on word boundaries.
class BitmapFileBuffer {
public:
    // `size` bytes, unspecified until written, with at least `spareBefore` bytes
    // before them that a writer may use as scratch (a decoder's header).
    explicit BitmapFileBuffer(std::size_t size, std::size_t spareBefore = 0);

    std::span<std::uint8_t> Bytes() { return {start_, size_}; }
    std::span<const std::uint8_t> Bytes() const { return {start_, size_}; }
    // The 32-bit words from byte `offset` on, or null where that byte does not lie
    // on a word boundary.
    const std::uint32_t* WordsAt(std::size_t offset) const;

private:
    std::size_t spareWords_;
    std::unique_ptr<std::uint32_t[]> words_;
    std::uint8_t* start_;
    std::size_t size_;
};

// Reads the file as ReadBitmap does, with one difference: an uncompressed 32-bit
// BI_RGB picture whose pixels lie on word boundaries is not copied. The picture
// wraps the file's rows where they are (a bottom-up file with a negative stride)
// and keeps the file alive; the fourth byte of each pixel stays as stored, which
// drawing (every picture opaque) and colour comparisons (SameColour) ignore.
Picture ReadBitmap(std::shared_ptr<const BitmapFileBuffer> file);

} // namespace zimbalo
