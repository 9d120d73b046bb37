#pragma once
// The dialog of a new account of the common chart: a top-level account, or an analytic of a given parent.

#include "framework/controls/QlvForms.h"

class TDataSource;
class TEdit;
class TLabel;
class TMemTable;
class TQlvGlassButton;
class TRadioGroup;
class TCheckBox;

class TEAddContComun : public TQlvTitleForm
{
public:
    explicit TEAddContComun(TComponent *AOwner);
    String ClassName() const override { return "TEAddContComun"; }

    // The symbol the account will have: an analytic's is the parent's symbol, ".", and the typed one.
    static String SimbolCompus(const String &SimbolParinte, const String &Tastat);
    String SimbolNou() const;
    // The checks of OK; false with the warning shown and the focus on the field at fault.
    bool DateValide();
    void bOkClick(TObject *Sender);

    TMemTable *Man = nullptr;
    int64_t CodParinte = 0;
    int32_t NivelParinte = 0;
    String SimbolParinte;

    TLabel *lSimbol = nullptr, *lParinte = nullptr, *lDen = nullptr;
    TEdit *edSimbol = nullptr, *edDen = nullptr;
    TRadioGroup *rgTip = nullptr;
    TCheckBox *cbVizibil = nullptr;
    TQlvGlassButton *bOk = nullptr, *bCancel = nullptr;

protected:
    void DoShow() override;
};
