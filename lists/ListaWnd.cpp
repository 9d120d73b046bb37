/*
 * Gives a list's grid its column lookups, group levels, filter text and cell display rules, and
 * finds the stored table of a list version. Columns live in three collections, visible, hidden and
 * FVoodooCols, and the lookups differ in which of them they search and in what order. Group rows
 * are recognised by their NrCrt value: at or below HeaderStart for headers, at or above
 * FooterStart for footers, and both SetLastVisibleHF and ReplaceMacros rely on that numbering.
 * Field names are compared without regard to case.
 */
#include "lists/ListaWnd.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>

TQlvListe *Liste = nullptr;

// Picks the most recently created entry whose table still exists, as to_regclass gives null for a
// missing one. If there is none it returns "?" and leaves the output arguments as the caller set
// them; null dates come back as 0.
String NumeTablaDepozitByID(int64_t ID, int64_t Ver, double &aJOB_DataIni, double &aJOB_DataFin,
                            String &aJOB_FaraTotal, String &aJOB_CeAmSelectat, String &aJCL_CodJob1)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT NUMETABLA, DATAINI, DATAFIN, FARATOTAL, CEAMSELECTAT, CODJOB1 FROM <OWNER>.DEPOZITE_LISTE "
                 "WHERE LISTID = " + IntToStr(ID) + " AND LISTVER = " + IntToStr(Ver) +
                 " AND to_regclass(lower(NUMETABLA)) IS NOT NULL ORDER BY DATACREARE DESC LIMIT 1");
    q.Open();
    if (q.Eof())
        return "?";
    aJOB_DataIni = q.Fields(1)->IsNull() ? 0 : q.Fields(1)->AsFloat();
    aJOB_DataFin = q.Fields(2)->IsNull() ? 0 : q.Fields(2)->AsFloat();
    aJOB_FaraTotal = q.Fields(3)->AsString();
    aJOB_CeAmSelectat = q.Fields(4)->AsString();
    aJCL_CodJob1 = q.Fields(5)->AsString();
    return q.Fields(0)->AsString();
}

namespace
{
TQlvListColumn *FirstOf(const std::vector<std::unique_ptr<TQlvListColumn>> &Cols, const String &Name)
{
    for (const auto &c : Cols)
        if (c->FieldName().compare(Name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}
} // namespace

// Searches from the end, so if a field is shown twice the last column wins, unlike the other
// lookups, which return the first match.
TQlvListColumn *TQlvLGrid::VisibleColumnByFieldName(const String &Name) const
{
    for (auto it = FVisibleCols.rbegin(); it != FVisibleCols.rend(); ++it)
        if ((*it)->FieldName().compare(Name, Qt::CaseInsensitive) == 0)
            return it->get();
    return nullptr;
}

TQlvListColumn *TQlvLGrid::ColumnByFieldName(const String &Name) const
{
    if (TQlvListColumn *c = VisibleColumnByFieldName(Name))
        return c;
    if (TQlvListColumn *c = FirstOf(FNeafisateCols, Name))
        return c;
    return FirstOf(FVoodooCols, Name);
}

TQlvListColumn *TQlvLGrid::ColumnByField(const String &Name) const
{
    for (int i = 0; i < ShownCount(); ++i)
        if (ListColumn(i)->FieldName().compare(Name, Qt::CaseInsensitive) == 0)
            return ListColumn(i);
    for (const auto *cols : {&FNeafisateCols, &FVoodooCols})
        if (TQlvListColumn *c = FirstOf(*cols, Name))
            return c;
    return nullptr;
}

// Width is 0 only when the column is not found. A found column gives its current grid width, or
// its own width if the grid has no such column yet, and 50 if that is 0.
TQlvListColumn *TQlvLGrid::VisibleColumnByField(const String &Name, int &Width) const
{
    Width = 0;
    for (int i = 0; i < ShownCount(); ++i)
        if (ListColumn(i)->FieldName().compare(Name, Qt::CaseInsensitive) == 0)
        {
            Width = i < ColCount() ? ColWidths(i) : ListColumn(i)->Width();
            if (Width == 0)
                Width = 50;
            return ListColumn(i);
        }
    return nullptr;
}

void TQlvLGrid::AddSuplimentare(TStrings *List)
{
    List->Clear();
    for (const TQlvLGroupItem &g : FGroups)
        if (g.FGrup)
            List->Add(g.FFieldName);
}

// The cached pointers are cleared first so that none survives from an earlier dataset. FieldByName
// raises an error for a missing field, so a dataset attached here must have all three.
void TQlvLGrid::InitInternalFields()
{
    FColorField = FCodField = FGlobalIDField = nullptr;
    if (!FDataSet)
        return;
    FColorField = FDataSet->FieldByName("Color");
    FCodField = FDataSet->FieldByName("NrCrt");
    FGlobalIDField = FDataSet->FieldByName("GlobalID");
}

// The count is applied only if it is below the number of columns, because a grid needs at least
// one column that scrolls: 3 of 3 is stored but not applied.
void TQlvLGrid::SetListFixedCols(int n)
{
    if (n == FListFixedCols)
        return;
    FListFixedCols = n;
    // before the columns arrive the stored count waits for them
    if (n < int(FVisibleCols.size()) && n < ColCount())
        SetFixedCols(n);
}

// Fixed columns are released while resizing is on and put back afterwards. Calls come in pairs, On
// then Off, since Off restores the count and the button colour that the last On stored. SkipResize
// stays true until all the changes are done.
void TQlvLGrid::ResizeEnabled(TControl *Button, bool On)
{
    SkipResize = true;
    TDBGridOptions o = Options();
    if (On)
    {
        if (Button)
        {
            Button->SetTag(1);
            OrigBColor = Button->Color();
            Button->SetColor(RGB(148, 192, 146));
        }
        o.Include(dgColumnResize);
        SetOptions(o);
        SetColor(RGB(148, 192, 146));
        FOldListFixedCols = FListFixedCols;
        FListFixedCols = 0;
        SetFixedCols(0);
    }
    else
    {
        if (Button)
        {
            Button->SetTag(0);
            Button->SetColor(OrigBColor);
        }
        o.Exclude(dgColumnResize);
        SetOptions(o);
        SetColor(RGB(214, 214, 214));
        FListFixedCols = FOldListFixedCols;
        if (FListFixedCols < int(FVisibleCols.size()))
            SetFixedCols(FListFixedCols);
    }
    SkipResize = false;
}

void TQlvLGrid::SetLastVisibleGroup(int n)
{
    FLastVisibleGroup = n;
    SetLastVisibleHF(n);
}

void TQlvLGrid::SetLastVisibleHF(int k)
{
    // Group rows are numbered by powers of two away from the start values. With 3 groups and k = 1
    // the distance is 2^2 - 1 = 3, so the limits are HeaderStart - 3 and FooterStart + 3; with k =
    // 3 it is 0.
    const int G = FGroupCount();
    const int32_t a = G == 0 ? 0 : int32_t(Round(std::pow(2.0, G - k) - 1.0));
    LastVisibleHeaderStart = HeaderStart - a;
    LastVisibleFooterStart = FooterStart + a;
}

TQlvListColumn *TQlvLGrid::ColumnByDisplayName(const String &Name) const
{
    for (const auto *cols : {&FVisibleCols, &FNeafisateCols, &FVoodooCols})
        for (const auto &c : *cols)
            if (c->FDisplayName.compare(Name, Qt::CaseInsensitive) == 0)
                return c.get();
    return nullptr;
}

void TQlvLGrid::SetNewFixedRows(int n)
{
    // Clamping comes before the comparison, so an excessive value when the maximum is already set
    // does not recompute the row heights.
    n = std::clamp(n, 0, QlvListTitleLevels);
    if (n == FNewFixedRows)
        return;
    FNewFixedRows = n;
    ComputeRowHeights();
}

// Replaces field marks with the current record's display text. A name is tried as a column's
// display name first and as a field name only if no column matches; a field that cannot be found
// adds nothing. A mark without its end stops the work, and an error text takes the place of the
// remainder.
String TQlvLGrid::ReplaceMacros(const String &Text, int) const
{
    static const String shortMark = "<&_", longMark = "<field name=\"";
    String rest = Text, out;
    auto fieldText = [this](const String &name) -> String {
        TField *f = FDataSet ? FDataSet->FindField(name) : nullptr;
        return f ? f->DisplayText() : String();
    };
    for (;;)
    {
        bool isShort = true;
        int at = Pos(shortMark, rest);
        if (at == 0)
        {
            at = Pos(longMark, rest);
            isShort = false;
        }
        if (at == 0)
            return out + rest;
        out += Copy(rest, 1, at - 1);
        rest = Copy(rest, at + Length(isShort ? shortMark : longMark));
        const String term = isShort ? String(">") : String("\"/>");
        const int end = Pos(term, rest);
        if (end == 0)
            return out + "<field ... > neterminat";
        const String name = Copy(rest, 1, end - 1);
        rest = Copy(rest, end + Length(term));
        if (name == "#")
        {
            int group = 0;
            TField *cod = FDataSet ? FDataSet->FindField("NrCrt") : nullptr;
            if (cod && !cod->IsNull())
            {
                const int32_t c = cod->AsInteger();
                if (c <= HeaderStart || c >= FooterStart)
                {
                    // Reverses the numbering used in SetLastVisibleHF: with 3 groups, a row 3
                    // below HeaderStart gives 3 - log2(4) = 1, so NRG_1 is read. Rounding absorbs
                    // the inexact logarithm. A detail row, or a null NrCrt, uses NRG_0.
                    const double id = c <= HeaderStart ? double(HeaderStart) - c : double(c) - FooterStart;
                    group = FGroupCount() - int(std::lround(std::log2(id + 1)));
                }
            }
            const String t = fieldText("NRG_" + IntToStr(group));
            if (!t.isEmpty() && !t.startsWith(QChar(0xBF)))
                out += t;
            continue;
        }
        const TQlvListColumn *col = ColumnByDisplayName(name);
        TField *f = col && FDataSet ? FDataSet->FindField(col->FieldName()) : nullptr;
        if (!col)
            f = FDataSet ? FDataSet->FindField(name) : nullptr;
        if (!f)
            continue;
        String t = f->DisplayText();
        if ((col ? col->FNumericField : false) && t.endsWith(','))
            t.chop(1);
        // An empty value is shown as "..." so that the gap is visible, while a value starting with
        // character 0xBF is left out altogether.
        if (t.isEmpty() || t == QString(QChar(0xFF)))
            t = "...";
        if (!t.startsWith(QChar(0xBF)))
            out += t;
    }
}

// Builds one entry for each filled cell, as type^field=value and a carriage return: type 1, field
// NUME and "pop" give "1^NUME=POP". Text starting with @ keeps its case. The cells are copied from
// the filter row while it is attached, so the last copy still serves after it is detached.
String TQlvLGrid::ComposeFilter()
{
    String r;
    // The filter row grid, when attached, holds the cells.
    if (TQlvStringGrid *row = FilterRow())
    {
        HasFilterRow = true;
        FilterCells.assign(size_t(ShownCount()), String());
        for (int fc = 0; fc < row->ColCount(); ++fc)
        {
            const int col = FilterCellColumn(fc);
            if (col >= 0 && col < int(FilterCells.size()))
                FilterCells[size_t(col)] = row->Cells(fc, 0);
        }
    }
    if (!HasFilterRow)
        return r;
    for (int i = 0; i < ShownCount() && size_t(i) < FilterCells.size(); ++i)
    {
        const String &cell = FilterCells[size_t(i)];
        if (cell.isEmpty())
            continue;
        r += IntToStr(ListColumn(i)->DataType) + "^" + ListColumn(i)->FieldName() + "=" +
             (cell.startsWith('@') ? cell : cell.toUpper()) + "\r";
    }
    return r;
}

// A record's own colour comes before the column's and the default; text that is not a number is
// ignored. Odd rows are darkened by 10 when Zebra is on.
TColor TQlvLGrid::GetProperColor(int r, TColor Default, const String &RecordColor, bool GroupRow,
                                 TQlvListColumn *Column) const
{
    const bool odd = Zebra && (r % 2) != 0;
    if (!RecordColor.isEmpty() && RecordColor != "9999999999999999999")
    {
        bool ok = false;
        const TColor c = TColor(RecordColor.toLongLong(&ok));
        if (ok)
            return odd ? GetDarker(c, 10) : c;
    }
    if (!odd)
        return Default;
    if (GroupRow || !Column)
        return GetDarker(Default, 10);
    // 0 means not computed yet. The darker shade is kept in the column, so it stays the same after
    // a change of the column's colour until it is set back to 0.
    if (Column->FZebraColor == 0)
        Column->FZebraColor = GetDarker(Column->Color(), 10);
    return Column->FZebraColor;
}

// Only numbers are measured, because a clipped number could be read as a different one. In a cell
// 60 wide, text up to 55 is shown; wider text becomes "?" with the flag set, or nothing if even
// that does not fit.
TQlvLGrid::TCellValue TQlvLGrid::CellValue(const TQlvListColumn &Column, const String &Text, bool ZeroDate,
                                           int TextWidth, int QuestionWidth, int RectWidth)
{
    if (ZeroDate || (Column.FNumericField && !Column.FAfisareZerouri && Text == Column.sZero))
        return {};
    const int room = RectWidth - 2; // the right edge moves in by 2
    if (!Column.FNumericField)
        return {Text, false};
    if (TextWidth < room - 2)
        return {Text, false};
    if (QuestionWidth < room - 2)
        return {"?", true};
    return {};
}

// The index counts from 0 and the shown number from 1: index 0 with "Total" starts with "1 ±
// Total", and a footer gets three trailing spaces.
String TQlvLGrid::GroupBandText(int GroupIndex, const String &Text, bool Footer)
{
    return IntToStr(GroupIndex + 1) + " \u00B1 " + Text + (Footer ? "   " : "");
}

// Gives text only for float and FMTBcd fields of an open dataset; in other cases it returns an
// empty string. Row is only checked for being negative: the value comes from the dataset's current
// record, so that record must already be the wanted one.
String TQlvLGrid::GetRealText(int Col, int Row) const
{
    if (Col < 0 || Row < 0 || Col >= ShownCount() || !FDataSet || !FDataSet->Active())
        return {};
    TField *f = FDataSet->FindField(ListColumn(Col)->FieldName());
    if (!f || (f->DataType() != ftFloat && f->DataType() != ftFMTBcd))
        return {};
    // the stored value, not the one rounded for display
    return f->AsString();
}

// Etaje is created here, so it can be used without a null test as soon as the object exists.
TQlvBloc::TQlvBloc() : Etaje(std::make_unique<TStringList>(true)) {}
TQlvBloc::~TQlvBloc() = default;
