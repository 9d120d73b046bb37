// The date and time picker and the month calendar: limits, typed and clicked dates, events.
#include "platform/testing/Harness.h"
#include "platform/vcl/DateCtrls.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {
struct DateFixture : ::testing::Test
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f{NewForm<TForm>(nullptr)};
    void SetUp() override
    {
        f->SetBounds(0, 0, 400, 300);
        f->Show();
    }
};
}

TEST_F(DateFixture, PickerRefusesADateBeforeItsMinimumAndKeepsItsValue)
{
    auto* xd = new TDateTimePicker(f.get());
    xd->SetParent(f.get());
    xd->SetFormat(QStringLiteral("dd.MM.yyyy"));
    const TDateTime today = EncodeDate(2026, 12, 19) + 0.5;
    // minimum first, then the value, as the information panel sets them
    xd->SetDateTime(EncodeDate(2026, 1, 1));
    xd->SetMinDate(today);
    EXPECT_EQ(double(xd->Date()), double(EncodeDate(2026, 12, 19)));   // moved up to the minimum
    xd->SetDate(today);
    EXPECT_EQ(xd->DisplayText(), QStringLiteral("19.12.2026"));
    EXPECT_THROW(xd->SetDate(EncodeDate(2026, 12, 18)), EDateTimeError);
    EXPECT_EQ(double(xd->Date()), double(EncodeDate(2026, 12, 19)));
    EXPECT_EQ(xd->DisplayText(), QStringLiteral("19.12.2026"));
    // the same day at an earlier time is not before the minimum
    EXPECT_NO_THROW(xd->SetDateTime(EncodeDate(2026, 12, 19) + 0.1));
    xd->SetMaxDate(double(today) + 1000);
    EXPECT_THROW(xd->SetDate(double(today) + 1001), EDateTimeError);
    EXPECT_THROW(xd->SetMinDate(double(today) + 2000), EDateTimeError);
}

TEST_F(DateFixture, PickerTakesTypedDigitsAndArrowKeysWithOnChangeOnlyForTheUser)
{
    auto* xd = new TDateTimePicker(f.get());
    xd->SetParent(f.get());
    xd->SetDate(EncodeDate(2026, 3, 10));
    int changes = 0;
    std::vector<String> events;
    xd->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) { events.push_back(QStringLiteral("down %1").arg(k)); };
    xd->OnChange = [&](TObject*) { ++changes; events.push_back(QStringLiteral("change")); };
    xd->SetDate(EncodeDate(2026, 3, 11));
    EXPECT_EQ(changes, 0);  // set by the program
    xd->SetFocus();
    h.Key(xd, VK_UP);        // the day section is current: one day more
    EXPECT_EQ(double(xd->Date()), double(EncodeDate(2026, 3, 12)));
    EXPECT_EQ(events, (std::vector<String>{"down 38", "change"}));

    // the user cannot step below the minimum: the box stays at it
    xd->SetMinDate(EncodeDate(2026, 3, 12));
    changes = 0;
    h.Key(xd, VK_DOWN);
    EXPECT_EQ(double(xd->Date()), double(EncodeDate(2026, 3, 12)));
    EXPECT_EQ(changes, 0);
}

TEST_F(DateFixture, PickerCalendarDropsDownWithItsEventsAndColours)
{
    auto* xd = new TDateTimePicker(f.get());
    xd->SetParent(f.get());
    xd->SetDate(EncodeDate(2026, 12, 10));
    xd->CalColors()->SetTrailingTextColor(clRed);
    std::vector<String> events;
    xd->OnDropDown = [&](TObject*) { events.push_back(QStringLiteral("dropdown")); };
    xd->OnCloseUp = [&](TObject*) { events.push_back(QStringLiteral("closeup")); };
    h.Click(xd, xd->Width() - 8, xd->Height() / 2);   // the arrow
    EXPECT_TRUE(xd->DroppedDown());
    xd->SetDroppedDown(false);
    EXPECT_FALSE(xd->DroppedDown());
    EXPECT_EQ(events, (std::vector<String>{"dropdown", "closeup"}));
}

TEST_F(DateFixture, TimeKindKeepsTheDateAndShowsItsFormat)
{
    auto* xt = new TDateTimePicker(f.get());
    xt->SetParent(f.get());
    xt->SetKind(dtkTime);
    xt->SetFormat(QStringLiteral("HH:mm"));
    xt->SetDateTime(EncodeDate(2026, 5, 1) + EncodeTime(8, 30, 0, 0));
    xt->SetTime(EncodeTime(17, 45, 0, 0));
    EXPECT_EQ(xt->DisplayText(), QStringLiteral("17:45"));
    EXPECT_EQ(double(xt->Date()), double(EncodeDate(2026, 5, 1)));
    EXPECT_NEAR(double(xt->Time()), double(EncodeTime(17, 45, 0, 0)), 1e-9);
}

TEST_F(DateFixture, CalendarPicksClickedDaysWithinItsLimitsAndDrawsTrailingDays)
{
    auto* cal = new TMonthCalendar(f.get());
    cal->SetParent(f.get());
    cal->SetBounds(0, 0, 224, 160);
    cal->SetDate(EncodeDate(2026, 12, 10));
    cal->SetMinDate(EncodeDate(2026, 12, 5));
    cal->SetMaxDate(EncodeDate(2026, 12, 28));
    cal->CalColors()->SetTrailingTextColor(clRed);
    int changes = 0, clicks = 0;
    cal->OnChange = [&](TObject*) { ++changes; };
    cal->OnClick = [&](TObject*) { ++clicks; };
    auto center = [&](TDateTime d) { const TRect r = cal->DayRect(d); return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };

    TPoint p = center(EncodeDate(2026, 12, 24));
    h.Click(cal, p.X, p.Y);
    EXPECT_EQ(double(cal->Date()), double(EncodeDate(2026, 12, 24)));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 1);
    // days outside the limits are not taken
    p = center(EncodeDate(2026, 12, 3));
    h.Click(cal, p.X, p.Y);
    EXPECT_EQ(double(cal->Date()), double(EncodeDate(2026, 12, 24)));
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(cal->SetDate(EncodeDate(2026, 12, 29)), EDateTimeError);
    // keys move a week, page keys a month when that stays within the limits
    cal->SetFocus();
    h.Key(cal, VK_UP);
    EXPECT_EQ(double(cal->Date()), double(EncodeDate(2026, 12, 17)));
    h.Key(cal, VK_NEXT);
    EXPECT_EQ(double(cal->Date()), double(EncodeDate(2026, 12, 17)));
    // 1 December 2026 is a Tuesday: the grid starts on Monday 30 November, a trailing day drawn in red
    EXPECT_EQ(double(cal->DayAtPos(center(EncodeDate(2026, 11, 30)))), double(EncodeDate(2026, 11, 30)));
    const QImage img = h.Grab(cal);
    const TRect tr = cal->DayRect(EncodeDate(2026, 11, 30));
    bool red = false;
    for (int y = tr.Top; y < tr.Bottom; ++y)
        for (int x = tr.Left; x < tr.Right; ++x)
            red = red || h.Pixel(img, x, y) == clRed;
    EXPECT_TRUE(red);
    // a double click picks the day and then runs OnDblClick (the date pad commits on it)
    int dbl = 0;
    cal->OnDblClick = [&](TObject*) {
        ++dbl;
        EXPECT_EQ(double(cal->Date()), double(EncodeDate(2026, 12, 9)));
    };
    p = center(EncodeDate(2026, 12, 9));
    h.DblClick(cal, p.X, p.Y);
    EXPECT_EQ(dbl, 1);
    cal->SetDate(EncodeDate(2026, 12, 17));
    // the arrows change the month shown, not the date
    const TRect nr = cal->NextRect();
    h.Click(cal, (nr.Left + nr.Right) / 2, (nr.Top + nr.Bottom) / 2);
    EXPECT_EQ(double(cal->VisibleMonth()), double(EncodeDate(2027, 1, 1)));
    EXPECT_EQ(double(cal->Date()), double(EncodeDate(2026, 12, 17)));
}

TEST_F(DateFixture, CalendarNumbersEachWeekRowByItsIsoWeek)
{
    auto* cal = new TMonthCalendar(f.get());
    cal->SetParent(f.get());
    cal->SetBounds(0, 0, 256, 160);
    cal->SetDate(EncodeDate(2026, 12, 10));
    const TRect plain = cal->DayRect(EncodeDate(2026, 12, 10));
    EXPECT_TRUE(cal->WeekNumberRect(0).IsEmpty());
    cal->SetWeekNumbers(true);
    // the days move right of the column, and a click there picks no day
    const TRect shifted = cal->DayRect(EncodeDate(2026, 12, 10));
    EXPECT_GE(shifted.Left, cal->WeekNumberRect(1).Right) << plain.Left;
    const TRect wr = cal->WeekNumberRect(1);
    EXPECT_EQ(double(cal->DayAtPos(TPoint((wr.Left + wr.Right) / 2, (wr.Top + wr.Bottom) / 2))), 0.0);
    const TRect next = cal->DayRect(EncodeDate(2026, 12, 17));
    h.Click(cal, (next.Left + next.Right) / 2, (next.Top + next.Bottom) / 2);
    EXPECT_EQ(double(cal->Date()), double(EncodeDate(2026, 12, 17)));

    // December 2026 from Monday 30 November: weeks 49 to 53, then week 1 of 2027. Each cell is compared with
    // the number drawn alone in the calendar's font and colour.
    const QImage img = h.Grab(cal);
    const int expected[] = {49, 50, 51, 52, 53, 1};
    for (int row = 0; row < 6; ++row) {
        const TRect r = cal->WeekNumberRect(row);
        TBitmap alone(r.Width(), r.Height());
        alone.Canvas()->Brush()->SetColor(cal->CalColors()->MonthBackColor());
        alone.Canvas()->FillRect(TRect(0, 0, r.Width(), r.Height()));
        alone.Canvas()->Brush()->SetStyle(bsClear);
        alone.Canvas()->Font()->Assign(cal->Font());
        alone.Canvas()->Font()->SetColor(cal->CalColors()->TitleBackColor());
        TRect cell(0, 0, r.Width(), r.Height());
        DrawText(alone.Canvas(), String::number(expected[row]), cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        int differing = 0;
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width() - 1; ++x) // the last column holds the rule before the days
                differing += h.Pixel(img, r.Left + x, r.Top + y) != alone.Canvas()->Pixels(x, y);
        EXPECT_EQ(differing, 0) << "row " << row << " should read " << expected[row];
    }
}
