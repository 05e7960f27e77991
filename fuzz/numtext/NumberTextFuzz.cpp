// Fuzz entry for the number text: any bytes either parse to a value or fail with
// exactly "'<bytes>' is not a valid floating point value"; nothing else may
// escape, and every value, parsed or taken from raw bits, formats within bounds.

#include "extended/MathErrors.h"
#include "numtext/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void CheckFormats(zimbalo::Extended value)
{
    Check(zimbalo::FormatNumber(value).size() <= 23);
    Check(zimbalo::FormatTwoDecimals(value).size() <= 25);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        CheckFormats(zimbalo::ParseNumber(text));
    } catch (const zimbalo::EConvertError& failure) {
        Check(failure.Message() == "'" + text + "' is not a valid floating point value");
    }

    // The same bytes as an 80-bit pattern: every encoding formats, NaNs and
    // unnormals included.
    if (size >= 10) {
        std::uint64_t significand = 0;
        std::uint16_t signExponent = 0;
        std::memcpy(&significand, data, sizeof significand);
        std::memcpy(&signExponent, data + 8, sizeof signExponent);
        CheckFormats(zimbalo::Extended::FromBits(signExponent, significand));
    }
    return 0;
}
