// Column lookups of the stored version, dynamic column sets and the pivot definition.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"

namespace
{
// Looks up stored columns by name, moves dynamic columns into the grid and turns the pivot
// definition into SQL fragments and fields. GetInvisibleDinamicSet leaves a count in DinamicRoots
// that AdaugaAfisareDynamicCols reads, so it has to run first. InitPivot numbers the value
// combinations by their place in PivotFields, and GetPivotName later uses that number to get from
// a generated field name back to readable text.
String Num3(int n)
{
    return QString::number(n).rightJustified(3, '0');
}

// A combination as a readable name: '1','x' gives 1_x, and a doubled quote in a value is one again.
String CombinationName(const String &C)
{
    String s = C;
    s.replace("','", QChar(1));
    if (s.startsWith('\''))
        s.remove(0, 1);
    // At most one quote goes from each end, so a value that itself ends in a quote keeps its own:
    // 'a''' becomes a'.
    if (s.endsWith('\''))
        s.chop(1);
    s.replace("''", "'");
    s.replace(QChar(1), "_");
    return s;
}

// The letters A to Z of a dynamic column's name: its set.
String SetName(const String &Field)
{
    String r;
    for (QChar c : Field.toUpper())
        if (c >= 'A' && c <= 'Z')
            r += c;
    return r;
}
} // namespace

// Hands the caller an opened query, or null for a list loaded from disk. A column that is not
// found still gives a query, with no rows, so callers test both the pointer and the row count.
std::unique_ptr<TQlvDBSQLTable> TQlvLista::GetColumnRecord(const String &ColName)
{
    if (IsLoadedFromDisk)
        return nullptr;
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Conn());
    q->SetSQLText("SELECT * FROM qlvadmin.listcols WHERE listid = :lid AND listver = :lver "
                  "AND upper(fieldname) = upper(:col)");
    q->ParamByName("lid").SetAsLargeInt(FID);
    q->ParamByName("lver").SetAsLargeInt(FVer);
    q->ParamByName("col").SetAsString(ColName);
    q->Open();
    return q;
}

bool TQlvLista::ColumnEXISTSInVer(const String &ColName)
{
    auto q = GetColumnRecord(ColName);
    return q && q->RecordCount() == 1;
}

// False covers a hidden column, a missing one and a list loaded from disk alike; ColumnEXISTSInVer
// tells the first case from the others.
bool TQlvLista::ColumnVisibleInVer(const String &ColName)
{
    auto q = GetColumnRecord(ColName);
    if (!q || q->RecordCount() != 1)
        return false;
    q->First();
    return q->FieldByName("VISIBLE")->AsBoolean();
}

void TQlvLista::CheckDinamicColls(const String &ColName, int32_t Maxim)
{
    FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSP->SetSqlConnection(Conn());
    FSP->SetProcName("PKG_LIST_STRUCT.ADD_CONFIG_DINAMIC_COLS");
    // Parameters are filled by position, so this order must match the procedure's: list id,
    // version, column name, maximum.
    FSP->Params()[0].SetAsBCD(TBcd(FID));
    FSP->Params()[1].SetAsBCD(TBcd(FVer));
    FSP->Params()[2].SetAsString(ColName);
    FSP->Params()[3].SetAsBCD(TBcd(int64_t(Maxim)));
    FSP->ExecProc();
}

void TQlvLista::GetInvisibleDinamicSet(TMemTable &Cols)
{
    for (int i = 0; i < DinamicRoots->Count(); ++i)
    {
        // The first column speaks for its whole set: for the root VAL just the rows named VAL1 are
        // examined.
        const String first = DinamicRoots->Strings(i) + "1";
        intptr_t n = 0;
        for (Cols.First(); !Cols.Eof(); Cols.Next())
            if (Cols.FieldByName("FIELDNAME")->AsString().compare(first, Qt::CaseInsensitive) == 0 &&
                Cols.FieldByName("VISIBLE")->AsBoolean())
                ++n;
        // The object slot carries a plain number, not a pointer, and must not be dereferenced or
        // freed. Zero means that the set is hidden.
        DinamicRoots->SetObjects(i, reinterpret_cast<TObject *>(n));
    }
    Cols.First();
}

void TQlvLista::AdaugaAfisareDynamicCols()
{
    if (!FGrid)
        return;
    int w0 = 0, w1 = 0;
    for (int i = 0; i < DinamicColls->Count(); ++i)
    {
        auto *stored = dynamic_cast<TQlvListColumn *>(DinamicColls->Objects(i));
        if (!stored)
            continue;
        // The first nonzero width found for each of the types 0 and 1 is given to the later
        // columns of that type: widths 80 and 120 both end as 80.
        if (w0 == 0 && stored->FTipCol == 0)
            w0 = stored->Width();
        if (w1 == 0 && stored->FTipCol == 1)
            w1 = stored->Width();
        const int r = DinamicRoots->IndexOf(SetName(stored->FieldName()));
        // A column whose set is not among the roots counts as shown.
        const bool shown = r < 0 || intptr_t(DinamicRoots->Objects(r)) != 0;
        if (!shown)
            stored->SetVisible(false);
        auto c = std::make_unique<TQlvListColumn>();
        c->Assign(*stored);
        delete stored;
        // The slot is emptied because its column is gone; a second run then finds null and skips
        // it.
        DinamicColls->SetObjects(i, nullptr);
        if (c->FTipCol == 0)
            c->SetWidth(w0);
        else if (c->FTipCol == 1)
            c->SetWidth(w1);
        (shown ? FGrid->FVisibleCols : FGrid->FNeafisateCols).push_back(std::move(c));
    }
}

void TQlvLista::InitPivot()
{
    if (PivotData->Count() == 0 || PivotCols->Count() == 0)
    {
        PIVOT_FIRMA = false;
        return;
    }
    TInitDB2Var &v = InitDB2Var;
    // The fragments below are built by appending, so what an earlier call left must be cleared
    // first.
    v.sCols.clear();
    v.PivCols.clear();
    v.sColVals.clear();
    v.PivTotCols.clear();
    v.PivTotCalc.clear();
    PivotFields->Clear();

    // A value is a literal in the generated SQL: its quotes are doubled.
    auto quoted = [](const String &s) { return "'" + StringReplace(s, "'", "''", {rfReplaceAll}) + "'"; };
    QStringList combos;
    // Going from the last column to the first, each value is put before the combinations so far.
    // Columns A (1, 2) and B (x, y) give '1','x' then '1','y' then '2','x' then '2','y', in the
    // same column order as sCols. A column with an empty value list leaves no combinations.
    for (int k = PivotCols->Count() - 1; k >= 0; --k)
    {
        v.sCols = PivotCols->Strings(k) + "," + v.sCols;
        auto *vals = dynamic_cast<TStringList *>(PivotCols->Objects(k));
        if (!vals)
            continue;
        QStringList next;
        for (int j = 0; j < vals->Count(); ++j)
        {
            const String q = quoted(vals->Strings(j));
            if (k == PivotCols->Count() - 1)
                next << q;
            else
                for (const String &e : combos)
                    next << q + "," + e;
        }
        combos = next;
    }
    if (v.sCols.endsWith(','))
        v.sCols.chop(1);
    for (const String &c : combos)
        PivotFields->Add(c);

    struct TValueField
    {
        String P;
        bool Numeric;
    };
    std::vector<TValueField> fields;
    for (int i = 0; i < PivotData->Count(); ++i)
    {
        auto *l = dynamic_cast<TStringList *>(PivotData->Objects(i));
        const int n = l ? l->Count() : 0;
        TValueField f;
        f.P = n >= 2 ? l->Strings(1) : PivotData->Strings(i);
        bool ok = true;
        const int tip = n >= 3 ? l->Strings(2).trimmed().toInt(&ok) : 1;
        // Text needs a third entry that parses as 0; a missing or unreadable one counts as
        // numeric.
        f.Numeric = n < 3 || !ok || tip != 0;
        fields.push_back(f);
    }
    bool anyNumeric = false;
    for (int n = 1; n <= PivotFields->Count(); ++n)
    {
        const String combo = PivotFields->Strings(n - 1);
        const String s = CombinationName(combo);
        // For the first combination '1','x' and a value field VAL this adds ('1','x') AS X001, and
        // the field X001_VAL with the readable name 1_x_VAL.
        v.sColVals += ", (" + combo + ") AS X" + Num3(n);
        for (const auto &f : fields)
        {
            const String name = "X" + Num3(n) + "_" + f.P;
            // Unlike sColVals and the totals, PivCols keeps its leading comma.
            v.PivCols += "," + name;
            if (f.Numeric)
            {
                AddField(name, s + "_" + f.P, ftFMTBcd, 0, {ctStandard, ctSkipTemp, ctPivot});
                anyNumeric = true;
            }
            else
                AddField(name, s + "_" + f.P, ftString, 50, {ctStandard, ctSkipTemp, ctPivot});
        }
    }
    if (anyNumeric)
    {
        for (const auto &f : fields)
        {
            if (!f.Numeric)
                continue;
            String sum;
            // Coalesce keeps a combination without data from turning the whole total into null.
            for (int j = 1; j <= PivotFields->Count(); ++j)
                sum += "+Coalesce(X" + Num3(j) + "_" + f.P + ",0)";
            v.PivTotCalc += ",(" + sum + ") TOTAL_" + f.P;
            v.PivTotCols += ",TOTAL_" + f.P;
            AddField("TOTAL_" + f.P, "TOTAL_" + f.P, ftFMTBcd, 0, {ctStandard, ctSkipTemp, ctPivot});
        }
        v.PivTotCols.remove(0, 1);
        v.PivTotCalc.remove(0, 1);
    }
    v.sColVals.remove(0, 1);
}

String TQlvLista::GetPivotName(const String &FieldName)
{
    // Dropping the first letter leaves 001_VAL from X001_VAL, or OTAL_VAL from a total, which
    // explains the odd word compared below. The suffix in ss keeps its underscore.
    String s = Copy(FieldName, 2);
    const int u = Pos("_", s);
    const String ss = u == 0 ? String() : Copy(s, u);
    if (u > 0)
        s = Copy(s, 1, u - 1);
    if (s.toUpper() == "OTAL")
        return "TOTAL " + ss;
    bool ok = false;
    const int k = s.toInt(&ok);
    if (!ok)
    {
        ListMultiLangMsgDlg("Coloana pivot eronata:#" + FieldName, "Eroare", mtWarning);
        return FieldName;
    }
    // The number is 1-based, and one outside PivotFields returns the field name unchanged. The
    // suffix is added just when several value fields need telling apart.
    if (k >= 1 && k <= PivotFields->Count())
        return CombinationName(PivotFields->Strings(k - 1)) + (PivotData->Count() > 1 ? ss : String());
    return FieldName;
}

// S must already be in upper case, since only the list entries are converted.
bool TQlvLista::NuEPiv(const String &S) const
{
    for (const TStringList *l : {PivotData.get(), PivotCols.get()})
        for (int i = 0; i < l->Count(); ++i)
            if (S == l->Strings(i).toUpper())
                return false;
    return true;
}
