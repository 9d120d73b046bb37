#pragma once
// Dates as days since 30.12.1899 with the time of day as the fraction. Day 0 is the "no date" value.

#include "platform/rtl/FormatSettings.h"

#include <cstdint>

class QDate;
class QDateTime;

class TDateTime
{
public:
    constexpr TDateTime() = default;
    constexpr TDateTime(double v) : value_(v) {}
    constexpr operator double() const { return value_; }
    constexpr double Value() const { return value_; }
    TDateTime& operator+=(double d) { value_ += d; return *this; }
    TDateTime& operator-=(double d) { value_ -= d; return *this; }

private:
    double value_ = 0;
};

constexpr double HoursPerDay = 24, MinsPerDay = 1440, SecsPerDay = 86400, MSecsPerDay = 86400000;
constexpr double OneHour = 1.0 / 24, OneMinute = 1.0 / 1440, OneSecond = 1.0 / 86400, OneMillisecond = 1.0 / 86400000;

TDateTime Now();
TDateTime Date();
TDateTime Time();
TDateTime GetTime();

bool IsLeapYear(int year);
bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int min, int sec, int msec);
int DaysInAMonth(int year, int month);
int DaysInMonth(TDateTime dt);
int DaysInAYear(int year);
// EConvertError "Invalid argument to date encode" / "Invalid argument to time encode"
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& out);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);
int YearOf(TDateTime dt);
int MonthOf(TDateTime dt);
int DayOf(TDateTime dt);
int HourOf(TDateTime dt);
int MinuteOf(TDateTime dt);
int SecondOf(TDateTime dt);
int MilliSecondOf(TDateTime dt);
int DayOfWeek(TDateTime dt);     // 1 = Sunday ... 7 = Saturday
int DayOfTheWeek(TDateTime dt);  // 1 = Monday ... 7 = Sunday
int DayOfTheYear(TDateTime dt);
TDateTime DateOf(TDateTime dt);  // time dropped

// ISO 8601 weeks: they begin on Monday and week 1 is the one that holds the year's first Thursday, so the days
// around New Year may belong to a week of the year before or after: 29.12.2025 lies in week 1 of 2026.
int WeekOf(TDateTime dt);                        // 1 ... 53
int WeekOfTheYear(TDateTime dt);                 // the same
int WeekOfTheYear(TDateTime dt, int& year);      // with the year the week belongs to
void DecodeDateWeek(TDateTime dt, int& year, int& week, int& dayOfWeek); // dayOfWeek 1 = Monday
int WeeksInAYear(int year);                      // 52 or 53
int WeeksInYear(TDateTime dt);                   // of the date's calendar year
// The day of a week of a year; EConvertError for a week or a day the year does not have
TDateTime EncodeDateWeek(int year, int week, int dayOfWeek = 1);
bool TryEncodeDateWeek(int year, int week, TDateTime& out, int dayOfWeek = 1);
TDateTime StartOfAWeek(int year, int week, int dayOfWeek = 1); // the same as EncodeDateWeek
TDateTime TimeOf(TDateTime dt);  // date dropped

// IncMonth keeps the day, cut to the month's last day: IncMonth(31.01.2024) = 29.02.2024; the time is kept
TDateTime IncMonth(TDateTime dt, int months = 1);
TDateTime IncYear(TDateTime dt, int years = 1);
TDateTime IncDay(TDateTime dt, int64_t days = 1);
TDateTime IncHour(TDateTime dt, int64_t hours = 1);
TDateTime IncMinute(TDateTime dt, int64_t minutes = 1);
TDateTime IncSecond(TDateTime dt, int64_t seconds = 1);
TDateTime IncMilliSecond(TDateTime dt, int64_t msecs = 1);
TDateTime StartOfTheMonth(TDateTime dt);
TDateTime EndOfTheMonth(TDateTime dt);   // last day, 23:59:59.999
TDateTime StartOfTheYear(TDateTime dt);
TDateTime EndOfTheYear(TDateTime dt);
TDateTime StartOfTheDay(TDateTime dt);
TDateTime EndOfTheDay(TDateTime dt);
int64_t DaysBetween(TDateTime a, TDateTime b);          // whole days, never negative
int64_t HoursBetween(TDateTime a, TDateTime b);
int64_t MinutesBetween(TDateTime a, TDateTime b);
int64_t SecondsBetween(TDateTime a, TDateTime b);
int64_t MilliSecondsBetween(TDateTime a, TDateTime b);
int CompareDate(TDateTime a, TDateTime b);
int CompareDateTime(TDateTime a, TDateTime b);
bool SameDate(TDateTime a, TDateTime b);

// Letters: d dd ddd dddd ddddd(short date) dddddd(long date), m mm mmm mmmm (minutes right after h/hh),
// yy yyyy, h hh, n nn, s ss, z zzz, t(short time) tt(long time), am/pm a/p ampm, c, '/' = DateSeparator,
// ':' = TimeSeparator, "text" and 'text' literal. An empty pattern means "c".
String FormatDateTime(const String& fmt, TDateTime dt, const TFormatSettings& fs = FormatSettings());
String DateToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings());
String TimeToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings());
String DateTimeToStr(TDateTime dt, const TFormatSettings& fs = FormatSettings());
// Parsed in the order of ShortDateFormat's d/m/y letters, separated by DateSeparator;
// a missing year is the current one; years < 100 use the century window. Times: h:n[:s[.z]] [am/pm] with
// TimeSeparator; StrToDateTime takes a date, a time, or a date, a blank and a time.
// Errors: EConvertError "'%s' is not a valid date" / "... time" / "... date and time"
TDateTime StrToDate(const String& s, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateDef(const String& s, TDateTime def, const TFormatSettings& fs = FormatSettings());
bool TryStrToDate(const String& s, TDateTime& out, const TFormatSettings& fs = FormatSettings());
TDateTime StrToTime(const String& s, const TFormatSettings& fs = FormatSettings());
bool TryStrToTime(const String& s, TDateTime& out, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateTime(const String& s, const TFormatSettings& fs = FormatSettings());
TDateTime StrToDateTimeDef(const String& s, TDateTime def, const TFormatSettings& fs = FormatSettings());
bool TryStrToDateTime(const String& s, TDateTime& out, const TFormatSettings& fs = FormatSettings());

namespace platform {
QDate ToQDate(TDateTime dt);
QDateTime ToQDateTime(TDateTime dt); // local time, no zone conversion
TDateTime FromQDate(const QDate& d);
TDateTime FromQDateTime(const QDateTime& dt);
String DateToIsoText(TDateTime dt);      // "2024-01-31"
String DateTimeToIsoText(TDateTime dt);  // "2024-01-31 13:05:09.250"
// Tests fix the clock: Now()/Date()/Time() answer from it while it is set.
void SetClockOverride(bool active, TDateTime value = TDateTime());
}
