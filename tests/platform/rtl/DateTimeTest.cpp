// Day numbers, calendar arithmetic, and the original's format letters under the agent's settings.
#include "Printing.h"
#include "AgentSettings.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QDate>

#include <tuple>

using Dates = AgentSettings;

TEST(DayNumbers, EncodeDecodeAroundDayZero)
{
    struct Case { int y, m, d; double day; };
    // Day 0 is 30.12.1899. 1 March 1900 is 61: 2 days to 1 January, then 31 and 28, as 1900 had no
    // 29 February.
    const Case cases[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 3, 1, 61}, {2024, 1, 31, 45322}, {2024, 2, 29, 45351},
        {1899, 12, 29, -1}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(EncodeDate(c.y, c.m, c.d).Value(), c.day) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        DecodeDate(c.day, y, m, d);
        // Year, month and day are packed into one number, such as 20240131, so a single comparison
        // covers the three and a failure prints a readable date.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.day;
    }
    // before day 0 the time is a positive fraction beyond the negative day: -1.25 is 29.12.1899 06:00
    int y, m, d, h, n, s, z;
    DecodeDateTime(-1.25, y, m, d, h, n, s, z);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(h, 6);
    EXPECT_DOUBLE_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0).Value(), -1.25);
    EXPECT_EQ(platform::FromQDate(QDate(2024, 1, 31)).Value(), 45322);
    EXPECT_EQ(platform::ToQDate(45322), QDate(2024, 1, 31));
}

TEST(DayNumbers, InvalidDatesAndTimes)
{
    TDateTime t;
    // The leap year rule in three steps: 2023 is not divisible by 4, 2000 is divisible by 400, and
    // 1900 is divisible by 100 but not by 400.
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, t));
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, t));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, t));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, t));
    // Midnight at the end of a day is not a time of its own: the hour stops at 23, and
    // 23:59:59.999 is the last value accepted.
    EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
    EXPECT_FALSE(TryEncodeTime(23, 60, 0, 0, t));
    EXPECT_TRUE(TryEncodeTime(23, 59, 59, 999, t));
    try {
        // The Try form reports a bad date by its result, while this one throws, with a fixed text
        // that does not name the values.
        EncodeDate(2024, 13, 1);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2100, 2), 28);
}

TEST(DayNumbers, MonthAndDayArithmetic)
{
    struct Case { TDateTime from; int months; TDateTime expected; };
    // A day the target month lacks becomes that month's last day: 31 January plus one month is 29
    // February 2024. Going back 13 months from January 2024 crosses two year ends and lands in
    // December 2022.
    const Case cases[] = {
        {EncodeDate(2024, 1, 31), 1, EncodeDate(2024, 2, 29)}, {EncodeDate(2023, 3, 31), -1, EncodeDate(2023, 2, 28)},
        {EncodeDate(2024, 12, 15), 1, EncodeDate(2025, 1, 15)}, {EncodeDate(2024, 1, 15), -13, EncodeDate(2022, 12, 15)},
        {EncodeDate(2024, 5, 31), 12, EncodeDate(2025, 5, 31)},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(IncMonth(c.from, c.months).Value(), c.expected.Value());
    const TDateTime withTime = EncodeDateTime(2024, 1, 31, 13, 30, 0, 0);
    // Moving the day must leave the time part exactly as it was, hence the plain comparison here.
    EXPECT_EQ(TimeOf(IncMonth(withTime, 1)).Value(), TimeOf(withTime).Value());
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 1, 31)), 4); // a Wednesday; 1 = Sunday
    // This function counts from Monday = 1, so a Sunday is 7, whereas DayOfWeek above starts with
    // Sunday = 1.
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 2, 4)), 7);
    // Differences count whole units and drop the rest: two and a half days give 2, and 90 minutes
    // 59 seconds give 90.
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 1, 1), EncodeDateTime(2024, 1, 3, 12, 0, 0, 0)), 2);
    EXPECT_EQ(MinutesBetween(EncodeTime(10, 0, 0, 0), EncodeTime(11, 30, 59, 0)), 90);
    // The later time stands first here and the result is still positive.
    EXPECT_EQ(MilliSecondsBetween(EncodeTime(0, 0, 1, 5), EncodeTime(0, 0, 0, 0)), 1005);
    EXPECT_DOUBLE_EQ(EndOfTheMonth(EncodeDate(2024, 2, 10)).Value(), EncodeDateTime(2024, 2, 29, 23, 59, 59, 999).Value());
    // One second carries through the minute, the hour, the day and the month.
    EXPECT_DOUBLE_EQ(IncSecond(EncodeDateTime(2024, 1, 31, 23, 59, 59, 0), 1).Value(), EncodeDate(2024, 2, 1).Value());
}

TEST(DayNumbers, IsoWeeksAcrossYearEnds)
{
    // Weeks run from Monday to Sunday and belong to the year that holds their Thursday, so the
    // week's year can differ from the calendar year on either side of 1 January.
    struct Case { TDateTime day; int year, week, dayOfWeek; };
    const Case cases[] = {
        {EncodeDate(2025, 12, 28), 2025, 52, 7}, // the Sunday before
        {EncodeDate(2025, 12, 29), 2026, 1, 1},  // a Monday of December opens the next year's first week
        {EncodeDateTime(2025, 12, 29, 23, 59, 0, 0), 2026, 1, 1},
        {EncodeDate(2026, 1, 1), 2026, 1, 4},    // a year that begins on Thursday
        {EncodeDate(2026, 12, 31), 2026, 53, 4}, // ... and has 53 weeks
        {EncodeDate(2027, 1, 1), 2026, 53, 5},   // the first days of January in the year before's last week
        {EncodeDate(2027, 1, 3), 2026, 53, 7},
        {EncodeDate(2027, 1, 4), 2027, 1, 1},
        {EncodeDate(2024, 12, 31), 2025, 1, 2},  // a leap year's last day in the next year's week 1
        {EncodeDate(2021, 1, 1), 2020, 53, 5},   // a leap year that began on Wednesday has 53 weeks
        {EncodeDate(2024, 2, 29), 2024, 9, 4},
        {TDateTime(-1.5), 1899, 52, 5},          // before day 0, at noon: Friday 29.12.1899
    };
    for (const Case& c : cases) {
        int year = 0, week = 0, day = 0;
        DecodeDateWeek(c.day, year, week, day);
        EXPECT_EQ(std::make_tuple(year, week, day), std::make_tuple(c.year, c.week, c.dayOfWeek)) << double(c.day);
        EXPECT_EQ(WeekOf(c.day), c.week);
        // The way back yields the bare day, so it is compared with the date part. For -1.5 that is
        // -1, the fraction being dropped toward zero.
        EXPECT_EQ(double(EncodeDateWeek(c.year, c.week, c.dayOfWeek)), double(DateOf(c.day))) << double(c.day);
    }
    // A year has 53 weeks when it begins on a Thursday (2015, 2026, 2032), or on a Wednesday in a
    // leap year (2020).
    const std::pair<int, int> weeks[] = {{2025, 52}, {2026, 53}, {2020, 53}, {2024, 52}, {2015, 53}, {2032, 53}};
    for (const auto& [year, count] : weeks)
        EXPECT_EQ(WeeksInAYear(year), count) << year;
    TDateTime out;
    // Week 53 is refused in a year of 52 weeks, as are week 0 and weekday 8.
    EXPECT_FALSE(TryEncodeDateWeek(2025, 53, out));
    EXPECT_FALSE(TryEncodeDateWeek(2026, 0, out));
    EXPECT_FALSE(TryEncodeDateWeek(2026, 1, out, 8));
    EXPECT_THROW(EncodeDateWeek(2025, 53), EConvertError);
    // every day of fifty years against the toolkit's own week numbers
    for (TDateTime d = EncodeDate(1990, 1, 1); d < EncodeDate(2040, 1, 1); d += 1) {
        int qtYear = 0;
        const int qtWeek = platform::ToQDate(d).weekNumber(&qtYear);
        int year = 0;
        // An ASSERT stops at the first day that differs; a systematic error would otherwise print
        // up to 18262 failures for each check.
        ASSERT_EQ(WeekOfTheYear(d, year), qtWeek) << DateToStr(d).toStdString();
        ASSERT_EQ(year, qtYear) << DateToStr(d).toStdString();
    }
}

TEST_F(Dates, FormatDateTimeLetters)
{
    // Month 1 and minute 5 differ, so an m read the wrong way shows. The single digits and the 42
    // milliseconds bring out the zero padding, and hour 13 the twelve-hour clock.
    const TDateTime t = EncodeDateTime(2024, 1, 31, 13, 5, 9, 42);
    struct Case { const char* fmt; const char* expected; };
    const Case cases[] = {
        {"dd/mm/yyyy", "31.01.2024"}, // '/' prints the date separator
        {"dd.mm.yyyy hh:nn:ss", "31.01.2024 13:05:09"},
        {"[dd.mm.yyyy hh:nn:ss]", "[31.01.2024 13:05:09]"},
        {"hh:mm", "13:05"}, // m right after h is minutes
        {"h:m:s", "13:5:9"},
        {"nn:ss:zzz", "05:09:042"},
        {"d/m/yy", "31.1.24"},
        {"yyyymmdd", "20240131"},
        {"mmm mmmm", "ian. ianuarie"},
        {"ddd dddd", "mie. miercuri"},
        {"ddddd", "31.01.2024"},
        {"h:nn am/pm", "1:05 pm"},
        {"hh AMPM", "01 PM"},
        {"'la' hh \"ora\"", "la 13 ora"},
        {"c", "31.01.2024 13:05:09"},
        {"t", "13:05"},
        {"tt", "13:05:09"},
        {"", "31.01.2024 13:05:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.fmt, t), String::fromUtf8(c.expected)) << c.fmt;
    // At midnight exactly, "c" leaves the time out, unlike the case in the table that has a time.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 1, 31)), "31.01.2024");
    EXPECT_EQ(DateToStr(EncodeDate(2024, 1, 31)), "31.01.2024");
    EXPECT_EQ(FormatDateTime("nn:ss:zzz", EncodeTime(0, 1, 2, 3)), "01:02:003");
}

TEST_F(Dates, ParsingFollowsTheShortDateFormat)
{
    struct Case { const char* text; bool ok; int y, m, d; };
    // A text without a year takes the current one, so the expected value for "5.6" has to come
    // from the clock.
    const int thisYear = YearOf(Date());
    // The order is day, month, year, and the separator must be the one set. Two-digit years fall
    // in either century: 24 gives 2024 and 85 gives 1985. Spaces around the date are accepted, but
    // text after it, or a day alone, is not.
    const Case cases[] = {
        {"31.01.2024", true, 2024, 1, 31}, {" 1.2.2024 ", true, 2024, 2, 1}, {"1.2.24", true, 2024, 2, 1},
        {"1.2.85", true, 1985, 2, 1}, {"5.6", true, thisYear, 6, 5},
        {"31/01/2024", false, 0, 0, 0}, {"30.02.2024", false, 0, 0, 0}, {"2024-01-31", false, 0, 0, 0},
        {"", false, 0, 0, 0}, {"31.01.2024x", false, 0, 0, 0}, {"31", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        TDateTime d;
        EXPECT_EQ(TryStrToDate(c.text, d), c.ok) << c.text;
        // The refused rows carry zeros, which EncodeDate could not turn into a date.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(d.Value(), EncodeDate(c.y, c.m, c.d).Value()) << c.text;
        }
    }
    try {
        StrToDate("31/01/2024");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'31/01/2024' is not a valid date");
    }
    EXPECT_DOUBLE_EQ(StrToDateTime("31.01.2024 13:05:09").Value(), EncodeDateTime(2024, 1, 31, 13, 5, 9, 0).Value());
    EXPECT_DOUBLE_EQ(StrToTime("1:05 PM").Value(), EncodeTime(13, 5, 0, 0).Value());
    // The digits after the point are a fraction of a second: .5 is 500 milliseconds, not 5.
    EXPECT_DOUBLE_EQ(StrToTime("13:05:09.5").Value(), EncodeTime(13, 5, 9, 500).Value());
    EXPECT_THROW(StrToTime("25:00"), EConvertError);
    // The default comes back unchanged when the text is no date, with no exception.
    EXPECT_DOUBLE_EQ(StrToDateDef("x", 7).Value(), 7);

    // A copy, so the change stays local to this call. The same text was refused above under the
    // global settings and is accepted with these.
    TFormatSettings ymd = FormatSettings();
    ymd.ShortDateFormat = "yyyy-mm-dd";
    ymd.DateSeparator = u'-';
    EXPECT_DOUBLE_EQ(StrToDate("2024-01-31", ymd).Value(), 45322);
}

TEST(Clock, OverrideFixesNowForTests)
{
    // Date and Time follow the fixed moment as well: its whole part is 45322 and its fraction
    // 8:00.
    platform::SetClockOverride(true, EncodeDateTime(2024, 1, 31, 8, 0, 0, 0));
    EXPECT_DOUBLE_EQ(Date().Value(), 45322);
    EXPECT_DOUBLE_EQ(Time().Value(), EncodeTime(8, 0, 0, 0).Value());
    // The override outlives the test unless it is switched off, and later tests would then see a
    // clock that stands still.
    platform::SetClockOverride(false);
    EXPECT_GT(Now().Value(), 45322);
}
