#include "agent/Sincronizari.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte3.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/Driver.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "session/ConstGlobals.h"
#include "session/QlvLink.h"
#include "tools/QlvTools.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <unordered_map>

// ---------------------------------------------------------------------------------------------------------
// Names and settings

bool IsValidSchemaName(const String &Name)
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

void CheckSchemaName(const String &Name, const String &Setting)
{
    if (!IsValidSchemaName(Name))
        throw EArgumentException("Parametrul \"" + Setting + "\" nu este un nume de schema valid: \"" + Name + "\"");
}

void SplitHostPort(const String &Value, String &Host, String &Port)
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

void DecodificaPort(const String &RemoteDataBase, String &Host, String &Port)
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

void SetAppAccount(const TAppAccount &Account)
{
    g_AppAccountOverride = Account;
}

namespace
{
void Trace(const String &S, const String &SS = String())
{
    qlvdata::TraceMsg(S, SS);
}

String Stamp()
{
    return "[" + FormatDateTime("dd.mm.yyyy hh:nn:ss", Now());
}

void TraceStamped(const String &S)
{
    Trace(Stamp() + S);
}

void Info(const String &Text)
{
    qlvdata::ShowMessage(Text, String(), qlvdata::TMsgDlgKind::Information);
}

void UseAppAccount(TQlvLinkConnection *c)
{
    const TAppAccount a = AppAccount();
    c->SetParam("User_Name", a.User);
    c->SetParam("Password", a.Password);
}

String ErrorText(const std::exception &e)
{
    if (auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    return String::fromUtf8(e.what());
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// The synchroniser

TSincronizari::TSincronizari(const String &RemoteDataBase, const String &RemoteAdmin, bool useGlobalConnection)
    : FRemoteDataBase(RemoteDataBase), FRemoteAdmin(RemoteAdmin)
{
    TQlvLinkConnection *main = MainLinkConnection();
    FRemoteConnection = new TQlvLinkConnection();
    FRemoteConnection->CloneProperties(main);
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
                FRemoteConnection->Close();
            }
            else
            {
                result = true;
                if (g_IsFirmaQlvRetail && g_PostQlvRetail != 0)
                    SetRemoteUser();
            }
        }
        catch (const std::exception &e)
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
    const TQlvLinkConnection *main = MainLinkConnection();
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
double AsFloat(const TLinkRows &r, int row, int col)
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

bool TSincronizari::ExistaTabela(const String &NumeTabela, const String &Admin, TQlvLinkConnection *aConnection)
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
String SQL_FromDualText()
{
    return Quelvar_POSTGRES ? String() : String("FROM  DUAL");
}

const char *const TabeleArticoleProtejate[] = {"NART",      "NARTOBJ",         "NARTATR", "NART1",
                                               "NARTOBJ1",  "DISCPROMORETAIL", "NATROBJ", "NARTIMPLICITE",
                                               "DOCUMENTE", "NLOCALIT"};
const char *const TabeleParteneri[] = {"NPART",        "NPART1",    "NPARTCODFISC", "NPARTTR", "NPARTTR_LNK",
                                       "NPARTTR_LNK1", "NPARTDISC", "NPARTB",       "NAGENDA", "NAGENDA1"};
const char *const TabeleArticoleImp[] = {"NART",      "NART1",   "NARTOBJ",       "NARTAMB",   "DISCPROMORETAIL",
                                         "NARTATR",   "NATROBJ", "NARTIMPLICITE", "CODEXTALT", "CODINTALT",
                                         "DOCUMENTE", "PRETM"};

template <size_t N> bool InList(const char *const (&list)[N], const String &name)
{
    const String up = UpperCase(name);
    return std::any_of(std::begin(list), std::end(list), [&](const char *t) { return up == String::fromLatin1(t); });
}

// Keys are 64-bit everywhere in the suite.
int64_t KeyOf(const TLinkRows &r, int row)
{
    return r.AsInt64(row, 0);
}

platform::DbParam CellParam(const TLinkRows &r, int row, int col)
{
    platform::DbParam p;
    p.null = r.IsNull(row, col);
    if (!p.null)
        p.text = r.Raw(row, col);
    p.type = r.ColType(col);
    p.binary = p.type == platform::pgtype::Bytea;
    return p;
}

bool SameCell(const TLinkRows &a, int ra, const TLinkRows &b, int rb, int col)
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

void TSincronizari::SincronizeazaTabela(const String &NumeTabela, const String &RemoteSqlText, TStrings *Modificari,
                                        const String &LocalSqlText)
{
    if (!Mute)
        ShowMsgHolder();
    Trace("Sincronizare " + NumeTabela);
    FNumeTabela = NumeTabela;
    // The progress window of an attended copy; closed however the copy ends.
    struct Progres
    {
        bool on = false;
        void Start(const String &msg, int count)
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
    const String remoteSql =
        RemoteSqlText.isEmpty() ? "SELECT * FROM " + FRemoteAdmin + "." + NumeTabela : RemoteSqlText;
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
    auto noteChanged = [&](int64_t key)
    {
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
                    if (found && c > 0 &&
                        (local.ColType(c) == platform::pgtype::Bytea || !SameCell(remote, r, local, it->second, c)))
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
    auto params = [](int from, int count)
    {
        String p;
        for (int i = 0; i < count; ++i)
            p += (i ? "," : "") + QString(":P%1").arg(from + i);
        return p;
    };
    auto apply = [&](const String &sql, const TPendingRows &rows)
    {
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
            catch (const EDBEngineError &e)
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

const char *const TabelePreturi[11] = {"TMP_NART",     "TMP_NTAXE",    "TMP_NART1",    "TMP_NARTOBJ",
                                       "TMP_NARTOBJ1", "TMP_NUM",      "TMP_NUM1",     "TMP_PRETM",
                                       "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT"};

std::function<bool(const String &Simbol, String &Valoare)> Tarvolin_ConstantaSesiune;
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

const TStatisticiPreluare &UltimaPreluare()
{
    return g_Statistici;
}

namespace
{
const char *const TabeleTemporarePG[12] = {"TMP_NART",     "TMP_NART1",    "TMP_NTAXE",     "TMP_NARTOBJ",
                                           "TMP_NARTOBJ1", "TMP_NUM",      "TMP_NUM1",      "TMP_PRETM",
                                           "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT", "TMP_AL_REFRESH"};

// One central working table as read, ready for COPY into the local one.
struct TTabelaCopiata
{
    String Nume;
    TLinkRows Rows;
};

QByteArray CopyText(const TLinkRows &r)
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
int RaporteazaRanduriRefuzate(TQlvLinkConnection *local, const std::vector<TTabelaCopiata> &tabele, size_t from)
{
    int refuzate = 0;
    for (size_t t = from; t < tabele.size(); ++t)
    {
        const TLinkRows &r = tabele[t].Rows;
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
bool PreiaPreturi(TSincronizari &S, int32_t CodPostRetail, const String &A, int32_t &PrelID)
{
    TQlvLinkConnection *remote = S.RemoteConnection();
    TQlvLinkConnection *local = S.LocalConnection();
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
    for (auto &p : gata)
        date.push_back(p.get_future());
    std::thread cititor(
        [&]
        {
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
        std::thread &t;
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
        catch (const EDBEngineError &e)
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
        const int64_t id =
            out.size() > 1 && out[1] ? StrToInt64Def(Copy(*out[1], 1, Pos(".", *out[1] + ".") - 1), -1) : -1;
        // The applied prices must be stored before the central rows say so.
        local->Commit();
        PrelID = int32_t(id);
    }
    catch (const std::exception &e)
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
void AnuntaModificari(TQlvLinkConnection *local, int32_t PrelID)
{
    TLinkRows r = local->Query(
        "SELECT \r  O.DENUMIRE, \r  S.PRETNOU, \r  TO_CHAR(S.DATA, 'dd.mm.yyyy hh:mI:ss') AS DATA "
        "\rFROM \r  <OWNER>.NARTOBJ O, \r  <OWNER>.SYNCPRETRETAIL S \rWHERE \r   S.IDPRELUARE    = " +
        IntToStr(PrelID) + "\r" + "   AND S.CODOBIECT = O.CODOBIECT \r" + "ORDER BY \r" + " S.DATA, O.DENUMIRE");
    if (r.RowCount() == 0)
        return;
    String text;
    for (int i = 0; i < r.RowCount(); ++i)
        text += r.AsString(i, 2) + " ... " + "Modificare de pret la : " + r.AsString(i, 0) + "   Pret nou " +
                (r.IsNull(i, 1) ? String() : FloatToStr(r.AsString(i, 1).toDouble())) + "\r\n";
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
    catch (const std::exception &)
    {
    }
}
} // namespace

void Tarvolin(int32_t CodPostRetail, bool &ConexiuneOK, int32_t &PreturiNoi, int32_t &PrelID, const String &FAdminBaza)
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

    TQlvLinkConnection *remote = S.RemoteConnection();
    TQlvLinkConnection *local = S.LocalConnection();
    TLinkRows count =
        remote->Query("SELECT COUNT(*) FROM " + A + ".SYNCPRETRETAIL WHERE CODPOSTRETAIL = " + IntToStr(CodPostRetail) +
                      " AND COALESCE(SINCRONIZAT, 0) = 0");
    PreturiNoi = int32_t(count.RowCount() ? count.AsInt64(0, 0) : 0);
    if (PreturiNoi == 0)
        return;

    if (Quelvar_POSTGRES)
    {
        local->SetSkipCreateTemps(true);
        CheckSchemaName(local->Admin(), "SkemaRetail");
        for (const char *t : TabeleTemporarePG)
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

// ---------------------------------------------------------------------------------------------------------
// Rows copied between the two sides

std::function<void(const String &Pas)> OnPasPreluareRetail;

namespace
{
platform::DbParam CellText(const TLinkRows &r, int row, int col)
{
    platform::DbParam p;
    p.null = r.IsNull(row, col);
    if (!p.null)
        p.text = r.Raw(row, col);
    // the server takes the type from the column written
    p.type = r.ColType(col) == platform::pgtype::Bytea ? uint32_t(platform::pgtype::Bytea) : 0u;
    p.binary = p.type == platform::pgtype::Bytea;
    return p;
}

// Writes rows with one statement each, all in one step when none is refused; otherwise each row on its own
// savepoint, so that a refused row is left out and the transaction goes on.
int WriteTolerant(TQlvLinkConnection *Conn, const String &sql, const std::vector<platform::DbParamRow> &rows)
{
    if (rows.empty())
        return 0;
    std::unique_ptr<EDBEngineError> err;
    int failed = -1;
    Conn->StartTransaction();
    bool ok = false;
    try
    {
        ok = Conn->ExecRows(sql, rows, 0, int(rows.size()), err, failed);
    }
    catch (const EDBEngineError &)
    {
        ok = false;
    }
    if (ok)
    {
        Conn->Commit();
        return int(rows.size());
    }
    Conn->Rollback();
    int written = 0;
    for (int i = 0; i < int(rows.size()); ++i)
    {
        Conn->StartTransaction();
        try
        {
            if (Conn->ExecRows(sql, rows, i, i + 1, err, failed))
            {
                Conn->Commit();
                ++written;
                continue;
            }
        }
        catch (const EDBEngineError &)
        {
        }
        Conn->Rollback();
        // a lost connection is not a refused row
        if (!Conn->Phys() || !Conn->Phys()->IsConnected())
            throw EDatabaseError("Conexiunea s-a pierdut la scrierea randurilor");
    }
    return written;
}

void Pas(const String &p)
{
    if (OnPasPreluareRetail)
        OnPasPreluareRetail(p);
}
} // namespace

int CopyData(const TLinkRows &Sursa, TQlvLinkConnection *Conn, const String &Dest)
{
    const int cols = Sursa.ColCount();
    if (Sursa.RowCount() == 0 || cols == 0)
        return 0;
    String params;
    for (int c = 0; c < cols; ++c)
        params += (c ? "," : "") + QString(":P%1").arg(c);
    std::vector<platform::DbParamRow> rows;
    rows.reserve(size_t(Sursa.RowCount()));
    for (int r = 0; r < Sursa.RowCount(); ++r)
    {
        platform::DbParamRow row;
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
    TLinkRows local = FLocalConnection->Query("SELECT \r  CODPUNCTAJ, \r  SUM(PUNCTE) AS PUNCTE, \r  SUM(VALOARE) AS "
                                              "VALOARE \rFROM \r  <OWNER>.PARTPUNCTE \rWHERE \r  CODPART = " +
                                              IntToStr(CodPart) + " GROUP BY CODPUNCTAJ");
    std::vector<platform::DbParamRow> rows;
    for (int r = 0; r < local.RowCount(); ++r)
    {
        auto num = [](const String &v)
        {
            platform::DbParam p;
            p.null = v.isEmpty();
            p.text = v.toUtf8();
            return p;
        };
        rows.push_back({num(IntToStr(-(r + 1))), num(IntToStr(CodPart)), num(local.AsString(r, 0)),
                        num(local.AsString(r, 1)), num(IntToStr(g_PostQlvRetail)), num(local.AsString(r, 2))});
    }
    WriteTolerant(FRemoteConnection,
                  "INSERT INTO " + FRemoteAdmin +
                      ".TMP_TOTALPUNCTE (COD, CODPART, CODPUNCTAJ, PUNCTE, CODPOSTRETAIL, VALOARE) "
                      "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)",
                  rows);
    FRemoteConnection->CallProc("PKG_POSTRETAIL.UPDATEPUNCTERETAIL", {int64_t(CodPart), int64_t(g_PostQlvRetail)});
}

void TSincronizari::GetPuncteAltePosturiRetail(int32_t CodPart, int32_t &altePuncte, double &alteValPuncte)
{
    TLinkRows r = FRemoteConnection->Query("SELECT SUM(PUNCTE) AS PUNCTE, SUM(VALOARE) AS VALOARE FROM " +
                                           FRemoteAdmin + ".TOTALPUNCTE WHERE CODPART = " + IntToStr(CodPart) +
                                           " AND CODPOSTRETAIL <> " + IntToStr(g_PostQlvRetail));
    altePuncte = r.RowCount() ? int32_t(r.AsInt64(0, 0)) : 0;
    alteValPuncte = AsFloat(r, 0, 1);
}

void TSincronizari::GetListaPuncteAltePosturi(int32_t CodPart, TLinkRows &Tmp)
{
    const String &R = FRemoteAdmin;
    Tmp = FRemoteConnection->Query(
        "SELECT \r  T.CODPUNCTAJ, \r  T.PUNCTE, \r  T.VALOARE, \r  P.DENUMIRE || ' ' || TO_CHAR(P.DATASTART, "
        "'DD.MM.YYYY') || '-' || TO_CHAR(P.DATAEND, 'DD.MM.YYYY') AS INFOPUNCTAJ,\r  CASE \r    WHEN "
        "COALESCE(U.PUNCTE, 0) <> 0 THEN U.VALACORDATA / U.PUNCTE \r    ELSE 0\r  END AS PARITATEPUNCT,\r  U.PUNCTE "
        "AS LIMITAPUNCTE \rFROM \r" +
        R + ".TOTALPUNCTE T, \r" + R + ".PUNCTAJE P,\r" + R + ".PUNCTEUSE U\r" + "WHERE \r" +
        "  CODPART = " + IntToStr(CodPart) + " AND CODPOSTRETAIL <> " + IntToStr(g_PostQlvRetail) + "\r" +
        "  AND T.CODPUNCTAJ = P.CODPUNCTAJ\r" + "  AND U.CODPUNCTAJ = P.CODPUNCTAJ\r");
}

namespace
{
String AdminBazaConst()
{
    String a;
    if (Tarvolin_ConstantaSesiune)
        Tarvolin_ConstantaSesiune("AdminBaza", a);
    return Trim(a);
}
} // namespace

void CheckPuncteAltePosturiRetail(int32_t CodPart, int32_t &altePuncte, double &alteValPuncte)
{
    altePuncte = 0;
    alteValPuncte = 0;
    const String A = AdminBazaConst();
    if (A.isEmpty())
        return;
    TSincronizari S("QUELVARBAZA", A, false);
    if (S.ConnectRemote(false))
        S.GetPuncteAltePosturiRetail(CodPart, altePuncte, alteValPuncte);
}

void CheckListaPuncteAltePosturi(int32_t CodPart, TLinkRows &Tmp)
{
    const String A = AdminBazaConst();
    if (A.isEmpty())
        return;
    TSincronizari S("QUELVARBAZA", A, false);
    if (S.ConnectRemote(false))
        S.GetListaPuncteAltePosturi(CodPart, Tmp);
}

void GetPuncteRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t CodPostRetail)
{
    TSincronizari S(RemoteDataBase, RemoteAdmin, false);
    S.Mute = true;
    if (!S.ConnectRemote(true))
    {
        qlvdata::ShowMessage("``Nu ma pot conecta la postul retail " + RemoteAdmin, String(),
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    TLinkRows ws = S.RemoteConnection()->Query("SELECT \r  CODPART, \r  CODPUNCTAJ, \r  SUM(PUNCTE) AS PUNCTE, \r  "
                                               "SUM(VALOARE) AS VALOARE \rFROM \r" +
                                               RemoteAdmin + ".PARTPUNCTE \r" + "WHERE CODPOSTRETAIL = " +
                                               IntToStr(CodPostRetail) + "\r" + "GROUP BY CODPART, CODPUNCTAJ");
    if (ws.RowCount() == 0)
        return;
    TQlvLinkConnection *main = MainLinkConnection();
    main->Exec("DELETE FROM <OWNER>.TMP_TOTALPUNCTE");
    std::vector<platform::DbParamRow> rows;
    auto num = [](const QByteArray &v, bool null)
    {
        platform::DbParam p;
        p.null = null;
        p.text = v;
        return p;
    };
    for (int r = 0; r < ws.RowCount(); ++r)
        rows.push_back({num(QByteArray::number(-(r + 1)), false), num(ws.Raw(r, 0), ws.IsNull(r, 0)),
                        num(ws.Raw(r, 1), ws.IsNull(r, 1)), num(ws.Raw(r, 2), ws.IsNull(r, 2)),
                        num(ws.Raw(r, 3), ws.IsNull(r, 3)), num(QByteArray::number(CodPostRetail), false)});
    WriteTolerant(main,
                  "INSERT INTO <OWNER>.TMP_TOTALPUNCTE (COD, CODPART, CODPUNCTAJ, PUNCTE, VALOARE, CODPOSTRETAIL) "
                  "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)",
                  rows);
    main->CallProc("PKG_POSTRETAIL.PREIA_PUNCTE_PEBAZA", {int64_t(CodPostRetail)});
}

// ---------------------------------------------------------------------------------------------------------
// Partner and retail-invoice take-over from a workstation

namespace
{
const char *const TabelePartRetail[8] = {
    "TMP_NPARTRETAIL",    "TMP_NSEDIIPARTRETAIL", "TMP_NCODFISCRETAIL", "TMP_NPARTDISCRETAIL",
    "TMP_NDELEGATRETAIL", "TMP_NBANCIRETAIL",     "TMP_NLOCALIT",       "TMP_NBANK"};
const char *const TabeleFactRetail[5] = {"TMP_IESIRIRETAIL", "TMP_IESIRI1RETAIL", "TMP_MODPLATAIESRETAIL",
                                         "TMP_DETALIIET", "TMP_STATUSDECL"};
const char *const TabeleFactInapoi[4] = {"TMP_IESIRIRETAIL", "TMP_IESIRI1RETAIL", "TMP_DETALIIET", "TMP_STATUSDECL"};

TLinkRows Tabela(TQlvLinkConnection *c, const char *t)
{
    return c->Query("SELECT * FROM " + String::fromLatin1(t));
}

void CreeazaTemps(TSincronizari &S, const char *const *tabele, size_t n)
{
    if (!Quelvar_POSTGRES)
        return;
    for (size_t i = 0; i < n; ++i)
        S.RemoteConnection()->Exec("CALL " + S.RemoteAdmin() + ".CREATE_QLV_TEMP('" + String::fromLatin1(tabele[i]) +
                                   "')");
}

// Copies each table from one side's session to the other's.
void Copiaza(TQlvLinkConnection *din, TQlvLinkConnection *in, const char *const *tabele, size_t n, const char *pas)
{
    for (size_t i = 0; i < n; ++i)
    {
        CopyData(Tabela(din, tabele[i]), in, String::fromLatin1(tabele[i]));
        Pas(String::fromLatin1(pas) + ":" + String::fromLatin1(tabele[i]));
    }
}

// The take-over's own transaction level on the main connection (a savepoint when the caller has one open):
// on an error of the preparation or the copies nothing of it stays pending.
struct TNivelPrincipal
{
    TQlvLinkConnection *c;
    bool open = true;
    explicit TNivelPrincipal(TQlvLinkConnection *x) : c(x) { c->StartTransaction(); }
    void Commit()
    {
        open = false;
        c->Commit();
    }
    void Rollback()
    {
        open = false;
        c->Rollback();
    }
    ~TNivelPrincipal()
    {
        if (open)
            c->Rollback();
    }
};
} // namespace

void GetPartRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t TipUpdate, int32_t &Modificari)
{
    TSincronizari S(RemoteDataBase, RemoteAdmin, false);
    if (!S.ConnectRemote(true))
        return;
    TQlvLinkConnection *ws = S.RemoteConnection();
    TQlvLinkConnection *main = MainLinkConnection();
    CreeazaTemps(S, TabelePartRetail, 8);
    ws->StartTransaction();
    TNivelPrincipal nivel(main);

    ws->CallProc(TipUpdate == 0 ? "PKG_NPARTRETAIL.PREPARE_NEW_PARTRETAIL" : "PKG_NPARTRETAIL.PREPARE_MODIF_PARTRETAIL",
                 {});
    main->CallProc("PKG_NPARTRETAIL.CLEAR_PARTRETAIL_TEMPS", {});
    Modificari = Tabela(ws, TabelePartRetail[0]).RowCount();
    Copiaza(ws, main, TabelePartRetail, 6, "centru");

    bool ok = true;
    try
    {
        main->CallProc(
            TipUpdate == 0 ? "PKG_NPARTRETAIL.DO_POST_NEWPART_ONBAZA" : "PKG_NPARTRETAIL.DO_POST_MODIFPART_ONBAZA", {});
    }
    catch (const std::exception &e)
    {
        Info("Eroare la preluare parteneri retail \r\r" + ErrorText(e));
        ok = false;
    }
    if (ok)
    {
        try
        {
            ws->CallProc("PKG_NPARTRETAIL.CLEAR_PARTRETAIL_TEMPS", {});
            Copiaza(main, ws, TabelePartRetail, 8, "retail");
            ws->CallProc("PKG_NPARTRETAIL.MUTA_CODIFICARI_PE_RETAIL", {});
        }
        catch (const std::exception &e)
        {
            Trace("Eroare la mutare codificari parteneri pe retail: " + ErrorText(e));
            ok = false;
        }
    }
    if (ok)
    {
        // The centre first: the workstation drops a partner from its queue only with the central code that
        // was written; if the workstation's commit is lost, a new run finds the partner's central code again.
        nivel.Commit();
        ws->Commit();
    }
    else
    {
        Modificari = -1;
        ws->Rollback();
        nivel.Rollback();
    }
}

void GetFactRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t TipUpdate, int32_t &Modificari,
                   int32_t &ModifTrezor, int32_t &FacturiRetur)
{
    TSincronizari S(RemoteDataBase, RemoteAdmin, false);
    if (!S.ConnectRemote(true))
        return;
    TQlvLinkConnection *ws = S.RemoteConnection();
    TQlvLinkConnection *main = MainLinkConnection();
    CreeazaTemps(S, TabeleFactRetail, 5);
    ws->StartTransaction();
    TNivelPrincipal nivel(main);

    ws->CallProc(TipUpdate == 0 ? "PKG_IESIRIRETAIL.PREPARE_NEW_IESIRIRETAIL"
                                : "PKG_IESIRIRETAIL.PREPARE_MODIF_IESIRIRETAIL",
                 {});
    main->CallProc("PKG_IESIRIRETAIL.CLEAR_IESIRIRETAIL_TEMPS", {});
    FacturiRetur = ws->Query("SELECT *  FROM TMP_IESIRIRETAIL WHERE RIVUVI = 0 AND VALDOC < 0").RowCount();
    Modificari = Tabela(ws, TabeleFactRetail[0]).RowCount();
    Copiaza(ws, main, TabeleFactRetail, 5, "centru");

    // Each step on a savepoint: a failed one leaves the connection usable for the next and for the commit.
    main->StartTransaction();
    try
    {
        main->CallProc(TipUpdate == 0 ? "PKG_IESIRIRETAIL.DO_POST_NEWFACT_ONBAZA"
                                      : "PKG_IESIRIRETAIL.DO_POST_MODIFFACT_ONBAZA",
                       {});
        ModifTrezor = int32_t(main->Query("SELECT COUNT(*) AS NR FROM <OWNER>.TMP_TREZOR1").AsInt64(0, 0));
        main->Commit();
    }
    catch (const std::exception &e)
    {
        main->Rollback();
        Info("Eroare la preluare facturi retail \r\r" + ErrorText(e));
    }
    bool codificari = true;
    try
    {
        ws->StartTransaction();
        ws->CallProc("PKG_IESIRIRETAIL.CLEAR_IESIRIRETAIL_TEMPS", {});
        Copiaza(main, ws, TabeleFactInapoi, 4, "retail");
        ws->CallProc("PKG_IESIRIRETAIL.MUTA_CODIFICARI_PE_RETAIL", {});
        ws->Commit();
    }
    catch (const std::exception &e)
    {
        ws->Rollback();
        codificari = false;
        Info("Eroare la mutare codificari facturi pe retail\r\r" + ErrorText(e));
    }
    // Invoices posted centrally stay posted; those whose codes did not reach the workstation stay in its
    // queue, and the next run finds their central codes again instead of posting them twice.
    nivel.Commit();
    if (codificari)
        ws->Commit();
    else
        ws->Rollback();
}

TPreluareRetail PreiaPostRetail(const String &RemoteDataBase, const String &RemoteAdmin, int32_t CodPostRetail)
{
    TPreluareRetail p;
    GetPartRetail(RemoteDataBase, RemoteAdmin, 0, p.PartNoi);
    GetPartRetail(RemoteDataBase, RemoteAdmin, 1, p.PartModificati);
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
    const String prefix = UpperCase(Admin) + ".";
    if (!Admin.isEmpty() && UpperCase(Name).startsWith(prefix))
        return Name.mid(prefix.size());
    return Name;
}
} // namespace

void TSincronizari::SincronizeazaInregistrari(const std::vector<TRecInfoSincron> &ListaTabele)
{
    const int64_t userId = MainLinkConnection() ? MainLinkConnection()->UserID() : 0;
    // Rows gone on the remote side are deleted last, detail tables first: the header's rows would
    // otherwise be refused while their details still point at them.
    std::vector<std::pair<String, std::vector<platform::DbParamRow>>> stergeri;
    for (const TRecInfoSincron &rec : ListaTabele)
    {
        String sql = String::fromUtf8(rec.SqlText);
        TLinkRows remote = FRemoteConnection->Query(StringReplace(sql, "<OWNER>", FRemoteAdmin, {rfReplaceAll}));
        TLinkRows local = FLocalConnection->Query(sql);
        if (local.ColCount() == 0 || remote.ColCount() == 0)
            continue;
        const String dest = FLocalConnection->Admin() + "." + rec.DestTablename;
        const String keyCol = local.ColName(0);
        const bool iesiri = SameText(rec.DestTablename, "IESIRI");

        // remote column -> its local twin
        std::vector<std::pair<int, int>> cols;
        for (int c = 0; c < remote.ColCount(); ++c)
        {
            const int l = local.ColIndex(remote.ColName(c));
            if (l >= 0)
                cols.emplace_back(c, l);
        }
        std::unordered_map<int64_t, int> localByKey;
        for (int r = 0; r < local.RowCount(); ++r)
            localByKey.emplace(local.AsInt64(r, 0), r);

        String names, params, sets;
        for (size_t i = 0; i < cols.size(); ++i)
        {
            const String n = local.ColName(cols[i].second);
            names += (i ? "," : "") + n;
            params += (i ? "," : "") + QString(":P%1").arg(i);
            sets += (i ? "," : "") + n + " = " + QString(":P%1").arg(i);
        }
        std::vector<platform::DbParamRow> inserts, updates, deletes;
        std::unordered_map<int64_t, bool> remoteKeys;
        for (int r = 0; r < remote.RowCount(); ++r)
        {
            const int64_t key = remote.AsInt64(r, 0);
            remoteKeys[key] = true;
            platform::DbParamRow row;
            for (const auto &[rc, lc] : cols)
            {
                platform::DbParam p = CellText(remote, r, rc);
                if (iesiri && SameText(local.ColName(lc), "USERID"))
                {
                    p.null = false;
                    p.text = QByteArray::number(qlonglong(userId));
                    p.type = 0;
                }
                row.push_back(std::move(p));
            }
            if (localByKey.count(key))
            {
                platform::DbParam k;
                k.null = false;
                k.text = QByteArray::number(qlonglong(key));
                row.push_back(k);
                updates.push_back(std::move(row));
            }
            else
                inserts.push_back(std::move(row));
        }
        for (int r = 0; r < local.RowCount(); ++r)
            if (!remoteKeys.count(local.AsInt64(r, 0)))
            {
                platform::DbParam k;
                k.null = false;
                k.text = QByteArray::number(qlonglong(local.AsInt64(r, 0)));
                deletes.push_back({k});
            }
        stergeri.push_back({"DELETE FROM " + dest + " WHERE " + keyCol + " = :P0", std::move(deletes)});
        WriteTolerant(FLocalConnection,
                      "UPDATE " + dest + " SET " + sets + " WHERE " + keyCol + " = " + QString(":P%1").arg(cols.size()),
                      updates);
        WriteTolerant(FLocalConnection, "INSERT INTO " + dest + " (" + names + ") VALUES (" + params + ")", inserts);
    }
    for (auto it = stergeri.rbegin(); it != stergeri.rend(); ++it)
        WriteTolerant(FLocalConnection, it->first, it->second);
}

void TSincronizari::GetDataFromIesiri(int32_t RecID, bool)
{
    const QByteArray K = QByteArray::number(RecID);
    SincronizeazaInregistrari({{"IESIRI", "SELECT * FROM  <OWNER>.IESIRI WHERE CODIES = " + K, false},
                               {"IESIRI1", "SELECT * FROM <OWNER>.IESIRI1 WHERE CODIES = " + K, false},
                               {"LIVR", "SELECT * FROM <OWNER>.LIVR WHERE CODIES = " + K, false}});
}

void TSincronizari::GetDataFromNPart(int32_t RecID, bool Test_If_Exists)
{
    const QByteArray K = QByteArray::number(RecID);
    SincronizeazaInregistrari({{"NPART", "SELECT * FROM <OWNER>.NPART WHERE CODPART = " + K, Test_If_Exists},
                               {"NPART1", "SELECT * FROM <OWNER>.NPART1 WHERE CODPART = " + K, false},
                               {"NPARTCODFISC", "SELECT * FROM <OWNER>.NPARTCODFISC WHERE CODPART = " + K, false},
                               {"NAGENDA", "SELECT * FROM <OWNER>.NAGENDA WHERE CODPART = " + K, false},
                               {"NPARTTR", "SELECT * FROM <OWNER>.NPARTTR WHERE CODPART = " + K, false}});
    FLocalConnection->Commit();
}

void TSincronizari::GetDataFromCarneteDB(int32_t RecID, bool)
{
    const QByteArray K = QByteArray::number(RecID);
    SincronizeazaInregistrari({{"DOCCARNETE", "SELECT * FROM <OWNER>.DOCCARNETE WHERE CODCARNET = " + K, false},
                               {"DOCFREE", "SELECT * FROM <OWNER>.DOCFREE WHERE CODCARNET = " + K, false},
                               {"DOCLINK", "SELECT * FROM <OWNER>.DOCLINK WHERE CODCARNET = " + K, false}});
}

bool TSincronizari::GetDataFromRemoteDatabase(int32_t RecID, const String &Kind, bool TestIfExists)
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
    std::vector<std::vector<platform::DbParam>> Randuri;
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
    for (int c = 0; c < t.Rows->ColCount(); ++c)
        out.Coloane.push_back(t.Rows->ColName(c));
    for (int r = 0; r < t.Rows->RowCount(); ++r)
    {
        std::vector<platform::DbParam> row;
        for (int c = 0; c < t.Rows->ColCount(); ++c)
            row.push_back(CellText(*t.Rows, r, c));
        out.Randuri.push_back(std::move(row));
    }
    return out;
}

// A field's value in the server's text form, whatever the regional settings.
platform::DbParam ValoareCamp(const TField *f)
{
    platform::DbParam p;
    p.null = f->IsNull();
    if (p.null)
        return p;
    switch (f->DataType())
    {
    case ftDate:
        p.text = platform::ToQDateTime(f->AsDateTime()).toString("yyyy-MM-dd").toUtf8();
        break;
    case ftTime:
        p.text = platform::ToQDateTime(f->AsDateTime()).toString("HH:mm:ss").toUtf8();
        break;
    case ftDateTime:
    case ftTimeStamp:
        p.text = platform::ToQDateTime(f->AsDateTime()).toString("yyyy-MM-dd HH:mm:ss").toUtf8();
        break;
    case ftFloat:
    case ftCurrency:
    case ftExtended:
    case ftSingle:
        p.text = QByteArray::number(f->AsFloat(), 'g', 17);
        break;
    default:
        p.text = f->AsString().toUtf8();
    }
    return p;
}

// Every row of an unfiltered copy of the table (the module's own cursor is left where it is).
TRanduriLucru DinTabela(TQlvDBTable *t)
{
    TRanduriLucru out;
    out.TableName = t->TableName();
    TMemTable c(nullptr);
    c.CloneCursor(*t, true);
    c.SetFiltered(false);
    for (int i = 0; i < c.FieldCount(); ++i)
        out.Coloane.push_back(c.Fields(i)->FieldName());
    for (c.First(); !c.Eof(); c.Next())
    {
        std::vector<platform::DbParam> row;
        for (int i = 0; i < c.FieldCount(); ++i)
            row.push_back(ValoareCamp(c.Fields(i)));
        out.Randuri.push_back(std::move(row));
    }
    return out;
}

TComponent *ModulDe(TObject *Sender)
{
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

void TSincronizari::CopiazaInSesiuneaRemote(const TRanduriLucru &t)
{
    const String name = FaraSchema(t.TableName, FLocalConnection->Admin());
    // the name goes into statements of the remote session
    if (!IsValidSchemaName(name) || !ExistaTabela(name, FRemoteAdmin, FRemoteConnection))
        return;
    FRemoteConnection->Exec("DELETE FROM " + name);
    FRemoteConnection->Commit();
    TLinkRows shape = FRemoteConnection->Query("SELECT * FROM " + name + " WHERE 1=0");
    std::vector<std::pair<int, int>> cols; // local column -> remote column
    for (int c = 0; c < shape.ColCount(); ++c)
    {
        const int l = t.Col(shape.ColName(c));
        if (l >= 0)
            cols.emplace_back(l, c);
    }
    if (cols.empty())
        return;
    String names, params;
    for (size_t i = 0; i < cols.size(); ++i)
    {
        names += (i ? "," : "") + shape.ColName(cols[i].second);
        params += (i ? "," : "") + QString(":P%1").arg(i);
    }
    std::vector<platform::DbParamRow> rows;
    for (const auto &src : t.Randuri)
    {
        platform::DbParamRow row;
        for (const auto &[lc, rc] : cols)
            row.push_back(src[size_t(lc)]);
        rows.push_back(std::move(row));
    }
    WriteTolerant(FRemoteConnection, "INSERT INTO " + name + " (" + names + ") VALUES (" + params + ")", rows);
}

void TSincronizari::OnRemotePostDatamodule(const String &Kind, const std::vector<TTabelaLucru> &Tabele,
                                           const String &ProcName, int64_t P1, int64_t P2, int32_t &LastID)
{
    MoveDataToRemoteTemp(Tabele);
    RemotePost(Kind, ProcName, P1, P2, LastID);
}

void TSincronizari::RemotePost(const String &Kind, const String &ProcName, int64_t P1, int64_t P2, int32_t &LastID)
{
    const String proc = FaraSchema(UpperCase(ProcName), FLocalConnection->Admin());
    // the name goes into the statement: "NAME" or "PKG.NAME", identifiers only
    const QStringList parts = proc.split(u'.');
    if (parts.size() > 2 ||
        std::any_of(parts.begin(), parts.end(), [](const String &p) { return !IsValidSchemaName(p); }))
        throw EArgumentException("Procedura de salvare nu are un nume valid: \"" + ProcName + "\"");
    const std::vector<std::optional<String>> out = FRemoteConnection->CallProc(proc, {P1, P2});
    LastID = out.size() > 1 && out[1] ? int32_t(out[1]->toLongLong()) : 0;
    if (LastID > 0 && !GetDataFromRemoteDatabase(LastID, Kind, false))
        qlvdata::ShowMessage(
            "Datele au fost salvate cu succes pe server insa nu au putut fi retransmise postului retail", String(),
            qlvdata::TMsgDlgKind::Warning);
}

void TSincronizari::OnRemoteRefreshRecord(const String &Kind, int32_t LastID)
{
    GetDataFromRemoteDatabase(LastID, Kind, true);
}

bool TSincronizari::GetDataFromRemoteDatabase(int32_t RecID, TObject *Sender, bool TestIfExists)
{
    TComponent *modul = ModulDe(Sender);
    return GetDataFromRemoteDatabase(RecID, modul ? modul->ClassName() : String(), TestIfExists);
}

void TSincronizari::OnRemoteRefreshRecord(TObject *Sender, int32_t LastID)
{
    GetDataFromRemoteDatabase(LastID, Sender, true);
}

void TSincronizari::OnRemotePostDatamodule(TObject *Sender, TQlvDBStoredProc *OriginalStoredProc, int32_t &LastID)
{
    TComponent *modul = ModulDe(Sender);
    const TParams &p = OriginalStoredProc->Params();
    auto valoare = [&](int i) { return i < p.Count() && !p[i].IsNull() ? int64_t(p[i].AsString().toDouble()) : 0; };
    MoveDataToRemoteTemp(Sender);
    RemotePost(modul ? modul->ClassName() : String(), OriginalStoredProc->StoredProcName(), valoare(0), valoare(1),
               LastID);
}
