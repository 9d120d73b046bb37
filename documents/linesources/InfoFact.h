#pragma once
// "Continut document": a read-only window over the lines and totals of one input or output document. The opener
// puts the lines into DataSource1; every row carries the document's ValDoc and TVADoc.

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TLabel;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvDBTouchButton;
class TQlvFmtLabel;
class TQlvStringGrid;

class TEInfoFact : public TQlvDBEditForm
{
public:
    explicit TEInfoFact(TComponent *AOwner);
    String ClassName() const override { return "TEInfoFact"; }

    TDataSource *DataSource1 = nullptr;
    TQlvDBGrid *GDoc = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvGlassButton *BFindText = nullptr, *BFindTextNext = nullptr;
    TQlvDBTouchButton *BIesire = nullptr;
    TQlvFmtLabel *LHint = nullptr;
    TLabel *TotDoc = nullptr, *TVADoc = nullptr, *ValDoc = nullptr;

    // The totals of the current row and the price mask; the grid's saved layout.
    void QlvTitleFormShow();
    void QlvTitleFormResize();
    // From BFindText: the grid's find prompt; from anything else: the last search again.
    void BFindTextClick(TObject *Sender);

protected:
    void DoShow() override;
};

extern TEInfoFact *EInfoFact;
