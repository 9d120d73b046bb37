// The first week at scale: receipts and sale invoices of 10 lines saved and posted through their windows, then the
// month's journal rebuilt. Prints documents per second, the client's round trips per document (traced statements
// and transaction steps) and the rebuild's time beside a plain SQL aggregation of the same journal rows.
// FLOWS_BENCH_DOCS sets how many of each kind (50 by default, a quick run; the full run is 10000), FLOWS_BENCH_LINES
// the lines of each (10); FLOWS_BENCH_TRACE prints the save's statements on stderr.
#include "tests/flows/FlowFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/posting/JurnRefac.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMultiLangDlg.h"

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
} // namespace

TEST_F(FirstWeek, Bench)
{
    const char *env = std::getenv("FLOWS_BENCH_DOCS");
    const int n = env && std::atoi(env) > 0 ? std::atoi(env) : 50;
    // FLOWS_BENCH_LINES: the lines of each document (10), to see whether round trips grow with them
    const char *envl = std::getenv("FLOWS_BENCH_LINES");
    const int linii = envl && std::atoi(envl) > 0 ? std::atoi(envl) : 10;
    Pas1Nomenclatoare();
    ASSERT_FALSE(HasFailure());
    int instructiuni = 0, tranzactii = 0, laSalvare = 0;
    bool inSalvare = false;
    MsgHolderSQL = true;
    // FLOWS_BENCH_TRACE: the save's statements printed, to see which of them repeat per line
    const bool urma = std::getenv("FLOWS_BENCH_TRACE") != nullptr;
    qlvdata::Hooks().MsgHolderTraceSQL = [&](const String &s)
    {
        ++instructiuni;
        laSalvare += inSalvare;
        if (urma && inSalvare)
            std::fprintf(stderr, "SAVE: %s\n", s.toStdString().c_str());
    };
    LaSalvare = [&](bool dupa) { inSalvare = !dupa; };
    a->AfterStartTransaction = [&](TObject *) { ++tranzactii; };
    a->AfterCommit = [&](TObject *) { ++tranzactii; };
    auto raport = [&](const char *ce, int docs, double s)
    {
        std::printf("%-28s %6d docs of %d lines: %8.2f s, %7.2f docs/s, %6.1f statements (%5.1f of them in the save) + "
                    "%5.1f transaction steps per document\n",
                    ce, docs, linii, s, docs / s, double(instructiuni) / docs, double(laSalvare) / docs,
                    double(tranzactii) / docs);
        std::fflush(stdout);
    };

    // receipts: ten lines over the five stock articles of the firm, 100 units each, one price per article
    instructiuni = tranzactii = laSalvare = 0;
    auto t0 = clock_::now();
    std::vector<LinieDoc> l;
    const int64_t stocabile[] = {1, 2, 4, 5, 6};
    for (int i = 0; i < linii; ++i)
        l.push_back({stocabile[i % 5], 100, 1 + double(stocabile[i % 5]) / 10, 0});
    int receptii = 0;
    for (int d = 0; d < n && !HasFatalFailure(); ++d)
        try
        {
            receptii += ReceptieNoua(700000 + d, l) > 0;
        }
        catch (const Exception &e)
        {
            ADD_FAILURE() << "receipt " << d << ": " << e.Message().toStdString() << " -- " << Toate();
            break;
        }
    raport("receipts saved and posted", receptii, Sec(t0));
    ASSERT_EQ(receptii, n);

    // invoices: each line 1 unit of a receipt's position, at 3.00
    const String ale = " FROM nirstoc s JOIN nir n ON n.codnir = s.codnir JOIN intrari i ON i.codintr = n.codintr "
                       "WHERE i.nrdoc >= 700000";
    const std::string poz = V("SELECT string_agg(s.codnirstoc::text, ',' ORDER BY s.codnirstoc)" + ale);
    std::vector<int64_t> pozitii;
    for (const QString &p : QString::fromStdString(poz).split(','))
        pozitii.push_back(p.toLongLong());
    std::vector<int64_t> obiecte;
    for (const QString &p : QString::fromStdString(
                                V("SELECT string_agg(s.codobiect::text, ',' ORDER BY s.codnirstoc)" + ale))
                                .split(','))
        obiecte.push_back(p.toLongLong());
    instructiuni = tranzactii = laSalvare = 0;
    t0 = clock_::now();
    int facturi = 0;
    for (int d = 0; d < n && !HasFatalFailure(); ++d)
    {
        std::vector<LinieDoc> v;
        for (int i = 0; i < linii; ++i)
        {
            const size_t k = size_t(d * linii + i) % pozitii.size();
            v.push_back({obiecte[k], 1, 3, pozitii[k]});
        }
        try
        {
            facturi += FacturaNoua(v) > 0;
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
    }
    raport("invoices saved and posted", facturi, Sec(t0));
    Afisate.clear();

    // the month's journal rebuilt, beside a plain aggregation of the same rows
    const std::string inainte = V("SELECT count(*) || ' rows' FROM jurnal WHERE an = 2024 AND luna = 1");
    // the rebuild's question, and while it abandons the invoices (see RESULTS.md) two messages each and its list of
    // abandoned documents
    for (int i = 0; i < 2 * facturi + 2; ++i)
        Oricare();
    instructiuni = tranzactii = 0;
    t0 = clock_::now();
    SkipAllMessages = false;
    const bool ok = MakeJurnal(trjAll, nullptr, nullptr, nullptr, false);
    const double refacere = Sec(t0);
    t0 = clock_::now();
    const std::string suma = V("SELECT count(*) || ' rows, ' || COALESCE(sum(valoare), 0) FROM (SELECT contd, contc, "
                               "sum(valoare) valoare FROM jurnal WHERE an = 2024 AND luna = 1 GROUP BY contd, contc) x");
    const double agregare = Sec(t0);
    std::printf("journal rebuilt (%s before, %s): %.2f s, %d statements, %d transaction steps; a plain SQL "
                "aggregation of the month's rows by account pair (%s): %.3f s\n",
                inainte.c_str(), ok ? "done" : "refused", refacere, instructiuni, tranzactii, suma.c_str(), agregare);
    std::printf("documents the rebuild left out: %s\n",
                V("SELECT COALESCE(count(DISTINCT tipdoc || ':' || coddoc) || ' documents of kinds ' || "
                  "string_agg(DISTINCT tipdoc::text, ','), 'none') FROM jurnal1 WHERE an = 2024 AND luna = 1 AND COALESCE(dirty, 0) <> 0")
                    .c_str());
    if (!Afisate.empty())
        std::printf("messages: %s\n", Toate().substr(0, 600).c_str());
    MsgHolderSQL = false;
    qlvdata::Hooks().MsgHolderTraceSQL = nullptr;
    LaSalvare = nullptr;
    a->AfterStartTransaction = nullptr;
    a->AfterCommit = nullptr;
}

} // namespace flows
