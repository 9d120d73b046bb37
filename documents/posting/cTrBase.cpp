// The posting engine of cash and bank documents: binding to the document's tables, the values of a line and of
// its obligation rows, the rule each row takes and the entries of every rule.
#include "documents/posting/cTrBase.h"

#include "documents/obligations/TrezorCodes.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace
{
// Short names for the column readers, which take the dataset and a column position; they keep the
// value rules further down readable, where nearly each statement reads a field.
int64_t I(TDataSet *t, int Col)
{
    return CodCamp(t, Col);
}

double F(TDataSet *t, int Col)
{
    return ValCamp(t, Col);
}

String S(TDataSet *t, int Col)
{
    return TextCamp(t, Col);
}

Variant V(int64_t v)
{
    return Variant(static_cast<long long>(v));
}

// Adds the index when the dataset has none of that name and makes it current.
void Indexeaza(TDataSet *t, const char *Nume)
{
    if (!t)
        return;
    // The index name is passed as its field list too, so a caller must give the name of a real
    // column, such as CodTrezor1. A null dataset is left alone.
    if (t->IndexDefs().IndexOf(Nume) < 0)
        t->IndexDefs().Add(Nume, Nume);
    t->SetIndexName(Nume);
}

TMemTable *Clona(TDataSet *Sursa)
{
    return ClonaCursor(Sursa);
}

// Without the global month object this gives a default TAnLuna, so callers need no null test of
// their own.
TAnLuna LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}
} // namespace

// Virtual calls made while the base constructor runs do not reach this class, so its constants and
// nests have to be loaded here. The qualified names say that a descendant's overrides are not
// called either; a descendant must load its own.
TToolsTrezor::TToolsTrezor(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj,
                           TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    TToolsTrezor::InitConstante();
    TToolsTrezor::InitNesturi();
}

// Deletes just what this object created. LTable is a clone under both ways of binding, while the
// three F...Clona pointers are set by BindFromModule alone; cursors borrowed from the refacere
// object are not held in them and so survive.
TToolsTrezor::~TToolsTrezor()
{
    delete LTable;
    LTable = nullptr;
    delete FDTableClona;
    delete FHTableClona;
    delete FStingClona;
    TToolsTrezor::FreeNesturi();
}

void TToolsTrezor::InitConstante()
{
    // With no KConst the K_ pointers are left as they are, so the rules that read switches such as
    // K_RulajTrez or K_CCecPlata test the pointer first and treat a missing one as switched off.
    if (!KConst)
        return;
    auto k = [this](const char *s, bool quiet = false) { return KConst->GetConstObj(s, quiet); };
    IFRS = k("IFRS", true)->AsInteger() == 1;
    Clasa9 = k("DoClasa9Prod", true)->AsInteger() == 1;
    // The quiet flag is the reverse of Clasa9: the account is looked up quietly when class 9
    // posting is off and non-quietly when it is on, since the class 9 entries then need it. Clasa9
    // must therefore be read first.
    K_C9CheltT = k("C9Chelt", !Clasa9);
    K_ModDifCurs = k("ModDifCurs");
    K_RulajTrez = k("RulajTrezor");
    K_CCecIncasare = k("CCecIncasare");
    K_CCecPlata = k("CCecPlata");
    K_CFurnPeChelt = k("CFurnPeChelt");
    K_CCliPeVenit = k("CCliPeVenit");
    K_CCheltValuta = k("CCheltValuta");
    K_CVenitValuta = k("CVenitValuta");
    K_Regularizare = k("Regularizare");
    K_FavorabilV = k("CFavorabilV");
    K_NefavorabilV = k("CNefavorabilV");
    K_IContPlatiCEC = k("CPlatiCEC");
    K_IContEfectePlata = k("CEfectePlata");
    K_IContEfecteRemisePlata = k("CEfecteRemisePlata");
    K_IContIncasariCEC = k("CIncasariCEC");
    K_IContEfecteIncasat = k("CEfecteIncasat");
    K_IContEfecteRemiseIncasat = k("CEfecteRemiseIncasat");
    K_Stopaj = k("ContStopNerez", true);
    // Any non-zero value turns withholding on; GetDestValues then takes the percentage from the
    // settlement row.
    CuStopaj = K_Stopaj->AsInteger() != 0;
    K_ProvizV = k("CProvizV");
    K_ProvizDD = k("CProvizDD");
    K_VenitProvizV = k("CVenitProvizV");
    K_CheltProvizV = k("CCheltProvizV");
    K_CorectieProvizInvers = k("CorectieProvizInvers");
}

void TToolsTrezor::InitNesturi()
{
    // Creates a nest just when its pointer is null, so calling InitNesturi again neither leaks nor
    // replaces nests. It relies on FreeNesturi putting the pointers back to null.
    auto nou = [this](TContNestObj *&n, const char *Nume, TKConst *k)
    {
        if (!n)
            n = new TContNestObj(Nume, k);
    };
    nou(FNest_DecontC9T, "Decontari cheltuieli clasa 9", KConst);
    nou(FNest_Chelt9T, "Cheltuieli cl.9", KConst);
    nou(FNest_Master, "?", KConst);
    nou(FNest_IContPlatiCEC, "Cont Plati CEC", KConst);
    nou(FNest_IContEfectePlata, "Cont Efecte Plata", KConst);
    nou(FNest_IContEfecteRemisePlata, "Cont Efecte Remise Plata", KConst);
    nou(FNest_IContIncasariCEC, "Cont Incasari CEC", KConst);
    nou(FNest_IContEfecteIncasat, "Cont Efecte Incasat", KConst);
    nou(FNest_IContEfecteRemiseIncasat, "Cont Efecte Remise Incasat", KConst);
    nou(FNest_Slave, "Cheltuieli", KConst);
    nou(FNest_CheltValuta, "Cheltuieli dif. curs", KConst);
    nou(FNest_VenitValuta, "Venituri  dif. curs", KConst);
    nou(FNest_NefavorabilV, "Dif.curs nefavorabile regular", KConst);
    nou(FNest_FavorabilV, "Dif.curs favorabile regular", KConst);
    nou(FNest_VenitDifCurs, "Venituri  dif. curs banca", KConst);
    nou(FNest_CheltDifCurs, "Cheltuieli dif. curs banca", KConst);
    // Unlike the other nests here, this one is built on the global constants when they exist and
    // falls back to the member otherwise.
    nou(FNest_ProvizV, "Cont provizion clienti incerti", ::KConst ? ::KConst : KConst);
    nou(FNest_ProvizDD, "Cont provizion debitori diversi", KConst);
    nou(FNest_VenitProvizV, "Venituri provizion clienti incerti", KConst);
    nou(FNest_CheltProvizV, "Cheltuieli provizion clienti incerti", KConst);
    nou(FNest_FurnChelt, "Cont intermediar furn.", KConst);
    nou(FNest_CliVenit, "Cont intermediar client", KConst);
    nou(FNest_CCecIncasare, "Cont intermediar incasare", KConst);
    nou(FNest_CCecPlata, "Cont intermediar plata", KConst);
}

// The nests as values, shared by the reset and the delete loops. A new nest has to be added in
// three places: InitNesturi, this list and the list of addresses in FreeNesturi.
#define TREZOR_NESTS                                                                                                  \
    FNest_DecontC9T, FNest_Chelt9T, FNest_Master, FNest_IContPlatiCEC, FNest_IContEfectePlata,                        \
        FNest_IContEfecteRemisePlata, FNest_IContIncasariCEC, FNest_IContEfecteIncasat,                               \
        FNest_IContEfecteRemiseIncasat, FNest_Slave, FNest_CheltValuta, FNest_VenitValuta, FNest_NefavorabilV,        \
        FNest_FavorabilV, FNest_VenitDifCurs, FNest_CheltDifCurs, FNest_ProvizV, FNest_ProvizDD, FNest_VenitProvizV,  \
        FNest_CheltProvizV, FNest_FurnChelt, FNest_CliVenit, FNest_CCecIncasare, FNest_CCecPlata

// Resetting makes the nests eligible to be filled again by their getters, which matters after a
// constant or the document's bank has changed.
void TToolsTrezor::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    for (TContNestObj *n : {TREZOR_NESTS})
        if (n)
            n->Reset();
}

void TToolsTrezor::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    for (TContNestObj *n : {TREZOR_NESTS})
        delete n;
    // The macro yields copies of the pointers, so clearing the members needs their addresses. A
    // nest left out of this list would keep a dangling pointer, and InitNesturi would take it for
    // a live object and not create a new one.
    for (TContNestObj **n :
         {&FNest_DecontC9T, &FNest_Chelt9T, &FNest_Master, &FNest_IContPlatiCEC, &FNest_IContEfectePlata,
          &FNest_IContEfecteRemisePlata, &FNest_IContIncasariCEC, &FNest_IContEfecteIncasat,
          &FNest_IContEfecteRemiseIncasat, &FNest_Slave, &FNest_CheltValuta, &FNest_VenitValuta, &FNest_NefavorabilV,
          &FNest_FavorabilV, &FNest_VenitDifCurs, &FNest_CheltDifCurs, &FNest_ProvizV, &FNest_ProvizDD,
          &FNest_VenitProvizV, &FNest_CheltProvizV, &FNest_FurnChelt, &FNest_CliVenit, &FNest_CCecIncasare,
          &FNest_CCecPlata})
        *n = nullptr;
}
#undef TREZOR_NESTS

// Types other than these five leave Kind as it was. InitDocument reads the document's master row
// for dkTrezor alone, so a type missing here would be posted with default currency, rates and
// accounts.
void TToolsTrezor::SetDocKind()
{
    if (TipDoc == 28)
        Kind = dkCompensari;
    else if (TipDoc == 29 || TipDoc == 30 || TipDoc == 31 || TipDoc == 33)
        Kind = dkTrezor;
}

// ---- nests ----

TContNestObj *TToolsTrezor::DinConst(TContNestObj *n, TConstObj *k)
{
    // Fills a nest on first use: while it is Virgin it is pointed at the constant's account, and
    // later calls return it unchanged. With a null constant nothing is assigned, which suits nests
    // whose content InitDocument puts in beforehand, such as the bank's exchange difference
    // accounts.
    if (n && n->Virgin && k)
        n->SetNest(1, k->AsCode(), 0, 8, k->AsCont(), 0, String());
    if (n && n->Virgin)
        n->InitCont();
    return n;
}

// Sets a nest unconditionally, Virgin or not, which is what nests that change from row to row
// need. The nest must exist; there is no null test as in DinConst.
TContNestObj *TToolsTrezor::Pune(TContNestObj *n, int32_t tb, int64_t cb, int32_t ib, int32_t t, int64_t c,
                                 int32_t i)
{
    n->SetNest(tb, cb, ib, t, c, i, String());
    n->InitCont();
    return n;
}

TContNestObj *TToolsTrezor::GetNest_DecontC9T() { return DinConst(FNest_DecontC9T, K_C9CheltT); }
// Returned as it stands, with no constant behind it; the same holds for the master and slave
// nests, which InitDocument and the DoLinie... methods fill before any entry uses them.
TContNestObj *TToolsTrezor::GetNest_Chelt9T() { return FNest_Chelt9T; }
TContNestObj *TToolsTrezor::GetNest_Master() { return FNest_Master; }
TContNestObj *TToolsTrezor::GetNest_IContPlatiCEC() { return DinConst(FNest_IContPlatiCEC, K_IContPlatiCEC); }
TContNestObj *TToolsTrezor::GetNest_IContEfectePlata()
{
    return DinConst(FNest_IContEfectePlata, K_IContEfectePlata);
}
TContNestObj *TToolsTrezor::GetNest_IContEfecteRemisePlata()
{
    return DinConst(FNest_IContEfecteRemisePlata, K_IContEfecteRemisePlata);
}
TContNestObj *TToolsTrezor::GetNest_IContIncasariCEC()
{
    return DinConst(FNest_IContIncasariCEC, K_IContIncasariCEC);
}
TContNestObj *TToolsTrezor::GetNest_IContEfecteIncasat()
{
    return DinConst(FNest_IContEfecteIncasat, K_IContEfecteIncasat);
}
TContNestObj *TToolsTrezor::GetNest_IContEfecteRemiseIncasat()
{
    return DinConst(FNest_IContEfecteRemiseIncasat, K_IContEfecteRemiseIncasat);
}
TContNestObj *TToolsTrezor::GetNest_Slave() { return FNest_Slave; }
TContNestObj *TToolsTrezor::GetNest_CheltValuta() { return DinConst(FNest_CheltValuta, K_CCheltValuta); }
TContNestObj *TToolsTrezor::GetNest_VenitValuta() { return DinConst(FNest_VenitValuta, K_CVenitValuta); }
TContNestObj *TToolsTrezor::GetNest_NefavorabilV() { return DinConst(FNest_NefavorabilV, K_NefavorabilV); }
TContNestObj *TToolsTrezor::GetNest_FavorabilV() { return DinConst(FNest_FavorabilV, K_FavorabilV); }
// No constant is given because InitDocument has already chosen the account, either the
// regularisation one or the bank's own.
TContNestObj *TToolsTrezor::GetNest_VenitDifCurs() { return DinConst(FNest_VenitDifCurs, nullptr); }
TContNestObj *TToolsTrezor::GetNest_CheltDifCurs() { return DinConst(FNest_CheltDifCurs, nullptr); }
TContNestObj *TToolsTrezor::GetNest_ProvizV() { return DinConst(FNest_ProvizV, K_ProvizV); }
TContNestObj *TToolsTrezor::GetNest_ProvizDD() { return DinConst(FNest_ProvizDD, K_ProvizDD); }
TContNestObj *TToolsTrezor::GetNest_VenitProvizV() { return DinConst(FNest_VenitProvizV, K_VenitProvizV); }
TContNestObj *TToolsTrezor::GetNest_CheltProvizV() { return DinConst(FNest_CheltProvizV, K_CheltProvizV); }
TContNestObj *TToolsTrezor::GetNest_FurnChelt() { return DinConst(FNest_FurnChelt, K_CFurnPeChelt); }
TContNestObj *TToolsTrezor::GetNest_CliVenit() { return DinConst(FNest_CliVenit, K_CCliPeVenit); }
TContNestObj *TToolsTrezor::GetNest_CCecIncasare() { return DinConst(FNest_CCecIncasare, K_CCecIncasare); }
TContNestObj *TToolsTrezor::GetNest_CCecPlata() { return DinConst(FNest_CCecPlata, K_CCecPlata); }

// ---- binding and the document ----

void TToolsTrezor::BindFromModule()
{
    // A component that is missing or is not a dataset comes back as null, because the cast is
    // dynamic.
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    MTable = t("TrezorTable");
    JTable = t("Jurnal1Doc");
    Jurnal = t("JurnalDoc");
    Rulaj = t("RulajDoc");
    // Clones of an earlier binding are released first, so binding the same object again does not
    // leak. DTable, HTable and StingTable still point at them until they are reassigned just
    // below.
    delete FDTableClona;
    delete FHTableClona;
    delete FStingClona;
    delete LTable;
    FDTableClona = DTable = Clona(t("Trezor1"));
    FHTableClona = HTable = Clona(t("OBLIGPIF"));
    Indexeaza(HTable, "CodTrezor1");
    // OBLIGPIF is cloned twice because two positions and two indexes are needed at once: RefundCEC
    // walks the associated rows in LTable while MakeJurnRecs is still in the middle of the HTable
    // loop.
    LTable = Clona(t("OBLIGPIF"));
    Indexeaza(LTable, "CodObligAsociat");
    FStingClona = StingTable = Clona(t("Stingere"));
    Indexeaza(StingTable, "CodStingatorPIF");
}

// Takes the cursors of the refacere object as they are and does not own them; LTable is the one
// clone made here. If the cursors are of another class the binding is left untouched.
void TToolsTrezor::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacTrezorCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->Trezor;
    JTable = c->Jurnal1Doc;
    Jurnal = c->JurnalDoc;
    Rulaj = c->RulajDoc;
    DTable = c->Trezor1;
    HTable = c->ObligPIF;
    delete LTable;
    // Cloned from the borrowed cursor for the same reason as in BindFromModule: it needs its own
    // index and range while HTable is being walked.
    LTable = Clona(HTable);
    StingTable = c->Stingere;
    Indexeaza(HTable, "CodTrezor1");
    Indexeaza(LTable, "CodObligAsociat");
    Indexeaza(StingTable, "CodStingatorPIF");
}

// Returns 0 when the bank table is absent, closed or has no such row, and in those cases
// ObservatiiDoc keeps its old text. On success it also starts the document's description with the
// account's name, a side effect InitDocument depends on.
int64_t TToolsTrezor::GetCodIOBanca(int64_t Cod)
{
    TDataSet *t = KConst ? KConst->GetNBankContCaractLuna() : nullptr;
    if (!t || !t->Active())
        return 0;
    // The search is skipped when the cursor already stands on the wanted row. Column 0 is
    // compared, so it must hold the same code that FindKey looks up.
    const bool aici = !t->IsEmpty() && I(t, 0) == Cod;
    if (!aici && !t->FindKey({V(Cod)}))
        return 0;
    ObservatiiDoc = t->FieldByName("Den_Cont")->AsString() + "/";
    return t->FieldByName("CodIoBanca")->AsLargeInt();
}

int64_t TToolsTrezor::GetCodIOPers(int64_t Cod, bool InitObs)
{
    TDataSet *t = KConst ? KConst->GetNPersCaractLuna() : nullptr;
    if (!t || !t->Active())
        return 0;
    const bool aici = !t->IsEmpty() && I(t, 0) == Cod;
    if (!aici && !t->FindKey({V(Cod)}))
        return 0;
    // The description belongs to the document's own employee. DoLinieAng passes false, otherwise
    // the employee of a line would overwrite it.
    if (InitObs)
        ObservatiiDoc = t->FieldByName("Nume")->AsString() + " " + t->FieldByName("Prenume")->AsString() + "/";
    return t->FieldByName("CodIoPers")->AsLargeInt();
}

// Prepares the state that the whole document shares: currency, rates, subunit and the master nest,
// which is the cash desk, bank or employee on the document's own side of the entries. It must run
// before GetSursaValues, which needs Moneda.
void TToolsTrezor::InitDocument(bool &StopConta)
{
    TToolsBase::InitDocument(StopConta);
    // The same object may post several documents, so rates go back to 1 and the currency and
    // credit flags to zero; an employee document sets neither CursReg nor Credit and would
    // otherwise inherit the previous bank's.
    CursDoc = 1;
    CursReg = 1;
    CursVama = 1;
    OldCursDoc = -1;
    Credit = false;
    Moneda = 0;
    CIOMaster = 0;
    if (Kind == dkTrezor && MTable)
    {
        SubunitateJurnal = I(MTable, fTREZOR_Subunitate);
        EsteOperat = I(MTable, fTREZOR_Operat) == 1;
        CodDocument = I(MTable, fTREZOR_CodTrezor);
        CodMaster = I(MTable, fTREZOR_CodBanca);
        An = int32_t(I(MTable, fTREZOR_An));
        Luna = int32_t(I(MTable, fTREZOR_Luna));
        // An employee document takes its currency from the person's column and its account from
        // the personnel table; the other types take both from the bank side.
        if (TipDoc == 33)
        {
            Moneda = I(MTable, fTREZOR_MonedaPers);
            CIOMaster = GetCodIOPers(CodMaster, true);
            FNest_Master->SetNest(4, CodMaster, 2, 5, CIOMaster, int32_t(I(MTable, fTREZOR_IContPers)), String());
        }
        else
        {
            Moneda = I(MTable, fTREZOR_CodMoneda);
            CIOMaster = GetCodIOBanca(CodMaster);
            CursReg = F(MTable, fTREZOR_CursReg);
            Credit = I(MTable, fTREZOR_Credit) == 1;
            FNest_Master->SetNest(5, CodMaster, 2, 6, CIOMaster, 2, String());
            // With Regularizare on 1, the unrealised differences of a credit account use the
            // general regularisation accounts; otherwise they use the bank's own accounts, index 6
            // for income and 5 for expense. DoIncasareVirament is the rule that posts on them.
            if (K_Regularizare && K_Regularizare->AsInteger() == 1)
            {
                FNest_VenitDifCurs->Assign(GetNest_FavorabilV()->Cell);
                FNest_CheltDifCurs->Assign(GetNest_NefavorabilV()->Cell);
            }
            else
            {
                Pune(FNest_VenitDifCurs, 5, CodMaster, 2, 6, CIOMaster, 6);
                Pune(FNest_CheltDifCurs, 5, CodMaster, 2, 6, CIOMaster, 5);
            }
        }
        FNest_Master->InitCont();
        FNest_Master->Cell.Nume.Set(TipDoc == 29 ? "Cassa" : TipDoc == 33 ? "Angajat" : "Banca");
        CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
        CIOFilDoc = GetCodIOFilial(SubunitateJurnal);
        if (FNest_IOFilDoc)
            FNest_IOFilDoc->SetNest(6, SubunitateJurnal, 2, 7, CIOFilDoc, 4, String());
        // the VAT nests follow the document's subunit
        for (TContNestObj *n : {FNest_TVADed_K, FNest_TVACole_K})
            if (n)
                n->Reset();
    }
    // True makes MakeJurnRecs finish at once and report success without entries.
    StopConta = SubunitateFaraConta(SubunitateJurnal);
}

// Hands Create9Jurn over as a callback, so the base decides at which point of the closing step it
// runs.
bool TToolsTrezor::PerformEndRecord()
{
    return PasFinalDocument([this] { return Create9Jurn(); });
}

void TToolsTrezor::Mesaj(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// Posts one document. Each line not cancelled is read by GetSursaValues, then each of its
// obligation rows by GetDestValues, and DoLinie with DoComision writes the entries of that row.
// PerformEndRecord and SolveJurnal close the document. Returns false when a check or an entry
// fails; a subunit without accounting and a document not yet operated count as success.
bool TToolsTrezor::MakeJurnRecs(TDataSet *aErrTable)
{
    SpargePrinIntermediarIncasare = false;
    SpargePrinIntermediarPlata = false;
    bool Result = false;
    // The work sits in a lambda so that each early return still reaches the clean-up and the
    // MesajAbandon call below it. Result stays false unless a path sets it.
    [&]
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate)
        {
            Result = true;
            return;
        }
        // A document that is not operated must have no entries, so its journal is cleared instead
        // of being built.
        if (!EsteOperat)
        {
            CurataJurnal();
            Result = true;
            return;
        }
        // Done for interactive posting with FreezeConta off; a run over the refacere cursors skips
        // it.
        if (FromModule && KConst && !KConst->FreezeConta())
        {
            // the partners' monthly records of every supplier, client and return line, loaded at once
            String lista;
            // the list runs from the last line to the first
            for (DTable->First(); !DTable->Eof(); DTable->Next())
                if (I(DTable, fTREZOR1_ObiectTranz) < 2 && I(DTable, fTREZOR1_Anulat) == 0)
                    lista = "," + IntToStr(I(DTable, fTREZOR1_CodPart)) + lista;
            // Each code is put in front with a comma, so partners 5, 7 and 9 give ",9,7,5". Copy
            // counts from 1 and starts at 2, which drops the leading comma and leaves "9,7,5".
            if (!lista.isEmpty())
                KConst->SetNPartArray(" " + Copy(lista, 2, Length(lista) - 1));
        }
        for (DTable->First(); !DTable->Eof(); DTable->Next())
        {
            if (I(DTable, fTREZOR1_Anulat) != 0)
                continue;
            CodDetaliuDoc = I(DTable, fTREZOR1_CodTrezor1);
            // Carriage returns typed in the line's notes are turned into spaces, so the journal
            // description holds none.
            ObservatiiJurnal = StringReplace(
                ObservatiiDoc + " " + S(DTable, fTREZOR1_Obs) + "-" + S(DTable, fTREZOR1_DenTranz), "\r", " ",
                {rfReplaceAll});
            // Each line starts with an empty buffer, and AddToJurnColl is reached after all its
            // rows have succeeded. A failing row leaves the function before its line is handed
            // over.
            EmptyJurnColl(&BufColl, false);
            GetSursaValues();
            // The range needs CodTrezor1, so GetSursaValues has to come first. HTable must be on
            // the CodTrezor1 index, which both binding methods see to.
            HTable->SetRange({V(CodTrezor1)}, {V(CodTrezor1)});
            bool ok = true;
            for (HTable->First(); ok && !HTable->Eof(); HTable->Next())
            {
                GetDestValues();
                // Direct expense and income lines (object 4) are not checked against a partner.
                // When the check lets a row through, or a row is one that must not be posted, the
                // loop simply goes on to the next.
                if (ObiectTranz != 4 && PartenerDubios())
                    ok = false;
                else if (InregistrareAdevarata(ObiectTranz == 1))
                    ok = DoLinie() && DoComision();
            }
            // Cancelled before ok is tested, so the range is lifted on failure as well.
            HTable->CancelRange();
            if (!ok)
                return;
            AddToJurnColl();
        }
        Result = PerformEndRecord() && SolveJurnal();
    }();
    if (DTable)
        DTable->CancelRange();
    MesajAbandon(Result, aErrTable);
    return Result;
}

// ---- values ----

void TToolsTrezor::GetSursaValues()
{
    // Reads what holds for the whole line. The amounts in domestic currency come from the line's
    // rate: a value of 100 at 4.95 gives ValMaster 495.
    CodTrezor1 = I(DTable, fTREZOR1_CodTrezor1);
    Document = S(DTable, fTREZOR1_Doc) + S(DTable, fTREZOR1_NrDoc) + "/" + S(DTable, fTREZOR1_DataDoc);
    DataDocument = F(DTable, fTREZOR1_DataDoc);
    CursMaster = F(DTable, fTREZOR1_Curs);
    // A domestic document, or a line with no rate, is worked at rate 1, which keeps the
    // multiplications below neutral.
    if (Moneda == 0 || CursMaster == 0)
        CursMaster = 1;
    ValMasterV = F(DTable, fTREZOR1_ValDoc);
    ValMaster = ValMasterV * CursMaster;
    Comision = F(DTable, fTREZOR1_Comision) * CursMaster;
    // A line that pays just the VAT takes its row amounts from another column. The choice is kept
    // as a column position, so GetDestValues and GetDestValuesDinLTable both follow it.
    IndexValoare = I(DTable, fTREZOR1_PlataTVA) == 1 ? fOBLIGPIF_DinCareTVA : fOBLIGPIF_Valoare;
    TipTranz = int32_t(I(DTable, fTREZOR1_TipTranz));
    ObiectTranz = int32_t(I(DTable, fTREZOR1_ObiectTranz));
    TipDecont = int32_t(I(DTable, fTREZOR1_TipDecont));
    CodPart = I(DTable, fTREZOR1_CodPart);
    // One column holds the other party of the line, whether partner or employee; DoLinieAng reads
    // it under this second name.
    CodAngajat = CodPart;
    SetCursSitValuta(false);
}

// Besides returning the settled obligation's code it leaves StingTable on the matching row, and
// GetDestValues reads the withholding percentage from there. 0 means no settlement row, and the
// position must then not be used.
int64_t TToolsTrezor::CodStinsRand()
{
    const int64_t cod = I(HTable, fOBLIGPIF_CodObligPIF);
    if (!StingTable || !StingTable->Active())
        return 0;
    const bool aici = !StingTable->IsEmpty() && I(StingTable, fSTINGERE_CodStingatorPIF) == cod;
    if (!aici && !StingTable->FindKey({V(cod)}))
        return 0;
    return I(StingTable, fSTINGERE_CodStinsPIF);
}

// Works out the amounts, rates, account index and subunit of one obligation row. It depends on the
// line values of GetSursaValues, and the posting rules use its results without reading the row's
// amounts again.
void TToolsTrezor::GetDestValues()
{
    double CursProviz = F(HTable, fOBLIGPIF_CursIstoric);
    CursDoc = F(HTable, fOBLIGPIF_Curs);
    CursIstoric = 0;
    ObiectTranzStins = int32_t(I(HTable, fOBLIGPIF_ObiectTranzStins));
    // An internal transfer in a cash or bank document. Its two ends may be in different
    // currencies, so it keeps the row's rate even when this document is domestic, while other rows
    // of a domestic document fall to 1.
    const bool Viram = ObiectTranz == 3 && (TipDoc == 29 || TipDoc == 30);
    if ((Moneda == 0 && !Viram) || CursDoc == 0)
        CursDoc = 1;
    if (CursProviz == 0)
        CursProviz = 1;
    if (Moneda != 0)
    {
        TVADocV = F(HTable, fOBLIGPIF_TVA);
        TVADoc = TVADocV * CursDoc;
    }
    else
        TVADoc = F(HTable, fOBLIGPIF_TVA);

    ValTVAChelt = 0;
    ValTVANeded = 0;
    int32_t TipTVA = 1, TVANeded = 0;
    // One column encodes two settings: codes 2 and 4 choose VAT type 4, codes 3 and 4 choose
    // non-deductibility 3, and code 1 chooses non-deductibility 1 with type 1.
    switch (I(HTable, fOBLIGPIF_TVANeded))
    {
    case 1: TVANeded = 1; break;
    case 2: TipTVA = 4; break;
    case 3: TVANeded = 3; break;
    case 4: TipTVA = 4; TVANeded = 3; break;
    default: break; // 0 and codes outside 0 to 4: fully deductible
    }
    double kChelt = 0, kNeded = 0;
    // Splits the row's VAT into the part charged to the VAT expense account and the non-deductible
    // part. DoDirectPeCheltuieli later moves both out of the deductible VAT account.
    CalcNededProRata(false, TipTVA, TVANeded, KConst ? KConst->CoefProRata() : 1.0, TVADoc, 0, ValTVAChelt, kChelt,
                     ValTVANeded, kNeded, 0, KConst);

    ValDocV = F(HTable, IndexValoare);
    ValDoc = QlvRound(ValDocV * CursDoc, 2);
    // Shares the line's commission among its rows by amount: commission 10 on a line of 200 gives
    // 2.5 to a row of 50. For a transfer both amounts are first brought to domestic currency,
    // since they may be in different ones. The zero test avoids a division by zero.
    if (ValMaster != 0)
        KComision = Viram ? Comision * ValDocV * CursDoc / (ValMasterV * CursMaster) : Comision * ValDocV / ValMasterV;
    else
        KComision = 0;

    if (Viram)
    {
        DifCurs = 0;
        // a transfer line of value 0 implies no rate
        if ((Moneda != 0 || I(HTable, fOBLIGPIF_Moneda) != 0) && ValMasterV != 0)
        {
            // The rate implied by the two ends of the transfer. For 100 at a line rate of 4.95
            // against a row worth 500, it is 5.00 and the difference is 100 * 0.05 = 5.
            const double CursTeoretic = ValDoc / ValMasterV;
            if (CursTeoretic != CursMaster)
                DifCurs = QlvRound(ValMasterV * (CursTeoretic - CursMaster), 5);
        }
    }
    else
        DifCurs = ValDocV * (CursDoc - CursMaster);

    Semnificatie = int32_t(I(HTable, fOBLIGPIF_Semnificatie));
    SemnifStinsa = int32_t(I(HTable, fOBLIGPIF_SemnifCodStins));
    const int64_t codStins = CodStinsRand();
    // Kept as a fraction, so 16 percent becomes 0.16. It reads the row CodStinsRand has just
    // found, so nothing may move StingTable in between.
    ProcStopaj = CuStopaj && codStins != 0 ? F(StingTable, fSTINGERE_ProcStopaj) / 100.0 : 0;
    if (SemnifStinsa == tsCompensDebitLitigii)
        CursProviz = GetCursRegProvizion(codStins, An, Luna);
    // The provision is released either at the row's own rate, when RegProviz is 1, or at
    // CursProviz, which is the historical rate unless the line above replaced it for a litigation
    // debt.
    const double X = KConst && KConst->AsInteger("RegProviz") == 1 ? ValDoc : ValDocV * CursProviz;
    ValProviz = F(HTable, fOBLIGPIF_CoefProvizion) * X;
    // Remembers that the row sits on account index 10, which makes DoIncasareClient release the
    // sundry debtors' provision instead of the doubtful clients' one.
    DebitoriDiversi = I(HTable, fOBLIGPIF_ICont) == 10;

    DifCursReal = 0;
    DifCursNeReal = 0;
    // Splits the difference of a transfer on a credit account into a realised part, from the
    // line's rate to the historical one, and an unrealised part, from there to CursReg. For 100 at
    // line rate 5.00, historical 4.90 and CursReg 4.95 they are -10 and 5, together 100 * (4.95 -
    // 5.00).
    if (Credit && Viram && I(HTable, fOBLIGPIF_CodTransa) > 0)
    {
        // Changed after the commission and DifCurs were computed, because those need the row's
        // original amount.
        ValDocV = ValDoc / CursMaster;
        CursIstoric = F(HTable, fOBLIGPIF_CursTransa);
        if (Moneda == 0 || CursIstoric == 0)
            CursIstoric = 1;
        DifCursReal = ValDocV * (CursIstoric - CursMaster);
        DifCursNeReal = CursReg != 0 ? ValDocV * (CursReg - CursIstoric) : 0;
    }
    if (TipDoc == 30 && SemnifStinsa == tsIncasareInCurs)
        ValProviz = 0;

    ContBankOblig = I(HTable, fOBLIGPIF_ContBankTranzactie);
    IndexIODoc = I(HTable, fOBLIGPIF_ICont);
    Gestiune = I(HTable, fOBLIGPIF_CodGest);
    CentruCost = I(HTable, fOBLIGPIF_CodCentru);
    AnalizaNod = I(HTable, fOBLIGPIF_CodAnalizaNod);

    // Without a split journal the other side stays in the document's subunit, and MakeRegular
    // picks the direct entries, so the linking account need not be set up.
    if (!(KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean()))
    {
        SubunitSlave = SubunitateJurnal;
        GestSlave = Gestiune;
        return;
    }
    // With a split journal the row's warehouse decides the subunit first. Without one, certain
    // kinds of settled obligation take the subunit from the settlement, and the rest stay with the
    // document.
    if (Gestiune >= 1)
    {
        SubunitSlave = SubunitateGest(Gestiune);
        GestSlave = Gestiune;
    }
    else if (SeImpatePeSubunitati(SemnifStinsa))
        SubunitSlave = GetSubunitateStingeri(I(HTable, fOBLIGPIF_CodObligPIF), GestSlave);
    else
    {
        SubunitSlave = SubunitateJurnal;
        GestSlave = 0;
    }
    CIOFilSlave = SubunitSlave == SubunitateJurnal ? CIOFilDoc : GetCodIOFilial(SubunitSlave);
    if (FNest_IOFilSlave)
        FNest_IOFilSlave->SetNest(6, SubunitSlave, 2, 7, CIOFilSlave, 4, String());
}

// Overlays the values of an associated row on those of the current one, for RefundCEC. The line's
// rate, Semnificatie and SemnifStinsa stay from the earlier reads, so GetDestValues must have run
// for the parent row.
void TToolsTrezor::GetDestValuesDinLTable()
{
    CursDoc = F(LTable, fOBLIGPIF_Curs);
    if (Moneda == 0 || CursDoc == 0)
        CursDoc = 1;
    if (Moneda != 0)
        TVADoc = TVADocV * CursDoc;
    // The sign is turned, so the associated amount is posted in the opposite direction to the one
    // it was stored with.
    ValDocV = -F(LTable, IndexValoare);
    ValDoc = ValDocV * CursDoc;
    DifCurs = QlvRound(ValDocV * (CursDoc - CursMaster), 5);
    ValProviz = F(LTable, fOBLIGPIF_CoefProvizion) * ValDoc;
    DebitoriDiversi = I(LTable, fOBLIGPIF_ICont) == 10;
    if (ObiectTranz == 1)
    {
        const int64_t st = I(LTable, fOBLIGPIF_SemnifCodStins), se = I(LTable, fOBLIGPIF_Semnificatie);
        if (st == tsPlataInAvansFurn || st == tsIncasareInAvansClient || se == tsReturCECClient_AnulareAvans ||
            se == tsReturCECFurn_AnulareAvans)
        {
            ValDoc = -ValDoc;
            TVADoc = -TVADoc;
        }
    }
    IndexIODoc = I(LTable, fOBLIGPIF_ICont);
    // Only warns; unlike PartenerDubios it does not stop the document.
    if (I(LTable, fOBLIGPIF_CodPart) != CodPart)
        Mesaj(MlFormat("%s ##Cod partener dubios.", std::vector<String>{Document}));
}

// The kinds of obligation whose settlement may be shared out to another subunit. A code not listed
// is posted in the document's subunit when the row has no warehouse.
bool TToolsTrezor::SeImpatePeSubunitati(int32_t Semnif)
{
    switch (Semnif)
    {
    case 100: case 110: case 111: case 130:
    case 200: case 210: case 211:
    case 310: case 330: case 410: case 430:
    case 1200: case 1201:
    case 1300: case 1301: case 1302: case 1303:
    case 1350: case 1351: case 1352:
        return true;
    default:
        return false;
    }
}

// ---- line rules ----

bool TToolsTrezor::InregistrareAdevarata(bool Retur)
{
    // Decides which rows of a type 31 document get entries; rows of the other types always do. A
    // refused row is skipped without failing the document. For lines that are not returns, a row
    // tied to a bank account of the transaction is also skipped.
    if (TipDoc != 31)
        return true;
    if (Retur)
        return Semnificatie != 500 && Semnificatie != 600 && Semnificatie != 700 && Semnificatie != 701 &&
               Semnificatie != 750 && Semnificatie != 751;
    if (Semnificatie == 500 || Semnificatie == 600)
        return false;
    return I(HTable, fOBLIGPIF_ContBankTranzactie) == 0;
}

bool TToolsTrezor::PartenerDubios()
{
    if (I(HTable, fOBLIGPIF_CodPart) == CodPart)
        return false;
    Mesaj(MlFormat("%s ##Cod partener dubios.", std::vector<String>{Document}));
    Mesaj(MlFormat("Verifica linia cu documentul:# <%s>", std::vector<String>{Document}));
    // Stops the document when it is posted from the module. In a run over the refacere cursors the
    // answer is false, so the row is posted after the warnings.
    return FromModule;
}

// Chooses the rule by document type and by the object of the line. Combinations without a rule,
// such as a transfer or interest in an employee document, return true and so post nothing without
// failing.
bool TToolsTrezor::DoLinie()
{
    if (TipDoc == 31)
    {
        if (ObiectTranz == 0)
            return DoLinieCECPart(true, false);
        if (ObiectTranz == 1)
            return RefundCEC();
        return true;
    }
    const bool t33 = TipDoc == 33;
    if (!t33 && TipDoc != 29 && TipDoc != 30)
        return true;
    switch (ObiectTranz)
    {
    // In a cash or bank document a partner line counts as a forward settlement when what it
    // settles is itself a partner row; otherwise it is treated as a return. In an employee
    // document it is always forward.
    case 0: return DoLiniePart(t33 || ObiectTranzStins == 0);
    case 1: return DoLiniePart(false);
    case 2: return DoLinieAng();
    case 3: return t33 || DoLinieViram();
    case 4: return DoLinieVenitChelt();
    case 5: return DoLinieCont();
    case 6: return t33 || DoLinieDobanda();
    default: return true;
    }
}

// Finds the accounting code of the row's own bank account for the working month and points the
// nest at its account for instruments in course. When the lookup fills nothing in, codIO stays 0.
bool TToolsTrezor::BankInCursPeRand(TContNestObj *N, bool Tur, int32_t Tip)
{
    int64_t versiune = 0, codIO = 0;
    BankContAreCaractContabInLuna(ContBankOblig, An, Luna, versiune, codIO);
    SetNest_BancaInCurs(N, Tur, Tip, codIO);
    return true;
}

bool TToolsTrezor::RefundCEC()
{
    // A returned advance has a single entry of its own and no associated rows to walk.
    if (Semnificatie == tsPlataInAvansReturClient || Semnificatie == tsIncasareInAvansReturFurn)
        return DoLinieCECPart(false, false);
    // For an obligation or an advance the return itself is posted first, which also sets the
    // master nest. For an instrument still in course just the master nest is set. Either way the
    // loop below can run with the master already in place.
    switch (SemnifStinsa)
    {
    case tsObligFurn:
    case tsObligClient:
    case tsPlataInAvansFurn:
    case tsIncasareInAvansClient:
        if (!DoLinieCECPart(false, false))
            return false;
        break;
    case tsPlataInCurs:
    case tsIncasareInCurs:
        BankInCursPeRand(FNest_Master, false, int32_t(IndexIODoc));
        break;
    default:
        MesajSemnif();
        // An unknown settled kind fails the document here, whereas in the other line rules it
        // shows the message and lets the document go on.
        return false;
    }
    const int64_t cod = I(HTable, fOBLIGPIF_CodObligPIF);
    LTable->SetRange({V(cod)}, {V(cod)});
    for (LTable->First(); !LTable->Eof(); LTable->Next())
    {
        GetDestValuesDinLTable();
        // The second argument keeps the master nest chosen above; setting it again would lose the
        // account of the instrument in course.
        if (!DoLinieCECPart(false, true))
        {
            // The range is lifted on the failing path too, so the next row does not start on a
            // filtered table.
            LTable->CancelRange();
            return false;
        }
    }
    LTable->CancelRange();
    return true;
}

// Posts a partner row. Tur means a forward settlement; otherwise it is a return, whose form
// depends on RulajTrezor. An unknown Semnificatie shows a message and posts nothing for the
// partner, but still returns true.
bool TToolsTrezor::DoLiniePart(bool Tur)
{
    if (SemnifStinsa == tsPlataInCurs || SemnifStinsa == tsIncasareInCurs)
        BankInCursPeRand(FNest_Slave, Tur, int32_t(IndexIODoc));
    else
        Pune(FNest_Slave, 3, CodPart, 2, 4, GetCodIOPart(CodPart), int32_t(IndexIODoc));
    // Semn and Activ are for StingereAjustari: the sign of the settlement, and 1 for supplier or 2
    // for client balances. Advances leave Activ at 0, which means no adjustment.
    int32_t Semn = 1, Activ = 0;
    bool ok = true;
    const bool rulaj = K_RulajTrez && K_RulajTrez->AsInteger() == 1;
    const int32_t s = Semnificatie;
    if (Tur)
    {
        if (Plata())
        {
            if (s == tsPlataFurn)
            {
                ok = DoPlataFurn(1);
                Activ = 1;
            }
            else if (s == tsPlataInAvansFurn)
                ok = DoPlataInAvansFurn();
            else
                MesajSemnif();
        }
        else if (s == tsIncasareClient || s == tsCompensDebitLitigii)
        {
            ok = DoIncasareClient(1);
            Activ = 2;
        }
        else if (s == tsIncasareInAvansClient)
            ok = DoIncasareInAvansClient();
        else
            MesajSemnif();
    }
    else if (!rulaj)
    {
        // Here a return reverses the original entry with a negative amount. A refund of 100 to a
        // client is booked as debit bank, credit client, -100, which lowers both turnovers.
        // Settling an advance of the other party is not a reversal, so those branches put Semn
        // back to 1.
        Semn = -1;
        if (Plata())
        {
            if (s == tsPlataInAvansReturClient)
                ok = DoIncasareClient(-1);
            else if (s == tsReturClient)
            {
                if (SemnifStinsa == tsIncasareInAvansReturFurn)
                {
                    Semn = 1;
                    ok = DoPlataFurn(1);
                }
                else
                    ok = DoIncasareClient(-1);
                Activ = 2;
            }
            else
                MesajSemnif();
        }
        else if (s == tsReturFurnizor)
        {
            if (SemnifStinsa == tsPlataInAvansReturClient)
            {
                Semn = 1;
                ok = DoIncasareClient(1);
            }
            else
                ok = DoPlataFurn(-1);
            Activ = 1;
        }
        else if (s == tsIncasareClient || s == tsIncasareInAvansReturFurn)
            ok = DoPlataFurn(-1);
        else
            MesajSemnif();
    }
    else
    {
        // With RulajTrezor on 1 the same refund takes the opposite rule with a positive amount:
        // debit client, credit bank, 100. The balance is the same, but the turnovers grow.
        if (Plata())
        {
            if (s == tsPlataInAvansReturClient)
                ok = DoPlataFurn(1);
            else if (s == tsReturClient)
            {
                ok = DoPlataFurn(1);
                if (SemnifStinsa != tsIncasareInAvansReturFurn)
                    Activ = 2;
            }
            else
                MesajSemnif();
        }
        else if (s == tsReturFurnizor)
        {
            ok = DoIncasareClient(1);
            if (SemnifStinsa != tsPlataInAvansReturClient)
                Activ = 1;
        }
        else if (s == tsIncasareInAvansReturFurn)
            ok = DoPlataFurn(-1);
        else
            MesajSemnif();
    }
    if (!ok)
        return false;
    // Runs after the main entries, because it overwrites DifCurs, which they still need.
    return StingereAjustari(Activ, Semn);
}

// Partner entries of type 31 documents, where the master is the account of instruments in course
// rather than the bank. MasterSetat is true when RefundCEC has already chosen that account.
bool TToolsTrezor::DoLinieCECPart(bool Tur, bool MasterSetat)
{
    Pune(FNest_Slave, 3, CodPart, 2, 4, GetCodIOPart(CodPart), int32_t(IndexIODoc));
    if (!MasterSetat)
        SetNest_BancaInCurs(FNest_Master, Tur, TipDecont, CIOMaster);
    // Switches on the route through the cheque intermediary account for this call, when the
    // matching constant is set.
    if (Plata())
        SpargePrinIntermediarPlata = K_CCecPlata && K_CCecPlata->AsInteger() != 0;
    else
        SpargePrinIntermediarIncasare = K_CCecIncasare && K_CCecIncasare->AsInteger() != 0;
    const bool rulaj = K_RulajTrez && K_RulajTrez->AsInteger() == 1;
    const int32_t s = Semnificatie;
    bool ok = true;
    if (Tur)
    {
        if (Plata())
        {
            if (s == tsPlataFurn)
                ok = DoPlataFurn(1);
            else if (s == tsPlataInAvansFurn)
                ok = DoPlataInAvansFurn();
            else
                MesajSemnif();
        }
        else if (s == tsIncasareClient)
            ok = DoIncasareClient(1);
        else if (s == tsIncasareInAvansClient)
            ok = DoIncasareInAvansClient();
        else
            MesajSemnif();
    }
    else if (Plata() ? (s == tsPlataInAvansReturClient || s == tsReturClient)
                     : (s == tsReturFurnizor || s == tsIncasareInAvansReturFurn))
    {
        // The same choice as in DoLiniePart: a positive amount on the opposite rule when turnovers
        // are kept, a negative one on the original rule otherwise.
        if (Plata())
            ok = rulaj ? DoPlataFurn(1) : DoIncasareClient(-1);
        else
            ok = rulaj ? DoIncasareClient(1) : DoPlataFurn(-1);
    }
    else
        MesajSemnif();
    // Cleared on each way out, because the posting rules are shared with cash and bank rows, which
    // must not pass through the intermediary.
    SpargePrinIntermediarPlata = false;
    SpargePrinIntermediarIncasare = false;
    return ok;
}

bool TToolsTrezor::DoLinieAng()
{
    Pune(FNest_Slave, 4, CodAngajat, 2, 5, GetCodIOPers(CodAngajat, false), int32_t(IndexIODoc));
    if (Plata() && Semnificatie == tsPlataAngajat)
        return DoPlataAngajat();
    if (!Plata() && Semnificatie == tsIncasareAngajat)
        return DoIncasareAngajat();
    MesajSemnif();
    return true;
}

bool TToolsTrezor::DoLinieViram()
{
    // The account facing a transfer is the internal transfers account, so the paying and the
    // receiving document meet there and neither posts directly on the other's bank.
    FNest_Slave->Assign(GetNest_CViramenteInterne()->Cell);
    if (Plata() && Semnificatie == tsPlataVirament)
        return DoPlataVirament();
    if (!Plata() && Semnificatie == tsIncasareVirament)
        return DoIncasareVirament();
    MesajSemnif();
    return true;
}

bool TToolsTrezor::DoLinieVenitChelt()
{
    // On these lines the account column holds the account's code itself, whereas on partner and
    // employee lines it is an index into the party's accounts. DoLinieCont reads it the same way.
    Pune(FNest_Slave, 0, 0, 0, 8, IndexIODoc, 0);
    if (Plata() && Semnificatie == tsDirectPeCheltuieli)
        return DoDirectPeCheltuieli();
    if (!Plata() && Semnificatie == tsDirectPeVenituri)
        return DoDirectPeVenituri();
    MesajSemnif();
    return true;
}

bool TToolsTrezor::DoLinieCont()
{
    Pune(FNest_Slave, 0, 0, 0, 8, IndexIODoc, 0);
    if (Plata() && Semnificatie == tsDatoriiTaxeImpozite)
        return DoDatoriiTaxeImpozite();
    if (!Plata() && Semnificatie == tsImprumuturiSubventii)
        return DoImprumuturiSubventii();
    MesajSemnif();
    return true;
}

bool TToolsTrezor::DoLinieDobanda()
{
    // Index 3 of the bank's accounts is used for interest. Interest exists only as a collection:
    // on a payment a row of value 0 passes silently, and another value shows the message.
    Pune(FNest_Slave, 5, CodMaster, 2, 6, CIOMaster, 3);
    if (Plata())
    {
        if (ValDoc != 0)
            MesajSemnif();
        return true;
    }
    if (Semnificatie == tsDobanda)
        return DoDobanda();
    MesajSemnif();
    return true;
}

// Chooses the account for cheques (1), bills (2) or remitted bills (3), for payment or collection.
// Another Tip leaves the nest as it was, so the caller's earlier content stays in use.
void TToolsTrezor::SetNest_BancaInCurs(TContNestObj *N, bool Tur, int32_t Tip, int64_t CodIOBank)
{
    const bool plata = Tur ? Plata() : TipTranz == 1;
    TContNestObj *k = nullptr;
    int32_t index = 0;
    switch (Tip)
    {
    case 1:
        k = plata ? GetNest_IContPlatiCEC() : GetNest_IContIncasariCEC();
        index = plata ? 7 : 10;
        break;
    case 2:
        k = plata ? GetNest_IContEfectePlata() : GetNest_IContEfecteIncasat();
        index = plata ? 8 : 11;
        break;
    case 3:
        k = plata ? GetNest_IContEfecteRemisePlata() : GetNest_IContEfecteRemiseIncasat();
        index = plata ? 9 : 12;
        break;
    default:
        return;
    }
    // With TipTranzInCurs on 2 each bank has its own account, found by index: a cheque paid uses 7
    // and a cheque collected 10. Otherwise the account common to the firm is copied.
    if (KConst && KConst->GetConstObj("TipTranzInCurs", true)->AsInteger() == 2)
        Pune(N, 5, CodMaster, 2, 6, CodIOBank, index);
    else
        N->Assign(k->Cell);
}

// Tells the user which document, direction and object carry a Semnificatie without a rule. It
// changes no state; the caller decides whether the document fails. The object name stays empty for
// combinations the document type does not have.
void TToolsTrezor::MesajSemnif()
{
    String obiect;
    const bool p = Plata();
    const bool tip = TipDoc == 29 || TipDoc == 30 || TipDoc == 33, t2930 = TipDoc == 29 || TipDoc == 30;
    if (tip || TipDoc == 31)
        switch (ObiectTranz)
        {
        case 0: obiect = p ? "Furnizor" : "Client"; break;
        case 1: obiect = p ? "Retur client" : "Retur furnizor"; break;
        case 2: if (tip) obiect = "Angajat"; break;
        case 3: if (t2930) obiect = p ? "Viramente interne (plati)" : "Viramente interne (incasari)"; break;
        case 4: if (tip) obiect = p ? "*Direct pe cheltuieli(TVA)" : "*Direct pe venituri(TVA)"; break;
        case 5: if (tip) obiect = p ? "Datorii, taxe, impozite" : "Imprumuturi, subventii"; break;
        case 6: if (t2930 && !p) obiect = "Dobanda"; break;
        default: break;
        }
    MultiLangMsgDlg(MlFormat("Semnificatie VOODOO ! ## Document: %s ## %s %s:## COD Semnificatie: %s ##",
                             std::vector<String>{Document, p ? String("Plata") : String("Incasare"), obiect,
                                                 IntToStr(int64_t(Semnificatie))}),
                    "Semnalati cazul echipei de suport", mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// ---- posting rules ----

bool TToolsTrezor::MakeRegular() const
{
    // True when both sides of the entry belong to one subunit, so it can be posted directly.
    // Otherwise the rules go through the linking accounts of the two subunits.
    const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
    return !split || SubunitSlave == SubunitateJurnal;
}

bool TToolsTrezor::Book(TContNestObj *D, TContNestObj *C, double Val, int64_t aGest, int64_t Subunit)
{
    return PutInBook(D->Cell, C->Cell, Val, aGest, Subunit, 0);
}

// For entries that touch income or expenses. In the calls here DC is 1 when the expense account is
// on the debit side and -1 when the income account is on the credit side.
bool TToolsTrezor::Book9(int32_t DC, TContNestObj *D, TContNestObj *C, double Val, int64_t aGest, int64_t Subunit)
{
    return PutInBookSpec9Fin(DC, D->Cell, C->Cell, Val, aGest, Subunit, 0);
}

void TToolsTrezor::InitGestiuneX()
{
    // Income and expense entries need a warehouse, so a row without one takes the subunit's main
    // warehouse. The lookup is skipped when there is no difference to post.
    GestiuneX = Gestiune;
    if (DifCurs != 0 && GestiuneX == 0)
        GestiuneX = GestMasterSubunit(SubunitateJurnal);
}

// The exchange difference of a single-subunit settlement: a supplier payment or a client collection.
bool TToolsTrezor::DifCursRegular(bool PeFurnizor, int32_t Semn)
{
    InitGestiuneX();
    const int64_t g = GestiuneX, s = SubunitateJurnal;
    const bool mod = K_ModDifCurs && K_ModDifCurs->AsInteger() == 1;
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    // With ModDifCurs on 1 the difference goes straight against the master; otherwise it passes
    // through the partner and a second entry carries it over. Supplier paid 500 with a difference
    // of 10: the bank ends at 490 and income at 10 both ways, but the partner's account shows the
    // extra movement only in the second.
    if (DifCurs > 0)
    {
        if (PeFurnizor)
            return mod ? Book9(-1, M, GetNest_VenitValuta(), Semn * DifCurs, g, s)
                       : Book9(-1, P, GetNest_VenitValuta(), Semn * DifCurs, g, s) && Book(P, M, -Semn * DifCurs, g, s);
        // For a client the same sign is a loss: what was recorded at 5.00 came in at 4.90, so the
        // expense is debited and the bank's debit comes down.
        return mod ? Book9(1, GetNest_CheltValuta(), M, Semn * DifCurs, g, s)
                   : Book9(1, GetNest_CheltValuta(), P, Semn * DifCurs, g, s) && Book(M, P, -Semn * DifCurs, g, s);
    }
    // DifCurs is negative or zero from here on, so it is negated to post a positive amount. For
    // Semn -1 the entries turn negative and reverse those of the original settlement.
    if (PeFurnizor)
        return mod ? Book9(1, GetNest_CheltValuta(), M, -Semn * DifCurs, g, s)
                   : Book9(1, GetNest_CheltValuta(), P, -Semn * DifCurs, g, s) && Book(P, M, -Semn * DifCurs, g, s);
    return mod ? Book9(-1, M, GetNest_VenitValuta(), -Semn * DifCurs, g, s)
               : Book9(-1, P, GetNest_VenitValuta(), -Semn * DifCurs, g, s) && Book(M, P, -Semn * DifCurs, g, s);
}

// Debits the supplier and credits the master. The VAT is taken out and posted on its own: 119 with
// VAT 19 gives 100 on the supplier and 19 on deductible VAT. Semn -1 turns each amount negative
// for a return.
bool TToolsTrezor::DoPlataFurn(int32_t Semn)
{
    const double N = Semn * (ValDoc - TVADoc);
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    if (MakeRegular())
    {
        const bool ok = SpargePrinIntermediarPlata
                            ? Book(P, GetNest_CCecPlata(), N, g, s) && Book(GetNest_CCecPlata(), M, N, g, s)
                            : Book(P, M, N, g, s);
        return ok && Book(GetNest_TVADed_K(), M, Semn * TVADoc, g, s) && DifCursRegular(true, Semn);
    }
    TContNestObj *FD = GetNest_IOFilDoc(), *FS = GetNest_IOFilSlave();
    // Two subunits are involved: the document's one posts the payment against its linking account,
    // and the partner's one clears the supplier against its own.
    if (!Book(FD, M, N, g, s) || !Book(P, FS, N, GestSlave, SubunitSlave) ||
        !Book(GetNest_TVADed_K(), M, Semn * TVADoc, g, s))
        return false;
    // The gain belongs to the subunit that holds the debt. The first entry lowers the payment, the
    // second books the income, so with 500 and a difference of 10 both linking accounts end at 490
    // and stay equal.
    if (DifCurs > 0)
        return Book(M, FD, Semn * DifCurs, g, s) &&
               Book9(-1, FS, GetNest_VenitValuta(), Semn * DifCurs, GestSlave, SubunitSlave);
    return Book(FD, M, -Semn * DifCurs, g, s) &&
           Book9(1, GetNest_CheltValuta(), FS, -Semn * DifCurs, GestSlave, SubunitSlave);
}

// The mirror of DoPlataFurn, with the master on the debit side and collected VAT in place of
// deductible VAT. It also releases the provision made for the client.
bool TToolsTrezor::DoIncasareClient(int32_t Semn)
{
    const double N = Semn * (ValDoc - TVADoc);
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    TContNestObj *proviz = DebitoriDiversi ? GetNest_ProvizDD() : GetNest_ProvizV();
    if (MakeRegular())
    {
        const bool ok = SpargePrinIntermediarIncasare
                            ? Book(M, GetNest_CCecIncasare(), N, g, s) && Book(GetNest_CCecIncasare(), P, N, g, s)
                            : Book(M, P, N, g, s);
        if (!ok || !Book(M, GetNest_TVACole_K(), Semn * TVADoc, g, s))
            return false;
        // Collecting a doubtful debt makes its provision needless, so it is debited against income
        // in proportion to the amount. With a negative Semn the release is undone.
        if (ValProviz != 0 && !Book(proviz, GetNest_VenitProvizV(), Semn * ValProviz, g, s))
            return false;
        return DifCursRegular(false, Semn);
    }
    TContNestObj *FD = GetNest_IOFilDoc(), *FS = GetNest_IOFilSlave();
    if (!Book(M, FD, N, g, s) || !Book(FS, P, N, GestSlave, SubunitSlave) ||
        !Book(M, GetNest_TVACole_K(), Semn * TVADoc, g, s))
        return false;
    // The provision is released in the subunit that holds the client, not in the one that received
    // the money.
    if (ValProviz != 0 && !Book(proviz, GetNest_VenitProvizV(), Semn * ValProviz, GestSlave, SubunitSlave))
        return false;
    if (DifCurs > 0)
        return Book9(1, GetNest_CheltValuta(), FS, Semn * DifCurs, GestSlave, SubunitSlave) &&
               Book(FD, M, Semn * DifCurs, g, s);
    return Book(M, FD, -Semn * DifCurs, g, s) &&
           Book9(-1, FS, GetNest_VenitValuta(), -Semn * DifCurs, GestSlave, SubunitSlave);
}

// An advance is the first movement of its currency amount, so no exchange difference is posted
// here, unlike in DoPlataFurn. The VAT stays in the document's subunit even when the advance
// belongs to another.
bool TToolsTrezor::DoPlataInAvansFurn()
{
    const double A = ValDoc - TVADoc;
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    if (MakeRegular())
    {
        const bool ok = SpargePrinIntermediarPlata
                            ? Book(P, GetNest_CCecPlata(), A, g, s) && Book(GetNest_CCecPlata(), M, A, g, s)
                            : Book(P, M, A, g, s);
        return ok && Book(GetNest_TVADed_K(), M, TVADoc, g, s);
    }
    return Book(GetNest_IOFilDoc(), M, A, g, s) && Book(P, GetNest_IOFilSlave(), A, GestSlave, SubunitSlave) &&
           Book(GetNest_TVADed_K(), M, TVADoc, g, s);
}

bool TToolsTrezor::DoIncasareInAvansClient()
{
    const double A = ValDoc - TVADoc;
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    if (MakeRegular())
    {
        const bool ok = SpargePrinIntermediarIncasare
                            ? Book(M, GetNest_CCecIncasare(), A, g, s) && Book(GetNest_CCecIncasare(), P, A, g, s)
                            : Book(M, P, A, g, s);
        return ok && Book(M, GetNest_TVACole_K(), TVADoc, g, s);
    }
    return Book(M, GetNest_IOFilDoc(), A, g, s) && Book(GetNest_IOFilSlave(), P, A, GestSlave, SubunitSlave) &&
           Book(M, GetNest_TVACole_K(), TVADoc, g, s);
}

// Gives the revaluation difference per unit of currency for the partner, from the month before the
// working month, not before the document's date. No row, or an IFRS rate of 0, gives 0, and
// StingereAjustari then posts nothing.
double TToolsTrezor::GetCursIFRS()
{
    const TAnLuna l = LunaLucru();
    int32_t an = 0, luna = 0;
    GetPriorAnLuna(l.An, l.Luna, an, luna);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(V_DifCurs_REG(CodPart, Moneda, an, luna));
    q.Open();
    if (q.Eof() || q.FieldByName("CURS_IFRS")->AsFloat() == 0)
        return 0;
    return q.FieldByName("DIF_CURS")->AsFloat();
}

bool TToolsTrezor::StingereAjustari(int32_t Activ, int32_t Semn)
{
    if (!IFRS || Moneda == 0 || Activ == 0)
        return true;
    // Replaces the row's settlement difference with the revaluation one, so the main entries must
    // be finished before this point.
    DifCurs = QlvRound(Semn * ValDocV * GetCursIFRS(), 5);
    if (DifCurs == 0)
        return true;
    IsIFRS = true;
    GestiuneX = Gestiune != 0 ? Gestiune : GestMasterSubunit(SubunitateJurnal);
    const double v = -Semn * DifCurs;
    const int64_t g = GestiuneX, s = SubunitateJurnal;
    bool ok;
    // Undoes last month's revaluation for the part now settled, hence the negative amounts. For a
    // supplier row of 100 with 0.05 per unit, DifCurs is 5 and -5 is posted on the expense; for a
    // client the same 5 is taken off the income.
    if ((Activ == 1) == (DifCurs > 0))
        ok = Book9(1, GetNest_CheltValuta(), FNest_Slave, v, g, s);
    else
        ok = Book9(-1, FNest_Slave, GetNest_VenitValuta(), v, g, s);
    // The flag marks just this one entry and must be off again before the commission and the next
    // rows are posted.
    IsIFRS = false;
    return ok;
}

bool TToolsTrezor::DoComision()
{
    if (KComision == 0)
        return true;
    // Reuses the slave nest for the bank's commission account, index 4, and so destroys the
    // partner's account. It must come after DoLinie has posted the row.
    Pune(FNest_Slave, 5, CodMaster, 2, 6, CIOMaster, 4);
    if (MakeRegular())
        return Book9(1, FNest_Slave, FNest_Master, KComision, Gestiune, SubunitateJurnal);
    return Book(GetNest_IOFilDoc(), FNest_Master, KComision, Gestiune, SubunitateJurnal) &&
           Book9(1, FNest_Slave, GetNest_IOFilSlave(), KComision, GestSlave, SubunitSlave);
}

bool TToolsTrezor::DoPlataAngajat()
{
    // Cash and employee documents pay the employee directly. A bank document does so when
    // AViramentDirect is set; otherwise two equal entries pass through the internal transfers
    // account and leave it at zero.
    if (TipDoc != 30 || KConst->AsBoolean("AViramentDirect"))
        return Book(FNest_Slave, FNest_Master, ValDoc, Gestiune, -1);
    TContNestObj *VI = GetNest_CViramenteInterne();
    return Book(FNest_Slave, VI, ValDoc, Gestiune, -1) && Book(VI, FNest_Master, ValDoc, Gestiune, -1);
}

bool TToolsTrezor::DoIncasareAngajat()
{
    if (TipDoc != 30 || KConst->AsBoolean("AViramentDirect"))
        return Book(FNest_Master, FNest_Slave, ValDoc, Gestiune, -1);
    TContNestObj *VI = GetNest_CViramenteInterne();
    return Book(FNest_Master, VI, ValDoc, Gestiune, -1) && Book(VI, FNest_Slave, ValDoc, Gestiune, -1);
}

bool TToolsTrezor::DoPlataVirament()
{
    if (!Book(FNest_Slave, FNest_Master, ValDoc, Gestiune, -1))
        return false;
    InitGestiuneX();
    // Brings the bank to its own rate: a transfer credited at 500 with a difference of 5 gets 5
    // back on the debit, leaving 495, which is 100 at 4.95.
    if (DifCurs > 0)
        return Book9(-1, FNest_Master, GetNest_VenitValuta(), DifCurs, GestiuneX, -1);
    return Book9(1, GetNest_CheltValuta(), FNest_Master, -DifCurs, GestiuneX, -1);
}

bool TToolsTrezor::DoIncasareVirament()
{
    TContNestObj *M = FNest_Master;
    if (!Book(M, FNest_Slave, ValDoc, Gestiune, -1))
        return false;
    InitGestiuneX();
    // The signs are the reverse of a payment, because the bank is now on the debit side and a
    // positive difference lowers what it received.
    const bool ok = DifCurs > 0 ? Book9(1, GetNest_CheltValuta(), M, DifCurs, GestiuneX, -1)
                                : Book9(-1, M, GetNest_VenitValuta(), -DifCurs, GestiuneX, -1);
    if (!ok)
        return false;
    // A credit account in foreign currency gets two more entries, so that the bank ends valued at
    // CursReg. With 500 received and differences of -10 and 5 it ends at 495, or 100 at 4.95. The
    // realised part goes to the general difference accounts, the other to those chosen in
    // InitDocument.
    if (!(Credit && ObiectTranz == 3 && (TipDoc == 29 || TipDoc == 30) && Moneda > 0))
        return true;
    const bool real = DifCursReal > 0 ? Book9(-1, M, GetNest_VenitValuta(), DifCursReal, Gestiune, -1)
                                      : Book9(1, GetNest_CheltValuta(), M, -DifCursReal, Gestiune, -1);
    if (!real)
        return false;
    return DifCursNeReal > 0 ? Book9(-1, M, GetNest_VenitDifCurs(), DifCursNeReal, Gestiune, -1)
                             : Book9(1, GetNest_CheltDifCurs(), M, -DifCursNeReal, Gestiune, -1);
}

bool TToolsTrezor::DoDirectPeCheltuieli()
{
    const double E = ValDoc - TVADoc;
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    const bool intermediar = K_CFurnPeChelt && K_CFurnPeChelt->AsInteger() != 0;
    bool ok;
    // The intermediary supplier account takes precedence over the split by subunits: with it on,
    // everything is posted in the document's subunit.
    if (MakeRegular() || intermediar)
    {
        if (intermediar)
        {
            TContNestObj *FC = GetNest_FurnChelt();
            // The intermediary is debited with the gross and credited with net and VAT, so it
            // closes at zero: 119 against 100 and 19.
            ok = Book(FC, M, ValDoc, g, s) && Book(P, FC, E, g, s) && Book(GetNest_TVADed_K(), FC, TVADoc, g, s);
        }
        else
            ok = Book(P, M, E, g, s) && Book(GetNest_TVADed_K(), M, TVADoc, g, s);
    }
    else
        ok = Book(GetNest_IOFilDoc(), M, E, g, s) && Book(P, GetNest_IOFilSlave(), E, GestSlave, SubunitSlave) &&
             Book(GetNest_TVADed_K(), M, TVADoc, g, s);
    if (!ok)
        return false;
    // The whole VAT was first posted as deductible. The non-deductible part is now moved onto the
    // expense account itself, and the next step moves the pro rata part to the VAT expense
    // account.
    if (ValTVANeded != 0 && !Book(P, GetNest_TVADed_K(), ValTVANeded, g, s))
        return false;
    if (ValTVAChelt != 0 && !Book(GetNest_TVAChelt_K(), GetNest_TVADed_K(), ValTVAChelt, g, s))
        return false;
    // Management accounts are posted for a row with a warehouse, and just when the account chosen
    // on the line really is an expense account. The amount is the net value, without the VAT moved
    // above.
    if (Clasa9 && Gestiune > 0 && KConst->EChelt(P->AsSimbolCont(), P->Cont()))
        return DoCheltClasa9(0, GetNest_Chelt9T(), GetNest_DecontC9T(), E, g, s);
    return true;
}

// Income taken directly in cash or bank, net and VAT apart. With the client intermediary on, that
// account receives both parts and gives both away, so it closes at zero and the subunit split is
// not used.
bool TToolsTrezor::DoDirectPeVenituri()
{
    const double E = ValDoc - TVADoc;
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    const bool intermediar = K_CCliPeVenit && K_CCliPeVenit->AsInteger() != 0;
    if (MakeRegular() || intermediar)
    {
        if (intermediar)
        {
            TContNestObj *CV = GetNest_CliVenit();
            return Book(M, CV, E, g, s) && Book(M, CV, TVADoc, g, s) && Book(CV, P, E, g, s) &&
                   Book(CV, GetNest_TVACole_K(), TVADoc, g, s);
        }
        return Book(M, P, E, g, s) && Book(M, GetNest_TVACole_K(), TVADoc, g, s);
    }
    return Book(M, GetNest_IOFilDoc(), E, g, s) && Book(GetNest_IOFilSlave(), P, E, GestSlave, SubunitSlave) &&
           Book(M, GetNest_TVACole_K(), TVADoc, g, s);
}

// The amount is posted whole, since this rule separates no VAT. A line account that is an expense
// still gets its management entries, as for direct expenses.
bool TToolsTrezor::DoDatoriiTaxeImpozite()
{
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    const bool ok = MakeRegular() ? Book(P, M, ValDoc, g, s)
                                  : Book(GetNest_IOFilDoc(), M, ValDoc, g, s) &&
                                        Book(P, GetNest_IOFilSlave(), ValDoc, GestSlave, SubunitSlave);
    if (!ok)
        return false;
    if (Clasa9 && Gestiune > 0 && KConst->EChelt(P->AsSimbolCont(), P->Cont()))
        return DoCheltClasa9(0, GetNest_Chelt9T(), GetNest_DecontC9T(), ValDoc, g, s);
    return true;
}

// Money received against the account given on the line, with no VAT and no exchange difference.
// With two subunits the credit goes to the other subunit through the linking accounts.
bool TToolsTrezor::DoImprumuturiSubventii()
{
    TContNestObj *M = FNest_Master, *P = FNest_Slave;
    const int64_t g = Gestiune, s = SubunitateJurnal;
    if (MakeRegular())
        return Book(M, P, ValDoc, g, s);
    return Book(M, GetNest_IOFilDoc(), ValDoc, g, s) && Book(GetNest_IOFilSlave(), P, ValDoc, GestSlave, SubunitSlave);
}

// Interest needs the same entries as a loan received; the difference lies in the slave nest, which
// DoLinieDobanda has already pointed at the bank's interest account.
bool TToolsTrezor::DoDobanda() { return DoImprumuturiSubventii(); }
