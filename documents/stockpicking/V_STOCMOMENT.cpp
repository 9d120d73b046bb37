// The stock-at-a-moment query: the refresh of the session copy of the wanted stock lines and the SELECT over it.
#include "documents/stockpicking/V_STOCMOMENT.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Connection.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace
{
String Cod(int64_t v)
{
    return IntToStr(v);
}

int64_t KInt(const char *Simbol)
{
    // Before the session constants exist, a numeric constant reads as 0 and a text constant as
    // empty, which callers treat as "not set".
    return KConst ? KConst->AsInteger(Simbol) : 0;
}

String KText(const char *Simbol)
{
    return KConst ? Trim(KConst->AsString(Simbol)) : String();
}

// A position's own reservations, locks: the same stock line and the same serial (no serial as 0).
const char *const PePozitie = " = NS.CODNIRSTOC AND COALESCE(%1.CODNIRSER, 0) = COALESCE(NSE.CODNIRSER, 0)";

// The result is usable only inside a query that has the aliases NS and NSE. For R it gives
// R.CODNIRSTOC = NS.CODNIRSTOC AND COALESCE(R.CODNIRSER, 0) = COALESCE(NSE.CODNIRSER, 0).
String Pozitie(const String &Alias)
{
    return Alias + ".CODNIRSTOC" + StringReplace(PePozitie, "%1", Alias, {rfReplaceAll});
}
} // namespace

// Turns a list typed by hand into the inside of an SQL IN: "12, -5 7" becomes "12,-5,7". Blank
// input gives an empty string, which callers must test because IN () is not valid SQL. Anything
// but whole numbers throws, naming the constant.
String CoduriDinConstanta(const String &Simbol, const String &Valoare)
{
    String rest = StringReplace(Trim(Valoare), ",", " ", {rfReplaceAll});
    String lista;
    while (!Trim(rest).isEmpty())
    {
        // Trimming on every pass swallows repeated separators, so "1,,2" yields two codes and no
        // empty one.
        rest = Trim(rest);
        const int p = Pos(" ", rest);
        const String parte = p > 0 ? Copy(rest, 1, p - 1) : rest;
        rest = p > 0 ? Copy(rest, p + 1, rest.length()) : String();
        int64_t v = 0;
        // At most 18 characters keeps the number within 64 bits. A minus is accepted only in first
        // place and with something after it.
        bool cifre = parte.length() <= 18;
        for (int i = 1; i <= parte.length() && cifre; ++i)
            cifre = parte[i - 1].isDigit() || (i == 1 && parte[0] == '-' && parte.length() > 1);
        if (!cifre || !TryStrToInt64(parte, v))
            throw Exception("Constanta \"" + Simbol + "\" trebuie sa contina coduri numerice separate prin blank (" +
                            Valoare + ")");
        // The number is written back from its parsed value, so only digits and a sign reach the
        // SQL text.
        lista += (lista.isEmpty() ? String() : String(",")) + IntToStr(v);
    }
    return lista;
}

// The parity is used as a divisor in the SELECT, so it must not be zero.
TStocMoment::TStocMoment(double Paritate) : aParitate(Paritate)
{
    aCodTransfExclus = GetCodTransfExclus();
}

String TStocMoment::P() const
{
    // the workstation's separator is a comma; SQL wants a point
    String s = FloatToStr(aParitate);
    const int p = Pos(",", s);
    // Pos counts from 1 and the string index from 0. A comma left in place would make 0,5 look
    // like two arguments inside ROUND.
    if (p > 0)
        s[p - 1] = QChar('.');
    return s;
}

// The remainder condition: for the copy (PeFinal false) and for the final rows of the SELECT.
String TStocMoment::ConditieRest(bool PeFinal) const
{
    const String ns = IncludNS.isEmpty() ? String() : CoduriDinConstanta("IncludNS", IncludNS);
    const String inInitial = " EXISTS (SELECT 1 FROM <OWNER>.TMP_LIVR1_INITIAL LI WHERE LI.CODNIRSTOC = NS.CODNIRSTOC)";
    // There are three cases: zero remainders unwanted, zero remainders accepted only in the return
    // store, and no condition at all. The last returns an empty string, which the callers leave
    // out of their WHERE.
    if (!AllowRestZero || ExcludRestZero)
    {
        String c = "(NS.REST <> 0";
        // The final rows also accept lines at zero that the document already used. For the copy, a
        // separate INSERT brings these in.
        if (PeFinal)
            c += " OR (NS.REST = 0 AND" + inInitial + ")";
        // The NOT EXISTS part keeps the copy's two INSERTs apart. A listed line with REST 0 that
        // is also in TMP_LIVR1_INITIAL is left to the second one; DISTINCT works within a single
        // INSERT and would not stop the duplicate.
        if (!ns.isEmpty())
            c += " OR (NS.REST <= 0 AND NS.CODNIRSTOC IN (" + ns + ")" + (PeFinal ? String() : " AND NOT" + inInitial) +
                 ")";
        return c + ")";
    }
    // This form names NIRCURENT, so the query around it must join NIR under that alias.
    if (aCodGestRetur != 0)
    {
        String c = "((NIRCURENT.GEST <> " + Cod(aCodGestRetur) +
                   " AND NS.REST <> 0) OR NIRCURENT.GEST = " + Cod(aCodGestRetur);
        if (!ns.isEmpty())
            c += " OR (NS.REST <= 0 AND NS.CODNIRSTOC IN (" + ns + "))";
        return c + ")";
    }
    return String();
}

// Builds the block that empties the session copy and fills it again with the stock lines of the
// articles in TMP_MANEVRA, which must be loaded beforehand. Its branches follow those of
// ConditieRest, so a change in one has to be matched in the other.
String TStocMoment::TextReimprospatare() const
{
    const String baza = "INSERT INTO <OWNER>.TMP_NIRSTOC_MAN SELECT DISTINCT NS.* FROM <OWNER>.NIRSTOC NS";
    const String obiecte = " WHERE NS.CODOBIECT IN (SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)";
    String s = Quelvar_POSTGRES ? String("BEGIN\n") : String("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n");
    s += "DELETE FROM <OWNER>.TMP_NIRSTOC_MAN;\n";
    if (!AllowRestZero || ExcludRestZero)
    {
        s += baza + obiecte + " AND " + ConditieRest(false) + ";\n";
        // Lines the document already used up have REST 0 and would fail the first INSERT, yet they
        // must stay available for the SELECT.
        s += baza + obiecte +
             " AND NS.REST = 0 AND EXISTS (SELECT 1 FROM <OWNER>.TMP_LIVR1_INITIAL LI WHERE LI.CODNIRSTOC = "
             "NS.CODNIRSTOC);\n";
    }
    else if (aCodGestRetur != 0)
        s += baza + " INNER JOIN <OWNER>.NIR NIRCURENT ON NIRCURENT.CODNIR = NS.CODNIR" + obiecte + " AND " +
             ConditieRest(false) + ";\n";
    else
        s += baza + obiecte + ";\n";
    // The autonomous block has to end its own transaction. The PostgreSQL text has no COMMIT,
    // because MakeViewStocMoment commits around it.
    if (!Quelvar_POSTGRES)
        return s + "COMMIT;\nEND;";
    // the session's working tables are found first on PostgreSQL; a block names them unqualified
    return StringReplace(s, "<OWNER>.TMP_", "TMP_", {rfReplaceAll}) + "END;";
}

// Gives the condition for reservations that reduce the free stock, or an empty string when none
// do. A production order on types 24 and 53 counts only its own reservations, and this case must
// be tested before the general one.
String TStocMoment::ScadereStocRezervat() const
{
    const String invSauCmd = "(COALESCE(R.CODINVENTAR1, 0) <> 0 OR R.CODCOMANDA1 > 0)";
    if (LivrareDinComenzi && (TipDoc == 24 || TipDoc == 53) && aCodCmdProdMat > 0)
        return "R.REST > 0 AND R.CODCMDPRODMAT = " + Cod(aCodCmdProdMat);
    // With IncludNS set, negative remainders count too, and subtracting them raises the stock: 10
    // minus a reservation of -2 gives 12.
    if (LivrareDinComenzi)
        return invSauCmd + (IncludNS.isEmpty() ? " AND R.REST > 0" : " AND R.REST <> 0");
    if (TipDoc == 44)
        return invSauCmd + " AND R.REST > 0";
    return String();
}

// Composes the SELECT over the session copy. Quantities are computed per position, meaning a stock
// line together with one serial line, so every subquery on locks or reservations goes through
// Pozitie.
String TStocMoment::TextSelect() const
{
    // Quantities are divided by the parity and prices multiplied by it. At parity 12, 24 pieces at
    // 3 each become 2 units at 36.
    const String p = P();
    const String user = Cod(g_UserID(Qlv32_MainSQLConnection));
    // A serial article takes its remainder from the serial row, and a missing row counts as 0.
    // Other articles use the stock line's own remainder.
    const String restPoz =
        "ROUND(CASE WHEN NS.TIPSERIE > 0 THEN COALESCE(NSE.REST, 0) ELSE NS.REST END / " + p + ", 12)";
    // COALESCE is needed because a sum over no locks is NULL, which would turn the whole remainder
    // into NULL.
    const String blocat = "COALESCE((SELECT ROUND(SUM(SL.CANT) / " + p + ", 12) FROM <OWNER>.STOCLOCK SL WHERE " +
                          Pozitie("SL") + " AND " + SQL_STOCLOCK_STRAIN("SL", user) + "), 0)";
    const String scadere = ScadereStocRezervat();
    const String rezervatCond = scadere.isEmpty() ? String()
                                                  : " - COALESCE((SELECT ROUND(SUM(R.REST) / " + p +
                                                        ", 12) FROM <OWNER>.REZERVATS R WHERE " + Pozitie("R") +
                                                        " AND " + scadere + "), 0)";
    // At parity 12, with 24 in stock, 6 locked and 6 reserved, this gives 2 - 0.5 - 0.5 = 1.
    const String rest = "(" + restPoz + " - " + blocat + rezervatCond + ")";
    const String comenzi = Cod(aCodLinieComanda) + ", " + Cod(aCodComand1Lnk);
    auto sumaRez = [&](const String &Cond)
    {
        return "COALESCE((SELECT ROUND(SUM(R.REST) / " + p + ", 12) FROM <OWNER>.REZERVATS R WHERE " + Pozitie("R") +
               " AND R.REST > 0 AND " + Cond + "), 0)";
    };
    String rezervat = "0";
    // Own reservations are looked up only when the document has an order link. A production order
    // code takes precedence over the two order line codes.
    if (aCodLinieComanda + aCodComand1Lnk > 0)
        rezervat = sumaRez("R.CODCOMANDA1 > 0 AND " + (aCodCmdProdMat >= 1 ? "R.CODCMDPRODMAT = " + Cod(aCodCmdProdMat)
                                                                           : "R.CODCOMANDA1 IN (" + comenzi + ")"));
    // This column shows what is reserved for others. Type 13 shows nothing, and type 12 with
    // LivrDinRezTransf set to 1 counts just the inventory reservations.
    String altii;
    if (TipDoc == 13)
        altii = "0";
    else if (TipDoc == 12 && LivrDinRezTransf == 1)
        altii = sumaRez("COALESCE(R.CODINVENTAR1, 0) <> 0");
    else
        altii = sumaRez(
            "(COALESCE(R.CODINVENTAR1, 0) <> 0 OR (COALESCE(R.CODCOMANDA1, 0) NOT IN (" + comenzi + ")" +
            (aCodCmdProdMat > 0 ? " AND COALESCE(R.CODCMDPRODMAT, 0) <> " + Cod(aCodCmdProdMat) : String()) + "))");
    const String nrInv = KInt("NrInvPeLivr") == 1
                             ? SQL_GET("PKG_MIFIX.GETNRINVENTARNS", "NS.CODNIRSTOC, COALESCE(NSE.CODNIRSER, 0)")
                             : String("' '");
    const bool pg = Quelvar_POSTGRES;
    // PostgreSQL wants arguments of one type in COALESCE, so the document number columns are cast
    // to varchar there.
    auto text = [&](const String &x) { return pg ? x + "::varchar" : x; };
    // On PostgreSQL a NULL operand makes the whole concatenation NULL, while Oracle treats it as
    // empty. With COALESCE both give "-" for a line without a contract.
    const String contract =
        pg ? String(
                 "(COALESCE(C.NRDOC::varchar, '') || '-' || COALESCE(TO_CHAR(C.DATADOC, 'DD.MM.YYYY'), ''))::varchar")
           : String("C.NRDOC || '-' || TO_CHAR(C.DATADOC, 'DD.MM.YYYY')");

    // REST and STOC start equal and the PRELUAT columns start at 0.0. The join to NIRSER returns
    // one row per serial line, and the inner joins drop stock lines with no row in TMP_IOART_LUNA
    // or NUM1.
    String s =
        "SELECT NS.CODNIRSTOC, NS.UMSEC, NS.CODOBIECT, NS.CODIOART, NIRCURENT.GEST,\n"
        " ROUND((NS.PRET - COALESCE(NS.ADAOS, 0)) * " +
        p +
        ", 12) AS PRETACHIZ,\n"
        " ROUND(NS.PRET * " +
        p + ", 12) AS PRET, NS.ADAOS * " + p +
        " AS ADAOS, NS.TVA, NS.TIPSERIE,\n"
        " " +
        rest + " AS REST,\n " + rest +
        " AS STOC,\n"
        " 0.0 AS PRELUAT, NS.PROCENTADAOS, NIRCURENT.DATANIR AS INTRATLA,\n"
        " CASE WHEN NS.TIPSERIE > 0 AND NSE.TG IS NOT NULL THEN NSE.TG ELSE NS.TG END AS TG, NS.PUMAXIMAL,\n"
        " NS.FURN AS CODPART,\n"
        " CASE WHEN NS.TIPSERIE > 0 THEN (SELECT SR.SERIE FROM <OWNER>.NSERII SR WHERE SR.CODSERIE = NSE.CODSERIE)"
        " ELSE NULL END AS SERIE,\n"
        " COALESCE(NSE.CODNIRSER, 0) AS CODNIRSER, NSE.CODSERIE,\n"
        " 0 AS CODNIR, 0 AS CODINTR1, 0 AS CODINTR, 0 AS FLAG, NS.CODTRANSF1,\n"
        " COALESCE(NS.DATAACHIZ, NIRCURENT.DATANIR) AS DATAACHIZ, NS.TIPDOCACHIZ,\n"
        " NIRCURENT.TIPNIR AS TIPINTRARESTOC, L.DENUMIRE AS LOCATIE,\n"
        " CASE WHEN NS.TIPSERIE > 0 THEN NSE.RESTUM1 ELSE NS.RESTUM1 END AS RESTUM1,\n"
        " CASE WHEN NS.TIPSERIE > 0 THEN NSE.RESTUM1 ELSE NS.RESTUM1 END AS STOCUM1, 0.0 AS PRELUATUM1,\n"
        " CASE WHEN NS.TIPSERIE > 0 THEN NSE.RESTUM2 ELSE NS.RESTUM2 END AS RESTUM2,\n"
        " CASE WHEN NS.TIPSERIE > 0 THEN NSE.RESTUM2 ELSE NS.RESTUM2 END AS STOCUM2, 0.0 AS PRELUATUM2,\n"
        " NS.CODGESTPROD, NS.SUBUNITATEA,\n"
        " CASE WHEN NS.TIPDOCACHIZ = 7 AND COALESCE(NS.FURN, 0) = 0 THEN (SELECT GP.DEN_GEST FROM <OWNER>.NGEST GP"
        " WHERE GP.CODGEST = NS.CODGESTPROD) ELSE (SELECT NP.DEN_PART FROM <OWNER>.NPART NP WHERE NP.CODPART ="
        " NS.FURN) END AS FURNIZOR,\n"
        " NS.CODLOCATIE, U1.DEN_UM1 AS DENUMSTOCARE, U1.PARITATE, NS.FURN, A.UM1, A.UM2,\n"
        " " +
        nrInv +
        " AS NRINVENTAR,\n"
        " " +
        rezervat + " AS STOCREZERVAT,\n " + rezervat +
        " AS STOCREZERVATINI,\n"
        " " +
        altii +
        " AS STOCREZERVATALTII,\n"
        " 0.0 AS PRELDINREZERVAT, NS.D1, NS.D2, NS.D3,\n"
        " CASE WHEN NS.TIPSERIE > 0 THEN NSE.CODCERTIF ELSE 0 END AS CODCERTIF, O1.TIPPRETMAX, 0 AS LIVRULTERIOR,\n"
        " NSE.STARE, NSE.DATAPROD, NSE.OBS, NS.PUVAL, IOALUNA.DIFPRET, IOALUNA.ARETVANEEX, IOALUNA.MG, NS.PROVIZION,\n"
        " (SELECT COUNT(*) FROM <OWNER>.IOARTLINK IL WHERE IL.CODIOART = NS.CODIOART) AS RESTRICTII_PE_MAKETE,\n"
        " (SELECT COUNT(*) FROM <OWNER>.IOARTLINK IL WHERE IL.CODIOART = NS.CODIOART AND IL.CODMACHETA = " +
        Cod(TipDoc) +
        ") AS PERMIS_MAKETA_CURENTA,\n"
        " NS.SERIELOT, NIRCURENT.OBS AS OBSNIR, 0 AS BLOCATUM1, I1.CUSTODIE AS CUSTODIEINTRARE,\n"
        " COALESCE(TT1.CODANALIZANOD, I1.CODANALIZANOD, II1.CODANALIZANOD) AS CODANALIZANOD,\n"
        " " +
        contract +
        " AS CONTRACT,\n"
        " COALESCE(I1.CODCENTRU, TT1.CODCENTRU, II1.CODCENTRU) AS CODCENTRU,\n"
        " COALESCE(" +
        text("TT.PREFIXDOC") + ", " + text("I.PREFIXDOC") + ", " + text("EE.PREFIXDOC") +
        ") AS PREFIXDOC,\n"
        " COALESCE(" +
        text("TT.NRDOC") + ", " + text("I.NRDOC") + ", " + text("EE.NRDOC") +
        ") AS NRDOC,\n"
        " COALESCE(" +
        text("TT.SERIADOC") + ", " + text("I.SERIADOC") + ", " + text("EE.SERIADOC") +
        ") AS SERIADOC,\n"
        " COALESCE(O.DESCARCAREINTEGRALA, 0) AS DESCARCAREINTEGRALA\n"
        "FROM <OWNER>.TMP_NIRSTOC_MAN NS\n"
        " INNER JOIN <OWNER>.TMP_IOART_LUNA IOALUNA ON IOALUNA.CODIOART = NS.CODIOART\n"
        " INNER JOIN <OWNER>.NUM1 U1 ON U1.CODUM1 = NS.UMSEC\n"
        " LEFT JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR1 = NS.CODINTR1\n"
        " LEFT JOIN <OWNER>.TRANSF1 TT1 ON TT1.CODTRANSF1 = NS.CODTRANSF1\n"
        " LEFT JOIN <OWNER>.DVI1 D1 ON D1.CODDVI1 = NS.CODDVI1\n"
        " LEFT JOIN <OWNER>.INTRARI1 II1 ON II1.CODINTR1 = D1.CODINTR1\n"
        " LEFT JOIN <OWNER>.CONTRACT1 C1 ON C1.CODCONTRACT1 = I1.CODCONTRACT1\n"
        " LEFT JOIN <OWNER>.CONTRACT C ON C.CODCONTRACT = C1.CODCONTRACT\n"
        " LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = NS.CODOBIECT\n"
        " LEFT JOIN <OWNER>.TMP_NARTOBJ_LUNA O1 ON O1.CODOBIECT = O.CODOBIECT\n"
        " LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL\n"
        " LEFT JOIN <OWNER>.NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC\n"
        " LEFT JOIN <OWNER>.NIR NIRCURENT ON NIRCURENT.CODNIR = NS.CODNIR\n"
        " LEFT JOIN <OWNER>.INTRARI I ON I.CODINTR = NIRCURENT.CODINTR\n"
        " LEFT JOIN <OWNER>.TRANSF TT ON TT.CODTRANSF = NIRCURENT.CODTRANSF\n"
        " LEFT JOIN <OWNER>.IESIRI EE ON EE.CODIES = NIRCURENT.CODIES\n"
        " LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = NIRCURENT.GEST\n"
        " LEFT JOIN <OWNER>.NLOCATII L ON L.CODLOCATIE = NS.CODLOCATIE\n"
        " LEFT JOIN <OWNER>.NCONT NC ON NC.CODCONT = IOALUNA.CONT\n"
        "WHERE ";

    String w;
    // Adds a condition with AND only if it is not empty, so optional rules can be passed without a
    // test. Conditions containing OR must bring their own parentheses.
    auto si = [&w](const String &c)
    {
        if (!c.isEmpty())
            w += (w.isEmpty() ? String() : String("\n AND ")) + c;
    };
    si(ConditieRest(true));
    si("IOALUNA.MG <> 5");
    // NIR is joined with LEFT JOIN, but this test discards rows without a match, so a stock line
    // needs a processed NIR to appear.
    si("NIRCURENT.OPERAT = 1");
    if (TipDoc == 53)
    {
        const String g = CoduriDinConstanta("GestRezCmdProdMat", KText("GestRezCmdProdMat"));
        if (!g.isEmpty())
            si("NIRCURENT.GEST IN (" + g + ")");
    }
    if (TipDoc == 18)
    {
        const String io = CoduriDinConstanta("IOARezCmdCli", KText("IOARezCmdCli"));
        if (!io.isEmpty())
            si("NS.CODIOART IN (" + io + ")");
    }
    // A line without a transfer counts as 0 and stays; a bare comparison with NULL would remove
    // it.
    if (aCodTransfExclus != 0)
        si("COALESCE((SELECT T1X.CODTRANSF FROM <OWNER>.TRANSF1 T1X WHERE T1X.CODTRANSF1 = NS.CODTRANSF1), 0) <> " +
           Cod(aCodTransfExclus));
    if (CodPartCustIntrare != 0)
        si("(NS.TIPDOCACHIZ = 2 OR NIRCURENT.TIPNIR IN (14, 15)) AND NS.FURN = " + Cod(CodPartCustIntrare) +
           " AND NC.SIMBOL LIKE '8%'");
    if (DinPreluareAutomata && TipDoc != 24 && TipDoc != 53)
        si("NIRCURENT.GEST IN (SELECT CODGEST FROM <OWNER>.TMP_PRELAUTOMAT_CODGEST) AND NS.CODIOART IN (SELECT "
           "CODIOART FROM <OWNER>.TMP_PRELAUTOMAT_CODIOART)");
    // A single chosen store overrides the dedicated ones. Otherwise an empty TMP_GESTDEDICATE
    // means no restriction.
    if (g_DoarStocDinGestiunea >= 1)
        si("NIRCURENT.GEST = " + Cod(g_DoarStocDinGestiunea));
    else
        si("(NOT EXISTS (SELECT 1 FROM <OWNER>.TMP_GESTDEDICATE) OR NIRCURENT.GEST IN (SELECT CODGEST FROM "
           "<OWNER>.TMP_GESTDEDICATE))");
    const bool toateSub = KInt("RezCmdAllSub") == 1;
    const String subRez = CoduriDinConstanta("SubunitatiRezervari", KText("SubunitatiRezervari"));
    // When delivering from orders, the two subunit settings widen each other through OR. If
    // neither is set, the document's own subunit applies, and a value of 1 or less does not
    // restrict.
    if (LivrareDinComenzi && (toateSub || !subRez.isEmpty()))
    {
        String d;
        if (toateSub)
            d = "G.CODSUBUNIT IN (SELECT CODSUBUNIT FROM <OWNER>.TMP_SUBUNITDEDICATE)";
        if (!subRez.isEmpty())
            d += (d.isEmpty() ? String() : String(" OR ")) + "G.CODSUBUNIT IN (" + subRez + ")";
        si("(" + d + ")");
    }
    else
    {
        const int64_t sub = GetSubunitateDoc(g_SubunitateDoc, true);
        if (sub > 1)
            si("G.CODSUBUNIT = " + Cod(sub));
    }
    return s + w;
}

// Refreshes the copy and returns the SELECT text, which the caller must run afterwards since it
// reads that copy. LivrDinRezTransf is loaded first because TextSelect depends on it.
String TStocMoment::MakeViewStocMoment()
{
    LivrDinRezTransf = int32_t(KInt("LivrDinRezTransf"));
    const String bloc = TextReimprospatare();
    if (Quelvar_POSTGRES)
    {
        TTransactionGuard tx(*Qlv32_MainSQLConnection);
        Qlv32_MainSQLConnection->ExecuteDirect(bloc);
        tx.Commit();
    }
    else
        Qlv32_MainSQLConnection->ExecuteDirect(bloc);
    return TextSelect();
}
