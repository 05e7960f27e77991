#pragma once
// The decimal form of an extended value: the digits and decimal exponent that
// both number formats lay out as text.
//
// A finite form stands for 0.d1d2d3… × 10^exponent, with at most 18 digits, the
// first not "0" and no trailing "0". Zero is the finite form with no digits,
// exponent 0 and `negative` clear: it is never negative. Infinities keep their
// sign; NaNs carry nothing. Encodings the x87 unit rejects as operands (unnormals:
// exponent field neither 0 nor all ones with the leading bit clear) count as NaN,
// so they are shown as "NAN". An exponent field of 0 (zeros, extended subnormals
// and pseudo-denormals) gives zero.
//
// The digits are found in two rounding stages: the magnitude is brought to an
// 18-digit integer in extended arithmetic (ties to even), which is then cut half
// up at the requested place. So 13.45643871447915, whose 18-digit figure is
// 134564387144791500, cuts to 13.4564387144792 at 15 digits.
//
// This file knows nothing of text layout or of the decimal separator.

#include "extended/Extended.h"

#include <string_view>

namespace zimbalo {

inline constexpr int kMaxDecimalDigits = 18;
// The decimal limit of a form cut only by its precision.
inline constexpr int kNoDecimalLimit = -1;

struct DecimalForm {
    enum class Kind { Finite, Infinity, NaN };

    Kind kind = Kind::Finite;
    bool negative = false;
    int exponent = 0; // N: the value is 0.d1d2d3… × 10^N
    int digitCount = 0;
    char digits[kMaxDecimalDigits] = {};

    bool IsZero() const { return kind == Kind::Finite && digitCount == 0; }
    std::string_view Digits() const
    {
        return std::string_view(digits, static_cast<std::size_t>(digitCount));
    }
};

// The form of `value` with at most `precision` significant digits (1 to 18) and,
// unless `decimalLimit` is kNoDecimalLimit, at most `decimalLimit` digits after
// the decimal point (0 or more). Never raises.
DecimalForm ToDecimalForm(Extended value, int precision, int decimalLimit);

} // namespace zimbalo
