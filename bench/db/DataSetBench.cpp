// Memory dataset of 100,000 rows: append, walk, filter, local index, clone, locate.
#include "platform/db/MemTable.h"

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
} // namespace

int main()
{
    constexpr int kRows = 100000;
    TMemTable t;
    t.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 40);
    t.FieldDefs().Add(QStringLiteral("QTY"), ftFloat);
    t.CreateDataSet();
    auto t0 = Clock::now();
    for (int i = 0; i < kRows; ++i)
    {
        t.Append();
        t.Fields(0)->SetAsInteger(i);
        // Names count down from "name 100000" to "name 1", so the index on NAME has to order rows
        // differently from how they were appended.
        t.Fields(1)->SetAsString(QStringLiteral("name %1").arg(kRows - i));
        // Each tenth row leaves QTY unset, which gives the filter nulls to reject.
        if (i % 10)
            t.Fields(2)->SetAsFloat(i * 0.5);
        t.Post();
    }
    std::printf("append %d rows        %.3f s\n", kRows, Since(t0));
    t0 = Clock::now();
    double sum = 0;
    for (t.First(); !t.Eof(); t.Next())
        sum += t.Fields(2)->AsFloat();
    std::printf("walk                     %.3f s\n", Since(t0));
    t0 = Clock::now();
    // QTY is half the ID, so the condition holds from ID 2001 on, less the tenth rows: 97,999 -
    // 9,799 = 88,200 rows.
    t.SetFilter(QStringLiteral("QTY <> NULL AND QTY > 1000"));
    t.SetFiltered(true);
    std::printf("filter (%d rows)      %.3f s\n", t.RecordCount(), Since(t0));
    // Taken off before the next clock starts, so the index, clone and locate steps work on all
    // rows.
    t.SetFiltered(false);
    t0 = Clock::now();
    t.SetIndexFieldNames(QStringLiteral("NAME"));
    t.First();
    std::printf("index on NAME            %.3f s\n", Since(t0));
    t0 = Clock::now();
    TMemTable c;
    c.CloneCursor(t, true);
    c.Last();
    std::printf("clone                    %.3f s\n", Since(t0));
    t0 = Clock::now();
    // Looks for IDs 99999 down to 99900, the last appended, while the index on NAME is still set.
    for (int i = 0; i < 100; ++i)
        t.Locate(QStringLiteral("ID"), Variant(kRows - 1 - i));
    std::printf("100 locates              %.3f s\n", Since(t0));
    // Using the sum keeps the walk's reads from being dropped as unused, and a walk that added up
    // nothing ends with exit code 1.
    return sum > 0 ? 0 : 1;
}
