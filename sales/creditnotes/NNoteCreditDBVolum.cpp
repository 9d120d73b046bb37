// Volume discounts of a credit note: the partner's turnover of the period counted by the note's basis, its totals
// left on the server for the discount functions, and one row per document (or document line) with its discount.
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvHolder.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace
{
using namespace notecredit;

// One side of the turnover: outputs (client documents) or inputs (supplier documents).
struct Parte
{
    // Chooses the document types, the VAT handling and the arguments of the contract function for
    // this side.
    bool iesiri;
    // The header table, its key, the key of its lines and a ready list of article ids to leave
    // out. The line table's name is doc followed by "1".
    String doc, cheie, linie, articole;
};

// Which filters a gathering applies; the partner condition and the contract come with it.
struct Filtre
{
    // All on by default; the totals switch some of them off and so may count lines that the listed
    // rows leave out.
    bool tip = true, anulat = true, moneda = true;
    // A finished " AND ..." condition pasted into the WHERE; when empty it adds nothing.
    String partener;
    bool contract = false;
};
} // namespace

// Builds two SQL texts from the header's BazaVolum: sTotal, the turnover totals stored in
// manevra_notecredit, and sWith, the values per document or line shown to the user. The totals are
// written first, then the row query calls the discount functions, and its rows fill NoteCreditV.
// Basis 0, 1 and 3 work per document, 2 and 4 per line; 1 and 2 also tie each line to the note's
// contract. At the end the header gets the totals and the differences are recomputed.
void TNoteCreditDB::GenerareVolum()
{
    TDataSet *h = NoteCredit;
    const bool client = Cod(h, "TIPDOC") == tipnc::Client;
    const int64_t nota = Cod(h, "CODNCREDIT"), part = Cod(h, "CODPART"), sub = Cod(h, "SUBUNITATEA");
    // A code below 1 becomes 0, the same value that COALESCE gives to documents without a
    // currency, and the rate is then fixed at 1.
    const int64_t moneda = Cod(h, "CODMONEDA") < 1 ? 0 : Cod(h, "CODMONEDA");
    const String curs = Cod(h, "CODMONEDA") < 1 ? String("1") : Numar(Val(h, "CURS"));
    int64_t contract = 0;
    int32_t tipArticol = 0;
    // Fills both variables by reference; the code below treats a contract code below 1 as no
    // contract.
    GetCodTipContract(contract, tipArticol);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(h->FieldByName("DATASTOP")->AsDateTime(), an, luna, zi);
    // The quarter comes from the period's end date: month 5 gives (5 - 1) / 3 + 1 = 2, with
    // integer division.
    const int32_t trimestru = (luna - 1) / 3 + 1;
    const bool trimestriala = Cod(h, "TRIMESTRIALA") == 1, brut = Cod(h, "PretBrutV") == 1;
    // A supplier note may count the partner's outputs next to the inputs; on a client note the
    // flag has no effect.
    const bool cuIesiri = !client && Cod(h, "IesiriPeVolum") == 1;
    const int64_t baza = Cod(h, "BazaVolum");
    const int64_t user = g_UserID();
    const TDateTime start = Now();
    auto crono = [&start]() { return FormatDateTime("nn:ss:zzz", Now() - start); };
    auto ora = []() { return FormatDateTime("hh nn:ss:zzz", Now()); };
    MsgHolderTrace(ora() + " Launch SQL Volum ");

    // These articles are kept out of the turnover by the NOT IN in deLa, so that discount and
    // penalty lines do not earn a discount in their turn.
    const Parte ies{true, "IESIRI", "CODIES", "CODIES1",
                    I(KArtDiscAcTer) + ", " + I(KArtDiscAcVol) + ", " + I(KArtDiscAcCant) + ", " + I(KArtPenAcTer) +
                        ", " + I(KArtDiscOffInvoiceC)};
    const Parte intr{false, "INTRARI", "CODINTR", "CODINTR1",
                     I(KArtDiscPrimTer) + ", " + I(KArtDiscPrimVol) + ", " + I(KArtDiscPrimCant) + ", " +
                         I(KArtPenPrimTer) + ", " + I(KArtDiscOffInvoiceF)};
    const String doarPartener = " AND I.Partener = " + I(part);
    // Also takes the documents on which the partner appears as PARTCUSTODIE, not only as the
    // document's partner.
    const String siCustodie = " and ((i.Partener = " + I(part) + ") or (i.PARTCUSTODIE = " + I(part) + "))";
    const String perioada = " AND I.DataDoc BETWEEN to_date('" + Data(h, "DATASTART") +
                            "', 'DD.MM.YYYY') and to_date('" + Data(h, "DATASTOP") + "', 'DD.MM.YYYY')";
    // Joins each line to the contract line the server function finds for its article and date.
    // PostgreSQL needs a subquery with an extra NULL argument, and the function is named with a
    // dot inside the totals block and with an underscore in a plain query, which is what bloc
    // selects.
    auto linieContract = [&](const Parte &p, bool bloc)
    {
        const String args = "i1.codobiect, i.datadoc, " + I(contract) + (p.iesiri ? ", i1.codies1" : "");
        const String apel = !Quelvar_POSTGRES ? " pkg_notecredit.getcodcontract1(" + args + ")"
                            : bloc ? "( SELECT QUELVAR_RESULT FROM pkg_notecredit.getcodcontract1(NULL," + args + "))"
                                   : "( SELECT QUELVAR_RESULT FROM pkg_notecredit_getcodcontract1(NULL," + args + "))";
        return " INNER JOIN <OWNER>.CONTRACT1 c1 ON c1.codcontract1 = " + apel;
    };
    // the line's two values; a contract line with its own discount kind counts at the contract's price
    auto valori = [&](const Parte &p, bool cuContract, String &net, String &brt)
    {
        // CoefDiscMaj enters only the net value, and a missing one counts as 1: 10 pieces at 5
        // with coefficient 0.8 give 40 net and 50 gross.
        const String coef = "COALESCE(I1.CoefDiscMaj, 1)";
        String b;
        // Output documents of type 21 have the VAT taken out of the value: 10 pieces at 12 with
        // VAT 20 count as 100. On inputs the same is done for type 3, but only on basis 0.
        if (p.iesiri)
            b = "(CASE WHEN I.TipDoc = 21 THEN I1.Cant * I1.PretOrig - COALESCE(I1.TVA, 0) ELSE I1.Cant * I1.PretOrig "
                "END)";
        else if (baza == 0)
            b = "(I1.Cant * I1.PretOrig - CASE WHEN I.TipDoc = 3 THEN COALESCE(I1.TVA, 0) ELSE 0 END)";
        else
            b = "(I1.Cant * I1.PretOrig)";
        net = b + " * " + coef;
        brt = b;
        // Both values become quantity times contract price, so on such lines net and gross are
        // equal and the coefficient plays no part.
        if (cuContract)
        {
            net = "CASE WHEN COALESCE(c1.tipdiscount, 0) <> 0 THEN I1.Cant * c1.pret ELSE " + net + " END";
            brt = "CASE WHEN COALESCE(c1.tipdiscount, 0) <> 0 THEN I1.Cant * c1.pret ELSE " + brt + " END";
        }
    };
    // The common FROM and WHERE of both queries, so that rows and totals differ only by the
    // filters they pass.
    auto deLa = [&](const Parte &p, const Filtre &f, bool bloc)
    {
        String s =
            " FROM <OWNER>." + p.doc + " I INNER JOIN <OWNER>." + p.doc + "1 I1 ON I1." + p.cheie + " = I." + p.cheie;
        if (f.contract)
            s += linieContract(p, bloc);
        // The text " WHERE " must appear exactly once and in this form: valAfis replaces it to
        // slip in its article and VAT joins.
        s += " WHERE I1.CodObiect > 0 AND I1.CodObiect not in (" + p.articole + ")" + perioada +
             " AND I.Subunitatea = " + I(sub) + f.partener;
        if (f.tip)
            s += p.iesiri ? " AND I.TipDoc IN (19, 21, 26)" : " AND I.TipDoc IN (1, 3, 4, 5, 9)";
        if (f.anulat)
            s += " AND COALESCE(I.Anulat,0) = 0 and i.operat = 1";
        if (f.moneda)
            s += " AND COALESCE(I.Moneda,0) = " + I(moneda);
        // Keeps only lines whose contract line belongs to the note's own contract.
        if (f.contract)
            s += " AND c1.codcontract = " + I(contract);
        return s;
    };
    // ValAfis rows of one side: per document and VAT rate, or per line
    auto valAfis = [&](const Parte &p, const Filtre &f, bool peLinie, const String &tipPart)
    {
        String net, brt;
        valori(p, f.contract, net, brt);
        // The line's value without VAT; for the listed types the price includes it, so it is
        // subtracted.
        const String bazaTva = "(I1.PU * I1.CANT - CASE WHEN I.TipDoc IN (" + String(p.iesiri ? "16, 21" : "3") +
                               ") THEN COALESCE(I1.TVA, 0) ELSE 0 END)";
        // The rate is worked out from the line itself: VAT 19 on a base of 100 gives 19, which the
        // server function receives with the document's month. On a zero base the rate of the
        // article's VAT code is used, and the inner CASE keeps the divisor from being zero.
        const String proc = "CASE WHEN " + bazaTva + " = 0 THEN T1.PROCENT ELSE " +
                            SQL_GET("PKG_LIST_BASE_UTILS.MATCH_TVA_PROC", "COALESCE(I1.TVA, 0) / CASE WHEN " + bazaTva +
                                                                              " = 0 THEN 1 ELSE " + bazaTva +
                                                                              " END * 100, I.AN * 12 + I.LUNA") +
                            " END";
        // The alias differs by side, codies or coddoc, with a "1" when the key is a line; the
        // joins in unire must use the same name.
        const String cheie = p.iesiri ? (peLinie ? "codies1" : "codies") : (peLinie ? "coddoc1" : "coddoc");
        const String sursa = peLinie ? "I1." + p.linie : "I." + p.cheie;
        // The replacement adds the article and VAT code versions in force: for each, the latest
        // one that starts no later than the document's month.
        String linii = "SELECT " + sursa + " " + cheie + ", " + net + " valm, " + brt + " valm_b, " + proc +
                       " proctva" + (tipPart.isEmpty() ? String() : ", " + tipPart + " tipdoc") +
                       deLa(p, f, false)
                           .replace(" WHERE ", " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = "
                                               "I1.CODOBIECT INNER JOIN <OWNER>.NART1 ART1 ON "
                                               "ART1.CODARTICOL = OBJ.CODARTICOL AND ART1.ANSTART*12+"
                                               "ART1.LUNASTART = (SELECT MAX(A2.ANSTART*12+A2.LUNASTART) "
                                               "FROM <OWNER>.NART1 A2 WHERE A2.CODARTICOL = "
                                               "OBJ.CODARTICOL AND A2.ANSTART*12+A2.LUNASTART <= I.AN*12+"
                                               "I.LUNA) INNER JOIN <OWNER>.NTVA1 T1 ON T1.CODTVA = "
                                               "ART1.CODTVA AND T1.ANSTART*12+T1.LUNASTART = (SELECT "
                                               "MAX(T2.ANSTART*12+T2.LUNASTART) FROM <OWNER>.NTVA1 T2 "
                                               "WHERE T2.CODTVA = ART1.CODTVA AND T2.ANSTART*12+"
                                               "T2.LUNASTART <= I.AN*12+I.LUNA) WHERE ");
        // Grouping by rate splits a document with two VAT rates into two rows, each with its own
        // discount; proctva is therefore part of a row's identity further on.
        const String grup = cheie + (tipPart.isEmpty() ? String() : String(", tipdoc")) + ", proctva";
        return "SELECT " + grup + ", SUM(valm) valm, SUM(valm_b) valm_b FROM (" + linii + ") A GROUP BY " + grup;
    };
    // the totals of one side: whole turnover, per article, or per article and contract line
    auto totaluri = [&](const Parte &p, const Filtre &f, int peArticol)
    {
        String net, brt;
        valori(p, f.contract, net, brt);
        // Without a split by article each line gets the constant 0, so the sum in the totals block
        // comes out as a single row.
        const String obiect = peArticol ? "I1.CodObiect" : "0";
        return "SELECT " + obiect + " codobiect" + (peArticol == 2 ? String(", c1.codcontract1") : String()) + ", " +
               net + " valoare, " + brt + " valoare_b" + deLa(p, f, true);
    };

    String sWith, sTotal;
    bool peLinie = false;
    int peArticol = 0;
    Filtre fa, ft; // ValAfis, totals
    // Outside 0 to 4 both texts stay empty and the totals block is not run.
    if (baza >= 0 && baza <= 4)
    {
        peLinie = baza == 2 || baza == 4;
        // 0 means one total, 1 a total per article, 2 a total per article and contract line.
        peArticol = baza == 2 ? 2 : baza == 4 ? 1 : 0;
        const bool cuContract = baza == 1 || baza == 2;
        if (client)
        {
            fa.partener = baza >= 3 ? doarPartener : siCustodie;
            fa.contract = cuContract;
            ft = fa;
            // For basis 2 the totals keep only the period, subunit, partner and contract
            // conditions; type, cancellation and currency no longer count.
            if (baza == 2)
                ft.tip = ft.anulat = ft.moneda = false;
            if (baza == 4)
                ft.anulat = ft.moneda = false;
            sWith = valAfis(ies, fa, peLinie, String());
            sTotal = totaluri(ies, ft, peArticol);
        }
        else
        {
            fa.partener = doarPartener;
            fa.contract = cuContract;
            ft = fa;
            ft.tip = ft.anulat = ft.moneda = false;
            // The constant 2 marks input rows and 1 marks output rows; unire filters on it to keep
            // the sides apart.
            sWith = valAfis(intr, fa, peLinie, "2");
            sTotal = totaluri(intr, ft, peArticol);
            // Outputs join only the bases that do not go through the contract, that is 0, 3 and 4.
            if (cuIesiri && !cuContract)
            {
                Filtre oa;
                oa.partener = baza == 0 ? siCustodie : doarPartener;
                Filtre ot = oa;
                if (baza == 4)
                    ot.anulat = ot.moneda = false;
                // The leading space and the lower case limit the replacement to the aliases,
                // codies1 included; the real columns, written as I.CODIES, stay untouched. Both
                // halves of the union then carry the same names.
                sWith += " union all " + valAfis(ies, oa, peLinie, "1").replace(" codies", " coddoc");
                sTotal += " union all " + totaluri(ies, ot, peArticol);
            }
        }
    }
    // The totals block runs first and alone; when it fails the discounts would be asked of an earlier run's totals,
    // so its error goes to the caller and nothing is listed.
    auto *con = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    if (!sTotal.isEmpty())
    {
        const String grup = peArticol == 2 ? " group by codobiect, codcontract1"
                            : peArticol    ? " group by codobiect"
                                           : "";
        const String cr = "\r";
        // The autonomous transaction lets the block commit without ending the caller's
        // transaction. Old totals of this user and note are deleted first, otherwise a second run
        // would be added to them; rows of other users or notes are not touched.
        const String bloc =
            "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;" + cr + "BEGIN" + cr +
            "delete FROM manevra_notecredit where UserID = " + I(user) + " and CodNCredit = " + I(nota) + ";" + cr +
            (peArticol == 2 ? "insert into manevra_notecredit(codobiect, codcontract1, valoare, valoare_b, UserID, "
                              "CodNCredit)"
                            : "insert into manevra_notecredit(codobiect, valoare, valoare_b, UserID, CodNCredit)") +
            cr + "select " + (peArticol ? "codobiect" : "0") + (peArticol == 2 ? String(", codcontract1") : String()) +
            ", SUM(valoare), SUM(valoare_b), " + I(user) + ", " + I(nota) + " from (" + sTotal + ") A_PG" + grup + ";" +
            cr + "COMMIT;" + cr + "END;";
        // Has to finish before the row query below, whose discount functions work from these
        // totals.
        con->ExecuteDirect(bloc);
    }

    String sql;
    if (!sWith.isEmpty())
    {
        const bool docBaza = !peLinie;
        // The regularised rate of the month wins over the document's own, and a zero rate becomes
        // 1.
        const String grCurs = "CASE WHEN COALESCE(GREG.CURS, G.CURS) =  0 THEN 1 ELSE COALESCE(GREG.CURS, G.CURS) END";
        // the documents of one side joined to their ValAfis rows
        auto unire = [&](const Parte &p, const String &partener, const String &tipPart)
        {
            // Repeats the alias choice of valAfis: outputs keep the codies name on a client note,
            // but on a supplier note they were renamed to coddoc.
            const String vCheie =
                p.iesiri && client ? (peLinie ? "V.CODIES1" : "V.CODIES") : (peLinie ? "V.CODDOC1" : "V.CODDOC");
            // CODDOC is the line's id when working per line and the document's id otherwise;
            // CODDOCMASTER is the document's id in both cases.
            String s = "SELECT " + String(peLinie ? "I1." + p.linie : "I." + p.cheie) + " CODDOC, I." + p.cheie +
                       " CODDOCMASTER, I.TIPDOC, CAST(I.PREFIXDOC AS VARCHAR(100)) DOC, CAST(I.NRDOC AS VARCHAR(30)) "
                       "NRDOC, I.DATADOC, " +
                       SQL_GET("PKG_MONEDE.GET_SIMBOL_MONEDA", "COALESCE(G.MONEDA, 0)") + " MONEDA, A.OBS SEDIU, " +
                       grCurs + " CURS, " +
                       (peLinie ? String("I1.CODOBIECT, OBJ.DENUMIRE, OBJ.CODINTERN, ")
                                : String("0 CODOBIECT, '... nedefinit ...' DENUMIRE, ' ' CODINTERN, ")) +
                       "ROUND(V.VALM, 4) VALDOC_N, ROUND(V.VALM * " + grCurs +
                       ", 4) VALLEI_N, ROUND(V.VALM_B, 4) "
                       "VALDOC_B, ROUND(V.VALM_B * " +
                       grCurs + ", 4) VALLEI_B, V.PROCTVA" +
                       (tipPart.isEmpty() ? String() : ", " + tipPart + " TIPPART") + " FROM <OWNER>." + p.doc + " I";
            if (peLinie)
                s += " INNER JOIN <OWNER>." + p.doc + "1 I1 ON I1." + p.cheie + " = I." + p.cheie +
                     " INNER JOIN VALAFIS V ON I1." + p.linie + " = " + vCheie +
                     " INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = I1.CODOBIECT";
            else
                s += " INNER JOIN VALAFIS V ON I." + p.cheie + " = " + vCheie;
            // Ids of inputs and outputs can coincide; without the mark, output 50 could pick up
            // the values of input 50.
            if (!client)
                s += " AND V.TIPDOC = " + String(p.iesiri ? "1" : "2");
            s += " LEFT JOIN <OWNER>.GENERAL G ON G.CODDOC = I." + p.cheie +
                 " AND G.TIPDOC = I.TIPDOC LEFT JOIN <OWNER>.TMP_CURS_REGULARIZAT_LUNA GREG ON GREG.CODGENERAL = "
                 "G.CODGENERAL LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE LEFT JOIN <OWNER>.NSUBUNIT S "
                 "ON S.CODSUBUNIT = I.SUBUNITATEA WHERE V.ValM <> 0";
            // Although GENERAL is joined with LEFT JOIN, a document without a row there is left
            // out, since comparing NULL with <> is not true. The partner argument is used only for
            // outputs; inputs take the plain partner condition.
            s += p.iesiri ? " AND I.TipDoc IN (19, 21, 26)" + partener +
                                " and g.semnificatie <> 240 and g.semnificatie <> 500 and g.semnificatie <> 211 and "
                                "g.semnificatie <> 210"
                          : " AND I.TipDoc IN (1, 3, 4, 5, 9)" + doarPartener +
                                " and g.semnificatie <> 500 and g.semnificatie <> 111 and g.semnificatie <> 200 and "
                                "g.semnificatie <> 140 and g.semnificatie <> 110";
            // The document filters are repeated here because the totals and ValAfis may have been
            // gathered under wider ones.
            s += " AND COALESCE(I.Moneda,0) = " + I(moneda) + " AND COALESCE(I.Anulat,0) = 0 and i.operat = 1" +
                 perioada + " AND I.Subunitatea = " + I(sub);
            return s;
        };
        // Without a contract only the partner's own documents are listed, even where the turnover
        // on basis 0 also counted the custody ones.
        const String partDoc = contract < 1 ? doarPartener : siCustodie;
        String inner;
        String tipPart;
        if (client)
            inner = unire(ies, baza >= 3 ? doarPartener : baza == 2 ? siCustodie : partDoc, String());
        else
        {
            tipPart = baza <= 1 ? "2" : String();
            // The TIPPART column is needed only on basis 0 and 1, where the discount call reads
            // the side from each row.
            inner = unire(intr, String(), baza <= 1 ? "V.TIPDOC" : String());
            if (cuIesiri && baza != 2)
                inner += " UNION ALL " + unire(ies, baza <= 1 ? partDoc : doarPartener, baza <= 1 ? "V.TIPDOC" : "");
        }
        // The quarterly function is used only for client notes on basis 0 or 1; elsewhere the
        // TRIMESTRIALA flag does not change the discount call.
        const bool trim = client && baza <= 1 && trimestriala;
        // Called with 0 for the net discount and 1 for the gross one. Both are computed for every
        // row, and the choice between them is made when the table is filled.
        auto disc = [&](int brt)
        {
            const String kind = client ? String("1") : baza <= 1 ? String("unire.tippart") : String("2");
            return "ROUND(" +
                   (trim ? SQL_GET("pkg_notecredit.GETDISCVOLUMTRIM", "unire.coddoc, " + I(contract) + ", 1, " +
                                                                          I(nota) + ", " + I(trimestru) + ", " +
                                                                          I(brt) + ", " + curs + ", unire.proctva")
                         : SQL_GET("pkg_notecredit.GETDISCVOLUM", "unire.coddoc, " + I(contract) + ", " + kind + ", " +
                                                                      I(nota) + ", " + I(brt) + ", " + curs +
                                                                      ", unire.proctva")) +
                   ", 2)";
        };
        // Rows not yet saved get a negative id from the row number, such as -1, -2, -3, which
        // cannot clash with a positive saved one; on client basis 3 each new row gets -1.
        const String cheieNoua = client && baza == 3 ? String("-1") : "-" + SQL_RowNum();
        // A row already in tmp_notecreditv keeps its id and its value; it is recognised by type,
        // document and VAT rate together.
        sql = "with ValAfis as (" + sWith + ") SELECT CASE when COALESCE(man.CODNCREDIT1, 0) = 0 then " + cheieNoua +
              " else man.CODNCREDIT1 END CODNCREDIT1, COALESCE(man.valoare, 0) VALOARE, unire.*, " + disc(0) +
              " DISCOUNT_N, " + disc(1) + " DISCOUNT_B FROM (" + inner +
              ") unire left  join <OWNER>.tmp_notecreditv man on unire.tipdoc = man.tipdoc and unire.coddoc = "
              "man.coddoc and unire.proctva = man.proctva";
        // With this setting a document that already has a nonzero value on another volume note is
        // no longer offered. Quarterly notes are exempt.
        if (Constanta("NoteCreditMultiple") == 2 && !trim)
        {
            auto alte = [&](const Parte &p)
            {
                const String unireDoc = "UNIRE.CODDOCMASTER";
                // The other note may work per line (pe) or per document (nu), and that decides
                // whether its CODDOC is a line id or a document id.
                const String pe = "(COALESCE(C.TipTargetV,-1) = 2 OR NC.VOLUMPEARTICOLE = 1)",
                             nu = "(COALESCE(C.TipTargetV,-1) <> 2 AND NC.VOLUMPEARTICOLE <> 1)";
                String s = "SELECT NC1.CODNCREDIT FROM <OWNER>.NOTECREDIT1 NC1 INNER JOIN <OWNER>.NOTECREDIT NC ON "
                           "NC.CODNCREDIT = NC1.CODNCREDIT LEFT JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = "
                           "NC.CODCONTRACT LEFT JOIN <OWNER>." +
                           p.doc + "1 I1 ON I1." + p.linie + " = NC1.CODDOC LEFT JOIN <OWNER>." + p.doc + " I ON I." +
                           p.cheie + " = I1." + p.cheie +
                           " WHERE NC1.PROCTVA = UNIRE.PROCTVA AND NC1.Valoare <> 0 AND UNIRE.TIPDOC = NC1.TIPDOC "
                           "AND NC1.TIP = 2 AND NC1.CODNCREDIT <> " +
                           I(nota);
                s += docBaza ? " AND ((UNIRE.CODDOC = NC1.CODDOC AND " + nu + ") OR (UNIRE.CODDOC = I." + p.cheie +
                                   " AND " + pe + "))"
                             : " AND ((UNIRE.CODDOC = NC1.CODDOC AND " + pe + ") OR (" + unireDoc +
                                   " = NC1.CODDOC AND " + nu + "))";
                // On basis 0 and 1 only notes with the same quarterly flag compete for a document.
                if (baza <= 1 && (client || p.iesiri))
                    s += " and COALESCE(NC.TRIMESTRIALA,0) = " + I(trimestriala ? 1 : 0);
                return s;
            };
            String ex = client ? alte(ies) : alte(intr);
            // NOT EXISTS needs just one hit from either side to leave the row out, so duplicates
            // in the union do no harm.
            if (cuIesiri && baza != 2)
                ex += " UNION ALL " + alte(ies);
            sql += " WHERE NOT EXISTS (" + ex + ")";
        }
    }

    // Old rows go before the query is opened, so a failing query leaves the page empty and not
    // with the rows of an earlier run.
    ClearTemp(NoteCreditV);
    TDataSet *v = NoteCreditV;
    double total = 0, totalLei = 0;
    // Tells inchide whether the controls were really switched off; if the query fails on opening,
    // they must not be enabled.
    bool dezactivat = false;
    // The closing steps shared by the normal and the failing exit. Controls come back before the
    // differences are recomputed, with the volume article and kind that fit the note's side.
    auto inchide = [&]()
    {
        MsgHolderTrace("crono=" + crono() + " End Preluare date in structura");
        if (dezactivat)
            v->EnableControls();
        MsgHolderTrace(ora() + " Centralizare date ");
        if (client)
            ActualizeazaDiferente(KArtDiscAcVol, NoteCreditV, 21);
        else
            ActualizeazaDiferente(KArtDiscPrimVol, NoteCreditV, 22);
        MsgHolderTrace("crono=" + crono() + " End Centralizare date");
    };
    try
    {
        auto q = qlvtools::OpenSql(sql);
        MsgHolderTrace("crono=" + crono() + " End SQL Volum");
        MsgHolderTrace(ora() + " Preia date in structura ");
        v->DisableControls();
        dezactivat = true;
        for (; !q->Eof(); q->Next())
        {
            // a row that the contract gives no discount is left out; a NULL discount stays
            if (contract > 0)
                if (TField *d = q->FindField("DISCOUNT_N"); d && !d->IsNull() && d->AsFloat() == 0)
                    continue;
            v->Append();
            // Copies by name and skips NULLs, so such fields stay as Append left them; columns
            // that one side does not have are passed over.
            for (const char *f : {"CodNCredit1", "Valoare", "CodDoc", "CodDocMaster", "TipDoc", "Doc", "NrDoc",
                                  "DataDoc", "Moneda", "Sediu", "Curs", "CodObiect", "Denumire", "CodIntern",
                                  "ValDoc_N", "ValLei_N", "ValDoc_B", "ValLei_B", "ProcTVA"})
                if (TField *s = q->FindField(f); s && !s->IsNull())
                    if (TField *t = v->FindField(f))
                        t->SetValue(s->Value());
            v->FieldByName("CodNCredit")->SetAsLargeInt(nota);
            // Set to 0 only where the table has these fields.
            for (const char *f : {"CodObligStins", "CodObligStingator"})
                if (TField *t = v->FindField(f))
                    t->SetAsFloat(0);
            for (const char *f : {"Discount_N", "Discount_B"})
                v->FieldByName(f)->SetAsFloat(Val(q.get(), f));
            const char *sfx = brut ? "_B" : "_N";
            // The working columns take the gross or the net variant according to PretBrutV: with
            // ValDoc_N 40 and ValDoc_B 50, the flag set gives ValDoc 50. The variants must already
            // be in the row, so this follows the copies above.
            for (const char *f : {"ValDoc", "ValLei", "Discount"})
                v->FieldByName(f)->SetAsFloat(Val(v, (String(f) + sfx).toUtf8().constData()));
            // Summed after that choice, so the header totals follow the same net or gross variant
            // as the rows; skipped rows are not counted.
            total += Val(v, "ValDoc");
            totalLei += Val(v, "ValLei");
            v->Post();
        }
        // Fields can be written only in edit or insert state, and a header the user is already
        // editing is left in its state.
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
        // Reached only when all rows were read; after an error the header keeps its previous
        // totals.
        h->FieldByName("TotalV")->SetAsFloat(total);
        h->FieldByName("TotalLeiV")->SetAsFloat(totalLei);
    }
    catch (...)
    {
        // Even after an error the controls are restored and the differences recomputed for the
        // rows loaded so far, and then the error goes on to the caller.
        inchide();
        throw;
    }
    inchide();
}
