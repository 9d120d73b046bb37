#include "Sandbox.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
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

void ExecAsSuperuser(Server server, const std::string &database, const std::string &sql)
{
    PGconn *conn = PQconnectdb(ConnInfo(server, database).c_str());
    if (PQstatus(conn) != CONNECTION_OK)
    {
        std::string msg = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot connect to the sandbox: " + msg);
    }
    PGresult *res = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    std::string msg = ok ? std::string() : PQresultErrorMessage(res);
    PQclear(res);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(sql + ": " + msg);
}

ScratchDatabase::ScratchDatabase(Server server) : server_(server)
{
    static std::atomic<int> counter{0};
    name_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const ServerInfo info = Sandbox(server);
    // A database of this name was left by a dead process that had our pid (a crash skips the destructor); no live
    // process can own it.
    ExecAsSuperuser(server, "postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    // a file copy costs the server a third less than copying the template block by block through the log
    ExecAsSuperuser(server, "postgres", "CREATE DATABASE " + name_ + " TEMPLATE " + info.templ + " STRATEGY FILE_COPY");
}

ScratchDatabase::~ScratchDatabase()
{
    try
    {
        ExecAsSuperuser(server_, "postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    catch (...)
    {
        // a test that failed half-way must not hide its own error behind this one
    }
}

std::string ScratchDatabase::ConnInfo(const std::string &user, const std::string &password) const
{
    return testsupport::ConnInfo(server_, name_, user, password);
}

} // namespace testsupport
