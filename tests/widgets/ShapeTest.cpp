// The window's shape made from a picture: which pixels, in which rectangles.

#include "widgets/Shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zimbalo::test {
namespace {

constexpr Rgb Key = MakeRgb(221, 48, 134);
constexpr Rgb Ink = MakeRgb(40, 60, 200);

// A picture drawn in text: '#' is a pixel of the window, '.' the key colour.
Picture Drawn(const std::vector<std::string>& rows)
{
    Picture picture =
        Picture::Filled({static_cast<int>(rows[0].size()), static_cast<int>(rows.size())}, Key);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
                picture.SetPixel({x, y}, Ink);
            }
        }
    }
    return picture;
}

TEST(Shape, RowsAlikeMakeOneBandAndOthersBandsOfTheirOwn)
{
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        std::vector<Rect> rects;
    };
    const Case cases[] = {
        {"all window", {"###", "###"}, {{0, 0, 3, 2}}},
        {"all key colour", {"...", "..."}, {}},
        {"two runs over three equal rows", {"#.##", "#.##", "#.##"}, {{0, 0, 1, 3}, {2, 0, 2, 3}}},
        {"a row that differs starts a band",
         {"##..", "##..", ".##.", ".##."},
         {{0, 0, 2, 2}, {1, 2, 2, 2}}},
        {"same runs after a gap are a band of their own",
         {"#..", "...", "#.."},
         {{0, 0, 1, 1}, {0, 2, 1, 1}}},
        {"a run ending elsewhere is another band",
         {"##.", "#..", "#.."},
         {{0, 0, 2, 1}, {0, 1, 1, 2}}},
        {"as many runs but not the same",
         {"#.#.", ".#.#"},
         {{0, 0, 1, 1}, {2, 0, 1, 1}, {1, 1, 1, 1}, {3, 1, 1, 1}}},
        {"runs ending at odd and even places of an odd width",
         {"..###.#", ".#####.", "#######"},
         {{2, 0, 3, 1}, {6, 0, 1, 1}, {1, 1, 5, 1}, {0, 2, 7, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapeRects(Drawn(c.picture), Key), c.rects) << c.what;
    }
}

TEST(Shape, ColoursAreComparedWithoutTheirAlphaAndExactlyOtherwise)
{
    Picture picture = Picture::Filled({3, 1}, Key);
    picture.SetPixel({0, 0}, Key & 0x00FFFFFFu);     // the key with another fourth byte: a hole
    picture.SetPixel({2, 0}, MakeRgb(221, 48, 135)); // one step off the key: the window's
    EXPECT_EQ(ShapeRects(picture, Key), (std::vector<Rect>{{2, 0, 1, 1}}));
    EXPECT_TRUE(ShapeRects(Picture(), Key).empty());
}

// On a larger picture with holes everywhere: the rectangles cover exactly the
// pixels of the window, do not overlap, and come in bands top to bottom and left
// to right within a band, as a region wants them.
TEST(Shape, RectanglesCoverExactlyTheWindowsPixelsInBands)
{
    Picture picture = Picture::Filled({37, 23}, Ink);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            if ((x * 7 + y * 3) % 5 == 0 || x < y / 2 || x == 36 || (y >= 10 && y < 14)) {
                picture.SetPixel({x, y}, Key);
            }
        }
    }
    const std::vector<Rect> rects = ShapeRects(picture, Key);
    std::vector<int> covered(37 * 23, 0);
    for (const Rect& rect : rects) {
        for (int y = rect.top; y < rect.Bottom(); ++y) {
            for (int x = rect.left; x < rect.Right(); ++x) {
                ++covered[static_cast<std::size_t>(y * 37 + x)];
            }
        }
    }
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            const int expected = SameColour(picture.Pixel({x, y}), Key) ? 0 : 1;
            EXPECT_EQ(covered[static_cast<std::size_t>(y * 37 + x)], expected) << x << "," << y;
        }
    }
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const Rect& before = rects[i - 1];
        const Rect& rect = rects[i];
        const bool sameBand =
            rect.top == before.top && rect.height == before.height && rect.left > before.Right();
        EXPECT_TRUE(sameBand || rect.top >= before.Bottom()) << i;
    }
}

// A base with patches laid over it has the shape of the one picture they make:
// patches inside, on an edge, partly and wholly outside the base, one over
// another, and on rows that make or break a band.
TEST(Shape, PatchesOverABaseShapeAsTheComposedPicture)
{
    const Picture base = Drawn({
        "##########",
        "##########",
        "###....###",
        "###....###",
        "##########",
        "..........",
    });
    const Picture hole = Drawn({"..", ".."});
    const Picture block = Drawn({"###", "###"});
    struct Case {
        const char* what;
        std::vector<PicturePatch> patches;
    };
    const Case cases[] = {
        {"none", {}},
        {"a hole inside", {{{1, 0}, hole}}},
        {"filling the hole", {{{3, 2}, block}, {{5, 2}, block}}},
        {"over the right edge", {{{9, 4}, block}}},
        {"over the left and bottom edges", {{{-2, 4}, block}}},
        {"wholly outside", {{{20, 1}, block}, {{0, 9}, block}}},
        {"one over another", {{{4, 2}, block}, {{5, 3}, hole}}},
        {"a band split", {{{0, 1}, hole}}},
    };
    for (const Case& c : cases) {
        Picture composed = base.Copy(base.Bounds());
        for (const PicturePatch& patch : c.patches) {
            for (int y = 0; y < patch.picture.Height(); ++y) {
                for (int x = 0; x < patch.picture.Width(); ++x) {
                    const Point at{patch.at.x + x, patch.at.y + y};
                    if (composed.Bounds().Contains(at)) {
                        composed.SetPixel(at, patch.picture.Pixel({x, y}));
                    }
                }
            }
        }
        const std::vector<Rect> expected = ShapeRects(composed, Key);
        const std::vector<Rect> patched = ShapeRects(base, c.patches, Key);
        ASSERT_EQ(patched.size(), expected.size()) << c.what;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(patched[i], expected[i]) << c.what << ", rectangle " << i;
        }
        EXPECT_EQ(base, Drawn({"##########", "##########", "###....###", "###....###", "##########",
                               ".........."}))
            << c.what << ": the base is never written";
    }
}

} // namespace
} // namespace zimbalo::test
