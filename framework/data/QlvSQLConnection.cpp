/*
 * Opens a database session for one firm's schema, gives it the search path, working tables and
 * settings it needs, and keeps the firm's identity in the record VS. Opening drives the rest:
 * SetConnected calls InitVariabileSesiune, which prepares the session, fills VS by a query or by
 * copying the main connection's, and applies the settings. Direct statements then go through
 * ExecuteDirect, which picks the transaction or the connection each runs in; some go to a second
 * connection, owned here and given this session's identity before use. The free functions at the
 * end read VS of a given connection, or of the main one when none is given.
 */
#include "framework/data/QlvSQLConnection.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDirectSQL.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSessionSQL.h"
#include "framework/data/QlvWorkingTables.h"
#include "framework/data/V_SQL.h"
#include "platform/db/Driver.h"
#include "platform/rtl/Hooks.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Variant.h"

#include <iterator>
#include <memory>

namespace
{

// A statement that found no row leaves the fields it would fill empty.
String Field(TQlvDBSQLTable &q, const char *Name) { return q.IsEmpty() ? String() : q.FieldByName(Name)->AsString(); }
// With no row the number is 0, which callers rely on: SysSubunitEFact becomes false, and a
// representative code of 0 makes SysCheckReprezentat return without a query.
int64_t FieldInt(TQlvDBSQLTable &q, const char *Name) { return q.IsEmpty() ? 0 : q.FieldByName(Name)->AsLargeInt(); }
} // namespace

TQlvSQLConnection::TQlvSQLConnection(TComponent *AOwner) : TConnection(AOwner) { Qlv_DocNestIndex = 0; }

bool TQlvSQLConnection::ValidSchemaName(const String &Name)
{
    // 63 characters is PostgreSQL's usual limit for an identifier; a longer name would be cut by
    // the server and could then mean another schema.
    if (Name.isEmpty() || Name.size() > 63)
        return false;
    for (int i = 0; i < Name.size(); ++i)
    {
        // Only ASCII letters count, so a name with a Romanian diacritic is refused. "FIRMA_01"
        // passes; "1FIRMA" and "$A" fail at i = 0, because digits and "$" are accepted from the
        // second character on.
        const QChar c = Name[i];
        const bool letter = (c >= QChar('A') && c <= QChar('Z')) || (c >= QChar('a') && c <= QChar('z')) || c == QChar('_');
        const bool digit = c >= QChar('0') && c <= QChar('9');
        if (!(letter || (i > 0 && (digit || c == QChar('$')))))
            return false;
    }
    return true;
}

void TQlvSQLConnection::SetAdmin(const String &Value)
{
    // The name is later joined unquoted into SET SEARCH_PATH, ALTER SESSION and CALL, so it must
    // be a plain identifier. Empty is accepted and means no firm: SetConnected then opens the
    // connection without preparing a session.
    if (!Value.isEmpty() && !ValidSchemaName(Value))
        throw EDatabaseError("Numele schemei firmei nu este valid: \"" + Value + "\"");
    FAdmin = Value;
}

void TQlvSQLConnection::DefineProperties(std::vector<TPropInfo> &list) const
{
    TConnection::DefineProperties(list);
    // The setter goes through SetAdmin, so a name coming from stored properties is checked as any
    // other and can raise. The casts hold only because this list is used with components of this
    // class.
    list.push_back({"Admin", [](const TComponent *c) { return Variant(static_cast<const TQlvSQLConnection *>(c)->Admin()); },
                    [](TComponent *c, const Variant &v) { static_cast<TQlvSQLConnection *>(c)->SetAdmin(v.AsString()); }});
    list.push_back({"Assigned", [](const TComponent *c) { return Variant(static_cast<const TQlvSQLConnection *>(c)->FAssigned); },
                    [](TComponent *c, const Variant &v) { static_cast<TQlvSQLConnection *>(c)->FAssigned = v.AsBoolean(); }});
    list.push_back({"IsInPool", [](const TComponent *c) { return Variant(static_cast<const TQlvSQLConnection *>(c)->FIsInPool); },
                    [](TComponent *c, const Variant &v) { static_cast<TQlvSQLConnection *>(c)->FIsInPool = v.AsBoolean(); }});
}

TQlvSQLConnection::~TQlvSQLConnection() = default;

void TQlvSQLConnection::SetConnected(bool Value)
{
    // The second connection is closed first but its object stays; the next AutonomousConnection
    // call finds it closed, copies the properties afresh and reopens it.
    if (!Value && FAutonomous)
        FAutonomous->SetConnected(false);
    TConnection::SetConnected(Value);
    // Reached with the connection already open, since the preparation below sends statements on
    // it.
    if (Connected() && !FAdmin.isEmpty())
    {
        try
        {
            InitVariabileSesiune();
        }
        catch (...)
        {
            // A half-initialised session (no search path, no working tables) must not stay in use.
            try
            {
                TConnection::SetConnected(false);
            }
            catch (...)
            {
                // the open sequence's error is the one raised
            }
            throw;
        }
    }
}

void TQlvSQLConnection::InitVariabileSesiune()
{
    if (Quelvar_POSTGRES)
    {
        // The search path comes before everything else, so that unqualified names in the later
        // statements resolve in PUBLIC, then the firm's schema, then QlvAdmin. The text is already
        // in the server's own form, hence no translation.
        ExecuteDirect("SET SEARCH_PATH TO PUBLIC, " + FAdmin + ",QlvAdmin", true);
        if (!SkipCreateTemps)
            CreateTemps();
        else
            Driver()->SetStatementWatcher(nullptr);
    }
    else
        ExecuteDirect("ALTER SESSION SET CURRENT_SCHEMA = " + FAdmin, false);

    // In the desktop program a further connection copies the record the main one holds, which
    // saves a query and carries the logged-in user along. The main connection itself neither
    // copies nor queries here, so its record stays as it is.
    if (Quelvar_DeskTopApp && Qlv32_MainSQLConnection)
    {
        if (Qlv32_MainSQLConnection != this)
            CloneVariabileSesiune(Qlv32_MainSQLConnection->VS);
    }
    else
        GetDateSkema();
    // Last, so these settings are applied to a session whose schema is already chosen. An error
    // here, as in the steps before, makes SetConnected close the connection.
    SetSessionSetings();
}

void TQlvSQLConnection::CreateTemps()
{
    // Held by the function's scope, so the cursor is restored on the early return and on an
    // exception too.
    std::unique_ptr<platform::WaitCursor> hourglass;
    if (Quelvar_DeskTopApp)
        hourglass = std::make_unique<platform::WaitCursor>();
    // Where the firm's server says which working tables each of its objects touches, a statement makes those it
    // needs on its way out; otherwise all of them now.
    Driver()->SetStatementWatcher(nullptr);
    // The old watcher is taken off above first, so one kept from an earlier open does not act on
    // statements sent while the new one is built.
    if (std::shared_ptr<TQlvWorkingTables> w = TQlvWorkingTables::ForFirm(*this, FAdmin))
    {
        Driver()->SetStatementWatcher(std::move(w));
        return;
    }
    ExecuteDirect("CALL " + FAdmin + ".CREATE_QLV_TEMPS()", false);
}

void TQlvSQLConnection::SetSessionSetings()
{
    String level, ext;
    if (!Quelvar_POSTGRES)
    {
        // "?" stands for a setting absent from the parameters file. The file extension is read
        // only when a trace level was given; otherwise both texts stay empty.
        level = qlvdata::ReadValueWithDefault("ORACLE", "TRACE_SQL", "?", DBParamsFile);
        if (level != "?")
            ext = qlvdata::ReadValueWithDefault("ORACLE", "TRACEFILE_EXT", "quelvar", DBParamsFile);
    }
    // The statements run in list order, each with its own translation flag; the first to fail
    // stops the rest.
    for (const TQlvSessionStatement &st : QlvSessionSettingsSQL(Quelvar_POSTGRES, level, ext))
        ExecuteDirect(st.Text, st.SkipTranslation);
}

void TQlvSQLConnection::GetDateSkema()
{
    // The shared schema is not a firm's, so there is no firm row to read and VS is left untouched.
    // The comparison ignores case.
    if (UpperCase(FAdmin) == "QLVADMIN")
        return;
    const String sql = QlvFirmDataSQL(FAdmin, Quelvar_POSTGRES);
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(this);
    q->SetSQLText(sql);
    q->Open();

    String suffix;
    // Must run before SysAdresa is set, since the suffix it may give is appended to the address
    // there.
    const String codPostal = QlvPostalCode(Field(*q, "CODPOSTAL"), suffix);
    VS.g_Subunitate = 1;
    // A placeholder until a user is known. It is not empty, so the check in SetNestedLoop lets the
    // statement through.
    VS.g_sUser = "?";
    VS.g_FirmaCurenta = FieldInt(*q, "CODFIRMA");
    VS.g_DenFirmaPresc = Field(*q, "SKEMAFIRMA");
    VS.SysNumeFirma = Field(*q, "DENFIRMA");
    VS.SysCodFiscal = Field(*q, "CODFISCAL");
    VS.SysNrRegCom = Field(*q, "NRREGCOM");
    VS.SysAdresa = Field(*q, "ADRESA") + suffix;
    VS.SysOras = Field(*q, "ORAS");
    VS.SysJudet = Field(*q, "JUDET");
    VS.SysIDFirma = Field(*q, "IDFIRMA");
    VS.SysAdmin = Field(*q, "ADMINISTRATOR");
    VS.SysAdresaEmail = Field(*q, "EMAIL");
    VS.SysCodPostal = codPostal;
    // Tested for an empty result by itself, as formatting a 0 would show "0" where nothing is
    // known. With comma and point as separators, 1234567.5 reads "1,234,567.5".
    VS.SysCapitalSocial = q->IsEmpty() ? String() : FormatFloat("#,##0.##", q->FieldByName("CAPITALS")->AsFloat());
    VS.SysTelefon1 = Field(*q, "TELEFON1");
    VS.SysTelefon2 = Field(*q, "TELEFON2");
    VS.SysFax = Field(*q, "FAX");
    VS.SysUserMail = String();
    // Replaces the plain town set above with the one combined with its sector, so it has to follow
    // that assignment.
    VS.SysOras = QlvOrasCuSector(VS.SysOras, Field(*q, "SECTOR"));
    VS.SysTipReprezentant = FieldInt(*q, "TIPREPREZENTANT");
    VS.SysCodReprezentant = FieldInt(*q, "CODREPREZENTANT");
}

void TQlvSQLConnection::GetDateSubunitH(int64_t aSubunit)
{
    // Subunit 1 is the value GetDateSkema starts with and needs no query here. Only the last
    // subunit is remembered: asking 3, 3, 4, 3 queries three times. On an early return the fields
    // ending in H keep what they held.
    if (aSubunit <= 1 || aSubunit == VS.Old_g_Subunitate)
        return;
    const String sql = QlvSubunitDataSQL(aSubunit);
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(this);
    q->SetSQLText(sql);
    q->Open();
    // Set only after Open succeeded, so a failed query is tried again on the next call. A subunit
    // without a row is remembered too, with its fields empty.
    VS.Old_g_Subunitate = aSubunit;
    VS.SysNumeFirmaH = Field(*q, "DENFIRMA");
    VS.SysSubNumePrescH = Field(*q, "SUBNUMEPRESC");
    VS.SysAdresaEmailH = Field(*q, "EMAIL");
    VS.SysCodFiscalH = Field(*q, "CODFISCAL");
    VS.SysNrRegComH = Field(*q, "NRREGCOM");
    VS.SysAdresaH = Field(*q, "ADRESA");
    VS.SysOrasH = QlvOrasCuSector(Field(*q, "ORAS"), Field(*q, "SECTOR"));
    VS.SysJudetH = Field(*q, "JUDET");
    VS.SysTelefon1H = Field(*q, "TELEFON1");
    VS.SysContBancaH = Field(*q, "NRCONT");
    VS.SysContBancaHTrez = Field(*q, "NRCONTTREZ");
    VS.SysSubunitEFact = FieldInt(*q, "EFACT") == 1;
}

void TQlvSQLConnection::SetNestedLoop(bool Flag)
{
    if (!Quelvar_POSTGRES || VS.g_sUser.isEmpty())
        return;
    ExecuteDirect(Flag ? "SET ENABLE_NESTLOOP TO TRUE" : "SET ENABLE_NESTLOOP TO FALSE", false);
}

// Copies what is needed to open a like connection but does not open it. Parameters and session
// record are copied over, so later changes in Source do not reach this one until the next copy.
void TQlvSQLConnection::CloneProperties(TQlvSQLConnection *Source)
{
    SetAdmin(Source->Admin());
    FAssigned = Source->FAssigned;
    FIsInPool = Source->FIsInPool;
    SetDriverName(Source->DriverName());
    SetLoginPrompt(Source->LoginPrompt());
    Params().Assign(&Source->Params());
    CloneVariabileSesiune(Source->VS);
}

void TQlvSQLConnection::CloneVariabileSesiune(const TVariabileSesiune &S)
{
    // Field by field: one not listed keeps its value here. A field added to the record reaches the
    // other connections only if it is added to this list as well.
    VS.g_UserID = S.g_UserID;
    VS.g_sUser = S.g_sUser;
    VS.g_Subunitate = S.g_Subunitate;
    VS.g_FirmaCurenta = S.g_FirmaCurenta;
    VS.g_DenFirmaPresc = S.g_DenFirmaPresc;
    VS.SysNumeFirma = S.SysNumeFirma;
    VS.SysCodFiscal = S.SysCodFiscal;
    VS.SysNrRegCom = S.SysNrRegCom;
    VS.SysAdresa = S.SysAdresa;
    VS.SysOras = S.SysOras;
    VS.SysJudet = S.SysJudet;
    VS.SysIDFirma = S.SysIDFirma;
    VS.SysAdmin = S.SysAdmin;
    VS.SysAdresaEmail = S.SysAdresaEmail;
    VS.SysCapitalSocial = S.SysCapitalSocial;
    VS.SysTelefon1 = S.SysTelefon1;
    VS.SysTelefon2 = S.SysTelefon2;
    VS.SysFax = S.SysFax;
    VS.SysContBancaTrez = S.SysContBancaTrez;
    VS.SysContBanca = S.SysContBanca;
    VS.SysDenBanca = S.SysDenBanca;
    VS.SysBanca = S.SysBanca;
    VS.SysContBanca2 = S.SysContBanca2;
    VS.SysDenBanca2 = S.SysDenBanca2;
    VS.SysBanca2 = S.SysBanca2;
    VS.SysContBanca3 = S.SysContBanca3;
    VS.SysDenBanca3 = S.SysDenBanca3;
    VS.SysBanca3 = S.SysBanca3;
    VS.SysContBanca4 = S.SysContBanca4;
    VS.SysDenBanca4 = S.SysDenBanca4;
    VS.SysBanca4 = S.SysBanca4;
    VS.SysUserMail = S.SysUserMail;
}

TQlvSQLConnection &TQlvSQLConnection::AutonomousConnection(bool KnownRoutines)
{
    // Created on first use and owned by this connection, so the returned reference must not
    // outlive it.
    if (!FAutonomous)
        FAutonomous = std::make_unique<TQlvSQLConnection>(nullptr);
    TQlvSQLConnection &a = *FAutonomous;
    if (!a.Connected())
    {
        a.CloneProperties(this);
        // CloneProperties has just copied the flag from this connection, hence the reset after it.
        a.FIsInPool = false;
        // It writes the firm's tables; the working tables of this session are not its own anyway.
        a.SkipCreateTemps = true;
        a.Open();
        // A new server session holds none of the settings sent earlier. Were the old text kept,
        // the comparison below could find it equal and skip sending them.
        FAutonomousStare.clear();
    }
    // Repeated on each call, and after Open, because opening can fill the record from the main
    // connection or from the firm's row, where the user is "?".
    a.CloneVariabileSesiune(VS);
    if (Quelvar_POSTGRES)
    {
        // The server code's session identity goes along: user, firm, subunit, working month, and which side-by-side
        // document connection it works for (the number locks it takes are that window's). A session setting that
        // was never set cannot be listed, so the names are those the server code keeps.
        static const char *const names[] = {"USERID",   "USERNAME", "CODFIRMA", "FIRMANAME", "FIRMA_LONG_NAME",
                                            "SUBUNITATE", "ANLUCRU", "LUNALUCRU", "ANTEMP",   "LUNATEMP",
                                            "EXE_VERSION", "DEBUGMODE", "CONNECTIONINDEX"};
        // Builds one SELECT that reads all the names in a single round trip, column i answering
        // names[i]. The argument true makes the server return null for a setting it does not know
        // instead of raising an error.
        String read;
        for (const char *n : names)
            read += String(read.isEmpty() ? "SELECT " : ", ") + "current_setting('PKG_GLOBALS." + n + "', true)";
        const std::unique_ptr<platform::DbResult> r = Execute(read.toUtf8(), {});
        // Only settings that have a value are passed on. With USERID 7 and CODFIRMA 12 alone set,
        // the text is "SELECT set_config('PKG_GLOBALS.USERID', '7', false),
        // set_config('PKG_GLOBALS.CODFIRMA', '12', false)"; false makes them last for the session,
        // not just the transaction.
        String set;
        for (int i = 0; i < int(std::size(names)); ++i)
            if (r->RowCount() > 0 && !r->IsNull(0, i))
                set += String(set.isEmpty() ? "SELECT " : ", ") + "set_config('PKG_GLOBALS." + names[i] + "', " +
                       QuotedStr(String::fromUtf8(r->Value(0, i))) + ", false)";
        // what else runs there may change it: sent each time then
        const bool acelasi = KnownRoutines && !set.isEmpty() && set == FAutonomousStare && !a.InTransaction();
        // Forgotten before sending, so that if ExecSQL raises, the next call sends the settings
        // again.
        FAutonomousStare.clear();
        if (!set.isEmpty() && !acelasi)
            a.ExecSQL(set);
        // a value set inside a transaction goes if it is rolled back
        if (KnownRoutines && !a.InTransaction())
            FAutonomousStare = set;
    }
    return a;
}

void TQlvSQLConnection::SetInstantaModul(int64_t Instanta, const String &Grup)
{
    // the group names a setting of the server: only the groups it keeps
    if (Grup != "MODUL" && Grup != "DOCUMENT")
        throw Exception("Grup de tabele de lucru necunoscut: " + Grup);
    TInstantaGrup &g = FInstante[Grup];
    // -1 while the server's value is in doubt: if Execute raises, the group stays at -1 and does
    // not show an instance the server may not have.
    g.Instanta = -1;
    Execute("SELECT set_config('PKG_GLOBALS.INSTANTA_" + Grup.toUtf8() + "', '" +
                QByteArray::number(qint64(Instanta)) + "', false)",
            {});
    g.Instanta = Instanta;
}

bool TQlvSQLConnection::UsesSessionTables(const String &Text)
{
    // a working table not made yet is this session's too
    if (const auto *w = dynamic_cast<const TQlvWorkingTables *>(Driver()->StatementWatcher()); w && w->Names(Text))
        return true;
    // Lists what this session has in its own temporary schema. A session that has made no
    // temporary table gets no rows.
    const std::unique_ptr<platform::DbResult> r =
        Execute("SELECT upper(relname) FROM pg_class WHERE relnamespace = pg_my_temp_schema()", {});
    if (r->RowCount() == 0)
        return false;
    const String up = UpperCase(Text);
    for (int i = 0; i < r->RowCount(); ++i)
    {
        const String name = String::fromUtf8(r->Value(i, 0));
        // Looks at every occurrence, accepting only whole identifiers. In "DELETE FROM TMP_X1" the
        // name TMP_X is found at 13, but position 18 holds "1", so it is another table. A name
        // inside a quoted literal counts as well, which merely keeps the statement on this
        // session.
        for (int at = Pos(name, up); at > 0; at = PosEx(name, up, at + 1))
        {
            const int end = at + Length(name);
            // Positions count from 1, so k - 1 indexes the character. A position before the start
            // or past the end is no identifier character, which lets a name at either edge of the
            // text match.
            auto ident = [&](int k) { return k >= 1 && k <= Length(up) && (up[k - 1].isLetterOrNumber() || up[k - 1] == u'_' || up[k - 1] == u'$'); };
            if (!ident(at - 1) && !ident(end))
                return true;
        }
    }
    return false;
}

// Prepares the command, then runs it one of four ways: a bare commit, on the second connection, in
// a transaction of its own, or plainly. The result is 0 whatever the statement changed; failure is
// told by the exception, which is traced and raised again.
int TQlvSQLConnection::ExecuteDirect(const String &Command, bool SkipTranslation)
{
    const String timing = "TQlvSQLConnection.Execute";
    qlvdata::ProcStart(timing);
    const TQlvDirectStatement st = QlvPrepareDirectSQL(Command, FAdmin, SkipTranslation, Quelvar_POSTGRES);
    if (Quelvar_POSTGRES)
        SetCmdExecMode(amBlocking);
    // Read before any guard below opens a transaction, so it tells the caller's state and picks
    // the matching form of the statement.
    const bool inTransaction = InTransaction();
    const String &text = inTransaction ? st.InTransactionText : st.Text;
    // Only the trace gets the masked form; the statement is run with its text as prepared.
    if (MsgHolderSQL)
        qlvdata::TraceSQL(QlvMaskSecrets(text));
    try
    {
        if (st.BareCommit)
        {
            // Only the transaction opened for statements sent outside any: a caller's own ends with its Commit.
            if (InImplicitTransaction())
                Commit();
        }
        else if (st.Autonomous && Quelvar_POSTGRES && !UsesSessionTables(st.Text))
        {
            // Seen by every session at once and kept whatever the caller's transaction does: a connection of
            // its own with the same identity, committed there.
            TQlvSQLConnection &a = AutonomousConnection();
            // The form for use outside a transaction is sent, even when the caller has one open,
            // because that transaction belongs to this connection and not to the second one.
            TTransactionGuard tx(a);
            a.ExecSQL(st.Text);
            tx.Commit();
        }
        else if (st.OwnTransaction)
        {
            // Alone: a transaction of its own. Inside the caller's: a savepoint, so a failure undoes only the
            // block and its work is committed when, and only if, the caller commits.
            TTransactionGuard tx(*this);
            ExecSQL(text);
            tx.Commit();
        }
        else
            ExecSQL(text);
        if (MsgHolderSQL)
            qlvdata::TraceElapsedSQL(String());
    }
    catch (Exception &E)
    {
        qlvdata::TraceMsg(E.Message(), "ExecuteDirect ");
        throw;
    }
    qlvdata::ProcEnd(timing);
    return 0;
}

namespace
{
const TVariabileSesiune *Record(TQlvSQLConnection *aConnection)
{
    // Null only when no connection is given and there is no main one; the accessors below then
    // return 0 or an empty text.
    TQlvSQLConnection *c = aConnection ? aConnection : Qlv32_MainSQLConnection;
    return c ? &c->VS : nullptr;
}
} // namespace

// Name serves as both the function's and the field's name, so a new accessor needs a field of
// exactly that name and type in the record. The value is returned as a copy.
#define QLV_ACCESSOR(Type, Name)                                                                                       \
    Type Name(TQlvSQLConnection *aConnection)                                                                          \
    {                                                                                                                  \
        const TVariabileSesiune *vs = Record(aConnection);                                                             \
        return vs ? vs->Name : Type();                                                                                 \
    }

QLV_ACCESSOR(int64_t, g_UserID)
QLV_ACCESSOR(int64_t, g_Subunitate)
QLV_ACCESSOR(int64_t, g_FirmaCurenta)
QLV_ACCESSOR(String, g_sUser)
QLV_ACCESSOR(String, g_denSubunitate)
QLV_ACCESSOR(String, g_DenFirmaPresc)
QLV_ACCESSOR(String, SysAdresaEmail)
QLV_ACCESSOR(String, SysNumeFirma)
QLV_ACCESSOR(String, SysCodFiscal)
QLV_ACCESSOR(String, SysNrRegCom)
QLV_ACCESSOR(String, SysContBanca)
QLV_ACCESSOR(String, SysContBancaTrez)
QLV_ACCESSOR(String, SysIDFirma)
QLV_ACCESSOR(String, SysAdresa)
QLV_ACCESSOR(String, SysOras)
QLV_ACCESSOR(String, SysJudet)
QLV_ACCESSOR(String, SysCapitalSocial)
QLV_ACCESSOR(String, SysCodPostal)
QLV_ACCESSOR(String, SysTelefon1)
QLV_ACCESSOR(String, SysTelefon2)
QLV_ACCESSOR(String, SysFax)
QLV_ACCESSOR(String, SysUserMail)
#undef QLV_ACCESSOR

void SysCheckReprezentat(TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = aConnection ? aConnection : Qlv32_MainSQLConnection;
    if (!c)
        return;
    TVariabileSesiune &vs = c->VS;
    // GetDateSkema fills the type and the code from the firm's row. Only type 0 with a code
    // present goes on to the query; a firm with no row has 0 for both and stops here.
    if (vs.SysTipReprezentant != 0 || vs.SysCodReprezentant == 0 || !vs.Reprez_Virgin)
        return;
    const String sql = QlvRepresentativeSQL(vs.SysCodReprezentant);
    std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
    q->SetConnection(c);
    q->SetSQLText(sql);
    q->Open();
    // A code that finds no row leaves all these fields empty and raises nothing.
    vs.Reprez_NumeFirma = Field(*q, "DEN_PART");
    vs.Reprez_eMail = Field(*q, "EMAIL");
    vs.Reprez_CodFiscal = Field(*q, "CODFISCAL");
    vs.Reprez_RegCom = Field(*q, "REGCOM");
    vs.Reprez_SIRUTA = Field(*q, "SIRUTA");
    vs.Reprez_Adresa = Field(*q, "ADRESA");
    vs.Reprez_DEN_LOCALIT = Field(*q, "DEN_LOCALIT");
    // This field and the next are read from SIMBAUTO and SIMBAUTOTARA, so those two columns must
    // stay in the query.
    vs.Reprez_Den_Judet = Field(*q, "SIMBAUTO");
    vs.Reprez_Den_Tara = Field(*q, "SIMBAUTOTARA");
    vs.Reprez_CodPostal = Field(*q, "CODPOSTAL");
}
