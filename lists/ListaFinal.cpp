// The final table of a list: calculated columns written into the working table, the column lists of the
// server's final selection, and its finishing into the list's dataset.
#include "lists/Lista.h"

#include "lists/ListaRunUtil.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"



#include <vector>

namespace
{
// Every "[NAME]" of the list's expression columns, in order, each followed by the columns before it, so that
// an expression may use columns defined before it to any depth.
void ExpandeazaReferinte(String &S, const TStringList &L, const std::vector<String> *Expr = nullptr)
{
    // Working backwards from j = i resolves nested references: with B defined as [A]+1, "[B]*2"
    // first becomes "([A]+1)*2", and the next step replaces [A]. The added parentheses keep
    // operator precedence. Names are matched in upper case, so S must carry them that way.
    for (int i = 0; i < L.Count(); ++i)
        for (int j = i; j >= 0; --j)
            S.replace("[" + UpperCase(L.Strings(j)) + "]",
                      "(" + (Expr ? (*Expr)[size_t(j)] : TQlvLista::Expresie(&L, j)) + ")");
}

// True for a whole number that fits in 64 bits, with spaces around it allowed; empty text and
// "12.5" give false. It guards the colour value, which goes into SQL as unquoted text.
bool EsteNumar(const String &S)
{
    bool ok = false;
    S.trimmed().toLongLong(&ok);
    return ok;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Small routines of the column lists

String TQlvLista::BagaInLista(const String &cols, const String &acol, const String &Sep)
{
    // The list must have Sep at both ends, because the duplicate test looks for the name between
    // two separators: ",AB," is not taken to contain A. Adding b to ",A," gives ",A,B,", which
    // keeps the list ready for the next call.
    const String up = UpperCase(acol);
    if (cols.contains(Sep + up + Sep))
        return cols;
    return cols + up + Sep;
}

// A name that is not among the fields counts as text (0), while a known field of a type not listed
// in TipColoana counts as a number (1). CalculParametri chooses the null replacement for group
// sorting by this code.
int TQlvLista::TipField(const String &Nume) const
{
    const TQlvListField *f = FieldByKey(Nume);
    return f ? TipColoana(f->FieldType, 1) : 0;
}

// Groups field types into families: 0 text, 1 number, 2 date, 4 blob, 5 wide memo. The caller
// decides through Altul what an unlisted type becomes.
int TQlvLista::TipColoana(TFieldType Tip, int Altul)
{
    switch (Tip)
    {
    case ftString:
    case ftWideString:
        return 0;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
        return 1;
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
        return 2;
    case ftBlob:
        return 4;
    case ftWideMemo:
        return 5;
    default:
        return Altul;
    }
}

// Blanks are removed first so that "SUM (X)" is recognised too. The test is case-sensitive and
// expects the function names in upper case.
bool TQlvLista::IsGroupFunction(const String &S)
{
    String t = S;
    t.remove(' ');
    return t.contains("SUM(") || t.contains("MIN(") || t.contains("MAX(");
}

// Takes one name out of a comma list together with one neighbouring comma, so no empty item stays
// behind. From "A,B,C", removing B deletes ",B" and leaves "A,C".
void TQlvLista::CurataCamp(const String &camp, String &Sir)
{
    if (camp.isEmpty() || !Sir.contains(camp))
        return;
    // First, middle and last position are tested separately, each with its comma, so that a name
    // which is merely part of a longer one is not cut.
    if (Sir.startsWith(camp + ","))
        Delete(Sir, 1, Length(camp) + 1);
    else if (const int p = Pos("," + camp + ",", Sir); p > 0)
        Delete(Sir, p, Length(camp) + 1);
    else if (Sir.endsWith("," + camp))
        Sir.chop(camp.size() + 1);
}

// ---------------------------------------------------------------------------------------------------------
// Calculated columns

void TQlvLista::GetExpresiiCalculate()
{
    if (FSafeMODE || FCalculate->Count() == 0)
        return;
    const String T = Internal_FTmpTable;
    std::vector<String> expr;
    // A private copy is needed because the expressions are rewritten below as aggregates get
    // stored; FCalculate itself must keep the original definitions for CalculParametri.
    for (int i = 0; i < FCalculate->Count(); ++i)
        expr.push_back(TQlvLista::Expresie(FCalculate.get(), i));

    // Runs a batch such as "A=X*2|B=[A]+1|" as one UPDATE per item, in order. P is taken by value
    // since the references are expanded in it. The bar separates the items, so expressions are
    // expected to contain none.
    auto execCalc = [&](String P)
    {
        ExpandeazaReferinte(P, *FCalculate, &expr);
        if (P.isEmpty())
            return;
        // The try is inside the loop, so an error is caught and reported for the one assignment
        // that raised it.
        for (const String &a : P.split('|', Qt::SkipEmptyParts))
            try
            {
                ExecSQLConfig("BEGIN UPDATE " + T + " SET " + a + ";COMMIT; END;");
            }
            catch (const std::exception &e)
            {
                ListMultiLangMsgDlg(a, "UPDATE coloane calculate", mtError, true);
                if (!PIVOT_FIRMA)
                    listarun::Eroare(*this, e);
            }
    };

    // Computes an aggregate over the working table and writes it back into the rows it belongs to.
    // Expected form is "SUM(X) WHERE condition GROUP BY columns": GROUP BY is cut off first and
    // takes the rest of the text, so WHERE has to stand before it.
    auto makeSum = [&](const String &Col, String Expr)
    {
        // Two passes reduce runs of up to four spaces to one (four become two, then one), so that
        // the search for "GROUP BY" with a single space succeeds.
        Expr.replace("  ", " ");
        Expr.replace("  ", " ");
        // Without grouping the subquery returns a single row, and the condition 1=1 joins it to
        // the whole table, so the rows all receive the same total.
        String groupCols, groupClause, match = "1=1";
        if (const int g = Pos("GROUP BY", Expr); g > 0)
        {
            // The 8 skips the length of "GROUP BY"; at most 255 characters of the column list are
            // read.
            const String rest = Copy(Expr, g + 8, 255);
            if (!rest.contains('?'))
            {
                const String G = rest.trimmed();
                groupCols = G + ",";
                groupClause = " Group by " + G;
                Expr = Copy(Expr, 1, g - 1);
                match.clear();
                // Builds the join between table and subquery: "A, B" gives " T.A=TT.A AND
                // T.B=TT.B". By SQL equality, a row with a null grouping column matches nothing
                // and is left unchanged.
                for (const String &c0 : G.split(',', Qt::SkipEmptyParts))
                {
                    const String c = c0.trimmed();
                    match += (match.isEmpty() ? " " : " AND ") + String("T.") + c + "=TT." + c;
                }
            }
        }
        String filterClause;
        // The position w stays valid after the FILTER marker is cut, because the marker is
        // expected behind WHERE.
        if (const int w = Pos("WHERE", Expr); w > 0)
        {
            String F;
            // FILTER stands for the list's current filter and must come last, since the text from
            // the marker onward is dropped. "WHERE X>0 AND FILTER" with the filter Y=1 ends up as
            // the condition X>0 AND Y=1.
            if (Expr.contains("FILTER"))
            {
                F = FilterActive ? GetFiltrareBuffer : String();
                // The filter may name columns of FEtajateDoc, which are expressions and not
                // columns of the working table, so they are written out in full.
                ExpandeazaReferinte(F, *FEtajateDoc);
                // an inactive filter adds no joining word: "... AND" alone would be a broken statement
                if (const int a = Pos("AND FILTER", Expr); a > 0)
                {
                    Expr = Copy(Expr, 1, a - 1);
                    if (!F.isEmpty())
                        F = " AND " + F;
                }
                else if (const int o = Pos("OR FILTER", Expr); o > 0)
                {
                    Expr = Copy(Expr, 1, o - 1);
                    if (!F.isEmpty())
                        F = " OR " + F;
                }
                else
                    Expr = Copy(Expr, 1, Pos("FILTER", Expr) - 1);
            }
            // The 5 skips the word WHERE. The filter is appended after the cut at 255 characters,
            // so its own length is not limited by it.
            String cond = Copy(Expr, w + 5, 255) + F;
            Expr = Copy(Expr, 1, w - 1);
            // The word BLANK stands for nothing, in any letter case. A condition left empty by
            // this produces no WHERE at all, since a bare WHERE would be invalid SQL.
            cond = StringReplace(cond, "BLANK", String(), {rfReplaceAll, rfIgnoreCase});
            if (!cond.trimmed().isEmpty())
                filterClause = "WHERE " + cond;
        }
        // Inside an aggregate, [NAME] means the stored column and is not expanded. This works
        // because the plain columns defined earlier have already been written to the table.
        Expr.remove('[');
        Expr.remove(']');
        String sql;
        // Both forms do the same update from the grouped subquery TT. PostgreSQL uses UPDATE ...
        // FROM and does not accept the table alias before the column being set, hence Col without
        // "T.".
        if (Quelvar_POSTGRES)
            sql = "BEGIN\r update " + T + " T\r" + " SET " + Col + " = TT.Suma\r" + " FROM ( SELECT " + groupCols + Expr +
                  " Suma FROM " + T + " " + filterClause + " " + groupClause + ") TT\r" + "  WHERE ( " + match +
                  ") ; \r" + "END;";
        else
            sql = "BEGIN\r  MERGE INTO " + T + " T\r" + "  USING ( SELECT " + groupCols + Expr + " Suma FROM " + T +
                  " " + filterClause + " " + groupClause + ") TT\r" + "  ON ( " + match + ")\r" +
                  "  WHEN MATCHED THEN UPDATE SET T." + Col + " = TT.Suma;\r" + "  COMMIT;\r" + "END;";
        try
        {
            ExecSQLConfig(sql);
        }
        catch (const std::exception &e)
        {
            ListMultiLangMsgDlg(Expr, "UPDATE coloane calculate SUM/MIN/MAX", mtError, true);
            listarun::Eroare(*this, e);
        }
    };

    // Collects plain assignments until an aggregate needs them. For A=X*2, B=SUM(A), C=[B]/2 the
    // order is: write A, compute B, then write C from the stored B.
    String P;
    for (int i = 0; i < FCalculate->Count(); ++i)
    {
        const String name = FCalculate->Strings(i);
        if (!IsGroupFunction(expr[size_t(i)]))
        {
            P += name + "=" + expr[size_t(i)] + "|";
            continue;
        }
        // The pending columns must be in the table before the aggregate runs, because makeSum
        // reads stored values.
        execCalc(P);
        makeSum(name, expr[size_t(i)]);
        // The batch restarts empty, so nothing is written twice. The rewrite that follows also
        // keeps the aggregate out of later plain updates: [B]/2 becomes (B)/2, which has no
        // bracket left for ExpandeazaReferinte to fill with the SUM text.
        P.clear();
        // later expressions read the aggregate from the table
        for (auto &e : expr)
            e = UpperCase(e).replace("[" + UpperCase(name) + "]", "(" + UpperCase(name) + ")");
    }
    // Writes the columns defined after the last aggregate; when there are none, P is empty and
    // execCalc returns at once.
    execCalc(P);
}

// ---------------------------------------------------------------------------------------------------------
// The final selection

void TQlvLista::GetTemporarFinal(bool ForConfigChanged)
{
    TInitDB2Var &v = InitDB2Var;
    // Kept for DoGetTemporarFinal, which hands it to Pivoteaza.
    FPivotRefacere = ForConfigChanged;
    BagaLWorkCaption("Preparare temporar final...");
    // With a pivot the calculation is left to DoGetTemporarFinal, which does it just before
    // pivoting. A final table that is already stored is read as it is, so nothing is calculated
    // for it.
    if (!PIVOT_FIRMA && !TemporarDepozitatFinal)
        GetExpresiiCalculate();
    // BlindCols is a ready-made SET list. It is applied after the calculated columns, so it can
    // use their values and overwrite them.
    if (!TemporarDepozitatFinal && !v.BlindCols.isEmpty())
    {
        const String sql = "BEGIN UPDATE " + Internal_FTmpTable + " SET " + v.BlindCols + ";COMMIT; END;";
        try
        {
            ExecSQLConfig(sql);
        }
        catch (const std::exception &e)
        {
            ListMultiLangMsgDlg(sql, "UPDATE coloane blind", mtError, true);
            listarun::Eroare(*this, e);
        }
    }
    if (ReadParamsFromOracle)
        GetParamNewVersion();
    ViewName = "V_" + IntToStr(g_UserID(Conn())) + "_" + Instanceid;
    // Needed for a stored final table as well: FinisareTemporarFinal builds its SELECT from the
    // lists made here.
    CalculParametri();
    if (!TemporarDepozitatFinal)
    {
        // A real table name is chosen only for a quiet run that is neither GenerareEtalon nor
        // TemporarDepozitatBrut; otherwise "?" is passed. The member is passed by reference, so
        // DoGetTemporarFinal can replace it, and FinisareTemporarFinal later reads the replaced
        // value.
        v.Global_NumeDepozitare = (!QuietMode || GenerareEtalon || TemporarDepozitatBrut) ? String("?") : NumeDepozitOracle;
        DoGetTemporarFinal(v.Global_NumeDepozitare);
    }
}

// Builds from the grid, the fields and the calculated columns the text lists that
// DoGetTemporarFinal passes to the server and FinisareTemporarFinal puts into the SELECT. It
// starts from scratch on each call and changes no table. Without a grid, the column, group and
// sort lists stay nearly empty.
void TQlvLista::CalculParametri()
{
    TInitDB2Var &v = InitDB2Var;
    v.ExistaGrupVisibil = false;
    if (FGrid)
        FGrid->ListaSoldCols = ",";
    // A lone comma is the empty list here: BagaInLista and the contains tests below depend on the
    // commas at both ends.
    v.CtrlCols = v.cols = v.sNepivCols = v.groupcols = v.sortcols = v.grsortcols = v.resetsoldcols = v.soldcols = ",";
    v.SuplimentCols.clear();
    v.sumcols = ",UNITAR,";
    v.calccols = v.sumcalc = ";";
    v.TotalExpresieCalc.clear();
    ExpresiiCol->Clear();
    const String collate = Quelvar_POSTGRES ? " COLLATE \"C\"" : "";
    const String now = Quelvar_POSTGRES ? "Now()" : "SysDATE";

    // Calculated and FEtajataDoc columns are refused because they enter the selection later
    // through SuplimentCols; taking them here too would select them twice.
    auto selectable = [](const TQlvListColumn &c)
    { return !c.FTip.Contains(ctSkipSQL) && !c.FTip.Contains(ctCod) && !c.FCalculata && !c.FEtajataDoc; };

    if (FGrid)
    {
        for (const auto &c : FGrid->FVisibleCols)
        {
            const String name = UpperCase(c->FieldName());
            // NRCRT is added separately to the sort list and to the final SELECT.
            if (name == "NRCRT")
                continue;
            if (c->FTip.Bits != 0 && selectable(*c))
            {
                v.cols = BagaInLista(v.cols, name, ",");
                // Hidden and pivoted columns are still read from the table but stay out of
                // sNepivCols.
                if (!c->FTip.Contains(ctHidden) && !c->Pivotata)
                    v.sNepivCols = BagaInLista(v.sNepivCols, name, ",");
                if (CuColDinamice)
                    if (const String disp = DinamicColls->Values(name); !disp.isEmpty())
                    {
                        // The ten possible title levels are emptied first so that no old text
                        // remains under a shorter new title. The text "Sales/2024" then fills
                        // levels 0 and 1; parts after the fourth are ignored.
                        for (int t = 0; t < 10; ++t)
                            if (auto *ti = c->GetTitle(t))
                                ti->FCaption.clear(), ti->FCaption1.clear();
                        const auto parts = disp.split('/');
                        for (int t = 0; t < std::min<int>(4, parts.size()); ++t)
                            if (auto *ti = c->GetTitle(t))
                                ti->FCaption = parts[t];
                    }
            }
            // This stands outside the selectable test on purpose of effect: a calculated column is
            // not put into cols here, yet it is still totalled.
            if (c->FHasTotal)
                v.sumcols = BagaInLista(v.sumcols, name, ",");
        }
        for (const auto &c : FGrid->FVoodooCols)
        {
            const String name = UpperCase(c->FieldName());
            if (name == "NRCRT")
                continue;
            // Under a pivot, just ROWHEIGHT and COLOR are kept from these columns.
            if (selectable(*c) && (!PIVOT_FIRMA || name == "ROWHEIGHT" || name == "COLOR"))
                v.cols = BagaInLista(v.cols, name, ",");
            if (c->FHasTotal)
                v.sumcols = BagaInLista(v.sumcols, name, ",");
        }

        // lastrsc is the position in FGroups of the last group with FSkipInitSold, and -1 means
        // there is none. IndexGr numbers real groups from 1, skipping entries that only sort.
        v.lastrsc = -1;
        v.IndexGr = 0;
        for (int i = 0; i < int(FGrid->FGroups.size()); ++i)
        {
            const auto &g = FGrid->FGroups[size_t(i)];
            const String F = UpperCase(g.FFieldName), D = g.FDescrescator ? " DESC" : "";
            // An entry that is not a group contributes to the ordering alone.
            if (!g.FGrup)
            {
                v.sortcols = BagaInLista(v.sortcols, F + D, ",");
                continue;
            }
            if (g.FHasHeader || g.FHasFooter)
                v.ExistaGrupVisibil = true;
            ++v.IndexGr;
            // For the first group this adds "NRG_1,NRCRT_1,". CtrlCols keeps its commas at both
            // ends because the final SELECT is glued together around them.
            if (!FSafeMODE)
                v.CtrlCols += "NRG_" + IntToStr(v.IndexGr) + ",NRCRT_" + IntToStr(v.IndexGr) + ",";
            v.groupcols = BagaInLista(v.groupcols, F + D, ",");
            // A group column that is not shown must still be selected, or there would be nothing
            // to group on.
            if (!FGrid->VisibleColumnByFieldName(F))
                v.cols = BagaInLista(v.cols, F, ",");
            if (g.FSkipInitSold)
                v.lastrsc = i;
            // Nulls get a fixed place in the ordering: CHR(254) for text, 0 for numbers, the
            // current time for dates. Other types are sorted by the bare column alone.
            switch (TipField(F))
            {
            case 0:
                v.grsortcols += "Coalesce(" + F + ", CHR(254))" + collate + D + ",";
                break;
            case 1:
                v.grsortcols += "Coalesce(" + F + ", 0)" + D + ",";
                break;
            case 2:
                v.grsortcols += "Coalesce(" + F + ", " + now + ")" + D + ",";
                break;
            default:
                break;
            }
            // The column itself follows its replacement, which separates real values equal to the
            // replacement, such as a true 0, from nulls.
            v.grsortcols += F + D + ",";
        }
    }
    // For a numeric group G and a sort column X this gives ",Coalesce(G, 0),G,NRCRT,X,". The
    // variant in sortcols is the same text without NRCRT.
    v.grsortcols = v.grsortcols + "NRCRT" + v.sortcols;
    v.sortcols = v.grsortcols;
    v.sortcols.replace("NRCRT,", "");
    // Repeated because one pass over four commas in a row still leaves two.
    while (v.sortcols.contains(",,"))
        v.sortcols.replace(",,", ",");

    // Takes the groups up to and including lastrsc, not just those that carry the flag themselves.
    if (v.lastrsc >= 0 && FGrid)
        for (int i = 0; i <= v.lastrsc && i < int(FGrid->FGroups.size()); ++i)
            if (FGrid->FGroups[size_t(i)].FGrup)
                v.resetsoldcols = BagaInLista(v.resetsoldcols, FGrid->FGroups[size_t(i)].FFieldName, ",");

    // Moves the override to the end of the ordering. With ",A,B,C," and the override B, deleting
    // "B," leaves ",A,C,", and appending gives ",A,C,B,". The match is case-sensitive.
    if (Speciala && !FSortColsOverride.isEmpty())
    {
        if (const int p = Pos(FSortColsOverride, v.sortcols); p > 0)
            Delete(v.sortcols, p, Length(FSortColsOverride) + 1);
        v.sortcols += FSortColsOverride + ",";
    }

    // The counter is reused from here on: it numbers the ctSold fields, so after the loop it no
    // longer holds the number of groups.
    v.IndexGr = 0;
    v.soldcols = ",";
    for (int i = 0; i < FFields->Count(); ++i)
        if (static_cast<TQlvListField *>(FFields->Objects(i))->ColumnType.Contains(ctSold))
        {
            ListaCuSold = true;
            v.soldcols = BagaInLista(v.soldcols, FFields->Strings(i), ",");
            ++v.IndexGr;
            // The n-th ctSold field gets the companion column EXP_n, which is both announced to
            // the grid and added to the final SELECT.
            const String exp = "EXP_" + IntToStr(v.IndexGr) + ",";
            if (FGrid)
                FGrid->ListaSoldCols += exp;
            v.SuplimentCols += exp;
        }
    // Must run before ClearCommas: it tests soldcols against a lone comma and skips the leading
    // comma of groupcols. The flag is set when there are ctSold fields and the grouping does not
    // begin with StandardGroups.
    if (FGrid)
        FGrid->MusaiFaraSoldVisible = !StandardGroups.isEmpty() && v.soldcols != "," &&
                                      !Copy(v.groupcols, 2).startsWith(UpperCase(StandardGroups));

    for (int i = 0; i < FEtajateDoc->Count(); ++i)
        v.SuplimentCols += FEtajateDoc->Strings(i) + ",";
    {
        // Fields used in the rows of Bloc->Etaje need to be in the dataset even if no column shows
        // them. Those already selected are passed over, as are items from which CampDinEtaj gets
        // no field.
        const String S = v.cols + v.SuplimentCols;
        for (int i = 0; i < Bloc->Etaje->Count(); ++i)
            for (const String &tok0 : Bloc->Etaje->Strings(i).split(',', Qt::SkipEmptyParts))
            {
                const String tok = CampDinEtaj(tok0.trimmed());
                if (!tok.isEmpty() && !S.contains("," + UpperCase(tok) + ",") &&
                    !v.SuplimentCols.contains(UpperCase(tok) + ","))
                    v.SuplimentCols += tok + ",";
            }
    }

    for (int i = 0; i < FCalculate->Count(); ++i)
    {
        const String name = FCalculate->Strings(i), expr = TQlvLista::Expresie(FCalculate.get(), i);
        v.SuplimentCols += name + ",";
        TQlvListColumn *col = FGrid ? FGrid->ColumnByFieldName(name) : nullptr;
        // For such columns the total is the expression applied to the totals, not the sum of the
        // rows: for P/V, totals of 30 and 120 give 0.25. Aggregates are left out because their
        // value does not come from a row expression.
        if (col && col->FHasTotal && col->FTotalExpresie && !IsGroupFunction(expr))
        {
            // The trailing bar separates the items; FinisareTemporarFinal splits on it and runs
            // one UPDATE for each.
            v.TotalExpresieCalc += name + "= (Round(" + expr + ", 6)) |";
            ExpresiiCol->Add(name + "=Round(" + expr + ", 6)");
        }
        String flat = expr;
        flat.remove(' ');
        // In an expression such as "(VAL/UNITAR)" the text before the slash yields VAL. If VAL is
        // one of the columns not displayed, it is added to the selection, since otherwise it would
        // be missing from the final table.
        if (const int p = Pos("/UNITAR", flat); p > 0 && FGrid)
        {
            String src = Copy(flat, 1, p - 1);
            src.remove('(');
            for (const auto &h : FGrid->FNeafisateCols)
                if (UpperCase(h->FieldName()) == UpperCase(src))
                {
                    v.cols = BagaInLista(v.cols, src, ",");
                    v.sumcols = BagaInLista(v.sumcols, src, ";");
                    break;
                }
        }
    }
    // on the total rows a calculated column refers to the others' computed values
    for (int i = FCalculate->Count() - 1; i >= 0; --i)
    {
        const String name = FCalculate->Strings(i);
        v.TotalExpresieCalc.replace("[" + UpperCase(name) + "]", name);
        for (int k = 0; k < ExpresiiCol->Count(); ++k)
        {
            String e = ExpresiiCol->Strings(k);
            if (e.contains("[" + UpperCase(name) + "]"))
            {
                ExpresiiCol->Delete(k);
                ExpresiiCol->Add(e.replace("[" + UpperCase(name) + "]", name));
            }
        }
    }

    // The pivot's source columns must be in the lists while the pivot is built;
    // FinisareTemporarFinal takes them out again before reading the result.
    if (PIVOT_FIRMA)
        for (TStringList *L : {PivotData.get(), PivotCols.get()})
            for (int i = 0; i < L->Count(); ++i)
                v.cols = BagaInLista(v.cols, L->Strings(i), ",");

    // Comes last because the steps above rely on the outer commas. CtrlCols and SuplimentCols are
    // not in this row: the final SELECT needs the commas they end with.
    for (String *s : {&v.cols, &v.sNepivCols, &v.sumcols, &v.groupcols, &v.sortcols, &v.grsortcols, &v.soldcols,
                      &v.resetsoldcols, &v.calccols, &v.sumcalc})
        ClearCommas(*s);

    // A running balance has a meaning only in a defined row order. This is a message and does not
    // stop the run.
    if (ListaCuSold && v.sortcols.isEmpty())
        ListMultiLangMsgDlg("Lista contine coloane de tip SOLD.##Musai trebuie sa fie macar ordonata dupa o coloana!",
                            "Eroare", mtError, true);
}

// Prepares the server's final selection and then does one of three things: saves its parameters
// for a job, hands over to the thread, or executes it here. CalculParametri must have run before,
// and NumeDepozitare may be changed for the caller.
void TQlvLista::DoGetTemporarFinal(String &NumeDepozitare)
{
    TInitDB2Var &v = InitDB2Var;
    if (!Temporar)
        NumeDepozitare = "W" + Internal_FTmpTable;
    if (PIVOT_FIRMA)
    {
        // The order matters: the pivot has to find the calculated values already in the table.
        GetExpresiiCalculate();
        Pivoteaza(FPivotRefacere);
    }
    // In safe mode just the plain columns remain, without totals, groups, ordering or
    // calculations, so a faulty definition in one of those cannot stop the list from opening.
    if (FSafeMODE)
        for (String *s : {&v.SuplimentCols, &v.sumcols, &v.groupcols, &v.sortcols, &v.grsortcols, &v.soldcols,
                          &v.resetsoldcols, &v.TotalExpresieCalc})
            s->clear();
    if (FSafeMODE)
        ExpresiiCol->Clear();
    v.calccols.clear();
    v.sumcalc.clear();

    // The connection is taken from the old procedure object before the next line destroys it; if
    // there is none of this type, the list's own connection is used.
    TQlvSQLConnection *c = FSP ? dynamic_cast<TQlvSQLConnection *>(FSP->SqlConnection()) : nullptr;
    FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSP->SetSqlConnection(c ? c : Conn());

    String filtru = FSafeMODE ? String() : GetFiltrareBuffer;
    // Both conditions are put in parentheses so that an OR inside one cannot widen the other: "A
    // OR B" with C gives "(A OR B) AND (C)".
    if (!FSafeMODE && !SetParamJob && !FiltruAlerta.isEmpty())
        filtru = filtru.isEmpty() ? "(" + FiltruAlerta + ")" : "(" + filtru + ") AND (" + FiltruAlerta + ")";
    if (!FSafeMODE && Quelvar_DeskTopApp && lstDWH)
    {
        std::vector<String> extra;
        try
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(Conn());
            // The condition 1 = 0 returns no rows; the query serves only to learn which columns
            // the table has.
            q.SetSQLText("SELECT * FROM " + Internal_FTmpTable + " WHERE 1 = 0");
            q.Open();
            // The restriction is added when the column exists. A subunit below 2 is limited
            // through the table TMP_SUBUNITDEDICATE, any other to its own rows.
            if (q.FindField("CodSubunit"))
                extra.push_back(g_Subunitate(Conn()) < 2
                                    ? String("(CodSUBUNIT IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE))")
                                    : "(CODSUBUNIT = " + IntToStr(g_Subunitate(Conn())) + ")");
            if (q.FindField("CodGest"))
                extra.push_back(" (CODGEST IN (SELECT CODGEST FROM TMP_GESTDEDICATE))");
            if (!extra.empty())
            {
                // The existing filter goes into parentheses before the AND; an empty one is
                // cleared, as "()" would be invalid SQL.
                String f = "(" + filtru + ")";
                if (filtru.isEmpty())
                    f.clear();
                for (const String &e : extra)
                    f += (f.isEmpty() ? String() : String(" AND ")) + e;
                filtru = f;
            }
        }
        catch (const std::exception &)
        {
            // the restricted user sees nothing rather than everything
            filtru = filtru.isEmpty() ? String("(1=0)") : "(" + filtru + ") AND (1=0)";
        }
    }
    if (!filtru.isEmpty())
    {
        // References are expanded first, so ClearCalcNerezolvate receives the text with the
        // FEtajateDoc names already replaced.
        ExpandeazaReferinte(filtru, *FEtajateDoc);
        filtru = ClearCalcNerezolvate("filtrele", filtru);
    }
    // With no visible group header or footer, the server is told GROUPBEFORE instead of "?".
    // FinisareTemporarFinal treats both as meaning that there is no depot table.
    if (NumeDepozitare == "?" && !v.ExistaGrupVisibil)
        NumeDepozitare = "GROUPBEFORE";

    String f6 = filtru;
    // A search for the marker becomes a search for empty text: LIKE '%<BLANK>%' turns into LIKE
    // ''. The quotes are part of the pattern, so the marker is replaced only as a whole literal.
    f6 = StringReplace(f6, "'%<BLANK>%'", "''", {rfReplaceAll, rfIgnoreCase});
    // The numbers are positions in the procedure's parameter list and must follow its signature.
    // Positions 0, 11 and 16 are not set here, and 15 is a boolean set separately.
    const std::vector<std::pair<int, String>> args = {
        {1, Internal_FTmpTable}, {2, v.cols},       {3, v.sumcols},    {4, v.groupcols},       {5, f6},
        {6, v.sortcols},         {7, v.soldcols},   {8, v.resetsoldcols}, {9, v.calccols},    {10, v.sumcalc},
        {12, FFaraTotal},        {13, ViewName},    {14, g_sUser(Conn())}, {17, NumeDepozitare}, {18, v.grsortcols}};
    try
    {
        FSP->SetProcName("PKG_LIST_CONFIG.CLIENTSELECT");
        auto &p = FSP->Params();
        for (const auto &[i, val] : args)
            if (i < p.Count())
                p[i].SetAsString(val);
        if (15 < p.Count())
            p[15].SetAsBoolean(false);
    }
    catch (const std::exception &e)
    {
        listarun::Eroare(*this, e);
        return;
    }
    // For a job the selection is not run; its parameters are stored together with the list's id
    // and version.
    if (SetParamJob)
    {
        try
        {
            TQlvDBStoredProc sp(nullptr);
            sp.SetSqlConnection(FSP->SqlConnection());
            sp.SetProcName("QLVADMIN.PKG_LIST_UTILS.CLIENTSELECTSAVE");
            auto &p = sp.Params();
            // The saving procedure has no counterpart for parameter 0, so positions shift by one:
            // parameter 1 goes to 0 and 18 goes to 17.
            for (int i = 1; i <= 18 && i - 1 < p.Count(); ++i)
                p[i - 1].SetAsString(FSP->Params()[i].AsString());
            if (p.Count() > 19)
            {
                p[18].SetAsLargeInt(FID);
                p[19].SetAsLargeInt(FVer);
            }
            sp.ExecProc();
        }
        catch (const std::exception &e)
        {
            listarun::Eroare(*this, e);
        }
        return;
    }
    // On a thread the prepared FSP is left for the step requested here, so it must not be executed
    // below as well.
    if (OnThread)
    {
        RequestStep(true);
        return;
    }
    // This text is for the trace alone; the procedure runs with its bound parameters. Null stands
    // in the place of parameter 0.
    String call = FSP->ProcName() + "(Null, '";
    for (int i = 1; i <= 18 && i < FSP->Params().Count(); ++i)
    {
        qlvdata::TraceMsg("Params(" + IntToStr(i) + ")=" + FSP->Params()[i].AsString(), "");
        call += (i > 1 ? String("','") : String()) + FSP->Params()[i].AsString();
    }
    qlvdata::TraceMsg(call + "');", "");
    try
    {
        FSP->ExecProc();
    }
    catch (const std::exception &e)
    {
        listarun::Eroare(*this, e);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Finishing

bool TQlvLista::FinisareTemporarFinal(bool)
{
    // Completes the table made by DoGetTemporarFinal and opens it as the list's dataset. The
    // result is true only when the end of the try block is reached; an exception that gets out of
    // the inner handlers is traced and gives false.
    TInitDB2Var &v = InitDB2Var;
    BagaLWorkCaption("Finisare temporar final...");
    bool result = false;
    const bool depotTarget = v.Global_NumeDepozitare != "?" && v.Global_NumeDepozitare != "GROUPBEFORE" &&
                             !v.Global_NumeDepozitare.isEmpty();
    // Repeats the condition by which GetTemporarFinal chose the target, so that the updates below
    // reach the table the server really filled.
    const bool quietDepot = QuietMode && depotTarget && !GenerareEtalon && !TemporarDepozitatBrut;
    const String finalTable = quietDepot ? v.Global_NumeDepozitare : "W" + Internal_FTmpTable;
    try
    {
        if (!TemporarDepozitatFinal)
        {
            if (!SetParamJob && !v.TotalExpresieCalc.isEmpty())
            {
                // The row number tells total rows from detail rows: up to -200 or from 999999999
                // they are totals. Without visible groups there is no such split, and the
                // expressions apply to the whole table.
                const String cond = v.ExistaGrupVisibil ? " where NrCrt <= -200 or NrCrt >= 999999999" : "";
                for (const String &a : v.TotalExpresieCalc.split('|', Qt::SkipEmptyParts))
                {
                    const String sql = quietDepot ? "begin update " + finalTable + " Set " + a + "; commit; end;"
                                                  : "begin update " + finalTable + " Set " + a + cond + "; commit; end;";
                    qlvdata::TraceMsg("Execute TotalExpresieCalc: " + sql, "");
                    try
                    {
                        ExecSQLConfig(sql);
                    }
                    catch (const std::exception &e)
                    {
                        ListMultiLangMsgDlg(sql, "UPDATE coloane calculate", mtError, true);
                        listarun::Eroare(*this, e);
                    }
                }
            }
            // The rules run in order, so when two match the same row, the later colour remains.
            if (!SetParamJob)
                for (int i = 0; i < FColorate->Count(); ++i)
                {
                    const String colour = FColorate->Strings(i).trimmed();
                    String cond = TQlvLista::Expresie(FColorate.get(), i);
                    if (colour.isEmpty() || !EsteNumar(colour))
                        continue;
                    String detail;
                    // The mark is 10 characters long, so the condition starts at the 11th. It
                    // limits the rule to detail rows, the exact complement of the total rows
                    // above.
                    if (cond.startsWith("<OnlyLine>"))
                    {
                        cond = Copy(cond, 11);
                        detail = "(NrCrt > -200 and NrCrt < 999999999) and ";
                    }
                    const String sql = " begin update " + finalTable + " Set Color=" + colour + " where " + detail +
                                       "(" + cond + "); commit; end;";
                    qlvdata::TraceMsg("Execute Colorate: " + sql, "");
                    try
                    {
                        ExecSQLConfig(sql);
                    }
                    catch (const std::exception &e)
                    {
                        ListMultiLangMsgDlg(sql, "UPDATE coloane colorate", mtError, true);
                        listarun::Eroare(*this, e);
                    }
                }
            // Records the stored table under its job, with the list's identity and selection text,
            // so this is done only when a real depot table was filled.
            if (CodJob1 > 0 && depotTarget)
            {
                NumeDepozitQuiet = v.Global_NumeDepozitare;
                // every text is bound: a quote in a list's name must not change the statement
                TQlvSQLConnection *c = Conn();
                TParams p;
                p.CreateParam(ftLargeint, "cod", ptInput)
                    .SetAsLargeInt(GET_SEQ_NextVal(c, "SEQ_JOBLISTEFIN_CODJOBLISTEFIN", c->Admin()));
                p.CreateParam(ftLargeint, "job", ptInput).SetAsLargeInt(CodJob1);
                p.CreateParam(ftString, "tabla", ptInput).SetAsString(v.Global_NumeDepozitare);
                p.CreateParam(ftLargeint, "sub", ptInput).SetAsLargeInt(SubunitateCurentaLista);
                p.CreateParam(ftString, "skema", ptInput).SetAsString(UpperCase(c->Admin()));
                p.CreateParam(ftString, "nume", ptInput).SetAsString(FDisplayName);
                p.CreateParam(ftLargeint, "lid", ptInput).SetAsLargeInt(FID);
                p.CreateParam(ftLargeint, "lver", ptInput).SetAsLargeInt(FVer);
                p.CreateParam(ftString, "fara", ptInput).SetAsString(FFaraTotal);
                p.CreateParam(ftString, "ceam", ptInput).SetAsString(CeAmSelectat);
                const String sql = "INSERT INTO " + c->Admin() +
                                   ".JOBLISTEFIN( CODJOBLISTEFIN,CODJOB1,TABLA,SUBUNITATEA,SKEMAFIRMA,LISTANAME,"
                                   "DATAGEN,TABLE_TYPE,LISTID,LISTVER,FARATOTAL,CEAMSELECTAT) VALUES (:cod, :job, "
                                   ":tabla, :sub, :skema, :nume, " +
                                   SQL_SysDate() + ", 0, :lid, :lver, :fara, :ceam)";
                qlvdata::TraceMsg("Execute JOB: " + sql, FDisplayName);
                c->ExecSQL(sql, p);
            }
        }
        // Quiet and job runs end with the table; only an interactive list reads it back.
        if (!QuietMode && !SetParamJob)
        {
            // After a pivot the source columns no longer exist as such in the result, so they are
            // taken out of the selection.
            String cols = v.cols;
            for (TStringList *L : {PivotCols.get(), PivotData.get()})
                for (int i = 0; i < L->Count(); ++i)
                    CurataCamp(UpperCase(L->Strings(i)), cols);
            if (cols.endsWith(","))
                cols.chop(1);
            // The commas come from the parts: "A,B" with one group and one ctSold field gives
            // "A,B,NRCRT,NRG_1,NRCRT_1,EXP_1,GLOBALID". If cols is empty, the text starts with a
            // comma, which is removed next.
            String sel = cols + ",NRCRT" + v.CtrlCols + v.SuplimentCols + "GLOBALID";
            if (sel.startsWith(","))
                sel.remove(0, 1);
            FMasterCommandText = "SELECT  " + sel + " FROM " +
                                 (TemporarDepozitatFinal ? NumeDepozitOracle : "W" + Internal_FTmpTable);
            String where;
            // A centralised list leaves out the rows between the last visible header and the last
            // visible footer.
            if (Centralizat && FGrid)
                where = " WHERE (NRCRT<" + IntToStr(FGrid->LastVisibleHeaderStart) + ")OR(NRCRT>" +
                        IntToStr(FGrid->LastVisibleFooterStart) + ")";
            qlvdata::TraceMsg("Sql.Text: " + FMasterCommandText + where + " ORDER BY GLOBALID", "");
            // The exception goes to the handler at the end of the method, so the caller receives
            // false.
            if (!OpenFinalDataSet(where))
                throw Exception("Lista nu a putut fi citita: " + FMasterCommandText);
            if (FIsDocument != 1)
            {
                const int n = FDataSet->RecordCount();
                FDataSet->First();
                // A single row counts as content only if its number is 1; a lone row with another
                // number, such as a total, means an empty list.
                const bool nevida = n > 1 || (n == 1 && FDataSet->FieldByName("NRCRT")->AsLargeInt() == 1);
                if (nevida)
                {
                    if (Quelvar_DeskTopApp && VerifCorespCont)
                        try
                        {
                            TQlvDBStoredProc sp(nullptr);
                            sp.SetSqlConnection(Conn());
                            sp.SetProcName("PKG_LIST_BASE_UTILS.list_simbol_lipsa");
                            sp.ExecProc();
                            if (const String conturi = sp.Params()[0].AsString(); !conturi.isEmpty())
                                ListMultiLangMsgDlg(
                                    MlFormat("Conturi cu rulaje fara corespondenta in planul de conturi selectat %s",
                                             {conturi}),
                                    "Atentie", mtWarning, true);
                        }
                        catch (const std::exception &)
                        {
                            // This check is an extra: its failure is traced and the list still
                            // opens.
                            qlvdata::TraceIgnoredError("list_simbol_lipsa");
                        }
                }
                else
                {
                    // The message is limited to a list opened normally in its form, while
                    // BagaLiniaFantoma is called for an empty list in any case.
                    if (FForm && !AfisareQuiet && !FConfigMODE && !DashRunning && !ForDocking)
                        FForm->SetInfo("Lista nu contine nimic!");
                    BagaLiniaFantoma();
                }
            }
        }
        if (FForm)
            FForm->PrepareGFilter();
        if (!SetParamJob && CodModificari > 0)
            try
            {
                const String n = IntToStr(CodModificari);
                // Stores the minutes passed since DATAMODIF. PostgreSQL gives seconds, divided by
                // 60; Oracle gives days, multiplied by 60*24. Ninety seconds give 1.5 in both.
                Conn()->ExecuteDirect(
                    Quelvar_POSTGRES
                        ? "BEGIN UPDATE Modificari M SET TABLENAME = Round(((EXTRACT(EPOCH FROM (CURRENT_timestamp - "
                          "DATAMODIF)))/60)::numeric, 2)::varchar WHERE M.CODMODIFICARE = " +
                              n + ";COMMIT;END;"
                        : "BEGIN UPDATE Modificari M SET M.TABLENAME = TO_CHAR(Round( To_Number(SysDate - "
                          "M.DATAMODIF)*60*24, 2),'0.00') WHERE M.CODMODIFICARE = " +
                              n + ";COMMIT;END;");
            }
            catch (const std::exception &)
            {
                qlvdata::TraceIgnoredError("Modificari");
            }
        result = true;
    }
    catch (const std::exception &e)
    {
        qlvdata::TraceMsg("Finisare temporar final: " + listarun::MesajEroare(e), "");
    }
    qlvdata::TraceMsg("Finally: Finisare temporar final...", "");
    // Packs version and id into one number, the id in the lower 16 bits: version 2 and id 10 give
    // 131082. Both must be below 65536 or they would overlap. It stands outside the try, so it
    // also runs after a failure.
    if (Quelvar_DeskTopApp && !Quelvar_POSTGRES && FID > 0 && FIsDocument != 1 && FID < 65536 && FVer < 65536)
        DoMonitor("MON_35", FDisplayName + " " + CeAmSelectat, int32_t(FVer * 65536 + FID));
    return result;
}
