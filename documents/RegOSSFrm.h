#pragma once
// The window of an OSS VAT regularisation (type 108): the quarter, currency and rate of the header, the lines
// generated on the server for the quarter's documents, the subunit filter of the lines and the document's journal.
// The module RegOSSDB holds the document; its Tag is the type and names the lines grid's layout.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include <cstdint>

class TCanvas;
class TDataSet;
class TDataSource;
class TField;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvActiveLabel;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvStringGrid;
class TQlvTouchButton;

class TRegOSSForm : public TQlvDBEditForm
{
public:
    explicit TRegOSSForm(TComponent *AOwner);
    ~TRegOSSForm() override;
    String ClassName() const override { return "TRegOSSForm"; }

    TDataSource *BaseDS = nullptr, *RegOSS1DS = nullptr;
    TQlvDBGrid *RegOSS1Grid = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TPanel *PAntet = nullptr, *PCenter = nullptr, *PJos = nullptr, *PLinii = nullptr;
    TQlvDBActiveEdit *RegNumar = nullptr, *RegData = nullptr, *RegCurs = nullptr, *RegCursIFRS = nullptr,
                     *RegObs = nullptr;
    TQlvDBActiveRadioGroup *RGTrimestru = nullptr;
    TQlvDBLookup *BMoneda = nullptr, *RegBancaLU = nullptr, *BAnaliza = nullptr, *BCentruCost = nullptr,
                 *BAnalizaNod = nullptr, *BSubunit = nullptr;
    TQlvGlassButton *GenerareReg = nullptr, *BCurs = nullptr, *BJurnal = nullptr, *BMaketa = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr;
    TQlvDBDefNavigatorToolbar *NavReg = nullptr;
    TPopupMenu *PopupMaketa = nullptr;
    TMenuItem *Constante1 = nullptr, *Mesagerie1 = nullptr, *abeleQuelvar1 = nullptr;
    TQlvDBDataConnection *RegBankDC = nullptr, *RegMonedaDC = nullptr, *DCSubunit = nullptr, *DCCentreCost = nullptr,
                         *DCAnalizaNod = nullptr, *DCAnaliza = nullptr, *DCConst = nullptr;
    TQlvDBNavigatorOperation CurrentOperation = nopCancel;

    void RegFormShow();
    void QlvDBEditFormResize();
    void QlvDBEditFormRecordChanged();
    void BaseDSDataChange(TField *Field);
    void GenerareRegClick();
    void BJurnalClick();
    void BMaketaClick();
    void Constante1Click();
    void Mesagerie1Click();
    void abeleQuelvar1Click();
    void CancelFilters();
    void UpdateRegButtons(TQlvDBNavigatorOperation Op);
    void NavRegBeforeOperation(TQlvDBNavigatorOperation Op);
    void NavRegAfterOperation(TQlvDBNavigatorOperation Op);
    // A line changed since the generation is drawn white on red.
    void RegOSS1GridDrawACell(TCanvas *Canvas, uint32_t State);
    // The lines of one subunit (0: all).
    void BSubunitComeback(int64_t CodSubunit);
    // Puts the bank search on the bank of the firm constant "BancaCursTrezor".
    void BeforeShowBanci(TDataSet *Banci);

protected:
    void DoShow() override;

private:
    bool FSkipChange = false;
};

// The document registry's row of type 108: the OSS regularisation module and this window.
void InregistreazaRegOSS();
