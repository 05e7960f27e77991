// Pictures at a scale between whole ones (125 %, 150 %, 250 %, ...): the area
// average of the art under each screen pixel, the key colour kept out of the
// colours, the fine art preferred, and the window's shape and hit tests at the
// scale.

#include "BitmapFile.h"
#include "RecordingPlatform.h"
#include "TestForm.h"

#include "toolkit/Stream.h"
#include "widgets/Application.h"
#include "widgets/PictureCanvas.h"
#include "widgets/Register.h"
#include "widgets/Resample.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

constexpr Rgb Grey(int v)
{
    return MakeRgb(v, v, v);
}

// A picture `rows` high whose every row is `values` in greys.
Picture GreyRows(const std::vector<int>& values, int rows)
{
    Picture picture = Picture::Filled({static_cast<int>(values.size()), rows});
    for (int y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < values.size(); ++x) {
            picture.SetPixel({static_cast<int>(x), y}, Grey(values[x]));
        }
    }
    return picture;
}

TEST(Resample, EachScreenPixelIsTheAreaAverageOfTheArtUnderIt)
{
    struct Case {
        const char* what;
        int sourceScale;
        int quarters;
        std::vector<int> source;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"2x art at 1: pairs", 2, 4, {0, 100, 200, 40}, {50, 120}},
        // Screen pixels of 4/3 art pixels: 6:2, 4:4, 2:6 eighths.
        {"2x art at 1.5", 2, 6, {0, 90, 180, 255}, {23, 135, 236}},
        // 8/5 art pixels: 5:3, 2:5:1, and the last only half over the art.
        {"2x art at 1.25", 2, 5, {0, 90, 180, 255}, {34, 167, 255}},
        {"1x art enlarged to 1.5", 1, 6, {0, 200}, {0, 100, 200}},
        {"2x art enlarged to 2.5", 2, 10, {0, 100}, {0, 75, 100}},
    };
    for (const Case& c : cases) {
        const Picture source = GreyRows(c.source, 2 * c.sourceScale);
        Picture target = Picture::Filled({static_cast<int>(c.expected.size()), 1}, Grey(7));
        DrawScaled(target, target.Bounds(), source,
                   {c.sourceScale, {0, 0}, DisplayScale::FromQuarters(c.quarters), {0, 0}}, {});
        std::vector<int> got;
        for (int x = 0; x < target.Width(); ++x) {
            got.push_back(RedOf(target.Pixel({x, 0})));
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(Resample, TheKeyColourNeitherBleedsIntoTheEdgeNorKeepsPixelsMostlyOfIt)
{
    constexpr Rgb Key = MakeRgb(221, 48, 134);
    constexpr Rgb I = MakeRgb(30, 60, 200);
    constexpr Rgb J = MakeRgb(60, 90, 230);
    // A rounded corner at 2x, two inks meeting inside it.
    const char* rows[] = {"KKII", "KIII", "IIIJ", "IIJJ"};
    Picture corner = Picture::Filled({4, 4});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const char c = rows[y][x];
            corner.SetPixel({x, y}, c == 'K' ? Key : c == 'I' ? I : J);
        }
    }
    // Every channel of an opaque pixel lies between the inks' (the key's lie
    // outside on all three).
    const auto betweenInks = [](Rgb p) {
        return RedOf(p) >= 30 && RedOf(p) <= 60 && GreenOf(p) >= 60 && GreenOf(p) <= 90 &&
               BlueOf(p) >= 200 && BlueOf(p) <= 230;
    };
    for (const int quarters : {5, 6, 7, 9, 10, 12}) {
        const DisplayScale scale = DisplayScale::FromQuarters(quarters);
        Picture target = Picture::Filled(scale.ToScreen(Size{2, 2}), Grey(7));
        DrawScaled(target, target.Bounds(), corner, {2, {0, 0}, scale, {0, 0}}, Key);
        int keyed = 0;
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                const Rgb p = target.Pixel({x, y});
                if (SameColour(p, Key)) {
                    ++keyed;
                } else {
                    EXPECT_TRUE(betweenInks(p)) << quarters << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_TRUE(SameColour(target.Pixel({0, 0}), Key)) << quarters;
        EXPECT_GT(keyed, 0) << quarters;
        EXPECT_LT(keyed, target.Width() * target.Height() / 3) << quarters;
    }
    // Without a key the corner's pink is averaged in, as the check above would see.
    Picture plain = Picture::Filled({3, 3}, Grey(7));
    DrawScaled(plain, plain.Bounds(), corner, {2, {0, 0}, DisplayScale::FromQuarters(6), {0, 0}},
               {});
    EXPECT_FALSE(betweenInks(plain.Pixel({1, 0})));
}

TEST(ScaledCanvas, FineArtIsReducedOrEnlargedAndThePictureItselfDrawnOnlyAtOne)
{
    constexpr Rgb Coarse = MakeRgb(200, 0, 0);
    constexpr Rgb Fine = MakeRgb(0, 0, 200);
    constexpr Rgb Paper = MakeRgb(255, 255, 255);
    const Picture picture = Picture::Filled({4, 4}, Coarse);
    const Picture fine = Picture::Filled({8, 8}, Fine);
    for (int quarters = DisplayScale::kSmallest; quarters <= DisplayScale::kLargest; ++quarters) {
        const DisplayScale scale = DisplayScale::FromQuarters(quarters);
        Picture target = Picture::Filled(scale.ToScreen(Size{6, 6}), Paper);
        PictureCanvas canvas(target, scale);
        canvas.Translate({1, 0});
        canvas.DrawFinePicture({0, 1}, picture, fine);
        const Rect placed = scale.ToScreen(Rect{1, 1, 4, 4});
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                const Rgb expected = !placed.Contains({x, y}) ? Paper
                                     : quarters == 4          ? Coarse
                                                              : Fine;
                ASSERT_EQ(target.Pixel({x, y}), expected) << quarters << " at " << x << ", " << y;
            }
        }
        Picture plain = Picture::Filled(scale.ToScreen(Size{6, 6}), Paper);
        PictureCanvas(plain, scale).DrawPicture({1, 1}, picture);
        EXPECT_EQ(plain.Pixel(placed.TopLeft()), Coarse) << quarters << ": no fine copy";
        // Fills and clips follow the scale's edges.
        Picture filled = Picture::Filled(scale.ToScreen(Size{6, 6}), Paper);
        PictureCanvas fills(filled, scale);
        fills.ClipTo({1, 1, 3, 3});
        fills.FillRect({0, 0, 6, 2}, Coarse);
        const Rect want = scale.ToScreen(Rect{1, 1, 3, 1});
        for (int y = 0; y < filled.Height(); ++y) {
            for (int x = 0; x < filled.Width(); ++x) {
                ASSERT_EQ(filled.Pixel({x, y}), want.Contains({x, y}) ? Coarse : Paper)
                    << quarters << " at " << x << ", " << y;
            }
        }
    }
}

class ScaledFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterWidgetClasses();
        application.CreateForm(form);
        // The fine copies of the background and of Pic: Pic's with only its
        // top-left fine pixel in the key colour, the background's with its strip.
        Picture fineBack = Picture::Filled({200, 160}, BackColour);
        for (int y = 0; y < 160; ++y) {
            for (int x = 180; x < 200; ++x) {
                fineBack.SetPixel({x, y}, KeyColour);
            }
        }
        LoadFine(*form->Back, fineBack);
        Picture finePic = Picture::Filled({40, 40}, PicColour);
        finePic.SetPixel({0, 0}, KeyColour);
        LoadFine(*form->Pic, finePic);
    }
    static void LoadFine(TImage& image, const Picture& fine)
    {
        const std::vector<std::uint8_t> file = BitmapFileOf(fine);
        TMemoryStream stream(file);
        image.LoadFineBitmapFromStream(stream);
    }
    RecordingWindow& Window() { return RecordingPlatform::WindowOf(*form); }

    RecordingPlatform platform;
    TApplication application;
    TTestForm* form = nullptr;
};

TEST_F(ScaledFormTest, TheShapeIsCutInScreenPixelsFromTheComposedBandsAndHitTestsFollowIt)
{
    for (const double ratio : {1.25, 1.5, 1.75, 2.5, 3.0}) {
        Window().ratio = ratio;
        Window().fineShapes = true;
        const DisplayScale scale = DisplayScale::FromRatio(ratio);
        form->UpdateShape();
        ASSERT_TRUE(form->Shaped()) << ratio;
        ASSERT_EQ(Window().fineScale, scale) << ratio;
        // Made band by band, the same as from the whole picture.
        const Picture whole = form->ComposedPicture(scale);
        ASSERT_EQ(whole.GetSize(), scale.ToScreen(Size{100, 80})) << ratio;
        EXPECT_EQ(Window().fineShape, ShapeRects(whole, KeyColour)) << ratio;
        const Picture band = form->ComposedRows(scale, 7, 5);
        for (int y = 0; y < 5; ++y) {
            ASSERT_TRUE(std::equal(band.Row(y), band.Row(y) + band.Width(), whole.Row(y + 7)))
                << ratio << " row " << y + 7;
        }
        EXPECT_EQ(form->ControlAt(PicKeyCorner), form->Pic) << ratio << ": partly kept";
        EXPECT_EQ(form->ControlAt(InHole), nullptr) << ratio;
        EXPECT_EQ(form->ControlAt({89, 40}), form->Back) << ratio << ": the last column kept";
        EXPECT_EQ(form->ControlAt({90, 40}), nullptr) << ratio << ": the strip's first";
        EXPECT_EQ(form->ControlAt(OnKey), form->Key) << ratio;

        // Cut only in window pixels: no window pixel with a key-coloured screen
        // pixel is kept.
        Window().fineShapes = false;
        form->UpdateShape();
        ASSERT_TRUE(form->Shaped()) << ratio;
        const Rect corner = scale.ToScreen(Rect{PicKeyCorner.x, PicKeyCorner.y, 1, 1});
        bool cornerKeyed = false;
        for (int y = corner.top; y < corner.Bottom(); ++y) {
            cornerKeyed = cornerKeyed ||
                          std::any_of(whole.Row(y) + corner.left, whole.Row(y) + corner.Right(),
                                      [](Rgb p) { return SameColour(p, KeyColour); });
        }
        // At 1.5 and above the corner's key-coloured fine pixel covers half a
        // screen pixel or more; at 1.25 and 1.75 no screen pixel is mostly it.
        EXPECT_EQ(cornerKeyed, ratio != 1.25 && ratio != 1.75) << ratio;
        EXPECT_EQ(Window().InShape(PicKeyCorner), !cornerKeyed) << ratio;
        EXPECT_TRUE(Window().InShape(OnPic)) << ratio;
        EXPECT_FALSE(Window().InShape(InHole)) << ratio;
    }
}

TEST_F(ScaledFormTest, APictureDrawnFromItsFineCopyAloneLooksAndActsTheSame)
{
    Window().ratio = 1.5;
    const DisplayScale scale = DisplayScale::FromRatio(1.5);
    form->UpdateShape();
    const Picture before = form->ComposedPicture(scale);
    const std::vector<Rect> shape = Window().fineShape;

    form->Back->DropPicturePixels();
    form->Pic->DropPicturePixels();
    EXPECT_TRUE(form->Back->Picture().IsNull());
    EXPECT_EQ(form->Back->PictureSize(), (Size{100, 80}));
    EXPECT_EQ(form->Back->BoundsRect(), (Rect{0, 0, 100, 80})) << "the geometry stays";
    EXPECT_FALSE(form->Back->FinePicture().IsNull());
    form->Back->DropFinePicture();
    EXPECT_FALSE(form->Back->FinePicture().IsNull()) << "the fine copy is all it has";

    form->UpdateShape();
    EXPECT_EQ(form->ComposedPicture(scale), before);
    EXPECT_EQ(Window().fineShape, shape);
    EXPECT_EQ(form->ControlAt(OnPic), form->Pic);
    EXPECT_EQ(form->ControlAt(InHole), nullptr);

    // A picture loaded again brings its own pixels, without a fine copy.
    Load(*form->Back, Picture::Filled({100, 80}, BackColour));
    EXPECT_FALSE(form->Back->Picture().IsNull());
    EXPECT_TRUE(form->Back->FinePicture().IsNull());
    // Without a fine copy nothing is let go.
    form->Back->DropPicturePixels();
    EXPECT_FALSE(form->Back->Picture().IsNull());
}

} // namespace
} // namespace zimbalo::test
