#pragma once
// The stock-at-a-moment query: every stock position (a receipt stock line, or each serial record under it) of the
// article objects in TMP_MANEVRA, with what is still free to take after other users' locks and other documents'
// reservations, in the unit of the asking line. MakeViewStocMoment refreshes the session copy TMP_NIRSTOC_MAN and
// returns the SELECT over it; the caller opens it on the main connection.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TStocMoment
{
public:
    explicit TStocMoment(double Paritate);

    double aParitate = 1;
    int64_t aCodTransfExclus = 0;
    int64_t aCodLinieComanda = 0;
    int64_t aCodComand1Lnk = 0;
    int64_t aCodGestRetur = 0;
    int64_t aCodCmdProdMat = 0;
    bool AllowRestZero = false;
    bool LivrareDinComenzi = false;
    bool DinPreluareAutomata = false;
    int32_t TipDoc = 0;
    int32_t LivrDinRezTransf = 0;
    // a partner code, 64-bit like every partner key
    int64_t CodPartCustIntrare = 0;
    bool DispLivrare = false;
    bool ExcludRestZero = false;
    String IncludNS;

    String MakeViewStocMoment();

    // The two parts, apart so that they can be checked as text: the refresh block and the SELECT.
    String TextReimprospatare() const;
    String TextSelect() const;

private:
    String P() const;
    String ConditieRest(bool PeFinal) const;
    String ScadereStocRezervat() const;
};

// A firm constant's list of integer codes (separated by blanks or commas) as "a,b,c" for an IN list; empty for an
// empty constant. Any other text is refused with a message naming the constant: the list reaches SQL text.
String CoduriDinConstanta(const String &Simbol, const String &Valoare);
