// The VAT evaluator.
#include "integrations/EvaluareTVA.h"

#include "framework/data/Rotunjiri.h"

#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <set>
#include <vector>

void TEvaluareTVA::InitProcTVA(int64_t P0, int64_t P1, int64_t P2, int64_t P3, int64_t P4, int64_t P5)
{
    int64_t suma = 0;
    // Negative rates count as 0, so they cannot cancel out a positive one.
    for (int64_t p : {P1, P2, P3, P4, P5})
        suma += std::max<int64_t>(p, 0);
    TVAZero = suma == 0;
    if (TVAZero)
        return;
    vPj0TVA = P0;
    // ordered as text with two digits at least, which is numeric order for rates 0 to 99
    std::set<String> text;
    for (int64_t p : {P5, P4, P3, P2, P1})
        text.insert(p >= 0 && p < 10 ? "0" + IntToStr(p) : IntToStr(p));
    std::vector<int64_t> clase;
    for (const String &t : text)
        clase.push_back(StrToInt64(t));
    // Rates 0, 5, 9, 19 and 19 leave four classes, padded with 38; the borders become 2.5, 7, 14
    // and 28.5.
    while (clase.size() < 5)
        clase.push_back(clase.back() * 2);
    vPj1TVA = clase[0];
    vPj2TVA = clase[1];
    vPj3TVA = clase[2];
    vPj4TVA = clase[3];
    vPj5TVA = clase[4];
    v12TVA = (vPj1TVA + vPj2TVA) / 2.0;
    v23TVA = (vPj2TVA + vPj3TVA) / 2.0;
    v34TVA = (vPj3TVA + vPj4TVA) / 2.0;
    v45TVA = (vPj4TVA + vPj5TVA) / 2.0;
}

int64_t TEvaluareTVA::EvaluareProcTVA(int32_t IE, int32_t TipTVA, double V, double TVA, int64_t Proc) const
{
    if (TVAZero)
        return 0;
    // Tested before the amounts, so such a line keeps its rate even when its VAT is 0.
    if (IE == 0 && TipTVA == 9 && Proc == vPj0TVA)
        return Proc;
    // There is nothing to divide by, so the nominal rate stands.
    if (V == 0)
        return Proc;
    if (TVA == 0)
        return 0;
    // VAT 17 on a value of 200 gives 8.5; with classes 0, 5, 9, 19 and 38 it lies between 7 and
    // 14, so the result is 9.
    const double x = QlvRound(TVA / V * 100, 2);
    if (vPj1TVA >= 1 && x < vPj1TVA)
        return vPj1TVA;
    if (x < v12TVA)
        return vPj1TVA;
    if (x < v23TVA)
        return vPj2TVA;
    if (x < v34TVA)
        return vPj3TVA;
    if (x < v45TVA)
        return vPj4TVA;
    return vPj5TVA;
}
