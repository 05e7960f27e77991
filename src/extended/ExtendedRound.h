#pragma once
// The inside of the extended-format model, shared by its operations (not for
// other code): reading an operand into a working form, and the one rounding
// routine through which every operation passes its exact result.
//
// Working form. A finite non-zero value is (-1)^negative x sig/2^63 x 2^(exp - kBias)
// with bit 63 of sig set; exp is not limited to the format's range, so the
// subnormals of either format are simply values with a small exp.
//
// Round() takes an exact result given as a 128-bit significand (bit 127 set) and
// rounds it for one target format: a significand width in bits and a normal
// exponent range. Ties go to even. Below the normal range the value loses bits
// gradually (it becomes subnormal in that format, or zero, with its sign); above
// it the result is an infinity. It raises the inexact, overflow and underflow
// conditions as the x87 unit does with them masked: overflow also counts as
// inexact; underflow is raised only for a result that is inexact and tiny, tiny
// meaning below the normal range after rounding to full width with an unbounded
// exponent.

#include "extended/Extended.h"
#include "extended/Uint128.h"

#include <bit>
#include <cstdint>

namespace zimbalo::extended_detail {

constexpr std::int32_t kBias = 16383;
constexpr std::int32_t kAllOnesField = 0x7FFF;
constexpr std::uint64_t kLeadingBit = UINT64_C(0x8000000000000000);
constexpr std::uint64_t kQuietBit = UINT64_C(0x4000000000000000);
constexpr Extended kDefaultNaN = Extended::FromBits(0xFFFF, UINT64_C(0xC000000000000000));

// A target of rounding. The exponents are in the working form's scale (bias 16383).
struct Format {
    int bits;            // significand width, 1..64
    std::int32_t minExp; // smallest exponent of a normal value
    std::int32_t maxExp; // largest exponent of a finite value
    bool reportsUnderflow;
};

constexpr Format kExtendedFormat{64, 1, 0x7FFE, true};
constexpr Format kDoubleFormat{53, kBias - 1022, kBias + 1023, true};
// Rounding to an integral value is rounding to a 64-bit format whose unit in the
// last place never gets smaller than 1: values below 2^63 are its "subnormals".
constexpr Format kIntegralFormat{64, kBias + 63, 0x7FFE, false};

// A rounded result: zero when sig is 0, otherwise in the working form.
struct Rounded {
    bool negative = false;
    bool infinite = false;
    std::int32_t exp = 0;
    std::uint64_t sig = 0;
};

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

// An operand as the x87 unit reads it.
struct Operand {
    Kind kind = Kind::Zero;
    bool negative = false;
    bool denormal = false; // a subnormal or pseudo-denormal encoding (x87 "denormal operand")
    std::int32_t exp = 0;  // working form, for Kind::Finite
    std::uint64_t sig = 0;
};

// Unnormals, pseudo-infinities and pseudo-NaNs are Unsupported. A pseudo-denormal
// (exponent field 0, leading bit set) is read with exponent 1, as the x87 unit does.
inline Operand Classify(Extended x)
{
    Operand op;
    op.negative = x.IsNegative();
    const std::int32_t field = x.ExponentField();
    const std::uint64_t sig = x.significand;
    if (field == kAllOnesField) {
        if ((sig & kLeadingBit) == 0) {
            op.kind = Kind::Unsupported;
        } else if ((sig << 1) == 0) {
            op.kind = Kind::Infinity;
        } else {
            op.kind = (sig & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
        }
        op.sig = sig;
        return op;
    }
    if (field == 0) {
        if (sig == 0) {
            op.kind = Kind::Zero;
            return op;
        }
        const int shift = std::countl_zero(sig);
        op.kind = Kind::Finite;
        op.denormal = true;
        op.exp = 1 - shift;
        op.sig = sig << shift;
        return op;
    }
    op.kind = (sig & kLeadingBit) != 0 ? Kind::Finite : Kind::Unsupported;
    op.exp = field;
    op.sig = sig;
    return op;
}

constexpr bool IsNaNKind(Kind kind)
{
    return kind == Kind::QuietNaN || kind == Kind::SignallingNaN;
}

// Rounds `w` (bit 127 set) after dropping its `drop` low bits (64..anything),
// ties to even. Returns the kept bits, rounded, and tells whether the rounding
// carried out of 64 bits (then the kept value is 2^64) and whether it was inexact.
struct Kept {
    std::uint64_t bits;
    bool carriedOut;
    bool inexact;
};

inline Kept RoundAt(const Uint128& w, unsigned drop)
{
    if (drop > 128) {
        return {0, false, true};
    }
    const std::uint64_t kept = drop == 128 ? 0 : w.hi >> (drop - 64);
    const unsigned roundPos = drop - 1; // 63..127
    bool roundBit;
    bool sticky;
    if (roundPos >= 64) {
        const unsigned inHi = roundPos - 64;
        roundBit = ((w.hi >> inHi) & 1) != 0;
        sticky = w.lo != 0 || (w.hi & ((UINT64_C(1) << inHi) - 1)) != 0;
    } else {
        roundBit = (w.lo >> 63) != 0;
        sticky = (w.lo << 1) != 0;
    }
    const bool up = roundBit && (sticky || (kept & 1) != 0);
    const std::uint64_t rounded = kept + (up ? 1 : 0);
    return {rounded, up && rounded == 0, roundBit || sticky};
}

// The general case of Round(): a result below the normal range, or a narrower format.
Rounded RoundSlow(bool negative, std::int32_t exp, const Uint128& w, const Format& format,
                  unsigned& flags);

// The common case of Round() and RoundToExtended(): a normal result with a 64-bit
// significand, so only w's low half is rounded off, to nearest with ties to even.
// Rounding all ones up carries out of the significand and gives 1.000... one
// exponent higher; checking that exponent against the format is the caller's job.
inline Rounded RoundLowHalf(bool negative, std::int32_t exp, const Uint128& w, unsigned& flags)
{
    Rounded r{negative, false, exp, w.hi};
    if (w.lo != 0) {
        flags |= kFpInexact;
        // Above half, or exactly half with an odd last bit (no branch: it is a coin toss).
        const bool up = (w.lo > kLeadingBit) | ((w.lo == kLeadingBit) & ((r.sig & 1) != 0));
        r.sig += up ? 1 : 0;
        if (r.sig == 0) {
            r.sig = kLeadingBit;
            ++r.exp;
        }
    }
    return r;
}

// The one rounding routine. `w` holds the exact result's significand with bit 127
// set (low bits may be "jammed": any lost bit shows as a set lowest bit); the
// value is w/2^127 x 2^(exp - kBias).
inline Rounded Round(bool negative, std::int32_t exp, const Uint128& w, const Format& format,
                     unsigned& flags)
{
    if (format.bits == 64 && exp >= format.minExp) {
        // The common case: a normal 64-bit result, only the low half to round off.
        const Rounded r = RoundLowHalf(negative, exp, w, flags);
        if (r.exp <= format.maxExp) {
            return r;
        }
    }
    return RoundSlow(negative, exp, w, format, flags);
}

// Packs a result rounded for kExtendedFormat (or kIntegralFormat).
inline Extended PackExtended(const Rounded& r);

// Round() for kExtendedFormat followed by PackExtended(): the same steps, with the
// common case (a normal result) packed at once; everything else goes through
// RoundSlow() like any other rounding.
inline Extended RoundToExtended(bool negative, std::int32_t exp, const Uint128& w, unsigned& flags)
{
    if (exp >= kExtendedFormat.minExp) {
        const Rounded r = RoundLowHalf(negative, exp, w, flags);
        if (r.exp <= kExtendedFormat.maxExp) {
            return Extended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | r.exp),
                                      r.sig);
        }
    }
    return PackExtended(RoundSlow(negative, exp, w, kExtendedFormat, flags));
}

// Both operands are normal encodings (exponent field 1..7FFE, leading bit set): the
// case nearly every operation meets, which needs none of the special cases.
inline bool BothNormal(Extended a, Extended b)
{
    const unsigned fieldA = a.signExponent & 0x7FFFu;
    const unsigned fieldB = b.signExponent & 0x7FFFu;
    return (fieldA - 1u < 0x7FFEu) & (fieldB - 1u < 0x7FFEu) &
           ((a.significand & b.significand) >> 63 != 0);
}

inline Extended PackExtended(const Rounded& r)
{
    const std::uint16_t sign = r.negative ? 0x8000 : 0;
    if (r.infinite) {
        return Extended::FromBits(static_cast<std::uint16_t>(sign | kAllOnesField), kLeadingBit);
    }
    if (r.sig == 0) {
        return Extended::FromBits(sign, 0);
    }
    if (r.exp >= 1) {
        return Extended::FromBits(static_cast<std::uint16_t>(sign | r.exp), r.sig);
    }
    // Rounding left no bits below the subnormal unit, so this shift is exact.
    return Extended::FromBits(sign, r.sig >> (1 - r.exp));
}

// The working form of a finite, non-zero operand as a 128-bit significand.
inline Uint128 Wide(std::uint64_t sig)
{
    return Uint128{sig, 0};
}

// The checks every operation of two operands starts with, in the x87 unit's order:
// an unsupported encoding makes the operation invalid (default NaN); then a NaN
// operand gives the NaN result; then a subnormal operand raises the denormal
// condition (unless `denormalMatters` is false: a division by zero reports only
// that). Returns true when `result` is already decided.
bool ScreenOperands(Extended a, const Operand& opA, Extended b, const Operand& opB, unsigned& flags,
                    Extended& result, bool denormalMatters = true);

// Returns the NaN result for operands of which at least one is a NaN (neither
// Unsupported), with the x87 rules: a signalling NaN raises the invalid condition
// and is made quiet; of a quiet and a signalling NaN the quiet one is chosen; of two
// of the same kind, the one with the larger significand, and of equal ones the
// positive one.
Extended PropagateNaN(Extended a, const Operand& opA, Extended b, const Operand& opB,
                      unsigned& flags);

} // namespace zimbalo::extended_detail
