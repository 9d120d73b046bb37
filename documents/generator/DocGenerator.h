#pragma once
// Documents made by program code: a generator clears its family's per-session working tables, loads an existing
// document into them when given one, lets its caller fill them row by row (new rows take keys -1, -2, ...) and
// posts them through the family's server package. The transaction is the caller's: generators never commit
// around their post.

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class TDataSet;
class TKConst;
class TRefacCompensCursors;
class TRefacIesCursors;
class TRefacMifixCursors;
class TRefacNCCursors;
class TToolsBase;
class TRefacIntrCursors;
class TToolsIes;
class TToolsIntr;
class TMemTable;
class TObligAvize;
class TObligPIF;
class TObligPIFElement;
class TStornoAvans;
class TQlvDBModule;
class TQlvDBSQLTable;
class TQlvSQLConnection;

// The operation code by which a server package knows a document comes from program code.
int32_t TipOp_Import();

// Empties the working table of every detail table of the module on the main connection; a table that cannot be
// emptied is passed over.
void Clear_Detalii(TQlvDBModule *aDataModule, bool DoCommit);

namespace docgen
{
// The working tables of one generator, kept in the order they were opened.
class TTabeleLucru
{
public:
    explicit TTabeleLucru(TQlvSQLConnection *Conexiune) : FConexiune(Conexiune) {}
    ~TTabeleLucru();
    // Opens "SELECT * FROM <Tabela>" with cached updates; Goleste empties the server table first (with commit).
    TQlvDBSQLTable *Deschide(const String &Tabela, bool Goleste = false);
    // Empties the rows held locally by every table but the ones named; the server tables are not touched.
    void GolesteLocal(const std::vector<TQlvDBSQLTable *> &Pastrate = {});
    // Writes the cached rows of the tables, in the order given. A row the server refuses undoes its table's
    // write and raises an Exception naming the table: the document must not be posted without it.
    void Aplica(const std::vector<TQlvDBSQLTable *> &Ordine);
    TQlvSQLConnection *Conexiune() const { return FConexiune; }

private:
    TQlvSQLConnection *FConexiune;
    std::vector<std::unique_ptr<TQlvDBSQLTable>> FTabele;
};

// Runs "<Pachet>.SP_POSTRECORDS"(Operatie, Id) and returns the id the server sends back.
int64_t PostRecords(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Operatie, int64_t Id);
// Runs "<Pachet>.SP_DELETERECORD"(Id); errors propagate.
void DeleteRecords(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Id);
// The same for a family whose generator reports nothing of a failed delete (the error is traced).
void DeleteRecordsTacit(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Id);
// The partner's monthly record for the working month as the table's one row: column 0 the partner, the other
// columns by name; nothing when the partner has none (or is 0).
void ScrieRecordPartener(TQlvDBSQLTable *Tabela, int64_t CodPart, TQlvSQLConnection *Conexiune);
// Every record of the journal tables takes the header's year, month and date ("An", "Luna", "DataDoc").
void DateJurnal(TDataSet *Antet, std::initializer_list<TDataSet *> Jurnale);
// Runs "BEGIN <PERFORM> <Pachet>.SP_LOCKRECORD(id); <PERFORM> <Pachet>.SP_GOTORECORD(id); END;".
void BlocheazaSiIncarca(TQlvSQLConnection *Conexiune, const String &Pachet, int64_t Id);
// A refused post as kept in EroareOracle: every line feed made two carriage returns.
String TextEroare(const String &Mesaj);

// The value an obligation object is told: under VAT regime 2 the VAT is not owed to the partner.
double ValoareObligatie(double Total, double TVA, int32_t RegimTVA);
// Imported due terms, in the order of their date, payment mode and cost centre.
struct TTermenImport
{
    double Valoare = 0;
    int32_t ModPlata = 0, CodCentru = 0;
    TDateTime Termen;
};
// One entry of a due-term list: "days|payment mode|cost centre|0" with its percent of the document's value.
struct TTermenProcent
{
    String Text;
    double Procent = 0;
};
// The terms an import stated as a due-term list: days from the document's date (fraction cut off); one term
// counts for 100 %, several for their share of the total.
std::vector<TTermenProcent> TermeneDinImport(std::vector<TTermenImport> Termene, TDateTime DataDoc,
                                             double TotalDoc);
// The imported due terms of a generator: "Valoare", "ModPlata", "CodCentru", "Termen", unique on the last three.
std::unique_ptr<TMemTable> CreeazaScadenteDinImport();
// The due terms of a generated document's main obligation element, then its check: the imported terms when there
// are any, else the lines' payment terms when due dates are automatic; a single obligation row takes TipPlata
// when that is above 1. What the check would abort does not stop the post.
void ScadenteDocument(TObligPIF *Obiect, TObligPIFElement *Principal, TMemTable *DinImport, bool Automate,
                      TDataSet *Linii, TDateTime DataDoc, double TotalDoc, int32_t TipPlata);
// Checks an obligation object from the journal, its abort not consulted.
void VerificaScadente(TObligPIF *Obiect);
// Where a header holds what every obligation object of its document is told.
struct TColoaneOblig
{
    const char *Cod, *Tip, *Data, *Partener, *Total, *TVA, *RegimTVA, *Moneda, *Curs;
};
// Tells the objects present the header's value, type, id, date, partner, currency and rate, in that order.
void AtribuieComune(TDataSet *Antet, const TColoaneOblig &C, std::initializer_list<TObligPIF *> Obiecte);
// Runs a post; a refusal (an Exception) answers false with its text kept as EroareOracle shows it.
bool PostSauEroare(const std::function<void()> &Post, String &EroareOracle);
} // namespace docgen

// Orders made by program code, through the order package.
class TGenerareComenzi : public TObject
{
public:
    // On the given connection (null: the main one). An id above 0 locks and loads that order; ForceCommit then
    // commits, so that the lock is the only thing the caller's transaction holds.
    TGenerareComenzi(bool ForceCommit, int64_t aCodDoc, TQlvSQLConnection *aConnection = nullptr);
    ~TGenerareComenzi() override;
    TGenerareComenzi(const TGenerareComenzi &) = delete;
    TGenerareComenzi &operator=(const TGenerareComenzi &) = delete;

    // Empties every table locally, so that one generator serves several orders in a row.
    void EmptyDataSets();
    // Writes the order; true with its id in RecID. A refused post or row raises, with RecID 0.
    bool DoPostRecord();
    // Deletes the order through the order package; database errors propagate (the caller reports them).
    void DeleteRecord(int64_t CodComanda);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    TQlvDBSQLTable *TmpComanda = nullptr, *TmpComanda1 = nullptr, *TmpLivr1 = nullptr, *TmpCmdProdMat = nullptr,
                   *TmpCmdProdMan = nullptr, *TmpRacREZ = nullptr, *TmpCmdLink = nullptr, *TmpCmdLivrLink = nullptr,
                   *TmpPlanifLink = nullptr, *TmpPreCmdLink = nullptr, *TmpComandaI1 = nullptr,
                   *TmpComandaL = nullptr, *TmpComandaL1 = nullptr, *TmpTermenecmd = nullptr;
    // The firm's user extension tables of orders; the generator touches them only where they exist.
    bool AreExtComandaI1 = false, AreExtComandaL = false, AreExtComandaL1 = false;

private:
    std::vector<TQlvDBSQLTable *> OrdineAplicare() const;
    docgen::TTabeleLucru FTabele;
};

// Output documents (invoices, delivery notes, consumption notes ...) made by program code, through the outputs
// package.
class TGenerareIesiri : public TObject
{
public:
    // Partner, document type, document id (0: a new one), connection (null: the main one), firm constants.
    TGenerareIesiri(int64_t aCodPart, int32_t aTipDoc, int64_t aCodDoc, TQlvSQLConnection *aConnection = nullptr,
                    TKConst *aKConst = nullptr);
    ~TGenerareIesiri() override;
    TGenerareIesiri(const TGenerareIesiri &) = delete;
    TGenerareIesiri &operator=(const TGenerareIesiri &) = delete;

    void EmptyDataSets();
    // Posts the document; true with its id in RecID, false with the server's refusal in EroareOracle.
    bool DoPostRecord();
    // Any error of the delete is dropped.
    void DeleteRecord(int64_t aRecID);
    void GetRecordIoPart();
    int32_t GetContorGeneral() { return --FContorGeneral; }
    // Brings every line, delivery total, delivery line and receipt position to parity one.
    void ADuDocLaParitateUnu();
    // Delivery lines delivered by value, of an accounting type that discharges no stock, take their article's
    // production project and recipe (or its recipe alone) and the intermediate account.
    void CheckSetRetete(int64_t ContIntermed);
    // Which obligation objects a document type gets: the client's obligations, those of delivery notes.
    static bool AreScadente(int32_t TipDoc);
    static bool AreObligAvize(int32_t TipDoc);
    // Whether a posted document of this header creates obligations.
    bool AreObligatii() const;
    // Delivers every "=" line from stock: deliveries from stock positions are kept, value-only ones rebuilt; what
    // stock cannot give becomes a value-only delivery of CodIoArtVal, or leaves CompletRezolvat false.
    // CodGestPrelAut -1 takes the management unit per line from GestLivrare ("CodGest" by line key); altManStoc,
    // when given, is the stock set picked from (it keeps what was taken in its "Rest").
    void DoPreluareAutomataStoc(int32_t CodGestPrelAut, TDataSet *altManStoc, bool &CompletRezolvat,
                                TDataSet *GestLivrare);
    // One stock row used by the delivery engine: a delivery total and a delivery line of the current line.
    void OnScrieLivrariIesiri(TDataSet *StocTbl, double aCant, double aCantUM1);

    TNotifyEvent BeforePostDocument, BeforePostOracleDoc;
    TQlvSQLConnection *FConnection = nullptr;
    TKConst *FKConst = nullptr;
    bool ScadenteAutomate = false, JurnalOK = false;
    int64_t RecID = 0, CodPart = 0;
    int32_t TipDoc = 0;
    int32_t CodIes1 = 0, CodLivrTot = 0, CodLivr1 = 0, CodLivrVal = 0, CodTransf1 = 0, CodNir = 0, CodNirStoc = 0,
            CodNirSer = 0, CodIntr1 = 0, CodDVI1 = 0, CodIntr = 0;
    int32_t CodModPlata = 0, TipPlata = 0, CodModPlata2 = 0;
    bool PreluareAutomataStoc = false;
    int32_t CodIoArtVal = 0, aDifPretVal = 0, aAreTvaNeexVal = 0;
    String EroareOracle;

    TQlvDBSQLTable *TmpIesiri = nullptr, *TmpIesiri1 = nullptr, *TmpIesDisc = nullptr, *TmpIntrari1 = nullptr,
                   *TmpIntrari = nullptr, *TmpIesLink = nullptr, *TmpIesiriExt = nullptr, *TmpIesiri1Ext = nullptr,
                   *TmpMonetarExt = nullptr, *TmpMonetar1Ext = nullptr, *TmpBonConsExt = nullptr,
                   *TmpBonCons1Ext = nullptr, *TmpIesProdLink = nullptr, *TmpMonetarLink = nullptr,
                   *TmpDiscMonetar = nullptr, *TmpTVAMonetar = nullptr, *TmpStingere = nullptr,
                   *TmpStingereInitial = nullptr, *TmpNir = nullptr, *TmpNirStoc = nullptr, *TmpNirSer = nullptr,
                   *TmpLivr = nullptr, *TmpLivr1 = nullptr, *TmpLivrVal = nullptr, *TmpLivrTot = nullptr,
                   *TmpModPlata = nullptr, *TmpModplata2 = nullptr, *TmpIOPartDoc = nullptr,
                   *TmpJurnalDoc = nullptr, *TmpJurnal1Doc = nullptr, *TmpRulajDoc = nullptr, *TmpGeneral = nullptr,
                   *TmpObligPIF = nullptr, *TmpObligPIFInitial = nullptr;
    // the posting engine's view of the working tables and the engine that builds the journal records
    std::unique_ptr<TRefacIesCursors> IesCursors;
    std::unique_ptr<TToolsIes> JurnTool;
    // the client's obligations (all types but 14, 15, 16, 20, 23) and those of delivery notes (20, 26); the
    // elements and the reversal of advances belong to their object
    std::unique_ptr<TObligPIF> Scadente;
    TObligPIFElement *ScadentaElemClient = nullptr, *ScadentaElemAvans = nullptr;
    std::unique_ptr<TObligAvize> ObligAvizeClient;
    TObligPIFElement *ElemAvizClient = nullptr;
    TStornoAvans *StornoAvans = nullptr;
    std::unique_ptr<TMemTable> ScadenteDinImport;

    // The obligation objects told the header's value, partner, date, currency and terms.
    void AtribuieScadente();
    // Due terms and checks of the obligation objects (after the journal records are built).
    void AnalizaScadente();

private:
    double CurataLivrari();
    void PreiaDinStoc(int32_t CodIoArt, double Cant, int32_t CodGestPrelAut, TDataSet *altManStoc,
                      bool &CompletRezolvat, TDataSet *GestLivrare);
    void MakelivrariValoriceIesiri(double Cant, int32_t CodIoArt, int32_t DifPret, int32_t AreTvaNeex,
                                   int64_t CodGest);
    void ScrieAntetLivrare();
    int64_t GestDinLivrare(TDataSet *GestLivrare) const;
    int32_t FContorGeneral = 0;
    docgen::TTabeleLucru FTabele;
};

// Input documents and customs declarations (type 5) made by program code, through the inputs package or the
// customs package.
class TGenerareIntrari : public TObject
{
public:
    // Supplier, document type, customs partner (0: none), document id (0: a new one), connection, constants.
    TGenerareIntrari(int64_t aCodPart, int32_t aTipDoc, int64_t aCodVama, int64_t aCodIntr,
                     TQlvSQLConnection *aConnection = nullptr, TKConst *aKConst = nullptr);
    ~TGenerareIntrari() override;
    TGenerareIntrari(const TGenerareIntrari &) = delete;
    TGenerareIntrari &operator=(const TGenerareIntrari &) = delete;

    void EmptyDataSets();
    // Posts the document; true with its id in RecID, false with the server's refusal in EroareOracle.
    bool DoPostRecord();
    // True when deleted; false with the refusal in EroareOracle.
    bool DeleteRecord(int64_t aRecID);
    void GetRecordIoPart();
    void GetRecordIoVama();
    int32_t GetContorGeneral() { return --FContorGeneral; }
    // Spreads the header's supplementary costs over the receipt stock positions by the header's key, adds their
    // non-deductible VAT, reprices them and brings the receptions' totals up to date. Running it again replaces.
    void DistribuieSupliment();
    // The package of the document type: customs declarations have their own.
    String Pachet() const;

    TQlvSQLConnection *FConnection = nullptr;
    TKConst *FKConst = nullptr;
    bool ScadenteAutomate = false, SkipAnalizaTermene = false;
    int32_t _CodIntr1 = 0, _CodNir = 0, _CodNirStoc = 0, _CodNirSer = 0, _CodLivr1 = 0, _CodDVI = 0, _CodDVI1 = 0,
            _CodLivrTot = 0, _CodLivrVal = 0;
    int32_t TipPlata = 0, TipDoc = 0;
    int64_t RecID = 0, CodPart = 0, CodVama = 0;
    String EroareOracle;

    TQlvDBSQLTable *TmpIntrari = nullptr, *TmpIntrari1 = nullptr, *TmpDVI = nullptr, *TmpDVI1 = nullptr,
                   *TmpIntrLink = nullptr, *TmpIntrariP1 = nullptr, *TmpIntrariP = nullptr,
                   *TmpIntrAsteptLink = nullptr, *TmpIntrProdLink = nullptr, *TmpStingere = nullptr,
                   *TmpStingereInitial = nullptr, *TmpNir = nullptr, *TmpNirStoc = nullptr, *TmpNirSer = nullptr,
                   *TmpLivr = nullptr, *TmpLivrVal = nullptr, *TmpLivr1 = nullptr, *TmpLivrTot = nullptr,
                   *TmpIOPartDoc = nullptr, *TmpIOVamaDoc = nullptr, *TmpJurnalDoc = nullptr,
                   *TmpJurnal1Doc = nullptr, *TmpFisaMas = nullptr, *TmpFisaMas1 = nullptr, *TmpRulajDoc = nullptr,
                   *TmpGeneral = nullptr, *TmpObligPIF = nullptr, *TmpObligPIFInitial = nullptr;
    std::unique_ptr<TRefacIntrCursors> IntrCursors;
    std::unique_ptr<TToolsIntr> JurnTool;
    // the supplier's obligations (types 1, 3, 4, 5, 9), the customs ones (5, over the customs partner's record)
    // and those of delivery notes (2); the elements and the reversal of advances belong to their object
    std::unique_ptr<TObligPIF> Scadente, ScadenteVama;
    TObligPIFElement *ScadentaElemFurn = nullptr, *ScadentaElemAvans = nullptr, *ScadentaElemVama = nullptr;
    std::unique_ptr<TObligAvize> ObligAvizeFurn;
    TObligPIFElement *ElemAvizFurn = nullptr;
    TStornoAvans *StornoAvans = nullptr;
    std::unique_ptr<TMemTable> ScadenteDinImport;

    // The obligation objects told the header's (and the customs declaration's) value, partner, date and terms.
    void AtribuieScadente();
    // Due terms and checks of the obligation objects (after the journal records are built).
    void AnalizaScadente();

private:
    // The default obligation of an unoperated document with default payment days.
    void ScrieObligatieImplicita();
    int32_t FContorGeneral = 0;
    docgen::TTabeleLucru FTabele;
};

// Offers made by program code, through the offers package.
class TGenerareOferte : public TObject
{
public:
    // ForceCommit commits the emptied working tables before anything is filled.
    TGenerareOferte(bool ForceCommit, TQlvSQLConnection *aConnection = nullptr);
    ~TGenerareOferte() override;
    void EmptyDataSets();
    // True with the offer's id in RecID; a refusal: false, RecID 0 and the message in EroareOracle.
    bool DoPostRecord();
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    String EroareOracle;
    TQlvDBSQLTable *TmpOferta = nullptr, *TmpOferta1 = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// Production reports made by program code, through the production reports package on the main connection.
class TGenerareRaportP : public TObject
{
public:
    explicit TGenerareRaportP(int64_t aCodDoc);
    ~TGenerareRaportP() override;
    void EmptyDataSets();
    // Whatever the operation asked, the package is told the report comes from program code; errors propagate.
    bool DoPostRecord(int32_t Operation);
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    TQlvDBSQLTable *TmpRaportP = nullptr, *TmpRaportP0 = nullptr, *TmpRaportP1 = nullptr, *TmpRaportP2 = nullptr,
                   *TmpRaportP3 = nullptr, *TmpManProdLink = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// Contracts made by program code, through the contracts package.
class TGenerareContracte : public TObject
{
public:
    TGenerareContracte(int64_t aCodDoc, TQlvSQLConnection *aConnection = nullptr);
    ~TGenerareContracte() override;
    void EmptyDataSets();
    // The contract of the current header row; errors propagate.
    bool DoPostRecord();
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    TQlvDBSQLTable *TmpContract = nullptr, *TmpContract1 = nullptr, *TmpContract2 = nullptr, *TmpContract0 = nullptr,
                   *TmpContractT = nullptr, *TmpContractL = nullptr, *TmpContractV = nullptr, *TmpContractC = nullptr,
                   *TmpContractSedii = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// Parcels made by program code (the receipt-packages window, the batch invoice generator), through the parcels
// package on the main connection.
class TGenerarePachet : public TObject
{
public:
    TGenerarePachet();
    ~TGenerarePachet() override;
    void EmptyDataSets();
    // True with the parcel's id in RecID; a refusal: false, RecID unchanged, the message kept in EroareOracle
    // for a caller that shows it.
    bool DoPostRecord();

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    String EroareOracle;
    TQlvDBSQLTable *TmpPachete = nullptr, *TmpPachete1 = nullptr, *TmpPacheteObj = nullptr, *TmpPacheteObjL = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// Recipes made by program code (spreadsheet imports), through the recipes package; the package is told whether
// its post ends committed.
class TGenerareReteta : public TObject
{
public:
    // An id other than 0 loads that recipe (a failed load leaves the tables empty); RecID stays 0 either way.
    TGenerareReteta(int64_t aRecID, bool CuCommit, TQlvSQLConnection *aConnection = nullptr);
    ~TGenerareReteta() override;
    void EmptyDataSets();
    // Whatever the operation asked, the package is told the recipe comes from program code. A refusal: false,
    // RecID unchanged, the message in EroareOracle.
    bool DoPostRecord(int32_t Operation, bool CuCommit);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    String EroareOracle;
    TQlvDBSQLTable *TmpProdComp = nullptr, *TmpProdGest = nullptr, *TmpProdMat = nullptr, *TmpProdRez = nullptr,
                   *TmpProdMan = nullptr, *TmpProdSDV = nullptr, *TmpProdNorme = nullptr, *TmpNormeMat = nullptr;

private:
    void SetDoCommit(bool Valoare);
    docgen::TTabeleLucru FTabele;
};

// Sales opportunities made by program code (marketing campaigns), always new ones, on the main connection.
class TGenerareOportunitati : public TObject
{
public:
    explicit TGenerareOportunitati(int64_t aRecID = 0);
    ~TGenerareOportunitati() override;
    void EmptyDataSets();
    // A refusal: false, RecID unchanged, the message in EroareOracle.
    bool DoPostRecord(int32_t Operation);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    String EroareOracle;
    TQlvDBSQLTable *TmpOportunitati = nullptr, *TmpOportunitati1 = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// Promotions made by program code (imports), through the promotions package.
class TGenerarePromotii : public TObject
{
public:
    TGenerarePromotii(bool ForceCommit, TQlvSQLConnection *aConnection = nullptr);
    ~TGenerarePromotii() override;
    void EmptyDataSets();
    // A refusal: false, RecID 0 and the message in EroareOracle.
    bool DoPostRecord();
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    String EroareOracle;
    TQlvDBSQLTable *TmpPromo = nullptr, *TmpPromo1 = nullptr, *TmpPromosub = nullptr, *TmpPromoPart = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// Sales targets of agents made by program code (imports), through the targets package.
class TGenerareTarget : public TObject
{
public:
    TGenerareTarget(bool ForceCommit, TQlvSQLConnection *aConnection = nullptr);
    ~TGenerareTarget() override;
    void EmptyDataSets();
    // A refusal: false, RecID 0 and the message in EroareOracle.
    bool DoPostRecord();

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    String EroareOracle;
    TQlvDBSQLTable *TmpTarget = nullptr, *TmpTarget1 = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// Compensations (document type 28) made by program code, always new ones, on the main connection: the journal
// records are built before the post.
class TGenerareCompensari : public TObject
{
public:
    TGenerareCompensari();
    ~TGenerareCompensari() override;
    void EmptyDataSets();
    // Errors (of the journal or of the post) propagate.
    bool DoPostRecord();
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    TQlvDBSQLTable *TmpCompens = nullptr, *TmpGeneral = nullptr, *TmpObligDebit = nullptr, *TmpObligCredit = nullptr,
                   *TmpStingereDebit = nullptr, *TmpStingereCredit = nullptr, *TmpJurnal = nullptr,
                   *TmpJurnal1 = nullptr, *TmpRulaj = nullptr;
    std::unique_ptr<TRefacCompensCursors> Cursors;
    std::unique_ptr<TToolsBase> JurnTool;

private:
    docgen::TTabeleLucru FTabele;
};

// Fixed-asset documents made by program code, on the main connection: the journal records are built before the
// post.
class TGenerareMifix : public TObject
{
public:
    TGenerareMifix(int32_t aTipDoc, int64_t aCodDoc);
    ~TGenerareMifix() override;
    void EmptyDataSets();
    // Errors propagate.
    bool DoPostRecord();

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    int32_t TipDoc = 0;
    TQlvDBSQLTable *TmpMasterMifix = nullptr, *TmpMifix = nullptr, *TmpMifixTransf = nullptr, *TmpFisaMF = nullptr,
                   *TmpJurnalDoc = nullptr, *TmpJurnal1Doc = nullptr, *TmpRulajDoc = nullptr;
    std::unique_ptr<TRefacMifixCursors> Cursors;

private:
    docgen::TTabeleLucru FTabele;
};

// Accounting notes (document type 35) made by program code, always new ones: the journal records are built before
// the post and take the note's year, month and date.
class TGenerareNC : public TObject
{
public:
    TGenerareNC(bool ForceCommit, TQlvSQLConnection *aConnection = nullptr, TKConst *aKConst = nullptr);
    ~TGenerareNC() override;
    void EmptyDataSets();
    // A refused post raises, with RecID 0; a journal that cannot be built leaves the note without records.
    bool DoPostRecord();
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    TKConst *FKConst = nullptr;
    int64_t RecID = 0;
    TQlvDBSQLTable *TmpNC = nullptr, *TmpNC1 = nullptr, *TmpGeneral = nullptr, *TmpObligPIF = nullptr,
                   *TmpJurnal = nullptr, *TmpJurnal1 = nullptr, *TmpRulaj = nullptr;
    std::unique_ptr<TRefacNCCursors> Cursors;
    std::unique_ptr<TToolsBase> JurnTool;

private:
    docgen::TTabeleLucru FTabele;
};

// Retail invoices of the touch point of sale made by program code, on the main connection.
class TGenerareFacturaRetail : public TObject
{
public:
    // An id above 0 locks and loads that invoice; ForceCommit then commits.
    TGenerareFacturaRetail(int64_t aCodDoc, bool ForceCommit);
    ~TGenerareFacturaRetail() override;
    void EmptyDataSets();
    // A refused post raises, with RecID 0.
    bool DoPostRecord();
    void DeleteRecord(int64_t aRecID);

    TQlvSQLConnection *FConnection = nullptr;
    int64_t RecID = 0;
    TQlvDBSQLTable *TmpIesiriRetail = nullptr, *TmpIesiri1Retail = nullptr, *TmpModplataIesRetail = nullptr;

private:
    docgen::TTabeleLucru FTabele;
};

// The session identity of the main connection copied onto another connection's server session (a generator's
// own session under the application account): true when the server procedure ran. Mute leaves out the message.
bool SetFirmaNameOnServer(TQlvSQLConnection *aConnection);
bool SetUserID(TQlvSQLConnection *aConnection, bool Mute);
// The user name of aConnection's own session variables.
bool SetUserName(TQlvSQLConnection *aConnection, bool Mute);
bool SetLunaLucru(TQlvSQLConnection *aConnection, bool Mute);
// Rewrites an existing document through its generator, so that the server writes its journal afresh; types
// without a generator are passed over. Errors of the generator go on to the caller.
void RefaJurnalPeDoc(int64_t CodPart, int64_t CodDoc, int32_t TipDoc, int64_t CodVama);

namespace docgen
{
// The generators' own database session: the main connection's properties logged in with the application
// account, its session variables loaded and the main session's identity set on the server. Null when a setter
// fails (each has said so, but the firm-schema one).
std::unique_ptr<TQlvSQLConnection> SesiuneAplicatie(bool Mute = false);
} // namespace docgen
