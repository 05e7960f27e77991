// Measuring and drawing runs on a small face of known glyphs, so that every
// pixel and every width can be worked out by hand.
#include "glyphs/GlyphText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zimbalo {
namespace {

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kInk = MakeRgb(10, 20, 30);

// 'A': a 2 x 2 square of coverage 255, 128 / 64, 0 standing on the base line,
// advance 1.5 pixels. 'B': one full pixel just above the base line, advance 1.5.
// 'V': a 3 x 3 full square whose top is 2 above the base line, advance 4.
// A then V close up by one pixel.
class SmallFace final : public GlyphFace {
public:
    int Ascent() const override { return 3; }
    int Descent() const override { return 1; }
    const Glyph* Find(char32_t character) const override
    {
        const auto found = std::find_if(glyphs_.begin(), glyphs_.end(),
                                        [&](const Glyph& g) { return g.character == character; });
        return found != glyphs_.end() ? &*found : nullptr;
    }
    const std::uint8_t* Coverage(const Glyph& glyph) const override
    {
        return coverage_.data() + glyph.coverage;
    }
    int Kerning(char32_t left, char32_t right) const override
    {
        return left == U'A' && right == U'V' ? -64 : 0;
    }

private:
    std::vector<std::uint8_t> coverage_{255, 128, 64,  0,   255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255};
    std::vector<Glyph> glyphs_{{U'A', 0, 2, 2, 2, 96, 0},
                               {U'B', 0, 1, 1, 1, 96, 4},
                               {U'V', 0, 2, 3, 3, 256, 5},
                               {U' ', 0, 0, 0, 0, 128, 0}};
};

// Where ink is in `picture`: one string per row, '#' for a changed pixel.
std::vector<std::string> InkOf(const Picture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) {
            row += SameColour(picture.Pixel({x, y}), kWhite) ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(DrawRunTest, WidthSumsExactAdvancesAndRoundsOnce)
{
    const SmallFace face;
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},      {"A", 2},   // 1.5 rounds up
        {"AA", 3},    {"AAA", 5}, // 4.5 rounds up, not 2 + 2 + 2
        {"AV", 5},    {"VA", 6},  // kerning only for the pair in its order
        {"A?V", 6},               // a character not carried breaks the pair and takes no room
        {"A\xC3", 2},             // a stray byte that is not carried either
        {" ", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunWidth(face, c.text), c.width) << c.text;
    }
}

TEST(DrawRunTest, CoverageBlendsEachChannelRounded)
{
    const SmallFace face;
    Picture picture = Picture::Filled({4, 4}, MakeRgb(200, 100, 0));
    const Rgb colour = MakeRgb(0, 255, 100);
    DrawRun(picture, {1, 3}, picture.Bounds(), face, "A", colour);
    EXPECT_EQ(picture.Pixel({1, 1}), colour); // full coverage: the colour exactly
    // 128/255 of the way: 200 -> 99.6, 100 -> 178.4, 0 -> 50.2
    EXPECT_EQ(picture.Pixel({2, 1}), MakeRgb(100, 178, 50));
    // 64/255: 200 -> 149.8, 100 -> 138.9, 0 -> 25.1
    EXPECT_EQ(picture.Pixel({1, 2}), MakeRgb(150, 139, 25));
    EXPECT_EQ(picture.Pixel({2, 2}), MakeRgb(200, 100, 0)); // no coverage: untouched
    EXPECT_EQ(picture.Pixel({0, 1}), MakeRgb(200, 100, 0));
}

TEST(DrawRunTest, GlyphsSitAtTheNearestWholePixel)
{
    const SmallFace face;
    Picture picture = Picture::Filled({8, 2}, kWhite);
    // Pens at 0, 1.5 and 3: B's full pixel at columns 0, 2 and 3.
    DrawRun(picture, {0, 1}, picture.Bounds(), face, "BBB", kInk);
    EXPECT_EQ(InkOf(picture), (std::vector<std::string>{"#.##....", "........"}));
}

struct ClipCase {
    const char* what;
    Point pen;
    Rect clip;
    std::vector<std::string> ink;
};

TEST(DrawRunTest, NothingIsWrittenOutsideTheClipOrThePicture)
{
    const SmallFace face;
    const ClipCase cases[] = {
        {"whole", {1, 3}, {0, 0, 5, 4}, {".....", ".###.", ".###.", ".###."}},
        {"clipped left and top", {1, 3}, {2, 2, 3, 2}, {".....", ".....", "..##.", "..##."}},
        {"clipped right and bottom", {1, 3}, {0, 0, 3, 3}, {".....", ".##..", ".##..", "....."}},
        {"off the left and top", {-1, 1}, {0, 0, 5, 4}, {"##...", "##...", ".....", "....."}},
        {"off the right and bottom", {3, 5}, {0, 0, 5, 4}, {".....", ".....", ".....", "...##"}},
        {"clip beyond the picture", {3, 5}, {-9, -9, 99, 99}, {".....", ".....", ".....", "...##"}},
        {"empty clip", {1, 3}, {2, 2, 0, 0}, {".....", ".....", ".....", "....."}},
        {"far away", {-500, 900}, {0, 0, 5, 4}, {".....", ".....", ".....", "....."}},
    };
    for (const ClipCase& c : cases) {
        Picture picture = Picture::Filled({5, 4}, kWhite);
        DrawRun(picture, c.pen, c.clip, face, "V", kInk);
        EXPECT_EQ(InkOf(picture), c.ink) << c.what;
    }
}

TEST(DrawRunTest, APictureSharingItsPixelsKeepsThemWhenNothingIsDrawn)
{
    const SmallFace face;
    const Picture original = Picture::Filled({5, 4}, kWhite);
    Picture copy = original;
    DrawRun(copy, {1, 3}, {0, 0, 0, 0}, face, "V", kInk);
    EXPECT_EQ(copy.Row(0), original.Row(0)); // still shared: no private copy was made
    DrawRun(copy, {1, 3}, copy.Bounds(), face, "V", kInk);
    EXPECT_EQ(InkOf(original), (std::vector<std::string>(4, ".....")));
}

} // namespace
} // namespace zimbalo

namespace zimbalo {
namespace {

// The rows and columns that `painter` inks drawing the title at `quarters`.
Rect InkOfTitle(int quarters)
{
    const DisplayScale scale = DisplayScale::FromQuarters(quarters);
    Picture picture = Picture::Filled({400, 200}, MakeRgb(255, 255, 255));
    GlyphPainter().DrawText(picture, {10, 10}, picture.Bounds(), scale, "Zimbalo",
                            {"Verdana", -16, true}, MakeRgb(0, 0, 0));
    Rect ink;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel({x, y}) != MakeRgb(255, 255, 255)) {
                ink = ink.United({x, y, 1, 1});
            }
        }
    }
    return ink;
}

TEST(DrawRunTest, TextAtAScaleIsDrawnAtItsOwnSizeWhereTheWindowsLinePutsIt)
{
    const Rect one = InkOfTitle(4);
    for (int quarters = 5; quarters <= 12; ++quarters) {
        const Rect ink = InkOfTitle(quarters);
        const double ratio = quarters / 4.0;
        // As tall and wide as the 1x lettering times the scale, within the pixel
        // or two a face's own hinting gives.
        EXPECT_NEAR(ink.height, one.height * ratio, 2.0) << quarters;
        EXPECT_NEAR(ink.width, one.width * ratio, 2.0 + ratio) << quarters;
        // Its top where the 1x top lies, scaled, from the line's corner.
        EXPECT_NEAR(ink.top - 10, (one.top - 10) * ratio, 2.0) << quarters;
    }
}

} // namespace
} // namespace zimbalo
