// The sales document window when a field of the current line changes: refusals on settled delivery-note lines,
// the engine's arithmetic, each field's reaction (prices, markup and discount, quantities and their sign rules,
// units of measure, dimensions, cost centres), and the unit-relation dialog. Also which columns of the lines grid
// may be edited on the current line, the cell buttons and the column titles.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/obligations/Scadente.h"
#include "documents/obligations/ScadenteStorno.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"

#include <cmath>

using namespace iesirifrm;
using namespace intrarifrm;

namespace
{
// Handles a line's field change in one dispatcher, DsIesiri1DataChange: refusals first, then
// DocArtObj's arithmetic, then a branch for the field, then the discount total. A write made
// inside a branch raises the same event again, unless SkipDtCh is held. Fields that derive from
// each other therefore use TGarda flags, such as flgFromModiPU, to stop the change from coming
// back. DsIesiri1RecordChanged sets the columns' read-only state for the current line, and the
// cell and title buttons at the end write lines that pass through the same dispatcher.
bool Este(TField *f, const char *Nume)
{
    return f && UpperCase(f->FieldName()) == UpperCase(String(Nume));
}
} // namespace

void TFrmIesiri::Iesiri1AfterScroll(TDataSet *)
{
    if (!DocArtObj)
        return;
    DocArtObj->DetailRecordChange();
    // the engine keeps no discount column of these lines: the percent to put back is remembered here
    TDataSet *l = Linii();
    if (l->Active() && !l->IsEmpty())
        DocArtObj->OldProcDisc = l->Fields(fIESIRI1_Procdisc)->AsFloat();
}

// Holds for type 20 with the header in net edit, outside a parity change.
// LinieAvizIesireStinsa_EXT stands last, so it is called only when the other conditions are met.
bool TFrmIesiri::LinieAvizStinsa()
{
    return TipDoc() == 20 && Modul()->IesTable->NetState() == dsNetEdit && DocArtObj &&
           !DocArtObj->InParitateChanged() &&
           LinieAvizIesireStinsa_EXT(Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt());
}

// Skipped during an import, a discount run or a parity change. flgRecalculTaxe also keeps the
// calculation from starting itself again through the line changes it causes.
void TFrmIesiri::RecalculTaxe()
{
    if (flgRecalculTaxe || flgFromImport || (DiscObj && DiscObj->inProcess) ||
        (DocArtObj && DocArtObj->InParitateChanged()) || !DocArtObj)
        return;
    TGarda g(flgRecalculTaxe);
    DocArtObj->CheckTaxeFacturabile(true);
}

// ---- units of measure ----

double TFrmIesiri::FactorArticol(int64_t CodObiect)
{
    if (!KConst || !KConst->SetRecordNart(GetArtOfObject(CodObiect)))
        return 1;
    TDataSet *a = KConst->GetNArt();
    // The factor is the product of the article's parities, where a missing, null or zero one
    // counts as 1: 2, null and 5 give 10. An article that is not found gives 1.
    double f = 1;
    for (const char *c : {"ParitateD1", "ParitateD2", "ParitateD3"})
        if (a->FindField(c) && !a->FieldByName(c)->IsNull() && a->FieldByName(c)->AsFloat() != 0)
            f *= a->FieldByName(c)->AsFloat();
    return f == 0 ? 1 : f;
}

namespace
{
// The line's relation to its first unit, when a conversion may run: a relation and some dimension.
bool RelatieUM(TDataSet *l, int &Rel, double &D1, double &D2, double &D3)
{
    // The parameters are filled in even when the result is false.
    Rel = int(Intreg(l, "RelatieUM1"));
    D1 = Nr(l, "D1");
    D2 = Nr(l, "D2");
    D3 = Nr(l, "D3");
    return Rel != 0 && D1 + D2 + D3 != 0;
}
} // namespace

// Derives Cant from CantUM1, the reverse of CalcCantUM1. SkipRelatieUM is shared by the two: the
// write to Cant raises the quantity branch, which calls CalcCantUM1, and without the flag the
// typed CantUM1 would be computed over.
void TFrmIesiri::CalcCantUM()
{
    TDataSet *l = Linii();
    int rel = 0;
    double d1 = 0, d2 = 0, d3 = 0;
    if (SkipRelatieUM || flgFromImport || !RelatieUM(l, rel, d1, d2, d3))
        return;
    TGarda g(SkipRelatieUM);
    const double q1 = Nr(l, "CantUM1");
    const int64_t um = l->Fields(fIESIRI1_Umsec)->AsLargeInt(), um1 = Intreg(l, "UM1");
    // A zero quantity gives zero without calling the conversion.
    double q = q1 == 0 ? 0
                       : GetSpecificCantUM(0, um1, false, true, rel, d1, d2, d3, q1,
                                           FactorArticol(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()));
    q = QlvRoundZecimale(q, um, false, KConst);
    Edit(l);
    l->Fields(fIESIRI1_Cant)->SetAsFloat(q);
}

// Derives CantUM1 from Cant after a quantity change. Like its pair, it leaves the line in edit and
// does not post it.
void TFrmIesiri::CalcCantUM1()
{
    TDataSet *l = Linii();
    int rel = 0;
    double d1 = 0, d2 = 0, d3 = 0;
    if (SkipRelatieUM || flgFromImport || !RelatieUM(l, rel, d1, d2, d3))
        return;
    TGarda g(SkipRelatieUM);
    const double q = l->Fields(fIESIRI1_Cant)->AsFloat();
    const int64_t um1 = Intreg(l, "UM1");
    double q1 = q == 0 ? 0
                       : GetSpecificCantUM1(0, um1, false, true, rel, d1, d2, d3, q,
                                            FactorArticol(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()));
    q1 = QlvRoundZecimale(q1, um1, true, KConst);
    Edit(l);
    ScrieNr(l, "CantUM1", q1);
}

// Writes one value on the LivrTot rows that belong to the current line. PozLivrTot is a position
// in LivrTot, not in the lines table.
void TFrmIesiri::PropagaInLivrTot(int PozLivrTot, double Valoare)
{
    TDataSet *lt = Modul()->LivrTot;
    PeClona(lt, "CODIESINT1 = " + IntToStr(Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt()),
            [&](TDataSet *c)
            {
                c->Edit();
                c->Fields(PozLivrTot)->SetAsFloat(Valoare);
                c->Post();
            });
}

// The delivered articles take the line's rate only when they are made from it; a rate set on the line afterwards
// (another VAT code, a forced rate) would leave them and their stock positions at the old one, and the save stores
// and posts the delivery at that rate.
void TFrmIesiri::PropagaProcTVAInLivrari()
{
    TIesiriDB *m = Modul();
    const double proc = Linii()->Fields(fIESIRI1_Proctva)->AsFloat();
    const String linie = IntToStr(Linii()->Fields(fIESIRI1_Codies1)->AsLargeInt());
    auto scrie = [proc](TDataSet *c)
    {
        TField *f = c->FindField("PROCTVA");
        // A row already at the rate is not edited. A null rate is written even when the line's
        // rate is 0, since null would read as 0 and seem equal.
        if (!f || (!f->IsNull() && f->AsFloat() == proc))
            return;
        c->Edit();
        f->SetAsFloat(proc);
        c->Post();
    };
    PeClona(m->LivrTot, "CODIESINT1 = " + linie, scrie);
    // The filter names CODIES1, so it is used only when Livr1 has that column.
    if (m->Livr1->FindField("CODIES1"))
        PeClona(m->Livr1, "CODIES1 = " + linie, scrie);
}

// Sets the cost centre of a type S line back to 0, on types 19 and 20, when CentruRespins turns it
// down for the service account. Without an account or an open CentreDef the centre stays.
void TFrmIesiri::CheckResetCC()
{
    TDataSet *l = Linii();
    if (!In(TipDoc(), {19, 20}) || l->Fields(fIESIRI1_Tiplinie)->AsString() != "S" ||
        l->Fields(fIESIRI1_Codcentru)->AsLargeInt() == 0 || !KConst)
        return;
    int64_t cont = 0;
    const int64_t obiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    // The account set on the object comes first; the article's own is used only when that one is
    // missing or 0.
    if (KConst->SetRecordNartObj(obiect) && KConst->GetNArtObj()->FindField("ContServiciu"))
        cont = Intreg(KConst->GetNArtObj(), "ContServiciu");
    if (cont == 0 && KConst->SetRecordNart(GetArtOfObject(obiect)))
        cont = Intreg(KConst->GetNArt(), "ContServiciu");
    TDataSet *def = KConst->CentreDef.get();
    if (cont == 0 || !def || !def->Active())
        return;
    if (CentruRespins(def, cont, l->Fields(fIESIRI1_Codcentru)->AsLargeInt()))
    {
        Edit(l);
        l->Fields(fIESIRI1_Codcentru)->SetAsLargeInt(0);
        Post(l);
    }
}

// ---- a line field changed ----

void TFrmIesiri::DsIesiri1DataChange(TObject *, TField *Field)
{
    // SkipDtCh mutes the whole reaction, the engine's arithmetic included. Code that writes under
    // it must therefore call the engine itself when values depend on the change.
    if (!Field || SkipDtCh || !DocArtObj)
        return;
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1, *h = m->IesTable;
    const int32_t t = TipDoc();
    const bool par = DocArtObj->InParitateChanged();
    const bool interactiv = !flgFromImport && !GenerareRapida;
    auto F = [l](int c) { return l->Fields(c); };
    // Puts the old value back with the event muted and the field's own flag raised, so that the
    // refusal does not set off another reaction.
    auto inapoi = [&](int c, double v, bool &Garda)
    {
        TGarda g(Garda);
        TGarda s(SkipDtCh);
        Edit(l);
        F(c)->SetAsFloat(v);
    };
    const int c = Field->Index();
    TRamaneInEditare inEditare(l);

    // a settled delivery-note line keeps its quantity, price, VAT and discount. Each is refused before the engine
    // recomputes the line: a refused price would otherwise reach the VAT, whose own refusal would show a second
    // error and leave the VAT computed from the refused price.
    if (((c == fIESIRI1_Cant) || (c == fIESIRI1_Pu && !flgSkipModiPret) || (c == fIESIRI1_Tva && !flgSkipModiTVA) ||
         (c == fIESIRI1_Procdisc && !flgSkipModiProcDisc)) &&
        LinieAvizStinsa())
    {
        // Quantity has no flag of its own, so a local one is passed and SkipDtCh alone does the
        // muting.
        bool nimic = false;
        if (c == fIESIRI1_Cant)
        {
            Eroare("Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica cantitatea");
            inapoi(c, DocArtObj->OldCant, nimic);
        }
        else if (c == fIESIRI1_Pu)
        {
            Eroare("Sunt facturi la acest aviz care sting aceasta linie !## Nu poti modifica pretul !");
            inapoi(c, DocArtObj->OldPU, flgSkipModiPret);
        }
        else if (c == fIESIRI1_Tva)
        {
            Eroare("Sunt facturi la acest aviz care sting aceasta linie. Nu poti modifica TVA-ul");
            inapoi(c, DocArtObj->OldTVA, flgSkipModiTVA);
        }
        else
        {
            Eroare("Sunt facturi la acest aviz care sting aceasta linie,##Nu poti schimba %Disc");
            inapoi(c, DocArtObj->OldProcDisc, flgSkipModiProcDisc);
        }
        return;
    }
    // the engine's arithmetic; a discount line only for its VAT and value, and only with a discount account
    const bool disc = LinieDiscount(F(fIESIRI1_Tiplinie)->AsString());
    if (!disc || ((c == fIESIRI1_Tva || c == fIESIRI1_Valoare) && F(fIESIRI1_Contdiscount)->AsLargeInt() != 0))
        DocArtObj->DetailDataChange(Field);

    // Set when the field's own flag shows that the value is being written by code and not typed.
    // It skips the discount total at the end, while the engine's arithmetic above has already run.
    bool stop = false;
    if (c == fIESIRI1_Umsec)
        PretObj->SetUmSec(F(fIESIRI1_Umsec)->AsLargeInt());
    else if (c == fIESIRI1_Codobiect)
    {
        PretObj->CodObiect = F(fIESIRI1_Codobiect)->AsLargeInt();
        // A new article may have another service account, for which the present cost centre is not
        // accepted.
        CheckResetCC();
    }
    else if (c == fIESIRI1_Pu)
    {
        if (flgSkipModiPret)
            stop = true;
        else
        {
            // Held until the branch ends, so a price event raised by the writes below comes back
            // here and stops.
            TGarda g(flgSkipModiPret);
            {
                TGarda s(SkipDtCh);
                // Stores the new price in the record, then opens it again for the fields written
                // below.
                Post(l);
                Edit(l);
            }
            if (!(DiscObj && DiscObj->inProcess) && !par)
            {
                // A price entered outside a discount run becomes the new original price. Writing
                // Addim over itself changes nothing in that field but raises its event, which
                // applies the percent again: 100 with Addim 10 gives a price of 110.
                F(fIESIRI1_Pretorig)->SetAsFloat(F(fIESIRI1_Pu)->AsFloat());
                if (F(fIESIRI1_Addim)->AsFloat() != 0)
                    F(fIESIRI1_Addim)->SetAsFloat(F(fIESIRI1_Addim)->AsFloat());
            }
            const double um1 = Nr(l, "CantUM1");
            // The price per first unit follows the line's value: 10 pieces at 5 with a CantUM1 of
            // 4 give 12.5. It is skipped when the price itself came from PretUM1, which would
            // otherwise be rewritten with a rounded figure.
            if (interactiv && In(t, {19, 20}) && !par && um1 != 0 && !flgFromModiPretUM1)
            {
                TGarda p(flgFromModiPU);
                TGarda s(SkipDtCh);
                ScrieNr(l, "PretUM1", QlvRound(F(fIESIRI1_Cant)->AsFloat() * F(fIESIRI1_Pu)->AsFloat() / um1, 2));
                Post(l);
            }
            RecalculTaxe();
        }
    }
    else if (c == fIESIRI1_Cant)
    {
        // This only warns; the new quantity is still processed.
        if (m->DinInventarFinalizat() && m->IesTable->NetState() != dsNetInsert)
            MultiLangMsgDlg("Nu trebuie modificate cantitati pe acest document #deoarece provine dintr-un inventar "
                            "finalizat !``",
                            String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        {
            TGarda s(SkipDtCh);
            Post(l);
            Edit(l);
            const double q = F(fIESIRI1_Cant)->AsFloat();
            const bool retur = DoarDinRetur && Intreg(l, "CodLinieDocImp") != 0;
            // The rules are tried in order. BCMinusNotAllowed turns -3 into 3 without exception.
            // MinusNotAllowed does the same, but lets a line tied to a returned one stay negative
            // when DoarDinRetur is set. PlusNotAllowed turns 3 into -3, unless Rivuvi is 1.
            if (BCMinusNotAllowed && q < 0)
                F(fIESIRI1_Cant)->SetAsFloat(std::fabs(q));
            else if (MinusNotAllowed && !retur && q < 0)
                F(fIESIRI1_Cant)->SetAsFloat(std::fabs(q));
            else if (PlusNotAllowed && h->Fields(fIESIRI_Rivuvi)->AsLargeInt() != 1 && q > 0)
                F(fIESIRI1_Cant)->SetAsFloat(-q);
            if (F(fIESIRI1_Cant)->AsFloat() != q)
            {
                // The engine has computed with the typed sign and the correction was written with
                // events muted, so it must be called again for the corrected quantity.
                DocArtObj->DetailDataChange(Field);
                Post(l);
                Edit(l);
            }
        }
        if (disc)
        {
            if (DiscObj)
                DiscObj->SetDenDiscount();
        }
        else if (!GenerareRapida && !par && LIVR_Obj)
            LIVR_Obj->DistribuieCant();
        if (interactiv && In(t, {19, 20, 21, 23, 24}) && !par && !LegaturaCmdF)
        {
            // The link tables hold the quantity in the principal unit: 3 at a parity of 12 is 36.
            // In each table the row found by Locate is rewritten, and only if it differs, so an
            // equal quantity does not put it in edit. IesProdLink takes part on type 24 alone.
            const double baza = F(fIESIRI1_Cant)->AsFloat() * F(fIESIRI1_Paritate)->AsFloat();
            const Variant linie(static_cast<long long>(F(fIESIRI1_Codies1)->AsLargeInt()));
            for (TDataSet *k : {static_cast<TDataSet *>(m->IesLink), static_cast<TDataSet *>(m->PacheteLink),
                                t == 24 ? static_cast<TDataSet *>(m->IesProdLink) : nullptr})
                if (k && k->Active() && k->Locate("CodIes1", linie, {}) && std::fabs(Nr(k, "Cant") - baza) > 1e-9)
                {
                    Edit(k);
                    ScrieNr(k, "Cant", baza);
                    k->Post();
                }
        }
        // Comes after DistribuieCant, so the price is computed once the quantity has been
        // distributed.
        if (In(t, {14, 15, 24}) && !GenerareRapida)
            CalculeazaPretIes(F(fIESIRI1_Codies1)->AsLargeInt());
        if (!par)
            CalcCantUM1();
        RecalculTaxe();
    }
    else if (c == fIESIRI1_Tva)
    {
        if (flgSkipModiTVA)
            stop = true;
        else if (const int64_t storno = F(fIESIRI1_Codobligstorno)->AsLargeInt())
        {
            // A line with a storno code hands its VAT and value to both storno objects; 0 means
            // the line has none.
            if (StornoAvans)
                StornoAvans->DoPropagaTVA(storno, F(fIESIRI1_Tva)->AsFloat(), F(fIESIRI1_Valoare)->AsFloat());
            if (StornoGarantie)
                StornoGarantie->DoPropagaTVA(storno, F(fIESIRI1_Tva)->AsFloat(), F(fIESIRI1_Valoare)->AsFloat());
        }
    }
    else if (c == fIESIRI1_Addim)
    {
        if (DiscObj && DiscObj->inProcess)
        {
            TGarda s(SkipDtCh);
            Post(l);
            Edit(l);
        }
        const double ad = F(fIESIRI1_Addim)->AsFloat();
        {
            // Muted, because the price branch would take the computed price for a new original
            // price and the percent would be applied to it again.
            TGarda s(SkipDtCh);
            // An original price of 50 with Addim 20 gives 60, before RoundPret.
            F(fIESIRI1_Pu)
                ->SetAsFloat(RoundPret((1 + ad / 100) * F(fIESIRI1_Pretorig)->AsFloat(), int(Intreg(l, "Rotunjire"))));
            // Both percents multiply: Addim 20 and Procdisc -10 give 1.2 x 0.9 = 1.08. The
            // Procdisc branch computes the same product.
            F(fIESIRI1_Coefdiscmaj)->SetAsFloat((1 + ad / 100) * (1 + F(fIESIRI1_Procdisc)->AsFloat() / 100));
            // DiscManual marks a percent that did not come from an automatic run; returning it to
            // 0 clears the mark.
            if (!(DiscObj && DiscObj->inDiscountAutomat))
                ScrieNr(l, "DiscManual", ad != 0 ? 1 : 0);
        }
        // The price was written with events muted, so the engine has to be told of it here, or the
        // amounts that depend on it would stay at the old price.
        DocArtObj->DetailDataChange(F(fIESIRI1_Pu));
    }
    else if (c == fIESIRI1_Procdisc)
    {
        if (flgSkipModiProcDisc)
            stop = true;
        else
        {
            TGarda s(SkipDtCh);
            if (!(DiscObj && DiscObj->inDiscountAutomat))
                ScrieNr(l, "DiscManual", F(fIESIRI1_Procdisc)->AsFloat() != 0 ? 1 : 0);
            if (DiscObj && DiscObj->inProcess)
            {
                Post(l);
                Edit(l);
            }
            F(fIESIRI1_Coefdiscmaj)
                ->SetAsFloat((1 + F(fIESIRI1_Procdisc)->AsFloat() / 100) * (1 + F(fIESIRI1_Addim)->AsFloat() / 100));
            // The real price is the coefficient times the original price: 1.08 x 50 = 54. It is
            // left alone when the percent was itself derived from a typed PUReal, which rounding
            // could otherwise alter.
            if (!inModiPretRealManual && Intreg(l, "DiscManual") == 1)
            {
                TGarda d(inModiDiscManual);
                ScrieNr(l, "PUReal", QlvRound(F(fIESIRI1_Coefdiscmaj)->AsFloat() * F(fIESIRI1_Pretorig)->AsFloat(), 7));
            }
        }
    }
    else if (Este(Field, "UMCorelat"))
    {
        if (UMCorelate(KConst))
            DoCorelatie(SkipDtCh, t, h, l, m->LivrTot, m->Livr1, true, true);
    }
    else if (Este(Field, "CantCorelat") || Este(Field, "PUCorelat"))
    {
        // The price keeps the correlated value: 2 correlated units at 30 over a quantity of 12
        // give 5. A zero quantity is passed over because it is the divisor. The write is not
        // muted, so the price branch treats the result like a typed price.
        if (UMCorelate(KConst) && F(fIESIRI1_Cant)->AsFloat() != 0)
            F(fIESIRI1_Pu)
                ->SetAsFloat(QlvRound(Nr(l, "PUCorelat") * Nr(l, "CantCorelat") / F(fIESIRI1_Cant)->AsFloat(), 6));
    }
    else if (c == fIESIRI1_Codcentru || c == fIESIRI1_Codanalizanod || Este(Field, "TermenContract"))
    {
        // Tested first so that the header is not put in edit when the mark is already 0.
        if (Intreg(h, "ScadenteSetateManual") != 0)
        {
            Edit(h);
            ScrieNr(h, "ScadenteSetateManual", 0);
        }
        if (Scadente && !Este(Field, "TermenContract"))
            Scadente->CodCentruModificat = true;
    }
    else if (c == fIESIRI1_Custodieintrare || c == fIESIRI1_D1 || c == fIESIRI1_D2 || c == fIESIRI1_D3)
    {
        // The same fields have other positions in LivrTot, so the index is translated before the
        // value is passed on.
        const int d = c == fIESIRI1_Custodieintrare ? fLIVRTOT_CustodieIntrare
                      : c == fIESIRI1_D1            ? fLIVRTOT_D1
                      : c == fIESIRI1_D2            ? fLIVRTOT_D2
                                                    : fLIVRTOT_D3;
        PropagaInLivrTot(d, Field->AsFloat());
    }
    else if (c == fIESIRI1_Cantum1)
    {
        CalcCantUM();
        // The first-unit quantity is copied to the deliveries after CalcCantUM has brought the
        // line's own quantity up to date.
        PropagaInLivrTot(fLIVRTOT_CantUM1, Nr(l, "CantUM1"));
    }
    else if (Este(Field, "Impozabil"))
        F(fIESIRI1_Cant)->SetAsFloat(F(fIESIRI1_Cant)->AsFloat());
    else if (c == fIESIRI1_Pretum1)
    {
        // The reverse of the price branch: a CantUM1 of 4 at 12.5 over a quantity of 10 gives 5.
        // flgFromModiPU means the change started from the price, so nothing is sent back.
        if (interactiv && In(t, {19, 20}) && F(fIESIRI1_Cant)->AsFloat() != 0 && !flgFromModiPU)
        {
            TGarda p(flgFromModiPretUM1);
            F(fIESIRI1_Pu)
                ->SetAsFloat(RoundPret(Nr(l, "CantUM1") * Nr(l, "PretUM1") / F(fIESIRI1_Cant)->AsFloat(),
                                       int(Intreg(l, "Rotunjire"))));
            TGarda s(SkipDtCh);
            Post(l);
        }
    }
    else if (c == fIESIRI1_Valoare)
    {
        if (disc && DiscObj && !DiscObj->inProcess && !DiscObj->DiscountBrelmont)
        {
            const double tot = DiscObj->GetValTotGrup();
            // On a discount line the quantity holds a percent of the group's total: a value of -20
            // on a total of 200 gives -10. A total of 0 gives 0 and avoids the division.
            F(fIESIRI1_Cant)->SetAsFloat(tot == 0 ? 0 : F(fIESIRI1_Valoare)->AsFloat() * 100 / tot);
        }
    }
    else if (c == fIESIRI1_Paritate)
    {
        PretObj->Paritate = F(fIESIRI1_Paritate)->AsFloat();
        if (LIVR_Obj)
            LIVR_Obj->PropagaUM(F(fIESIRI1_Umsec)->AsLargeInt(), F(fIESIRI1_Denum)->AsString(),
                                F(fIESIRI1_Paritate)->AsFloat());
    }
    else if (c == fIESIRI1_Proctva)
    {
        // PretObj takes the rate as a fraction: 19 becomes 0.19.
        PretObj->ProcTVA = F(fIESIRI1_Proctva)->AsFloat() / 100;
        PropagaProcTVAInLivrari();
    }
    else if (Este(Field, "PUReal"))
    {
        const double orig = F(fIESIRI1_Pretorig)->AsFloat();
        // A real price of 45 over an original of 50 gives a Procdisc of -10. The two inModi flags
        // separate a typed real price from one computed out of the percent, so that the fields do
        // not chase each other.
        if (!(DiscObj && DiscObj->inDiscountAutomat) && !inModiPretRealManual && !inModiDiscManual && !par && orig != 0)
        {
            TGarda g(inModiPretRealManual);
            F(fIESIRI1_Procdisc)->SetAsFloat((Nr(l, "PUReal") / orig - 1) * 100);
        }
    }
    if (stop)
        return;
    // The total is recomputed only for fields the engine accepts as discount fields, and not in
    // the middle of a parity change or a global run, where it would be repeated line by line.
    if (DocumentCuDiscount() && DiscObj && DiscObj->ModificareCampDiscount(Field) && !par &&
        !DiscObj->PrelucrareGlobala())
        DiscObj->CalculDiscountTotal(false);
}

// ---- the unit-relation dialog ----

void TFrmIesiri::GetCantFromRelatiiUM()
{
    // Runs the dialog with two callbacks: OnInitRelatiiUM loads it from the current line and
    // OnSaveRelatiiUM writes the result back. The current line must stay the same while the dialog
    // is open.
    auto d = std::make_unique<TFrmRelatieUMSpec>(nullptr);
    d->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    d->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    d->CodObiect = Linii()->Fields(fIESIRI1_Codobiect)->AsLargeInt();
    d->SetCaption(Linii()->Fields(fIESIRI1_Denobiect)->AsString());
    d->ShowModal();
    // The dialog is destroyed before the waiting messages are processed, so none of them finds it
    // still alive.
    d.reset();
    Application->ProcessMessages();
}

// Hands the dialog its quantities in the principal unit: 3 at a parity of 12 goes in as 36.
// OnSaveRelatiiUM divides by the same parity on the way back.
void TFrmIesiri::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    if (!d)
        return;
    TDataSet *l = Linii();
    const double par = l->Fields(fIESIRI1_Paritate)->AsFloat();
    d->Cant = l->Fields(fIESIRI1_Cant)->AsFloat() * par;
    // the first unit's quantity goes in and comes back in the principal unit, as the quantity does: a dialog
    // confirmed unchanged leaves the line as it was at any parity
    d->Cant1 = Nr(l, "CantUM1") * (par == 0 ? 1 : par);
    d->Par = par;
    d->D1 = Nr(l, "D1");
    d->D2 = Nr(l, "D2");
    d->D3 = Nr(l, "D3");
    d->Cod_UM = l->Fields(fIESIRI1_Umsec)->AsLargeInt();
    d->Cod_UM1Sec = Intreg(l, "UM1");
    d->Rel = int(Intreg(l, "RelatieUM1"));
}

void TFrmIesiri::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    if (!d)
        return;
    TDataSet *l = Linii();
    // The parity is the one the dialog holds, not the line's; 0 is taken as 1, so the divisions
    // below are defined.
    const double par = d->Par == 0 ? 1 : d->Par;
    Edit(l);
    // The dimensions go in before the quantity, because the quantity's reaction calls CalcCantUM1,
    // which reads them from the line.
    ScrieNr(l, "D1", d->D1);
    ScrieNr(l, "D2", d->D2);
    ScrieNr(l, "D3", d->D3);
    l->Fields(fIESIRI1_Cant)
        ->SetAsFloat(QlvRoundZecimale(d->Cant / par, l->Fields(fIESIRI1_Umsec)->AsLargeInt(), false, KConst));
    {
        // Written last and muted: it replaces the first-unit quantity that the reaction to Cant
        // may have computed, and it does not start CalcCantUM, which would change Cant again.
        TGarda s(SkipDtCh);
        ScrieNr(l, "CantUM1", QlvRoundZecimale(d->Cant1 / par, Intreg(l, "UM1"), true, KConst));
    }
    Post(l);
}

// ---- editable columns of the current line ----

void TFrmIesiri::DsIesiri1RecordChanged(TObject *)
{
    // The rules below depend on their order. The kind of line sets a starting state, later rules
    // overwrite it, and several of them read through esteRO what the earlier ones left. Moving a
    // rule can change the result for lines that meet more than one.
    if (!LArtDoc || LArtDoc->ReadOnly())
        return;
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1;
    if (!l->Active() || l->IsEmpty())
        return;
    const int32_t t = TipDoc();
    // A column that the grid does not have is passed over.
    auto ro = [this](const char *Camp, bool v)
    {
        if (TQlvDBColumn *c = Coloana(LArtDoc, Camp))
            c->SetReadOnly(v);
    };
    auto esteRO = [this](const char *Camp)
    {
        TQlvDBColumn *c = Coloana(LArtDoc, Camp);
        // A missing column counts as read-only, so rules that begin with a test for an editable
        // column are skipped.
        return c ? c->ReadOnly() : true;
    };
    const String tip = l->Fields(fIESIRI1_Tiplinie)->AsString();
    const bool legat = !Trim(l->Fields(fIESIRI1_Nrdoclink)->AsString()).isEmpty();
    const bool promotie = Intreg(l, "Promotie") == 1;
    // the discount columns are the right's holder's: locked for a user without it
    const bool faraDrept = !DreptDiscIesiri;
    // Besides answering, this moves the cursor of IesProdLink to the line's link when there is
    // one.
    auto prodLink = [&]
    {
        TDataSet *k = m->IesProdLink;
        return k && k->Active() &&
               k->Locate("CodIes1", Variant(static_cast<long long>(l->Fields(fIESIRI1_Codies1)->AsLargeInt())), {});
    };

    // For these operators on a blocked document only the columns of LPUAviz are set, and none of
    // the rules further down apply.
    if ((g_OperatorSpecialCC || g_OperatorSpecialDisc || g_OperatorSpecialDeleg) && OperareBlocata && LPUAviz &&
        LPUAviz->Visible())
    {
        auto r = [this](const char *Camp, bool v)
        {
            if (TQlvDBColumn *c = Coloana(LPUAviz, Camp))
                c->SetReadOnly(v);
        };
        r("PU", true);
        r("CantCOrelat", true);
        r("GestAct", !(tip == "S" || tip == "V" || tip == "R"));
        if (g_OperatorSpecialDisc)
        {
            r("ProcDisc", false);
            r("AdDim", false);
        }
        if (g_OperatorSpecialCC)
            r("CodCentru", false);
        return;
    }
    // On a discount line the value and the quantity both stay open, since the value typed is
    // turned into the percent kept in Cant.
    if (LinieDiscount(tip))
    {
        ro("Cant", false);
        ro("TVA", true);
        if (!In(t, {14, 15}))
            ro("PU", true);
        ro("Valoare", false);
        ro("Cont", true);
        ro("AdDim", faraDrept);
        ro("ProcDisc", faraDrept);
    }
    else
    {
        ro("TVA", false);
        ro("Valoare", true);
        const bool faraArticol = l->Fields(fIESIRI1_Codobiect)->AsLargeInt() == 0;
        // Without an article there is nothing to count or price. On type 26 a linked line is
        // closed as well.
        ro("Cant", faraArticol || (t == 26 && legat));
        ro("PU", faraArticol || (t == 26 && legat));
        ro("AdDim", faraDrept && promotie);
        if (t == 26)
        {
            ro("AdDim", true);
            if (ColDiscAut == 3 && DiscPeArticol == 2)
                ro("ProcDisc", false);
        }
        else
            ro("ProcDisc", faraDrept && promotie);
        // Looks only at a quantity still open at this point, so a line without an article stays
        // closed.
        if (In(t, {14, 19, 20, 21, 22, 24}) && !esteRO("Cant"))
        {
            if (In(t, {14, 22}))
                ro("Cant", legat);
            else if (t == 24)
            {
                if (legat)
                    ro("Cant", LegaturaCmdIesProd && prodLink()
                                   ? true
                                   : Constanta("LegaturaIesBC") == 1 && m->IESVALLINK && m->IESVALLINK->Active() &&
                                         !m->IESVALLINK->IsEmpty());
                else
                    ro("Cant", false);
            }
            else
                ro("Cant", legat && LegaturaCmdF);
            // The price of a linked line is closed while EditPretPrelCmd is 0; V and R lines are
            // exempt.
            if (legat && tip != "V" && tip != "R" && Constanta("EditPretPrelCmd") == 0)
                ro("PU", true);
        }
        // A V or R line tied to a storno code keeps its quantity, price and VAT closed.
        if ((tip == "V" || tip == "R") && l->Fields(fIESIRI1_Codobligstorno)->AsLargeInt() != 0)
        {
            ro("Cant", true);
            ro("PU", true);
            ro("TVA", true);
        }
        if (t == 15 && !esteRO("Cant"))
            ro("Cant", h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() == 2);
        // Joined with the earlier state, so this rule can close the column but not open it.
        if (t == 20)
            ro("TVA", esteRO("TVA") || h->Fields(fIESIRI_Custodie)->AsLargeInt() == 1);
        if (t == 24)
            ro("CmdInt", prodLink());
    }
    ro("GestAct", !(tip == "S" || tip == "V" || tip == "R"));
    ro("DenObiectOrig", !DiscountContract());
    // On the same types the quantity branch calls CalculeazaPretIes, so the price is not typed by
    // hand.
    if (In(t, {14, 15, 24}))
        ro("PU", true);
    if (t == 20 && !esteRO("Cant"))
        ro("Cant",
           l->Fields(fIESIRI1_Codies1storno)->AsLargeInt() != 0 || l->Fields(fIESIRI1_Tipdocimp)->AsLargeInt() == 2);
    // Invoice type 5 closes the quantity and the article columns whatever the line rules decided.
    if (h->Fields(fIESIRI_Tipfactura)->AsLargeInt() == 5)
    {
        ro("Cant", true);
        ro("AdDim", faraDrept);
        ro("ProcDisc", faraDrept);
        ro("DenObiect", true);
        ro("DenUM", true);
        ro("DenObiectOrig", true);
    }
    if (h->Fields(fIESIRI_Tipdoc)->AsLargeInt() == 24)
        ro("DenObiect", h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() == 2 && prodLink());
    ro("PUCorelat", esteRO("PU"));
    ro("DenUMCorelat", esteRO("PU"));
    if (t == 16 && Intreg(l, "CodObligMonetar") != 0)
    {
        ro("Cant", true);
        ro("PU", true);
    }
    // When CmdPretImpus is set, a link text containing "Cc" closes the price.
    if (In(t, {19, 20, 21}) && Pos("Cc", l->Fields(fIESIRI1_Nrdoclink)->AsString()) > 0 && CmdPretImpus)
    {
        ro("PU", true);
        ro("AdDim", faraDrept);
        ro("ProcDisc", faraDrept);
    }
    if (t == 19 && h->Fields(fIESIRI_Tipconsumator)->AsLargeInt() == 2)
    {
        ro("TVA", true);
        ro("PU", true);
    }
    if (In(t, {19, 20, 21}) && legat && !esteRO("Cant") && Intreg(l, "DispLivr") == 1 && DispLivrIntegral)
        ro("Cant", true);
    // A price of 0 stays open even under PretReadOnly, so that it can still be filled in.
    if (!esteRO("PU") && l->Fields(fIESIRI1_Pu)->AsFloat() != 0 &&
        (PretReadOnly ||
         (t == 20 && l->Fields(fIESIRI1_Cant)->AsFloat() < 0 && l->Fields(fIESIRI1_Codies1storno)->AsLargeInt() != 0)))
        ro("PU", true);
    if (DiscountReadOnly)
    {
        ro("ProcDisc", true);
        ro("AdDim", true);
    }
    if (TVAReadOnly)
        ro("TVA", true);
    if (LPUAviz && LPUAviz->Visible())
        if (TQlvDBColumn *c = Coloana(LPUAviz, "PU"))
            c->SetReadOnly(tip == "G" || tip == "T");
    if (t == 20 && l->Fields(fIESIRI1_Codies1)->AsLargeInt() > 0)
    {
        bool blocat = false;
        // On an operated document the line is locked when its quantity in the principal unit and
        // RestFacturat differ by more than 0.1: 10 against a remainder of 8 differs by 2 and
        // locks. The smaller differences are tolerated.
        if (h->Fields(fIESIRI_Operat)->AsLargeInt() == 1)
            blocat = std::fabs(l->Fields(fIESIRI1_Cant)->AsFloat() * l->Fields(fIESIRI1_Paritate)->AsFloat() -
                               Nr(l, "RestFacturat")) > 0.1;
        // The state is written both ways, so it replaces what earlier rules set for these three
        // columns.
        for (const char *n : {"AdDim", "TVA", "PU"})
            ro(n, blocat);
    }
    if (t == 16 && iesirifrm::Text(l, "Utilaj") == "*")
    {
        ro("PU", true);
        ro("Cant", true);
    }
    // Stands last because it closes the grid's columns over any rule that opened one.
    if (t == 19 && l->Fields(fIESIRI1_Codcentralizare)->AsLargeInt() > 0)
        for (int i = 0; i < LArtDoc->Columns()->Count(); ++i)
            if (auto *c = dynamic_cast<TQlvDBColumn *>(LArtDoc->Columns()->Items(i)))
                c->SetReadOnly(true);
}

// ---- cell buttons and titles ----

bool TFrmIesiri::IContValid(int32_t ICont)
{
    return ICont == 3 || (ICont >= 30 && ICont <= 34);
}

// Edit comes only after the choice is confirmed and the account accepted, so a cancelled or
// invalid choice leaves the line as it was. The account and its symbol are then written together,
// to keep the two in step.
void TFrmIesiri::SchimbaContIoPart()
{
    TDataSet *l = Linii();
    int32_t icont = int32_t(Intreg(l, "IContPart"));
    String simbol;
    bool egal = false;
    if (!ChangeContIoPart(int32_t(Antet()->Fields(fIESIRI_Partener)->AsLargeInt()), icont, LArtDoc, icont, simbol,
                          egal))
        return;
    if (!IContValid(icont))
    {
        MultiLangMsgDlg("Cont invalid pentru acest tip de document", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    Edit(l);
    ScrieNr(l, "IContPart", icont);
    if (TField *f = l->FindField("SimbolIoPart"))
        f->SetAsString(simbol);
    Post(l);
}

// One handler serves the buttons of all cells. The action is chosen by the field name of the
// selected column, not by the sender, and an empty document does nothing.
void TFrmIesiri::LArtDocEditButtonClick(TObject *)
{
    TDataSet *l = Linii();
    TField *c = LArtDoc->SelectedField();
    if (!c || l->IsEmpty())
        return;
    const String n = UpperCase(c->FieldName());
    if (n == "CUSTODIEINTRARE")
    {
        // Switches between 0 and 1. The change passes through DsIesiri1DataChange, which copies it
        // to the LivrTot rows of the line.
        Edit(l);
        l->Fields(fIESIRI1_Custodieintrare)
            ->SetAsInteger(l->Fields(fIESIRI1_Custodieintrare)->AsLargeInt() == 0 ? 1 : 0);
    }
    else if (n == "DENUM" && DocArtObj)
        DocArtObj->SelecteazaUMSec(LArtDoc);
    else if (n == "DENUMCORELAT" && DocArtObj)
        DocArtObj->SelecteazaUMSecCorelat(LArtDoc);
    else if (n == "DENOBIECTORIG")
    {
        if (DiscountContract())
            SolveDiscountContract(LArtDoc, true);
    }
    else if (n == "SIMBOLIOPART")
        SchimbaContIoPart();
    else if (n == "UTILAJ")
        SelectUtilaj();
    else if (n == "TIPLIVRARE")
    {
        // The delivery type can be chosen only on lines of type "=".
        if (l->Fields(fIESIRI1_Tiplinie)->AsString() != "=")
            return;
        const int tip = AlegeTipLivrare(AncoraCelula(), int(Intreg(l, "TipLivrare")));
        Edit(l);
        ScrieNr(l, "TipLivrare", tip);
    }
    else if (n == "OBS")
        GetOBS();
    else if (n == "DENOBIECT")
        AltArticol();
    else if (n == "INFOMF")
    {
        if (TipDoc() == 14 && EsteImbunatatireMF(Intreg(l, "Cont")))
            SelectMF(AncoraCelula());
    }
    else if (n == "INFOBCAR")
        SelecteazaArtBCAR(true);
    else if (n == "CANT")
    {
        if (CereCantarului(true))
            PreiaDeLaCantar(l);
    }
    else if (n == "CMDINT")
        CmdIntCelula();
}

// Returns the accounts view standing on the chosen row, or nullptr when the search is not
// confirmed. The caller only reads from it.
TDataSet *TFrmIesiri::CautaCont(TControl *Ancora, int64_t Initial)
{
    // The module and its view are set up at the first search; later ones find the dataset already
    // in DCCont.
    if (!DCCont->DataSet())
    {
        TQlvDBModule::AllocModule(DBNCont, &TDBNCont::Make, Qlv32_MainSQLConnection);
        // The form's address cut to 30 bits is passed as a number that fits a positive 32-bit
        // integer.
        DCCont->SetDataSet(DBNCont->ViewMic->GetView(intptr_t(this) & 0x3FFFFFFF));
    }
    TQlvDBDataViewProps *p = DCCont->Props();
    if (!p)
        return nullptr;
    QChar k(13);
    return p->ShowSearch(k, Ancora, -1, Initial, -1) == mrOk ? p->View() : nullptr;
}

// Popups are anchored to the open cell editor, or to the grid when no cell is being edited.
TWinControl *TFrmIesiri::AncoraCelula()
{
    TWinControl *e = LArtDoc->InplaceEditor();
    return e ? e : static_cast<TWinControl *>(LArtDoc);
}

void TFrmIesiri::GetOBS()
{
    TDataSet *l = Linii();
    Edit(l);
    TField *obs = l->FindField("Obs");
    if (!obs)
        return;
    const int64_t c = Constanta("ObsArticolIes");
    // With the constant at 1 or 3, a blank note starts from the article's own text; a note already
    // written is not replaced.
    if ((c == 1 || c == 3) && Trim(obs->AsString()).isEmpty())
        obs->SetAsString(GetObsObiect(l->Fields(fIESIRI1_Codobiect)->AsLargeInt()));
    TQlvDBColumn *col = Coloana(LArtDoc, "Obs");
    const TFont *font = col ? col->Font() : LArtDoc->Font();
    // without an open in-place editor the memo opens at the grid, whose caption it leaves alone
    if (TWinControl *e = LArtDoc->InplaceEditor())
        InplaceGetMemo(e, font, obs, false, l->Fields(fIESIRI1_Denobiect)->AsString());
    else
        ButtonGetMemo(LArtDoc, font, obs, false, l->Fields(fIESIRI1_Denobiect)->AsString(), true);
}

// Replaces the article on the current line after a series of refusals, type V lines among them. On
// a discount line the same button opens the choice of a discount, since there is no article to
// change.
void TFrmIesiri::AltArticol()
{
    TDataSet *h = Antet(), *l = Linii();
    const int32_t t = TipDoc();
    if (!PartenerSelectat() || l->Fields(fIESIRI1_Tiplinie)->AsString() == "V")
        return;
    if (!checkRequirementsForTaxConstraints())
        return;
    if (Intreg(h, "ContSuplim") > 0 || (t == 24 && h->Fields(fIESIRI_Tiptranzactie)->AsLargeInt() == 2))
        return;
    if (LinieDiscount(l->Fields(fIESIRI1_Tiplinie)->AsString()))
    {
        if (DiscObj)
            DiscObj->SelectTipDiscount(AncoraCelula(), ValidareCont, true, -1);
        return;
    }
    if (PartenerSiDataPentruArticol())
        AlegeArticole(AncoraCelula(), false);
}

void TFrmIesiri::LArtDoc_ADDDIM_TitleButtonClick(TObject *)
{
    if (!AntetInEditare() || !DiscObj)
        return;
    DiscObj->Multiplica_AdDim(fIESIRI1_Addim, "marire", "diminuare");
    // Multiplying the percents affects many lines, so the total is computed once at the end.
    DiscObj->CalculDiscountTotal(false);
}

// Asks for an account once and writes it on every line of the document.
void TFrmIesiri::LArtDoc_CONT_TitleButtonClick(TObject *)
{
    if (!AntetInEditare())
        return;
    TDataSet *v = CautaCont(LArtDoc, Intreg(Linii(), "Cont"));
    if (!v)
        return;
    // The code is read before the loop, so the loop does not depend on the view's position.
    const int64_t cont = v->Fields(0)->AsLargeInt();
    TDataSet *l = Linii();
    for (l->First(); !l->Eof(); l->Next())
    {
        Edit(l);
        l->FieldByName("Cont")->SetAsLargeInt(cont);
        Post(l);
    }
}

// Moves the lines to the principal unit of their unit's group, after a confirmation. Lines without
// a unit are passed over.
void TFrmIesiri::LArtDoc_DENUM_TitleButtonClick(TObject *)
{
    if (!AntetInEditare())
        return;
    if (MultiLangMsgDlg("Fortez la toate liniile UM principala?", String(), mtConfirmation, taCenter, {mbYes, mbNo},
                        mbYes, 0) != mrYes)
        return;
    TDataSet *l = Linii();
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const int64_t um = l->Fields(fIESIRI1_Umsec)->AsLargeInt();
        if (um != 0)
        {
            // The inner query finds the group of the line's unit, and the outer one takes the unit
            // of that group marked as not secondary.
            auto q = qlvtools::OpenSql(" SELECT CodUM1, Den_UM1, PARITATE FROM <OWNER>.NUM1 WHERE CodUM = (SELECT "
                                       "CODUM FROM <OWNER>.NUM1 WHERE CODUM1 = " +
                                       IntToStr(um) + ") AND SECUNDARA = 0");
            // A group without a principal unit leaves the line unchanged.
            if (!q->Eof())
            {
                Edit(l);
                l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(q->Fields(0)->AsLargeInt());
                l->Fields(fIESIRI1_Denum)->SetAsString(q->Fields(1)->AsString());
                // The parity is written last because its reaction passes the unit, name and parity
                // on to the deliveries, and the first two must already be the new ones.
                l->Fields(fIESIRI1_Paritate)->SetAsFloat(q->Fields(2)->AsFloat());
                Post(l);
            }
        }
        // Ends the loop once the first record is done, without waiting for Prior to raise Bof.
        if (l->RecNo() <= 1)
            break;
    }
}
