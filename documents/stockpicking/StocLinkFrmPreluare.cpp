// The stock picking window's take-over: the reload of the document's deliveries into the grid, the quantity entry
// with its unit conversions and reservation rules, and the write-back into the delivery tables.
#include "documents/stockpicking/StocLinkFrm.h"

#include "documents/stockpicking/StocLinkCampuri.h"

#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/CRelatieUM.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsPrelCant.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <cmath>

namespace
{
// Stock quantities are kept to seven decimals. The smallest non-zero result is therefore 1e-7,
// which the 1e-8 tolerance in Zero still sees as non-zero.
double R7(double x)
{
    return QlvRound(x, 7);
}

// Equality test for quantities built up by repeated additions and subtractions; comparing them
// with == would trip on floating-point residue.
bool Zero(double x)
{
    return std::fabs(x) < 1e-8;
}

using stoclink::Cod;
using stoclink::Nr;

bool InEditare(const TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Posts only when the dataset is in edit or insert, since Post on a browsing dataset raises an
// error. Callers can use it without knowing whether an edit is pending.
void Posteaza(TDataSet *d)
{
    if (InEditare(d))
        d->Post();
}

// Writes a delivery-table column only when the value differs.
void ScrieDaca(TDataSet *d, const char *Camp, double v)
{
    // A column that the dataset does not have is skipped silently, and a null counts as different
    // even when v is 0, so the column ends up with a real zero. The dataset must already be in
    // edit or insert.
    TField *f = d->FindField(Camp);
    if (f && (f->IsNull() || !Zero(f->AsFloat() - v)))
        f->SetAsFloat(v);
}

// Raises a flag for the length of a scope and puts back its earlier value, not false. Nested
// guards on the same flag therefore keep it raised until the outermost one ends, also when an
// exception leaves the scope.
struct Steag
{
    bool &f;
    bool vechi;
    explicit Steag(bool &s) : f(s), vechi(s) { f = true; }
    ~Steag() { f = vechi; }
};

// The four average-price columns, in the order of the sume array in SolveNod: Medii[k] is both the
// Livr1 column read and the LivrTOT column written for sume[k].
const char *const Medii[4] = {"PMP", "PMPVALUTA", "PMPDOC", "PMPVALUTADOC"};
} // namespace

// The order line code wins; the second order column is used only when that code is 0. A result of
// 0 means the line belongs to no order.
int64_t TStocLink::ComandaProprie(TDataSet *LivrTot) const
{
    const int64_t a = Cod(*LivrTot, stoclink::CodLinieComanda);
    return a != 0 ? a : Cod(*LivrTot, stoclink::CodComanda1);
}

// Runs Fn once for each ViewSToc row of the position that the current row of Rows points to, with
// that row current, and posts what Fn wrote. A serial code of 0 in Rows matches every serial of
// the receipt row. The walk moves the ViewSToc cursor and leaves it at the end, so Rows must be a
// different dataset.
void TStocLink::PePozitii(TDataSet *Rows, const std::function<void()> &Fn)
{
    const int64_t ns = Cod(*Rows, "CODNIRSTOC"), ser = Cod(*Rows, "CODNIRSER");
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        if (Cod(*ViewSToc, "CODNIRSTOC") != ns || (ser != 0 && Cod(*ViewSToc, "CODNIRSER") != ser))
            continue;
        Fn();
        Posteaza(ViewSToc);
    }
}

// ---- the take-over

void TStocLink::InitPrelObjContext()
{
    // Binds one quantity calculator to its three ViewSToc columns (initial, taken, left) by field
    // index and clears its running totals. The indexes hold only as long as the field order of
    // ViewSToc stays the same.
    auto leaga = [this](TPrelCantObj &o, const char *Initial, const char *Preluat, const char *Ramas)
    {
        o.fld_Initial = ViewSToc->FieldByName(Initial)->Index();
        o.fld_Preluat = ViewSToc->FieldByName(Preluat)->Index();
        o.fld_Ramas = ViewSToc->FieldByName(Ramas)->Index();
        o.PrelTable = ViewSToc;
        o.SetTotalStins(0);
        o.SetTotalStinsV(0);
    };
    leaga(*PrelObj, "REST", "PRELUAT", "STOC");
    PrelObj->SetValDeStins(LinieNr("CANT"));
    PrelObj->SetRestDeStins(LinieNr("CANT"));
    PrelObj->OnRestDeStinsChanged = [this](TObject *) { AfiseazaRest(); };
    leaga(*PrelUM1Obj, "RESTUM1", "PRELUATUM1", "STOCUM1");
    // Without separate tracking of the first alternative unit its target is 0, and its remainder
    // is not shown by AfiseazaRest either.
    PrelUM1Obj->SetValDeStins(EvidentaRestUM1 ? LinieNr("CANTUM1") : 0);
    PrelUM1Obj->SetRestDeStins(EvidentaRestUM1 ? LinieNr("CANTUM1") : 0);
    if (EvidentaRestUM1)
        PrelUM1Obj->OnRestDeStinsChanged = [this](TObject *) { AfiseazaRest(); };
    leaga(*PrelUM2Obj, "RESTUM2", "PRELUATUM2", "STOCUM2");
    // The second unit gets a target and a limit only when the line asks for a quantity in it.
    if (LinieNr("CANTUM2") != 0)
    {
        PrelUM2Obj->SetValDeStins(LinieNr("CANTUM2"));
        PrelUM2Obj->SetRestDeStins(LinieNr("CANTUM2"));
        PrelUM2Obj->SetLimitaDeStins(true);
    }
    DenUM = LivrTOT->FindField("DENUM") ? LivrTOT->FieldByName("DENUM")->AsString() : String();
    D1 = LinieNr("D1");
    D2 = LinieNr("D2");
    D3 = LinieNr("D3");
    if (!ViewSToc->IsEmpty())
        DSStocRecordChanged();
}

// Runs one take-over for the current LivrTOT line: binds the calculators, rebuilds the grid as if
// the line's deliveries were being typed now, snapshots that state in Livrate_in, lets the user or
// the automatic mode choose, then writes back according to TipRezolvare. The snapshot must come
// before ConditiePreluare, because Modificari compares the final choice against it.
void TStocLink::DoSelectStoc()
{
    Steag skip(SkipAfterScroll);
    Posteaza(LivrTOT);
    DenUM1 = LinieCod("UM1") != 0 ? GetDenUMPrincipala(LinieCod("UM1")) : String();
    DenUM2 = LinieCod("UM2") != 0 ? GetDenUMPrincipala(LinieCod("UM2")) : String();
    InitPrelObjContext();
    {
        PrelObj->AllowRestNegativ = true;
        const bool fromInventar = PrelObj->FromInventar;
        PrelObj->FromInventar = true;
        inRefacereContext = true;
        // Ends the reload mode on every exit from the block, exceptions included. While
        // inRefacereContext is set, DSStocDataChange shows no warnings and does not propose a
        // quantity in the second unit, since the values come from saved rows and not from the
        // user.
        struct Context
        {
            TStocLink *s;
            bool fi;
            ~Context()
            {
                s->inRefacereContext = false;
                s->PrelObj->AllowRestNegativ = false;
                s->PrelObj->FromInventar = fi;
            }
        } context{this, fromInventar};
        ScadeLivrate();
        PreiaLivrate(Livrate_in);
    }
    if (!ConditiePreluare())
        return;
    LivrTOT->Edit();
    switch (TipRezolvare)
    {
    case trComplet:
        MakeLivr1();
        break;
    case trPartial:
        // A refusal leaves the delivery rows as they were; only an accepted partial take-over
        // rewrites them and calls the remainder handler.
        if (RezolvaPartial())
        {
            MakeLivr1();
            if (aResturiHandle)
                aResturiHandle(this);
        }
        break;
    case trNerezolvat:
        // An unresolved line keeps no delivery rows, so the prices that came from them are zeroed
        // as well. Edit is entered again only if deleting the rows took the line out of edit
        // state.
        CurataLivr1(true);
        if (!InEditare(LivrTOT))
            LivrTOT->Edit();
        ScrieDaca(LivrTOT, "STOCREZOLVAT", 0);
        ScrieDaca(LivrTOT, "PRETINREG", 0);
        ScrieDaca(LivrTOT, "PRETACHIZ", 0);
        ScrieDaca(LivrTOT, Medii[0], 0);
        break;
    }
    Posteaza(LivrTOT);
}

// Turns the stock read into the grid into the stock available to the current line, in three
// passes: the deliveries at load are added back, those of the document's other lines are
// subtracted, and the line's own become PRELUAT. With STOC 6, a loaded own row of 4 and another
// line now taking 1, the stock goes 6, 10, 9 before the own 4 are taken again. The order matters,
// as the last pass works against the limits left by the first two.
void TStocLink::ScadeLivrate()
{
    const double S = Semn(), PL = ParitateLucru;
    const int64_t obiect = LinieCod("CODOBIECT"), linie = LinieCod("CODLIVRTOT");
    const int64_t curenta = ComandaProprie(LivrTOT);
    // A separate cursor over the document lines, so that looking up another line's order does not
    // move LivrTOT off the line being resolved.
    TMemTable linii;
    linii.CloneCursor(*LivrTOT, true);
    auto comandaLinie = [&](int64_t CodLivrTot, bool DoarADoua)
    {
        if (!linii.Locate("CODLIVRTOT", Variant(CodLivrTot)))
            return int64_t(0);
        return DoarADoua ? Cod(linii, stoclink::CodLinieComanda) : ComandaProprie(&linii);
    };
    // A missing or zero parity counts as 1. Quantities are brought to the working unit as CANT *
    // PARITATE / ParitateLucru: 5 at parity 2 with a working parity of 1 gives 10.
    auto par = [](TDataSet &r)
    {
        const double p = Nr(r, "PARITATE");
        return p == 0 ? 1.0 : p;
    };

    // the document's deliveries at load are added back
    if (Livr1Initial)
    {
        TMemTable r;
        r.CloneCursor(*Livr1Initial, true);
        r.SetFilter("CodObiect = " + IntToStr(obiect));
        r.SetFiltered(true);
        for (r.First(); !r.Eof(); r.Next())
        {
            int64_t cmd = comandaLinie(Cod(r, "CODLIVRTOT"), true);
            // When the line is no longer found in the document, or carries no order line code, the
            // delivery row's own code decides whose reservation it used.
            if (cmd == 0)
                cmd = Cod(r, stoclink::CodLinieComanda);
            const double P = par(r);
            PePozitii(&r,
                      [&]
                      {
                          const double rez = S * Nr(r, "CANTREZERVAT") * P / PL;
                          if (!LivrareDinComenzi)
                          {
                              // A delivery lowered both the stock and the reservation it was drawn
                              // from, so undoing it raises both. The reserved part goes back to
                              // the current line's order or to the others' total; a row without an
                              // order touches no reservation.
                              const double q = S * Nr(r, "CANT") * P / PL;
                              Scrie("REST", R7(V("REST") + q));
                              Scrie("STOC", R7(V("STOC") + q));
                              if (cmd != 0 && cmd == curenta)
                              {
                                  Scrie("STOCREZERVAT", R7(V("STOCREZERVAT") + rez));
                                  Scrie("STOCREZERVATINI", R7(V("STOCREZERVATINI") + rez));
                              }
                              else if (cmd != 0)
                                  Scrie("STOCREZERVATALTII", R7(V("STOCREZERVATALTII") + rez));
                          }
                          else
                          {
                              // In order mode the row itself was the reservation, so the signs are
                              // opposite: undoing it frees stock and lowers the reserved amount.
                              Scrie("REST", R7(V("REST") + rez));
                              Scrie("STOC", R7(V("STOC") + rez));
                              if (cmd == curenta)
                              {
                                  Scrie("STOCREZERVAT", R7(V("STOCREZERVAT") - rez));
                                  Scrie("STOCREZERVATINI", R7(V("STOCREZERVATINI") - rez));
                              }
                              else
                                  Scrie("STOCREZERVATALTII", R7(V("STOCREZERVATALTII") - rez));
                          }
                          for (const char *c : {"RESTUM1", "STOCUM1"})
                              Scrie(c, R7(V(c) + S * Nr(r, "CANTUM1")));
                          for (const char *c : {"RESTUM2", "STOCUM2"})
                              Scrie(c, R7(V(c) + S * Nr(r, "CANTUM2")));
                      });
        }
    }

    // what the document's other lines take now is subtracted
    {
        TMemTable r;
        r.CloneCursor(*Livr1, true);
        r.SetFilter("CodObiect = " + IntToStr(obiect) + " and CodLivrTot <> " + IntToStr(linie));
        r.SetFiltered(true);
        for (r.First(); !r.Eof(); r.Next())
        {
            const int64_t cmd = comandaLinie(Cod(r, "CODLIVRTOT"), false);
            const double P = par(r);
            PePozitii(&r,
                      [&]
                      {
                          // In order mode only the part of the reservation not covered by
                          // PROVIZION takes stock away. With CANTREZERVAT 8 and PROVIZION 3, the
                          // position loses 5.
                          const double q = LivrareDinComenzi ? S * (Nr(r, "CANTREZERVAT") - Nr(r, "PROVIZION")) * P / PL
                                                             : S * Nr(r, "CANT") * P / PL;
                          Scrie("REST", V("REST") - q);
                          Scrie("STOC", R7(V("STOC") - R7(q)));
                          for (const char *c : {"RESTUM1", "STOCUM1"})
                              Scrie(c, V(c) - S * Nr(r, "CANTUM1"));
                          for (const char *c : {"RESTUM2", "STOCUM2"})
                              Scrie(c, V(c) - S * Nr(r, "CANTUM2"));
                          const double rez = S * Nr(r, "CANTREZERVAT") * P / PL;
                          if (curenta == cmd)
                          {
                              Scrie("STOCREZERVAT", V("STOCREZERVAT") - rez);
                              // The starting reservation follows the reduced one, because the
                              // own-rows pass and the PRELUAT handler both compute STOCREZERVAT as
                              // STOCREZERVATINI minus what was taken from it.
                              Scrie("STOCREZERVATINI", V("STOCREZERVAT"));
                          }
                          else
                              Scrie("STOCREZERVATALTII", V("STOCREZERVATALTII") + (LivrareDinComenzi ? rez : -rez));
                      });
        }
    }

    // the line's own deliveries are loaded as taken
    {
        TMemTable r;
        r.CloneCursor(*Livr1, true);
        r.SetFilter("CodObiect = " + IntToStr(obiect) + " and CodLivrTot = " + IntToStr(linie));
        r.SetFiltered(true);
        // Values 1 to 12 are the relations for which the first alternative unit is calculated from
        // the main one; the same range is tested in DSStocDataChange.
        const int rel = int(LinieNr("RELATIEUM1"));
        const bool editare = MasterTbl && (MasterTbl->NetState() == dsNetInsert || MasterTbl->NetState() == dsNetEdit);
        for (r.First(); !r.Eof(); r.Next())
        {
            PePozitii(&r,
                      [&]
                      {
                          // The same preparation DSStocRecordChanged makes when the user moves to
                          // a row. The handler for PRELUAT works out its limit from FPreluatVechi,
                          // so the value must belong to this row before the quantity is written.
                          FPreluatVechi = V("PRELUAT");
                          PrelObj->PreluatRecordChanged(this);
                          Scrie("BLOCATUM1", Nr(r, "BLOCATUM1"));
                          if (LivrareDinComenzi)
                          {
                              // The provision was stock not yet present when the reservation was
                              // made, so it is added to what the position offers before the whole
                              // reservation is loaded as taken.
                              Scrie("REST", V("REST") + Nr(r, "PROVIZION"));
                              Scrie("STOC", V("STOC") + Nr(r, "PROVIZION"));
                              Scrie("PRELUAT", V("PRELUAT") + Nr(r, "CANTREZERVAT"));
                          }
                          else
                          {
                              // Keeps the PRELUAT handler from recalculating PRELDINREZERVAT as
                              // the smaller of the quantity and the reservation; the saved split
                              // is loaded just below instead.
                              Steag s(SkipModificarePrelDinRezervat);
                              Scrie("PRELUAT", V("PRELUAT") + Nr(r, "CANT"));
                              const double p = V("PRELUAT"), rez = Nr(r, "CANTREZERVAT");
                              double rezRand = rez;
                              // If less could be taken than the row had reserved, the saved
                              // reservation is cut down to it: with CANTREZERVAT 8 and PRELUAT 5,
                              // the row is rewritten to 5. This happens only while the document is
                              // being inserted or edited. The loop runs on its own cursor, so
                              // moving Livr1 does not disturb it.
                              if (rez > 0 && p > 0 && p < rez && editare &&
                                  Livr1->Locate("CODLIVR1", Variant(Cod(r, "CODLIVR1"))))
                              {
                                  Livr1->Edit();
                                  Livr1->FieldByName("CANTREZERVAT")->SetAsFloat(p);
                                  Livr1->Post();
                                  rezRand = p;
                              }
                              Scrie("PRELDINREZERVAT", V("PRELDINREZERVAT") + rezRand);
                              Scrie("STOCREZERVAT", V("STOCREZERVATINI") - V("PRELDINREZERVAT"));
                          }
                          {
                              // the alternative units come from the row as they were saved
                              Steag s(SkipRelatieUM);
                              // Outside 1 to 12 there is no relation to derive the first unit
                              // from, so the saved quantity is the only source. Inside the range
                              // the PRELUAT handler has its own calculation, and adding the saved
                              // value would count it twice.
                              if (!(rel >= 1 && rel <= 12))
                                  Scrie("PRELUATUM1", V("PRELUATUM1") + Nr(r, "CANTUM1"));
                              Scrie("PRELUATUM2", V("PRELUATUM2") + Nr(r, "CANTUM2"));
                          }
                          Posteaza(ViewSToc);
                          // SkipRelatieUM kept the field handler quiet during the two writes
                          // above, so the calculators must be told explicitly about the new
                          // quantities.
                          PrelUM1Obj->PreluatChanged(this);
                          PrelUM2Obj->PreluatChanged(this);
                      });
        }
    }
    // The passes leave the cursor at the end of the grid.
    ViewSToc->First();
}

// Returns true when there is something to write back. Without the dialog, the whole stock list is
// taken automatically from the root of the tree and TipRezolvare follows from what is left; with
// it, a confirmed window still returns false when Modificari finds no difference.
bool TStocLink::ConditiePreluare()
{
    if (Nemodal)
    {
        MakeTreeFast();
        // The order of the rows decides which receipts are used up first, and a negative quantity
        // goes through them by descending date.
        ViewSToc->SetIndexName(LinieNr("CANT") < 0 ? "OrdineDataDesc" : "OrdineData");
        tvGestCont->SetSelected(Root);
        tvGestContChange(Root);
        BselectClick();
        PreiaLivrate(Livrate_Out);
        // The tree selection may have narrowed the grid, and the write-back must see all
        // positions.
        ViewSToc->SetFiltered(false);
        ViewSToc->SetFilter(String());
        // For a target of 10, a remainder of 0 is complete, 4 is partial and 10 is unresolved. The
        // zero test comes first, so a line with quantity 0 counts as complete.
        if (Zero(PrelObj->RestDeStins()))
            TipRezolvare = trComplet;
        else if (!Zero(PrelObj->ValDeStins() - PrelObj->RestDeStins()))
            TipRezolvare = trPartial;
        else
            TipRezolvare = trNerezolvat;
        SetModalResult(mrOk);
        return true;
    }
    if (ShowModal() != mrOk)
        return false;
    return Modificari();
}

// Decides whether the confirmed choice differs from the one loaded. It also has a side effect: a
// line whose resolved flag no longer agrees with the quantities is posted with STOCREZOLVAT 0,
// which by itself makes the answer true.
bool TStocLink::Modificari()
{
    const int64_t rezolvat = LinieCod("STOCREZOLVAT");
    auto marcheazaNerezolvat = [this]
    {
        if (!InEditare(LivrTOT))
            LivrTOT->Edit();
        LivrTOT->FieldByName("STOCREZOLVAT")->SetAsInteger(0);
        LivrTOT->Post();
        return true;
    };
    if (ExistaPreluari)
    {
        double total = 0;
        for (const auto &g : Livrate_Out)
            total += g->CantTotala;
        // Going on to the comparison requires a line already resolved whose quantity equals the
        // total taken in all groups. A line of 10 with 7 taken is marked unresolved here even if
        // its rows did not change.
        if (!(rezolvat != 0 && Zero(LinieNr("CANT") - total)))
            return marcheazaNerezolvat();
    }
    else if (rezolvat == 1)
        return marcheazaNerezolvat();

    if (Livrate_in.size() != Livrate_Out.size())
        return true;
    // The lists are compared position by position. That works because PreiaLivrate builds both in
    // the same CodNirStoc order, so equal choices give equal groups and rows in the same places.
    for (size_t i = 0; i < Livrate_in.size(); ++i)
    {
        const TRecLivrTot &a = *Livrate_in[i], &b = *Livrate_Out[i];
        // The record counts are compared before the rows, so the loop below can step both tables
        // while testing only one for its end.
        if (a.Gest != b.Gest || a.CodIoArt != b.CodIoArt || !Zero(a.CantTotala - b.CantTotala) ||
            a.ListaLivr1->RecordCount() != b.ListaLivr1->RecordCount())
            return true;
        a.ListaLivr1->First();
        b.ListaLivr1->First();
        for (; !a.ListaLivr1->Eof(); a.ListaLivr1->Next(), b.ListaLivr1->Next())
            for (int c = 0; c < a.ListaLivr1->FieldCount(); ++c)
                if (a.ListaLivr1->Fields(c)->Value() != b.ListaLivr1->Fields(c)->Value())
                    return true;
    }
    return false;
}

// Asks whether the line may take the quantity actually picked. On yes, SolveNod writes the group's
// total into CANT, replacing the one that was asked for.
bool TStocLink::RezolvaPartial()
{
    return MultiLangMsgDlg("Cant.livrata <> Cant.rezolvata ! # Modific automat cantitatea de pe livrare ?", String(),
                           mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

// ---- write-back

void TStocLink::PreiaLivrate(TListaLivrate &Lista)
{
    // Replaces the list with the rows taken in the grid, grouped by the GEST and CODIOART pair;
    // each group later becomes one document line. Each group keeps full copies of its grid rows,
    // so the write-back no longer depends on the grid's filter or position.
    EmptyListaLivrate(Lista);
    const String index = ViewSToc->IndexName();
    // Puts the grid's index back and leaves it unfiltered on every exit. The filter that was
    // active on entry is dropped, not restored.
    struct Reface
    {
        TDataSet *d;
        TQlvDBSQLTable *v;
        String index;
        ~Reface()
        {
            d->SetFiltered(false);
            d->SetFilter(String());
            v->SetIndexName(index);
        }
    } reface{ViewSToc, ViewSToc, index};
    ViewSToc->SetFiltered(false);
    ViewSToc->SetFilter(" PRELUAT + PRELUATUM1 + PRELUATUM2 <> 0");
    ViewSToc->SetFiltered(true);
    // A fixed order keeps the snapshots before and after the selection comparable in Modificari.
    ViewSToc->SetIndexName("CodNirStoc");
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        const double p = V("PRELUAT"), p1 = V("PRELUATUM1"), p2 = V("PRELUATUM2");
        if (Zero(p + p1 + p2))
            continue;
        const int32_t g = int32_t(V("GEST")), t = int32_t(V("CODIOART"));
        TRecLivrTot *grup = nullptr;
        for (auto &x : Lista)
            if (x->Gest == g && x->CodIoArt == t)
                grup = x.get();
        if (!grup)
        {
            Lista.push_back(std::make_unique<TRecLivrTot>());
            grup = Lista.back().get();
            grup->Gest = g;
            grup->CodIoArt = t;
            grup->ListaLivr1 = std::make_unique<TMemTable>();
            grup->ListaLivr1->CopyFieldDefs(*ViewSToc);
            grup->ListaLivr1->CreateDataSet();
        }
        grup->CantTotala += p;
        // The group carries values, not prices, so that SolveNod can divide them into weighted
        // averages. Taking 3 at PRET 12 with ADAOS 2 and 1 at PRET 16 with ADAOS 2 gives 52 and
        // 44, hence 13 and 11 for the total of 4.
        grup->ValInregTot += p * V("PRET");
        grup->ValAchizTot += p * (V("PRET") - V("ADAOS"));
        grup->CantTotalaUM1 += p1;
        grup->CantTotalaUM2 += p2;
        grup->ListaLivr1->Append();
        // The copy goes by position, which is right because the group's table was created from the
        // field definitions of ViewSToc.
        for (int i = 0; i < ViewSToc->FieldCount(); ++i)
            grup->ListaLivr1->Fields(i)->SetValue(ViewSToc->Fields(i)->Value());
        grup->ListaLivr1->Post();
    }
}

// Deletes the current line's delivery rows, either all of them or only those whose position has
// nothing taken in the grid any more. Rows that stay are updated later by PreluatDistribuit, so
// they keep their CODLIVR1 key.
void TStocLink::CurataLivr1(bool Toate)
{
    const bool serie = LinieCod("TIPSERIE") > 0;
    TMemTable grila;
    grila.CloneCursor(*ViewSToc, true);
    // The keys are collected first and deleted afterwards, because deleting from the table while a
    // cursor over it is being walked could skip rows.
    std::vector<int64_t> sterse;
    {
        TMemTable r;
        r.CloneCursor(*Livr1, true);
        r.SetFilter(" CodLivrTot = " + IntToStr(LinieCod("CODLIVRTOT")));
        r.SetFiltered(true);
        for (r.First(); !r.Eof(); r.Next())
        {
            bool pastrez = false;
            if (!Toate)
            {
                // For articles with serials the receipt row alone is not enough: another serial of
                // the same receipt may still be taken while this one was given up.
                const bool gasit =
                    serie ? grila.Locate("CODNIRSTOC;CODNIRSER",
                                         VarArrayOf({Variant(Cod(r, "CODNIRSTOC")), Variant(Cod(r, "CODNIRSER"))}))
                          : grila.Locate("CODNIRSTOC", Variant(Cod(r, "CODNIRSTOC")));
                pastrez = gasit && !Zero(Nr(grila, "PRELUAT"));
            }
            if (!pastrez)
                sterse.push_back(Cod(r, "CODLIVR1"));
        }
    }
    for (int64_t k : sterse)
        if (Livr1->Locate("CODLIVR1", Variant(k)))
            Livr1->Delete();
}

// The dropped rows must go before the new ones are generated; what is left in Livr1 for the line
// is then exactly what PreluatDistribuit may update.
void TStocLink::MakeLivr1()
{
    TStocLink *s = StocLink ? StocLink : this;
    s->CurataLivr1(false);
    s->GenereazaInregistrari(s->Livrate_Out);
}

// Writes each group as a document line. The group with the line's own GEST and CODIOART keeps the
// existing line, and the others are appended as new ones. If none matches, the first group takes
// over the existing line. The matched group is erased from Lista, so the list is not intact after
// the call.
void TStocLink::GenereazaInregistrari(TListaLivrate &Lista)
{
    Posteaza(LivrTOT);
    // A copy of the line as it was before any group is written. It serves as the template for all
    // the lines, since LivrTOT itself changes with each group.
    TMemTable vechi;
    vechi.CopyFieldDefs(*LivrTOT);
    vechi.CreateDataSet();
    vechi.Append();
    for (int i = 0; i < LivrTOT->FieldCount(); ++i)
        vechi.Fields(i)->SetValue(LivrTOT->Fields(i)->Value());
    vechi.Post();
    TMemTable stocRec;
    stocRec.CopyFieldDefs(*ViewSToc);
    stocRec.CreateDataSet();
    bool livrTotCurentEditat = false;

    const int32_t g = int32_t(LinieCod("GEST")), t = int32_t(LinieCod("CODIOART"));
    if (g > 0 && t > 0)
        for (auto it = Lista.begin(); it != Lista.end(); ++it)
            if ((*it)->Gest == g && (*it)->CodIoArt == t)
            {
                SolveNod(**it, false, vechi, stocRec);
                livrTotCurentEditat = true;
                // The erase invalidates the iterator, so the loop has to end here.
                Lista.erase(it);
                break;
            }
    // For a line on GEST 3 with groups for 1 and 3, the group for 3 was handled above and the one
    // for 1 is appended. Without a match, only i = 0 edits the existing line.
    for (size_t i = 0; i < Lista.size(); ++i)
        SolveNod(*Lista[i], livrTotCurentEditat || i > 0, vechi, stocRec);
}

// Fills one document line from the template and the group, posts it, creates or updates its
// delivery rows, then returns to the line to store the resolved flag and the averages. Vechi
// supplies the columns the group does not know; StocRec is a scratch table holding one row at a
// time.
void TStocLink::SolveNod(TRecLivrTot &g, bool NewRecord, TMemTable &Vechi, TMemTable &StocRec)
{
    if (NewRecord)
        LivrTOT->Append();
    else if (!InEditare(LivrTOT))
        LivrTOT->Edit();
    // The template copy below overwrites every column, the key included. The line's own key is
    // therefore saved first and written back, or each appended line would carry the key of the
    // original.
    const Variant cheie = LivrTOT->FieldByName("CODLIVRTOT")->Value();
    for (int i = 0; i < Vechi.FieldCount(); ++i)
        LivrTOT->Fields(i)->SetValue(Vechi.Fields(i)->Value());
    LivrTOT->FieldByName("CODLIVRTOT")->SetValue(cheie);
    const int64_t linie = LivrTOT->FieldByName("CODLIVRTOT")->AsLargeInt();

    ScrieDaca(LivrTOT, "GEST", g.Gest);
    ScrieDaca(LivrTOT, "CODIOART", g.CodIoArt);
    ScrieDaca(LivrTOT, "CANT", g.CantTotala);
    // With a total of 0 there is nothing to divide by, and the prices stay those of the template.
    if (!Zero(g.CantTotala))
    {
        ScrieDaca(LivrTOT, "PRETINREG", g.ValInregTot / g.CantTotala);
        ScrieDaca(LivrTOT, "PRETACHIZ", g.ValAchizTot / g.CantTotala);
    }
    ScrieDaca(LivrTOT, "CANTUM1", g.CantTotalaUM1);
    ScrieDaca(LivrTOT, "CANTUM2", g.CantTotalaUM2);
    if (TField *f = LivrTOT->FindField(stoclink::DenGestIoArt))
        f->SetAsString(GetDenumireGest(g.Gest) + "\r" + GetDenumireIoArt(g.CodIoArt));
    // the line must exist before its delivery rows point at it
    LivrTOT->Post();
    LivrTOT->Locate("CODLIVRTOT", Variant(linie));

    double sume[4] = {0, 0, 0, 0};
    for (g.ListaLivr1->First(); !g.ListaLivr1->Eof(); g.ListaLivr1->Next())
    {
        StocRec.Append();
        for (int i = 0; i < g.ListaLivr1->FieldCount(); ++i)
            StocRec.Fields(i)->SetValue(g.ListaLivr1->Fields(i)->Value());
        StocRec.Post();
        if (!PreluatDistribuit(StocRec) && FAddLivr1Rec)
            FAddLivr1Rec(LivrTOT, &StocRec);
        // Livr1 is expected to stand on the row just updated or added; the key check keeps a row
        // of another line out of the averages.
        if (!Livr1->IsEmpty() && Cod(*Livr1, "CODLIVRTOT") == linie)
            for (int k = 0; k < 4; ++k)
                sume[k] += Nr(*Livr1, "CANT") * Nr(*Livr1, Medii[k]);
        // Emptying the scratch table keeps the next row of the group the only one in it.
        StocRec.Delete();
    }
    LivrTOT->Locate("CODLIVRTOT", Variant(linie));
    LivrTOT->Edit();
    LivrTOT->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
    // Averages weighted by quantity: 2 at PMP 10 and 3 at PMP 20 sum to 80, which over a total of
    // 5 gives 16. The sums are kept in memory because adding delivery rows may move LivrTOT, hence
    // also the Locate above.
    if (!Zero(g.CantTotala))
        for (int k = 0; k < 4; ++k)
            ScrieDaca(LivrTOT, Medii[k], sume[k] / g.CantTotala);
    LivrTOT->Post();
}

// Writes the quantity taken from one position over the line's existing rows for it. The first row
// receives all of it and the others are set to 0: rows of 4 and 3 with 5 now taken become 5 and 0.
// Returns false when the line has no such row, and the caller then adds one. LivrTOT must stand on
// the line being written.
bool TStocLink::PreluatDistribuit(TMemTable &StocRec)
{
    const int64_t ns = Cod(StocRec, "CODNIRSTOC"), ser = Cod(StocRec, "CODNIRSER");
    const bool serie = Cod(StocRec, "TIPSERIE") > 0;
    const int64_t linie = LinieCod("CODLIVRTOT");
    std::vector<int64_t> randuri;
    {
        TMemTable r;
        r.CloneCursor(*Livr1, true);
        String f = " CodLivrTot = " + IntToStr(linie) + " and CodNirStoc = " + IntToStr(ns);
        if (serie)
            f += " and CodNirSer = " + IntToStr(ser);
        r.SetFilter(f);
        r.SetFiltered(true);
        for (r.First(); !r.Eof(); r.Next())
            randuri.push_back(Cod(r, "CODLIVR1"));
    }
    if (randuri.empty())
        return false;
    bool primul = true;
    for (int64_t k : randuri)
    {
        if (!Livr1->Locate("CODLIVR1", Variant(k)))
            continue;
        Livr1->Edit();
        if (primul)
        {
            ScrieDaca(Livr1, "CANT", Nr(StocRec, "PRELUAT"));
            ScrieDaca(Livr1, "CANTUM1", Nr(StocRec, "PRELUATUM1"));
            ScrieDaca(Livr1, "CANTUM2", Nr(StocRec, "PRELUATUM2"));
            ScrieDaca(Livr1, "PRETACHIZ", Nr(StocRec, "PRETACHIZ"));
            ScrieDaca(Livr1, "PRETINREG", Nr(StocRec, "PRET"));
            // In order mode the whole quantity is a reservation; otherwise only the part drawn
            // from the order's reserved stock is.
            ScrieDaca(Livr1, "CANTREZERVAT",
                      LivrareDinComenzi ? Nr(StocRec, "PRELUAT") : Nr(StocRec, "PRELDINREZERVAT"));
        }
        else
        {
            ScrieDaca(Livr1, "CANT", 0);
            ScrieDaca(Livr1, "CANTREZERVAT", 0);
        }
        Livr1->Post();
        primul = false;
    }
    // the first row of the position is the one the line's average prices read
    Livr1->Locate("CODLIVR1", Variant(randuri.front()));
    return true;
}

// ---- quantity entry

bool TStocLink::SositUlterior() const
{
    // A position without an arrival date never counts as late. The margin of 1e-9 days, under a
    // tenth of a millisecond, absorbs rounding in the date values.
    TField *f = F("INTRATLA");
    return f && !f->IsNull() && double(f->AsDateTime()) > double(DataFacturarii) + 1e-9;
}

// A row is refused only when restrictions exist, the current one does not permit it and
// TipIOartEchiv is not 2.
bool TStocLink::NepermisPeDocument() const
{
    return TipIOartEchiv != 2 && V("RESTRICTII_PE_MAKETE") >= 1 && V("PERMIS_MAKETA_CURENTA") == 0;
}

// States 3 and 4 block in any case, state 2 only when SediuVanzIndirecte is set. The callers
// decide for which documents the block applies.
bool TStocLink::Blocat() const
{
    const int stare = int(V("STARE"));
    return stare == 3 || stare == 4 || (stare == 2 && SediuVanzIndirecte);
}

// Main unit to first alternative unit. The guard stops the written PRELUATUM1 from re-entering
// DSStocDataChange, which would convert it back into PRELUAT.
void TStocLink::CalcPreluatUM1()
{
    Steag s(SkipRelatieUM);
    UMSpecObj->CalcPreluatUM1(int64_t(V("UMSEC")), int64_t(V("UM1")));
    Posteaza(ViewSToc);
    PrelUM1Obj->PreluatChanged(this);
}

// First alternative unit back to the main one. PrelObj may cut the resulting PRELUAT to what is
// available, so PRELUATUM1 is calculated again from the accepted value; otherwise the two
// quantities could disagree.
void TStocLink::CalcPreluatUM()
{
    Steag s(SkipRelatieUM);
    UMSpecObj->CalcPreluatUM(int64_t(V("UMSEC")), int64_t(V("UM1")));
    Posteaza(ViewSToc);
    PrelObj->PreluatChanged(this);
    UMSpecObj->CalcPreluatUM1(int64_t(V("UMSEC")), int64_t(V("UM1")));
    Posteaza(ViewSToc);
    PrelUM1Obj->PreluatChanged(this);
}

// Reacts to a changed grid column and keeps the quantities in the three units, the reservation
// split and the remainders in step. Its own writes run under SkipRelatieUM, which returns at once,
// so a change is handled once and does not loop.
void TStocLink::DSStocDataChange(TField *Field)
{
    if (!Field || SkipRelatieUM || !FInitializat)
        return;
    const String camp = UpperCase(Field->FieldName());
    const bool skipUM1 = KConst->AsBoolean("SkipValidareUM1");
    // an edit of the document's own position reaches its receipt rows
    if (PozitiePropriu())
    {
        Steag s(SkipRelatieUM);
        PropagaInIntrari(camp);
    }
    if (camp == "PRELUAT")
    {
        const double nou = V("PRELUAT");
        // The most the line itself could accept, worked out before PreluatChanged alters the
        // remainder. With 4 left, 3 previously on this row and 8 typed, it is 7; a smaller
        // accepted value while others hold reservations means those reservations were the limit,
        // and the user is told.
        const double asteptat = std::min(nou, PrelObj->RestDeStins() + FPreluatVechi);
        PrelObj->CantBlocat = LivrareDinComenzi ? 0 : V("STOCREZERVATALTII");
        PrelObj->PreluatChanged(this);
        if (!Zero(V("PRELUAT") - asteptat) && !Zero(PrelObj->CantBlocat) && !inRefacereContext)
            MultiLangMsgDlg("Nu poti prelua din cantitatile rezervate de alte documente !", "Atentie !", mtWarning,
                            taCenter, {mbOK}, mbOK, 0);
        if (int(V("STARE")) == 3 && !inRefacereContext)
            MultiLangMsgDlg(Format("Articol restrictionat#%s", {String("!")}), "Atentie !", mtWarning, taCenter, {mbOK},
                            mbOK, 0);
        if (V("STOCREZERVATINI") > 0 && !SkipModificarePrelDinRezervat)
        {
            Steag s(SkipRelatieUM);
            // The order's own reservation is used first. With 3 reserved, taking 5 draws 3 from it
            // and leaves 0, while taking 2 leaves 1.
            const double din = std::min(V("PRELUAT"), V("STOCREZERVATINI"));
            Scrie("PRELDINREZERVAT", din);
            Scrie("STOCREZERVAT", V("STOCREZERVATINI") - din);
            Posteaza(ViewSToc);
        }
        if (!skipUM1 && V("UM1") != 0)
        {
            const int rel = int(LinieNr("RELATIEUM1"));
            if (rel >= 1 && rel <= 12)
                CalcPreluatUM1();
        }
        if (LinieNr("CANTUM2") != 0 && !inRefacereContext)
        {
            Steag s(SkipRelatieUM);
            if (Zero(V("PRELUAT")))
                Scrie("PRELUATUM2", 0);
            else if (KConstUM2InLimitaStoc)
                Scrie("PRELUATUM2", std::min(V("RESTUM2"), PrelUM2Obj->RestDeStins() + V("PRELUATUM2")));
            else if (!Zero(PrelUM2Obj->RestDeStins()))
                Scrie("PRELUATUM2", PrelUM2Obj->RestDeStins() + V("PRELUATUM2"));
            Posteaza(ViewSToc);
            PrelUM2Obj->PreluatChanged(this);
        }
        // The next edit of this row measures its limit from the value accepted now.
        FPreluatVechi = V("PRELUAT");
    }
    else if (camp == "PRELUATUM1" && V("UM1") != 0)
    {
        PrelUM1Obj->PreluatChanged(this);
        // A first-unit quantity marked by BLOCATUM1 is kept as entered and does not recalculate
        // the main quantity.
        if (!skipUM1 && !UMCorelate(KConst) && V("BLOCATUM1") == 0)
        {
            const int rel = int(LinieNr("RELATIEUM1"));
            if (rel >= 1 && rel <= 12)
                CalcPreluatUM();
        }
    }
    else if (camp == "PRELUATUM2" && V("UM2") != 0)
        PrelUM2Obj->PreluatChanged(this);
    else if (camp == "D1" || camp == "D2" || camp == "D3")
    {
        const int rel = int(LinieNr("RELATIEUM1"));
        if (rel >= 1 && rel <= 12)
            CalcPreluatUM1();
    }
}

// Moves the calculators to the row that has become current. FPreluatVechi must be read here,
// before any edit, as it is the row's share of the quantity already taken.
void TStocLink::DSStocRecordChanged()
{
    if (!FInitializat || !ViewSToc->Active())
        return;
    FPreluatVechi = V("PRELUAT");
    UMSpecObj->DenUM = DenUM;
    UMSpecObj->DenUM1 = DenUM1;
    PrelObj->PreluatRecordChanged(this);
    if (EvidentaRestUM1)
        PrelUM1Obj->PreluatRecordChanged(this);
    PrelUM2Obj->PreluatRecordChanged(this);
    ColoaneEditabile();
}

// Sets the read-only state of the grid columns for the current row, so it has to run again after
// each move. Receipt details are open only when the receipt belongs to this document and
// LIVRULTERIOR is 0.
void TStocLink::ColoaneEditabile()
{
    bool propriu = false, difPret = false;
    if (NirStoc && NirStoc->Active())
    {
        TMemTable n;
        // The search runs on a copy of the cursor and leaves the position in NirStoc alone.
        n.CloneCursor(*NirStoc, true);
        propriu = n.Locate("CODNIRSTOC", Variant(int64_t(V("CODNIRSTOC"))));
        difPret = propriu && n.FindField("DIFPRET") && n.FieldByName("DIFPRET")->AsInteger() != 0;
    }
    const bool editabil = propriu && V("LIVRULTERIOR") == 0;
    const bool comanda = LivrareDinComenzi || FTipDoc == 13 || FTipDoc == 15 || FTipDoc == 19 || FTipDoc == 20 ||
                         FTipDoc == 21 || FTipDoc == 24;
    const bool blocatContext = Blocat() && comanda;
    const bool permis = !NepermisPeDocument();
    const bool ulteriorPermis = LivrareUlterioaraPermisa();
    auto seteaza = [this](const char *Camp, bool Editabil)
    {
        if (TQlvDBColumn *c = StocGrid->GetColumnByFieldName(Camp))
            c->SetReadOnly(!Editabil);
    };
    for (const char *c :
         {"IntratLa", "Locatie", "Furnizor", "TG", "dataachiz", "tipdocachiz", "SerieLot", "D1", "D2", "D3"})
        seteaza(c, editabil);
    seteaza("PretAchiz", propriu && !ClonareStoc);
    // the registration price of an own receipt that nobody delivers from follows its price-difference flag
    seteaza("PRET", editabil ? !ClonareStoc && difPret : propriu && !ClonareStoc);
    seteaza("Serie", editabil && V("TIPSERIE") != 0);
    // A late arrival closes the quantity unless the row is an editable own receipt or late
    // deliveries are permitted. In order mode there must also be stock left to reserve.
    seteaza("Preluat", !ClonareStoc && permis && !blocatContext && !(!editabil && SositUlterior() && !ulteriorPermis) &&
                           !(LivrareDinComenzi && V("STOC") <= 0));
    seteaza("PreluatUM1", !ClonareStoc && permis && !blocatContext && V("UM1") != 0);
    // While cloning stock, the second unit is the only taken quantity that stays open, and only on
    // an editable own receipt.
    seteaza("PreluatUM2",
            (!ClonareStoc && permis && !blocatContext && V("UM2") != 0) || (V("UM2") != 0 && editabil && ClonareStoc));
    seteaza("PUMaximal", CanEditPUMaximal());
    auto info = [this](const char *Camp, bool Editabil)
    {
        if (TQlvDBColumn *c = GInfo->GetColumnByFieldName(Camp))
            c->SetReadOnly(!Editabil);
    };
    info("CodCentru", editabil);
    info("CodAnalizaNod", editabil);
    if (NirStoc)
        info("PUVal", propriu);
}

// Price types 1, 2 and 3 lock the maximal price unless the constant opens it for all types.
bool TStocLink::CanEditPUMaximal() const
{
    const int t = int(V("TIPPRETMAX"));
    return ConstCanEditPUMaximal || !(t == 1 || t == 2 || t == 3);
}

// Double-clicking a quantity cell passes the value of that column to the calculators. A click on
// STOC must first pass the block and late-arrival checks; the other columns skip them.
void TStocLink::StocGridDblClick()
{
    if (BrowseMode || StocGrid->ReadOnly() || StocGrid->SelectedIndex() < 0)
        return;
    TColumn *col = StocGrid->Columns()->Items(StocGrid->SelectedIndex());
    TField *f = col ? col->Field() : nullptr;
    if (!f)
        return;
    const String camp = UpperCase(f->FieldName());
    if (NepermisPeDocument())
        return;
    if (camp == "STOC")
    {
        bool valid;
        if (LivrareDinComenzi)
            valid = !Blocat() && V("STOC") > 0 && !(CheckCmdSositUlterior && SositUlterior());
        else
        {
            valid = !(Blocat() && (FTipDoc == 13 || FTipDoc == 15 || FTipDoc == 19 || FTipDoc == 20 || FTipDoc == 21 ||
                                   FTipDoc == 24));
            // A late arrival is taken only if the document allows asking and the user answers yes,
            // with No as the default. In order mode there is no question: CheckCmdSositUlterior
            // simply refuses it.
            if (valid && SositUlterior())
                valid = NeedConfirmareSositUlterior() &&
                        MultiLangMsgDlg("Preluare din stoc sosit ulterior.##Continui ?##", "Atentie !", mtConfirmation,
                                        taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
        }
        if (!valid)
            return;
    }
    PrelObj->SelectValColoana(f->Index(), TPrelCantObj::TotRamas);
    // STOC is read after the main quantity was taken. If that emptied the position, the
    // alternative units are emptied too, so no remainder stays in them without main stock; with a
    // tracked first unit this is done in any case, up to its own remainder.
    if (camp == "STOC" && (Zero(V("STOC")) || EvidentaRestUM1))
    {
        PrelUM1Obj->SelectValColoana(PrelUM1Obj->fld_Ramas,
                                     EvidentaRestUM1 ? PrelUM1Obj->RestDeStins() : TPrelCantObj::TotRamas);
        PrelUM2Obj->SelectValColoana(PrelUM2Obj->fld_Ramas, TPrelCantObj::TotRamas);
    }
    else if (camp == "PRELUAT" && Zero(V("PRELUAT")))
    {
        PrelUM1Obj->SelectValColoana(PrelUM1Obj->fld_Preluat, 0);
        PrelUM2Obj->SelectValColoana(PrelUM2Obj->fld_Preluat, 0);
    }
    PrelUM1Obj->SelectValColoana(f->Index(), TPrelCantObj::TotRamas);
    PrelUM2Obj->SelectValColoana(f->Index(), TPrelCantObj::TotRamas);
}

void TStocLink::StocGridKeyDown(uint16_t &Key)
{
    if (Key != VK_RETURN || StocGrid->SelectedIndex() < 0)
        return;
    TColumn *col = StocGrid->Columns()->Items(StocGrid->SelectedIndex());
    TField *f = col ? col->Field() : nullptr;
    if (!f || UpperCase(f->FieldName()) != "STOC")
        return;
    // Enter on STOC takes the position in all three units. The clicked field belongs to the main
    // unit only, so the other two use their own remaining-stock column.
    for (TPrelCantObj *o : {PrelObj.get(), PrelUM1Obj.get(), PrelUM2Obj.get()})
        o->SelectValColoana(o == PrelObj.get() ? f->Index() : o->fld_Ramas, TPrelCantObj::TotRamas);
}

// Also the automatic selection of ConditiePreluare, which places the tree on the root first. The
// restriction and block checks look at the current row, and an empty grid skips them because it
// has no row to read.
void TStocLink::BselectClick()
{
    if (BrowseMode)
        return;
    const bool comanda =
        LivrareDinComenzi || FTipDoc == 13 || FTipDoc == 15 || FTipDoc == 19 || FTipDoc == 20 || FTipDoc == 21;
    if (!ViewSToc->IsEmpty() && (NepermisPeDocument() || (Blocat() && comanda)))
        return;
    PrelObj->SelectAll(tTopBottom);
    tvGestCont->Invalidate();
}

void TStocLink::BUnSelectClick()
{
    if (BrowseMode)
        return;
    PrelObj->PreluareRapida = true;
    PrelObj->UnSelectAll(tTopBottom);
    // The alternative units are released only when the line has them.
    if (LinieCod("UM1") != 0)
    {
        PrelUM1Obj->PreluareRapida = true;
        PrelUM1Obj->UnSelectAll(tTopBottom);
    }
    if (LinieCod("UM2") != 0)
    {
        PrelUM2Obj->PreluareRapida = true;
        PrelUM2Obj->UnSelectAll(tTopBottom);
    }
    tvGestCont->Invalidate();
}

// Runs at each change of the main remainder, and of the first unit's when that is tracked, through
// the handlers set in InitPrelObjContext.
void TStocLink::AfiseazaRest()
{
    String s = "Nerezolvat: @9 \n\n" + FormatFloat("#,##0.#####", PrelObj->RestDeStins()) + " @0% " + DenUM;
    if (EvidentaRestUM1)
        s += "\n( @9 " + FormatFloat("#,##0.#####", PrelUM1Obj->RestDeStins()) + " @0% " + DenUM1 + ")";
    LblDePreluat->SetCaption(s);
    LblUMprinc->SetCaption(Format("Stocuri exprimate in %s", {DenUM}) + ", " + GetDenumireIoArt(CodIoArtCurent) +
                           " / " + GetDenumireGest(GestCurenta));
}

// Chooses the cell's colours in layers, then draws. The row's condition comes first, with late
// arrival ahead of the own reservation and that ahead of others' reservations; the column branches
// may then override it. The canvas must be fully set before the final default drawing, which uses
// it.
void TStocLink::StocGridDrawACell(const TRect &Rect, TColumn *Column, TGridDrawState State)
{
    TField *f = Column ? Column->Field() : nullptr;
    TCanvas *c = StocGrid->Canvas();
    if (!f || !ViewSToc->Active() || ViewSToc->IsEmpty())
    {
        StocGrid->DefaultDrawColumnCell(Rect, 0, Column, State);
        return;
    }
    const bool sel = State.Contains(gdSelected);
    const String camp = UpperCase(f->FieldName());
    const int stare = int(V("STARE"));
    c->Brush()->SetColor(Column->Color());
    if (SositUlterior())
    {
        c->Brush()->SetColor(sel ? TColor(RGB(128, 128, 128)) : clBlack);
        c->Font()->SetColor(clWhite);
    }
    else if (V("STOCREZERVAT") != 0)
    {
        if (!sel)
            c->Brush()->SetColor(TColor(RGB(124, 194, 128)));
        c->Font()->SetColor(clBlack);
    }
    else if (V("STOCREZERVATALTII") != 0)
    {
        if (!sel)
            c->Brush()->SetColor(TColor(RGB(252, 124, 124)));
        c->Font()->SetColor(clBlack);
    }
    auto stari = [&]
    {
        if (stare == 3 || (stare == 2 && SediuVanzIndirecte))
            SetRestrictColors(c, true);
        else if (stare == 4)
            SetBlocatColors(c, true);
    };
    if (camp == "STOC")
    {
        c->Font()->SetColor(clBlack);
        // Below state 2 the stock column shows its value: red for negative, black for zero, white
        // otherwise. From 2 up the restriction colours apply; state 2 without SediuVanzIndirecte
        // keeps the row's background.
        if (stare < 2)
        {
            const double s = V("STOC");
            if (s < 0)
            {
                c->Brush()->SetColor(TColor(RGB(255, 0, 0)));
                c->Font()->SetColor(clWhite);
            }
            else if (!Zero(s))
                c->Brush()->SetColor(sel ? TColor(RGB(192, 192, 192)) : clWhite);
            else
            {
                c->Brush()->SetColor(sel ? TColor(RGB(128, 128, 128)) : clBlack);
                c->Font()->SetColor(clWhite);
            }
        }
        else
            stari();
    }
    else if (camp == "PRELUAT")
    {
        c->Font()->SetColor(clBlack);
        if (stare > 1)
            stari();
    }
    else if (camp == "TG")
    {
        if (!f->IsNull())
            SetTGColors(c, double(f->AsDateTime()));
    }
    else if (camp == "DENUMSTOCARE")
    {
        c->Font()->SetColor(clBlack);
        // A position stored in another unit than the line's is darkened, because its quantities
        // are not directly comparable.
        if (f->AsString() != DenUM)
        {
            c->Brush()->SetColor(sel ? TColor(RGB(128, 128, 128)) : clBlack);
            c->Font()->SetColor(clWhite);
        }
        else
            c->Brush()->SetColor(sel ? TColor(RGB(192, 192, 192)) : clWhite);
    }
    else
    {
        if (V("PRELUAT") != 0)
        {
            c->Font()->SetColor(clBlack);
            if (!sel)
                c->Brush()->SetColor(clWhite);
        }
        // When the line gives dimensions, positions matching all three are tinted green, only in
        // columns past index 4 and not on the selected cell.
        if (D1 + D2 + D3 > 0 && Column->Index() > 4)
        {
            c->Font()->SetColor(clBlack);
            if (!sel && Zero(V("D1") - D1) && Zero(V("D2") - D2) && Zero(V("D3") - D3))
                c->Brush()->SetColor(TColor(RGB(192, 220, 192)));
        }
    }
    // All three taken columns go bold by the main quantity, so a row with only an alternative unit
    // taken stays in normal type.
    if (camp == "PRELUAT" || camp == "PRELUATUM1" || camp == "PRELUATUM2")
        c->Font()->SetStyle(V("PRELUAT") != 0 ? TFontStyles{fsBold} : TFontStyles{});
    if (camp == "PRELUATUM1" && V("BLOCATUM1") == 1)
        c->Brush()->SetColor(TColor(RGB(192, 220, 192)));
    StocGrid->DefaultDrawColumnCell(Rect, 0, Column, State);
}
