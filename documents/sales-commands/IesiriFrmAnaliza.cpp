// The sales window's analysis project of the document: the header's lookup over the projects' list.
#include "documents/outputs/IesiriFrm.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBLookup.h"

void TFrmIesiri::CreeazaAnalizaAntet()
{
    if (!PAnaliza)
        return;
    BAnaliza = iesirifrm::Selector(this, PAnaliza, "BAnaliza", "Analiza", "CODANALIZA", 1, 1, PAnaliza->Width() - 2);
    // connected now: the document's project is shown as soon as the document is
    DCAnaliza->EnsureConnected();
    BAnaliza->SetLookupSource(DCAnaliza);
    BAnaliza->SetLookupField("CODANALIZA");
    BAnaliza->SetLookupDisplay("DEN_ANALIZA");
    // the panel narrows on touch screens
    BAnaliza->SetAlign(alClient);
}
