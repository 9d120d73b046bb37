// The quiet run of a list into its working table, and the reference trial balance kept and compared with it.
#include "lists/Lista.h"

#include "accounting/charts/DifBala.h"

#include "framework/controls/QlvButtons.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/AutoClose.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"

#include <memory>

namespace
{
// Looks the text up by name in the module "Ml" and falls back to Default when the module or the
// template is not found. Callers replace placeholders in the result, so a translated text has to
// carry the same placeholders as its default, or the replacement finds nothing to fill.
String Tx(const char *Name, const char *Default)
{
    if (TTextModule *m = FindTextModule("Ml"))
        if (m->FindTemplate(Name))
            return m->TextOf(Name);
    return Default;
}

// A month label goes into a table name: letters and digits only.
bool EtichetaValida(const String &AnLuna)
{
    if (AnLuna.isEmpty() || AnLuna.size() > 20)
        return false;
    for (QChar c : AnLuna)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    return true;
}

// Both sides of the EXCEPT queries are built from this one string. EXCEPT pairs columns by
// position, so sharing the list keeps the two sides in step.
const char *const Sume = "SOLDID, SOLDIC, RULAJPD, RULAJPC, RULAJCD, RULAJCC, SOLDFD, SOLDFC";

// Holds the global IsIdle at true for the length of a scope, and clears it even when the procedure
// throws. The destructor sets false and does not restore an earlier value, so a nested guard would
// end the outer one's effect too.
struct IdleGuard
{
    IdleGuard() { IsIdle = true; }
    ~IdleGuard() { IsIdle = false; }
};
} // namespace

// Keeps the arguments in InitVar, runs procname with no parameters filled in here, then opens the
// list. The order matters: connection, working table and command text are settled before
// OpenFinalDataSet, whose result is returned.
bool TQlvLista::InitTabelaFixa(TQlvSQLConnection *Connection, const String &tmptable, const String &procname,
                     const String &fara_total, bool LikeDocument, const String &NumeDepozitare, bool BUserList,
                     const String &CustomViewName, bool BExpertList, const String &BExpertName)
{
    // A null Connection means the list's own; FConnection below takes the resolved one, so
    // procedure and list share it.
    InitVar.Connection = Connection ? Connection : Conn();
    InitVar.tmptable = tmptable;
    InitVar.procname = procname;
    InitVar.fara_total = fara_total;
    InitVar.LikeDocument = LikeDocument;
    InitVar.NumeDepozitare = NumeDepozitare;
    InitVar.BUserList = BUserList;
    InitVar.CustomViewName = CustomViewName;
    InitVar.BExpertList = BExpertList;
    InitVar.BExpertName = BExpertName;
    FConnection = InitVar.Connection;
    SetTMPTable(tmptable);
    FProcName = procname;
    FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSP->SetSqlConnection(FConnection);
    FSP->SetProcName(procname);
    {
        // The inner block ends the guard before the data set is opened.
        IdleGuard idle;
        FSP->ExecProc();
    }
    // A command text set earlier wins; only an empty one becomes a plain read of the whole working
    // table.
    if (FMasterCommandText.isEmpty())
        FMasterCommandText = "SELECT * FROM " + tmptable;
    return OpenFinalDataSet();
}

// Passes the month label and the working table's name to the server, reports the outcome, then
// calls a second procedure with the year and month of g_AnLuna, not with AnLuna.
void TQlvLista::SaveBalanta(const String &AnLuna)
{
    FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSP->SetSqlConnection(Conn());
    FSP->SetProcName("PKG_LIST_BASE_BALANTA.SAVEBALANTA");
    // Slot 0 is read back after the call as the outcome, so the inputs start at 1. SAVEETALON
    // below takes its inputs from slot 0.
    FSP->Params()[1].SetAsString(AnLuna);
    FSP->Params()[2].SetAsString(Internal_FTmpTable);
    {
        IdleGuard idle;
        FSP->ExecProc();
    }
    const String etalon = "\"Salvare balanta etalon\"";
    if (FSP->Params()[0].AsInteger() == 2)
        ListMultiLangMsgDlg(String(Tx("mlEroareLaSalvareBalantaEtalons", "Eroare la %s!##%s#"))
                                .replace("%s!##%s#", etalon + "!##" + AnLuna + "#"),
                            String(), mtError);
    else
        ListMultiLangMsgDlg(
            String(Tx("mlProcesulSalvareBalantaEtalonAFostIncheiatCuSucces", "Procesul %s ## a fost incheiat cu succes !"))
                .replace("%s", etalon),
            String(), mtInformation);
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
    FSP->SetSqlConnection(Conn());
    FSP->SetProcName("PKG_JURNAL.SAVEETALON");
    FSP->Params()[0].SetAsBCD(TBcd(int64_t(l.An)));
    FSP->Params()[1].SetAsBCD(TBcd(int64_t(l.Luna)));
    IdleGuard idle;
    FSP->ExecProc();
}

// Returns true when there are no differences, no reference balance or the user declines the
// comparison; otherwise the answer comes from the difference window. AutoCompareBalanta skips the
// question, warns about a missing reference and selects which exit control the window shows.
bool TQlvLista::CompareBalanta(const String &AnLuna, bool AutoCompareBalanta)
{
    auto dif = std::make_unique<TMemTable>(nullptr);
    TQlvSQLConnection *c = Conn();
    if (Quelvar_POSTGRES)
    {
        // Rows left from an earlier comparison would otherwise be counted as differences.
        c->ExecSQL("DELETE FROM DIFERENTE_BALANTA");
        bool exista = false;
        // The label is joined to a table name further down, which happens only when exista is
        // true. A rejected label leaves it false and so never reaches that SQL.
        if (EtichetaValida(AnLuna))
        {
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(c);
            // Upper case on both sides makes the match independent of how the catalogue stores
            // names; PostgreSQL folds unquoted ones to lower case.
            q.SetSQLText("SELECT COUNT(*) FROM information_schema.tables WHERE upper(table_schema) = upper(:s) AND "
                         "upper(table_name) = upper(:t)");
            q.ParamByName("s").SetAsString(c->Admin());
            q.ParamByName("t").SetAsString("LST_BALANTA_" + AnLuna);
            q.Open();
            exista = q.Fields(0)->AsLargeInt() > 0;
        }
        if (exista)
        {
            const String etalon = "<OWNER>.LST_BALANTA_" + AnLuna;
            const String cols = String("SIMBOL, ") + Sume;
            const String leaf = " WHERE FRUNZA = 1";
            TQlvDBSQLTable q(nullptr);
            q.SetConnection(c);
            // Rows of the reference with no identical row in the working table get NOU 0; the
            // second insert does the reverse with NOU 1. An account with SOLDFD 100 in the
            // reference and 120 now gives two rows, 0 with 100 and 1 with 120. An unchanged
            // account gives none, and one present on a single side gives one.
            q.SetSQLText("INSERT INTO DIFERENTE_BALANTA (" + cols + ", NOU) SELECT " + cols + ", 0 FROM (SELECT " +
                         cols + " FROM " + etalon + leaf + " EXCEPT SELECT " + cols + " FROM " + Internal_FTmpTable +
                         leaf + ") d");
            q.ExecSQL();
            q.SetSQLText("INSERT INTO DIFERENTE_BALANTA (" + cols + ", NOU) SELECT " + cols + ", 1 FROM (SELECT " +
                         cols + " FROM " + Internal_FTmpTable + leaf + " EXCEPT SELECT " + cols + " FROM " + etalon +
                         leaf + ") d");
            q.ExecSQL();
        }
        else
            c->ExecSQL("INSERT INTO DIFERENTE_BALANTA (SIMBOL) VALUES ('0')");
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        // Differences whose eight amounts are all zero are dropped, so an account that merely
        // appeared with no movement does not count. Sorting by SIMBOL, then NOU, puts the old row
        // right before the new one. The signal row sets no amounts, so it is read without this
        // filter.
        q.SetSQLText(exista ? String("SELECT SIMBOL, ") + Sume +
                                  ", NOU FROM DIFERENTE_BALANTA WHERE SOLDID <> 0 OR SOLDIC <> 0 OR RULAJPD <> 0 OR "
                                  "RULAJPC <> 0 OR RULAJCD <> 0 OR RULAJCC <> 0 OR SOLDFD <> 0 OR SOLDFC <> 0 "
                                  "ORDER BY SIMBOL, NOU"
                            : String("SELECT SIMBOL FROM DIFERENTE_BALANTA"));
        q.Open();
        dif->CopyDataSet(q);
    }
    else
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName("PKG_LIST_BASE_BALANTA.COMPARE_BALANTA");
        sp.Params()[1].SetAsString(AnLuna);
        sp.Open();
        dif->CopyDataSet(sp);
    }
    if (dif->RecordCount() == 0)
        return true;
    dif->First();
    // Tests for the signal row; a missing reference does not block the caller, hence true.
    if (dif->RecordCount() == 1 && dif->Fields(0)->AsString() == "0")
    {
        if (AutoCompareBalanta)
            ListMultiLangMsgDlg(String(Tx("mlNuExistaSalvareBalantaEtalon", "Nu exista %s")).replace(
                                    "%s", "\"Salvare balanta etalon\""),
                                String(), mtWarning);
        return true;
    }
    if (!AutoCompareBalanta &&
        MultiLangMsgDlg(Tx("mlVreiSaComparBalantaEtalonCuCeaCurenta", "Vrei sa compar balanta etalon cu cea curenta?#"),
                        AnLuna, mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return true;
    // The window works on dif through a plain pointer. Being declared later, f is destroyed first,
    // so the table outlives it.
    TFrmDifBala f(nullptr);
    f.InitCDif(dif.get());
    f.PExit->SetVisible(AutoCompareBalanta);
    f.BExit->SetVisible(!AutoCompareBalanta);
    return f.ShowModal() == mrOk;
}
