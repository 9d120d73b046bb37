// Provisions for off-invoice discounts: per discount entry, document and VAT rate of the partner's output documents
// of the period, what is set aside less what other notes already credited, with the values an open
// increase/decrease note recorded ahead, and the free lines of such notes.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <map>

namespace
{
using namespace notecredit;

} // namespace

// Builds one large query that lists, per discount entry and VAT rate, the amount still to credit,
// and hands it to Provizioane, which runs it, fills NoteCreditZ line by line and sums the lines
// into NoteCreditZC. The query chains named subqueries: IProc finds the rates, IProcVal the bases
// per rate, PROV unites four kinds of discount lines, and the outer select subtracts what other
// notes credited. The header NoteCredit must already hold type, partner, period, currency and
// correction kind, since they are pasted into the text. SkipChanges is raised in Provizioane and
// lowered here, whether the run succeeds or fails.
void TNoteCreditDB::GenerareProvizioane(int64_t CodDisc)
{
    TDataSet *h = NoteCredit;
    const int64_t nota = Cod(h, "CODNCREDIT"), part = Cod(h, "CODPART"), sub = Cod(h, "SUBUNITATEA");
    const int64_t moneda = Cod(h, "CODMONEDA") < 1 ? 0 : Cod(h, "CODMONEDA");
    const bool client = Cod(h, "TIPDOC") == tipnc::Client;
    const int64_t fel = Cod(h, "CORECTIE");
    // Kinds 0 and 2 join the values recorded ahead by open notes of kind 2; kind 1 works from the
    // computed discounts alone, so the joins and their columns drop out of the text.
    const bool cuPrec = fel == 0 || fel == 2;
    // tipNota is compared with NOTECREDIT.TIPDOC and offinv with IESDISC.OFFINVOICE. Both kinds of
    // partner read their documents from IESIRI; only these codes tell them apart.
    const String tipNota = client ? "58" : "59", offinv = client ? "2" : "3";
    const String disc = CodDisc >= 1 ? " and id.coddiscount = " + I(CodDisc) : String();
    // Starts with AND and uses the alias I, so it can only follow an existing WHERE over IESIRI;
    // that is why the subqueries open with WHERE 1 = 1. The same text goes into every subquery on
    // documents, which keeps rates, bases and discount entries on one set of documents.
    const String f = " AND I.Partener = " + I(part) + " AND COALESCE(I.Moneda,0) = " + I(moneda) +
                     " AND COALESCE(I.TIPFACTURA,0) <> 5 AND COALESCE(I.Anulat,0) = 0 and i.operat = 1 AND I.DataDoc "
                     "BETWEEN to_date('" +
                     Data(h, "DATASTART") + "', 'DD.MM.YYYY') AND to_date('" + Data(h, "DATASTOP") +
                     "', 'DD.MM.YYYY') AND I.Subunitatea = " + I(sub);
    // the article's and the rate's records of the document's month
    const String luna =
        " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = I1.CODOBIECT INNER JOIN <OWNER>.NART1 A1 ON "
        "A1.CODARTICOL = OBJ.CODARTICOL AND A1.ANSTART * 12 + A1.LUNASTART = (SELECT MAX(Y.ANSTART * "
        "12 + Y.LUNASTART) FROM <OWNER>.NART1 Y WHERE Y.CODARTICOL = OBJ.CODARTICOL AND Y.ANSTART * 12 "
        "+ Y.LUNASTART <= I.AN * 12 + I.LUNA) INNER JOIN <OWNER>.NTVA1 T1 ON T1.CODTVA = A1.CODTVA AND "
        "T1.ANSTART * 12 + T1.LUNASTART = (SELECT MAX(Z.ANSTART * 12 + Z.LUNASTART) FROM "
        "<OWNER>.NTVA1 Z WHERE Z.CODTVA = A1.CODTVA AND Z.ANSTART * 12 + Z.LUNASTART <= I.AN * 12 + "
        "I.LUNA)";
    // Document types 16 and 21 carry the VAT inside the price, so it is taken out to reach the net
    // base: 1 * 119 with a VAT of 19 gives 100. For the other types quantity times price is
    // already net.
    const String baza = "(I1.CANT * I1.PU - CASE WHEN I.TIPDOC IN (16, 21) THEN COALESCE(I1.TVA,0) ELSE 0 END)";
    // The rate is worked back from the line's own VAT, 19 on a base of 100 giving 19.00, and then
    // matched to a rate of the month. A zero base says nothing about the rate, so the article's
    // rate record is used. The inner CASE keeps the divisor from being zero by itself, without
    // relying on the outer one.
    const String iproc = "IProc as (select distinct I.CODIES, i1.codobiect, CASE WHEN " + baza +
                         " = 0 THEN T1.PROCENT ELSE " +
                         SQL_GET("PKG_LIST_BASE_UTILS.MATCH_TVA_PROC", "ROUND(COALESCE(I1.TVA, 0) / CASE WHEN " + baza +
                                                                           " = 0 THEN 1 ELSE " + baza +
                                                                           " END * 100, 2), I.AN * 12 + I.LUNA") +
                         " END ProcTVA from <OWNER>.IESIRI I INNER JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES" +
                         luna + " WHERE 1 = 1" + f + ")";
    // An article can stand on several lines of a document; the distinct pairs let part 2 meet each
    // discount entry once per article instead of once per line.
    const String objd = "objd as (select distinct i1.codobiect, i.codies from <OWNER>.IESIRI I INNER JOIN "
                        "<OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES WHERE 1 = 1" +
                        f + ")";
    // Cumulated criteria take the full line value; the others scale it by the line's coefficient,
    // where a missing one counts as 1.
    const String k = "CASE WHEN cd.cumulat = 1 THEN 1 ELSE COALESCE(I1.CoefDiscMaj, 1) END";
    const String bazaTva =
        "I1.PretOrig * I1.Cant * " + k + " - CASE WHEN I.TIPDOC IN (16, 21) THEN I1.PretOrig * I1.Cant * " + k + " * " +
        SQL_GET("pkg_list_base_utils.get_cota_tva_art", "I1.CODOBIECT, I.AN, I.LUNA") + " / 100 ELSE 0 END";
    // Here d is the IESDISC row and di the DISCOUNT row, whereas in dJoin below id is the IESDISC
    // row and d the DISCOUNT row. The two join texts are therefore not interchangeable.
    const String discJoin = " INNER JOIN <OWNER>.DISCOUNT di ON di.coddiscount = d.coddiscount INNER JOIN "
                            "<OWNER>.CRITERIIDISC cd ON cd.codcriteriu = di.codcriteriu";
    // Bases are summed per rate in two halves: article 0 for entries on the whole document, the
    // article itself for entries on articles. In the first half the join to the entries repeats
    // the lines; distinct removes the repeats, and indexlocal keeps equal-valued lines apart. Two
    // lines of 100 under two entries give four rows, then two, then a base of 200. The second half
    // puts a typed NULL in that column so that the union's types agree.
    const String iprocval =
        "IProcVal as (select ProcTVA, CodIes, codobiect, cumulat, sum(BazaTVA) BazaTVA from (select distinct "
        "IProc.ProcTVA, I.CodIes, 0 codobiect, COALESCE(cd.cumulat, 0) cumulat, i1.indexlocal, " +
        bazaTva +
        " BazaTVA from <OWNER>.IESIRI I INNER JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES INNER JOIN IProc ON "
        "IProc.codies = I.codies AND IProc.codobiect = I1.codobiect INNER JOIN <OWNER>.IESDISC d ON d.codies = "
        "i.codies AND COALESCE(d.codobiect,0) = 0" +
        discJoin + " WHERE 1 = 1" + f +
        " union all select distinct IProc.ProcTVA, I.CodIes, i1.codobiect, COALESCE(cd.cumulat, 0), NULL" +
        SQL_Cast_AsNumeric() + ", " + bazaTva +
        " from <OWNER>.IESIRI I INNER JOIN <OWNER>.IESIRI1 I1 ON I1.CODIES = I.CODIES INNER JOIN IProc ON IProc.codies "
        "= I.codies AND IProc.codobiect = I1.codobiect INNER JOIN <OWNER>.IESDISC d ON i.codies = d.codies and "
        "d.codobiect = i1.codobiect" +
        discJoin + " WHERE 1 = 1" + f + ") x group by ProcTVA, CodIes, codobiect, cumulat)";
    // Only lines of type 5 from other notes that are still open and of kind 2 count as recorded
    // ahead. A missing rate is read as 24 here and in the joins, because a NULL would match
    // nothing.
    const String prec =
        "(select n1.codncredit1, n1.valoare, n1.coddoc, n1.tipdoc, COALESCE(n1.proctva,24) proctva from "
        "<OWNER>.NOTECREDIT1 n1 INNER JOIN <OWNER>.NOTECREDIT n ON n.codncredit = n1.codncredit where "
        "COALESCE(n.inchisa,0) = 0 and n.corectie = 2 and n1.tip = 5 and n1.codncredit <> " +
        I(nota) + ") prec";
    // A note of kind 2 leaves out entries that a type 5 line of another note already holds, so the
    // same entry is not recorded ahead twice. The text needs the aliases id and i, which is why
    // part 3 applies it inside its inner select.
    const String faraAlte = fel == 2 ? " and not exists (select ncc1.coddoc from <OWNER>.notecredit1 ncc1 where "
                                       "ncc1.coddoc = id.codiesdisc and ncc1.tipdoc = i.tipdoc and ncc1.TIP = 5 and "
                                       "ncc1.codncredit <> " +
                                           I(nota) + ")"
                                     : String();
    const String dJoin = " INNER JOIN <OWNER>.DISCOUNT d ON d.coddiscount = id.coddiscount INNER JOIN "
                         "<OWNER>.CRITERIIDISC cd ON cd.codcriteriu = d.codcriteriu";
    const String cls = " LEFT JOIN <OWNER>.NCLASEDISC clsdisc ON clsdisc.codclasedisc = cd.clasa";
    // Matches on entry, document type and rate together, since one entry yields a line for each
    // rate and each has its own recorded value.
    auto precJoin = [&](const String &proc)
    {
        return cuPrec ? " LEFT JOIN " + prec +
                            " ON prec.coddoc = id.codiesdisc AND prec.tipdoc = i.tipdoc AND "
                            "prec.proctva = COALESCE(" +
                            proc + ", 24)"
                      : String();
    };
    // A recorded value replaces the computed one outright: with 50 computed and 40 recorded the
    // line shows 40. The test is on prec.coddoc, not on the value, so a recorded 0 is respected
    // too.
    auto valPrec = [&](const String &v)
    { return cuPrec ? "case when COALESCE(prec.coddoc,0) <> 0 then prec.valoare else " + v + " end" : v; };
    // The identifier of the recorded line travels with the row and ends up as CodNCredit1Orig; 0
    // stands for no such line and is turned back into NULL in the outer select.
    const String cod1 = cuPrec ? "COALESCE(prec.codncredit1, 0)" : "0";
    const String filtruIes = " where id.offinvoice = " + offinv;
    // An entry of 3 percent on a base of 1000 gives 30.0000. A document whose net value is zero
    // gets no percentage discount, even if its lines have bases that cancel out.
    const String procent = "CASE WHEN i.valdoc - i.tvadoc = 0 THEN 0 ELSE round(id.procent*IProcVal.BazaTVA/100,4) END";
    // 1: percentage discounts on the whole document
    const String p1 = "select " + cod1 + " codncredit1, i.codies, IProcVal.ProcTVA, " + valPrec(procent) +
                      " valdisc, id.codiesdisc, cd.dencriteriu, clsdisc.den_clasedisc, d.coddiscount from "
                      "<OWNER>.IESIRI I INNER JOIN <OWNER>.IESDISC id ON id.codies = i.codies" +
                      dJoin + " inner join IProcVal on IProcVal.codies = i.CodIes" + cls +
                      precJoin("IProcVal.ProcTVA") + filtruIes +
                      " and IProcVal.CodObiect = 0 and COALESCE(id.codobiect,0) = 0" + f + disc + faraAlte;
    // 2: percentage discounts on articles, summed over the document's articles
    const String grup2 = cuPrec ? " group by prec.codncredit1, i.codies, IProcVal.ProcTVA, COALESCE(prec.coddoc,0), "
                                  "prec.valoare,id.codiesdisc, cd.dencriteriu, clsdisc.den_clasedisc, d.coddiscount "
                                : " group by i.codies, IProcVal.ProcTVA, id.codiesdisc, cd.dencriteriu, "
                                  "clsdisc.den_clasedisc, d.coddiscount ";
    // The test on id.procent separates this part from part 3, which takes the entries on articles
    // whose percentage is zero or missing; an entry therefore falls into one of the two, not both.
    const String p2 = "select " + cod1 + " codncredit1, i.codies, IProcVal.ProcTVA, " +
                      valPrec("sum(" + procent + ")") +
                      " valdisc, id.codiesdisc, cd.dencriteriu, clsdisc.den_clasedisc, d.coddiscount from "
                      "<OWNER>.IESIRI I INNER JOIN objd ON objd.codies = i.codies INNER JOIN <OWNER>.IESDISC id on "
                      "i.codies = id.codies and id.codobiect = objd.codobiect" +
                      dJoin +
                      " inner join IProcVal on IProcVal.codies = i.CodIes and IProcVal.CodObiect = objd.codobiect  and "
                      "iprocval.cumulat = coalesce(cd.cumulat,0)" +
                      cls + precJoin("IProcVal.ProcTVA") + filtruIes +
                      " and IProcVal.CodObiect > 0 and COALESCE(id.procent, 0) <> 0" + f + disc + faraAlte + grup2;
    // 3: amount discounts on articles
    const String valoare3 = fel == 1 ? "CASE WHEN i.valdoc - i.tvadoc = 0 THEN 0 ELSE id.valoare END" : "id.valoare";
    // The recorded values are joined outside the inner select, against the columns x exposes, so
    // tipdoc must stay in the inner list although the result does not show it.
    const String p3 =
        "select " + String(cuPrec ? "COALESCE(prec.codncredit1, 0)" : "0") + " codncredit1, x.codies, x.ProcTVA, " +
        (cuPrec ? "case when COALESCE(prec.coddoc,0) <> 0 then prec.valoare else x.valdisc end" : String("x.valdisc")) +
        " valdisc, x.codiesdisc, x.dencriteriu, x.den_clasedisc, x.coddiscount from (select i.codies, "
        "i.tipdoc, iproc.ProcTVA, " +
        valoare3 +
        " valdisc, id.codiesdisc, cd.dencriteriu, clsdisc.den_clasedisc, d.coddiscount from "
        "<OWNER>.IESIRI I INNER JOIN <OWNER>.IESDISC id ON id.codies = i.codies" +
        dJoin + " INNER JOIN IProc ON iproc.codies = i.codies and iproc.codobiect = id.codobiect" + cls + filtruIes +
        " and id.codobiect > 0 and COALESCE(id.procent, 0) = 0" + f + disc + faraAlte + ") x" +
        (cuPrec ? " LEFT JOIN " + prec +
                      " ON prec.coddoc = x.codiesdisc AND prec.tipdoc = x.tipdoc AND prec.proctva = "
                      "COALESCE(x.ProcTVA, 24)"
                : String());
    // 4: free lines of open increase/decrease notes
    const String p4 =
        "select n1.codncredit1, 0 codies, COALESCE(n1.proctva,24) ProcTVA, n1.valoare valdisc, 0 codiesdisc, "
        "cd.dencriteriu, clsdisc.den_clasedisc, d.coddiscount from <OWNER>.NOTECREDIT1 n1 INNER JOIN "
        "<OWNER>.NOTECREDIT n ON n.codncredit = n1.codncredit INNER JOIN <OWNER>.NOTECREDITZ z ON z.codncredit1 = "
        "n1.codncredit1 INNER JOIN <OWNER>.DISCOUNT d ON d.coddiscount = z.coddiscount INNER JOIN <OWNER>.CRITERIIDISC "
        "cd ON cd.codcriteriu = d.codcriteriu" +
        cls + " where n.tipdoc = " + tipNota +
        " and COALESCE(n1.coddoc, 0) = 0 and n1.tip = 5 and COALESCE(n.inchisa,0) = 0 and n.corectie = 2 and n.CodPart "
        "= " +
        I(part) + " and COALESCE(n.CodMoneda,0) = " + I(moneda) + " and n.Subunitatea = " + I(sub) +
        (CodDisc >= 1 ? " and d.coddiscount = " + I(CodDisc) : String()) +
        (fel == 2 ? String(" and not exists (select ncc1.codncredit1orig from <OWNER>.notecredit1 ncc1 inner join "
                           "<OWNER>.notecredit ncc on ncc.codncredit = ncc1.codncredit where ncc1.codncredit1orig = "
                           "n1.codncredit1 and COALESCE(ncc.inchisa,0) = 0 and ncc.corectie = 2)")
                  : String());
    const String with = "with " + iproc + ", " + objd + ", " + iprocval + ", PROV as (" + p1 + " union all " + p2 +
                        " union all " + p3 + " union all " + p4 + " ) ";
    // What other ordinary notes, kind 0, have credited per entry and rate. The current note is
    // excluded, otherwise its own saved lines would reduce what it may still credit.
    const String alte = "(select nc1.coddoc, COALESCE(nc1.proctva,24) proctva, sum(NC1.VALOARE) valoare from "
                        "<OWNER>.NOTECREDIT1 NC1 INNER JOIN <OWNER>.NOTECREDIT NC ON NC.CODNCREDIT = NC1.CODNCREDIT "
                        "where NC1.TIP = 5 and nc1.coddoc > 0 and NC1.Valoare <> 0 and COALESCE(NC.corectie,0) = 0 and "
                        "NC.TIPDOC = " +
                        tipNota + " and NC.CODNCREDIT <> " + I(nota) +
                        " group by nc1.coddoc, COALESCE(nc1.proctva,24)) alte";
    // The same sum for free lines, which have no entry to match on: NC1 is the line recorded
    // ahead, and NCC1 are the ordinary lines that name it in CODNCREDIT1ORIG.
    const String libere =
        "(select nc1.codncredit1, COALESCE(nc1.proctva,24) proctva, sum(NCC1.VALOARE) valoare from <OWNER>.NOTECREDIT1 "
        "NC1 INNER JOIN <OWNER>.NOTECREDIT NC ON NC.CODNCREDIT = NC1.CODNCREDIT INNER JOIN <OWNER>.NOTECREDIT1 NCC1 ON "
        "NCC1.CODNCREDIT1ORIG = NC1.CODNCREDIT1 INNER JOIN <OWNER>.NOTECREDIT NCC ON NCC.CODNCREDIT = NCC1.CODNCREDIT "
        "where NC1.Valoare <> 0 AND COALESCE(NC.Inchisa,0) = 0 and NC.corectie = 2 and NC.TIPDOC = " +
        tipNota + " and COALESCE(NCC.corectie,0) = 0 and NCC.CODNCREDIT <> " + I(nota) +
        " group by nc1.codncredit1, COALESCE(nc1.proctva,24)) libere";
    // The regularised rate goes before the document's own. When both are missing the factor is 1,
    // so the value in lei equals the document value.
    const String curs = "CASE WHEN COALESCE(GREG.CURS, G.CURS, 0) = 0 THEN 1 ELSE COALESCE(GREG.CURS, G.CURS) END";
    // A discount of 30 with 10 credited elsewhere leaves a VALOARE of 20, while Discount stays 30
    // and creditat shows 10. The documents are joined with LEFT JOIN and the filter admits a NULL
    // g.codgeneral because free lines have no document and would vanish otherwise. A row with no
    // counterpart in tmp_notecreditz gets -1 as CODNCREDIT1.
    const String sql =
        with + "select COALESCE(man.codncredit1, -1) CODNCREDIT1, " + I(nota) +
        " CODNCREDIT, unire.valdisc - COALESCE(alte.valoare, 0) - COALESCE(libere.valoare, 0) VALOARE, "
        "unire.codiesdisc CodIesDisc, unire.codies CodIes, NULLIF(unire.codncredit1, 0) CodNCredit1Orig, I.TipDoc, "
        "I.PrefixDoc Doc, I.NrDoc, I.DataDoc, " +
        SQL_GET("PKG_MONEDE.GET_SIMBOL_MONEDA", "COALESCE(G.MONEDA, 0)") + " MONEDA, A.OBS Sediu, " + curs +
        " Curs, ROUND(I.ValDoc - I.TVADOC, 4) ValDoc, ROUND((I.ValDoc - I.TVADOC) * " + curs +
        ", 4) ValLei, unire.valdisc Discount, unire.dencriteriu, unire.den_clasedisc, unire.coddiscount, "
        "COALESCE(alte.valoare, 0) + COALESCE(libere.valoare, 0) creditat, unire.ProcTVA from PROV unire LEFT JOIN "
        "<OWNER>.IESIRI I ON I.CODIES = unire.codies LEFT JOIN <OWNER>.GENERAL G ON I.CODIES = G.CODDOC AND "
        "I.TipDoc = G.TipDoc LEFT JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = G.CODGENERAL LEFT "
        "JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = "
        "I.SUBUNITATEA LEFT JOIN " +
        alte +
        " ON unire.codiesdisc > 0 AND alte.coddoc = unire.codiesdisc AND alte.proctva = COALESCE(unire.ProcTVA, "
        "24) LEFT JOIN " +
        libere +
        " ON unire.codiesdisc = 0 AND libere.codncredit1 = unire.codncredit1 AND libere.proctva = "
        "COALESCE(unire.ProcTVA, 24) left  join <OWNER>.tmp_notecreditz man on ((I.tipdoc = man.tipdoc and "
        "unire.codiesdisc = man.coddoc and unire.codiesdisc > 0) or (man.coddiscount = unire.coddiscount and "
        "coalesce(man.coddoc,0) = 0 and unire.codiesdisc = 0 and coalesce(unire.codncredit1,0) = man.codncredit1orig)) "
        "and COALESCE(man.ProcTVA,24) = coalesce(unire.ProcTVA,24) where (g.codgeneral > 0 and g.semnificatie <> 240 "
        "and g.semnificatie <> 500 and g.semnificatie <> 211 and g.semnificatie <> 210) or g.codgeneral is null "
        "order by unire.codies, unire.codiesdisc, unire.ProcTVA";
    // the closing steps run also when the computation fails, and the failure then goes on
    auto inchide = [this, client]()
    {
        SkipChanges = false;
        if (client)
            ActualizeazaDiferente(KArtDiscOffInvoiceC, NoteCreditZ, 41);
        else
            ActualizeazaDiferente(KArtDiscOffInvoiceF, NoteCreditZ, 42);
    };
    try
    {
        Provizioane(sql, fel);
    }
    catch (...)
    {
        // The exception is rethrown after closing, so the caller still learns of the failure while
        // SkipChanges does not stay raised.
        inchide();
        throw;
    }
    inchide();
}

// Runs the query and spreads each row over three results: a line in NoteCreditZ, a running sum in
// NoteCreditZC and the header totals. It raises SkipChanges and leaves it raised, so the caller
// must lower it on success and on failure.
void TNoteCreditDB::Provizioane(const String &sql, int64_t fel)
{
    TDataSet *h = NoteCredit;
    const int64_t nota = Cod(h, "CODNCREDIT");
    ClearTemp(NoteCreditZ);
    ClearTemp(NoteCreditZC);
    auto q = qlvtools::OpenSql(sql);
    SkipChanges = true;
    // Keyed by document, because the same document value returns on each of its discount lines.
    // Three lines of a document worth 1000 must add 1000 to the total, not 3000.
    std::map<int64_t, std::pair<double, double>> documente;
    double totalDisc = 0;
    TDataSet *z = NoteCreditZ, *zc = NoteCreditZC;
    for (; !q->Eof(); q->Next())
    {
        totalDisc += Val(q.get(), "VALOARE");
        z->Append();
        // Target field first, query column second. Two pairs cross names: CodDoc receives the
        // discount entry and CodObligStins the document.
        const std::pair<const char *, const char *> campuri[] = {{"CodNCredit1", "CODNCREDIT1"},
                                                                 {"CodNCredit", "CODNCREDIT"},
                                                                 {"Valoare", "VALOARE"},
                                                                 {"CodDoc", "CodIesDisc"},
                                                                 {"CodObligStins", "CodIes"},
                                                                 {"CodNCredit1Orig", "CodNCredit1Orig"},
                                                                 {"TipDoc", "TipDoc"},
                                                                 {"Doc", "Doc"},
                                                                 {"NrDoc", "NrDoc"},
                                                                 {"DataDoc", "DataDoc"},
                                                                 {"Moneda", "MONEDA"},
                                                                 {"Sediu", "Sediu"},
                                                                 {"Curs", "Curs"},
                                                                 {"ValDoc", "ValDoc"},
                                                                 {"ValLei", "ValLei"},
                                                                 {"Discount", "Discount"},
                                                                 {"DenCriteriu", "dencriteriu"},
                                                                 {"Den_ClaseDisc", "den_clasedisc"},
                                                                 {"CodDiscount", "coddiscount"},
                                                                 {"Creditat", "creditat"},
                                                                 {"ProcTVA", "ProcTVA"}};
        // Columns that are NULL or absent from the query leave the target field as Append set it.
        for (const auto &[tinta, sursa] : campuri)
            if (TField *s = q->FindField(sursa); s && !s->IsNull())
                z->FieldByName(tinta)->SetValue(s->Value());
        // Kinds 1 and 2 keep the starting value next to Valoare, which begins equal to it; kind 0
        // leaves ValoareOld unset.
        if (fel == 1 || fel == 2)
            z->FieldByName("ValoareOld")->SetAsFloat(Val(q.get(), "VALOARE"));
        z->Post();
        // the criterion's row of the line's class and rate
        const String crit = q->FieldByName("dencriteriu")->AsString(),
                     clasa = q->FieldByName("den_clasedisc")->AsString();
        const double proc = Val(q.get(), "ProcTVA");
        bool gasit = false;
        // A linear search by criterion, class and rate. Comparing the rates with == works because
        // both come from the same query column without arithmetic in between.
        for (zc->First(); !zc->Eof(); zc->Next())
            if (zc->FieldByName("DenCriteriu")->AsString() == crit &&
                zc->FieldByName("Den_ClaseDisc")->AsString() == clasa && Val(zc, "ProcTVA") == proc)
            {
                gasit = true;
                break;
            }
        if (gasit)
            zc->Edit();
        else
        {
            zc->Append();
            zc->FieldByName("DenCriteriu")->SetAsString(crit);
            zc->FieldByName("Den_ClaseDisc")->SetAsString(clasa);
            zc->FieldByName("ProcTVA")->SetAsFloat(proc);
        }
        zc->FieldByName("CodNCredit")->SetAsLargeInt(nota);
        // Sums build up in the row itself, so lines of 30 and 20 give 50. A new row relies on Val
        // reading its still empty fields as 0.
        zc->FieldByName("Discount")->SetAsFloat(Val(zc, "Discount") + Val(q.get(), "Discount"));
        zc->FieldByName("Creditat")->SetAsFloat(Val(zc, "Creditat") + Val(q.get(), "creditat"));
        zc->FieldByName("Valoare")->SetAsFloat(Val(zc, "Valoare") + Val(q.get(), "VALOARE"));
        zc->Post();
        // emplace ignores a key it already has, so the first line of a document fixes its values
        // and later ones change nothing.
        documente.emplace(Cod(q.get(), "CodIes"), std::make_pair(Val(q.get(), "ValDoc"), Val(q.get(), "ValLei")));
    }
    double valDoc = 0, valLei = 0;
    for (const auto &[doc, v] : documente)
    {
        valDoc += v.first;
        valLei += v.second;
    }
    // The header is put into edit only if it is not there already, and it is not posted here.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    // Rounding waits until the end: 10.004 + 10.004 gives 20.01, whereas rounding each term first
    // would give 20.00.
    h->FieldByName("TotalZ")->SetAsFloat(QlvRound(valDoc, 2));
    h->FieldByName("TotalLeiZ")->SetAsFloat(QlvRound(valLei, 2));
    h->FieldByName("TotalDiscZ")->SetAsFloat(QlvRound(totalDisc, 2));
}
