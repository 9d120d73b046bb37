#pragma once
// The taxes card: the tax, its monthly descriptions, and the panels a description shows as it is billed, a
// withholding at source or a general tax (never two of them at once).

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;

class TFrmNTaxe : public TQlvDBEditForm
{
public:
    explicit TFrmNTaxe(TComponent *AOwner);
    ~TFrmNTaxe() override;
    String ClassName() const override { return "TFrmNTaxe"; }

    TDataSource *DSTaxe1 = nullptr;
    TQlvDBActiveEdit *edDen = nullptr, *edValoare = nullptr, *edCont = nullptr, *edContChelt = nullptr,
                     *edTipCont = nullptr, *edServiciu = nullptr, *edDiminuare = nullptr, *edBazaMin = nullptr,
                     *edBazaMax = nullptr;
    TQlvDBActiveCheckBox *chkCentralizat = nullptr, *chkFacturabil = nullptr, *chkAchiz = nullptr, *chkVanz = nullptr,
                         *chkStopaj = nullptr, *chkTipCont = nullptr, *chkExclusExport = nullptr,
                         *chkExclusAccize = nullptr;
    TQlvDBActiveRadioGroup *rgGeneral = nullptr, *rgStopaj = nullptr, *rgFacturabil = nullptr;
    TPanel *PFacturabil = nullptr, *PServiciu = nullptr, *PStopaj = nullptr, *PConturi = nullptr, *PBaze = nullptr,
           *PDiminuare = nullptr;
    // the user clicked one of the boxes with the mouse (not a value shown by navigation)
    bool ClickAdevarat = false;

    void SetControls(bool ModiVal);
    void DSTaxe1DataChange();

protected:
    void DoShow() override;

private:
    bool InEditare() const;
    // the boxes report their field's changes while they are unbound on the way out
    bool FInchis = false;
};
