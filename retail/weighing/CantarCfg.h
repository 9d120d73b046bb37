#pragma once
// The user's settings of the weighing form's two industrial scales: serial port, baud rate and protocol of each,
// kept in the user's section of Defaults.Ini ("CANTAR1_PORT" ... "CANTAR2_Protocol").
#include "framework/controls/QlvForms.h"

class TButton;
class TListBox;
class TQlvRadioGroup;

class TECantarCfg : public TQlvTitleForm
{
public:
    explicit TECantarCfg(TComponent *AOwner);
    String ClassName() const override { return "TECantarCfg"; }

    TQlvRadioGroup *RPort1 = nullptr, *RRata1 = nullptr, *RPort2 = nullptr, *RRata2 = nullptr;
    TListBox *LProtocol1 = nullptr, *LProtocol2 = nullptr;
    TButton *BOK = nullptr, *BRenunt = nullptr;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
};

// Shows the dialog; true when it was confirmed (the settings are then written)
bool DoConfigCantar();
