// The form's own duties on Qt: the error box around every handler, the shape
// from the composed picture, placement, pictures from streams and label text.

#include "ModalBox.h"
#include "QtTestForm.h"

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "toolkit/Stream.h"
#include "widgets/Application.h"
#include "widgets/Platform.h"

#include <gtest/gtest.h>

#include <QProxyStyle>
#include <QTest>

namespace zimbalo::test {
namespace {

class QtFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        application.SetTitle("Zimbalo");
        form = MakeShownTestForm(&application);
    }
    QtWindow& Window() const { return QtWindow::Of(*form); }

    TApplication application;
    TTestForm* form = nullptr;
    ModalBox box;
};

TEST_F(QtFormTest, FailureInAHandlerShowsTheBoxAndTheFormGoesOn)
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

// Under X without a desktop Qt's own theme gives dialog buttons icons, and OK
// showed a stray one; the platform's message boxes have a plain OK. The same
// theme hint, given here by a style, shows whether the box keeps OK plain.
class DialogButtonIcons final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        return hint == SH_DialogButtonBox_ButtonsHaveIcons
                   ? 1
                   : QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

TEST_F(QtFormTest, TheBoxsOkButtonIsPlainWhereTheThemeGivesButtonsIcons)
{
    QStyle* const previous = QApplication::style();
    const QString previousName = previous->name();
    QApplication::setStyle(new DialogButtonIcons);
    for (const bool startup : {false, true}) {
        box.Expect();
        if (startup) {
            ThePlatform().ShowStartupErrorBox("Application Error", "Stream read error.");
        } else {
            ThePlatform().ShowErrorBox(&form->Window(), "Zimbalo", "Failed.");
        }
        ASSERT_TRUE(box.Seen());
        EXPECT_FALSE(box.OkHasIcon()) << (startup ? "the start-up box" : "the error box");
    }
    QApplication::setStyle(previousName);
}

TEST_F(QtFormTest, FailureInAPressLetsGoOfTheMouse)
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
    form->Key->OnMouseDown = TMouseEvent(
        "", [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("Pressed"); });
    box.Expect();
    MoveTo(*form, QPoint(20, 20));
    Press(*form, QPoint(20, 20));
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(box.Text(), "Pressed.");
    EXPECT_NE(form->Key->Look(), TButtonLook::Sunken);
    Release(*form, QPoint(20, 20));
}

TEST_F(QtFormTest, ShapeFollowsThePicturesAtRest)
{
    const QPoint corner = Q(PicKeyCorner);
    EXPECT_FALSE(Window().mask().contains(corner));
    Load(*form->Pic, Picture::Filled({20, 20}, PicColour));
    form->UpdateShape();
    EXPECT_TRUE(Window().mask().contains(corner));
    EXPECT_EQ(form->ControlAt(PicKeyCorner), form->Pic);
    // The hover frame of a key is no part of the shape's picture.
    EXPECT_EQ(QtImage(form->ComposedPicture()).pixel(10, 10), BackColour);
}

TEST_F(QtFormTest, AutoSizeTakesTheExtentOfTheControls)
{
    EXPECT_EQ(Window().size(), QSize(100, 80));
    EXPECT_TRUE(Window().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Window().windowTitle(), "Test");
}

TEST_F(QtFormTest, LabelDrawsItsCaptionInItsFontColour)
{
    form->Text->SetTransparent(true);
    form->Text->Font()->SetColor(0x000C0C0C);
    form->Text->Font()->SetHeight(-16);
    form->Text->Font()->SetStyle(1u << fsBold);
    form->Text->SetCaption("88888");
    const QImage picture = Window().grab().toImage();
    int dark = 0;
    int outside = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 90; ++x) {
            if (picture.pixelColor(x, y) == QColor(12, 12, 12)) {
                (Q(form->Text->BoundsRect()).contains(x, y) ? dark : outside) += 1;
            }
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(ToQFont(form->Text->Font()->Description()).pixelSize(), 16);
    EXPECT_TRUE(ToQFont(form->Text->Font()->Description()).bold());
}

TEST_F(QtFormTest, AutoSizedLabelTakesTheSizeOfItsText)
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
