#pragma once
// The discount-class window: the whole tree of the class beside its symbol and name, and a new subclass under the
// current class. Opens from every discount-class lookup of the credit notes.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TArboreCard;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvGlassButton;
class TQlvTreeView;

class TClaseDiscFrm : public TQlvDBEditForm
{
public:
    explicit TClaseDiscFrm(TComponent *AOwner);
    ~TClaseDiscFrm() override;
    String ClassName() const override { return "TClaseDiscFrm"; }

    TQlvTreeView *tvClasa = nullptr;
    TQlvDBActiveEdit *edSimb = nullptr, *edDen = nullptr;
    TQlvGlassButton *btSubclasa = nullptr;
    TQlvDBDefNavigatorToolbar *ClaseArtFrm = nullptr;
    std::unique_ptr<TArboreCard> Arbore;

    void btSubclasaClick(TObject *Sender);
    void SaveData();
    void ClaseArtFrmBeforeOperation(int Op);
    void ClaseArtFrmAfterOperation(int Op);

protected:
    void DoShow() override;

private:
    // The tree made again from the current class, fully expanded.
    void RefaArbore();
};
