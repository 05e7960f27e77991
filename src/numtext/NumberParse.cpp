// The number parse: reads the whole text first, then computes the value with
// extended arithmetic in the masked environment.

#include "extended/MathErrors.h"
#include "numtext/NumberText.h"
#include "numtext/PowersOfTen.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace zimbalo {

namespace {

// The written exponent is read digit by digit until it reaches this; a digit
// after that point is left over, so 1E4999 is read whole and 1E5000 is not.
constexpr int kExponentReadLimit = 500;

constexpr Extended kDigitValues[10] = {
    Extended::FromBits(0, 0),
    Extended::FromBits(0x3FFF, UINT64_C(0x8000000000000000)), // 1
    Extended::FromBits(0x4000, UINT64_C(0x8000000000000000)), // 2
    Extended::FromBits(0x4000, UINT64_C(0xC000000000000000)), // 3
    Extended::FromBits(0x4001, UINT64_C(0x8000000000000000)), // 4
    Extended::FromBits(0x4001, UINT64_C(0xA000000000000000)), // 5
    Extended::FromBits(0x4001, UINT64_C(0xC000000000000000)), // 6
    Extended::FromBits(0x4001, UINT64_C(0xE000000000000000)), // 7
    Extended::FromBits(0x4002, UINT64_C(0x8000000000000000)), // 8
    Extended::FromBits(0x4002, UINT64_C(0x9000000000000000)), // 9
};
constexpr Extended kTen = Extended::FromBits(0x4002, UINT64_C(0xA000000000000000));

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What the reading steps found in an acceptable text.
struct NumberSyntax {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0; // X with its sign
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool Peek(char c) const { return !AtEnd() && text_[position_] == c; }
    bool PeekDigit() const { return !AtEnd() && IsDigit(text_[position_]); }
    bool Take(char c)
    {
        if (!Peek(c)) {
            return false;
        }
        ++position_;
        return true;
    }
    void SkipSpaces()
    {
        while (Take(' ')) {
        }
    }
    std::string_view TakeDigits()
    {
        const std::size_t start = position_;
        while (PeekDigit()) {
            ++position_;
        }
        return text_.substr(start, position_ - start);
    }
    int TakeDigitValue() { return text_[position_++] - '0'; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Steps 1 to 8; false when the text is not a number.
bool ReadSyntax(std::string_view text, NumberSyntax& syntax)
{
    Reader reader(text);
    reader.SkipSpaces();
    if (reader.Take('-')) {
        syntax.negative = true;
    } else {
        reader.Take('+');
    }
    syntax.integerDigits = reader.TakeDigits();
    const bool hasSeparator = reader.Take(DecimalSeparator());
    if (hasSeparator) {
        syntax.fractionDigits = reader.TakeDigits();
    }
    if (syntax.integerDigits.empty() && !hasSeparator) {
        return false;
    }
    if (reader.Take('E') || reader.Take('e')) {
        bool exponentNegative = false;
        if (reader.Take('-')) {
            exponentNegative = true;
        } else {
            reader.Take('+');
        }
        int exponent = 0;
        while (exponent < kExponentReadLimit && reader.PeekDigit()) {
            exponent = exponent * 10 + reader.TakeDigitValue();
        }
        syntax.exponent = exponentNegative ? -exponent : exponent;
    }
    reader.SkipSpaces();
    return reader.AtEnd();
}

// The extended value of an integer below 2^64: exact, since the significand
// holds 64 bits.
Extended FromInteger(std::uint64_t integer)
{
    if (integer == 0) {
        return kDigitValues[0];
    }
    const int shift = std::countl_zero(integer);
    return Extended::FromBits(static_cast<std::uint16_t>(16383 + 63 - shift), integer << shift);
}

// Step 9: m = m·10 + digit for every digit of both parts, in their order, each
// operation rounded to extended. While m stays below 2^64 both operations are
// exact, so rounding changes nothing and no condition arises: the digits are
// gathered as a plain integer up to there, and the rest go through the
// extended operations one by one.
Extended AccumulateDigits(const NumberSyntax& syntax, unsigned& flags)
{
    constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10; // m·10 + 9 still fits
    std::uint64_t exact = 0;
    Extended m{};
    bool rounding = false;
    for (std::string_view part : {syntax.integerDigits, syntax.fractionDigits}) {
        for (char digit : part) {
            const int value = digit - '0';
            if (!rounding && exact <= kExactLimit) {
                exact = exact * 10 + static_cast<std::uint64_t>(value);
                continue;
            }
            if (!rounding) {
                m = FromInteger(exact);
                rounding = true;
            }
            m = masked::Mul(m, kTen, flags);
            m = masked::Add(m, kDigitValues[value], flags);
        }
    }
    return rounding ? m : FromInteger(exact);
}

} // namespace

Extended ParseNumber(std::string_view text)
{
    NumberSyntax syntax;
    if (!ReadSyntax(text, syntax)) {
        throw InvalidFloatError(std::string(text));
    }
    unsigned flags = 0;
    const Extended m = AccumulateDigits(syntax, flags);

    // Step 10: m · 10^(X − F). Past 20000 fraction digits the scale is below
    // -5120 whatever the exponent (at most 4999) and the scaling gives zero; the
    // cap keeps the count in an int.
    const int fractionCount =
        static_cast<int>(std::min<std::size_t>(syntax.fractionDigits.size(), 20000));
    Extended value = ScaleByPowerOfTen(m, syntax.exponent - fractionCount, flags);

    // Step 11: "-0" and "-." give negative zero.
    if (syntax.negative) {
        value = Negate(value);
    }

    // Step 12: an overflow anywhere, even in digits the scale then makes small,
    // fails the whole text.
    if ((flags & (kFpOverflow | kFpInvalid)) != 0) {
        throw InvalidFloatError(std::string(text));
    }
    return value;
}

} // namespace zimbalo
