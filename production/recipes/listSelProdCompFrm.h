#pragma once
// "Actualizare retete": which recipes, by creation date, a server-side recomputation of labour values applies to.
// On OK the choice is handed to the server (PKG_PRODCOMP.SetParamsT) and kept for the caller.

#include "framework/controls/QlvForms.h"

class TMaskEdit;
class TQlvGlassButton;
class TRadioGroup;

class TFrmListSelProdComp : public TQlvTitleForm
{
public:
    explicit TFrmListSelProdComp(TComponent *AOwner);
    String ClassName() const override { return "TFrmListSelProdComp"; }

    // 0 all recipes, 1 created in the working month, 2 created after edData, 3 created in the interval
    int32_t TipFiltru = 0;
    String sDataStart, sDataStop;

    TRadioGroup *rgRetete = nullptr;
    TMaskEdit *edData = nullptr, *edDataStart = nullptr, *edDataStop = nullptr;
    TQlvGlassButton *BOk = nullptr, *BRenunt = nullptr;

    // The three dates from the working month: its first day (after, start) and its last (stop).
    void DateDinLunaLucru();
    void rgReteteClick();
    void BOkClick();

protected:
    void DoShow() override;
};
