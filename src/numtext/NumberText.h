#pragma once
// Number text: the three conversions between extended values and text, and the
// process-wide decimal separator they share.
//
//  - FormatNumber: the display text of a value, general notation with 15
//    significant digits ("0.333333333333333", "1E20", "-1.5E-7", "INF", "NAN").
//  - FormatTwoDecimals: fixed notation with exactly two decimals, the meaning of
//    the format template "%f" ("16.61", "0.00", "1E20" from 10^18 up).
//  - ParseNumber: a text to an extended value, or EConvertError
//    "'<text>' is not a valid floating point value".
//
// Every 80-bit pattern formats. An exponent field of 0 (zeros, extended
// subnormals, pseudo-denormals) shows as zero: "0", "0.00". Patterns the x87
// unit refuses as operands show as "NAN" like any NaN: unnormals (exponent
// field neither 0 nor all ones, leading significand bit clear), pseudo-infinities
// and pseudo-NaNs. FormatNumber never gives more than 23 characters.
//
// None of them goes through the C or C++ locale: the only setting they read is
// DecimalSeparator(), which the main window fixes to "." for the whole run.
// They keep no state between calls and raise no arithmetic failure.

#include "extended/Extended.h"

#include <string>
#include <string_view>

namespace zimbalo {

char DecimalSeparator();
void SetDecimalSeparator(char separator);

std::string FormatNumber(Extended value);
std::string FormatTwoDecimals(Extended value);
Extended ParseNumber(std::string_view text);

} // namespace zimbalo
