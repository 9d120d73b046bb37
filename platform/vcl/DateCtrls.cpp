/*
 * Implements a date or time picker wrapped around a Qt date-time edit, and a month calendar that
 * paints itself. Both keep their value as a day count whose fraction is the time of day, and both
 * check limits by whole days, with a limit of 0 meaning none. In the picker, code changes value_
 * and then calls Push to show it, while typing arrives through PickerPeer::UserChanged, which
 * corrects the value and raises OnChange. In the calendar, mouse and keys go through Pick to
 * SetDate, and painting and hit testing share the same cell geometry, which starts at FirstCell.
 */
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include "platform/vcl/backend/NativeInput.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTextCharFormat>

#include <cmath>

// The six colours are copied straight into the fields so that Changed runs once, after the whole
// set is consistent. A null source or one of another type fails the cast and goes to the inherited
// Assign.
void TMonthCalColors::Assign(const TPersistent* src)
{
    if (auto c = dynamic_cast<const TMonthCalColors*>(src)) {
        back_ = c->back_; text_ = c->text_; titleBack_ = c->titleBack_; titleText_ = c->titleText_;
        monthBack_ = c->monthBack_; trailing_ = c->trailing_;
        Changed();
        return;
    }
    TPersistent::Assign(src);
}

// Returns the value untouched or throws, comparing whole days only. With a latest date of 45000,
// the value 45000.75 still passes because both floor to 45000, while 45001.0 is refused.
TDateTime CheckDateRange(TDateTime value, TDateTime minDate, TDateTime maxDate)
{
    const double day = std::floor(double(value));
    if (double(minDate) != 0 && day < std::floor(double(minDate)))
        throw EDateTimeError(QStringLiteral("The date %1 is before the earliest allowed date %2")
                                 .arg(FormatDateTime(QStringLiteral("dd.mm.yyyy"), value),
                                      FormatDateTime(QStringLiteral("dd.mm.yyyy"), minDate)));
    if (double(maxDate) != 0 && day > std::floor(double(maxDate)))
        throw EDateTimeError(QStringLiteral("The date %1 is after the latest allowed date %2")
                                 .arg(FormatDateTime(QStringLiteral("dd.mm.yyyy"), value),
                                      FormatDateTime(QStringLiteral("dd.mm.yyyy"), maxDate)));
    return value;
}

namespace platform {

// Holds the Qt side of the picker: the edit, its input filter, and the flags that separate changes
// made by code from those made by the user.
class PickerPeer
{
public:
    explicit PickerPeer(TDateTimePicker* c) : input(c), owner(c)
    {
        popupWatch.owner = c;
        edit = new QDateTimeEdit(c->Host());
        edit->setFrame(false);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        edit->installEventFilter(&input);
        // The line edit inside the date-time edit is a widget of its own, so a filter on the outer
        // edit alone would not see its events.
        if (edit->findChild<QLineEdit*>())
            edit->findChild<QLineEdit*>()->installEventFilter(&input);
        // the widget's own range is wide; the control checks its limits itself
        edit->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
        edit->setMaximumDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
        // The edit emits this signal for changes made by code too. The pushing flag drops those,
        // so only user input reaches UserChanged and OnChange.
        QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, edit, [this](const QDateTime& dt) {
            if (pushing)
                return;
            Guarded([&] { UserChanged(dt); });
        });
    }
    // Turns what the edit shows into value_: restores the part the user cannot edit, clamps the
    // day to the limits, then updates the box before raising OnChange. With a latest date of
    // 45000, an entry of 45003.25 becomes 45000.25, keeping its time.
    void UserChanged(const QDateTime& dt)
    {
        TDateTime v = FromQDateTime(dt);
        // A time picker edits only the fraction, so the day comes from the stored value. With
        // value_ 45000.5 and 06:00 entered, the result is 45000.25 whatever day the edit carries.
        if (owner->kind_ == dtkTime)
            v = std::floor(double(owner->value_)) + (double(v) - std::floor(double(v)));
        // the user cannot go past the limits: the box snaps back to the nearest one
        const double day = std::floor(double(v));
        const double frac = double(v) - day;
        if (double(owner->minDate_) != 0 && day < std::floor(double(owner->minDate_)))
            v = std::floor(double(owner->minDate_)) + frac;
        if (double(owner->maxDate_) != 0 && day > std::floor(double(owner->maxDate_)))
            v = std::floor(double(owner->maxDate_)) + frac;
        // For a time picker v may differ from the edit merely because its day was replaced above,
        // so only date pickers count as snapped.
        const bool snapped = double(v) != double(FromQDateTime(dt)) && owner->kind_ == dtkDate;
        // Clamping can lead back to the value already held, for example when the user steps past
        // the limit while standing on it. The box then shows the refused date and must be pushed
        // back, but OnChange stays silent.
        if (double(v) == double(owner->value_)) {
            if (snapped)
                owner->Push();
            return;
        }
        // Stored before Push and Change, since Push displays value_ and an OnChange handler may
        // read it.
        owner->value_ = v;
        if (snapped)
            owner->Push();
        owner->Change();
    }
    // Applies the colours to the drop-down calendar. It depends on the month shown, so it has to
    // run again after each page change as well as after a colour change.
    void StyleCalendar()
    {
        QCalendarWidget* cal = edit->calendarWidget();
        if (!cal)
            return;
        const TMonthCalColors& cc = owner->calColors_;
        QPalette pal = cal->palette();
        pal.setColor(QPalette::Base, ToQColor(cc.MonthBackColor()));
        pal.setColor(QPalette::Window, ToQColor(cc.BackColor()));
        pal.setColor(QPalette::Text, ToQColor(cc.TextColor()));
        cal->setPalette(pal);
        // the days of the neighbouring months shown in the grid take the trailing colour
        const QDate first(cal->yearShown(), cal->monthShown(), 1);
        // Qt numbers Monday 1 to Sunday 7, so this steps back to the Monday on or before the 1st.
        // A month starting on Wednesday gives (3 + 6) % 7 = 2 days back; one starting on Monday
        // gives 0.
        const QDate gridStart = first.addDays(-((first.dayOfWeek() + 6) % 7));
        QTextCharFormat normal, trailing;
        normal.setForeground(ToQColor(cc.TextColor()));
        trailing.setForeground(ToQColor(cc.TrailingTextColor()));
        // A null date clears every date format. Without this, days coloured as trailing for the
        // previous page would keep that colour once their own month is shown.
        cal->setDateTextFormat(QDate(), QTextCharFormat());
        for (int i = 0; i < 42; ++i) {
            const QDate d = gridStart.addDays(i);
            cal->setDateTextFormat(d, d.month() == first.month() ? normal : trailing);
        }
    }
    NativeInput input;
    TDateTimePicker* owner;
    QDateTimeEdit* edit;
    // True while Push writes to the edit, and from the picker's destructor onwards.
    bool pushing = false;
    // Set once the calendar's signal and the pop-up's filter are attached, so that switching the
    // kind back and forth does not attach them twice.
    bool calendarHooked = false;
    // Reports the pop-up's Show and Hide events as OnDropDown and OnCloseUp. It returns false in
    // every case, so the pop-up still handles the events itself.
    struct PopupWatch : QObject
    {
        TDateTimePicker* owner = nullptr;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Show && owner->OnDropDown)
                Guarded([&] { owner->OnDropDown(owner); });
            else if (e->type() == QEvent::Hide && owner->OnCloseUp)
                Guarded([&] { owner->OnCloseUp(owner); });
            return false;
        }
    } popupWatch;
};

}

TDateTimePicker::TDateTimePicker(TComponent* AOwner)
    : TWinControl(AOwner), peer_(std::make_unique<platform::PickerPeer>(this)), value_(::Now())
{
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csCaptureMouse});
    takesFocusOnClick_ = true;
    Host()->setFocusPolicy(Qt::ClickFocus);
    // Focus given to the host widget is passed on to the edit, which is where typing has to
    // arrive.
    Host()->setFocusProxy(peer_->edit);
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 186, 21);
    calColors_.OnChange = [this](TObject*) { peer_->StyleCalendar(); };
    SetKind(dtkDate);
    FontChanged();
}

// Cuts the input filter's link to the control and leaves pushing set, so a late change signal from
// the edit does not call into a half-destroyed picker.
TDateTimePicker::~TDateTimePicker()
{
    peer_->input.control = nullptr;
    peer_->pushing = true;
}

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

// Shows value_ in the edit without it counting as user input. The signal is emitted inside
// setDateTime, so the flag needs to cover just that call.
void TDateTimePicker::Push()
{
    peer_->pushing = true;
    peer_->edit->setDateTime(platform::ToQDateTime(value_));
    peer_->pushing = false;
}

// Switches between date and time editing. Only the date kind has a calendar pop-up, which is
// hooked the first time it is available.
void TDateTimePicker::SetKind(TDateTimeKind v)
{
    kind_ = v;
    peer_->edit->setCalendarPopup(v == dtkDate);
    if (v == dtkDate) {
        if (auto* cal = peer_->edit->calendarWidget(); cal && !peer_->calendarHooked) {
            cal->setFirstDayOfWeek(Qt::Monday);
            // Paging changes which days belong to neighbouring months, so the day colours are
            // worked out afresh.
            QObject::connect(cal, &QCalendarWidget::currentPageChanged, cal, [this](int, int) { peer_->StyleCalendar(); });
            // the calendar sits in a pop-up window: its showing and hiding are the drop-down and the close-up
            if (QWidget* popup = cal->window())
                popup->installEventFilter(&peer_->popupWatch);
            peer_->calendarHooked = true;
        }
        peer_->StyleCalendar();
    }
    // Reapplies the stored format: if it is empty, the default for the new kind takes effect. This
    // also pushes the value into the edit.
    SetFormat(format_);
}

// The range check comes first, so a refused value leaves both value_ and the edit as they were.
// Setting by code does not raise OnChange.
void TDateTimePicker::SetDateTime(TDateTime v)
{
    CheckDateRange(v, minDate_, maxDate_);
    value_ = v;
    Push();
}

TDateTime TDateTimePicker::Date() const { return std::floor(double(value_)); }

// Replaces the day and keeps the time: 45010.9 set over 45000.25 gives 45010.25.
void TDateTimePicker::SetDate(TDateTime v)
{
    SetDateTime(std::floor(double(v)) + (double(value_) - std::floor(double(value_))));
}

TDateTime TDateTimePicker::Time() const { return double(value_) - std::floor(double(value_)); }

// The counterpart of SetDate: only the fraction of v is used and the stored day stays.
void TDateTimePicker::SetTime(TDateTime v)
{
    SetDateTime(std::floor(double(value_)) + (double(v) - std::floor(double(v))));
}

// Refuses a limit that would cross the latest date, before storing anything. A value below the new
// limit moves up to that day with its time kept, so 44990.25 under a limit of 45000 becomes
// 45000.25, without OnChange.
void TDateTimePicker::SetMinDate(TDateTime v)
{
    if (double(v) != 0 && double(maxDate_) != 0 && std::floor(double(v)) > std::floor(double(maxDate_)))
        throw EDateTimeError(QStringLiteral("The earliest date %1 is after the latest date %2")
                                 .arg(FormatDateTime(QStringLiteral("dd.mm.yyyy"), v),
                                      FormatDateTime(QStringLiteral("dd.mm.yyyy"), maxDate_)));
    minDate_ = v;
    if (double(v) != 0 && std::floor(double(value_)) < std::floor(double(v))) {
        value_ = std::floor(double(v)) + (double(value_) - std::floor(double(value_)));
        Push();
    }
}

// Mirrors SetMinDate: a value past the new limit moves down to it and keeps its time. Passing 0
// removes the limit.
void TDateTimePicker::SetMaxDate(TDateTime v)
{
    if (double(v) != 0 && double(minDate_) != 0 && std::floor(double(v)) < std::floor(double(minDate_)))
        throw EDateTimeError(QStringLiteral("The latest date %1 is before the earliest date %2")
                                 .arg(FormatDateTime(QStringLiteral("dd.mm.yyyy"), v),
                                      FormatDateTime(QStringLiteral("dd.mm.yyyy"), minDate_)));
    maxDate_ = v;
    if (double(v) != 0 && std::floor(double(value_)) > std::floor(double(v))) {
        value_ = std::floor(double(v)) + (double(value_) - std::floor(double(value_)));
        Push();
    }
}

// The text goes to Qt as it is, so Qt's letters apply: MM is the month and mm the minutes. An
// empty format stays empty in format_, and the default is picked here by kind.
void TDateTimePicker::SetFormat(const String& v)
{
    format_ = v;
    String f = v;
    if (f.isEmpty())
        f = kind_ == dtkDate ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("HH:mm:ss");
    peer_->edit->setDisplayFormat(f);
    Push();
}

bool TDateTimePicker::DroppedDown() const
{
    auto* cal = peer_->edit->calendarWidget();
    return cal && cal->isVisible();
}

// Does nothing for a time picker or when the state already matches. Showing and hiding the window
// triggers the popup filter, which raises OnDropDown and OnCloseUp.
void TDateTimePicker::SetDroppedDown(bool v)
{
    if (kind_ != dtkDate || v == DroppedDown())
        return;
    QCalendarWidget* cal = peer_->edit->calendarWidget();
    if (!cal)
        return;
    QWidget* popup = cal->window();
    if (v) {
        // Selected before the window appears, so the calendar opens on the picker's current date.
        cal->setSelectedDate(platform::ToQDate(value_));
        popup->move(peer_->edit->mapToGlobal(QPoint(0, peer_->edit->height())));
        popup->show();
    } else
        popup->hide();
}

String TDateTimePicker::DisplayText() const { return peer_->edit->text(); }

// Escape, Enter and Tab characters are not passed to the edit as text.
void TDateTimePicker::DefaultKeyChar(char16_t ch)
{
    if (ch == 27 || ch == 13 || ch == 9)
        return;
    peer_->input.SendChar(peer_->edit, ch);
}

void TDateTimePicker::DefaultHandler(TMessage& m)
{
    switch (m.Msg) {
    case WM_GETDLGCODE:
        // Claims arrows and characters for the picker, so that dialog navigation does not take
        // them.
        m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    // The frame is painted after the inherited handling so that it ends up on top.
    case WM_PAINT: {
        TWinControl::DefaultHandler(m);
        platform::PaintSunkenFrame(m, Width(), Height());
        return;
    }
    default:
        break;
    }
    TWinControl::DefaultHandler(m);
}

void TDateTimePicker::FontChanged()
{
    TWinControl::FontChanged();
    if (peer_)
        platform::StyleNative(peer_->edit, Font(), Color());
}

void TDateTimePicker::ColorChanged()
{
    TWinControl::ColorChanged();
    if (peer_)
        platform::StyleNative(peer_->edit, Font(), Color());
}

// Leaves 2 pixels on each side for the sunken frame: 186 by 21 gives an edit of 182 by 17. The max
// keeps a tiny control from asking for a negative size.
void TDateTimePicker::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (peer_)
        peer_->edit->setGeometry(2, 2, std::max(0, Width() - 4), std::max(0, Height() - 4));
}

// ---------------------------------------------------------------------------------------------------------
// Month calendar

namespace {
// MonthNames is indexed by month minus 1. DayNames starts on Monday and has to match the column
// order set by FirstCell.
const char* const MonthNames[] = {"Ianuarie", "Februarie", "Martie", "Aprilie", "Mai", "Iunie", "Iulie",
                                  "August", "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
const char* const DayNames[] = {"Lu", "Ma", "Mi", "Jo", "Vi", "Sa", "Du"};
}

// Selects today and shows its month. year_ and month_ hold the page on view, which can move away
// from date_.
TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    SetTabStop(true);
    takesFocusOnClick_ = true;
    SetColor(clWindow);
    SetBounds(0, 0, 191, 154);
    date_ = std::floor(double(::Date()));
    int day;
    DecodeDate(date_, year_, month_, day);
    calColors_.OnChange = [this](TObject*) { Invalidate(); };
}

// Drops the time, throws when outside the limits, then turns the page to the new date's month and
// raises OnChange. Setting the date already selected returns early, without an event or a page
// change.
void TMonthCalendar::SetDate(TDateTime v)
{
    v = std::floor(double(v));
    CheckDateRange(v, minDate_, maxDate_);
    if (double(v) == double(date_))
        return;
    date_ = v;
    int d;
    DecodeDate(date_, year_, month_, d);
    Invalidate();
    if (OnChange)
        OnChange(this);
}

// The new limit is stored before SetDate runs, because SetDate checks against it. Unlike in the
// picker, a date moved by the limit raises OnChange.
void TMonthCalendar::SetMinDate(TDateTime v)
{
    if (double(v) != 0 && double(maxDate_) != 0 && std::floor(double(v)) > std::floor(double(maxDate_)))
        throw EDateTimeError(QStringLiteral("The earliest date is after the latest date"));
    minDate_ = v;
    if (double(v) != 0 && double(date_) < std::floor(double(v)))
        SetDate(v);
    Invalidate();
}

void TMonthCalendar::SetMaxDate(TDateTime v)
{
    if (double(v) != 0 && double(minDate_) != 0 && std::floor(double(v)) < std::floor(double(minDate_)))
        throw EDateTimeError(QStringLiteral("The latest date is before the earliest date"));
    maxDate_ = v;
    if (double(v) != 0 && double(date_) > std::floor(double(v)))
        SetDate(v);
    Invalidate();
}

// Turns the page only; the selected date stays. Months outside 1 to 12 carry into the year: month
// 0 of 2024 is December 2023, and month 14 is February 2025.
void TMonthCalendar::ShowMonth(int year, int month)
{
    while (month < 1) { month += 12; --year; }
    while (month > 12) { month -= 12; ++year; }
    year_ = std::clamp(year, 1, 9999);
    month_ = month;
    Invalidate();
}

void TMonthCalendar::SetWeekNumbers(bool v)
{
    if (v == weekNumbers_)
        return;
    weekNumbers_ = v;
    Invalidate();
}

int TMonthCalendar::TitleHeight() const { return 22; }
// Divides the client width, less a 2-pixel margin on each side, into 7 columns, or 8 with week
// numbers. A width of 191 gives 187 / 7 = 26, or 187 / 8 = 23. The minimum of 1 keeps DayAtPos
// from dividing by zero.
int TMonthCalendar::CellWidth() const { return std::max(1, (ClientWidth() - 4) / (weekNumbers_ ? 8 : 7)); }
int TMonthCalendar::GridLeft() const { return 2 + (weekNumbers_ ? CellWidth() : 0); }
// Seven rows share the height below the title: one of day names and six of weeks. A height of 154
// gives (154 - 22 - 2) / 7 = 18.
int TMonthCalendar::CellHeight() const { return std::max(1, (ClientHeight() - TitleHeight() - 2) / 7); }

TDateTime TMonthCalendar::FirstCell() const
{
    const TDateTime first = EncodeDate(year_, month_, 1);
    const int dow = DayOfWeek(first);          // 1 = Sunday
    // Sunday gives (1 + 5) % 7 = 6 days back, Monday 0 and Wednesday 2, so the 1st always falls in
    // the first row.
    return double(first) - ((dow + 5) % 7);    // back to Monday
}

// Gives an empty rectangle for a day outside the 42 on view. Day index 10 lands in column 3 of the
// second week, and the extra 1 in the row skips the day names.
TRect TMonthCalendar::DayRect(TDateTime day) const
{
    const int i = int(std::floor(double(day)) - double(FirstCell()));
    if (i < 0 || i >= 42)
        return TRect();
    const int x = GridLeft() + (i % 7) * CellWidth();
    const int y = TitleHeight() + CellHeight() * (1 + i / 7);
    return TRect(x, y, x + CellWidth(), y + CellHeight());
}

TRect TMonthCalendar::WeekNumberRect(int row) const
{
    if (!weekNumbers_ || row < 0 || row >= 6)
        return TRect();
    const int y = TitleHeight() + CellHeight() * (1 + row);
    return TRect(2, y, 2 + CellWidth(), y + CellHeight());
}

// The reverse of DayRect, returning 0 when the point is on no day. With GridLeft 2 and cells of 26
// by 18, the point (60, 62) is column 2, row 1, so the result is FirstCell plus 9.
TDateTime TMonthCalendar::DayAtPos(const TPoint& p) const
{
    const int row = (p.Y - TitleHeight()) / CellHeight() - 1;
    const int col = (p.X - GridLeft()) / CellWidth();
    // Integer division rounds towards zero, so a point just left of the grid would also compute
    // column 0; the comparison with GridLeft excludes it.
    if (p.Y < TitleHeight() + CellHeight() || p.X < GridLeft() || row < 0 || row >= 6 || col < 0 || col >= 7)
        return 0;
    return double(FirstCell()) + row * 7 + col;
}

// Paint draws the arrows in these rectangles and MouseDown tests the same ones, so picture and
// click area stay together.
TRect TMonthCalendar::PrevRect() const { return TRect(4, 3, 20, TitleHeight() - 3); }
TRect TMonthCalendar::NextRect() const { return TRect(ClientWidth() - 20, 3, ClientWidth() - 4, TitleHeight() - 3); }

// The route for user input: a day outside the limits is refused with false, where SetDate would
// throw.
bool TMonthCalendar::Pick(TDateTime d)
{
    d = std::floor(double(d));
    if ((double(minDate_) != 0 && d < std::floor(double(minDate_))) ||
        (double(maxDate_) != 0 && d > std::floor(double(maxDate_))))
        return false;
    SetDate(d);
    return true;
}

void TMonthCalendar::Paint()
{
    TCanvas* c = Canvas();
    const TRect all = ClientRect();
    c->Brush()->SetColor(calColors_.MonthBackColor());
    c->FillRect(all);
    // title: the month and the year between the two arrows
    c->Brush()->SetColor(calColors_.TitleBackColor());
    c->FillRect(TRect(0, 0, all.Right, TitleHeight()));
    c->Font()->Assign(Font());
    c->Font()->SetColor(calColors_.TitleTextColor());
    c->Font()->SetStyle({fsBold});
    TRect tr(0, 0, all.Right, TitleHeight());
    // Needs month_ within 1 to 12, which DecodeDate and ShowMonth both ensure.
    DrawText(c, QStringLiteral("%1 %2").arg(QString::fromLatin1(MonthNames[month_ - 1])).arg(year_), tr,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    c->Brush()->SetColor(calColors_.TitleTextColor());
    c->Pen()->SetColor(calColors_.TitleTextColor());
    const TRect pr = PrevRect(), nr = NextRect();
    const int my = (pr.Top + pr.Bottom) / 2;
    c->Polygon({TPoint(pr.Left + 4, my), TPoint(pr.Right - 4, my - 5), TPoint(pr.Right - 4, my + 5)});
    c->Polygon({TPoint(nr.Right - 4, my), TPoint(nr.Left + 4, my - 5), TPoint(nr.Left + 4, my + 5)});
    // day names, then six weeks
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetStyle({});
    c->Font()->SetColor(calColors_.TitleBackColor());
    const int left = GridLeft();
    for (int i = 0; i < 7; ++i) {
        TRect r(left + i * CellWidth(), TitleHeight(), left + (i + 1) * CellWidth(), TitleHeight() + CellHeight());
        DrawText(c, QString::fromLatin1(DayNames[i]), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    c->Pen()->SetColor(calColors_.TitleBackColor());
    c->MoveTo(left, TitleHeight() + CellHeight() - 1);
    c->LineTo(left + 7 * CellWidth(), TitleHeight() + CellHeight() - 1);
    const TDateTime first = FirstCell();
    if (weekNumbers_) {
        // a week is numbered by its Monday, which may lie in the year before or after the month shown
        for (int row = 0; row < 6; ++row) {
            TRect r = WeekNumberRect(row);
            DrawText(c, QString::number(WeekOf(double(first) + row * 7)), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        const int x = left - 1;
        c->MoveTo(x, TitleHeight() + CellHeight());
        c->LineTo(x, TitleHeight() + CellHeight() * 7);
    }
    for (int i = 0; i < 42; ++i) {
        const TDateTime d = double(first) + i;
        int y, m, dd;
        DecodeDate(d, y, m, dd);
        TRect r = DayRect(d);
        // Colour goes by precedence: the selected day first, then days of a neighbouring month,
        // then days outside the limits in grey, then the normal text colour.
        const bool outside = (double(minDate_) != 0 && double(d) < std::floor(double(minDate_))) ||
                             (double(maxDate_) != 0 && double(d) > std::floor(double(maxDate_)));
        if (double(d) == double(date_)) {
            // The brush is solid only for this fill and then clear again, so that day numbers are
            // drawn without a background box.
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(calColors_.TitleBackColor());
            c->FillRect(r);
            c->Brush()->SetStyle(bsClear);
            c->Font()->SetColor(calColors_.TitleTextColor());
        } else
            c->Font()->SetColor(m != month_ ? calColors_.TrailingTextColor() : outside ? clGrayText : calColors_.TextColor());
        DrawText(c, QString::number(dd), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    // The next Paint sets only the brush colour before its first fill, so the brush is left solid
    // here.
    c->Brush()->SetStyle(bsSolid);
}

// A click on a day of a neighbouring month selects it, and SetDate then turns the page there. The
// inherited handler runs last and so sees the new state.
void TMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft) {
        if (CanFocus())
            SetFocus();
        const TPoint p(X, Y);
        if (PrevRect().Contains(p))
            ShowMonth(year_, month_ - 1);
        else if (NextRect().Contains(p))
            ShowMonth(year_, month_ + 1);
        else if (const TDateTime d = DayAtPos(p); double(d) != 0)
            Pick(d);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

// The inherited handler runs first; if it sets Key to 0, the switch matches nothing and the date
// stays. Keys handled here are zeroed even when Pick refuses the day.
void TMonthCalendar::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    int days = 0;
    switch (Key) {
    case VK_LEFT: days = -1; break;
    case VK_RIGHT: days = 1; break;
    case VK_UP: days = -7; break;
    case VK_DOWN: days = 7; break;
    case VK_PRIOR: case VK_NEXT: {
        int y, m, d;
        DecodeDate(date_, y, m, d);
        m += Key == VK_PRIOR ? -1 : 1;
        if (m < 1) { m = 12; --y; }
        if (m > 12) { m = 1; ++y; }
        // Keeps the day within the target month: Page Up from 31 March gives 28 February, or the
        // 29th in a leap year.
        d = std::min(d, DaysInAMonth(y, m));
        Pick(EncodeDate(y, m, d));
        Key = 0;
        return;
    }
    default:
        return;
    }
    Pick(double(date_) + days);
    Key = 0;
}

void TMonthCalendar::DefaultHandler(TMessage& m)
{
    if (m.Msg == WM_GETDLGCODE) {
        // Without this, a dialog would use the arrow keys to move between controls and KeyDown
        // would not get them.
        m.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::DefaultHandler(m);
}
