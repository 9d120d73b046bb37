/*
 * Converts TDateTime values to and from calendar fields, week numbers, text and Qt dates, and
 * shifts and compares them. A value counts days from 30.12.1899 with the time of day as its
 * fraction; before day 0 the fraction keeps its size but takes the minus sign, so -1.25 is
 * 29.12.1899 06:00. Split takes a value apart at millisecond precision and Combine joins day and
 * time again. Formatting walks a mask letter by letter, while parsing moves a Scanner through the
 * text and takes the field order from ShortDateFormat. Now, Date and Time share one clock source,
 * which SetClockOverride can replace by a fixed value.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sys/time.h>

namespace {

// Day 0 = 30.12.1899. Civil-from-days over the proleptic Gregorian calendar.
constexpr int64_t kEpochShift = 693594; // days from 01.01.0001 (day 1) to 30.12.1899, original's DateDelta

// Years are counted from March, which puts the leap day at the end of the year and lets one
// formula give the month offsets. An era is 400 years or 146097 days. For 01.01.1970 the year
// becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
int64_t DaysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    // Integer division truncates toward zero; taking off 399 first makes it round down for
    // negative years, so yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468; // days since 1970-01-01
}

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The leap days passed so far are taken out before dividing by 365; without that, the last
    // days of a long span would be counted into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t yy = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // mp 0 is March, so 10 and 11 are January and February. These belong to the next calendar
    // year, which is why the year is raised for them below.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

// The value is -25569, so subtracting it from a Unix day number gives the TDateTime day:
// 01.01.1970 is day 25569.
const int64_t kUnixToDay0 = DaysFromCivil(1899, 12, 30); // negative

// Whole day and milliseconds of the day, the fraction read as an absolute time of day.
void Split(TDateTime dt, int64_t& day, int64_t& msec)
{
    const double v = dt.Value();
    double ip;
    // modf cuts toward zero and gives the fraction the sign of the value: -1.25 splits into day -1
    // and, through fabs, 21600000 ms, which is 06:00.
    const double fp = std::modf(v, &ip);
    day = int64_t(ip);
    msec = int64_t(std::llround(std::fabs(fp) * MSecsPerDay));
    // Rounding can fill up the whole day: 1.9999999999 rounds to 86400000 ms and has to become day
    // 2 at 00:00, or DecodeTime would report hour 24.
    if (msec >= int64_t(MSecsPerDay)) {
        msec -= int64_t(MSecsPerDay);
        day += v < 0 ? -1 : 1;
    }
}

// Before day 0 the time is subtracted, because the fraction is read by its absolute size: day -1
// with 0.25 becomes -1.25 and not -0.75, which would be read as 18:00 on day 0.
TDateTime Combine(int64_t day, double timeFraction)
{
    return day >= 0 ? TDateTime(double(day) + timeFraction) : TDateTime(double(day) - timeFraction);
}

// The flag is atomic so that normal clock reads need no lock; g_clockValue is read and written
// under g_clockMutex.
std::atomic<bool> g_clockOverride{false};
double g_clockValue = 0;
std::mutex g_clockMutex;

// The clock is read as Unix seconds: a 32-bit build needs the 64-bit time_t (_TIME_BITS=64) to go past 2038.
static_assert(sizeof(time_t) >= 8, "time_t must be 64-bit");

TDateTime SystemNow()
{
    if (g_clockOverride.load()) {
        std::lock_guard<std::mutex> lock(g_clockMutex);
        return g_clockValue;
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm tm{};
    const time_t secs = tv.tv_sec;
    localtime_r(&secs, &tm);
    TDateTime d = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // tm_sec may be 60 in a leap second and is held at 59, so the time stays below a full day.
    // Microseconds are cut to whole milliseconds, the precision used by Split.
    const double t = (tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + std::min(tm.tm_sec, 59)) / SecsPerDay +
                     double(tv.tv_usec / 1000) / MSecsPerDay;
    return Combine(int64_t(d.Value()), t);
}

}

TDateTime Now() { return SystemNow(); }
TDateTime Date() { return std::trunc(SystemNow().Value()); }
TDateTime Time() { return TimeOf(SystemNow()); }
TDateTime GetTime() { return Time(); }

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

// A month outside 1 to 12 gives 0 instead of raising an error.
int DaysInAMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DaysInMonth(TDateTime dt) { return DaysInAMonth(YearOf(dt), MonthOf(dt)); }
int DaysInAYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// Only years 1 to 9999 are accepted, a limit that the encoding functions take over from here.
bool IsValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInAMonth(year, month);
}

bool IsValidTime(int hour, int min, int sec, int msec)
{
    return hour >= 0 && hour < 24 && min >= 0 && min < 60 && sec >= 0 && sec < 60 && msec >= 0 && msec < 1000;
}

bool TryEncodeDate(int year, int month, int day, TDateTime& out)
{
    if (!IsValidDate(year, month, day))
        return false;
    out = double(DaysFromCivil(year, month, day) - kUnixToDay0);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out)
{
    if (!IsValidTime(hour, min, sec, msec))
        return false;
    // The parts are added as whole milliseconds and divided once, so just one rounding enters the
    // fraction: 06:00 is 21600000 / 86400000 = 0.25.
    out = (hour * 3600000.0 + min * 60000.0 + sec * 1000.0 + msec) / MSecsPerDay;
    return true;
}

// Both halves are checked before out is written, so a failed call leaves it unchanged.
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& out)
{
    TDateTime d, t;
    if (!TryEncodeDate(year, month, day, d) || !TryEncodeTime(hour, min, sec, msec, t))
        return false;
    out = Combine(int64_t(d.Value()), t.Value());
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime r;
    if (!TryEncodeTime(hour, min, sec, msec, r))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    TDateTime r;
    // The date is encoded alone first, only to choose the message: if the second call fails after
    // this one passed, the time must be at fault.
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (!TryEncodeDateTime(year, month, day, hour, min, sec, msec, r))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return r;
}

// Takes the day from Split, as DecodeTime takes its milliseconds, so a value that rounds up to
// midnight gives the next day here and 00:00 there.
void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    int64_t d, ms;
    Split(dt, d, ms);
    CivilFromDays(d + kUnixToDay0, year, month, day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    int64_t d, ms;
    Split(dt, d, ms);
    // 45296789 ms come apart as 12 hours, 34 minutes, 56 seconds and 789 milliseconds.
    hour = int(ms / 3600000);
    min = int(ms / 60000 % 60);
    sec = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, min, sec, msec);
}

int YearOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return y; }
int MonthOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return m; }
int DayOf(TDateTime dt) { int y, m, d; DecodeDate(dt, y, m, d); return d; }
int HourOf(TDateTime dt) { int h, n, s, z; DecodeTime(dt, h, n, s, z); return h; }
int MinuteOf(TDateTime dt) { int h, n, s, z; DecodeTime(dt, h, n, s, z); return n; }
int SecondOf(TDateTime dt) { int h, n, s, z; DecodeTime(dt, h, n, s, z); return s; }
int MilliSecondOf(TDateTime dt) { int h, n, s, z; DecodeTime(dt, h, n, s, z); return z; }

// Counts from Sunday = 1 to Saturday = 7. Day 2, 01.01.1900, gives (2 + 6) % 7 = 1 and so 2, a
// Monday.
int DayOfWeek(TDateTime dt)
{
    int64_t d, ms;
    Split(dt, d, ms);
    // day 0 (30.12.1899) was a Saturday
    int64_t w = (d + 6) % 7;
    // The remainder of a negative number is negative in C++: day -7 gives -1, which is moved to 6,
    // a Saturday again.
    if (w < 0)
        w += 7;
    return int(w) + 1;
}

// Renumbers the week to run from Monday = 1 to Sunday = 7, the numbering the week functions rely
// on.
int DayOfTheWeek(TDateTime dt) { const int w = DayOfWeek(dt) - 1; return w == 0 ? 7 : w; }

int DayOfTheYear(TDateTime dt)
{
    return int(std::trunc(dt.Value()) - EncodeDate(YearOf(dt), 1, 1).Value()) + 1;
}

TDateTime DateOf(TDateTime dt)
{
    int64_t d, ms;
    Split(dt, d, ms);
    return double(d);
}

// The year handed back can differ from the calendar year of dt. 01.01.2021 is a Friday, its
// Thursday is 31.12.2020, day 366 of the year, so the result is week 53 of 2020.
int WeekOfTheYear(TDateTime dt, int& year)
{
    // the week belongs to the year of its Thursday
    const TDateTime thursday = double(DateOf(dt)) - DayOfTheWeek(dt) + 4;
    year = YearOf(thursday);
    return (DayOfTheYear(thursday) - 1) / 7 + 1;
}

int WeekOfTheYear(TDateTime dt)
{
    int year;
    return WeekOfTheYear(dt, year);
}

int WeekOf(TDateTime dt) { return WeekOfTheYear(dt); }

void DecodeDateWeek(TDateTime dt, int& year, int& week, int& dayOfWeek)
{
    week = WeekOfTheYear(dt, year);
    dayOfWeek = DayOfTheWeek(dt);
}

// 28 December always lies in the last week of its year
int WeeksInAYear(int year) { return WeekOf(EncodeDate(year, 12, 28)); }

// Goes by the calendar year of dt, which around New Year may not be the year its week belongs to.
int WeeksInYear(TDateTime dt) { return WeeksInAYear(YearOf(dt)); }

bool TryEncodeDateWeek(int year, int week, TDateTime& out, int dayOfWeek)
{
    // The year is tested first and the week last, because WeeksInAYear encodes a date and would
    // raise EConvertError for a year out of range.
    if (year < 1 || year > 9999 || dayOfWeek < 1 || dayOfWeek > 7 || week < 1 || week > WeeksInAYear(year))
        return false;
    // 4 January always lies in week 1
    const TDateTime jan4 = EncodeDate(year, 1, 4);
    // Steps back to the Monday of week 1, then forward by weeks and days. For 2020, 4 January is a
    // Saturday, so week 1 starts on 30.12.2019; week 53, day 5 is 364 + 4 days later, 01.01.2021.
    out = double(jan4) - (DayOfTheWeek(jan4) - 1) + (week - 1) * 7 + (dayOfWeek - 1);
    return true;
}

TDateTime EncodeDateWeek(int year, int week, int dayOfWeek)
{
    TDateTime out;
    if (!TryEncodeDateWeek(year, week, out, dayOfWeek))
        throw EConvertError(Format("Invalid argument to date encode: week %d of %d, day %d", {week, year, dayOfWeek}));
    return out;
}

TDateTime StartOfAWeek(int year, int week, int dayOfWeek) { return EncodeDateWeek(year, week, dayOfWeek); }

// The result is rounded to whole milliseconds and is not negative, even for dates before day 0, so
// it can be passed to Combine.
TDateTime TimeOf(TDateTime dt)
{
    int64_t d, ms;
    Split(dt, d, ms);
    return double(ms) / MSecsPerDay;
}

// Months are counted through from year 0, so a step carries over into the year. The day is held to
// the length of the target month: 31.01.2024 plus one month gives 29.02.2024. The time of day is
// kept, and a result outside years 1 to 9999 raises EConvertError in EncodeDate.
TDateTime IncMonth(TDateTime dt, int months)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    int64_t total = int64_t(y) * 12 + (m - 1) + months;
    y = int(total / 12);
    m = int(total % 12) + 1;
    if (d > DaysInAMonth(y, m))
        d = DaysInAMonth(y, m);
    const TDateTime nd = EncodeDate(y, m, d);
    return Combine(int64_t(nd.Value()), TimeOf(dt).Value());
}

// Goes through IncMonth so that 29 February becomes 28 February in a year without a leap day.
TDateTime IncYear(TDateTime dt, int years) { return IncMonth(dt, years * 12); }
TDateTime IncDay(TDateTime dt, int64_t days) { return dt.Value() + double(days); }
TDateTime IncHour(TDateTime dt, int64_t hours) { return IncMilliSecond(dt, hours * 3600000); }
TDateTime IncMinute(TDateTime dt, int64_t minutes) { return IncMilliSecond(dt, minutes * 60000); }
TDateTime IncSecond(TDateTime dt, int64_t seconds) { return IncMilliSecond(dt, seconds * 1000); }

// On the millisecond count, so that dates before day 0 (negative, time as an absolute fraction) move correctly.
static int64_t ToMs(TDateTime dt)
{
    int64_t d, ms;
    Split(dt, d, ms);
    return d * int64_t(MSecsPerDay) + (dt.Value() < 0 ? -ms : ms);
}

static TDateTime FromMs(int64_t total)
{
    int64_t day = total / int64_t(MSecsPerDay);
    int64_t ms = total % int64_t(MSecsPerDay);
    if (ms < 0) {
        // negative values keep their time as a positive fraction
        return double(day) - double(-ms) / MSecsPerDay;
    }
    return Combine(day, double(ms) / MSecsPerDay);
}

TDateTime IncMilliSecond(TDateTime dt, int64_t msecs) { return FromMs(ToMs(dt) + msecs); }

TDateTime StartOfTheMonth(TDateTime dt) { return EncodeDate(YearOf(dt), MonthOf(dt), 1); }
TDateTime EndOfTheMonth(TDateTime dt)
{
    // The end is 23:59:59.999, the last millisecond of the month, and not midnight of the next
    // day.
    const int y = YearOf(dt), m = MonthOf(dt);
    return EncodeDateTime(y, m, DaysInAMonth(y, m), 23, 59, 59, 999);
}
TDateTime StartOfTheYear(TDateTime dt) { return EncodeDate(YearOf(dt), 1, 1); }
TDateTime EndOfTheYear(TDateTime dt) { return EncodeDateTime(YearOf(dt), 12, 31, 23, 59, 59, 999); }
TDateTime StartOfTheDay(TDateTime dt) { return DateOf(dt); }
TDateTime EndOfTheDay(TDateTime dt)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return EncodeDateTime(y, m, d, 23, 59, 59, 999);
}

// Whole milliseconds keep the noise of the doubles out of the divisions below, so exactly one hour
// counts as 1 and not 0. The order of the arguments does not matter, and unfinished units are
// dropped: 36 hours are 1 day.
static int64_t MsSpan(TDateTime a, TDateTime b)
{
    const int64_t d = ToMs(a) - ToMs(b);
    return d < 0 ? -d : d;
}

int64_t DaysBetween(TDateTime a, TDateTime b) { return MsSpan(a, b) / int64_t(MSecsPerDay); }
int64_t HoursBetween(TDateTime a, TDateTime b) { return MsSpan(a, b) / 3600000; }
int64_t MinutesBetween(TDateTime a, TDateTime b) { return MsSpan(a, b) / 60000; }
int64_t SecondsBetween(TDateTime a, TDateTime b) { return MsSpan(a, b) / 1000; }
int64_t MilliSecondsBetween(TDateTime a, TDateTime b) { return MsSpan(a, b); }

int CompareDateTime(TDateTime a, TDateTime b)
{
    const int64_t x = ToMs(a), y = ToMs(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int CompareDate(TDateTime a, TDateTime b)
{
    const double x = DateOf(a).Value(), y = DateOf(b).Value();
    return x < y ? -1 : (x > y ? 1 : 0);
}

bool SameDate(TDateTime a, TDateTime b) { return CompareDate(a, b) == 0; }

// ---------------------------------------------------------------------------------------------------------
// FormatDateTime

namespace {

// Only fills up with zeros; a number already wider than width is kept whole.
String Pad(int v, int width)
{
    String s = String::number(v);
    while (s.size() < width)
        s.prepend(u'0');
    return s;
}

// Folds ASCII letters only, so other characters in a mask pass through as they are.
QChar Up(QChar c) { return (c.unicode() >= 'a' && c.unicode() <= 'z') ? QChar(c.unicode() - 32) : c; }

// Only the mask is folded to upper case, so what has to be given in capitals.
bool MatchesAt(const String& f, int i, const char* what)
{
    const int n = int(std::strlen(what));
    if (i + n > f.size())
        return false;
    for (int k = 0; k < n; ++k)
        if (Up(f[i + k]) != QChar(what[k]))
            return false;
    return true;
}

// The letters c, t and long runs of d expand formats from fs by calling this function again. The
// depth limit ends the recursion when such a format refers to itself, for example a
// ShortDateFormat containing "ddddd".
void FormatInto(String& out, const String& f, TDateTime dt, const TFormatSettings& fs, int depth)
{
    if (depth > 2)
        return;
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(dt, y, mo, d, h, mi, s, ms);
    QChar lastLetter;
    const int n = int(f.size());
    int i = 0;
    while (i < n) {
        const QChar c = f[i];
        const QChar u = Up(c);
        auto count = [&]() {
            int k = i + 1;
            while (k < n && Up(f[k]) == u)
                ++k;
            return k - i;
        };
        // Quoted text is copied without its quotes, and a missing closing quote extends it to the
        // end of the mask. The continue leaves lastLetter alone, so quoted words between h and m
        // do not turn minutes into months.
        if (c == u'"' || c == u'\'') {
            int k = i + 1;
            while (k < n && f[k] != c)
                ++k;
            out += f.mid(i + 1, k - i - 1);
            i = k < n ? k + 1 : n;
            continue;
        }
        switch (u.unicode()) {
        case 'C':
            FormatInto(out, fs.ShortDateFormat, dt, fs, depth + 1);
            // At exactly midnight only the date is written.
            if (h != 0 || mi != 0 || s != 0 || ms != 0) {
                out += u' ';
                FormatInto(out, fs.LongTimeFormat, dt, fs, depth + 1);
            }
            ++i;
            break;
        case 'D': {
            const int k = count();
            switch (k) {
            case 1: out += String::number(d); break;
            case 2: out += Pad(d, 2); break;
            // DayOfWeek starts at 1 for Sunday, so the first entry of the day names has to be
            // Sunday.
            case 3: out += fs.ShortDayNames[size_t(DayOfWeek(dt) - 1)]; break;
            case 4: out += fs.LongDayNames[size_t(DayOfWeek(dt) - 1)]; break;
            case 5: FormatInto(out, fs.ShortDateFormat, dt, fs, depth + 1); break;
            default: FormatInto(out, fs.LongDateFormat, dt, fs, depth + 1); break;
            }
            i += k;
            break;
        }
        case 'M': {
            const int k = count();
            // One or two m right after an hour mean minutes, otherwise the month: in "dd.mm.yyyy
            // hh:mm" the first mm follows d and the second follows h. Three or more are a month
            // name in either place.
            if (k <= 2 && lastLetter == u'H') {
                out += k == 1 ? String::number(mi) : Pad(mi, 2);
            } else {
                switch (k) {
                case 1: out += String::number(mo); break;
                case 2: out += Pad(mo, 2); break;
                case 3: out += fs.ShortMonthNames[size_t(mo - 1)]; break;
                default: out += fs.LongMonthNames[size_t(mo - 1)]; break;
                }
            }
            i += k;
            break;
        }
        case 'Y': {
            const int k = count();
            // Up to two letters give the last two digits, 2024 as "24"; longer runs give the year
            // with at least four.
            out += k <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
            i += k;
            break;
        }
        case 'H': {
            const int k = count();
            // a 12-hour clock when an am/pm marker follows before the next hour
            bool twelve = false;
            bool quoted = false;
            // The quotes are tracked so that letters in quoted text are passed over. The first
            // unquoted a decides, whether it begins a marker or not.
            for (int p = i + k; p < n; ++p) {
                const QChar q = f[p];
                if (q == u'"' || q == u'\'')
                    quoted = !quoted;
                if (quoted)
                    continue;
                if (Up(q) == u'H')
                    break;
                if (Up(q) == u'A') {
                    twelve = MatchesAt(f, p, "AM/PM") || MatchesAt(f, p, "A/P") || MatchesAt(f, p, "AMPM");
                    break;
                }
            }
            int hh = h;
            if (twelve) {
                // 15 becomes 3, while both 0 and 12 are shown as 12.
                hh = h % 12;
                if (hh == 0)
                    hh = 12;
            }
            out += k == 1 ? String::number(hh) : Pad(hh, 2);
            i += k;
            break;
        }
        case 'N': {
            const int k = count();
            out += k == 1 ? String::number(mi) : Pad(mi, 2);
            i += k;
            break;
        }
        case 'S': {
            const int k = count();
            out += k == 1 ? String::number(s) : Pad(s, 2);
            i += k;
            break;
        }
        case 'Z': {
            const int k = count();
            // A single z writes 7 ms as "7"; two or more write "007".
            out += k == 1 ? String::number(ms) : Pad(ms, 3);
            i += k;
            break;
        }
        case 'T': {
            const int k = count();
            FormatInto(out, k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, depth + 1);
            i += k;
            break;
        }
        case 'A':
            // The first two markers write fixed letters in the case used by the mask, "am/pm"
            // giving "pm" in the afternoon. Only "ampm" takes the texts from fs.
            if (MatchesAt(f, i, "AM/PM")) {
                const bool lower = f[i].isLower();
                out += h < 12 ? (lower ? QStringLiteral("am") : QStringLiteral("AM"))
                              : (lower ? QStringLiteral("pm") : QStringLiteral("PM"));
                i += 5;
            } else if (MatchesAt(f, i, "A/P")) {
                const bool lower = f[i].isLower();
                out += h < 12 ? (lower ? u'a' : u'A') : (lower ? u'p' : u'P');
                i += 3;
            } else if (MatchesAt(f, i, "AMPM")) {
                out += h < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            break;
        case '/':
            out += fs.DateSeparator;
            ++i;
            break;
        case ':':
            out += fs.TimeSeparator;
            ++i;
            break;
        default:
            out += c;
            ++i;
            continue; // not a letter token: lastLetter stays
        }
        // Separators do not reset lastLetter, so the m in "h:mm" still finds the h before it.
        if (u.unicode() >= 'A' && u.unicode() <= 'Z')
            lastLetter = u;
    }
}

}

String FormatDateTime(const String& fmt, TDateTime dt, const TFormatSettings& fs)
{
    String out;
    // An empty mask stands for "c", the short date followed by the time if there is one.
    FormatInto(out, fmt.isEmpty() ? QStringLiteral("c") : fmt, dt, fs, 0);
    return out;
}

String DateToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime(fs.ShortDateFormat, dt, fs); }
String TimeToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime(fs.LongTimeFormat, dt, fs); }
String DateTimeToStr(TDateTime dt, const TFormatSettings& fs) { return FormatDateTime(QStringLiteral("c"), dt, fs); }

// ---------------------------------------------------------------------------------------------------------
// Parsing

namespace {

// Reads forward from pos. The text is held by reference and must outlive the scanner. Each method
// skips spaces first, and a failed Number or Char consumes nothing beyond them, so the caller can
// try something else at the same place.
struct Scanner
{
    const String& s;
    int pos = 0;
    void Blanks()
    {
        while (pos < s.size() && s[pos] == u' ')
            ++pos;
    }
    bool Number(int& value, int& digits)
    {
        Blanks();
        value = 0;
        digits = 0;
        while (pos < s.size() && s[pos].unicode() >= '0' && s[pos].unicode() <= '9') {
            // Nine digits fit into an int, so later ones are consumed and counted but not added.
            // The count lets callers tell "24" from "0024".
            if (digits < 9)
                value = value * 10 + (s[pos].unicode() - '0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }
    bool Char(QChar c)
    {
        Blanks();
        if (pos < s.size() && s[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool AtEnd()
    {
        Blanks();
        return pos >= s.size();
    }
};

enum Order { DMY, MDY, YMD };

// The first d, m or y in the format decides: "yyyy-mm-dd" gives YMD. A format with none of them
// counts as DMY.
Order DateOrder(const String& shortDate)
{
    for (QChar c : shortDate) {
        const QChar u = Up(c);
        if (u == u'D')
            return DMY;
        if (u == u'M')
            return MDY;
        if (u == u'Y')
            return YMD;
    }
    return DMY;
}

// Puts a year of one or two digits into the hundred years starting at base. With 2024 as the
// current year and a window of 50, base is 1974: 80 becomes 1980, while 30 first becomes 1930 and
// then 2030. With a window of 0 the current century is used. Three or more typed digits are taken
// literally.
int ExpandYear(int y, int digits, const TFormatSettings& fs)
{
    if (y <= 99 && digits <= 2) {
        const int current = YearOf(Date());
        const int base = current - fs.TwoDigitYearCenturyWindow;
        y += base / 100 * 100;
        if (fs.TwoDigitYearCenturyWindow > 0 && y < base)
            y += 100;
    }
    return y;
}

bool ScanDate(Scanner& sc, TDateTime& out, const TFormatSettings& fs)
{
    int n1, n2, n3 = 0, d1, d2, d3 = 0;
    if (!sc.Number(n1, d1) || !sc.Char(fs.DateSeparator) || !sc.Number(n2, d2))
        return false;
    bool three = false;
    {
        // A closing separator without a year is accepted at the end of the text, as in "24.12.";
        // if something else follows, the position goes back to before the separator.
        const int save = sc.pos;
        if (sc.Char(fs.DateSeparator)) {
            if (sc.Number(n3, d3))
                three = true;
            else if (!sc.AtEnd())
                sc.pos = save;
        }
    }
    int y, m, d;
    const Order order = DateOrder(fs.ShortDateFormat);
    if (!three) {
        // Without a third number the current year is used, and a YMD order reads the two numbers
        // as month and day.
        y = YearOf(Date());
        if (order == MDY) {
            m = n1;
            d = n2;
        } else if (order == DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    } else {
        switch (order) {
        case MDY: m = n1; d = n2; y = ExpandYear(n3, d3, fs); break;
        case DMY: d = n1; m = n2; y = ExpandYear(n3, d3, fs); break;
        default: y = ExpandYear(n1, d1, fs); m = n2; d = n3; break;
        }
    }
    // The numbers have not been range-checked until here, so an impossible day such as 31.04. is
    // turned down by TryEncodeDate.
    return TryEncodeDate(y, m, d, out);
}

// Only the hour is required, so "8" means 08:00. Once a separator has been read, though, a number
// must follow it.
bool ScanTime(Scanner& sc, TDateTime& out, const TFormatSettings& fs)
{
    int h, m = 0, s = 0, z = 0, dh, dm, ds, dz;
    if (!sc.Number(h, dh))
        return false;
    if (sc.Char(fs.TimeSeparator)) {
        if (!sc.Number(m, dm))
            return false;
        if (sc.Char(fs.TimeSeparator)) {
            if (!sc.Number(s, ds))
                return false;
            if (sc.Char(fs.DecimalSeparator) || sc.Char(u'.')) {
                if (!sc.Number(z, dz))
                    return false;
                // "5" after the point means 500 ms
                while (dz < 3) {
                    z *= 10;
                    ++dz;
                }
                while (dz > 3) {
                    z /= 10;
                    --dz;
                }
            }
        }
    }
    sc.Blanks();
    const String rest = sc.s.mid(sc.pos);
    auto take = [&](const String& word) {
        // An empty marker text is skipped because startsWith would accept it for any input and
        // every time would count as am.
        if (!word.isEmpty() && rest.startsWith(word, Qt::CaseInsensitive)) {
            sc.pos += int(word.size());
            return true;
        }
        return false;
    };
    bool pm = false, am = false;
    if (take(fs.TimeAMString) || take(QStringLiteral("AM")))
        am = true;
    else if (take(fs.TimePMString) || take(QStringLiteral("PM")))
        pm = true;
    if (am || pm) {
        // With a marker the hour must lie in 1 to 12: 12 am becomes 0, 12 pm stays 12 and 3 pm
        // becomes 15.
        if (h < 1 || h > 12)
            return false;
        if (am && h == 12)
            h = 0;
        if (pm && h < 12)
            h += 12;
    }
    return TryEncodeTime(h, m, s, z, out);
}

String NotValid(const String& s, const char* what)
{
    return QStringLiteral("'") + s + QStringLiteral("' is not a valid ") + String::fromLatin1(what);
}

}

// Text left over after the date makes the call fail, and out is written only on success.
bool TryStrToDate(const String& s, TDateTime& out, const TFormatSettings& fs)
{
    Scanner sc{s};
    TDateTime d;
    if (!ScanDate(sc, d, fs) || !sc.AtEnd())
        return false;
    out = d;
    return true;
}

TDateTime StrToDate(const String& s, const TFormatSettings& fs)
{
    TDateTime d;
    if (!TryStrToDate(s, d, fs))
        throw EConvertError(NotValid(s, "date"));
    return d;
}

TDateTime StrToDateDef(const String& s, TDateTime def, const TFormatSettings& fs)
{
    TDateTime d;
    return TryStrToDate(s, d, fs) ? d : def;
}

bool TryStrToTime(const String& s, TDateTime& out, const TFormatSettings& fs)
{
    Scanner sc{s};
    TDateTime t;
    if (!ScanTime(sc, t, fs) || !sc.AtEnd())
        return false;
    out = t;
    return true;
}

TDateTime StrToTime(const String& s, const TFormatSettings& fs)
{
    TDateTime t;
    if (!TryStrToTime(s, t, fs))
        throw EConvertError(NotValid(s, "time"));
    return t;
}

bool TryStrToDateTime(const String& s, TDateTime& out, const TFormatSettings& fs)
{
    Scanner sc{s};
    TDateTime d;
    // A date alone is enough and means midnight. Once a date has been read, the remainder must be
    // a complete time.
    if (ScanDate(sc, d, fs)) {
        if (sc.AtEnd()) {
            out = d;
            return true;
        }
        TDateTime t;
        if (!ScanTime(sc, t, fs) || !sc.AtEnd())
            return false;
        out = Combine(int64_t(d.Value()), t.Value());
        return true;
    }
    // No date was found, so the text is read again from its start as a time alone, with a result
    // on day 0.
    return TryStrToTime(s, out, fs);
}

TDateTime StrToDateTime(const String& s, const TFormatSettings& fs)
{
    TDateTime r;
    if (!TryStrToDateTime(s, r, fs))
        throw EConvertError(NotValid(s, "date and time"));
    return r;
}

TDateTime StrToDateTimeDef(const String& s, TDateTime def, const TFormatSettings& fs)
{
    TDateTime r;
    return TryStrToDateTime(s, r, fs) ? r : def;
}

namespace platform {

QDate ToQDate(TDateTime dt)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return QDate(y, m, d);
}

QDateTime ToQDateTime(TDateTime dt)
{
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return QDateTime(ToQDate(dt), QTime(h, n, s, z));
}

// An invalid QDate gives a default TDateTime instead of an error, whereas a valid one outside
// years 1 to 9999 still raises EConvertError.
TDateTime FromQDate(const QDate& d)
{
    if (!d.isValid())
        return TDateTime();
    return EncodeDate(d.year(), d.month(), d.day());
}

TDateTime FromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return TDateTime();
    const QTime t = dt.time();
    return EncodeDateTime(dt.date().year(), dt.date().month(), dt.date().day(), t.hour(), t.minute(), t.second(),
                          t.msec());
}

// The order and the hyphens are fixed and independent of TFormatSettings, so the text is the same
// under any settings.
String DateToIsoText(TDateTime dt)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    return Pad(y, 4) + u'-' + Pad(m, 2) + u'-' + Pad(d, 2);
}

// Gives texts such as "2024-03-05 07:08:09.004", with a blank between date and time.
String DateTimeToIsoText(TDateTime dt)
{
    int h, n, s, z;
    DecodeTime(dt, h, n, s, z);
    return DateToIsoText(dt) + u' ' + Pad(h, 2) + u':' + Pad(n, 2) + u':' + Pad(s, 2) + u'.' + Pad(z, 3);
}

// The value is stored before the flag is raised, so a reader that sees the override switched on
// does not pick up an older value. Passing false returns Now, Date and Time to the system clock.
void SetClockOverride(bool active, TDateTime value)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clockValue = value.Value();
    g_clockOverride = active;
}

}
