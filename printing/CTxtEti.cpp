#include "printing/CTxtEti.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

TETxtEti::TETxtEti(TComponent* AOwner, TTipImprimanta aTipImpr)
    : TForm(AOwner), TipText(teText), TipImprimanta(aTipImpr)
{
    SetName("ETxtEti");
    SetCaption("Editate element text");
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientSize(360, 230);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    RE = new TRichEdit(this);
    RE->SetName("RE");
    RE->SetParent(this);
    RE->SetBounds(8, 8, 344, 80);

    auto* lFont = new TLabel(this);
    lFont->SetName("LTipFont");
    lFont->SetParent(this);
    lFont->SetCaption("Tip font text");
    lFont->SetBounds(8, 100, 120, 13);
    CTipFont = new TComboBox(this);
    CTipFont->SetName("CTipFont");
    CTipFont->SetParent(this);
    CTipFont->SetStyle(csDropDownList);
    CTipFont->SetBounds(8, 116, 160, 21);

    auto* lFactor = new TLabel(this);
    lFactor->SetName("LFactor");
    lFactor->SetParent(this);
    lFactor->SetCaption("Factor multiplicare");
    lFactor->SetBounds(190, 100, 120, 13);
    SFactor = new TSpinEdit(this);
    SFactor->SetName("SFactor");
    SFactor->SetParent(this);
    SFactor->SetMinValue(1);
    SFactor->SetMaxValue(4);
    SFactor->SetValue(1);
    SFactor->SetBounds(190, 116, 60, 21);

    PAliniere = new TPanel(this);
    PAliniere->SetName("PAliniere");
    PAliniere->SetParent(this);
    PAliniere->SetCaption(String());
    PAliniere->SetBounds(8, 144, 344, 44);
    PAliniere->SetVisible(false);
    auto* lAl = new TLabel(this);
    lAl->SetName("LAliniere");
    lAl->SetParent(PAliniere);
    lAl->SetCaption("Aliniere");
    lAl->SetBounds(6, 16, 50, 13);
    Raliniere = new TRadioGroup(this);
    Raliniere->SetName("Raliniere");
    Raliniere->SetParent(PAliniere);
    Raliniere->SetBounds(60, 2, 280, 38);
    Raliniere->SetColumns(3);
    Raliniere->Items()->Add(" stanga");
    Raliniere->Items()->Add(" centrat");
    Raliniere->Items()->Add(" dreapta");
    Raliniere->SetItemIndex(0);
    Raliniere->OnClick = [this](TObject* s) { RaliniereClick(s); };

    Bok = new TButton(this);
    Bok->SetName("Bok");
    Bok->SetParent(this);
    Bok->SetCaption("&Ok");
    Bok->SetModalResult(mrOk);
    Bok->SetBounds(190, 198, 75, 25);
    BRenunt = new TButton(this);
    BRenunt->SetName("BRenunt");
    BRenunt->SetParent(this);
    BRenunt->SetCaption("&Renunt");
    BRenunt->SetModalResult(mrCancel);
    BRenunt->SetCancel(true);
    BRenunt->SetBounds(277, 198, 75, 25);

    FormCreate();
}

void TETxtEti::FormCreate()
{
    CTipFont->Items()->Clear();
    if (TipImprimanta == tiZPL2) {
        for (const char* f : {"A", "B", "C, D", "E", "F", "G"})
            CTipFont->Items()->Add(f);
    } else {
        for (const char* f : {"1.   20.3 CPI", "2.   16.3 CPI", "3.   14.5 CPI", "4.   12.7 CPI", "5.    5.6 CPI"})
            CTipFont->Items()->Add(f);
    }
}

void TETxtEti::RaliniereClick(TObject*)
{
    switch (Raliniere->ItemIndex()) {
    case 0: RE->Paragraph()->SetAlignment(taLeftJustify); break;
    case 1: RE->Paragraph()->SetAlignment(taCenter); break;
    case 2: RE->Paragraph()->SetAlignment(taRightJustify); break;
    default: break;
    }
    switch (RE->Paragraph()->Alignment()) {
    case taCenter: TextAlignment = elAlCenter; break;
    case taRightJustify: TextAlignment = elAlRight; break;
    default: TextAlignment = elAlLeft; break;
    }
}
