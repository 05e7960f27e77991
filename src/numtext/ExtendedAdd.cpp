// Sum and difference of extended values (x87 FADD / FSUB); see Extended.h.
#include "numtext/ExtendedRound.h"

#include <algorithm>
#include <utility>

namespace zimbalo::masked {

namespace {

using namespace extended_detail;

// The aligned smaller operand: shifted right with the lost bits jammed, so that
// rounding still sees them. A difference of exponents past 129 loses it whole.
Uint128 Aligned(std::uint64_t sig, std::int32_t expDiff)
{
    return Wide(sig).ShiftRightJam(static_cast<unsigned>(std::min<std::int32_t>(expDiff, 130)));
}

Extended AddMagnitudes(bool negative, Operand x, Operand y, unsigned& flags)
{
    if (x.exp < y.exp) {
        std::swap(x, y);
    }
    bool carry = false;
    Uint128 sum = Uint128::Add(Wide(x.sig), Aligned(y.sig, x.exp - y.exp), carry);
    std::int32_t exp = x.exp;
    if (carry) {
        sum = sum.ShiftRightJam(1);
        sum.hi |= kLeadingBit;
        ++exp;
    }
    return PackExtended(Round(negative, exp, sum, kExtendedFormat, flags));
}

// x and y carry their effective signs, which differ.
Extended SubtractMagnitudes(Operand x, Operand y, unsigned& flags)
{
    if (x.exp < y.exp || (x.exp == y.exp && x.sig < y.sig)) {
        std::swap(x, y);
    }
    if (x.exp == y.exp && x.sig == y.sig) {
        return Extended::FromBits(0, 0);  // an exact zero is +0 when rounding to nearest
    }
    // With exponents two or more apart the difference loses at most one leading
    // bit, so the jammed bit stays far below the rounding position.
    Uint128 diff = Uint128::Sub(Wide(x.sig), Aligned(y.sig, x.exp - y.exp));
    const unsigned shift = diff.CountLeadingZeros();
    diff = diff.ShiftLeft(shift);
    return PackExtended(
        Round(x.negative, x.exp - static_cast<std::int32_t>(shift), diff, kExtendedFormat, flags));
}

Extended AddSigned(Extended a, Extended b, bool negateB, unsigned& flags)
{
    const Operand opA = Classify(a);
    Operand opB = Classify(b);
    Extended result;
    if (ScreenOperands(a, opA, b, opB, flags, result)) {
        return result;
    }
    opB.negative = opB.negative != negateB;

    if (opA.kind == Kind::Infinity || opB.kind == Kind::Infinity) {
        if (opA.kind == opB.kind && opA.negative != opB.negative) {
            flags |= kFpInvalid;  // infinity minus infinity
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
        return PackExtended(Round(x.negative, x.exp, Wide(x.sig), kExtendedFormat, flags));
    }
    if (opA.negative == opB.negative) {
        return AddMagnitudes(opA.negative, opA, opB, flags);
    }
    return SubtractMagnitudes(opA, opB, flags);
}

} // namespace

Extended Add(Extended a, Extended b, unsigned& flags) { return AddSigned(a, b, false, flags); }

Extended Sub(Extended a, Extended b, unsigned& flags) { return AddSigned(a, b, true, flags); }

} // namespace zimbalo::masked
