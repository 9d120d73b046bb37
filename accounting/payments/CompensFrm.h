#pragma once
// The compensation document window (type 28): the kinds of compensation and the panels each shows, the header, the
// debit and credit sides with their grids, the choice of partners and its guards. The window edits only the
// compensation module's working tables; the save and its checks are the module's.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TComboBox;
class TCheckBox;
class TDataSet;
class TEdit;
class TField;
class TLabel;
class TMemo;
class TPanel;
class TPopupMenu;
class TCompensDB;
class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBDetailTable;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvDBDataConnection;
class TValidareCont;
class TValidarePartener;
class TQlvPaintedPanel;
class TQlvTouchButton;
class TQlvActiveLabel;

enum TTipTranzCompens { tcDebit, tcCredit };

class TFrmCompens : public TQlvDBEditForm
{
public:
    explicit TFrmCompens(TComponent *AOwner);
    ~TFrmCompens() override;
    String ClassName() const override { return "TFrmCompens"; }

    // ---- header ----
    TPanel *PTop = nullptr;
    // the document's state: "Proces verbal" and "Op/Neop", archive, expertise and associated documents
    TQlvPaintedPanel *PProcesVerbal = nullptr, *POpNeop = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvDBLookup *BAnaliza = nullptr, *BAgent = nullptr, *BCentru = nullptr, *BGest = nullptr, *BCarnetDoc = nullptr;
    TQlvDBActiveEdit *RNrDoc = nullptr, *RDataDoc = nullptr;
    TComboBox *BTip = nullptr;
    TQlvGlassButton *BJurnal = nullptr, *BPrint = nullptr, *bTaxDecl = nullptr, *BWiz = nullptr;

    // ---- the two sides ----
    TPanel *PAll = nullptr, *PCompens = nullptr, *PDebit = nullptr, *PCenter = nullptr, *PCredit = nullptr;
    TQlvDBGrid *GridD = nullptr, *GridC = nullptr;
    TQlvGlassButton *Bpart = nullptr, *bAddDebit = nullptr, *BDelDebit = nullptr, *bAddCredit = nullptr,
                    *bDelCredit = nullptr, *BTotDebit = nullptr, *BTotCredit = nullptr;
    TQlvDBLookup *BPartDebit = nullptr, *BPartCredit = nullptr;
    TQlvDBActiveEdit *RObsD = nullptr, *RObsC = nullptr, *RValDebit = nullptr, *RValCredit = nullptr;
    TLabel *LTotDebit = nullptr, *LTotCredit = nullptr;
    TPopupMenu *MenuD = nullptr, *MenuC = nullptr;

    // ---- disputes, provisions and write-off ----
    TPanel *PLitigii = nullptr, *PTVAPRoviz = nullptr;
    TQlvDBGrid *GridL = nullptr, *GLitigii = nullptr, *GSoldare = nullptr;
    TQlvDBLookup *BClient = nullptr;
    TCheckBox *Proc100 = nullptr;
    TMemo *MemoProc = nullptr;
    TEdit *Memo100 = nullptr;
    TLabel *LProc100 = nullptr;

    TQlvDBDataSource *DsDebit = nullptr, *DsCredit = nullptr, *DsStingere_Debit = nullptr,
                     *DsStingere_Credit = nullptr;

    // ---- the lookups' sources ----
    TQlvDBDataConnection *DCPartD = nullptr, *DCPartC = nullptr, *DCNCont = nullptr, *DCMoneda = nullptr,
                         *DcTotalMoneda = nullptr, *DCCarnetDoc = nullptr, *DCGest = nullptr, *DCCentreCost = nullptr,
                         *DcAgenti = nullptr, *DCAnaliza = nullptr, *DCAnalizaNod = nullptr;
    std::unique_ptr<TValidarePartener> ValidarePartD, ValidarePartC;
    std::unique_ptr<TValidareCont> ValidareCont;

    // ---- state ----
    int64_t OldPart = 0;
    int32_t OldTip = 0;
    double OldSumaDebit = 0, OldSumaCredit = 0;
    bool ReglareRestNegativ = false, SkipTip = false, skipDataChange = false;

    TCompensDB *Modul() const;
    // The header is inserted or edited.
    bool Editare() const;
    int32_t TipCompens() const;

    // ---- what differs per side ----
    TQlvDBDetailTable *GetObligCursor(TTipTranzCompens Tip) const;
    TQlvDBDetailTable *GetStingereCursor(TTipTranzCompens Tip) const;
    TQlvDBDataSource *GetObligDataSource(TTipTranzCompens Tip) const;
    int64_t GetCodPart(TTipTranzCompens Tip) const;
    // The amount suggested to the obligations picker; none on the dispute, provision and write-off kinds.
    double ValoareDeCompensat(TTipTranzCompens Tip) const;
    static int32_t GetSemnificatieCompens(TTipTranzCompens Tip) { return Tip == tcDebit ? 1300 : 1350; }
    void CurataLiniiOblig(TTipTranzCompens Tip);

    // ---- kinds ----
    static int32_t TipLaRand(int32_t Rand);
    static int32_t RandLaTip(int32_t Tip);
    void ShowTipCompens();
    // A change of kind with its guards; the kind returns to OldTip when refused.
    void SchimbaTip();
    // What a new kind brings: the debit partner made equal to the credit one on kinds 1, 3, 4, 5 and 6.
    void DoLitigii();
    // Whether a line of either side is already settled by other transactions.
    bool ExistaLiniiStinse();

    // ---- partners ----
    void BPartDebitClick(TObject *Sender);
    void BPartCreditClick(TObject *Sender);
    // The partner of a side came back from its lookup.
    void BPartDebitComeback(TObject *Sender);
    void SchimbaPartener(TTipTranzCompens Tip, int64_t Cod);
    bool NuPotModificapartenerul(TTipTranzCompens Tip);
    void BpartClick(TObject *Sender);

    // ---- lines without source document and the side totals ----
    // "&+": a line of the side's partner (1301 / 1351), or directly on an account without partner (1302 / 1352),
    // balanced at once against the other side.
    void DoCompensFaralegatura(TTipTranzCompens Tip);
    // Grows the current line without source document by what the other side's total exceeds this side's.
    void GridDColumns3TitleButtonClick(TTipTranzCompens Tip);
    void BDelDebitClick(TTipTranzCompens Tip);
    // The side's total in lei: the sum of its lines' SumaLei.
    void TotalLatura(TTipTranzCompens Tip);

    // ---- life cycle and events ----
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void BaseDSRecordChanged(TObject *Sender);
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void DsDebitRecordChanged(TObject *Sender);
    void NavigatorAfterOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void BJurnalClick(TObject *Sender);

protected:
    void DoShow() override;

private:
    void CreeazaConexiuni();
    void LeagaCautari();
    void SetPartener(TTipTranzCompens Tip, int64_t Cod);
};
