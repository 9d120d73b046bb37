/*
 * Keeps calculated fields up to date while source fields are edited. Incarca normalises and orders
 * the formulas, Rezolva ties them and their bracketed sources to open datasets, RecordChanged
 * notes the sources' starting values, and DataChange recalculates. They must be called in that
 * order, since DataChange relies on the links in Surse and on the noted values.
 */
#include "documents/CustomFormFormule.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>

namespace
{
// "TABLE.FIELD" split at the first point, resolved against the type's tables.
bool Gaseste(const String &Camp, const String (&Tabele)[4], TDataSet *const (&Seturi)[4], TDataSet *&Tbl,
             TField *&Fld)
{
    // Pos counts from 1, so the test below rejects both a missing point (0) and an empty table
    // name (1). For "ART.PRET" p is 4, giving "ART" and "PRET".
    const int p = Pos(".", Camp);
    if (p <= 1)
        return false;
    const String t = Copy(Camp, 1, p - 1).trimmed().toUpper(), f = Copy(Camp, p + 1).trimmed();
    for (int i = 0; i < 4; ++i)
        if (Seturi[i] && !Tabele[i].isEmpty() && Tabele[i].toUpper() == t)
        {
            Tbl = Seturi[i];
            Fld = Seturi[i]->FindField(f);
            return Fld != nullptr;
        }
    return false;
}

// An empty field counts as 0, so a formula can be worked out while its row is still incomplete.
double Valoare(TField *f)
{
    return f->IsNull() ? 0.0 : f->AsFloat();
}
} // namespace

String TFormuleCustom::NumeTabela(TDataSet *D)
{
    String n;
    if (auto *t = dynamic_cast<TQlvDBTable *>(D))
        n = t->TableName();
    if (n.isEmpty())
        n = D->Name();
    n = n.toUpper();
    const int p = Pos("TMP_", n);
    return p > 0 ? Copy(n, p + 4) : n;
}

void TFormuleCustom::Incarca(std::vector<TFormulaCamp> Randuri)
{
    for (TFormulaCamp &r : Randuri)
    {
        r.Camp = r.Camp.trimmed().toUpper();
        // Blanks go from inside the brackets too; source names are later compared as exact text.
        r.Expresie = r.Expresie.toUpper().remove(QChar(' '));
    }
    // Stable, because DataChange stops at the first matching formula: rows with equal X must keep
    // the order they came in.
    std::stable_sort(Randuri.begin(), Randuri.end(), [](const auto &a, const auto &b) { return a.X < b.X; });
    Calc = std::move(Randuri);
    Surse.clear();
}

void TFormuleCustom::Rezolva(const String (&Tabele)[4], TDataSet *const (&Seturi)[4])
{
    Surse.clear();
    for (TFormulaCamp &r : Calc)
    {
        r.Tbl = nullptr;
        r.Fld = nullptr;
        if (!Gaseste(r.Camp, Tabele, Seturi, r.Tbl, r.Fld))
        {
            // Gaseste can set the table and still fail on the field, so both are cleared.
            r.Tbl = nullptr;
            r.Fld = nullptr;
            continue;
        }
        // In "[A.X]*[B.Y]" the first pass has i = 1 and j = 5 and copies "A.X"; the next bracket
        // is found at 7.
        for (int i = Pos("[", r.Expresie); i > 0; i = PosEx("[", r.Expresie, i + 1))
        {
            const int j = PosEx("]", r.Expresie, i);
            if (j == 0)
                break;
            TSursaFormula s;
            s.Updated = r.Camp;
            s.SrcField = Copy(r.Expresie, i + 1, j - i - 1);
            if (Gaseste(s.SrcField, Tabele, Seturi, s.Tbl, s.Fld))
                Surse.push_back(s);
        }
    }
    std::stable_sort(Surse.begin(), Surse.end(), [](const auto &a, const auto &b)
                     { return a.Updated != b.Updated ? a.Updated < b.Updated : a.SrcField < b.SrcField; });
}

void TFormuleCustom::RecordChanged(TDataSet *D)
{
    for (TSursaFormula &s : Surse)
        if (s.Tbl == D && s.Fld)
            s.OldVal = Valoare(s.Fld);
}

void TFormuleCustom::DataChange(TDataSet *D, TField *F)
{
    if (!D || !F || Calc.empty())
        return;
    const String S = NumeTabela(D) + "." + F->FieldName().toUpper();
    for (const TFormulaCamp &r : Calc)
    {
        if (!r.Fld)
            continue;
        auto foloseste = std::find_if(Surse.begin(), Surse.end(),
                                      [&](const TSursaFormula &s) { return s.Updated == r.Camp && s.SrcField == S; });
        if (foloseste == Surse.end())
            continue;
        String text = r.Expresie;
        bool acelasiTabel = false, primul = true;
        const double nou = Valoare(F);
        for (const TSursaFormula &s : Surse)
        {
            if (s.Updated != r.Camp)
                continue;
            // The first source decides between replacing the value and adding to it, so a formula
            // is taken to draw on one table.
            if (primul)
                acelasiTabel = s.Tbl == r.Tbl;
            primul = false;
            // another table's total grows by the change of its source since the row became current
            const double v = (s.Fld == F && !acelasiTabel) ? nou - s.OldVal : Valoare(s.Fld);
            text.replace("[" + s.SrcField + "]", FormatFloat("###0.######", v));
        }
        // The new value becomes the baseline, so the next edit of this row adds only its own
        // difference.
        foloseste->OldVal = nou;
        bool err = false, areOperand = false;
        const double rezultat = SCExpresie(text, err, areOperand);
        if (err)
            return;
        if (r.Tbl->State() != dsEdit && r.Tbl->State() != dsInsert)
            r.Tbl->Edit();
        // For [D.CANT]*[D.PRET] with CANT going from 2 to 5 at PRET 10, a field of the same table
        // becomes 50, while a total in another table grows by (5 - 2) * 10 = 30.
        r.Fld->SetAsFloat(acelasiTabel ? rezultat : Valoare(r.Fld) + rezultat);
        return;
    }
}
