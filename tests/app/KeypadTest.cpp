// The calculator window with the mouse: every key reaches the engine, the click
// rules of the keypad, the error box, and the keyboard reaching nothing.

#include "ModalBox.h"
#include "WindowFixture.h"

#include "engine/KeyReplay.h"
#include "mainwindow/MainWindowDefinition.h"

#include <QTest>

namespace zimbalo::test {
namespace {

// Drives the calculator window with mouse events and checks the display text, the key frames and
// the error box. SetUp runs the base fixture first and only then starts the window from its
// definition, so a test begins with "0" displayed. Most tests send a string of keys through Keys
// and read the result with Display. Where the exact point, button or moment matters, they send the
// move, press and release to Handle() themselves, in window pixels.
class KeypadTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Start(BrenvikDefinition());
    }
};

TEST_F(KeypadTest, StartsShowingZeroWithNoKeyFramed)
{
    EXPECT_EQ(Display(), "0");
    EXPECT_EQ(Widget().size(), QSize(430, 561));
    EXPECT_EQ(Widget().windowTitle(), "Zimbalo");
    EXPECT_TRUE(Widget().windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->Tlo->Picture().GetSize(), (Size{430, 561}));
    for (const TControl* control : window->Controls()) {
        // The window's controls are of several kinds; the cast picks out the speed buttons and
        // skips the rest.
        if (const auto* key = dynamic_cast<const TSpeedButton*>(control); key != nullptr) {
            EXPECT_EQ(key->Look(), TButtonLook::Idle) << key->Name();
        }
    }
}

TEST_F(KeypadTest, KeyFramesOverThePaintedKey)
{
    const Rect bounds = window->Pk7->BoundsRect();
    const QRect key(bounds.left, bounds.top, bounds.width, bounds.height);
    // Two opposite corner pixels are enough to tell the frames apart: a raised frame is light at
    // the top left and dark at the bottom right, a sunken one the reverse.
    const auto corners = [&] {
        const QImage picture = Widget().grab().toImage();
        return std::make_pair(picture.pixel(key.topLeft()), picture.pixel(key.bottomRight()));
    };
    // Taken before the pointer reaches the key, as the idle picture that the last corner check
    // must find again.
    const auto painted = corners();
    const QRgb light = Widget().palette().color(QPalette::Light).rgb();
    const QRgb dark = Widget().palette().color(QPalette::Dark).rgb();
    QTest::mouseMove(Handle(), key.center());
    EXPECT_EQ(corners(), std::make_pair(light, dark)) << "raised";
    QTest::mousePress(Handle(), Qt::LeftButton, {}, key.center());
    EXPECT_EQ(corners(), std::make_pair(dark, light)) << "sunken";
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, key.center());
    QTest::mouseMove(Handle(), QPoint(137, 300));
    EXPECT_EQ(corners(), painted) << "idle: the painted key unchanged";
    EXPECT_EQ(Display(), "7");
}

TEST_F(KeypadTest, TwoPlusThreeEqualsFive)
{
    Keys("2+3=");
    EXPECT_EQ(Display(), "5");
}

// Each key, clicked in the middle of a chain, does to the display exactly what
// the engine does for the same keys.
TEST_F(KeypadTest, EveryKeyReachesItsHandler)
{
    // The 12 in front gives an operator its operand and a digit something to be appended to. The
    // last sequence also types a digit after the sign change.
    const char* const sequences[] = {
        "120=",  "121=",  "122=",  "123=",  "124=",  "125=", "126=", "127=", "128=", "129=",
        "12.5=", "12+3=", "12-3=", "12*3=", "12/3=", "12=",  "12c",  "12b",  "12n",  "12n3="};
    for (const char* sequence : sequences) {
        // One window serves all the sequences while the engine beside it is new each time, so the
        // window is cleared to start level with it.
        Keys("c");
        Keys(sequence);
        TestCalculator expected;
        expected.Press(sequence);
        EXPECT_EQ(Display(), expected.calc.Caption()) << sequence;
    }
}

TEST_F(KeypadTest, DigitKeysCarryTheirTextInTheirHint)
{
    const std::pair<const TSpeedButton*, const char*> keys[] = {
        {window->Pk0, "0"}, {window->Pk1, "1"}, {window->Pk2, "2"}, {window->Pk3, "3"},
        {window->Pk4, "4"}, {window->Pk5, "5"}, {window->Pk6, "6"}, {window->Pk7, "7"},
        {window->Pk8, "8"}, {window->Pk9, "9"}, {window->PkK, "."}};
    for (const auto& [key, text] : keys) {
        EXPECT_EQ(key->Hint(), text);
    }
}

TEST_F(KeypadTest, DigitHandlerTakesOnlyKeys)
{
    try {
        // Called directly with a sender that is no speed button. The cast must fail before
        // anything is entered, which the unchanged "0" confirms.
        window->Pk0Click(window->Tlo);
        FAIL() << "a picture was taken for a key";
    } catch (const Exception& failure) {
        EXPECT_EQ(failure.Message(), "Invalid class typecast");
    }
    EXPECT_EQ(Display(), "0");
}

TEST_F(KeypadTest, DoubleClickEntersTwice)
{
    const QPoint five = Centre(window->Pk5);
    QTest::mouseMove(Handle(), five);
    // Qt reports the second press of a double click as an event of its own kind, and the key has
    // to take it as one more press.
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, five);
    EXPECT_EQ(Display(), "55");
}

TEST_F(KeypadTest, DragOffRightAndMiddleButtonsEnterNothing)
{
    const QPoint seven = Centre(window->Pk7);
    QTest::mouseMove(Handle(), seven);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, seven);
    // The button is still held here, so the release falls 40 pixels below the key's centre, off
    // the key, and the press alone must enter nothing.
    QTest::mouseMove(Handle(), seven + QPoint(0, 40));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, seven + QPoint(0, 40));
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseMove(Handle(), seven);
        QTest::mousePress(Handle(), button, {}, seven);
        QTest::mouseRelease(Handle(), button, {}, seven);
    }
    EXPECT_EQ(Display(), "0");
}

TEST_F(KeypadTest, EqualsReactsOverItsWholeHeight)
{
    // Rows 378 and 476 are the first and last that work as =, giving 2+3=5. One row further out on
    // either side, the click misses and the 3 just typed stays displayed.
    const std::pair<int, const char*> cases[] = {
        {378, "5"}, {427, "5"}, {476, "5"}, {377, "3"}, {477, "3"}};
    for (const auto& [y, display] : cases) {
        Keys("c2+3");
        const QPoint point(330, y);
        QTest::mouseMove(Handle(), point);
        QTest::mousePress(Handle(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, point);
        EXPECT_EQ(Display(), display) << "top " << y;
    }
}

TEST_F(KeypadTest, KeyboardChangesNothing)
{
    Keys("7");
    QTest::keyClicks(&Widget(), "123+4=.");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace,
                              Qt::Key_Delete, Qt::Key_Space, Qt::Key_F1}) {
        QTest::keyClick(&Widget(), key);
    }
    QTest::keyClick(&Widget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(Display(), "7");
    EXPECT_TRUE(Widget().isVisible());
    // A recorded operator need not change the display by itself, so = is pressed to bring out one
    // that the keyboard might have left pending.
    Keys("=");
    EXPECT_EQ(Display(), "7") << "no operation was recorded";
}

TEST_F(KeypadTest, NotANumberShowsTheBoxAndTheWindowGoesOn)
{
    // The box takes the active window as its parent, so this window must be active before the box
    // opens.
    Widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Widget()));
    // 5 becomes -5 with n, and b removes the 5, which leaves a lone minus sign that cannot be read
    // as a number.
    Keys("5nb");
    ASSERT_EQ(Display(), "-");
    ModalBox box;
    // Armed before the click, because the modal box opens while + is being handled.
    box.Expect();
    Keys("+");
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(box.Caption(), "Zimbalo");
    EXPECT_EQ(box.Text(), "'-' is not a valid floating point value.");
    EXPECT_EQ(box.ButtonCount(), 1);
    EXPECT_FALSE(box.OkHasIcon()) << "OK is a plain button";
    EXPECT_EQ(box.Icon(), QMessageBox::Critical);
    EXPECT_EQ(box.Parent(), &Widget()) << "owned by the active window";
    EXPECT_EQ(Display(), "-");
    EXPECT_NE(window->PkPlus->Look(), TButtonLook::Sunken);
    // Had the 3 been appended to the minus sign, the display would read -3. Showing 3 means that
    // the digit began a new entry after the failure.
    Keys("3=");
    EXPECT_EQ(Display(), "3");
}

} // namespace
} // namespace zimbalo::test
