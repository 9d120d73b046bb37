// Row sources of the offer views, written every time the framework asks (open, refresh, refresh of one row, filter),
// so that they follow the working month, the session's subunit and the firm constants of that moment, in either
// dialect.
#include "sales/offers/NOfertaDB.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "tools/QlvTools.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace
{
String I(int64_t v)
{
    return IntToStr(v);
}

// Gives the whole to_date call with its quotes, ready to stand as a value in a condition.
String Data(TDateTime d)
{
    return "to_date('" + FormatDateTime("dd.mm.yyyy", d) + "','dd.mm.yyyy')";
}

// The joins every offer list shares: partner location, its place, the currency, the subunit and the agent.
void JoinComune(TStrings *s)
{
    // Needs the offer aliased as O earlier in the FROM. SED must come before L, which joins
    // through it, and the select lists use both aliases.
    s->Add("LEFT JOIN <owner>.NAGENDA SED ON SED.Codagenda = O.CodLocatie");
    s->Add("LEFT JOIN <owner>.NLOCALIT L ON L.Codlocalit = SED.CodLocalit");
}

void JoinMonedaSubunitAgent(TStrings *s)
{
    s->Add("LEFT JOIN <owner>.NMONEDE M ON M.CodMoneda = O.Moneda");
    s->Add("LEFT JOIN <owner>.NSUBUNIT S ON S.CODSUBUNIT = O.SUBUNITATEA");
    // An offer without an agent joins the person with code 0, if there is one. That is why the
    // lists treat CodPers 0 apart and show only Nume for it, without a first name.
    s->Add("LEFT JOIN <owner>.NPERS A ON A.CODPERS = COALESCE(O.AGENT,0)");
}
} // namespace

// Starts with a comma because it is pasted straight after OFE.*, and is empty when no extra
// columns are set up. The three lists go in parallel by position. The OFEEXT_ prefix keeps these
// names apart from the offer's own columns.
String TOfertaDB::Lista_Coloane_OfertaExtC() const
{
    if (Coloane_OfertaExtC.Count() == 0)
        return String();
    String r = ", ";
    for (int i = 0; i < Coloane_OfertaExtC.Count(); ++i)
    {
        const String c = Coloane_OfertaExtC[i];
        // A type list shorter than the columns, or an entry that is not a number, gives 0, and the
        // column is then taken directly from X.
        const int tip = i < TipColoane_OfertaExtC.Count() ? StrToIntDef(TipColoane_OfertaExtC.Strings(i), 0) : 0;
        // The lookup's alias is X plus the column's position, so the third column uses X2.
        // Reordering the lists therefore changes the aliases too.
        if (tip != 0)
            r += DecodificaLookUp("X" + I(i),
                                  i < Coloane_LkpOfertaExtC.Count() ? Coloane_LkpOfertaExtC.Strings(i) : String(), tip);
        else
            r += "X." + c;
        r += " AS OFEEXT_" + c;
        r += i + 1 < Coloane_OfertaExtC.Count() ? ", " : " ";
    }
    return r;
}

// The view's name picks the statement; a name not handled here leaves the SQL empty. Most of the
// lists are wrapped in an outer select, so that conditions added at the end can use computed
// columns such as NUMEAGENT, which a WHERE on the same level cannot name.
void TOfertaDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    // Appended after an expression as a cast to text, so that literals and CASE results get a
    // definite type.
    const String vc = SQL_Cast_AsVarchar();
    const String nume = V->Name();
    const int32_t tip = TipOferta();
    const int64_t sub = g_Subunitate(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    // An unset callback or an empty constant means no restriction by user. Otherwise only offers
    // whose USERID is listed in TMP_USERDOC appear.
    const String filtruUser = ConstantaText && !ConstantaText("DocUsersOferte").isEmpty()
                                  ? String(" AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE "
                                           "CODUTILIZATOR = O.USERID )")
                                  : String();
    // A session subunit below 2 stands for no single subunit, so the ones listed in
    // TMP_SUBUNITDEDICATE apply; from 2 up only that one does. Offers with ToateSubunit 1 show in
    // both cases. Each filter starts with its own AND, so it can only follow an existing
    // condition.
    const String filtruSub =
        sub < 2 ? String(" AND (COALESCE(O.ToateSubunit,0) = 1 or O.SUBUNITATEA IN (SELECT CODSUBUNIT from "
                         "<OWNER>.TMP_SUBUNITDEDICATE)) ")
                : " AND (COALESCE(O.ToateSubunit,0) = 1 or O.SUBUNITATEA= " + I(sub) + ") ";
    TStrings *s = V->SQL();
    // The list belongs to the view and still holds the previous statement; without clearing it the
    // new one would be added after the old.
    s->Clear();
    // Stays true where the text ends in a wrapped select that shows CODOFERTA, and says whether
    // the row filter is added at the end.
    bool inchide = true;

    if (nume == "ViewMareC" || nume == "ViewMareF")
    {
        const bool client = nume == "ViewMareC";
        V->AreColoaneSuplimentare = true;
        String filtru;
        // Keeps the offers valid on the first or on the last day of the working month.
        if (client && Constanta("AllOfe") == 2)
        {
            int32_t an = 0, luna = 0;
            LunaLucru(an, luna);
            const TDateTime prima = EncodeDate(an, luna, 1);
            // The end of a month carries the last moment of its day; cutting the fraction leaves
            // the bare date, for example 28.02.
            const TDateTime ultima = TDateTime(double(int64_t(double(EndOfTheMonth(prima)))));
            filtru = " and (" + Data(prima) + " between o.datastart and o.dataend or " + Data(ultima) +
                     " between o.datastart and o.dataend) ";
        }
        filtru += filtruSub;
        // The list always selects an Aprobari column, so a blank stands in for it when approvals
        // are not followed.
        String aprobari = "  ' '" + vc + " AS  Aprobari";
        // For supplier offers with approvals in use, OFERTAT 1 shows as finished; the others get
        // their state from the package function.
        if (tip == tipofe::Furnizor && Constanta("AprobariOferte") == 1)
            aprobari = " CASE WHEN COALESCE(O.OFERTAT, 0) = 1 THEN 'Finalizata' ELSE " +
                       SQL_GET("PKG_GLOBALS.STARE_APROBARI", " 51, O.CODOFERTA") + " END" + vc + " AS Aprobari ";
        // without the table its columns would name a join that is not there
        const bool ext = client && Constanta("ViewMareOfCExt") == 1 && TabelaExista && TabelaExista("OFERTAEXT");
        // The levels open here are closed in turn as b_PG, OFE and a_PG. PostgreSQL has long
        // required an alias on a select in the FROM, so none of them can be dropped.
        s->Add("  SELECT * FROM (");
        s->Add("  SELECT OFE.* " + (ext ? Lista_Coloane_OfertaExtC() : String()));
        s->Add("  FROM");
        s->Add("  ( ");
        s->Add("SELECT ");
        // These names must match the columns of the inner select. A new column goes into both
        // lists; the view's extra ones do the same through SuplimColsAlias here and SuplimCols,
        // with SuplimJoins, inside.
        s->Add("CODOFERTA, TIPDOC, ANULAT, BLOCAT, OPERAT, SERIE, NRDOC, DATASTART, DATAEND, PARTENER, AN, LUNA, OBS, "
               "MONEDA, CODLOCATIE, SUBUNITATEA, CODFISCAL, USERID, DATACREARE, PE_CLASA, DEN_PART, DEN_MONEDA, "
               "DEN_LOCALIT, SUBUNITATEDOC, SEDIU, NUMEAGENT, PCNume, PCTel, PCEmail, Aprobari, NRI, Utilizator, "
               "Valoare, DEN_JUDET, OFERTAT, DATAEMAIL" +
               V->SuplimColsAlias);
        s->Add(" FROM ( ");
        s->Add(" SELECT ");
        s->Add("O.CODOFERTA, O.TIPDOC, O.ANULAT, O.BLOCAT, O.OPERAT, C.SERIE, O.NRDOC, O.DATASTART, O.DATAEND, "
               "O.PARTENER, O.AN, O.LUNA, O.OBS, O.MONEDA, O.CODLOCATIE, O.SUBUNITATEA, O.CODFISCAL, O.USERID, "
               "O.DATACREARE,");
        s->Add("CASE WHEN COALESCE(O.TipBeneficiar,0) = 0 THEN 'NU' WHEN O.TipBeneficiar = 1 THEN 'DA' END" + vc +
               " AS PE_CLASA,");
        // At most one of P and CP matches, because their joins test TipBeneficiar. With neither,
        // the name shows as dots.
        s->Add("Coalesce(P.Den_Part, CP.Den_Clasep, '...') AS Den_Part, M.Den_Moneda, L.Den_Localit, "
               "S.DEN_SUBUNIT SUBUNITATEDOC, SED.OBS SEDIU,");
        s->Add("CASE WHEN A.CodPers = 0 THEN A.Nume WHEN A.CodPers > 0 THEN A.NUME||' '||A.PRENUME END" + vc +
               " AS NUMEAGENT,");
        s->Add("O.NRI, J.DEN_JUDET, O.OFERTAT, (PC.Nume||' '||PC.Prenume)" + vc +
               " AS PCNume, PC.TELEFON PCTel, PC.EMAIL PCEmail, UT.UserName Utilizator, MAIL.DATAEMAIL,");
        // A null percent makes its factor null, which then counts as 1, and a line with no price
        // or quantity adds 0. A line of 10 at 5 with a markup of 10 and a discount of -20 gives 50
        // * 1.1 * 0.8 = 44.
        s->Add("(SELECT Sum(COALESCE(O1.CANTMIN*O1.PRET*Coalesce(1+O1.PROCADAOS/100,1)*Coalesce(1+O1.ProcDiscount/100,1) "
               ",0)) FROM <owner>.OFERTA1 O1 WHERE O1.CodOferta = O.CodOferta) AS Valoare,");
        s->Add(aprobari + V->SuplimCols);
        s->Add(" FROM <owner>.OFERTA O ");
        s->Add("LEFT JOIN <owner>.NPART P ON COALESCE(O.Partener, 0) = P.Codpart AND COALESCE(TipBeneficiar, 0) = 0");
        s->Add("LEFT JOIN <owner>.NCLASEP CP ON COALESCE(O.CodClaseP, 0) = CP.CodClaseP AND COALESCE(TipBeneficiar, "
               "0) = 1");
        JoinComune(s);
        s->Add("LEFT JOIN <owner>.NJUDET J ON J.CodJudet = L.CodJudet");
        JoinMonedaSubunitAgent(s);
        // Joined through P, so an offer made for a partner class gets no contact person.
        s->Add("LEFT JOIN <owner>.NPERSCONTACT PC ON PC.CodPart = P.CodPart AND PC.CodPersC = O.CodPersC");
        s->Add("LEFT JOIN <owner>.DOCCARNETE C ON C.CODCARNET = O.CARNETDOC");
        s->Add("LEFT JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = O.USERID");
        // LAST_VALUE by default sees only up to the current row, so the window is widened to the
        // whole group to give the latest mail date. DISTINCT then leaves one row per document;
        // without it an offer would appear once for each mail sent.
        s->Add("LEFT JOIN ( SELECT DISTINCT CODDOC, TIPDOC, LAST_VALUE(DATA) OVER(PARTITION BY CODDOC, TIPDOC ORDER BY "
               "DATA ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING ) DATAEMAIL FROM <OWNER>.MAILURI ) MAIL "
               "ON MAIL.CODDOC = O.CODOFERTA AND MAIL.TIPDOC = O.TIPDOC" +
               V->SuplimJoins);
        s->Add(" WHERE O.TipDoc = " + I(tip) + filtru + filtruUser + ") b_PG ) OFE");
        if (ext)
        {
            // Joined outside OFE because the X columns are selected on that level. The left join
            // keeps offers that have no extra data. The lookup joins are built from the same
            // column and type lists as the select, so the two have to stay in step.
            String j = " LEFT OUTER JOIN <OWNER>.OFERTAEXT X ON X.CODOFERTA = OFE.CODOFERTA ";
            AdaugaTableLegaturi(&Coloane_OfertaExtC, &TipColoane_OfertaExtC, j);
            s->Add(j);
        }
        s->Add(") a_PG");
    }
    else if (nume == "ViewMicImport" || nume == "ViewMicActualeF" || nume == "ViewMicPeObiect")
    {
        const bool import = nume == "ViewMicImport", peObiect = nume == "ViewMicPeObiect";
        // These smaller lists offer only documents marked Operat and not cancelled, unlike the
        // large views, which show all of them.
        const String filtru = "  AND O.Anulat = 0 AND O.Operat = 1" + filtruSub;
        const String nri = import ? String("NRI, ") : String();
        s->Add("SELECT CODOFERTA, TIPDOC, ANULAT, BLOCAT, OPERAT, NRDOC, DATASTART, DATAEND, " + nri +
               "PARTENER, AN, LUNA, OBS, MONEDA, CODLOCATIE, SUBUNITATEA, CODFISCAL, USERID, DATACREARE, DEN_PART, "
               "DEN_MONEDA, DEN_LOCALIT, SUBUNITATEDOC, SEDIU, NUMEAGENT" +
               String(peObiect ? ", DENUMIRE, PRET, CODOBIECT, CANTMIN" : ""));
        s->Add("FROM ( ");
        s->Add(" SELECT O.CODOFERTA, O.TIPDOC, O.ANULAT, O.BLOCAT, O.OPERAT, O.NRDOC, O.DATASTART, O.DATAEND, " +
               String(import ? "O.NRI, " : "") +
               "O.PARTENER, O.AN, O.LUNA, O.OBS, O.MONEDA, O.CODLOCATIE, O.SUBUNITATEA, O.CODFISCAL, O.USERID, "
               "O.DATACREARE, P.Den_Part, M.Den_Moneda, L.Den_Localit, S.DEN_SUBUNIT SUBUNITATEDOC, SED.OBS SEDIU,");
        // The price is given for the line's unit with the markup included: 2 at a Paritate of 12
        // and a markup of 10 gives 2 * 12 * 110 / 100 = 26.4. The discount is not part of it.
        if (peObiect)
            s->Add("OBJ.Denumire, o1.codobiect, o1.cantmin, O1.Pret * U.Paritate * (100 + COALESCE(O1.ProcAdaos,0)) / "
                   "100 PRET,");
        s->Add("CASE WHEN A.CodPers = 0 THEN A.Nume WHEN A.CodPers > 0 THEN (A.NUME||' '||A.PRENUME)" + vc +
               " END NUMEAGENT");
        s->Add(" FROM <owner>.OFERTA O ");
        if (peObiect)
        {
            // One row for each offer line from here on, so the same CODOFERTA can come back
            // several times.
            s->Add("INNER JOIN <owner>.OFERTA1 O1 ON O1.CodOferta = O.CodOferta");
            s->Add("INNER JOIN <owner>.NARTOBJ OBJ ON OBJ.CodObiect = O1.CodObiect");
            s->Add("LEFT JOIN <owner>.NUM1 U ON U.CodUM1 = O1.UMSec");
        }
        s->Add("LEFT JOIN <owner>.NPART P ON P.Codpart = O.Partener");
        JoinComune(s);
        JoinMonedaSubunitAgent(s);
        // The import list shows the type asked for in TipOfe; the others show the module's own
        // type.
        s->Add(" WHERE O.TipDoc = " + I(import ? TipOfe : tip) + filtru + filtruUser);
        if (import)
            s->Add(") d_PG");
        else if (peObiect)
        {
            // CodObjArt holds an article code when MatGeneric is set, and then all the article's
            // objects match; otherwise it is the code of one object. The condition goes before the
            // bracket closes because OBJ and O1 exist only inside it.
            s->Add(MatGeneric ? " and OBJ.CodArticol = " + I(CodObjArt) : " and O1.CodObiect = " + I(CodObjArt));
            s->Add(") d_PG");
            // The list is already narrowed to one article and repeats CODOFERTA, so no filter by
            // key is added.
            inchide = false;
        }
        else
        {
            // Only offers valid on the current date, both end days included.
            s->Add("       AND To_Date('" + FormatDateTime("dd.mm.yyyy", DataCurenta()) +
                   "','dd.mm.yyyy') BETWEEN O.DATASTART AND O.DATAEND");
            s->Add(") a_PG");
        }
    }
    else if (nume == "ViewMicPrOfeF")
    {
        TFormatSettings fs = FormatSettings();
        // A copy of the settings with a point as decimal sign, so the quantity below stays one
        // number in the SQL under any regional settings.
        fs.DecimalSeparator = '.';
        s->Add("SELECT NRDOC, NRI, DATASTART, DATAEND, CODMONEDA, Den_Part, Simbol, SUBUNITATEDOC, Denumire, pret, "
               "zilel");
        s->Add("FROM ( ");
        s->Add(" SELECT O.NRDOC, O.NRI, O.DATASTART, O.DATAEND, M.CodMOneda, P.Den_Part, M.Simbol, S.DEN_SUBUNIT "
               "SUBUNITATEDOC, OBJ.Denumire, O1.pret, o1.zilel ");
        s->Add(" FROM <owner>.OFERTA O ");
        s->Add("INNER JOIN <owner>.OFERTA1 O1 ON O1.CodOferta = O.CodOferta");
        s->Add("INNER JOIN <owner>.NARTOBJ OBJ ON OBJ.CodObiect = O1.CodObiect");
        s->Add("LEFT JOIN <owner>.NPART P ON P.Codpart = O.Partener");
        s->Add("LEFT JOIN <owner>.NMONEDE M ON M.CodMoneda = O.Moneda");
        s->Add("LEFT JOIN <owner>.NSUBUNIT S ON S.CODSUBUNIT = O.SUBUNITATEA");
        s->Add(" WHERE O.TipDoc = 51");
        s->Add("   AND O.Anulat = 0 AND O.Operat = 1");
        s->Add(filtruUser);
        // Validity is judged on DataRef, not on today, with both end days included.
        s->Add("   AND To_Date('" + FormatDateTime("dd.mm.yyyy", DataRef) +
               "','dd.mm.yyyy') BETWEEN O.DATASTART AND O.DATAEND");
        s->Add("   AND O1.CodObiect = " + I(CodObjArt));
        // Keeps the lines whose minimum is reached by the quantity asked for: with CantMin 10,
        // minimums of 5 and 10 match and 20 does not.
        s->Add("   AND O1.CantMin <= " + FormatFloat("0.#####", QlvRound(CantMin, 5), fs));
        s->Add(filtruSub);
        s->Add(") a_PG");
        // This list does not select CODOFERTA, so the filter by key would have no column to work
        // on.
        inchide = false;
    }
    else if (nume == "v_lista_oferte")
    {
        s->Add("SELECT O.CODOFERTA, O.TIPDOC, O.NRDOC, O.ANULAT, O.OPERAT, O.BLOCAT, O.An, O.Luna");
        s->Add("FROM ");
        s->Add("  <owner>.Oferta O ");
        // The offer's code comes from a function of the database package. In PostgreSQL it is read
        // as a table with the column QUELVAR_RESULT, in the other dialect it is called directly.
        s->Add(Quelvar_POSTGRES ? String("  WHERE O.CodOferta = (SELECT pkg_globals_GET_RECID_DOC_LISTARE.QUELVAR_RESULT "
                                         "FROM pkg_globals_GET_RECID_DOC_LISTARE(NULL,NULL))")
                                : String("  WHERE O.CodOferta = <owner>.pkg_globals.GET_RECID_DOC_LISTARE"));
        // Leaves before the closing step: the statement has its own WHERE already, so a second one
        // would not be valid.
        return;
    }
    else
        return;
    if (inchide)
    {
        // The single-row statement is copied before the placeholder is added, so it carries only
        // the key condition. The order of these two lines must stay.
        V->SQLFilteredByPK()->SetText(s->Text() + " WHERE CODOFERTA = <pk_code>");
        s->Add(" <where_filter>");
    }
}
