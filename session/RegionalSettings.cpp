// The regional values of the workstation: the locale the process was started under (LC_ALL, LC_NUMERIC,
// LC_TIME, LANG), read through a locale object of this thread only, so that the program's own number
// conversions keep the C locale.
#include "session/RegionalSettings.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <langinfo.h>

namespace
{
// The workstation's locale for the length of one reading; the C library's answers come from it.
class TLocaleStatie
{
public:
    TLocaleStatie()
    {
        loc_ = newlocale(LC_ALL_MASK, "", locale_t(0));
        if (loc_)
            old_ = uselocale(loc_);
    }
    ~TLocaleStatie()
    {
        if (loc_)
        {
            uselocale(old_);
            freelocale(loc_);
        }
    }
    TLocaleStatie(const TLocaleStatie &) = delete;
    TLocaleStatie &operator=(const TLocaleStatie &) = delete;

private:
    locale_t loc_ = locale_t(0);
    locale_t old_ = locale_t(0);
};

// Texts are cut at 255 characters, like every value read from the system.
String Cut(const char *s)
{
    return LeftStr(String::fromLocal8Bit(s ? s : ""), 255);
}

String Info(nl_item item)
{
    TLocaleStatie l;
    return Cut(nl_langinfo(item));
}

String Conv(char *lconv::*Camp)
{
    TLocaleStatie l;
    return Cut(std::localeconv()->*Camp);
}

char ConvChar(char lconv::*Camp)
{
    TLocaleStatie l;
    return std::localeconv()->*Camp;
}

// A number for a two-letter language or country code (its two letters as bytes).
uint16_t Cod2(const String &s)
{
    return s.size() < 2 ? 0 : uint16_t((s[0].unicode() & 0xFF) << 8 | (s[1].unicode() & 0xFF));
}

// The part of the locale name before the encoding: "ro_RO" of "ro_RO.utf8".
String LocaleName()
{
    const char *n = nullptr;
    for (const char *v : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if ((n = std::getenv(v)) && *n)
            break;
    String s = Cut(n && *n ? n : "C");
    const int dot = Pos(".", s);
    return dot > 0 ? Copy(s, 1, dot - 1) : s;
}

// strftime-style patterns as the suite writes date formats ("%d.%m.%Y" -> "dd.mm.yyyy").
String Pattern(const String &f)
{
    String r;
    for (int i = 0; i < f.size(); ++i)
    {
        if (f[i] != '%' || i + 1 >= f.size())
        {
            r += f[i];
            continue;
        }
        const QChar c = f[++i];
        if (c == 'd' || c == 'e')
            r += "dd";
        else if (c == 'm')
            r += "mm";
        else if (c == 'Y')
            r += "yyyy";
        else if (c == 'y')
            r += "yy";
        else if (c == 'H')
            r += "HH";
        else if (c == 'M')
            r += "nn";
        else if (c == 'S')
            r += "ss";
        else if (c == 'B')
            r += "mmmm";
        else if (c == 'A')
            r += "dddd";
        else if (c == 'T')
            r += "HH:nn:ss";
        else if (c == 'D')
            r += "mm/dd/yy";
        else
            r += c;
    }
    return r;
}

// The first character of the pattern that is not a letter: the separator it uses.
String Separator(const String &pattern, const String &dflt)
{
    for (const QChar c : pattern)
        if (!c.isLetter())
            return String(c);
    return dflt;
}
} // namespace

TRegionalSettings::TRegionalSettings(TComponent *AOwner)
    : TComponent(AOwner), FSysDayNames(std::make_unique<TStringList>()),
      FSysMonthNames(std::make_unique<TStringList>())
{
    GetMonthsAndDayNames();
}

TRegionalSettings::~TRegionalSettings() = default;

void TRegionalSettings::GetMonthsAndDayNames()
{
    FSysDayNames->Clear();
    FSysMonthNames->Clear();
    // DAY_1 is Sunday whatever the week's first day: Monday is put first.
    static const nl_item zile[7] = {DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7, DAY_1};
    for (const nl_item z : zile)
        FSysDayNames->Add(Info(z));
    static const nl_item luni[12] = {MON_1, MON_2, MON_3, MON_4, MON_5, MON_6,
                                     MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    for (const nl_item l : luni)
        FSysMonthNames->Add(Info(l));
}

uint16_t TRegionalSettings::GetSysLanguageId() const
{
    return Cod2(Copy(LocaleName(), 1, 2));
}

String TRegionalSettings::GetSysLocalLanguageName() const
{
    return Copy(LocaleName(), 1, 2);
}

uint16_t TRegionalSettings::GetSysCountryCode() const
{
    const String n = LocaleName();
    const int u = Pos("_", n);
    return u == 0 ? 0 : Cod2(Copy(n, u + 1, 2));
}

String TRegionalSettings::GetSysCountryName() const
{
    const String n = LocaleName();
    const int u = Pos("_", n);
    return u == 0 ? String() : Copy(n, u + 1);
}

String TRegionalSettings::GetSysAnsiCodePage() const
{
    return Info(CODESET);
}

String TRegionalSettings::GetSysOemCodePage() const
{
    return Info(CODESET);
}

String TRegionalSettings::GetSysDateSeparator() const
{
    return Separator(GetSysShortDateFormat(), "/");
}

String TRegionalSettings::GetSysTimeSeparator() const
{
    return Separator(GetSysTimeFormat(), ":");
}

String TRegionalSettings::GetSysTimeFormat() const
{
    return Pattern(Info(T_FMT));
}

String TRegionalSettings::GetSysShortDateFormat() const
{
    return Pattern(Info(D_FMT));
}

String TRegionalSettings::GetSysLongDateFormat() const
{
    return Pattern(Info(D_T_FMT));
}

String TRegionalSettings::GetSysDecimalSeparator() const
{
    return Conv(&lconv::decimal_point);
}

String TRegionalSettings::GetSysThousandSeparator() const
{
    return Conv(&lconv::thousands_sep);
}

String TRegionalSettings::GetSysDecimalDigits() const
{
    const char d = ConvChar(&lconv::frac_digits);
    return IntToStr(d == CHAR_MAX ? 2 : int(d));
}

String TRegionalSettings::GetSysDigitGrouping() const
{
    // "3;0" for groups of three, as the system writes it.
    const String grupare = Conv(&lconv::grouping);
    const QByteArray b = grupare.toLatin1();
    const char *g = b.constData();
    String r;
    for (; g && *g && *g != CHAR_MAX; ++g)
        r += IntToStr(int(*g)) + ";";
    return r.isEmpty() ? String("0") : r + "0";
}

String TRegionalSettings::GetSysCurrencySymbol() const
{
    return Conv(&lconv::currency_symbol);
}

String TRegionalSettings::GetSysCurrencyDecimalSeparator() const
{
    return Conv(&lconv::mon_decimal_point);
}

String TRegionalSettings::GetSysCurrencyThousandSeparator() const
{
    return Conv(&lconv::mon_thousands_sep);
}

String TRegionalSettings::GetSysCurrenctyDecimalDigits() const
{
    const char d = ConvChar(&lconv::frac_digits);
    return IntToStr(d == CHAR_MAX ? 2 : int(d));
}
