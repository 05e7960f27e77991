// The real window on a screen of device pixel ratio 2 (Qt's offscreen platform
// under QT_SCALE_FACTOR=2, which ScaledTestMain.cpp sets): it draws the skin
// made at twice the size, pixel for pixel, swaps the lit pictures at that size,
// keeps its hot spots on the painted keys, and cuts its shape so that the key
// colour never shows.

#include "WindowFixture.h"

#include "mainwindow/MainWindowDefinition.h"
#include "store/Store.h"
#include "toolkit/Reader.h"
#include "toolkit/Stream.h"

#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace zimbalo::test {
namespace {

constexpr QRgb Key = qRgb(221, 48, 134);

// The fine skin's store, read as the window reads it.
QImage FinePicture(const std::string& name)
{
    TDane store(nullptr);
    TMemoryStream definition(BrenvikFineSkin());
    ReadComponent(definition, store);
    TMemoryStream* stream = store.ItemByName(name)->GetStream();
    QImage picture;
    picture.loadFromData(stream->Memory(), static_cast<int>(stream->Size()), "BMP");
    return picture.convertToFormat(QImage::Format_RGB32);
}

// `area` (window pixels) of the window as painted, in screen pixels.
QImage Painted(QWidget& widget, const QRect& area)
{
    const QImage whole = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage piece = whole.copy(area.x() * 2, area.y() * 2, area.width() * 2, area.height() * 2);
    piece.setDevicePixelRatio(1);
    return piece;
}

// How many 2 x 2 blocks at even places are not one colour.
int MixedBlocks(const QImage& image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb first = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                     image.pixel(x + 1, y + 1) != first;
        }
    }
    return mixed;
}

// Which window pixels of a 430 x 561 window `region` holds, row by row.
std::vector<bool> PixelsOf(const QRegion& region)
{
    std::vector<bool> inside(430 * 561, false);
    for (const QRect& rect : region) {
        for (int y = std::max(rect.top(), 0); y <= std::min(rect.bottom(), 560); ++y) {
            for (int x = std::max(rect.left(), 0); x <= std::min(rect.right(), 429); ++x) {
                inside[static_cast<std::size_t>(y * 430 + x)] = true;
            }
        }
    }
    return inside;
}

// How many pixels of `shown` (screen pixels of the window from the window pixel
// `origin`) differ from `want` inside the window's shape `shape`: outside it
// nothing is painted.
int DifferingInShape(const QImage& shown, const QImage& want, const QRegion& shape, QPoint origin)
{
    if (shown.size() != want.size()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            differing += shape.contains(origin + QPoint(x / 2, y / 2)) &&
                         shown.pixel(x, y) != want.pixel(x, y);
        }
    }
    return differing;
}

class FineSkinTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "Qt scales by 2 (ScaledTestMain.cpp)";
        UseFineSkin(BrenvikFineSkin());
        Start(BrenvikDefinition());
    }
    void TearDown() override
    {
        UseFineSkin({});
        WindowTest::TearDown();
    }

    QRect Area(const TControl* control) const
    {
        const Rect r = control->BoundsRect();
        return {r.left, r.top, r.width, r.height};
    }
};

TEST_F(FineSkinTest, TheWindowShowsTheSkinMadeAtTwiceTheSize)
{
    const QImage menu = FinePicture("menu");
    ASSERT_EQ(menu.size(), QSize(860, 1122));
    EXPECT_GT(MixedBlocks(menu), 20000) << "the fine skin is not the small one magnified";

    // Inside the shape, everything but the labels' texts is the fine background,
    // pixel for pixel.
    const QImage shown = Painted(Widget(), QRect(0, 0, 430, 561));
    const std::vector<bool> shape = PixelsOf(Widget().mask());
    QRegion texts;
    for (const TControl* label : {window->Label1, window->Label2, window->Calc}) {
        texts += Area(label);
    }
    const std::vector<bool> text = PixelsOf(texts);
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < 1122; ++y) {
        for (int x = 0; x < 860; ++x) {
            const auto at = static_cast<std::size_t>(y / 2 * 430 + x / 2);
            if (shape[at] && !text[at]) {
                ++compared;
                differing += shown.pixel(x, y) != menu.pixel(x, y);
            }
        }
    }
    EXPECT_GT(compared, 860 * 1122 / 2);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(window->Tlo->BoundsRect(), (Rect{0, 0, 430, 561}))
        << "geometry in the window's pixels";
    EXPECT_TRUE(window->Tlo->Picture().IsNull()) << "no copy of the skin at 1 is kept";
    EXPECT_EQ(window->Tlo->PictureSize(), (Size{430, 561}));
}

TEST_F(FineSkinTest, LitPicturesAreSwappedAtTwiceTheSize)
{
    struct Case {
        const TImage* picture;
        const char* lit;
        const char* rest;
    };
    ASSERT_FALSE(Widget().mask().isEmpty());
    for (const Case& c :
         {Case{window->PkX, "zam1", "zam0"}, Case{window->PkMini, "min1", "min0"}}) {
        QTest::mouseMove(Handle(), Centre(c.picture));
        const QRect area = Area(c.picture);
        EXPECT_EQ(DifferingInShape(Painted(Widget(), area), FinePicture(c.lit), Widget().mask(),
                                   area.topLeft()),
                  0)
            << c.lit;
        QTest::mouseMove(Handle(), QPoint(137, 300));
        EXPECT_EQ(DifferingInShape(Painted(Widget(), area), FinePicture(c.rest), Widget().mask(),
                                   area.topLeft()),
                  0)
            << c.rest;
        EXPECT_EQ(Area(c.picture).size() * 2, FinePicture(c.lit).size())
            << "the picture's size in window pixels";
    }
}

TEST_F(FineSkinTest, HotSpotsStayOnThePaintedKeys)
{
    Keys("12+3=");
    EXPECT_EQ(Display(), "15");
    // The tall = from its top row to its bottom row.
    for (const QPoint at : {QPoint(309, 378), QPoint(355, 476)}) {
        Keys("c7");
        QTest::mouseMove(Handle(), at);
        QTest::mousePress(Handle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(Handle(), Qt::LeftButton, {}, at);
        Keys("+1=");
        EXPECT_EQ(Display(), "8") << at.x() << "," << at.y();
    }
}

// Qt's offscreen platform, like Wayland, cuts no finer than a window pixel: the
// shape then leaves out every window pixel with a key-coloured pixel of the fine
// skin, so the key colour shows nowhere.
TEST_F(FineSkinTest, CutInWindowPixelsTheShapeLeavesEveryKeyColouredPixelOut)
{
    ASSERT_TRUE(window->Shaped());
    const QRegion region = Widget().mask();
    ASSERT_FALSE(region.isEmpty());
    const std::vector<bool> shape = PixelsOf(region);
    const Picture fine = window->ComposedPicture(2);
    int kept = 0;
    for (int y = 0; y < 561; ++y) {
        for (int x = 0; x < 430; ++x) {
            if (!shape[static_cast<std::size_t>(y * 430 + x)]) {
                continue;
            }
            ++kept;
            for (const Point sub : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}}) {
                ASSERT_NE(fine.Pixel({x * 2 + sub.x, y * 2 + sub.y}) & 0xFFFFFFu, Key & 0xFFFFFFu)
                    << "key colour shows at " << x << "," << y;
            }
        }
    }
    EXPECT_GT(kept, 430 * 561 / 2) << "the body is kept";
    EXPECT_FALSE(region.contains(QPoint(6, 6)));
    EXPECT_TRUE(region.contains(QPoint(137, 300)));
}

} // namespace
} // namespace zimbalo::test
