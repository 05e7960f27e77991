/*
 * Settles the alpha of an area row by row, each row from left to right: gaps between parts are
 * cleared, pixels within parts get a full alpha byte. The rows share only `first`, which relies on
 * the parts' order.
 */
#include "platform/wayland/ShapeAlpha.h"

#include <algorithm>

namespace zimbalo {

namespace {

void Clear(Rgb* row, int from, int to)
{
    std::fill(row + from, row + to, Rgb{0});
}

void Opaque(Rgb* row, int from, int to)
{
    for (int x = from; x < to; ++x) {
        row[x] |= 0xFF000000u;
    }
}

} // namespace

void ApplyShapeAlpha(Picture& picture, const Rect& area, std::span<const Rect> parts)
{
    const Rect cut = area.Intersected(picture.Bounds());
    if (cut.IsEmpty()) {
        return;
    }
    const int right = cut.Right();
    // The bands come top to bottom: the first part that may reach a row only
    // moves on as the rows do.
    std::size_t first = 0;
    for (int y = cut.top; y < cut.Bottom(); ++y) {
        Rgb* row = picture.MutableRow(y);
        if (parts.empty()) {
            Opaque(row, cut.left, right);
            continue;
        }
        while (first < parts.size() && parts[first].Bottom() <= y) {
            ++first;
        }
        int x = cut.left;
        for (std::size_t i = first; i < parts.size() && parts[i].top <= y; ++i) {
            const Rect& part = parts[i];
            if (part.Bottom() <= y) {
                continue;
            }
            // x is the first pixel not yet settled. With x 10, right 50 and a part from 5 to 20,
            // from is 10 and to is 20: nothing is cleared, 10 to 19 turn opaque, x becomes 20.
            const int from = std::clamp(part.left, x, right);
            const int to = std::clamp(part.Right(), from, right);
            Clear(row, x, from);
            Opaque(row, from, to);
            x = std::max(x, to);
        }
        Clear(row, x, right);
    }
}

} // namespace zimbalo
