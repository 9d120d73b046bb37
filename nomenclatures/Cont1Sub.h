#pragma once
// The closing type of one monthly description of an account, per subunit ("Lunara" or "Trimestriala").

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvGlassButton;
class TPanel;

class TECont1Sub : public TQlvDBEditForm
{
public:
    explicit TECont1Sub(TComponent *AOwner);
    ~TECont1Sub() override;
    String ClassName() const override { return "TECont1Sub"; }

    TQlvDBGrid *Grid = nullptr;
    TQlvDBDataSource *Ds = nullptr;
    TPanel *PJos = nullptr;
    TQlvGlassButton *BCancel = nullptr;
    String Simbol;

    // The grid's edit button: the current row's closing type turns to the other one.
    void GridEditButtonClick(TObject *Sender);
    // The text a closing type shows as.
    static String TextTip(int Tip);

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void Resize() override;
};
