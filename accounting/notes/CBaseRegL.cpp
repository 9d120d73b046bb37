// The posting engine of leasing contracts: the contract's tables, its partner's account and the entries of its
// exchange-difference schedule lines.
#include "accounting/notes/CBaseRegL.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

namespace
{
// Posts the exchange-difference lines of one leasing contract. MakeJurnRecs prepares the document,
// has IncarcaConturi set the partner's account, then lets DoJurnLeas walk the schedule and book
// each due line into a buffer that is solved at the end. For every such line GetDateObiect turns a
// configured constant into an article and leaves the account and Gest in members that the booking
// reads next. The tables come either from an open data module or from the cursors of a rebuild,
// and the posting code is the same for both.
const char *const MesajArticol =
    "Articol pentru facturare diferente de curs incorect !##Verifica constantele din sectiune \"Rate\".##"
    "Diferentele de curs nu vor figura pe factura generata...";
} // namespace

TToolsRegL::TToolsRegL(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    // While the base constructor runs, this class's override cannot be reached, so the two leasing
    // nests have to be created here.
    TToolsRegL::InitNesturi();
}

TToolsRegL::~TToolsRegL()
{
    // Only the module binding fills this pointer. In a rebuild it stays null, the delete does
    // nothing, and DTable belongs to the cursor object.
    delete FDTableClona;
    TToolsRegL::FreeNesturi();
}

void TToolsRegL::InitNesturi()
{
    TToolsBase::InitNesturi();
    NesturiNoi({{&FNest_Dif, "Cont dif curs"}, {&FNest_IOPart, "Cont partener leasing"}});
}

void TToolsRegL::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    NesturiReset({FNest_Dif, FNest_IOPart});
}

void TToolsRegL::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    NesturiLibere({&FNest_Dif, &FNest_IOPart});
}

void TToolsRegL::SetDocKind()
{
    Kind = dkIntrari;
}

// The journal of a contract stays detailed whatever the constants say of its type.
void TToolsRegL::BindCursors()
{
    FromModule = DBModule != nullptr;
    TipDoc = FromModule ? int32_t(DBModule->Tag()) : (RefacereCursors ? RefacereCursors->TipDoc : TipDoc);
    SetDocKind();
    if (FromModule)
        BindFromModule();
    else
        BindFromRefacereObj();
}

void TToolsRegL::BindFromRefacereObj()
{
    // The cast also yields null for cursors of another document type. The tables then stay as they
    // were, and MakeJurnRecs ends without entries if one of them is null.
    auto *c = dynamic_cast<TRefacContractCursors *>(RefacereCursors);
    if (!c)
        return;
    MTable = c->Contract;
    DTable = c->Contract0;
    HTable = c->Contract1;
    LeagaJurnale(c);
}

void TToolsRegL::BindFromModule()
{
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    MTable = t("Contract");
    HTable = t("Contract1");
    LeagaJurnaleModul();
    // The lines are walked on a clone, so the module's own Contract0 cursor does not move during
    // posting. The previous clone is freed first, which lets the binding be repeated.
    delete FDTableClona;
    DTable = FDTableClona = ClonaCursor(t("Contract0"));
}

TContNestObj *TToolsRegL::GetNest_IOPart()
{
    return Rezolvat(FNest_IOPart);
}
TContNestObj *TToolsRegL::GetNest_Dif()
{
    return Rezolvat(FNest_Dif);
}

void TToolsRegL::IncarcaConturi()
{
    CodPart = CodCamp(MTable, 14);
    // The partner is loaded into the monthly cache only when posting from an open document with an
    // unfrozen cache.
    if (FromModule && KConst && !KConst->FreezeConta() && CodPart > 0)
        KConst->SetNPartArray(IntToStr(CodPart));
    DenPart = String();
    CIOPart = 0;
    if (CodPart != 0)
    {
        CIOPart = GetCodIOPart(CodPart);
        TDataSet *p = KConst ? KConst->GetNPartCaractLuna() : nullptr;
        if (CIOPart != 0 && p && p->FindField("Den_Part"))
            DenPart = p->FieldByName("Den_Part")->AsString();
    }
    FNest_IOPart->SetNest(3, CodPart, 2, 4, CIOPart, 16, String());
    FNest_IOPart->Reset();
}

int64_t TToolsRegL::GetDateObiect(const char *Simbol)
{
    // Cleared first, so an article that fails a check below cannot leave the previous line's
    // account behind.
    Cont = 0;
    TField *g = HTable ? HTable->FindField("GestAct") : nullptr;
    Gest = g && !g->IsNull() && !HTable->IsEmpty() ? g->AsLargeInt() : 0;
    // The path is constant, object, article, article row. Each missing step ends in 0, which tells
    // DoJurnLeas that this constant gives no usable article.
    const int64_t obiect = KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
    CodArticol = obiect != 0 ? GetArtOfObject(obiect, KConst) : 0;
    if (CodArticol == 0 || !KConst || !KConst->SetRecordNart(CodArticol))
        return 0;
    TMemTable *art = KConst->GetNArt();
    if (art->FieldByName("TIPARTICOL")->AsString() != "1")
        return 0;
    TField *cs = art->FindField("CONTSERVICIU");
    // A service article without an account still returns its object, with Cont left at 0.
    Cont = cs && !cs->IsNull() ? cs->AsLargeInt() : 0;
    return obiect;
}

bool TToolsRegL::DoJurnLeas()
{
    const TAnLuna curent = g_AnLuna ? g_AnLuna->Curent() : TAnLuna{};
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    for (DTable->First(); !DTable->Eof(); DTable->Next())
    {
        // Only lines with 2 in the third field and a date in the fourth are posted.
        if (CodCamp(DTable, 2) != 2 || DTable->Fields(3)->IsNull())
            continue;
        int a = 0, l = 0, z = 0;
        DecodeDate(DTable->Fields(3)->AsDateTime(), a, l, z);
        // Months become one number so that they compare across years: March 2024 is 2024 * 12 + 3
        // = 24291.
        const int32_t m = a * 12 + l;
        // The line must fall in the working month, and that month may not precede the current one.
        // With working month 24291 and current month 24292, a March 2024 line is skipped by the
        // first test.
        if (m < curent.Cod() || m != lucru.Cod())
            continue;
        TField *s = DTable->FindField("Suma");
        const double V = s && !s->IsNull() ? s->AsFloat() : 0;
        CodObiect = 0;
        CentruCost = HTable && !HTable->IsEmpty() ? CodCamp(HTable, 36) : 0;
        // A negative difference tries its own article first and falls back to the common one; a
        // positive or zero difference goes straight to the common one.
        if (V < 0)
            CodObiect = GetDateObiect("ArtDifCursLANeg");
        if (CodObiect == 0)
            CodObiect = GetDateObiect("ArtDifCursLA");
        if (CodObiect == 0)
        {
            // Without an article the line is left out after a warning, and the remaining lines are
            // still posted.
            MultiLangMsgDlg(MesajArticol, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
            continue;
        }
        const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean();
        const int64_t sub = split ? SubunitateGest(Gest) : SubunitateJurnal;
        // Set again for every line, because Cont depends on the article just found.
        FNest_Dif->SetNest(0, 0, 0, 8, Cont, 0, String());
        FNest_Dif->Reset();
        const bool chelt = KConst && KConst->EChelt(String(), Cont);
        // An expense account is debited against the partner with V as it stands. Any other account
        // is credited with the sign turned: V = -50 gives partner debit, difference account
        // credit, 50. On an expense account the same V is booked as -50.
        const bool ok = chelt ? PutInBook(GetNest_Dif()->Cell, GetNest_IOPart()->Cell, V, Gest, sub, 0)
                              : PutInBook(GetNest_IOPart()->Cell, GetNest_Dif()->Cell, -V, Gest, sub, 0);
        if (!ok)
            return false;
        if (Clasa9 && chelt)
        {
            // The cost centre of the contract's HTable row comes first; only when it is 0 is the
            // one attached to the account in the monthly cache used, if positive.
            if (CentruCost == 0)
                if (TDataSet *c = KConst->GetNContLuna();
                    c && c->Active() && c->FindKey({Variant(static_cast<long long>(Cont))}) && CodCamp(c, 6) > 0)
                    CentruCost = CodCamp(c, 6);
            if (!DoCheltClasa9(0, GetNest_Chelt9(), GetNest_DecontC9(), V, Gest, sub))
                return false;
        }
    }
    return true;
}

bool TToolsRegL::MakeJurnRecs(TDataSet *aErrTable, bool)
{
    bool Result = false;
    // The lambda lets every early return still reach MesajAbandon. Result starts false, so a bare
    // return means the posting was abandoned, while exits with nothing to post set it to true
    // first.
    [&]
    {
        InitDocument(StopContabilitate);
        if (StopContabilitate || !MTable || !DTable)
        {
            Result = true;
            return;
        }
        // A contract in either of these states carries no entries, so its journal is cleared and
        // the posting counts as done.
        if (CodCamp(MTable, 2) == 1 || CodCamp(MTable, 4) == 0)
        {
            CurataJurnal();
            Result = true;
            return;
        }
        SetCursSitValuta(true);
        IncarcaConturi();
        Document = "C." + TextCamp(MTable, 8) + "-" + TextCamp(MTable, 9);
        CodDocument = CodCamp(MTable, 0);
        // Must be known before the VAT code, the subunit check and the unsplit booking in
        // DoJurnLeas, which all use it.
        SubunitateJurnal = CodCamp(MTable, 28);
        CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
        if (SubunitateFaraConta(SubunitateJurnal))
        {
            Result = true;
            return;
        }
        ObservatiiJurnal = DenPart;
        // The buffer starts empty and is passed on only after all lines succeed, so a failure in
        // DoJurnLeas never reaches SolveJurnal.
        EmptyJurnColl(&BufColl, false);
        Gest = 0;
        CodDetaliuDoc = 1;
        if (!DoJurnLeas())
            return;
        AddToJurnColl();
        Result = SolveJurnal();
    }();
    MesajAbandon(Result, aErrTable);
    return Result;
}
