#pragma once
// The card of an extra billed service: its name, code, billed service article, calculation mode, start amounts
// and, for every mode but the voucher, its tiers of unit values.

#include "framework/controls/QlvDBEditForm.h"

class TArticoleDB;
class TField;
class TLabel;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
template <class M> class TCardLookup;

class TEServFactFrm : public TQlvDBEditForm
{
public:
    explicit TEServFactFrm(TComponent *AOwner);
    ~TEServFactFrm() override;
    String ClassName() const override { return "TEServFactFrm"; }

    TQlvDBActiveEdit *edDenumire = nullptr, *edCod = nullptr, *edSumaPornireKm = nullptr,
                     *edSumaPornireCant = nullptr, *edProcPornireKm = nullptr, *edProcPornireCant = nullptr;
    TLabel *LSumaPornireKm = nullptr, *LSumaPornireCant = nullptr, *LProcPornireKm = nullptr,
           *LProcPornireCant = nullptr;
    TQlvDBLookup *BServiciu = nullptr;
    TQlvDBActiveRadioGroup *rgModCalcul = nullptr;
    TQlvDBGrid *GTrepte = nullptr;
    TQlvDBDataSource *DSServFact1 = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *BDelArt = nullptr;
    TCardLookup<TArticoleDB> *DSServicii = nullptr;

    // Modes 0 to 4 show the quantity sum, the percents and the tiers; the voucher (5) only its fixed sum.
    void PrepareControls();
    void BaseDSRecordChanged();
    void BaseDSDataChange(TField *Field);
    void bAddArtClick();
    void BDelArtClick();
    void DSServiciiConnect();

protected:
    void DoShow() override;
};
