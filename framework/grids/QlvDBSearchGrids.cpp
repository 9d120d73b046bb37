/*
 * Implements incremental search for a browsing grid. Characters reach KeyPress, which edits the
 * search text, looks it up in the dataset and records whether the current row begins with it;
 * KeyDown turns arrow keys into edits of the same text. The searched column is the one just after
 * the fixed columns, so opening the dataset or moving a column there also switches the dataset's
 * index to that field. Mouse use, the start of an edit and closing the dataset drop the text.
 * DrawCell shows it in the column's title cell.
 */
#include "framework/grids/QlvDBSearchGrids.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"

namespace
{
bool IsDateTimeField(TField *f)
{
    return f && (f->DataType() == ftDateTime || f->DataType() == ftTimeStamp);
}
} // namespace

// The search column is computed last because it depends on whether the options include the
// indicator.
TQlvDBSearchGrid::TQlvDBSearchGrid(TComponent *AOwner) : TQlvDBGrid(AOwner)
{
    SetSearch(String());
    FChangeCase = true;
    TDBGridOptions o = Options();
    o.Include(dgRowSelect);
    o.Include(dgAlwaysShowSelection);
    SetOptions(o);
    SetReadOnly(true);
    SetDefaultDrawing(true);
    RecomputeSearchColumn();
}

// Grid column numbers count the indicator, while Column() does not. With the indicator shown and 2
// fixed columns the result is 3, which callers turn into Column(2) by subtracting 1.
void TQlvDBSearchGrid::RecomputeSearchColumn()
{
    FSearchColumn = FFixedCols + (Options().Contains(dgIndicator) ? 1 : 0);
}

void TQlvDBSearchGrid::SetFixedCols(int Value)
{
    FFixedCols = Value < 0 ? 0 : Value;
    RecomputeSearchColumn();
}

// Emptying the text also resets the exact flag. A non-empty text leaves the flag as it was, so the
// caller must bring it up to date.
void TQlvDBSearchGrid::SetSearch(const String &Value)
{
    FSearch = Value;
    if (FSearch.isEmpty())
        FExactMatch = false;
}

// The position is 1-based and 0 means not found: "pop" in "Popescu" gives 1, so a result of 1
// means the value begins with the search text.
int TQlvDBSearchGrid::GetSearchTextPoz(const String &Value) const
{
    if (FCaseInsensitive)
        return Pos(FSearch.toUpper(), Value.toUpper());
    return Pos(FSearch, Value);
}

TDataSet *TQlvDBSearchGrid::GetTable()
{
    return DataLink()->DataSet();
}

// Returns null when no column sits at the search position, for example in a grid without columns;
// callers test for this before using the field.
TField *TQlvDBSearchGrid::SearchFieldOf()
{
    RecomputeSearchColumn();
    const int i = FSearchColumn - 1;
    if (FSearchColumn < 1 || i >= Columns()->Count())
        return nullptr;
    return Column(i)->Field();
}

String TQlvDBSearchGrid::CurrentValue()
{
    TField *f = SearchFieldOf();
    return f ? f->DisplayText() : String();
}

void TQlvDBSearchGrid::RepaintSearchCell()
{
    Invalidate();
}

void TQlvDBSearchGrid::LinkActive(bool Value)
{
    TQlvDBGrid::LinkActive(Value);
    InternalLinkActive(Value);
}

// Closing the dataset clears the text; opening it puts the dataset on the searched field's index.
// The flag stops a nested call if switching the index changes the link state again, and it is
// reset on an exception too, since otherwise later activations would be ignored.
void TQlvDBSearchGrid::InternalLinkActive(bool Value)
{
    if (FAlreadyInInternalLinkActive)
        return;
    FAlreadyInInternalLinkActive = true;
    try
    {
        if (!Value)
            SetSearch(String());
        TDataSet *ds = GetTable();
        if (!ComponentState().Contains(csLoading) && ds && Value && SearchFieldOf())
            SwitchToFieldIndex(ds, SearchFieldOf()->FieldName(), false);
    }
    catch (...)
    {
        FAlreadyInInternalLinkActive = false;
        throw;
    }
    FAlreadyInInternalLinkActive = false;
}

void TQlvDBSearchGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TQlvDBGrid::ColumnMoved(FromIndex, ToIndex);
    InternalColumnMoved(FromIndex, ToIndex);
}

// Runs after the base class has moved the column, so the field read here is the one now in the
// search position. Moves that neither start nor end there keep the current index.
void TQlvDBSearchGrid::InternalColumnMoved(int FromIndex, int ToIndex)
{
    TDataSet *ds = GetTable();
    if (ds && (FromIndex == FFixedCols || ToIndex == FFixedCols) && SearchFieldOf())
        SwitchToFieldIndex(ds, SearchFieldOf()->FieldName(), false);
}

// The base class runs first because it may adjust Origin and Destination. When either one is the
// search position, the virtual InternalValidateColMoving decides instead of the base result.
bool TQlvDBSearchGrid::CheckColumnDrag(int &Origin, int &Destination, const TPoint &MousePt)
{
    const bool r = TQlvDBGrid::CheckColumnDrag(Origin, Destination, MousePt);
    if (Origin == FFixedCols || Destination == FFixedCols)
        return InternalValidateColMoving(Origin, Destination);
    return r;
}

// Search text and record editing do not coexist: entering edit or insert state discards the text.
void TQlvDBSearchGrid::EditingChanged()
{
    TDataSet *ds = GetTable();
    if (DataLink()->Active() && ds && (ds->State() == dsEdit || ds->State() == dsInsert))
    {
        SetSearch(String());
        RepaintSearchCell();
    }
}

void TQlvDBSearchGrid::ClearOnUserMove()
{
    if (FSearch.isEmpty())
        return;
    SetSearch(String());
    RepaintSearchCell();
}

void TQlvDBSearchGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TQlvDBGrid::MouseDown(Button, Shift, X, Y);
    ClearOnUserMove();
}

bool TQlvDBSearchGrid::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    const bool r = TQlvDBGrid::DoMouseWheel(Shift, WheelDelta, MousePos);
    ClearOnUserMove();
    return r;
}

void TQlvDBSearchGrid::DrawColumnCell(const TRect &Rect, int DataCol, TColumn *Column, TGridDrawState State)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(this, Rect, DataCol, Column, State);
}

// Only the title cell of the searched column, and only while there is search text, is painted
// here; the base class draws the rest.
void TQlvDBSearchGrid::DrawCell(int ACol, int ARow, const TRect &ARect, TGridDrawState AState)
{
    RecomputeSearchColumn();
    if (!(ACol == FSearchColumn && ARow == 0 && !FSearch.isEmpty() && FSearchColumn >= 1 &&
          FSearchColumn - 1 < Columns()->Count()))
    {
        TQlvDBGrid::DrawCell(ACol, ARow, ARect, AState);
        return;
    }
    TRect r = ARect;
    const bool lines = Options().Contains(dgColLines) && Options().Contains(dgRowLines);
    int offset = 2;
    if (lines)
    {
        r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        // The rectangle has already shrunk by 1, so an offset of 1 keeps the text 2 pixels from
        // the cell's edge, as without lines.
        offset = 1;
    }
    TQlvDBColumn *c = Column(FSearchColumn - 1);
    TCanvas *cv = Canvas();
    cv->Font()->Assign(c->Title()->Font());
    if (FExactMatch)
    {
        cv->Brush()->SetColor(TColor(8551528));
        cv->Font()->SetColor(clHighlightText);
    }
    else
    {
        cv->Brush()->SetColor(clRed);
        cv->Font()->SetColor(clWhite);
    }
    WriteText(cv, r, offset, offset, FSearch, int(c->Alignment()), false);
    if (lines)
    {
        // Restores the full cell so that the raised frame is drawn around the text area, not over
        // it.
        r = TRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
        Frame3D(cv, r, clBtnHighlight, clBtnShadow, 1);
    }
}

void TQlvDBSearchGrid::KeyPress(char16_t &Key)
{
    // Enter with a search text keeps the earlier verdict, so a failed search still reports that
    // the record may not be chosen. Any other key starts from true, and a miss below sets it to
    // false.
    if (!(Key == 13 && !FSearch.isEmpty()))
        FOkToChoose = true;
    TDataSet *ds = GetTable();
    bool changed = false;
    if (!DataLink()->Active() || !ds)
        SetSearch(String());
    else
    {
        TField *f = SearchFieldOf();
        if (f && !IsDateTimeField(f))
        {
            // Backspace shortens the text and searches again, but removing the last character runs
            // no search and the dataset stays on its record.
            if (Key == 8 && !FSearch.isEmpty())
            {
                FSearch.chop(1);
                if (FSearch.isEmpty())
                    FExactMatch = false;
                changed = true;
            }
            else if (Key >= 32 && Key <= 255 && f->IsValidChar(QChar(Key)))
            {
                QChar ch(Key);
                // Only the first letter is raised: typing "ion" searches for "Ion".
                if (FSearch.isEmpty() && FChangeCase && Key >= u'a' && Key <= u'z')
                    ch = ch.toUpper();
                FSearch += ch;
                changed = true;
            }
        }
        if (changed)
        {
            if (!FSearch.isEmpty())
                SearchField(ds, FSearch);
            // The search may land on a record that merely comes close, so the match is checked
            // against the row now current, ignoring case.
            FExactMatch = !FSearch.isEmpty() && CurrentValue().toUpper().startsWith(FSearch.toUpper());
            if (!FSearch.isEmpty() && !FExactMatch)
            {
                MessageBeep(MB_ICONWARNING);
                FOkToChoose = false;
            }
            RepaintSearchCell();
        }
    }
    // A character the search took does not start the data grid's own sorted-column search as well
    if (changed)
    {
        char16_t k = Key;
        TCustomDBGrid::KeyPress(k);
        Key = k;
    }
    else
        TQlvDBGrid::KeyPress(Key);
}

void TQlvDBSearchGrid::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    const bool ctrl = Shift.Contains(ssCtrl);
    if (Key == VK_DELETE && ctrl && AllowedOps().Contains(aoDelete))
    {
        Key = 0;
        // the search windows set OnDeleteSelected to delete through the view's edit form
        if (GetTable() && GetTable()->Active() && !GetTable()->IsEmpty())
            DeleteSelectedRecords();
        return;
    }
    if (!FSearch.isEmpty())
    {
        if (Key == VK_LEFT && !ctrl)
        {
            // Left acts as Backspace, so the shortened text is searched again.
            char16_t k = 8;
            KeyPress(k);
            Key = 0;
            return;
        }
        if (Key == VK_LEFT && ctrl)
        {
            String t = FSearch;
            if (t.endsWith(' '))
                t.chop(1);
            // Removes the last word but keeps the blank before it: "Ion Pop" has its last blank at
            // 4 and becomes "Ion ". A trailing blank was dropped first, otherwise the same text
            // would come back.
            const int blank = LastDelimiter(" ", t);
            t = blank == 0 ? String() : LeftStr(t, blank);
            if (CurrentValue().startsWith(t))
                SetSearch(t);
            else if (!t.isEmpty())
            {
                // The current row does not begin with the shortened text, so its last character is
                // typed again through KeyPress to trigger a search.
                char16_t last = t.at(t.size() - 1).unicode();
                SetSearch(LeftStr(t, Length(t) - 1));
                KeyPress(last);
            }
            else
                SetSearch(t);
            RepaintSearchCell();
            Key = 0;
            return;
        }
        if (Key == VK_RIGHT && !ctrl)
        {
            const String v = CurrentValue();
            // Takes the next character from the current value, "Pop" becoming "Pope" on "Popescu".
            // The row still matches, so no search is needed.
            if (FExactMatch && v.size() > FSearch.size())
                FSearch += v.at(FSearch.size());
            RepaintSearchCell();
            Key = 0;
            return;
        }
        if (Key == VK_RIGHT && ctrl)
        {
            const String v = CurrentValue();
            if (GetSearchTextPoz(v) == 1)
            {
                // Extends the text up to and including the next blank. On "Ion Pop Vasile", "Ion"
                // first gains only the blank, and the next press adds "Pop ".
                const String rest = Copy(v, Length(FSearch) + 1);
                const int blank = Pos(" ", rest);
                FSearch += blank == 0 ? rest : LeftStr(rest, blank);
            }
            RepaintSearchCell();
            Key = 0;
            return;
        }
        // The key is saved because the base handler receives it by reference and may change it.
        // The value is read only after that handler has moved the row.
        const std::uint16_t k = Key;
        TQlvDBGrid::KeyDown(Key, Shift);
        if (k == VK_PRIOR || k == VK_NEXT || k == VK_END || k == VK_HOME || k == VK_UP || k == VK_DOWN)
        {
            if (SearchAlways)
            {
                FSearch = CurrentValue();
                FExactMatch = true;
            }
            else
                SetSearch(String());
            RepaintSearchCell();
        }
        return;
    }
    if (Key == VK_RIGHT && ctrl)
    {
        // With no text yet, the first character of the current value is typed as if by the user,
        // which runs a real search and can change the record.
        const String v = CurrentValue();
        if (!v.isEmpty())
        {
            char16_t c = v.at(0).unicode();
            KeyPress(c);
        }
        Key = 0;
        return;
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT) && !ctrl)
    {
        Key = 0;
        return;
    }
    const std::uint16_t k = Key;
    TQlvDBGrid::KeyDown(Key, Shift);
    if (SearchAlways && (k == VK_PRIOR || k == VK_NEXT || k == VK_END || k == VK_HOME || k == VK_UP || k == VK_DOWN))
    {
        FSearch = CurrentValue();
        FExactMatch = !FSearch.isEmpty();
        RepaintSearchCell();
    }
}

void TQlvDBSearchGrid::RefreshRecords()
{
    if (HasRefreshButton())
        DoRefreshButtonClick();
}

// BeforeRefreshView fires only when there is a dataset to reload, while OnRefreshButtonClick fires
// last in either case.
void TQlvDBSearchGrid::DoRefreshButtonClick()
{
    if (TDataSet *ds = GetTable())
    {
        if (BeforeRefreshView)
            BeforeRefreshView(ds);
        RefreshDataset(ds);
    }
    if (OnRefreshButtonClick)
        OnRefreshButtonClick(this);
}
