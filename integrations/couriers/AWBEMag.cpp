// The marketplace's consignment notes for one document and its marketplace order.
#include "integrations/couriers/AWBEMag.h"

std::function<void(int64_t, int32_t, const String &)> FormaAWBEmag;

void DoAWBEmag(int64_t CodDoc, int32_t TipDoc, const String &NrComanda)
{
    if (FormaAWBEmag)
        FormaAWBEmag(CodDoc, TipDoc, NrComanda);
}
