#pragma once
// The edit form of an OSS VAT rate: name, percentage, standard or reduced, the EU country, and its validity
// intervals with the account collecting the VAT. The interval commands follow the working month: outside the first
// month of a quarter they are disabled after every navigator operation.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TLabel;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TValidareCont;

class TFrmTVAServ : public TQlvDBEditForm
{
public:
    explicit TFrmTVAServ(TComponent *AOwner);
    ~TFrmTVAServ() override;
    String ClassName() const override { return "TFrmTVAServ"; }

    TDataSource *BaseDS = nullptr, *DSTVAServ1 = nullptr;
    TQlvDBActiveEdit *denumire = nullptr, *procent = nullptr;
    TQlvDBActiveRadioGroup *tipcota = nullptr;
    TQlvDBLookup *BTara = nullptr, *BCont = nullptr, *contTVALkp = nullptr;
    TQlvGlassButton *BMaketa = nullptr, *BViewInterval = nullptr, *btAddAtrib = nullptr, *btDelAtrib = nullptr;
    TQlvDBGrid *grdAtrObj = nullptr;
    TLabel *LPerioada = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvDBDataConnection *DCTari = nullptr, *DCCont = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;

    void DisableEnablePeriod(bool Enabled);
    void QlvDBDefNavigatorToolbar1AfterOperation(TQlvDBNavigatorOperation Op);
    void btAddAtribClick();
    void btDelAtribClick();
    void BViewIntervalClick();
    void BMaketaClick();
    void DSTVAServ1RecordChanged();
    void BaseDSDataChange(TField *Field);
    void DCContConnect();
    // The account is among the validator's accounts and active.
    bool ContValid(int64_t CodCont);

protected:
    void DoShow() override;
};
