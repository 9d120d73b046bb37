// 100,000 rows of a grouped list (a header and a footer every 50 rows) reach a list window in packets of 1000
// through its fetch timer, while the list grid, offscreen, paints after every tick. Prints the time until the
// first packet is counted and painted, the slowest tick with its paint, the total time, the cost of painting
// one screen at the top and at the end, and the resident memory before the rows, after the first packet and at
// the end (it grows with the rows, not with what is drawn).
#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDataEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/testing/Headless.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace
{
long RssKb()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    platform::testing::PrepareEnvironment();
    QApplication app(argc, argv);
    platform::testing::InitHeadless();
    constexpr int Rows = 100000, Packet = 1000;
    Quelvar_DeskTopApp = true;
    TMemTable t;
    t.FieldDefs().Add("globalid", ftInteger);
    t.FieldDefs().Add("NrCrt", ftInteger);
    t.FieldDefs().Add("DEN", ftString, 40);
    t.FieldDefs().Add("VAL", ftFloat);
    t.CreateDataSet();
    platform::testing::Harness h;
    std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 700, 600);
    auto *g = new TQlvLGrid(form.get());
    g->SetParent(form.get());
    g->SetBounds(0, 0, 680, 580);
    for (auto [field, width] : {std::pair{"DEN", 200}, {"VAL", 100}})
    {
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        g->FVisibleCols.back()->SetFieldName(field);
        g->FVisibleCols.back()->FDisplayName = field;
        g->FVisibleCols.back()->SetWidth(width);
    }
    g->FVisibleCols[1]->FNumericField = g->FVisibleCols[1]->FHasTotal = true;
    g->FGroups.resize(1);
    g->FGroups[0].FHeader = "Grupa <&_DEN>";
    g->FGroups[0].FFooter = "Total <&_DEN>";
    g->SetNewFixedRows(1);
    g->SetDataSet(&t);
    g->InitColumns3(true);
    form->Show();
    h.ProcessMessages();
    TListaForm f(nullptr);
    f.TablaLista = &t;
    f.EOFTbl = false;
    int sent = 0;
    f.FetchNextPacket = [&] {
        const int n = std::min(Packet, Rows - sent);
        for (int i = 0; i < n; ++i, ++sent)
        {
            // every 50 rows: a footer, then the next group's header
            const int code = sent % 50 == 0 ? HeaderStart : sent % 50 == 49 ? FooterStart : sent + 1;
            t.AppendRecord({sent + 1, code, "Articol " + IntToStr(sent), sent * 1.5});
        }
        return n;
    };
    using clock = std::chrono::steady_clock;
    const long rss0 = RssKb();
    const auto start = clock::now();
    double first = -1, slowest = 0;
    long rssFirst = 0;
    int ticks = 0;
    while (!f.EOFTbl)
    {
        const auto a = clock::now();
        f.aTimerTimer();
        h.Grab(g);
        const double ms = std::chrono::duration<double, std::milli>(clock::now() - a).count();
        slowest = std::max(slowest, ms);
        ++ticks;
        if (first < 0 && f.Inregistrari > 0)
        {
            first = std::chrono::duration<double, std::milli>(clock::now() - start).count();
            rssFirst = RssKb();
        }
    }
    const double total = std::chrono::duration<double, std::milli>(clock::now() - start).count();
    auto paintMs = [&](int n)
    {
        const auto a = clock::now();
        for (int i = 0; i < n; ++i)
            h.Grab(g);
        return std::chrono::duration<double, std::milli>(clock::now() - a).count() / n;
    };
    t.First();
    const double top = paintMs(50);
    t.Last();
    const double end = paintMs(50);
    std::printf("one screen of the grid painted in %.3f ms at the top, %.3f ms at the end\n", top, end);
    std::printf("rows %d in %d ticks; first packet shown after %.2f ms, slowest tick %.2f ms, all rows %.1f ms\n",
                f.Inregistrari, ticks, first, slowest, total);
    std::printf("resident memory: %ld kB before, %ld kB after the first packet, %ld kB at the end; work line \"%s\"\n",
                rss0, rssFirst, RssKb(), f.LInreg.Caption.toStdString().c_str());
    const bool ok = f.Inregistrari == Rows;
    g->SetDataSet(nullptr);
    return ok ? 0 : 1;
}
