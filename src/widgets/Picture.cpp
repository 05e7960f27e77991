#include "widgets/Picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zimbalo {

namespace {

// `count` pixels of `fill`: the first block written one by one, the rest copied
// from it. Blocks of 1 KiB are copied with vector loads and stores; a window's
// worth of pixels is filled several times faster so than one at a time, and a
// picture is often filled before anything is drawn.
void FillPixels(Rgb* pixels, std::size_t count, Rgb fill)
{
    constexpr std::size_t block = 256;
    const std::size_t first = std::min(count, block);
    std::fill_n(pixels, first, fill);
    for (std::size_t done = first; done < count; done += block) {
        std::memcpy(pixels + done, pixels, std::min(block, count - done) * sizeof(Rgb));
    }
}

struct OwnedPixels {
    explicit OwnedPixels(std::size_t count) : pixels(new Rgb[count]) {}
    std::unique_ptr<Rgb[]> pixels;
};

} // namespace

Picture Picture::Blank(Size size)
{
    Picture picture;
    if (size.IsEmpty()) {
        return picture;
    }
    auto pixels = std::make_shared<OwnedPixels>(static_cast<std::size_t>(size.width) *
                                                static_cast<std::size_t>(size.height));
    picture.top_ = pixels->pixels.get();
    picture.owner_ = std::move(pixels);
    picture.size_ = size;
    picture.stride_ = size.width;
    picture.own_ = true;
    return picture;
}

Picture Picture::Filled(Size size, Rgb fill)
{
    Picture picture = Blank(size);
    if (!picture.IsNull()) {
        FillPixels(picture.MutableRow(0),
                   static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                   fill);
    }
    return picture;
}

Picture Picture::Wrap(const Rgb* topRow, Size size, std::ptrdiff_t stride,
                      std::shared_ptr<const void> owner)
{
    Picture picture;
    if (topRow == nullptr || size.IsEmpty()) {
        return picture;
    }
    picture.top_ = topRow;
    picture.owner_ = std::move(owner);
    picture.size_ = size;
    picture.stride_ = stride;
    return picture;
}

Picture Picture::WrapWritable(Rgb* topRow, Size size, std::ptrdiff_t stride,
                              std::shared_ptr<const void> owner)
{
    Picture picture = Wrap(topRow, size, stride, std::move(owner));
    picture.own_ = !picture.IsNull();
    return picture;
}

void Picture::Detach()
{
    if (own_ && owner_.use_count() == 1) {
        return;
    }
    *this = Copy(Bounds());
}

Rgb* Picture::MutableRow(int y)
{
    Detach();
    // Owned pixels were made writable by Blank; only the handle is const.
    return const_cast<Rgb*>(Row(y));
}

Picture Picture::Copy(Rect area) const
{
    const Rect part = area.Intersected(Bounds());
    if (part.IsEmpty()) {
        return {};
    }
    Picture copy = Blank(part.GetSize());
    for (int y = 0; y < part.height; ++y) {
        const Rgb* from = Row(part.top + y) + part.left;
        std::copy(from, from + part.width, const_cast<Rgb*>(copy.Row(y)));
    }
    return copy;
}

bool operator==(const Picture& a, const Picture& b)
{
    if (a.size_ != b.size_) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        const Rgb* rowA = a.Row(y);
        const Rgb* rowB = b.Row(y);
        for (int x = 0; x < a.Width(); ++x) {
            if (!SameColour(rowA[x], rowB[x])) {
                return false;
            }
        }
    }
    return true;
}

} // namespace zimbalo
