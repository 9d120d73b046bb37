#pragma once
// One column of an account figure typed per subunit; the caller takes the total back. Rows of subunits not
// dedicated to the user stay read-only; a bifunctional balance nets debit against credit.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSource;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TPanel;
class TColumn;

class TEContSOldSub : public TQlvDBEditForm
{
public:
    explicit TEContSOldSub(TComponent *AOwner);
    ~TEContSOldSub() override;
    String ClassName() const override { return "TEContSOldSub"; }

    TQlvDBGrid *Grid = nullptr;
    TQlvDBDataSource *DsSoldSub = nullptr;
    TPanel *PJos = nullptr;
    TQlvGlassButton *BCancel = nullptr;
    std::unique_ptr<TQlvDBSQLTable> SubunitatiDedicate;
    int xLeft = 0, xTop = 0;
    int Modificari = 0;
    bool Bifunctional = false;

    // The field the value column edits.
    void SetColoanaValoare(const String &Camp);
    String ColoanaValoare() const;
    TColumn *ColValoare() const;
    // Binds the rows (a data set with Subunitatea and DenSubunit).
    void SetDate(TDataSet *Rows);

    double ValoareTotala();
    bool AccesLaSubunitatea(int64_t CodSubunit);
    void DsSoldSubDataChange(TObject *Sender, TField *Field);
    void LargesteColoane();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;
    void Resize() override;
};

// Spreads the grid's columns over its client width (the first ones keep their share).
void LargesteColoaneGrid(class TCustomDBGrid *Grid);
