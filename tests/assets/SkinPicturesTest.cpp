// Checks on the five skin pictures that the window is built from: their file
// layout, the colour-key shape, and that every control of the window lies on
// the paint meant for it. They run on every SkinSource instantiated for the
// SkinPictures fixture; this file instantiates the committed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <string>

#include "SkinBitmap.h"
#include "SkinLayout.h"
#include "SkinPictures.h"
#include "SkinSource.h"
#include "Tone.h"

namespace zimbalo::test {
namespace {

template <typename F>
void forEachPixel(const Rect& r, F f)
{
    for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x)
            f(x, y);
    }
}

int keyPixelsIn(const Picture& p, const Rect& r)
{
    int count = 0;
    forEachPixel(r, [&](int x, int y) { count += p.isKey(x, y) ? 1 : 0; });
    return count;
}

// Mean of R + G + B over the pixels that belong to the picture.
double meanBrightness(const Picture& p)
{
    double sum = 0;
    int count = 0;
    for (const Rgb& c : p.pixels) {
        if (c == kKeyColour)
            continue;
        sum += c.r + c.g + c.b;
        ++count;
    }
    return count ? sum / count : 0;
}

Tone mainTone(const Picture& p)
{
    std::map<Tone, int> counts;
    for (const Rgb& c : p.pixels) {
        if (c != kKeyColour)
            ++counts[toneOf(c)];
    }
    Tone best = Tone::Other;
    int most = -1;
    for (auto [tone, n] : counts) {
        if (n > most) {
            best = tone;
            most = n;
        }
    }
    return best;
}

TEST_P(SkinPictures, FilesHaveTheSkinBitmapLayout)
{
    struct Case {
        const char* name;
        const Bytes& bytes;
        const Picture& picture;
        int width, height;
        std::size_t length;
    };
    const Case cases[] = {
        {"menu", bytes_.menu, pictures_.menu, 430, 561, 964974},
        {"min0", bytes_.min0, pictures_.min0, 44, 51, 9030},
        {"min1", bytes_.min1, pictures_.min1, 44, 51, 9030},
        {"zam0", bytes_.zam0, pictures_.zam0, 49, 51, 10050},
        {"zam1", bytes_.zam1, pictures_.zam1, 49, 51, 10050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes.size(), c.length);
        EXPECT_EQ(c.picture.width, c.width);
        EXPECT_EQ(c.picture.height, c.height);
    }
}

TEST_P(SkinPictures, EveryPictureIsFramedInTheKeyColour)
{
    for (const Named& named : all()) {
        const Picture& p = named.picture;
        SCOPED_TRACE(named.name);
        int painted = 0;
        for (int x = 0; x < p.width; ++x)
            painted += !p.isKey(x, 0) + !p.isKey(x, p.height - 1);
        for (int y = 0; y < p.height; ++y)
            painted += !p.isKey(0, y) + !p.isKey(p.width - 1, y);
        EXPECT_EQ(painted, 0) << "painted pixels on the picture's border";
    }
}

// A key-coloured pixel inside the paint would be a hole in the window: every
// key pixel must be reachable from the border through key pixels.
TEST_P(SkinPictures, KeyColourLiesOnlyOutsideThePaint)
{
    for (const Named& named : all()) {
        const Picture& p = named.picture;
        SCOPED_TRACE(named.name);
        std::vector<char> seen(p.pixels.size(), 0);
        std::queue<std::pair<int, int>> todo;
        auto visit = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height)
                return;
            const std::size_t i = static_cast<std::size_t>(y * p.width + x);
            if (seen[i] || !p.isKey(x, y))
                return;
            seen[i] = 1;
            todo.emplace(x, y);
        };
        for (int x = 0; x < p.width; ++x) {
            visit(x, 0);
            visit(x, p.height - 1);
        }
        for (int y = 0; y < p.height; ++y) {
            visit(0, y);
            visit(p.width - 1, y);
        }
        while (!todo.empty()) {
            const auto [x, y] = todo.front();
            todo.pop();
            visit(x + 1, y);
            visit(x - 1, y);
            visit(x, y + 1);
            visit(x, y - 1);
        }
        int holes = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (p.isKey(x, y) && !seen[static_cast<std::size_t>(y * p.width + x)])
                    ++holes;
            }
        }
        EXPECT_EQ(holes, 0) << "key-coloured pixels enclosed by paint";
    }
}

// The shaped window cuts exactly at the key colour, so whatever touches it is
// the window's visible edge: it must be the dark outline, not a pinkish blend
// of the key colour with the paint.
TEST_P(SkinPictures, EdgesAreDarkOutline)
{
    for (const Named& named : all()) {
        const Picture& p = named.picture;
        SCOPED_TRACE(named.name);
        int light = 0;
        for (int y = 1; y + 1 < p.height; ++y) {
            for (int x = 1; x + 1 < p.width; ++x) {
                if (p.isKey(x, y))
                    continue;
                const bool edge = p.isKey(x - 1, y) || p.isKey(x + 1, y) || p.isKey(x, y - 1) ||
                                  p.isKey(x, y + 1);
                if (edge && toneOf(p.at(x, y)) != Tone::Dark)
                    ++light;
            }
        }
        EXPECT_EQ(light, 0) << "edge pixels that are not dark outline";
    }
}

TEST_P(SkinPictures, BackgroundCarriesTheRestingButtonsPixelForPixel)
{
    const struct {
        const char* name;
        const Picture& button;
        Rect place;
    } cases[] = {{"min0", pictures_.min0, kMinimise}, {"zam0", pictures_.zam0, kClose}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.button.width, c.place.width);
        ASSERT_EQ(c.button.height, c.place.height);
        int differ = 0;
        forEachPixel(c.place, [&](int x, int y) {
            differ += pictures_.menu.at(x, y) != c.button.at(x - c.place.left, y - c.place.top);
        });
        EXPECT_EQ(differ, 0);
    }
}

// The window's shape must not change when a button lights up.
TEST_P(SkinPictures, LitButtonsHaveTheHolesOfRestingOnes)
{
    const struct {
        const char* name;
        const Picture& rest;
        const Picture& lit;
    } cases[] = {{"min", pictures_.min0, pictures_.min1}, {"zam", pictures_.zam0, pictures_.zam1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.rest.width, c.lit.width);
        ASSERT_EQ(c.rest.height, c.lit.height);
        int differ = 0;
        forEachPixel({0, 0, c.rest.width, c.rest.height},
                     [&](int x, int y) { differ += c.rest.isKey(x, y) != c.lit.isKey(x, y); });
        EXPECT_EQ(differ, 0);
    }
}

TEST_P(SkinPictures, ButtonsAreGreenAndRedAndLightUp)
{
    const struct {
        const char* name;
        const Picture& rest;
        const Picture& lit;
        Tone tone;
    } cases[] = {{"min", pictures_.min0, pictures_.min1, Tone::Green},
                 {"zam", pictures_.zam0, pictures_.zam1, Tone::Red}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(toneName(mainTone(c.rest)), toneName(c.tone));
        EXPECT_STREQ(toneName(mainTone(c.lit)), toneName(c.tone));
        // Clearly brighter, not a rounding difference: 30 of 765 steps.
        EXPECT_GT(meanBrightness(c.lit), meanBrightness(c.rest) + 30);
    }
}

TEST_P(SkinPictures, ControlsLieOnPaintNotOnHoles)
{
    const Picture& menu = pictures_.menu;
    for (const KeySpot& key : kKeypad) {
        EXPECT_EQ(keyPixelsIn(menu, key.spot), 0) << "key " << key.symbol;
    }
    EXPECT_EQ(keyPixelsIn(menu, kDisplay), 0) << "display";
    EXPECT_EQ(keyPixelsIn(menu, kTitle), 0) << "title";
    EXPECT_EQ(keyPixelsIn(menu, kLogoStrip), 0) << "logo strip";
}

// Inside each hot spot, clear of its edge, the key's face colour must win
// over the white sign and the dark outline: it is what a child sees there.
TEST_P(SkinPictures, EachKeyShowsItsFaceColourUnderItsHotSpot)
{
    for (const KeySpot& key : kKeypad) {
        const Rect inner{key.spot.left + 4, key.spot.top + 4, key.spot.width - 8,
                         key.spot.height - 8};
        std::map<Tone, int> counts;
        forEachPixel(inner, [&](int x, int y) { ++counts[toneOf(pictures_.menu.at(x, y))]; });
        const int face = counts[key.face];
        for (auto [tone, n] : counts) {
            EXPECT_LE(n, face) << "key " << key.symbol << ": more " << toneName(tone) << " than "
                               << toneName(key.face);
        }
        EXPECT_GE(face * 2, inner.width * inner.height) << "key " << key.symbol;
    }
}

// The display text is drawn straight onto this area, so it stays one calm
// yellow.
TEST_P(SkinPictures, DisplayAreaIsPlainYellow)
{
    const Picture& menu = pictures_.menu;
    const Rgb ground = menu.at(kDisplay.left, kDisplay.top);
    EXPECT_STREQ(toneName(toneOf(ground)), "yellow");
    int other = 0;
    forEachPixel(kDisplay, [&](int x, int y) { other += menu.at(x, y) != ground; });
    EXPECT_EQ(other, 0);
    EXPECT_GE(contrastRatio(ground, {12, 12, 12}), 7.0) << "the display's dark text must read well";
}

TEST_P(SkinPictures, TitleGroundLetsTheLightBlueLettersRead)
{
    const Rgb letters{kTitleRed, kTitleGreen, kTitleBlue};
    double worst = 21;
    forEachPixel(kTitle, [&](int x, int y) {
        worst = std::min(worst, contrastRatio(letters, pictures_.menu.at(x, y)));
    });
    EXPECT_GE(worst, 4.5);
}

INSTANTIATE_TEST_SUITE_P(CommittedFiles, SkinPictures,
                         ::testing::Values(SkinSource{"files", &committedSkinFiles}),
                         [](const ::testing::TestParamInfo<SkinSource>& source) {
                             return std::string(source.param.name);
                         });

} // namespace
} // namespace zimbalo::test
