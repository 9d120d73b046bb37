// The closing dialog of a receipt at the counter.
#include "retail/emulation/CListEmu.h"

#include "retail/emulation/CRestPlata.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/FrmPassPers.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
// Builds the receipt closing dialog as a stack of rows and reports the choice through the form's
// modal result. Showing the form copies the caller's Valoare, DejaListat and CuFacturare into the
// controls and reads two firm constants, so those fields must be set beforehand. A close attempt
// passes through QlvDBEditFormCloseQuery, which can ask for a password before a reprint. The
// change button opens a second dialog and leaves this one open.
int64_t ConstantaListEmu(const char *Simbol)
{
    // Without KConst the value is 0, which leaves saving unprinted enabled and reprinting free of
    // a password.
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

TPanel *RandListEmu(TEListEmu *f, const char *Name)
{
    TPanel *p = CardPanel(f, f->PDate, Name, 0, 0, 300, 50);
    p->SetAlign(alTop);
    p->SetBevelOuter(bvNone);
    return p;
}

TQlvGlassButton *ButonListEmu(TEListEmu *f, TPanel *Rand, const char *Name, const String &Caption,
                              TModalResult Rezultat)
{
    TQlvGlassButton *b = CardButton(f, Rand, Name, Caption, 0, 0, 300, 40);
    b->SetAlign(alClient);
    b->SetModalResult(Rezultat);
    return b;
}
} // namespace

TEListEmu::TEListEmu(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EListEmu");
    SetCaption("Inchidere bon");
    SetTag(990);
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetClientWidth(320);

    PDate = CardPanel(this, this, "PDate", 0, 0, 320, 260);
    PDate->SetAlign(alClient);
    PDate->SetBorderWidth(4);
    p11 = CardPanel(this, PDate, "p11", 0, 0, 300, 22);
    p11->SetAlign(alTop);
    p11->SetBevelOuter(bvNone);
    LDejaListat = new TLabel(this);
    LDejaListat->SetName("LDejaListat");
    LDejaListat->SetParent(p11);
    LDejaListat->SetCaption("~Bon deja listat !");
    LDejaListat->SetBounds(8, 3, 200, 16);
    LDejaListat->Font()->SetColor(clRed);

    // the rows are laid out top to bottom in this order
    p4 = RandListEmu(this, "p4");
    p3 = RandListEmu(this, "p3");
    p2 = RandListEmu(this, "p2");
    p1 = RandListEmu(this, "p1");
    LTotal = new TLabel(this);
    LTotal->SetName("LTotal");
    LTotal->SetParent(p1);
    LTotal->SetCaption("Total");
    LTotal->SetBounds(8, 14, 50, 20);
    LNumerar = CardPanel(this, p1, "LNumerar", 60, 6, 150, 36);
    LNumerar->SetAlignment(taRightJustify);
    BCalculRest = CardButton(this, p1, "BCalculRest", "Rest", 220, 6, 76, 36);
    BCalculRest->OnClick = [this](TObject *) { BCalculRestClick(); };
    BFactura = ButonListEmu(this, p2, "BFactura", "Generare bon si factura", mrYes);
    BOK = ButonListEmu(this, p3, "BOK", "Generare bon", mrOk);
    BNo = CardButton(this, p4, "BNo", "Salvare fara listare", 0, 0, 150, 40);
    BNo->SetAlign(alLeft);
    BNo->SetModalResult(mrRetry);
    BAbort = CardButton(this, p4, "BAbort", "Inapoi pe bon", 0, 0, 150, 40);
    BAbort->SetAlign(alClient);
    BAbort->SetModalResult(mrAbort);
    BAbort->SetCancel(true);
    int h = 260;
    // The title bar's height is added on top, so the rows keep their 260 pixels.
    if (TitleBar())
        h += TitleBar()->Height();
    SetClientHeight(h);
}

void TEListEmu::DoShow()
{
    TQlvTitleForm::DoShow();
    QlvDBEditFormShow();
}

void TEListEmu::Resize()
{
    TQlvTitleForm::Resize();
    QlvDBEditFormResize();
}

bool TEListEmu::CloseQuery()
{
    return TQlvTitleForm::CloseQuery() && QlvDBEditFormCloseQuery();
}

void TEListEmu::QlvDBEditFormShow()
{
    LNumerar->SetCaption(FormatFloat("#,##0.00", Valoare));
    LDejaListat->SetVisible(DejaListat);
    p2->SetVisible(CuFacturare);
    // The row height depends on whether p2 is visible, so this must follow the line that sets it.
    QlvDBEditFormResize();
    BNo->SetEnabled(ConstantaListEmu("AllowSalvareFaraList") != 2);
    // Replaces whatever the caller stored here; the value 1 makes it false and brings in the
    // password check.
    AllowRelistareBon = ConstantaListEmu("AllowRelistareBon") != 1;
}

void TEListEmu::QlvDBEditFormResize()
{
    // Sizing the form in the constructor can cause a resize while these pointers are still null.
    if (!PDate || !p2)
        return;
    // With PDate 260 high, p11 22 and a border of 4, four rows get 230 / 4 = 57 pixels each, and
    // three rows get 76 when p2 is hidden.
    const int h = (PDate->Height() - p11->Height() - 2 * PDate->BorderWidth()) / (p2->Visible() ? 4 : 3);
    for (TPanel *p : {p1, p2, p3, p4})
        p->SetHeight(h);
}

bool TEListEmu::QlvDBEditFormCloseQuery()
{
    // The password step is reached with result mrOk, DejaListat set and AllowRelistareBon false.
    if (ModalResult() != mrOk || !DejaListat || AllowRelistareBon)
        return true;
    std::unique_ptr<TFrmPassPers> f(new TFrmPassPers(nullptr));
    if (!f->ExistaPrivilegiati("EMULARE", "PRINT", String(), String(), "RelistareBon", true))
        return true;
    // A cancelled prompt, or one that leaves CodPers at 0, returns false and keeps the dialog open
    // for another choice.
    return f->ShowModal() == mrOk && f->CodPers != 0;
}

void TEListEmu::BCalculRestClick()
{
    ArataRestPlata(Numerar);
}
