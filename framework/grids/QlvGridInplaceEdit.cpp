/*
 * Turns keystrokes, button clicks and list choices in a grid cell into field writes, changes to
 * the editor's own text, or keys handed on to the grid. The selected column is looked up afresh on
 * every call, and UpdateContents applies its read-only state, font and button width. List choices
 * reach the field through Choose, after the grid's EditorModifiable agrees, and EditorShowsField
 * follows the write. While the dataset has its controls disabled, keys, button clicks and requests
 * to open the list do nothing. CanEditShow, on the grid itself, decides whether the editor may
 * appear at all.
 */
#include "framework/grids/QlvGridInplaceEdit.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/Clipbrd.h"
#include "framework/data/QlvDataEnv.h"

namespace
{
bool Numeric(TField *f)
{
    return f && (f->DataType() == ftFloat || f->DataType() == ftBCD || f->DataType() == ftFMTBcd);
}
// Narrower than Numeric: an ftBCD field has its text evaluated on Enter or "=", but "*" and "/"
// get no special path there.
bool ExpressionType(TField *f)
{
    return f && (f->DataType() == ftFloat || f->DataType() == ftFMTBcd);
}
bool DateType(TField *f)
{
    return f && (f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTimeStamp);
}
// Columns picked from rather than typed into; a null column gives false, so KeyDown may use c
// freely once this holds.
bool PickOnly(TQlvDBColumn *c)
{
    return c && (c->QlvButtonStyle() == cbsComboOnly || c->QlvButtonStyle() == cbsLookupOnly);
}
} // namespace

TQlvDBGridInplaceEdit::TQlvDBGridInplaceEdit(TQlvDBCustomGrid *AGrid) : TInplaceEditList(AGrid), FGrid(AGrid)
{
    Font()->SetHeight(-11);
    // Items are added in PickList order, so a position in the drop-down is also the PickList index
    // that CloseUp hands to Choose.
    OnGetPickListItems = [this](int, int, TStrings *Items)
    {
        Items->Clear();
        if (TQlvDBColumn *c = SelectedColumn())
        {
            SetDropDownRows(c->DropDownRows());
            for (int i = 0; i < c->PickList()->Count(); ++i)
                Items->Add(ExtractPickListText(c->PickList()->Strings(i)));
        }
    };
}

TQlvDBColumn *TQlvDBGridInplaceEdit::SelectedColumn() const
{
    // Null when the selected index is outside the columns; callers have to test for it.
    const int i = FGrid->SelectedIndex();
    return i >= 0 && i < FGrid->Columns()->Count() ? FGrid->Column(i) : nullptr;
}

bool TQlvDBGridInplaceEdit::ControlsOff() const
{
    TDataSet *ds = FGrid->DataSource() ? FGrid->DataSource()->DataSet() : nullptr;
    return ds && ds->ControlsDisabled();
}

void TQlvDBGridInplaceEdit::UpdateContents()
{
    if (FGrid->Columns()->Count() == 0)
        return;
    // While this is set, KeyDown passes most keys straight to the base. It must be cleared on an
    // exception too, or the column's key rules would stay switched off.
    FInUpdateContents = true;
    try
    {
        TInplaceEditList::UpdateContents();
        if (TQlvDBColumn *c = SelectedColumn())
        {
            SetReadOnly(c->ReadOnly());
            Font()->Assign(c->Font());
            if (c->QlvButtonStyle() == cbsLookupOnly)
            {
                // the cell is one big button
                SetButtonWidth(std::max(Width(), 1));
                SetReadOnly(true);
            }
            else
            {
                if (c->QlvButtonStyle() == cbsComboOnly)
                    SetReadOnly(true);
                // Set again each time, because the same editor may last have served a lookup
                // column, where the button filled the cell.
                SetButtonWidth(17);
            }
        }
    }
    catch (...)
    {
        FInUpdateContents = false;
        throw;
    }
    FInUpdateContents = false;
}

void TQlvDBGridInplaceEdit::DropDown()
{
    if (ControlsOff())
        return;
    TInplaceEditList::DropDown();
}

void TQlvDBGridInplaceEdit::Choose(int Index)
{
    TQlvDBColumn *c = SelectedColumn();
    TField *f = c ? c->Field() : nullptr;
    // The range test makes Choose(0) harmless on an empty list, and the grid is asked to allow the
    // change last, when there is something to write.
    if (!f || Index < 0 || Index >= c->PickList()->Count() || !FGrid->EditorModifiable())
        return;
    const String text = ExtractPickListText(c->PickList()->Strings(Index));
    if (c->TranslateValue())
        EncodeField(f, text, Variant(Index), c->PickList());
    else
        f->SetText(text);
    FGrid->EditorShowsField();
    FPickIndex = Index;
}

void TQlvDBGridInplaceEdit::CloseUp(bool Accept)
{
    if (!ListVisible())
        return;
    // Read before the list closes, as both the recorded keys and the write below depend on it.
    const int i = PickList()->ItemIndex();
    if (Qlv_WizzStarted && i >= 0)
    {
        // Records the choice as keys counted from the top: index 2 gives
        // [Home][Down][Down][Enter].
        FGrid->KeysBuffer += "[Home]";
        for (int k = 0; k < i; ++k)
            FGrid->KeysBuffer += "[Down]";
        FGrid->KeysBuffer += "[Enter]";
    }
    // False keeps the base from applying the item itself; the write is made below, where a
    // translating column gets its text encoded.
    TInplaceEditList::CloseUp(false);
    if (!Accept)
        return;
    TQlvDBColumn *c = SelectedColumn();
    TField *f = c ? c->Field() : nullptr;
    if (!f || !FGrid->EditorModifiable())
        return;
    if (i < 0)
    {
        // no item chosen: the text written is empty
        f->SetText(String());
        FGrid->EditorShowsField();
        return;
    }
    Choose(i);
}

void TQlvDBGridInplaceEdit::DoEditButtonClick()
{
    if (ControlsOff())
        return;
    FGrid->EditButtonClick(FGrid->SelectedIndex(), this);
}

void TQlvDBGridInplaceEdit::DoEnter()
{
    EKeysBuffer.clear();
    TInplaceEditList::DoEnter();
}

void TQlvDBGridInplaceEdit::PassToGrid(std::uint16_t &Key, TShiftState Shift)
{
    SendToParent(Key, Shift);
    // Zeroed so that the editor does not also act on a key the grid has already received.
    Key = 0;
}

void TQlvDBGridInplaceEdit::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (ControlsOff())
    {
        Key = 0;
        return;
    }
    if (Qlv_WizzStarted && Key == VK_RETURN)
        FGrid->KeysBuffer += "[Enter]";
    if (FInUpdateContents)
    {
        TInplaceEditList::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_F4 || Key == VK_F5)
    {
        PassToGrid(Key, Shift);
        return;
    }
    TQlvDBColumn *c = SelectedColumn();
    if (PickOnly(c))
    {
        // False for a lookup column and for a combo without a list; Enter then acts as the button
        // and Home goes to the grid.
        const bool combo = c->QlvButtonStyle() == cbsComboOnly && c->HasPickList();
        const int count = c->PickList()->Count();
        switch (Key)
        {
        case VK_TAB:
        case VK_END:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_DELETE:
            PassToGrid(Key, Shift);
            return;
        case VK_RETURN:
            if (combo)
            {
                if (ListVisible())
                    CloseUp(true);
                else
                    DropDown();
            }
            else
                DoEditButtonClick();
            Key = 0;
            return;
        case VK_HOME:
            if (combo)
            {
                Choose(0);
                Key = 0;
            }
            else
                PassToGrid(Key, Shift);
            return;
        case VK_DOWN:
            if (combo)
            {
                if (ListVisible())
                {
                    TInplaceEditList::KeyDown(Key, {});
                    return;
                }
                // With the list closed, Down writes the next item at once and does not wrap: of 3
                // items, index 1 moves to 2, and at 2 nothing is written.
                const int cur = FindPickListText(Text(), c->PickList());
                if (cur + 1 < count)
                    Choose(cur + 1);
                Key = 0;
                return;
            }
            TInplaceEditList::KeyDown(Key, {});
            return;
        case VK_INSERT:
        case 'C':
            if (Shift.Contains(ssCtrl))
            {
                // The clipboard may be held by another program; such a failure is traced and the
                // key still counts as handled.
                try
                {
                    String s = c->Field() ? c->Field()->DisplayText() : Text();
                    if (c->TranslateValue() && c->Field())
                        DecodeField(c->Field(), s, c->PickList());
                    Clipboard()->SetAsText(s);
                }
                catch (const std::exception &)
                {
                    qlvdata::TraceIgnoredError("CopyCell");
                }
            }
            Key = 0;
            return;
        default:
            TInplaceEditList::KeyDown(Key, {});
            return;
        }
    }
    // With the whole text selected, or none present, these keys leave the cell; with "125" and two
    // characters selected they stay in the editor.
    if (c && c->QlvButtonStyle() == cbsNone &&
        (Key == VK_TAB || Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT) &&
        SelLength() == Text().size())
    {
        PassToGrid(Key, Shift);
        return;
    }
    TInplaceEditList::KeyDown(Key, Shift);
}

void TQlvDBGridInplaceEdit::KeyPress(char16_t &Key)
{
    if (ControlsOff())
    {
        Key = 0;
        return;
    }
    TQlvDBColumn *c = SelectedColumn();
    TField *f = c ? c->Field() : nullptr;
    if (Key == '.' && Numeric(f))
        Key = FormatSettings().DecimalSeparator.unicode();
    // On an error the text stays as typed. "=" ends here, while Enter goes on to the base
    // handling.
    if ((Key == 13 || Key == '=') && Numeric(f))
    {
        bool err = false, op = false;
        double v = SCExpresie(Text(), err, op);
        if (!err)
        {
            if (op)
                v = QlvRound(v, Qlv_ZecimaleCalc);
            SetText(SCGetStr(v));
            SetSelStart(Text().size());
        }
        if (Key == '=')
        {
            Key = 0;
            return;
        }
    }
    // Offsets count from 0, so in dd.mm.yyyy the day (0 and 1) stays editable, as does a time from
    // 11 on. Keys below 32, such as Backspace, pass.
    if (DateType(f) && c->MonthYearReadOnly && Key >= 32 && SelStart() >= 2 && SelStart() <= 10)
    {
        Key = 0;
        return;
    }
    if ((Key == '*' || Key == '/') && ExpressionType(f))
    {
        // straight into the text, past the grid's checks, so that an expression can be typed
        const int at = SelStart();
        String t = Text();
        t.remove(at, SelLength());
        t.insert(at, QChar(Key));
        SetText(t);
        SetSelStart(at + 1);
        Key = 0;
        return;
    }
    const String before = Text();
    TInplaceEditList::KeyPress(Key);
    // A zeroed key means the base consumed it, so an expression in progress is put back as it was
    // before the call.
    if (ExpressionType(f) && (before.contains('*') || before.contains('/')) && Key == 0)
    {
        SetText(before);
        SetSelStart(before.size());
    }
    if (DateType(f) && c->DefaultMonthYear && (Key == 0 || (Key >= '0' && Key <= '9')))
    {
        // the day typed, month and year still blank: the default month and year complete the date
        String t = Text();
        const int at = SelStart();
        // A key still set has not reached the text yet, so the result is built in t, replacing the
        // selection.
        if (Key != 0)
        {
            t.remove(at, SelLength());
            t.insert(at, QChar(Key));
        }
        if (t.size() >= 10 && Copy(t, 3, 7) == "  .    " && t[0] != ' ' && t[1] != ' ')
        {
            String time;
            if (t.size() > 10)
            {
                time = Copy(t, 11, 6);
                // A time of blanks and a colon trims down to nothing and becomes midnight; a
                // partly typed one is kept.
                if (time.trimmed().remove(':').isEmpty())
                    time = " 00:00";
            }
            // Day 15 with default month 3 and year 2024 gives "15.03.2024".
            SetText(LeftStr(t, 2) + "." + QString("%1").arg(QLVDB_DEFAULT_MONTH, 2, 10, QChar('0')) + "." +
                    QString::number(QLVDB_DEFAULT_YEAR) + time);
            SetSelStart(at + 1);
            // The digit is already in the new text; left set, it would be inserted twice.
            Key = 0;
        }
    }
}

void TQlvDBGridInplaceEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // one click on the button opens the lookup, also when the press only showed the editor
    if (Button == mbLeft && !Pressed() && EditStyle() == esEllipsis && ButtonRect().Contains(TPoint(X, Y)))
        DoEditButtonClick();
    // Comes last because the base ends its press tracking here. A press it did track raises the
    // click itself, which is why the test above requires !Pressed().
    TInplaceEditList::MouseUp(Button, Shift, X, Y);
}

// Whether the editor may show over the current cell: not over a read-only column, a hidden (masked) one that is
// not a lookup button, or a cell its lock rule refuses, nor while an incremental search runs
bool TQlvDBCustomGrid::CanEditShow()
{
    if (Columns()->Count() == 0)
        return false;
    bool r = TCustomDBGrid::CanEditShow() && !FBlockShowEditor && !FSearchMode;
    // Col() counts raw grid columns, so it is converted before indexing Columns; DoLockCheck still
    // receives the raw position.
    const int i = RawToDataColumn(Col());
    if (r && i >= 0 && i < Columns()->Count())
    {
        try
        {
            TQlvDBColumn *c = Column(i);
            if (c->ReadOnly())
                r = false;
            else if (c->QlvButtonStyle() != cbsLookupOnly && c->Hidden())
                r = false;
            else
                r = !c->DoLockCheck(Col(), Row());
        }
        catch (const std::exception &)
        {
            // a lock that cannot be checked is not taken as free
            qlvdata::TraceIgnoredError("DoLockCheck");
            r = false;
        }
    }
    // Asking has a side effect: an editor already open over a refused cell is hidden.
    if (!r && EditorMode())
        HideEditor();
    return r;
}
