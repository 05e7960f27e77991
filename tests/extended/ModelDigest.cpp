/*
 * Hashes the result bits and flags of the arithmetic, rounding and conversion calls, plus
 * comparison outcomes, into one 64-bit value. A single seeded generator feeds the whole loop and
 * each step folds into the same running hash, so the seed, the iteration count and the order of
 * draws and Add calls all shape the value. Changing one of them calls for a new
 * kExpectedModelDigest.
 */
#include "ModelDigest.h"

#include "HardCases.h"

#include "extended/Extended.h"

#include <bit>

namespace zimbalo::testing {

namespace {

constexpr int kOperations = 200000;

// FNV-1a over 64-bit words.
class Digest {
public:
    void Add(std::uint64_t word)
    {
        // Shifting takes the low byte first whatever the host's byte order, so the hash stays
        // portable.
        for (int i = 0; i < 8; ++i) {
            value_ = (value_ ^ ((word >> (8 * i)) & 0xFF)) * UINT64_C(0x100000001B3);
        }
    }
    void Add(Extended x, unsigned flags)
    {
        Add(x.significand);
        // Flags start at bit 16, clear of the sign and exponent below them.
        Add((static_cast<std::uint64_t>(flags) << 16) | x.signExponent);
    }
    void Add(Extended a, Extended b, Extended (*operation)(Extended, Extended, unsigned&))
    {
        unsigned flags = 0;
        const Extended result = operation(a, b, flags);
        Add(result, flags);
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = UINT64_C(0xCBF29CE484222325);
};

} // namespace

std::uint64_t ModelDigest()
{
    Digest digest;
    HardCases cases(2026);
    for (int i = 0; i < kOperations; ++i) {
        Extended a;
        Extended b;
        cases.AddPair(a, b);
        digest.Add(a, b, masked::Add);
        digest.Add(a, b, masked::Sub);
        cases.MulDivPair(false, a, b);
        digest.Add(a, b, masked::Mul);
        cases.MulDivPair(true, a, b);
        digest.Add(a, b, masked::Div);
        digest.Add(static_cast<std::uint64_t>(Compare(a, b)));

        unsigned flags = 0;
        const Extended integral = masked::RoundToInteger(cases.RoundingOperand(), flags);
        digest.Add(integral, flags);
        flags = 0;
        const double narrowed = masked::NarrowToDouble(cases.NarrowingOperand(), flags);
        digest.Add(std::bit_cast<std::uint64_t>(narrowed) ^ flags);
        digest.Add(WidenDouble(cases.WideningOperand()), 0);
    }
    return digest.Value();
}

} // namespace zimbalo::testing
