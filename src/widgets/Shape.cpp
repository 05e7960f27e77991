#include "widgets/Shape.h"

#include <algorithm>
#include <cstddef>

namespace zimbalo {

std::vector<Rect> ShapeRects(const Picture& picture, Rgb key)
{
    // Sizes in locals: the loop runs over every pixel of the window before it maps.
    const int width = picture.Width();
    const int height = picture.Height();
    std::vector<Rect> rects;
    std::size_t band = 0; // where the band above starts in rects
    std::vector<Rect> row;
    for (int y = 0; y < height; ++y) {
        const Rgb* line = picture.Row(y);
        row.clear();
        int x = 0;
        while (x < width) {
            while (x < width && SameColour(line[x], key)) {
                ++x;
            }
            const int start = x;
            while (x < width && !SameColour(line[x], key)) {
                ++x;
            }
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

} // namespace zimbalo
