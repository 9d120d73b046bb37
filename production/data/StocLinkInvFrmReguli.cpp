// The rules that hold whoever edits the resolver's stock view (the user, the automatic resolution, the take-over):
// the markup follows the prices, a taken quantity moves its picking object and the first alternative unit, the
// columns' read-only state follows the row, and the dimensional dialog reads and writes the current row.
#include "production/data/StocLinkInvFrm.h"

#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NUmDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// A column that is absent from the dataset reads as 0 instead of raising, so the rules can run on
// a view without it. A misspelt name passes as 0 just as quietly, so check the column names when
// adding a rule.
double V(TDataSet *d, const char *Camp)
{
    TField *f = d->FindField(Camp);
    return f ? f->AsFloat() : 0;
}

// Holds a flag up for the length of a scope, and the destructor lowers it even when a write
// raises. It lowers to false, not to the earlier value, so a second guard on the same flag inside
// the first would lift the hold too early.
struct Steag
{
    bool &f;
    explicit Steag(bool &s) : f(s) { f = true; }
    ~Steag() { f = false; }
};

// Relation codes 1 to 12 tie the first alternative unit to D1, D2 and D3. Code 0, which is also
// what V gives for a missing column, is not dimensional, and the recompute is skipped.
bool RelatieDimensionala(int r)
{
    return r >= 1 && r <= 12;
}

// writes Valoare with the rules held; the row stays in edit for its picking object, which posts it (a post reads
// the row's taken quantities again)
void Corecteaza(TDataSet *d, const char *Camp, double Valoare, bool &Skip)
{
    Steag s(Skip);
    TryToEdit(d);
    d->FieldByName(Camp)->SetAsFloat(Valoare);
    MessageBeep(MB_BEEP_DEFAULT);
}
} // namespace

void TStocLinkInventar::ViewSTocAfterOpen()
{
    // The index carries the name CodNirStoc but sorts by Alte first, so rows with Alte 0 stand
    // above those with Alte 1, and within each group the rows follow their code.
    ViewSToc->IndexDefs().Add("CodNirStoc", "Alte;CodNirStoc");
    ViewSToc->IndexDefs().Add("IntratLa", "IntratLa");
    ViewSToc->SetIndexName("CodNirStoc");
    if (TField *f = ViewSToc->FindField("INTRATLA"))
        f->SetEditMask("99.99.9999");
}

// Derives the first alternative unit from the taken quantity and the row's dimensions, tells that
// unit's picking object, then posts the row. Callers that go on writing must put the row back in
// edit. With a relation outside the dimensional range it changes nothing.
void TStocLinkInventar::CalcPreluatUM1()
{
    const int rel = int(V(ViewSToc, "RELATIEUM1"));
    if (!RelatieDimensionala(rel))
        return;
    UMSpecObj->Rel = rel;
    const double d1 = V(ViewSToc, "D1"), d2 = V(ViewSToc, "D2"), d3 = V(ViewSToc, "D3");
    double paritate = 1;
    const int64_t articol = GetArtOfObject(ViewSToc->FieldByName("CODOBIECT")->AsLargeInt());
    // When the article is not found the parity stays 1 and leaves the conversion neutral. When it
    // is found, the three parities are multiplied, so a zero in one of them makes the whole
    // product zero.
    if (KConst->SetRecordNart(articol))
    {
        TDataSet *a = KConst->GetNArt();
        paritate = V(a, "ParitateD1") * V(a, "ParitateD2") * V(a, "ParitateD3");
    }
    // Writing PRELUATUM1 would otherwise bring DSStocDataChange back in, with its own limit and a
    // second PreluatChanged for the same change.
    Steag s(SkipRelatieUM);
    const double cant = V(ViewSToc, "PRELUAT") * ParitateLucru;
    // The conversion gets the quantity in the working unit: PRELUAT 5 with ParitateLucru 2 is
    // passed as 10. Nothing taken gives 0 without calling it.
    const double um1 = cant != 0 ? GetSpecificCantUM1(0, 0, false, false, rel, d1, d2, d3, cant, paritate) : 0;
    TryToEdit(ViewSToc);
    ViewSToc->FieldByName("PRELUATUM1")
        ->SetAsFloat(QlvRoundZecimale(um1, ViewSToc->FieldByName("UM1")->AsLargeInt(), true, KConst));
    PrelUM1Obj->PreluatChanged(this);
    TryToPost(ViewSToc);
}

// Picks the rule by the name of the changed column. A null Field means that the row changed rather
// than a value, and DSStocRecordChanged deals with that. The rules write columns themselves, hence
// the exit while SkipRelatieUM is up.
void TStocLinkInventar::DSStocDataChange(TField *Field)
{
    if (!Field || SkipRelatieUM || !PrelObj)
        return;
    TDataSet *v = ViewSToc;
    const String camp = UpperCase(Field->FieldName());
    if (camp == "PRETACHIZ")
    {
        Steag s(SkipRelatieUM);
        // With DifPretNod at 0 the sale price is pulled along and the markup ends at 0. Otherwise
        // PRET stays and the markup absorbs the change: PRET 12 with PRETACHIZ 10 gives ADAOS 2.
        if (DifPretNod() == 0)
            v->FieldByName("PRET")->SetAsFloat(V(v, "PRETACHIZ"));
        v->FieldByName("ADAOS")->SetAsFloat(V(v, "PRET") - V(v, "PRETACHIZ"));
    }
    else if (camp == "PRET")
    {
        Steag s(SkipRelatieUM);
        v->FieldByName("ADAOS")->SetAsFloat(V(v, "PRET") - V(v, "PRETACHIZ"));
    }
    else if (camp == "PRELUAT")
    {
        // A negative quantity may not go below what is in stock: STOC 5 with PRELUAT -8 sums to
        // -3, so PRELUAT is set back to -5. Rounding to 7 decimals keeps floating-point dust from
        // setting off the correction. This branch has no upper limit.
        if (QlvRound(V(v, "STOC") + V(v, "PRELUAT"), 7) < 0)
            Corecteaza(v, "PRELUAT", -QlvRound(V(v, "STOC"), 7), SkipRelatieUM);
        // The others' reservations are handed over before PreluatChanged, so that PrelObj works
        // with this row's figure and not with the previous row's.
        PrelObj->CantBlocat = V(v, "STOCREZERVATALTII");
        PrelObj->PreluatChanged(this);
        if (!KConst->AsBoolean("SkipValidareUM1") && V(v, "UM1") != 0)
            CalcPreluatUM1();
    }
    else if (camp == "PRELUATUM1" || camp == "PRELUATUM2")
    {
        const bool unu = camp == "PRELUATUM1";
        const char *stoc = unu ? "STOCUM1" : "STOCUM2";
        if (V(v, stoc) + Field->AsFloat() < 0)
            Corecteaza(v, unu ? "PRELUATUM1" : "PRELUATUM2", -QlvRound(V(v, stoc), 7), SkipRelatieUM);
        // While LaIntrare is set the value stays in the row but the picking object is not told,
        // which is why OnSaveRelatiiUM tells it explicitly.
        if (!LaIntrare)
            (unu ? PrelUM1Obj : PrelUM2Obj)->PreluatChanged(this);
    }
    else if (camp == "D1" || camp == "D2" || camp == "D3")
    {
        if (RelatieDimensionala(int(V(v, "RELATIEUM1"))))
            CalcPreluatUM1();
    }
}

void TStocLinkInventar::DSStocRecordChanged()
{
    if (!PrelObj || !ViewSToc->Active())
        return;
    // FAlte has to be settled before ColoaneEditabile runs at the end, because that method locks
    // the quantities by it.
    FAlte = !ViewSToc->IsEmpty() && V(ViewSToc, "Alte") > 0;
    UMSpecObj->DenUM = DenUM;
    UMSpecObj->DenUM1 = DenUM1;
    if (LDimensiuni)
        LDimensiuni->SetCaption(UMSpecObj->PuneDimensiuni(
            ViewSToc->IsEmpty() ? 0 : ViewSToc->FieldByName("UM1")->AsLargeInt(), false, false));
    for (TPrelCantObj *o : {PrelObj.get(), PrelUM1Obj.get(), PrelUM2Obj.get()})
        if (o)
            o->PreluatRecordChanged(this);
    ColoaneEditabile();
}

void TStocLinkInventar::ColoaneEditabile()
{
    if (!StocGrid || ViewSToc->IsEmpty())
        return;
    const int64_t cod = ViewSToc->FieldByName("CODNIRSTOC")->AsLargeInt();
    // Rows with a negative code keep the column state they already have. Code 0 and positive codes
    // each have their own set below.
    if (cod < 0)
        return;
    auto ro = [this](const char *Camp, bool ReadOnly)
    {
        if (TQlvDBColumn *c = StocGrid->GetColumnByFieldName(Camp))
            c->SetReadOnly(ReadOnly);
    };
    const bool gol = ViewSToc->IsEmpty();
    if (cod == 0)
    {
        ro("PreluatUM1", DenUM1.isEmpty());
        ro("PreluatUM2", DenUM2.isEmpty());
        ro("PretAchiz", gol);
        // With DifPretNod at 0 the sale price is copied from PRETACHIZ on each change of it, so
        // typing here would be overwritten.
        ro("PRET", gol || DifPretNod() == 0);
        ro("codpart", false);
        ro("Locatie", ModInventar());
        return;
    }
    // A row for which SositUlterior holds stays open just when KLivrariUlterioare is set and
    // SositAltaLunaUlterioara is false; the other combinations lock it.
    const bool tarziu = SositUlterior() && (!KLivrariUlterioare || SositAltaLunaUlterioara());
    const bool oprit = Blocat() || gol || tarziu || FAlte;
    ro("PreluatUM1", oprit || DenUM1.isEmpty());
    ro("PreluatUM2", oprit || DenUM2.isEmpty());
    ro("Preluat", oprit);
    ro("PretAchiz", true);
}

void TStocLinkInventar::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = static_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *v = ViewSToc;
    d->D1 = V(v, "D1");
    d->D2 = V(v, "D2");
    d->D3 = V(v, "D3");
    double a = 0, b = 0, c = 0;
    // This call is made for its return value, the relation code. The dimensions put in a, b and c
    // are dropped, because the dialog must start from those of the stock row.
    d->Rel = GetInfoRelatieUM(v->FieldByName("CODOBIECT")->AsLargeInt(), a, b, c);
    d->Par = ParitateLucru;
    TMemTable &m = *d->Manevra;
    if (m.State() != dsEdit && m.State() != dsInsert)
        m.Edit();
    // The dialog works in multiplied units and the save divides by the same Par: a rest of 3 with
    // Par 2 is shown as 6 and comes back as 3.
    m.FieldByName("Cant")->SetAsFloat(PrelObj->RestDeStins() * d->Par);
    m.FieldByName("D1")->SetAsFloat(d->D1);
    m.FieldByName("D2")->SetAsFloat(d->D2);
    m.FieldByName("D3")->SetAsFloat(d->D3);
    m.FieldByName("Par")->SetAsFloat(d->Par);
    m.FieldByName("CantUM1")->SetAsFloat(V(v, "PRELUATUM1"));
    m.FieldByName("RelatieUM1")->SetAsInteger(d->Rel);
    d->Cod_UM = GetCodUMPrincipala(v->FieldByName("UMSEC")->AsLargeInt());
    d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
    d->Den_UM1 = DenUM1;
}

void TStocLinkInventar::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = static_cast<TFrmRelatieUMSpec *>(Sender);
    TMemTable &m = *d->Manevra;
    TDataSet *v = ViewSToc;
    const double par = m.FieldByName("Par")->AsFloat();
    // each change runs the rules, and recomputing the first unit posts the row: every write edits it again
    auto scrie = [v](const char *Camp, double Valoare)
    {
        TryToEdit(v);
        v->FieldByName(Camp)->SetAsFloat(Valoare);
    };
    // PRELUAT and the dimensions go first because their rules may recompute PRELUATUM1. The
    // dialog's own CantUM1 is written last so that it wins over the computed value. A zero Par
    // gives 0 instead of a division.
    scrie("PRELUAT", par != 0 ? m.FieldByName("Cant")->AsFloat() / par : 0);
    for (const char *c : {"D1", "D2", "D3"})
        scrie(c, m.FieldByName(c)->AsFloat());
    // A row with code 0 takes its first-unit stock from the dialog, ahead of PRELUATUM1, whose
    // rule adds the two columns.
    if (v->FieldByName("CODNIRSTOC")->AsLargeInt() == 0)
        scrie("STOCUM1", m.FieldByName("CantUM1")->AsFloat());
    scrie("PRELUATUM1", m.FieldByName("CantUM1")->AsFloat());
    // a new receipt position holds the rule back; a second run moves nothing
    PrelUM1Obj->PreluatChanged(this);
    TryToPost(v);
}
