#pragma once
// The main chart of accounts' record form: the account with its place in the tree of analytics, new analytics
// under the current account (taking over its balances in the firm's first month), the monthly descriptions,
// the opening balances and previous turnovers with their subunit splits, and the take-over of new accounts.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TField;
class TLabel;
class TPanel;
class TPageControl;
class TTabSheet;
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
class TDBNCont;
class TValidareCont;
class TValidareContS;

class TFrmNCont : public TQlvDBEditForm
{
public:
    explicit TFrmNCont(TComponent *AOwner);
    ~TFrmNCont() override;
    String ClassName() const override { return "TFrmNCont"; }

    TDBNCont *Modul = nullptr;
    TPanel *PStanga = nullptr, *PAntet = nullptr, *PInterval = nullptr;
    TLabel *LTree = nullptr, *LPerioada = nullptr, *LSoldLei = nullptr, *LSoldValuta = nullptr;
    TQlvTreeView *tvCont = nullptr;
    TQlvGlassButton *btAnalitic = nullptr, *BMaketa = nullptr, *BExtCont = nullptr, *BNew = nullptr,
                    *BViewInterval = nullptr, *BPlus = nullptr, *BMinus = nullptr, *BNcont1Sub = nullptr;
    TQlvDBActiveEdit *edSimbol = nullptr, *edDen = nullptr, *edName = nullptr, *edSimbolSitFin = nullptr,
                     *edCodSaft = nullptr;
    TQlvDBActiveRadioGroup *rgDBTip = nullptr, *rgTipInchidere = nullptr;
    TQlvDBActiveCheckBox *cbVizibil = nullptr, *cbSintetica = nullptr, *CInactiv = nullptr, *cbImpozit = nullptr,
                         *cbParticipatiune = nullptr;
    TQlvDBDefNavigatorToolbar *nvNCont = nullptr;
    TQlvDBGrid *GridInterval = nullptr;
    TPageControl *Pagini = nullptr;
    TTabSheet *TS1 = nullptr, *TS2 = nullptr, *TS3 = nullptr;
    TQlvDBDataSource *DSDNCont1 = nullptr, *DSSold = nullptr, *DSRul = nullptr;
    TQlvDBDataConnection *DC = nullptr, *DCPlanS = nullptr, *DCPlanT = nullptr, *DCCentreCost = nullptr,
                         *DCAnalizaNod = nullptr;
    TQlvDBLookup *lkpSincron = nullptr, *lkpInkidSold = nullptr, *lkpTransfD = nullptr, *lkpTransfC = nullptr,
                 *lkpTransfCDim = nullptr, *lkpContSecundar = nullptr, *lkpContSecundarG = nullptr,
                 *lkpContSecundarGO = nullptr, *lkpContTertiar = nullptr, *lkpCentru = nullptr,
                 *lkpAnalizaNod = nullptr;
    // The eight balance edits (SoldID, SoldIC, SoldVID, SoldVIC, RulajPD, RulajPC, RulajVPD, RulajVPC) and
    // their split buttons.
    TQlvDBActiveEdit *edSolduri[8] = {};
    TQlvGlassButton *btSub[8] = {};

    std::unique_ptr<TDBTree> DataTree;
    std::unique_ptr<TValidareCont> ValidareCont;
    std::unique_ptr<TValidareContS> ValidareContS;

    void FormCreate();
    void FormShow();
    void BaseDSRecordChanged();
    void AplicaReguliSolduri();
    void NavAfterOperation(int Op);
    void NavBeforeOperation(int Op);
    void tvContChange(TTreeNode *Node);
    void btAnaliticClick();
    void BNewClick();
    void BPlusClick();
    void BSubClick(int Index);
    void BNcont1SubClick();
    void BExtContClick();
    void DSNContDataChange(TField *Field);
    // The choice of a closing or correction account (code 0 passes); false, told, when refused.
    bool lkpSincronValidate(TDataSet *Row);
    // The choice of a chooser's account for the current description; Secundar for the secondary chart.
    bool AlegereContValida(TDataSet *Row, bool Secundar);
    void ConnectDC(TQlvDBDataConnection *Dc);
    // The tree from the current account's family.
    void RefaTree();
    void ConstruiesteTree();

protected:
    void DoShow() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    void PreiaSolduriParinte(int64_t Parinte);
    bool FAlocatNCont = false, FAlocatNContS = false, FAlocatNContT = false, FAlocatCentre = false,
         FAlocatAnaliza = false;
    TDBNCont *FSelect = nullptr;
};

// The Romanian name of a month ("Ianuarie" ... "Decembrie"; "??" otherwise) and its short form ("Ian" ...).
String NumeLuna(int Luna);
String NumeLunaScurt(int Luna);
