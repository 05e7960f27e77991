// The power-of-ten tables, proved entry by entry with exact integer arithmetic,
// and the scaling's special steps.

#include "numtext/PowersOfTen.h"

#include "TestValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zimbalo {
namespace {

// Just enough of an unsigned big integer to write 10^k exactly and read its bits.
class BigInteger {
public:
    // The value starts as one limb and limbs are only ever added, so limbs_ is never empty and
    // BitLength may read its last element.
    explicit BigInteger(std::uint32_t value) : limbs_{value} {}

    static BigInteger PowerOfTen(int exponent)
    {
        BigInteger power(1);
        for (int i = 0; i < exponent; ++i) {
            power.MultiplyBy(10);
        }
        return power;
    }

    // Schoolbook multiplication in place, carrying from the least significant limb upwards.
    void MultiplyBy(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            // Cannot overflow: the largest product plus the largest carry is (2^32 - 1) · 2^32,
            // which fits 64 bits and leaves a carry below 2^32.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        // A zero carry is not stored, which keeps the top limb non-zero as BitLength expects.
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    int BitLength() const
    {
        int length = static_cast<int>(limbs_.size()) * 32;
        // Takes the leading zeros of the top limb off the full width: 10 is 1010 in binary, so 32
        // - 28 = 4. The test on length ends the loop for the value zero, whose top bit never
        // becomes set.
        for (std::uint32_t top = limbs_.back(); (top & 0x80000000u) == 0 && length > 0; top <<= 1) {
            --length;
        }
        return length;
    }

    // The index must not be negative, since the shift would be undefined; Bits64 checks that
    // before it calls. Positions above the top limb read as 0.
    bool Bit(int index) const
    {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
    }

    bool AnyBitBelow(int index) const
    {
        for (int i = 0; i < index; ++i) {
            if (Bit(i)) {
                return true;
            }
        }
        return false;
    }

    // Bits [low, low + 64) as an integer.
    std::uint64_t Bits64(int low) const
    {
        std::uint64_t bits = 0;
        // A negative low fills the missing positions with zeros, which moves a short number up to
        // the top: 10^0 has length 1, so low is -63 and its only bit lands in bit 63.
        for (int i = 63; i >= 0; --i) {
            bits = (bits << 1) | (low + i >= 0 && Bit(low + i) ? 1u : 0u);
        }
        return bits;
    }

private:
    std::vector<std::uint32_t> limbs_; // least significant first
};

struct Nearest {
    Extended value;
    // True when the bits cut off below the significand were all zero.
    bool exact;
};

// The extended value nearest 10^exponent: its top 64 bits, rounded to nearest
// on the bits below, ties to even.
Nearest NearestPowerOfTen(int exponent)
{
    const BigInteger power = BigInteger::PowerOfTen(exponent);
    const int length = power.BitLength();
    // Zero or negative up to 10^19, which needs 64 bits at most, so nothing is rounded there.
    // 10^20 has 67 bits and a cut of 3.
    const int cut = length - 64; // bits below the significand
    std::uint64_t significand = power.Bits64(cut);
    int binaryExponent = length - 1;
    bool exact = true;
    if (cut > 0) {
        const bool half = power.Bit(cut - 1);
        const bool belowHalf = power.AnyBitBelow(cut - 1);
        exact = !half && !belowHalf;
        // Above half always rounds up; exactly half rounds up only from an odd significand, which
        // makes it even.
        if (half && (belowHalf || (significand & 1u) != 0)) {
            ++significand;
            if (significand == 0) { // carried out of 64 bits
                significand = UINT64_C(0x8000000000000000);
                ++binaryExponent;
            }
        }
    }
    // The exponent field is biased by 16383: 10^0 has binary exponent 0 and gives 0x3FFF with only
    // the top significand bit set.
    return {Extended::FromBits(static_cast<std::uint16_t>(binaryExponent + 16383), significand),
            exact};
}

TEST(PowersOfTenTable, SmallEntriesAreNearestAndExactUpTo27)
{
    for (int a = 0; a < 32; ++a) {
        const Nearest nearest = NearestPowerOfTen(a);
        EXPECT_TRUE(HasBits(kSmallPowersOfTen[static_cast<std::size_t>(a)], nearest.value))
            << "10^" << a;
        // 10^a is 5^a shifted left by a bits, so it is exact while 5^a fits the significand: 5^27
        // takes 63 bits, 5^28 takes 66. This checks the test's own arithmetic, not the table.
        EXPECT_EQ(nearest.exact, a <= 27) << "10^" << a;
    }
}

TEST(PowersOfTenTable, MiddleEntriesAreNearest)
{
    // The entries step by 32 from 10^32 to 10^480. There is no entry for 10^0, hence the index b -
    // 1.
    for (int b = 1; b <= 15; ++b) {
        EXPECT_TRUE(HasBits(kMiddlePowersOfTen[static_cast<std::size_t>(b - 1)],
                            NearestPowerOfTen(32 * b).value))
            << "10^" << 32 * b;
    }
}

TEST(PowersOfTenTable, LargeEntriesAreNearest)
{
    // The entries step by 512 from 10^512 to 10^4608, again without one for 10^0.
    for (int c = 1; c <= 9; ++c) {
        EXPECT_TRUE(HasBits(kLargePowersOfTen[static_cast<std::size_t>(c - 1)],
                            NearestPowerOfTen(512 * c).value))
            << "10^" << 512 * c;
    }
}

const Extended kOne = Extended::FromBits(0x3FFF, UINT64_C(0x8000000000000000));
const Extended kPositiveInfinity = Extended::FromBits(0x7FFF, UINT64_C(0x8000000000000000));
const Extended kPositiveZero = Extended::FromBits(0, 0);

TEST(ScaleByPowerOfTen, ZeroExponentKeepsTheValueAsItIs)
{
    // Not even a NaN or an unnormal goes through an operation.
    for (const Extended x : {Extended::FromBits(0x7FFF, UINT64_C(0x4000000000000001)),
                             Extended::FromBits(0x3FFF, UINT64_C(0x4000000000000000)),
                             Extended::FromBits(0x8000, 0)}) {
        unsigned flags = 0;
        EXPECT_TRUE(HasBits(ScaleByPowerOfTen(x, 0, flags), x));
        EXPECT_EQ(flags, 0u);
    }
}

// The three tables together reach 4608 + 480 + 31 = 5119, so 5120 is the first exponent they
// cannot make up.
TEST(ScaleByPowerOfTen, BeyondTheTablesGivesInfinityOrZeroWhateverTheValue)
{
    struct Case {
        Extended x;
        int n;
        Extended expected;
        unsigned expectedFlags;
    };
    // The sign of x is dropped and even zero becomes infinity. Going down, infinity becomes zero
    // and no flag is raised.
    const Case cases[] = {
        {kOne, 5120, kPositiveInfinity, kFpOverflow},
        {Negate(kOne), 5120, kPositiveInfinity, kFpOverflow},
        {kPositiveZero, 9999, kPositiveInfinity, kFpOverflow},
        {kOne, -5120, kPositiveZero, 0},
        {Negate(kOne), -5120, kPositiveZero, 0},
        {kPositiveInfinity, -20000, kPositiveZero, 0},
    };
    for (const Case& c : cases) {
        unsigned flags = 0;
        EXPECT_TRUE(HasBits(ScaleByPowerOfTen(c.x, c.n, flags), c.expected)) << "n = " << c.n;
        EXPECT_EQ(flags, c.expectedFlags) << "n = " << c.n;
    }
}

TEST(ScaleByPowerOfTen, ExactPowersComeOutExact)
{
    for (int n = 0; n <= 27; ++n) {
        unsigned flags = 0;
        EXPECT_TRUE(HasBits(ScaleByPowerOfTen(kOne, n, flags), NearestPowerOfTen(n).value))
            << "10^" << n;
        // Only the inexact flag is looked at. One times an exact table entry loses nothing, and 27
        // is the last exponent whose entry is exact.
        EXPECT_EQ(flags & kFpInexact, 0u) << "10^" << n;
    }
}

// Each step is rounded on its own, smallest factor first: 10^4949 splits as
// 10^21 · 10^320 · 10^4608, and 10^-4914 as 1 / 10^18 / 10^288 / 10^4608.
TEST(ScaleByPowerOfTen, MultipliesOrDividesSmallMiddleLargeInThatOrder)
{
    // Scaling from one end of the range towards the middle keeps the whole chain finite: this x
    // goes up to about 5·10^17, and y below comes down to about 10^18.
    const Extended x =
        Extended::FromBits(0x0001, UINT64_C(0xC90FDAA22168C235)); // 1.5·2^-16382 and a bit more
    unsigned expectedFlags = 0;
    Extended up = masked::Mul(x, kSmallPowersOfTen[21], expectedFlags);
    // Entry i of the middle table is 10^(32 · (i + 1)), so index 9 is 10^320; in the large table
    // index 8 is 10^4608.
    up = masked::Mul(up, kMiddlePowersOfTen[9], expectedFlags);
    up = masked::Mul(up, kLargePowersOfTen[8], expectedFlags);
    unsigned flags = 0;
    EXPECT_TRUE(HasBits(ScaleByPowerOfTen(x, 4949, flags), up));

    const Extended y =
        Extended::FromBits(0x7FFE, UINT64_C(0xFFFFFFFFFFFFFFFF)); // the largest finite value
    Extended down = masked::Div(y, kSmallPowersOfTen[18], expectedFlags);
    down = masked::Div(down, kMiddlePowersOfTen[8], expectedFlags);
    down = masked::Div(down, kLargePowersOfTen[8], expectedFlags);
    EXPECT_TRUE(HasBits(ScaleByPowerOfTen(y, -4914, flags), down));
    // Both counters have gathered the flags of the two chains, so this compares their union and
    // not each scaling by itself.
    EXPECT_EQ(flags, expectedFlags);
}

TEST(ScaleByPowerOfTen, ReportsOverflowAtTheTopOfTheRange)
{
    unsigned flags = 0;
    // The largest finite value is about 1.19·10^4932, so 10^4932 still fits and 10^4933 does not.
    // The same flags variable serves both calls, which works because the overflow bit is checked
    // to be clear in between.
    EXPECT_FALSE(ScaleByPowerOfTen(kOne, 4932, flags).IsInfinity());
    EXPECT_EQ(flags & kFpOverflow, 0u);
    EXPECT_TRUE(ScaleByPowerOfTen(kOne, 4933, flags).IsInfinity());
    EXPECT_NE(flags & kFpOverflow, 0u);
}

} // namespace
} // namespace zimbalo
