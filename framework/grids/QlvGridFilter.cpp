/*
 * Runs the filter row above a data grid and decides which records its texts let through. Keys
 * typed in the row reach GFilterKeyPress, and Enter leads to DoFiltrate, which either leaves the
 * work to the OnDoFiltrare handler or collects the cell texts in FilterList and installs
 * FilterRecord on the dataset. FilterRecord passes each text to QlvFilterAccepts, which splits it
 * into terms and evaluates them by data type. Filter cells are matched to grid columns by counting
 * visible columns, so the row must be resized whenever visibility changes. The same counting
 * appears in several methods and has to stay identical.
 */
#include "framework/grids/QlvGridFilter.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvEditMiniFilter.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/QlvHolder.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"
#include "framework/data/QlvDataEnv.h"

#include <cmath>
#include <exception>

namespace
{
// One parsed condition. Without a delimiter the whole value is in Lower; with one, either side may
// be empty, which means an open limit.
struct TTerm
{
    bool Negate = false, Exact = false, HasDelim = false;
    String Lower, Upper;
};

// "!=5" gives Negate, Exact and Lower "5"; ">=10" gives Exact and Lower ">10"; "10/20" with "/" as
// delimiter gives Lower "10" and Upper "20". The equals sign is removed wherever it stands, so the
// evaluators look for ">" and "<" alone and read Exact.
TTerm SplitTerm(String t)
{
    TTerm r;
    if (t.startsWith('!'))
    {
        r.Negate = true;
        t.remove(0, 1);
    }
    if (t.contains('='))
    {
        r.Exact = true;
        t.remove('=');
    }
    const String d = Quelvar_Cond_Delimiter.isEmpty() ? String("/") : Quelvar_Cond_Delimiter;
    // Pos counts from 1 and returns 0 when nothing is found, so "/20" gives p = 1, an empty Lower
    // and Upper "20". Only the first delimiter splits; a later one stays in Upper.
    const int p = Pos(d, t);
    if (p > 0)
    {
        r.HasDelim = true;
        r.Lower = Copy(t, 1, p - 1);
        r.Upper = LeftStr(Copy(t, p + Length(d)), 255);
    }
    else
        r.Lower = t;
    return r;
}

// Text that is no number makes the conversion throw; QlvFilterAccepts catches this and treats the
// term as met.
double Num(const String &s)
{
    return StrToFloat(s.trimmed());
}

bool NumberTerm(const TTerm &t, TField *f)
{
    const double F = f->AsFloat();
    const String &lo = t.Lower;
    if (lo.isEmpty() && t.HasDelim)
        return F <= Num(t.Upper);
    // "<>" has to be tested before "<", because it starts with the same character and "<>5" would
    // otherwise be read as less than ">5".
    if (lo.startsWith("<>"))
        return F != Num(Copy(lo, 3));
    if (lo.startsWith('>'))
        return t.Exact ? F >= Num(Copy(lo, 2)) : F > Num(Copy(lo, 2));
    if (lo.startsWith('<'))
        return t.Exact ? F <= Num(Copy(lo, 2)) : F < Num(Copy(lo, 2));
    if (t.HasDelim && !t.Upper.isEmpty())
    {
        const double v1 = Num(lo), v2 = Num(t.Upper);
        // An interval typed the wrong way round, such as "20/10", places no restriction and lets
        // the record through.
        return v1 > v2 || (v1 <= F && F <= v2);
    }
    if (t.HasDelim)
        return F >= Num(lo);
    if (t.Exact)
        return F == Num(lo);
    // A bare number is searched for within the displayed digits, so "12" also finds 3120. Equality
    // needs the "=" sign.
    return f->AsString().toUpper().contains(lo);
}

// The field text is upper-cased but the term is not, so the caller must pass the filter text in
// upper case. "AB/" matches texts that begin with AB, "=AB" the exact text and "AB" one that
// contains it.
bool TextTerm(const TTerm &t, TField *f)
{
    const String T = f->AsString().toUpper();
    if (t.HasDelim)
        return T.startsWith(t.Lower);
    if (t.Exact)
        return T == t.Lower;
    return T.contains(t.Lower);
}

// Day, month and year of a date text; all 0 when it is no date, missing parts 0
struct TDateParts
{
    int D = 0, M = 0, Y = 0;
    // The year is not part of the test: a date counts as full once its day and month are given.
    bool Full() const { return D > 0 && M > 0; }
};

TDateParts ReadDate(const String &s)
{
    TDateParts r;
    // A text that does not contain the configured separator is split at a dot, so dotted dates are
    // also understood under other settings.
    QChar sep = FormatSettings().DateSeparator;
    if (!s.contains(sep))
        sep = '.';
    const QStringList p = s.trimmed().split(sep);
    bool ok[3] = {true, true, true};
    // Parts are read from the right, the year being the last: "15.3.2024" is a day, "3.2024" a
    // month and "2024" a year. One part that is no number discards the whole date.
    if (p.size() == 3)
    {
        r.D = p[0].toInt(&ok[0]);
        r.M = p[1].toInt(&ok[1]);
        r.Y = p[2].toInt(&ok[2]);
    }
    else if (p.size() == 2)
    {
        r.M = p[0].toInt(&ok[0]);
        r.Y = p[1].toInt(&ok[1]);
    }
    else if (p.size() == 1)
        r.Y = p[0].toInt(&ok[0]);
    if (!ok[0] || !ok[1] || !ok[2])
        return TDateParts();
    return r;
}

// The date with missing parts as the first (Start) or the last day of the period; false when invalid
bool Bound(TDateParts p, bool Start, double &out)
{
    if (p.M == 0)
        p.M = Start ? 1 : 12;
    if (p.D == 0)
        p.D = Start ? 1 : (p.Y > 0 && p.M >= 1 && p.M <= 12 ? DaysInAMonth(p.Y, p.M) : 0);
    if (!IsValidDate(p.Y, p.M, p.D))
        return false;
    out = EncodeDate(p.Y, p.M, p.D);
    return true;
}

bool DateTerm(const TTerm &t, TField *f)
{
    const double F = f->AsDateTime();
    String lo = t.Lower;
    double a = 0, b = 0;
    // Only an upper limit is given. Here, as in the other branches, a date that cannot be read
    // places no restriction, so a half-typed date does not empty the grid.
    if (lo.isEmpty() && t.HasDelim)
        return !Bound(ReadDate(t.Upper), false, b) || F <= b;
    // The order of the operators matters: "<>" must come before "<", which is also its first
    // character. Checking op[1] and op[0] afterwards tells the three apart.
    for (const char *op : {"<>", ">", "<"})
        if (lo.startsWith(op))
        {
            const TDateParts d = ReadDate(Copy(lo, int(strlen(op)) + 1));
            if (!d.Full())
            {
                // before a partial date the operator is ignored: the month or the year is meant
                lo = Copy(lo, int(strlen(op)) + 1);
                break;
            }
            if (!Bound(d, true, a))
                return true;
            if (op[1] == '>')
                return F != a;
            if (op[0] == '>')
                return t.Exact ? F >= a : F > a;
            return t.Exact ? F <= a : F < a;
        }
    if (t.HasDelim && !t.Upper.isEmpty())
    {
        // The left date is taken at the start of its period and the right one at the end, so
        // "2.2024/3.2024" runs from 1 February to 31 March. A reversed interval accepts the
        // record.
        if (!Bound(ReadDate(lo), true, a) || !Bound(ReadDate(t.Upper), false, b) || b < a)
            return true;
        return a <= F && F <= b;
    }
    const TDateParts d = ReadDate(lo);
    if (t.HasDelim)
        return !Bound(d, true, a) || F >= a;
    if (d.Full())
        return !Bound(d, true, a) || F == a;
    if (!Bound(d, true, a) || !Bound(d, false, b))
        return true;
    // A month or a year matches as a whole period. Comparing with b + 1 keeps the entire last day,
    // since the time of day is the fraction of the date value.
    return a <= F && F < b + 1;
}

bool IsYesNoPickList(TStrings *pl)
{
    return pl && pl->Count() == 2 && pl->Strings(0).startsWith("0==");
}

// Translates the typed caption into the number the field stores, which is the entry's place in the
// pick list. The first matching entry wins, and a text that matches none rejects the record.
bool CodedTerm(const TTerm &t, TField *f, TStrings *pl)
{
    String term = t.Lower;
    // The delimiter has no interval meaning in a caption, so the term is put together again before
    // it is compared with the entries.
    if (t.HasDelim)
        term += Quelvar_Cond_Delimiter + t.Upper;
    int code = -1;
    for (int i = 0; i < pl->Count() && code < 0; ++i)
    {
        const String e = pl->Strings(i).toUpper();
        // In a search without "=", a list whose first entry starts with "0" is numbered from 0 and
        // others from 1: "B" in the list A, B is found at i = 1 and gives code 2.
        if (t.Exact ? e == term : e.contains(term))
            code = t.Exact || !pl->Strings(0).startsWith('0') ? i + 1 : i;
    }
    return code >= 0 && f->AsFloat() == code;
}

bool EvalTerm(const TTerm &t, TField *f, int DataType, TStrings *pl)
{
    const bool coded = (DataType == 0 || DataType == 3) && pl && pl->Count() > 0;
    // Handles yes/no fields without a pick list, and text columns whose list is a yes/no one. A D
    // anywhere in the term means 1 and its absence 0, so "DA" and "D" select 1 and "NU" selects 0.
    // The term must be in upper case.
    if ((DataType == 3 && !coded) || (DataType == 0 && IsYesNoPickList(pl)))
    {
        const String whole = t.Lower + (t.HasDelim ? Quelvar_Cond_Delimiter + t.Upper : String());
        return f->AsFloat() == (whole.contains('D') ? 1 : 0);
    }
    if (coded)
        return CodedTerm(t, f, pl);
    switch (DataType)
    {
    case 1:
        return NumberTerm(t, f);
    case 2:
        return DateTerm(t, f);
    default:
        return TextTerm(t, f);
    }
}
} // namespace

// Evaluates the terms from left to right with no precedence between ";" (or) and "&" (and):
// "A;B&C" means (A or B) and C. Text is expected in upper case. A missing field accepts the
// record.
bool QlvFilterAccepts(const String &Text, TField *Field, int DataType, TStrings *PickList)
{
    if (!Field)
        return true;
    bool result = true, first = true;
    QChar conn;
    String rest = Text;
    while (true)
    {
        const int a = Pos(";", rest), b = Pos("&", rest);
        // The nearer of the two connectors ends the term; 0 means that one was not found. The cut
        // is counted from 1, so the connector itself is at rest[cut - 1].
        const int cut = a == 0 ? b : (b == 0 ? a : std::min(a, b));
        const String term = cut == 0 ? rest : Copy(rest, 1, cut - 1);
        const QChar next = cut == 0 ? QChar() : rest[cut - 1];
        rest = cut == 0 ? String() : Copy(rest, cut + 1);
        const TTerm t = SplitTerm(term);
        // An empty term ends the evaluation with the result so far. This also closes the loop, as
        // rest is empty after the last term. "A;" therefore equals "A", and an empty text accepts
        // the record.
        if (t.Lower.isEmpty() && t.Upper.isEmpty())
            return result;
        bool r = true;
        try
        {
            r = EvalTerm(t, Field, DataType, PickList);
            if (t.Negate)
                r = !r;
        }
        catch (const std::exception &)
        {
            // A term that cannot be evaluated counts as met, whether or not it is negated, because
            // this overwrites r.
            r = true;
        }
        if (first)
            result = r;
        else if (conn == ';')
            result = result || r;
        else
            result = result && r;
        first = false;
        // The connector found after this term joins it with the next one, so it is kept for the
        // following pass.
        conn = next;
        if (cut < 0)
            break;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------------------------
// The filter row of a data grid

namespace
{
bool Designing(TComponent *c)
{
    return c->ComponentState().Contains(csDesigning);
}
bool Loading(TComponent *c)
{
    return c->ComponentState().Contains(csLoading);
}
bool ControlsOff(TQlvDBCustomGrid *g)
{
    // Without a data source or dataset there is nothing disabled, so the answer is false and the
    // handlers go on.
    TDataSet *ds = g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    return ds && ds->ControlsDisabled();
}
// The filter cell editor: a plain editor whose popup menu the owner sets
class TQlvSGridInplaceEdit : public TInplaceEdit
{
public:
    using TInplaceEdit::TInplaceEdit;

protected:
    // Leaving the editor for a control outside the filter row leaves the filter row itself
    void DoExit() override
    {
        TInplaceEdit::DoExit();
        auto *g = dynamic_cast<TQlvStringGrid *>(Parent());
        TCustomForm *f = GetParentForm();
        if (g && g->OnExit && f && f->ActiveControl() != g && f->ActiveControl() != this)
            g->OnExit(g);
    }
};
} // namespace

TInplaceEdit *TQlvStringGrid::CreateEditor()
{
    auto *e = new TQlvSGridInplaceEdit(this);
    // The editor takes the menu the grid has at this moment. SetFilterGrid sets the menu on an
    // editor that already exists.
    e->SetPopupMenu(PopupMenu());
    return e;
}

// The k-th visible grid column, counted from 1, is in filter column GFilterStartCol() + k. With
// one fixed column the start is 0 and the first data cell is column 1.
int TQlvDBCustomGrid::GFilterStartCol() const
{
    return FFilterRow ? FFilterRow->FixedCols() - 1 : 0;
}

// The reverse of that count: with one fixed column and grid columns A, B hidden and C, filter
// column 2 gives C, index 2. Fixed cells and columns past the last visible one give -1.
int TQlvDBCustomGrid::FilterCellColumn(int FilterCol)
{
    int k = FilterCol - GFilterStartCol();
    if (k < 1)
        return -1;
    for (int i = 0; i < Columns()->Count(); ++i)
        if (Column(i)->Visible() && --k == 0)
            return i;
    return -1;
}

void TQlvDBCustomGrid::SetFilterGrid(TQlvStringGrid *Grid)
{
    if (FFilterRow == Grid)
        return;
    FFilterRow = Grid;
    FilterGrid = Grid;
    if (!Grid)
        return;
    Grid->DataGrid = this;
    Grid->OnKeyPress = [this](TObject *, char16_t &Key) { GFilterKeyPress(Key); };
    Grid->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState Shift) { GFilterKeyDown(Key, Shift); };
    Grid->OnTopLeftChanged = [this](TObject *) { GFilterTopLeftChanged(); };
    Grid->OnMouseDown = [this](TObject *, TMouseButton B, TShiftState, int X, int Y) { GFilterMouseDown(B, X, Y); };
    Grid->OnExit = [this](TObject *) { AddWizFilter(); };
    Grid->OnEnter = [](TObject *) {};
    // Default drawing is switched off, so GFilterDrawCell has to paint both background and text;
    // without it the cells would stay unpainted.
    Grid->SetDefaultDrawing(false);
    Grid->OnDrawCell = [this](TObject *, int ACol, int ARow, TRect R, TGridDrawState) { GFilterDrawCell(ACol, ARow, R); };
    ShowFilterColumns();
    InitFilterGrid();
    // The popup menu is created once with the data grid as its owner and reused when another
    // filter row is attached.
    if (!FFilterPopup)
    {
        FFilterPopup = new TPopupMenu(this);
        FFilterPopup->OnPopup = [this](TObject *Sender) { FilterPopupPopup(Sender); };
    }
    Grid->SetPopupMenu(FFilterPopup);
    if (Grid->InplaceEditor())
        Grid->InplaceEditor()->SetPopupMenu(FFilterPopup);
}

void TQlvDBCustomGrid::GFilterDrawCell(int ACol, int ARow, const TRect &Rect)
{
    if (!FFilterRow)
        return;
    TCanvas *c = FFilterRow->Canvas();
    c->Brush()->SetColor(FFilterRow->Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(Rect);
    c->TextOut(Rect.Left + 2, Rect.Top + 2, FFilterRow->Cells(ACol, ARow));
}

void TQlvDBCustomGrid::InitFilter()
{
    if (!FFilterRow)
        return;
    // Enabled must be set first, because InitFilterGrid uses it to choose between opening the
    // editor and handing the focus to the data grid.
    FFilterRow->SetEnabled(UseFilter);
    ShowFilterColumns();
}

void TQlvDBCustomGrid::ShowFilterColumns()
{
    ResizeFilterColumns();
    InitFilterGrid();
}

void TQlvDBCustomGrid::InitFilterGrid()
{
    if (Designing(this) || !FFilterRow)
        return;
    FSearchText.clear();
    RepaintSearchTitle();
    SetSearchMode(false);
    FFilterRow->Invalidate();
    // The current cell goes to the first data column, provided the row has one beyond the fixed
    // columns.
    if (FFilterRow->ColCount() > FFilterRow->FixedCols())
        FFilterRow->SetCol(FFilterRow->FixedCols());
    if (FFilterRow->Enabled())
    {
        FFilterRow->SetEditorMode(true);
        try
        {
            if (!SkipFocus && !Loading(FFilterRow) && FFilterRow->Visible() && FFilterRow->CanFocus())
                FFilterRow->SetFocus();
        }
        catch (const std::exception &)
        {
            // a filter row that cannot take the focus stays as it is
        }
    }
    else
    {
        FFilterRow->SetEditorMode(false);
        if (!SkipFocus && CanFocus())
            SetFocus();
    }
}

void TQlvDBCustomGrid::ResizeFilterColumns()
{
    if (!FFilterRow || Designing(this) || Loading(this))
        return;
    int count = Columns()->Count() + FFilterRow->FixedCols();
    int next = FFilterRow->FixedCols();
    for (int i = 0; i < Columns()->Count(); ++i)
        if (!Column(i)->Visible())
            --count;
    // At least one non-fixed column remains even when no grid column is visible. With 5 columns, 2
    // of them hidden, and 1 fixed column, the row gets 4.
    FFilterRow->SetColCount(std::max(count, FFilterRow->FixedCols() + 1));
    for (int i = 0; i < Columns()->Count(); ++i)
        if (Column(i)->Visible())
            FFilterRow->SetColWidths(next++, Column(i)->Width() + GFilterStartCol());
}

void TQlvDBCustomGrid::GFilterTopLeftChanged()
{
    // Scrolling the grid from here calls TopLeftChanged, which would scroll the filter row again.
    // Each side sets its own flag while it works, and both handlers return when either flag is
    // set.
    if (SkipLeftChangeF || SkipLeftChangeG || !FFilterRow)
        return;
    SkipLeftChangeF = true;
    try
    {
        const int left = FFilterRow->LeftCol();
        if (left >= IndicatorOffset() && left < ColCount())
            SetLeftCol(left);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("SetLeftCol");
    }
    SkipLeftChangeF = false;
}

// The filter row follows the grid's widths and horizontal scrolling
void TQlvDBCustomGrid::ColWidthsChanged()
{
    TCustomDBGrid::ColWidthsChanged();
    ResizeFilterColumns();
}

void TQlvDBCustomGrid::TopLeftChanged()
{
    TCustomDBGrid::TopLeftChanged();
    if (SkipLeftChangeG || SkipLeftChangeF || !FFilterRow)
        return;
    // The counterpart of the flag in GFilterTopLeftChanged. It has to be cleared after a failed
    // scroll as well, which is why the exception is caught before the reset; otherwise the two
    // grids would stop following each other.
    SkipLeftChangeG = true;
    try
    {
        if (LeftCol() < FFilterRow->ColCount())
            FFilterRow->SetLeftCol(LeftCol());
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("FFilterRow SetLeftCol");
    }
    SkipLeftChangeG = false;
}

void TQlvDBCustomGrid::GFilterKeyPress(char16_t &Key)
{
    if (Designing(this) || !FFilterRow)
        return;
    // These two control characters go straight to the editor and are not recorded in the key
    // buffer.
    if (Key == 3 || Key == 22)
        return;
    AddCHARToWizBuffer(QChar(Key), 0, FKeysBufferFilter);
    const int fc = FFilterRow->Col();
    const int ci = FilterCellColumn(fc);
    if (Key == 13)
    {
        Key = 0;
        if (FFilterRow->OnProcessCodBare)
            FFilterRow->OnProcessCodBare(FFilterRow);
        if (FFilterRow->EditorMode())
            FFilterRow->SetEditorMode(false), FFilterRow->SetEditorMode(true);
        DoFiltrate();
        return;
    }
    if (Key == 27)
    {
        Key = 0;
        // Escape is consumed in the filter row and posted to the active form, so the form handles
        // it after this handler has returned.
        if (TCustomForm *f = Screen->ActiveForm())
            PostMessage(f->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    if (fc <= GFilterStartCol() || ci < 0)
        return;
    TQlvDBColumn *c = Column(ci);
    // Typing is blocked in the cells of columns that cannot be filtered and in the cell of the
    // selector column.
    if (!c->IsFiltered || (SeparatorMode != smsNone && ci == FSeparatorColumn))
    {
        Key = 0;
        return;
    }
    if (Key < 32)
        return;
    QChar k(Key);
    CheckFilterKeyPress(c->DataType, k);
    Key = k.unicode();
    if (Key == '=' && c->DataType == 1)
    {
        TInplaceEdit *e = FFilterRow->InplaceEditor();
        const String t = e ? e->Text() : FFilterRow->Cells(fc, 0);
        const int pos = e ? e->SelStart() : t.size();
        // In a number column "=" is accepted at the start or directly after one of "!", "<" and
        // ">". With the caret at 1 it passes in ">5" and is dropped in "15".
        const bool atStart = pos == 0 || (pos == 1 && String("!<>").contains(t[0]));
        if (!atStart)
            Key = 0;
    }
}

void TQlvDBCustomGrid::GFilterKeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Loading(this) || !Visible() || !CanFocus() || Designing(this) || ControlsOff(this))
        return;
    AddVKToWizBuffer(Key,
                     (Shift.Contains(ssShift) ? ssQlvShift : 0) | (Shift.Contains(ssAlt) ? ssQlvAlt : 0) |
                         (Shift.Contains(ssCtrl) ? ssQlvCtrl : 0),
                     FKeysBufferFilter);
    // Down leaves the filter row for the records, moving the focus to the data grid without
    // running the filter.
    if (Key == VK_DOWN)
    {
        if (FFilterRow->EditorMode())
            FFilterRow->SetEditorMode(false), FFilterRow->SetEditorMode(true);
        SetFocus();
        Key = 0;
    }
    else if (Key == VK_F1 && Shift.Contains(ssAlt))
    {
        FilterPopupPopup(this);
        Key = 0;
    }
    else if (Key == VK_F3)
    {
        // a search window with its information panel open keeps F3 to itself
        TCustomForm *f = Screen->ActiveForm();
        auto *sf = dynamic_cast<TQlvSForm *>(f);
        if (f && !(sf && sf->PInfo->Visible()))
            PostMessage(f->Handle(), WM_KEYDOWN, VK_F3, 0);
        PostMessage(FFilterRow->Handle(), WM_SETFOCUS, 0, 0);
        Key = 0;
    }
}

void TQlvDBCustomGrid::GFilterMouseDown(TMouseButton Button, int X, int Y)
{
    if (ControlsOff(this) || !FFilterRow)
        return;
    int c = -1, r = -1;
    FFilterRow->MouseToCell(X, Y, c, r);
    if (c >= 0 && c < FFilterRow->FixedCols() && FFilterRow->ColCount() > 1)
        FFilterRow->SetCol(1);
    // the filter popup opens the mini-filter at the release; opening it here too would show it twice
    if (Button == mbRight && !(FFilterRow->PopupMenu() == FFilterPopup && FFilterPopup->AutoPopup()))
        FilterPopupPopup(this);
}

// Both the popup menu event and Alt+F1 end here, and the mini-filter dialog opens for the current
// cell. The chosen term is added to the cell; the records change only when DoFiltrate runs.
void TQlvDBCustomGrid::FilterPopupPopup(TObject *)
{
    if (!FFilterRow)
        return;
    const int fc = FFilterRow->Col();
    const int ci = FilterCellColumn(fc);
    if (fc <= GFilterStartCol() || ci < 0 || (SeparatorMode != smsNone && ci == FSeparatorColumn))
        return;
    TQlvDBColumn *c = Column(ci);
    GetEditMiniFilter(FFilterRow, c->Title()->Caption(), c->DataType);
}

void TQlvDBCustomGrid::AddWizFilter()
{
    if (Loading(this) || !FFilterRow || FKeysBufferFilter.isEmpty())
        return;
    if (Qlv_WizzStarted && !DBEditFormName(FFilterRow).isEmpty() && Qlv_Memo)
    {
        String hint = Hint();
        hint.remove('&');
        hint.remove('#');
        Qlv_Memo->Lines()->Add(GetNumeTestare(FFilterRow) + FFilterRow->Name() + "', '" +
                               QlvWizQuote(FKeysBufferFilter) + "', '" + QlvWizQuote(hint) + "');");
    }
    // The buffer is emptied even when nothing was recorded, so the next visit to the filter row
    // starts with its own keys.
    FKeysBufferFilter.clear();
}

// Clears from the given filter column to the right. Negative values start at 0, which is what
// happens with FSeparatorColumn + 1 when there is no selector.
void TQlvDBCustomGrid::ClearFilterCells(int Index)
{
    if (!FFilterRow)
        return;
    for (int i = std::max(Index, 0); i < FFilterRow->ColCount(); ++i)
        FFilterRow->SetCells(i, 0, String());
    // An editor standing on a cleared cell must be emptied too, or ComposeFilter would write its
    // old text back.
    if (TInplaceEdit *e = FFilterRow->InplaceEditor())
        if (FFilterRow->Col() >= Index)
            e->SetText(String());
}

void TQlvDBCustomGrid::ClearFilterList()
{
    FilterList.reset();
}

void TQlvDBCustomGrid::CalcelAllFilters()
{
    ClearFilterCells(0);
    ClearFilterList();
    // The filter has to run again after the clearing, since emptying the cells does not by itself
    // take the record filter off the dataset.
    DoFiltrate();
}

void TQlvDBCustomGrid::CreateFiltered(const String &WhereBuf)
{
    if (OnCreateFiltered)
        OnCreateFiltered(WhereBuf);
}

// Returns the SQL condition of the visible columns and, as a side effect, fills FilterCaption with
// its readable form. It also changes the row: pending editor text is stored and cells of
// unfilterable columns are emptied.
String TQlvDBCustomGrid::ComposeFilter()
{
    FilterCaption.clear();
    String cond;
    if (Designing(this) || !FFilterRow)
        return cond;
    // the editor's pending text belongs to its cell
    if (FFilterRow->EditorMode() && FFilterRow->InplaceEditor())
        FFilterRow->SetCells(FFilterRow->Col(), 0, FFilterRow->InplaceEditor()->Text());
    int k = 0;
    for (int i = 0; i < Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Column(i);
        if (!c->Visible())
            continue;
        // The counter advances for each visible column, also for those skipped below, because the
        // cell position depends on it.
        const int fc = GFilterStartCol() + ++k;
        if (fc >= FFilterRow->ColCount())
            continue;
        if (!c->IsFiltered)
        {
            FFilterRow->SetCells(fc, 0, String());
            continue;
        }
        String text = FFilterRow->Cells(fc, 0).toUpper();
        if (text.isEmpty())
            continue;
        bool orJoin = false;
        // A leading ";" joins this column to the preceding ones with "or" instead of "and". On the
        // first condition it has no effect, as there is nothing to join.
        if (text.startsWith(';'))
        {
            orJoin = true;
            text.remove(0, 1);
        }
        String readable;
        const String one = ConditieSQLFromFilter(c->Title()->Caption(), c->FieldName(), text, c->DataType, readable,
                                                 c->TranslateValue() ? c->PickList() : nullptr);
        if (one.isEmpty())
            continue;
        if (!cond.isEmpty())
        {
            cond += orJoin ? "or" : "and";
            FilterCaption += orJoin ? " sau " : " si ";
        }
        // The parentheses keep the alternatives within one cell together when columns are joined:
        // two filled cells give "(first)and(second)".
        cond += "(" + one + ")";
        FilterCaption += readable;
    }
    if (!FilterCaption.isEmpty())
        FilterCaption.remove(0, 1);
    return cond;
}

// A record passes only if each listed column accepts it, and the first rejection ends the check.
// Entries whose column or field no longer exists are ignored.
void TQlvDBCustomGrid::FilterRecord(TDataSet *DataSet, bool &Accept)
{
    Accept = true;
    if (!FilterList)
        return;
    for (const auto &[text, ci] : *FilterList)
    {
        if (ci < 0 || ci >= Columns()->Count())
            continue;
        TQlvDBColumn *c = Column(ci);
        TField *f = DataSet->FindField(c->FieldName());
        if (!f)
            continue;
        Accept = QlvFilterAccepts(text, f, c->DataType, c->TranslateValue() ? c->PickList() : nullptr);
        if (!Accept)
            return;
    }
}

void TQlvDBCustomGrid::DoFiltrate()
{
    ClearSelection();
    bool SQLFiltering = false;
    if (OnDoFiltrare)
    {
        MsgHolderTrace(FormatDateTime("hh nn:ss:zzz", Now()) + " Start filtrare ");
        const TDateTime start = Now();
        // The handler sets SQLFiltering when it has done the filtering itself; the record filter
        // below is then skipped.
        OnDoFiltrare(SQLFiltering);
        MsgHolderTrace("crono=" + FormatDateTime("nn:ss:zzz", TDateTime(Now() - start)) + " End filtrare ");
    }
    TDataSet *ds = DataSource() ? DataSource()->DataSet() : nullptr;
    String WhereBuffer;
    if (ds && ds->Active() && !SQLFiltering)
    {
        ds->DisableControls();
        try
        {
            FilterList.reset();
            // The earlier filter is removed before IsEmpty is asked, otherwise a filter that
            // matched nothing would make the dataset look empty and no new one could be set. The
            // flag limits this to a handler installed here.
            if (FOwnRecordFilter)
            {
                ds->OnFilterRecord = nullptr;
                ds->SetFiltered(false);
                FOwnRecordFilter = false;
            }
            if (!ds->IsEmpty())
            {
                WhereBuffer = ComposeFilter();
                if (WhereBuffer.isEmpty())
                    Invalidate();
                else
                {
                    FilterList = std::make_unique<std::vector<std::pair<String, int>>>();
                    int k = 0;
                    for (int i = 0; i < Columns()->Count(); ++i)
                    {
                        TQlvDBColumn *c = Column(i);
                        if (!c->Visible())
                            continue;
                        const int fc = GFilterStartCol() + ++k;
                        if (!c->Field() || fc >= FFilterRow->ColCount())
                            continue;
                        const String text = FFilterRow->Cells(fc, 0);
                        // The text is upper-cased because the evaluation compares it with
                        // upper-cased field values and captions. The column index is kept with it
                        // so FilterRecord can find the field.
                        if (!text.isEmpty())
                            FilterList->emplace_back(text.toUpper(), i);
                    }
                    ds->OnFilterRecord = [this](TDataSet *d, bool &a) { FilterRecord(d, a); };
                    FOwnRecordFilter = true;
                    MsgHolderTrace(FormatDateTime("hh nn:ss:zzz", Now()) + " Start filtrare ");
                    const TDateTime start = Now();
                    // FilterList and the handler must both be in place before this line, since
                    // switching the filter on starts the calls to FilterRecord.
                    ds->SetFiltered(true);
                    ds->First();
                    MsgHolderTrace("crono=" + FormatDateTime("nn:ss:zzz", TDateTime(Now() - start)) + " End filtrare ");
                }
            }
        }
        catch (...)
        {
            // Controls are enabled again on the error path too; otherwise the bound controls would
            // stay frozen after a failed filter.
            ds->EnableControls();
            throw;
        }
        ds->EnableControls();
    }
    // The notification is sent for an active dataset in each case: with an empty text when no
    // condition applies or when the handler did the filtering.
    if (ds && ds->Active())
        CreateFiltered(WhereBuffer);
    if (CanFocus() && ds && !ds->IsEmpty() && !Designing(this) && !SkipFocus)
        SetFocus();
}

// Stores the value in the cell and does no more: the filter is not run and an open editor keeps
// its text. Hidden columns are not searched.
void TQlvDBCustomGrid::SetColFilterValue(const String &FieldName, const String &FilterValue)
{
    if (!FFilterRow)
        return;
    int k = 0;
    for (int i = 0; i < Columns()->Count(); ++i)
    {
        if (!Column(i)->Visible())
            continue;
        ++k;
        if (Column(i)->FieldName().compare(FieldName, Qt::CaseInsensitive) == 0)
        {
            FFilterRow->SetCells(GFilterStartCol() + k, 0, FilterValue);
            return;
        }
    }
}

// With NoAction the value is added beside the other cells and nothing is filtered yet, which
// allows several fields to be set before one run. Without it the row is cleared first and the
// filter runs at once.
void TQlvDBCustomGrid::SetFilterByFieldName(const String &FieldName, const String &FltrValue, bool NoAction)
{
    if (Designing(this) || !FFilterRow)
        return;
    if (!NoAction)
        ClearFilterCells(0);
    int k = 0;
    for (int i = 0; i < Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = Column(i);
        if (!c->Visible())
            continue;
        ++k;
        if (c->FieldName().compare(FieldName, Qt::CaseInsensitive) != 0)
            continue;
        if (!c->IsFiltered || (SeparatorMode != smsNone && i == FSeparatorColumn))
            return;
        const int fc = GFilterStartCol() + k;
        if (fc < FFilterRow->ColCount())
        {
            FFilterRow->SetCol(fc);
            FFilterRow->SetCells(fc, 0, FltrValue);
            // The open editor gets the same value, since ComposeFilter takes the text of the
            // current cell from the editor.
            if (TInplaceEdit *e = FFilterRow->InplaceEditor(); e && FFilterRow->EditorMode())
                e->SetText(FltrValue);
        }
        if (!NoAction)
            DoFiltrate();
        return;
    }
}

// Answers from the list of the last record filter, not from the cells, so text typed but not yet
// applied does not count.
bool TQlvDBCustomGrid::IsFieldInFilterList(const String &FieldName) const
{
    if (!FilterList)
        return false;
    for (const auto &e : *FilterList)
        if (e.second >= 0 && e.second < const_cast<TQlvDBCustomGrid *>(this)->Columns()->Count() &&
            const_cast<TQlvDBCustomGrid *>(this)->Column(e.second)->FieldName().compare(FieldName,
                                                                                        Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Gives the grid column under the current filter cell, and 1 when there is no filter row or the
// cell has no column.
int TQlvDBCustomGrid::GetColumnFromFilter()
{
    if (!FFilterRow || FFilterRow->Col() == GFilterStartCol())
        return 1;
    const int ci = FilterCellColumn(FFilterRow->Col());
    return ci < 0 ? 1 : ci;
}

void TQlvDBCustomGrid::MakeFirstColumnFromFilter()
{
    const int ci = GetColumnFromFilter();
    // Index 0 is already the first column, so there is nothing to move.
    if (ci > 0 && ci < Columns()->Count())
        Column(ci)->SetIndex(0);
}

void TQlvDBCustomGrid::MakeSortColumnFromFilter()
{
    const int ci = GetColumnFromFilter();
    if (ci < 0 || ci >= Columns()->Count())
        return;
    TQlvDBColumn *c = Column(ci);
    SetSortedColumn(c);
    // Each call moves the sort state one step through 0, 1, 2 and back to 0.
    c->SetSortedWay(uint8_t((c->SortedWay() + 1) % 3));
}
