#pragma once
// Powers of ten as extended values, and the scaling of a value by 10^n.
//
// Three tables hold the factors the scaling multiplies or divides by; each entry
// is the extended value nearest the exact power of ten, ties to even:
//   kSmallPowersOfTen[a]      = 10^a        a = 0..31   (10^0..10^27 exact)
//   kMiddlePowersOfTen[b - 1] = 10^(32·b)   b = 1..15
//   kLargePowersOfTen[c - 1]  = 10^(512·c)  c = 1..9
//
// ScaleByPowerOfTen runs in the masked environment: it never raises, and ORs the
// conditions its steps met into `flags` (see Extended.h). It is not the nearest
// extended value to x·10^n in general: every step is rounded on its own, and the
// number text depends on exactly these steps.

#include "extended/Extended.h"

#include <array>

namespace zimbalo {

extern const std::array<Extended, 32> kSmallPowersOfTen;
extern const std::array<Extended, 15> kMiddlePowersOfTen;
extern const std::array<Extended, 9> kLargePowersOfTen;

// x·10^n:
//  1. n = 0 gives x.
//  2. n >= 5120 gives +infinity whatever x is (reported as an overflow, so that
//     nobody takes it for a number); n <= -5120 gives +0.
//  3. Otherwise |n| = 512·c + 32·b + a; x is multiplied (n > 0) or divided (n < 0)
//     by 10^a, then by 10^(32·b) if b != 0, then by 10^(512·c) if c != 0, each
//     product or quotient rounded to extended before the next.
Extended ScaleByPowerOfTen(Extended x, int n, unsigned& flags);

} // namespace zimbalo
