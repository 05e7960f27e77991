#pragma once
// How the server stores one pixel of a window's visual, and our pictures'
// pixels (0xAARRGGBB) converted to it, without a display.
//
// A TrueColor visual gives each channel by a mask of adjacent bits: 8-8-8 at
// depth 24 and 30 (10 bits a channel), 5-6-5 at 16, 5-5-5 at 15, 3-3-2 at 8.
// Each channel is rounded to the nearest of its levels. A PseudoColor visual
// gets a cube of 6 × 6 × 6 colours of our own in its colormap; pictures are
// dithered to it with a 4 × 4 ordered pattern, so that flat colours look
// flat from a child's distance and edges do not smear.
//
// A pixel takes `bitsPerPixel` bits (8, 16, 24 or 32) in the server's byte
// order, rows padded to 32 bits (the X servers we know pad to 32).

#include "widgets/Picture.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace zimbalo {

class PixelFormat {
public:
    static constexpr int kCubeLevels = 6;
    static constexpr std::size_t kCubeSize =
        static_cast<std::size_t>(kCubeLevels) * kCubeLevels * kCubeLevels;
    // The colormap entries of the cube, red major: entry (r * 6 + g) * 6 + b.
    using CubePixels = std::array<std::uint32_t, kCubeSize>;

    // A Picture's own layout: 8-8-8 at 32 bits, least significant byte first.
    PixelFormat() : PixelFormat(TrueColor(0xFF0000, 0xFF00, 0xFF, 32, false)) {}
    static PixelFormat TrueColor(std::uint32_t redMask, std::uint32_t greenMask,
                                 std::uint32_t blueMask, int bitsPerPixel,
                                 bool mostSignificantFirst);
    static PixelFormat Cube(const CubePixels& pixels, int bitsPerPixel, bool mostSignificantFirst);

    // The colour of the cube's entry `index` (for allocating it), 16 bits a channel.
    static std::array<std::uint16_t, 3> CubeColour(std::size_t index);

    int BitsPerPixel() const { return bitsPerPixel_; }
    // Our pictures' memory can go to the server as it is.
    bool IsPictureLayout() const { return pictureLayout_; }
    // The bytes of a row of `width` pixels, padded.
    std::size_t RowBytes(int width) const;

    // The pixel nearest to `colour` (a window's background pixel, say).
    std::uint32_t Value(Rgb colour) const;
    // `count` pixels of a picture's row into `out` (RowBytes of them at most);
    // `x` and `y` are the first pixel's place on the window, for the dither.
    void ConvertRow(const Rgb* row, int count, int x, int y, std::uint8_t* out) const;

private:
    PixelFormat(int bitsPerPixel, bool mostSignificantFirst)
        : bitsPerPixel_(bitsPerPixel), mostSignificantFirst_(mostSignificantFirst)
    {
    }
    std::uint32_t Dithered(Rgb colour, int x, int y) const;
    void Store(std::uint32_t value, std::uint8_t* out) const;

    int bitsPerPixel_ = 32;
    bool mostSignificantFirst_ = false;
    bool pictureLayout_ = false;
    bool cube_ = false;
    // TrueColor: each channel's 8-bit value to its bits in the pixel.
    std::array<std::array<std::uint32_t, 256>, 3> channels_{};
    CubePixels cubePixels_{};
};

} // namespace zimbalo
