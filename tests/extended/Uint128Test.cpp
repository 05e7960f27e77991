// Uint128 against slow bit-by-bit references. This file is built twice, once per
// variant (unsigned __int128 and plain 64-bit limbs), so both are held to the
// same answers; the limb variant's division is also given divisors without their
// top bit set, which the extended model never passes.
#include "HardCases.h"

#include "extended/Uint128.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zimbalo {
namespace {

using testing::Random;

// Adds a shifted left by each set bit of b. The carry is ignored because a product of two 64-bit
// values is below 2^128.
Uint128 ReferenceMultiply(std::uint64_t a, std::uint64_t b)
{
    Uint128 sum;
    for (unsigned bit = 0; bit < 64; ++bit) {
        if (((b >> bit) & 1) != 0) {
            bool carry = false;
            sum = Uint128::Add(sum, Uint128{0, a}.ShiftLeft(bit), carry);
        }
    }
    return sum;
}

std::uint64_t ReferenceDivide(const Uint128& n, std::uint64_t d, std::uint64_t& remainder)
{
    // Restoring division, one quotient bit per step; the running remainder stays below d.
    Uint128 rest;
    std::uint64_t quotient = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const bool overflow = (rest.hi >> 63) != 0;
        rest = rest.ShiftLeft(1);
        rest.lo |= ((bit >= 64 ? n.hi >> (bit - 64) : n.lo >> bit) & 1);
        if (overflow || !(rest < Uint128{0, d})) {
            rest = Uint128::Sub(rest, Uint128{0, d});
            // Quotient bits from 64 up are dropped, so the answer is complete only when n.hi < d,
            // which the caller ensures.
            if (bit < 64) {
                quotient |= UINT64_C(1) << bit;
            }
        }
    }
    remainder = rest.lo;
    return quotient;
}

// Each bit shifted out is remembered and ORed into the lowest bit: 0b1001 by 2 gives 0b10, then
// 0b11. Going one bit at a time also covers counts of 128 and more, where a nonzero x ends as 1.
Uint128 ReferenceShiftRightJam(Uint128 x, unsigned count)
{
    bool lost = false;
    for (unsigned i = 0; i < count; ++i) {
        lost = lost || (x.lo & 1) != 0;
        x = Uint128{x.hi >> 1, (x.lo >> 1) | (x.hi << 63)};
    }
    x.lo |= lost ? 1 : 0;
    return x;
}

// Mixes short values, ones followed by zeros, and raw words. The result can be zero, so a divisor
// needs its own check. C++17 evaluates the left side of a shift first, which keeps the draws in a
// fixed order.
std::uint64_t Pattern(Random& random)
{
    switch (random.Below(4)) {
    case 0:
        return random.Next() >> random.Below(64);
    case 1:
        return ~UINT64_C(0) << random.Below(64);
    default:
        return random.Next();
    }
}

TEST(Uint128, MultiplyMatchesShiftAndAdd)
{
    Random random(11);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t a = Pattern(random);
        const std::uint64_t b = Pattern(random);
        EXPECT_EQ(Uint128::Multiply(a, b), ReferenceMultiply(a, b)) << std::hex << a << " x " << b;
    }
    // (2^64 - 1)^2 = 2^128 - 2^65 + 1, so the high word is 2^64 - 2 and the low word 1.
    EXPECT_EQ(Uint128::Multiply(~UINT64_C(0), ~UINT64_C(0)), (Uint128{~UINT64_C(1), 1}));
}

TEST(Uint128, DivideMatchesRestoringDivision)
{
    Random random(12);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t divisor = Pattern(random);
        if (divisor == 0) {
            divisor = 1;
        }
        // Reducing the high word below the divisor keeps the quotient within 64 bits.
        const Uint128 dividend{Pattern(random) % divisor, Pattern(random)};
        std::uint64_t remainder = 0;
        std::uint64_t expectedRemainder = 0;
        const std::uint64_t quotient = dividend.DivideBy(divisor, remainder);
        EXPECT_EQ(quotient, ReferenceDivide(dividend, divisor, expectedRemainder))
            << std::hex << dividend.hi << ":" << dividend.lo << " / " << divisor;
        EXPECT_EQ(remainder, expectedRemainder);
    }
    std::uint64_t remainder = 0;
    // The largest quotient: (2^64 d - 1) / d.
    EXPECT_EQ((Uint128{2, ~UINT64_C(0)}).DivideBy(3, remainder), ~UINT64_C(0));
    // The dividend is 3 * 2^64 - 1 = 3 * (2^64 - 1) + 2.
    EXPECT_EQ(remainder, 2u);
}

TEST(Uint128, ShiftsAddAndSubtract)
{
    Random random(13);
    for (int i = 0; i < 20000; ++i) {
        const Uint128 x{Pattern(random), Pattern(random)};
        // Counts run to 139, so right shifts past the full width are tested too.
        const unsigned count = static_cast<unsigned>(random.Below(140));
        EXPECT_EQ(x.ShiftRightJam(count), ReferenceShiftRightJam(x, count)) << count;
        const Uint128 y{Pattern(random), Pattern(random)};
        bool carry = false;
        const Uint128 sum = Uint128::Add(x, y, carry);
        EXPECT_EQ(Uint128::Sub(sum, y), x);
        // A sum that wrapped past 2^128 is smaller than either operand.
        EXPECT_EQ(carry, sum < x);
        if (count < 128) {
            const Uint128 shifted = x.ShiftLeft(count);
            // The low count bits of shifted must be zero, so shifting right loses nothing and
            // shifting back restores the value.
            EXPECT_EQ(ReferenceShiftRightJam(shifted, count).ShiftLeft(count), shifted);
        }
    }
    EXPECT_EQ((Uint128{0, 1}).CountLeadingZeros(), 127u);
    EXPECT_EQ(Uint128{}.CountLeadingZeros(), 128u);
}

} // namespace
} // namespace zimbalo
