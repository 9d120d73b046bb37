// The resolver's stock-at-moment text: one text for both dialects (COALESCE, ROUND, To_Date only, every derived
// table aliased). Reservations are not subtracted from the rest: the request's own and the others' come as columns.
#include "production/data/StocLinkInvFrm.h"

#include "documents/outputs/IesiriConst.h"
#include "documents/stockpicking/RezervariFrm.h"
#include "documents/stockpicking/StocRezervariAltii.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/QlvServerTexts.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

using iesiri::Kc;
using platform::FloatToSqlText;

namespace
{
// Codes enter the text as bare digits, without quotes, so the same condition reads alike in both
// dialects.
String CodSql(int64_t v)
{
    return IntToStr(v);
}

} // namespace

// The working month comes from g_AnLuna when that is set, otherwise from the connection's own
// variables. With neither present the caller gets a default TAnLuna, so the month condition in
// TextSelect depends on a session being set up.
TAnLuna TStocLinkInventar::AnLunaLucru()
{
    if (g_AnLuna && g_AnLuna->Lucru().IsSet())
        return g_AnLuna->Lucru();
    TAnLuna l;
    if (Qlv32_MainSQLConnection)
    {
        l.An = Qlv32_MainSQLConnection->VS.AnLucru;
        l.Luna = Qlv32_MainSQLConnection->VS.LunaLucru;
    }
    return l;
}

// Adds two sums of reservations per stock row and series, REZ and REZCUR, which TextSelect returns
// as STOCREZERVATALTII and STOCREZERVAT. For FCodComanda1 25 and no inventory, REZ adds up the
// orders above 0 other than 25, while REZCUR adds up order 25 for the requested object.
String TStocLinkInventar::RezervariJoin(bool UMPrinc) const
{
    String altii, curent;
    // For an inventory the current reservations are recognised by CODINVENTAR1, and whatever is
    // reserved for an order counts as someone else's.
    if (UMPrinc || FCodInventar1 != 0)
    {
        altii = " AND COALESCE(R.CODCOMANDA1, 0) > 0";
        curent = " AND COALESCE(R.CODINVENTAR1, 0) = " + CodSql(FCodInventar1);
    }
    else if (FCodComanda1 >= 1)
    {
        altii = " AND COALESCE(R.CODCOMANDA1, 0) > 0 AND R.CODCOMANDA1 <> " + CodSql(FCodComanda1);
        curent = " AND COALESCE(R.CODCOMANDA1, 0) = " + CodSql(FCodComanda1) +
                 " AND COALESCE(R.CODOBIECT, 0) = " + CodSql(FObiect);
    }
    else
        altii = " AND COALESCE(R.CODCOMANDA1, 0) > 0";
    auto suma = [](const String &Cond, const String &Alias)
    {
        // The reservations are summed before they are joined, so several on one stock row do not
        // multiply that row. A null never equals a null in SQL, so a missing series is compared as
        // 0 on both sides.
        return "  LEFT JOIN (SELECT R.CODNIRSTOC, COALESCE(R.CODNIRSER, 0) AS CODNIRSER, SUM(R.REST) AS CANT\r"
               "             FROM <OWNER>.REZERVATS R\r"
               "            WHERE COALESCE(R.CODNIRSTOC, 0) > 0" +
               Cond + "\r            GROUP BY R.CODNIRSTOC, R.CODNIRSER) " + Alias + "\r    ON " + Alias +
               ".CODNIRSTOC = NS.CODNIRSTOC AND COALESCE(" + Alias + ".CODNIRSER, 0) = COALESCE(NSE.CODNIRSER, 0)\r";
    };
    return suma(altii, "REZ") + suma(curent, "REZCUR");
}

// Returns conditions that begin with AND, so the text must follow the WHERE that TextSelect opens.
// An inventory narrows further than an order does, by series, expiry date, location and unit.
String TStocLinkInventar::FiltreCerere(bool Alte, bool UMPrinc) const
{
    const bool inv = FCodInventar1 != 0;
    String f;
    if (FGestiune > 0)
        f += "   AND NIRCURENT.GEST = " + CodSql(FGestiune) + "\r";
    f += "   AND NS.CodObiect = " + CodSql(FObiect) + "\r";
    // An inventory line without a series must find just the stock without one, not the stock of
    // every series.
    if (inv)
        f += SerieTxt.isEmpty() ? String("   AND COALESCE(NSE.CodSerie, 0) = 0\r")
                                : "   AND COALESCE(SERI.codSerie,0) = " + CodSql(Serie) + "\r";
    // The accepted codes come from a scratch table that has to be filled before the query runs:
    // with an empty list EXISTS is false and no stock comes back. VALOARE is compared as text,
    // hence the cast of the code.
    if (!ITipCont)
        f += inv ? String(
                       "   AND EXISTS (SELECT 1 FROM <OWNER>.TMP_INVENTCONT TIC WHERE TIC.CodTipCont = NS.CodIOArt)\r")
                 : String("   AND EXISTS (SELECT 1 FROM <OWNER>.TMP_MANEVRA_LISTE TML WHERE TML.FILTRU = 'CODIOART' "
                          "AND TML.VALOARE = CAST(NS.CodIOArt AS VARCHAR(30)))\r");
    // Without a date the line matches stock that has none. Null is turned into 30.12.1899, day
    // zero of the Delphi calendar, so a null date and a zero date count as the same.
    if (inv)
        f += TG.isEmpty() ? String("   AND COALESCE(COALESCE(NSE.TG, NS.TG), To_Date('30.12.1899', 'DD.MM.YYYY')) = "
                                   "To_Date('30.12.1899', 'DD.MM.YYYY')\r")
                          : "   AND COALESCE(NSE.TG, NS.TG) = To_Date('" + TG + "', 'dd.mm.yyyy')\r";
    // Stock must have exactly the requested dimensions. A null counts as 0, so a request with D3 =
    // 0 also finds rows whose third dimension was not filled in.
    if (RelatieUM1 > 0)
        f += "   AND COALESCE(NS.D1,0) = " + FloatToSqlText(D1) + " AND COALESCE(NS.D2,0) = " + FloatToSqlText(D2) +
             " AND COALESCE(NS.D3,0) = " + FloatToSqlText(D3) + "\r";
    // A subunit above 1 is compared directly, and otherwise the session's list in
    // TMP_SUBUNITDEDICATE decides. Both forms also drop stock whose warehouse was not found, since
    // a null CODSUBUNIT satisfies neither.
    const int64_t sub = g_Subunitate(Qlv32_MainSQLConnection);
    f += sub > 1 ? " AND G.CODSUBUNIT = " + CodSql(sub) + "\r"
                 : String(" AND G.CODSUBUNIT IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)\r");
    // The two passes of an inventory differ here: one takes the requested location, the other the
    // rest. They cannot return the same stock row, so UNION ALL brings no duplicates. Stock
    // without a location counts as location 0.
    if (inv)
        f += (Alte ? "   AND COALESCE(NS.CodLocatie,0) <> " : "   AND COALESCE(NS.CodLocatie,0) = ") +
             CodSql(FCodLocatie) + "\r";
    // In the principal unit, stock held in different units of the article is accepted; otherwise
    // the units must be the same for the rests to be comparable.
    if (inv && !UMPrinc)
        f += "   AND  NS.UMSEC = " + CodSql(FUM1) + "\r";
    return f;
}

String TStocLinkInventar::TextSelect(bool UMPrinc, bool Alte) const
{
    // the parity as the session writes it, with a point
    const String p = UMPrinc ? String() : FloatToStr(FParitate).replace(",", ".");
    // Prices are multiplied and quantities divided by the same parity, so the value holds: with
    // parity 10, a rest of 50 at price 2 becomes a rest of 5 at price 20, both worth 100.
    // FParitate lands in the text as a divisor and must not be 0.
    auto ori = [&](const String &e) { return UMPrinc ? e : "(" + e + ") * " + p; };
    auto pe = [&](const String &e) { return UMPrinc ? e : e + " / " + p; };
    // For stock kept by series the rest belongs to the series row, because one NIRSTOC row can
    // have several; otherwise it is the rest of the stock row itself.
    const String rest =
        "CASE WHEN NS.TIPSERIE > 0 THEN ROUND(" + pe("NSE.REST") + ", 7) ELSE ROUND(" + pe("NS.REST") + ", 10) END";
    // REST, STOCTOTAL and STOC start from the same expression and the taken quantities from 0. The
    // editing rules find these columns by alias, and a missing one reads there as 0, so an alias
    // must not be renamed on this side alone.
    String s = "SELECT NS.CODNIRSTOC, " + String(UMPrinc ? "UMP.CODUM1" : "NS.UMSEC") +
               " AS UMSEC, NS.CODOBIECT, NS.CODIOART, NIRCURENT.GEST,\r"
               "       ROUND(" +
               ori("NS.PRET - COALESCE(NS.ADAOS, 0)") + ", 7) AS PRETACHIZ, ROUND(" + ori("NS.PRET") +
               ", 7) AS PRET,\r"
               "       NS.ADAOS, NS.TVA, NS.TIPSERIE,\r"
               "       " +
               rest + " AS REST, " + rest + " AS STOCTOTAL, " + rest +
               " AS STOC,\r"
               "       0.0 AS PRELUAT, NS.PROCENTADAOS, NIRCURENT.DATANIR AS INTRATLA, COALESCE(NSE.TG, NS.TG) AS TG,\r"
               "       NS.PUMAXIMAL, NS.FURN AS CODPART,\r"
               "       CASE WHEN NS.TIPSERIE > 0 THEN (SELECT X.SERIE FROM <OWNER>.NSERII X WHERE X.CODSERIE = "
               "NSE.CODSERIE) ELSE NULL END AS SERIE,\r"
               "       COALESCE(NSE.CODNIRSER, 0) AS CODNIRSER, NSE.CODSERIE,\r"
               "       0 AS CODNIR, 0 AS CODINTR1, 0 AS CODINTR, 0 AS FLAG, NS.CODTRANSF1, NS.DATAACHIZ, "
               "NS.TIPDOCACHIZ,\r"
               "       NIRCURENT.TIPNIR AS TIPINTRARESTOC, L.DENUMIRE AS LOCATIE,\r"
               "       NS.RESTUM1, NS.RESTUM1 AS STOCUM1, 0.0 AS PRELUATUM1, NS.RESTUM2, NS.RESTUM2 AS STOCUM2, "
               "0.0 AS PRELUATUM2,\r"
               "       NS.CODGESTPROD, NS.SUBUNITATEA,\r"
               "       CASE WHEN NS.TIPDOCACHIZ = 7 THEN (SELECT X.DEN_GEST FROM <OWNER>.NGEST X WHERE X.CODGEST = "
               "NS.CODGESTPROD)\r"
               "            ELSE (SELECT X.DEN_PART FROM <OWNER>.NPART X WHERE X.CODPART = NS.FURN) END AS FURNIZOR,\r"
               "       COALESCE(NS.CODLOCATIE, 0) AS CODLOCATIE, NSE.STARE, NSE.DATAPROD, NS.PUVAL,\r"
               "       CASE WHEN NS.TIPSERIE > 0 THEN NSE.CODCERTIF ELSE 0 END AS CODCERTIF, NSE.OBS,\r"
               "       COALESCE(REZCUR.CANT, 0) AS STOCREZERVAT, COALESCE(REZ.CANT, 0) AS STOCREZERVATALTII,\r"
               "       NS.CANTNIR, NS.D1, NS.D2, NS.D3, ART.RELATIEUM1, COALESCE(ART.UM1, 0) AS UM1, " +
               String(Alte ? "1" : "0") +
               " AS Alte\r"
               "  FROM <OWNER>.NIRSTOC NS\r"
               "  LEFT JOIN <OWNER>.NIRSER NSE ON NSE.CODNIRSTOC = NS.CODNIRSTOC\r"
               "  LEFT JOIN <OWNER>.NSERII SERI ON SERI.CODSERIE = NSE.CODSERIE\r"
               "  LEFT JOIN <OWNER>.NIR NIRCURENT ON NIRCURENT.CODNIR = NS.CODNIR\r"
               "  LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = NIRCURENT.GEST\r"
               "  LEFT JOIN <OWNER>.NLOCATII L ON L.CODLOCATIE = NS.CODLOCATIE\r"
               "  INNER JOIN <OWNER>.NARTOBJ OBJ ON OBJ.CODOBIECT = NS.CODOBIECT\r"
               "  INNER JOIN <OWNER>.NART ART ON OBJ.CODARTICOL = ART.CODARTICOL\r";
    // UMS is the unit the stock is kept in and UMP the main unit of the same CODUM. The select
    // list names UMP in this mode, so the join is required. Stock whose unit has no main one drops
    // out.
    if (UMPrinc)
        s += "  INNER JOIN <OWNER>.NUM1 UMS ON UMS.CODUM1 = NS.UMSEC\r"
             "  INNER JOIN <OWNER>.NUM1 UMP ON UMP.CODUM = UMS.CODUM AND UMP.SECUNDARA = 0\r";
    s += RezervariJoin(UMPrinc);
    // Year times 12 plus month gives consecutive numbers across the new year: December 2023 is
    // 24288 and January 2024 is 24289, so months compare as plain integers.
    const TAnLuna lucru = AnLunaLucru();
    const String luna = IntToStr(lucru.An) + " * 12 + " + IntToStr(lucru.Luna);
    // IOART1 can hold several starting months for one code, and the subquery keeps the latest that
    // is not after the working month. The comma table stands behind the last LEFT JOIN because a
    // JOIN written after a comma could not see NS in its ON clause.
    s += "  , <OWNER>.IOART1 IOALUNA\r"
         " WHERE IOALUNA.CODIOART = NS.CODIOART\r"
         "   AND COALESCE(IOALUNA.MG, 0) <> 5\r"
         "   AND IOALUNA.ANSTART * 12 + IOALUNA.LUNASTART = (SELECT MAX(IO2.ANSTART * 12 + IO2.LUNASTART) FROM "
         "<OWNER>.IOART1 IO2\r"
         "        WHERE IO2.CODIOART = NS.CODIOART AND IO2.ANSTART * 12 + IO2.LUNASTART <= " +
         luna + ")\r";
    s += FiltreCerere(Alte, UMPrinc);
    return s;
}

// Wraps the select in an outer query so that the zero filter can use the column aliases, which do
// not exist yet inside. For an inventory it may add a second pass over the other locations, marked
// with Alte 1.
String TStocLinkInventar::MakeViewStocMomentInventar() const
{
    const bool inv = FCodInventar1 != 0;
    const bool umPrinc = inv && Kc("UMInventar") == 1;
    const bool excludZero = Kc("ExcludRestZero") == 1;
    // A row stays if it has a rest in at least one of the three units, so stock used up in the
    // main unit but not in an alternative one is still shown.
    const String farZero = " where (rest <> 0) or (restUM1 <> 0) or (restUM2 <> 0) ";
    String s = " select * from (" + TextSelect(umPrinc, false) + ") " + (umPrinc ? "A_PG" : "a_pg");
    if (umPrinc)
    {
        if ((DeStins == 0 && DeStinsUM1 == 0 && DeStinsUM2 == 0) || excludZero)
            s += farZero;
    }
    else
    {
        // Here just a positive request keeps the empty rows, while the branch above keeps them for
        // a negative one too. With DeStins -2 and the other two at 0, empty rows are kept in the
        // principal unit and dropped here.
        const bool deLuat = DeStins > 0 || DeStinsUM1 > 0 || DeStinsUM2 > 0;
        if (!deLuat || excludZero)
            s += farZero;
    }
    if (inv && Kc("RezInvAlteLoc") == 1)
        s += " union all  select * from (" + TextSelect(umPrinc, true) + ") " + (umPrinc ? "B_PG" : "b_pg") + farZero;
    return s;
}

void TStocLinkInventar::GoToRezervari()
{
    if (AccesDenied("REZSTOC"))
        return;
    try
    {
        stocrezervari::IncarcaObiectManevra(ViewSToc->FieldByName("CODOBIECT")->AsLargeInt());
    }
    catch (const Exception &e)
    {
        // the window then shows whatever the scratch list holds
        qlvdata::TraceIgnoredError("StocLinkInventar: lista de manevra: " + e.Message());
    }
    {
        // The inner block destroys the window before the refresh. The refresh runs however the
        // window was closed, because reservations may have been changed in it.
        TFrmRezervari r(this, true, FGestiune);
        r.ShowModal();
    }
    RefreshAlteRezervari();
}

void TStocLinkInventar::RefreshAlteRezervari()
{
    // The destructor turns the controls back on even if a lookup raises in the middle of the walk;
    // without it the grid would stay frozen.
    struct Controale
    {
        TDataSet *d;
        explicit Controale(TDataSet *t) : d(t) { d->DisableControls(); }
        ~Controale() { d->EnableControls(); }
    } c(ViewSToc);
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        const double altii = stocrezervari::RezervatAltii(ViewSToc->FieldByName("CODNIRSTOC")->AsLargeInt(),
                                                          ViewSToc->FieldByName("CODNIRSER")->AsLargeInt());
        TryToEdit(ViewSToc);
        // DSStocDataChange has no rule for this column, so writing it does not move the taken
        // quantities. The figure is written even when it is 0, which clears reservations that were
        // given up meanwhile.
        ViewSToc->FieldByName("STOCREZERVATALTII")->SetAsFloat(altii);
        TryToPost(ViewSToc);
    }
}
