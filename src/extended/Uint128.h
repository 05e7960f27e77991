#pragma once
// Uint128: the unsigned 128-bit integer that the extended-format model computes in.
//
// Only the few operations that model needs: add, subtract, compare, shifts (the
// right shift can "jam" the bits it drops into the lowest bit, so that rounding
// still sees that something was lost), the full 64 x 64 product, leading-zero count
// and the 128 / 64 division whose quotient fits in 64 bits.
//
// Where the compiler has `unsigned __int128` the operations use it; otherwise (or
// when ZIMBALO_PORTABLE_UINT128 is defined, which the tests do to check this path
// on every host) they use plain 64-bit limbs. Both give the same bits. The two
// variants live in different inline namespaces, so that a program may hold both.

#include <bit>
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(ZIMBALO_PORTABLE_UINT128)
#define ZIMBALO_UINT128_NATIVE 1
#else
#define ZIMBALO_UINT128_NATIVE 0
#endif

namespace zimbalo {
#if ZIMBALO_UINT128_NATIVE
inline namespace uint128_native {
#else
inline namespace uint128_portable {
#endif

struct Uint128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

#if ZIMBALO_UINT128_NATIVE
    __extension__ typedef unsigned __int128 Native;
    static constexpr Uint128 FromNative(Native value)
    {
        return {static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value)};
    }
    constexpr Native ToNative() const
    {
        return (static_cast<Native>(hi) << 64) | lo;
    }
#endif

    constexpr bool IsZero() const
    {
        return (hi | lo) == 0;
    }
    friend constexpr bool operator==(const Uint128&, const Uint128&) = default;

    friend constexpr bool operator<(const Uint128& a, const Uint128& b)
    {
        return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
    }

    // Sum modulo 2^128; `carry` tells whether it wrapped.
    static constexpr Uint128 Add(const Uint128& a, const Uint128& b, bool& carry)
    {
#if ZIMBALO_UINT128_NATIVE
        const Native sum = a.ToNative() + b.ToNative();
        carry = sum < a.ToNative();
        return FromNative(sum);
#else
        const std::uint64_t lo = a.lo + b.lo;
        const std::uint64_t carryLo = lo < a.lo ? 1 : 0;
        const std::uint64_t hi = a.hi + b.hi + carryLo;
        carry = hi < a.hi || (hi == a.hi && carryLo != 0);
        return {hi, lo};
#endif
    }

    // Difference modulo 2^128.
    static constexpr Uint128 Sub(const Uint128& a, const Uint128& b)
    {
#if ZIMBALO_UINT128_NATIVE
        return FromNative(a.ToNative() - b.ToNative());
#else
        return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
#endif
    }

    // The full product a x b.
    static constexpr Uint128 Multiply(std::uint64_t a, std::uint64_t b)
    {
#if ZIMBALO_UINT128_NATIVE
        return FromNative(static_cast<Native>(a) * b);
#else
        const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
        const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // The middle sum holds at most three 32-bit-sized terms, so it cannot wrap.
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                (middle << 32) | (p00 & 0xFFFFFFFFu)};
#endif
    }

    // Shifted left by `count` (0..127); bits shifted out are lost.
    constexpr Uint128 ShiftLeft(unsigned count) const
    {
        if (count == 0) {
            return *this;
        }
        if (count >= 64) {
            return {lo << (count - 64), 0};
        }
        return {(hi << count) | (lo >> (64 - count)), lo << count};
    }

    // Shifted right by `count` (any value); if any 1 bit was shifted out, the
    // lowest bit of the result is set.
    constexpr Uint128 ShiftRightJam(unsigned count) const
    {
        if (count == 0) {
            return *this;
        }
        if (count >= 128) {
            return {0, IsZero() ? 0u : 1u};
        }
        if (count >= 64) {
            const unsigned rest = count - 64;
            const std::uint64_t dropped = lo | (rest == 0 ? 0 : hi << (64 - rest));
            return {0, (rest == 0 ? hi : hi >> rest) | (dropped != 0 ? 1u : 0u)};
        }
        const std::uint64_t dropped = lo << (64 - count);
        return {hi >> count, (lo >> count) | (hi << (64 - count)) | (dropped != 0 ? 1u : 0u)};
    }

    // Number of leading zero bits, 128 for zero.
    constexpr unsigned CountLeadingZeros() const
    {
        return hi != 0 ? static_cast<unsigned>(std::countl_zero(hi))
                       : 64 + static_cast<unsigned>(std::countl_zero(lo));
    }

    // Quotient and remainder of this / divisor. Requires hi < divisor, so that the
    // quotient fits in 64 bits.
    std::uint64_t DivideBy(std::uint64_t divisor, std::uint64_t& remainder) const;
};

inline std::uint64_t Uint128::DivideBy(std::uint64_t divisor, std::uint64_t& remainder) const
{
#if ZIMBALO_UINT128_NATIVE && defined(__x86_64__) && defined(__GNUC__)
    // One DIV instruction: the library call for a 128-bit division is several
    // times slower and this is the hot step of every quotient.
    std::uint64_t quotient;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(divisor) : "cc");
    return quotient;
#elif ZIMBALO_UINT128_NATIVE
    const Native numerator = ToNative();
    const std::uint64_t quotient = static_cast<std::uint64_t>(numerator / divisor);
    remainder = lo - quotient * divisor;
    return quotient;
#else
    // Long division in 32-bit digits (Knuth's algorithm D with two quotient
    // digits), using only 64-bit divisions.
    constexpr std::uint64_t kBase = UINT64_C(1) << 32;
    const unsigned shift = static_cast<unsigned>(std::countl_zero(divisor));
    const std::uint64_t v = divisor << shift;
    const std::uint64_t un32 = (hi << shift) | (shift == 0 ? 0 : lo >> (64 - shift));
    const std::uint64_t un10 = lo << shift;
    const std::uint64_t vn1 = v >> 32, vn0 = v & 0xFFFFFFFFu;
    const std::uint64_t un1 = un10 >> 32, un0 = un10 & 0xFFFFFFFFu;

    std::uint64_t q1 = un32 / vn1;
    std::uint64_t rhat = un32 - q1 * vn1;
    while (q1 >= kBase || q1 * vn0 > ((rhat << 32) | un1)) {
        --q1;
        rhat += vn1;
        if (rhat >= kBase) {
            break;
        }
    }
    const std::uint64_t un21 = (un32 << 32) + un1 - q1 * v;

    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= kBase || q0 * vn0 > ((rhat << 32) | un0)) {
        --q0;
        rhat += vn1;
        if (rhat >= kBase) {
            break;
        }
    }
    remainder = ((un21 << 32) + un0 - q0 * v) >> shift;
    return (q1 << 32) + q0;
#endif
}

} // inline namespace
} // namespace zimbalo
