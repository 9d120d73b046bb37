#pragma once
// The data module behind every stock output document (invoices, delivery notes, fiscal-receipt sales, export
// invoices, deliveries to subunits, consumption notes, invoicing of issued delivery notes, cash-register sales,
// stock decreases and increases): the working tables of one document, the browse views of the kinds, the defaults
// of a new document, the clean-up before the server posts it, and the save validation that may stop the post.
// The document type is the module's Tag.

#include "documents/outputs/IesiriCols.h"

#include "framework/data/QlvDBDataModule.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Dialogs.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TCarnetDoc;
class TDataSet;
class TDetaliiETObj;
class TQlvDBDataViewInfo;
class TQlvDBDetailTable;
class TQlvDBMasterTable;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TQlvDocStatus;
class TStringList;

// What the form that edits the document gives the module (the sales document form implements it). The module
// reaches the form only through IesiriEditForm; every member has a harmless default.
class TObligPIF;

class IIesiriEditForm
{
public:
    virtual ~IIesiriEditForm() = default;
    // the texts of the form's remarks and voucher-number boxes
    virtual String TextObs() const { return String(); }
    virtual String TextNrVoucher() const { return String(); }
    // the delivery engine's check that stock lines and their receipt details agree; Mesaj: why not
    virtual bool CoerentaKStoc_KNIRLIVR(String &Mesaj)
    {
        (void)Mesaj;
        return true;
    }
    // a custody delivery note gets one line and one delivery group per stock position
    virtual void ExpandNrLiniiDoc() {}
    // the agent lookup of the header; true when the user picked one
    virtual bool AlegeAgent() { return false; }
    // the sum of the client obligation's due-date values, and absorbing a difference into it
    virtual bool AreScadente() const { return false; }
    // The window builds the client's due dates from the lines' payment terms by itself.
    virtual bool ScadenteAutomateDoc() const { return false; }
    // The client's due dates spread over the lines' payment terms, when they call for it.
    virtual void ScadentePeArticole() {}
    virtual double SumaScadenteClient() const { return 0; }
    virtual void AjusteazaScadentaClient(double Diferenta) { (void)Diferenta; }
    virtual void ResetModuriPlata() {}
    virtual void RecalculeazaPretLinie(int64_t CodIes1) { (void)CodIes1; }
    virtual void StergeLivrariLinie(int64_t CodIes1) { (void)CodIes1; }
    // the document is one without VAT
    virtual bool DocumentFaraTVA() const { return false; }
    // the advance-storno object's check of settlements made from negative rests; false refuses
    virtual bool StornoAvansValidareStingeriDinRestNegativ() { return true; }
    // The window's advance (Garantie false) or guarantee reversal breaks the links of a reversed obligation.
    virtual void RupeLegaturiStorno(bool Garantie, int64_t CodObligStorno)
    {
        (void)Garantie;
        (void)CodObligStorno;
    }
    // the client obligations of delivery notes are cancelled (a custody delivery note has none)
    virtual void AnuleazaObligatiiAvizeClient() {}
    // the form made opaque again after a refused save from touch-screen reporting
    virtual void FaOpac() {}
    // the obligations object's clone of the journal lines, released before their refresh and built again after
    virtual void ReleaseClonaJurnal() {}
    virtual void CreazaClonaJurnal() {}
    // the discount object's clone of the lines, released before their refresh
    virtual void ElibereazaClonaDiscount() {}
    // the user's document settings the line checks weigh the lines against
    struct TSetari
    {
        bool PlusNotAllowed = false, FactInValuta = false;
        double DiscountPart = 0;
        int64_t ColDiscPart = 0, IesFaraCmd = 0, PartIesCuComanda = 0;
    };
    virtual TSetari SetariValidare() const { return {}; }
    // the delivery engine's balance kind (1: the balances with markup) and whether it is processing in bulk
    virtual int32_t KlaSold() const { return 0; }
    virtual bool PrelucrareBulk() const { return false; }
};

class TBCS;
class TSincronizari;

class TIesiriDB : public TQlvDBModule
{
public:
    TIesiriDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TIesiriDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);
    // its obligations and settlements stay its own beside another document open on the connection
    String GrupInstanta() const override { return "DOCUMENT"; }

    TQlvDBMasterTable *IesTable = nullptr;
    TQlvDBDetailTable *Iesiri1 = nullptr, *Iesiri1_Initial = nullptr, *Livr = nullptr, *Livr1 = nullptr,
                      *Livr1Initial = nullptr, *LivrTot = nullptr, *LivrVal = nullptr, *IesLink = nullptr,
                      *IesLinkInitial = nullptr, *IesProdLink = nullptr, *IesProdLinkInitial = nullptr,
                      *IESVALLINK = nullptr, *IESVALLINKINITIAL = nullptr, *PacheteLink = nullptr,
                      *PacheteLinkInitial = nullptr, *PacheteObjLink = nullptr, *General = nullptr, *ObligPIF = nullptr,
                      *OBLIGPIFINITIAL = nullptr, *Stingere = nullptr, *StingereInitial = nullptr, *IoPartDoc = nullptr,
                      *JurnalDoc = nullptr, *Jurnal1Doc = nullptr, *RulajDoc = nullptr, *ModPlata = nullptr,
                      *MODPLATA2 = nullptr, *IesDisc = nullptr, *DiscMonetar = nullptr, *TVAMonetar = nullptr,
                      *MonetarLink = nullptr, *CmdAvans = nullptr, *IESPUNCTE = nullptr, *Dezasamblari = nullptr,
                      *NIR = nullptr, *NIRSTOC = nullptr, *NIRSER = nullptr, *NirStoc1 = nullptr, *NIRSTOCINI = nullptr,
                      *IesiriEXT = nullptr, *Iesiri1EXT = nullptr, *MonetarExt = nullptr, *Monetar1Ext = nullptr,
                      *BonConsExt = nullptr, *BonCons1Ext = nullptr, *IESBF = nullptr, *IES1BF = nullptr,
                      *DIMINEXT = nullptr, *DIMIN1EXT = nullptr, *MARIRIEXT = nullptr, *MARIRI1EXT = nullptr,
                      *IESSUB = nullptr, *IES1SUB = nullptr, *Intrari = nullptr, *Intrari1 = nullptr;
    // browse views of the kinds and the list by type and code the document layer opens a document through
    TQlvDBDataViewInfo *V_IESIRI_FACT = nullptr, *V_LISTA_IESIRI = nullptr, *ViewMicAbon = nullptr,
                       *ViewMareDimin = nullptr, *V_LISTA_MARIRI_DIMIN = nullptr, *ViewIesiriValuta = nullptr,
                       *ViewIesiriSubunit = nullptr, *ViewMicSubunit = nullptr, *ViewIesiriConsum = nullptr,
                       *V_Iesiri_AE = nullptr, *V_IESIRI_FACTAVIZ = nullptr, *V_IESIRI_CF = nullptr;

    // while the header is open
    TCarnetDoc *CarnetIesiri = nullptr, *CarnetLivrari = nullptr, *CarnetCertif = nullptr;
    TQlvDocStatus *DocStatus = nullptr;
    TDetaliiETObj *DetaliiET = nullptr;
    int32_t TipDelegat = 0;
    bool CereTipDelegat = false;
    std::unique_ptr<TStringList> BonuriImportate, BonuriQlvRetail, RestRaportZ, CmdRestDiminuate, PMPObj,
        PMPObjInitial;
    // the output whose cash and bank settlements the deletion under way removes in its transaction; 0 for none
    int64_t StingeriTrezorDeSters = 0;
    // the value-tracked stock groups the document touches (management unit, article configuration, VAT fraction)
    struct TValoric
    {
        int64_t Gest = 0, CodIoArt = 0;
        double ProcTVA = 0;
    };
    std::vector<TValoric> Valorice;
    // Adds a group unless it is listed already.
    void AddValoric(int64_t Gest, int64_t CodIoArt, double ProcTVA);
    int64_t CodIes1Sters = 0;
    bool NewDoc = false;
    int32_t Operation = 0;
    bool SkipDatach_Emis = false;
    TDateTime LastDate = 0;
    int32_t MonedaTransf = 0, aMonedaTransf = 0;
    double aCursDoc = 0;
    bool NeedExtensieIesiriEXT = false;
    bool SkipDeleteIesLink = false, delMonFromOblig = false, delMonFromIesiri1 = false, ExistaStornoAvans = false;
    bool ValidareSerieUnica = false, ExistaCustodii = false, ExistaCustodieIntrare = false, ExistaIntermed = false,
         ExistaIntermedProd = false;
    bool FFaraCarnetDoc = false, FromEmulare = false, FromRaportareTouch = false;
    double ValoareInitiala = 0;
    int64_t OldPart = 0, OldLocatie = 0;
    // a document taken over from an order: only the lines marked for launch, and the order's partner and location
    bool FromComanda = false, NumaiCuLansare = false;
    int64_t DoarDePeComanda = 0, CodPartComanda = 0, CodSediuComanda = 0;
    IIesiriEditForm *IesiriEditForm = nullptr;
    // A document saved with no window (an import, a program's own save) gets the client obligations the window's
    // due-date object writes: the module makes that object itself, over its own tables, as the window fills it;
    // false when a settled obligation it would drop stops the save.
    bool ScadenteFaraFereastra();
    std::unique_ptr<TObligPIF> FScadenteProprii;
    // Who opened the document for the user (read by the sales window at show and first activation).
    // a packaging delivery note being filled by its generator
    bool inGenerareDocumente = false;
    bool FromContract = false, FromRaportare = false, FromFacturareAvans = false, BonConsFromCmdClient = false,
         FromUtilaje = false, GeneratDinBCAR = false, FromFAZ = false, SoldPeSediu = false;
    int64_t GestLivrare = 0;
    // the late-payment penalty percentage of the contract an invoice is generated from
    double ProcMajorari = 0;
    // the line source a generated consumption note takes its lines from (none: the note starts empty)
    TDataSet *TablaConsum = nullptr;
    // what a production report hands a consumption note besides: supplementary and equivalent materials, the
    // stock each material was taken from, the people reported, and whether the generator made the note
    TDataSet *TablaConsumSuplim = nullptr, *TablaEchiv = nullptr, *TablaRez = nullptr;
    // ---- default recipes and automatic stock discharge (NIesiriDBReteta.cpp) ----
    // The destination's value-tracked rows ("MG" 5, or every row in bulk) take their product's default project
    // and recipe; TMP_MANEVRA holds the articles served.
    void SetareRetetaImplicita(TDataSet *DestTable, bool DescarcareBulk);
    void SetRetetaImplicitaBulk(TObject *Sender);
    void DescarcareAutomataStoc(TObject *Sender);
    // The accounting type chosen among the value-managed ones (a test answers); unset: the list dialog.
    std::function<int64_t(TDataSet *Tipuri)> AlegeIoArtValoric;
    TStringList *ListaPers = nullptr;
    bool FromGenerator = false;
    // the sales window's recorded actions and e-invoice accelerator, and the posting object of the journal
    // (owned by the window while it lives)
    class TAcceleratorObj *Accelerator = nullptr;
    class TAccelXMLObj *XMLAccelerator = nullptr;
    class TToolsIes *JurnTool = nullptr;

    // What the validation shows and asks, answered by the user; the modal result. Tests answer it themselves.
    std::function<int(const String &Msg, TMsgDlgType Tip, const TMsgDlgButtons &Butoane, TMsgDlgBtn Implicit)>
        Mesaj;

    int32_t TipDocument() const { return int32_t(Tag()); }
    void ShowRecord(int64_t Cod, const String &FldName) override;
    void SetCurrentModuleVar(TIesiriDB *aModuleVar);

    // 0: no source link is to an order paid on the spot; 1: all are; 2: both kinds occur.
    int32_t ComenziCuPlataPeLoc();
    bool DinInventarFinalizat();
    bool MarfaNesosita(int64_t CodIes1);
    void PreiaSeriiInObs();
    void EmptyValorice();
    // Writes the restitution state Stare to the browse row of code Cod (the published menu handler's work).
    void Exemplar2(int64_t Cod, int32_t Stare);

    void IesTableAfterOpen(TDataSet *DataSet);
    void IesTableAfterClose(TDataSet *DataSet);
    void IesTableNewRecord(TDataSet *DataSet);
    void IesTableBeforeNetPost(TObject *Sender);
    void IesTableValidatePost(TObject *Sender, bool &CanPost);
    void LivrAfterOpen(TDataSet *DataSet);
    void LivrNewRecord(TDataSet *DataSet);
    void LivrTotAfterOpen(TDataSet *DataSet);
    void LivrTotNewRecord(TDataSet *DataSet);
    void LivrTotBeforeDelete(TDataSet *DataSet);
    void LivrTotAfterDelete(TDataSet *DataSet);
    void Iesiri1AfterOpen(TDataSet *DataSet);

    // ---- save validation ----
    // Header checks; false refuses the save.
    bool CheckMaster();
    // Line checks; false refuses the save.
    bool CheckIesiri1();
    // Delivery headers: book, number and date; a date before the document's is warned about.
    bool CheckLIVR();
    // Delivery rows and totals: orphans, expiry, correspondence with the lines, management units, accounting
    // types, value-tracked prices and the single-warehouse rule.
    bool CheckLivrTot();
    // The minimum markup of the current line's article against the purchase price of what it delivers; a breach
    // is reported, and with AdaosGenerator 1 needs a privileged approval. false refuses.
    bool CheckDepasireAdaos(double PretV);
    // the approving person the markup and credit approvals name (written to the header after the lines)
    int64_t PersAprobare = 0;
    // The gift of the current line meets its guarantee, expiry or serial condition on every delivery row.
    bool Valideaza_Conditii_Articol_Cadou();
    // What may still be sold under the line's promotion (or gift) after this line; negative when exceeded.
    double RestCantOptim(int64_t CodIes1, int64_t CodCadou, int64_t CodPromo1, double Cant);
    // the purchase value of the deliveries, for the save
    double ValoareAchizitie = 0;
    // The number is free in its book for invoices and delivery notes (other types: always).
    bool DocumentIesireUnic();
    // Removes the book's free-number entry of this number in a transaction of its own.
    void ElibereazaDinDocFree();
    // The value the obligations must cover: round(VALDOC - TVADOC) + round(TVADOC), VALDOC - TVADOC under reverse
    // charge, VALDOC for invoicing of delivery notes, each to 2 decimals.
    double ValoareDeAcoperit() const;
    // The sum of the lines' values computed on the server from the saved lines (for reconciliation).
    bool TestAcces();
    // Lines without a cost centre get the one of their article, account and management unit.
    void CheckCCLipsa();
    bool CheckTermM();
    void CheckCoerentaIesValLink();
    bool existaLiniiTaxareInversa();

    // Builds the journal records in place of the posting object of output documents; false refuses. Unset: the
    // posting object builds them.
    std::function<bool(TIesiriDB *)> HookPostings;

    // ---- deleting lines ----
    // Whether the current line of DataSet may be deleted; shows the reason when not.
    bool StergereValidaIesiri1(TDataSet *DataSet);
    void Iesiri1BeforeDelete(TDataSet *DataSet);
    // Delete every row of the link table that belongs to line CodIes1.
    void StergeDinIesLink(int64_t CodIes1);
    void StergeDinIesProdLink(int64_t CodIes1);
    void StergeDinIesValLink(int64_t CodIes1);
    void StergeDinPacheteLink(int64_t CodIes1);
    void StergeDinPacheteObjLink(int64_t CodIes1);

    // ---- settlement excess; each answers false after its message ----
    bool ValidareStinseMaiMult();
    bool ValidareStornateMaiMult();
    bool ValidareNesositeNegative();
    bool ValidareStingeriCmd();
    bool ValidareImbMFStinseMaiMult();
    bool ValidareIesValStinsMaiMult();
    // ---- stock ----
    bool ValidareLivrariDinStocNegativ();
    bool ValidareStocnegativLaData();
    bool ValidareStocNegativ();
    void CheckIncoerenteIesiriInRosu();
    // -- race: the positions the stock checks read, locked until the document is written
    void BlocheazaPozitiiStoc();
    // The document's own stock positions: locations, serial rows, journal impact, zero purchase prices. Aborts.
    void CheckNirStoc();
    // ---- links, obligations, payment modes, rate ----
    bool CheckIesLink();
    bool CheckDepasirIncasari_ValDoc();
    bool ModuriPlataValide();
    bool IncoerentaFurnCustodie();
    bool DocumentDejaStins();
    void CheckFlagMifix();
    bool AvertizareBlocat();
    bool CheckModificareCurs();
    bool ValidareStingeriDinRestNegativ();
    bool SchimbareSemnObligatiiStinse();
    // fixed-asset kinds of the delivery totals per line of a delivery note
    std::map<int64_t, std::vector<String>> MifixPeLinie;
    // ---- orders, promises, cash register ----
    bool ValidarePromise();
    bool GestLivrDepeComanda();
    bool ValidareComenziStinseMaiMult();
    bool ValidareAgentBonPeFactura();
    bool AllItemsDecl394();
    void VerificaModificariConsum();
    // The net production of a production order's material line is to be recomputed for a working month.
    // ---- quantities, cost centres, contracts ----
    bool CheckCantFractionar();
    void CheckCC();
    // Optim: the optimal contracted quantity. false: the save is to be aborted.
    bool CheckDepasireCantContract(bool Optim = false);
    // ---- prices and markups ----
    bool CheckPreturiZero();
    bool CheckAdaosMinDoc();
    void CheckNir();
    bool CheckIncoTerms();
    bool CheckAgPreturi();
    bool CheckAdaosNegativAviz();
    bool CheckBCAR();
    bool PrivilegiatChecked = false;
    // the sales value of the lines in national currency, for the document's markup
    double ValoareVanzare = 0;

    // The privileged approval of a change (table "IESIRI"): the approver's code, 0 when refused or nobody may.
    std::function<int64_t(const String &Camp, const String &OldV, const String &NewV, const String &Actiune)>
        AprobareCamp;
    int64_t Aprobare(const String &Camp, const String &OldV, const String &NewV, const String &Actiune);

    // the document as loaded for editing
    TDateTime DataInitiala = 0;
    double Curs_In = 0;
    int32_t Moneda_In = 0;
    bool FromColete = false, WizRunning = false, SuntPreturiPromo = false;
    // opened from the treasury: the collecting buttons of the sales window do nothing
    bool DinTrezorerie = false;
    int64_t CodEmulare = 0;

    // figures the line checks hand to the save
    double ETMasaRisc = 0, ETValRisc = 0;
    bool ETFaraPozitive = true, ETFaraNegative = true, ToateLiniileNegative = false;
    int32_t TipPartener = 0;

    // ---- detail datasets (NIesiriDBDetalii.cpp) ----
    // the highest local index of the lines; new lines continue after it
    int64_t LastIes1IndexLocal = 0;
    void Iesiri1NewRecord(TDataSet *DataSet);
    // The line limit of invoices and delivery notes (firm constant LiniiFactura); a refusal aborts silently.
    void Iesiri1BeforeInsert(TDataSet *DataSet);
    // A new line of an invoice or delivery note gets its extension row when the firm has line extensions.
    void Iesiri1AfterInsert(TDataSet *DataSet);
    // The invoiced quantity of the linked delivery-note line is held on the server while the invoice is edited.
    void IesLinkAfterPost(TDataSet *DataSet);
    // The local index of new lines starts after the highest one the document has.
    void ReiaIndexLocal();
    // The delivery positions from stock position CodNirstoc on other documents, Livr1Exceptie left out.
    int32_t GetNumarLivrariDinNirstoc(int64_t CodNirstoc, int64_t Livr1Exceptie);

    // ---- values of linked documents (NIesiriDBDetalii.cpp) ----
    double ValoareInitialaCMD = 0;
    double GetValoareComenzi();
    double ValoareAvizeFacturateIni();
    double GetValDocSitDatorii();
    double GetValTVASitDatorii();
    bool FacturareMajorari();
    bool NOT_ArticoleDinMajorari();
    bool ImbunatatireStinsa(int64_t CodIes1);
    // The registered value of the line's deliveries at a differing price, divided by the line's quantity Cant.
    double GetPretInregMediu(double Cant, int64_t CodIes1);
    void TVAMonetarAfterOpen(TDataSet *DataSet);

    // ---- creation and extension columns (NIesiriDBExt.cpp) ----
    bool ViewMareIesExt = false, ViewBCExt = false, KConstBlind = false, NeedExtensieIesiri1EXT = false;
    // the stock position being analysed (0 none): the delivered articles that took from it are marked in the grid
    int64_t CodLivr1Analizat = 0;
    int32_t WarnPuVanzPuInreg = 0;
    std::unique_ptr<TQlvDBSQLTable> InfoIesiriExt, InfoIesiriExt_Predef, InfoIesiri1EXT, InfoIesiri1Ext_Predef;
    std::unique_ptr<TStringList> Coloane_IesiriExt, TipColoane_IesiriExt, LookUpColoane_IesiriExt, Coloane_BCExt,
        TipColoane_BCExt, LookUpColoane_BCExt;
    void QlvDBModuleCreate(TObject *Sender);
    void QlvDBModuleDestroy(TObject *Sender);
    String Lista_Coloane_IesiriExt() const;
    String Lista_Coloane_BCExt() const;
    void AddColConfigIesiriExt(TObject *Sender);
    void AddColConfigBCExt(TObject *Sender);

    // ---- browse views (NIesiriDBViews.cpp) ----
    TQlvDBDataViewInfo *V_IESIRI_FACT_MULTI = nullptr, *V_IESIRI_EFACT = nullptr, *ViewMareMonetar = nullptr,
                       *V_IESIRI_FACT_EDITONERECORD = nullptr;
    // the subunit whose outputs ViewMicSubunit offers (0: any)
    int64_t SubunitateSursa = 0;
    // Rewrites the texts of one of the kind views for the session, the firm's constants and the module.
    void Make_Sql_Views(TQlvDBDataViewInfo *View);
    // What the texts read: the session's, or ContextImpus when it is set (the server is then not told the kind).
    struct TContextViews
    {
        bool Postgres = true;
        int32_t An = 0, Luna = 0;
        int64_t Subunitate = 0, SubunitateDoc = 0, UserID = 0, Agent = 0;
        bool DocUsers = false, DocUserCurent = false, DocAgent = false, ClaseArtDedicate = false;
        bool IesiriMasa = false, CmdObsPart = false, ShowIncas = false, ShowScadenta = false, DoarNeprel = false,
             EfactPF = false, ExistaIesiriExt = false, ExistaBCExt = false;
    };
    TContextViews ContextViews();
    const TContextViews *ContextImpus = nullptr;

    // ---- lookup and selection views (NIesiriDBViews.cpp) ----
    TQlvDBDataViewInfo *V_IESIRI_GENERATOR = nullptr, *VMIC_IESIRI_LA_GRAMADA = nullptr,
                       *V_OBLIGATII_STINSE = nullptr, *ViewMicPtTransp = nullptr, *ViewMicPtAmbCustDeleg = nullptr,
                       *View_Mic_AE = nullptr, *V_IesFaraIncasare = nullptr;
    // what the calling windows restrict the lookups to
    String FiltruI, FiltruT;
    int64_t FiltruPart = 0, FiltruSub = 0;
    void V_IESIRI_GENERATORCustomizeSqlText(TObject *Sender);
    void VMIC_IESIRI_LA_GRAMADACustomizeSqlText(TObject *Sender);
    void V_OBLIGATII_STINSECustomizeSqlText(TObject *Sender);
    void ViewMicPtTranspCustomizeSqlText(TObject *Sender);
    void ViewMicPtAmbCustDelegCustomizeSqlText(TObject *Sender);
    void ViewMicAbonCustomizeSqlText(TObject *Sender);
    void View_Mic_AECustomizeSqlText(TObject *Sender);
    void V_IesFaraIncasareCustomizeSqlText(TObject *Sender);

    // ---- saving and deleting (NIesiriDBSalvare.cpp) ----
    bool FacturaDinEmulareSalvata = false, SoferRAC = false, FaraAnLuna = false;
    // the server learns the document's number, book, certificate number and book as they were before the edit
    void SetNrDocInitial(double NrDoc, int64_t CarnetDoc, int64_t NrCertif, int64_t CarnetCertif);
    void IesTableBeforeOpen(TDataSet *DataSet);
    void IesTableBeforeClose(TDataSet *DataSet);
    void IesTableBeforeNetAppend(TObject *Sender);
    void IesTableAfterNetAppend(TObject *Sender);
    void IesTableBeforeNetEdit(TObject *Sender);
    void IesTableAfterNetEdit(TObject *Sender);
    void IesTableBeforeNetCancel(TObject *Sender);
    void IesTableAfterNetCancel(TObject *Sender);
    // the chain after the server stored the document
    void IesTableAfterNetPost(TObject *Sender);
    void SetFaraCarnetDoc(bool Valoare);
    int32_t GetCodInventar();
    int64_t GetLastIes1IndexLocal();
    // deleting the document and rows of its details
    void IesTableBeforeNetDelete(TObject *Sender);
    bool PotStergeDocAnulat();
    void IesTableAfterNetDelete(TObject *Sender);
    void Iesiri1AfterDelete(TDataSet *DataSet);
    void Livr1BeforeDelete(TDataSet *DataSet);
    void LivrBeforeDelete(TDataSet *DataSet);
    void NIRSTOCBeforeDelete(TDataSet *DataSet);
    void ObligPIFBeforeDelete(TDataSet *DataSet);
    void IesLinkBeforeDelete(TDataSet *DataSet);
    void IesProdLinkBeforeDelete(TDataSet *DataSet);
    void CurataLagaturiObligMonetar();
    // receipts taken into the document (central and workstations) and their pending links
    void GetFromBonLinkErr();
    // Intrari: the entries to keep pending (the whole list when none)
    void SaveInBonLinkErr(TStringList *Intrari = nullptr);
    void SolveBonuriImportate();
    void SolveBonPrelPeMonetarQlvRetail();
    void SeteazaFacturatPeQlvRetail();
    void ClearListaBonuriQlvRetail();
    // The workstation connection of an entry (database, schema); the retail synchroniser's unless a test sets it.
    std::function<std::unique_ptr<TSincronizari>(const String &Baza, const String &Schema)> ConexiunePost;
    // lines for the barcode terminals
    bool ExistaDirectorExportBCS();
    void SalvareBCS();
    void OnExportLinieLaBCS(TBCS *Sender, TStringList *List, TDataSet *FDocTbl, TDataSet *RecObj);
    // The exchange handler's columns mapped to the lines, and its per-line step for the kinds that adjust lines.
    void LeagaLiniiBCS(TBCS &Bcs, int32_t Tip);
    // the program folder where "BCSCodFiscal.dat" marks file names with the partner's fiscal code ("" : the
    // program's own)
    String DirectorProgram;
    // client orders behind the document and reduced restaurant orders
    void CheckInchidereLiniiComenzi();
    void CheckInchidereComenzi();
    void CheckDifSolicitatLivrat();
    void SolveCmdRestDiminuate();
    void ClearCmdRestDiminuate();

private:
    void LeagaSalvarea();
    void CheckCoerentaDocNou();
    void LeagaEmulareDeFactura();
    void CheckSolduriValorice();
    void CheckStocMinim();
    std::unique_ptr<TSincronizari> Post(const String &Intrare, String &Schema);
    void CreeazaViewsLookup();
    TQlvSQLConnection *Conexiune() const;
    void LeagaDetalii();
    void LeagaEvenimenteDetalii();
    // Formats the value columns of a view's dataset; with Ascunde the value column of the grid follows blind mode.
    void FormatValori(TDataSet *DataSet, bool CuVal, bool Ascunde, bool DoarExt);
    bool Intreaba(const String &Msg, TMsgDlgType Tip = mtConfirmation, TMsgDlgBtn Implicit = mbYes);
    void FaOpac(bool CanPost);
    // The rows of the current delivery total without their first (UM1) or second alternative-unit quantity: asked
    // about, the first computed on request; false refuses.
    bool CheckLivrUMAlt(bool UM1);
    // The first alternative-unit quantity of the current delivery row from the total's unit relation.
    void CalcPreluatUM1();
    // Asks whether to save a cash-register sale whose delivery takes another serial than the line sold.
    bool ContinuaSalvareSerie(int64_t SerieLinie, int64_t SerieRand);
    // Reports a fixed-asset detail of the month still open for a delivery total's stock positions.
    void CheckMifixRezolvat(int64_t CodLivrTot, int32_t An, int32_t Luna, const String &Den);
    // The correlated unit, quantity and price of the current line; false refuses.
    bool Corelatia(bool Operat, double Cant, double PU, const String &Den);
    // The rules of the current line; the flags and payload mass of the walk grow.
    bool RegulileLiniei(const String &kind, double cant, double pu, bool &DoarNestoc, bool &FacturaNegativa,
                        double &MasaProduse);
    void Arata(const String &Msg, TMsgDlgType Tip = mtError);
    void Urma(const String &Text);
    void ElibereazaCarnete();
    void CreeazaViews();
    // -- the lines' article lookups of a save, read once for all its lines (NIesiriDBValidare.cpp)
    struct TArticolLinii
    {
        bool Blocat = false, ValidPeLocatie = true, ValidCitit = false;
    };
    std::map<int64_t, TArticolLinii> ArticoleLinii;
    int SediuCuConditii = -1; // the header location's delivery conditions, -1 not read yet
    void CitesteArticoleLinii();
};

// Opens an output document of a type by its code through V_LISTA_IESIRI, the module left allocated and pointed
// at by IesiriDB; false when the list has no such document.
bool DeschideIesire(int64_t CodIes, int32_t TipDoc);

// The date a new output document is proposed with: by MemoZiIesiri (1 the last date when in the working month,
// else as 3; 3 today when in the working month; others none) when the user may date documents other than today
// (AltaZi), else today. 0 is no date.
TDateTime DataIesireNoua(int64_t MemoZiIesiri, bool AltaZi, TDateTime LastDate, TDateTime Azi, int32_t LucruAn,
                         int32_t LucruLuna);

// The remarks of an invoice with the form's remarks and voucher appended ("<EF<Obs:..><Voucher:..>EF>"), the old
// text cut so that the whole stays within 500 characters.
String ObsCuEditForm(const String &Obs, const String &TextObs, const String &TextVoucher);

// Whether a client may receive a new or changed sales document: credit limit, overdue invoices, value limits and
// the number of unpaid invoices; a blocking limit may be lifted by a privileged person (CodPersDeblocare, 0 when
// none). aIesTable is read by name (Custodie, CodLocatie, Partener, Moneda, DataDoc) and by its state.
// Aprobare answers the approvals (field, old, new, action) with the approver's code; unset, the dialog of
// privileged persons is shown.
bool ValidareCreditClient(bool DinGenerator, TDataSet *aIesTable, int64_t &CodPersDeblocare, double Curs,
                          double ValIni, double ValDoc, double ValTVA, bool NumaiAtentionare,
                          bool SchimbatDateAnaliza, int32_t LimitaCredCMD, double ValCmdPeDoc,
                          double ValAvizeFacturate,
                          const std::function<int64_t(const String &, const String &, const String &, const String &)>
                              &Aprobare = {},
                          const std::function<void(const String &)> &Atentionare = {});

// The correlated quantity and price of the current line of aDocTable (the lines); aTag the document type; eCant,
// ePret choose what is recomputed; aSkipDtCh is held set while the correlation clears the correlated columns.
void DoCorelatie(bool &aSkipDtCh, int32_t aTag, TDataSet *aMasterTable, TDataSet *aDocTable, TDataSet *aLivrTot,
                 TDataSet *aLivr1, bool eCant, bool ePret);
// The client offer price of an article object in a unit: the partner's offer before a general one; 0 when none.
double GetPretOferta(int64_t CodObiect, int64_t UMSec, int64_t Moneda, int64_t Part, int64_t Subunitate,
                     TDateTime DataRef);

// The document registry's row of every output type: the module over V_LISTA_IESIRI for the type, the window found
// by its class name "TFrmIesiri". A type that has a row keeps it.
void InregistreazaIesiri();

extern TIesiriDB *IesiriDB;
