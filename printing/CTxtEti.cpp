#include "printing/CTxtEti.h"

#include "printing/DialogParts.h"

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

    RE = PlaceControl<TRichEdit>(this, this, "RE", 8, 8, 344, 80);
    PlaceLabel(this, this, "LTipFont", "Tip font text", 8, 100);
    CTipFont = PlaceControl<TComboBox>(this, this, "CTipFont", 8, 116, 160, 21);
    CTipFont->SetStyle(csDropDownList);
    PlaceLabel(this, this, "LFactor", "Factor multiplicare", 190, 100);
    SFactor = PlaceSpin(this, this, "SFactor", 1, 4, 1, 190, 116, 60);

    PAliniere = PlaceControl<TPanel>(this, this, "PAliniere", 8, 144, 344, 44);
    PAliniere->SetCaption(String());
    PAliniere->SetVisible(false);
    PlaceLabel(this, PAliniere, "LAliniere", "Aliniere", 6, 16);
    Raliniere = PlaceControl<TRadioGroup>(this, PAliniere, "Raliniere", 60, 2, 280, 38);
    Raliniere->SetColumns(3);
    Raliniere->Items()->Add(" stanga");
    Raliniere->Items()->Add(" centrat");
    Raliniere->Items()->Add(" dreapta");
    Raliniere->SetItemIndex(0);
    Raliniere->OnClick = [this](TObject* s) { RaliniereClick(s); };

    Bok = PlaceButton(this, this, "Bok", "&Ok", mrOk, 190, 198, 75, 25);
    BRenunt = PlaceButton(this, this, "BRenunt", "&Renunt", mrCancel, 277, 198, 75, 25);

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
