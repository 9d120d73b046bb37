#pragma once
// The stock-value query of the accounting types kept by value: per management unit, accounting type and VAT rate,
// the closing values of the month before plus the month's receipts, less the month's value deliveries. It builds
// text only; the caller opens it.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TStocValObj
{
public:
    TStocValObj() = default;

    int64_t aGest = 0;
    int64_t aCodIoart = 0;
    double aProcTVA = 0;
    String aDataLimita;
    bool Filtered = false;
    bool DoarDataLimita = false;
    int32_t AnTemp = 0, LunaTemp = 0;
    int32_t AnPrec = 0, LunaPrec = 0;

    // Prepares the session's month configuration on the main connection, then builds the text.
    String MakeViewStocVal();
    // The query text alone, from the four parts.
    String TextStocVal() const;

    String V_STOCVAL_NIRURI() const;
    String V_STOCVAL_LIVRARI() const;
    String V_STOCVAL_TRANZACTII() const;
    String V_STOCVAL_PREC() const;

private:
    String Filtru(const char *Data, const char *Gest, const char *CodIoArt, const char *Tva) const;
    String Tva() const;
};
