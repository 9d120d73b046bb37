/*
 * Composes the select for free stock positions, for one article from the engine's fields or, when
 * LA is null, for the articles, units and types listed in the TMP_MANEVRA and TMP_PRELAUTOMAT
 * tables. Conditions are first prepared as text fragments, then joined in the order SQL needs. It
 * is more than string building: each call also runs a database procedure on the chosen connection.
 */
#include "import/ManStocSql.h"

#include "import/LivrariAutomate.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/cContCon.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Up to seven decimals, a point whatever the locale says.
String Numar(double v)
{
    // The format has no thousands grouping, so a comma can only be the decimal sign: 12,5 becomes
    // 12.5. Left as it was, it would break the SQL.
    return FormatFloat("0.#######", v).replace(',', '.');
}
String Rezervari(const char *Coloana, const char *Pozitie, const String &AltaLinie)
{
    // Without reservations SUM gives NULL, which would turn the whole stock expression NULL; hence
    // the 0. AltaLinie must bring its own leading AND.
    return String("COALESCE((SELECT SUM(REST) FROM <OWNER>.REZERVATS WHERE ") + Coloana + " = " + Pozitie + AltaLinie +
           "), 0)";
}
} // namespace

String GetSqlManStoc(TLivrariAutomate *LA, int32_t, bool IndiferentDeIoArt, bool DoarCuStoc, bool ManStocGol,
                     TQlvSQLConnection *FConnection)
{
    const String nl = "\r";
    // 1, 2
    const String gol = ManStocGol ? " AND 1 = 0" : "";
    // Each of these filters stays out while its field is 0, so 0 cannot itself be searched for.
    String filtre;
    if (LA && LA->isMarireSToc)
    {
        if (LA->DoarPretInreg != 0)
            filtre += " AND NS.PRET = " + Numar(LA->DoarPretInreg);
        if (LA->Doarfurnizorul != 0)
            filtre += " AND NS.FURN = " + IntToStr(LA->Doarfurnizorul);
        if (LA->DoarAdaos != 0)
            filtre += " AND NS.ADAOS = " + Numar(LA->DoarAdaos);
    }
    // 3
    TQlvSQLConnection *c = LA && LA->Conexiune() ? LA->Conexiune() : FConnection;
    // The engine's connection comes first, then the parameter, then the global main one.
    if (!c)
        c = Qlv32_MainSQLConnection;
    // This runs even when ManStocGol asks for a set without rows.
    c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    // 4
    const String rest = LA && LA->DoarRestPozitiv ? "NS.REST > 0" : "NS.REST >= 0";
    // 5
    String altaLinie;
    bool faraRezervari = LA && LA->IgnorRezervari == 1;
    if (LA && LA->LivrareDinRezervCmd && LA->CodComanda1 != 0)
    {
        altaLinie = " AND CODCOMANDA1 <> " + IntToStr(LA->CodComanda1);
        faraRezervari = false;
    }
    // Serial articles are counted per serial row, others per stock position, each with its own
    // locks and reservations. A rest of 10 with 2 locked and 3 reserved gives 5, or 8 when
    // reservations are ignored.
    const String stoc =
        "(CASE WHEN NS.TIPSERIE > 0 THEN NSE.REST - COALESCE((SELECT SUM(CANT) FROM <OWNER>.STOCLOCK WHERE "
        "CODNIRSER = NSE.CODNIRSER), 0) - " +
        (faraRezervari ? String(" 0 ") : Rezervari("CODNIRSER", "NSE.CODNIRSER", altaLinie)) + nl +
        " ELSE NS.REST - COALESCE((SELECT SUM(CANT) FROM <OWNER>.STOCLOCK WHERE CODNIRSTOC = NS.CODNIRSTOC) , 0) - " +
        (faraRezervari ? String(" 0 ") : Rezervari("CODNIRSTOC", "NS.CODNIRSTOC", altaLinie)) + nl + " END" + nl +
        ") AS STOC,";
    // 6
    const String gest = LA ? "AND NIRCURENT.GEST = " + IntToStr(LA->CodGest)
                           : String("AND EXISTS (SELECT CODGEST FROM <OWNER>.TMP_PRELAUTOMAT_CODGEST WHERE CODGEST = "
                                    "NIRCURENT.GEST)");
    // 7
    String ioArt;
    // Without LA the type, like the unit above, must be in a work table; if that table is empty,
    // no row comes back.
    if (!IndiferentDeIoArt)
        ioArt = LA ? "AND NS.CODIOART = " + IntToStr(LA->CodIoArt)
                   : String("AND EXISTS (SELECT CODIOART FROM <OWNER>.TMP_PRELAUTOMAT_CODIOART WHERE CODIOART = "
                            "NS.CODIOART)");
    // 8
    const String cuStoc = DoarCuStoc || (LA && LA->DoarRestPozitiv) ? " AND NS.REST > 0" : "";
    // 9
    String data;
    // The limit needs a document date and the constant at 2. Receipts without a date pass it, and
    // the date format must match the TO_DATE mask.
    if (LA && double(LA->DataDoc) != 0 && KConst && KConst->GetConstObj("LivrAutUlterioare", true)->AsInteger() == 2)
        data = " AND (NIRCURENT.DATANIR IS NULL OR NIRCURENT.DATANIR <=    TO_DATE('" +
               FormatDateTime("dd.mm.yyyy", LA->DataDoc) + "', 'DD.MM.YYYY'))";
    // 10
    const String man = LA ? "" : ", (SELECT DISTINCT CODUNIC FROM <OWNER>.TMP_MANEVRA) MAN";
    // MAN is in the FROM list only when LA is null, so both choices must switch together. Its
    // DISTINCT keeps an article listed twice from doubling its rows.
    const String obiect =
        LA ? "AND NS.CODOBIECT     = " + IntToStr(LA->CodObiect) : String("AND MAN.CODUNIC = NS.CODOBIECT");
    // 11
    String s;
    // The line end also separates the pieces, many of which have no blank at either end.
    auto L = [&](const String &x) { s += x + nl; };
    L("SELECT");
    L("NS.CODNIRSTOC,");
    L("NS.UMSEC,");
    L("NS.CODOBIECT,");
    L("NS.PRET - COALESCE( NS.ADAOS, 0) AS PRETACHIZ,");
    L("NS.PRET  AS PRET,");
    L("COALESCE(NS.ADAOS, 0) AS ADAOS,");
    L("NS.TVA,");
    L("NS.FURN,");
    // MakeManStoc sorts by this alias, so a position without its own purchase date takes its place
    // by the receipt's date.
    L("COALESCE(NS.DATAACHIZ, NIRCURENT.DATANIR) AS DATAACHIZ,");
    L("NS.TIPSERIE,");
    // DoScoateDinStoc finds this column by its alias, as it does MG, GEST, CODIOART and CODOBIECT;
    // renaming one breaks the pick.
    L(stoc);
    L("CASE WHEN NS.TIPSERIE > 0 THEN (SELECT SR.SERIE FROM <OWNER>.NSERII SR WHERE SR.CODSERIE = NSE.CODSERIE) "
      "ELSE NULL END AS SERIE,");
    L("COALESCE(NSE.CODNIRSER, 0) CODNIRSER,");
    L("NSE.CODSERIE,");
    L("NART1LUNA.CODTVA,");
    // -1 marks a missing rate, which a real rate of 0 could not show.
    L("COALESCE(TVALUNA.PROCENT, -1) AS PROCTVA,");
    L("O.ROTUNJIRE AS ROTLEI,");
    L("IOALUNA.MG,");
    L("IOALUNA.CODIOART,");
    L("IOALUNA.DIFPRET,");
    L("IOALUNA.ARETVANEEX,");
    L("NIRCURENT.GEST,");
    L("NSE.DATAPROD,");
    L("NSE.CODCERTIF,");
    L("NSE.STARE,");
    // The serial's own term wins over the position's; sorting by term uses this result.
    L("CASE WHEN NS.TIPSERIE > 0 AND NSE.TG IS NOT NULL THEN NSE.TG ELSE NS.TG END AS TG,");
    L("NSE.OBS AS OBSSER,");
    L("NIRCURENT.DATANIR AS INTRATLA,");
    L("NS.CODLOCATIE,");
    L("COALESCE(O.DESCARCAREINTEGRALA, 0) AS DESCARCAREINTEGRALA,");
    L("A.ARETG,");
    L("NS.PUVAL,");
    L("NS.D1, NS.D2, NS.D3");
    // The outer join keeps positions without serial rows; one with three serials comes back as
    // three rows.
    L("FROM <OWNER>.NIRSTOC NS LEFT JOIN <OWNER>.NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC,");
    L("<OWNER>.NIR NIRCURENT,");
    L("<OWNER>.NGEST G,");
    L("<OWNER>.NARTOBJ O LEFT JOIN <OWNER>.TMP_NARTOBJ_LUNA NARTOBJ1LUNA ON NARTOBJ1LUNA.CODOBIECT = O.CODOBIECT");
    L("LEFT JOIN <OWNER>.NCARSUPART CAR ON CAR.CODCARSUPART = O.CODCARACT,");
    L("<OWNER>.NART A LEFT JOIN <OWNER>.TMP_NART_LUNA NART1LUNA ON NART1LUNA.CODARTICOL = A.CODARTICOL");
    L("LEFT JOIN <OWNER>.TMP_NTVA_LUNA TVALUNA ON TVALUNA.CODTVA = NART1LUNA.CODTVA,");
    L("<OWNER>.NUM1 U1,");
    L("<OWNER>.IOART IOART,");
    L("<OWNER>.TMP_IOART_LUNA IOALUNA" + man);
    L("WHERE " + rest + filtre);
    // COALESCE lets articles with a NULL BLOCAT through; a bare comparison with NULL would drop
    // them.
    L("AND COALESCE(O.BLOCAT, 0) <> 1");
    L("AND COALESCE(O.BLOCAT, 0) <> 3");
    L("AND NIRCURENT.CODNIR = NS.CODNIR");
    L("AND COALESCE(NIRCURENT.OPERAT, 0) = 1");
    L(gest + cuStoc);
    L("AND G.CODGEST        = NIRCURENT.GEST");
    L(obiect);
    L("AND O.CODOBIECT      = NS.CODOBIECT");
    L("AND A.CODARTICOL     = O.CODARTICOL");
    L("AND U1.CODUM1        = NS.UMSEC");
    if (!ioArt.isEmpty())
        L(ioArt);
    L("AND IOART.CODIOART   = NS.CODIOART");
    L("AND IOALUNA.CODIOART = NS.CODIOART");
    // A filled gol adds a condition that is never true, so the query returns its columns but no
    // rows.
    L("AND (IOALUNA.MG <> 5)" + gol + data);
    // 12: the derived table needs an alias on this server
    if (LA && !LA->DoarSeria.isEmpty())
        s = "SELECT * FROM (" + nl + s + ") MANSTOC WHERE SERIE = " + QuotedStr(LA->DoarSeria);
    // With DoarSeria set this is the wrapped form, because a WHERE cannot name the computed SERIE
    // column at its own level. Rows without a serial have NULL there and drop out.
    return s;
}
