#pragma once
// The secondary chart of accounts' record form: the account in its tree, new analytics (refused under an
// account that main accounts point to), its monthly descriptions with the main account each is based on.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TLabel;
class TPanel;
class TTreeNode;
class TQlvTreeView;
class TDBTree;
class TQlvDBDataSource;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvDBActiveEdit;
class TQlvDBActiveCheckBox;
class TQlvDBActiveRadioGroup;
class TQlvDBDefNavigatorToolbar;
class TDBNContS;
class TValidareCont;

class TFrmNContS : public TQlvDBEditForm
{
public:
    explicit TFrmNContS(TComponent *AOwner);
    ~TFrmNContS() override;
    String ClassName() const override { return "TFrmNContS"; }

    TDBNContS *Modul = nullptr;
    TPanel *PStanga = nullptr, *PAntet = nullptr;
    TQlvTreeView *tvCont = nullptr;
    TQlvGlassButton *btAnalitic = nullptr, *BExtCont = nullptr, *BPlus = nullptr, *BMinus = nullptr,
                    *BViewInterval = nullptr;
    TQlvDBActiveEdit *edSimbol = nullptr, *edDen = nullptr, *edName = nullptr;
    TQlvDBActiveRadioGroup *rgDBTip = nullptr;
    TQlvDBActiveCheckBox *cbVizibil = nullptr, *cbSintetica = nullptr;
    TQlvDBDefNavigatorToolbar *nvNCont = nullptr;
    TQlvDBGrid *GridInterval = nullptr;
    TLabel *LPerioada = nullptr;
    TQlvDBDataSource *DSDNContS1 = nullptr;
    TQlvDBDataConnection *DCPlanS = nullptr;
    TQlvDBLookup *lkpContPrincipal = nullptr;
    std::unique_ptr<TDBTree> m_oDataTree;
    std::unique_ptr<TValidareCont> ValidareCont;

    void btAnaliticClick();
    void NavAfterOperation(int Op);
    void RefaTree();
    // The main account picked for the current description; false, told, when refused.
    bool AlegereContValida(TDataSet *Row);

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    bool FAlocatNCont = false;
};
