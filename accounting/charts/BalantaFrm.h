#pragma once
// A trial balance loaded by the statement window, shown read-only.

#include "framework/controls/QlvDBEditForm.h"

class TDataSet;
class TDataSource;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmBalanta : public TQlvDBEditForm
{
public:
    explicit TFrmBalanta(TComponent *AOwner);
    String ClassName() const override { return "TFrmBalanta"; }

    // Set by the creator before the window is shown: the table to show and the window's caption.
    TDataSet *Manevra1 = nullptr;
    String FCaption;

    TQlvDBGrid *g1 = nullptr;
    TDataSource *DS1 = nullptr;
    TQlvGlassButton *BClose = nullptr;

protected:
    void DoShow() override;
    void Resize() override;
};
