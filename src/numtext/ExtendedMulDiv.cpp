// Product and quotient of extended values (x87 FMUL / FDIV); see Extended.h.
#include "numtext/ExtendedRound.h"

namespace zimbalo::masked {

namespace {

using namespace extended_detail;

Extended Infinity(bool negative)
{
    return Extended::FromBits(negative ? 0xFFFF : 0x7FFF, kLeadingBit);
}

Extended Zero(bool negative) { return Extended::FromBits(negative ? 0x8000 : 0, 0); }

} // namespace

Extended Mul(Extended a, Extended b, unsigned& flags)
{
    const Operand opA = Classify(a);
    const Operand opB = Classify(b);
    Extended result;
    if (ScreenOperands(a, opA, b, opB, flags, result)) {
        return result;
    }
    const bool negative = opA.negative != opB.negative;
    if (opA.kind == Kind::Infinity || opB.kind == Kind::Infinity) {
        if (opA.kind == Kind::Zero || opB.kind == Kind::Zero) {
            flags |= kFpInvalid;  // zero times infinity
            return kDefaultNaN;
        }
        return Infinity(negative);
    }
    if (opA.kind == Kind::Zero || opB.kind == Kind::Zero) {
        return Zero(negative);
    }

    // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
    Uint128 product = Uint128::Multiply(opA.sig, opB.sig);
    std::int32_t exp = opA.exp + opB.exp - kBias;
    if ((product.hi & kLeadingBit) != 0) {
        ++exp;
    } else {
        product = product.ShiftLeft(1);
    }
    return PackExtended(Round(negative, exp, product, kExtendedFormat, flags));
}

Extended Div(Extended a, Extended b, unsigned& flags)
{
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
            flags |= kFpInvalid;  // infinity over infinity
            return kDefaultNaN;
        }
        return Infinity(negative);
    }
    if (opB.kind == Kind::Infinity) {
        return Zero(negative);
    }
    if (opB.kind == Kind::Zero) {
        if (opA.kind == Kind::Zero) {
            flags |= kFpInvalid;  // zero over zero
            return kDefaultNaN;
        }
        flags |= kFpZeroDivide;
        return Infinity(negative);
    }
    if (opA.kind == Kind::Zero) {
        return Zero(negative);
    }

    // One 128 / 64 division gives all 64 quotient bits: the dividend is placed so
    // that the quotient lies in [2^63, 2^64). The remainder then decides the
    // rounding: compared with half the divisor it stands in for the bits below.
    std::int32_t exp = opA.exp - opB.exp + kBias;
    Uint128 dividend;
    if (opA.sig < opB.sig) {
        dividend = Uint128{opA.sig, 0};
        --exp;
    } else {
        dividend = Uint128{opA.sig >> 1, opA.sig << 63};
    }
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = dividend.DivideBy(opB.sig, remainder);
    std::uint64_t below = 0;
    if (remainder != 0) {
        const std::uint64_t rest = opB.sig - remainder;  // remainder > rest means above half
        below = remainder > rest ? kLeadingBit | 1 : remainder == rest ? kLeadingBit : 1;
    }
    return PackExtended(Round(negative, exp, Uint128{quotient, below}, kExtendedFormat, flags));
}

} // namespace zimbalo::masked
