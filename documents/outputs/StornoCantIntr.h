#pragma once
// "Intrari la articolul : ...": the lines of a supplier entry with the quantity each still has and the quantity
// taken from it for a reversal. The caller binds its dataset (PrefixDoc, NrDoc, DataDoc, DEN_PART, Denumire, Cant,
// Preluat, CodObiect, CodIntr1) to Ds, sets the caption, shows the window modally and reads Preluat on OK.

#include "framework/controls/QlvForms.h"

class TDataSource;
class TQlvDBGrid;
class TQlvDBTouchButton;
class TQlvFmtLabel;
class TQlvGlassButton;
class TQlvStringGrid;

class TEStornoFromIntr : public TQlvTitleForm
{
public:
    explicit TEStornoFromIntr(TComponent *AOwner);
    ~TEStornoFromIntr() override;
    String ClassName() const override { return "TEStornoFromIntr"; }

    TDataSource *Ds = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvGlassButton *BFindText = nullptr, *BFindTextNext = nullptr;
    TQlvDBTouchButton *BOk = nullptr, *BIesire = nullptr;
    TQlvFmtLabel *LHint = nullptr;

    // Every available quantity is taken when the window shows.
    void QlvTitleFormShow(TObject *Sender);
    // The title of Cant: take all; the title of Preluat: give all back.
    void GridColumns5TitleButtonClick(TObject *Sender);
    void GridColumns6TitleButtonClick(TObject *Sender);

protected:
    void DoShow() override;
};

extern TEStornoFromIntr *EStornoFromIntr;
