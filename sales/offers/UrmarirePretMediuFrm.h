#pragma once
// The average purchase price of each article of a document's lines over its most recent input lines (firm constant
// "NrPretIntrMed"), in the national currency; with CuPropagare the averages may be copied into the lines' prices.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TDataSet;
class TDataSource;
class TLabel;
class TMemTable;
class TQlvDBGrid;
class TQlvPaintedPanel;
class TQlvTouchButton;

class TFrmUrmarirePretMediu : public TQlvDBEditForm
{
public:
    TFrmUrmarirePretMediu(TComponent *AOwner, bool aCuPropagare);
    ~TFrmUrmarirePretMediu() override;
    String ClassName() const override { return "TFrmUrmarirePretMediu"; }

    bool CuPropagare = false;
    int NrIntrari = 0;
    std::unique_ptr<TMemTable> Man;
    TDataSource *dsGrid = nullptr;
    TQlvDBGrid *gPreturi = nullptr;
    TLabel *LNrInreg = nullptr;
    TQlvPaintedPanel *PBottom = nullptr;
    TQlvTouchButton *bPropagare = nullptr, *BIesire = nullptr;

protected:
    void DoShow() override;
};

extern TFrmUrmarirePretMediu *FrmUrmarirePretMediu;

// Shows the averages of DocTbl's articles (fields CodObiect and PU); with CuPropagare and OK, each line whose article
// has an average takes it as its PU.
void ViewPretMediu(TDataSet *DocTbl, bool CuPropagare);
