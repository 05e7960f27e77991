#include "HardCases.h"

#include <algorithm>
#include <bit>
#include <iterator>

namespace zimbalo::testing {

namespace {
constexpr std::uint64_t kLeadingBit = UINT64_C(0x8000000000000000);
constexpr std::int32_t kBias = 16383;
} // namespace

std::uint64_t Random::Next()
{
    std::uint64_t z = (state_ += UINT64_C(0x9E3779B97F4A7C15));
    z = (z ^ (z >> 30)) * UINT64_C(0xBF58476D1CE4E5B9);
    z = (z ^ (z >> 27)) * UINT64_C(0x94D049BB133111EB);
    return z ^ (z >> 31);
}

std::int32_t Random::Between(std::int32_t low, std::int32_t high)
{
    return low + static_cast<std::int32_t>(Below(static_cast<std::uint64_t>(high - low) + 1));
}

std::uint64_t HardCases::Significand()
{
    switch (random_.Below(8)) {
    case 0:
    case 1:
        return random_.Next();
    case 2:
    case 3: {
        // Few significant bits: exact results, and ties after an operation.
        const unsigned cleared = static_cast<unsigned>(random_.Below(64));
        return cleared == 0 ? random_.Next() : random_.Next() & ~((UINT64_C(1) << cleared) - 1);
    }
    case 4:
    case 5: {
        // Runs of ones or zeros with a few bits flipped: carries and borrows.
        std::uint64_t sig = random_.Below(2) == 0 ? 0 : ~UINT64_C(0);
        for (std::uint64_t flips = random_.Below(4); flips > 0; --flips) {
            sig ^= UINT64_C(1) << random_.Below(64);
        }
        return sig;
    }
    case 6: {
        // A tie at some bit position (a one followed by zeros), over random bits.
        const unsigned pos = static_cast<unsigned>(random_.Below(64));
        const std::uint64_t high = pos == 63 ? 0 : random_.Next() & ~((UINT64_C(2) << pos) - 1);
        return high | (UINT64_C(1) << pos);
    }
    default: {
        static constexpr std::uint64_t kEdges[] = {
            UINT64_C(0x8000000000000000), UINT64_C(0xFFFFFFFFFFFFFFFF),
            UINT64_C(0x8000000000000001), UINT64_C(0xFFFFFFFFFFFFFFFE),
            UINT64_C(0xC000000000000000), UINT64_C(0xFFFFFFFFFFFFF800),
            UINT64_C(0xFFFFFFFFFFFFFC00), UINT64_C(0x8000000000000400),
            UINT64_C(0x8000000000000C00), UINT64_C(0x0000000000000001),
            UINT64_C(0x7FFFFFFFFFFFFFFF), UINT64_C(0xAAAAAAAAAAAAAAAA)};
        return kEdges[random_.Below(std::size(kEdges))];
    }
    }
}

std::int32_t HardCases::InterestingField()
{
    switch (random_.Below(6)) {
    case 0:
        return random_.Between(1, 0x7FFE);
    case 1:
        return random_.Between(1, 80); // near the extended underflow edge
    case 2:
        return random_.Between(0x7FFE - 80, 0x7FFE); // near the extended overflow edge
    case 3:
        return random_.Between(kBias - 1100, kBias - 1000); // near the double underflow edge
    case 4:
        return random_.Between(kBias + 1000, kBias + 1030); // near the double overflow edge
    default:
        return random_.Between(kBias - 70, kBias + 70);
    }
}

Extended HardCases::Finite(std::int32_t field)
{
    const std::uint16_t sign = random_.Below(2) == 0 ? 0 : 0x8000;
    if (field <= 0) {
        // Subnormal: fewer significant bits the further below the normal range.
        const unsigned shift = static_cast<unsigned>(std::min<std::int32_t>(1 - field, 63));
        std::uint64_t sig = (Significand() | kLeadingBit) >> shift;
        if (sig == 0) {
            sig = 1;
        }
        return Extended::FromBits(sign, sig);
    }
    return Extended::FromBits(static_cast<std::uint16_t>(sign | std::min(field, 0x7FFE)),
                              Significand() | kLeadingBit);
}

Extended HardCases::Operand()
{
    const std::uint16_t sign = random_.Below(2) == 0 ? 0 : 0x8000;
    switch (random_.Below(40)) {
    case 0:
        return Extended::FromBits(sign, 0);
    case 1:
        return Extended::FromBits(static_cast<std::uint16_t>(sign | 0x7FFF), kLeadingBit);
    case 2: // quiet NaN
        return Extended::FromBits(static_cast<std::uint16_t>(sign | 0x7FFF),
                                  Significand() | UINT64_C(0xC000000000000000));
    case 3: { // signalling NaN (never the infinity pattern)
        std::uint64_t sig = (Significand() & UINT64_C(0x3FFFFFFFFFFFFFFF)) | kLeadingBit;
        if (sig == kLeadingBit) {
            sig |= 1;
        }
        return Extended::FromBits(static_cast<std::uint16_t>(sign | 0x7FFF), sig);
    }
    case 4: { // unnormal, pseudo-infinity or pseudo-NaN: leading bit clear
        const std::uint16_t field =
            random_.Below(2) == 0 ? 0x7FFF : static_cast<std::uint16_t>(random_.Between(1, 0x7FFE));
        return Extended::FromBits(static_cast<std::uint16_t>(sign | field),
                                  Significand() & ~kLeadingBit);
    }
    case 5: // pseudo-denormal
        return Extended::FromBits(sign, Significand() | kLeadingBit);
    case 6:
    case 7:
    case 8:
        return Finite(random_.Between(-64, 0));
    default:
        return Finite(InterestingField());
    }
}

void HardCases::AddPair(Extended& a, Extended& b)
{
    a = Operand();
    switch (random_.Below(4)) {
    case 0:
        b = Operand();
        return;
    case 1: {
        // Nearly equal magnitudes: a few units apart, either sign (cancellation).
        // (One draw per statement: the order of evaluating arguments is unspecified.)
        const std::uint64_t delta = random_.Below(5);
        const auto signFlip = static_cast<std::uint16_t>(random_.Below(2) << 15);
        const std::uint64_t sig =
            random_.Below(2) == 0 ? a.significand + delta : a.significand - delta;
        b = Extended::FromBits(static_cast<std::uint16_t>(a.signExponent ^ signFlip), sig);
        if (a.ExponentField() != 0 && a.ExponentField() != 0x7FFF) {
            b.significand |= kLeadingBit;
        }
        return;
    }
    default: {
        // Exponents a little apart, so that the smaller one's bits straddle the rounding point.
        const std::int32_t field =
            std::clamp(a.ExponentField() + random_.Between(-70, 70), 0, 0x7FFE);
        b = Finite(field == 0 ? random_.Between(-64, 0) : field);
        return;
    }
    }
}

void HardCases::MulDivPair(bool divide, Extended& a, Extended& b)
{
    a = Operand();
    if (random_.Below(3) == 0 || a.ExponentField() == 0x7FFF) {
        b = Operand();
        return;
    }
    // Aim the result's exponent at an edge of the range (or just inside/outside it).
    std::int32_t target = 0;
    switch (random_.Below(3)) {
    case 0:
        target = random_.Between(-70, 5);
        break;
    case 1:
        target = random_.Between(0x7FFE - 3, 0x7FFE + 2);
        break;
    default:
        target = random_.Between(kBias - 1100, kBias + 1030);
        break;
    }
    const std::int32_t fieldA = std::max(a.ExponentField(), 1);
    const std::int32_t fieldB = divide ? fieldA - target + kBias : target - fieldA + kBias;
    if (fieldB < -63 || fieldB > 0x7FFE) {
        b = Operand();
        return;
    }
    b = Finite(fieldB);
}

Extended HardCases::RoundingOperand()
{
    if (random_.Below(8) == 0) {
        return Operand();
    }
    return Finite(random_.Between(kBias - 3, kBias + 66));
}

Extended HardCases::NarrowingOperand()
{
    if (random_.Below(6) == 0) {
        return Operand();
    }
    std::int32_t field = 0;
    switch (random_.Below(3)) {
    case 0:
        field = random_.Between(kBias - 1022 - 56, kBias - 1020); // double subnormals and below
        break;
    case 1:
        field = random_.Between(kBias + 1021, kBias + 1025); // double overflow edge
        break;
    default:
        field = InterestingField();
        break;
    }
    Extended x = Finite(field);
    if (random_.Below(2) == 0) {
        // Make the bits below the double's last place a tie, or just off one.
        const unsigned lowBits = 11 + static_cast<unsigned>(random_.Below(54));
        const std::uint64_t mask = lowBits >= 64 ? ~UINT64_C(0) : (UINT64_C(1) << lowBits) - 1;
        const std::uint64_t half = UINT64_C(1) << (std::min(lowBits, 64u) - 1);
        const std::uint64_t offsets[] = {0, 1, ~UINT64_C(0)};
        x.significand = (x.significand & ~mask) | ((half + offsets[random_.Below(3)]) & mask);
        if (x.ExponentField() != 0) {
            x.significand |= kLeadingBit;
        }
    }
    return x;
}

double HardCases::WideningOperand()
{
    std::uint64_t bits = random_.Next();
    switch (random_.Below(5)) {
    case 0: // subnormal or zero
        bits &= UINT64_C(0x800FFFFFFFFFFFFF) >> random_.Below(53);
        bits |= random_.Below(2) << 63;
        break;
    case 1: // infinity or NaN
        bits |= UINT64_C(0x7FF0000000000000);
        if (random_.Below(3) == 0) {
            bits &= UINT64_C(0xFFF0000000000000);
        }
        break;
    default:
        break;
    }
    return std::bit_cast<double>(bits);
}

} // namespace zimbalo::testing
