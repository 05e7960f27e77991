// The program icon: one 48 x 48, 24-bit, fully opaque image of four green
// keys on blue, in a Windows icon file; and the Windows program's icon made from
// it at build time, which carries that image unchanged beside the same art at
// 16, 24, 32 and 256 pixels (assets/icon/windows-icon.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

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

// One image of an icon file: its directory entry and its bytes.
struct IconImage {
    Bytes entry;
    Bytes data;
};

std::vector<IconImage> iconImages(const Bytes& ico)
{
    EXPECT_EQ(le(ico, 0, 2), 0u);
    EXPECT_EQ(le(ico, 2, 2), 1u) << "type icon";
    std::vector<IconImage> images;
    const std::size_t count = le(ico, 4, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * i;
        const std::size_t size = le(ico, at + 8, 4);
        const std::size_t offset = le(ico, at + 12, 4);
        static_cast<void>(ico.at(offset + size - 1));
        images.push_back({Bytes(ico.begin() + static_cast<std::ptrdiff_t>(at),
                                ico.begin() + static_cast<std::ptrdiff_t>(at + 16)),
                          Bytes(ico.begin() + static_cast<std::ptrdiff_t>(offset),
                                ico.begin() + static_cast<std::ptrdiff_t>(offset + size))});
    }
    return images;
}

int widthOf(const IconImage& image)
{
    return image.entry[0] == 0 ? 256 : image.entry[0];
}

// The icon made for the Windows program, where this build makes one.
std::optional<Bytes> windowsIcon()
{
#ifdef ZIMBALO_WINDOWS_ICON
    return readFile(ZIMBALO_WINDOWS_ICON);
#else
    return std::nullopt;
#endif
}

constexpr const char* kNoWindowsIcon =
    "the Windows icon was not built (rsvg-convert, icotool or python3 missing)";

TEST(WindowsIcon, CarriesTheCommitted48x48ImageByteForByte)
{
    const std::optional<Bytes> icon = windowsIcon();
    if (!icon) {
        GTEST_SKIP() << kNoWindowsIcon;
    }
    const std::vector<IconImage> committed =
        iconImages(readFile(assetsDir() / "icon" / "zimbalo.ico"));
    ASSERT_EQ(committed.size(), 1u);
    const std::vector<IconImage> built = iconImages(*icon);
    const auto at48 = std::find_if(built.begin(), built.end(),
                                   [](const IconImage& image) { return widthOf(image) == 48; });
    ASSERT_NE(at48, built.end()) << "no 48 x 48 image";
    EXPECT_TRUE(at48->data == committed[0].data) << "the 48 x 48 image differs from zimbalo.ico's";
    // The entry's fields but its place in the file: size, colours, planes, bits, length.
    EXPECT_TRUE(
        std::equal(at48->entry.begin(), at48->entry.begin() + 12, committed[0].entry.begin()));
}

// Each size Windows asks for, once: bitmaps below 256, the 256 one a PNG.
TEST(WindowsIcon, HoldsEverySizeWindowsShowsOnce)
{
    const std::optional<Bytes> icon = windowsIcon();
    if (!icon) {
        GTEST_SKIP() << kNoWindowsIcon;
    }
    struct Size {
        int pixels;
        bool png;
        int bits; // of a bitmap
    };
    constexpr std::array<Size, 5> kSizes{
        {{16, false, 32}, {24, false, 32}, {32, false, 32}, {48, false, 24}, {256, true, 0}}};
    const std::vector<IconImage> built = iconImages(*icon);
    ASSERT_EQ(built.size(), kSizes.size());
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        const Size want = kSizes[i];
        const IconImage& image = built[i];
        SCOPED_TRACE(want.pixels);
        EXPECT_EQ(widthOf(image), want.pixels) << "images smallest first";
        EXPECT_EQ(image.entry[1], image.entry[0]) << "square";
        const Bytes& d = image.data;
        if (want.png) {
            constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
            ASSERT_GE(d.size(), 24u);
            EXPECT_TRUE(std::equal(kSignature.begin(), kSignature.end(), d.begin())) << "not a PNG";
            const auto be32 = [&](std::size_t at) {
                return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) |
                       (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
            };
            EXPECT_EQ(be32(16), 256u) << "PNG width";
            EXPECT_EQ(be32(20), 256u) << "PNG height";
        } else {
            EXPECT_EQ(le(d, 0, 4), 40u) << "BITMAPINFOHEADER";
            EXPECT_EQ(le(d, 4, 4), static_cast<std::uint32_t>(want.pixels));
            EXPECT_EQ(le(d, 8, 4), static_cast<std::uint32_t>(2 * want.pixels))
                << "colour plus mask";
            EXPECT_EQ(le(d, 14, 2), static_cast<std::uint32_t>(want.bits));
        }
    }
}

} // namespace
} // namespace zimbalo::test
