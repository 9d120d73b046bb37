// The line queries of output documents: one row per delivery batch of a line, with the stock position's data
// beside the line's own and what was already returned of it.
#include "documents/linesources/CImpLiniiDoc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

// Composes the SELECT text of four source-line queries into FViewLiniiDoc; nothing here opens it.
// A builder takes CodIes from the data set it receives, clears the old text and adds fragments in
// clause order, so a fragment ending in a comma must be followed by another column or table. The
// shared fragments are tied together by aliases: I1 is the document line, L1 its delivery, NS the
// stock position, O and A the article. A builder that uses them must join its tables under those
// names. Part of the filters live in members, which have to be set before they are added to the
// text.
String SQL_BlocArticol()
{
    // Year and month become one number so that MAX can find the latest NART1 row not after the
    // working month: November 2023 is 2023 * 12 + 11 = 24287, so in December 2023 (24288) it
    // applies and a January 2024 row (24289) does not. An article without such a row stays, with
    // null VAT columns. O comes in unjoined, so the query must tie O.CODOBIECT to its line in
    // WHERE.
    return "<OWNER>.NARTOBJ O LEFT OUTER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL "
           "LEFT OUTER JOIN (SELECT A1.CODARTICOL, A1.CODTVA, A1.CODACCIZE, A1.CODTAXA1, A1.CODTAXA2 "
           "FROM <OWNER>.NART1 A1 WHERE A1.ANSTART * 12 + A1.LUNASTART = (SELECT MAX(A2.ANSTART * 12 + A2.LUNASTART) "
           "FROM <OWNER>.NART1 A2 WHERE A2.CODARTICOL = A1.CODARTICOL AND A2.ANSTART * 12 + A2.LUNASTART <= " +
           SQL_AnLunaLucru() + ")) NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL";
}

String SQL_ProcTVAArticol()
{
    return SQL_GET("PKG_SELECTARTICOLE.GETPROCTVALUNALUCRU", "A.CODARTICOL");
}

// Needs an L1 in scope that has CODLIVR. A delivery whose header is missing or has no type counts
// as type 0, so asking for 20 or 23 leaves it out.
String SQL_TipLivrare(int32_t Tip)
{
    return "COALESCE((SELECT TIPLIVR FROM <OWNER>.LIVR L WHERE CODLIVR = L1.CODLIVR), 0) = " + IntToStr(Tip);
}

namespace
{
// Without KConst an option reads as 0, so the tests against 1 below come out false.
int64_t ConstInt(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, false)->AsInteger() : 0;
}

// Pasted as it stands into IN lists; the count of return lines and the quantity returned per line
// share it, so both speak of the same kinds.
const char *TipuriRetur = "19, 20, 21, 26";

// How many lines were taken from the line "I1" by the kinds that return it.
String Returnate()
{
    // COUNT gives 0 for a line never returned, unlike the SUM fragments below, which give null.
    return String("(SELECT COUNT(*) FROM <OWNER>.IESIRI1 I1_R WHERE I1_R.CODLINIEDOCIMP = I1.CODIES1 AND "
                  "I1_R.TIPDOCIMP IN (") +
           TipuriRetur + ")) AS RETURNATE,";
}

// The article's names, the line's unit and the article's VAT, one fragment per line.
void ColoaneArticol(TStringList &s)
{
    s.Add("O.DENUMIRE, O.CODEXTERN, O.CODINTERN,");
    s.Add("U1.DEN_UM1 AS DENUM, U1.RAPORT AS PARITATE,");
    s.Add(SQL_ProcTVAArticol() + " AS PROCTVA, A.CONTSERVICIU, NART1LUNA.CODTVA,");
}

// The columns of the delivery batch "L1" and of the line "I1" from the batch's serial record to the line's VAT.
void ColoaneLot(TStringList &s)
{
    s.Add("L1.CODNIRSER, I1.ADDIM, I1.PROCDISC, I1.INDEXLOCAL, I1.CODIES AS CODDOC, NS.PUMAXIMAL AS PUMAXIMAL,");
    // The serial record's TG wins over the stock position's; a batch without a serial record falls
    // back to NS.TG.
    s.Add("NSER.CODSERIE, SER.SERIE AS SERIE, COALESCE(NSER.TG, NS.TG) AS TG, I1.CODIES1, I1.GESTACT, "
          "0 AS CANTNIRSER,");
}

// The stock position, serial record, serial and receipt of the delivery batch "L1".
void JoinStoc(TStringList &s)
{
    // The order matters: SER hangs on NSER and N on NS, so each must come after the table it
    // refers to. Left joins keep a line that has no delivery or no serial.
    s.Add("LEFT OUTER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = L1.CODNIRSTOC");
    s.Add("LEFT OUTER JOIN <OWNER>.NIRSER NSER ON NSER.CODNIRSER = L1.CODNIRSER");
    s.Add("LEFT OUTER JOIN <OWNER>.NSERII SER ON SER.CODSERIE = NSER.CODSERIE");
    s.Add("LEFT OUTER JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR");
}

// The unit of the line "I1", then by a comma the article block.
void JoinUnitateSiArticol(TStringList &s)
{
    // The comma closes the join chain of I1. Join conditions inside the article block can't refer
    // to I1, which is why the link between O and the line stands in the WHERE of each query.
    s.Add("LEFT OUTER JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = I1.UMSEC,");
    s.Add(SQL_BlocArticol());
}
} // namespace

// Either way the column is called PU, so readers of the query need not know which price was taken:
// for source types 19, 20 and 21 it is PRETORIG, for the others the line's own PU.
String TImportLiniiDoc::PretIesiri1() const
{
    return (FTipDocImportat == 19 || FTipDocImportat == 20 || FTipDocImportat == 21) ? "I1.PRETORIG AS PU," : "I1.PU,";
}

// A correlated sum over the lines that name I1 as their source. On a line delivered in several
// batches the same total shows on each row: with 3 returned, both rows of a two-batch line show 3.
String TImportLiniiDoc::CantReturnataPeLinie() const
{
    return String("(SELECT SUM(I1_STORNO.CANT) FROM <OWNER>.IESIRI1 I1_STORNO WHERE I1_STORNO.CODLINIEDOCIMP = "
                  "I1.CODIES1 AND I1_STORNO.TIPDOCIMP IN (") +
           TipuriRetur + "))";
}

String TImportLiniiDoc::CantReturnataPeLot() const
{
    // Returns are matched by stock position and serial, with a null serial equal to 0. If a line
    // went out as 6 from one position and 4 from another and 3 came back to the first, the first
    // row shows 3 and the second null. A row without a stock position falls back to the sum for
    // the whole line.
    return "CASE WHEN L1.CODNIRSTOC IS NOT NULL THEN (SELECT SUM(L1_STORNO.CANT) FROM <OWNER>.LIVR1 L1_STORNO, "
           "<OWNER>.IESIRI1 I1_STORNO WHERE L1_STORNO.CODIES1 = I1_STORNO.CODIES1 AND I1_STORNO.CODLINIEDOCIMP = "
           "I1.CODIES1 AND L1_STORNO.CODNIRSTOC = L1.CODNIRSTOC AND COALESCE(L1_STORNO.CODNIRSER, 0) = "
           "COALESCE(L1.CODNIRSER, 0)) ELSE " +
           CantReturnataPeLinie() + " END";
}

void TImportLiniiDoc::MakeSqlIesiri(TDataSet *DataSet)
{
    const int64_t codIes = DataSet->FieldByName("CodIes")->AsLargeInt();
    // These filters are members and outlive the call, so they are reset before the conditions
    // below fill them again.
    FiltruObiectRetur.clear();
    FiltruInactiv.clear();
    FiltruCant = " AND I1.CANT > 0 ";
    // An article whose INACTIV is null counts as active.
    if (DocRosu && ConstInt("ReturFaraInactive") == 1)
        FiltruInactiv = " AND COALESCE(O.INACTIV, 0) = 0";
    if (CodObiectRetur > 0)
        FiltruObiectRetur = " AND I1.CODOBIECT = " + IntToStr(CodObiectRetur);
    FiltruLinieIesiri1 = "  AND I1.TIPLINIE IN ('S', 'V', '=')";
    // The destination decides which signs pass: 12 takes '=' lines of any quantity, 2 takes any
    // quantity, 23 from a type 19 source takes negative ones only (-5 passes, 5 does not). Other
    // pairs keep the positive filter set above.
    if (FTipDocDestinatie == 12)
    {
        FiltruLinieIesiri1 = "  AND I1.TIPLINIE = '='";
        FiltruCant.clear();
    }
    else if (FTipDocDestinatie == 2)
        FiltruCant.clear();
    else if (FTipDocDestinatie == 23 && FTipDocImportat == 19)
        FiltruCant = " AND I1.CANT < 0 ";

    const String own = GetOwner();
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT I1.CODOBIECT,");
    s.Add(PretIesiri1());
    s.Add("I1.CANT, I1.RESTFACT, I1.UMSEC, I1.TIPLINIE, I1.MIFIX,");
    ColoaneArticol(s);
    s.Add("L1.CANT AS CANTLIVR1,");
    s.Add("NS.FURN, NS.DATAACHIZ, NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST, NS.PRET AS PRETINREG, "
          "NS.ADAOS AS ADAOS,");
    ColoaneLot(s);
    s.Add("NS.D1, NS.D2, NS.D3, NS.TVA AS TVANEEX, I1.TVA AS TVALINIEDOC, IL.CODLINIECOMANDA AS CODLINIEDOCLINK,");
    s.Add("I1.CODIOARTCUST, I1.CODCENTRU, L1.CONTINTERMED, I1.OBS AS OBSLINIE, COALESCE(I1.CODAUTO,I.CODAUTO) AS "
          "CODAUTO,");
    s.Add("A.RELATIEUM1, A.UM1,");
    s.Add(Returnate());
    // With the option at 1 the returned quantity is counted for the whole line, otherwise for the
    // batch of the row.
    s.Add((ConstInt("ReturInchisModifLivr") == 1 ? CantReturnataPeLinie() : CantReturnataPeLot()) +
          " AS CANTRETURNATA,");
    s.Add("L1.CANTUM2, L1.CANTREZERVAT");
    s.Add("FROM " + own + ".IESIRI1 I1");
    s.Add("LEFT OUTER JOIN " + own + ".IESIRI I ON I.CODIES = I1.CODIES");
    s.Add("LEFT OUTER JOIN " + own + ".IESLINK IL ON IL.CODIES1 = I1.CODIES1");
    // Deliveries of a line from the same position, serial and CONTINTERMED are added into one row,
    // so 2 and 3 from one position give CANT 5. The type filter sits inside the subquery: in the
    // outer WHERE it would drop lines that have no delivery of this type.
    s.Add("LEFT OUTER JOIN (SELECT L1.CODIES1, COALESCE(L1.CODNIRSTOC, 0) AS CODNIRSTOC, COALESCE(L1.CODNIRSER, 0) "
          "AS CODNIRSER, COALESCE(L1.CONTINTERMED, 0) AS CONTINTERMED, SUM(COALESCE(L1.CANTREZERVAT, 0)) AS "
          "CANTREZERVAT, SUM(COALESCE(L1.CANTUM2, 0)) AS CANTUM2, SUM(L1.CANT) AS CANT FROM <OWNER>.LIVR1 L1 WHERE " +
          SQL_TipLivrare(FTipDocImportat) +
          " GROUP BY L1.CODIES1, COALESCE(L1.CODNIRSTOC, 0), COALESCE(L1.CODNIRSER, 0), "
          "COALESCE(L1.CONTINTERMED, 0)) L1 ON L1.CODIES1 = I1.CODIES1");
    JoinStoc(s);
    JoinUnitateSiArticol(s);
    s.Add("WHERE");
    s.Add("  I1.CODIES = " + IntToStr(codIes));
    s.Add(FiltruLinieIesiri1);
    s.Add(FiltruInactiv);
    s.Add(" AND O.CODOBIECT = I1.CODOBIECT ");
    s.Add(FiltruCant);
    s.Add(FiltruObiectRetur);
    s.Add("ORDER BY I1.INDEXLOCAL");
}

void TImportLiniiDoc::MakeSqlIesiriSubunitati(TDataSet *DataSet)
{
    const int64_t codIes = DataSet->FieldByName("CodIes")->AsLargeInt();
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT I1.CODOBIECT, I1.PU, I1.CANT, I1.UMSEC, I1.TIPLINIE, I1.MIFIX,");
    ColoaneArticol(s);
    s.Add("L1.CANT AS CANTLIVR1,");
    s.Add("NS.FURN, NS.DATAACHIZ, NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST,");
    // Without a stock position the price comes from LIVRVAL and the markup is its registration
    // price less its acquisition price: 12 and 10 give ADAOS 2, so PRETINREG - ADAOS is again 10.
    s.Add("COALESCE(NS.PRET, LV.PRETINREG) AS PRETINREG, COALESCE(NS.ADAOS, LV.PRETINREG - LV.PRETACHIZ) AS ADAOS,");
    ColoaneLot(s);
    s.Add("NS.D1, NS.D2, NS.D3, NS.TVA AS TVANEEX, I1.TVA AS TVALINIEDOC, 0 AS CODLINIEDOCLINK,");
    s.Add("L1.CANTUM1, L1.CANTUM2, NSER.CODCERTIF, NSER.DATAPROD, NS.PROVIZION, NS.CODGESTPROD");
    s.Add("FROM <OWNER>.IESIRI1 I1");
    // The deliveries are not grouped here, so a line gives one row per LIVR1 record. The type test
    // belongs to the ON clause to keep undelivered lines.
    s.Add("LEFT OUTER JOIN <OWNER>.LIVR1 L1 ON L1.CODIES1 = I1.CODIES1 AND " + SQL_TipLivrare(23));
    s.Add("LEFT OUTER JOIN <OWNER>.LIVRVAL LV ON LV.CODLIVR1 = L1.CODLIVR1");
    JoinStoc(s);
    JoinUnitateSiArticol(s);
    s.Add("WHERE");
    s.Add("  I1.CODIES = " + IntToStr(codIes));
    s.Add("AND I1.TIPLINIE IN ('S', '=') AND O.CODOBIECT = I1.CODOBIECT");
    s.Add("ORDER BY I1.INDEXLOCAL");
}

void TImportLiniiDoc::MakeSqlFacturiDinAvize(TDataSet *DataSet)
{
    const int64_t codIes = DataSet->FieldByName("CodIes")->AsLargeInt();
    FiltruInactiv.clear();
    if (DocRosu && ConstInt("ReturFaraInactive") == 1)
        FiltruInactiv = " AND COALESCE(O.INACTIV, 0) = 0";
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT I1.CODOBIECT, I1.PRETORIG AS PU, I1.CANT, I1.UMSEC, I1.TIPLINIE, I1.MIFIX,");
    ColoaneArticol(s);
    // A partly invoiced note line takes the quantity linked to the invoice, not its delivery's.
    s.Add("CASE WHEN COALESCE(L1.CODLIVR1, 0) = 0 THEN IL.CANT WHEN I1.CANT = IA1.CANT THEN L1.CANT "
          "ELSE IL.CANT END AS CANTLIVR1,");
    s.Add("NS.FURN, NS.DATAACHIZ, NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST, NS.PRET AS PRETINREG, "
          "NS.ADAOS AS ADAOS,");
    ColoaneLot(s);
    s.Add("NS.D1, NS.D2, NS.D3, NS.TVA AS TVANEEX, I1.TVA AS TVALINIEDOC,");
    // CODLINIEDOCLINK is the delivery-note line here, while MakeSqlIesiri puts the order line in
    // the same column.
    s.Add("IA.CUSTODIE AS Custodie, IL.CODLINIEAVIZ AS CODLINIEDOCLINK,");
    s.Add(Returnate());
    s.Add(CantReturnataPeLot() + " AS CANTRETURNATA");
    s.Add("FROM <OWNER>.IESIRI1 I1");
    s.Add("LEFT OUTER JOIN <OWNER>.IESLINK IL ON IL.CODIES1 = I1.CODIES1");
    s.Add("LEFT OUTER JOIN <OWNER>.IESIRI1 IA1 ON IA1.CODIES1 = IL.CODLINIEAVIZ");
    // I1 is the invoice line, IA1 the note line behind it. A delivery is joined only if the
    // invoice takes the whole note line or the delivery covers it alone. A note of 10 delivered as
    // 6 and 4 and invoiced for 10 gives rows of 6 and 4; invoiced for 7 it gives one row of 7
    // without stock data. A single delivery of 10 invoiced for 7 keeps its stock data and shows 7.
    s.Add("LEFT OUTER JOIN <OWNER>.LIVR1 L1 ON L1.CODIES1 = IA1.CODIES1 AND " + SQL_TipLivrare(20) +
          " AND (I1.CANT = IA1.CANT OR IA1.CANT = L1.CANT)");
    JoinStoc(s);
    s.Add("LEFT OUTER JOIN <OWNER>.IESIRI IA ON IA.CODIES = IA1.CODIES");
    JoinUnitateSiArticol(s);
    s.Add("WHERE");
    s.Add("  I1.CODIES = " + IntToStr(codIes));
    s.Add("AND I1.TIPLINIE IN ('S', 'V', '=') AND O.CODOBIECT = I1.CODOBIECT");
    s.Add(FiltruInactiv);
    s.Add("ORDER BY I1.INDEXLOCAL");
}

void TImportLiniiDoc::MakeSqlIesiriParadox(TDataSet *DataSet)
{
    const int64_t codIes = DataSet->FieldByName("CodIes")->AsLargeInt();
    FiltruObiectRetur.clear();
    if (CodObiectRetur > 0)
        FiltruObiectRetur = " AND I1.CODOBIECT = " + IntToStr(CodObiectRetur);
    TStringList &s = FViewLiniiDoc->SQL();
    s.Clear();
    s.Add("SELECT I1.CODOBIECT, I1.PRET AS PU, I1.CANTIES1 AS CANT, 0 AS RESTFACT, U1.CODUM1 AS UMSEC, I1.TIPLINIE, "
          "0 AS MIFIX,");
    ColoaneArticol(s);
    s.Add("I1.CANTLIVR AS CANTLIVR1,");
    s.Add("NS.FURN, NS.DATAACHIZ, NS.CODNIRSTOC, NS.CODIOART, N.GEST AS CODGEST, NS.PRET AS PRETINREG, "
          "NS.ADAOS AS ADAOS,");
    // IESIRI_PDX carries line and delivery in one record and has no serials, so constants stand in
    // to keep the column names the other queries give.
    s.Add("0 AS CODNIRSER, 0 AS ADDIM, 0 AS PROCDISC, I1.INDEXLOCAL, I1.CODIES AS CODDOC, NS.PUMAXIMAL AS "
          "PUMAXIMAL,");
    s.Add("0 AS CODSERIE, ' ' AS SERIE, NS.TG AS TG, 0 AS CODIES1, 0 AS GESTACT, 0 AS CANTNIRSER,");
    s.Add("NS.D1, NS.D2, NS.D3, NS.TVA AS TVANEEX, 0 AS TVALINIEDOC, 0 AS CODLINIEDOCLINK, 0 AS CODIOARTCUST");
    s.Add("FROM <OWNER>.IESIRI_PDX I1");
    s.Add("LEFT OUTER JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = I1.CODNIRSTOC");
    s.Add("LEFT OUTER JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR,");
    s.Add(SQL_BlocArticol() + ",");
    s.Add("<OWNER>.NUM1 U1");
    s.Add("WHERE");
    s.Add("  I1.CODIES = " + IntToStr(codIes));
    s.Add("AND I1.TIPLINIE IN ('S', 'V', '=') AND O.CODOBIECT = I1.CODOBIECT AND I1.CANTIES1 > 0");
    // The unit comes from the article, as its NUM1 row with SECUNDARA 0. The condition needs A, so
    // U1 is joined here and not in the FROM chain; an article without such a unit drops its line.
    s.Add("AND U1.CODUM = A.CODUM AND U1.SECUNDARA = 0");
    s.Add(FiltruObiectRetur);
    s.Add("ORDER BY I1.INDEXLOCAL");
}
