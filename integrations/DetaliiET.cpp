#include "integrations/DetaliiET.h"

void TDetaliiETObj::InitDoc(int32_t aTipDoc, TDataSet *aMaster, TDataSet *aLines)
{
    // Stand-in: e-Transport services (subsystem 75): the declaration data of the document are not read or kept
    FTipDoc = aTipDoc;
    FMaster = aMaster;
    FLines = aLines;
}
