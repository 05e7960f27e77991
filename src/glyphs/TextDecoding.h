#pragma once
// Characters out of the bytes of a text, one at a time, for lettering that
// measures and draws character by character.
//
// NextUtf8 reads a well-formed UTF-8 sequence as its code point (no overlong
// forms, no surrogates, nothing above U+10FFFF); any byte that does not start one
// is read on its own as the Latin-1 character it is, so a text that is Latin-1
// after all still reads as it was meant, and nothing is ever dropped.
// NextLatin1 reads one byte as one character. Both drop what they read from the
// front of `text`, which must not be empty.

#include <string_view>

namespace zimbalo {

char32_t NextUtf8(std::string_view& text);
char32_t NextLatin1(std::string_view& text);

} // namespace zimbalo
