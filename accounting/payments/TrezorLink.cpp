// The treasury document that settles a document's open obligations.
#include "accounting/payments/TrezorLink.h"

TTrezorLink::TTrezorLink(int32_t aTipDocTrezor, TTipTrezorTranz aTip, double aValoare, bool aFlag)
    : TipDocTrezor(aTipDocTrezor), Tip(aTip), Valoare(aValoare), Flag(aFlag)
{
}

void TTrezorLink::GenereazaTranzactie()
{
    // Stand-in: payments, compensations and bank files (subsystem 37): TTrezorLink.GenereazaTranzactie makes no
    // treasury document yet
}
