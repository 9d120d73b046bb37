#pragma once
// The articles data module: the article catalogue's lookups that documents pick from (articles, the objects
// of the server session's current article, objects joined with their articles), the selection flags their
// queries apply and the handlers of the stock-information panel. Shared by use count through ArticoleDB.

#include "framework/data/QlvDBDataModule.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Classes.h"
#include "session/ConstGlobals.h"

#include <functional>

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TCanvas;
class TQlvDBMasterTable;
class TQlvDBDetailTable;
class TQlvDBDataViewInfo;
class TQlvDBSQLTable;
class TDetailAnLuna;
class TStringList;
// record defaults and lifecycle
class TArticolCard;
class TAcceleratorObj;
enum TQlvDBNetState : uint8_t;

// An article's defaults in one subunit, kept in TArticoleDB::DefaultList under the subunit code.
struct TDefaultRec : public TObject
{
    int64_t CodSubunit = 0, GestImplicita = 0, LocatieImplicita = 0, TipIOImplicit = 0;
};

// The display format of a price or monthly amount under an object's rounding code; empty for an unknown code.
String FormatRotunjire(int Rotunjire);

class TArticoleDB : public TQlvDBModule
{
public:
    TArticoleDB(TComponent *AOwner, TConnection *UseSQLConnection);
    ~TArticoleDB() override;
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    void ShowRecord(int64_t Cod, const String &FldName) override;

    TQlvDBMasterTable *NArtTable = nullptr;
    // The article's details; the object details show only the rows of ObiectCurent.
    TQlvDBDetailTable *NArt1 = nullptr, *NArtAtr = nullptr, *NAtrObj = nullptr, *NArtObj = nullptr,
                      *NArtObj1 = nullptr, *PRETM = nullptr, *Discount = nullptr, *DiscInterval = nullptr,
                      *DiscArt = nullptr, *CriteriiDisc = nullptr, *NARTCLI = nullptr, *NECHIV = nullptr,
                      *NArtAmb = nullptr, *NArtImplicite = nullptr, *PRETMAMB = nullptr, *NARTOBJSUBUNIT = nullptr,
                      *NartObjColet = nullptr, *CodExternAlternativ = nullptr, *CodInternAlternativ = nullptr,
                      *NARTDIM = nullptr, *NArtOpt = nullptr, *LangTrad = nullptr, *DiscPromoRetail = nullptr,
                      *NARTOBJEXT = nullptr, *NArtObjImp = nullptr;
    // Second masters over the article working table, behind the service, equivalent and packaging lookups.
    TQlvDBMasterTable *NartTableServ = nullptr, *NartTableEchiv = nullptr, *NartTableAmbalaje = nullptr;
    // The attribute values of an article's objects ("codart").
    TQlvDBSQLTable *DBSqlNatrObj = nullptr;
    TQlvDBDataViewInfo *ALT_ViewMicArtObjSimplu = nullptr;
    TQlvDBDataViewInfo *ViewMicNart = nullptr;     // articles
    TQlvDBDataViewInfo *ViewMicNartObj = nullptr;  // objects of the session's current article
    TQlvDBDataViewInfo *ViewMic_Obj_Art = nullptr; // objects joined with their articles

    // Row filters of the object lookups.
    bool DoarFacturabile = false, DoarObiecteCuStoc = false, DoarCantaribile = false, DoarProduseProprii = false,
         DoarServiciiPostVanz = false, DoarImbMF = false;
    bool DoarReturnabile = false, DoarComplexe = false, DoarArtStoc = false, DoarMF = false;
    // Column names of the object extension table, shown by the article-object lookup.
    std::vector<String> Coloane_NartObjExt;
    int64_t Clasa = 0, ClasaCurenta = 0;
    int64_t CodPart = 0, ClasaPart = 0; // the partner whose codes, names and prices the lookups show
    TDateTime DataReferinta;
    // A new article with several objects was saved: the chooser reopens its list on it.
    bool AdaugareArtCuAtribute = false;

    // ---- the loaded article ----
    int64_t ObiectCurent = 0; // every object detail is filtered on it
    int64_t TipSerImplicita = 0, ClasaImplicita = 0, GestImplicita = 0, TipIOImplicit = 0, UMImplicita = 0;
    int64_t OldCodUM = 0, CodObiectEditat = -1, LastCatPretI = 0;
    int32_t MaxIndexLocal = 0;
    bool flgFromValidare = false; // the save validation walks the objects: no scroll handling
    // Per-subunit defaults (TDefaultRec), keyed by the subunit code as text; exists while NArtTable is open.
    TStringList *DefaultList = nullptr;
    std::unique_ptr<TDetailAnLuna> Art1_DetailObj, ArtObj1_DetailObj;

    // The object's name from its attribute values in their order; "...fara atribute..." and false without.
    String GetNumeObiect(int64_t CodObiect, bool &AreAtribute);
    // Whether the loaded article has attribute rows.
    bool ArticolCuAtribute(int64_t CodArticol);
    void DefaultListEmpty();
    // The defaults list from the article's subunit rows, remembered on this workstation as well.
    void PreiaInDefaultList();
    void DescriereLunaraNoua(TDataSet *DataSet1, TDataSet *DataSet2);
    void DescriereLunaraNouaNart1(TDataSet *DataSet1, TDataSet *DataSet2);
    void FilterArtObj1TempTable(TDataSet *DataSet);
    void NArtObjAfterScroll(TDataSet *DataSet);

    // ---- grid colours of the views (Sender: the grid's dataset, else the view's own) ----
    static void ViewMareDrawACell(TObject *Sender, TCanvas *Canvas, int DataCol);
    static void ViewMicNartDrawACell(TObject *Sender, TCanvas *Canvas, int DataCol);
    static void ViewMicNartDrawTreeIcon(TObject *Sender, TCanvas *Canvas);
    static void ViewMic_Obj_ArtDrawACell(TObject *Sender, TCanvas *Canvas, int DataCol);
    static void ViewMicNartObjDrawACell(TObject *Sender, TCanvas *Canvas, int DataCol);
    // Inactive objects stay hidden unless the user's grid filter names the "Inactiv" column.
    static String ConditieInactiv(const String &FiltruGrila);
    // Before a view refreshes: with "ManualRefreshNart" the user's monthly flags go, so the copies are rebuilt.
    void DoBeforeRefreshView(TObject *Sender);

    // Handlers of the stock-information panel of the object lookups.
    void ShowStocInfo(TDataSet *DataSet, TComponent *InfoText, TDateTime RefDate, bool DetaliatStoc,
                      bool DetaliatRezervari, bool DetaliuPrevizionat, bool AlteSubunitati, int DoarGestiunea,
                      int DoarContul);
    void BeforeShowInfo(TObject *Sender);
    void ShowPretIntrare(TDataSet *DataSet);
    void ShowInfoPromise(TDataSet *DataSet, TDateTime RefDate, bool AlteSubunitati);
    void ShowInfoNesosite(TDataSet *DataSet, TDateTime RefDate, bool AlteSubunitati);
    void ShowEkiv(TDataSet *DataSet);

    // ---- saving the article ----
    // The save checks in their order; a refusal shows its message and ends in a silent abort.
    void NArtTableValidatePost(TObject *Sender, bool &CanPost);
    bool CodExternUnicNepostat(int64_t CodObiect, const String &CodExtern);
    void CheckUnicitati(int64_t CodObiect);
    void ValideazaUnicitateDenumire();
    void CheckUnicitatiNartAmb(int64_t CodObiect);
    void CodExtUnicCLI(int64_t CodObiect);
    void ValideazaPreturi(int64_t CodObiect);
    void CheckUMUtilizat();
    void CheckSchimbareTipArticol();
    void Check_D_uri();
    // Marks the postings of every stored object for a changed VAT, excise or tax code of the current interval.
    void JurnaleModificari();
    void WarnRelatieUM();
    // 1 or more when the account of the accounting type in the working month is one of the constant's accounts.
    int64_t EsteContPentru(int64_t TipIO, const String &Simbol);
    void TestProduseProprii();
    void RetineImplicite();
    // Releases the internal and external codes the user reserved.
    void DeblocheazaCoduri();
    // Before the save: which monthly caches the save changes (their flags reset for every user), whether prices
    // changed and whether a new article with several objects is being added.
    void NArtTableBeforeNetPost(TObject *Sender);
    void NArtTableAfterNetPost(TObject *Sender);
    bool NeedRefreshLunaFlags = false, NeedExportPretAlteSubunit = false;
    // ---- deleting ----
    void NArtTableBeforeNetDelete(TObject *Sender);
    // Refuses (silent abort after the message) an object in transactions or in the vehicle register.
    bool ObiectStergere(int64_t CodObiect, const String &DenObiect);
    // The deleted object's prices, attribute values, monthly rows and alternative codes; filters are kept.
    void StergeDetalii(int64_t CodObiect);
    int64_t CodObiectCurent = 0;
    // ---- batch codes ----
    // Fills the empty codes (CODEXTERN or CODINTERN) of the objects the browse view shows, never object 0.
    void GenerareCoduriEAN(const String &Camp, TBarCodeTip Tip);
    // Every object's code (CODEXTERN or CODINTERN) made unique by the server.
    void GenerareCoduriUnice(const String &Camp);
    // The service accounts of the listed services onto the working month's documents.
    void UpdateContServ();
    // The prefix prompt of the EAN-13 run: (title, prompt, text in/out), true when confirmed.
    std::function<bool(const String &, const String &, String &)> CerePrefix;
    // The advance accounts of a partner, comma separated; "-1" when none.
    static String ListaConturiAvans(bool Client, const String &ContClient, const String &ContFurn,
                                    const String &ContFurnS, const String &ContFurnC, const String &ContFurnN);
    bool CliFurn = false;
    String ContAvansPart();
    // ---- the smaller lookups ----
    TQlvDBDataViewInfo *ViewMicServicii = nullptr, *ViewMicAvans = nullptr, *ViewMicAmb = nullptr,
                       *ViewMicAmbPacking = nullptr, *ViewMicNARTOBJx = nullptr, *ViewMicNARTOBJMini = nullptr;
    int64_t codObiectPacking = 0, tipAmbalaj = 0;
    bool AduSiServicii = false, DoarArtCuTG = false, DoarCuStocMin = false, DoarCuMusaiCalitate = false;
    // ---- article browses, the stock-information and order-generator lookups ----
    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMareMF = nullptr, *ViewMicNArtObjINFO = nullptr,
                       *ViewMicGenCmd = nullptr, *ViewMic_Obj_Artx = nullptr, *V_LISTA_ART = nullptr;
    // The stock-information lookup keeps to the accounting types of "InfoStocIOAF".
    bool InfoStocFiltered = false;
    // The order generator's statistical class, web class and producer; 0 for any.
    int64_t ClasaS = 0, ClasaW = 0, CodProducator = 0;
    void ViewMareCustomizeSqlText(TObject *Sender);
    void ViewMareMFCustomizeSqlText(TObject *Sender);
    void ViewMicNartCustomizeSqlText(TObject *Sender);
    void ViewMicNartObjCustomizeSqlText(TObject *Sender);
    void ViewMicNArtObjINFOCustomizeSqlText(TObject *Sender);
    void ViewMicGenCmdCustomizeSqlText(TObject *Sender);

    // ---- record defaults and lifecycle of the article and its details ----
    // Set-up at creation: extension structures, the month's stock configuration, the object extension columns.
    void QlvDBModuleCreate(TObject *Sender);
    void QlvDBModuleDestroy(TObject *Sender);
    void NArtTableNewRecord(TDataSet *DataSet);
    void NArtTableAfterNetAppend(TObject *Sender);
    // Entering insert, or edit of an article without objects: the object "...fara atribute..." is added.
    void NArtTableNetStateChange(TObject *Sender, TQlvDBNetState OldState, TQlvDBNetState NewState);
    void NArtObjNewRecord(TDataSet *DataSet);
    void NArtObjAfterInsert(TDataSet *DataSet);
    void NArt1NewRecord(TDataSet *DataSet);
    void NArt1AfterInsert(TDataSet *DataSet);
    void NArtObj1NewRecord(TDataSet *DataSet);
    void NArtObj1AfterInsert(TDataSet *DataSet);
    void PRETMNewRecord(TDataSet *DataSet);
    // Fills a price row from its category (name, type label, type); false when the category is unknown.
    bool CompleteazaCategoriePret(TDataSet *DataSet, int64_t CodCatPret);
    // The type label of a price category type; empty for an unknown type.
    static String EtichetaTipCategorie(int Tip);
    // A new article takes one monthly interval per earlier VAT type of its subunit (or firm) differing from CodTVA.
    void CheckSchimbariTVA(int64_t CodTVA);
    // The current subunit-defaults row from the defaults list.
    void DoDefaults();
    void NArtAmbBeforeDelete(TDataSet *DataSet);
    void PRETMBeforeDelete(TDataSet *DataSet);
    void PRETMAfterScroll(TDataSet *DataSet);
    void AddColConfigNartObj(TObject *Sender);
    void PreluceazaCodBare(TObject *Sender);
    void ViewMicNArtObjINFOShowArhivaDoc(TDataSet *DataSet);
    // A caller's dataset whose "Denumire" names the new article and its first object.
    TDataSet *EFactNewArt = nullptr;
    String CodInternScanat, CodExternScanat;
    bool NeedExtensieNartObj = false, SkipShowDocFromInfoStoc = false, InCheckSubunitati = false;
    int32_t CodLimbaDenArt = 0;
    int64_t CodObiectDimensiuni = 0, CodObiectEkiv = 0;
    double ParitateEkiv = 0;
    String DenEkiv;
    TArticolCard *FrmArt = nullptr; // the article form, while open
    // The card's recorded-actions object (owned by the card, while open); a refused save stops its wizard.
    TAcceleratorObj *Accelerator = nullptr;
    // The window of the panel that comes with its own module: an object's promised (Promise true) or ordered
    // and not arrived quantities at a date.
    std::function<void(int64_t CodObiect, TDateTime Data, bool AlteSubunitati, bool Promise)> ArataInfoComenzi;
    // ---- the remaining lookups: vehicle service, equivalents, serials, stock for invoicing, packaging, medicines ----
    TQlvDBDataViewInfo *ViewMicServiciiAuto = nullptr, *ViewMicAuto = nullptr, *ViewMicEchiv = nullptr,
                       *ViewObiecteEchivalente = nullptr, *ViewMicArtCuSerii = nullptr, *ViewFacturareStoc = nullptr,
                       *ViewMicAmbalaje = nullptr, *V_Canamed = nullptr;
    // The vehicle-service articles of the firm constants, comma separated.
    static String ListaArticoleAuto();
    // The medicines catalogue: the server's view, on PostgreSQL one row per article built here.
    static String SqlCanamed();

private:
    void CreeazaCiclu();
    void CreeazaLookupuri();
    void CreeazaAlegeri();
    void CreeazaTabele();
    void DefaultListCreeaza();
    void FiltruClonaSubunit();
    // The two monthly prices shown with the decimals the current object's rounding gives.
    void FormatPreturiLunare();
    // The article-object lookup of documents over the object row source, its columns and conditions.
    void ViewMic_Obj_ArtCustomizeSqlText(TObject *Sender);
    // The filter the user typed in the search grid that shows the article table's view; empty when unreadable.
    String FiltruGrilaCautare() const;
    // " AND PROCTVA = <the document's VAT>" with a point; empty when the document sets none.
    static String FiltruTVA();
    // ---- article browses and lookups ----
    void CreeazaVederi();
    // The month's working copies brought up to date before a view reads them.
    void ConfigLuna();
    // NART's columns as "A.<col>" but the ones named; "A.*" on Oracle.
    String ColoaneNart(std::initializer_list<const char *> Fara);
    std::vector<String> FColoaneNart;

};

// The module instance while one is allocated, else null.
extern TArticoleDB *ArticoleDB;

// ---- one fact about an article object, each one query on the main connection ----

// The server session's object whose equivalents the equivalents view lists.
void SetObiectEchivalat(int64_t aObiect);
// Supply lead time in days: the subunit's setting whenever it has one (even 0), else the object's; 0 when none.
int32_t GetDurMaxAprov(int64_t CodObiect, int64_t CodSubunit);
// The object's own subunit default when above 0, else the article's subunit default; 0 when none.
int64_t GetTipContabilImplicit(int64_t CodObiect, int64_t CodSubunit);
int64_t GetGestImplicita(int64_t CodObiect, int64_t CodSubunit);
// The default list price in the subunit, in the currency CodMoneda gives (0 national); CodMoneda -1 and 0 when
// none.
double GetPretImplicitLei(int64_t CodObiect, int64_t CodSubunit, int64_t &CodMoneda);
// The list price of the price category of the person logged on as CodUser; as above when none.
double GetPretMByUser(int64_t CodObiect, int64_t CodSubunit, int64_t CodUser, int64_t &CodMoneda);
// The working month's reference price in national currency, with its currency and price in currency; 0 and
// the outputs untouched when the session's monthly object table has no row.
double GetPretRefMon(int64_t CodObiect, int64_t &CodMoneda, double &PretV);
// The default supplier of the object; 0 when none.
int64_t GetPartImpObj(int64_t CodObiect);
// The object's name at the partner; an empty or missing one falls back to the name at the partner's class.
String GetDenLaPartener(int64_t CodObiect, int64_t CodPart);
String GetObsObiect(int64_t Cod);
// The server's estimated output (Tip not 0) or input price, to four decimals.
double PretEstimat(int Tip, int64_t Art, int64_t Part, int64_t LocatiePart, int64_t Subunit, TDateTime DataRef);
