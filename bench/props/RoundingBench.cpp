// QlvRound runs for every amount of every document line and total: it must stay plain arithmetic.
#include "framework/data/Rotunjiri.h"

#include <chrono>
#include <cstdio>

// Times two functions in turn, dividing each loop's elapsed time by its call count; printing the
// checksums keeps the results in use, so the optimizer can't discard the loops.
int main()
{
    using clock = std::chrono::steady_clock;
    constexpr int n = 20'000'000;
    double sum = 0;
    auto t0 = clock::now();
    // Amounts run from -1000 to about 273,000, so both signs get rounded.
    for (int i = 0; i < n; ++i)
        sum += QlvRound(i * 0.0137 - 1000.0, 2);
    auto t1 = clock::now();
    const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count() / n;
    std::printf("QlvRound: %.1f ns per call (checksum %.2f)\n", ns, sum);

    constexpr int m = 100'000;
    String caption;
    // Sums 100,000 lengths, so it overflows if they average above 21,474.
    int len = 0;
    t0 = clock::now();
    for (int i = 0; i < m; ++i)
        len += ConditieSQLFromFilter("Pret", "PRET", "10/20;>=100&<>150", 1, caption, nullptr).size();
    t1 = clock::now();
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / m;
    std::printf("ConditieSQLFromFilter: %.2f us per filter (checksum %d)\n", us, len);
    return 0;
}
