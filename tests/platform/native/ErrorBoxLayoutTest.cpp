// The error box's lines and layout, measured with lettering of 5 pixels a byte
// so that every width can be checked by eye.

#include "platform/native/ErrorBoxLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zimbalo::test {
namespace {

// Widths count bytes, not characters, so they follow from string lengths: 24 bytes come to 120
// pixels, and a two-byte UTF-8 letter takes 10.
int FiveABytes(std::string_view run)
{
    return static_cast<int>(run.size()) * 5;
}

struct BreakCase {
    const char* name;
    const char* text;
    // In pixels, so at 5 a byte 50 holds ten bytes. Zero is a legal input and has its own case.
    int maxWidth;
    std::vector<std::string> lines;
};

// Its name only: the default printer shows the case's bytes, pointers
// included, which gave the tests other names in every build.
void PrintTo(const BreakCase& c, std::ostream* out)
{
    *out << c.name;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique
// within one instantiation, so a new case's name has to keep to that.
std::string NameOf(const testing::TestParamInfo<BreakCase>& test)
{
    return test.param.name;
}

// The two instantiations below share this fixture and its one test body; new cases need only a
// table entry.
class BreakMessageTest : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakMessageTest, GivesTheLinesShown)
{
    const BreakCase& c = GetParam();
    EXPECT_EQ(BreakMessage(c.text, c.maxWidth, FiveABytes), c.lines);
}

// The longest line here is 45 bytes, 225 pixels, well under 420, so only the line breaks in the
// text can split it. A break ends a line and does not open another: "one\r\n" gives one line,
// while "one\n\n" gives "one" and an empty line. An empty text still gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Breaks, BreakMessageTest,
    testing::Values(BreakCase{"Empty", "", 420, {""}},
                    BreakCase{
                        "OneLine", "Floating point overflow.", 420, {"Floating point overflow."}},
                    BreakCase{"NewLine", "one\ntwo", 420, {"one", "two"}},
                    BreakCase{"CarriageReturnNewLine", "one\r\ntwo", 420, {"one", "two"}},
                    BreakCase{"BreakAtTheEndAddsNoLine", "one\r\n", 420, {"one"}},
                    BreakCase{"LoneBreak", "\n", 420, {""}},
                    BreakCase{"EmptyLineKept", "one\n\ntwo", 420, {"one", "", "two"}},
                    BreakCase{"TwoBreaksAtTheEnd", "one\n\n", 420, {"one", ""}},
                    BreakCase{"StartUpFailure",
                              "Exception EFoo in module zimbalo at 0001A2B3.\r\nNo window.\r\n",
                              420,
                              {"Exception EFoo in module zimbalo at 0001A2B3.", "No window."}}),
    NameOf);

// The limit is inclusive: "aaaa bbbb" is nine bytes, exactly 45 pixels, and stays whole. A word
// too long for any line starts on a fresh one and is then cut: at 50 pixels the 25 letters after
// "ab" fall into pieces of 10, 10 and 5. With a width of 0 each line still takes one character, so
// breaking always moves forward.
INSTANTIATE_TEST_SUITE_P(
    Wraps, BreakMessageTest,
    testing::Values(
        BreakCase{"AtTheLastSpaceThatFits", "aaaa bbbb cccc", 45, {"aaaa bbbb", "cccc"}},
        BreakCase{"ExactFitStaysOnOneLine", "aaaa bbbbb", 50, {"aaaa bbbbb"}},
        BreakCase{"SpacesAtTheWrapAreDropped", "aaaa    bbbbbbbb", 50, {"aaaa", "bbbbbbbb"}},
        BreakCase{"SpacesAtTheEndAreDropped", "aaaa    ", 50, {"aaaa"}},
        BreakCase{"LeadingSpacesKept", "  ab", 50, {"  ab"}},
        BreakCase{"EachLineWrapsOnItsOwn", "aaa bbb\nccc ddd", 35, {"aaa bbb", "ccc ddd"}},
        BreakCase{"LongWordCutBetweenCharacters",
                  "ab abcdefghijklmnopqrstuvwxy",
                  50,
                  {"ab", "abcdefghij", "klmnopqrst", "uvwxy"}},
        // Two bytes a letter, 10 pixels: five letters a line, none cut in two.
        BreakCase{"CutKeepsUtf8Whole",
                  "\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85",
                  55,
                  {"\xC4\x85\xC4\x85\xC4\x85\xC4\x85\xC4\x85", "\xC4\x85\xC4\x85"}},
        // A byte that starts no valid sequence is a character of its own.
        BreakCase{"CutTakesStrayBytesOneByOne", "\xC4x\xC4x", 10, {"\xC4x", "\xC4x"}},
        BreakCase{"NoRoomStillOneCharacterALine", "abc", 0, {"a", "b", "c"}}),
    NameOf);

// For the tests in which the screen should not limit the box; the test of that limit uses a
// smaller size.
constexpr Size kScreen{1024, 768};

TEST(ErrorBoxLayoutTest, OneLineIsCentredAgainstTheIconAndTheButtonUnderBoth)
{
    // The expected positions are computed from default metrics, which match the layout only
    // because the call passes no metrics of its own.
    const ErrorBoxMetrics m;
    const ErrorBoxLayout layout =
        LayOutErrorBox("Floating point overflow.", FiveABytes, 0, kScreen);

    EXPECT_EQ(layout.lines, std::vector<std::string>{"Floating point overflow."});
    EXPECT_EQ(layout.icon, (Rect{m.margin, m.margin, m.iconSize, m.iconSize}));
    EXPECT_EQ(layout.text.x, m.margin + m.iconSize + m.iconGap);
    // The line is shorter than the icon, so half of the difference in height goes above it.
    EXPECT_EQ(layout.text.y, m.margin + (m.iconSize - m.lineHeight) / 2);
    // The message has 24 bytes at 5 pixels each. The caption width of 0 keeps the caption from
    // widening the box.
    EXPECT_EQ(layout.box.width, layout.text.x + 24 * 5 + m.margin);
    EXPECT_EQ(layout.button.GetSize(), m.button);
    EXPECT_EQ(layout.button.top, layout.icon.Bottom() + m.buttonGap);
    // Centred across the whole box, icon included, not under the text alone.
    EXPECT_EQ(layout.button.left, (layout.box.width - m.button.width) / 2);
    EXPECT_EQ(layout.box.height, layout.button.Bottom() + m.margin);
}

TEST(ErrorBoxLayoutTest, TextTallerThanTheIconPushesTheButtonDown)
{
    const ErrorBoxMetrics m;
    const ErrorBoxLayout layout = LayOutErrorBox("1\n2\n3\n4", FiveABytes, 0, kScreen);

    EXPECT_EQ(layout.text.y, m.margin);
    EXPECT_EQ(layout.icon.top, m.margin);
    // With four lines the text reaches lower than the icon, so the button's distance is measured
    // from the bottom of the text. In the one-line case above it is measured from the icon.
    EXPECT_EQ(layout.button.top, m.margin + 4 * m.lineHeight + m.buttonGap);
}

TEST(ErrorBoxLayoutTest, LongLinesWrapToTheTextWidth)
{
    const ErrorBoxMetrics m;
    // 40 times "word " is 200 bytes, or 1000 pixels on one line, which has to exceed the widest
    // text allowed for this test to wrap at all.
    const std::string words = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            text += "word ";
        }
        return text;
    }();
    const ErrorBoxLayout layout = LayOutErrorBox(words, FiveABytes, 0, kScreen);

    EXPECT_GT(layout.lines.size(), 1u);
    for (const std::string& line : layout.lines) {
        EXPECT_LE(FiveABytes(line), m.maxTextWidth) << line;
    }
    // An upper bound and not an equality, because wrapping at spaces can leave every line short of
    // the full text width.
    EXPECT_LE(layout.box.width, layout.text.x + m.maxTextWidth + m.margin);
}

TEST(ErrorBoxLayoutTest, NeverNarrowerThanTheCaptionOrTheButtonNeeds)
{
    const ErrorBoxMetrics m;
    // The caption's 300 is a minimum for the whole box, with no margins added, and it wins over a
    // 5 pixel message.
    EXPECT_EQ(LayOutErrorBox("x", FiveABytes, 300, kScreen).box.width, 300);
    EXPECT_EQ(
        LayOutErrorBox("", FiveABytes, 0, kScreen).box.width,
        std::max(m.button.width + 2 * m.margin, m.margin + m.iconSize + m.iconGap + m.margin));
}

TEST(ErrorBoxLayoutTest, StaysOnTheScreen)
{
    const ErrorBoxMetrics m;
    const Size small{200, 150};
    // Both directions ask for too much: 500 breaks and "end" make 501 lines, and the caption wants
    // 5000 pixels on a screen 200 wide.
    const ErrorBoxLayout layout =
        LayOutErrorBox(std::string(500, '\n') + "end", FiveABytes, 5000, small);

    EXPECT_EQ(layout.box.width, small.width);
    EXPECT_LE(layout.box.height, small.height);
    // Lines are dropped so that the button and margins keep their room. The division rounds down,
    // so no line is counted that would fit only in part.
    EXPECT_EQ(layout.lines.size(),
              static_cast<std::size_t>(
                  (small.height - 2 * m.margin - m.buttonGap - m.button.height) / m.lineHeight));
    EXPECT_EQ(layout.button.left, (small.width - m.button.width) / 2);
}

} // namespace
} // namespace zimbalo::test
