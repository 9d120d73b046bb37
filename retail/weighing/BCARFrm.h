#pragma once
// The weighing-and-analysis ticket's window: the quality arithmetic (the twenty grain indices of the article's
// standard, the own and the receiver's analysis, their excesses and contract deviations, the deductions the firm
// writes as formulas in its constants, the useful quantity at and off standard, the price at standard), the kind and
// its counterpart, and the weighing records the ticket takes offline, locked, linked and released.
// The window: the header (kind, counterpart, location, contract, number book), the weighing panel, the useful
// quantities and prices, the receiver's part; its lookups, delegate and vehicle, pending invoices, extension data.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/rtl/Strings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TAddNewDoc;
class TControl;
class TDataSet;
class TDBBCAR;
class TEdit;
class TField;
class TLabel;
class TMemTable;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TSelectArtObj;
class TQlvDBDataSource;
class TSplitter;
class TValidareSubunit;

// One grain quality index: its index field, the ticket's standard, analysis and receiver columns, the article
// standard's column and the grid caption
struct TIndiceCalitate
{
    const char *Camp, *Stas, *Analiza, *Client, *NArtObj1, *Titlu;
};
// The twenty indices in their fixed order (order n = index n - 1 = contract parameter n)
const std::array<TIndiceCalitate, 20> &IndiciCalitate();

class TFrmBCAR : public TQlvDBEditForm
{
public:
    // Over the ticket module (the module's EditForm while the form lives); without one the owner hands in the
    // ticket's table and its contract's quality rows
    explicit TFrmBCAR(TComponent *AOwner, TDBBCAR *Modul = nullptr);
    ~TFrmBCAR() override;
    String ClassName() const override { return "TFrmBCAR"; }

    TDBBCAR *DM = nullptr;
    TDataSet *BCARTable = nullptr;

    // ---- the window
    TPanel *PTop = nullptr, *PCenter = nullptr, *PStare = nullptr, *CuCantar = nullptr, *PSus = nullptr,
           *PMid = nullptr, *PUtil = nullptr, *PJos = nullptr, *PContract = nullptr;
    TQlvDBActiveRadioGroup *rgTip = nullptr;
    TQlvDBLookup *BPart = nullptr, *BGestProd = nullptr, *BSubunit = nullptr, *BSediu = nullptr, *bContract = nullptr,
                 *BMoneda = nullptr, *BCarnetDoc = nullptr, *BGestImpl = nullptr, *BLocatImpl = nullptr,
                 *BDelegatAuto = nullptr, *BAutoExped = nullptr, *BRemorcaExped = nullptr, *BPrelBCA = nullptr;
    TQlvGlassButton *BDelContract = nullptr, *bEdit = nullptr, *BGenDoc = nullptr, *BExtBCAR = nullptr,
                    *BPrint = nullptr, *BCuCantar = nullptr, *BUtils = nullptr, *BPrelIN = nullptr,
                    *BPrelOUT = nullptr, *BPrel = nullptr, *bPretAchiz = nullptr, *bPA = nullptr, *bPAU = nullptr,
                    *BPretDest = nullptr, *BDocC = nullptr;
    TQlvDBActiveEdit *edPrefixDoc = nullptr, *edNrDoc = nullptr, *edDataDoc = nullptr, *edCurs = nullptr,
                     *edInfoContract = nullptr, *edNumeDelegat = nullptr, *edNrTransp = nullptr,
                     *edNrRemorca = nullptr, *edPierderiTeh = nullptr, *edBrutKg = nullptr, *edTara = nullptr,
                     *edNetKg = nullptr, *edUtilKg = nullptr, *edUtilStasKg = nullptr, *edPretAchiz = nullptr,
                     *edPretLaStas = nullptr, *edNetKgClient = nullptr, *edUtilKgClient = nullptr,
                     *edObservatii = nullptr, *edPretConfirmat = nullptr;
    // the weighed article's name (double click: the chooser) and its batch
    TEdit *PArticol = nullptr, *ELot = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkRetur = nullptr, *PInfoClient = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr;
    TLabel *LCantar = nullptr, *LLegenda = nullptr;
    TQlvDBGrid *GridIndici = nullptr, *GridIndiciClient = nullptr;
    TSplitter *Splitter1 = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TPopupMenu *PopupUtils = nullptr;
    TMenuItem *ConstantePM = nullptr, *TabelePM = nullptr, *Elibereazainregistrariblocate1 = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DCSediu = nullptr, *DCGestProd = nullptr, *DCSubunit = nullptr,
                         *DCGestImpl = nullptr, *DCLocatImpl = nullptr, *DCDelegati = nullptr, *DCAuto = nullptr,
                         *DCMonede = nullptr, *DCCarnetDoc = nullptr, *DCContract = nullptr, *DCConst = nullptr;

    // the user lacks the right "BLIND": prices masked, the price buttons do nothing
    bool Blind = false;
    std::unique_ptr<TQlvDBSQLTable> FacturiInAsteptare;
    std::unique_ptr<TValidareSubunit> ValidareSubunit;
    int64_t oldPart = 0, oldSediu = 0, OldSubunit = 0;
    int32_t TipDelegat = 0;

    // ---- the window's life (the document layer calls them through the form's events)
    void QlvDBEditFormShow();
    void QlvDBEditFormResize();
    // false: the closing is cancelled
    bool QlvDBEditFormClose();
    void BaseDSRecordChanged();
    void BaseDSStateChange();
    // The lookup of the kind's counterpart shown, the location's only for a partner
    void ToggleProd(int32_t Tip);
    void QlvDBDefNavigatorToolbar1BSaveClick();
    void QlvDBDefNavigatorToolbar1BAddClick();
    void BPartComeback();
    // false: the location search does not open
    bool BSediuClick();
    void BSediuChange();
    void BDelegatAutoClick(TObject *Sender);
    // The kind of delegate asked; false cancels the choice
    bool CereTipulDelegatului(TControl *Ancora);
    // false: the vehicle search does not open
    bool BAutoExpedClick();
    void OnChooseAuto(TDataSet *Auto);
    void AfterChooseGest();
    void OnBeforeShowLocatiiGest();
    void PArticolDblClick();
    void bPretAchizClick(TObject *Sender);
    // The partner's input invoices still waiting for the delivery of the ticket's article
    bool GetFacturiInAsteptare();
    void BExtBCARClick();
    void BUtilsClick();
    void ConstantePMClick();
    void TabelePMClick();
    void BDocCClick();

    // ---- weighing of the ticket
    bool ModCantarOn() const { return FCuCantar; }
    void SetCuCantar(bool On);
    void BCuCantarClick();
    void BPrelINClick(TObject *Sender);
    void BPrelOUTClick(TObject *Sender);
    // The weighing's article and batch on the ticket; the batch written while editing
    void SetStrings(bool Retur, int64_t CodCantar);
    // The printed ticket: list 247 or 276 by kind
    void BPrintClick();
    static int32_t ListaBCAR(int32_t TipBCAR);
    TDataSet *ContractXX = nullptr;
    // the ticket was taken into a document
    bool Preluat = false;
    bool skipSelArt = false, lockCantBruta = false;

    // A field of the ticket changed (nothing without a field)
    void BaseDSDataChange(TField *Field);
    // The currency of the ticket's contract line and its rate at the ticket's date (1 without a currency)
    void MonedaDinContract();

    // The counterpart of the ticket's kind (partner, producing warehouse or subunit) and the date are present;
    // asks otherwise
    bool TestContrapartida();
    // The weighings' destination of a ticket kind (-1 for an unknown kind)
    static int32_t TipDestinatie(int32_t TipBCAR);
    // The offline take-over: the delivery-notes view of the ticket's article and counterpart, the chosen weighing
    // taken
    void BPrelClick(TObject *Sender);
    // The chosen article becomes the weighed one and the ticket's, with its default warehouse and location
    void OnSelectArt(TDataSet *Art);
    std::unique_ptr<TSelectArtObj> SelArt;
    // An offline weighing chosen in the delivery-notes view (CodCantar, NrAviz, CodObiect, Total_Kg, Tara_Kg,
    // Net_Kg): locked for the user and its weights taken; refused when another user holds it or a document took it
    bool PreiaAviz(TDataSet *Aviz);
    // The lock and link statements of a weighing record; the lock answers whether the user now holds it
    bool LOCK_AvizCantar(int64_t CodCantar);
    void LINK_AvizCantar(int64_t CodCantar, int64_t CodBCAR);
    void UNLINK_AvizCantar(int64_t CodCantar, int64_t CodBCAR);
    void QlvDBDefNavigatorToolbar1AfterOperation(TObject *Owner, TQlvDBNavigatorOperation Operation);

    std::unique_ptr<TMemTable> setIndici, setIndiciClient;
    TQlvDBDataSource *srcIndici = nullptr, *srcIndiciClient = nullptr;
    // the extension row of the ticket (no detail has one)
    TQlvDBDataSource *DSExtMaster = nullptr;
    bool skipDataChange = false, skipCantUtilaClient = false;
    int32_t An = 0, Luna = 0;

    // One deduction by the constant of that symbol; 0 for an empty or unusable formula
    double CalculeazaScaz(const String &Simbol, double Brut, double Net, double Analiza, double Stas);
    double CalculeazaCantUtila(double Brut, double Net, double UmidA, double UmidS, double StraineA, double StraineS,
                               double HectoA, double HectoS, double SparturiA, double SparturiS, double UleiA,
                               double UleiS, double ProteinaA, double ProteinaS, double ToxiceA, double ToxiceS,
                               double GlutenA, double GlutenS, double Pierderi, bool Stas);
    void ResetIndici();
    void UmpleIndiciStas();
    void UmpleIndiciAnaliza();
    void CalculeazaIndiciDepasire();
    void CalculeazaIndiciDepasireClient();
    void CalculeazaCantUtilaClient();
    void TransferaIndici();
    void CalculeazaPretlaSTAS();
    // The purchase price by the firm's formula ("CalcPretBCAR") over the contract line (its price for bPA, the
    // price for the analysis values for bPAU) or, without one, the frame contract of the article
    void bPAClick(TObject *Sender);
    // The ticket without its contract line
    void BDelContractClick();
    // The contract line of the ticket's partner and article valid at its date (the partnerless ones when the partner
    // has none), chosen when several; written on the document already generated from the ticket where the firm says
    void bContractClick();
    void UpdateContrPeDoc();
    // Before a save: the contract line chosen when missing, and the price the firm wants from it
    void PretContractLaSalvare();
    // The ticket linked to the generated document Cod of type TipDoc: the document's first line into the ticket's
    // column Fld (CODDOC1 or CODDOC1STORNO), its caption into Fld1 when given (DOCUMENT), and, but for type 7, the
    // document's partner and delegate
    void ActBCAR(int32_t TipDoc, int64_t Cod, const String &Fld, const String &Fld1);
    // "<prefix><series><number>/<date>" of the document, "?" when it is not found
    static String InfoDocument(int32_t TipDoc, int64_t Cod);
    // "Document  reglare diferente": the document of the difference between the quantity taken and the one the
    // destination confirmed, at the confirmed price; opened instead when the ticket already has one
    void DoDocEmiseC();
    // Fills the new difference document (the generator's callback)
    void GenerareDateFC(TObject *Sender);
    // How a new document is added through its generator (the edit form by default)
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaDocument;

    // The user's reservations of this ticket and of the weighings let go, outside an edit
    void Elibereazainregistrariblocate1Click();
    // The value of an index field in a row (Idx 0 STAS, 1 ANALIZA, 2 DEPASIRE, 3 DEP.CONTR.) of a table; 0 missing
    static double Valoare(TMemTable *Tabel, int Idx, const String &Camp);

private:
    bool InEditare() const;
    bool InEditareSauCheie() const;
    void Construieste();
    void CreeazaConexiuni();
    // The weighing buttons by scale mode and the gross lock
    void ButoaneCantar();
    // The article to weigh: the ticket's, or chosen at the anchor; false when none
    void AlegeArticol(TControl *Ancora);
    void DupaCantarire();
    // The gross (or the tare) weighed through the weighing form into the ticket
    void Cantareste(bool Tara, TControl *Ancora);
    void ConfigureazaDelegati();
    bool FCuCantar = false;
    // The partner's locations (the partners module's view, held by the form)
    TDataSet *LocatiiPartener();
    bool cantarModul = false;
    // the receiver's part: which of its controls may be edited (step of the record change)
    void PartenerDestinatar();
    TQlvDBDataConnection *DCAviz = nullptr;
    void Scrie(TMemTable *Tabel, int Idx, const String &Camp, double Valoare);
    void Depasiri(TMemTable *Tabel);
    double CantUtila(TMemTable *Tabel, double Brut, double Net, bool Stas);
};
