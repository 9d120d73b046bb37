#pragma once
// The working window of every output document of the output documents module (IesiriDB): invoices, delivery notes,
// receipts, stock decreases and increases, cash-register receipt documents, outputs to subunits and internal
// consumption. The document kind is the module's Tag. The window reads its settings when it is created, builds
// its line, delivery, discount and obligation engines when it is shown, and owns them; the module reaches the
// window through IesiriEditForm.

#include "documents/outputs/NIesiriDB.h"

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "integrations/DetaliiET.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TAccelXMLObj;
class TAcceleratorObj;
class TBCS;
class TComboBox;
class TCanvas;
class TCarnetDoc;
class TControl;
class TDataSet;
class TDataSource;
class TDiscountIesObj;
class TDocArticole;
class TESelAvizCmd;
class TField;
class TIoArt1LunaView;
class TIoArtLuna;
class TLabel;
class TLivrare;
class TMemTable;
class TMenuItem;
class TNIR_LIVR_Obj;
class TObligAvize;
class TObligPIF;
class TObligPIFElement;
class TPageControl;
class TPanel;
class TPopupMenu;
class TPretVanzare;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGlassButton;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvNetscapeToolbar;
class TQlvPaintedPanel;
class TQlvTabSheet;
class TSpeedBtnObj;
class TStornoAvans;
class TStornoGarantie;
class TStringList;
class TTimer;
class TValidareCont;
class TValidarePartener;
class TWinControl;

// What the window asks of the commands, generators and exports share of itself: auto-completion of the lines
// grid, the scale, the sales margin and the contract discounts. Until that share is
// built the window uses this one seam, whose defaults do nothing.
class IIesiriFrmComenzi
{
public:
    virtual ~IIesiriFrmComenzi() = default;
    virtual bool ColoanaAutoCompletare(TQlvDBColumn *Coloana)
    {
        (void)Coloana;
        return false;
    }
    virtual bool PoateIncepeAutoCompletare() { return false; }
    virtual void DupaLinieCompletata() {}
    virtual void InitCantar() {}
    virtual void AfiseazaMarjaVanzare() {}
    virtual void SolveDiscountContract() {}
    virtual bool DiscountContract() { return false; }
};

// The outside point-of-sale programs whose day's sales a document can take over (the names form their settings
// sections).
enum tTipImportPos
{
    posMAGIC,
    posMEDALION,
    posGRANDCHEF,
    posVisualStore,
    posMicrosStarbucks,
    posNovelli,
    posSapel
};
// The name of a program as its settings section spells it.
String NumeTipImportPos(tTipImportPos Tip);

// One spreadsheet row of a consumption import after identification.
struct TRecImportBC
{
    String Identificator;
    int64_t CodObiect = 0;
    double Cant = 0;
};
// One spreadsheet row of a cash-register summary import after identification (-1: the cell gave no number).
struct TRecImportMONETAR
{
    String Identificator;
    int64_t CodObiect = 0;
    double Cant = 0, Pret = 0, Discount = 0, ValTVA = -1, ProcTva = -1;
    String Observatii, SimbCentrCost;
    int64_t CodCentruCost = 0;
};

// The window's navigator: a save that fails or is refused takes back what the window did for it.
class TNavIesiri : public TQlvDBDefNavigatorToolbar
{
public:
    explicit TNavIesiri(TComponent *AOwner);
    void DoOperation(TQlvDBNavigatorOperation op) override;
};

class TFrmIesiri : public TQlvDBEditForm, public IIesiriEditForm
{
public:
    explicit TFrmIesiri(TComponent *AOwner);
    ~TFrmIesiri() override;
    String ClassName() const override { return "TFrmIesiri"; }

    // ---- top bar and header ----
    TPanel *PTop = nullptr, *PTopDoc1 = nullptr, *PIntrastat = nullptr, *PNMVS = nullptr, *PPart = nullptr,
           *PMoneda = nullptr, *PTipTVA = nullptr, *PSAFT = nullptr, *PScadente = nullptr, *PCantar = nullptr,
           *CuCantar = nullptr, *PButIesiri = nullptr, *PAgExp = nullptr, *PDiscount = nullptr, *PConsum = nullptr,
           *PTipConsum = nullptr, *PTipMarireStoc = nullptr, *PCasa = nullptr, *PMonetar = nullptr,
           *PIncasariClienti = nullptr, *PIncasari = nullptr, *PSoldDoc = nullptr, *PDiverse = nullptr,
           *PEFact = nullptr, *EF_Panel = nullptr, *PEmisa = nullptr, *PInfoNIR = nullptr, *PTVAIncasare = nullptr,
           *PColete = nullptr, *Pdimensiuni = nullptr, *PAnaliza = nullptr, *PTotaluri = nullptr, *PInfoLivr = nullptr,
           *PBottDoc1 = nullptr, *PPuncte = nullptr, *PanelAdaos = nullptr, *Pcust = nullptr, *PETransp = nullptr,
           *PET = nullptr, *LTotalplata = nullptr;
    TQlvPaintedPanel *PValoare = nullptr, *PTVA = nullptr, *PValDoc = nullptr, *PTotalDePlata = nullptr,
                     *PValDiscount = nullptr, *PTVADiscount = nullptr, *PValPlata = nullptr, *PValMonetar = nullptr,
                     *PTVAMonetar = nullptr;
    TQlvDBLookup *BPart = nullptr, *BCodFiscal = nullptr, *BSubunit = nullptr, *BGest = nullptr, *BAgent = nullptr,
                 *BMoneda = nullptr, *BMonedaTransf = nullptr, *BCursSuplim = nullptr, *BComisionar = nullptr,
                 *BPers = nullptr, *BAuto = nullptr;
    TQlvDBActiveEdit *RSerieDoc = nullptr, *RNrDoc = nullptr, *RData = nullptr, *RNrAviz = nullptr, *RObs = nullptr,
                     *RTermen = nullptr, *RZile = nullptr, *eDataTVA = nullptr, *edComision = nullptr,
                     *ENrBonuri = nullptr;
    TLabel *LNrAviz = nullptr, *lTipSaft = nullptr, *LWMS = nullptr, *lbComision = nullptr, *lbProc = nullptr;
    TQlvDBActiveCombo *cmbTipTVA = nullptr, *cmbTipTranz = nullptr, *cbTipTranzactie = nullptr, *TipSaft = nullptr,
                      *CTipCasaMarcat = nullptr, *MTipPrelMonetar = nullptr, *WMS = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr, *CRivuVi = nullptr,
                         *CFactSimplif = nullptr, *Garantie = nullptr, *cFaraPlata = nullptr, *noAccizeChk = nullptr,
                         *CToateArt = nullptr, *AccizeDimin = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *BDelArt = nullptr, *BAddSpec = nullptr, *BNull = nullptr,
                    *BDiscount = nullptr, *BTermen = nullptr, *BContDisc = nullptr, *bPrintCertif = nullptr,
                    *bPrintNotaCantar = nullptr, *bPrelCantar = nullptr, *bPrelBCAR = nullptr, *BTransportator = nullptr,
                    *BXML = nullptr, *BWiz = nullptr, *BEFact = nullptr, *BMaketa = nullptr, *BQuelvar = nullptr,
                    *BToate = nullptr, *BJurnal = nullptr, *BList2D = nullptr, *BDocManual = nullptr,
                    *BTipChelt = nullptr, *BTransport = nullptr, *BContIntermed = nullptr,
                    *bTaxDecl = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvNetscapeToolbar *PBtn = nullptr, *PBtnL = nullptr;

    // ---- pages and grids ----
    TPageControl *PCIesiri = nullptr;
    TQlvTabSheet *TbDoc = nullptr, *TbLivrare = nullptr, *TbPlata = nullptr, *tabFactRivuVI = nullptr;
    TQlvTabSheet *OldTab = nullptr;
    TQlvDBGrid *LArtDoc = nullptr, *LLivrTot = nullptr, *LLivr = nullptr, *LPUAviz = nullptr;
    TQlvDBDataSource *DsIesiri1 = nullptr, *DsLivr = nullptr, *DsLivrTot = nullptr, *DsLivr1 = nullptr,
                     *DsModPlata = nullptr, *DSValLink = nullptr, *DsIesLink = nullptr, *DSIesProdLink = nullptr,
                     *DSIesDisc = nullptr, *DSDezasamblari = nullptr, *DsMonetarLink = nullptr,
                     *DsTVAMonetar = nullptr, *DsObligPIF = nullptr, *DsIncasariClienti = nullptr;
    TDataSource *DsIesiri1EXT = nullptr, *DsiesiriExt = nullptr, *DSExtMaster = nullptr, *DSExtDetail = nullptr;
    TQlvDBDataConnection *DCConst = nullptr, *DCAllGest = nullptr, *DCGest = nullptr, *DCCentreCost = nullptr,
                         *DCUtilaje = nullptr, *DCCarnetLivrC = nullptr;
    TTimer *ShowInfoTimer = nullptr;

    // ---- menus ----
    TPopupMenu *PopUpAdd = nullptr, *PopupAddBO = nullptr, *PopUpSubBO = nullptr, *PopUpLivr = nullptr,
               *PopupLink = nullptr, *PopupQuelvar = nullptr, *PopupToate = nullptr;
    // The items the window's rules name, by their resource names (Meniu gives any of them).
    TMenuItem *FortareTVA1 = nullptr, *FortareTVA1_BO = nullptr, *FortareTVA2 = nullptr, *FortareTVA2_BO = nullptr,
              *FortareTVAz1 = nullptr, *ImportDeLaInterfataBCS1 = nullptr, *ImportDeLaInterfataBCS1BO = nullptr,
              *CautsiImportBCS = nullptr, *ImportIesSubXLS1 = nullptr, *Modificadelegat1 = nullptr,
              *RecalculpretvanzaresiTVAaplicatlamarja = nullptr, *eMAG1 = nullptr, *Curierat1 = nullptr,
              *PretvanzarePretinregistrare1 = nullptr, *Setaretipcontabilintermediarlaarticolelenevalorice1 = nullptr,
              *ViewTables = nullptr, *Constante1 = nullptr, *Mesagerie1 = nullptr;
    TMenuItem *Meniu(const String &Nume) const;

    // ---- owned objects ----
    TSpeedBtnObj *SpeedBtnObj = nullptr, *SpeedBtnLivr = nullptr;
    TIoArt1LunaView *ViewIoArt1 = nullptr;
    TMemTable *Promotionale = nullptr, *ManCarnet = nullptr;
    TBCS *BCS = nullptr, *BCSIesSubXLS = nullptr;
    TCarnetDoc *CarnetLivrariC = nullptr;
    TStringList *LInfoColete = nullptr;
    TDiscountIesObj *DiscObj = nullptr;
    TDocArticole *DocArtObj = nullptr;
    TNIR_LIVR_Obj *LIVR_Obj = nullptr;
    TLivrare *Livrari = nullptr;
    TObligPIF *Scadente = nullptr;
    TObligPIFElement *ScadentaElemClient = nullptr, *ScadentaElemAvans = nullptr, *ScadentaElemGarantie = nullptr,
                     *ElemAvizClient = nullptr;
    TStornoAvans *StornoAvans = nullptr;
    TStornoGarantie *StornoGarantie = nullptr;
    TObligAvize *ObligAvizeClient = nullptr;
    TPretVanzare *PretObj = nullptr;
    TValidareCont *ValidareCont = nullptr, *ValidareCasa = nullptr, *ValidareGest = nullptr,
                  *ValidareComisionar = nullptr, *ValidareSubunit = nullptr;
    TIoArtLuna *ValidareIoArt = nullptr;
    TValidarePartener *ValidarePart = nullptr;
    // the commands share of the window (auto-completion, scale, e-invoice, transport); never null
    std::unique_ptr<IIesiriFrmComenzi> Comenzi;

    // ---- settings read at creation ----
    bool FaraStocContArt = false, CerePartFirst = false, AtentionareNerezolvate = false,
         ExcludAvizePretPromo = false, DoarCuOfertaFurn = false, SkipAdDimCustodie = false,
         WarnCantFractionar = false, MinusNotAllowed = false, PlusNotAllowed = false, DoarDinRetur = false,
         BCMinusNotAllowed = false, LegaturaCmdF = false, LegaturaCmdIesProd = false, FactInValuta = false,
         PrelStocAfterCmd = false, DoarArtCuPretZero = false, PrelCMDStocLink = false, DispLivrIntegral = false,
         UtilizareColete = false, ScadenteAutomate = false, CmdPretImpus = false, AutoColetC = false,
         AutoColetR = false, GestMatIsGestProd = false, RivuVidAViz = false, DreptDiscIesiri = false,
         PretReadOnly = false, DiscountReadOnly = false, TVAReadOnly = false;
    int64_t PretVanzarePretInreg = 0, ColDiscAut = 0, DiscPeArticol = 0, ObsArticolIes = 0, IgnorPretComanda = 0,
            AdaosOrMarja = 0, FactInValutaUsr = 0, ZileImplicite = 0, TipTermenPlata = 0;
    double ProcMajConst = 0;
    // ---- settings read at show ----
    int64_t IesFaraCmd = 0, FModificareCServicii = 1, TipListatINI = -1;
    bool KConstDoarPretReferinta = false, RefreshViewArt = false, CanEditNeOperate = false, EmulTouchScreen = false;

    // ---- state ----
    bool Activated = false, AmAccesLaLunaBlocata = true, NeedShowInfo = false, ExistaIesiriPDX = false,
         TabPlataVizibil = false, OperareBlocata = false, flgFromImport = false, SkipDtCh = false;
    TDateTime LastAfterScroll = 0;
    // the partner's discount and the column it goes to, and whether it buys with orders (set by the partner choice)
    double DiscountPart = 0;
    int64_t ColDiscPart = 0, PartIesCuComanda = 0;
    // the clock of the location timer (milliseconds); a test sets its own
    std::function<int64_t()> Ceas;
    // what the location timer last put into PInfoLivr, for the panel's text
    String InfoLocatii;
    // the search window the questions after a choice are asked over; null: the row came from no view
    std::function<void(const String &Text)> OnInfoLocatii;

    TIesiriDB *Modul() const;
    int32_t TipDoc() const;
    TDataSet *Antet() const;
    TDataSet *Linii() const;
    static int64_t Constanta(const String &Simbol, int64_t Implicit = 0, bool Tacut = true);
    static double ConstantaFloat(const String &Simbol, double Implicit = 0);
    static String ConstantaText(const String &Simbol);
    TQlvDBColumn *Coloana(TQlvDBGrid *Grid, const String &Field) const;

    // ---- life ----
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);
    void QlvDBEditFormDestroy(TObject *Sender);
    void QlvDBEditFormKeyDown(TObject *Sender, uint16_t &Key, TShiftState Shift);
    void InitDocArtContext();
    void PCIesiriChanging(TObject *Sender, bool &AllowChange);
    void PCIesiriChange(TObject *Sender);
    // The user's page change: asked, made, then the page rules.
    bool SchimbaPagina(TQlvTabSheet *Pagina);
    void ShowInfoTimerTimer(TObject *Sender);
    void LivrTotAfterScroll(TDataSet *DataSet);
    void Iesiri1AfterScroll(TDataSet *DataSet);
    void BMaketaClick(TObject *Sender);
    void BQuelvarClick(TObject *Sender);
    void BToateClick(TObject *Sender);
    void ViewTablesClick(TObject *Sender);
    void Constante1Click(TObject *Sender);
    void Mesagerie1Click(TObject *Sender);
    void BJurnalClick(TObject *Sender);
    void BWizClick(TObject *Sender);
    void DCConstConnect(TObject *Sender);
    void PopUpAddPopup(TObject *Sender);
    void PopUpSubBOPopup(TObject *Sender);
    void PopupToatePopup(TObject *Sender);
    void SetCommonInfo() override;

    // ---- command frame (documents/sales-commands) ----
    TPopupMenu *PopupGrila = nullptr;
    TMenuItem *xGestiune = nullptr, *xCont = nullptr, *xArt = nullptr;
    TQlvGlassButton *BFindText = nullptr, *BFindTextNext = nullptr, *QlvNiceButton2 = nullptr,
                    *QlvNiceButton1 = nullptr;
    TQlvDBDataConnection *DCCont = nullptr;
    // The window's commands: the lines grid's menu, the find buttons, the items this frame answers.
    void CreeazaCadruComenzi();
    // The add, deliveries, templates and documents menus in their resource order, with captions and tags.
    void OrdoneazaMeniuri();
    // The document is in edit mode (no message).
    bool InEditare() const;
    void CheckDocBlocat();
    void CheckCanEditNeoperate();
    bool DocumentFaraPlataIncasare() const;
    void SubunitValid(TDataSet *DataSet, bool &CanSelect);
    void ReadChild() override;
    void WriteChild() override;
    void MultiFormCaption() override;
    void PopupGrilaPopup(TObject *Sender);
    void xGestiuneClick(TObject *Sender);
    void xContClick(TObject *Sender);
    void xArtClick(TObject *Sender);
    void Salvareintermediara1Click(TObject *Sender);
    void Mesajeoffline1Click(TObject *Sender);
    void BFindTextClick(TObject *Sender);
    void BFindTextNextClick(TObject *Sender);
    void QlvNiceButton2Click(TObject *Sender);
    void QlvNiceButton1Click(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void RDataEnter(TObject *Sender);

    // ---- e-invoice (documents/sales-commands) ----
    TQlvGlassButton *BStatusEF = nullptr;
    TComboBox *EF_TipMediu = nullptr;
    TVarEDecl vEFact;
    // What the e-invoicing services give the command: the XML of the document in its folder (the error text back)
    // and its validation (false with the error text).
    // Stand-in: e-invoicing services: the XML builder and its validator are not built; without them the generation
    // reports its error and the status row still records "XML"
    std::function<String(const String &Dosar, const String &Cale, double Valoare, double TVA)> GenereazaXMLEFactura;
    std::function<bool(const String &Stem, bool Online, String &Eroare)> ValideazaXMLEFactura;
    // The declarations program; empty: "QLVDECL.EXE" in the program folder.
    String ProgramDeclaratii;
    // The status command's stage: 0 program running, 1 result being taken over, 2 done.
    uint8_t TaskStatusEF = 2;
    void InitEFact();
    void SetDesignEFact();
    void BEFactClick(TObject *Sender);
    void BStatusEFClick(TObject *Sender);
    void Create_StatusDecl(const String &FName);
    void AfisareRezultat(const String &Dosar, const String &Cale);
    bool SameDir(const String &Dir);
    // The base folder of the e-invoice files (with its trailing delimiter), the document number and its folder.
    String BazaEFactura() const;
    String NumarEFactura() const;
    String DosarEFactura() const;
    // The declarations program and its arguments, each as it stands.
    String ProgramEFactura() const;
    std::vector<String> ArgumenteEFactura() const;
    // The result of the declarations program taken from the folder's status file into the status row.
    void PreiaStatusEF(const String &Dosar);

    // ---- e-Transport (documents/sales-commands) ----
    TQlvDBGlassButton *BETransp = nullptr, *BStatusET = nullptr;
    TComboBox *ET_TipMediu = nullptr;
    TQlvDBActiveCombo *TipET = nullptr;
    TVarEDecl vETransp;
    void CreeazaETransport();
    // The read-only environment combo of a declaration panel (" ?", " T", " P").
    TComboBox *ComboMediu(TWinControl *Parinte, const char *Nume, int Stanga, int Latime);
    void LocalInitTipET();
    void InitETransp();
    void SetDesignETransp();
    // The header reloaded from the server after a declaration command, and the panel redrawn.
    void ReincarcaAntetETransp();
    void BETranspClick(TObject *Sender);
    void BStatusETClick(TObject *Sender);

    // ---- fiscal receipt (documents/sales-commands) ----
    TQlvGlassButton *BCasaDeMarcat = nullptr;
    // The receipt made for the invoice in the receipt screen: true when it was saved, with its total.
    // Stand-in: document generator: the cash-register receipt screens are not opened from the invoice; without
    // them no receipt is made
    std::function<bool(double &ValoareBon)> EmiteBonFactura;
    void BCasaDeMarcatClick(TObject *Sender);
    bool ExistaBon();
    // The total the receipt is compared with: kind 26 its rounded value, other kinds net value and VAT rounded apart.
    double ValoareFacturaPentruBon() const;
    void RegleazaDiferentaBonFactura(double Diferenta);

    // ---- lines and deliveries reworked (documents/sales-commands) ----
    void ExpandNrLiniiDoc() override;
    void InlocuiesteCuGenerice();
    void AduGenericeClick(TObject *Sender);
    // The generic article of the article's equivalence group (0: none), with both parities.
    int64_t GetGeneric(int64_t CodObiect, double &Paritate, double &ParitateGeneric);
    // The reception of the current generic line at that purchase price, on the current delivery group.
    void LinkReceptie(double PretAchiz);
    void CheckAfectareCoerentaStoc(TDataSet *DataSet, bool &Afectare);

    // ---- generators of related documents (documents/sales-commands) ----
    // What the open document hands to the generated one, taken before the generator makes its module current.
    int64_t CodIesCurent = 0, CodAgentGen = 0, CodDelegatGen = 0, CodAutoGen = 0, FaraTransportGen = 0,
            PartenerGen = 0, CodLocatieGen = 0, CodFiscalGen = 0, CodMonedaGen = 0;
    // the document's date, and the last date the user gave in the open document's module
    TDateTime DataDocGen = 0, LastDateGen = 0;
    String DelegatGen, MijlTranspGen, NrTranspGen;
    double CursGen = 0, CursDocGen = 0;
    // The internal order posted by production and its section (set by production through an intermediate account).
    int64_t CodCmdInt = 0, CodGestProd = 0;
    void GenFactAvizClick(TObject *Sender);
    void GenerareDateFact(TObject *Sender);
    // The generated invoice's date; without the right to date it another day (AltaZi false), today.
    void BagaData(bool AltaZi);
    bool GenereazaConsum();
    void GenerareDateConsum(TObject *Sender);
    // A custody-return consumption note is being generated (the shared lookup module's flag).
    bool CustodieRetur() const;
    void Generareavizintrarepentruarticolelenerezolvate1Click(TObject *Sender);
    // The line source handed to the note being generated; replaced by each query step, freed by production.
    std::shared_ptr<TQlvDBSQLTable> ManevraConsClone;
    // Production's working copy of the products delivered (set by production through an intermediate account).
    TDataSet *ManLivrNP1 = nullptr;
    void DeschideManevraCons(const String &Sql);
    int64_t GenNP();
    void AduConsumNP();
    void GenerareDateNP(TObject *Sender);
    void AduConsumBC(bool Custodie);

    // ---- offers and contracts (documents/sales-commands) ----
    // A command started from a menu item is the one the speed-button bar repeats.
    void UltimaComanda(TObject *Sender);
    // The document date and the partner an import needs (their messages when missing).
    bool DataSiPartenerImport();
    void ImportContracteClick(TObject *Sender);
    void SelecteazaArtContr();
    void Preluarepreturidincontracte1Click(TObject *Sender);
    // The prices, percents and days of the document's lines from the valid contract lines (the chooser's list).
    void AplicaPreturiContract(TDataSet *Contracte);
    // The price of the current line chosen among the (filtered) contract lines of its article.
    void GetPretDinLista(TDataSet *Contracte);
    // Lines from the partner's offers, the offers' agent taken over on the header.
    void ImportOferteClick(TObject *Sender);
    void SelecteazaArtOferte();
    // The first agent of the chosen source documents (texts of agent codes) onto the header: silently when the
    // header has none, asked (Sursa names the source) when it has another.
    void PreiaAgent(TStringList *Agenti, const String &Sursa);
    // Lines are being taken from a credit note (no discount-line association then).
    bool ImportNC = false;
    // The current line is a discount line of an invoice that may carry an associated article.
    bool DiscountContract();
    // The associated article of the current discount line from the partner's contracts (SetareManuala: the cell's
    // edit button, which falls back to the article nomenclature).
    void SolveDiscountContract(TWinControl *aControl, bool SetareManuala);
    bool GetArtOrigFromNart(TControl *aControl, int64_t &CodObiect, String &DenObiect);
    // The header's contract lookup, restricted to the partner; choosing a contract lets the user tick the billing
    // terms the invoice covers (TMP_IES_CONTR2).
    TQlvDBLookup *BContract = nullptr;
    TQlvDBDataConnection *DcContract = nullptr;
    void CreeazaContracte();
    void DcContractConnect(TObject *Sender);
    void BContractClick(TObject *Sender);
    void BContractComeback(TObject *Sender);
    // The chosen contract's billing terms not yet billed for the document's delivery site (Data, Suma as texts).
    void TermeneContract(int64_t CodContract, TMemTable &Termene);

    // ---- imports of sales, spreadsheets and collections (documents/sales-commands) ----
    TQlvGlassButton *BAddIncasare = nullptr, *BDelIncasare = nullptr, *BStingeri = nullptr;
    TQlvDBGrid *GrdEmulStingeri = nullptr;
    // Binds the import, collection and unresolved-delivery commands to their menu items and buttons.
    void CreeazaComenziImport();
    void PreluarevanzaridinaplicatiaVISUALSTORE1Click(TObject *Sender);
    void PreluarevanzaridelaPOSuriMedalion1Click(TObject *Sender);
    void PreluarevanzaridelaPOSuriNovelli1Click(TObject *Sender);
    void PreluarevanzaridelaPOSuriSapel1Click(TObject *Sender);
    void DoImportVanzariPos(tTipImportPos TipPos);
    // The readers of the programs' day files into the sales table (product, section, price: summed quantity).
    bool ExistaDateImport(tTipImportPos TipPos, const String &CaleImport, TMemTable *ManevraPos);
    bool ExistaDateImportVisualStore(const String &CaleImport, TMemTable *ManevraPos);
    bool ExistaDateImportNovelli(const String &CaleImport, TMemTable *ManevraPos);
    bool ExistaDateImportSapel(const String &CaleImport, TMemTable *ManevraPos);
    bool ExistaDateImportMedalion(const String &CaleImport, TMemTable *ManevraPos);
    static String GetNameFromDate(TDateTime Data);
    void PreiaDate(TMemTable *ManevraPos);
    void ImportXLS1Click(TObject *Sender);
    void ImportMonetarXLSMenuItemClick(TObject *Sender);
    void ImportConsumXLS();
    void ImportMonetarXLS();
    void RezolvaImport(const TRecImportBC &Buf);
    void RezolvaImportMonetar(const TRecImportMONETAR &Buf);
    // The open-obligations dialog's run between its filling and its close (a test answers it); unset: modal.
    std::function<int(TDataSet *ViewObligPIF)> RuleazaObligPIF;
    // The partner the collections are for; unset: the partner search (0: none chosen).
    std::function<int64_t()> AlegePartenerIncasare;
    void BAddIncasareClick(TObject *Sender);
    void BDelIncasareClick(TObject *Sender);
    void BStingeriClick(TObject *Sender);
    // Cash or bank transactions settle the obligation (its deletion would be refused).
    bool ObligatieStinsaCasaBanca(int64_t CodObligPIF);
    // ---- unresolved deliveries (documents/sales-commands) ----
    void Stergerearticoledepelivrare1Click(TObject *Sender);
    void Stergerearticolenerezolvatedepelivrare1Click(TObject *Sender);
    void Stergeredepecomenzifarastoc1Click(TObject *Sender);
    void StergereArticoleNerezolvate(TObject *Sender, bool AnalizaComenzi);
    void Rezolvarelivraricugestiunenedefinita1Click(TObject *Sender);
    void Rezolvarelivraricutipcontabilnedefinit1Click(TObject *Sender);
    void Setaregestiunelaarticolelenerezolvate1Click(TObject *Sender);
    void Setaretipcontabillaarticolelenerezolvate1Click(TObject *Sender);
    void Setaretipcontabilintermediarlaarticolelenevalorice1Click(TObject *Sender);
    void Setaretipcontabilonorarevaloriclaarticolelenerezolvate1Click(TObject *Sender);
    void Generaresiatualizarecantitatiptliniilenerezolvate1Click(TObject *Sender);
    void Generaretransferpentruarticolelenerezolvate1Click(TObject *Sender);
    void Generaremariredestocpentruarticolelenerezolvate1Click(TObject *Sender);
    // The row the search of a deliveries command chose (unset: the view's search over the anchor); null: none.
    std::function<TDataSet *(TQlvDBDataConnection *Sursa)> AlegeDinCautare;
    void SetGestLivrFaraGest();
    void SetCodIoArtLivrFaraGest();
    void GenerareLiniiNerezolvate();
    void TransferLiniiNerezolvate();
    // A command of the deliveries menu is the one its speed button repeats.
    void UltimaComandaLivr(TObject *Sender);

    // ---- visual context by kind ----
    void SetVisualContext();
    void ShowByTipology();
    void CheckObiecteEditabile();
    void CheckButoaneActive();
    void SetTipConsumator();
    void AdjustPTotaluriHeight();
    // The font colour of the current line; Highlighted: the cell is selected in a focused grid.
    TColor GetFontColor(bool Highlighted) const;
    // The background and font of a cell of the lines grid for the current line and the column of Field; the
    // background keeps Fundal when the line asks for none.
    void CuloriCelula(const String &Field, bool Highlighted, TColor &Fundal, TColor &Font) const;
    // The text drawn at the right edge of the article cell: linked document and service-account symbol.
    String TextDocLink() const;
    void LArtDocDrawACell(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column, bool Highlighted);
    void LArtDocDrawColumnCell(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column, bool Highlighted);

    // ---- article choice ----
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    void AfterArticolSelectat(TDataSet *DataSet);
    void GetTipLinieServiciu(int64_t ContServiciu, QChar &CharServiciu);
    bool DetaliiValide();
    // The management unit of a service line is asked: by the firm's validation constants and the line's account.
    bool ConditiiConstante() const;
    void CautaGestiune(TControl *Ancora);
    void CautaCentruCost(TControl *Ancora);
    // The partner's advance (or guarantee) accounts of the document hold the account.
    bool EsteContAvans(int64_t Cont) const;
    bool EsteContGarantie(int64_t Cont) const;
    // Prices and the price resolver's answer belong to the pricing share; the line keeps its price until it is built.
    virtual void SolvePret() { SolvePret(nullptr); }
    bool PartenerSelectat();

    // ---- lines ----
    void bAddArtClick(TObject *Sender);
    void BDelArtClick(TObject *Sender);
    void LArtDocDeleteRecords();
    void StergeUna();
    void BNullClick(TObject *Sender);
    void BAddSpecClick(TObject *Sender);
    void SelectMF(TControl *Ancora);
    void SelectUtilaj();
    bool TestDateOK();
    void CheckFaraAlegere();
    bool PreluataPeModiPret();
    virtual bool PreluateCantarBCAR();

    // ---- what the data module asks of the window ----
    bool AreScadente() const override { return Scadente != nullptr; }
    void StergeLivrariLinie(int64_t CodIes1) override;
    TSetari SetariValidare() const override
    {
        TSetari s;
        s.PlusNotAllowed = PlusNotAllowed;
        s.FactInValuta = FactInValuta;
        s.DiscountPart = DiscountPart;
        s.ColDiscPart = ColDiscPart;
        s.IesFaraCmd = IesFaraCmd;
        s.PartIesCuComanda = PartIesCuComanda;
        return s;
    }

    // ---- pricing ----
    // Prices the current line: offers and contracts first, then the article's price category. Ancora positions
    // the choice lists and carries the chosen source in its Tag (null: the delivery-note number edit).
    void SolvePret(TWinControl *Ancora);
    void CalculeazaPretIes(int64_t CodIes1);
    void CalculeazaPretIesiri(int64_t CodIes1);
    double GetValIes(int64_t CodIes1);
    double GetValLivrTot(int64_t CodIes1);
    double GetValAchizIesiri(int64_t CodIes1);
    double PretAchizDinLivrare();
    void GetPretAchizDinLivrare(TObject *Sender);
    void GetPretInregDinLivrare(TObject *Sender);
    void GetPretMaximalDinLivrare(TObject *Sender);
    void GetPretAchizProcStoc(TObject *Sender);
    void GetPretInregProcStoc(TObject *Sender);
    void SetPretPromoFaraCmd();
    void AfterIes1ParitateChenged(TObject *Sender);
    void LArtDoc_PU_TitleButtonClick(TObject *Sender);
    void BMonedaTextChange(TObject *Sender);
    void RCursEnter(TObject *Sender);
    // The rate edits swallow a key (true) when the document may not change its rate.
    bool RCursKeyRefuzat();
    void Transformareprincurs1Click(TObject *Sender);
    void Anularetrecereprincurs1Click(TObject *Sender);
    void Actualizaredatedinoferte1Click(TObject *Sender);
    bool PretPromoFaraCmd = false;
    double CursFacturare = 0;

    // ---- VAT ----
    bool DocumentFaraTVA();
    bool DocumentTVALaMarja();
    void CalculeazaTVAMarja(double &tva);
    void CalculeazaTVAMarjaIes1(int64_t CodIes1);
    void CalculeazaTVA(double Valoare, double ProcTVA, double &tva);
    void ChangeTVA(bool MakeNull, bool ZeroPU);
    void SetTVAOSSIntf();
    void AdjustTipTVAItems();
    bool checkRequirementsForTaxConstraints();
    void LArtDoc_TVA_TitleButtonClick(TObject *Sender);
    void ActualizareCentrTVA(int64_t CodFactura, int Semn);
    void Anularetaxe1Click(TObject *Sender);
    TQlvDBLookup *BTvaServ = nullptr;
    TQlvDBActiveEdit *RCurs = nullptr;
    TQlvGlassButton *BBanca = nullptr;
    TQlvDBActiveCheckBox *CFaraReg = nullptr;

    // ---- discounts and points ----
    void InitDiscObjContext();
    bool DocumentCuDiscount() const;
    bool AplicareDiscPermisa(bool Mesaj);
    void SetContextDiscount(TDiscountIesObj *Obj);
    void DoCalculAutomatDiscount();
    void BDiscountClick(TObject *Sender);
    void BDiscClick(TObject *Sender);
    void LArtDoc_PROCDISC_TitleButtonClick(TObject *Sender);
    void MyBeforeApplyDiscount(TObject *Sender);
    void MyAfterApplyDiscount(TObject *Sender);
    void AfterDiscountAutomatAplicat(TObject *Sender);
    void CalculPuncte();
    void AfiseazaPuncte();
    TPanel *PTopPuncte = nullptr;
    // The choice of the discount dialog: 0, 1, 2 or -1 when closed.
    std::function<int()> AlegeDiscount;

    // ---- delivery from stock ----
    void Sincronizare_Iesiri1_LivrTot(TDataSet *Linie, TDataSet *LivrTot);
    void DoResturi();
    void bAddLIVRClick(TObject *Sender);
    void bAddLivrTotClick(TObject *Sender);
    void BDelLivrTotClick(TObject *Sender);
    void DeleteLLivrTot();
    void BDelLivrClick(TObject *Sender);
    bool CheckReadOnlyLivr();
    // The order-reservation rule of a manual stock choice; shows its error when refused.
    bool ConditieRezervare();
    void LLivrTotSelectStoc();
    void LLivrTotDataDblClick();
    void LLivrTotColumns3TitleButtonClick(TObject *Sender);
    void DsLivrtotDataChange(TObject *Sender, TField *Field);
    void DsLivr1DataChange(TObject *Sender, TField *Field);
    void ConditiePreluareAutomata(TDataSet *LivrTot, TDataSet *Stoc, bool &CanSelect);
    bool ConditieCadou(int64_t CodCadou, TDataSet *Stoc);
    void AfterSelectareDinStoc(TObject *Sender);
    bool DateValidePrelAut();
    void BPrelAutClick(TObject *Sender);
    // What the scanner still has to take: one row per article of the unresolved delivered articles.
    void ResturiScanare(TMemTable &Rest);
    void BScanPrelStocClick(TObject *Sender);
    void LivrariGlobalValoriceClick(TObject *Sender);
    void LivrariglobalvaloricePUinregPUcatepretgestiunelivrare1Click(TObject *Sender);
    bool inSetarePretInreg = false, GenerareRapida = false;
    TQlvGlassButton *BCadou = nullptr;

    // ---- editing a line ----
    void DsIesiri1DataChange(TObject *Sender, TField *Field);
    void DsIesiri1RecordChanged(TObject *Sender);
    void CalcCantUM();
    void CalcCantUM1();
    double FactorArticol(int64_t CodObiect);
    void PropagaInLivrTot(int PozLivrTot, double Valoare);
    void CheckResetCC();
    void GetCantFromRelatiiUM();
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);
    bool LinieAvizStinsa();
    void RecalculTaxe();
    bool SkipRelatieUM = false, flgSkipModiPret = false, flgFromModiPU = false, flgFromModiPretUM1 = false,
         flgSkipModiTVA = false, flgSkipModiProcDisc = false, inModiPretRealManual = false, inModiDiscManual = false,
         flgRecalculTaxe = false, flgFromAvizCmd = false;

    // ---- lines grid columns ----
    void LArtDocEditButtonClick(TObject *Sender);
    void LArtDoc_ADDDIM_TitleButtonClick(TObject *Sender);
    void LArtDoc_CONT_TitleButtonClick(TObject *Sender);
    void LArtDoc_DENUM_TitleButtonClick(TObject *Sender);
    void SchimbaContIoPart();
    // The account search of DCCont at the anchor, positioned on Initial: the chosen row, nullptr without a choice.
    TDataSet *CautaCont(TControl *Ancora, int64_t Initial);
    // The partner and date the article choice needs on promotions or contracts (false after the message), and the
    // article engine's choice with the document's VAT rate bounding the search.
    bool PartenerSiDataPentruArticol();
    void AlegeArticole(TControl *Ancora, bool Multiple);
    // The in-place editor of the lines grid (the grid when none), where the cell buttons' choices open.
    TWinControl *AncoraCelula();
    void GetOBS();
    // The cell button of the article's name: another article (or discount kind) for the current line.
    void AltArticol();
    void bTaxDeclClick(TObject *Sender);
    // Binds the lines' handlers to their grid, title buttons and header buttons.
    void CreeazaCadruLinii();
    // The currencies' lookup source of BMoneda and BMonedaTransf, connected on first use.
    TQlvDBDataConnection *DCMonede = nullptr;
    void BMonedaComeback(TObject *Sender);
    // Correlated units: quantity and/or price in the correlated unit recomputed for every line.
    void CorelatieLinii(bool Cant, bool Pret);
    bool PretCorelatEditabil();
    void BCorelatieClick(TObject *Sender);
    void LArtDoc_CANTCOREL_TitleButtonClick(TObject *Sender);
    void LArtDoc_PUCOREL_TitleButtonClick(TObject *Sender);
    // Filling a column down: which lines may take the value, and the client account's code carried along.
    void CheckCanAutoCompleteCol(TObject *Sender, bool &CanModify);
    void StartAutocomplete(TObject *Sender, bool &CanModify);
    void AfterLineCompleted(TObject *Sender);
    int64_t IContPartAutocompletare = 0;
    // The delivered articles' grid: unresolved or analysed rows in red, project and recipe rows in their legend's
    // colour, the order document of a linked row written in its cell; a blind user sees no purchase price.
    void LLivrTotDrawACell(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column);
    void LLivrTotDrawColumnCell(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column);
    void CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden);
    // Whether the account type's template allows it on this kind, with the intermediate account type it names (0
    // none); without the validator's view every template is valid.
    bool MachetaIoArtValida(int64_t IoArt, int64_t &Intermediar);
    static bool IContValid(int32_t ICont);
    // The header is being edited; otherwise the stop mark at the navigator's edit button.
    bool AntetInEditare();

    // ---- partner, delegate, agent and location (IesiriFrmAntet.cpp) ----
    TQlvDBLookup *BSediu = nullptr, *BContact = nullptr;
    TQlvGlassButton *BDelegat = nullptr, *BSold = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DSCodFiscal = nullptr, *DsLocatii = nullptr, *DSPersC = nullptr,
                         *DCPers = nullptr, *DCDelegati = nullptr;
    int64_t OldPart = 0;
    bool SkipSelectieComenzi = false, SkipDataCh = false;
    // The list dialog of the delegate kind: the index chosen (0 the firm's, 1 the client's) or -1 on cancel.
    std::function<int()> AlegeTipDelegat;
    // The delegate search: true with the view positioned on the chosen delegate.
    std::function<bool(TDataSet *View)> CautaDelegat;
    // the e-invoice remark and voucher read from the header's remarks block
    String EF_Obs, EF_NrVoucher;
    void CreeazaAntet();
    void DCPartConnect(TObject *Sender);
    void ValidareSelectiePartener(TDataSet *DataSet, bool &CanSelect);
    void AfterPartenerSelectat(TDataSet *DataSet);
    void BPartClick(TObject *Sender);
    void BPartComeback(TObject *Sender);
    void DoAfterPartSelectat(TDataSet *DataSet);
    void AfterLocatieChoosen(TDataSet *Locatie);
    bool AcceptSchimbareAgent();
    void BDelegatClick(TObject *Sender);
    bool EsteDelegatPropriu(int64_t CodDelegat);
    void OnChooseAgent(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BAgentClick(TObject *Sender);
    void BSoldClick(TObject *Sender);
    // The price categories differ or a line comes from an offer or contract: the prices go back to 0.
    bool NecesitaResetPreturi(int64_t PartVechi, int64_t PartNou);
    // ---- header changes (IesiriFrmAntet.cpp) ----
    int64_t TipFacturaINI = 0, OldTipTVA = 0, OldTipTranzactie = 0;
    double OldValDiscount = 0, OldTVADiscount = 0;
    bool OperatorAtentionat = false, OperatorAtentionatCadou = false, ListatResetat = false;
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void BaseDSRecordChanged(TObject *Sender);
    void AfterMasterTableRecordChanged();
    void BaseDSStateChange(TObject *Sender);
    void SetFlagFaraCarnetDoc(bool ToProperty);
    bool CanChangeTipTVA();
    void CurataLiniiStorno();
    void AvertizareModPlata();
    void SchimbareDataDoc();
    void SchimbareLocatie();
    void SchimbareTipFactura();
    void ValoriObligatii();
    // ---- lines from orders and delivery notes (IesiriFrmAvizeCmd.cpp) ----
    bool PrelDinOferta = false;
    // The chooser's run, between its creation and the after-take-over steps (a test drives it).
    std::function<void(TESelAvizCmd *Chooser)> RuleazaSelectie;
    void SelecteazaAvizeComenzi();
    bool ReferintaMultiplaLinieCmd();
    void AfterLinieComandaImportata(TDataSet *DataSet);
    void AfterLinieAvizImportata(TDataSet *DataSet);
    void AfterLinieImportata(TDataSet *DataSet);
    void SetGestIoartRezervari(TDataSet *Sursa);
    void PreiaNRIDinComenziInterne();
    // The header's remarks from the sources' remarks and internal orders (one entry a source).
    void PreiaObservatii(TStringList *Obs, TStringList *CmdInt);
    // The source row the line hooks read; unset: the open chooser's current row (none without a chooser).
    std::function<TDataSet *()> SursaLinie;
    TDataSet *RandSursa() const;
    void AduInfoDelegatdepeDoc(int32_t TipSursa, int64_t Cod);
    void PreiaExtensii(const String &Sql, const String &Constanta);
    void CheckLivrDinRezervari();
    // ---- payment modes, cash, due dates (IesiriFrmPlati.cpp) ----
    TPanel *PRestPlata = nullptr;
    TQlvGlassButton *BPlataCasa = nullptr, *BPlataCEC = nullptr, *BPlataPers = nullptr, *BPlataCompens = nullptr;
    double FRestPlataDoc = 0;
    // The treasury collection the collecting buttons generate (a test sees its name and amount).
    std::function<void(int32_t TipTrezor, const String &Nume, double Suma)> DupaTranzactie;
    void AssignScadenteDocProps();
    void BTermenClick(TObject *Sender);
    void DsObligPIFDataChange(TObject *Sender, TField *Field);
    bool ModificareTermenPermisa(TField *Field);
    void ResetLISTAT1Click(TObject *Sender);
    // set while the window itself puts back a term change it refused
    bool flgSkipObligDataChange = false;
    void AssignObligAvizeDocProps();
    void SetRestPlata(double Value);
    void BPlataCasaClick(TObject *Sender);
    void ResetListaModuriPlata(int32_t TipCasa);
    void CalculeazaCash(double ValDoc);
    void DsModPlataDataChange(TObject *Sender, TField *Field);
    void grdBankEditButtonClick(TObject *Sender);
    // The Defaults.Ini section of a payment mode's receiving account.
    String SectiuneModPlata(int64_t TipPlata) const;
    void OnChooseRivuVI(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void btDelMonetarLinkClick(TObject *Sender);
    // ---- before and after saving (IesiriFrmSalvare.cpp) ----
    // The order the user chose to close (a test answers it); empty: the chooser over the partner's open orders.
    std::function<int64_t()> AlegeComandaDeInchis;
    // a client order closed in the open save's transaction
    bool FInchidereInCurs = false;
    void RenuntaInchidereComanda();
    void NavBeforeOperation(TComponent *Owner, TQlvDBNavigatorOperation op);
    void NavAfterOperation(TComponent *Owner, TQlvDBNavigatorOperation op);
    int64_t CodInchidereCmdCli();
    bool FacturaRetur();
    void CheckOperareBlocata();
    void SalvareDateClick(TObject *Sender);
    void RestaurareClick(TObject *Sender);
    int64_t GetLastIes1IndexLocal();
    // The crash-save of a new document (Salvare) or its restore.
    void CopieAvarie(bool Salvare);
    // A document built from a source (order, contract, report, advance invoicing, emulation) keeps its place.
    void BlocheazaNavigareDinSurse();

    // ---- restaurant orders (documents/sales-commands) ----
    void Facturarearticoledepecomenzirestaurant1Click(TObject *Sender);
    void Descarcarearticoleprovenitedepecomenzirestauranttipprotocol1Click(TObject *Sender);
    // One line from an order line or a recipe's material: invoicing at the order's price without VAT and its
    // discount; protocol the quantity times Multiplicator over what the recipe makes (0 counts as 1).
    void ScrieLinieRestaurant(TDataSet *Sursa, bool Facturare, double Multiplicator, double CantReteta);
    // The dialog's orders remembered per source database, each code once, until the document is saved.
    void MemoCmdRest(TDataSet *Articole);
    // Binds the commands of restaurant orders, advances, packaging, price history and OSS rates.
    void CreeazaComenziAvansAmbalaje();

    // ---- advances (documents/sales-commands) ----
    TQlvDBDataConnection *DCAvans = nullptr;
    // The advance's value asked when the article gives none (a test answers it); unset: the value dialog.
    std::function<bool(double &Valoare)> CereValoareAvans;
    bool AlegeInVedere(TDataSet *Vedere, TControl *Ancora, int64_t Initial);
    void DCAvansConnect(TObject *Sender);
    void Facturareavans1Click(TObject *Sender);
    bool AdaugaLinieAvans(int64_t CodObiect);
    void Facturareavanslacomanda1Click(TObject *Sender);
    void FactureazaAvansComanda();
    void PreiaLiniiAvans(int64_t CodComanda);
    void Stornareavanscomanda1Click(TObject *Sender);

    // ---- packaging documents (documents/sales-commands) ----
    int64_t CodPersGen = 0, MonedaTransfGen = 0;
    // the packaging of the document while a packaging command runs
    TMemTable *TAmb = nullptr;
    bool GetAmbalaje(int64_t CodIes, TMemTable &Table);
    void PreluareDateAmbalaje();
    void GenAEAmbalajeClick(TObject *Sender);
    void GenerareDateAEAmb(TObject *Sender);
    void CompleteazaLiniifactura(double &Valoare, double &TVA);
    // The selling price of a packaging row in the currency for the document type, with its price category (0 none).
    double PretAmbalaj(TDataSet *Rand, int64_t Moneda, int32_t TipDocPret, int64_t &CatPret);
    void GenCustAmbClick(TObject *Sender);
    // The delegate's person and name (surname, first name) from the personnel record linked to the delegate.
    void CitesteDelegatAmbalaje();
    void GenerareDateCustAmb(TObject *Sender);
    double CompleteazaLiniiCust();
    void GenBCRetCustClick(TObject *Sender);

    // ---- price history of the current line's article (documents/sales-commands) ----
    void Pretintrare1Click(TObject *Sender);
    void BPretIntrareClick(TObject *Sender);

    // ---- OSS VAT rate of the document (documents/sales-commands) ----
    TQlvDBDataConnection *DcTVAServ = nullptr;
    // the rate the header had when the lookup was opened
    int64_t OldCodTVAServ = 0;
    // Stand-in: value recalculation and VAT tools: the forced VAT rate of every line is not built; unset, the
    // document's lines keep their values when the OSS rate changes
    std::function<void(double Procent, bool Mesaj)> ForteazaTVA;
    void CreeazaTVAServ();
    void DcTVAServConnect(TObject *Sender);
    void BTvaServClick(TObject *Sender);
    void BTvaServPrepareView(TObject *Sender);
    void BTvaServComeback(TObject *Sender);

protected:
    void DoShow() override;
    void Activate() override;
    void DoClose(TCloseAction &Action) override;
    void KeyDown(uint16_t &Key, TShiftState Shift) override;

private:
    bool FArataPrimaData = false, FInF3 = false;
    void CreeazaControale();
    void CreeazaMeniuri();
    void CitesteSetari();
    void DCAllGestConnect();
    void DCCentreCostConnect();
    void Eroare(const String &Text) const;
    void Info(const String &Text) const;
    // Stand-in: sales window, first activation: the follow-on work and the partner question are not built
    void PrimaActivare();
};

// The caption of an output kind; empty for another kind.
String CaptionIesiri(int32_t TipDoc);
// The display name of an invoice type (Arenda: a land lease).
String DenTipFactura(int64_t TipFactura, bool Arenda = false);

extern TFrmIesiri *FrmIesiri;
// The session's operator may change the delegate of a blocked sales document (set at login, session/ConstGlobals.cpp).
extern bool g_OperatorSpecialDisc;
// The session's operator may change the cost centres of a blocked sales document (set at login).
extern bool g_OperatorSpecialCC;
