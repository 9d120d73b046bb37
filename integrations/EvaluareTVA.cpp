// The VAT evaluator.
#include "integrations/EvaluareTVA.h"

#include <algorithm>
#include <functional>

void TEvaluareTVA::InitProcTVA(int64_t Art315, int64_t Med, int64_t Min, int64_t Max, int64_t Reg, int64_t Reg2)
{
    Procente.clear();
    for (int64_t p : {Art315, Med, Min, Max, Reg, Reg2})
        Procente.push_back(std::max<int64_t>(p, 0));
    std::sort(Procente.begin(), Procente.end(), std::greater<int64_t>());
}
