// The number format: 15 significant digits, fixed notation from 0.0001 up to
// but not including 10^15, scientific notation outside.

#include "numtext/NumberText.h"

#include "TestValues.h"

#include <gtest/gtest.h>

#include <string>

namespace zimbalo {
namespace {

// One value and the text it must format to. The values are given as bits, so neither the
// compiler's reading of a literal nor ParseNumber has a part in them.
struct FormatCase {
    const char* expected;
    Extended value;
    const char* why;
};

// A failure is reported at the line in this helper, whichever table it came from, so the reason
// and the value are printed to tell the cases apart. EXPECT lets the rest of the table run.
void ExpectFormats(const FormatCase& c)
{
    EXPECT_EQ(FormatNumber(c.value), c.expected)
        << c.why << " " << ::testing::PrintToString(c.value);
}

TEST(FormatNumber, DoublesInFixedNotation)
{
    // Trailing zeros after the point are dropped once the value is rounded to 15 digits: 0.1 + 0.2
    // in double is 0.30000000000000004, whose stray digit is the 17th, so "0.3" remains. In the
    // last case the 18-digit figure has 500 after its 15th digit, which raises ...791 to ...792.
    const FormatCase cases[] = {
        {"0", FromDoubleBits(0x0000000000000000), "zero"},
        {"0", FromDoubleBits(0x8000000000000000), "negative zero has no minus sign"},
        {"5", FromDoubleBits(0x4014000000000000), "5"},
        {"-5", FromDoubleBits(0xC014000000000000), "-5"},
        {"-0.25", FromDoubleBits(0xBFD0000000000000), "-0.25"},
        {"0.3", FromDoubleBits(0x3FD3333333333334), "0.1 + 0.2 in double"},
        {"0.333333333333333", FromDoubleBits(0x3FD5555555555555), "1 / 3 in double"},
        {"0.666666666666667", FromDoubleBits(0x3FE5555555555555), "the 16th digit raises the 15th"},
        {"3.33333333333333", FromDoubleBits(0x400AAAAAAAAAAAAB), "10 / 3 in double"},
        {"100000000000000", FromDoubleBits(0x42D6BCC41E900000), "filled out with zeros"},
        {"999999999999999", FromDoubleBits(0x430C6BF52633FFF8), "the largest fixed integer"},
        {"123456789012346", FromDoubleBits(0x42DC12218377DE66), "123456789012345.59375"},
        {"0.001", FromDoubleBits(0x3F50624DD2F1A9FC), "0.001"},
        {"0.0001", FromDoubleBits(0x3F1A36E2EB1C432D), "the smallest fixed magnitude"},
        {"0.000123", FromDoubleBits(0x3F201F31F46ED246), "0.000123"},
        {"13.4564387144792", FromDoubleBits(0x402AE9B255CEA1E9),
         "18-digit figure 134564387144791500 is rounded up"},
    };
    for (const FormatCase& c : cases) {
        ExpectFormats(c);
    }
}

TEST(FormatNumber, DoublesInScientificNotation)
{
    // The notation is chosen from the rounded digits, not from the value: 999999999999999.875 is
    // below 10^15 but rounds up to it and is written 1E15. 2^53 is 9007199254740992, 16 digits, so
    // its last 2 is rounded away. The exponent is written without a plus sign or leading zeros.
    const FormatCase cases[] = {
        {"1E15", FromDoubleBits(0x430C6BF52633FFFF),
         "999999999999999.875 carries into a 16th digit"},
        {"1E15", FromDoubleBits(0x430C6BF526340000), "10^15"},
        {"1E16", FromDoubleBits(0x4341C37937E08000), "10^16"},
        {"9.00719925474099E15", FromDoubleBits(0x4340000000000000), "2^53"},
        {"1.23456789012346E17", FromDoubleBits(0x437B69B4BA630F35), "123456789012345680"},
        {"1E-5", FromDoubleBits(0x3EE4F8B588E368F1), "0.00001"},
        {"9.99999999999999E-5", FromDoubleBits(0x3F1A36E2EB1C4325), "below 0.0001 after rounding"},
        {"1E300", FromDoubleBits(0x7E37E43C8800759C), "1E300"},
        {"1.5E-300", FromDoubleBits(0x01B01297D23AB683), "1.5E-300"},
        {"1.79769313486232E308", FromDoubleBits(0x7FEFFFFFFFFFFFFF), "the largest double"},
        {"4.94065645841247E-324", FromDoubleBits(0x0000000000000001),
         "the smallest subnormal double"},
        {"9.99988867182683E-321", FromDoubleBits(0x00000000000007E8),
         "the subnormal double nearest 1E-320"},
        {"9.9241610332961E-265", FromDoubleBits(0x0920000000000000),
         "2^-877, just below a power of ten"},
    };
    for (const FormatCase& c : cases) {
        ExpectFormats(c);
    }
}

TEST(FormatNumber, ExtendedValues)
{
    // The first number holds the sign in its top bit and the exponent, biased by 0x3FFF, in the
    // other 15; the second is the significand with its integer bit written out. With 0x403E the
    // exponent is 63, so the significand read as an integer is the value itself, here
    // 12345678901234567890.
    const FormatCase cases[] = {
        {"-1E2000", Extended::FromBits(0xD9F2, UINT64_C(0xE7B64E4DE2FC4251)),
         "-10^2000, beyond doubles"},
        {"1.23456789012346E19", Extended::FromBits(0x403E, UINT64_C(0xAB54A98CEB1F0AD2)),
         "12345678901234567890, exact in extended"},
        {"3.36210314311209E-4932", Extended::FromBits(0x0001, UINT64_C(0x8000000000000000)),
         "2^-16382, the smallest normal extended value"},
        {"1.18973149535723E4932", Extended::FromBits(0x7FFE, UINT64_C(0xFFFFFFFFFFFFFFFF)),
         "the largest extended value"},
        {"-0.0001", Extended::FromBits(0xBFF1, UINT64_C(0xD1B71758E219652B)),
         "one step below -0.0001 in magnitude rounds to it, so fixed notation"},
        {"1E15", Extended::FromBits(0x4030, UINT64_C(0xE35FA9319FFFFFFF)),
         "one step below 10^15 rounds to it, so scientific notation"},
        {"-1.23456789012346E-100", Extended::FromBits(0xBEB3, UINT64_C(0x8A417F31062EF798)),
         "negative in scientific notation"},
    };
    for (const FormatCase& c : cases) {
        ExpectFormats(c);
    }
}

TEST(FormatNumber, ZeroExponentFieldFormatsAsZero)
{
    // The exponent field alone decides, whatever the sign and the significand. The pseudo-denormal
    // here has the same magnitude as 2^-16382 above, yet it prints as "0" because its exponent
    // field is 0 and not 1.
    const FormatCase cases[] = {
        {"0", Extended::FromBits(0x0000, UINT64_C(0x0000000000000001)),
         "the smallest extended subnormal"},
        {"0", Extended::FromBits(0x8000, UINT64_C(0x7FFFFFFFFFFFFFFF)),
         "the largest negative subnormal"},
        {"0", Extended::FromBits(0x0000, UINT64_C(0x8000000000000000)), "a pseudo-denormal"},
        {"0", Extended::FromBits(0x8000, UINT64_C(0x0000000000000000)), "negative zero"},
    };
    for (const FormatCase& c : cases) {
        ExpectFormats(c);
    }
}

TEST(FormatNumber, InfinitiesAndNaNs)
{
    // With the exponent field at 0x7FFF, only a significand of exactly 8000000000000000 is an
    // infinity; the others here are NaNs, printed without a sign. Below that field a clear integer
    // bit also makes a NaN: 0x3FFF with 4000000000000000 would come to 0.5 by arithmetic, but the
    // format does not accept it as a number.
    const FormatCase cases[] = {
        {"INF", Extended::FromBits(0x7FFF, UINT64_C(0x8000000000000000)), "positive infinity"},
        {"-INF", Extended::FromBits(0xFFFF, UINT64_C(0x8000000000000000)), "negative infinity"},
        {"NAN", Extended::FromBits(0xFFFF, UINT64_C(0xC000000000000000)),
         "the default NaN is never signed"},
        {"NAN", Extended::FromBits(0x7FFF, UINT64_C(0xA000000000000000)), "a signalling NaN"},
        {"NAN", Extended::FromBits(0x7FFF, UINT64_C(0x0000000000000000)), "a pseudo-infinity"},
        {"NAN", Extended::FromBits(0x7FFF, UINT64_C(0x4000000000000000)), "a pseudo-NaN"},
        {"NAN", Extended::FromBits(0x3FFF, UINT64_C(0x4000000000000000)),
         "an unnormal: invalid operand"},
        {"NAN", Extended::FromBits(0xC000, UINT64_C(0x0000000000000000)), "a pseudo-zero unnormal"},
    };
    for (const FormatCase& c : cases) {
        ExpectFormats(c);
    }
}

// Every place the decimal point can fall in fixed notation, and the switch to
// scientific notation on either side: 1.5 · 10^k for k from -6 to 16.
TEST(FormatNumber, NotationFollowsTheDecimalExponent)
{
    // Fixed notation begins at k = -4 with 0.00015 and ends at k = 14, whose 15 digits just fit.
    // The entries are in the order of k, starting from -6, and the loop finds them by position, so
    // a change to its range has to change this list too.
    const char* expected[] = {
        "1.5E-6",
        "1.5E-5",
        "0.00015",
        "0.0015",
        "0.015",
        "0.15",
        "1.5",
        "15",
        "150",
        "1500",
        "15000",
        "150000",
        "1500000",
        "15000000",
        "150000000",
        "1500000000",
        "15000000000",
        "150000000000",
        "1500000000000",
        "15000000000000",
        "150000000000000",
        "1.5E15",
        "1.5E16",
    };
    for (int k = -6; k <= 16; ++k) {
        // The values come from the parser here, so a fault there can fail this test as well.
        // Negative powers are not exact in binary, but the error lies far beyond the 15th digit
        // and the text still shows 1.5. The point in the text relies on the default decimal
        // separator.
        const Extended value = ParseNumber("1.5E" + std::to_string(k));
        // k = -6 reads entry 0 and k = 16 reads entry 22, the last.
        EXPECT_EQ(FormatNumber(value), expected[k + 6]) << "1.5E" << k;
    }
}

} // namespace
} // namespace zimbalo
