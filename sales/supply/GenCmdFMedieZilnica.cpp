// Method 3: the need that keeps each article's stock at the days its supplier terms ask for, at the daily rate of the
// period's sales over its working days; beside it the daily average of what customers ordered. For the working
// subunit the two need tables come straight from their queries; at firm level the same queries run per subunit and
// their rows are summed per article, or kept per subunit.
#include "sales/supply/GenCmdF.h"

#include "production/reporting/CEchivArtGen.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include <memory>

using gencmdf::Cod;
using gencmdf::Nr;

namespace
{
// Writes a date as an SQL literal with an explicit mask, so its reading does not depend on the
// session's date format. The time of day is dropped.
String DataSql(TDateTime d) { return "to_date('" + FormatDateTime("dd.mm.yyyy", d) + "','DD.MM.YYYY')"; }

// The derived tables' names: PostgreSQL asks for one, Oracle takes none.
String AliasPg() { return Quelvar_POSTGRES ? " " + SQL_AliasUnic() : String(); }

// Whether all management units (all accounting types) are wanted, as the sales-need parameters said.
String ToateDinParametri(const char *Functie, const char *Setare)
{
    // The second argument of CURRENT_SETTING gives null for a setting that was never made, and
    // NULLIF does the same for an empty one; both then read as false, so the cast to boolean
    // cannot fail on them.
    if (Quelvar_POSTGRES)
        return String("COALESCE(NULLIF(CURRENT_SETTING('PKG_LIST_BASE_NAPROVIZ2.") + Setare +
               "', true), ''), 'false')::boolean";
    return String("PKG_LIST_BASE_NAPROVIZ2.") + Functie + " = 1";
}

// On PostgreSQL the values are cast to numeric, because the list is compared with numeric ids and
// no implicit conversion from text takes place there.
String ValoriFiltru(const char *Filtru)
{
    return String("SELECT ") + (Quelvar_POSTGRES ? "VALOARE::numeric" : "VALOARE") +
           " FROM TMP_MANEVRA_LISTE WHERE FILTRU = '" + Filtru + "'";
}

const char *const kCantitati[] = {"StocMedNom", "StocMedCumul", "ComFurn", "STOCMED", "StocMin", "Stoc",
                                  "TotalComandat", "TotalVandut", "Necesar", "Existent"};

// Sets the display format of the quantity columns. Not every query returns each of them, so the
// missing ones are skipped.
void Formate(TDataSet *t)
{
    for (const char *c : kCantitati)
        if (TField *f = t->FindField(c))
            f->SetDisplayFormat("#,##0.#####");
}

// Closes the table before giving it new SQL, so the same table can be filled again on each run.
// The formats follow the opening because the fields come from the result.
void Deschide(TQlvDBSQLTable *t, const String &Sql)
{
    t->Close();
    t->SetConnection(Qlv32_MainSQLConnection);
    t->SetSQLText(Sql);
    t->Open();
    Formate(t);
}

// The flag ends as false whatever it was before, so this guard suits only a flag that is down when
// the scope starts.
struct Steag
{
    bool &b;
    explicit Steag(bool &x) : b(x) { b = true; }
    ~Steag() { b = false; }
};

// The controls of a table off for as long as a routine runs, whichever way it ends.
struct FaraControale
{
    // May be null, in which case the guard does nothing.
    TDataSet *d;
    explicit FaraControale(TDataSet *D) : d(D)
    {
        if (d)
            d->DisableControls();
    }
    ~FaraControale()
    {
        if (d)
            d->EnableControls();
    }
};
} // namespace

// Counts the free days of the period, both ends included. DISTINCT keeps a day recorded twice from
// being subtracted twice from the working days.
int32_t TGenComFurn::ZileLibereDinInterval(TDateTime DataStart, TDateTime DataStop)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("SELECT COUNT(*) FROM (SELECT DISTINCT DATA FROM ZINELUC1 WHERE DATA BETWEEN " + DataSql(DataStart) +
                  " AND " + DataSql(DataStop) + ") " + SQL_AliasUnic());
    q->Open();
    return q->Fields(0)->AsInteger();
}

// Builds the need query in four variants. Members 1 and 3 open launched products into their
// materials, 2 and 4 count them as themselves; 1 and 2 cover one subunit, 3 and 4 all subunits
// with a row for each. Zile is a divisor in the SQL, so the caller must make sure it is above
// zero.
String TGenComFurn::InterogareMedieZilnica(int Membru, int64_t Subunitate, int32_t Zile) const
{
    const bool firma = Membru >= 3;
    const bool reteta = Membru == 1 || Membru == 3;
    const String s = IntToStr(Subunitate);
    const String n = IntToStr(Zile);
    const String de = DataSql(TManevra->FieldByName("DataStart")->AsDateTime());
    const String pana = DataSql(TManevra->FieldByName("DataStop")->AsDateTime());
    const String subCol = firma ? ", C.SUBUNITATEA" : String();
    const String subGrup = firma ? ", SUBUNITATEA" : String();

    // the customer orders of the period: lines not launched as themselves; lines launched outside a project opened
    // into the generic recipe's materials (members 1 and 3) or counted as themselves (2 and 4)
    const String comenzi = " FROM COMANDA C JOIN COMANDA1 C1 ON C1.CODCOMANDA = C.CODCOMANDA WHERE C.TIPDOC = 18 AND "
                           "COALESCE(C.ANULAT,0) = 0 AND COALESCE(C.BLOCAT,0) = 0 AND C.OPERAT = 1 AND "
                           "COALESCE(C1.EXCEPTIONAL,0) = 0 AND C.DATADOC BETWEEN " +
                           de + " AND " + pana + (firma ? String() : " AND C.SUBUNITATEA = " + s);
    // A launched line that belongs to a project matches neither this condition nor the one for
    // lines not launched, so it is not counted in any variant.
    const String faraProiect = "COALESCE(C1.CULANSARE,0) = 1 AND COALESCE(C1.CODPROIECT,0) = 0";
    String c = "SELECT C1.CODOBIECT AS PRODUS, C1.CODOBIECT" + subCol + ", C1.CANTCOMANDAT AS CANT" + comenzi +
               " AND (COALESCE(C1.CULANSARE,0) = 0" + (reteta ? String() : " OR (" + faraProiect + ")") + ")";
    if (reteta)
        c += " UNION ALL SELECT C1.CODOBIECT AS PRODUS, PM.CODOBIECT" + subCol +
             ", C1.CANTCOMANDAT / PC.CANT * PM.CANT AS CANT" +
             StringReplace(comenzi, " WHERE C.TIPDOC",
                           " JOIN PRODCOMP PC ON PC.CODOBIECT = C1.CODOBIECT AND PC.GENERIC = 1 JOIN PRODMAT PM ON "
                           "PM.CODPRODCOMP = PC.CODPRODCOMP WHERE C.TIPDOC") +
             " AND " + faraProiect;
    // Grouped by product as well as article, so a material used in two products gives two rows,
    // each with its own ordered quantity.
    const String cmd = "(SELECT PRODUS, CODOBIECT" + subGrup + ", SUM(CANT) AS CANT FROM (" + c + ")" + AliasPg() +
                       " GROUP BY PRODUS, CODOBIECT" + subGrup + ")";

    // the stock positions that count: operated receipts, units not of type 4, accounting types of the month
    const auto stoc = [&](bool PeSubunitate)
    {
        const String col = PeSubunitate && firma ? ", G.CODSUBUNIT AS SUBUNITATEA" : String();
        return "(SELECT NS.CODOBIECT" + col +
               ", SUM(NS.REST) AS CANT FROM NIRSTOC NS JOIN NIR ON NIR.CODNIR = NS.CODNIR JOIN NGEST G ON "
               "G.CODGEST = NIR.GEST WHERE NIR.OPERAT = 1 AND COALESCE(NIR.ANULAT,0) = 0 AND COALESCE(G.TIP,0) <> 4 "
               "AND NS.CODIOART IN (SELECT CODIOART FROM TMP_IOART_LUNA WHERE COALESCE(MG,0) <> 5) AND (" +
               ToateDinParametri("GETALLGEST", "vToateGest") + " OR NIR.GEST IN (" + ValoriFiltru("CODGEST") + ")) AND (" +
               ToateDinParametri("GETALLIOART", "vToateIoart") + " OR NS.CODIOART IN (" + ValoriFiltru("CODIOART") +
               "))" + (PeSubunitate && !firma ? " AND G.CODSUBUNIT = " + s : String()) + " GROUP BY NS.CODOBIECT" +
               (PeSubunitate && firma ? String(", G.CODSUBUNIT") : String()) + ")";
    };
    // Only what is still to come from open supplier orders counts, so lines already received in
    // full are left out.
    const String furn = "(SELECT C1.CODOBIECT" + subCol +
                        ", SUM(C1.RESTACCEPTAT) AS CANT FROM COMANDA C JOIN COMANDA1 C1 ON C1.CODCOMANDA = "
                        "C.CODCOMANDA WHERE C.TIPDOC = 8 AND COALESCE(C.ANULAT,0) = 0 AND COALESCE(C.BLOCAT,0) = 0 AND "
                        "C.OPERAT = 1 AND COALESCE(C.INCHISA,0) = 0 AND C1.RESTACCEPTAT > 0" +
                        (firma ? String() : " AND C.SUBUNITATEA = " + s) + " GROUP BY C1.CODOBIECT" +
                        (firma ? String(", C.SUBUNITATEA") : String()) + ")";
    const String vanz = "(SELECT I1.CODOBIECT" + String(firma ? ", I.SUBUNITATEA" : "") +
                        ", SUM(I1.CANT) AS CANT FROM IESIRI I JOIN IESIRI1 I1 ON I1.CODIES = I.CODIES WHERE I.TIPDOC IN "
                        "(19,21,26) AND COALESCE(I.ANULAT,0) = 0 AND COALESCE(I.BLOCAT,0) = 0 AND I.OPERAT = 1 AND "
                        "I.DATADOC BETWEEN " +
                        de + " AND " + pana + (firma ? String() : " AND I.SUBUNITATEA = " + s) +
                        " GROUP BY I1.CODOBIECT" + (firma ? String(", I.SUBUNITATEA") : String()) + ")";
    // The extra join condition for the firm variants. It refers to C, so the customer orders must
    // be joined before the stock, supplier and sales subqueries that use it.
    const auto peSub = [firma](const char *Alias)
    { return firma ? String(" AND ") + Alias + ".SUBUNITATEA = C.SUBUNITATEA" : String(); };

    // The outer joins give null for an article without stock, orders or sales; COALESCE turns that
    // into 0, since one null would make the whole need null.
    const String S = "COALESCE(S.CANT,0)";
    const String F = "COALESCE(F.CANT,0)";
    const String V = "COALESCE(V.CANT,0)";
    const String C = "COALESCE(C.CANT,0)";
    const String Z = "COALESCE(CLIP.ZILESTOC,0)";
    const String T = "COALESCE(CLIP.DURATATR,0)";
    // The daily sales rate: 220 sold over 22 working days is 10 a day.
    const String r = "(" + V + " / " + n + ")";
    // The stock left when a delivery arrives: with 50 in stock, 10 sold a day and 3 days of
    // transport, 20 remain.
    const String P = "(" + S + " - " + r + " * " + T + ")";
    // An article without stock days falls back to the working days, which also avoids a division
    // by zero. Example: 60 ordered with 15 stock days gives 4, and with 0 stock days and 20
    // working days it gives 3.
    const String impartitor = Membru == 2 ? n : "CASE WHEN " + Z + " = 0 THEN " + n + " ELSE " + Z + " END";
    const String areProdus = "PROD.CODOBIECT IS NOT NULL";
    // Picks the ordered product's value when there is one and the article's own otherwise, so a
    // material is listed and filtered by the producer and class of the product it goes into.
    const auto dinProdus = [&](const String &Produs, const String &Articol)
    { return "CASE WHEN " + areProdus + " THEN " + Produs + " ELSE " + Articol + " END"; };
    // An article with a packaging unit is shown in that unit, with its name and ratio; the others
    // use the principal unit. All three must follow the same test, or the ratio would not fit the
    // unit shown.
    const String ambalaj = "COALESCE(UMA.CODUM1,0) > 0";

    // The need is rate times stock days, less the stock left at delivery. With a rate of 10, 15
    // stock days and 20 left it is 150 - 20 = 130; if the stock would run out before delivery,
    // nothing is subtracted and it is 150. A large stock makes it negative, which
    // ProceseazaNegative handles later. Open supplier orders enter Existent but not the need. A
    // missing or zero unit ratio becomes 1.
    String q = "SELECT " + String(reteta ? "COALESCE(C.PRODUS, NOBJ.CODOBIECT)" : "NOBJ.CODOBIECT") +
               " AS PRODUS, NOBJ.CODOBIECT, NOBJ.CODEXTERN AS CodExtern, NOBJ.CODINTERN AS CodIntern, "
               "NOBJ.DENUMIRE AS Denumire, CASE WHEN " +
               ambalaj + " THEN UMA.CODUM1 ELSE UMP.CODUM1 END AS CodUM1, CASE WHEN " + ambalaj +
               " THEN UMA.DEN_UM1 ELSE UMP.DEN_UM1 END AS Den_UM1, COALESCE(NOS.STOCMED,0) AS StocMedNom, "
               "COALESCE(NOBJ.STOCMED,0) AS StocMedCumul, " +
               S + " AS Stoc, " + (firma ? String() : "COALESCE(SF.CANT,0) AS StocF, ") + F + " AS ComFurn, " + C +
               " AS TotalComandat, " + V + " AS TotalVandut, ROUND(" + C + " / " + impartitor +
               ", 7) AS STOCMED, CASE WHEN " + P + " < 0 THEN " + r + " * " + Z + " ELSE " + r + " * " + Z + " - " + P +
               " END AS Necesar, 1 AS Preluat, " + S + " + " + F + " AS Existent, CASE WHEN COALESCE(CASE WHEN " +
               ambalaj + " THEN UMA.PARITATE ELSE UMP.PARITATE END,0) = 0 THEN 1 ELSE CASE WHEN " + ambalaj +
               " THEN UMA.PARITATE ELSE UMP.PARITATE END END AS Paritate, " + n + " AS Zile, NOS.STOCMIN AS StocMin, " +
               dinProdus("PPRODP.DEN_PART", "PPROD.DEN_PART") + " AS Producator, " +
               (firma ? String("NSB.DEN_SUBUNIT AS Den_Subunit, C.SUBUNITATEA AS Subunitatea, ")
                      : QuotedStr(GetDenSubunit(Subunitate)) + SQL_Cast_AsVarchar() + " AS Den_Subunit, " + s +
                            " AS Subunitatea, ") +
               Z + " AS ZileStoc, " + T +
               " AS DurataTR, 0 AS CanSelectSubunit, CASE WHEN COALESCE(NOBJ.INACTIV,0) = 1 OR "
               "COALESCE(NOBJ.BLOCAT,0) IN (1,2,4) THEN 1 ELSE 0 END AS Blocat, PROD.CODPRODUCATOR AS CODPRODUCATOR "
               "FROM NARTOBJ NOBJ JOIN NART ART ON ART.CODARTICOL = NOBJ.CODARTICOL "
               "JOIN (SELECT CODUM, MIN(CODUM1) AS CODUM1 FROM NUM1 WHERE COALESCE(SECUNDARA,0) <> 1 GROUP BY CODUM) UPR "
               "ON UPR.CODUM = ART.CODUM JOIN NUM1 UMP ON UMP.CODUM1 = UPR.CODUM1 "
               "LEFT JOIN NUM1 UMA ON UMA.CODUM1 = NOBJ.UMAMBALARE "
               "LEFT JOIN NCLASEA CLSA ON CLSA.CODCLASEA = ART.CLASA "
               "LEFT JOIN NCLASEAS CLSS ON CLSS.CODCLASEAS = ART.CLASAS "
               "LEFT JOIN NCLASEAS CLSW ON CLSW.CODCLASEAS = ART.CLASAW "
               "LEFT JOIN NPART PPROD ON PPROD.CODPART = NOBJ.CODPRODUCATOR "
               "LEFT JOIN " +
               cmd + " C ON C.CODOBIECT = NOBJ.CODOBIECT "
                     "LEFT JOIN NARTOBJ PROD ON PROD.CODOBIECT = C.PRODUS "
                     "LEFT JOIN NART ARTP ON ARTP.CODARTICOL = PROD.CODARTICOL "
                     "LEFT JOIN NCLASEA CLSAP ON CLSAP.CODCLASEA = ARTP.CLASA "
                     "LEFT JOIN NCLASEAS CLSSP ON CLSSP.CODCLASEAS = ARTP.CLASAS "
                     "LEFT JOIN NCLASEAS CLSWP ON CLSWP.CODCLASEAS = ARTP.CLASAW "
                     "LEFT JOIN NPART PPRODP ON PPRODP.CODPART = PROD.CODPRODUCATOR "
                     "LEFT JOIN " +
               stoc(true) + " S ON S.CODOBIECT = NOBJ.CODOBIECT" + peSub("S") + " ";
    // The firm variants carry no StocF column; CentralizareDinSubunitati fills it in the target
    // tables through StocFirma.
    if (!firma)
        q += "LEFT JOIN " + stoc(false) + " SF ON SF.CODOBIECT = NOBJ.CODOBIECT ";
    q += "LEFT JOIN " + furn + " F ON F.CODOBIECT = NOBJ.CODOBIECT" + peSub("F") + " LEFT JOIN " + vanz +
         " V ON V.CODOBIECT = NOBJ.CODOBIECT" + peSub("V") + " ";
    if (firma)
        q += "LEFT JOIN NARTOBJSUBUNIT NOS ON NOS.CODOBIECT = C.CODOBIECT AND NOS.SUBUNITATE = C.SUBUNITATEA AND "
             "COALESCE(NOS.CODGEST,0) = 0 LEFT JOIN NSUBUNIT NSB ON NSB.CODSUBUNIT = C.SUBUNITATEA ";
    else
        q += "LEFT JOIN (SELECT NOS1.* FROM NARTOBJSUBUNIT NOS1 JOIN NSUBUNIT NSB ON NSB.CODSUBUNIT = NOS1.SUBUNITATE "
             "WHERE NSB.CODSUBUNIT = " +
             s + " AND COALESCE(NOS1.CODGEST,0) = 0) NOS ON NOS.CODOBIECT = C.CODOBIECT ";
    q += "LEFT JOIN NARTCLI CLIP ON CLIP.CODOBIECT = NOBJ.CODOBIECT AND CLIP.CODPART = NOBJ.CODPRODUCATOR "
         "WHERE 1 = 1";

    // the class texts are the classes' own codes: quoted, never spliced bare
    const auto clasa = [&](const char *Camp, const char *Ident, const String &Produs, const String &Articol)
    {
        if (HM(Camp) > 0)
            q += " AND INSTRB(" + dinProdus(Produs + ".CODIDENT", Articol + ".CODIDENT") + ", " +
                 QuotedStr(TManevra->FieldByName(Ident)->AsString()) + SQL_Cast_AsVarchar() + ") = 1";
    };
    clasa("CodClasa", "CodIdentClsA", "CLSAP", "CLSA");
    clasa("CodClasaS", "CodIdentClsS", "CLSSP", "CLSS");
    clasa("CodClasaW", "CodIdentClsW", "CLSWP", "CLSW");
    if (HM("CodPart") > 0)
        q += " AND COALESCE(" + dinProdus("PROD.CODPRODUCATOR", "NOBJ.CODPRODUCATOR") + ",0) = " +
             IntToStr(HM("CodPart"));
    if (KFacturabileOnly)
        q += " AND COALESCE(" + dinProdus("PROD.NEFACTURABIL", "NOBJ.NEFACTURABIL") + ",0) = 0";
    return "select * from (" + q + ") " + SQL_AliasUnic();
}

// One query per table covers all subunits, since members 3 and 4 group by subunit and do not
// filter on the one passed in.
void TGenComFurn::GetDetaliiSubunitati(int64_t Subunitate, int32_t Zile)
{
    Deschide(tStocMedSubunit, InterogareMedieZilnica(3, Subunitate, Zile));
    Deschide(tStocMedSubunitC, InterogareMedieZilnica(4, Subunitate, Zile));
}

// Runs the whole method: checks the selections, stores them for the queries, works out the working
// days, fills the two need tables and settles their negative needs. The filters and parameters
// must be written before any query opens, because the SQL reads them from the database session.
void TGenComFurn::PreiaDateStocMediu1()
{
    if (!chkGest->Checked() && lstSelGest->Items()->Count() == 0)
    {
        ArataMesaj("Selectati cel putin o gestiune !", mtError);
        return;
    }
    if (!chkIOArt->Checked() && lstSelIOART->Items()->Count() == 0)
    {
        ArataMesaj("Selectati cel putin un tip contabil!", mtError);
        return;
    }
    if (!chkGest->Checked())
        ReadGest();
    // The filter name must match the one InterogareMedieZilnica asks for through ValoriFiltru.
    if (!chkIOArt->Checked())
        ScrieFiltruLista(objIOArt.get(), "CODIOART");
    SetParamsCaz5();
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");

    const TDateTime de = TManevra->FieldByName("DataStart")->AsDateTime();
    const TDateTime pana = TManevra->FieldByName("DataStop")->AsDateTime();
    // Both ends of the period count, hence the added one: from day 1 to day 30 the difference is
    // 29, so with 8 free days there are 22 working days.
    NrZile = int32_t(DaysBetween(pana, de)) + 1 - ZileLibereDinInterval(de, pana);
    // This stop also protects the queries, which divide by the number of days.
    if (NrZile <= 0)
    {
        ArataMesaj("Perioada cu toate zilele libere !``", mtError);
        return;
    }
    const int64_t sesiune = g_Subunitate();
    // A session on subunit 1 works with the default subunit instead; 1 is also the id given to the
    // rows summed for the whole firm.
    const int64_t s = sesiune == 1 ? g_SubunitateDefault : sesiune;

    if (!chkCumulat->Checked())
    {
        Deschide(tStocMed, InterogareMedieZilnica(1, s, NrZile));
        Deschide(tStocMedC, InterogareMedieZilnica(2, s, NrZile));
    }
    else
    {
        GetDetaliiSubunitati(s, NrZile);
        // the two tables open empty with member 1's columns, their kinds fixed by the constants
        const String gol =
            "SELECT NOBJ.CODOBIECT AS PRODUS, NOBJ.CODOBIECT, NOBJ.CODEXTERN AS CodExtern, NOBJ.CODINTERN AS CodIntern, "
            "NOBJ.DENUMIRE AS Denumire, U.CODUM1 AS CodUM1, U.DEN_UM1 AS Den_UM1, 0.0 AS StocMedNom, 0.0 AS "
            "StocMedCumul, 0.0 AS Stoc, 0.0 AS StocF, 0.0 AS ComFurn, 0.0 AS TotalComandat, 0.0 AS TotalVandut, 0.0 AS "
            "STOCMED, 0.0 AS Necesar, 1 AS Preluat, 0.0 AS Existent, 1.0 AS Paritate, 0 AS Zile, 0.0 AS StocMin, "
            "P.DEN_PART AS Producator, S.DEN_SUBUNIT AS Den_Subunit, S.CODSUBUNIT AS Subunitatea, 0 AS ZileStoc, 0 AS "
            "DurataTR, 0 AS CanSelectSubunit, 0 AS Blocat, NOBJ.CODPRODUCATOR AS CODPRODUCATOR FROM NARTOBJ NOBJ, "
            "NUM1 U, NPART P, NSUBUNIT S WHERE 1 = 0";
        Deschide(tStocMed, gol);
        Deschide(tStocMedC, gol);
        CentralizareDinSubunitati();
    }
    // Has to come after the summing: a subunit with -30 and another with 50 need 20 together,
    // whereas zeroing each one first would give 50.
    ProceseazaNegative();
}

// Sets every need of zero or less to 0 and marks it as not taken over. In tStocMedC the positive
// needs are also marked as taken over; in tStocMed their mark stays as it was.
void TGenComFurn::ProceseazaNegative()
{
    const auto zero = [](TQlvDBSQLTable *t, bool PreiaPozitive)
    {
        if (!t || !t->Active())
            return;
        FaraControale fc(t);
        const auto peFiltru = [t](const String &Filtru, int Preluat, bool Zero)
        {
            t->SetFilter(Filtru);
            t->SetFiltered(true);
            // Removes the filter on any exit, so the rows outside it are visible again for the
            // next pass and for the user.
            struct R
            {
                TDataSet *d;
                ~R()
                {
                    d->SetFiltered(false);
                    d->SetFilter("");
                }
            } r{t};
            // the rows leave the filter as they are posted: walk until none is left to change
            for (t->First(); !t->Eof();)
            {
                // Zero must be used with Preluat 0: the test compares with 0, so any other value
                // would leave the row forever in need of change and the loop would not end.
                const bool deSchimbat = Zero ? (Nr(t, "Necesar") != 0 || Cod(t, "Preluat") != 0)
                                             : Cod(t, "Preluat") != Preluat;
                if (!deSchimbat)
                {
                    t->Next();
                    continue;
                }
                // No Next follows the Post. The row then current is tested again, whether it is
                // the same one or the next, and a row that already holds the right values is
                // stepped over above.
                t->Edit();
                if (Zero)
                    t->FieldByName("Necesar")->SetAsFloat(0);
                t->FieldByName("Preluat")->SetAsInteger(Preluat);
                t->Post();
            }
        };
        peFiltru("Necesar <= 0", 0, true);
        if (PreiaPozitive)
            peFiltru("Necesar > 0", 1, false);
    };
    zero(tStocMed, false);
    zero(tStocMedC, true);
}

double TGenComFurn::StocFirma(int64_t CodObiect)
{
    return AduStoc(0, CodObiect, 0, false, 0);
}

// Moves the subunit rows into the two tables on screen, one for one when chkDefalcat is ticked,
// otherwise summed into one row per article. The change flag stays raised so that these writes do
// not trigger the handling of user edits.
void TGenComFurn::CentralizareDinSubunitati()
{
    Steag skip(ksSkipDataChange);
    FaraControale f1(tStocMed), f2(tStocMedC);

    // Fields copied as they are when a row is added. In a summed row those not in the list below
    // keep the value of the first subunit met, except StocMedNom.
    static const char *const kPurtate[] = {"Produs",    "CodObiect",     "CodExtern",   "CodIntern", "Denumire",
                                           "CodUM1",    "Den_UM1",       "StocMedNom",  "StocMedCumul", "Stoc",
                                           "ComFurn",   "TotalComandat", "TotalVandut", "StocMed",   "Necesar",
                                           "Existent",  "Paritate",      "Zile",        "ZileStoc",  "DurataTR",
                                           "StocMin",   "CodProducator", "Producator",  "Blocat"};
    // Fields added up for each further subunit. StocF is left out on purpose of the sum: it
    // already holds the firm's stock from the moment the row was added.
    static const char *const kInsumate[] = {"Stoc",    "ComFurn",  "TotalComandat", "TotalVandut",
                                            "StocMed", "Necesar",  "Existent"};
    const auto copiaza = [](TDataSet *Din, TDataSet *In)
    {
        for (const char *c : kPurtate)
        {
            TField *d = Din->FindField(c);
            TField *i = In->FindField(c);
            if (d && i)
                i->SetValue(d->Value());
        }
    };
    const auto adauga = [&](TDataSet *Din, TDataSet *In, bool Defalcat)
    {
        // Looked up once for each added row, so the split view asks for it again for every subunit
        // of the same article.
        const double stocF = StocFirma(Cod(Din, "CodObiect"));
        In->Append();
        copiaza(Din, In);
        In->FieldByName("StocF")->SetAsFloat(stocF);
        In->FieldByName("Preluat")->SetAsInteger(1);
        if (Defalcat)
        {
            In->FieldByName("Den_Subunit")->SetValue(Din->FieldByName("Den_Subunit")->Value());
            const int64_t sub = Cod(Din, "Subunitatea");
            In->FieldByName("Subunitatea")->SetAsLargeInt(sub);
            In->FieldByName("CanSelectSubunit")->SetAsInteger(sub == 0 ? 1 : 0);
        }
        else
        {
            In->FieldByName("Den_Subunit")->SetAsString("Cumulat Firma");
            In->FieldByName("Subunitatea")->SetAsInteger(1);
        }
        In->Post();
    };
    // Searches from the top and, on success, leaves In standing on the match; the edit in treci
    // depends on that position.
    const auto cauta = [](TDataSet *In, TDataSet *Din, bool PeObiect)
    {
        const int64_t produs = Cod(Din, "Produs"), obiect = Cod(Din, "CodObiect");
        for (In->First(); !In->Eof(); In->Next())
            if (Cod(In, "Produs") == produs && (!PeObiect || Cod(In, "CodObiect") == obiect))
                return true;
        return false;
    };
    const auto treci = [&](TQlvDBSQLTable *Din, TQlvDBSQLTable *In, bool PeObiect)
    {
        if (!Din || !Din->Active())
            return;
        for (Din->First(); !Din->Eof(); Din->Next())
        {
            // The split view adds every row without searching, so an article appears once for each
            // subunit it has.
            if (chkDefalcat->Checked())
            {
                adauga(Din, In, true);
                continue;
            }
            if (!cauta(In, Din, PeObiect))
            {
                adauga(Din, In, false);
                continue;
            }
            In->Edit();
            // Once a second subunit joins the row, the first subunit's own average no longer
            // describes it, so the article's overall figure takes its place.
            In->FieldByName("StocMedNom")->SetAsFloat(Nr(Din, "StocMedCumul"));
            for (const char *c : kInsumate)
                In->FieldByName(c)->SetAsFloat(Nr(In, c) + Nr(Din, c));
            In->Post();
        }
    };
    // In the recipe table a product has a row for each material, so both ids are compared; in the
    // other table product and article are the same and the product is enough.
    treci(tStocMedSubunit, tStocMed, true);
    if (tStocMedC->Active())
        treci(tStocMedSubunitC, tStocMedC, false);
}
