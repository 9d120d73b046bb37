// The line queries of documents that do not move stock (orders, internal and car-service orders, offers,
// emulation receipts) and of those that brought goods in (inputs, customs imports, transfers).
#include "documents/linesources/CImpLiniiDoc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "sales/orders/NComandDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

namespace
{
// Reads a configuration constant as a number. Without KConst it gives 0, so a test such as the one
// for the value 2 in MakeSqlComenzi fails and the plain order prices are used.
int64_t ConstInt(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// The chosen row's key; a row without it ends the choice with the dataset's field-not-found error.
String Cheie(TDataSet *DataSet, const char *Camp)
{
    return IntToStr(DataSet->FieldByName(Camp)->AsLargeInt());
}

// A date of a header as the server reads it.
String DataSql(TField *f)
{
    // The mask given to FormatDateTime and the one given to TO_DATE must stay alike. The time of
    // day is dropped, so 5 March 2021 14:30 becomes TO_DATE('05.03.2021', 'DD.MM.YYYY') and still
    // falls inside a period that ends on that day at midnight.
    return "TO_DATE('" + FormatDateTime("dd.mm.yyyy", f->AsDateTime()) + "', 'DD.MM.YYYY')";
}

// Fills the date columns DATAACHIZ and TG of sources that have no stock position, so that they
// keep the date type they have in the stock-based queries.
const char *DataFiller = "TO_DATE('01.01.2000', 'DD.MM.YYYY')";

// The article's names, the line's unit, VAT, service account and VAT code.
String ColoaneArticol()
{
    // The text ends in a comma, so the caller must add at least one more column after it. The
    // aliases O, U1, A and NART1LUNA have to be supplied by the caller's FROM clause.
    return "O.DENUMIRE, O.CODEXTERN, O.CODINTERN, U1.DEN_UM1 AS DENUM, U1.RAPORT AS PARITATE, " + SQL_ProcTVAArticol() +
           " AS PROCTVA, A.CONTSERVICIU, NART1LUNA.CODTVA,";
}
// Sources without stock data: a service article is "S", any other a stock article.
const char *TipLinieArticol = "CASE WHEN A.TIPARTICOL = '1' THEN 'S' ELSE '=' END AS TIPLINIE,";

// The stock position, serial record, serial and receipt joins of input-like sources, the position on Pozitie.
void JoinStoc(TStringList &s, const String &Own, const String &Pozitie, const String &Serie)
{
    // The order matters: NSER may be tied to NS, SER needs NSER and N needs NS. All four are outer
    // joins, so a line without a stock position, such as a service, stays in the result with
    // nulls. A position with several serial records gives one row for each of them.
    s.Add("LEFT OUTER JOIN " + Own + ".NIRSTOC NS ON " + Pozitie);
    s.Add("LEFT OUTER JOIN " + Own + ".NIRSER NSER ON " + Serie);
    s.Add("LEFT OUTER JOIN " + Own + ".NSERII SER ON SER.CODSERIE = NSER.CODSERIE");
    s.Add("LEFT OUTER JOIN " + Own + ".NIR N ON N.CODNIR = NS.CODNIR");
}
// Must come after the last explicit join on the line's alias: the comma closes that chain, and a
// JOIN written behind it could not refer to the aliases before it. The article block is not tied
// to the line here, so the caller's WHERE must contain O.CODOBIECT = line.CODOBIECT.
void JoinUnitateSiArticol(TStringList &s, const char *Linie)
{
    s.Add(String("LEFT OUTER JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = ") + Linie + ".UMSEC,");
    s.Add(SQL_BlocArticol());
}
// The columns of an order line "C1" from its article to its link: the stock columns carry fillers.
void ColoaneComanda(TStringList &s, const String &Pu, const String &Cant)
{
    // Pu must bring its own "AS PU", while Cant is a bare expression: it gets its alias here and
    // is used a second time below as CANTLIVR1.
    s.Add("SELECT C1.CODOBIECT, " + Pu + ", " + Cant + " AS CANT, C1.UMSEC,");
    s.Add(TipLinieArticol);
    s.Add("0 AS MIFIX,");
    s.Add(ColoaneArticol());
    s.Add(Cant + " AS CANTLIVR1, 0 AS FURN, " + DataFiller +
          " AS DATAACHIZ, 0 AS CODNIRSTOC, 0 AS CODIOART, 0 AS CODGEST, C1.PRETORIG AS PRETINREG, 0 AS ADAOS,");
    s.Add("0 AS CODNIRSER, C1.ADDIM, C1.PROCDISC, C1.INDEXLOCAL, C1.CODCOMANDA AS CODDOC, 0 AS PUMAXIMAL,");
    s.Add(String("0 AS CODSERIE, ' ' AS SERIE, ") + DataFiller +
          " AS TG, C1.CODCOMANDA1, 0 AS GESTACT, 0 AS CANTNIRSER,");
    // Ends in a comma: the caller appends its own last columns, without a trailing comma, and then
    // the FROM clause with C1 as the line's alias.
    s.Add("C1.D1, C1.D2, C1.D3, 0 AS TVANEEX, 0 AS TVALINIEDOC, 0 AS CODLINIEDOCLINK,");
}
// The order's lines of articles, in their order.
void FiltruComanda(TStringList &s, const String &Cod)
{
    // Closes a query begun with ColoaneComanda. Because of the filter on TIPARTICOL = '0', service
    // articles are left out and the TIPLINIE expression gives "=" for the rows that remain.
    JoinUnitateSiArticol(s, "C1");
    s.Add("WHERE");
    s.Add("  C1.CODCOMANDA = " + Cod);
    s.Add(" AND O.CODOBIECT = C1.CODOBIECT AND A.TIPARTICOL = '0' ");
    s.Add("ORDER BY C1.INDEXLOCAL");
}
} // namespace

// Both tables carry the alias E1, so MakeSqlEmulare can use the same column list for either. The
// trailing carriage return is just white space to the server.
String TImportLiniiDoc::Emulare1Tbl() const
{
    return ReturBonRetail ? "  <OWNER>.TMP_EMULARE1RETAIL E1 \r" : "  <OWNER>.EMULARE1 E1 \r";
}

// ---- orders, offers and emulation receipts ----

void TImportLiniiDoc::MakeSqlComenzi(TDataSet *DataSet)
{
    // The key is read before the view's SQL is cleared, so a row without this field raises its
    // error while the previous query text is still whole.
    const String cod = Cheie(DataSet, "CodComanda");
    // The header of the order being edited, used for its currency, partner and date. It is null
    // when the import does not work for ComandDB, and the price is then the order's own PRETORIG.
    TDataSet *h = ComandDB && DataModule == ComandDB ? ComandDB->ComandTable : nullptr;
    // The test on h comes first because the contract branch below reads the header without
    // checking it again.
    const bool preturiContract =
        h && FTipDocImportat == 18 && FTipDocDestinatie == 8 && ConstInt("PretCmdFdinCmdC") == 2;
    // Cash and carry invoicing offers RESTACCEPTAT in place of the whole accepted quantity. The
    // choice reaches both CANT and CANTLIVR1.
    const String cant = FacturareCashCarry ? "C1.RESTACCEPTAT" : "C1.CANTACCEPTAT";
    String pu = "C1.PRETORIG AS PU";
    // A price is taken over only when its currency equals the header's, since nothing is converted
    // here. A contract price of 12 in currency 1 becomes 0 for a header in currency 2. An article
    // without a contract also gets 0, because its CT1.MONEDA is null and the comparison is not
    // true. The opposite direction applies the same test to the currency of the source order.
    if (preturiContract)
        pu = "CASE WHEN CT1.MONEDA = " + IntToStr(h->FieldByName("Moneda")->AsLargeInt()) +
             " THEN COALESCE(CT1.PRET,0) ELSE 0 END AS PU";
    else if (h && FTipDocImportat == 8 && FTipDocDestinatie == 18)
        pu = "CASE WHEN C.MONEDA = " + IntToStr(h->FieldByName("Moneda")->AsLargeInt()) +
             " THEN COALESCE(C1.PRETORIG,0) ELSE 0 END AS PU";

    // The builders of this class share the view FViewLiniiDoc, so its text must be cleared first
    // or the new SELECT would be appended to the previous source's query. Only the text is
    // prepared here; the view is not opened.
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    ColoaneComanda(s, pu, cant);
    s.Add("C1.OBS AS OBSLINIE, C1.ACCEPTUM1 AS CANTUM1, A.RELATIEUM1, A.UM1, C.TIPDOC");
    s.Add("FROM <OWNER>.COMANDA1 C1");
    s.Add("INNER JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA");
    if (preturiContract)
    {
        // The partner's contracts in force at the order's date, then the contracts without partner for the
        // articles that none of the partner's lists.
        const String part = IntToStr(h->FieldByName("Partener")->AsLargeInt());
        // Used three times, in both halves of the union and in the NOT EXISTS, so that all of them
        // judge the contracts at the same date. It relies on the contract header having the alias
        // CC in each place.
        const String inVigoare = DataSql(h->FieldByName("DataDoc")) +
                                 " BETWEEN CC.DATASTART AND CC.DATASTOP AND CC.OPERAT = 1 AND CC.ANULAT = 0";
        s.Add("LEFT OUTER JOIN (");
        s.Add("SELECT CC1.PRET, CC1.CODOBIECT, CC.MONEDA FROM <OWNER>.CONTRACT1 CC1 INNER JOIN <OWNER>.CONTRACT CC "
              "ON CC.CODCONTRACT = CC1.CODCONTRACT WHERE CC.PARTENER = " +
              part + " AND " + inVigoare);
        s.Add("UNION ALL");
        s.Add("SELECT CC1.PRET, CC1.CODOBIECT, CC.MONEDA FROM <OWNER>.CONTRACT1 CC1 INNER JOIN <OWNER>.CONTRACT CC "
              "ON CC.CODCONTRACT = CC1.CODCONTRACT WHERE COALESCE(CC.PARTENER,0) = 0 AND " +
              inVigoare);
        // Inside this subquery CC is the partner's contract and hides the outer CC, while CC1 is
        // still the line of the general contract. If the partner's contract has article 7 at 10
        // and the general one has 7 at 12 and 9 at 5, the union gives 7 at 10 and 9 at 5. The
        // halves share no article, so UNION ALL is enough.
        s.Add("AND NOT EXISTS (SELECT 1 FROM <OWNER>.CONTRACT1 CCC1 INNER JOIN <OWNER>.CONTRACT CC ON "
              "CC.CODCONTRACT = CCC1.CODCONTRACT WHERE CC.PARTENER = " +
              part + " AND " + inVigoare + " AND CC1.CODOBIECT = CCC1.CODOBIECT)");
        s.Add(") CT1 ON CT1.CODOBIECT = C1.CODOBIECT");
    }
    FiltruComanda(s, cod);
}

// Same layout as the other orders, but with the order's price and accepted quantity as they are,
// without currency or contract rules. The order's number is added as CMDINT.
void TImportLiniiDoc::MakeSqlComenziInterne(TDataSet *DataSet)
{
    const String cod = Cheie(DataSet, "CodComanda");
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    ColoaneComanda(s, "C1.PRETORIG AS PU", "C1.CANTACCEPTAT");
    s.Add("C.NRDOC AS CMDINT");
    s.Add("FROM <OWNER>.COMANDA1 C1");
    s.Add("INNER JOIN <OWNER>.COMANDA C ON C.CODCOMANDA = C1.CODCOMANDA");
    FiltruComanda(s, cod);
}

// Offers what the management unit still has to receive of the order. The chosen row must hold
// CodGest besides CodComanda, because the transferred quantities are counted for that unit.
void TImportLiniiDoc::MakeSqlComenziRAC(TDataSet *DataSet)
{
    const String cod = Cheie(DataSet, "CodComanda");
    const String gest = Cheie(DataSet, "CodGest");
    // Limits both sums to the lines of this order. It is pasted into the two subqueries, which
    // must therefore keep the alias t1 for the transfer line.
    const String liniiComanda =
        "t1.CodComanda1 IN (SELECT CodComanda1 FROM <OWNER>.COMANDA1 WHERE CodComanda = " + cod + ")";
    // With 10 accepted, 6 already brought in and 2 sent back, the line offers 10 - 6 + 2 = 6.
    // COALESCE is needed because a line without transfers finds no row in R or RR, and a null
    // would wipe out the whole quantity.
    const String cant = "C1.CANTACCEPTAT - COALESCE(R.Deja,0) + COALESCE(RR.Retur,0)";
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    ColoaneComanda(s, "C1.PRETORIG AS PU", cant);
    // Here the note names the source order instead of carrying the line's own remark: prefix A,
    // series B, number 15 of 3 April 2024 gives "AB15/03.04.2024". A null prefix or series simply
    // adds nothing.
    s.Add("C.PrefixDoc||C.SeriaDoc||C.NrDoc||'/'||To_Char(C.DataDoc, 'DD.MM.YYYY') AS OBSLINIE, C1.ACCEPTUM1 AS "
          "CANTUM1, A.RELATIEUM1, A.UM1");
    s.Add("FROM <OWNER>.COMANDA1 C1");
    s.Add("LEFT OUTER JOIN <OWNER>.COMANDA C ON C.CodComanda = C1.CodComanda");
    // What went back out of the management unit, and what came into it, through the order's transfers.
    s.Add("LEFT OUTER JOIN (SELECT t1.CodComanda1, SUM(L1.Cant) AS Retur FROM <OWNER>.TRANSF1 t1, <OWNER>.LIVR L, "
          "<OWNER>.LIVR1 L1, <OWNER>.NIRSTOC ns, <OWNER>.NIR n WHERE L.CodTransf = t1.CodTransf AND L1.CodLivr = "
          "L.CodLivr AND L1.CodIes1 = t1.codTransf1 AND ns.CodNirStoc = L1.CodNirStoc AND n.CodNir = ns.CodNir AND "
          "n.Gest = " +
          gest + " AND " + liniiComanda + " GROUP BY t1.CodComanda1) RR ON RR.CodComanda1 = C1.CodComanda1");
    // The two sums are grouped by order line in separate subqueries, so each adds at most one row
    // to a line. Joined together in one query, several deliveries and several positions would
    // multiply each other's quantities.
    s.Add("LEFT OUTER JOIN (SELECT t1.CodComanda1, SUM(ns.CantFurn) AS Deja FROM <OWNER>.TRANSF1 t1, "
          "<OWNER>.NIRSTOC ns, <OWNER>.NIR n WHERE ns.CodTransf1 = t1.codtransf1 AND n.CodNir = ns.CodNir AND "
          "n.Gest = " +
          gest + " AND " + liniiComanda + " GROUP BY t1.CodComanda1) R ON R.CodComanda1 = C1.CodComanda1");
    FiltruComanda(s, cod);
}

void TImportLiniiDoc::MakeSqlOferte(TDataSet *DataSet)
{
    const String cod = Cheie(DataSet, "CodOferta");
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT O1.CODOBIECT, O1.PRET AS PU, O1.CANTMIN AS CANT, O1.UMSEC, " + String(TipLinieArticol) +
          " 0 AS MIFIX, " + ColoaneArticol() + " O1.CANTMIN AS CANTLIVR1, 0 AS FURN, " + DataFiller +
          " AS DATAACHIZ, 0 AS CODNIRSTOC, 0 AS CODIOART, 0 AS CODGEST, O1.PRET AS PRETINREG, 0 AS ADAOS, "
          "O1.PROCADAOS AS ADDIM, O1.PROCDISCOUNT AS PROCDISC, ROW_NUMBER() OVER (PARTITION BY O1.CodOferta ORDER "
          "BY O1.CodOferta1 ASC) AS INDEXLOCAL, 0 AS CODNIRSER, O1.CODOFERTA AS CODDOC, 0 AS PUMAXIMAL, 0 AS "
          "CODSERIE, ' ' AS SERIE, " +
          DataFiller +
          " AS TG, O1.CODOFERTA1, 0 AS GESTACT, 0 AS CANTNIRSER, 0 AS D1, 0 AS D2, 0 AS D3, 0 AS TVANEEX, 0 AS "
          "TVALINIEDOC, 0 AS CODLINIEDOCLINK "
          "FROM <OWNER>.OFERTA1 O1 LEFT OUTER JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = O1.UMSEC, " +
          SQL_BlocArticol() + " WHERE   O1.CODOFERTA = " + cod +
          "   AND O.CODOBIECT = O1.CODOBIECT AND A.TIPARTICOL = '0' ORDER BY O1.CodOferta1");
}

void TImportLiniiDoc::MakeSqlEmulare(TDataSet *DataSet)
{
    const String cod = Cheie(DataSet, "CodEmulare");
    // Receipt prices hold VAT: it is taken out with the article's percent of the working month.
    const String faraTva = " / (1 + " + SQL_ProcTVAArticol() + " / 100)";
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    // A discounted line takes PRETART as its price and passes the discount on in PROCDISC; any
    // other line takes PRET. With 19 percent VAT, a PRET of 15 gives a PU of 12.605042, rounded to
    // 7 decimals, and a PRETINREG of 13, rounded to a whole number. Unlike orders, the receipt
    // line supplies its own CODIOART and CODGEST.
    s.Add("SELECT E1.CODOBIECT, ROUND(CASE WHEN E1.DISCOUNT <> 0 THEN E1.PRETART" + faraTva + " ELSE E1.PRET" +
          faraTva + " END, 7) AS PU, E1.CANT, E1.UMSEC, " + TipLinieArticol + " 0 AS MIFIX, " + ColoaneArticol() +
          " 0 AS CANTLIVR1, 0 AS FURN, " + DataFiller +
          " AS DATAACHIZ, 0 AS CODNIRSTOC, E1.CODIOART, E1.CODGEST, ROUND(E1.PRET" + faraTva +
          ", 0) AS PRETINREG, 0 AS ADAOS, 0 AS ADDIM, E1.DISCOUNT AS PROCDISC, 0 AS INDEXLOCAL, 0 AS CODNIRSER, "
          "E1.CODEMULARE AS CODDOC, 0 AS PUMAXIMAL, 0 AS CODSERIE, ' ' AS SERIE, " +
          DataFiller +
          " AS TG, E1.CODEMULARE1, 0 AS GESTACT, 0 AS CANTNIRSER, 0 AS D1, 0 AS D2, 0 AS D3, 0 AS TVANEEX, 0 AS "
          "TVALINIEDOC, 0 AS CODLINIEDOCLINK FROM " +
          Emulare1Tbl() + " LEFT OUTER JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = E1.UMSEC, " + SQL_BlocArticol() +
          " WHERE   E1.CODEMULARE = " + cod + "   AND O.CODOBIECT = E1.CODOBIECT AND A.TIPARTICOL = '0' ");
}

// ---- inputs, customs imports and transfers ----

void TImportLiniiDoc::MakeSqlIntrari(TDataSet *DataSet)
{
    const String cod = Cheie(DataSet, "CodIntr");
    // The filter is a member that outlives this call, so it is emptied first; otherwise the
    // article of an earlier return would still limit the lines.
    FiltruObiectRetur.clear();
    if (CodObiectRetur > 0)
        FiltruObiectRetur = " AND I1.CODOBIECT = " + IntToStr(CodObiectRetur);
    // An invoice for a delivery note awaited offers what is still awaited of each line, with its VAT.
    const bool asteptat = FTipDocImportat == 9 && FTipDocDestinatie == 9;
    const String own = GetOwner();
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT I1.CODOBIECT, I1.PretOrig AS PU,");
    s.Add(asteptat ? "I1.RESTASTEPTARE AS CANT," : "I1.CANT,");
    s.Add("I1.RESTFACT, I1.UMSEC, I1.TIPLINIE, I1.MIFIX,");
    s.Add("O.DENUMIRE, O.CODEXTERN, O.CODINTERN, U1.DEN_UM1 AS DENUM, U1.RAPORT AS PARITATE, " + SQL_ProcTVAArticol() +
          " AS PROCTVA,");
    s.Add(asteptat ? "I1.CONTSERV AS CONTSERVICIU," : "A.CONTSERVICIU,");
    s.Add("NART1LUNA.CODTVA, NS.CANTNIR AS CANTLIVR1,");
    s.Add("NS.FURN, NS.DATAACHIZ, NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST, NS.PRET AS PRETINREG, "
          "NS.ADAOS AS ADAOS,");
    s.Add("NSER.CODNIRSER, I1.ADDIM, I1.INDEXLOCAL, I1.CODINTR AS CODDOC, NS.PUMAXIMAL AS PUMAXIMAL,");
    s.Add("NSER.CODSERIE, SER.SERIE AS SERIE, COALESCE(NSER.TG, NS.TG) AS TG, I1.CODINTR1, I1.GESTACT, "
          "NSER.CANTNIR AS CANTNIRSER,");
    s.Add("NS.D1, NS.D2, NS.D3, NS.TVA AS TVANEEX,");
    // The VAT follows the awaited share of the quantity: 19 of VAT on 10 pieces, of which 4 are
    // awaited, gives 4 * 19 / 10 = 7.6. The condition I1.CANT > 0 in the WHERE keeps the divisor
    // from being zero.
    s.Add(asteptat ? "I1.RESTASTEPTARE * I1.TVA / I1.CANT AS TVALINIEDOC," : "I1.TVA AS TVALINIEDOC,");
    s.Add("IL.CODLINIECOMANDA AS CODLINIEDOCLINK, NS.REST AS REST, NSER.REST AS RESTSER, NS.CANTUM1, NS.CANTUM2,");
    s.Add("I1.CODCENTRU, I1.CUSTODIE,");
    // What delivery notes already took from the line, and what operated client orders reserved of it.
    s.Add("(SELECT SUM(I1_STORNO.CANT) FROM <OWNER>.IESIRI1 I1_STORNO, <OWNER>.IESIRI I_STORNO WHERE "
          "I_STORNO.CODIES = I1_STORNO.CODIES AND I1_STORNO.CODLINIEDOCIMP = I1.CODINTR1 AND I1_STORNO.TIPDOCIMP = 2 "
          "AND I_STORNO.TIPDOC = 20) AS STORNAT_AE_IESIRE,");
    s.Add("I.TIPDOC,");
    // Written as subqueries in the column list, these two sums do not change the number of rows. A
    // sum over no rows is null, so an untouched line shows null here and in STORNAT_AE_IESIRE, not
    // 0.
    s.Add("(SELECT SUM(C1.RESTACCEPTAT) FROM COMANDA1 C1, COMANDA C WHERE C.CODCOMANDA = C1.CODCOMANDA AND "
          "C1.CODLINIEDOCIMP = I1.CODINTR1 AND C1.TIPDOCIMP = 2 AND C.TIPDOC = 18 AND C.OPERAT = 1 AND C.ANULAT = 0) "
          "AS PREL_CMD");
    s.Add("FROM " + own + ".INTRARI1 I1");
    s.Add("INNER JOIN " + own + ".INTRARI I ON I.CODINTR = I1.CODINTR");
    s.Add("LEFT OUTER JOIN " + own + ".INTRLINK IL ON IL.CODINTR1 = I1.CODINTR1");
    // Serials multiply the rows: a line of 5 pieces with 5 serial records comes back five times,
    // each time with CANT 5, while CANTNIRSER holds the quantity of the single serial.
    JoinStoc(s, own, "NS.CODINTR1 = I1.CODINTR1", "NSER.CODNIRSTOC = NS.CODNIRSTOC");
    JoinUnitateSiArticol(s, "I1");
    s.Add("WHERE");
    s.Add("  I1.CODINTR = " + cod);
    s.Add(" AND I1.TIPLINIE IN ('S', '=') AND O.CODOBIECT = I1.CODOBIECT AND I1.CANT > 0");
    // Must stay between the conditions and the ORDER BY, as it begins with AND. It is empty when
    // no single article is being returned.
    s.Add(FiltruObiectRetur);
    s.Add("ORDER BY I1.INDEXLOCAL");
}

// Differs from MakeSqlIntrari in the way it reaches the stock, in accepting lines of type "V" and
// in setting no condition on the quantity.
void TImportLiniiDoc::MakeSqlDVI(TDataSet *DataSet)
{
    const String cod = Cheie(DataSet, "CodIntr");
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT I1.CODOBIECT, I1.PretOrig AS PU, I1.CANT, I1.UMSEC, I1.TIPLINIE, I1.MIFIX,");
    s.Add("O.DENUMIRE, O.CODEXTERN, O.CODINTERN, U1.DEN_UM1 AS DENUM, U1.RAPORT AS PARITATE, " + SQL_ProcTVAArticol() +
          " AS PROCTVA, A.CONTSERVICIU, NART1LUNA.CODTVA, NS.CANTNIR AS CANTLIVR1,");
    s.Add("NS.FURN, NS.DATAACHIZ, NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST, NS.PRET AS PRETINREG, "
          "NS.ADAOS AS ADAOS,");
    s.Add("NSER.CODNIRSER, I1.ADDIM, I1.INDEXLOCAL, I1.CODCENTRU, I1.CODINTR AS CODDOC, NS.PUMAXIMAL AS PUMAXIMAL,");
    s.Add("NSER.CODSERIE, SER.SERIE AS SERIE, COALESCE(NSER.TG, NS.TG) AS TG, I1.CODINTR1, I1.GESTACT, "
          "NSER.CANTNIR AS CANTNIRSER,");
    s.Add("NS.D1, NS.D2, NS.D3, NS.TVA AS TVANEEX, I1.TVA AS TVALINIEDOC, 0 AS CODLINIEDOCLINK");
    s.Add("FROM <OWNER>.INTRARI1 I1");
    // An outer join, so an input line that has no declaration line is still offered, with its
    // stock columns null.
    s.Add("LEFT OUTER JOIN <OWNER>.DVI1 D1 ON D1.CODINTR1 = I1.CODINTR1");
    // A customs import's positions hang on its declaration lines.
    JoinStoc(s, "<OWNER>", "NS.CODDVI1 = D1.CODDVI1", "NSER.CODNIRSTOC = NS.CODNIRSTOC");
    JoinUnitateSiArticol(s, "I1");
    s.Add("WHERE");
    s.Add("  I1.CODINTR = " + cod);
    s.Add(" AND I1.TIPLINIE IN ('S', 'V', '=') AND O.CODOBIECT = I1.CODOBIECT");
    s.Add("ORDER BY I1.INDEXLOCAL");
}

bool TImportLiniiDoc::ReturTransfer() const
{
    // Stand-in: TTransfDB return mode: the transfer module has no ReturTransfer flag; a transfer is never a return
    return false;
}

// Goes from the transfer line to its delivery lines and from there to the stock, so a line
// delivered from two positions gives two rows. Retur decides which end of the delivery supplies
// the stock data, and CuComanda adds the link to the order line.
void TImportLiniiDoc::MakeSqlTransf(TDataSet *DataSet, bool Retur, bool CuComanda)
{
    const String cod = Cheie(DataSet, "CodTransf");
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT I1.CODOBIECT, I1.PU, I1.CANT, I1.UMSEC, I1.TIPLINIE,");
    s.Add(ColoaneArticol());
    s.Add(Retur ? "NS.CANTNIR AS CANTLIVR1," : "L1.CANT AS CANTLIVR1,");
    s.Add("NS.FURN, NS.DATAACHIZ, NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST, NS.PRET AS PRETINREG, "
          "NS.ADAOS AS ADAOS,");
    s.Add(Retur ? "NSER.CODNIRSER," : "L1.CODNIRSER,");
    s.Add("I1.INDEXLOCAL, I1.CODTRANSF AS CODDOC, NS.PUMAXIMAL AS PUMAXIMAL,");
    s.Add("NSER.CODSERIE, SER.SERIE AS SERIE, COALESCE(NSER.TG, NS.TG) AS TG, I1.CODTRANSF1,");
    // A return sends the goods back to the warehouse the delivery took them from.
    s.Add(Retur ? "(SELECT N2.GEST FROM <OWNER>.NIR N2, <OWNER>.NIRSTOC NS2 WHERE NS2.CODNIRSTOC = L1.CODNIRSTOC AND "
                  "N2.CODNIR = NS2.CODNIR) AS GESTACT,"
                : "0 AS GESTACT,");
    s.Add("0 AS CANTNIRSER, NS.D1, NS.D2, NS.D3, NS.TVA AS TVANEEX, I1.TVA AS TVALINIEDOC, 0 AS CODLINIEDOCLINK,");
    s.Add(CuComanda ? "I1.CODCENTRU, 0 AS Custodie, I1.CodComanda1" : "I1.CODCENTRU, 0 AS Custodie");
    s.Add("FROM <OWNER>.TRANSF1 I1");
    // The delivery type is tested in the ON clause on purpose: in the WHERE it would drop the
    // transfer lines that have no delivery, services among them.
    s.Add("LEFT OUTER JOIN <OWNER>.LIVR1 L1 ON L1.CODIES1 = I1.CODTRANSF1 AND " + SQL_TipLivrare(12));
    // For a return the position is the one created by the delivery, found through CODLIVR1, with
    // its own serial records. Otherwise it is the position the goods were taken from, with the
    // exact serial named by the delivery line.
    if (Retur)
        JoinStoc(s, "<OWNER>", "NS.CODLIVR1 = L1.CODLIVR1", "NSER.CODNIRSTOC = NS.CODNIRSTOC");
    else
        JoinStoc(s, "<OWNER>", "NS.CODNIRSTOC = L1.CODNIRSTOC", "NSER.CODNIRSER = L1.CODNIRSER");
    JoinUnitateSiArticol(s, "I1");
    s.Add("WHERE");
    s.Add("  I1.CODTRANSF = " + cod);
    s.Add(" AND I1.TIPLINIE IN ('S', '=') AND O.CODOBIECT = I1.CODOBIECT");
    if (!Retur)
        s.Add("ORDER BY I1.INDEXLOCAL");
}

void TImportLiniiDoc::MakeSqlTransfForTransf(TDataSet *DataSet)
{
    MakeSqlTransf(DataSet, ReturTransfer(), true);
}

// Takes the positions the goods were delivered from and leaves out the order link column
// CodComanda1.
void TImportLiniiDoc::MakeSqlConsumIntrenForTransf(TDataSet *DataSet)
{
    MakeSqlTransf(DataSet, false, false);
}
