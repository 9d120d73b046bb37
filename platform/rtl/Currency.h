/*
 * Adds, subtracts and compares amounts directly on the integer units, so 1.25 is held as 12500 and
 * no binary fraction enters. Multiplication, division, construction from a double and the text
 * conversions need rounding or parsing and are implemented in Currency.cpp. Addition and
 * subtraction make no range check, so callers must keep results within int64_t.
 */
#pragma once
// Money with four fixed decimals, held as a 64-bit count of ten-thousandths.

#include "platform/rtl/FormatSettings.h"

#include <cstdint>

class Currency
{
public:
    constexpr Currency() = default;
    // Widening comes before the multiplication, so every int fits.
    constexpr Currency(int v) : units_(int64_t(v) * 10000) {}
    // The caller keeps v within about 922 trillion either way, since the scaled count must fit in
    // 64 bits.
    constexpr Currency(int64_t v) : units_(v * 10000) {}
    Currency(double v); // rounds to four decimals, halves to even

    // Takes the count unscaled: 15000 means 1.5, whereas the integer constructors would make it
    // 15000.0000.
    static constexpr Currency FromUnits(int64_t units) { Currency c; c.units_ = units; return c; }
    constexpr int64_t Units() const { return units_; } // value * 10000
    double ToDouble() const { return double(units_) / 10000.0; }
    // Explicit, so that leaving exact decimals for a double takes a visible cast.
    explicit operator double() const { return ToDouble(); }

    Currency operator-() const { return FromUnits(-units_); }
    Currency operator+(Currency o) const { return FromUnits(units_ + o.units_); }
    Currency operator-(Currency o) const { return FromUnits(units_ - o.units_); }
    Currency operator*(Currency o) const; // exact product rounded to four decimals, halves to even
    Currency operator/(Currency o) const; // EZeroDivide on 0
    Currency& operator+=(Currency o) { units_ += o.units_; return *this; }
    Currency& operator-=(Currency o) { units_ -= o.units_; return *this; }
    Currency& operator*=(Currency o) { return *this = *this * o; }
    Currency& operator/=(Currency o) { return *this = *this / o; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t units_ = 0;
};

String CurrToStr(Currency value, const TFormatSettings& fs = FormatSettings());
String CurrToStrF(Currency value, int format /*TFloatFormat*/, int digits, const TFormatSettings& fs = FormatSettings());
String FormatCurr(const String& mask, Currency value, const TFormatSettings& fs = FormatSettings());
Currency StrToCurr(const String& s, const TFormatSettings& fs = FormatSettings()); // EConvertError
Currency StrToCurrDef(const String& s, Currency def, const TFormatSettings& fs = FormatSettings());
bool TryStrToCurr(const String& s, Currency& value, const TFormatSettings& fs = FormatSettings());
Currency FloatToCurr(double value);
inline double CurrToFloat(Currency c) { return c.ToDouble(); }
