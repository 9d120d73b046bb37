#pragma once
// The order window: one record edit form over the orders module for every order kind (the module's Tag and its
// kind tests decide the kind). It reads its kind switches when it is created, builds its line engines and lays
// itself out for the kind when it is shown, decides which line columns may be typed into, which commands are
// enabled, fills its lookups on first use and follows the header when another order becomes current or a header
// field changes.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TBCS;
class TEFakeCmd;
class TListDoc;
class TCarnetDoc;
class TESelArtContract;
class TESelArtOferta;
class TESelAvizCmd;
class TGenerareComenzi;
class TComandDB;
class TDataSet;
class TDataSource;
class TDiscountIesObj;
class TDocArticole;
class TAddNewDoc;
class TQlvLista;
struct TRecMail;
class TCarnetDoc;
class TControl;
class TESelAvansCmd;
class TEScanCodBare;
class TFrmFisaMas;
class TImportLiniiDoc;
class TActualizareFromOferta;
class TStrings;
class TMemTable;
class TETipPlataCmd;
class TField;
class TFrmPacking;
class TIoArt1LunaView;
class TIoArtLuna;
class TLabel;
class TLivrare;
class TMenuItem;
class TNIR_LIVR_Obj;
class TPageControl;
class TPanel;
class TPopupMenu;
class TPrelCantObj;
class TPretVanzare;
class TQlvActiveLabel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvNetscapeToolbar;
class TQlvPaintedPanel;
class TQlvTabSheet;
class TQlvTouchButton;
class TRelatieUMSpecObj;
class TFrmRelatieUMSpec;
class TRichEdit;
class TSpeedBtnObj;
class TStringList;
class TWinControl;

// What the window knows of an order kind: its caption, the book its number comes from, the prefix of a new header,
// whether the documents' state bar has a family for it, and the right under which it is opened by its code (empty:
// the document type's own right; "-": never opened by code).
struct TFelComanda
{
    String Caption;
    int32_t Carnet = 0;
    String Prefix;
    bool AreFamilie = false;
    String Drept;
};

class TFrmComenzi : public TQlvDBEditForm
{
public:
    explicit TFrmComenzi(TComponent *AOwner);
    ~TFrmComenzi() override;
    String ClassName() const override { return "TFrmComenzi"; }

    // The kind of an order of that document type with that disposition kind and transaction type; Subunitati: the
    // current view is the one of orders received from subunits.
    static TFelComanda FelComanda(int32_t TipDoc, int32_t DispLivrare, int32_t TipTranzactie, bool DinSubunitati);

    // ---- number, date and state (PCenter, PStare)
    TPanel *PTop = nullptr, *PCenter = nullptr, *PanelNrDoc = nullptr, *PStare = nullptr, *PInCoT = nullptr,
           *PAltele = nullptr;
    TQlvPaintedPanel *PRedCross = nullptr, *POpBloc = nullptr;
    TQlvDBActiveEdit *RNrDoc = nullptr, *RData = nullptr, *RSerieDoc = nullptr, *ENRI = nullptr, *RCurs = nullptr,
                     *RObs = nullptr, *EMotivInchidere = nullptr, *RMajorari = nullptr, *RGratie = nullptr,
                     *EKmBord = nullptr, *ESchimb = nullptr, *ELot = nullptr, *ProcAdaos = nullptr, *ValAdaos = nullptr;
    TQlvDBLookup *BCarnetDoc = nullptr;
    TQlvDBActiveCheckBox *chkAreCarnetDoc = nullptr, *chInchisa = nullptr, *ChkOperat = nullptr, *ChkBlocat = nullptr,
                         *ChkAnulat = nullptr, *PretCuAmanuntul = nullptr, *FaraFactura = nullptr, *CExportVUZ = nullptr,
                         *Verif = nullptr, *Facturabil = nullptr, *FactAplExt = nullptr, *xPlataPeLoc = nullptr,
                         *xFaraTransp = nullptr;
    TQlvDBActiveCombo *cmbTipCustodie = nullptr, *cmbTipComSA = nullptr, *cmbPrelucrareWMS = nullptr,
                      *CmbModFacturare = nullptr, *StareRestituire = nullptr;
    TLabel *LNumar = nullptr, *LZi = nullptr, *LCreditAcordat = nullptr, *lTipComSA = nullptr, *LModFacturare = nullptr,
           *LLei = nullptr, *LDimensiuni = nullptr, *LTotalplata = nullptr, *LDiscount = nullptr, *LMAj = nullptr,
           *LGratie = nullptr, *LDelegat = nullptr, *LAvans = nullptr, *lDetServAuto = nullptr, *LInfo = nullptr;
    // ---- partner, subunits, management unit, car service, delivery
    TPanel *PPart = nullptr, *PSubunit = nullptr, *PGest = nullptr, *PGestProd = nullptr, *pServAuto = nullptr,
           *PAgExp = nullptr, *PMoneda = nullptr, *PAprobari = nullptr, *Panel2 = nullptr, *Pfactaplext = nullptr,
           *PAvans = nullptr, *PButoane = nullptr, *PIncludere = nullptr, *PBottom = nullptr, *Panel1 = nullptr,
           *PTipRezervare = nullptr, *TSimple = nullptr, *TComplexe = nullptr, *PAdaosPUMin = nullptr;
    TQlvDBLookup *BPart = nullptr, *BSediu = nullptr, *BCodFiscal = nullptr, *BContact = nullptr, *BSubunit = nullptr,
                 *BSubcareComanda = nullptr, *BGestCmd = nullptr, *BFormatii = nullptr, *bServAuto = nullptr,
                 *BAnaliza = nullptr, *BMoneda = nullptr, *BComisionar = nullptr, *BoperatorAplExt = nullptr,
                 *bRecept = nullptr, *BContract = nullptr, *BSursa = nullptr, *BAgent = nullptr,
                 *BAutoExped = nullptr, *BTraseu = nullptr, *bSubunitRezerv = nullptr, *BSectie = nullptr;
    TQlvPaintedPanel *DBSold = nullptr, *PValDoc = nullptr, *EDiscount = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BAsoc = nullptr, *BExpert = nullptr;
    TQlvActiveLabel *LExpert = nullptr;
    TQlvGlassButton *BSold = nullptr, *BValidCF = nullptr, *BDiscPart = nullptr, *BBanca = nullptr, *BDelegat = nullptr,
                    *Baprobari = nullptr, *BExtCmd = nullptr, *BList2D = nullptr,
                    *BProforma = nullptr, *BInstructiuni = nullptr, *BPrint = nullptr, *bMail = nullptr,
                    *BEtichete = nullptr, *bToate = nullptr, *BToWord = nullptr, *BMaketa = nullptr, *BWiz = nullptr,
                    *BQuelvar = nullptr, *BFindText = nullptr, *BFindTextNext = nullptr, *bStocMed = nullptr,
                    *BCalcul = nullptr, *BLansare = nullptr, *bAddArt = nullptr, *BDelArt = nullptr,
                    *BAddSpec = nullptr, *BGant = nullptr, *BProiect = nullptr, *BPretIntrare = nullptr,
                    *BOper = nullptr, *BBuget = nullptr, *packingBtn = nullptr, *BLansareDL = nullptr,
                    *BDiscount = nullptr, *BPretPromo = nullptr, *BCadou = nullptr, *BTipPlata = nullptr,
                    *BValDisc = nullptr, *BMasa = nullptr, *BFactAvans = nullptr, *BFindRez = nullptr,
                    *BFindNextRez = nullptr, *BPrelAut = nullptr, *bAddLivrTot = nullptr, *BDelLivrTot = nullptr,
                    *bRezLiniiCmdF = nullptr, *bRezCmdF = nullptr, *ShowInfo = nullptr, *bPrintRez = nullptr,
                    *BPrelRez = nullptr, *bNMVS = nullptr, *bShowRez = nullptr;
    TQlvActiveLabel *LArhiva = nullptr;
    TQlvDBActiveCheckBox *chkAduFacturate = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvNetscapeToolbar *PBtn = nullptr;
    TQlvTouchButton *Btn1 = nullptr, *Btn2 = nullptr, *Btn3 = nullptr, *Btn4 = nullptr, *Btn5 = nullptr,
                    *Btn6 = nullptr;
    // ---- tabs and grids
    TPageControl *PC = nullptr, *PCRez = nullptr;
    TQlvTabSheet *TBDoc = nullptr, *TBRezStoc = nullptr, *TSSimple = nullptr, *TSComplexe = nullptr;
    TQlvDBGrid *LArtDoc = nullptr, *GCalcul = nullptr, *GCmdRez = nullptr, *LLivrTot = nullptr;
    TQlvDBDataSource *DsComand1 = nullptr, *DsLivrTot = nullptr, *DsCmd1Stoc = nullptr, *DsLivr1 = nullptr,
                     *DSNParcCom = nullptr, *DSCmdProdMat = nullptr, *DSProiectNod = nullptr;
    TDataSource *DsComandC = nullptr, *DsComandC1 = nullptr, *DsComandL = nullptr, *DsComandL1 = nullptr,
                *DSCarnete = nullptr, *DSExtMaster = nullptr, *DSExtDetail = nullptr;
    // ---- lookups (filled on first use)
    TQlvDBDataConnection *DCPart = nullptr, *DsLocatii = nullptr, *DSCodFiscal = nullptr, *DSPersC = nullptr,
                         *DCPers = nullptr, *DCDelegati = nullptr, *DCComisionar = nullptr, *DCMonede = nullptr,
                         *DCGest = nullptr, *DCGestRezStoc = nullptr, *DCAllGest = nullptr, *DCSubunit = nullptr,
                         *DcSubCareComanda = nullptr, *DCIesiri = nullptr, *DCTransf = nullptr,
                         *DCCentreCost = nullptr, *DCBank = nullptr, *DCTraseeLivr = nullptr, *DCAnaliza = nullptr,
                         *DCFormatii = nullptr, *DCCarnetDoc = nullptr, *DCAnalizaNod = nullptr, *DCMasini = nullptr,
                         *DCAuto = nullptr, *DCParcAuto = nullptr, *CampanieDC = nullptr;
    // ---- menus
    TPopupMenu *PopupDoc = nullptr, *PopupLink = nullptr, *PopUpAdd = nullptr, *PopupQuelvar = nullptr,
               *PopEtichete = nullptr, *PopupDPS = nullptr, *PopUpAvans = nullptr, *PopUpPretIntr = nullptr,
               *PopUpAddRez = nullptr, *PopUpRezervare = nullptr;
    // Any item of the window's menus by its caption (the first met; nullptr when none).
    TMenuItem *Meniu(const String &Caption) const;
    // A column of a grid by the name the rules give it (LArtDoc when no grid is given).
    TQlvDBColumn *Col(const String &Nume, TQlvDBGrid *Grid = nullptr) const;

    // ---- kind switches read at creation
    bool AcceptatEgalComandat = false, AccesFinalizatCMD = false, AccesWMSInCursCMD = false,
         AccesGrantedTermen = false, AccesGrantedTermenA = false, DoarCuOfertaFurn = false, ScadentaClZero = false,
         SoldPeSediu = false, CerePartFirst = false, StrictCmdOferta = false, StrictCmdFOferta = false,
         KConstBlind = false, KZiComandaBC = false, KZiComandaNP = false, ValidTermenLivr = false, AcceptZero = false,
         PretOfertaReadOnly = false, PretOfertaFReadOnly = false, PretReadOnly = false, DiscountReadOnly = false,
         CheckPretReadOnly = false;
    int32_t DLArtCC = 0, ZileAchiz = 0, ZileArtCmd = 0, WarnArtFaraStoc = 0, CUtilProdProprii = 0, ZileImplicite = 0,
            TipTermenPlata = 0, CZileDiftermen = 0, ZileLivr = 0, ZileLivrFurn = 0;
    // ---- switches read when the window is shown
    bool CmdLansRezStoc = false, CereTermen = false, CereTermenF = false, EmulTouchScreen = false,
         BonDoarDinRezervari = false, WarnCantFractionar = false, AmAccesLaLunaBlocata = false,
         AprobariCmdFurn = false, AprobariCmdSub = false, AprobariCmdCl = false, AprobariCmdGest = false,
         PretPromoFaraCmd = false;
    int32_t MaxAprobArtStoc = 0, MaxAprobServ = 0, ColDiscPart = 0;
    double DiscountPart = 0;
    // ---- memories of the previous values
    int64_t OldPart = 0, OldNParcAut = 0, CodPersDeblocare = 0;
    int32_t OldTipCust = 0, OldTipComSA = 0, OldOperat = 0, SediuCuContract = 0;
    double OldAcceptat = 0, OldValAdaos = 0, OldValMin = 0, OldValDiscount = 0, CreditInitial = 0;
    // ---- re-entry and origin flags
    bool Activated = false, CmdDinNecesar = false, NewCmd = false, SkipLastDate = false, flgFromImport = false,
         flgFromModiPU = false, fSkipFromPost = false, PromotiiAplicate = false, DiscDupaPromo = false,
         LunaDeschisa = true;
    int32_t ZileLivrClient = 0;
    // ---- helper objects
    TSpeedBtnObj *SpeedBtnObj = nullptr;
    TRelatieUMSpecObj *UMSpecObj = nullptr, *UMSpecObjAcc = nullptr;
    TPretVanzare *PretObj = nullptr;
    TPrelCantObj *PrelObj = nullptr;
    TBCS *BCS_Comandat = nullptr, *BCS_Cert = nullptr, *BCS_Estimat = nullptr, *BCS_XLS_Comandat = nullptr,
         *BCS_XLS_Cert = nullptr, *BCS_XLS_Estimat = nullptr;
    TStringList *ListaRezervStoc = nullptr;
    TDocArticole *DocArtObj = nullptr;
    TDiscountIesObj *DiscObj = nullptr;
    TNIR_LIVR_Obj *RezervareStoc = nullptr;
    TLivrare *Livrari = nullptr;
    TIoArt1LunaView *ViewIoArt1 = nullptr;
    TIoArtLuna *ValidareIoArt = nullptr;
    // the first activation calls it last, when set
    std::function<void(TFrmComenzi *Form)> OnComandaActivated;

    // ---- creation and destruction
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormDestroy(TObject *Sender);
    // ---- showing, activation and closing
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormActivate(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);
    void QlvDBEditFormResize(TObject *Sender);
    void PCChange(TObject *Sender);
    void SetCommonInfo() override;
    void ReadChild() override;
    void WriteChild() override;
    // the grid layouts' keys: the document type, plus 100 for a maintenance order, plus 101 for a delivery
    // disposition
    String CheieLArtDoc() const;
    // A new client order still needs its partner.
    bool NeedCerePartenerul() const;
    // ---- line grid rules
    void SetGridSettings();
    void CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden);
    // ---- enabled commands
    void CheckObiecteEditabile();
    void CheckPopUpDoc();
    void CheckPopUpPretIntr();
    void BaseDSStateChange(TObject *Sender);
    bool InEditare() const;
    // ---- lookups
    void BeforeShowGestAll(TObject *Sender, TDataSet *DataSet);
    void BeforeShowCC(TObject *Sender, TDataSet *DataSet);
    void BeforeShowBanci(TObject *Sender, TDataSet *DataSet);
    // The filter of the subunits lookup for the firm's list of reservation subunits (empty: none).
    static String FiltruSubunitati(const String &Lista);
    // ---- the header following the current order and its field changes
    void BaseDSRecordChanged(TObject *Sender);
    void AfterMasterTableRecordChanged();
    void SetControlsVendrik();
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void SetCursComanda(int64_t aCodPart);
    void RecalculeazaPret(int32_t Cuamanuntul);
    void BMonedaComeback(TObject *Sender);
    void BBancaClick(TObject *Sender);
    void CheckDocBlocat();
    bool AccesModifStadiuWMS(int32_t Stadiu);
    void ResetZilePlata();

    // ---- seams other parts of the window fill; each does nothing until its part lands
    // the approval lock of the order's editing (ComandFrmAprobari)
    void SetAccesNivelAprobare();
    // reservation lines for the order lines' uncovered reserved quantities (also the delivery engine's rest step)
    void DoResturi();
    // the bank chosen in the banks search (the lookup's search by default); false when cancelled
    std::function<bool(int64_t &Banca)> AlegeBanca;
    // the default delegate of a partner (the partners module's by default)
    std::function<int64_t(int64_t CodPart, String &Nume)> DelegatImplicit;
    // posts a click the control receives once the current handler returned (the window messages by default)
    std::function<void(TWinControl *)> PosteazaClick;
    // a quick-button command ran: the item that ran
    TMenuItem *UltimaComandaRulata = nullptr;
    // the handler every tagged add-lines and price item runs (records it; the commands themselves are their shares')
    void ComandaMeniu(TObject *Sender);

    // ---- partner, location, contact, delegate (ComandFrmPartener)
    void LeagaPartener();
    void BPartClick(TObject *Sender);
    void BSediuClick(TObject *Sender);
    void BCodFiscalClick(TObject *Sender);
    void BContactClick(TObject *Sender);
    void OnPartSelectat(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void AfterPartSelectat(TDataSet *Partener);
    void BPartComeback(TObject *Sender);
    void DoAfterFurnSelectat(TDataSet *DataSet);
    void CheckDelUnic();
    void AfterLocatieChoosen(TDataSet *Locatie);
    bool AcceptSchimbareAgent();
    bool PartenerSelectat();
    void PropagaExtDinPart(int64_t Part);
    // a saved order whose follow-up documents bind its partner
    bool PartenerCuUrmari(int64_t CodComanda) const;
    // the credit left to the client: limit less balance less what the order grew since it was loaded
    void GetCreditClient();
    void SetCreditAcordat(double Valoare);
    void CheckCreditAcordat();
    double CreditAcordat = 0;
    // the location search of a partner with several locations (a posted click on BSediu by default)
    std::function<void()> AlegeLocatia;
    // ---- supplying subunit and ordering management unit
    void BSubunitClick(TObject *Sender);
    void OnSelectSubunit(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void BSubunitComeback(TObject *Sender);
    void GestiuniLivrareLinii(TComandDB *m);
    void BGestCmdClick(TObject *Sender);
    void BGestCmdComeback(TObject *Sender);
    bool SubunitRezerv = false, flgFromPozRosu = false;

    // ---- the lines' article choice (ComandFrmLinii)
    void LeagaLinii();
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    bool ArticolFaraStoc(int64_t CodObiect) const;
    void BDelArtClick(TObject *Sender);
    // the client's operated orders of that article within ZileArtCmd days before this one ("Cc <nr>/<date>" each)
    bool ExistaComandaRecenta(int64_t CodObiect, String &Comenzi) const;

    // ---- the lines' field changes (ComandFrmLiniiCampuri)
    void LeagaCampuriLinii();
    void DsComand1DataChange(TObject *Sender, TField *Field);
    bool ParitateInSchimbare() const;
    // PU := the base price PretOrig with the markup AdDim, rounded by the line's code
    void AplicaAdaos();
    bool ColoanaCantComandatUrmeaza() const;
    // the line's link rows take its quantity in main units
    void CantLegaturiLinie(int64_t Linie, double Cant);
    // a dimension goes into the line's reservation rows, which lose their stock resolution
    void PropagaInLivrTot(TField *Field);
    bool fSkipFromModiCantComandat = false, fSkipFromModiCampLinie = false, fSkipFromModiAdaos = false,
         FromModiProcDisc = false, FromModiValDisc = false, inModiDiscManual = false, inModiPretRealManual = false;

    // ---- the navigator's operations and saving (ComandFrmSalvare)
    void LeagaNavigator();
    void NavToolBeforeOperation(TComponent *Owner, TQlvDBNavigatorOperation op);
    void NavToolAfterOperation(TComponent *Owner, TQlvDBNavigatorOperation op);
    bool ConfirmareExportVUZ();
    void TryAutoPrintDoc();
    void Listeaza(int32_t AutoExportCMD);
    void CheckTask();
    bool OperatorAtentionat = false;
    // the supervisor who approves the change (the approval dialog by default; 0: none)
    std::function<int64_t(const String &Actiune)> AprobareSupervizor;
    // the delivery disposition's labels (list 267)
    std::function<void()> ListeazaEticheteDL;
    // Stand-in: CRM, complaints and attachments (tasks): the new-task form linked to the document, with its text
    std::function<void(const String &Problema)> TrimiteTask;

    TComandDB *Modul() const;
    int32_t TipDoc() const;
    TDataSet *Antet() const;
    TDataSet *Linii() const;
    // The header's column by name (nullptr when the header has none).
    TField *H(const char *Camp) const;
    int64_t HI(const char *Camp) const;
    static int64_t Constanta(const String &Simbol, bool Tacut = true);
    static String ConstantaText(const String &Simbol);
    bool Supplying() const;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Activate() override;

private:
    // Frees an owned object and clears its pointer first, so that nothing reaches it while it goes.
    template <class T> static void Elibereaza(T *&p)
    {
        T *x = p;
        p = nullptr;
        delete x;
    }
    void CreeazaControale();
    void CreeazaGrile();
    void CreeazaMeniuri();
    void CreeazaConexiuni();
    void AratMeniu(std::initializer_list<const char *> Captions, bool Vizibil);
    void AratSeparator(const char *Nume, bool Vizibil);
    void VizibilitatePeFel();
    void AranjarePeFel();
    void ArataColoana(const char *Nume, bool Vizibil, TQlvDBGrid *Grid = nullptr);
    void TitluColoana(const char *Nume, const String &Titlu, TQlvDBGrid *Grid = nullptr);
    void ColoanaReadOnly(const char *Nume, bool ReadOnly);
    bool ColoanaEditabila(const char *Nume) const;
    void ReimprospateazaParteneri(int64_t Part);
    bool FArataPrimaData = false;
    std::map<String, TQlvDBColumn *> FColoane;
    std::vector<TMenuItem *> FMeniuri;

public:
    // ---- a line filled from its article and priced (ComandFrmPreturi)
    void InitDocArtContext();
    void InitDiscObjContext();
    void AfterArticolSelectat(TDataSet *DataSet);
    bool ConditiePret() const;
    void GetCantAcceptat();
    void SetLansare(TDataSet *DataSet);
    void PropagaExtDinArt();
    void PropagaExtDinOfe1();
    void TermenLivrare();
    void CereDiscountLinie(TComponent *Parinte);
    void GetInfoStocArticol(TRichEdit *RichEdit);
    // the shared value panel over a line column, titled Text (1: a value confirmed, the line posted)
    int CereValoareLinie(TComponent *Parinte, const String &Coloana, const String &Text, bool ReadOnly);
    // answers the value panels instead of the panel when set (the column, its label, read-only)
    std::function<int(const String &Coloana, const String &Text, bool ReadOnly)> CereValoare;
    String TitluLinie(const char *Coloana) const;
    void SolvePret(TWinControl *aComp);
    bool ConditieResetarePret();
    // the current line's margin over its minimum price and the header's totals (ValMin, ValAdaos, ProcAdaos)
    void CalcAdaosPretMinim();
    // the current line's share in the header's margin totals into OldValAdaos and OldValMin
    void CalcAdaosPretMinim_Old();
    // the recorded share of the current line taken off the header's margin totals
    void ScadeCotaLinie();
    void ScrieMarjaAntet(double ValMin, double ValAdaos);
    bool AreLinii() const;
    double CursAntet() const;
    void checkRequirementsForTaxConstraints();
    void CheckExpiraAnCurent();
    bool MifixWay = false, flgExtDinOfe1 = false;
    // ---- more of the lines' field changes (ComandFrmLiniiCampuri)
    void DsComand1RecordChanged(TObject *Sender);
    void AfterComand1ParitateChanged(TObject *Sender);
    void GetRelatieUM1(int64_t CodObiect);
    void ClearConsum(int64_t Linie);
    void ActualizarePretComponente(int64_t Linie, double Pret);
    // the budget left to an analysis node in the order's month (supplier orders; 0 otherwise)
    double GetSoldBuget(int64_t Nod);
    double SoldBuget = 0;
    bool flgFromModiPretUM1 = false;
    // the line's whole remaining need taken as reserved
    void RezervaTotNecesarul();
    // ---- the lines' commands and the header's buttons (ComandFrmComenziLinii)
    void LeagaComenziLinii();
    // a new order's delivery (receiving) unit chosen after its partner, into every line
    void AlegeGestiuneLinii();
    bool CerePromoPartenerSiData();
    void bAddArtClick(TObject *Sender);
    void LArtDocEditButtonClick(TObject *Sender);
    // the cell button of a line column (Ancora: where its lists open)
    void ButonColoana(const String &Coloana, TWinControl *Ancora);
    int32_t AlegeDinLista(TWinControl *Ancora, const String &Titlu,
                          std::initializer_list<std::pair<int32_t, const char *>> Valori, int32_t Actual);
    void BSoldClick(TObject *Sender);
    void BBugetClick(TObject *Sender);
    void AfterAutoSelectat(TObject *Sender);
    // the vehicle chosen for a car-service order (its row of the vehicles view)
    void VehiculAles(TDataSet *Vehicul);
    void BDelegatClick(TObject *Sender);
    bool CereTipulDelegatului(TControl *Ancora);
    // the line has a row in CmdLink
    bool LinieCuLegatura(int64_t Linie) const;
    // ---- the article's stock information and the lines grid's colours (ComandFrmInfoStoc)
    int64_t CodObiectInfoStoc = 0;
    void LeagaInfoStoc();
    void InformatiiArticol(int64_t CodObiect);
    void BeforeShowInfo(TObject *Sender, TDataSet *DataSet);
    void InfoStocClick(TObject *Sender);
    void LArtDocDrawACell(TCanvas *Canvas, TColumn *Column);
    // a line's document link written right-aligned in its article cell
    void DeseneazaDocLink(TCanvas *Canvas, const TRect &Rect);
    // a recipe line whose materials (or, failing them, labour) were reported beyond their rest
    bool SuntStingeriRet() const;
    // the value the value button asks (the input box by default); false when cancelled
    std::function<bool(double &Valoare)> IntroduValoare;
    // answers the fixed lists of the cell buttons instead of the list when set (title, current value)
    std::function<int32_t(const String &Titlu, int32_t Actual)> AlegeValoare;
    // answers "Alege tip delegat" instead of the list when set (0 the firm's, 1 the client's, -1 cancelled)
    std::function<int()> AlegeTipDelegat;
    // the delegates search instead of the lookup's when set: the chosen row (nullptr: cancelled), its code
    std::function<TDataSet *(int64_t &Ales)> AlegeDelegat;
    // ---- before and after a save (ComandFrmSalvare)
    // runs a command with the lines grid hidden, shown again also when it fails
    void CuGrilaAscunsa(const std::function<void()> &Comanda);
    // the discount procedures offered (or applied) once per editing before a save
    void AtentionareDiscount();
    void CheckPrint();
    // links an equipment intervention to the order's last line of that article (and recipe, when above 0)
    void BagaInregistrareUtilaje2C(int64_t Interventie, int64_t CodObiect, int64_t CodReteta);
    // the discount procedures a reminder runs (a test answers them); unset: the discount command
    std::function<void()> AplicaDiscount;
    // the automatic reservation before a client order's save (RezervaAutomatLinii by default; a test answers it)
    std::function<void()> RezervaAutomat;
    // ---- the automatic export of a saved order (ComandFrmSalvare)
    // the export file of the order's confirmation list (empty when none was written; Structura false when the list
    // could not be built)
    String ExportaListaProforma(bool &Structura);
    // writes the export file instead of the print dialog when set
    std::function<String(bool &Structura)> ExportaLista;
    // opens the exported file instead of the desktop's program when set
    std::function<void(const String &Fisier)> DeschideFisier;
    // the management-unit search of a new order's lines after the partner (the lookup's by default); false: none
    std::function<bool(int64_t &Gest, const String &Titlu)> AlegeGestiuneLivrare;

    // ---- stock reservations of the lines (ComandFrmRezervari)
    // fixed positions of the lines' reserved and still-needed quantities (the save's balancing writes them too)
    static constexpr int32_t fCOMANDA1_Rezervat = 70, fCOMANDA1_Necesar = 71;
    void LeagaRezervari();
    void InitStocRezervatContext();
    void InitPrelObjContext();
    void LeagaLivrari();
    void CanRezerv(TDataSet *DataSet, bool &CanSelect);
    void ValideazaPreluareNecesara(bool &PreluareValida, double &CantValida);
    bool RezervareInutila() const;
    // the document in edit; otherwise the stop mark at the clicked title and false
    bool InEditareSauSemn(TObject *Sender);
    int64_t GetSubLinie() const;
    // g_SubunitateDoc by the line rule for a stock operation (the previous value returned)
    int64_t SeteazaSubunitateLinie();
    // the reservation lines of the current order line take the management unit and accounting type of its
    // article in the line's subunit (the line's own unit where it stands, 0 where the user may not use it)
    void GestiuniLivrTotLinie();
    void SolveRezervari();
    void bAddLivrTotClick(TObject *Sender);
    void BDelLivrTotClick(TObject *Sender);
    void LLivrTotEditButtonClick(TObject *Sender);
    void LLivrTotColumns3TitleButtonClick(TObject *Sender);
    void LLivrTotDataDblClick();
    void LivrTotAfterScroll(TDataSet *DataSet);
    void LivrAfterScroll(TDataSet *DataSet);
    void GCmdRezDblClick(const String &Coloana);
    void GCmdRezColumns4TitleButtonClick(TObject *Sender);
    void GCmdRezColumns5TitleButtonClick(TObject *Sender);
    void GCmdRezKeyPress(char16_t &Key);
    void BPrelAutClick(TObject *Sender);
    void DsCmd1StocRecordChanged(TObject *Sender);
    void DsCmd1StocDataChange(TObject *Sender, TField *Field);
    void DsLivrTotDataChange(TObject *Sender, TField *Field);
    void DsLivr1DataChange(TObject *Sender, TField *Field);
    void bPrintRezClick(TObject *Sender);
    void bShowRezClick(TObject *Sender);
    void ShowInfoClick(TObject *Sender);
    void EmptyListaRezervStoc();
    void Stergereautomataliniinerezolvate1Click(TObject *Sender);
    // a line that the reservation tab paints grey and never reserves
    bool LinieNerezervabila() const;
    // the colour of a reservation line (dedicated lines coloured; clNone otherwise)
    int32_t CuloareLivrTot() const;
    bool SkipRecChRez = false, PrelRezervariDinTxt = false, InfoStoc = false, fInModiRezervat = false;
    TQlvDBColumn *ColRezervat = nullptr, *ColNecesar = nullptr;
    TRichEdit *MText = nullptr;
    // the storage locations of the automatic take-over per management unit (the selection window by default;
    // false when cancelled)
    std::function<bool(TDataSet *GestLoc)> AlegeLocatiiRezervare;
    // the list version chosen for a printout (CereVerLista by default) and the printout itself
    std::function<bool(int64_t IdLista)> AlegeVersiuneLista;
    std::function<bool(int64_t IdLista, int64_t CodComanda)> ListeazaRezervari;
    // the window of an order's product and material reservations; answers whether the order has launched lines
    std::function<bool(int64_t CodComanda)> ArataRezervariProductie;
    // the stock picker of the current reservation line (the delivery engine's by default)
    std::function<void(int64_t Subunitate)> AlegeDinStoc;

    // ---- discounts, promotional prices, gifts and taxes of every line (ComandFrmDiscount)
    void LeagaDiscounturi();
    void BDiscountClick(TObject *Sender);
    void BDiscPartClick(TObject *Sender);
    void BvalDiscClick(TObject *Sender);
    void DistribuieDiscountValoric(double val);
    bool PromotiiPosibile();
    void TestAcordarePretPromo(TDataSet *DataSet, bool &CanSelect);
    void BPretPromoClick(TObject *Sender);
    void BCadouClick(TObject *Sender);
    void OnLineCadouDeleted();
    void GetPretArtCadou();
    void BTaxeClick(TObject *Sender);
    // before a client order is saved: its promotional prices and gifts as the firm says
    void PromotiiInainteDeSalvare();
    // the total of a value discount asked (the number dialog by default); false when cancelled
    std::function<bool(double Maxim, double &Valoare)> ValoareDiscountValoric;

    // ---- the client invoice of an order (ComandFrmFactura)
    void LeagaFactura();
    bool ResturiAcceptate(int32_t ModInchidere) const;
    void PopupDocPopup(TObject *Sender);
    // the new invoice's header from the order's
    void CompleteazaAntetFactura(TDataSet *Ies, int32_t TipDocNou);
    void GenerareDateFactura(TObject *Sender);
    void DoGenereazaFactura(int32_t aTipDoc);
    void Generarefacturacatreclient1Click(TObject *Sender);
    void Facturareingeneratoruldefacturi1Click(TObject *Sender);
    TAddNewDoc *TA = nullptr;
    // today (the system date by default)
    std::function<TDateTime()> Azi;
    // the generator's run (its edit form shown by default); the new document's code or -1
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaFactura;
    // the batch invoice generator preset for a partner, fiscal code and location
    std::function<void(int64_t Partener, int64_t CodFiscal, int64_t CodLocatie)> ArataGeneratorFacturi;

    // ---- payment terms (ComandFrmTermene)
    void LeagaTermene();
    void BTipPlataClick(TObject *Sender);
    void DoRepartizarepetermene();
    // the terms dialog shown (modally by default)
    std::function<void(TETipPlataCmd *Dialog)> ArataTermene;

    // ---- approval levels and the fiscal-code check (ComandFrmAprobari)
    void LeagaAprobari();
    void BaprobariClick(TObject *Sender);
    void CheckAprobari();
    int32_t StareAprobareNivel(int32_t Nivel) const;
    void BValidCFClick(TObject *Sender);

    // ---- reservation lines following their order lines (ComandFrmRezSincron)
    void Sincronizare_Comand1_LivrTot(TDataSet *DataSet1, TDataSet *DataSet2);
    bool MachetaValida(int32_t &CodIoArt);
    void ConditiePreluareAutomata(TDataSet *aLivrTot, TDataSet *aStoc, bool &CanSelect);
    bool ConditiePrelRezervdinTxt(TDataSet *aStoc) const;
    bool ConditieCadou(int64_t CodCadou, TDataSet *aStoc);
    void AjustareKantRezervata(TDataSet *aLivrTot, TDataSet *aStoc, double &Kant);
    void Recalculcantitatecomandatainlimitarezervarilor1Click(TObject *Sender);
    void Echilibreaza_Comand1_LivrTot();
    // the remaining quantities of a text import: article code -> serial -> quantity
    std::map<String, std::map<String, double>> RestRezervStoc;

    // ---- special kinds: dispositions, car service, custody, subunit orders, logistics export (ComandFrmFeluri)
    void LeagaFeluri();
    void ConfigDL();
    void ConfigComSA();
    void DSNParcComDataChange(TObject *Sender, TField *Field);
    void ConfigCustodie();
    void ConfigComenziDELASubunitati();
    void CheckFaraAlegere();
    void DoExportVUZ();

    // ---- delivery dispositions generated from an order's reservations (ComandFrmDispLivr)
    void LeagaDispLivr();
    void GenDispLivrClick(TObject *Sender);
    // the id of the new disposition (0: none written)
    int64_t GenereazaDL(TDataSet *Carnete, TDataSet *Rezervari, TDateTime Data);
    // the date a generated document takes: today in the working month, else the order's date there, else the same
    // day of the working month (its last day when the month is shorter)
    TDateTime DataDocGenerat(TDateTime DataComanda) const;
    void BLansareDLClick(TObject *Sender);
    // the header and line extensions of the order copied onto the new disposition
    void PreiaExtensiiAntetDL(TGenerareComenzi &g, int64_t CodComanda);
    void PreiaExtensiiLiniiDL(TGenerareComenzi &g, int64_t Linie, int64_t LinieSursa);
    // the source extension row's fields after its two keys copied by name, as text, into the current row of Tinta
    // (a field that cannot take its value is skipped; FaraNule: empty source values too)
    void CopiazaExtensie(const String &Sql, TDataSet *Tinta, bool FaraNule = false);
    // the client-order line's extension (COMANDC1) into the row of Linie in a line extension (made when missing)
    void CopiazaExtensieLinieClient(TDataSet *Ext, int64_t Linie, int64_t LinieClient);
    std::shared_ptr<TCarnetDoc> CarnetCmd, CarnetDL;
    // opens the new disposition (its document form by default)
    std::function<void(int64_t CodComanda)> DeschideDispozitie;
    // the client orders' remarks taken into an internal order (PreiaObsCliComenzi)
    std::function<void()> PreiaObsCli;

    // ---- lines taken from client orders (ComandFrmPreluareCmd)
    void LeagaPreluari();
    void ImportCmdCli(bool PrelDL);
    void AfterLineImp(TDataSet *DataSet);
    void AfterLinieComandaImportata(TDataSet *DataSet);
    void PreiaRezervariComandaClient(int64_t CodLinieComanda);
    // the open lines' row being served (MonedaAviz, CursAviz, CodLinieStinsa) while a chooser appends lines
    TDataSet *SursaImport = nullptr;
    // the chooser of client-order lines run (its dialog by default); Sel is created and freed by ImportCmdCli
    std::function<void(TESelAvizCmd &Sel)> RuleazaSelAvizCmd;
    // the partner chosen beside "&Adaug" (0: none)
    std::function<int64_t()> AlegePartenerImport;
    // the recipe of an internal-order line taken from its client-order line's proposal; false: none chosen
    std::function<bool(int64_t Propus, int64_t &CodReteta, int32_t &TipReteta, double &CoefIndirecte)> SelectReteta;
    // Stand-in: couriers (GetLinieCmdCli): the client-order line of a parcel object, with its prefix and number
    std::function<bool(int64_t CodPachet, int64_t &Linie, String &Prefix, String &Numar)> GetLinieCmdCli;
    // the information text of a fixed asset (the fixed-assets module's by default)
    std::function<String(int64_t CodMifix)> GetInfoMF;

    // ---- lines taken from offers and contracts (ComandFrmOferteContracte)
    void ImportOferteClick(TObject *Sender);
    void SelecteazaArtOferte();
    void ImportContracteClick(TObject *Sender);
    void SelecteazaArtContracte();
    void AjustarePreluatContract(TDataSet *Dataset);
    // what the chosen sources carry into the header (remarks, extension, agent; extension, late-payment terms)
    void DupaOferte(TESelArtOferta &Sel);
    void DupaContracte(TESelArtContract &Sel);
    // copies the source extension row's fields into the header extension by name (OFERTAEXT / CONTRACTEXT)
    void PreiaExtensiiAntet(const String &Tabela, const String &Cheie, int64_t Cod);
    // the offer and contract choosers run (their dialogs by default)
    std::function<void(TESelArtOferta &Sel)> RuleazaSelArtOferta;
    std::function<void(TESelArtContract &Sel)> RuleazaSelArtContract;

    // ---- advance invoices of an order (ComandFrmAvans)
    void LeagaAvansuri();
    void BFactAvansClick(TObject *Sender);
    void PopUpAvansPopup(TObject *Sender);
    void Generarefacturaavans1Click(TObject *Sender);
    // every line's VAT rate has a generic advance article in the firm's constants
    bool ConstanteAvansuri();
    void GenereazaFacturaAvans();
    void GenerareDateFacturaAvans(TObject *Sender);
    void VizualizareFacturaAvans(TObject *Sender);
    void AfiseazaFacturaAvans(int64_t CodIesAvans);
    void Preluarefactavansdepeoaltacomanda1Click(TObject *Sender);
    void PreiaFactAvans();
    // what was collected on the invoice and on the order's linked advance invoices
    double GetAvansIncasat(int64_t CodIes);
    void PainBFactAvans(double Avans);
    TAddNewDoc *TFactAvans = nullptr;
    // the advance menu popped up under its button (the menu's own popup by default)
    std::function<void(TPopupMenu *Meniu, TControl *Sub)> ArataMeniuAvans;
    // the take-over dialog shown (modally by default); its modal result
    std::function<int(TESelAvansCmd *Dialog)> ArataSelAvans;
    // an advance invoice opened in the sales window (the outputs module's one-record edit by default)
    std::function<void(TDataSet *ViewFacturi, int64_t CodIes)> EditeazaFacturaAvans;

    // ---- transfers and delivery notes (ComandFrmTransfer)
    void LeagaTransfer();
    void Generaretransfer1Click(TObject *Sender);
    void DoGenereazaTransfer();
    void GenerareDateTransfer(TObject *Sender);
    void GenerareAviz1Click(TObject *Sender);
    // the system beep (refusals without a message)
    std::function<void()> Beep;

    // ---- supplier and internal orders made from a client order (ComandFrmGenComenzi)
    void LeagaGenComenzi();
    void Generarecomandafurnizor1Click(TObject *Sender);
    void GenCmdIntClick(TObject *Sender);
    // the number book of the orders these commands make, over TmpCarnete
    TCarnetDoc *CarnetCmdGen = nullptr;
    TMemTable *TmpCarnete = nullptr;
    // the executing section asked into TmpCarnete's CodGest (the section lookup's one-field dialog by default)
    std::function<void(TDataSet *Carnete)> CereSectie;

    // ---- dispositions and storno filled from other orders (ComandFrmDispozitii)
    void LeagaDispozitii();
    void PreiaComenziClientiPeDispLivrare();
    void PreiaComenziFurnPeDI();
    void PreiaCmdDELASubunitatiPeDispLivrare();
    void PreiaComenziSubPentruStorno();
    void PreiaComenziFurnPentruStorno();
    // the source order's header extension (COMANDC) copied into the disposition's (ComandL)
    void PreiaExtensiiComanda(int64_t CodComanda);
    // the chooser's storno-link events (Sender: the chooser)
    void OnRupeLegaturiStornoCMDF(TObject *Sender);
    void OnCheckLegaturiStornoCMDF(TObject *Sender);
    void OnBeforeShowIntrStorno(TDataSet *Dataset);
    // the automatic delivery of a filled disposition (the delivery engine's by default)
    std::function<void()> LivrareAutomata;
    // ---- payment days and prices from contracts (ComandFrmContracte)
    void Preluarezileplatadincontracte1Click(TObject *Sender);
    // the partner's active contracts valid at a date (the shared view of contracts)
    TQlvDBDataConnection *DCContrC = nullptr;
    // the contract chosen in the contracts search (the view's search by default); false when cancelled
    std::function<bool(int64_t &CodContract)> AlegeContract;
    // ---- extension tables of the order (ComandFrmExtensii)
    void BExtCmdClick(TObject *Sender);
    void OnSaveExtensii(TObject *Sender);
    // ---- consumption notes, hand-over notes and production reports of an order (ComandFrmNote)
    void LeagaNote();
    void Generarebonconsum2Click(TObject *Sender);
    void DoConsumDinComandaClient();
    void DateConsumDinComandaClient(TObject *Sender);
    void GenerareBonconsum1Click(TObject *Sender);
    bool GenereazaConsum();
    void GenerareDateConsum(TObject *Sender);
    void GenerareNotadepredare1Click(TObject *Sender);
    int64_t GenereazaNP();
    void GenerareDateNP(TObject *Sender);
    void Generareraportproductie1Click(TObject *Sender);
    void GenereazaRaportP();
    void GenerareDateRaportP(TObject *Sender);
    // the reporting table of a production order's materials (Produse false) or products, as the note takes it
    static String SqlRaportare(bool Produse, int64_t CodComanda, int64_t Subunitate);
    // a generated note's date: today in the working month (the order's day there with ZiComanda; not before the
    // order with NuInainteDeComanda), else the order's date there, else the order's day of the working month (its
    // last day when the month is shorter)
    TDateTime DataNotaGenerata(bool ZiComanda, bool NuInainteDeComanda) const;
    // the open internal orders whose products a saved hand-over note takes in
    std::vector<int64_t> ComenziPredate(int64_t CodIntr) const;
    // the reporting table of the last production generation, kept until the next one
    std::shared_ptr<TDataSet> ManevraConsClone;
    // the generator's run for these notes (its edit form shown by default); the new document's code or -1
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaNota;
    // a line of the generation trace (the message window by default)
    std::function<void(const String &Linie)> UrmaGenerare;
    // ---- cmdprint: printing the order and its labels (ComandFrmListare), the quantities to launch
    // (ComandFrmNecesar), the pro-forma view (ComandFrmProforma)
    void LeagaListare();
    void BPrintClick(TObject *Sender);
    // the production order's printout chosen from the pick list (-1: cancelled); ShortVersion set for the short one
    int64_t AlegeProdComp(bool &ShortVersion);
    // the order's watermark: Complet the rule of most kinds (with "Neaprobat"); false: the order is not printed
    bool WallPaperComanda(bool Complet, String &WallPaper) const;
    // after a first printout of the order: its mark, lock and the disposition's validation
    void AfterDoListare(int64_t IdLista);
    void SetVerificatFacturat();
    void RecitesteAntet();
    void BEticheteClick(TObject *Sender);
    void Configuraelista1Click(TObject *Sender);
    void Listareetichete1Click(TObject *Sender);
    void ConfigurareCmdFClick(TObject *Sender);
    void ListareCmdFClick(TObject *Sender);
    void DoEtichete();
    void BList2DClick(TObject *Sender);
    // the record of a production line's 2D barcode: external code, client order and the client line's remarks
    // (empty when the line has no client line)
    String Inregistrare2D(int64_t CodComanda1) const;
    void BInstructiuniClick(TObject *Sender);
    void BToateClick(TObject *Sender);
    bool FormatEticheta = false;
    // the printout made and printed (DoListare by default); true when printed
    std::function<bool(TListDoc &Lista)> TiparesteLista;
    // the version of a list asked into Sender's Tag (CereVerLista by default); false when cancelled
    std::function<bool(int64_t IdLista, TComponent *Sender)> CereVersiuneLista;
    // several versions asked (CereMultiVerLista by default); false when none chosen
    std::function<bool(int64_t IdLista, std::vector<intptr_t> &Versiuni, bool &Automat)> CereVersiuniLista;
    // the production printouts offered (caption, list id), the chosen index answered (the pick list by default)
    std::function<int(const std::vector<std::pair<String, int64_t>> &Liste)> AlegeListaProductie;
    // the 2D barcode records of the lines printed (the terminals' export by default)
    std::function<void(const std::vector<String> &Inregistrari)> Listeaza2D;
    // the instruction documents of the order's recipes (Alege: the user chooses; ArataDocReteta by default)
    std::function<void(int64_t CodComanda, bool Alege)> ArataInstructiuni;
    // a menu popped up under a control (the menu's own popup by default)
    std::function<void(TPopupMenu *Meniu, TControl *Sub)> ArataMeniu;

    // ---- the quantities to launch (ComandFrmNecesar)
    void BCalculClick(TObject *Sender);
    void GCertClick(TObject *Sender);
    void ArataImportDPS(TBCS *Txt, TBCS *Xls);
    void GPrognozaClick(TObject *Sender);
    void GComandatClick(TObject *Sender);
    void GDepozitClick(TObject *Sender);
    void GSectieClick(TObject *Sender);
    void GRestDPSClick(TObject *Sender);
    void GRestCMDClick(TObject *Sender);
    void GAccesptatClick(TObject *Sender);
    void ComputeAcceptat(TDataSet *Cmd1);
    // free stock of the order's articles in management units of that kind (0 warehouses, 3 sections)
    void FillStocComand1(int32_t TipGest, const char *FldCant);
    void FillRestDPSComand1(const char *FldCant);
    void FillRestCMDComand1(const char *FldCant);
    // writes each article's value (article, value rows of Sql) on its first line and recomputes it
    void BagaValori(const String &Sql, const char *FldCant);

    // ---- the pro-forma view (ComandFrmProforma)
    void BProformaClick(TObject *Sender);
    // the hidden pro-forma of a client order under "ModAplicProcDisc" 2
    void CreeazaProformaAscunsa();
    void ElibereazaProforma();
    // the open pro-forma takes the order again (Discount: its automatic discounts too)
    void ProformaPreiaComanda(bool Discount);
    TEFakeCmd *EFakeCmd = nullptr;
    // ---- line sources (cmdsrc): barcode terminals, the scanner, templates, optional items, measurement sheets,
    // red lines, lines from other documents and parcels, reservations from a text file
    void LeagaSurse();
    // the terminals' exchange objects: their column maps and events (ComandFrmTerminale)
    void InitBCSContext();
    void InitBCSXLSContext();
    void LeagaColoaneBCS(TBCS *Bcs, const char *Cant, int32_t Pozitie);
    void BeforeBCSImpStart(TObject *Sender);
    void AfterBCSImpStop(TObject *Sender);
    void AfterLinieBCSImportata(TDataSet *DataSet);
    void AfterLinieScanImportata(TDataSet *DataSet);
    void PopUpAddPopup(TObject *Sender);
    void Scannercodbare1Click(TObject *Sender);
    void SalvareSABLONnou1Click(TObject *Sender);
    void ImportdinSABLON1Click(TObject *Sender);
    // the table list a template of this order kind saves
    String ListaTabeleSablon() const;
    void OptionaleClick(TObject *Sender);
    void Optionalepentruliniacurenta1Click(TObject *Sender);
    // a line of the article (nothing without its month record) with Cant x Baza ordered and accepted
    void AdaugaLinieOptional(double Cant, int64_t CodObiect, double Baza);
    void Adaugaredinfisademasuratori1Click(TObject *Sender);
    void GenpozrosuClick(TObject *Sender);
    // the remarks of the client orders behind a production order, cut to 200 characters, as the order's remarks
    void PreiaObsCliComenzi();
    int64_t CodOptionale = 0;
    TQlvDBDataConnection *DCOptionale = nullptr;
    // the scanner window run (modally by default)
    std::function<void(TEScanCodBare &Scan)> RuleazaScanare;
    // the article with optional items chosen (the lookup's search by default; nullptr: none)
    std::function<TDataSet *()> AlegeArticolOptionale;
    // the optional items shown (TEOptionale by default); true on OK
    std::function<bool(TDataSet *Optionale, const String &Titlu)> RuleazaOptionale;
    // the line-import window run (its Execute by default)
    std::function<void(TImportLiniiDoc &Imp)> RuleazaImportLinii;
    // the unit-relations dialog of the current line after invalid dimensions (GetCantFromRelatiiUM by default)
    std::function<void()> CereCantDinRelatiiUM;
    // the measurement sheet run (modally by default)
    std::function<void(TFrmFisaMas &Fisa)> RuleazaFisaMas;
    // articles taken from other documents (ComandFrmPreluareArticole)
    void DoPreluarearticoledepeintrari(int32_t aTipDoc, bool DoarAvizIntrareCustodie);
    void Preluarearticoledepefacturiintraredelafurnizori1Click(TObject *Sender);
    void PrelAvizCustClick(TObject *Sender);
    void DoPreluareArticoleDePeIesiri(int32_t aTipDoc);
    void Preluarearticoledepefacturideiesire1Click(TObject *Sender);
    void Preluarearticole1Click(TObject *Sender);
    void Preluarearticoledepecomenzifurnizori1Click(TObject *Sender);
    void PreluarearticoledepecomenzifurnizoriHoldingClick(TObject *Sender);
    // the source documents of a kind taken through the line-import window
    void PreluareArticole(int32_t aTipDoc, int32_t aTipDest, bool DinComenzi, const String &Titlu,
                          const std::function<void(TImportLiniiDoc &Imp)> &Setari);
    void PrelDinColetClick(TObject *Sender);
    void AfterLinieContractImportata(TDataSet *DataSet);
    void ActualizareDateDinOferta();
    void Actualizaredatedinoferte1Click(TObject *Sender);
    // the offers' refresh run (its Execute by default)
    std::function<void(TActualizareFromOferta &Act)> RuleazaActualizareOferte;
    // reservations from a text file (ComandFrmRezTxt)
    void BPrelRezClick(TObject *Sender);
    void Preluarerezervaridinfisiertext1Click(TObject *Sender);
    void PreiaRezervariTxt();
    // checks the file's lines and loads them into ListaRezervStoc; false after its messages
    bool DateValideRezervari(TStrings *Linii);
    void DoPrelRezervari();
    // the reservations menu popped up under its button (the menu's own popup by default)
    std::function<void(TPopupMenu *Meniu, TControl *Sub)> ArataMeniuRezervari;
    // ---- cmdtools: price tools, special units, column tools and article totals of the lines
    // (ComandFrmUnelte, ComandFrmUMSpeciale, ComandFrmTotalizare)
    void LeagaUnelte();
    void LArtDocColumns7TitleButtonClick(TObject *Sender);
    // the price of the recipe of the line's project at the order's date (0 when none)
    double GetPretDinReteta();
    void BPretIntrareClick(TObject *Sender);
    void Urmarirepretintrare1Click(TObject *Sender);
    void Preturimediideintrare1Click(TObject *Sender);
    void Propagarepretlaarticolelelidentice1Click(TObject *Sender);
    void GetCantFromRelatiiUM();
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);
    void UMSpecTitleButtonClick(TObject *Sender);
    void LArtDocColumns6TitleButtonClick(TObject *Sender);
    void LArtDocColumns10TitleButtonClick(TObject *Sender);
    void LArtDocColumns11TitleButtonClick(TObject *Sender);
    void LArtDocColumns12TitleButtonClick(TObject *Sender);
    void LArtDocColumns13TitleButtonClick(TObject *Sender);
    void bStocMedClick(TObject *Sender);
    void otallizarearticolepecomanda1Click(TObject *Sender);
    void DoTotalizareArticole();
    // the price kind of recipe prices (the nine-kind list by default; -1 cancelled)
    std::function<int32_t()> AlegePretReteta;
    // the entry-price menu popped up under its button (the menu's own popup by default)
    std::function<void(TPopupMenu *Meniu, TControl *Sub)> ArataMeniuPretIntrare;
    // the purchase-price history of an article and the average entry prices of the lines (their windows by
    // default)
    std::function<void(int64_t CodObiect)> IstoricPreturi;
    std::function<void(TDataSet *Linii, bool CuPropagare)> ArataPretMediu;
    // the stock-level choice (the period dialog by default): kind 0-3 and whether all accounting types, article
    // classes and statistical classes count (the chosen ones are in TMP_MANEVRA_LISTE); false when cancelled
    std::function<bool(int32_t &TipStoc, bool &ToateCont, bool &ToateClase, bool &ToateClaseS)> AlegeStocMediu;
    // the special-units dialog shown (modally by default)
    std::function<void(TFrmRelatieUMSpec *Dialog)> ArataRelatiiUM;
    // the current line's recipe or project completed (CompleteazaReteta by default)
    std::function<void(bool Unica, bool Auto)> CompleteazaRetetaLinie;
    // whether the line's launch flag may change (LansareAcceptata by default)
    std::function<bool()> LansareLinieAcceptata;
    // after each merged line re-added (unset: nothing)
    std::function<void(TDataSet *Linie)> DupaLinieTotalizata;
    // ---- cmdpos: cash-register receipts (ComandFrmBonCasa), the packing list (ComandFrmPacking), the launch export
    // and the production-system import (ComandFrmExportLansari)
    void LeagaCmdPos();
    void Generareebonlacasademarcat1Click(TObject *Sender);
    void GenerareBonEmulTastatura(TObject *Sender);
    TAddNewDoc *TEmul = nullptr;
    // the register model chosen (GetTipCasaMarcat by default); false when cancelled
    std::function<bool(int32_t &TipCasa)> AlegeTipCasaMarcat;
    // the generator's run (the receipt form shown by default); the new receipt's code or -1
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaBon;
    // the order's own packing form (client and internal orders)
    TFrmPacking *FrmPacking = nullptr;
    void packingBtnClick(TObject *Sender);
    void createUpdatePacking1();
    void updatePackingData();
    // the packing form shown (modally by default)
    std::function<void(TFrmPacking *Form)> ArataPacking;
    void ExportTXT1Click(TObject *Sender);
    void ImportSysProdClick(TObject *Sender);
    // the file-system seams of the export (a folder exists; a file is removed), the system's by default
    std::function<bool(const String &Dir)> DirectorExista;
    std::function<bool(const String &Fisier)> StergeFisier;
    // ---- cmdcomm: e-mails, Word and the other commands (ComandFrmAlte)
    void LeagaAlteComenzi();
    void bMailClick(TObject *Sender);
    void BToWordClick(TObject *Sender);
    void Inregistrarereclamatie1Click(TObject *Sender);
    void FANCourier1Click(TObject *Sender);
    void UrgentCargus1Click(TObject *Sender);
    void ransilvaniaPost1Click(TObject *Sender);
    void DragonStar1Click(TObject *Sender);
    void BMasaClick(TObject *Sender);
    void bNMVSClick(TObject *Sender);
    void BWizClick(TObject *Sender);
    void BMaketaClick(TObject *Sender);
    void MenuItem1Click(TObject *Sender);
    void Mesagerie1Click(TObject *Sender);
    void Mesajeoffline1Click(TObject *Sender);
    void TabeleQuelvar1Click(TObject *Sender);
    void BQuelvarClick(TObject *Sender);
    // the vehicle lookup opens only for the firm's own delegate (Deschide false: cancelled silently)
    void BAutoExpedClick(TObject *Sender, bool &Deschide);
    void bServAutoClick(TObject *Sender);
    void bServAutoComeback(TObject *Sender);
    // incoming calls: the provider's active calls, their callers identified, one chosen onto the order
    void PreluareApelTelefonic(TObject *Sender);
    void CheckInfoApelant(TMemTable *Apeluri);
    void DoSelectCall(TMemTable *Apeluri);
    void OnChooseCall(TDataSet *Apel, bool &CanChoose);
    void AddToMarketingClick(TObject *Sender);
    void Serviciisuplimnentarefacturate1Click(TObject *Sender);
    // the values of the order's service lines that improve fixed assets into the filter table ("CODMIFIX")
    void BagaValoriMFCurenteInManevra(bool LinieCreata);
    bool SelectMF(TControl *Control);
    void OnMFSelectat(TDataSet *Activ, bool &CanChoose);
    void SalvareDateClick(TObject *Sender);
    void RestaurareClick(TObject *Sender);
    void GetLastComand1IndexLocal();
    TQlvDBDataConnection *DCServFact = nullptr, *DCMifix = nullptr, *DCConst = nullptr, *DSCallCenter = nullptr;
    // a view's search opened at a control on a code (the view's search by default): the chosen row or nullptr
    std::function<TDataSet *(TQlvDBDataConnection *Sursa, TControl *Ancora, int64_t Initial)> CautaInConexiune;
    // the calls offered for a choice (a pick list by default): the chosen call positioned, false when cancelled
    std::function<bool(TMemTable *Apeluri)> AlegeApel;
    // ---- prodcmd: recipes, projects and launches of lines, dedicated reservations (ComandFrmProductie,
    // ComandFrmLansari)
    void LeagaProductie();
    void RetineComanda(TObject *Sender);
    // the current line's project (client orders and orders between subunits) or recipe; errors swallowed
    void CompleteazaReteta(bool Unica, bool Auto);
    void CurataNodEchiv();
    void GenereazaretataClick(TObject *Sender);
    void GenerareDateReteta(TObject *Sender);
    void BProiectClick(TObject *Sender);
    void BGantClick(TObject *Sender);
    void Lansarecomenziclienti1Click(TObject *Sender);
    void BAddSpecClick(TObject *Sender);
    void BFormatiiClick(TObject *Sender);
    void BeforeShowRetete(TObject *Sender, TDataSet *DataSet);
    void AfterNodSelectat(TObject *Sender);
    void PreluareCmdGenClick(TObject *Sender);
    void bRezLiniiCmdFClick(TObject *Sender);
    void bRezCmdFClick(TObject *Sender);
    // the supplier-order lines the condition names ("where c1.codcomanda1 = ..." / "where c.codcomanda = ...")
    // dedicated to the order lines still needing their article, in line order; the document re-read
    void RezervaDedicat(const String &Conditie);
    // the launch flag of the current line may change (its server reservations gone when it was saved)
    bool LansareAcceptata();
    void SetLansariImplicite();
    void LanseazaRezervari();
    void RefreshCmdRezIni();
    // on leaving a client order whose launched lines' materials are not all reserved: asks, aborts silently on No
    void CheckCmdLansRezStoc();
    // the launched lines' materials are reserved as they need (per material, at 5 decimals)
    bool ExistaRezervare();
    TQlvDBDataConnection *DCCmdF = nullptr, *DCLiniiCmdF = nullptr, *DCProdComp = nullptr, *DCProiect = nullptr;
    // the choosers and windows of production, replaceable (their own dialogs by default)
    std::function<bool(TDataSet *Proiecte, int64_t &Ales)> AlegeProiectLinie;
    std::function<bool(TDataSet *Retete, int64_t &Ales)> AlegeRetetaLinie;
    // the supplier order or line picked in its lookup next to the button (0: none)
    std::function<int64_t(TQlvDBDataConnection *Conexiune, TControl *Langa)> AlegeSursaDedicata;
    // the material reservation window of the current line shown (modally by default)
    std::function<void()> ArataRezervariMateriale;
    // the new recipe's generator run in TA (its edit form by default); the new recipe's code or -1
    std::function<int64_t()> AdaugaReteta;
    // set: told the production window the form would open (with what it hands over) instead of opening it
    std::function<void(const String &Fereastra)> DeschideProductie;
    // prodcmd
    // ---- ordfin: a line's contract line, the reservation lines' resolved mark, the automatic reservation
    // (ComandFrmCompletari)
    void LeagaCompletari();
    // every line selected for reservation, then the automatic take-over from stock
    void RezervaAutomatLinii();
    // the partner's contract lines of the line's article at the order's date; a choice goes to the line
    void AlegeContractLinie(TControl *Ancora);
    TQlvDBDataConnection *DCContr = nullptr;
    // the line engine's article chooser (AlegeArticole instead when set, as a test answers it)
    void AlegeArticoleLinie(TControl *Ancora, bool Multiplu);
    std::function<void(TControl *Ancora, bool Multiplu)> AlegeArticole;
    // the chooser limited to fixed-asset improvements
    void AlegeImbunatatiriMF(TControl *Ancora);
    // a fixed-asset line: the article chosen, then its asset (a new line without one goes), then its improvement
    void LinieMijlocFix(TControl *Ancora, bool LinieNoua);
    // the mail subject (its line breaks as ";") and text the order's confirmation list gave its last export
    String SubiectExport, MesajExport;
    static void TextMailLista(TQlvLista *Lista, String &Subiect, String &Mesaj);
    // the exported order mailed to the location's and partner's addresses (the mail form first)
    void TrimiteExportMail(const String &Fisier);
    // sends instead of the mail form when set
    std::function<void(const String &Adrese, const String &Subiect, const String &Mesaj, const String &Fisier)>
        TrimiteMail;
    std::shared_ptr<TRecMail> RecMail;
    // a service line's cost centre dropped when its account's default centres do not name it
    void CheckResetCC();
    // an order opened by a task for its invoice: the invoice generated, then the window closes whatever happened
    void FacturaPentruTask();
    // ordfin
};

extern TFrmComenzi *FrmComenzi;
class TESelArtOferta;
class TESelArtContract;
extern TESelArtOferta *ESelArtOfe;
extern TESelArtContract *ESelArtContr;

// The window an order of that document type opens in (none for the rental reservations, which have their own).
TComponent *CreeazaFrmComenzi(TComponent *Owner, int32_t TipDoc);
