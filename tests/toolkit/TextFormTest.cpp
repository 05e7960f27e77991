// The text form: known text ↔ known bytes, round trips of every value kind,
// normalising of loose text, and syntax errors with their lines.

#include "DefinitionBytes.h"
#include "TestComponents.h"
#include "common/Fails.h"
#include "common/TestBytes.h"

#include "base/Errors.h"
#include "textform/TextForm.h"

#include <gtest/gtest.h>

namespace zimbalo::test {
namespace {

// Written exactly as the converter writes it, with two spaces a level and the closing brace and
// bracket on the last line of their value, because the test compares the text character by
// character.
const char* const StoreText = R"(object Grafika: TDane
  OriginalSize = 1003134
  Ratio = '16,73%'
  StoredItems = <
    item
      Compression = clMax
      Name = 'menu'
      StoredItem = {
        0100000078}
    end>
  Left = 96
  Top = 16
end
)";

TEST(TextForm, AStoreEntryConvertsToTheExpectedBytesAndBack)
{
    // The class name comes before the object name here, the reverse of the text. Integers take the
    // smallest kind that holds them: 96 and 16 fit one byte (kind 2), while 1003134 is 0x0F4E7E
    // and takes four, low byte first (kind 4). The binary value has a four-byte count of 5 before
    // its bytes. The two zeros after it end the item's properties and then the collection; the
    // last two end the object's properties and its list of children.
    const std::string expected =
        "TPF0" + S("TDane") + S("Grafika") + S("OriginalSize") + B({0x04, 0x7E, 0x4E, 0x0F, 0}) +
        S("Ratio") + B({0x06}) + S("16,73%") + S("StoredItems") + B({0x0E, 0x01}) +
        S("Compression") + B({0x07}) + S("clMax") + S("Name") + B({0x06}) + S("menu") +
        S("StoredItem") + B({0x0A, 5, 0, 0, 0, 1, 0, 0, 0, 0x78}) + B({0, 0}) + S("Left") +
        B({0x02, 96}) + S("Top") + B({0x02, 16}) + B({0, 0});
    const std::vector<std::uint8_t> binary = TextToBinary(StoreText);
    // Compared as hex text, so a mismatch shows up readably in the failure message.
    EXPECT_EQ(Hex(binary), Hex(BytesOf(expected)));
    EXPECT_EQ(BinaryToText(binary), StoreText);
}

std::string AllKindsText()
{
    // The text has to be canonical already, since the round trip must give it back unchanged.
    // Several values sit on a boundary: -32769 is one below the 16-bit range, 2147483647 is the
    // largest 32-bit integer, and 300 letters are more than a one-byte length can count. The 33
    // bytes of T fill one line of 32 and start a second. Empty strings, sets, lists, binaries and
    // collections are there as well, and objects with and without a name.
    return "object TThing\n"
           "  A = -5\n"
           "  B = 'it''s'#13#10'x'#200\n"
           "  C = ''\n"
           "  D = True\n"
           "  E = False\n"
           "  F = nil\n"
           "  G = Null\n"
           "  H = []\n"
           "  I = [x, y_2]\n"
           "  J = (\n"
           "    1\n"
           "    'two'\n"
           "    (\n"
           "      -32769)\n"
           "    ())\n"
           "  K = {}\n"
           "  L = <>\n"
           "  M = Some.Ident\n"
           "  Font.Name = 'Verdana'\n"
           "  N = <\n"
           "    item\n"
           "    end\n"
           "    item\n"
           "      P = <\n"
           "        item\n"
           "          Q = 2147483647\n"
           "        end>\n"
           "    end>\n"
           "  R = '" +
           std::string(300, 'r') +
           "'\n"
           "  T = {\n"
           "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
           "    FF}\n"
           "  object Child: TChild\n"
           "    object GrandChild: TGrand\n"
           "      U = 1\n"
           "    end\n"
           "  end\n"
           "  object TAnon\n"
           "  end\n"
           "end\n";
}

TEST(TextForm, EveryValueKindSurvivesTextBinaryTextBinary)
{
    const std::string text = AllKindsText();
    const std::vector<std::uint8_t> first = TextToBinary(text);
    const std::string again = BinaryToText(first);
    // Comparing with the starting text catches a value that both directions lose or change alike,
    // which comparing the bytes alone would miss.
    EXPECT_EQ(again, text);
    EXPECT_EQ(TextToBinary(again), first);
}

TEST(TextForm, LooseTextIsWrittenBackInTheCanonicalForm)
{
    // Each line strays in its own way: keywords in capitals, a carriage return, tabs, two
    // properties on one line, a string joined over two lines, lower-case hex digits with gaps and
    // no final line break. Character 33 is the exclamation mark, so the three pieces become 'ab!';
    // character 39 is the quote, which is written back doubled inside the string. -0 becomes 0.
    const std::string loose = "OBJECT  Form1 : TForm\r\n"
                              "\tCaption='a' + 'b'  +\n"
                              "   #33\n"
                              " Tag=  -0  Hint = 'x'#39'y'\n"
                              " Data = { 0a 0B\n 0c }\n"
                              "  Style = [ fsBold ,fsItalic ]\n"
                              "END";
    const std::string canonical = "object Form1: TForm\n"
                                  "  Caption = 'ab!'\n"
                                  "  Tag = 0\n"
                                  "  Hint = 'x''y'\n"
                                  "  Data = {\n"
                                  "    0A0B0C}\n"
                                  "  Style = [fsBold, fsItalic]\n"
                                  "end\n";
    EXPECT_EQ(BinaryToText(TextToBinary(loose)), canonical);
}

TEST(TextForm, SyntaxErrorsNameTheirLine)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "Line 1: 'object' expected"},
        {"object X:\n", "Line 2: Class name expected"},
        {"object T\n  A = 'abc\nend\n", "Line 2: Unterminated string"},
        {"object T\n  A = 2147483648\nend", "Line 2: Integer out of range"},
        {"object T\n  A = -2147483649\nend", "Line 2: Integer out of range"},
        {"object T\n  A = 99999999999999999999999\nend", "Line 2: Integer out of range"},
        {"object T\n  A = 1.5\nend", "Line 2: Invalid number"},
        {"object T\n  A = -\nend", "Line 2: Number expected"},
        {"object T\n  A = {ABC}\nend", "Line 2: Odd number of digits in binary value"},
        {"object T\n  A = {XY}\nend", "Line 2: Invalid binary value"},
        {"object T\n  A = {00\n", "Line 2: Unterminated binary value"},
        {"object T\n  A = #256\nend", "Line 2: Invalid character code"},
        {"object T\n  A = #\nend", "Line 2: Invalid character code"},
        {"object T\n  A = [a.b]\nend", "Line 2: Set element expected"},
        {"object T\n  A = [a b]\nend", "Line 2: ']' expected"},
        {"object T\n  A = 1\nend\nextra", "Line 4: Text after the end of the definition"},
        {"object T\n  A 1\nend", "Line 2: '=' expected"},
        {"object T\n  A = <\n  item\n  B = 1\n  >\nend", "Line 5: 'end' expected"},
        {"object T\n  A = <\n  B = 1\nend", "Line 3: '>' expected"},
        {"object T\n  A = @\nend", "Line 2: Unexpected character #64"},
        {"object T\n  A = 'x' +\nend", "Line 3: String expected after '+'"},
        {"object T\n  A =\n", "Line 3: Value expected"},
        {"object T\n  A = )\nend", "Line 2: Value expected"},
        {"object T\n  object U\n  end\n  A = 1\nend", "Line 4: 'end' expected"},
        {"object T\n  A = (\n", "Line 3: Value expected"},
        {"object a.b\nend", "Line 1: Class name expected"},
        {"object T\n  A = " + std::string(100, '(') + std::string(100, ')') + "\nend",
         "Line 2: Definition nested too deeply"},
        {[] {
             // One object opens on each line, so the line number equals the depth: 64 levels are
             // accepted and the 65th fails. The missing ends don't matter, because the parser
             // stops long before the text runs out.
             std::string text;
             for (int i = 0; i < 100; ++i) {
                 text += "object T\n";
             }
             return text;
         }(),
         "Line 65: Definition nested too deeply"},
    };
    for (const Case& c : cases) {
        // The text is cut to 60 characters for the message, as the nesting cases are far longer.
        EXPECT_TRUE(FailsWith<EParserError>([&] { TextToBinary(c.text); }, c.message))
            << c.text.substr(0, 60);
    }
}

TEST(TextForm, ConvertingAppendsAtTheOutputPositionAndLeavesItAloneOnFailure)
{
    const std::string text = "object T\nend\n";
    TMemoryStream input(BytesOf(text));
    TMemoryStream output(BytesOf(">"));
    // Puts the position behind the byte already there; from position 0 that byte would be
    // overwritten.
    output.SetPosition(1);
    ObjectTextToBinary(input, output);
    // The empty string is the name of an object that has none.
    EXPECT_EQ(Hex(output.Bytes()), Hex(BytesOf(">TPF0" + S("T") + S("") + B({0, 0}))));

    // The end is missing, so the text fails only after a valid start. Output written while parsing
    // would already have changed the size checked below.
    TMemoryStream bad(BytesOf("object T\n"));
    TMemoryStream untouched(BytesOf("x"));
    EXPECT_THROW(ObjectTextToBinary(bad, untouched), EParserError);
    EXPECT_EQ(untouched.Size(), 1);
}

} // namespace
} // namespace zimbalo::test
