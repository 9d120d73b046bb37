/*
 * Turns doubles into text and back, and rounds them. Output goes through DecimalDigits:
 * ToDecimalDigits takes the double's decimal digits, the rounding helpers shorten them as text,
 * SplitDigits cuts them at the decimal point, and FloatToStrF or the mask code of FormatFloat lays
 * them out with the separators of the given settings. Rounding on decimal digits instead of the
 * binary value makes 2.675 behave as it reads. Parsing goes the other way, through a cleaned copy
 * of the text handed to strtod. The arithmetic functions at the end work on doubles directly.
 */
#include "platform/rtl/Numbers.h"

#include "platform/rtl/DecimalDigits_p.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace platform::detail {

// Brings d to its normal form, where the value is 0.DIGITS times ten to the exponent, without
// outer zeros, and zero is an empty digit string with exponent 0. Dropping a leading zero moves
// the point, so "00123" with exponent 3 becomes "123" with exponent 1, still 1.23. The other
// helpers test for zero with digits.empty() and rely on this form.
void StripTrailingZeros(DecimalDigits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // leading zeros cannot occur except through FromDigitText
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    if (lead) {
        d.digits.erase(0, lead);
        d.exponent -= int(lead);
    }
    if (d.digits.empty())
        d.exponent = 0;
}

DecimalDigits ToDecimalDigits(double value, int significant)
{
    DecimalDigits d;
    if (std::isnan(value)) {
        d.special = true;
        d.specialText = "NAN";
        return d;
    }
    if (std::isinf(value)) {
        d.special = true;
        d.negative = value < 0;
        d.specialText = value < 0 ? "-INF" : "INF";
        return d;
    }
    d.negative = std::signbit(value);
    if (value == 0) {
        // Negative zero loses its sign here, so it prints as plain zero.
        d.negative = false;
        return d;
    }
    if (significant < 1)
        significant = 1;
    if (significant > 17)
        significant = 17;
    // the double's 15-digit decimal form first, then fewer digits with halves away from zero
    const int first = std::max(significant, 15);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", first - 1, std::fabs(value));
    // "d.ddddde+XX"
    const char* p = buf;
    std::string digits;
    // Whatever character the C locale uses as decimal point is skipped along with the point
    // itself.
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            digits += *p;
        ++p;
    }
    int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.digits = digits;
    // printf writes one digit before the point, this form has none: 2.675 is printed as 2.675e+00
    // and becomes "2675" with exponent 1.
    d.exponent = exp10 + 1;
    StripTrailingZeros(d);
    // Asking printf for 3 digits of 2.675 would give 2.67, as the stored double lies just below
    // the half. Rounding the 15-digit text gives 2.68.
    if (significant < first)
        RoundToSignificant(d, significant);
    return d;
}

// Takes digits without a point, the first intDigits of them being the integer part: "01250" with 2
// is 1.25, stored as "125" with exponent 1. A text of only zeros loses its sign.
DecimalDigits FromDigitText(bool negative, const std::string& allDigits, int intDigits)
{
    DecimalDigits d;
    d.negative = negative;
    d.digits = allDigits;
    d.exponent = intDigits;
    StripTrailingZeros(d);
    if (d.digits.empty())
        d.negative = false;
    return d;
}

// Keeps the first keep digits and rounds by what follows. Missing digits are not padded here; the
// functions that lay out the text add zeros themselves.
static void RoundAt(DecimalDigits& d, int keep, bool halfEven)
{
    if (d.digits.empty() || keep >= int(d.digits.size()))
        return;
    // The value is below a tenth of the last kept place, so it is zero in either rounding mode.
    // With keep at 0 the first digit still decides: 0.06 to one decimal is "6" with exponent -1,
    // and rounds up to 0.1.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        d.negative = false;
        return;
    }
    const char next = d.digits[size_t(keep)];
    bool up = next >= '5';
    // An exact half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Any non-zero
    // digit after the 5 makes it more than a half, and it rounds up.
    if (halfEven && next == '5') {
        bool rest = false;
        for (size_t i = size_t(keep) + 1; i < d.digits.size(); ++i)
            if (d.digits[i] != '0')
                rest = true;
        if (!rest) {
            const int prev = keep > 0 ? d.digits[size_t(keep - 1)] - '0' : 0;
            up = (prev % 2) == 1;
        }
    }
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            if (d.digits[size_t(i)] == '9') {
                d.digits[size_t(i)] = '0';
            } else {
                ++d.digits[size_t(i)];
                break;
            }
        }
        // All kept digits were nines, or none were kept, so the carry becomes a new first digit.
        // 9.96 to one decimal turns "99" into "100" with exponent 2, which is stripped to "1",
        // that is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        }
    }
    StripTrailingZeros(d);
    if (d.digits.empty())
        d.negative = false;
}

// The exponent counts the digits before the point, so 123.456 to 2 decimals keeps 3 + 2 = 5
// digits. Negative decimals round left of the point: 123 with -1 keeps 2 digits and gives 120.
void RoundToDecimals(DecimalDigits& d, int decimals, bool halfEven) { RoundAt(d, d.exponent + decimals, halfEven); }

void RoundToSignificant(DecimalDigits& d, int significant) { RoundAt(d, significant, false); }

}

using platform::detail::DecimalDigits;
using platform::detail::RoundToDecimals;
using platform::detail::ToDecimalDigits;

// ---------------------------------------------------------------------------------------------------------
// Parsing

static bool ParseFloat(const String& s, double& out, QChar decimalSep)
{
    // Trims blanks and control characters, then copies sign, digits, point and exponent into a
    // text with '.' as its point. Anything else fails the parse, thousand separators included, and
    // out is then left untouched.
    int i = 0, n = int(s.size());
    while (i < n && s[i].unicode() <= 32)
        ++i;
    while (n > i && s[n - 1].unicode() <= 32)
        --n;
    if (i >= n)
        return false;
    std::string c;
    c.reserve(size_t(n - i) + 2);
    if (s[i] == u'+' || s[i] == u'-') {
        c += char(s[i].unicode());
        ++i;
    }
    int mantissaDigits = 0;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const QChar ch = s[i];
        if (ch.unicode() >= '0' && ch.unicode() <= '9') {
            c += char(ch.unicode());
            ++mantissaDigits;
        } else if (ch == decimalSep && !seenPoint) {
            c += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    // ".5" and "5." pass, while a lone sign or separator does not.
    if (mantissaDigits == 0)
        return false;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            c += char(s[i].unicode());
            ++i;
        }
        int expDigits = 0;
        for (; i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9'; ++i) {
            c += char(s[i].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    char* end = nullptr;
    const double v = std::strtod(c.c_str(), &end);
    // Too large an exponent, as in "1e999", comes back from strtod as infinity and counts as not
    // convertible.
    if (!end || *end != 0 || std::isinf(v) || std::isnan(v))
        return false;
    out = v;
    return true;
}

bool TryStrToFloat(const String& s, double& value, const TFormatSettings& fs)
{
    return ParseFloat(s, value, fs.DecimalSeparator);
}

double StrToFloat(const String& s, const TFormatSettings& fs)
{
    double v;
    if (!ParseFloat(s, v, fs.DecimalSeparator))
        throw EConvertError(Format("'%s' is not a valid floating point value", {s}));
    return v;
}

double StrToFloatDef(const String& s, double def, const TFormatSettings& fs)
{
    double v;
    return ParseFloat(s, v, fs.DecimalSeparator) ? v : def;
}

// ---------------------------------------------------------------------------------------------------------
// Text of numbers

static String Special(const DecimalDigits& d) { return String::fromLatin1(d.specialText.c_str()); }

// Integer digits ("0" when none) and fraction digits of d, fraction padded to minFrac.
static void SplitDigits(const DecimalDigits& d, std::string& intPart, std::string& fracPart)
{
    // intPart stays empty for values below 1 and fracPart is not padded; callers add what they
    // need. "12345" with exponent 3 gives "123" and "45", "12" with exponent 4 gives "1200" and
    // nothing, "5" with exponent -2 gives nothing and "005".
    intPart.clear();
    fracPart.clear();
    if (d.exponent > 0) {
        for (int k = 0; k < d.exponent; ++k)
            intPart += k < int(d.digits.size()) ? d.digits[size_t(k)] : '0';
        if (int(d.digits.size()) > d.exponent)
            fracPart = d.digits.substr(size_t(d.exponent));
    } else {
        fracPart = std::string(size_t(-d.exponent), '0') + d.digits;
        if (d.digits.empty())
            fracPart.clear();
    }
}

static String Grouped(const std::string& intPart, QChar sep)
{
    String r;
    const int n = int(intPart.size());
    for (int k = 0; k < n; ++k) {
        r += QChar(intPart[size_t(k)]);
        // A separator follows a digit when the number of digits still to come is a multiple of
        // three: 1234567 gets one after the 1 and one after the 4. A null separator turns grouping
        // off.
        const int left = n - 1 - k;
        if (left > 0 && left % 3 == 0 && !sep.isNull())
            r += sep;
    }
    return r;
}

// Expects d already rounded; precision only pads with zeros, and only when trimZeros is false. One
// digit stands before the point, so the printed power is one less than d.exponent: "125" with
// exponent 4 is 1.25E3, or 1.25E+003 with a forced sign and three exponent digits.
static String Scientific(const DecimalDigits& d, int precision, int expDigits, bool alwaysSign, bool trimZeros,
                         const TFormatSettings& fs)
{
    String r;
    if (d.negative)
        r += u'-';
    std::string digits = d.digits.empty() ? std::string("0") : d.digits;
    if (!trimZeros)
        while (int(digits.size()) < precision)
            digits += '0';
    r += QChar(digits[0]);
    if (digits.size() > 1) {
        r += fs.DecimalSeparator;
        r += String::fromLatin1(digits.c_str() + 1);
    }
    const int e = d.digits.empty() ? 0 : d.exponent - 1;
    r += u'E';
    if (e < 0)
        r += u'-';
    else if (alwaysSign)
        r += u'+';
    String ed = String::number(std::abs(e));
    while (ed.size() < expDigits)
        ed.prepend(u'0');
    r += ed;
    return r;
}

// Here digits is the least number of exponent digits, not of decimals. Trailing zeros do not
// appear, because d is in its normal form.
static String General(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (precision < 2)
        precision = 2;
    if (precision > 15)
        precision = 15;
    DecimalDigits d = ToDecimalDigits(value, precision);
    if (d.special)
        return Special(d);
    if (d.digits.empty())
        return QStringLiteral("0");
    // Plain notation holds while the integer part fits the precision and at most four zeros follow
    // the point: 0.00001 stays plain and 0.000001 becomes 1E-6. At 15 digits, 1E15 is the first
    // power of ten in scientific form.
    if (d.exponent > precision || d.exponent < -4)
        return Scientific(d, precision, digits, false, true, fs);
    std::string ip, fp;
    SplitDigits(d, ip, fp);
    String r;
    if (d.negative)
        r += u'-';
    r += ip.empty() ? QStringLiteral("0") : String::fromLatin1(ip.c_str());
    if (!fp.empty()) {
        r += fs.DecimalSeparator;
        r += String::fromLatin1(fp.c_str());
    }
    return r;
}

// Fifteen digits hide binary noise, so 0.1 + 0.2 gives 0.3.
String FloatToStr(double value, const TFormatSettings& fs) { return General(value, 15, 0, fs); }

// Expects amount without a sign; the settings' format numbers choose where sign, symbol and blank
// go. With NegCurrFormat 8, "1.50" and "€" give "-1.50 €". Numbers outside the listed cases take
// the last form of their list.
static String CurrencyText(const String& amount, bool negative, const TFormatSettings& fs)
{
    const String cs = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 0: return cs + amount;
        case 1: return amount + cs;
        case 2: return cs + u' ' + amount;
        default: return amount + u' ' + cs;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0: return u'(' + cs + amount + u')';
    case 1: return u'-' + cs + amount;
    case 2: return cs + u'-' + amount;
    case 3: return cs + amount + u'-';
    case 4: return u'(' + amount + cs + u')';
    case 5: return u'-' + amount + cs;
    case 6: return amount + u'-' + cs;
    case 7: return amount + cs + u'-';
    case 8: return u'-' + amount + u' ' + cs;
    case 9: return u'-' + cs + u' ' + amount;
    case 10: return amount + u' ' + cs + u'-';
    case 11: return cs + u' ' + amount + u'-';
    case 12: return cs + u' ' + u'-' + amount;
    case 13: return amount + u'-' + u' ' + cs;
    case 14: return u'(' + cs + u' ' + amount + u')';
    default: return u'(' + amount + u' ' + cs + u')';
    }
}

// The meaning of digits depends on the format: the least number of exponent digits, at most 4, for
// ffGeneral and ffExponent, and the number of decimals, at most 18, for the others.
String FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    if (precision < 1)
        precision = 1;
    if (precision > 18)
        precision = 18;
    if (digits < 0)
        digits = 0;
    switch (format) {
    case ffGeneral:
        return General(value, precision, std::min(digits, 4), fs);
    case ffExponent: {
        DecimalDigits d = ToDecimalDigits(value, std::min(precision, 17));
        if (d.special)
            return Special(d);
        return Scientific(d, precision, std::min(digits, 4), true, false, fs);
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        if (digits > 18)
            digits = 18;
        DecimalDigits d = ToDecimalDigits(value, std::min(precision, 15));
        if (d.special)
            return Special(d);
        // With more integer digits than precision, plain notation would show zeros in place of
        // dropped digits. 12345 at precision 3 therefore gives 1.23E+4, without grouping or
        // currency symbol.
        if (d.exponent > precision)
            return Scientific(d, precision, 0, true, false, fs);
        // A value that rounds to zero also loses its sign, so -0.004 with 2 decimals prints as
        // 0.00.
        RoundToDecimals(d, digits);
        std::string ip, fp;
        SplitDigits(d, ip, fp);
        if (ip.empty())
            ip = "0";
        while (int(fp.size()) < digits)
            fp += '0';
        String amount = format == ffFixed ? String::fromLatin1(ip.c_str()) : Grouped(ip, fs.ThousandSeparator);
        if (digits > 0) {
            amount += fs.DecimalSeparator;
            amount += String::fromLatin1(fp.c_str());
        }
        if (format == ffCurrency)
            return CurrencyText(amount, d.negative, fs);
        return d.negative ? u'-' + amount : amount;
    }
    }
    return String();
}

// ---------------------------------------------------------------------------------------------------------
// FormatFloat

namespace {

struct MaskToken
{
    enum Kind { Literal, Digit, Point, Exponent } kind;
    String text;       // Literal
    bool zero = false; // Digit: '0' (else '#')
    bool fraction = false;
    QChar expChar;     // Exponent: 'E' or 'e'
    bool expPlus = false;
    int expDigits = 0;
};

struct ParsedMask
{
    std::vector<MaskToken> tokens;
    bool grouping = false;
    bool hasPoint = false;
    int intPlaceholders = 0;
    int minInt = 0;
    int fracPlaceholders = 0;
    int minFrac = 0;
    bool exponent = false;
};

// Splits at ';' outside quotes.
std::vector<String> SplitSections(const String& mask)
{
    // There is at least one section, and empty ones are kept, since their position carries
    // meaning. Quotes stay in the text for ParseMask to remove.
    std::vector<String> out(1);
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// Turns one mask section into tokens in output order and counts its placeholders, which Render
// needs before it can place the first digit.
ParsedMask ParseMask(const String& section)
{
    ParsedMask m;
    int firstIntZero = -1;
    int lastFracZero = -1;
    const int n = int(section.size());
    auto literal = [&m](const String& t) {
        if (!m.tokens.empty() && m.tokens.back().kind == MaskToken::Literal)
            m.tokens.back().text += t;
        else
            m.tokens.push_back({MaskToken::Literal, t});
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = section[i];
        if (c == u'"' || c == u'\'') {
            const int close = int(section.indexOf(c, i + 1));
            // An unclosed quote runs to the end of the section.
            const int end = close < 0 ? n : close;
            literal(section.mid(i + 1, end - i - 1));
            i = end;
        } else if ((c == u'0' || c == u'#') && !m.exponent) {
            MaskToken t{MaskToken::Digit};
            t.zero = c == u'0';
            t.fraction = m.hasPoint;
            if (m.hasPoint) {
                if (t.zero)
                    lastFracZero = m.fracPlaceholders;
                ++m.fracPlaceholders;
            } else {
                if (t.zero && firstIntZero < 0)
                    firstIntZero = m.intPlaceholders;
                ++m.intPlaceholders;
            }
            m.tokens.push_back(t);
        } else if (c == u'.' && !m.exponent) {
            // Only the first point counts; later ones before the exponent are dropped.
            if (!m.hasPoint) {
                m.hasPoint = true;
                m.tokens.push_back({MaskToken::Point});
            }
        } else if (c == u',' && !m.exponent) {
            // A comma anywhere before the exponent switches grouping on for the whole integer part
            // and prints nothing at its own place.
            m.grouping = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < n && (section[i + 1] == u'+' || section[i + 1] == u'-') &&
                   !m.exponent) {
            MaskToken t{MaskToken::Exponent};
            t.expChar = c;
            t.expPlus = section[i + 1] == u'+';
            int j = i + 2;
            while (j < n && section[j] == u'0' && t.expDigits < 4) {
                ++t.expDigits;
                ++j;
            }
            m.exponent = true;
            m.tokens.push_back(t);
            i = j - 1;
        } else {
            literal(String(c));
        }
    }
    // Every place from the first 0 to the point is required, and every decimal up to the last 0.
    // "#,##0.0#" needs 1 integer digit and 1 decimal, "0##" needs 3 integer digits.
    m.minInt = firstIntZero < 0 ? 0 : m.intPlaceholders - firstIntZero;
    m.minFrac = lastFracZero + 1;
    return m;
}

// Rounds a copy of the digits to the mask's decimals, trims or pads both halves to the required
// lengths, then walks the tokens and fills in the digits.
String Render(const ParsedMask& m, const DecimalDigits& d, const TFormatSettings& fs, bool withSign)
{
    std::string ip, fp;
    int exp10 = 0;
    DecimalDigits v = d;
    if (m.exponent) {
        // mantissa with intPlaceholders digits before the point (at least one)
        const int intDigits = std::max(1, m.intPlaceholders);
        if (!v.digits.empty()) {
            // Moves the point so the mantissa fills the integer places and keeps the difference as
            // the power: 12345 under "0.00E+00" becomes 1.2345 with power 4, printed as 1.23E+04.
            exp10 = v.exponent - intDigits;
            v.exponent = intDigits;
        }
        RoundToDecimals(v, m.fracPlaceholders);
        // 9996 under "0.00E+00" is 9.996 with power 3 and rounds to 10.00, so the point moves once
        // more and gives 1.00E+04.
        if (v.exponent > intDigits) { // rounding carried into a new digit
            exp10 += v.exponent - intDigits;
            v.exponent = intDigits;
        }
    } else {
        RoundToDecimals(v, m.fracPlaceholders);
    }
    SplitDigits(v, ip, fp);
    // no leading zeros; then pad to the required integer digits
    size_t lead = 0;
    while (lead < ip.size() && ip[lead] == '0')
        ++lead;
    ip.erase(0, lead);
    while (int(ip.size()) < m.minInt)
        ip.insert(ip.begin(), '0');
    // Zeros beyond the last required decimal go, missing ones are added: 1.5 under "0.00#" prints
    // 1.50.
    while (int(fp.size()) > m.minFrac && !fp.empty() && fp.back() == '0')
        fp.pop_back();
    while (int(fp.size()) < m.minFrac)
        fp += '0';

    String out;
    if (withSign && v.negative && !v.digits.empty())
        out += u'-';
    const int nInt = m.intPlaceholders;
    const int L = int(ip.size());
    int intIndex = 0, fracIndex = 0;
    // Without integer placeholders the integer digits still have to appear, before the point,
    // before the exponent or at the end: 12.5 under ".00" prints 12.50.
    bool intDone = nInt == 0 ? false : true;
    auto emitIntDigit = [&](int pos) { // pos counted from the right, 0 = units
        // A place beyond the number's length prints nothing. Required zeros are already in ip, so
        // 0 and # need no distinction here.
        if (pos < L) {
            out += QChar(ip[size_t(L - 1 - pos)]);
            if (m.grouping && pos > 0 && pos % 3 == 0)
                out += fs.ThousandSeparator;
        }
    };
    auto emitAllInt = [&]() {
        for (int pos = L - 1; pos >= 0; --pos)
            emitIntDigit(pos);
    };
    for (const MaskToken& t : m.tokens) {
        switch (t.kind) {
        case MaskToken::Literal:
            out += t.text;
            break;
        case MaskToken::Digit:
            if (!t.fraction) {
                const int pos = nInt - 1 - intIndex;
                // Digits the mask has no place for come out at its first placeholder: 12345 under
                // "00-00" prints 123-45.
                if (intIndex == 0)
                    for (int extra = L - 1; extra > pos; --extra)
                        emitIntDigit(extra);
                emitIntDigit(pos);
                ++intIndex;
            } else {
                if (fracIndex < int(fp.size()))
                    out += QChar(fp[size_t(fracIndex)]);
                ++fracIndex;
            }
            break;
        case MaskToken::Point:
            if (!intDone) {
                emitAllInt();
                intDone = true;
            }
            // The separator goes with the decimals, so 3 under "0.##" prints 3 without a point.
            if (!fp.empty())
                out += fs.DecimalSeparator;
            break;
        case MaskToken::Exponent: {
            if (!intDone) {
                emitAllInt();
                intDone = true;
            }
            out += t.expChar;
            if (exp10 < 0)
                out += u'-';
            else if (t.expPlus)
                out += u'+';
            String e = String::number(std::abs(exp10));
            while (e.size() < t.expDigits)
                e.prepend(u'0');
            out += e;
            break;
        }
        }
    }
    if (!intDone)
        emitAllInt();
    return out;
}

bool RoundsToZero(const ParsedMask& m, const DecimalDigits& d)
{
    // The mantissa is scaled to the number's size, so only an exact zero counts under an exponent
    // mask.
    if (m.exponent)
        return d.digits.empty();
    DecimalDigits v = d;
    RoundToDecimals(v, m.fracPlaceholders);
    return v.digits.empty();
}

}

namespace platform::detail {
// Sections are, in order, for positive, negative and zero values. An empty or missing second
// section leaves negative values to the first, printed with a minus sign.
String FormatDecimalWithMask(const String& mask, const DecimalDigits& d, const TFormatSettings& fs,
                             double valueForGeneral)
{
    if (d.special)
        return Special(d);
    const std::vector<String> sections = SplitSections(mask);
    if (mask.isEmpty())
        return FloatToStrF(valueForGeneral, ffGeneral, 15, 0, fs);
    int which = 0;
    if (d.negative && sections.size() >= 2 && !sections[1].isEmpty())
        which = 1;
    ParsedMask m = ParseMask(sections[size_t(which)]);
    // Tested with the decimals of the section chosen so far, so -0.001 under "0.00;(0.00);none"
    // prints none instead of (0.00).
    if (sections.size() >= 3 && !sections[2].isEmpty() && RoundsToZero(m, d)) {
        which = 2;
        m = ParseMask(sections[2]);
    }
    if (sections[size_t(which)].isEmpty())
        return FloatToStrF(valueForGeneral, ffGeneral, 15, 0, fs);
    // the negative section prints its own sign
    return Render(m, d, fs, which == 0);
}
}

String FormatFloat(const String& mask, double value, const TFormatSettings& fs)
{
    // 15 significant digits, then the mask's rounding: 2.675 -> "2.68" for "0.00"
    return platform::detail::FormatDecimalWithMask(mask, ToDecimalDigits(value, 15), fs, value);
}

// ---------------------------------------------------------------------------------------------------------
// Rounding and arithmetic

int64_t Round(double value)
{
    const double r = std::nearbyint(value); // the default rounding mode: halves to even
    // The upper bound is exclusive because 2 to the power 63 does not fit int64_t, while its
    // negative does. Written as a negated range test, it also catches NaN, for which every
    // comparison is false.
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return int64_t(r);
}

// Cuts toward zero, so -2.7 gives -2, and throws outside the int64_t range as Round does.
int64_t Trunc(double value)
{
    const double r = std::trunc(value);
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18))
        throw EInvalidOp(QStringLiteral("Invalid floating point operation"));
    return int64_t(r);
}

double Int(double value) { return std::trunc(value); }
// The fraction keeps the sign of the value: -1.25 gives -0.25.
double Frac(double value) { return value - std::trunc(value); }
int64_t Ceil(double value) { return Trunc(std::ceil(value)); }
int64_t Floor(double value) { return Trunc(std::floor(value)); }

// Here digits is the power of ten to round to: -2 means two decimals, 2 means hundreds. Halves go
// to even through Round, so 1250 with 2 is 12.5, then 12, and gives 1200. Round also throws when
// the quotient exceeds int64_t.
double RoundTo(double value, int digits)
{
    const double factor = std::pow(10.0, digits);
    return double(Round(value / factor)) * factor;
}

// Halves go away from zero, so 1250 with 2 gives 1300 and -2.5 with 0 gives -3. The quotient stays
// a double, so there is no int64_t limit.
double SimpleRoundTo(double value, int digits)
{
    const double factor = std::pow(10.0, digits);
    if (value < 0)
        return std::trunc(value / factor - 0.5) * factor;
    return std::trunc(value / factor + 0.5) * factor;
}

static double DefaultEpsilon(double a, double b)
{
    // Scales with the smaller magnitude but never drops below 1e-12: for values around a million
    // the tolerance is about 1e-6.
    return std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
}

bool SameValue(double a, double b, double epsilon)
{
    // An epsilon of 0 asks for the default tolerance, not for exact equality. NaN equals nothing,
    // itself included.
    if (epsilon == 0)
        epsilon = DefaultEpsilon(a, b);
    return a > b ? (a - b) <= epsilon : (b - a) <= epsilon;
}

bool IsZero(double a, double epsilon)
{
    if (epsilon == 0)
        epsilon = 1e-12;
    return std::fabs(a) <= epsilon;
}

double Power(double base, double exponent) { return std::pow(base, exponent); }

// The result must fit int64_t: ten to the power 18 does, 19 does not. With exponent 0 the loop
// does not run and the result is 1.
int64_t IntPower(int64_t base, int exponent)
{
    int64_t r = 1;
    for (int i = 0; i < exponent; ++i)
        r *= base;
    return r;
}

namespace platform {
// Invariant settings keep the user's decimal separator out of the SQL text.
String FloatToSqlText(double value) { return FloatToStr(value, InvariantFormatSettings()); }
}
