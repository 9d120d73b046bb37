#pragma once
// Supplier payment orders: the supplier bank data that a payment line carries and the bank file export of an
// approved order.

#include "accounting/payments/MT103.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <vector>

class TDataSet;

// "OUR", "BEN", "SHA" for the stored codes 1, 2, 3; empty for anything else.
String DecodeComision(int64_t TipComision);
// The supplier's account in the currency (split-VAT accounts for split-VAT lines), without blanks: the default
// one (the first of them) when several are found, else the first; empty with the codes 0 when none.
String GetContFurn(int64_t CodPart, int64_t CodMoneda, int32_t SplitTVA, String &CodSwift, String &CodBNR,
                   int64_t &CodBank, int64_t &TipComision);
// "street, locality, county, country" of the parts that are not blank; a locality or county named
// "NEDEFINIT" is left out, and a country so named ends the address before it.
String AdresaFurnDin(const String &Adresa, const String &Localitate, const String &Judet, const String &Tara);
// The registered office of the partner as one line; empty when it has none.
String GetAdresaFurn(int64_t CodPart);
String GetCodStatisticBNR(int64_t CodPart);

// Where the bank file of a payment order goes and which layout writes it: MT100 for the six banks that take it,
// under the dated name; MT103 into "TXT" of the folder otherwise. One trailing separator of the folder is dropped.
struct TTintaExport
{
    String Fisier;
    bool MT100 = false;
};
TTintaExport TintaExportBanca(const String &DirExport, const String &NrCont, TDateTime Data, int64_t CodMoneda);
// The bank file of an approved supplier payment order from its header and lines; false, with the message shown,
// when the export folder is not set or the order is not approved.
bool ExportaPlatiBanca(TDataSet *Antet, TDataSet *Linii, bool DeschideFisier = true);
// The treasury platform's files of an approved order, after the same checks: the supplier lines for SEPA and
// external payments; for domestic ones the supplier lines and the payments to employees, each when it has rows.
// The files written, in order.
std::vector<String> ExportaPlatiKyriba(TDataSet *Antet, TDataSet *Linii, TDataSet *PlatiPers, TTipExportKyriba Tip,
                                       bool Informeaza = true);

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "platform/vcl/Graphics.h"

#include <functional>
#include <memory>

class TField;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TPlatiDB;
class TPopupMenu;
class TMenuItem;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBColumn;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvTouchButton;
class TQlvActiveLabel;
class TRadioGroup;
class TTabSheet;
class TValidareCont;
class TEObligPIF;

// The payment document window (supplier payment orders, type 55, and payment authorisations, type 105): the header
// with its paying account, currency, rate and balances, the summary per payee, the payment lines and, in the
// treasury-platform mode, the payments to employees. It writes only the data module's working tables; the module
// saves. A payment document settles nothing: the treasury marks its lines settled later.
class TEPlati : public TQlvDBEditForm
{
public:
    explicit TEPlati(TComponent *AOwner);
    ~TEPlati() override;
    String ClassName() const override { return "TEPlati"; }

    // ---- header ----
    TPanel *PTop = nullptr, *PanelNrDoc = nullptr, *PCurs = nullptr, *PAnaliza = nullptr, *PTotal = nullptr,
           *PJos = nullptr;
    TLabel *LMoneda = nullptr, *LJos = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvDBLookup *BBanka = nullptr, *BMoneda = nullptr, *BCarnetDoc = nullptr, *BAnaliza = nullptr;
    TQlvDBActiveEdit *RNrCont = nullptr, *RMoneda = nullptr, *RSoldCont = nullptr, *RCurs = nullptr, *RData = nullptr,
                     *RNrDoc = nullptr, *RTotalAlocat = nullptr, *RValoare = nullptr;
    TQlvDBActiveCheckBox *CBugetare = nullptr;
    TQlvGlassButton *Bsolduri = nullptr, *BSold = nullptr, *BBanca = nullptr, *BExport = nullptr, *BPrint = nullptr,
                    *bPrintPlanAchiz = nullptr, *BExtOrd = nullptr, *ViewTables = nullptr, *QlvDBButton1 = nullptr,
                    *bAddArt = nullptr, *QlvDBTouchButton1 = nullptr;
    TQlvTouchButton *BArhiva = nullptr;
    TQlvActiveLabel *LArhiva = nullptr;
    TMemo *RObs = nullptr;

    // ---- tabs ----
    TPageControl *PC = nullptr;
    TTabSheet *TabPart = nullptr, *TabDoc = nullptr, *tabPers = nullptr, *TabInterne = nullptr, *OldTab = nullptr;
    TQlvDBGrid *GridPlatiX = nullptr, *GridPlati = nullptr, *gridPlatiPers = nullptr, *GridInterne = nullptr;
    TQlvGlassButton *BPLusMare = nullptr, *BMinusMare = nullptr, *BPlusMic = nullptr, *BMinusMic = nullptr,
                    *BPlusMic2 = nullptr, *BMinusMic2 = nullptr, *BPlusMic1 = nullptr, *BMinusMic1 = nullptr;
    TRadioGroup *RSubunit = nullptr;
    TPopupMenu *PopUpAdd = nullptr, *PopupAdd1 = nullptr, *PExportKyriba = nullptr;
    TMenuItem *PlataObligatii = nullptr, *TVADePlata = nullptr, *AvansFurnizor = nullptr, *AvansDecontare = nullptr,
              *DirectPeCont = nullptr;
    TQlvDBDataSource *DsPlati = nullptr, *DsPlati2 = nullptr, *DsPlatiPart = nullptr;

    // ---- lookups ----
    TQlvDBDataConnection *DCBank = nullptr, *DCBankCont = nullptr, *DCBankSOld = nullptr, *DCMonede = nullptr,
                         *DCCarnetDoc = nullptr, *DCAnaliza = nullptr, *DCAnalizaNod = nullptr, *DCPart = nullptr,
                         *DcPartAvans = nullptr, *DCPers = nullptr, *DCCont = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;

    // ---- state ----
    int64_t OldNod = 0, OldNodX = 0;
    String DirExport;
    int32_t OldCodBank = 0;
    bool SkipDataCh = false;
    // the persons chooser's current event: true for payments to employees, false for settlement advances
    bool PersPlataAngajati = false;

    TPlatiDB *Modul() const;
    TDataSet *Antet() const;
    bool Editare() const;
    // document type 105
    bool Ordonantare() const;

    // ---- window, header, totals ----
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void PCChanging(TObject *Sender, bool &AllowChange);
    void PCChange(TObject *Sender);
    void BaseDSRecordChanged(TObject *Sender);
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void NavigatorAfterOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void AfterMasterTableRecordChanged();
    // The header's Valoare := the sum of the summary's Suma.
    void CalculeazaTotal();
    void CheckSumeAlocate();
    double GetSoldCont();
    void BSoldClick(TObject *Sender);
    void InitCurs();
    void BBancaClick(TObject *Sender);
    // Whether an account in currency CodMoneda may replace the paying account; the lines go when it may only so.
    bool SelectieValida(int64_t CodMoneda);
    void BBankaClick(TObject *Sender);
    void BBankaComeback(TObject *Sender);
    // The account chosen in the bank-account chooser becomes the paying account, when the currency check lets it.
    bool PreiaContBanca(int32_t CodBank, int32_t CodBankCont, const String &NrCont, int32_t CodMoneda,
                        const String &SimbolMoneda);
    void BsolduriClick(TObject *Sender);
    void OnChooseContSoldBanci(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void RSubunitClick(TObject *Sender);
    void CurataDocumenteAlteSubunit();
    // The colours of a line's cells: false for the grid's own.
    bool CuloareLinie(TDataSet *Linie, TColor &Fond, TColor &Text) const;
    static String GetSimbolClasaPart(int64_t CodPart);

    // ---- choosing what to pay ----
    bool PotSelectaObligatii();
    void BPLusMareClick(TObject *Sender);
    void BeforeShowSold(TDataSet *Sold);
    void OnChooseSoldPart(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BMinusMareClick(TObject *Sender);
    // Tag 1 supplier advance, 2 settlement advance, 3 directly on an account.
    void Avansuri1Click(int Tag);
    void GridInterneEditButtonClick(TObject *Sender);
    void OnChoosePartAvans(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnChooseAvansDecont(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void OnChooseCont(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BPlusMic2Click(TObject *Sender);
    void OnChoosePlataPers(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BMinusMic2Click(TObject *Sender);
    double GetSoldBuget(int64_t Nod);
    void FaSold(int64_t Nod);
    void DsPlatiRecordChanged(TObject *Sender);
    void DsPlatiDataChange(TObject *Sender, TField *Field);

    // ---- lines and the obligations they pay ----
    void SelectDocPLata(bool SplitTVA);
    void GridPlatiXEditButtonClick(TObject *Sender);
    void AdunaPlatiteInitial(TEObligPIF *Dlg);
    void ScadePreluari(TEObligPIF *Dlg);
    void CheckLegaturi(TEObligPIF *Dlg);
    void CheckLegatura(TEObligPIF *Dlg);
    void RupeLegatura(TEObligPIF *Dlg);
    void RefaPlatiPart();
    double GetSumaDinDetalii(int64_t Tip, int64_t CodPart, int64_t CodPers, int64_t CodCont);
    void CheckCoerenta(TDataSet *aPlatiPart);
    bool StergereValida(TDataSet *aPlati1);
    void QlvDBButton1Click(TObject *Sender);
    void DsPlatiPartDataChange(TObject *Sender, TField *Field);
    void PlatiPartAfterScroll(TDataSet *DataSet);
    // The "Documente" cell: green regular for "X", red bold otherwise.
    static void CuloareDocLegatura(const String &Doclegatura, TColor &Text, bool &Bold);
    void GridPlatiDblClick(TObject *Sender);
    // The document that a line's obligation belongs to (type, code); false when none.
    static bool DocumentObligatie(int64_t CodObligPIF, int32_t &TipDoc, int64_t &CodDoc);
    // Hands the dialog's subunit filter the window's.
    void SetFiltruSubunitateDocumente(TObject *Sender);
    // The obligations dialog of supplier payments for the header's currency and date (a partner's, up to a
    // value, or every supplier's), its subunit filter bound to the window's.
    TEObligPIF *CreeazaDialogOblig(double Valoare, int64_t CodPart, int32_t ZileProvizion, bool SplitTVA);
    // The dialog's remainders as if this document did not exist and its current amounts taken; false, said, when
    // it offers nothing.
    bool PregatesteDialogOblig(TEObligPIF *Dlg, int64_t CodPart);

    // ---- supplier bank data and export ----
    void GridPlatiColumns7TitleButtonClick(TObject *Sender);
    void GridPlatiColumns8TitleButtonClick(TObject *Sender);
    void GridPlatiEditButtonClick(TObject *Sender);
    void GridPlatiKeyPress(TQlvDBGrid *Grid, char16_t &Key);
    void BExportClick(TObject *Sender);
    void Platidomestice1Click(TTipExportKyriba Tip);
    void QlvDBTouchButton1Click(TObject *Sender);
    // "Listare document" (356) or "Listare plati" (424) for an order, 356 for an authorisation; 0 when cancelled.
    int32_t AlegeListaPlati();
    // The list printed for the document after its version is chosen; false when nothing was printed.
    bool Listeaza(int32_t Lista);
    void BPrintClick(TObject *Sender);
    void bPrintPlanAchizClick(TObject *Sender);
    void BExtOrdClick(TObject *Sender);

protected:
    void DoShow() override;

private:
    void CreeazaConexiuni();
    // One line of kind 1 to 3 (or a payment to an employee) from a chooser's row and a typed amount.
    void AdaugaPlataDirecta(int Tip, TDataSet *Rand);
    // The supplier's bank data into the line being edited.
    void DateBancareLinie(TDataSet *Linie, int64_t CodPart, int32_t SplitTVA);
    void ArataTipComision();
};

extern TEPlati *EPlati;
// The column of a grid showing Field (case ignored); null when none does.
TQlvDBColumn *ColoanaPlati(TQlvDBGrid *g, const String &Field);
void InregistreazaEPlati();
