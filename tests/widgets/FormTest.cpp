// The form's own duties: the error box around every handler, the shape from the
// composed picture, placement, pictures from streams and label text.

#include "ModalBox.h"
#include "TestForm.h"

#include "toolkit/Stream.h"
#include "widgets/Application.h"

#include <gtest/gtest.h>

#include <QTest>

namespace zimbalo::test {
namespace {

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application.SetTitle("Zimbalo");
        form = MakeShownTestForm(&application);
    }

    TApplication application;
    TTestForm* form = nullptr;
    ModalBox box;
};

TEST_F(FormTest, FailureInAHandlerShowsTheBoxAndTheFormGoesOn)
{
    form->FailIn = "KeyClick";
    box.Expect();
    Click(*form, QPoint(20, 20));
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(box.Caption(), "Zimbalo");
    EXPECT_EQ(box.Text(), "Failed in KeyClick.");
    EXPECT_EQ(box.Icon(), QMessageBox::Critical);
    EXPECT_EQ(box.ButtonCount(), 1);

    // Afterwards the form takes input as before.
    form->FailIn.clear();
    form->Log.clear();
    Click(*form, QPoint(20, 20));
    EXPECT_EQ(form->Log, std::vector<std::string>{"KeyClick"});
}

TEST_F(FormTest, FailureInAPressLetsGoOfTheMouse)
{
    form->FailIn = "BackMouseDown";
    box.Expect();
    MoveTo(*form, QPoint(40, 40));
    Press(*form, QPoint(40, 40));
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(form->CaptureControl(), nullptr);
    Release(*form, QPoint(40, 40));

    // A key pressed when its handler fails does not stay down.
    form->FailIn.clear();
    form->Key->OnMouseDown = TMouseEvent("", [](TObject*, TMouseButton, TShiftState, int, int) {
        throw Exception("Pressed");
    });
    box.Expect();
    MoveTo(*form, QPoint(20, 20));
    Press(*form, QPoint(20, 20));
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(box.Text(), "Pressed.");
    EXPECT_NE(form->Key->Look(), TButtonLook::Sunken);
    Release(*form, QPoint(20, 20));
}

TEST_F(FormTest, ShapeFollowsThePicturesAtRest)
{
    const QPoint corner(50, 10);
    EXPECT_FALSE(form->mask().contains(corner));
    QImage solid(20, 20, QImage::Format_RGB32);
    solid.fill(QColor(20, 160, 40));
    const std::vector<std::uint8_t> file = BitmapFile(solid);
    TMemoryStream stream(file);
    form->Pic->LoadBitmapFromStream(stream);
    form->UpdateShape();
    EXPECT_TRUE(form->mask().contains(corner));
    EXPECT_EQ(form->ControlAt(corner), form->Pic);
    // The hover frame of a key is no part of the shape's picture.
    EXPECT_EQ(form->ComposedPicture().pixelColor(10, 10), BackColour);
}

TEST_F(FormTest, NoBitmapKeepsThePreviousPicture)
{
    const QImage before = form->Pic->Picture();
    const std::uint8_t garbage[] = {'B', 'M', 1, 2, 3};
    TMemoryStream stream(garbage);
    try {
        form->Pic->LoadBitmapFromStream(stream);
        FAIL() << "no failure";
    } catch (const EInvalidGraphic& failure) {
        EXPECT_EQ(failure.Message(), "Bitmap image is not valid");
    }
    TMemoryStream empty;
    EXPECT_THROW(form->Pic->LoadBitmapFromStream(empty), EInvalidGraphic);
    EXPECT_EQ(form->Pic->Picture(), before);
}

TEST_F(FormTest, AutoSizeTakesTheExtentOfTheControls)
{
    EXPECT_EQ(form->size(), QSize(100, 80));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->windowTitle(), "Test");
}

TEST(FormPlacement, CentresWithIntegerHalvesAndStaysOnTheDesktop)
{
    struct Case {
        QRect screen;
        QSize window;
        QPoint desktop;
        QPoint expected;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, {430, 561}, {0, 0}, {297, 103}},
        {{0, 0, 1025, 769}, {430, 561}, {0, 0}, {297, 104}},
        {{1920, 0, 1280, 1024}, {430, 561}, {0, 0}, {2345, 231}},
        {{0, 0, 400, 500}, {430, 561}, {0, 0}, {0, 0}},          // larger than the screen
        {{0, 0, 400, 500}, {430, 561}, {-1280, 0}, {-15, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TForm::CentredPosition(c.screen, c.window, c.desktop), c.expected) << c.screen.width();
    }
}

TEST_F(FormTest, LabelDrawsItsCaptionInItsFontColour)
{
    form->Text->SetTransparent(true);
    form->Text->Font()->SetColor(0x000C0C0C);
    form->Text->Font()->SetHeight(-16);
    form->Text->Font()->SetStyle(1u << fsBold);
    form->Text->SetCaption("88888");
    const QImage picture = form->grab().toImage();
    int dark = 0;
    int outside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 90; ++x) {
            if (picture.pixelColor(x, y) == QColor(12, 12, 12)) {
                (form->Text->BoundsRect().contains(x, y) ? dark : outside) += 1;
            }
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(form->Text->Font()->ToQFont().pixelSize(), 16);
    EXPECT_TRUE(form->Text->Font()->ToQFont().bold());
}

TEST_F(FormTest, AutoSizedLabelTakesTheSizeOfItsText)
{
    TLabel& label = *form->Text;
    label.Font()->SetHeight(-16);
    label.SetAutoSize(true);
    label.SetCaption("W");
    const QSize one(label.Width(), label.Height());
    label.SetCaption("WWWW");
    EXPECT_GT(label.Width(), 3 * one.width());
    EXPECT_EQ(label.Height(), one.height());
    EXPECT_GE(one.height(), 16);
    label.SetAutoSize(false);
    label.SetCaption("W");
    EXPECT_GT(label.Width(), 3 * one.width()) << "a fixed label keeps its size";
}

} // namespace
} // namespace zimbalo::test
