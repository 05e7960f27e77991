// What the program carries: every character the title and the display can show,
// at every size they are drawn at, and the face chosen for each font.
#include "glyphs/CarriedFace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zimbalo {
namespace {

// The cast to a reference throws std::bad_cast for a face of another type, so a test fails instead
// of reading data that is not there. The tests need this data to see which family, weight and size
// was chosen.
const CarriedFaceData& DataOf(const GlyphFace& face)
{
    return dynamic_cast<const CarriedFace&>(face).Data();
}

// A negative height is a character size in pixels: -21 asks for 21 pixel lettering at scale 1. The
// last value asks for bold.
FontSpec Verdana(int height)
{
    return {"Verdana", height, true};
}

// Every character of `characters` has a glyph with ink and an advance.
void ExpectCarried(const GlyphFace& face, std::u32string_view characters, const std::string& what)
{
    for (const char32_t c : characters) {
        const Glyph* glyph = face.Find(c);
        // ASSERT returns from this helper alone: the rest of `characters` is skipped, but the
        // calling test goes on with its next face.
        ASSERT_NE(glyph, nullptr) << what << ": U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_GT(glyph->fineAdvance, 0) << what << ": U+" << std::hex << static_cast<unsigned>(c);
        // The space and the no-break space have nothing to draw, yet they must have passed the
        // advance check above. For the others the product is positive when neither side of the
        // glyph's box is zero.
        if (c != U' ' && c != U'\u00A0') {
            EXPECT_GT(glyph->width * glyph->height, 0)
                << what << ": U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

// Both ends are included: 0x20 to 0x7E gives 95 characters.
std::u32string Range(char32_t first, char32_t last)
{
    std::u32string characters;
    for (char32_t c = first; c <= last; ++c) {
        characters += c;
    }
    return characters;
}

// Every display scale, 1 to 3 in quarter steps.
std::vector<DisplayScale> EveryScale()
{
    std::vector<DisplayScale> scales;
    for (int quarters = DisplayScale::kSmallest; quarters <= DisplayScale::kLargest; ++quarters) {
        // FromQuarters takes four times the scale, so 5 stands for 1.25.
        scales.push_back(DisplayScale::FromQuarters(quarters));
    }
    return scales;
}

std::string At(int height, DisplayScale scale)
{
    return std::to_string(height) + " px at " + std::to_string(scale.Ratio());
}

TEST(CarriedFacesTest, TheDisplayAtEveryHeightItShrinksToAtEveryScalesOwnSize)
{
    // A number's text: FormatNumber's digits, point, sign, exponent, INF and NAN.
    const std::u32string number = U"0123456789.-EINFA";
    for (const DisplayScale scale : EveryScale()) {
        for (int height = 12; height <= 21; ++height) {
            const GlyphFace& face = FaceFor(Verdana(-height), scale);
            // FaceFor falls back to the nearest size when the exact one is missing, and that face
            // would still have all the glyphs. Comparing the pixel size is what shows a gap: 21 at
            // scale 2 must give 42.
            EXPECT_EQ(DataOf(face).pixelSize, scale.ToScreen(height)) << At(height, scale);
            EXPECT_TRUE(DataOf(face).bold) << At(height, scale);
            ExpectCarried(face, number, At(height, scale));
        }
        // The full height is held to all of printable ASCII, the smaller heights to the characters
        // of numbers.
        ExpectCarried(FaceFor(Verdana(-21), scale), Range(0x20, 0x7E), At(21, scale));
    }
}

TEST(CarriedFacesTest, TheTitleCarriesAsciiAndLatin1LettersAtEveryScalesOwnSize)
{
    // The second range also takes in the signs U+00D7 and U+00F7, which lie among the letters.
    std::u32string letters = Range(0x20, 0x7E) + Range(0xC0, 0xFF);
    for (const DisplayScale scale : EveryScale()) {
        const GlyphFace& face = FaceFor(Verdana(-16), scale);
        EXPECT_EQ(DataOf(face).pixelSize, scale.ToScreen(16)) << At(16, scale);
        ExpectCarried(face, letters, At(16, scale));
    }
}

TEST(CarriedFacesTest, TheMessageFaceCarriesPolishLettersAtEveryScalesOwnSize)
{
    // The addresses are compared: with a default scale the call must return the very same face
    // object, not an equal one.
    EXPECT_EQ(&MessageFace(DisplayScale()), &MessageFace());
    for (const DisplayScale scale : EveryScale()) {
        const GlyphFace& face = MessageFace(scale);
        EXPECT_FALSE(DataOf(face).bold);
        EXPECT_EQ(DataOf(face).pixelSize, scale.ToScreen(12)) << At(12, scale);
        ExpectCarried(face, Range(0x20, 0x7E), "ASCII");
        // All of Latin-1 but the soft hyphen, which shows only where a line breaks.
        ExpectCarried(face, Range(0xA0, 0xAC) + Range(0xAE, 0xFF), "Latin-1");
        // Latin-1 has ó and Ó; the other sixteen letters lie beyond the ranges checked above.
        ExpectCarried(face, U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "Polish");
        // A character that is not carried must give null, not some substitute glyph.
        EXPECT_EQ(face.Find(U'\u20AC'), nullptr);
        EXPECT_GT(face.Ascent(), 0);
        EXPECT_GT(face.Descent(), 0);
    }
}

TEST(CarriedFacesTest, FontsFindTheNearestCarriedFace)
{
    // The family is matched first and without regard to case, then the size. A height midway
    // between two sizes takes the smaller: 22 gives 21, not 23. A weight that is not carried does
    // not change the family.
    const struct {
        FontSpec font;
        int scale;
        std::string_view family;
        bool bold;
        int pixelSize;
    } cases[] = {
        {Verdana(-21), 1, "Verdana", true, 21},
        {{"vERDANA", -21, true}, 2, "Verdana", true, 42},
        {Verdana(-11), 1, "Verdana", true, 12},            // below the smallest
        {Verdana(-22), 1, "Verdana", true, 21},            // between 21 and 23
        {Verdana(-31), 1, "Verdana", true, 30},            // between 30 and 32
        {Verdana(-80), 1, "Verdana", true, 63},            // above the largest
        {{"Verdana", -16, false}, 1, "Verdana", true, 16}, // only bold is carried
        {{"Arial", -16, true}, 1, "Verdana", true, 16},    // not carried: the labels' family
        {{"dejavu sans", -12, false}, 1, "DejaVu Sans", false, 12},
        {{"DejaVu Sans", -30, true}, 1, "DejaVu Sans", false, 30},
        {{"DejaVu Sans", -50, false}, 1, "DejaVu Sans", false, 36},
    };
    for (const auto& c : cases) {
        // The scale is applied before the size is looked up, so 21 at scale 2 finds 42.
        const CarriedFaceData& data = DataOf(FaceFor(c.font, c.scale));
        EXPECT_EQ(data.family, c.family) << c.font.name << " " << c.font.height;
        EXPECT_EQ(data.bold, c.bold) << c.font.name << " " << c.font.height;
        EXPECT_EQ(data.pixelSize, c.pixelSize) << c.font.name << " " << c.font.height;
    }
}

TEST(CarriedFacesTest, TablesAreSortedForSearching)
{
    for (const CarriedFace& face : CarriedFaces()) {
        const CarriedFaceData& data = face.Data();
        for (std::size_t i = 1; i < data.glyphs.size(); ++i) {
            // Strictly ascending, so a character listed twice fails as well. Starting at 1 keeps
            // `i - 1` valid and lets an empty table pass.
            EXPECT_LT(data.glyphs[i - 1].character, data.glyphs[i].character);
        }
        for (std::size_t i = 1; i < data.kerning.size(); ++i) {
            const KerningPair& a = data.kerning[i - 1];
            const KerningPair& b = data.kerning[i];
            // Pairs are ordered by their left character, then by their right one, and a repeated
            // pair fails.
            EXPECT_TRUE(a.left < b.left || (a.left == b.left && a.right < b.right));
        }
        for (const KerningPair& pair : data.kerning) {
            // Looking up each stored pair, the first and last included, shows that the search
            // agrees with this order.
            EXPECT_EQ(face.Kerning(pair.left, pair.right), pair.adjust);
        }
    }
}

} // namespace
} // namespace zimbalo
