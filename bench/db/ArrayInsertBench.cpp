// 100,000 rows of a 10-column table into the retail server: array execution (batches of 1000, as the batch
// writer sends them) beside one COPY of the same rows. Needs the sandbox environment (scripts/sandbox.sh env).
#include "Sandbox.h"
#include "platform/db/Connection.h"
#include "platform/db/Driver.h"
#include "platform/db/Query.h"
#include "platform/db/TypeMap.h"
#include "platform/rtl/DateTime.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kRows = 100000;
constexpr int kBatch = 1000;
constexpr int kCols = 10;

using Clock = std::chrono::steady_clock;
// Grows with each ArrayInsert batch, so whoever prints it must zero it afterwards. Copy never adds
// to it, and a "copy" run therefore reports 0.000 s inside Execute.
double g_execute = 0;   // time inside Execute, for the profile mode

std::vector<std::vector<Variant>> MakeRows()
{
    std::vector<std::vector<Variant>> rows;
    rows.reserve(kRows);
    const TDateTime day = EncodeDate(2024, 1, 1);
    for (int i = 0; i < kRows; ++i)
    {
        // Values stand in the column order of bench_rows and kTypes, since later code pairs them
        // by position alone. Row 1234 gives code C00001234, qty 234.125, price 257.9900 (1234 %
        // 977 = 257), a day 139 days after 1 January 2024 and a timestamp at noon of that day.
        // Each tenth row has a null note, so both load methods also carry nulls.
        rows.push_back({Variant(static_cast<long long>(i)), Variant(QStringLiteral("C%1").arg(i, 8, 10, QChar(u'0'))),
                        Variant(QStringLiteral("Articol de test numarul %1").arg(i)),
                        Variant(TBcd::FromText(QStringLiteral("%1.125").arg(i % 1000))),
                        Variant(TBcd::FromText(QStringLiteral("%1.9900").arg(i % 977))), Variant(TDateTime(day + i % 365)),
                        Variant(TDateTime(day + (i % 365) + 0.5)), Variant(i % 2 == 0),
                        i % 10 == 0 ? Variant::Null() : Variant(QStringLiteral("nota %1").arg(i)), Variant(i / 7.0)});
    }
    return rows;
}

// Indexed by column position, and used both as the parameter types and for the COPY text. A column
// added or moved must change here, in MakeRows, in kCols and in the CREATE TABLE together.
const TFieldType kTypes[kCols] = {ftLargeint, ftString, ftString, ftFMTBcd, ftFMTBcd, ftDate, ftDateTime, ftBoolean, ftMemo, ftFloat};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Gives each measured run an empty table. Without it the second load would break the primary key,
// because all runs insert the same ids. Callers do this before starting their clock.
void Reset(TConnection& c)
{
    c.ExecSQL(QStringLiteral("DROP TABLE IF EXISTS bench_rows"));
    c.ExecSQL(QStringLiteral("CREATE TABLE bench_rows (id bigint PRIMARY KEY, code varchar(20), name varchar(60),"
                             " qty numeric(15,3), price numeric(15,4), day date, at timestamp, flag boolean, note text,"
                             " ratio double precision)"));
}

// Loads all rows in one transaction and returns the seconds from its start to the end of the
// commit, so filling the parameters is counted as well as Execute.
double ArrayInsert(TConnection& c, const std::vector<std::vector<Variant>>& rows, const QString& sql, int batch = kBatch)
{
    Reset(c);
    const auto t0 = Clock::now();
    c.StartTransaction();
    for (int first = 0; first < kRows; first += batch)
    {
        TQuery q;   // one component per batch, as the batch writer does
        q.SetConnection(&c);
        q.SQL().SetText(sql);
        // The last batch takes only the rows left, so a batch size that does not divide kRows
        // still stays inside the vector. With batch equal to kRows the loop runs once.
        const int n = std::min(batch, kRows - first);
        q.Params().SetArraySize(n);
        for (int p = 0; p < kCols; ++p)
        {
            TParam& par = q.Params()[p];
            par.SetDataType(kTypes[p]);
            for (int r = 0; r < n; ++r)
                par.SetValues(r, rows[size_t(first + r)][size_t(p)]);
        }
        // Only the Execute call goes into g_execute; the gap between it and the returned time is
        // mostly the cost of binding values and committing.
        const auto e0 = Clock::now();
        q.Execute(n);
        g_execute += Seconds(e0, Clock::now());
    }
    c.Commit();
    const auto t1 = Clock::now();
    // Counted after the clock has stopped, so the check costs the result nothing. A wrong count is
    // only reported on stderr and the time is still returned.
    const int count = c.ExecSQLScalar(QStringLiteral("SELECT count(*) FROM bench_rows")).AsInteger();
    if (count != kRows)
        std::fprintf(stderr, "array insert wrote %d rows\n", count);
    return Seconds(t0, t1);
}

// Turns the rows into COPY text while the clock runs, so the conversion is charged here just as
// parameter binding is charged to ArrayInsert.
double Copy(TConnection& c, const std::vector<std::vector<Variant>>& rows)
{
    Reset(c);
    const auto t0 = Clock::now();
    // streamed in parts, as one would send a big COPY
    c.StartTransaction();
    c.CopyBegin(QStringLiteral("COPY bench_rows FROM STDIN"));
    QByteArray data;
    data.reserve(1 << 17);
    for (const auto& row : rows)
    {
        for (int p = 0; p < kCols; ++p)
        {
            if (p)
                data += '\t';
            platform::AppendCopyVariant(data, row[size_t(p)], kTypes[p], true);
        }
        data += '\n';
        // Tested after a whole row is appended, so a part ends on a row boundary and passes 64 KiB
        // by less than one row.
        if (data.size() >= (1 << 16))
        {
            c.CopyPut(data);
            data.clear();
        }
    }
    // Sends the rows gathered since the last full part; without it the tail of the table would be
    // lost.
    c.CopyPut(data);
    c.CopyEnd();
    c.Commit();
    const auto t1 = Clock::now();
    return Seconds(t0, t1);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : std::string();
    try
    {
        // Declared before the connection, so it is destroyed after it and the database outlives
        // its user.
        testsupport::ScratchDatabase db(testsupport::Server::Retail);
        const testsupport::ServerInfo info = testsupport::Sandbox(testsupport::Server::Retail);
        TConnection c;
        c.Params().Add(QStringLiteral("DriverID=PG"));
        c.Params().Add(QStringLiteral("Server=") + QString::fromStdString(info.host));
        c.Params().Add(QStringLiteral("Port=") + QString::number(info.port));
        c.Params().Add(QStringLiteral("Database=") + QString::fromStdString(db.Name()));
        c.Params().Add(QStringLiteral("User_Name=") + QString::fromStdString(info.superuser));
        c.Params().Add(QStringLiteral("Password=") + QString::fromStdString(info.password));
        c.Open();
        const std::vector<std::vector<Variant>> rows = MakeRows();
        QString params;
        // Builds ":P0, :P1, ..., :P9"; ArrayInsert then fills the parameters by index, in this
        // same order.
        for (int p = 0; p < kCols; ++p)
            params += (p ? QStringLiteral(", :P") : QStringLiteral(":P")) + QString::number(p);
        const QString insert = QStringLiteral("INSERT INTO bench_rows VALUES (%1)").arg(params);
        const QString select = QStringLiteral("INSERT INTO bench_rows SELECT %1").arg(params);   // no COPY form

        if (!only.empty())
        {
            // one method alone, for profiling: copy | values | select
            for (int i = 0; i < 3; ++i)
            {
                // Any argument other than "copy" or "values" runs the SELECT form, under whatever
                // name was typed.
                const double t = only == "copy" ? Copy(c, rows) : ArrayInsert(c, rows, only == "values" ? insert : select);
                std::printf("%s %.3f s (inside Execute %.3f s)\n", only.c_str(), t, g_execute);
                g_execute = 0;
            }
            return 0;
        }
        double copy = 0, array = 0, pipeline = 0, whole = 0;
        const int rounds = 3;   // best of three, after a warm-up
        // The warm-up run; its time is dropped.
        Copy(c, rows);
        for (int i = 0; i < rounds; ++i)
        {
            const double a = Copy(c, rows), b = ArrayInsert(c, rows, insert), d = ArrayInsert(c, rows, select);
            const double w = ArrayInsert(c, rows, insert, kRows);
            // The first round assigns instead of comparing, because the starting 0 would win every
            // minimum.
            whole = i ? std::min(whole, w) : w;
            copy = i ? std::min(copy, a) : a;
            array = i ? std::min(array, b) : b;
            pipeline = i ? std::min(pipeline, d) : d;
        }
        std::printf("rows: %d x %d columns, batches of %d, best of %d\n", kRows, kCols, kBatch, rounds);
        // Rates and ratios come from the best times. The ratio is COPY's time over the method's:
        // 0.5 s against 1.0 s prints 0.50, half of COPY's speed.
        std::printf("COPY                          %10.0f rows/s  (%.3f s)\n", kRows / copy, copy);
        std::printf("array INSERT ... VALUES       %10.0f rows/s  (%.3f s)  ratio to COPY %.2f\n", kRows / array, array,
                    copy / array);
        std::printf("array INSERT ... SELECT       %10.0f rows/s  (%.3f s)  ratio to COPY %.2f  (pipelined statements)\n",
                    kRows / pipeline, pipeline, copy / pipeline);
        std::printf("array INSERT, one call        %10.0f rows/s  (%.3f s)  ratio to COPY %.2f  (all %d rows in one Execute)\n",
                    kRows / whole, whole, copy / whole, kRows);
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "bench: %s\n", e.what());
        return 1;
    }
}
