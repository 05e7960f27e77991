// Scaling by a power of ten, step by step as the number text needs it.

#include "numtext/PowersOfTen.h"

namespace zimbalo {

namespace {

constexpr int kScaleLimit = 5120; // 10 · 512: beyond the large table
constexpr Extended kPositiveInfinity = Extended::FromBits(0x7FFF, UINT64_C(0x8000000000000000));
constexpr Extended kPositiveZero = Extended::FromBits(0, 0);

} // namespace

Extended ScaleByPowerOfTen(Extended x, int n, unsigned& flags)
{
    // Step 1.
    if (n == 0) {
        return x;
    }
    // Step 2.
    if (n >= kScaleLimit) {
        flags |= kFpOverflow;
        return kPositiveInfinity;
    }
    if (n <= -kScaleLimit) {
        return kPositiveZero;
    }
    // Step 3: |n| = 512·c + 32·b + a, smallest factor first.
    const int magnitude = n < 0 ? -n : n;
    const int a = magnitude % 32;
    const int b = (magnitude / 32) % 16;
    const int c = magnitude / 512;
    auto apply = [&](Extended factor) {
        x = n > 0 ? masked::Mul(x, factor, flags) : masked::Div(x, factor, flags);
    };
    apply(kSmallPowersOfTen[static_cast<std::size_t>(a)]);
    if (b != 0) {
        apply(kMiddlePowersOfTen[static_cast<std::size_t>(b - 1)]);
    }
    if (c != 0) {
        apply(kLargePowersOfTen[static_cast<std::size_t>(c - 1)]);
    }
    return x;
}

} // namespace zimbalo
