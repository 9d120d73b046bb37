#pragma once
// The results of a correlation check of a computed statement: one row per correlation, the relation as text,
// the relation with the values and a check mark when it holds; relations that do not hold are written in red.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmCorelatii : public TQlvTitleForm
{
public:
    TFrmCorelatii(TDataSet *aCorelatii, uint8_t aTip);
    String ClassName() const override { return "TFrmCorelatii"; }

    TDataSet *Corelatii = nullptr;
    uint8_t Tip = 1;
    TQlvDBGrid *grdCorelatii = nullptr;
    TDataSource *DSCorelatii = nullptr;
    TQlvGlassButton *bListare = nullptr;

    void CreateColumnsGrid();
    // The font colour of a cell of the current row: red over a relation that does not hold.
    bool CelulaRosie(int Coloana) const;

protected:
    void DoShow() override;
};

// The check mark shown for a relation that holds.
String SemnVerificat();
