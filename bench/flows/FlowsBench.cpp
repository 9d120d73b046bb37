// The first week at scale: receipts and sale invoices saved and posted three ways, then the month's journal
// rebuilt. The window path types each document in its window; the module path fills it in its data module and saves
// it there, as an import or a generator does; the baseline writes the same headers, lines, stock rows, obligations
// and journal rows by plain SQL, one transaction per document. Prints documents per second, the client's round trips
// per document (traced statements and transaction steps; where the server keeps pg_stat_statements, every statement
// it received), each path's time beside the baseline's, the rebuild's time beside a plain SQL aggregation of the
// same journal rows, and checks the journal, the obligations and the stock against plain SQL sums of what was stored.
// FLOWS_BENCH_DOCS sets how many of each kind (50 by default, a quick run; the full run is 10000), FLOWS_BENCH_LINES
// the lines of each (10); FLOWS_BENCH_RULE the documents of each kind made first at 1, 10 and 20 lines, to show
// whether round trips grow with the lines (5; 0 leaves it out); FLOWS_BENCH_PATHS the paths run ("window,module,sql"
// by default); FLOWS_BENCH_EVERY prints the pace every so many documents (on a long run); FLOWS_BENCH_REBUILD=0
// leaves the rebuild out; FLOWS_BENCH_TRACE prints the save's statements on stderr (=all: every traced statement);
// FLOWS_BENCH_TOP the statements the server received most often on the long phase of each client path;
// FLOWS_BENCH_ANALYZE=1 gathers the database's statistics before each long phase.
#include "tests/flows/FlowFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/posting/JurnRefac.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Connection.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tests/support/Sandbox.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <map>
#include <tuple>
#include <cstdio>
#include <cstdlib>

FORMS_TEST_ENVIRONMENT;

namespace flows
{
namespace
{
using clock_ = std::chrono::steady_clock;
double Sec(clock_::time_point t0)
{
    return std::chrono::duration<double>(clock_::now() - t0).count();
}
int Env(const char *Name, int Default)
{
    const char *e = std::getenv(Name);
    return e && *e ? std::atoi(e) : Default;
}
} // namespace

TEST_F(FirstWeek, Bench)
{
    const int n = std::max(1, Env("FLOWS_BENCH_DOCS", 50));
    const int linii = std::max(1, Env("FLOWS_BENCH_LINES", 10));
    const int regula = std::max(0, Env("FLOWS_BENCH_RULE", 5));
    const int pas = std::max(0, Env("FLOWS_BENCH_EVERY", n >= 1000 ? 1000 : 0));
    // the grids' layouts in a folder of the run's own, as the program keeps them in the user's: a grid without a
    // layout looks its name up in any letter case, which lists the folder again while it changes, and started in
    // a busy folder (/tmp) the window path spent a third of its time listing it
    if (Qlv_ApplicationDataPath.isEmpty())
        Qlv_ApplicationDataPath = ProcessTempDir();
    Pas1Nomenclatoare();
    ASSERT_FALSE(HasFailure());
    Holder();

    // every statement the server received from this database, where it keeps them (the counts above are the
    // client's traced statements only: routine calls and the layer's own statements go untraced); read by the
    // superuser on another database, so that the reads are neither counted nor timed among the benchmark's
    TConnection numarator(nullptr);
    String dbid;
    try
    {
        const testsupport::ServerInfo info = testsupport::Sandbox(testsupport::Server::Central);
        numarator.Params().Clear();
        numarator.Params().Add("DriverID=PG");
        numarator.Params().Add("Server=" + String::fromStdString(info.host));
        numarator.Params().Add("Port=" + QString::number(info.port));
        numarator.Params().Add("Database=postgres");
        numarator.Params().Add("User_Name=" + String::fromStdString(info.superuser));
        numarator.Params().Add("Password=" + String::fromStdString(info.password));
        numarator.Open();
        numarator.ExecSQL("CREATE EXTENSION IF NOT EXISTS pg_stat_statements");
        dbid = numarator.ExecSQLScalar("SELECT oid::text FROM pg_database WHERE datname = '" +
                                       String::fromStdString(db_->Name()) + "'")
                   .AsString();
        numarator.ExecSQLScalar("SELECT count(*) FROM pg_stat_statements(false)");
    }
    catch (const std::exception &)
    {
        dbid.clear();
    }
    const bool pgss = !dbid.isEmpty();
    // statements, of them reads of a constant's value, and the server's time on them
    struct Server
    {
        double apeluri = 0, constante = 0, ms = 0;
    };
    // Toate: also the constants' reads and the time, which need the statements' texts (a slower read)
    auto server = [&](bool Toate)
    {
        Server s;
        if (!pgss)
            return s;
        if (!Toate)
        {
            s.apeluri = numarator
                            .ExecSQLScalar("SELECT COALESCE(sum(calls), 0)::text FROM pg_stat_statements(false) WHERE "
                                           "toplevel AND dbid = " + dbid)
                            .AsString()
                            .toDouble();
            return s;
        }
        const QStringList v =
            numarator
                .ExecSQLScalar("SELECT COALESCE(sum(calls), 0) || ' ' || COALESCE(sum(calls) FILTER (WHERE query LIKE "
                               "'%pkg_categconst_getvalconstanta\"(%'), 0) || ' ' || COALESCE(sum(total_exec_time), 0) "
                               "FROM pg_stat_statements WHERE toplevel AND dbid = " + dbid)
                .AsString()
                .split(' ');
        s.apeluri = v.value(0).toDouble();
        s.constante = v.value(1).toDouble();
        s.ms = v.value(2).toDouble();
        return s;
    };

    // the split of a document's time: the client's CPU (this process), the CPU of the server process serving the
    // benchmark's session (read from /proc where the server runs on this machine) and the rest, the waits between
    const auto cpuClient = []
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
    };
    const std::string statServer = "/proc/" + a->ExecSQLScalar("SELECT pg_backend_pid()").AsString().toStdString() + "/stat";
    const double tic = 1000.0 / double(sysconf(_SC_CLK_TCK));
    const auto cpuServer = [&]() -> double
    {
        std::ifstream f(statServer);
        std::string l;
        if (!std::getline(f, l) || l.find("(postgres)") == std::string::npos)
            return -1;
        std::istringstream r(l.substr(l.rfind(')') + 2));
        std::string c;
        double ut = 0, st = 0;
        for (int i = 3; i <= 15 && r >> c; ++i)
            if (i == 14)
                ut = std::atof(c.c_str());
            else if (i == 15)
                st = std::atof(c.c_str());
        return (ut + st) * tic;
    };
    int instructiuni = 0, tranzactii = 0, laSalvare = 0;
    double timpSalvare = 0, primiteSalvare = 0, c0 = 0, cs0 = 0;
    Server s0, sSalvare;
    clock_::time_point t0, ts;
    bool inSalvare = false;
    MsgHolderSQL = true;
    // FLOWS_BENCH_TRACE: the save's statements printed, to see which of them repeat per line (=all: the window's
    // too)
    const char *urma = std::getenv("FLOWS_BENCH_TRACE");
    const bool toate = urma && std::string(urma) == "all";
    qlvdata::Hooks().MsgHolderTraceSQL = [&](const String &s)
    {
        ++instructiuni;
        laSalvare += inSalvare;
        if (urma && (inSalvare || toate))
            std::fprintf(stderr, "%s: %s\n", inSalvare ? "SAVE" : "WINDOW", s.toStdString().c_str());
    };
    LaSalvare = [&](bool dupa)
    {
        inSalvare = !dupa;
        // the counts' reads are the benchmark's own (milliseconds each, with many statements kept): their time
        // is left out of the documents'
        const clock_::time_point n0 = clock_::now();
        if (!dupa)
        {
            sSalvare = server(false);
            ts = clock_::now();
        }
        else
        {
            timpSalvare += Sec(ts);
            primiteSalvare += server(false).apeluri - sSalvare.apeluri;
        }
        if (pgss)
            t0 += clock_::now() - n0;
    };
    a->AfterStartTransaction = [&](TObject *) { ++tranzactii; };
    a->AfterCommit = [&](TObject *) { ++tranzactii; };
    auto incepe = [&]
    {
        instructiuni = tranzactii = laSalvare = 0;
        timpSalvare = primiteSalvare = 0;
        s0 = server(true);
        c0 = cpuClient();
        cs0 = cpuServer();
        t0 = clock_::now();
    };
    // per document: statements traced (of them in the save), transaction steps, statements the server received
    struct Pe
    {
        double traced, save, tx, primite, primiteSalvare;
    };
    auto raport = [&](const char *ce, int docs, int lin) -> Pe
    {
        const double s = Sec(t0);
        const double c1 = cpuClient(), cs1 = cpuServer();
        const Server s1 = server(true);
        const Pe p{double(instructiuni) / docs, double(laSalvare) / docs, double(tranzactii) / docs,
                   pgss ? (s1.apeluri - s0.apeluri) / docs : -1, pgss ? primiteSalvare / docs : -1};
        std::printf("%-28s %6d docs of %2d lines: %8.2f s, %7.2f docs/s, %6.1f statements (%5.1f of them in the save) "
                    "+ %5.1f transaction steps per document",
                    ce, docs, lin, s, docs / s, p.traced, p.save, p.tx);
        if (pgss)
            std::printf("; the server received %.1f statements per document (%.1f in the save; %.1f reads of a "
                        "constant's value) and spent %.0f ms on them (%.0f%% of the time)",
                        p.primite, p.primiteSalvare, (s1.constante - s0.constante) / docs, (s1.ms - s0.ms) / docs,
                        (s1.ms - s0.ms) / 10 / s);
        std::printf("; the save %.0f%% of the time", timpSalvare * 100 / s);
        if (cs0 >= 0 && cs1 >= 0)
        {
            const double ms = s * 1000 / docs, cc = (c1 - c0) / docs, sc = (cs1 - cs0) / docs;
            std::printf("; a document's %.1f ms: client CPU %.1f, server CPU %.1f, waits %.1f", ms, cc, sc,
                        ms - cc - sc);
        }
        std::printf("\n");
        std::fflush(stdout);
        return p;
    };
    auto mers = [&](const char *ce, int d)
    {
        if (pas > 0 && d > 0 && d % pas == 0)
        {
            std::printf("  %s: %d done, %.2f docs/s so far\n", ce, d, d / Sec(t0));
            std::fflush(stdout);
        }
    };

    // the machine's load, printed beside the figures
    auto Incarcare = []
    {
        std::ifstream f("/proc/loadavg");
        std::string l;
        std::getline(f, l);
        return l + "\n";
    };
    // What was stored, summed by plain SQL over the firm's tables: each document of the month has a journal whose
    // debits equal its credits, equal to its detailed journal and to its value on the partner's account; an
    // obligation of its value whose rest is that value less its settlements; each stock position holds its
    // reception less its deliveries, and none is below zero.
    auto Verificari = [&]
    {
        const String docs =
            "(SELECT 1 tipdoc, codintr coddoc, valdoc, 401 cont, 100 semn FROM intrari WHERE tipdoc = 1 AND operat = 1 "
            "AND COALESCE(anulat, 0) = 0 AND an = 2024 AND luna = 1 UNION ALL SELECT 19, codies, valdoc, 4111, 200 FROM "
            "iesiri WHERE tipdoc = 19 AND operat = 1 AND COALESCE(anulat, 0) = 0 AND an = 2024 AND luna = 1) d";
        const String j = " j WHERE j.tipdoc = d.tipdoc AND j.coddoc = d.coddoc";
        const String livrat = "COALESCE((SELECT sum(l1.cant) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE "
                              "l1.codnirstoc = s.codnirstoc AND l.operat = 1 AND COALESCE(l.anulat, 0) = 0), 0)";
        // the positions of the month's receipts (the firm's opening stock is not the run's)
        const String pozitii = " FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE n.operat = 1 AND "
                               "COALESCE(n.anulat, 0) = 0 AND n.codintr IN (SELECT codintr FROM intrari WHERE tipdoc = 1 "
                               "AND an = 2024 AND luna = 1)";
        struct
        {
            const char *ce;
            String sql;
            bool nimic = true;
        } const reguli[] = {
            {"documents of the month", "SELECT count(*) FROM " + docs, false},
            {"documents without a journal", "SELECT count(*) FROM " + docs + " WHERE NOT EXISTS (SELECT 1 FROM jurnal" +
                                                j + ")"},
            {"documents whose debits and credits differ",
             "SELECT count(*) FROM " + docs + " WHERE (SELECT COALESCE(sum(x.d), 0) - COALESCE(sum(x.c), 0) FROM "
             "(SELECT j.valoare d, 0 c FROM jurnal" + j + " AND j.contd IS NOT NULL UNION ALL SELECT 0, j.valoare FROM "
             "jurnal" + j + " AND j.contc IS NOT NULL) x) <> 0"},
            {"documents whose journal differs from the detailed journal",
             "SELECT count(*) FROM " + docs + " WHERE (SELECT COALESCE(sum(j.valoare), 0) FROM jurnal" + j +
                 ") <> (SELECT round(COALESCE(sum(j.valoare), 0), 2) FROM jurnal1" + j + ")"},
            {"documents whose partner's account differs from their value",
             "SELECT count(*) FROM " + docs + " WHERE round(d.valdoc, 2) <> (SELECT COALESCE(sum(j.valoare), 0) FROM "
             "jurnal" + j + " AND (CASE WHEN d.cont = 401 THEN j.contc ELSE j.contd END) = d.cont)"},
            {"documents without an obligation",
             "SELECT count(*) FROM " + docs + " WHERE NOT EXISTS (SELECT 1 FROM obligpif o JOIN general g ON "
             "g.codgeneral = o.codgeneral WHERE g.tipdoc = d.tipdoc AND g.coddoc = d.coddoc AND o.semnificatie = "
             "d.semn)"},
            {"documents whose obligation differs from their value",
             "SELECT count(*) FROM " + docs + " WHERE EXISTS (SELECT 1 FROM general g WHERE g.tipdoc = d.tipdoc AND "
             "g.coddoc = d.coddoc) AND round(d.valdoc, 2) <> (SELECT COALESCE(sum(o.valoare), 0) FROM obligpif o "
             "JOIN general g ON g.codgeneral = o.codgeneral WHERE g.tipdoc = d.tipdoc AND g.coddoc = d.coddoc AND "
             "o.semnificatie = d.semn)"},
            {"obligations whose rest is not their value less their settlements",
             "SELECT count(*) FROM obligpif o WHERE o.semnificatie IN (100, 200) AND round(o.rest, 2) <> "
             "round(o.valoare - COALESCE((SELECT sum(s.valoare) FROM stingere s WHERE s.codstinspif = o.codobligpif), "
             "0), 2)"},
            {"positions whose stock is not their reception less their deliveries",
             "SELECT count(*)" + pozitii + " AND round(COALESCE(s.rest, 0), 3) <> round(s.cantnir - " + livrat + ", 3)"},
            {"positions below zero", "SELECT count(*)" + pozitii + " AND s.cantnir - " + livrat + " < 0"},
            {"stock of the month's positions, received - delivered = rest",
             "SELECT COALESCE(sum(c), 0)::float8 || ' - ' || COALESCE(sum(l), 0)::float8 || ' = ' || COALESCE(sum(r), "
             "0)::float8 FROM (SELECT s.cantnir c, " + livrat + " l, s.rest r" + pozitii + ") x",
             false},
        };
        for (const auto &r : reguli)
        {
            const std::string v = V(r.sql);
            std::printf("check: %s: %s\n", r.ce, v.c_str());
            // the counts of what breaks a rule are 0; the others are told
            if (r.nimic)
            {
                EXPECT_EQ(v, "0") << r.ce;
            }
        }
        std::fflush(stdout);
    };

    // ---- the three ways a document is made ----
    // the window path: the document typed in its window (the fixture's makers); the module path: the document
    // filled in its data module and saved there, as an import or a generator fills it, no window open; the
    // baseline: the same headers, lines, stock rows, obligations and journal rows written by plain SQL, one
    // transaction per document
    enum Cale
    {
        cFereastra,
        cModul,
        cSQL
    };
    const char *numeCale[] = {"window", "module", "plain SQL"};

    auto pretArticol = [](int64_t Obiect) { return 1 + double(Obiect) / 10; };
    auto sql = [](double v) { return String::number(v, 'f', 4); };
    auto rot = [](double v) { return std::round(v * 100) / 100; };
    auto receptieModul = [&](int64_t Nr, const std::vector<LinieDoc> &Linii) { return ReceptieModul(Nr, Linii); };
    auto facturaModul = [&](const std::vector<LinieDoc> &Linii) { return FacturaModul(Linii); };

    // the baseline's keys, above any the sequences give in a run; its documents are removed after it
    const int64_t primaCheie = 900000000;
    int64_t cheie = primaCheie;
    auto tranzactie = [&](const std::vector<String> &Instructiuni)
    {
        a->StartTransaction();
        try
        {
            for (const String &s : Instructiuni)
                a->ExecSQL(s);
            a->Commit();
        }
        catch (...)
        {
            a->Rollback();
            throw;
        }
    };
    auto receptieSQL = [&](int64_t Nr, const std::vector<LinieDoc> &Linii) -> int64_t
    {
        const int64_t ci = ++cheie, cn = ++cheie, cg = ++cheie, co = ++cheie;
        String l1, ns, j1;
        double valoare = 0, tva = 0;
        for (size_t i = 0; i < Linii.size(); ++i)
        {
            const LinieDoc &x = Linii[i];
            const int64_t cl = ++cheie, cs = ++cheie;
            const double v = rot(x.cant * x.pu), t = rot(v * 0.19);
            valoare += v;
            tva += t;
            const String sep = i ? ", " : "";
            l1 += sep + "(" + IntToStr(cl) + ", " + IntToStr(ci) + ", " + IntToStr(int64_t(i + 1)) + ", '=', " +
                  IntToStr(x.obiect) + ", " + sql(x.cant) + ", " + sql(x.pu) + ", " + sql(v) + ", " + sql(t) +
                  ", 1, 19, 1, 2024, 1)";
            ns += sep + "(" + IntToStr(cs) + ", " + IntToStr(cn) + ", " + IntToStr(x.obiect) + ", 1, " + sql(x.cant) +
                  ", " + sql(x.cant) + ", " + sql(x.cant) + ", " + sql(x.pu) + ", " + IntToStr(cl) + ", 2)";
            const int64_t ja = ++cheie, jb = ++cheie;
            j1 += sep + "(" + IntToStr(ja) + ", " + IntToStr(ci) + ", 1, DATE '2024-01-08', 2, 2024, 1, 371, 401, " +
                  sql(v) + ", " + IntToStr(int64_t(i + 1)) + ", 1, 0), (" + IntToStr(jb) + ", " + IntToStr(ci) +
                  ", 1, DATE '2024-01-08', 2, 2024, 1, 4426, 401, " + sql(t) + ", " + IntToStr(int64_t(i + 1)) +
                  ", 1, 0)";
        }
        const String c = IntToStr(ci);
        const int64_t ja = ++cheie, jb = ++cheie;
        tranzactie(
            {"INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, codfiscal, codlocatie, subunitatea, an, "
             "luna, operat, anulat, valdoc, tvadoc, tiptva, userid) VALUES (" + c + ", 1, " + IntToStr(Nr) +
                 ", DATE '2024-01-08', " + IntToStr(Furnizor) + ", " + IntToStr(FurnFisc) + ", " + IntToStr(FurnLoc) +
                 ", 2, 2024, 1, 1, 0, " + sql(valoare + tva) + ", " + sql(tva) + ", 1, 1)",
             "INSERT INTO intrari1 (codintr1, codintr, indexlocal, tiplinie, codobiect, cant, pu, valoare, tva, codtva, "
             "proctva, paritate, an, luna) VALUES " + l1,
             "INSERT INTO nir (codnir, codintr, gest, datanir, operat, anulat, tipdoc) VALUES (" + IntToStr(cn) + ", " +
                 c + ", " + IntToStr(Gest) + ", DATE '2024-01-08', 1, 0, 1)",
             "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantfurn, cantnir, rest, pret, codintr1, "
             "subunitatea) VALUES " + ns,
             "INSERT INTO general (codgeneral, tipdoc, coddoc, subunitatea, nrdoc, datadoc, semnificatie) VALUES (" +
                 IntToStr(cg) + ", 1, " + c + ", 2, " + IntToStr(Nr) + ", DATE '2024-01-08', 100)",
             "INSERT INTO obligpif (codobligpif, coddoc, tipdoc, codpart, valoare, tva, codgeneral, rest, semnificatie, "
             "subunitatea) VALUES (" + IntToStr(co) + ", " + c + ", 1, " + IntToStr(Furnizor) + ", " +
                 sql(valoare + tva) + ", " + sql(tva) + ", " + IntToStr(cg) + ", " + sql(valoare + tva) + ", 100, 2)",
             "INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, datadoc, subunitatea, an, luna, icontd, icontc, valoare, "
             "indexlocal, gest, dirty) VALUES " + j1,
             "INSERT INTO jurnal (codjurnal, coddoc, tipdoc, datadoc, subunitatea, an, luna, contd, contc, valoare, "
             "indexlocal) VALUES (" + IntToStr(ja) + ", " + c + ", 1, DATE '2024-01-08', 2, 2024, 1, 371, 401, " +
                 sql(valoare) + ", 1), (" + IntToStr(jb) + ", " + c + ", 1, DATE '2024-01-08', 2, 2024, 1, 4426, "
                 "401, " + sql(tva) + ", 2)"});
        return ci;
    };
    auto facturaSQL = [&](const std::vector<LinieDoc> &Linii) -> int64_t
    {
        const int64_t ce = ++cheie, cl = ++cheie, cg = ++cheie, co = ++cheie;
        String l1, lt, lv, st, j1;
        double valoare = 0, tva = 0, cost = 0;
        for (size_t i = 0; i < Linii.size(); ++i)
        {
            const LinieDoc &x = Linii[i];
            const int64_t c1 = ++cheie, ct = ++cheie;
            const double v = rot(x.cant * x.pu), t = rot(v * 0.19), k = rot(x.cant * pretArticol(x.obiect));
            valoare += v;
            tva += t;
            cost += k;
            const String sep = i ? ", " : "", idx = IntToStr(int64_t(i + 1));
            l1 += sep + "(" + IntToStr(c1) + ", " + IntToStr(ce) + ", " + idx + ", '=', " + IntToStr(x.obiect) + ", " +
                  sql(x.cant) + ", " + sql(x.pu) + ", " + sql(v) + ", " + sql(t) + ", 1, 19, 1, 2024, 1)";
            lt += sep + "(" + IntToStr(ct) + ", " + IntToStr(cl) + ", " + IntToStr(x.obiect) + ", " + sql(x.cant) +
                  ", " + IntToStr(Gest) + ", 1, " + IntToStr(c1) + ", 1)";
            lv += sep + "(" + IntToStr(++cheie) + ", " + IntToStr(cl) + ", " + IntToStr(ct) + ", " + IntToStr(c1) +
                  ", " + IntToStr(x.pozitie) + ", " + sql(x.cant) + ", 1, " + sql(pretArticol(x.obiect)) + ")";
            st += sep + "(" + IntToStr(x.pozitie) + ", " + sql(x.cant) + ")";
            for (auto [d, c, val] : {std::tuple{4111, 707, v}, std::tuple{4111, 4427, t}, std::tuple{607, 371, k}})
                j1 += String(j1.isEmpty() ? "" : ", ") + "(" + IntToStr(++cheie) + ", " + IntToStr(ce) +
                      ", 19, DATE '2024-01-10', 2, 2024, 1, " + IntToStr(d) + ", " + IntToStr(c) + ", " + sql(val) +
                      ", " + idx + ", 1, 0)";
        }
        const String c = IntToStr(ce), nr = IntToStr(ce - primaCheie);
        String j;
        int ordine = 0;
        for (auto [d, cc, val] : {std::tuple{4111, 707, valoare}, std::tuple{4111, 4427, tva}, std::tuple{607, 371, cost}})
        {
            const int64_t cj = ++cheie;
            const String sep = ordine++ ? ", " : "";
            j += sep + "(" + IntToStr(cj) + ", " + c + ", 19, DATE '2024-01-10', 2, 2024, 1, " +
                 IntToStr(d) + ", " + IntToStr(cc) + ", " + sql(val) + ", " + IntToStr(ordine) + ")";
        }
        tranzactie(
            {"INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, codfiscal, codlocatie, subunitatea, an, luna, "
             "operat, anulat, valdoc, tvadoc, userid) VALUES (" + c + ", 19, " + nr + ", DATE '2024-01-10', " +
                 IntToStr(Client) + ", " + IntToStr(ClientFisc) + ", " + IntToStr(ClientLoc) + ", 2, 2024, 1, 1, 0, " +
                 sql(valoare + tva) + ", " + sql(tva) + ", 1)",
             "INSERT INTO iesiri1 (codies1, codies, indexlocal, tiplinie, codobiect, cant, pu, valoare, tva, codtva, "
             "proctva, paritate, an, luna) VALUES " + l1,
             "INSERT INTO livr (codlivr, codies, tipdoc, an, luna, datalivr, operat, anulat) VALUES (" + IntToStr(cl) +
                 ", " + c + ", 19, 2024, 1, DATE '2024-01-10', 1, 0)",
             "INSERT INTO livrtot (codlivrtot, codlivr, codobiect, cant, gest, codioart, codiesint1, stocrezolvat) "
             "VALUES " + lt,
             "INSERT INTO livr1 (codlivr1, codlivr, codlivrtot, codies1, codnirstoc, cant, paritate, pret) VALUES " + lv,
             "UPDATE nirstoc s SET rest = s.rest - v.c FROM (SELECT p, sum(c) c FROM (VALUES " + st +
                 ") x (p, c) GROUP BY p) v WHERE s.codnirstoc = v.p",
             "INSERT INTO general (codgeneral, tipdoc, coddoc, subunitatea, nrdoc, datadoc, semnificatie) VALUES (" +
                 IntToStr(cg) + ", 19, " + c + ", 2, " + nr + ", DATE '2024-01-10', 200)",
             "INSERT INTO obligpif (codobligpif, coddoc, tipdoc, codpart, valoare, tva, codgeneral, rest, semnificatie, "
             "subunitatea) VALUES (" + IntToStr(co) + ", " + c + ", 19, " + IntToStr(Client) + ", " +
                 sql(valoare + tva) + ", " + sql(tva) + ", " + IntToStr(cg) + ", " + sql(valoare + tva) + ", 200, 2)",
             "INSERT INTO jurnal1 (codjurnal1, coddoc, tipdoc, datadoc, subunitatea, an, luna, icontd, icontc, valoare, "
             "indexlocal, gest, dirty) VALUES " + j1,
             "INSERT INTO jurnal (codjurnal, coddoc, tipdoc, datadoc, subunitatea, an, luna, contd, contc, valoare, "
             "ordine) VALUES " + j});
        return ce;
    };
    auto stergeSQL = [&]
    {
        const String k = " >= " + IntToStr(primaCheie);
        tranzactie({"DELETE FROM jurnal WHERE coddoc" + k, "DELETE FROM jurnal1 WHERE coddoc" + k,
                    "DELETE FROM obligpif WHERE codobligpif" + k, "DELETE FROM general WHERE codgeneral" + k,
                    "DELETE FROM livr1 WHERE codlivr1" + k, "DELETE FROM livrtot WHERE codlivrtot" + k,
                    "DELETE FROM livr WHERE codlivr" + k, "DELETE FROM iesiri1 WHERE codies1" + k,
                    "DELETE FROM iesiri WHERE codies" + k, "DELETE FROM nirstoc WHERE codnirstoc" + k,
                    "DELETE FROM nir WHERE codnir" + k, "DELETE FROM intrari1 WHERE codintr1" + k,
                    "DELETE FROM intrari WHERE codintr" + k});
    };

    // receipts: lines over the five stock articles of the firm, 100 units each, one price per article; numbered
    // from Prim
    const int64_t stocabile[] = {1, 2, 4, 5, 6};
    auto receptii = [&](Cale c, int64_t Prim, int Docs, int Lin)
    {
        std::vector<LinieDoc> l;
        for (int i = 0; i < Lin; ++i)
            l.push_back({stocabile[i % 5], 100, pretArticol(stocabile[i % 5]), 0});
        int facute = 0;
        for (int d = 0; d < Docs && !HasFatalFailure(); ++d)
        {
            try
            {
                const int64_t cod = c == cFereastra ? ReceptieNoua(Prim + d, l)
                                    : c == cModul   ? receptieModul(Prim + d, l)
                                                    : receptieSQL(Prim + d, l);
                if (cod <= 0)
                {
                    ADD_FAILURE() << numeCale[c] << " receipt " << d << " not saved -- " << Toate();
                    break;
                }
                ++facute;
            }
            catch (const Exception &e)
            {
                ADD_FAILURE() << numeCale[c] << " receipt " << d << ": " << e.Message().toStdString() << " -- "
                              << Toate();
                break;
            }
            mers("receipts", d + 1);
        }
        return facute;
    };
    // invoices: each line 1 unit of a position of the receipts numbered from Prim to Ultim, at 3.00
    auto facturi = [&](Cale c, int64_t Prim, int64_t Ultim, int Docs, int Lin)
    {
        const String ale = " FROM nirstoc s JOIN nir n ON n.codnir = s.codnir JOIN intrari i ON i.codintr = n.codintr "
                           "WHERE i.nrdoc BETWEEN " +
                           IntToStr(Prim) + " AND " + IntToStr(Ultim);
        std::vector<int64_t> pozitii, obiecte;
        for (const QString &p :
             QString::fromStdString(V("SELECT string_agg(s.codnirstoc::text, ',' ORDER BY s.codnirstoc)" + ale)).split(','))
            pozitii.push_back(p.toLongLong());
        for (const QString &p :
             QString::fromStdString(V("SELECT string_agg(s.codobiect::text, ',' ORDER BY s.codnirstoc)" + ale)).split(','))
            obiecte.push_back(p.toLongLong());
        incepe();
        int facute = 0;
        for (int d = 0; d < Docs && !HasFatalFailure(); ++d)
        {
            std::vector<LinieDoc> v;
            for (int i = 0; i < Lin; ++i)
            {
                const size_t k = size_t(d * Lin + i) % pozitii.size();
                v.push_back({obiecte[k], 1, 3, pozitii[k]});
            }
            try
            {
                const int64_t cod = c == cFereastra ? FacturaNoua(v) : c == cModul ? facturaModul(v) : facturaSQL(v);
                if (cod <= 0)
                {
                    std::string m;
                    for (const String &x : Mesaje)
                        m += x.toStdString() + " | ";
                    ADD_FAILURE() << numeCale[c] << " invoice " << d << " not saved -- " << Toate() << m;
                    InchideVanzare();
                    break;
                }
                ++facute;
            }
            catch (const Exception &e)
            {
                std::string m;
                for (const String &x : Mesaje)
                    m += x.toStdString() + " | ";
                ADD_FAILURE() << numeCale[c] << " invoice " << d << ": " << e.Message().toStdString() << " -- "
                              << Toate() << m;
                InchideVanzare();
                break;
            }
            mers("invoices", d + 1);
        }
        return facute;
    };

    // FLOWS_BENCH_PATHS: the paths run, of "window", "module" and "sql" (all three by default)
    const char *cai = std::getenv("FLOWS_BENCH_PATHS");
    const String caiAlese = cai && *cai ? String(cai) : String("window,module,sql");
    // per path, per number of lines: the receipts' and the invoices' figures and documents per second
    struct Masura
    {
        Pe r, f;
        double rs, fs;
    };
    std::map<int, std::map<int, Masura>> masuri;
    auto masoara = [&](Cale c, int64_t Prim, int Docs, int Lin) -> bool
    {
        char eticheta[64];
        std::snprintf(eticheta, sizeof eticheta, "%s: receipts", numeCale[c]);
        incepe();
        const int r = receptii(c, Prim, Docs, Lin);
        const double rs = r / Sec(t0);
        const Pe pr = raport(eticheta, r, Lin);
        if (r != Docs)
            return false;
        std::snprintf(eticheta, sizeof eticheta, "%s: invoices", numeCale[c]);
        const int f = facturi(c, Prim, Prim + Docs - 1, Docs, Lin);
        const double fs = f / Sec(t0);
        const Pe pf = raport(eticheta, f, Lin);
        if (f != Docs)
            return false;
        masuri[c][Lin] = {pr, pf, rs, fs};
        return true;
    };

    for (Cale c : {cFereastra, cModul, cSQL})
    {
        const char *nume[] = {"window", "module", "sql"};
        if (!caiAlese.split(',').contains(nume[c]))
            continue;
        const int64_t baza = 600000 + 100000 * int64_t(c);
        // the rule: round trips per document at 1, 10 and 20 lines
        if (regula > 0)
        {
            int64_t prim = baza;
            for (int lin : {1, 10, 20})
            {
                ASSERT_TRUE(masoara(c, prim, regula, lin));
                prim += 10000;
            }
            auto linie = [&](const char *ce, auto Ia)
            {
                const auto &m = masuri[c];
                std::printf("%s path, rule's check, %-8s statements per document at 1/10/20 lines:", numeCale[c], ce);
                for (int lin : {1, 10, 20})
                    std::printf(" %.1f", Ia(m.at(lin)).traced);
                std::printf(" traced (%.1f per line added from 10 to 20 lines; of them in the save",
                            (Ia(m.at(20)).traced - Ia(m.at(10)).traced) / 10);
                for (int lin : {1, 10, 20})
                    std::printf(" %.1f", Ia(m.at(lin)).save);
                std::printf(")");
                if (pgss)
                {
                    std::printf("; received by the server");
                    for (int lin : {1, 10, 20})
                        std::printf(" %.1f", Ia(m.at(lin)).primite);
                    std::printf(" (%.1f per line added; of them in the save",
                                (Ia(m.at(20)).primite - Ia(m.at(10)).primite) / 10);
                    for (int lin : {1, 10, 20})
                        std::printf(" %.1f", Ia(m.at(lin)).primiteSalvare);
                    std::printf(")");
                }
                std::printf("\n");
            };
            linie("receipts", [](const Masura &m) -> const Pe & { return m.r; });
            linie("invoices", [](const Masura &m) -> const Pe & { return m.f; });
            std::fflush(stdout);
        }
        // FLOWS_BENCH_TOP: the statements the server received most often on the long phase of a client path, per
        // document, with their time (pg_stat_statements emptied before the phase)
        const int top = Env("FLOWS_BENCH_TOP", 0);
        // FLOWS_BENCH_ANALYZE=1: the database's statistics gathered before the long phase, as a firm's database has
        // them (a copy made for the run has none: its tables were empty, and below autovacuum's threshold of 50
        // rows they stay so, whatever rows the rule's documents wrote; the planner then takes a receipt for one row)
        if (Env("FLOWS_BENCH_ANALYZE", 0) != 0)
        {
            const testsupport::ServerInfo info = testsupport::Sandbox(testsupport::Server::Central);
            TConnection analiza(nullptr);
            analiza.Params().Clear();
            analiza.Params().Add("DriverID=PG");
            analiza.Params().Add("Server=" + String::fromStdString(info.host));
            analiza.Params().Add("Port=" + QString::number(info.port));
            analiza.Params().Add("Database=" + String::fromStdString(db_->Name()));
            analiza.Params().Add("User_Name=" + String::fromStdString(info.superuser));
            analiza.Params().Add("Password=" + String::fromStdString(info.password));
            analiza.Open();
            analiza.ExecSQL("ANALYZE");
            analiza.Close();
        }
        if (top > 0 && pgss && c != cSQL)
            numarator.ExecSQL("SELECT pg_stat_statements_reset()");
        ASSERT_TRUE(masoara(c, baza + 50000, n, linii));
        if (top > 0 && pgss && c != cSQL)
        {
            const QStringList r =
                numarator
                    .ExecSQLScalar("SELECT string_agg(x, chr(10)) FROM (SELECT round(calls / " + IntToStr(int64_t(2 * n)) +
                                   ".0, 2) || ' a document, ' || round((total_exec_time / " +
                                   IntToStr(int64_t(2 * n)) + ")::numeric, 3) || ' ms: ' || "
                                   "left(regexp_replace(query, '\\s+', ' ', 'g'), 110) x FROM pg_stat_statements WHERE "
                                   "toplevel AND dbid = " + dbid + " ORDER BY calls DESC LIMIT " + IntToStr(int64_t(top)) +
                                   ") y")
                    .AsString()
                    .split('\n');
            std::printf("%s path, the statements received most often (receipts and invoices together):\n", numeCale[c]);
            for (const QString &l : r)
                std::printf("  %s\n", l.toStdString().c_str());
            // and inside the routines, those of the most time (planning included where the server counts it)
            const QStringList in =
                numarator
                    .ExecSQLScalar("SELECT string_agg(x, chr(10)) FROM (SELECT round(calls / " + IntToStr(int64_t(2 * n)) +
                                   ".0, 2) || ' a document, ' || round((total_exec_time / " + IntToStr(int64_t(2 * n)) +
                                   ")::numeric, 3) || ' ms, planned ' || round(plans / " + IntToStr(int64_t(2 * n)) +
                                   ".0, 2) || ' times, ' || round((total_plan_time / " + IntToStr(int64_t(2 * n)) +
                                   ")::numeric, 3) || ' ms: ' || left(regexp_replace(query, '\\s+', ' ', 'g'), 110) x "
                                   "FROM pg_stat_statements WHERE NOT toplevel AND dbid = " + dbid +
                                   " ORDER BY total_exec_time + total_plan_time DESC LIMIT " + IntToStr(int64_t(top)) + ") y")
                    .AsString()
                    .split('\n');
            std::printf("%s path, the statements inside the routines of the most time:\n", numeCale[c]);
            for (const QString &l : in)
                std::printf("  %s\n", l.toStdString().c_str());
            std::fflush(stdout);
        }
    }
    // each path beside the baseline, at the lines measured
    if (masuri.count(cSQL))
        for (Cale c : {cFereastra, cModul})
            for (auto &[lin, m] : masuri[c])
                if (masuri[cSQL].count(lin))
                {
                    const Masura &b = masuri[cSQL][lin];
                    std::printf("%s path beside the plain SQL baseline at %d lines: receipts %.1f times its time "
                                "(%.2f against %.2f docs/s), invoices %.1f times (%.2f against %.2f docs/s)\n",
                                numeCale[c], lin, b.rs / m.rs, m.rs, b.rs, b.fs / m.fs, m.fs, b.fs);
                }
    std::printf("load average: %s", Incarcare().c_str());
    std::fflush(stdout);
    // the baseline's documents go: the checks and the rebuild are over what the client saved
    stergeSQL();
    Verificari();
    Afisate.clear();

    if (Env("FLOWS_BENCH_REBUILD", 1) != 0)
    {
        // the month's journal rebuilt, beside a plain aggregation of the same rows
        const std::string inainte = V("SELECT count(*) || ' rows' FROM jurnal WHERE an = 2024 AND luna = 1");
        // the rebuild's question
        Oricare();
        instructiuni = tranzactii = 0;
        t0 = clock_::now();
        SkipAllMessages = false;
        const bool ok = MakeJurnal(trjAll, nullptr, nullptr, nullptr, false);
        const double refacere = Sec(t0);
        t0 = clock_::now();
        const std::string suma =
            V("SELECT count(*) || ' rows, ' || COALESCE(sum(valoare), 0) FROM (SELECT contd, contc, "
              "sum(valoare) valoare FROM jurnal WHERE an = 2024 AND luna = 1 GROUP BY contd, contc) x");
        const double agregare = Sec(t0);
        std::printf("journal rebuilt (%s before, %s): %.2f s, %d statements, %d transaction steps; a plain SQL "
                    "aggregation of the month's rows by account pair (%s): %.3f s\n",
                    inainte.c_str(), ok ? "done" : "refused", refacere, instructiuni, tranzactii, suma.c_str(),
                    agregare);
        std::printf("documents the rebuild left out: %s\n",
                    V("SELECT COALESCE(count(DISTINCT tipdoc || ':' || coddoc) || ' documents of kinds ' || "
                      "string_agg(DISTINCT tipdoc::text, ','), 'none') FROM jurnal1 WHERE an = 2024 AND luna = 1 AND "
                      "COALESCE(dirty, 0) <> 0")
                        .c_str());
        if (!Afisate.empty())
            std::printf("messages: %s\n", Toate().substr(0, 600).c_str());
        // the rebuilt journal holds what the saves wrote
        Verificari();
    }
    MsgHolderSQL = false;
    qlvdata::Hooks().MsgHolderTraceSQL = nullptr;
    LaSalvare = nullptr;
    a->AfterStartTransaction = nullptr;
    a->AfterCommit = nullptr;
}

} // namespace flows
