#pragma once
// Counts the bytes held through the global operator new, for measuring what a
// path costs in memory (the benchmark) and for bounding it (the fuzz targets).
// Linking AllocationCounter.cpp replaces the global operator new and delete of
// the whole program; the counts cover every allocation made through them,
// zlib's state included (the store hands zlib operator new).

#include <cstddef>

namespace zimbalo::bench {

// Bytes held right now.
std::size_t LiveBytes();
// The most held at once since the last ResetPeak (which starts from LiveBytes()).
std::size_t PeakBytes();
void ResetPeak();

} // namespace zimbalo::bench
