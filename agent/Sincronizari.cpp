#include "agent/Sincronizari.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvProgres.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "session/ConstGlobals.h"
#include "session/QlvLink.h"
#include "tools/QlvTools.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <memory>
#include <unordered_map>

// ---------------------------------------------------------------------------------------------------------
// Names and settings

bool IsValidSchemaName(const String& Name)
{
    if (Name.isEmpty() || Name.size() > 30)
        return false;
    for (int i = 0; i < Name.size(); ++i)
    {
        const QChar c = Name[i];
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

void CheckSchemaName(const String& Name, const String& Setting)
{
    if (!IsValidSchemaName(Name))
        throw EArgumentException("Parametrul \"" + Setting + "\" nu este un nume de schema valid: \"" + Name + "\"");
}

void SplitHostPort(const String& Value, String& Host, String& Port)
{
    Host = Value;
    Port = "5432";
    if (!Value.contains(u':'))
        return;
    TStringList pieces;
    SpargeLinie(Value, u':', &pieces);
    if (pieces.Count() == 2)
    {
        Host = pieces[0];
        Port = pieces[1];
    }
}

void DecodificaPort(const String& RemoteDataBase, String& Host, String& Port)
{
    SplitHostPort(qlvdata::ReadValueWithDefault("POSTGRESQL", RemoteDataBase, "?", DBParamsFile), Host, Port);
}

namespace
{
TAppAccount g_AppAccountOverride;
} // namespace

TAppAccount AppAccount()
{
    if (!g_AppAccountOverride.User.isEmpty())
        return g_AppAccountOverride;
    TAppAccount a;
    a.User = Trim(qlvdata::ReadValueWithDefault("Configurari", "AppUser", "qlvapp", DBParamsFile));
    if (a.User.isEmpty())
        a.User = "qlvapp";
    a.Password = qlvdata::ReadValueWithDefault("Configurari", "AppPassword", a.User, DBParamsFile);
    return a;
}

void SetAppAccount(const TAppAccount& Account) { g_AppAccountOverride = Account; }

namespace
{
void Trace(const String& S, const String& SS = String()) { qlvdata::TraceMsg(S, SS); }

String Stamp() { return "[" + FormatDateTime("dd.mm.yyyy hh:nn:ss", Now()); }

void TraceStamped(const String& S) { Trace(Stamp() + S); }

void Info(const String& Text) { qlvdata::ShowMessage(Text, String(), qlvdata::TMsgDlgKind::Information); }

void UseAppAccount(TQlvLinkConnection* c)
{
    const TAppAccount a = AppAccount();
    c->SetParam("User_Name", a.User);
    c->SetParam("Password", a.Password);
}

String ErrorText(const std::exception& e)
{
    if (auto* x = dynamic_cast<const Exception*>(&e))
        return x->Message();
    return String::fromUtf8(e.what());
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The synchroniser

TSincronizari::TSincronizari(const String& RemoteDataBase, const String& RemoteAdmin, bool useGlobalConnection)
    : FRemoteDataBase(RemoteDataBase), FRemoteAdmin(RemoteAdmin)
{
    TQlvLinkConnection* main = MainLinkConnection();
    FRemoteConnection = new TQlvLinkConnection();
    FRemoteConnection->CloneProperties(main);
    UseAppAccount(FRemoteConnection);
    try
    {
        FRemoteConnection->SetAdmin(RemoteAdmin);
    }
    catch (const Exception&)
    {
        // Not an identifier: ConnectRemote refuses it and says why.
        FRemoteConnection->SetAdmin(String());
    }
    if (Quelvar_POSTGRES)
    {
        String host, port;
        DecodificaPort(RemoteDataBase, host, port);
        FRemoteConnection->SetParam("Server", host);
        FRemoteConnection->SetParam("Port", port);
        FRemoteConnection->SetParam("DriverID", "pg");
    }
    else
        FRemoteConnection->SetParam("DataBase", RemoteDataBase);

    FUseGlobalConnection = useGlobalConnection;
    if (useGlobalConnection)
        FLocalConnection = main;
    else
    {
        FLocalConnection = new TQlvLinkConnection();
        FLocalConnection->CloneProperties(main);
        UseAppAccount(FLocalConnection);
    }
}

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

bool TSincronizari::FirmaBazaBlocata()
{
    TLinkRows r = FRemoteConnection->Query("SELECT BLOCAT FROM QLVADMIN.FIRMA WHERE UPPER(SkemaFirma) = :p",
                                           {UpperCase(FRemoteAdmin)});
    const int64_t v = r.RowCount() ? r.AsInt64(0, 0) : 0;
    FirmaRemoteBlocata = v == 1;
    return FirmaRemoteBlocata;
}

bool TSincronizari::ConnectRemote(bool SkipCreateTemps)
{
    FConnected = false;
    bool result = false;
    FirmaRemoteBlocata = false;
    UltimaEroare.clear();
    if (!ConectareSuspendata)
    {
        FRemoteConnection->SetSkipCreateTemps(SkipCreateTemps);
        try
        {
            // The schema is written into the session's statements.
            CheckSchemaName(FRemoteAdmin, "SkemaBaza");
            FRemoteConnection->Open();
            if (Quelvar_POSTGRES)
                FRemoteConnection->ExecuteDirect("SET SEARCH_PATH TO PUBLIC, " + FRemoteConnection->Admin() +
                                                     ", QLVADMIN",
                                                 true);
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
                FRemoteConnection->Close();
            }
            else
            {
                result = true;
                if (g_IsFirmaQlvRetail && g_PostQlvRetail != 0)
                    SetRemoteUser();
            }
        }
        catch (const std::exception& e)
        {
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
    FConnected = result;
    return result;
}

bool TSincronizari::GetConnected()
{
    if (FConnected)
        return true;
    if (ConectareSuspendata)
        return false;
    return ConnectRemote(false);
}

void TSincronizari::DisconnectRemote()
{
    FRemoteConnection->Close();
    FConnected = false;
}

void TSincronizari::SetRemoteUser()
{
    const TQlvLinkConnection* main = MainLinkConnection();
    const int64_t userId = main ? main->UserID() : 0;
    const String userName = main ? main->UserName() : String();
    const int32_t id = int32_t((uint32_t(uint16_t(g_PostQlvRetail)) << 16) | uint32_t(uint16_t(userId)));
    // Called as routines with bound values, not as anonymous blocks with the values in their text.
    FRemoteConnection->CallProc("PKG_GLOBALS.SETUSERID", {int64_t(id)});
    FRemoteConnection->CallProc("PKG_GLOBALS.SETUSERNAME", {userName});
    if (FRemoteConnection->InTransaction())
        FRemoteConnection->Commit();
}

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
double AsFloat(const TLinkRows& r, int row, int col)
{
    if (r.RowCount() <= row || r.IsNull(row, col))
        return 0;
    return r.AsString(row, col).toDouble();
}
} // namespace

bool TSincronizari::UseMinVerBaza()
{
    if (VerCheckField.isEmpty())
        return false;
    TLinkRows r = FRemoteConnection->Query("SELECT * FROM " + FRemoteAdmin + ".VERSION");
    const int c = r.ColIndex(VerCheckField);
    if (c < 0)
        return false;
    return AsFloat(r, 0, c) > 0;
}

double TSincronizari::GetRemoteDataBaseVersion()
{
    TLinkRows r = FRemoteConnection->Query("SELECT * FROM " + FRemoteAdmin + ".VERSION");
    const int c = VerCheckField.isEmpty() ? -1 : r.ColIndex(VerCheckField);
    if (c >= 0 && UseMinVerBaza())
        return AsFloat(r, 0, c);
    const int v = r.ColIndex("Version");
    return v >= 0 ? AsFloat(r, 0, v) : 0;
}

double TSincronizari::GetLocalDataBaseVersion()
{
    TLinkRows r = FLocalConnection->Query("SELECT VERSION FROM <OWNER>.VERSION");
    return AsFloat(r, 0, 0);
}

bool TSincronizari::ExistaTabela(const String& NumeTabela, const String& Admin, TQlvLinkConnection* aConnection)
{
    const String saved = aConnection->Admin();
    aConnection->SetAdmin(Admin);
    std::vector<std::optional<String>> out;
    try
    {
        out = aConnection->CallProc("PKG_LIST_STRUCT.TmpExists", {TLinkParam::Null(), NumeTabela});
    }
    catch (...)
    {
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
String SQL_FromDualText() { return Quelvar_POSTGRES ? String() : String("FROM  DUAL"); }

const char* const TabeleArticoleProtejate[] = {"NART",          "NARTOBJ",       "NARTATR",  "NART1",
                                               "NARTOBJ1",      "DISCPROMORETAIL", "NATROBJ", "NARTIMPLICITE",
                                               "DOCUMENTE",     "NLOCALIT"};
const char* const TabeleParteneri[] = {"NPART",        "NPART1",   "NPARTCODFISC", "NPARTTR", "NPARTTR_LNK",
                                       "NPARTTR_LNK1", "NPARTDISC", "NPARTB",      "NAGENDA", "NAGENDA1"};
const char* const TabeleArticoleImp[] = {"NART",   "NART1",    "NARTOBJ",       "NARTAMB",   "DISCPROMORETAIL",
                                         "NARTATR", "NATROBJ", "NARTIMPLICITE", "CODEXTALT", "CODINTALT",
                                         "DOCUMENTE", "PRETM"};

template <size_t N>
bool InList(const char* const (&list)[N], const String& name)
{
    const String up = UpperCase(name);
    return std::any_of(std::begin(list), std::end(list), [&](const char* t) { return up == String::fromLatin1(t); });
}

// Keys are 64-bit everywhere in the suite.
int64_t KeyOf(const TLinkRows& r, int row)
{
    return r.AsInt64(row, 0);
}

platform::DbParam CellParam(const TLinkRows& r, int row, int col)
{
    platform::DbParam p;
    p.null = r.IsNull(row, col);
    if (!p.null)
        p.text = r.Raw(row, col);
    p.type = r.ColType(col);
    p.binary = p.type == platform::pgtype::Bytea;
    return p;
}

bool SameCell(const TLinkRows& a, int ra, const TLinkRows& b, int rb, int col)
{
    const bool na = a.IsNull(ra, col), nb = b.IsNull(rb, col);
    if (na || nb)
        return na == nb;
    return a.Raw(ra, col) == b.Raw(rb, col);
}

struct TPendingRows
{
    std::vector<platform::DbParamRow> Rows;
    std::vector<int64_t> Keys;
};
} // namespace

void TSincronizari::SincronizeazaTabela(const String& NumeTabela, const String& RemoteSqlText, TStrings* Modificari,
                                        const String& LocalSqlText)
{
    if (!Mute)
        ShowMsgHolder();
    Trace("Sincronizare " + NumeTabela);
    FNumeTabela = NumeTabela;
    // The progress window of an attended copy; closed however the copy ends.
    struct Progres
    {
        bool on = false;
        void Start(const String& msg, int count)
        {
            InitProgress(nullptr, nullptr, nullptr, msg, false);
            SetProgressMsg(msg, 0, std::max(0, count - 1), String());
            on = true;
        }
        void Step(int i)
        {
            if (on)
                RunProgress("Inregistrarea " + IntToStr(i));
        }
        ~Progres()
        {
            if (on)
                CloseProgress();
        }
    } progres;
    const String remoteSql = RemoteSqlText.isEmpty() ? "SELECT * FROM " + FRemoteAdmin + "." + NumeTabela
                                                     : RemoteSqlText;
    const String localSql = LocalSqlText.isEmpty() ? "SELECT * FROM <OWNER>." + NumeTabela : LocalSqlText;
    TLinkRows remote = FRemoteConnection->Query(remoteSql);
    TLinkRows local = FLocalConnection->Query(localSql);
    const int nCols = std::min(remote.ColCount(), local.ColCount());
    if (nCols == 0)
        return;

    std::unordered_map<int64_t, int> localByKey, remoteByKey;
    localByKey.reserve(size_t(local.RowCount()));
    for (int r = 0; r < local.RowCount(); ++r)
        localByKey.emplace(KeyOf(local, r), r);
    std::vector<int> remoteOrder(size_t(remote.RowCount()));
    for (int r = 0; r < remote.RowCount(); ++r)
    {
        remoteOrder[size_t(r)] = r;
        remoteByKey.emplace(KeyOf(remote, r), r);
    }
    std::stable_sort(remoteOrder.begin(), remoteOrder.end(),
                     [&](int a, int b) { return KeyOf(remote, a) < KeyOf(remote, b); });

    const bool fillModificari = Modificari && !(remote.RowCount() - local.RowCount() > 10);
    auto noteChanged = [&](int64_t key) {
        if (!fillModificari)
            return;
        const String k = IntToStr(key);
        if (Modificari->IndexOf(k) < 0)
            Modificari->Add(k);
    };

    TPendingRows appended, edited, deleted;
    const int lastLocalCol = local.ColCount();
    if (TipSincronizare == tsModificari)
    {
        if (!Mute)
            progres.Start("Verific modificari in " + NumeTabela, remote.RowCount());
        int nr = 0;
        for (int r : remoteOrder)
        {
            progres.Step(++nr);
            const int64_t key = KeyOf(remote, r);
            auto it = localByKey.find(key);
            const bool found = it != localByKey.end();
            platform::DbParamRow row;
            row.reserve(size_t(lastLocalCol) + 1);
            bool changed = !found;
            for (int c = 0; c < lastLocalCol; ++c)
            {
                if (c < remote.ColCount())
                {
                    // Large objects are never compared: they are always written.
                    if (found && c > 0 && (local.ColType(c) == platform::pgtype::Bytea ||
                                           !SameCell(remote, r, local, it->second, c)))
                        changed = true;
                    row.push_back(CellParam(remote, r, c));
                    row.back().type = local.ColType(c);
                    row.back().binary = row.back().type == platform::pgtype::Bytea;
                }
                else
                    row.push_back(found ? CellParam(local, it->second, c) : platform::DbParam{});
            }
            if (it == localByKey.end())
            {
                appended.Rows.push_back(std::move(row));
                appended.Keys.push_back(key);
                noteChanged(key);
            }
            else if (changed)
            {
                row.push_back(row[0]);
                edited.Rows.push_back(std::move(row));
                edited.Keys.push_back(key);
                noteChanged(key);
            }
        }
        if (SameText(NumeTabela, "NART") && TipArtImp == 0)
        {
            const int cm = local.ColIndex("CasaDeMarcat");
            for (int r = 0; cm >= 0 && r < local.RowCount(); ++r)
            {
                if (remoteByKey.count(KeyOf(local, r)))
                    continue;
                if (!local.IsNull(r, cm) && local.AsInt64(r, cm) == 0)
                    continue;
                platform::DbParamRow row;
                for (int c = 0; c < lastLocalCol; ++c)
                    row.push_back(CellParam(local, r, c));
                row[size_t(cm)].null = false;
                row[size_t(cm)].text = "0";
                row.push_back(row[0]);
                edited.Rows.push_back(std::move(row));
                edited.Keys.push_back(KeyOf(local, r));
            }
        }
    }
    else
    {
        const bool protectedTable = InList(TabeleArticoleProtejate, NumeTabela) ||
                                    (TipPartImp == 1 && InList(TabeleParteneri, NumeTabela)) ||
                                    (TipArtImp == 1 && InList(TabeleArticoleImp, NumeTabela));
        if (!Mute)
            progres.Start("Verific stergeri in " + NumeTabela, local.RowCount());
        if (!protectedTable)
            for (int r = 0; r < local.RowCount(); ++r)
            {
                progres.Step(r + 1);
                const int64_t key = KeyOf(local, r);
                if (remoteByKey.count(key))
                    continue;
                if (SameText(NumeTabela, "NCONT"))
                    FLocalConnection->Exec("UPDATE NCONT SET CODPARINTE = NULL WHERE CODPARINTE = " + IntToStr(key));
                deleted.Rows.push_back({CellParam(local, r, 0)});
                deleted.Keys.push_back(key);
            }
    }

    // Array statements, one execution per batch.
    const String S = FLocalConnection->Admin();
    const String firstCol = local.ColName(0);
    const int batch = Quelvar_POSTGRES ? 1000 : 10000;
    auto params = [](int from, int count) {
        String p;
        for (int i = 0; i < count; ++i)
            p += (i ? "," : "") + QString(":P%1").arg(from + i);
        return p;
    };
    auto apply = [&](const String& sql, const TPendingRows& rows) {
        for (size_t first = 0; first < rows.Rows.size(); first += size_t(batch))
        {
            const size_t last = std::min(rows.Rows.size(), first + size_t(batch));
            std::unique_ptr<EDBEngineError> err;
            int failed = -1;
            bool ok = false;
            String text;
            try
            {
                ok = FLocalConnection->ExecRows(sql, rows.Rows, int(first), int(last), err, failed);
            }
            catch (const EDBEngineError& e)
            {
                err = std::make_unique<EDBEngineError>(e);
                failed = int(first);
            }
            if (ok)
                continue;
            const int at = failed >= 0 ? failed : int(first);
            Trace(firstCol + " : " + IntToStr(rows.Keys[size_t(at)]) + "..." + (err ? err->Message() : String()),
                  "Eroare Apply updates");
            EroriConstangere = true;
        }
    };
    if (TipSincronizare == tsModificari)
    {
        String names;
        for (int c = 0; c < lastLocalCol; ++c)
            names += (c ? "," : "") + local.ColName(c);
        apply("INSERT INTO " + S + "." + NumeTabela + " VALUES (" + params(0, lastLocalCol) + ")", appended);
        apply("UPDATE " + S + "." + NumeTabela + " SET " + "  (  " + names + ")" + " = (SELECT " +
                  params(0, lastLocalCol) + " " + SQL_FromDualText() + ")" + "\r" + "WHERE \r" + firstCol + "=:P" +
                  QString::number(lastLocalCol),
              edited);
    }
    else
        apply("DELETE FROM " + S + "." + NumeTabela + " WHERE " + firstCol + " = :P0", deleted);
}

// ---------------------------------------------------------------------------------------------------------
// Price take-over of one tick

const char* const TabelePreturi[11] = {"TMP_NART",  "TMP_NTAXE", "TMP_NART1",    "TMP_NARTOBJ",
                                       "TMP_NARTOBJ1", "TMP_NUM", "TMP_NUM1",     "TMP_PRETM",
                                       "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT"};

std::function<bool(const String& Simbol, String& Valoare)> Tarvolin_ConstantaSesiune;
std::function<void()> OnPreturiPregatite;

namespace
{
TStatisticiPreluare g_Statistici;

int64_t Ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

const TStatisticiPreluare& UltimaPreluare() { return g_Statistici; }

namespace
{
const char* const TabeleTemporarePG[12] = {"TMP_NART",     "TMP_NART1", "TMP_NTAXE",    "TMP_NARTOBJ",
                                           "TMP_NARTOBJ1", "TMP_NUM",   "TMP_NUM1",     "TMP_PRETM",
                                           "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT", "TMP_AL_REFRESH"};

// One central working table as read, ready for COPY into the local one.
struct TTabelaCopiata
{
    String Nume;
    TLinkRows Rows;
};

QByteArray CopyText(const TLinkRows& r)
{
    QByteArray out;
    const int cols = r.ColCount();
    out.reserve(r.RowCount() * cols * 8);
    platform::DbParam p;
    for (int row = 0; row < r.RowCount(); ++row)
    {
        for (int c = 0; c < cols; ++c)
        {
            if (c)
                out += '\t';
            p.null = r.IsNull(row, c);
            p.text = p.null ? QByteArray() : r.Raw(row, c);
            p.binary = r.ColType(c) == platform::pgtype::Bytea;
            platform::AppendCopyValue(out, p);
        }
        out += '\n';
    }
    return out;
}

// Every row of the tables from `from` on that the local database refuses, each with the server's reason.
int RaporteazaRanduriRefuzate(TQlvLinkConnection* local, const std::vector<TTabelaCopiata>& tabele, size_t from)
{
    int refuzate = 0;
    for (size_t t = from; t < tabele.size(); ++t)
    {
        const TLinkRows& r = tabele[t].Rows;
        if (r.RowCount() == 0)
            continue;
        String params;
        for (int c = 0; c < r.ColCount(); ++c)
            params += (c ? "," : "") + QString(":P%1").arg(c);
        std::vector<platform::DbParamRow> rows;
        rows.reserve(size_t(r.RowCount()));
        for (int row = 0; row < r.RowCount(); ++row)
        {
            platform::DbParamRow pr;
            for (int c = 0; c < r.ColCount(); ++c)
                pr.push_back(CellParam(r, row, c));
            rows.push_back(std::move(pr));
        }
        const String sql = "INSERT INTO " + tabele[t].Nume + " VALUES (" + params + ")";
        int first = 0;
        const int last = int(rows.size());
        while (first < last)
        {
            std::unique_ptr<EDBEngineError> err;
            int failed = -1;
            if (local->ExecRows(sql, rows, first, last, err, failed))
                break;
            ++refuzate;
            TraceStamped("] Eroare preluare preturi : randul " + tabele[t].Nume + " " + r.ColName(0) + " = " +
                         r.AsString(failed, 0) + " refuzat de baza retail : " + (err ? err->Message() : String()));
            first = failed + 1;
        }
    }
    return refuzate;
}

// Copies the prepared tables, applies them locally and marks the queue rows it saw. False: nothing applied.
bool PreiaPreturi(TSincronizari& S, int32_t CodPostRetail, const String& A, int32_t& PrelID)
{
    TQlvLinkConnection* remote = S.RemoteConnection();
    TQlvLinkConnection* local = S.LocalConnection();
    const String cod = IntToStr(CodPostRetail);

    g_Statistici = TStatisticiPreluare();
    int64_t t0 = Ms();
    remote->ExecuteDirect("BEGIN <PERFORM> " + A + ".PKG_POSTRETAIL.PREPARE_TEMP_PRETURI(" + cod + ");END;");
    g_Statistici.MsPregatire = Ms() - t0;

    // The preparation keeps the queue rows it saw; only those are marked later, so a change queued meanwhile
    // stays pending for the next tick.
    TLinkRows vazute = remote->Query("SELECT COUNT(*) FROM TMP_SYNCPRETRETAIL");
    const int64_t nrVazute = vazute.RowCount() ? vazute.AsInt64(0, 0) : 0;
    if (OnPreturiPregatite)
        OnPreturiPregatite();

    t0 = Ms();
    // The central tables are read (and turned into COPY text) on a second thread while the local connection
    // writes the previous one: each connection is still used by one thread at a time.
    std::vector<TTabelaCopiata> tabele(11);
    std::vector<std::promise<QByteArray>> gata(11);
    std::vector<std::future<QByteArray>> date;
    for (auto& p : gata)
        date.push_back(p.get_future());
    std::thread cititor([&] {
        for (size_t t = 0; t < 11; ++t)
        {
            try
            {
                tabele[t].Nume = String::fromLatin1(TabelePreturi[t]);
                tabele[t].Rows = remote->QueryRaw("SELECT DISTINCT * FROM " + tabele[t].Nume);
                gata[t].set_value(CopyText(tabele[t].Rows));
            }
            catch (...)
            {
                gata[t].set_exception(std::current_exception());
            }
        }
    });
    struct Join
    {
        std::thread& t;
        ~Join()
        {
            if (t.joinable())
                t.join();
        }
    } join{cititor};

    PrelID = -1;
    local->StartTransaction();
    size_t esuata = tabele.size();
    String motiv;
    std::exception_ptr eroareCitire;
    for (size_t t = 0; t < tabele.size(); ++t)
    {
        QByteArray data;
        try
        {
            data = date[t].get();
        }
        catch (...)
        {
            eroareCitire = std::current_exception();
            break;
        }
        if (data.isEmpty())
            continue;
        try
        {
            g_Statistici.Randuri += tabele[t].Rows.RowCount();
            g_Statistici.OcteteCopiate += data.size();
            local->CopyIn(tabele[t].Nume, data);
        }
        catch (const EDBEngineError& e)
        {
            esuata = t;
            motiv = e.Message();
            break;
        }
    }
    for (size_t t = 0; t < date.size(); ++t)
        if (date[t].valid())
            date[t].wait();
    cititor.join();
    if (eroareCitire)
    {
        local->Rollback();
        std::rethrow_exception(eroareCitire);
    }
    if (esuata < tabele.size())
    {
        // No price of this take-over is applied while any row is refused: the queue stays pending.
        local->Rollback();
        const int n = RaporteazaRanduriRefuzate(local, tabele, esuata);
        if (n == 0)
            TraceStamped("] Eroare preluare preturi : " + tabele[esuata].Nume + " : " + motiv);
        TraceStamped("] Eroare preluare preturi : preturile nu au fost aplicate; " + IntToStr(nrVazute) +
                     " modificari raman in asteptare");
        return false;
    }

    g_Statistici.MsCopiere = Ms() - t0;
    t0 = Ms();
    try
    {
        const auto out = local->CallProc("PKG_POSTRETAIL.PREIA_PRETURI_NOI", {cod, TLinkParam::Null()});
        const int64_t id = out.size() > 1 && out[1] ? StrToInt64Def(Copy(*out[1], 1, Pos(".", *out[1] + ".") - 1), -1)
                                                    : -1;
        // The applied prices must be stored before the central rows say so.
        local->Commit();
        PrelID = int32_t(id);
    }
    catch (const std::exception& e)
    {
        local->Rollback();
        PrelID = -1;
        TraceStamped("] Eroare PKG_POSTRETAIL.PREIA_PRETURI_NOI : " + ErrorText(e));
        return false;
    }

    g_Statistici.MsAplicare = Ms() - t0;
    t0 = Ms();
    remote->StartTransaction();
    try
    {
        // The rows the preparation saw are still listed in this session's table.
        remote->Exec("UPDATE " + A + ".SYNCPRETRETAIL SET SINCRONIZAT = 1 WHERE CODPOSTRETAIL = " + cod +
                     " AND CODSYNCPRET IN (SELECT CODSYNCPRET FROM TMP_SYNCPRETRETAIL)");
        remote->Commit();
    }
    catch (...)
    {
        remote->Rollback();
        throw;
    }
    g_Statistici.MsMarcare = Ms() - t0;
    return true;
}

// The local users are told which prices changed (message tables of the local administration schema).
void AnuntaModificari(TQlvLinkConnection* local, int32_t PrelID)
{
    TLinkRows r = local->Query("SELECT \r  O.DENUMIRE, \r  S.PRETNOU, \r  TO_CHAR(S.DATA, 'dd.mm.yyyy hh:mI:ss') AS DATA "
                               "\rFROM \r  <OWNER>.NARTOBJ O, \r  <OWNER>.SYNCPRETRETAIL S \rWHERE \r   S.IDPRELUARE    = " +
                               IntToStr(PrelID) + "\r" + "   AND S.CODOBIECT = O.CODOBIECT \r" + "ORDER BY \r" +
                               " S.DATA, O.DENUMIRE");
    if (r.RowCount() == 0)
        return;
    String text;
    for (int i = 0; i < r.RowCount(); ++i)
        text += r.AsString(i, 2) + " ... " + "Modificare de pret la : " + r.AsString(i, 0) + "   Pret nou " +
                r.AsString(i, 1) + "\r\n";
    if (text.size() > 4000)
        text = text.left(4000);
    TLinkRows users = local->Query("SELECT * FROM QLVADMIN.UTILIZATOR");
    if (users.RowCount() == 0)
        return;
    // The message tables are shared by every session: only this session's rows are cleared.
    const String alSesiunii = Quelvar_POSTGRES ? String(" WHERE SESIUNE = pg_backend_pid()") : String();
    local->Exec("DELETE FROM QLVADMIN.TMP_MESAJE" + alSesiunii);
    local->Exec("DELETE FROM QLVADMIN.TMP_MESAJE1" + alSesiunii);
    try
    {
        local->Exec("INSERT INTO QLVADMIN.TMP_MESAJE (Text, Msg, From_User, SkemaFirma, DATAAFIS, Tip_Mesaj) VALUES "
                    "(:t, :m, 'BAZA', :s, :d, -1)",
                    {text, text, local->Admin(), FormatDateTime("dd.mm.yyyy hh:nn", Now())});
        const int u = users.ColIndex("UserName");
        for (int i = 0; u >= 0 && i < users.RowCount(); ++i)
            local->Exec("INSERT INTO QLVADMIN.TMP_MESAJE1 (To_User, Sters, Citit) VALUES (:u, 0, 0)",
                        {users.AsString(i, u)});
        local->ExecuteDirect("BEGIN <PERFORM> QLVADMIN.PKG_MESAJE.GET_MESAJ_RETAIL(); END;");
    }
    catch (const std::exception&)
    {
    }
}
} // namespace

void Tarvolin(int32_t CodPostRetail, bool& ConexiuneOK, int32_t& PreturiNoi, int32_t& PrelID, const String& FAdminBaza)
{
    String A = FAdminBaza;
    if (A.isEmpty() && Tarvolin_ConstantaSesiune)
        Tarvolin_ConstantaSesiune("AdminBaza", A);
    PreturiNoi = 0;
    PrelID = -1;
    if (A.isEmpty())
        return;
    CheckSchemaName(A, "SkemaBaza");

    TSincronizari S("QUELVARBAZA", A, false);
    S.Mute = true;
    if (!S.ConnectRemote(true))
    {
        ConexiuneOK = false;
        TraceStamped("] Eroare conectare la serverul QUELVARBAZA : " + S.UltimaEroare);
        return;
    }
    ConexiuneOK = true;

    TQlvLinkConnection* remote = S.RemoteConnection();
    TQlvLinkConnection* local = S.LocalConnection();
    TLinkRows count = remote->Query("SELECT COUNT(*) FROM " + A + ".SYNCPRETRETAIL WHERE CODPOSTRETAIL = " +
                                    IntToStr(CodPostRetail) + " AND COALESCE(SINCRONIZAT, 0) = 0");
    PreturiNoi = int32_t(count.RowCount() ? count.AsInt64(0, 0) : 0);
    if (PreturiNoi == 0)
        return;

    if (Quelvar_POSTGRES)
    {
        local->SetSkipCreateTemps(true);
        CheckSchemaName(local->Admin(), "SkemaRetail");
        for (const char* t : TabeleTemporarePG)
        {
            remote->Exec("CALL " + A + ".CREATE_QLV_TEMP('" + String::fromLatin1(t) + "')");
            local->Exec("CALL " + local->Admin() + ".CREATE_QLV_TEMP('" + String::fromLatin1(t) + "')");
        }
    }

    if (!PreiaPreturi(S, CodPostRetail, A, PrelID))
        return;

    String skip;
    if (Tarvolin_ConstantaSesiune && !(Tarvolin_ConstantaSesiune("SkipMesajPretNou", skip) && Trim(skip) == "1"))
        AnuntaModificari(local, PrelID);

    // The cached monthly prices are rebuilt only when prices really changed.
    Reset_Luna_Flags("PRETM_FLG", MainLinkConnection());
}
