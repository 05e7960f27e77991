#include "widgets/Picture.h"

#include <algorithm>
#include <vector>

namespace zimbalo {

namespace {

struct OwnedPixels {
    explicit OwnedPixels(std::size_t count, Rgb fill) : pixels(count, fill) {}
    std::vector<Rgb> pixels;
};

} // namespace

Picture Picture::Filled(Size size, Rgb fill)
{
    Picture picture;
    if (size.IsEmpty()) {
        return picture;
    }
    auto pixels = std::make_shared<OwnedPixels>(
        static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), fill);
    picture.top_ = pixels->pixels.data();
    picture.owner_ = std::move(pixels);
    picture.size_ = size;
    picture.stride_ = size.width;
    picture.own_ = true;
    return picture;
}

Picture Picture::Wrap(const Rgb* topRow, Size size, std::ptrdiff_t stride, std::shared_ptr<const void> owner)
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
    // Owned pixels were made writable by Filled or Copy; only the handle is const.
    return const_cast<Rgb*>(Row(y));
}

Picture Picture::Copy(Rect area) const
{
    const Rect part = area.Intersected(Bounds());
    if (part.IsEmpty()) {
        return {};
    }
    Picture copy = Filled(part.GetSize());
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
