// A long run of random mouse input over the whole window (presses, releases,
// moves and double clicks of every button, through the QWindow as from a real
// pointer), error boxes answered as they come. Afterwards the calculator still
// works, and along the way the display was never empty, each picture button
// always showed one of its two pictures, and memory stopped growing.

#include "WindowFixture.h"
#include "common/Sanitizers.h"

#include "mainwindow/MainWindowDefinition.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

// AddressSanitizer keeps freed blocks in quarantine, so memory grows whatever
// the program does: there the growth is not measured.
constexpr bool measureMemory = !zimbalo::test::underAddressSanitizer;

namespace zimbalo::test {

// Takes the home-page openings, so that no browser is looked for.
class UrlSink : public QObject {
    Q_OBJECT
public:
    int opened = 0;
public slots:
    void Open(const QUrl& /*url*/) { ++opened; }
};

namespace {

// The offscreen platform says on every shape change and every box that it
// cannot shape or size-hint a window; the run makes thousands of them.
void QuietAboutMasks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("does not support setting window masks")) ||
        message.contains(QStringLiteral("does not support propagateSizeHints"))) {
        return;
    }
    qt_message_output(type, context, message);
}

// The process's peak resident memory (VmHWM) in KiB, or -1.
long PeakKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

class SoakTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QDesktopServices::setUrlHandler("https", &sink, "Open");
        QGuiApplication::setQuitOnLastWindowClosed(
            false); // the close picture hides it; we show it again
        previousHandler = qInstallMessageHandler(QuietAboutMasks);
        Start(BrenvikDefinition());
    }
    void TearDown() override
    {
        QGuiApplication::setQuitOnLastWindowClosed(true);
        qInstallMessageHandler(previousHandler);
        QDesktopServices::unsetUrlHandler("https");
        WindowTest::TearDown();
    }

    // After a click on the close or minimise picture, the window comes back.
    void Restore()
    {
        if (!Widget().isVisible() || Widget().isMinimized()) {
            Widget().showNormal();
        }
    }

    void ReleaseAll()
    {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseRelease(Handle(), button, {}, QPoint(137, 300));
        }
    }

    UrlSink sink;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(SoakTest, TwentyThousandRandomMouseEventsLeaveTheWindowWorking)
{
    // Every box that comes up is answered at once: a zero timer runs inside the
    // box's own loop.
    int boxes = 0;
    QTimer answer;
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start();

    const std::array<QImage, 2> closePictures{StorePicture("zam0"), StorePicture("zam1")};
    const std::array<QImage, 2> miniPictures{StorePicture("min0"), StorePicture("min1")};
    const auto showsOneOf = [](const TImage* picture, const std::array<QImage, 2>& pair) {
        const QImage shown = Shown(picture->Picture());
        return shown == pair[0] || shown == pair[1];
    };

    constexpr int count = 20000;
    constexpr std::array<Qt::MouseButton, 4> buttons{Qt::LeftButton, Qt::LeftButton,
                                                     Qt::RightButton, Qt::MiddleButton};
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> across(0, 429);
    std::uniform_int_distribution<int> down(0, 560);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> half(0, 1);
    std::uniform_int_distribution<int> keypadAcross(88, 355);
    std::uniform_int_distribution<int> keypadDown(276, 476);
    std::uniform_int_distribution<int> which(0, 3);
    QWindow* handle = Handle();
    long peakAtHalf = -1;
    for (int i = 0; i < count; ++i) {
        if (i == count / 2) {
            peakAtHalf = PeakKiB();
        }
        // Now and then, from whatever state the run is in, the keys that ask to
        // add the lone "-": an error box.
        if (i % 997 == 0) {
            ReleaseAll();
            Keys("5nb+");
        }
        // Half the points on the keypad, where most clicks do something. One draw
        // per statement: the order of arguments is the compiler's choice.
        const bool anywhere = half(random) == 0;
        const int left = anywhere ? across(random) : keypadAcross(random);
        const int top = anywhere ? down(random) : keypadDown(random);
        const QPoint point(left, top);
        const Qt::MouseButton button = buttons[static_cast<std::size_t>(which(random))];
        const int action = kind(random);
        if (action < 3) {
            QTest::mouseMove(handle, point);
        } else if (action < 5) {
            QTest::mousePress(handle, button, {}, point);
        } else if (action < 7) {
            QTest::mouseRelease(handle, button, {}, point);
        } else if (action < 9) {
            QTest::mousePress(handle, button, {}, point); // a click: both where the pointer is
            QTest::mouseRelease(handle, button, {}, point);
        } else {
            QTest::mouseDClick(handle, button, {}, point);
        }
        Restore();
        // Moves of the window while a button is held can take it far away: back.
        if (std::abs(Widget().x()) > 4000 || std::abs(Widget().y()) > 4000) {
            Widget().move(100, 100);
        }
        ASSERT_FALSE(Display().empty()) << "after event " << i;
        ASSERT_TRUE(showsOneOf(window->PkX, closePictures)) << "close picture, after event " << i;
        ASSERT_TRUE(showsOneOf(window->PkMini, miniPictures))
            << "minimise picture, after event " << i;
    }
    ReleaseAll();
    const long peakAtEnd = PeakKiB();
    answer.stop();

    Restore();
    Keys("c2+3=");
    EXPECT_EQ(Display(), "5");
    EXPECT_GT(boxes, 0) << "the run should have met the error box";
    std::cout << "error boxes: " << boxes << ", home page opened: " << sink.opened
              << ", peak memory " << peakAtHalf << " KiB at half, " << peakAtEnd
              << " KiB at the end\n";
    if (measureMemory) {
        ASSERT_GT(peakAtHalf, 0);
        EXPECT_LT(peakAtEnd - peakAtHalf, 1024) << "peak memory grew over the second half";
    }
}

} // namespace
} // namespace zimbalo::test

#include "SoakTest.moc"
