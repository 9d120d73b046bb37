// The sales window's commands on rates, take-overs, recipes, weighings, serials, values and partner discounts:
// each share binds its own controls and menu items.
#include "documents/outputs/IesiriFrm.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "nomenclatures/NProiectSecDB.h"

void TFrmIesiri::CreeazaComenziValori()
{
    CreeazaComenziCurs();
    CreeazaComenziPreluari();
}

void TFrmIesiri::ElibereazaComenziValori()
{
    if (ProiectSecDBAlocat)
    {
        if (DCServDifNC)
            DCServDifNC->SetDataSet(nullptr);
        TQlvDBModule::ReleaseModule(ProiectSecDB);
    }
    ProiectSecDBAlocat = false;
}
