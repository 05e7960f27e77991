// The window's chrome: pictures from the store, hover, shape, moving,
// minimising, closing, the home-page link; and the creation handler's failure.

#include "ModalBox.h"
#include "WindowFixture.h"

#include "mainwindow/MainWindowDefinition.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QUrl>

namespace zimbalo::test {

// Takes the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Addresses in the order they arrive; the count tells one opening from two.
    std::vector<QUrl> opened;
public slots:
    // Has to be a slot: QDesktopServices finds it by the name "Open" through the meta-object
    // system, which is also why the class carries Q_OBJECT and the moc output is included at the
    // end.
    void Open(const QUrl& url) { opened.push_back(url); }
};

namespace {

// Starts the window from the unedited definition before each test. Tests that must prepare
// something before Start derive from WindowTest instead.
class ChromeTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Start(BrenvikDefinition());
    }
    void MoveTo(QPoint point) { QTest::mouseMove(Handle(), point); }
};

TEST_F(ChromeTest, PlacedInTheMiddleOfTheScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen->geometry();
    // The primary screen need not begin at the virtual desktop's corner, which can even be
    // negative with another screen to its left, so the corner is passed separately.
    const QPoint desktop = screen->virtualGeometry().topLeft();
    const Point expected =
        TForm::CentredPosition({geometry.x(), geometry.y(), geometry.width(), geometry.height()},
                               {430, 561}, {desktop.x(), desktop.y()});
    EXPECT_EQ(Widget().pos(), QPoint(expected.x, expected.y));
}

// At ratio 1 the skin at twice the size is never used; a damaged one could not
// even be read.
TEST_F(WindowTest, AtRatioOneTheFineSkinPlaysNoPart)
{
    const std::vector<std::uint8_t> damaged(64, 0xEE);
    UseFineSkin(damaged);
    Start(BrenvikDefinition());
    UseFineSkin({});
    // The expectations below hold only at ratio 1, so any other ratio ends the test here.
    ASSERT_EQ(Widget().devicePixelRatioF(), 1.0);
    for (const TImage* picture : {window->Tlo, window->PkX, window->PkMini}) {
        EXPECT_TRUE(picture->FinePicture().IsNull()) << picture->Name();
    }
    // Hovering swaps in another picture, a second occasion on which a fine one could be fetched.
    QTest::mouseMove(Handle(), Centre(window->PkX));
    EXPECT_TRUE(window->PkX->FinePicture().IsNull());
    EXPECT_EQ(Shown(window->PkX->Picture()), StorePicture("zam1"));
}

TEST_F(ChromeTest, NormalButtonPicturesMatchTheBackgroundUnderThem)
{
    const Picture& background = window->Tlo->Picture();
    // While idle, each button picture repeats the piece of background it covers, so no seam shows.
    // The bounds checked below are the same rectangles, which ties the compared piece to where the
    // control really lies.
    EXPECT_EQ(window->PkX->Picture(), background.Copy({342, 100, 49, 51}));
    EXPECT_EQ(window->PkMini->Picture(), background.Copy({269, 63, 44, 51}));
    EXPECT_EQ(window->PkX->BoundsRect(), (Rect{342, 100, 49, 51}));
    EXPECT_EQ(window->PkMini->BoundsRect(), (Rect{269, 63, 44, 51}));
}

TEST_F(ChromeTest, PicturesAreShownFromTheUnpackedFilesWithoutACopy)
{
    // A picture of its own runs top to bottom; the store's bottom-up files are
    // wrapped where they were inflated, from their last row up.
    for (const TImage* picture : {window->Tlo, window->PkX, window->PkMini}) {
        // A negative stride means that the next row down lies earlier in memory, so the sign alone
        // tells a wrapped bottom-up file from a copy.
        EXPECT_LT(picture->Picture().Stride(), 0) << picture->Name();
    }
}

TEST_F(ChromeTest, HoverLightsTheCloseAndMinimisePictures)
{
    MoveTo(Centre(window->PkX));
    EXPECT_EQ(Shown(window->PkX->Picture()), StorePicture("zam1"));
    MoveTo(QPoint(137, 300));
    EXPECT_EQ(Shown(window->PkX->Picture()), StorePicture("zam0"));

    MoveTo(Centre(window->PkMini));
    EXPECT_EQ(Shown(window->PkMini->Picture()), StorePicture("min1"));
    // Sent by hand because no further move inside the window will tell it that the pointer has
    // gone; sendEvent runs the handler before it returns, so the next line sees the result.
    QEvent leave(QEvent::Leave); // straight out of the window
    QApplication::sendEvent(&Widget(), &leave);
    EXPECT_EQ(Shown(window->PkMini->Picture()), StorePicture("min0"));

    // A key-coloured corner inside the close picture's rectangle is no part of it.
    MoveTo(QPoint(342, 100));
    EXPECT_EQ(Shown(window->PkX->Picture()), StorePicture("zam0"));
}

TEST_F(ChromeTest, DraggingFromAKeyOverTheCloseButtonDoesNotLightIt)
{
    const QPoint key = Centre(window->PkUsun);
    MoveTo(key);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, key);
    MoveTo(Centre(window->PkX));
    EXPECT_EQ(Shown(window->PkX->Picture()), StorePicture("zam0"));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, Centre(window->PkX));
    EXPECT_TRUE(Widget().isVisible()) << "released over the close picture: no click";
}

TEST_F(ChromeTest, ShapeLeavesOutKeyColouredPixels)
{
    const Picture composed = window->ComposedPicture();
    const Rgb key = MakeRgb(221, 48, 134);
    int checked = 0;
    // Steps of 7 give 81 rows (0 to 560) of 62 columns (0 to 427), 5022 points in all, which the
    // check for more than 4000 below confirms were visited.
    for (int y = 0; y < 561; y += 7) {
        for (int x = 0; x < 430; x += 7) {
            EXPECT_EQ(Widget().mask().contains(QPoint(x, y)),
                      !SameColour(composed.Pixel({x, y}), key))
                << x << "," << y;
            ++checked;
        }
    }
    EXPECT_FALSE(Widget().mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(Widget().mask().contains(Centre(window->Calc)));
    EXPECT_EQ(window->ControlAt({0, 0}), nullptr);
    EXPECT_GT(checked, 4000);
}

TEST_F(ChromeTest, DraggingTheBodyOrTheTitleMovesTheWindowButNotTheDisplay)
{
    // Returns how far the window moved, measured from its position at the start of this call, so
    // earlier drags do not affect later ones.
    const auto drag = [&](QPoint from, QPoint by, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint before = Widget().pos();
        MoveTo(from);
        QTest::mousePress(Handle(), button, {}, from);
        MoveTo(from + by);
        // Positions are relative to the window, which may have moved under the pointer. With a
        // drag of (25, 5) from (137, 300) that moved the window, the pointer's spot (162, 305) has
        // become (137, 300); if the window stayed, nothing is subtracted.
        QTest::mouseRelease(Handle(), button, {}, from + by - (Widget().pos() - before));
        return Widget().pos() - before;
    };
    // Past Qt's drag distance; a nudge within it is a click.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    const QPoint by(distance + 15, 5);
    EXPECT_EQ(drag(QPoint(137, 300), by), by) << "background";
    EXPECT_EQ(drag(QPoint(137, 300), by, Qt::RightButton), by) << "background, right button";
    EXPECT_EQ(drag(Centre(window->Label1), by), by) << "title";
    // Each axis reaches the drag distance exactly while their sum is twice it: neither may start a
    // move.
    EXPECT_EQ(drag(QPoint(137, 300), QPoint(distance, -distance)), QPoint(0, 0))
        << "a nudge within the drag distance";
    EXPECT_EQ(drag(Centre(window->Calc), by), QPoint(0, 0)) << "display";
    EXPECT_EQ(drag(Centre(window->ImgLogo) + QPoint(0, 50), by), QPoint(0, 0)) << "logo strip";
}

TEST_F(ChromeTest, LogoOpensTheHomePageOnceEvenForADoubleClick)
{
    UrlCatcher catcher;
    // The handler takes only this scheme, so the home page's address must be an https one to
    // arrive here.
    QDesktopServices::setUrlHandler("https", &catcher, "Open");
    Click(window->ImgLogo);
    // Stops the test when nothing arrived, as the next line reads the first element.
    ASSERT_EQ(catcher.opened.size(), 1u);
    EXPECT_EQ(catcher.opened[0], QUrl(QStringLiteral(ZIMBALO_HOME_PAGE)));
    // mouseDClick sends two presses and two releases, yet the count may only go from 1 to 2, not
    // to 3.
    QTest::mouseDClick(Handle(), Qt::LeftButton, {}, Centre(window->ImgLogo));
    EXPECT_EQ(catcher.opened.size(), 2u);
    // The handler is registered for the whole process and would otherwise outlast this test.
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(window->ImgLogo->Cursor(), crHandPoint);
}

TEST_F(ChromeTest, MinimiseAndCloseThroughTheirPictures)
{
    Keys("42");
    Click(window->PkMini);
    // The state is a set of flags, so the minimised bit is tested rather than the whole value.
    EXPECT_TRUE(Widget().windowState() & Qt::WindowMinimized);
    Widget().showNormal();
    EXPECT_EQ(Display(), "42");

    // Closing the last window would otherwise make Qt quit the application that runs the tests;
    // the setting is application-wide, so it is put back afterwards.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    Click(window->PkX);
    EXPECT_FALSE(Widget().isVisible());
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

TEST_F(ChromeTest, NoHintIsEverShown)
{
    MoveTo(Centre(window->Pk7));
    // The event Qt sends when the pointer rests, delivered directly so that the test need not wait
    // for the delay.
    QHelpEvent help(QEvent::ToolTip, Centre(window->Pk7),
                    Widget().mapToGlobal(Centre(window->Pk7)));
    EXPECT_TRUE(QApplication::sendEvent(&Widget(), &help));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(Widget().toolTip().isEmpty());
}

// Does not start the window, so each test can edit the definition and prepare the message box
// first.
class CreationFailureTest : public WindowTest {};

TEST_F(CreationFailureTest, WindowIsStillMadeAndShown)
{
    const std::vector<std::uint8_t> definition = EditedDefinition("'menu'", "'menx'");
    ModalBox box;
    // Comes before Start because the box appears while Start is running.
    box.Expect();
    Start(definition);
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(box.Caption(), "Zimbalo");
    EXPECT_EQ(box.Text(), "Picture menu is missing.");
    EXPECT_TRUE(Widget().isVisible());
    EXPECT_TRUE(window->Tlo->Picture().IsNull()) << "the steps after the failure are not done";
    EXPECT_TRUE(window->PkX->Picture().IsNull());
    EXPECT_EQ(Display(), "0");
    EXPECT_EQ(window->Engine().State().NewEntry, 1) << "the engine was reset before the failure";
}

// Without its background the window cannot be shaped: it is the plain pink
// rectangle, which a press anywhere on the body moves and whose close picture
// (invisible, its picture not loaded) still closes.
TEST_F(CreationFailureTest, WithoutItsBackgroundTheWindowIsAPlainRectangleThatMovesAndCloses)
{
    const std::vector<std::uint8_t> definition = EditedDefinition("'menu'", "'menx'");
    ModalBox box;
    box.Expect();
    Start(definition);
    ASSERT_TRUE(box.Seen());
    EXPECT_FALSE(window->Shaped());
    // In Qt an empty mask means no mask at all: the whole rectangle shows and takes the mouse.
    EXPECT_TRUE(Widget().mask().isEmpty()) << "a plain rectangle";

    const QPoint corner(6, 6); // key-coloured in the skin
    const QPoint before = Widget().pos();
    QTest::mouseMove(Handle(), corner);
    QTest::mousePress(Handle(), Qt::LeftButton, {}, corner);
    const QPoint by(QGuiApplication::styleHints()->startDragDistance() + 15, 5);
    QTest::mouseMove(Handle(), corner + by);
    // Corrected for the window's own movement, as in the drag test above.
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, corner + by - (Widget().pos() - before));
    EXPECT_EQ(Widget().pos() - before, by) << "a press on the pink moves the window";

    QGuiApplication::setQuitOnLastWindowClosed(false);
    Click(window->PkX);
    EXPECT_FALSE(Widget().isVisible()) << "the close picture closes";
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

} // namespace
} // namespace zimbalo::test

#include "ChromeTest.moc"
