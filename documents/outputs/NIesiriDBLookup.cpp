// The lookup and selection views through which other windows pick output documents: the generator's codes, every
// output of the user's subunits, outputs whose obligations are settled, outputs and transfers without transport,
// a partner's operated outputs, a partner's invoices, delivery notes with their invoicing state and outputs with
// open collections. Each writes its whole text when it opens, from the fields the calling window set.
#include "documents/outputs/NIesiriDB.h"

#include "documents/outputs/IesiriConst.h"

#include "session/ConstGlobals.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace
{
String Nr(int64_t v)
{
    return IntToStr(v);
}

// Sets the two texts of a view together: the one for the whole list and the one for the single row
// with a given key. Both should return the same columns, or a row read again by key would not fit
// the list.
void Text(TQlvDBDataViewInfo *v, const String &Sql, const String &SqlPK)
{
    v->SQL()->SetText(Sql);
    v->SQLFilteredByPK()->SetText(SqlPK);
}
} // namespace

// Creates the views, then attaches their handlers and grid columns. No SQL is written here: each
// text is built when its OnCustomizeSqlText fires, so filter fields set up to that moment count.
void TIesiriDB::CreeazaViewsLookup()
{
    auto view = [this](const char *Nume, const char *Drept, TQlvDBEditMode Mod, bool Filtrat, bool Pachet)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->ViewMode = vmQuery;
        v->PermissionName = Drept;
        v->SetEditMode(Mod);
        // Without Pachet a view gets neither the package nor IesTable, so it serves for picking
        // rows only.
        if (Pachet)
        {
            v->Package = "PKG_IESIRI";
            v->SetTable(IesTable);
        }
        v->Detailed = false;
        v->SQLFiltered = Filtrat;
        v->DecodeFromServerObj = true;
        return v;
    };
    const TQlvDBEditMode tot = {eoAdd, eoView, eoEdit, eoDelete};
    V_IESIRI_GENERATOR = view("V_IESIRI_GENERATOR", "IESIRIF", tot, true, true);
    // Overrides the Detailed = false that the helper gives to each view it makes.
    V_IESIRI_GENERATOR->Detailed = true;
    VMIC_IESIRI_LA_GRAMADA = view("VMIC_IESIRI_LA_GRAMADA", "LIVRDINNIRSTOC", {}, false, false);
    V_OBLIGATII_STINSE = view("V_OBLIGATII_STINSE", "DOCSTINGATOARE", {eoView, eoEdit, eoDelete}, true, true);
    V_OBLIGATII_STINSE->SetCaption("Documente de iesire care creaza sold");
    ViewMicPtTransp = view("ViewMicPtTransp", "TRANSPORT", {}, false, false);
    ViewMicPtAmbCustDeleg = view("ViewMicPtAmbCustDeleg", "LIVRDINNIRSTOC", {}, false, false);
    ViewMicPtAmbCustDeleg->SetCaption("Documente de iesire");
    ViewMicAbon = view("ViewMicAbon", "IESIRIF", {}, false, true);
    View_Mic_AE = view("View_Mic_AE", "IESIRIAE", tot, true, true);
    View_Mic_AE->SetCaption("Avize de iesire");
    V_IesFaraIncasare = view("V_IesFaraIncasare", "INTRARIF", {}, true, false);
    // Persistence is switched on for these five only; the other three keep the property's default.
    for (TQlvDBDataViewInfo *v :
         {VMIC_IESIRI_LA_GRAMADA, V_OBLIGATII_STINSE, ViewMicPtTransp, ViewMicPtAmbCustDeleg, V_IesFaraIncasare})
        v->PersistanceEnabled = true;

    // The handlers only forward to members of this module, so the captured this has to outlive the
    // views; they are created with it as owner.
    V_IESIRI_GENERATOR->OnCustomizeSqlText = [this](TObject *s) { V_IESIRI_GENERATORCustomizeSqlText(s); };
    VMIC_IESIRI_LA_GRAMADA->OnCustomizeSqlText = [this](TObject *s) { VMIC_IESIRI_LA_GRAMADACustomizeSqlText(s); };
    V_OBLIGATII_STINSE->OnCustomizeSqlText = [this](TObject *s) { V_OBLIGATII_STINSECustomizeSqlText(s); };
    ViewMicPtTransp->OnCustomizeSqlText = [this](TObject *s) { ViewMicPtTranspCustomizeSqlText(s); };
    ViewMicPtAmbCustDeleg->OnCustomizeSqlText = [this](TObject *s) { ViewMicPtAmbCustDelegCustomizeSqlText(s); };
    ViewMicAbon->OnCustomizeSqlText = [this](TObject *s) { ViewMicAbonCustomizeSqlText(s); };
    View_Mic_AE->OnCustomizeSqlText = [this](TObject *s) { View_Mic_AECustomizeSqlText(s); };
    V_IesFaraIncasare->OnCustomizeSqlText = [this](TObject *s) { V_IesFaraIncasareCustomizeSqlText(s); };
    ViewMicAbon->BeforeShowSearch = [](TObject *, TDataSet *d)
    {
        // Both a missing dataset and a dataset without ValDoc are passed over, so the search
        // window still opens, just without the two-decimal format.
        if (TField *f = d ? d->FindField("ValDoc") : nullptr)
            f->SetDisplayFormat("#,##0.00");
    };

    // Each entry is a field and its caption, split by a colon and ended by a semicolon; an entry
    // such as Atasament gives no caption. The field names have to match columns or aliases of the
    // view's SQL.
    iesiri::Coloane(V_IESIRI_GENERATOR,
                    "DEN_PART:Client;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;DATADOC:Data;ZIUA:Ziua;SIMBOL:Moneda;"
                    "CODEXTERN:CodExtern;OBS:Observatii;OPERAT:Operat;ANULAT:Anulat;RivuVI:Info CM;LISTAT:Listat;"
                    "SUBUNITATEDOC:Subunitatea;SediuLivrare:Sediu livrare;LOCALITLIVRARE:Localitate livrare;"
                    "SIMBCLASAP:Simb.clasa client;TIPTVA:Tip TVA;MasaTotala:Masa;NumeAgent:Agent;Atasament;BLOCAT:"
                    "Blocat;USERNAME:Utilizator;SCADENTA:Scadenta;DATACREARE:Data creare");
    iesiri::Coloane(VMIC_IESIRI_LA_GRAMADA, "PREFIXDOC:Doc;NRDOC:Numar;ZIUA:Ziua;DEN_PART:Client;DATADOC:Data");
    iesiri::Coloane(V_OBLIGATII_STINSE, "PREFIXDOC:Doc;NRDOC:NrDoc;VALOARE:Valoare;ZIUA:Ziua;DATADOC:Data;DEN_PART:"
                                        "Client;DEN_SUBUNIT:Subunitatea");
    iesiri::Coloane(ViewMicPtTransp, "PREFIXDOC:Doc;NRDOC:Numar;ZIUA:Ziua;DATADOC:Data;NRTRANSP:Transport;"
                                     "TIPPARTENER:Tip partener;DENPARTENER:Partener");
    iesiri::Coloane(ViewMicPtAmbCustDeleg, "PREFIXDOC:Doc;NRDOC:Numar;ZIUA:Ziua;DATADOC:Data");
    iesiri::Coloane(ViewMicAbon, "SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;ZIUA:Ziua;DATADOC:Data");
    iesiri::Coloane(View_Mic_AE, "DEN_PART:Client;SERIADOC:SerieDoc;NRDOC:NrDoc;VALDOC:Valoare;ZIUA:Ziua;DATADOC:"
                                 "Data;SIMBOL:Moneda;OPERAT:Operat;ANULAT:Anulat;LISTAT:Listat;SUBUNITATEDOC:"
                                 "Subunitatea;SEdiuLivrare:Sediu;OBS:Observatii;TIPTVA:TipTVA;Stareaviz:Stare;"
                                 "MasaTotala:Masa;NumeAgent:Agent");
    iesiri::Coloane(V_IesFaraIncasare, "AN:An;LUNA;DEN_PART:Client;DEN_SUBUNIT:Subunitatea;PREFIXDOC:Doc;NRDOC:Numar;"
                                       "ZIUA:Ziua;DATADOC:Data;OPERAT:Operat;ANULAT:Anulat;BLOCAT;EXCLUSPLATA:"
                                       "ExIncasare");
}

// The subunit rule on the column Coloana: the dedicated list below subunit 2, that one subunit otherwise.
static String RegulaSubunitate(const TIesiriDB::TContextViews &C, const String &Coloana)
{
    // Returns a bare condition, so the caller writes the WHERE or AND before it. Subunit 1 gives
    // "... IN (SELECT CODSUBUNIT ...)" and subunit 5 gives "I.SUBUNITATEA = 5". In the first case
    // TMP_SUBUNITDEDICATE must already be filled, because an empty list matches no row.
    return C.Subunitate < 2 ? Coloana + " IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)"
                            : Coloana + " = " + Nr(C.Subunitate);
}

void TIesiriDB::V_IESIRI_GENERATORCustomizeSqlText(TObject *)
{
    // Only the codes are selected. The list is limited to the current document type, while the row
    // by key is found whatever its type.
    Text(V_IESIRI_GENERATOR, "SELECT CODIES FROM <OWNER>.IESIRI WHERE TIPDOC = " + Nr(TipDocument()),
         "SELECT CODIES FROM <OWNER>.IESIRI WHERE CodIes = <pk_code>");
}

void TIesiriDB::VMIC_IESIRI_LA_GRAMADACustomizeSqlText(TObject *)
{
    TQlvDBDataViewInfo *v = VMIC_IESIRI_LA_GRAMADA;
    v->AreColoaneSuplimentare = true;
    // SuplimCols follows P.DEN_PART directly and SuplimJoins follows the last join, so each has to
    // bring its own separator: a leading comma for the columns, a leading space for the joins. The
    // two belong together, as the columns may refer to aliases of the joins.
    const String sql = "SELECT I.*, P.DEN_PART" + v->SuplimCols +
                       " FROM <OWNER>.IESIRI I LEFT JOIN <OWNER>.NPART P ON I.PARTENER = P.CODPART" + v->SuplimJoins +
                       " WHERE " + RegulaSubunitate(ContextViews(), "I.SUBUNITATEA");
    // Wrapping the whole list query keeps the same columns and the subunit rule for the single
    // row, so a document of a foreign subunit is not returned by its key either.
    Text(v, sql, "SELECT * FROM (" + sql + ") a_PG WHERE CODIES = <pk_code>");
}

void TIesiriDB::V_OBLIGATII_STINSECustomizeSqlText(TObject *)
{
    // Lists obligations of a non-zero value that are at least partly settled, or that appear in
    // NSERTAR1 even if untouched. With VALOARE 100, a REST of 40 or 0 is listed, while a REST of
    // 100 needs the NSERTAR1 row. A document with several such obligations gives a row for each,
    // told apart by CODOBLIGPIF.
    const String sql =
        "SELECT * FROM (SELECT I.CODIES AS CODDOC, I.TIPDOC, I.PREFIXDOC, I.NRDOC, EXTRACT(DAY FROM I.DATADOC) AS ZIUA, "
        "I.DATADOC, P.DEN_PART, O.VALOARE, O.TERMEN, S.DEN_SUBUNIT, O.CODOBLIGPIF FROM <OWNER>.OBLIGPIF O, "
        "<OWNER>.GENERAL G, <OWNER>.IESIRI I, <OWNER>.NPART P, <OWNER>.NSUBUNIT S WHERE G.CODGENERAL = O.CODGENERAL "
        "AND I.CODIES = G.CODDOC AND P.CODPART = I.PARTENER AND S.CODSUBUNIT = I.SUBUNITATEA AND O.SEMNIFICATIE IN "
        "(200, 210) AND O.VALOARE <> 0 AND (O.VALOARE <> O.REST OR EXISTS (SELECT 1 FROM <OWNER>.NSERTAR1 NS WHERE "
        "NS.CODOBLIGPIF = O.CODOBLIGPIF))) a_PG";
    // The filter is put outside a_PG, where it can use the aliases CODDOC and ZIUA; inside the
    // nested query they could not be named in a WHERE.
    Text(V_OBLIGATII_STINSE, sql + "\n<where_filter>", sql + " WHERE CODDOC = <pk_code>");
}

// Puts outputs and transfers into one list with the same columns. UNION ALL matches columns by
// position, so a column added to or moved in one half must be changed in the other too, and in the
// outer list.
void TIesiriDB::ViewMicPtTranspCustomizeSqlText(TObject *)
{
    const TContextViews C = ContextViews();
    // On PostgreSQL the texts chosen by CASE get an explicit type, so that the columns of the two
    // halves agree; elsewhere the suffix is empty.
    const String cast = C.Postgres ? "::varchar" : "";
    // The left join on TRANSPORT1 together with CODTRANSPORT1 = 0 after COALESCE keeps only
    // documents that no transport line refers to; an inner join would lose exactly those. The name
    // shown depends on the type: subunit for 23, store for 24, nothing for 16 and the partner
    // otherwise. A null ANULAT counts as not cancelled. FiltruI is appended as it is, so it has to
    // be empty or begin with " AND" and use the alias I.
    const String iesiri =
        "SELECT CAST(I.NRDOC AS VARCHAR(30)) AS NRDOC, EXTRACT(DAY FROM I.DATADOC) AS ZIUA, I.DATADOC, I.CODIES AS CODDOC, I.TIPDOC, I.PREFIXDOC, "
        "CASE I.TIPDOC WHEN 23 THEN 'SUBUNITATE' WHEN 24 THEN 'GESTIUNE' WHEN 16 THEN 'MONETAR' ELSE 'PARTENER' END" +
        cast +
        " AS TIPPARTENER, I.PARTENER AS CODPARTENER, CASE I.TIPDOC WHEN 23 THEN S.DEN_SUBUNIT WHEN 24 THEN G.DEN_GEST "
        "WHEN 16 THEN ''" +
        cast + " ELSE P.DEN_PART END" + cast +
        " AS DENPARTENER, DC.SERIE, T1.CODTRANSPORT AS NRTRANSP FROM <OWNER>.IESIRI I LEFT JOIN <OWNER>.DOCCARNETE DC "
        "ON DC.CODCARNET = I.CARNETDOC LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.CODSUBUNIT LEFT JOIN "
        "<OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = I.CODGESTPROD LEFT JOIN "
        "<OWNER>.TRANSPORT1 T1 ON T1.CODDOC = I.CODIES AND T1.TIPDOC = I.TIPDOC WHERE COALESCE(I.ANULAT, 0) <> 1 AND " +
        RegulaSubunitate(C, "I.SUBUNITATEA") + FiltruI +
        " AND COALESCE(T1.CODTRANSPORT1, 0) = 0 AND I.TIPDOC NOT IN (14, 15)";
    // Only type 12 passes the last condition, so the partner type is GESTIUNE and the name is that
    // of the store CODGESTCMD. FiltruT works like FiltruI, but on the alias T.
    const String transferuri =
        "SELECT CAST(T.NRDOC AS VARCHAR(30)) AS NRDOC, EXTRACT(DAY FROM T.DATADOC) AS ZIUA, T.DATADOC, T.CODTRANSF AS CODDOC, T.TIPDOC, "
        "T.PREFIXDOC, CASE T.TIPDOC WHEN 12 THEN 'GESTIUNE' ELSE '' END" +
        cast + " AS TIPPARTENER, T.CODGESTCMD AS CODPARTENER, CASE T.TIPDOC WHEN 12 THEN G.DEN_GEST ELSE '' END" +
        cast +
        " AS DENPARTENER, DC.SERIE, T1.CODTRANSPORT AS NRTRANSP FROM <OWNER>.TRANSF T LEFT JOIN <OWNER>.DOCCARNETE DC "
        "ON DC.CODCARNET = T.CARNETDOC LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = T.CODGESTCMD LEFT JOIN "
        "<OWNER>.TRANSPORT1 T1 ON T1.CODDOC = T.CODTRANSF AND T1.TIPDOC = T.TIPDOC WHERE COALESCE(T.ANULAT, 0) <> 1 "
        "AND " +
        RegulaSubunitate(C, "T.SUBUNITATEA") + FiltruT + " AND COALESCE(T1.CODTRANSPORT1, 0) = 0 AND T.TIPDOC IN (12)";
    // The outer SELECT is needed for the search by key: CODDOC is CODIES in one half and CODTRANSF
    // in the other, and only a_PG has them under one name.
    const String sql = "SELECT NRDOC, ZIUA, DATADOC, CODDOC, TIPDOC, PREFIXDOC, TIPPARTENER, CODPARTENER, DENPARTENER, "
                       "SERIE, NRTRANSP FROM (" +
                       iesiri + " UNION ALL " + transferuri + ") a_PG";
    Text(ViewMicPtTransp, sql, sql + " WHERE CODDOC = <pk_code>");
}

void TIesiriDB::ViewMicPtAmbCustDelegCustomizeSqlText(TObject *)
{
    // Unlike the views that use RegulaSubunitate, this one is tied to the single subunit
    // GetSubunitateDoc returns, and takes only operated outputs that are not cancelled and not
    // marked INITIALIZARI.
    String sql = "SELECT CODIES, TIPDOC, PREFIXDOC, NRDOC, EXTRACT(DAY FROM DATADOC) AS ZIUA, DATADOC, SERIADOC, "
                 "PREFIXDOC || ' ' || NRDOC || '/' || TO_CHAR(DATADOC, 'DD.MM.YYYY') AS DOC FROM <OWNER>.IESIRI WHERE ANULAT = 0 AND OPERAT = 1 AND COALESCE(INITIALIZARI,0) = 0 AND "
                 "SUBUNITATEA = " +
                 Nr(GetSubunitateDoc(0, true));
    // Zero means no restriction. The conditions are added before the text is wrapped below, so the
    // row found by key obeys them as well.
    if (FiltruPart != 0)
        sql += " AND PARTENER = " + Nr(FiltruPart);
    if (FiltruSub != 0)
        sql += " AND CODSUBUNIT = " + Nr(FiltruSub);
    Text(ViewMicPtAmbCustDeleg, sql, "SELECT * FROM (" + sql + ") a_PG WHERE CODIES = <pk_code>");
}

void TIesiriDB::ViewMicAbonCustomizeSqlText(TObject *)
{
    const TContextViews C = ContextViews();
    // The condition on SEMNIFICATIE stands in the join, not in the WHERE, so an invoice without
    // such a GENERAL row still appears, with an empty currency. DISTINCT removes the repeats that
    // several GENERAL rows with the same currency and rate would give. Net and VAT are rounded
    // apart and then added: VALDOC 10.009 with TVADOC 1.6045 gives 8.40 + 1.60 = 10.00, not 10.01.
    // The partner is always part of the condition, so with FiltruPart 0 only invoices whose
    // PARTENER is 0 match.
    const String sql =
        "SELECT DISTINCT I.CODIES, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, G.MONEDA, G.CURS, "
        "I.NRDOC, EXTRACT(DAY FROM I.DATADOC) AS ZIUA, I.DATADOC, I.PARTENER, I.CARNETAE, I.NRAE, ROUND(I.VALDOC - "
        "I.TVADOC, 2) + ROUND(I.TVADOC, 2) AS VALDOC, I.TVADOC, I.ACCIZE, I.DELEGAT, I.AGENT, I.MAJORARI, I.OBS, I.AN, "
        "I.LUNA, P.DEN_PART, M.SIMBOL, I.SERIADOC FROM <OWNER>.IESIRI I LEFT JOIN <OWNER>.GENERAL G ON G.TIPDOC = "
        "I.TIPDOC AND G.CODDOC = I.CODIES AND G.SEMNIFICATIE = 200 LEFT JOIN <OWNER>.NPART P ON P.CODPART = "
        "I.PARTENER LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = G.MONEDA WHERE I.TIPDOC = 19 AND "
        "COALESCE(TIPFACTURA,0) < 2 AND I.PARTENER = " +
        Nr(FiltruPart) + " AND I.ANULAT = 0 AND " + RegulaSubunitate(C, "I.SUBUNITATEA") +
        " AND I.AN * 12 + I.LUNA <= " + Nr(C.An * 12 + C.Luna);
    // Year and month are compared as one count of months, which stays in order across the turn of
    // the year: month 12 of 2023 is 24288 and month 1 of 2024 is 24289. With month 3 of 2024 as
    // the working month, the limit is 24291 and an invoice of month 4 is left out.
    Text(ViewMicAbon, sql, "SELECT * FROM (" + sql + ") a_PG WHERE CODIES = <pk_code>");
}

void TIesiriDB::View_Mic_AECustomizeSqlText(TObject *)
{
    // Builds the list in three levels: the inner query sums the lines of each note, the middle one
    // derives the state from the sums, and the outer one lets the filter use that state.
    const TContextViews C = ContextViews();
    const String cast = C.Postgres ? "::varchar" : "";
    // Shared by both sums below and left open at its end, so further conditions can follow. The
    // COALESCE keeps lines without a type, since a null compared by NOT IN would drop them; a
    // blank is used because Oracle takes an empty string for null.
    const String linii = " FROM <OWNER>.IESIRI1 I1 WHERE I1.CODIES = I.CODIES AND COALESCE(I1.TIPLINIE, ' ') NOT IN "
                         "('G', 'T')";
    // The quantities come from subqueries instead of a join with IESIRI1, which would repeat the
    // note for each of its lines. A note without lines gets 0 and not null, so the comparisons for
    // the state still work. Lines with a CODIES1STORNO are left out of RESTACCEPTAT but stay in
    // CANTACCEPTAT.
    const String interior =
        "SELECT I.CODIES, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.CARNETDOC, I.NRDOC, EXTRACT(DAY FROM "
        "I.DATADOC) AS ZIUA, I.DATADOC, I.PARTENER, I.CARNETAE, I.NRAE, ROUND(I.VALDOC - I.TVADOC, 2) + "
        "ROUND(I.TVADOC, 2) AS VALDOC, I.TVADOC, 0 AS MASATOTALA, CASE I.TIPTVA WHEN 1 THEN 'taxare normala' WHEN 2 "
        "THEN 'taxare inversa' WHEN 3 THEN 'tranzactie triunghiulara' WHEN 4 THEN 'locul livrarii/prestarii in afara "
        "Romaniei' WHEN 5 THEN 'intracom.,scutit, cu drept de ded.(lit.a/d)' WHEN 6 THEN 'intracom.,scutit, cu drept "
        "de ded.(lit.b/c)' WHEN 7 THEN 'regim special de scutire art 311 CF' WHEN 8 THEN 'regim special de scutire art "
        "312 CF' WHEN 9 THEN 'bunuri si servicii art.2781' WHEN 10 THEN 'regim special OSS' ELSE '' END" +
        cast +
        " AS TIPTVA, I.MONEDA, I.CURS, I.ACCIZE, I.DELEGAT, I.AGENT, I.MAJORARI, PER.NUME || ' ' || PER.PRENUME" +
        cast + " AS NUMEAGENT, COALESCE((SELECT SUM(I1.CANT)" + linii +
        "), 0) AS CANTACCEPTAT, COALESCE((SELECT SUM(I1.RESTFACT)" + linii +
        " AND COALESCE(I1.CODIES1STORNO, 0) = 0), 0) AS RESTACCEPTAT, I.OBS, I.AN, I.LUNA, P.DEN_PART, M.SIMBOL, "
        "I.SERIADOC, COALESCE(I.LISTAT, 0) AS LISTAT, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, A.OBS AS SEDIULIVRARE, "
        "I.CUSTODIE FROM <OWNER>.IESIRI I LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = I.CODLOCATIE LEFT JOIN "
        "<OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = I.MONEDA LEFT JOIN "
        "<OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = I.SUBUNITATEA LEFT JOIN <OWNER>.NPERS PER ON PER.CODPERS = I.AGENT "
        "WHERE I.TIPDOC = 20 AND " +
        RegulaSubunitate(C, "I.SUBUNITATEA");
    // The order of the branches matters. A note not operated is NEFACTURAT whatever its sums.
    // Otherwise quantity 10 with rest 10 is NEFACTURAT, 10 with 0 is FACTURAT INTEGRAL and 10 with
    // 4 is FACTURAT PARTIAL; 0 with 0 stops at the equality and is NEFACTURAT, and a rest above
    // the quantity gives an empty state.
    const String sql = "SELECT * FROM (SELECT X.*, CASE WHEN X.OPERAT = 0 THEN 'NEFACTURAT' WHEN X.CANTACCEPTAT = "
                       "X.RESTACCEPTAT THEN 'NEFACTURAT' WHEN X.CANTACCEPTAT <> 0 AND X.RESTACCEPTAT = 0 THEN "
                       "'FACTURAT INTEGRAL' WHEN X.CANTACCEPTAT > X.RESTACCEPTAT THEN 'FACTURAT PARTIAL' ELSE '' END" +
                       cast + " AS STAREAVIZ FROM (" + interior + ") X) a_PG";
    // The filter comes after a_PG, so it can name STAREAVIZ, which exists only from the middle
    // level outwards.
    Text(View_Mic_AE, sql + " <where_filter>", sql + " where " + "CODIES" + "=<pk_code> <where_filter>");
}

void TIesiriDB::V_IesFaraIncasareCustomizeSqlText(TObject *)
{
    // An output is listed while some obligation of its entry with SEMNIFICATIE 200 has a REST
    // other than 0. No column of OBLIGPIF is selected, so DISTINCT folds several open instalments
    // into one row; adding such a column would split them again. OPERAT, ANULAT and BLOCAT are
    // shown but not filtered, so cancelled outputs can appear. The inner joins leave out an output
    // whose partner or subunit is not found.
    const String sql =
        "SELECT * FROM ( SELECT DISTINCT G.CODDOC, G.TIPDOC, I.PARTENER, I.PREFIXDOC, I.OPERAT, I.ANULAT, I.BLOCAT, "
        "I.AN, I.LUNA, I.NRDOC, EXTRACT(DAY FROM I.DATADOC) AS ZIUA, I.DATADOC, I.MONEDA, I.VALDOC, I.OBS, "
        "I.EXCLUSPLATA, P.DEN_PART, S.DEN_SUBUNIT, G.SEMNIFICATIE, G.CODGENERAL FROM <OWNER>.OBLIGPIF O, "
        "<OWNER>.GENERAL G, <OWNER>.IESIRI I, <OWNER>.NPART P, <OWNER>.NSUBUNIT S WHERE O.REST <> 0 AND "
        "O.SEMNIFICATIE = 200 AND G.CODGENERAL = O.CODGENERAL AND I.TIPDOC = G.TIPDOC AND I.CODIES = G.CODDOC AND "
        "P.CODPART = I.PARTENER AND S.CODSUBUNIT = I.SUBUNITATEA and " +
        RegulaSubunitate(ContextViews(), "i.SUBUNITATEA") + " ) a_PG";
    // Both texts apply the filter outside a_PG, on the names the inner query returns.
    Text(V_IesFaraIncasare, sql + " <where_filter>", sql + " WHERE CODDOC = <pk_code> <where_filter>");
}
