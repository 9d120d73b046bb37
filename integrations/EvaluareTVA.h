#pragma once
// The VAT evaluator: the firm's five VAT rates as ordered classes, and the class a line's VAT over its value falls
// into (the midpoints between neighbouring classes are the borders).

#include "platform/rtl/Classes.h"

#include <cstdint>

class TEvaluareTVA : public TObject
{
public:
    // P0 is the margin scheme's rate; P1 to P5 the rates (duplicates once; missing classes double the largest).
    void InitProcTVA(int64_t P0, int64_t P1, int64_t P2, int64_t P3, int64_t P4, int64_t P5);
    // The rate of a line of value V (without VAT) and VAT amount TVA whose nominal rate is Proc.
    int64_t EvaluareProcTVA(int32_t IE, int32_t TipTVA, double V, double TVA, int64_t Proc) const;

    int64_t vPj0TVA = 0, vPj1TVA = 0, vPj2TVA = 0, vPj3TVA = 0, vPj4TVA = 0, vPj5TVA = 0;
    double v12TVA = 0, v23TVA = 0, v34TVA = 0, v45TVA = 0;
    // no positive rate: every evaluation gives 0
    bool TVAZero = true;
};
