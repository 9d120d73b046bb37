// Documents marked blocked, the administration schema's operation log, account turnovers built by the server,
// deletion of an order with its tasks, the hand-over-note generator's work table, production dates of serials.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "documents/generator/DocGenerator.h"
#include "session/cContCon.h"

#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "framework/data/QlvDataEnv.h"

using namespace qlvtools;

namespace
{
// One row of names for building the blocking updates. The pointers refer to string literals, so
// nothing here is owned or freed.
struct TabeleDoc
{
    const char *Temp, *Tabela, *Cheie;
};

// The working table, document table and key column of a document type; null for types never blocked.
const TabeleDoc *TabeleBlocare(int32_t TipDoc)
{
    // These are static because the function returns their addresses, which must outlive the call.
    static const TabeleDoc intrari{"TMP_INTRARI", "INTRARI", "CODINTR"};
    static const TabeleDoc comenzi{"TMP_COMANDA", "COMANDA", "CODCOMANDA"};
    // Transfers are keyed by their own code.
    static const TabeleDoc transferuri{"TMP_TRANSF", "TRANSF", "CODTRANSF"};
    static const TabeleDoc iesiri{"TMP_IESIRI", "IESIRI", "CODIES"};
    switch (TipDoc)
    {
    // The case decides both tables and the key column: type 3 marks INTRARI by CODINTR, type 12
    // marks TRANSF by CODTRANSF. A type not listed falls to null, and SetDocBlocat then does
    // nothing.
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return &intrari;
    case 8:
    case 18:
    case 43:
    case 44:
    case 53:
    case 57:
    case 60:
    case 65:
    case 66:
    case 92:
        return &comenzi;
    case 12:
    case 13:
        return &transferuri;
    case 14:
    case 15:
    case 16:
    case 19:
    case 20:
    case 23:
    case 24:
    case 26:
        return &iesiri;
    default:
        return nullptr;
    }
}

// Builds one update. For TRANSF, CODTRANSF, code 7 and type 12 it reads " UPDATE TRANSF SET BLOCAT
// = 1 WHERE CODTRANSF = 7 AND TIPDOC = 12;". The type is tested along with the key, so a row with
// that code but another type stays unmarked. The closing semicolon is needed where the text is
// placed inside a block.
String Marcare(const char *Tabela, const char *Cheie, int64_t Cod, int32_t TipDoc)
{
    return String(" UPDATE ") + Tabela + " SET BLOCAT = 1 WHERE " + Cheie + " = " + IntToStr(Cod) +
           " AND TIPDOC = " + IntToStr(TipDoc) + ";";
}

// Falls back to the connection Conn picks when no auxiliary one is set, so the log functions still
// have somewhere to run.
TQlvSQLConnection *Auxiliara()
{
    return Qlv32_AuxSQLConnection ? Qlv32_AuxSQLConnection : Conn(nullptr);
}
} // namespace

void SetDocBlocat(int32_t TipDoc, int64_t CodDoc)
{
    const TabeleDoc *t = TabeleBlocare(TipDoc);
    if (!t)
        return;
    TQlvSQLConnection *c = Conn(nullptr);
    // The working table belongs to the session and follows the caller's transaction; the document table's mark
    // is committed on its own, so the caller's pending work is not committed with it.
    c->ExecuteDirect(Marcare(t->Temp, t->Cheie, CodDoc, TipDoc));
    // Oracle requires an autonomous block to end its transaction before it returns, hence the
    // COMMIT inside. The block does not share the caller's locks: if the caller has an uncommitted
    // change on this same document row, the update would wait on its own session.
    c->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + "\r" + "BEGIN" + "\r" +
                     Marcare(t->Tabela, t->Cheie, CodDoc, TipDoc) + "\r" + "COMMIT;" + "\r" + "END;");
}

bool ValidPostLog(const String &CodModul)
{
    try
    {
        // The session's user, asked on the auxiliary connection.
        return AsFloat0(CallFunc("QLVADMIN.PKG_USERFIRME.VALIDPOSTLOG", {Conn(nullptr)->VS.g_UserID, CodModul},
                                 Auxiliara())) > 0;
    }
    catch (const Exception &)
    {
        // A failed call counts as a no, so callers cannot tell a refusal from an error.
        return false;
    }
}

void PostLogCuCommit(const String &Tabela, const String &UserName, const String &Operatie, int64_t CodDoc,
                     const String &Firma, int64_t Subunit, const String &Data, const String &Document,
                     const String &Obs, const String &Versiune)
{
    try
    {
        TQlvSQLConnection *c = Auxiliara();
        TTransactionGuard tx(*c);
        CallProc("QLVADMIN.PKG_USERFIRME.POSTLOGCUCOMMIT",
                 {Tabela, UserName, Operatie, CodDoc, Firma, Subunit, Data, Document, Obs, Versiune}, c);
        tx.Commit();
    }
    catch (const Exception &)
    {
        // A log entry that cannot be written is traced and dropped; the operation being logged
        // goes on.
        qlvdata::TraceIgnoredError("PostLogCuCommit");
    }
}

void Make_Rulaje_Subunitate(TQlvSQLConnection *aConnection, bool Direct, int32_t An, int32_t Luna, int64_t Subunit,
                            int32_t LunaInitiala)
{
    // LunaInitiala is used only when Direct is false; the EXT procedure takes just year, month and
    // subunit.
    if (Direct)
        CallProc("PKG_JURNAL.MAKE_RULAJE_SELECTIV_EXT", {int64_t(An), int64_t(Luna), Subunit}, aConnection);
    else
        CallProc("PKG_JURNAL.MAKE_RULAJE_SELECTIV", {int64_t(An), int64_t(Luna), Subunit, int64_t(LunaInitiala)},
                 aConnection);
}

void Make_Rulaje_Pana_La_Data(TQlvSQLConnection *aConnection, const String &Data, int64_t Subunit)
{
    CallProc("PKG_JURNAL.MAKE_RULAJE_PANA_LA_DATA", {Data, Subunit}, aConnection);
}

bool StergeComanda(int64_t CodComanda)
{
    TQlvSQLConnection *c = Conn(nullptr);
    // With the server's own commit left on, the order could be committed before its tasks are
    // deleted, and the guard could no longer undo both.
    SetCommitOnServer("PKG_COMANDA.Set_Do_Commit", false);
    bool sters = false;
    String eroare;
    try
    {
        // Order and tasks go together or not at all.
        TTransactionGuard tx(*c);
        // The generator gets the same connection as the guard, so its deletion belongs to the
        // transaction opened above.
        TGenerareComenzi g(false, 0, c);
        g.DeleteRecord(CodComanda);
        c->ExecuteDirect("DELETE FROM SetTask WHERE CODCOMANDA = " + IntToStr(CodComanda));
        tx.Commit();
        // Set only after Commit has returned, so a commit that throws is reported as a failed
        // deletion too.
        sters = true;
    }
    catch (const Exception &e)
    {
        eroare = e.Message();
    }
    // Runs after success and after a caught Exception alike, and before the message box, so the
    // setting is not left off while the dialog waits for the user.
    SetCommitOnServer("PKG_COMANDA.Set_Do_Commit", true);
    // The caller must not take the order for gone.
    if (!sters)
        MultiLangMsgDlg(eroare, Ml->mlEroare->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
    return sters;
}

void UpdateTmpCmd1(int64_t CodProgram1, int64_t CodLinieComanda, int64_t CodObiect, int32_t Prioritate, int64_t CodGest,
                   int64_t CodPers, int64_t CodFormatie, int32_t Schimb, const String &Termen, double Cant,
                   double Cant2)
{
    // The order differs from this function's own parameters: the user's code goes between Cant and
    // Cant2.
    CallProc("PKG_GENNP.ACTUALIZEAZACMD1",
             {CodProgram1, CodLinieComanda, CodObiect, int64_t(Prioritate), CodGest, CodPers, CodFormatie,
              int64_t(Schimb), Termen, Cant, Conn(nullptr)->VS.g_UserID, Cant2});
}

void ClearMan()
{
    CallProc("PKG_GENNP.CLEARMAN", {});
}

// Reads a serial that starts with a four-digit year and a three-digit day of the year. "2024060"
// gives 1 January 2024 plus 59 days, 29 February 2024. Characters after the seventh are ignored,
// and Data is left untouched when the result is false.
static bool DataProductieDinSerie(const String &Serie, TDateTime &Data)
{
    // Four characters or fewer leave nothing for the day number.
    if (Serie.size() <= 4)
        return false;
    int an = 0, zi = 0;
    if (!TryStrToInt(LeftStr(Serie, 4), an) || !TryStrToInt(Copy(Serie, 5, 3), zi))
        return false;
    try
    {
        // Day 1 is 1 January itself, so one is subtracted. EncodeDate throws for a year outside
        // its range, which the catch turns into false.
        Data = TDateTime(double(EncodeDate(an, 1, 1)) + (zi - 1));
    }
    catch (const Exception &)
    {
        return false;
    }
    return true;
}

void SetDataProductie(int64_t CodObiect, TDataSet *Seriale)
{
    try
    {
        TDateTime data;
        // Columns are addressed by position: 18 is the serial, 11 the production date, 13 the date
        // the validity runs out. The query that fills Seriale must keep that order.
        const bool areData = DataProductieDinSerie(Seriale->Fields(18)->AsString(), data);
        if (Seriale->State() != dsEdit && Seriale->State() != dsInsert)
            Seriale->Edit();
        if (areData)
        {
            Seriale->Fields(11)->SetAsDateTime(data);
            // Stays 0 when there is no constants holder or the article is not found; column 13
            // then keeps its old value.
            int zile = 0;
            TKConst *k = NVLKConst(nullptr);
            if (k && k->SetRecordNartObj(CodObiect))
                zile = k->GetNArtObj()->FieldByName("ZileValabil")->AsInteger();
            // A production date of 29 February 2024 with 30 days of validity gives 30 March 2024.
            if (zile > 0)
                Seriale->Fields(13)->SetAsDateTime(TDateTime(double(data) + zile));
        }
        else
            Seriale->Fields(11)->Clear();
        // This also posts a row the caller had already put in edit or insert, together with the
        // caller's own pending changes.
        if (Seriale->State() == dsEdit || Seriale->State() == dsInsert)
            Seriale->Post();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("SetDataProductie");
    }
}
