// The masked operations on hand-picked operands, given as exact bit patterns with
// the expected result and condition flags. On an x86-64 host every row is also run
// on the x87 unit, so the tables themselves are checked against the hardware.
#include "X87Reference.h"

#include "extended/Extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace zimbalo {
namespace {

// Takes the raw fields, so the tables can also hold encodings that are not ordinary numbers:
// unnormals, pseudo-denormals, pseudo-infinities and NaNs with a chosen payload. Bit 15 of
// signExponent is the sign, the rest is the exponent biased by 0x3FFF.
constexpr Extended X(std::uint16_t signExponent, std::uint64_t significand)
{
    return Extended::FromBits(signExponent, significand);
}

constexpr std::uint64_t kOne = UINT64_C(0x8000000000000000);
// The largest significand, one unit in the last place below the next power of two; rounding it up
// carries into the exponent. It is also odd, so a tie on it goes up.
constexpr std::uint64_t kAllOnes = UINT64_C(0xFFFFFFFFFFFFFFFF);

constexpr Extended kPlusZero = X(0x0000, 0);
constexpr Extended kMinusZero = X(0x8000, 0);
constexpr Extended kOneValue = X(0x3FFF, kOne);
constexpr Extended kPlusInfinity = X(0x7FFF, kOne);
constexpr Extended kMinusInfinity = X(0xFFFF, kOne);
// The result expected of an invalid operation that has no NaN operand to pass on, and of any
// operation here given an unsupported encoding. Its sign bit is set.
constexpr Extended kDefaultNaN = X(0xFFFF, UINT64_C(0xC000000000000000));
constexpr Extended kLargest = X(0x7FFE, kAllOnes);
// 2^-16382. The exponent fields 0 and 1 share one scale, so the smallest subnormal below is this
// value's last place, 2^-16445.
constexpr Extended kSmallestNormal = X(0x0001, kOne);
constexpr Extended kSmallestSubnormal = X(0x0000, 1);

// Short names that let a row join its conditions with |. A row's flags are compared for equality,
// so D | U | P means these three and no others.
constexpr unsigned I = kFpInvalid, D = kFpDenormal, Z = kFpZeroDivide, O = kFpOverflow,
                   U = kFpUnderflow, P = kFpInexact;

// Comparing this text instead of the values makes a mismatch show both bit patterns, and it tells
// apart what a numeric comparison would not: the two zeros, and NaNs with different payloads. The
// longest text is 21 characters, well inside the buffer.
std::string Hex(Extended x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.signExponent, x.significand);
    return text;
}

// One case for a two-operand operation. flags is the complete set of conditions expected, so a row
// with 0 also checks that nothing is reported.
struct BinaryRow {
    const char* what;
    Extended a;
    Extended b;
    Extended expected;
    unsigned flags;
};

using BinaryModel = Extended (*)(Extended, Extended, unsigned&);

// Runs the rows through the model and, where the x87 unit can be used, through the hardware. x87Op
// is a plain int because x87::Op is named only inside the guarded block; callers pass 0 for Add, 1
// for Sub, 2 for Mul and 3 for Div, and the number must belong to the same operation as model.
void CheckRows(BinaryModel model, [[maybe_unused]] int x87Op, std::initializer_list<BinaryRow> rows)
{
    for (const BinaryRow& row : rows) {
        // All rows share the checks below, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(row.what) + ": " + Hex(row.a) + ", " + Hex(row.b));
        // Cleared for each row, so a condition from one row cannot appear in the next.
        unsigned flags = 0;
        const Extended actual = model(row.a, row.b, flags);
        EXPECT_EQ(Hex(actual), Hex(row.expected));
        EXPECT_EQ(flags, row.flags);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        // The hardware is held against the table and not against the model, so a mistake in a row
        // is found even if the model makes the same one.
        const x87::Result hardware = x87::Binary(static_cast<x87::Op>(x87Op), row.a, row.b);
        EXPECT_EQ(Hex(hardware.value), Hex(row.expected))
            << "the x87 unit disagrees with the table";
        EXPECT_EQ(hardware.flags, row.flags) << "the x87 unit disagrees with the table";
#endif
    }
}

// The last place of 1 is 2^-63, so half of it is 2^-64, exponent field 0x3FBF. A tie leaves the
// even significand kOne alone, but takes the odd kOne | 1 up to kOne | 2. Field 0x3FBE with all
// bits set is just under the tie. In the carry row all ones go up to 2, with the exponent one
// higher. The subnormal operand is far too small to change the sum, yet still reports itself
// beside the inexact result.
TEST(ExtendedAdd, RoundsTiesToEven)
{
    CheckRows(masked::Add, 0,
              {
                  {"1 + half an ulp stays 1 (even)", kOneValue, X(0x3FBF, kOne), kOneValue, P},
                  {"odd + half an ulp goes up", X(0x3FFF, kOne | 1), X(0x3FBF, kOne),
                   X(0x3FFF, kOne | 2), P},
                  {"just over half an ulp goes up", kOneValue, X(0x3FBF, kOne | 1),
                   X(0x3FFF, kOne | 1), P},
                  {"just under half an ulp stays", kOneValue, X(0x3FBE, kAllOnes), kOneValue, P},
                  {"carry out of the significand", X(0x3FFF, kAllOnes), X(0x3FBF, kOne),
                   X(0x4000, kOne), P},
                  {"far smaller operand only sets inexact", kOneValue, kSmallestSubnormal,
                   kOneValue, D | P},
                  {"exact sum", X(0x3FFF, kOne), X(0x4000, kOne),
                   X(0x4000, UINT64_C(0xC000000000000000)), 0},
              });
}

// An exact zero sum is +0 unless both operands are -0. A subtraction follows the same rule with
// its second operand negated: (-0) - (+0) is (-0) + (-0), so -0, while (-0) - (-0) is (-0) + (+0),
// so +0.
TEST(ExtendedAdd, SignedZeros)
{
    CheckRows(masked::Add, 0,
              {
                  {"(+0) + (+0)", kPlusZero, kPlusZero, kPlusZero, 0},
                  {"(+0) + (-0)", kPlusZero, kMinusZero, kPlusZero, 0},
                  {"(-0) + (+0)", kMinusZero, kPlusZero, kPlusZero, 0},
                  {"(-0) + (-0)", kMinusZero, kMinusZero, kMinusZero, 0},
                  {"x + (-x) is +0", X(0xBFFF, kOne | 5), X(0x3FFF, kOne | 5), kPlusZero, 0},
                  {"(-0) + x is x", kMinusZero, X(0x8005, kOne), X(0x8005, kOne), 0},
              });
    CheckRows(masked::Sub, 1,
              {
                  {"x - x is +0", X(0x3FFF, kOne | 5), X(0x3FFF, kOne | 5), kPlusZero, 0},
                  {"(-x) - (-x) is +0", X(0xBFFF, kOne | 5), X(0xBFFF, kOne | 5), kPlusZero, 0},
                  {"(-0) - (+0)", kMinusZero, kPlusZero, kMinusZero, 0},
                  {"(+0) - (+0)", kPlusZero, kPlusZero, kPlusZero, 0},
                  {"(-0) - (-0)", kMinusZero, kMinusZero, kPlusZero, 0},
                  {"0 - x is -x", kPlusZero, X(0x3FFF, kOne), X(0xBFFF, kOne), 0},
              });
}

// When leading bits cancel, the result must be shifted up again: (1 + 2^-63) - 1 leaves one bit,
// which moves 63 places to field 0x3FC0. Below 1 the spacing halves, so 1 - 2^-64 is exact, while
// 1 - 2^-65 is a tie and returns to 1. A difference of two normals can be subnormal, but it is
// then exact, so no underflow is reported.
TEST(ExtendedSub, Cancellation)
{
    CheckRows(masked::Sub, 1,
              {
                  {"(1 + ulp) - 1", X(0x3FFF, kOne | 1), kOneValue, X(0x3FC0, kOne), 0},
                  {"2 - (2 - ulp) loses all but one bit", X(0x4000, kOne), X(0x3FFF, kAllOnes),
                   X(0x3FC0, kOne), 0},
                  {"1 - half an ulp is exact", kOneValue, X(0x3FBF, kOne), X(0x3FFE, kAllOnes), 0},
                  {"1 - a quarter ulp rounds to 1", kOneValue, X(0x3FBE, kOne), kOneValue, P},
                  {"borrow with a tie below", X(0x4000, kOne),
                   X(0x3FBF, UINT64_C(0xC000000000000000)), X(0x3FFF, kAllOnes), P},
                  {"normal - normal gives a subnormal", X(0x0001, kOne | 3), kSmallestNormal,
                   X(0x0000, 3), 0},
                  {"smallest normal - smallest subnormal", kSmallestNormal, kSmallestSubnormal,
                   X(0x0000, UINT64_C(0x7FFFFFFFFFFFFFFF)), D},
              });
}

// The last place of the largest value is 2^16320, and half of that has field 0x7FBE. The
// significand is all ones, so the tie goes up and out of the range; anything less leaves the
// largest value in place. At the other end, two halves of the smallest normal carry into the
// integer bit and give field 1. A pseudo-denormal has field 0 with the integer bit set; it has the
// value of field 1 but still reports a denormal operand.
TEST(ExtendedAdd, EdgesOfTheRange)
{
    CheckRows(
        masked::Add, 0,
        {
            {"largest + largest overflows", kLargest, kLargest, kPlusInfinity, O | P},
            {"largest + half its ulp ties up to overflow", kLargest, X(0x7FBE, kOne), kPlusInfinity,
             O | P},
            {"largest + under half its ulp", kLargest, X(0x7FBD, kAllOnes), kLargest, P},
            {"-largest - largest", X(0xFFFE, kAllOnes), X(0xFFFE, kAllOnes), kMinusInfinity, O | P},
            {"two subnormals make a normal", X(0x0000, UINT64_C(0x4000000000000000)),
             X(0x0000, UINT64_C(0x4000000000000000)), kSmallestNormal, D},
            {"subnormal sum is exact", kSmallestSubnormal, kSmallestSubnormal, X(0x0000, 2), D},
            {"pseudo-denormal is read as exponent 1", X(0x0000, kOne), kPlusZero, kSmallestNormal,
             D},
            {"pseudo-denormal + subnormal", X(0x0000, kOne | 1), X(0x0000, 1), X(0x0001, kOne | 2),
             D},
        });
}

// The rows fix an order of precedence. An unsupported encoding gives the default NaN, even beside
// a NaN. Next come NaN operands, which also suppress the denormal report. A signalling NaN is made
// quiet by setting bit 62, so kOne | 7 becomes 0xC000000000000007, and a quiet NaN wins over it.
// That choice has to be made before quieting: 0xBFFFFFFFFFFFFFFF would become all ones and win by
// size. Only without NaNs do infinities and subnormals count.
TEST(ExtendedAdd, SpecialOperands)
{
    CheckRows(
        masked::Add, 0,
        {
            {"inf + inf", kPlusInfinity, kPlusInfinity, kPlusInfinity, 0},
            {"inf + (-inf) is invalid", kPlusInfinity, kMinusInfinity, kDefaultNaN, I},
            {"inf + finite", kMinusInfinity, kLargest, kMinusInfinity, 0},
            {"inf + subnormal reports the subnormal", kPlusInfinity, kSmallestSubnormal,
             kPlusInfinity, D},
            {"unnormal is invalid", X(0x3FFF, 0x1234), kOneValue, kDefaultNaN, I},
            {"pseudo-infinity is invalid", X(0x7FFF, 0), kOneValue, kDefaultNaN, I},
            {"pseudo-NaN is invalid", X(0x7FFF, 0x1234), kOneValue, kDefaultNaN, I},
            {"unsupported beats a NaN", X(0x7FFF, UINT64_C(0xC000000000000001)), X(0x4000, 0),
             kDefaultNaN, I},
            {"quiet NaN passes", X(0x7FFF, UINT64_C(0xC000000000000001)), kOneValue,
             X(0x7FFF, UINT64_C(0xC000000000000001)), 0},
            {"signalling NaN is made quiet", kOneValue, X(0xFFFF, kOne | 7),
             X(0xFFFF, UINT64_C(0xC000000000000007)), I},
            {"of two quiet NaNs the larger significand", X(0x7FFF, UINT64_C(0xC000000000000001)),
             X(0xFFFF, UINT64_C(0xC000000000000002)), X(0xFFFF, UINT64_C(0xC000000000000002)), 0},
            {"of two equal NaNs the positive one", X(0xFFFF, UINT64_C(0xC000000000000003)),
             X(0x7FFF, UINT64_C(0xC000000000000003)), X(0x7FFF, UINT64_C(0xC000000000000003)), 0},
            {"quiet NaN beats a signalling one with a larger payload",
             X(0x7FFF, UINT64_C(0xC000000000000001)), X(0xFFFF, UINT64_C(0xBFFFFFFFFFFFFFFF)),
             X(0x7FFF, UINT64_C(0xC000000000000001)), I},
            {"NaN with a subnormal reports no denormal", kSmallestSubnormal,
             X(0x7FFF, UINT64_C(0xC000000000000000)), X(0x7FFF, UINT64_C(0xC000000000000000)), 0},
        });
}

// Underflow is reported only when the result is both tiny and inexact: 2^-8191 * 2^-8192 is half
// the smallest normal, exactly, and has no flags. Half the smallest subnormal is a tie and goes to
// the even zero; three quarters of it goes up. In the "still tiny" row the product fits 64 bits
// just below the smallest normal, so it is tiny before the subnormal spacing rounds it up, and the
// flag stays although the result is normal.
TEST(ExtendedMul, RoundingAndUnderflow)
{
    CheckRows(
        masked::Mul, 2,
        {
            {"3 x 3", X(0x4000, UINT64_C(0xC000000000000000)),
             X(0x4000, UINT64_C(0xC000000000000000)), X(0x4002, UINT64_C(0x9000000000000000)), 0},
            {"(2 - ulp)^2 rounds", X(0x3FFF, kAllOnes), X(0x3FFF, kAllOnes),
             X(0x4000, UINT64_C(0xFFFFFFFFFFFFFFFE)), P},
            {"exact subnormal product", X(0x2000, kOne), X(0x1FFF, kOne),
             X(0x0000, UINT64_C(0x4000000000000000)), 0},
            {"half the smallest subnormal ties to zero", kSmallestSubnormal, X(0x3FFE, kOne),
             kPlusZero, D | U | P},
            {"three quarters of it rounds up", kSmallestSubnormal,
             X(0x3FFE, UINT64_C(0xC000000000000000)), kSmallestSubnormal, D | U | P},
            {"below the smallest subnormal keeps its sign", X(0x8001, kOne), X(0x0001, kOne),
             kMinusZero, U | P},
            {"rounds up to the smallest normal, still tiny", X(0x3FFE, kAllOnes), kSmallestNormal,
             kSmallestNormal, U | P},
            {"gradual underflow loses low bits", X(0x3FFD, kOne), X(0x0001, kOne | 1),
             X(0x0000, UINT64_C(0x2000000000000000)), U | P},
            {"overflow", X(0x6000, kOne), X(0x6000, kOne), kPlusInfinity, O | P},
            {"just below overflow", X(0x7FFE, kOne), X(0x3FFF, kAllOnes), kLargest, 0},
            {"0 x inf is invalid", kMinusZero, kPlusInfinity, kDefaultNaN, I},
            {"-0 x finite", kMinusZero, kOneValue, kMinusZero, 0},
            {"subnormal x 0", kSmallestSubnormal, kMinusZero, kMinusZero, D},
        });
}

// A zero divisor is reported only for a finite, non-zero dividend: 0 / 0 is invalid, and infinity
// / 0 is an exact infinity with no flag. The division by zero also hides the denormal report,
// which 0 / subnormal does make. The sign is negative when the operands' signs differ, for zero
// and infinite results too. 1 / (1 + ulp) is about 1 - 2^-63, which is two places below 1 because
// the spacing there is 2^-64.
TEST(ExtendedDiv, QuotientsAndDivisionByZero)
{
    CheckRows(masked::Div, 3,
              {
                  {"1 / 3", kOneValue, X(0x4000, UINT64_C(0xC000000000000000)),
                   X(0x3FFD, UINT64_C(0xAAAAAAAAAAAAAAAB)), P},
                  {"2 / 3", X(0x4000, kOne), X(0x4000, UINT64_C(0xC000000000000000)),
                   X(0x3FFE, UINT64_C(0xAAAAAAAAAAAAAAAB)), P},
                  {"10 / 4 exact", X(0x4002, UINT64_C(0xA000000000000000)), X(0x4001, kOne),
                   X(0x4000, UINT64_C(0xA000000000000000)), 0},
                  {"1 / (1 + ulp) is just below 1", kOneValue, X(0x3FFF, kOne | 1),
                   X(0x3FFE, UINT64_C(0xFFFFFFFFFFFFFFFE)), P},
                  {"smallest normal / 2^64 ties to zero", kSmallestNormal, X(0x403F + 1, kOne),
                   kPlusZero, U | P},
                  {"largest / (1/2) overflows", kLargest, X(0x3FFE, kOne), kPlusInfinity, O | P},
                  {"1 / 0", kOneValue, kPlusZero, kPlusInfinity, Z},
                  {"-1 / +0", X(0xBFFF, kOne), kPlusZero, kMinusInfinity, Z},
                  {"subnormal / 0 reports only the division by zero", kSmallestSubnormal,
                   kMinusZero, kMinusInfinity, Z},
                  {"0 / 0 is invalid", kPlusZero, kMinusZero, kDefaultNaN, I},
                  {"inf / inf is invalid", kPlusInfinity, kMinusInfinity, kDefaultNaN, I},
                  {"inf / 0 is infinity", kPlusInfinity, kMinusZero, kMinusInfinity, 0},
                  {"finite / inf", kOneValue, kMinusInfinity, kMinusZero, 0},
                  {"0 / subnormal", kPlusZero, kSmallestSubnormal, kPlusZero, D},
              });
}

// The one-operand counterpart of BinaryRow, again with the complete set of flags.
struct UnaryRow {
    const char* what;
    Extended value;
    Extended expected;
    unsigned flags;
};

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2, and a value that rounds to zero
// keeps its sign. With field 0x403D the last significand bit is worth one half: kOne | 1 is 2^62 +
// 0.5 and goes down to the even 2^62, kOne | 3 is 2^62 + 1.5 and goes up to 2^62 + 2, and all ones
// carry into the next exponent.
TEST(ExtendedRoundToInteger, TiesToEvenAndSigns)
{
    const UnaryRow rows[] = {
        {"0.5 to 0", X(0x3FFE, kOne), kPlusZero, P},
        {"-0.5 to -0", X(0xBFFE, kOne), kMinusZero, P},
        {"1.5 to 2", X(0x3FFF, UINT64_C(0xC000000000000000)), X(0x4000, kOne), P},
        {"2.5 to 2", X(0x4000, UINT64_C(0xA000000000000000)), X(0x4000, kOne), P},
        {"0.75 to 1", X(0x3FFE, UINT64_C(0xC000000000000000)), kOneValue, P},
        {"-0.25 to -0", X(0xBFFD, kOne), kMinusZero, P},
        {"2^63 + 0.5 stays", X(0x403E, kOne | 1), X(0x403E, kOne | 1), 0},
        {"2^62 + 0.5 to 2^62", X(0x403D, kOne | 1), X(0x403D, kOne), P},
        {"2^62 + 1.5 to 2^62 + 2", X(0x403D, kOne | 3), X(0x403D, kOne | 4), P},
        {"2^64 - 0.5 carries to 2^64", X(0x403E, kAllOnes), X(0x403E, kAllOnes), 0},
        {"(2^63 - 1) + 0.5 carries to 2^63", X(0x403D, kAllOnes), X(0x403E, kOne), P},
        {"subnormal to 0", kSmallestSubnormal, kPlusZero, D | P},
        {"-0 stays", kMinusZero, kMinusZero, 0},
        {"infinity stays", kMinusInfinity, kMinusInfinity, 0},
        {"signalling NaN", X(0x7FFF, kOne | 1), X(0x7FFF, UINT64_C(0xC000000000000001)), I},
        {"unnormal", X(0x4000, 1), kDefaultNaN, I},
    };
    for (const UnaryRow& row : rows) {
        SCOPED_TRACE(std::string(row.what) + ": " + Hex(row.value));
        unsigned flags = 0;
        // This call fills in flags, so it must stay ahead of the check of flags below.
        EXPECT_EQ(Hex(masked::RoundToInteger(row.value, flags)), Hex(row.expected));
        EXPECT_EQ(flags, row.flags);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        const x87::Result hardware = x87::RoundToInteger(row.value);
        EXPECT_EQ(Hex(hardware.value), Hex(row.expected))
            << "the x87 unit disagrees with the table";
        EXPECT_EQ(hardware.flags, row.flags) << "the x87 unit disagrees with the table";
#endif
    }
}

// The order is by value and not by encoding: the two zeros are equal, and a pseudo-denormal equals
// the normal number of the same value. Between negative numbers the larger significand is the
// smaller value, so -1 is greater than -(1 + ulp). A NaN is unordered even against itself, and so
// is an unnormal.
TEST(ExtendedCompare, NumericOrder)
{
    struct Row {
        Extended a;
        Extended b;
        Ordering expected;
    };
    const Row rows[] = {
        {kPlusZero, kMinusZero, Ordering::Equal},
        {kMinusZero, kSmallestSubnormal, Ordering::Less},
        {X(0x8000, 1), kMinusZero, Ordering::Less},
        {X(0x0000, kOne), kSmallestNormal, Ordering::Equal}, // a pseudo-denormal has the same value
        {kSmallestNormal, X(0x0000, UINT64_C(0x7FFFFFFFFFFFFFFF)), Ordering::Greater},
        {kLargest, kPlusInfinity, Ordering::Less},
        {kMinusInfinity, X(0xFFFE, kAllOnes), Ordering::Less},
        {X(0xBFFF, kOne), X(0xBFFF, kOne | 1), Ordering::Greater},
        {kPlusInfinity, kPlusInfinity, Ordering::Equal},
        {kDefaultNaN, kDefaultNaN, Ordering::Unordered},
        {kOneValue, X(0x3FFF, 0), Ordering::Unordered}, // an unnormal
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Compare(row.a, row.b), row.expected) << Hex(row.a) << " vs " << Hex(row.b);
    }
}

// Narrowing drops the low 11 significand bits, so the double's last place is 0x800 and a tie is
// 0x400. kOne | 0x400 has an even last place and stays; kOne | 0xC00 has an odd one and goes up to
// 2. In the tiny rows, 0xFFFFFFFFFFFFF800 fits 53 bits and stays below the smallest normal, so it
// counts as tiny; all ones already round up to the smallest normal at 53 bits, so they do not. A
// NaN's payload moves down 11 bits, and 0x800 becomes 1.
TEST(ExtendedConversions, NarrowToDouble)
{
    // expected holds the double's bit pattern, because NaN results never compare equal as doubles
    // and -0 would pass for +0.
    struct Row {
        const char* what;
        Extended value;
        std::uint64_t expected;
        unsigned flags;
    };
    // 2^1024 - 2^970 is the first magnitude that rounds past the largest double.
    const Row rows[] = {
        {"1", kOneValue, UINT64_C(0x3FF0000000000000), 0},
        {"tie below the double's last place, even", X(0x3FFF, kOne | 0x400),
         UINT64_C(0x3FF0000000000000), P},
        {"tie, odd goes up", X(0x3FFF, kOne | 0xC00), UINT64_C(0x3FF0000000000002), P},
        {"just over the tie", X(0x3FFF, kOne | 0x401), UINT64_C(0x3FF0000000000001), P},
        {"largest double", X(0x43FE, UINT64_C(0xFFFFFFFFFFFFF800)), UINT64_C(0x7FEFFFFFFFFFFFFF),
         0},
        {"just below the overflow edge", X(0x43FE, UINT64_C(0xFFFFFFFFFFFFFBFF)),
         UINT64_C(0x7FEFFFFFFFFFFFFF), P},
        {"the overflow edge", X(0x43FE, UINT64_C(0xFFFFFFFFFFFFFC00)), UINT64_C(0x7FF0000000000000),
         O | P},
        {"negative overflow", X(0xC3FF, kOne), UINT64_C(0xFFF0000000000000), O | P},
        {"smallest normal double", X(0x3C01, kOne), UINT64_C(0x0010000000000000), 0},
        {"exact subnormal double", X(0x3C00, kOne), UINT64_C(0x0008000000000000), 0},
        {"smallest subnormal double", X(0x3BCD, kOne), UINT64_C(0x0000000000000001), 0},
        {"half of it ties to zero", X(0x3BCC, kOne), UINT64_C(0x0000000000000000), U | P},
        {"just over half of it", X(0x3BCC, kOne | 1), UINT64_C(0x0000000000000001), U | P},
        {"negative, to -0", X(0xBBCB, kOne), UINT64_C(0x8000000000000000), U | P},
        // Tiny is judged after rounding to 53 bits with an unbounded exponent.
        {"ties up to the smallest normal, tiny", X(0x3C00, UINT64_C(0xFFFFFFFFFFFFF800)),
         UINT64_C(0x0010000000000000), U | P},
        {"rounds up to the smallest normal, not tiny", X(0x3C00, kAllOnes),
         UINT64_C(0x0010000000000000), P},
        {"extended subnormal", kSmallestSubnormal, UINT64_C(0x0000000000000000), U | P},
        {"quiet NaN keeps its leading payload", X(0xFFFF, UINT64_C(0xC000000000000800)),
         UINT64_C(0xFFF8000000000001), 0},
        {"signalling NaN", X(0x7FFF, kOne | 0x800), UINT64_C(0x7FF8000000000001), I},
        {"unsupported", X(0x4000, 5), UINT64_C(0xFFF8000000000000), I},
        {"infinity", kMinusInfinity, UINT64_C(0xFFF0000000000000), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + ": " + Hex(row.value));
        unsigned flags = 0;
        // The narrowing happens inside this check and sets flags, which the next check reads.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(masked::NarrowToDouble(row.value, flags)),
                  row.expected);
        EXPECT_EQ(flags, row.flags);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        const x87::DoubleResult hardware = x87::Narrow(row.value);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(hardware.value), row.expected)
            << "the x87 unit disagrees";
        EXPECT_EQ(hardware.flags, row.flags) << "the x87 unit disagrees";
#endif
    }
}

// A double always fits exactly. The exponent field grows by 0x3C00, the change of bias, so 0x3FF
// becomes 0x3FFF, and the fraction moves up 11 bits under an explicit integer bit. Subnormal
// doubles come out normal: 0x800FFFFFFFFFFFFF has 52 ones, which move up to the top of the
// significand with field 0x3C00 and the sign. A signalling NaN comes back quiet, and WidenDouble
// has no flags argument to report it.
TEST(ExtendedConversions, WidenDouble)
{
    struct Row {
        std::uint64_t value;
        Extended expected;
    };
    const Row rows[] = {
        {UINT64_C(0x3FF0000000000000), kOneValue},
        {UINT64_C(0x8000000000000000), kMinusZero},
        {UINT64_C(0x7FEFFFFFFFFFFFFF), X(0x43FE, UINT64_C(0xFFFFFFFFFFFFF800))},
        {UINT64_C(0x0010000000000000), X(0x3C01, kOne)},
        {UINT64_C(0x0000000000000001), X(0x3BCD, kOne)}, // 2^-1074 becomes normal
        {UINT64_C(0x800FFFFFFFFFFFFF), X(0xBC00, UINT64_C(0xFFFFFFFFFFFFF000))},
        {UINT64_C(0xFFF0000000000000), kMinusInfinity},
        {UINT64_C(0x7FF8000000000001), X(0x7FFF, UINT64_C(0xC000000000000800))},
        {UINT64_C(0x7FF0000000000001), X(0x7FFF, UINT64_C(0xC000000000000800))}, // made quiet
    };
    for (const Row& row : rows) {
        const double value = std::bit_cast<double>(row.value);
        EXPECT_EQ(Hex(WidenDouble(value)), Hex(row.expected)) << std::hex << row.value;
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        // Only the value is compared, since the model gives no flags for a widening.
        EXPECT_EQ(Hex(x87::Widen(value).value), Hex(row.expected)) << "the x87 unit disagrees";
#endif
    }
}

// Covers both ends of the subnormal and of the normal range, 0.1, a negative number, -0 and
// infinity. NaNs are a separate matter: a signalling one would not survive, because widening makes
// it quiet.
TEST(ExtendedConversions, RoundTripOfEveryDoubleKind)
{
    // Widening then narrowing gives back the same double, exactly and silently.
    const std::uint64_t doubles[] = {UINT64_C(0x0000000000000001), UINT64_C(0x000FFFFFFFFFFFFF),
                                     UINT64_C(0x0010000000000000), UINT64_C(0x3FB999999999999A),
                                     UINT64_C(0x7FEFFFFFFFFFFFFF), UINT64_C(0xC00921FB54442D18),
                                     UINT64_C(0x8000000000000000), UINT64_C(0x7FF0000000000000)};
    for (const std::uint64_t bits : doubles) {
        unsigned flags = 0;
        // A widened double has zeros in the 11 bits that narrowing drops, so nothing is rounded
        // and flags must stay 0, for the subnormals as well.
        const double back = masked::NarrowToDouble(WidenDouble(std::bit_cast<double>(bits)), flags);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), bits);
        EXPECT_EQ(flags, 0u) << std::hex << bits;
    }
}

} // namespace
} // namespace zimbalo
