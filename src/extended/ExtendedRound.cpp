// The general rounding case and the NaN rules; see ExtendedRound.h.
#include "extended/ExtendedRound.h"

#include <algorithm>

namespace zimbalo::extended_detail {

namespace {

// The working-form exponent of a rounded significand whose lowest kept bit had
// weight 2^(exp + drop - 127 - kBias).
std::int32_t ExponentAfter(std::int32_t exp, unsigned drop, const Kept& kept)
{
    const std::int32_t base = exp + static_cast<std::int32_t>(drop) - 64;
    return kept.carriedOut ? base + 1 : base - std::countl_zero(kept.bits);
}

} // namespace

Rounded RoundSlow(bool negative, std::int32_t exp, const Uint128& w, const Format& format,
                  unsigned& flags)
{
    // Step 1: how many low bits go. Below the normal range every step down in
    // exponent costs one more bit; past 129 bits everything is gone anyway.
    const unsigned fullDrop = 128u - static_cast<unsigned>(format.bits);
    unsigned drop = fullDrop;
    if (exp < format.minExp) {
        const std::int64_t below = static_cast<std::int64_t>(format.minExp) - exp;
        drop = static_cast<unsigned>(std::min<std::int64_t>(fullDrop + below, 129));
    }

    // Step 2: round to nearest, ties to even.
    const Kept kept = RoundAt(w, drop);
    Rounded r;
    r.negative = negative;
    if (kept.inexact) {
        flags |= kFpInexact;
    }
    if (kept.carriedOut || kept.bits != 0) {
        r.exp = ExponentAfter(exp, drop, kept);
        r.sig = kept.carriedOut ? kLeadingBit : kept.bits << std::countl_zero(kept.bits);
    }

    // Step 3: underflow is a tiny result that lost bits; tiny is judged on the value
    // rounded to full width as if the exponent had no lower limit.
    if (exp < format.minExp && kept.inexact && format.reportsUnderflow) {
        const Kept unbounded = RoundAt(w, fullDrop);
        if (ExponentAfter(exp, fullDrop, unbounded) < format.minExp) {
            flags |= kFpUnderflow;
        }
    }

    // Step 4: overflow gives an infinity (round to nearest never stops at the largest finite
    // value).
    if (r.sig != 0 && r.exp > format.maxExp) {
        flags |= kFpOverflow | kFpInexact;
        r.infinite = true;
    }
    return r;
}

bool ScreenOperands(Extended a, const Operand& opA, Extended b, const Operand& opB, unsigned& flags,
                    Extended& result, bool denormalMatters)
{
    if (opA.kind == Kind::Unsupported || opB.kind == Kind::Unsupported) {
        flags |= kFpInvalid;
        result = kDefaultNaN;
        return true;
    }
    if (IsNaNKind(opA.kind) || IsNaNKind(opB.kind)) {
        result = PropagateNaN(a, opA, b, opB, flags);
        return true;
    }
    if (denormalMatters && (opA.denormal || opB.denormal)) {
        flags |= kFpDenormal;
    }
    return false;
}

Extended PropagateNaN(Extended a, const Operand& opA, Extended b, const Operand& opB,
                      unsigned& flags)
{
    if (opA.kind == Kind::SignallingNaN || opB.kind == Kind::SignallingNaN) {
        flags |= kFpInvalid;
    }
    Extended pick = IsNaNKind(opA.kind) ? a : b;
    if (IsNaNKind(opA.kind) && IsNaNKind(opB.kind)) {
        if (opA.kind != opB.kind) {
            pick = opA.kind == Kind::QuietNaN ? a : b;
        } else if (a.significand != b.significand) {
            pick = a.significand > b.significand ? a : b;
        } else {
            pick = a.IsNegative() ? b : a;
        }
    }
    pick.significand |= kQuietBit;
    return pick;
}

} // namespace zimbalo::extended_detail
