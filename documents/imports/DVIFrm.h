#pragma once
// The working window of a customs import (document type 5): the supplier invoice, the customs declaration, the
// receipt notes and the delivery notes of negative quantities, one page each. The window is the edit form of
// the module DVIDB: it builds the line engines and the obligation objects when it shows, binds the module's save
// checks, follows the master record and colours the rows. The variant over delivery notes ("DVI la avize") has
// neither receptions nor deliveries.

#include "framework/controls/QlvDBEditForm.h"
#include "integrations/DetaliiET.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"

#include <cstdint>
#include <vector>

class TDVIDB;
class TDataSet;
class TDataSource;
class TDiscountObj;
class TDocArticole;
class TField;
class TIoArt1LunaView;
class TIoArtLuna;
class TLabel;
class TLivrare;
class TMenuItem;
class TNIR_LIVR_Obj;
class TObligAvize;
class TObligPIF;
class TObligPIFElement;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveRadioGroup;
class TQlvActiveLabel;
class TQlvTouchButton;
class TQlvDBActiveEdit;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TQlvPaintedPanel;
class TQlvTabSheet;
class TRelatieUMSpecObj;
class TStornoAvans;
class TTaxeAccizeObj;
class TValidareCont;
class TValidareGestiune;
class TValidarePartener;
class TBCS;
class TColumn;
class TTaxaObj;
class TESelAvizCmd;
struct TEdiArtInfo;
class TMemTable;
class TRichEdit;
class TControl;

class TFrmDVI : public TQlvDBEditForm
{
public:
    explicit TFrmDVI(TComponent *AOwner);
    ~TFrmDVI() override;
    String ClassName() const override { return "TFrmDVI"; }

    // ---- controls ----
    TPageControl *PCImport = nullptr;
    TQlvTabSheet *TbDoc = nullptr, *TbDVI = nullptr, *TbReceptie = nullptr, *tbLivrare = nullptr;
    TQlvDBGrid *LArtDoc = nullptr, *LArtDVI1 = nullptr, *LNir = nullptr, *LNirStoc = nullptr, *LLivr = nullptr,
               *LLivrTot = nullptr;
    TQlvDBDataSource *DsIntrari1 = nullptr, *DsDVI = nullptr, *DsDVI1 = nullptr, *DsNIR = nullptr,
                     *DsNirStoc = nullptr, *DsLivr = nullptr, *DsLivrTot = nullptr, *DsObligPIF = nullptr,
                     *DsObligPIFVama = nullptr;
    TDataSource *DSExtMaster = nullptr, *DSExtDetail = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DCGest = nullptr, *DCCont = nullptr, *DCParcAuto = nullptr,
                         *DCIncoTerms = nullptr, *DcCarneteNIR = nullptr, *DcCarneteLivr = nullptr,
                         *DCBank = nullptr;
    TPanel *Panel8 = nullptr, *PTopDoc = nullptr, *PTopDVI = nullptr, *PETransp = nullptr, *PET = nullptr,
           *LAdaos = nullptr, *PNirSus = nullptr, *PLivrSus = nullptr;
    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvPaintedPanel *PValoareTotala = nullptr, *PTVAVama = nullptr;
    TQlvDBLookup *BPart = nullptr, *BMoneda = nullptr, *BVama = nullptr, *BContTVA = nullptr, *BContChelt = nullptr;
    TQlvDBActiveEdit *RNrDoc = nullptr, *RSerieDoc = nullptr, *RData = nullptr, *RDataStart = nullptr,
                     *RCurs = nullptr, *RObs = nullptr, *NRI = nullptr;
    TQlvDBActiveCombo *cmbTipTVA = nullptr, *cmbTipTranz = nullptr, *cmbPrelucrareWMS = nullptr,
                      *TipSAFT = nullptr, *ET_TipMediu = nullptr;
    TQlvDBActiveCheckBox *ChkOperat = nullptr, *ChkBlocat = nullptr, *ChkAnulat = nullptr, *cFaraPlata = nullptr,
                         *CBugetare = nullptr, *ChkTaxeIncluse = nullptr, *ChkFisaVama = nullptr,
                         *ChkTaxePeChelt = nullptr, *CFaraReg = nullptr;
    // the import type of the customs header; the supplement's distribution on the customs header and on the
    // receptions
    TQlvDBActiveRadioGroup *RGTipImport = nullptr, *RGTipRepSuplimDVI = nullptr, *RGTipRepSuplim = nullptr;
    TQlvDBActiveEdit *RCursVama = nullptr, *RValSuplimDVI = nullptr, *RValSuplim = nullptr, *UIT = nullptr,
                     *TipET = nullptr;
    TQlvDBLookup *BCodFiscal = nullptr, *BLocatie = nullptr, *BContract = nullptr, *BAnaliza = nullptr,
                 *BContSuplim = nullptr;
    TQlvTouchButton *BArhiva = nullptr, *BExpert = nullptr, *BAsoc = nullptr;
    TQlvActiveLabel *LArhiva = nullptr, *LExpert = nullptr;
    TQlvPaintedPanel *POpBloc = nullptr, *PRedCross = nullptr;
    TQlvGlassButton *bAddArt = nullptr, *BDelArt = nullptr, *BAddDVI1 = nullptr, *bdelDVI1 = nullptr,
                    *BAccize = nullptr, *BDiscount = nullptr, *BTermen = nullptr, *bAddNIR = nullptr,
                    *BDelNIR = nullptr, *bAddNirStoc = nullptr, *BDelNirStoc = nullptr, *BPrint = nullptr,
                    *BEtichete = nullptr, *BSerii = nullptr, *BModiPret = nullptr, *BPrel = nullptr,
                    *bAddLIVR = nullptr, *BDelLivr = nullptr, *bAddLivrTot = nullptr, *BDelLivrTot = nullptr,
                    *BPrintLivrare = nullptr, *BWiz = nullptr, *modificaObsBtn = nullptr, *BTransport = nullptr,
                    *BJurnal = nullptr, *BExtIntr = nullptr, *bTaxDecl = nullptr, *BETransp = nullptr,
                    *BStatusET = nullptr, *bToate = nullptr, *BMaketa = nullptr, *BQuelvar = nullptr;
    TLabel *LDimensiuni = nullptr;
    TPopupMenu *PopupGrila = nullptr, *PopUpNirstoc = nullptr, *PDVI1Del = nullptr, *PopUpAdd = nullptr;
    TPopupMenu *PDVI1Add = nullptr;
    TMenuItem *TaxeComisionAccize1 = nullptr, *Adaugareselectiva1 = nullptr, *Adaugtoatearticoleleramase1 = nullptr,
              *AdaugautomatarticolecuaccizeDVI1 = nullptr, *Facturaretaxeaccize1 = nullptr;
    // the customs page's distribution of the supplement, and the hidden move of a customs line to the end
    TQlvGlassButton *btRepart = nullptr, *BMutaLinie = nullptr;
    TMenuItem *PrelModifPret = nullptr, *Listareetichetaarticolcurent1 = nullptr, *Stergelinia1 = nullptr,
              *Stergetoate1 = nullptr, *Generarepozitiiinrosu1 = nullptr, *ImportdelainterfataBCS1 = nullptr,
              *ImportdinformatXLS1 = nullptr, *ImportdinSABLON1 = nullptr;
    bool CheckTVADVI1 = false; // the title check box of the customs VAT column

    // ---- engines, obligations and choosers (owned) ----
    TDocArticole *DocArtObj = nullptr;
    TDiscountObj *DiscObj = nullptr;
    TTaxeAccizeObj *TaxeAccizeObj = nullptr;
    TNIR_LIVR_Obj *Intr1_DVI1_Obj = nullptr, *NIR_Negru = nullptr, *NIR_Rosu = nullptr;
    TLivrare *Livrari = nullptr;
    TObligPIF *ScadenteDoc = nullptr, *ScadenteVama = nullptr;
    TObligPIFElement *ScadentaElemFurn = nullptr, *ScadentaElemAvans = nullptr, *ScadentaElemVama = nullptr,
                     *ElemAvizFurn = nullptr;
    TStornoAvans *StornoAvans = nullptr; // held by ScadenteDoc
    TObligAvize *ObligAvizeFurn = nullptr;
    TValidarePartener *ValidarePart = nullptr, *ValidareVama = nullptr;
    TValidareGestiune *ValidareGest = nullptr;
    TValidareCont *ValidareCont = nullptr;
    TIoArtLuna *ValidareIoArt = nullptr;
    TIoArt1LunaView *ViewIoArt1 = nullptr;
    TRelatieUMSpecObj *UMSpecObj = nullptr;
    TBCS *BCS = nullptr, *BCS_XLS = nullptr;

    // ---- state ----
    bool flgFromImport = false, LegaturaCmdF = false, ScadenteAutomate = false, RefreshViewArt = false,
         FUrmarirePUVAL = false, SkipTaxeAccizeRecalcul = false, fSkipDVIDataChange = false, SkipDVIDTCh = false,
         MifixWay = false;
    int64_t CodMifix = 0, GestAct = 0;
    String InfoMF;
    double PretRidicata = 0;
    int64_t OldPart = 0, OldTipTVA = 0, OldVama = 0, OldNirGest = 0;
    TQlvTabSheet *OldTab = nullptr;

    TDVIDB *Modul() const;
    static int64_t Constanta(const String &Simbol, int64_t Implicit = 0);

    // ---- life ----
    void QlvDBEditFormCreate(TObject *Sender);
    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormDestroy(TObject *Sender);
    void BaseDSStateChange(TObject *Sender);

    // ---- the master record and what follows it ----
    void AfterMasterTableRecordChanged();
    void SetVisibleControls();
    void CheckObiecteEditabile();
    void AssignScadenteDocProps();
    void AssignScadenteVamaProps();
    void AssignObligAvizeDocProps();
    // The document has lines of stock articles.
    bool AreArticoleStoc() const;

    // ---- engine contexts ----
    void InitDocArtContext();
    void InitIntr1_DVI1_Obj_Context();
    void InitNirNegruContext();
    void InitNirRosuContext();
    void InitDiscObjContext();

    // ---- colours ----
    TColor GetFontColorIntrari1(bool HighLighted) const;
    TColor GetFontColor(bool HighLighted) const;
    TColor GetFontColorDVI1(bool HighLighted) const;
    // the rules by the line's kind, storno mark and highlighting
    static TColor CuloareIntrari1(const String &TipLinie, int64_t CodObligStorno, bool HighLighted);
    static TColor CuloareDVI1(const String &TipLinie, bool HighLighted);

    // The link text of the article column: the linked document's number, and the service account's symbol
    // when the line is no storno.
    String TextLegaturaIntrari1() const;
    static String TextLegatura(const String &NrDocLink, const String &SimbolContServ, int64_t CodObligStorno);
    // draws it right-aligned, 2 pixels in from the right edge and 2 below the top
    void DeseneazaLegatura(TCanvas *Canvas, const TRect &Rect) const;
    void LArtDocDrawColumnCell(TObject *Sender, const TRect &Rect, int DataCol, TColumn *Column,
                               TGridDrawState State);
    void LArtDocPaintInplaceEdit(TObject *Sender, TCanvas *Canvas, const TRect &Rect);

    // ---- hidden prices ----
    void CheckColumnNirStocHidden(TQlvDBColumn *Column, bool &isHidden);
    void CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &isHidden);
    TQlvDBColumn *Coloana(TQlvDBGrid *Grid, const String &Field) const;

    // ---- commands of this window ----
    void bdelDVI1Click(TObject *Sender);
    void PrelModifPretClick(TObject *Sender);
    void Listareetichetaarticolcurent1Click(TObject *Sender);
    void DCPartConnect(TObject *Sender);
    void DCGestConnect(TObject *Sender);
    void DCContConnect(TObject *Sender);
    void DCParcAutoConnect(TObject *Sender);
    void DCIncoTermsConnect(TObject *Sender);
    void DcCarneteNIRConnect(TObject *Sender);
    void DcCarneteLivrConnect(TObject *Sender);
    // The generation event of the price-change take-over: the transfer's header and one line per stock line with
    // a rest.
    void GenerareDateTransf(TDataSet *Antet, TDataSet *Linii);

    // ---- the three line levels kept in step ----
    void InitTaxeAccizeObjContext();
    void InitDocArtDVIOBJ() {}
    // The customs lines on a line of the current invoice line; true when one is current.
    bool Pozitionare_Record_Intrari1_DVI1(TDataSet *aKSTOC = nullptr);
    void PropagaValoarePeDVI1(int32_t Sursa, int32_t Destinatie);
    void Sincronizare_Intrari1_DVI1(TDataSet *Intrari1, TDataSet *DVI1);
    void Sincronizare_DVI1_Nirstoc(TDataSet *DVI1, TDataSet *NirStoc);
    void DsIntrari1DataChange(TObject *Sender, TField *Field);
    void DsDVI1DataChange(TObject *Sender, TField *Field);
    void DsDVIDataChange(TObject *Sender, TField *Field);
    void DsDVIRecordChanged(TObject *Sender);
    void DsDVI1RecordChanged(TObject *Sender);
    // A customs line counts in the customs value unless it is a goods, service or advance line.
    static bool TipLinieInValoareVama(const String &TipLinie) { return !(TipLinie == "=" || TipLinie == "S" || TipLinie == "V"); }
    void CheckTipLinieDVI1(TDataSet *DataSet, bool &Afecteaza);
    void BeforeDeleteDVI1(TDataSet *DataSet);
    // The document is edited (or the lines' table is): the delete buttons act.
    bool LiniiEditabile(TDataSet *Linii) const;
    void DeleteLArtDoc();
    void DeleteLNirStoc();
    void DeleteLLivrTot();
    void BDelArtClick(TObject *Sender);
    void BDelNirStocClick(TObject *Sender);
    void BDelLivrTotClick(TObject *Sender);
    void DoResturi();
    void AfterAddRecordStorno();
    void Intrari1AfterScroll(TDataSet *DataSet);
    void DVIAfterScroll(TDataSet *DataSet);
    void DVI1AfterScroll(TDataSet *DataSet);
    void NirAfterScroll(TDataSet *DataSet);
    void LivrAfterScroll(TDataSet *DataSet);

    // ---- the customs header, import price, VAT at customs ----
    void TVADVI1(double Valoare, double ProcTVA, double &TVA) const;
    void CalculeazaPretImport();
    void SetTVADVI1(bool Checked);
    void LArtDVI1Columns7TitleButtonClick(bool Checked);
    void SetTipImport();
    // The date carried from the customs date: the same day in the working month, or its first day.
    static TDateTime DataInLunaLucru(TDateTime Data, int An, int Luna);
    void PropagaDataDoc(TDateTime DataDoc);
    void BAccizeClick(TObject *Sender);
    void AfterVamaSelectata(TDataSet *DataSet);

    // ---- customs lines, duties and excise ----
    bool inAdaugareArtAcciza = false;
    // The tax resolved on the monthly taxes of a product line; Calcul 0 when it does not apply.
    void DoCalculAcciza(TDataSet *Linie, TTaxaObj &Taxa);
    static double GetValTaxa(const String &TipLinie, double PretImport, double Cant, const TTaxaObj &Taxa);
    void DoCalculTaxeAccize(TDataSet *aDVI1, int32_t aIndexLocal);
    void AfterRestDVI1Inserat();
    void SetOrdineAfisareResturi(TDataSet *DataSet);
    double SumaColoanaValoare();
    void TaxeComisionAccize1Click(TObject *Sender);
    void Adaugareselectiva1Click(TObject *Sender);
    void Adaugtoatearticoleleramase1Click(TObject *Sender);
    void AdaugautomatarticolecuaccizeDVI1Click(TObject *Sender);
    void Stergeliniacurenta1Click(TObject *Sender);
    void Stergetoateliniile1Click(TObject *Sender);
    void MutaLinieLaSfarsitClick(TObject *Sender);
    void btRepartClick(TObject *Sender);
    void Facturaretaxeaccize1Click(TObject *Sender);
    void BDiscountClick(TObject *Sender);
    void LArtDocColumns7TitleButtonClick(TObject *Sender);
    void LArtDocColumns6TitleButtonClick(TObject *Sender);
    // The non-deductibility mark of the current customs line moved on by the header's VAT regime.
    static int64_t UrmatorTVANeded(int64_t TVANeded, int64_t TipTVA);
    void LArtDVI1EditButtonClick(const String &Coloana);

    // ---- header changes, rates and due dates ----
    double FCursBalantaValuta = 1;
    void BaseDSDataChange(TObject *Sender, TField *Field);
    void ValidareNrDoc();
    void SetValDocObligAvize();
    void GetCursValutar();
    void GetAllPUAVal();
    void SelectCursBanca(TObject *Sender, int32_t MonedaFld, int32_t CursFld);
    // True when the key must be swallowed: the rate of a document with settled obligations or regularised.
    bool CursBlocat();
    void RCursVamaKeyPress(TObject *Sender, QChar &Key);
    bool BMonedaClick(TObject *Sender);
    bool BVamaClick(TObject *Sender);
    void DoAfterVamaSelectata(TDataSet *DataSet);
    void BTermenClick(TObject *Sender);
    void DsObligPIFDataChange(TObject *Sender, TField *Field);
    void DsObligPIFVamaDataChange(TObject *Sender, TField *Field);
    void BSoldClick(TObject *Sender);
    void modificaObsBtnClick(TObject *Sender);
    // The observations written: into the header while it is edited, else on the stored document.
    void ScrieObservatii(const String &Text);
    void BeforeOperationSalvare();
    void AfterOperation(int Operatie);
    // ---- e-Transport, lookups and the small commands of the header ----
    TVarEDecl vETransp;
    void BaseDSRecordChanged(TObject *Sender);
    void LocalInitTipET();
    void InitETransp();
    void SetDesignETransp();
    void BETranspClick(TObject *Sender);
    void BStatusETClick(TObject *Sender);
    void AfterLocatieChoosen(TDataSet *Locatie);
    void BMonedaComeback(TObject *Sender);
    void BMonedaTextChange(TObject *Sender);
    void BBancaClick(TObject *Sender);
    void BTermenVamaClick(TObject *Sender);
    void BCodFiscalClick(TObject *Sender);
    void BContractClick(TObject *Sender);
    void BValidCFClick(TObject *Sender);
    void LegaComenzi();

    // ---- article choice and fixed-asset improvements ----
    TQlvDBDataConnection *DCAllGest = nullptr, *DCCentreCost = nullptr, *DCCmdInt1 = nullptr, *DsLocatii = nullptr,
                         *DSCodFiscal = nullptr;
    void DCAllGestConnect(TObject *Sender);
    void DCCentreCostConnect(TObject *Sender);
    void DCCmdInt1Connect(TObject *Sender);
    void DsLocatiiConnect(TObject *Sender);
    static double ConstantaFloat(const String &Simbol, double Implicit = 0);
    static String ConstantaText(const String &Simbol);
    // One field asked on the data panel next to the view's search; true when confirmed (the row is posted).
    bool Cere(TDataSource *Sursa, const String &Field, const String &Text, TDataSet *Vedere, bool Ascuns);
    void GetInfoStocArticol(TRichEdit *Lista);
    // False (the user told) when the supplier must be chosen first.
    bool checkRequirementsForTaxConstraints();
    void GetTipLinieServiciu(int64_t ContServiciu, QChar &CharServiciu);
    void DoBeforeSelectContServ(int64_t CodCont, bool Quiet, bool &CanSelect);
    void BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect);
    bool MijlocFixDejaRezolvat();
    bool DetaliiValide(const String &TipArticolNou);
    void AfterArticolSelectat(TDataSet *DataSet);
    void CereDupaArticol(TDataSet *DataSet, TControl *Ancora);
    // The article kind of the current invoice line (0 stock, 1 service, 2 fixed asset); -1 unknown.
    int64_t TipArticolLinie() const;
    int64_t GestImplicitaLinie() const;
    void CautaGestiune(TControl *Ancora);
    void CautaCentruCost(TControl *Ancora);
    bool PreiaInfoPretcuRidicata(double &Cota);
    void BagaPretCuRidicata(TDataSet *Vedere);
    void InfoPretRidicata(TRichEdit *Lista);
    // The markup given up under the maximal price, in percent.
    static double AdaosCedat(double PUMaximal, double ProcTVA, double PretRidicata, double AdDim);
    void bAddArtClick(TObject *Sender);
    // The fixed asset improved by the current line, then its improvement service; false when no asset was chosen.
    bool ImbunatatireMifix(TControl *Ancora);
    void AlegeServiciuImbunatatire(TControl *Ancora);
    bool AlegeMifix(TControl *Ancora, int64_t Pozitie, const String &Separator);
    void SelectMF();
    void BagaValoriMFCurenteInManevra();
    void PUDinValoare(double Valoare);
    void LArtDocEditButtonClick(const String &Coloana);

    // ---- the supplier and the take-over of its delivery notes and orders ----
    TESelAvizCmd *SelAvizCmd = nullptr;
    void BPartClick(TObject *Sender);
    void BPartComeback(TObject *Sender);
    void AfterPartenerSelectat(TDataSet *DataSet);
    void DoAfterFurnSelectat(TDataSet *DataSet);
    void RupeLegaturiIntrLink();
    void CurataLiniiDocument();
    void SelecteazaAvizeComenzi();
    void OnChooseAviz(int64_t Key, TDataSet *DataSet, bool &CanChoose);
    // The take-over's remarks, one a line, joined by ";".
    static String ObsDinLista(const String &Text);
    // The order lines' remarks as own lots of the stock lines this take-over made.
    void ObsComenziPeLot(TDataSet *Comenzi);
    void AfterLinieComandaImportata(TDataSet *DataSet);

    // ---- receptions and deliveries ----
    bool Activated = false, FromKStoc = false;
    // The document has stock lines of that sign.
    bool AreArticoleStocSemn(bool Pozitive) const;
    bool PaginaPermisa(TQlvTabSheet *Pagina) const;
    void PCImportChanging(TObject *Sender, bool &AllowChange);
    void PCImportChange(TObject *Sender);
    void bAddNIRClick(TObject *Sender);
    void bAddNirStocClick(TObject *Sender);
    void BDelNIRClick(TObject *Sender);
    bool CanSetOperat();
    void LNirEditButtonClick(const String &Coloana);
    void DsNIRRecordChanged(TObject *Sender);
    void DsNIRDataChange(TObject *Sender, TField *Field);
    // The reception's warehouse as default of its customs lines that have none.
    void GestImpliciteDVI1();
    void BeforeSelectareGestiune(TDataSet *DataSet, bool &CanChoose);
    void BRepartizareGestClick(TObject *Sender);
    void BRepartizClick(TObject *Sender);
    void BSeriiClick(TObject *Sender);
    void DsNirStocRecordChanged(TObject *Sender);
    void DsNirStocDataChange(TObject *Sender, TField *Field);
    // The stock line's expiry on its serial line when it has exactly one.
    void TGInSerieUnica();
    void CalculeazaCantUM2NIRSTOC();
    void PropagaParitateInNirSer();
    // A clone on the stock line of the current invoice line's first customs line.
    bool StocDeLinieFactura(TMemTable &Stoc) const;
    void GetCantFromRelatiiUM(bool aKStoc);
    void OnInitRelatiiUM(TObject *Sender);
    void OnSaveRelatiiUM(TObject *Sender);
    // True when the dialog opened.
    bool LNirStocUMSpecClick(TObject *Sender);
    void bAddLIVRClick(TObject *Sender);
    void bAddLivrTotClick(TObject *Sender);
    void BDelLivrClick(TObject *Sender);
    void DsLivrDataChange(TObject *Sender, TField *Field);
    void DsLivrTotRecordChanged(TObject *Sender);
    // Stock positions for the current delivery line, this document's stock left out only while picking.
    void AlegeStocLivrare(bool CuPartener);
    void LLivrTotEditButtonClick(const String &Coloana);
    void LLivrTotDataDblClick(TObject *Sender);
    void DoModiPret(int Tip);
    void QlvDBEditFormActivate(TObject *Sender);

    // ---- printing ----
    struct TReceptieDeListat
    {
        int64_t CodNIR = 0, NrNIR = 0;
        String DataDoc;
        int64_t Gest = 0;
        bool Listat = false;
    };
    // The rows the reception dialog shows for that many receptions.
    static int RanduriReceptii(int Articole);
    std::vector<TReceptieDeListat> ReceptiiDeListat();
    // The reception chosen (-1 none) and its warehouse (-1 none).
    int64_t ChooseRecept(std::vector<TReceptieDeListat> &Receptii, TControl *Sender, int64_t Preselectat,
                         bool &PrimaAlegere, int64_t &Gest);
    void BPrintClick(TObject *Sender);
    void BPrintLivrareClick(TObject *Sender);
    bool AreSeriiFaraCertificat();
    void BPrintCertifClick(TObject *Sender);
    void BCertifClick(TObject *Sender);

    // ---- imports, lookups and small commands ----
    // A serial line made from the take-over's order on the current customs line's stock line.
    bool SerieDinComanda(const String &Serie, double Cant);
    // The serial of an imported line on its stock line; false when the line's serial kind does not take it.
    bool PreiaSerieImportata(int64_t CodIntr1, const String &Serie, const String &Obs);
    void LArtDocColumns5TitleButtonClick(TObject *Sender);
    void SalvareSABLONClick(TObject *Sender);
    void ImportdinSABLONClick(TObject *Sender);
    void SalvareDateClick(TObject *Sender);
    void RestaurareClick(TObject *Sender);
    // After a restored copy: the master's consequences and the local counters at the largest indexes.
    void DupaRestaurare();
    bool InEditareDocument() const;
    void ImportdocumentdinformatXML1Click(TObject *Sender);
    // False when the reader refused the file.
    bool ImportaFacturaXML(const String &Fisier);
    void AdaugaLinieXML(const TEdiArtInfo &Art);
    void BJurnalClick(TObject *Sender);
    void bTaxDeclClick(TObject *Sender);
    void Pretintrare1Click(TObject *Sender);
    void LArtDocColumns13TitleButtonClick(TObject *Sender);
    void DsIntrari1RecordChanged(TObject *Sender);
    void LArtDocBeforeUpdateData(const String &Coloana, String &Text);
    void LArtDocErrorUpdateData(const String &Coloana);
    // Binds the commands above to the window's controls and engines, once shown.
    void InitComenzi();
    // False (the user told) while the supplier or the document date is missing.
    bool PoateGeneraRosu();
    void Generarepozitiiinrosu1Click(TObject *Sender);

    // ---- the reception page's small commands, the window's lookups and its menus ----
    TQlvDBDataConnection *DCTipCont = nullptr, *DCMonede = nullptr, *DCModTransp = nullptr, *DCNaturaTranz = nullptr,
                         *DCVama = nullptr, *DsLocatiiGest = nullptr, *DCNUMAlter = nullptr, *DCMifix = nullptr,
                         *DcContract = nullptr, *DCAnalizaNod = nullptr, *DCAnaliza = nullptr, *DCCampanii = nullptr,
                         *DCConst = nullptr;
    TQlvGlassButton *BRepartiz = nullptr, *BRepartizareGest = nullptr, *BVerso = nullptr, *BCertif = nullptr,
                    *BPrintCertif = nullptr, *bNMVS = nullptr, *BMasa = nullptr, *BAddSpec = nullptr,
                    *BFindText = nullptr, *BFindTextNext = nullptr, *QlvNiceButton2 = nullptr, *QlvNiceButton3 = nullptr,
                    *QlvNiceButton4 = nullptr, *QlvNiceButton5 = nullptr, *QlvNiceButton6 = nullptr,
                    *QlvNiceButton7 = nullptr, *QlvNiceButton8 = nullptr, *QlvNiceButton9 = nullptr;
    TPopupMenu *PopupLink = nullptr, *PopupQuelvar = nullptr, *PopupToate = nullptr, *PopUpTipModiPret = nullptr;
    TMenuItem *CodNirStoc1 = nullptr, *Preturiledintoategestiunile1 = nullptr,
              *doarpreturilegestiunilordepeNIRulcurent1 = nullptr, *Constante1 = nullptr, *abeleQuelvar1 = nullptr,
              *Mesagerie1 = nullptr, *Mesajeoffline1 = nullptr, *Pretintrare1 = nullptr, *AddToMarketing1 = nullptr,
              *SalvareSABLON1 = nullptr, *SalvareDate1 = nullptr, *Restaurare1 = nullptr,
              *ImportdocumentdinformatXML1 = nullptr, *ImportOferte1 = nullptr, *ImportContracte1 = nullptr;
    // the article whose fixed assets the asset search offers (0: all)
    int64_t MifixArticol = 0;
    // The serial line a take-over's order line (Nesosite on it) makes for a line of that serial kind, by
    // "SerieNrCmd"; false when none is made.
    bool SerieDinNesosite(int64_t TipSerie, TDataSet *Nesosite);
    // The terminal and spreadsheet exchange objects bound to the invoice lines, and their events.
    void InitBCSContext();
    void InitBCS_XLS_Context();
    void BeforeBCSImpStart(TObject *Sender);
    void AfterBCSImpStop(TObject *Sender);
    void AfterLinieBCSImportata(TDataSet *DataSet);
    // The controls, menus and lookup connections of these commands (built with the window).
    void CreeazaComenziMarunte();
    // Their handlers bound, once the window is shown.
    void InitComenziMarunte();
    void DCTipContConnect(TObject *Sender);
    void DCVamaConnect(TObject *Sender);
    void DsLocatiiGestConnect(TObject *Sender);
    void DCNUMAlterConnect(TObject *Sender);
    void DCMifixConnect(TObject *Sender);
    void DCAnalizaNodConnect(TObject *Sender);
    void AfterNodSelectat(TObject *Sender);
    void DsLivrTotDataChange(TObject *Sender, TField *Field);
    // False (the stop mark shown at the grid) while the header is not being edited.
    bool StocEditabil();
    void LNirStocTipContabilClick(TObject *Sender);
    void LNirStocPretInregClick(TObject *Sender);
    void LNirStocLocatiiClick(TObject *Sender);
    void OnBeforeShowLocatiiGest();
    // The serial mark at the bottom of the first column's cell of a line kept by serials.
    static bool AreMarcaSerii(TColumn *Column, TDataSet *Linii, int fTipSerie);
    void PopUpNirstocPopup(TObject *Sender);
    void LNirStocEditButtonClick(const String &Coloana);
    void BModiPretClick(TObject *Sender);
    void LNirStocColumns10TitleButtonClick(TObject *Sender);
    // False (the user told) while the document date or the supplier is missing.
    bool DataSiPartenerImport();
    void ImportOferteClick(TObject *Sender);
    void ImportContracteClick(TObject *Sender);
    void AfterLinieOfertaImportata(TDataSet *DataSet);
    void PopUpAddPopup(TObject *Sender);
    void AddToMarketingClick(TObject *Sender);
    // The editor of the extension fields; false when neither extension table is configured.
    bool BExtIntrClick(TObject *Sender);
    void BMasaClick(TObject *Sender);
    void Constante1Click(TObject *Sender);
    void abeleQuelvar1Click(TObject *Sender);
    void Mesagerie1Click(TObject *Sender);
    void Mesajeoffline1Click(TObject *Sender);
    void BWizClick(TObject *Sender);
    void QlvDBEditFormKeyDown(TObject *Sender, uint16_t &Key);
    void QlvDBEditFormResize(TObject *Sender);
    void QlvDBEditFormClose(TObject *Sender);

protected:
    void DoShow() override;

private:
    bool FArataPrimaData = false;
    void CreeazaControale();
};

extern TFrmDVI *FrmDVI;

// Registers the window's class, by which the import's document-registry row opens it.
void InregistreazaFrmDVI();
