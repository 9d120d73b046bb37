/*
 * Lets the user choose a stock kind and, for each of three filters, either everything or a
 * hand-picked list of codes. The filters are parallel rows indexed 0 to 2: a check box, a list
 * box, two buttons and a selector object share one index, and Bifa and Selector turn it into the
 * right member. OK goes through Accepta, which checks the whole choice first and only then writes
 * the codes of the unticked filters for the caller's query.
 */
#include "crm/listTopClientiFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TFrmTopClienti::TFrmTopClienti(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmTopClienti");
    SetCaption("Selectare Perioada");
    SetPosition(poMainFormCenter);
    SetClientWidth(792);
    SetClientHeight(350);
    rgTipStoc = new TRadioGroup(this);
    rgTipStoc->SetName("rgTipStoc");
    rgTipStoc->SetParent(this);
    rgTipStoc->SetBounds(8, 8, 776, 60);
    for (const char *t :
         {"Stoc mediu - curent", "Stoc mediu - disponibil", "Stoc maxim - curent", "Stoc maxim - disponibil"})
        rgTipStoc->Items()->Add(t);
    rgTipStoc->SetItemIndex(0);
    const char *const titluri[] = {"T&oate tipurile contabile ?", "Toate clasele de &articole",
                                   "Toate clasele &statistice"};
    const char *const nume[] = {"chkCont", "chkCls", "chkClsS"};
    TCheckBox **bife[] = {&chkCont, &chkCls, &chkClsS};
    for (int i = 0; i < 3; ++i)
    {
        // Columns are 260 apart: for i = 2, x is 528, the list ends at 748 and its buttons start
        // at 752.
        const int x = 8 + i * 260;
        auto *c = new TCheckBox(this);
        c->SetName(nume[i]);
        c->SetParent(this);
        c->SetCaption(titluri[i]);
        c->SetBounds(x, 76, 250, 20);
        // Ticked before OnClick is attached further down, so the handler cannot run while the
        // selectors do not exist yet.
        c->SetChecked(true);
        *bife[i] = c;
        auto *lb = new TListBox(this);
        lb->SetName(String("lb") + nume[i]);
        lb->SetParent(this);
        lb->SetBounds(x, 100, 220, 190);
        Liste[i] = lb;
        BPlus[i] = new TQlvTouchButton(this);
        BPlus[i]->SetParent(this);
        BPlus[i]->SetCaption("&+");
        BPlus[i]->SetBounds(x + 224, 100, 24, 24);
        BMinus[i] = new TQlvTouchButton(this);
        BMinus[i]->SetParent(this);
        BMinus[i]->SetCaption("&-");
        BMinus[i]->SetBounds(x + 224, 128, 24, 24);
        // The handlers capture only the index and look the selector up at click time, because the
        // selectors are created after this loop.
        BPlus[i]->OnClick = [this, i](TObject *) { Selector(i)->GetListDlg(BPlus[i]); };
        BMinus[i]->OnClick = [this, i](TObject *) { Selector(i)->RemoveItem(); };
        c->OnClick = [this, i](TObject *) { StareSelectie(i, true); };
    }
    objTipC = std::make_unique<TSelListBoxObj>(
        Liste[0],
        "SELECT IOA.CODIOART, IOA.DEN_IOART, 0 FLAG FROM IOART IOA WHERE IOA.CODIOART > 0 ORDER BY "
        "IOA.DEN_IOART ",
        true);
    objCls = std::make_unique<TSelListBoxObj>(Liste[1], CT_CLASEART(), true);
    objClsS = std::make_unique<TSelListBoxObj>(Liste[2], CT_CLASEARTS(), true);
    // False only sets the enabled state; no picker may open while the form is being built.
    for (int i = 0; i < 3; ++i)
        StareSelectie(i, false);
    BOK = new TQlvTouchButton(this);
    BOK->SetName("BOK");
    BOK->SetParent(this);
    BOK->SetCaption("O&K");
    BOK->SetBounds(600, 310, 90, 30);
    // mrNone leaves the dialog open after a refused choice, so the user can correct it.
    BOK->OnClick = [this](TObject *) { SetModalResult(Accepta() ? mrOk : mrNone); };
    BRenunt = new TQlvTouchButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(this);
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetBounds(694, 310, 90, 30);
    BRenunt->SetModalResult(mrCancel);
}

// Defined here, where TSelListBoxObj is a complete type, as the unique_ptr members need for
// deletion.
TFrmTopClienti::~TFrmTopClienti() = default;

void TFrmTopClienti::DoShow()
{
    // Stand-in: CRM, complaints and attachments: the top-clients dialog (list 121): the period, the document kind, the
    // saved control states and the list's parameters (PKG_LIST_BASE_TOPCLIENTI.SetParams) are not offered; only the
    // order window's stock-level form (list id 0) is built
    TQlvTitleForm::DoShow();
    // An unattended run takes the same path as a user's click, so Accepta's checks and writes
    // apply to it too.
    if (_InvisibleMode)
        BOK->Click();
}

TCheckBox *TFrmTopClienti::Bifa(int i) const
{
    return i == 0 ? chkCont : i == 1 ? chkCls : chkClsS;
}

TSelListBoxObj *TFrmTopClienti::Selector(int i) const
{
    return i == 0 ? objTipC.get() : i == 1 ? objCls.get() : objClsS.get();
}

// A ticked box means "all", so its list and buttons are disabled. When the user unticks it,
// Deschide is true and the picker opens at once, since an empty list would be refused on OK.
void TFrmTopClienti::StareSelectie(int i, bool Deschide)
{
    const bool toate = Bifa(i)->Checked();
    for (TControl *c :
         {static_cast<TControl *>(Liste[i]), static_cast<TControl *>(BPlus[i]), static_cast<TControl *>(BMinus[i])})
        c->SetEnabled(!toate);
    if (!toate && Deschide && Selector(i))
        Selector(i)->GetListDlg(BPlus[i]);
}

int TFrmTopClienti::TipStoc() const
{
    return rgTipStoc->ItemIndex();
}
bool TFrmTopClienti::ToateConturile() const
{
    return chkCont->Checked();
}
bool TFrmTopClienti::ToateClasele() const
{
    return chkCls->Checked();
}
bool TFrmTopClienti::ToateClaseleS() const
{
    return chkClsS->Checked();
}

bool TFrmTopClienti::Accepta()
{
    // Returns false after showing the warning, so each check can warn and refuse in one return.
    auto avertizare = [](const String &Text, const String &Titlu = String())
    {
        MultiLangMsgDlg(Text, Titlu, mtWarning, taCenter, {mbOK}, mbOK, 0);
        return false;
    };
    // All checks come before CleanTemp, so a refused choice leaves the filter rows as they were.
    if (!chkCont->Checked() && Liste[0]->Items()->Count() == 0)
        return avertizare("Selectati cel putin un tip contabil!");
    if (!chkCls->Checked() && Liste[1]->Items()->Count() == 0)
        return avertizare("Selectati cel putin o clasa de articole !");
    // A hidden third filter is left out both here and in the writing below; the two conditions
    // must stay in step.
    if (chkClsS->Visible() && !chkClsS->Checked() && Liste[2]->Items()->Count() == 0)
        return avertizare("Selectati cel putin o clasa statistica !``", "Atentie");
    TQlvSQLConnection *c = _Connection ? _Connection : Qlv32_MainSQLConnection;
    CleanTemp(c, true, false);
    // A ticked filter writes no codes. The caller must ask ToateConturile, ToateClasele or
    // ToateClaseleS to tell "all" from a list of codes.
    if (!chkCont->Checked())
        objTipC->ReadCodMaster(c, "CODIOART");
    if (!chkCls->Checked())
        objCls->ReadCodMaster(c, "CODCLASEA");
    if (chkClsS->Visible() && !chkClsS->Checked())
        objClsS->ReadCodMaster(c, "CODCLASEAS");
    return true;
}
