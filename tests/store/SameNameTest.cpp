// The comparison of item names: every letter's case ignored in UTF-8 names,
// ASCII case only in names that are not UTF-8.

#include "store/SameName.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zimbalo {
namespace {

struct NamePair {
    const char* a;
    const char* b;
    bool same;
};

TEST(SameName, ComparesIgnoringTheCaseOfEveryLetter)
{
    const NamePair cases[] = {
        {"menu", "MENU", true},
        {"Min0", "min0", true},
        {"min0", "min1", false},
        {"abc", "abcd", false},
        {"", "", true},
        {"ŻABA", "żaba", true},           // Latin Extended-A
        {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż", true}, // the Polish capitals
        {"Łódź", "ŁÓDŹ", true},
        {"Ärger", "äRGER", true}, // Latin-1 Supplement
        {"ÀÖØÞ", "àöøþ", true},
        {"Ÿ", "ÿ", true},       // a pair across two blocks
        {"ΑΒΓΔ", "αβγδ", true}, // Greek
        {"Ώ", "ώ", true},
        {"ΣΟΦΟΣ", "σοφος", true},   // final sigma is a sigma
        {"ПРИВЕТ", "привет", true}, // Cyrillic
        {"ЀЏ", "ѐџ", true},
        {"Ӂ", "ӂ", true},
        {"ſ", "S", true},             // long s folds to s
        {"µ", "Μ", true},             // micro sign meets Greek mu
        {"straße", "STRASSE", false}, // no full folding
        {"İ", "i", false},            // dotted capital I stays apart
        {"ı", "I", false},
        {"Ż", "Z", false}, // accents count
        {"×", "÷", false}, // signs between the letters
        {"\xFF"
         "A",
         "\xFF"
         "a",
         true}, // not UTF-8: ASCII case only
        {"\xC5", "\xC5", true},
        {"\xBB"
         "X",
         "\xBC"
         "x",
         false},
        {"ŻABA\xFF", "żaba\xFF", false}, // invalid: Ż and ż are other bytes
        {"\xC0\x81", "\xC0\xA1", false}, // an overlong form is not UTF-8
    };
    for (const NamePair& c : cases) {
        EXPECT_EQ(SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameName(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(SameName, FoldingIsIdempotentAndPairsWithinTheTable)
{
    for (char32_t cp = 0; cp < 0x500; ++cp) {
        const char32_t folded = FoldCase(cp);
        EXPECT_EQ(FoldCase(folded), folded) << std::hex << static_cast<unsigned>(cp);
        EXPECT_LT(folded, 0x500u) << std::hex << static_cast<unsigned>(cp);
    }
    EXPECT_EQ(FoldCase(U'Ą'), U'ą');
    EXPECT_EQ(FoldCase(U'ą'), U'ą');
    EXPECT_EQ(FoldCase(U'Ł'), U'ł');
    EXPECT_EQ(FoldCase(U'Ń'), U'ń');
    EXPECT_EQ(FoldCase(U'Ź'), U'ź');
    EXPECT_EQ(FoldCase(U'ϴ'), U'θ');
    EXPECT_EQ(FoldCase(U'Ͻ'), U'ͻ');
    EXPECT_EQ(FoldCase(U'Ӏ'), U'ӏ');
    EXPECT_EQ(FoldCase(U'ß'), U'ß');
    EXPECT_EQ(FoldCase(0x1E9E), 0x1E9Eu); // outside the table: unchanged
}

TEST(SameName, RecognisesWellFormedUtf8Only)
{
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"żaba", true},
        {"\xE2\x82\xAC", true},      // €
        {"\xF0\x9F\x98\x80", true},  // U+1F600
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xE0\x80\xAF", false},     // overlong
        {"\xC1\xBF", false},         // overlong
        {"\xC5", false},             // cut short
        {"\x80", false},             // continuation alone
        {"\xFE", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(IsValidUtf8(text), valid) << text;
    }
}

// Names made of pieces that come in case variants (ASCII, Polish, Greek with its
// final sigma, Cyrillic, long s, micro sign, dotted and dotless i) and of bytes
// that are not UTF-8 alone but may join a neighbour into a character. Every name
// is paired with a variant of it, so that many pairs are equal; the keys must
// match exactly for the pairs that SameName finds equal.
TEST(SameName, KeysAreEqualExactlyWhenNamesAre)
{
    const std::vector<std::vector<std::string>> pieces = {
        {"a", "A"},
        {"Dane", "DANE", "dane"},
        {"item", "ITEM"},
        {"ż", "Ż"},
        {"ł", "Ł"},
        {"ó", "Ó"},
        {"ą", "Ą"},
        {"σ", "Σ", "ς"},
        {"µ", "μ", "Μ"},
        {"s", "S", "ſ"},
        {"и", "И"},
        {"ѐ", "Ѐ"},
        {"i", "I"},
        {"İ"},
        {"ı"},
        {"1"},
        {"_"},
        {"\xFF"},
        {"\xC5"},
        {"\x80"},
        {"\x81", "\xA1"},
        {"\xE2\x82"},
        {"\xAC"},
        {"\xCE"},
    };
    std::mt19937 random(7);
    std::vector<std::string> names{""};
    for (int n = 0; n < 500; ++n) {
        std::string name;
        std::string variant;
        for (unsigned length = 1 + random() % 4; length > 0; --length) {
            const auto& cases = pieces[random() % pieces.size()];
            name += cases[random() % cases.size()];
            variant += cases[random() % cases.size()];
        }
        names.push_back(name);
        names.push_back(variant);
    }
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        keys.push_back(NameKey(name));
    }
    int equalValid = 0;
    int equalInvalid = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = 0; j < names.size(); ++j) {
            const bool same = SameName(names[i], names[j]);
            ASSERT_EQ(keys[i] == keys[j], same) << names[i] << " / " << names[j];
            if (same && names[i] != names[j]) {
                ++(IsValidUtf8(names[i]) ? equalValid : equalInvalid);
            }
        }
    }
    // The fixture does what it is for: equal pairs of both kinds, not only copies.
    EXPECT_GT(equalValid, 20);
    EXPECT_GT(equalInvalid, 20);
}

TEST(SameName, KeyFoldsUtf8AndOnlyAsciiOtherwise)
{
    const std::pair<const char*, const char*> cases[] = {
        {"MENU", "menu"},
        {"ŻABA", "żaba"},
        {"ΣΟΦΟΣ", "σοφοσ"},
        {"ſ", "s"}, // a shorter key than the name
        {"", ""},
        {"ŻABA\xFF", "\xC5\xbb"
                     "aba\xFF"}, // not UTF-8: only A-Z made small
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(NameKey(name), key) << name;
    }
}

} // namespace
} // namespace zimbalo
