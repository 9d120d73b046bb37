#pragma once
// The card of a production class (products, interventions): the whole class tree beside the class's own symbol
// segment and name, and a new subclass under the class selected in the tree.

#include "framework/controls/QlvDBEditForm.h"

#include <functional>
#include <memory>

class TArboreCard;
class TClaseArboreDB;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvDBMasterTable;
class TQlvGlassButton;
class TQlvTreeView;

class TFrmClaseArbore : public TQlvDBEditForm
{
public:
    // Modul: the member's data module, read when the card needs it.
    TFrmClaseArbore(TComponent *AOwner, std::function<TClaseArboreDB *()> Modul, const String &Caption,
                    const String &CaptionSubclasa);
    ~TFrmClaseArbore() override;

    TQlvTreeView *tvClase = nullptr;
    TQlvDBActiveEdit *edSimbol = nullptr, *edDen = nullptr;
    TQlvGlassButton *btSubclasa = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    std::unique_ptr<TArboreCard> Arbore;

    void RefaArbore();
    void btSubclasaClick();
    void DupaOperatie(int Op);

protected:
    void DoShow() override;

private:
    std::function<TClaseArboreDB *()> FModul;
    TQlvDBMasterTable *Clase() const;
};

class TFrmClaseProd : public TFrmClaseArbore
{
public:
    explicit TFrmClaseProd(TComponent *AOwner);
    String ClassName() const override { return "TFrmClaseProd"; }
};
