// The flat speed button on Qt: its look in each situation (read from the
// window's pixels) and when it clicks.

#include "QtTestForm.h"

#include "widgets/Application.h"

#include <gtest/gtest.h>

#include <QTest>

namespace zimbalo::test {
namespace {

// Drives the form's flat button through real window events and checks three things: the look it
// reports, the pixels drawn at its corners, and the clicks counted in the form's log. SetUp shows
// a fresh form with the pointer parked on the background, so each test starts from the idle look.
// Events and expectations alternate because every step depends on the hover and press state left
// by the one before. The log is not emptied within a test, so click counts are running totals.
class QtSpeedButtonTest : public ::testing::Test {
protected:
    void SetUp() override { form = MakeShownTestForm(&application); }

    // The colours of the key's top-left and bottom-right corner pixels as drawn.
    std::pair<QRgb, QRgb> Corners()
    {
        const QImage picture = Window().grab().toImage();
        return {picture.pixel(10, 10), picture.pixel(29, 29)};
    }
    QtWindow& Window() const { return QtWindow::Of(*form); }
    QRgb Light() const { return Window().palette().color(QPalette::Light).rgb(); }
    QRgb Dark() const { return Window().palette().color(QPalette::Dark).rgb(); }
    QRgb Back() const { return BackColour; }
    int Clicks() const
    {
        // Counts the entries the form's click handler logs, so a test that replaces that handler
        // must log "KeyClick" itself.
        return static_cast<int>(std::count(form->Log.begin(), form->Log.end(), "KeyClick"));
    }

    TApplication application;
    TTestForm* form = nullptr;
    const QPoint key = Q(OnKey);
    const QPoint offKey = Q(OnBackground);
};

TEST_F(QtSpeedButtonTest, DrawsNothingUntilThePointerComesOver)
{
    EXPECT_EQ(form->Key->Look(), TButtonLook::Idle);
    EXPECT_EQ(Corners(), std::make_pair(Back(), Back()));
    // Never fills its inside, in any look.
    MoveTo(*form, key);
    Press(*form, key);
    EXPECT_EQ(Window().grab().toImage().pixel(20, 20), Back());
    Release(*form, key);
}

TEST_F(QtSpeedButtonTest, FramesRaisedUnderThePointerSunkenWhenPressed)
{
    // With equal palette colours the raised and sunken pairs would be the same, and the checks
    // below could not tell them apart.
    ASSERT_NE(Light(), Dark());
    MoveTo(*form, key);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
    EXPECT_EQ(Corners(), std::make_pair(Light(), Dark()));

    Press(*form, key);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Sunken);
    EXPECT_EQ(Corners(), std::make_pair(Dark(), Light()));

    MoveTo(*form, offKey); // dragged off: raised
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
    EXPECT_EQ(Corners(), std::make_pair(Light(), Dark()));

    MoveTo(*form, key); // and back: sunken again
    EXPECT_EQ(form->Key->Look(), TButtonLook::Sunken);
    Release(*form, key);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);

    // Only a move made after the release brings back the idle look; while the button was held,
    // leaving it gave the raised one.
    MoveTo(*form, offKey);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Idle);
    EXPECT_EQ(Corners(), std::make_pair(Back(), Back()));
}

TEST_F(QtSpeedButtonTest, ClicksOnReleaseOverItAfterItIsUpAgain)
{
    // Starts as Sunken so that the final check fails if the handler never runs.
    TButtonLook lookAtClick = TButtonLook::Sunken;
    form->Key->OnClick = TNotifyEvent("", [&](TObject*) {
        lookAtClick = form->Key->Look();
        form->Log.push_back("KeyClick");
    });
    MoveTo(*form, key);
    Press(*form, key);
    EXPECT_EQ(Clicks(), 0) << "a press alone does not click";
    Release(*form, key);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(lookAtClick, TButtonLook::Raised);
}

TEST_F(QtSpeedButtonTest, ReleaseElsewhereRightAndMiddleButtonsDoNotClick)
{
    MoveTo(*form, key);
    Press(*form, key);
    MoveTo(*form, offKey);
    Release(*form, offKey);
    EXPECT_EQ(Clicks(), 0);

    Click(*form, key, Qt::RightButton);
    Click(*form, key, Qt::MiddleButton);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised) << "right press does not push it";

    // Pressed elsewhere and released over it: no click either.
    MoveTo(*form, offKey);
    Press(*form, offKey);
    MoveTo(*form, key);
    // The press went to the background, which keeps the mouse until this release, so the key gets
    // no click.
    Release(*form, key);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(QtSpeedButtonTest, DoubleClickClicksTwice)
{
    DoubleClick(*form, key);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
}

TEST_F(QtSpeedButtonTest, ClicksOverItsWholeRectangle)
{
    // The key covers 10 to 29 on both axes, 20 pixels each way, so 9 and 30 are the first
    // coordinates outside.
    for (const QPoint corner : {QPoint(10, 10), QPoint(29, 10), QPoint(10, 29), QPoint(29, 29)}) {
        Click(*form, corner);
    }
    EXPECT_EQ(Clicks(), 4);
    for (const QPoint outside : {QPoint(9, 10), QPoint(30, 29), QPoint(29, 30)}) {
        Click(*form, outside);
    }
    EXPECT_EQ(Clicks(), 4);
}

} // namespace
} // namespace zimbalo::test
