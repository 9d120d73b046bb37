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
#include <vector>
#include <algorithm>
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

    // false when the server refused the statement (the caller has another way)
    bool TryExec(const std::string &sql)
    {
        PGresult *res = PQexec(conn_, sql.c_str());
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        PQclear(res);
        return ok;
    }

    // the first column of the first row, "" when there is none
    std::string Scalar(const std::string &sql)
    {
        PGresult *res = PQexec(conn_, sql.c_str());
        if (PQresultStatus(res) != PGRES_TUPLES_OK)
        {
            std::string msg = PQresultErrorMessage(res);
            PQclear(res);
            throw std::runtime_error(sql + ": " + msg);
        }
        std::string v = PQntuples(res) > 0 ? PQgetvalue(res, 0, 0) : "";
        PQclear(res);
        return v;
    }

private:
    PGconn *conn_;
};

// Copies of the template made ahead by the pool keeper (RunScratchPool) are named "sp_...", those a test handed
// back for dropping "sx_...".
const char *const ReadyCopies = "SELECT datname FROM pg_database WHERE datname LIKE 'sp\\_%' ORDER BY random() LIMIT 1";
const char *const HandedBack = "SELECT datname FROM pg_database WHERE datname LIKE 'sx\\_%' ORDER BY random() LIMIT 1";

bool PoolOn()
{
    const char *v = std::getenv("TARVOLIN_SCRATCH_POOL");
    return v && std::atoi(v) > 0;
}

// A ready copy renamed to Name; false when none is ready. Two processes may pick the same copy: the rename of one
// fails and it picks again.
bool TakeReadyCopy(SuperuserConnection &conn, const std::string &name)
{
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        const std::string ready = conn.Scalar(ReadyCopies);
        if (ready.empty())
            return false;
        if (conn.TryExec("ALTER DATABASE " + ready + " RENAME TO " + name))
            return true;
    }
    return false;
}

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
    if (!PoolOn() || !TakeReadyCopy(conn, name_))
        conn.Exec("CREATE DATABASE " + name_ + " TEMPLATE " + info.templ + " STRATEGY FILE_COPY");
    // scripts/test.sh names the makers of those left at the end of a run
    conn.Exec("COMMENT ON DATABASE " + name_ + " IS " + MakerLiteral());
}

ScratchDatabase::~ScratchDatabase()
{
    try
    {
        if (PoolOn())
        {
            // The keeper drops it meanwhile. The rename waits, as the drop would, for the sessions still ending;
            // with many already waiting (no keeper running) it is dropped here.
            SuperuserConnection conn(server_, "postgres");
            if (std::atoi(conn.Scalar("SELECT count(*) FROM pg_database WHERE datname LIKE 'sx\\_%'").c_str()) < 20 &&
                conn.TryExec("ALTER DATABASE " + name_ + " RENAME TO sx_" + name_.substr(2)))
                return;
        }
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

void RunScratchPool(int size)
{
    const pid_t parent = ::getppid();
    std::vector<std::thread> workers;
    for (Server server : {Server::Central, Server::Retail})
    {
        // the retail server's copies are few tests' (the data layer's)
        const int target = server == Server::Central ? size : std::max(1, size / 4);
        // three at once: each drop waits for a checkpoint of the server, during which the others go on
        for (int w = 0; w < 3; ++w)
            workers.emplace_back([server, target, w, parent] {
                const std::string templ = Sandbox(server).templ;
                long made = 0;
                while (::getppid() == parent)
                {
                    try
                    {
                        SuperuserConnection conn(server, "postgres");
                        // two workers may pick the same copy to drop: the second one's notice says nothing new
                        conn.Exec("SET client_min_messages = warning");
                        while (::getppid() == parent)
                        {
                            const std::string back = conn.Scalar(HandedBack);
                            if (!back.empty())
                            {
                                conn.Exec("DROP DATABASE IF EXISTS " + back + " WITH (FORCE)");
                                continue;
                            }
                            const int ready = std::atoi(
                                conn.Scalar("SELECT count(*) FROM pg_database WHERE datname LIKE 'sp\\_%'").c_str());
                            if (ready < target)
                            {
                                conn.Exec("CREATE DATABASE sp_" + std::to_string(::getpid()) + "_" + std::to_string(w) +
                                          "_" + std::to_string(made++) + " TEMPLATE " + templ + " STRATEGY FILE_COPY");
                                continue;
                            }
                            std::this_thread::sleep_for(std::chrono::milliseconds(50));
                        }
                    }
                    catch (const std::exception &e)
                    {
                        // the tests copy the template themselves meanwhile
                        std::fprintf(stderr, "scratch pool: %s\n", e.what());
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                    }
                }
            });
    }
    for (std::thread &t : workers)
        t.join();
}

} // namespace testsupport
