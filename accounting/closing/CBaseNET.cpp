// The posting engine of unfinished production.
#include "accounting/closing/CBaseNET.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

// Posts one document of unfinished production line by line: the line's value goes to a pair of
// accounts, and a second pair follows when class 9 is kept and the line has a cost centre. One of
// the two Bind methods must fill the table pointers first, because InitDocument stops the posting
// without MTable or DTable. MakeJurnRecs drives the run; GetSursaValues loads ValDoc, CentruCost
// and CodCmdInt from the current line, and PutInBook and DoClasa9 work from them. The first
// refused line ends the run before AddToJurnColl and SolveJurnal are reached.
TToolsProdNet::TToolsProdNet(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj,
                             TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    TToolsProdNet::InitConstante();
    TToolsProdNet::InitNesturi();
}

TToolsProdNet::~TToolsProdNet()
{
    delete FDClona;
    TToolsProdNet::FreeNesturi();
}

void TToolsProdNet::InitConstante()
{
    TToolsBase::InitConstante();
    if (!KConst)
        return;
    K_CVenitNeterm = KConst->GetConstObj("CVenitNeterm");
    K_CNeterm = KConst->GetConstObj("CNeterm");
    IsManoperaNeterm = KConst->GetConstObj("ManoperaNeterm", true)->AsInteger() == 1;
}

// Creates only the nests that are still null, so a repeated call neither leaks nor replaces one.
// InitDocument and DoClasa9 use the class-9 nests without a null test and need this to have run.
void TToolsProdNet::InitNesturi()
{
    TToolsBase::InitNesturi();
    auto nou = [this](TContNestObj *&n, const String &Nume)
    {
        if (!n)
            n = new TContNestObj(Nume, KConst);
    };
    nou(FNest_Neterm, "Cont prod. neterm");
    nou(FNest_VenitNeterm, "Cont activitate de baza");
    nou(FNest_Neterm_9, "Cont prod. netermCl.9");
    nou(FNest_ActBaza_9, "Cont activitate de bazaCl.9");
}

void TToolsProdNet::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    for (TContNestObj *n : {FNest_Neterm, FNest_VenitNeterm, FNest_Neterm_9, FNest_ActBaza_9})
        if (n)
            n->Reset();
}

// Nulls each pointer after its delete, so a second call does no harm and InitNesturi can build the
// nests again.
void TToolsProdNet::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    for (TContNestObj **n : {&FNest_Neterm, &FNest_VenitNeterm, &FNest_Neterm_9, &FNest_ActBaza_9})
    {
        delete *n;
        *n = nullptr;
    }
}

TContNestObj *TToolsProdNet::GetNest_Neterm() { return NestConst(FNest_Neterm, K_CNeterm); }
TContNestObj *TToolsProdNet::GetNest_VenitNeterm() { return NestConst(FNest_VenitNeterm, K_CVenitNeterm); }
TContNestObj *TToolsProdNet::GetNest_Neterm_9() { return Rezolvat(FNest_Neterm_9); }
TContNestObj *TToolsProdNet::GetNest_ActBaza_9() { return Rezolvat(FNest_ActBaza_9); }

void TToolsProdNet::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacProdNetCursors *>(RefacereCursors);
    // With cursors of another type the table pointers stay as they were, and InitDocument then
    // decides whether it can go on.
    if (!c)
        return;
    MTable = c->ProdNet;
    DTable = c->ProdNet1;
    JTable = c->Jurnal1Doc;
    Jurnal = c->JurnalDoc;
    Rulaj = c->RulajDoc;
}

void TToolsProdNet::BindFromModule()
{
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    MTable = t("ProdNet");
    JTable = t("Jurnal1Doc");
    Jurnal = t("JurnalDoc");
    Rulaj = t("RulajDoc");
    // MakeJurnRecs filters and moves the line cursor, so this object holds one of its own; the one
    // from an earlier binding is freed before it is replaced.
    delete FDClona;
    DTable = FDClona = ClonaCursor(t("ProdNet1"));
}

void TToolsProdNet::InitDocument(bool &StopConta)
{
    TToolsBase::InitDocument(StopConta);
    StopConta = false;
    if (!MTable || !DTable)
    {
        StopConta = true;
        return;
    }
    CursDoc = 1;
    CursVama = 1;
    CodDocument = CodCamp(MTable, 0);
    Document = "Prod.neterm.";
    SetCursSitValuta(true);
    SubunitateJurnal = CodCamp(MTable, 5);
    CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
    CIOFilDoc = GetCodIOFilial(SubunitateJurnal);
    FNest_IOFilDoc->SetNest(6, SubunitateJurnal, 2, 7, CIOFilDoc, 3, String());
    CodGest = CodCamp(MTable, 6);
    Moneda = 0;
    for (TContNestObj *n : {FNest_Neterm_9, FNest_ActBaza_9})
    {
        n->Cell.Nume.Set("Cont");
        n->SetTip(8);
    }
    // Starting values only: DoClasa9 sets both accounts anew for each line it posts.
    FNest_Neterm_9->SetCont(ContD);
    FNest_ActBaza_9->SetCont(ContC);
    StopConta = SubunitateFaraConta(SubunitateJurnal);
}

// With 100 in column 5 and 40 in column 6, ValDoc is 140 when IsManoperaNeterm is set and 100 when
// it is not.
void TToolsProdNet::GetSursaValues()
{
    ValDoc = ValCamp(DTable, 5);
    if (IsManoperaNeterm)
        ValDoc += ValCamp(DTable, 6);
    CentruCost = CodCamp(DTable, 7);
    CodCmdInt = CodCamp(DTable, 3);
}

int TToolsProdNet::ColoanaClasa9(int Tip)
{
    switch (Tip)
    {
    case 1: return 3;
    case 2: case 3: return 5;
    case 11: return 4;
    case 12: return 6;
    case 13: return 7;
    default: return 0;
    }
}

bool TToolsProdNet::DoClasa9(int64_t o, double v, int64_t g, int64_t s)
{
    // Nothing to post is not a failure: true lets MakeJurnRecs go on to the next line, while a
    // false from the checks below gives up the whole document.
    if (!Clasa9 || CentruCost == 0)
        return true;
    TQlvDBSQLTable *cc = KConst ? KConst->NCentre.get() : nullptr;
    if (!cc || !cc->Active() || !cc->FindKey({Variant(static_cast<long long>(CentruCost))}))
        return false;
    const int tip = int(cc->FieldByName("TIPChelt")->AsInteger());
    if (tip == 0)
    {
        MultiLangMsgDlg("Centru de cost cu tip cheltuiala nedefinit", "Atentie !", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    const int coloana = ColoanaClasa9(tip);
    // an expense type without a column of its own has no class-9 account to credit: the line cannot be posted
    if (coloana == 0)
        return false;
    // The unfinished-production side takes column 9 of the unit's row whatever the expense type;
    // the other side takes the type's own column, so type 11 gives column 4.
    TDataSet *ngest = KConst->GetNGest();
    FNest_ActBaza_9->SetNest(12, o, 0, 10, g, coloana, String());
    FNest_ActBaza_9->SetCont(GetCod(g, coloana, ngest));
    FNest_ActBaza_9->Virgin = false;
    FNest_Neterm_9->SetNest(12, o, -1, 10, g, 9, String());
    FNest_Neterm_9->SetCont(GetCod(g, 9, ngest));
    FNest_Neterm_9->Virgin = false;
    return PutInBook(GetNest_Neterm_9()->Cell, GetNest_ActBaza_9()->Cell, v, g, s, 0);
}

bool TToolsProdNet::MakeJurnRecs(TDataSet *aErrTable)
{
    bool Result = false;
    // The lambda lets each early return still pass through MesajAbandon with the Result reached so
    // far.
    [&]
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate)
        {
            Result = true;
            return;
        }
        EmptyJurnColl(&BufColl, false);
        DTable->SetFiltered(false);
        DTable->SetFilter("CODPRODNET=" + IntToStr(CodDocument));
        DTable->SetFiltered(true);
        for (DTable->First(); !DTable->Eof(); DTable->Next())
        {
            GetSursaValues();
            ObservatiiJurnal = TextCamp(MTable, 3);
            // The document's management unit wins; column 15 of the line counts only when the
            // document has none (0).
            const int64_t gest = CodGest != 0 ? CodGest : CodCamp(DTable, 15);
            SubunitSlave = SubunitateJurnal;
            GestSlave = gest;
            InitSubunitSlave(gest);
            const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
            // The partner's unit and subunit are used only when journals are split and
            // InitSubunitSlave has led to a subunit other than the document's.
            const bool pePartener = split && SubunitSlave != SubunitateJurnal;
            if (!PutInBook(GetNest_Neterm()->Cell, GetNest_VenitNeterm()->Cell, ValDoc, pePartener ? GestSlave : gest,
                           pePartener ? SubunitSlave : SubunitateJurnal, 0))
                return;
            if (Clasa9 && !DoClasa9(CodCmdInt, ValDoc, gest, -1))
                return;
        }
        AddToJurnColl();
        Result = SolveJurnal();
    }();
    MesajAbandon(Result, aErrTable);
    return Result;
}
