// Pictures on a dense screen: a picture's fine copy (made at twice its size),
// drawn in software at the screen's resolution, and the window's shape cut from
// it, with hit tests that agree with the window system's.

#include "BitmapFile.h"
#include "RecordingPlatform.h"
#include "TestForm.h"

#include "toolkit/Stream.h"
#include "widgets/Application.h"
#include "widgets/Bitmap.h"
#include "widgets/PictureCanvas.h"
#include "widgets/Register.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

constexpr Rgb A = MakeRgb(10, 20, 30);
constexpr Rgb B = MakeRgb(200, 100, 0);
constexpr Rgb C = MakeRgb(1, 2, 3);
constexpr Rgb D = MakeRgb(4, 5, 6);
constexpr Rgb Paper = MakeRgb(255, 255, 255);

Picture Row(std::initializer_list<Rgb> pixels)
{
    Picture picture = Picture::Filled({static_cast<int>(pixels.size()), 1});
    int x = 0;
    for (const Rgb pixel : pixels) {
        picture.SetPixel({x++, 0}, pixel);
    }
    return picture;
}

std::vector<Rgb> RowOf(const Picture& picture, int y)
{
    return {picture.Row(y), picture.Row(y) + picture.Width()};
}

TEST(FineCanvas, PicturesAreMagnifiedAndFineOnesCopiedPixelForPixel)
{
    const Picture ab = Row({A, B});
    Picture fine = Picture::Filled({4, 2}, C);
    fine.SetPixel({1, 0}, D);
    fine.SetPixel({2, 1}, D);

    struct Case {
        const char* what;
        bool fineOne;
        Picture fine;
        std::vector<Rgb> row2, row3;
    };
    const Case cases[] = {
        {"a picture: each pixel 2 x 2",
         false,
         {},
         {Paper, Paper, A, A, B, B, Paper, Paper},
         {Paper, Paper, A, A, B, B, Paper, Paper}},
        {"its fine copy as it is",
         true,
         fine,
         {Paper, Paper, C, D, C, C, Paper, Paper},
         {Paper, Paper, C, C, D, C, Paper, Paper}},
        {"a fine copy of the wrong size: the picture",
         true,
         Picture::Filled({3, 2}, C),
         {Paper, Paper, A, A, B, B, Paper, Paper},
         {Paper, Paper, A, A, B, B, Paper, Paper}},
    };
    for (const Case& c : cases) {
        Picture target = Picture::Filled({8, 6}, Paper);
        PictureCanvas canvas(target, 2);
        canvas.Translate({1, 0});
        if (c.fineOne) {
            canvas.DrawFinePicture({0, 1}, ab, c.fine);
        } else {
            canvas.DrawPicture({0, 1}, ab);
        }
        EXPECT_EQ(RowOf(target, 1), std::vector<Rgb>(8, Paper)) << c.what;
        EXPECT_EQ(RowOf(target, 2), c.row2) << c.what;
        EXPECT_EQ(RowOf(target, 3), c.row3) << c.what;
        EXPECT_EQ(RowOf(target, 4), std::vector<Rgb>(8, Paper)) << c.what;
    }

    // At scale 1 a fine copy is not drawn, and clips and fills are in window pixels.
    Picture small = Picture::Filled({4, 3}, Paper);
    PictureCanvas one(small);
    one.DrawFinePicture({0, 0}, ab, fine);
    EXPECT_EQ(RowOf(small, 0), (std::vector<Rgb>{A, B, Paper, Paper}));
    Picture target = Picture::Filled({8, 6}, Paper);
    PictureCanvas two(target, 2);
    two.ClipTo({1, 1, 2, 1});
    two.FillRect({0, 0, 4, 3}, A);
    EXPECT_EQ(RowOf(target, 1), std::vector<Rgb>(8, Paper));
    EXPECT_EQ(RowOf(target, 2), (std::vector<Rgb>{Paper, Paper, A, A, A, A, Paper, Paper}));
    EXPECT_EQ(RowOf(target, 3), (std::vector<Rgb>{Paper, Paper, A, A, A, A, Paper, Paper}));
    EXPECT_EQ(RowOf(target, 4), std::vector<Rgb>(8, Paper));
}

class FineFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterWidgetClasses();
        application.CreateForm(form);
        Window().ratio = 2.0;
    }
    RecordingWindow& Window() { return RecordingPlatform::WindowOf(*form); }

    // Pic's fine copy: its colour, with only the top-left fine pixel of the
    // key-coloured corner in the key colour, as a finer drawing of the same
    // rounded corner would have it.
    void LoadFinePic()
    {
        Picture fine = Picture::Filled({40, 40}, PicColour);
        fine.SetPixel({0, 0}, KeyColour);
        const std::vector<std::uint8_t> file = BitmapFileOf(fine);
        TMemoryStream stream(file);
        form->Pic->LoadFineBitmapFromStream(stream);
    }

    RecordingPlatform platform;
    TApplication application;
    TTestForm* form = nullptr;
};

TEST_F(FineFormTest, AFineCopyMustBeTwiceThePicturesSizeAndGoesWithTheNextPicture)
{
    LoadFinePic();
    EXPECT_EQ(form->Pic->FinePicture().GetSize(), (Size{40, 40}));
    EXPECT_EQ(form->Pic->BoundsRect(), (Rect{50, 10, 20, 20})) << "geometry stays the picture's";

    const std::vector<std::uint8_t> wrong = BitmapFileOf(Picture::Filled({40, 20}, PicColour));
    TMemoryStream stream(wrong);
    EXPECT_THROW(form->Pic->LoadFineBitmapFromStream(stream), EInvalidGraphic);
    EXPECT_EQ(form->Pic->FinePicture().GetSize(), (Size{40, 40})) << "kept";

    Load(*form->Pic, Picture::Filled({20, 20}, PicColour));
    EXPECT_TRUE(form->Pic->FinePicture().IsNull()) << "another picture drops the fine copy";
}

TEST_F(FineFormTest, TheWindowIsCutToTheFinePicturesAndHitTestsFollowTheCut)
{
    LoadFinePic();
    form->Show();
    form->UpdateShape();
    ASSERT_TRUE(form->Shaped());
    ASSERT_EQ(Window().fineScale.Quarters(), 8);
    const auto inFineShape = [&](Point fine) {
        return std::any_of(Window().fineShape.begin(), Window().fineShape.end(),
                           [fine](const Rect& part) { return part.Contains(fine); });
    };
    EXPECT_FALSE(inFineShape({100, 20})) << "the corner's one key-coloured fine pixel";
    EXPECT_TRUE(inFineShape({101, 20}));
    EXPECT_TRUE(inFineShape({100, 21}));
    EXPECT_FALSE(inFineShape({190, 80})) << "the background's strip";
    EXPECT_TRUE(inFineShape({20, 20})) << "the key, magnified";
    // The window system hands on a press on the corner's kept fine pixels.
    EXPECT_EQ(form->ControlAt(PicKeyCorner), form->Pic);
    EXPECT_EQ(form->ControlAt(InHole), nullptr);
    EXPECT_EQ(form->ControlAt(OnKey), form->Key);

    // A window system that cuts only in window pixels: every window pixel with a
    // key-coloured fine pixel is left out, so the key colour never shows.
    Window().fineShapes = false;
    form->UpdateShape();
    ASSERT_TRUE(form->Shaped());
    EXPECT_TRUE(Window().fineShape.empty());
    EXPECT_FALSE(Window().InShape(PicKeyCorner));
    EXPECT_TRUE(Window().InShape(PicKeyCorner + Point{1, 0}));
    EXPECT_FALSE(Window().InShape(InHole));
    EXPECT_EQ(form->ControlAt(PicKeyCorner), nullptr);
    EXPECT_EQ(form->ControlAt(OnPic), form->Pic);

    // At ratio 1 the fine copy plays no part.
    Window().ratio = 1.0;
    Window().fineShapes = true;
    form->UpdateShape();
    EXPECT_TRUE(Window().fineShape.empty());
    EXPECT_FALSE(Window().InShape(PicKeyCorner));
}

} // namespace
} // namespace zimbalo::test
