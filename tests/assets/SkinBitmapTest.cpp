// The test's own bitmap reader must refuse what the program's pictures are
// not, or the picture checks would pass on a wrong file.
#include <gtest/gtest.h>

#include <cstring>

#include "SkinBitmap.h"

namespace zimbalo::test {
namespace {

// Writes the lowest byte first, so 70 becomes 70, 0, 0, 0. All four bytes must already exist in b,
// because the index is not checked.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 2 x 2 bitmap in the skin layout: bottom row key colour, top row red, blue.
std::vector<std::uint8_t> tiny()
{
    // 54 header bytes and four pixels of 4 bytes make 70. The zero fill already gives the reserved
    // words, the compression and the colour count the values the reader demands.
    std::vector<std::uint8_t> b(54 + 16, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, 70);
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 2);
    put32(b, 22, 2);
    b[26] = 1;
    b[28] = 32;
    put32(b, 34, 16);
    // Each pixel is stored as B, G, R, 255, so 134, 48, 221 is the key colour. The first eight
    // bytes are the bottom row.
    const std::uint8_t pixels[16] = {134, 48, 221, 255, 134, 48, 221, 255,
                                     0,   0,  255, 255, 255, 0,  0,   255};
    std::memcpy(b.data() + 54, pixels, 16);
    return b;
}

TEST(SkinBitmap, ReadsRowsBottomUpAsRgb)
{
    const ReadResult r = readSkinBitmap(tiny());
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.picture.at(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(r.picture.at(1, 0), (Rgb{0, 0, 255}));
    EXPECT_TRUE(r.picture.isKey(0, 1));
    EXPECT_TRUE(r.picture.isKey(1, 1));
}

TEST(SkinBitmap, RefusesOtherLayouts)
{
    // One damaged field, with the exact message the reader must give for it. Matching the message
    // proves that the intended check refused the file and not some other one.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width; // 1, 2 or 4 bytes written at `at`
        const char* error;
    };
    const Case cases[] = {
        {"signature", 0, 'B' | ('A' << 8), 2, "no \"BM\" signature"},
        {"file length", 2, 71, 4, "file length field differs from the file"},
        {"reserved", 6, 1, 2, "reserved words not zero"},
        {"offset", 10, 58, 4, "pixel data not at offset 54"},
        {"info size", 14, 108, 4, "information header not 40 bytes"},
        {"top-down rows", 22, 0xFFFFFFFEu, 4, "height not a positive (bottom-up) size"},
        {"zero width", 18, 0, 4, "width out of range"},
        {"planes", 26, 2, 2, "planes not 1"},
        {"24 bits", 28, 24, 2, "not 32 bits per pixel"},
        {"BI_BITFIELDS", 30, 3, 4, "compressed (not BI_RGB)"},
        {"image size", 34, 12, 4, "image size field wrong"},
        {"palette", 46, 2, 4, "colour count not 0"},
        {"fourth byte", 57, 0, 1, "a pixel's fourth byte is not 255"},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh valid file, so damage from one case cannot hide the next.
        auto b = tiny();
        for (int i = 0; i < c.width; ++i) {
            // Writes the low bytes of the value, lowest first: 0xFFFFFFFE over four bytes is -2 as
            // a signed height, which marks top-down rows.
            b[c.at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
        }
        EXPECT_EQ(readSkinBitmap(b).error, c.error) << c.what;
    }
}

TEST(SkinBitmap, RefusesShortFiles)
{
    auto b = tiny();
    b.pop_back();
    EXPECT_EQ(readSkinBitmap(b).error, "file length field differs from the file");
    // With the length field corrected to 69 the file passes that check, and the image size field
    // still says 16. Only the last length check, 54 + 16 against 69, can refuse it.
    put32(b, 2, 69);
    EXPECT_EQ(readSkinBitmap(b).error, "pixel data length wrong");
    EXPECT_EQ(readSkinBitmap(std::span(b.data(), 20)).error, "shorter than the two headers");
}

} // namespace
} // namespace zimbalo::test
