/*
 * Checks the way from a picture's colours to the pixels of an X screen, and the choice of the
 * visual they are made for. A PixelFormat is built either from channel masks or from a colour
 * cube's table of pixels; Value then converts one colour, and ConvertRow writes a row of them as
 * bytes, dithering in the cube's case. The last test gives ChooseVisual lists of visuals and
 * expects the chosen one's id, its bits per pixel and whether the cube is needed.
 */
#include "platform/x11/PixelFormat.h"
#include "platform/x11/VisualChoice.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace zimbalo {
namespace {

// The display's yellow, the key's pink and the extremes, in each TrueColor
// layout: each channel rounded to its bits.
TEST(PixelFormatTest, TrueColourChannelsAreRoundedIntoTheirMasks)
{
    struct Case {
        const char* name;
        std::uint32_t red, green, blue;
        // Bits a pixel takes in memory, not the depth: the 15-bit rows store 16 and the 30-bit
        // rows 32.
        int bitsPerPixel;
        Rgb colour;
        std::uint32_t value;
    };
    const Rgb yellow = MakeRgb(0xFF, 0xE2, 0x3A);
    const Rgb pink = MakeRgb(0xDD, 0x30, 0x86);
    // In the 3-3-2 pink row, 0xDD * 7 / 255 = 6.07 -> 6, 0x30 * 7 / 255 = 1.3 -> 1 and 0x86 * 3 /
    // 255 = 1.58 -> 2, shifted to bits 0, 3 and 6.
    const std::array<Case, 12> cases = {{
        {"24: as it is", 0xFF0000, 0xFF00, 0xFF, 32, yellow, 0xFFE23A},
        {"24 with blue high", 0xFF, 0xFF00, 0xFF0000, 32, yellow, 0x3AE2FF},
        // 5-6-5: 0xE2 * 63 / 255 = 55.8 -> 56; 0x3A * 31 / 255 = 7.05 -> 7.
        {"16: 5-6-5", 0xF800, 0x7E0, 0x1F, 16, yellow, 31u << 11 | 56u << 5 | 7u},
        {"16: white", 0xF800, 0x7E0, 0x1F, 16, MakeRgb(255, 255, 255), 0xFFFF},
        {"16: black", 0xF800, 0x7E0, 0x1F, 16, MakeRgb(0, 0, 0), 0},
        // 5-5-5: 0xDD -> 27.0, 0x30 -> 5.8 -> 6, 0x86 -> 16.3 -> 16.
        {"15: 5-5-5", 0x7C00, 0x3E0, 0x1F, 16, pink, 27u << 10 | 6u << 5 | 16u},
        // 10-10-10: 0xE2 * 1023 / 255 = 906.7 -> 907; 0x3A -> 232.7 -> 233.
        {"30: 10-10-10", 0x3FF00000, 0xFFC00, 0x3FF, 32, yellow, 1023u << 20 | 907u << 10 | 233u},
        {"30: white", 0x3FF00000, 0xFFC00, 0x3FF, 32, MakeRgb(255, 255, 255), 0x3FFFFFFF},
        // 3-3-2 with red low (Xvfb's): 0xE2 -> 6.2 -> 6, 0x3A -> 0.68 -> 1.
        {"8: 3-3-2", 0x7, 0x38, 0xC0, 8, yellow, 7u | 6u << 3 | 1u << 6},
        {"8: pink", 0x7, 0x38, 0xC0, 8, pink, 6u | 1u << 3 | 2u << 6},
        {"8: white", 0x7, 0x38, 0xC0, 8, MakeRgb(255, 255, 255), 0xFF},
        {"24 packed in 3 bytes", 0xFF0000, 0xFF00, 0xFF, 24, pink, 0xDD3086},
    }};
    for (const Case& c : cases) {
        const PixelFormat format =
            PixelFormat::TrueColor(c.red, c.green, c.blue, c.bitsPerPixel, false);
        EXPECT_EQ(format.Value(c.colour), c.value) << c.name;
    }
}

TEST(PixelFormatTest, RowsAreWrittenInTheServersByteOrderAndPadded)
{
    struct Case {
        const char* name;
        int bitsPerPixel;
        bool msbFirst;
        std::vector<std::uint8_t> bytes; // of the pixels 0x123456 and 0xABCDEF
        // Bytes of a row of three pixels, padded to a multiple of 4: 9 become 12 at 24 bits a
        // pixel, and 6 become 8 at 16.
        std::size_t rowBytesOf3;
    };
    const std::array<Case, 5> cases = {{
        {"32, LSB first", 32, false, {0x56, 0x34, 0x12, 0xFF, 0xEF, 0xCD, 0xAB, 0xFF}, 12},
        {"32, MSB first", 32, true, {0xFF, 0x12, 0x34, 0x56, 0xFF, 0xAB, 0xCD, 0xEF}, 12},
        {"24, LSB first", 24, false, {0x56, 0x34, 0x12, 0xEF, 0xCD, 0xAB}, 12},
        {"16, LSB first", 16, false, {0x56, 0x34, 0xEF, 0xCD}, 8},
        {"16, MSB first", 16, true, {0x34, 0x56, 0xCD, 0xEF}, 8},
    }};
    // A format that keeps every bit: 8-8-8 masks read back as they are, the
    // alpha byte included where the pixel has room for it.
    for (const Case& c : cases) {
        // The 16-bit format has an empty red mask and a whole byte each for green and blue, so
        // 0x123456 becomes 0x3456 without rounding and the expected bytes can be read off the
        // colour.
        const PixelFormat format =
            c.bitsPerPixel == 16
                ? PixelFormat::TrueColor(0, 0xFF00, 0xFF, 16, c.msbFirst)
                : PixelFormat::TrueColor(0xFF0000, 0xFF00, 0xFF, c.bitsPerPixel, c.msbFirst);
        const std::array<Rgb, 2> row = {0xFF123456u, 0xFFABCDEFu};
        // Four spare bytes of 0xEE follow the pixels; the first of them is checked below to catch
        // a write past the end.
        std::vector<std::uint8_t> out(c.bytes.size() + 4, 0xEE);
        format.ConvertRow(row.data(), 2, 0, 0, out.data());
        const std::vector<std::uint8_t> written(
            out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.bytes.size()));
        std::vector<std::uint8_t> want = c.bytes;
        // The table writes the alpha byte as 0xFF, but the format gives 0 there. Replacing by
        // value works because no colour byte of the two pixels is 0xFF; a new pixel with such a
        // byte would break it.
        if (c.bitsPerPixel == 32) {
            for (std::size_t i = 0; i < want.size(); ++i) {
                if (want[i] == 0xFF) {
                    want[i] = 0; // the alpha byte is no channel of the visual
                }
            }
        }
        EXPECT_EQ(written, want) << c.name;
        EXPECT_EQ(out[c.bytes.size()], 0xEE) << c.name << ": wrote past the pixels";
        EXPECT_EQ(format.RowBytes(3), c.rowBytesOf3) << c.name;
    }
    // A default-made format has the pictures' own layout; red and blue swapped, or 16-bit pixels,
    // are enough to lose it.
    EXPECT_TRUE(PixelFormat().IsPictureLayout());
    EXPECT_FALSE(PixelFormat::TrueColor(0xFF, 0xFF00, 0xFF0000, 32, false).IsPictureLayout());
    EXPECT_FALSE(PixelFormat::TrueColor(0xF800, 0x7E0, 0x1F, 16, false).IsPictureLayout());
}

// The colour cube: flat colours of the cube stay flat, those between two
// levels mix the two neighbours in proportion over each 4 × 4 tile.
TEST(PixelFormatTest, CubeDithersBetweenNeighbouringLevels)
{
    // The shift by 16 makes a cube index differ from its pixel, so writing the index without
    // looking it up would fail. The highest, 215 + 16 = 231, still fits the 8-bit pixels.
    PixelFormat::CubePixels pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint32_t>(i + 16); // as a colormap might hand them out
    }
    const PixelFormat cube = PixelFormat::Cube(pixels, 8, false);
    // Converts a flat colour over one 4 × 4 tile and returns its 16 pixels. The row number y has
    // to reach ConvertRow, as the dither pattern differs from row to row.
    const auto tile = [&cube](Rgb colour) {
        std::vector<std::uint8_t> out;
        std::array<Rgb, 4> row{};
        row.fill(colour);
        for (int y = 0; y < 4; ++y) {
            std::array<std::uint8_t, 4> bytes{};
            cube.ConvertRow(row.data(), 4, 0, y, bytes.data());
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
        return out;
    };
    // The pixel for levels r, g and b of 0..5, red varying slowest: entry(5, 1, 0) is (5 * 6 + 1)
    // * 6 + 0 + 16 = 202.
    const auto entry = [](int r, int g, int b) {
        return static_cast<std::uint8_t>((r * 6 + g) * 6 + b + 16);
    };
    // A level of the cube (0x33 is level 1 of 0..5).
    for (const std::uint8_t pixel : tile(MakeRgb(0xFF, 0x33, 0))) {
        EXPECT_EQ(pixel, entry(5, 1, 0));
    }
    // Halfway between levels 0 and 1 of red: half the tile each.
    const std::vector<std::uint8_t> half = tile(MakeRgb(0x1A, 0, 0));
    // Levels lie 51 apart and 0x1A is 26: 26 / 51 * 16 = 8.2, so 8 of the 16 pixels go up.
    EXPECT_EQ(std::count(half.begin(), half.end(), entry(0, 0, 0)), 8);
    EXPECT_EQ(std::count(half.begin(), half.end(), entry(1, 0, 0)), 8);
    // A quarter of the way: four of sixteen go up.
    const std::vector<std::uint8_t> quarter = tile(MakeRgb(0, 0, 0x0D));
    // 0x0D is 13: 13 / 51 * 16 = 4.1, so 4 pixels go up.
    EXPECT_EQ(std::count(quarter.begin(), quarter.end(), entry(0, 0, 1)), 4);
    // Two different values in all means that the other twelve pixels share one entry.
    EXPECT_EQ(std::set<std::uint8_t>(quarter.begin(), quarter.end()).size(), 2u);
    // A background pixel takes the nearest entry, undithered.
    EXPECT_EQ(cube.Value(MakeRgb(212, 208, 200)), entry(4, 4, 4));
    // CubeColour takes the cube's index, so the 16 comes off first. Its channels have 16 bits,
    // 0x3333 to a level: level 5 gives 0xFFFF.
    EXPECT_EQ(PixelFormat::CubeColour(entry(5, 1, 0) - 16),
              (std::array<std::uint16_t, 3>{0xFFFF, 0x3333, 0}));
}

// The screens of Xvfb at each depth, and a few that are not.
TEST(VisualChoiceTest, PicksTheVisualThatShowsOurPicturesBest)
{
    using enum VisualClass;
    // Pairs of depth and bits per pixel. The offers below give only a depth, so the expected
    // bitsPerPixel comes from this list: depth 15 takes 16 bits, depth 24 takes 32.
    const std::vector<DepthFormat> formats = {{1, 1},   {4, 8},   {8, 8},   {15, 16},
                                              {16, 16}, {24, 32}, {30, 32}, {32, 32}};
    struct Case {
        const char* name;
        std::vector<VisualOffer> visuals;
        std::uint32_t root;
        // The id of the visual expected, or nullopt when none will do; the two fields after it are
        // then not compared.
        std::optional<std::uint32_t> chosen;
        int bitsPerPixel;
        bool cube;
    };
    // Its masks leave the top eight of 32 bits uncovered: the alpha that must not win over the
    // root's visual.
    const VisualOffer argb{0x50, 32, TrueColor, 0xFF0000, 0xFF00, 0xFF};
    const std::vector<Case> cases = {
        {"24: the root's",
         {{0x21, 24, TrueColor, 0xFF0000, 0xFF00, 0xFF}, argb},
         0x21,
         0x21,
         32,
         false},
        {"30 with ARGB beside it: the root's, not the one with alpha",
         {{0x21, 30, TrueColor, 0x3FF00000, 0xFFC00, 0x3FF}, argb},
         0x21,
         0x21,
         32,
         false},
        {"16 and 15: the root's",
         {{0x21, 16, TrueColor, 0xF800, 0x7E0, 0x1F}, {0x22, 16, DirectColor, 0xF800, 0x7E0, 0x1F}},
         0x21,
         0x21,
         16,
         false},
        {"a 24-bit visual in our layout beside a 16-bit root",
         {{0x21, 16, TrueColor, 0xF800, 0x7E0, 0x1F},
          {0x30, 24, TrueColor, 0xFF0000, 0xFF00, 0xFF}},
         0x21,
         0x30,
         32,
         false},
        {"8 with a PseudoColor root: the TrueColor one (Xvfb's)",
         {{0x21, 8, PseudoColor, 0, 0, 0},
          {0x22, 8, GrayScale, 0, 0, 0},
          {0x23, 8, StaticColor, 0x7, 0x38, 0xC0},
          {0x24, 8, TrueColor, 0x7, 0x38, 0xC0},
          {0x25, 8, DirectColor, 0x7, 0x38, 0xC0}},
         0x21,
         0x24,
         8,
         false},
        {"only PseudoColor: the cube",
         {{0x21, 8, PseudoColor, 0, 0, 0}, {0x22, 8, StaticGray, 0, 0, 0}},
         0x21,
         0x21,
         8,
         true},
        {"TrueColor of 1 bit a pixel: not writable",
         {{0x21, 1, TrueColor, 0, 0, 0x1}},
         0x21,
         std::nullopt,
         0,
         false},
        {"only grey", {{0x21, 8, StaticGray, 0, 0, 0}}, 0x21, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        const auto chosen = ChooseVisual(c.visuals, formats, c.root);
        // This has to be an ASSERT: the block below dereferences c.chosen, which is known to hold
        // a value only once both sides agree.
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value()) << c.name;
        if (chosen) {
            EXPECT_EQ(chosen->visual.id, *c.chosen) << c.name;
            EXPECT_EQ(chosen->bitsPerPixel, c.bitsPerPixel) << c.name;
            EXPECT_EQ(chosen->cube, c.cube) << c.name;
        }
    }
}

} // namespace
} // namespace zimbalo
