#pragma once
// The partner class card: the whole class tree beside the edited class, and a new subclass under the current one.
// With it the national banks card.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TArboreCard;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvGlassButton;
class TQlvTreeView;

class TFrmClasePart : public TQlvDBEditForm
{
public:
    explicit TFrmClasePart(TComponent *AOwner);
    ~TFrmClasePart() override;
    String ClassName() const override { return "TFrmClasePart"; }

    TQlvTreeView *tvClasa = nullptr;
    TQlvDBActiveEdit *edSimb = nullptr, *edDen = nullptr;
    TQlvGlassButton *btSubclasa = nullptr;
    TQlvDBDefNavigatorToolbar *ClaseArtFrm = nullptr;
    std::unique_ptr<TArboreCard> Arbore;

    void SaveData();
    void btSubclasaClick();
    void ClaseArtFrmAfterOperation(int Op);

protected:
    void DoShow() override;

private:
    void MakeTree();
};

class TFrmNBanci : public TQlvDBEditForm
{
public:
    explicit TFrmNBanci(TComponent *AOwner);
    String ClassName() const override { return "TFrmNBanci"; }
};
