// A month's journal rebuild merges hundreds of thousands of postings and resolves the same nests again and again:
// both must cost one indexed search, whatever the collection's size.
#include "session/cContCon.h"

#include <chrono>
#include <cstdio>

int main()
{
    using clock = std::chrono::steady_clock;
    constexpr int n = 500'000, keys = 20'000;

    TSearchJurnColl jurnal(sizeof(tJKeySize));
    TJurnRec r{};
    auto t0 = clock::now();
    for (int i = 0; i < n; ++i)
    {
        r.Cod = i;
        r.ContD = 371 + i % keys;
        r.ContC = 401;
        r.Valoare = 1.0;
        jurnal.AddRec(&r);
    }
    auto t1 = clock::now();
    std::printf("journal merge: %.0f ns per posting, %d lines\n",
                std::chrono::duration<double, std::nano>(t1 - t0).count() / n, jurnal.Count());

    TSearchColl nests(1, TFindNestKeySize, sizeof(TFindNest));
    TFindNest f{};
    for (int i = 0; i < keys; ++i)
    {
        f.TipCont = 300;
        f.CodDescriere = i;
        f.An = 2024;
        f.luna = 3;
        f.Cont = 371;
        nests.AddRecSearch(&f);
    }
    int64_t sum = 0;
    t0 = clock::now();
    for (int i = 0; i < n; ++i)
    {
        f.CodDescriere = i % keys;
        sum += nests.CodContValue(&f);
    }
    t1 = clock::now();
    std::printf("nest lookup: %.0f ns per lookup (checksum %lld)\n",
                std::chrono::duration<double, std::nano>(t1 - t0).count() / n, static_cast<long long>(sum));
    return 0;
}
