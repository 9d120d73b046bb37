#pragma once
// The serial line of the counter's online scale or of the customer display, per user: the item index of each
// choice kept in the user's section of Defaults.Ini under "CANTARRETAIL_..." or "AFISAJRETAIL_..." keys.
#include "framework/controls/QlvForms.h"

class TButton;
class TLabel;
class TQlvRadioGroup;

// The word between the device and the key's suffix.
String PrefixSetare();

class TEcantarOnline : public TQlvTitleForm
{
public:
    explicit TEcantarOnline(TComponent *AOwner);
    String ClassName() const override { return "TEcantarOnline"; }

    bool AfisajElectronic = false; // the display's keys, else the scale's; set before showing
    String Device;                 // "CANTAR" or "AFISAJ"

    TQlvRadioGroup *RPort = nullptr, *RRata = nullptr, *RBitidate = nullptr, *RBitiStop = nullptr,
                   *Rparitate = nullptr, *RTipCantar = nullptr;
    TLabel *LTipCantar = nullptr;
    TButton *BOK = nullptr, *BRenunt = nullptr;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;

private:
    // The groups in the order of their keys, with the keys' suffixes
    std::vector<std::pair<TQlvRadioGroup *, const char *>> Grupuri() const;
};

extern TEcantarOnline *EcantarOnline;
