// The totals the chosen receipts give the cash-register summary after its lines: the non-cash payments per payment
// type and per card type, the header's discount, the client invoices collected at the register (their obligations
// and settlements, and the receipt counters), the VAT summary of the receipts invoiced apart, and the discounts per
// VAT rate.
#include "retail/takeover/CPrelBonuri.h"
#include "retail/takeover/PrelBonuriCampuri.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace
{
using prelbonuri::Cod;
using prelbonuri::InEditare;
using prelbonuri::Numar;
using prelbonuri::Real;

// Reads sums over the receipts listed in TMP_MANEVRA and merges them into the open sales
// document's datasets in IesiriDB, finding a row by its key and editing it, or in some tables
// appending it. FromQlvRetail decides whether the receipt tables are the retail temporary ones or
// the permanent ones. Most steps add to what the document already holds, so running one twice
// counts its receipts twice; only the discount split per VAT rate starts from zero. The steps that
// read Iesiri1 (discount VAT, discount split, the link from a line to its obligation) need the
// document's lines to be in place first.
void Deschis(TDataSet *d)
{
    if (!d->Active())
        d->Open();
}

// The chosen-receipts condition of a table alias.
String Alese(const char *Alias)
{
    // The leading and trailing spaces matter: callers glue this straight between "WHERE" and
    // "AND". The alias must stand for a table with a CODEMULARE column.
    return String(" EXISTS (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA WHERE CODUNIC = ") + Alias + ".CODEMULARE) ";
}

// A new temporary code below every code the table holds.
int64_t CodNou(TQlvDBTable *d, const char *Camp)
{
    // Starting from 0 makes an empty table, or one with only positive codes, give -1; codes -1 and
    // -4 give -5. Negative codes therefore cannot meet the positive ones already there.
    int64_t minim = 0;
    // The walk uses a clone because PreiaStingere calls this while the table itself stands on an
    // appended row not yet posted, and moving that cursor would disturb the row.
    TDataSet *c = d->Clone();
    for (c->First(); !c->Eof(); c->Next())
        minim = std::min(minim, Cod(c, Camp));
    return minim - 1;
}
} // namespace

String TEPrelBonuri::TabelaPlati() const
{
    // The text carries its own spaces and the alias E2, which Alese and the column lists rely on;
    // changing the alias here breaks the queries built on it.
    return FromQlvRetail ? " <OWNER>.TMP_EMULARE2RETAIL E2 " : " <OWNER>.EMULARE2 E2 ";
}

String TEPrelBonuri::TabelaBonuri() const
{
    return FromQlvRetail ? " <OWNER>.TMP_EMULARERETAIL E " : " <OWNER>.EMULARE E ";
}

String TEPrelBonuri::TabelaLinii() const
{
    return FromQlvRetail ? " <OWNER>.TMP_EMULARE1RETAIL E1 " : " <OWNER>.EMULARE1 E1 ";
}

void TEPrelBonuri::PreiaAlteModuriPlata()
{
    TDataSet *p = IesiriDB->ModPlata;
    Deschis(p);
    // The amount column of the payment table may be called VALOARE or SUMA, so the name is settled
    // once and used for both reading and writing.
    const char *camp = p->FindField("VALOARE") ? "VALOARE" : "SUMA";
    // Type 0 is left out, and so is an empty type, since NULL <> 0 is not true in SQL. Grouping
    // gives one row per type, so each payment row is edited at most once per run.
    auto q = qlvtools::OpenSql("SELECT TIPPLATA, SUM(VALOARE) AS VALOARE FROM" + TabelaPlati() + "WHERE" +
                               Alese("E2") + "AND TIPPLATA <> 0 GROUP BY TIPPLATA");
    for (q->First(); !q->Eof(); q->Next())
    {
        // a payment type the register's model gave no row is dropped
        if (!p->Locate("TipPlata", Numar(Cod(q.get(), "TipPlata"))))
            continue;
        p->Edit();
        // Adds to the amount already in the row: 100.50 there and 20.25 from the receipts give
        // 120.75. Rounding to 6 decimals keeps floating-point residue out of the stored sum.
        p->FieldByName(camp)->SetAsFloat(QlvRound(Real(p, camp) + Real(q.get(), "Valoare"), 6));
        p->Post();
    }
}

void TEPrelBonuri::CentralizareTipCard()
{
    TDataSet *c = IesiriDB->MODPLATA2;
    Deschis(c);
    // Payments are summed per card code before the join with CARDURI, so the join only adds the
    // name and symbol. A code with no CARDURI row drops out, as do payments whose card code is 0
    // or empty.
    auto q = qlvtools::OpenSql("SELECT C.CODCARD, E2.VALOARE, C.DENUMIRE, C.SIMBOL FROM CARDURI C INNER JOIN (SELECT "
                               "CODCARD, SUM(VALOARE) AS VALOARE FROM" +
                               TabelaPlati() + "WHERE" + Alese("E2") +
                               "AND COALESCE(CODCARD, 0) <> 0 GROUP BY CODCARD) E2 ON E2.CODCARD = C.CODCARD");
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t card = Cod(q.get(), "CodCard");
        if (c->Locate("CodCard", Numar(card)))
            c->Edit();
        else
        {
            c->Append();
            c->FieldByName("CodCard")->SetAsLargeInt(card);
            c->FieldByName("Denumire")->SetAsString(q->FieldByName("Denumire")->AsString());
            c->FieldByName("Simbol")->SetAsString(q->FieldByName("Simbol")->AsString());
        }
        // Serves both branches: on a freshly appended row the empty Valoare reads as 0, so the sum
        // starts with this query's amount.
        c->FieldByName("Valoare")->SetAsFloat(QlvRound(Real(c, "Valoare") + Real(q.get(), "Valoare"), 6));
        c->Post();
    }
}

// Takes the VAT out of the VAT-inclusive discount of every document line. The signed amounts are
// summed first and the sign is dropped only at the end, so discounts of opposite sign offset each
// other.
double TEPrelBonuri::SumaTVADisc() const
{
    double s = 0;
    TDataSet *l = IesiriDB->Iesiri1->Clone();
    for (l->First(); !l->Eof(); l->Next())
    {
        const double p = Real(l, "ProcTVA") / 100;
        // A discount of 121 at 21% holds 121 * 0.21 / 1.21 = 21 of VAT; at rate 0 the term is 0.
        s += Real(l, "ValDiscPret") * p / (p + 1);
    }
    return QlvRound(std::fabs(s), 7);
}

void TEPrelBonuri::PreiaDiscount()
{
    // Absolute values are summed here, so discounts of 10 and -5 count as 15. Receipts whose
    // discount rounds to 0.00 are skipped; if none remain, SUM is NULL, Real reads it as 0 and the
    // value field keeps its amount.
    auto q = qlvtools::OpenSql("SELECT SUM(abs(VALOAREDISCOUNT)) AS VALDISC,  SUM(abs(TVADISCOUNT)) AS TVADISC FROM" +
                               TabelaBonuri() + "WHERE" + Alese("E") + "AND ROUND(E.VALOAREDISCOUNT, 2) <> 0");
    TDataSet *h = IesiriDB->IesTable;
    InEditare(h);
    // the summary's own discount fields: the sales form takes them off its value and its cash row, and the save's
    // split per VAT rate writes the same fields
    TField *v = h->Fields(fIESIRI_Valmonetar), *t = h->Fields(fIESIRI_Tvamonetar);
    // Discounts are held as negative amounts: from 0, a total of 15 leaves -15. The VAT beside it
    // comes from the document's lines through SumaTVADisc.
    v->SetAsFloat(QlvRound(v->AsFloat() - Real(q.get(), "ValDisc"), 7));
    t->SetAsFloat(QlvRound(t->AsFloat() - SumaTVADisc(), 7));
}

// Turns one collected client obligation into linked records: a General row, an ObligPIF row
// pointing to it, the document line pointing to that obligation, and a Stingere row pairing it
// with the client's obligation. The order matters because each record needs the code of an earlier
// one.
void TEPrelBonuri::PreiaStingere(TDataSet *q)
{
    TIesiriDB *m = IesiriDB;
    TDataSet *h = m->IesTable;
    const double valoare = Real(q, "Valoare");
    // 1. the record of the obligation the collection creates
    TQlvDBDetailTable *g = m->General;
    Deschis(g);
    // The code is taken before Append and kept, because the obligation below must carry the same
    // one.
    const int64_t general = CodNou(g, "CodGeneral");
    g->Append();
    g->FieldByName("CodGeneral")->SetAsLargeInt(general);
    g->FieldByName("TipDoc")->SetAsInteger(m->TipDocument());
    g->FieldByName("CodDoc")->SetAsLargeInt(Cod(h, "CodIes"));
    g->FieldByName("Moneda")->SetAsInteger(0);
    g->FieldByName("Curs")->SetAsFloat(1);
    g->FieldByName("Semnificatie")->SetAsInteger(400);
    g->Post();
    // 2.
    TQlvDBDetailTable *o = m->ObligPIF;
    Deschis(o);
    o->Append();
    // Only a row that received no code on Append gets one here, so a code the table assigned
    // itself is kept.
    if (Cod(o, "CodObligPIF") == 0)
        o->FieldByName("CodObligPIF")->SetAsLargeInt(CodNou(o, "CodObligPIF"));
    o->FieldByName("CodGeneral")->SetAsLargeInt(general);
    o->FieldByName("Valoare")->SetAsFloat(valoare);
    o->FieldByName("ValoareAfisata")->SetAsFloat(valoare);
    o->FieldByName("CodPart")->SetAsLargeInt(Cod(q, "CodPart"));
    o->FieldByName("ICont")->SetAsLargeInt(Cod(q, "ICont"));
    o->FieldByName("Semnificatie")->SetAsInteger(400);
    // The text names the document being settled: partner "Client A", prefix F and number 120 give
    // "Client A: F120/" followed by the document's date.
    o->FieldByName("DenDocLegatura")
        ->SetAsString(q->FieldByName("Den_Part")->AsString() + ": " + q->FieldByName("PrefixDoc")->AsString() +
                      q->FieldByName("NrDoc")->AsString() + "/" + q->FieldByName("DataDoc")->AsString());
    o->Post();
    // Read back after Post, so the line and the settlement use the code the row really holds.
    const int64_t oblig = Cod(o, "CodObligPIF");
    // 3. the line that carries the collection
    TDataSet *l = m->Iesiri1;
    // If no line carries this CodEmulStingere, only the link is skipped; the settlement below is
    // still written.
    if (l->Locate("CodEmulStingere", Numar(Cod(q, "CodEmulStingere"))))
    {
        l->Edit();
        l->FieldByName("CodObligMonetar")->SetAsLargeInt(oblig);
        l->Post();
    }
    // 4.
    TDataSet *s = m->Stingere;
    Deschis(s);
    s->Append();
    // The client's existing obligation is the one settled and the new one settles it: obligation
    // 812 paid through new obligation -1 gives the pair 812 and -1 with the collected amount.
    s->FieldByName("CodStinsPIF")->SetAsLargeInt(Cod(q, "CodObligPIF"));
    s->FieldByName("CodStingatorPIF")->SetAsLargeInt(oblig);
    s->FieldByName("Valoare")->SetAsFloat(valoare);
    s->Post();
}

void TEPrelBonuri::PreiaIncasariClienti()
{
    TDataSet *h = IesiriDB->IesTable;
    // Adds to a header counter, reading an empty one as 0. The header enters edit only from browse
    // state, so an edit or insert already under way continues.
    auto adauga = [h](const char *Camp, int64_t n)
    {
        InEditare(h);
        h->FieldByName(Camp)->SetAsLargeInt(Cod(h, Camp) + n);
    };
    // Settlements are read only when the receipts come from the permanent tables; the counters
    // further down are filled for both sources.
    if (!FromQlvRetail)
    {
        // 1.
        // the document's number and date as texts: an invoice's and an accounting note's differ in type
        const String vc = SQL_Cast_AsVarchar();
        // For document types 19 and 26 the General row's CODDOC is looked up directly in IESIRI;
        // for the others it is an NC1 line, from which the NC header gives number and date. The
        // joins are inner, so a settlement lacking its obligation, General row or partner is not
        // taken.
        auto q = qlvtools::OpenSql(
            "SELECT ES.VALOARE, O.CODPART, O.SEMNIFICATIE, O.ICONT, O.CODOBLIGPIF, CASE WHEN G.TIPDOC IN (19, 26) THEN "
            "'F' ELSE 'NC' END AS PREFIXDOC, CASE WHEN G.TIPDOC IN (19, 26) THEN (SELECT NRDOC" + vc +
            " FROM <OWNER>.IESIRI I WHERE I.CODIES = G.CODDOC) ELSE (SELECT NC.NRDOC" + vc +
            " FROM <OWNER>.NC1, <OWNER>.NC WHERE NC1.CODNC1 = G.CODDOC AND NC.CODNC = NC1.CODNC) END AS NRDOC, CASE "
            "WHEN G.TIPDOC IN (19, 26) THEN (SELECT DATADOC FROM <OWNER>.IESIRI I WHERE I.CODIES = G.CODDOC) ELSE "
            "(SELECT NC.DATADOC FROM <OWNER>.NC1, <OWNER>.NC WHERE NC1.CODNC1 = G.CODDOC AND NC.CODNC = NC1.CODNC) END "
            "AS DATADOC, P.DEN_PART, ES.CODEMULSTINGERE FROM <OWNER>.EMULSTINGERI ES, <OWNER>.OBLIGPIF O, "
            "<OWNER>.GENERAL G, <OWNER>.NPART P WHERE" +
            Alese("ES") + "AND O.CODOBLIGPIF = ES.CODOBLIGPIF AND G.CODGENERAL = O.CODGENERAL AND P.CODPART = O.CODPART");
        for (q->First(); !q->Eof(); q->Next())
            PreiaStingere(q.get());
        // 2. the receipts that only collect
        auto u = qlvtools::OpenSql("SELECT DISTINCT ES.CODEMULARE FROM <OWNER>.EMULSTINGERI ES WHERE" + Alese("ES") +
                                   "AND (SELECT COUNT(*) FROM <OWNER>.EMULARE1 E1 WHERE E1.CODEMULARE = ES.CODEMULARE "
                                   "AND COALESCE(E1.CODEMULSTINGERE, 0)=0 )=0");
        adauga("NrIncasUlt", u->RecordCount());
    }
    // 3. and 4. the receipts invoiced apart
    auto numara = [this](const char *Conditie)
    {
        auto q = qlvtools::OpenSql("SELECT COUNT(DISTINCT E.CODEMULARE) FROM" + TabelaBonuri() + ", <OWNER>.IESIRI I WHERE" +
                                   Alese("E") + "AND E.CODIES = I.CODIES AND " + Conditie);
        return q->Fields(0)->AsLargeInt();
    };
    adauga("NrRivuVI", numara("COALESCE(I.RIVUVI, 0) = 1"));
    // This condition excludes what the previous counter took: an invoice with RIVUVI 1 and type 7
    // is counted under NrRivuVI only.
    adauga("NrIncasIm", numara("COALESCE(I.RIVUVI, 0) = 0 AND COALESCE(I.TIPFACTURA, 0) = 7"));
    // 5.
    adauga("NumarBonuri", Bonuri->Active() ? Bonuri->RecordCount() : 0);
}

void TEPrelBonuri::PreiaCentralizatorTVA()
{
    TIesiriDB *m = IesiriDB;
    const String bonuri = FromQlvRetail ? " <OWNER>.TMP_EMULARERETAIL E " : TabelaBonuri();
    // 1. per VAT rate
    TDataSet *t = m->TVAMonetar;
    Deschis(t);
    // The inner query groups by receipt and rate, so three lines of one receipt at the same rate
    // count as one receipt, while a receipt with two rates counts under both. The rate is the one
    // the article has in the month's tables, not a rate stored on the line.
    auto q = qlvtools::OpenSql(
        "SELECT PROCENT, CODTVA, COUNT(CODEMULARE) AS BONURI, SUM(VALOARE) AS VALOARE, SUM(TVA) AS TVA FROM ( SELECT "
        "TAL.PROCENT, TAL.CODTVA, E1.CODEMULARE, SUM(E1.PRET * E1.CANT) AS VALOARE, SUM(E1.TVA) AS TVA FROM" +
        bonuri + "," + TabelaLinii() +
        ", <OWNER>.NARTOBJ O, <OWNER>.IESIRI I, <OWNER>.TMP_NART_LUNA AL, <OWNER>.TMP_MANEVRA M, <OWNER>.TMP_NTVA_LUNA "
        "TAL WHERE M.CODUNIC = E.CODEMULARE AND E.CODEMULARE = E1.CODEMULARE AND COALESCE(E.CODIES, 0) <> 0 AND "
        "I.CODIES = E.CODIES AND ( COALESCE(I.TIPFACTURA, 0) = 7 OR COALESCE(I.RIVUVI, 0) = 1) AND O.CODOBIECT = "
        "E1.CODOBIECT AND AL.CODARTICOL = O.CODARTICOL AND TAL.CODTVA = AL.CODTVA GROUP BY E1.CODEMULARE, "
        "TAL.PROCENT, TAL.CODTVA ) A_PG GROUP BY PROCENT, CODTVA");
    t->DisableControls();
    // The destructor turns the controls back on at every exit, including an exception from a Post,
    // so the grid cannot stay frozen. It runs at the end of the method, after the invoice list as
    // well.
    struct TControale
    {
        TDataSet *T;
        ~TControale() { T->EnableControls(); }
    } controale{t};
    for (q->First(); !q->Eof(); q->Next())
    {
        // Rows are matched by percentage alone, so two VAT codes with the same percentage share a
        // row, which keeps the CodTVA it was created with.
        if (t->Locate("Procent", Variant(Real(q.get(), "Procent"))))
            t->Edit();
        else
        {
            t->Append();
            t->FieldByName("Procent")->SetAsFloat(Real(q.get(), "Procent"));
            t->FieldByName("CodTVA")->SetAsLargeInt(Cod(q.get(), "CodTVA"));
        }
        t->FieldByName("Bonuri")->SetAsFloat(Real(t, "Bonuri") + Real(q.get(), "Bonuri"));
        t->FieldByName("Valoare")->SetAsFloat(Real(t, "Valoare") + Real(q.get(), "Valoare"));
        t->FieldByName("TVA")->SetAsFloat(Real(t, "TVA") + Real(q.get(), "TVA"));
        t->Post();
    }
    // 2. the invoices, once each
    TDataSet *k = m->MonetarLink;
    Deschis(k);
    auto f = qlvtools::OpenSql(
        "SELECT E.CODIES AS CODFACTURA, I.NRDOC AS NRFACTURA, I.DATADOC AS DATAFACTURA, ROUND(I.VALDOC, 2) AS VALOARE, "
        "P.DEN_PART, CF.CODFISCAL, I.RIVUVI, I.TIPFACTURA FROM" +
        bonuri +
        ", <OWNER>.TMP_MANEVRA M, <OWNER>.IESIRI I, <OWNER>.NPART P, <OWNER>.NPARTCODFISC CF WHERE M.CODUNIC = "
        "E.CODEMULARE AND COALESCE(E.FACTURARE, 0) = 0 AND COALESCE(E.CODIES, 0) <> 0 AND I.CODIES = E.CODIES AND ( "
        "COALESCE(I.TIPFACTURA, 0) = 7 OR COALESCE(I.RIVUVI, 0) = 1) AND P.CODPART = I.PARTENER AND CF.COD_CODFISCAL = "
        "I.CODFISCAL");
    for (f->First(); !f->Eof(); f->Next())
    {
        const int64_t factura = Cod(f.get(), "CodFactura");
        // The query returns a row per receipt, so an invoice covering three receipts appears three
        // times and is added once. Invoices listed by an earlier run are skipped too.
        if (k->Locate("CodFactura", Numar(factura)))
            continue;
        k->Append();
        k->FieldByName("CodFactura")->SetAsLargeInt(factura);
        for (const char *c : {"NrFactura", "DataFactura", "Valoare", "Den_Part", "CodFiscal"})
            k->FieldByName(c)->SetAsString(f->FieldByName(c)->AsString());
        // RIVUVI is tested before type 7, the same precedence the header counters use.
        if (Cod(f.get(), "RivuVI") == 1)
            k->FieldByName("Obs")->SetAsString("RivuVI");
        else if (Cod(f.get(), "TipFactura") == 7)
            k->FieldByName("Obs")->SetAsString("IncasIm");
        k->Post();
    }
}

void TEPrelBonuri::PreiaDiscMonetar()
{
    TDataSet *d = IesiriDB->DiscMonetar;
    Deschis(d);
    // 1. every rate of the month starts again at 0
    auto r = qlvtools::OpenSql("SELECT * FROM <OWNER>.TMP_NTVA_LUNA ");
    // Zeroing first is what makes a rerun give the same split instead of doubling it. Rates
    // without discounts still get a row.
    for (r->First(); !r->Eof(); r->Next())
    {
        const double p = Real(r.get(), "Procent");
        if (d->Locate("ProcTVA", Variant(p)))
            d->Edit();
        else
        {
            d->Append();
            d->FieldByName("ProcTVA")->SetAsFloat(p);
        }
        d->FieldByName("Discount")->SetAsFloat(0);
        d->FieldByName("TVADiscount")->SetAsFloat(0);
        d->Post();
    }
    // 2. each line's discount at the rate its VAT implies
    TDataSet *l = IesiriDB->Iesiri1->Clone();
    for (l->First(); !l->Eof(); l->Next())
    {
        const double disc = Real(l, "ValDiscPret");
        const double net = Real(l, "Cant") * Real(l, "PU") - Real(l, "TVA");
        // A line without discount adds nothing, and a net of 0 would make the division below fail.
        if (disc == 0 || net == 0)
            continue;
        // Quantity 2 at 60.50 with 21 of VAT gives a net of 100 and so 21%. Rounding to a whole
        // percent absorbs the cents lost when the VAT was rounded. If that rate has no row, the
        // line stays out of the split.
        const double p = QlvRound(Real(l, "TVA") * 100 / net, 0);
        if (!d->Locate("ProcTVA", Variant(p)))
            continue;
        d->Edit();
        const double total = Real(d, "Discount") + disc;
        d->FieldByName("Discount")->SetAsFloat(total);
        // The VAT is worked out from the running total, not added line by line, so rounding errors
        // do not pile up.
        d->FieldByName("TVADiscount")->SetAsFloat(QlvRound(total * (p / 100) / (p / 100 + 1), 7));
        d->Post();
    }
}
