/*
 * Feeds byte strings to the two decoders, NextUtf8 and NextLatin1, and compares the characters
 * that come out. Both take one character per call and shorten the view they are given, so one loop
 * can drive either until the text is used up. Latin-1 turns each byte into the character of the
 * same value; UTF-8 joins well-formed sequences and falls back to the Latin-1 reading for bytes
 * that form none.
 */
#include "glyphs/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zimbalo {
namespace {

// Ends only because each call of `next` removes at least one byte from the view, stray bytes
// included.
std::u32string ReadAll(std::string_view text, char32_t (*next)(std::string_view&))
{
    std::u32string characters;
    while (!text.empty()) {
        characters += next(text);
    }
    return characters;
}

struct DecodingCase {
    const char* what;
    std::string bytes;
    std::u32string characters;
};

TEST(TextDecodingTest, Utf8SequencesAndStrayBytes)
{
    // After a failed sequence just its first byte is taken and reading resumes at the next one: E2
    // 82 gives U+00E2, then 82 on its own gives U+0082.
    const DecodingCase cases[] = {
        {"ASCII", "0.5E-7", U"0.5E-7"},
        {"two bytes", "\xC3\xA9\xC5\x82", U"\u00E9\u0142"},
        {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"Latin-1 text", "caf\xE9", U"caf\u00E9"},
        {"a lead byte at the end", "a\xC3", U"a\u00C3"},
        {"a lead byte before ASCII",
         "\xC3"
         "A",
         U"\u00C3A"},
        {"a cut three-byte sequence", "\xE2\x82", U"\u00E2\u0082"},
        {"an overlong form", "\xC0\x80", U"\u00C0\u0080"},
        {"an overlong three-byte form", "\xE0\x80\xAF", U"\u00E0\u0080\u00AF"},
        {"a surrogate", "\xED\xA0\x80", U"\u00ED\u00A0\u0080"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"},
        {"a lone continuation byte", "\x80x", U"\u0080x"},
        {"a byte never in UTF-8", "\xFF\xFE", U"\u00FF\u00FE"},
    };
    for (const DecodingCase& c : cases) {
        EXPECT_EQ(ReadAll(c.bytes, NextUtf8), c.characters) << c.what;
    }
}

TEST(TextDecodingTest, Latin1ReadsEveryByteAsItsCharacter)
{
    EXPECT_EQ(ReadAll("\xC3\xA9\x41\xFF", NextLatin1), U"\u00C3\u00A9A\u00FF");
}

} // namespace
} // namespace zimbalo
