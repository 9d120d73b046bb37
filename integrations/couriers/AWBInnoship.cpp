// The consignment notes of the courier-aggregation platform Innoship for one document.
#include "integrations/couriers/AWBInnoship.h"

std::function<void(int64_t, int32_t)> FormaAWBInnoship;

void DoAWBInnoship(int64_t CodDoc, int32_t TipDoc)
{
    if (FormaAWBInnoship)
        FormaAWBInnoship(CodDoc, TipDoc);
}
