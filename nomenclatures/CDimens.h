#pragma once
// The values an article's dimensions D1, D2, D3 may take: each dimension's own list (kind 0) or allowed
// combinations (kind 1), for the whole article or for one object; the opener filters the module's rows.

#include "framework/controls/QlvDBEditForm.h"

class TDataSet;
class TDataSource;
class TPanel;
class TQlvDBGrid;
class TQlvGlassButton;

class TEDimens : public TQlvDBEditForm
{
public:
    explicit TEDimens(TComponent *AOwner);
    String ClassName() const override { return "TEDimens"; }

    TPanel *PTitlu = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TDataSource *DSDim = nullptr;
    TQlvGlassButton *bDel = nullptr, *bClose = nullptr;

    // Rows may change only while the article is added or edited.
    static bool Editabil();
    // The edit button of the "Tip initializare" cell: 0 becomes 1, anything else 0.
    void GridEditButtonClick(const String &Coloana);
    void bDelClick();

protected:
    void DoShow() override;
    void Resize() override;
};
