#include "integrations/DetaliiET.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

void TDetaliiETObj::InitDoc(int32_t aTipDoc, TDataSet *aMaster, TDataSet *aLines)
{
    // Stand-in: e-Transport services: the declaration data of the document are not read or kept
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

// Stand-in: e-Transport services: the operation types are not filtered by version, document and
// country; the items stay as the caller set them
void SetTipETOnFrm(const String &, int32_t, int32_t, int32_t, TDataSet *, TStrings *) {}

void SetDesignEF_ET(TControl *Panou, const TVarEDecl &Stare, TControl *BStatus, TControl *BTrimite,
                    TControl *LMediu)
{
    auto *mediu = dynamic_cast<TCustomComboBox *>(LMediu);
    if (BTrimite)
        BTrimite->SetHint("Generare XML");
    if (BStatus)
        BStatus->SetVisible(Stare.STATUS != "?");
    if (mediu)
        mediu->SetItemIndex(0);
    if (!Panou || !Panou->Visible())
        return;
    if (mediu)
        mediu->SetItemIndex(Stare.TIPMEDIU == 2 ? 2 : Stare.TIPMEDIU == 1 ? 1 : 0);
    const String textMediu = Stare.TIPMEDIU == 2 ? "<PRODUCTIE>#" : "<TESTARE>#";
    if (LMediu)
        LMediu->SetHint(textMediu);
    String titlu, stare;
    TColor culoare;
    if (Stare.STATUS == "nok")
    {
        titlu = "Error!";
        stare = "Erori";
        culoare = TColor(0x01BFFE);
    }
    else if (!Stare.IDDESCARCARE.isEmpty() || !Stare.UIT.isEmpty())
    {
        titlu = "Ok!";
        stare = "Ok!";
        culoare = TColor(0x008A00);
    }
    else if (!Stare.IDINCARCARE.isEmpty())
    {
        titlu = "Wait!";
        stare = "In prelucrare";
        culoare = TColor(0x916200);
    }
    else
    {
        titlu = "Send?";
        stare = "Netransmisa...";
        culoare = TColor(0x0000F2);
    }
    if (!BStatus)
        return;
    BStatus->SetHint(textMediu + "*Status UPLOAD:#" + stare);
    BStatus->SetCaption(titlu);
    BStatus->Font()->SetColor(culoare);
    for (TControl *c : {BTrimite, LMediu})
        if (c)
            c->Font()->SetColor(culoare);
}

// Stand-in: e-Transport services: no declaration is sent; the state stays as it was
void Do_BETranspClick(TDataSet *, TDataSet *, TControl *, TVarEDecl &, int32_t) {}

// Stand-in: e-Transport services: the tax office is not asked; the state stays as it was
void DO_BStatusETClick(TDataSet *, TDataSet *, TVarEDecl &, int32_t) {}
