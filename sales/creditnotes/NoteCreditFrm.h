#pragma once
// The credit-note window: one edit form over the credit-notes module for a client's (58) and a supplier's (59)
// notes. The frame binds the module's pages, lays the window out for the note's type, kind, contract, quarterly
// and provision flags, and follows the changes of the header and of the page lines.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

class TDataSet;
class TField;
class TLabel;
class TMemTable;
class TNoteCreditDB;
class TValidareCont;
class TPageControl;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TTabSheet;
class TCheckBox;
class TAddNewDoc;
class TDocArticole;
class TCarnetDoc;
class TValidarePartener;
class TMenuItem;
class TPopupMenu;
class TQlvDBDataConnection;
class TQlvDBDataViewProps;
class TIesiriDB;

class TFrmNoteCredit : public TQlvDBEditForm
{
public:
    explicit TFrmNoteCredit(TComponent *AOwner);
    ~TFrmNoteCredit() override;
    String ClassName() const override { return "TFrmNoteCredit"; }

    TNoteCreditDB *Modul() const;

    // ---- controls
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TPanel *PTop = nullptr, *PHeader = nullptr, *Panel7 = nullptr, *PGenFact = nullptr, *PValOrig = nullptr,
           *PInterval = nullptr, *PVolumPeArt = nullptr, *PPrevizionare = nullptr, *PFacturi = nullptr,
           *PDisc = nullptr, *PTopTer = nullptr, *PTopVol = nullptr, *PTopCant = nullptr, *PTopCadouri = nullptr,
           *PTopProv = nullptr, *PTopPen = nullptr;
    TQlvGlassButton *BJurnal = nullptr, *BQuelvar = nullptr, *bImport = nullptr, *bAddFact = nullptr,
                    *bGenFact = nullptr, *btGenTer = nullptr, *btGenVol = nullptr, *btGenCant = nullptr,
                    *btGenCad = nullptr, *btGenPen = nullptr, *btGenProv = nullptr, *bDelTer = nullptr,
                    *bDelVol = nullptr, *bDelCant = nullptr, *bDelPen = nullptr, *bDelProv = nullptr,
                    *bAddProv = nullptr, *BDiscount = nullptr, *BCadouri = nullptr, *btAddCadou = nullptr,
                    *BBanca = nullptr;
    TQlvDBLookup *BPart = nullptr, *BContract = nullptr, *bMoneda = nullptr, *BCarnetDoc = nullptr,
                 *btnDocFacturi = nullptr, *bDisc = nullptr;
    TQlvDBActiveEdit *RNrDoc = nullptr, *RSerieDoc = nullptr, *RDataDoc = nullptr, *RDataStart = nullptr,
                     *RDataStop = nullptr, *RDataStartD = nullptr, *RDataStopD = nullptr, *RCurs = nullptr,
                     *RObs = nullptr, *edDataFact = nullptr, *edDiscTotTer = nullptr, *edDiscTotVol = nullptr,
                     *edDiscTotCant = nullptr, *edPenalizari = nullptr, *edDiscProv = nullptr;
    TQlvDBActiveCombo *cbCorectie = nullptr;
    TQlvDBActiveCheckBox *chkInchisa = nullptr, *chkTrimestriala = nullptr, *chkIesPeVol = nullptr,
                         *chkVolumPeArticole = nullptr, *chkPretBrutV = nullptr, *chkPretBrutC = nullptr,
                         *chkPrevizionare = nullptr;
    TLabel *lbDiscTotTer = nullptr, *lbDiscTotVol = nullptr, *lbDiscTotCant = nullptr, *lbPenalizari = nullptr,
           *lbDiscTotProv = nullptr;
    TPageControl *tabNC = nullptr;
    TTabSheet *pTermen = nullptr, *pVolum = nullptr, *pCantitate = nullptr, *pCadouri = nullptr, *pProviz = nullptr,
              *pPenalizari = nullptr;
    TQlvDBGrid *grdTer = nullptr, *grdVol = nullptr, *grdCant = nullptr, *grdCadouri = nullptr, *grdProv = nullptr,
               *grdProvC = nullptr, *grdPen = nullptr, *grdDocs = nullptr, *grdDisc = nullptr;
    TQlvDBDataSource *DSNoteCreditT = nullptr, *DSNoteCreditV = nullptr, *DSNoteCreditC = nullptr,
                     *DSNCCadouri = nullptr, *DSNoteCreditZ = nullptr, *DSNoteCreditZC = nullptr,
                     *DSNoteCreditP = nullptr, *DSNoteCreditFact = nullptr, *DSCentralizare = nullptr,
                     *DSTD = nullptr;

    // The one-row table of the discount invoice's date.
    TMemTable *TD = nullptr;

    // ---- the frame
    void InitTD();
    void AfterMasterTableRecordChanged();
    void ShowForComponents();
    void ShowHideByContract();
    void ShowHideByPrevizionare();
    void SetVisualPagini();
    void SetVisualDeCorectie(bool Corectie);
    // A client's note with issued discount invoices keeps its pages as invoiced: grids read-only, tools off.
    void SetStareGrids();
    // Deletes every computed line of the note.
    void ResetDate();
    // Resets the header and the lines after a change of kind; the partner too when asked.
    void ResetTot(bool ResetPartener);

    void BaseDSDataChange(TObject *Sender, TField *Field);
    void DSNoteCreditVDataChange(TObject *Sender, TField *Field);
    void DSNoteCreditCDataChange(TObject *Sender, TField *Field);
    void DSNoteCreditTDataChange(TObject *Sender, TField *Field);
    void DSNoteCreditPDataChange(TObject *Sender, TField *Field);

    // The discount article and kind code of a page (1 term, 2 volume, 3 quantity, 4 provisions, 5 penalties) for the
    // note's type.
    int64_t ArticolPagina(int32_t Pagina) const;
    int32_t TipDiscPagina(int32_t Pagina) const;
    // Whether the note has corrections: the column when the note carries it, else the stored notes correcting it.
    int64_t AreCorectii() const;
    TQlvDBColumn *Coloana(TQlvDBGrid *Grid, const char *Camp) const;

    // ---- the pages' update and the term page
    // "Actualizare date" of any page: the active page's lines computed again.
    void btGenTerClick(TObject *Sender);
    void bDelTerClick(TObject *Sender);
    void bDelPenClick(TObject *Sender);
    // The title button of the term lines' value: the global value spread over the lines.
    void grdTerColumns12TitleButtonClick(TObject *Sender);
    // The paid value of the term lines, of one article (all when below 1).
    double GetTotalPlata(int64_t CodObiect) const;

    // ---- the provisions page
    TCheckBox *chkCentralizat = nullptr;
    bool FaraRepartizare = false;
    // The detailed or the centralised provisions shown.
    void chkCentralizatAfterChange(TObject *Sender);
    void DSNoteCreditZDataChange(TObject *Sender, TField *Field);
    void DSNoteCreditZCDataChange(TObject *Sender, TField *Field);
    void bDelProvClick(TObject *Sender);
    // Deletes every provision line of a criterion, class and VAT rate.
    void StergeTotCriteriu(const String &DenCriteriu, double ProcTVA, const String &DenClasa);
    void TotaluriProvizioane();

    // ---- header lookups
    // A contract chosen in the header: its currency and volume target; the computed lines go.
    void BContractComeback(TObject *Sender);
    void ContractAles(TDataSet *Contract);
    // The note currency's rate at the firm's bank on the period's last day.
    void BBancaClick(TObject *Sender);
    // The rate of a currency at a bank on a day, 0 when the bank has none.
    std::function<double(int32_t Moneda, int32_t Banca, const String &Data)> CursBanca;

    // ---- the gift articles
    TQlvGlassButton *bDelCadou = nullptr;
    // "Articole cadou": a centralisation row for every gift the contract promises, none twice.
    void BCadouriClick(TObject *Sender);
    void bDelCadouClick(TObject *Sender);
    void DSNCCadouriDataChange(TObject *Sender, TField *Field);
    // "CantRep": every gift line's due quantity to invoice.
    void QlvDBGrid1Columns4TitleButtonClick(TObject *Sender);

    // The article-lines engine of the gift lines, from showing to hiding of the window.
    TDocArticole *DocArtObj = nullptr;
    void CreeazaDocArtObj();
    void InitDocContext();
    void AfterObjSelectat(TDataSet *DataSet);
    void btAddCadouClick(TObject *Sender);
    void grdCadouriEditButtonClick(TObject *Sender);
    void NCCadouriRecordChanged();

    // ---- the volume and quantity pages
    void bDelVolClick(TObject *Sender);
    // One percentage for all volume lines.
    void grdVolColumns10TitleButtonClick(TObject *Sender);
    // The volume and quantity discounts spread over the lines.
    void grdVolColumns9TitleButtonClick(TObject *Sender);
    void grdCantColumns10TitleButtonClick(TObject *Sender);

    // ---- the off-invoice discounts and the line pages' small actions
    // "Discounturi OFF Invoice": every volume line's off-invoice discount, per article or per document.
    void BDiscountClick(TObject *Sender);
    // The combined percentage of a line over the percentage table (fractions): the non-cumulative off-invoice
    // levels compounded, the rest added.
    static double GetProcent(TMemTable &Procente, int64_t CodNCredit1);
    // The volume-interval discounts of the partner's categories added to the lines of their articles.
    void AduPeVolum(TDataSet *Linii);
    double GetProcOffInvoice(const String &Data, int64_t Subunitate, int64_t Locatie);
    static int64_t GetSediuIes(int64_t CodIes);
    // The price-difference column is typed only for the volume targets that have one.
    void DSNoteCreditVRecordChanged();
    void grdVolDblClick(TObject *Sender);
    void grdVolEditButtonClick(TObject *Sender);
    // The quantity page's delete menu: the current line, or every line of its document.
    TPopupMenu *PopUpDel = nullptr;
    TMenuItem *ExcludereLinie = nullptr, *Excluderedocument = nullptr;
    void ExcludereLinieClick(TObject *Sender);
    void ExcluderedocumentClick(TObject *Sender);
    void bDelCantClick(TObject *Sender);
    // "PenRep": the penalties to invoice, from the computed ones or the correction's percentage.
    void grdPenColumns12TitleButtonClick(TObject *Sender);
    // Opens a document read-only (the documents' opener when unset).
    std::function<void(int64_t CodDoc, int32_t TipDoc)> DeschideDoc;
    bool ArataProgres = true;

    // ---- editing state, toolbar, journal and layout
    // The invoice date only outside editing; the volume switches only while a plain note is edited.
    void BaseDSStateChange();
    void ToolbarBeforeOperation(int Op);
    void ToolbarAfterOperation(int Op);
    // "&jurnal": the note's accounting journal.
    void BJurnalClick(TObject *Sender);
    void QlvDBEditFormResize();
    void ReadChild() override;
    void WriteChild() override;

    // "Quelv&ar": the module's tables in the table viewer.
    void bquelvarClick(TObject *Sender);

    // ---- the book of the discount invoices
    TCarnetDoc *CarnetFacturi = nullptr;
    TQlvDBDataConnection *DCCarnetFacturi = nullptr;

    // ---- the centralisation rows and the list of discount invoices
    TQlvGlassButton *BDelDisc = nullptr, *bDelFact = nullptr;
    TQlvDBDataConnection *DCFactDisc = nullptr;
    // The part taken from the current invoice before its edit.
    double OldVal = 0;
    // The current centralisation row's article is none of the note's discount articles.
    bool TestConstante() const;
    void BDelDiscClick(TObject *Sender);
    void grdDiscEditButtonClick(TObject *Sender);
    // The supplier's invoices with discounts of the note's interval, added one choice after another.
    void bAddFactClick(TObject *Sender);
    void bDelFactClick(TObject *Sender);
    void DCFactDiscConnect();
    void OnChooseFactDisc(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void AfterChooseFactDisc();
    // The chosen invoice (a row of the invoice view) into the list, counted at its share.
    void InregistreazaFactura(TDataSet *View);
    void DSNoteCreditFactDataChange(TObject *Sender, TField *Field);
    void DSNoteCreditFactRecordChanged();
    void grdDocsDblClick(TObject *Sender);
    // The search over the invoices offered (the view's own when unset): 1 when one was chosen.
    std::function<int(TQlvDBDataViewProps *Props, TDataSet *View, int64_t Pozitie)> CautaFactura;
    std::function<void()> Beep;

    // ---- the lookups
    TQlvDBDataConnection *DCPart = nullptr, *DCContract = nullptr, *DCServTer = nullptr, *DCDiscount = nullptr,
                         *DCClaseDisc = nullptr;
    std::unique_ptr<TValidarePartener> ValidarePart;
    void CreeazaLookupuri();
    // The accounts, analyses and their nodes, currencies, cost centres, the firm's constants and the note's number
    // book; the account validator is made when the accounts connect.
    TQlvDBDataConnection *DC1 = nullptr, *DCAnaliza = nullptr, *DCAnalizaNod = nullptr, *DCMoneda = nullptr,
                         *DCCentreCost = nullptr, *DCConst = nullptr, *DCCarnetDoc = nullptr;
    std::unique_ptr<TValidareCont> ValidareCont;
    void CreeazaLookupuriCont();
    void DCPartConnect(TDataSet *View);
    // The contract lookup: the partner's contracts of the note's side (27 a client's, 10 a supplier's).
    void FiltreazaContracte();
    void BPartComeback(TObject *Sender);
    void DCServTerConnect(TDataSet *View);
    // A discount article chosen for the current centralisation row.
    void OnChooseServ(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // The partner's off-invoice discounts of the note's side from the period's start.
    void RefreshDCDiscount();

    // ---- the import of the note to correct
    TQlvDBDataConnection *DCNoteCredit = nullptr;
    // The partner's notes with differences of the note's type and the kinds a note of this kind corrects.
    void DCNoteCreditConnect();
    void bImportClick(TObject *Sender);
    // The chosen note's lines into this one, which keeps its code as the note it corrects.
    void AfterChooseNC();
    // The search over the notes offered (the view's own when unset): 1 when one was chosen.
    std::function<int(TQlvDBDataViewProps *Props, TDataSet *View)> CautaNota;

    // ---- the term discounts' printout
    TQlvGlassButton *BPrint = nullptr;
    // "&Listare": list 474 of the note's term discounts through the print dialog.
    void BPrintClick(TObject *Sender);
    // The version of list 474 asked of the user; false when none is chosen.
    std::function<bool()> CereVersiune;

    // ---- the discount invoice
    // "Generare factura de diferente": a client's invoice of what the centralisation still has to invoice.
    void btGenFactClick(TObject *Sender);
    // Some centralisation row has a difference (with its corrections) to invoice; their sum.
    bool ExistaDiferente() const;
    double GetDiferente() const;
    // Records a saved invoice among the note's issued invoices.
    void AdaugaFacturaEmisa(int64_t CodDoc);
    // Counts a saved invoice in the note's stored centralisation.
    void UpdateCentralizator(int64_t CodDoc, int64_t CodNC);
    int64_t GetAgent(int64_t CodContract, int64_t CodLocatie);
    // The generator's fill step: the invoice's header and one line per row with a difference.
    void GenerareDateFactura(TObject *Sender);
    void CompleteazaMasterFactura(TIesiriDB *Ies);
    void CompleteazaLiniifactura(TIesiriDB *Ies);
    TDateTime FDataFactura;

    // What the window shows and reads, replaceable by tests.
    std::function<void(const String &Msg, const String &Titlu)> Eroare;
    std::function<bool(const String &Msg, const String &Titlu)> Intreaba;
    // Whether the user holds a right.
    std::function<bool(const String &Drept)> Drept;
    // The firm's current, last and working months, each as year x 12 + month.
    std::function<void(int32_t &Curent, int32_t &Maxim, int32_t &Lucru)> Luni;
    // Adds the invoice through the generator and gives its code (the generator's own when unset).
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaFactura;
    // The subunit of a new document from the note's.
    std::function<int64_t(int64_t Subunitate)> SubunitateFactura;
    std::function<void(const String &Msg, const String &Titlu)> Informeaza;
    std::function<int64_t(const String &Simbol)> Constanta;
    // A number asked of the user within its bounds; false when cancelled.
    std::function<bool(const String &Titlu, const String &Text, double &Valoare, double Min, double Max)> CereNumar;
    // Repaints at once (the application's pending messages).
    std::function<void()> Proceseaza;

private:
    void CreeazaControale();
    void CreeazaPagini();
    void LegaSurse();
    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void QlvDBEditFormDestroy();
    int64_t HI(const char *Camp) const;
    void Scrie(const char *Camp, const Variant &Valoare);
    // The note is being edited or added: the title buttons' spreading works only then.
    bool InEditare() const;
    // The last day of the working month when it is earlier than today's month, else today.
    TDateTime DataImplicita() const;
    void LunaLucru(int32_t &An, int32_t &Luna) const;
    // Rewrites a page's price columns from their gross or net copies.
    void RescriePreturi(TDataSet *Linii, std::initializer_list<const char *> Coloane, bool Brut);
    void UpdateCentralizare(int32_t Pagina, TDataSet *Linii);
    void DeschideDocVolum();
    void Excludere(bool Document);
};

extern TFrmNoteCredit *FrmNoteCredit;

// Registers the window with the documents' opener for the types 58 and 59.
void InregistreazaNoteCreditDoc();
