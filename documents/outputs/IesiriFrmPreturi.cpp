// The sales document window's prices: the line's price from offers, contracts and price categories, the prices
// the selling-price resolver asks of the delivered goods, the price from the delivery's recording value, the
// price title of the lines grid, the exchange-rate edits and the conversion of a document's prices into lei.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "sales/invoicing/GetCurs.h"
#include "sales/offers/NOfertaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

using namespace iesirifrm;
using namespace intrarifrm;

namespace
{
// The rounding setting is kept per line and passed to RoundPret, so two lines of one document can
// round differently.
int Rot(TDataSet *l)
{
    return int(Intreg(l, "Rotunjire"));
}
} // namespace

// ---- the price of one line ----

void TFrmIesiri::SolvePret(TWinControl *Ancora)
{
    // Two stages: the offer and contract search comes first, and the article's price category is
    // used when the search brings no price, discount or markup. The second stage reads PretObj,
    // where just the currency and the category are set here. Article, parity, unit and VAT must
    // already be loaded, as the price title handler does before its call.
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    const int32_t t = TipDoc();
    TWinControl *a = Ancora ? Ancora : static_cast<TWinControl *>(RNrAviz);
    const bool lei = Intreg(l, "Taxa") == 2;
    const int64_t moneda = h->Fields(fIESIRI_Moneda)->AsLargeInt();
    // Lines with Taxa 2 are searched in lei (0). Other lines use the document's currency, and a
    // document in lei falls back on the transfer currency when FactInValuta is set.
    const int64_t monedaCautare =
        lei ? 0 : (moneda == 0 && FactInValuta ? h->Fields(fIESIRI_Monedatransf)->AsLargeInt() : moneda);
    double data = h->Fields(fIESIRI_Datadoc)->AsFloat();
    // For type 26 a filled DataNIR replaces the document date as the date at which offers are
    // searched.
    if (t == 26 && Nr(h, "DataNIR") != 0)
        data = Nr(h, "DataNIR");
    const double curs = h->Fields(fIESIRI_Curs)->AsFloat();
    const int rot = Rot(l);
    const double paritate = l->Fields(fIESIRI1_Paritate)->AsFloat();

    double pret = 0, disc = 0, adaos = 0;
    // the search writes its source into the anchor's tag only when it shows its list: an earlier search's
    // source must not reach this line
    a->SetTag(0);
    // Type 16 skips the search, so its sums stay zero and it goes straight to the price category.
    if (t != 16)
    {
        String obs;
        // The search gets the quantity multiplied by the parity: 5 units of parity 12 are searched
        // as 60, so the quantity does not depend on the unit chosen on the line.
        pret = GetPretDinOferte(l->Fields(fIESIRI1_Cant)->AsFloat() * paritate,
                                l->Fields(fIESIRI1_Codobiect)->AsLargeInt(), h->Fields(fIESIRI_Partener)->AsLargeInt(),
                                h->Fields(fIESIRI_Codlocatie)->AsLargeInt(), monedaCautare, data, a, 50, disc, adaos,
                                obs, -1);
    }
    // A lei price on a document in foreign currency is brought into that currency: 500 lei at a
    // rate of 5 give 100. A zero rate gives price 0 instead of a division by zero.
    if (lei && moneda > 0)
        pret = curs == 0 ? 0 : RoundPret(pret / curs, rot);
    // A discount or a markup found without a price is enough to enter this branch and leave the
    // price category unused.
    if (pret + adaos + disc != 0)
    {
        Edit(l);
        // The found price is for parity 1, so it is scaled to the line's unit: 2 at parity 12
        // becomes 24. Pu then copies the stored Pretorig, and both start from the same rounded
        // figure.
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(RoundPret(pret * paritate, rot));
        l->Fields(fIESIRI1_Pu)->SetAsFloat(l->Fields(fIESIRI1_Pretorig)->AsFloat());
        Post(l);
        Edit(l);
        l->Fields(fIESIRI1_Pretpromo)->SetAsFloat(0);
        Post(l);
        Edit(l);
        // The discount is stored as a negative percentage whatever its sign in the search result:
        // 10 and -10 both become -10.
        l->Fields(fIESIRI1_Procdisc)->SetAsFloat(-std::fabs(disc));
        Post(l);
        Edit(l);
        // A zero rate marks the line as not converted into lei, and Anularetrecereprincurs1Click
        // skips such lines.
        l->Fields(fIESIRI1_Cursfacturaavans)->SetAsFloat(0);
        l->Fields(fIESIRI1_Addim)->SetAsFloat(adaos);
        const int64_t sursa = a->Tag();
        if (sursa < 0)
        {
            l->Fields(fIESIRI1_Codcontract1)->SetAsLargeInt(-sursa);
            auto q = qlvtools::OpenSql("SELECT NRDOC FROM <OWNER>.CONTRACT C, <OWNER>.CONTRACT1 C1 WHERE "
                                       "C.CODCONTRACT = C1.CODCONTRACT AND C1.CODCONTRACT1 = " +
                                       IntToStr(-sursa));
            // Starts at 0 so that a contract line without a matching contract writes 0 as its
            // number.
            int64_t nr = 0;
            if (!q->Eof())
                TryStrToInt64(Trim(q->Fields(0)->AsString()), nr);
            ScrieNr(l, "Contract", double(nr));
        }
        else
            l->Fields(fIESIRI1_Codoferta1)->SetAsLargeInt(sursa);
        Post(l);
        return;
    }

    // the article's price category
    PretObj->Moneda = monedaCautare;
    // The category lookup receives this flag and can raise it; the user is then asked to pick the
    // category.
    bool manual = false;
    int64_t cat = t == 23 ? PretObj->GetCatPretVanzareSubunit(manual) : PretObj->GetCatPretVanzare(manual);
    if (manual)
        cat = PretObj->SelecteazaCatPret(a, l->Fields(fIESIRI1_Denobiect)->AsString());
    PretObj->CatPret = cat;
    // The line is posted here just when the category differs, which spares an unchanged line one
    // round of edit and post.
    if (Intreg(l, "CodCatPret") != cat)
    {
        Edit(l);
        ScrieNr(l, "CodCatPret", double(cat));
        Post(l);
    }
    // The post above may have closed the edit, and both branches below write to the line.
    Edit(l);
    // With category 0 the price is set to 0. The exception is a change of article on a line that
    // already has a price: there the user is asked, and No keeps the price.
    if (cat != 0)
    {
        pret = PretObj->GetPretVanzare(t);
        int64_t tip = 0;
        TryStrToInt64(Trim(GetDenumire(cat, "CODCATPRET", "TIP", "NCATPRET")), tip);
        // Categories whose TIP is 3 or 4 are divided by the rate like the lei lines, provided the
        // document has a foreign currency.
        if ((lei || tip == 3 || tip == 4) && moneda > 0)
            pret = curs == 0 ? 0 : RoundPret(pret / curs, rot);
        // No parity factor here, unlike the offer branch, because PretObj carries its own
        // Paritate.
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(pret);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(pret);
        if (PretObj->Moneda != 0)
            l->Fields(fIESIRI1_Cursfacturaavans)->SetAsFloat(0);
    }
    else if (!(DocArtObj && DocArtObj->SchimbareCodObiect && l->Fields(fIESIRI1_Pu)->AsFloat() != 0) ||
             MultiLangMsgDlg("Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe zero pretul deja "
                             "introdus ?",
                             String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
        l->Fields(fIESIRI1_Pu)->SetAsFloat(0);
    Post(l);
}

// ---- prices of the delivered goods ----

double TFrmIesiri::PretAchizDinLivrare()
{
    // Weighted average per unit of parity 1: the sum of Cant × PretAchiz divided by the sum of
    // Cant × Paritate. Two pieces at 50 and one at 80, all with parity 10, give (100 + 80) / 30 =
    // 6. The pending row is posted first so that it takes part in the sums.
    TDataSet *lt = Modul()->LivrTot;
    Post(lt);
    double s = 0, q = 0;
    PeClona(lt, "CodIesInt1 = " + IntToStr(Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt()),
            [&](TDataSet *c)
            {
                s += c->Fields(fLIVRTOT_Cant)->AsFloat() * c->Fields(fLIVRTOT_PretAchiz)->AsFloat();
                q += c->Fields(fLIVRTOT_Cant)->AsFloat() * c->Fields(fLIVRTOT_Paritate)->AsFloat();
            });
    // A line without delivered quantity gets 0 instead of a division by zero.
    return q == 0 ? 0 : s / q;
}

// Answers the price resolver's request for the acquisition price of the current line; a sender of
// another type is ignored.
void TFrmIesiri::GetPretAchizDinLivrare(TObject *Sender)
{
    auto *p = dynamic_cast<TPretVanzare *>(Sender);
    if (!p)
        return;
    // Cleared before the calculation, so an exception on the way leaves 0 and not the price of an
    // earlier line.
    p->PretAchiz = 0;
    p->PretAchiz = PretAchizDinLivrare();
}

// Same weighting as PretAchizDinLivrare, taken over the recording price. The resolver's value is
// cleared first and stays 0 when nothing was delivered.
void TFrmIesiri::GetPretInregDinLivrare(TObject *Sender)
{
    auto *p = dynamic_cast<TPretVanzare *>(Sender);
    if (!p)
        return;
    TDataSet *lt = Modul()->LivrTot;
    Post(lt);
    p->PretInreg = 0;
    double s = 0, q = 0;
    PeClona(lt, "CodIesInt1 = " + IntToStr(Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt()),
            [&](TDataSet *c)
            {
                s += c->Fields(fLIVRTOT_Cant)->AsFloat() * c->Fields(fLIVRTOT_PretInreg)->AsFloat();
                q += c->Fields(fLIVRTOT_Cant)->AsFloat() * c->Fields(fLIVRTOT_Paritate)->AsFloat();
            });
    if (q != 0)
        p->PretInreg = s / q;
}

// Averages over the stock positions in Livr1, which link to the line by CodIes1, and not over the
// LivrTot rows linked by CodIesInt1. The divisor includes the parity, so the result is again per
// unit of parity 1.
void TFrmIesiri::GetPretMaximalDinLivrare(TObject *Sender)
{
    auto *p = dynamic_cast<TPretVanzare *>(Sender);
    if (!p)
        return;
    TDataSet *l1 = Modul()->Livr1;
    Post(l1);
    p->PretMaximal = 0;
    double s = 0, q = 0;
    PeClona(l1, "CodIes1 = " + IntToStr(Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt()),
            [&](TDataSet *c)
            {
                s += c->Fields(fLIVR1_Cant)->AsFloat() * c->Fields(fLIVR1_PUMaximal)->AsFloat();
                q += c->Fields(fLIVR1_Cant)->AsFloat() * c->Fields(fLIVR1_Paritate)->AsFloat();
            });
    if (q != 0)
        p->PretMaximal = s / q;
}

namespace
{
// Σ Cant × price and Σ Cant over the stock positions of every delivered article of the line.
void SumePozitiiCuAdaos(TIesiriDB *m, int64_t CodIes1, bool Achizitie, double &S, double &Q)
{
    // Both tables are posted because the nested loops read both, and a row still in edit must
    // count.
    Post(m->LivrTot);
    Post(m->Livr1);
    S = Q = 0;
    PeClona(m->LivrTot, "CodIesInt1 = " + IntToStr(CodIes1),
            [&](TDataSet *lt)
            {
                // Positions are reached through their delivered article, from the line to LivrTot
                // by CodIesInt1 and on to Livr1 by CodLivrTot.
                PeClona(m->Livr1, "CodLivrTot = " + IntToStr(lt->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt()),
                        [&](TDataSet *p)
                        {
                            // The markup percentage of the position becomes a factor: 25 gives
                            // 1.25.
                            const double k = 1 + p->Fields(fLIVR1_ProcentAdaos)->AsFloat() / 100;
                            const double q = p->Fields(fLIVR1_Cant)->AsFloat();
                            // The acquisition price with markup is rounded to two decimals before
                            // it is multiplied, the recording price is not. For 10 pieces at 3.33
                            // with 25% the first gives 10 × 4.16 = 41.60, the second 41.625.
                            S += Achizitie ? q * QlvRound(p->Fields(fLIVR1_PretAchiz)->AsFloat() * k, 2)
                                           : q * p->Fields(fLIVR1_PretInreg)->AsFloat() * k;
                            // The quantity is summed without parity, so the average is per unit in
                            // which the positions are counted, unlike the handlers above.
                            Q += q;
                        });
            });
}
} // namespace

// Gives the resolver the average acquisition price with each position's own markup included, or 0
// when the line has no positions.
void TFrmIesiri::GetPretAchizProcStoc(TObject *Sender)
{
    auto *p = dynamic_cast<TPretVanzare *>(Sender);
    if (!p)
        return;
    double s = 0, q = 0;
    SumePozitiiCuAdaos(Modul(), Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt(), true, s, q);
    p->PretAchizProcStoc = q == 0 ? 0 : s / q;
}

// Same walk as GetPretAchizProcStoc, with the recording price and no rounding per position.
void TFrmIesiri::GetPretInregProcStoc(TObject *Sender)
{
    auto *p = dynamic_cast<TPretVanzare *>(Sender);
    if (!p)
        return;
    double s = 0, q = 0;
    SumePozitiiCuAdaos(Modul(), Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt(), false, s, q);
    p->PretInregProcStoc = q == 0 ? 0 : s / q;
}

// ---- the price from the delivery's value ----

double TFrmIesiri::GetValIes(int64_t CodIes1)
{
    // Taken from the stock positions, whereas GetValLivrTot takes the same kind of value from the
    // delivered articles; the two can differ while a delivery is not fully placed on positions.
    return ValoareRanduri(Modul()->Livr1, "CodIes1", CodIes1, fLIVR1_Cant, fLIVR1_PretInreg);
}

double TFrmIesiri::GetValLivrTot(int64_t CodIes1)
{
    return ValoareRanduri(Modul()->LivrTot, "CodIesInt1", CodIes1, fLIVRTOT_Cant, fLIVRTOT_PretInreg);
}

double TFrmIesiri::GetValAchizIesiri(int64_t CodIes1)
{
    return ValoareRanduri(Modul()->LivrTot, "CodIesInt1", CodIes1, fLIVRTOT_Cant, fLIVRTOT_PretAchiz);
}

namespace
{
// Sets a line's price to its delivered value divided by its quantity: a value of 150 over 4 pieces
// gives 37.5. No rounding is applied here.
void PretDinValoare(TDataSet *l, int64_t CodIes1, const std::function<double()> &Valoare)
{
    double cant = 0;
    // Without a usable line the method ends before the value is computed, and the price stays as
    // it was. This check also supplies the divisor used below.
    if (!LaLinieCuCantitate(l, CodIes1, cant))
        return;
    const double v = Valoare();
    // The line is located again after Valoare has run, so the price lands on CodIes1 wherever the
    // cursor stands by then.
    l->Locate("CodIes1", Variant(static_cast<long long>(CodIes1)), {});
    Edit(l);
    l->Fields(fIESIRI1_Pu)->SetAsFloat(v / cant);
    Post(l);
}
} // namespace

// Prices the line from its stock positions in Livr1; CalculeazaPretIesiri uses the delivered
// articles in LivrTot instead.
void TFrmIesiri::CalculeazaPretIes(int64_t CodIes1)
{
    PretDinValoare(Linii(), CodIes1, [&] { return GetValIes(CodIes1); });
}

void TFrmIesiri::CalculeazaPretIesiri(int64_t CodIes1)
{
    PretDinValoare(Linii(), CodIes1, [&] { return GetValLivrTot(CodIes1); });
}

// ---- after the parity changed ----

void TFrmIesiri::AfterIes1ParitateChenged(TObject *)
{
    // A new parity changes what one unit of the line is worth. Correlated units recompute through
    // DoCorelatie, some document types keep their price, and the others ask the resolver again or
    // just round.
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    const int32_t t = TipDoc();
    // With correlated units the method ends here even if the PUCorelat column is missing or
    // read-only; in that case the price is left alone.
    if (UMCorelate(KConst))
    {
        TQlvDBColumn *c = Coloana(LArtDoc, "PUCorelat");
        if (c && !c->ReadOnly())
            DoCorelatie(SkipDtCh, t, m->IesTable, l, m->LivrTot, m->Livr1, false, true);
        return;
    }
    if (In(t, {14, 15, 23, 24}))
        return;
    // The resolver is shared by all lines, so it must be loaded with this line's data before
    // GetPretVanzare is called. VAT goes in as a fraction: 19 becomes 0.19.
    PretObj->CodObiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    PretObj->Paritate = l->Fields(fIESIRI1_Paritate)->AsFloat();
    PretObj->ProcTVA = l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
    PretObj->SetUmSec(l->Fields(fIESIRI1_Umsec)->AsLargeInt());
    PretObj->CatPret = Intreg(l, "CodCatPret");
    // The line is left in edit on return; posting is up to the caller.
    Edit(l);
    // With a category the price is recomputed, and a result of 0 keeps the old one. Without a
    // category the existing price is just rounded, if the line has a rounding set.
    if (PretObj->CatPret != 0)
    {
        const double p = PretObj->GetPretVanzare(t);
        if (p != 0)
        {
            l->Fields(fIESIRI1_Pu)->SetAsFloat(p);
            l->Fields(fIESIRI1_Pretorig)->SetAsFloat(p);
        }
    }
    else if (Rot(l) != 0)
        l->Fields(fIESIRI1_Pu)->SetAsFloat(RoundPret(l->Fields(fIESIRI1_Pu)->AsFloat(), Rot(l)));
}

void TFrmIesiri::SetPretPromoFaraCmd()
{
    // The general constant decides first, and the partner's exclusion can turn the flag on when
    // the constant does not. A partner priced at the delivery date turns it off again in both
    // cases. Without a partner the constant alone counts.
    const int32_t part = int32_t(Antet()->Fields(fIESIRI_Partener)->AsLargeInt());
    PretPromoFaraCmd = Constanta("PretPromoFaraCmd") == 1;
    if (!PretPromoFaraCmd && part > 0)
        PretPromoFaraCmd = ExclusPromoAutFactCom(part);
    if (PretPromoFaraCmd && part > 0 && PretLaDataLivrarii(part))
        PretPromoFaraCmd = false;
}

// ---- the price title ----

bool TFrmIesiri::AntetInEditare()
{
    // Insert and set-key count as editing too. In other states the user is pointed to the
    // navigator's edit button and the caller must give up.
    TDataSet *h = Antet();
    if (h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey)
        return true;
    if (Nav && Nav->BtnEdit())
        ShowTimeMessage(1, Nav->BtnEdit(), 0, 0, 140, 70, faceStopMark);
    return false;
}

// Reprices the whole document, by the first rule that applies: delivery value for type 23, a
// separate grid for type 26, average acquisition price when ClickPUDest is 2, correlated units,
// and otherwise line by line through the average recording price or SolvePret.
void TFrmIesiri::LArtDoc_PU_TitleButtonClick(TObject *)
{
    if (!AntetInEditare())
        return;
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    const int32_t t = TipDoc();
    // A line counts as linked when it carries the number of a source document; together with
    // CmdPretImpus this protects the price imposed by the order.
    auto legat = [&] { return !Trim(l->Fields(fIESIRI1_Nrdoclink)->AsString()).isEmpty(); };
    if (t == 23)
    {
        for (l->First(); !l->Eof(); l->Next())
        {
            Edit(l);
            CalculeazaPretIes(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        }
        return;
    }
    if (t == 26)
    {
        Post(l);
        LPUAviz->SetVisible(true);
        // The destructor hides the grid again on every way out, including an exception in the
        // dialog.
        struct Ascunde
        {
            TQlvDBGrid *G;
            ~Ascunde() { G->SetVisible(false); }
        } ascunde{LPUAviz};
        LPUAviz->InitConfig(Name(), IntToStr(t), "?");
        if (QlvDBTablesHooks().AskForData)
            QlvDBTablesHooks().AskForData(LPUAviz, "Modificare preturi aviz");
        return;
    }
    if (Constanta("ClickPUDest") == 2 && In(t, {19, 20}))
    {
        if (m->KConstBlind)
            return;
        for (l->First(); !l->Eof(); l->Next())
        {
            // Skipped are lines that are not goods, promotional lines and linked lines with an
            // imposed price.
            if (l->Fields(fIESIRI1_Tiplinie)->AsString() != "=" || Intreg(l, "Promotie") == 1 ||
                (legat() && CmdPretImpus))
                continue;
            // Weighted average of the acquisition price: 10 pieces at 4 and 30 at 6 give 220 / 40
            // = 5.5. A line with no positions gets price 0.
            double s = 0, q = 0;
            PeClona(m->Livr1, "CODIES1 = " + IntToStr(l->Fields(fIESIRI1_Codies1)->AsLargeInt()),
                    [&](TDataSet *c)
                    {
                        s += c->Fields(fLIVR1_Cant)->AsFloat() * c->Fields(fLIVR1_PretAchiz)->AsFloat();
                        q += c->Fields(fLIVR1_Cant)->AsFloat();
                    });
            Edit(l);
            l->Fields(fIESIRI1_Pu)->SetAsFloat(q == 0 ? 0 : s / q);
        }
        return;
    }
    if (UMCorelate(KConst))
    {
        LArtDoc_PUCOREL_TitleButtonClick(nullptr);
        return;
    }
    for (l->First(); !l->Eof(); l->Next())
    {
        const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
        // Goods lines are repriced whatever their Taxa, services just when Taxa is 0.
        if (!(tip == "=" || (tip == "S" && Intreg(l, "Taxa") == 0)))
            continue;
        bool conditie = true;
        // For these types an imposed order price is kept, and with DoarArtCuPretZero set a line
        // that already has a price is left out.
        if (In(t, {19, 20, 21}))
            conditie = !(legat() && CmdPretImpus) && (!DoarArtCuPretZero || l->Fields(fIESIRI1_Pu)->AsFloat() == 0);
        if (!conditie)
            continue;
        // SolvePret does not load these itself; without them it would price this line with the
        // data of the one before.
        PretObj->CodObiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        PretObj->Paritate = l->Fields(fIESIRI1_Paritate)->AsFloat();
        PretObj->SetUmSec(l->Fields(fIESIRI1_Umsec)->AsLargeInt());
        PretObj->ProcTVA = l->Fields(fIESIRI1_Proctva)->AsFloat() / 100;
        if (PretVanzarePretInreg == 1)
        {
            double p =
                m->GetPretInregMediu(l->Fields(fIESIRI1_Cant)->AsFloat(), l->Fields(fIESIRI1_Codies1)->AsLargeInt());
            // An average of 0 means no recording price to use, and the line goes on to SolvePret.
            if (p != 0)
            {
                // The average is treated as including VAT, which is taken out unless the
                // document's prices include it: 119 at 19% becomes 100.
                if (!DocArtObj || !DocArtObj->TVAInclus)
                    p = RoundPret(p / (1 + l->Fields(fIESIRI1_Proctva)->AsFloat() / 100), Rot(l));
                Edit(l);
                l->Fields(fIESIRI1_Pu)->SetAsFloat(p);
                continue;
            }
        }
        SolvePret(nullptr);
    }
}

void TFrmIesiri::Actualizaredatedinoferte1Click(TObject *)
{
    TDataSet *h = Antet();
    // The updater gets the header's currency, partner, location and date before Execute, which
    // then works on the document's lines.
    TActualizareFromOferta a(TipDoc(), Linii());
    a.Moneda = int32_t(h->Fields(fIESIRI_Moneda)->AsLargeInt());
    a.CodPart = int32_t(h->Fields(fIESIRI_Partener)->AsLargeInt());
    a.CodLocatie = int32_t(h->Fields(fIESIRI_Codlocatie)->AsLargeInt());
    a.DataDoc = h->Fields(fIESIRI_Datadoc)->AsDateTime();
    a.Execute();
}

// ---- currency and rates ----

void TFrmIesiri::BMonedaTextChange(TObject *)
{
    const int32_t t = TipDoc();
    // a currency's name; lei (code 0) keep the labels' own text
    const bool valuta = BMoneda && Antet()->Fields(fIESIRI_Moneda)->AsLargeInt() > 0;
    for (TLabel *e : {LLei1, LLei2})
        if (e)
            e->SetCaption(valuta ? BMoneda->Text() : String("Lei"));
    // The box is for documents in foreign currency of these three types and is hidden when the
    // currency goes back to lei.
    if (CFaraReg)
        CFaraReg->SetVisible(In(t, {19, 20, 26}) && Antet()->Fields(fIESIRI_Moneda)->AsLargeInt() > 0);
}

void TFrmIesiri::RCursEnter(TObject *)
{
    if (!RCurs)
        return;
    // Lei have no rate to type, so the field is locked and the bank choice follows it.
    RCurs->SetReadOnly(Antet()->Fields(fIESIRI_Moneda)->AsLargeInt() == 0);
    if (BBanca)
        BBanca->SetEnabled(!RCurs->ReadOnly());
}

bool TFrmIesiri::RCursKeyRefuzat()
{
    // True means the key is refused. Settled obligations are checked first, then whether the
    // document was regularised; each check passes its own message for the user.
    const int64_t cod = Antet()->Fields(fIESIRI_Codies)->AsLargeInt();
    if (DocCuObligatiiStinse(TipDoc(), cod, "Document implicat in alte tranzactii.##Nu poti schimba cursul", nullptr,
                             false))
        return true;
    return DocumentRegularizat(TipDoc(), cod, "Nu poti schimba cursul");
}

// ---- conversion of the prices into lei ----

namespace
{
bool SeConverteste(TDataSet *l)
{
    // Conversion and its undoing share this test, so both pass over the same kinds of line. A "V"
    // line takes part just while it has no obligation linked, and a nonzero Taxa excludes a line
    // of whatever type.
    const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
    return (tip == "S" || tip == "=" || (tip == "V" && l->Fields(fIESIRI1_Codobligstorno)->AsLargeInt() == 0)) &&
           Intreg(l, "Taxa") == 0;
}
} // namespace

void TFrmIesiri::Transformareprincurs1Click(TObject *)
{
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    Post(l);
    // The rates are looked up by the document date, so nothing can start without it.
    if (h->Fields(fIESIRI_Datadoc)->AsFloat() == 0)
    {
        MultiLangMsgDlg("Introdu mai intai data documentului", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    const String data = FormatDateTime("dd.mm.yyyy", h->Fields(fIESIRI_Datadoc)->AsDateTime());
    const int32_t banca = int32_t(Constanta("BancaCursPUV"));
    const double cursDoc = Nr(h, "CursDoc");
    // Both 0 and 1 count as no rate recorded, and one is then proposed from the currency of the
    // price categories.
    if (cursDoc != 0 && cursDoc != 1)
        CursFacturare = cursDoc;
    else
    {
        int64_t monedaCat = 0;
        // Subunits up to 2 read the prices of subunit 2, higher ones their own: 1 gives 2, and 5
        // gives 5.
        const String sub = IntToStr(g_SubunitateDoc > 2 ? g_SubunitateDoc : 2);
        for (l->First(); !l->Eof(); l->Next())
        {
            const int64_t cat = Intreg(l, "CodCatPret");
            if (cat == 0)
                continue;
            auto q = qlvtools::OpenSql("SELECT MONEDA FROM <OWNER>.PRETM WHERE CODOBIECT = " +
                                       IntToStr(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()) +
                                       " AND CODCATPRET = " + IntToStr(cat) + " AND SUBUNITATEA = " + sub);
            // Each line with a category overwrites the result, so the last such line decides the
            // currency proposed.
            monedaCat = q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
        }
        if (monedaCat != 0)
        {
            // If the lookup fails, CursFacturare keeps the value it had before.
            try
            {
                CursFacturare = GetCursMoneda(int32_t(monedaCat), banca, data);
            }
            catch (const Exception &e)
            {
                // a proposal only: the user still confirms or types the rate
                Urma("Curs propus: " + e.Message());
            }
        }
    }
    const int64_t monedaT = h->Fields(fIESIRI_Monedatransf)->AsLargeInt();
    // The dialog is skipped when the header already has both a transfer currency and a rate.
    if (!(monedaT != 0 && Nr(h, "CursDoc") != 0))
    {
        Edit(h);
        if (Nr(h, "CursDoc") == 0 && monedaT != 0)
            ScrieNr(h, "CursDoc", GetCursMoneda(int32_t(monedaT), banca, data));
        auto d = std::make_unique<TEGetCurs>(this, int32_t(monedaT), Nr(h, "CursDoc"),
                                             h->Fields(fIESIRI_Datadoc)->AsDateTime());
        // Cancelling ends the method before a line has been converted.
        if (d->ShowModal() != mrOk)
            return;
        h->Fields(fIESIRI_Monedatransf)->SetAsLargeInt(d->Moneda);
        ScrieNr(h, "CursDoc", d->Curs);
        CursFacturare = d->Curs;
    }
    // Earlier conversions are undone first, otherwise a price already in lei would be multiplied
    // again. Without markup, 10 converted at 5 stands at 50; it returns to 10 and at a new rate of
    // 4 becomes 40.
    Anularetrecereprincurs1Click(nullptr);
    Edit(h);
    ScrieNr(h, "CursDoc", CursFacturare);
    // the converted price is the line's price: the price reaction must not put the markup on it again
    TGarda pret(flgSkipModiPret);
    for (l->First(); !l->Eof(); l->Next())
    {
        if (!SeConverteste(l))
            continue;
        Edit(l);
        // The markup is taken out before the rate is applied: 110 with 10% markup at a rate of 5
        // gives 500.
        const double x =
            l->Fields(fIESIRI1_Pu)->AsFloat() / (1 + l->Fields(fIESIRI1_Addim)->AsFloat() / 100) * CursFacturare;
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(RoundPret(x, Rot(l)));
        l->Fields(fIESIRI1_Pu)->SetAsFloat(RoundPret(x, Rot(l)));
        // The rate stays on the line both as the mark of a converted price and as the divisor
        // needed to undo it.
        l->Fields(fIESIRI1_Cursfacturaavans)->SetAsFloat(CursFacturare);
        Post(l);
    }
}

void TFrmIesiri::Anularetrecereprincurs1Click(TObject *)
{
    TDataSet *l = Linii();
    Post(l);
    // As in the conversion, the price reaction is held back while prices are written.
    TGarda pret(flgSkipModiPret);
    for (l->First(); !l->Eof(); l->Next())
    {
        // A line without a stored rate was not converted; skipping it also avoids a division by
        // zero. Each line uses its own rate, not the header's.
        const double curs = l->Fields(fIESIRI1_Cursfacturaavans)->AsFloat();
        if (!SeConverteste(l) || curs == 0)
            continue;
        Edit(l);
        const double x = l->Fields(fIESIRI1_Pu)->AsFloat() / (1 + l->Fields(fIESIRI1_Addim)->AsFloat() / 100) / curs;
        // Clearing the rate makes a second run pass over this line.
        l->Fields(fIESIRI1_Cursfacturaavans)->SetAsFloat(0);
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(RoundPret(x, Rot(l)));
        l->Fields(fIESIRI1_Pu)->SetAsFloat(RoundPret(x, Rot(l)));
        Post(l);
    }
}
