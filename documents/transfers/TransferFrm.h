#pragma once
// The window of the internal-movement notes of the transfer module (TransfDB): the transfer note, the stock
// depreciation adjustment and the price-change note, told apart by the module's document type and AjustValStoc.
// Its document, delivery and reception tabs over the module's tables, the navigator's checks around an edit and a
// save, the editability of the line engines and what a change of the header carries into the detail tables.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "integrations/DetaliiET.h"

#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TDocArticole;
class TField;
class TIoArt1LunaView;
class TIoArtLuna;
class TValidareCont;
class TCarnetDoc;
class TLabel;
class TMemTable;
class TQlvDBDataConnection;
class TStringList;
class TLivrare;
class TNIR_LIVR_Obj;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBColumn;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvTabCtrl32;
class TQlvTabSheet;
class TRelatieUMSpecObj;
class TRichEdit;
class TControl;
class TTabSheet;
class TTimer;
class TTransfDB;
class TIesRosuDB;
class TPopupMenu;
class TMenuItem;

class TBCS;

class TFrmTransf : public TQlvDBEditForm
{
public:
    explicit TFrmTransf(TComponent *AOwner);
    ~TFrmTransf() override;
    String ClassName() const override { return "TFrmTransf"; }

    TPanel *PTitlu = nullptr, *PTop = nullptr, *PStorno = nullptr, *PCenter = nullptr, *PRedCross = nullptr,
           *PCantar = nullptr, *CuCantar = nullptr, *PReevaluare = nullptr, *LReevaluare = nullptr,
           *PanelWMS = nullptr, *POpBloc = nullptr, *PBottom = nullptr, *PStare = nullptr, *PETransp = nullptr,
           *PET = nullptr, *PBotRecept = nullptr, *PInfoLivr = nullptr;
    TLabel *LTitlu = nullptr, *LDimensiuni = nullptr, *LAdaos = nullptr;
    TQlvTabCtrl32 *PCTransf = nullptr;
    TQlvTabSheet *tbDoc = nullptr, *tbLivrare = nullptr, *tbReceptie = nullptr;
    TQlvDBActiveCheckBox *ChkStorno = nullptr, *ChkFaraSchimbare = nullptr, *ChkOperat = nullptr, *ChkBlocat = nullptr,
                         *ChkAnulat = nullptr;
    TQlvDBActiveEdit *EdNrDoc = nullptr, *EdDataDoc = nullptr, *EdNrAE = nullptr, *EdSeriaDoc = nullptr,
                     *EdObs = nullptr, *EdUIT = nullptr;
    TQlvDBLookup *LkCarnet = nullptr, *LkGestCmd = nullptr, *LkSubunitDest = nullptr, *LkDelegat = nullptr,
                 *LkAuto = nullptr, *LkAnaliza = nullptr;
    TQlvDBActiveRadioGroup *rgPreluare = nullptr, *rgReevaluare = nullptr;
    TQlvDBActiveCombo *CbStadiuWMS = nullptr, *CbTipET = nullptr;
    TQlvGlassButton *BNotaCantar = nullptr, *BAddSpec = nullptr, *BPlus = nullptr, *BMinus = nullptr, *BPretM = nullptr,
                    *BExtTransf = nullptr, *BModiPret = nullptr, *bPrelCantar = nullptr, *bPrelBCAR = nullptr,
                    *BCuCantar = nullptr, *BPrintCertif = nullptr, *BWiz = nullptr;
    // the delivery and reception tabs' commands
    TPanel *PBotLivr = nullptr;
    TQlvGlassButton *bAddLIVR = nullptr, *bDelLivr = nullptr, *bAddLivrTot = nullptr, *bDelLivrTot = nullptr,
                    *BPrelAut = nullptr, *bAddNIR = nullptr, *BDelNIR = nullptr, *bAddNirStoc = nullptr,
                    *bDelNirStoc = nullptr, *BRepartizareGest = nullptr, *BRepartiz = nullptr, *BSerii = nullptr,
                    *BPerisab = nullptr;
    TQlvDBGrid *LArtDoc = nullptr, *LLivr = nullptr, *LLivrTot = nullptr, *LNir = nullptr, *LNirStoc = nullptr;
    TQlvDBDataSource *DsTransf1 = nullptr, *DsLivr = nullptr, *DsLivrTot = nullptr, *DsLivr1 = nullptr,
                     *DsTransfLink = nullptr, *DsNIR = nullptr, *DsNirStoc = nullptr, *DsNirser = nullptr;
    // the user-defined columns of the header and of the lines (transfer notes only)
    TQlvDBDataSource *DSExtMaster = nullptr, *DSExtDetail = nullptr;
    // "Gestiunea care comanda": the subunit's units or all units
    TQlvDBDataConnection *DCGest = nullptr, *DCAllGest = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TTimer *ShowInfoTimer = nullptr;
    // package mode ("UtilizareColete"): the package number book over its one-row table, on the delivery tab
    TPanel *PColete = nullptr;
    TQlvGlassButton *btnPachete = nullptr;
    TQlvDBLookup *btnDocLivrC = nullptr;
    TQlvDBDataSource *DSMaster = nullptr;
    TQlvDBDataConnection *DCCarnetColete = nullptr;
    TMemTable *ManCarnet = nullptr;
    TCarnetDoc *CarnetLivrariC = nullptr;
    TStringList *LInfoColete = nullptr;

    bool Activated = false, SkipDataChange = false, flgFromImport = false, inPreluareAutomata = false,
         inSetarePretInreg = false, ConstCanEditPUMAximal = false, FUrmarirePUVAL = false, UtilizareColete = false,
         NeedShowInfo = false;
    int64_t EticheteCantPeLinie = 0;
    TDateTime LastAfterScroll = 0;
    TTabSheet *OldTab = nullptr;
    // the line engines: the window owns them while it is open
    TDocArticole *DocArtObj = nullptr;
    TNIR_LIVR_Obj *LIVR_Obj = nullptr, *NIR_Obj = nullptr;
    TLivrare *Livrari = nullptr;
    TIoArt1LunaView *ViewIoArt1 = nullptr;
    TRelatieUMSpecObj *UMSpecObj = nullptr;
    int64_t OldNirGest = 0;
    // the note's e-Transport declaration as the header holds it
    TVarEDecl vETransp;

    // A transfer note whose goods keep their accounting type (TipModifPret 1 or 5).
    bool FaraSchimbareTipContabil() const;
    void CheckObiecteEditabile();
    void AfterMasterTableRecordChanged();
    void PropagaDataDoc();

    // The engines' bindings (made once, when the window is shown) and their callbacks.
    void InitDocArtContext();
    void InitLivrContext();
    void InitNirContext();
    void Sincronizare_Transf1_LivrTot(TDataSet *DataSet1, TDataSet *DataSet2);
    void OnSincronizare_LIVR1_NIRSTOC(TDataSet *DataSet1, TDataSet *DataSet2);
    void LivrAfterScroll(TDataSet *DataSet);
    void NirAfterScroll(TDataSet *DataSet);
    void LivrTotAfterScroll(TDataSet *DataSet);
    // False only for an edit of a note that delivers from a unit not dedicated to the user.
    bool AccesLaLivrari(TQlvDBNavigatorOperation Operation);
    // Every line's unit price from what its receipt lines register (quantity x registration price / quantity);
    // a line of quantity 0 keeps its price. Answers the lines' total value.
    double PreturiDinReceptii(bool CuValoare);
    // The reception tab's split of the receipt lines over the default units ("AutoGestNIR").
    void RepartizareGestImplicite();
    // The e-Transport panel: the operation types offered, the declaration read from the header, its look.
    void LocalInitTipET();
    void InitETransp();
    void SetDesignETransp();
    // Diagnostic: opens the source chooser of fixed-asset improvements over the lines and tests its view.
    void TestSelAviz();

    // What the module asks of the window: the delivery lines of a position removed, the receipt-line engine, and
    // the coherence of the deliveries and receipts with the lines (a report of the differences when not).
    void CurataLivr1(int64_t CodLivrTot);
    TDocArticole *MotorReceptie() const;
    bool CoerentaLivrari(String &Raport);
    bool CoerentaReceptii(String &Raport);

    // ---- the document tab's lines
    bool SkipRelatieUM = false, FromKStoc = false, SkipPropagPretInNirStoc = false, FromModificareAutomata = false;
    double OldProvizion = 0;
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    void AfterArticolSelectat(TDataSet *DataSet);
    void AfterArticolImportat(TDataSet *DataSet);
    void ImportaInfoAditionale(TDataSet *DataSet);
    void GetInfoStocArticol(TRichEdit *Lista);
    // Whether a receipt line of the stored line has had deliveries made from it.
    bool ExistaLivrariDinNir(int64_t CodTransf1);
    void DsTransf1DataChange(TField *Field);
    void DsTransf1RecordChanged();
    void LArtDocEditButtonClick(int Pozitie);
    void LArtDocColumns2TitleButtonClick();
    void LArtDocColumns6TitleButtonClick();
    void LArtDocColumns10TitleButtonClick();
    void DeleteLArtDoc();
    // ---- special units of the lines
    void GetCantFromRelatiiUM(bool aKStoc);
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);
    void CalcCantUM();
    void CalcCantUM1();
    void OnCantAlternativeSetat(TDataSet *DataSet1, TDataSet *DataSet2);

    // ---- the delivery tab
    bool CheckReadOnlyLivr();
    // Blind mode: the delivery lines' purchase price never shows, the registration price on mark-up lines only;
    // the receipt lines' price and value on mark-up lines only, their currency price never.
    void CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &IsHidden);
    void CheckColumnNirStocHidden(TQlvDBColumn *Column, bool &IsHidden);
    void LLivrTotEditButtonClick(int Pozitie);
    void LLivrTotDataDblClick();
    void LLivrTotColumns3TitleButtonClick();
    void DsLivrTotDataChange(TField *Field);
    void DsLivrTotRecordChanged();
    void DsLivr1DataChange(TField *Field);
    void DsLivrDataChange(TField *Field);
    void bAddLIVRClick();
    void BDelLivrClick();
    void BDelLivrTotClick();
    void DeleteLLivrTot();
    void LivrariglobalvaloricePUInregPUvanzare1Click();
    void LivrariglobalvaloricePUInregPUcategpretgestiunelivrare1Click();
    void Stergerearticoledepelivrare1Click();
    void BSincronizareLivrariReceptiiClick();
    // ---- deliveries out of stock
    void BPrelAutClick();
    void DoResturi();
    void CompleteazaLivr();
    void RezolvaLivr1(TDataSet *aIntrari1, TDataSet *aNir, TDataSet *aNirStoc, TDataSet *aNirser);
    void OnLivr1Generat();
    void AfterSelectareDinStoc();
    double GetPretFromTransf1(int64_t CodTransf1);
    // What the take-over asks of the user: the series (firm constant "SeriePrelAut") and the locations per unit
    // ("RezAutLoc"); tests answer them through the modal queue.
    String GetSeriePrelAut();
    // One row per source unit of the delivery lines, in the order they first occur (CodGest, CodLocatie).
    std::unique_ptr<TMemTable> CreateGestLoc();
    // The locations chosen per unit, each code followed by ";"; empty when cancelled or none chosen.
    String GetLocatii();

    // ---- the reception tab
    void DsNIRDataChange(TField *Field);
    void DsNirStocDataChange(TField *Field);
    void DsNirStocRecordChanged();
    void LNirEditButtonClick(int Pozitie);
    bool CanSetNirOperat();
    void bAddNIRClick();
    void bAddNirStocClick();
    void BDelNIRClick();
    void BDelNirStocClick();
    void DeleteLNirStoc();
    void BRepartizClick();
    void BPerisabClick();
    void PropagaParitateInNirSer(double ParitateVeche);
    void LNirStocColumns6TitleButtonClick();
    void LNirStocColumns14TitleButtonClick();
    void ValidSuplimCont(TDataSet *DataSet, bool &CanSelect);
    // ---- printing, packages, new prices
    TQlvGlassButton *BPrintTransf = nullptr, *BPrintLivrare = nullptr, *BPrintReceptie = nullptr, *BVerso = nullptr,
                    *BEtichete = nullptr;
    // the delivery print runs as the follow-up of the note's print
    bool ListDLAutomata = false;
    void BPrintTransfClick(TObject *Sender);
    void BPrintLivrareClick(TObject *Sender);
    void BPrintReceptieClick(TObject *Sender);
    void bPrintCertifClick(TObject *Sender);
    void bPrintNotaCantarClick(TObject *Sender);
    // The delivery's source unit: the only one, -100 all, -200 all in one list, -1 none or cancelled.
    int64_t CereGestiune(TComponent *Buton);
    void ListeazaLivrarea(int64_t CodGest, TComponent *Buton);
    void btnPacheteClick(TObject *Sender);
    void GenereazaPachete(TObject *Sender, int32_t TipLivrare);
    void BPretMClick(TObject *Sender);
    // The open orders of the ordering unit (or subunit) offered and their chosen quantities put on lines.
    void SelecteazaComenzi(int64_t Cod, bool isSubunit);
    void DoPretNouInNart();
    // ---- prices of the moved goods
    double GetValTransf1(int64_t CodTransf1);
    void CalculeazaPretTransf1(int64_t CodTransf1);
    void LArtDocColumns4TitleButtonClick();
    void PropagaPretInNirStoc(int64_t CodTransf1, double Pret);
    void PropagaPUValInNirStoc(int64_t CodTransf1, double Pret);
    void CalculPUVALUTATransf1();
    double GetCursOriginal(int64_t aNirStocParinte);
    void ModificPretInregNirStoc(TObject *Sender, bool &CanPost);
    void LNirStocColumns7TitleButtonClick();
    void ProvizionTitleButtonClick();

    // handlers bound by the constructor (public for the tests' driver)
    void QlvDBEditFormCreate();
    void QlvDBEditFormShow();
    void QlvDBEditFormActivate();
    void PCTransfChanging(bool &AllowChange);
    void PCTransfChange();
    void BaseDSRecordChanged();
    void BaseDSDataChange(TField *Field);
    void NavigatorBeforeOperation(TQlvDBNavigatorOperation Operation);
    void NavigatorAfterOperation(TQlvDBNavigatorOperation Operation);
    void DsTransfLinkDataChange(TField *Field);
    void ShowInfoTimerTimer();
    void MasterNewRecord(TDataSet *DataSet);
    void QlvDBEditFormKeyDown(std::uint16_t &Key, TShiftState Shift);
    void QlvDBEditFormResize();
    void QlvDBEditFormClose();
    // ---- the add menu and the barcode scanner
    TPopupMenu *PopUpAdd = nullptr;
    TMenuItem *Scannercodbare1 = nullptr;
    void CreeazaMeniulAdaug();
    void Scannercodbare1Click(TObject *Sender);
    // ---- the exchange of lines with terminal files (BCS) and transfer spreadsheets (BCS_XLS)
    TBCS *BCS = nullptr, *BCS_XLS = nullptr;
    TMenuItem *ImportdelainterfataBCS1 = nullptr, *ImportdinformatXLS1 = nullptr;
    void CreeazaBCS();
    void InitBCSContext();
    void InitBCSXLSContext();
    void PopUpAddPopup(TObject *Sender);

    // ---- the form's lookups, each bound to its module's view on first use
    TQlvDBDataConnection *DCGestHolding = nullptr, *DCTipCont = nullptr, *DCDelegati = nullptr, *DCParcAuto = nullptr,
                         *DCCentreCost = nullptr, *DCAnaliza = nullptr, *DCCont = nullptr;
    // the accounting types of the receipt lines and the account chosen on the lines
    std::unique_ptr<TIoArtLuna> ValidareIoArt;
    std::unique_ptr<TValidareCont> ValidareCont;
    void CreeazaLookupurile();
    void DCTipContConnect(TDataSet *View);
    void DCContConnect(TDataSet *View);
    void BDelegatPrepareView();
    // "CereCentru": the cost centre of the current line, chosen after its quantity.
    void CereCentruCost(TControl *Ancora);

    // ---- generation for unresolved deliveries, cost centres from the deliveries, the ordering unit, crash-save, the
    // journal, the weight, the extension data and the small tools
    TPopupMenu *PopUpLivr = nullptr, *PopupQuelvar = nullptr, *PopupLink = nullptr;
    TMenuItem *Generareavizintrarepentruarticolelenerezolvate1 = nullptr,
              *Generaremariredestocpentruarticolelenerezolvate1 = nullptr, *Preluarecentredecost1 = nullptr,
              *Salvareintermediara1 = nullptr, *SalvareDate = nullptr, *Restaurare = nullptr, *Constante1 = nullptr,
              *Mesagerie1 = nullptr, *Mesajeoffline1 = nullptr, *ViewTables = nullptr;
    TQlvGlassButton *BJurnal = nullptr, *BMasa = nullptr, *BMaketa = nullptr, *BQuelvar = nullptr;
    TQlvDBDataConnection *DCConst = nullptr, *DcSubCareComanda = nullptr;
    int64_t OldGestCmd = 0;
    void CreeazaComenzileAlte();
    void Generareavizintrarepentruarticolelenerezolvate1Click();
    void Generaremariredestocpentruarticolelenerezolvate1Click();
    void Preluarecentredecost1Click();
    void BGestCmdClick(TQlvDBLookup *Lookup);
    void BGestCmdComeback(bool DinSubunitate);
    void Salvareintermediara1Click();
    void SalvareDateClick();
    void RestaurareClick();
    void BJurnalClick();
    void BWizClick();
    void BMasaClick();
    void BExtTransfClick();

    // ---- the scale mode, weighings and tickets, exchange-file lines, scanned internal-order labels
    TPopupMenu *PopupLinii = nullptr;
    TMenuItem *Scanareeticheteprovenitedincomenziinterne11 = nullptr;
    void CreeazaComenzileCantar();
    bool PreluateCantarBCAR();
    void InitCantar();
    void TogglePrelSel(bool cVisible);
    void BCuCantarClick();
    void TipFacturaSchimbat();
    bool Cantaribil();
    // The quantity cell weighs the line: not taken from a weighing, the scale shown and on, a weighed article.
    bool PoateCantari();
    void PreiaDeLaCantar(TDataSet *DataSet);
    void bPrelCantarClick();
    void SelecteazaArtCantar();
    void bPrelBCARClick();
    bool SelecteazaArtBCAR(bool Editare);
    // After each line an exchange file gave: the article's codes, the delivery unit by its symbol (field 19), the
    // series (field 6) and expiry (field 24) taken from stock.
    void AfterLinieBCSImportata(const std::vector<String> &Date);
    void ModiGestLivrare(const String &Simbol);
    void CheckLivrBCSDeLaSerii(const std::vector<String> &Date);
    void Scanareeticheteprovenitedincomenziinterne11Click();
    void OnScanCodProdMat(TObject *Sender);
    // One scanned label "<material line>_...": its order line's article, one more on the line of that order line.
    void PreiaEticheta(const String &Cod);
    void SetCommonInfo() override;

    // ---- lines in bulk: take-overs, templates, a table of quantities
    TMenuItem *Importarticoledepecomenziclienti1 = nullptr, *Importarticoledepefacturiclienti1 = nullptr,
              *Generarepozitiiinrosu1 = nullptr, *Returtransferuri1 = nullptr;
    void CreeazaImporturile();
    void ArataImporturile(bool Transfer);
    // One take-over through the line take-over engine: the source type and view, the caption, the ordering unit
    // passed, red, the delivery-rows event, the source filter (a unit or partner), the destination type (0: the
    // note's own).
    void ImportDinRosu(int32_t TipSursa, class TQlvDBDataViewInfo *TIesRosuDB::*View, const String &Titlu,
                       bool CuGestiune, bool Rosu, bool CuLivr1, int64_t Filtru = 0, int32_t TipDest = 0);
    void ImportDinIntrari(int32_t TipSursa);
    void Generarepozitiiinrosu1Click(bool Retur);
    void SalvareSABLONnou1Click();
    void ImportdinSABLON1Click();
    void CompleteazaTRANSFFromTabela();
    // The decimals "GenNPRotSupl" names in the article's extension row; -1 when it names nothing usable.
    static int ZecimaleRotunjireSupl(int64_t CodObiect, const String &Coloana);

    // ---- tr168: price changes over the other units' stock, the materials of a recipe or project onto the lines
    TPopupMenu *PopUpTipModiPret = nullptr;
    TMenuItem *Preturiledintoategestiunile1 = nullptr, *doarpreturilegestiunilordepeNIRulcurent1 = nullptr,
              *Importmaterialedinreteta1 = nullptr, *Importmaterialedinproiect1 = nullptr;
    void CreeazaComenzileModiPretRetete();
    void BModiPretClick(TObject *Sender);
    // 1: the units of the note's receipts; 0: the units the user ticks
    void DoModiPret(int Tip);
    void ImportMatClick();
    // A recipe (or project) chosen: the quantity of product asked on the header, then its materials onto the lines.
    void OnChooseReteta(int64_t CodReteta);
    void ImportaMatDinReteta(int64_t CodReteta);
    void ImportMatPrjClick();
    void OnChooseProiect(int64_t CodProiect);
    void ImportaMatDinProiect(int64_t CodProiect);
    // Every line whose article has exactly one recipe gets it.
    void CodRetetaTitleButtonClick();
    // The articles whose prices did not change, in the articles dialog.
    void AfiseazaNemodificate(const std::vector<String> &Articole);
    // The open recipes of an article (0: all), CODPRODCOMP first.
    static String SqlRetete(int64_t CodObiect);
    // The link of a line to a fixed asset's improvements (the edit button of its asset column): the asset searched
    // among the article's, refused when another line has it, its improvements chosen and their value added to the
    // line's price; a line left without improvement links keeps no asset.
    TQlvDBDataConnection *DSMifix = nullptr;
    // the assets' search from the line (the view, the line's asset to start at): the chosen row, or none
    std::function<TDataSet *(TDataSet *View, int64_t Initial)> CautaMijlocFix;
    void DoLinkImbunatatiri();
    void DoCheckLinkImbunatatiri();
    // ---- end tr168


    // ---- tr155: the lines' lookups (analysis node, special unit, internal order, fixed asset), the note's number
    // book, the delivery lines' serial numbers, the receipts' supplier cell, series from weighings, price completion
    // (DSMifix, the fixed assets' improvements, is declared with the improvement links above)
    TQlvDBDataConnection *DCAnalizaNod = nullptr, *DCNUMAlter = nullptr, *DCCmdInt1 = nullptr,
                         *DCCarnetDoc = nullptr, *DCPart = nullptr;
    class TCheckBox *AutocompletarePU = nullptr;
    void CreeazaLookupurileLinii();
    void LeagaColoaneleLinii();
    // A chosen analysis node of type 87 gives the line its cost centre.
    void AfterNodSelectat();
    // "Nr.cmd.int": an open internal order line of the ordering unit.
    void AlegeComandaInterna();
    // The delivery grid's "Nr": the serial numbers of the line's delivered positions.
    void ArataSeriiLivrTot();
    // The receipt line's supplier: a unit for kind 7, else a partner.
    void AlegeFurnizorNirStoc();
    // The receipt lines' cell buttons: "Nr" the series dialog, the unit, the supplier.
    void LNirStocEditButtonClick(int Pozitie);
    void ImportaSeriePeLot(TDataSet *DataSet);
    void AutocompletarePUChanging(bool Bifat);
    void DeseneazaGrilele();
protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Activate() override;
    void Resize() override;
    void KeyDown(std::uint16_t &Key, TShiftState Shift) override;

private:
    bool EditareAntet() const;
    // In an edit of the header; otherwise the stop mark shown at Unde and false.
    bool EditareSauOprire(TControl *Unde);
    void RecalculRelatieUM(bool DinCantitate);
    bool FArataPrimaData = false, FInNirStocChange = false, FInLivrTotChange = false;
    bool FTastaLaGrila = false;
    bool FInSchimbare = false;
    int64_t FUltimaComanda = 0;
    void CreeazaControale();
    // The print buttons of the header, delivery and reception tabs, the package and price commands bound
    void CreeazaComenzileListare();
    void AplicaTipul();
    void LeagaExtensiile();
    void LeagaComenzileGrilelor();
    void ListaSurseDesign();
    TTransfDB *M() const;
};

// The edit class the transfer views open their record with.
TComponent *CreateFrmTransf(TComponent *Owner);

// The window as the edit form of document types 12 and 13 and of the class name "TFrmTransf".
void InregistreazaTransferuri();
