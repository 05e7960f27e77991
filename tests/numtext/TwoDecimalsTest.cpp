// The two-decimal format ("%f"): half up at the second decimal of the 18-digit
// figure, never a signed zero, scientific notation from 10^18 up.

#include "numtext/NumberText.h"

#include "TestValues.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

// The third member is only printed when a case fails.
struct TwoDecimalsCase {
    const char* expected;
    Extended value;
    const char* why;
};

// Exact only up to 2^53, because the value passes through a double; the integers used here are far
// below that.
Extended FromInteger(std::uint64_t value)
{
    return WidenDouble(static_cast<double>(value));
}

TEST(FormatTwoDecimals, Values)
{
    unsigned flags = 0;
    // Division and multiplication each round in extended. The flags are needed for the calls but
    // are not checked.
    const Extended ratio = masked::Mul(masked::Div(FromInteger(160304), FromInteger(964974), flags),
                                       FromInteger(100), flags);
    // Rounding works on the 18-digit figure of the stored value, not on the decimal one meant.
    // 0.125 is exact in binary, a true half, and goes up to 0.13; the double for 2.675 gives
    // 2.67499999999999982 and goes down to 2.67. With exponent field 0x403A the lowest four
    // significand bits are the fraction, so an ending of F0 is a whole number and F8 adds one
    // half, which no longer fits 18 digits and becomes 1E18.
    const TwoDecimalsCase cases[] = {
        {"16.61", ratio, "160304 / 964974 × 100 in extended"},
        {"100.00", FromDoubleBits(0x4059000000000000), "100"},
        {"0.00", FromDoubleBits(0x0000000000000000), "0"},
        {"0.00", FromDoubleBits(0x8000000000000000), "negative zero"},
        {"12.50", FromDoubleBits(0x4029000000000000), "12.5"},
        {"0.13", FromDoubleBits(0x3FC0000000000000), "0.125, half up"},
        {"0.38", FromDoubleBits(0x3FD8000000000000), "0.375"},
        {"2.67", FromDoubleBits(0x4005666666666666), "2.675 is 2.67499999…"},
        {"0.01", FromDoubleBits(0x3F747AE147AE147B), "0.005 is 0.00500000…1"},
        {"-0.01", FromDoubleBits(0xBF747AE147AE147B), "-0.005"},
        {"0.00", FromDoubleBits(0xBF70624DD2F1A9FC), "-0.004 rounds to an unsigned zero"},
        {"0.00", FromDoubleBits(0x3F1A36E2EB1C432D), "0.0001"},
        {"0.05", FromDoubleBits(0x3FA999999999999A), "0.05"},
        {"0.99", FromDoubleBits(0x3FEFD70A3D70A3D7), "0.995 is 0.99499999…"},
        {"12345.00", FromDoubleBits(0x40C81C8000000000), "12345"},
        {"100000000000000000.00", FromDoubleBits(0x4376345785D8A000), "10^17"},
        {"123456789012345678.00", Extended::FromBits(0x4037, UINT64_C(0xDB4DA5D31879A700)),
         "18 digits, all before the separator"},
        {"999999999999999999.00", Extended::FromBits(0x403A, UINT64_C(0xDE0B6B3A763FFFF0)),
         "the largest integer before scientific notation"},
        {"1E18", Extended::FromBits(0x403A, UINT64_C(0xDE0B6B3A76400000)), "10^18"},
        {"1E18", Extended::FromBits(0x403A, UINT64_C(0xDE0B6B3A763FFFF8)),
         "999999999999999999.5 rounds up into a 19th digit"},
        {"1E20", FromDoubleBits(0x4415AF1D78B58C40), "10^20"},
        {"1.5E20", FromDoubleBits(0x442043561A882930), "1.5 × 10^20"},
        {"-1.79769313486231571E308", FromDoubleBits(0xFFEFFFFFFFFFFFFF), "18 significant digits"},
        {"0.00", Extended::FromBits(0x0000, UINT64_C(0x0000000000000001)), "an extended subnormal"},
        {"INF", Extended::FromBits(0x7FFF, UINT64_C(0x8000000000000000)), "positive infinity"},
        {"-INF", Extended::FromBits(0xFFFF, UINT64_C(0x8000000000000000)), "negative infinity"},
        {"NAN", Extended::FromBits(0xFFFF, UINT64_C(0xC000000000000000)), "NaN"},
        {"NAN", Extended::FromBits(0x4000, UINT64_C(0x7000000000000000)), "an unnormal"},
    };
    // Compares the text alone, so a negative value that rounds to zero must come out without its
    // sign.
    for (const TwoDecimalsCase& c : cases) {
        EXPECT_EQ(FormatTwoDecimals(c.value), c.expected) << c.why;
    }
}

// 9.995, 99.995, … written in extended with the 5 exact in the 18-digit figure:
// the carry runs through every nine into a new leading digit.
TEST(FormatTwoDecimals, CarryRunsIntoTheIntegerPart)
{
    // Parsed straight to extended, 0.995 is close enough that its 18-digit figure ends in an exact
    // 5 and rounds up. The double 0.995 in the table above has the figure 0.99499999… and gives
    // 0.99.
    EXPECT_EQ(FormatTwoDecimals(ParseNumber("0.995")), "1.00");
    EXPECT_EQ(FormatTwoDecimals(ParseNumber("9.995")), "10.00");
    // Half up applies to the magnitude: a negative value moves away from zero, and the carry adds
    // a sixth integer digit.
    EXPECT_EQ(FormatTwoDecimals(ParseNumber("-99999.995")), "-100000.00");
    // Only the third decimal decides: 4 leaves 0.09, while the 5 in the next case carries the 9
    // over into 0.10.
    EXPECT_EQ(FormatTwoDecimals(ParseNumber("0.0949")), "0.09");
    EXPECT_EQ(FormatTwoDecimals(ParseNumber("0.0951")), "0.10");
}

} // namespace
} // namespace zimbalo
