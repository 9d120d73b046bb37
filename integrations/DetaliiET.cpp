#include "integrations/DetaliiET.h"

void TDetaliiETObj::InitDoc(int32_t aTipDoc, TDataSet *aMaster, TDataSet *aLines)
{
    // Stand-in: e-Transport services (subsystem 75): the declaration data of the document are not read or kept
    FTipDoc = aTipDoc;
    FMaster = aMaster;
    FLines = aLines;
}

int32_t ET_LastRO = -2, ET_LastUE = -2;

bool Is_ETransport(int32_t aTipDoc)
{
    switch (aTipDoc)
    {
    case 1:
    case 2:
    case 5:
    case 12:
    case 19:
    case 20:
    case 22:
    case 23:
        return true;
    default:
        return false;
    }
}
