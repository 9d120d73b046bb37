// The sales window's commands on rates, take-overs, recipes, weighings, serials, values and partner discounts:
// each share binds its own controls and menu items.
#include "documents/outputs/IesiriFrm.h"

void TFrmIesiri::CreeazaComenziValori()
{
    CreeazaComenziCurs();
}
