#pragma once
// Date and time entry: the picker (a date or a time in a box, the date with a drop-down calendar) and the
// month calendar drawn by the layer. Both keep their value between MinDate and MaxDate (0: no limit); a
// value set outside them is refused with EDateTimeError and the old value stays.

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Controls.h"

#include <memory>

namespace platform { class PickerPeer; }

class EDateTimeError : public Exception { public: using Exception::Exception; };

// Colours of a calendar; trailing days are those of the months before and after
class TMonthCalColors : public TPersistent
{
public:
    TColor BackColor() const { return back_; }
    void SetBackColor(TColor v) { back_ = v; Changed(); }
    TColor TextColor() const { return text_; }
    void SetTextColor(TColor v) { text_ = v; Changed(); }
    TColor TitleBackColor() const { return titleBack_; }
    void SetTitleBackColor(TColor v) { titleBack_ = v; Changed(); }
    TColor TitleTextColor() const { return titleText_; }
    void SetTitleTextColor(TColor v) { titleText_ = v; Changed(); }
    TColor MonthBackColor() const { return monthBack_; }
    void SetMonthBackColor(TColor v) { monthBack_ = v; Changed(); }
    TColor TrailingTextColor() const { return trailing_; }
    void SetTrailingTextColor(TColor v) { trailing_ = v; Changed(); }
    void Assign(const TPersistent* src) override;
    TNotifyEvent OnChange;
private:
    void Changed() { if (OnChange) OnChange(this); }
    TColor back_ = clWindow, text_ = clWindowText, titleBack_ = clActiveCaption, titleText_ = clWhite,
        monthBack_ = clWhite, trailing_ = clInactiveCaptionText;
};

// The limits shared by the picker and the calendar: refuses a value outside them
TDateTime CheckDateRange(TDateTime value, TDateTime minDate, TDateTime maxDate);

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public TWinControl
{
public:
    explicit TDateTimePicker(TComponent* AOwner);
    ~TDateTimePicker() override;
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind v);
    TDateTime DateTime() const { return value_; }
    void SetDateTime(TDateTime v);
    // The date part (the time of day kept) and the time part (the date kept)
    TDateTime Date() const;
    void SetDate(TDateTime v);
    TDateTime Time() const;
    void SetTime(TDateTime v);
    TDateTime MinDate() const { return minDate_; }
    void SetMinDate(TDateTime v);   // a value below it moves up to it
    TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(TDateTime v);
    // Display format ("dd.MM.yyyy", "HH:mm"); empty: the short date or the time format of the process
    const String& Format() const { return format_; }
    void SetFormat(const String& v);
    TDTDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDTDateFormat v) { dateFormat_ = v; }
    TMonthCalColors* CalColors() { return &calColors_; }
    // The drop-down calendar of the date kind (a press on the arrow opens it too)
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    // The text the box shows
    String DisplayText() const;
    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
protected:
    virtual void Change();
    void DefaultKeyChar(char16_t ch) override;
    void DefaultHandler(TMessage& Message) override;
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;
private:
    friend class platform::PickerPeer;
    void Push();
    std::unique_ptr<platform::PickerPeer> peer_;
    TDateTimeKind kind_ = dtkDate;
    TDateTime value_;
    TDateTime minDate_, maxDate_;
    String format_;
    TDTDateFormat dateFormat_ = dfShort;
    TMonthCalColors calColors_;
};

// One month as a grid of days (weeks begin on Monday) under a title with the month, the year and arrows to
// the months before and after, with the ISO 8601 number of each week in a column before it when asked.
// A click picks a day; arrow keys move by a day or a week, page keys by a month.
class TMonthCalendar : public TCustomControl
{
public:
    explicit TMonthCalendar(TComponent* AOwner);
    TDateTime Date() const { return date_; }
    void SetDate(TDateTime v);
    TDateTime MinDate() const { return minDate_; }
    void SetMinDate(TDateTime v);
    TDateTime MaxDate() const { return maxDate_; }
    void SetMaxDate(TDateTime v);
    TMonthCalColors* CalColors() { return &calColors_; }
    // A column of week numbers before the days
    bool WeekNumbers() const { return weekNumbers_; }
    void SetWeekNumbers(bool v);
    // The month shown (its first day)
    TDateTime VisibleMonth() const { return EncodeDate(year_, month_, 1); }
    void ShowMonth(int year, int month);
    // Geometry: the day under a client point (0: none), the rectangle of a day of the shown grid
    TDateTime DayAtPos(const TPoint& p) const;
    TRect DayRect(TDateTime day) const;
    // The cell of the number of the grid's week row (0 ... 5); empty without the column
    TRect WeekNumberRect(int row) const;
    TRect PrevRect() const;
    TRect NextRect() const;
    TNotifyEvent OnChange;   // Date changed by the user or by SetDate
protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DefaultHandler(TMessage& Message) override;
private:
    TDateTime FirstCell() const;
    int TitleHeight() const;
    int CellWidth() const;
    int CellHeight() const;
    int GridLeft() const; // where the days begin, after the week numbers
    // Moves to d when within the limits; false otherwise
    bool Pick(TDateTime d);
    TDateTime date_;
    TDateTime minDate_, maxDate_;
    int year_ = 2000, month_ = 1;
    bool weekNumbers_ = false;
    TMonthCalColors calColors_;
};
