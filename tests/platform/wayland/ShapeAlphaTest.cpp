#include "platform/wayland/ShapeAlpha.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zimbalo {
namespace {

// A 6 x 3 picture of opaque-less pink (the key colour's bytes with no alpha,
// as a bitmap gives them) after ApplyShapeAlpha, as rows of '#' (opaque, its
// colour kept) and '.' (all four bytes 0); anything else is '?'.
std::vector<std::string> Alpha(const Rect& area, const std::vector<Rect>& parts)
{
    constexpr Rgb kPink = 0x00DD3086u;
    Picture picture = Picture::Filled({6, 3}, kPink);
    ApplyShapeAlpha(picture, area, parts);
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.Pixel({x, y});
            row += pixel == (kPink | 0xFF000000u) ? '#'
                   : pixel == 0                   ? '.'
                   : pixel == kPink               ? 'p'
                                                  : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ShapeAlphaTest, InsideTheShapeOpaqueOutsideItFullyTransparent)
{
    struct Case {
        const char* what;
        Rect area;
        std::vector<Rect> parts;
        std::vector<std::string> want; // 'p': outside the area, left as it was
    };
    const Case cases[] = {
        {"no shape: a plain rectangle", {0, 0, 6, 3}, {}, {"######", "######", "######"}},
        {"one band of two runs",
         {0, 0, 6, 3},
         {{1, 0, 2, 2}, {4, 0, 1, 2}},
         {".##.#.", ".##.#.", "......"}},
        {"bands of different runs, rows between them empty",
         {0, 0, 6, 3},
         {{0, 0, 6, 1}, {2, 2, 3, 1}},
         {"######", "......", "..###."}},
        {"only the area is touched", {1, 1, 3, 1}, {{0, 0, 6, 3}}, {"pppppp", "p###pp", "pppppp"}},
        {"a part wider than the area",
         {2, 0, 2, 3},
         {{0, 1, 6, 1}},
         {"pp..pp", "pp##pp", "pp..pp"}},
        {"an area outside the picture is cut",
         {4, 2, 9, 9},
         {{5, 2, 1, 1}},
         {"pppppp", "pppppp", "pppp.#"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Alpha(c.area, c.parts), c.want) << c.what;
    }
}

} // namespace
} // namespace zimbalo
