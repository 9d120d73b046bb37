// The server session's variables: document types, bringing a pooled connection up to date, the journal-rebuild
// flags, and the small session queries (server date, versions, tasks and messages).
#include "session/ConstGlobals.h"

#include "session/JurnalOk.h"
#include "session/LoginFrm.h"
#include "session/QlvMainTest.h"
#include "session/RegionalSettings.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvView.h"

#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <cmath>
#include <exception>

using namespace qlvtools;

// Carries the program's current choices into the database session and asks the server short
// questions in return. SetVariabilePeServer does this for a whole connection, sending to a pooled
// one only the groups flagged as changed, while the small setters send one document type each. The
// journal functions test for a rebuild in progress and wait for it to end. The timer queries for
// tasks and messages share one helper, which keeps a connection from being entered twice. The last
// functions format the program version and check the separators of the regional settings.
String g_sPass;
int64_t DlgUserID = 0;
int64_t g_SetDefID = 0;
bool EnglishVerEXE = false;
bool Qlv_DebugMode = false;
String gParolaFirma = "0";
// ShowVerInfo_Link puts this directly behind the version number, hence the leading slash.
String QlvRelease = "/1 64bit";
String QlvCorectiiURL;

namespace
{
// The database-wait cursor for the length of a call, back to the default after it.
struct TCursorSQL
{
    TCursorSQL()
    {
        // Screen may be null, in which case the guard does nothing.
        if (Screen)
            Screen->SetCursor(crSQLWait);
    }
    ~TCursorSQL()
    {
        if (Screen)
            Screen->SetCursor(crDefault);
    }
};
} // namespace

void SetStringOnServer(const String &aStr, const String &aProcName)
{
    CallProc(aProcName, {aStr});
}

void SetTipDocOnServer(int32_t TipDoc, const String &AFunctionName, TQlvSQLConnection *Conn)
{
    CallProc(AFunctionName, {int64_t(TipDoc)}, Conn);
}

// The result is true whenever the call returns; a failure can reach the caller only as an
// exception, and the cursor is reset then too.
bool ExecStoredProc(const String &aProcName, TQlvSQLConnection *Conn)
{
    TCursorSQL cursor;
    CallProc(aProcName, {}, Conn);
    return true;
}

void SetTipIntrare(int32_t TipDoc)
{
    SetTipDocOnServer(TipDoc, "PKG_GLOBALS.SETTIPINTRARE");
}

// The server is told first and the global follows, so a call that throws leaves the global at its
// former value. The other setters that keep a global use the same order.
void SetTipIesire(int32_t TipDoc)
{
    SetTipDocOnServer(TipDoc, "PKG_GLOBALS.SETTIPIESIRE");
    g_TipIesire = TipDoc;
}

void SetTipComanda(int32_t TipDoc)
{
    SetTipDocOnServer(TipDoc, "PKG_GLOBALS.SETTIPCOMANDA");
    g_TipComanda = TipDoc;
}

void SetTipOferta(int32_t TipDoc)
{
    SetTipDocOnServer(TipDoc, "PKG_GLOBALS.SETTIPOFERTA");
    g_TipOferta = TipDoc;
}

// Only the type is remembered on this side; the document code goes to the server alone.
void SetTipDocCasaBanca(int32_t TipDoc, int64_t CodDoc)
{
    CallProc("PKG_GLOBALS.SETTIPDOCCASABANCA", {int64_t(TipDoc), CodDoc});
    g_TipDocCasaBanca = TipDoc;
}

void SetTipMiscareInterna(int32_t TipDoc)
{
    CallProc("PKG_GLOBALS.SETTIPMISCAREINTERNA", {int64_t(TipDoc)});
    g_TipMiscareInterna = TipDoc;
}

void SetTipConstante(const String &Tip)
{
    CallProc("PKG_CATEGCONST.SETTIPCATEGORIE", {Tip});
}

// Conn must not be null. The data goes in four groups: user, firm, subunit and working month. A
// pooled connection has a change flag for each group, so an up-to-date one skips them all.
void SetVariabilePeServer(TQlvSQLConnection *Conn)
{
    // A connection that is not a TConnectionInstance has no flags, so pool is null and every group
    // is sent.
    auto *pool = dynamic_cast<TConnectionInstance *>(Conn);
    const bool user = pool ? pool->UserChanged : true;
    const bool firma = pool ? pool->FirmaChanged : true;
    const bool subunit = pool ? pool->SubunitChanged : true;
    const bool luna = pool ? pool->LunaChanged : true;
    // Before log-on a temporary log object over the main connection serves.
    std::unique_ptr<TQlvLogClass> temp;
    TQlvLogClass *log = QlvLog;
    if (!log)
    {
        temp = std::make_unique<TQlvLogClass>(Qlv32_MainSQLConnection);
        log = temp.get();
    }
    if (user)
    {
        Conn->SetSessionSetings();
        log->SetUserOnServer(Conn);
        log->SetUserNameOnServer(g_sUser(Conn), Conn);
        // The flag is cleared only after its whole group has gone through. If a step throws, the
        // flag stays set and the next call sends the group again; the other three groups work the
        // same way.
        if (pool)
            pool->UserChanged = false;
    }
    if (firma)
    {
        log->SetCodFirmaOnServer(Conn);
        log->SetFirmaNameOnServer(g_DenFirmaPresc(), Conn);
        log->SetLongFirmaNameOnServer(SysNumeFirma(), Conn);
        loadConfigTableDefsInDatabase(Conn);
        SetMacheteInfoOnServer(Conn);
        GetSubunitatiDedicate(Conn);
        GetGestiuniDedicate(Conn);
        GetClaseDedicate(Conn);
        GetConturiDedicate(Conn);
        if (pool)
            pool->FirmaChanged = false;
    }
    if (subunit)
    {
        log->SetSubunitOnServer(true, Conn);
        if (pool)
            pool->SubunitChanged = false;
    }
    // Without g_AnLuna the month is skipped and its flag stays set, so the month still goes out on
    // a later call once the object exists.
    if (luna && g_AnLuna)
    {
        g_AnLuna->ReadCurent(false, Conn);
        g_AnLuna->ReadMaxim(Conn);
        g_AnLuna->ReadInitial(Conn);
        g_AnLuna->SetLucruOnServer(Conn, false);
        if (pool)
            pool->LunaChanged = false;
    }
    // Debug mode has no change flag and is therefore sent on each call.
    SetDebugMODEOnServer(Qlv_DebugMode, Conn);
    SetSubunitDocOnServer(g_SubunitateDoc);
}

void SetDebugMODEOnServer(bool aMode, TQlvSQLConnection *Conn)
{
    CallProc("PKG_GLOBALS.SETDEBUGMODE", {int64_t(aMode ? 1 : 0)}, Conn);
}

void ClearDebugListe(TQlvSQLConnection *Conn)
{
    CallProc("PKG_GLOBALS.CLEARDEBUGLISTE", {}, Conn);
}

void Unlock_User_records()
{
    // With no main connection, or with no administrator schema known on it, there is nowhere to
    // send the call, so it is skipped.
    if (Qlv32_MainSQLConnection && !Qlv32_MainSQLConnection->Admin().isEmpty())
        CallProc("PKG_SERVICE.UNLOCK_USER_RECORDS", {});
}

void DoMonitor(const String &CodExternMonitor, const String &SObs, int32_t IDVer)
{
    CallProc("PKG_SERVICE.DoMonitor", {CodExternMonitor, SObs, int64_t(IDVer)});
}

// The server function answers 0 when the journal may be used, so the result is turned round here.
bool Flag_OK_RefacereJurnal(int32_t Tip)
{
    return AsInt0(CallFunc("PKG_GLOBALS.Flag_OK_RefacereJurnal", {int64_t(Tip)})) == 0;
}

// The waiting window opens only when the first test fails, and any ending other than mrOk counts
// as giving up.
bool AsteaptaTerminareJurnal(int32_t Tip)
{
    if (Flag_OK_RefacereJurnal(Tip))
        return true;
    return TJurnalOkFrm::Execute(Tip) == mrOk;
}

// Counts only rows of other users: a null or zero USERID and the user's own rows do not block. One
// row with another user's code makes the result false.
bool _JurnRefacFlagOK()
{
    auto q = OpenSql("SELECT COUNT(*) FROM <OWNER>.JURNREFAC WHERE COALESCE(USERID, 0) <> 0 AND USERID <> " +
                     IntToStr(g_UserID()));
    return q->Fields(0)->AsLargeInt() == 0;
}

void _SetJurnRefacFlag(int32_t a)
{
    CallProc("PKG_GLOBALS.SET_JURNREFAC_FLG", {int64_t(a)});
}

// Waits by repeating a message that closes by itself and testing the flag after each closing. The
// message appears at least once, even when the journal is already free.
bool _JurnalLiber()
{
    // AutoResponse is global and affects other messages too, so each return from the loop has to
    // put the saved value back.
    const int saved = AutoResponse;
    AutoResponse = 10;
    const String msg = TextModul("Ml", "mlRefacereJurnal5inCursDeExecutie118Asteapt201185SauApasaButonulAbandonJurnalDe",
                          "REFACERE JURNAL IN CURS DE EXECUTIE.##  Asteapta !## sau apasa butonul abandon...# "
                          "JURNAL de inregistrari contabile");
    for (;;)
    {
        // The dialog closing by itself ends as Cancel; only the user's press answers Abort.
        const int r = MultiLangMsgDlg(msg, String(), mtInformation, taCenter, {mbAbort}, mbAbort, 0);
        if (r == qmrAbort)
        {
            AutoResponse = saved;
            return false;
        }
        if (_JurnRefacFlagOK())
        {
            AutoResponse = saved;
            return true;
        }
    }
}

double GetSysDate()
{
    return AsFloat0(CallFunc("QLVADMIN.PKG_MESAJE.GET_SYSDATE", {}, Qlv32_AuxSQLConnection));
}

double GetAdminVersion()
{
    return AsFloat0(CallFunc("QLVADMIN.pkg_userfirme.GetServiceVersion", {}));
}

void GetServerName(TQlvSQLConnection *Conn)
{
    // The name is read once and then kept. V$INSTANCE is an Oracle view, so on PostgreSQL the name
    // is left as it is.
    if (!Qlv_ServerName.isEmpty() || Quelvar_POSTGRES)
        return;
    try
    {
        auto q = OpenSql("SELECT HOST_NAME FROM V$INSTANCE", Conn);
        Qlv_ServerName = q->Fields(0)->AsString();
    }
    catch (const std::exception &)
    {
        // The dots also count as a known name, so a failed query is not tried again on later
        // calls.
        Qlv_ServerName = "...";
    }
}

// An empty string means PostgreSQL, where the package is not asked; "?" means that the call
// failed.
String GetUserMail(TQlvSQLConnection *Conn)
{
    if (Quelvar_POSTGRES)
        return String();
    try
    {
        return CallFunc("pkg_mail_utils.GetCurrentUserMail", {}, Conn).AsString();
    }
    catch (const std::exception &)
    {
        return "?";
    }
}

namespace
{
// One call of a timer's query on a connection kept for it; -1 when the connection is busy or not usable.
int32_t ApelConexiuneTimer(TQlvSQLConnection *c, bool &InUse, const std::function<Variant()> &Apel,
                           const char *Eroare)
{
    // InUse refers to the connection's global flag. A timer tick that arrives while a call is
    // still running gets -1 and does not start a second query on the same connection.
    if (InUse || !c || !c->Connected())
        return -1;
    InUse = true;
    try
    {
        const int32_t r = int32_t(AsInt0(Apel()));
        InUse = false;
        return r;
    }
    catch (const std::exception &)
    {
        // Released before the message is shown; left set, it would make all later calls return -1.
        InUse = false;
        if (QlvMainFrm && QlvMainFrm->TimerTaskuri)
        {
            // Stops the timer so that a lasting fault does not bring up the message at each tick.
            // The handler is removed as well, so enabling the timer again is not enough to resume.
            // Both callers lead here: a failure in the message query also stops TimerTaskuri.
            QlvMainFrm->TimerTaskuri->SetEnabled(false);
            QlvMainFrm->TimerTaskuri->OnTimer = nullptr;
        }
        MultiLangMsgDlg(Eroare, String(), mtError, taCenter, {mbOK}, mbOK, 0);
        // After a failure the caller sees 0, the same as nothing new, and not the -1 of a busy
        // connection.
        return 0;
    }
}
} // namespace

int32_t GetTaskuriNoi(const String &sUserName)
{
    TQlvSQLConnection *c = Qlv32_TaskSQLConnection;
    return ApelConexiuneTimer(
        c, Qlv32_TaskSQLConnection_In_USE,
        [&]
        {
            // The prefix already ends in its dot; without KConst the package is called by its bare
            // name.
            const String skema = KConst ? KConst->SkemaTaskuri(false) : String();
            return CallFunc(skema + "PKG_SETTASK.TASKURI_NOI", {sUserName}, c);
        },
        "Probleme la preluare taskuri.#Preluare suspendata temporar#``");
}

int32_t GetMesajeNoi(const String &sUserName)
{
    TQlvSQLConnection *c = Qlv32_AuxSQLConnection;
    return ApelConexiuneTimer(
        c, Qlv32_AuxSQLConnection_In_USE,
        [&] { return CallFunc("QLVADMIN.PKG_MESAJE.GET_MESAJE_NOI", {sUserName, g_DenFirmaPresc().toUpper()}, c); },
        "Probleme la preluare mesaje.#Preluare suspendata temporar#``");
}

String VersiuneProgram(QChar Separator)
{
    // Always three decimals, and the number is written with a dot whatever the locale, so the
    // replacement finds it: 23.1 with a comma as Separator gives "23,100".
    String v = String::number(QlvVersiuneProgram, 'f', 3);
    v.replace('.', Separator);
    return v;
}

void SaveFlagVersiune()
{
    // "0,000": at least four digits, thousands grouped with the process's separator.
    const int64_t v = std::llround(FirmaVersion * 1000);
    String digits = IntToStr(v < 0 ? -v : v);
    // Versions below 1 need leading zeros to keep a digit before the separator: 0.5 becomes 500,
    // then "0500", then "0,500" with a comma.
    while (digits.size() < 4)
        digits = "0" + digits;
    const String sep = TRegionalSettings(nullptr).SysThousandSeparator();
    String grouped;
    for (int i = 0; i < digits.size(); ++i)
    {
        // A separator goes in where the digits still to come are a multiple of three: in "23100"
        // that is before the 1, giving "23,100". The test i > 0 keeps one from leading a number
        // such as "123456".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += sep;
        grouped += digits[i];
    }
    // The sign is added last so that the grouping does not count it as a digit.
    if (v < 0)
        grouped = "-" + grouped;
    TStringList l;
    l.Add(grouped);
    l.SaveToFile(ProgramFolder() + "VersiuneQuelvar.txt");
}

String LinkCorectii()
{
    // The link takes the version with a dot, matching vers_start, whatever separator the
    // workstation uses.
    return QlvCorectiiURL +
           "?&inclusiv_data_finalizarii=1&fara_domenii_nepopulate=1&ordonare_nr_vers=1&vers_start=23.000&vers_end=" +
           VersiuneProgram('.') + "&from_quelvar=1";
}

void ShowVerInfo_Link()
{
    const String dec = TRegionalSettings(nullptr).SysDecimalSeparator();
    // Here the version is meant for reading, so it uses the system's decimal separator, or a dot
    // when that is empty.
    ShowVerInfo(VersiuneProgram(dec.isEmpty() ? QChar('.') : dec[0]) + QlvRelease, LinkCorectii());
}

// ---- regional settings ----

String RegionalSettingsError(const String &T, const String &D)
{
    const String cap = TextModul("Ml2", "mlValoariGresitePentruParametriiRegionalSettings",
                          "Valori gresite pentru parametrii regional settings ! #");
    // Equality is tested first, so "." for both reports the clash although each is allowed by
    // itself. An empty result means valid: "." with "," passes, while a space as thousand
    // separator fails at the next test.
    if (T == D)
        return cap + TextModul("Ml2", "mlDecimalseparatorthousandseparator", "[DecimalSeparator=ThousandSeparator]");
    if (T != "." && T != ",")
        return cap + TextModul("Ml2", "mlThousandseparatorPoateFiDoarPunctSauVirgula",
                        "ThousandSeparator poate fi doar .(punct) sau ,(virgula)");
    if (D != "." && D != ",")
        return cap + TextModul("Ml2", "mlDecimalseparatorPoateFiDoarPunctSauVirgula",
                        "DecimalSeparator poate fi doar .(punct) sau ,(virgula)");
    return String();
}

bool ValideazaRegionalSettings()
{
    // A true flag from SkipRegional.dat accepts the workstation's settings without reading them.
    if (GetFlagOk("SkipRegional.dat", false))
        return true;
    TRegionalSettings rs(nullptr);
    const String err = RegionalSettingsError(rs.SysThousandSeparator(), rs.SysDecimalSeparator());
    if (err.isEmpty())
        return true;
    MultiLangMsgDlg(err, String(), mtError, taCenter, {mbOK}, mbOK, 0);
    return false;
}
