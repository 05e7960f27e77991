/*
 * Each call decodes at the front of the caller's view and shortens it by the bytes used, so
 * repeated calls walk the text.
 */
#include "glyphs/TextDecoding.h"

#include "base/Utf8.h"

#include <cstddef>

namespace zimbalo {

namespace {

unsigned Byte(std::string_view text, std::size_t at)
{
    // Without the cast, a signed char holding 0xE9 would widen to 0xFFFFFFE9.
    return static_cast<unsigned char>(text[at]);
}

} // namespace

char32_t NextUtf8(std::string_view& text)
{
    const unsigned lead = Byte(text, 0);
    const std::size_t length = Utf8SequenceLength(text);
    if (length <= 1) {
        text.remove_prefix(1); // ASCII, or a byte read as the Latin-1 character it is
        return lead;
    }
    // The mask strips the length marker: for C3 A9, 0x7F >> 2 leaves 3, then 3 << 6 | 0x29 gives
    // U+00E9.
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
