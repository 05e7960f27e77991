#pragma once
// Picture: a rectangle of 32-bit pixels, the window toolkit's one picture type.
//
// A pixel is an Rgb, 0xAARRGGBB: the byte order of a 32-bit bitmap file's pixels
// read as a little-endian word, which is also what Qt's RGB32 images, Windows DIB
// sections and 24-bit X visuals hold. The alpha byte is kept as it comes; drawing
// treats every picture as opaque, and comparisons of colours look at red, green
// and blue only (SameColour).
//
// Rows run top to bottom, `Stride()` pixels apart. The stride may be negative: a
// bottom-up bitmap is wrapped in place by starting at its last stored row. A
// picture either owns its pixels or wraps someone else's (Wrap), kept alive by a
// shared owner handle. Copies share the pixels; the first change through
// MutableRow on a shared or wrapped picture makes it a private copy first, so a
// copy never sees another's changes.

#include "widgets/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zimbalo {

using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int red, int green, int blue)
{
    return 0xFF000000u | static_cast<Rgb>(red & 0xFF) << 16 | static_cast<Rgb>(green & 0xFF) << 8 |
           static_cast<Rgb>(blue & 0xFF);
}
constexpr int RedOf(Rgb pixel)
{
    return static_cast<int>(pixel >> 16 & 0xFF);
}
constexpr int GreenOf(Rgb pixel)
{
    return static_cast<int>(pixel >> 8 & 0xFF);
}
constexpr int BlueOf(Rgb pixel)
{
    return static_cast<int>(pixel & 0xFF);
}
constexpr bool SameColour(Rgb a, Rgb b)
{
    return ((a ^ b) & 0x00FFFFFFu) == 0;
}

class Picture {
public:
    // The null picture: no pixels, size 0 x 0.
    Picture() = default;

    // A picture of its own, every pixel `fill`. An empty size gives the null picture.
    static Picture Filled(Size size, Rgb fill = MakeRgb(0, 0, 0));
    // A picture of its own whose pixels are unspecified until written through
    // MutableRow: for a maker that writes every one (a bitmap reader), so that
    // none is written twice.
    static Picture Blank(Size size);
    // Wraps pixels that `owner` keeps alive: row 0 at `topRow`, row y at
    // topRow + y * stride (stride in pixels, negative for bottom-up storage).
    static Picture Wrap(const Rgb* topRow, Size size, std::ptrdiff_t stride,
                        std::shared_ptr<const void> owner);
    // Wraps pixels that `owner` keeps alive and that the picture changes in place
    // (memory shared with a window system): MutableRow writes to them for as long
    // as no copy of the picture shares them, as for a picture of its own.
    static Picture WrapWritable(Rgb* topRow, Size size, std::ptrdiff_t stride,
                                std::shared_ptr<const void> owner);

    bool IsNull() const { return top_ == nullptr; }
    int Width() const { return size_.width; }
    int Height() const { return size_.height; }
    Size GetSize() const { return size_; }
    Rect Bounds() const { return {0, 0, size_.width, size_.height}; }
    std::ptrdiff_t Stride() const { return stride_; }

    const Rgb* Row(int y) const { return top_ + y * stride_; }
    Rgb Pixel(Point p) const { return Row(p.y)[p.x]; }
    // A writable row; detaches first (see above).
    Rgb* MutableRow(int y);
    void SetPixel(Point p, Rgb pixel) { MutableRow(p.y)[p.x] = pixel; }

    // A picture of its own holding `area` (clipped to the picture).
    Picture Copy(Rect area) const;

    // Same size and the same colour in every pixel (alpha not compared).
    friend bool operator==(const Picture& a, const Picture& b);

private:
    void Detach();

    std::shared_ptr<const void> owner_;
    const Rgb* top_ = nullptr;
    Size size_;
    std::ptrdiff_t stride_ = 0;
    // The pixels are this picture's: made by Blank, Filled or Copy, or given by WrapWritable.
    bool own_ = false;
};

} // namespace zimbalo
