#pragma once
// The card of a supplementary article characteristic: its name and the colour of the rows that show it.

#include "framework/controls/QlvDBEditForm.h"

class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvGlassButton;

class TCarSupArtFrm : public TQlvDBEditForm
{
public:
    explicit TCarSupArtFrm(TComponent *AOwner);
    String ClassName() const override { return "TCarSupArtFrm"; }

    TQlvDBActiveEdit *edDenumire = nullptr;
    TQlvGlassButton *bCuloare = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;

    // The name edit in the characteristic's colour, grey without one.
    void ArataCuloare();
    // The colour chooser on the current colour; the choice is stored (black removes it).
    void AlegeCuloare();

protected:
    void DoShow() override;
};
