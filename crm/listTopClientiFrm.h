#pragma once
// The period dialog of the top-clients list, in the form the order window's stock-level command uses (list id 0):
// the stock kind and whether all accounting types, article classes and statistical classes count; the chosen codes
// of each unchecked box go into TMP_MANEVRA_LISTE ("CODIOART", "CODCLASEA", "CODCLASEAS") on OK.

#include "framework/controls/QlvForms.h"

#include <array>
#include <memory>

class TCheckBox;
class TListBox;
class TQlvSQLConnection;
class TQlvTouchButton;
class TRadioGroup;
class TSelListBoxObj;

class TFrmTopClienti : public TQlvTitleForm
{
public:
    explicit TFrmTopClienti(TComponent *AOwner);
    ~TFrmTopClienti() override;
    String ClassName() const override { return "TFrmTopClienti"; }

    TQlvSQLConnection *_Connection = nullptr;
    int _ID = 0, _VER = 0;
    bool _InvisibleMode = false;

    TRadioGroup *rgTipStoc = nullptr;
    TCheckBox *chkCont = nullptr, *chkCls = nullptr, *chkClsS = nullptr;
    std::array<TListBox *, 3> Liste{};
    std::array<TQlvTouchButton *, 3> BPlus{}, BMinus{};
    std::unique_ptr<TSelListBoxObj> objTipC, objCls, objClsS;
    TQlvTouchButton *BOK = nullptr, *BRenunt = nullptr;

    int TipStoc() const;
    bool ToateConturile() const;
    bool ToateClasele() const;
    bool ToateClaseleS() const;
    // The checks and filter rows of OK; false (with the warning shown) keeps the dialog open.
    bool Accepta();

protected:
    void DoShow() override;

private:
    TCheckBox *Bifa(int i) const;
    TSelListBoxObj *Selector(int i) const;
    void StareSelectie(int i, bool Deschide);
};
