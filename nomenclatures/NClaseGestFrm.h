#pragma once
// The management-unit class card: the whole tree of the class beside its symbol and name, and a new subclass
// under the current class.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TArboreCard;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvGlassButton;
class TQlvTreeView;

class TFrmClaseGest : public TQlvDBEditForm
{
public:
    explicit TFrmClaseGest(TComponent *AOwner);
    ~TFrmClaseGest() override;
    String ClassName() const override { return "TFrmClaseGest"; }

    TQlvTreeView *tvClase = nullptr;
    TQlvDBActiveEdit *edSimbol = nullptr, *edDen = nullptr;
    TQlvGlassButton *btSubclasa = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    std::unique_ptr<TArboreCard> Arbore;

    void RefaArbore();
    void SubclasaNoua();
    void DupaOperatie(int Op);

protected:
    void DoShow() override;
};
