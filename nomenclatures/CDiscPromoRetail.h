#pragma once
// The promotional discount of an article object at every retail post: one row per post (the card prepares them),
// the percentage editable while the article is edited and checked to lie between 0 and 100 before closing.

#include "framework/controls/QlvDBEditForm.h"

class TDataSet;
class TDataSource;
class TQlvDBGrid;
class TQlvGlassButton;

class TEDiscPromoRetail : public TQlvDBEditForm
{
public:
    explicit TEDiscPromoRetail(TComponent *AOwner);
    String ClassName() const override { return "TEDiscPromoRetail"; }

    TQlvDBGrid *Grid = nullptr;
    TDataSource *DSDisc = nullptr;
    TQlvGlassButton *bClose = nullptr;

    // Every row's percentage between 0 and 100, walked from the last row; false after the error on the first bad one.
    static bool DateValide(TDataSet *Rows);
    // Posts a pending edit, then checks the rows.
    bool FormCloseQuery();
    // Esc and Enter close the form (after the check).
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

protected:
    void DoShow() override;
    void Resize() override;
};
