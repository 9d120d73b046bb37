// The batch generator's lines: selling prices, reservations of stock lines, removal of a line and quantities in
// special units.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/CSelFromStoc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "tools/Preturi.h"
#include "framework/controls/QlvDBActives.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NUmDB.h"
#include "tools/SelectLimbaUMSec.h"
#include "tools/QlvTools.h"

namespace
{
// A missing data set, a missing field and a null all read as 0, so callers cannot tell an empty
// value from a stored zero.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// A row being inserted or edited is left in that state, so its pending values are kept; otherwise
// the current row goes into edit. The caller does the Post.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
} // namespace

// Prices the current line through the shared PretObj: its inputs are refilled from the line and
// the header on each call, then the category is chosen, and only then is the price asked for.
void TEGenFact::SolvePret()
{
    TDataSet *l = ManevraFact.get();
    TPretVanzare &p = *PretObj;
    p.CodObiect = Cod(l, "CodObiect");
    // For document type 23 the header's Partener holds a subunit, so it goes into CodSubunit and
    // CodPart stays 0; for the other types it is the reverse.
    p.CodPart = TipDoc == 23 ? 0 : HI("Partener");
    p.CodSubunit = TipDoc == 23 ? HI("Partener") : 0;
    p.Moneda = HI("CodMoneda") == 0 && FactInvaluta ? HI("MonedaTransf") : HI("CodMoneda");
    bool manual = false;
    // A category on the header wins and leaves manual false, so the user is not asked. Otherwise
    // the resolver finds one and may set manual to request a choice.
    if (HI("CodCatPret") != 0)
        p.CatPret = HI("CodCatPret");
    else if (TipDoc == 23)
        p.CatPret = p.GetCatPretVanzareSubunit(manual);
    else
        p.CatPret = p.GetCatPretVanzare(manual);
    p.Paritate = Real(l, "Paritate");
    // The line keeps VAT as a percentage and the resolver takes a fraction: 19 becomes 0.19.
    p.ProcTVA = Real(l, "ProcTVA") / 100;
    if (manual)
        p.CatPret = p.SelecteazaCatPret(BDelArt, l->FieldByName("DenObiect")->AsString());
    // The category is posted by itself, and only when it differs, so the line already carries it
    // when the price is written.
    if (Cod(l, "CodCatPret") != p.CatPret)
    {
        Editeaza(l);
        l->FieldByName("CodCatPret")->SetAsLargeInt(p.CatPret);
        l->Post();
    }
    Editeaza(l);
    // Category 0 means none was found: the price becomes 0 without calling the resolver.
    l->FieldByName("Pret")->SetAsFloat(p.CatPret != 0 ? p.GetPretVanzare(int(Tag())) : 0);
    l->Post();
}

// Prices a stock row before it becomes a line. The result goes into PretVanzareStoc and into the
// open selection form; ManevraFact is not touched.
void TEGenFact::GetPretVanzareArtStoc(TDataSet *DataSet)
{
    // Cleared ahead of the early returns, so the price of the previous row cannot linger.
    PretVanzareStoc = 0;
    if (!ESelFromStoc)
        return;
    ESelFromStoc->PretVanzare = 0;
    if (!DataSet)
        return;
    // a resolver of its own: the line's base prices do not exist for a stock row
    TPretVanzare p;
    p.CodObiect = Cod(DataSet, "CodObiect");
    p.CodPart = TipDoc == 23 ? 0 : HI("Partener");
    p.CodSubunit = TipDoc == 23 ? HI("Partener") : 0;
    p.Moneda = HI("CodMoneda") == 0 && FactInvaluta ? HI("MonedaTransf") : HI("CodMoneda");
    bool manual = false;
    if (HI("CodCatPret") != 0)
        p.CatPret = HI("CodCatPret");
    else if (TipDoc == 23)
        p.CatPret = p.GetCatPretVanzareSubunit(manual);
    else
        p.CatPret = p.GetCatPretVanzare(manual);
    p.Paritate = 1;
    p.ProcTVA = Real(DataSet, "ProcTVA") / 100;
    // A category that needs a manual choice is not asked for here; such a row falls through to the
    // implicit price, as does one the resolver prices at 0.
    if (p.CatPret != 0 && !manual)
        PretVanzareStoc = p.GetPretVanzare(int(Tag()));
    if (PretVanzareStoc == 0)
        PretVanzareStoc = GetPretImplicit(p.CodObiect, p.ProcTVA);
    ESelFromStoc->PretVanzare = PretVanzareStoc;
}

double TEGenFact::GetPretImplicit(int64_t CodObiect, double ProcTVA)
{
    // Below 2 there is no single subunit to filter on, so the subunits listed in the temporary
    // table are used.
    const int64_t sub = g_Subunitate();
    const String subunit = sub < 2 ? " AND PM.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)"
                                   : " AND PM.SUBUNITATEA = " + IntToStr(sub);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT PM.LEI, CP.TIP FROM <OWNER>.PRETM PM, <OWNER>.NCATPRET CP WHERE PM.CODOBIECT = " +
                 IntToStr(CodObiect) + subunit +
                 " AND CP.CODCATPRET = PM.CODCATPRET AND COALESCE(PM.IMPLICIT, 0) = 1 AND CP.TIP IN (1, 2)");
    q.Open();
    if (q.IsEmpty())
        return 0;
    q.First();
    const double lei = Real(&q, "LEI");
    // a price with VAT included
    return Cod(&q, "TIP") == 1 ? lei / (1 + ProcTVA) : lei;
}

// Takes what the document's lines have already reserved off the rows open in Rezervari.
// GetRezervari calls it after opening them and before summing.
void TEGenFact::ScadeRezervariPreluate()
{
    TMemTable c(nullptr);
    // A second cursor over the same lines, so walking them does not move the current line of
    // ManevraFact.
    c.CloneCursor(*ManevraFact);
    for (c.First(); !c.Eof(); c.Next())
    {
        const int64_t linie = Cod(&c, "CodLinieComanda");
        const double rez = Real(&c, "CantRezervat");
        if (linie <= 0 || rez == 0)
            continue;
        // The search restarts for each line and stops at the first match, so a line is deducted
        // once. Two lines on the same reservation both count: 10 less 4 less 3 leaves 3.
        for (Rezervari->First(); !Rezervari->Eof(); Rezervari->Next())
            if (Cod(Rezervari.get(), "CodComanda1") == linie &&
                Cod(Rezervari.get(), "CodNirStoc") == Cod(&c, "CodNirStoc") &&
                Cod(Rezervari.get(), "CodNirSer") == Cod(&c, "CodNirSer"))
            {
                Rezervari->Edit();
                Rezervari->FieldByName("Rest")->SetAsFloat(Real(Rezervari.get(), "Rest") - rez);
                Rezervari->Post();
                break;
            }
    }
}

// Splits the open reservations of one stock row between the given order line and all others.
// Rezervari is reopened on each call, so deductions from an earlier call do not add up.
void TEGenFact::GetRezervari(int64_t CodNirStoc, int64_t CodNirSer, int64_t CodLinieComanda,
                             double &RezervatAlteCmd, double &RezervatCmdCur)
{
    RezervatAlteCmd = 0;
    RezervatCmdCur = 0;
    if (Rezervari->Active())
        Rezervari->Close();
    Rezervari->SetIndexFieldNames(String());
    Rezervari->SetSQLText("SELECT * FROM <OWNER>.REZERVATS WHERE CODNIRSTOC = " + IntToStr(CodNirStoc) +
                          " AND COALESCE(CODNIRSER, 0) = " + IntToStr(CodNirSer));
    // what the generator changes here stays in memory
    Rezervari->SetCachedUpdates(true);
    Rezervari->Open();
    ScadeRezervariPreluate();
    for (Rezervari->First(); !Rezervari->Eof(); Rezervari->Next())
    {
        const double rest = Real(Rezervari.get(), "Rest");
        if (CodLinieComanda != 0 && Cod(Rezervari.get(), "CodComanda1") == CodLinieComanda)
            RezervatCmdCur += rest;
        else
            RezervatAlteCmd += rest;
    }
    // The limit applies to the sum, not to each row: rests of 5 and -2 give 3, while -2 alone
    // gives 0.
    RezervatAlteCmd = std::max(0.0, RezervatAlteCmd);
    RezervatCmdCur = std::max(0.0, RezervatCmdCur);
}

void TEGenFact::BDelArtClick()
{
    TDataSet *l = ManevraFact.get();
    if (l->IsEmpty())
        return;
    // The keys are read while the line still exists; the unlock and the stock refresh below depend
    // on them.
    const int64_t stoc = Cod(l, "CodNirStoc"), ser = Cod(l, "CodNirSer");
    UnLockStocCant(stoc, ser, Real(l, "Cant"));
    if (StocLocal->Active() &&
        StocLocal->Locate("CodNirStoc;CodNirSer", Variant(VarArrayOf({Variant(stoc), Variant(ser)})), {}))
    {
        double alte = 0, cur = 0;
        GetRezervari(stoc, ser, Cod(l, "CodLinieComanda"), alte, cur);
        // the real stock net of every lock, not the old view value plus the line
        Editeaza(StocLocal.get());
        // Only reservations of other orders are taken off: a real stock of 20 with 5 reserved
        // elsewhere shows 15.
        StocLocal->FieldByName("Stoc")->SetAsFloat(GetStocReal(stoc, ser) - alte);
        StocLocal->Post();
    }
    l->Delete();
}

void TEGenFact::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *r = PrelDataset;
    if (!d || !r)
        return;
    d->RODim = true;
    d->CodObiect = Cod(r, "CodObiect");
    d->Rel = int(Cod(r, "RelatieUM1"));
    TMemTable *w = d->Manevra.get();
    Editeaza(w);
    w->FieldByName("Cant")->SetAsFloat(0);
    // The relation starts at 1, since OnSaveRelatiiUM ignores a relation of 0.
    w->FieldByName("Par")->SetAsFloat(1);
    w->FieldByName("CantUM1")->SetAsFloat(0);
    // dimensions already entered stay
    if (Real(w, "D1") + Real(w, "D2") + Real(w, "D3") == 0)
        for (const char *c : {"D1", "D2", "D3"})
            w->FieldByName(c)->SetAsFloat(Real(r, c));
    for (TQlvDBActiveEdit *e : {d->eD1, d->eD3, d->eD2})
        if (e)
            e->SetReadOnly(d->RODim);
    // The unit code has to be resolved first, because the name on the next line is looked up from
    // it.
    d->Cod_UM = GetCodUMPrincipala(Cod(r, "UmSec"));
    d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
    d->Den_UM1 = GetDenUMPrincipala(Cod(r, "UM1"));
    w->FieldByName("RelatieUM1")->SetAsInteger(d->Rel);
}

void TEGenFact::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    if (!d)
        return;
    TMemTable *w = d->Manevra.get();
    // a relation of 0 gives no quantity
    const double par = Real(w, "Par");
    if (par == 0)
        return;
    // The quantity is converted by division: 12 with a relation of 4 gives 3 on the line.
    d->Cant = Real(w, "Cant") / par;
    TDataSet *l = ManevraFact.get();
    Editeaza(l);
    l->FieldByName("Cant")->SetAsFloat(d->Cant);
    l->Post();
    // CantUM1 goes in after Cant has been posted, so the dialog's value is the last one written
    // here.
    Editeaza(l);
    l->FieldByName("CantUM1")->SetAsFloat(Real(w, "CantUM1"));
    l->Post();
}
