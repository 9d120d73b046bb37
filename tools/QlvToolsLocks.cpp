// Server-side locks of stock quantities (held per document window), order quantities, obligation values and
// receipt numbers (held per user).
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDataEnv.h"

using namespace qlvtools;

namespace
{
// The routines whose callers never learn of a failure. The call runs in its own transaction level, so that a
// refused lock does not leave the caller's transaction failed.
void Quietly(const std::function<void()> &f, TQlvSQLConnection *c = nullptr)
{
    // Exceptions from f, and from the commit when a connection is given, end here, so control
    // returns to the caller either way. Anything the caller must learn has to be called outside
    // this helper.
    try
    {
        // Without a connection f runs bare: its exceptions are still swallowed, but no transaction
        // level is opened. EmulTx relies on this form for its rollback, which must act on the
        // connection's current transaction and not on a new level.
        if (c)
        {
            TTransactionGuard tx(*c);
            f();
            tx.Commit();
        }
        else
            f();
    }
    catch (...)
    {
        qlvdata::TraceIgnoredError("Quietly");
    }
}

// The emulation ends the main connection's transaction itself: committed after success, rolled back after a
// failure, which is not reported.
void EmulTx(const String &Name, const std::vector<Arg> &Args)
{
    // Since the main connection's transaction ends here, work the caller left uncommitted on it is
    // committed or rolled back together with the lock. Call the routines built on this only with
    // nothing pending there.
    TQlvSQLConnection *c = Conn(nullptr);
    try
    {
        CallProc(Name, Args, c);
        // InTransaction covers a transaction the connection object knows of. Oracle opens one
        // implicitly at the first change, so there an explicit COMMIT is sent even when the object
        // reports none; PostgreSQL outside a transaction has already committed the statement.
        if (c->InTransaction())
            c->Commit();
        else if (!Quelvar_POSTGRES)
            c->ExecuteDirect("COMMIT");
    }
    catch (...)
    {
        // The rollback may fail as well, for instance on a broken connection; Quietly keeps that
        // second exception from leaving the catch block.
        Quietly(
            [&]
            {
                if (c->InTransaction())
                    c->Rollback();
                else if (!Quelvar_POSTGRES)
                    c->ExecuteDirect("ROLLBACK");
            });
    }
}
} // namespace

void LockCantStinsaCmd(int64_t CodLinieComanda, int64_t CodLinieStingatoare, double Cant)
{
    // Called directly, without Quietly: a server error reaches the caller as an exception, as in
    // the other order-quantity and obligation routines here.
    CallProc("PKG_GLOBALS.LOCK_CANTSTINSA_CMD", {CodLinieComanda, CodLinieStingatoare, Cant});
}

void UnLockCantStinsaCmd(int64_t CodLinieComanda, int64_t CodLinieStingatoare)
{
    CallProc("PKG_GLOBALS.UNLOCK_CANTSTINSA_CMD", {CodLinieComanda, CodLinieStingatoare});
}

double CantCmdPreluataAltiUseri(int64_t CodLinieComanda)
{
    return AsFloat0(CallFunc("PKG_GLOBALS.CANTCMD_PRELUATA_ALTI_USERI", {CodLinieComanda}));
}

void ReleaseAllCmdCantLock()
{
    CallProc("PKG_GLOBALS.RELEASE_ALL_CMDCANTLOCK", {});
}

void LockValStinsaOblig(int64_t CodObligPIF, int64_t CodStingatorPIF, double Valoare)
{
    CallProc("PKG_GLOBALS.LOCK_VALSTINSA_OBLIGPIF", {CodObligPIF, CodStingatorPIF, Valoare});
}

void UnLockValStinsaOblig(int64_t CodObligPIF, int64_t CodStingatorPIF)
{
    CallProc("PKG_GLOBALS.UNLOCK_VALSTINSA_OBLIGPIF", {CodObligPIF, CodStingatorPIF});
}

void ReleaseAllObligPIFLock()
{
    CallProc("PKG_GLOBALS.RELEASE_ALL_OBLIGPIFLOCK", {});
}

void LockStocCant(int64_t CodNirStoc, int64_t CodNirSer, double Cant, TQlvSQLConnection *aConnection,
                  int64_t CodLinie)
{
    // A code below 1 names no stock position, so no call is made and no transaction level is
    // opened.
    if (CodNirStoc < 1)
        return;
    // The guard needs a real connection, hence Conn(aConnection), while CallProc receives the
    // argument as it came. Both have to lead to the same connection, or the guard would protect a
    // transaction the call does not run in.
    Quietly(
        [&] {
            CallProc("PKG_GLOBALS.LOCK_STOC_CANT_EXT", {CodNirStoc, CodNirSer, Cant, CodLinie}, aConnection);
        },
        Conn(aConnection));
}

void UnLockStocCant(int64_t CodNirStoc, int64_t CodNirSer, double Cant, TQlvSQLConnection *aConnection,
                    int64_t CodLinie)
{
    // Unlike LockStocCant there is no check on CodNirStoc: the call goes to the server for codes
    // below 1 too.
    Quietly(
        [&] {
            CallProc("PKG_GLOBALS.UNLOCK_STOC_CANT_EXT", {CodNirStoc, CodNirSer, Cant, CodLinie}, aConnection);
        },
        Conn(aConnection));
}

void ReleaseAllStocLock(TQlvSQLConnection *aConnection)
{
    Quietly([&] { CallProc("PKG_GLOBALS.RELEASE_ALL_STOCLOCK", {}, aConnection); }, Conn(aConnection));
}

double GetStocReal(int64_t aCodNirStoc, int64_t aCodNirSer)
{
    return AsFloat0(CallFunc("PKG_GLOBALS.GET_STOC_REAL", {aCodNirStoc, aCodNirSer}));
}

void LockStocCantEmul(int64_t aCodEmulare1, int64_t aCodObiect, int64_t aCodGest, int64_t aCodIoArt, double aPret,
                      double aCant)
{
    EmulTx("PKG_GLOBALS.LOCK_STOC_CANT_EMUL", {aCodEmulare1, aCodObiect, aCodGest, aCodIoArt, aPret, aCant});
}

void UnLockStocCantEmul(int64_t aCodEmulare1)
{
    EmulTx("PKG_GLOBALS.UNLOCK_STOC_CANT_EMUL", {aCodEmulare1});
}

void LockStocEmulEditat(int64_t aCodEmulare)
{
    EmulTx("PKG_GLOBALS.LOCK_STOC_EMULEDITAT", {aCodEmulare});
}

void ReleaseAllStocLockEmul()
{
    // Runs in a guard level and not through EmulTx, so releasing the emulation locks does not
    // itself end a transaction the caller has open.
    Quietly([] { CallProc("PKG_GLOBALS.RELEASE_ALL_STOCLOCK_EMUL_EXT", {}); }, Conn(nullptr));
}

void ReleaseStocEmulEditat()
{
    Quietly([] { CallProc("PKG_GLOBALS.RELEASE_STOC_EMULEDITAT_EXT", {}); }, Conn(nullptr));
}

double GetStocRealEmul(int64_t aCodObiect, int64_t aCodGest, int64_t aCodIoArt, double aPret)
{
    return AsFloat0(CallFunc("PKG_GLOBALS.GET_STOC_REAL_EMUL", {aCodObiect, aCodGest, aCodIoArt, aPret}));
}

int64_t GetNextNrBon(int64_t aCodCasaMarcat, const String &DataBon)
{
    return AsInt0(CallFunc("PKG_EMULARE.GETNEXTNRBON", {aCodCasaMarcat, DataBon}));
}

void LockNrBon(int64_t aCodCasaMarcat, int64_t aNrBon)
{
    CallProc("PKG_EMULARE.LOCKNRBON", {aCodCasaMarcat, aNrBon});
}

void UnlockNrBon()
{
    CallProc("PKG_EMULARE.UNLOCKNRBON", {});
}

void GetFromStocByCodBare(const String &aCodBare, int32_t TipCod)
{
    CallProc("PKG_EMULARE.GET_FROM_STOC_BY_CODBARE", {aCodBare, int64_t(TipCod)});
}

void GetFromStocByCodBare_Ext(const String &aCodBare, int32_t TipCod)
{
    CallProc("PKG_EMULARE.GET_FROM_STOC_BY_CODBARE_EXT", {aCodBare, int64_t(TipCod)});
}

void GetFromStocByCodObiect(int64_t aCodObiect)
{
    CallProc("PKG_EMULARE.GET_FROM_STOC_BY_CODOBIECT", {aCodObiect});
}

bool Service_unlock_User()
{
    TQlvSQLConnection *c = Conn(nullptr);
    // With no connection, or an empty Admin(), nothing is deleted and the caller gets false, the
    // same answer as for a failed delete.
    if (!c || c->Admin().isEmpty())
        return false;
    // the article codes the generator handed out and the card never saved are the user's locks too
    static const char *const tabele[] = {"STOCLOCK",     "CMDCANTLOCK",  "DOCLOCK",       "NRBONLOCK",
                                         "NRINVLOCK",    "OBLIGPIFLOCK", "STOCLOCKEMUL",  "AVIZCANTLOCK",
                                         "CODEXTARTLOCK", "CODINTARTLOCK"};
    // Matches the user's own rows and those without a user. For user 7 it takes USERID 7 and NULL
    // and leaves 9; a plain USERID = 7 would leave the NULL rows behind.
    const String al = " WHERE NOT (USERID IS NOT NULL AND USERID <> " + IntToStr(g_UserID(c)) + ")";
    // stock and number-book locks are a window's: the user's other open sessions keep theirs, ended ones leave
    // theirs; a number held by no known session belongs to no window
    auto conditie = [&](const char *t)
    {
        // AND binds tighter than OR, so the session test limits only the first part: rows with a
        // NULL USERID go even when their session is alive.
        if (Quelvar_POSTGRES && String(t) == "STOCLOCK")
            return al + " AND NOT QLV_SESIUNE_VIE(PID) OR USERID IS NULL";
        if (Quelvar_POSTGRES && String(t) == "DOCLOCK")
            return al + " AND (PID IS NULL OR NOT QLV_SESIUNE_VIE(PID)) OR USERID IS NULL";
        return al;
    };
    if (Quelvar_POSTGRES)
    {
        try
        {
            // One guard spans all the tables: the commit is reached only after the last delete, so
            // true means that each table was handled.
            TTransactionGuard tx(*c);
            for (const char *t : tabele)
                c->ExecuteDirect(String("DELETE FROM ") + t + conditie(t));
            tx.Commit();
            return true;
        }
        catch (...)
        {
            return false;
        }
    }
    try
    {
        for (const char *t : tabele)
            c->ExecuteDirect(String("DELETE FROM ") + t + conditie(t));
        // On Oracle the deletes become visible to other sessions only at a commit, so it is sent
        // explicitly before success is reported.
        c->ExecuteDirect("COMMIT");
        return true;
    }
    catch (...)
    {
        return false;
    }
}
