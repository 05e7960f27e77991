#include "widgets/Shape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zimbalo {

namespace {

// Where the run of pixels from `x` that are (or, with inKey false, are not) in
// `key` ends, before `width`. Two pixels a word while both are alike: the page's
// module runs this at start-up in code the browser has not optimised, where a
// turn of the loop costs more than the comparison.
int RunEnd(const Rgb* line, int x, int width, Rgb key, bool inKey)
{
    constexpr std::uint64_t colours = 0x00FFFFFF00FFFFFFu;
    const std::uint64_t keys = (std::uint64_t{key} << 32 | key) & colours;
    for (; x + 2 <= width; x += 2) {
        std::uint64_t two = 0;
        std::memcpy(&two, line + x, sizeof two);
        const std::uint64_t differs = (two ^ keys) & colours;
        const bool bothAlike =
            inKey ? differs == 0 : (differs & 0xFFFFFFu) != 0 && (differs >> 32) != 0;
        if (!bothAlike) {
            break;
        }
    }
    while (x < width && SameColour(line[x], key) == inKey) {
        ++x;
    }
    return x;
}

// The runs of rows `rowAt(y)` (width pixels each) not in `key`, in bands. The
// sizes come as values: the loop runs over every pixel of the window before it maps.
template <typename RowAt>
std::vector<Rect> RectsOfRows(int width, int height, Rgb key, RowAt rowAt)
{
    std::vector<Rect> rects;
    std::size_t band = 0; // where the band above starts in rects
    std::vector<Rect> row;
    for (int y = 0; y < height; ++y) {
        const Rgb* line = rowAt(y);
        row.clear();
        int x = 0;
        while (x < width) {
            const int start = RunEnd(line, x, width, key, true);
            x = RunEnd(line, start, width, key, false);
            if (x > start) {
                row.push_back({start, y, x - start, 1});
            }
        }
        if (row.empty()) {
            band = rects.size(); // a gap: the next row starts a band of its own
            continue;
        }
        const bool same =
            band < rects.size() && rects.size() - band == row.size() && rects[band].Bottom() == y &&
            std::equal(row.cbegin(), row.cend(), rects.cbegin() + static_cast<std::ptrdiff_t>(band),
                       [](const Rect& a, const Rect& b) {
                           return a.left == b.left && a.width == b.width;
                       });
        if (same) {
            for (std::size_t i = band; i < rects.size(); ++i) {
                rects[i].height += 1;
            }
        } else {
            band = rects.size();
            rects.insert(rects.end(), row.begin(), row.end());
        }
    }
    return rects;
}

} // namespace

std::vector<Rect> ShapeRects(const Picture& picture, Rgb key)
{
    return RectsOfRows(picture.Width(), picture.Height(), key,
                       [&picture](int y) { return picture.Row(y); });
}

std::vector<Rect> ShapeRects(Size size, PictureRows& rows, Rgb key)
{
    return RectsOfRows(size.width, size.height, key, [&rows](int y) { return rows.Row(y); });
}

std::vector<Rect> ShapeRects(const Picture& base, std::span<const PicturePatch> patches, Rgb key)
{
    // A row that a patch covers is put together in one row's room; every other
    // row is read where it lies.
    std::vector<Rgb> row(static_cast<std::size_t>(std::max(base.Width(), 0)));
    return RectsOfRows(base.Width(), base.Height(), key, [&](int y) {
        const Rgb* line = base.Row(y);
        bool copied = false;
        for (const PicturePatch& patch : patches) {
            const int patchY = y - patch.at.y;
            if (patchY < 0 || patchY >= patch.picture.Height()) {
                continue;
            }
            const int from = std::max(patch.at.x, 0);
            const int to = std::min(patch.at.x + patch.picture.Width(), base.Width());
            if (from >= to) {
                continue;
            }
            if (!copied) {
                std::copy(line, line + base.Width(), row.begin());
                copied = true;
            }
            const Rgb* source = patch.picture.Row(patchY) + (from - patch.at.x);
            std::copy(source, source + (to - from), row.begin() + from);
        }
        return copied ? row.data() : line;
    });
}

} // namespace zimbalo
