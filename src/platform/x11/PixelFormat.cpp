/*
 * Converts 0xAARRGGBB pixels to a visual's pixel values and writes them out in the server's byte
 * order. A format is built either by TrueColor, which fills a table per channel, or by Cube, which
 * keeps the colormap pixels of a 6 × 6 × 6 cube. ConvertRow then looks up or dithers each pixel
 * and hands the value to Store, while Value gives one undithered pixel for a flat colour.
 */
#include "platform/x11/PixelFormat.h"

#include <bit>

namespace zimbalo {

namespace {

// The 4 × 4 ordered-dither thresholds, 0..15.
constexpr std::array<std::array<int, 4>, 4> kBayer = {{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

// An 8-bit channel value in a channel of `mask`, rounded to the nearest level.
std::uint32_t InMask(int value, std::uint32_t mask)
{
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const std::uint32_t levels = mask >> shift; // 2^bits - 1
    // Adding 127 before dividing rounds to nearest: 128 in mask 0xF800 has 31 levels, so (128 * 31
    // + 127) / 255 = 16, placed as 0x8000. 64 bits keep the product from overflowing for wide
    // masks.
    const auto level = (static_cast<std::uint64_t>(value) * levels + 127) / 255;
    return static_cast<std::uint32_t>(level) << shift;
}

// The cube's entry of the levels red, green and blue.
std::size_t CubeIndex(int red, int green, int blue)
{
    constexpr auto kLevels = static_cast<std::size_t>(PixelFormat::kCubeLevels);
    return (static_cast<std::size_t>(red) * kLevels + static_cast<std::size_t>(green)) * kLevels +
           static_cast<std::size_t>(blue);
}

// For value 128, exactly 2.51 levels, thresholds 0 to 7 give level 2 and 8 to 15 give level 3.
// Multiples of 51 hit a level exactly and show no pattern, and 255 stays at 5, within the cube.
int CubeLevel(int value, int threshold)
{
    // threshold in 0..15 spreads the rounding of each level over a 4 × 4 tile.
    return (value * (PixelFormat::kCubeLevels - 1) * 32 + (2 * threshold + 1) * 255) / (32 * 255);
}

} // namespace

PixelFormat PixelFormat::TrueColor(std::uint32_t redMask, std::uint32_t greenMask,
                                   std::uint32_t blueMask, int bitsPerPixel,
                                   bool mostSignificantFirst)
{
    PixelFormat format(bitsPerPixel, mostSignificantFirst);
    const std::array<std::uint32_t, 3> masks = {redMask, greenMask, blueMask};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        for (int value = 0; value < 256; ++value) {
            // Computed once here so that Value needs just three lookups and two ORs per pixel,
            // which relies on the masks not overlapping.
            format.channels_[channel][static_cast<std::size_t>(value)] =
                InMask(value, masks[channel]);
        }
    }
    // Pictures are 32-bit integers in memory, so the server's byte order must equal this machine's
    // for them to match byte for byte.
    format.pictureLayout_ = redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF &&
                            bitsPerPixel == 32 &&
                            mostSignificantFirst == (std::endian::native == std::endian::big);
    return format;
}

PixelFormat PixelFormat::Cube(const CubePixels& pixels, int bitsPerPixel, bool mostSignificantFirst)
{
    PixelFormat format(bitsPerPixel, mostSignificantFirst);
    format.cube_ = true;
    // The pixels must be in CubeIndex's order, the one CubeColour describes.
    format.cubePixels_ = pixels;
    return format;
}

// The reverse of CubeIndex: entry 100 is levels 2, 4 and 4, since (2 * 6 + 4) * 6 + 4 = 100. Level
// 5 maps to the full 0xFFFF.
std::array<std::uint16_t, 3> PixelFormat::CubeColour(std::size_t index)
{
    constexpr auto kLevels = static_cast<std::size_t>(kCubeLevels);
    const auto level = [](std::size_t l) {
        return static_cast<std::uint16_t>(l * 0xFFFF / (kLevels - 1));
    };
    return {level(index / (kLevels * kLevels)), level(index / kLevels % kLevels),
            level(index % kLevels)};
}

std::size_t PixelFormat::RowBytes(int width) const
{
    const auto bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel_);
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 16 bytes.
    return (bits + 31) / 32 * 4;
}

std::uint32_t PixelFormat::Value(Rgb colour) const
{
    if (cube_) {
        const auto nearest = [](int value) { return (value * (kCubeLevels - 1) + 127) / 255; };
        return cubePixels_[CubeIndex(nearest(RedOf(colour)), nearest(GreenOf(colour)),
                                     nearest(BlueOf(colour)))];
    }
    return channels_[0][static_cast<std::size_t>(RedOf(colour))] |
           channels_[1][static_cast<std::size_t>(GreenOf(colour))] |
           channels_[2][static_cast<std::size_t>(BlueOf(colour))];
}

std::uint32_t PixelFormat::Dithered(Rgb colour, int x, int y) const
{
    // The tile is anchored to the window's coordinates, so parts painted separately join without a
    // seam in the pattern.
    const int threshold = kBayer[static_cast<std::size_t>(y & 3)][static_cast<std::size_t>(x & 3)];
    const int red = CubeLevel(RedOf(colour), threshold);
    const int green = CubeLevel(GreenOf(colour), threshold);
    const int blue = CubeLevel(BlueOf(colour), threshold);
    return cubePixels_[CubeIndex(red, green, blue)];
}

void PixelFormat::Store(std::uint32_t value, std::uint8_t* out) const
{
    const int bytes = bitsPerPixel_ / 8;
    for (int i = 0; i < bytes; ++i) {
        // For 3 bytes, most significant first, the shifts are 16, 8, 0; otherwise 0, 8, 16.
        const int shift = 8 * (mostSignificantFirst_ ? bytes - 1 - i : i);
        out[i] = static_cast<std::uint8_t>(value >> shift);
    }
}

// Row padding is not written; `out` needs room for `count` whole pixels.
void PixelFormat::ConvertRow(const Rgb* row, int count, int x, int y, std::uint8_t* out) const
{
    const auto step = static_cast<std::size_t>(bitsPerPixel_ / 8);
    for (int i = 0; i < count; ++i, out += step) {
        Store(cube_ ? Dithered(row[i], x + i, y) : Value(row[i]), out);
    }
}

} // namespace zimbalo
