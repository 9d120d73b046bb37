#pragma once
// A partner location edited on its own: the location's data as on the partner card, its electronic data
// interchange settings (kept consistent with each other) and the partner's minimum order.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TField;
class TMemTable;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TValidarePartener;

class TFrmAgenda : public TQlvDBEditForm
{
public:
    explicit TFrmAgenda(TComponent *AOwner);
    ~TFrmAgenda() override;
    String ClassName() const override { return "TFrmAgenda"; }

    TDataSource *DsPart = nullptr;
    std::unique_ptr<TMemTable> NPart;
    TQlvDBActiveCombo *cbExpTip = nullptr, *cbExpCumul = nullptr, *cbExpEan = nullptr, *cbPartTip = nullptr,
                      *cbFurnTip = nullptr, *cbSediuSocial = nullptr;
    TQlvDBActiveEdit *edPartId = nullptr, *edFurnId = nullptr, *edCantMin = nullptr, *edValMin = nullptr;

    // The partner's minimum order into the mirror; empty when the partner does not exist.
    void GetCantMinCmd(int64_t CodPart);
    void BaseDSDataChange(TField *Field);
    // Which dependent settings may be edited, from the current values.
    void ActiveazaEDI();
    void ExtensiiClick();

    // The location's lookups: locality, route, agent, billing location, location type, bank account.
    TQlvDBLookup *BLocalit = nullptr, *BTraseu = nullptr, *BAgent = nullptr, *BFacturare = nullptr,
                 *BTipSediu = nullptr, *BBankCont = nullptr;
    TQlvDBDataConnection *DCFacturare = nullptr;
    // Blocked partners cannot be chosen for the location.
    std::unique_ptr<TValidarePartener> ValidarePart;
    void LeagaLookupuri();
    // The billing locations of the location's own partner.
    void QlvDBLookup1Click();

protected:
    void DoShow() override;
};
