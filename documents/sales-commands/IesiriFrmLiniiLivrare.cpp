// The sales window's rework of its lines and deliveries in the working tables: one line and one delivery group
// per stock position of a custody delivery note, negative lines of the generic equivalents of the document's
// articles with their own receptions, and the stock check before a delivery group with red positions changes.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Menus.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
void PostDacaEditat(TDataSet *d)
{
    // Calling Post on a dataset that is only browsing is an error in this kind of dataset, so the
    // state is tested first.
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// The values of a row, every field but the key (the first).
std::vector<Variant> RandFaraCheie(TDataSet *d)
{
    // This relies on the key being field 0. The values are copied into the vector, so they survive
    // the cursor moving to the appended row.
    std::vector<Variant> v;
    for (int i = 1; i < d->FieldCount(); ++i)
        v.push_back(d->Fields(i)->Value());
    return v;
}

// Appends a row with those values; the new row keeps the key its table gave it, and stays in insert.
void AdaugaCopie(TDataSet *d, const std::vector<Variant> &Valori)
{
    // Value i goes to field i + 1, the reverse of the reading above, so the values must come from
    // a table with the same fields. The caller changes what differs and then posts.
    d->Append();
    for (size_t i = 0; i < Valori.size(); ++i)
        d->Fields(int(i) + 1)->SetValue(Valori[i]);
}

bool Gaseste(TDataSet *d, const char *Camp, int64_t Cod)
{
    return d->Locate(Camp, Variant(static_cast<long long>(Cod)), {});
}

// A clone cursor walked unfiltered; its filter is back as it was on every exit.
class TClonaNefiltrata
{
public:
    explicit TClonaNefiltrata(TQlvDBTable *Tabela)
        : C(Tabela->Clone()), Filtru(C->Filter()), Filtrat(C->Filtered())
    {
        C->SetFiltered(false);
    }
    ~TClonaNefiltrata()
    {
        // Only the filter is put back. The clone's position is left where the walk ended, and C is
        // not deleted here.
        C->SetFilter(Filtru);
        C->SetFiltered(Filtrat);
    }
    // A copy would put the same filter back a second time, possibly while the first object is
    // still walking the clone.
    TClonaNefiltrata(const TClonaNefiltrata &) = delete;
    TClonaNefiltrata &operator=(const TClonaNefiltrata &) = delete;
    // C must stay declared before Filtru and Filtrat: members are initialised in declaration
    // order, and both of them are read through C.
    TMemTable *C;

private:
    String Filtru;
    bool Filtrat;
};

double Unu(double Paritate)
{
    // An unset parity of 0 counts as 1, so the result can be used as a divisor.
    return Paritate == 0 ? 1 : Paritate;
}
} // namespace

// ---- one line and one delivery group per stock position of a custody delivery note ----

void TFrmIesiri::ExpandNrLiniiDoc()
{
    // Each position is carved out of its group and line until the group holds no more than the
    // position at hand. With a line and group of 10 and positions of 4 and 6, the first pass
    // leaves 6 on the old pair and makes a new pair of 4; the second finds 6 against 6 and only
    // copies the prices.
    TIesiriDB *m = Modul();
    TClonaNefiltrata cLivr1(m->Livr1), cLivrTot(m->LivrTot), cIesiri1(m->Iesiri1);
    TMemTable *p = cLivr1.C, *g = cLivrTot.C, *l = cIesiri1.C;
    // the positions first: a split moves a position to another line and group, which a cursor ordered by them
    // would see again
    std::vector<int64_t> pozitii;
    for (p->First(); !p->Eof(); p->Next())
        if (p->Fields(fLIVR1_Cant)->AsFloat() > 0)
            pozitii.push_back(p->Fields(fLIVR1_CodLivr1)->AsLargeInt());
    for (const int64_t cod : pozitii)
    {
        // The three searches go from position to group to line and leave each clone on its row,
        // which the rest of the pass relies on. They are repeated for every position because an
        // earlier split moved the cursors; a broken chain skips the position.
        if (!Gaseste(p, "CodLivr1", cod) || !Gaseste(g, "CodLivrTot", p->Fields(fLIVR1_CodLivrTot)->AsLargeInt()) ||
            !Gaseste(l, "CodIes1", g->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt()))
            continue;
        // A line for which this test holds keeps its quantity, its group and its prices.
        if (LinieAvizIesireStinsa(l->Fields(fIESIRI1_Codies1)->AsLargeInt()))
            continue;
        const double cant = p->Fields(fLIVR1_Cant)->AsFloat();
        // The position covers the whole remaining group, so no split is needed and the group just
        // takes the position's two prices.
        if (g->Fields(fLIVRTOT_Cant)->AsFloat() <= cant)
        {
            g->Edit();
            g->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(p->Fields(fLIVR1_PretAchiz)->AsFloat());
            g->Fields(fLIVRTOT_PretInreg)->SetAsFloat(p->Fields(fLIVR1_PretInreg)->AsFloat());
            g->Post();
            continue;
        }
        // the split: the group and its line give the position's quantity to a new group and a new line
        for (TDataSet *d : std::initializer_list<TDataSet *>{m->Iesiri1, m->LivrTot, m->Livr1})
            PostDacaEditat(d);
        // The tables and their clones have edit states of their own, so both are posted before the
        // split reads and changes quantities.
        PostDacaEditat(l);
        PostDacaEditat(g);
        PostDacaEditat(p);
        // The old group is reduced before it is copied, and the copy's quantity is then
        // overwritten, so the two still add up to the original: 10 becomes 6 and 4.
        g->Edit();
        g->Fields(fLIVRTOT_Cant)->SetAsFloat(g->Fields(fLIVRTOT_Cant)->AsFloat() - cant);
        g->Post();
        AdaugaCopie(g, RandFaraCheie(g));
        g->Fields(fLIVRTOT_Cant)->SetAsFloat(cant);
        g->Post();
        // After the append the clone stands on the new group, and its key is kept for finding it
        // again once the new line exists.
        const int64_t grupNou = g->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();

        // The old line's code is read now because the clone moves to the new line further down,
        // while the link is searched by the old code.
        const int64_t linie = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
        l->Edit();
        l->Fields(fIESIRI1_Cant)->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat() - cant);
        // The value is recomputed from the reduced quantity. At a price of 5, the line of 10 split
        // by 4 keeps 6 × 5 = 30 and the new line gets 4 × 5 = 20.
        l->Fields(fIESIRI1_Valoare)->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat() * l->Fields(fIESIRI1_Pu)->AsFloat());
        l->Post();
        // It stays empty when the links are closed or the line has none, and then the new line
        // gets no link either.
        std::vector<Variant> legatura;
        TDataSet *il = m->IesLink;
        if (il->Active() && Gaseste(il, "CodIes1", linie))
        {
            il->Edit();
            il->FieldByName("Cant")->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat());
            il->Post();
            // All fields are taken from the first on, unlike in RandFaraCheie, because the line's
            // code is replaced explicitly in the new link.
            for (int i = 0; i < il->FieldCount(); ++i)
                legatura.push_back(il->Fields(i)->Value());
        }
        AdaugaCopie(l, RandFaraCheie(l));
        l->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
        l->Fields(fIESIRI1_Valoare)->SetAsFloat(cant * l->Fields(fIESIRI1_Pu)->AsFloat());
        l->Post();
        const int64_t linieNoua = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
        if (!legatura.empty())
        {
            il->Append();
            for (size_t i = 0; i < legatura.size(); ++i)
                il->Fields(int(i))->SetValue(legatura[i]);
            // These two come after the loop, which has just copied the old line's code and its
            // remaining quantity into the new link.
            il->FieldByName("CodIes1")->SetAsLargeInt(linieNoua);
            il->FieldByName("Cant")->SetAsFloat(cant);
            il->Post();
        }
        // The group is searched again by its key, since writing the lines may have moved the
        // cursor. Until now the new group carried the old line's code, because the new line had no
        // key yet.
        Gaseste(g, "CodLivrTot", grupNou);
        g->Edit();
        g->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linieNoua);
        g->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(p->Fields(fLIVR1_PretAchiz)->AsFloat());
        g->Fields(fLIVRTOT_PretInreg)->SetAsFloat(p->Fields(fLIVR1_PretInreg)->AsFloat());
        g->Post();
        // The position moves last, when both new keys exist, and its two codes change together so
        // that it never points to a line and a group of different pairs.
        p->Edit();
        p->Fields(fLIVR1_CodIes1)->SetAsLargeInt(linieNoua);
        p->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(grupNou);
        p->Post();
    }
}

// ---- negative lines of the generic equivalents ----

void TFrmIesiri::AduGenericeClick(TObject *)
{
    InlocuiesteCuGenerice();
}

int64_t TFrmIesiri::GetGeneric(int64_t CodObiect, double &Paritate, double &ParitateGeneric)
{
    // It returns 0 when no generic shares a group with the object, and then leaves both parities
    // as the caller set them. If several rows match, the first one is used. A generic object can
    // get its own code back.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // NECHIV is joined to itself: E1 is the row of the given object, E2 the row marked as generic
    // in the same CODGRUPA.
    q.SetSQLText("SELECT \r  E1.CODOBIECT, \r  E1.PARITATE, \r  E2.CODOBIECT AS CODOBIECT_GENERIC, \r  E2.PARITATE AS "
                 "PARITATE_GENERIC \rFROM \r  <OWNER>.NECHIV E1, \r  <OWNER>.NECHIV E2 \rWHERE \r  E1.CODOBIECT = " +
                 IntToStr(CodObiect) + "\r" + "  AND E1.CODGRUPA = E2.CODGRUPA \r" + "  AND E2.GENERIC = 1");
    q.Open();
    if (q.IsEmpty())
        return 0;
    Paritate = q.FieldByName("PARITATE")->AsFloat();
    ParitateGeneric = q.FieldByName("PARITATE_GENERIC")->AsFloat();
    return q.FieldByName("CODOBIECT_GENERIC")->AsLargeInt();
}

void TFrmIesiri::InlocuiesteCuGenerice()
{
    // The command first requires every delivery group to be resolved, then sums the lines per
    // generic, and only then appends the negative lines. The separate passes keep the new lines
    // out of the walk that computes the sums.
    TIesiriDB *m = Modul();
    {
        TClonaNefiltrata g(m->LivrTot);
        for (g.C->First(); !g.C->Eof(); g.C->Next())
            if (g.C->Fields(fLIVRTOT_StocRezolvat)->AsInteger() == 0)
            {
                Eroare("``Rezolva intai livrarile din stoc");
                return;
            }
    }
    struct TCumul
    {
        double Cant = 0, Valoare = 0;
    };
    // in the order the generics are first met
    std::vector<std::pair<int64_t, TCumul>> generice;
    {
        // The block ends before the lines are added, so the clone's filter is already back when
        // the table starts to change.
        TClonaNefiltrata cl(m->Iesiri1);
        TMemTable *l = cl.C;
        for (l->First(); !l->Eof(); l->Next())
        {
            const int64_t obiect = l->Fields(fIESIRI1_Codobiect)->AsLargeInt();
            double paritate = 0, paritateGeneric = 0;
            const int64_t generic = GetGeneric(obiect, paritate, paritateGeneric);
            // Objects without a generic are left out, and so are lines already on the generic,
            // which would otherwise be counted as equivalents of themselves.
            if (generic == 0 || generic == obiect)
                continue;
            auto it = std::find_if(generice.begin(), generice.end(), [&](const auto &e) { return e.first == generic; });
            if (it == generice.end())
                it = generice.insert(generice.end(), {generic, TCumul()});
            // With a parity of 2 for the generic and 4 for the article the factor is 0.5, so a
            // line of 10 adds 5 to the generic's quantity.
            const double factor = Unu(paritateGeneric) / Unu(paritate);
            it->second.Cant += l->Fields(fIESIRI1_Cant)->AsFloat() * factor;
            it->second.Valoare += l->Fields(fIESIRI1_Valoare)->AsFloat() * factor;
        }
    }
    // the line events skip their questions while the lines are added
    struct TImport
    {
        // The earlier value is kept and put back on every exit, so a caller that had already
        // raised the flag finds it still raised.
        bool &F, Era;
        explicit TImport(bool &f) : F(f), Era(f) { F = true; }
        ~TImport() { F = Era; }
    } import(flgFromImport);
    TDataSet *l = m->Iesiri1;
    for (const auto &[generic, cumul] : generice)
    {
        // The calls also place KConst on the generic's records, which are read below; a generic
        // that cannot be loaded is skipped without stopping the others.
        if (!KConst || !KConst->SetRecordNartObj(generic) || !KConst->SetInfoObiectLuna(generic))
            continue;
        TDataSet *luna = KConst->GetNArtObjLuna();
        // the month's record of the object, then the object's and its article's records
        std::vector<TDataSet *> surse{luna, KConst->GetNArtObj()};
        if (TField *a = KConst->GetNArtObj()->FindField("CodArticol"); a && KConst->SetRecordNart(a->AsLargeInt()))
            surse.push_back(KConst->GetNArt());
        // The first source that has the field wins, even if its value there is null; later sources
        // only serve fields the earlier ones lack.
        auto camp = [&](const char *Nume) -> TField *
        {
            for (TDataSet *d : surse)
                if (TField *f = d->FindField(Nume))
                    return f;
            return nullptr;
        };
        auto text = [&](const char *Nume) { TField *f = camp(Nume); return f ? f->AsString() : String(); };
        PostDacaEditat(l);
        l->Append();
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(generic);
        // Only the text "0" gives "="; a type that no source has comes back as empty text and
        // gives "S".
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(text("TipArticol") == "0" ? "=" : "S");
        l->Fields(fIESIRI1_Denobiect)->SetAsString(text("Denumire"));
        // The VAT code, rate and unit come from the month's record alone; a field it does not have
        // leaves the line with what the append gave it.
        if (TField *f = luna->FindField("CodTVA"))
            l->Fields(fIESIRI1_Codtva)->SetValue(f->Value());
        if (TField *f = luna->FindField("Procent"))
            l->Fields(fIESIRI1_Proctva)->SetValue(f->Value());
        if (TField *f = luna->FindField("UmSec"))
            l->Fields(fIESIRI1_Umsec)->SetValue(f->Value());
        if (TField *f = luna->FindField("Den_UM1"))
            l->Fields(fIESIRI1_Denum)->SetValue(f->Value());
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        AfterArticolSelectat(l);
        // Selecting the article may have posted the line, so it is taken back into edit before the
        // quantity.
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        // The sign is turned here: a sum of 5 gives a line of -5.
        l->Fields(fIESIRI1_Cant)->SetAsFloat(-cumul.Cant);
        l->Post();
        // The group is searched only after the line is posted, by the line's key, and no group is
        // created here, so without one there is no reception. The search also places LivrTot for
        // LinkReceptie. A zero quantity is skipped because it is the divisor; a value of 50 over 5
        // gives a price of 10.
        if (cumul.Cant != 0 && Gaseste(m->LivrTot, "CodIesInt1", l->Fields(fIESIRI1_Codies1)->AsLargeInt()))
            LinkReceptie(cumul.Valoare / cumul.Cant);
    }
}

void TFrmIesiri::LinkReceptie(double PretAchiz)
{
    // The caller must leave Iesiri1 on the new line and LivrTot on its group. The records are
    // built as a chain of entry, entry line, NIR, its stock row and delivery position, each posted
    // before the next one because the next stores its key.
    TIesiriDB *m = Modul();
    TDataSet *h = m->IesTable, *l = m->Iesiri1, *g = m->LivrTot;
    // the tables' own reactions may post a row while it is filled: it is taken back into edit
    auto edit = [](TDataSet *d)
    {
        if (d->State() != dsEdit && d->State() != dsInsert)
            d->Edit();
    };
    // Every single write checks the state again, because the write before it may have posted the
    // row.
    auto pune = [&](TDataSet *d, const char *Camp, const Variant &v)
    {
        edit(d);
        d->FieldByName(Camp)->SetValue(v);
    };
    // The key is read by position, so it must stay the first field of these tables.
    auto cod = [](TDataSet *d) { return Variant(static_cast<long long>(d->Fields(0)->AsLargeInt())); };
    const Variant data = h->Fields(fIESIRI_Datadoc)->Value();

    TDataSet *in = m->Intrari;
    in->Append();
    pune(in, "TipDoc", 1);
    pune(in, "Operat", 1);
    pune(in, "Anulat", 0);
    pune(in, "Blocat", 0);
    pune(in, "PrefixDoc", String("F"));
    pune(in, "DataDoc", data);
    pune(in, "Subunitate", h->Fields(fIESIRI_Subunitatea)->Value());
    edit(in);
    in->Post();

    TDataSet *in1 = m->Intrari1;
    in1->Append();
    pune(in1, "CodIntr", cod(in));
    pune(in1, "IndexLocal", 1);
    pune(in1, "CodObiect", l->Fields(fIESIRI1_Codobiect)->Value());
    pune(in1, "TipLinie", String("="));
    pune(in1, "UMSec", l->Fields(fIESIRI1_Umsec)->Value());
    // Without g_AnLuna the entry line takes the year and month of a default TAnLuna.
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna();
    pune(in1, "An", lucru.An);
    pune(in1, "Luna", lucru.Luna);
    pune(in1, "Paritate", 1.0);
    pune(in1, "PretOrig", PretAchiz);
    pune(in1, "PU", PretAchiz);
    pune(in1, "Cant", 0.0);
    edit(in1);
    in1->Post();

    TDataSet *nir = m->NIR;
    nir->Append();
    pune(nir, "CodIntr", cod(in));
    pune(nir, "TipNir", h->Fields(fIESIRI_Tipdoc)->Value());
    pune(nir, "Operat", 1);
    pune(nir, "Anulat", 0);
    pune(nir, "Blocat", 0);
    pune(nir, "DataNir", data);
    pune(nir, "Gest", g->Fields(fLIVRTOT_Gest)->Value());
    edit(nir);
    nir->Post();

    TDataSet *st = m->NIRSTOC;
    st->Append();
    pune(st, "CodNir", cod(nir));
    pune(st, "DataAchiz", nir->FieldByName("DataNir")->Value());
    pune(st, "TipDocAchiz", 1);
    pune(st, "CodIntr1", cod(in1));
    // The received quantity is 0, as on the entry line; the negative quantity appears only on the
    // delivery position below.
    pune(st, "CantNir", 0.0);
    pune(st, "UMSec", in1->FieldByName("UMSec")->Value());
    pune(st, "CodObiect", in1->FieldByName("CodObiect")->Value());
    pune(st, "CodIoArt", g->Fields(fLIVRTOT_CodIoArt)->Value());
    pune(st, "Paritate", 1.0);
    pune(st, "Pret", PretAchiz);
    pune(st, "Adaos", 0.0);
    // TVA is written only when the IoArt record is found and its AreTVANeex is 1, and as a
    // fraction: a rate of 19 becomes 0.19. Otherwise the field keeps what the append gave it, and
    // the position copies that.
    TQlvDBMemTable io(nullptr);
    if (GetRecordIoArt(g->Fields(fLIVRTOT_CodIoArt)->AsLargeInt(), io, 0, 0) && !io.IsEmpty())
        if (TField *t = io.FindField("AreTVANeex"); t && t->AsInteger() == 1)
            pune(st, "TVA", l->Fields(fIESIRI1_Proctva)->AsFloat() / 100);
    edit(st);
    st->Post();

    TDataSet *p = m->Livr1;
    auto v = [](TDataSet *d, int Camp) { return d->Fields(Camp)->Value(); };
    // The values are all read before the position is appended, so reactions to the writes cannot
    // change what is still to be written. The quantity is the line's, hence negative, for example
    // -5.
    const std::pair<int, Variant> pozitie[] = {
        {fLIVR1_CodLivr, v(m->Livr, 0)},
        {fLIVR1_CodLivrTot, v(g, fLIVRTOT_CodLivrTot)},
        {fLIVR1_CodIes1, v(l, fIESIRI1_Codies1)},
        {fLIVR1_Gest, v(g, fLIVRTOT_Gest)},
        {fLIVR1_CodIOArt, v(g, fLIVRTOT_CodIoArt)},
        {fLIVR1_CodObiect, v(g, fLIVRTOT_CodObiect)},
        {fLIVR1_CodNirStoc, cod(st)},
        {fLIVR1_CodNirSer, 0},
        {fLIVR1_Cant, v(l, fIESIRI1_Cant)},
        {fLIVR1_UmSec, st->FieldByName("UMSec")->Value()},
        {fLIVR1_Paritate, 1.0},
        {fLIVR1_PretInreg, PretAchiz},
        {fLIVR1_PretAchiz, PretAchiz},
        {fLIVR1_ProcTVA, v(l, fIESIRI1_Proctva)},
        {fLIVR1_TVANeex, st->FieldByName("TVA")->Value()},
    };
    p->Append();
    for (const auto &[camp, valoare] : pozitie)
    {
        edit(p);
        p->Fields(camp)->SetValue(valoare);
    }
    edit(p);
    p->Post();

    // The group is marked resolved only once its position is posted. InlocuiesteCuGenerice stops
    // on groups where StocRezolvat is 0, so this mark lets it run again later.
    pune(g, "PretAchiz", PretAchiz);
    pune(g, "PretInreg", PretAchiz);
    pune(g, "StocRezolvat", 1);
    edit(g);
    g->Post();
}

// ---- a delivery group with red positions changes only when the stock stays positive ----

void TFrmIesiri::CheckAfectareCoerentaStoc(TDataSet *DataSet, bool &Afectare)
{
    // The answer is set first, so the caller gets a defined value on every path, including the
    // early return for invoice type 13.
    Afectare = false;
    TIesiriDB *m = Modul();
    if (m->IesTable->Fields(fIESIRI_Tipfactura)->AsInteger() == 13)
        return;
    // The filter is put on a clone, so the cursor and filter of Livr1, which the window works
    // with, stay as they are.
    TMemTable c(nullptr);
    c.CloneCursor(*m->Livr1);
    c.SetFilter("CODLIVRTOT = " + IntToStr(DataSet->FieldByName("CodLivrTot")->AsLargeInt()));
    c.SetFiltered(true);
    const int32_t tip = TipDoc();
    // The walk stops at the first position that would bring the stock below zero, so the user sees
    // one message however many positions are affected.
    for (c.First(); !c.Eof(); c.Next())
        if (StocNegativLaStergereLivr1Rosu(c.Fields(fLIVR1_CodLivr1)->AsLargeInt(), tip) == 1)
        {
            Afectare = true;
            Eroare("``Stergerea sau modificarea acestei livrari ar duce la stocuri negative");
            return;
        }
}
