/*
 * Gives every test its own throwaway pair of databases and a program environment built around
 * them. DatabasePair clones a template on both servers under one generated name and drops the
 * clones when it is destroyed. AgentEnv owns such a pair, collects trace lines and messages
 * through listeners, and writes the settings file that leads the program to the pair. ConnectMain
 * and ConnectCentral fill the same file-level connection, so the later call replaces the earlier
 * one. Tear-down depends on order: listeners and the session's connection go first, the databases
 * last.
 */
#include "AgentFixture.h"

#include "agent/Main.h"
#include "agent/Sincronizari.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvHolder.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "session/SystemHooks.h"

#include <QFile>
#include <libpq-fe.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <unistd.h>

using testsupport::Server;

namespace agenttest
{
namespace
{
// The caller owns the returned connection and must call PQfinish on it; a failed connection is
// released here and reported as an exception.
PGconn *Connect(Server s, const std::string &db)
{
    PGconn *c = PQconnectdb(testsupport::ConnInfo(s, db).c_str());
    if (PQstatus(c) != CONNECTION_OK)
    {
        // The message text belongs to the connection, so it is copied before PQfinish frees it.
        std::string m = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error(m);
    }
    return c;
}

// Owns the connection that Qlv32_MainSQLConnection points to without owning it.
std::unique_ptr<TQlvSQLConnection> g_Main;
} // namespace

DatabasePair::DatabasePair()
{
    // The process id separates test processes running side by side, the counter separates pairs
    // within one: process 4711 makes ag_4711_0, then ag_4711_1.
    static std::atomic<int> counter{0};
    name_ = "ag_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    for (Server s : {Server::Central, Server::Retail})
    {
        testsupport::ExecAsSuperuser(s, "postgres",
                                     "CREATE DATABASE " + name_ + " TEMPLATE " + testsupport::Sandbox(s).templ);
        testsupport::ExecAsSuperuser(s, "postgres", "COMMENT ON DATABASE " + name_ + " IS " + testsupport::MakerLiteral());
    }
}

DatabasePair::~DatabasePair()
{
    for (Server s : {Server::Central, Server::Retail})
    {
        // Caught per server, because an exception leaving a destructor ends the process, and a
        // failure on one server must not skip the other.
        try
        {
            // FORCE ends sessions still connected to the database, which would otherwise make the
            // drop fail.
            testsupport::ExecAsSuperuser(s, "postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        }
        catch (const std::exception &e)
        {
            std::fprintf(stderr, "DatabasePair: %s was not dropped: %s\n", name_.c_str(), e.what());
        }
    }
}

int DatabasePair::Port(Server s) const
{
    return testsupport::Sandbox(s).port;
}

// Opens a new connection per call, so it sees only committed data. A statement that returns no row
// set, such as a plain UPDATE, throws here; Exec is for those.
std::string DatabasePair::Scalar(Server s, const std::string &sql) const
{
    PGconn *c = Connect(s, name_);
    PGresult *r = PQexec(c, sql.c_str());
    std::string out;
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string err = ok ? std::string() : PQresultErrorMessage(r);
    if (ok && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        out = PQgetvalue(r, 0, 0);
    PQclear(r);
    PQfinish(c);
    if (!ok)
        throw std::runtime_error(sql + ": " + err);
    return out;
}

void DatabasePair::Exec(Server s, const std::string &sql) const
{
    testsupport::ExecAsSuperuser(s, name_, sql);
}

AgentEnv::AgentEnv(bool withWindow)
{
    InstallSystemHooks(); // what the program's start-up runs
    platform::SetProgramFolder(Home.path());
    DBParamsFile = "Tarvolin.ini";
    Quelvar_POSTGRES = true;
    g_PostQlvRetail = 0;
    SetAppAccount({});
    MsgHolderLineListener = [this](const String &line) { Lines << line; };
    // Saved after InstallSystemHooks has run, so the destructor puts back the hooks in force at
    // this point.
    previousTrace_ = qlvdata::Hooks().MsgHolderTrace;
    previousMessage_ = qlvdata::Hooks().ShowMessage;
    qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind k)
    {
        Messages.emplace_back(int(k), m);
        return 0;
    };
    if (!withWindow)
        qlvdata::Hooks().MsgHolderTrace = [this](const String &s, const String &ss)
        { Lines << (ss.isEmpty() ? s : s + ss); };
    // The agent traces into the message window; one window serves every test of the process.
    if (withWindow && !MsgHolder)
    {
        MsgHolder = new TMsgHolder(Application);
        MsgHolderActive = true;
        MsgHolderUse = true;
        MsgHolder->ForceTraceMode();
    }
    WriteIni();
}

AgentEnv::~AgentEnv()
{
    MsgHolderLineListener = nullptr;
    qlvdata::Hooks().MsgHolderTrace = previousTrace_;
    qlvdata::Hooks().ShowMessage = previousMessage_;
    OnPasPreluareRetail = nullptr;
    OnPreturiPregatite = nullptr;
    // Cleared before the connection is destroyed so that it never dangles. Members are destroyed
    // after this body, so the connection is closed before Db drops its databases.
    Qlv32_MainSQLConnection = nullptr;
    g_Main.reset();
}

// Starts from the working settings on each call, so changes from an earlier call do not carry
// over; PostgresKeys do.
void AgentEnv::WriteIni(const std::map<std::string, std::string> &changes)
{
    std::map<std::string, std::string> c = {
        {"Postgres", "1"},           {"DBRetail", "127.0.0.1:" + std::to_string(Db.Port(Server::Retail))},
        {"PG_DBName", Db.Name()},    {"SkemaRetail", "RETAIL1"},
        {"IDPostretail", "POS1"},    {"SkemaBaza", "DEMO"},
        {"IntervalVerificare", "1"}, {"TimeOutConectareOracle", "20"},
        {"SincronPromotii", "DA"},   {"SincronStocuri", "DA"},
        {"ListareEtichete", ""},
    };
    std::string central = "127.0.0.1:" + std::to_string(Db.Port(Server::Central));
    for (const auto &[k, v] : changes)
    {
        // Tested before the empty-value rule: for this key "-" leaves the line out, while an empty
        // value is written as it is.
        if (k == "QUELVARBAZA")
            central = v;
        else if (v.empty())
            c.erase(k);
        else
            c[k] = v;
    }
    std::string text = "[Configurari]\n";
    for (const auto &[k, v] : c)
        text += k + "=" + v + "\n";
    text += "[POSTGRESQL]\n";
    if (central != "-")
        text += "QUELVARBAZA=" + central + "\n";
    for (const auto &[k, v] : PostgresKeys)
        text += k + "=" + v + "\n";
    QFile f(Home.filePath("Tarvolin.ini"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.c_str());
}

bool AgentEnv::HasLine(const QString &part) const
{
    for (const QString &l : Lines)
        if (l.contains(part))
            return true;
    return false;
}

// Replaces and destroys any connection made earlier, so pointers kept from a previous call become
// invalid.
void AgentEnv::ConnectMain()
{
    g_Main = std::make_unique<TQlvSQLConnection>(nullptr);
    g_Main->Params().SetValues("DriverID", "pg");
    g_Main->Params().SetValues("Server", "127.0.0.1");
    g_Main->Params().SetValues("Port", QString::number(Db.Port(Server::Retail)));
    g_Main->Params().SetValues("DataBase", QString::fromStdString(Db.Name()));
    g_Main->Params().SetValues("User_Name", "qlvapp");
    g_Main->Params().SetValues("Password", "qlvapp");
    g_Main->SetAdmin("RETAIL1");
    g_Main->Open();
    Qlv32_MainSQLConnection = g_Main.get();
    g_PostQlvRetail = 1;
}

void AgentEnv::ConnectCentral()
{
    g_Main = std::make_unique<TQlvSQLConnection>(nullptr);
    g_Main->Params().SetValues("DriverID", "pg");
    g_Main->Params().SetValues("Server", "127.0.0.1");
    g_Main->Params().SetValues("Port", QString::number(Db.Port(Server::Central)));
    g_Main->Params().SetValues("DataBase", QString::fromStdString(Db.Name()));
    g_Main->Params().SetValues("User_Name", "qlvapp");
    g_Main->Params().SetValues("Password", "qlvapp");
    g_Main->SetAdmin("DEMO");
    g_Main->Open();
    Qlv32_MainSQLConnection = g_Main.get();
    g_PostQlvRetail = 0;
    g_IsFirmaQlvRetail = false;
}

} // namespace agenttest
