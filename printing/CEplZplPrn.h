#pragma once
// The dialog shown before each print to a label printer: copies, range of labels, labels per row with their
// margins, printing direction, gap mode (EPL2) and the port or shared printer. Its choices are kept in
// "Defaults.Ini" per printer language, list and list version. While it is open it is EEpl2Prn, from which
// the label streams read their settings.

#include "framework/controls/QlvForms.h"
#include "printing/EticheteEPL_ZPL.h"

#include "platform/rtl/Strings.h"

class TSpinEdit;
class TPanel;
class TLabel;
class TRadioGroup;
class TEdit;
class TButton;

class TEEpl2Prn : public TQlvTitleForm
{
public:
    TEEpl2Prn(TComponent* AOwner, TTipImprimanta aTipImpr);
    String ClassName() const override { return "TEEpl2Prn"; }

    TSpinEdit* Sexemplare = nullptr;
    TPanel* pAll = nullptr;
    TSpinEdit* SDeLa = nullptr;
    TSpinEdit* sPanaLA = nullptr;
    TSpinEdit* SRanduri = nullptr;
    TPanel* PRanduri = nullptr;
    TLabel* LMS = nullptr;
    TLabel* LMD = nullptr;
    TLabel* LDist = nullptr;
    TSpinEdit* SMS = nullptr;
    TSpinEdit* SMD = nullptr;
    TSpinEdit* SDist = nullptr;
    TRadioGroup* GDirectie = nullptr;
    TPanel* PTipGap = nullptr;
    TRadioGroup* GTipGap = nullptr;
    TEdit* LPT = nullptr;
    TButton* BShPrn = nullptr;
    TButton* BOk = nullptr;
    TButton* BRenunt = nullptr;

    int ListID = 0;
    int ListVer = 0;
    bool ListAll = false;
    TTipImprimanta TipImprimanta = tiUnknown;
    String FTip;

    // The "Defaults.Ini" section of the settings: FTip, list id, "_", list version
    String Section() const;

    void SRanduriChange(TObject* Sender);
    void BShPrnClick(TObject* Sender);
    // Stores the settings on OK; refuses a range whose first label is after its last
    void FormCloseQuery(TObject* Sender, bool& CanClose);

protected:
    void FormCreate();
    void DoShow() override;

private:
    void EnableRanduri();
};

extern TEEpl2Prn* EEpl2Prn;
