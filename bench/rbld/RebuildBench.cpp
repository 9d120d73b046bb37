// The month's journal rebuild alone, over a month of saved documents, so that the rebuild can be timed again and
// again without saving the month each time.
//
//   RBLD_BENCH_DOCS=N bench_rbld --gtest_filter=*SaveMonth   saves N receipts and N invoices of 10 lines (as
//       bench_flows does) and keeps the scratch database; it prints its name: rename it and mark it a template.
//   SANDBOX_TEMPLATE=<that template> bench_rbld --gtest_filter=*Rebuild   rebuilds the month over a copy of it
//       (RBLD_BENCH_RUNS times, 1 by default), printing the time, the client's traced statements and transaction
//       steps, the server's top-level statements when pg_stat_statements is installed in the template, and a
//       fingerprint of the rebuilt journal (every column but the row codes) to compare two builds with.
#include "tests/flows/FlowFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/posting/JurnRefac.h"
#include "framework/data/QlvDataEnv.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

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
int EnvInt(const char *name, int implicit)
{
    const char *v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : implicit;
}
} // namespace

TEST_F(FirstWeek, SaveMonth)
{
    const int n = EnvInt("RBLD_BENCH_DOCS", 50), linii = 10;
    Pas1Nomenclatoare();
    ASSERT_FALSE(HasFailure());
    auto t0 = clock_::now();
    std::vector<LinieDoc> l;
    const int64_t stocabile[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < linii; ++i)
        l.push_back({stocabile[i % 5], 100, 1 + double(stocabile[i % 5]) / 10, 0});
    for (int d = 0; d < n; ++d)
        ASSERT_GT(ReceptieNoua(700000 + d, l), 0) << "receipt " << d << ": " << Toate();
    std::printf("%d receipts saved: %.1f s\n", n, Sec(t0));
    const String ale = " FROM nirstoc s JOIN nir n ON n.codnir = s.codnir JOIN intrari i ON i.codintr = n.codintr "
                       "WHERE i.nrdoc >= 700000";
    std::vector<int64_t> pozitii, obiecte;
    for (const QString &p : QString::fromStdString(V("SELECT string_agg(s.codnirstoc::text, ',' ORDER BY s.codnirstoc)" + ale)).split(','))
        pozitii.push_back(p.toLongLong());
    for (const QString &p : QString::fromStdString(V("SELECT string_agg(s.codobiect::text, ',' ORDER BY s.codnirstoc)" + ale)).split(','))
        obiecte.push_back(p.toLongLong());
    t0 = clock_::now();
    for (int d = 0; d < n; ++d)
    {
        std::vector<LinieDoc> v;
        for (int i = 0; i < linii; ++i)
        {
            const size_t k = size_t(d * linii + i) % pozitii.size();
            v.push_back({obiecte[k], 1, 3, pozitii[k]});
        }
        ASSERT_GT(FacturaNoua(v), 0) << "invoice " << d << ": " << Toate();
    }
    std::printf("%d invoices saved: %.1f s\n", n, Sec(t0));
    Afisate.clear();
    // the month stays: the scratch database is not dropped
    std::printf("month kept in database %s\n", db_->Name().c_str());
    std::fflush(stdout);
    db_.release();
}

// A copy of a kept month: everything the first week's fixture sets but the chart, which the month has already.
class SavedMonth : public FirstWeek
{
protected:
    void SetUp() override
    {
        Pregateste();
        Holder();
    }
    // every column of the month's journals but the row codes, and what stays marked
    std::string Amprenta()
    {
        return V("SELECT (SELECT count(*) || ' rows ' || md5(COALESCE(string_agg(x, E'\\n' ORDER BY x), '')) FROM "
                 "(SELECT concat_ws('|', coddoc, tipdoc, indexlocal, contd, contc, gest, valoare, valoarev, obs, "
                 "subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs, valoarev_ifrs) "
                 "x FROM jurnal WHERE an = 2024 AND luna = 1) j) || ' / ' || (SELECT count(*) || ' rows ' || "
                 "md5(COALESCE(string_agg(x, E'\\n' ORDER BY x), '')) FROM (SELECT concat_ws('|', coddoc, tipdoc, "
                 "indexlocal, codbazad, tipbazad, icontbazad, coddescrd, icontd, tipcontd, analiticcontd, codbazac, "
                 "tipbazac, icontbazac, coddescrc, icontc, tipcontc, analiticcontc, gest, valoare, valoarev, obs, "
                 "dirty, subunitatea, datadoc, document, codcentru, valoaregrup, codanalizanod, valoare_ifrs, "
                 "valoarev_ifrs) x FROM jurnal1 WHERE an = 2024 AND luna = 1) j) || ' / dirty ' || (SELECT count(*) "
                 "FROM jurnal1 WHERE an = 2024 AND luna = 1 AND COALESCE(dirty, 0) <> 0) || ' / waiting ' || "
                 "(SELECT count(*) FROM jurnal_dirty)");
    }
};

TEST_F(SavedMonth, Rebuild)
{
    const int runs = EnvInt("RBLD_BENCH_RUNS", 1);
    const bool pgss = V("SELECT count(*) FROM pg_extension WHERE extname = 'pg_stat_statements'") == "1";
    std::printf("month %s: %s documents; journal %s\n", db_->Name().c_str(),
                V("SELECT (SELECT count(*) FROM intrari) || ' + ' || (SELECT count(*) FROM iesiri)").c_str(),
                Amprenta().c_str());
    int instructiuni = 0, tranzactii = 0;
    MsgHolderSQL = true;
    qlvdata::Hooks().MsgHolderTraceSQL = [&](const String &) { ++instructiuni; };
    a->AfterStartTransaction = [&](TObject *) { ++tranzactii; };
    a->AfterCommit = [&](TObject *) { ++tranzactii; };
    for (int r = 0; r < runs; ++r)
    {
        Afisate.clear();
        Oricare();
        SkipAllMessages = false;
        if (pgss)
            Superuser("SELECT public.pg_stat_statements_reset()");
        instructiuni = tranzactii = 0;
        const auto t0 = clock_::now();
        const std::clock_t c0 = std::clock();
        const bool ok = MakeJurnal(trjAll, nullptr, nullptr, nullptr, false);
        const double s = Sec(t0), cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
        const std::string server =
            pgss ? V("SELECT sum(calls) || ' server statements, ' || round(sum(total_exec_time)::numeric / 1000, 2) || "
                     "' s in them' FROM public.pg_stat_statements WHERE toplevel AND dbid = (SELECT oid FROM pg_database "
                     "WHERE datname = current_database()) AND query NOT LIKE '%pg_stat_statements%'")
                 : std::string("pg_stat_statements not installed");
        std::printf("rebuild %d (%s): %.2f s (%.2f s of the client's processor), %d traced statements, %d transaction steps, %s; journal %s\n", r + 1,
                    ok ? "done" : "refused", s, cpu, instructiuni, tranzactii, server.c_str(), Amprenta().c_str());
        if (!Afisate.empty() && Afisate.size() > 1)
            std::printf("messages: %s\n", Toate().substr(0, 600).c_str());
        std::fflush(stdout);
    }
    MsgHolderSQL = false;
    qlvdata::Hooks().MsgHolderTraceSQL = nullptr;
    a->AfterStartTransaction = nullptr;
    a->AfterCommit = nullptr;
    // RBLD_BENCH_KEEP: the rebuilt month stays, to be looked at
    if (std::getenv("RBLD_BENCH_KEEP"))
        db_.release();
}

} // namespace flows
