// The touch point of sale's closing dialog.
#include "retail/emulation/CListEmuX.h"

#include "nomenclatures/CardControls.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the touch version of the closing dialog, with four large buttons whose modal results
// carry the choice back to the caller. DoShow fills in the total and adapts the buttons to the
// caller's fields and the firm constants, so the fields must be set before showing. It also works
// out AllowRelistareBon, which is not enforced here but left for the caller to read.
int64_t ConstantaListEmuX(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
} // namespace

TEListEmuX::TEListEmuX(TComponent *AOwner) : TQlvForm(AOwner)
{
    SetName("EListEmuX");
    SetCaption("Inchidere bon");
    SetTag(990);
    SetBorderStyle(bsNone);
    SetPosition(poMainFormCenter);
    SetClientWidth(420);
    SetClientHeight(400);

    auto *corp = CardPanel(this, this, "PCorp", 0, 0, 420, 400);
    corp->SetAlign(alClient);
    LDejaListat = new TLabel(this);
    LDejaListat->SetName("LDejaListat");
    LDejaListat->SetParent(corp);
    LDejaListat->SetCaption("~Bon deja listat !");
    LDejaListat->SetBounds(10, 6, 400, 20);
    LDejaListat->Font()->SetColor(clRed);
    LDejaListat->Font()->SetSize(12);
    P1 = CardPanel(this, corp, "P1", 10, 30, 400, 56);
    P1->Font()->SetSize(16);
    // Each entry holds the address of a member pointer, so the loop both creates the button and
    // stores it in its field.
    struct
    {
        TQlvGlassButton **b;
        const char *nume, *text;
        TModalResult rezultat;
    } butoane[] = {{&B2, "B2", "Generare bon si factura", mrYes},
                   {&B3, "B3", "Generare bon", mrOk},
                   {&B4, "B4", "Salvare fara listare", mrRetry},
                   {&B44, "B44", "Renunt", mrAbort}};
    int t = 96;
    for (auto &b : butoane)
    {
        *b.b = CardButton(this, corp, b.nume, b.text, 10, t, 400, 66);
        (*b.b)->SetModalResult(b.rezultat);
        (*b.b)->Font()->SetSize(14);
        // Tops run 96, 170, 244 and 318, so the last button ends at 384, inside the 400 pixel
        // form.
        t += 74;
    }
    B44->SetCancel(true);
    // the already-printed warning blinks
    auto *clipire = new TTimer(this);
    clipire->SetName("TClipire");
    clipire->SetInterval(500);
    clipire->OnTimer = [this](TObject *)
    {
        // The timer runs for the form's whole life; this test keeps the label hidden for a receipt
        // not yet printed.
        if (DejaListat)
            LDejaListat->SetVisible(!LDejaListat->Visible());
    };
}

void TEListEmuX::DoShow()
{
    TQlvForm::DoShow();
    P1->SetCaption("Total " + FormatFloat("#,##0.00", Valoare) + " lei");
    LDejaListat->SetVisible(DejaListat);
    B2->SetVisible(CuFacturare);
    B4->SetEnabled(ConstantaListEmuX("AllowSalvareFaraList") != 2);
    AllowRelistareBon = ConstantaListEmuX("AllowRelistareBon") != 1;
}
