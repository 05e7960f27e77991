/*
 * Turns the bytes of a bitmap file into a Picture, or into a message naming the first rule the
 * file breaks. The header is checked field by field before any pixel is read, and those checks are
 * what keep the later unchecked indexing inside the file. Pixels are then copied from bottom-up B,
 * G, R, 255 order into top-down Rgb.
 */
#include "SkinBitmap.h"

#include "base/LittleEndian.h"

#include <cstddef>
#include <utility>

namespace zimbalo::test {

namespace {

// The caller must make sure that both bytes exist, as subspan does not check its range.
std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at)
{
    return LoadLE16(b.subspan(at, 2).data());
}

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at)
{
    return LoadLE32(b.subspan(at, 4).data());
}

constexpr std::size_t kHeaderSize = 54;
// Keeps the size arithmetic small: 4096 x 4096 x 4 is 67108864 bytes, and either side fits an int.
constexpr std::uint32_t kMaxSide = 4096;

ReadResult fail(const char* why)
{
    return {{}, why};
}

} // namespace

const Rgb& Picture::at(int x, int y) const
{
    // Only the combined index is checked, so x must already be below width: x equal to width would
    // give the first pixel of the next row.
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x));
}

ReadResult readSkinBitmap(std::span<const std::uint8_t> file)
{
    // Has to come first, since every header read below relies on these 54 bytes.
    if (file.size() < kHeaderSize)
        return fail("shorter than the two headers");
    if (file[0] != 'B' || file[1] != 'M')
        return fail("no \"BM\" signature");
    if (u32(file, 2) != file.size())
        return fail("file length field differs from the file");
    if (u16(file, 6) != 0 || u16(file, 8) != 0)
        return fail("reserved words not zero");
    if (u32(file, 10) != kHeaderSize)
        return fail("pixel data not at offset 54");
    if (u32(file, 14) != 40)
        return fail("information header not 40 bytes");
    const std::uint32_t width = u32(file, 18);
    const std::uint32_t height = u32(file, 22); // a negative (top-down) height reads as huge
    if (width == 0 || width > kMaxSide)
        return fail("width out of range");
    if (height == 0 || height > kMaxSide)
        return fail("height not a positive (bottom-up) size");
    if (u16(file, 26) != 1)
        return fail("planes not 1");
    if (u16(file, 28) != 32)
        return fail("not 32 bits per pixel");
    if (u32(file, 30) != 0)
        return fail("compressed (not BI_RGB)");
    const std::size_t imageSize = std::size_t{width} * height * 4;
    if (u32(file, 34) != imageSize)
        return fail("image size field wrong");
    if (u32(file, 46) != 0)
        return fail("colour count not 0");
    // The length field only had to agree with the file. This ties the length to width and height,
    // so the pixel loop cannot run past the end.
    if (file.size() != kHeaderSize + imageSize)
        return fail("pixel data length wrong");

    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(std::size_t{width} * height);
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t y = height - 1 - row; // rows are stored bottom-up
        for (std::size_t x = 0; x < width; ++x) {
            // Rows need no padding, as four bytes per pixel always end on a four-byte boundary.
            const std::size_t at = kHeaderSize + (row * width + x) * 4;
            if (file[at + 3] != 255)
                return fail("a pixel's fourth byte is not 255");
            picture.pixels[y * width + x] = {file[at + 2], file[at + 1], file[at]};
        }
    }
    return {std::move(picture), {}};
}

} // namespace zimbalo::test
