#pragma once
// The taxes card: the tax, its monthly descriptions, and the panels a description shows as it is billed, a
// withholding at source or a general tax (never two of them at once).

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TPanouLunar;
class TQlvDBLookup;
class TValidareCont;
class TDBIOArt;
class TDBNCont;
class TArticoleDB;
template <class M> class TCardLookup;

class TFrmNTaxe : public TQlvDBEditForm
{
public:
    explicit TFrmNTaxe(TComponent *AOwner);
    ~TFrmNTaxe() override;
    String ClassName() const override { return "TFrmNTaxe"; }

    TDataSource *DSTaxe1 = nullptr;
    TQlvDBActiveEdit *edDen = nullptr, *edValoare = nullptr, *edDiminuare = nullptr, *edBazaMin = nullptr,
                     *edBazaMax = nullptr;
    // the service articles billed for the tax and sold through the cash register
    TQlvDBLookup *edServiciu = nullptr, *edServMonetar = nullptr;
    TCardLookup<TArticoleDB> *DCServicii = nullptr;
    // the accounting type the tax is kept to, the account it is recorded on and the expense account
    TQlvDBLookup *edTipCont = nullptr, *edCont = nullptr, *edContChelt = nullptr;
    TCardLookup<TDBIOArt> *DCIOArt = nullptr;
    TCardLookup<TDBNCont> *DCCont = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;
    TDataSet *ConturiView = nullptr; // the account rows of the lookup, once opened
    TQlvDBActiveCheckBox *chkCentralizat = nullptr, *chkFacturabil = nullptr, *chkAchiz = nullptr, *chkVanz = nullptr,
                         *chkStopaj = nullptr, *chkTipCont = nullptr, *chkExclusExport = nullptr,
                         *chkExclusAccize = nullptr;
    TQlvDBActiveRadioGroup *rgGeneral = nullptr, *rgStopaj = nullptr, *rgFacturabil = nullptr;
    TPanel *PTaxa = nullptr; // the tax's own fields, above the descriptions
    TPanel *PFacturabil = nullptr, *PServiciu = nullptr, *PStopaj = nullptr, *PConturi = nullptr, *PBaze = nullptr,
           *PDiminuare = nullptr;
    // the intervals of the descriptions, with their grid, "&+", "&-" and "&Detalii"
    std::unique_ptr<TPanouLunar> Lunar;
    // the user clicked one of the boxes with the mouse (not a value shown by navigation)
    bool ClickAdevarat = false;

    void SetControls(bool ModiVal);
    void DSTaxe1DataChange();

protected:
    void DoShow() override;
    // F3 shows or hides the intervals
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    bool InEditare() const;
    // the boxes report their field's changes while they are unbound on the way out
    bool FInchis = false;
};
