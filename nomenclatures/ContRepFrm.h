#pragma once
// The distribution of an account's balance of 1 January and of its cumulated turnovers on its analytics: the
// analytics' grids, the parent's figures painted red while they do not add up, the difference beside each.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TField;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvDBDefNavigatorToolbar;
class TPanel;
class TLabel;
class TContRepDB;
class TCustomDBGrid;

class TFrmContRep : public TQlvDBEditForm
{
public:
    explicit TFrmContRep(TComponent *AOwner);
    ~TFrmContRep() override;
    String ClassName() const override { return "TFrmContRep"; }

    TContRepDB *Modul = nullptr;
    TPanel *PSus = nullptr, *PJos = nullptr, *PNav = nullptr;
    TLabel *LSold = nullptr, *LRulaje = nullptr, *LSimbolSold = nullptr, *LSimbolRul = nullptr, *LSold1Ian = nullptr,
           *LRulajeP = nullptr;
    TLabel *LDifSoldID = nullptr, *LDifSoldIC = nullptr, *LDifSoldVID = nullptr, *LDifSoldVIC = nullptr;
    TLabel *LDifRulajPD = nullptr, *LDifRulajPC = nullptr, *LDifRulajVPD = nullptr, *LDifRulajVPC = nullptr;
    TQlvDBGrid *GRepSold = nullptr, *GSoldParinte = nullptr, *GRepRulaje = nullptr, *GRulajeParinte = nullptr;
    TQlvDBDataSource *DSRepSold = nullptr, *DSSold = nullptr, *DSRepRul = nullptr, *DSRul = nullptr;
    TQlvGlassButton *BSubSold = nullptr, *BSubRul = nullptr, *BTabele = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;

    // The difference label of a parent field ("" clears it).
    void ArataDiferenta(const String &Camp, const String &Text);
    TLabel *EtichetaDif(const String &Camp) const;
    // Puts the parent grid's cursor on the field's column; its title.
    String FocuseazaParinte(TField *Field);
    void FocuseazaAnalitic(TDataSet *Analitic, const String &Camp);
    // Splits the analytics grid's selected amount over the subunits.
    void EditDetaliiSubunit(TQlvDBGrid *Grid);
    // Double click: the parent's six amounts into the current analytic row.
    void CopiazaParinte(TQlvDBGrid *Grid);
    void LaPrimulRand();

protected:
    void DoShow() override;
    void Resize() override;

private:
    void DeseneazaParinte(TCustomDBGrid *Grid, const struct TRect &Rect, int DataCol, class TColumn *Column,
                          unsigned State);
};
