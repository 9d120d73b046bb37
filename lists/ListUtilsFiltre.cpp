// The client's side of the list procedures' contract: filter rows, work tables, sequences, the connection of a
// list job, the reference balance of the working month, and the recording of calls for scheduled jobs.
#include "lists/ListUtils.h"

#include "lists/Lista.h"
#include "lists/QlvSaveRestore.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/AutoClose.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/db/Connection.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <exception>

namespace
{
// Prepares what the list procedures need: old filter rows are cleared, new ones inserted, and the
// work tables and sequence numbers obtained through stored procedures. Most of those calls pass
// through ExecListProc, which afterwards hands them to SetVariabileLista, so that a job being
// configured can store the call as text. The reference balance is a longer job: it takes a journal
// flag or waits for the journal, builds and saves the list, then releases what it took, also after
// an exception.
TQlvSQLConnection *Main() { return Qlv32_MainSQLConnection; }

const char *const CR = "\r";

// Runs a list-support procedure on the main connection, then offers the call to a job being configured.
void ExecListProc(TQlvDBStoredProc &sp)
{
    // The call runs first, so one that throws is not recorded. The result of the recording is
    // ignored: failing to store it does not fail the list.
    sp.ExecProc();
    SetVariabileLista(&sp, JOBS_Subunitatea, aCodJob1);
}

String Literal(const TParam &p)
{
    // NULL is tested before the type, otherwise a null text would be written as a quoted value.
    // Numeric types go in bare and the rest quoted: the integer 12 gives 12, the text 12 gives
    // '12'.
    if (p.IsNull())
        return "NULL";
    switch (p.DataType())
    {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
    case ftCurrency: return p.AsString();
    default: return QuotedStr(p.AsString());
    }
}
} // namespace

void CleanTemp(TQlvSQLConnection *aConnection, bool Trunchiere, bool CuPragma)
{
    TQlvSQLConnection *c = aConnection ? aConnection : Main();
    // CuPragma takes precedence over Trunchiere. Its autonomous transaction commits the delete
    // without committing the caller's open work, whereas TRUNCATE in Oracle commits implicitly and
    // the plain DELETE carries no commit in its text.
    if (CuPragma)
        c->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + CR + "BEGIN" + CR +
                         "DELETE FROM  TMP_MANEVRA_LISTE;" + CR + "COMMIT;" + CR + "END;");
    else if (Trunchiere)
        c->ExecuteDirect("TRUNCATE TABLE  TMP_MANEVRA_LISTE");
    else
        c->ExecuteDirect("DELETE FROM  TMP_MANEVRA_LISTE");
}

// Writes one filter row per call. The argument order differs from the column order: pVal1 belongs
// to pFiltru1 and pVal2 to pFiltru2, although pVal1 comes before pFiltru1.
void SetFiltre(TQlvSQLConnection *aConnection, const String &pFiltru, const String &pVal, const String &pVal1,
               const String &pFiltru1, const String &pVal2, const String &pFiltru2, bool CuPragma)
{
    TQlvSQLConnection *c = aConnection ? aConnection : Main();
    // The texts come from the forms (codes and names typed or picked): quoted, never spliced bare.
    const String insert = "INSERT INTO  TMP_MANEVRA_LISTE (FILTRU,VALOARE,FILTRU1,VALOARE1,FILTRU2,VALOARE2) VALUES (" +
                          QuotedStr(pFiltru) + "," + QuotedStr(pVal) + "," + QuotedStr(pFiltru1) + "," +
                          QuotedStr(pVal1) + "," + QuotedStr(pFiltru2) + "," + QuotedStr(pVal2) + ");";
    // Both branches commit. The autonomous one commits just this insert; the other also ends
    // whatever transaction is open on the connection.
    if (CuPragma)
        c->ExecuteDirect(String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;") + CR + "BEGIN" + CR + insert + CR +
                         "COMMIT;" + CR + "END;");
    else
        c->ExecuteDirect("BEGIN " + insert + "COMMIT;END;");
}

TQlvSQLConnection *GetAFreeConnection()
{
    // A pooled connection is used only in multithreading mode, outside configuration mode and
    // while Quelvar_InInchideri is off. FixareBalantaEtalon turns that flag on in safe mode, so
    // requests made during its run get the main connection.
    if (KConst && KConst->MultiThreading_MODE && !Quelvar_InInchideri && !ConfigMODE && Qlv32_ConnectionList)
        return Qlv32_ConnectionList->GetaFreeConnection(false);
    return Main();
}

int64_t GetSecventa()
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Main());
    sp.SetProcName("PKG_LIST_BASE_UTILS.GETSECVENTA");
    ExecListProc(sp);
    return sp.Params()[0].AsLargeInt();
}

void CreazaTabela(const String &Nume, const String &Cols, const String &User)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Main());
    sp.SetProcName("PKG_LIST_STRUCT.GenerateTMP");
    // Parameters are filled by position, so this order must match that of the procedure.
    sp.Params()[0].SetAsString(Nume);
    sp.Params()[1].SetAsString(Cols);
    sp.Params()[2].SetAsString(User);
    ExecListProc(sp);
}

void StergeTabela(const String &Nume)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Main());
    sp.SetProcName("PKG_LIST_STRUCT.DropTbl");
    sp.Params()[0].SetAsString(Nume);
    ExecListProc(sp);
}

int64_t GetNextOrdine(int32_t ListId)
{
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Main());
        sp.SetProcName("QLVADMIN.PKG_LIST_UTILS.NextOrdine");
        // Slot 0 holds the function's result, so the argument goes into slot 1. ExecProc is called
        // directly here, which keeps this call out of the job recording.
        sp.Params()[1].SetAsBCD(TBcd(int64_t(ListId)));
        sp.ExecProc();
        return sp.Params()[0].AsLargeInt();
    }
    catch (const std::exception &)
    {
        // Callers see a failed call as 0, not as an exception.
        return 0;
    }
}

String Eticheta_Balanta(int32_t An, int32_t Luna)
{
    return (Luna >= 1 && Luna <= 12 ? ctTabLuniShort[Luna] : String("??")) + IntToStr(An);
}

bool SetVariabileLista(TQlvDBStoredProc *aStoredProc, int64_t aSubunit, int64_t aCodJob1)
{
    (void)aSubunit;
    // False means that nothing was stored: no job is being configured, the job code is not
    // positive, or there is no procedure.
    if (!SetParamJob || aCodJob1 <= 0 || !aStoredProc)
        return false;
    TQlvSQLConnection *c = static_cast<TQlvSQLConnection *>(aStoredProc->SqlConnection());
    if (!c)
        c = Main();
    String args;
    for (int i = 0; i < aStoredProc->Params().Count(); ++i)
    {
        const TParam &p = aStoredProc->Params()[i];
        // Output and result parameters have no input value to replay. The others become literals
        // in their declared order, as in BEGIN PKG_LIST_STRUCT.DropTbl('TMP_A'); END;
        if (p.ParamType() == ptOutput || p.ParamType() == ptResult)
            continue;
        args += (args.isEmpty() ? "" : ", ") + Literal(p);
    }
    const String text = "BEGIN " + aStoredProc->ProcName() + "(" + args + "); END;";
    try
    {
        // The delete and the insert share one transaction, so a job's earlier text is replaced
        // only when the new one goes in. A second call recorded for the same job replaces the
        // first.
        TTransactionGuard tx(*c);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("DELETE FROM <OWNER>.JOBLISTEVARIABILE WHERE CODJOB1 = :cod");
        q.ParamByName("cod").SetAsLargeInt(aCodJob1);
        q.ExecSQL();
        q.SetSQLText("INSERT INTO <OWNER>.JOBLISTEVARIABILE (CODJOB1, PROCNAME, SQLTEXT) VALUES (:cod, :proc, :txt)");
        q.ParamByName("cod").SetAsLargeInt(aCodJob1);
        q.ParamByName("proc").SetAsString(aStoredProc->ProcName());
        q.ParamByName("txt").SetAsString(text);
        q.ExecSQL();
        tx.Commit();
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}

void FixareBalantaEtalon(TComponent *Sender)
{
    (void)Sender;
    if (AccesDenied("FIXAREBALA"))
        return;
    // The mode is copied once, so that the release below undoes the branch actually taken even if
    // the global changes during the run.
    const bool safe = SafeMODE_JurnRefac;
    if (safe)
    {
        if (!_JurnRefacFlagOK() && !_JurnalLiber())
            return;
        _SetJurnRefacFlag(1);
        Quelvar_InInchideri = true;
    }
    else if (!AsteaptaTerminareJurnal(0))
    {
        // The wait did not succeed, so the flag is cleared before leaving and no list is built.
        ClearFlag_RefacereJurnal(1);
        return;
    }
    auto release = [safe]
    {
        Quelvar_InInchideri = false;
        if (safe)
            _SetJurnRefacFlag(0);
        else
            ClearFlag_RefacereJurnal(1);
    };
    try
    {
        TButton buton(nullptr);
        // The button carries the same number as the list. It is declared outside the inner block
        // because the list holds its address and must be destroyed first.
        buton.SetTag(130);
        {
            TQlvLista lista(130, &buton, Application ? dynamic_cast<TForm *>(Application->MainForm()) : nullptr, false, false, Main(), true);
            lista.GenerareEtalon = true;
            lista.InitTabelaFixa(Main(), "TMP_LST_BALANTA", "PKG_LIST_BASE_BALANTA.PROCESSLIST");
            const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
            lista.SaveBalanta(Eticheta_Balanta(l.An, l.Luna));
        }
        Application->ProcessMessages();
    }
    catch (...)
    {
        // The flags are released before the exception travels on. In safe mode it stops here;
        // otherwise the caller receives it.
        release();
        if (!safe)
            throw;
        return;
    }
    release();
}
