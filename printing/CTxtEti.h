#pragma once
// The editor of one text element of a label for a label printer: the text, the printer's font, a
// magnification factor and the alignment.

#include "printing/EticheteEPL_ZPL.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

class TRichEdit;
class TComboBox;
class TSpinEdit;
class TPanel;
class TLabel;
class TRadioGroup;
class TButton;

class TETxtEti : public TForm
{
public:
    TETxtEti(TComponent* AOwner, TTipImprimanta aTipImpr);
    String ClassName() const override { return "TETxtEti"; }

    TRichEdit* RE = nullptr;
    TComboBox* CTipFont = nullptr;
    TSpinEdit* SFactor = nullptr;
    TPanel* PAliniere = nullptr;
    TRadioGroup* Raliniere = nullptr;
    TButton* Bok = nullptr;
    TButton* BRenunt = nullptr;

    TElAlign TextAlignment = elAlLeft;
    TTipElement TipText = teText;
    String CodExtern;
    bool FromListe = false;
    TTipImprimanta TipImprimanta = tiUnknown;

    void RaliniereClick(TObject* Sender);

protected:
    void FormCreate();
};
