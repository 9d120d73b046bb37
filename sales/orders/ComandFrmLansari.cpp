// The order window's reservations beyond stock: supplier-order lines dedicated to the order's lines, the launch flag
// of a line and its server reservations, the material reservations of internal orders, and the question on leaving
// a client order whose launched lines' materials are not all reserved.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "production/data/RezComFrm.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>
#include <vector>

using comandfrm::Cod;
using comandfrm::Informare;
using comandfrm::Real;

namespace
{
// The query comes back already open, and closes when the caller's pointer goes out of scope.
// Values are pasted into the SQL text, so callers here pass numbers through IntToStr.
std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}
// The grid's controls off for the time of a walk, on again also when it fails.
struct FaraControale
{
    TDataSet *d;
    explicit FaraControale(TDataSet *t) : d(t) { d->DisableControls(); }
    ~FaraControale() { d->EnableControls(); }
};
// Leaves a line already in edit or insert as it is, so it can be called repeatedly while one line
// is being changed.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace

// ---- reservations dedicated from supplier orders

void TFrmComenzi::bRezLiniiCmdFClick(TObject *)
{
    // Without a chooser attached, or when nothing is picked, the result is 0 and nothing is
    // reserved. The condition limits the search to one supplier order line.
    const int64_t ales = AlegeSursaDedicata ? AlegeSursaDedicata(DCLiniiCmdF, bRezLiniiCmdF) : 0;
    if (ales > 0)
        RezervaDedicat("where c1.codcomanda1 = " + IntToStr(ales));
}

void TFrmComenzi::bRezCmdFClick(TObject *)
{
    // Same path as for a single line, but the condition takes in the whole supplier order, so its
    // lines can serve several articles.
    const int64_t ales = AlegeSursaDedicata ? AlegeSursaDedicata(DCCmdF, bRezCmdF) : 0;
    if (ales > 0)
        RezervaDedicat("where c.codcomanda = " + IntToStr(ales));
}

// Shares the free remainder of the chosen supplier lines among this order's lines, greedily and in
// grid order. The condition is pasted straight after the joins, so it must begin with "where";
// further restrictions are added to it with "and".
void TFrmComenzi::RezervaDedicat(const String &Conditie)
{
    // PreiaRez: what the supplier lines still have to promise, by article and line order
    const String promis = "COALESCE((select sum(r.rest) from <OWNER>.rezervats r where r.codcomanda1f = "
                          "c1.codcomanda1 and COALESCE(r.codnirstoc, 0) = 0), 0)";
    // Free remainder is the accepted rest minus reservations with no stock entry attached. Lines
    // with nothing left are filtered out: rest 10 with 7 promised gives 3, rest 10 with 10
    // promised is not returned.
    auto q = Deschide("select c1.codcomanda1, c1.codobiect, c1.restacceptat - " + promis +
                      " as rest from <OWNER>.comanda c inner join <OWNER>.comanda1 c1 on c1.codcomanda = c.codcomanda "
                      "inner join <OWNER>.npart p on p.codpart = c.partener " +
                      Conditie + " and c1.restacceptat > 0 and c1.restacceptat > " + promis +
                      " order by c1.codobiect, c1.indexlocal");
    struct TRest
    {
        int64_t Linie, Obiect;
        double Rest;
    };
    std::vector<TRest> resturi;
    // Copied into memory because the remainders shrink as lines are served, and a later line with
    // the same article must see what earlier ones left.
    for (q->First(); !q->Eof(); q->Next())
        resturi.push_back({q->Fields(0)->AsLargeInt(), q->Fields(1)->AsLargeInt(), q->Fields(2)->AsFloat()});
    TDataSet *l = Linii();
    {
        // Lives in its own block so the controls are enabled again before the refresh at the end.
        FaraControale fc(l);
        for (l->First(); !l->Eof(); l->Next())
        {
            // Rezerva
            double necesar = l->Fields(fCOMANDA1_Necesar)->AsFloat();
            const int64_t linie = Cod(l, "CodComanda1"), obiect = Cod(l, "CodObiect");
            // the server keeps reservations of stored lines only
            if (necesar <= 0 || linie <= 0)
                continue;
            for (TRest &r : resturi)
            {
                if (r.Obiect != obiect || r.Rest <= 0)
                    continue;
                // A line needing 10 against remainders of 6 and 8 asks for 6, then 4, and leaves 4
                // for the next line of that article.
                const double cere = std::min(necesar, r.Rest);
                int64_t codRez = 0;
                double luat = 0;
                RezComFrm::CreazaRezervare(linie, 0, 0, 0, cere, Cod(l, "UMSec"), obiect, codRez, r.Linie, nullptr,
                                           &luat);
                // another session may have promised part of the rest meanwhile: the server took what was left
                r.Rest = luat < cere ? 0 : r.Rest - luat;
                // Only what the server actually took is subtracted. If 6 were asked and 4 taken,
                // that supplier line is treated as used up and the missing 6 of a need of 10 are
                // sought in the following ones.
                necesar -= luat;
                if (necesar <= 0)
                    break;
            }
        }
    }
    // the browsed order is read again with its new reservation lines; an order being edited keeps them in its working
    // tables (the server wrote them there too) and shows them once saved
    TQlvDBMasterTable *h = Modul()->ComandTable;
    if (h->Active() && h->NetState() == dsNetBrowse)
        h->NetRefresh();
}

// ---- the launch flag

bool TFrmComenzi::LansareAcceptata()
{
    // Answers whether the launch flag of the current line may change. A line without a stored code
    // has no server reservations, so it is accepted with no question.
    TDataSet *l = Linii();
    const int64_t linie = Cod(l, "CodComanda1");
    if (linie <= 0)
        return true;
    bool intreb;
    // The source of the answer depends on the flag's present value: a launched line is looked up
    // in the server's reservations, an unlaunched one in the order's local Livr1 table.
    if (Cod(l, "CuLansare") != 0)
    {
        // AmRezervatStocProiect
        auto q = Deschide("select count(*) from <OWNER>.rezervats where codcomanda1 = " + IntToStr(linie));
        intreb = q->Fields(0)->AsLargeInt() > 0;
    }
    else
    {
        // AmRezervatStoc
        intreb = false;
        // Walks a clone, so the current record of Livr1 does not move; the loop stops at the first
        // match.
        TMemTable c(nullptr);
        c.CloneCursor(*Modul()->Livr1, true);
        for (c.First(); !c.Eof() && !intreb; c.Next())
            intreb = Cod(&c, "CodIes1") == linie;
    }
    bool rezultat = true;
    if (intreb)
        rezultat = MultiLangMsgDlg("Ai rezervat stoc pentru aceasta pozitie.#Setand flag-ul de \"Lansare\" vor fi "
                                   "anulate aceste rezervari#Continui ?",
                                   String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
    // Reached also when no question was needed, so leftovers on the server are removed there too.
    // A refusal by the user skips the deletion.
    if (rezultat && RezComFrm::StergeRezervareObiect(linie, 0, 3) != 0)
        Informare("Linia de comanda se afla intr-un scenariu definitiv## Stergere imposibila !");
    return rezultat;
}

// Carries the current line's launch flag to the lines after it, under its own access right. What
// each line receives depends on two constants, ImplicitLansare and UtilizareProdP.
void TFrmComenzi::SetLansariImplicite()
{
    if (!AccesGranted("MODIFLANSCC"))
    {
        MessageAccesDenied("MODIFLANSCC");
        return;
    }
    TDataSet *l = Linii();
    if (!l->Active() || l->IsEmpty())
        return;
    // Read before the walk starts, because the loop moves the cursor off the line that supplies
    // the value.
    const int64_t val = Cod(l, "CuLansare");
    const bool implicit = Constanta("ImplicitLansare") == 1, prodP = Constanta("UtilizareProdP") == 1;
    // Works on whichever line is current, so it must be called while the cursor is still on the
    // line being changed. It does nothing until the reservations object has both of its tables.
    auto curata = [this, l]
    {
        if (RezervareStoc && RezervareStoc->KNIRLIVR && RezervareStoc->TNIRLIVR)
            RezervareStoc->CurataDetaliiKNIRLIVR(Cod(l, "CodComanda1"), false);
    };
    FaraControale fc(l);
    // Begins with Next, so the source line and those above it are not touched.
    for (l->Next(); !l->Eof(); l->Next())
    {
        // With both constants off, each following line takes the flag. Lines that already have it
        // are skipped and keep their reservations; the others lose them and their Rezervat goes to
        // 0.
        if (!implicit && !prodP)
        {
            if (Cod(l, "CuLansare") == val)
                continue;
            curata();
            Editeaza(l);
            l->FieldByName("CuLansare")->SetAsLargeInt(val);
            l->Fields(fCOMANDA1_Rezervat)->SetAsFloat(0);
            Posteaza(l);
            continue;
        }
        Editeaza(l);
        if (prodP && Cod(l, "ProdusPropriu") > 0)
            l->FieldByName("CuLansare")->SetAsLargeInt(val);
        if (Cod(l, "CuLansare") != val)
        {
            curata();
            // Asked for again after the clearing; it has no effect if the line is still in edit.
            Editeaza(l);
            l->Fields(fCOMANDA1_Rezervat)->SetAsFloat(0);
        }
        Posteaza(l);
    }
}

// ---- material reservations of internal orders

void TFrmComenzi::LanseazaRezervari()
{
    // Needs a type 53 order and a line with both an article and an accepted quantity; otherwise
    // there are no materials to reserve and nothing opens.
    TDataSet *l = Linii();
    if (TipDoc() != 53 || Cod(l, "CodObiect") == 0 || Real(l, "CantAcceptat") == 0)
        return;
    if (ArataRezervariMateriale)
        ArataRezervariMateriale();
    // The count is written into the line, so it is refreshed only while the order itself is being
    // edited or inserted.
    const int st = Modul()->ComandTable->NetState();
    if (st == dsNetEdit || st == dsNetInsert)
        RefreshCmdRezIni();
}

// Counts the current line's material rows that have a quantity and StocRezolvat 1, and stores the
// number in RezCmdIni, which LArtDocDrawACell tests to highlight the reservations cell. Quantities
// of 5, 0 and 2, all resolved, give 2. With the materials table closed the old count stays.
void TFrmComenzi::RefreshCmdRezIni()
{
    TDataSet *l = Linii(), *mat = Modul()->LivrTotMat;
    if (!mat || !mat->Active())
        return;
    const String filtru = mat->Filter();
    const bool filtrat = mat->Filtered();
    // The destructor puts the filter back on any way out, including an exception while counting or
    // posting. The filter text and state are captured beforehand because the lines below overwrite
    // both.
    struct Reface
    {
        TDataSet *M;
        String F;
        bool Filtrat;
        ~Reface()
        {
            M->SetFilter(F);
            M->SetFiltered(Filtrat);
        }
    } reface{mat, filtru, filtrat};
    mat->SetFilter("CodLivr = " + IntToStr(Cod(l, "CodComanda1")));
    mat->SetFiltered(true);
    int64_t n = 0;
    for (mat->First(); !mat->Eof(); mat->Next())
        if (Real(mat, "Cant") != 0 && Cod(mat, "StocRezolvat") == 1)
            ++n;
    Editeaza(l);
    l->FieldByName("RezCmdIni")->SetAsLargeInt(n);
    Posteaza(l);
}

// ---- leaving a client order with launched lines

bool TFrmComenzi::ExistaRezervare()
{
    // True means that no article is found whose need and reservation differ, so an order without
    // launched lines linked to a project also gives true.
    const String cmd = IntToStr(HI("CodComanda"));
    const String linii = "from <OWNER>.comanda1 c1 where c1.codcomanda = " + cmd +
                         " and c1.culansare = 1 and COALESCE(c1.codproiect, 0) > 0";
    // The need of a material is its project quantity scaled by the accepted quantity over the
    // root's quantity: 4 per root of 2, with 5 accepted, needs 10. Need and reservation are summed
    // per article over the order, so surplus on one line covers another. Any difference at 5
    // decimals returns a row: 8 reserved, but also 12. Reservations of the line's own article are
    // left out, and NULLIF avoids a division by zero.
    auto q = Deschide(
        "select n.codobiect, round(n.necesar, 5), round(COALESCE(r.rezervat, 0), 5) from (\n"
        " select pn.codobiect, sum(pn.cant * c1.cantacceptat / NULLIF(rad.cant, 0)) as necesar\n"
        " from <OWNER>.comanda1 c1\n"
        " join <OWNER>.proiectnod pn on pn.codproiect = c1.codproiect and COALESCE(pn.tip, 0) >= 3\n"
        " join <OWNER>.proiectnod rad on rad.codproiect = c1.codproiect and COALESCE(rad.nodoriginal, 0) = 0\n"
        " where c1.codcomanda = " +
        cmd +
        " and c1.culansare = 1 and COALESCE(c1.codproiect, 0) > 0\n"
        " group by pn.codobiect) n\n"
        "left join (select r.codobiect, sum(r.rezervatini) as rezervat from <OWNER>.rezervats r\n"
        " where COALESCE(r.codnirstoc, 0) > 0 and COALESCE(r.codobiect, 0) > 0 and r.codcomanda1 in (select "
        "c1.codcomanda1 " +
        linii +
        ")\n"
        " and r.codobiect <> (select c1.codobiect from <OWNER>.comanda1 c1 where c1.codcomanda1 = r.codcomanda1)\n"
        " group by r.codobiect) r on r.codobiect = n.codobiect\n"
        "where round(COALESCE(n.necesar, 0), 5) <> round(COALESCE(r.rezervat, 0), 5)");
    return q->IsEmpty();
}

void TFrmComenzi::CheckCmdLansRezStoc()
{
    // Applies to type 18 with CmdLansRezStoc on; in other cases leaving goes ahead without running
    // the query.
    if (TipDoc() != 18 || !CmdLansRezStoc || !Modul() || !Antet() || !Antet()->Active())
        return;
    if (ExistaRezervare())
        return;
    // Any answer but Yes raises the silent abort exception, which stops the caller's closing
    // steps; the caller must not swallow it and carry on.
    if (MultiLangMsgDlg("Exista produse fara rezervare\r\rVrei totusi sa iesi de pe document  ?", String(),
                        mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        Abort();
}
