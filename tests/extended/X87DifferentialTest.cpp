// The software model against the processor's x87 unit: a million operations of
// each kind on operands biased to the hard cases, comparing result bits and all
// six condition flags. Any difference is printed with its operands in hex.
#include "HardCases.h"
#include "X87Reference.h"

#include "extended/Extended.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace zimbalo {
namespace {

using testing::HardCases;

// Draws operands from HardCases, runs them through the x87 wrappers and then the software model,
// and hands both results to Differences::Check. The loops in RunBinary, RoundToInteger,
// NarrowToDouble and WidenDouble also add the x87 result to the Coverage inside Differences, and
// ExpectReached then asserts that the wanted conditions came up often enough. The verdict on
// differences falls last, when the Differences object goes out of scope at the end of the test.
// Compare follows the same path without coverage.
constexpr int kOperations = 1000000;
constexpr int kReportedFailures = 10;

// Sign and exponent as four digits, then the significand as sixteen: 1.0 prints as
// 3FFF:8000000000000000.
std::string Hex(Extended x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016" PRIX64, x.signExponent, x.significand);
    return text;
}

// Shows the bit pattern, since a decimal form could hide a NaN's payload: 1.0 prints as
// 3FF0000000000000.
std::string Hex(double x)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIX64, std::bit_cast<std::uint64_t>(x));
    return text;
}

// How often the reference met each condition, and how often its result was a
// subnormal, zero or special: proof that the operands reach the hard cases.
struct Coverage {
    // Index i counts bit i of the status flags: invalid, denormal, zero-divide, overflow,
    // underflow, inexact.
    int flag[6] = {};
    int subnormal = 0;
    int zero = 0;
    int special = 0; // infinity or NaN
    int exact = 0;

    // exponentField is on the extended scale, where 0x7FFF marks infinity and NaN, so a double's
    // field must be mapped before the call. One result can raise several counters: 1/0 has flags
    // 0x04 and gives infinity, which adds to flag[2], special and exact.
    void Count(unsigned flags, int exponentField, bool isZero)
    {
        for (int i = 0; i < 6; ++i) {
            flag[i] += (flags >> i) & 1;
        }
        // Zero has an exponent field of 0 too, so isZero is what tells it from a subnormal.
        subnormal += exponentField == 0 && !isZero ? 1 : 0;
        zero += isZero ? 1 : 0;
        special += exponentField == 0x7FFF ? 1 : 0;
        exact += (flags & kFpInexact) == 0 ? 1 : 0;
    }
};

// Each kind of hard case named for an operation must make up at least 1 in 1000 of them.
constexpr int kLeastCases = kOperations / 1000;

// The bit position doubles as the index into the two tables of ExpectReached, so the enum and both
// tables must keep one order. Bits 0 to 5 also match the order of the status flags.
enum Reach : unsigned {
    kReachInvalid = 1u << 0,
    kReachDenormal = 1u << 1,
    kReachZeroDivide = 1u << 2,
    kReachOverflow = 1u << 3,
    kReachUnderflow = 1u << 4,
    kReachInexact = 1u << 5,
    kReachSubnormal = 1u << 6,
    kReachZero = 1u << 7,
    kReachSpecial = 1u << 8,
    kReachExact = 1u << 9,
};

// Tests the counters whose bits are set in `reach`. kReachSubnormal is bit 6, for example, so it
// requires counts[6], the subnormal results, to be at least 1000. A shortfall means that the
// operands were too tame, not that the model is wrong.
void ExpectReached(const Coverage& coverage, unsigned reach)
{
    const char* names[] = {"invalid",         "denormal", "zero-divide",      "overflow",
                           "underflow",       "inexact",  "subnormal result", "zero result",
                           "infinity or NaN", "exact"};
    const int counts[] = {coverage.flag[0], coverage.flag[1], coverage.flag[2],   coverage.flag[3],
                          coverage.flag[4], coverage.flag[5], coverage.subnormal, coverage.zero,
                          coverage.special, coverage.exact};
    for (int i = 0; i < 10; ++i) {
        if ((reach >> i) & 1) {
            EXPECT_GE(counts[i], kLeastCases) << "too few operands reach: " << names[i];
        }
    }
}

// Counts differences and prints the first few.
class Differences {
public:
    explicit Differences(const char* operation) : operation_(operation) {}
    // Fails the test if anything differed, including the differences past the first ten that were
    // not printed one by one. The coverage line is printed on success as well.
    ~Differences()
    {
        EXPECT_EQ(count_, 0) << count_ << " differences in " << operation_;
        if (coverage.zero + coverage.exact == 0) {
            return; // nothing counted (a comparison)
        }
        std::printf(
            "%s: invalid %d, denormal %d, zero-divide %d, overflow %d, underflow %d, inexact %d; "
            "subnormal %d, zero %d, special %d, exact %d\n",
            operation_, coverage.flag[0], coverage.flag[1], coverage.flag[2], coverage.flag[3],
            coverage.flag[4], coverage.flag[5], coverage.subnormal, coverage.zero, coverage.special,
            coverage.exact);
    }
    // A copy would report the same count again from its own destructor.
    Differences(const Differences&) = delete;
    Differences& operator=(const Differences&) = delete;

    // `describe` gives the operands, the x87 result and the model's result as text;
    // it is called only for a difference, since formatting every case is slow.
    template <typename Describe>
    void Check(bool same, unsigned expectedFlags, unsigned actualFlags, Describe describe)
    {
        if (same && expectedFlags == actualFlags) {
            return;
        }
        // The count goes up for each difference, while the text is built for the first ten alone.
        if (++count_ <= kReportedFailures) {
            // The order in the array is fixed: operands, x87 result, model result.
            const auto [operands, expected, actual] = describe();
            // std::hex stays in force for the rest of the message, so both flag sets come out in
            // hex: 0x22 prints as 22.
            ADD_FAILURE() << operation_ << "(" << operands << "): x87 gives " << expected
                          << " flags " << std::hex << expectedFlags << ", model gives " << actual
                          << " flags " << actualFlags;
        }
    }

    // Public because the test loops count into it directly; the destructor prints it.
    Coverage coverage;

private:
    // Not owned: the text must live until the destructor has run. The tests pass string literals.
    const char* operation_;
    int count_ = 0;
};

class X87Differential : public ::testing::Test {
protected:
    void SetUp() override
    {
        if constexpr (!x87::kX87Available) {
            GTEST_SKIP() << "no x87 unit on this host: the differential test runs on x86-64 only";
        }
    }
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

using BinaryModel = Extended (*)(Extended, Extended, unsigned&);

// `op` picks the x87 instruction and `model` the software function, and the two must name the same
// operation. `reach` lists the conditions that the operands have to bring about.
void RunBinary(const char* name, x87::Op op, BinaryModel model, std::uint64_t seed, unsigned reach)
{
    HardCases cases(seed);
    // Declared outside the loop, so that one total and one summary line cover the whole run.
    Differences differences(name);
    const bool multiplicative = op == x87::Op::Mul || op == x87::Op::Div;
    for (int i = 0; i < kOperations; ++i) {
        Extended a;
        Extended b;
        // Products and quotients take their operands from a different generator than sums, and
        // that generator is told which of the two is meant.
        if (multiplicative) {
            cases.MulDivPair(op == x87::Op::Div, a, b);
        } else {
            cases.AddPair(a, b);
        }
        const x87::Result expected = x87::Binary(op, a, b);
        // Starts at zero for each operation, so that no condition from an earlier one enters this
        // comparison.
        unsigned flags = 0;
        const Extended actual = model(a, b, flags);
        // Bits are compared because a numeric test would take +0 and -0 as equal and a NaN as
        // different from itself.
        differences.Check(actual.SameBits(expected.value), expected.flags, flags, [&] {
            return std::array<std::string, 3>{Hex(a) + ", " + Hex(b), Hex(expected.value),
                                              Hex(actual)};
        });
        // Coverage is taken from the x87 result, so a mistake in the model cannot make a case look
        // reached.
        differences.coverage.Count(expected.flags, expected.value.ExponentField(),
                                   expected.value.IsZero());
    }
    ExpectReached(differences.coverage, reach);
}

// Sums of extended values never underflow inexactly: they lie on the subnormal grid.
constexpr unsigned kReachAdd = kReachInvalid | kReachDenormal | kReachOverflow | kReachInexact |
                               kReachSubnormal | kReachZero | kReachSpecial | kReachExact;
// A product can fall between subnormals: the smallest one, 2^-16445, squared rounds to zero with
// underflow and inexact.
constexpr unsigned kReachMul = kReachAdd | kReachUnderflow;

TEST_F(X87Differential, Add)
{
    RunBinary("Add", x87::Op::Add, masked::Add, 1, kReachAdd);
}
TEST_F(X87Differential, Sub)
{
    RunBinary("Sub", x87::Op::Sub, masked::Sub, 2, kReachAdd);
}
TEST_F(X87Differential, Mul)
{
    RunBinary("Mul", x87::Op::Mul, masked::Mul, 3, kReachMul);
}
TEST_F(X87Differential, Div)
{
    // Only division can raise zero-divide, for a finite non-zero dividend over zero; 0/0 is
    // invalid instead.
    RunBinary("Div", x87::Op::Div, masked::Div, 4, kReachMul | kReachZeroDivide);
}

TEST_F(X87Differential, RoundToInteger)
{
    HardCases cases(5);
    Differences differences("RoundToInteger");
    for (int i = 0; i < kOperations; ++i) {
        const Extended x = cases.RoundingOperand();
        const x87::Result expected = x87::RoundToInteger(x);
        unsigned flags = 0;
        const Extended actual = masked::RoundToInteger(x, flags);
        differences.Check(actual.SameBits(expected.value), expected.flags, flags, [&] {
            return std::array<std::string, 3>{Hex(x), Hex(expected.value), Hex(actual)};
        });
        differences.coverage.Count(expected.flags, expected.value.ExponentField(),
                                   expected.value.IsZero());
    }
    // Subnormal, overflow and underflow are not asked for, because a rounded finite value is
    // either zero or at least 1 in size, and large values are integers already.
    ExpectReached(differences.coverage, kReachInvalid | kReachDenormal | kReachInexact |
                                            kReachZero | kReachSpecial | kReachExact);
}

TEST_F(X87Differential, NarrowToDouble)
{
    HardCases cases(6);
    Differences differences("NarrowToDouble");
    for (int i = 0; i < kOperations; ++i) {
        const Extended x = cases.NarrowingOperand();
        const x87::DoubleResult expected = x87::Narrow(x);
        unsigned flags = 0;
        const double actual = masked::NarrowToDouble(x, flags);
        // Compared as integers for the same reason that the extended results use SameBits.
        const bool same =
            std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected.value);
        differences.Check(same, expected.flags, flags, [&] {
            return std::array<std::string, 3>{Hex(x), Hex(expected.value), Hex(actual)};
        });
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(expected.value);
        // The double's 11-bit exponent field. Its top value 0x7FF becomes 0x7FFF below, the value
        // Count looks for: infinity, 7FF0000000000000, is thus counted as special. A field of 0
        // needs no mapping.
        const int field = static_cast<int>((bits >> 52) & 0x7FF);
        // The shift drops the sign bit, so that -0 counts as zero too.
        differences.coverage.Count(expected.flags, field == 0x7FF ? 0x7FFF : field,
                                   (bits << 1) == 0);
    }
    ExpectReached(differences.coverage, kReachInvalid | kReachOverflow | kReachUnderflow |
                                            kReachInexact | kReachSubnormal | kReachZero |
                                            kReachSpecial | kReachExact);
}

// Every double fits an extended exactly, and even the smallest subnormal double, 2^-1074, becomes
// a normal extended. Overflow, underflow, inexact and subnormal results therefore cannot occur and
// are not asked for.
TEST_F(X87Differential, WidenDouble)
{
    HardCases cases(7);
    Differences differences("WidenDouble");
    for (int i = 0; i < kOperations; ++i) {
        const double x = cases.WideningOperand();
        const x87::Result expected = x87::Widen(x);
        const Extended actual = WidenDouble(x);
        // Widening reports no conditions; only the bits are compared.
        differences.Check(actual.SameBits(expected.value), 0, 0, [&] {
            return std::array<std::string, 3>{Hex(x), Hex(expected.value), Hex(actual)};
        });
        differences.coverage.Count(expected.flags, expected.value.ExponentField(),
                                   expected.value.IsZero());
    }
    // The x87 load reports a signalling NaN as invalid and a subnormal double as denormal.
    ExpectReached(differences.coverage,
                  kReachInvalid | kReachDenormal | kReachZero | kReachSpecial);
}

TEST_F(X87Differential, Compare)
{
    HardCases cases(8);
    Differences differences("Compare");
    // Indexed by the numeric value of Ordering, so the order must follow its enumerators.
    const char* names[] = {"Less", "Equal", "Greater", "Unordered"};
    for (int i = 0; i < kOperations / 4; ++i) {
        Extended a;
        Extended b;
        cases.AddPair(a, b);
        const Ordering expected = x87::Compare(a, b);
        const Ordering actual = Compare(a, b);
        // Compare returns no flags on either side, so zeros are passed and the ordering alone
        // decides.
        differences.Check(actual == expected, 0, 0, [&] {
            return std::array<std::string, 3>{Hex(a) + ", " + Hex(b),
                                              names[static_cast<int>(expected)],
                                              names[static_cast<int>(actual)]};
        });
    }
}

#endif

} // namespace
} // namespace zimbalo
