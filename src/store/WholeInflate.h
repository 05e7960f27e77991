#pragma once
// A whole zlib stream inflated in one call into room of exactly the right size,
// where the build has a whole-buffer inflater (libdeflate): on large pictures,
// whose long matches zlib's streaming inflate copies byte by byte, it is several
// times faster. It only ever says yes or no; a caller that hears no decodes the
// stream again the streaming way, which tells what is wrong with it.

#include <cstdint>
#include <span>

namespace zimbalo {

// True when `stream` is exactly one sound zlib stream (deflate method, no preset
// dictionary, a matching Adler-32 check value) that ends at the end of `stream`
// and inflates to exactly `out.size()` bytes, now in `out`. False otherwise, with
// `out` holding anything; always false in a build without libdeflate.
bool InflateWhole(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out);

} // namespace zimbalo
