// The new common account dialog.
#include "accounting/charts/AddContComun.h"

#include "accounting/charts/PlanContComun.h"

#include "framework/controls/QlvButtons.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

TEAddContComun::TEAddContComun(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EAddContComun");
    CreateTitleBar();
    SetCaption("Adaugare cont nou");
    SetClientSize(420, 210);
    SetPosition(poMainFormCenter);

    Man = new TMemTable(this);
    Man->FieldDefs().Add("CodCont", ftInteger, 0);
    Man->FieldDefs().Add("Simbol", ftString, 30);
    Man->FieldDefs().Add("Den_Cont", ftString, 50);
    Man->FieldDefs().Add("TipCont", ftInteger, 0);
    Man->FieldDefs().Add("VizibilBalanta", ftInteger, 0);
    Man->CreateDataSet();
    // Man holds one row, posted here with the same defaults as the controls below (first type,
    // visible), so that bOkClick only has to edit it.
    Man->Append();
    Man->FieldByName("TipCont")->SetAsInteger(0);
    Man->FieldByName("VizibilBalanta")->SetAsInteger(1);
    Man->Post();

    auto Et = [this](const String &c, int l, int t)
    {
        auto *x = new TLabel(this);
        x->SetParent(this);
        x->SetCaption(c);
        x->SetLeft(l);
        x->SetTop(t);
        return x;
    };
    lSimbol = Et("Simbol", 12, 40);
    lParinte = Et(String(), 90, 40);
    lParinte->SetVisible(false);
    edSimbol = new TEdit(this);
    edSimbol->SetName("edSimbol");
    edSimbol->SetParent(this);
    edSimbol->SetBounds(160, 36, 240, 24);
    lDen = Et("Denumire", 12, 72);
    edDen = new TEdit(this);
    edDen->SetName("edDen");
    edDen->SetParent(this);
    edDen->SetBounds(90, 68, 310, 24);
    rgTip = new TRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(this);
    // The position in this list is the value stored in TipCont: 0 Activ, 1 Pasiv, 2 Bifunc.
    // Changing the order would change the meaning of saved values.
    for (const char *i : {"Activ", "Pasiv", "Bifunc"})
        rgTip->Items()->Add(i);
    rgTip->SetColumns(3);
    rgTip->SetItemIndex(0);
    rgTip->SetBounds(12, 100, 260, 40);
    cbVizibil = new TCheckBox(this);
    cbVizibil->SetName("cbVizibil");
    cbVizibil->SetParent(this);
    cbVizibil->SetCaption("Vizibil in balante");
    cbVizibil->SetChecked(true);
    cbVizibil->SetBounds(280, 110, 130, 20);
    bOk = new TQlvGlassButton(this);
    bOk->SetName("bOk");
    bOk->SetParent(this);
    bOk->SetCaption("Salvez");
    bOk->SetBounds(190, 164, 100, 30);
    // OK carries mrOk by itself; bOkClick takes it back when the checks fail.
    bOk->SetModalResult(mrOk);
    bOk->OnClick = [this](TObject *s) { bOkClick(s); };
    bCancel = new TQlvGlassButton(this);
    bCancel->SetName("bCancel");
    bCancel->SetParent(this);
    bCancel->SetCaption("Renunt");
    bCancel->SetBounds(300, 164, 100, 30);
    bCancel->SetModalResult(mrCancel);
}

void TEAddContComun::DoShow()
{
    TQlvTitleForm::DoShow();
    // CodParinte and SimbolParinte must be set before the dialog is shown, since the analytic's
    // look is decided here. The symbol box then starts with the dot that separates the typed part
    // from the parent's symbol.
    if (CodParinte != 0)
    {
        SetCaption(Format(TextModul("Ml", "mlAnaliticNouLaContulS", "Analitic nou la contul %s"), {SimbolParinte}));
        lParinte->SetCaption(SimbolParinte);
        lParinte->SetVisible(true);
        edSimbol->SetText(".");
    }
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

String TEAddContComun::SimbolCompus(const String &SimbolParinte, const String &Tastat)
{
    // The dot is added only when it was not typed, so "401" with ".01" and "401" with "01" both
    // give "401.01".
    return LeftStr(Tastat, 1) == "." ? SimbolParinte + Tastat : SimbolParinte + "." + Tastat;
}

String TEAddContComun::SimbolNou() const
{
    // A top-level account keeps its symbol as typed, less the outer spaces.
    return CodParinte != 0 ? SimbolCompus(SimbolParinte, Trim(edSimbol->Text())) : Trim(edSimbol->Text());
}

// Checks the symbol, then the name, then whether the full symbol is new, and stops at the first
// failure, so one warning is shown at a time. The last check needs the EPlanContComun window and
// is passed over when there is none.
bool TEAddContComun::DateValide()
{
    // Returns false itself, so each check can warn, move the focus and leave in one statement.
    auto Refuz = [](const char *Nume, const char *Text, TEdit *Camp)
    {
        MultiLangMsgDlg(TextModul("Ml", Nume, Text), TextModul("Ml", "mlAtentie", "Atentie"), mtWarning, taCenter,
                        {mbOK}, mbOK, 0);
        if (Camp->CanFocus())
            Camp->SetFocus();
        return false;
    };
    const String s = Trim(edSimbol->Text());
    // an analytic's "." alone is no symbol
    if (s.isEmpty() || (CodParinte != 0 && s == "."))
        return Refuz("mlIntroduSimbolCont", "Introdu simbol cont", edSimbol);
    if (Trim(edDen->Text()).isEmpty())
        return Refuz("mlIntroduDenumireCont", "Introdu denumire cont", edDen);
    // the common chart is matched by symbol: the one the account will have must be new
    if (EPlanContComun && EPlanContComun->ExistaSimbolComun(SimbolNou()))
        return Refuz("mlExistaDejaUnContCuAcestSimbol", "Exista deja un cont cu acest simbol", edSimbol);
    return true;
}

void TEAddContComun::bOkClick(TObject *)
{
    if (!DateValide())
    {
        // Clearing the result keeps the dialog open for correction, and Man still has its earlier
        // values.
        SetModalResult(mrNone);
        return;
    }
    Man->Edit();
    // For an analytic this stores only the typed part, such as ".01"; the full symbol comes from
    // SimbolNou or SimbolCompus.
    Man->FieldByName("Simbol")->SetAsString(Trim(edSimbol->Text()));
    Man->FieldByName("Den_Cont")->SetAsString(Trim(edDen->Text()));
    // ItemIndex is -1 when nothing is selected, which is saved as 0, Activ.
    Man->FieldByName("TipCont")->SetAsInteger(rgTip->ItemIndex() < 0 ? 0 : rgTip->ItemIndex());
    Man->FieldByName("VizibilBalanta")->SetAsInteger(cbVizibil->Checked() ? 1 : 0);
    Man->Post();
}
