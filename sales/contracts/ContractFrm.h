#pragma once
// The contract window: one edit form over the contracts module for supplier contracts (10, also land lease),
// leasing purchases (25), client commercial contracts (27) and subscriptions (34); the module's type decides the
// kind. Creation builds what needs no data, showing binds the tables and lays the window out for the kind, the
// first activation takes over an older contract's data, the navigator's hooks follow framework contracts and the
// article classes; the window also invoices billing periods (the current schedule row, several periods on one
// invoice) and gives the generator the invoice data.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TAddNewDoc;
class TBCS;
class TComboBox;
class TContractDB;
class TControl;
class TDataSet;
class TDiscountIesObj;
class TESelArtContract;
class TESelArtOferta;
class TDocArticole;
class TField;
class TIesiriDB;
class TIntrariDB;
class TLabel;
class TListContract;
class TMemTable;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TPretVanzare;
class TQlvActiveLabel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TRadioGroup;
class TFrmPacking;
class TECfgEditor;
class TEMasaDoc;
class TIoArtLuna;
class TFormViewTables;
class TImportLiniiDoc;
class TCanvas;
class TColumn;
class TQlvDBDataViewProps;
class TCheckListBox;
class TQlvNetscapeToolbar;
class TQlvPaintedPanel;
class TQlvTouchButton;
class TSpeedBtnObj;
class TSplitter;
class TTabSheet;
class TTrace_2_Intf;
class TValidarePartener;

class TFrmContract;

// "Termene de plata / incasare": the unpaid quantity of a land lease's article split into parts paid in cash or in
// equivalent articles; one row per pair of contract article and article paid in kind.
class TESetArendaCentr : public TQlvDBEditForm
{
public:
    explicit TESetArendaCentr(TComponent *AOwner);
    ~TESetArendaCentr() override;
    String ClassName() const override { return "TESetArendaCentr"; }

    // CodObiect, DenObiect, CantContract, CodObiectSec, DenObiectSec, CantPlNat, Paritate
    std::unique_ptr<TMemTable> manevraArenda;
    double totalCantitateContr = 0;
    int64_t codObiect = 0;
    bool useUMPrincipala = false, skipChangeEvent = false, skipCant = false;
    TQlvDBGrid *GridArenda = nullptr;
    TQlvDBDataSource *DsArenda = nullptr;
    TLabel *totCantLabel = nullptr, *totCantLabelValue = nullptr, *restLabel = nullptr, *restLabelValue = nullptr;
    TQlvGlassButton *bAddArenda = nullptr, *bDelArenda = nullptr, *OkButton = nullptr, *CancelButton = nullptr;

    void MakeTabelaManevra();
    double getTotRez();
    double getRest();
    // The article paid in kind of the current part.
    void GetEchiv();
    void bAddArendaClick(TObject *Sender);
    void bDelArendaClick(TObject *Sender);
    // False (the dialog stays open) while part of the total is not allocated.
    bool OkButtonClick(TObject *Sender);
    void DsArendaDataChange(TObject *Sender, TField *Field);
    void ArataRest();
    // The equivalents of an article: the one chosen (code 0: money) with its ratio; false when cancelled.
    std::function<bool(int64_t Obiect, const String &DenObiect, int64_t Curent, int64_t &Cod, String &Den,
                       double &Paritate)>
        AlegeEchivalent;
    std::function<void(const String &Msg)> Eroare;
};

// An invoice-line record gathered from contract lines for a supplier document (all zero when made).
struct TLinieRec : public TObject
{
    int64_t CodObiect = 0, CodContr1 = 0, GestAct = 0;
    // gathered: the value (quantity x price) and the value at the tax price; in kind: the unit prices
    double Pret = 0, Cant = 0, Paritate = 0, PretStandard = 0;
};

class TFrmContract : public TQlvDBEditForm
{
public:
    explicit TFrmContract(TComponent *AOwner);
    ~TFrmContract() override;
    String ClassName() const override { return "TFrmContract"; }

    TContractDB *Modul() const;
    // The document type 34.
    bool Abonament() const;
    // A column of a grid by field name; null when there is none.
    TQlvDBColumn *Col(TQlvDBGrid *Grid, const String &Camp) const;

    // ---- controls
    TPanel *PTop = nullptr, *PHeader = nullptr, *PPart = nullptr, *PExplicatii = nullptr, *PAgExp = nullptr,
           *PPrelungire = nullptr, *PComercial = nullptr, *PUM = nullptr, *PModFact = nullptr, *PFact = nullptr,
           *PZi = nullptr, *PRac1 = nullptr, *PRac2 = nullptr, *PCursFact = nullptr, *PFactLeiA = nullptr,
           *pFactPerA = nullptr, *pAllFactA = nullptr, *PCli1 = nullptr, *PCli2 = nullptr, *PCliA1 = nullptr,
           *PCliA2 = nullptr, *PCliL1 = nullptr, *PCliL2 = nullptr, *PLivr = nullptr, *PPlata = nullptr,
           *PAdd = nullptr, *PPer = nullptr, *PRac = nullptr, *PRacAbo = nullptr, *SRacAbo = nullptr,
           *PLArtDoc = nullptr, *PLArtDocClasa = nullptr, *PGArtCant = nullptr, *PGArtCantClasa = nullptr,
           *PDocInt = nullptr, *PDocIes = nullptr, *PBIes = nullptr, *PBInt = nullptr, *PNoteCredit = nullptr,
           *Panel23 = nullptr, *PBtnDoc = nullptr;
    TQlvPaintedPanel *PRedCross = nullptr, *POpBloc = nullptr, *PValDoc = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvNetscapeToolbar *PBtn = nullptr;
    TQlvDBLookup *BPart = nullptr, *BSediu = nullptr, *BCodFiscal = nullptr, *BContact = nullptr,
                 *BMoneda = nullptr, *BAgent = nullptr, *BCarnetDoc = nullptr, *bAnaliza = nullptr,
                 *BBanca = nullptr, *BBancaCurs = nullptr, *BBancaRAC = nullptr, *BStopaj = nullptr,
                 *BCASS = nullptr;
    TQlvDBActiveEdit *RSerieDoc = nullptr, *RNrDoc = nullptr, *RData = nullptr, *RDataStart = nullptr,
                     *RDataStop = nullptr, *RCurs = nullptr, *RProc = nullptr, *cExplicatii = nullptr,
                     *RObsC = nullptr, *rGratie = nullptr, *RPerFactA = nullptr, *rMajCursA = nullptr,
                     *eMajCurs = nullptr, *RZi = nullptr, *RMaxZile = nullptr, *RMaxMasini = nullptr,
                     *DBSold = nullptr;
    TQlvDBActiveCombo *cboTipLivrare = nullptr, *TipFacturare = nullptr, *cbFactLeiA = nullptr,
                      *cboTipPerFact = nullptr, *cboPerFactA = nullptr;
    TQlvDBActiveRadioGroup *DocCentralizat = nullptr, *RGTipArticol = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr, *chkFactLei = nullptr;
    TQlvGlassButton *BDoc = nullptr, *BPrint = nullptr, *BSold = nullptr, *BCurs = nullptr, *bAddSpec = nullptr,
                    *bUpdCfCadru = nullptr, *bAddLinDinCadru = nullptr, *bDelLinDinCadru = nullptr,
                    *Optionale = nullptr, *packingBtn = nullptr, *BGrafAbon = nullptr, *BDelDocF = nullptr,
                    *BDelDocC = nullptr, *bAddDiscZP = nullptr, *bDelDiscZP = nullptr, *bAddDiscCant = nullptr,
                    *bDelDiscCant = nullptr, *QlvDBGlassButton1 = nullptr, *BToWord = nullptr, *bAddArt = nullptr,
                    *BDelArt = nullptr, *BArendaIn = nullptr, *BArendaIesAE = nullptr, *BArendaIesF = nullptr,
                    *bAddSpecA = nullptr, *QlvDBButton6 = nullptr, *QlvDBGlassButton2 = nullptr,
                    *QlvDBButton10 = nullptr, *QlvDBButton11 = nullptr, *QlvDBButton14 = nullptr,
                    *QlvDBButton15 = nullptr;
    // the document buttons of the "Documente asociate" tab, by name
    std::map<String, TQlvGlassButton *> BtnDoc;
    TLabel *lPanel20 = nullptr, *LLei = nullptr, *lTipLivrare = nullptr, *LPlataArenda = nullptr,
           *lrGratie = nullptr, *LLuniFactA = nullptr, *lPerFactA = nullptr, *lMajCursA = nullptr,
           *LMajCurs = nullptr, *LabelDiscZP = nullptr, *LabelDiscCant = nullptr, *T1 = nullptr, *T2 = nullptr,
           *T3 = nullptr, *T4 = nullptr, *FLei = nullptr, *DBText1 = nullptr;
    TPageControl *LTabDoc = nullptr, *TabCom = nullptr;
    TTabSheet *Tab1 = nullptr, *Tab2 = nullptr, *Tab3 = nullptr, *Tab4 = nullptr, *Targete = nullptr;
    TSplitter *SplitterRac = nullptr;
    TQlvDBGrid *LArtDoc = nullptr, *LArtDocA = nullptr, *LArtDocClasa = nullptr, *gLivr = nullptr,
               *GArtCant = nullptr, *GArtCantClasa = nullptr, *GVolum = nullptr, *GCantC = nullptr,
               *GTermen = nullptr, *GCant = nullptr, *GridOblig = nullptr, *GridObligA = nullptr,
               *GContrX = nullptr, *GContrXX = nullptr, *GContabilizare = nullptr, *grdContract1 = nullptr,
               *GLeasing = nullptr, *GridSediiA = nullptr, *GRac = nullptr, *gRacAbo = nullptr, *GFactCli = nullptr,
               *GFactFurn = nullptr;
    TQlvDBDataSource *DSContab = nullptr, *DSContractRAC = nullptr, *DsContract1 = nullptr, *DSSediiFact = nullptr,
                     *DsContract2 = nullptr, *DSContractL = nullptr, *DSContractT = nullptr, *DSContractV = nullptr,
                     *DSContractC = nullptr, *DSContractC0 = nullptr, *DSContractX = nullptr,
                     *DSContractXX = nullptr, *DSDocF = nullptr, *DSDocC = nullptr, *DSExtMaster = nullptr,
                     *DSExtDetail = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DCMonede = nullptr, *DsLocatii = nullptr, *DSCodFiscal = nullptr,
                         *DSPersC = nullptr, *DCPers = nullptr, *DCCarnetDoc = nullptr, *DCAnaliza = nullptr,
                         *DCBanci = nullptr, *DCAccize = nullptr;
    TPopupMenu *PopupDoc = nullptr, *PopUpAdd = nullptr;
    TMenuItem *ImportcontracteinformatXLS1 = nullptr, *ArtCuOptionale = nullptr, *OptionalePtLiniaCurenta = nullptr,
              *Preluarearticoledepeoferteclienti1 = nullptr, *PreArtDePeContrCadru = nullptr,
              *PreArtDePeContract = nullptr, *PrelArtDePeCmdCli = nullptr, *PropagaCondDisc = nullptr,
              *ExportcatresistemulTRACE21 = nullptr, *PreArtDePeOfe = nullptr;

    // ---- state of the window
    TDocArticole *DocArtObj = nullptr;
    TDiscountIesObj *DiscObj = nullptr;
    TBCS *BCS = nullptr;
    TPretVanzare *PretObj = nullptr;
    TValidarePartener *ValidarePart = nullptr;
    TSpeedBtnObj *SpeedBtnObj = nullptr;
    // per article of the lines: CodObiect, Count, DenArtCli, CodExtCli, CodLaClient
    std::unique_ptr<TMemTable> dsArtCli;
    String Tab2Caption, sPlataArenda;
    bool KConstBlind = false, bAddDelActiv = false, Activated = false;

    // ---- the state the invoice commands leave for the invoice data
    TDateTime FDataFact = 0;
    String FObsFact;
    int32_t FCateContr = 0;
    bool flgFacturareMultipla = false;
    // one item per period: its months text, with the schedule row's CodContract2 as object
    std::unique_ptr<TStringList> FObsLunaAn;
    bool bFactAbObsDetalii = false, bFactAbObsRataCurs = false;
    // the periods offered by the multiple invoicing: CodContract2, Data, Suma, Sel
    std::unique_ptr<TMemTable> dsDefact;
    // what the partner and currency lookups show (taken from them before an invoice when they show something)
    String DenPartener, SimbolMoneda;

    // ---- set-up, layout by kind and navigation
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormActivate(TObject *Sender);
    void QlvDBEditFormDestroy(TObject *Sender);
    void BaseDSStateChange(TObject *Sender);
    void NavBeforeOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void NavAfterOperation(TComponent *Sender, TQlvDBNavigatorOperation Op);
    void ShowPanels(bool EsteAbonament, bool EsteLeasing);
    void DoBFact(bool Cli);
    void DoAspectCadru();
    void DoAspectComerciale();
    void InvertVisible(TControl *Arata, TControl *Ascuns1, TControl *Ascuns2 = nullptr, TControl *Ascuns3 = nullptr,
                       TControl *Ascuns4 = nullptr);
    void SetVisibleMoneda();
    void SetVisiblePerFactA();
    void DoRacContext();
    void ShowColumnsContabilizare();
    void HideLArtDocColumns(const String &Camp);
    void HideLArtDocClasaCol(const String &Camp);
    void ShowLArtDocColumns(const String &Camp, int Latime, const String &Titlu);
    void PanelsDiscEnabled(bool V);
    void CreateDSArtCli();
    void CreateDSDeFact();
    void RefreshDsArtCli();
    void InitDocArtContext();
    void InitDiscObjContext();
    void InitBCSContext();
    void BeforeBCSImpStart(TObject *Sender);
    void CheckObiecteEditabile();
    void PreiaDateDinContractVechi();
    void QlvDBGlassButton1Click();
    void BDocClick();
    // The saved contract into a word-processor template.
    void BToWordClick();
    // "&Listare": the contract's printout (list 145) in the version chosen, over "Anulat" or "Neoperat".
    void BPrintClick();
    // The version of a list chosen (the button's tag takes it); false when cancelled.
    std::function<bool(int64_t Id, TComponent *Sender)> CereVersiuneLista;
    // A printout printed.
    std::function<void(TListContract &Lista)> TiparesteLista;
    // The header's record changed: the parts of the layout that follow its values.
    void AfterMasterTableRecordChanged();

    // ---- recalculation of lines and schedule rows
    // while set, the window itself writes and the change handlers do nothing
    bool SkipChanges = false;
    void DsContractLDataChange(TObject *Sender, TField *Field);
    void DsContractLRecordChanged(TObject *Sender);
    void DsContract1DataChange(TObject *Sender, TField *Field);
    void DsContract1RecordChanged(TObject *Sender);
    void ResetValuesT(int32_t TipDisc);
    void ResetValuesT1(int32_t TipDisc);
    void ResetValuesC(int32_t TipDisc);
    void SetContextVisualCant(int32_t TipDisc);
    void GetGrupaEchivalenta(int64_t CodObiect);
    // The schedule's totals after a line's value or site changed.
    std::function<void()> ActualizeazaContract;
    // The current line is used by documents associated with the contract.
    std::function<bool()> LinieFacturata;

    // ---- partner and header data
    int64_t OldPart = 0;
    TQlvPaintedPanel *PRest = nullptr, *PValoare = nullptr;
    // The partner chosen (the partner lookup's row, or none).
    void DoAfterPartSelectat(TDataSet *Partener);
    void AfterLocatieChoosen();
    void SchimbaCaractClient();
    void SolveSediuA();
    String getAdresaSediuLivrare(int64_t Cod);
    void SetRest();
    void SetValDocFaraDisc();
    // "Sold in": the partner's debts at the document date.
    void BSoldClick();
    // a partner's active sites and contact persons
    std::function<std::vector<int64_t>(int64_t Part)> SediiPartener, ContactePartener;
    // opens a lookup as if clicked
    std::function<void(TQlvDBLookup *)> DeschideLookup;
    // the session's test mode: no lookup opens by itself
    std::function<bool()> Testare;
    // the partner's name and codes of an article; false when it has none
    std::function<bool(int64_t Obiect, int64_t Part, String &Den, String &Cod, String &CodLaClient)>
        ArticolLaPartener;
    std::function<void(int64_t Part, int32_t Moneda, TDateTime Data)> SituatieDatorii;
    // The header's record changed (scrolled or opened): the lines, rows and panels follow it.
    void BaseDSRecordChanged();
    // A header column changed: what depends on it, by its position.
    void BaseDSDataChange(TField *Field);
    void CorectiiTrimestriale();
    void VizibilTaxeStopaj();
    // The partner made current for its fiscal codes, sites and contact persons and their lookups reopened;
    // Verifica: a header value not among the partner's is cleared.
    void PartenerCurent(int64_t Part, bool Verifica);
    // A client contract with a packing list keeps it in step with its delivery rows.
    void updatePackingData();
    std::function<void()> CreateUpdatePacking;
    // ---- the framework contract a client contract derives from
    TPanel *PCadru = nullptr;
    TQlvDBLookup *bCadru = nullptr;
    TQlvDBDataConnection *DCCadru = nullptr;
    // A framework contract of the partner linked while the header is edited, and its lines taken over.
    void bCadruClick(TObject *Sender);
    // The framework lookup shows that contract's number ("?" for none).
    void ArataCadru(int64_t CodContract);
    // The framework contracts' search opened on the current one: the contract chosen, or -1 when none is.
    std::function<int64_t(TQlvDBDataConnection *Sursa, TControl *Ancora, int64_t Curent)> AlegeCadru;
    // The contract-article chooser over the framework contract run (its dialog shown).
    std::function<void(TESelArtContract &Alegere)> RuleazaSelArtContract;
    // "Constante  Quelvar": the firm's constants searched from the button "...".
    void Constante1Click();
    std::function<void(TQlvDBDataConnection *Sursa, TControl *Ancora)> CautaConstante;
    TQlvGlassButton *BMaketa = nullptr;
    TPopupMenu *PopupLink = nullptr;
    TMenuItem *Constante1 = nullptr;
    TQlvDBDataConnection *DCConst = nullptr;

    // ---- the lines: article choice, price, pickers, adding and deleting
    // set while lines are taken over: no quick input is asked
    bool flgFromImport = false;
    // ---- lines taken over from offers
    // set by "Preluare articole de pe oferte": the offers of the contract's own kind and partner; clear by
    // "Preluare articole de pe oferte clienti": every client's offers of object kind 3
    bool Specifice = false;
    // The two menu entries: the contract's date and partner first, then the take-over.
    void PreArtDePeOfeClick(TObject *Sender);
    void SelecteazaArtOferte();
    // The offer's extension values into the contract's extension record (created when missing).
    void PreiaExtensiiOferta(int64_t CodOferta);
    // The offer chooser run (its dialog shown).
    std::function<void(TESelArtOferta &Sel)> RuleazaSelArtOferta;
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    void AfterArticolSelectat(TDataSet *DataSet);
    // A line taken from a contract: its schedule row copies it, then the partner's names.
    void AfterArticolSelectatX(TDataSet *DataSet);
    // The line's selling price (client and subscription contracts); true when a price was found.
    bool SolvePret();
    bool ConditieResetarePret();
    // The edit button of a line column (the grid's selected column, or the position given).
    void LArtDocEditButtonClick(TObject *Sender);
    void ButonColoanaLinie(int Pozitie, TQlvDBGrid *Grila);
    int32_t AlegeTipObiect(TControl *Algn, int32_t aTip);
    int32_t AlegeTipPret(TControl *Algn, int32_t aTip);
    void SelectUtilaj();
    void bAddArtClick(TObject *Sender);
    void BDelArtClick(TObject *Sender);
    void LArtDocVerifUMATitleButtonClick(TObject *Sender);
    void LArtDocColumns9TitleButtonClick(TObject *Sender);
    // A list dialog: the chosen index, -1 when cancelled.
    std::function<int(const String &Titlu, const std::vector<String> &Texte, int Preselectat, TControl *Ancora)>
        AlegeDinLista;
    // The quick input panel over a line column; true on OK.
    std::function<bool(const String &Camp, const String &Text)> CereValoareLinie;
    // The resolver's selling price of the line: false when no category (asked of the user when manual).
    std::function<bool(double &PU)> PretVanzareLinie;
    // The equipment chosen for the current schedule row (its view's row), false when none.
    std::function<bool(std::map<String, String> &Utilaj)> AlegeUtilaj;
    // A timed hint pointing at the navigator's Edit button.
    std::function<void(const String &Text)> IndicaEditare;

    // ---- optional articles of lines (ContractFrmOptionale.cpp)
    // the base article object and its line's IndexLocal, for one run of the options command only
    int64_t CodOptionale = 0, IndexParinte = 0;
    // the articles that have options (the lookup-views module's list)
    TQlvDBDataConnection *dcOptionale = nullptr;
    // A base article (chosen, or the current line's when CodOptionale is set) added with the options ticked.
    void ArtCuOptionaleClick(TObject *Sender);
    void OptionalePtLiniaCurentaClick(TObject *Sender);
    // The options dialog over Optionale; true when confirmed.
    bool GetOptionale(TDataSet *Optionale, const String &DenBaza);
    // One line of an article object tied to IndexParinte; false when the caches do not know the object.
    bool AdaugaLiniePeDocument(int64_t CodObiect, double Cant);
    // The location types whose options apply: "0", and the type of the contract's location when it has one.
    String TipuriLocatieOptionale();
    bool AlegeArticolCuOptionaleImpl(int64_t &Cod, String &Den);
    // The base article searched among those with options; false when none is chosen.
    std::function<bool(int64_t &Cod, String &Den)> AlegeArticolCuOptionale;
    // The options dialog shown; true when confirmed (the real dialog when unset).
    std::function<bool(TDataSet *Optionale, const String &DenBaza)> AlegeOptionale;
    // The number dialog; false when cancelled.
    std::function<bool(const String &Titlu, const String &Text, double &Valoare, double Min, double Max)> CereNumar;

    // The lines of the articles the user picks among those of the outputs issued to the partner (the search stays
    // open); the generic articles of the contract's rental categories ticked in the options dialog.
    void Importarticoledepeiesiricatreclientulcurent1Click(TObject *Sender);
    void OnChooseArtIesire(TDataSet *DataSet, bool &CanChoose);
    void OptionaleClick(TObject *Sender);
    // One line of an article (NewRec false: the current line) completed as a chosen one, at that quantity and price.
    void AdaugaLinie(double Cant, double Pret, int64_t CodObj, bool NewRec);
    TMenuItem *Importarticoledepeiesiricatreclientulcurent1 = nullptr;
    TQlvGlassButton *QlvDBTouchButton2 = nullptr;
    // The search over a documents' view, each choice handed to Alegere.
    std::function<void(TDataSet *View, const std::function<void(TDataSet *, bool &)> &Alegere)> CautaArticoleDoc;

    // ---- small line handlers (ContractFrmClase.cpp)
    TQlvDBDataConnection *DCNArt = nullptr, *DCClasaArt = nullptr, *DCOFERTAINFO = nullptr;
    // the article-class search's view, whose choice ChooseClaseArt handles
    TQlvDBDataViewProps *LstClaseProps = nullptr;
    TQlvGlassButton *BMasaA = nullptr;
    void CreeazaConexiuniLinii();
    // A class chosen for a line: refused with subclasses or when a line has it; else the line being added (or a
    // new one) takes it.
    void ChooseClaseArt(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    bool SelectieValida(TDataSet *Clasa);
    // The class search of a contract kept by classes, next to Ancora.
    void AlegeClasaLinie(TControl *Ancora);
    // The gift article (column 65) or the secondary article of the current delivery row chosen.
    void GArtCantEditButtonClick(TQlvDBGrid *Grila);
    // Coloana: the gift article's name (its code beside it) or the secondary article's; any other: nothing.
    void AlegeArticolRand(int Coloana, TControl *Ancora);
    bool AlegeArticolLinieImpl(TControl *Ancora, int64_t Curent, int64_t &Cod, String &Den);
    // A view's search opened next to Ancora on Curent; true when a row was chosen (the view stands on it).
    static bool CautaInView(TDataSet *View, TControl *Ancora, int64_t Curent);
    // The article search over the grid, at Curent; false when none is chosen.
    std::function<bool(TControl *Ancora, int64_t Curent, int64_t &Cod, String &Den)> AlegeArticolLinie;
    // A discount row's percentage typed (not 0) clears its value, and the value its percentage.
    void ProcentSauValoare(TDataSet *Tabela, TField *Field);
    // A land-lease delivery cell in the colour of the button that issued the row's document.
    void gLivrDrawACell(TCanvas *Canvas, TColumn *Coloana);
    // A location in order green, else red; black text.
    static TColor CuloareSediu(TDataSet *Sedii);
    void GridSediiADrawACell(TCanvas *Canvas, bool SelectatFocalizat);
    void LTabDocChange();
    // One cost centre for every line: the current line's, or ("TipButonCC" 2) each article's own, a line without
    // one taking the centre of the line below it.
    void LArtDocAColumns21TitleButtonClick(TObject *Sender);
    // the article's own cost centre (0: none)
    static int64_t CentruArticol(int64_t CodObiect);
    // ---- equipment and vehicles of the lines (ContractFrmUtilaje.cpp)
    // What the lines' equipment lookup and completion need of the equipment module: its article and main-unit
    // filters with the unit of its last opening, its view (the meters' one for a subscription), the view reopened
    // under the filters, a new equipment made by the server.
    struct TUtilajeLinii
    {
        int64_t CodObiect = 0, UM = 0, LastUM = 0;
        std::function<TDataSet *(bool Contor)> View;
        std::function<void(TDataSet *View)> Redeschide;
        std::function<void(int64_t CodObiect, int64_t UM, int64_t CodPart)> GenereazaUtilajNou;
    } Utilaje;
    // What the vehicle lookup needs of the fleet module: the rent-a-car view, its filters, the view opened under
    // them.
    struct TParcAutoLinii
    {
        int64_t CodPart = 0, CodGest = 0, CodSubunit = 0, CodComanda = 0;
        int32_t CuParteneri = 0, CuGenerice = 0, Nerezervate = 0;
        std::function<TDataSet *()> ViewMicRAC;
        std::function<void(TDataSet *View)> Deschide;
    } ParcAuto;
    TQlvDBDataConnection *DCUtilaje = nullptr, *DCParcAuto = nullptr;
    void CreeazaConexiuniUtilaje();
    // Before the equipment search: the module filtered on the current line's main unit, the list reopened on the
    // row's equipment when that unit changed.
    void UMBefShow();
    // Before the vehicle search of a rent-a-car subscription: the list of every partner's vehicles unless it is
    // already the contract partner's.
    void BeforeAuto();
    // "Completare automata/generare utilaje": each row shown without equipment gets its article's only one, made
    // by the server when the article has none; an article with several is left.
    void LArtDocUtilajTitleButtonClick(TObject *Sender);
    // The equipment chosen in the lookup for the current row.
    bool AlegeUtilajImpl(std::map<String, String> &Utilaj);
    // "Masa totala ": the weight window over the lines.
    void BMasaAClick(TObject *Sender);
    std::function<void(TEMasaDoc &)> ArataMasa;

    // ---- price-correction parameters copied from another contract (ContractFrmParametri.cpp)
    TQlvDBDataConnection *DCContrC = nullptr;
    TQlvGlassButton *bImp = nullptr, *BDelX = nullptr;
    // "Imp. din alt contr": the other contracts with a line of the current row's article (or class) listed; the
    // chosen one's price corrections and parameter rules copied.
    void bImpClick(TObject *Sender);
    // For every row whose article (or class) has rows in the chosen contract: its own rows replaced by those, one
    // table at a time.
    void GetParametriDinContract(int64_t CodContract);
    // The current price correction deleted, the rule's mark of having thresholds set again.
    void BDelXClick(TObject *Sender);
    bool AlegeContractParametriImpl(TDataSet *View, int64_t &Cod);
    // The contract chosen in the list; false when none is.
    std::function<bool(TDataSet *View, int64_t &Cod)> AlegeContractParametri;

    // ---- lines taken over from orders, input documents and other contracts (ContractFrmPreluari.cpp)
    TMenuItem *PreArtDePeIntr = nullptr;
    void PrelArtDePeCmdCliClick(TObject *Sender);
    void PreArtDePeIntrClick(TObject *Sender);
    // The lines of the input documents of that kind, once the contract has a date.
    void DoPreluarearticoledepeintrari(int32_t TipDoc);
    void PreArtDePeContractClick(TObject *Sender);
    void PreArtDePeContrCadruClick(TObject *Sender);
    // A contract of the same kind kept the same way (pCadru 1: the framework contracts, without partner) chosen,
    // its lines taken over.
    void DoPreluareDinContract(int32_t pCadru);
    // The contract-line chooser over that contract run with the window's line routines (Cadru: the framework
    // link's), the discount tables written first and the window itself again afterwards.
    void PreiaLiniiContract(int64_t CodContract, bool Cadru);
    // The document-lines importer run (its dialogs shown).
    std::function<void(TImportLiniiDoc &Import)> RuleazaImportLinii;
    // The contract chosen in the list; false when none is.
    std::function<bool(TDataSet *View, int64_t &Cod)> AlegeContractImport;

    // ---- header guards and small commands (ContractFrmAntet.cpp)
    int64_t OldSediu = 0;
    // the management units, analyses and their nodes, and accounting types of the lines; the accounting types'
    // monthly validator is made when they connect
    TQlvDBDataConnection *DCAllGest = nullptr, *DCAnalizaNod = nullptr, *DCTipCont = nullptr;
    std::unique_ptr<TIoArtLuna> ValidareIoArt;
    void CreeazaConexiuniAntet();
    // The analysis node chosen goes to the contract's delivery rows.
    void AfterNodSelectat(TObject *Sender);
    TQlvGlassButton *BQuelvar = nullptr;
    TPopupMenu *PopupQuelvar = nullptr;
    TMenuItem *TabeleQuelvar1 = nullptr, *Mesagerie1 = nullptr, *SalvareDate = nullptr, *Restaurare = nullptr;
    // a saved contract already invoiced
    bool ContractFacturat();
    void BPartClick(TObject *Sender);
    // A partner chosen: refused on an invoiced contract, checked for credit on a subscription, confirmed when
    // lines would be reloaded; then the partner's data follow.
    void BPartComeback(TObject *Sender);
    void BSediuClick(TObject *Sender);
    void BSediuComeback(TObject *Sender);
    void BContactClick(TObject *Sender);
    void BCodFiscalClick(TObject *Sender);
    // The additional information saved: a subscription's lines go to the traceability service.
    void OnSaveExtensii(TObject *Sender);
    void QlvDBButton6Click(TObject *Sender);
    void bDelDiscZPClick(TObject *Sender);
    void bDelDiscCantClick(TObject *Sender);
    void QlvDBButton10Click(TObject *Sender);
    // The add menu of the lines, the link menu and the crash-copy menu dropped under their buttons.
    void bAddSpecClick(TObject *Sender);
    void PopUpAddPopup();
    void BMaketaClick(TObject *Sender);
    void BQuelvarClick(TObject *Sender);
    void TabeleQuelvar1Click(TObject *Sender);
    void Mesagerie1Click(TObject *Sender);
    // The crash copy of a contract being added saved, or restored with its line numbering continued.
    void SalvareDateClick(TObject *Sender);
    void RestaurareClick(TObject *Sender);
    bool ContractNou();
    // The tables' viewer shown (modally when unset).
    std::function<void(TFormViewTables &)> ArataTabele;

    // ---- land-lease payment terms
    // The harvest years of a land lease (from its start's year to its stop's, not beyond the working year), the
    // last one chosen; other kinds hide the list.
    void DoArendaContext();
    // The harvest chosen in the list becomes the current one.
    void RecolteChange();
    // The article paid in kind of the current delivery row, from the equivalents of its article (none chosen:
    // paid in money), and its quantity in kind.
    void GetEchiv();
    // "&+": a delivery row added to the current line; a land lease's takes what its rows leave of the line's
    // quantity, paid in money; another's asks its date and quantity.
    void BAddArendaClick(TObject *Sender);
    TQlvGlassButton *BAddArenda = nullptr;
    // The floating panel asking one column of the current delivery row; true when confirmed.
    std::function<bool(const String &Camp, const String &Text)> CereValoareRand;
    // The current date and time.
    std::function<TDateTime()> Acum;
    TComboBox *Recolte = nullptr;
    int64_t RecoltaCurenta = 0;
    // "Modalitatea de plata pentru": the unpaid rows of every line of the current line's article split into cash
    // and in-kind parts, the schedules rebuilt in proportion on confirmation.
    void LPlataArendaClick(TObject *Sender);
    // The dialog shown modally; true on OK. The tests play the user here.
    std::function<bool(TESetArendaCentr &Dialog)> ArataArendaCentr;
    // The equivalents' search of the dialog.
    std::function<bool(int64_t Obiect, const String &DenObiect, int64_t Curent, int64_t &Cod, String &Den,
                       double &Paritate)>
        AlegeEchivalentArenda;
    // The equivalents of the article being paid for: the recipes module's list of the session's equivalence object.
    TQlvDBDataConnection *DCObjEchiv = nullptr;
    // The search over DCObjEchiv of Obiect's equivalents, at Curent; false when cancelled.
    bool CautaEchivalentArenda(int64_t Obiect, const String &DenObiect, int64_t Curent, int64_t &Cod, String &Den,
                               double &Paritate);

    // The documents of the current land-lease schedule row: the receipt, the delivery note or the invoice paid
    // in kind, opened when the row has one, else generated.
    void BArendaInClick(TObject *Sender);
    void BArendaIesAEClick(TObject *Sender);
    void BArendaIesFClick(TObject *Sender);
    // the row may get a document in the working month (the refusal shows its own message)
    std::function<bool()> IntervalValid;
    // a document generated from the current row (invoice kind, document type); its key, 0 when none
    std::function<int64_t(int32_t TipFactura, int32_t TipDoc)> DoDocEmiseF, DoDocEmiseC;

    // ---- the leasing page (ContractFrmLeasing.cpp)
    TPanel *PLeasing = nullptr;
    TQlvGlassButton *QlvDBButton3 = nullptr, *BAddContaLeas = nullptr;
    TQlvPaintedPanel *TSuma = nullptr, *TDobanda = nullptr, *TAsig = nullptr, *TTotalRata = nullptr, *AvansV = nullptr,
                     *SoldV = nullptr, *SoldLei = nullptr;
    TLabel *LLeiLeas = nullptr, *LLeiLeasAv = nullptr, *LMonedaAv = nullptr, *LMonedaL = nullptr;
    // the schedule's totals as shown, and the current row's amounts before an edit
    double DSuma = 0, DDobanda = 0, DAsig = 0, DTotalRata = 0, OLDSuma = 0, OLDDobanda = 0, OLDAsig = 0;
    // the accounting line is being written
    bool SkipChanges0 = false;
    // "Grafic de rate": the schedule after its last invoiced row generated again.
    void QlvDBButton3Click(TObject *Sender);
    // The interest of instalment IndexRata (from 1), to the cent; the fixed instalment of the annuity kinds; the
    // interest of a grace month on a balance.
    double GetDobanda(int32_t IndexRata);
    double RataFixa();
    double GetDobandaGratie(double Sold);
    // The schedule's four totals summed again and shown.
    void PuneRate();
    // The down payment and the balance still financed, in lei and in the contract's currency.
    void CalculSold();
    // "Generare linie contabilizare": the value to book on the first accounting row.
    void BAddContaLeasClick(TObject *Sender);
    // The invoiced mark of a schedule or accounting row toggled by hand (column Facturat only).
    void GLeasingEditButtonClick(TObject *Sender);
    void GContabilizareEditButtonClick(TObject *Sender);
    void DSContabRecordChanged();
    void DsContract2DataChangeLeasing(TField *Field);
    void DsContract2RecordChangedLeasing();
    // ---- the accounting rows after the booking (ContractFrmLeasingReg.cpp)
    TQlvGlassButton *BAddReg = nullptr, *BaddStornoLeas = nullptr, *QlvDBButton4 = nullptr, *BJurnal = nullptr;
    // "Generare regularizare": the capital still to invoice revalued at the month's end at a new rate.
    void BAddRegClick(TObject *Sender);
    // "Generare linie storno": the closing row taking back the capital still to invoice.
    void BaddStornoLeasClick(TObject *Sender);
    // "&-": the last row removed when not invoiced (a regularisation gives its rate back).
    void QlvDBButton4Click(TObject *Sender);
    // The contract's rate from its bank (on the accounting row's date for a regularisation).
    void BCursClick(TObject *Sender);
    void BJurnalClick(TObject *Sender);
    // The booking row's rate and value kept together with the schedule's capital.
    void DSContabDataChange(TObject *Sender, TField *Field);
    // The schedule's total capital in the contract currency.
    double ValContr();
    // The firm's current month.
    std::function<void(int32_t &An, int32_t &Luna)> LunaCurenta;
    // A header value asked for in the entry panel (field, caption); true when given.
    std::function<bool(const String &Camp, const String &Text)> CereValoareAntet;
    // An input document of that code exists.
    std::function<bool(int64_t Cod)> ExistaFactIntr;

    // ---- the leasing invoices (ContractFrmLeasingFact.cpp)
    TQlvGlassButton *BFactRataLeas = nullptr, *BContabilizare = nullptr, *BStorno = nullptr;
    // the sign of the generated invoice (a storno -1) and the invoice of the schedule row being invoiced
    int32_t Semn = 1;
    int64_t CodFactura = 0;
    // "Facturare rata": the current schedule row's invoice opened, or made once the contract is booked.
    void BFactRataLeasClick(TObject *Sender);
    void GLeasingDblClick(TObject *Sender);
    // The current schedule row's invoice made through the generator and tied to the row once saved.
    void ReceptioneazaLFX();
    // The generator's callback of an instalment invoice: the capital, interest, exchange difference and insurance.
    void GenereazaDateFactRata(TObject *Sender);
    // The current schedule row tied to the saved invoice (committed at once).
    void AdaugaFacturaEmisa(int64_t vCodDoc);
    // The contract may be invoiced or booked on that date (the refusals show their message).
    bool ContractOK(TDateTime aData);
    // The working month is not before the current month.
    bool AnLucruBun();
    // The date lies in the working month.
    bool DataBun(TDateTime D);
    // A regularisation is dated on or after the date.
    bool AmRegUlterioare(TDateTime D);
    // "Contabilizare contract" and "Inchidere contract - Storno": the booking invoice of the first accounting row,
    // the storno invoice of the last one (or their invoice opened).
    void BContabilizareClick(TObject *Sender);
    void BStornoClick(TObject *Sender);
    void ReceptioneazaContrLFX(int32_t aSemn);
    // The generator's callback of a booking or storno invoice: every line of the contract.
    void GenereazaDateFactContr(TObject *Sender);
    // The current accounting row marked invoiced by the saved document (committed at once).
    void AdaugaFacturaContr(int64_t vCodDoc, int64_t vTipDoc);
    // A vehicle's registration number (empty when it has none).
    std::function<String(int64_t CodAuto)> NrInregAuto;

    // ---- the supplier documents' gathering (ContractFrmFurnizor.cpp)
    // invoice-line records by key, the lines paid in kind by line code; the record being filled
    std::unique_ptr<TStringList> Contr1Coll, NaturaColl;
    TLinieRec *LinieRec = nullptr;
    bool IsStopaj = false, IsCASS = false, ISPlataInNatura = false;
    // the withheld taxes, slot 1 the income tax and 2 the health contribution (0 unused)
    double TxProc[3] = {0, 0, 0}, TxValoare[3] = {0, 0, 0};
    int64_t TxObiect[3] = {0, 0, 0}, TxContEx[3] = {-1, -1, -1};
    int32_t TxCalcul[3] = {0, 0, 0}, TxRotValoare[3] = {0, 0, 0};
    // Loads slot Ind from the month's tax CodTaxa (only a billable tax withheld on payment, mode 6).
    void GetDateImpozit(bool DoIt, int32_t Ind, int64_t CodTaxa);
    // The lines paid in kind (land lease: the given line); whether there are any.
    bool GetPlataInNatura(TDataSet *aContract1);
    // The invoice-line records of the invoicing kind (land lease: the given line); whether there are any.
    bool GetContr1(TDataSet *aContract1);
    // Both collections and their records freed.
    void EliberezaColectii();
    // The month's taxes (the session's cached table by default).
    std::function<TDataSet *()> TaxeLuna;

    // ---- a supplier document's lines (ContractFrmDocFurnizorLinii.cpp)
    struct TContextLinie
    {
        int64_t Obiect = 0, Articol = 0, Gest = 0, Locatie = 0, UM = 0, ContServ = 0, TipContabil = 0, TipSerie = 0,
                CodContr1 = 0;
        String Den, DenUM, TipLinie = "=";
        double Cant = 0, Paritate = 0, Pret = 0, PretStandard = 0;
    };
    TContextLinie FCtx;
    // the contract prices' multiplier, the line and reception counters, the totals and the reception date
    double FMultiplicator = 1, FValoareF = 0, FTvaF = 0;
    int64_t FCheieLinieF = 0, FNrLinieF = 0, FCheieNir = 0, FCheieNirStoc = 0;
    TDateTime FDataNir = 0;
    // The lines of one gathered record, the header's totals after them.
    void ContabilizeazaLiniifactura(TIntrariDB *Intr, TLinieRec *R);

    // ---- documents issued from the contract (ContractFrmDocEmise.cpp)
    // the invoicing kind (0 contract, 16 advance, 18 materials, 19 guarantees, 20 in kind) and the document kind
    // of the document being issued; its subunit, currency and rates
    int32_t FTipFact = 0, FTipDoc = 0, FAnLucruDoc = 0, FLunaLucruDoc = 0;
    int64_t FSubunitate = 0, FMonedaDoc = 0;
    double FCursDoc = 1, FCursFactura = 1;
    // A double click on an issued document's row opens it (a row without a document opens nothing).
    void GFactFurnDataDblClick(TObject *Sender);
    // The customer document of the kinds issued, recorded in the register once saved; its key, 0 when none.
    int64_t EmiteDocClient(int32_t aTipFact, int32_t aTipDoc);
    // The supplier document of the kinds issued, recorded in the supplier register once saved; its key, 0 when none.
    int64_t EmiteDocFurnizor(int32_t aTipFact, int32_t aTipDoc);
    // The generator's data callback of a supplier document (a land lease's too).
    void GenerareDateFF(TObject *Sender);
    // The generator's data callback of a customer document.
    void GenerareDateFC(TObject *Sender);
    // The generator's data callback of an order: a client order (kind 18) or a supplier order (kind 8).
    void GenerareDateCmd(TObject *Sender);
    // A saved document (an order when Cmd) added to the customer or supplier register.
    void UpdateDocEmiseC(int64_t vCodDoc, bool Cmd);
    void UpdateDocEmiseF(int64_t vCodDoc, bool Cmd);
    // The working subunit chosen or confirmed for the document; false when refused.
    std::function<bool(int64_t &Subunitate)> AlegeSubunitateDoc;

    // ---- the billing schedule grids (ContractFrmGrafic.cpp)
    TQlvGlassButton *bAddOblig = nullptr, *bDelObligA = nullptr, *bDelOblig = nullptr;
    // A period after the last one (or the start), of the contract's value, left for the user to fill.
    void bAddObligClick(TObject *Sender);
    // The current period deleted when not invoiced and confirmed.
    void bDelObligClick(TObject *Sender);
    // Suspendat toggled, or the invoice of NrDoc opened or chosen among the partner's invoices.
    void GridObligEditButtonClick(TQlvDBGrid *Grid);
    // The current period tied to the chosen output invoice.
    void OnChooseFAbon(TDataSet *DataSet);
    void GridObligDblClick(TObject *Sender);
    void DsContract2DataChangeGrafic(TField *Field);
    void DsContract2RecordChangedGrafic();
    // A date before the firm's first month (its invoices are typed by hand).
    std::function<bool(TDateTime Data)> FacturaInitiala;
    // The partner's invoices searched; the choice reaches OnChooseFAbon.
    std::function<void(int64_t Partener)> AlegeFacturaAbon;

    // ---- export of the lines to the traceability service
    // The extension tables and columns that keep the service's ids are there; else their message.
    bool StructuraExtensiiOK();
    // The contract's running lines sent as order lines (Mute: the partner's own export stays quiet).
    void DoExportTrace2(bool Mute);
    std::function<bool(const String &Tabela)> TabelaExista;
    std::function<bool(int64_t Part, bool Mute)> ExportaPartenerTrace2;
    // the service's session; false with the client's message
    std::function<bool(const String &User, const String &Parola, String &Eroare)> PornesteTrace2;
    // one order line inserted (no "OrderID": the new id back) or updated; false with the client's message
    std::function<bool(const std::map<String, String> &Linie, String &OrderId, String &Eroare)> TrimiteLinieTrace2;

    // ---- invoicing state
    // "Generare#grafic": the credit-note schedule rebuilt after its last credited period.
    void BGENNoteCreditClick(TObject *Sender);
    // A date of the schedule: normalised, and kept within the contract's validity (CC) or not (CA).
    TDateTime CalculeazaDataCC(uint16_t &vAn, uint16_t &vLuna, uint16_t vZi);
    TDateTime CalculeazaDataCA(uint16_t &vAn, uint16_t &vLuna, uint16_t vZi);
    // A subscription line's change of value or site carried into the open periods of the sites concerned.
    void ActualizeazaContract2();
    bool LinieFacturataImpl();
    // The partner's purchase payment days in the working month.
    int64_t GetScadentaC(int64_t CodPart);
    void SetContextVisualTermene(int32_t TipDisc, int32_t TipDisc1, int32_t Cumulat);
    // A document (receipt "CodIntr", invoice "CodIes", delivery note "CodAE") recorded on the land-lease schedule
    // rows it covers by DocCentralizat (a key 0: the current row's), with its number.
    void UpdateContract1(const String &Fls, int64_t Cod, int64_t codContract1, int64_t codContract);
    void actualizeazaNrDocArenda(const String &Fls, int64_t Cod, const String &whereSQL);
    // the article and secondary article of the current land-lease row, for the similar rows
    int64_t codObiectArenda = 0, codObiectSecArenda = 0;
    // the remembered widths of the percent and amount columns of the payment-term grid
    int vSizeTPj = 40, vSizeTVal = 80;
    TQlvDBActiveEdit *rDiscT = nullptr;
    TLabel *lDiscTSumaFixa = nullptr, *LDiscTPj = nullptr;
    // The partner's sales due days in the working month.
    int64_t GetScadentaV(int64_t CodPart);

    // ---- commands
    // Invoices the periods the commands chose (a customer invoice through the generator) and marks them invoiced
    // once the invoice is saved.
    void DoGenereazaFactura();
    // The generator's callback: the new invoice's header, lines and totals from the contract.
    void GenerareDateFactura(TObject *Sender);
    // "Facturare multipla": the open periods the user ticks, on one invoice.
    void bFacturareMultiplaClick(TObject *Sender);
    // ---- credit notes of a commercial contract's periods
    TQlvGlassButton *bNCTrim = nullptr;
    // The credit note of the current quarter row, or its note when the row is credited already.
    void bNCTrimClick(TObject *Sender);
    // ---- framework contracts
    // A framework command's answer; the server's error when it refuses.
    String RuleazaCadru(const String &Procedura, int64_t Cod);
    // The current line's discount conditions given to the other lines by the server, the same line current after.
    void PropagaCondDiscClick(TObject *Sender);
    void bUpdCfCadruClick(TObject *Sender);
    void bAddLinDinCadruClick(TObject *Sender);
    void bDelLinDinCadruClick(TObject *Sender);
    // The line's percentage copied down the following lines by the discount engine, only while editing.
    void CopiazaProcent(int Coloana, const String &Pozitiv, const String &Negativ);
    void LArtDocDiscTitleButtonClick(TObject *Sender);
    void LArtDocAdDimTitleButtonClick(TObject *Sender);
    void bAddDiscCantClick(TObject *Sender);
    void bAddDiscZPClick(TObject *Sender);
    // The explanation chosen among those used (or typed anew with the right "EXPLICCONTR"); stored upper case.
    void DBText1Click(TObject *Sender);
    String AlegeExplicatie(const String &Curenta);
    std::function<bool()> AreVoieExplicatii;
    // The chosen item's index of a list, -1 for none; a typed text, false when cancelled.
    std::function<int(const std::vector<String> &Items, const String &Curent)> AlegeExplicatieLista;
    std::function<bool(const String &Titlu, const String &Prompt, String &Text)> CereText;
    // The contract's tables as its templates describe them; a template saved, or a new contract filled from one.
    static String TabeleSablon();
    void SalvareSABLONnou1Click(TObject *Sender);
    void ImportdinSABLON1Click(TObject *Sender);
    TMenuItem *SalvareSABLONnou1 = nullptr, *ImportdinSABLON1 = nullptr;
    // The editor of the contract's additional information: the firm's columns of its header and lines.
    void BExtContrClick(TObject *Sender);
    std::function<void(TECfgEditor &)> ArataExtensii;
    TQlvGlassButton *BExtContr = nullptr;
    // An information message (the message dialog when unset).
    std::function<void(const String &Text)> Informeaza;

    // ---- the packing list
    // The packing lines in step with every delivery row: quantity in the base unit, article, and no line left over.
    void createUpdatePacking();
    void packingBtnClick(TObject *Sender);
    // Shows the packing window (modally when unset).
    std::function<void(TFrmPacking &)> ArataPacking;

    // ---- delivery rows of a line
    TRadioGroup *TipGrafic = nullptr;
    TCheckListBox *ZileS = nullptr, *ZileL = nullptr;
    TQlvGlassButton *BGen = nullptr, *QlvDBButton8 = nullptr;
    // The dates of a schedule: 0 every day, 1 the checked weekdays (Monday first), 2 the checked days of each month
    // ("30" and "31" also the month's day before the last and its last day), between Start and Stop.
    static std::vector<TDateTime> DateGraficLivrare(int Tip, const TDateTime &Start, const TDateTime &Stop,
                                                    const std::vector<bool> &Zile);
    void TipGraficAfterChange(TObject *Sender);
    // The current line's quantity spread over the schedule's dates, the rest on the last row.
    void BGenClick(TObject *Sender);
    // The current row deleted, unless a document was issued for it or it is the line's last.
    void QlvDBButton8Click(TObject *Sender);
    void SelectLinie();
    void BGrafAbonClick(TObject *Sender);

    // ---- quality correction thresholds
    // The current rule's thresholds made again, one per step from its start to its stop value.
    void GContrXXEditButtonClick(TObject *Sender);
    void BDelAllClick(TObject *Sender);
    // The rule's mark of having thresholds.
    void CheckGenerare();
    // The background of a rule's row: coloured when it has thresholds, clNone otherwise.
    static TColor CuloareRegulaCalitate(TDataSet *Regula);
    // The term grid's columns: a third of their width for the percentage, the rest for the value.
    void RefaDimColTermen();
    // A line's colour in the lines grid, the same for all its rows.
    static TColor CuloareLinie(int64_t IndexLocal);
    TQlvGlassButton *BDelAll = nullptr;
    void DoGenereazaNCTrim();
    // The generator's callbacks: the new note's header from the contract and the quarter or the period.
    void GenerareDateNotaTrim(TObject *Sender);
    void GenerareDateNota(TObject *Sender);
    void CompleteazaMasterNota();
    // Records the generated note on its schedule row and marks the contract.
    void UpdateCreditatTrim(int64_t vCodDoc, int32_t vTipDoc);
    // The generator's run for a credit note: shows the note window on the new note; its key, or -1.
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaNota;
    // "Facturare linie curenta": the current schedule row, or its invoice when it has one.
    void BFactAClick(TObject *Sender);

    // ---- what the window reads and shows, each replaceable (the real ones by default)
    // The generator's run: shows the output form on the new invoice; its key, or -1.
    std::function<int64_t(TAddNewDoc &Generator)> AdaugaFactura;
    // The modal picker of periods over dsDefact; true when closed with OK.
    std::function<bool(TDataSet *Termene)> AlegeTermene;
    // A message: the text, its kind (0 warning, 1 error, 3 confirmation) and whether it asks Yes/No.
    std::function<bool(const String &Msg, int32_t Tip, bool DaNu)> Mesaj;
    std::function<void(int64_t CodDoc, int32_t TipDoc)> DeschideDoc;
    std::function<int64_t(const String &Simbol)> Constanta;
    std::function<String(const String &Simbol)> ConstantaText;
    // A monthly constant of the working month as a whole number, Implicit when unset.
    std::function<int64_t(const String &Simbol, int64_t Implicit)> ConstantaLunara;
    std::function<void(int32_t &An, int32_t &Luna)> LunaLucru;
    std::function<double(int32_t Moneda, int32_t Banca, const String &Data)> Curs;
    std::function<int64_t(int64_t Subunitate)> SubunitateDoc;
    std::function<bool(const String &Drept)> Drept;
    // The server's take-over of an older contract into the working tables.
    std::function<void(int64_t OldCodContract)> PreiaDatePeTemp;

    // The generated document's partner row, with the partner's accounting record of the month where there is one.
    static void ScrieCaractPartener(TDataSet *IoPartDoc, int64_t CodPart, int32_t An, int32_t Luna);

private:
    struct TRulare;
    void HookuriFactura();
    void HookuriPartener();
    void HookuriTrace2();
    std::shared_ptr<TTrace_2_Intf> FTrace2;
    void SediulAntetuluiPeLinii();
    void CreeazaControale();
    void CreeazaPagini();
    void CreeazaGrile();
    void CreeazaMeniuri();
    void CreeazaConexiuni();
    void CreeazaLeasing();
    void ContextObiect(TLinieRec *R, int64_t Obiect, bool CuSerie);
    void ScrieLinieIntrare(TIntrariDB *Intr, double Cant, double Pret, bool CuPretTaxa, const String &Text,
                           bool Taxa = false, int32_t Rotunjire = 0);
    void CreeazaLeasingReg();
    void CreeazaLeasingFact();
    // The reception note of the current line's warehouse and the line's reception stock row.
    void CompleteazaNir(TIntrariDB *Intr, double Cant, double Pret);
    // The line engine over an input document for the partner's taxes and excises.
    static void Init_aArtContext(TDocArticole &Art, TIntrariDB *Intr);
    void HookuriDocEmise();
    void LegaButoaneDoc();
    void CompleteazaAntetDocEmis(TIesiriDB *Ies, int32_t An, int32_t Luna);
    void CompleteazaLiniiDocEmis(TIesiriDB *Ies);
    // A generated output line takes the VAT, excise and tax codes of its article's record of the month.
    static void CoduriLunaArticol(TDataSet *Linie, int64_t Articol, int32_t An, int32_t Luna);
    void ScrieRegistruDocEmise(int64_t vCodDoc, bool Cmd, TDataSet *Registru, const String &Tabela,
                               const String &Sursa, const String &Cheie);
    void CreeazaGraficGrile();
    void LatimiLeasing();
    double RataLunara() const;
    double SoldFinantat() const;
    void ArataTotaluriRate();
    void LegaEvenimente();
    TDataSet *Antet() const;
    int64_t HI(int Pozitie) const;
    void CompleteazaMasterFactura(TIesiriDB *Ies, TRulare &R);
    void CompleteazaLiniifactura(TIesiriDB *Ies, TRulare &R);
    void LivrareStoc(TIesiriDB *Ies, TRulare &R, TDataSet *Linie);
    void SetCoeficientZILE(TRulare &R, TDataSet *Linie, int32_t Trecere, double &Coef, int32_t &Zile);
    double GetCantF(int64_t CodContract1);
    void UpdateFacturat(int64_t CodFactura);
    String ObsContract(int64_t Format) const;
    void Hectare(int Schimbat);
    void SchimbareSediu(int64_t Sediu);
    void NumeLaPartener();
    void Termene(TDataSet *Rand);
    std::map<TQlvDBGrid *, std::map<String, TQlvDBColumn *>> FColoane;
};

extern TFrmContract *FrmContract;
