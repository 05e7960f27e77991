// The program icon: one 48 x 48, 24-bit, fully opaque image of four green
// keys on blue, in a Windows icon file.
#include <gtest/gtest.h>

#include "SkinSource.h"
#include "Tone.h"
#include "base/LittleEndian.h"

namespace zimbalo::test {
namespace {

// A 2- or 4-byte field; at() throws when the file is too short to hold it.
std::uint32_t le(const Bytes& b, std::size_t at, int size)
{
    static_cast<void>(b.at(at + static_cast<std::size_t>(size) - 1));
    return size == 2 ? LoadLE16(&b[at]) : LoadLE32(&b[at]);
}

TEST(ProgramIcon, IsOneOpaque24BitImageOfGreenKeysOnBlue)
{
    const Bytes ico = readFile(assetsDir() / "icon" / "zimbalo.ico");
    constexpr std::size_t kImage = 6 + 16;
    constexpr std::size_t kColourRow = 48 * 3;
    constexpr std::size_t kMaskRow = 8;
    ASSERT_EQ(ico.size(), kImage + 40 + 48 * kColourRow + 48 * kMaskRow);
    EXPECT_EQ(le(ico, 0, 2), 0u);
    EXPECT_EQ(le(ico, 2, 2), 1u) << "type icon";
    EXPECT_EQ(le(ico, 4, 2), 1u) << "one image";
    EXPECT_EQ(ico[6], 48);
    EXPECT_EQ(ico[7], 48);
    EXPECT_EQ(le(ico, 10, 2), 1u) << "planes";
    EXPECT_EQ(le(ico, 12, 2), 24u) << "bits per pixel";
    EXPECT_EQ(le(ico, 14, 4), ico.size() - kImage);
    EXPECT_EQ(le(ico, 18, 4), kImage);
    EXPECT_EQ(le(ico, kImage + 4, 4), 48u);
    EXPECT_EQ(le(ico, kImage + 8, 4), 96u) << "colour rows plus mask rows";
    EXPECT_EQ(le(ico, kImage + 14, 2), 24u);
    EXPECT_EQ(le(ico, kImage + 16, 4), 0u) << "BI_RGB";

    const std::size_t colour = kImage + 40;
    const std::size_t mask = colour + 48 * kColourRow;
    for (std::size_t i = mask; i < ico.size(); ++i) {
        ASSERT_EQ(ico[i], 0) << "a transparent pixel in the mask at byte " << i;
    }
    auto at = [&](std::size_t x, std::size_t y) { // rows bottom-up, B G R
        const std::size_t p = colour + (47 - y) * kColourRow + x * 3;
        return Rgb{ico[p + 2], ico[p + 1], ico[p]};
    };
    // The lip of each key below its sign, one in each quadrant, and the
    // ground between the keys.
    for (auto [x, y] : {std::pair{13, 21}, {34, 21}, {13, 42}, {34, 42}}) {
        EXPECT_STREQ(toneName(toneOf(at(static_cast<std::size_t>(x), static_cast<std::size_t>(y)))),
                     "green")
            << x << "," << y;
    }
    EXPECT_STREQ(toneName(toneOf(at(23, 1))), "blue");
    EXPECT_STREQ(toneName(toneOf(at(1, 23))), "blue");
    EXPECT_STREQ(toneName(toneOf(at(46, 46))), "blue");
}

} // namespace
} // namespace zimbalo::test
