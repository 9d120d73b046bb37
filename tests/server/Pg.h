/*
 * Wraps one libpq connection per Session and turns an answer into plain text: rows and columns are
 * copied out of the libpq result, with NULL kept apart from an empty string. Run reports a server
 * error inside the Result, so a test can check the sqlstate, while Must builds on Run and throws.
 * OpenOnFirm has to run on a connected session before statements that name a firm's tables without
 * their schema, because it sets the search path.
 */
#pragma once
// A thin libpq session for the server tests: run statements, read rows as text, see errors.
#include "Sandbox.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace servertest
{

using Row = std::vector<std::optional<std::string>>;

struct Result
{
    bool ok = false;
    std::string sqlstate;
    std::string message; // the primary message, without severity
    std::vector<std::string> columns;
    std::vector<Row> rows;

    // first column of the first row, "<null>" for NULL; throws when there is none
    std::string Value() const
    {
        if (rows.empty() || rows[0].empty())
            throw std::runtime_error("no value (" + message + ")");
        return rows[0][0].value_or("<null>");
    }
};

// Owns the connection. It can be neither copied nor moved, since the destructor closes the
// connection and the notice callback keeps the object's address.
class Session
{
public:
    // Doesn't throw on a failed connection; the caller asks Connected() and reads the reason from
    // ConnectError().
    explicit Session(const std::string &conninfo) : conn_(PQconnectdb(conninfo.c_str()))
    {
        if (PQstatus(conn_) == CONNECTION_OK)
            PQsetNoticeProcessor(conn_, &Session::CountNotice, this);
    }
    ~Session() { PQfinish(conn_); }
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    bool Connected() const { return PQstatus(conn_) == CONNECTION_OK; }
    std::string ConnectError() const { return PQerrorMessage(conn_); }
    int Notices() const { return notices_; }
    int BackendPid() const { return PQbackendPID(conn_); }

    // Without parameters the text goes through PQexec, which accepts several statements in one
    // string; with parameters PQexecParams takes a single statement.
    Result Run(const std::string &sql, const std::vector<std::optional<std::string>> &params = {})
    {
        std::vector<const char *> values;
        // The pointers borrow from params, which outlives the call; a null pointer is sent as SQL
        // NULL.
        for (const auto &p : params)
            values.push_back(p ? p->c_str() : nullptr);
        PGresult *res = params.empty()
                            ? PQexec(conn_, sql.c_str())
                            : PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                           values.data(), nullptr, nullptr, 0);
        Result r;
        const ExecStatusType st = PQresultStatus(res);
        r.ok = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
        if (!r.ok)
        {
            // Both fields are null when the error did not come from the server, such as a lost
            // connection; then sqlstate stays empty and the connection's message is used.
            const char *state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            const char *msg = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            r.sqlstate = state ? state : "";
            r.message = msg ? msg : PQerrorMessage(conn_);
        }
        for (int c = 0; c < PQnfields(res); ++c)
            r.columns.emplace_back(PQfname(res, c));
        for (int i = 0; i < PQntuples(res); ++i)
        {
            Row row;
            // PQgetvalue gives an empty string for NULL, so NULL has to be asked for separately.
            for (int c = 0; c < PQnfields(res); ++c)
                row.push_back(PQgetisnull(res, i, c) ? std::nullopt
                                                     : std::optional<std::string>(PQgetvalue(res, i, c)));
            r.rows.push_back(std::move(row));
        }
        PQclear(res);
        return r;
    }

    // Runs a statement that must succeed; throws with the server's message otherwise.
    Result Must(const std::string &sql, const std::vector<std::optional<std::string>> &params = {})
    {
        Result r = Run(sql, params);
        if (!r.ok)
            throw std::runtime_error(sql + "\n  -> " + r.sqlstate + " " + r.message);
        return r;
    }

private:
    static void CountNotice(void *self, const char *) { ++static_cast<Session *>(self)->notices_; }

    PGconn *conn_;
    int notices_ = 0;
};

inline std::string AppPassword()
{
    const char *p = std::getenv("QLV_APP_PASSWORD");
    return p && *p ? p : "qlvapp";
}

inline std::string UserPassword(const std::string &user)
{
    const char *p = std::getenv("QLV_USER_PASSWORD");
    // An empty variable counts as unset; a set one applies to whichever user is asked for.
    return p && *p ? p : user;
}

// The firm schema of each server's seed.
inline std::string FirmOf(testsupport::Server s) { return s == testsupport::Server::Central ? "DEMO" : "RETAIL1"; }

// What every connection of the client sends when it opens on a firm (temporary tables optional).
inline void OpenOnFirm(Session &s, const std::string &firm, bool createTemps = true)
{
    s.Must("SET SEARCH_PATH TO PUBLIC, " + firm + ",QlvAdmin");
    if (createTemps)
        s.Must("CALL " + firm + ".CREATE_QLV_TEMPS()");
    // If the Windows locale names are refused, the handler sets the Unix ones.
    s.Must("DO $$ \nBEGIN \n  SET LC_MESSAGES=\"Romanian_Romania.1250\"; \n  SET LC_NUMERIC =\"Romanian_Romania.1250\"; \n"
           "  SET LC_TIME    =\"Romanian_Romania.1250\"; \n  SET LC_MONETARY=\"Romanian_Romania.1250\"; \n"
           "EXCEPTION WHEN OTHERS THEN \n  SET LC_MESSAGES=\"ro_RO.UTF-8\"; \n  SET LC_NUMERIC =\"ro_RO.UTF-8\"; \n"
           "  SET LC_TIME    =\"ro_RO.UTF-8\"; \n  SET LC_MONETARY=\"ro_RO.UTF-8\"; \nEND$$;");
    s.Must("SET datestyle TO GERMAN");
}

} // namespace servertest
