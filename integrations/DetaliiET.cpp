#include "integrations/DetaliiET.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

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

// Stand-in: e-Transport services (subsystem 75): the operation types are not filtered by version, document and
// country; the items stay as the caller set them
void SetTipETOnFrm(const String &, int32_t, int32_t, int32_t, TDataSet *, TStrings *) {}

// Stand-in: e-Transport services (subsystem 75): no environment, upload state or colours; the panel shows the
// declaration's code and state as text
void SetDesignEF_ET(TControl *Panou, const TVarEDecl &Stare, TControl *, TControl *, TControl *)
{
    if (Panou)
        Panou->SetCaption(Trim(Stare.UIT + " " + Stare.STATUS));
}

// Stand-in: e-Transport services (subsystem 75): no declaration is sent; the state stays as it was
void Do_BETranspClick(TDataSet *, TDataSet *, TControl *, TVarEDecl &, int32_t) {}

// Stand-in: e-Transport services (subsystem 75): the tax office is not asked; the state stays as it was
void DO_BStatusETClick(TDataSet *, TDataSet *, TVarEDecl &, int32_t) {}
