// The price change of a goods receipt: the choice of the units to re-price, the unique-price check, the stock
// still held at an old price and the document that re-prices it.
#include "tools/ModifPret.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "documents/CSelAndMove.h"
#include "documents/CarneteDoc.h"
#include "documents/transfers/TransferFrm.h"
#include "documents/GenMiscariInterne.h"
#include "documents/transfers/NTransfDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <map>
#include <memory>

using namespace qlvtools;

namespace
{
// Re-prices stock still held at a price other than the receipt's. ModiPretDePeNIR drives it: the
// receipt condition feeds the unique-price check and the candidate query, PlanModiPret turns the
// candidate rows into lines, deliveries and receipts in memory, and GenereazaModiPret numbers the
// document, has ScrieModiPret fill the generator's working tables and posts them. The plan names
// candidates by row number, so that table must keep its rows and order until the writing is done.
// The units to re-price must be in TMP_MANEVRA before the query runs.
String Cod(int64_t v)
{
    return String::number(v);
}

// The receipt's month as a month code (year * 12 + month), the validity of the accounting types.
String LunaCod(TDateTime DataDoc)
{
    // March 2024 gives 2024 * 12 + 3 = 24291, which is compared with ALSTART and ALSTOP.
    int an = 0, luna = 0, zi = 0;
    DecodeDate(DataDoc, an, luna, zi);
    return Cod(int64_t(an) * 12 + luna);
}

// The accounting type in force in the receipt's month, taking price differences.
String TipContabil(const String &Alias, const String &Stoc, TDateTime DataDoc)
{
    // An inner join, so stock lines whose type is not valid in that month or takes no price
    // differences drop out of the query. The alias is a parameter because the candidate query uses
    // the fragment twice, once inside a subquery. The leading space lets it be appended directly.
    return " JOIN <OWNER>.IOART1 " + Alias + " ON " + Alias + ".CODIOART = " + Stoc + ".CODIOART AND " +
           LunaCod(DataDoc) + " BETWEEN " + Alias + ".ALSTART AND " + Alias + ".ALSTOP AND " + Alias +
           ".DIFPRET = 1";
}

// A null becomes 0, so the planners can add and compare without testing for it.
double F(TDataSet &t, const char *Nume)
{
    TField *f = t.FieldByName(Nume);
    return f->IsNull() ? 0.0 : f->AsFloat();
}
int64_t I(TDataSet &t, const char *Nume)
{
    TField *f = t.FieldByName(Nume);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

// Sets a working-table column by position where the table has it.
void Pune(TDataSet *t, int Pozitie, const Variant &v)
{
    if (Pozitie < t->FieldCount())
        t->Fields(Pozitie)->SetValue(v);
}
// The two overloads keep codes as integers and prices as floating point in the Variant. A bare int
// literal would be ambiguous between them, hence the int64_t(0) casts at the calls.
Variant Nr(int64_t x)
{
    return Variant(static_cast<long long>(x));
}
Variant Nr(double x)
{
    return Variant(x);
}
// A column the rows lack is left empty.
Variant V(TDataSet &q, const char *Camp)
{
    TField *f = q.FindField(Camp);
    return f ? f->Value() : Variant();
}

// The price-change document of the plan written into the generator's working tables and posted: true with the
// generator holding its id; false after the error (unless in a batch).
struct TDocModiPret
{
    int64_t Cod = 0;
    String Serie;
    int64_t Numar = 0;
};
bool GenereazaModiPret(TDataSet &Candidati, const TModiPretPlan &Plan, TDateTime DataDoc, TBulkModiPret *Bulk,
                       TDocModiPret &Doc)
{
    TQlvSQLConnection *c = Conn(nullptr);
    TKConst *constante = KConst;
    // Owns the constants when the global ones are absent. It is declared before gen, so it is
    // destroyed after it and the pointer handed to the generator stays valid.
    std::unique_ptr<TKConst> proprii;
    if (!constante)
        constante = (proprii = std::make_unique<TKConst>(nullptr, c)).get();
    TGenerareMiscariInterne gen(13, 0, c, constante);

    // the number-book row: the document's book (type 13) and its delivery's (type 40), chosen at once
    TCarneteModiPret cn;
    TMemTable &carnete = *cn.Tabela;
    TCarnetDoc &carnetDoc = *cn.Doc, &carnetLivr = *cn.Livr;
    // Both books write into the same row, so they are chosen within one edit and posted together.
    carnete.Edit();
    for (TCarnetDoc *carnet : {&carnetDoc, &carnetLivr})
    {
        carnet->SkipLockNrOnChooseCarnet = true;
        carnet->SetCarnetDoc();
    }
    carnete.Post();
    // Takes the next number from a book and returns the book's code with it. Without a book (code
    // below 1) no number is requested and 1 is used.
    auto numar = [&](TCarnetDoc &carnet, const char *Carnet, const char *NrDoc, int64_t &cod, int64_t &nr)
    {
        cod = carnete.FieldByName(Carnet)->AsInteger();
        nr = 1;
        if (cod < 1)
            return;
        carnet.SetNrDoc();
        // SetNrDoc may leave the shared row in edit, so it is posted before the number is read.
        // The column is a float and is converted back to an integer.
        if (carnete.State() == dsEdit)
            carnete.Post();
        nr = int64_t(carnete.FieldByName(NrDoc)->AsFloat());
    };

    // header
    int64_t carnet = carnete.FieldByName("CarnetDoc")->AsInteger(), nr = 1;
    c->ExecuteDirect("BEGIN <PERFORM> PKG_MISCARI_INTERNE.SETNRDOC_I(0, " + Cod(carnet) + "); END;");
    numar(carnetDoc, "CarnetDoc", "NrDoc", carnet, nr);
    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    TGenerareMiscariInterne::TAntet antet;
    antet.Carnet = carnet;
    antet.Nr = nr;
    antet.Serie = carnete.FieldByName("SeriaDoc")->AsString();
    numar(carnetLivr, "CarnetLivr", "NrLivr", antet.CarnetLivr, antet.NrLivr);
    antet.Data = DataDoc;
    antet.An = lucru.An;
    antet.Luna = lucru.Luna;
    antet.Subunitate = g_Subunitate(c);
    antet.UserID = g_UserID(c);
    // The header row must exist before ScrieModiPret, which ends by editing it.
    gen.ScrieAntete(antet);
    Doc.Serie = antet.Serie;
    Doc.Numar = nr;

    ScrieModiPret(gen, Candidati, Plan, DataDoc);

    // On failure Doc already has its series and number but Cod is still 0, so the return value
    // decides whether a document exists.
    if (!gen.DoPostRecord())
    {
        if (!Bulk)
            MultiLangMsgDlg("Eroare la generare modificare de pret#" + gen.EroareOracle, "Eroare", mtError, taCenter,
                            {mbOK}, mbOK, 0);
        return false;
    }
    Doc.Cod = gen.RecID;
    return true;
}
} // namespace

// One posted row with six columns, shared by both books. The books address the columns by position
// (0, 1, 2 and 3, 4, 5), so the order of the definitions must not change without the constructor
// calls below.
TCarneteModiPret::TCarneteModiPret() : Tabela(std::make_unique<TMemTable>(nullptr))
{
    TMemTable &t = *Tabela;
    t.FieldDefs().Add("CarnetDoc", ftInteger);
    t.FieldDefs().Add("NrDoc", ftFloat);
    t.FieldDefs().Add("SeriaDoc", ftString, 30);
    t.FieldDefs().Add("CarnetLivr", ftInteger);
    t.FieldDefs().Add("NrLivr", ftFloat);
    t.FieldDefs().Add("SeriaLivr", ftString, 30);
    t.CreateDataSet();
    t.Append();
    t.Post();
    Doc = std::make_unique<TCarnetDoc>(13, &t, 0, 1, 2, -1, true, false, false);
    Livr = std::make_unique<TCarnetDoc>(40, &t, 3, 4, 5, -1, true, false, false);
}

// Defined here because the header just forward-declares the table and book classes, and unique_ptr
// needs the full types to delete them. The books go before the table they point to, as members are
// destroyed in reverse order.
TCarneteModiPret::~TCarneteModiPret() = default;

void ScrieModiPret(TGenerareMiscariInterne &gen, TDataSet &Candidati, const TModiPretPlan &Plan, TDateTime DataDoc)
{
    TDataSet *h = gen.TMP_TRANSF;
    // lines: one per article, each delivery from an old stock line and its new stock line, a receipt per unit
    TDataSet *l = gen.TMP_TRANSF1;
    // Maps plan indexes to generated ids, with 0 for not written yet. Lines and receipts are
    // created when the first delivery needs them.
    std::vector<int64_t> linii(Plan.Linii.size(), 0), niruri(Plan.Receptii.size(), 0);
    int32_t index = 0;
    for (const TModiPretLivrare &d : Plan.Livrari)
    {
        // Rand is 1-based and selects the row that the V() calls below read. Candidati must
        // therefore have the rows and order the plan was built from.
        Candidati.SetRecNo(d.Rand);
        const TModiPretLinie &pl = Plan.Linii[size_t(d.Linie)];
        int64_t &linie = linii[size_t(d.Linie)];
        // One line serves the deliveries of an article. Its unit and VAT columns come from the
        // first delivery's row, its quantity and price from the plan's totals.
        if (!linie)
        {
            linie = gen.IdNou(l);
            l->Append();
            Pune(l, 0, Nr(linie));
            Pune(l, 1, Nr(int64_t(0)));
            Pune(l, 2, Nr(int64_t(++index)));
            Pune(l, 3, Variant(String("=")));
            Pune(l, 4, V(Candidati, "UMSEC"));
            Pune(l, 5, Nr(pl.CodObiect));
            Pune(l, 6, Nr(pl.PretNou));
            Pune(l, 7, Nr(pl.Cant));
            Pune(l, 8, Nr(int64_t(0)));
            Pune(l, 10, Nr(int64_t(0)));
            Pune(l, 11, V(Candidati, "PUMAXIMAL"));
            if (Plan.ValoareLinii)
                Pune(l, 31, Nr(pl.Valoare));
            Pune(l, 32, Nr(int64_t(1)));
            Pune(l, 33, V(Candidati, "PROCTVA"));
            Pune(l, 37, V(Candidati, "CODTVA"));
            l->Post();
        }
        // The rows form a chain, so a parent's id is taken before the child is written: the
        // delivery total and the delivery point to the line, and the delivery also points to its
        // total.
        TDataSet *t = gen.TMP_LIVRTOT;
        const int64_t tot = gen.IdNou(t);
        t->Append();
        Pune(t, 0, Nr(tot));
        Pune(t, 1, Nr(int64_t(-1)));
        Pune(t, 2, Nr(linie));
        Pune(t, 3, Nr(pl.CodObiect));
        Pune(t, 6, V(Candidati, "GEST"));
        Pune(t, 7, V(Candidati, "CODIOART"));
        Pune(t, 8, Nr(d.PretAchiz));
        // Old or new price, as the planner chose; the receipt's plan uses the old one and the
        // article card's plan the new one.
        Pune(t, 9, Nr(d.PretTotal));
        Pune(t, 11, Nr(int64_t(1)));
        Pune(t, 15, V(Candidati, "PROCTVA"));
        Pune(t, 16, V(Candidati, "DIFPRET"));
        Pune(t, 17, V(Candidati, "ARETVANEEX"));
        Pune(t, 18, V(Candidati, "MG"));
        t->Post();
        TDataSet *o = gen.TMP_LIVR1;
        const int64_t livr1 = gen.IdNou(o);
        o->Append();
        Pune(o, 0, Nr(livr1));
        Pune(o, 1, Nr(int64_t(-1)));
        Pune(o, 2, Nr(linie));
        Pune(o, 5, Nr(d.CodNirStoc));
        Pune(o, 6, Nr(d.Cant));
        // Left empty rather than 0 when the delivery has no serial.
        if (d.CodNirSer)
            Pune(o, 7, Nr(d.CodNirSer));
        Pune(o, 9, V(Candidati, "UMSEC"));
        Pune(o, 10, Nr(d.RestUM1));
        Pune(o, 11, Nr(d.RestUM2));
        Pune(o, 14, V(Candidati, "CODCERTIF"));
        Pune(o, 25, Nr(int64_t(1)));
        Pune(o, 26, V(Candidati, "GEST"));
        Pune(o, 27, V(Candidati, "CODIOART"));
        Pune(o, 28, Nr(pl.CodObiect));
        Pune(o, 30, Variant(String("=")));
        Pune(o, 31, Nr(d.PretVechi));
        Pune(o, 32, Nr(d.PretAchiz));
        Pune(o, 34, V(Candidati, "TVANEEX"));
        Pune(o, 35, V(Candidati, "PROCTVA"));
        Pune(o, 36, Nr(tot));
        Pune(o, 49, V(Candidati, "DIFPRET"));
        Pune(o, 50, V(Candidati, "ARETVANEEX"));
        o->Post();
        // Deliveries from the same management unit share one receipt, since the plan gives them
        // the same Receptie index.
        int64_t &nir = niruri[size_t(d.Receptie)];
        if (!nir)
        {
            TDataSet *n = gen.TMP_NIR;
            nir = gen.IdNou(n);
            n->Append();
            Pune(n, 0, Nr(nir));
            Pune(n, 2, Nr(int64_t(0)));
            n->Fields(6)->SetAsDateTime(DataDoc);
            Pune(n, 7, Nr(Plan.Receptii[size_t(d.Receptie)]));
            Pune(n, 9, Nr(int64_t(13)));
            Pune(n, 10, Nr(int64_t(0)));
            Pune(n, 11, Nr(int64_t(0)));
            Pune(n, 12, Nr(int64_t(1)));
            n->Post();
        }
        // The new stock line takes the same quantity back in. It refers to its receipt, the
        // document line, the old stock line and the delivery that emptied it.
        TDataSet *s = gen.TMP_NIRSTOC;
        const int64_t poz = gen.IdNou(s);
        const int64_t tipSerie = d.TipSerie;
        s->Append();
        Pune(s, 0, Nr(poz));
        Pune(s, 1, Nr(nir));
        Pune(s, 3, Nr(linie));
        Pune(s, 5, Nr(d.CodNirStoc));
        Pune(s, 6, Nr(d.Cant));
        Pune(s, 7, V(Candidati, "UMSEC"));
        Pune(s, 8, Nr(pl.CodObiect));
        Pune(s, 9, V(Candidati, "CODIOART"));
        Pune(s, 10, Nr(pl.PretNou));
        // The markup is what the new price adds to the unchanged purchase price: a cost of 8 and a
        // new price of 12 give 4.
        Pune(s, 11, Nr(pl.PretNou - d.PretAchiz));
        Pune(s, 12, V(Candidati, "TVANEEX"));
        Pune(s, 13, Nr(tipSerie));
        Pune(s, 14, Nr(livr1));
        Pune(s, 18, Nr(d.Cant));
        Pune(s, 21, V(Candidati, "CODLOCATIE"));
        Pune(s, 22, Nr(d.RestUM1));
        Pune(s, 26, V(Candidati, "TG"));
        Pune(s, 27, V(Candidati, "PUMAXIMAL"));
        Pune(s, 28, V(Candidati, "FURN"));
        Pune(s, 29, V(Candidati, "DATAACHIZ"));
        Pune(s, 30, V(Candidati, "TIPDOCACHIZ"));
        Pune(s, 43, Nr(int64_t(1)));
        Pune(s, 45, V(Candidati, "MG"));
        Pune(s, 46, V(Candidati, "DIFPRET"));
        Pune(s, 48, V(Candidati, "ARETVANEEX"));
        Pune(s, 52, V(Candidati, "PROCTVA"));
        Pune(s, 53, V(Candidati, "CODTVA"));
        Pune(s, 66, V(Candidati, "PUSTANDARD"));
        s->Post();
        // Both conditions are needed: a remainder beyond the serials has no serial code, and its
        // type was set to 0 by the planner.
        if (tipSerie > 0 && d.CodNirSer)
        {
            TDataSet *r = gen.TMP_NIRSER;
            r->Append();
            Pune(r, 0, Nr(gen.IdNou(r)));
            Pune(r, 1, Nr(poz));
            Pune(r, 2, V(Candidati, "CODSERIE"));
            Pune(r, 3, Nr(d.Cant));
            Pune(r, 5, V(Candidati, "OBS"));
            Pune(r, 10, V(Candidati, "CODCERTIF"));
            Pune(r, 11, V(Candidati, "DATAPROD"));
            Pune(r, 12, V(Candidati, "STARE"));
            Pune(r, 13, V(Candidati, "TG"));
            Pune(r, 19, Nr(int64_t(1)));
            r->Post();
        }
    }
    // The generator's header row gets the document value last; the plan already holds the sum, so
    // nothing is added up again here.
    h->First();
    h->Edit();
    h->Fields(12)->SetAsFloat(0);
    h->Fields(11)->SetAsFloat(Plan.Valoare);
    h->Post();

}

String ConditieNirModiPret(int64_t CodIntr, bool DinTransfer)
{
    // The text expects the receipt table under the alias N, as in both queries that use it. For a
    // transfer the code passed in must be the transfer's own.
    return (DinTransfer ? "N.CODTRANSF = " : "N.CODINTR = ") + Cod(CodIntr);
}

// The later steps assume one new price per article. With two, the join in CandidatiModiPret would
// return a stock line twice, and the plan would keep the price of the first row.
bool PretAchizitieUnic(const String &ConditieNir, TDateTime DataDoc, TBulkModiPret *BulkModiPret, String *DenArticol)
{
    auto q = OpenSql("SELECT NS.CODOBIECT, O.DENUMIRE, NS.PRET FROM <OWNER>.NIRSTOC NS JOIN <OWNER>.NARTOBJ O ON "
                     "O.CODOBIECT = NS.CODOBIECT JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR" +
                     TipContabil("I1", "NS", DataDoc) + " WHERE " + ConditieNir + " ORDER BY NS.CODOBIECT");
    std::map<int64_t, String> preturi;
    for (; !q->Eof(); q->Next())
    {
        // Compared as text with two to six decimals, so differences past the sixth are ignored:
        // 10.1234567 and 10.1234569 both become 10.123457.
        const String pret = FormatFloat("0.00####", q->Fields()[2]->AsFloat());
        // emplace does not replace an existing entry, so later lines are compared with the
        // article's first price.
        auto [it, nou] = preturi.emplace(q->Fields()[0]->AsLargeInt(), pret);
        if (nou || it->second == pret)
            continue;
        const String den = q->Fields()[1]->AsString();
        // Filled in a batch as well, where no message is shown. The search stops at the first
        // article in conflict.
        if (DenArticol)
            *DenArticol = den;
        if (!BulkModiPret)
            MultiLangMsgDlg("Nu pot genera modificari de pret daca un articol are pe NIR preturi diferite #" + den,
                            "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void CandidatiModiPret(const String &ConditieNir, TDateTime DataDoc, int64_t Subunit, TMemTable &Candidati)
{
    // the receipt's own articles, with its price and date
    const String receptie =
        "SELECT DISTINCT NS2.CODOBIECT, NS2.PRET AS PRETNOU, COALESCE(N.DATANIR, N.DATADOC) AS DATANIR FROM "
        "<OWNER>.NIRSTOC NS2 JOIN <OWNER>.NIR N ON N.CODNIR = NS2.CODNIR" +
        TipContabil("I2", "NS2", DataDoc) + " WHERE " + ConditieNir + " AND COALESCE(I2.MG, 0) <> 5";
    // The left join on serials repeats a stock line once per serial, with the same REST on those
    // rows, so REST must not be summed over them. PlanModiPret depends on the sort order: the rows
    // of a stock line have to follow each other. The line's own unit is preferred, with its
    // receipt's unit as the fallback.
    auto q = OpenSql(
        "SELECT NS.CODOBIECT, R.PRETNOU, NS.PRET AS PRETVECHI, NS.CODNIRSTOC, NS.REST, COALESCE(NS.RESTUM1, 0) AS "
        "RESTUM1, COALESCE(NS.RESTUM2, 0) AS RESTUM2, NS.TIPDOCACHIZ, COALESCE(NS.TIPSERIE, 0) AS TIPSERIE, NS.UMSEC, "
        "NS.DATAACHIZ, NS.FURN, NS.CODLOCATIE, NS.TVA AS TVANEEX, NS.PUMAXIMAL, O.DENUMIRE, COALESCE(NS.CODGEST, N0.GEST) AS GEST, NS.CODIOART, "
        "I1.DIFERENTE, NS.PUSTANDARD, I1.DIFPRET, I1.MG, I1.ARETVANEEX, NS.PRET - COALESCE(NS.ADAOS, "
        "0) AS PRETACHIZ, A.CODTVA, T.PROCENT AS PROCTVA, S.CODNIRSER, COALESCE(S.REST, 0) AS RESTSERIE, S.CODSERIE, S.CODCERTIF, S.STARE, S.DATAPROD, "
        "S.OBS, COALESCE(S.TG, NS.TG) AS TG, O.ROTUNJIRE FROM <OWNER>.NIRSTOC NS LEFT JOIN <OWNER>.NIRSER S ON "
        "S.CODNIRSTOC = NS.CODNIRSTOC JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT JOIN <OWNER>.NART A ON "
        "A.CODARTICOL = O.CODARTICOL LEFT JOIN <OWNER>.NTVA T ON T.CODTVA = A.CODTVA JOIN <OWNER>.NIR N0 ON N0.CODNIR "
        "= NS.CODNIR JOIN <OWNER>.NGEST G ON G.CODGEST = COALESCE(NS.CODGEST, N0.GEST)" +
        TipContabil("I1", "NS", DataDoc) + " JOIN (" + receptie +
        ") R ON R.CODOBIECT = NS.CODOBIECT WHERE NS.REST > 0 AND COALESCE(I1.MG, 0) <> 5 AND NS.PRET <> R.PRETNOU "
        "AND COALESCE(N0.DATANIR, N0.DATADOC) <= R.DATANIR AND G.CODGEST IN (SELECT CODUNIC FROM TMP_MANEVRA) AND "
        "G.CODSUBUNIT = " +
        Cod(Subunit) + " ORDER BY NS.CODOBIECT, NS.CODNIRSTOC, S.CODNIRSER");
    Candidati.SetData(*q);
    Candidati.First();
}

// Walks the rows grouped by stock line and splits the line's remainder over its serials. A
// remainder of 10 with serials of 4 and 3 gives deliveries of 4, 3 and a last one of 3 without a
// serial; with serials of 4, 3 and 5 the last is cut to 3.
TModiPretPlan PlanModiPret(TDataSet &Candidati)
{
    TModiPretPlan plan;
    // Code to index in the plan's vectors, so an article or unit met again reuses its entry.
    std::map<int64_t, int32_t> linii, receptii;
    // what is left of the stock line being walked: its rows (one per serial row) follow each other
    int64_t stoc = 0;
    double ramas = 0;
    bool inchisa = true; // the line is delivered whole: its further rows add nothing
    int32_t primul = 0;  // the line's first row
    // Adds one delivery and updates the totals. It reads the current candidate row, so the caller
    // must have placed the cursor on the row named by rand.
    auto livrare = [&](int32_t rand, int64_t serie, double cant)
    {
        const int64_t obiect = I(Candidati, "CODOBIECT");
        auto [li, linie_noua] = linii.emplace(obiect, int32_t(plan.Linii.size()));
        if (linie_noua)
            plan.Linii.push_back({obiect, F(Candidati, "PRETNOU"), 0, 0});
        TModiPretLinie &linie = plan.Linii[size_t(li->second)];
        // The line value is recomputed from the summed quantity, and just its growth goes into the
        // document value. At a price of 12, quantities 3 and then 2 bring the line to 36 and 60,
        // and the document gets 36 and 24.
        const double inainte = linie.Valoare;
        linie.Cant += cant;
        linie.Valoare = linie.Cant * linie.PretNou;
        plan.Valoare += linie.Valoare - inainte;
        const int64_t gest = I(Candidati, "GEST");
        auto [ri, receptie_noua] = receptii.emplace(gest, int32_t(plan.Receptii.size()));
        if (receptie_noua)
            plan.Receptii.push_back(gest);
        TModiPretLivrare d;
        d.Linie = li->second;
        d.Receptie = ri->second;
        d.Rand = rand;
        d.CodNirStoc = stoc;
        d.CodNirSer = serie;
        d.Cant = cant;
        // the secondary units follow the share of the line's remainder the delivery takes
        const double rest = F(Candidati, "REST");
        // Delivering 4 out of a remainder of 10 is a share of 0.4, so a RESTUM1 of 5 contributes
        // 2. The test avoids a division by zero.
        const double parte = rest > 0 ? cant / rest : 0;
        d.RestUM1 = F(Candidati, "RESTUM1") * parte;
        d.RestUM2 = F(Candidati, "RESTUM2") * parte;
        d.PretVechi = F(Candidati, "PRETVECHI");
        d.PretAchiz = F(Candidati, "PRETACHIZ");
        d.PretTotal = d.PretVechi;
        // a part of a serial-managed line left beyond its serials comes back without serial management
        d.TipSerie = serie ? I(Candidati, "TIPSERIE") : 0;
        plan.Livrari.push_back(d);
    };
    auto inchide = [&]()
    {
        // a remainder beyond the serials' own goes out on one delivery without a serial
        if (!inchisa && ramas > 0.0000001)
        {
            // By now the cursor is on the next stock line or past the end, while the delivery
            // needs the values of the line being closed.
            Candidati.SetRecNo(primul);
            livrare(primul, 0, ramas);
        }
        inchisa = true;
    };
    int32_t rand = 0;
    for (Candidati.First(); !Candidati.Eof(); Candidati.Next())
    {
        ++rand;
        const int64_t linieStoc = I(Candidati, "CODNIRSTOC");
        if (linieStoc != stoc)
        {
            // A change of code ends the previous line, so its remainder is delivered before stoc
            // and ramas are overwritten.
            inchide();
            // inchide() may have moved the cursor back. Without this the loop would read the wrong
            // row and then walk the same rows again.
            Candidati.SetRecNo(rand);
            stoc = linieStoc;
            primul = rand;
            ramas = F(Candidati, "REST");
            inchisa = false;
        }
        else if (inchisa)
            continue;
        const int64_t serie = I(Candidati, "CODNIRSER");
        // A line without serial management, or with no serial row, goes out whole. Closing it
        // makes the loop skip further rows of the same line, which would otherwise deliver it
        // again.
        if (I(Candidati, "TIPSERIE") <= 0 || serie == 0)
        {
            livrare(rand, 0, ramas);
            ramas = 0;
            inchisa = true;
            continue;
        }
        // The serials together may exceed what the line holds, so each takes no more than what is
        // left. Used-up serials, and those met after the line is exhausted, give 0 or less and are
        // skipped.
        const double cant = std::min(F(Candidati, "RESTSERIE"), ramas);
        if (cant <= 0)
            continue;
        livrare(rand, serie, cant);
        ramas -= cant;
    }
    // No change of code follows the last stock line, so it is closed here.
    inchide();
    return plan;
}

TModiPretPlan PlanModiPretArticol(TDataSet &Stoc, int64_t CodObiect, double PretNou)
{
    TModiPretPlan plan;
    // Makes ScrieModiPret leave the value column of the line unset, although the plan still holds
    // the value.
    plan.ValoareLinii = false;
    std::map<int64_t, int32_t> receptii;
    TModiPretLinie linie{CodObiect, PretNou, 0, 0};
    int32_t rand = 0;
    for (Stoc.First(); !Stoc.Eof(); Stoc.Next())
    {
        // Linie keeps its default 0, the index of the single line added after the loop.
        TModiPretLivrare d;
        d.Rand = ++rand;
        const int64_t gest = I(Stoc, "GEST");
        auto [ri, noua] = receptii.emplace(gest, int32_t(plan.Receptii.size()));
        if (noua)
            plan.Receptii.push_back(gest);
        d.Receptie = ri->second;
        d.CodNirStoc = I(Stoc, "CODNIRSTOC");
        d.CodNirSer = I(Stoc, "CODNIRSER");
        d.Cant = F(Stoc, "REST");
        d.RestUM1 = F(Stoc, "RESTUM1");
        d.RestUM2 = F(Stoc, "RESTUM2");
        d.PretVechi = F(Stoc, "PRET");
        // The old price without its markup: 10 with an ADAOS of 2 gives a cost of 8.
        d.PretAchiz = d.PretVechi - F(Stoc, "ADAOS");
        d.PretTotal = PretNou;
        d.TipSerie = I(Stoc, "TIPSERIE");
        linie.Cant += d.Cant;
        plan.Livrari.push_back(d);
    }
    // Without stock rows the plan stays empty, with no line and a value of 0. Otherwise the value
    // is the total quantity at the new price, for example 5 * 12 = 60.
    if (!plan.Livrari.empty())
    {
        linie.Valoare = linie.Cant * PretNou;
        plan.Valoare = linie.Valoare;
        plan.Linii.push_back(linie);
    }
    return plan;
}

void SetListaGestModiPret(int32_t TipNir, int64_t CodDoc)
{
    // the receipts of a transfer or of a price-change note hang on the internal movement
    const String doc = (TipNir == 12 || TipNir == 13 ? "N.CODTRANSF = " : "N.CODINTR = ") + Cod(CodDoc);
    TMemTable gest;
    {
        // Offers units of the session subunit that are listed in TMP_GESTDEDICATE and still hold a
        // remainder of an article on the document. DISTINCT is needed because the join returns a
        // unit once per matching stock line.
        auto q = OpenSql("SELECT DISTINCT G.CODGEST, G.DEN_GEST, 0 AS SEL FROM <OWNER>.NGEST G JOIN <OWNER>.NIRSTOC S ON "
                         "S.CODGEST = G.CODGEST AND S.REST > 0 WHERE G.CODGEST IN (SELECT CODGEST FROM "
                         "TMP_GESTDEDICATE) AND G.CODSUBUNIT = " +
                         Cod(g_Subunitate()) +
                         " AND S.CODOBIECT IN (SELECT NS.CODOBIECT FROM <OWNER>.NIRSTOC NS JOIN <OWNER>.NIR N ON "
                         "N.CODNIR = NS.CODNIR WHERE " +
                         doc + ") ORDER BY G.DEN_GEST");
        gest.SetData(*q);
    }
    if (gest.RecordCount() == 0)
    {
        MultiLangMsgDlg("``Articolele de pe acest NIR nu se afla si in alte gestiuni", String(), mtInformation,
                        taCenter, {mbOK}, mbOK, 0);
        // Abort throws, so the caller's next steps do not run either; the same holds when the user
        // cancels below.
        Abort();
    }
    // The options carry the address of this variable as their object. It is static, so the address
    // does not depend on this call's stack.
    static bool bifat = true;
    TStringList optiuni;
    for (gest.First(); !gest.Eof(); gest.Next())
        optiuni.AddObject(gest.FieldByName("DEN_GEST")->AsString(), reinterpret_cast<TObject *>(&bifat));
    String alese;
    if (!DoSelAndMoveOptions(&optiuni, "Selecteaza gestiunile", alese))
        Abort();
    // The answer is a list of names parted by semicolons, so the units are found by name, and two
    // units with the same name are chosen together.
    const QStringList nume = alese.split(';');
    // The loop header does not advance: Delete already leaves the cursor on the following row, and
    // an extra Next would skip one. After it just the chosen units remain in the table.
    for (gest.First(); !gest.Eof();)
    {
        if (nume.contains(gest.FieldByName("DEN_GEST")->AsString()))
        {
            gest.Edit();
            gest.FieldByName("SEL")->SetAsInteger(1);
            gest.Post();
            gest.Next();
        }
        else
            gest.Delete();
    }
    SetCoduriFiltru(&gest, "CODGEST", tfAll, false);
}

void AfiseazaModiPret(int64_t CodTransf)
{
    // The movement type is set before the module is created and the window opens.
    SetTipMiscareInterna(13);
    TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, Conn(nullptr));
    struct Elibereaza
    {
        // Runs on the early returns too. The guard is declared before the form, so the form is
        // destroyed first and does not outlive the module whose tables it shows.
        ~Elibereaza()
        {
            if (TransfDB && TransfDB->TransfTable->Active())
                TransfDB->TransfTable->Close();
            TQlvDBModule::ReleaseModule(TransfDB);
        }
    } elibereaza;
    TQlvDBDataViewInfo *v = TransfDB->V_TRANSF_EDIT_ONE_RECORD;
    v->SQL()->SetText("SELECT * FROM <OWNER>.V_MISCARI_INTERNE WHERE CODTRANSF = " + Cod(CodTransf));
    v->SetEditClass(&CreateFrmTransf);
    String supliment;
    // Without the rights the document is not shown, and the guard still releases the module.
    if (!v->InitDrepturi(supliment))
        return;
    // the note's record view, as the document type's identifier, and its header loaded from it
    TDataSet *inregistrare = v->GetView(13);
    if (!inregistrare->Active())
        inregistrare->Open();
    if (inregistrare->IsEmpty())
        return;
    TransfDB->TransfTable->Open();
    // Created without an owner, so the unique_ptr alone deletes it. ShowModal blocks, which keeps
    // the module alive until the window closes.
    std::unique_ptr<TComponent> forma(v->EditClass()(nullptr));
    if (auto *f = dynamic_cast<TCustomForm *>(forma.get()))
        f->ShowModal();
}

void ModiPretDePeNIR(int64_t CodIntr, TDateTime DataDoc, TDataSet *NirStoc, TDataSet *Nir, TBulkModiPret *BulkModiPret)
{
    // The first receipt header decides whether the document is a transfer; with no header row it
    // counts as an input document.
    Nir->First();
    const bool din_transfer = !Nir->Eof() && !Nir->Fields()[2]->IsNull() && Nir->Fields()[2]->AsLargeInt() != 0;
    const String conditie = ConditieNirModiPret(CodIntr, din_transfer);
    // A refusal here ends the whole operation, with neither a document nor a change of the price
    // list.
    if (!PretAchizitieUnic(conditie, DataDoc, BulkModiPret))
        return;
    TMemTable candidati;
    CandidatiModiPret(conditie, DataDoc, g_Subunitate(), candidati);
    // Nothing to re-price still leaves the price list to update. No is the preset answer here,
    // while after a generated document it is Yes.
    if (candidati.RecordCount() == 0)
    {
        bool da;
        if (BulkModiPret)
            da = BulkModiPret->Raspuns;
        else
        {
            const String intrebare =
                din_transfer ? String("Vrei sa setezi noile preturi in nomenclator ?")
                             : String("Nu exista in stoc articole la preturi diferite de cele ale documentului curent") +
                                   "##Vrei totusi sa setezi noile preturi in nomenclator ?";
            da = MultiLangMsgDlg(intrebare, "Confirmare", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) == qmrYes;
        }
        if (da)
            DoPretNouDinNirstoc(NirStoc, Nir, BulkModiPret);
        return;
    }
    const TModiPretPlan plan = PlanModiPret(candidati);
    TDocModiPret doc;
    // If posting fails, the price list question is not asked, so the list does not take prices the
    // stock did not get.
    if (!GenereazaModiPret(candidati, plan, DataDoc, BulkModiPret, doc))
        return;
    // A batch just counts the document, a transfer gets a message with its number, and an input
    // document opens the new one for viewing.
    if (BulkModiPret)
        ++BulkModiPret->Documente;
    else if (din_transfer)
        MultiLangMsgDlg("``A fost generata modificarea de pret " + doc.Serie + " " + String::number(doc.Numar),
                        "Atentie", mtWarning, taCenter, {mbOK}, mbOK, 0);
    else
        AfiseazaModiPret(doc.Cod);
    const bool da = BulkModiPret ? BulkModiPret->Raspuns
                                 : MultiLangMsgDlg("Setez noile preturi in nomenclatorul de articole ?", "Confirmare",
                                                   mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == qmrYes;
    if (da)
        DoPretNouDinNirstoc(NirStoc, Nir, BulkModiPret);
}
