// Quantity discounts of a credit note: the partner's document lines of the period, each with the discount the
// contract's quantity breaks give it, or with none for the user to grant when the note has no contract.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

namespace
{
using namespace notecredit;

} // namespace

// CodDoc1 is the code of a document line (codies1), not of the document. GenerareCant calls this
// once for each client line it lists. Types other than 19, 21 and 26 return an empty text without
// querying.
String TNoteCreditDB::GetHistory(int64_t CodDoc1, int32_t TipDoc)
{
    if (TipDoc != 19 && TipDoc != 21 && TipDoc != 26)
        return String();
    // A type 26 line reaches its order in two steps: ieslink leads to the delivery note's line,
    // and that line's own ieslink leads to the order. The other two types link to the order
    // directly. The left joins keep the document when a link is absent.
    const bool aviz = TipDoc == 26;
    const String sql =
        "select COALESCE(c.codcomanda, 0) CodComanda, c.prefixdoc PrefixCmd, c.nrdoc NrCmd, to_char(c.datadoc, "
        "'dd.mm.yyyy') DataCmd, i.prefixdoc PrefixDoc, i.nrdoc NrDoc, to_char(i.datadoc, 'dd.mm.yyyy') DataDoc" +
        String(aviz ? ", av.prefixdoc PrefixAviz, av.nrdoc NrAviz, to_char(av.datadoc, 'dd.mm.yyyy') DataAviz" : "") +
        " from <OWNER>.iesiri1 i1 inner join <OWNER>.iesiri i on i.codies = i1.codies " +
        String(aviz ? "left  join <OWNER>.ieslink lv on lv.codies1 = i1.codies1 left  join <OWNER>.iesiri1 av1 on "
                      "lv.codlinieaviz = av1.codies1 left  join <OWNER>.iesiri av on av1.codies = av.codies left  join "
                      "<OWNER>.ieslink l on l.codies1 = av1.codies1 "
                    : "left  join <OWNER>.ieslink l on l.codies1 = i1.codies1 ") +
        "left  join <OWNER>.comanda1 c1 on l.codliniecomanda = c1.codcomanda1 left  join <OWNER>.comanda c on "
        "c1.codcomanda = c.codcomanda where i1.codies1 = " +
        I(CodDoc1) + " and i.tipdoc = " + I(TipDoc);
    // Only the first row is read, so a line linked to several orders or delivery notes shows one
    // of them.
    auto q = qlvtools::OpenSql(sql);
    if (q->Eof())
        return String();
    auto t = [&q](const char *c) { return q->FieldByName(c)->AsString(); };
    String r;
    // CodComanda is 0 when no order is linked, and the order part is then left out.
    if (Cod(q.get(), "CodComanda") >= 1)
        r = t("PrefixCmd") + t("NrCmd") + "/" + t("DataCmd");
    if (aviz)
        r += t("PrefixAviz") + t("NrAviz") + "/" + t("DataAviz");
    return r + t("PrefixDoc") + t("NrDoc") + "/" + t("DataDoc");
}

// Builds a single statement from the fragments below, empties NoteCreditC, fills it with a row per
// document line and writes the totals into the header. The header must already hold the partner,
// subunit, currency and period. The contract decides most branches: with one, only its articles
// are listed, with a computed discount; without one, all lines except the discount articles are
// listed, with a discount of 0.
void TNoteCreditDB::GenerareCant()
{
    TDataSet *h = NoteCredit;
    const bool client = Cod(h, "TIPDOC") == tipnc::Client;
    const int64_t nota = Cod(h, "CODNCREDIT"), part = Cod(h, "CODPART"), sub = Cod(h, "SUBUNITATEA");
    // A missing currency becomes 0, to match the COALESCE(I.Moneda,0) filter on the documents; the
    // rate is then 1. Numar writes the rate with a point, as a decimal comma would split the
    // function's argument list.
    const int64_t moneda = Cod(h, "CODMONEDA") < 1 ? 0 : Cod(h, "CODMONEDA");
    const String curs = moneda < 1 ? String("1") : Numar(Val(h, "CURS"));
    int64_t contract = 0;
    int32_t tipArticol = 0;
    GetCodTipContract(contract, tipArticol);
    const bool cuContract = contract != 0;
    const bool brut = Cod(h, "PretBrutC") == 1;
    // An empty date becomes 30.12.1899, so a header without a stop date selects nothing from a
    // normal period.
    const String perioada = " and I.Datadoc between To_Date('" + Data(h, "DATASTART") +
                            "', 'DD.MM.YYYY') and To_Date('" + Data(h, "DATASTOP") + "', 'DD.MM.YYYY') ";
    const String doc = client ? "IESIRI" : "INTRARI", cheie = client ? "CODIES" : "CODINTR",
                 linie = client ? "CODIES1" : "CODINTR1";
    // On a client's note under contract, documents where the partner appears as PARTCUSTODIE count
    // too. On a supplier's note, CodPart stands in when Partener is null.
    const String partener = client && cuContract
                                ? "((i.Partener = " + I(part) + ") or (i.PARTCUSTODIE = " + I(part) + "))"
                                : (client ? "i.Partener = " + I(part) : "COALESCE(i.Partener, i.CodPart) = " + I(part));
    // Shared by the contract totals and by the line list, so both apply the same partner, subunit
    // and period conditions. It starts without "and"; the places that use it must supply one.
    const String comun =
        " (COALESCE(i.anulat, 0) = 0) and i.operat = 1 and I.Subunitatea = " + I(sub) + " and " + partener + perioada;
    // the contract's articles: their lines (by the article's class when the contract names classes)
    auto liniiContract = [&]()
    {
        // FROM and WHERE only: the callers put their own SELECT in front and may add a GROUP BY.
        // The aliases c1, i1 and i are therefore part of the contract between them. A contract
        // line's own dates limit its documents, and each missing date is taken from the contract
        // header.
        return String(" from <OWNER>.contract1 c1 ") +
               (tipArticol == 1 ? "inner join <OWNER>.nart art on art.clasa = c1.codclasa inner join <OWNER>.nartobj "
                                  "obj on art.codarticol = obj.codarticol inner join <OWNER>." +
                                      doc + "1 i1 on obj.codobiect   = i1.codobiect"
                                : " inner join <OWNER>." + doc + "1 i1 on c1.codobiect   = i1.codobiect") +
               " inner join <OWNER>." + doc + " i on i1." + cheie + " = i." + cheie +
               " inner join <OWNER>.contract c on c.codcontract = c1.codcontract where c1.codcontract = " +
               I(contract) +
               " and I.Datadoc between COALESCE(c1.datastart,c.datastart) and COALESCE(c1.datastop,c.datastop) and" +
               comun;
    };
    // GetProcC: what the supplier delivered under the whole contract
    double cantC = 0;
    // This total spans all the contract's articles, unlike CumulCant, which adds up per contract
    // line. It goes to GetDiscCant for a supplier; a client's note passes 0 there. A SUM over no
    // rows is null and is read as 0.
    if (!client && cuContract)
    {
        auto q = qlvtools::OpenSql("select sum(i1.cant)" + liniiContract());
        cantC = q->Eof() || q->Fields(0)->IsNull() ? 0.0 : q->Fields(0)->AsFloat();
    }
    // A line without a coefficient counts as 1, which leaves its price unchanged instead of making
    // the whole product null.
    const String coef = "COALESCE(I1.CoefDiscMaj, 1)";
    // Type 21 amounts include VAT, so it is taken out: 10 x 11.90 x 1 - 19 = 100. The N
    // expressions apply the coefficient, the B ones below leave it out.
    const String valN = client ? "CASE WHEN I.TIPDOC = 21 THEN I1.Cant * I1.PretOrig * " + coef +
                                     " - COALESCE(I1.TVA,0) ELSE I1.Cant * I1.PretOrig * " + coef + " END"
                               : "I1.Cant * I1.PretOrig * " + coef;
    const String valB = client ? String("CASE WHEN I.TIPDOC = 21 THEN I1.Cant * I1.PretOrig - COALESCE(I1.TVA,0) ELSE "
                                        "I1.Cant * I1.PretOrig END")
                               : String("I1.Cant * I1.PretOrig");
    // For type 21 the unit price is worked back from the value without VAT: (119 - 19) / 10 = 10.
    // Other types use the stored price, times the coefficient.
    const String pretN = client ? "CASE WHEN I.TIPDOC = 21 THEN ROUND((I1.Cant * I1.PretOrig * " + coef +
                                      " - COALESCE(I1.TVA,0)) / I1.Cant, 2) ELSE I1.PretOrig * " + coef + " END"
                                : "I1.PretOrig * " + coef;
    const String pretB = client ? String("CASE WHEN I.TIPDOC = 21 THEN ROUND((I1.Cant * I1.PretOrig - "
                                         "COALESCE(I1.TVA,0)) / I1.Cant, 2) ELSE I1.PretOrig END")
                                : String("I1.PretOrig");
    const String cota = SQL_GET("pkg_list_base_utils.get_cota_tva_art", "I1.CODOBIECT, I.AN, I.LUNA");
    // Only a client's note without contract gets the CASE. Under a contract val passes through
    // untouched, so the ValFaraTVA given to the discount function equals Val there.
    auto faraTva = [&](const String &w, const String &val)
    {
        return client && !cuContract
                   ? "CASE WHEN I.TIPDOC = 21 THEN " + w + " - " + w + " * " + cota + " / 100 ELSE " + val + " END"
                   : val;
    };
    // The regularised rate of the month comes first, then the rate of the ledger entry. Null and 0
    // both end as 1, so the values in lei are never multiplied away to 0.
    const String grCurs = "CASE WHEN COALESCE(GREG.CURS, G.CURS, 0) = 0 THEN 1 ELSE COALESCE(GREG.CURS, G.CURS) END";
    // The line's value without VAT, from which the VAT rate is derived: VAT 19 on 100 gives 19
    // percent. When it is 0, the article's listed rate is used, and the divisor is replaced by 1
    // so the expression can't divide by zero.
    const String baza = "(I1.CANT * I1.PU - CASE WHEN I.TIPDOC IN (16, 21) THEN COALESCE(I1.TVA,0) ELSE 0 END)";
    // An inner join: a document with no ledger entry left after the exclusions is not listed, and
    // one with several entries repeats its lines, once per entry. The entry also supplies
    // CodObligStins and the rate.
    const String general =
        client ? String(" INNER JOIN <OWNER>.GENERAL g ON g.coddoc = i.codies and g.tipdoc = i.tipdoc and "
                        "g.semnificatie not in (500, 240, 211, 100, 140) ")
               : String(" INNER JOIN <OWNER>.general g ON g.coddoc = i.codintr and g.tipdoc = i.tipdoc and "
                        "g.semnificatie <> 500 and g.semnificatie <> 111 and g.semnificatie <> 200 and "
                        "g.semnificatie <> 140 and g.semnificatie <> 240 ");
    // Total quantity and weighted average price per contract line and article: 10 pieces at 5 and
    // 30 at 7 give 260 / 40 = 6.5. PretMediu includes the coefficient, PretMediu_b doesn't.
    // Without a contract the text is empty, so the join, the extra columns and the filter that use
    // CumulCant must stay under the same condition.
    const String cumul =
        cuContract
            ? "with CumulCant as (select c1.codobiect, c1.codcontract1, sum(i1.cant) totalcant, " +
                  String(client ? "SUM(case when i.tipdoc = 21 then (I1.PretOrig*i1.cant) * "
                                  "COALESCE(i1.coefdiscmaj,1) - i1.tva else i1.PretOrig*i1.cant * "
                                  "COALESCE(i1.coefdiscmaj,1) end)/SUM(i1.cant) PretMediu, SUM(case when "
                                  "i.tipdoc = 21 then (I1.PretOrig*i1.cant - i1.tva) else i1.PretOrig*i1.cant "
                                  "end)/SUM(i1.cant) PretMediu_b"
                                : "sum(I1.PretOrig*i1.cant * COALESCE(i1.coefdiscmaj,1))/sum(i1.cant) PretMediu, "
                                  "sum(I1.PretOrig*i1.cant)/sum(i1.cant) PretMediu_b") +
                  liniiContract() + " group by c1.codobiect, c1.codcontract1) "
            : String();
    // An article may stand on several contract lines, for instance for different dates. The server
    // function picks the one that applies to this document line, so at most one CumulCant row
    // joins and the line isn't duplicated. Lines of articles outside the contract drop out here.
    const String contractLinie =
        cuContract ? " INNER JOIN CumulCant on i1.codobiect = CumulCant.codobiect and CumulCant.CodContract1 = " +
                         SQL_GET("PKG_NOTECREDIT.GETCODCONTRACT1",
                                 "i1.codobiect, i.datadoc, " + I(contract) + (client ? ", i1.codies1" : String())) +
                         " "
                   : String();
    // Without a contract nothing else limits the articles, so the discount and penalty articles of
    // this side are excluded; otherwise discounts already invoiced would be offered for a discount
    // again. Under a contract the join above does the limiting.
    const String faraArticole =
        cuContract ? String()
                   : " AND I1.CodObiect not in (" +
                         (client ? I(KArtDiscAcTer) + ", " + I(KArtDiscAcVol) + ", " + I(KArtDiscAcCant) + ", " +
                                       I(KArtPenAcTer) + ", " + I(KArtDiscOffInvoiceC)
                                 : I(KArtDiscPrimTer) + ", " + I(KArtDiscPrimVol) + ", " + I(KArtDiscPrimCant) + ", " +
                                       I(KArtPenPrimTer) + ", " + I(KArtDiscOffInvoiceF)) +
                         ") ";
    // The lines themselves, with both price variants. CodDoc holds the line's code, not the
    // document's, which GetHistory and the NOTECREDIT1 filter below depend on. The article and VAT
    // versions are the latest that started by the document's month, compared as year x 12 + month:
    // March 2024 is 2024 x 12 + 3 = 24291. Only documents in the note's currency are taken, and
    // for a client only types 19, 21 and 26.
    const String unire =
        "(select g.codgeneral CodObligStins, i1." + linie +
        " CodDoc, g.tipdoc TipDoc, 0 CodObligStingator, "
        "obj.denumire Articol, obj.codintern CodIntern, i1.codobiect CodObiect, i1.cant Cant, i.prefixdoc||' '|| "
        "i.nrdoc||'/'||to_char(i.datadoc, 'dd.mm.yyyy') Doc, " +
        SQL_GET("PKG_MONEDE.GET_SIMBOL_MONEDA", "COALESCE(g.MONEDA, 0)") + " Moneda, sed.obs Sediu, " + grCurs +
        " Curs, CASE WHEN " + baza + " = 0 THEN T1.PROCENT ELSE " +
        SQL_GET("PKG_LIST_BASE_UTILS.MATCH_TVA_PROC", "ROUND(COALESCE(I1.TVA, 0) / CASE WHEN " + baza +
                                                          " = 0 THEN 1 ELSE " + baza +
                                                          " END * 100, 2), I.AN * 12 + I.LUNA") +
        " END ProcTVA, " + pretN + " Pret, " + valN + " Val, (" + valN + ") * " + grCurs + " ValLei, " +
        faraTva("I1.Cant * I1.PretOrig * " + coef, valN) + " ValFaraTVA, " + pretB + " Pret_b, " + valB + " Val_b, (" +
        valB + ") * " + grCurs + " ValLei_b, " + faraTva("I1.Cant * I1.PretOrig", valB) + " ValFaraTVA_b" +
        (cuContract
             ? String(", CumulCant.totalcant, CumulCant.codcontract1, CumulCant.PretMediu, CumulCant.PretMediu_b")
             : String()) +
        " from <OWNER>." + doc + "1 i1 inner join <OWNER>." + doc + " i on i." + cheie + " = i1." + cheie +
        " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = I1.CODOBIECT INNER JOIN <OWNER>.NART1 A1 ON A1.CODARTICOL "
        "= OBJ.CODARTICOL AND A1.ANSTART * 12 + A1.LUNASTART = (SELECT MAX(Y.ANSTART * 12 + Y.LUNASTART) FROM "
        "<OWNER>.NART1 Y WHERE Y.CODARTICOL = OBJ.CODARTICOL AND Y.ANSTART * 12 + Y.LUNASTART <= I.AN * 12 + I.LUNA) "
        "INNER JOIN <OWNER>.NTVA1 T1 ON T1.CODTVA = A1.CODTVA AND T1.ANSTART * 12 + T1.LUNASTART = (SELECT "
        "MAX(Z.ANSTART "
        "* 12 + Z.LUNASTART) FROM <OWNER>.NTVA1 Z WHERE Z.CODTVA = A1.CODTVA AND Z.ANSTART * 12 + Z.LUNASTART <= I.AN "
        "* 12 + I.LUNA)" +
        contractLinie + general +
        " LEFT JOIN <OWNER>.NAGENDA sed ON sed.codagenda = i.codlocatie LEFT JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA "
        "GREG ON GREG.CODGENERAL = G.CODGENERAL where (g.tipdoc = i.tipdoc) and COALESCE(I.Moneda,0) = " +
        I(moneda) + (client ? String(" AND I.TipDoc IN (19, 21, 26) ") : String()) +
        (cuContract ? String(" AND cumulcant.totalcant <> 0 ") : String()) + faraArticole + " and" + comun + ") unire ";
    // The server function gets the line's quantity and value, the quantity accumulated on its
    // contract line, that line's code and the average price. Value and price must come from the
    // same variant, both plain or both _b. Without a contract it returns the literal 0, since
    // unire then has no totalcant or codcontract1 column to refer to.
    auto discount = [&](const char *val, const char *pret)
    {
        if (!cuContract)
            return String("0");
        const String args = String("unire.cant, unire.") + val + ", unire.totalcant, unire.codcontract1, unire." +
                            pret + ", " + (client ? String("0") : Numar(cantC)) + ", " + curs;
        return "round(" + SQL_GET("pkg_notecredit.GetDiscCant", args) + ", 2)";
    };
    // A line already present in tmp_notecreditc keeps its CodNCredit1; any other gets -1. A
    // supplier's line must match on codobligstingator as well, which unire always sets to 0.
    String sql = cumul +
                 "select CASE when COALESCE(man.CODNCREDIT1, 0) = 0 then -1 ELSE man.CODNCREDIT1 END "
                 "CodNCredit1, " +
                 I(nota) + " CodNCredit, unire.*, " + discount("ValFaraTVA", "PretMediu") + " discount, " +
                 discount("ValFaraTVA_b", "PretMediu_b") + " discount_b from " + unire +
                 (client ? String("left  join <OWNER>.tmp_notecreditc man on unire.CodDoc = man.codDoc")
                         : String("LEFT JOIN <OWNER>.tmp_notecreditc man on unire.CodDoc = man.codDoc and "
                                  "unire.codobligstingator = man.codobligstingator"));
    // With the constant at 2, a line that another note has credited with a nonzero quantity
    // discount (TIP 3) is not offered again. The note's own code is excepted, so generating a
    // saved note again still finds its lines.
    if (Constanta("NoteCreditMultiple") == 2)
        sql += " WHERE NOT EXISTS (SELECT NC1.CODNCREDIT FROM <OWNER>.NOTECREDIT1 NC1 WHERE UNIRE.CODDOC = NC1.CODDOC "
               "AND NC1.Valoare <> 0 AND UNIRE.TIPDOC = NC1.TIPDOC AND NC1.TIP = 3 AND NC1.CODNCREDIT <> " +
               I(nota) + " ) ";
    sql += " ORDER BY unire.CodDoc";
    // Emptied before filling, so a second run replaces the lines instead of doubling them.
    ClearTemp(NoteCreditC);
    auto q = qlvtools::OpenSql(sql);
    double total = 0, totalLei = 0;
    TDataSet *c = NoteCreditC;
    for (; !q->Eof(); q->Next())
    {
        // Null source values are skipped, which leaves the page's column as Append set it.
        c->Append();
        for (const char *f : {"CodNCredit1", "CodNCredit", "CodObligStins", "CodDoc", "TipDoc", "Articol", "CodIntern",
                              "CodObiect", "Cant", "Doc", "Moneda", "Sediu", "Curs", "ProcTVA"})
            if (TField *s = q->FindField(f); s && !s->IsNull())
                c->FieldByName(f)->SetValue(s->Value());
        // The credited value starts at 0; the computed discount goes only into the Discount
        // columns.
        for (const char *f : {"Valoare", "ValoareOld", "ValDif"})
            c->FieldByName(f)->SetAsFloat(0);
        // Pairs of page column and query column. The query's second variant has the same name with
        // _b added, so each name here needs both forms in the statement.
        const std::pair<const char *, const char *> variante[] = {{"Pret", "Pret"},
                                                                  {"Val", "Val"},
                                                                  {"ValLei", "ValLei"},
                                                                  {"Discount", "discount"},
                                                                  {"ValFaraTVA", "ValFaraTVA"}};
        for (const auto &[camp, sursa] : variante)
        {
            // Both variants stay on the row as _N and _B, while the plain column gets the one
            // chosen by PretBrutC. The zero-discount test and the totals below read the plain
            // columns, so they follow that choice.
            const double n = Val(q.get(), sursa), b = Val(q.get(), (String(sursa) + "_b").toUtf8().constData());
            c->FieldByName(String(camp) + "_N")->SetAsFloat(n);
            c->FieldByName(String(camp) + "_B")->SetAsFloat(b);
            c->FieldByName(camp)->SetAsFloat(brut ? b : n);
        }
        // This runs one more query for each client line, before the rows without discount are
        // dropped.
        if (client)
            c->FieldByName("ObsNav")->SetAsString(GetHistory(Cod(q.get(), "CodDoc"), int32_t(Cod(q.get(), "TipDoc"))));
        c->Post();
        // Under a contract, a line that earned no discount is removed again, and the continue
        // keeps it out of the totals. Without a contract every discount is 0 and the lines must
        // stay, so the test on contract is essential.
        if (contract > 0 && Val(c, "Discount") == 0)
        {
            c->Delete();
            continue;
        }
        total += Val(c, "Val");
        totalLei += Val(c, "ValLei");
    }
    // The header has to be in edit or insert state before its fields are set. It is not posted
    // here, so the new totals remain pending on the note.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    // Written even when no line was found, which resets totals from an earlier run to 0. TotalC is
    // in the documents' currency, TotalLeiC in lei at each line's own rate.
    h->FieldByName("TotalC")->SetAsFloat(total);
    h->FieldByName("TotalLeiC")->SetAsFloat(totalLei);
}
