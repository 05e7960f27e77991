// The flat speed button: its look in each situation (read from the window's
// pixels drawn in software) and when it clicks.

#include "RecordingPlatform.h"
#include "TestForm.h"

#include "widgets/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace zimbalo::test {
namespace {

// Each test gets its own recording platform, application and shown test form. It moves, presses
// and releases the pointer at points of the form, then checks three things: the key's Look(), the
// colours of its corner pixels in a rendered picture, and how many "KeyClick" lines the form's Log
// holds.
class SpeedButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same values as Light and Dark below; the two pairs must change together, or Raised()
        // and Sunken() no longer describe the frame.
        platform.highlight = MakeRgb(250, 240, 230);
        platform.shadow = MakeRgb(90, 80, 70);
        form = MakeTestForm(&application);
        form->Show();
    }

    // The colours of the key's corner pixels as drawn: top-left, bottom-right,
    // top-right and bottom-left. The bottom and right edges are drawn last, so
    // they have the corners they share with the top and left ones.
    std::vector<Rgb> Corners()
    {
        // The key starts at 10 and is 20 wide and high, so its last column and row are 10 + 20 - 1
        // = 29.
        const Picture picture = Render(*form);
        return {picture.Pixel({10, 10}), picture.Pixel({29, 29}), picture.Pixel({29, 10}),
                picture.Pixel({10, 29})};
    }
    std::vector<Rgb> Raised() const { return {Light, Dark, Dark, Dark}; }
    std::vector<Rgb> Sunken() const { return {Dark, Light, Light, Light}; }
    std::vector<Rgb> Idle() const { return {BackColour, BackColour, BackColour, BackColour}; }
    int Clicks() const
    {
        // Whole lines are compared, so what other handlers log is not counted.
        return static_cast<int>(std::count(form->Log.begin(), form->Log.end(), "KeyClick"));
    }

    // Members are destroyed in reverse order, so the platform outlives the application that is
    // declared after it.
    RecordingPlatform platform;
    TApplication application;
    TTestForm* form = nullptr;
    const Rgb Light = MakeRgb(250, 240, 230);
    const Rgb Dark = MakeRgb(90, 80, 70);
};

TEST_F(SpeedButtonTest, DrawsNothingUntilThePointerComesOverAndNeverFillsItsInside)
{
    EXPECT_EQ(form->Key->Look(), TButtonLook::Idle);
    EXPECT_EQ(Corners(), Idle());
    MoveTo(*form, OnKey);
    EXPECT_EQ(Render(*form).Pixel(OnKey), BackColour);
    Press(*form, OnKey);
    // One pixel in from the corner both ways: a frame two pixels wide would colour it.
    EXPECT_EQ(Render(*form).Pixel({11, 11}), BackColour) << "a frame one pixel wide";
    Release(*form, OnKey);
}

TEST_F(SpeedButtonTest, FramesRaisedUnderThePointerSunkenWhenPressedInTheSystemsColours)
{
    RecordingWindow& window = RecordingPlatform::WindowOf(*form);
    MoveTo(*form, OnKey);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
    EXPECT_EQ(Corners(), Raised());
    EXPECT_EQ(window.invalidated.back(), form->Key->BoundsRect()) << "the key is painted again";

    Press(*form, OnKey);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Sunken);
    EXPECT_EQ(Corners(), Sunken());

    // With the button still held, leaving the key gives Raised; Idle comes when the pointer leaves
    // after the release, as at the end of this test.
    MoveTo(*form, OnBackground, ssLeft); // dragged off: raised
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
    EXPECT_EQ(Corners(), Raised());

    MoveTo(*form, OnKey, ssLeft); // and back: sunken again
    EXPECT_EQ(form->Key->Look(), TButtonLook::Sunken);
    Release(*form, OnKey);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);

    MoveTo(*form, OnBackground);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Idle);
    EXPECT_EQ(Corners(), Idle());
}

TEST_F(SpeedButtonTest, ClicksOnReleaseOverItAfterItIsUpAgain)
{
    TButtonLook lookAtClick = TButtonLook::Sunken;
    // This takes the place of the form's own handler, so it has to log "KeyClick" itself for
    // Clicks() to count. lookAtClick starts as Sunken, so the last check fails unless the handler
    // saw the key up.
    form->Key->OnClick = TNotifyEvent("", [&](TObject*) {
        lookAtClick = form->Key->Look();
        form->Log.push_back("KeyClick");
    });
    MoveTo(*form, OnKey);
    Press(*form, OnKey);
    EXPECT_EQ(Clicks(), 0) << "a press alone does not click";
    Release(*form, OnKey);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(lookAtClick, TButtonLook::Raised);
}

TEST_F(SpeedButtonTest, ReleaseElsewhereRightAndMiddleButtonsDoNotClick)
{
    MoveTo(*form, OnKey);
    Press(*form, OnKey);
    MoveTo(*form, OnBackground, ssLeft);
    Release(*form, OnBackground);
    EXPECT_EQ(Clicks(), 0);

    Click(*form, OnKey, TMouseButton::mbRight);
    Click(*form, OnKey, TMouseButton::mbMiddle);
    EXPECT_EQ(Clicks(), 0);
    // The pointer is still over the key after both clicks, hence Raised and not Idle.
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised) << "right press does not push it";

    // Pressed elsewhere and released over it: no click either.
    MoveTo(*form, OnBackground);
    Press(*form, OnBackground);
    MoveTo(*form, OnKey, ssLeft);
    Release(*form, OnKey);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(SpeedButtonTest, DoubleClickClicksTwice)
{
    DoubleClick(*form, OnKey);
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
}

TEST_F(SpeedButtonTest, ClicksOverItsWholeRectangle)
{
    // The first and last pixels that belong to the key, 10 and 29 each way. The points further
    // down lie one pixel beyond an edge, at 9 or 30, and must leave the count at 4.
    for (const Point corner : {Point{10, 10}, Point{29, 10}, Point{10, 29}, Point{29, 29}}) {
        Click(*form, corner);
    }
    EXPECT_EQ(Clicks(), 4);
    for (const Point outside : {Point{9, 10}, Point{30, 29}, Point{29, 30}}) {
        Click(*form, outside);
    }
    EXPECT_EQ(Clicks(), 4);
}

} // namespace
} // namespace zimbalo::test
