/*
 * Converts between bit patterns and fixed-width hex text, moving four bits per digit in both
 * directions. Both formatters build their text through AppendHex, while ParseHex20 reads digits
 * through HexDigitValue and passes on its -1 as an empty result.
 */
#include "probe/Hex.h"

#include <cstdint>
#include <cstring>

namespace zimbalo::probe {

namespace {

int HexDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

} // namespace

void AppendHex(std::string& out, std::uint64_t bits, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Two digits give shifts 4 and 0, so 0x0D becomes "0D", leading zero kept. `digits` must not
    // exceed 16, or the first shift would reach 64 bits.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kDigits[(bits >> shift) & 0xF];
    }
}

std::optional<Extended> ParseHex20(std::string_view text)
{
    if (text.size() != 20) {
        return std::nullopt;
    }
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int value = HexDigitValue(text[i]);
        if (value < 0) {
            return std::nullopt;
        }
        // Splitting 4 and 16 digits keeps either part from overflowing.
        std::uint64_t& part = i < 4 ? high : low;
        part = (part << 4) | static_cast<std::uint64_t>(value);
    }
    return Extended::FromBits(static_cast<std::uint16_t>(high), low);
}

std::string FormatHex20(Extended value)
{
    std::string out;
    AppendHex(out, value.signExponent, 4);
    AppendHex(out, value.significand, 16);
    return out;
}

std::string FormatHex16(double value)
{
    // Copied rather than std::bit_cast, which emscripten's libc++ lacks.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string out;
    AppendHex(out, bits, 16);
    return out;
}

} // namespace zimbalo::probe
