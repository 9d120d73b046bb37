// The posting engine of cost-distribution documents.
#include "accounting/notes/CBaseDC.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

namespace
{
// Spreads the amount of each source line over its destination lines and books the shares in class
// 9. MakeJurnRecs prepares the document, then for each source line calls GetSursaValues, which
// leaves the amount, centre and credit account in members, and DoClasa9, which books two entries
// per destination from them. That order is required, since DoClasa9 reads what GetSursaValues
// stored. The entries of all lines are gathered in one buffer and handed on once, after the last
// line.
const char *const MesajTipNedefinit = "Centru de cost cu tip cheltuiala nedefinit";
const char *const CaptieAtentie = "Atentie !";
} // namespace

TToolsDistribC::TToolsDistribC(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj,
                               TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    TToolsDistribC::InitConstante();
    TToolsDistribC::InitNesturi();
}

TToolsDistribC::~TToolsDistribC()
{
    // Only the clones made by BindFromModule are owned here. When the cursors came from the
    // RefacereObj both pointers are null and the deletes do nothing.
    delete FD1Clona;
    delete FD2Clona;
    TToolsDistribC::FreeNesturi();
}

void TToolsDistribC::InitConstante() {}

void TToolsDistribC::InitNesturi()
{
    NesturiNoi({{&FNest_Intermediar_9, "Intermediar Cl.9"},
                {&FNest_Debit_9, "Debit Cl.9"},
                {&FNest_Credit_9, "Credit Cl.9"}});
}

void TToolsDistribC::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    NesturiReset({FNest_Intermediar_9, FNest_Debit_9, FNest_Credit_9});
}

void TToolsDistribC::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    NesturiLibere({&FNest_Intermediar_9, &FNest_Debit_9, &FNest_Credit_9});
}

void TToolsDistribC::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacDistribCheltCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->DistribChelt;
    DTable = c->DistribChelt1;
    HTable = c->DistribChelt2;
    LeagaJurnale(c);
}

void TToolsDistribC::BindFromModule()
{
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    MTable = t("DistribChelt");
    LeagaJurnaleModul();
    // Binding again drops the earlier clones first; DTable and HTable pointed at them and are set
    // anew just below.
    delete FD1Clona;
    delete FD2Clona;
    DTable = FD1Clona = ClonaCursor(t("DistribChelt1"));
    HTable = FD2Clona = ClonaCursor(t("DistribChelt2"));
}

void TToolsDistribC::InitDocument(bool &StopConta)
{
    TToolsBase::InitDocument(StopConta);
    // Clears whatever the base left in the flag: from here only a missing cursor or the
    // SubunitateFaraConta test on the document's subunit stops the posting.
    StopConta = false;
    Moneda = 0;
    CursDoc = 1;
    CursVama = 1;
    if (!MTable || !DTable || !HTable)
    {
        StopConta = true;
        return;
    }
    CodDocument = CodCamp(MTable, 0);
    Document = "DCH." + TextCamp(MTable, 2);
    SetCursSitValuta(true);
    SubunitateJurnal = CodCamp(MTable, 5);
    CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
    FNest_Debit_9->Cell.Nume.Set("Cont");
    FNest_Credit_9->Cell.Nume.Set("Cont");
    StopConta = SubunitateFaraConta(SubunitateJurnal);
}

int TToolsDistribC::IndexClasa9(int Tip)
{
    // Several types may share an index: 2, 3 and 14 all give 5, while 12 gives 6 and an unlisted
    // 20 gives 3. Callers turn away 0 and negative types beforehand, so those do not fall into the
    // default.
    switch (Tip)
    {
    case 1: return 3;
    case 2: case 3: case 14: return 5;
    case 11: return 4;
    case 12: return 6;
    case 13: return 7;
    // a type without its own class-9 account takes the general expenses of the management unit
    default: return 3;
    }
}

int TToolsDistribC::TipCentru(int64_t Centru)
{
    TQlvDBSQLTable *cc = KConst ? KConst->NCentre.get() : nullptr;
    // No configuration, a closed table and an unknown code all give -1, which callers keep apart
    // from 0, a centre found but without a type.
    if (!cc || !cc->Active() || !cc->FindKey({Variant(static_cast<long long>(Centru))}))
        return -1;
    return cc->FieldByName("TIPChelt")->AsInteger();
}

void TToolsDistribC::Clasa9(TContNestObj *N, int64_t aGest, int Tip)
{
    const int index = IndexClasa9(Tip);
    N->SetNest(12, 0, 1, 10, aGest, index, String());
    // The account is read from the management unit's configuration and written straight into the
    // nest, as DoClasa9 uses the Cell without resolving it. Without KConst the account is 0.
    N->SetCont(KConst ? GetCod(aGest, index, KConst->GetNGest()) : 0);
    N->Virgin = false;
}

bool TToolsDistribC::GetSursaValues()
{
    ValDoc = ValCamp(DTable, 3);
    CentruCostC = CodCamp(DTable, 7);
    GestC = CodCamp(DTable, 8);
    CodCmdInt = 0;
    if (CentruCostC == 0 || GestC == 0)
        return true;
    const int tip = TipCentru(CentruCostC);
    if (tip < 0)
        return true;
    if (tip == 0)
    {
        // the shares would leave the previous line's account: the posting stops instead
        MultiLangMsgDlg(MesajTipNedefinit, CaptieAtentie, mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    Clasa9(FNest_Credit_9, GestC, tip);
    return true;
}

bool TToolsDistribC::DoClasa9()
{
    HTable->SetFiltered(false);
    // Limits the destinations to the current source line, for example CodDISTRIBCHELT1=15 for the
    // line with code 15.
    HTable->SetFilter("CodDISTRIBCHELT1=" + IntToStr(CodCamp(DTable, 0)));
    HTable->SetFiltered(true);
    // The destructor lifts the filter on every way out of the method, including the early returns
    // in the loop.
    struct Final
    {
        TDataSet *t;
        ~Final() { t->SetFiltered(false); }
    } final{HTable};
    for (HTable->First(); !HTable->Eof(); HTable->Next())
    {
        CentruCostD = CodCamp(HTable, 5);
        GestD = CodCamp(HTable, 4);
        // A destination without centre or unit refuses the whole document, not just its own share.
        if (CentruCostD == 0 || GestD == 0)
            return false;
        const int tip = TipCentru(CentruCostD);
        if (tip < 0)
            return false;
        if (tip == 0)
        {
            MultiLangMsgDlg(MesajTipNedefinit, CaptieAtentie, mtError, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
        Clasa9(FNest_Debit_9, GestD, tip);
        // Field 7 is a percentage: 25 of an amount of 1200 gives a share of 300. That 300 is
        // debited to the destination against account 999, then debited to 999 against the source,
        // so 999 ends at zero.
        ValLinie = ValDoc * ValCamp(HTable, 7) / 100;
        TContNestObj *n999 = GetNest_999();
        CentruCost = CentruCostD;
        CodDetaliuDoc = CodCamp(MTable, 10);
        if (!PutInBook(FNest_Debit_9->Cell, n999->Cell, ValLinie, GestD, 0, 0))
            return false;
        // PutInBook takes no cost centre argument, so the member is switched to the source's
        // centre for the second entry.
        CentruCost = CentruCostC;
        // The second entry carries the negated result of GetNestJurnal for the first one's
        // accounts, unit and centre, so the first has to be booked before this.
        CodDetaliuDoc = -GetNestJurnal(FNest_Debit_9->Cont(), n999->Cont(), GestD, CentruCostD);
        if (!PutInBook(n999->Cell, FNest_Credit_9->Cell, ValLinie, GestC, 0, 0))
            return false;
    }
    return true;
}

bool TToolsDistribC::MakeJurnRecs(TDataSet *aErrTable)
{
    bool Result = false;
    [&]
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate)
        {
            // A stopped document counts as success with nothing posted.
            Result = true;
            return;
        }
        EmptyJurnColl(&BufColl, false);
        for (DTable->First(); !DTable->Eof(); DTable->Next())
        {
            if (!GetSursaValues())
                return;
            ObservatiiJurnal = TextCamp(MTable, 2);
            SubunitSlave = SubunitateJurnal;
            // Leaving here skips AddToJurnColl, so the shares already buffered for earlier lines
            // are not handed on either.
            if (!DoClasa9())
                return;
        }
        AddToJurnColl();
        Result = SolveJurnal();
    }();
    MesajAbandon(Result, aErrTable);
    return Result;
}
