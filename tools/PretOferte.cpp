// Prices from offers (OFERTA/OFERTA1), contracts (CONTRACT/CONTRACT1) and, for rentals, tariffs.
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "nomenclatures/NClasePartDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Controls.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace qlvtools;

namespace
{
// One price line read from an offer or a contract, in a common shape so that both kinds can be
// sorted, priced and listed together. The part in rec goes out to the caller; the other fields
// serve the conversion and the text of the list.
struct Candidat
{
    RecOferta rec;
    // pret stays in the currency of its own document, and rec.Pret is later set to curs * pret.
    // curs keeps 1 for a line that needs no conversion.
    double pret = 0, cantMinUM1 = 0, curs = 1;
    int64_t partener = 0, moneda = 0;
    bool contract = false, convertit = false;
    String nrDoc, dataStart, dataEnd, simbol, obs, obsDoc;
};

// A missing store and a missing constant both read as 0, so the callers cannot tell "not set" from
// a stored 0 and treat the two alike.
int64_t Constanta(TKConst *k, const String &Simbol)
{
    TConstObj *c = k ? k->GetConstObj(Simbol, true) : nullptr;
    return c ? c->AsInteger() : 0;
}

String Text(TDataSet &q, const char *c)
{
    TField *f = q.FindField(c);
    return f && !f->IsNull() ? f->AsString() : String();
}

// A missing column and a NULL both give 0. Codes pass through here too and are cast back to
// int64_t, which is exact for whole numbers up to 2^53.
double Nr(TDataSet &q, const char *c)
{
    TField *f = q.FindField(c);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

String Data(TDataSet &q, const char *c)
{
    TField *f = q.FindField(c);
    return f && !f->IsNull() ? FormatDateTime("dd.mm.yyyy", f->AsDateTime()) : String();
}

// The offer lines of one search: by article object, or by article when ByArticol.
String SqlOferte(int64_t CodObiect, int64_t CodArticol, int64_t CodPart, int64_t CodLocatie, int aTipOferta,
                 const String &Data, const String &FiltruMoneda, const String &IdentCls, bool ByArticol)
{
    const String part = IntToStr(CodPart);
    // A search by object takes as standard an offer with neither partner nor partner class. The
    // search by article looks at the partner alone, so an offer made for a class passes there
    // without the prefix test below.
    String partener =
        ByArticol ? "COALESCE(O.PARTENER, 0) = 0" : "(COALESCE(O.PARTENER, 0) = 0 AND COALESCE(O.CODCLASEP, 0) = 0)";
    // The partner's own offer fits when it names no location or names exactly this one; an offer
    // for another location of the same partner is left out.
    partener += " OR (O.PARTENER = " + part + " AND COALESCE(O.CODLOCATIE, 0) = 0) OR (O.PARTENER = " + part +
                " AND O.CODLOCATIE = " + IntToStr(CodLocatie) + ")";
    // Position 1 means that the class code of the offer is a prefix of the partner's code, so an
    // offer for a class also reaches its subclasses. With IdentCls 0102, an offer for 01 fits,
    // while one for 02 is found at position 3 and does not.
    if (!IdentCls.isEmpty())
        partener += " OR (O.TIPBENEFICIAR = 1 AND CLSP.CODIDENT IS NOT NULL AND POSITION(CLSP.CODIDENT IN " +
                    QuotedStr(IdentCls) + ") = 1)";
    // Rank 1 is the most specific offer: partner before standard, then location, then subunit. The
    // rows are ordered by descending rank number, so offers for partner and location, for partner
    // only and standard (ranks 1, 2, 3) come out as 3, 2, 1. The caller walks from the end and
    // depends on this order.
    return "SELECT O1.PRET, COALESCE(O.PARTENER, 0) AS PARTENER, COALESCE(O1.CANTMIN, 0) AS CANTMIN, "
           "COALESCE(O1.CANTMINUM1, 0) AS CANTMINUM1, O.NRDOC, O.DATASTART, O.DATAEND, M.SIMBOL, "
           "COALESCE(O.MONEDA, 0) AS CODMONEDA, 0 AS ATIPDOC, COALESCE(O1.PROCADAOS, 0) AS ADDIM, "
           "COALESCE(O1.PROCDISCOUNT, 0) AS PROCDISC, O1.OBS, O1.CODOFERTA1 AS CODLINIE, COALESCE(O1.ZILEL, 0) AS "
           "ZILEL, COALESCE(O1.ZILEC, 0) AS ZILEC, COALESCE(O.AGENT, 0) AS AGENT, O.OBS AS OBSDOC, "
           "DENSE_RANK() OVER (ORDER BY COALESCE(O.PARTENER, 0) DESC, COALESCE(O.CODLOCATIE, 0) DESC, "
           "COALESCE(O.SUBUNITATEA, 0) DESC) AS NRCRT FROM <OWNER>.OFERTA O LEFT JOIN <OWNER>.NCLASEP CLSP ON "
           "O.TIPBENEFICIAR = 1 AND CLSP.CODCLASEP = O.CODCLASEP JOIN <OWNER>.OFERTA1 O1 ON O1.CODOFERTA = "
           "O.CODOFERTA LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = COALESCE(O.MONEDA, 0) WHERE O.TIPDOC = " +
           IntToStr(aTipOferta) +
           " AND (COALESCE(O.OFERTAT, 0) = 1 OR O.DATACERERE IS NULL) AND O.OPERAT = 1 AND O.ANULAT = 0 AND " + Data +
           " BETWEEN O.DATASTART AND O.DATAEND AND " +
           (ByArticol ? "COALESCE(O1.CODARTICOL, 0) = " + IntToStr(CodArticol)
                      : "O1.CODOBIECT = " + IntToStr(CodObiect)) +
           " AND " + FiltruMoneda + " AND (" + partener +
           ") AND (COALESCE(O.SUBUNITATEA, 0) = 0 OR O.TOATESUBUNIT = 1 OR O.SUBUNITATEA = " +
           IntToStr(g_SubunitateDoc) + ") ORDER BY NRCRT DESC, O1.CODOFERTA1";
}

// Builds the contract query with the same column names as the offer query, so that Citeste can
// read both. Contracts have no minimal quantity and give a constant 0 for it, which puts them at
// the start after the sort by quantity.
String SqlContracte(int64_t CodObiect, int64_t CodClasa, int64_t CodPart, int64_t CodLocatie, int TipContract,
                    const String &Data, const String &FiltruMoneda, bool Activ2, bool ContrCadru)
{
    // A contract line may name the object itself or its class. With class 0 the second test is
    // left out, so lines without a class are not matched by it.
    String linie = "(O1.CODOBIECT = " + IntToStr(CodObiect) +
                   (CodClasa != 0 ? " OR (COALESCE(O1.CODCLASA, 0) <> 0 AND "
                                    "O1.CODCLASA = " +
                                        IntToStr(CodClasa) + ")"
                                  : String()) +
                   ")";
    // The fixed sum is taken off the price only while it is smaller: 100 with 15 gives 85, but 100
    // with 120 stays 100, so the subtraction cannot produce a negative price. The line's own dates
    // take precedence over those of the contract. With ContrCadru, a line gives way when another
    // contract refers to this one through CODGENERIC and has a line for the same object.
    const String baza =
        "SELECT CASE WHEN COALESCE(O1.SUMAFIXA, 0) < O1.PRET THEN O1.PRET - COALESCE(O1.SUMAFIXA, 0) ELSE O1.PRET END "
        "AS PRET, COALESCE(O.PARTENER, 0) AS PARTENER, 0 AS CANTMIN, 0 AS CANTMINUM1, O.NRDOC::varchar AS NRDOC, "
        "O.DATASTART, O.DATASTOP AS DATAEND, M.SIMBOL, COALESCE(O.MONEDA, 0) AS CODMONEDA, 1 AS ATIPDOC, "
        "COALESCE(O1.ADDIM, 0) AS ADDIM, COALESCE(O1.PROCDISC, 0) AS PROCDISC, O1.OBS, O1.CODCONTRACT1 AS CODLINIE, "
        "0 AS ZILEL, 0 AS ZILEC, COALESCE(O.AGENT, 0) AS AGENT, O.OBS AS OBSDOC FROM <OWNER>.CONTRACT O JOIN "
        "<OWNER>.CONTRACT1 O1 ON O1.CODCONTRACT = O.CODCONTRACT LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = "
        "COALESCE(O.MONEDA, 0) WHERE O.TIPDOC = " +
        IntToStr(TipContract) + " AND COALESCE(O.ACTIV, 0) IN " + (Activ2 ? "(1, 2, 3)" : "(1, 3)") + " AND " + Data +
        " BETWEEN COALESCE(O1.DATASTART, O.DATASTART) AND COALESCE(O1.DATASTOP, O.DATASTOP) AND " + linie + " AND " +
        FiltruMoneda +
        (ContrCadru ? " AND NOT EXISTS (SELECT 1 FROM <OWNER>.CONTRACT D JOIN <OWNER>.CONTRACT1 D1 ON D1.CODCONTRACT = "
                      "D.CODCONTRACT WHERE D.CODGENERIC = O.CODCONTRACT AND D1.CODOBIECT = O1.CODOBIECT)"
                    : String());
    // The first half takes the framework contract named in the partner's record, without testing
    // location or subunit; the second takes the partner's own contracts, with both tests. A
    // partner without a framework contract yields 0 in the subquery, and the test for a code above
    // 0 keeps that from matching.
    return baza +
           " AND O.CODCONTRACT = (SELECT COALESCE(P.CODCONTRACTCADRU, 0) FROM <OWNER>.NPART P WHERE P.CODPART = " +
           IntToStr(CodPart) + ") AND O.CODCONTRACT > 0 UNION ALL " + baza + " AND O.PARTENER = " + IntToStr(CodPart) +
           " AND COALESCE(O.CODLOCATIE, 0) IN (0, " + IntToStr(CodLocatie) +
           ") AND (O.ACTIV = 3 OR O.SUBUNITATEA = " + IntToStr(g_SubunitateDoc) + ") ORDER BY CODLINIE";
}

// Appends the rows to v in the order of the query and keeps what v already holds. Columns that are
// absent or NULL become 0 or empty text through the helpers above.
void Citeste(TDataSet &q, std::vector<Candidat> &v)
{
    for (q.First(); !q.Eof(); q.Next())
    {
        Candidat c;
        c.contract = Nr(q, "ATIPDOC") == 1;
        c.pret = Nr(q, "PRET");
        c.partener = int64_t(Nr(q, "PARTENER"));
        c.rec.CantMin = Nr(q, "CANTMIN");
        c.cantMinUM1 = Nr(q, "CANTMINUM1");
        c.nrDoc = Text(q, "NRDOC");
        c.dataStart = Data(q, "DATASTART");
        c.dataEnd = Data(q, "DATAEND");
        c.simbol = Text(q, "SIMBOL");
        c.moneda = int64_t(Nr(q, "CODMONEDA"));
        c.rec.AdDim = Nr(q, "ADDIM");
        c.rec.ProcDisc = Nr(q, "PROCDISC");
        c.obs = Text(q, "OBS");
        c.rec.Obs = c.obs;
        const int64_t linie = int64_t(Nr(q, "CODLINIE"));
        c.rec.CodLinie = c.contract ? -linie : linie;
        c.rec.ZileL = int(Nr(q, "ZILEL"));
        c.rec.ZileC = int(Nr(q, "ZILEC"));
        c.rec.Agent = int64_t(Nr(q, "AGENT"));
        c.obsDoc = Text(q, "OBSDOC");
        v.push_back(c);
    }
}

// The unconsumed rest of a contract line: " ... Rest : " and the quantity.
String RestContract(int64_t CodContract1, bool Furnizor, const TAjustarePreluat &Ajustare)
{
    const String l = IntToStr(CodContract1);
    // What is taken from the line is the accepted rest on orders plus the quantity on processed,
    // uncancelled documents of the listed types. On the customer side the order must also be
    // processed, uncancelled and still open; on the supplier side the order lines are summed
    // without looking at their header.
    const String sql =
        Furnizor ? "SELECT O1.CANT, COALESCE((SELECT SUM(C1.RESTACCEPTAT) FROM <OWNER>.COMANDA1 C1 WHERE "
                   "C1.CODCONTRACT1 = " +
                       l +
                       "), 0) + COALESCE((SELECT SUM(I1.CANT) FROM <OWNER>.INTRARI1 I1 JOIN "
                       "<OWNER>.INTRARI I ON I.CODINTR = I1.CODINTR WHERE I1.CODCONTRACT1 = " +
                       l +
                       " AND I.OPERAT = 1 AND I.ANULAT = 0 AND I.TIPDOC IN (1, 2, 3)), 0) AS PRELUAT FROM "
                       "<OWNER>.CONTRACT1 O1 WHERE O1.CODCONTRACT1 = " +
                       l
                 : "SELECT O1.CANT, COALESCE((SELECT SUM(C1.RESTACCEPTAT) FROM <OWNER>.COMANDA1 C1 JOIN "
                   "<OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA WHERE C1.CODCONTRACT1 = " +
                       l +
                       " AND C.OPERAT = 1 AND C.ANULAT = 0 AND COALESCE(C.INCHISA, 0) = 0), 0) + COALESCE((SELECT "
                       "SUM(I1.CANT) FROM <OWNER>.IESIRI1 I1 JOIN <OWNER>.IESIRI I ON I.CODIES = I1.CODIES WHERE "
                       "I1.CODCONTRACT1 = " +
                       l +
                       " AND I.OPERAT = 1 AND I.ANULAT = 0 AND I.TIPDOC IN (19, 20, 21)), 0) "
                       "AS PRELUAT FROM <OWNER>.CONTRACT1 O1 WHERE O1.CODCONTRACT1 = " +
                       l;
    auto q = OpenSql(sql);
    // The hook gets the open query before CANT and PRELUAT are read, so a change it makes to the
    // current row shows in the text.
    if (Ajustare)
        Ajustare(q.get());
    if (q->Eof())
        return String();
    // A quantity of 100 with 30 taken gives " ... Rest : 70". A line taken beyond its quantity
    // shows a negative rest.
    return " ... Rest : " + FormatFloat("0.####", Nr(*q, "CANT") - Nr(*q, "PRELUAT"));
}
} // namespace

// Looks first in the rental tariffs, if the call is for a rental, then gathers offers and
// contracts, sorts them by minimal quantity and either takes one by itself or lets the user
// choose. It returns 0 when nothing fits or the user cancels, and in those cases PRecOutOferta is
// not written.
double GetPretDinOferteDef(double CantDoc, int64_t CodObiect, int64_t CodPart, int64_t CodLocatie, int64_t CodMoneda,
                           double DataDoc, TWinControl *AlignControl, int aTipOferta, double &ProcDisc, double &AdDim,
                           String &Obs, double CursTransformare, int64_t CodGest, int64_t CodSubunit, double &Zile,
                           bool withUM1, double DataDoc2, double &CantUM1, double &PretUM1, double &Garantie,
                           RecOferta *PRecOutOferta, TQlvSQLConnection *aConnection,
                           const TAjustarePreluat &AjustarePreluatContract, TKConst *aKconst)
{
    bool abonament = false;
    if (aTipOferta == 50 && Zile > 0)
    {
        // For a rental the rate parameter carries a flag instead: 6 asks for subscription tariffs.
        // It is then set to -1, the mark for "no rate given", because otherwise the loop below
        // would multiply the prices by it.
        abonament = CursTransformare == 6;
        CursTransformare = -1;
    }
    // Cleared before the early returns, so that a search without result does not leave the values
    // of an earlier one with the caller.
    ProcDisc = AdDim = Garantie = 0;
    Obs.clear();
    TKConst *k = NVLKConst(aKconst);
    const bool ofertaInValuta = Constanta(k, "OfertaInValuta") == 1;
    const int64_t monedaFact = Constanta(k, "MonedaFactInValuta");
    String filtru = "COALESCE(O.MONEDA, 0) = " + IntToStr(CodMoneda);
    // A document in lei may also use offers in the invoicing currency when the setting allows it.
    // The conversion further down relies on this filter: a line with a currency in a lei document
    // can only be in monedaFact.
    if (CodMoneda == 0 && ofertaInValuta && monedaFact != 0)
        filtru = "COALESCE(O.MONEDA, 0) IN (0, " + IntToStr(monedaFact) + ")";
    if (CodPart == 0 || CodObiect == 0)
        return 0;
    if (aTipOferta == 50 && Zile > 0)
    {
        // A result of 0, whether no tariff fits or its dialog was cancelled, leads on to offers
        // and contracts. By then GetPretRac has already replaced Zile with the rounded number of
        // days.
        const double r = GetPretRac(CantDoc, CodObiect, CodPart, CodLocatie, CodMoneda, DataDoc, DataDoc2, AlignControl,
                                    abonament, CodGest, CodSubunit, Zile, withUM1, CantUM1, PretUM1, Garantie, Obs);
        if (r > 0)
            return r;
    }
    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", TDateTime(DataDoc)) + "', 'DD.MM.YYYY')";
    const int tipContract = aTipOferta == 50 ? 27 : 10;
    const String ident = GetIdentClsPart(CodPart);
    std::vector<Candidat> oferte, toate;
    Citeste(*OpenSql(SqlOferte(CodObiect, 0, CodPart, CodLocatie, aTipOferta, data, filtru, ident, false), aConnection),
            oferte);
    // The article is searched only when the object itself has no offer line at all. A single line
    // for the object, of whatever rank or minimal quantity, keeps the article's lines out.
    if (oferte.empty())
        Citeste(*OpenSql(SqlOferte(CodObiect, GetArtOfObject(CodObiect), CodPart, CodLocatie, aTipOferta, data, filtru,
                                   ident, true),
                         aConnection),
                oferte);
    // The control's tag is an input here and an output after a choice from the list, where it
    // receives the line's code. A caller that wants contracts in state 2 must therefore set 18
    // again before the next call.
    const bool activ2 = AlignControl && AlignControl->Tag() == 18;
    Citeste(*OpenSql(SqlContracte(CodObiect, GetClasaOfObj(int32_t(CodObiect)), CodPart, CodLocatie, tipContract, data,
                                  filtru, activ2, Constanta(k, "ContrCadru") == 1),
                     aConnection),
            toate);
    // offers come best rank last, so that among equal minimal quantities the walk and the preselection take the
    // partner's own line
    toate.insert(toate.end(), oferte.begin(), oferte.end());
    // The sort must be stable: equal quantities keep contracts before offers, and offers in their
    // rank order. Reading from the end then meets the highest minimum first and, within it, the
    // most specific offer.
    std::stable_sort(toate.begin(), toate.end(),
                     [](const Candidat &a, const Candidat &b) {
                         return a.rec.CantMin != b.rec.CantMin ? a.rec.CantMin < b.rec.CantMin
                                                               : a.cantMinUM1 < b.cantMinUM1;
                     });
    // the partner's exchange margin is read only for a price that is converted
    std::optional<double> procCurs;
    for (Candidat &c : toate)
    {
        // A given rate multiplies every line, whatever its currency. Without one, only a line in
        // foreign currency on a lei document gets a rate.
        if (CursTransformare != -1)
            c.curs = CursTransformare;
        else if (c.moneda != 0 && CodMoneda == 0 && ofertaInValuta)
        {
            if (!procCurs)
                procCurs = GetProcCursTransf(int32_t(CodPart), aConnection);
            // The partner's margin is a percentage on top of the bank's rate for the document
            // date: a rate of 5 with a margin of 2 gives 5.1, and a price of 10 becomes 51.
            c.curs = GetCursMoneda(int32_t(monedaFact), int32_t(Constanta(k, "BancaCursPUV")),
                                   FormatDateTime("dd.mm.yyyy", TDateTime(DataDoc)), aConnection) *
                     (1 + *procCurs / 100);
            c.convertit = true;
        }
        c.rec.Pret = c.curs * c.pret;
    }

    const int64_t faraDlgUsr = Constanta(k, "PUOfertaFaraDlgUsr");
    // Without a control there is no dialog. Otherwise a user setting other than 0 decides, 1
    // meaning no dialog, and 0 leaves the decision to the general setting.
    const bool automat =
        !AlignControl || (faraDlgUsr != 0 ? faraDlgUsr == 1 : Constanta(k, "PretOfertaFaraDialog") == 1);
    if (automat)
    {
        // The first line from the end whose minimum is reached wins. With minima 0, 10 and 50 and
        // a quantity of 20, the walk passes over 50 and takes the line for 10. The minimum in UM1
        // has influenced only the order.
        for (auto it = toate.rbegin(); it != toate.rend(); ++it)
            if (it->rec.CantMin <= CantDoc)
            {
                ProcDisc = it->rec.ProcDisc;
                AdDim = it->rec.AdDim;
                Obs = it->obs;
                if (PRecOutOferta)
                    *PRecOutOferta = it->rec;
                return it->rec.Pret;
            }
        return 0;
    }
    // the unit's name labels the list's prices and the contracts' rests follow a setting: both read only when the
    // list has a price to show
    std::optional<String> denUMCitit;
    auto denUMLista = [&]
    {
        if (!denUMCitit)
        {
            // Set before the query runs, so that an object without a unit counts as read and is
            // not looked up again for the next row.
            denUMCitit = String();
            auto u = OpenSql("SELECT U.DEN_UM FROM <OWNER>.NARTOBJ O JOIN <OWNER>.NART A ON A.CODARTICOL = "
                             "O.CODARTICOL JOIN <OWNER>.NUM U ON U.CODUM = A.CODUM WHERE O.CODOBIECT = " +
                                 IntToStr(CodObiect),
                             aConnection);
            if (!u->Eof())
                denUMCitit = u->Fields(0)->AsString();
        }
        return *denUMCitit;
    };
    std::optional<bool> restCitit;
    auto rest = [&]
    {
        if (!restCitit)
            restCitit = Constanta(k, aTipOferta == 51 ? "RestContractF" : "RestContractC") == 1;
        return *restCitit;
    };
    TQlvListDlg dlg(nullptr);
    // Sorting must stay off, because the index returned by the dialog is used directly as an index
    // into afisate.
    dlg.SetSorted(false);
    dlg.SetCaption("Alege pretul din oferte/contracte");
    // Maps list rows to candidates, since skipped ones get no row. It holds pointers into toate,
    // which must not grow or be reordered while they are in use.
    std::vector<const Candidat *> afisate;
    int sel = 0;
    for (const Candidat &c : toate)
    {
        if (c.pret == 0)
            continue;
        // Offers whose minimum is above the quantity are hidden, and with withUM1 the second
        // minimum counts as well. Without a positive quantity nothing is hidden on this ground,
        // and contracts are not tested.
        if (!c.contract && CantDoc > 0 && c.rec.CantMin >= 0 &&
            (c.rec.CantMin > CantDoc || (withUM1 && c.cantMinUM1 > CantUM1)))
            continue;
        const String denUM = denUMLista();
        // A converted price shows its origin too: 10 EUR at a rate of 5.1 for the unit BUC reads
        // "Pret 51.00\BUC Lei (10.00 EUR) ". Other lines show just the price and the symbol of
        // their currency.
        String t = "Pret " + FormatFloat("0.00##", c.rec.Pret) + (denUM.isEmpty() ? String() : "\\" + denUM) + " " +
                   (c.convertit ? String("Lei") : c.simbol) +
                   (c.convertit ? " (" + FormatFloat("0.00##", c.pret) + " " + c.simbol + ") " : String());
        const String standard = c.partener == 0 ? "STANDARD " : "";
        if (c.contract)
        {
            t += " Contr." + standard + c.nrDoc + "/(" + c.dataStart + " - " + c.dataEnd + ")";
            if (rest())
                t += RestContract(-c.rec.CodLinie, aTipOferta == 51, AjustarePreluatContract);
        }
        else
        {
            t += " Of." + standard + c.nrDoc + "/(" + c.dataStart + " - " + c.dataEnd +
                 ") Cant.min: " + FormatFloat("0.00##", c.rec.CantMin);
            if (withUM1)
                t += "/UM1: " + FormatFloat("0.00##", c.cantMinUM1);
        }
        if (!c.obs.isEmpty())
            t += "/" + c.obs;
        if (!c.obsDoc.isEmpty())
            t += "/" + c.obsDoc;
        const int i = dlg.Add(t, nullptr);
        afisate.push_back(&c);
        // The last row whose minimum is reached stays selected, which follows the same preference
        // as the walk from the end above.
        if (c.rec.CantMin <= CantDoc)
            sel = i;
    }
    if (dlg.Count() == 0)
        return 0;
    dlg.SetSelectedIndex(sel);
    const int r = dlg.Execute(nullptr);
    // A cancelled dialog gives 0 and leaves the control's tag as it was.
    if (r < 0 || r >= int(afisate.size()))
        return 0;
    const Candidat &c = *afisate[size_t(r)];
    ProcDisc = c.rec.ProcDisc;
    AdDim = c.rec.AdDim;
    Obs = c.obs;
    if (PRecOutOferta)
        *PRecOutOferta = c.rec;
    // The control cannot be null here, since a null one took the branch without dialog. The tag
    // receives the signed code: positive for an offer line, negative for a contract line.
    AlignControl->SetTag(intptr_t(c.rec.CodLinie));
    return c.rec.Pret;
}

// The plain form, without rental and secondary quantity. Zile is 0, so the tariffs are not tried
// even for type 50, and the values returned in the local variables are dropped.
double GetPretDinOferte(double CantDoc, int64_t CodObiect, int64_t CodPart, int64_t CodLocatie, int64_t CodMoneda,
                        double DataDoc, TWinControl *AlignControl, int aTipOferta, double &ProcDisc, double &AdDim,
                        String &Obs, double CursTransformare, RecOferta *PRecOutOferta,
                        const TAjustarePreluat &AjustarePreluatContract)
{
    double zile = 0, cantUM1 = 0, pretUM1 = 0, garantie = 0;
    return GetPretDinOferteDef(CantDoc, CodObiect, CodPart, CodLocatie, CodMoneda, DataDoc, AlignControl, aTipOferta,
                               ProcDisc, AdDim, Obs, CursTransformare, 0, 0, zile, false, DataDoc, cantUM1, pretUM1,
                               garantie, PRecOutOferta, nullptr, AjustarePreluatContract, nullptr);
}
