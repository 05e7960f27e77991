// Texts parsed and stored into a double, as the calculator loads its running
// result: the double range's edges, gradual underflow, and overflow leaving the
// destination as it was.

#include "common/Fails.h"
#include "extended/MathErrors.h"
#include "numtext/NumberText.h"

#include "TestValues.h"

#include <gtest/gtest.h>

namespace zimbalo {
namespace {

// None of the expected results, so a store that did not happen shows in the first test and an
// unwanted one in the second.
constexpr double kKept = 42.0;

struct StoredCase {
    const char* text;
    // The bits tell -0 from 0, which the shown text does not.
    std::uint64_t expectedBits;
    const char* shown;
};

TEST(StoreToDouble, ParsedTextsWithinTheDoubleRange)
{
    // The smallest subnormal is about 4.94E-324 and half of it about 2.47E-324, so 3E-324 rounds
    // up to it and 2E-324 down to a zero that keeps its sign. 1E-310 has only 45 significant bits
    // left, which shows in 15 digits.
    const StoredCase cases[] = {
        {"1E308", 0x7FE1CCF385EBC8A0, "1E308"},
        {"1.7976931348623158E308", 0x7FEFFFFFFFFFFFFF, "1.79769313486232E308"},
        {"-1.7976931348623158E308", 0xFFEFFFFFFFFFFFFF, "-1.79769313486232E308"},
        {"1E-310", 0x000012688B70E62B, "9.99999999999997E-311"},
        {"3E-324", 0x0000000000000001, "4.94065645841247E-324"},
        {"2E-324", 0x0000000000000000, "0"},
        {"-2E-324", 0x8000000000000000, "0"},
    };
    for (const StoredCase& c : cases) {
        double destination = kKept;
        StoreToDouble(ParseNumber(c.text), destination);
        EXPECT_EQ(DoubleBits(destination), c.expectedBits) << c.text;
        EXPECT_EQ(FormatNumber(WidenDouble(destination)), c.shown) << c.text;
    }
}

TEST(StoreToDouble, OverflowKeepsTheDestination)
{
    // The rounding limit lies near 1.79769313486231581E308: the text ending in 8 above still
    // rounds to the largest double, this one ending in 9 overflows. 1E2000 is finite in extended
    // and fails only at the store.
    for (const char* text :
         {"1.7976931348623159E308", "-1.7976931348623159E308", "1E309", "1E2000"}) {
        double destination = kKept;
        EXPECT_TRUE(test::FailsWith<EOverflow>(
            [&] { StoreToDouble(ParseNumber(text), destination); }, "Floating point overflow"))
            << text;
        EXPECT_EQ(destination, kKept) << text;
    }
}

} // namespace
} // namespace zimbalo
