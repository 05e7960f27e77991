/*
 * Maps text to bytes one for one and writes bytes as hex, high digit first, putting the space
 * before a byte so that none trails.
 */
#include "common/TestBytes.h"

namespace zimbalo::test {

std::vector<std::uint8_t> BytesOf(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string Hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

} // namespace zimbalo::test
