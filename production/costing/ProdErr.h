#pragma once
// "Atentie !": the recipes a pricing run found problems in, to retry after mending them, to ignore or to stop.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TColumn;
class TDataSet;
class TDataSource;
class TPanel;
class TQlvDBGrid;
class TQlvNiceButton;
class TSpeedButton;

class TFormProdErr : public TQlvDBEditForm
{
public:
    explicit TFormProdErr(TComponent *AOwner);
    ~TFormProdErr() override;
    String ClassName() const override { return "TFormProdErr"; }

    // Takes the problems (columns Cod, Tip, Produs, Material, and Versiune for the post-calculation) and owns
    // them from here on.
    void SetData(TDataSet *aRetete);
    TDataSet *ErrTable() const { return FErrTable.get(); }
    // set by the post-calculation before showing: its rows name recipe codes, not materials
    bool FromPC = false;

    TPanel *PHeader = nullptr;
    TQlvDBGrid *LGridDocs = nullptr;
    TDataSource *DSRetete = nullptr;
    TQlvNiceButton *BRetry = nullptr, *BIgnor = nullptr, *BClose = nullptr;
    TSpeedButton *BToate = nullptr, *BFaraReteta = nullptr, *BCuReteta = nullptr;

    // The column of a field of the grid.
    TColumn *Coloana(const String &Camp) const;
    // The recipe of the current row in the recipe window, for editing.
    void DeschideReteta();

protected:
    void DoShow() override;

private:
    void Filtreaza(const String &Filtru);
    std::unique_ptr<TDataSet> FErrTable;
};
