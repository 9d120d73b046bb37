/*
 * Converts Currency amounts to and from doubles, TBcd numbers and text, and multiplies and divides
 * them. Products and quotients are formed in TBcd and brought back by ToCurrency, while a double
 * passes through decimal digits that are rounded to four decimals and turned into units.
 * Formatting starts from the integer units, and parsing takes the value from the text once
 * TryStrToFloat has accepted it.
 */
#include "platform/rtl/Currency.h"

#include "platform/rtl/Bcd.h"
#include "platform/rtl/DecimalDigits_p.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <cmath>

namespace {

// The magnitude is formed in unsigned arithmetic because the lowest int64_t has no positive
// counterpart. The exponent counts the digits before the point: 12345 units have exponent 1 and
// mean 1.2345, 5 units have exponent -3 and mean 0.0005.
platform::detail::DecimalDigits UnitsToDigits(int64_t units)
{
    const bool neg = units < 0;
    const uint64_t mag = neg ? 0 - uint64_t(units) : uint64_t(units);
    std::string s = std::to_string(mag);
    return platform::detail::FromDigitText(neg, s, int(s.size()) - 4);
}

int64_t DigitsToUnits(const platform::detail::DecimalDigits& d)
{
    // d already rounded to four decimals
    if (d.digits.empty())
        return 0;
    const int intDigits = d.exponent;
    std::string all = d.digits;
    const int wanted = intDigits + 4;
    // With exponent -4 or lower the first digit lies beyond the fourth decimal, so no whole unit
    // is left.
    if (wanted <= 0)
        return 0;
    // Missing decimals become zeros: 1.5 has digits "15" and exponent 1, is padded to five digits
    // and gives 15000 units.
    while (int(all.size()) < wanted)
        all += '0';
    all.resize(size_t(wanted));
    // Texts of equal length compare like numbers, so the limit is tested before std::stoull and
    // the cast.
    if (all.size() > 19 || (all.size() == 19 && all > "9223372036854775807"))
        throw EOverflow(QStringLiteral("Floating point overflow"));
    const int64_t v = int64_t(std::stoull(all));
    return d.negative ? -v : v;
}

}

Currency::Currency(double v)
{
    if (std::isnan(v) || std::isinf(v))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    auto d = platform::detail::ToDecimalDigits(v, 15);
    // DigitsToUnits cuts whatever lies past the fourth decimal, so the rounding has to come first.
    platform::detail::RoundToDecimals(d, 4, true);
    units_ = DigitsToUnits(d);
}

Currency Currency::operator*(Currency o) const
{
    const TBcd p = TBcd::FromCurrency(*this) * TBcd::FromCurrency(o);
    return p.ToCurrency();
}

Currency Currency::operator/(Currency o) const
{
    if (o.units_ == 0)
        throw EZeroDivide(QStringLiteral("Division by zero"));
    const TBcd q = TBcd::FromCurrency(*this).Divide(TBcd::FromCurrency(o), 12);
    return q.ToCurrency();
}

String CurrToStr(Currency value, const TFormatSettings& fs)
{
    auto d = UnitsToDigits(value.Units());
    String r = d.negative ? QStringLiteral("-") : String();
    const int64_t mag = value.Units() < 0 ? -value.Units() : value.Units();
    r += String::number(qlonglong(mag / 10000));
    int64_t frac = mag % 10000;
    if (frac) {
        // The leading zeros are restored before the trailing ones go: 500 units give "0500" and
        // then "05", printed as 0.05.
        String f = String::number(qlonglong(frac));
        while (f.size() < 4)
            f.prepend(u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        r += fs.DecimalSeparator;
        r += f;
    }
    return r;
}

String CurrToStrF(Currency value, int format, int digits, const TFormatSettings& fs)
{
    if (digits < 0)
        digits = 0;
    if (digits > 4) {
        String base = CurrToStrF(value, format, 4, fs);
        return base + String(digits - 4, u'0');
    }
    auto d = UnitsToDigits(value.Units());
    platform::detail::RoundToDecimals(d, digits);
    if (format == ffGeneral || format == ffExponent)
        return FloatToStrF(value.ToDouble(), TFloatFormat(format), 18, digits, fs);
    // ffFixed / ffNumber / ffCurrency on the exact digits
    String mask = format == ffFixed ? QStringLiteral("0") : QStringLiteral("#,##0");
    if (digits > 0)
        mask += u'.' + String(digits, u'0');
    String amount = platform::detail::FormatDecimalWithMask(mask, d, fs, value.ToDouble());
    if (format != ffCurrency)
        return amount;
    const bool neg = amount.startsWith(u'-');
    if (neg)
        amount.remove(0, 1);
    // reuse the float routine's currency placement with a neutral amount
    String placed = FloatToStrF(neg ? -1.0 : 1.0, ffCurrency, 1, 0, fs);
    // The text built for 1 or -1 already has the sign and currency symbol in place, so its digit
    // is exchanged for the unsigned amount.
    placed.replace(QStringLiteral("1"), amount);
    return placed;
}

String FormatCurr(const String& mask, Currency value, const TFormatSettings& fs)
{
    return platform::detail::FormatDecimalWithMask(mask, UnitsToDigits(value.Units()), fs, value.ToDouble());
}

// On failure value keeps its old content. An Exception raised while converting, such as the
// overflow of a too large amount, is answered with false.
bool TryStrToCurr(const String& s, Currency& value, const TFormatSettings& fs)
{
    double d;
    if (!TryStrToFloat(s, d, fs))
        return false;
    // exact from the text, not through the double
    String t = s.trimmed();
    t.replace(fs.DecimalSeparator, u'.');
    TBcd b;
    try {
        if (TBcd::TryFromText(t, b)) {
            value = b.ToCurrency();
            return true;
        }
        value = Currency(d);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

Currency StrToCurr(const String& s, const TFormatSettings& fs)
{
    Currency c;
    if (!TryStrToCurr(s, c, fs))
        throw EConvertError(QStringLiteral("'") + s + QStringLiteral("' is not a valid floating point value"));
    return c;
}

Currency StrToCurrDef(const String& s, Currency def, const TFormatSettings& fs)
{
    Currency c;
    return TryStrToCurr(s, c, fs) ? c : def;
}

Currency FloatToCurr(double value) { return Currency(value); }
