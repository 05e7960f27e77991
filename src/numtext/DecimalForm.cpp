// The decimal form, following its numbered steps.

#include "numtext/DecimalForm.h"

#include "numtext/PowersOfTen.h"

#include <algorithm>
#include <cstdint>

namespace zimbalo {

namespace {

constexpr int kExponentBias = 16383;
constexpr std::uint64_t kTenTo17 = UINT64_C(100000000000000000);
constexpr std::uint64_t kTenTo18 = UINT64_C(1000000000000000000);
constexpr Extended kTen = Extended::FromBits(0x4002, UINT64_C(0xA000000000000000));

DecimalForm ZeroForm()
{
    return DecimalForm{};
}

DecimalForm SpecialForm(DecimalForm::Kind kind, bool negative)
{
    DecimalForm form;
    form.kind = kind;
    form.negative = negative;
    return form;
}

// An unnormal: a finite exponent field other than 0 with the leading bit clear.
bool IsUnnormal(Extended value)
{
    return value.ExponentField() != 0 && value.ExponentField() != 0x7FFF &&
           (value.significand >> 63) == 0;
}

// The integer an integral extended value stands for; the steps below keep it
// between 10^16 and 2^64, where this is exact.
std::uint64_t IntegerValue(Extended integral)
{
    const int power = integral.ExponentField() - kExponentBias;
    if (power < 0) {
        return 0;
    }
    if (power > 63) {
        return UINT64_MAX;
    }
    return integral.significand >> (63 - power);
}

// Step 3: |x| · 10^(18 − N), taken to the nearest integer, ties to even.
Extended ScaledToInteger(Extended magnitude, int decimalExponent)
{
    unsigned flags = 0;
    const Extended scaled = ScaleByPowerOfTen(magnitude, 18 - decimalExponent, flags);
    return masked::RoundToInteger(scaled, flags);
}

} // namespace

DecimalForm ToDecimalForm(Extended value, int precision, int decimalLimit)
{
    // Step 1.
    if (value.IsInfinity()) {
        return SpecialForm(DecimalForm::Kind::Infinity, value.IsNegative());
    }
    if (value.IsNaN() || IsUnnormal(value)) {
        return SpecialForm(DecimalForm::Kind::NaN, false);
    }
    if (value.ExponentField() == 0) {
        return ZeroForm();
    }

    // Step 2: N = floor(e · 19728 / 65536) + 1; the shift rounds towards minus infinity.
    const int binaryExponent = value.ExponentField() - kExponentBias;
    int decimalExponent = ((binaryExponent * 19728) >> 16) + 1;

    // Steps 3 to 5: an 18-digit integer s with 10^17 <= s < 10^18.
    const Extended magnitude =
        Extended::FromBits(static_cast<std::uint16_t>(value.ExponentField()), value.significand);
    Extended s = ScaledToInteger(magnitude, decimalExponent);
    if (IntegerValue(s) < kTenTo17) {
        --decimalExponent;
        s = ScaledToInteger(magnitude, decimalExponent);
    }
    if (IntegerValue(s) >= kTenTo18) {
        unsigned flags = 0;
        s = masked::RoundToInteger(masked::Div(s, kTen, flags), flags);
        ++decimalExponent;
    }

    // Step 6: the 18 raw digits.
    char raw[kMaxDecimalDigits];
    std::uint64_t figure = IntegerValue(s);
    for (int i = kMaxDecimalDigits - 1; i >= 0; --i) {
        raw[i] = static_cast<char>('0' + figure % 10);
        figure /= 10;
    }

    // Step 7: the cut position.
    precision = std::clamp(precision, 0, kMaxDecimalDigits);
    int cut = decimalLimit == kNoDecimalLimit ? precision : decimalExponent + decimalLimit;
    if (cut < 0) {
        return ZeroForm();
    }
    cut = std::min(cut, precision);

    // Step 8: the first `cut` raw digits, rounded half up on the next one.
    DecimalForm form;
    form.negative = value.IsNegative();
    form.exponent = decimalExponent;
    form.digitCount = cut;
    std::copy(raw, raw + cut, form.digits);
    if (cut < kMaxDecimalDigits && raw[cut] >= '5') {
        int i = cut - 1;
        while (i >= 0 && form.digits[i] == '9') {
            form.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++form.digits[i];
        } else {
            form.digits[0] = '1';
            form.digitCount = 1;
            ++form.exponent;
        }
    }

    // Step 9: no trailing zeros; nothing left is zero.
    while (form.digitCount > 0 && form.digits[form.digitCount - 1] == '0') {
        --form.digitCount;
    }
    if (form.digitCount == 0) {
        return ZeroForm();
    }
    return form;
}

} // namespace zimbalo
