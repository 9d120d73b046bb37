#pragma once
// The card of a labour tariff: its name, code and currency, its monthly descriptions with their intervals and
// hourly rate, and the update of the recipes' labour values from the description shown.

#include "framework/controls/QlvDBEditForm.h"

#include <functional>
#include <memory>

class TDBMonede;
class TDataSource;
class TPanouLunar;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvDBLookup;
class TQlvGlassButton;
template <class M> class TCardLookup;

class TFrmTarifeMan : public TQlvDBEditForm
{
public:
    explicit TFrmTarifeMan(TComponent *AOwner);
    ~TFrmTarifeMan() override;
    String ClassName() const override { return "TFrmTarifeMan"; }

    TQlvDBActiveEdit *edDen = nullptr, *edCod = nullptr, *edTarif = nullptr;
    TQlvDBLookup *edMoneda = nullptr;
    TCardLookup<TDBMonede> *DCMonede = nullptr;
    TDataSource *DSTarife1 = nullptr;
    std::unique_ptr<TPanouLunar> Lunar;
    TQlvGlassButton *BActualizare = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    // The recipe update selection, modal; false when cancelled (the tests answer it).
    std::function<bool(int32_t &TipFiltru, String &DataStart, String &DataStop)> AlegeRetete;

    // "Actualizeaza valori manopera din retete"
    void BActualizareClick();

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    bool FInchis = false;
};
