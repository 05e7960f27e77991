// Labels: how a text is broken into lines and placed in the label's rectangle,
// what the label draws and where, and sizing to the text.

#include "RecordingPlatform.h"
#include "TestForm.h"

#include "widgets/Application.h"
#include "widgets/TextLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <utility>

namespace zimbalo::test {
namespace {

// 5 pixels a character, lines 10 high (RecordingPlatform.h).
const FontSpec Font10{"Verdana", -10, true};

// One laid-out line reduced to what the tests compare: its characters and its position in the box.
// The defaulted comparison lets whole vectors of lines be checked in one expectation.
struct Placed {
    std::string text;
    Point at;
    friend bool operator==(const Placed&, const Placed&) = default;
};

// Lays the text out with the fixed-width engine and copies each line's characters out. LineText
// must be given the same text that was laid out; it also supplies the leading dots of a shortened
// line, as the tests below expect.
std::vector<Placed> Laid(std::string_view text, TextBox box, const FontSpec& font = Font10)
{
    std::vector<Placed> lines;
    for (const TextLine& line : LayOutText(FixedTextEngine(), font, text, box).lines) {
        lines.push_back({LineText(text, line), line.at});
    }
    return lines;
}

// GoogleTest finds this through argument-dependent lookup for its failure messages, so it has to
// stay in the namespace of Placed.
void PrintTo(const Placed& line, std::ostream* out)
{
    *out << '"' << line.text << "\" at " << line.at.x << "," << line.at.y;
}

using H = HorizontalAlignment;
using V = VerticalAlignment;

TEST(TextLayout, LinesArePlacedByTheAlignments)
{
    struct Case {
        const char* what;
        TextBox box;
        std::vector<Placed> lines;
    };
    // The text is 15 wide and 10 high. Centring halves the space left over and rounds down, below
    // zero too: (100 - 15) / 2 gives 42, but (10 - 15) / 2 gives -3. Plain integer division would
    // give -2 in the last two cases.
    const Case cases[] = {
        {"left, top", {{100, 30}, H::Left, V::Top}, {{"abc", {0, 0}}}},
        {"centred both ways", {{100, 30}, H::Centre, V::Centre}, {{"abc", {42, 10}}}},
        {"right, bottom", {{100, 30}, H::Right, V::Bottom}, {{"abc", {85, 20}}}},
        {"wider than the box, no wrap", {{10, 30}, H::Centre, V::Top}, {{"abc", {-3, 0}}}},
        {"higher than the box: centred and overhanging",
         {{100, 5}, H::Left, V::Centre},
         {{"abc", {0, -3}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Laid("abc", c.box), c.lines) << c.what;
    }
}

TEST(TextLayout, WrapBreaksAtSpacesElseAnywhereInALongerWord)
{
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // A character is 5 wide, so 30 holds six and "0.333333333" breaks after "0.3333"; the 20
    // characters of the number with an exponent take exactly 100 and stay whole. An empty text
    // still gives one empty line, as does the gap between two line breaks in a row.
    const Case cases[] = {
        {"ab cd ef", 30, {"ab cd", "ef"}},
        {"ab   cd", 20, {"ab", "cd"}},            // the spaces at a break go
        {"0.333333333", 30, {"0.3333", "33333"}}, // a display text: no spaces
        {"ab 123456789", 30, {"ab", "123456", "789"}},
        {"-9.9998134772683E-15", 100, {"-9.9998134772683E-15"}},
        {"a\nbc\n\nd", 100, {"a", "bc", "", "d"}}, // line breaks always break
        {"", 30, {""}},
        {"abc", 1, {"a", "b", "c"}}, // one character a line at least
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (const Placed& line : Laid(c.text, {{c.width, 100}, H::Left, V::Top, true})) {
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines) << '"' << c.text << "\" in " << c.width;
    }
    // Each line is centred by its own width, the block by its full height: two lines of 10 in 40
    // start at 10, and the second line, 25 wide, starts at (30 - 25) / 2 = 2.
    EXPECT_EQ(Laid("0.333333333", {{30, 40}, H::Centre, V::Centre, true}),
              (std::vector<Placed>{{"0.3333", {0, 10}}, {"33333", {2, 20}}}));
    EXPECT_EQ(Laid("ab cd ef", {{100, 40}, H::Left, V::Top, false}),
              (std::vector<Placed>{{"ab cd ef", {0, 0}}}))
        << "no wrap: one line";
}

// The display's font (21 pixels: 10 a character, lines 20 high) in a box 120
// wide: 12 characters fit at 20 pixels, 20 at the floor of 12 pixels.
TEST(TextLayout, OneWordIsShrunkOntoOneLineAndFailingThatShownByItsEnd)
{
    const FontSpec display{"Verdana", -21, true};
    struct Case {
        const char* text;
        int height; // the font's character height drawn
        const char* shown;
        Point at;
    };
    // The engine's width is characters x height / 2, so 12 characters take 126 at 21 and 120 at
    // 20; 17 take 127 at 15 and 119 at 14. A smaller font also makes the line lower, which moves
    // it down in the box: at 12 it is 9 + 2 = 11 high and starts at (57 - 11) / 2 = 23. Of the 30
    // digits the floor has room for 20 characters: three dots and the last 17 digits.
    const Case cases[] = {
        {"1234567890", 21, "1234567890", {7, 18}},
        {"123456789012", 20, "123456789012", {0, 18}},           // 12 x 10 > 120: one pixel smaller
        {"0.333333333333333", 14, "0.333333333333333", {0, 22}}, // the largest height that fits
        {"-1.2345678901234E-30", 12, "-1.2345678901234E-30", {0, 23}}, // just fits at the floor
        {"123456789012345678901234567890",
         12,
         "...45678901234567890",
         {0, 23}}, // the end that fits
        {"", 21, "", {60, 18}},
    };
    for (const Case& c : cases) {
        const TextBlock block = LayOutText(FixedTextEngine(), display, c.text,
                                           {{120, 57}, H::Centre, V::Centre, true, 12});
        // An assertion, because the checks below read the first line and need it to exist.
        ASSERT_EQ(block.lines.size(), 1u) << c.text;
        // The block names the font it was laid out for. Drawing has to use that one: after
        // shrinking, the font asked for would be too wide for the box.
        EXPECT_EQ(block.font, (FontSpec{"Verdana", -c.height, true})) << c.text;
        EXPECT_EQ(LineText(c.text, block.lines[0]), c.shown) << c.text;
        EXPECT_EQ(block.lines[0].at, c.at) << c.text;
    }
    // A font smaller than the floor is not shrunk; texts with spaces wrap as ever;
    // without wrap the text is one line as it is.
    EXPECT_EQ(Laid("1234567890123", {{50, 20}, H::Left, V::Top, true, 12}),
              (std::vector<Placed>{{"...7890123", {0, 0}}}));
    // "345678" takes exactly the 30 there are, so once the space has given a break nothing is cut
    // to dots.
    EXPECT_EQ(Laid("12 345678", {{30, 20}, H::Left, V::Top, true, 12}),
              (std::vector<Placed>{{"12", {0, 0}}, {"345678", {0, 10}}}));
    // The text is 126 wide in a box of 100. With wrapping off neither the shrinking nor the dots
    // apply, and the line overhangs on the right.
    EXPECT_EQ(Laid("123456789012", {{100, 30}, H::Left, V::Top, false, 12}, display),
              (std::vector<Placed>{{"123456789012", {0, 0}}}));
}

TEST(TextLayout, ExtentIsTheWidestLineByAllLines)
{
    // The longest line gives the width, 4 x 5 = 20, and two lines of 10 the height. An empty text
    // keeps the height of one line.
    const TextBlock block = LayOutText(FixedTextEngine(), Font10, "abcd\nab", {{100, 0}});
    EXPECT_EQ(block.extent, (Size{20, 20}));
    EXPECT_EQ(LayOutText(FixedTextEngine(), Font10, "", {{100, 0}}).extent, (Size{0, 10}));
}

// Records the text drawn, in window coordinates, with the clip at the time.
class TextCanvas final : public Canvas {
public:
    struct Drawn {
        std::string text;
        Point at;
        FontSpec font;
        Rgb colour;
        Rect clip;
    };

    // Origin and clip go on the stack as a pair, so one Restore undoes every Translate and ClipTo
    // since the matching Save. Restore takes the top entry, so it needs a Save before it.
    void Save() override { saved_.push_back({origin_, clip_}); }
    void Restore() override
    {
        std::tie(origin_, clip_) = saved_.back();
        saved_.pop_back();
    }
    void Translate(Point by) override { origin_ = origin_ + by; }
    // The rectangle comes in coordinates of the current origin, while the clip is kept in those of
    // the window. Intersecting means that the clip can shrink but not grow until Restore.
    void ClipTo(const Rect& rect) override { clip_ = clip_.Intersected(rect.Translated(origin_)); }
    void DrawPicture(Point, const Picture&) override {}
    void FillRect(const Rect&, Rgb) override {}
    void DrawText(Point at, std::string_view text, const FontSpec& font, Rgb colour) override
    {
        // The text is copied, since a string_view need not outlive the call.
        drawn.push_back({std::string(text), at + origin_, font, colour, clip_});
    }

    std::vector<Drawn> drawn;

private:
    Point origin_;
    // Reaches 10000 to each side of the origin, so that a recorded clip is the work of the ClipTo
    // calls and not of this start value.
    Rect clip_{-10000, -10000, 20000, 20000};
    std::vector<std::pair<Point, Rect>> saved_;
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeTestForm(&application);
        label = form->Text; // at (10, 50), 80 x 20, transparent, fixed size
        // At -10 a line holds 16 characters and two lines fill the label's height exactly; the
        // positions expected below rest on this.
        label->Font()->SetHeight(-10);
        label->Font()->SetColor(0x000C0C0C);
    }
    std::vector<TextCanvas::Drawn> Drawn()
    {
        // A fresh canvas for each call, so that the result holds this one paint and nothing from
        // an earlier caption.
        TextCanvas canvas;
        form->Paint(canvas, form->ClientRect());
        return canvas.drawn;
    }

    // Declared before the application so that it is installed by the time the application and the
    // form are made, and is destroyed after the application.
    RecordingPlatform platform;
    TApplication application;
    TTestForm* form = nullptr;
    TLabel* label = nullptr;
};

TEST_F(LabelTest, DrawsItsLinesInItsFontAndColourCutToItsRectangle)
{
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetWordWrap(true);
    label->SetCaption("one two three four"); // 18 characters, 16 fit a line
    // The first line is 65 wide and starts at (80 - 65) / 2 = 7, "four" is 20 wide and starts at
    // 30. Window coordinates add the label's corner, (10, 50).
    const std::vector<TextCanvas::Drawn> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "one two three");
    EXPECT_EQ(drawn[0].at, (Point{10 + 7, 50}));
    EXPECT_EQ(drawn[1].text, "four");
    EXPECT_EQ(drawn[1].at, (Point{10 + 30, 60}));
    EXPECT_EQ(drawn[0].font, label->Font()->Description());
    EXPECT_EQ(drawn[0].colour, MakeRgb(12, 12, 12));
    EXPECT_EQ(drawn[0].clip, label->BoundsRect());

    // Four lines are 40 high in a label of 20, so the block starts 10 above it. The last line
    // starts at 70, the label's bottom edge, and is still handed to the canvas: the clip does the
    // cutting, not the layout.
    label->SetCaption("1\n2\n3\n4"); // higher than the label: centred and cut
    const std::vector<TextCanvas::Drawn> tall = Drawn();
    ASSERT_EQ(tall.size(), 4u);
    EXPECT_EQ(tall[0].at.y, 50 - 10);
    EXPECT_EQ(tall[3].clip, label->BoundsRect());
}

TEST_F(LabelTest, AWrappingLabelKeepsANumberOnOneLineInASmallerFont)
{
    // The display's font: 10 pixels a character at 21, 6 at the floor of 12.
    label->Font()->SetHeight(-21);
    label->SetBounds(10, 50, 120, 57);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetWordWrap(true);
    // At the floor 120 pixels hold 20 characters. The second caption has just that many and stays
    // whole; the third has 23 and gives up its first six digits for three dots.
    const struct {
        const char* caption;
        int height;
        const char* drawn;
    } cases[] = {
        {"0", -21, "0"},
        {"-9.9998134772683E-15", -12, "-9.9998134772683E-15"},
        {"12345678901234567890123", -12, "...78901234567890123"},
    };
    for (const auto& c : cases) {
        label->SetCaption(c.caption);
        const std::vector<TextCanvas::Drawn> drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u) << c.caption;
        EXPECT_EQ(drawn[0].text, c.drawn);
        EXPECT_EQ(drawn[0].font.height, c.height) << c.caption;
        EXPECT_EQ(drawn[0].font.name, label->Font()->Name()) << "the same face";
        EXPECT_GE(drawn[0].at.x, 10) << c.caption << ": inside the label";
    }
    EXPECT_EQ(label->Font()->Height(), -21) << "the label's own font stays as it is";
}

TEST_F(LabelTest, AnOpaqueLabelFillsItsRectangleWithTheFormsColourATransparentOneDoesNot)
{
    // Render leaves text out, so this pixel shows the ground alone. An opaque ground has to turn
    // up both in the painted window and in the composed picture.
    EXPECT_EQ(Render(*form).Pixel({12, 52}), BackColour);
    label->SetTransparent(false);
    EXPECT_EQ(Render(*form).Pixel({12, 52}), KeyColour);
    EXPECT_EQ(form->ComposedPicture().Pixel({12, 52}), KeyColour) << "part of the shape's picture";
}

TEST_F(LabelTest, AutoSizeTakesTheSizeOfTheText)
{
    // Without wrapping both sides follow the caption: four characters give 20 x 10, then six
    // characters in the longer of two lines give 30 x 20. The corner stays where it was.
    label->SetAutoSize(true);
    label->SetCaption("WWWW");
    EXPECT_EQ(label->BoundsRect(), (Rect{10, 50, 20, 10}));
    label->SetCaption("a\nbcdefg");
    EXPECT_EQ(label->BoundsRect(), (Rect{10, 50, 30, 20}));
    // The width kept is the 30 left by the caption before, so the order of these calls matters.
    // Six characters fit, each of the three words gets its own line, and the height becomes 3 x
    // 10.
    label->SetWordWrap(true); // wrapping keeps the width and takes the lines' height
    label->SetCaption("abc defgh ij");
    EXPECT_EQ(label->BoundsRect(), (Rect{10, 50, 30, 30}));
    label->SetAutoSize(false);
    label->SetCaption("W");
    EXPECT_EQ(label->BoundsRect(), (Rect{10, 50, 30, 30})) << "a fixed label keeps its size";
}

TEST_F(LabelTest, AFixedLabelMeasuresNothingUntilItIsPainted)
{
    // Read after SetUp, so that questions asked while the form was made do not count. Measuring in
    // a setter or for the shape would raise the counter before Drawn does.
    const int before = platform.text.asked;
    label->SetCaption("12345");
    label->SetWordWrap(true);
    form->ComposedPicture();
    EXPECT_EQ(platform.text.asked, before) << "no font is needed to make the window or its shape";
    Drawn();
    EXPECT_GT(platform.text.asked, before);
}

TEST(Font, TheDefinitionsFontAsTheBackEndIsAskedForIt)
{
    TFont font;
    EXPECT_EQ(font.Description(), (FontSpec{"Tahoma", -11}));
    font.SetName("Verdana");
    font.SetHeight(21);
    // The style is a set of bits at the enumerators' positions. Bold and strike-out come out as
    // the first and last of the four flags. The height keeps its sign: 21 here, -11 by default.
    font.SetStyle(1u << fsBold | 1u << fsStrikeOut);
    EXPECT_EQ(font.Description(), (FontSpec{"Verdana", 21, true, false, false, true}));
}

} // namespace
} // namespace zimbalo::test
