// Product and quotient of extended values (x87 FMUL / FDIV); see Extended.h.
#include "extended/ExtendedRound.h"

namespace zimbalo::masked {

namespace {

using namespace extended_detail;

Extended Infinity(bool negative)
{
    return Extended::FromBits(negative ? 0xFFFF : 0x7FFF, kLeadingBit);
}

Extended Zero(bool negative)
{
    return Extended::FromBits(negative ? 0x8000 : 0, 0);
}

// The product of finite non-zero values in the working form.
Extended MulFinite(bool negative, std::int32_t expA, std::uint64_t sigA, std::int32_t expB,
                   std::uint64_t sigB, unsigned& flags)
{
    // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    Uint128 product = Uint128::Multiply(sigA, sigB);
    std::int32_t exp = expA + expB - kBias;
    if ((product.hi & kLeadingBit) != 0) {
        ++exp;
    } else {
        product = product.ShiftLeft(1);
    }
    return RoundToExtended(negative, exp, product, flags);
}

// The quotient of finite non-zero values in the working form.
Extended DivFinite(bool negative, std::int32_t expA, std::uint64_t sigA, std::int32_t expB,
                   std::uint64_t sigB, unsigned& flags)
{
    // One 128 / 64 division gives all 64 quotient bits: the dividend is placed so
    // that the quotient lies in [2^63, 2^64). The remainder then decides the
    // rounding: compared with half the divisor it stands in for the bits below.
    std::int32_t exp = expA - expB + kBias;
    Uint128 dividend;
    if (sigA < sigB) {
        dividend = Uint128{sigA, 0};
        --exp;
    } else {
        dividend = Uint128{sigA >> 1, sigA << 63};
    }
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = dividend.DivideBy(sigB, remainder);
    std::uint64_t below = 0;
    if (remainder != 0) {
        const std::uint64_t rest = sigB - remainder; // remainder > rest means above half
        below = remainder > rest ? kLeadingBit | 1 : remainder == rest ? kLeadingBit : 1;
    }
    return RoundToExtended(negative, exp, Uint128{quotient, below}, flags);
}

} // namespace

Extended Mul(Extended a, Extended b, unsigned& flags)
{
    if (BothNormal(a, b)) {
        return MulFinite(a.IsNegative() != b.IsNegative(), a.ExponentField(), a.significand,
                         b.ExponentField(), b.significand, flags);
    }
    const Operand opA = Classify(a);
    const Operand opB = Classify(b);
    Extended result;
    if (ScreenOperands(a, opA, b, opB, flags, result)) {
        return result;
    }
    const bool negative = opA.negative != opB.negative;
    if (opA.kind == Kind::Infinity || opB.kind == Kind::Infinity) {
        if (opA.kind == Kind::Zero || opB.kind == Kind::Zero) {
            flags |= kFpInvalid; // zero times infinity
            return kDefaultNaN;
        }
        return Infinity(negative);
    }
    if (opA.kind == Kind::Zero || opB.kind == Kind::Zero) {
        return Zero(negative);
    }
    return MulFinite(negative, opA.exp, opA.sig, opB.exp, opB.sig, flags);
}

Extended Div(Extended a, Extended b, unsigned& flags)
{
    if (BothNormal(a, b)) {
        return DivFinite(a.IsNegative() != b.IsNegative(), a.ExponentField(), a.significand,
                         b.ExponentField(), b.significand, flags);
    }
    const Operand opA = Classify(a);
    const Operand opB = Classify(b);
    const bool byZero = opB.kind == Kind::Zero && opA.kind == Kind::Finite;
    Extended result;
    if (ScreenOperands(a, opA, b, opB, flags, result, !byZero)) {
        return result;
    }
    const bool negative = opA.negative != opB.negative;
    if (opA.kind == Kind::Infinity) {
        if (opB.kind == Kind::Infinity) {
            flags |= kFpInvalid; // infinity over infinity
            return kDefaultNaN;
        }
        return Infinity(negative);
    }
    if (opB.kind == Kind::Infinity) {
        return Zero(negative);
    }
    if (opB.kind == Kind::Zero) {
        if (opA.kind == Kind::Zero) {
            flags |= kFpInvalid; // zero over zero
            return kDefaultNaN;
        }
        flags |= kFpZeroDivide;
        return Infinity(negative);
    }
    if (opA.kind == Kind::Zero) {
        return Zero(negative);
    }
    return DivFinite(negative, opA.exp, opA.sig, opB.exp, opB.sig, flags);
}

} // namespace zimbalo::masked
