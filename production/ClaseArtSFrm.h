#pragma once
// The card of a statistical or web article class: its own symbol part and name, and a new subclass under the
// current class. The full symbol and the level come from the parent when the class is saved.

#include "framework/controls/QlvDBEditForm.h"

class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvDBMasterTable;
class TQlvGlassButton;

class TFrmClaseArtS : public TQlvDBEditForm
{
public:
    explicit TFrmClaseArtS(TComponent *AOwner);
    String ClassName() const override { return "TFrmClaseArtS"; }

    TQlvDBActiveEdit *edSimbol = nullptr, *edDen = nullptr;
    TQlvGlassButton *btSubclasa = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;

    // A new class under the current one.
    void SubclasaNoua();
    void DupaOperatie(int Op);

private:
    TQlvDBMasterTable *Tabela() const;
};
