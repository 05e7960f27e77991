#pragma once
// Helpers shared by the number text tests: values from exact bit patterns, and
// readable failure output for extended values.

#include "extended/Extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <ostream>

namespace zimbalo {

// The double with these bits, widened exactly to extended.
inline Extended FromDoubleBits(std::uint64_t bits)
{
    return WidenDouble(std::bit_cast<double>(bits));
}

inline std::uint64_t DoubleBits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// GoogleTest prints an Extended as its two fields in hexadecimal.
inline void PrintTo(const Extended& value, std::ostream* out)
{
    char text[40];
    std::snprintf(text, sizeof text, "{0x%04X, 0x%016llX}", value.signExponent,
                  static_cast<unsigned long long>(value.significand));
    *out << text;
}

// EXPECT_TRUE(HasBits(actual, expected)): same sign, exponent field and significand.
inline ::testing::AssertionResult HasBits(const Extended& actual, const Extended& expected)
{
    if (actual.SameBits(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " is not " << ::testing::PrintToString(expected);
}

} // namespace zimbalo
