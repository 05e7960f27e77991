// The calculator's environment: which conditions become failures, with which
// message, and that a failed store leaves its destination as it was.
#include "common/Fails.h"
#include "extended/Extended.h"
#include "extended/MathErrors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

namespace zimbalo {
namespace {

// Builds a value from its raw fields: the sign in bit 15, the exponent below it biased by 0x3FFF,
// and a significand whose top bit is the explicit integer bit. X(0x4000, 0xC000000000000000) is
// 1.5 * 2 = 3.
constexpr Extended X(std::uint16_t signExponent, std::uint64_t significand)
{
    return Extended::FromBits(signExponent, significand);
}

// The integer bit alone, a significand of 1.0. Infinity carries it too; without it the encoding
// would be an unsupported one.
constexpr std::uint64_t kOne = UINT64_C(0x8000000000000000);
constexpr Extended kOneValue = X(0x3FFF, kOne);
constexpr Extended kPlusZero = X(0x0000, 0);
constexpr Extended kPlusInfinity = X(0x7FFF, kOne);
constexpr Extended kQuietNaN = X(0x7FFF, UINT64_C(0xC000000000000000));
constexpr Extended kLargest = X(0x7FFE, UINT64_C(0xFFFFFFFFFFFFFFFF));

// The extended values nearest to these decimal numbers, as the number parse gives them.
constexpr Extended k1E308 = X(0x43FE, UINT64_C(0x8E679C2F5E44FF8F));
// This value and the next lie on either side of the double's overflow edge, significand
// 0xFFFFFFFFFFFFFC00: this one rounds down to the largest double, the next one rounds up past it.
constexpr Extended k1_7976931348623158E308 = X(0x43FE, UINT64_C(0xFFFFFFFFFFFFFBAF));
constexpr Extended k1_7976931348623159E308 = X(0x43FE, UINT64_C(0xFFFFFFFFFFFFFFB1));
constexpr Extended k1E309 = X(0x4401, UINT64_C(0xB201833B35D63F73));
constexpr Extended k1E_310 = X(0x3BF9, UINT64_C(0x93445B8731587EA3));
// The smallest double is 2^-1074, about 4.94E-324. 3E-324 is some 0.61 of it and rounds up to it;
// 2E-324 is some 0.40 of it and rounds to zero.
constexpr Extended k3E_324 = X(0x3BCC, UINT64_C(0x9B71E6F7C65AA870));
constexpr Extended k2E_324 = X(0x3BCB, UINT64_C(0xCF42894A5DCE35EA));
constexpr Extended k1E_300 = X(0x3C1A, UINT64_C(0xAB70FE17C79AC6CA));
constexpr Extended k1E10 = X(0x4020, UINT64_C(0x9502F90000000000));

// Comparing patterns tells -0 from +0, which == on doubles does not.
std::uint64_t Bits(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

// The check sits in this function, so a failure is reported at this line, not at the caller's; the
// text from FailsWith has to show which step went wrong.
template <typename Failure>
void ExpectFailure(const std::function<void()>& step, const std::string& message)
{
    EXPECT_TRUE(test::FailsWith<Failure>(step, message));
}

TEST(ExtendedRaising, ConditionsThatFail)
{
    const std::string invalid = "Invalid floating point operation";
    ExpectFailure<EInvalidOp>([] { Div(kPlusZero, kPlusZero); }, invalid);
    ExpectFailure<EInvalidOp>([] { Mul(kPlusZero, kPlusInfinity); }, invalid);
    ExpectFailure<EInvalidOp>([] { Sub(kPlusInfinity, kPlusInfinity); }, invalid);
    // A quiet NaN operand is expected to fail here, although masked::Add passes one through
    // without a flag.
    ExpectFailure<EInvalidOp>([] { Add(kQuietNaN, kOneValue); }, invalid);
    // The bit below the integer bit is clear, so this is a signalling NaN.
    ExpectFailure<EInvalidOp>([] { Mul(kOneValue, X(0x7FFF, kOne | 1)); }, invalid);
    ExpectFailure<EInvalidOp>([] { Add(X(0x3FFF, 1), kOneValue); }, invalid); // an unnormal
    ExpectFailure<EInvalidOp>([] { RoundToInteger(kQuietNaN); }, invalid);
    ExpectFailure<EZeroDivide>([] { Div(kOneValue, kPlusZero); },
                               "Floating point division by zero");
    // The three overflow steps all double the largest value: by adding it to itself, multiplying
    // by 2 and dividing by 1/2.
    ExpectFailure<EOverflow>([] { Add(kLargest, kLargest); }, "Floating point overflow");
    ExpectFailure<EOverflow>([] { Mul(kLargest, X(0x4000, kOne)); }, "Floating point overflow");
    ExpectFailure<EOverflow>([] { Div(kLargest, X(0x3FFE, kOne)); }, "Floating point overflow");
}

TEST(ExtendedRaising, FailuresBelongToTheMathErrorTree)
{
    // EXPECT_THROW also accepts a derived class, so these lines check the ancestors of the
    // failures, not their exact class.
    EXPECT_THROW(Div(kOneValue, kPlusZero), EMathError);
    EXPECT_THROW(Add(kLargest, kLargest), EExternal);
    EXPECT_THROW(Div(kPlusZero, kPlusZero), Exception);
}

TEST(ExtendedRaising, MaskedConditionsPassSilently)
{
    // Underflow to zero, subnormal operands and inexact results are not failures.
    EXPECT_TRUE(Mul(X(0x0001, kOne), X(0x0001, kOne)).SameBits(kPlusZero));
    EXPECT_TRUE(Div(kOneValue, X(0x4000, UINT64_C(0xC000000000000000)))
                    .SameBits(X(0x3FFD, UINT64_C(0xAAAAAAAAAAAAAAAB))));
    EXPECT_TRUE(Add(X(0x0000, 1), X(0x0000, 1)).SameBits(X(0x0000, 2)));
    EXPECT_TRUE(RoundToInteger(X(0x3FFF, UINT64_C(0xC000000000000000))).SameBits(X(0x4000, kOne)));
    // Infinities are no failure by themselves.
    EXPECT_TRUE(Add(kPlusInfinity, kOneValue).SameBits(kPlusInfinity));
    // Infinity divided by zero is an exact infinity, so no division by zero is raised.
    EXPECT_TRUE(Div(kPlusInfinity, kPlusZero).SameBits(X(0x7FFF, kOne)));
}

// Follows a failure of each kind with an ordinary operation, so a condition left pending by the
// first would show up in the second: 1 + 1, 1 / 2 and 1 - 1 must still come out exact.
TEST(ExtendedRaising, EachFailureLeavesTheNextOperationUnaffected)
{
    EXPECT_THROW(Add(kLargest, kLargest), EOverflow);
    EXPECT_TRUE(Add(kOneValue, kOneValue).SameBits(X(0x4000, kOne)));
    EXPECT_THROW(Div(kOneValue, kPlusZero), EZeroDivide);
    EXPECT_TRUE(Div(kOneValue, X(0x4000, kOne)).SameBits(X(0x3FFE, kOne)));
    EXPECT_THROW(Div(kPlusZero, kPlusZero), EInvalidOp);
    EXPECT_TRUE(Sub(kOneValue, kOneValue).SameBits(kPlusZero));
}

TEST(StoreToDouble, ParsedValues)
{
    struct Row {
        const char* text;
        Extended value;
        std::uint64_t stored;
    };
    const Row rows[] = {
        {"1E308", k1E308, UINT64_C(0x7FE1CCF385EBC8A0)},
        {"1.7976931348623158E308", k1_7976931348623158E308, UINT64_C(0x7FEFFFFFFFFFFFFF)},
        {"1E-310", k1E_310, UINT64_C(0x000012688B70E62B)},
        {"3E-324", k3E_324, UINT64_C(0x0000000000000001)},
        {"2E-324", k2E_324, UINT64_C(0x0000000000000000)},
        {"-2E-324", Negate(k2E_324), UINT64_C(0x8000000000000000)},
    };
    for (const Row& row : rows) {
        // Starts at a value that no row stores, so a store that wrote nothing would be noticed,
        // also in the rows that expect zero.
        double destination = 42.0;
        StoreToDouble(row.value, destination);
        EXPECT_EQ(Bits(destination), row.stored) << row.text;
    }
}

TEST(StoreToDouble, OverflowLeavesTheDestinationUntouched)
{
    // A double keeps 53 of the 64 significand bits. In 0xFFFFFFFFFFFFFC00 the 11 dropped bits are
    // 0x400, exactly half, and the last kept bit is odd, so the tie goes up and carries to 2^1024.
    const Extended tooLarge[] = {
        k1_7976931348623159E308,
        k1E309,
        Negate(k1E309),
        X(0x43FE, UINT64_C(0xFFFFFFFFFFFFFC00)), // 2^1024 - 2^970, the first that rounds past
        kLargest,
    };
    for (const Extended value : tooLarge) {
        double destination = 1e300;
        ExpectFailure<EOverflow>([&] { StoreToDouble(value, destination); },
                                 "Floating point overflow");
        EXPECT_EQ(destination, 1e300);
    }
    double destination = 0;
    StoreToDouble(X(0x43FE, UINT64_C(0xFFFFFFFFFFFFFBFF)),
                  destination); // just below: the largest double
    EXPECT_EQ(Bits(destination), UINT64_C(0x7FEFFFFFFFFFFFFF));
}

TEST(StoreToDouble, NaNIsInvalidAndInfinityOverflows)
{
    double destination = 7.0;
    EXPECT_THROW(StoreToDouble(kQuietNaN, destination), EInvalidOp);
    // The integer bit is clear under a non-zero exponent: an unsupported encoding, treated like a
    // NaN.
    EXPECT_THROW(StoreToDouble(X(0x4000, 3), destination), EInvalidOp);
    // An infinity counts as overflow in this store, although masked::NarrowToDouble turns it into
    // a double infinity without a flag.
    EXPECT_THROW(StoreToDouble(kPlusInfinity, destination), EOverflow);
    EXPECT_THROW(StoreToDouble(Negate(kPlusInfinity), destination), EOverflow);
    EXPECT_EQ(destination, 7.0);
}

// An arithmetic step of the calculator: the running result widened, one extended
// operation with the parsed value, then the store back into the running result.
TEST(CalculatorStep, UnderflowStoresSignedZero)
{
    // The product, 1e-600, is well within the extended range; it becomes zero only in the store to
    // double. The sign must survive that.
    double accumulator = 1e-300;
    StoreToDouble(Mul(WidenDouble(accumulator), k1E_300), accumulator);
    EXPECT_EQ(Bits(accumulator), UINT64_C(0x0000000000000000));

    accumulator = -1e-300;
    StoreToDouble(Mul(WidenDouble(accumulator), k1E_300), accumulator);
    EXPECT_EQ(Bits(accumulator), UINT64_C(0x8000000000000000));
}

TEST(CalculatorStep, OverflowKeepsTheRunningResultAndTheNextStepWorks)
{
    double accumulator = 1e300;
    // 1e310 fits an extended value, so the multiplication succeeds and it is the store that
    // throws, before it writes accumulator.
    EXPECT_THROW(StoreToDouble(Mul(WidenDouble(accumulator), k1E10), accumulator), EOverflow);
    EXPECT_EQ(accumulator, 1e300);

    StoreToDouble(Div(WidenDouble(accumulator), k1E10), accumulator);
    EXPECT_EQ(accumulator, 1e290);
}

} // namespace
} // namespace zimbalo
