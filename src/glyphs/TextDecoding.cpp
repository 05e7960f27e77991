#include "glyphs/TextDecoding.h"

#include <cstddef>

namespace zimbalo {

namespace {

unsigned Byte(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

bool IsContinuation(unsigned byte)
{
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

char32_t NextUtf8(std::string_view& text)
{
    const unsigned lead = Byte(text, 0);
    // The length of the sequence `lead` starts and the range its second byte must
    // fall in, which rules out overlong forms, surrogates and code points beyond
    // U+10FFFF.
    std::size_t length = 1;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    bool valid = length > 1 && text.size() >= length;
    if (valid) {
        const unsigned second = Byte(text, 1);
        valid = second >= low && second <= high;
        for (std::size_t i = 2; valid && i < length; ++i) {
            valid = IsContinuation(Byte(text, i));
        }
    }
    if (!valid) {
        text.remove_prefix(1);
        return lead;
    }
    char32_t character = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        character = character << 6 | (Byte(text, i) & 0x3Fu);
    }
    text.remove_prefix(length);
    return character;
}

char32_t NextLatin1(std::string_view& text)
{
    const char32_t character = Byte(text, 0);
    text.remove_prefix(1);
    return character;
}

} // namespace zimbalo
