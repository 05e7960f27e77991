// The display with real fonts: every text the engine shows stays on one line
// inside the yellow area, results whole, a long entry by its end.

#include "WindowFixture.h"

#include "mainwindow/MainWindowDefinition.h"
#include "widgets/Platform.h"

#include <QTest>

#include <algorithm>

namespace zimbalo::test {
namespace {

// Where the display's letters lie in a picture of the window: the pixels of the
// display's rectangle that differ from its yellow ground, and the bands of rows
// holding any of them.
struct Ink {
    QRect extent;  // the smallest rectangle holding every lettered pixel
    int bands = 0; // runs of rows holding letters, with empty rows between
};

Ink InkIn(const QImage& picture, const QRect& area, QRgb ground)
{
    Ink ink;
    bool previousRowInked = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool inked = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((picture.pixel(x, y) & 0xFFFFFFu) != (ground & 0xFFFFFFu)) {
                inked = true;
                ink.extent |= QRect(x, y, 1, 1);
            }
        }
        ink.bands += inked && !previousRowInked ? 1 : 0;
        previousRowInked = inked;
    }
    return ink;
}

class DisplayTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Start(BrenvikDefinition());
    }

    QRect DisplayRect() const
    {
        const Rect bounds = window->Calc->BoundsRect();
        return {bounds.left, bounds.top, bounds.width, bounds.height};
    }

    // The display's letters as the window shows them, with one pixel of the
    // yellow around the label included, where nothing may be drawn.
    Ink Shown() const
    {
        const QImage picture = Widget().grab().toImage();
        const QRect display = DisplayRect();
        const QRgb ground = picture.pixel(display.topLeft());
        return InkIn(picture, display.adjusted(-1, -1, 1, 1), ground);
    }
};

TEST_F(DisplayTest, ResultsShowWholeOnOneLine)
{
    // Results of keys, and the longest forms of the engine's number text.
    const struct {
        const char* keys;
        const char* display;
    } typed[] = {
        {"1/3=", "0.333333333333333"},
        {"8-8.00000000000001=", "-9.9998134772683E-15"},
        {"12345678901234567890=", "1.23456789012346E19"},
    };
    std::vector<std::string> texts;
    for (const auto& t : typed) {
        Keys("c");
        Keys(t.keys);
        EXPECT_EQ(Display(), t.display) << t.keys;
        texts.push_back(Display());
    }
    texts.insert(texts.end(),
                 {"0", "123456789012345", "-12345678901234.5", "-1.23456789012345E-300",
                  "-1.23456789012345E-308", "-8.88888888888888E-300"});
    const QRect display = DisplayRect();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        window->Calc->SetCaption(text);
        const Ink ink = Shown();
        EXPECT_EQ(ink.bands, 1) << "one line";
        EXPECT_TRUE(display.adjusted(1, 1, -1, -1).contains(ink.extent))
            << "letters from " << ink.extent.left() << "," << ink.extent.top() << " to "
            << ink.extent.right() << "," << ink.extent.bottom() << ": cut at the display's edges";

        const TextBlock& block = window->Calc->Lines();
        ASSERT_EQ(block.lines.size(), 1u);
        const TextLine& line = block.lines[0];
        EXPECT_FALSE(line.ellipsis) << "a result is shown whole";
        EXPECT_LE(-block.font.height, 21);
        EXPECT_GE(-block.font.height, TLabel::kSmallestShrunkHeight);
        EXPECT_EQ(block.font.name, "Verdana");
        EXPECT_TRUE(block.font.bold);
        // The letters span what was measured: the text drawn is the text laid out.
        EXPECT_NEAR(ink.extent.width(), line.width, 4);
    }
}

TEST_F(DisplayTest, AResultKeepsTheLargestHeightThatFits)
{
    window->Calc->SetCaption("1.23456789012346E19");
    const int shrunk = -window->Calc->Lines().font.height;
    EXPECT_LT(shrunk, 21) << "too wide at 21 pixels";
    FontSpec larger = window->Calc->Font()->Description();
    larger.height = -(shrunk + 1);
    EXPECT_GT(ThePlatform().Text().Width(larger, "1.23456789012346E19"), window->Calc->Width());
    window->Calc->SetCaption("12345");
    EXPECT_EQ(window->Calc->Lines().font.height, -21)
        << "a short text keeps the display's own font";
}

TEST_F(DisplayTest, ALongEntryShowsItsEndAfterAnEllipsis)
{
    const std::string entry = "12345678901234567890123456789012345678901234567890";
    Keys("c");
    Keys(entry);
    ASSERT_EQ(Display(), entry) << "the engine's text is unchanged";
    const TextBlock& block = window->Calc->Lines();
    ASSERT_EQ(block.lines.size(), 1u);
    const TextLine& line = block.lines[0];
    EXPECT_TRUE(line.ellipsis);
    EXPECT_EQ(line.start + line.length, entry.size()) << "the digits just typed are shown";
    EXPECT_GT(line.length, 15u);
    EXPECT_EQ(-block.font.height, TLabel::kSmallestShrunkHeight);
    const Ink ink = Shown();
    EXPECT_EQ(ink.bands, 1);
    EXPECT_TRUE(DisplayRect().adjusted(1, 1, -1, -1).contains(ink.extent))
        << "cut at the display's edges";
    EXPECT_NEAR(ink.extent.width(), line.width, 4);
}

} // namespace
} // namespace zimbalo::test
