// The consignment notes of the courier FAN Courier for one document.
#include "integrations/couriers/AWBFanCourier.h"

std::function<void(int64_t, int32_t)> FormaAWBFanCourier;

void DoAWBFanCourier(int64_t CodDoc, int32_t TipDoc)
{
    if (FormaAWBFanCourier)
        FormaAWBFanCourier(CodDoc, TipDoc);
}
