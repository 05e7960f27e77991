// Sum and difference of extended values (x87 FADD / FSUB); see Extended.h.
#include "extended/ExtendedRound.h"

#include <algorithm>

namespace zimbalo::masked {

namespace {

using namespace extended_detail;

// x + y or x - y for finite non-zero values in the working form, whose effective
// signs (y's already flipped for a difference) are given.
Extended AddFinite(bool negativeX, std::int32_t expX, std::uint64_t sigX, bool negativeY,
                   std::int32_t expY, std::uint64_t sigY, unsigned& flags)
{
    // Step 1: make x the operand of larger magnitude; it gives the result its sign.
    if (expX < expY || (expX == expY && sigX < sigY)) {
        std::swap(negativeX, negativeY);
        std::swap(expX, expY);
        std::swap(sigX, sigY);
    }
    // Step 2: align y with x. Bits shifted out are jammed into the lowest bit, which
    // lies far below the rounding position, so rounding still sees them.
    const auto expDiff = static_cast<unsigned>(std::min<std::int32_t>(expX - expY, 130));
    const Uint128 y = Wide(sigY).ShiftRightJam(expDiff);

    if (negativeX == negativeY) {
        // Step 3a: add; a carry out costs one bit, jammed like the others.
        bool carry = false;
        Uint128 sum = Uint128::Add(Wide(sigX), y, carry);
        if (carry) {
            sum = sum.ShiftRightJam(1);
            sum.hi |= kLeadingBit;
            ++expX;
        }
        return RoundToExtended(negativeX, expX, sum, flags);
    }

    // Step 3b: subtract. Equal magnitudes give +0 (rounding to nearest). With
    // exponents two or more apart the difference loses at most one leading bit;
    // closer, it may lose many, but then nothing was jammed and it is exact.
    if (expDiff == 0 && sigX == sigY) {
        return Extended::FromBits(0, 0);
    }
    Uint128 diff = Uint128::Sub(Wide(sigX), y);
    const unsigned shift = diff.CountLeadingZeros();
    diff = diff.ShiftLeft(shift);
    return RoundToExtended(negativeX, expX - static_cast<std::int32_t>(shift), diff, flags);
}

Extended AddSigned(Extended a, Extended b, bool negateB, unsigned& flags)
{
    if (BothNormal(a, b)) {
        return AddFinite(a.IsNegative(), a.ExponentField(), a.significand,
                         b.IsNegative() != negateB, b.ExponentField(), b.significand, flags);
    }

    const Operand opA = Classify(a);
    Operand opB = Classify(b);
    Extended result;
    if (ScreenOperands(a, opA, b, opB, flags, result)) {
        return result;
    }
    opB.negative = opB.negative != negateB;

    if (opA.kind == Kind::Infinity || opB.kind == Kind::Infinity) {
        if (opA.kind == opB.kind && opA.negative != opB.negative) {
            flags |= kFpInvalid; // infinity minus infinity
            return kDefaultNaN;
        }
        const bool negative = opA.kind == Kind::Infinity ? opA.negative : opB.negative;
        return Extended::FromBits(negative ? 0xFFFF : 0x7FFF, kLeadingBit);
    }
    if (opA.kind == Kind::Zero && opB.kind == Kind::Zero) {
        // (+0) + (-0) is +0; only two negative zeros give -0.
        return Extended::FromBits(opA.negative && opB.negative ? 0x8000 : 0, 0);
    }
    if (opA.kind == Kind::Zero || opB.kind == Kind::Zero) {
        // The other operand, re-encoded: a pseudo-denormal comes out normal.
        const Operand& x = opA.kind == Kind::Zero ? opB : opA;
        return RoundToExtended(x.negative, x.exp, Wide(x.sig), flags);
    }
    return AddFinite(opA.negative, opA.exp, opA.sig, opB.negative, opB.exp, opB.sig, flags);
}

} // namespace

Extended Add(Extended a, Extended b, unsigned& flags)
{
    return AddSigned(a, b, false, flags);
}

Extended Sub(Extended a, Extended b, unsigned& flags)
{
    return AddSigned(a, b, true, flags);
}

} // namespace zimbalo::masked
