// The posting engine of production price differences: the document's header, each line's values and its four
// entries between the price-difference account and its counterpart.
#include "accounting/notes/CBaseDPP.h"

#include "framework/data/QlvDBDataModule.h"

#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"

// Books four entries for each line of a production price difference document, two for the current
// difference and two that take back an earlier amount. MakeJurnRecs calls InitDocument for the
// header values, then GetSursaValues for each line, and picks the two accounts from the line's
// article type. The header must be read first, because a line's Gest depends on it. One refused
// entry ends the run before anything leaves the buffer.
TToolsDifPretProd::TToolsDifPretProd(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj,
                                     TKConst *aKConst)
    : TToolsSold(aIOConst, aDBModule, RefacereObj, aKConst)
{
}

TToolsDifPretProd::~TToolsDifPretProd()
{
    delete FDTableClona;
}

void TToolsDifPretProd::SetDocKind()
{
    Kind = dkProdNet;
}

void TToolsDifPretProd::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacDifPretProdCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->DifPretProd;
    DTable = c->DifPretProd1;
    LeagaJurnale(c);
}

void TToolsDifPretProd::BindFromModule()
{
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    MTable = t("DifPretProd");
    LeagaJurnaleModul();
    // The clone belongs to this object, so an earlier one is deleted before DTable is pointed at
    // its replacement.
    delete FDTableClona;
    DTable = FDTableClona = ClonaCursor(t("DifPretProd1"));
}

// The root's preparation (the stock engine's own is not wanted), then the header's values; never stops.
void TToolsDifPretProd::InitDocument(bool &StopConta)
{
    TToolsBase::InitDocument(StopConta);
    StopConta = false;
    CodTVASubunit = 0;
    // Without a header row the flag stays false and the header members are left untouched.
    if (!MTable || MTable->IsEmpty())
        return;
    CodDocument = CodCamp(MTable, 0);
    Document = "Dif.pret productie";
    SetCursSitValuta(true);
    SubunitateJurnal = CodCamp(MTable, 5);
    CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
    CIOFilDoc = GetCodIOFilial(SubunitateJurnal);
    FNest_IOFilDoc->SetNest(6, SubunitateJurnal, 2, 7, CIOFilDoc, 3, String());
    FNest_IOFilDoc->Reset();
    CodGest = CodCamp(MTable, 6);
    Moneda = 0;
    CursDoc = 1;
    ObservatiiJurnal = TextCamp(MTable, 3);
}

void TToolsDifPretProd::GetSursaValues()
{
    ValDoc = ValCamp(DTable, 5);
    CentruCost = CodCamp(DTable, 6);
    CodCmdInt = CodCamp(DTable, 2);
    TipIOArt = CodCamp(DTable, 23);
    // The header's unit wins; the line's own is used only when the header has none.
    Gest = CodGest != 0 ? CodGest : CodCamp(DTable, 22);
    const double d = ValCamp(DTable, 19) - ValCamp(DTable, 18);
    xCentruCost = CodCamp(DTable, 13);
    VInStorno = ValCamp(DTable, 12) * ValCamp(DTable, 16);
    VOutStorno = ValCamp(DTable, 12) * ValCamp(DTable, 17);
    // With fields 18 and 19 at 3 and 5, d is 2; fields 10 and 11 at 50 and 30 then give VInDoc 100
    // and VOutDoc 60.
    VInDoc = d * ValCamp(DTable, 10);
    VOutDoc = d * ValCamp(DTable, 11);
}

bool TToolsDifPretProd::MakeJurnRecs(TDataSet *aErrTable)
{
    bool Result = false;
    [&]
    {
        InitDocument(StopContabilitate);
        // Result is still false here, so missing cursors are reported as an abandoned run.
        if (!MTable || !DTable)
            return;
        EmptyJurnColl(&BufColl, false);
        // A filter left on the cursor would keep lines out of the posting.
        DTable->SetFiltered(false);
        for (DTable->First(); !DTable->Eof(); DTable->Next())
        {
            GetSursaValues();
            // Both accounts depend on the line's article type, index 3 for the difference and 10
            // for its counterpart, so they are set and reset for every line.
            FNest_Dif->SetNest(0, 0, 0, 3, TipIOArt, 3, String());
            FNest_Div->SetNest(0, 0, 0, 3, TipIOArt, 10, String());
            FNest_Dif->Reset();
            FNest_Div->Reset();
            if (KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean())
                InitSubunitSlave(Gest);
            else
                SubunitSlave = SubunitateJurnal;
            // Copies, not references to the nests: the table below refers to them, and all four
            // entries use the same pair of accounts.
            const TContNestRec dif = GetNest_Dif()->Cell, div = GetNest_Div()->Cell;
            const int64_t cc = CentruCost;
            const struct
            {
                const TContNestRec &D, &C;
                double V;
                int64_t Centru;
            } intrari[] = {{dif, div, VInDoc, cc},
                           {div, dif, VOutDoc, cc},
                           {dif, div, -VInStorno, xCentruCost},
                           {div, dif, -VOutStorno, xCentruCost}};
            // The storno entries repeat the first two with a minus sign and the other cost centre.
            // With VInDoc 100, VOutDoc 60, VInStorno 80 and VOutStorno 50, the difference account
            // is debited 100 - 80 = 20 and credited 60 - 50 = 10, a net debit of 10.
            for (const auto &x : intrari)
            {
                CentruCost = x.Centru;
                if (!PutInBook(x.D, x.C, x.V, Gest, SubunitateJurnal, 0))
                    return;
            }
        }
        // The buffer was emptied once before the loop, so this hands on the entries of all lines
        // together.
        AddToJurnColl();
        Result = SolveJurnal();
    }();
    MesajAbandon(Result, aErrTable);
    return Result;
}
