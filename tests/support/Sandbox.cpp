#include "Sandbox.h"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace testsupport
{
namespace
{

std::string Env(const char *name)
{
    const char *v = std::getenv(name);
    if (!v || !*v)
        throw std::runtime_error(std::string("the database sandbox is not running (") + name +
                                 " is not set): run scripts/sandbox.sh start and eval \"$(scripts/sandbox.sh env)\"");
    return v;
}

std::string Quote(const std::string &v)
{
    std::string out = "'";
    for (char c : v)
    {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

} // namespace

ServerInfo Sandbox(Server server)
{
    const std::string prefix = server == Server::Central ? "SANDBOX_CENTRAL_" : "SANDBOX_RETAIL_";
    ServerInfo info;
    info.host = Env((prefix + "HOST").c_str());
    info.port = std::atoi(Env((prefix + "PORT").c_str()).c_str());
    info.superuser = Env("SANDBOX_SUPERUSER");
    info.password = Env("SANDBOX_SUPERUSER_PASSWORD");
    info.database = Env("SANDBOX_DB");
    info.templ = Env("SANDBOX_TEMPLATE");
    return info;
}

std::string ConnInfo(Server server, const std::string &database, const std::string &user, const std::string &password)
{
    const ServerInfo info = Sandbox(server);
    const bool super = user.empty();
    return "host=" + Quote(info.host) + " port=" + std::to_string(info.port) + " dbname=" + Quote(database) +
           " user=" + Quote(super ? info.superuser : user) + " password=" + Quote(super ? info.password : password) +
           " connect_timeout=10";
}

namespace
{

// "object in use": another session still holds what the statement would drop
struct ObjectInUse : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// One superuser connection for a few statements in a row; throws with the server's message on failure.
class SuperuserConnection
{
public:
    SuperuserConnection(Server server, const std::string &database) : conn_(PQconnectdb(ConnInfo(server, database).c_str()))
    {
        if (PQstatus(conn_) != CONNECTION_OK)
        {
            std::string msg = PQerrorMessage(conn_);
            PQfinish(conn_);
            throw std::runtime_error("cannot connect to the sandbox: " + msg);
        }
    }
    ~SuperuserConnection() { PQfinish(conn_); }
    SuperuserConnection(const SuperuserConnection &) = delete;
    SuperuserConnection &operator=(const SuperuserConnection &) = delete;

    void Exec(const std::string &sql)
    {
        PGresult *res = PQexec(conn_, sql.c_str());
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
        std::string msg = ok ? std::string() : PQresultErrorMessage(res);
        const char *state = ok ? nullptr : PQresultErrorField(res, PG_DIAG_SQLSTATE);
        const bool inUse = state && std::string(state) == "55006";
        PQclear(res);
        if (inUse)
            throw ObjectInUse(sql + ": " + msg);
        if (!ok)
            throw std::runtime_error(sql + ": " + msg);
    }

private:
    PGconn *conn_;
};

} // namespace

std::string MakerLiteral()
{
    std::string who = program_invocation_short_name;
    if (const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info())
        who += std::string(" ") + t->test_suite_name() + "." + t->name();
    std::string literal = "'";
    for (char c : who)
        literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

void ExecAsSuperuser(Server server, const std::string &database, const std::string &sql)
{
    // DROP DATABASE ... WITH (FORCE) ends the sessions still on the database but waits only five seconds for them
    // to go: on a loaded machine that was too short now and then, and the scratch database stayed behind.
    for (int attempt = 1;; ++attempt)
    {
        try
        {
            SuperuserConnection(server, database).Exec(sql);
            return;
        }
        catch (const ObjectInUse &)
        {
            if (attempt == 6)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

ScratchDatabase::ScratchDatabase(Server server) : server_(server)
{
    static std::atomic<int> counter{0};
    name_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const ServerInfo info = Sandbox(server);
    SuperuserConnection conn(server, "postgres");
    // A database of this name was left by a dead process that had our pid (a crash skips the destructor); no live
    // process can own it.
    conn.Exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    // a file copy costs the server a third less than copying the template block by block through the log
    conn.Exec("CREATE DATABASE " + name_ + " TEMPLATE " + info.templ + " STRATEGY FILE_COPY");
    // scripts/test.sh names the makers of those left at the end of a run
    conn.Exec("COMMENT ON DATABASE " + name_ + " IS " + MakerLiteral());
}

ScratchDatabase::~ScratchDatabase()
{
    try
    {
        ExecAsSuperuser(server_, "postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    catch (const std::exception &e)
    {
        // a test that failed half-way must not hide its own error behind this one: said, not thrown
        std::fprintf(stderr, "ScratchDatabase: %s was not dropped: %s\n", name_.c_str(), e.what());
    }
}

std::string ScratchDatabase::ConnInfo(const std::string &user, const std::string &password) const
{
    return testsupport::ConnInfo(server_, name_, user, password);
}

} // namespace testsupport
