#include "store/SameName.h"

#include "base/SameText.h"
#include "base/Utf8.h"

#include <cstdint>

namespace zimbalo {

namespace {

// One run of the case-folding table.
//   Shift: every code point of the run moves by `value`.
//   Pairs: capitals and small letters alternate from `first` (a capital); a
//          capital folds to the code point after it.
//   Single: the run is one code point that folds to `value`.
enum class FoldKind { Shift, Pairs, Single };

struct FoldRun {
    char32_t first;
    char32_t last;
    FoldKind kind;
    std::int32_t value;
};

// Unicode simple case folding (status C and S of CaseFolding.txt) for U+0000 to
// U+04FF, in code point order.
constexpr FoldRun Folds[] = {
    {0x0041, 0x005A, FoldKind::Shift, 0x20},    // A-Z
    {0x00B5, 0x00B5, FoldKind::Single, 0x03BC}, // micro sign → μ
    {0x00C0, 0x00D6, FoldKind::Shift, 0x20},    // À-Ö
    {0x00D8, 0x00DE, FoldKind::Shift, 0x20},    // Ø-Þ
    {0x0100, 0x012F, FoldKind::Pairs, 0},       // Ā-į (Ą ą, Ć ć, Ę ę)
    {0x0132, 0x0137, FoldKind::Pairs, 0},       // Ĳ-ķ
    {0x0139, 0x0148, FoldKind::Pairs, 0},       // Ĺ-ň (Ł ł, Ń ń)
    {0x014A, 0x0177, FoldKind::Pairs, 0},       // Ŋ-ŷ (Ó is Latin-1; Ś ś)
    {0x0178, 0x0178, FoldKind::Single, 0x00FF}, // Ÿ → ÿ
    {0x0179, 0x017E, FoldKind::Pairs, 0},       // Ź-ž (Ź ź, Ż ż)
    {0x017F, 0x017F, FoldKind::Single, 0x0073}, // long s → s
    {0x0345, 0x0345, FoldKind::Single, 0x03B9}, // combining ypogegrammeni → ι
    {0x0370, 0x0373, FoldKind::Pairs, 0},
    {0x0376, 0x0376, FoldKind::Single, 0x0377},
    {0x037F, 0x037F, FoldKind::Single, 0x03F3},
    {0x0386, 0x0386, FoldKind::Single, 0x03AC},
    {0x0388, 0x038A, FoldKind::Shift, 0x25}, // Έ-Ί → έ-ί
    {0x038C, 0x038C, FoldKind::Single, 0x03CC},
    {0x038E, 0x038F, FoldKind::Shift, 0x3F},    // Ύ Ώ → ύ ώ
    {0x0391, 0x03A1, FoldKind::Shift, 0x20},    // Α-Ρ
    {0x03A3, 0x03AB, FoldKind::Shift, 0x20},    // Σ-Ϋ
    {0x03C2, 0x03C2, FoldKind::Single, 0x03C3}, // final sigma → σ
    {0x03CF, 0x03CF, FoldKind::Single, 0x03D7},
    {0x03D0, 0x03D0, FoldKind::Single, 0x03B2},
    {0x03D1, 0x03D1, FoldKind::Single, 0x03B8},
    {0x03D5, 0x03D5, FoldKind::Single, 0x03C6},
    {0x03D6, 0x03D6, FoldKind::Single, 0x03C0},
    {0x03D8, 0x03EF, FoldKind::Pairs, 0},
    {0x03F0, 0x03F0, FoldKind::Single, 0x03BA},
    {0x03F1, 0x03F1, FoldKind::Single, 0x03C1},
    {0x03F4, 0x03F4, FoldKind::Single, 0x03B8},
    {0x03F5, 0x03F5, FoldKind::Single, 0x03B5},
    {0x03F7, 0x03F7, FoldKind::Single, 0x03F8},
    {0x03F9, 0x03F9, FoldKind::Single, 0x03F2},
    {0x03FA, 0x03FA, FoldKind::Single, 0x03FB},
    {0x03FD, 0x03FF, FoldKind::Shift, -0x82}, // Ͻ-Ͽ → ͻ-ͽ
    {0x0400, 0x040F, FoldKind::Shift, 0x50},  // Ѐ-Џ
    {0x0410, 0x042F, FoldKind::Shift, 0x20},  // А-Я
    {0x0460, 0x0481, FoldKind::Pairs, 0},
    {0x048A, 0x04BF, FoldKind::Pairs, 0},
    {0x04C0, 0x04C0, FoldKind::Single, 0x04CF}, // palochka
    {0x04C1, 0x04CE, FoldKind::Pairs, 0},
    {0x04D0, 0x04FF, FoldKind::Pairs, 0},
};

// Decodes the code point at `text[pos]` and moves `pos` past it. The text has
// been checked to be valid UTF-8.
char32_t Decode(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        value = value << 6 | (byte(pos + i) & 0x3Fu);
    }
    pos += length;
    return value;
}

// Appends `codePoint` (a Unicode scalar value) to `text` as UTF-8.
void AppendUtf8(std::string& text, char32_t codePoint)
{
    const auto put = [&](char32_t bits) { text += static_cast<char>(bits); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | codePoint >> 6);
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | codePoint >> 12);
        put(0x80 | (codePoint >> 6 & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | codePoint >> 18);
        put(0x80 | (codePoint >> 12 & 0x3F));
        put(0x80 | (codePoint >> 6 & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

char32_t FoldCase(char32_t codePoint)
{
    for (const FoldRun& run : Folds) {
        if (codePoint < run.first) {
            break;
        }
        if (codePoint > run.last) {
            continue;
        }
        switch (run.kind) {
        case FoldKind::Shift:
            return static_cast<char32_t>(static_cast<std::int32_t>(codePoint) + run.value);
        case FoldKind::Pairs:
            return (codePoint - run.first) % 2 == 0 ? codePoint + 1 : codePoint;
        case FoldKind::Single:
            return static_cast<char32_t>(run.value);
        }
    }
    return codePoint;
}

bool IsValidUtf8(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (!IsValidUtf8(a) || !IsValidUtf8(b)) {
        return SameText(a, b);
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (FoldCase(Decode(a, i)) != FoldCase(Decode(b, j))) {
            return false;
        }
    }
    return i == a.size() && j == b.size();
}

std::string NameKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size());
    if (!IsValidUtf8(name)) {
        for (const char c : name) {
            key += AsciiLower(c);
        }
        return key;
    }
    // UTF-8 writes each sequence of code points one way only, so equal keys mean
    // equal folded sequences, which is what SameName compares.
    for (std::size_t pos = 0; pos < name.size();) {
        AppendUtf8(key, FoldCase(Decode(name, pos)));
    }
    return key;
}

} // namespace zimbalo
