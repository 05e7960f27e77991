#pragma once
// The comparison of data item names: equal when equal ignoring the case of every
// letter, not only of A-Z, so that "ŻABA" names the same item as "żaba".
//
// Names are single-byte strings that the program writes as UTF-8. When both names
// are valid UTF-8 they are compared code point by code point after simple case
// folding (the lower-case partner of each capital) by a table of our own that
// covers Basic Latin, Latin-1 Supplement, Latin Extended-A (the Polish letters
// among them), Greek and Coptic, and Cyrillic (U+0000 to U+04FF); code points
// outside it compare as they are. When either name is not valid UTF-8 they are
// compared byte by byte ignoring the case of A-Z only. No locale or ICU is read,
// so the answer is the same on every machine.
//
// Folding follows Unicode's simple case folding within the table's range, so a
// few letters also meet their non-capital variants: "ſ" (long s) equals "s",
// "µ" (micro) equals Greek "μ", final "ς" equals "σ". "İ" (dotted capital I) and
// "ı" (dotless i) fold to nothing else. The relation is an equivalence: ASCII
// case changes keep UTF-8 valid, so a valid and an invalid name never compare
// equal.
//
// NameKey gives each name a key under which it can be filed: two names are equal
// under SameName exactly when their keys are equal, so a hash map of keys finds a
// name's equal without comparing it with every other name.
//
// The default naming of new items does not use this: it compares ignoring ASCII
// case only (base/SameText.h).

#include <cstdint>
#include <string>
#include <string_view>

namespace zimbalo {

// The simple case folding of one code point (itself when it has none).
char32_t FoldCase(char32_t codePoint);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values
// past U+10FFFF).
bool IsValidUtf8(std::string_view text);

bool SameName(std::string_view a, std::string_view b);

// The key of a name: for valid UTF-8 the folded code points, written again as
// UTF-8; otherwise the bytes with A-Z made small. A valid name's key is valid
// UTF-8 and an invalid name's key is not (making A-Z small keeps either), so the
// two kinds never share a key, just as SameName never finds them equal.
std::string NameKey(std::string_view name);

} // namespace zimbalo
