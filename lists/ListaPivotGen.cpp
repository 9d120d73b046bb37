// The firm pivot of a list: the working table's rows pivoted into "<working table>PIV", on which the final
// selection goes on; the server's pivot reset and the working table's new columns.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"

namespace
{
// The names are in capitals because Pivoteaza compares them with an upper-cased BrutCols; a
// lower-case entry here would find no match.
const char *const ColoaneServiciu[] = {"NAV_CODDOC", "NAV_TIPDOC", "CUST_LISTID", "ROWHEIGHT", "COLOR", "UNITAR"};

// FSP anew on the connection it had, so that no parameter of an earlier procedure is left over.
TQlvDBStoredProc &ProcNoua(TQlvLista &L, const String &Nume)
{
    // The connection is read before the assignment below destroys the procedure that holds it.
    // With no procedure, or one without a connection, the list's own connection is used.
    TConnection *c = L.FSP ? L.FSP->SqlConnection() : nullptr;
    L.FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    L.FSP->SetSqlConnection(c ? c : L.Conn());
    L.FSP->SetProcName(Nume);
    return *L.FSP;
}
} // namespace

// O is expected to be a string list of function code, alias and type. Anything else, or a shorter
// list, gives "Sum" and leaves Alias as the caller preset it.
String TQlvLista::AggFunc(const TObject *O, String &Alias)
{
    const auto *d = dynamic_cast<const TStringList *>(O);
    if (!d || d->Count() < 3)
        return "Sum";
    bool ok = false;
    // A code that isn't a number counts as 0 and such a type as 1, so "x", "TOT", "" gives SUM
    // with the alias TOT.
    int cod = d->Strings(0).trimmed().toInt(&ok);
    if (!ok)
        cod = 0;
    Alias = d->Strings(1);
    int tip = d->Strings(2).trimmed().toInt(&ok);
    if (!ok)
        tip = 1;
    if (tip == 1)
    {
        static const char *const numerice[] = {"SUM", "MIN", "MAX", "AVG", "COUNT"};
        return cod >= 0 && cod <= 4 ? String(numerice[cod]) : String("Sum");
    }
    // Outside type 1 only codes 0 and 4 have their own function; code 2, for instance, falls to
    // Sum.
    return cod == 0 ? String("STRING_AGG") : cod == 4 ? String("COUNT") : String("Sum");
}

void TQlvLista::Pivoteaza(bool ForConfigChanged)
{
    TInitDB2Var &v = InitDB2Var;
    const String W = Internal_FTmpTable, P = W + "PIV";
    for (const TStringList *L : {PivotCols.get(), PivotData.get()})
        for (int i = 0; i < L->Count(); ++i)
            for (String *s : {&v.cols, &v.SuplimentCols, &v.sumcols, &v.groupcols, &v.sortcols, &v.grsortcols,
                              &v.soldcols, &v.resetsoldcols, &v.calccols, &v.sumcalc})
                CurataCamp(L->Strings(i), *s);

    String clauza, D;
    // A field VAL with code 0, alias TOT and type 1 adds "SUM(VAL) AS TOT" to clauza and ",VAL" to
    // D. It also returns to v.cols, from which the loop above removed it.
    for (int i = 0; i < PivotData->Count(); ++i)
    {
        const String N = PivotData->Strings(i);
        String alias = N;
        const String A = AggFunc(PivotData->Objects(i), alias);
        clauza += (clauza.isEmpty() ? "" : ",") + A + "(" + N + ") AS " + alias;
        v.cols += "," + N;
        D += "," + N;
    }
    // PivCols is joined without a separator here and in the statements below, so when it isn't
    // empty it has to begin with its own comma.
    v.cols += "," + v.sCols;
    v.cols += v.PivCols + "," + v.PivTotCols;

    // A rebuild uses the same "PIV" name again, so the table of the previous run is dropped first.
    if (ForConfigChanged)
        DropTmptable(P);

    // the carried columns: service columns, shown columns and group fields, never a pivoted or data one
    auto carried = [this](const String &n)
    {
        for (const char *s : ColoaneServiciu)
            if (n == s)
                return true;
        if (!FGrid)
            return false;
        for (const auto &c : FGrid->FVisibleCols)
            if (UpperCase(c->FieldName()) == n)
                return true;
        for (const auto &g : FGrid->FGroups)
            if (UpperCase(g.FFieldName) == n)
                return true;
        return false;
    };
    // The order of BrutCols is kept and repeats are dropped. The same text c then serves the
    // insert list and the select, which must agree by position.
    QStringList C;
    for (const String &n0 : UpperCase(v.BrutCols).split(',', Qt::SkipEmptyParts))
    {
        const String n = n0.trimmed();
        if (carried(n) && NuEPiv(n) && !C.contains(n))
            C << n;
    }
    const String c = C.join(",");

    String Q, stmt;
    // Here the rows are copied without a pivot clause. With an empty PivTotCalc the star stays, so
    // W must give just the columns of c, in that order.
    if (TemporarDepozitatBrut)
    {
        Q = "select * from " + W;
        if (!v.PivTotCalc.isEmpty())
            Q = "Select " + c + " from (" + Q + ") X";
        stmt = "Insert into " + P + " \r(" + c + ") " + Q + " ";
    }
    else
    {
        // PIVOT groups by whatever column is neither aggregated nor in the FOR part, so the inner
        // select is held to c, the data fields and sCols; one more column would split the result
        // rows.
        Q = "select * from (select " + c + D + "," + v.sCols + " from " + W + ") pivot( " + clauza + "\r" + "for (" +
            v.sCols + ") in  (" + v.sColVals + "))\r";
        // The totals are calculated in an outer select, where the columns made by the pivot can
        // already be referred to.
        if (!v.PivTotCalc.isEmpty())
        {
            Q = "Select " + c + v.PivCols + "," + v.PivTotCalc + " from (" + Q + ") X";
            stmt = "Insert into " + P + " \r(" + c + v.PivCols + "," + v.PivTotCols + ") " + Q + " ";
        }
        else
            stmt = "Insert into " + P + " \r(" + c + v.PivCols + ") " + Q + " ";
    }
    PivotSelect = stmt;
    GeneratePIV(PivotSelect, W);
    // The source table's name is kept because RefacereLista goes back to it before computing
    // again.
    FTmpTableOld = W;
    SetTMPTable(P);
}

void TQlvLista::GeneratePIV(const String &cmd, const String &Tbl)
{
    const String user = g_sUser(Conn());
    if (SetParamJob)
    {
        // recorded for the job to run: each text stays one literal whatever quotes it holds
        ExecSQLConfig("EXECUTE IMMEDIATE PKG_LIST_STRUCT.GeneratePIV(" + QuotedStr(Tbl) + "," + QuotedStr(cmd) + "," +
                      QuotedStr(user) + ")");
        return;
    }
    qlvdata::TraceMsg("PIVOTARE: " + cmd, "");
    String text = cmd;
    // With an administrator ADM, "<owner>.T" becomes "T" on PostgreSQL and "ADM.T" elsewhere. The
    // change is made on a copy, so PivotSelect and the text recorded for a job keep the mark.
    if (Quelvar_POSTGRES)
        text = ReplaceText(text, "<owner>.", "");
    else
        text = ReplaceText(text, "<owner>", Conn()->Admin());
    TQlvDBStoredProc &sp = ProcNoua(*this, "PKG_LIST_STRUCT.GeneratePIV");
    sp.Params()[0].SetAsString(Tbl);
    sp.Params()[1].SetAsString(text);
    sp.Params()[2].SetAsString(user);
    sp.ExecProc();
}

void TQlvLista::ResetPivotData(int Piv)
{
    TQlvDBStoredProc &sp = ProcNoua(*this, "QLVADMIN.PKG_LIST_UTILS.ResetPivotData");
    sp.Params()[0].SetAsBCD(TBcd(int64_t(Piv)));
    sp.Params()[1].SetAsBCD(TBcd(FID));
    sp.Params()[2].SetAsBCD(TBcd(FVer));
    sp.ExecProc();
}

// GetDateBruteLista passes both lists without their last comma and skips the call when there is
// nothing to add.
void TQlvLista::AlterTMP(const String &NewRecords, const String &NewSuplRecords)
{
    TQlvDBStoredProc &sp = ProcNoua(*this, "PKG_LIST_STRUCT.AlterTMP");
    sp.Params()[0].SetAsString(Internal_FTmpTable);
    sp.Params()[1].SetAsString(NewRecords);
    sp.Params()[2].SetAsString(NewSuplRecords);
    sp.ExecProc();
}
