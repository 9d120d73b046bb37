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
class TImportLiniiDoc;
class TListDoc;
struct TRecMail;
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
class TQlvDBActiveRadioGroup;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGlassButton;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvDBLookup;
class TQlvGlassButton;
class TEScanCodBare;
class TQlvNetscapeToolbar;
class TGenerareComenzi;
class TQlvPaintedPanel;
class TQlvTabSheet;
class TSpeedBtnObj;
class TStornoAvans;
class TStornoGarantie;
class TStringList;
class TTimer;
class TValidareCont;
class TValidareContBancar;
class TColumn;
class TValidareGestiune;
class TValidareSubunit;
class TValidarePartener;
class TWinControl;
class TImportLiniiDoc;
class TIesRosuDB;
class TDBMonede;
class TDBNBanci;
template <class M> class TCardLookup;

// What the window asks of the commands, generators and exports share of itself: auto-completion of the lines
// grid, the scale and the sales margin. Until that share is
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
                 *BPers = nullptr, *BAuto = nullptr, *BTransportator = nullptr;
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
                    *bPrintNotaCantar = nullptr, *bPrelCantar = nullptr, *bPrelBCAR = nullptr,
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
    TValidareCont *ValidareCont = nullptr, *ValidareCasa = nullptr, *ValidareComisionar = nullptr;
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
    // After a scroll of the deliveries: the engine's delivery step and the delivery book's record change.
    void LivrAfterScroll(TDataSet *DataSet);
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
    // Stand-in: cash-register emulation (TEmulareFrm, the sales screen): the receipt screens
    // are not opened from the invoice; without them no receipt is made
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
    // ---- production and transfer through an intermediate account (documents/sales-commands) ----
    void CreeazaComenziContIntermed();
    // The delivery lines to produce (Productie) or to move into their intermediate accounting type, copied whole
    // with the type resolved (the line's, else the header's).
    void CulegeLiniiContIntermed(TMemTable *Copie, bool Productie);
    void ProdContIntermedClick(TObject *Sender);
    bool GestProdValida();
    TQlvDBLookup *MakeLookUpButtonProd();
    bool GenereazaProductie();
    std::unique_ptr<TGenerareComenzi> InitializeazaComanda();
    void BagaLinieComanda(TGenerareComenzi &g, int64_t Cheie);
    void FinalizeazaComanda(TGenerareComenzi &g);
    // The order package's commit switch back on and the reservation take-over off.
    void RestaureazaComutatoareComanda();
    void UpdateLivr1Prod(int64_t CodIntr);
    void TransferContIntermedClick(TObject *Sender);
    bool GestDestValida();
    void GenereazaTransfer(bool Manual);
    double GetPretContIntermed(int64_t Tip, int64_t CodIes1, double P, double PA);
    void UpdateLivr1Transf(int64_t CodTr);
    // The run's number books and their table (freed at the end of each run).
    TMemTable *TmpCarneteCI = nullptr;
    TCarnetDoc *CarnetCmd = nullptr, *CarnetTransf = nullptr, *CarnetLivrari = nullptr, *CarnetReceptii = nullptr;
    TDataSet *ManLivrT1 = nullptr;
    int64_t CodNP = 0, CodGestDest = 0, CodIoArtDest = 0;
    double ValoareCmdInt = 0;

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
    bool ScadenteAutomateDoc() const override { return ScadenteAutomate; }
    void RupeLegaturiStorno(bool Garantie, int64_t CodObligStorno) override;
    void ScadentePeArticole() override;
    // the client's due dates against the value to cover: their sum, and a small difference absorbed into them
    double SumaScadenteClient() const override;
    void AjusteazaScadentaClient(double Diferenta) override;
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
    void PropagaProcTVAInLivrari();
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
    // ---- the barcode scanner and the parcels to deliver
    TMenuItem *Selectiearticoledincoduridebare1 = nullptr;
    TQlvGlassButton *btnPachete = nullptr;
    void CreeazaScanareSiColete();
    void LeagaScanarea(TEScanCodBare &Scanare);
    void Selectiearticoledincoduridebare1Click(TObject *Sender);
    void AfterLinieScanataImportata(TDataSet *DataSet);
    void btnPacheteClick(TObject *Sender);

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
    void CreeazaTVAServ();
    void DcTVAServConnect(TObject *Sender);
    void BTvaServClick(TObject *Sender);
    void BTvaServPrepareView(TObject *Sender);
    void BTvaServComeback(TObject *Sender);

    // ---- rates, take-overs, recipes, weighings, serials, values and partner discounts (documents/sales-commands) ----
    // Binds the commands of this share to their controls and menus (after the lines' frame).
    void CreeazaComenziValori();
    // The line kind of an article: "=" for a stock article, "S" otherwise.
    static String TipLinieArticol(int64_t CodArticol);
    // The uses of the nomenclature modules the lookups of this share took.
    void ElibereazaComenziValori();
    // rates and currencies
    TQlvGlassButton *BCursTransf = nullptr;
    TCardLookup<TDBNBanci> *DCBank = nullptr;
    TCardLookup<TDBMonede> *DCMonedeTransf = nullptr;
    TQlvDBDataConnection *dcTipChelt = nullptr;
    // The bank chosen for the conversion rate (0: none); unset: the banks' search.
    std::function<int64_t()> AlegeBancaCurs;
    void CreeazaComenziCurs();
    // The bank's selling rate of the currency on the document's date, with the partner's conversion mark-up.
    double CursBanca(int32_t Moneda, int64_t Banca, bool CuMajorare);
    int64_t CautaBancaCurs();
    void SelectCursBanca(TObject *Sender, int32_t MonedaFld, const String &CursFld);
    void BBancaClick(TObject *Sender);
    void BCursTransfClick(TObject *Sender);
    void SetCursTransformare();
    void BMonedaClick(TObject *Sender);
    void BMonedaTransfClick(TObject *Sender);
    void BeforeShowMonedeTransf(TObject *Sender, TDataSet *DataSet);
    void DCBankConnect(TObject *Sender);
    void DCMonedeTransfConnect(TObject *Sender);
    void dcTipCheltConnect(TObject *Sender);
    void BDocManualClick(TObject *Sender);

    // take-overs from other documents
    TQlvDBDataConnection *DCServDifNC = nullptr, *DCServFact = nullptr;
    // the window holds a use of the shared lookup module (credit-note differences)
    bool ProiectSecDBAlocat = false, ImportNC = false, UltimeleDiscounturi = false;
    // The line-source engine's run (a test drives it); unset: the engine's own forms.
    std::function<void(TImportLiniiDoc &Engine)> RuleazaImportLinii;
    // The article choice of a return (a test gives the chosen article row); unset: the article search.
    std::function<void(const std::function<void(TDataSet *)> &Ales)> AlegeArticolReturTest;
    // The firm schema the sources are read from; unset: the firm choice.
    std::function<String()> SchemaImport;
    void CreeazaComenziPreluari();
    // the answers of the share's menu items that exist and have none (again once the menus are ordered)
    void LeagaMeniuriPreluari();
    void PreluareLinii(TObject *Sender, int32_t TipSursa, bool ModulAlocat,
                       const std::function<void(TIesRosuDB *)> &Modul_,
                       const std::function<void(TImportLiniiDoc &)> &Motor, bool FaraRupere);
    bool PreconditiiRosu();
    void OptiuniRosu(TImportLiniiDoc &Imp, const String &Schema);
    void AlegeArticolRetur(bool CuPartener, const std::function<void(TDataSet *)> &Retur);
    void Generarepozitiiinrosupentruarticolul1Click(TObject *Sender);
    void ReturArticole(TDataSet *DataSet);
    void ReturQlv(int64_t Obiect);
    void GenerarepozitiiinrosuQlvClick(TObject *Sender);
    void GenerarepozitiiinrosuQlv_ArtClick(TObject *Sender);
    void ReturArticoleQlv(TDataSet *DataSet);
    void Generarepozitiiinrosudinfacturi1Click(TObject *Sender);
    void Preluarearticoledepefacturiiesireretur1Click(TObject *Sender);
    void TipTranzactieDupaPreluare();
    void PreluarearticoledinavizeintrareCUSTODIE1Click(TObject *Sender);
    void DoPreluarearticoledepeintrari(int32_t TipDoc_, bool DoarAvizIntrareCustodie, bool DoarObiectul);
    // True when it allocated the line-source module to hold the chosen article.
    bool ReturIntrareCustodie(TDataSet *DataSet);
    void ImportaDinIntrari(int32_t TipDoc_);
    void PrelDinTransf1Click(TObject *Sender);
    void PreluareDinIesiri(TObject *Sender, int32_t TipSursa, const String &TitluVedere, const String &Titlu);
    void Importarticoledepeavizecatreclienti1Click(TObject *Sender);
    void ImportArticoleDePeBonuriDeConsumClick(TObject *Sender);
    void PrelDinColetClick(TObject *Sender);
    void DCServDifNCConnect(TObject *Sender);
    void PrelDifNCClick(TObject *Sender);
    void OnChooseNC(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void DCServFactConnect(TObject *Sender);
    void ValidareArticolScanat(TDataSet *DataSet, bool &CanSelect);
    void PreluareScanariDinStoc(TObject *Sender);
    void Reordonarediscounturipelinie1Click(TObject *Sender);

    // A menu item of this share by name, made in Popup when the window has none, bound unless already bound.
    TMenuItem *MeniuComanda(TPopupMenu *Popup, const char *Nume, const String &Caption, int Tag,
                            const std::function<void(TObject *)> &Comanda);
    // values and VAT
    // the line fields the last full recalculation wrote
    int ScrieriRecalcul = 0;
    void CreeazaComenziValoriTVA();
    void Recalculvaloridocument1Click(TObject *Sender);
    void DoRecalculValoriDocument();
    void RecalculpretvanzaresiTVAaplicatlamarjaClick(TObject *Sender);
    void FortareTVA1Click(TObject *Sender);
    void ForteazaTVA(double Proc, bool MemoProc);
    void RotunjireTVAladouazecimale1Click(TObject *Sender);
    void Rotunjirepreturiladouazecimale1Click(TObject *Sender);
    void ExtragereTVAdinpretarticole1Click(TObject *Sender);
    void DsTVAMonetarDataChange(TObject *Sender, TField *Field);

    // price information and mark-up
    TPanel *PAdaosLivr = nullptr;
    TQlvGlassButton *Badaos = nullptr;
    TLabel *tAdaosP = nullptr, *tAdaosN = nullptr;
    // The mark-up list's texts shown (a test reads them); unset: the popup at the add button.
    std::function<void(const std::vector<String> &Texte)> ArataAdaosValuta;
    void CreeazaComenziAdaos();
    void BAdaosValutaClick(TObject *Sender);
    // The mark-up list: one text a goods line and the total (empty without a date or goods lines).
    std::vector<String> TexteAdaosValuta();
    void GetAdaosInvaluta(TObject *Sender);
    void AdaosVanzare(bool FaraMeniu);
    void TotalValLivrClick(TObject *Sender);
    void Informatiiarticole1Click(TObject *Sender);
    void BeforeShowInfo(TObject *Sender, TDataSet *DataSet);
    void BeforeShowStocInfo(TObject *Sender);
    void Adaosdiminuarevaloricapentruliniacurenta1Click(TObject *Sender);
    void PretvanzarePretinregistrare1Click(TObject *Sender);
    void CalcPUAviz_ButtonClick(TObject *Sender);
    void LArtDocColumns0TitleButtonClick(TObject *Sender);

    // partner discounts and header lookups
    TQlvGlassButton *BDiscPart = nullptr, *BValidCF = nullptr, *BGridDisc = nullptr;
    TQlvDBDataConnection *DCDiscount = nullptr, *DCComisionar = nullptr, *DCNaturaTranz = nullptr,
                         *DCNUMAlter = nullptr;
    std::unique_ptr<TValidarePartener> ValidareComisionarPart;
    bool ProiectSecDBDiscount = false, DBPartComisionar = false, IntraStatDBAlocat = false, DBUmAlocat = false;
    // The tax office's check of a fiscal code on a date: 1 valid, with its message (a test answers it).
    std::function<int(const String &CodFiscal, const String &Data, String &Mesaj)> ValideazaCFLaData;
    void CreeazaComenziDiscPart();
    void BDiscPartClick(TObject *Sender);
    // The partner's discount of the working month (else its general one) and the lines' column it goes to.
    void DiscountPartener(int64_t Partener, double &Discount, int64_t &Coloana);
    void PreiaDiscPart();
    void BGridDiscClick(TObject *Sender);
    void DCDiscountConnect(TObject *Sender);
    void DCComisionarConnect(TObject *Sender);
    void BCodFiscalClick(TObject *Sender);
    void BValidCFClick(TObject *Sender);
    void DCNaturaTranzConnect(TObject *Sender);
    void DCNUMAlterConnect(TObject *Sender);
    void LArtDocKeyPress(TObject *Sender, char16_t &Key);

    // serials
    TQlvDBDataConnection *DCSerii = nullptr;
    bool SeriiDBAlocat = false;
    // the serial and expiry the last scan asked the stock for
    String ScanatDoarSeria, ScanatDoarTG;
    void CreeazaComenziSerii();
    void Scanareserii1Click(TObject *Sender);
    void OnScanareSerie(TObject *Sender);
    void SelectArtBySerieFormatata(const String &Serie);
    void ImportaSeriePeLot(TDataSet *DataSet);
    void DCSeriiConnect(TObject *Sender);
    void Preluareseriidinlivrarepeobservatiilinii1Click(TObject *Sender);

    // equivalents of recipe materials
    struct TEchivalent
    {
        int64_t CodObiect = 0;
        String Denumire;
        double Paritate = 0;
    };
    enum class TModEchivalent
    {
        Utilizator,
        Unic,
        StocMaxim
    };
    // The list of equivalents shown (a test picks the index, -1 none); unset: the list dialog.
    std::function<int(const String &Titlu, const std::vector<String> &Texte)> AlegeEchivalentTest;
    void CreeazaComenziEchivalente();
    // The equivalents of the current line's original material, in the query's order.
    std::vector<TEchivalent> GetEchivalente();
    // The equivalent chosen for the current group and line: its article (0 none, -1 cancelled, -2 none in stock).
    int64_t AlegeEchivalent(TModEchivalent Mod, double &Paritate);
    // False when the equivalent cannot be loaded (nothing changed).
    bool InlocuiesteCuEkivalent(int64_t CodObiectEkiv, double ParitateEkiv);
    bool InceputInlocuire(TObject *Sender);
    void InlocuiesteNerezolvate(TModEchivalent Mod);
    void Inlocuiestematerialcurentcuechialentadinreteta1Click(TObject *Sender);
    void InlocAllClick(TObject *Sender);
    void InlocMatStocMaxClick(TObject *Sender);

    // weighings
    TQlvDBGlassButton *BCuCantar = nullptr;
    TQlvDBActiveRadioGroup *rgPreluare = nullptr;
    // The scale's weighings chooser (Part of weighing): the title and the serials table it fills.
    std::function<void(const String &Titlu, TMemTable *Serii)> SelectieCantar;
    // The tickets' chooser: the title, the additional-information table and the article it is limited to (0 all);
    // the document remark back.
    std::function<String(const String &Titlu, TMemTable *Info, int64_t DoarArticol)> SelectieBCAR;
    void CreeazaComenziCantar();
    bool CuCantarActiv() const;
    void InitCantar();
    void TogglePrelSel(bool cVisible);
    void BCuCantarClick(TObject *Sender);
    void DupaPreluareCantar(TQlvGlassButton *Buton);
    void bPrelCantarClick(TObject *Sender);
    void bPrelBCARClick(TObject *Sender);
    // The checks before a take-over (their messages); the title of the chooser from the control checked.
    bool VerificariCantar(bool Tichet, String &Titlu);
    void SELECTEAZAARTCANTAR();
    static std::unique_ptr<TMemTable> InfoAditionaleBCAR();
    void SelecteazaArtBCAR(bool Editare);
    void ImportaInfoAditionale(TDataSet *DataSet);
    void bPrintNotaCantarClick(TObject *Sender);

    // recipes and compound articles
    // The produced quantity of a recipe's import (the recipe's own proposed); false: nothing imported (a test
    // answers it); unset: the one-field data panel.
    std::function<bool(double &Cant)> CereCantitateProdusa;
    void CreeazaComenziRetete();
    bool ModificareValidaReteta(int64_t CodReteta);
    void OnChooseReteta(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void cretetaClick(TObject *Sender);
    void OnChooseProiect(int64_t CodProiect);
    TQlvDBDataConnection *ConexiuneRetete(const String &Nume);
    void Setareretetaimplicita1Click(TObject *Sender);
    bool CantitateProdusa(double &Cant);
    void OnChooseRetetaImp(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void ImportaMatDinReteta(int64_t CodReteta, double Q);
    void Articolecompuse1Click(TObject *Sender);
    void BeforeMaterialePreluate(TObject *Sender);
    void AfterMaterialePreluate(TObject *Sender);
    void BeforeNedescarcatePreluate(TObject *Sender);
    void AfterNedescarcatePreluate(TObject *Sender);
    void Modificadelegat1Click(TObject *Sender);

    // ---- source-document links, management units and subunit (IesiriFrmLegaturi.cpp) ----
    TQlvDBDataConnection *DCSubunit = nullptr;
    // the ordered recipes (the recipe module's ViewMicArtRest), bound on first use
    TQlvDBDataConnection *DCProdComp = nullptr;
    void DCProdCompConnect();
    // over DCGest and DCSubunit, made when each is bound
    std::shared_ptr<TValidareGestiune> ValidareGest;
    std::shared_ptr<TValidareSubunit> ValidareSubunit;
    void CreeazaLegaturi();
    // the answers of the share's menu items that exist and have none (again once the menus are ordered)
    void LeagaMeniuriLegaturi();
    void DsIesLinkDataChange(TObject *Sender, TField *Field);
    void DsIesProdLinkDataChange(TObject *Sender, TField *Field);
    // The delivery-note reference of the line of that code.
    String NrDocLinkLinie(int64_t CodIes1) const;
    void DCGestConnect();
    void DCAllGestConnect();
    void AfterSelectGest();
    void BeforeShowGestAll(TObject *Sender, TDataSet *DataSet);
    void BGestClick(TObject *Sender);
    void BGestComeback(TObject *Sender);
    // Deletes every line's production links (clearing its reference); true when any line lost them.
    bool RupeLegaturiIesProdLink();
    void DCSubunitConnect(TDataSet *View);
    void BSubunitComeback(TObject *Sender);
    void PopupLinkPopup(TObject *Sender);

    // ---- lines from terminals, files, the scanner and scales (IesiriFrmTerminale.cpp) ----
    // the destination the scale is told: the partner, the destination subunit or the consuming section
    int64_t CodDestCantar = 0;
    // The lookup opened for a missing weighing destination (a test answers); unset: the lookup's click.
    std::function<void(TQlvDBLookup *Lookup)> CereDestinatieCantar;
    void InitBCSContext();
    void InitBCSIesSubXLSContext();
    void LeagaBCS(TBCS *b);
    // The slots both exchange objects share.
    void SloturiBCS(TBCS *b);
    // The exchange object importing now: the spreadsheet's in the middle of a line, else the terminals'.
    TBCS *BCSCurent() const;
    void BeforeBCSImpStart(TObject *Sender);
    void BeforeLinieBCSImportata(TDataSet *DataSet);
    void AfterLinieBCSImportata(TDataSet *DataSet);
    void AfterBCSImpStop(TObject *Sender);
    void CheckLivrBCSDeLaSerii(TBCS *aBCS);
    // The article's reference price of the working month (0 when the cache has none).
    double PretReferintaArticol(int64_t CodObiect);
    // The current delivery row, negative and unresolved, resolved against a new input of the client's return.
    void CheckGenerareRetur();
    void CautsiImportBCSClick(TObject *Sender);
    void Importvanzariprinemularetastatura1Click(TObject *Sender);
    void Bonurifiscale1Click(TObject *Sender);
    bool Cantaribil();
    bool AreCodDestCantar();
    void PreiaDeLaCantar(TDataSet *DataSet);
    // The scale is asked for the current line's quantity (from the grid's quantity button: not once weighed).
    bool CereCantarului(bool DinButonCantitate);
    void AfterLinieBCARImportata(TDataSet *DataSet);
    void AnulareLegaturaBCARClick(TObject *Sender);

    // ---- printing (IesiriFrmListare.cpp) ----
    TQlvGlassButton *BPrint = nullptr, *BPrintLivrare = nullptr, *BEtichete = nullptr, *BToWord = nullptr;
    // the delivery lists print after the document; how many delivery lists printed (for the caller's checks)
    bool ListDLAutomata = false;
    int ListeDispLivrTiparite = 0;
    // the mail record of the exported versions, set up on first use
    std::shared_ptr<TRecMail> RecMailPtr;
    // The pick of the delivery print's units (-200, -100, -50 or below 0 when closed; a test answers); unset: the
    // pick list.
    std::function<int64_t()> AlegeModGestiuni;
    // The units ticked for -50 (a test answers); unset: all of them.
    std::function<void(std::vector<std::pair<int64_t, String>> &Unitati)> AlegeGestiuni;
    // The label mode (0 ZPL2, 1 EPL2, 2 label format, -1 none; a test answers); unset: none.
    std::function<int()> AlegeModEticheta;
    void CreeazaListare();
    static int32_t IdListaDocument(int32_t Tip);
    // "Anulat", "Neoperat" (when the firm prints it) or the re-print text.
    String WallPaperDocument() const;
    std::unique_ptr<TListDoc> ListaDocument(TComponent *Buton, bool Tacut);
    bool TiparesteLista(TListDoc *L);
    void BPrintClick(TObject *Sender);
    // The chosen versions printed (quietly) or exported and mailed; false when an export wrote no file.
    bool ListeazaVersiuni(TComponent *Buton, const std::vector<intptr_t> &Versiuni, bool Tacut, bool Export);
    void AfterDoListare();
    void ListeazaVersiuniDeClase(TComponent *Buton, int32_t IDLista);
    void CereGestiune(TObject *Sender, int64_t &CodGest, std::vector<std::pair<int64_t, String>> &GestColl);
    void BPrintLivrareClick(TObject *Sender);
    void bToWordClick(TObject *Sender);
    void BXMLClick(TObject *Sender);

    // ---- red positions (IesiriFrmRosu.cpp) ----
    // The import's run over the candidates (a test drives it); unset: the engine's own.
    std::function<void(TImportLiniiDoc &Imp, bool Toate)> RuleazaImportRosu;
    void Generarepozitiiinrosu1Click(TObject *Sender);
    // The reversed documents: the import's document, then its delivery notes and orders, each followed by ";".
    static String GetObsDocStornat(TImportLiniiDoc &Imp);

    // ---- automatic export after saving (IesiriFrmExport.cpp) ----
    struct TModExport
    {
        int64_t Mod = 0;
        bool Mail = false, Atasament = false, Exporta = false;
    };
    // The firm's mode of a saved operated document of that kind, adjusted for a marketplace invoice and a printed
    // document.
    static TModExport ModExport(int32_t Tip, int64_t Constanta, bool Marketplace, bool Listat);
    bool CheckisFacturaEmag() const;
    void TryAutoPrintDoc();
    void Listeaza(const TModExport &Mod);
    // The marketplace order id of a document's registration number: up to its first "-".
    static String GetIDComanda(const String &NRI);
    void CheckUploadEMag(const String &NumePDF);

    // ---- consumption lines from production reports (IesiriFrmRaportare.cpp) ----
    void CompleteazaBCFromTabela();
    void SuplimentareBCFromTabela();
    // A new line of the article, its kind, VAT and units from the article's monthly data (a service also its
    // service account when ContServiciu), posted without the line's reactions.
    void LinieNouaArticol(int64_t Obiect, const String &Denumire, bool ContServiciu);
    void DateArticolLinie(TDataSet *Linie, int64_t Obiect, bool ContServiciu);
    // A new line of the article at the next local index, completed by the caller, posted without the line's
    // reactions.
    void LinieNoua(int64_t Obiect, const String &Denumire, const std::function<void(TDataSet *)> &Completeaza);

    // ---- first activation (IesiriFrmActivare.cpp) ----
    bool NeedCerePartenerul() const;
    void TestInitCodLocatie();
    void TestInitCodFiscal();
    void TestInitCodContact();
    // Clears the header code at Camp unless the lookup's rows hold it under Cheie.
    void TestInitCod(int Camp, TQlvDBDataConnection *Sursa, const char *Cheie);
    void PrimaActivareRaportare();

    // ---- templates, estimates and project materials (IesiriFrmSabloane.cpp) ----
    // The quantity-of-product panel of a project import (1 confirmed; a test answers); unset: the data panel.
    std::function<int()> CereCantitateProdus;
    void SalvareSABLONClick(TObject *Sender);
    void ImportdinSABLONClick(TObject *Sender);
    void BagaLiniiDeviz();
    void ImportMatClick(TObject *Sender);
    void ImportMatPrjClick(TObject *Sender);
    void OnChooseProiectImp(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    // The project's material nodes for the header's quantity of product, added to the lines of the same article
    // and dimensions.
    void ImportaMatDinProiect(int64_t CodProiect);

    // ---- couriers, marketplace, delegate and vehicle (documents/sales-commands/IesiriFrmCurierat.cpp) ----
    TQlvDBLookup *BAutoExped = nullptr;
    TQlvDBDataConnection *DCAllPers = nullptr, *DCMasini = nullptr, *DCTransportator = nullptr;
    void CreeazaComenziCurierat();
    void FanCurier1Click(TObject *Sender);
    void Innoship1Click(TObject *Sender);
    void UrgentCargus1Click(TObject *Sender);
    void ransilvaniaPost1Click(TObject *Sender);
    void DragonStar1Click(TObject *Sender);
    void eMAG1Click(TObject *Sender);
    void BSediuComeback(TObject *Sender);
    void BAutoExpedClick(TObject *Sender);
    void DCAllPersConnect(TObject *Sender);
    void DSPersCConnect(TObject *Sender);
    void DCMasiniConnect(TObject *Sender);
    void DCTransportatorConnect(TObject *Sender);
    // ---- certificates, medicine verification, extension data and exports (IesiriFrmCertificate.cpp) ----
    TPanel *PCertif = nullptr;
    TQlvDBLookup *lkbCarnetCertif = nullptr;
    TQlvDBDataConnection *DCCarnetCertif = nullptr;
    TQlvGlassButton *bNMVS = nullptr, *BExtIes = nullptr, *BToXML = nullptr;
    // the folder of the last EDI export in this window, offered again by the next one
    String ePath;
    void CreeazaComenziCertificate();
    void bPrintCertifClick(TObject *Sender);
    void bNMVSClick(TObject *Sender);
    void BExtIesClick(TObject *Sender);
    // The extension tables of a kind (header, lines; empty when the kind has none).
    static std::pair<String, String> TabeleExtensie(int32_t Tip, bool CuLiniiFacturi);
    void ExportEDIClick(TObject *Sender);
    void BList2DClick(TObject *Sender);
    void BToXMLClick(TObject *Sender);
    void DCCarnetCertifConnect(TObject *Sender);
    void lkbCarnetCertifComeback(TObject *Sender);
    void ModiUM(TObject *Sender);
    // ---- keyboard emulation, retail workstations and document weight (IesiriFrmPosturi.cpp) ----
    TQlvGlassButton *BMasa = nullptr;
    void CreeazaComenziPosturi();
    void importvanzariprinemularetastaturadelaposturidelucruQlvRetail1Click(TObject *Sender);
    // The receipts takeover dialog of the counter (FromQlvRetail false) or of the retail workstations.
    void PreluareBonuriEmulare(bool FromQlvRetail);
    void FacturarebonuriemiselaposturidelucruQlvRetail1Click(TObject *Sender);
    void FacturareretururilaarticolevandutepeposuriQlvRetail1Click(TObject *Sender);
    void Stornarearticolevanduteprinemularetastatura1Click(TObject *Sender);
    void BMasaClick(TObject *Sender);
    // ---- late-payment surcharges (IesiriFrmMajorari.cpp) ----
    void FacturareIntarzieri1Click(TObject *Sender);
    // The surcharge dialog's run between its filling and its close (a test answers it); unset: modal.
    std::function<int(TDataSet *Majorari)> RuleazaMajorari;
    // ---- gifts, promotional prices, price propagation and translations (IesiriFrmCadou.cpp,
    // IesiriFrmPropagare.cpp) ----
    TQlvGlassButton *BPretPromo = nullptr;
    void CreeazaComenziCadou();
    void BCadouClick(TObject *Sender);
    void BeforeArtCadouStart(TObject *Sender);
    void AfterArtCadouEnd(TObject *Sender);
    void OnLineCadouDeleted(TObject *Sender);
    void BeforeDeleteCadou(int64_t CodLinie, bool &CanDelete);
    void GetPretArtCadou(TObject *Sender);
    void BPretPromoClick(TObject *Sender);
    void TestAcordarePretPromo(TDataSet *DataSet, bool &CanSelect);
    void TestResetarePretPromo(TDataSet *DataSet, bool &CanSelect);
    // The line comes from a client order (its internal order line on an invoice of delivery notes, "Cc" in its
    // linked documents otherwise).
    bool ArticolDePeComanda(TDataSet *DataSet) const;
    // The saved delivery note has lines on an operated, not cancelled invoice of delivery notes.
    bool AvizFacturat();
    // The document was invoiced at the touch-screen till.
    bool FacturaTouchScreen();
    // The gift and promotional-price commands need lines, a date and a partner (their messages shown).
    bool PromotiiPosibile();
    void Propagarepretinregistrareinnomenclator1Click(TObject *Sender);
    void DoPretNouInNart();
    void Propagarepretlaarticolelesimilare1Click(TObject *Sender);
    void LArtDocColumns26TitleButtonClick(TObject *Sender);
    void LLivrTotColumns8TitleButtonClick(TObject *Sender);
    void LArtDocOBSERVATIITitleButtonClick(TObject *Sender);
    void Livrare1ValoricaGenerata(TObject *Sender);
    void BeforeLivrStartOperation(TObject *Sender);
    void AfterLivrStopOperation(TObject *Sender);
    void BeforeStartInsertResturi(TObject *Sender);
    void AfterInsertResturi(TObject *Sender);
    // When the window is shown: the delivery engines' events of this share plugged in (the engines exist then)
    // and the propagation item shown for a saved stock decrease.
    void AfisareComenziCadou();
    void xTradClick(TObject *Sender);
    // the unclosed client orders (no control of the window uses it)
    TQlvDBDataConnection *DCCmdCliPtInchidere = nullptr;
    bool ProiectSecDBCmdCli = false;
    void DCCmdCliPtInchidereConnect(TObject *Sender);
    // the unfinished internal order lines of the internal-order column
    TQlvDBDataConnection *DCCmdInt1 = nullptr;
    bool ProiectSecDBCmdInt = false;
    void DCCmdInt1Connect(TObject *Sender);
    // The chosen internal order line (0: none) on the lines, as the firm's "CmdIntAllBC" says.
    void AplicaComandaInterna(int64_t CodComanda1, int64_t CodComanda, const String &NrDoc);
    // The remark editor of the lines (a test answers: the text and whether it was confirmed); unset: the grid's
    // memo editor.
    std::function<bool(const String &Caption, TField *Camp)> EditeazaObservatii;
    // The internal order line chosen in the order lines' search (false: none chosen; a test answers); unset: the
    // search beside the column title.
    std::function<bool(int64_t &CodComanda1, int64_t &CodComanda, String &NrDoc)> AlegeComandaInterna;
    // ---- optionals, campaigns, complaints, billed services and taxes, templates, cost centres, reservations,
    // restitution state and the lines' lookups (documents/sales-commands) ----
    // the base article whose optionals the next run shows (0: asked); back to 0 after every run
    int64_t CodOptionale = 0;
    TQlvDBDataConnection *DCOptionale = nullptr, *CampanieDC = nullptr, *DCReclamatii = nullptr,
                         *DCSplitChelt = nullptr, *DCParcAuto = nullptr, *DCAnalizaNod = nullptr,
                         *DCAnaliza = nullptr, *DCCmdInt = nullptr, *DSMifix = nullptr;
    TComboBox *FakeStareRestituire = nullptr;
    // The optionals editor's run over the rows (OK true; a test ticks them); unset: the modal editor.
    std::function<bool(TDataSet *Optionale, const String &Baza)> RuleazaOptionale;
    // The article chosen for a template without one (0: none; a test answers); unset: the article selector.
    std::function<int64_t(String &Denumire)> AlegeArticolSablon;
    // The reservations window's run (a test sees the articles in TMP_MANEVRA); unset: the modal window.
    std::function<void()> RuleazaRezervari;
    void CreeazaComenziServFact();
    // One article line: Cant x CantOptional units of CodObiect, marked as an optional's line (Taxa 2) when asked.
    void AdaugaLiniePeDocument(double Cant, int64_t CodObiect, double CantOptional, bool eOptional);
    // After SetInfoObiectLuna: a column of the object's monthly data, else of its article (null when neither has it).
    static TField *CampLunaArticol(const char *Nume);
    // A new line of the article from its monthly data (code, name, parity 1, kind, VAT and units), appended at the
    // next local index; null when the article has no monthly data.
    TDataSet *LinieNouaDinLuna(int64_t CodObiect);
    // A service line's service account and its symbol, from the article's monthly data.
    void ContServLinie(TDataSet *Linie);
    // The row chosen in the search of a connection at the anchor (AlegeDinCautare when set); null: none.
    TDataSet *CautaInConexiune(TQlvDBDataConnection *Sursa, TControl *Ancora, int64_t Initial);
    void OptionaleClick(TObject *Sender);
    void Optionalepentruliniacurenta1Click(TObject *Sender);
    void AddToMarketingClick(TObject *Sender);
    void Inregistrarereclamatie1Click(TObject *Sender);
    void Rezolvarereclamatie1Click(TObject *Sender);
    void DCOptionaleConnect(TObject *Sender);
    void CampanieDCConnect(TObject *Sender);
    void DCReclamatiiConnect(TObject *Sender);
    // billed services, taxes, warranty and the steps after orders or delivery notes were taken
    void Serviciisuplimentarefacturate1Click(TObject *Sender);
    void Taxesiaccizefacturabile1Click(TObject *Sender);
    void GarantieChanging(TObject *Sender, int OldState, int NewState, bool &AllowChange);
    void AfterComenziPreluate(TObject *Sender);
    void AduCantNepreluate(TESelAvizCmd *Chooser);
    void AfterAvizePreluate(TObject *Sender);
    void PondereazaTaxe();
    // template distribution, cost centres, reservations and restitution state
    void Distribuiredupasablon1Click(TObject *Sender);
    void AdaugaLinieSablon(double Cant, double Pret, int64_t TipSplit, int64_t CodObiect, double Proc,
                           int64_t CodAnalizaNod, int64_t CodGest, int64_t CodCentru, int64_t Masina);
    void LArtDocColumns17TitleButtonClick(TObject *Sender);
    void Gestionarerezervaristocuri1Click(TObject *Sender);
    void FakeStareRestituireClick(TObject *Sender);
    // The box over the saved document shows the header's state (hidden while the header is edited).
    void AfiseazaStareRestituire();
    void DCSplitCheltConnect(TObject *Sender);
    void DCParcAutoConnect(TObject *Sender);
    void BeforeShowCC(TObject *Sender, TDataSet *DataSet);
    // lookups of analysis nodes, machines, fixed assets and internal orders (DCCmdInt1 with the gifts' block)
    void DCCmdIntConnect(TObject *Sender);
    void DCAnalizaNodConnect(TObject *Sender);
    void DCAnalizaConnect(TObject *Sender);
    void DSMifixConnect(TObject *Sender);
    void DCUtilajeConnect(TObject *Sender);
    void AfterNodSelectat(TObject *Sender);
    // ---- contract lines taken over; the off-invoice discounts grid of the payment tab
    // After each line the contract chooser writes; Sursa is the chooser's current contract line.
    void AfterLinieContractImportata(TDataSet *Sursa);
    TQlvDBGrid *gridDisc = nullptr;
    void CreeazaGridDisc();
    // The grid and its button follow the document: invoices and invoices of delivery notes not of type 5.
    void ArataGridDisc();
    // ---- end of contract lines and off-invoice discounts grid

    // ---- s135: payment-modes grid, weighing locks, custody follow-up, the header's article selector
    // (IesiriFrmAntetS135.cpp) ----
    TQlvDBGrid *grdBank = nullptr;
    TQlvDBDataConnection *DCBankCont = nullptr;
    // the receiving accounts' check over the cash desks' view
    std::shared_ptr<TValidareContBancar> ValidareCasaBanca;
    void DCPersConnect(TObject *Sender);
    // The fiscal code, location, contact and agent lookups bound to their views.
    void LeagaSelectoareAntet();
    void CreeazaGrdBank();
    void DsModPlataRecordChanged(TObject *Sender);
    void grdBankDrawACell(TCanvas *Canvas, TColumn *Column);
    void DCBankContConnect(TObject *Sender);
    void BeforeShowViewCase(TObject *Sender, TDataSet *DataSet);
    // The weighings and weighing tickets of the lines, held on edit and let go on cancel (PCantar shown).
    void BlocajeCantar(TQlvDBNavigatorOperation op);
    // A line of a stock article ("=").
    bool DocumentCuArticoleStoc();
    // The record's partner, date and location for the article selector, the line engine's VAT flags, the
    // partner validator's date, the parcels command and the restitution state.
    void StareDinAntetS135();
    // The line's extension row (made when missing) in edit, and the extensions of its order or delivery-note line.
    TDataSet *RandExtensieLinie(int64_t CodIes1);
    void PropagaExtDinCmdCli(int64_t CodIes1);
    void PropagaExtDinAviz(int64_t CodIes1);
    // ---- end of s135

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
    void DCCentreCostConnect();
    void Eroare(const String &Text) const;
    void Info(const String &Text) const;
    // The follow-on work of a prepared document, or the partner asked first (IesiriFrmActivare.cpp).
    void PrimaActivare();

public:
    // ---- s152: the header's analysis project (IesiriFrmAnaliza.cpp) ----
    TQlvDBLookup *BAnaliza = nullptr;
    void CreeazaAnalizaAntet();

    // ---- mla: the deliveries of the invoiced delivery notes (IesiriFrmLivrariAvize.cpp) ----
    // The server's copies of the delivery groups and stock positions of the delivery-note lines the document's
    // links bill, the groups re-pointed to the invoice lines that bill them.
    void GetLivrariAvize(TMemTable &LivrTot, TMemTable &Livr1);
    // ---- livr: the internal order of a consumption line from the button of its cell (IesiriFrmCmdIntCelula.cpp) ----
    // Only with a consuming section on the header: the section's unfinished internal order lines, searched from the
    // line's own order.
    void CmdIntCelula();
    // The chosen row of the internal-order lookup's view written on the current line, with its production link
    // when the lookup works with material links.
    void AplicaCmdIntCelula(TDataSet *Vedere);
    // The row chosen in the internal-order lookup's view (false: none; a test positions the view and answers);
    // unset: the lookup's search beside the cell.
    std::function<bool(TDataSet *Vedere, int64_t Initial)> AlegeCmdIntCelula;
    // ---- lines and deliveries, second round: value articles not yet discharged, custody, the rate edit's guards,
    // the currency labels and the delivery tab's and grid's buttons, marks and legend (IesiriFrmLiniiS133.cpp) ----
    TLabel *LLei1 = nullptr, *LLei2 = nullptr;
    // legend panels of the delivery grid: their colours mark recipe and project rows
    TPanel *Reteta = nullptr, *Proiect = nullptr;
    // After every share made its controls: binds what this block handles.
    void CreeazaLiniiS133();
    void Articolevaloricenedescarcate1Click(TObject *Sender);
    void PastrareArtCustodieClick(TObject *Sender);
    void RCursKeyPress(TObject *Sender, char16_t &Key);
    void RCursKeyDown(TObject *Sender, uint16_t &Key, TShiftState Shift);
    void LLivrTotEditButtonClick(TObject *Sender);
    // The series mark on "Nr", the compound mark and the order document on the article's name.
    void LLivrTotMarcaje(TCanvas *Canvas, const TRect &Rect, TQlvDBColumn *Column);
};

// The caption of an output kind; empty for another kind.
String CaptionIesiri(int32_t TipDoc);
// The display name of an invoice type (Arenda: a land lease).
String DenTipFactura(int64_t TipFactura, bool Arenda = false);

extern TFrmIesiri *FrmIesiri;

// A formatted serial scanned on a sales document: the article's external code (characters 1-5), the expiry as
// "dd.mm.yyyy" from characters 6-11, and the quantity of characters 12-16 when they read as a number.
struct TSerieIesiri
{
    String CodExtern, DoarTG;
    bool AreCant = false;
    double Cant = 0;
};
// False for a text shorter than 17 characters.
bool DecodeazaSerieIesiri(const String &Serie, TSerieIesiri &Rez);
// The session's operator may change the delegate of a blocked sales document (set at login, session/ConstGlobals.cpp).
extern bool g_OperatorSpecialDisc;
// The session's operator may change the cost centres of a blocked sales document (set at login).
extern bool g_OperatorSpecialCC;
