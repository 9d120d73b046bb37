#pragma once
// A small borderless stay-on-top window showing one line over the control it belongs to; it closes itself
// after two seconds and passes the keys typed into it on to that control.

#include "framework/controls/QlvForms.h"

class TPanel;
class TLabel;
class TTimer;

class TToolTipFrm : public TQlvTitleForm
{
public:
    explicit TToolTipFrm(TComponent* AOwner);

    TPanel* Panel1 = nullptr;
    TLabel* MsgLabel = nullptr;
    TTimer* TClose = nullptr;
    // The control the tooltip belongs to
    TWinControl* Master = nullptr;

protected:
    void DoShow() override;
    void DoClose(TCloseAction& Action) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
};
