// The first week at scale: receipts and sale invoices of 10 lines saved and posted through their windows, then the
// month's journal rebuilt. Prints documents per second, the client's round trips per document (traced statements
// and transaction steps; where the server keeps pg_stat_statements, every statement it received) and the rebuild's
// time beside a plain SQL aggregation of the same journal rows.
// FLOWS_BENCH_DOCS sets how many of each kind (50 by default, a quick run; the full run is 10000), FLOWS_BENCH_LINES
// the lines of each (10); FLOWS_BENCH_RULE the documents of each kind made first at 1, 10 and 20 lines, to show
// whether round trips grow with the lines (5; 0 leaves it out); FLOWS_BENCH_EVERY prints the pace every so many
// documents (on a long run); FLOWS_BENCH_REBUILD=0 leaves the rebuild out; FLOWS_BENCH_TRACE prints the save's
// statements on stderr (=all: every traced statement).
#include "tests/flows/FlowFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/posting/JurnRefac.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Connection.h"
#include "tests/support/Sandbox.h"

#include <chrono>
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
    Pas1Nomenclatoare();
    ASSERT_FALSE(HasFailure());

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

    int instructiuni = 0, tranzactii = 0, laSalvare = 0;
    double timpSalvare = 0, primiteSalvare = 0;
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
    };
    a->AfterStartTransaction = [&](TObject *) { ++tranzactii; };
    a->AfterCommit = [&](TObject *) { ++tranzactii; };
    auto incepe = [&]
    {
        instructiuni = tranzactii = laSalvare = 0;
        timpSalvare = primiteSalvare = 0;
        s0 = server(true);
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
        std::printf("; the save %.0f%% of the time\n", timpSalvare * 100 / s);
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

    // receipts: lines over the five stock articles of the firm, 100 units each, one price per article; numbered
    // from Prim
    const int64_t stocabile[] = {1, 2, 4, 5, 6};
    auto receptii = [&](int64_t Prim, int Docs, int Lin)
    {
        std::vector<LinieDoc> l;
        for (int i = 0; i < Lin; ++i)
            l.push_back({stocabile[i % 5], 100, 1 + double(stocabile[i % 5]) / 10, 0});
        int facute = 0;
        for (int d = 0; d < Docs && !HasFatalFailure(); ++d)
        {
            try
            {
                facute += ReceptieNoua(Prim + d, l) > 0;
            }
            catch (const Exception &e)
            {
                ADD_FAILURE() << "receipt " << d << ": " << e.Message().toStdString() << " -- " << Toate();
                break;
            }
            mers("receipts", d + 1);
        }
        return facute;
    };
    // invoices: each line 1 unit of a position of the receipts numbered from Prim to Ultim, at 3.00
    auto facturi = [&](int64_t Prim, int64_t Ultim, int Docs, int Lin)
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
                facute += FacturaNoua(v) > 0;
            }
            catch (const Exception &e)
            {
                std::string m;
                for (const String &x : Mesaje)
                    m += x.toStdString() + " | ";
                ADD_FAILURE() << "invoice " << d << ": " << e.Message().toStdString() << " -- " << Toate() << m;
                InchideVanzare();
                break;
            }
            mers("invoices", d + 1);
        }
        return facute;
    };

    // the rule: round trips per document at 1, 10 and 20 lines
    if (regula > 0)
    {
        int64_t prim = 600000;
        std::vector<std::pair<int, std::pair<Pe, Pe>>> dupaLinii;
        for (int lin : {1, 10, 20})
        {
            incepe();
            const int r = receptii(prim, regula, lin);
            const Pe pr = raport("receipts saved and posted", r, lin);
            ASSERT_EQ(r, regula);
            const int f = facturi(prim, prim + regula - 1, regula, lin);
            const Pe pf = raport("invoices saved and posted", f, lin);
            ASSERT_EQ(f, regula);
            dupaLinii.push_back({lin, {pr, pf}});
            prim += 10000;
        }
        auto linie = [&](const char *ce, auto Ia)
        {
            std::printf("rule's check, %-8s statements per document at 1/10/20 lines:", ce);
            for (auto &[lin, p] : dupaLinii)
                std::printf(" %.1f", Ia(p).traced);
            std::printf(" traced (%.1f per line added from 10 to 20 lines; of them in the save", 
                        (Ia(dupaLinii[2].second).traced - Ia(dupaLinii[1].second).traced) / 10);
            for (auto &[lin, p] : dupaLinii)
                std::printf(" %.1f", Ia(p).save);
            std::printf(")");
            if (pgss)
            {
                std::printf("; received by the server");
                for (auto &[lin, p] : dupaLinii)
                    std::printf(" %.1f", Ia(p).primite);
                std::printf(" (%.1f per line added; of them in the save",
                            (Ia(dupaLinii[2].second).primite - Ia(dupaLinii[1].second).primite) / 10);
                for (auto &[lin, p] : dupaLinii)
                    std::printf(" %.1f", Ia(p).primiteSalvare);
                std::printf(")");
            }
            std::printf("\n");
        };
        linie("receipts", [](auto &p) -> const Pe & { return p.first; });
        linie("invoices", [](auto &p) -> const Pe & { return p.second; });
        std::fflush(stdout);
    }

    incepe();
    const int r = receptii(700000, n, linii);
    raport("receipts saved and posted", r, linii);
    ASSERT_EQ(r, n);
    const int f = facturi(700000, 700000 + n - 1, n, linii);
    raport("invoices saved and posted", f, linii);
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
    }
    MsgHolderSQL = false;
    qlvdata::Hooks().MsgHolderTraceSQL = nullptr;
    LaSalvare = nullptr;
    a->AfterStartTransaction = nullptr;
    a->AfterCommit = nullptr;
}

} // namespace flows
