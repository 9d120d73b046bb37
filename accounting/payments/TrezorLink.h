#pragma once
// The treasury document that settles a document's open obligations: made for one payment from the document's
// window, then freed.

#include "documents/obligations/TrezorCodes.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TTrezorLink
{
public:
    TTrezorLink(int32_t TipDocTrezor, TTipTrezorTranz Tip, double Valoare, bool Flag);
    virtual ~TTrezorLink() = default;

    int32_t TipDocTrezor = 0;
    TTipTrezorTranz Tip = tTranzPlata;
    double Valoare = 0;
    bool Flag = false;

    double RestPlataDocStins = 0;
    bool DoarNegative = false;
    int64_t FCodDocStins = 0;
    int32_t FTipDocStins = 0;
    double FProcStopaj = 0;
    TDateTime FDataDoc = 0;
    String FNumeDocStins;
    int64_t FCodPart = 0;
    double Curs = 1;
    int32_t Moneda = 0;

    // Generates the treasury document that settles the open obligations of the document.
    void GenereazaTranzactie();
};
