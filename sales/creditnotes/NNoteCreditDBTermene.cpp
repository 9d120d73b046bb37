// Payment-term discounts of a credit note: the partner's document lines settled by a payment or a compensation in
// the period, one line per pair of document line and paying obligation, with the days taken and the discount the
// contract's terms give; in forecast the lines as if paid on their own date.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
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

// Prepares the contract, the exchange rate and the forecast flag, then lets Termene build and run
// the query that fills NoteCreditT and the header totals. Termene assembles two sets of rows, the
// payments of the period (stingatori) and the document lines they settle (stinsi), joins them
// through STINGERE and asks the database package for the discount of each pair. Lines of cumulated
// discounts come from a third set, stinsiC, without a payment. SkipChanges and the disabled
// controls span the whole run and are restored by the closing step on success and on failure.
void TNoteCreditDB::GenerareTermene()
{
    TDataSet *h = NoteCredit;
    int64_t contract = 0;
    int32_t tipArticol = 0;
    GetCodTipContract(contract, tipArticol);
    // The rate multiplies every contract discount, so it must not be 0: without a currency it is
    // 1, and a zero rate on the header is also replaced by 1.
    double curs = Cod(h, "CODMONEDA") < 1 ? 1.0 : Val(h, "CURS");
    if (curs == 0)
        curs = 1;
    // Forecast requires a contract. Termene relies on this, since its forecast branch reads
    // stinsiC, which is defined only with a contract.
    const bool previzionare = contract > 0 && Cod(h, "Previzionare") == 1;
    SkipChanges = true;
    NoteCreditT->DisableControls();
    // Undoes the two settings made just above before ActualizeazaDiferente runs, so that call
    // works with controls enabled and SkipChanges lowered.
    auto inchide = [this]()
    {
        NoteCreditT->EnableControls();
        SkipChanges = false;
        if (Client())
            ActualizeazaDiferente(KArtDiscAcTer, NoteCreditT, 11);
        else
            ActualizeazaDiferente(KArtDiscPrimTer, NoteCreditT, 12);
    };
    try
    {
        Termene(contract, curs, previzionare);
    }
    catch (...)
    {
        // Closing comes before the rethrow; otherwise a failed query would leave the controls of
        // NoteCreditT disabled.
        inchide();
        throw;
    }
    inchide();
}

// Assembles the statement from fragments that differ by client or supplier, with or without
// contract, and forecast or real payments, then copies the rows to NoteCreditT. curs must not be
// 0, and previzionare may be true only with a contract.
void TNoteCreditDB::Termene(int64_t contract, double curs, bool previzionare)
{
    TDataSet *h = NoteCredit;
    const bool client = Cod(h, "TIPDOC") == tipnc::Client;
    const bool cuContract = contract > 0;
    const int64_t nota = Cod(h, "CODNCREDIT"), part = Cod(h, "CODPART"), sub = Cod(h, "SUBUNITATEA");
    const int64_t moneda = Cod(h, "CODMONEDA") < 1 ? 0 : Cod(h, "CODMONEDA");
    const String start = "To_Date('" + Data(h, "DATASTART") + "', 'DD.MM.YYYY')",
                 stop = "To_Date('" + Data(h, "DATASTOP") + "', 'DD.MM.YYYY')";
    const String C = I(contract), parte = client ? "1" : "2";
    const String nr = SQL_Cast_AsNumeric(), dt = SQL_Cast_AsDate();
    // the fixed due date of the contract's term with the fewest days, per article
    std::map<int64_t, TDateTime> terFix;
    if (cuContract)
    {
        // The window function repeats its answer for every term of the article, and distinct folds
        // that to one row. The date belongs to the shortest term only: if that term has no fixed
        // date the article gets no entry, even when a longer term has one.
        auto q = qlvtools::OpenSql("select distinct first_value(ct.termenfix) over (partition by c1.codobiect order "
                                   "by ct.zile) TermenFix, c1.codobiect from <OWNER>.contractt ct inner join "
                                   "<OWNER>.contract1 c1 on c1.codcontract1 = ct.codcontract1 where c1.codcontract = " +
                                   C);
        for (; !q->Eof(); q->Next())
            if (!q->Fields(0)->IsNull())
                terFix[q->Fields(1)->AsLargeInt()] = q->Fields(0)->AsDateTime();
        // Called just for the case in which the main query uses GETDISCTERMENCLI on real payments,
        // and before that query is opened.
        if (client && !previzionare)
            qlvtools::CallProc("PKG_NOTECREDIT.MAKE_MANEVRA_T", {contract});
    }
    // Meanings of accounting entries whose documents are left out, both when choosing payments and
    // when choosing settled lines.
    const String exclus = client ? "240, 500, 211, 210" : "140, 600, 130";
    // the payments and compensations of the period; a collection counts once, whatever it settles (joined to its
    // settlements it would repeat each pair with a settled line as often)
    const String plati =
        "stingatori AS (SELECT o.codobligpif, o.codgeneral, t.codtrezor coddoc, g.tipdoc, o.valoare, t1.doc||' "
        "'||t1.nrdoc||'/'||to_char(t1.datadoc, 'dd.mm.yyyy') DOCSTINGATOR, t.subunitatea, T1.DataDoc FROM "
        "<OWNER>.trezor1 t1 INNER JOIN <OWNER>.trezor t ON t1.codtrezor = t.codtrezor INNER JOIN <OWNER>.general g ON "
        "t1.codtrezor1 = g.coddoc AND G.TipDoc = T.TipDoc INNER JOIN <OWNER>.obligpif o ON o.codgeneral = "
        "g.codgeneral WHERE T1.Datadoc BETWEEN " +
        start + " AND " + stop + " AND " +
        (client ? String("((G.TipDoc IN (29, 30, 31) AND t1.TipTranz = 1) OR (t1.TipTranz = 1 AND t1.ObiectTranz = 1) "
                         "or (t1.tiptranz = 1 and t1.obiecttranz = 0 and g.tipdoc = 33))")
                : String("((G.TipDoc IN (29, 30, 31) AND t1.TipTranz = 0) OR (t1.TipTranz = 0 AND t1.ObiectTranz = "
                         "1))")) +
        " AND COALESCE(T1.Anulat,0) <> 1 AND T.operat = 1 and T1.CODPART = " + I(part) +
        (client ? " AND EXISTS (SELECT 1 FROM <OWNER>.STINGERE SX INNER JOIN <OWNER>.OBLIGPIF OX ON OX.CODOBLIGPIF = "
                  "SX.CODSTINSPIF INNER JOIN <OWNER>.GENERAL GX ON GX.CODGENERAL = OX.CODGENERAL WHERE "
                  "SX.CODSTINGATORPIF = O.CODOBLIGPIF AND GX.SEMNIFICATIE NOT IN (" +
                      exclus + "))"
                : String()) +
        " UNION ALL SELECT o.codobligpif, o.codgeneral, c.codcompens, 28, sign(ostins.valoare) * stingere.valoare, "
        "'PV'||' '||c.nrdoc||'/'||to_char(c.datadoc, 'dd.mm.yyyy'), c.subunitatea, c.DataDoc FROM <OWNER>.compens c "
        "INNER JOIN <OWNER>.general g ON c.codcompens = g.coddoc AND G.TipDoc = 28 INNER JOIN <OWNER>.obligpif o ON "
        "o.codgeneral = g.codgeneral INNER JOIN <OWNER>.STINGERE ON o.codobligpif = stingere.codstingatorpif INNER "
        "JOIN <OWNER>.obligpif ostins ON ostins.codobligpif = stingere.codstinspif INNER JOIN <OWNER>.general gs ON "
        "gs.codgeneral = ostins.codgeneral WHERE C.Datadoc BETWEEN " +
        start + " AND " + stop + " AND gs.semnificatie NOT IN (" + exclus + "))";
    // Client documents live in iesiri and supplier ones in intrari, with the same layout but other
    // key names. The line table is the document table's name with a 1 appended.
    const String doc = client ? "iesiri" : "intrari", cheie = client ? "codies" : "codintr",
                 linie = client ? "codies1" : "codintr1";
    const String coef = "COALESCE(i1.coefdiscmaj,1)";
    // For client documents of type 21 the price includes VAT, for the others it does not. With a
    // coefficient of 1, a type 21 line priced 119 with a VAT of 19 gives 119 - 19 = 100 here and
    // 119 in valDoc; a type 19 line priced 100 gives 100 here and 100 + 19 = 119 there.
    const String valFara = client ? "case when i.tipdoc = 21 then i1.pretorig*i1.cant*" + coef +
                                        " - i1.tva else i1.pretorig*i1.cant*" + coef + " end"
                                  : "i1.pretorig*i1.cant*" + coef;
    const String valDoc = client ? "case when i.tipdoc = 21 then i1.PretOrig*i1.cant*" + coef +
                                       " else i1.PretOrig*i1.cant*" + coef + "+i1.tva end"
                                 : String("i1.pu*i1.cant+i1.tva");
    // The original value leaves out the discount coefficient when there is a contract and equals
    // valDoc when there is none. Suppliers have no such column at all, so each later mention of
    // valorig depends on client.
    const String valOrig = !client      ? String()
                           : cuContract ? String(", case when i.tipdoc = 21 then i1.PretOrig*i1.cant else "
                                                 "i1.PretOrig*i1.cant+i1.tva end valorig")
                                        : ", " + valDoc + " valorig";
    // Net line value for finding the rate; the types whose price includes VAT are 16 and 21 on the
    // client side and 3 on the supplier side.
    const String baza = client ? "(I1.CANT * I1.PU - CASE WHEN I.TIPDOC IN (16, 21) THEN COALESCE(I1.TVA,0) ELSE 0 END)"
                               : "(I1.PU * I1.CANT - CASE WHEN I.TIPDOC = 3 THEN COALESCE(I1.TVA,0) ELSE 0 END)";
    const String match = SQL_GET("PKG_LIST_BASE_UTILS.MATCH_TVA_PROC", "ROUND(COALESCE(I1.TVA,0) / CASE WHEN " + baza +
                                                                           " = 0 THEN 1 ELSE " + baza +
                                                                           " END * 100, 2), I.AN * 12 + I.LUNA");
    // For clients a line with VAT gives its rate directly, rounded to a whole percent: 18.98 on
    // 99.90 is 18.999, so 19. Lines without VAT and all supplier lines go through the package's
    // matching, and a zero base falls back on the article's rate record to avoid dividing by zero.
    const String procTva = client ? "CASE WHEN " + baza +
                                        " = 0 THEN tva1.procent WHEN COALESCE(I1.TVA,0) <> 0 THEN "
                                        "ROUND(I1.TVA / " +
                                        baza + " * 100) ELSE " + match + " END"
                                  : "CASE WHEN " + baza + " = 0 THEN tva1.procent ELSE " + match + " END";
    // Under a client contract, documents on which the partner appears in PARTCUSTODIE count too.
    // On the supplier side a document without Partener is judged by CodPart.
    const bool custodie = client && cuContract;
    const String partener = custodie
                                ? "((i.Partener = " + I(part) + ") or (i.PARTCUSTODIE = " + I(part) + "))"
                                : (client ? "i.Partener = " + I(part) : "COALESCE(i.Partener, i.CodPart) = " + I(part));
    // Despite its name this holds the condition for lines that are not cumulated; the lambda is
    // called on the spot with "0". esteCumulat is its opposite. Between them they keep a line from
    // showing up both per payment and as a cumulated row.
    const String cumulat = [&](const char *v)
    { return SQL_GET("pkg_notecredit.IsCumulat", "i1." + linie + ", " + C + ", " + parte) + " = " + v; }("0");
    const String esteCumulat = SQL_GET("pkg_notecredit.IsCumulat", "i1." + linie + ", " + C + ", " + parte) + " = 1";
    // Keeps only lines for which the package finds a contract position with a positive code.
    const String acoperit = SQL_GET("pkg_notecredit.GetCodContract1",
                                    "i1.codobiect, i.datadoc, " + C + (client ? ", i1.codies1" : String())) +
                            " > 0";
    // the document lines of a kind (initial balances or ordinary) and with their extra conditions
    auto linii = [&](bool initial, const String &conditii)
    {
        return "SELECT i1.Cant, " + valFara + " valfaratva, i1.CodObiect, i1." + linie +
               " CodDoc, g.TipDoc, obstins.codobligpif, obstins.codgeneral, obstins.codpart, obstins.termen, " +
               (initial ? String("'sold initial'||i.nrdoc||'/'||to_char(i.datadoc, 'DD.MM.YYYY')")
                        : String("i.prefixdoc||' '||i.nrdoc||'/'||to_char(i.datadoc, 'dd.mm.yyyy')")) +
               " docstins, i.datadoc data_stins, i.subunitatea, g.moneda, i.ValDoc ValTotal, " + valDoc +
               " ValDoc, COALESCE(i.codlocatie, 0) codlocatie, " + (client ? "COALESCE(i.agent, 0)" : "0") +
               " agent, " +
               SQL_GET("pkg_list_base_utils.decode_iCont",
                       "obstins.icont,obstins.codpart,i.an*12+i.luna,obstins.semnificatie") +
               " cont, MON.SIMBOL, A.obs sediu, CASE WHEN COALESCE(GREG.CURS, G.CURS, 0) = 0 THEN 1 ELSE "
               "COALESCE(GREG.CURS, G.CURS) END CURS, " +
               procTva + " ProcTVA" + valOrig + " FROM <OWNER>." + doc + " i INNER JOIN <OWNER>." + doc + "1 i1 ON i." +
               cheie + " = i1." + cheie +
               " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = I1.CODOBIECT INNER JOIN <OWNER>.NART1 A2 ON "
               "A2.CODARTICOL = OBJ.CODARTICOL AND A2.ANSTART*12+A2.LUNASTART = (SELECT MAX(Y.ANSTART*12+Y.LUNASTART) "
               "FROM <OWNER>.NART1 Y WHERE Y.CODARTICOL = OBJ.CODARTICOL AND Y.ANSTART*12+Y.LUNASTART <= "
               "I.AN*12+I.LUNA) INNER JOIN <OWNER>.NTVA1 tva1 ON tva1.CODTVA = A2.CODTVA AND "
               "tva1.ANSTART*12+tva1.LUNASTART = (SELECT MAX(Z.ANSTART*12+Z.LUNASTART) FROM <OWNER>.NTVA1 Z WHERE "
               "Z.CODTVA = A2.CODTVA AND Z.ANSTART*12+Z.LUNASTART <= I.AN*12+I.LUNA) INNER JOIN <OWNER>.general g ON "
               "g.coddoc = i." +
               cheie + " AND g.tipdoc = i.tipdoc AND g.semnificatie NOT IN (" + exclus +
               ") INNER JOIN <OWNER>.obligpif obstins ON g.codgeneral = obstins.codgeneral LEFT JOIN <OWNER>.NMONEDE "
               "MON ON MON.CODMONEDA = COALESCE(g.MONEDA, 0) LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = "
               "i.codlocatie LEFT JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = g.codgeneral WHERE "
               "(COALESCE(i.anulat, 0) = 0) and i.operat = 1 and (COALESCE(i.initializari, 0) = " +
               String(initial ? "1" : "0") + ") and (g.tipdoc = i.tipdoc) AND i.subunitatea = " + I(sub) + " AND " +
               partener + " AND COALESCE(I.Moneda,0) = " + I(moneda) +
               (client ? String(" AND I.TipDoc IN (19, 21, 26)") : String()) + conditii;
    };
    // Two date limits, because a document may be older than its payment. With a period of March,
    // an invoice of 20 February paid on 5 March is kept by panaLa but would be lost under
    // inPerioada.
    const String inPerioada = " AND i.datadoc BETWEEN " + start + " AND " + stop;
    const String panaLa = " AND i.datadoc <= " + stop;
    const bool clientFara = client && !cuContract;
    // Initial balances are held to the period only for a client without contract or in forecast;
    // in the other cases their date is not limited, and the payment's date alone ties them to the
    // period. A client without contract also skips the cumulation test.
    const String condInitial = (clientFara || (client && previzionare) ? inPerioada : String()) +
                               (clientFara ? String() : " AND " + cumulat) +
                               ((previzionare || (!client && cuContract)) ? " AND " + acoperit : String());
    // Ordinary documents always have an upper date limit. The client forecast narrows it to the
    // period, since there is no payment date to do so.
    const String condObisnuit = (client && previzionare ? inPerioada : panaLa) +
                                (clientFara ? String() : " AND " + cumulat) +
                                ((previzionare || (!client && cuContract)) ? " AND " + acoperit : String());
    const String stinsi = "stinsi AS (" + linii(true, condInitial) + " UNION ALL " + linii(false, condObisnuit) + ")";
    // Cumulated lines are selected by their own document date and not by a payment: within the
    // period for clients, up to its end and covered by the contract for suppliers.
    const String stinsiC =
        cuContract ? ", stinsiC AS (" +
                         linii(false, (client ? inPerioada : panaLa + " AND " + acoperit) + " AND " + esteCumulat) + ")"
                   : String();
    const String colVal = client ? String(", s.valorig") : String();
    // Lists the shared columns for either alias, so the halves of each union cannot drift apart in
    // order or number.
    auto randuri = [&](const char *t)
    {
        return String(t) + ".cant, " + t + ".valfaratva, " + t + ".codobiect, " + t + ".coddoc, " + t + ".tipdoc, " +
               t + ".codpart, " + t + ".termen, " + t + ".docstins, " + t + ".data_stins, " + t + ".subunitatea, " + t +
               ".valtotal, " + t + ".valdoc, " + t + ".cont, " + t + ".simbol, " + t + ".sediu, " + t + ".curs, " + t +
               ".proctva" + (client ? ", " + String(t) + ".valorig" : String()) + ", " + t +
               ".codobligpif codobligstins";
    };
    String unire;
    if (!previzionare)
    {
        // Under a contract, a compensation against a negative line has its amount negated: a line
        // of -50 settled with 50 passes -50 to the discount function.
        const String totPlata = cuContract ? "case when st.tipdoc = 28 and s.valdoc < 0 then - stingere.valoare else "
                                             "stingere.valoare end"
                                           : String("stingere.valoare");
        // ValPlata is the line's share of the settlement, in proportion to the document total: 595
        // paid on a document of 1190 gives a line of 119 the amount 59.5. The sign follows the
        // line, so -119 out of -1190 gives -59.5. A document total of 0 yields NULL through NULLIF
        // instead of a division error.
        unire = "SELECT " + randuri("s") +
                ", st.codobligpif codobligstingator, s.docstins doc, ROUND(s.ValDoc * s.CURS, 4) ValLei, "
                "ROUND(sign(s.valdoc) * stingere.valoare * s.ValDoc / NULLIF(s.ValTotal, 0), 4) ValPlata, " +
                totPlata +
                " ValTotPlata, st.docstingator DocPlata, s.data_stins DataStins, st.DataDoc DataStingator FROM "
                "stingatori st INNER JOIN <OWNER>.STINGERE ON st.codobligpif = stingere.codstingatorpif INNER JOIN "
                "stinsi s ON stingere.codstinspif = s.codobligpif";
        // A cumulated line counts as paid in full and has neither a paying obligation nor a
        // payment date. The NULLs are cast so that their types agree with the first half of the
        // union.
        if (cuContract)
            unire += " UNION ALL SELECT " + randuri("c") + ", NULL" + nr +
                     ", c.docstins, ROUND(c.ValDoc * c.CURS, 4), c.ValDoc, c.ValDoc, 'TOTAL CUMULAT', c.data_stins, "
                     "NULL" +
                     dt + " FROM stinsiC c";
    }
    else
        unire = "SELECT " + randuri("s") +
                ", 0 codobligstingator, s.docstins doc, ROUND(s.ValDoc * s.CURS, 4) ValLei, 0 ValPlata, 0 "
                "ValTotPlata, '-' DocPlata, s.data_stins DataStins, s.data_stins DataStingator FROM stinsi s UNION ALL "
                "SELECT " +
                randuri("c") + ", " + (client ? String("0") : "NULL" + nr) +
                ", c.docstins, ROUND(c.ValDoc * c.CURS, 4), 0, 0, '-', c.data_stins, c.data_stins FROM stinsiC c";
    // Days from the document's date to the payment: a document of 10 January paid on 25 January
    // gives 15. In forecast both dates are the document's own, so the result is 0.
    const String zile = "(unire.DataStingator" + dt + " - unire.DataStins" + dt + ")";
    const String plata = "to_char(unire.DataStingator, 'DD.MM.YYYY'), " + zile + ", " + C +
                         ", unire.CodDoc, "
                         "unire.ValTotPlata";
    // In forecast the functions receive the document's date as payment date, 0 days, and as paid
    // amount the document total for clients or the line value for suppliers.
    const String prognoza = "to_char(unire.DataStins, 'DD.MM.YYYY'), 0, " + C + ", unire.CodDoc, " +
                            (client ? "unire.ValTotal" : "unire.ValDoc");
    const String origTer = ", " + I(Cod(h, "ValOrigTer"));
    // previzionat stays empty outside forecast, and the column is then left out of the select. For
    // a client in forecast Discount is selected as 0 and the loop below replaces it with the
    // forecast value; for a client without contract it remains 0.
    String discount = "0", previzionat;
    if (client)
    {
        if (previzionare)
            previzionat = "COALESCE(" + SQL_GET("pkg_notecredit.GETDISCTERMENCLI", prognoza + origTer) + ", 0)";
        else if (cuContract)
            discount = "COALESCE(" + SQL_GET("pkg_notecredit.GETDISCTERMENCLI", plata + origTer) + ", 0)";
    }
    else if (previzionare)
        discount = previzionat = "COALESCE(" + SQL_GET("pkg_notecredit.GETDISCTERMENFURN", prognoza) + ", 0)";
    else
        discount = "COALESCE(" + SQL_GET("pkg_notecredit.GETDISCTERMENFURN", plata) + ", 0)";
    // Without a counterpart in TMP_NOTECREDITT, found by document line, type and paying
    // obligation, a row gets -1 as CodNCredit1 and 0 as Valoare. In forecast the stingatori set is
    // omitted, as nothing refers to it.
    String sql = "WITH " + (previzionare ? String() : plati + ", ") + stinsi + stinsiC +
                 " SELECT CASE WHEN COALESCE(man.CODNCREDIT1, 0) = 0 THEN -1 ELSE man.CODNCREDIT1 END CodNCredit1, " +
                 I(nota) + " CodNCredit, COALESCE(man.valoare, 0) Valoare, " +
                 (previzionat.isEmpty() ? String() : previzionat + " Previzionat, ") +
                 "unire.codobligstins, unire.CodDoc, unire.TipDoc, unire.codobligstingator, unire.doc, unire.cont, "
                 "unire.simbol Moneda, unire.termen, unire.subunitatea, unire.sediu, unire.curs, unire.ValDoc, "
                 "unire.ValLei, unire.ValPlata, unire.DocPlata, " +
                 zile + " ZilePlata, " + discount +
                 " Discount, OBJ.denumire Articol, unire.CodObiect, unire.cant, unire.valfaratva, unire.ProcTVA" +
                 (client ? String(", unire.valorig") : String()) + " FROM (" + unire +
                 ") unire INNER JOIN <OWNER>.NARTOBJ OBJ ON unire.CodObiect = OBJ.codobiect LEFT JOIN "
                 "<OWNER>.TMP_NOTECREDITT man ON unire.CodDoc = man.CodDoc AND unire.TipDoc = man.TipDoc AND "
                 "man.codobligstingator = unire.codobligstingator";
    // With this setting, a pair that another note already holds with a nonzero value on a type 1
    // line is not offered again.
    if (Constanta("NoteCreditMultiple") == 2)
    {
        // Cumulated client rows have a NULL paying obligation, and NULL = NULL is not true in SQL.
        // Comparing both sides as 0 lets such rows be recognised as already credited.
        const bool gol0 = client && cuContract;
        sql += " WHERE NOT EXISTS (SELECT NC1.CODNCREDIT FROM <OWNER>.NOTECREDIT1 NC1 WHERE UNIRE.CODDOC = NC1.CODDOC "
               "AND NC1.Valoare <> 0 AND UNIRE.TIPDOC = NC1.TIPDOC AND " +
               String(gol0 ? "COALESCE(UNIRE.CODOBLIGSTINGATOR,0) = COALESCE(NC1.CODOBLIGSTINGATOR,0)"
                           : "UNIRE.CODOBLIGSTINGATOR = NC1.CODOBLIGSTINGATOR") +
               " AND NC1.TIP = 1 AND NC1.CODNCREDIT <> " + I(nota) + ")";
    }
    sql += " ORDER BY unire.CodDoc, unire.DataStingator";
    ClearTemp(NoteCreditT);
    auto q = qlvtools::OpenSql(sql);
    double total = 0, totalLei = 0;
    TDataSet *t = NoteCreditT;
    // Tells the loop whether the select included the forecast column, so that it is not read when
    // absent.
    const bool arePrev = q->FindField("Previzionat") != nullptr;
    for (; !q->Eof(); q->Next())
    {
        double valoare = Val(q.get(), "Valoare"), discountRand = Val(q.get(), "Discount");
        // Discounts from the contract are converted with the header's rate: a forecast of 20 at a
        // rate of 5 becomes 100 in both Valoare and Discount. Outside forecast only Discount is
        // converted, and Valoare keeps what was read from TMP_NOTECREDITT.
        if (cuContract)
        {
            if (previzionare)
                valoare = discountRand = Val(q.get(), "Previzionat") * curs;
            else
                discountRand *= curs;
            // Under a contract, lines that earn nothing are dropped before the totals are added,
            // so the totals cover just the listed lines. Without a contract every line stays, even
            // with a discount of 0.
            if (discountRand == 0)
                continue;
        }
        total += Val(q.get(), "ValDoc");
        totalLei += Val(q.get(), "ValLei");
        t->Append();
        // These names are the same in the query and in NoteCreditT, unlike in Provizioane; NULL
        // values leave the field untouched.
        for (const char *c :
             {"CodNCredit1", "CodNCredit", "CodObligStins", "CodDoc",    "TipDoc", "Doc",        "Cont",
              "Moneda",      "Termen",     "Subunitatea",   "Sediu",     "Curs",   "ValDoc",     "ValLei",
              "ValPlata",    "DocPlata",   "Articol",       "CodObiect", "Cant",   "ValFaraTVA", "ProcTVA"})
            if (TField *s = q->FindField(c); s && !s->IsNull())
                t->FieldByName(c)->SetValue(s->Value());
        t->FieldByName("Valoare")->SetAsFloat(valoare);
        t->FieldByName("ValoareOld")->SetAsFloat(0);
        t->FieldByName("Discount")->SetAsFloat(discountRand);
        t->FieldByName("CodObligStingator")->SetAsLargeInt(Cod(q.get(), "codobligstingator"));
        t->FieldByName("ZilePlata")->SetAsLargeInt(Cod(q.get(), "ZilePlata"));
        // Holds the forecast as the package returned it, before the rate is applied, unlike
        // Valoare and Discount.
        t->FieldByName("Previzionat")->SetAsFloat(arePrev ? Val(q.get(), "Previzionat") : 0.0);
        if (client)
            t->FieldByName("ValOrig")->SetAsFloat(Val(q.get(), "valorig"));
        // Articles without a fixed date on their shortest term have no entry in terFix, and
        // TermenFix is then not written.
        if (cuContract)
            if (const auto it = terFix.find(Cod(q.get(), "CodObiect")); it != terFix.end())
                t->FieldByName("TermenFix")->SetAsDateTime(it->second);
        t->Post();
    }
    // The totals need the header in edit or insert state; it is left that way for the caller,
    // without a Post.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->FieldByName("TotalT")->SetAsFloat(total);
    h->FieldByName("TotalLeiT")->SetAsFloat(totalLei);
}
