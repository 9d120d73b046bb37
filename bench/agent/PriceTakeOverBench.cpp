// One tick taking over N queued prices (default 100,000) beside a plain COPY of the same prepared rows between the
// two sandbox servers. Run by hand with the sandbox's environment:  bench_agent_preturi [N]
#include "agent/Sincronizari.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/rtl/Files.h"
#include "session/ConstGlobals.h"
#include "session/QlvLink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const char *const Tables[11] = {"TMP_NART", "TMP_NTAXE", "TMP_NART1",    "TMP_NARTOBJ",  "TMP_NARTOBJ1", "TMP_NUM",
                                "TMP_NUM1", "TMP_PRETM", "TMP_PRETMAMB", "TMP_NCATPRET", "TMP_CODEXTALT"};

std::string Env(const char *n)
{
    const char *v = std::getenv(n);
    if (!v)
        throw std::runtime_error(std::string(n) + " is not set: eval \"$(scripts/sandbox.sh env)\" first");
    return v;
}

PGconn *Open(const std::string &side, const std::string &db, bool super)
{
    const std::string up = side == "central" ? "CENTRAL" : "RETAIL";
    const std::string ci = "host=127.0.0.1 port=" + Env(("SANDBOX_" + up + "_PORT").c_str()) + " dbname=" + db +
                           (super ? " user=postgres password=" + Env("SANDBOX_SUPERUSER_PASSWORD")
                                  : std::string(" user=qlvapp password=qlvapp"));
    PGconn *c = PQconnectdb(ci.c_str());
    if (PQstatus(c) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(c));
    return c;
}

void Exec(PGconn *c, const std::string &sql)
{
    PGresult *r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    std::string err = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + err);
}

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

int main(int argc, char **argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string db = "bench_ag_" + std::to_string(::getpid());
    try
    {
        for (const char *side : {"central", "retail"})
        {
            PGconn *s = Open(side, "postgres", true);
            Exec(s, "CREATE DATABASE " + db + " TEMPLATE " + Env("SANDBOX_TEMPLATE"));
            PQfinish(s);
        }
        {
            PGconn *s = Open("central", db, true);
            Exec(s, "SELECT demo.qlv_demo_queue_prices(1, " + std::to_string(n) + ")");
            PQfinish(s);
        }

        // Baseline: COPY of the prepared rows, central session -> retail session.
        PGconn *c = Open("central", db, false);
        PGconn *r = Open("retail", db, false);
        Exec(c, "SET search_path TO public, demo, qlvadmin");
        Exec(r, "SET search_path TO public, retail1, qlvadmin");
        for (const char *t : Tables)
        {
            Exec(c, std::string("CALL demo.create_qlv_temp('") + t + "')");
            Exec(r, std::string("CALL retail1.create_qlv_temp('") + t + "')");
        }
        Exec(c, "DO $$ BEGIN PERFORM demo.pkg_postretail_prepare_temp_preturi(1); END $$");
        int64_t rows = 0, bytes = 0;
        const double c0 = Now();
        for (const char *t : Tables)
        {
            PGresult *o = PQexec(c, (std::string("COPY (SELECT DISTINCT * FROM ") + t + ") TO STDOUT").c_str());
            PQclear(o);
            std::string data;
            char *buf = nullptr;
            int len;
            while ((len = PQgetCopyData(c, &buf, 0)) > 0)
            {
                data.append(buf, size_t(len));
                ++rows;
                PQfreemem(buf);
            }
            while (PGresult *x = PQgetResult(c))
                PQclear(x);
            bytes += int64_t(data.size());
            PGresult *i = PQexec(r, (std::string("COPY ") + t + " FROM STDIN").c_str());
            PQclear(i);
            PQputCopyData(r, data.data(), int(data.size()));
            PQputCopyEnd(r, nullptr);
            while (PGresult *x = PQgetResult(r))
            {
                if (PQresultStatus(x) != PGRES_COMMAND_OK)
                    throw std::runtime_error(PQresultErrorMessage(x));
                PQclear(x);
            }
        }
        const double copySeconds = Now() - c0;
        PQfinish(c);
        PQfinish(r);

        // The agent's tick.
        QTemporaryDir home;
        QFile ini(home.filePath("Tarvolin.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(("[POSTGRESQL]\nQUELVARBAZA=127.0.0.1:" + Env("SANDBOX_CENTRAL_PORT") + "\n").c_str());
        ini.close();
        platform::SetProgramFolder(home.path());
        DBParamsFile = "Tarvolin.ini";
        Quelvar_POSTGRES = true;
        qlvdata::Hooks().MsgHolderTrace = [](const String &s, const String &ss)
        { std::fprintf(stderr, "%s %s\n", qPrintable(s), qPrintable(ss)); };
        TQlvLinkConnection main;
        main.SetParam("DriverID", "pg");
        main.SetParam("Server", "127.0.0.1");
        main.SetParam("Port", QString::fromStdString(Env("SANDBOX_RETAIL_PORT")));
        main.SetParam("DataBase", QString::fromStdString(db));
        main.SetParam("User_Name", "qlvapp");
        main.SetParam("Password", "qlvapp");
        main.SetAdmin("RETAIL1");
        main.Open();
        SetMainLinkConnection(&main);
        g_PostQlvRetail = 1;
        bool ok = false;
        int32_t preturi = 0, id = -1;
        const double t0 = Now();
        Tarvolin(1, ok, preturi, id, "DEMO");
        const double tick = Now() - t0;
        const TStatisticiPreluare &st = UltimaPreluare();
        SetMainLinkConnection(nullptr);
        main.Close();

        const double copyRate = double(rows) / copySeconds;
        const double agentRate = double(st.Randuri) / (double(st.MsCopiere) / 1000.0);
        std::printf("queued prices          %d (taken over: %d, take-over id %d)\n", preturi, id >= 0 ? preturi : 0,
                    id);
        std::printf("rows in the 11 tables  %lld (COPY) / %lld (agent), %lld bytes\n", (long long)rows,
                    (long long)st.Randuri, (long long)bytes);
        std::printf("COPY between clusters  %.3f s  %.0f rows/s\n", copySeconds, copyRate);
        std::printf("agent copy step        %.3f s  %.0f rows/s  ratio %.2f\n", st.MsCopiere / 1000.0, agentRate,
                    agentRate / copyRate);
        std::printf("agent whole tick       %.3f s  (prepare %.3f, copy %.3f, apply %.3f, mark %.3f)\n", tick,
                    st.MsPregatire / 1000.0, st.MsCopiere / 1000.0, st.MsAplicare / 1000.0, st.MsMarcare / 1000.0);
    }
    catch (const std::exception &e)
    {
        std::fprintf(stderr, "bench: %s\n", e.what());
    }
    for (const char *side : {"central", "retail"})
    {
        try
        {
            PGconn *s = Open(side, "postgres", true);
            Exec(s, "DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
            PQfinish(s);
        }
        catch (...)
        {
            // the scratch database may be gone already
        }
    }
    return 0;
}
