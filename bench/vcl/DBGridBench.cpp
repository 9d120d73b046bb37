// The data grid over a memory table of 100,000 rows, offscreen: the cost of drawing one screen of rows at
// row 1 and at row 99,000, a walk page by page over every row, and the process's memory before the grid,
// after the first screen and after the walk (the grid holds no rows of its own).
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/testing/Headless.h"
#include "platform/vcl/DBGrids.h"

#include <QApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

long ResidentKb()
{
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    f >> pages >> resident;
    return resident * 4;
}

// Mean time of drawing the grid n times where the dataset stands now
double DrawMs(platform::testing::Harness &h, TDBGrid *g, int n)
{
    h.Grab(g); // warm
    const auto t0 = Clock::now();
    for (int i = 0; i < n; ++i)
        h.Grab(g);
    return MsSince(t0) / n;
}
} // namespace

int main(int argc, char **argv)
{
    platform::testing::PrepareEnvironment();
    QApplication app(argc, argv);
    platform::testing::InitHeadless();
    constexpr int kRows = 100000;
    TMemTable t;
    t.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 40);
    t.FieldDefs().Add(QStringLiteral("QTY"), ftFloat);
    t.FieldDefs().Add(QStringLiteral("CODE"), ftString, 13);
    t.CreateDataSet();
    for (int i = 1; i <= kRows; ++i)
        t.AppendRecord({i, QStringLiteral("article %1").arg(kRows - i), i * 0.25,
                        QStringLiteral("594%1").arg(i, 10, 10, QLatin1Char('0'))});
    t.First();
    const long kbData = ResidentKb();

    platform::testing::Harness h;
    TDataSource ds;
    ds.SetDataSet(&t);
    std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
    form->SetBounds(0, 0, 900, 700);
    auto *g = new TDBGrid(form.get());
    g->SetParent(form.get());
    g->SetBounds(0, 0, 880, 660);
    g->SetDataSource(&ds);
    form->Show();
    h.ProcessMessages();
    h.Grab(g);
    const long kbGrid = ResidentKb();
    const int screen = g->DataLink()->RecordCount();

    const double atTop = DrawMs(h, g, 200);
    t.SetRecNo(99000);
    const double atEnd = DrawMs(h, g, 200);
    t.First();
    const auto t0 = Clock::now();
    int pages = 0;
    while (!t.Eof())
    {
        t.MoveBy(screen);
        h.Grab(g);
        ++pages;
    }
    const double walk = MsSince(t0);
    const long kbWalk = ResidentKb();
    // the same walk without drawing: what moving the dataset and the window costs
    const auto t1 = Clock::now();
    for (t.First(); !t.Eof(); t.MoveBy(screen))
    {
    }
    const double moveOnly = MsSince(t1);
    // a second walk: whatever the first one grew (caches of the painter and fonts) does not grow again
    for (t.First(); !t.Eof(); t.MoveBy(screen))
        h.Grab(g);
    const long kbWalk2 = ResidentKb();

    std::printf("rows %d, one screen %d rows\n", kRows, screen);
    std::printf("draw one screen at row 1       %.3f ms\n", atTop);
    std::printf("draw one screen at row 99,000  %.3f ms\n", atEnd);
    std::printf("walk of %d pages               %.1f ms (%.3f ms a page)\n", pages, walk, walk / pages);
    std::printf("the same walk without drawing  %.1f ms\n", moveOnly);
    std::printf("resident: rows loaded %ld kB, grid shown +%ld kB, after the walk +%ld kB, after a second walk "
                "+%ld kB\n",
                kbData, kbGrid - kbData, kbWalk - kbGrid, kbWalk2 - kbWalk);
    g->SetDataSource(nullptr);
    return 0;
}
