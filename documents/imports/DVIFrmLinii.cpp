// The customs import window keeping its three line levels in step: what an invoice line passes to its customs
// lines, what a customs line passes to its receipt stock lines or delivery lines, the reactions of the two line
// grids to a changed field, and the deletes on each level.
#include "documents/imports/DVIFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/imports/DVICols.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NGestDB.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace intrarifrm;

namespace
{
// Fields are told apart by their position in the dataset, so a null field answers false and
// callers need no test of their own.
bool Este(TField *Field, int Pozitie)
{
    return Field && Field->Index() == Pozitie;
}
// Waiting for a search key counts as editing too; a null dataset answers false.
bool InEditareSauCheie(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}
// For use as a divisor: a parity of 0, as on a line not yet filled in, counts as 1, so a price of
// 10 stays 10 instead of being divided by zero.
double Paritate(double p)
{
    return p == 0 ? 1 : p;
}
} // namespace

// ---- contexts ----

void TFrmDVI::InitTaxeAccizeObjContext()
{
    // The object must already exist here, as it is used without a test. It receives positions, not
    // values, so it works on whichever customs line is current. Its price is the import price
    // (PretImport), not the one in currency, and the account symbol is kept in InfoSuplim.
    TTaxeAccizeObj *t = TaxeAccizeObj;
    t->fld_Cont = fDVI1_ContDiscount;
    t->fld_TipLinie = fDVI1_TipLinie;
    t->fld_DenDiscount = fDVI1_DenObiect;
    t->fld_PU = fDVI1_PretImport;
    t->fld_Cant = fDVI1_Cant;
    t->fld_Valoare = fDVI1_Valoare;
    t->fld_TVA = fDVI1_TVA;
    t->fld_PretOrig = fDVI1_PretOriginal;
    t->fld_DenUM = fDVI1_DenUM;
    t->fld_ProcTVA = fDVI1_ProcTVA;
    t->fld_AdDim = fDVI1_AdDim;
    t->fld_SimbolCont = fDVI1_InfoSuplim;
    t->fld_Masa = fDVI1_Masa;
    t->fld_Volum = fDVI1_Volum;
    t->fld_Paritate = fDVI1_Paritate;
    // Comes last, once all the positions above are set.
    t->FilterManDataSets();
}

// ---- positioning and copying ----

bool TFrmDVI::Pozitionare_Record_Intrari1_DVI1(TDataSet *aKSTOC)
{
    TDVIDB *m = Modul();
    // Without an argument the current invoice line is looked up; a dataset passed instead must
    // hold CodIntr1 at the same position as the invoice lines do.
    TDataSet *l = aKSTOC ? aKSTOC : static_cast<TDataSet *>(m->Intrari1);
    TDataSet *v = m->DVI1;
    // A customs line still being edited is posted before the cursor may leave it.
    Post(v);
    const int64_t cod = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // Already on a line of this invoice line: the cursor stays where it is, which also spares
    // callers a needless scroll when they propagate several fields in a row.
    if (!v->IsEmpty() && v->Fields(fDVI1_CodIntr1)->AsLargeInt() == cod)
        return true;
    // The search runs on an unfiltered clone, so the real cursor does not travel through the rows
    // and a customs line hidden by the filter is still found. The first line with the code wins.
    TMemTable c;
    c.CloneCursor(*v, true);
    c.SetFiltered(false);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fDVI1_CodIntr1)->AsLargeInt() == cod)
        {
            const int64_t linie = c.Fields(fDVI1_CodDVI1)->AsLargeInt();
            // The filter could hide the line just found, so it is dropped before the real cursor
            // moves, and it stays off afterwards. When nothing is found the filter is left as it
            // was.
            if (v->Filtered())
                v->SetFiltered(false);
            if (!v->Locate("CodDVI1", Variant(static_cast<long long>(linie)), {}))
                return false;
            // True promises the caller that the cursor now stands on a line of this invoice line,
            // so the code is read again after the move.
            return v->Fields(fDVI1_CodIntr1)->AsLargeInt() == cod;
        }
    return false;
}

// Sursa is a position in the invoice lines and Destinatie one in the customs lines. The customs
// line is found through Pozitionare_Record_Intrari1_DVI1; when there is none yet, the value is
// simply not passed on.
void TFrmDVI::PropagaValoarePeDVI1(int32_t Sursa, int32_t Destinatie)
{
    TDVIDB *m = Modul();
    if (!Pozitionare_Record_Intrari1_DVI1())
        return;
    Edit(m->DVI1);
    m->DVI1->Fields(Destinatie)->SetValue(m->Intrari1->Fields(Sursa)->Value());
    Post(m->DVI1);
}

// Fills a customs line from its invoice line and leaves it in edit state. The customs line must
// already have its CodObiect and Cant: the first picks the catalogue record, the second decides
// between receipts and deliveries.
void TFrmDVI::Sincronizare_Intrari1_DVI1(TDataSet *Intrari1, TDataSet *DVI1)
{
    auto S = [Intrari1](int c) { return Intrari1->Fields(c); };
    auto D = [DVI1](int c) { return DVI1->Fields(c); };
    Edit(DVI1);
    D(fDVI1_TipLinie)->SetAsString(S(fINTRARI1_TipLinie)->AsString());
    // The implicit store passes only when it is set and Gest_Dedicata accepts it; otherwise the
    // customs line keeps the one it has.
    if (const int64_t g = S(fINTRARI1_GestImplicita)->AsLargeInt(); g != 0 && Gest_Dedicata(g))
        D(fDVI1_GestImplicita)->SetAsLargeInt(g);
    // These are copied as they are, so an empty or zero value on the invoice line also overwrites
    // the customs line.
    for (auto [s, d] : {std::pair{fINTRARI1_ContServ, fDVI1_ContServ},
                        std::pair{fINTRARI1_SimbolContServ, fDVI1_SimbolContServ},
                        std::pair{fINTRARI1_CodIntern, fDVI1_CodIntern}, std::pair{fINTRARI1_CodExtern, fDVI1_CodExtern},
                        std::pair{fINTRARI1_CodTVA, fDVI1_CodTVA}, std::pair{fINTRARI1_CodAccize, fDVI1_CodAccize},
                        std::pair{fINTRARI1_CodAccizeDVI, fDVI1_CodAccizeDVI},
                        std::pair{fINTRARI1_CodTaxa1, fDVI1_CodTaxa1}, std::pair{fINTRARI1_CodTaxa2, fDVI1_CodTaxa2},
                        std::pair{fINTRARI1_GestAct, fDVI1_GestAct}, std::pair{fINTRARI1_CodCentru, fDVI1_CodCentru},
                        std::pair{fINTRARI1_CursFacturaAvans, fDVI1_CursFacturaAvans},
                        std::pair{fINTRARI1_CodObligStorno, fDVI1_CodObligStorno},
                        std::pair{fINTRARI1_ProcAdaos, fDVI1_ProcAdaos}, std::pair{fINTRARI1_TG, fDVI1_TG},
                        std::pair{fINTRARI1_D1, fDVI1_D1}, std::pair{fINTRARI1_D2, fDVI1_D2},
                        std::pair{fINTRARI1_D3, fDVI1_D3}})
        D(d)->SetValue(S(s)->Value());
    if (KConst && KConst->SetRecordNartObj(D(fDVI1_CodObiect)->AsLargeInt()))
    {
        // Mass and volume come from the catalogue object, not from the invoice line. A column
        // absent from the catalogue leaves the customs line's value alone.
        TDataSet *o = KConst->GetNArtObj();
        for (auto [d, nume] : {std::pair{fDVI1_Masa, "Masa"}, std::pair{fDVI1_Volum, "Volum"}})
            if (TField *f = o->FindField(nume))
                D(d)->SetValue(f->Value());
    }
    // the engine posts the line itself; the other levels follow it
    TDocArticole *vama = Intr1_DVI1_Obj ? Intr1_DVI1_Obj->DocArtObj.get() : nullptr;
    // the customs lines' stock flags counted now, this line included (one without its quantity yet counts as
    // received); left from an earlier count, lines written by a take-over lost the receipt notes
    if (vama && (NIR_Rosu || NIR_Negru))
        vama->GetArticoleDeStoc();
    // The sign of the quantity picks the side: below zero goes to NIR_Rosu, while zero and above
    // go to NIR_Negru. The customs grid and the deletes use the same split, so the three must
    // change together.
    if (D(fDVI1_Cant)->AsFloat() < 0)
    {
        if (NIR_Rosu && vama)
            NIR_Rosu->CheckNIRLIVR(vama->ArtStocRosu, false);
    }
    else if (NIR_Negru && vama)
    {
        NIR_Negru->CheckNIRLIVR(vama->ArtStocNegru, false);
        if (DocArtObj && DocArtObj->SchimbServiciuInArtStoc)
            NIR_Negru->DistribuieCant();
    }
}

// Fills a receipt stock line from three sources: the customs line, the catalogue object and the
// article behind that object. CodObiect must already be set on the stock line, since both
// catalogue lookups start from it. The line is left in edit state, with no post here.
void TFrmDVI::Sincronizare_DVI1_Nirstoc(TDataSet *DVI1, TDataSet *NirStoc)
{
    auto F = [NirStoc](int c) { return NirStoc->Fields(c); };
    Edit(NirStoc);
    for (auto [s, d] : {std::pair{fDVI1_Masa, fNIRSTOC_Masa}, std::pair{fDVI1_Volum, fNIRSTOC_Volum},
                        std::pair{fDVI1_TG, fNIRSTOC_TG}})
        F(d)->SetValue(DVI1->Fields(s)->Value());
    const int64_t obiect = F(fNIRSTOC_CodObiect)->AsLargeInt();
    // Stays null when the object is not found; the steps below that need the object test it and
    // then leave their fields untouched.
    TDataSet *o = nullptr;
    if (KConst && KConst->SetRecordNartObj(obiect))
    {
        o = KConst->GetNArtObj();
        auto cp = [&](int n, const char *nume)
        {
            if (TField *f = o->FindField(nume))
                F(n)->SetValue(f->Value());
        };
        // One catalogue rounding serves both the lei and the currency price.
        cp(fNIRSTOC_RotLei, "Rotunjire");
        cp(fNIRSTOC_RotValuta, "Rotunjire");
        cp(fNIRSTOC_PretReferinta, "PretReferinta");
        cp(fNIRSTOC_CodLocatie, "LocatieImplicita");
    }
    const int64_t art = KConst ? GetArtOfObject(obiect) : 0;
    if (KConst && art != 0 && KConst->SetRecordNart(art))
    {
        TDataSet *a = KConst->GetNArt();
        auto A = [a](const char *n) -> TField * { return a->FindField(n); };
        if (A("TipSerie"))
            F(fNIRSTOC_TipSerie)->SetAsLargeInt(A("TipSerie")->AsLargeInt());
        // The constant CodIoArtIntrari has priority; only when it is 0 does the object's
        // ContImplicit step in. With the constant 0 and ContImplicit 25 the line gets 25; with the
        // constant 40 it gets 40 whatever the object says. If neither is set, 0 is written.
        int64_t ioart = Constanta("CodIoArtIntrari");
        if (ioart == 0 && o && o->FindField("ContImplicit"))
            ioart = o->FieldByName("ContImplicit")->AsLargeInt();
        F(fNIRSTOC_CodIoArt)->SetAsLargeInt(ioart);
        for (auto [n, nume] : {std::pair{fNIRSTOC_UM1, "UM1"}, std::pair{fNIRSTOC_UM2, "UM2"},
                               std::pair{fNIRSTOC_RelatieUM1, "RelatieUM1"}})
            if (A(nume))
                F(n)->SetValue(A(nume)->Value());
    }
    else
        F(fNIRSTOC_TipSerie)->SetAsInteger(0);
    for (auto [s, d] : {std::pair{fDVI1_D1, fNIRSTOC_D1}, std::pair{fDVI1_D2, fNIRSTOC_D2},
                        std::pair{fDVI1_D3, fNIRSTOC_D3}})
        F(d)->SetValue(DVI1->Fields(s)->Value());
    if (o)
        for (auto [d, nume] : {std::pair{fNIRSTOC_CodIntern, "CodIntern"}, std::pair{fNIRSTOC_CodExtern, "CodExtern"}})
            if (TField *f = o->FindField(nume))
                F(d)->SetValue(f->Value());
}

// ---- the invoice lines' grid ----

void TFrmDVI::DsIntrari1DataChange(TObject *, TField *Field)
{
    // A change that names no single field, as on a scroll, has nothing to pass on.
    if (!Field || !DocArtObj)
        return;
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    auto F = [l](int c) { return l->Fields(c); };
    const bool discount = LinieDiscount(F(fINTRARI1_TipLinie)->AsString());
    // Read before the engine runs, so the later steps judge by the state at entry. During a parity
    // change the price and quantity branches below stand aside and do not convert values that are
    // being converted already.
    const bool paritate = DocArtObj->InParitateChanged();
    // 1
    if (!discount)
        DocArtObj->DetailDataChange(Field);
    else if ((Este(Field, fINTRARI1_TVA) || Este(Field, fINTRARI1_Valoare)) &&
             F(fINTRARI1_ContDiscount)->AsLargeInt() != 0)
        DocArtObj->DetailDataChange(Field);
    // 2
    if (Intr1_DVI1_Obj)
    {
        TDataSet *v = m->DVI1;
        switch (Field->Index())
        {
        case fINTRARI1_UMSec:
            PropagaValoarePeDVI1(fINTRARI1_UMSec, fDVI1_UMSec);
            break;
        case fINTRARI1_ContServ:
        {
            // The improvement flag follows the account. When the new account is not one for
            // improvements, the link to the asset and its text are cleared, so no stale link
            // remains on the line.
            const bool imb = EsteImbunatatireMF(F(fINTRARI1_ContServ)->AsLargeInt());
            Edit(l);
            F(fINTRARI1_EsteImbMF)->SetAsInteger(imb ? 1 : 0);
            if (!imb && F(fINTRARI1_CodMifix)->AsLargeInt() != 0)
            {
                F(fINTRARI1_CodMifix)->SetAsLargeInt(0);
                F(fINTRARI1_InfoMF)->SetAsString(String());
            }
            break;
        }
        case fINTRARI1_GestAct:
            PropagaValoarePeDVI1(fINTRARI1_GestAct, fDVI1_GestAct);
            break;
        case fINTRARI1_PU:
            if (!paritate && Pozitionare_Record_Intrari1_DVI1())
            {
                Edit(v);
                // The price is brought from the invoice unit to the customs unit: 24 for a unit of
                // parity 12 becomes 1 * 24 / 12 = 2 for a customs unit of parity 1.
                v->Fields(fDVI1_PretValuta)->SetAsFloat(v->Fields(fDVI1_Paritate)->AsFloat() * F(fINTRARI1_PU)->AsFloat() /
                                                       Paritate(F(fINTRARI1_Paritate)->AsFloat()));
                Post(v);
            }
            // A price typed by the user becomes the new original price. While inProcess is set the
            // price comes from the AdDim branch below, and taking it as the original would apply
            // the percentage again to an already changed price.
            if (DiscObj && !DiscObj->inProcess && !paritate)
            {
                Edit(l);
                F(fINTRARI1_PretOrig)->SetAsFloat(F(fINTRARI1_PU)->AsFloat());
                // the percentage applies to the new price
                if (const double ad = F(fINTRARI1_AdDim)->AsFloat(); ad != 0)
                    F(fINTRARI1_AdDim)->SetAsFloat(ad);
            }
            break;
        case fINTRARI1_Cant:
            if (discount)
            {
                // On a discount line Cant is a percentage, so only its description is rebuilt and
                // no quantity goes to the customs line.
                if (DiscObj)
                    DiscObj->SetDenDiscount();
                break;
            }
            if (!paritate && Pozitionare_Record_Intrari1_DVI1())
            {
                Edit(v);
                // Quantity converts the opposite way to price: 5 units of parity 12 become 5 * 12
                // / 1 = 60 customs units of parity 1, so quantity times price keeps its value.
                v->Fields(fDVI1_Cant)->SetAsFloat(F(fINTRARI1_Cant)->AsFloat() * F(fINTRARI1_Paritate)->AsFloat() /
                                                  Paritate(v->Fields(fDVI1_Paritate)->AsFloat()));
                Post(v);
            }
            if (!paritate && !flgFromImport && !LegaturaCmdF && m->IntrLink && m->IntrLink->Active())
            {
                // The link row keeps the quantity in base units, hence the product with the
                // parity. It is edited only when the number differs, and not during an import or
                // while LegaturaCmdF is set.
                const double cant = F(fINTRARI1_Cant)->AsFloat() * F(fINTRARI1_Paritate)->AsFloat();
                TDataSet *k = m->IntrLink;
                if (k->Locate("CodIntr1", Variant(static_cast<long long>(F(fINTRARI1_CodIntr1)->AsLargeInt())), {}) &&
                    k->Fields(fINTRLINK_Cant)->AsFloat() != cant)
                {
                    Edit(k);
                    k->Fields(fINTRLINK_Cant)->SetAsFloat(cant);
                    Post(k);
                }
            }
            break;
        case fINTRARI1_TVA:
            // Only a line tied to an advance being reversed (CodObligStorno not 0) sends its VAT
            // and value on to the storno object.
            if (F(fINTRARI1_CodObligStorno)->AsLargeInt() != 0 && StornoAvans)
                StornoAvans->DoPropagaTVA(F(fINTRARI1_CodObligStorno)->AsLargeInt(), F(fINTRARI1_TVA)->AsFloat(),
                                          F(fINTRARI1_Valoare)->AsFloat());
            break;
        case fINTRARI1_AdDim:
            if (DiscObj)
            {
                // The guard covers the writes below: the PU case tests inProcess and so leaves
                // PretOrig alone. The price is computed from PretOrig, not from the current PU, so
                // changing the percentage repeatedly does not add up: with an original of 200 and
                // a coefficient of 0.9, PU is 180 however often this runs.
                TGarda g(DiscObj->inProcess);
                const double coef = TDiscountObj::GetUnitar(F(fINTRARI1_AdDim)->AsFloat());
                Edit(l);
                F(fINTRARI1_PU)->SetAsFloat(coef * F(fINTRARI1_PretOrig)->AsFloat());
                F(fINTRARI1_CoefDiscMaj)->SetAsFloat(coef);
            }
            break;
        case fINTRARI1_TG:
            PropagaValoarePeDVI1(fINTRARI1_TG, fDVI1_TG);
            break;
        case fINTRARI1_PUMaximal:
            PropagaValoarePeDVI1(fINTRARI1_PUMaximal, fDVI1_PUMaximal);
            break;
        case fINTRARI1_CodObligStorno:
            PropagaValoarePeDVI1(fINTRARI1_CodObligStorno, fDVI1_CodObligStorno);
            break;
        case fINTRARI1_CursFacturaAvans:
            PropagaValoarePeDVI1(fINTRARI1_CursFacturaAvans, fDVI1_CursFacturaAvans);
            break;
        case fINTRARI1_CodCentru:
            PropagaValoarePeDVI1(fINTRARI1_CodCentru, fDVI1_CodCentru);
            break;
        case fINTRARI1_DenUM:
            PropagaValoarePeDVI1(fINTRARI1_DenUM, fDVI1_DenUM);
            break;
        case fINTRARI1_Valoare:
            if (discount && DiscObj && !DiscObj->inProcess)
            {
                // A value typed on a discount line is turned back into its percentage of the
                // group: 15 out of 300 gives 15 * 100 / 300 = 5. An empty group total gives 0
                // instead of a division by zero.
                const double total = DiscObj->GetValTotGrup();
                Edit(l);
                F(fINTRARI1_Cant)->SetAsFloat(total == 0 ? 0 : F(fINTRARI1_Valoare)->AsFloat() * 100 / total);
            }
            break;
        case fINTRARI1_Paritate:
            PropagaValoarePeDVI1(fINTRARI1_Paritate, fDVI1_Paritate);
            break;
        default:
            break;
        }
    }
    // 3
    if (DiscObj && DiscObj->ModificareCampDiscount(Field) && !paritate && !DiscObj->PrelucrareGlobala() &&
        !DiscObj->inProcess)
        DiscObj->CalculDiscountTotal();
}

// ---- the customs lines' grid ----

void TFrmDVI::DsDVI1DataChange(TObject *, TField *Field)
{
    // Without a named field or the customs engine there is nothing to react to.
    if (!Field || !Intr1_DVI1_Obj)
        return;
    TDVIDB *m = Modul();
    TDataSet *v = m->DVI1;
    auto F = [v](int c) { return v->Fields(c); };
    TDocArticole *vama = Intr1_DVI1_Obj->DocArtObj.get();
    const bool paritate = vama && vama->InParitateChanged();
    // While the tax object is writing its own results, PretImport may change without becoming the
    // new original price, as on the invoice lines with discounts.
    const bool taxeOcupat = TaxeAccizeObj && TaxeAccizeObj->inProcess;
    // 1
    if (Este(Field, fDVI1_PretImport) && !paritate && !taxeOcupat)
    {
        Edit(v);
        F(fDVI1_PretOriginal)->SetAsFloat(F(fDVI1_PretImport)->AsFloat());
    }
    // 2
    const bool taxa = LinieDiscount(F(fDVI1_TipLinie)->AsString());
    // For a tax line the engine hears only of VAT and value; its Cant is a percentage and must not
    // be handled as a stock quantity.
    if (vama && (!taxa || Este(Field, fDVI1_TVA) || Este(Field, fDVI1_Valoare)))
        vama->DetailDataChange(Field);
    // 3
    switch (Field->Index())
    {
    case fDVI1_PretImport:
        if (!paritate && NIR_Negru)
            NIR_Negru->PropagaPret(F(fDVI1_PretImport)->AsFloat(), TNIR_LIVR_Obj::nsPretAchiz, true, {});
        break;
    case fDVI1_PretValuta:
        Edit(v);
        // The exchange rate is taken from the document header: 20 in currency at a rate of 5 gives
        // 100. Writing PretImport brings on the case above, which takes the price to the receipts;
        // so an invoice price travels through PretValuta and PretImport down to the stock lines.
        F(fDVI1_PretImport)->SetAsFloat(m->IntrTable->Fields(fINTRARI_Curs)->AsFloat() * F(fDVI1_PretValuta)->AsFloat());
        Post(v);
        break;
    case fDVI1_Cant:
    {
        if (taxa)
        {
            if (TaxeAccizeObj)
                TaxeAccizeObj->SetDenDiscount();
            break;
        }
        // Both sides are needed, because a change of sign moves the line from one to the other.
        if (paritate || !NIR_Negru || !NIR_Rosu)
            break;
        const double nou = F(fDVI1_Cant)->AsFloat();
        // Without the engine the old quantity equals the new one, so no change of sign is seen and
        // the quantity is just distributed again.
        const double vechi = vama ? vama->OldCant : nou;
        const int64_t cod = F(fDVI1_CodDVI1)->AsLargeInt();
        // From 10 to -4 the line stops being a receipt: its receipt details are cleared first,
        // then the delivery side is checked and gets the quantity. The next branch does the
        // reverse. In the other order the same customs line would for a while have details on both
        // sides.
        if (nou < 0 && vechi >= 0)
        {
            NIR_Negru->CurataDetaliiKNIRLIVR(cod, false);
            NIR_Rosu->CheckNIRLIVR(true, false);
            NIR_Rosu->DistribuieCant();
        }
        else if (nou >= 0 && vechi < 0)
        {
            NIR_Rosu->CurataDetaliiKNIRLIVR(cod, false);
            NIR_Negru->CheckNIRLIVR(true, false);
            NIR_Negru->DistribuieCant();
        }
        else if (nou >= 0)
            NIR_Negru->DistribuieCant();
        else
            NIR_Rosu->DistribuieCant();
        // Remembered only after the comparison, so the next change is measured against this
        // quantity.
        if (vama)
            vama->OldCant = nou;
        break;
    }
    case fDVI1_PUMaximal:
        if (!paritate && NIR_Negru)
            NIR_Negru->PropagaPret(F(fDVI1_PUMaximal)->AsFloat(), TNIR_LIVR_Obj::nsPUMAximal, false, {});
        break;
    case fDVI1_Paritate:
        // Unit, unit name and parity go to the receipts together, since a parity means nothing
        // without the unit it belongs to.
        if (NIR_Negru)
            NIR_Negru->PropagaUM(F(fDVI1_UMSec)->AsLargeInt(), F(fDVI1_DenUM)->AsString(), F(fDVI1_Paritate)->AsFloat());
        break;
    case fDVI1_Valoare:
        if (taxa && TaxeAccizeObj && !TaxeAccizeObj->inProcess)
        {
            // Lines of type A take their percentage from a total of their own; the other tax lines
            // use the general group total. As on discount lines, 30 out of 600 gives 5, and a zero
            // total gives 0.
            const double total = F(fDVI1_TipLinie)->AsString() == "A" ? TaxeAccizeObj->GetValTotGrupPtrAccize()
                                                                     : TaxeAccizeObj->GetValTotGrup();
            Edit(v);
            F(fDVI1_Cant)->SetAsFloat(total == 0 ? 0 : F(fDVI1_Valoare)->AsFloat() * 100 / total);
        }
        if (m->DVI->Active() && !m->DVI->IsEmpty())
        {
            // The header total follows the sum of the value column. It is written only when it
            // differs, so the header is not put into edit for nothing.
            const double total = SumaColoanaValoare();
            if (m->DVI->Fields(fDVI_ValTotala)->AsFloat() != total)
            {
                Edit(m->DVI);
                m->DVI->Fields(fDVI_ValTotala)->SetAsFloat(total);
                Post(m->DVI);
            }
        }
        break;
    case fDVI1_TG:
        if (NIR_Negru)
            NIR_Negru->PropagaTG(F(fDVI1_TG)->AsDateTime());
        break;
    default:
        break;
    }
    // 4
    if (!SkipTaxeAccizeRecalcul && TaxeAccizeObj && TaxeAccizeObj->ModificareCampDiscount(Field) && !paritate &&
        !TaxeAccizeObj->PrelucrareGlobala() && !TaxeAccizeObj->inProcess)
        TaxeAccizeObj->CalculDiscountTotal();
}

// The answer goes back through Afecteaza; the dataset passed must have the customs lines' field
// layout.
void TFrmDVI::CheckTipLinieDVI1(TDataSet *DataSet, bool &Afecteaza)
{
    Afecteaza = TipLinieInValoareVama(DataSet->Fields(fDVI1_TipLinie)->AsString());
}

// ---- scrolling ----

void TFrmDVI::Intrari1AfterScroll(TDataSet *)
{
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
}

void TFrmDVI::DVI1AfterScroll(TDataSet *)
{
    if (Intr1_DVI1_Obj && Intr1_DVI1_Obj->DocArtObj)
        Intr1_DVI1_Obj->DocArtObj->DetailRecordChange();
}

void TFrmDVI::DVIAfterScroll(TDataSet *d)
{
    if (Intr1_DVI1_Obj)
        Intr1_DVI1_Obj->TNIRLIVRAfterScroll(d);
}

// The receipt side moves to the new document first; the receipts' booklet, when there is one, is
// told afterwards.
void TFrmDVI::NirAfterScroll(TDataSet *d)
{
    if (NIR_Negru)
        NIR_Negru->TNIRLIVRAfterScroll(d);
    if (Modul()->CarnetReceptii)
        Modul()->CarnetReceptii->RecordChange();
}

void TFrmDVI::LivrAfterScroll(TDataSet *d)
{
    if (NIR_Rosu)
        NIR_Rosu->TNIRLIVRAfterScroll(d);
    if (Modul()->CarnetLivrari)
        Modul()->CarnetLivrari->RecordChange();
}

// ---- deleting ----

void TFrmDVI::BeforeDeleteDVI1(TDataSet *DataSet)
{
    // Clears the stock details while the customs line still exists, because its code and the sign
    // of its quantity are needed to find them. Zero counts as a receipt, as it does when
    // quantities change.
    if (NIR_Negru && NIR_Rosu)
    {
        const int64_t cod = DataSet->Fields(fDVI1_CodDVI1)->AsLargeInt();
        if (DataSet->Fields(fDVI1_Cant)->AsFloat() >= 0)
            NIR_Negru->CurataDetaliiKNIRLIVR(cod, false);
        else
            NIR_Rosu->CurataDetaliiKNIRLIVR(cod, false);
    }
    if (LinieDiscount(DataSet->Fields(fDVI1_TipLinie)->AsString()))
    {
        // A tax line gives up its percentage and is posted before the delete, so the change is
        // handled while the row is still there.
        Edit(DataSet);
        DataSet->Fields(fDVI1_Cant)->SetAsFloat(0);
        Post(DataSet);
    }
}

void TFrmDVI::DeleteLArtDoc()
{
    TDVIDB *m = Modul();
    TDataSet *l = m->Intrari1;
    if (l->IsEmpty())
        return;
    // In this mode a line with a linked document number came from a delivery note; the user is
    // told it cannot be deleted and nothing is touched.
    if (m->DVIFaraNir && !Trim(l->Fields(fINTRARI1_NrDocLink)->AsString()).isEmpty())
    {
        MultiLangMsgDlg("Nu poti sterge preluarea de pe aviz", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    // Kept to recognise the line later: the steps below post and delete on other levels and could
    // leave the cursor on another row.
    const int64_t cod = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    if (Intr1_DVI1_Obj)
    {
        // the customs lines go through their engine: their receptions and deliveries with them
        TDataSet *v = m->DVI1;
        // Customs lines hidden by a filter have to go too.
        v->SetFiltered(false);
        while (Pozitionare_Record_Intrari1_DVI1())
        {
            // One invoice line may have several customs lines, so the loop runs until none is
            // found. If a delete did not lower the count, the same line would be found forever,
            // hence the break.
            const int inainte = v->RecordCount();
            BeforeDeleteDVI1(v);
            // The engine deletes from its DocTable, so it is pointed at the customs lines before
            // the call.
            Intr1_DVI1_Obj->DocArtObj->DocTable = v;
            Intr1_DVI1_Obj->DocArtObj->DeleteRecord(true);
            if (v->RecordCount() >= inainte)
                break;
        }
    }
    if (LinieDiscount(l->Fields(fINTRARI1_TipLinie)->AsString()))
    {
        Edit(l);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(0);
        Post(l);
    }
    // The invoice line goes last, after its customs lines, and only if the cursor is still on the
    // line the user chose.
    if (l->Fields(fINTRARI1_CodIntr1)->AsLargeInt() == cod)
        DocArtObj->DeleteRecord(true);
    // Its destructor runs on every way out, an exception included, so the flag cannot stay raised.
    // The flag is lowered before the taxes are recalculated.
    struct Taxe
    {
        TFrmDVI *f;
        ~Taxe()
        {
            f->SkipTaxeAccizeRecalcul = false;
            if (f->TaxeAccizeObj)
                f->TaxeAccizeObj->CalculDiscountTotal();
        }
    } taxe{this};
    // While discounts are recalculated, the customs grid handler skips its own tax totals; they
    // are computed once at the end, instead of after each field changed.
    SkipTaxeAccizeRecalcul = true;
    if (DiscObj)
        DiscObj->CalculDiscountTotal();
}

namespace
{
// Every selected row of the grid (the current one when none is) through Sterge, by the rows' keys (a delete moves
// the cursor and may drop other rows with it).
template <class TSterge> void StergeSelectate(TQlvDBGrid *Grila, TDataSet *Linii, int32_t Cheie, TSterge Sterge)
{
    // Moving to the selected rows would leave a half-edited line behind, so it is posted first.
    Post(Linii);
    std::vector<int64_t> chei;
    TBookmarkList *sel = Grila ? Grila->SelectedRows() : nullptr;
    if (sel && sel->Count() > 0)
    {
        for (int i = 0; i < sel->Count(); ++i)
        {
            // Reading a key means visiting the row. All keys are gathered before the first delete
            // and the selection is then cleared, since its bookmarks would point to rows that may
            // vanish.
            Linii->SetBookmark(sel->Items(i));
            chei.push_back(Linii->Fields(Cheie)->AsLargeInt());
        }
        sel->Clear();
    }
    else if (!Linii->IsEmpty())
        chei.push_back(Linii->Fields(Cheie)->AsLargeInt());
    const String camp = Linii->Fields(Cheie)->FieldName();
    // A key no longer found is skipped: with 5, 6 and 7 selected, if deleting 5 also removes 6,
    // the loop goes on to 7.
    for (const int64_t c : chei)
        if (Linii->Locate(camp, Variant(static_cast<long long>(c)), {}))
            Sterge();
}
} // namespace

// Lines may be deleted while the document header is being added or changed, or while the lines'
// own dataset is in edit or key search.
bool TFrmDVI::LiniiEditabile(TDataSet *Linii) const
{
    const TQlvDBNetState s = Modul()->IntrTable->NetState();
    return s == dsNetInsert || s == dsNetEdit || InEditareSauCheie(Linii);
}

void TFrmDVI::BDelArtClick(TObject *)
{
    TDVIDB *m = Modul();
    if (LiniiEditabile(m->Intrari1))
        StergeSelectate(LArtDoc, m->Intrari1, fINTRARI1_CodIntr1, [this] { DeleteLArtDoc(); });
}

// Deletes the current stock line through the receipt engine; the caller has already placed the
// cursor on it.
void TFrmDVI::DeleteLNirStoc()
{
    if (NIR_Negru)
        NIR_Negru->DocArtObj->DeleteRecord(true);
}

void TFrmDVI::DeleteLLivrTot()
{
    if (NIR_Rosu)
        NIR_Rosu->DocArtObj->DeleteRecord(true);
}

void TFrmDVI::BDelNirStocClick(TObject *)
{
    TDVIDB *m = Modul();
    if (LiniiEditabile(m->NirStoc))
        StergeSelectate(LNirStoc, m->NirStoc, fNIRSTOC_CodNirStoc, [this] { DeleteLNirStoc(); });
}

void TFrmDVI::BDelLivrTotClick(TObject *)
{
    TDVIDB *m = Modul();
    if (LiniiEditabile(m->LivrTot))
        StergeSelectate(LLivrTot, m->LivrTot, fLIVRTOT_CodLivrTot, [this] { DeleteLLivrTot(); });
}

// ---- rests and storno ----

void TFrmDVI::DoResturi()
{
    TDVIDB *m = Modul();
    // Goes on only when the delivery side reports negative rests to handle.
    if (!NIR_Rosu || !NIR_Rosu->Resturi(trNegative, false))
        return;
    // The new lines need a delivery document to belong to, so one is created first if there is
    // none.
    if (m->Livr->IsEmpty())
        NIR_Rosu->TNIRLIVRForceNewRecord();
    NIR_Rosu->InsertResturi();
}

void TFrmDVI::AfterAddRecordStorno()
{
    TDVIDB *m = Modul();
    // The receipts and deliveries are checked before the quantity is sent down, so it has
    // documents to land on.
    if (Intr1_DVI1_Obj)
        Intr1_DVI1_Obj->CheckNIRLIVR(true, true);
    Edit(m->Intrari1);
    // Writing the quantity over itself is deliberate: the assignment raises the field change, and
    // the Cant case of DsIntrari1DataChange then carries the quantity to the customs line and on
    // to its stock lines. Without it the added storno line would keep its number to itself.
    m->Intrari1->Fields(fINTRARI1_Cant)->SetAsFloat(m->Intrari1->Fields(fINTRARI1_Cant)->AsFloat());
    Post(m->Intrari1);
}
