#pragma once
// Exact decimal numbers for NUMERIC columns and parameters: up to 64 significant digits and a scale.

#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <string>

class Currency;

class TBcd
{
public:
    TBcd() = default; // zero
    TBcd(int64_t v);
    TBcd(int v) : TBcd(int64_t(v)) {}

    // "-123.4500" (a point; blanks at the ends allowed). Error: EConvertError "'%s' is not a valid BCD value"
    static TBcd FromText(const String& s);
    static bool TryFromText(const String& s, TBcd& out);
    static TBcd FromDouble(double v, int maxDigits = 15); // from the shortest decimal form of v
    static TBcd FromCurrency(const Currency& c);

    String ToText() const;                                // point, trailing zeros of the scale kept: "12.50"
    String ToText(const TFormatSettings& fs) const;       // with the settings' decimal separator
    double ToDouble() const;
    int64_t ToInt64() const;                              // truncates; ERangeError when it does not fit
    Currency ToCurrency() const;                          // rounds halves to even at four decimals

    bool IsZero() const { return digits_.empty(); }
    bool IsNegative() const { return negative_; }
    int Precision() const;                                // significant digits, at least the scale
    int Scale() const { return scale_; }
    // Round to `scale` decimals, halves away from zero (the server's rule for NUMERIC).
    TBcd Rounded(int scale) const;
    // True when the value fits NUMERIC(precision, scale) after rounding to `scale`.
    bool FitsIn(int precision, int scale) const;

    TBcd operator-() const;
    TBcd operator+(const TBcd& o) const;
    TBcd operator-(const TBcd& o) const;
    TBcd operator*(const TBcd& o) const;
    TBcd Divide(const TBcd& o, int scale) const; // rounded halves away from zero; EZeroDivide on 0
    int Compare(const TBcd& o) const;            // -1, 0, 1; scale does not matter: 1.50 == 1.5
    bool operator==(const TBcd& o) const { return Compare(o) == 0; }
    bool operator<(const TBcd& o) const { return Compare(o) < 0; }
    bool operator>(const TBcd& o) const { return Compare(o) > 0; }
    bool operator<=(const TBcd& o) const { return Compare(o) <= 0; }
    bool operator>=(const TBcd& o) const { return Compare(o) >= 0; }

private:
    void Normalize();
    bool negative_ = false;
    std::string digits_; // most significant first, no leading zeros; empty = 0
    int scale_ = 0;      // digits_ holds value * 10^scale
};

String BcdToStr(const TBcd& b);
TBcd StrToBcd(const String& s);
double BcdToDouble(const TBcd& b);
TBcd DoubleToBcd(double v);
int BcdPrecision(const TBcd& b);
int BcdScale(const TBcd& b);
