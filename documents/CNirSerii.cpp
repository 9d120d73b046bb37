// The serial reception form of a receipt detail.
#include "documents/CNirSerii.h"

TENirSerii *ENirSerii = nullptr;

// Info is a copy, so later changes to the caller's record do not reach the form; NirSer and DS
// remain the caller's objects.
TENirSerii::TENirSerii(TComponent *AOwner, TDataSource *aDS, const TInfoNirStoc &aInfo, TDataSet *aNirSer,
                       bool aReadOnly)
    : TForm(AOwner), Info(aInfo), NirSer(aNirSer), DS(aDS), ReadOnly(aReadOnly)
{
    SetCaption("Receptie articole pe serii");
}

void GetCoefUMPrinc(TInfoNirStoc &Info)
{
    Info.CoefUM = 1;
    Info.DenCoefUM = String();
}
