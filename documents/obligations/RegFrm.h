#pragma once
// The window of a currency regularisation document (cash and bank 45, partners 46, personnel 47): the header's
// currency, rate and bank, the generation of the lines on the server, the automatic rate of the bank, the subunit
// filter of the partner lines and the document's journal. The module RegDB holds the document; its Tag is the type.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include <cstdint>

class TCanvas;
class TColumn;
class TControl;
class TDataSet;
class TDataSource;
class TField;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvActiveLabel;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvStringGrid;
class TQlvTouchButton;

// The regularisation windows' shared steps: the bank search put on the bank of the firm constant "BancaCursTrezor";
// the firm-constants list of a data connection shown under a control.
void PozitioneazaBancaCursTrezor(TDataSet *Banci);
void ArataConstanteLa(TQlvDBDataConnection *DCConst, TControl *Ancora);

class TRegForm : public TQlvDBEditForm
{
public:
    explicit TRegForm(TComponent *AOwner);
    ~TRegForm() override;
    String ClassName() const override { return "TRegForm"; }

    TDataSource *BaseDS = nullptr, *Reg1DS = nullptr, *RegTrezor1DS = nullptr, *RegPers1DS = nullptr;
    TQlvDBGrid *Reg1Grid = nullptr, *RegTrezor1Grid = nullptr, *RegPers1Grid = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TPanel *PAntet = nullptr, *PNrData = nullptr, *PStare = nullptr, *PJos = nullptr, *PLinii = nullptr;
    TQlvDBActiveEdit *RegNumar = nullptr, *RegData = nullptr, *RegCurs = nullptr, *RegCursIFRS = nullptr,
                     *RegObs = nullptr;
    TQlvDBLookup *BMoneda = nullptr, *RegBancaLU = nullptr, *BAnaliza = nullptr, *BCentruCost = nullptr,
                 *BAnalizaNod = nullptr, *BSubunit = nullptr;
    TQlvGlassButton *GenerareReg = nullptr, *BCurs = nullptr, *BJurnal = nullptr, *BMaketa = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr;
    TQlvDBDefNavigatorToolbar *NavReg = nullptr;
    TPopupMenu *PopupMaketa = nullptr;
    TMenuItem *Constante1 = nullptr, *Mesagerie1 = nullptr, *abeleQuelvar1 = nullptr;
    TQlvDBDataConnection *RegBankDC = nullptr, *RegMonedaDC = nullptr, *RegBankContDC = nullptr, *DCGest = nullptr,
                         *DCAllGest = nullptr, *DCSubunit = nullptr, *DCCentreCost = nullptr, *DCAnalizaNod = nullptr,
                         *DCAnaliza = nullptr, *DCConst = nullptr;
    TQlvDBNavigatorOperation CurrentOperation = nopCancel;

    // The grid of the module's type.
    TQlvDBGrid *GridTip() const;
    void RegFormShow();
    void QlvDBEditFormResize();
    void BaseDSDataChange(TField *Field);
    void GenerareRegClick();
    // The bank's rate of the header's currency on the day after the document date; -1 when the bank has none.
    double TryToGetCurs();
    void BCursClick();
    void BJurnalClick();
    void BMaketaClick();
    void Constante1Click();
    void Mesagerie1Click();
    void abeleQuelvar1Click();
    void CancelFilters();
    void UpdateRegButtons(TQlvDBNavigatorOperation Op);
    void NavRegBeforeOperation(TQlvDBNavigatorOperation Op);
    void NavRegAfterOperation(TQlvDBNavigatorOperation Op);
    void NavRegBSaveClick();
    // A partner line changed since the generation is drawn white on red.
    void Reg1GridDrawACell(TCanvas *Canvas, uint32_t State);
    // The partner lines of one subunit (0: all).
    void BSubunitComeback(int64_t CodSubunit);
    // Puts the bank search on the bank of the firm constant "BancaCursTrezor".
    void BeforeShowBanci(TDataSet *Banci);

protected:
    void DoShow() override;

private:
    void SetParamsReg();
    bool FSkipChange = false;
};
