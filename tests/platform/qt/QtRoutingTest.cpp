// How the form hands the mouse to its controls on Qt, through the window as a
// person would: topmost control under the pointer, the capture after a press,
// and the enter/leave rules for hover.

#include "QtTestForm.h"

#include "widgets/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>

namespace zimbalo::test {
namespace {

using Lines = std::vector<std::string>;

class QtRoutingTest : public ::testing::Test {
protected:
    void SetUp() override { form = MakeShownTestForm(&application); }
    Lines TakeLog() { return std::exchange(form->Log, {}); }
    QtWindow& Window() { return QtWindow::Of(*form); }

    TApplication application;
    TTestForm* form = nullptr;
    const QPoint background = Q(OnBackground);
    const QPoint pic = Q(OnPic);
    const QPoint picKeyCorner = Q(PicKeyCorner);
    const QPoint hole = Q(InHole);
    const QPoint key = Q(OnKey);
};

TEST_F(QtRoutingTest, TopmostControlTakesThePress)
{
    Press(*form, background);
    Release(*form, background);
    Press(*form, QPoint(20, 60)); // the label lies over the background
    Release(*form, QPoint(20, 60));
    Press(*form, key); // the speed button too
    Release(*form, key);
    EXPECT_EQ(TakeLog(), (Lines{"BackMouseDown 40,40", "TextMouseDown 10,10", "KeyClick"}));
}

TEST_F(QtRoutingTest, AnyButtonAndDoubleClicksReachMouseDown)
{
    Press(*form, background, Qt::RightButton);
    Release(*form, background, Qt::RightButton);
    const Lines log = TakeLog();
    EXPECT_EQ(log, (Lines{"BackMouseDown right 40,40"}));
    DoubleClick(*form, background);
    EXPECT_EQ(TakeLog(), (Lines{"BackMouseDown 40,40", "BackMouseDown double 40,40"}));
}

TEST_F(QtRoutingTest, KeyColouredPixelsAreNotPartOfTheWindow)
{
    EXPECT_EQ(form->ControlAt(OnBackground), form->Back);
    EXPECT_EQ(form->ControlAt(InHole), nullptr);
    EXPECT_EQ(form->ControlAt(PicKeyCorner), nullptr);
    EXPECT_TRUE(Window().mask().contains(background));
    EXPECT_FALSE(Window().mask().contains(hole));
    EXPECT_FALSE(Window().mask().contains(picKeyCorner));
    Press(*form, hole);
    Release(*form, hole);
    EXPECT_EQ(TakeLog(), Lines{});
}

TEST_F(QtRoutingTest, HoverEntersAndLeavesOnItsVisiblePixels)
{
    MoveTo(*form, background);
    MoveTo(*form, pic);
    MoveTo(*form, QPoint(61, 21)); // moving inside: no new enter
    EXPECT_EQ(TakeLog(), Lines{"PicEnter"});
    MoveTo(*form, picKeyCorner);
    EXPECT_EQ(TakeLog(), Lines{"PicLeave"});
    MoveTo(*form, pic);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Window(), &leave); // the pointer leaves the window
    EXPECT_EQ(TakeLog(), (Lines{"PicEnter", "PicLeave"}));
    EXPECT_EQ(form->HoverControl(), nullptr);
}

TEST_F(QtRoutingTest, WhileAButtonIsHeldNobodyElseEntersOrLeaves)
{
    // Pressed on the key and dragged over the picture: the picture does not light.
    MoveTo(*form, key);
    Press(*form, key);
    MoveTo(*form, pic);
    Release(*form, pic);
    EXPECT_EQ(TakeLog(), Lines{});
    EXPECT_EQ(form->Key->Look(), TButtonLook::Raised);
    // The first move after the release sets things right.
    MoveTo(*form, QPoint(61, 21));
    EXPECT_EQ(TakeLog(), Lines{"PicEnter"});
    EXPECT_EQ(form->Key->Look(), TButtonLook::Idle);
}

TEST_F(QtRoutingTest, PressedPictureStaysLitWhenDraggedOffAndDoesNotClick)
{
    MoveTo(*form, pic);
    Press(*form, pic);
    MoveTo(*form, background);
    EXPECT_EQ(TakeLog(), Lines{"PicEnter"}) << "no leave while it holds the mouse";
    Release(*form, background);
    EXPECT_EQ(TakeLog(), Lines{}) << "released outside: no click";
    MoveTo(*form, QPoint(41, 41));
    EXPECT_EQ(TakeLog(), Lines{"PicLeave"});
}

TEST_F(QtRoutingTest, PictureClicksOnceForADoubleClickAndOnlyWithTheLeftButton)
{
    Click(*form, pic);
    EXPECT_EQ(TakeLog(), (Lines{"PicEnter", "PicClick"}));
    Click(*form, pic, Qt::RightButton);
    EXPECT_EQ(TakeLog(), Lines{});
    QTest::mouseDClick(Window().windowHandle(), Qt::LeftButton, {}, pic);
    EXPECT_EQ(TakeLog(), Lines{"PicClick"});
}

TEST_F(QtRoutingTest, KeysGoToTheKeyPressHandlerOnly)
{
    QTest::keyClicks(&Window(), "7+");
    QTest::keyClick(&Window(), Qt::Key_Return);
    EXPECT_EQ(TakeLog(), (Lines{"FormKeyPress 7", "FormKeyPress +", "FormKeyPress \r"}));
}

} // namespace
} // namespace zimbalo::test
