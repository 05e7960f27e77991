// How the form hands the mouse to its controls: topmost control under the pointer,
// the capture after a press, the enter/leave rules for hover, the pointer's shape
// and keys.

#include "RecordingPlatform.h"
#include "TestForm.h"

#include "widgets/Application.h"

#include <gtest/gtest.h>

#include <utility>

namespace zimbalo::test {
namespace {

using Lines = std::vector<std::string>;

// Fixture with a shown form whose handlers write what reached them into Log. The tests act through
// the form's event methods and compare the lines.
class RoutingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeTestForm(&application);
        form->Show();
    }
    // Empties the log while reading it, so each expectation covers what happened since the one
    // before.
    Lines TakeLog() { return std::exchange(form->Log, {}); }

    RecordingPlatform platform;
    TApplication application;
    TTestForm* form = nullptr;
};

TEST_F(RoutingTest, TopmostControlTakesThePressWithItsOwnCoordinates)
{
    Click(*form, OnBackground);
    Click(*form, OnText); // the label lies over the background
    Click(*form, OnKey);  // the speed button too
    // The label's line reads 10,10 because the position is counted from the label's own corner.
    // One line for each click also shows that the background under the label and the button got
    // nothing.
    EXPECT_EQ(TakeLog(), (Lines{"BackMouseDown 40,40", "TextMouseDown 10,10", "KeyClick"}));
}

TEST_F(RoutingTest, AnyButtonAndDoubleClicksReachMouseDown)
{
    Click(*form, OnBackground, TMouseButton::mbRight);
    EXPECT_EQ(TakeLog(), (Lines{"BackMouseDown right 40,40"}));
    // A double click arrives as two presses, the first of them a plain one; the releases leave no
    // line.
    DoubleClick(*form, OnBackground);
    EXPECT_EQ(TakeLog(), (Lines{"BackMouseDown 40,40", "BackMouseDown double 40,40"}));
}

TEST_F(RoutingTest, KeyColouredPixelsAreNotPartOfTheWindow)
{
    EXPECT_EQ(form->ControlAt(OnBackground), form->Back);
    EXPECT_EQ(form->ControlAt(InHole), nullptr);
    EXPECT_EQ(form->ControlAt(PicKeyCorner), nullptr);
    // Points beside the window give no control, just as the key-coloured ones do.
    EXPECT_EQ(form->ControlAt({-1, 5}), nullptr);
    EXPECT_EQ(form->ControlAt({100, 5}), nullptr);
    Click(*form, InHole);
    Click(*form, PicKeyCorner);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(RoutingTest, HoverEntersAndLeavesOnItsVisiblePixels)
{
    MoveTo(*form, OnBackground);
    MoveTo(*form, OnPic);
    MoveTo(*form, {61, 21}); // moving inside: no new enter
    EXPECT_EQ(TakeLog(), Lines{"PicEnter"});
    // This corner lies in the picture's rectangle but has the key colour, so the pointer counts as
    // having left.
    MoveTo(*form, PicKeyCorner);
    EXPECT_EQ(TakeLog(), Lines{"PicLeave"});
    MoveTo(*form, OnPic);
    form->MouseLeave(); // the pointer leaves the window
    EXPECT_EQ(TakeLog(), (Lines{"PicEnter", "PicLeave"}));
    EXPECT_EQ(form->HoverControl(), nullptr);
}

TEST_F(RoutingTest, WhileAButtonIsHeldNobodyElseEntersOrLeaves)
{
    // Pressed on the key and dragged over the picture: the picture does not light.
    MoveTo(*form, OnKey);
    Press(*form, OnKey);
    MoveTo(*form, OnPic, ssLeft);
    form->MouseLeave(); // nor does anything leave while the key holds the mouse
    Release(*form, OnPic);
    EXPECT_EQ(TakeLog(), Lines{});
    // The release happened over the picture, so the key did not click, but it keeps its hover
    // look: hover is not worked out again until the next move.
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
    // The first move after the release sets things right.
    MoveTo(*form, {61, 21});
    EXPECT_EQ(TakeLog(), Lines{"PicEnter"});
    EXPECT_EQ(form->Key->Look(), TButtonLook::Idle);
}

TEST_F(RoutingTest, CaptureLastsUntilEveryButtonIsUp)
{
    MoveTo(*form, OnPic);
    Press(*form, OnPic);
    // Built with Input because Press would report the right button as the only one held.
    form->MouseDown(Input(*form, OnBackground, TMouseButton::mbRight, ssLeft | ssRight));
    EXPECT_EQ(form->CaptureControl(), form->Pic) << "a second button goes to the same control";
    // The held flags are those after the event. The left one is still set, and that keeps the
    // capture.
    form->MouseUp(Input(*form, OnBackground, TMouseButton::mbRight, ssLeft));
    EXPECT_EQ(form->CaptureControl(), form->Pic) << "the left button is still down";
    Release(*form, OnPic);
    EXPECT_EQ(form->CaptureControl(), nullptr);
    // No line from the background, although the right button was pressed over it: the capture sent
    // that press to the picture.
    EXPECT_EQ(TakeLog(), (Lines{"PicEnter", "PicClick"}));
}

TEST_F(RoutingTest, PressedPictureStaysLitWhenDraggedOffAndDoesNotClick)
{
    MoveTo(*form, OnPic);
    Press(*form, OnPic);
    MoveTo(*form, OnBackground, ssLeft);
    EXPECT_EQ(TakeLog(), Lines{"PicEnter"}) << "no leave while it holds the mouse";
    Release(*form, OnBackground);
    EXPECT_EQ(TakeLog(), Lines{}) << "released outside: no click";
    // The leave that was held back during the drag comes with this first move after the release.
    MoveTo(*form, {41, 41});
    EXPECT_EQ(TakeLog(), Lines{"PicLeave"});
}

TEST_F(RoutingTest, PictureClicksOnceForADoubleClickAndOnlyWithTheLeftButton)
{
    Click(*form, OnPic);
    EXPECT_EQ(TakeLog(), (Lines{"PicEnter", "PicClick"}));
    Click(*form, OnPic, TMouseButton::mbRight);
    Click(*form, OnPic, TMouseButton::mbMiddle);
    EXPECT_EQ(TakeLog(), Lines{});
    // Two presses and two releases, yet one click. There is no new PicEnter, as the pointer has
    // been on the picture since the first Click.
    DoubleClick(*form, OnPic);
    EXPECT_EQ(TakeLog(), Lines{"PicClick"});
}

TEST_F(RoutingTest, PointerIsAHandOverAControlThatAsksForIt)
{
    RecordingWindow& window = RecordingPlatform::WindowOf(*form);
    form->Pic->SetCursor(crHandPoint);
    MoveTo(*form, OnPic);
    EXPECT_EQ(window.pointer, PointerShape::Hand);
    MoveTo(*form, OnBackground);
    EXPECT_EQ(window.pointer, PointerShape::Arrow);
    // Brings the hand back first; without this the arrow checked below would be left over from the
    // background.
    MoveTo(*form, OnPic);
    MoveTo(*form, PicKeyCorner);
    EXPECT_EQ(window.pointer, PointerShape::Arrow) << "a hole is no part of the picture";
}

TEST_F(RoutingTest, KeysGoToTheKeyPressHandlerOnly)
{
    for (const char key : std::string("7+\r")) {
        form->KeyPress(key);
    }
    EXPECT_EQ(TakeLog(), (Lines{"FormKeyPress 7", "FormKeyPress +", "FormKeyPress \r"}));
    // Enter was among the keys, and it must not have pushed the button either.
    EXPECT_EQ(form->Key->Look(), TButtonLook::Idle);
}

} // namespace
} // namespace zimbalo::test
