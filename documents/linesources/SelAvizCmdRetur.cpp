// A returned input line: the new output line is marked with the input document and its custody and delivered
// from exactly the stock position of that input line, into the output document's delivery tables; a firm that
// returns at the last changed price first receives the article again at its reference price when the two differ.
#include "documents/linesources/SelAvizCmd.h"
#include "documents/linesources/SelAvizCmdLegaturi.h"
#include "documents/linesources/SelAvizCmdSql.h"

#include "documents/linesources/ReceptieRetur.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/CRelatieUM.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Strings.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

using selaviz::Camp;
using selaviz::Constanta;

namespace
{
// The input line given back, its reception and its stock position.
String SqlLinieReturnata(int64_t CodIntr1)
{
    // The inner joins require a reception and a stock position, so an input line without them
    // yields no record at all, while serial and unit are optional. A missing or 0 unit ratio
    // becomes 1, because the value is used later as a multiplier. The VAT percentage is asked for
    // with the year and month columns of the input document.
    return "SELECT i.nrdoc, to_char(i.datadoc, 'DD.MM.YYYY') datadoc, n.gest CodGest, ns.tg TG, ns.furn Furn, "
           "nse.codnirser, nse.codserie, i1.custodie, ns.codioart, ns.pret pretinreg, ns.adaos, "
           "CASE WHEN COALESCE(um1.raport, 0) = 0 THEN 1 ELSE um1.raport END paritate, ns.codnirstoc, ns.rest, "
           "ns.umsec, ns.codobiect, ns.tva tvaneex, ns.dataachiz, ns.cantum2, ns.D1, ns.D2, ns.D3, " +
           SQL_GETPROCENTTVA(SQL_GETARTOFOBJECT("i1.CODOBIECT") + ", i.an, i.luna") +
           " proctva FROM <OWNER>.intrari1 i1 INNER JOIN <OWNER>.intrari i ON i1.CodIntr = i.CodIntr "
           "INNER JOIN <OWNER>.nir n ON n.CodIntr = i.CodIntr "
           "INNER JOIN <OWNER>.nirstoc ns ON ns.CodNir = n.CodNir AND ns.codintr1 = i1.codintr1 "
           "LEFT JOIN <OWNER>.nirser nse ON nse.CodNirStoc = ns.CodNirStoc "
           "LEFT JOIN <OWNER>.num1 um1 ON um1.CodUM1 = ns.UMSec WHERE i1.CodIntr1 = " +
           IntToStr(CodIntr1);
}

// The first record of the returned line's query; a missing record reads empty and 0.
class TLinieReturnata
{
public:
    explicit TLinieReturnata(int64_t CodIntr1) : q(nullptr)
    {
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(SqlLinieReturnata(CodIntr1));
        q.Open();
    }
    // Null both when the query found nothing and when the column is absent; the typed readers
    // below turn that null into 0, an empty text or an empty variant.
    TField *F(const char *c) { return q.IsEmpty() ? nullptr : q.FindField(c); }
    double N(const char *c)
    {
        TField *f = F(c);
        return f && !f->IsNull() ? f->AsFloat() : 0;
    }
    int64_t I(const char *c)
    {
        TField *f = F(c);
        return f && !f->IsNull() ? f->AsLargeInt() : 0;
    }
    String S(const char *c)
    {
        TField *f = F(c);
        return f ? f->AsString() : String();
    }
    Variant V(const char *c)
    {
        TField *f = F(c);
        return f ? f->AsVariant() : Variant();
    }

private:
    TQlvDBSQLTable q;
};

double NrCamp(TDataSet *d, const char *c)
{
    TField *f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

bool GestiuneaApartineSubunitatii(int64_t CodGest)
{
    // The lookup moves the cursor of the shared stores table. Without session constants or without
    // the store the answer is false, which stops the delivery.
    TDataSet *g = KConst ? KConst->GetNGest() : nullptr;
    if (!g || !g->FindKey({Variant(static_cast<long long>(CodGest))}))
        return false;
    return g->FieldByName("CodSubunit")->AsLargeInt() == g_SubunitateDoc;
}

} // namespace

void TESelAvizCmd::LivrareRetur()
{
    // There are two stages: the output line is marked whatever happens later, then the delivery is
    // written only if every test below passes. An early return therefore keeps the marks but adds
    // no delivery row. The document row is put in edit here and is not posted by this method.
    TDataSet *d = DocTbl, *v = ViewNesosite;
    auto D = [d](int32_t p) { return Camp(d, p); };
    TLinieReturnata tae(D(fDoc_CodLinieDocImp)->AsLargeInt());

    TryToEdit(d);
    if (TField *info = d->FindField("INFODOCRETUR"))
        info->SetAsString(QlvMachete[2].Prefix + tae.S("nrdoc") + "/" + tae.S("datadoc"));
    if (TField *cust = d->FindField("CUSTODIEINTRARE"))
    {
        // A missing custody reads 0 and leaves the VAT as it is. Only the value 1 clears the
        // percentage, and only when the view has the CodTVA column.
        cust->SetAsLargeInt(tae.I("custodie"));
        // goods held in custody carry no VAT of this document
        if (cust->AsLargeInt() == 1 && D(fDoc_ProcTVA) && v->FindField("CodTVA"))
            D(fDoc_ProcTVA)->SetAsFloat(0);
    }
    const int64_t obiect = D(fDoc_CodObiect) ? D(fDoc_CodObiect)->AsLargeInt() : 0;
    int rel = 0;
    double coef = 1;
    if (KConst)
    {
        const int64_t art = GetArtOfObject(obiect, KConst);
        if (art != 0 && KConst->SetRecordNart(art))
        {
            // The relation and the coefficient are kept for CANTUM1 further down. The coefficient
            // is a product, so parities 2, 3 and 1 give 6, and one missing parity gives 0.
            TMemTable *a = KConst->GetNArt();
            rel = int(NrCamp(a, "RelatieUM1"));
            coef = NrCamp(a, "ParitateD1") * NrCamp(a, "ParitateD2") * NrCamp(a, "ParitateD3");
        }
        if (D(fDoc_Rotunjire) && KConst->SetRecordNartObj(obiect))
            if (TField *rv = KConst->GetNArtObj()->FindField("RotValuta"))
                D(fDoc_Rotunjire)->SetAsVariant(rv->AsVariant());
    }

    // ---- the delivery from the returned stock position
    if (!IesiriDB || !D(fDoc_TipLinie) || D(fDoc_TipLinie)->AsString() != "=")
        return;
    // Both codes come from the returned line, so a query without a record gives 0 here and ends
    // the method before the delivery tables are touched.
    const int64_t ioart = tae.I("codioart"), gest = tae.I("CodGest");
    if (ioart == 0 || gest == 0 || !GestiuneaApartineSubunitatii(gest))
        return;
    TDataSet *lt = IesiriDB->LivrTot, *l1 = IesiriDB->Livr1;
    // The total row of this output line must already exist. The cursor has to stay on it until the
    // end, because CODLIVRTOT is read from it and its prices are written last.
    if (!lt->Locate("CODIESINT1", Variant(d->Fields(0)->AsLargeInt()), {}))
        return;
    const double par = tae.N("paritate"), pretInreg = tae.N("pretinreg"), adaosInreg = tae.N("adaos");
    retur::TotalDinPozitie(lt, l1, gest, ioart, pretInreg, adaosInreg, par);

    const double cant = D(fDoc_Cant) ? D(fDoc_Cant)->AsFloat() : 0;
    const int64_t codNS = tae.I("codnirstoc"), codNSe = tae.I("codnirser");
    // The whole quantity must fit in what is left on the position: with a rest of 5, a line of 6
    // gets no detail row instead of a partial one.
    if (codNS + codNSe <= 0 || cant > tae.N("rest"))
        return;
    l1->Append();
    l1->FieldByName("CODIES1")->SetAsLargeInt(d->Fields(0)->AsLargeInt());
    l1->FieldByName("CODLIVRTOT")->SetAsVariant(lt->FieldByName("CODLIVRTOT")->AsVariant());
    l1->FieldByName("FURN")->SetAsVariant(tae.V("Furn"));
    // These start as the returned position at its recorded price and stay so unless the last price
    // option is on. The detail row and the total below are written from them.
    int64_t poz = codNS, serie = codNSe;
    double pret = pretInreg, adaos = adaosInreg, parTotal = par;
    const bool laUltimulPret = Constanta("ReturLastPU") == 1;
    if (laUltimulPret)
    {
        retur::GetLastModiPret(codNS, codNSe, poz, serie, pret, adaos);
        const TAnLuna luna = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
        // The reference price is looked up for the working month, not for the month of the input
        // document. Without a record for that month no new reception is made.
        if (KConst && KConst->SetRecordNartObj1(obiect, luna.An, luna.Luna))
        {
            const double ref = NrCamp(KConst->GetNArtObj1(), "PretReferinta");
            // A reference of 0 counts as no reference. With a price of 10, a reference of 12 leads
            // to a new reception, and a reference of 10 keeps the existing position.
            if (ref != 0 && ref != pret)
            {
                // Object, unit, parity and price come from the output line, while TG, supplier and
                // serial codes come from the returned input line.
                retur::TReceptieNoua r;
                r.CodObiect = obiect;
                r.Paritate = D(fDoc_Paritate) ? D(fDoc_Paritate)->AsFloat() : 1;
                r.UM = D(fDoc_UM) ? D(fDoc_UM)->AsVariant() : Variant();
                r.PretLinie = D(fDoc_Pret) ? D(fDoc_Pret)->AsFloat() : 0;
                r.PretReferinta = ref;
                r.TG = tae.V("TG");
                r.Furn = tae.V("Furn");
                r.CodNirSer = codNSe;
                r.CodSerie = tae.I("codserie");
                const retur::TPozitieNoua p = retur::MakeReceptieNoua(r);
                // From here on the delivery leaves from the new position. The serial position is
                // replaced only when the returned line had one, and a markup of 0 makes PRETACHIZ
                // equal to PRETINREG.
                poz = p.NirStoc;
                if (codNSe != 0)
                    serie = p.NirSer;
                pret = p.Pret;
                adaos = 0;
                // the new position's price already is per line unit
                parTotal = 1;
            }
        }
    }
    // A code of 0 means no such position, so the column is left unset and no 0 is written as a
    // key.
    if (poz != 0)
        l1->FieldByName("CODNIRSTOC")->SetAsLargeInt(poz);
    if (serie != 0)
        l1->FieldByName("CODNIRSER")->SetAsLargeInt(serie);
    l1->FieldByName("CANT")->SetAsFloat(cant);
    if (rel != 0)
        l1->FieldByName("CANTUM1")->SetAsFloat(GetSpecificCantUM1(0, 0, true, true, rel, tae.N("D1"), tae.N("D2"),
                                                                  tae.N("D3"), cant, coef));
    if (!IesiriDB->Livr->IsEmpty())
        l1->FieldByName("CODLIVR")->SetAsVariant(IesiriDB->Livr->Fields(0)->AsVariant());
    l1->FieldByName("UMSEC")->SetAsVariant(tae.V("umsec"));
    l1->FieldByName("PARITATE")->SetAsVariant(D(fDoc_Paritate) ? D(fDoc_Paritate)->AsVariant() : Variant());
    l1->FieldByName("CODIOART")->SetAsLargeInt(ioart);
    l1->FieldByName("CODOBIECT")->SetAsVariant(tae.V("codobiect"));
    l1->FieldByName("TIPLINIE")->SetAsString(D(fDoc_TipLinie)->AsString());
    l1->FieldByName("GEST")->SetAsLargeInt(gest);
    // one meaning per column whichever price the line is returned at: recorded, without markup, markup
    l1->FieldByName("PRETINREG")->SetAsFloat(pret);
    // With a price of 12 and a markup of 2, the price without markup is 10.
    l1->FieldByName("PRETACHIZ")->SetAsFloat(pret - adaos);
    l1->FieldByName("ADAOS")->SetAsFloat(adaos);
    l1->FieldByName("DATAACHIZ")->SetAsVariant(tae.V("dataachiz"));
    l1->FieldByName("PROCTVA")->SetAsFloat(tae.N("proctva"));
    l1->FieldByName("TVANEEX")->SetAsFloat(tae.N("tvaneex"));
    if (tae.N("cantum2") != 0 && v->FindField("CantUM2"))
    {
        // The second unit is split in proportion to the taken quantity: with Preluat 2, Cant 6 and
        // CantUM2 4 the row gets 2 * 4 / (6 + 2) = 1. A sum of 0 is skipped, as it would be the
        // divisor.
        const double q = v->FindField("Cant") ? NrCamp(v, "Cant") : NrCamp(v, "CantAcceptat");
        const double preluat = NrCamp(v, "Preluat");
        if (q + preluat != 0)
            l1->FieldByName("CANTUM2")->SetAsFloat(QlvRound(preluat * NrCamp(v, "CantUM2") / (q + preluat), 2));
    }
    l1->Post();
    TryToEdit(lt);
    if (laUltimulPret)
    {
        // The total's price is brought to the line's unit: 10 with a parity of 12 gives 120, while
        // after a new reception the factor is 1. Without the last price option this method does
        // not rewrite the total's prices itself.
        lt->FieldByName("PRETINREG")->SetAsFloat(pret * parTotal);
        lt->FieldByName("PRETACHIZ")->SetAsFloat((pret - adaos) * parTotal);
    }
    lt->FieldByName("STOCREZOLVAT")->SetAsInteger(1);
    lt->Post();
}
