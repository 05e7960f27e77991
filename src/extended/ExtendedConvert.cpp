// Widening from double, narrowing to double, rounding to an integral value and
// comparison of extended values; see Extended.h.
#include "extended/ExtendedRound.h"

#include <bit>
#include <cstring>

namespace zimbalo {

using namespace extended_detail;

namespace {

constexpr std::uint64_t kDoubleFractionMask = (UINT64_C(1) << 52) - 1;
constexpr std::uint64_t kDoubleQuietBit = UINT64_C(1) << 51;
constexpr std::int32_t kDoubleBias = 1023;

// A double's bits and back, copied: as exact as std::bit_cast, which not every
// standard library this builds with has (emscripten's libc++).
double DoubleOfBits(std::uint64_t bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::uint64_t BitsOfDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double PackDouble(const Rounded& r)
{
    std::uint64_t bits = r.negative ? UINT64_C(1) << 63 : 0;
    if (r.infinite) {
        bits |= UINT64_C(0x7FF) << 52;
    } else if (r.sig != 0) {
        if (r.exp >= kDoubleFormat.minExp) {
            const int field = r.exp - kBias + kDoubleBias;
            bits |=
                (static_cast<std::uint64_t>(field) << 52) | ((r.sig >> 11) & kDoubleFractionMask);
        } else {
            // Rounding left no bits below the subnormal unit, so this shift is exact.
            bits |= r.sig >> (11 + (kDoubleFormat.minExp - r.exp));
        }
    }
    return DoubleOfBits(bits);
}

} // namespace

Extended WidenDouble(double value)
{
    const auto bits = BitsOfDouble(value);
    const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000 : 0;
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    if (field == 0x7FF) {
        // Infinities stay infinities; a NaN keeps its payload and is made quiet,
        // as loading it into the x87 unit does.
        const std::uint64_t sig = kLeadingBit | (fraction << 11);
        return Extended::FromBits(static_cast<std::uint16_t>(sign | kAllOnesField),
                                  fraction == 0 ? sig : sig | kQuietBit);
    }
    if (field == 0) {
        if (fraction == 0) {
            return Extended::FromBits(sign, 0);
        }
        // A subnormal double is a normal extended value.
        const int shift = std::countl_zero(fraction);
        const std::int32_t exp = kBias - kDoubleBias + 1 - (shift - 11);
        return Extended::FromBits(static_cast<std::uint16_t>(sign | exp), fraction << shift);
    }
    return Extended::FromBits(static_cast<std::uint16_t>(sign | (field - kDoubleBias + kBias)),
                              kLeadingBit | (fraction << 11));
}

Ordering Compare(Extended a, Extended b)
{
    const Operand opA = Classify(a);
    const Operand opB = Classify(b);
    if (opA.kind == Kind::Unsupported || opB.kind == Kind::Unsupported || IsNaNKind(opA.kind) ||
        IsNaNKind(opB.kind)) {
        return Ordering::Unordered;
    }
    // Magnitudes as (rank, exponent, significand): zero below every finite value,
    // infinity above.
    auto rank = [](const Operand& op) {
        return op.kind == Kind::Zero ? 0 : op.kind == Kind::Finite ? 1 : 2;
    };
    auto magnitudeLess = [&](const Operand& x, const Operand& y) {
        if (rank(x) != rank(y)) {
            return rank(x) < rank(y);
        }
        return rank(x) == 1 && (x.exp < y.exp || (x.exp == y.exp && x.sig < y.sig));
    };
    const bool aZero = opA.kind == Kind::Zero;
    const bool bZero = opB.kind == Kind::Zero;
    if (aZero && bZero) {
        return Ordering::Equal;
    }
    const bool aNegative = opA.negative && !aZero;
    const bool bNegative = opB.negative && !bZero;
    if (aNegative != bNegative) {
        return aNegative ? Ordering::Less : Ordering::Greater;
    }
    if (magnitudeLess(opA, opB)) {
        return aNegative ? Ordering::Greater : Ordering::Less;
    }
    if (magnitudeLess(opB, opA)) {
        return aNegative ? Ordering::Less : Ordering::Greater;
    }
    return Ordering::Equal;
}

namespace masked {

Extended RoundToInteger(Extended value, unsigned& flags)
{
    const Operand op = Classify(value);
    switch (op.kind) {
    case Kind::Unsupported:
        flags |= kFpInvalid;
        return kDefaultNaN;
    case Kind::SignallingNaN:
        flags |= kFpInvalid;
        return Extended::FromBits(value.signExponent, value.significand | kQuietBit);
    case Kind::QuietNaN:
    case Kind::Infinity:
    case Kind::Zero:
        return value;
    case Kind::Finite:
        break;
    }
    if (op.denormal) {
        flags |= kFpDenormal;
    }
    return PackExtended(Round(op.negative, op.exp, Wide(op.sig), kIntegralFormat, flags));
}

double NarrowToDouble(Extended value, unsigned& flags)
{
    const Operand op = Classify(value);
    const std::uint64_t sign = op.negative ? UINT64_C(1) << 63 : 0;
    switch (op.kind) {
    case Kind::Unsupported:
        flags |= kFpInvalid;
        return DoubleOfBits(UINT64_C(0xFFF8000000000000)); // the default NaN
    case Kind::SignallingNaN:
        flags |= kFpInvalid;
        [[fallthrough]];
    case Kind::QuietNaN:
        // The payload's leading bits, made quiet.
        return DoubleOfBits(sign | (UINT64_C(0x7FF) << 52) | kDoubleQuietBit |
                            ((op.sig >> 11) & kDoubleFractionMask));
    case Kind::Infinity:
        return DoubleOfBits(sign | (UINT64_C(0x7FF) << 52));
    case Kind::Zero:
        return DoubleOfBits(sign);
    case Kind::Finite:
        break;
    }
    // The x87 store does not report a subnormal source as a denormal operand.
    return PackDouble(Round(op.negative, op.exp, Wide(op.sig), kDoubleFormat, flags));
}

} // namespace masked

} // namespace zimbalo
