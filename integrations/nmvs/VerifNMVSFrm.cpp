// The medicine-pack verification of one stock document.
#include "integrations/nmvs/VerifNMVSFrm.h"

#include "framework/data/Permissions.h"

std::function<void(int64_t, int32_t)> FormaVerifNMVS;

void DoVerifNMVS(int64_t CodDoc, int32_t TipDoc)
{
    // the refusal is the right check's own message
    if (AccesDenied("VERIFNMVS"))
        return;
    if (FormaVerifNMVS)
        FormaVerifNMVS(CodDoc, TipDoc);
}
