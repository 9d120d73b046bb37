#pragma once
// The supplier-order generator window: the need of one of seven working methods is gathered on "Date de pornire",
// centralised into need lines, covered from stock on "Rezolvare din existent", given suppliers on "Completare
// furnizori" and turned into order proposals on "Precomenzi". Everything lives in the window's memory tables until
// orders are generated or a need document is saved. In production-order mode (IsGenCmdInt, set before creation) the
// proposals are internal production orders.

#include "framework/controls/QlvDBEditForm.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Dialogs.h"

#include <cstdint>
#include <functional>
#include <memory>

class TCarnetDoc;
class TGenerareComenzi;
class TFrmAnalizaOfStoc;
class TCheckBox;
class TComboBox;
class TControl;
class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TListBox;
class TMemTable;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TRichEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvDBLookup;
class TStringList;
class TQlvDBMemTable;
class TQlvDBSQLTable;
class TQlvGlassButton;
class TQlvStringGrid;
class TRelatieUMSpecObj;
class TSelListBoxObj;
class TIoArtLuna;
class TSelectUMSec;
class TSpinEdit;
class TTabSheet;
class TWinControl;
class TCanvas;
class TColumn;
struct TRect;

class TGenComFurn : public TQlvDBEditForm
{
public:
    // aIsGenCmdInt: the production-order mode, which the creation needs for the proposals' number book.
    explicit TGenComFurn(TComponent *AOwner, bool aIsGenCmdInt = false);
    ~TGenComFurn() override;
    String ClassName() const override { return "TGenComFurn"; }

    // ---- fields an opener sets (IsGenCmdInt before creation, the others before the show) ----
    bool IsGenCmdInt = false;
    String StrCodStare1;
    int32_t FromMaketaTL = 0;
    bool ErrorFatale = false;

    // ---- fields set for the rest of the window ----
    int32_t ValidCantCtrF = 0, AsigMat = 0;
    bool PretSperatChecked = false, KPretEditabil = false, KFacturabileOnly = false, GenCmdFCantLimitat = false,
         DimArtReadOnly = false, KGenCmdFPeTermen = false, IsObjExt = false, StocPreluat = false;
    int64_t KBancaCursPUV = 0;
    int32_t CodU = 0, pluniHeight = 0;
    double OldCantF = 0;
    String sFieldsExt, ColAfectareStoc;
    bool SkipChanges = false, ksSkipDataChange = false, ksSkipRecordChange = false, FromScroll = false,
         NoChanging = false, CuPreluareDate = false, ksSkipPRETChange = false, SkipFilterCom = false;

    // ---- work tables (sales/supply/GenCmdFTabele.cpp) ----
    std::unique_ptr<TMemTable> TManevra, TArtClone, TCom1, TFurnClone, TFurn1, TOferta, TGen1, TGen2;
    std::unique_ptr<TQlvDBMemTable> TArt, TArt1, TArt1Doc, TCom, TFurn, TGen;
    std::unique_ptr<TCarnetDoc> CarnetComenzi, CarnetNecesar;
    std::unique_ptr<TRelatieUMSpecObj> UMSpecObj, UMSpecObjGen;
    std::unique_ptr<TSelListBoxObj> objGest, objGestS, objIOArt, objDetalieriBaza, objDetalieriSupliment;
    std::unique_ptr<TSelectUMSec> SelUMSec;
    // gathering queries, owned by the application as the window makes them (freed with the window)
    TQlvDBSQLTable *tGest = nullptr, *tStocMed = nullptr, *tStocMedC = nullptr, *tNecesar1 = nullptr,
                   *ViewNesosite = nullptr, *tStocMedSubunit = nullptr, *tStocMedSubunitC = nullptr,
                   *tNecVanz = nullptr, *tNecVanzPrev = nullptr, *tNecVanzPrevZ = nullptr, *tPart = nullptr;
    TDataSource *DSManevra = nullptr, *DSArt = nullptr, *DSCom = nullptr, *DSFurn = nullptr, *DSOferta = nullptr,
                *DSGen = nullptr, *DSGen1 = nullptr, *DSStocMed = nullptr, *DSNecesar1 = nullptr, *DsCmd = nullptr,
                *DSNecVanz = nullptr, *DSNecVanzPrev = nullptr, *DSNecVanzPrevZ = nullptr, *DSPart = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DCLocatii = nullptr, *DSLocatii = nullptr, *DCMonede = nullptr,
                         *DCFormatii = nullptr, *DcCarnete = nullptr, *DCProdComp = nullptr, *DCClasa = nullptr,
                         *DCClasaS = nullptr, *DCClasaW = nullptr;

    // ---- controls ----
    TPanel *PTop = nullptr, *PFiltru = nullptr, *Panel4 = nullptr, *PButoane = nullptr, *PNecGen = nullptr,
           *PViewNesosite = nullptr, *PStocMed = nullptr, *PNecesar = nullptr, *PNecesarSupl = nullptr,
           *PNecVanz = nullptr, *PNecVanzPrev = nullptr, *PNecVanzPrevZ = nullptr, *PPart = nullptr,
           *PSelCmd = nullptr, *PInterval = nullptr, *PDocVanz = nullptr, *PIesiri = nullptr, *PLuni = nullptr,
           *PDetalieri = nullptr, *PDocNecesar = nullptr, *PTerCmdCli = nullptr, *PPeZile = nullptr,
           *PAfectare = nullptr, *PSelRet = nullptr, *PDel = nullptr, *PInfo = nullptr, *pComenzi = nullptr;
    TPageControl *Tab = nullptr;
    TTabSheet *TConfig = nullptr, *TSNecesar = nullptr, *TSRezolvare = nullptr, *TSPrecomenzi = nullptr;
    TQlvDBActiveRadioGroup *TipNecesar = nullptr, *Sursa = nullptr, *QlvDBActiveRadioGroup1 = nullptr,
                           *MTipGenSubunit = nullptr;
    TComboBox *CTipAfectareStoc = nullptr, *cTipAfectareStoc1 = nullptr, *CmbDoarGestiunea = nullptr,
              *CmbDoarContul = nullptr;
    TQlvGlassButton *BIesire = nullptr, *BPreluare = nullptr, *BCentraliz = nullptr, *bSaveNec = nullptr,
                    *bRezolvareStoc = nullptr, *bPlus = nullptr, *bMinus = nullptr, *plus = nullptr,
                    *minus = nullptr, *bOfAll = nullptr, *bPrecomenzi = nullptr, *BStart = nullptr,
                    *OKBtn = nullptr, *bPart = nullptr, *BCmdSub = nullptr, *BTipCont = nullptr;
    TCheckBox *ac1 = nullptr, *ac2 = nullptr, *ac3 = nullptr, *ac4 = nullptr, *ac5 = nullptr, *chkCumulat = nullptr,
              *chkDefalcat = nullptr, *chkToateVanz = nullptr, *chkTransf = nullptr, *chkFaraRez = nullptr,
              *chkTerCmdCli = nullptr, *chkCentr = nullptr, *chkPerCom = nullptr, *chkArtFaraVanz = nullptr,
              *chkPerVanz = nullptr, *chkLastAchiz = nullptr, *chkGest = nullptr, *chkIOArt = nullptr,
              *Activ = nullptr, *Active1 = nullptr, *DetaliatStoc = nullptr, *DetaliatRezervari = nullptr,
              *AlteSubunitati = nullptr, *DetaliuPrevizionat = nullptr, *CDoarGestiunea = nullptr,
              *CDoarContul = nullptr, *chkPrelAut = nullptr, *chkImplicit = nullptr, *chkGeneric = nullptr,
              *chkUnica = nullptr, *chkProdFurn = nullptr, *ckFactIes = nullptr, *ckChitIes = nullptr,
              *ckMonetare = nullptr, *ckAvizIes = nullptr, *ckSubunitIes = nullptr, *ckBonuriIes = nullptr,
              *chkTermen = nullptr, *chkPeZile = nullptr, *chkRestCmd = nullptr, *chkVanzEmul = nullptr;
    TLabel *LTipAfectareStoc = nullptr, *PLuniLabel1 = nullptr, *PLuniLabel2 = nullptr, *LInfoBTipCont = nullptr,
           *lbNrLinii = nullptr, *lbSuplNrLinii = nullptr, *lbNrLinii6 = nullptr;
    TSpinEdit *Setimana = nullptr;
    TRichEdit *InfoText = nullptr;
    TListBox *lstSelGest = nullptr, *lstSelGestS = nullptr, *lstSelIOART = nullptr, *lstDetalieri = nullptr;
    TControl *bAddGest = nullptr, *bDelGest = nullptr, *bAddIOArt = nullptr, *bDelIOArt = nullptr,
             *RDataStart = nullptr, *RDataStop = nullptr, *XD = nullptr, *txtDataVIni = nullptr,
             *txtDataVScad = nullptr, *txtDataCIni = nullptr, *txtDataCScad = nullptr, *txtTermen = nullptr;
    TQlvDBGrid *GCmd = nullptr, *GStocMed = nullptr, *GNecesar = nullptr, *gNecesarSupl = nullptr,
               *gNecVanz = nullptr, *gNecVanzPrev = nullptr, *gNecVanzPrevZ = nullptr, *gPart = nullptr,
               *ArtGrid = nullptr, *ComGrid = nullptr, *ArtGridSec = nullptr, *FurnGrid = nullptr,
               *GenGrid = nullptr, *Gen1Grid = nullptr;
    // the article filters: characterisation, statistical and web class, producer
    TQlvDBLookup *lkbClass = nullptr, *lkbClassSt = nullptr, *lkbProd = nullptr, *lkbClassW = nullptr;
    // the filter rows of the order-lines and stock-level grids
    TQlvStringGrid *GFilter = nullptr, *GFilter1 = nullptr;
    TPopupMenu *Meniu = nullptr;
    TMenuItem *ReducContr = nullptr, *PrelArtStocOptim = nullptr;

    // ---- the user's answers; unset: the suite's message dialog ----
    // A message with OK (error or information).
    std::function<void(const String &Msg, TMsgDlgType Kind)> Mesaj;
    // A question with Yes (default) and No; true for Yes.
    std::function<bool(const String &Msg)> Intreaba;
    // A search over a view from an anchor control; true when the user picked a row (the view stands on it).
    std::function<bool(TDataSet *View, TControl *Anchor, int64_t Initial)> Cauta;
    // The supplier balance window (kind supplier, partner, currency, reference date).
    std::function<void(int64_t Part, int64_t Moneda, TDateTime Data)> ArataSold;

    // ---- window: modes, tabs and lifecycle (GenCmdF.cpp) ----
    void QlvTitleFormCreate();
    void QlvTitleFormShow();
    void QlvTitleFormClose();
    bool QlvTitleFormCloseQuery();
    void QlvTitleFormDestroy();
    void QlvTitleFormResize();
    void InitIntegerField(const String &Name);
    void InitStringField(const String &Name);
    bool ExistaClasa(int64_t CodClasa);
    bool ExistaClasaS(int64_t CodClasaS);
    bool ExistaClasaW(int64_t CodClasaW);
    bool ExistaPart(int64_t CodPart);
    void ReflectStates();
    void CheckAccesTip();
    void FillGestCont();
    void SetVisualControlsPlanificari();
    void SetimanaChange();
    void txtDataCIniChange(TObject *Sender);
    void DCClasaConnect();
    void DCClasaSConnect();
    void DCClasaWConnect();
    // The recipes' lookup of the order lines' grid: the recipes module's unfiltered list.
    void DCProdCompConnect();
    // A class filter chosen: its tree identifier goes beside its code, so that the filter takes its subclasses.
    void lkbClassComeback();
    void lkbClassStComeback();
    void lkbClassWComeback();
    // The section of Defaults.Ini of the mode.
    String Sectiune() const;
    // The next week proposed for a date: its ISO week, one more unless it is the last of the working year.
    int32_t SaptamanaPropusa(TDateTime Data) const;

    // ---- customer orders behind supplier-order quantities (GenCmdFRezervari.cpp) ----
    // CantCom of the supplier-order line CodComanda1f handed to the current article line's customer-order lines in
    // their order (reserved on the awaited line); each customer order used added to aList once.
    void UpdateComenzi(double CantCom, int64_t CodComanda1f, TStringList *aList);
    // The second-unit code of the object's article from the firm's cache (Articol: the cache has the article).
    int64_t UMSecObiect(int64_t CodObiect, bool &Articol);

    // ---- work tables (GenCmdFTabele.cpp) ----
    void CreateTTMPS();
    void CreeazaInterogari();
    void DCFormatiiConnect();
    // The work-team search is asked before it opens: false (nothing opens) without a warehouse on the row.
    bool DCFormatiiBeforeSearch();

    // ---- supplier lines (GenCmdFFurnizori.cpp) ----
    void OnChoosePart(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void AdaugaLinieFurn1();
    int32_t GetNextCodUnic();

    // ---- "+": a supplier line through the supply-source analysis or the partners (GenCmdFPlus.cpp) ----
    void plusClick();
    void DoAnaliza();
    void DoSelectFromNomenclator();
    // 0 the analysis, 1 the partners, -1 none; unset: the list dialog.
    std::function<int()> AlegeFelSursa;
    int AlegeFelSursaDinLista();
    // The analysis window run, its chosen row current in its Analiza; unset: shown modally.
    std::function<bool(TFrmAnalizaOfStoc *Analiza)> RuleazaAnaliza;
    // The rounding question with Yes, No, No to all and Yes to all (the modal result of the button); its text is the
    // article or the whole question as the caller builds it; unset: the suite's message dialog.
    std::function<int(const String &Text)> IntrebareRotunjire;
    // the rounding question's remembered answer: 0 ask, 1 round every time, 2 never
    int32_t FlgWarnRot = 0;
    bool SelectieFurnValida(int64_t CP, int64_t TP, bool CuMesaj);
    void SetRestArt();
    void NewRcdTFurn(TDataSet *DataSet);
    void DSFurnRecordChanged();
    void FurnGridEditButtonClick();
    void FurnGridDrawACell(TCanvas *Canvas, TColumn *Column, bool &Painted);
    // The brush of a FurnGrid cell for the field (the row drawn is TFurn's current one).
    int32_t CuloareCelulaFurn(const String &Camp) const;
    void LSoldCliClick();
    void DCPartConnect();
    void DCLocatiiConnect();
    void DCMonedeConnect();
    // Fills the new supplier line's article, unit, prices and secondary unit from the need line.
    void CompleteazaLinieFurn(int32_t IndexLocal, double Cant);

    // ---- settings record and mode layout (GenCmdFSetari.cpp) ----
    void DSManevraDataChange(TField *Field);
    void InitPartAproviz();
    void ClearArtCaz7();
    void SchimbareTip();
    void SeteazaSaptamana();

    // ---- need centralisation and need-line commands (GenCmdFCentralizare.cpp) ----
    void BCentralizClick();
    bool TestSubunit0();
    void ActivChanging(bool NewChecked);
    void Active1Changing(bool NewChecked);
    void DSComDataChange(TField *Field);
    void RepartizeazaDinComenzi();
    void UpdateRestArt();
    void GCmdEditButtonClick();
    void GFilterDblClick();
    void GFilter1DblClick();
    void ArtGridSecEditButtonClick();
    void DsLocatiiConnect();
    void SalveazaLiniiNecesar();

    // ---- work-table handlers (GenCmdFLucru.cpp) ----
    void LegaTabeleLucru();
    int FurnRecordCount();
    void TArtBeforeDelete();
    void DSArtRecordChanged();
    void DSArtDataChange(TField *Field);
    bool esteUMPrincipala(int64_t CodUM1);
    void bMinusClick();
    void bMinusComCClick();
    void TGenNewRecord();
    void TGenBeforeDelete();
    void TGenAfterScroll();
    void TGen1AfterScroll();
    // F3 shows the stock information; the down arrow never appends an empty row to the gathered rows.
    void ArtGridKeyDown(TObject *Sender, uint16_t &Key);
    void InfoArt();
    void GetIStoc();
    int32_t GetGestInfoStoc() const;
    int32_t GetContInfoStoc() const;
    // The two check boxes show their list and reload the stock information.
    void CDoarContulClick();
    void CDoarGestiuneaClick();

    // ---- supplier-line arithmetic (GenCmdFArtFurn.cpp) ----
    TDateTime TermenI = 0, TermenF = 0;
    void DSFurnDataChange(TField *Field);
    void PretPeLinieNecesar(const char *Camp, const char *CampUM1);
    void CheckTermen();
    void minusClick();
    // The down arrow moves through the supplier lines and never appends one.
    void FurnGridKeyDown(uint16_t &Key);
    // Gives the deleted line's quantity back to the order rows; the supplier table is made without it.
    void TFurnBeforeDelete();
    double GetCantPeTFurn(int32_t CodTArt);
    void ScadeNecesar(int32_t CodTFurn, double Cant);
    void AddNecesar(int32_t CodTFurn, double Cant);
    // One pass over the current need line's order rows: the general need (Generale) or the orders', forwards when
    // the need is lowered (Scade), backwards when it is given back.
    void MutaNecesar(int32_t CodTFurn, double &Q, bool Scade, bool Generale);

    // ---- need take-over (GenCmdFPreluare.cpp) ----
    void bPreluareClick();
    void TipNecesarClick();
    void ReducContrClick();
    bool ExistaCmdFInNecesar(int64_t CodNecesar);
    void PanelSetEnabled(TWinControl *Panel, bool Value);
    // The gathering query that receives the need of a kind.
    TDataSet *SursaTip(int64_t Tip) const;
    void PreiaComenziRamase();
    void PreiaNecesarVanzari(int32_t Tip);

    // ---- methods 4, 5 and 6: need from sales and forecasts (GenCmdFVanzari.cpp) ----
    // The output document kinds of the sales filters ("19,21,16,20,23,24,12"), empty when none is chosen.
    String ListaDocumente() const;
    void SetParamsCaz5();
    void ReadGest();
    void ReadGestS();
    void PreiaDateNecVanz();
    void PreiaDateNecVanzPrev();
    void PreiaDateNecVanzPrevZ();
    // Writes the codes of a selector under a filter name, after removing what earlier take-overs wrote under it.
    void ScrieFiltruLista(TSelListBoxObj *Obj, const String &Filtru);

    // ---- method 2: need from the production requirements and from need documents (GenCmdFNecesarProd.cpp) ----
    void PreiaDateNecesar4();
    void PreiaDateDinDocNecesar();
    void SetParamsNecesar();
    void UmpleTemporareNecesar();
    // The need list's query: computed (PlanifAux: less this need's own open detailings), or a document read back.
    String InterogareNecesar(bool DinDocument, bool PlanifAux) const;
    void DeschideNecesar1(const String &Sql, bool CuPlanif);

    // ---- method 3: need from the average daily demand (GenCmdFMedieZilnica.cpp) ----
    // The working days of the last take-over's period.
    int32_t NrZile = 0;
    void PreiaDateStocMediu1();
    int32_t ZileLibereDinInterval(TDateTime DataStart, TDateTime DataStop);
    // The text of one member (1-4) of the daily-demand query family for the working subunit.
    String InterogareMedieZilnica(int Membru, int64_t Subunitate, int32_t Zile) const;
    void GetDetaliiSubunitati(int64_t Subunitate, int32_t Zile);
    void ProceseazaNegative();
    void CentralizareDinSubunitati();
    // The article's stock available in the whole firm.
    double StocFirma(int64_t CodObiect);

    // ---- method 1: need from stock norms (GenCmdFStocNorme.cpp) ----
    void PreiaDateStocMediu();
    // The class and producer filters of the settings over an article-object alias and its class tables' aliases.
    String FiltreArticolStoc(const String &Obj, const String &Clasa, const String &ClasaS, const String &ClasaW) const;

    // ---- need lines from the gathered rows (GenCmdFUmple.cpp) ----
    void LinieNouaTArt();
    void ProducatorCaFurnizor(TDataSet *Sursa);
    void LinieNecesarSimpla(TDataSet *Sursa, double Necesar);
    void SincronStocMedC();
    void PreiaDateStocMed();
    void PreiaNecesar1();
    void PreiaNecVanz();
    void PreiaNecVanzPrev();
    void PreiaNecVanzPrevZ();
    void LinieNecesarPrev(TDataSet *Sursa, double Necesar);
    // The forecast row's supplier line of the current need line: the line's supplier, or the row's (PeZi).
    void AdaugaLinieFurnPrev(TDataSet *Sursa, bool PeZi);
    void PreiaComenziInNecesar();

    // ---- method 0: order lines into the need (GenCmdFComenzi.cpp) ----
    // The article's stock that no reservation holds, over the session's subunit (all subunits from the head office).
    double GetStocNerezervat(int64_t CodObiect);
    void AdaugaInCom(TDataSet *Linie, const String &Prefix, int64_t Comanda, int64_t Obiect, double Cant,
                     const String &Client, const String &Numar, TDateTime Termen);
    void AfecteazaNecesar();
    void CurataNecesarZero();

    // ---- the need half and later parts of the window (seams until their owners land) ----
    void EmptyTable(TDataSet *Table);
    void EmptyTables(bool All, bool ComenzileRaman);
    void FreeCursors();
    void UmpleTabeleNecesar();
    double RestDeComandat();
    double GetCantTFurn(int32_t CodTArt);
    int32_t GetLastTFurnIndexLocal(int32_t CodTArt);
    void ClearFurn();
    void CurataTFurnPeArticol(int32_t CodTArtLinie);
    void TFurnAfterScroll();
    void TArtAfterScroll();
    void DaPagina();
    void bPrecomenziClick();
    void ResetDateNecesar();
    void SalveazaNecesar();
    void RefreshLstDetalieri();
    void PropagaGestPeCom(int64_t Cod, const String &Den);
    void PropagaIOArtPeCom(int64_t Cod, const String &Den);
    void PreiaDateStare1();
    void DoShowCmdInt();

    // ---- order proposals from the supplier lines and their command (GenCmdFPrecomenzi.cpp) ----
    // A finished supplier-order build; the generation asks for it.
    bool PreOK = false;
    // Groups the supplier lines into proposals; false when the build was refused or stopped before its end.
    bool ConstruiestePreComenzi();
    bool TestCantitati();
    void ProceseazaTerCmdCli();
    bool AdaugaInGen(int32_t Cheie, TDateTime DataDoc, const String &TermenS);
    bool AdaugaInGen1(int32_t Cheie, int32_t &Index);
    // Mesaj: a failure says so (the plain build stops without a word).
    bool AdaugaInGen2(int32_t Cheie, int32_t Index, bool Mesaj = true);
    bool TestFurnizoriSelectati();
    bool TestDepasiri();
    bool CheckRetSectie();
    // Asks the supplier location of every proposal without one; a cancelled search stops the walk.
    void DoSedii();
    // The proposal grids: the lines follow their proposal, the cells' locks, the rate of the national currency,
    // the number checked by the book, the accepted quantity and its second unit kept in step.
    void DSGenRecordChanged();
    void DSGenDataChange(TField *Field);
    void DSGen1DataChange(TField *Field);
    void GenGridEditButtonClick();
    void GenGridDblClick();
    // The down arrow moves through the rows and never appends one.
    void GenGridKeyDown(TDataSet *Tabel, uint16_t &Key);
    // Opens a generated document in its window; unset: the suite's document opener.
    std::function<void(int64_t CodDoc, int32_t TipDoc)> DeschideDocument;

    // ---- supplier orders from the proposals (GenCmdFGenerare.cpp) ----
    // The production-plan template the window was opened on (FromMaketaTL above 0): its year and week of the plan
    // and of the generation.
    int32_t AnC = 0, SetC = 0, AnG = 0, SetG = 0;
    void bStartClick();
    bool DateOK();
    bool TermeneOK();
    bool TestCantContract();
    // The client orders whose needs were reserved on the current proposal's order, each once.
    void RezervaPeComanda(TStringList *Lista);
    void UpdateObsCmd(TStringList *Lista);
    void DoGenerareComanda();
    void BagaCmdInNecesar(int64_t CodNecesar, int64_t CodComanda);
    void UpdateExtCmdDinNec(const String &Camp, int64_t CodComanda);
    void UpdateExtCmdDinTL(const String &Camp, int64_t CodComanda);
    // The firm-level need of the current proposal as orders of the subunits: their shares as orders between
    // subunits (TipGenSubunit 0), or the proposal's own subunit's supplier order (1).
    void BagaComenziSubunitati();

    // ---- the chosen supplier line (GenCmdFAlegere.cpp) ----
    // What the supplier choice uses of the supply-source analysis of one need line.
    struct TAnalizaSurse
    {
        TDataSet *Analiza = nullptr, *Avantaje = nullptr, *Conditii = nullptr;
        // Shows the analysis modally (CereCant: it asks the quantity to take); true when the user confirmed.
        std::function<bool(bool CereCant, const String &Info, const String &DUM)> Arata;
        // what keeps the analysis alive while the walk uses it
        std::shared_ptr<void> Fereastra;
    };
    // The state one press of the supplier-choice buttons shares with the routines that write its choices.
    struct TContextAlegere
    {
        bool Realegere = false;
        // the current need line's analysis and the datasets of it the choice reads
        std::unique_ptr<TAnalizaSurse> Surse;
        TDataSet *Analiza = nullptr, *Avantaje = nullptr, *Conditii = nullptr;
        double Cantitate = 0;
        int64_t Subunitate = 0, Partener = 0;
        int32_t LastInregStoc = 1, IndexL = 0, UltimRaspuns = 0;
    };
    // (the rounding question and its answer memory, FlgWarnRot and IntrebareRotunjire, are declared above)
    int32_t Zec = 0;
    double Parit = 0;
    // The article's dimensions, unit relation and second unit on the supplier line f, its CantUM1 from its Cant;
    // nothing when the object or its article is not in the firm's cache.
    void DimensiuniArticol(TDataSet *f, int64_t Obiect);
    // Writes the candidate on which Ctx.Analiza stands as a supplier line of the current need line.
    void BagaUna(TContextAlegere &Ctx);
    // What earlier choices for the need line CodU added to other need lines as conditions and gifts, taken back.
    void AnuleazaAdaosuri(int32_t CodU);
    // The articles the chosen candidate's visible conditions require and its selected advantages give, ordered from
    // the same supplier on their own need lines (Cadou: a gift).
    void AdaugaArticolLegat(TContextAlegere &Ctx, int64_t Obiect, double Cant, int64_t CodDoc, int64_t TipDoc,
                            bool Cadou, double Pret, double AdDim);
    // The supply-source analysis of a need line's article (TFrmAnalizaOfStoc), gathered at once; the hook, when
    // set, gives it instead.
    std::unique_ptr<TAnalizaSurse> AnalizaSurse(int64_t CodObiect, double Cant, TDateTime DataRef, int64_t Subunitate,
                                                bool DoarOferte, int32_t LastInregStoc, bool DoarStoc,
                                                bool DoarOfPartImp);
    std::function<std::unique_ptr<TAnalizaSurse>(int64_t CodObiect, double Cant, TDateTime DataRef, int64_t Subunitate,
                                                 bool DoarOferte, int32_t LastInregStoc, bool DoarStoc,
                                                 bool DoarOfPartImp)>
        CreeazaAnaliza;
    TQlvGlassButton *BEdit = nullptr;
    // bOfAll's automatic walk by the strategy, or BEdit's re-choice of the current need line (Realegere).
    void bOfAllClick(bool Realegere);
    // The analysis shown to the user; true when a choice was confirmed at least once.
    bool SelectieManuala(TContextAlegere &Ctx, bool Realegere);
    // Articles of a supplier's valid offers taken into the need ("Preluare din oferta furnizor" of BAddSpec's menu).
    TQlvGlassButton *BAddSpec = nullptr;
    TPopupMenu *PopupAddSpec = nullptr;
    TMenuItem *PrelOfFurn = nullptr;
    void PrelOfFurnClick();
    void PreiaArtDinOferte();
    // The need-line counter CodU set to the highest code in use.
    void GetMaxCodU();
    // Every article of the offer lines in Linii that the need does not hold yet becomes a need line.
    void PreiaArticole(TDataSet *Linii);

    // ==== need coverage, need documents, need-line editing, stock levels, filters, commands and import ====
    // controls of these commands, made by CreeazaControaleNecesar
    TCheckBox *chkGestStoc = nullptr, *chk1 = nullptr, *chk2 = nullptr, *chk3 = nullptr, *chk4 = nullptr;
    TControl *bAddGestS = nullptr, *bDelGestS = nullptr, *bAddDetalieri = nullptr, *bDelDetalieri = nullptr,
             *edNrNecesar = nullptr, *bDelNecesar = nullptr, *BPrintNec = nullptr, *bRezervAll = nullptr,
             *bScadeStoc = nullptr, *bPropagTL = nullptr, *bAddPart = nullptr, *bDelPart = nullptr;
    TControl *QlvButton1 = nullptr, *QlvButton2 = nullptr, *BPromise = nullptr, *BNesosite = nullptr,
             *SpeedB = nullptr, *BPU = nullptr, *bDelViewNes = nullptr;
    TPopupMenu *PopupCant = nullptr;
    // set while the saved settings set the check boxes: their user-toggle handlers stay out
    bool DinCodBife = false;
    TQlvDBLookup *bCarnetNecesar = nullptr, *bNecesar = nullptr;
    TQlvDBActiveRadioGroup *rgSupliment = nullptr;
    TQlvDBDataConnection *DCNecesar = nullptr, *DCCarnetNecesar = nullptr, *DCGest = nullptr, *DCIOArt = nullptr,
                         *DCSubunit = nullptr, *DCSectii = nullptr, *DCNArtObj = nullptr, *DCUM1 = nullptr,
                         *DCUM = nullptr;
    TTabSheet *OldTab = nullptr;
    std::unique_ptr<TIoArtLuna> ValidareIoArt;
    void CreeazaControaleNecesar();
    // The search of a view from an anchor, opened on a code; true when a row was chosen (the view stands on it).
    bool CautaView(TDataSet *View, TControl *Ancora, int64_t Initial);

    // resolution of the need from stock (GenCmdFStoc.cpp)
    void RezolvaDinStoc();
    void PropagaNecesarInCom(int32_t CodArt, double DinStoc);
    void bRezolvareStocClick();
    void BTipContClick();
    void DCIOArtConnect();
    void TabChange();
    void AlteSubunitatiClick();
    // The accounting-types module without its stock-taking filter.
    void IOArtNefiltrat();
    // The accounting type of "Numai tipul contabil:", 0 when none.
    int64_t TipContStoc() const;

    // reservations of need sources (GenCmdFRezervariSurse.cpp)
    void ComGridEditButtonClick(const String &Camp);
    double AlocaRezervariComDisp(double Cant);
    // called once the open supplier-order lines are read and before any of them is reserved on
    std::function<void()> DupaCitireComenziDisp;
    void bRezervAllClick();
    // The stock reservations of an order line that the stock resolution starts from (FaraComenziF: not those on
    // supplier orders).
    String SqlRezervariStoc(int64_t CodComanda1, int64_t CodObiect, bool FaraComenziF) const;
    // The need line's rest raised to the chosen stock norm when its stock fell below it.
    void AplicaNormaStoc(TDataSet *a);
    // The stock-resolution dialog shown over the taken selection; false when it was not confirmed, else DeStins.
    // Unset: the stock-position resolver shown for the order line (RezolvaStocFereastra).
    std::function<bool(TDataSet *Luate, double DeRezolvat, double &DeStins)> RezolvaStocDialog;
    bool RezolvaStocFereastra(TDataSet *Luate, int64_t CodComanda1, double DeRezolvat, double &DeStins);
    // The automatic placing of a quantity of the current article on the stock positions of a warehouse and
    // accounting type for an order line, through the stock-position resolver left unshown; false when it could not
    // (nothing written), else the unplaced rest in DeStins.
    bool RezolvaStocAutomat(TDataSet *Luate, int64_t CodComanda1, int64_t CodGest, int64_t CodIOArt, double Cant,
                            double &DeStins);
    // warehouse, location and accounting type asked for a source; unset: the shared chooser
    std::function<bool(int64_t &CodGest, int64_t &CodLocatie, int64_t &CodIOArt, String &Gest, String &Locatie,
                       String &IOArt)>
        AlegeGestLocCont;

    // propagation and need-document marks (GenCmdFPropagare.cpp)
    void bPropagTLClick();
    void BPUClick();
    // the purchase-price history of an article; unset: the document layer's window
    std::function<void(int64_t CodObiect)> ArataPretIntrare;

    // need from stock levels (GenCmdFStocNivel.cpp)
    void DSStocMedDataChange(TField *Field);
    void DSStocMedRecordChanged();
    void GStocMedEditButtonClick(const String &Camp);
    void GStocMedColumns8TitleButtonClick();
    void GStocMedColumns17TitleButtonClick();
    // The brush of a GStocMed cell of the current row, -1 when it keeps the grid's.
    int32_t CuloareCelulaStocMed() const;
    void PrelArtStocOptimClick();
    // Deletes every need line whose Necesar is 0.
    void StergeLiniiNecesarZero();

    // need documents (GenCmdFDocNecesar.cpp)
    void SetVisualNecesar(bool NecPreluat);
    void IncarcaSalvareNecesar();
    void ClearDate();
    void StergeDocNecesar();
    void DCNecesarConnect();
    void CitesteViewNecesar();
    void bNecesarClick();
    void bAddDetClick();
    void bDelDetClick();
    void BPrintNecClick();
    void bDelNecesarClick();
    // the need list of a saved document, with its list version; unset: the version dialog and the list object
    std::function<void(int64_t CodNecesar)> ListeazaNecesar;

    // filters and saved settings (GenCmdFFiltre.cpp)
    void ReadChild() override;
    void WriteChild() override;
    void LoadSelListItems(TListBox *aListBox);
    void SaveSelListItems(TListBox *aListBox);
    String FisierLista(TListBox *aListBox) const;
    void bAddListaClick(TSelListBoxObj *Obj, TControl *Sender);
    void bDelListaClick(TSelListBoxObj *Obj, TListBox *Lista);
    void chk1Changing(TCheckBox *Sender, bool NewChecked);
    void chkToataListaChanging(TCheckBox *Sender, bool NewChecked);
    void chkCumulatClick();
    void chkPerComClick();
    void chkPerVanzClick();
    void chkPeZileClick();
    void chkPrelAutClick();
    void chkToateVanzClick();
    void chkTermenChanging(bool NewChecked);
    void bAddPartClick();
    void bDelPartClick();
    void DSPartRecordChanged();

    // need-line editing and need-tab commands (GenCmdFLiniiNecesar.cpp)
    void DSNecesar1DataChange(TField *Field);
    void DSNecesar1RecordChanged();
    void GNecesarDblClick(TQlvDBGrid *Grila, const String &Camp);
    void GNecesarEditButtonClick(const String &Camp);
    void GNecesarCreateFiltered();
    void bScadeStocClick();
    // The date of the promised and awaited quantities: 31.12.9999 by "PrevizionatLaData" 2, the picker's, or 0.
    TDateTime DataPrevizionat() const;
    void BPromiseClick();
    void BNesositeClick();
    void ArataComenziArticol(bool Promise);
    void bDelViewNesClick();
    // the order details of an article at a date; unset: the order-details window
    std::function<void(bool Promise, int64_t CodObiect, TDateTime Data, bool AlteSubunitati)> ArataInfoComenzi;

    // article choice, second units and rounding (GenCmdFArticole.cpp)
    struct TRecImportArt
    {
        String Identificator;
        int64_t CodObiect = 0;
        double Cant = 0;
    };
    void OnChooseArt(QChar &Key, TDataSet *DataSet, bool &CanChoose);
    void AfterChooseArt(TDataSet *Ales);
    void RezolvaArticol(const TRecImportArt &Buf);
    void OnSelectUMSec(TDataSet *DataSet);
    void RotunjireCantitati(int32_t Tip);
    void QlvButton1Click();
    void QlvButton2Click();
    // The brush of an ArtGridSec cell of the need line drawn, -1 when it keeps the grid's.
    int32_t CuloareCelulaArtSec(const String &Camp) const;
    // Zero-need order rows of the current need line go (the chosen article's own clean-up).
    void CurataComenziZero();
    void DCNArtObjConnect();
    void DCUM1Connect();
    void DCUMConnect();

    // grid title-button commands (GenCmdFTitluri.cpp)
    void ArtGridSecColumns10TitleButtonClick();
    void GenGridColumns3TitleButtonClick();
    void PreiaAllGestLocCont();
    void ComGridColumns6TitleButtonClick(bool DinButon);
    void DCSectiiConnect();
    void DCSubunitConnect();
    // The warehouses of the need sources' chooser.
    void DCGestConnect();

    // article import from a spreadsheet (GenCmdFImport.cpp)
    TMenuItem *ImportXLS = nullptr;
    void ImportArtXLS();
    // the file to import; unset: the open-file dialog
    std::function<String()> AlegeFisierImport;
    // the unidentified articles' list; unset: the list dialog
    std::function<void(TStringList *Lista)> ArataNeidentificate;
    // ---- production orders, restored estimate states, the second builder, mail and print ----
    // The production-order window's controls beyond the shared ones, made with the window.
    TPanel *Panel26 = nullptr;
    TQlvDBActiveRadioGroup *rgFiltruCmd = nullptr;
    TControl *DataS = nullptr, *DataF = nullptr;
    TQlvGlassButton *BEmail = nullptr, *BPrint = nullptr;
    void CreeazaControaleComenzi();
    // The show's first steps in either mode: counters, the accounting type, the first page, a fatal opening.
    void PaginaInitiala();
    // Today in the current working month, else the working month's first day.
    TDateTime DataRefImplicita() const;
    // Windows open at once share the remaining-orders object: the number of them that use it, and this one's use.
    static int32_t UtilizariERestCmd;
    bool AreERestCmd = false;
    // The taken production-need rows grouped into internal-order proposals (GenCmdFCmdInt.cpp).
    void ConstruiesteCmdInt();
    // Every open proposal as an internal production order with its recipes' components, one transaction each
    // (GenCmdFComenziInterne.cpp).
    void BagaComenzi();
    // A line's price by PretCmdInt: 1 and 4 the recipe's, else the reference price, else 0; 2 the recipe's; any
    // other the reference price.
    static double PretCmdInt(int64_t Regula, double PretReteta, double PretRef);
    // A line's term by TermenCalcCmdInt from the proposal's date and the recipe's duration per unit (seconds).
    static TDateTime TermenCmdInt(int64_t Regula, TDateTime DataDoc, double Durata, double Cant, int64_t CodGest);
    // The product, materials, operations (scheduled back from the line's term) and residues of the recipe of the
    // order line current in Gen's lines; Rand numbers their rows with temporary codes (GenCmdFComponente.cpp).
    void AdaugaCmdProdMat(TGenerareComenzi &Gen, TDataSet *InfoReteta, int64_t &Rand);
    // The restore of stored estimate states (GenCmdFStari.cpp): the pre-order lines into supplier lines, then the
    // states' remaining need; a need line made for an article of either.
    void PreiaStarePrecomenzi(bool &Progres);
    void PreiaStareNecesar(bool &Progres);
    void LinieNecesarStare(TDataSet *Rand, int64_t CodObiect, bool DinNecesar);
    // The codes of a list as the statement takes them; raises on anything but decimal codes.
    static String ListaCoduri(const String &Lista);
    // The data panel over a new zero need line (unset: the shared floating panel, modal).
    std::function<void(TDataSource *Sursa, const String &Camp, int X, int Y)> PanouNecesar;
    // The plain build of the supplier-order proposals, for callers that hold the window (GenCmdFPrecomenzi1.cpp).
    void ConstruiestePreComenzi1();
    // Every proposal on the session's document subunit when its own is below 2, or on "Cumulat pe subunitatea"'s,
    // with the subunit's name.
    void SubunitatiPrecomenzi();
    // The generated, ticked orders mailed to their suppliers or printed through list 105 (GenCmdFMail.cpp).
    void BEmailClick();
    void BPrintClick();
    // The message of an order's mail: the supplier order's name with "<NrDoc>/<DataDoc>", then "*" and the month and
    // year of the reference date.
    static String MesajComanda(TDataSet *Precomanda, TDateTime DataRef);
    // The list version asked of the user (unset: the list dialog); false when none was chosen.
    std::function<bool(TComponent *Buton)> CereVersiune;
    // The mail form of one order shown to the user after a failed send (unset: shown modally).
    std::function<void(TQlvDBEditForm *Mail)> ArataMail;

    // ---- helpers ----
    int64_t HM(const char *Camp) const;
    void ArataMesaj(const String &Msg, TMsgDlgType Kind);
    bool Confirma(const String &Msg);
    TDataSet *SetDateMetoda() const;

private:
    void CreeazaControale();
};

// Field reads of the work tables: 0 for a missing or empty field.
namespace gencmdf
{
int64_t Cod(TDataSet *d, const char *Camp);
double Nr(TDataSet *d, const char *Camp);
// Puts the dataset in edit unless it is already editing or inserting.
void Editeaza(TDataSet *d);
} // namespace gencmdf

// Monday to Sunday of an ISO week of a year.
void IntervalSaptamana(int32_t An, int32_t Saptamana, TDateTime &Start, TDateTime &Stop);

namespace gencmdf
{
// A quantity, price or percentage that is nought to the precision the work tables keep.
bool Zero(double x);
} // namespace gencmdf

namespace gencmdf
{
// Sets a re-entrancy flag for a scope and gives it back its value on every way out.
struct Steag
{
    bool &b;
    bool vechi;
    explicit Steag(bool &x) : b(x), vechi(x) { b = true; }
    ~Steag() { b = vechi; }
    Steag(const Steag &) = delete;
    Steag &operator=(const Steag &) = delete;
};
// A proposal line's quantity truncated (Tip -1), rounded (0) or rounded up by addition (1, toward zero when negative).
double RotunjesteCantitate(double Cant, int32_t Tip);
} // namespace gencmdf
