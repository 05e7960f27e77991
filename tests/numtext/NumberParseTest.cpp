// The number parse: which texts are numbers, the value each gives, and the
// failure with the whole text for the others.

#include "extended/MathErrors.h"
#include "numtext/NumberText.h"

#include "TestValues.h"

#include <gtest/gtest.h>

#include <string>

namespace zimbalo {
namespace {

// The exponent is 0x4001 - 0x3FFF = 2 and the significand stands for 1.25, so the value is 1.25 ·
// 4 = 5.
const Extended kFive = Extended::FromBits(0x4001, UINT64_C(0xA000000000000000));
const Extended kOne = Extended::FromBits(0x3FFF, UINT64_C(0x8000000000000000));
const Extended kPositiveZero = Extended::FromBits(0x0000, 0);
// Differs from positive zero in the sign bit alone. The two compare equal as numbers, which is why
// results are checked by their bits.
const Extended kNegativeZero = Extended::FromBits(0x8000, 0);
// Exact: 10^20 is 5^20 · 2^20, and 5^20 needs only 47 of the 64 significand bits.
const Extended kTenTo20 = Extended::FromBits(0x4041, UINT64_C(0xAD78EBC5AC620000));

struct ParseCase {
    std::string text;
    Extended expected;
};

TEST(ParseNumber, AcceptedTextsGiveTheseBits)
{
    // Spaces around the number are skipped, digits may be missing on either side of the separator
    // or on both, and an exponent without digits counts as 0, so "1E-" is 1. In "0.00001E25" the
    // digits make 1 and the five decimals lower 25 to 20. Results too small for the range become a
    // zero that keeps the sign.
    const ParseCase cases[] = {
        {"5", kFive},
        {" 5 ", kFive},
        {"   5", kFive},
        {"+5", kFive},
        {"05", kFive},
        {"5.", kFive},
        {"5.000", kFive},
        {".5", Extended::FromBits(0x3FFE, UINT64_C(0x8000000000000000))},
        {".", kPositiveZero},
        {"+.", kPositiveZero},
        {"-.", kNegativeZero},
        {"-0", kNegativeZero},
        {"-0.000E-20", kNegativeZero},
        {"1E20", kTenTo20},
        {"1e20", kTenTo20},
        {"1E+20", kTenTo20},
        {"0.00001E25", kTenTo20},
        {"1E-7", Extended::FromBits(0x3FE7, UINT64_C(0xD6BF94D5E57A42BC))},
        {"-1.5E-3", Extended::FromBits(0xBFF5, UINT64_C(0xC49BA5E353F7CED9))},
        {"1E", kOne},
        {"1E-", kOne},
        {"1E+", kOne},
        {"1e ", kOne},
        {".E5", kPositiveZero},
        {"1E0500", Extended::FromBits(0x467B, UINT64_C(0xF9B2FF649B8695D7))},
        {"1E4932", Extended::FromBits(0x7FFE, UINT64_C(0xD72CB2A95C7EF6CD))},
        {"1.18973149535723E4932", Extended::FromBits(0x7FFE, UINT64_C(0xFFFFFFFFFFFF9518))},
        {"12345678901234567890123", Extended::FromBits(0x4048, UINT64_C(0xA750AD939D9C5091))},
        // Around 2^64, where the digits stop fitting the significand and each
        // m·10 + digit is rounded: 2^64 + 9 is a tie and goes to the even 2^64 + 8,
        // and 10^20 − 1 comes out as 10^20.
        {"18446744073709551615", Extended::FromBits(0x403E, UINT64_C(0xFFFFFFFFFFFFFFFF))},
        {"18446744073709551616", Extended::FromBits(0x403F, UINT64_C(0x8000000000000000))},
        {"18446744073709551625", Extended::FromBits(0x403F, UINT64_C(0x8000000000000004))},
        {"1844674407370955161.9", Extended::FromBits(0x403B, UINT64_C(0xCCCCCCCCCCCCCCD0))},
        {"99999999999999999999", kTenTo20},
        {"12345678901234567890123456789", Extended::FromBits(0x405C, UINT64_C(0x9F906CC91AFB26C5))},
        // Rounded digit by digit, one step below the extended value nearest the
        // text (…992B).
        {"9093703269406540453493", Extended::FromBits(0x4047, UINT64_C(0xF67C3DFF829C992A))},
        {"1E-4950", Extended::FromBits(0x0000, UINT64_C(0x0000000000000003))},
        {"3.6E-4951", Extended::FromBits(0x0000, UINT64_C(0x0000000000000001))},
        {"1E-4952", kPositiveZero},
        {"-1E-4952", kNegativeZero},
        // Fraction digits lower the exponent: 10^-4941 · 10^4999.
        {"0." + std::string(4940, '0') + "1E4999",
         Extended::FromBits(0x40BF, UINT64_C(0xCBEA6F8CEB02BB3A))},
        // Leading zeros add nothing to the integer the digits make.
        {"0." + std::string(4940, '0') + "1",
         Extended::FromBits(0x0000, UINT64_C(0x00000000A383F4A3))},
        // Past any exponent the scale is too small for the tables: zero.
        {"0." + std::string(30000, '0') + "1E4999", kPositiveZero},
    };
    for (const ParseCase& c : cases) {
        // Only the first 40 characters are printed, as some of the texts run to thousands.
        EXPECT_TRUE(HasBits(ParseNumber(c.text), c.expected)) << "'" << c.text.substr(0, 40) << "'";
    }
}

TEST(ParseNumber, ValuesAsTheNumberFormatShowsThem)
{
    // Parsing and formatting have different lower limits: 1E-4950 parses to a subnormal that is
    // not zero, but the format writes subnormals as "0". A text of 15 digits such as
    // 8.00000000000001 comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"1E20", "1E20"},
        {"1E-7", "1E-7"},
        {"1E0500", "1E500"},
        {"1E4932", "1E4932"},
        {"12345678901234567890123", "1.23456789012346E22"},
        {"1E-4950", "0"},
        {"-.", "0"},
        {"007", "7"},
        {"8.00000000000001", "8.00000000000001"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(FormatNumber(ParseNumber(text)), shown) << "'" << text << "'";
    }
}

// Returns the failure's message, or a marker if the text was accepted. The marker cannot pass for
// an expected message, since those begin with a quote. Exceptions of other types are not caught
// and fail the test.
std::string MessageOf(const std::string& text)
{
    try {
        ParseNumber(text);
    } catch (const EConvertError& failure) {
        return failure.Message();
    }
    return "(parsed)";
}

TEST(ParseNumber, RejectedTextsNameTheWholeText)
{
    using namespace std::string_literals;
    // Only the space is skipped at the ends; tabs, line feeds and the byte A0 are refused.
    // "1E-5000" fails although "1E-4952" gives zero. The s suffix keeps the NUL bytes: without it
    // "5\0" would become the string "5", which parses.
    const std::string texts[] = {
        "",       " ",      "   ",     "-",     "+",   "--5",   "+-5",   "- 5",   "5-",
        "E5",     "e",      "1E20.",   "1.2.3", "1,5", "1 000", "1E 5",  "1E+-5", "1E5E5",
        "1E4999", "1E5000", "1E05000", "INF",   "NAN", "\t5",   "5\t",   "5\n",   "0x10",
        "5 .",    ". 5",    "1E-5000", "5\0"s,  "\0"s, "\xB5",  "5\xA0",
    };
    for (const std::string& text : texts) {
        EXPECT_EQ(MessageOf(text), "'" + text + "' is not a valid floating point value");
    }
}

// The digits after the separator count towards the integer too, so a text with
// more digits than the extended range holds fails whatever the exponent.
TEST(ParseNumber, DigitsBeyondTheExtendedRangeFailWhateverTheExponent)
{
    // The second text would come to 10^40 and the third to 0.1, yet both fail, because their
    // digits read as one integer reach 10^4940. The last has few digits and fails on scaling
    // instead, being just above the largest extended value.
    const std::string texts[] = {
        "1" + std::string(4933, '0'),
        "1" + std::string(4940, '0') + "E-4900",
        "0.1" + std::string(4940, '0'),
        "1.18973149535724E4932",
    };
    for (const std::string& text : texts) {
        EXPECT_THROW(ParseNumber(text), EConvertError) << text.size() << " characters";
    }
    // 10^4932 is still below the largest value, about 1.19 · 10^4932, so one zero fewer than in
    // the first text parses.
    EXPECT_NO_THROW(ParseNumber("1" + std::string(4932, '0')));
}

TEST(ParseNumber, FailureIsAConversionErrorNotAMathError)
{
    try {
        ParseNumber("1E4999");
        FAIL() << "1E4999 parsed";
    } catch (const EConvertError& failure) {
        EXPECT_STREQ(failure.ClassName(), "EConvertError");
        // The pointer form of dynamic_cast yields null where the reference form would throw. It
        // sees the real type because the failure is caught by reference.
        EXPECT_EQ(dynamic_cast<const EMathError*>(&failure), nullptr);
    }
}

// The separator is shared by the whole process. Tests that change it belong in this fixture, whose
// TearDown puts the point back even after a failed check; otherwise later tests would parse and
// format with a comma.
class DecimalSeparatorTest : public ::testing::Test {
protected:
    void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(DecimalSeparatorTest, IsAPointUntilSetOtherwise)
{
    EXPECT_EQ(DecimalSeparator(), '.');
}

TEST_F(DecimalSeparatorTest, CommaIsReadAndWrittenEverywhere)
{
    SetDecimalSeparator(',');
    const Extended twoAndAHalf = Extended::FromBits(0x4000, UINT64_C(0xA000000000000000));
    EXPECT_TRUE(HasBits(ParseNumber("2,5"), twoAndAHalf));
    // Minus 0.5 times 10 is -5: the bits of kFive with the sign bit set.
    EXPECT_TRUE(
        HasBits(ParseNumber(" -,5E1 "), Extended::FromBits(0xC001, UINT64_C(0xA000000000000000))));
    // The separator replaces the point and is not an alternative to it. Nor does it group
    // thousands, so a second comma is refused below.
    EXPECT_EQ(MessageOf("2.5"), "'2.5' is not a valid floating point value");
    EXPECT_EQ(MessageOf("1,000,000"), "'1,000,000' is not a valid floating point value");
    EXPECT_EQ(FormatNumber(twoAndAHalf), "2,5");
    EXPECT_EQ(FormatNumber(ParseNumber("0,00015")), "0,00015");
    EXPECT_EQ(FormatNumber(ParseNumber("1,5E20")), "1,5E20");
    // Two decimals are filled out with a zero here, while a number in scientific notation keeps
    // its usual form below.
    EXPECT_EQ(FormatTwoDecimals(twoAndAHalf), "2,50");
    EXPECT_EQ(FormatTwoDecimals(ParseNumber("1,5E20")), "1,5E20");
}

} // namespace
} // namespace zimbalo
