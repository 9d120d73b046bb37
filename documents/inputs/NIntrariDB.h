#pragma once
// The data module behind every input document (supplier invoices, input delivery notes, fiscal receipts,
// purchases from private persons, inputs from subunits, production hand-overs, invoices for earlier delivery
// notes): the working tables of one document, their new-row defaults and opening formats, the number books and
// status of the document, the kind predicates and the small queries other units ask of it. The document type is
// the module's Tag: the view a document is opened through is opened with the type as its identifier.

#include "documents/inputs/IntrariCols.h"

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class TAcceleratorObj;
class TBCS;
class TCarnetDoc;
class TDataSet;
class TDetaliiETObj;
class TFrmIntrari;
class TObligAvize;
class TObligPIF;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvDocStatus;
class TStornoAvans;
class TStornoGarantie;
class TStringList;
class TToolsIntr;

// What the view texts depend on besides the module's fields: the dialect, the session and the firm's constants,
// read before each text is written.
struct TContextViewsIntrari
{
    bool Postgres = true;
    int32_t An = 0, Luna = 0;
    int64_t Subunitate = 0, SubunitateDoc = 0, UserID = 0, Agent = 0;
    bool DocUsers = false, DocUserCurent = false, DocAgentCurentIntr = false, AllFactAstept = false;
    bool ClaseArtDedicate = false, ClasePartDedicate = false, AscundeStrategici = false, IntrGestServ = false;
    bool ExistaIntrariF = false, NumaraCertificate = true;
    // the discount articles "(a,b,c,d,e)" and the fuel articles "a,b" (or "0")
    String ArtDiscount = "(0,0,0,0,0)", ArtCombustibil = "0";
};

class TIntrariDB : public TQlvDBModule
{
public:
    TIntrariDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TIntrariDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // its obligations and settlements stay its own beside another document open on the connection
    String GrupInstanta() const override { return "DOCUMENT"; }

    TQlvDBMasterTable *IntrTable = nullptr;
    TQlvDBDetailTable *Intrari1 = nullptr, *IntrLink = nullptr, *IntrLinkInitial = nullptr, *IntrProdLink = nullptr,
                      *IntrProdLinkInitial = nullptr, *IntrAsteptLink = nullptr, *IntrAsteptLinkInitial = nullptr,
                      *INTRARI1_INITIAL = nullptr, *FisaMas = nullptr, *FisaMas1 = nullptr, *DVI = nullptr,
                      *NIR = nullptr, *NirStoc = nullptr, *NirStoc1 = nullptr, *NirSer = nullptr, *Livr = nullptr,
                      *LivrTot = nullptr, *Livr1 = nullptr, *Livr1Initial = nullptr, *LivrVal = nullptr,
                      *General = nullptr, *ObligPIF = nullptr, *OBLIGPIFINITIAL = nullptr, *Stingere = nullptr,
                      *StingereInitial = nullptr, *IoPartDoc = nullptr, *JurnalDoc = nullptr, *Jurnal1Doc = nullptr,
                      *RulajDoc = nullptr, *INTRDOCTRANSP = nullptr, *Dezasamblari = nullptr;
    // browse views of the kinds, the list by type and code, and the lookups other modules pick from
    TQlvDBDataViewInfo *V_INTRARI_FACT = nullptr, *ViewMareIntrSubunit = nullptr, *ViewMareIntrProd = nullptr,
                       *ViewMareIntrProdRebut = nullptr, *ViewMareIntrProdRep = nullptr, *V_INTRARI_AE = nullptr,
                       *V_INTRARI_FACTAVIZ = nullptr, *V_INTRARI_CF = nullptr, *V_INTRARI_PERSF = nullptr,
                       *V_INTRARI_FACTAVIZ_ASTEPTARE = nullptr, *V_INTRARI_AE_ASTEPTARE = nullptr,
                       *V_LISTA_INTRARI = nullptr, *View_Mic_Intrari_AE = nullptr, *VMIC_INTRARI_LA_GRAMADA = nullptr,
                       *V_Intrari_F_DVI = nullptr, *V_OBLIGATII_STINSE = nullptr, *ViewMicDiscounturi = nullptr,
                       *ViewMicCombustibil = nullptr;

    // goods values before and after the change, for the average-price propagation (while the header is open)
    std::unique_ptr<TStringList> PMPObjInitial, PMPObj;
    bool ViewMareIntrExt = false;
    int32_t CodLinieAvizIes = 0, WarnPretFact = 0, DoarCodPart = 0;
    bool FromListe = false, HasCarnetDoc = false;
    // kind flags of callers that make documents without a browse view
    bool isNotaReparatii = false, isNotaDeRebut = false, isFactInAsteptare = false;
    bool ValidareSerieUnica = false;
    // the user may not see values (no right "BLIND")
    bool KConstBlind = false;
    bool SkipValidareUM1 = false, SkipValidareUM2 = false;
    double TVA_TaxInv_Linie = 0, ValoareInitiala = 0;
    // while the header is open
    TQlvDocStatus *DocStatus = nullptr;
    TDetaliiETObj *DetaliiET = nullptr;
    TCarnetDoc *CarnetReceptii = nullptr, *CarnetLivrari = nullptr, *CarnetNP = nullptr, *CarnetFisaMas = nullptr,
               *CarnetAutofacturare = nullptr;
    // the window that edits the document sets it
    TFrmIntrari *IntrEditForm = nullptr;
    // the posting object while the window shows the document's journal
    TToolsIntr *JurnTool = nullptr;
    int32_t LastIntr1IndexLocal = 0;
    double Curs_In = 0;
    int32_t Moneda_In = 0;
    bool FromContract = false, DinTrezorerie = false;
    // persons given by callers, one per line (the window appends them to the observations)
    String ListaPers;
    String DataStart, DataStop;
    int64_t CodGestFixata = 0, CodPart = 0;
    bool SkipVerifUnicNrDoc = false, FromRaportare = false, FromRaportareTouch = false, FromGenerator = false,
         GeneratDinBCAR = false;
    TDateTime LastDate = 0;
    int64_t DoarDePeComanda = 0, CodAuto = 0, CodFAZ = 0, COdNCredit = 0, DoarDePeFactura = 0;
    // AutoColetare: set by the save's checks when the packages of received lines no delivery disposition took must
    // be distributed again; the window opens the packages after the save
    bool AutoColetare = false, BlockTestPredariMaiMari = false, GenAstAE = false;
    // handed over by production reporting or a generating window (not owned): the consumption table a hand-over
    // note takes its lines from (none: the note starts empty), its additional products, the measurement sheets and
    // their lines; read by column name
    TDataSet *TablaConsum = nullptr, *TablaConsumSuplim = nullptr, *TablaFisa = nullptr, *TablaFisa1 = nullptr;
    bool NeedExtensieIntrFAst = false, NeedExtensieIntr1FAst = false, NeedExtensieIntr1F = false,
         NeedExtensieIntrAE1 = false, NeedExtensieIntrPF1 = false, NeedExtensieIntrCF1 = false;

    // The document of a code (FldName without "1") or of a line's code (FldName with "1"), opened in its edit
    // form by type.
    void ShowRecord(int64_t Cod, const String &FldName) override;

    int32_t TipDocument() const { return int32_t(Tag()); }
    bool NotaReparatii() const;
    bool NotaDeRebut() const;
    bool FactInAsteptare() const;
    // The reference date of the due dates: DataRefScad when set, else DataDoc.
    TDateTime GetDataReferintaScadente() const;
    bool MachetaAreCarnet() const;
    bool Need_Use_Carnet_AutoF() const;
    bool NeedValidareUnicitate() const;
    // The highest line position among the saved lines of the document (0 when none).
    int32_t GetLastIntr1IndexLocal() const;
    // What a production hand-over still leaves open on its disaggregation: its Rest less the received value
    // (CantNir x PretAchiz over every received stock position).
    double GetValInchidereDezagregare() const;

    // The perishability coefficients (CodObiect, Coef = (100 - ProcPerisab) / 100) of the articles received, as an
    // open query indexed on CodObiect that the caller frees; none when the firm counts no perishability
    // (CantNIRCoefPerisab 2).
    TQlvDBSQLTable *GetTabelaPerisabilitati();
    // Stock reservations not tied to a supplier order hold the received stock position.
    bool ExistaRezervari(int64_t CodNirStoc) const;
    // Fixed-asset improvements are linked to the line.
    bool ImbunatatireStinsa(int64_t CodIntr1) const;

    void QlvDBModuleCreate();
    void IntrTableAfterOpen(TDataSet *DataSet);
    void IntrTableBeforeClose(TDataSet *DataSet);
    void IntrTableAfterClose(TDataSet *DataSet);
    void IntrTableNewRecord(TDataSet *DataSet);
    void Intrari1BeforeOpen(TDataSet *DataSet);
    void Intrari1AfterOpen(TDataSet *DataSet);
    void Intrari1NewRecord(TDataSet *DataSet);
    void NIRAfterOpen(TDataSet *DataSet);
    void NIRNewRecord(TDataSet *DataSet);
    void NirStocAfterOpen(TDataSet *DataSet);
    void NirStocAfterScroll(TDataSet *DataSet);
    void NirStocNewRecord(TDataSet *DataSet);
    void NirSerAfterOpen(TDataSet *DataSet);
    void NirSerNewRecord(TDataSet *DataSet);
    void LivrAfterOpen(TDataSet *DataSet);
    void LivrNewRecord(TDataSet *DataSet);
    void LivrTotAfterOpen(TDataSet *DataSet);
    void LivrTotNewRecord(TDataSet *DataSet);
    void FisaMasAfterOpen(TDataSet *DataSet);
    void FisaMasNewRecord(TDataSet *DataSet);
    void FisaMas1AfterOpen(TDataSet *DataSet);
    void FisaMas1NewRecord(TDataSet *DataSet);
    // Asks for a reception-note number and moves the browse to the first document of this type it has.
    void CautareDupaNir(TObject *Sender);
    // Gives back the number a new document held (as the cancel starts).
    void IntrTableBeforeNetCancel(TObject *Sender);

    // The browse text of a kind's view, its key-filtered text and its flags, from the session and the constants.
    void Make_Sql_View_Documente(TQlvDBDataViewInfo *V);
    // What the texts of view V read: the session's, or ContextImpus when it is set.
    TContextViewsIntrari ContextViews(TQlvDBDataViewInfo *V);
    const TContextViewsIntrari *ContextImpus = nullptr;
    // The select-list fragment of the invoice extension columns ("" without any).
    String Lista_Coloane_IntrariF() const;
    void AddColConfigIntrariF(TObject *Sender);
    void VMIC_INTRARI_LA_GRAMADACustomizeSqlText(TObject *Sender);
    void V_OBLIGATII_STINSECustomizeSqlText(TObject *Sender);
    void ViewMicDiscounturiCustomizeSqlText(TObject *Sender);
    void V_Intrari_F_DVICustomizeSqlText(TObject *Sender);
    void View_Mic_Intrari_AECustomizeSqlText(TObject *Sender);
    void ViewMicCombustibilCustomizeSqlText(TObject *Sender);
    // Formats "ValDoc" (and "Valoare" when asked) of a view's dataset and masks them in its search grid when the
    // user may not see values; Curent: the grid of the view IntrTable is browsed through, else V's own.
    void FormateazaValori(TQlvDBDataViewInfo *V, TDataSet *DataSet, bool CuValoare, bool Curent);
    std::unique_ptr<TStringList> Coloane_IntrariF;
    // the extension columns of the configurable tables "INTRARIF" and "INTRARIAE" and their predefined values
    std::unique_ptr<TQlvDBSQLTable> InfoIntrariF, InfoIntrariF_Predef, InfoIntrariAE, InfoIntrariAE_Predef;
    // the extension tables of the header and of the lines (IntrariF ... IntrFAst, IntrariF1 ... Intr1FAst)
    std::vector<TQlvDBDetailTable *> ExtensiiAntet, ExtensiiLinii;

    // ---- save, cancel and deletes (NIntrariDBSave.cpp) ----
    // The accelerator of the window that edits the document (none: no wizard runs).
    TAcceleratorObj *Accelerator = nullptr;
    // the window's advance and guarantee storno objects (none: a deleted storno line breaks no links)
    TStornoAvans *StornoAvans = nullptr;
    TStornoGarantie *StornoGarantie = nullptr;
    bool WizRunning() const;
    // Tells the server the number and book the document had before the change ((0, 0) for a new one).
    void SetNrDocInitial(double NrDoc, int64_t CarnetDoc);
    // Every article the document received has one price (to 6 decimals); shows the first that has two.
    bool PretUnic();
    // Warns when the document received articles at prices other than the stock still held of them.
    void CheckAtentionareModiPret();
    void IntrTableBeforeNetAppend(TObject *Sender);
    void IntrTableAfterNetAppend(TObject *Sender);
    void IntrTableBeforeNetEdit(TObject *Sender);
    void IntrTableAfterNetEdit(TObject *Sender);
    void IntrTableBeforeNetPost(TObject *Sender);
    void IntrTableAfterNetPost(TObject *Sender);
    void IntrLinkAfterPost(TDataSet *DataSet);
    // The ordered checks of a save; a refusal shows its message and aborts silently.
    void IntrTableValidatePost(TObject *Sender, bool &CanPost);
    // The line walk of the save: refuses at the first line that breaks a rule, sums the values and VAT.
    void CheckIntrari1(bool &CanPost, double &ValTotala, double &TVATotal, double &SuplimTVANeded);
    // The expiry dates of a line's received positions and serials: a missing one refuses, one before the
    // document's date warns (and refuses unless TipValidTG is 2).
    void DoValidareTG(bool &CanPost, int64_t CodIntr1);
    // A hand-over line stays within its production order's quantity and tolerance ProcNPCMD.
    bool CheckPredariProc(int64_t CodIntr1);
    // The supplier is the article's producer, or a supervisor approves.
    bool IntrareDeLaProducator(int64_t CodObiect);
    // The reception notes, deliveries and received positions of the save; the supplement left undistributed
    // (the header's supplements and transport and the lines' non-deductible VAT) must end at 0.
    void CheckNIR(bool &CanPost);
    void CheckLIVR(bool &CanPost);
    void CheckNirStoc(bool &CanPost, double SuplimTVANeded);
    void CheckNirSer(bool &CanPost, TDataSet *Poz);
    // A received position names a location when its reception's management unit keeps locations; the message
    // unless K_Loc (MesajLocatii) is 3, false only when it is 2.
    bool TestLocatieValida(TDataSet *Poz, int64_t K_Loc);
    // The serial is already received for the article, in this save or by another input document (shown).
    bool SeriaEsteFolosita(int64_t CodObiect, const String &Serie, const String &DenObiect);
    std::set<String> SeriiValidate;
    // What later documents took from the document must stay covered; each shows its refusal.
    bool ValidareStocNegativ();
    bool ValidareStocSerNegativ();
    bool ValidareNesositeNegative();
    bool ValidareStinseMaiMult();
    bool ValidareProcPerisab();
    bool ValidareFActAsteptareSinseMaiMult();
    bool ValidareImbMFStinseMaiMult();
    // The delivered totals of an operated document: recorded for the average-price propagation, each with its
    // management unit, accounting type and resolved stock.
    void CheckLivrTot(bool &CanPost);
    // A received position's markup against the article's minimum; below it warns, and by AdaosNir 1 needs one
    // supervisor's approval per save.
    void CheckDepasireAdaos(bool &CanPost, TDataSet *Poz);
    // The default selling price of the object in the document's currency, without VAT; 0 when it has none.
    double GetPretVanzareImplicit(int64_t CodObiect);
    int64_t CodPersDeblocare = 0;
    // ---- checks of the save over header, links, receptions, due dates, fixed assets, hand-overs and contracts
    // (NIntrariDBSaveChecks.cpp); "stop" ones show their message and abort silently ----
    void CheckMaster(bool &CanPost);
    void CheckIntrLink(bool &CanPost);
    // The input delivery note that owns the line is not operated.
    bool AvizNeoperat(int64_t CodLinieAviz);
    bool AvertizareBlocat();
    void CheckModificareCurs(bool &CanPost);
    void CheckNumarDataAviz(bool &CanPost);
    // A document made from weighing tickets whose delegate or partner changed asks before it updates them.
    bool CheckBCAR();
    // A private-person supplier has a health-insurance symbol in the working month.
    bool PersAreCASOk();
    // No stock position the document delivers from ends with more delivered than received (other users' saved
    // deliveries and their locks counted).
    bool ValidareLivrariDinStocNegativ();
    // A return on an input delivery note takes a consignment position of another supplier bought on a note.
    bool IncoerentaFurnCustodie();
    // Every reception goes to the management unit fixed on its supplier-order line (each offence shown).
    bool GestNIRDepeComanda();
    bool DocumentDejaStins();
    bool ConditieAccesImportDate();
    void CheckTipPlata(bool &CanPost);
    bool SchimbareSemnObligatiiStinse();
    bool TestImbCuMifixOblige();
    bool TestImbBefore();
    bool TestBugeteMF();
    // 0 within budget, 1 dated before the budget, 2 over budget, 3 no approved budget; for the current line.
    int32_t DepasireBuget(TDataSet *Linie);
    bool TestModificariMF();
    void CheckFlagMifix();
    bool ValidareDateConfirmare();
    bool ValidareColetePeDL();
    bool TestIndex();
    bool IAccidentala(int64_t CodLinieComanda);
    bool CheckConsConfPred();
    void VerificaModificariPredari();
    void AlertPretZero();
    bool CheckCantFractionar();
    void CheckDepasireCantContract(bool &CanPost);
    void FillCodContract();
    bool AllItemsDecl394();
    bool existaLiniiTaxareInversa();
    void CheckCC();
    // The obligations of the save (steps of the due dates, the supplier obligations against the payable amount,
    // the delivery notes' obligations, settlements that no longer fit); stops on the first that refuses.
    void ValidareObligatii(bool &CanPost, bool Leasing);
    // The supplier obligation takes its terms from the articles' payment terms.
    void CheckScadentePeArticole();
    // the window's obligations of the document and of its delivery notes, and whether it computes due dates by
    // article (none: no obligations are checked)
    TObligPIF *Scadente = nullptr;
    TObligAvize *ObligAvizeFurn = nullptr;
    bool ScadenteAutomate = false;
    // A document saved with no window (an import, a program's own save) gets the supplier obligations the window's
    // due-date object writes: the module makes that object itself, over its own tables, as the window fills it.
    void ScadenteFaraFereastra();
    std::unique_ptr<TObligPIF> FScadenteProprii;
    // The prices the firm knows for the lines of the save: the offer rule and the offer and inter-subunit rows
    // read once before the walk, then each line against them and against the last purchases and the reference
    // price; a zero price warns once (and refuses by PretZeroIntr).
    void PregatestePreturi();
    void CheckPreturiLinie(bool &CanPost, TDataSet *Linie);
    bool DiferentaPretOferta(TDataSet *Linie, double PretOferta, int64_t MonedaOferta);
    void CheckPreturiZero(bool &CanPost);
    std::map<int64_t, std::pair<double, int64_t>> OfertaFurn;
    bool AreOfertaFurn = false;
    std::vector<std::array<double, 3>> IesSubunit;
    // The records of one line for the barcode terminals (the exchange object's line handler), and the export of
    // a saved document's lines into its kind's exchange folder.
    void OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *Linie, TDataSet *RecObj);
    void SalvareBCS();
    // for input delivery notes, per line code: one flag per reception of the line, "1" on a fixed-asset account
    std::map<String, std::vector<String>> ValidareMF;

    // what the line walk leaves for the rest of the save
    double MasaET = 0, ValET = 0;
    bool EtranspAplicabil = false;
    bool allPositiveVal = true, allNegativeVal = true, allNegativeStorno = true;
    String sLastFind;

    void IntrTableBeforeNetDelete(TObject *Sender);
    void IntrTableAfterNetDelete(TObject *Sender);
    // The current line of DataSet may be deleted (each refusal is shown).
    bool StergereValidaIntrari1(TDataSet *DataSet, bool ValidareCheltAvans);
    void StergeDinIntrLink(int64_t CodIntr1);
    void StergeDinIntrAsteptLink(int64_t CodIntr1);
    void StergeDinIntrProdLink(int64_t CodIntr1);
    // Fixed-asset descriptions exist for a stock position the document received (the refusal is shown).
    bool DetaliiMifix();
    void Intrari1BeforeDelete(TDataSet *DataSet);
    void NIRBeforeDelete(TDataSet *DataSet);
    void NirStocBeforeDelete(TDataSet *DataSet);
    void NirSerBeforeDelete(TDataSet *DataSet);
    void NirSerBeforeEdit(TDataSet *DataSet);
    void LivrBeforeDelete(TDataSet *DataSet);
    void LivrTotBeforeDelete(TDataSet *DataSet);
    void Livr1BeforeDelete(TDataSet *DataSet);
    void IntrLinkBeforeDelete(TDataSet *DataSet);

private:
    void ElibereazaCarnete();
    void LeagaSalvarea();
    void CreeazaViews();
    // -- the positions' management units of a save, read once for all its positions (NIntrariDBSave.cpp): the
    // name of each unit that keeps locations, none for one that keeps none
    std::map<int64_t, std::optional<String>> LocatiiGest;
    void CitesteLocatiiGest();
};

// The input delivery-note line is already taken into a customs-import document.
bool ExistaLinkDVI(int64_t CodIntr1);

// The display format of line prices for a number of price decimals (firm constant ZecPUIntrari).
String FormatPUIntrari(int64_t ZecPUIntrari);

// The date a new reception note of a document dated DataDoc starts with, by firm constant SysDateNIR: Acum is
// the moment of asking (its time kept when OraDoc), Lucru the working month; 0 when it starts empty.
TDateTime DataReceptieNoua(TDateTime DataDoc, int64_t SysDateNIR, bool OraDoc, TDateTime Acum, int32_t LucruAn,
                           int32_t LucruLuna);

// A new serial row of a receipt under its stock line: typed in the document (CodSerie -1), state 1, the stock
// line's parity and expiry, one piece when the line has one serial per piece.
void CompleteazaSerieNoua(TDataSet *Ser, TDataSet *Stoc);

// The article-object codes of a fuel constant's text as a list for SQL: 64-bit codes separated by ","; an
// empty text gives "0". Anything else is refused with a message naming the constant, so the text never reaches
// the SQL as it stands.
String CoduriCombustibil(const String &Simbol, const String &Valoare);
// The fuel articles of the firm: "ArtStocCombustibil", or "ArtServCombustibil" when that is empty.
String ArticoleCombustibil();

// Opens an input document of a type by its code through V_LISTA_INTRARI, the module left allocated and
// pointed at by IntrariDB; false when the list has no such document.
bool DeschideIntrare(int64_t CodIntr, int32_t TipDoc, bool AutoEdit);

// The document registry's row of every input type: the module over V_LISTA_INTRARI, its kind flags from the
// function code, the window found by its class name "TFrmIntrari". A type that has a row keeps it.
void InregistreazaIntrari();

extern TIntrariDB *IntrariDB;
