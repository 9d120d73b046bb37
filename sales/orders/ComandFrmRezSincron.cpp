// Reservation lines following their order lines: a new or re-aligned reservation line takes its order line's
// unit, management unit and accounting type (defaults of the article in the line's subunit), units and dimensions;
// the automatic take-over asks the window whether a stock position suits a gift line or a text import and how much
// of it the import still allows; and the accepted quantities can be brought down to what is actually reserved.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NGestDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using comandfrm::Cod;
using comandfrm::Real;

// Bound in InitStocRezervatContext as the reservation engine's synchronising callback. DataSet1 is
// the order line and is only read; DataSet2 is the reservation line, whose fields are written here
// and not posted, so posting is left to the caller.
void TFrmComenzi::Sincronizare_Comand1_LivrTot(TDataSet *DataSet1, TDataSet *DataSet2)
{
    TComandDB *m = Modul();
    TDataSet *l = DataSet1, *lt = DataSet2;
    intrarifrm::Edit(lt);
    // 1; the order's save keeps a reservation line by its tie to the order line, which it follows to a new code
    lt->Fields(fLIVRTOT_CodLinieComanda)->SetAsLargeInt(Cod(l, "CodComanda1"));
    if (TField *t = lt->FindField("CodComanda1"))
        t->SetAsLargeInt(Cod(l, "CodComanda1"));
    // 2
    TDataSet *link = m->Detaliu("CmdLivrLink");
    // The link is searched through a cloned cursor, so its own current row stays put. CodIesInt1
    // must already hold the order line's code, since it is the key of the search; with no match
    // CodComand1Lnk keeps its value.
    if (m->DispozitieLivrare() && link && link->Active() && link->State() != dsInsert)
    {
        TMemTable c(nullptr);
        c.CloneCursor(*link, true);
        if (c.Locate("CodComanda1", Variant(static_cast<long long>(lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt())), {}))
            lt->Fields(fLIVRTOT_CodComand1Lnk)->SetAsLargeInt(Cod(&c, "CodLinieComanda"));
    }
    // 3-5
    {
        // The article defaults below are asked for g_SubunitateDoc, so it is switched to the
        // line's subunit first; the guard puts the old value back at the end of the block, also on
        // an exception.
        const int64_t vechi = SeteazaSubunitateLinie();
        struct Reface
        {
            int64_t Sub;
            ~Reface() { g_SubunitateDoc = Sub; }
        } reface{vechi};
        const int64_t obiect = Cod(l, "CodObiect");
        int64_t gest = GetGestImplicita(obiect, g_SubunitateDoc);
        const int64_t sursa = Cod(l, "SubunitSursa");
        // The line's own GestAct beats the article's default only when its SubunitSursa is the
        // header's Subunitatea or 0. With header subunit 1 and GestAct 7, a line with source 1 or
        // 0 takes 7, while one with source 3 keeps the default.
        if (Cod(l, "GestAct") != 0 && (sursa == HI("Subunitatea") || sursa == 0))
            gest = Cod(l, "GestAct");
        if (Gest_Dedicata(gest) && !flgFromPozRosu)
        {
            lt->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
            // MachetaValida takes the code by reference, so what is written is the value the check
            // leaves in it. A refused code leaves the line's old CodIoArt in place.
            int32_t ioart = int32_t(GetTipContabilImplicit(obiect, g_SubunitateDoc));
            if (MachetaValida(ioart))
                lt->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(ioart);
            // The label is built from the field and not from ioart, so it matches the code the
            // line really holds after a refusal too.
            lt->Fields(fLIVRTOT_DenGestIoArt)
                ->SetAsString(GetDenGest(gest) + "\r" + GetDenIoArt(lt->Fields(fLIVRTOT_CodIoArt)->AsLargeInt()));
        }
    }
    // 6
    if (KConst && KConst->SetRecordNartObj(Cod(l, "CodObiect")))
    {
        TDataSet *o = KConst->GetNArtObj();
        for (auto [poz, camp] : {std::pair{int32_t(fLIVRTOT_UM1), "UM1"}, std::pair{int32_t(fLIVRTOT_UM2), "UM2"},
                                 std::pair{int32_t(fLIVRTOT_RelatieUM1), "RelatieUM1"},
                                 std::pair{int32_t(fLIVRTOT_AreTG), "AreTG"}})
            if (TField *s = o ? o->FindField(camp) : nullptr)
                lt->Fields(poz)->SetValue(s->Value());
    }
    // 7
    lt->Fields(fLIVRTOT_D1)->SetAsFloat(Real(l, "D1"));
    lt->Fields(fLIVRTOT_D2)->SetAsFloat(Real(l, "D2"));
    lt->Fields(fLIVRTOT_D3)->SetAsFloat(Real(l, "D3"));
}

// Answers true whenever there is nothing to check against: no view, no validator, a code missing
// from the view or one without links. Only CheckMachetaIsValida can refuse.
bool TFrmComenzi::MachetaValida(int32_t &CodIoArt)
{
    TDataSet *v = ViewIoArt1 ? static_cast<TDataSet *>(ViewIoArt1->View()) : nullptr;
    if (!v || !ValidareIoArt)
        return true;
    // A closed view is opened only when it has no filter; a closed filtered one fails the next
    // test and the code is accepted.
    if (!v->Active() && !v->Filtered())
        v->Open();
    if (!v->Active() || !v->Locate("CodIoArt", Variant(static_cast<long long>(CodIoArt)), {}) ||
        !v->FindField("NrLinkuri") || v->FieldByName("NrLinkuri")->AsLargeInt() < 1)
        return true;
    ValidareIoArt->TipDoc = TipDoc();
    return ValidareIoArt->CheckMachetaIsValida(CodIoArt);
}

// ---- the automatic take-over's questions

void TFrmComenzi::ConditiePreluareAutomata(TDataSet *aLivrTot, TDataSet *aStoc, bool &CanSelect)
{
    CanSelect = true;
    // During a text import the file alone decides, and the gift rule below is not asked.
    if (PrelRezervariDinTxt)
    {
        CanSelect = ConditiePrelRezervdinTxt(aStoc);
        return;
    }
    if (!BCadou || !BCadou->Visible())
        return;
    TMemTable c(nullptr);
    c.CloneCursor(*Linii(), true);
    // Searched on a clone, so the order lines' current row does not move during the take-over. A
    // reservation line without its order line keeps the default answer, true.
    if (!c.Locate("CodComanda1", Variant(static_cast<long long>(aLivrTot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt())),
                  {}))
        return;
    if (Cod(&c, "Cadou") == 1 && Cod(&c, "CodCadou") != 0)
        CanSelect = ConditieCadou(Cod(&c, "CodCadou"), aStoc);
}

// RestRezervStoc is keyed by the article code as text, then by batch. A batch the file did not
// name is refused, and so is one whose remainder AjustareKantRezervata has already brought to
// zero.
bool TFrmComenzi::ConditiePrelRezervdinTxt(TDataSet *aStoc) const
{
    const auto a = RestRezervStoc.find(IntToStr(Cod(aStoc, "CodObiect")));
    if (a == RestRezervStoc.end())
        return false;
    const auto s = a->second.find(aStoc->FieldByName("Serie")->AsString());
    return s != a->second.end() && s->second > 0 && !IsZero(s->second);
}

// Checks a stock position against the gift's limit. A gift that is not found, or has TipLimita
// below 1, accepts any position.
bool TFrmComenzi::ConditieCadou(int64_t CodCadou, TDataSet *aStoc)
{
    auto p = qlvtools::OpenSql("SELECT  * FROM PROMO1CADOU  WHERE CODCADOU = " + IntToStr(CodCadou),
                               Qlv32_MainSQLConnection);
    auto s = qlvtools::OpenSql("SELECT  * FROM PROMO1CADOUSER  WHERE CODCADOU = " + IntToStr(CodCadou),
                               Qlv32_MainSQLConnection);
    const int64_t limita = p->Eof() ? 0 : Cod(p.get(), "TipLimita");
    if (limita < 1)
        return true;
    if (limita == 1 || limita == 2)
    {
        TField *tg = aStoc->FindField("TG");
        // A position with no TG value passes both date limits.
        if (!tg || tg->IsNull() || tg->AsFloat() == 0)
            return true;
        if (limita == 1)
            return tg->AsDateTime() <= p->FieldByName("TG_Max")->AsDateTime();
        // Whole days from the document's date to TG; the fraction is cut. A difference of 10.5
        // days counts as 10 and still passes a Zile_Exp of 10.
        const double zile = std::trunc(double(tg->AsDateTime()) - double(H("DataDoc")->AsDateTime()));
        return zile <= Real(p.get(), "Zile_Exp");
    }
    // The remaining limits go by batch: a position with TipSerie below 1 passes, any other needs
    // its exact Serie among the gift's listed ones.
    if (Cod(aStoc, "TipSerie") < 1)
        return true;
    const String serie = aStoc->FieldByName("Serie")->AsString();
    for (s->First(); !s->Eof(); s->Next())
        if (s->FieldByName("Serie")->AsString() == serie)
            return true;
    return false;
}

// Caps the quantity at what the file left of the batch, then takes it off the remainder. With 10
// left, a request for 4 stays 4 and leaves 6; a following request for 8 becomes 6 and leaves 0.
// Articles and batches absent from the map keep their quantity.
void TFrmComenzi::AjustareKantRezervata(TDataSet *, TDataSet *aStoc, double &Kant)
{
    const auto a = RestRezervStoc.find(IntToStr(Cod(aStoc, "CodObiect")));
    if (a == RestRezervStoc.end())
        return;
    const auto s = a->second.find(aStoc->FieldByName("Serie")->AsString());
    if (s == a->second.end())
        return;
    if (s->second < Kant)
        Kant = s->second;
    s->second -= Kant;
}

// ---- accepted quantities within the reservations

void TFrmComenzi::Recalculcantitatecomandatainlimitarezervarilor1Click(TObject *Sender)
{
    TComandDB *m = Modul();
    if (m->ComandTable->NetState() == dsNetBrowse)
        return;
    // Runs first because the balancing sums the reservation lines that are left after it.
    Stergereautomataliniinerezolvate1Click(Sender);
    Echilibreaza_Comand1_LivrTot();
}

// Sets each "=" line's accepted quantity to what its reservations add up to, and deletes the line
// when they add up to zero. With Paritate 2 and 10 accepted (20 in base units), reservations of 3
// x 2 and 8 x 1 give 14, so the line gets 7 and the links get 14.
void TFrmComenzi::Echilibreaza_Comand1_LivrTot()
{
    TComandDB *m = Modul();
    TDataSet *l = m->Comand1, *lt = m->LivrTot;
    // Sums Cant times Paritate, so reservation lines in different units can be added together.
    auto GetCantLivrTot = [&](int64_t Linie)
    {
        double s = 0;
        TMemTable c(nullptr);
        c.CloneCursor(*lt, true);
        c.SetFilter("CODIESINT1 = " + IntToStr(Linie));
        c.SetFiltered(true);
        for (c.First(); !c.Eof(); c.Next())
            s += c.Fields(fLIVRTOT_Cant)->AsFloat() * c.Fields(fLIVRTOT_Paritate)->AsFloat();
        return s;
    };
    auto ModificaLink = [&](TDataSet *Link, int64_t Linie, double Cant)
    {
        if (!Link || !Link->Active() || !Link->Locate("CodComanda1", Variant(static_cast<long long>(Linie)), {}))
            return;
        intrarifrm::Edit(Link);
        Link->FieldByName("Cant")->SetAsFloat(Cant);
        Link->Post();
    };
    auto sterge = [&]
    {
        if (DocArtObj)
            DocArtObj->DeleteRecord(true);
        else
            l->Delete();
    };
    l->Last();
    while (!l->Bof() && !l->IsEmpty())
    {
        if (l->FieldByName("TipLinie")->AsString() != "=")
        {
            l->Prior();
            continue;
        }
        const int64_t linie = Cod(l, "CodComanda1");
        // A zero Paritate counts as 1, because the sum is divided by it below.
        const double par = Real(l, "Paritate") != 0 ? Real(l, "Paritate") : 1;
        const double suma = GetCantLivrTot(linie);
        if (IsZero(suma))
        {
            // Deleting row 3 of 5 normally leaves the old row 4 current as number 3, so Prior
            // moves to 2. Deleting row 5 leaves row 4 current, which is examined without a further
            // step.
            const int32_t inainte = l->RecNo();
            sterge();
            // the walk goes on from the row the deletion leaves current, unless that is a later one
            if (l->RecNo() >= inainte)
                l->Prior();
            continue;
        }
        if (!IsZero(suma - Real(l, "CantAcceptat") * par))
        {
            comandfrm::Pune(l, "CantAcceptat", suma / par);
            intrarifrm::Post(l);
            // Read back from the field, so the links receive the quantity the line really holds
            // and not the raw sum.
            const double baza = Real(l, "CantAcceptat") * par;
            for (TDataSet *link : {static_cast<TDataSet *>(m->Detaliu("CmdLivrLink")),
                                   static_cast<TDataSet *>(m->CmdLink),
                                   static_cast<TDataSet *>(m->Detaliu("PacheteDLLink"))})
                ModificaLink(link, linie, baza);
            // Returns to this line in case the posts moved the cursor, since Prior must start from
            // it.
            l->Locate("CodComanda1", Variant(static_cast<long long>(linie)), {});
        }
        l->Prior();
    }
    if (!m->DispozitieLivrare())
        return;
    // In a delivery disposition a second pass removes the lines with zero accepted quantity,
    // whatever their TipLinie.
    l->Last();
    while (!l->Bof() && !l->IsEmpty())
        if (IsZero(Real(l, "CantAcceptat")))
        {
            const int32_t inainte = l->RecNo();
            sterge();
            if (l->RecNo() >= inainte)
                l->Prior();
        }
        else
            l->Prior();
}
