#pragma once
// The price category card: name, listing symbol, percentage of the default category (only for the nominal
// kinds) and the kind of price forming.

#include "framework/controls/QlvDBEditForm.h"

class TLabel;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;

class TFrmCategPret : public TQlvDBEditForm
{
public:
    explicit TFrmCategPret(TComponent *AOwner);
    String ClassName() const override { return "TFrmCategPret"; }

    TLabel *LDen = nullptr, *LSimb = nullptr, *LProc = nullptr;
    TQlvDBActiveEdit *edDen = nullptr, *edSimb = nullptr, *edProc = nullptr;
    TQlvDBActiveRadioGroup *rgTip = nullptr;

    // edProc is editable only for the nominal kinds; leaving them empties the percentage while editing.
    void SetProcReadOnly();

protected:
    void DoShow() override;
};
