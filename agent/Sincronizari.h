#pragma once
// The synchroniser between a remote and a local database of the suite, its table copier, the price
// take-over of one tray-agent tick, remote posting and pulling of documents, loyalty points, and the central
// client's take-over of a workstation's partners and retail invoices.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <vector>

class TQlvSQLConnection;
class TQlvSQLRows;
struct TRanduriLucru;
class TStrings;
class TStringList;
class TObject;
class TQlvDBStoredProc;

enum TTipSincron : int32_t
{
    tsModificari,
    tsStergeri
};

// ---- the agent's log ----

// A line of the message window as the agent writes it: "[dd.mm.yyyy hh:nn:ss] " and the text on one line (line
// breaks of a server's error folded in); a text that starts with "]" follows the stamp as it stands, a line that
// has its stamp already keeps it.
String LinieCuOra(const String &Text);
// Traces LinieCuOra(Text); while Tarvolin_LiniiProprii is set, into the open message window whatever its trace
// switch says.
void TraceStamped(const String &Text);
// Set by the agent's form: its own lines are its log, while the framework's trace lines (list steps, timing
// marks) stay behind the trace switch.
extern bool Tarvolin_LiniiProprii;

// ---- settings and names the synchroniser builds SQL from ----

// A schema (or other) name that may be written into SQL as it stands: a letter or "_" first, then letters,
// digits or "_", at most 30 characters (the Oracle limit).
bool IsValidSchemaName(const String &Name);
// Raises EArgumentException naming Setting when Name is not a valid schema name.
void CheckSchemaName(const String &Name, const String &Setting);

// "host:port" -> host, port; a value with no ":", with two or more ":" or ending in ":" is the host, port "5432".
void SplitHostPort(const String &Value, String &Host, String &Port);
// The server of a remote connection name from the DB parameters file, section "POSTGRESQL" ("?" when missing).
void DecodificaPort(const String &RemoteDataBase, String &Host, String &Port);

// The application database account of the suite. Both values are settings (section "Configurari" of the DB
// parameters file, keys "AppUser" and "AppPassword"); the password defaults to the user name, which
// defaults to "qlvapp".
struct TAppAccount
{
    String User;
    String Password;
};
TAppAccount AppAccount();
// Overrides the settings (tests, tools); an empty user goes back to the settings.
void SetAppAccount(const TAppAccount &Account);

// One table to pull: the rows of SqlText ("<OWNER>" stands for the schema) into DestTablename.
struct TRecInfoSincron
{
    String DestTablename;
    QByteArray SqlText;
    bool TestIfExists = false;
};

// A working table of a data module as the module holds it: its name and its rows.
struct TTabelaLucru
{
    String TableName;
    const TQlvSQLRows *Rows = nullptr;
};

class TSincronizari
{
public:
    TSincronizari(const String &RemoteDataBase, const String &RemoteAdmin, bool useGlobalConnection);
    ~TSincronizari();
    TSincronizari(const TSincronizari &) = delete;
    TSincronizari &operator=(const TSincronizari &) = delete;

    bool ConnectRemote(bool SkipCreateTemps);
    // When E came from losing the remote database, raises an error that names it; otherwise returns.
    void VerificaLegatura(const std::exception &E) const;
    bool GetConnected();
    bool Connected() { return GetConnected(); }
    void SetConnected(bool v) { FConnected = v; }
    void DisconnectRemote();
    void SetRemoteUser();
    bool DoConectareRemote();
    double GetRemoteDataBaseVersion();
    bool UseMinVerBaza();
    double GetLocalDataBaseVersion();
    double RemoteDataBaseVersion() { return GetRemoteDataBaseVersion(); }
    bool RemoteUseMinVer() { return UseMinVerBaza(); }
    double LocalDataBaseVersion() { return GetLocalDataBaseVersion(); }
    static bool ExistaTabela(const String &NumeTabela, const String &Admin, TQlvSQLConnection *aConnection);

    // Makes table NumeTabela of the local schema equal to the remote rows (matched by the first column).
    void SincronizeazaTabela(const String &NumeTabela, const String &RemoteSqlText, TStrings *Modificari,
                             const String &LocalSqlText);

    const String &RemoteAdmin() const { return FRemoteAdmin; }
    const String &RemoteDataBase() const { return FRemoteDataBase; }
    TQlvSQLConnection *RemoteConnection() const { return FRemoteConnection; }
    TQlvSQLConnection *LocalConnection() const { return FLocalConnection; }
    const String &NumeTabela() const { return FNumeTabela; }

    // Loyalty points (remote = the central firm, local = the workstation).
    void SetPunctePart(int32_t CodPart);
    void GetPuncteAltePosturiRetail(int32_t CodPart, int32_t &altePuncte, double &alteValPuncte);
    // Replaces Tmp (structure and rows) by the partner's points per workstation and scheme.
    void GetListaPuncteAltePosturi(int32_t CodPart, TQlvSQLRows &Tmp);

    // Remote posting and pulling of documents.
    void SincronizeazaInregistrari(const std::vector<TRecInfoSincron> &ListaTabele);
    void GetDataFromIesiri(int64_t RecID, bool Test_If_Exists);
    void GetDataFromNPart(int64_t RecID, bool Test_If_Exists);
    void GetDataFromCarneteDB(int64_t RecID, bool Test_If_Exists);
    // Pulls record RecID of the data module kind Kind ("TIesiriDB", "TDBPart", "TCarneteDB"; others: nothing);
    // false when the pull raised.
    bool GetDataFromRemoteDatabase(int64_t RecID, const String &Kind, bool TestIfExists);
    // Copies the module's working tables into the remote session: those the remote side does not have are skipped.
    void MoveDataToRemoteTemp(const std::vector<TTabelaLucru> &Tabele);
    // Posts through the remote server: working tables copied, ProcName called there with (P1, P2); LastID is
    // the id it returns, and a positive one is pulled back into the local database.
    void OnRemotePostDatamodule(const String &Kind, const std::vector<TTabelaLucru> &Tabele, const String &ProcName,
                                int64_t P1, int64_t P2, int64_t &LastID);
    void OnRemoteRefreshRecord(const String &Kind, int64_t LastID);
    // The same as the table's event handlers: Sender is the table, its owner the data module (whose class
    // name is the kind and whose open TQlvDBTables are the working tables); P1, P2 are the procedure's
    // first two parameters.
    void OnRemotePostDatamodule(TObject *Sender, TQlvDBStoredProc *OriginalStoredProc, int64_t &LastID);
    void OnRemoteRefreshRecord(TObject *Sender, int64_t LastID);
    void MoveDataToRemoteTemp(TObject *Sender);
    bool GetDataFromRemoteDatabase(int64_t RecID, TObject *Sender, bool TestIfExists);

    TTipSincron TipSincronizare = tsModificari;
    int32_t TipPartImp = 0;
    int32_t TipArtImp = 0;
    bool FirmaRemoteBlocata = false;
    bool ConectareSuspendata = false;
    bool EroriConstangere = false;
    bool Mute = false;
    // Off: the table copier does not trace each table it copies (the caller says what it wrote).
    bool TraseazaTabele = true;
    String VerCheckField;
    // Why the last ConnectRemote failed (muted callers trace it).
    String UltimaEroare;

private:
    bool FirmaBazaBlocata();
    void CopiazaInSesiuneaRemote(const TRanduriLucru &t);
    void RemotePost(const String &Kind, const String &ProcName, int64_t P1, int64_t P2, int64_t &LastID);

    String FRemoteDataBase;
    String FRemoteAdmin;
    String FNumeTabela;
    TQlvSQLConnection *FRemoteConnection = nullptr;
    TQlvSQLConnection *FLocalConnection = nullptr;
    bool FUseGlobalConnection = false;
    bool FConnected = false;
};

// The working tables of the price take-over, in the order in which they are copied and applied.
extern const char *const TabelePreturi[11];

// Takes over the prices that the central database queued for workstation CodPostRetail (one tray-agent tick).
void Tarvolin(int32_t CodPostRetail, bool &ConexiuneOK, int32_t &PreturiNoi, int32_t &PrelID, const String &FAdminBaza);

// The constants object's "AdminBaza" and "SkipMesajPretNou" (read without messages); false when the session has
// no constants object, as the tray agent while it takes prices over.
// Installed by session/SystemHooks.
extern std::function<bool(const String &Simbol, String &Valoare)> Tarvolin_ConstantaSesiune;

// Called after the central side prepared the prices of a take-over, before they are copied (tests queue a
// change "during" a tick here).
extern std::function<void()> OnPreturiPregatite;
// Called after the retail database committed the prices of a take-over, before the central queue is marked.
extern std::function<void()> OnPreturiAplicate;

// What the last price take-over measured (milliseconds on a monotonic clock).
struct TStatisticiPreluare
{
    int64_t Randuri = 0;       // rows copied into the local working tables
    int64_t OcteteCopiate = 0; // their size in COPY's text form
    int64_t MsPregatire = 0;   // the central preparation
    int64_t MsCopiere = 0;     // reading the central tables and staging them locally
    int64_t MsAplicare = 0;    // after the copy: the rest of the local package and the commit
    int64_t MsPachetLocal = 0; // of which the local package alone
    int64_t MsPachetIntreg = 0; // the local package from its start (beside the copy) to its end
    int64_t MsMarcare = 0;     // marking the central queue
    int64_t Refuzate = 0;      // rows the retail database refused
};
const TStatisticiPreluare &UltimaPreluare();

// ---- the central client's take-over of a workstation (remote = the workstation, local = the main connection) ----

// Appends every row of Sursa to table Dest of Conn, column i from column i; rows the server refuses are left out.
// Returns the number of rows written.
int CopyData(const TQlvSQLRows &Sursa, TQlvSQLConnection *Conn, const String &Dest);

// Points of partner CodPart at the other workstations, from the central firm (constant "AdminBaza").
void CheckPuncteAltePosturiRetail(int32_t CodPart, int32_t &altePuncte, double &alteValPuncte);
void CheckListaPuncteAltePosturi(int32_t CodPart, TQlvSQLRows &Tmp);
// Takes over all point totals of workstation CodPostRetail into the central TOTALPUNCTE.
void GetPuncteRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t CodPostRetail);

// Partners new (TipUpdate 0) or changed at the workstation; Modificari -1 when the take-over failed.
void GetPartRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t TipUpdate, int32_t &Modificari);
// Retail invoices new (TipUpdate 0) or changed, with their treasury records.
void GetFactRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t TipUpdate, int32_t &Modificari,
                   int32_t &ModifTrezor, int32_t &FacturiRetur);
// The receipts take-over's order: partners new, partners changed, invoices new, invoices changed, points.
struct TPreluareRetail
{
    int32_t PartNoi = 0, PartModificati = 0, FactNoi = 0, FactModificate = 0;
    int32_t TrezorNoi = 0, TrezorModificate = 0, Retururi = 0;
};
TPreluareRetail PreiaPostRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t CodPostRetail);

// Called after each working table of a take-over is copied ("centru:TMP_X" to the centre, "retail:TMP_X" back).
extern std::function<void(const String &Pas)> OnPasPreluareRetail;
