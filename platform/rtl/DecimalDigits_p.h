#pragma once
// Internal: a number as decimal digits, for formatting that rounds on the decimal form.

#include "platform/rtl/FormatSettings.h"

#include <string>

namespace platform::detail {

// value = 0.d1d2d3... * 10^exponent; digits empty for zero.
struct DecimalDigits
{
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool special = false; // NaN or infinity
    std::string specialText;
};

// The value rounded to `significant` significant digits (15 as the original's double formatting).
DecimalDigits ToDecimalDigits(double value, int significant = 15);
// From exact text of digits: "123456" with the decimal point after `intDigits` digits.
DecimalDigits FromDigitText(bool negative, const std::string& allDigits, int intDigits);
// Rounds to `decimals` digits after the point, halves away from zero, or to even when halfEven.
void RoundToDecimals(DecimalDigits& d, int decimals, bool halfEven = false);
void RoundToSignificant(DecimalDigits& d, int significant);
void StripTrailingZeros(DecimalDigits& d);
// FormatFloat's masks over digits already exact (Currency, TBcd) or rounded to 15 digits (double).
String FormatDecimalWithMask(const String& mask, const DecimalDigits& d, const TFormatSettings& fs, double valueForGeneral);

}
