// The carried faces against Qt drawing the same fonts on this machine (the
// offscreen platform, fonts through fontconfig): the same metrics and widths as
// the Qt back end's text engine, so lines wrap and shrink alike, and lettering
// that looks like QPainter's.
#include "glyphs/CarriedFace.h"
#include "glyphs/GlyphText.h"
#include "platform/qt/QtText.h"
#include "widgets/TextLayout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

namespace zimbalo {
namespace {

// Each test gets fresh engines. They are built after SetUpTestSuite has run, so the application
// object already exists when qt_ is constructed.
class QtAgreementTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Qt picks its platform while the application object is constructed, so this must come
        // first. The offscreen platform needs no display server.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to argc and argv, so these must live as long as it
        // does. Being static, they and the application last until the process ends and serve all
        // the tests here.
        static int argc = 1;
        static char name[] = "glyphs_qt_test";
        static char* argv[] = {name, nullptr};
        static QGuiApplication application(argc, argv);
    }

    QtTextEngine qt_;
    GlyphTextEngine carried_;
};

// A negative height is a character size in pixels, a positive one a cell height, and 0 asks for
// the default size.
FontSpec Verdana(int height)
{
    return {"Verdana", height, true};
}

TEST_F(QtAgreementTest, MetricsOfEveryCarriedFace)
{
    for (const CarriedFace& face : CarriedFaces()) {
        const CarriedFaceData& data = face.Data();
        // The request is built from the face's own data, with the size negated, so Qt is asked for
        // exactly the size that the face was made at.
        const FontSpec font{std::string(data.family), -data.pixelSize, data.bold};
        const FontMetrics metrics = qt_.Metrics(font);
        EXPECT_EQ(face.Ascent(), metrics.ascent) << data.family << " " << data.pixelSize;
        EXPECT_EQ(face.Descent(), metrics.descent) << data.family << " " << data.pixelSize;
    }
}

TEST_F(QtAgreementTest, CellHeightsAndTheDefaultSizeAsTheQtBackEndReadsThem)
{
    for (int height = 0; height <= 28; ++height) {
        const FontMetrics qt = qt_.Metrics(Verdana(height));
        // What Qt makes of a cell height is read back from its font. Outside 12 to 21 the carried
        // side has just a nearest size to offer, and a comparison would set, say, a 12 pixel face
        // against Qt's 11.
        const int pixelSize = qt_.FontOf(Verdana(height)).pixelSize();
        if (pixelSize < 12 || pixelSize > 21) {
            continue; // not carried at scale 1
        }
        const FontMetrics carried = carried_.Metrics(Verdana(height));
        EXPECT_EQ(carried.ascent, qt.ascent) << "cell height " << height;
        EXPECT_EQ(carried.descent, qt.descent) << "cell height " << height;
    }
}

TEST_F(QtAgreementTest, WidthsOfNumbersAtEveryDisplayHeight)
{
    const char* numbers[] = {"0",   "0.333333333333333", "-1.23456789012345E-300", "1E20", "-INF",
                             "NAN", "8.00000000000001",  "...7777777777777777777"};
    for (int height = 12; height <= 21; ++height) {
        for (const char* number : numbers) {
            // Widths must be equal to the pixel. Long numbers are the hard case: if each advance
            // were rounded by itself, the 22 characters of "-1.23456789012345E-300" could drift by
            // up to 11 pixels.
            EXPECT_EQ(carried_.Width(Verdana(-height), number), qt_.Width(Verdana(-height), number))
                << number << " at " << height << " px";
        }
    }
}

TEST_F(QtAgreementTest, WidthsOfTitlesWithKerning)
{
    // Latin-1 as label texts are: "Å", "é", "ü", "ß".
    const char* titles[] = {"Zimbalo",          "AVATAR Typ", "To Wa Ye",    "\xC5ngstr\xF6m",
                            "caf\xE9 \xFC\xDF", "L'Y\"A",     "(1 + 2) = 3?"};
    // Pairs such as "AV", "To" and "Wa" are usually kerned, so leaving out kerning would show
    // here. Each accented letter is one byte, unlike in the messages below.
    for (const char* title : titles) {
        EXPECT_EQ(carried_.Width(Verdana(-16), title), qt_.Width(Verdana(-16), title)) << title;
    }
}

TEST_F(QtAgreementTest, WidthsOfRandomAsciiAtTheDisplaySize)
{
    // The fixed seed makes the generator give the same numbers on each run, so with the same
    // standard library a failing text comes up again.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> character(0x20, 0x7E);
    std::uniform_int_distribution<int> length(1, 30);
    for (int round = 0; round < 300; ++round) {
        // The length is drawn from 1 to 30, so the text is not empty; the spaces are overwritten
        // below.
        std::string text(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : text) {
            c = static_cast<char>(character(random));
        }
        EXPECT_EQ(carried_.Width(Verdana(-21), text), qt_.Width(Verdana(-21), text)) << text;
    }
}

TEST_F(QtAgreementTest, MessageWidthsOfUtf8Text)
{
    QFont font("DejaVu Sans");
    // A size in pixels does not depend on the screen's resolution, and 12 is the message face's
    // size at scale 1.
    font.setPixelSize(12);
    const QFontMetrics qt(font);
    const char* messages[] = {"Nie mo\xC5\xBCna odczyta\xC4\x87 pliku okno2.bmp.",
                              "\xC5\xBB\xC3\xB3\xC5\x82w \xC5\x9Bpi \xC4\x85 \xC4\x98",
                              "Access violation at address 0040A1B2. Read of address 00000000.",
                              "OK"};
    for (const char* message : messages) {
        // RunWidth must decode UTF-8 for this face: "mo\xC5\xBCna" is six bytes but five
        // characters, and counting bytes would make the line too wide.
        EXPECT_EQ(RunWidth(MessageFace(), message),
                  qt.horizontalAdvance(QString::fromUtf8(message)))
            << message;
    }
}

TEST_F(QtAgreementTest, TheDisplayLaysOutAsUnderQt)
{
    // The display's box (window definition: 241 x 57, centred, wrapped, one word
    // shrunk down to 12 pixels) and the title's (191 x 24).
    const TextBox display{
        {241, 57}, HorizontalAlignment::Centre, VerticalAlignment::Centre, true, 12};
    const TextBox title{{191, 24}, HorizontalAlignment::Centre, VerticalAlignment::Centre};
    const struct {
        FontSpec font;
        TextBox box;
        const char* text;
    } cases[] = {
        {Verdana(-21), display, "0"},
        {Verdana(-21), display, "0.333333333333333"},
        {Verdana(-21), display, "-0.333333333333333"},
        {Verdana(-21), display, "-1.23456789012345E-300"},
        {Verdana(-21), display, "123456789012345678901234567890"},
        {Verdana(-21), display, "99999999999999999999999.5"},
        {Verdana(-21), display, "Division by zero ends here"},
        {Verdana(-16), title, "Zimbalo"},
    };
    for (const auto& c : cases) {
        // Both engines go through the same layout code, so a difference comes from their metrics
        // or widths.
        const TextBlock carried = LayOutText(carried_, c.font, c.text, c.box);
        const TextBlock qt = LayOutText(qt_, c.font, c.text, c.box);
        // The block holds the font that the layout settled on, so this also checks that both sides
        // shrank to the same height.
        EXPECT_EQ(carried.font, qt.font) << c.text;
        EXPECT_EQ(carried.extent, qt.extent) << c.text;
        // This must stop the test on a mismatch, since the loop below indexes both lists by the
        // same `i`.
        ASSERT_EQ(carried.lines.size(), qt.lines.size()) << c.text;
        for (std::size_t i = 0; i < qt.lines.size(); ++i) {
            EXPECT_EQ(carried.lines[i].start, qt.lines[i].start) << c.text;
            EXPECT_EQ(carried.lines[i].length, qt.lines[i].length) << c.text;
            EXPECT_EQ(carried.lines[i].ellipsis, qt.lines[i].ellipsis) << c.text;
            EXPECT_EQ(carried.lines[i].at, qt.lines[i].at) << c.text;
        }
    }
}

// `text` drawn black on white by QPainter and by the carried glyphs, `scale`
// times as large, and how far apart they are.
struct Comparison {
    int inkQt = 0; // sum of coverage, in 255ths of a pixel
    int inkCarried = 0;
    int meanDifference = 0; // over the pixels either one inked, 0..255
    Rect boundsQt;
    Rect boundsCarried;
};

// Reading red is enough for black lettering on white, where ink darkens it. A blank image gives
// the default Rect. United has to treat that starting value as empty, or the bounds would stretch
// to the origin.
Rect InkBounds(const QImage& image)
{
    Rect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(image.pixel(x, y)) != 255) {
                bounds = bounds.United({x, y, 1, 1});
            }
        }
    }
    return bounds;
}

Comparison Compare(const FontSpec& font, int scale, const std::string& text)
{
    const QtTextEngine qtText;
    // The 8 leaves a margin of 4 on each side, before scaling: a text 50 wide at scale 2 gets (50
    // + 8) * 2 = 116 pixels.
    const int width = (qtText.Width(font, text) + 8) * scale;
    const int height = (qtText.Metrics(font).Height() + 8) * scale;
    QImage qt(width, height, QImage::Format_RGB32);
    // Set before the painter opens, this lets Qt draw in unscaled coordinates while it renders
    // glyphs at the larger size. The carried side is given real pixels instead, hence its 4 *
    // scale.
    qt.setDevicePixelRatio(scale);
    qt.fill(Qt::white);
    {
        // The painter's scope ends before the image is read, so its drawing is finished by then.
        QPainter painter(&qt);
        painter.setFont(qtText.FontOf(font));
        painter.setPen(Qt::black);
        // QPainter places text by its base line, so the ascent is added here. GlyphPainter takes
        // the top of the line.
        painter.drawText(QPoint(4, 4 + qtText.Metrics(font).ascent), Latin1(text));
    }
    Picture picture = Picture::Filled({width, height}, MakeRgb(255, 255, 255));
    GlyphPainter().DrawText(picture, {4 * scale, 4 * scale}, picture.Bounds(),
                            DisplayScale::FromQuarters(4 * scale), text, font, MakeRgb(0, 0, 0));
    // This image wraps the picture's pixels without copying them, so `picture` must outlive it.
    // The stride is counted in pixels and QImage wants bytes per line, hence the 4.
    QImage carried(reinterpret_cast<const uchar*>(picture.Row(0)), width, height,
                   picture.Stride() * 4, QImage::Format_RGB32);

    Comparison result;
    int inked = 0;
    int difference = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Inverted so that white counts as 0 and full black as 255.
            const int a = 255 - qRed(qt.pixel(x, y));
            const int b = 255 - qRed(carried.pixel(x, y));
            result.inkQt += a;
            result.inkCarried += b;
            // Pixels left white by both sides are not counted, or the margins would water down the
            // mean.
            if (a != 0 || b != 0) {
                ++inked;
                difference += std::abs(a - b);
            }
        }
    }
    // Without ink there is nothing to divide by. Otherwise two inked pixels that differ by 100 and
    // 0 give a mean of 50.
    result.meanDifference = inked == 0 ? 0 : difference / inked;
    result.boundsQt = InkBounds(qt);
    result.boundsCarried = InkBounds(carried);
    // To look at the lettering by eye, set this variable to an existing folder. Names are built
    // from height, scale and text length, such as 16-2-7-qt.png, so a new case with the same three
    // values would overwrite another's images.
    if (std::getenv("GLYPHS_TEST_IMAGES") != nullptr) {
        const QString name = QString("%1/%2-%3-%4")
                                 .arg(qgetenv("GLYPHS_TEST_IMAGES"))
                                 .arg(-font.height)
                                 .arg(scale)
                                 .arg(text.size());
        qt.save(name + "-qt.png");
        carried.save(name + "-carried.png");
    }
    return result;
}

TEST_F(QtAgreementTest, RunsLookLikeQPaintersOwn)
{
    const struct {
        FontSpec font;
        std::string text;
    } cases[] = {
        {Verdana(-16), "Zimbalo"},
        {Verdana(-21), "0.333333333333333"},
        {Verdana(-21), "-1.5E-7 NAN"},
        {Verdana(-12), "-1.23456789012345E-300"},
        {Verdana(-16), "\xC5ngstr\xF6m AVA"},
    };
    for (const auto& c : cases) {
        // Compare takes whole scales, so the quarter steps in between are not set against Qt here.
        for (const int scale : {1, 2}) {
            const Comparison result = Compare(c.font, scale, c.text);
            const std::string what = c.text + " at scale " + std::to_string(scale);
            // The same ink within 3 %, in the same place within a pixel each way,
            // and pixels that differ only at the edges of strokes.
            EXPECT_NEAR(result.inkCarried, result.inkQt, result.inkQt * 3 / 100) << what;
            EXPECT_NEAR(result.boundsCarried.left, result.boundsQt.left, 1) << what;
            EXPECT_NEAR(result.boundsCarried.top, result.boundsQt.top, 1) << what;
            EXPECT_NEAR(result.boundsCarried.Right(), result.boundsQt.Right(), 1) << what;
            EXPECT_NEAR(result.boundsCarried.Bottom(), result.boundsQt.Bottom(), 1) << what;
            // On a range of 255 this allows a mean difference of just under 19 %.
            EXPECT_LT(result.meanDifference, 48) << what;
        }
    }
}

} // namespace
} // namespace zimbalo
