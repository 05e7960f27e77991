// The number parse: reads the whole text first, then computes the value with
// extended arithmetic in the masked environment.

#include "numtext/MathErrors.h"
#include "numtext/NumberText.h"
#include "numtext/PowersOfTen.h"

#include <algorithm>
#include <cstddef>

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

// Steps 9 and 10 on the digits of both parts, in their order.
Extended AccumulateDigits(Extended m, std::string_view digits, unsigned& flags)
{
    for (char digit : digits) {
        m = masked::Mul(m, kTen, flags);
        m = masked::Add(m, kDigitValues[digit - '0'], flags);
    }
    return m;
}

} // namespace

Extended ParseNumber(std::string_view text)
{
    NumberSyntax syntax;
    if (!ReadSyntax(text, syntax)) {
        throw InvalidFloatError(std::string(text));
    }
    unsigned flags = 0;
    Extended m = AccumulateDigits(kDigitValues[0], syntax.integerDigits, flags);
    m = AccumulateDigits(m, syntax.fractionDigits, flags);
    // Past 20000 fraction digits the scale is below -5120 whatever the exponent
    // (at most 4999), and the scaling gives zero; the cap keeps the count in an int.
    const int fractionCount =
        static_cast<int>(std::min<std::size_t>(syntax.fractionDigits.size(), 20000));
    const int scale = syntax.exponent - fractionCount;
    Extended value = ScaleByPowerOfTen(m, scale, flags);
    if (syntax.negative) {
        value = Negate(value);
    }
    if ((flags & (kFpOverflow | kFpInvalid)) != 0) {
        throw InvalidFloatError(std::string(text));
    }
    return value;
}

} // namespace zimbalo
