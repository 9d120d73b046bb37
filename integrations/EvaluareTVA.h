#pragma once
// The VAT evaluator of the declaration lines: the firm's VAT percentages, ordered.

#include "platform/rtl/Classes.h"

#include <cstdint>
#include <vector>

// Stand-in: integrations/EvaluareTVA: only the firm's percentages are kept; the evaluation of declaration lines is missing.
class TEvaluareTVA : public TObject
{
public:
    // Negative percentages count as 0; kept in descending order.
    void InitProcTVA(int64_t Art315, int64_t Med, int64_t Min, int64_t Max, int64_t Reg, int64_t Reg2);
    std::vector<int64_t> Procente;
};
