#pragma once
// The synchroniser between a remote and a local database of the suite, its table copier and the price
// take-over of one tray-agent tick.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TQlvLinkConnection;
class TStrings;
class TStringList;

enum TTipSincron : int32_t { tsModificari, tsStergeri };

// ---- settings and names the synchroniser builds SQL from ----

// A schema (or other) name that may be written into SQL as it stands: a letter or "_" first, then letters,
// digits or "_", at most 30 characters (the Oracle limit).
bool IsValidSchemaName(const String& Name);
// Raises EArgumentException naming Setting when Name is not a valid schema name.
void CheckSchemaName(const String& Name, const String& Setting);

// "host:port" -> host, port; a value with no ":", with two or more ":" or ending in ":" is the host, port "5432".
void SplitHostPort(const String& Value, String& Host, String& Port);
// The server of a remote connection name from the DB parameters file, section "POSTGRESQL" ("?" when missing).
void DecodificaPort(const String& RemoteDataBase, String& Host, String& Port);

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
void SetAppAccount(const TAppAccount& Account);

class TSincronizari
{
public:
    TSincronizari(const String& RemoteDataBase, const String& RemoteAdmin, bool useGlobalConnection);
    ~TSincronizari();
    TSincronizari(const TSincronizari&) = delete;
    TSincronizari& operator=(const TSincronizari&) = delete;

    bool ConnectRemote(bool SkipCreateTemps);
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
    static bool ExistaTabela(const String& NumeTabela, const String& Admin, TQlvLinkConnection* aConnection);

    // Makes table NumeTabela of the local schema equal to the remote rows (matched by the first column).
    void SincronizeazaTabela(const String& NumeTabela, const String& RemoteSqlText, TStrings* Modificari,
                             const String& LocalSqlText);

    const String& RemoteAdmin() const { return FRemoteAdmin; }
    const String& RemoteDataBase() const { return FRemoteDataBase; }
    TQlvLinkConnection* RemoteConnection() const { return FRemoteConnection; }
    TQlvLinkConnection* LocalConnection() const { return FLocalConnection; }
    const String& NumeTabela() const { return FNumeTabela; }

    TTipSincron TipSincronizare = tsModificari;
    int32_t TipPartImp = 0;
    int32_t TipArtImp = 0;
    bool FirmaRemoteBlocata = false;
    bool ConectareSuspendata = false;
    bool EroriConstangere = false;
    bool Mute = false;
    String VerCheckField;
    // Why the last ConnectRemote failed (muted callers trace it).
    String UltimaEroare;

private:
    bool FirmaBazaBlocata();

    String FRemoteDataBase;
    String FRemoteAdmin;
    String FNumeTabela;
    TQlvLinkConnection* FRemoteConnection = nullptr;
    TQlvLinkConnection* FLocalConnection = nullptr;
    bool FUseGlobalConnection = false;
    bool FConnected = false;
};

// The working tables of the price take-over, in the order in which they are copied and applied.
extern const char* const TabelePreturi[11];

// Takes over the prices that the central database queued for workstation CodPostRetail (one tray-agent tick).
void Tarvolin(int32_t CodPostRetail, bool& ConexiuneOK, int32_t& PreturiNoi, int32_t& PrelID, const String& FAdminBaza);

// The constants object's "AdminBaza" and "SkipMesajPretNou" when a constants object exists in the session;
// unset in the tray agent, which has none while prices are taken over.
extern std::function<bool(const String& Simbol, String& Valoare)> Tarvolin_ConstantaSesiune;

// Called after the central side prepared the prices of a take-over, before they are copied (tests queue a
// change "during" a tick here).
extern std::function<void()> OnPreturiPregatite;

// What the last price take-over measured (milliseconds on a monotonic clock).
struct TStatisticiPreluare
{
    int64_t Randuri = 0;         // rows copied into the local working tables
    int64_t OcteteCopiate = 0;   // their size in COPY's text form
    int64_t MsPregatire = 0;     // the central preparation
    int64_t MsCopiere = 0;       // reading the central tables and writing the local ones
    int64_t MsAplicare = 0;      // the local package and its commit
    int64_t MsMarcare = 0;       // marking the central queue
};
const TStatisticiPreluare& UltimaPreluare();
