// The real window moved between screens of device pixel ratio 1 and 1.5
// (ScreensTestMain.cpp): it takes the fine pictures on the dense screen, cut and
// drawn at that scale, and goes back to its own pictures on the other.

#include "WindowFixture.h"

#include "mainwindow/MainWindowDefinition.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace zimbalo::test {
namespace {

class ScreenChangeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        UseFineSkin(BrenvikFineSkin());
    }
    void TearDown() override
    {
        UseFineSkin({});
        WindowTest::TearDown();
    }
};

TEST_F(ScreenChangeTest, TheWindowTakesTheScaleOfTheScreenItIsMovedTo)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the two screens of ScreensTestMain.cpp";
    Start(BrenvikDefinition());
    // Waits, with a generous deadline, for what the window system delivers later.
    const auto eventually = [](const auto& condition) { return QTest::qWaitFor(condition, 10000); };
    const auto on = [this](const char* name) {
        return [this, name] { return Widget().screen()->name() == QLatin1String(name); };
    };
    window->Window().MoveTo({100, 100});
    ASSERT_TRUE(eventually(on("left")));
    EXPECT_TRUE(window->Tlo->FinePicture().IsNull());
    EXPECT_FALSE(window->Tlo->Picture().IsNull());

    window->Window().MoveTo({1300, 10});
    ASSERT_TRUE(eventually(on("right")));
    EXPECT_EQ(window->Window().Scale().Quarters(), 6);
    EXPECT_TRUE(eventually([this] { return !window->Tlo->FinePicture().IsNull(); }))
        << "the fine pictures at 1.5";
    EXPECT_EQ(window->Tlo->PictureSize(), (Size{430, 561}));
    Keys("2+3=");
    EXPECT_EQ(Display(), "5") << "the keys where they were";

    window->Window().MoveTo({100, 100});
    ASSERT_TRUE(eventually(on("left")));
    EXPECT_TRUE(eventually([this] { return !window->Tlo->Picture().IsNull(); }))
        << "its own pictures again at 1";
    EXPECT_TRUE(window->Tlo->FinePicture().IsNull());
}

} // namespace
} // namespace zimbalo::test
