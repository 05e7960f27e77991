#pragma once
// The memory a fuzz input may cost. Inflating yields at most 1032 bytes per
// input byte (deflate's longest match for its shortest code), and a memory
// stream may hold twice what it has been given while it grows, with room for
// the file on the way in and the way out; a fixed part covers zlib's state and
// the copy buffers. Anything above means room was taken on a length field's word.

#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>

namespace zimbalo::fuzz {

inline void CheckPeak(std::size_t inputSize)
{
    const std::size_t allowed = 4 * 1032 * (inputSize + 16) + (2u << 20);
    if (bench::PeakBytes() - bench::LiveBytes() > allowed) {
        std::abort();
    }
}

} // namespace zimbalo::fuzz
