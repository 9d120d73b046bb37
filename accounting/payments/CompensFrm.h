#pragma once
// The compensation document window (type 28): the kinds of compensation and the panels each shows, the header, the
// debit and credit sides with their grids, the choice of partners and its guards. The window edits only the
// compensation module's working tables; the save and its checks are the module's.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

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
    TPopupMenu *MenuD = nullptr, *MenuC = nullptr, *MenuLink = nullptr;
    TQlvGlassButton *BMaketa = nullptr;
    TQlvDBDataConnection *DCConst = nullptr;
    // the searches behind the cell buttons and the total buttons, never shown
    TQlvDBLookup *BMonedaLinie = nullptr, *BContLinie = nullptr, *BTotMonedaD = nullptr, *BTotMonedaC = nullptr;
    TTipTranzCompens LaturaCurenta = tcDebit;

    // ---- disputes, provisions and write-off ----
    TPanel *PLitigii = nullptr, *PTVAPRoviz = nullptr;
    TQlvDBGrid *GridL = nullptr, *GLitigii = nullptr, *GSoldare = nullptr;
    TQlvDBLookup *BClient = nullptr;
    // "Creante mai vechi de (zile)"
    TEdit *ZileCreanta = nullptr;
    TCheckBox *Proc100 = nullptr;
    TQlvGlassButton *BProvizCreanta = nullptr, *BProvizVenit = nullptr;
    // "Tip client incert"
    TQlvDBLookup *bTaraOrig = nullptr;
    TQlvDBDataConnection *DCTIPPARTINCERT = nullptr;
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
    double ValTotalProvizion = 0;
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
    // The "Document de legatura" title buttons: the side's obligations, in insert or edit, for a set partner.
    void TitluDocLegatura(TTipTranzCompens Tip);

    // ---- lines without source document and the side totals ----
    // "&+": a line of the side's partner (1301 / 1351), or directly on an account without partner (1302 / 1352),
    // balanced at once against the other side.
    void DoCompensFaralegatura(TTipTranzCompens Tip);
    TLabel *LTotalProvizion = nullptr;
    // Grows the current line without source document by what the other side's total exceeds this side's.
    void GridDColumns3TitleButtonClick(TTipTranzCompens Tip);
    void BDelDebitClick(TTipTranzCompens Tip);

    // ---- taking open obligations into a side ----
    // Opens the obligations picker for the side's partner and applies what the user took.
    void AduObligatiiPlataIncasare(TTipTranzCompens Tip, bool StingereTVA);
    // Shows in the picker what this document already takes, the rests as if its saved settlements did not exist.
    void ScadeStinse(TTipTranzCompens Tip, bool StingereTVA);
    // Turns the picker's marks into lines, general records and settlements of the side.
    void CheckLegaturi(TTipTranzCompens Tip, bool StingereTVA);
    // Kind 2: one write-off line balancing the credit side; kinds 1, 3 and 4: a dispute line per credit line.
    void DoLitigii();
    void DoPreluareLitigii(TTipTranzCompens Destinatie);
    // Sign of a settlement of the picker's current row: -1 only for a red obligation stored negative.
    int SemnStingere(bool Existenta);
    static String GetDenDocLegatura(TDataSet *View);
    // The obligation the side's line Stingator settles, found in the settlement table (indexed by the settling line).
    static bool GetCodObligStins(int64_t Stingator, TDataSet *Stingere, int64_t &CodStins);

    // ---- writers ----
    static bool CompensareAvans(int64_t Semnificatie);
    void ScrieInGeneral(TTipTranzCompens Tip, int64_t Moneda, double Curs, double TVA);
    int64_t ScrieInOblig(TTipTranzCompens Tip, double Suma, const String &DenDoc, int64_t Semnificatie, int64_t ICont,
                         const String &SimbolCont, double TVA, TDateTime DataDoc, bool StingereTVA);
    void ScrieInStingere(TTipTranzCompens Tip, int64_t CodStins, int64_t CodStingator, double Valoare,
                         bool StingereTVA);
    // VAT of the obligation settled by saved documents other than this one as it was loaded.
    double TVAStins(int64_t CodObligPIF);
    static double PondereTVA(double Preluat, double TVATotal, double Valoare)
    {
        return Valoare != 0 ? Preluat * TVATotal / Valoare : 0;
    }

    // ---- propagation, rates and totals ----
    void DsDebitDataChange(TObject *Sender, TField *Field);
    void DsStingereDataChange(TObject *Sender, TField *Field);
    void PropagaCurs_TVA(TDataSet *Linie);
    void PropagaMoneda(TDataSet *Linie);
    // One rate for the side's currency lines making its lei total equal to the other side's.
    void DoCalculCurs(TTipTranzCompens Tip);
    // The sum of the side's lines in currency Moneda, as the total button's label shows it ("?" for none).
    String GetTotalInMoneda(TTipTranzCompens Tip, int64_t Moneda);
    void BTotDebitClick(TTipTranzCompens Tip);
    // The cell buttons of the side grids: currency, account, exclusion from regularisation.
    void GridDEditButtonClick(TTipTranzCompens Tip, const String &Camp);
    void PreiaMoneda(TTipTranzCompens Tip, int64_t Moneda);
    void PreiaCont(TTipTranzCompens Tip, int64_t ICont, const String &Simbol);
    // The sum of the debit lines' adjustments, shown after "Total ajustari:".
    void SetValProvizion();
    // The adjustment of every debit line by the percentage of the year (or the typed one), of the line's lei
    // amount or, FaraTVA, of that amount without its VAT.
    void BProvizCreantaClick(bool FaraTVA);
    // The adjustment percentage of a working year.
    static double ProcentAn(int32_t An);
    // The keys the percentage field (digits and backspace) and the days field (also tab and 7) accept.
    static bool Memo100KeyPress(char16_t Key);
    static bool ZileCreantaKeyPress(char16_t Key);
    // The account of a line of the side: the partner's configured accounts, or the chart without partner.
    void AlegeCont(TTipTranzCompens Tip);
    void GLitigiiEditButtonClick(const String &Camp);
    // Rows of the obligation the settling-documents window asked to show, painted red.
    bool GridDDrawACell(TDataSet *Linii, TColor &Fond, TColor &Text) const;

    // ---- life cycle and events ----
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void BaseDSRecordChanged(TObject *Sender);
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void DsDebitRecordChanged(TObject *Sender);
    void NavigatorAfterOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void BJurnalClick(TObject *Sender);
    // "&Listare": a saved version of list 106 chosen, the document printed.
    void BPrintClick(TObject *Sender);
    void bTaxDeclClick(TObject *Sender);
    void BWizClick(TObject *Sender);
    // The crash copy of the document and its restoring, while the header is edited.
    void SalvareDateClick(TObject *Sender);
    void RestaurareClick(TObject *Sender);
    void Constante1Click(TObject *Sender);
    void Mesagerie1Click(TObject *Sender);
    void ViewTablesClick(TObject *Sender);
    void QlvDBEditFormDestroy();

protected:
    void DoShow() override;

private:
    void CreeazaConexiuni();
    void LeagaCautari();
    void SetPartener(TTipTranzCompens Tip, int64_t Cod);
};
