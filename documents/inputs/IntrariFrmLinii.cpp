// The input document window when one field of the current article line changes: which change recomputes which
// other field, in which order and with which rounding, and how it reaches the receptions, the deliveries, the
// order links, the due dates and the discount lines.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace intrarifrm;

namespace
{
// Columns are told apart by position in the line dataset; a null field matches none.
bool Este(TField *Field, int Pozitie)
{
    return Field && Field->Index() == Pozitie;
}
} // namespace

// Moving to another line reaches the engine here. DocArtObj is tested because a scroll can come
// while there is no engine object.
void TFrmIntrari::Intrari1AfterScroll(TDataSet *)
{
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
}

// Adds up CantUM1 over the NirStoc rows of the current line. It gives 0 when NirStoc is closed or
// has no row for the line, so a caller that divides by the result must test it first, as the price
// rule below does.
double TFrmIntrari::GetCantUM1()
{
    TIntrariDB *m = Modul();
    if (!m->NirStoc->Active())
        return 0;
    const int64_t linie = m->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    // The filter and the walk run on a clone, so NirStoc keeps its own current row and filter.
    TMemTable c(nullptr);
    c.CloneCursor(*m->NirStoc);
    double s = 0;
    try
    {
        c.SetFilter("CODINTR1 = " + IntToStr(linie));
        c.SetFiltered(true);
        for (c.First(); !c.Eof(); c.Next())
            s += c.Fields(fNIRSTOC_CantUM1)->AsFloat();
    }
    catch (...)
    {
        c.SetFiltered(false);
        throw;
    }
    c.SetFiltered(false);
    return s;
}

// Sets a line's price to the average purchase price of its Livr1 rows, weighted by quantity. With
// 2 pieces at 10 and 3 at 20 the sum is 80, and a line quantity of 5 gives a price of 16. The
// divisor is the quantity of the line itself, not the sum of the Livr1 quantities.
void TFrmIntrari::CalculeazaPretIntr1(int64_t CodIntr1)
{
    TIntrariDB *m = Modul();
    TDataSet *p = m->Livr1;
    // A row still being edited must be posted before the clone is read, or the sum would miss its
    // latest quantity and price.
    Post(p);
    TMemTable c(nullptr);
    c.CloneCursor(*p);
    double s = 0;
    try
    {
        c.SetFilter("CodIntr1 = " + IntToStr(CodIntr1));
        c.SetFiltered(true);
        for (c.First(); !c.Eof(); c.Next())
            s += c.Fields(fLIVR1_Cant)->AsFloat() * c.Fields(fLIVR1_PretAchiz)->AsFloat();
    }
    catch (...)
    {
        c.SetFiltered(false);
        throw;
    }
    c.SetFiltered(false);
    TDataSet *l = m->Intrari1;
    // The search moves Intrari1 itself, not a clone, because the price is written to its current
    // row. After the call the located line stays current, and with a nonzero quantity it is left
    // in edit, not posted.
    if (!l->Locate("CODINTR1", Variant(static_cast<long long>(CodIntr1)), {}))
        return;
    const double cant = l->Fields(fINTRARI1_Cant)->AsFloat();
    // A zero quantity has no average, so the line keeps its price.
    if (cant == 0)
        return;
    Edit(l);
    // The absolute value keeps the price positive when the sum and the quantity differ in sign.
    l->Fields(fINTRARI1_PU)->SetAsFloat(std::fabs(s / cant));
}

// Decides whether the engine may recompute after a change. On an ordinary line every column
// passes; on a discount line just TVA and Valoare do, and then only with a ContDiscount set.
bool TFrmIntrari::ConditieCamp(TField *Field)
{
    TDataSet *l = Modul()->Intrari1;
    if (!LinieDiscount(l->Fields(fINTRARI1_TipLinie)->AsString()))
        return true;
    return (Este(Field, fINTRARI1_TVA) || Este(Field, fINTRARI1_Valoare)) &&
           l->Fields(fINTRARI1_ContDiscount)->AsLargeInt() != 0;
}

// Tells whether the user must leave the price alone because the line goes back to an order. It
// takes two steps: IntrLink leads from this line to its delivery-note line, then the query looks
// for an order line linked to that one. The constant and the user's right are tested first, so the
// query is not run when the rule does not apply.
bool TFrmIntrari::LinieAvizCuComanda()
{
    if (Constanta("AprobariCmdFurn") != 1 || AccesGranted("MODIFPRETFCF"))
        return false;
    TIntrariDB *m = Modul();
    TDataSet *k = m->IntrLink;
    if (!k->Active())
        return false;
    const Variant linie(static_cast<long long>(m->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt()));
    TMemTable c(nullptr);
    c.CloneCursor(*k);
    if (!c.Locate("CodIntr1", linie, {}))
        return false;
    const int64_t aviz = c.Fields(fINTRLINK_CodLinieAviz)->AsLargeInt();
    auto q = qlvtools::OpenSql("SELECT c.CODCOMANDA1 FROM <OWNER>.INTRLINK l JOIN <OWNER>.COMANDA1 c ON c.CODCOMANDA1 = "
                     "l.CODLINIECOMANDA WHERE l.CODINTR1 = " +
                     IntToStr(aviz) + " AND c.CODCOMANDA1 > 0");
    // One row is enough to answer; the order code itself is not used.
    return !q->Eof();
}

// Carries the line's price to its LivrTot rows with MG = 5, converting between units. Dividing by
// the line's parity gives the price of one base unit, and multiplying by the row's parity gives
// the price in the row's unit: 120 at parity 12 is 10 per base unit, so a row with parity 6 gets
// 60.
void TFrmIntrari::PropagaPretAchizInLivrTot()
{
    TIntrariDB *m = Modul();
    TDataSet *t = m->LivrTot;
    if (!t->Active())
        return;
    Post(t);
    TDataSet *l = m->Intrari1;
    const double par = l->Fields(fINTRARI1_Paritate)->AsFloat();
    // Parity is the divisor below, so a line without one leaves the rows as they are.
    if (par == 0)
        return;
    const double pu = l->Fields(fINTRARI1_PU)->AsFloat();
    TMemTable c(nullptr);
    c.CloneCursor(*t);
    try
    {
        c.SetFilter("CODIESINT1 = " + IntToStr(l->Fields(fINTRARI1_CodIntr1)->AsLargeInt()) + " AND MG = 5 ");
        c.SetFiltered(true);
        for (c.First(); !c.Eof(); c.Next())
        {
            // The edit does not touch the two filtered columns, so the row stays inside the filter
            // and the walk does not skip its neighbour.
            c.Edit();
            c.Fields(fLIVRTOT_PretAchiz)->SetAsFloat(pu / par * c.Fields(fLIVRTOT_Paritate)->AsFloat());
            c.Post();
        }
    }
    catch (...)
    {
        c.SetFiltered(false);
        throw;
    }
    c.SetFiltered(false);
}

// Clears the cost centre of a service line when the article's service account does not accept it.
// It applies to document types 1 and 2 and to lines of type "S". If the article, its ContServiciu
// field or the centre definitions cannot be reached, the centre is kept.
void TFrmIntrari::CheckResetCC()
{
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const int32_t t = TipDoc();
    if ((t != 1 && t != 2) || l->Fields(fINTRARI1_TipLinie)->AsString() != "S" ||
        l->Fields(fINTRARI1_CodCentru)->AsLargeInt() == 0 || !KConst)
        return;
    // This positions KConst on the article; ContServiciu below is read from that record, so the
    // order matters.
    if (!KConst->SetRecordNart(GetArtOfObject(l->Fields(fINTRARI1_CodObiect)->AsLargeInt())))
        return;
    TField *cs = KConst->GetNArt()->FindField("ContServiciu");
    TDataSet *def = KConst->CentreDef.get();
    if (!cs || !def || !def->Active())
        return;
    if (CentruRespins(def, cs->AsLargeInt(), l->Fields(fINTRARI1_CodCentru)->AsLargeInt()))
    {
        Edit(l);
        l->Fields(fINTRARI1_CodCentru)->SetAsLargeInt(0);
        // The line is posted here and is no longer in edit; code that writes to it afterwards has
        // to call Edit again.
        l->Post();
    }
}

// Runs on each field change of the current line, including the changes it makes itself, so one
// edit can pass through it several times, nested. The guards tell those passes apart: SkipDtCh
// silences the handler altogether, while the others still let the engine recompute and cut short
// just one rule. A null Field means the change is not tied to one column, and nothing is
// recomputed.
void TFrmIntrari::DsIntrari1DataChange(TObject *, TField *Field)
{
    if (!Field || SkipDtCh || !DocArtObj)
        return;
    TIntrariDB *m = Modul();
    TDataSet *l = m->Intrari1;
    const int32_t t = TipDoc();
    const bool rescrie = DocArtObj->InParitateChanged();
    auto F = [l](int c) { return l->Fields(c); };
    // The lookup comes last, so it is made only for document type 2 and outside a parity change.
    auto stinsa = [&] { return t == 2 && !rescrie && LinieAvizIntrareStinsa_Ext(F(fINTRARI1_CodIntr1)->AsLargeInt()); };
    // Writes a value back without waking this handler, so neither the engine nor the column rules
    // see it.
    auto inapoi = [&](int c, double v)
    {
        TGarda g(SkipDtCh);
        Edit(l);
        F(c)->SetAsFloat(v);
    };
    // Rechecks the billable taxes after a price or quantity change. flgRecalculTaxe stops the
    // recheck from starting itself again when it changes lines; imports, discount price writes and
    // parity changes skip it.
    auto taxe = [&]
    {
        if (flgRecalculTaxe || flgFromImport || (DiscObj && DiscObj->SkipPretOrig) || rescrie)
            return;
        TGarda g(flgRecalculTaxe);
        DocArtObj->CheckTaxeFacturabile(true);
    };

    // 1: a delivery-note line invoiced already keeps its quantity, price and VAT. Each is refused before the
    // engine recomputes the line, and set back with this handler suspended: otherwise the engine's own VAT write
    // of a refused price would be refused a second time and the value would stay computed from the refused price.
    if (Este(Field, fINTRARI1_Cant) || Este(Field, fINTRARI1_PU) || Este(Field, fINTRARI1_TVA))
    {
        const bool pu = Este(Field, fINTRARI1_PU), tva = Este(Field, fINTRARI1_TVA);
        // Writes made under these guards come from the program, not from the user, so they must
        // pass without a message.
        if (!(pu && (GuardPropagaPret || GuardRevertPU9)) && !(tva && GuardRevertTVA) && stinsa())
        {
            MultiLangMsgDlg(pu    ? "Sunt facturi la acest aviz care sting aceasta linie !## Nu poti modifica pretul !"
                            : tva ? "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica TVA-ul"
                                  : "Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica cantitatea",
                            String(), mtError, taCenter, {mbOK}, mbOK, 0);
            inapoi(Field->Index(), pu ? DocArtObj->OldPU : tva ? DocArtObj->OldTVA : DocArtObj->OldCant);
            return;
        }
    }
    // 2: the engine's arithmetic
    if (ConditieCamp(Field))
        DocArtObj->DetailDataChange(Field);

    // 3: the changed column's rule
    const int c = Field->Index();
    // Set by a nested price write, so that it leaves before the discount step; the outer pass
    // finishes the work.
    bool termina = false;
    switch (c)
    {
    case fINTRARI1_ContServ:
    {
        const int64_t cont = F(fINTRARI1_ContServ)->AsLargeInt();
        const int v = cont != 0 && EsteImbunatatireMF(cont) ? 1 : 0;
        // Writing only a different value avoids a needless new pass through this handler.
        if (F(fINTRARI1_EsteImbMF)->AsLargeInt() != v)
            F(fINTRARI1_EsteImbMF)->SetAsInteger(v);
        break;
    }
    case fINTRARI1_CodObiect:
        CheckResetCC();
        break;
    case fINTRARI1_PU:
    {
        // The engine has already recomputed the line for this write in step 2; the rest of the
        // rule belongs to the pass that set the guard.
        if (GuardPropagaPret || GuardRevertPU9)
            return;
        // Unlike the refusal in step 1, this one comes after the engine has used the new price.
        // Putting OldPU back with the handler awake makes the engine compute the line again from
        // the old price, and GuardRevertPU9 ends that nested pass. The steps below then read the
        // restored price.
        if (t == 9 && LPUAviz->Visible() && !FromPUCalcAutomat && !rescrie && LinieAvizCuComanda())
        {
            TGarda g(GuardRevertPU9);
            F(fINTRARI1_PU)->SetAsFloat(DocArtObj->OldPU);
        }
        if (NIR_Negru && !rescrie)
        {
            // Should the propagation write a price back to the line, the guard ends that pass at
            // the top of this rule instead of propagating again.
            TGarda g(GuardPropagaPret);
            NIR_Negru->PropagaPret(F(fINTRARI1_PU)->AsFloat(), TNIR_LIVR_Obj::nsPretAchiz, false, {});
        }
        PropagaPretAchizInLivrTot();
        if (GuardPretScris)
        {
            termina = true;
            break;
        }
        {
            // A typed price becomes the new PretOrig, and AdDim is then applied on top. Typing 100
            // with AdDim 10 stores PretOrig 100 and ends with PU 110. The guard marks the second
            // price write, which comes from the AdDim rule, so that it does not become PretOrig in
            // its turn.
            TGarda g(GuardPretScris);
            if (!(DiscObj && DiscObj->SkipPretOrig) && !rescrie)
            {
                F(fINTRARI1_PretOrig)->SetAsFloat(F(fINTRARI1_PU)->AsFloat());
                // Writing the field's own value is deliberate: it triggers the AdDim rule, which
                // recomputes PU and CoefDiscMaj from the new PretOrig.
                if (F(fINTRARI1_AdDim)->AsFloat() != 0)
                    F(fINTRARI1_AdDim)->SetAsFloat(F(fINTRARI1_AdDim)->AsFloat());
            }
        }
        // Kept after the AdDim step, so OldPU holds the final price, the one a later refusal puts
        // back.
        DocArtObj->OldPU = F(fINTRARI1_PU)->AsFloat();
        if ((t == 1 || t == 2) && !rescrie && !flgFromModiPretUM1)
        {
            // PretUM1 spreads the line's value over the UM1 quantity: 10 pieces at 3 with a UM1
            // quantity of 4 give 7.5. flgFromModiPU keeps the PretUM1 rule from computing PU back
            // from the rounded figure: 10 at 1 over 3 gives 3.33, which would return as 0.999.
            const double um1 = GetCantUM1();
            if (um1 != 0)
            {
                TGarda g(flgFromModiPU);
                l->DisableControls();
                try
                {
                    F(fINTRARI1_PretUM1)->SetAsFloat(
                        QlvRound(F(fINTRARI1_Cant)->AsFloat() * F(fINTRARI1_PU)->AsFloat() / um1, 2));
                    Post(l);
                }
                catch (...)
                {
                    l->EnableControls();
                    throw;
                }
                l->EnableControls();
            }
        }
        taxe();
        break;
    }
    case fINTRARI1_Cant:
    {
        {
            // The quantity is posted before the receptions and links are matched to it, and the
            // line is reopened for the writes that follow. The handler is off, so this does not
            // start a new pass.
            TGarda g(SkipDtCh);
            Post(l);
            Edit(l);
        }
        const double cant = F(fINTRARI1_Cant)->AsFloat();
        if (LinieDiscount(F(fINTRARI1_TipLinie)->AsString()))
        {
            if (DiscObj)
                DiscObj->SetDenDiscount();
        }
        else if (!rescrie)
        {
            const int64_t linie = F(fINTRARI1_CodIntr1)->AsLargeInt();
            // When the quantity changes sign, as from 5 to -5, the details of the side being left
            // are cleared first, then the other side is checked and receives the quantity. Zero
            // counts as positive here. Without a change of sign the quantity is distributed on the
            // matching side, and only if both objects exist.
            if (DocArtObj->SchimbSemnCant)
            {
                const bool stoc = DocArtObj->GetArticoleDeStoc();
                if (cant < 0)
                {
                    if (NIR_Negru)
                        NIR_Negru->CurataDetaliiKNIRLIVR(linie, false);
                    if (NIR_Rosu)
                    {
                        NIR_Rosu->CheckNIRLIVR(stoc && DocArtObj->ArtStocRosu, false);
                        NIR_Rosu->DistribuieCant();
                    }
                }
                else
                {
                    if (NIR_Rosu)
                        NIR_Rosu->CurataDetaliiKNIRLIVR(linie, false);
                    if (NIR_Negru)
                    {
                        NIR_Negru->CheckNIRLIVR(stoc && DocArtObj->ArtStocNegru, false);
                        NIR_Negru->DistribuieCant();
                    }
                }
            }
            else if (NIR_Negru && NIR_Rosu)
                (cant >= 0 ? NIR_Negru : NIR_Rosu)->DistribuieCant();
            if ((t == 1 || t == 2 || t == 3 || t == 7) && !flgFromImport)
            {
                // The link tables hold the quantity in base units: 5 at parity 12 is written as
                // 60.
                const double baza = cant * F(fINTRARI1_Paritate)->AsFloat();
                for (auto [tab, poz] : {std::pair{static_cast<TDataSet *>(m->IntrLink), int(fINTRLINK_Cant)},
                                        std::pair{static_cast<TDataSet *>(m->IntrProdLink), int(fINTRPRODLINK_CANT)}})
                {
                    if (!tab || !tab->Active())
                        continue;
                    // The first row found for the line is the one updated. The tolerance keeps
                    // rounding noise in the floating-point product from causing an edit and a
                    // post.
                    if (tab->Locate("CodIntr1", Variant(static_cast<long long>(linie)), {}) &&
                        std::fabs(tab->Fields(poz)->AsFloat() - baza) > 1e-9)
                    {
                        Edit(tab);
                        tab->Fields(poz)->SetAsFloat(baza);
                        tab->Post();
                    }
                }
            }
        }
        taxe();
        break;
    }
    case fINTRARI1_TVA:
    {
        if (GuardRevertTVA)
            return;
        const bool zero = F(fINTRARI1_TVA)->AsFloat() == 0;
        // With TVA at 0 TVANeded must be 0 too, and its grid column is locked; a nonzero TVA
        // unlocks it.
        if (zero && F(fINTRARI1_TVANeded)->AsFloat() != 0)
            F(fINTRARI1_TVANeded)->SetAsInteger(0);
        if (TQlvDBColumn *col = Coloana(LArtDoc, "TVANeded"))
            col->SetReadOnly(zero);
        const int64_t storno = F(fINTRARI1_CodObligStorno)->AsLargeInt();
        if (storno != 0)
        {
            if (StornoAvans)
                StornoAvans->DoPropagaTVA(storno, F(fINTRARI1_TVA)->AsFloat(), F(fINTRARI1_Valoare)->AsFloat());
            if (StornoGarantie)
                StornoGarantie->DoPropagaTVA(storno, F(fINTRARI1_TVA)->AsFloat(), F(fINTRARI1_Valoare)->AsFloat());
        }
        // On document type 3 a VAT change also sends the purchase price to the reception again.
        // The guard stops a VAT write caused by that from repeating it.
        if (t == 3 && NIR_Negru && !GuardTVAPret)
        {
            TGarda g(GuardTVAPret);
            NIR_Negru->PropagaPret(F(fINTRARI1_PU)->AsFloat(), TNIR_LIVR_Obj::nsPretAchiz, false, {});
        }
        break;
    }
    case fINTRARI1_AdDim:
    {
        // SkipPretOrig keeps the price rule from storing the adjusted price as PretOrig. Otherwise
        // adjustments would pile up: 100 with -10 gives 90, and entering -10 again would start
        // from 90 and give 81. The former value is restored, not false, because this rule can run
        // inside a caller that had already set it.
        const bool vechi = DiscObj ? DiscObj->SkipPretOrig : false;
        if (DiscObj)
            DiscObj->SkipPretOrig = true;
        try
        {
            const double ad = F(fINTRARI1_AdDim)->AsFloat();
            // AdDim is a signed percentage: -10 on a PretOrig of 200 gives a price of 180 and a
            // CoefDiscMaj of 0.9.
            F(fINTRARI1_PU)->SetAsFloat(F(fINTRARI1_PretOrig)->AsFloat() * (100 + ad) / 100);
            F(fINTRARI1_CoefDiscMaj)->SetAsFloat((100 + ad) / 100);
        }
        catch (...)
        {
            if (DiscObj)
                DiscObj->SkipPretOrig = vechi;
            throw;
        }
        if (DiscObj)
            DiscObj->SkipPretOrig = vechi;
        break;
    }
    case fINTRARI1_TG:
    {
        TField *tg = F(fINTRARI1_TG);
        // 30.12.1899 is day zero of TDateTime, so on PostgreSQL it is taken as an empty date and
        // stored as null, with the handler off so that the clearing does not run this rule again.
        // The reception still receives zero for a null date.
        if (Quelvar_POSTGRES && !tg->IsNull() && FormatDateTime("dd.mm.yyyy", tg->AsDateTime()) == "30.12.1899")
        {
            TGarda g(SkipDtCh);
            tg->Clear();
        }
        if (NIR_Negru)
            NIR_Negru->PropagaTG(tg->IsNull() ? TDateTime(0) : tg->AsDateTime());
        break;
    }
    case fINTRARI1_PUMaximal:
        if (NIR_Negru && !rescrie)
            NIR_Negru->PropagaPret(F(fINTRARI1_PUMaximal)->AsFloat(), TNIR_LIVR_Obj::nsPUMAximal, false, {});
        break;
    case fINTRARI1_ProcAdaos:
        if (NIR_Negru && !fromCereProcAdaos && F(fINTRARI1_CodIntr1)->AsLargeInt() != 0)
        {
            // The flag is forced on just for this call and put back on both exits, so other
            // propagations keep the setting they had.
            const bool vechi = NIR_Negru->ForceAdaosLaNir;
            NIR_Negru->ForceAdaosLaNir = true;
            try
            {
                NIR_Negru->PropagaProcAdaos(F(fINTRARI1_ProcAdaos)->AsFloat(), TNIR_LIVR_Obj::nsProcentAdaos, false);
            }
            catch (...)
            {
                NIR_Negru->ForceAdaosLaNir = vechi;
                throw;
            }
            NIR_Negru->ForceAdaosLaNir = vechi;
        }
        break;
    case fINTRARI1_CodCentru:
    case fINTRARI1_CodAnalizaNod:
    {
        // A new centre or analysis node takes the manual mark off the due dates and tells the
        // Scadente object that the centre has changed.
        TDataSet *h = m->IntrTable;
        if (h->Fields(fINTRARI_ScadenteSetateManual)->AsLargeInt() != 0)
        {
            Edit(h);
            h->Fields(fINTRARI_ScadenteSetateManual)->SetAsInteger(0);
        }
        if (Scadente)
            Scadente->CodCentruModificat = true;
        break;
    }
    case fINTRARI1_PretUM1:
        // The inverse of the computation in the price rule: a UM1 quantity of 4 at 7.5 over 10
        // pieces gives 3, kept to 7 decimals. flgFromModiPretUM1 stops the price rule from
        // replacing the PretUM1 just typed. The quantity is the divisor and must not be zero.
        if ((t == 1 || t == 2) && F(fINTRARI1_Cant)->AsFloat() != 0 && !flgFromModiPU)
        {
            TGarda g(flgFromModiPretUM1);
            F(fINTRARI1_PU)->SetAsFloat(
                QlvRound(GetCantUM1() * F(fINTRARI1_PretUM1)->AsFloat() / F(fINTRARI1_Cant)->AsFloat(), 7));
        }
        break;
    case fINTRARI1_Valoare:
        if (LinieDiscount(F(fINTRARI1_TipLinie)->AsString()) && !(DiscObj && DiscObj->SkipPretOrig) && DiscObj)
        {
            // On a discount line Cant holds the percentage, so a typed value is turned into one:
            // -50 on a group total of 1000 gives -5. A zero total gives 0 instead of a division by
            // zero.
            const double tot = DiscObj->GetValTotGrup();
            Edit(l);
            F(fINTRARI1_Cant)->SetAsFloat(tot == 0 ? 0 : F(fINTRARI1_Valoare)->AsFloat() * 100 / tot);
        }
        break;
    case fINTRARI1_Paritate:
    {
        const int64_t um = F(fINTRARI1_UMSec)->AsLargeInt();
        const String den = F(fINTRARI1_DenUM)->AsString();
        const double par = F(fINTRARI1_Paritate)->AsFloat();
        // NirUMPrincipala exempts NIR_Negru from taking over the line's unit; NIR_Rosu has no such
        // exception here.
        if (NIR_Negru && !NIR_Negru->NirUMPrincipala)
            NIR_Negru->PropagaUM(um, den, par);
        if (NIR_Rosu)
            NIR_Rosu->PropagaUM(um, den, par);
        break;
    }
    default:
        break;
    }
    // The discount total below is also skipped while DiscObj is at work, since its own line writes
    // come through this handler.
    if (termina)
        return;
    // 4: the discount lines
    if (DiscObj && !rescrie && !DiscObj->inProcess && DiscObj->ModificareCampDiscount(Field))
        DiscObj->CalculDiscountTotal(false);
}
