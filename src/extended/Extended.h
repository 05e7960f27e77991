#pragma once
// Extended: an exact software model of the x87 80-bit double-extended format.
//
// A value is a sign bit, a 15-bit exponent field (bias 16383) and a 64-bit
// significand whose leading bit is explicit. Every operation here gives the same
// bits on every platform and compiler: it is plain integer arithmetic, never the
// processor's floating-point unit and never `long double`.
//
// Two environments are offered:
//  - the masked one (namespace `masked`): nothing raises; each operation returns
//    what the x87 unit returns with all six conditions masked (overflow gives an
//    infinity, an invalid operation the default NaN, ...) and ORs the conditions
//    it met into `flags`. The number parse and the scaling by powers of ten run
//    here (control word $133F).
//  - the calculator's (the free functions below): control word $1332. Invalid
//    operation, division by zero and overflow raise EInvalidOp, EZeroDivide and
//    EOverflow; underflow, subnormal operands and inexact results pass silently.
//    Any NaN operand, quiet or signalling, counts as an invalid operation here, so
//    that a NaN never comes out of a computation.
//    A software model keeps no pending condition and no leftover value between
//    operations, so after a failure the environment is already as it was at
//    start-up (the "environment reset").
//
// Every operation rounds its exact result once, to 64 significant bits, to
// nearest with ties to even, with gradual underflow into extended subnormals.
// The masked results and conditions are those of the x87 unit bit for bit,
// including its NaN rules (a signalling NaN is made quiet; of two NaNs the one with
// the larger significand wins) and its underflow rule (raised for a result that is
// inexact and tiny after rounding).
//
// Encodings the x87 unit rejects as operands (unnormals, pseudo-infinities and
// pseudo-NaNs) are invalid operands of every arithmetic operation. Pseudo-denormals
// (exponent field 0 with the leading bit set) are read as the x87 reads them.
//
// Not here: anything the calculator does not use (square root, remainder,
// transcendental functions, other rounding modes or precisions).

#include <cstdint>

namespace zimbalo {

struct Extended {
    std::uint16_t signExponent = 0; // bit 15: sign; bits 14..0: biased exponent
    std::uint64_t significand = 0;  // bit 63: the explicit leading bit

    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        return Extended{signExponent, significand};
    }

    constexpr bool IsNegative() const { return (signExponent & 0x8000u) != 0; }
    constexpr int ExponentField() const { return signExponent & 0x7FFF; }
    constexpr bool IsInfinity() const
    {
        return ExponentField() == 0x7FFF && significand == UINT64_C(0x8000000000000000);
    }
    // Any pattern with the exponent field all ones that is not an infinity.
    constexpr bool IsNaN() const { return ExponentField() == 0x7FFF && !IsInfinity(); }
    // Zero of either sign: exponent field and significand both zero.
    constexpr bool IsZero() const { return ExponentField() == 0 && significand == 0; }

    // Same bits; not numeric equality (use Compare for that).
    constexpr bool SameBits(const Extended& other) const
    {
        return signExponent == other.signExponent && significand == other.significand;
    }
};

// x87 status-word condition bits, as the masked operations report them.
enum FpCondition : unsigned {
    kFpInvalid = 0x01,
    kFpDenormal = 0x02,
    kFpZeroDivide = 0x04,
    kFpOverflow = 0x08,
    kFpUnderflow = 0x10,
    kFpInexact = 0x20,
};

enum class Ordering { Less, Equal, Greater, Unordered };

// Widens a double exactly: every double, subnormals included, is an extended
// value of the same magnitude. Never fails. A NaN keeps its payload and is made
// quiet, as the x87 load does.
Extended WidenDouble(double value);

// Changes the sign bit only (x87 FCHS). Never fails.
constexpr Extended Negate(Extended value)
{
    return Extended{static_cast<std::uint16_t>(value.signExponent ^ 0x8000u), value.significand};
}

// Numeric comparison: -0 equals +0; a NaN or an invalid encoding is unordered.
Ordering Compare(Extended a, Extended b);

namespace masked {

Extended Add(Extended a, Extended b, unsigned& flags);
Extended Sub(Extended a, Extended b, unsigned& flags);
Extended Mul(Extended a, Extended b, unsigned& flags);
Extended Div(Extended a, Extended b, unsigned& flags);

// Rounds to an integral value, ties to even (x87 FRNDINT under round-to-nearest).
Extended RoundToInteger(Extended value, unsigned& flags);

// Rounds to 53 bits, ties to even, with gradual underflow (x87 FSTP m64).
// Overflow gives an infinity and kFpOverflow. Like the x87 store, it never
// reports kFpDenormal.
double NarrowToDouble(Extended value, unsigned& flags);

} // namespace masked

// The calculator's environment ($1332): these raise EInvalidOp, EZeroDivide or
// EOverflow (declared in extended/MathErrors.h) and otherwise return the result.
Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);
Extended RoundToInteger(Extended value);

// The store to double: rounds to 53 bits, ties to even, gradual underflow. When the
// rounded magnitude would exceed the largest finite double, raises EOverflow and
// leaves `destination` untouched; an infinity, being beyond that magnitude too,
// raises EOverflow as well. An invalid operand (NaN) raises EInvalidOp. An
// infinity is stored as an infinity: it is no overflow of the store.
void StoreToDouble(Extended value, double& destination);

} // namespace zimbalo
