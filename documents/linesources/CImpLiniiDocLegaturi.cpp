// What returned lines carry of their source document besides themselves: the group and total discounts that
// applied to them, and their links to the order lines and delivery-note lines they served.
#include "documents/linesources/CImpLiniiDoc.h"
#include "documents/linesources/CImpLiniiDocCampuri.h"

#include "documents/inputs/NIntrariDB.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/text/Texte1.h"
#include "nomenclatures/NContDB.h"
#include "platform/rtl/Strings.h"
#include "tools/QlvToolsProc.h"

#include <memory>

using namespace implinii;

namespace
{
// Completes a line already copied into FDocDest with the discounts and links of its source. The
// discount steps pick the destination types and share PreiaDiscountSursa, which rereads the whole
// source document in line order, appends discount lines and returns to the copied line. The link
// steps find or append a link row, store the quantity in it and write the linked document's number
// on the line. They all work from the current records of FManLinii and FDocDest, which must
// therefore stand on the same line, and take the first field of FDocDest as the line's key.
String FaraCriteriu()
{
    return Ml1 && Ml1->mlDiscountDistribuitPeGrupulDeArticolePrecedent
               ? Ml1->mlDiscountDistribuitPeGrupulDeArticolePrecedent->Text()
               : String("Discount distribuit pe grupul de articole precedent");
}

using qlvtools::OpenSql;

bool IncepeCu(TDataSet *v, std::initializer_list<const char *> Tipuri)
{
    // Only the first character of the type is compared, so longer types pass as well; an empty
    // type matches nothing.
    const String t = v->FieldByName("TipLinie")->AsString();
    for (const char *p : Tipuri)
        if (LeftStr(t, 1) == p)
            return true;
    return false;
}

// The imported line in the source lines, then past it and the rest of its group; false when it is not there.
bool DupaGrup(TDataSet *v, int64_t IndexLocal)
{
    for (v->First(); !v->Eof(); v->Next())
        if (v->FieldByName("IndexLocal")->AsLargeInt() == IndexLocal)
            break;
    if (v->Eof())
        return false;
    // The group is the run of '=' and 'S' lines from the imported one on. For the types =, S, G, T
    // the cursor stops on G, or at the end if nothing follows.
    while (!v->Eof() && IncepeCu(v, {"=", "S"}))
        v->Next();
    return true;
}

// The link row of a document line to a linked line; appended with the two keys when there is none.
void RandLegatura(TDataSet *Link, const char *CampLinie, int64_t Linie, const char *CampLegat, int64_t Legat, bool &Nou)
{
    // The row is left in edit or insert state: the caller sets the quantity and posts. Finding an
    // existing pair first means that repeating the copy replaces the quantity instead of adding a
    // second link.
    Nou = true;
    for (Link->First(); !Link->Eof(); Link->Next())
        if (Link->FieldByName(CampLinie)->AsLargeInt() == Linie && Link->FieldByName(CampLegat)->AsLargeInt() == Legat)
        {
            Nou = false;
            Link->Edit();
            return;
        }
    Link->Append();
    Link->FieldByName(CampLegat)->SetAsLargeInt(Legat);
    Link->FieldByName(CampLinie)->SetAsLargeInt(Linie);
}

// An empty text, as the lookups below return for a missing document, never gets into the list.
void AdaugaOdata(TStringList *Lista, const String &Text)
{
    if (!Text.isEmpty() && Lista->IndexOf(Text) < 0)
        Lista->Add(Text);
}
} // namespace

// ---- discounts ----

void TImportLiniiDoc::PreiaDiscountSursa(bool Iesiri)
{
    TDataSet *m = FManLinii, *d = FDocDest;
    const String codDoc = IntToStr(m->FieldByName("CodDoc")->AsLargeInt());
    auto linii = OpenSql(Iesiri ? "SELECT * FROM <OWNER>.IESIRI1 WHERE CODIES = " + codDoc + " ORDER BY INDEXLOCAL"
                                : "SELECT * FROM <OWNER>.INTRARI1 WHERE CODINTR = " + codDoc + " ORDER BY INDEXLOCAL");
    std::unique_ptr<TQlvDBSQLTable> criterii;
    // Criteria are read for output documents only; for inputs the pointer stays null and
    // denCriteriu gives the general text.
    if (Iesiri)
        criterii = OpenSql("SELECT CODCRITERIU, DENCRITERIU FROM <OWNER>.CRITERIIDISC");
    TDataSet *v = linii.get();
    const int64_t index = m->FieldByName("IndexLocal")->AsLargeInt();
    // The discounts are appended after the imported line; the steps after them go on on that line.
    const int64_t linie = d->Fields()[0]->AsLargeInt();

    auto denCriteriu = [&](int64_t Criteriu)
    {
        if (Criteriu != 0 && criterii && criterii->Locate("CODCRITERIU", Variant(Criteriu)))
            return "Discount : " + criterii->FieldByName("DENCRITERIU")->AsString();
        return FaraCriteriu();
    };
    auto preiaCaDiscGrup = [&]
    {
        d->Append();
        // A total discount of the source is also written as a 'G' line, since both passes below
        // use this same step.
        Scrie(d, fDoc_TipLinie, Variant(String("G")));
        d->Post();
        d->Edit();
        Scrie(d, fDoc_DenUM, Variant(String("%")));
        // Looked up with FindField because the source table may lack the column; an empty value is
        // then written and no account symbol follows.
        TField *cont = v->FindField("ContDiscount");
        const int64_t codCont = cont && !cont->IsNull() ? cont->AsLargeInt() : 0;
        ScrieNume(d, "CONTDISCOUNT", cont ? cont->AsVariant() : Variant());
        int64_t criteriu = 0;
        if (Iesiri)
            if (TField *c = v->FindField("CodCriteriu"))
            {
                criteriu = c->IsNull() ? 0 : c->AsLargeInt();
                ScrieNume(d, "CODCRITERIU", c->AsVariant());
            }
        Scrie(d, fDoc_DenObiect, Variant(criteriu != 0 ? denCriteriu(criteriu) : FaraCriteriu()));
        if (codCont != 0)
            Scrie(d, fDoc_SimbolContServ, Variant("(" + GetSimbolCont(codCont) + ")"));
        Scrie(d, fDoc_Cant, v->FieldByName("Cant")->AsVariant());
        d->Post();
        if (Iesiri)
            Discounturi = true;
    };

    // The group discounts right after the line's group, then every total discount after the line.
    if (DupaGrup(v, index))
    {
        // Total discounts are stepped over here because the second pass takes them; copying them
        // now would double them. If G, T, G, = and T follow the group, this pass copies the two G
        // lines and stops at =, and the next one copies the two T lines.
        while (!v->Eof() && IncepeCu(v, {"G", "T"}))
        {
            if (v->FieldByName("TipLinie")->AsString() == "G")
                preiaCaDiscGrup();
            v->Next();
        }
        // Back to the same starting point after the group, so that the T lines already passed are
        // seen too.
        DupaGrup(v, index);
        for (; !v->Eof(); v->Next())
            if (v->FieldByName("TipLinie")->AsString() == "T")
                preiaCaDiscGrup();
    }
    // Appending moved the destination cursor to the last discount.
    d->Locate(d->Fields()[0]->FieldName(), Variant(linie));
}

void TImportLiniiDoc::PreiaDiscount_uri(TPasPreluare &)
{
    if (TipIn(FTipDocDestinatie, {19, 20, 21, 22, 26}))
        PreiaDiscountSursa(true);
}

void TImportLiniiDoc::PreiaDiscount_uri_Intr(TPasPreluare &)
{
    if (TipIn(FTipDocDestinatie, {1, 2, 3}))
        PreiaDiscountSursa(false);
}

// ---- links of returned lines ----

String TImportLiniiDoc::GetInfoComanda(int64_t CodLinieComanda)
{
    auto q = OpenSql("SELECT PREFIXDOC || NRDOC FROM <OWNER>.COMANDA C, <OWNER>.COMANDA1 C1 WHERE C1.CODCOMANDA1 = " +
                     IntToStr(CodLinieComanda) + " AND C.CODCOMANDA = C1.CODCOMANDA");
    return q->Eof() ? String() : q->Fields()[0]->AsString();
}

String TImportLiniiDoc::GetInfoAviz(int64_t CodLinieAviz, double &PretAviz)
{
    // Cleared first so that the caller gets 0, not an old price, when the note line is not found.
    PretAviz = 0;
    auto q = OpenSql("SELECT PREFIXDOC || NRDOC, I1.PU FROM <OWNER>.IESIRI I, <OWNER>.IESIRI1 I1 WHERE I1.CODIES1 = " +
                     IntToStr(CodLinieAviz) + " AND I.CODIES = I1.CODIES");
    if (q->Eof())
        return String();
    PretAviz = q->Fields()[1]->AsFloat();
    return q->Fields()[0]->AsString();
}

void TImportLiniiDoc::PreiaLegaturiIntrari(TPasPreluare &)
{
    // Without the input module, for other destination types or with ReactivareComenziF off, the
    // line keeps no link to its order.
    if (!IntrariDB || !TipIn(FTipDocDestinatie, {1, 2}) || !ReactivareComenziF)
        return;
    TDataSet *d = FDocDest, *link = IntrariDB->IntrLink;
    const int64_t linie = d->Fields()[0]->AsLargeInt();
    const int64_t comanda = FManLinii->FieldByName("CodLinieDocLink")->AsLargeInt();
    bool nou = false;
    RandLegatura(link, "CODINTR1", linie, "CODLINIECOMANDA", comanda, nou);
    TField *c = Camp(d, fDoc_Cant), *p = Camp(d, fDoc_Paritate);
    // The link holds the quantity multiplied by the unit's ratio: 3 units with Paritate 12 are
    // stored as 36. A missing ratio field counts as 1, a missing quantity as 0.
    link->FieldByName("CANT")->SetAsFloat((c ? c->AsFloat() : 0) * (p ? p->AsFloat() : 1));
    link->Post();
    Editeaza(d);
    Scrie(d, fDoc_NrDocLink, Variant(GetInfoComanda(comanda)));
    d->Post();
}

void TImportLiniiDoc::PreiaLegaturiIesiri(TPasPreluare &)
{
    if (!IesiriDB)
        return;
    TDataSet *d = FDocDest, *m = FManLinii, *link = IesiriDB->IesLink;
    const int64_t linie = d->Fields()[0]->AsLargeInt();
    // What this code refers to depends on the branch below: an order line for destinations 19 and
    // 20, a delivery-note line for 26 from 26.
    const int64_t legat = m->FieldByName("CodLinieDocLink")->AsLargeInt();
    TField *c = Camp(d, fDoc_Cant), *p = Camp(d, fDoc_Paritate);
    const double cant = (c ? c->AsFloat() : 0) * (p ? p->AsFloat() : 1);
    bool nou = false;
    if (TipIn(FTipDocDestinatie, {19, 20}))
    {
        if (!ReactivareComenzi)
            return;
        RandLegatura(link, "CODIES1", linie, "CODLINIECOMANDA", legat, nou);
        link->FieldByName("CANT")->SetAsFloat(cant);
        link->Post();
        const String text = GetInfoComanda(legat);
        Editeaza(d);
        ScrieNume(d, "NRDOCLINK", Variant(text));
        d->Post();
        // The lists gather each order and note once over all the copied lines; the note's text
        // comes ready on the source row.
        AdaugaOdata(ListaComenzi.get(), text);
        AdaugaOdata(ListaAvize.get(), m->FieldByName("InfoAviz")->AsString());
    }
    else if (FTipDocDestinatie == 26 && FTipDocImportat == 26)
    {
        double pretAviz = 0;
        const String text = GetInfoAviz(legat, pretAviz);
        RandLegatura(link, "CODIES1", linie, "CODLINIEAVIZ", legat, nou);
        // Price and custody are written only when the link is created; an existing link keeps them
        // and has just its quantity replaced.
        if (nou)
        {
            ScrieNume(link, "PRETAVIZ", Variant(pretAviz));
            ScrieNume(link, "CUSTODIE", m->FieldByName("Custodie")->AsVariant());
        }
        link->FieldByName("CANT")->SetAsFloat(cant);
        link->Post();
        Editeaza(d);
        ScrieNume(d, "NRDOCLINK", Variant(text));
        d->Post();
        AdaugaOdata(ListaAvize.get(), text);
        // The order is reached through the note line, as the source row holds no order line in
        // this case.
        AdaugaOdata(ListaComenzi.get(), GetComandaCLAviz(legat));
    }
}
