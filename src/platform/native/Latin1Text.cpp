/*
 * Turns each Latin-1 byte into one or two UTF-8 bytes, as its value is also its Unicode code
 * point.
 */
#include "platform/native/Latin1Text.h"

namespace zimbalo {

std::string Utf8FromLatin1(std::string_view text)
{
    std::string utf8;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            utf8 += c;
        } else {
            // 0xE9 has top bits 3 and low bits 0x29, which gives 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | code >> 6);
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

} // namespace zimbalo
