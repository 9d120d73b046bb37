/*
 * Holds the working state for posting one treasury document at a time, on top of the life cycle
 * hooks it overrides from TToolsBase. MakeJurnRecs is the public entry for the current document,
 * and most rules around it answer with a bool. Values of the current line, exchange rates and the
 * transaction kind live in fields and not in parameters, so a rule depends on what was loaded
 * before it was called. For the same reason one instance can't post two documents at once.
 * Accounts are reached through the GetNest_ methods, which stand in front of private pointers.
 */
#pragma once
// The posting engine of cash and bank documents (cash 29, bank 30, cheques and bills in progress 31, employee
// advance settlements 33): for every line that is not cancelled and every obligation row the line carries it
// resolves the accounts, records the entries of the row's rule and its share of the bank commission, and writes
// the document's journal.

#include "documents/posting/CBase.h"

#include <cstdint>

class TToolsTrezor : public TToolsBase
{
public:
    TToolsTrezor(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst);
    // The base destructor is virtual, which the override proves, so deleting the object through a
    // TToolsBase pointer also runs this destructor.
    ~TToolsTrezor() override;

    void InitConstante() override;
    void InitNesturi() override;
    void ResetNesturi() override;
    void FreeNesturi() override;
    void SetDocKind() override;
    // The method returns nothing: its answer comes back through StopConta, so the caller has to
    // read that variable after the call.
    void InitDocument(bool &StopConta) override;
    void BindFromRefacereObj() override;
    void BindFromModule() override;
    // Answers true unless a derived class overrides it. It reads no state, so the answer here
    // doesn't vary with the document.
    virtual bool Create9Jurn() { return true; }
    virtual bool PerformEndRecord();

    // Posts the current document; false when it was abandoned (in a rebuild it is then a row of aErrTable).
    bool MakeJurnRecs(TDataSet *aErrTable);

    int64_t GetCodIOBanca(int64_t Cod);
    int64_t GetCodIOPers(int64_t Cod, bool InitObs);
    void Mesaj(const String &S);

    // ---- values of a line and of its rows ----
    void GetSursaValues();
    void GetDestValues();
    void GetDestValuesDinLTable();
    // Static, so it can't read the fields of the current line: everything that varies has to
    // arrive in Semnif.
    static bool SeImpatePeSubunitati(int32_t Semnif);

    // ---- line rules ----
    bool InregistrareAdevarata(bool Retur);
    bool PartenerDubios();
    bool DoLiniePart(bool Tur);
    bool DoLinieCECPart(bool Tur, bool MasterSetat);
    bool DoLinieAng();
    bool DoLinieViram();
    bool DoLinieVenitChelt();
    bool DoLinieCont();
    bool DoLinieDobanda();
    void SetNest_BancaInCurs(TContNestObj *N, bool Tur, int32_t Tip, int64_t CodIOBank);
    void MesajSemnif();

    // ---- posting rules ----
    bool DoPlataFurn(int32_t Semn);
    bool DoIncasareClient(int32_t Semn);
    bool DoPlataInAvansFurn();
    bool DoIncasareInAvansClient();
    bool StingereAjustari(int32_t Activ, int32_t Semn);
    double GetCursIFRS();
    bool DoComision();
    bool DoPlataAngajat();
    bool DoIncasareAngajat();
    bool DoPlataVirament();
    bool DoIncasareVirament();
    bool DoDirectPeCheltuieli();
    bool DoDirectPeVenituri();
    bool DoDatoriiTaxeImpozite();
    bool DoImprumuturiSubventii();
    bool DoDobanda();

    // ---- nests ----
    TContNestObj *GetNest_DecontC9T();
    TContNestObj *GetNest_Chelt9T();
    TContNestObj *GetNest_Master();
    TContNestObj *GetNest_IContPlatiCEC();
    TContNestObj *GetNest_IContEfectePlata();
    TContNestObj *GetNest_IContEfecteRemisePlata();
    TContNestObj *GetNest_IContIncasariCEC();
    TContNestObj *GetNest_IContEfecteIncasat();
    TContNestObj *GetNest_IContEfecteRemiseIncasat();
    TContNestObj *GetNest_Slave();
    TContNestObj *GetNest_CheltValuta();
    TContNestObj *GetNest_VenitValuta();
    TContNestObj *GetNest_NefavorabilV();
    TContNestObj *GetNest_FavorabilV();
    TContNestObj *GetNest_VenitDifCurs();
    TContNestObj *GetNest_CheltDifCurs();
    TContNestObj *GetNest_ProvizV();
    TContNestObj *GetNest_ProvizDD();
    TContNestObj *GetNest_VenitProvizV();
    TContNestObj *GetNest_CheltProvizV();
    TContNestObj *GetNest_FurnChelt();
    TContNestObj *GetNest_CliVenit();
    TContNestObj *GetNest_CCecIncasare();
    TContNestObj *GetNest_CCecPlata();

    // ---- fields ----
    TConstObj *K_RulajTrez = nullptr, *K_ModDifCurs = nullptr, *K_CCecIncasare = nullptr, *K_CCecPlata = nullptr,
              *K_CFurnPeChelt = nullptr, *K_CCliPeVenit = nullptr, *K_CCheltValuta = nullptr,
              *K_CVenitValuta = nullptr, *K_Regularizare = nullptr, *K_FavorabilV = nullptr,
              *K_NefavorabilV = nullptr, *K_IContPlatiCEC = nullptr, *K_IContEfectePlata = nullptr,
              *K_IContEfecteRemisePlata = nullptr, *K_IContIncasariCEC = nullptr, *K_IContEfecteIncasat = nullptr,
              *K_IContEfecteRemiseIncasat = nullptr, *K_Stopaj = nullptr, *K_ProvizV = nullptr,
              *K_ProvizDD = nullptr, *K_VenitProvizV = nullptr, *K_CheltProvizV = nullptr,
              *K_CorectieProvizInvers = nullptr, *K_C9CheltT = nullptr;
    bool CuStopaj = false, IFRS = false, DebitoriDiversi = false;
    double ProcStopaj = 0, ValProviz = 0;
    bool SpargePrinIntermediarIncasare = false, SpargePrinIntermediarPlata = false;
    double KComision = 0;
    bool Credit = false, EsteOperat = false;
    int64_t GestiuneX = 0, Gestiune = 0, ContBankOblig = 0, CodTrezor1 = 0, CodAngajat = 0, CodPart = 0,
            IndexIODoc = 0, CIOMaster = 0, CodMaster = 0;
    // Pairs such as ValDoc and ValDocV, TVADoc and TVADocV or ValMaster and ValMasterV are
    // independent fields. Setting one leaves the other as it was, so code that changes one amount
    // has to keep its partner in step.
    double DifCursReal = 0, DifCursNeReal = 0, DifCurs = 0, ValTVAChelt = 0, ValTVANeded = 0, TVADoc = 0,
           TVADocV = 0, ValDocV = 0, ValDoc = 0, CursIstoric = 0, CursReg = 0, CursMaster = 0, ValMasterV = 0,
           ValMaster = 0, Comision = 0;
    // IndexValoare starts at 3 while the rest of this group starts at 0. The 0 in TipTranz already
    // has a meaning: Plata() counts it as a payment, so a fresh object answers true there until
    // the kind is set.
    int32_t IndexValoare = 3, TipTranz = 0, ObiectTranz = 0, ObiectTranzStins = 0, TipDecont = 0,
            SemnifStinsa = 0, Semnificatie = 0;

private:
    // Kinds 0 and 2 give true; any other value, such as 1 or 3, gives false.
    bool Plata() const { return TipTranz == 0 || TipTranz == 2; }
    bool MakeRegular() const;
    TContNestObj *DinConst(TContNestObj *n, TConstObj *k);
    TContNestObj *Pune(TContNestObj *n, int32_t tb, int64_t cb, int32_t ib, int32_t t, int64_t c, int32_t i);
    bool Book(TContNestObj *D, TContNestObj *C, double Val, int64_t aGest, int64_t Subunit);
    bool Book9(int32_t DC, TContNestObj *D, TContNestObj *C, double Val, int64_t aGest, int64_t Subunit);
    bool DifCursRegular(bool PeFurnizor, int32_t Semn);
    void InitGestiuneX();
    int64_t CodStinsRand();
    bool BankInCursPeRand(TContNestObj *N, bool Tur, int32_t Tip);
    bool DoLinie();
    bool RefundCEC();

    // Each of these pointers has a public GetNest_ method with the same suffix. They start as
    // null, so reading a pointer directly instead of through its getter means checking for null
    // first. A new nest needs both halves, the pointer here and the getter above.
    TContNestObj *FNest_DecontC9T = nullptr, *FNest_Chelt9T = nullptr, *FNest_Master = nullptr,
                 *FNest_IContPlatiCEC = nullptr, *FNest_IContEfectePlata = nullptr,
                 *FNest_IContEfecteRemisePlata = nullptr, *FNest_IContIncasariCEC = nullptr,
                 *FNest_IContEfecteIncasat = nullptr, *FNest_IContEfecteRemiseIncasat = nullptr,
                 *FNest_Slave = nullptr, *FNest_CheltValuta = nullptr, *FNest_VenitValuta = nullptr,
                 *FNest_NefavorabilV = nullptr, *FNest_FavorabilV = nullptr, *FNest_VenitDifCurs = nullptr,
                 *FNest_CheltDifCurs = nullptr, *FNest_ProvizV = nullptr, *FNest_ProvizDD = nullptr,
                 *FNest_VenitProvizV = nullptr, *FNest_CheltProvizV = nullptr, *FNest_FurnChelt = nullptr,
                 *FNest_CliVenit = nullptr, *FNest_CCecIncasare = nullptr, *FNest_CCecPlata = nullptr;
    // the clones the engine made over a data module's tables
    TDataSet *FDTableClona = nullptr, *FHTableClona = nullptr, *FStingClona = nullptr;
    int32_t An = 0, Luna = 0;
};
