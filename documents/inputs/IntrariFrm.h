#pragma once
// The working window of every input document of the input documents module (IntrariDB): the context it hands
// to its line engines, the VAT rule by document kind, the supplier choice, the article choice on a line, the
// lines taken from orders, delivery notes, terminals and weighings, and what the window shows by document kind.
// The document kind is the module's Tag. The window owns its engines; the module reaches them through
// IntrEditForm.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "integrations/DetaliiET.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TControl;
class TDataSet;
class TDataSource;
class TDocArticole;
class TDiscountObj;
class TIntrariDB;
class TIoArt1LunaView;
class TIoArtLuna;
class TLabel;
class TMenuItem;
class TNIR_LIVR_Obj;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBDataSource;
class TQlvDBDataViewProps;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvTabSheet;
class TESelAvizCmd;
class TESelArtContract;
class TImportLiniiDoc;
class TIesRosuDB;
class TQlvDBDataViewInfo;
class TRichEdit;
class TStornoAvans;
class TStornoGarantie;
class TStringList;
class TValidareCont;
class TValidarePartener;
class TWinControl;
class TQlvDBDataConnection;
class TFrmRelatieUMSpec;
class TField;
// inp131
class TESelArtOferta;
class TValidareSubunit;
class TForm;
class TActualizareFromOferta;
class TObligAvize;
class TObligPIF;
class TObligPIFElement;
class TQlvDBDefNavigatorToolbar;
class TQlvNetscapeToolbar;
class TRelatieUMSpecObj;
class TSpeedBtnObj;
class TBCS;
class TListDoc;
class TQlvListDlg;
class TQlvListeDoc;
class TESelArtBCAR;
class TESelArtCantar;
class TMemTable;
class TQlvDBActiveRadioGroup;

class TFrmIntrari : public TQlvDBEditForm
{
public:
    explicit TFrmIntrari(TComponent *AOwner);
    ~TFrmIntrari() override;
    String ClassName() const override { return "TFrmIntrari"; }

    // ---- top bar and header ----
    TPanel *PTop = nullptr, *PTopDoc1 = nullptr, *PTopDoc1L = nullptr, *PTopDoc1C = nullptr, *PTopDoc1R = nullptr,
           *PanelNrDoc = nullptr, *PGestProd = nullptr, *PDelegat = nullptr, *Panel32 = nullptr, *PPart = nullptr,
           *PMoneda = nullptr, *PTaxe = nullptr, *PTipAE = nullptr, *PTipPF = nullptr, *PTVAIncasare = nullptr,
           *PSAFT = nullptr, *PScadente = nullptr, *PCantar = nullptr, *CuCantar = nullptr, *PBottDoc1 = nullptr,
           *PanelValTot = nullptr, *LAdaos = nullptr, *PPlati = nullptr;
    TQlvPaintedPanel *PValoare = nullptr, *PTVA = nullptr, *PValDoc = nullptr, *PTotalDePlata = nullptr,
                     *PRestPlata = nullptr;
    TQlvDBLookup *BPart = nullptr, *BCodFiscal = nullptr, *BSediu = nullptr, *BSubunit = nullptr,
                 *BGestProd = nullptr, *BAgent = nullptr, *BCarnetDoc = nullptr, *BMoneda = nullptr,
                 *BCursSuplim = nullptr;
    TQlvDBActiveEdit *RSerieDoc = nullptr, *RNrDoc = nullptr, *RData = nullptr, *RNrAviz = nullptr, *RCurs = nullptr,
                     *RObs = nullptr;
    TLabel *LNrAviz = nullptr, *lTipSAFT = nullptr;
    TQlvDBActiveCombo *cmbTipTVA = nullptr, *cmbTipTranz = nullptr, *cmbTipTranzAE = nullptr,
                      *cmbTipTranzPF = nullptr, *TipSAFT = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *Ordonantare = nullptr, *DVOT = nullptr, *Custodie = nullptr,
                         *CFactSimplif = nullptr, *CExportVUZ = nullptr, *CSplitTVA = nullptr,
                         *TVAIncasare_F = nullptr, *TVAIncasare = nullptr;
    TQlvGlassButton *BExtIntr = nullptr, *BAddSpec = nullptr, *BTermen = nullptr, *BDiscount = nullptr,
                    *bTaxDecl = nullptr, *bAddArt = nullptr, *BDelArt = nullptr, *BEtichete = nullptr,
                    *BTransport = nullptr, *bPrintAutoFact = nullptr, *BPrintFise = nullptr;

    // ---- pages and grids ----
    TPageControl *PCIntrari = nullptr;
    TQlvTabSheet *TbDoc = nullptr, *TbReceptie = nullptr, *tbLivrare = nullptr, *TbPlata = nullptr;
    TQlvDBGrid *LArtDoc = nullptr, *LNirStoc = nullptr, *LNir = nullptr, *LLivrTot = nullptr;
    TQlvDBDataSource *DsIntrari1 = nullptr, *DsNIR = nullptr, *DsNirStoc = nullptr, *DsLivr = nullptr,
                     *DsLivrTot = nullptr;
    // partner, its locations and fiscal codes, all management units, cost centres: each holds one use of its
    // module's view
    TQlvDBDataConnection *DCPart = nullptr, *DsLocatii = nullptr, *DSCodFiscal = nullptr, *DCAllGest = nullptr,
                         *DCCentreCost = nullptr;
    TDataSource *DSExtMaster = nullptr, *DSExtDetail = nullptr;

    // ---- menus ----
    TPopupMenu *PopUpAdd = nullptr, *PopupNirStoc = nullptr;
    TMenuItem *PrelDifNC = nullptr, *Facturaretaxe1 = nullptr, *Anularetaxe1 = nullptr, *Facturareavans1 = nullptr,
              *Preluarepreturidincontracte1 = nullptr, *Preluarepreturidinoferte1 = nullptr,
              *Generarepozitiiinrosu1 = nullptr, *Generarepozitiiinrosupentruarticolul1 = nullptr,
              *ImportOferte = nullptr, *ImportContracte = nullptr, *ImportfacturiOMV1 = nullptr,
              *Stornaresirefacereliniiaviz1 = nullptr, *PreiadinIesSub1 = nullptr,
              *Actualizarepreturidindocumentuldeiesirecatresubuniiate1 = nullptr, *Scanarecomenziinterne1 = nullptr,
              *ImportdelainterfataBCS1 = nullptr, *BSplit = nullptr, *Inregistrarereclamatie1 = nullptr,
              *Listareetichetaarticolcurent1 = nullptr, *ListareetichetearticoleNIR1 = nullptr;

    // ---- engines and validators (owned) ----
    TDocArticole *DocArtObj = nullptr;
    TNIR_LIVR_Obj *NIR_Negru = nullptr, *NIR_Rosu = nullptr;
    TDiscountObj *DiscObj = nullptr;
    TValidarePartener *ValidarePart = nullptr;
    TValidareCont *ValidareCont = nullptr;
    TIoArtLuna *ValidareIoArt = nullptr;
    TIoArt1LunaView *ViewIoArt1 = nullptr;
    // storno objects of the document's obligations (not owned here: the obligations object holds them)
    TStornoAvans *StornoAvans = nullptr;
    TStornoGarantie *StornoGarantie = nullptr;
    // the source-document selection while one take-over runs
    TESelAvizCmd *SelAvizCmd = nullptr;
    // the contract and the offer selections while their take-over runs (their current line is the one just taken)
    TESelArtContract *SelContract = nullptr;
    TESelArtOferta *SelOferta = nullptr;

    // ---- state ----
    double FRestPlataDoc = 0, PretRidicata = 0;
    bool CheckFurnizorFaraRO = true, flgFromImport = false, FromKStoc = false, SkipRelatieUM = false,
         MifixWay = false, ImportNC = false, fromCereProcAdaos = false, CerePretInreg = false,
         PrelDinContract = false, PrelDinOferta = false;
    int64_t ContServFactInAsteptare = 0, CodDestCantar = 0;
    int32_t DataProd = 0, ZileAchiz = 0, ContFactAsteptare = 0;
    // the kind's extension tables, by name (the module's tables of that name are bound when they exist)
    String ExtMaster, ExtDetail;

    TIntrariDB *Modul() const;
    int32_t TipDoc() const;
    // A firm constant by symbol; Implicit when the firm has none.
    static int64_t Constanta(const String &Simbol, int64_t Implicit = 0);
    static double ConstantaFloat(const String &Simbol, double Implicit = 0);
    static String ConstantaText(const String &Simbol);

    // ---- life (the least of it: creation makes the engines, show sets their contexts) ----
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);

    // ---- document context ----
    void InitDocArtContext();
    void InitNirNegruContext();
    void InitNirRosuContext();
    void InitDiscObjContext();
    void CalculeazaTVA(double Valoare, double ProcTVA, double &TVA);
    void CalculeazaTVANirStoc(double Valoare, double ProcTVA, double &TVA);
    bool DocumentFaraTVA();
    void SetCursDocument();
    void SetRestPlata(double Value);
    void GetTipLinieServiciu(int64_t ContServiciu, QChar &CharServiciu);
    void AfterSelectGest(TObject *Sender);
    void DCPartConnect(TObject *Sender);
    void AfterPartenerSelectat(TDataSet *DataSet);
    void DoAfterFurnSelectat(TDataSet *DataSet);
    void Sincronizare_Intrari1_Nirstoc(TDataSet *DataSet1, TDataSet *DataSet2);
    void Sincronizare_Intrari1_LivrTot(TDataSet *DataSet1, TDataSet *DataSet2);
    void NirAfterScroll(TDataSet *DataSet);
    void LivrAfterScroll(TDataSet *DataSet);
    void Inregistrarereclamatie1Click(TObject *Sender);
    // Services the later share of the window refines.
    virtual bool ExclusCalculTVAAviz();
    virtual bool ImplicitCuTVAIncasare();
    virtual void AfterLocatieChoosen(TDataSet *DataSet);
    virtual double ConstProcAdaos();
    virtual bool DiscountContract();
    virtual void SolveDiscountContract(TWinControl *Control, bool Force);
    virtual void PreiaDeLaCantar(TDataSet *DataSet);
    virtual bool CanEditPUMaximal();
    virtual bool AnalizaPretVanzare();
    virtual void BDelArtClick(TObject *Sender);

    // ---- visual context by kind ----
    void SetVisualContext();
    void CheckColumnNirStocHidden(TQlvDBColumn *Column, bool &isHidden);
    void CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden);
    TQlvDBColumn *Coloana(TQlvDBGrid *Grid, const String &Field) const;

    // ---- article choice ----
    void checkRequirementsForTaxConstraints();
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    void AfterArticolSelectat(TDataSet *DataSet);
    void ShowArtInfo(TRichEdit *InfoText);
    void InfoPretRidicata(TRichEdit *Lista);
    void SolveGestImplicita();
    bool ConditieCereGestiune();
    void PreiaInfoDinOferteContracte();
    // One prompt of the shared data panel over Field of Sursa; true when confirmed (the table is then posted).
    bool Cere(TDataSource *Sursa, const String &Field, const String &Text, TQlvDBDataViewProps *Props,
              TControl *Ancora, bool Masca);

    // ---- unit relations, prices, weighing, labels ----
    void GetCantFromRelatiiUM(bool aKStoc);
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);
    bool PreiaInfoPretcuRidicata();
    void BagaPretCuRidicata(TQlvDBDataViewProps *Props);
    bool Cantaribil();
    bool AreCodDestCantar();
    void GetPretProductie();
    void Listareetichetaarticolcurent1Click(TObject *Sender);

    // ---- lines from orders and delivery notes ----
    void SelecteazaAvizeComenzi();
    void AfterLinieComandaImportata(TDataSet *DataSet);
    void PropagaExtDinFAst(int64_t CodIntr);

    // ---- lines from terminals, files and weighings ----
    // the record of the exchange object that imports (its texts in the exchange record's order; empty: none)
    std::unique_ptr<TStringList> DateLinieBCS, DateLinieBCS_XLS, DateLinieBCS_OMV;
    String TaraBCS_OMV;
    void BeforeBCSImpStart(TObject *Sender);
    void AfterBCSImpStop(TObject *Sender);
    void AfterLinieBCSImportata(TDataSet *Dataset);
    void AfterLinieBCS_OMV_Importata(TDataSet *Dataset);
    void AfterLinieBCARImportata(TDataSet *Dataset);

    // ---- transport and printed lists ----
    void BTransportClick(TObject *Sender);
    void bPrintAutoFactClick(TObject *Sender);
    void BPrintFiseClick(TObject *Sender);

    // ---- the window's second share: structure, life, page rules, line changes, navigator ----
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvDBActiveCheckBox *ChkBlocat = nullptr, *ChkAnulat = nullptr, *cFaraPlata = nullptr, *CAutoFacturare = nullptr,
                         *PeClase = nullptr;
    TLabel *LAutoFacturare = nullptr, *LPreluatDVI = nullptr, *LDimensiuni = nullptr;
    TPanel *PIntrastat = nullptr, *PSuplimente = nullptr, *PSupl = nullptr, *PDezasamblare = nullptr,
           *PNMVS = nullptr, *PCursNIR = nullptr, *PSoldDoc = nullptr, *PETransp = nullptr, *PET = nullptr;
    TQlvNetscapeToolbar *PBtn = nullptr;
    TQlvGlassButton *BModiPret = nullptr, *BContract = nullptr, *BTransportator = nullptr, *BJurnal = nullptr,
                    *modificaObsBtn = nullptr, *BWiz = nullptr, *BQuelvar = nullptr, *BLink = nullptr;
    TQlvDBGrid *LPUAviz = nullptr;
    TQlvDBDataSource *DsLivr1 = nullptr, *DsDVI = nullptr, *DSDezasamblari = nullptr, *DSSuplim = nullptr,
                     *DsObligPIF = nullptr;
    TDataSource *DsIntrariF = nullptr, *DsIntrariAE = nullptr;
    TPopupMenu *PopupTVA = nullptr, *PopupLink = nullptr, *PopupQuelvar = nullptr;
    TMenuItem *FortareTVA1 = nullptr, *FortareTVA2 = nullptr, *FortareTVAz1 = nullptr, *ImportdinSABLON1 = nullptr,
              *AnularelegaturaBCAR1 = nullptr, *ImportArtIesiri1 = nullptr, *ImportArtTransferuri1 = nullptr,
              *Generareaviz1 = nullptr, *ViewTables = nullptr, *Salvareintermediara1 = nullptr,
              *SalvareDate = nullptr, *Restaurare = nullptr, *ImportdinformatXLS1 = nullptr,
              *SalvareSABLONnou1 = nullptr;

    TSpeedBtnObj *SpeedBtnObj = nullptr;
    TRelatieUMSpecObj *UMSpecObj = nullptr;
    class TLivrare *Livrari = nullptr;
    TObligPIF *Scadente = nullptr;
    TObligPIFElement *ScadentaElemFurn = nullptr, *ScadentaElemAvans = nullptr, *ScadentaElemGarantie = nullptr,
                     *ElemAvizFurn = nullptr;
    TObligAvize *ObligAvizeFurn = nullptr;
    TBCS *BCS = nullptr, *BCS_OMV = nullptr, *BCS_XLS = nullptr;
    TValidareSubunit *ValidareSubunit = nullptr;
    // the management-unit choice of receptions
    class TValidareGestiune *ValidareGest = nullptr;

    bool Activated = false, StornoAvize = false, ScadenteAutomate = false, ConstCanEditPUMAximal = false,
         LegaturaCmdF = false, LegaturaCmdIntrProd = false, WarnIntrExt = false, TVAIncasare_FromIstoric = false,
         FUrmarirePUVAL = false, AvizSubReadOnly = false, AmAccesLaLunaBlocata = true, DoarObligatiiNegative = false,
         TVAOn = true, DuriReadOnly = false;
    int32_t ContServtransp = 0, TipListEt = 0;
    TQlvTabSheet *OldTab = nullptr;
    // re-entry guards of the line handler
    bool SkipDtCh = false, flgFromModiPU = false, flgFromModiPretUM1 = false, flgRecalculTaxe = false,
         FromPUCalcAutomat = false, SkipNirStocDataChange = false;
    bool GuardPropagaPret = false, GuardPretScris = false, GuardRevertTVA = false, GuardTVAPret = false,
         GuardRevertPU9 = false;

    void QlvDBEditFormActivate(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);
    void QlvDBEditFormDestroy(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void QlvDBEditFormKeyDown(TObject *Sender, uint16_t &Key, TShiftState Shift);
    void PCIntrariChanging(TObject *Sender, bool &AllowChange);
    void PCIntrariChange(TObject *Sender);
    void PeClaseChanging(TObject *Sender, bool NewState, bool &AllowChange);
    // The user's page change: asked, made, then the page rules.
    bool SchimbaPagina(TQlvTabSheet *Pagina);
    void StergeIntrProdLink();
    void CheckObiecteEditabile();
    bool chageEnableControlChilds(bool newState, TWinControl *ControlToDisable, TStringList *Exceptions);
    bool GestActEditabil();
    void SetCommonInfo() override;
    void ReadChild() override;
    void WriteChild() override;
    // The VAT regime entries of the document's kind and working month.
    void FiltreazaTipTVA();
    // Calls of other shares of the window; until they are built they do nothing.
    virtual void AfterMasterTableRecordChanged();
    virtual void GetCursValutar();
    virtual void EnableScadente();
    virtual void SolveSuplClase();
    virtual void InitCantar();
    virtual void CheckExtensiiIntrare();
    virtual void CompleteazaDinRaportare();
    virtual void CompleteazaDinFactura();
    virtual void PrintEticheteAutomat();
    virtual void EvalueazaTransportDistribuit();
    virtual void PlataCompensare();
    virtual void bColeteClick(TObject *Sender);
    virtual bool PreluateCantarBCAR();

    // ---- line field changes ----
    void DsIntrari1DataChange(TObject *Sender, TField *Field);
    void Intrari1AfterScroll(TDataSet *DataSet);
    double GetCantUM1();
    void CalculeazaPretIntr1(int64_t CodIntr1);
    bool ConditieCamp(TField *Field);
    bool LinieAvizCuComanda();
    void PropagaPretAchizInLivrTot();
    void CheckResetCC();

    // ---- navigator and document commands ----
    void QlvDBDefNavigatorToolbar1BeforeOperation(TComponent *Owner, TQlvDBNavigatorOperation op);
    void QlvDBDefNavigatorToolbar1AfterOperation(TComponent *Owner, TQlvDBNavigatorOperation op);
    void CheckDocBlocat();
    void GetLastIntr1IndexLocal();
    void BJurnalClick(TObject *Sender);
    void ViewTablesClick(TObject *Sender);
    void Salvareintermediara1Click(TObject *Sender);
    void SalvareDateClick(TObject *Sender);
    void RestaurareClick(TObject *Sender);
    void DsDVIDataChange(TObject *Sender, TField *Field);
    void CheckNIR();
    bool ExistaImbMifix();
    void CreazaTmpCarnete();
    bool ConfirmareExportVUZ();
    void DoExportVUZ();
    bool InEditare() const;

    // ---- header: field changes, record changes, the partner ----
    TQlvGlassButton *BValidCF = nullptr, *BBanca = nullptr;
    TQlvDBDataConnection *DCBank = nullptr;
    TLabel *LLei1 = nullptr, *LLei2 = nullptr;
    TQlvDBActiveCheckBox *CFaraReg = nullptr;
    int64_t OldPart = 0, OldMoneda = 0, OldTipTVA = 0;
    double OldCurs = 0;
    // rate of the balance currency for following currency purchase prices (never 0)
    double FCursBalantaValuta = 1;
    bool ReceptieBlocata = false, OperareBlocata = false;
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void BaseDSRecordChanged(TObject *Sender);
    void BaseDSStateChange(TObject *Sender);
    void BPartClick(TObject *Sender);
    void BPartComeback(TObject *Sender);
    void PropagaDataDoc(TDateTime DataDoc);
    void CheckIstoricCodFiscal(int64_t aCodFiscal);
    void BCodFiscalClick(TObject *Sender);
    void BValidCFClick(TObject *Sender);
    void SubunitValid(TDataSet *DataSet, bool &CanSelect);
    bool DocumentFaraPlataIncasare() const;
    // The value the obligations are owed: less the VAT of reverse-charge lines given, without VAT under reverse
    // charge.
    double ValDocObligatii(double TVALiniiInverse);
    void SetValDocScadente();
    void SetValDocObligAvize();
    void ValidareNrDoc();
    bool CanChangeTipTVA();
    // ---- currency and rates ----
    void BMonedaClick(TObject *Sender);
    void BMonedaComeback(TObject *Sender);
    void BMonedaTextChange(TObject *Sender);
    void RCursEnter(TObject *Sender);
    void RCursKeyPress(TObject *Sender, char16_t &Key);
    void RCursKeyDown(TObject *Sender, uint16_t &Key, TShiftState Shift);
    void BBancaClick(TObject *Sender);
    void SelectCursBanca(TObject *Sender, int MonedaFld, int CursFld);
    void DCBankConnect(TObject *Sender);
    // The banks search at the button: true with Banca when the user picked one.
    virtual bool CautaBanca(int64_t &Banca);
    // The rate may be changed: no settled obligations and not regularised (each refusal tells its message).
    bool CursModificabil();

    // ---- adding, deleting and editing article lines ----
    int64_t CodMifix = 0;
    int32_t IContPart = 0;
    String InfoMf;
    bool SuplimClase = false;
    void bAddArtClick(TObject *Sender);
    // The line the lines' source stands on, deleted when the module and the engines allow it.
    void DeleteLArtDoc(TDataSource *Sursa);
    void LArtDocEditButtonClick(TObject *Sender);
    // The cell command of a column of the current line (the grid's cell button names its column).
    void ComandaColoana(const String &Camp, TControl *Ancora);
    void SchimbaContIoPart(TControl *Ancora);
    static bool IContValid(int32_t ICont);
    bool PreluataPeModiPret();
    void SelectMF(TControl *aControl);
    void SelectAuto(TControl *aControl);
    void DoBeforeSelectContServ(int64_t CodCont, bool Quiet, bool &CanSelect);
    void LArtDocBeforeUpdateData(TObject *Sender, String &aText);
    void LArtDocErrorUpdateData(TObject *Sender, String &aText);
    void StartAutocomplete(TObject *Sender, bool &CanModify);
    void CheckCanAutoCompleteCol(TObject *Sender, bool &CanModify);
    void AfterLineCompleted(TObject *Sender);
    // The value asked by the value button (true when confirmed); the dialog of the suite.
    virtual bool CereValoare(double &Valoare);

    // ---- which columns of the current line may be edited ----
    void DsIntrari1RecordChanged(TObject *Sender);
    // columns the document kind keeps closed whatever the line (upper case)
    std::set<String> ColoaneInchiseTip;
    bool ConstantaLegatura() const;
    bool EsteProdus();

    // ---- internal-order links of lines ----
    TQlvDBDataConnection *DCCmdInt1 = nullptr, *DCCmdInt = nullptr, *DCDocs = nullptr;
    // lines whose accepted order rest the user asked to settle (the mark stays off the contract number)
    std::set<int64_t> LiniiStingRestCmd;
    bool CheckReparatii(int64_t CodObiect);
    // Links the current line to the internal-order line of Ales (code 0: unlinks it).
    void LeagaComandaInterna(TDataSet *Ales);
    // Every line relinked to the internal order of Comanda (its CodComanda, NrDoc and PrefixDoc).
    void RefaLinkStruct(TDataSet *Comanda);
    void LArtDoc_NrCmdInt1_TitleButtonClick(TObject *Sender);
    void CmdIntButonClick(TControl *Ancora);
    // The search of a lookup at the control, positioned at Cod: true when the user chose a row (the view's
    // current record).
    virtual bool AlegeDinCautare(TQlvDBDataConnection *Dc, TControl *Ancora, int64_t Cod);

    // ---- receptions and received stock lines ----
    int64_t OldNirGest = 0;
    void bAddNIRClick(TObject *Sender);
    void bAddNirStocClick(TObject *Sender);
    void BDelNIRClick(TObject *Sender);
    void DeleteLNirStoc(TDataSource *Sursa);
    void DsNIRDataChange(TObject *Sender, TField *Field);
    void DsNIRRecordChanged(TObject *Sender);
    void DsNirStocRecordChanged(TObject *Sender);
    // Whether the current reception may take GestNoua: asked before the unit is taken (OldNirGest refreshed).
    bool BeforeSelectareGestiune(int64_t GestNoua);
    void LNirOperatClick();
    void BPerisabClick(TObject *Sender);
    void ActualizeazaPUVAL();
    void CalculeazaCantUM2NIRSTOC();
    void PropagaParitateInNirSer();
    void DsNirStocDataChange(TObject *Sender, TField *Field);
    // The article line's price per first additional unit from its received quantities in that unit.
    void PretUM1DinReceptie(int64_t CodIntr1);
    // A lot's expiry given to the stock line's only serial row.
    void ExpirareInSerie();
    // The class of a stock line among the classes the supplements are distributed over.
    void ClasaInSuplimente(const String &Clasa);

    // ---- sale prices and markup of received lines ----
    // The unit cost of the current stock line: purchase price and its share of the supplement.
    double CostUnitar() const;
    double CalculAdaosLaVanzare();
    double CalculPretVanzare(TDataSet *NirStoc, double Adaos);
    int RotPretV(int64_t CodObiect, int64_t CodCatPret);
    void PreiaInfoCatPretVanzare(int64_t CodGest, int64_t CodObiect);
    void LNirStocColumns26TitleButtonClick(TObject *Sender);
    // The subunits chosen for the price-list update (false when the picker is closed without a choice).
    virtual bool AlegeSubunitati(std::vector<int64_t> &Coduri);
    // The update question of the price lists (the dialog of the suite).
    virtual bool ConfirmaActualizarePreturi();

    // ---- deliveries of the negative lines ----
    void bAddLIVRClick(TObject *Sender);
    void bAddLivrTotClick(TObject *Sender);
    void BDelLivrClick(TObject *Sender);
    void DeleteLLivrTot(TDataSource *Sursa);
    void DsLivrDataChange(TObject *Sender, TField *Field);
    void DsLivrTotRecordChanged(TObject *Sender);
    void DsLivrTotDataChange(TObject *Sender, TField *Field);
    void LLivrTotDataDblClick();
    void LLivrTotStocRezolvatClick();
    void CheckPretAchizLivrTot();
    void PreiaPretDePeDoc();
    // Sum of quantity x purchase price of the deliveries of the article line over |Cant| (0 without quantity).
    double GetPretAchizMediu(double Cant, int64_t CodIntr1);
    // The stock picker of the current delivery line (the current document's own stock left out).
    virtual void SelecteazaDinStoc();
    void BPrelAutClick(TObject *Sender);
    void BPrintLivrareClick(TObject *Sender);

    // ---- obligations, due terms, payments ----
    TQlvGlassButton *BPlataCasa = nullptr, *BPlataBanca = nullptr, *BPlataCEC = nullptr, *BPlataPers = nullptr,
                    *BPlataCompens = nullptr, *BSold = nullptr, *BStingeri = nullptr;
    void AssignScadenteDocProps();
    void AssignObligAvizeDocProps();
    void BTermenClick(TObject *Sender);
    void DsObligPIFDataChange(TObject *Sender, TField *Field);
    void BSoldClick(TObject *Sender);
    void BPlataCasaClick(TObject *Sender);
    // The supplier is under garnishment (told to the user).
    bool PoprireANAF();
    void BStingeriClick(TObject *Sender);
    // The treasury document of a payment is generated (the treasury link's own work).
    virtual void GenereazaPlata(class TTrezorLink &Link);

    // ---- the header's remaining rules: self-invoicing, the scale take-over buttons, e-Transport ----
    TQlvGlassButton *bPrelCantar = nullptr, *bPrelBCAR = nullptr, *BPrintCustodie = nullptr,
                    *bPrintNotaCantar = nullptr;
    TPanel *PLTipFact = nullptr, *PColete = nullptr;
    TLabel *LTipFact = nullptr, *LDataStart = nullptr;
    TQlvDBActiveEdit *RDataStart = nullptr;
    // the e-Transport state of the document (declaration ids, status, UIT)
    TVarEDecl vETransp;
    void SchimbaAutofacturare();
    void TipFacturaCantar();
    void AplicaAccesLunaBlocata();
    void LocalInitTipET();
    void InitETransp();
    void SetDesignETransp();

    // ---- line cell commands: contract, service dates, weighing-ticket article, the original price ----
    TQlvDBDataConnection *DCContr = nullptr, *DCParcAuto = nullptr, *DCDelegati = nullptr;
    // The lookup of the InfoMF column for the current line: vehicles, none on a contract discount.
    void SchimbaLookupInfoMF();
    TPopupMenu *PopupPretOrig = nullptr;
    void AlegeContractLinie(TControl *Ancora);
    void LArtDocDblClick(TObject *Sender);
    // The text of the original-price menu of the current line (empty: no menu on this line or column).
    String TextPretInitial(const String &Camp);
    // Lines taken (or, editing, the current line re-taken) from weighing tickets.
    virtual void SelecteazaArtBCAR(bool Editare);

    // ---- advance invoicing ----
    TQlvDBDataConnection *DCAvans = nullptr;
    void Facturareavans1Click(TObject *Sender);
    // A "V" line of the advance article CodObiect; false when the article has no record in the month.
    bool AdaugaLinieAvans(int64_t CodObiect);
    void DCAvansConnect();
    // The advance value asked when the article gives no price (false when cancelled).
    virtual bool CereValoareAvans(double &Valoare);

    // ---- receptions: the remaining commands and lookups ----
    TQlvGlassButton *BSerii = nullptr, *bAddNIR = nullptr, *BDelNIR = nullptr, *bAddNirStoc = nullptr,
                    *BDelNirStoc = nullptr, *BRepartizareGest = nullptr, *BPerisab = nullptr;
    void BDelNirStocClick(TObject *Sender);
    void BRepartizareGestClick(TObject *Sender);
    void LNirEditButtonClick(TObject *Sender);
    void LNirStocEditButtonClick(TObject *Sender);
    TQlvDBDataConnection *DsLocatiiGest = nullptr, *DCGest = nullptr, *DCTipCont = nullptr;
    // The ordered recipes of internal production (the recipes module's list of the document's date).
    TQlvDBDataConnection *DCProdComp = nullptr;
    void DCProdCompConnect();
    // The management units of receptions: its view, the unit check before a choice and the default units after.
    void DCGestConnect(TDataSet *View);
    // The accounting types of the stock lines: its view and the month's check of a chosen type.
    void DCTipContConnect(TDataSet *View);
    // Before the storage-location search: the reception's unit and the line's location (the view reopened and
    // positioned at it).
    void OnBeforeShowLocatiiGest();
    void BSeriiClick(TObject *Sender);
    void LNirStocColumns3TitleButtonClick(TObject *Sender);
    void LNirStocColumns6TitleButtonClick(TObject *Sender);
    void LNirStocColumns11TitleButtonClick(TObject *Sender);
    void LNirStocColumns15TitleButtonClick(TObject *Sender);
    void PopUpNirstocPopup(TObject *Sender);
    // The stop-mark hint at the navigator's edit button: the document must be put in edit first.
    void ArataStopEditare();

    // ---- VAT and discount commands of the document ----
    void ChangeTVA(bool MakeNull);
    bool LinieStornoAvans();
    double TVA_TaxareInversa_Linie();
    void ForteazaTVA(double Proc);
    void FortareTVA1Click(TObject *Sender);
    void RotuntireTVAla2zecimale1Click(TObject *Sender);
    void BDiscountClick(TObject *Sender);
    // The VAT percent asked by "Fortare TVA" (false when cancelled).
    virtual bool CereProcTVA(double &Proc);
    // The article a contract discount refers to, chosen from the articles list when the firm allows it.
    virtual bool GetArtOrigFromNart(TControl *aControl, int64_t &CodObiect, String &DenObiect);

    // ---- article grid: colours and title commands ----
    TColor GetFontColor(bool HighLighted);
    void LArtDocDrawACell(TCanvas *Canvas, TQlvDBColumn *Column, bool HighLighted);
    void LArtDocColumns5TitleButtonClick(TObject *Sender);
    void Rezolva(const String &CarePret);
    void LArtDocColumns7TitleButtonClick(TObject *Sender);
    void LArtDocColumns17TitleButtonClick(TObject *Sender);
    // A stock line's cost centre by the account of its received row's accounting type.
    void CentruCostLinieStoc(TDataSet *Linie, int64_t Obiect, int64_t &Centru);
    // The cost centre of the header's agent in the document's month (0 without agent or centre).
    int64_t CentruCostAgent();

    // ---- supplementary costs ----
    void BRepartizClick(TObject *Sender);
    // The lines' value without supplement revalued by the relative difference of the reception's rate.
    double DiferentaCurs();
    void BRepSoldCClick(TObject *Sender);
    // Whether the supplement may take that account (the refusal is told).
    bool ValidSuplimCont(const String &SimbolCont);
    void DSDezasamblariDataChange(TObject *Sender, TField *Field);

    // ---- price modification from the receptions ----
    // Tip 1: the receptions' management units; 0: the units the user ticks.
    void DoModiPret(int Tip);
    TPopupMenu *PopUpTipModiPret = nullptr;
    void Preluarepreturidincontracte1Click(TObject *Sender);
    // The contract price the user picks for a line (-1: none).
    virtual int AlegePretContract(const String &Titlu, const std::vector<String> &Variante);

    // ---- generated lines and source checks ----
    // Some line still waits for its delivery notes (else it is told).
    bool CheckRestFact();
    // A credit-note difference of the view's row, taken once (the search's own choice is refused).
    void OnChooseNC(TDataSet *Rand, bool &CanChoose);
    void Anularetaxe1Click(TObject *Sender);
    // The lines of a cost-distribution template for the article, quantity and price (kind 0 splits the quantity,
    // 1 the price).
    void AdaugaLiniiSablon(int64_t CodSplitChelt, int64_t CodObiect, int32_t TipSplit, double Cant, double Pret);
    void SalvareSABLONnou1Click(TObject *Sender);
    void ImportdinSABLON1Click(TObject *Sender);
    // Lines from the outputs of the supplying subunit (type 6) or from consumption notes (type 7).
    void PreiadinIesSub1Click(TObject *Sender);

    // ---- line sources ----
    TMenuItem *Importarticoledepecomenziclienti1 = nullptr, *ImportarticoledepecomenziSA1 = nullptr,
              *Importarticoledepefacturisiavizeiesire1 = nullptr, *Importarticoledepetransferuri1 = nullptr,
              *Scannercodbare1 = nullptr;
    void ImportOferteClick(TObject *Sender);
    void ImportContracteClick(TObject *Sender);
    void SelecteazaArtContr();
    // The document date and partner are set (else asked for).
    bool DataSiPartenerImport();
    // Lines of a source-document view (of every partner) through a line importer with its selection grid.
    void ImportDinRosu(int32_t TipSursa, int32_t TipDest, TQlvDBDataViewInfo *TIesRosuDB::*View,
                       const String &Titlu);
    // Lines of client (18) or car-service (92) orders.
    void ImportCom(TObject *Sender, int32_t TipSursa);
    void Importarticoledepefacturisiavizeiesire1Click(TObject *Sender);
    void Importarticoledepetransferuri1Click(TObject *Sender);
    void Scannercodbare1Click(TObject *Sender);
    // The run of a line importer and of the contract-article chooser the commands set up.
    virtual void RuleazaImport(TImportLiniiDoc &Imp);
    virtual void RuleazaSelectieContract(TESelArtContract &Sel);
    // The improvement values of the fixed-asset lines in the scratch filter table, before the asset chooser.
    void BagaValoriMFCurenteInManevra();

    // ---- delegate and remarks ----
    void BDelegatClick(TObject *Sender);
    // The owner of the delegates to show: 0 the firm, else the partner or the carrier; -1 when cancelled or
    // the owner is missing.
    int64_t CereTipulDelegatului(TControl *Ancora);
    // The index the user chose in a list dialog at the control (-1: cancelled).
    virtual int AlegeDinLista(const String &Titlu, const std::vector<String> &Variante, TControl *Ancora);
    void modificaObsBtnClick(TObject *Sender);

    // ---- weighing of a line ----
    struct TSerieCantarita
    {
        String Serie;
        double Greutate = 0;
    };
    // The scale's weighing of the current line: its quantity (Cant when not confirmed) and the weighed serials.
    virtual double CantarireLinie(double Cant, double Paritate, double Coef, std::vector<TSerieCantarita> &Serii);
    void AnularelegaturaBCAR1Click(TObject *Sender);

    // ---- printouts ----
    TQlvGlassButton *BPrint = nullptr, *BVerso = nullptr, *BPrintCertif = nullptr, *BCertif = nullptr;
    // the label kind of the print under way
    bool EtZPL2 = false, EtEPL2 = false, EtFormat = false;
    // the measurement-sheet chooser's first use (the window's own flag)
    bool PrimaFisa = false;
    // An entry of the reception (or sheet) chooser; the first is "all" (code and number -100, unit -1).
    struct TReceptieLst
    {
        int64_t Cod = 0, Nr = 0;
        String Data;
        int64_t Gest = 0;
        bool Ascuns = false;
    };
    void CreeazaButoaneListare();
    std::vector<TReceptieLst> ConstrReceptColl();
    // Whether an entry was chosen: its code (-100 all) and unit (-1 all); Receptii: "all" preselected on a first
    // use. A new document's receptions have keys below 0, so "none" is the answer, not a code.
    bool ChooseRecept(const std::vector<TReceptieLst> &Colectie, int64_t &Cod, int64_t &GestSelect,
                      const String &Titlu, TControl *Buton, bool &PrimaData, bool Receptii);
    void GetTipEticheta(TControl *Buton);
    // One reception printed with the label flags and watermark; true when it printed.
    bool CreazaListare(int64_t CodNir, bool Verso, TControl *Buton, TQlvListeDoc *Fereastra);
    void ListareToate(int32_t IdLista, bool Verso, TControl *Buton, TQlvListeDoc *Fereastra);
    void BPrintClick(TObject *Sender);
    void PrintDocNP(TObject *Sender);
    void BPrintCertifClick(TObject *Sender);
    void bPrintNotaCantarClick(TObject *Sender);
    void BCertifClick(TObject *Sender);
    void bTaxDeclClick(TObject *Sender);
    void TipSaftClick(TObject *Sender);
    // A made list printed (Listeaza prints it; true when it printed).
    virtual bool Tipareste(TListDoc &Lista, const std::function<bool()> &Listeaza);
    // The choice of a list dialog at the control (-1 none).
    virtual int Alege(TQlvListDlg &Dlg, TControl *Ancora);

    // ---- prices from supplier orders, offers and the supplying subunit's output ----
    // The billing rate of the header asked on the data panel (true when confirmed).
    virtual bool CereCursFacturare();
    // The offer price of the current line's article for its quantity (0: none).
    virtual double PretDinOferta();
    void LPUAvizColumns4TitleButtonClick(TObject *Sender);
    void Actualizarepreturidindocumentuldeiesirecatresubuniiate1Click(TObject *Sender);
    void Pretintrare1Click(TObject *Sender);
    // The stock left on the receptions into a new price modification (13) or transfer (12).
    TMenuItem *PrelModifPret = nullptr, *PrelStocTransfer = nullptr;
    void PrelModifPretClick(TObject *Sender);
    // The generated document's header and one line per stock line with a rest (price 0).
    void GenerareDateTransf(int32_t TipDoc, TDataSet *Antet, TDataSet *Linii);
    // the article grid's menu
    TPopupMenu *PopupGrila = nullptr;
    TMenuItem *xGestiune = nullptr, *xCont = nullptr, *xArt = nullptr;
    void PopupGrilaPopup(TObject *Sender);
    void xGestiuneClick(TObject *Sender);
    void xArtClick(TObject *Sender);
    // A service line improving a fixed asset (its flag and an improvement account).
    bool LinieImbunatatireMF();
    // A person chosen as agent must be active (the refusal is told).
    bool OnChooseAgent(TDataSet *Ales);

    // ---- hand-over notes of production reporting ----
    // the producing unit when its lookup opened
    int64_t OldGestProd = 0;
    // The default hand-over unit exists in the document's subunit (else told, except on touch reporting).
    bool GestProdValida();
    // The receptions rebuilt from the module's consumption tables, each with the sum of its stock lines.
    void CorelareNirCuTablaConsum();
    void ReceptiaGestiunii(int64_t Gest, const TField *Carnet);
    void CompletareFiseMasuratori();
    void BGestProdClick(TObject *Sender);
    void BGestProdComeback(TObject *Sender);

    // ---- formatted serials ----
    void SelectArtBySerieFormatata(const String &Serie);
    void AfterSeriiIntroduse(TObject *Sender);
    void ImportaSeriePeLot(TDataSet *DataSet);
    // Serials composed from masks for every serial-managed stock line (a production report's first activation).
    void CheckAutoSerializare();
    TMenuItem *Scanareserieformatata1 = nullptr;
    void Scanareserieformatata1Click(TObject *Sender);
    // One code of the scan dialog (its edit) into a line.
    void OnScanareSerie(TObject *Sender);


    // ---- scale mode, take-overs from the scale and from weighing tickets, mass details ----
    TQlvGlassButton *BCuCantar = nullptr, *BMasa = nullptr;
    TQlvDBActiveRadioGroup *rgPreluare = nullptr;
    void CreeazaComenziCantar();
    bool CuCantarActiv() const;
    void BCuCantarClick(TObject *Sender);
    void bPrelCantarClick(TObject *Sender);
    void bPrelBCARClick(TObject *Sender);
    // Once a line carries a weighing link the mode and the kind no longer change.
    void DupaPreluareCantar(TQlvGlassButton *Buton);
    // The document date and the weighing destination of the kind are set (else told); the chooser's title is
    // the text of the lookup tested.
    bool VerificariCantar(String &Titlu);
    void SelecteazaArtCantar();
    // The choosers run (the tests answer them).
    virtual void RuleazaSelectieCantar(TESelArtCantar &Sel);
    virtual void RuleazaSelectieBCAR(TESelArtBCAR &Sel);
    void ImportaInfoAditionale(TDataSet *DataSet);
    // The serial record of the current line's stock line from a lot (code, text).
    void SerieDinLot(int64_t CodSerie, const String &Lot);
    void BMasaClick(TObject *Sender);

    // ---- extension records ----
    void BExtIntrClick(TObject *Sender);

    // ---- marketing campaigns, stock information of the articles, cost centres by the line's account ----
    TQlvGlassButton *bToate = nullptr;
    TPopupMenu *PopupToate = nullptr;
    TMenuItem *AddToMarketing1 = nullptr, *Informatiiarticole1 = nullptr;
    TQlvDBDataConnection *CampanieDC = nullptr;
    void CreeazaComenziInformatii();
    void bToateClick(TObject *Sender);
    void AddToMarketingClick(TObject *Sender);
    void Informatiiarticole1Click(TObject *Sender);
    void BeforeShowInfo(TObject *Sender, TDataSet *DataSet);
    void BeforeShowCC(TObject *Sender, TDataSet *DataSet);
    // The partner's supplier contracts for the header's contract.
    TQlvDBDataConnection *DcContract = nullptr;
    void BContractClick(TObject *Sender);

    // ---- a hand-over note filled from production reporting ----
    // the reporting table's rows offered to the source-document chooser, its taken rows the note's lines
    void CompleteazaNPFromTabela();
    // after the chooser's take-over: the receptions over the articles' default management units
    void AfterComenziInternePreluate(TObject *Sender);
    // the chooser run over the pending rows (its own run by default)
    std::function<void(TESelAvizCmd &Sel)> RuleazaSelectieNP;
    // the same for the remaining lines of an invoice awaiting goods
    std::function<void(TESelAvizCmd &Sel)> RuleazaSelectieFactura;

    // ---- inp131: lines and prices from offers, the top bar's menus, constants and messages ----
    TMenuItem *Constante1 = nullptr, *Mesagerie1 = nullptr, *Mesajeoffline1 = nullptr;
    TQlvDBDataConnection *DCConst = nullptr;
    void CreeazaComenziOferte();
    // The customer offers' chooser over the lines, with the document's partner, date and currency.
    void SelecteazaArtOferte();
    // The chooser runs (the tests answer it).
    virtual void RuleazaSelectieOferte(TESelArtOferta &Sel);
    // The lines' prices and terms from the offers valid at the document's date for its partner and seat.
    void ActualizarePreturiDinOfertaClick(TObject *Sender);
    virtual void RuleazaActualizareOferte(TActualizareFromOferta &Act);
    void BMaketaClick(TObject *Sender);
    void BQuelvarClick(TObject *Sender);
    void BWizClick(TObject *Sender);
    void Constante1Click(TObject *Sender);
    void Mesagerie1Click(TObject *Sender);
    void Mesajeoffline1Click(TObject *Sender);
    // The document's attached files, modally (no control of the layout calls it).
    void bDocumenteClick(TObject *Sender);
    // The three line importers' column slots and the window's hooks around each import and line.
    void InitBCSContexte();
    // The import items list the files waiting in their interface's folder.
    void PopUpAddPopup(TObject *Sender);
    // The analysis nodes of the line column "Nod"; a node of a cost centre gives it to the line.
    TQlvDBDataConnection *DCAnalizaNod = nullptr;
    void AfterNodSelectat(TObject *Sender);
    // A delivery note's prices edited in the price grid, shown in a dialog of its own and put back afterwards.
    void ModificarePreturi();
    // The price grid's saved layout for this window and the document's kind.
    void BeforeShowPreturiAviz();
    // The price grid's dialog runs (the tests answer it).
    virtual void RuleazaDialogPreturi(TForm &Dialog);
    // The supplying subunits of an inter-subunit input (kind 6 only), the working subunit refused.
    TQlvDBDataConnection *DCSubunit = nullptr;
    // ---- end inp131 ----

    // ---- i131: the header's partner, agent, currency and number-book lookups; the producing section's crews ----
    TQlvDBDataConnection *DCMonede = nullptr, *DCPers = nullptr, *DCCarnetDoc = nullptr, *DCFormatii = nullptr;
    TQlvDBLookup *BFormatii = nullptr;
    TLabel *LFormatia = nullptr;
    void CreeazaLookupAntet();
    // The number books a new number is taken from: the module's own book, else the self-invoicing book of an
    // invoice; none for the other kinds.
    void DCCarnetDocConnect();
    // The crews of the producing section only (the section is asked for first).
    void BFormatiiClick(TObject *Sender);
    // The medicine packs of the document verified (the receptions page's button).
    TQlvGlassButton *bNMVS = nullptr;
    void bNMVSClick(TObject *Sender);
    // The e-Transport panel's commands: the declaration generated and its upload state asked, the header read
    // again after each.
    TQlvGlassButton *BETransp = nullptr, *BStatusET = nullptr;
    void CreeazaComenziETransport();
    void BETranspClick(TObject *Sender);
    void BStatusETClick(TObject *Sender);
    // The stock line a production input dismantles: chosen, replaced or removed (the row of key -1).
    TQlvDBDataConnection *DCDezasamblare = nullptr;
    TQlvGlassButton *BDezasamblare = nullptr;
    void CreeazaComenziDezasamblare();
    void BDezasamblareClick(TObject *Sender);
    // ---- end i131 ----

protected:
    void DoShow() override;
    void Activate() override;
    void DoClose(TCloseAction &Action) override;
    void Resize() override;
    void KeyDown(uint16_t &Key, TShiftState Shift) override;

private:
    bool FArataPrimaData = false;
    void CreeazaControale();
    void CreeazaControaleDoc();
    void CereCantPret(TDataSet *DataSet, TControl *Ancora);
    void CautaCentruCost(TControl *Ancora);
    void CautaGestiune(TControl *Ancora);
    void DCAllGestConnect();
    void DCCentreCostConnect();
    bool DetaliiValide(TDataSet *DataSet);
    void SetContServFactInAsteptare();
    void CopiazaExtensie(TDataSet *Tinta, const String &Sursa, const String &Cheie, int64_t Cod, bool Antet,
                         int64_t CodIntr1);
    void PreiaTG(TStringList *Linie);
    void PreiaSerie(TStringList *Linie);
    void Preia_D1_D3(TStringList *Linie);
};

// ---- rules of the window kept apart so they read as the window applies them ----

// The fiscal code of a partner is made of digits only (no country prefix).
bool CodFiscalFaraPrefix(const String &Text);
// The observations of a take-over: Surse the source observations (line breaks already ";"), Comenzi the internal
// orders (already ","); the sources and orders come before the old text, the persons and exchange rates after
// it, and the whole is cut at 500.
String ObsDinSurse(const String &Surse, const String &Comenzi, const String &Vechi, const String &Persoane,
                   const String &Cursuri);
// A number written with "." as decimal separator, whatever the workstation's; 0 when it is no number.
double NumarBCS(const String &Text);
// The value at a position of an exchange record; empty when the record is shorter.
String PozitieBCS(TStringList *Linie, int Pozitie);

// The tint of the lines bought on a contract, by its code.
TColor CuloareContract(int64_t CodContract);
// The filter of the stock lines of a supplement class ("?": lines without class).
String ConditieClasaSupliment(const String &Clasa);
// A received serial that encodes the article's external code (1-5), the expiry day, month and two-digit year
// (6-11) and the quantity (units 12-13, then three digits of thousandths).
struct TSerieFormatata
{
    String CodExtern;
    TDateTime Expira = 0; // 0: no valid date
    bool AreCant = false;
    double Cant = 0;
};
// False when the serial is shorter than 17 characters.
bool DecodeazaSerieFormatata(const String &Serie, TSerieFormatata &Rez);

// The extension tables (header, lines) of an input document kind, the waiting invoices and delivery notes apart;
// both empty for a kind without them.
void TabeleExtensieIntrare(int32_t TipDoc, bool FactInAsteptare, String &Antet, String &Linii);

extern TFrmIntrari *FrmIntrari;
