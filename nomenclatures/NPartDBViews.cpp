// The partner module's views: the partner browse and lookups, locations, fiscal codes, contacts and the supplier
// balances, with the text each builds in both dialects.
#include "nomenclatures/NPartDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

namespace
{
const String CR("\n");

// Reads a numeric setting and gives 0 when there is no constants holder, so tests such as KI(...)
// == 1 then count as switched off. The same default makes FaraStrategici treat strategic partners
// as not included.
int64_t KI(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// Creates and registers one view with the settings the module shares. An empty sql is a
// placeholder: the text then comes from the OnCustomizeSqlText handler set in CreeazaViews.
// Adding, viewing, editing and deleting are switched on here, so a read-only view has to call
// SetEditMode again afterwards.
TQlvDBDataViewInfo *View(TDBPart *m, TQlvDBTable *t, const char *name, const String &caption, const String &sql,
                         const char *pachet = "PKG_NOMPART", const char *drept = "PARTENERI")
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(name);
    v->SetCaption(caption);
    v->Package = pachet;
    v->PermissionName = drept;
    v->ViewMode = vmQuery;
    v->SQL()->SetText(sql);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(t);
    return v;
}

// Appends the columns in the order given and does not clear what the view already has. A name in
// ascunse hides a column only when it is spelled as in cols; a name that matches nothing there is
// ignored without notice.
void Coloane(TQlvDBDataViewInfo *v, std::initializer_list<std::pair<const char *, const char *>> cols,
             std::initializer_list<const char *> ascunse = {})
{
    for (const auto &[f, titlu] : cols)
    {
        TQlvDBViewColumnDef c;
        c.FieldName = f;
        c.Title = titlu;
        for (const char *a : ascunse)
            if (String(a) == String(f))
                c.Visible = false;
        v->Columns.push_back(c);
    }
}

// Strategic partners stay out unless the firm includes them or the user may see them.
bool FaraStrategici()
{
    // True tells the caller to append its own STRATEGIC = 0 condition. Either the setting or the
    // permission is enough to lift it. The callers wrap the column in COALESCE, so a partner with
    // a null flag counts as not strategic.
    return KI("InclusivStrategici") != 1 && !AccesGranted("PARTSTRATEGICI");
}

String Cod(int64_t v)
{
    return IntToStr(v);
}

// Gives the schema prefix for the task table. The fallbacks end in a dot because CustomizeSql
// writes the table name settask directly behind the result.
String SkemaTaskuri()
{
    if (TKConst *k = NVLKConst(nullptr))
        return k->SkemaTaskuri(false);
    // without a constants holder, the holder's rule: on PostgreSQL the tasks live in the firm's own schema
    if (Quelvar_POSTGRES && Qlv32_MainSQLConnection && !Qlv32_MainSQLConnection->Admin().isEmpty())
        return Qlv32_MainSQLConnection->Admin() + ".";
    return "QLVADMIN.";
}

// Turns the working month into a single running number, so that months compare correctly across
// years: December 2023 gives 2023 * 12 + 12 = 24288 and January 2024 gives 24289. The SQL applies
// the same formula to ANSTART and LUNASTART, and the two must stay alike.
String LunaLucru()
{
    const TAnLuna l = fg_AnLuna_Lucru();
    return IntToStr(int64_t(l.An) * 12 + l.Luna);
}

// The last day of the working month, as an SQL date.
String UltimaZiLucru()
{
    const TAnLuna l = fg_AnLuna_Lucru();
    // Takes the first day of the next month and lets SQL subtract one day, which avoids working
    // out month lengths and leap years. December 2024 becomes 01.01.2025 minus 1, that is
    // 31.12.2024; February 2024 becomes 01.03.2024 minus 1, that is 29.02.2024.
    const int an = l.Luna == 12 ? l.An + 1 : l.An, luna = l.Luna == 12 ? 1 : std::max(1, l.Luna + 1);
    return "(to_date('01." + String::number(luna).rightJustified(2, '0') + "." + String::number(an) +
           "', 'dd.mm.yyyy') - 1)";
}

// Switches for SelectParteneri. With the defaults it builds the full select that Make_Sql_Views
// uses; CustomizeSql sets the flags for the commission, mail and task lookups.
struct Optiuni
{
    bool faraMasca = false;    // the fiscal code is never masked
    bool agenti = false;       // the agents' columns: no INACTIV, DATAADAUGARII, prices, bank, ...
    bool faraSplitGdpr = false;
    bool email = false;
};
} // namespace

// The partner select with the monthly record in force, the main fiscal code, the registered office and the names
// the lookups show; the supplementary columns and joins of the view go in their places.
static String SelectParteneri(TDBPart *m, TQlvDBDataViewInfo *V, const Optiuni &o)
{
    // Builds the text in a fixed order: columns, joins, then an open WHERE. The result ends in a
    // condition, so a caller may append " AND ..." to it directly; a GROUP BY or ORDER BY added at
    // the end here would break that.
    const bool gdpr = o.faraMasca || AccesGranted("PERSGDPR");
    const String lunaLucru = IntToStr(int64_t(fg_AnLuna_Lucru().An) * 12 + fg_AnLuna_Lucru().Luna);
    String cf = "CF.CODFISCAL";
    // Without the right, the code of a partner with PERSOANAFIZICA = 1 becomes asterisks plus a
    // space and keeps its length: 13 characters turn into 12 asterisks and one space. Other
    // partners, and rows with no code, pass through unchanged.
    if (!gdpr)
        cf = "CASE WHEN COALESCE(P.PERSOANAFIZICA, 0) = 1 AND CF.CODFISCAL IS NOT NULL THEN "
             "RPAD('*', LENGTH(CF.CODFISCAL) - 1, '*') || ' ' ELSE CF.CODFISCAL END";
    String s = "SELECT P.CODPART, P.DEN_PART, P.CODEXTERN, P.CODINTERN, P.CODMONEDA, P.BLOCAT, ";
    if (!o.agenti)
        s += "P.INACTIV, ";
    // The monthly record takes precedence over the partner's own terms, but by two different
    // rules. A payment term of 0 in the month is kept, since COALESCE replaces only null. A
    // discount of 0 counts as not set: with 0 in the month and 5 on the partner, the result is 5.
    s += "P.TIPPARTENER, P.COLDISCOUNT, P.INFOBLOCAT, P.AUTORIZATIE, COALESCE(P.PersoanaFizica, 0) AS PersoanaFizica, "
         "P.Strategic, " +
         String(o.faraSplitGdpr ? "" : "P.SplitTVA, ") +
         "P.Obs, P.CODCLASA, P.EXPIRAREAUTORIZ, P.TVALAINCASARE, P.MAJORARI, P.CodResponsabil, P.RegCom, "
         "COALESCE(P.Lead, 0) AS Lead, P.IESCUCOMANDA, " +
         String(o.agenti ? "" : "P.DATAADAUGARII, ") +
         "COALESCE(L.SCADENTAC, P.SCADENTAC) AS SCADENTAC, COALESCE(L.SCADENTAV, P.SCADENTAV) AS SCADENTAV, "
         "CASE WHEN COALESCE(L.DISCOUNT, 0) = 0 THEN P.DISCOUNT ELSE L.DISCOUNT END AS DISCOUNT, "
         "CF.COD_CODFISCAL, " +
         cf + " AS CODFISCAL, S.CODAGENT, LO.DEN_LOCALIT, J.Den_Judet, J.SIMBAUTO, T.DEN_TARA, T.STATCOMUNITAR, ";
    if (!o.agenti)
        s += "CP.CODCATPRET, CP.TIP AS TIPCATPRET, CP.DENUMIRE AS DEN_CATPRET, ";
    s += "C.SIMBOL AS SIMBOLCLASA, RS.PRENUME || ' ' || RS.NUME AS ResponsabilSrv, AG.PRENUME || ' ' || AG.NUME AS Agent, "
         "CAST(NULL AS VARCHAR(100)) AS DenCampanie, ";
    // The two forms must yield the same column names from different sources. The agents' form
    // reads turnover, staff and one activity domain from the partner itself; the other reads them
    // from the CRM record and joins the names of its several domains into one string. Each alias
    // used here needs its join further down, DA for the first form and CRM and B for the second.
    if (o.agenti)
        s += "P.CifraAfaceri, P.NrAngajati, DA.DENUMIRE AS DenDomeniuAct, " + SQL_GetPartActivit("P.CODPART") +
             " AS ActivitProprie, ";
    else
        s += "CRM.CifraAfaceri, CRM.NrAngajati, (SELECT " + SQL_STRAGG3200("D.DENUMIRE") +
             " FROM <OWNER>.NPARTDOMACT ND, <OWNER>.DOMENIIACT D WHERE ND.CODDOMENIUACT = D.CODDOMENIUACT AND "
             "ND.CODPART1CRM = CRM.CODPART1CRM) AS DenDomeniuAct, CAST(NULL AS VARCHAR(100)) AS ActivitProprie, "
             "CASE WHEN " +
             SQL_BITAND("COALESCE(P.TIPPARTENER, 0)", "64") +
             " = 64 THEN 1 ELSE 0 END AS InstP, 0 AS Liber, CASE COALESCE(P.PersoanaFizica, 0) WHEN 0 THEN "
             "'Persoana juridica' WHEN 1 THEN 'Persoana fizica' WHEN 2 THEN 'Distribuitor' WHEN 3 THEN "
             "'Persoana afiliata' END AS TipPartPers, P.ZILELIVRARE, P.SAFT_EXPORT, B.CONTBANCA, ";
    if (o.email)
        s += "(SELECT " + SQL_STRAGG3200("E.EMAIL") +
             " FROM <OWNER>.NAGENDA E WHERE E.CODPART = P.CODPART AND E.EMAIL IS NOT NULL) AS EMAIL, ";
    if (!o.faraSplitGdpr)
        s += "P.GDPR, ";
    // This exact text is also an anchor: Make_Sql_Views and CustomizeSql look for it with
    // StringReplace to insert PART_EMAIL and Liber. If it is reworded here without changing them,
    // the replacement finds nothing and those columns silently disappear.
    s += "P.CODPART AS CODPART_";
    if (V && !V->SuplimCols.isEmpty())
        s += ", " + V->SuplimCols;
    if (V == m->ViewMare)
        s += m->ColoaneExtensie;
    // Both dialects look for the latest NPART1 record that starts no later than the working month.
    // With records from 01.2024 and 06.2024 and working month 04.2024, the January one applies.
    // PostgreSQL picks it by key, taking the higher CODNPART1 when two start in the same month;
    // the other form matches on the greatest month number.
    s += CR + "FROM <OWNER>.NPART P" + CR;
    // the monthly record in force in the working month
    if (Quelvar_POSTGRES)
        s += "LEFT JOIN <OWNER>.NPART1 L ON L.CODNPART1 = (SELECT X.CODNPART1 FROM <OWNER>.NPART1 X WHERE X.CODPART = "
             "P.CODPART AND X.ANSTART * 12 + X.LUNASTART <= " +
             lunaLucru + " ORDER BY X.ANSTART * 12 + X.LUNASTART DESC, X.CODNPART1 DESC LIMIT 1)" + CR;
    else
        s += "LEFT JOIN <OWNER>.NPART1 L ON L.CODPART = P.CODPART AND L.ANSTART * 12 + L.LUNASTART = (SELECT "
             "MAX(X.ANSTART * 12 + X.LUNASTART) FROM <OWNER>.NPART1 X WHERE X.CODPART = P.CODPART AND X.ANSTART * 12 + "
             "X.LUNASTART <= " +
             LunaLucru() + ")" + CR;
    // Outer joins keep partners that lack a fiscal code, an office or a class. The office is the
    // active NAGENDA row of type 0 with bit 4 set in SEDIUSOCIAL, and it also supplies the
    // locality, county, country and agent. One row per partner depends on there being a single
    // main fiscal code and a single such office.
    s += "LEFT JOIN <OWNER>.NPARTCODFISC CF ON CF.CODPART = P.CODPART AND CF.PRINCIPAL = 1" + CR +
         "LEFT JOIN <OWNER>.NAGENDA S ON S.CODPART = P.CODPART AND COALESCE(S.TIP, 0) = 0 AND " +
         SQL_BITAND("COALESCE(S.SEDIUSOCIAL, 0)", "4") + " = 4 AND COALESCE(S.INACTIV, 0) = 0" + CR +
         "LEFT JOIN <OWNER>.NLOCALIT LO ON LO.CODLOCALIT = S.CODLOCALIT" + CR +
         "LEFT JOIN <OWNER>.NJUDET J ON J.CODJUDET = LO.CODJUDET" + CR +
         "LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = LO.CODTARA" + CR +
         "LEFT JOIN <OWNER>.NCATPRET CP ON CP.CODCATPRET = P.CODCATEGPRET" + CR +
         "LEFT JOIN <OWNER>.NCLASEP C ON C.CODCLASEP = P.CODCLASA" + CR +
         "LEFT JOIN <OWNER>.NPERS RS ON RS.CODPERS = P.CODRESPONSABIL" + CR +
         "LEFT JOIN <OWNER>.NPERS AG ON AG.CODPERS = S.CODAGENT" + CR;
    // The CRM record must be valid on the last day of the working month, so for March one that
    // ended on the 15th is passed over while one with no end date qualifies. MAX and MIN on the
    // keys reduce several candidates to one, which keeps the partner from being repeated.
    if (o.agenti)
        s += "LEFT JOIN <OWNER>.DOMENIIACT DA ON DA.CODDOMENIUACT = P.CODDOMENIUACT" + CR;
    else
        s += "LEFT JOIN <OWNER>.NPART1CRM CRM ON CRM.CODPART1CRM = (SELECT MAX(Y.CODPART1CRM) FROM <OWNER>.NPART1CRM Y "
             "WHERE Y.CODPART = P.CODPART AND Y.DATASTART <= " +
             UltimaZiLucru() + " AND (Y.DATAEND IS NULL OR Y.DATAEND >= " + UltimaZiLucru() + "))" + CR +
             "LEFT JOIN <OWNER>.NPARTB B ON B.CODPARTB = (SELECT MIN(Z.CODPARTB) FROM <OWNER>.NPARTB Z WHERE "
             "Z.CODPART = P.CODPART AND Z.IMPLICIT = 1)" +
             CR;
    if (V && !V->SuplimJoins.isEmpty())
        s += V->SuplimJoins + CR;
    if (V == m->ViewMare && KI("ViewMareNomPartExt") == 1 && !m->ColoaneExtensie.isEmpty())
    {
        // The extension columns are free text, so the aliases they mention decide which joins are
        // needed. The search includes the leading space, which means an alias written straight
        // after a comma or bracket is not recognised.
        if (m->ColoaneExtensie.contains(" PD."))
            s += "LEFT JOIN <OWNER>.NPARTDET PD ON PD.CODNPARTDET = (SELECT MIN(Q.CODNPARTDET) FROM <OWNER>.NPARTDET Q "
                 "WHERE Q.CODPART = P.CODPART)" +
                 CR;
        if (m->ColoaneExtensie.contains(" PXT."))
            s += "LEFT JOIN <OWNER>.NPARTEXT PXT ON PXT.CODPART = P.CODPART" + CR;
    }
    // The constant condition lets the optional ones that follow, and those CustomizeSql appends
    // after the return, start with AND.
    s += " WHERE 1=1 ";
    if (m->ClasaPart > 0)
        s += " AND P.CODCLASA = " + Cod(m->ClasaPart);
    // An empty TMP_CLASEPDEDICATE means no restriction by class. Once it holds rows, partners of
    // the listed classes remain, together with those that have no class.
    s += " AND (P.CODCLASA IS NULL OR NOT EXISTS (SELECT 1 FROM TMP_CLASEPDEDICATE) OR P.CODCLASA IN (SELECT CODCLASEP "
         "FROM TMP_CLASEPDEDICATE))";
    if (FaraStrategici())
        s += " AND COALESCE(P.STRATEGIC, 0) = 0";
    return s;
}

// Fills the text of ViewMare, ViewMic and ViewMicAll when their customize event fires, so the
// working month, the rights and ClasaPart are those of that moment. The select is wrapped as x so
// that filters can name result columns, such as DEN_LOCALIT, without knowing the table aliases
// inside.
void TDBPart::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    V->AreColoaneSuplimentare = true;
    String s = SelectParteneri(this, V, Optiuni{});
    String x = "SELECT * FROM (" + s + ") x ";
    if (V == ViewMic)
    {
        // ViewMic leaves out inactive partners, which uses up the WHERE of the x level. The
        // further wrapper y gives the filter and key conditions a level with no WHERE of its own.
        s = "SELECT * FROM (" + s + ") x WHERE COALESCE(x.INACTIV, 0) = 0";
        // The anchor is still found after the wrapping because the inner select is carried along
        // as plain text. The new column goes right behind CODPART_, ahead of any supplementary
        // columns.
        s = StringReplace(s, "P.CODPART AS CODPART_", "P.CODPART AS CODPART_, (SELECT " + SQL_STRAGG3200("E.EMAIL") +
                                                          " FROM <OWNER>.NAGENDA E WHERE E.CODPART = P.CODPART AND "
                                                          "E.EMAIL IS NOT NULL) AS PART_EMAIL");
        V->SQL()->SetText("SELECT * FROM (" + s + ") y <WHERE_filter>");
        V->SQLFilteredByPK()->SetText("SELECT * FROM (" + s + ") y WHERE CodPart=<pk_code>");
        V->SQLFiltered = true;
        return;
    }
    V->SQL()->SetText(x + " <WHERE_filter>");
    V->SQLFilteredByPK()->SetText(x + " WHERE CodPart=<pk_code>");
    V->SQLFiltered = true;
}

// Chooses the text by comparing V with the module's view pointers; a view that matches none is
// left as it was. The fiscal code, contact and location texts embed Part_Curent_CF, PART_CURENT
// and Part_Curent_Locatii as numbers, so these must be set before the event fires. The balance
// text likewise takes its date, subunit and currency at that moment.
void TDBPart::CustomizeSql(TQlvDBDataViewInfo *V)
{
    // Sets the list text and the single-record text from one common select, so both return the
    // same columns. The suffixes must suit the end of s: WHERE tokens if it has no outer WHERE
    // yet, AND tokens if it has one.
    auto keyed = [V](const String &s, const String &lista, const String &cheie)
    {
        V->SQL()->SetText(s + lista);
        V->SQLFilteredByPK()->SetText(s + cheie);
        V->SQLFiltered = true;
    };
    if (V == ViewMicComisionari || V == ViewMicMailuri || V == ViewMicTask)
    {
        // The commission lookup keeps the masking and the SplitTVA and GDPR columns; the mail and
        // task lookups go without them. The mail lookup alone adds the collected e-mail addresses.
        Optiuni o;
        o.agenti = true;
        o.faraMasca = V != ViewMicComisionari;
        o.faraSplitGdpr = V != ViewMicComisionari;
        o.email = V == ViewMicMailuri;
        String s = SelectParteneri(this, V, o);
        if (V == ViewMicComisionari && KI("PartComisionar") == 1)
            s += " AND " + SQL_BITAND("COALESCE(P.TIPPARTENER, 0)", "16") + " = 16";
        // Liber is 0 when the partner's responsible person has a task that is neither deleted nor
        // done, and 1 otherwise. A partner with no responsible person also gets 1, since the
        // comparison with null finds no task. The agents' form has no Liber of its own, so the
        // name does not clash.
        if (V == ViewMicTask)
            s = StringReplace(s, "P.CODPART AS CODPART_",
                              "CASE WHEN EXISTS (SELECT 1 FROM " + SkemaTaskuri() +
                                  "settask TK WHERE TK.CODPERS = P.CODRESPONSABIL AND COALESCE(TK.STERS, 0) = 0 AND "
                                  "COALESCE(TK.DONE, 0) = 0) THEN 0 ELSE 1 END AS Liber, P.CODPART AS CODPART_");
        keyed("SELECT * FROM (" + s + ") x ", "<WHERE_filter>", "WHERE CodPart=<pk_code>");
    }
    else if (V == ViewMicLeads)
    {
        const String s = "SELECT * FROM <OWNER>.v_npart_leads WHERE COALESCE(LEAD, 0) = 1" +
                         String(ClasaPart > 0 ? " AND CODCLASA = " + Cod(ClasaPart) : String()) +
                         String(FaraStrategici() ? " AND COALESCE(STRATEGIC, 0) = 0" : "");
        keyed(s, " <and_filter>", " and CodPart=<pk_code>");
    }
    else if (V == ViewMicProducatori)
    {
        // TIPPARTENER is a set of bits: a value of 20 has both 16 and 4 and so passes this test
        // and the commission one. The row with codpart 0 stays regardless of the type and
        // strategic tests. The brackets around the OR are needed so that the filter appended with
        // AND applies to both sides.
        const String s = "Select * from  <OWNER>.v_npart WHERE (" + SQL_BITAND("COALESCE(TIPPARTENER, 0)", "4") +
                         " = 4" + String(FaraStrategici() ? " AND COALESCE(STRATEGIC,0) = 0" : "") + " or codpart = 0) ";
        keyed(s, " <AND_FILTER>", " AND CodPart =<pk_code>");
    }
    else if (V == ViewAccounts || V == ViewLeads)
    {
        const String s = String(V == ViewAccounts ? "select * from <OWNER>.v_npart WHERE 1 = 1"
                                                  : "select * from <OWNER>.v_npart_leads WHERE COALESCE(LEAD, 0) = 1") +
                         String(FaraStrategici() ? " AND COALESCE(STRATEGIC, 0) = 0" : "");
        keyed(s, " <AND_FILTER>", " AND CodPart =<pk_code>");
    }
    else if (V == ViewMicCodFisc)
        V->SQL()->SetText("SELECT COD_CODFISCAL,CODPART,CODFISCAL,PRINCIPAL FROM <OWNER>.NPARTCODFISC WHERE CODPART = " +
                          Cod(Part_Curent_CF) + " ORDER BY PRINCIPAL DESC");
    else if (V == ViewMicContact)
        V->SQL()->SetText(
            "SELECT CODPART, CODPERSC, NUME, PRENUME, TELEFON, EMAIL, FUNCTIE FROM <OWNER>.NPERSCONTACT WHERE TIP = 1 "
            "AND CODPART = " +
            Cod(PART_CURENT));
    else if (V == ViewMicLocatiiPart)
    {
        // Lists the active locations of type 0 with bit 1 set in SEDIUSOCIAL. Their payment term
        // comes from the latest NAGENDA1 record up to the working month and is null if none
        // exists. The EXPTIP CASE has no ELSE, so a code outside its list, such as 8, also shows
        // as null.
        const String s =
            "SELECT A.CODAGENDA, A.Obs, A.CODAGENT, A.SEDIUSOCIAL, A.TranspClient, " +
            SQL_GetAdresa("A.SECTOR, A.STRADA, A.NR1, A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, A.CODPOSTAL") +
            " AS ADRESALOCATIE, L.DEN_LOCALIT, AG.NUME || '  ' || AG.PRENUME AS AGENTIMPLICIT, A.CodPart, "
            "A.COD_CODFISCAL, A.TIP, A.CODCORESP, CF.CODFISCAL, A.CODCLIENT, A.IDSEDIU, A.GESTLIVRARE, A.EMAIL, "
            "A.Codtraseu, COALESCE(T.SIMBAUTO, 'RO') AS Tara, COALESCE(T.STATCOMUNITAR, 0) AS UE, (SELECT N1.SCADENTAV "
            "FROM <OWNER>.NAGENDA1 N1 WHERE N1.CODAGENDA = A.CODAGENDA AND N1.ANSTART * 12 + N1.LUNASTART <= " +
            IntToStr(int64_t(fg_AnLuna_Lucru().An) * 12 + fg_AnLuna_Lucru().Luna) +
            " ORDER BY N1.ANSTART * 12 + N1.LUNASTART DESC, N1.CODAGENDA1 DESC " + SQL_WhereRowNum_Maxim("1") +
            ") AS ScadentaVSediu, CASE COALESCE(A.EDI_EXPTIP, 0) WHEN 0 THEN 'nedefinit' WHEN 1 THEN "
            "'XML_DOCXCHANGE' WHEN 2 THEN 'XML_TECNET' WHEN 3 THEN 'XML_EDINET' WHEN 4 THEN 'XML_DOCXCHANGE_EXTINS' "
            "WHEN 5 THEN 'XML_EXPERT_SUPPLIER' WHEN 6 THEN 'XML_DOCXCHANGE_EXTINS(2)' WHEN 7 THEN "
            "'XML_DOCXCHANGE_EXTINS(3)' WHEN 9 THEN 'XML_IATA' END AS EXPTIP" +
            CR + "FROM <OWNER>.NAGENDA A" + CR + "LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT" + CR +
            "LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = L.CODTARA" + CR +
            "LEFT JOIN <OWNER>.NPERS AG ON AG.CODPERS = A.CODAGENT" + CR +
            "LEFT JOIN <OWNER>.NPARTCODFISC CF ON CF.COD_CODFISCAL = A.COD_CODFISCAL" + CR +
            "WHERE A.CODPART = " + Cod(Part_Curent_Locatii) + " AND A.TIP = 0 AND COALESCE(A.INACTIV, 0) = 0 AND " +
            SQL_BITAND("COALESCE(A.SEDIUSOCIAL, 0)", "1") + " = 1";
        // The key here is the location's CodAgenda, not CodPart, because one partner can have
        // several locations.
        keyed("SELECT * FROM (" + s + ") x ", "<WHERE_filter>", "WHERE CodAgenda=<pk_code>");
    }
    else if (V == ViewPromoOf)
    {
        // Outside PostgreSQL the database view supplies the rows and Part_Curent_Locatii is not
        // put into the text; the rest of this branch builds the PostgreSQL form.
        if (!Quelvar_POSTGRES)
        {
            V->SQL()->SetText("SELECT * FROM  <OWNER>.V_LOCATIIPART_PROMOOF");
            return;
        }
        String s = "SELECT A.CODAGENDA, A.Obs, A.CODAGENT, A.SEDIUSOCIAL, A.TranspClient, " +
                   SQL_GetAdresa("A.SECTOR, A.STRADA, A.NR1, A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, A.CODPOSTAL") +
                   " AS ADRESALOCATIE, L.DEN_LOCALIT, AG.NUME || ' ' || AG.PRENUME AS AGENTIMPLICIT, A.CodPart" + CR +
                   "FROM <OWNER>.NAGENDA A LEFT JOIN <OWNER>.NLOCALIT L ON L.CODLOCALIT = A.CODLOCALIT" + CR +
                   "LEFT JOIN <OWNER>.NPERS AG ON AG.CODPERS = A.CODAGENT" + CR + "WHERE A.CODPART = " +
                   Cod(Part_Curent_Locatii) + " AND A.TIP = 0 AND " + SQL_BITAND("COALESCE(A.SEDIUSOCIAL, 0)", "1") +
                   " = 1 AND (SELECT R.QUELVAR_RESULT FROM <OWNER>.PKG_NOMPART_TIPSERVIRE_LOCATII_OK(NULL, "
                   "A.ModServire) R) = 1";
        // With a partner chosen, an extra row with CODAGENDA 0 stands for all its locations. UNION
        // ALL matches by position, so its nine values must follow the nine columns above in
        // number, order and type.
        if (Part_Curent_Locatii != 0)
            s += CR + "UNION ALL SELECT 0, 'TOATE', 0, NULL, 0, '...nedefinit...', '...nedefinit...', "
                      "'...nedefinit...', " +
                 Cod(Part_Curent_Locatii);
        V->SQL()->SetText(s);
    }
    else if (V == VSoldDePlata)
    {
        // A non-blank reference is inserted into the SQL as it stands, so it must already be an
        // SQL date expression and not a bare date. With the 1900 default, only entries with no
        // DATADOC or one up to that day remain.
        const String ref = DatareferintaSoldPart.trimmed().isEmpty() ? String("to_date('01.01.1900', 'dd.mm.YYYY')")
                                                                      : DatareferintaSoldPart;
        const String luna = IntToStr(int64_t(fg_AnLuna_Lucru().An) * 12 + fg_AnLuna_Lucru().Luna);
        // Adds up the payments not marked STINSA. The outer COALESCE matters for an obligation
        // with no payments: SUM then gives null, which would turn the whole remainder into null.
        const String plati = "COALESCE((SELECT SUM(PL.VALOARE) FROM <OWNER>.PLATI1 PL WHERE PL.CODOBLIGPIF = O.CODOBLIGPIF "
                             "AND COALESCE(PL.STINSA, 0) = 0), 0)";
        // What is still owed: with REST 1000, DINCARETVA 190 and payments of 300, it is 510.
        const String rest = "(O.REST - COALESCE(O.DINCARETVA, 0) - " + plati + ")";
        // Shared by both halves of the union below, so each must define the aliases I, O, P and G.
        // The last part keeps obligations with something left, plus fully paid ones whose key is
        // in TMP_MANEVRA: REST 500 with payments of 500 gives 0 and shows only if it is listed
        // there.
        String cond = " AND I.OPERAT = 1 AND COALESCE(I.ANULAT, 0) = 0 AND I.AN * 12 + I.LUNA <= " + luna +
                      " AND COALESCE(P.BLOCAT, 0) = 0 AND (I.DATADOC IS NULL OR I.DATADOC <= " + ref +
                      ") AND COALESCE(O.ICONT, 0) NOT IN (6, 7) AND O.VALOARE >= 0 AND (" + rest +
                      " <> 0 OR (O.REST - " + plati +
                      " = 0 AND O.CODOBLIGPIF IN (SELECT CODUNIC FROM TMP_MANEVRA)))";
        // Zero limits the balances to the current subunit; another value adds no subunit
        // condition.
        if (SubunitateSoldPart == 0)
            cond += " AND I.SUBUNITATEA = " + Cod(g_Subunitate());
        // Zero is a valid currency code here, so a negative value is what stands for no currency
        // filter.
        if (MonedaSoldPart >= 0)
            cond += " AND G.MONEDA = " + Cod(MonedaSoldPart);
        // For SEMNIFICATIE 100 the obligation's CODDOC is the entry itself; for 130 it is a DVI
        // row, which leads to the entry through D.CODINTR. UNION ALL is essential: two debts of
        // 100 to one partner must add up to 200, while UNION would merge them into one. Amounts of
        // opposite sign may cancel, and the partner is then still listed with 0.
        const String s =
            "SELECT P.CODPART, P.DEN_PART, SUM(R.RESTPLATA) AS SOLD, SUM(R.RESTPLATA) AS SOLDINI, C.den_clasep" + CR +
            "FROM (SELECT O.CODPART, " + rest + " AS RESTPLATA FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, "
            "<OWNER>.INTRARI I, <OWNER>.NPART P WHERE O.SEMNIFICATIE = 100 AND G.CODGENERAL = O.CODGENERAL AND "
            "I.CODINTR = O.CODDOC AND P.CODPART = O.CODPART" +
            cond + CR + "UNION ALL SELECT O.CODPART, " + rest +
            " FROM <OWNER>.OBLIGPIF O, <OWNER>.GENERAL G, <OWNER>.DVI D, <OWNER>.INTRARI I, <OWNER>.NPART P WHERE "
            "O.SEMNIFICATIE = 130 AND G.CODGENERAL = O.CODGENERAL AND D.CODDVI = O.CODDOC AND I.CODINTR = D.CODINTR "
            "AND P.CODPART = O.CODPART" +
            cond + ") R" + CR + "JOIN <OWNER>.NPART P ON P.CODPART = R.CODPART" + CR +
            "LEFT JOIN <OWNER>.NCLASEP C ON C.CODCLASEP = P.CODCLASA" + CR + "WHERE 1 = 1" +
            String(FaraStrategici() ? " AND COALESCE(P.STRATEGIC, 0) = 0" : "") + CR +
            "GROUP BY P.CODPART, P.DEN_PART, C.den_clasep";
        keyed("SELECT * FROM (" + s + ") x WHERE 1 = 1", " <AND_FILTER> ", " AND CodPart =<pk_code>");
    }
}

// Creates the views and attaches their handlers. The table pointers are passed on by value, so
// NPartTable and AgendaTable must be set before this runs. The handlers compare their view with
// the member pointers, so a new view with generated text needs a member, a place in one of the
// handler loops and a branch in the matching builder.
void TDBPart::CreeazaViews()
{
    ViewMare = View(this, NPartTable, "ViewMare", "Parteneri : furnizori & clienti", String());
    ViewMare->Detailed = true;
    // The last list hides columns at first but keeps them defined in the view.
    Coloane(ViewMare,
            {{"DEN_PART", "Denumire"}, {"REGCOM", "Registru comertului"}, {"DEN_LOCALIT", "Localitate"},
             {"DEN_TARA", "Tara"}, {"CODFISCAL", "Cod Fiscal"}, {"CODEXTERN", "Cod extern"},
             {"CODINTERN", "Cod intern"}, {"AUTORIZATIE", "Autorizatie "}, {"SIMBAUTO", "Judet"},
             {"DEN_JUDET", "Den.Judet"}, {"CIFRAAFACERI", "Cifra de afaceri"},
             {"DENDOMENIUACT", "Domeniu de activitate"}, {"RESPONSABILSRV", "Responsabil service"},
             {"NRANGAJATI", "Numar de angajati"}, {"SIMBOLCLASA", "Clasa"}, {"OBS", "Observatii"}, {"AGENT", "Agent"},
             {"CONTBANCA", "Cont IBAN"}, {"ActivitProprie", "Activitati proprii"}, {"InstP", "Institutie publica"},
             {"INACTIV", "Inactiv"}, {"DATAADAUGARII", "Data adaugarii"}, {"TipPartPers", "Tip partener"}},
            {"AGENT", "CONTBANCA", "TipPartPers"});
    ViewMic = View(this, NPartTable, "ViewMic", "Parteneri", String());
    ViewMicAll = View(this, NPartTable, "ViewMicAll", "Parteneri", String());
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicAll})
        Coloane(v,
                {{"DEN_PART", "Denumire"}, {"REGCOM", "Registru comertului"}, {"DEN_TARA", "Tara"},
                 {"CODFISCAL", "Cod fiscal"}, {"SIMBOLCLASA", "Clasa"}, {"CODEXTERN", "Cod extern"},
                 {"CODINTERN", "Cod intern"}, {"DEN_LOCALIT", "Localitate"}, {"AUTORIZATIE", "Autorizatie "},
                 {"CIFRAAFACERI", "Cifra de afaceri"}, {"DENDOMENIUACT", "Domeniu de activitate"},
                 {"RESPONSABILSRV", "Responsabil service"}, {"NRANGAJATI", "Numar de angajati"},
                 {"DEN_JUDET", "Judet"}, {"AGENT", "Agent"}, {"LEAD", "Lead"}, {"DENCAMPANIE", "Campanie"},
                 {"OBS", "Observatii"}, {"ActivitProprie", "Activitati proprii"}, {"PersoanaFizica", "P.Fiz."},
                 {"DEN_CATPRET", "Categ.pret"}},
                {"AUTORIZATIE", "DEN_JUDET", "AGENT", "LEAD", "PersoanaFizica"});
    // Added to ViewMic alone, because Make_Sql_Views builds PART_EMAIL for that view only.
    ViewMic->Columns.push_back({"PART_EMAIL", "E-mail", 64, false});
    // a lookup whose list has not been read yet shows its partner's name from the server
    ViewMic->InfoDecodeTable = "NPART";
    // ViewMicAll does not filter out inactive partners, so it needs a column that tells them
    // apart.
    ViewMicAll->Columns.push_back({"INACTIV", "Inactiv"});
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicAll})
    {
        // The loop variable is captured by value, so each handler keeps its own view; a capture by
        // reference would outlive the loop variable.
        v->GetViewClosed = true;
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_Views(v); };
    }
    // Has its complete text here and is in neither handler loop, so neither builder changes it.
    ViewMicCont = View(this, NPartTable, "ViewMicCont", "Parteneri", "select * from <OWNER>.v_npart <where_filter>");
    ViewMicTask = View(this, NPartTable, "ViewMicTask", "Parteneri", String());
    ViewMicLeads = View(this, NPartTable, "ViewMicLeads", "Lead-uri", String());
    ViewMicMailuri = View(this, NPartTable, "ViewMicMailuri", "Parteneri", String());
    ViewMicComisionari = View(this, NPartTable, "ViewMicComisionari", "Comisionari", String());
    ViewMicProducatori = View(this, NPartTable, "ViewMicProducatori", "Parteneri", String());
    Coloane(ViewMicProducatori, {{"DEN_PART", "Denumire"}, {"CODFISCAL", "Cod fiscal"}, {"CODEXTERN", "Cod extern"},
                                 {"CODINTERN", "Cod intern"}, {"DEN_LOCALIT", "Localitate"}});
    // Accounts and leads are checked under their own permission names, while the package stays the
    // same as for partners.
    ViewAccounts = View(this, NPartTable, "ViewAccounts", "Parteneri", String(), "PKG_NOMPART", "ACCOUNTS");
    ViewLeads = View(this, NPartTable, "ViewLeads", "Parteneri: Lead-uri", String(), "PKG_NOMPART", "LEADS");
    ViewMicCodFisc = View(this, NPartTable, "ViewMicCodFisc", "Cod fiscal", String());
    // Clears the edit operations that View switched on, leaving a list to choose from.
    ViewMicCodFisc->SetEditMode({});
    Coloane(ViewMicCodFisc, {{"CODFISCAL", "Cod fiscal"}, {"PRINCIPAL", "Principal"}});
    ViewMicContact = View(this, NPartTable, "ViewMicContact", "Persoane de contact", String());
    ViewMicContact->SetEditMode({});
    Coloane(ViewMicContact, {{"NUME", "Nume"}, {"PRENUME", "Prenume"}, {"FUNCTIE", "Functie"},
                             {"TELEFON", "Telefon"}, {"EMAIL", "E-mail"}});
    // Locations are rows of the agenda, so these views use its table and package in place of the
    // partner ones.
    ViewMicLocatiiPart = View(this, AgendaTable, "ViewMicLocatiiPart", "Locatii", String(), "PKG_AGENDA");
    Coloane(ViewMicLocatiiPart,
            {{"OBS", "Sediul"}, {"SEDIUSOCIAL", "Util"}, {"DEN_LOCALIT", "Localitate"}, {"ADRESALOCATIE", "Adresa"},
             {"AGENTIMPLICIT", "Agent implicit"}, {"CODFISCAL", "CodFiscal"}, {"CODCLIENT", "Cod la client"},
             {"IDSEDIU", "ID"}, {"EMAIL", "E-mail"}, {"EXPTIP", "Tip export"}},
            {"EXPTIP"});
    ViewPromoOf = View(this, AgendaTable, "ViewPromoOf", "Locatii", String(), "PKG_AGENDA");
    Coloane(ViewPromoOf, {{"OBS", "Sediul"}, {"SEDIUSOCIAL", "S"}, {"DEN_LOCALIT", "Localitate"},
                          {"ADRESALOCATIE", "Adresa"}, {"AGENTIMPLICIT", "Agent implicit"}});
    for (TQlvDBDataViewInfo *v : {ViewMicLocatiiPart, ViewPromoOf})
        v->BeforeShowSearch = [this](TObject *, TDataSet *d)
        {
            // Copies the partner of the current row into the module's CodPart before the search is
            // shown. A missing, closed or empty data set resets it to 0, so the partner of an
            // earlier search does not linger.
            CodPart = d && d->Active() && !d->IsEmpty() ? d->FieldByName("CodPart")->AsLargeInt() : 0;
        };
    VSoldDePlata = View(this, NPartTable, "VSoldDePlata", "Sume de plata catre furnizori", String());
    VSoldDePlata->SetEditMode({});
    Coloane(VSoldDePlata, {{"DEN_PART", "Partener "}, {"DEN_CLASEP", "Clasa"}, {"SOLD", "Sold"}});
    // Shared by two events with different signatures, which is why BeforeShowSearch needs a small
    // adapter. It sets the number format if the Sold field exists, then calls the optional
    // FBeforeShowSoldPart hook even when there is no open data set.
    auto formatSold = [this](TDataSet *d)
    {
        if (d && d->Active())
            if (TField *f = d->FindField("Sold"))
                f->SetDisplayFormat("#,##0.00");
        if (FBeforeShowSoldPart)
            FBeforeShowSoldPart(this);
    };
    VSoldDePlata->BeforeShowSearch = [formatSold](TObject *, TDataSet *d) { formatSold(d); };
    VSoldDePlata->AfterFilterApplied = formatSold;
    // SQL_RecIdDocListare() is evaluated once, here, and its result becomes part of the fixed
    // text.
    V_LISTA_PART = View(this, NPartTable, "V_LISTA_PART", "Parteneri : furnizori & clienti",
                        "SELECT CodPART, DEn_Part FROM <OWNER>.NPART where CodPart = " + SQL_RecIdDocListare());
    V_LISTA_PART->SetEditMode({eoView, eoEdit});
    for (TQlvDBDataViewInfo *v : {ViewMicTask, ViewMicLeads, ViewMicMailuri, ViewMicComisionari, ViewMicProducatori,
                                  ViewAccounts, ViewLeads, ViewMicCodFisc, ViewMicContact, ViewMicLocatiiPart,
                                  ViewPromoOf, VSoldDePlata})
    {
        v->GetViewClosed = true;
        v->OnCustomizeSqlText = [this, v](TObject *) { CustomizeSql(v); };
    }
    // rows of blocked partners are drawn black on silver
    for (TQlvDBDataViewInfo *v : {ViewMicAll, ViewMicCont, ViewMicTask, ViewMicMailuri, ViewMicComisionari, ViewMic,
                                  ViewMicLeads})
        v->OnDrawACell = [](TObject *g, TCanvas *Canvas, const TRect &, int, TColumn *, uint32_t, bool &)
        {
            auto *grid = dynamic_cast<TCustomDBGrid *>(g);
            TDataSet *d = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
            // The presence of the Blocat field is tested first because the handler is shared by
            // views with different selects; a result without that column is drawn as usual.
            if (d && d->Active() && d->FindField("Blocat") && d->FieldByName("Blocat")->AsInteger() == 1 && Canvas)
            {
                // The brush fills the cell and the font colours the text, so a row with Blocat = 1
                // gets a black background with silver letters.
                Canvas->Brush()->SetColor(clBlack);
                Canvas->Font()->SetColor(RGB(192, 192, 192));
            }
        };
}
