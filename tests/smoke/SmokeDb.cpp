// Both sandbox servers answer over libpq, and a scratch copy of the template can be made and dropped.
#include "Sandbox.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

using namespace testsupport;

namespace
{

// Opens and closes its own connection on each call and expects exactly one row, returning its
// first column as text. On failure it records a test failure and returns an empty string, so the
// caller's comparison still runs.
std::string QueryOne(const std::string &conninfo, const char *sql)
{
    PGconn *conn = PQconnectdb(conninfo.c_str());
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PGresult *res = PQexec(conn, sql);
    std::string value;
    if (PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1)
        value = PQgetvalue(res, 0, 0);
    else
        ADD_FAILURE() << PQresultErrorMessage(res);
    // PQclear frees the memory PQgetvalue points into, so the value is copied into the string
    // first.
    PQclear(res);
    PQfinish(conn);
    return value;
}

} // namespace

class SandboxServers : public ::testing::TestWithParam<Server>
{
};

TEST_P(SandboxServers, AnswerAQueryOnTheWorkingDatabase)
{
    const ServerInfo info = Sandbox(GetParam());
    EXPECT_EQ(QueryOne(ConnInfo(GetParam(), info.database), "select current_database()"), info.database);
    // Integer division keeps only the major version: 150004 / 10000 gives 15.
    EXPECT_EQ(QueryOne(ConnInfo(GetParam(), info.database), "select current_setting('server_version_num')::int / 10000"),
              "15");
}

TEST_P(SandboxServers, ScratchDatabaseIsACopyOfTheTemplate)
{
    // Declared outside the block so the name outlives the ScratchDatabase, whose scope must end
    // before the drop is checked.
    std::string name;
    {
        ScratchDatabase db(GetParam());
        name = db.Name();
        EXPECT_EQ(QueryOne(db.ConnInfo(), "select current_database()"), name);
    }
    const ServerInfo info = Sandbox(GetParam());
    // count(*) yields one row even when nothing matches, which QueryOne requires.
    const std::string sql = "select count(*) from pg_database where datname = '" + name + "'";
    EXPECT_EQ(QueryOne(ConnInfo(GetParam(), info.database), sql.c_str()), "0");
}

TEST_P(SandboxServers, RefuseAWrongPassword)
{
    const ServerInfo info = Sandbox(GetParam());
    PGconn *conn = PQconnectdb(ConnInfo(GetParam(), info.database, info.superuser, "wrong").c_str());
    EXPECT_NE(PQstatus(conn), CONNECTION_OK);
    // Tells a rejected password from an unreachable server, which would also fail to connect.
    EXPECT_NE(std::string(PQerrorMessage(conn)).find("password authentication failed"), std::string::npos)
        << PQerrorMessage(conn);
    PQfinish(conn);
}

INSTANTIATE_TEST_SUITE_P(Both, SandboxServers, ::testing::Values(Server::Central, Server::Retail),
                         [](const auto &i) { return i.param == Server::Central ? "central" : "retail"; });
