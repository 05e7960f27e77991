// The number format and the two-decimal format: a decimal form laid out as text.

#include "numtext/DecimalForm.h"
#include "numtext/NumberText.h"

#include <algorithm>

namespace zimbalo {

namespace {

constexpr int kFormatPrecision = 15;
constexpr int kTwoDecimalsPrecision = 18;
constexpr int kTwoDecimalsPlaces = 2;

// Longest text: "-", 18 digits, separator, "E-4932" (1 + 18 + 1 + 6 = 26); the
// number format stops at 23 (15 digits) and the two decimals at 22.
constexpr int kMaxTextLength = 26;

class TextBuilder {
public:
    void Put(char c) { text_[length_++] = c; }
    void Put(std::string_view part)
    {
        for (char c : part) {
            Put(c);
        }
    }
    void PutRepeated(char c, int count)
    {
        for (int i = 0; i < count; ++i) {
            Put(c);
        }
    }
    void PutInteger(int value)
    {
        if (value < 0) {
            Put('-');
            value = -value;
        }
        char reversed[10];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0) {
            Put(reversed[--count]);
        }
    }
    std::string Text() const { return std::string(text_, static_cast<std::size_t>(length_)); }

private:
    char text_[kMaxTextLength] = {};
    int length_ = 0;
};

// "INF", "-INF" or "NAN"; false for a finite form.
bool PutSpecial(const DecimalForm& form, TextBuilder& text)
{
    switch (form.kind) {
    case DecimalForm::Kind::Infinity:
        text.Put(form.negative ? "-INF" : "INF");
        return true;
    case DecimalForm::Kind::NaN:
        text.Put("NAN");
        return true;
    case DecimalForm::Kind::Finite:
        break;
    }
    return false;
}

// d1[.d2…dm]E<N − 1>, as in 1.5E-7 or 1E20: no "+", no leading zeros.
void PutScientific(const DecimalForm& form, char separator, TextBuilder& text)
{
    const std::string_view digits = form.Digits();
    text.Put(digits[0]);
    if (digits.size() > 1) {
        text.Put(separator);
        text.Put(digits.substr(1));
    }
    text.Put('E');
    text.PutInteger(form.exponent - 1);
}

} // namespace

std::string FormatNumber(Extended value)
{
    const DecimalForm form = ToDecimalForm(value, kFormatPrecision, kNoDecimalLimit);
    TextBuilder text;
    if (PutSpecial(form, text)) {
        return text.Text();
    }
    if (form.IsZero()) {
        return "0";
    }
    if (form.negative) {
        text.Put('-');
    }
    const char separator = DecimalSeparator();
    const std::string_view digits = form.Digits();
    const int count = form.digitCount;
    const int exponent = form.exponent;
    if (exponent > kFormatPrecision || exponent < -3) {
        PutScientific(form, separator, text);
    } else if (exponent >= 1) {
        // 123.45, 1000: the integer digits, filled out with zeros.
        if (count <= exponent) {
            text.Put(digits);
            text.PutRepeated('0', exponent - count);
        } else {
            text.Put(digits.substr(0, static_cast<std::size_t>(exponent)));
            text.Put(separator);
            text.Put(digits.substr(static_cast<std::size_t>(exponent)));
        }
    } else {
        // 0.00123: as many zeros after the separator as the exponent's magnitude.
        text.Put('0');
        text.Put(separator);
        text.PutRepeated('0', -exponent);
        text.Put(digits);
    }
    return text.Text();
}

std::string FormatTwoDecimals(Extended value)
{
    const DecimalForm form = ToDecimalForm(value, kTwoDecimalsPrecision, kTwoDecimalsPlaces);
    TextBuilder text;
    if (PutSpecial(form, text)) {
        return text.Text();
    }
    const char separator = DecimalSeparator();
    if (form.exponent > kTwoDecimalsPrecision) {
        // 10^18 and up: "1E20", "1.5E20".
        if (form.negative) {
            text.Put('-');
        }
        PutScientific(form, separator, text);
        return text.Text();
    }
    if (form.negative) {
        text.Put('-');
    }
    const std::string_view digits = form.Digits();
    const int count = form.digitCount;
    const int exponent = form.exponent;
    // The integer part: "0", or d1…dN filled out with zeros.
    if (exponent <= 0) {
        text.Put('0');
    } else {
        for (int i = 0; i < exponent; ++i) {
            text.Put(i < count ? digits[static_cast<std::size_t>(i)] : '0');
        }
    }
    text.Put(separator);
    // Exactly two decimals: zeros for a negative exponent, then the digits after
    // the integer part, filled out with zeros.
    int placesLeft = kTwoDecimalsPlaces;
    if (exponent < 0) {
        const int zeros = std::min(-exponent, kTwoDecimalsPlaces);
        text.PutRepeated('0', zeros);
        placesLeft -= zeros;
    }
    for (int i = std::max(exponent, 0); placesLeft > 0; ++i, --placesLeft) {
        text.Put(i < count ? digits[static_cast<std::size_t>(i)] : '0');
    }
    return text.Text();
}

} // namespace zimbalo
