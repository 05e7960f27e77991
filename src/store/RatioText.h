#pragma once
// The ratio text of a data item or a whole store: how large the stored bytes are
// against the files they stand for.
//
// RatioText(size, original) is "100%" when `original` is 0; otherwise
// size / original × 100, divided and then multiplied in the x87 extended format
// (extended/Extended.h, each step rounded once), written with the two-decimal
// format (numtext/NumberText.h, so with the process-wide decimal separator) and
// "%" appended: 160304 of 964974 is "16.61%", 100 of 100 is "100.00%". Negative
// figures (a persisted FileSize can be anything) give a negative ratio; nothing
// here fails.

#include <cstdint>
#include <string>

namespace zimbalo {

std::string RatioText(std::int32_t size, std::int32_t original);

} // namespace zimbalo
