// The posting engine of prepaid expenses and deferred income: the items of a packet, their lines reached through
// the item index, and each line's share of the working month.
#include "accounting/notes/CBaseCA.h"

#include "lists/ListUtils.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvProgres.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

// Turns the current packet of items into journal entries. MakeJurnRecs walks the items and,
// through an index range, the lines of each; it loads the item's and line's values into members
// that DoJurnCheltAvans then reads to work out the month's share and book it. BindCursors has to
// run first, because it sets the cursors and the index the range relies on. Lines are gathered one
// at a time, and SolveJurnal closes the journal only after the last of them, so one refused entry
// ends the whole run with false.
TToolsCheltAv::TToolsCheltAv(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj,
                             TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    TToolsCheltAv::InitNesturi();
}

TToolsCheltAv::~TToolsCheltAv()
{
    TToolsCheltAv::FreeNesturi();
}

void TToolsCheltAv::InitNesturi()
{
    TToolsBase::InitNesturi();
    NesturiNoi({{&FNest_IOArt, "Cont pentru CheltAvans"}, {&FNest_Amo, "Cont stingere"}});
}

void TToolsCheltAv::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    NesturiReset({FNest_IOArt, FNest_Amo});
}

void TToolsCheltAv::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    NesturiLibere({&FNest_IOArt, &FNest_Amo});
}

void TToolsCheltAv::SetDocKind()
{
    if (TipDoc == 52)
        Kind = dkCheltAvans;
    else if (TipDoc == 106)
        Kind = dkVenitAvans;
}

// Gives a starting type from the current item: 106 only when IsVenit exists, is not null and
// equals 1. No cursor, an empty packet or a missing field all give 52. MakeJurnRecs sets the type
// again for each item.
void TToolsCheltAv::TipDupaArticol()
{
    TField *v = MTable ? MTable->FindField("IsVenit") : nullptr;
    TipDoc = v && !v->IsNull() && !MTable->IsEmpty() && v->AsInteger() == 1 ? 106 : 52;
    SetDocKind();
}

void TToolsCheltAv::BindCursors()
{
    FromModule = DBModule != nullptr;
    if (FromModule)
        BindFromModule();
    else
        BindFromRefacereObj();
    // MakeJurnRecs selects an item's lines with SetRange, which works on the fields of the active
    // index, so this index must stay current while posting.
    if (DTable)
        DTable->SetIndexName("CodCheltAvans");
    JurnalDetaliat = true;
    TipDupaArticol();
}

void TToolsCheltAv::BindFromRefacereObj()
{
    auto *c = dynamic_cast<TRefacCheltAvansCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->CheltAvans;
    DTable = c->CheltAvans1;
    LeagaJurnale(c);
}

void TToolsCheltAv::BindFromModule()
{
    // A component that is absent or is not a data set gives null here; MakeJurnRecs tests both
    // cursors before it reads them.
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    MTable = t("CheltAvans");
    DTable = t("CheltAvans1");
    LeagaJurnaleModul();
}

// The journal viewer lists the documents of the lines; a list it cannot make leaves the viewer on what it has.
void TToolsCheltAv::CodDocumentDescriptor()
{
    try
    {
        CleanTemp(Qlv32_MainSQLConnection, false, false);
        if (DTable && DTable->Active())
            for (DTable->First(); !DTable->Eof(); DTable->Next())
                SetCodDocOnServer("CODDOC", IntToStr(CodCamp(DTable, 1)), false);
    }
    catch (const Exception &e)
    {
        MsgHolderTrace("Lista documentelor jurnalului: ", e.Message());
    }
}

TContNestObj *TToolsCheltAv::GetNest_IOArt()
{
    return Rezolvat(FNest_IOArt);
}
TContNestObj *TToolsCheltAv::GetNest_Amo()
{
    return Rezolvat(FNest_Amo);
}

// Books one line's share for the working month, from the members MakeJurnRecs has just filled.
// Debit comes first in PutInBook: income debits the IOArt account and credits the Amo one, an
// expense does the reverse.
bool TToolsCheltAv::DoJurnCheltAvans()
{
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    const double v = GetCheltLuna(TipInterval, sDataStart, sDataEnd, lucru.An, lucru.Luna, ValCamp(DTable, 8),
                                  int32_t(CodCamp(DTable, 4)), ValCamp(DTable, 2), int32_t(CodCamp(MTable, 2)),
                                  int32_t(CodCamp(MTable, 3)), int32_t(CodCamp(DTable, 3)));
    const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
    // With split journals the entry goes to the subunit of the line's own Gest1, otherwise to the
    // item's subunit.
    const int64_t sub = split ? SubunitateGest(Gest1) : SubunitateJurnal;
    if (IsVenit)
        return PutInBook(GetNest_IOArt()->Cell, GetNest_Amo()->Cell, v, Gest1, sub, 0);
    if (!PutInBook(GetNest_Amo()->Cell, GetNest_IOArt()->Cell, v, Gest1, sub, 0))
        return false;
    // Reached only by an expense whose main entry was booked; income has returned above and gets
    // no class 9 entries.
    return !Clasa9 || DoCheltClasa9(0, GetNest_Chelt9(), GetNest_DecontC9(), v, Gest1, sub);
}

bool TToolsCheltAv::MakeJurnRecs(TDataSet *aErrTable, bool Progres)
{
    bool Result = false;
    // The work sits in a lambda so that each early return still passes through MesajAbandon below,
    // with Result telling whether the run succeeded.
    [&]
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate || !MTable || !DTable)
        {
            // Nothing to post counts as success, so a stopped accounting or a missing cursor does
            // not report an abandoned run.
            Result = true;
            return;
        }
        SetCursSitValuta(true);
        for (MTable->First(); !MTable->Eof(); MTable->Next())
        {
            // A packet may mix expenses and income, so type and kind are set again for each item
            // before its lines are read.
            IsVenit = CodCamp(MTable, 11) == 1;
            TipDoc = IsVenit ? 106 : 52;
            SetDocKind();
            const Variant cod(static_cast<long long>(CodCamp(MTable, 0)));
            DTable->SetRange({cod}, {cod});
            for (DTable->First(); !DTable->Eof(); DTable->Next())
            {
                SubunitateJurnal = CodCamp(MTable, 14);
                CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
                if (Progres)
                    RunProgress(" ");
                // Builds the journal remark from three texts: "Rent", "Q1" and "12" give
                // "Rent-(Q1)/12", and an empty second text gives "Rent/12". The result is cut to
                // 100 characters.
                String obs = TextCamp(MTable, 16);
                if (!TextCamp(MTable, 17).isEmpty())
                    obs += "-(" + TextCamp(MTable, 17) + ")";
                obs += "/" + TextCamp(MTable, 9);
                ObservatiiJurnal = LeftStr(obs, 100);
                Document = IsVenit ? "VenitAvans" : "CheltAvans";
                EmptyJurnColl(&BufColl, false);
                const int64_t tip = CodCamp(MTable, 4);
                // The line is skipped with the buffer already emptied, so nothing of the previous
                // line can be added in its place.
                if (tip == 0 || SubunitateFaraConta(SubunitateJurnal))
                    continue;
                TipInterval = int32_t(CodCamp(MTable, 25));
                sDataStart = TextCamp(MTable, 7);
                sDataEnd = TextCamp(MTable, 8);
                Gest = CodCamp(MTable, 12);
                Document += "(" + TextCamp(MTable, 15) + ")";
                // Both accounts come from the same article type and differ only in the index, 2
                // against 10.
                FNest_IOArt->SetNest(7, 0, 0, 3, tip, 2, String());
                FNest_Amo->SetNest(7, 0, 0, 3, tip, 10, String());
                FNest_IOArt->Reset();
                FNest_Amo->Reset();
                Gest1 = CodCamp(DTable, 14);
                // A line without its own Gest1 takes the item's.
                if (Gest1 == 0)
                    Gest1 = Gest;
                CentruCost = CodCamp(DTable, 9);
                AnalizaNod = CodCamp(DTable, 10);
                CodDocument = CodCamp(DTable, 1);
                CodDetaliuDoc = CodDocument;
                FNest_IOArt->SetIndexBaza(int32_t(CodDocument));
                // The IOArt account is resolved here through its getter and serves as base for
                // both nests, so this must come before the Amo nest reads it two lines below.
                FNest_IOArt->SetCodBaza(GetNest_IOArt()->Cont());
                FNest_Amo->SetIndexBaza(int32_t(CodDocument));
                FNest_Amo->SetCodBaza(FNest_IOArt->Cont());
                if (!DoJurnCheltAvans())
                {
                    // The range is lifted before leaving, otherwise the cursor would go on showing
                    // only this item's lines.
                    DTable->CancelRange();
                    return;
                }
                AddToJurnColl();
            }
            DTable->CancelRange();
        }
        Result = SolveJurnal();
    }();
    MesajAbandon(Result, aErrTable);
    return Result;
}
