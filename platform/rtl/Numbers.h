#pragma once
// Conversions between numbers and text under format settings, and the rounding rules of the system.

#include "platform/rtl/FormatSettings.h"

#include <cstdint>

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Only the decimal separator of the settings is accepted, no thousand separators; blanks at the ends are
// allowed; an exponent "E+2" is allowed. Error: EConvertError "'%s' is not a valid floating point value".
double StrToFloat(const String& s, const TFormatSettings& fs = FormatSettings());
double StrToFloatDef(const String& s, double def, const TFormatSettings& fs = FormatSettings());
bool TryStrToFloat(const String& s, double& value, const TFormatSettings& fs = FormatSettings());

// Shortest text with up to 15 significant digits: "0,1", "1234,5", "1E20"
String FloatToStr(double value, const TFormatSettings& fs = FormatSettings());
String FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                   const TFormatSettings& fs = FormatSettings());
// Masks: '0' digit, '#' optional digit, '.' decimal point, ',' grouping, 'E+00' exponent, "text" and 'text'
// literal, ';' separates positive;negative;zero sections. Rounding is on the decimal digits, halves away from zero.
String FormatFloat(const String& mask, double value, const TFormatSettings& fs = FormatSettings());

// Rounds halves to even: Round(2.5) = 2, Round(3.5) = 4, Round(-2.5) = -2.
int64_t Round(double value);
int64_t Trunc(double value);
double Int(double value);
double Frac(double value);
int64_t Ceil(double value);
int64_t Floor(double value);
// RoundTo(1.235, -2): to the digit 10^digits, halves to even; SimpleRoundTo: halves away from zero
double RoundTo(double value, int digits);
double SimpleRoundTo(double value, int digits = -2);
bool SameValue(double a, double b, double epsilon = 0);
bool IsZero(double a, double epsilon = 0);
double Power(double base, double exponent);
int64_t IntPower(int64_t base, int exponent);

template <class T>
constexpr T Max(T a, T b) { return a < b ? b : a; }
template <class T>
constexpr T Min(T a, T b) { return b < a ? b : a; }
template <class T>
constexpr const T& IfThen(bool cond, const T& a, const T& b) { return cond ? a : b; }
inline String IfThen(bool cond, const String& a, const String& b = String()) { return cond ? a : b; }

// Numbers written into SQL text: a point, no grouping, the shortest exact form.
namespace platform {
String FloatToSqlText(double value);
}
