#pragma once
// A deterministic source of operands biased towards the cases where extended
// arithmetic goes wrong: subnormals of both formats and pseudo-denormals, results
// near the overflow and underflow edges, ties, cancellation, zeros of both signs,
// infinities, NaNs and the encodings the x87 unit rejects.

#include "extended/Extended.h"

#include <cstdint>

namespace zimbalo::testing {

// SplitMix64: small, fast and the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // Uniform in [0, bound), bound > 0.
    std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }
    std::int32_t Between(std::int32_t low, std::int32_t high); // inclusive

private:
    std::uint64_t state_;
};

class HardCases {
public:
    explicit HardCases(std::uint64_t seed) : random_(seed) {}

    // A 64-bit significand pattern (leading bit not forced).
    std::uint64_t Significand();
    // Any extended operand, special encodings included.
    Extended Operand();
    // A pair for + and -: often close in exponent or nearly equal (cancellation).
    void AddPair(Extended& a, Extended& b);
    // A pair for x and /: often with a result near the edges of the range.
    void MulDivPair(bool divide, Extended& a, Extended& b);
    // A value for rounding to an integer: around 1/2 up to 2^64, ties often.
    Extended RoundingOperand();
    // A value near the double range's edges and double ties.
    Extended NarrowingOperand();
    // Any double, special ones often.
    double WideningOperand();

    Random& Rng() { return random_; }

private:
    Extended Finite(std::int32_t field);
    std::int32_t InterestingField();

    Random random_;
};

} // namespace zimbalo::testing
