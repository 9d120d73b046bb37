// 100,000 rows reach a list window in packets of 1000 through its fetch timer. Prints the time until the first
// packet is counted on the work line, the slowest tick, the total time, and the resident memory before the
// rows, after the first packet and at the end (it grows with the rows).
#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDataEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <chrono>
#include <cstdio>
#include <fstream>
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

int main()
{
    constexpr int Rows = 100000, Packet = 1000;
    Quelvar_DeskTopApp = true;
    TMemTable t;
    t.FieldDefs().Add("globalid", ftInteger);
    t.FieldDefs().Add("NrCrt", ftInteger);
    t.FieldDefs().Add("DEN", ftString, 40);
    t.FieldDefs().Add("VAL", ftFloat);
    t.CreateDataSet();
    TListaForm f(nullptr);
    f.TablaLista = &t;
    f.EOFTbl = false;
    int sent = 0;
    f.FetchNextPacket = [&] {
        const int n = std::min(Packet, Rows - sent);
        for (int i = 0; i < n; ++i, ++sent)
            t.AppendRecord({sent + 1, sent + 1, "Articol " + IntToStr(sent), sent * 1.5});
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
    std::printf("rows %d in %d ticks; first packet shown after %.2f ms, slowest tick %.2f ms, all rows %.1f ms\n",
                f.Inregistrari, ticks, first, slowest, total);
    std::printf("resident memory: %ld kB before, %ld kB after the first packet, %ld kB at the end; work line \"%s\"\n",
                rss0, rssFirst, RssKb(), f.LInreg.Caption.toStdString().c_str());
    return f.Inregistrari == Rows ? 0 : 1;
}
