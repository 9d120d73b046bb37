/*
 * Exact signed decimal arithmetic on strings of digits. A value is its digits divided by ten to
 * the power of scale_, with the sign apart, so digits "125" and scale 2 mean 1.25. The helper
 * functions work on bare magnitudes; the TBcd methods bring operands to a common scale, choose the
 * sign and call Normalize. Rounded is the shared way to a given number of decimals, and Divide,
 * FitsIn and the currency conversions rely on it.
 */
#include "platform/rtl/Bcd.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DecimalDigits_p.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Magnitudes as digit strings, most significant first, no leading zeros ("" = 0).
std::string Strip(std::string s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == '0')
        ++i;
    return s.substr(i);
}

// Both arguments must be free of leading zeros: then the longer one is larger, as "100" is against
// "99", and equal lengths compare as text.
int CompareMag(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string AddMag(const std::string& a, const std::string& b)
{
    std::string r;
    int carry = 0;
    int i = int(a.size()) - 1, j = int(b.size()) - 1;
    // The carry keeps the loop going after both numbers have run out: "99" plus "1" gives 0, 0 and
    // a last 1, so "100".
    while (i >= 0 || j >= 0 || carry) {
        int s = carry;
        if (i >= 0)
            s += a[size_t(i--)] - '0';
        if (j >= 0)
            s += b[size_t(j--)] - '0';
        r += char('0' + s % 10);
        carry = s / 10;
    }
    std::reverse(r.begin(), r.end());
    return Strip(r);
}

// a >= b
std::string SubMag(const std::string& a, const std::string& b)
{
    std::string r;
    int borrow = 0;
    int i = int(a.size()) - 1, j = int(b.size()) - 1;
    while (i >= 0) {
        // Missing digits of b count as 0. In "100" minus "1" the last place gives -1, becomes 9
        // and borrows, the next does the same, and the first ends as 0: "099", stripped to "99".
        // With a below b the last borrow would be lost.
        int s = (a[size_t(i--)] - '0') - borrow - (j >= 0 ? b[size_t(j--)] - '0' : 0);
        borrow = s < 0;
        if (s < 0)
            s += 10;
        r += char('0' + s);
    }
    std::reverse(r.begin(), r.end());
    return Strip(r);
}

std::string MulMag(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return std::string();
    std::vector<int> acc(a.size() + b.size(), 0);
    // Digit i of a times digit j of b belongs in place i + j + 1. For "12" times "34" the places
    // hold 0, 3, 10, 8, and the carry pass below makes them 0, 4, 0, 8, so "408".
    for (int i = int(a.size()) - 1; i >= 0; --i)
        for (int j = int(b.size()) - 1; j >= 0; --j)
            acc[size_t(i + j + 1)] += (a[size_t(i)] - '0') * (b[size_t(j)] - '0');
    for (int k = int(acc.size()) - 1; k > 0; --k) {
        acc[size_t(k - 1)] += acc[size_t(k)] / 10;
        acc[size_t(k)] %= 10;
    }
    std::string r;
    for (int v : acc)
        r += char('0' + v);
    return Strip(r);
}

// Quotient of a / b (b != 0), truncated; remainder non-zero reported.
std::string DivMag(const std::string& a, const std::string& b, bool& remainder)
{
    std::string q, cur;
    for (char c : a) {
        // Long division: cur is below b before a digit is brought down, so at most nine
        // subtractions follow. "17" by "5" gives 0 for "1", then 3 for "17" with 2 left over. A
        // zero b would keep the inner loop running forever, so Divide refuses it beforehand.
        cur = Strip(cur + c);
        int d = 0;
        while (CompareMag(cur, b) >= 0) {
            cur = SubMag(cur, b);
            ++d;
        }
        q += char('0' + d);
    }
    remainder = !cur.empty();
    return Strip(q);
}

std::string Pow10Pad(const std::string& digits, int zeros)
{
    // Zero stays the empty string; "000" would break the length comparison in CompareMag.
    if (digits.empty() || zeros <= 0)
        return digits;
    return digits + std::string(size_t(zeros), '0');
}

}

TBcd::TBcd(int64_t v)
{
    negative_ = v < 0;
    // Negated as unsigned, because the lowest int64_t has no positive counterpart in the signed
    // type.
    const uint64_t mag = negative_ ? 0 - uint64_t(v) : uint64_t(v);
    digits_ = mag == 0 ? std::string() : std::to_string(mag);
    Normalize();
}

void TBcd::Normalize()
{
    digits_ = Strip(digits_);
    // Zero is not negative, which Compare relies on when it decides by the sign alone. The scale
    // is kept, so 0.00 still has two decimals.
    if (digits_.empty())
        negative_ = false;
}

// Reads a sign, digits with at most one point or comma, and an exponent, and accepts the text if
// nothing is left over. "1,234.5" fails at its second separator. On failure out is not touched.
bool TBcd::TryFromText(const String& text, TBcd& out)
{
    const String s = text.trimmed();
    int i = 0;
    TBcd r;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        r.negative_ = s[i] == u'-';
        ++i;
    }
    bool point = false, any = false;
    std::string digits;
    int scale = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= '0' && c <= '9') {
            digits += char(c);
            any = true;
            if (point)
                ++scale;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            break;
        }
    }
    int exp = 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool eneg = false;
        if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
            eneg = s[i] == u'-';
            ++i;
        }
        int ed = 0;
        // Stops after four exponent digits; a fifth stays unread and makes the text invalid, which
        // bounds the zeros added below.
        for (; i < s.size() && s[i].isDigit() && ed < 4; ++i, ++ed)
            exp = exp * 10 + (s[i].unicode() - '0');
        if (ed == 0)
            return false;
        if (eneg)
            exp = -exp;
    }
    if (!any || i != s.size())
        return false;
    // The exponent shifts the point: "1.5e3" has digits "15" and scale 1 - 3 = -2, so two zeros
    // are added for 1500. "1.5e-3" gets scale 4, which is 0.0015.
    scale -= exp;
    if (scale < 0) {
        digits += std::string(size_t(-scale), '0');
        scale = 0;
    }
    if (scale > 64)
        return false;
    r.digits_ = digits;
    r.scale_ = scale;
    r.Normalize();
    out = r;
    return true;
}

TBcd TBcd::FromText(const String& s)
{
    TBcd r;
    if (!TryFromText(s, r))
        throw EConvertError(QStringLiteral("'") + s + QStringLiteral("' is not a valid BCD value"));
    return r;
}

TBcd TBcd::FromDouble(double v, int maxDigits)
{
    const auto d = platform::detail::ToDecimalDigits(v, maxDigits);
    if (d.special)
        throw EConvertError(QStringLiteral("Invalid BCD value"));
    TBcd r;
    r.negative_ = d.negative;
    r.digits_ = d.digits;
    // The exponent counts the digits before the point: "125" with exponent 1 gives scale 2, so
    // 1.25, while "12" with exponent 4 gives -2 and becomes 1200.
    const int scale = int(d.digits.size()) - d.exponent;
    if (scale < 0) {
        r.digits_ += std::string(size_t(-scale), '0');
        r.scale_ = 0;
    } else {
        r.scale_ = scale;
    }
    r.Normalize();
    return r;
}

TBcd TBcd::FromCurrency(const Currency& c)
{
    TBcd r(c.Units());
    // The units are ten-thousandths, so 15000 units read as 1.5000.
    r.scale_ = 4;
    return r.Rounded(4);
}

String TBcd::ToText() const
{
    std::string d = digits_;
    // Pads so that at least one digit stands before the point: digits "5" with scale 3 become
    // "0005" and print as 0.005.
    if (int(d.size()) <= scale_)
        d.insert(d.begin(), size_t(scale_ + 1 - int(d.size())), '0');
    std::string out = negative_ ? "-" : "";
    out += d.substr(0, d.size() - size_t(scale_));
    if (scale_ > 0) {
        out += '.';
        out += d.substr(d.size() - size_t(scale_));
    }
    return String::fromLatin1(out.c_str());
}

String TBcd::ToText(const TFormatSettings& fs) const
{
    String t = ToText();
    if (fs.DecimalSeparator != u'.')
        t.replace(u'.', fs.DecimalSeparator);
    return t;
}

double TBcd::ToDouble() const { return std::strtod(ToText().toLatin1().constData(), nullptr); }

int64_t TBcd::ToInt64() const
{
    if (int(digits_.size()) <= scale_)
        return 0;
    // Decimals are cut off, not rounded: 1.9 gives 1 and -1.9 gives -1.
    const std::string ip = digits_.substr(0, digits_.size() - size_t(scale_));
    // The negative range reaches one further than the positive. Comparing as text comes before the
    // conversion, so strtoull gets a number that fits.
    const std::string limit = negative_ ? "9223372036854775808" : "9223372036854775807";
    if (CompareMag(ip, limit) > 0)
        throw ERangeError(QStringLiteral("BCD overflow"));
    const uint64_t mag = std::strtoull(ip.c_str(), nullptr, 10);
    return negative_ ? int64_t(0 - mag) : int64_t(mag);
}

Currency TBcd::ToCurrency() const
{
    // halves to even at four decimals
    auto dd = platform::detail::FromDigitText(negative_, digits_, int(digits_.size()) - scale_);
    platform::detail::RoundToDecimals(dd, 4, true);
    TBcd r;
    r.negative_ = dd.negative;
    r.digits_ = dd.digits;
    r.scale_ = std::max(0, int(dd.digits.size()) - dd.exponent);
    if (int(dd.digits.size()) - dd.exponent < 0)
        r.digits_ += std::string(size_t(dd.exponent - int(dd.digits.size())), '0');
    r.Normalize();
    // The value has been rounded to four decimals by now, so this pads with zeros: 1.5 becomes
    // digits "15000", which read at scale 0 are the currency units. Too large a value raises
    // ERangeError in ToInt64.
    const TBcd units = r.Rounded(4);
    TBcd asInt = units;
    asInt.scale_ = 0;
    return Currency::FromUnits(asInt.ToInt64());
}

// Zeros right after the point count as well: 0.005 has the single digit "5" but precision 3.
int TBcd::Precision() const { return std::max(int(digits_.size()), scale_); }

TBcd TBcd::Rounded(int scale) const
{
    if (scale < 0)
        scale = 0;
    TBcd r = *this;
    if (scale_ <= scale) {
        r.digits_ = Pow10Pad(digits_, scale - scale_);
        r.scale_ = scale;
        return r;
    }
    const int drop = scale_ - scale;
    std::string d = digits_;
    // Makes sure a digit remains in front of the dropped ones: 0.05 rounded to scale 0 becomes
    // "005", and its first dropped digit is the middle 0.
    if (int(d.size()) < drop + 1)
        d.insert(d.begin(), size_t(drop + 1 - int(d.size())), '0');
    // The first dropped digit decides, so halves go away from zero: 2.345 at scale 2 gives 2.35
    // and -2.345 gives -2.35. ToCurrency differs, as it takes halves to even.
    const bool up = d[d.size() - size_t(drop)] >= '5';
    d.resize(d.size() - size_t(drop));
    if (up)
        d = AddMag(Strip(d), "1");
    r.digits_ = d;
    r.scale_ = scale;
    r.Normalize();
    return r;
}

bool TBcd::FitsIn(int precision, int scale) const
{
    // Rounding comes first because it can add a digit: 99.995 with precision 4 and scale 2 becomes
    // 100.00, whose three integer digits exceed the two allowed.
    const TBcd r = Rounded(scale);
    const int intDigits = int(r.digits_.size()) - r.scale_;
    return intDigits <= precision - scale;
}

TBcd TBcd::operator-() const
{
    TBcd r = *this;
    if (!r.digits_.empty())
        r.negative_ = !r.negative_;
    return r;
}

TBcd TBcd::operator+(const TBcd& o) const
{
    // The larger scale loses nothing: 1.5 + 0.25 is added as "150" and "25", giving "175" at scale
    // 2.
    const int scale = std::max(scale_, o.scale_);
    const std::string a = Pow10Pad(digits_, scale - scale_);
    const std::string b = Pow10Pad(o.digits_, scale - o.scale_);
    TBcd r;
    r.scale_ = scale;
    if (negative_ == o.negative_) {
        r.digits_ = AddMag(a, b);
        r.negative_ = negative_;
    } else if (CompareMag(a, b) >= 0) {
        r.digits_ = SubMag(a, b);
        r.negative_ = negative_;
    } else {
        r.digits_ = SubMag(b, a);
        r.negative_ = o.negative_;
    }
    r.Normalize();
    return r;
}

TBcd TBcd::operator-(const TBcd& o) const { return *this + (-o); }

TBcd TBcd::operator*(const TBcd& o) const
{
    TBcd r;
    r.digits_ = MulMag(digits_, o.digits_);
    r.scale_ = scale_ + o.scale_;
    r.negative_ = negative_ != o.negative_;
    r.Normalize();
    // Scales add up when multiplying; beyond 64 decimals the product is rounded, so repeated
    // multiplication does not lengthen the fraction without end.
    if (r.scale_ > 64)
        r = r.Rounded(64);
    return r;
}

TBcd TBcd::Divide(const TBcd& o, int scale) const
{
    if (o.digits_.empty())
        throw EZeroDivide(QStringLiteral("Division by zero"));
    if (scale < 0)
        scale = 0;
    // (a / 10^sa) / (b / 10^sb) = a * 10^(sb - sa) / b; one extra digit for the rounding
    const int shift = o.scale_ - scale_ + scale + 1;
    // For 2 / 3 at scale 2 the shift is 3: "2000" by "3" gives "666", read as 0.666 and rounded to
    // 0.67. A negative shift pads the divisor instead.
    std::string num = digits_;
    std::string den = o.digits_;
    if (shift >= 0)
        num = Pow10Pad(num, shift);
    else
        den = Pow10Pad(den, -shift);
    bool rem = false;
    std::string q = DivMag(num, den, rem);
    TBcd r;
    r.digits_ = q;
    r.scale_ = scale + 1;
    r.negative_ = negative_ != o.negative_;
    r.Normalize();
    return r.Rounded(scale);
}

int TBcd::Compare(const TBcd& o) const
{
    if (negative_ != o.negative_)
        return negative_ ? -1 : 1;
    // Aligned scales make 1.5 and 1.50 equal. Between two negative values the larger magnitude is
    // the smaller number, so the result is turned round.
    const int scale = std::max(scale_, o.scale_);
    const int c = CompareMag(Pow10Pad(digits_, scale - scale_), Pow10Pad(o.digits_, scale - o.scale_));
    return negative_ ? -c : c;
}

String BcdToStr(const TBcd& b) { return b.ToText(FormatSettings()); }
TBcd StrToBcd(const String& s)
{
    String t = s;
    // Parsing knows just point and comma, so another separator from the settings has to be
    // replaced first.
    t.replace(FormatSettings().DecimalSeparator, u'.');
    return TBcd::FromText(t);
}
double BcdToDouble(const TBcd& b) { return b.ToDouble(); }
TBcd DoubleToBcd(double v) { return TBcd::FromDouble(v); }
int BcdPrecision(const TBcd& b) { return b.Precision(); }
int BcdScale(const TBcd& b) { return b.Scale(); }
