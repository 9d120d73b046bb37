#pragma once
// Stock limits of an article object per subunit (upper grid) and, within the selected subunit, per management
// unit (lower grid over the module's clone of the same rows); the subunits' limits can be set to the sums of
// their management units'.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TField;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;

class TEStocSubunit : public TQlvDBEditForm
{
public:
    explicit TEStocSubunit(TComponent *AOwner);
    ~TEStocSubunit() override;
    String ClassName() const override { return "TEStocSubunit"; }

    TQlvDBGrid *Grid = nullptr, *GestGrid = nullptr;
    TDataSource *DSGest = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *bActualizare = nullptr, *bClose = nullptr;
    TQlvDBDataConnection *DCGest = nullptr;
    bool fSkipDataChanged = false;

    // The management unit chosen for the selected subunit; false when refused with its message.
    bool OnChooseGest(int64_t CodGest);
    // Appends the management-unit row (after a choice of the search).
    void AdaugaGest(int64_t CodGest);
    void bAddClick();
    void bDelClick();
    // "Actualizare pe subunitati": true when the user confirmed.
    bool ActualizareClick();
    void DSGestDataChange(TField *Field);

protected:
    void DoShow() override;
    void Resize() override;
};
