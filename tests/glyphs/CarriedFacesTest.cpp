// What the program carries: every character the title and the display can show,
// at every size they are drawn at, and the face chosen for each font.
#include "glyphs/CarriedFace.h"

#include <gtest/gtest.h>

#include <string>

namespace zimbalo {
namespace {

// Throws std::bad_cast when the face is not a carried one, which fails the test.
const CarriedFaceData& DataOf(const GlyphFace& face)
{
    return dynamic_cast<const CarriedFace&>(face).Data();
}

// Bold, as the display and title tests need it. Callers pass a negative height: -21 asks for 21
// pixels.
FontSpec Verdana(int height)
{
    return {"Verdana", height, true};
}

// Every character of `characters` has a glyph with ink and an advance.
void ExpectCarried(const GlyphFace& face, std::u32string_view characters, const std::string& what)
{
    for (const char32_t c : characters) {
        const Glyph* glyph = face.Find(c);
        // Ends only this helper at the first missing character; the calling test goes on with its
        // next face.
        ASSERT_NE(glyph, nullptr) << what << ": U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_GT(glyph->fineAdvance, 0) << what << ": U+" << std::hex << static_cast<unsigned>(c);
        // The space and the no-break space move the pen but draw nothing, so only their advance is
        // checked.
        if (c != U' ' && c != U'\u00A0') {
            EXPECT_GT(glyph->width * glyph->height, 0)
                << what << ": U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

std::u32string Range(char32_t first, char32_t last)
{
    std::u32string characters;
    // Both ends belong to the range.
    for (char32_t c = first; c <= last; ++c) {
        characters += c;
    }
    return characters;
}

TEST(CarriedFacesTest, TheDisplayAtEveryHeightItShrinksToAndTwiceAsLarge)
{
    // A number's text: FormatNumber's digits, point, sign, exponent, INF and NAN.
    const std::u32string number = U"0123456789.-EINFA";
    // Scale 2 doubles each height, so the faces run from 12 to 21 pixels and in even steps from 24
    // to 42.
    for (int height = 12; height <= 21; ++height) {
        for (const int scale : {1, 2}) {
            const std::string what =
                std::to_string(height) + " px at scale " + std::to_string(scale);
            const GlyphFace& face = FaceFor(Verdana(-height), scale);
            // Asks for the exact size, because FaceFor would otherwise hide a missing face by
            // giving the nearest one.
            EXPECT_EQ(DataOf(face).pixelSize, height * scale) << what;
            EXPECT_TRUE(DataOf(face).bold) << what;
            ExpectCarried(face, number, what);
        }
    }
    // Only the full size has to carry all printable ASCII; the smaller ones need just the
    // characters of numbers.
    for (const int scale : {1, 2}) {
        ExpectCarried(FaceFor(Verdana(-21), scale), Range(0x20, 0x7E), "the display's own size");
    }
}

TEST(CarriedFacesTest, TheTitleCarriesAsciiAndLatin1Letters)
{
    std::u32string letters = Range(0x20, 0x7E) + Range(0xC0, 0xFF);
    for (const int scale : {1, 2}) {
        const GlyphFace& face = FaceFor(Verdana(-16), scale);
        EXPECT_EQ(DataOf(face).pixelSize, 16 * scale);
        ExpectCarried(face, letters, "title at scale " + std::to_string(scale));
    }
}

TEST(CarriedFacesTest, TheMessageFaceCarriesPolishLetters)
{
    const GlyphFace& face = MessageFace();
    EXPECT_FALSE(DataOf(face).bold);
    ExpectCarried(face, Range(0x20, 0x7E), "ASCII");
    // All of Latin-1 but the soft hyphen, which shows only where a line breaks.
    ExpectCarried(face, Range(0xA0, 0xAC) + Range(0xAE, 0xFF), "Latin-1");
    // Ó and ó are already in Latin-1; the other letters lie outside it and need glyphs of their
    // own.
    ExpectCarried(face, U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ", "Polish");
    // A character that is not carried gives null and no substitute glyph.
    EXPECT_EQ(face.Find(U'\u20AC'), nullptr);
    EXPECT_GT(face.Ascent(), 0);
    EXPECT_GT(face.Descent(), 0);
}

TEST(CarriedFacesTest, FontsFindTheNearestCarriedFace)
{
    // The height times the scale is the size looked for, so -21 at scale 2 asks for 42. The
    // nearest size wins: 22 is 1 away from 21 and 2 from 24, while 23 is nearer to 24. The family
    // counts for more than weight and size: bold DejaVu Sans at 30 still gives its regular face of
    // 12 pixels. An unknown family falls back to Verdana, and upper or lower case makes no
    // difference.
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
        {Verdana(-22), 1, "Verdana", true, 21},            // between 21 and 24
        {Verdana(-23), 1, "Verdana", true, 24},            // nearer 24
        {Verdana(-60), 1, "Verdana", true, 42},            // above the largest
        {{"Verdana", -16, false}, 1, "Verdana", true, 16}, // only bold is carried
        {{"Arial", -16, true}, 1, "Verdana", true, 16},    // not carried: the labels' family
        {{"dejavu sans", -12, false}, 1, "DejaVu Sans", false, 12},
        {{"DejaVu Sans", -30, true}, 1, "DejaVu Sans", false, 12},
    };
    for (const auto& c : cases) {
        const CarriedFaceData& data = DataOf(FaceFor(c.font, c.scale));
        EXPECT_EQ(data.family, c.family) << c.font.name << " " << c.font.height;
        EXPECT_EQ(data.bold, c.bold) << c.font.name << " " << c.font.height;
        EXPECT_EQ(data.pixelSize, c.pixelSize) << c.font.name << " " << c.font.height;
    }
}

// Guards the order that a search by halves depends on, in each carried face.
TEST(CarriedFacesTest, TablesAreSortedForSearching)
{
    for (const CarriedFace& face : CarriedFaces()) {
        const CarriedFaceData& data = face.Data();
        for (std::size_t i = 1; i < data.glyphs.size(); ++i) {
            // Strictly less, so a character that appears twice fails as well.
            EXPECT_LT(data.glyphs[i - 1].character, data.glyphs[i].character);
        }
        for (std::size_t i = 1; i < data.kerning.size(); ++i) {
            const KerningPair& a = data.kerning[i - 1];
            const KerningPair& b = data.kerning[i];
            // Pairs are ordered by the left character, then by the right: (A, V) comes before (A,
            // W), and both before (B, A).
            EXPECT_TRUE(a.left < b.left || (a.left == b.left && a.right < b.right));
        }
        for (const KerningPair& pair : data.kerning) {
            // Looks each pair up through the face, so the search is checked against the table
            // itself.
            EXPECT_EQ(face.Kerning(pair.left, pair.right), pair.adjust);
        }
    }
}

} // namespace
} // namespace zimbalo
