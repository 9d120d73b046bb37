// Log-on of the desktop client: the database log-on with the user's own account, the firm, the server
// session's identity, the months, and logging off.
#include "session/LoginFrm.h"

#include "agent/Sincronizari.h"
#include "session/ConstGlobals.h"
#include "session/MesajePrimite.h"
#include "session/QlvMainTest.h"
#include "session/RegionalSettings.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/SelFromGrid.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <cmath>

#include <exception>
#include <memory>

using namespace qlvtools;

// Log-on runs from the dialog to a registered session. UserLogOn shows the form, LogOnSucceeded
// opens the connections with the typed account, and GetFirmaLucru finds one firm row, by default
// or from a list. GetQlvSessionData turns that row into the session: user and firm codes first,
// then the schema switch with its server setters, then the firm's details and the subunit. The
// identity is held both in the log-on object and in FConnection->VS, with several globals besides,
// so it should be changed through the setters. QuelvarConnected marks a registered session and
// decides whether UserLogOff has anything to end.
TQlvLogClass *QlvLog = nullptr;
bool QuelvarConnected = false;

namespace
{
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

void Informare(const String &Msg, const String &Capt = String())
{
    MultiLangMsgDlg(Msg, Capt, mtInformation, taCenter, {mbOK}, mbOK, 0);
}

TQlvSQLConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

// The connection's schema setting, also for connections that do not exist in this program.
void SetAdmin(TQlvSQLConnection *c, const String &Value)
{
    if (c)
        c->SetAdmin(Value);
}

// Only stores the account in the connection's parameters. The callers close the connection before
// and open it afterwards, which is when the new account is used.
void SetCont(TQlvSQLConnection *c, const String &User, const String &Parola)
{
    if (!c)
        return;
    c->Params().SetValues("User_Name", User);
    c->Params().SetValues("Password", Parola);
}

// A field absent from the row reads as empty text, so one reader can serve queries with different
// column sets.
String Camp(TDataSet *d, const char *Name)
{
    TField *f = d->FindField(Name);
    return f ? f->AsString() : String();
}

// Reads a whole number from the field's text. Text that is not an integer is tried as a decimal
// and cut toward zero, so "12.7" gives 12; a missing, empty or unreadable field gives 0, which
// callers cannot tell from a stored 0.
int64_t CampInt(TDataSet *d, const char *Name)
{
    bool ok = false;
    const int64_t v = Trim(Camp(d, Name)).toLongLong(&ok);
    if (ok)
        return v;
    const double dv = Trim(Camp(d, Name)).toDouble(&ok);
    return ok ? int64_t(dv) : 0;
}

// "#,##0.##": thousands grouped, at most two decimals.
String FormatCapital(double v)
{
    const TRegionalSettings rs(nullptr);
    const String t = rs.SysThousandSeparator(), d = rs.SysDecimalSeparator();
    // Formatting starts with a point and two decimals whatever the regional settings, so the steps
    // below can search for "."; the system's separators come in only when the parts are joined.
    String s = String::number(v, 'f', 2);
    // Drops trailing zeros of the decimals: "1500.00" becomes "1500." and the loop stops at the
    // point, which the next test removes. The zeros of 1500 itself stay.
    while (s.endsWith('0') && s.contains('.'))
        s.chop(1);
    if (s.endsWith('.'))
        s.chop(1);
    String ip = s, fp;
    const int dot = Pos(".", s);
    if (dot > 0)
    {
        ip = Copy(s, 1, dot - 1);
        fp = Copy(s, dot + 1);
    }
    // The sign is set aside so that it does not count as a digit in the grouping; otherwise
    // -123456 would get a separator right after the minus.
    const bool neg = ip.startsWith('-');
    if (neg)
        ip = Copy(ip, 2);
    String g;
    for (int i = 0; i < ip.size(); ++i)
    {
        // A separator goes before a digit when the digits left, this one included, are a multiple
        // of three. For 1234567 that holds at i = 1 (six left) and i = 4 (three left), giving 1,
        // 234 and 567.
        if (i > 0 && (ip.size() - i) % 3 == 0)
            g += t;
        g += ip[i];
    }
    return (neg ? "-" : "") + g + (fp.isEmpty() ? String() : (d.isEmpty() ? String(".") : d) + fp);
}

// The five characters after "ORA-" as a number, 0 when there are none or they are not a number.
int CodOracle(const String &Msg)
{
    const String u = Msg.toUpper();
    const int p = Pos("ORA-", u);
    if (p == 0)
        return 0;
    bool ok = false;
    // Pos counts from 1 and returns 0 when nothing is found, so p + 4 is the first character after
    // "ORA-". "ORA-28000: ..." gives 28000, and "ORA-01017" gives 1017.
    const int n = Copy(u, p + 4, 5).toInt(&ok);
    return ok ? n : 0;
}
} // namespace

// The code is returned twice: Padded alone for the postal code field, and the result for appending
// to the address. "12345" gives "012345" and " CP.012345". An empty code leaves both empty, and
// one of six or more characters is kept as it is.
String SufixCodPostal(const String &CodPostal, String &Padded)
{
    Padded = Trim(CodPostal);
    if (!Padded.isEmpty() && Padded.size() < 6)
        Padded = String(6 - Padded.size(), '0') + Padded;
    return Padded.isEmpty() ? String() : " CP." + Padded;
}

// The letter goes to KOptiuni->Initializare together with the user name. A module not listed here
// gets empty text, not an error.
String LiteraModul(int32_t Modul)
{
    switch (Modul)
    {
    case 2: return "x";
    case 3: return "y";
    case 4: return "z";
    case 5: return "w";
    case 6: return "q";
    case 7: return "j";
    case 8: return "k";
    case 15: return "s";
    default: return String();
    }
}

// ---- properties ----

void TQlvLogClass::SetUserName(const String &Value)
{
    if (Value == FUserName)
        return;
    FUserName = Value;
    FConnection->VS.g_sUser = Value;
    DlgUser = Value;
    if (OnUserNameChanged)
        OnUserNameChanged(this);
}

void TQlvLogClass::SetPassword(const String &Value)
{
    if (Value == FPassword)
        return;
    FPassword = Value;
    g_sPass = Value;
}

// The code has four holders that must agree: this object, the connection's session variables,
// DlgUserID and QLVDB_UserCode. The last one is what SetUserOnServer and UserLogOn use to read the
// user's group and rights.
void TQlvLogClass::SetUserID(int32_t Value)
{
    if (Value == FUserID)
        return;
    FConnection->VS.g_UserID = Value;
    FUserID = Value;
    DlgUserID = Value;
    QLVDB_UserCode = Value;
}

// OnFirmaChanged is raised only when the name differs from the one held. UserLogOff empties the
// field directly, so logging on again to the same firm raises the event once more.
void TQlvLogClass::SetFirmaLucru(const String &Value)
{
    if (Value == FFirmaLucru)
        return;
    FFirmaLucru = Value;
    FConnection->VS.SysNumeFirma = Value;
    if (OnFirmaChanged)
        OnFirmaChanged(this);
}

void TQlvLogClass::SetFirmaID(int32_t Value)
{
    if (Value == FFirmaID)
        return;
    FFirmaID = Value;
    FConnection->VS.g_FirmaCurenta = Value;
}

void TQlvLogClass::SetStatusLabel(const String &S)
{
    try
    {
        if (StatusLabel)
        {
            StatusLabel->SetCaption(S);
            // Log-on blocks the message loop during its database calls; handling the waiting
            // messages here lets the new text be painted. It also means that other handlers can
            // run in the middle of a log-on step.
            if (Application)
                Application->ProcessMessages();
        }
    }
    catch (...)
    {
        // the status line is only a hint of the progress
    }
}

// ---- server setters ----

void TQlvLogClass::SetUserOnServer(TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = aConnection ? aConnection : FConnection;
    // The group is zeroed before anything is asked, so a failure below cannot leave the group of
    // the previous user in place. A user code that cannot be set is reported to the user, while an
    // unreadable group silently counts as 0.
    QLVDB_UserGrup = 0;
    try
    {
        CallProc("PKG_GLOBALS.SETUSERID", {int64_t(FUserID)}, c);
    }
    catch (const std::exception &)
    {
        Eroare(TextModul("Ml", "mlNuPotSetaUseridPeNouaFirma", "Nu pot seta UserID pe noua firma !"));
    }
    try
    {
        QLVDB_UserGrup = AsInt0(CallFunc("QLVADMIN.PKG_USERFIRME.GETUSERGRUP", {int64_t(QLVDB_UserCode)}, c));
    }
    catch (const std::exception &)
    {
        QLVDB_UserGrup = 0;
    }
}

void TQlvLogClass::SetCodFirmaOnServer(TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = aConnection ? aConnection : FConnection;
    try
    {
        // The firm code comes from the session variables of the target connection, not from
        // FFirmaID, so those must be filled first. A failure is only traced and log-on goes on.
        CallProc("PKG_GLOBALS.SETCODFIRMA", {g_FirmaCurenta(c)}, c);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("SetCodFirmaOnServer");
    }
}

void TQlvLogClass::SetUserNameOnServer(const String &Value, TQlvSQLConnection *aConnection)
{
    try
    {
        CallProc("PKG_GLOBALS.SETUSERNAME", {Value}, aConnection ? aConnection : FConnection);
    }
    catch (const std::exception &)
    {
        Eroare(TextModul("Ml", "mlNuPotSetaNumeUtilizatorPeServer", "Nu pot seta nume utilizator pe server !"));
    }
}

void TQlvLogClass::SetGrants(const String &aUserName, const String &aFirmaName)
{
    // The server routine identifies the user by code.
    CallProc("QLVADMIN.PKG_USERFIRME.SETGRANTS", {int64_t(FUserID), aFirmaName}, FConnection);
    (void)aUserName;
}

void TQlvLogClass::SetFirmaNameOnServer(const String &Value, TQlvSQLConnection *aConnection)
{
    try
    {
        CallProc("PKG_GLOBALS.SETFIRMANAME", {Value}, aConnection ? aConnection : FConnection);
    }
    catch (const std::exception &)
    {
        Eroare(TextModul("Ml", "mlNuPotSetaNumePrescurtatFirmaPeServer", "Nu pot seta nume prescurtat firma pe server !"));
    }
}

void TQlvLogClass::SetLongFirmaNameOnServer(const String &Value, TQlvSQLConnection *aConnection)
{
    try
    {
        CallProc("PKG_GLOBALS.SETFIRMA_LONG_NAME", {Value}, aConnection ? aConnection : FConnection);
    }
    catch (const std::exception &)
    {
        Eroare(TextModul("Ml", "mlNuPotSetaNumeFirmaPeServer", "Nu pot seta nume firma pe server !"));
    }
}

void TQlvLogClass::SetExeVersionOnServer()
{
    const String dec = TRegionalSettings(nullptr).SysDecimalSeparator();
    try
    {
        // The version text is written with the system's decimal separator, or a point when the
        // system gives none, and the release is appended to it.
        CallProc("PKG_GLOBALS.SET_EXE_VERSION", {VersiuneProgram(dec.isEmpty() ? QChar('.') : dec[0]) + QlvRelease},
                 FConnection);
    }
    catch (const std::exception &)
    {
        Eroare(TextModul("Ml", "mlNuPotSetaVersiuneaExecutabiluluiPeServer", "Nu pot seta versiunea executabilului pe server"));
    }
}

void TQlvLogClass::SetSubunitImplicita()
{
    // Stores firm, user, subunit and the default year and month in one call. The values come from
    // FConnection's session variables, so SetSubunitOnServer reaches the main session here even
    // when it was given another connection.
    CallProc("QLVADMIN.PKG_USERFIRME.SETUSERFIRME",
             {g_FirmaCurenta(FConnection), g_UserID(FConnection), g_Subunitate(FConnection),
              int64_t(QLVDB_DEFAULT_YEAR), int64_t(QLVDB_DEFAULT_MONTH)},
             FConnection);
}

void TQlvLogClass::SetSubunitOnServer(bool ForListe, TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = aConnection ? aConnection : FConnection;
    // The subunit is taken from the connection's session variables; the caller puts it there
    // before calling, as GetQlvSessionData does.
    const int64_t subunit = g_Subunitate(c);
    Reset_Luna_Flags("PRETM_FLG", c);
    try
    {
        CallProc("PKG_GLOBALS.SETSUBUNITATE", {subunit}, c);
        // With ForListe the change stays in the server session: the user's stored subunit, the
        // subunit details and the master warehouse are left alone.
        if (!ForListe)
            SetSubunitImplicita();
    }
    catch (const std::exception &)
    {
        MultiLangMsgDlg(TextModul("Ml", "mlNuPotSetaPeServerSubunitateaImplicita", "Nu pot seta pe server subunitatea implicita !"),
                        TextModul("Ml", "mlEroare", "Eroare"), mtError, taCenter, {mbOK}, mbOK, 0);
    }
    Reset_Luna_Flags("PRETM_FLG", c);
    if (!ForListe)
    {
        try
        {
            SetInfoSubunitate();
        }
        catch (const std::exception &)
        {
            Informare("Nu am putut citi informatii pentru subunitatea curenta #");
        }
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT  CODGEST FROM <OWNER>.NGEST G WHERE G.CODSUBUNIT = " + IntToStr(subunit) +
                     " AND COALESCE(G.GMASTER, 0) = 1");
        q.Open();
        // A subunit without a warehouse marked GMASTER = 1 gets 0. With several, the first row
        // returned is taken, as the query sets no order.
        g_GestPrincipala = q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
        if (Qlv32_ConnectionList)
            Qlv32_ConnectionList->ResetSubunitChanged();
    }
    // The default subunit is never left below 2: 0 or 1 becomes 2, while 5 stays 5.
    if (g_SubunitateDefault < 2)
        g_SubunitateDefault = 2;
    GetSubunitateDoc(-1, true);
}

// ---- log-on ----

bool TQlvLogClass::UserLogOn(bool Asteapta, const String &P, const String &U)
{
    Qlv_ModuleID = ModuleID;
    // Checked before the form is created, so a refusal returns with nothing to clean up.
    if (!ValideazaRegionalSettings())
        return false;
    bool result = false;
    FrmLogin = new TFrmLogin(Application);
    try
    {
        FrmLogin->LogOnObj = this;
        FrmLogin->AsteaptaAprobare = Asteapta;
        Qlv32_NewDesign = true;
        StatusLabel = FrmLogin->LStatus1;
        FrmLogin->AutoPass = P;
        FrmLogin->AutoUser = U;
        // Unattended log-on needs both name and password; with just one of them the dialog is
        // shown modally as usual.
        if (!U.isEmpty() && !P.isEmpty())
        {
            FrmLogin->Show();
            // The form is driven as if the user had pressed Enter in the password box, so both
            // ways run the same handler. The key is a variable because the handler takes it by
            // reference. BlocClose still set after Close is taken as a failed log-on.
            char16_t enter = u'\r';
            FrmLogin->oPasswKeyPress(FrmLogin->oPassw, enter);
            FrmLogin->Close();
            if (FrmLogin->BlocClose)
            {
                FrmLogin->SetModalResult(mrCancel);
                FrmLogin->Hide();
                result = false;
            }
            else
                result = true;
        }
        else
            result = FrmLogin->ShowModal() == mrOk;
        if (result)
        {
            if (ImageSource)
                ImageSource->InitNewDesign();
            // Rights can be read only now: QLVDB_UserCode gets its value from SetUserID during the
            // firm step.
            GetDrepturiUser(QLVDB_UserCode);
        }
        else
            UserLogOff();
    }
    catch (...)
    {
        // StatusLabel points into the form, so it is cleared before the form is deleted, here and
        // on the normal way out. Otherwise the next SetStatusLabel would write to a destroyed
        // label.
        StatusLabel = nullptr;
        delete FrmLogin;
        FrmLogin = nullptr;
        throw;
    }
    // QuelvarConnected is set by GetQlvSessionData when a session is registered, and cleared by UserLogOff:
    // a cancelled or failed log-on leaves nothing registered to log off.
    StatusLabel = nullptr;
    delete FrmLogin;
    FrmLogin = nullptr;
    return result;
}

bool TQlvLogClass::LogOnSucceeded()
{
    SetStatusLabel("Try to connect...");
    FConnection->Close();
    // Name and password come from the dialog while it exists, otherwise from the values of the
    // last successful log-on, so the method also works without a form.
    String user = FrmLogin ? FrmLogin->oUsers->Text() : FUserName;
    // PostgreSQL folds unquoted role names to lower case but compares the name given at connection
    // exactly; "Ana" would not match a role created as ana.
    if (Quelvar_POSTGRES)
        user = user.toLower();
    const String parola = FrmLogin ? FrmLogin->oPassw->Text() : FPassword;
    try
    {
        SetCont(FConnection, user, parola);
        // The auxiliary and task connections get the same schema and account as the main one.
        // Either may be null or be FConnection itself, which must not be closed and set up twice.
        for (TQlvSQLConnection *c : {Qlv32_AuxSQLConnection, Qlv32_TaskSQLConnection})
        {
            if (!c || c == FConnection)
                continue;
            c->Close();
            c->SetAdmin(FConnection->Admin());
            SetCont(c, user, parola);
        }
        // The main connection opens first, so a refused account fails here, before the name and
        // password are recorded and before the options are loaded.
        FConnection->Open();
        if (Qlv32_TaskSQLConnection && Qlv32_TaskSQLConnection != FConnection)
            Qlv32_TaskSQLConnection->Open();
        SetUserName(user);
        SetPassword(parola);
        SetStatusLabel("Init options...");
        if (KOptiuni)
            KOptiuni->Initializare(user, LiteraModul(ModuleID));
        if (QlvMainFrm)
            QlvMainFrm->BagaOptiuniInPopUp();
        if (Qlv32_AuxSQLConnection && Qlv32_AuxSQLConnection != FConnection)
            Qlv32_AuxSQLConnection->Open();
    }
    catch (const Exception &e)
    {
        const String msg = e.Message();
        // Shows the administrator's waiting messages and then the given text. The auxiliary
        // connection is borrowed for it under the application account, since the user's own cannot
        // open. Trouble on the way is only traced, so the reason for the refusal is shown in
        // either case.
        auto blocat = [&](const String &Mesaj)
        {
            // The administrator's messages still reach a locked account: read under the application account.
            try
            {
                if (TQlvSQLConnection *aux = Qlv32_AuxSQLConnection)
                {
                    const TAppAccount app = AppAccount();
                    aux->Close();
                    SetCont(aux, app.User, app.Password);
                    aux->Open();
                    // When the main connection refuses the account, SetUserName has not run yet,
                    // so the typed name is put into the session variables directly.
                    FConnection->VS.g_sUser = user;
                    if (GetMesajeNoi(user) > 0)
                        ShowMesaje(aux, true, false);
                    aux->Close();
                }
            }
            catch (const std::exception &)
            {
                qlvdata::TraceIgnoredError("MesajeNoi");
            }
            Eroare(Mesaj);
        };
        const String eronat = TextModul("Ml", "mlNumeUserSauParolaEronata", "Nume user sau parola eronata !");
        const String contBlocat = TextModul("Ml", "mlContulDumneavoastraEsteBlocatContactatiAdministratorul",
                                     "Contul dumneavoastra este blocat ## Contactati administratorul");
        if (Quelvar_POSTGRES)
        {
            // PostgreSQL reports a role without the login right in words, so the text is searched;
            // the Oracle branch below goes by the error number.
            if (msg.contains("is not permitted to log in"))
                blocat(contBlocat);
            else
                Eroare(eronat);
        }
        else
        {
            const int cod = CodOracle(msg);
            // Oracle raises 28000 for a locked account and 28001 for an expired password. Other
            // codes, and 0 when the message holds none, end in the general text about a wrong name
            // or password.
            if (cod == 28000)
                blocat(contBlocat);
            else if (cod == 28001)
                blocat("Parola este expirata! Contacteaza DB administratorul...");
            else
                Eroare(eronat);
        }
        const TAppAccount app = AppAccount();
        // The connection gets the application account back, so the refused user's name and
        // password do not stay in its parameters.
        SetCont(FConnection, app.User, app.Password);
        return false;
    }
    // Stands outside the try block, so an error while choosing the firm is not reported as a wrong
    // password.
    return GetFirmaLucru();
}

void TQlvLogClass::SetSkemaFirma(const String &Value)
{
    FSkemaFirma = Value;
    SetAdmin(FConnection, Value);
    if (Qlv32_AuxSQLConnection != FConnection)
        SetAdmin(Qlv32_AuxSQLConnection, Value);
    // Null stands both for no task connection and for one that is FConnection itself, so the steps
    // below test one pointer and do not prepare the main connection twice.
    TQlvSQLConnection *task = Qlv32_TaskSQLConnection != FConnection ? Qlv32_TaskSQLConnection : nullptr;
    SetAdmin(task, Value);
    if (!Value.isEmpty() && task && task->Connected())
    {
        // The task connection is a database session of its own. PostgreSQL temporary tables are
        // visible only in the session that made them, so those created for FConnection further
        // down would not serve it, and the ones it needs are created here one by one.
        task->SkipCreateTemps = true;
        task->InitVariabileSesiune();
        if (Quelvar_POSTGRES)
            for (const char *t :
                 {"TMP_SETTASK", "TMP_SETTASK1", "TMP_SETTASKOBJ", "TMP_PKG_GLOBALS", "TMP_SETTASKOBJASOC", "TMP_LST_TABS",
                  "TMP_LIST_PARAMS", "TMP_SERVPOST", "TMP_NMONEDE", "TMP_NMONEDE1", "TMP_NPART", "TMP_NPARTDISC",
                  "TMP_NPARTCODFISC", "TMP_PARTTOT", "TMP_NPART1", "TMP_SOLDPART", "TMP_NPART1CRM", "TMP_NPARTB",
                  "TMP_NPARTTR", "TMP_NPARTLSTCLASE", "TMP_NPARTTR_LNK", "TMP_NPARTTR_LNK1", "TMP_NPARTCONCURENTI",
                  "TMP_NPARTOPORTUNITATI", "TMP_NPARTACTIVIT", "TMP_NPARTSUBUNIT", "TMP_NPARTDOMACT", "TMP_NAGENDA",
                  "TMP_NAGENDA1", "TMP_NPERS", "TMP_NPERS1", "TMP_NPERSCONTACT", "TMP_NAGENDA_PERS", "TMP_NPERSCVSCOL",
                  "TMP_NPERSCVLOCM", "TMP_NPERSCVSKIL", "TMP_NPERSCVPAS", "TMP_NPERSCURSX", "TMP_NAGENTI1",
                  "TMP_NAGENTIVAL", "TMP_NAGENTIPROC", "TMP_AL_REFRESH", "TMP_SUBUNITDEDICATE", "TMP_UTILIZATOR"})
                task->ExecuteDirect("CALL " + Value + ".CREATE_QLV_TEMP('" + t + "')", true);
        GetSubunitatiDedicate(task);
    }
    ResetDictionary(String());
    // Must come before the server setters: SetGrants below receives the firm's short name read
    // back from this session variable.
    FConnection->VS.g_DenFirmaPresc = Value;
    Qlv_Skema = Value;
    if (!Value.isEmpty())
    {
        if (Quelvar_POSTGRES)
        {
            // Names without a schema are looked up in PUBLIC, then in the firm's schema, then in
            // QLVADMIN. The setting belongs to the database session and has to be in place before
            // the temporary tables and the PKG_GLOBALS calls, which carry no schema name.
            FConnection->ExecuteDirect("SET SEARCH_PATH TO PUBLIC, " + Value + ", QLVADMIN", true);
            SetStatusLabel("Creating temporary tables...");
            FConnection->CreateTemps();
        }
        else
            FConnection->ExecuteDirect("ALTER SESSION SET CURRENT_SCHEMA = " + Value);
        SetStatusLabel("Set USER on SERVER...");
        SetUserOnServer(nullptr);
        SetCodFirmaOnServer(nullptr);
        SetStatusLabel("Set " + FUserName + " on SERVER...");
        SetUserNameOnServer(g_sUser(FConnection), nullptr);
        SetStatusLabel("Set GRANT to " + FUserName + " ...");
        SetGrants(FUserName, g_DenFirmaPresc(FConnection));
        SetStatusLabel("Set FIRMA on SERVER...");
        SetFirmaNameOnServer(Value, nullptr);
        SetStatusLabel("Set " + SysNumeFirma(FConnection) + " on SERVER...");
        SetLongFirmaNameOnServer(SysNumeFirma(FConnection), nullptr);
        SetExeVersionOnServer();
        if (AfterAdminChanged)
            AfterAdminChanged(this);
        if (g_AnLuna)
        {
            // The flag covers just the reset to 0/0 and is lifted before the months are read, so
            // the final SetLucru with the real month runs without it.
            g_AnLuna->SkipPropagarePeServer = true;
            g_AnLuna->SetLucru({0, 0});
            g_AnLuna->SkipPropagarePeServer = false;
            SetStatusLabel("Read AnLuna INITIAL...");
            g_AnLuna->ReadInitial(FConnection);
            SetStatusLabel("Read AnLuna CURENT...");
            g_AnLuna->ReadCurent(true, FConnection);
            SetStatusLabel("Read AnLuna MAXIM...");
            g_AnLuna->ReadMaxim(FConnection);
            int an = Anul_Default, luna = Luna_Default;
            // No stored year means no stored working month, so today's year and month by this
            // computer's clock are the starting point.
            if (an == 0)
            {
                int zi = 0;
                DecodeDate(Date(), an, luna, zi);
            }
            TAnLuna m{an, luna};
            // Holds the month within the firm's limits. A default of May 2024 with a maximum of
            // March 2024 becomes March. The initial month is tested last, so it wins if the two
            // limits contradict each other; an unset maximum does not limit.
            if (g_AnLuna->Maxim().IsSet() && g_AnLuna->Maxim() < m)
                m = g_AnLuna->Maxim();
            if (m < g_AnLuna->Initial())
                m = g_AnLuna->Initial();
            g_AnLuna->SetLucru(m);
            SetStatusLabel("AnLuna CURENT OK...");
        }
    }
    else if (g_AnLuna)
    {
        // Without a firm, the working, current and initial months go back to 0/0, with the flag
        // held over all three changes.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({0, 0});
        g_AnLuna->SetCurent({0, 0});
        g_AnLuna->SetInitial({0, 0});
        g_AnLuna->SkipPropagarePeServer = false;
    }
    // Reached with and without a firm, after the schema has been switched; a closed connection
    // skips it, as there is no session to act on.
    if (FConnection->Connected())
    {
        FConnection->SetSessionSetings();
        Service_unlock_User();
    }
}

void TQlvLogClass::GetQlvSessionData(TDataSet *DataSet)
{
    SetStatusLabel("Get QlvSession data...");
    if (KConst && KConst->KeepAliveTimer)
        KConst->KeepAliveTimer->SetEnabled(false);
    // The previous session is ended before the new codes are stored, because LOGOFF sends the user
    // code found in the connection. After SetUserID it would log off the new user.
    UserLogOff();
    // Both values are read now but shown only at the end, once the session is ready. The
    // PostgreSQL firm list returns LastErr as a constant 0, so the warning comes from the default
    // firm's row, not from a choice in the list.
    const bool fortat = CampInt(DataSet, "LastErr") == 1 && !GetFlagOk("ITMan.dat", false);
    const int64_t nrFortate = CampInt(DataSet, "Forced");
    SetUserID(int32_t(CampInt(DataSet, "CodUtilizator")));
    SetFirmaID(int32_t(CampInt(DataSet, "CodFirma")));
    g_ForceLuna = CampInt(DataSet, "ForceLuna") == 1;
    Qlv32_ForceLuna = g_ForceLuna;
    try
    {
        const double azi = GetSysDate();
        Qlv32_TruncSysDate = int32_t(azi);
        Qlv32_TestSysDate();
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("Qlv32_TestSysDate");
    }
    ReconnectSameUser = false;
    const int64_t sub = CampInt(DataSet, "CodSubunit");
    // Subunit 0, which is also what a missing or empty field gives, becomes 1.
    FConnection->VS.g_Subunitate = sub == 0 ? 1 : sub;
    QLVDB_DEFAULT_MONTH = 0;
    QLVDB_DEFAULT_YEAR = 0;
    Luna_Default = 0;
    Anul_Default = 0;
    // Modules 2 and 3 ignore the stored working month. The defaults then stay 0 and SetSkemaFirma
    // starts from today's month, which is why they must be settled before it is called.
    if (DataSet->FindField("AnLucru") && ModuleID != 2 && ModuleID != 3)
    {
        Luna_Default = int32_t(CampInt(DataSet, "LunaLucru"));
        Anul_Default = int32_t(CampInt(DataSet, "AnLucru"));
    }
    const String skema = Camp(DataSet, "SkemaFirma");
    SetStatusLabel("Set SkemaFirma: " + skema);
    SetSkemaFirma(skema);
    SetStatusLabel(skema + " OK.");
    SetFirmaLucru(Camp(DataSet, "DenFirma"));
    String cod;
    // One call gives both forms: the suffix goes to the end of the address and the padded code
    // into SysCodPostal below.
    const String sufix = SufixCodPostal(Camp(DataSet, "CodPostal"), cod);
    TVariabileSesiune &vs = FConnection->VS;
    vs.SysCodFiscal = Camp(DataSet, "CodFiscal");
    vs.SysNrRegCom = Camp(DataSet, "NrRegCom");
    vs.SysAdresa = Camp(DataSet, "Adresa") + sufix;
    vs.SysOras = Camp(DataSet, "Oras");
    vs.SysJudet = Camp(DataSet, "Judet");
    vs.SysIDFirma = Camp(DataSet, "IDFirma");
    vs.SysAdmin = Camp(DataSet, "Administrator");
    vs.SysAdresaEmail = Camp(DataSet, "EMAIL");
    // Empty or unreadable capital converts to 0 and is shown as "0"; 1500.5 is shown as 1, 500 and
    // 5 joined by the system's separators.
    vs.SysCapitalSocial = FormatCapital(Trim(Camp(DataSet, "CAPITALS")).toDouble());
    vs.SysTelefon1 = Camp(DataSet, "Telefon1");
    vs.SysTelefon2 = Camp(DataSet, "Telefon2");
    vs.SysFax = Camp(DataSet, "Fax");
    vs.SysTipReprezentant = CampInt(DataSet, "TIPREPREZENTANT");
    vs.SysCodReprezentant = CampInt(DataSet, "CODREPREZENTANT");
    vs.SysCodPostal = cod;
    vs.Reprez_Virgin = true;
    g_SetDefID = CampInt(DataSet, "CODSET");
    g_SetDefName = Camp(DataSet, "DENUMIRE");
    // A row without this column leaves the flag as it was instead of clearing it.
    if (DataSet->FindField("ISQLVRETAIL"))
        g_IsFirmaQlvRetail = CampInt(DataSet, "ISQLVRETAIL") == 1;
    SetStatusLabel("Set sysUserMail");
    vs.SysUserMail = GetUserMail(FConnection);
    SetStatusLabel("UserMail OK: " + vs.SysUserMail);
    SetStatusLabel("Set SubunitOnServer");
    // Runs after the schema switch and after the user, firm and subunit codes are stored, since it
    // sends all three to the server.
    SetSubunitOnServer(false, nullptr);
    SetStatusLabel("OK SubunitOnServer");
    SetStatusLabel("After LogOn");
    if (AfterLogOn)
        AfterLogOn(this);
    SetStatusLabel("After LogOn OK");
    Qlv_UserData = g_DenFirmaPresc(FConnection) + "\\" + FUserName + "\\";
    // Set once the steps above have passed. On a first log-on the AfterLogOn handlers therefore
    // still see false, and an exception before this point leaves UserLogOff with nothing to do.
    QuelvarConnected = true;
    if (fortat)
    {
        // The count is added only from two forced closings on: 1 shows the plain warning, 3 adds
        // "3 inchideri fortate".
        MultiLangMsgDlg("Am detectat inchidere fortata Quelvar dupa ultima rulare!",
                        nrFortate < 2 ? String() : "ATENTIE! " + IntToStr(nrFortate) + " inchideri fortate!",
                        mtWarning, taCenter, {mbOK}, mbOK, 0);
        Informare("Daca la final de utilizare nu iesiti din aplicatie folosind optiunea IESIRE sau butonul "
                  "[X]#aplicatia nu va functiona in parametrii proiectati!");
    }
}

void TQlvLogClass::UserLogOff()
{
    // With ReconnectSameUser the registered session is kept as it is; GetQlvSessionData clears
    // that flag after passing here, so it holds for one reconnection.
    if (!QuelvarConnected || ReconnectSameUser)
        return;
    // The destructor clears the flag and the firm name even when the LOGOFF call throws, so a
    // failed log-off is not tried again on a session the program has given up.
    struct TLaFinal
    {
        TQlvLogClass *log;
        ~TLaFinal()
        {
            QuelvarConnected = false;
            log->FFirmaLucru.clear();
        }
    } laFinal{this};
    if (FConnection->Connected())
    {
        CallProc("QLVADMIN.PKG_USERFIRME.LOGOFF", {g_UserID(FConnection)}, FConnection);
        MsgHolderTraceLater(1, "QLVADMIN.", "PKG_USERFIRME.LOGOFF");
    }
}

// ---- firm choice ----

String TQlvLogClass::SqlFirmaImplicitaPG()
{
    return "SELECT U.CODUTILIZATOR, U.LastErr, U.Forced, F.CODFIRMA, F.DENFIRMA, F.SKEMAFIRMA, F.EMAIL, "
           " F.NUMEADMIN || ' ' || F.Prenumeadmin AS Administrator, F.CODFISCAL, F.NRJ AS NRREGCOM, "
           " (SELECT QUELVAR_RESULT FROM QLVADMIN.getadresa(NULL, F.SECTOR, F.STRADA, F.NR1, F.NR2, F.BLOC, F.SCARA, "
           " F.ETAJ, F.AP, NULL)) AS ADRESA, L.DEN_LOCALIT AS ORAS, J.SimbAuto AS JUDET, "
           " COALESCE(SUB.CODSUBUNIT, R.CODSUBUNIT) AS CODSUBUNIT, F.capitals, F.telefon1, F.telefon2, F.fax, "
           " COALESCE(S.codset, 1) AS codset, COALESCE(S.denumire, 'Set General') AS denumire, U.ForceLuna, "
           " F.IDFIRMA, R.CODSUBUNIT AS CODSUBUNITMAIN, F.ISQLVRETAIL, SUB.Anlucru, SUB.Lunalucru, F.SECTOR, "
           " F.TIPREPREZENTANT, F.CODREPREZENTANT, F.CODPOSTAL "
           " FROM QLVADMIN.FIRMA F LEFT JOIN QLVADMIN.nLocalit L ON L.CODLOCALIT = F.CODLOCALIT "
           " LEFT JOIN QLVADMIN.nJudet J ON J.CODJUDET = L.CODJUDET "
           " JOIN QLVADMIN.UTILIZATOR U ON U.CODFIRMADEF = F.CODFIRMA "
           " LEFT JOIN QLVADMIN.RESTRICTUSER R ON R.CODUSER = U.CODUTILIZATOR AND R.CODFIRMA = F.CODFIRMA "
           " LEFT JOIN QLVADMIN.setliste S ON S.CODSET = U.CODSETDEF "
           " LEFT JOIN QLVADMIN.SUBUNITDEF SUB ON SUB.CODFIRMA = F.CODFIRMA AND SUB.CODUTILIZATOR = U.CODUTILIZATOR "
           " WHERE UPPER(U.USERNAME) = UPPER(:USERNAME)";
}

// Gives one row per firm: DISTINCT with the smallest permitted subunit keeps a user with subunits
// 2 and 5 from seeing the firm twice. A remembered subunit goes before that minimum. Firms are
// listed only with GENERAT = 1, and the Version column is what the pick window and the version
// check look for.
String TQlvLogClass::SqlUserFirmePG()
{
    return "SELECT DISTINCT U.CODUTILIZATOR, 0 AS LastErr, U.Forced, F.CODFIRMA, F.DENFIRMA, F.SKEMAFIRMA, F.EMAIL, "
           " F.NUMEADMIN || ' ' || F.Prenumeadmin AS Administrator, F.CODFISCAL, F.NRJ AS NRREGCOM, "
           " (SELECT QUELVAR_RESULT FROM QLVADMIN.getadresa(NULL, F.SECTOR, F.STRADA, F.NR1, F.NR2, F.BLOC, F.SCARA, "
           " F.ETAJ, F.AP, NULL)) AS ADRESA, L.DEN_LOCALIT AS ORAS, J.SimbAuto AS JUDET, "
           " COALESCE(SUB.CODSUBUNIT, (SELECT MIN(R2.CODSUBUNIT) FROM QLVADMIN.RESTRICTUSER R2 "
           "   WHERE R2.CODUSER = U.CODUTILIZATOR AND R2.CODFIRMA = F.CODFIRMA)) AS CODSUBUNIT, "
           " F.capitals, F.telefon1, F.telefon2, F.fax, "
           " COALESCE(S.codset, 1) AS codset, COALESCE(S.denumire, 'Set General') AS denumire, U.ForceLuna, "
           " F.IDFIRMA, F.Version, F.ISQLVRETAIL, SUB.Anlucru, SUB.Lunalucru, F.SECTOR, "
           " F.TIPREPREZENTANT, F.CODREPREZENTANT, F.CODPOSTAL "
           " FROM QLVADMIN.FIRMA F JOIN QLVADMIN.RESTRICTUSER R ON R.CODFIRMA = F.CODFIRMA "
           " JOIN QLVADMIN.UTILIZATOR U ON U.CODUTILIZATOR = R.CODUSER "
           " LEFT JOIN QLVADMIN.nLocalit L ON L.CODLOCALIT = F.CODLOCALIT "
           " LEFT JOIN QLVADMIN.nJudet J ON J.CODJUDET = L.CODJUDET "
           " LEFT JOIN QLVADMIN.setliste S ON S.CODSET = U.CODSETDEF "
           " LEFT JOIN QLVADMIN.SUBUNITDEF SUB ON SUB.CODFIRMA = F.CODFIRMA AND SUB.CODUTILIZATOR = U.CODUTILIZATOR "
           " WHERE COALESCE(F.GENERAT, 0) = 1 AND UPPER(U.USERNAME) = UPPER(:USERNAME) ORDER BY F.DENFIRMA";
}

bool TQlvLogClass::CheckResult(TDataSet *DataSet)
{
    // Exactly one row counts as a default firm. False is not an error for the caller:
    // GetFirmaLucru then offers the list.
    if (!DataSet->Active() || DataSet->RecordCount() != 1)
        return false;
    DataSet->First();
    if (DataSet->Fields(0)->IsNull() || DataSet->Fields(0)->AsLargeInt() <= 0)
        return false;
    SetStatusLabel("Get if available...");
    // Availability is asked before GetQlvSessionData, which ends the old session and switches the
    // schema; a refusal leaves both untouched.
    if (!FirmaAvailable(CampInt(DataSet, "CodFirma")))
        return false;
    GetQlvSessionData(DataSet);
    return true;
}

bool TQlvLogClass::GetFirmaImplicita()
{
    SetStatusLabel("Get default firm...");
    if (Quelvar_POSTGRES)
    {
        std::unique_ptr<TQlvDBSQLTable> q;
        try
        {
            q = std::make_unique<TQlvDBSQLTable>(nullptr);
            q->SetConnection(FConnection);
            q->SetSQLText(SqlFirmaImplicitaPG());
            q->ParamByName("USERNAME").SetAsString(FUserName);
            q->Open();
        }
        catch (const std::exception &)
        {
            // A query that fails is treated like a missing default firm, so the user can still
            // choose from the list.
            return false;
        }
        return CheckResult(q.get());
    }
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(FConnection);
    sp.SetProcName("QLVADMIN.PKG_USERFIRME.GETFIRMADEFAULT");
    sp.Params()[1].SetAsString(FUserName);
    sp.Open();
    try
    {
        TMemTable m;
        m.CopyDataSet(sp);
        if (!m.Active())
            m.Open();
        return CheckResult(&m);
    }
    catch (const std::exception &)
    {
        return false;
    }
}

bool TQlvLogClass::GetFirmaLucru()
{
    // Name, code and schema are emptied first, so nothing of an earlier firm remains if the choice
    // is cancelled. It also makes the setters see a change when the same firm is taken again.
    SetFirmaLucru(String());
    SetFirmaID(0);
    SetSkemaFirma(String());
    if (GetFirmaImplicita())
        return true;
    return SelectFirmaLucru(nullptr);
}

void TQlvLogClass::AddColumnFirme(TDataSet *DataSet)
{
    LatimeFereastraFirme = 360;
    auto coloana = [](const String &Camp, const String &Titlu, int Latime)
    {
        if (!ESelFromGrid)
            return;
        auto *c = static_cast<TQlvDBColumn *>(ESelFromGrid->Grid->Columns()->Add());
        c->SetFieldName(Camp);
        c->Title()->SetCaption(Titlu);
        c->Title()->SetAlignment(taCenter);
        c->SetWidth(Latime);
    };
    coloana("DenFirma", TextModul("Ml", "mlNumeFirma", "Nume firma"), 350);
    if (DataSet && DataSet->FindField("Version"))
    {
        // The column appears only for lists that carry a version, and the window grows by its
        // width: 360 becomes 460. The width is computed even when no pick window exists.
        coloana("Version", "Version", 100);
        LatimeFereastraFirme += 100;
    }
    if (ESelFromGrid)
        ESelFromGrid->SetWidth(LatimeFereastraFirme);
}

void TQlvLogClass::GoToFirmaCurenta(TDataSet *DataSet)
{
    // During log-on the schema has just been emptied by GetFirmaLucru, so the list stays on its
    // first row. The search matters when SelectFirmaLucru is called directly in a running session.
    if (!DataSet || FSkemaFirma.isEmpty())
        return;
    DataSet->Locate("SkemaFirma", Variant(FSkemaFirma), {loCaseInsensitive});
}

void TQlvLogClass::SetFirmaIDOnAdmin()
{
    // The user comes from this object's connection and the firm from the main one; the two differ
    // when the object was created over another connection.
    CallProc("QLVADMIN.PKG_USERFIRME.SETFIRMAACTIVA", {g_UserID(FConnection), g_FirmaCurenta(Main())}, FConnection);
}

bool TQlvLogClass::DoSelectFirmaLucru(TDataSet *DataSet, TWinControl *Sender)
{
    // The pick window leaves the dataset on the chosen row, and the lines below read the firm from
    // that row. A cancelled window changes nothing in the session.
    if (!Execute(
            Sender, DataSet, [this](TDataSet *d) { AddColumnFirme(d); }, [this](TDataSet *d) { GoToFirmaCurenta(d); }))
        return false;
    if (Application)
        Application->ProcessMessages();
    if (!FirmaAvailable(CampInt(DataSet, "CodFirma")))
        return false;
    GetQlvSessionData(DataSet);
    if (KConst)
        KConst->setSPV_Token(String());
    if (TField *v = DataSet->FindField("Version"))
        // The firm database must have the version this program expects.
        if (std::llround(v->AsFloat() * 1000) != std::llround(QlvVersiuneProgram * 1000))
            Eroare("Versiune eronata!##E posibil ca verificarea de structuri sa fi esuat!#");
    return true;
}

bool TQlvLogClass::SelectFirmaLucru(TWinControl *Sender)
{
    // Owns the list while the pick window and GetQlvSessionData work on it; they receive a plain
    // pointer.
    std::unique_ptr<TDataSet> lista;
    if (Quelvar_POSTGRES)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(Main());
        q->SetSQLText(SqlUserFirmePG());
        q->ParamByName("USERNAME").SetAsString(FUserName);
        q->Open();
        lista = std::move(q);
    }
    else
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Main());
        sp.SetProcName("QLVADMIN.PKG_USERFIRME.GETUSERFIRME");
        sp.Params()[1].SetAsString(FUserName);
        sp.Open();
        // The procedure object ends with this block, so its rows are copied into a table that
        // outlives it. On PostgreSQL the query object itself is kept.
        auto m = std::make_unique<TMemTable>();
        m->CopyDataSet(sp);
        if (!m->Active())
            m->Open();
        lista = std::move(m);
    }
    lista->First();
    // An empty list, or a first row without a positive user code, means that the user has no firm;
    // the message is shown instead of an empty window.
    if (lista->Active() && !lista->IsEmpty() && lista->Fields(0)->AsLargeInt() > 0)
        return DoSelectFirmaLucru(lista.get(), Sender);
    Informare(TextModul("Ml", "mlNuAiAccesPeServerLaNiciOFirmaDeLucru", "Nu ai acces pe server la nici o firma de lucru"),
              TextModul("MLCtrl32", "mlSistemDeSecuritate", "Sistem de securitate"));
    return false;
}
