#pragma once
// The root of the posting engines: a family binds the document's tables (from its data module on save, from a
// rebuild cursor set otherwise), fills the line state, records each amount between a debit and a credit account
// nest with PutInBook, gathers the line's entries with AddToJurnColl and writes the document's journal, its
// compacted journal and the turnovers the change causes with SolveJurnal.

#include "documents/posting/RefacJurnCursors.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class TDataSet;
class TQlvDBModule;
class TQlvDBSQLTable;
class TQlvSQLConnection;
class TEvaluareTVA;
class TQlvTitleForm;

enum tlKind : int32_t
{
    tlNone,
    tlStoc,
    tlServiciu,
    tlAvans,
    tlDiscount,
    tlTaxeDVI,
    tlGarantie
};

// Column positions of the journal working tables (the server's column order).
constexpr int fTMP_JURNAL1_CODJURNAL1 = 0, fTMP_JURNAL1_CODDOC = 1, fTMP_JURNAL1_TIPDOC = 2,
              fTMP_JURNAL1_INDEXLOCAL = 3, fTMP_JURNAL1_CODBAZAD = 4, fTMP_JURNAL1_TIPBAZAD = 5,
              fTMP_JURNAL1_ICONTBAZAD = 6, fTMP_JURNAL1_CODDESCRD = 7, fTMP_JURNAL1_ICONTD = 8,
              fTMP_JURNAL1_TIPCONTD = 9, fTMP_JURNAL1_ANALITICCONTD = 10, fTMP_JURNAL1_CODBAZAC = 11,
              fTMP_JURNAL1_TIPBAZAC = 12, fTMP_JURNAL1_ICONTBAZAC = 13, fTMP_JURNAL1_CODDESCRC = 14,
              fTMP_JURNAL1_ICONTC = 15, fTMP_JURNAL1_TIPCONTC = 16, fTMP_JURNAL1_ANALITICCONTC = 17,
              fTMP_JURNAL1_GEST = 18, fTMP_JURNAL1_VALOARE = 19, fTMP_JURNAL1_VALOAREV = 20, fTMP_JURNAL1_OBS = 21,
              fTMP_JURNAL1_AN = 22, fTMP_JURNAL1_LUNA = 23, fTMP_JURNAL1_DIRTY = 24, fTMP_JURNAL1_SUBUNITATEA = 25,
              fTMP_JURNAL1_DATADOC = 26, fTMP_JURNAL1_DOCUMENT = 27, fTMP_JURNAL1_CODCENTRU = 28,
              fTMP_JURNAL1_VALOAREGRUP = 29, fTMP_JURNAL1_CODANALIZANOD = 30, fTMP_JURNAL1_VALOARE_IFRS = 31,
              fTMP_JURNAL1_VALOAREV_IFRS = 32;
constexpr int fTMP_JURNAL_CODJURNAL = 0, fTMP_JURNAL_CODDOC = 1, fTMP_JURNAL_TIPDOC = 2, fTMP_JURNAL_INDEXLOCAL = 3,
              fTMP_JURNAL_CONTD = 4, fTMP_JURNAL_CONTC = 5, fTMP_JURNAL_GEST = 6, fTMP_JURNAL_VALOARE = 7,
              fTMP_JURNAL_VALOAREV = 8, fTMP_JURNAL_OBS = 9, fTMP_JURNAL_AN = 10, fTMP_JURNAL_LUNA = 11,
              fTMP_JURNAL_SUBUNITATEA = 12, fTMP_JURNAL_DATADOC = 13, fTMP_JURNAL_DOCUMENT = 14,
              fTMP_JURNAL_CODCENTRU = 15, fTMP_JURNAL_VALOAREGRUP = 16, fTMP_JURNAL_CODANALIZANOD = 17,
              fTMP_JURNAL_VALOARE_IFRS = 18, fTMP_JURNAL_VALOAREV_IFRS = 19;
constexpr int fTMP_RULAJ_CONT = 0, fTMP_RULAJ_DC = 1, fTMP_RULAJ_VALOARE = 2, fTMP_RULAJ_VALOAREV = 3,
              fTMP_RULAJ_SUBUNITATEA = 4, fTMP_RULAJ_VALOARE_IFRS = 5, fTMP_RULAJ_VALOAREV_IFRS = 6;

// A column of the current row by position, a null read as 0 or empty.
int64_t CodCamp(TDataSet *t, int Col);
double ValCamp(TDataSet *t, int Col);
String TextCamp(TDataSet *t, int Col);
// A memory table over the cursor of Sursa (its settings kept), in cached-updates mode; null for no source.
class TMemTable;
TMemTable *ClonaCursor(TDataSet *Sursa);

// Journal entries and turnover records of the engine (records owned by the list).
class TJurnBuf : public TList
{
public:
    ~TJurnBuf() override { Empty(); }
    TJurnRec *Rec(int i) const { return static_cast<TJurnRec *>(Get(i)); }
    TJurnRec *AddCopy(const TJurnRec &r);
    void Empty();
};

class TToolsBase : public TObject
{
public:
    TToolsBase(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    ~TToolsBase() override;
    TToolsBase(const TToolsBase &) = delete;
    TToolsBase &operator=(const TToolsBase &) = delete;

    // ---- virtual operations, in slot order ----
    virtual bool SolveJurnal();
    virtual void InitConstante();
    virtual void InitNesturi();
    virtual void ResetNesturi();
    virtual void FreeNesturi();
    virtual void EmptyCollections();
    virtual void EmptyPonderi();
    virtual void InitCodJurnal();
    virtual void InitCodJurnal1();
    virtual void CodDocumentDescriptor();
    virtual void SetDocKind() {}
    virtual void InitDocument(bool &StopConta);
    virtual void BindCursors();
    virtual void BindFromRefacereObj() {}
    virtual void BindFromModule() {}

    // ---- accounts and configuration codes ----
    TContNestObj *GetNest_DecontC9();
    TContNestObj *GetNest_Chelt9();
    TContNestObj *GetNest_Venit9();
    TContNestObj *GetNest_IOFilDoc();
    TContNestObj *GetNest_IOFilMaster();
    TContNestObj *GetNest_IOFilSlave();
    TContNestObj *GetNest_TVADed_K();
    TContNestObj *GetNest_TVAChelt_K();
    TContNestObj *GetNest_TVACole_K();
    TContNestObj *GetNest_999();
    TContNestObj *GetNest_CViramenteInterne();
    TContNestObj *GetNest_CM();
    TContNestRec MakeNest(int32_t aTipBaza, int64_t aCodBaza, int32_t aIndexBaza, int32_t aTip, int64_t aCod,
                          int32_t aIndex, const String &aSufix);
    int64_t GetCodCont(const TContNestRec &Cell);
    int64_t GetCodIOFilial(int64_t Cod);
    int64_t GetCodIOPart(int64_t Cod);
    int64_t GetCodIOPers(int64_t Cod);
    int64_t SubunitateGest(int64_t CodGest);
    int64_t GestMasterSubunit(int64_t CodSubunit);
    void InitSubunitSlave(int64_t Gestiune);
    void InitNestSlave();
    int64_t GetSubunitateStingeri(int64_t CodOblig, int64_t &GestOblig);
    int64_t GetCod(int64_t Cod, int ind, TDataSet *Tbl);
    int64_t GetNestJurnal(int64_t aD, int64_t aC, int64_t aG, int64_t aCC);
    void SetCodDocOnServer(const String &pFiltru, const String &pVal, bool CurataTemp);

    // ---- entries ----
    bool PutInBook(const TContNestRec &D, const TContNestRec &C, double Val, int64_t aGest, int64_t Subunit,
                   double DataCurs);
    bool PutInBookSpec9(int32_t DC, const TContNestRec &D, const TContNestRec &C, double Val, int64_t aGest,
                        int64_t Subunit, double DataCurs);
    bool PutInBookSpec9Fin(int32_t DC, const TContNestRec &D, const TContNestRec &C, double Val, int64_t aGest,
                           int64_t Subunit, double DataCurs);
    bool DoCheltClasa9(int64_t CodCmd1, TContNestObj *D, TContNestObj *C, double Val, int64_t aGest,
                       int64_t Subunit);
    void SetCursSitValuta(bool LastDay);
    void AddToJurnColl();
    void EmptyJurnColl(TList *aColl, bool ResetPondereColl);
    // One step of a document's end: the buffer emptied, the entries Creare makes gathered; false stops.
    bool PasFinalDocument(const std::function<bool()> &Creare);
    // The subunit's journal is not kept (its documents post nothing).
    bool SubunitateFaraConta(int64_t Subunit) const;

    // ---- writing ----
    void CurataJurnal();
    void MemoRulajInitial(TJurnBuf *aBufColl);
    void AddRulaj();
    bool AddToBufColl(TJurnBuf *aBufColl, int32_t Semn, int64_t D, int64_t C, int64_t S, double V, double VV,
                      double VIFRS, double VVIFRS, double VG, int32_t KeySize);
    void EmptyCasaColl(TList *aColl);

    // ---- checks and messages ----
    bool AreAnalitice(int64_t Cont, int64_t aGest, int64_t aCentruCost, bool CuMesaj);
    bool CCVenitCheltValid();
    bool Inexistent(const String &S, int64_t Cod, TDataSet *Tbl);
    bool NullValue(const String &Tit, int64_t Cod);
    bool SetViewToCod(const String &Titlu, int64_t Cod, TQlvDBSQLTable *aView);
    void MesajAbandon(bool Ok, TDataSet *aErrTable);
    // The document's journal in the journal viewer, modal, centred over Jalon.
    void ShowJurnal(TQlvTitleForm *Jalon, bool DinListe);
    // The document kind name of the messages.
    String NumeTipDoc() const;

    // ---- weights ----
    void BagaPondere(TMyColl *aColl, int16_t Caz, int64_t Cod, double V, double VV);
    void BagaPondereX(TMyColl *aColl, int16_t Caz, int64_t Cod, int64_t POZITIE, double V, double VV);
    void BagaPondereGestiuni(int64_t aGest, double V);
    void BagaPondereLinii(int64_t Obiect, double V, double VV);
    void BagaPonderePart(int64_t Part, double V);
    void BagaPondereDisc(int16_t Caz, int16_t ProcTVA, int64_t Cont, double V, double VV);
    void BagaLinieAvans(int32_t CodCC, int32_t Tip, double V);
    void BagaPondereCasa(int64_t Casa, double V, TQlvSQLConnection *aConnection);

    // ---- fields, in declaration order ----
    TDocsKind Kind = dkIntrari;
    int32_t TipTVA = 0, TipDoc = 0, SaizuKeii = 24, IOConst = 0, Ziua = 0;
    int64_t IndexLocal = 0, CodTVASubunit = 0, Gest = 0, CentrCost = 0, JurnCode = 0;
    double DataDocument = 0, DataDocForJurnal = 0;
    double TotalPentruPondere = 0, CursSitV = 1, CursDoc = 0, CursVama = 0, OldCursVama = 0, OldCursDoc = 0;
    String Document, ObservatiiDoc, ObservatiiJurnal;
    int64_t CIOFilDoc = 0, CIOFilMaster = 0, CIOFilSlave = 0, GestMaster = 0, GestSlave = 0, SubunitMaster = 0,
            SubunitSlave = 0, SubunitateJurnal = 0, Moneda = 0, CodDocument = 0, CodDetaliuDoc = 0,
            CodCmdInterna = 0;
    TQlvDBModule *DBModule = nullptr;
    TRefacJurnCursors *RefacereCursors = nullptr;
    double InitMom = 0, OldMom = 0;
    int32_t CurrentDTablePos = 0;
    TConstObj *K_CM = nullptr, *K_C9Chelt = nullptr, *K_CViramenteInterne = nullptr, *K_PartidaSimpla = nullptr,
              *K_CheltTVA = nullptr, *K_TVAImplicit = nullptr;
    TContNestObj *FNest_DecontC9 = nullptr, *FNest_Chelt9 = nullptr, *FNest_Venit9 = nullptr,
                 *FNest_IOFilDoc = nullptr, *FNest_IOFilMaster = nullptr, *FNest_IOFilSlave = nullptr,
                 *FNest_CViramenteInterne = nullptr, *FNest_CM = nullptr, *FNest_999 = nullptr,
                 *FNest_TVAChelt_K = nullptr, *FNest_TVADed_K = nullptr, *FNest_TVACole_K = nullptr;
    std::unique_ptr<TSearchJurnColl> JurnColl;
    TList CasaColl;
    TJurnBuf BufColl;
    TJurnRec *JurnRec = nullptr, *LastJurnRec = nullptr;
    std::unique_ptr<TMyColl> DiscContColl, DiscTVAColl, DiscStornoColl, ProrataColl, GestColl, LiniiColl, PartColl;
    std::unique_ptr<TEvaluareTVA> TVAEval;
    TDataSet *StingTable = nullptr, *MTable = nullptr, *DTable = nullptr, *HTable = nullptr, *LTable = nullptr,
             *H1Table = nullptr, *L1Table = nullptr;
    TDataSet *JTable = nullptr, *Jurnal = nullptr, *Rulaj = nullptr, *C9Table = nullptr, *BgTable = nullptr;
    int64_t AnalizaNod = 0, AnalizaNodCont = 0, CentruCost = 0, CentruCostCont = 0, UltimaSubunitate = 0;
    int64_t xBancaSitV = 0, xMonedaSitV = 0;
    bool Clasa9 = false, FactAsteptare = false, AvizFactAsteptare = false, ValidareDinJurnal = false,
         InchidereAutomata = false, JurnalDetaliat = true, FromModule = false, SitV = false;
    tlKind TipLinie = tlNone;
    TKConst *KConst = nullptr;
    bool PutInBook_MsgHolder = false, StopContabilitate = false, isDiscOffInvoice = false, IsIFRS = false,
         ReleaseCaractLunaCursorsHandled = false;

protected:
    // A family's own nests: made where missing (named), marked unresolved, freed and cleared.
    void NesturiNoi(std::initializer_list<std::pair<TContNestObj **, const char *>> Nesturi);
    static void NesturiReset(std::initializer_list<TContNestObj *> Nesturi);
    static void NesturiLibere(std::initializer_list<TContNestObj **> Nesturi);
    // The journal tables of the document: those of the cursor set, or the module's "Jurnal1Doc", "JurnalDoc" and
    // "RulajDoc".
    void LeagaJurnale(TRefacJurnCursors *Cursori);
    void LeagaJurnaleModul();
    // A nest resolved on first use; a constant-backed one takes its constant's account while unresolved.
    TContNestObj *Rezolvat(TContNestObj *n);
    TContNestObj *NestConst(TContNestObj *n, TConstObj *k);

private:
    bool Bagare(bool Debit, const TContNestRec &N, int64_t aCentruCost, int64_t aGest, double Val);
    bool AddToJurnal();
    void CompactToBufColl(const TJurnRec &r);
    void BagaFentaDirty(int64_t CodDocErr);
    bool SplitJurnal() const;
};

// Splits the VAT of a purchase line (v in total, u per unit) into its expense part and its non-deductible part;
// what neither receives stays deductible.
void CalcNededProRata(bool FactAviz, int32_t TipTVA, int32_t TVANeded, double KProRata, double ValTVAExtern,
                      double UnitTVAExtern, double &ValTVAChelt, double &kTVAChelt, double &ValTVANeded,
                      double &kTVANeded, int32_t CodContIO, TKConst *aKConst);
