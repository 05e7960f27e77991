// Properties over many values: a formatted text reads back as a value that
// formats to the same text, and no text is longer than 23 characters.

#include "numtext/NumberText.h"

#include "TestValues.h"

#include <gtest/gtest.h>

#include <random>

namespace zimbalo {
namespace {

constexpr int kSamples = 20000;

void ExpectRoundTrip(Extended value)
{
    const std::string text = FormatNumber(value);
    ASSERT_LE(text.size(), 23u) << ::testing::PrintToString(value);
    EXPECT_EQ(FormatNumber(ParseNumber(text)), text) << ::testing::PrintToString(value);
}

// Any finite double: random bits, so every exponent is as likely as any other.
TEST(RoundTrip, FormattedDoublesReadBackToTheSameText)
{
    std::mt19937_64 random(20261215);
    for (int i = 0; i < kSamples; ++i) {
        std::uint64_t bits = random();
        if (((bits >> 52) & 0x7FF) == 0x7FF) {
            bits &= ~(UINT64_C(1) << 62); // an infinity or NaN: take a finite value instead
        }
        ExpectRoundTrip(FromDoubleBits(bits));
    }
}

// Normal extended values over the whole exponent range, 64 significant bits.
// Not the lowest binade: 2^-16382 shows as 3.36210314311209E-4932, which lies
// below it and reads back as a subnormal.
TEST(RoundTrip, FormattedExtendedValuesReadBackToTheSameText)
{
    std::mt19937_64 random(4932);
    std::uniform_int_distribution<int> exponentField(2, 0x7FFE);
    for (int i = 0; i < kSamples; ++i) {
        const auto signExponent =
            static_cast<std::uint16_t>(exponentField(random) | ((random() & 1) != 0 ? 0x8000 : 0));
        ExpectRoundTrip(Extended::FromBits(signExponent, random() | UINT64_C(0x8000000000000000)));
    }
}

// Any 80-bit pattern at all formats, in at most 23 characters, and the two-decimal
// format stays within its own bound (18 digits, sign, separator, "E-4932").
TEST(RoundTrip, EveryBitPatternFormats)
{
    std::mt19937_64 random(80);
    for (int i = 0; i < kSamples; ++i) {
        const Extended value = Extended::FromBits(static_cast<std::uint16_t>(random()), random());
        EXPECT_LE(FormatNumber(value).size(), 23u) << ::testing::PrintToString(value);
        EXPECT_LE(FormatTwoDecimals(value).size(), 25u) << ::testing::PrintToString(value);
    }
}

} // namespace
} // namespace zimbalo
