#pragma once
// The chooser of source lines: a document form that fills a new document from the open lines of earlier ones
// (client, supplier, production, service and subunit orders, delivery notes, pending invoices, parcels, value-only
// deliveries, composite articles, fixed-asset improvements) creates it for one kind with its own line, link and
// initial link tables, sets its handlers and flags and shows it. The chooser builds the source view of its kind
// (one SELECT, the same row for every kind), opens it, lets the user take quantities and writes the chosen lines
// and their links into the caller's tables. The caller frees it.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Grids.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TField;
class TLabel;
class TMemTable;
class TPanel;
class TPrelCantObj;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;
class TRadioGroup;
class TRichEdit;
class TCheckBox;
class TEdit;
class TStringList;

// The named kinds besides the document types.
constexpr int32_t mArticoleCompuse = 99; // composite articles delivered without their materials discharged
constexpr int32_t mImbMifix = 100;       // fixed-asset improvements

// Set while the diagnostic that opens every source view runs: the set-up stops once the view is open.
extern bool Qlv_FromTestAvizeSQL;

class TESelAvizCmd : public TQlvDBEditForm
{
public:
    TESelAvizCmd(int32_t aTipDoc, int32_t aPart, TDateTime aDataRef, TDataSet *aDocTbl, TDataSet *aDocLink,
                 TDataSet *aDocLinkInitial, int32_t Moneda, int32_t LocatiaDoc, int64_t DoarComanda, bool Generator,
                 TDataSet *aTblAlimentare = nullptr, bool aNotaReparatii = false, TDataSet *aTblAlimEchiv = nullptr,
                 TDataSet *aTblAlimentareSuplim = nullptr, bool PrelCmdFacturate = false,
                 bool aIsDispozitieLivrare = false);
    ~TESelAvizCmd() override;
    String ClassName() const override { return "TESelAvizCmd"; }

    // Binds the caller's line and link columns for the kind (subclasses bind their own working tables).
    virtual void InitContext();

    // ---- construction arguments
    int32_t FTipDoc = 0;
    int32_t FPartGestSubunit = 0;
    TDateTime DataRef;
    TDataSet *DocTbl = nullptr, *DocLink = nullptr, *DocLinkInitial = nullptr;
    int32_t FMoneda = 0;
    int32_t FLocatiaDoc = 0;
    int32_t FDoarComanda = 0;
    bool FromGenerator = false;
    TDataSet *TblAlimentare = nullptr, *TblAlimEchiv = nullptr, *TblAlimentareSuplim = nullptr;
    bool NotaReparatii = false;
    bool FPrelCmdFacturate = false;
    bool isDispozitieLivrare = false;

    // ---- state
    bool FDispozitieIncarcare = false;
    bool FactInAsteptare = false;
    bool DVIFaraNir = false;
    bool UsePF = false;
    String AnLunaLucru;
    TDateTime DataStartAnaliza;
    TQlvDBSQLTable *ViewNesosite = nullptr;
    std::unique_ptr<TPrelCantObj> PrelObj, PrelUMS;
    std::unique_ptr<TMemTable> FiltruSediu, Echivalente, ManCursuri, FManStornoCmdF;
    std::unique_ptr<TQlvDBSQLTable> Materiale1, Materiale2;
    std::unique_ptr<TStringList> ListaAgenti, ListaObs, ListaAvize, ListaCmdInt, ListaCursuri, ListaFacturi,
        ListNepreluate;
    bool MaterialeCumulate = false;
    int32_t EticheteCantPeLinie = 0, FormatEtichetaScanata = 1, KeyScanCMD = 0;
    bool EditPretPrelCmd = false;
    int32_t CmdCursPret = 0;
    bool NeedObsLinie = true;
    bool NeedChangeMonedaDoc = false;
    bool AllowNegative = false;
    bool SkipScadePreluateInitial = false;
    int32_t TipTVADoc = 0;
    TQlvDBDataConnection *DsLocatiiPart = nullptr;
    bool SkipGenerareLaIesire = false;
    bool ArticoleGenerate = false;
    bool fSkipDataChange = false, SkipRelatieUM = false, DinPreluareManuala = false, inProcess = false;
    int32_t OrdinePreluare = 0;
    bool PreluareTaxe = false, ContImbDiferite = false;
    double ValImbunatatiri = 0;
    double CursFacturare = 0;
    int32_t MonedaFacturare = 0;
    int64_t CodDocMaster = 0;
    String sToate;

    // ---- handlers set by the caller (raised by the selection and generation steps)
    TDataSetNotifyEvent AfterArtSelected, AfterLineImported;
    TNotifyEvent DoDeleteDocRecord, OnSelectDinStoc, OnPreluatChanged, OnStartPreluareAutomata,
        OnEndPreluareAutomata, RupeLegaturiStornoCMDF, CheckLegaturiStornoCMDF, AdaugaStornoCMDF,
        BeforeShowIntrStorno, AfterPreluareDone, BeforePreluareStart;

    // ---- extension columns of the source views
    int32_t SuplIndex = 0;
    String CampuriComandaSupl, FromComandaSupl, CampuriComandaSupl1, FromComandaSupl1;
    String XCampuriComandaSupl, XFromComandaSupl, XCampuriComandaSupl1, XFromComandaSupl1;
    String XCampuriNArtObjExt, XFromNartObjExt;
    // Whether the extension table exists; when it does, the column fragment (and the grid's columns) and the join.
    void GetCampuriSupl(const String &COD, const String &CI1, const String &ComandaI1, const String &C1,
                        const String &Comanda1, String &CampuriComanda1, String &FromComanda1,
                        const String &IndexCamp);
    String GetCampuriExtCuInsert(const String &AliasTbl, const String &Tbl, const String &IndexCamp);
    // The extension fragments of the client orders' header and line tables, the count started again.
    void SuplComenziClienti(const String &MarcaAntet, const String &MarcaLinii);

    // ---- source views: client orders
    String V_COMENZI_CLIENTI();
    String V_COMENZI_CLIENTI_PENTRU_DISP_LIVR();
    String V_COMENZI_CLIENTI_PENTRU_STORNARE();
    String V_COMENZI_SUBUNITATI_PENTRU_STORNARE();
    // ---- source views of the other families
    String V_COMENZI_FURNIZORI();
    String V_COMENZI_FURN_PENTRU_STORNARE();
    String V_FACT_IN_ASTEPTARE();
    String V_AVIZE_INTRARE();
    String V_AVIZE_INTRARE_EXT();
    String V_AVIZE_IESIRE_EXT();
    String V_AVIZE_IESIRE_GENERATOR();
    String V_COMENZI_PRODUCTIE();
    String V_COMENZI_PRODUCTIE_INTR();
    String V_COMENZI_SERVICII_INTR();
    String V_COMENZI_PRODUCTIE_CLIENTI();
    String V_COMENZI_SUBUNITATI();
    String V_COMENZI_DE_LA_GESTIUNI();
    String V_COMENZI_DE_LA_SUBUNITATI();
    String V_COMENZI_DE_LA_SUBUNITATI_PENTRU_DISP_LIVRARE();
    String V_COLETEINTERNE();
    String V_VALORICE_FARA_DESCARCARE();
    String V_VALORICE_COMPUSE_FARA_DESCARCARE();
    String V_IMBUNATATIRI_MIFIX();
    // The view of the kind; empty for a kind the chooser does not serve.
    String ViewTipDoc();

    // ---- exchange rates and materials
    void MakeManevraCursuri();
    void UmpleManCursuri();
    double GetCursZi(int32_t CodMoneda, int32_t CodBanca);
    void GetCurs() {}
    void GCursuriEditButtonClick(TObject *Sender);
    // The brush of a rate row taken from a contract.
    void GCursuriDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                           unsigned State);
    void DCBankConnect(TObject *Sender);
    void BeforeShowBanci(TObject *Sender, TDataSet *DataSet);
    void MakeManevraMateriale();
    void AdaugaMaterialeCumulate();

    // ---- binding fields of the caller's link table
    int32_t fLINK_CodParinte, fLINK_CodStins, fLINK_Cant, fLINK_MonedaAviz, fLINK_CursAviz, fLINK_PretAviz,
        fLINK_TVAAviz, fLINK_CantAviz, fLINK_DATAAVIZ, fLINK_CUSTODIE, fLINK_DataComanda, fLINK_Termen,
        fLINK_SubunitAviz, fLINK_ProcDiscAviz, fLINK_TipTVAAviz, fLINK_CodLinieComanda, fLINK_CodDocMaster,
        fLINK_ContServ, fLINK_Pret, fLINK_TipLink;
    // ---- binding fields of the caller's line table
    int32_t fDoc_Cod, fDoc_CodObiect, fDoc_DenObiect, fDoc_Cant, fDoc_Pret, fDoc_PretCorelat, fDoc_CantCorelat,
        fDoc_ProcTVA, fDoc_CodObiectOrig, fDoc_ParitateOrig, fDoc_UM, fDoc_DenUM, fDoc_UMCorelat, fDoc_DenUMCorelat,
        fDoc_Paritate, fDoc_TipLinie, fDoc_NrDocLink, fDoc_ContServiciu, fDoc_SimbolContServ, fDoc_CodTVA,
        fDoc_CodAccize, fDoc_CodTaxa1, fDoc_CodTaxa2, fDoc_GestImplicita, fDoc_AreTG, fDoc_Certificat, fDoc_CuLansare,
        fDoc_AdDim, fDoc_ProcDisc, fDoc_Mifix, fDoc_ObsArticol, fDoc_Zile, fDoc_Garantie, fDoc_GestAct,
        fDoc_PUMaximal, fDoc_ZileArt, fDoc_D1, fDoc_D2, fDoc_D3, fDoc_CursFacturare, fDoc_Rotunjire,
        fDoc_CodLivr1ProdVal, fDoc_ZilePlata, fDoc_TipPlata, fDoc_Cadou, fDoc_PretPromo, fDoc_CadouLink,
        fDOC_Termen, fDoc_Custodie, fDoc_CodCmdInt1, fDoc_CmdInt, fDoc_CodAnalizaNod, fDoc_CodContract1,
        fDOC_IndexInterventie, fDOC_IndexEditabil, fDOC_Utilaj, fDOC_TG, fDOC_CodCentru, fDoc_CantComandat,
        fDoc_CantUM1, fDoc_NrContract, fDoc_CodExtern, fDoc_CodIntern, fDoc_TermenContract, fDoc_CodMifix,
        fDoc_CodAuto, fDoc_PartLinie, fDoc_CodLocatieLinie, fDoc_CodLinieAviz, fDoc_CodAviz, fDoc_CodFiscal,
        fDoc_CodOferta1, fDoc_CodPromo1, fDoc_PretUM1, fDoc_CodLinieDocImp, fDoc_TipDocImp;
    // Every binding back to -1 (no such column).
    void ResetBindings();

    // ---- controls
    TQlvDBDataSource *DSAvize = nullptr, *DsFiltru = nullptr, *DSManCurs = nullptr;
    TQlvDBGrid *AvizeGrid = nullptr, *GCursuri = nullptr;
    TQlvStringGrid *GFilter = nullptr;
    TQlvDBDataConnection *DCBank = nullptr;
    TLabel *LAll = nullptr, *LblTotal = nullptr, *LMasa = nullptr, *TxtMasa = nullptr;
    TQlvGlassButton *BSearch = nullptr, *BStart = nullptr, *SpeedB = nullptr, *BPromise = nullptr,
                    *BNesosite = nullptr, *BClose = nullptr, *BCancel = nullptr, *BCodBare = nullptr,
                    *BImportXLS = nullptr, *BScanCMDInt = nullptr, *Bintrari = nullptr;
    TQlvGlassButton *BPretNirStoc1 = nullptr, *BPretDezagreg = nullptr, *BPret = nullptr, *BPretCmd = nullptr,
                    *BPrelCantar = nullptr, *BPretManNet = nullptr, *BPretCoef = nullptr, *BPretMatMan = nullptr;
    TPanel *PCmd = nullptr, *PModLivrare = nullptr, *PJos = nullptr, *PSus = nullptr;
    TQlvDBLookup *BSediu = nullptr, *BDoc = nullptr;
    TRadioGroup *RLocatii = nullptr, *RSubunit = nullptr, *RModLivrare = nullptr;
    TEdit *ECodBare = nullptr;
    TCheckBox *CCantaribil = nullptr;

    // The grid's column bound to a field (none when the grid has no such column).
    TQlvDBColumn *Coloana(const String &Camp);
    // The field of the source query, by name without regard to case (none when the view lacks it).
    TField *CampSursa(const String &Camp) const;

    // ==== taking quantities, validation on close, generation of the lines, links and prices
    // Binds the engines, applies what the document holds, shows the grid (or generates at once) and generates.
    bool DoSelectAvizCmd();
    void InitPrelObjContext();
    void InitPrelUMSContext();
    void AfiseazaTotal(TObject *Sender);
    void InfoArt();
    void FiltreazaDupaLocatii();
    void FiltreazaDupaSubunitati();
    void CalcPreluatUM();
    void CalcPreluatUM1();
    // The result lists (agents, remarks, notes, invoices, internal orders, rates) from the taken rows.
    void GetListe(bool Agenti, bool Obs);
    void DSAvizeDataChange(TObject *Sender, TField *Field);
    void BselecttClick();
    void BUnSelecttClick();
    void AvizeGridDblClick();
    void AvizeGridKeyDown(uint16_t &Key);
    void BStartClick();
    void BSediuComeback();
    void QlvDBEditFormCloseQuery(bool &CanClose);
    void QlvDBEditFormClose();
    // The brush and font of a cell of the source grid: production level, delivery from stock, delivery type.
    void AvizeGridDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                            uint32_t State, bool &Painted);
    // Writes or updates one line and one link per taken row; a row set back to 0 loses its lines.
    void GenereazaInregistrari();
    // The price of the line generated from the current source row, and the invoicing rate it uses.
    double GetPretPreluat();
    double GetCursFacturare();
    // The price of a production-order row from the value of its product.
    void GetPretProdus();
    // The inner select of the input-note view on PostgreSQL.
    String V_AVIZE_INTRARE_EXTXXX();
    // A clone cursor over the link table (deleting through it deletes the link).
    TDataSet *DocLinkClone();
    // What the links take from the rows (Semn 1) or give back (-1), rebuilding the equivalents the taken lines
    // imply; the automatic price buttons; the grid's edit-button action; the return steps of a new line.
    virtual void PerformLink(TDataSet *aDocLink, int Semn);
    // The automatic unit prices of a hand-over's taken rows, by the button that asks for them.
    virtual void PretAutomat(TQlvGlassButton *Buton);
    // An integral hand-over: each product's value over its taken quantity, or the order's value spread by the
    // specific quantities; the internal order's price.
    void BPretClick();
    void BPretDezagregClick();
    void BPretCmdClick();
    // The receipt a reversal takes its lines from, chosen in the input documents' search; the choice names it on
    // BDoc and opens its lines.
    void BDocClick();
    void ChooseDocIntrare(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // The search button, a double click on the filter row (applies it) and leaving the row.
    void BSearchClick();
    void GFilterDblClick();
    void GFilterExit();
    // The edit button of the grid: the equivalents of the row, or its delivery from stock.
    virtual void AvizeGridEditButtonClick();
    // A returned input line: marked with its document and custody and delivered from exactly its stock position
    // (a new reception at the reference price first when the firm returns at the last changed price).
    virtual void LivrareRetur();
    // The lines of the current row's equivalents: new ones added, changed ones rewritten, dropped ones removed.
    virtual void CheckLagaturiEchivalente();

    // ---- equivalent articles
    // The stock delivery now requested is for an equivalent; an automatic delivery from stock is running.
    bool GenerareDinEchivalente = false, PrelAutomataDinStoc = false;
    // Echivalente (and its clone) show the current source row's equivalents only, or every row again.
    void FilterEchivalente();
    void UndoFilterEchivalente();
    // The equivalents dialog on the current row (a row must be taken first).
    void PreiaEchivalenta();
    // Copies the current row's equivalents to the rows below of the same article, taken and without any.
    void MultiplicaEchivalentaCurenta();
    // Title button of the equivalents column: asks, then copies downwards.
    void EchivalentaTitleButtonClick();
    // Title button of the delivery column: every row marked for it delivered from stock, in the chosen mode.
    void LivrareAutomataDinStoc();
    void RModLivrareClick();
    // The clone of Echivalente that appends while the table is filtered.
    TMemTable *EchivalenteClone();

    // ---- grid commands
    // Reversal of supplier orders: the chosen receipt's quantities spread over the open order lines of their
    // articles, recorded in FManStornoCmdF.
    void BintrariClick();
    // The minus key passes only where negatives are allowed and the row's initial rest is below 1.
    bool PermisNegative();
    void AvizeGridKeyPress(char16_t &Key);
    // The row's units per piece to the quantity engines; the delivery cell editable on marked rows only.
    void DSAvizeRecordChanged();
    // Title buttons of the second-unit columns: every rest taken in the second unit, or every such quantity cleared.
    void CantUMsTitleButtonClick();
    void PreluatUMsTitleButtonClick();
    // The self-test of the source views: opens the views numbered 1-23 with every optional branch built, writes
    // the failing numbers to the error file (deleted first) and answers them.
    std::vector<int> TestViews(const std::vector<int> &Numere);
    // The view numbers of a choice of the self-test's list: 0 all, 1 those of the error file, 2-24 one view.
    std::vector<int> NumereTestViews(int Alegere);
    String FisierTestViews();
    void BTestViewsClick(TObject *Sender);
    // The promised, or the not-arrived, order quantities of the current row's article at the reference date.
    void BPromiseClick();
    void BNesositeClick();
    // Raised while the caller's deletion handler runs at the chooser's request.
    bool DeleteFromSelAvizCmd = false;
    // The storno's input lines were chosen from the input documents (no distribution over them).
    bool FromIntrari = false;
    int32_t CodLinieStinsa = 0;
    int32_t FZileDifTermen = 0;
    int32_t Comisionar = 0, CodPersC = 0, Gratie = 0, PretCuAmanuntul = 0;
    double Majorari = 0;
    TRichEdit *RE = nullptr;

private:
    // ---- state of one generation run
    int64_t ObiectOriginal = 0;
    double PrelObiectOriginal = 0, PURef = 0, PUMax = 0;
    int64_t UMPrinc = 0;
    bool EvenimentePreluare = false;
    std::unique_ptr<TMemTable> FDocLinkClone;
    void LeagaEvenimente();
    // Takes the whole rest of every row, or gives every row back.
    void TotRandurile(bool Preia);
    // The taken quantity converted between the main and the specific unit, rounded to the target unit.
    void ConvertesteUM(bool LaPrincipala);
    bool Valideaza();
    bool ValidareFacturabile();
    void DistribuieStorno();
    bool ConditieSchimbareOrdine();
    void CheckLegaturi(int64_t LinieStinsa);
    // Composite articles and improvements keep (or break) their links their own way; false for other kinds.
    bool LegaturiSpeciale(int64_t LinieStinsa, bool Rupe);
    // The caller's deletion handler on the current line, the flag raised; false without a handler.
    bool StergePrinApelant();
    void CheckLegaturiObiectOriginal(int64_t LinieStinsa);
    void RupeLegaturiObiectOriginal(int64_t LinieStinsa);
    void RupeToateLegaturile(int64_t LinieStinsa);
    // The equivalents' lines of one source row, a step of the generation of its lines.
    void CheckLegaturiNoiEchiv(int64_t LinieStinsa);
    void AdaugaArtEchiv();
    void CheckCantArtEchiv();
    void CheckPretArtEchiv();
    void RupeLegaturiAnulate(int64_t LinieStinsa);
    std::unique_ptr<TMemTable> FEchivClone;
    bool PozitionareDocLink(int64_t LinieStinsa, int64_t aCodObiect);
    void Adauga();
    void CheckCant(double Cant);
    void CheckPret(double Pret);
    bool ConditieModificare();
    bool ConditieModificarePret();
    void CheckIndexFields();
    void ScrieLinkSursa();
    void CheckLegaturiArticolCompus(int64_t LinieStinsa);
    void AdaugaMateriale();
    void CheckLegaturiImbMF(int64_t LinieStinsa);
    void RupeToateLegaturileArticoleCompuse(int64_t LinieStinsa);
    void RupeToateLegaturileImbMF(int64_t LinieStinsa);
    void StergeToateMaterialele();
    String NumeColImbMFLink();

private:
    void CreeazaControale();
    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void CereDataStart();
    void DeschideSursa();
    void LimiteazaLaRezervari();
    void SchimbaMonedaDoc();
    void FormateSiIndecsi();
    void CaptionTipDoc();
    void ReguliColoane();
    void TitluriLaShow();
    void RLocatiiClick();
    void RSubunitClick();

    // ==== quantities taken by barcode, scale labels, internal-order labels and spreadsheet files
public:
    int32_t FModScanare = 0;
    // Filters of the distribution (0 and empty: none); a spreadsheet import sets them from each of its rows.
    double glb_PU = 0, glb_D1 = 0, glb_D2 = 0, glb_D3 = 0;
    String glb_NrCmd;
    // The quantity of each entry of ListNepreluate, by its position.
    std::vector<double> CantNepreluate;
    TLabel *LKG = nullptr;
    // The grid and the close buttons usable only with the mode off; the barcode edit and scale box only with it on.
    void SetModScanare(int32_t Value);
    // One scan of ECodBare, by the label format; the edit is cleared and focused again in every case.
    void PreiaCantCodBare();
    // The article object of a scanned code (0 when unknown); a packaging code gives its parity too.
    int64_t GetCodObiect(const String &Cod, double &Paritate);
    // Spreads Cant over the open rows of the article under the filters; Cant ends as what no row took, remembered
    // in ListNepreluate when MemoNedescarcate, else reported.
    void DoPreluareCantitate(int64_t CodObiect, double &Cant, bool MemoNedescarcate, const String &NrLansare);
    // Internal-order labels: each scan of the label window takes one unit on the open rows of its order line.
    void BScanCMDIntClick();
    void OnScanCodProdMat(const String &Eticheta);
    // True when some row took a unit.
    bool DoPreluareFromLinieDoc(int64_t CodLinieDoc);
    // The spreadsheet import: the layout file, the open dialog, then the file's rows distributed.
    void BImportXLSClick();
    // The rows of one spreadsheet distributed; false (after its messages) when the file or its layout is refused.
    bool ImportCantitatiXLS(const String &Fisier);
    // The lines of the untaken-quantities window: name, "   cantitate  " and the quantity.
    std::vector<String> LiniiNepreluate() const;

private:
    void LeagaScanare();

    // ==== the stock panel following the current row, and the resize
public:
    // With the stock panel shown, the current row's article stock at today's date.
    void ViewNesositeAfterScroll();
    void ScrieInfoStoc();
    void QlvDBEditFormResize();

private:
    void LeagaInfoStoc();

    // ==== hand-over prices from the production order's real consumption and labour
public:
    // BPretNirStoc1 and BPretCoef (the latter raising the recipe labour by the indirect coefficient): every taken
    // row priced from the real consumption, 0 where no rule applies.
    void BPretNirStoc1Click(TQlvGlassButton *Buton);
    // The same with the net labour of unfinished production.
    void BPretManNetClick();
    // Every row: a taken product at the purchase value of the consumption plus the realised labour over all that
    // is handed over, the others 0.
    void BPretMatManClick();
};

extern TESelAvizCmd *ESelAvizCmd;

// Production rows ordered by level within each client order line (hand-overs, kind 7: the deepest first from 1;
// consumption: from 0), the unit parity forced on rows counted in the article's unit, and the taken quantities
// filled from a production report with its equivalents. Any table may be null.
void SolveParitateAndPrioritateNivelProductie(TDataSet *aTbl, TDataSet *aTblAlimentare,
                                              TDataSet *aTblAlimentareSuplim, TDataSet *aTblEchiv,
                                              TDataSet *aTblAlimEchiv, bool DoNivel, bool DoParitate,
                                              int32_t TipDoc);

// The quantity of an article the chooser could not take, kept as the object of its entry in ListNepreluate.
struct TCantNepreluata : public TObject
{
    explicit TCantNepreluata(double aCant) : Cant(aCant) {}
    double Cant = 0;
};
