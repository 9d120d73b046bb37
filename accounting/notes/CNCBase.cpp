// The posting engine of accounting notes: binding to the note's tables, the values of a line and the entries of
// every line.
#include "accounting/notes/CNCBase.h"

#include "accounting/notes/NcCols.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/text/TextModules.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

namespace
{
// Posts an accounting note line by line. InitDocument reads the header values, and DoLinie then
// has GetSursaValues load each line and set its debit and credit nests before it books them.
// Header and line share the members CodPart, CIOPart and DenPart, so they are loaded anew for
// every line. Entries gather in a buffer that MakeJurnRecs solves only when all lines have
// succeeded.
constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;
constexpr auto *S = &NcStr;
// The row of Cod in a monthly cache, found by its key.
bool Gaseste(TDataSet *t, int64_t Cod)
{
    if (!t || !t->Active())
        return false;
    // A cache already standing on the wanted row is used as it is; otherwise the key search moves
    // it. Callers read the fields of that row right after a true answer.
    if (!t->IsEmpty() && !t->Fields(0)->IsNull() && t->Fields(0)->AsLargeInt() == Cod)
        return true;
    return t->FindKey({Variant(static_cast<long long>(Cod))});
}
} // namespace

TToolsNC::TToolsNC(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    // The base constructor cannot reach these overrides, so the note's constants and nests are set
    // up here.
    TToolsNC::InitConstante();
    TToolsNC::InitNesturi();
}

TToolsNC::~TToolsNC()
{
    delete FDTableClona;
    TToolsNC::FreeNesturi();
}

void TToolsNC::InitConstante()
{
    if (!KConst)
        return;
    Clasa9 = KConst->GetConstObj("DoClasa9Prod", true)->AsInteger() == 1;
    K_C9Chelt = KConst->GetConstObj("C9Chelt", !Clasa9);
}

void TToolsNC::InitNesturi()
{
    // The null checks let the method run again without losing nests that already exist.
    if (!FNest_Master)
        FNest_Master = new TContNestObj("?", KConst);
    if (!FNest_Slave)
        FNest_Slave = new TContNestObj("?", KConst);
}

void TToolsNC::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    for (TContNestObj *n : {FNest_Master, FNest_Slave})
        if (n)
            n->Reset();
}

void TToolsNC::FreeNesturi()
{
    for (TContNestObj **n : {&FNest_Master, &FNest_Slave})
    {
        delete *n;
        *n = nullptr;
    }
}

// Notes, their IFRS adjustments and templates are all document type 35.
void TToolsNC::SetDocKind()
{
    TipDoc = 35;
    Kind = dkNC;
}

void TToolsNC::BindFromModule()
{
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    MTable = t("NcTable");
    JTable = t("Jurnal1Doc");
    Jurnal = t("JurnalDoc");
    Rulaj = t("RulajDoc");
    delete FDTableClona;
    auto *m = new TMemTable(nullptr);
    // MakeJurnRecs moves through this clone, so the module's Nc1 cursor keeps its place. The clone
    // belongs to this object and is replaced at each binding.
    m->CloneCursor(*t("Nc1"), true);
    m->SetCachedUpdates(true);
    FDTableClona = DTable = m;
}

void TToolsNC::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacNCCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->NC;
    DTable = c->NC1;
    JTable = c->Jurnal1Doc;
    Jurnal = c->JurnalDoc;
    Rulaj = c->RulajDoc;
}

TContNestObj *TToolsNC::GetNest_Master() { return Rezolvat(FNest_Master); }
TContNestObj *TToolsNC::GetNest_Slave() { return Rezolvat(FNest_Slave); }

void TToolsNC::CautaPartener()
{
    // Only the name is cleared here. Callers set CIOPart to 0 beforehand, because the early return
    // below would otherwise leave the previous partner's account in it.
    DenPart.clear();
    if (CodPart == 0 || !KConst)
        return;
    if (FromModule && !KConst->FreezeConta())
        KConst->SetNPartArray(" " + IntToStr(CodPart));
    CIOPart = GetCodIOPart(CodPart);
    TDataSet *p = KConst->GetNPartCaractLuna();
    if (Gaseste(p, CodPart))
        DenPart = p->FieldByName("Den_Part")->AsString();
}

void TToolsNC::InitDocument(bool &StopConta)
{
    TToolsBase::InitDocument(StopConta);
    CursDoc = 1;
    CursVama = 1.0;
    OldCursDoc = -1.0;
    Moneda = 0;
    CIOPart = 0;
    CodDocument = I(MTable, fNC_CodNC);
    Document = "NC" + IntToStr(I(MTable, fNC_NrDoc));
    DataDocument = F(MTable, fNC_DataDoc);
    DataDocForJurnal = DataDocument;
    SetCursSitValuta(false);
    SubunitateJurnal = I(MTable, fNC_Subunitatea);
    TDataSet *s = KConst ? KConst->GetNSubunitCaractLuna() : nullptr;
    // If the subunit is not in the cache, CodTVASubunit keeps the value it had.
    if (Gaseste(s, SubunitateJurnal))
        if (TField *f = s->FindField("CodTVA"))
            CodTVASubunit = f->AsLargeInt();
    CIOFilDoc = GetCodIOFilial(SubunitateJurnal);
    // Prepares the settlement nest of the note's own subunit, which DoLinie needs when a partner
    // line crosses subunits.
    if (FNest_IOFilDoc)
        FNest_IOFilDoc->SetNest(6, SubunitateJurnal, 2, 7, CIOFilDoc, 3, String());
    DenPart.clear();
    DenPers.clear();
    CodPers = 0;
    CodPart = I(MTable, fNC_Part);
    CautaPartener();
    Moneda = I(MTable, fNC_Moneda);
    // Without a currency the rate is 1, so line values pass through GetSursaValues unchanged.
    CursDoc = Moneda == 0 ? 1 : F(MTable, fNC_Curs);
    TipJurnal = int32_t(I(MTable, fNC_JurnalTVA));
    StopConta = SubunitateFaraConta(SubunitateJurnal);
}

void TToolsNC::SetSide(TContNestObj *N, bool Part, bool Pers, int64_t Cont, int32_t ICont)
{
    // Partner goes before person, and person before account. A flag whose code is 0 does not
    // count: with Part set, CodPart 0 and Pers not set, the side is posted on Cont.
    if (Part && CodPart != 0)
        N->SetNest(3, CodPart, 2, 4, CIOPart, ICont, String());
    else if (Pers && CodPers != 0)
        N->SetNest(4, CodPers, 2, 5, CIOPers, ICont, String());
    else
        N->SetNest(0, 0, 0, 8, Cont, 0, String());
}

void TToolsNC::GetSursaValues()
{
    ValDocV = F(DTable, fNC1_Valoare);
    // CursDoc comes from InitDocument: 100 at a rate of 4.5 is posted as 450.
    ValDoc = ValDocV * CursDoc;
    PartD = I(DTable, fNC1_PartD) == 1;
    PartC = I(DTable, fNC1_PartC) == 1;
    PersD = I(DTable, fNC1_PersD) == 1;
    PersC = I(DTable, fNC1_PersC) == 1;
    ContD = I(DTable, fNC1_ContD);
    ContC = I(DTable, fNC1_ContC);
    IContD = int32_t(I(DTable, fNC1_IContD));
    IContC = int32_t(I(DTable, fNC1_IContC));
    CentruCost = I(DTable, fNC1_CodCentru);
    AnalizaNod = I(DTable, fNC1_CodAnalizaNod);
    DenPers.clear();
    CodPers = I(DTable, fNC1_Agent);
    CIOPers = 0;
    if (CodPers != 0 && KConst)
    {
        TDataSet *p = KConst->GetNPersCaractLuna();
        if (Gaseste(p, CodPers))
        {
            CIOPers = p->FieldByName("CodIoPers")->AsLargeInt();
            DenPers = p->FieldByName("Nume")->AsString() + " " + p->FieldByName("Prenume")->AsString();
        }
    }
    CodPart = I(DTable, fNC1_CodPart);
    // A line without its own partner takes the one from the note's header.
    if (CodPart == 0)
        CodPart = I(MTable, fNC_Part);
    CIOPart = 0;
    CautaPartener();
    // The sides come last, since SetSide reads the partner and person codes and accounts found
    // above.
    SetSide(FNest_Master, PartD, PersD, ContD, IContD);
    SetSide(FNest_Slave, PartC, PersC, ContC, IContC);
}

bool TToolsNC::DoLinie()
{
    GetSursaValues();
    CodDetaliuDoc = I(DTable, fNC1_CodNC1);
    // The text is built from the back: for type 5 with a partner on debit it reads name,
    // "(debit);", "Salarii/", then the note's and the line's remarks parted by a slash.
    ObservatiiJurnal = TipJurnal == 5 ? String("Salarii/") : String();
    ObservatiiJurnal += S(MTable, fNC_Obs) + "/" + S(DTable, fNC1_Obs);
    if (!DenPart.isEmpty())
    {
        String prefix;
        if (PartD)
            prefix += DenPart + "(debit);";
        if (PartC)
            prefix += DenPart + "(credit);";
        ObservatiiJurnal = prefix + ObservatiiJurnal;
    }
    Gest = I(DTable, fNC1_CodGest);
    const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
    if (split)
        InitSubunitSlave(Gest);
    else
        SubunitSlave = SubunitateJurnal;
    TContNestObj *d = GetNest_Master(), *c = GetNest_Slave();
    bool ok;
    // Within one subunit a single entry is enough. Across subunits a partner line takes two: with
    // the partner on debit, 100 goes partner to IOFilDoc in the note's subunit, then IOFilSlave to
    // the credit side in the other. A partner on credit mirrors this, and PartD decides when both
    // are set. Lines without a partner are posted whole in the other subunit.
    if (!split || SubunitSlave == SubunitateJurnal)
        ok = PutInBook(d->Cell, c->Cell, ValDoc, Gest, SubunitateJurnal, 0);
    else if (PartD)
        ok = PutInBook(d->Cell, GetNest_IOFilDoc()->Cell, ValDoc, Gest, SubunitateJurnal, 0) &&
             PutInBook(GetNest_IOFilSlave()->Cell, c->Cell, ValDoc, GestSlave, SubunitSlave, 0);
    else if (PartC)
        ok = PutInBook(d->Cell, GetNest_IOFilSlave()->Cell, ValDoc, GestSlave, SubunitSlave, 0) &&
             PutInBook(GetNest_IOFilDoc()->Cell, c->Cell, ValDoc, Gest, SubunitateJurnal, 0);
    else
        ok = PutInBook(d->Cell, c->Cell, ValDoc, GestSlave, SubunitSlave, 0);
    if (!ok)
        return false;
    if (Clasa9 && (TipJurnal == 4 || TipJurnal == 5) && KConst && KConst->EChelt(String(), ContD))
    {
        // A type 5 line without a cost centre gets one looked up from account and Gest. In a
        // rebuild it is also written back to the NC1 row.
        if (TipJurnal == 5 && CentruCost == 0)
        {
            int64_t centru = 0;
            KConst->BagaCodCentru(nullptr, 0, ContD, Gest, 7, centru, 0);
            CentruCost = centru;
            if (!FromModule)
                KConst->CC_UpdateTable("NC1", "CodNC1", CodDetaliuDoc, CentruCost);
        }
        // The first argument becomes 0 for type 4 and -1 for type 5.
        if (!DoCheltClasa9(4 - TipJurnal, GetNest_Chelt9(), GetNest_DecontC9(), ValDoc, Gest, -1))
            return false;
    }
    return true;
}

bool TToolsNC::MakeJurnRecs(TDataSet *aErrTable)
{
    bool Result = false;
    // Returning from the lambda instead of the method keeps MesajAbandon on every path; Result is
    // still false when a line fails.
    [&]
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate)
        {
            Result = true;
            return;
        }
        // The template field holds 0 for an ordinary note and -1 for an IFRS one. Any other value
        // marks a note that is not posted, which counts as success.
        IsIFRS = I(MTable, fNC_Sablon) == -1;
        if (!IsIFRS && I(MTable, fNC_Sablon) != 0)
        {
            Result = true;
            return;
        }
        EmptyJurnColl(&BufColl, false);
        for (DTable->First(); !DTable->Eof(); DTable->Next())
            if (!DoLinie())
                return;
        AddToJurnColl();
        Result = SolveJurnal();
    }();
    MesajAbandon(Result, aErrTable);
    return Result;
}
