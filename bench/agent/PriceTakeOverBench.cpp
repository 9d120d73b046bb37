// One tick taking over N queued prices (default 100,000) beside a plain COPY of the same prepared rows between the
// two sandbox servers. Run by hand with the sandbox's environment:  bench_agent_preturi [N]
#include "agent/Sincronizari.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/rtl/Files.h"
#include "session/ConstGlobals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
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

double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Processor time in seconds of process pid ("stat" fields utime, stime and, with children, cutime, cstime),
// and its parent's pid.
double ProcessCpu(long pid, bool children, long *parent = nullptr)
{
    QFile f(QString("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray st = f.readAll();
    // the command name is in parentheses and may hold blanks: the fields start after the last ')'
    const QList<QByteArray> x = st.mid(st.lastIndexOf(')') + 2).split(' ');
    if (x.size() < 15)
        return 0;
    if (parent)
        *parent = x[1].toLong();
    const double tick = double(sysconf(_SC_CLK_TCK));
    double t = x[11].toDouble() + x[12].toDouble();
    if (children)
        t += x[13].toDouble() + x[14].toDouble();
    return t / tick;
}

// The processor time a database server has spent: its postmaster with the backends it has reaped, and the
// processes still running under it. Unlike the elapsed time it does not grow with the other work the machine
// runs at the same time (waiting for a processor costs none).
double ServerCpu(long postmaster)
{
    double t = ProcessCpu(postmaster, true);
    QDirIterator it("/proc", QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext())
    {
        bool num = false;
        const long pid = it.next().section('/', -1).toLong(&num);
        if (!num || pid == postmaster)
            continue;
        long parent = 0;
        const double c = ProcessCpu(pid, false, &parent);
        if (parent == postmaster)
            t += c;
    }
    return t;
}

double OwnCpu()
{
    struct rusage ru = {};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

long Postmaster(PGconn *c)
{
    long parent = 0;
    ProcessCpu(PQbackendPID(c), false, &parent);
    return parent;
}

std::string Load()
{
    double load[3] = {};
    if (getloadavg(load, 3) != 3)
        return "load ?";
    char b[64];
    std::snprintf(b, sizeof b, "load %.1f %.1f %.1f", load[0], load[1], load[2]);
    return b;
}
} // namespace

int main(int argc, char **argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string db = "bench_ag_" + std::to_string(::getpid());
    bool failed = false;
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
            // the rows just queued are vacuumed and analysed now, as a central database's are, not by the
            // server's background workers in the middle of a measurement
            Exec(s, "VACUUM ANALYZE");
            PQfinish(s);
        }

        // Baseline: COPY of the prepared rows, central session -> retail session.
        PGconn *c = Open("central", db, false);
        PGconn *r = Open("retail", db, false);
        const long pmCentral = Postmaster(c), pmRetail = Postmaster(r);
        // processor time of both servers and of this process (the relay and the agent's copy run in it)
        // each part apart (central server, retail server, this process), and their sum
        struct TCpu
        {
            double Central = 0, Retail = 0, Own = 0;
            double Sum() const { return Central + Retail + Own; }
            TCpu operator-(const TCpu &o) const { return {Central - o.Central, Retail - o.Retail, Own - o.Own}; }
        };
        auto cpuParts = [&] { return TCpu{ServerCpu(pmCentral), ServerCpu(pmRetail), OwnCpu()}; };
        TCpu relayParts;
        Exec(c, "SET search_path TO public, demo, qlvadmin");
        Exec(r, "SET search_path TO public, retail1, qlvadmin");
        for (const char *t : Tables)
        {
            Exec(c, std::string("CALL demo.create_qlv_temp('") + t + "')");
            Exec(r, std::string("CALL retail1.create_qlv_temp('") + t + "')");
        }
        Exec(c, "DO $$ BEGIN PERFORM demo.pkg_postretail_prepare_temp_preturi(1); END $$");
        // each row goes on as it arrives: a plain relay, nothing held. Run twice, the retail tables emptied in
        // between: the first finds the servers cold, the second warm; the faster is the baseline.
        int64_t rows = 0, bytes = 0;
        double relayCpu = 0;
        auto relay = [&]
        {
            rows = bytes = 0;
            for (const char *t : Tables)
                Exec(r, std::string("TRUNCATE ") + t);
            const double c0 = Seconds();
            const TCpu q0 = cpuParts();
            for (const char *t : Tables)
            {
                PGresult *o = PQexec(c, (std::string("COPY (SELECT DISTINCT * FROM ") + t + ") TO STDOUT").c_str());
                PQclear(o);
                PGresult *i = PQexec(r, (std::string("COPY ") + t + " FROM STDIN").c_str());
                PQclear(i);
                char *buf = nullptr;
                int len;
                while ((len = PQgetCopyData(c, &buf, 0)) > 0)
                {
                    PQputCopyData(r, buf, len);
                    bytes += len;
                    ++rows;
                    PQfreemem(buf);
                }
                while (PGresult *x = PQgetResult(c))
                    PQclear(x);
                PQputCopyEnd(r, nullptr);
                while (PGresult *x = PQgetResult(r))
                {
                    if (PQresultStatus(x) != PGRES_COMMAND_OK)
                        throw std::runtime_error(PQresultErrorMessage(x));
                    PQclear(x);
                }
            }
            relayParts = cpuParts() - q0;
            relayCpu = relayParts.Sum();
            return Seconds() - c0;
        };
        const std::string loadCold = Load();
        const double coldSeconds = relay();
        const double coldCpu = relayCpu;
        const TCpu coldParts = relayParts;
        const std::string loadWarm = Load();
        const double warmSeconds = relay();
        const double warmCpu = relayCpu;
        const TCpu warmParts = relayParts;
        const double copySeconds = std::min(coldSeconds, warmSeconds), copyCpu = std::min(coldCpu, warmCpu);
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
        TQlvSQLConnection main{nullptr};
        main.Params().SetValues("DriverID", "pg");
        main.Params().SetValues("Server", "127.0.0.1");
        main.Params().SetValues("Port", QString::fromStdString(Env("SANDBOX_RETAIL_PORT")));
        main.Params().SetValues("DataBase", QString::fromStdString(db));
        main.Params().SetValues("User_Name", "qlvapp");
        main.Params().SetValues("Password", "qlvapp");
        main.SetAdmin("RETAIL1");
        main.Open();
        Qlv32_MainSQLConnection = &main;
        g_PostQlvRetail = 1;
        const double copyRate = double(rows) / copySeconds;
        std::printf("rows in the 11 tables  %lld, %lld bytes of COPY text\n", (long long)rows, (long long)bytes);
        std::printf("COPY relay             %.3f s  %.0f rows/s  (cold %.3f s, warm %.3f s: the faster)\n", copySeconds,
                    copyRate, coldSeconds, warmSeconds);
        std::printf("COPY relay, processor  %.3f s  (cold %.3f s at %s, warm %.3f s at %s: the smaller)\n", copyCpu,
                    coldCpu, loadCold.c_str(), warmCpu, loadWarm.c_str());
        {
            const TCpu &b = warmCpu < coldCpu ? warmParts : coldParts;
            std::printf("  of which               central server %.3f s, retail server %.3f s, this process %.3f s\n",
                        b.Central, b.Retail, b.Own);
        }
        auto tick = [&](const char *title)
        {
            bool ok = false;
            int32_t preturi = 0, id = -1;
            const std::string load = Load();
            const double t0 = Seconds();
            const TCpu q0 = cpuParts();
            Tarvolin(1, ok, preturi, id, "DEMO");
            const double whole = Seconds() - t0;
            // the agent's connections are closed: their backends' time is with the postmasters once reaped
            usleep(200000);
            const TCpu parts = cpuParts() - q0;
            const double wholeCpu = parts.Sum();
            const TStatisticiPreluare &st = UltimaPreluare();
            const double agentRate = double(st.Randuri) / (double(st.MsCopiere) / 1000.0);
            // the agent's own part: the tick without the central preparation and the part of the workstation's
            // package that does not overlap the copy
            const double own = whole - st.MsPregatire / 1000.0 - st.MsPachetLocal / 1000.0;
            std::printf("\n%s\n", title);
            std::printf("queued prices          %d (take-over id %d), %lld rows copied\n", preturi, id,
                        (long long)st.Randuri);
            // a failed take-over is quick: its times say nothing about the tick
            if (id < 0)
            {
                std::printf("THE TAKE-OVER FAILED: nothing was applied, the figures below do not count\n");
                failed = true;
            }
            std::printf("agent copy step        %.3f s  %.0f rows/s  rate ratio %.2f\n", st.MsCopiere / 1000.0,
                        agentRate, agentRate / copyRate);
            std::printf("agent whole tick       %.3f s  (prepare %.3f, copy %.3f, apply after it %.3f of which the "
                        "package %.3f, mark %.3f)\n",
                        whole, st.MsPregatire / 1000.0, st.MsCopiere / 1000.0, st.MsAplicare / 1000.0,
                        st.MsPachetLocal / 1000.0, st.MsMarcare / 1000.0);
            std::printf("workstation package    %.3f s  from its start beside the copy to its end\n",
                        st.MsPachetIntreg / 1000.0);
            std::printf("agent's own part       %.3f s  %.2f x the COPY relay (target at most 1.25)\n", own,
                        own / copySeconds);
            std::printf("whole tick             %.2f x the COPY relay (aim at most 2)\n", whole / copySeconds);
            std::printf("whole tick, processor  %.3f s  %.2f x the relay's processor time  (%s at its start)\n",
                        wholeCpu, wholeCpu / copyCpu, load.c_str());
            std::printf("  of which               central server %.3f s, retail server %.3f s, this process %.3f s\n",
                        parts.Central, parts.Retail, parts.Own);
        };
        tick("Tick 1: every queued price is of an article the workstation does not have yet");
        {
            // the same articles again, with new prices: the workstation knows them, only their prices differ
            PGconn *s = Open("central", db, true);
            Exec(s, "UPDATE demo.pretm SET pret = pret + 1 WHERE codobiect >= 100000");
            Exec(s, "INSERT INTO demo.syncpretretail (codpostretail, codobiect, codcatpret, pretnou, sincronizat) "
                    "SELECT 1, codobiect, codcatpret, pret, 0 FROM demo.pretm WHERE codobiect >= 100000");
            Exec(s, "VACUUM ANALYZE");
            PQfinish(s);
            // and what tick 1 wrote on the workstation
            PGconn *w = Open("retail", db, true);
            Exec(w, "VACUUM ANALYZE");
            PQfinish(w);
        }
        tick("Tick 2: the same articles with changed prices");
        Qlv32_MainSQLConnection = nullptr;
        main.Close();

        double load[3] = {};
        if (getloadavg(load, 3) == 3)
            std::printf("\nload average           %.1f %.1f %.1f\n", load[0], load[1], load[2]);
        struct rusage ru = {};
        getrusage(RUSAGE_SELF, &ru);
        std::printf("peak resident memory   %.1f MB (target under 100 MB)\n", double(ru.ru_maxrss) / 1024.0);
    }
    catch (const std::exception &e)
    {
        std::fprintf(stderr, "bench: %s\n", e.what());
        failed = true;
    }
    // BENCH_KEEP=1 leaves the two scratch databases for a look at the rows afterwards
    const char *keep = std::getenv("BENCH_KEEP");
    for (const char *side : {"central", "retail"})
    {
        if (keep && std::string(keep) == "1")
        {
            std::printf("kept database %s on both servers\n", db.c_str());
            break;
        }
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
    return failed ? 1 : 0;
}
