/*
 * Carries values between the server's text forms and Variants, in both directions. Coming in,
 * MapColumn describes a result column as a field, and ConvertValue reads a cell by the field type
 * it is given. Going out, ToDbParam builds a bound parameter and AppendCopyVariant a COPY field;
 * both leave numbers, dates and booleans to AppendParamText, so these are spelled alike either
 * way. Nulls and bytes are settled by those two before AppendParamText is reached. Nothing is
 * remembered between calls, so the session's date style has to be passed in.
 */
#include "platform/db/TypeMap.h"

#include "platform/db/Driver.h"

#include <QStringView>
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform
{

// A server type not listed here falls to ftString, which MapColumn then turns into ftMemo when it
// knows no length. Oid shares ftLargeint with Int8 because it is unsigned and its upper half would
// not fit a signed 32-bit integer.
TFieldType FieldTypeOfServerType(uint32_t t)
{
    switch (t)
    {
    case pgtype::Bool: return ftBoolean;
    case pgtype::Bytea: return ftBlob;
    case pgtype::Int2: return ftSmallint;
    case pgtype::Int4: return ftInteger;
    case pgtype::Int8:
    case pgtype::Oid: return ftLargeint;
    case pgtype::Float4:
    case pgtype::Float8: return ftFloat;
    case pgtype::Numeric: return ftFMTBcd;
    case pgtype::Money: return ftCurrency;
    case pgtype::Date: return ftDate;
    case pgtype::Time:
    case pgtype::TimeTz: return ftTime;
    case pgtype::Timestamp:
    case pgtype::TimestampTz: return ftDateTime;
    case pgtype::Text:
    case pgtype::Json:
    case pgtype::Jsonb:
    case pgtype::Xml: return ftMemo;
    case pgtype::Uuid: return ftGuid;
    default: return ftString;
    }
}

// Starts from the plain type mapping and clears the sizes, so a reused def keeps nothing from an
// earlier column. The type modifier then refines the result.
void MapColumn(const DbColumn& col, TFieldDef& def)
{
    def.Name = col.name;
    def.DataType = FieldTypeOfServerType(col.type);
    def.Size = 0;
    def.Precision = 0;
    def.Scale = 0;
    switch (col.type)
    {
    case pgtype::Varchar:
    case pgtype::Bpchar:
        // The modifier is the declared length plus 4: varchar(20) arrives as 24 and gives Size 20.
        // Without a declared length it is negative.
        if (col.typmod >= 4)
            def.Size = col.typmod - 4;
        else
            def.DataType = ftMemo;   // no declared length: a long text
        // Only a bpchar with a length is fixed-width; one without stays the ftMemo just set.
        if (col.type == pgtype::Bpchar && col.typmod >= 4)
            def.DataType = ftFixedChar;
        break;
    case pgtype::Name: def.Size = 63; break;
    case pgtype::Char: def.Size = 1; break;
    case pgtype::Uuid: def.Size = 38; break;
    case pgtype::Numeric:
        if (col.typmod >= 4)
        {
            // Precision sits in the upper 16 bits and scale in the lower, again offset by 4. For
            // numeric(10,2) the modifier is 655366; less 4 it is 10 * 65536 + 2.
            def.Precision = ((col.typmod - 4) >> 16) & 0xffff;
            def.Scale = (col.typmod - 4) & 0xffff;
        }
        break;
    case pgtype::Money:
        def.Precision = 19;
        def.Scale = 2;
        break;
    default:
        if (def.DataType == ftString && col.typmod < 0)
            def.Size = 0;
        break;
    }
    if (def.DataType == ftString && def.Size == 0 && col.type != pgtype::Varchar && col.type != pgtype::Bpchar &&
        col.type != pgtype::Name && col.type != pgtype::Char)
        def.DataType = ftMemo;   // enum, interval, arrays ...: text of any length
}

namespace
{

// What was found in one date text. The flags tell which halves were present, and the fields of an
// absent half stay 0. Ranges are not checked here; ConvertValue finds out when it encodes the
// parts.
struct Part
{
    bool ok = false;
    int y = 0, m = 0, d = 0;
    int hh = 0, mm = 0, ss = 0, ms = 0;
    bool hasDate = false, hasTime = false;
};

// Compares the first three letters only, ignoring case, so "Dec" and "DECEMBER" both give 12. The
// length test keeps the comparison inside the word. Weekday names give 0, which lets the caller go
// on to the next word.
int MonthOfName(const char* s, int len)
{
    static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    if (len < 3)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (strncasecmp(s, names[i], 3) == 0)
            return i + 1;
    return 0;
}

// A single pass gathers bare numbers, the first month name and the first clock time, wherever they
// stand. Which number is day, month or year is decided only after the pass, from the month name,
// the digit counts and the style.
Part ParseServerDate(const char* s, int len, const String& style)
{
    Part p;
    // time: the first h:mm[:ss[.frac]]
    int nums[8];
    // The digit count is kept because the value loses leading zeros: 0099 reads as 99 but is still
    // a four-digit year.
    int numLen[8];
    int count = 0;
    int month = 0;
    int i = 0;
    while (i < len)
    {
        const char c = s[i];
        if (c >= '0' && c <= '9')
        {
            int j = i, v = 0;
            while (j < len && s[j] >= '0' && s[j] <= '9')
                v = v * 10 + (s[j++] - '0');
            // A number before a colon is the hour and never enters nums. "Wed Dec 17 07:37:16
            // 1997" therefore leaves just 17 and 1997 there.
            if (j < len && s[j] == ':' && !p.hasTime)
            {
                // hh:mm[:ss[.fff]]
                p.hasTime = true;
                p.hh = v;
                int k = j + 1, mm = 0;
                while (k < len && s[k] >= '0' && s[k] <= '9')
                    mm = mm * 10 + (s[k++] - '0');
                p.mm = mm;
                if (k < len && s[k] == ':')
                {
                    int ss = 0;
                    ++k;
                    while (k < len && s[k] >= '0' && s[k] <= '9')
                        ss = ss * 10 + (s[k++] - '0');
                    p.ss = ss;
                    if (k < len && s[k] == '.')
                    {
                        ++k;
                        int frac = 0, digits = 0;
                        while (k < len && s[k] >= '0' && s[k] <= '9')
                        {
                            // For .1237 the first three digits make 123, the fourth rounds it to
                            // 124, and later ones are only counted.
                            if (digits < 3)
                                frac = frac * 10 + (s[k] - '0'), ++digits;
                            else if (digits == 3 && s[k] >= '5')
                                ++frac, ++digits;  // round to the millisecond
                            else
                                ++digits;
                            ++k;
                        }
                        // Short fractions are scaled up: .5 becomes 500 ms.
                        while (digits < 3 && digits > 0)
                            frac *= 10, ++digits;
                        // .9996 rounds to 1000 and is held at 999, so no carry into the seconds is
                        // needed.
                        p.ms = std::min(frac, 999);
                    }
                }
                // Digits of a zone left unread here would be gathered as date numbers.
                i = k;
                // a zone after the time (+02, -05:30, UTC ...) is the session's own; skip it
                while (i < len && s[i] != ' ')
                    ++i;
                continue;
            }
            // Numbers beyond the eighth are read past but dropped, which keeps the writes inside
            // the arrays.
            if (count < 8)
            {
                nums[count] = v;
                numLen[count] = j - i;
                ++count;
            }
            i = j;
            continue;
        }
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        {
            int j = i;
            while (j < len && ((s[j] >= 'A' && s[j] <= 'Z') || (s[j] >= 'a' && s[j] <= 'z')))
                ++j;
            // The first month name wins, so a later word such as a zone name cannot replace it.
            if (!month)
                month = MonthOfName(s + i, j - i);
            i = j;
            continue;
        }
        ++i;
    }
    const bool mdy = style.contains(QLatin1String("MDY"), Qt::CaseInsensitive);
    // With the month named, two numbers are enough: day then year, swapped when the first has four
    // digits.
    if (month && count >= 2)
    {
        p.m = month;
        p.d = nums[0];
        p.y = nums[1];
        if (numLen[0] == 4)
            std::swap(p.d, p.y);
        p.hasDate = true;
    }
    else if (count >= 3)
    {
        // A leading year means 1997-12-17. Otherwise the style decides: 12/17/1997 under MDY,
        // while 17.12.1997 is read day first, as is everything in the German style.
        if (numLen[0] >= 4)
            p.y = nums[0], p.m = nums[1], p.d = nums[2];
        else if (mdy && !style.startsWith(QLatin1String("German"), Qt::CaseInsensitive))
            p.m = nums[0], p.d = nums[1], p.y = nums[2];
        else
            p.d = nums[0], p.m = nums[1], p.y = nums[2];
        p.hasDate = true;
    }
    p.ok = p.hasDate || p.hasTime;
    return p;
}

} // namespace

// The field type picks the reading, not the column's server type, so the caller must pass a type
// that fits the text. Types without a case of their own come back as UTF-8 strings.
Variant ConvertValue(const DbResult& r, int row, int col, TFieldType type, const String& dateStyle)
{
    if (r.IsNull(row, col))
        return Variant::Null();
    const char* raw = r.RawValue(row, col);
    switch (type)
    {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftWord:
    case ftAutoInc:
    case ftLongWord:
    case ftShortint:
    case ftByte:
        return Variant(static_cast<long long>(std::strtoll(raw, nullptr, 10)));
    case ftFloat:
    case ftSingle:
    case ftExtended:
    {
        if (std::strcmp(raw, "NaN") == 0)
            return Variant(std::nan(""));
        if (std::strcmp(raw, "Infinity") == 0)
            return Variant(HUGE_VAL);
        if (std::strcmp(raw, "-Infinity") == 0)
            return Variant(-HUGE_VAL);
        return Variant(std::strtod(raw, nullptr));
    }
    case ftBCD:
    case ftFMTBcd:
    {
        // The decimal is built from the text itself; going through a double would lose digits.
        TBcd b;
        if (TBcd::TryFromText(String::fromLatin1(raw), b))
            return Variant(b);
        return Variant::Null();   // NaN has no exact form
    }
    case ftCurrency:
    {
        // money prints with the session's monetary format: keep the digits, the last separator is decimal
        String digits;
        bool neg = false;
        int lastSep = -1;
        for (const char* p = raw; *p; ++p)
        {
            if (*p >= '0' && *p <= '9')
                digits += QChar(*p);
            else if (*p == '-' || *p == '(')
                neg = true;
            else if (*p == '.' || *p == ',')
                lastSep = int(digits.size());
        }
        // "$1,234.56" gives the digits 123456 with lastSep at 4, so two decimals and the text
        // 1234.56.
        int decimals = lastSep >= 0 ? int(digits.size()) - lastSep : 0;
        if (decimals > 4)
            decimals = 0;
        String text = decimals ? digits.left(digits.size() - decimals) + u'.' + digits.right(decimals) : digits;
        TBcd b;
        TBcd::TryFromText((neg ? QStringLiteral("-") : String()) + (text.isEmpty() ? QStringLiteral("0") : text), b);
        return Variant(b.ToCurrency());
    }
    case ftBoolean: return Variant(raw[0] == 't' || raw[0] == 'T' || raw[0] == '1');
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
    {
        // Matches "-infinity" as well; neither has a TDateTime value, so both read as null.
        if (std::strstr(raw, "infinity"))
            return Variant::Null();
        const Part p = ParseServerDate(raw, int(std::strlen(raw)), dateStyle);
        TDateTime d, t;
        // A date that cannot be encoded is handed on as the server's text, so a date field can
        // hold a string Variant.
        if (p.hasDate && !TryEncodeDate(p.y, p.m, p.d, d))
            return Variant(String::fromUtf8(raw));
        if (p.hasTime && !TryEncodeTime(std::min(p.hh, 23), p.mm, p.ss, p.ms, t))
            t = TDateTime(p.hh == 24 ? 1.0 : 0.0);
        // In a TDateTime the fraction counts away from zero even before day 0: day -2 at 06:00 is
        // -2.25, not -1.75.
        const double sign = d.Value() < 0 ? -1.0 : 1.0;
        return Variant(TDateTime(d.Value() + sign * t.Value()));
    }
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic:
        return Variant(r.Value(row, col));
    default:
        return Variant(String::fromUtf8(raw));
    }
}

// Not the exact reverse of FieldTypeOfServerType. Unsigned types go to the next wider signed one,
// as ftWord to Int4, so their top values fit. Currency goes out as Numeric, matching the plain
// decimal text AppendParamText writes for it.
uint32_t ServerTypeOf(TFieldType t)
{
    switch (t)
    {
    case ftSmallint:
    case ftShortint:
    case ftByte: return pgtype::Int2;
    case ftInteger:
    case ftWord: return pgtype::Int4;
    case ftLargeint:
    case ftAutoInc:
    case ftLongWord: return pgtype::Int8;
    case ftFloat:
    case ftSingle:
    case ftExtended: return pgtype::Float8;
    case ftBCD:
    case ftFMTBcd:
    case ftCurrency: return pgtype::Numeric;
    case ftBoolean: return pgtype::Bool;
    case ftDate: return pgtype::Date;
    case ftTime: return pgtype::Time;
    case ftDateTime:
    case ftTimeStamp: return pgtype::Timestamp;
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic: return pgtype::Bytea;
    default: return 0;   // texts: the server takes them as whatever the context needs
    }
}

namespace
{
// Writes v at p with at least width digits and moves p past them: 7 with width 2 gives "07". A
// longer number is written whole, and the sign is dropped. The digits come out of the division
// last first, so tmp is emptied backwards.
void Digits(char*& p, int v, int width)
{
    char tmp[12];
    int n = 0;
    unsigned u = unsigned(v < 0 ? -v : v);
    do
        tmp[n++] = char('0' + u % 10), u /= 10;
    while (u);
    while (n < width)
        tmp[n++] = '0';
    while (n)
        *p++ = tmp[--n];
}

// Writes year-month-day order whatever the session's date style, for example "1997-12-17
// 07:37:16.000". ftDate leaves out the clock and ftTime the date, so 0.5 as ftTime is
// "12:00:00.000".
void AppendDate(QByteArray& out, double v, TFieldType type)
{
    int y, m, d, hh, mi, ss, ms;
    DecodeDateTime(TDateTime(v), y, m, d, hh, mi, ss, ms);
    char buf[32];
    char* p = buf;
    if (type != ftTime)
    {
        Digits(p, y, 4);
        *p++ = '-';
        Digits(p, m, 2);
        *p++ = '-';
        Digits(p, d, 2);
    }
    if (type != ftDate)
    {
        if (type != ftTime)
            *p++ = ' ';
        Digits(p, hh, 2);
        *p++ = ':';
        Digits(p, mi, 2);
        *p++ = ':';
        Digits(p, ss, 2);
        *p++ = '.';
        Digits(p, ms, 3);
    }
    out.append(buf, p - buf);
}

// NaN and the infinities are spelled the way ConvertValue recognises them when they come back.
void AppendDouble(QByteArray& out, double d)
{
    if (std::isnan(d))
    {
        out += "NaN";
        return;
    }
    if (std::isinf(d))
    {
        out += d > 0 ? "Infinity" : "-Infinity";
        return;
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);   // the shortest text that reads back the same
    out.append(buf, r.ptr - buf);
}
} // namespace

// Appends the value's unescaped text form; a COPY caller must escape whatever could contain
// special characters. The declared type matters only when explicitType is set, otherwise the kind
// of the Variant alone decides. Nulls must be handled beforehand, since they have no text here.
void AppendParamText(QByteArray& out, const Variant& v, TFieldType type, bool explicitType)
{
    switch (v.GetKind())
    {
    case Variant::Kind::Bool:
        // A boolean bound to a numeric parameter goes as 1 or 0, because the server does not read
        // 't' as a number. Text types have server type 0 and keep t or f.
        if (explicitType && type != ftBoolean && ServerTypeOf(type) != 0)
            out += v.IntValue() ? '1' : '0';
        else
            out += v.IntValue() ? 't' : 'f';
        break;
    case Variant::Kind::Int:
    {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v.IntValue()));
        out.append(buf, r.ptr - buf);
        break;
    }
    case Variant::Kind::Double:
        // A plain double given for a date parameter is taken as a day number with a fraction, as
        // in TDateTime.
        if (explicitType && (type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp))
            AppendDate(out, v.DoubleValue(), type);
        else
            AppendDouble(out, v.DoubleValue());
        break;
    case Variant::Kind::Currency:
    case Variant::Kind::Bcd: out += v.AsBcd().ToText().toLatin1(); break;
    case Variant::Kind::DateTime:
    {
        TFieldType t = explicitType ? type : ftDateTime;
        // Any declared type that is not a date or time falls back to the full date and time.
        if (t != ftDate && t != ftTime && t != ftDateTime && t != ftTimeStamp)
            t = ftDateTime;
        AppendDate(out, v.AsDateTime().Value(), t);
        break;
    }
    case Variant::Kind::Bytes: out += v.AsBytes(); break;
    case Variant::Kind::String: out += v.StringValue().toUtf8(); break;
    default: out += v.AsString().toUtf8(); break;
    }
}

// Writes one field in COPY's text format; separators and line ends are left to the caller.
void AppendCopyVariant(QByteArray& out, const Variant& v, TFieldType type, bool explicitType)
{
    switch (v.GetKind())
    {
    case Variant::Kind::Unassigned:
    // A string holding these same two characters cannot be mistaken for null, as its backslash is
    // doubled below.
    case Variant::Kind::Null: out += "\\N"; return;
    case Variant::Kind::Bytes:
        // COPY turns the doubled backslash into one, leaving the hex form of bytea: the bytes 01
        // FF are sent as \\x01ff.
        out += "\\\\x";
        out += v.AsBytes().toHex();
        return;
    case Variant::Kind::String:
    {
        // UTF-8 straight into the buffer, escaping what COPY's text format needs
        const String& str = v.StringValue();
        const QChar* c = str.constData();
        const qsizetype n = str.size();
        qsizetype i = 0;
        // ASCII is copied directly without a temporary; the loop stops at the first character from
        // 0x80 up.
        for (; i < n; ++i)
        {
            const char16_t u = c[i].unicode();
            if (u >= 0x80)
                break;
            switch (u)
            {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += char(u);
            }
        }
        if (i < n)
        {
            // The remainder is encoded in one go from i onwards, so surrogate pairs stay together.
            const QByteArray rest = QStringView(str).mid(i).toUtf8();
            AppendCopyText(out, rest.constData(), rest.size());
        }
        return;
    }
    case Variant::Kind::Int:
    case Variant::Kind::Double:
    case Variant::Kind::DateTime:
    case Variant::Kind::Bool:
        AppendParamText(out, v, type, explicitType);   // nothing to escape
        return;
    default:
    {
        // Other kinds go through a temporary because their text may need escaping.
        QByteArray text;
        AppendParamText(text, v, type, explicitType);
        AppendCopyText(out, text.constData(), text.size());
    }
    }
}

// The type is set before the null test, so a null of declared type still tells the server what it
// is. Type 0 leaves the choice to the server.
DbParam ToDbParam(const Variant& v, TFieldType type, bool explicitType)
{
    DbParam p;
    p.type = explicitType ? ServerTypeOf(type) : 0;
    if (v.IsNull() || v.IsEmpty())
        return p;
    p.null = false;
    if (v.GetKind() == Variant::Kind::Bytes)
    {
        p.text = v.AsBytes();
        p.binary = true;
        // Bytes go out raw and in binary form, so the type must be Bytea even if another was
        // declared.
        p.type = pgtype::Bytea;
        return p;
    }
    AppendParamText(p.text, v, type, explicitType);
    return p;
}

} // namespace platform
