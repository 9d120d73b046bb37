#pragma once
// The cost centre card: symbol, name, domain, start month, the inactive mark, how the centre influences the cost
// (distribution at management-unit or firm level, allocation), the analysis projects it takes part in with the
// highest level of interest, and the user-defined extension fields.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSource;
class TLabel;
class TQlvDBActiveEdit;
class TQlvDBActiveCombo;
class TQlvDBActiveCheckBox;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmCentreCost : public TQlvDBEditForm
{
public:
    explicit TFrmCentreCost(TComponent *AOwner);
    String ClassName() const override { return "TFrmCentreCost"; }

    TQlvDBActiveEdit *edSimbol = nullptr, *edDenumire = nullptr, *edAnStart = nullptr, *edLunaStart = nullptr;
    TQlvDBActiveCombo *cbDomeniu = nullptr;
    TQlvDBActiveCheckBox *chkInactiv = nullptr;
    TQlvDBActiveRadioGroup *rgTipCheltGest = nullptr, *rgTipCheltFirma = nullptr, *rgTipAloc = nullptr;
    TQlvDBGrid *GProiecte = nullptr;
    TDataSource *DSProiecte = nullptr, *DSExt = nullptr;
    TQlvDBDataConnection *DCAnaliza = nullptr, *DCNivel = nullptr;
    TQlvGlassButton *BAdd = nullptr, *BDel = nullptr, *BInfoSup = nullptr;

    // A project already listed for the cost centre is refused; otherwise the current row goes into edit.
    bool AlegeProiect(int64_t CodAnaliza);
    // The level lookup lists the levels of the current row's project.
    void UrmeazaProiect();
    void Adauga();
    void Sterge();
    void InformatiiSuplimentare();

protected:
    void DoShow() override;

private:
    void LegaLookupuri();
    int64_t FProiect = -1;
};

// Opens cost centres by code from anywhere (document type 517).
void InregistreazaCentreCostDoc();
