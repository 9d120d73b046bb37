#pragma once
// The article class card: the whole class tree beside the class being edited, a new subclass under the current
// class, the supplementary list versions printed after an invoice or a delivery note, the extension fields.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TArboreCard;
class TLabel;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvGlassButton;
class TQlvTreeView;

class TFrmClaseArt : public TQlvDBEditForm
{
public:
    explicit TFrmClaseArt(TComponent *AOwner);
    ~TFrmClaseArt() override;
    String ClassName() const override { return "TFrmClaseArt"; }

    TQlvTreeView *tvClase = nullptr;
    TQlvDBActiveEdit *edSimbol = nullptr, *edDen = nullptr, *edDiscOfe = nullptr;
    TQlvDBActiveCheckBox *cbPrefix = nullptr, *cbToAll = nullptr;
    TQlvGlassButton *btSubclasa = nullptr, *btVerFact = nullptr, *btVerAviz = nullptr, *btStergeFact = nullptr,
                    *btStergeAviz = nullptr, *btExtensie = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    std::unique_ptr<TArboreCard> Arbore;

    void RefaArbore();
    void btSubclasaClick();
    void DupaOperatie(int Op);
    // Version chooser of list IdLista into Camp; only while the class is edited or inserted.
    void AlegeVersiune(int IdLista, const char *Camp, TQlvGlassButton *Buton);
    void StergeVersiune(const char *Camp, TQlvGlassButton *Buton);
    void ArataVersiuni();
    void ExtensieClick();

protected:
    void DoShow() override;
};
