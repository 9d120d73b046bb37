/*
 * Moves rows between a workstation's database and a central one: whole tables, queued price
 * changes, loyalty points, partners, invoices and single documents. TSincronizari holds the pair
 * of connections; the remote one must be opened through ConnectRemote before the methods that use
 * it, and its failure is remembered. The price take-over stages central rows through a second
 * local session while the first applies them, then commits locally before it commits the central
 * marking. The partner and invoice take-overs commit the centre first and the workstation second.
 * Schema, column and procedure names that end up in statement text are checked as plain
 * identifiers at several of these points.
 */
#include "agent/Sincronizari.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"


#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <unordered_map>
#include <unordered_set>

// ---------------------------------------------------------------------------------------------------------
// Names and settings

bool IsValidSchemaName(const String &Name)
{
    // Both ends are refused before the scan: an empty name and one of 31 characters or more.
    if (Name.isEmpty() || Length(Name) > 30)
        return false;
    // Positions count from 1. A digit passes only from the second position on, so "A1" is accepted
    // and "1A" is refused; a dot, a space or a quote fails at any position.
    for (int i = 1; i <= Length(Name); ++i)
    {
        const String c = Copy(Name, i, 1);
        const bool letter = (c >= "A" && c <= "Z") || (c >= "a" && c <= "z") || c == "_";
        const bool digit = c >= "0" && c <= "9";
        if (!(letter || (digit && i > 1)))
            return false;
    }
    return true;
}

// A schema name becomes part of the statement's text, where no parameter can be bound, so it must
// be a plain identifier before it is used. Setting is the name of the setting shown in the
// message, so the user knows which one to correct.
void CheckSchemaName(const String &Name, const String &Setting)
{
    if (!IsValidSchemaName(Name))
        throw EArgumentException("Parametrul \"" + Setting + "\" nu este un nume de schema valid: \"" + Name + "\"");
}

// Splits "srv:5433" into host "srv" and port "5433". Without a colon the whole value is the host
// and the port stays 5432. The same defaults remain when the value does not split into exactly two
// pieces, as with "a:b:c".
void SplitHostPort(const String &Value, String &Host, String &Port)
{
    Host = Value;
    Port = "5432";
    if (Pos(":", Value) == 0)
        return;
    TStringList pieces;
    SpargeLinie(Value, u':', &pieces);
    if (pieces.Count() == 2)
    {
        Host = pieces[0];
        Port = pieces[1];
    }
}

// RemoteDataBase is a key of section POSTGRESQL in the parameters file, not an address. A key that
// is not there gives the host "?" with port 5432, so the mistake shows up when the connection is
// opened.
void DecodificaPort(const String &RemoteDataBase, String &Host, String &Port)
{
    SplitHostPort(qlvdata::ReadValueWithDefault("POSTGRESQL", RemoteDataBase, "?", DBParamsFile), Host, Port);
}

namespace
{
// An empty User means that no override is set, and AppAccount then reads the parameters file.
TAppAccount g_AppAccountOverride;
} // namespace

// The override wins as a whole: when its User is filled in, neither the user nor the password is
// read from the file.
TAppAccount AppAccount()
{
    if (!g_AppAccountOverride.User.isEmpty())
        return g_AppAccountOverride;
    TAppAccount a;
    a.User = Trim(qlvdata::ReadValueWithDefault("Configurari", "AppUser", "qlvapp", DBParamsFile));
    // The default in the read covers a missing key; this test covers a key that is present but
    // blank once trimmed.
    if (a.User.isEmpty())
        a.User = "qlvapp";
    a.Password = qlvdata::ReadValueWithDefault("Configurari", "AppPassword", a.User, DBParamsFile);
    return a;
}

// Passing an account with an empty User takes the override away again. Connections read the
// account when a TSincronizari is built, so a change has no effect on objects that already exist.
void SetAppAccount(const TAppAccount &Account)
{
    g_AppAccountOverride = Account;
}

// Turns any message into one stamped line. "] Eroare" becomes "[dd.mm.yyyy hh:nn:ss] Eroare", and
// plain "Eroare" gives the same result because the missing "] " is added first. A line that
// already carries a stamp comes back without a second one.
String LinieCuOra(const String &Text)
{
    // a server error's detail comes on lines of its own: one line, the detail folded in
    String t = Text;
    // The line ends at the tail go first; otherwise the replacement below would turn them into
    // trailing spaces.
    while (EndsStr("\n", t) || EndsStr("\r", t))
        t = Copy(t, 1, Length(t) - 1);
    // The pair "\r\n" is replaced before its single characters, so a Windows line end gives one
    // space and not two.
    t = ReplaceStr(ReplaceStr(ReplaceStr(t, "\r\n", " "), "\n", " "), "\r", " ");
    // "[dd.mm.yyyy hh:nn:ss]" already there
    if (Length(t) > 21 && Copy(t, 1, 1) == "[" && Copy(t, 4, 1) == "." && Copy(t, 7, 1) == "." && Copy(t, 21, 1) == "]")
        return t;
    // The stamp test above relies on fixed positions: "[" at 1, dots at 4 and 7, and "]" at 21,
    // after the 19 characters of date and time. Callers that pass "] text" leave the bracket open
    // for the stamp added below.
    if (!StartsStr("]", t))
        t = "] " + t;
    return "[" + FormatDateTime("dd.mm.yyyy hh:nn:ss", Now()) + t;
}

// When on, stamped lines go straight to the message window if there is an active one; when off,
// they go through the framework's trace.
bool Tarvolin_LiniiProprii = false;

// Stamps the text once for either destination. Both the active flag and the pointer are tested, so
// a line written before the message window exists, or after it is gone, falls back to the
// framework's trace.
void TraceStamped(const String &S)
{
    if (Tarvolin_LiniiProprii && MsgHolderActive && MsgHolder)
        MsgHolderTraceForced(LinieCuOra(S));
    else
        qlvdata::TraceMsg(LinieCuOra(S), String());
}

namespace
{
// SS is an optional second part, joined with one space; when it is empty, no trailing space is
// left.
void Trace(const String &S, const String &SS = String())
{
    TraceStamped(SS.isEmpty() ? S : S + " " + SS);
}

void Info(const String &Text)
{
    qlvdata::ShowMessage(Text, String(), qlvdata::TMsgDlgKind::Information);
}

// Has to run after ConexiuneNoua, whose CloneProperties brings over the main connection's
// parameters; in the other order the clone could put the main user back.
void UseAppAccount(TQlvSQLConnection *c)
{
    const TAppAccount a = AppAccount();
    c->Params().SetValues("User_Name", a.User);
    c->Params().SetValues("Password", a.Password);
}

// The framework's exceptions carry their text as a String; any other standard exception gives
// bytes, which are read here as UTF-8.
String ErrorText(const std::exception &e)
{
    if (auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return String::fromUtf8(e.what());
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The synchroniser

namespace
{
// A connection of the synchroniser's own, with the main connection's driver, parameters and schema.
TQlvSQLConnection *ConexiuneNoua(TQlvSQLConnection *main)
{
    // Created without an owner, so whoever asks for the connection must delete it; TSincronizari
    // does that in its destructor.
    auto *c = new TQlvSQLConnection(nullptr);
    // A default for the case without a main connection; it is set before the clone so that the
    // main connection's own driver can replace it.
    c->Params().SetValues("DriverID", "Ora");
    if (main)
        c->CloneProperties(main);
    // Set after the clone, so the server lists these sessions under this name and not under the
    // one copied from the main connection.
    c->Params().SetValues("ApplicationName", "Tarvolin");
    return c;
}
} // namespace

// Only prepares the connections; nothing is opened here. The remote one starts as a copy of the
// main connection and then gets the application account, the remote schema and the remote address.
// Wrong settings therefore surface in ConnectRemote, not as an exception from the constructor.
TSincronizari::TSincronizari(const String &RemoteDataBase, const String &RemoteAdmin, bool useGlobalConnection)
    : FRemoteDataBase(RemoteDataBase), FRemoteAdmin(RemoteAdmin)
{
    TQlvSQLConnection *main = Qlv32_MainSQLConnection;
    FRemoteConnection = ConexiuneNoua(main);
    UseAppAccount(FRemoteConnection);
    try
    {
        FRemoteConnection->SetAdmin(RemoteAdmin);
    }
    catch (const Exception &)
    {
        // Not an identifier: ConnectRemote refuses it and says why.
        FRemoteConnection->SetAdmin(String());
    }
    // With PostgreSQL, RemoteDataBase is looked up as an alias and gives a host and a port, while
    // the other parameters stay as cloned. With Oracle it is handed to the driver as the database
    // itself.
    if (Quelvar_POSTGRES)
    {
        String host, port;
        DecodificaPort(RemoteDataBase, host, port);
        FRemoteConnection->Params().SetValues("Server", host);
        FRemoteConnection->Params().SetValues("Port", port);
        FRemoteConnection->Params().SetValues("DriverID", "pg");
    }
    else
        FRemoteConnection->Params().SetValues("DataBase", RemoteDataBase);

    // Kept for the destructor. With the global connection FLocalConnection is the main connection
    // itself, borrowed and shared with the rest of the program; otherwise it is a separate session
    // with its own transactions, owned by this object.
    FUseGlobalConnection = useGlobalConnection;
    if (useGlobalConnection)
        FLocalConnection = main;
    else
    {
        FLocalConnection = ConexiuneNoua(main);
        UseAppAccount(FLocalConnection);
    }
}

// Closes and deletes what the constructor created. The borrowed main connection is left open,
// because the rest of the program goes on using it.
TSincronizari::~TSincronizari()
{
    if (FRemoteConnection)
    {
        FRemoteConnection->Close();
        delete FRemoteConnection;
    }
    if (!FUseGlobalConnection && FLocalConnection)
    {
        FLocalConnection->Close();
        delete FLocalConnection;
    }
}

// Looks the firm up without regard to letter case and stores the answer in FirmaRemoteBlocata as
// well as returning it. A firm with no row in the table counts as not blocked; only the value 1
// blocks.
bool TSincronizari::FirmaBazaBlocata()
{
    TQlvSQLRows r =
        TQlvSQLBulk(FRemoteConnection)
            .Query("SELECT BLOCAT FROM QLVADMIN.FIRMA WHERE UPPER(SkemaFirma) = :p", {UpperCase(FRemoteAdmin)});
    const int64_t v = r.RowCount() ? r.AsInt64(0, 0) : 0;
    FirmaRemoteBlocata = v == 1;
    return FirmaRemoteBlocata;
}

// Opens the remote session and decides whether it may be used. A failure sets ConectareSuspendata,
// and later calls then return false at once instead of waiting for a dead server again. A blocked
// firm does not set it, so the next call asks the server once more. Mute keeps the dialogs away;
// the reason stays in UltimaEroare.
bool TSincronizari::ConnectRemote(bool SkipCreateTemps)
{
    FConnected = false;
    bool result = false;
    FirmaRemoteBlocata = false;
    UltimaEroare.clear();
    if (!ConectareSuspendata)
    {
        FRemoteConnection->SkipCreateTemps = SkipCreateTemps;
        try
        {
            // The schema is written into the session's statements.
            CheckSchemaName(FRemoteAdmin, "SkemaBaza");
            // The schema check comes before Open, so a wrong name fails without contacting the
            // server and its text never reaches the SEARCH_PATH statement below.
            FRemoteConnection->Open();
            if (Quelvar_POSTGRES)
                FRemoteConnection->ExecuteDirect(
                    "SET SEARCH_PATH TO PUBLIC, " + FRemoteConnection->Admin() + ", QLVADMIN", true);
            if (FirmaBazaBlocata())
            {
                UltimaEroare = "Firma " + FRemoteAdmin + " este blocata";
                if (!Mute)
                {
                    if (g_IsFirmaQlvRetail)
                        Info(Ml4 ? Ml4->mlMomentanFirmaBazaEsteBlocatanuTePotiConecta->Text()
                                 : String("Momentan firma baza este blocata.##Nu te poti conecta"));
                    else
                        Info("``Firma la care vrei sa te conectezi este blocata");
                }
                // A blocked firm leaves no session behind on the server, and result keeps its
                // initial false.
                FRemoteConnection->Close();
            }
            else
            {
                result = true;
                // Inside the try on purpose: when the user cannot be announced to the remote
                // packages, the whole connection counts as failed.
                if (g_IsFirmaQlvRetail && g_PostQlvRetail != 0)
                    SetRemoteUser();
            }
        }
        catch (const std::exception &e)
        {
            // Needed because result may already be true when SetRemoteUser throws.
            result = false;
            ConectareSuspendata = true;
            UltimaEroare = ErrorText(e);
            if (!Mute)
            {
                if (g_IsFirmaQlvRetail)
                    Info("``Momentan nu ma pot conecta la firma baza. \rVei lucra cu tabelele de pe baza de date "
                         "locala \r" +
                         UltimaEroare);
                else
                    Info("``Nu ma pot conecta la postul retail selectat\r" + UltimaEroare);
            }
        }
    }
    // FConnected is the remembered answer that GetConnected gives later without asking the server.
    FConnected = result;
    return result;
}

// Meant for a catch block. While the remote connection is still up it returns, and the caller
// rethrows the original error. When the connection is gone it throws an error that names the
// server and the firm, with the original text at the end.
void TSincronizari::VerificaLegatura(const std::exception &E) const
{
    if (FRemoteConnection->Connected())
        return;
    throw EDatabaseError("legatura cu serverul " + FRemoteDataBase + " (firma " + FRemoteAdmin +
                         ") s-a pierdut : " + ErrorText(E));
}

// Connects at the first request and afterwards answers from FConnected. A link that dropped
// meanwhile is not noticed here; it shows up in the next statement. After a failed attempt it
// returns false without trying again.
bool TSincronizari::GetConnected()
{
    if (FConnected)
        return true;
    if (ConectareSuspendata)
        return false;
    return ConnectRemote(false);
}

// Clearing FConnected makes the next GetConnected open the link again, unless connecting is
// suspended.
void TSincronizari::DisconnectRemote()
{
    FRemoteConnection->Close();
    FConnected = false;
}

// Tells the remote packages which user of which retail post is working, so that both fit in one
// user number.
void TSincronizari::SetRemoteUser()
{
    TQlvSQLConnection *main = Qlv32_MainSQLConnection;
    const int64_t userId = g_UserID(main);
    const String userName = g_sUser(main);
    // The post goes in the high 16 bits and the user in the low 16: post 3 with user 7 gives 3 *
    // 65536 + 7 = 196615. The casts to unsigned 16 bits keep a sign or a high bit of one number
    // from spilling into the other.
    const int32_t id = int32_t((uint32_t(uint16_t(g_PostQlvRetail)) << 16) | uint32_t(uint16_t(userId)));
    // Called as routines with bound values, not as anonymous blocks with the values in their text.
    TQlvSQLBulk(FRemoteConnection).CallProc("PKG_GLOBALS.SETUSERID", {int64_t(id)});
    TQlvSQLBulk(FRemoteConnection).CallProc("PKG_GLOBALS.SETUSERNAME", {userName});
    // The calls may have opened a transaction; committing it leaves the fresh session without one
    // pending.
    if (FRemoteConnection->InTransaction())
        FRemoteConnection->Commit();
}

// True only when the remote firm is reachable and both databases report the same version. On a
// version mismatch the method returns false but does not close the connection, so the caller must
// still respect the result.
bool TSincronizari::DoConectareRemote()
{
    if (!ConnectRemote(false))
    {
        const String t = Ml4 ? Ml4->mlNuMaPotConectaLaDistantaPeFirmaS->Format({FRemoteAdmin})
                             : "Nu ma pot conecta la distanta pe firma " + FRemoteAdmin;
        qlvdata::ShowMessage(t, String(), qlvdata::TMsgDlgKind::Error);
        return false;
    }
    if (GetRemoteDataBaseVersion() == GetLocalDataBaseVersion())
        return true;
    qlvdata::ShowMessage(Ml3 ? Ml3->mlVersiuneaBazeiDeDateDePeFirmaBazaDiferaDeVersiuneaFirmeiCurente->Text()
                             : String("Versiunea bazei de date de pe firma BAZA difera de versiunea firmei curente"),
                         String(), qlvdata::TMsgDlgKind::Error);
    return false;
}

namespace
{
// A missing row and a NULL both read as 0, which the version checks below take as "no version
// given".
double AsFloat(const TQlvSQLRows &r, int row, int col)
{
    if (r.RowCount() <= row || r.IsNull(row, col))
        return 0;
    return r.AsString(row, col).toDouble();
}
} // namespace

// Tells whether the column named by VerCheckField exists remotely and holds a positive number. All
// columns are selected and the name is searched in the result, so a VERSION table without that
// column gives false instead of a server error.
bool TSincronizari::UseMinVerBaza()
{
    if (VerCheckField.isEmpty())
        return false;
    TQlvSQLRows r = TQlvSQLBulk(FRemoteConnection).Query("SELECT * FROM " + FRemoteAdmin + ".VERSION");
    const int c = r.ColIndex(VerCheckField);
    if (c < 0)
        return false;
    return AsFloat(r, 0, c) > 0;
}

// Prefers the VerCheckField column when it holds a positive value and falls back to Version
// otherwise. With 0 in the check column and 12 in Version the result is 12; with neither column
// present it is 0.
double TSincronizari::GetRemoteDataBaseVersion()
{
    TQlvSQLRows r = TQlvSQLBulk(FRemoteConnection).Query("SELECT * FROM " + FRemoteAdmin + ".VERSION");
    const int c = VerCheckField.isEmpty() ? -1 : r.ColIndex(VerCheckField);
    if (c >= 0 && UseMinVerBaza())
        return AsFloat(r, 0, c);
    const int v = r.ColIndex("Version");
    return v >= 0 ? AsFloat(r, 0, v) : 0;
}

double TSincronizari::GetLocalDataBaseVersion()
{
    TQlvSQLRows r = TQlvSQLBulk(FLocalConnection).Query("SELECT VERSION FROM <OWNER>.VERSION");
    return AsFloat(r, 0, 0);
}

// Asks the list package of the given schema whether a table exists. The schema of a call comes
// from the connection's Admin, so Admin is switched for this one call and put back on both ways
// out.
bool TSincronizari::ExistaTabela(const String &NumeTabela, const String &Admin, TQlvSQLConnection *aConnection)
{
    const String saved = aConnection->Admin();
    aConnection->SetAdmin(Admin);
    std::vector<std::optional<String>> out;
    try
    {
        // The first slot, passed as NULL, receives the function's result; the table name is the
        // real argument. A count above 0 means the table exists.
        out = TQlvSQLBulk(aConnection).CallProc("PKG_LIST_STRUCT.TmpExists", {TQlvSQLValue::Null(), NumeTabela});
    }
    catch (...)
    {
        // The connection is shared with later statements, so its schema must be restored before
        // the error travels on.
        aConnection->SetAdmin(saved);
        throw;
    }
    aConnection->SetAdmin(saved);
    return !out.empty() && out[0] && out[0]->toLongLong() > 0;
}

// ---------------------------------------------------------------------------------------------------------
// Table synchronisation

namespace
{
// Tables whose local rows the deletion pass leaves alone whatever the import settings are.
const char *const TabeleArticoleProtejate[] = {"NART",      "NARTOBJ",         "NARTATR", "NART1",
                                               "NARTOBJ1",  "DISCPROMORETAIL", "NATROBJ", "NARTIMPLICITE",
                                               "DOCUMENTE", "NLOCALIT"};
// Left alone by the deletion pass only while TipPartImp is 1.
const char *const TabeleParteneri[] = {"NPART",        "NPART1",    "NPARTCODFISC", "NPARTTR", "NPARTTR_LNK",
                                       "NPARTTR_LNK1", "NPARTDISC", "NPARTB",       "NAGENDA", "NAGENDA1"};
// Left alone by the deletion pass only while TipArtImp is 1; several names are also in the first
// list, where they are protected in any case.
const char *const TabeleArticoleImp[] = {"NART",      "NART1",   "NARTOBJ",       "NARTAMB",   "DISCPROMORETAIL",
                                         "NARTATR",   "NATROBJ", "NARTIMPLICITE", "CODEXTALT", "CODINTALT",
                                         "DOCUMENTE", "PRETM"};

// Only the searched name is converted to capitals, so the entries of a list must be written in
// capitals to be found.
template <size_t N> bool InList(const char *const (&list)[N], const String &name)
{
    const String up = UpperCase(name);
    return std::any_of(std::begin(list), std::end(list), [&](const char *t) { return up == String::fromLatin1(t); });
}

} // namespace

// Makes one local table follow its remote counterpart, in one of two passes chosen by
// TipSincronizare. With tsModificari it adds and updates rows; otherwise it deletes the local rows
// that are gone remotely. A full synchronisation therefore takes two calls. The first column of
// both selections is the key, and the edits are gathered in memory and written by _ApplyUpdates at
// the end.
void TSincronizari::SincronizeazaTabela(const String &NumeTabela, const String &RemoteSqlText, TStrings *Modificari,
                                        const String &LocalSqlText)
{
    if (!Mute)
        ShowMsgHolder();
    if (TraseazaTabele)
        Trace("Sincronizare " + NumeTabela);
    FNumeTabela = NumeTabela;
    // The progress window of an attended copy; closed however the copy ends.
    struct Progres
    {
        bool on = false;
        void Start(const String &msg, int count)
        {
            // The top position is count - 1, held at 0 or above so that an empty table does not
            // give a negative range.
            InitProgress(nullptr, nullptr, nullptr, msg, false);
            SetProgressMsg(msg, 0, std::max(0, count - 1), String());
            on = true;
        }
        void Step(int i)
        {
            if (on)
                RunProgress("Inregistrarea " + IntToStr(i));
        }
        // Runs on every way out of the function, including an exception; nothing is closed when no
        // window was opened.
        ~Progres()
        {
            if (on)
                CloseProgress();
        }
    } progres;
    // An empty selection text means the whole table. A caller that passes its own texts must keep
    // the key first and the columns in the same order in both.
    const String remoteSql =
        RemoteSqlText.isEmpty() ? "SELECT * FROM " + FRemoteAdmin + "." + NumeTabela : RemoteSqlText;
    const String localSql = LocalSqlText.isEmpty() ? "SELECT * FROM <OWNER>." + NumeTabela : LocalSqlText;
    TQlvDBSQLTable remote(nullptr);
    remote.SetConnection(FRemoteConnection);
    remote.SetSQLText(remoteSql);
    remote.Open();
    // The local rows with their changes kept, written at the end by the framework's batch writer.
    TQlvDBSQLTable local(nullptr);
    local.SetConnection(FLocalConnection);
    local.SetSQLText(localSql);
    // Appended, edited and deleted rows stay in memory until _ApplyUpdates. Without this each Post
    // would go to the database as a statement of its own.
    local.SetCachedUpdates(true);
    local.Open();
    // Columns are paired by position, not by name. Extra columns at the end of the wider side are
    // ignored; with no column at all there is nothing to pair.
    const int nCols = std::min(remote.FieldCount(), local.FieldCount());
    if (nCols == 0)
        return;

    // Keys are 64-bit everywhere in the suite.
    std::unordered_map<int64_t, TBookmark> localByKey;
    localByKey.reserve(size_t(local.RecordCount()));
    // emplace keeps the first row met for a key, so with duplicate keys on the local side the
    // later rows are not looked at in the update pass.
    for (local.First(); !local.Eof(); local.Next())
        localByKey.emplace(local.Fields(0)->AsLargeInt(), local.GetBookmark());
    std::vector<std::pair<int64_t, int>> remoteOrder; // key, row
    std::unordered_set<int64_t> remoteKeys;
    remoteOrder.reserve(size_t(remote.RecordCount()));
    for (remote.First(); !remote.Eof(); remote.Next())
    {
        // The row number is stored beside the key, so the sorted list can be walked while the
        // remote table itself stays in the order it was read.
        remoteOrder.emplace_back(remote.Fields(0)->AsLargeInt(), remote.RecNo());
        remoteKeys.insert(remoteOrder.back().first);
    }
    // New rows are thus appended in ascending key order, and rows with equal keys keep the order
    // in which they came.
    std::stable_sort(remoteOrder.begin(), remoteOrder.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });

    // The list of changed keys is filled only when the remote side has at most 10 rows more than
    // the local one. With 120 against 100 rows the difference is 20 and the list stays as it was,
    // so the caller cannot read an empty list as "nothing changed".
    const bool fillModificari = Modificari && !(remote.RecordCount() - local.RecordCount() > 10);
    auto noteChanged = [&](int64_t key)
    {
        if (!fillModificari)
            return;
        const String k = IntToStr(key);
        // A key already in the list, from this table or from an earlier call with the same list,
        // is not added twice.
        if (Modificari->IndexOf(k) < 0)
            Modificari->Add(k);
    };
    auto copyRow = [&]
    {
        // Starts at column 0, so the key is copied too; an appended row needs it.
        for (int c = 0; c < nCols; ++c)
            local.Fields(c)->SetValue(remote.Fields(c)->Value());
    };

    if (TipSincronizare == tsModificari)
    {
        if (!Mute)
            progres.Start("Verific modificari in " + NumeTabela, remote.RecordCount());
        int nr = 0;
        for (const auto &[key, row] : remoteOrder)
        {
            // Does nothing unless the window was started, so a muted run passes through the same
            // loop.
            progres.Step(++nr);
            remote.SetRecNo(row);
            auto it = localByKey.find(key);
            if (it == localByKey.end())
            {
                local.Append();
                copyRow();
                local.Post();
                noteChanged(key);
                continue;
            }
            local.GotoBookmark(it->second);
            // The scan stops at the first difference and begins at column 1, because the keys are
            // equal already. Rows without a difference are not edited and cause no write.
            bool changed = false;
            // Large objects are never compared: they are always written.
            for (int c = 1; c < nCols && !changed; ++c)
                changed = local.Fields(c)->IsBlob() || !(local.Fields(c)->Value() == remote.Fields(c)->Value());
            if (!changed)
                continue;
            local.Edit();
            copyRow();
            local.Post();
            noteChanged(key);
        }
        // Articles that are gone centrally cannot be deleted, since NART is in the protected list.
        // With TipArtImp at 0 their CasaDeMarcat is set to 0 instead.
        if (SameText(NumeTabela, "NART") && TipArtImp == 0)
        {
            TField *cm = local.FindField("CasaDeMarcat");
            for (const auto &[key, bm] : localByKey)
            {
                if (!cm || remoteKeys.count(key))
                    continue;
                local.GotoBookmark(bm);
                // A row that already holds 0 is skipped, so it is not written again on each run; a
                // NULL is turned into 0.
                if (!cm->IsNull() && cm->AsInteger() == 0)
                    continue;
                local.Edit();
                cm->SetAsInteger(0);
                local.Post();
            }
        }
    }
    else
    {
        // Decides whether the deletion pass may touch this table at all: the first list protects
        // unconditionally, the other two only with their import setting at 1.
        const bool protectedTable = InList(TabeleArticoleProtejate, NumeTabela) ||
                                    (TipPartImp == 1 && InList(TabeleParteneri, NumeTabela)) ||
                                    (TipArtImp == 1 && InList(TabeleArticoleImp, NumeTabela));
        if (!Mute)
            progres.Start("Verific stergeri in " + NumeTabela, local.RecordCount());
        int nr = 0;
        if (!protectedTable)
            for (const auto &[key, bm] : localByKey)
            {
                progres.Step(++nr);
                if (remoteKeys.count(key))
                    continue;
                // Accounts can point to a parent account in the same table. Their link is cleared
                // right away, before the gathered deletes are written, so no remaining row refers
                // to the account that goes.
                if (SameText(NumeTabela, "NCONT"))
                    TQlvSQLBulk(FLocalConnection)
                        .Exec("UPDATE NCONT SET CODPARINTE = NULL WHERE CODPARINTE = " + IntToStr(key));
                local.GotoBookmark(bm);
                local.Delete();
            }
    }

    // Array statements, one execution per batch; a refused batch is traced and the others still go.
    if (!_ApplyUpdates(&local, FLocalConnection->Admin() + "." + NumeTabela, FLocalConnection, false))
        EroriConstangere = true;
}

// ---------------------------------------------------------------------------------------------------------
// Price take-over of one tick

const char *const TabelePreturi[11] = {"TMP_NART",     "TMP_NTAXE",    "TMP_NART1",    "TMP_NARTOBJ",
                                       "TMP_NARTOBJ1", "TMP_NUM",      "TMP_NUM1",     "TMP_PRETM",
                                       "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT"};

// Reads a named constant of the session into Valoare. It may be unset, and the users in this code
// test it before calling.
std::function<bool(const String &Simbol, String &Valoare)> Tarvolin_ConstantaSesiune;
// Called once the central side has fixed the queue rows it saw, before any price table is copied;
// a change queued from here on waits for the next take-over.
std::function<void()> OnPreturiPregatite;
// Called between the local commit and the commit of the central marking, the interval that the
// SYNCPRETPRELUAT rows exist to cover.
std::function<void()> OnPreturiAplicate;

namespace
{
// Figures of the latest take-over; PreiaPreturi resets them at its start, so they also describe a
// run that failed halfway.
TStatisticiPreluare g_Statistici;

// A steady clock, so a change of the system time cannot bend the measured durations. The value
// itself has no meaning as a date.
int64_t Ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

// The reference points at the shared figures, which the next take-over overwrites; copy them to
// compare two runs.
const TStatisticiPreluare &UltimaPreluare()
{
    return g_Statistici;
}

namespace
{
// The eleven price tables plus TMP_AL_REFRESH, created in both sessions before a take-over on
// PostgreSQL.
const char *const TabeleTemporarePG[12] = {"TMP_NART",     "TMP_NART1",    "TMP_NTAXE",     "TMP_NARTOBJ",
                                           "TMP_NARTOBJ1", "TMP_NUM",      "TMP_NUM1",      "TMP_PRETM",
                                           "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT", "TMP_AL_REFRESH"};

// The order in which a take-over stages the working tables, the same as the server applies them in
// (qlv_scrie_preturi): the prices first, whose record and update are the largest part of the writes, so that
// they overlap the copy of the other tables.
const char *const TabeleEtape[11] = {"TMP_PRETM",    "TMP_NART",     "TMP_NTAXE",    "TMP_NART1",
                                     "TMP_NARTOBJ",  "TMP_NARTOBJ1", "TMP_NUM",      "TMP_NUM1",
                                     "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT"};

// The working tables whose rows belong to one article object.
const char *const TabeleObiect[5] = {"TMP_NARTOBJ", "TMP_NARTOBJ1", "TMP_PRETM", "TMP_PRETMAMB", "TMP_CODEXTALT"};

// A row of a working table that the retail database refused.
struct TRandRefuzat
{
    String Tabela;
    // The row's key as text, the value of the table's first column. Without one the row cannot be
    // linked to any object, and PreturiAfectate then gives up.
    std::optional<QByteArray> Cheie;
    String Motiv;
};

// "{a,b}" for a text array parameter: every value quoted.
String TextArray(const std::vector<QByteArray> &v)
{
    String out = "{";
    for (size_t i = 0; i < v.size(); ++i)
    {
        // Backslashes are doubled before quotes are escaped; in the other order the backslash just
        // added for a quote would itself be doubled. The value a"b becomes "a\"b" inside the
        // braces, and an empty list gives "{}".
        QByteArray x = v[i];
        x.replace("\\", "\\\\").replace("\"", "\\\"");
        out += (i ? ",\"" : "\"") + String::fromUtf8(x) + "\"";
    }
    return out + "}";
}

String NumberArray(const std::vector<int64_t> &v)
{
    // Holds digits, signs and commas only, so the result may also be placed between quotes in a
    // statement's text, as PreiaPreturi does. The numbers 5 and 9 give "{5,9}".
    String out = "{";
    for (size_t i = 0; i < v.size(); ++i)
        out += (i ? "," : "") + IntToStr(v[i]);
    return out + "}";
}

// What a refused row holds back: a whole article object, or only one (object, price category) pair.
struct TOprire
{
    int64_t Obiect = 0;
    std::optional<int64_t> Categorie; // none: the whole object
    bool operator<(const TOprire &o) const
    {
        // A missing category counts as -1, so the entry for a whole object sorts ahead of that
        // object's entries with non-negative categories.
        return Obiect != o.Obiect ? Obiect < o.Obiect : Categorie.value_or(-1) < o.Categorie.value_or(-1);
    }
};

// What the price changes need of the refused rows (the central session's working tables tell which): a price
// row holds back its own (object, category) pair, a row of a table keyed by the object alone the whole object.
// False when a refused row cannot be tied to objects, so nothing may be applied.
bool PreturiAfectate(TQlvSQLConnection *remote, const std::vector<TRandRefuzat> &refuzate, std::vector<TOprire> &Oprite)
{
    // Refused keys are grouped by table so that each table needs one query, however many of its
    // rows were refused.
    std::map<String, std::vector<QByteArray>> peTabele;
    for (const TRandRefuzat &r : refuzate)
    {
        // One row without a key is enough to stop: its objects are unknown, so no price could be
        // applied with certainty that it does not need that row.
        if (!r.Cheie)
            return false;
        peTabele[r.Tabela].push_back(*r.Cheie);
    }
    std::set<TOprire> oprite;
    for (const auto &[tabela, chei] : peTabele)
    {
        // An empty selection is used only to learn the name of the first column, which is the key
        // the refused rows were reported with.
        const String cheie = TQlvSQLBulk(remote).Query("SELECT * FROM " + tabela + " WHERE 1 = 0").ColName(0);
        // The key is compared as text, so a single text array serves every table whatever type its
        // key has.
        const String refuzat =
            "(SELECT * FROM " + tabela + " WHERE CAST(" + cheie + " AS VARCHAR) = ANY(CAST(:chei AS VARCHAR[])))";
        String sql;
        TQlvSQLValues valori{TextArray(chei)};
        // This test must stay ahead of the TabeleObiect one. Both tables are in that list too, and
        // there a refused price would hold back the whole object instead of its own category.
        if (tabela == "TMP_PRETM" || tabela == "TMP_PRETMAMB")
            sql = "SELECT R.CODOBIECT, R.CODCATPRET FROM " + refuzat + " R";
        else if (tabela == "TMP_NCATPRET")
        {
            // The placeholder stands twice in the statement below, once for each half of the
            // UNION, so the value is passed twice.
            valori.push_back(TextArray(chei));
            // A refused price category holds back the prices in it, of either price table, for
            // whichever objects have them.
            sql = "SELECT P.CODOBIECT, P.CODCATPRET FROM TMP_PRETM P, " + refuzat +
                  " R WHERE P.CODCATPRET = R.CODCATPRET UNION SELECT P.CODOBIECT, P.CODCATPRET FROM TMP_PRETMAMB P, " +
                  refuzat + " R WHERE P.CODCATPRET = R.CODCATPRET";
        }
        else if (std::any_of(std::begin(TabeleObiect), std::end(TabeleObiect),
                             [&](const char *t) { return tabela == String::fromLatin1(t); }))
            sql = "SELECT R.CODOBIECT, NULL FROM " + refuzat + " R";
        else if (tabela == "TMP_NART" || tabela == "TMP_NART1")
            sql = "SELECT O.CODOBIECT, NULL FROM TMP_NARTOBJ O, " + refuzat + " R WHERE O.CODARTICOL = R.CODARTICOL";
        else if (tabela == "TMP_NTAXE")
            sql = "SELECT O.CODOBIECT, NULL FROM TMP_NARTOBJ O, TMP_NART A, " + refuzat +
                  " R WHERE O.CODARTICOL = A.CODARTICOL AND A.CODTAXA = R.CODTAXA";
        else if (tabela == "TMP_NUM" || tabela == "TMP_NUM1")
            sql = "SELECT O.CODOBIECT, NULL FROM TMP_NARTOBJ O, TMP_NART A, " + refuzat +
                  " R WHERE O.CODARTICOL = A.CODARTICOL AND A.CODUM = R.CODUM";
        // A table without a rule here cannot be traced to objects, so the answer is that nothing
        // may be applied.
        if (sql.isEmpty())
            return false;
        const TQlvSQLRows r = TQlvSQLBulk(remote).Query(sql, valori);
        // A refused row that no object leads to also ends the attempt, for example an article that
        // has no row in TMP_NARTOBJ.
        if (r.RowCount() == 0)
            return false;
        for (int i = 0; i < r.RowCount(); ++i)
        {
            TOprire o;
            o.Obiect = r.AsInt64(i, 0);
            // a price row without a category cannot be told apart: its whole object waits
            if (!r.IsNull(i, 1))
                o.Categorie = r.AsInt64(i, 1);
            oprite.insert(o);
        }
    }
    // a whole object held back covers its pairs
    std::set<int64_t> intregi;
    // First the whole objects are collected, then the pairs they cover are dropped. From (5,
    // none), (5, 2) and (7, 3) remain (5, none) and (7, 3).
    for (const TOprire &o : oprite)
        if (!o.Categorie)
            intregi.insert(o.Obiect);
    // The caller's list is touched only now, after every table has been resolved; on the false
    // returns above it keeps its old content.
    Oprite.clear();
    for (const TOprire &o : oprite)
        if (!o.Categorie || !intregi.count(o.Obiect))
            Oprite.push_back(o);
    return true;
}

// Marks on the central side the queue rows an earlier take-over applied here when its marking was lost, so
// that they are never applied twice.
void MarcheazaPreluateAnterior(TQlvSQLConnection *remote, TQlvSQLConnection *local, const String &A,
                               int32_t CodPostRetail)
{
    // each row holds a run of consecutive queue codes, from CODSYNCPRET to CODSYNCPRETFINAL
    const TQlvSQLRows r = TQlvSQLBulk(local).Query(
        "SELECT CODSYNCPRET, COALESCE(CODSYNCPRETFINAL, CODSYNCPRET) FROM <OWNER>.SYNCPRETPRELUAT "
        "WHERE CODPOSTRETAIL = :p",
        {CodPostRetail});
    if (r.RowCount() == 0)
        return;
    // Two parallel lists: position i holds the first and the last code of one run.
    std::vector<int64_t> inceput, sfarsit;
    int64_t nr = 0;
    for (int i = 0; i < r.RowCount(); ++i)
    {
        inceput.push_back(r.AsInt64(i, 0));
        sfarsit.push_back(r.AsInt64(i, 1));
        // A run includes both ends, so 10 to 14 counts as 14 - 10 + 1 = 5 changes.
        nr += sfarsit.back() - inceput.back() + 1;
    }
    {
        // The central marking is committed before the local record of it is deleted. If it fails,
        // the record survives and the next take-over tries again; marking a row twice changes
        // nothing.
        TTransactionGuard marcare(*remote);
        // UNNEST with two arrays pairs them by position, giving one (I, S) row per run. The post
        // is tested as well, so codes of other posts that fall inside a run are not marked.
        TQlvSQLBulk(remote).Exec("UPDATE " + A +
                                     ".SYNCPRETRETAIL SET SINCRONIZAT = 1 WHERE CODPOSTRETAIL = :p AND EXISTS "
                                     "(SELECT 1 FROM UNNEST(CAST(:i AS NUMERIC[]), CAST(:s AS NUMERIC[])) R(I, S) "
                                     "WHERE CODSYNCPRET BETWEEN R.I AND R.S)",
                                 {CodPostRetail, NumberArray(inceput), NumberArray(sfarsit)});
        marcare.Commit();
    }
    TQlvSQLBulk(local).Exec("DELETE FROM <OWNER>.SYNCPRETPRELUAT WHERE CODPOSTRETAIL = :p", {CodPostRetail});
    TraceStamped("] INFO: " + IntToStr(nr) +
                 " modificari de pret aplicate la o preluare anterioara au fost marcate pe baza");
}

// Copies the prepared tables, applies them locally and marks the queue rows it applied. A row the retail
// database refuses keeps the queue rows that need it pending (named on every tick): a refused price those of
// its object and category, any other refused row those of its whole object; the rest is applied. False:
// nothing applied.
bool PreiaPreturi(TSincronizari &S, int32_t CodPostRetail, const String &A, int32_t &PrelID)
{
    // The work goes through three sessions: remote supplies the rows, local applies them in one
    // transaction, and etape, opened below, fills the staging tables that local reads. PrelID gets
    // its number only after the local commit.
    TQlvSQLConnection *remote = S.RemoteConnection();
    TQlvSQLConnection *local = S.LocalConnection();
    const String cod = IntToStr(CodPostRetail);

    g_Statistici = TStatisticiPreluare();
    int64_t t0 = Ms();
    // The central side keeps the queue rows it sees; only those are marked later, so a change queued meanwhile
    // stays pending for the next tick. The rows they need are streamed from the central tables straight into the
    // local working tables, each table's selection feeding the local COPY, instead of being staged centrally.
    remote->ExecuteDirect("BEGIN <PERFORM> " + A + ".PKG_POSTRETAIL.PREPARE_COADA_PRETURI(" + cod + ");END;");
    g_Statistici.MsPregatire = Ms() - t0;
    // The number of queue rows fixed by the preparation. It is compared later with the number held
    // back, to see whether anything is left to apply.
    const int64_t nrVazute = TQlvSQLBulk(remote).Query("SELECT COUNT(*) FROM TMP_SYNCPRETRETAIL").AsInt64(0, 0);
    if (OnPreturiPregatite)
        OnPreturiPregatite();

    t0 = Ms();
    // Stays -1 on every failure, which tells the caller that there is no take-over to print or
    // announce.
    PrelID = -1;
    // the central selections and their columns, all checked before any is copied: the column names go into a
    // statement of the workstation, plain names only
    std::map<String, std::pair<String, String>> selectii;
    for (const char *t : TabelePreturi)
    {
        const String tabela = String::fromLatin1(t);
        const TQlvSQLRows selectie = TQlvSQLBulk(remote).Query(
            "SELECT QUELVAR_RESULT, PCOLOANE FROM " + A + ".PKG_POSTRETAIL_SELECTIE_PRETURI(NULL, :t, NULL)", {tabela});
        const String coloane = selectie.AsString(0, 1);
        // The comma added at the end closes the last name too: "A,B" is read as "A,B,", giving A,
        // then B, then an empty rest that ends the loop. An empty column list gives one empty
        // name, which is refused below.
        for (String rest = coloane + ","; Pos(",", rest) > 0; rest = Copy(rest, Pos(",", rest) + 1, Length(rest)))
        {
            const String c = Trim(Copy(rest, 1, Pos(",", rest) - 1));
            if (!IsValidSchemaName(c))
                throw EArgumentException("Serverul QUELVARBAZA a dat o coloana invalida pentru " + tabela + ": \"" + c +
                                         "\"");
        }
        // Keeps the selection and its column list together, so the copy later names the
        // destination columns in the order in which the selection delivers them.
        selectii[tabela] = {selectie.AsString(0, 0), coloane};
    }
    // The working tables are staged by a second local session, in tables of the firm's schema this session can
    // read, and this session applies each one as soon as it is staged: the local writes overlap the copy. The
    // staging session holds each table until it is staged; the take-over's id is the one the prices are recorded
    // under. Its tables are dropped after this session's commit or rollback (a killed agent's by the next tick).
    TQlvSQLConnection &etape = local->AutonomousConnection();
    const int64_t id =
        TQlvSQLBulk(&etape)
            .Query("SELECT QUELVAR_RESULT FROM <OWNER>.PKG_POSTRETAIL_DESCHIDE_PRETURI(NULL, :p)", {CodPostRetail})
            .AsInt64(0, 0);
    // Becomes part of the staging tables' names. With number 42, TMP_PRETM is staged in
    // PRELUARE42_PRETM: the copy from position 5 drops the four characters "TMP_".
    const String idText = IntToStr(id);
    // Drops the staging tables at the end of the scope. It is declared before the local
    // transaction, and local objects are destroyed in reverse order, so that transaction has ended
    // by the time this runs.
    struct TInchidere
    {
        TQlvSQLConnection &c;
        int64_t id;
        ~TInchidere()
        {
            // A lost staging session cannot drop anything; its tables are left for the next
            // take-over. No database error may leave a destructor either, hence the catch below.
            if (!c.Connected())
                return;
            try
            {
                TQlvSQLBulk(&c).Exec("SELECT <OWNER>.PKG_POSTRETAIL_INCHIDE_PRETURI(:id)", {id});
            }
            catch (const std::exception &e)
            {
                // the next tick drops them
                TraceStamped("] INFO: tabelele de lucru ale preluarii " + IntToStr(id) +
                             " raman pana la urmatoarea preluare : " + ErrorText(e));
            }
        }
    } inchidere{etape, id};
    // The staged table of working table t, in the workstation's schema.
    const auto etapa = [&](const String &t)
    { return local->Admin() + ".PRELUARE" + idText + "_" + Copy(t, 5, Length(t)); };
    const String aplicareSql =
        "SELECT 1 FROM <OWNER>.PKG_POSTRETAIL_PREIA_PRETURI_ETAPIZATE(" + cod + ", " + idText + ")";

    // Optional, because after refused rows this transaction is rolled back and a fresh one takes
    // its place.
    std::optional<TTransactionGuard> preluare;
    preluare.emplace(*local);
    std::optional<TQlvSQLBackground> aplicare;
    int64_t inceputPachet = Ms();
    // Starts the apply in the background and returns at once. Until Wait the local session is busy
    // with it, so the copy loop below sends its statements through etape and uses local only for
    // its schema name.
    aplicare.emplace(*local, aplicareSql);
    // Until every table is let go, a failure here ends the staging session: the applying one then stops at the
    // table it waits for, instead of waiting for ever.
    struct TEliberare
    {
        // Declared after the background apply and therefore destroyed before it: the staging
        // session closes first, which releases the tables the apply may be waiting for.
        TQlvSQLConnection &c;
        bool gata = false;
        ~TEliberare()
        {
            if (!gata)
                c.Close();
        }
    } eliberare{etape};
    std::vector<TRandRefuzat> refuzate;
    std::vector<String> cuRefuzate;
    // The order matters beyond speed: the server applies the tables in this same order, and a
    // different one here would keep it waiting at a table that comes late.
    for (const char *t : TabeleEtape)
    {
        const String tabela = String::fromLatin1(t);
        const String &select = selectii[tabela].first;
        // written into the staged table by column name
        const String destinatie = etapa(tabela) + " (" + selectii[tabela].second + ")";
        TQlvCopyCount n;
        bool intreaga = false;
        {
            // The rows and the mark 'gata' are committed together, so a table is either complete
            // and marked or has neither. Leaving the block without the commit undoes the partial
            // copy, and the tolerant attempt starts from an empty table.
            TTransactionGuard tabelaIntreaga(etape);
            try
            {
                n = CopyTable(*remote, select, etape, destinatie);
                TQlvSQLBulk(&etape).Exec("SELECT <OWNER>.PKG_POSTRETAIL_ETAPA_PRETURI(:id, :t, 'gata')", {id, tabela});
                tabelaIntreaga.Commit();
                intreaga = true;
            }
            catch (const EDBEngineError &e)
            {
                // Tells a lost link from a refusal. With either connection gone there is no point
                // in going row by row, so the error ends the take-over; any other database error
                // leads to the tolerant copy below.
                if (e.Kind == TDBErrorKind::ServerGone || !remote->Connected() || !etape.Connected())
                    throw;
            }
        }
        if (!intreaga)
        {
            // refused: row by row, to keep what the retail database takes
            const size_t inainte = refuzate.size();
            // A transaction of its own for the second attempt. The count n is assigned anew, so
            // rows of the undone first attempt are not added to the statistics.
            TTransactionGuard tolerant(etape);
            n = CopyTableTolerant(*remote, select, etape, destinatie,
                                  [&](const std::optional<QByteArray> &cheie, const String &motiv) {
                                      refuzate.push_back({tabela, cheie, motiv});
                                  });
            // Compares list sizes to see whether this table added refusals; the first copy may
            // have failed for a passing reason, and then the table still ends as 'gata'.
            const bool refuzata = refuzate.size() > inainte;
            if (refuzata)
                cuRefuzate.push_back(tabela);
            // the applying session stops at a table with refused rows: it is applied again once they are out
            TQlvSQLBulk(&etape).Exec("SELECT <OWNER>.PKG_POSTRETAIL_ETAPA_PRETURI(:id, :t, :s)",
                                     {id, tabela, String(refuzata ? "refuzat" : "gata")});
            tolerant.Commit();
        }
        // Lets the waiting apply go on to this table. It must follow the commit above, since the
        // other session can see only committed rows and marks.
        TQlvSQLBulk(&etape).Exec("SELECT <OWNER>.PKG_POSTRETAIL_ELIBEREAZA_PRETURI(:id, :t)", {id, tabela});
        g_Statistici.Randuri += n.Rows;
        g_Statistici.OcteteCopiate += n.Bytes;
    }
    // From here a failure no longer has to close the staging session, because no table is left for
    // the apply to wait on.
    eliberare.gata = true;
    g_Statistici.MsCopiere = Ms() - t0;

    // What the refused rows need stays out of this take-over: its queue rows stay pending.
    std::vector<TOprire> oprite;
    // A condition ending that leaves out the queue rows held back, empty when nothing was refused.
    // Both the central marking and the local record use it, so the two cover exactly the same
    // queue rows.
    String faraOprite;
    if (!refuzate.empty())
    {
        // the first apply stopped at the first table with refused rows: it is undone, and done again below
        try
        {
            // Waiting is required even though the result is of no use: the session can be rolled
            // back only once its background statement has ended.
            aplicare->Wait();
        }
        catch (const std::exception &)
        {
            // expected: it stopped at the refused table; a lost workstation ends the take-over here
            if (!local->Connected())
                throw;
        }
        // First the background statement is released, then the transaction is rolled back; both
        // use the same local session.
        aplicare.reset();
        preluare.reset();
        for (const TRandRefuzat &r : refuzate)
            TraceStamped("] Eroare preluare preturi : " + r.Tabela + " randul " +
                         (r.Cheie ? String::fromUtf8(*r.Cheie) : String("NULL")) +
                         " refuzat de baza retail : " + r.Motiv);
        g_Statistici.Refuzate = int64_t(refuzate.size());
        // what the refused rows hold back is read from the central working tables, filled only now
        remote->ExecuteDirect("BEGIN <PERFORM> " + A + ".PKG_POSTRETAIL.PREPARE_TABELE_PRETURI(" + cod + ");END;");
        // When the refusals cannot be traced to objects, the transaction is already undone and no
        // queue row gets marked, so the next take-over meets the same changes again.
        if (!PreturiAfectate(remote, refuzate, oprite))
        {
            TraceStamped("] Eroare preluare preturi : preturile nu au fost aplicate; " + IntToStr(nrVazute) +
                         " modificari raman in asteptare");
            return false;
        }
        // Splits the entries by kind: obiecte holds objects held back whole, while the two pair
        // lists go together by position.
        std::vector<int64_t> obiecte, perechiObiect, perechiCategorie;
        String numite;
        for (const TOprire &o : oprite)
            if (!o.Categorie)
                obiecte.push_back(o.Obiect);
            else
            {
                perechiObiect.push_back(o.Obiect);
                perechiCategorie.push_back(*o.Categorie);
            }
        const String ids = NumberArray(obiecte);
        const String po = NumberArray(perechiObiect), pc = NumberArray(perechiCategorie);
        // a queue row without a category asks for every category of its object
        const String perechi = "EXISTS (SELECT 1 FROM UNNEST(CAST('" + po + "' AS NUMERIC[]), CAST('" + pc +
                               "' AS NUMERIC[])) H(O, C) WHERE H.O = CODOBIECT AND (CODCATPRET IS NULL OR "
                               "H.C = CODCATPRET))";
        // True for a queue row that must wait, either because its object is held back whole or
        // because of its (object, category) pair. With no whole objects the array is empty and the
        // first half is false for every row.
        const String oprit = "(CODOBIECT = ANY(CAST('" + ids + "' AS NUMERIC[])) OR " + perechi + ")";
        faraOprite = " WHERE NOT " + oprit;
        // The object tables are emptied first, TMP_NARTOBJ among them. The article deletion that
        // follows looks for articles with no object left and would find none of these if it ran
        // earlier.
        if (!obiecte.empty())
        {
            for (const char *t : TabeleObiect)
                TQlvSQLBulk(&etape).Exec("DELETE FROM " + etapa(String::fromLatin1(t)) +
                                             " WHERE CODOBIECT = ANY(CAST(:ids AS NUMERIC[]))",
                                         {ids});
            // articles needed only by those objects
            for (const char *t : {"TMP_NART", "TMP_NART1"})
                TQlvSQLBulk(&etape).Exec("DELETE FROM " + etapa(String::fromLatin1(t)) +
                                         " A WHERE NOT EXISTS (SELECT 1 FROM " + etapa("TMP_NARTOBJ") +
                                         " O WHERE O.CODARTICOL = A.CODARTICOL)");
        }
        // For a pair only the two price tables lose rows; the object, its article and its prices
        // in other categories are still applied.
        if (!perechiObiect.empty())
            for (const char *t : {"TMP_PRETM", "TMP_PRETMAMB"})
                TQlvSQLBulk(&etape).Exec("DELETE FROM " + etapa(String::fromLatin1(t)) +
                                             " P WHERE EXISTS (SELECT 1 FROM UNNEST(CAST(:o AS NUMERIC[]), "
                                             "CAST(:c AS NUMERIC[])) H(O, C) WHERE H.O = P.CODOBIECT AND "
                                             "H.C = P.CODCATPRET)",
                                         {po, pc});
        // Counts the queue rows that wait, with the same condition that later keeps them from
        // being marked.
        const int64_t asteapta =
            TQlvSQLBulk(remote).Query("SELECT COUNT(*) FROM TMP_SYNCPRETRETAIL WHERE " + oprit).AsInt64(0, 0);
        // Cuts the braces off: "{5,9}" is shown as "5,9".
        if (!obiecte.empty())
            numite = " ale obiectelor " + Copy(ids, 2, Length(ids) - 2);
        if (!perechiObiect.empty())
            numite += String(numite.isEmpty() ? "" : ";") + " ale preturilor";
        // Names each pair in the log, so the price that holds its changes back can be found from
        // that line.
        for (size_t i = 0; i < perechiObiect.size(); ++i)
            numite += String(i ? ", " : " ") + "obiect " + IntToStr(perechiObiect[i]) + " categoria " +
                      IntToStr(perechiCategorie[i]);
        TraceStamped("] Eroare preluare preturi : " + IntToStr(asteapta) + " modificari raman in asteptare," + numite);
        // If all 8 of 8 changes wait, nothing is left to apply, and the function ends before a
        // second transaction is opened.
        if (asteapta >= nrVazute)
            return false;
        // the tables are whole again without what the refused rows hold back
        for (const String &t : cuRefuzate)
            TQlvSQLBulk(&etape).Exec("SELECT <OWNER>.PKG_POSTRETAIL_ETAPA_PRETURI(:id, :t, 'gata')", {id, t});
        // A second transaction and a second run of the same statement, now over staged tables that
        // are complete and hold no rows that must wait.
        preluare.emplace(*local);
        inceputPachet = Ms();
        aplicare.emplace(*local, aplicareSql);
    }

    // The central marking runs while the local package finishes, in a central transaction committed only after
    // the local commit (rolled back when the local side fails): a marking never commits before the prices it
    // marks. The rows the preparation saw are still listed in this session's table.
    const String marcareSql = "UPDATE " + A + ".SYNCPRETRETAIL SET SINCRONIZAT = 1 WHERE CODPOSTRETAIL = " + cod +
                              " AND CODSYNCPRET IN (SELECT CODSYNCPRET FROM TMP_SYNCPRETRETAIL" + faraOprite + ")";
    t0 = Ms();
    // Declared before the background marking, so on any early return the statement is released
    // first and the transaction rolls back after it.
    TTransactionGuard marcare(*remote);
    std::optional<TQlvSQLBackground> marcareInParalel;
    marcareInParalel.emplace(*remote, marcareSql);
    try
    {
        // The local result is awaited first, because it decides whether the marking may be kept at
        // all.
        aplicare->Wait();
        g_Statistici.MsPachetLocal = Ms() - t0;
        g_Statistici.MsPachetIntreg = Ms() - inceputPachet;
    }
    catch (const std::exception &e)
    {
        // the package's failure only fails this take-over: the queue stays pending
        marcareInParalel.reset();
        // Returning here rolls back both sides: the local prices and the central marking are each
        // still inside a guard that was not committed.
        TraceStamped("] Eroare PKG_POSTRETAIL.PREIA_PRETURI_NOI : " + ErrorText(e));
        return false;
    }
    // Frees the local session, which has to take the record of applied queue rows next.
    aplicare.reset();
    const int64_t t1 = Ms();
    // Tells whether the parallel marking succeeded; its failure does not cancel the prices, it
    // only moves the marking to after the local commit.
    bool marcat = true;
    try
    {
        marcareInParalel->Wait();
    }
    catch (const std::exception &)
    {
        // marked the usual way after the local commit, which raises what stopped it
        marcat = false;
    }
    // The wait for the marking is counted as marking and not as applying: with 900 ms in all, 200
    // of them waiting, MsAplicare gets 700 and the 200 go to MsMarcare.
    const int64_t asteptareMarcare = Ms() - t1;
    marcareInParalel.reset();
    // A failed statement leaves a PostgreSQL transaction unusable until it is rolled back, and the
    // copy below still has to read from the remote session.
    if (!marcat)
        marcare.Rollback();
    // The queue rows applied here are kept with the prices, until the central side has them marked.
    // As runs of consecutive codes: a few rows instead of one per queue row.
    CopyTable(*remote,
              "SELECT MIN(CODSYNCPRET), CODPOSTRETAIL, " + idText +
                  ", MAX(CODSYNCPRET) FROM (SELECT CODSYNCPRET, CODPOSTRETAIL, CODSYNCPRET - ROW_NUMBER() OVER "
                  "(ORDER BY CODSYNCPRET) G FROM TMP_SYNCPRETRETAIL" +
                  faraOprite + ") X GROUP BY G, CODPOSTRETAIL",
              *local, local->Admin() + ".SYNCPRETPRELUAT (CODSYNCPRET, CODPOSTRETAIL, IDPRELUARE, CODSYNCPRETFINAL)");
    // Prices and their record become visible together. If the process stops before the centre is
    // marked, MarcheazaPreluateAnterior finds the record next time. The runs come from code minus
    // row number: codes 10, 11, 12, 20 give 9, 9, 9, 16, hence the runs 10 to 12 and 20 to 20.
    preluare->Commit();
    PrelID = int32_t(id);
    g_Statistici.MsAplicare = Ms() - t0 - asteptareMarcare;
    if (OnPreturiAplicate)
        OnPreturiAplicate();

    t0 = Ms();
    // The usual way commits the marking that already ran. Otherwise it is run again in a new
    // transaction, and an error now reaches the caller while the local record stays for the next
    // take-over.
    if (marcat)
        marcare.Commit();
    else
    {
        TTransactionGuard dinNou(*remote);
        TQlvSQLBulk(remote).Exec(marcareSql);
        dinNou.Commit();
    }
    // Only after the central commit; deleting the record earlier would let a lost marking lead to
    // the same prices being applied twice.
    TQlvSQLBulk(local).Exec("DELETE FROM <OWNER>.SYNCPRETPRELUAT WHERE CODPOSTRETAIL = :p", {CodPostRetail});
    g_Statistici.MsMarcare = Ms() - t0 + asteptareMarcare;
    return true;
}

// The local users are told which prices changed (message tables of the local administration schema).
void AnuntaModificari(TQlvSQLConnection *local, int32_t PrelID)
{
    // Finds the changes of this take-over through IDPRELUARE and writes one message text for all
    // of them, addressed to each local user.
    TQlvSQLRows r = TQlvSQLBulk(local).Query(
        "SELECT \r  O.DENUMIRE, \r  S.PRETNOU, \r  TO_CHAR(S.DATA, 'dd.mm.yyyy hh:mI:ss') AS DATA "
        "\rFROM \r  <OWNER>.NARTOBJ O, \r  <OWNER>.SYNCPRETRETAIL S \rWHERE \r   S.IDPRELUARE    = " +
        IntToStr(PrelID) + "\r" + "   AND S.CODOBIECT = O.CODOBIECT \r" + "ORDER BY \r" + " S.DATA, O.DENUMIRE");
    if (r.RowCount() == 0)
        return;
    String text;
    for (int i = 0; i < r.RowCount(); ++i)
        text += r.AsString(i, 2) + " ... " + "Modificare de pret la : " + r.AsString(i, 0) + "   Pret nou " +
                (r.IsNull(i, 1) ? String() : FloatToStr(r.AsFloat(i, 1))) + "\r\n";
    // Holds the message to 4000 characters; the end of a longer list is cut off, possibly in the
    // middle of a line.
    if (text.size() > 4000)
        text = Copy(text, 1, 4000);
    TQlvSQLRows users = TQlvSQLBulk(local).Query("SELECT * FROM QLVADMIN.UTILIZATOR");
    if (users.RowCount() == 0)
        return;
    // The message tables are shared by every session: only this session's rows are cleared.
    const String alSesiunii = Quelvar_POSTGRES ? String(" WHERE SESIUNE = pg_backend_pid()") : String();
    TQlvSQLBulk(local).Exec("DELETE FROM QLVADMIN.TMP_MESAJE" + alSesiunii);
    TQlvSQLBulk(local).Exec("DELETE FROM QLVADMIN.TMP_MESAJE1" + alSesiunii);
    try
    {
        TQlvSQLBulk(local).Exec(
            "INSERT INTO QLVADMIN.TMP_MESAJE (Text, Msg, From_User, SkemaFirma, DATAAFIS, Tip_Mesaj) VALUES "
            "(:t, :m, 'BAZA', :s, :d, -1)",
            {text, text, local->Admin(), FormatDateTime("dd.mm.yyyy hh:nn", Now())});
        // A result without this column gives -1, and the loop below then addresses nobody instead
        // of reading a wrong column.
        const int u = users.ColIndex("UserName");
        for (int i = 0; u >= 0 && i < users.RowCount(); ++i)
            TQlvSQLBulk(local).Exec("INSERT INTO QLVADMIN.TMP_MESAJE1 (To_User, Sters, Citit) VALUES (:u, 0, 0)",
                                    {users.AsString(i, u)});
        local->ExecuteDirect("BEGIN <PERFORM> QLVADMIN.PKG_MESAJE.GET_MESAJ_RETAIL(); END;");
    }
    catch (const std::exception &e)
    {
        // the prices are taken over whether or not the users hear of it
        TraceStamped("] INFO: anuntul modificarilor de pret nu a fost trimis : " + ErrorText(e));
    }
}
} // namespace

namespace
{
void PreiaPreturiNoi(TSincronizari &S, int32_t CodPostRetail, const String &A, int32_t &PreturiNoi, int32_t &PrelID);
} // namespace

// One price take-over from start to end, with connections of its own that close on return.
// PreturiNoi reports the pending changes found, and PrelID is -1 unless prices were applied.
// Without a central schema it returns early and ConexiuneOK keeps the caller's value.
void Tarvolin(int32_t CodPostRetail, bool &ConexiuneOK, int32_t &PreturiNoi, int32_t &PrelID, const String &FAdminBaza)
{
    // The schema passed in wins; the session constant is asked only when it is empty.
    String A = FAdminBaza;
    if (A.isEmpty() && Tarvolin_ConstantaSesiune)
        Tarvolin_ConstantaSesiune("AdminBaza", A);
    PreturiNoi = 0;
    PrelID = -1;
    if (A.isEmpty())
        return;
    CheckSchemaName(A, "SkemaBaza");

    // Separate local and remote sessions, so the take-over's commits and rollbacks do not touch
    // what the main connection has open. Mute keeps dialogs away from a run nobody may be
    // watching; the error goes to the log instead.
    TSincronizari S("QUELVARBAZA", A, false);
    S.Mute = true;
    if (!S.ConnectRemote(true))
    {
        ConexiuneOK = false;
        TraceStamped("] Eroare conectare la serverul QUELVARBAZA : " + S.UltimaEroare);
        return;
    }
    ConexiuneOK = true;

    try
    {
        PreiaPreturiNoi(S, CodPostRetail, A, PreturiNoi, PrelID);
    }
    catch (const std::exception &e)
    {
        // Throws its own message when the remote link was lost; otherwise it returns and the
        // original error is passed on unchanged by the bare throw.
        S.VerificaLegatura(e);
        throw;
    }
}

namespace
{
void PreiaPreturiNoi(TSincronizari &S, int32_t CodPostRetail, const String &A, int32_t &PreturiNoi, int32_t &PrelID)
{
    TQlvSQLConnection *remote = S.RemoteConnection();
    TQlvSQLConnection *local = S.LocalConnection();
    if (Quelvar_POSTGRES)
        local->SkipCreateTemps = true;
    // Must come before the count: changes applied earlier but not yet marked centrally would
    // otherwise be counted and applied a second time.
    MarcheazaPreluateAnterior(remote, local, A, CodPostRetail);
    // the pending rows by the queue's index, not every row the workstation ever had
    TQlvSQLRows count = TQlvSQLBulk(remote).Query("SELECT COUNT(*) FROM " + A +
                                                  ".SYNCPRETRETAIL WHERE CODPOSTRETAIL = " + IntToStr(CodPostRetail) +
                                                  " AND (SINCRONIZAT = 0 OR SINCRONIZAT IS NULL)");
    PreturiNoi = int32_t(count.RowCount() ? count.AsInt64(0, 0) : 0);
    // The usual case of a quiet tick ends here, before any temporary table is created on either
    // side.
    if (PreturiNoi == 0)
        return;

    if (Quelvar_POSTGRES)
    {
        // The local schema name is placed in the CALL statements below, so it has to be a plain
        // identifier as well.
        CheckSchemaName(local->Admin(), "SkemaRetail");
        for (const char *t : TabeleTemporarePG)
        {
            // The remote and the local session each get their own set of working tables, since a
            // PostgreSQL temporary table is visible only to the session that created it.
            TQlvSQLBulk(remote).Exec("CALL " + A + ".CREATE_QLV_TEMP('" + String::fromLatin1(t) + "')");
            TQlvSQLBulk(local).Exec("CALL " + local->Admin() + ".CREATE_QLV_TEMP('" + String::fromLatin1(t) + "')");
        }
    }

    // False means that nothing was applied, so there is nothing to announce and the cached prices
    // are still right.
    if (!PreiaPreturi(S, CodPostRetail, A, PrelID))
        return;

    String skip;
    // only a session with a constants object announces (the tray agent has none)
    if (Tarvolin_ConstantaSesiune && Tarvolin_ConstantaSesiune("SkipMesajPretNou", skip) && Trim(skip) != "1")
        AnuntaModificari(local, PrelID);

    // The cached monthly prices are rebuilt only when prices really changed.
    Reset_Luna_Flags("PRETM_FLG", Qlv32_MainSQLConnection);
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Rows copied between the two sides

std::function<void(const String &Pas)> OnPasPreluareRetail;

namespace
{
// A cell to write into another table: the server takes the type from the column written, except for large
// objects sent as raw bytes.
TQlvSQLValue CellText(const TQlvSQLRows &r, int row, int col)
{
    TQlvSQLValue v = r.Value(row, col);
    if (!r.IsBinary(col))
        v.SetKind(0, false);
    return v;
}

// Writes the rows the server accepts (the refused ones are left out, the transaction goes on).
int WriteTolerant(TQlvSQLConnection *Conn, const String &sql, const std::vector<TQlvSQLValues> &rows)
{
    // Returns before the connection is touched, so an empty list does not open a closed one.
    if (rows.empty())
        return 0;
    if (!Conn->Connected())
        Conn->Open();
    // No callback is given for refused rows, so callers of this helper are not told which rows
    // were left out.
    return TQlvSQLBulk(Conn).WriteTolerant(sql, rows, nullptr);
}

void Pas(const String &p)
{
    if (OnPasPreluareRetail)
        OnPasPreluareRetail(p);
}
} // namespace

// Copies a result into Dest, returning 0 for an empty one. The INSERT names no columns, so the
// source must deliver as many columns as the table expects and in the table's order.
int CopyData(const TQlvSQLRows &Sursa, TQlvSQLConnection *Conn, const String &Dest)
{
    const int cols = Sursa.ColCount();
    if (Sursa.RowCount() == 0 || cols == 0)
        return 0;
    const String params = SQL_ParamList(cols, 0);
    std::vector<TQlvSQLValues> rows;
    rows.reserve(size_t(Sursa.RowCount()));
    for (int r = 0; r < Sursa.RowCount(); ++r)
    {
        TQlvSQLValues row;
        row.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c)
            row.push_back(CellText(Sursa, r, c));
        rows.push_back(std::move(row));
    }
    return WriteTolerant(Conn, "INSERT INTO " + Dest + " VALUES (" + params + ")", rows);
}

// ---------------------------------------------------------------------------------------------------------
// Loyalty points across workstations

void TSincronizari::SetPunctePart(int32_t CodPart)
{
    // Sums one partner's points per CODPUNCTAJ locally, sends the sums to a remote working table
    // and lets the remote package bring its totals up to date. Without local points no row is
    // sent, but the package is still called.
    TQlvSQLRows local = TQlvSQLBulk(FLocalConnection)
                            .Query("SELECT \r  CODPUNCTAJ, \r  SUM(PUNCTE) AS PUNCTE, \r  SUM(VALOARE) AS "
                                   "VALOARE \rFROM \r  <OWNER>.PARTPUNCTE \rWHERE \r  CODPART = " +
                                   IntToStr(CodPart) + " GROUP BY CODPUNCTAJ");
    std::vector<TQlvSQLValues> rows;
    for (int r = 0; r < local.RowCount(); ++r)
    {
        // An empty text stands for a missing value and is sent as NULL, which a numeric column
        // accepts where it would refuse "".
        auto num = [](const String &v) { return v.isEmpty() ? TQlvSQLValue::Null() : TQlvSQLValue(v); };
        // COD only has to differ between the rows, so it counts down: the first row gets -1, the
        // second -2. The post comes before the value, matching the column list of the INSERT
        // below.
        rows.push_back({num(IntToStr(-(r + 1))), num(IntToStr(CodPart)), num(local.AsString(r, 0)),
                        num(local.AsString(r, 1)), num(IntToStr(g_PostQlvRetail)), num(local.AsString(r, 2))});
    }
    WriteTolerant(FRemoteConnection,
                  "INSERT INTO " + FRemoteAdmin +
                      ".TMP_TOTALPUNCTE (COD, CODPART, CODPUNCTAJ, PUNCTE, CODPOSTRETAIL, VALOARE) "
                      "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)",
                  rows);
    TQlvSQLBulk(FRemoteConnection)
        .CallProc("PKG_POSTRETAIL.UPDATEPUNCTERETAIL", {int64_t(CodPart), int64_t(g_PostQlvRetail)});
}

// Adds up what the partner has at posts other than this one. SUM over no rows still returns one
// row, with NULLs in it; AsFloat turns the missing value into 0.
void TSincronizari::GetPuncteAltePosturiRetail(int32_t CodPart, int32_t &altePuncte, double &alteValPuncte)
{
    TQlvSQLRows r = TQlvSQLBulk(FRemoteConnection)
                        .Query("SELECT SUM(PUNCTE) AS PUNCTE, SUM(VALOARE) AS VALOARE FROM " + FRemoteAdmin +
                               ".TOTALPUNCTE WHERE CODPART = " + IntToStr(CodPart) + " AND CODPOSTRETAIL <> " +
                               IntToStr(g_PostQlvRetail));
    altePuncte = r.RowCount() ? int32_t(r.AsInt64(0, 0)) : 0;
    alteValPuncte = AsFloat(r, 0, 1);
}

void TSincronizari::GetListaPuncteAltePosturi(int32_t CodPart, TQlvSQLRows &Tmp)
{
    const String &R = FRemoteAdmin;
    // One row per scheme and other post. PARITATEPUNCT is the value of one point, for example 10 /
    // 100 = 0.1, and 0 when the limit is 0 or NULL, which avoids a division by zero. The joins
    // leave out schemes that have no PUNCTEUSE row.
    Tmp = TQlvSQLBulk(FRemoteConnection)
              .Query(
                  "SELECT \r  T.CODPUNCTAJ, \r  T.PUNCTE, \r  T.VALOARE, \r  P.DENUMIRE || ' ' || TO_CHAR(P.DATASTART, "
                  "'DD.MM.YYYY') || '-' || TO_CHAR(P.DATAEND, 'DD.MM.YYYY') AS INFOPUNCTAJ,\r  CASE \r    WHEN "
                  "COALESCE(U.PUNCTE, 0) <> 0 THEN U.VALACORDATA / U.PUNCTE \r    ELSE 0\r  END AS PARITATEPUNCT,\r  "
                  "U.PUNCTE "
                  "AS LIMITAPUNCTE \rFROM \r" +
                  R + ".TOTALPUNCTE T, \r" + R + ".PUNCTAJE P,\r" + R + ".PUNCTEUSE U\r" + "WHERE \r" +
                  "  CODPART = " + IntToStr(CodPart) + " AND CODPOSTRETAIL <> " + IntToStr(g_PostQlvRetail) + "\r" +
                  "  AND T.CODPUNCTAJ = P.CODPUNCTAJ\r" + "  AND U.CODPUNCTAJ = P.CODPUNCTAJ\r");
}

namespace
{
String AdminBazaConst()
{
    // Stays empty when no hook is set, and the callers then skip the central query altogether.
    String a;
    if (Tarvolin_ConstantaSesiune)
        Tarvolin_ConstantaSesiune("AdminBaza", a);
    return Trim(a);
}
} // namespace

void CheckPuncteAltePosturiRetail(int32_t CodPart, int32_t &altePuncte, double &alteValPuncte)
{
    // Zeroed first, so the caller reads "no points elsewhere" both without a central schema and
    // when the connection fails.
    altePuncte = 0;
    alteValPuncte = 0;
    const String A = AdminBazaConst();
    if (A.isEmpty())
        return;
    TSincronizari S("QUELVARBAZA", A, false);
    if (S.ConnectRemote(false))
        S.GetPuncteAltePosturiRetail(CodPart, altePuncte, alteValPuncte);
}

void CheckListaPuncteAltePosturi(int32_t CodPart, TQlvSQLRows &Tmp)
{
    // On either early way out Tmp keeps what the caller had in it.
    const String A = AdminBazaConst();
    if (A.isEmpty())
        return;
    TSincronizari S("QUELVARBAZA", A, false);
    if (S.ConnectRemote(false))
        S.GetListaPuncteAltePosturi(CodPart, Tmp);
}

void GetPuncteRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t CodPostRetail)
{
    // Here the roles are turned round: the remote side is the workstation, and the main connection
    // is the centre that receives the points.
    TSincronizari S(RemoteDataBase, RemoteAdmin, false);
    S.Mute = true;
    if (!S.ConnectRemote(true))
    {
        qlvdata::ShowMessage("``Nu ma pot conecta la postul retail " + RemoteAdmin, String(),
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    TQlvSQLRows ws = TQlvSQLBulk(S.RemoteConnection())
                         .Query("SELECT \r  CODPART, \r  CODPUNCTAJ, \r  SUM(PUNCTE) AS PUNCTE, \r  "
                                "SUM(VALOARE) AS VALOARE \rFROM \r" +
                                RemoteAdmin + ".PARTPUNCTE \r" + "WHERE CODPOSTRETAIL = " + IntToStr(CodPostRetail) +
                                "\r" + "GROUP BY CODPART, CODPUNCTAJ");
    // Without points the function ends before the central working table is cleared, and the
    // central package is not called.
    if (ws.RowCount() == 0)
        return;
    TQlvSQLConnection *main = Qlv32_MainSQLConnection;
    // Rows left over from an earlier workstation would otherwise be taken for this one's.
    TQlvSQLBulk(main).Exec("DELETE FROM <OWNER>.TMP_TOTALPUNCTE");
    std::vector<TQlvSQLValues> rows;
    // The values travel as the bytes the server sent, without a conversion to a number and back,
    // so no digits are lost; a NULL stays NULL.
    auto num = [](const QByteArray &v, bool null) { return null ? TQlvSQLValue::Null() : TQlvSQLValue::Text(v); };
    for (int r = 0; r < ws.RowCount(); ++r)
        rows.push_back({num(QByteArray::number(-(r + 1)), false), num(ws.Raw(r, 0), ws.IsNull(r, 0)),
                        num(ws.Raw(r, 1), ws.IsNull(r, 1)), num(ws.Raw(r, 2), ws.IsNull(r, 2)),
                        num(ws.Raw(r, 3), ws.IsNull(r, 3)), num(QByteArray::number(CodPostRetail), false)});
    WriteTolerant(main,
                  "INSERT INTO <OWNER>.TMP_TOTALPUNCTE (COD, CODPART, CODPUNCTAJ, PUNCTE, VALOARE, CODPOSTRETAIL) "
                  "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)",
                  rows);
    TQlvSQLBulk(main).CallProc("PKG_POSTRETAIL.PREIA_PUNCTE_PEBAZA", {int64_t(CodPostRetail)});
}

// ---------------------------------------------------------------------------------------------------------
// Partner and retail-invoice take-over from a workstation

namespace
{
// The order is relied on: the first table holds the partners that are counted, and the first six
// travel to the centre. TMP_NLOCALIT and TMP_NBANK stand last because they come back only, from
// the centre to the workstation.
const char *const TabelePartRetail[8] = {
    "TMP_NPARTRETAIL",    "TMP_NSEDIIPARTRETAIL", "TMP_NCODFISCRETAIL", "TMP_NPARTDISCRETAIL",
    "TMP_NDELEGATRETAIL", "TMP_NBANCIRETAIL",     "TMP_NLOCALIT",       "TMP_NBANK"};
// The first table holds the invoices that are counted as changed; all five travel to the centre.
const char *const TabeleFactRetail[5] = {"TMP_IESIRIRETAIL", "TMP_IESIRI1RETAIL", "TMP_MODPLATAIESRETAIL",
                                         "TMP_DETALIIET", "TMP_STATUSDECL"};
// The tables that return with the central codes; TMP_MODPLATAIESRETAIL is sent to the centre but
// not back.
const char *const TabeleFactInapoi[4] = {"TMP_IESIRIRETAIL", "TMP_IESIRI1RETAIL", "TMP_DETALIIET", "TMP_STATUSDECL"};

TQlvSQLRows Tabela(TQlvSQLConnection *c, const char *t)
{
    return TQlvSQLBulk(c).Query("SELECT * FROM " + String::fromLatin1(t));
}

void CreeazaTemps(TSincronizari &S, const char *const *tabele, size_t n)
{
    // Only the workstation's session is served here, and only on PostgreSQL.
    if (!Quelvar_POSTGRES)
        return;
    for (size_t i = 0; i < n; ++i)
        TQlvSQLBulk(S.RemoteConnection())
            .Exec("CALL " + S.RemoteAdmin() + ".CREATE_QLV_TEMP('" + String::fromLatin1(tabele[i]) + "')");
}

// Copies each table from one side's session to the other's.
void Copiaza(TQlvSQLConnection *din, TQlvSQLConnection *in, const char *const *tabele, size_t n, const char *pas)
{
    for (size_t i = 0; i < n; ++i)
    {
        CopyData(Tabela(din, tabele[i]), in, String::fromLatin1(tabele[i]));
        // Reported after each table, in a form such as "retail:TMP_NBANK", so a listener can tell
        // direction and progress.
        Pas(String::fromLatin1(pas) + ":" + String::fromLatin1(tabele[i]));
    }
}

} // namespace

// Brings partners from a workstation to the centre and returns their central codes to it.
// TipUpdate 0 takes new partners, any other value changed ones. Modificari is the number found, -1
// when a step failed after the copy, and is left as it was when the workstation cannot be reached.
void GetPartRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t TipUpdate, int32_t &Modificari)
{
    TSincronizari S(RemoteDataBase, RemoteAdmin, false);
    if (!S.ConnectRemote(true))
        return;
    TQlvSQLConnection *ws = S.RemoteConnection();
    TQlvSQLConnection *main = Qlv32_MainSQLConnection;
    CreeazaTemps(S, TabelePartRetail, 8);
    // Both guards undo their side on any return or exception before the commits at the end, so a
    // failed run leaves the workstation's queue as it was.
    TTransactionGuard retail(*ws);
    // the take-over's own level on the main connection (a savepoint when the caller has one open): on an error
    // of the preparation or the copies nothing of it stays pending
    TTransactionGuard centru(*main);

    TQlvSQLBulk(ws).CallProc(
        TipUpdate == 0 ? "PKG_NPARTRETAIL.PREPARE_NEW_PARTRETAIL" : "PKG_NPARTRETAIL.PREPARE_MODIF_PARTRETAIL", {});
    // Clears the centre's working tables first, because rows of a previous workstation there would
    // be posted again together with the new ones.
    TQlvSQLBulk(main).CallProc("PKG_NPARTRETAIL.CLEAR_PARTRETAIL_TEMPS", {});
    Modificari = Tabela(ws, TabelePartRetail[0]).RowCount();
    Copiaza(ws, main, TabelePartRetail, 6, "centru");

    try
    {
        TQlvSQLBulk(main).CallProc(
            TipUpdate == 0 ? "PKG_NPARTRETAIL.DO_POST_NEWPART_ONBAZA" : "PKG_NPARTRETAIL.DO_POST_MODIFPART_ONBAZA", {});
    }
    catch (const std::exception &e)
    {
        Modificari = -1;
        Info("Eroare la preluare parteneri retail \r\r" + ErrorText(e));
        return;
    }
    try
    {
        // The workstation's own rows are removed before the central answer is copied into the same
        // tables; the package then reads only rows that carry central codes.
        TQlvSQLBulk(ws).CallProc("PKG_NPARTRETAIL.CLEAR_PARTRETAIL_TEMPS", {});
        Copiaza(main, ws, TabelePartRetail, 8, "retail");
        TQlvSQLBulk(ws).CallProc("PKG_NPARTRETAIL.MUTA_CODIFICARI_PE_RETAIL", {});
    }
    catch (const std::exception &e)
    {
        Modificari = -1;
        Trace("Eroare la mutare codificari parteneri pe retail: " + ErrorText(e));
        return;
    }
    // The centre first: the workstation drops a partner from its queue only with the central code that
    // was written; if the workstation's commit is lost, a new run finds the partner's central code again.
    centru.Commit();
    // Follows the central commit. In the opposite order a failure between the two would empty the
    // workstation's queue although the centre had kept nothing.
    retail.Commit();
}

// The same round trip as for partners, for invoices. It differs on errors: each half runs on its
// own nested guard, so a failure is shown to the user and undone by itself, while the outer
// transactions stay usable.
void GetFactRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t TipUpdate, int32_t &Modificari,
                   int32_t &ModifTrezor, int32_t &FacturiRetur)
{
    TSincronizari S(RemoteDataBase, RemoteAdmin, false);
    if (!S.ConnectRemote(true))
        return;
    TQlvSQLConnection *ws = S.RemoteConnection();
    TQlvSQLConnection *main = Qlv32_MainSQLConnection;
    CreeazaTemps(S, TabeleFactRetail, 5);
    TTransactionGuard retail(*ws);
    TTransactionGuard centru(*main);

    TQlvSQLBulk(ws).CallProc(TipUpdate == 0 ? "PKG_IESIRIRETAIL.PREPARE_NEW_IESIRIRETAIL"
                                            : "PKG_IESIRIRETAIL.PREPARE_MODIF_IESIRIRETAIL",
                             {});
    TQlvSQLBulk(main).CallProc("PKG_IESIRIRETAIL.CLEAR_IESIRIRETAIL_TEMPS", {});
    // Returns are recognised by a negative document value with RIVUVI at 0. They are counted from
    // the prepared rows, before the workstation's tables are cleared further down.
    FacturiRetur = TQlvSQLBulk(ws).Query("SELECT *  FROM TMP_IESIRIRETAIL WHERE RIVUVI = 0 AND VALDOC < 0").RowCount();
    Modificari = Tabela(ws, TabeleFactRetail[0]).RowCount();
    Copiaza(ws, main, TabeleFactRetail, 5, "centru");

    // Each step on a savepoint: a failed one leaves the connection usable for the next and for the commit.
    try
    {
        TTransactionGuard postare(*main);
        TQlvSQLBulk(main).CallProc(TipUpdate == 0 ? "PKG_IESIRIRETAIL.DO_POST_NEWFACT_ONBAZA"
                                                  : "PKG_IESIRIRETAIL.DO_POST_MODIFFACT_ONBAZA",
                                   {});
        // Read before the nested commit, so a failure of the count also undoes the posting it
        // belongs to.
        ModifTrezor = int32_t(TQlvSQLBulk(main).Query("SELECT COUNT(*) AS NR FROM <OWNER>.TMP_TREZOR1").AsInt64(0, 0));
        postare.Commit();
    }
    catch (const std::exception &e)
    {
        Info("Eroare la preluare facturi retail \r\r" + ErrorText(e));
    }
    // Remembers whether the central codes reached the workstation; only then may its queue be
    // emptied.
    bool codificari = true;
    try
    {
        TTransactionGuard mutare(*ws);
        TQlvSQLBulk(ws).CallProc("PKG_IESIRIRETAIL.CLEAR_IESIRIRETAIL_TEMPS", {});
        Copiaza(main, ws, TabeleFactInapoi, 4, "retail");
        TQlvSQLBulk(ws).CallProc("PKG_IESIRIRETAIL.MUTA_CODIFICARI_PE_RETAIL", {});
        mutare.Commit();
    }
    catch (const std::exception &e)
    {
        codificari = false;
        Info("Eroare la mutare codificari facturi pe retail\r\r" + ErrorText(e));
    }
    // Invoices posted centrally stay posted; those whose codes did not reach the workstation stay in its
    // queue, and the next run finds their central codes again instead of posting them twice.
    centru.Commit();
    // Without this commit the guard rolls the workstation back, and its invoices stay queued for
    // the next run.
    if (codificari)
        retail.Commit();
}

// Runs the whole take-over of one workstation in a fixed order: partners, invoices, then points,
// with new records before changed ones. Each step connects by itself, so a step that fails to
// connect does not keep the later ones from trying.
TPreluareRetail PreiaPostRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t CodPostRetail)
{
    TPreluareRetail p;
    GetPartRetail(RemoteDataBase, RemoteAdmin, 0, p.PartNoi);
    GetPartRetail(RemoteDataBase, RemoteAdmin, 1, p.PartModificati);
    // GetFactRetail assigns its count of returns and does not add to it, so the second call needs
    // a variable of its own; the two are summed afterwards.
    int32_t retur = 0;
    GetFactRetail(RemoteDataBase, RemoteAdmin, 0, p.FactNoi, p.TrezorNoi, p.Retururi);
    GetFactRetail(RemoteDataBase, RemoteAdmin, 1, p.FactModificate, p.TrezorModificate, retur);
    p.Retururi += retur;
    GetPuncteRetail(RemoteDataBase, RemoteAdmin, CodPostRetail);
    return p;
}

// ---------------------------------------------------------------------------------------------------------
// Remote posting and pulling of documents

namespace
{
// Name without the "<schema>." prefix of the connection's schema.
String FaraSchema(const String &Name, const String &Admin)
{
    // Compares in capitals but cuts the original text: with schema "retail1", "RETAIL1.Npart"
    // becomes "Npart". A name under another schema is returned whole, and its dot makes it fail
    // the identifier check later.
    const String prefix = UpperCase(Admin) + ".";
    if (!Admin.isEmpty() && StartsStr(prefix, UpperCase(Name)))
        return Copy(Name, Length(prefix) + 1);
    return Name;
}
} // namespace

// Brings the local rows of a few related tables in line with the remote ones, table by table,
// matched on the first column. A selection must be limited to the wanted record, because local
// rows it returns that are missing remotely are deleted. The tables must be listed header first.
void TSincronizari::SincronizeazaInregistrari(const std::vector<TRecInfoSincron> &ListaTabele)
{
    const int64_t userId = g_UserID(Qlv32_MainSQLConnection);
    // Rows gone on the remote side are deleted last, detail tables first: the header's rows would
    // otherwise be refused while their details still point at them.
    std::vector<std::pair<String, std::vector<TQlvSQLValues>>> stergeri;
    for (const TRecInfoSincron &rec : ListaTabele)
    {
        String sql = String::fromUtf8(rec.SqlText);
        // The placeholder is filled in by hand with the remote schema, while the local query keeps
        // it for the local connection, so one text serves both sides.
        TQlvSQLRows remote =
            TQlvSQLBulk(FRemoteConnection).Query(StringReplace(sql, "<OWNER>", FRemoteAdmin, {rfReplaceAll}));
        TQlvSQLRows local = TQlvSQLBulk(FLocalConnection).Query(sql);
        if (local.ColCount() == 0 || remote.ColCount() == 0)
            continue;
        const String dest = FLocalConnection->Admin() + "." + rec.DestTablename;
        const String keyCol = local.ColName(0);
        const bool iesiri = SameText(rec.DestTablename, "IESIRI");

        // remote column -> its local twin
        std::vector<std::pair<int, int>> cols;
        // Columns are paired by name, so the two sides may differ in order, and a column the local
        // table lacks is dropped.
        for (int c = 0; c < remote.ColCount(); ++c)
        {
            const int l = local.ColIndex(remote.ColName(c));
            if (l >= 0)
                cols.emplace_back(c, l);
        }
        std::unordered_map<int64_t, int> localByKey;
        for (int r = 0; r < local.RowCount(); ++r)
            localByKey.emplace(local.AsInt64(r, 0), r);

        String names, sets;
        const String params = SQL_ParamList(int(cols.size()), 0);
        for (size_t i = 0; i < cols.size(); ++i)
        {
            const String n = local.ColName(cols[i].second);
            names += (i ? "," : "") + n;
            // The parameter numbers follow the column positions: for columns A and B this gives A
            // = :P0, B = :P1, and the key in the WHERE clause takes the next number, :P2.
            sets += (i ? "," : "") + n + " = " + SQL_ParamList(1, int(i));
        }
        std::vector<TQlvSQLValues> inserts, updates, deletes;
        std::unordered_map<int64_t, bool> remoteKeys;
        for (int r = 0; r < remote.RowCount(); ++r)
        {
            const int64_t key = remote.AsInt64(r, 0);
            remoteKeys[key] = true;
            TQlvSQLValues row;
            // The user column of IESIRI gets the current user's number instead of the remote
            // value; all other cells are copied as they are.
            for (const auto &[rc, lc] : cols)
                row.push_back(iesiri && SameText(local.ColName(lc), "USERID") ? TQlvSQLValue(userId)
                                                                              : CellText(remote, r, rc));
            if (localByKey.count(key))
            {
                // The key is added once more at the end of the row, where the WHERE parameter of
                // the UPDATE expects it.
                row.push_back(TQlvSQLValue(key));
                updates.push_back(std::move(row));
            }
            else
                inserts.push_back(std::move(row));
        }
        for (int r = 0; r < local.RowCount(); ++r)
            if (!remoteKeys.count(local.AsInt64(r, 0)))
            {
                deletes.push_back({TQlvSQLValue(local.AsInt64(r, 0))});
            }
        // Only stored here. The statement is kept with its keys, because the schema and key name
        // belong to this round of the loop.
        stergeri.push_back({"DELETE FROM " + dest + " WHERE " + keyCol + " = :P0", std::move(deletes)});
        WriteTolerant(FLocalConnection,
                      "UPDATE " + dest + " SET " + sets + " WHERE " + keyCol + " = " + SQL_ParamList(1, int(cols.size())),
                      updates);
        WriteTolerant(FLocalConnection, "INSERT INTO " + dest + " (" + names + ") VALUES (" + params + ")", inserts);
    }
    // Walks the list backwards: with IESIRI, IESIRI1 and LIVR the deletes run on LIVR, then
    // IESIRI1, then IESIRI.
    for (auto it = stergeri.rbegin(); it != stergeri.rend(); ++it)
        WriteTolerant(FLocalConnection, it->first, it->second);
}

void TSincronizari::GetDataFromIesiri(int64_t RecID, bool)
{
    // Built from a 64-bit number, so the text joined to the statements holds nothing but digits
    // and perhaps a sign.
    const QByteArray K = QByteArray::number(RecID);
    SincronizeazaInregistrari({{"IESIRI", "SELECT * FROM  <OWNER>.IESIRI WHERE CODIES = " + K, false},
                               {"IESIRI1", "SELECT * FROM <OWNER>.IESIRI1 WHERE CODIES = " + K, false},
                               {"LIVR", "SELECT * FROM <OWNER>.LIVR WHERE CODIES = " + K, false}});
}

void TSincronizari::GetDataFromNPart(int64_t RecID, bool Test_If_Exists)
{
    const QByteArray K = QByteArray::number(RecID);
    SincronizeazaInregistrari({{"NPART", "SELECT * FROM <OWNER>.NPART WHERE CODPART = " + K, Test_If_Exists},
                               {"NPART1", "SELECT * FROM <OWNER>.NPART1 WHERE CODPART = " + K, false},
                               {"NPARTCODFISC", "SELECT * FROM <OWNER>.NPARTCODFISC WHERE CODPART = " + K, false},
                               {"NAGENDA", "SELECT * FROM <OWNER>.NAGENDA WHERE CODPART = " + K, false},
                               {"NPARTTR", "SELECT * FROM <OWNER>.NPARTTR WHERE CODPART = " + K, false}});
    // Makes the partner's rows permanent at once, after all five tables have been written.
    FLocalConnection->Commit();
}

void TSincronizari::GetDataFromCarneteDB(int64_t RecID, bool)
{
    const QByteArray K = QByteArray::number(RecID);
    SincronizeazaInregistrari({{"DOCCARNETE", "SELECT * FROM <OWNER>.DOCCARNETE WHERE CODCARNET = " + K, false},
                               {"DOCFREE", "SELECT * FROM <OWNER>.DOCFREE WHERE CODCARNET = " + K, false},
                               {"DOCLINK", "SELECT * FROM <OWNER>.DOCLINK WHERE CODCARNET = " + K, false}});
}

// Kind is the class name of a data module and picks the group of tables to fetch. An unknown kind
// fetches nothing and still returns true; false means that an error occurred, and its text is in
// the log.
bool TSincronizari::GetDataFromRemoteDatabase(int64_t RecID, const String &Kind, bool TestIfExists)
{
    try
    {
        if (Kind == "TIesiriDB")
            GetDataFromIesiri(RecID, TestIfExists);
        else if (Kind == "TDBPart")
            GetDataFromNPart(RecID, TestIfExists);
        else if (Kind == "TCarneteDB")
            GetDataFromCarneteDB(RecID, TestIfExists);
    }
    catch (const std::exception &e)
    {
        Trace("Eroare la preluarea inregistrarii " + IntToStr(RecID) + ": " + ErrorText(e));
        return false;
    }
    return true;
}

// The rows of a working table as the remote session receives them: column names and values in text form.
struct TRanduriLucru
{
    String TableName;
    std::vector<String> Coloane;
    // Each row has one value per entry of Coloane, in the same order; Col gives the position that
    // fits both.
    std::vector<TQlvSQLValues> Randuri;
    // Ignores letter case, since the two sides may report names differently; -1 means the column
    // is not there.
    int Col(const String &n) const
    {
        for (size_t i = 0; i < Coloane.size(); ++i)
            if (SameText(Coloane[i], n))
                return int(i);
        return -1;
    }
};

namespace
{
TRanduriLucru DinRows(const TTabelaLucru &t)
{
    TRanduriLucru out;
    out.TableName = t.TableName;
    // Rows must not be null here; MoveDataToRemoteTemp skips the tables that have none.
    for (int c = 0; c < t.Rows->ColCount(); ++c)
        out.Coloane.push_back(t.Rows->ColName(c));
    for (int r = 0; r < t.Rows->RowCount(); ++r)
    {
        TQlvSQLValues row;
        for (int c = 0; c < t.Rows->ColCount(); ++c)
            row.push_back(CellText(*t.Rows, r, c));
        out.Randuri.push_back(std::move(row));
    }
    return out;
}

// A field's value in the server's text form, whatever the regional settings.
TQlvSQLValue ValoareCamp(const TField *f)
{
    if (f->IsNull())
        return TQlvSQLValue::Null();
    switch (f->DataType())
    {
    case ftDate:
        return FormatDateTime("yyyy-mm-dd", f->AsDateTime());
    case ftTime:
        // The quotes keep the colon as written. Unquoted it would be replaced by the regional time
        // separator, and the server could no longer read the time.
        return FormatDateTime("hh':'nn':'ss", f->AsDateTime());
    case ftDateTime:
    case ftTimeStamp:
        return FormatDateTime("yyyy-mm-dd hh':'nn':'ss", f->AsDateTime());
    case ftFloat:
    case ftCurrency:
    case ftExtended:
    case ftSingle:
        // With 17 significant digits a double comes back from text as exactly the same number, and
        // this conversion uses a point whatever the regional settings.
        return TQlvSQLValue::Text(QByteArray::number(f->AsFloat(), 'g', 17));
    default:
        return f->AsString();
    }
}

// Every row of an unfiltered copy of the table (the module's own cursor is left where it is).
TRanduriLucru DinTabela(TQlvDBTable *t)
{
    TRanduriLucru out;
    out.TableName = t->TableName();
    // A second cursor over the same rows with its filter switched off, so rows that the user's
    // filter hides are sent as well.
    TMemTable c(nullptr);
    c.CloneCursor(*t, true);
    c.SetFiltered(false);
    for (int i = 0; i < c.FieldCount(); ++i)
        out.Coloane.push_back(c.Fields(i)->FieldName());
    for (c.First(); !c.Eof(); c.Next())
    {
        TQlvSQLValues row;
        for (int i = 0; i < c.FieldCount(); ++i)
            row.push_back(ValoareCamp(c.Fields(i)));
        out.Randuri.push_back(std::move(row));
    }
    return out;
}

TComponent *ModulDe(TObject *Sender)
{
    // The module is the owner of the component that raised the event; a sender that is no
    // component, or has no owner, gives null, and the callers test for that.
    auto *c = dynamic_cast<TComponent *>(Sender);
    return c ? c->Owner() : nullptr;
}
} // namespace

void TSincronizari::MoveDataToRemoteTemp(const std::vector<TTabelaLucru> &Tabele)
{
    for (const TTabelaLucru &t : Tabele)
        if (t.Rows)
            CopiazaInSesiuneaRemote(DinRows(t));
}

// Sends every open table that the sender's module owns. Closed ones are passed over, as they have
// no rows loaded to send.
void TSincronizari::MoveDataToRemoteTemp(TObject *Sender)
{
    TComponent *modul = ModulDe(Sender);
    if (!modul)
        return;
    for (int i = 0; i < modul->ComponentCount(); ++i)
    {
        auto *t = dynamic_cast<TQlvDBTable *>(modul->Components(i));
        if (t && t->Active())
            CopiazaInSesiuneaRemote(DinTabela(t));
    }
}

// Replaces the content of the working table of the same name in the remote session. A table that
// the remote side does not have is skipped without an error, so a module may hold tables that take
// no part in the posting.
void TSincronizari::CopiazaInSesiuneaRemote(const TRanduriLucru &t)
{
    const String name = FaraSchema(t.TableName, FLocalConnection->Admin());
    // the name goes into statements of the remote session
    if (!IsValidSchemaName(name) || !ExistaTabela(name, FRemoteAdmin, FRemoteConnection))
        return;
    // Old rows are removed and the removal committed first, so the remote procedure cannot mix the
    // rows of two postings.
    TQlvSQLBulk(FRemoteConnection).Exec("DELETE FROM " + name);
    FRemoteConnection->Commit();
    // An empty selection that returns only the remote column names, so just the columns both sides
    // know are written.
    TQlvSQLRows shape = TQlvSQLBulk(FRemoteConnection).Query("SELECT * FROM " + name + " WHERE 1=0");
    std::vector<std::pair<int, int>> cols; // local column -> remote column
    for (int c = 0; c < shape.ColCount(); ++c)
    {
        const int l = t.Col(shape.ColName(c));
        if (l >= 0)
            cols.emplace_back(l, c);
    }
    if (cols.empty())
        return;
    String names;
    const String params = SQL_ParamList(int(cols.size()), 0);
    for (size_t i = 0; i < cols.size(); ++i)
        names += (i ? "," : "") + shape.ColName(cols[i].second);
    std::vector<TQlvSQLValues> rows;
    for (const auto &src : t.Randuri)
    {
        TQlvSQLValues row;
        for (const auto &[lc, rc] : cols)
            row.push_back(src[size_t(lc)]);
        rows.push_back(std::move(row));
    }
    WriteTolerant(FRemoteConnection, "INSERT INTO " + name + " (" + names + ") VALUES (" + params + ")", rows);
}

void TSincronizari::OnRemotePostDatamodule(const String &Kind, const std::vector<TTabelaLucru> &Tabele,
                                           const String &ProcName, int64_t P1, int64_t P2, int64_t &LastID)
{
    // The remote procedure works on the rows sent to its session, so they must be in place before
    // RemotePost calls it.
    MoveDataToRemoteTemp(Tabele);
    RemotePost(Kind, ProcName, P1, P2, LastID);
}

// Runs the saving procedure on the remote side with two numbers and then fetches the saved record
// back into the local tables. LastID is the record's number as reported remotely, or 0 when none
// came back.
void TSincronizari::RemotePost(const String &Kind, const String &ProcName, int64_t P1, int64_t P2, int64_t &LastID)
{
    // The local schema prefix is removed because the call runs in the remote schema: with local
    // schema RETAIL1, "RETAIL1.PKG.SALVEAZA" becomes "PKG.SALVEAZA".
    const String proc = FaraSchema(UpperCase(ProcName), FLocalConnection->Admin());
    // the name goes into the statement: "NAME" or "PKG.NAME", identifiers only
    TStringList parts;
    SpargeLinie(proc, u'.', &parts);
    // One or two parts are allowed. The doubled and the trailing dot are looked for in the text
    // itself, so the check does not depend on how the split treats empty pieces.
    bool valid = parts.Count() >= 1 && parts.Count() <= 2 && Pos("..", proc) == 0 && !EndsStr(".", proc);
    for (int i = 0; valid && i < parts.Count(); ++i)
        valid = IsValidSchemaName(parts[i]);
    if (!valid)
        throw EArgumentException("Procedura de salvare nu are un nume valid: \"" + ProcName + "\"");
    const std::vector<std::optional<String>> out = TQlvSQLBulk(FRemoteConnection).CallProc(proc, {P1, P2});
    // The second argument also carries the result: the procedure returns the record's number in
    // its place.
    LastID = out.size() > 1 && out[1] ? int64_t(out[1]->toLongLong()) : 0;
    // The record is already saved remotely at this point, so a failed fetch brings only a warning
    // and LastID keeps its value for the caller.
    if (LastID > 0 && !GetDataFromRemoteDatabase(LastID, Kind, false))
        qlvdata::ShowMessage(
            "Datele au fost salvate cu succes pe server insa nu au putut fi retransmise postului retail", String(),
            qlvdata::TMsgDlgKind::Warning);
}

void TSincronizari::OnRemoteRefreshRecord(const String &Kind, int64_t LastID)
{
    // The result is not passed on; a failed refresh leaves its text in the log.
    GetDataFromRemoteDatabase(LastID, Kind, true);
}

bool TSincronizari::GetDataFromRemoteDatabase(int64_t RecID, TObject *Sender, bool TestIfExists)
{
    TComponent *modul = ModulDe(Sender);
    // A sender without a module gives an empty kind, which matches none of the groups, so nothing
    // is fetched.
    return GetDataFromRemoteDatabase(RecID, modul ? modul->ClassName() : String(), TestIfExists);
}

void TSincronizari::OnRemoteRefreshRecord(TObject *Sender, int64_t LastID)
{
    GetDataFromRemoteDatabase(LastID, Sender, true);
}

void TSincronizari::OnRemotePostDatamodule(TObject *Sender, TQlvDBStoredProc *OriginalStoredProc, int64_t &LastID)
{
    TComponent *modul = ModulDe(Sender);
    const TParams &p = OriginalStoredProc->Params();
    // Reads a parameter as a number through its text, so a value such as "12.0" is accepted and
    // becomes 12. A parameter that is missing or NULL counts as 0.
    auto valoare = [&](int i) { return i < p.Count() && !p[i].IsNull() ? int64_t(p[i].AsString().toDouble()) : 0; };
    // Sends the module's open tables before the call, for the same reason as in the other
    // overload: the remote procedure reads them from its session.
    MoveDataToRemoteTemp(Sender);
    RemotePost(modul ? modul->ClassName() : String(), OriginalStoredProc->StoredProcName(), valoare(0), valoare(1),
               LastID);
}
