// The views of the customs import: the browse of imports and of customs declarations over supplier delivery notes,
// the lookups other documents pick an import from, and the list by code. Their texts are written at every use from
// the session (working month, user, subunit), the firm's constants and the module's Filtru.
#include "documents/imports/NDVIDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Yields 0 when KConst is not there, so a caller sees the same value as for a constant set to 0:
// switches read as off and article codes as 0.
int64_t Kc(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
// Trimmed so that a constant holding only blanks counts as empty; ContextViews feeds the result to
// DocUsers, where emptiness decides whether the user filter is used.
String KcText(const char *Simbol)
{
    return KConst ? Trim(KConst->GetConstObj(Simbol, true)->AsString()) : String();
}

// The search grid of the window that shows a view's dataset; none when no window shows it.
TQlvDBCustomGrid *GrilaView(TDataSet *View)
{
    // Each step may give null and the next one passes it on: no props, a form that is not a search
    // form, or a grid of another class all end as a null result, which callers must test.
    TQlvDBDataViewProps *props = View ? GetDataViewProps(View) : nullptr;
    auto *form = props ? dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()) : nullptr;
    return form ? dynamic_cast<TQlvDBCustomGrid *>(form->SearchGrid()) : nullptr;
}

TQlvDBViewColumnDef Col(const char *Camp, const char *Titlu, int Latime, int Aliniere, bool Vizibil = true)
{
    TQlvDBViewColumnDef c;
    c.FieldName = Camp;
    c.Title = Titlu;
    // A width of 0 is not written, so the column keeps the default width of TQlvDBViewColumnDef.
    // "Tip DV" and the hidden columns rely on this.
    if (Latime > 0)
        c.Width = Latime;
    c.Alignment = Aliniere;
    c.Visible = Vizibil;
    return c;
}
// a flag column: a check mark for 1
TQlvDBViewColumnDef Flag(const char *Camp, const char *Titlu, int Latime, bool Bold = false, bool Vizibil = true)
{
    TQlvDBViewColumnDef c = Col(Camp, Titlu, Latime, 2, Vizibil);
    c.Bold = Bold;
    return c;
}
} // namespace

// Creates the views first, then gives them columns, then attaches the handlers. The order matters
// because the later loops copy the view pointers into their lists, so a view must exist by then.
// IntrTable has to be set before the call, since every view is tied to it.
void TDVIDB::CreeazaViews()
{
    // Settings common to all the views. What a caller sets afterwards overrides them, as
    // ViewMareFaraNIR does with its own permission name.
    auto view = [this](const char *Nume, const char *Caption, int W, int H)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption(Caption);
        v->Width = W;
        v->Height = H;
        v->ViewMode = vmQuery;
        v->Package = "PKG_DVI";
        v->SetTable(IntrTable);
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->PermissionName = "INTRARIDVI";
        return v;
    };
    // Gets no text here, unlike the other views; its SQL comes entirely from Make_Sql_Views
    // through OnCustomizeSqlText.
    ViewMare = view("ViewMare", "Intrari din import", 1136, 500);
    ViewMare->SQLFiltered = true;
    ViewMare->GetViewClosed = true;
    ViewMare->InfoDecodeTable = "DVI";
    ViewMare->Detailed = true;
    ViewMare->DecodeFromServerObj = true;
    ViewMareFaraNIR = view("ViewMareFaraNIR", "DVI-uri la avize furnizori", 864, 500);
    // A starting text only: Make_Sql_Views replaces it with the full select whenever the view asks
    // for its text. The same holds for the three lookups below.
    ViewMareFaraNIR->SQL()->SetText("SELECT * FROM <OWNER>.V_DVI");
    ViewMareFaraNIR->SQLFiltered = true;
    ViewMareFaraNIR->PermissionName = "DVILAAVIZ";
    ViewMareFaraNIR->Detailed = true;
    // Goes over the addresses of the members, not their values, because the loop itself creates
    // the views and stores them. Comparing the address picks the matching component name.
    for (TQlvDBDataViewInfo **m : {&ViewMic, &ViewMicServDVI, &ViewMicSuplim})
    {
        static const char *const nume[] = {"ViewMic", "ViewMicServDVI", "ViewMicSuplim"};
        const char *n = m == &ViewMic ? nume[0] : m == &ViewMicServDVI ? nume[1] : nume[2];
        *m = view(n, "Intrari din import", 864, 251);
        (*m)->SQL()->SetText("SELECT * FROM <owner>.V_DVI");
        (*m)->SQLFiltered = true;
        (*m)->GetViewClosed = true;
        (*m)->InfoDecodeTable = "V_DVI";
        (*m)->PersistanceEnabled = true;
        (*m)->DecodeFromServerObj = true;
    }
    // This view is not hooked to OnCustomizeSqlText, so it keeps the two texts set here and is not
    // narrowed by month, user or subunit in this code.
    V_LISTA_DVI = view("V_LISTA_DVI", "", 781, 379);
    V_LISTA_DVI->SQL()->SetText("select * from <OWNER>.v_lista_dvi\n <where_filter>");
    // Used to fetch a single record by its key; it must read from the same source as the list text
    // so that both return the same fields.
    V_LISTA_DVI->SQLFilteredByPK()->SetText("select * from <OWNER>.v_lista_dvi WHERE CODINTR=<pk_code>");
    V_LISTA_DVI->InfoDecodeTable = "V_LISTA_DVI";
    V_LISTA_DVI->Detailed = true;
    V_LISTA_DVI->DecodeFromServerObj = true;
    V_LISTA_DVI->Columns = {Col("CodIntr", "CodIntr", 161, 0)};

    // The field names must match the columns and aliases that Make_Sql_Views selects for this
    // view; renaming an alias there means renaming it here. The last columns start hidden but are
    // still part of the select.
    ViewMare->Columns = {Col("DEN_PART", "Furnizor", 187, 0), Col("CODFISCAL", "Cod fiscal", 187, 0),
                         Col("PREFIXDOC", "Doc", 40, 0), Col("NRDOC", "Nr Invoice", 70, 1),
                         Col("DATADOC", "Data", 79, 2), Col("VALDOC", "Valoare", 83, 1),
                         Col("SIMBOL", "Moneda", 55, 2), Col("TIPIMPORT", "Tip DV", 0, 2),
                         Col("NRDVI", "Nr.DV", 63, 1), Col("NRI", "Nr.inreg.", 81, 1),
                         Col("DATADVI", "Data DV", 66, 2), Flag("ANULAT", "Anulat", 48),
                         Flag("OPERAT", "Operat", 101, true), Flag("BLOCAT", "Blocat", 71, true),
                         Flag("ExclusPlata", "Exclus de la plata", 71, true), Col("StadiuWMS", "Stadiu WMS", 147, 0),
                         Col("DEN_SUBUNIT", "Subunitatea", 164, 0), Col("OBS", "", 90, 0),
                         Col("USERNAME", "Utilizator", 161, 0), Col("DATACREARE", "Data Creare", 73, 2),
                         Flag("Atasament", "", 5), Col("NRTRANSP", "Auto", 51, 0),
                         Col("TIPTRANZACTIE", "Tip tranzactie", 0, 0, false), Col("TIPTVA", "Tip TVA", 0, 0, false),
                         Col("TIPSAFT", "Tip SAF-T", 0, 0, false), Flag("is_etransp", "E-Transport", 0, true, false),
                         Col("UIT", "", 0, 0, false)};
    // One column set serves three different selects, so each of those branches in Make_Sql_Views
    // has to return all of these fields.
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicServDVI, ViewMicSuplim})
        v->Columns = {Col("DEN_PART", "Furnizor", 217, 0), Col("PREFIXDOC", "Doc", 40, 0),
                      Col("NRDOC", "Nr Invoice", 70, 1),   Col("DATADOC", "Data", 79, 2),
                      Col("VALDOC", "Valoare", 83, 1),     Col("SIMBOL", "Moneda", 55, 2),
                      Col("TIPIMPORT", "Tip DV", 0, 2),    Col("NRDVI", "Nr.DV", 63, 1),
                      Col("DATADVI", "Data DV", 66, 2),    Flag("ANULAT", "Anulat", 48),
                      Flag("OPERAT", "Operat", 46)};
    ViewMareFaraNIR->Columns = {
        Col("DEN_PART", "Furnizor", 187, 0),      Col("PREFIXDOC", "Doc", 40, 0),
        Col("NRDOC", "Nr Invoice", 70, 1),        Col("DATADOC", "Data", 79, 2),
        Col("VALDOC", "Valoare", 83, 1),          Col("SIMBOL", "Moneda", 55, 2),
        Col("TIPIMPORT", "Tip DV", 0, 2),         Col("NRDVI", "Nr.DV", 63, 1),
        Col("DATADVI", "Data DV", 66, 2),         Flag("ExclusPlata", "Exclus de la plata", 71, true),
        Flag("BLOCAT", "Blocat", 71, true),       Flag("ANULAT", "Anulat", 48),
        Col("USERNAME", "Utilizator", 161, 0),    Col("DATACREARE", "Data Creare", 73, 2),
        Flag("OPERAT", "Operat", 46),             Col("TIPTRANZACTIE", "Tip tranzactie", 0, 0, false),
        Col("TIPTVA", "Tip TVA", 0, 0, false),    Col("TIPSAFT", "Tip SAF-T", 0, 0, false)};

    // V_LISTA_DVI is left out on purpose of its fixed text; a view added to this list also needs
    // its own branch in Make_Sql_Views, which otherwise returns without touching it.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicServDVI, ViewMicSuplim, ViewMareFaraNIR})
        v->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMareFaraNIR})
    {
        v->BeforeShowSearch = [this](TObject *s, TDataSet *d) { ViewMareBeforeShowSearch(s, d); };
        v->AfterFilterApplied = [this](TDataSet *d) { ViewMareAfterFilterApplied(d); };
    }
}

// Gathers everything the view texts depend on into one value, so that Make_Sql_Views reads no
// session global or constant by itself.
TContextViewsDVI TDVIDB::ContextViews() const
{
    // An imposed context replaces the session as a whole; nothing is merged, so whoever sets it
    // must fill in every member.
    if (ContextImpus)
        return *ContextImpus;
    TContextViewsDVI C;
    C.Postgres = Quelvar_POSTGRES;
    // With no g_AnLuna the year and month keep the defaults of TContextViewsDVI, and the month
    // filter is built from those.
    if (g_AnLuna)
    {
        C.An = g_AnLuna->Lucru().An;
        C.Luna = g_AnLuna->Lucru().Luna;
    }
    C.Subunitate = g_Subunitate();
    C.UserID = g_UserID();
    // The two constants are joined only to be tested for emptiness: text in either one turns on
    // the filter by user list, and the text itself never reaches the SQL.
    C.DocUsers = KcText("DocUsers") + KcText("DocGrupUserCurent");
    C.DocUserCurent = Kc("DocUserCurent") == 1;
    C.ArtTransDVI = Kc("ArtTransDVI");
    C.ArtSigDVI = Kc("ArtSigDVI");
    return C;
}

// A sender of another class becomes null in the cast, and Make_Sql_Views returns at once on null.
void TDVIDB::ViewMareCustomizeSqlText(TObject *Sender)
{
    Make_Sql_Views(dynamic_cast<TQlvDBDataViewInfo *>(Sender));
}

// Builds the conditions and the shared column expressions, then puts them in the select that
// belongs to V. Each select is wrapped in an outer one, so conditions added later can use aliases
// such as NRDVI or TIPIMPORT, which an inner WHERE could not. A view with no branch keeps its
// texts.
void TDVIDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    if (!V)
        return;
    const TContextViewsDVI C = ContextViews();
    // On Postgres a CASE over plain literals gives text, and this cast turns it into varchar. The
    // suffix is empty elsewhere because the :: syntax belongs to Postgres.
    const String pg = C.Postgres ? "::varchar" : "";
    String filtru;
    // Year and month become one running number: December 2023 gives 2023 * 12 + 12 = 24288 and
    // January 2024 gives 24289, so no two months collide. The two lookups named here skip the
    // condition and so offer documents of every month.
    if (V != ViewMicSuplim && V != ViewMicServDVI)
        filtru += " AND I.AN * 12 + I.LUNA = " + IntToStr(int64_t(C.An) * 12 + C.Luna);
    // The user list takes precedence over the current-user switch. It is read from TMP_USERDOC,
    // which must be filled beforehand: an empty table leaves the view with no rows.
    if (!C.DocUsers.isEmpty())
        filtru += " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = I.USERID )";
    else if (C.DocUserCurent)
        filtru += " AND I.USERID = " + IntToStr(C.UserID);
    // A subunit below 2 does not name a single one but means the set in TMP_SUBUNITDEDICATE; with
    // 1 the IN list is used, with 5 the condition becomes SUBUNITATEA = 5.
    if (C.Subunitate < 2)
        filtru += " AND I.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)";
    else
        filtru += " AND I.SUBUNITATEA = " + IntToStr(C.Subunitate);

    // There is no ELSE, so a null or unlisted state shows as null. The same goes for the import,
    // VAT and transaction type expressions below.
    const String stadiu = "(CASE I.STADIUWMS WHEN 0 THEN 'Blocat' WHEN 1 THEN 'Preluabil' WHEN 2 THEN 'Intrerupt' "
                          "WHEN 3 THEN 'In desfasurare' WHEN 4 THEN 'Finalizat' END)" +
                          pg + " AS StadiuWMS";
    // The column is a parameter because the selects reach the DVI table under different aliases, D
    // in some and DVI in ViewMicSuplim.
    auto tipImport = [&pg](const char *Coloana)
    {
        return String("(CASE ") + Coloana + " WHEN 0 THEN 'DVI' WHEN 1 THEN 'DVOT' WHEN 2 THEN 'DVI4428' END)" + pg +
               " AS TIPIMPORT";
    };
    const String tipTva = "(CASE i.tiptva WHEN 1 THEN 'taxare normala' WHEN 2 THEN 'taxare inversa' WHEN 3 THEN "
                          "'tranzactie triunghiulara' WHEN 4 THEN 'taxare normala ProRata' END)" +
                          pg + " AS TIPTVA";
    const String tipTranz = "(CASE i.tiptranzactie WHEN 2 THEN 'Achizitie intracomunitara' WHEN 3 THEN 'Import bunuri "
                            "si servicii' WHEN 4 THEN 'Factura de transport taxabila pe alt DVI' END)" +
                            pg + " AS TIPTRANZACTIE";
    // A null type counts as 0 and shows as '380 - Initiala', while an unlisted code gives the ELSE
    // text.
    const String tipSaft = "(CASE COALESCE(I.TIPSAFT, 0) WHEN 0 THEN '380 - Initiala' WHEN 1 THEN '381 - Storno' "
                           "WHEN 2 THEN '384 - Corectie' WHEN 3 THEN '389 - Autofactura' ELSE '' END)" +
                           pg + " AS TIPSAFT";
    // A null rate counts as 1, so a document of 250 with no rate has a ValLei of 250.
    const String valLei = "I.ValDoc * COALESCE(I.Curs, 1) AS ValLei";
    const String uzuale = "I.CODINTR, I.PREFIXDOC, I.NRDOC, I.DATADOC, I.VALDOC, ";
    // ViewMare and ViewMareFaraNIR divide the type 5 documents by TIPFACTURA: 10 goes to the
    // latter, everything else, null included, to the former. ViewMicServDVI takes types 1 and 5
    // and groups the lines holding the two configured articles into a sum per document; a line of
    // 3 pieces at 10 with rate 5 adds 150, and with a null or 0 rate adds 30.
    String sql;
    if (V == ViewMare || V == ViewMic)
    {
        // The fixed condition has to stay in the WHERE before filtru, whose pieces all start with
        // AND. The E-Transport join looks for type 100 + TIPDOC, which is 105 here.
        sql = "SELECT * from (SELECT  " + uzuale + valLei +
              ", I.TIPDOC, P.DEN_PART, M.SIMBOL, D.NRDOC AS NRDVI, D.DATADOC AS DATADVI, I.OPERAT, I.ANULAT, "
              "I.BLOCAT, N.DEN_SUBUNIT, I.NRI, I.OBS, COALESCE(I.EXCLUSPLATA,0) AS EXCLUSPLATA, CF.CODFISCAL, "
              "I.DATACREARE, " +
              stadiu + ", " + tipImport("D.TIPIMPORT") +
              ", DOC.SERIE, DVI.VALSUPLIM, UT.USERNAME, (CASE WHEN NOT EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE D "
              "WHERE D.TIPDOC = I.TIPDOC AND  D.CODDOC = I.CODINTR) THEN 0 ELSE 1 END) AS ATASAMENT, I.NRTRANSP, " +
              tipTva + ", " + tipTranz + ", " + tipSaft +
              ", ETRANS.UIT, i.is_etransp "
              "FROM <OWNER>.INTRARI I "
              "LEFT OUTER JOIN <OWNER>.NPART   P ON P.CODPART   = I.PARTENER "
              "LEFT OUTER JOIN <OWNER>.DVI ON I.CODINTR   = DVI.CODINTR "
              "LEFT OUTER JOIN <OWNER>.DOCCARNETE   DOC ON I.CARNETDOC   = DOC.CODCARNET "
              "LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = I.MONEDA "
              "LEFT OUTER JOIN <OWNER>.DVI     D ON D.CODINTR   = I.CODINTR "
              "LEFT OUTER JOIN <OWNER>.NSUBUNIT N ON N.CODSUBUNIT = I.SUBUNITATEA "
              "LEFT OUTER JOIN <OWNER>.NPARTCODFISC CF ON CF.COD_CODFISCAL = I.CODFISCAL "
              "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT  ON I.USERID = UT.CODUTILIZATOR "
              "LEFT OUTER JOIN STATUSDECL ETRANS ON ETRANS.CODDOC = I.CodIntr AND ETRANS.TIPDOC = 100 + I.TIPDOC "
              "WHERE   COALESCE(I.TIPFACTURA, 0) <> 10 AND I.TIPDOC =  5" +
              filtru;
        // Filtru lands inside the inner WHERE, so it must be empty or continue it with AND, and
        // must use inner aliases such as I. ViewMare shares this select but ignores Filtru.
        if (V == ViewMic)
            sql += "\n" + Filtru;
        sql += " ) A";
    }
    else if (V == ViewMareFaraNIR)
        sql = "SELECT * from (SELECT  " + uzuale + valLei +
              ", I.TIPDOC, P.DEN_PART, M.SIMBOL, D.NRDOC AS NRDVI, D.DATADOC AS DATADVI, COALESCE(I.EXCLUSPLATA,0) AS "
              "EXCLUSPLATA, I.OPERAT, I.ANULAT, I.BLOCAT, N.DEN_SUBUNIT, " +
              tipImport("D.TIPIMPORT") + ", DOC.SERIE, DVI.VALSUPLIM, I.DATACREARE, UT.USERNAME, " + tipTva + ", " +
              tipTranz + ", " + tipSaft +
              " FROM  INTRARI I "
              "LEFT OUTER JOIN NPART   P ON P.CODPART   = I.PARTENER "
              "LEFT OUTER JOIN DVI ON I.CODINTR   = DVI.CODINTR "
              "LEFT OUTER JOIN DOCCARNETE   DOC ON I.CARNETDOC   = DOC.CODCARNET "
              "LEFT OUTER JOIN NMONEDE M ON M.CODMONEDA = I.MONEDA "
              "LEFT OUTER JOIN DVI     D ON D.CODINTR   = I.CODINTR "
              "LEFT OUTER JOIN NSUBUNIT N ON N.CODSUBUNIT = I.SUBUNITATEA "
              "LEFT OUTER JOIN QLVADMIN.UTILIZATOR UT  ON I.USERID = UT.CODUTILIZATOR "
              "WHERE   COALESCE(I.TIPFACTURA, 0) = 10 AND I.TIPDOC =  5" +
              filtru + " ) a_PG";
    else if (V == ViewMicSuplim)
        sql = "SELECT * from (SELECT  " + uzuale + valLei +
              ", I.TIPDOC, P.DEN_PART, M.SIMBOL, DVI.NRDOC AS NRDVI, DVI.DATADOC AS DATADVI, I.OPERAT, I.ANULAT, "
              "I.BLOCAT, N.DEN_SUBUNIT, " +
              tipImport("DVI.TIPIMPORT") +
              ", DOC.SERIE, DVI.VALSUPLIM FROM  INTRARI I "
              "  INNER JOIN NPART P ON P.CODPART   = I.PARTENER"
              "  INNER JOIN DVI ON I.CODINTR   = DVI.CODINTR"
              " LEFT OUTER JOIN DOCCARNETE   DOC ON I.CARNETDOC   = DOC.CODCARNET "
              "LEFT OUTER JOIN NMONEDE M ON M.CODMONEDA = I.MONEDA "
              "LEFT OUTER JOIN NSUBUNIT N ON N.CODSUBUNIT = I.SUBUNITATEA "
              "WHERE   I.TIPDOC =  5" +
              filtru + "\n" + Filtru + " )a_PG";
    else if (V == ViewMicServDVI)
        sql = "SELECT * from (SELECT  " + uzuale +
              "I.TIPDOC, P.DEN_PART, M.SIMBOL, D.NRDOC AS NRDVI, D.DATADOC AS DATADVI, N.DEN_SUBUNIT, I.OPERAT, "
              "I.ANULAT, SUM(I1.PU * I1.Cant * (CASE WHEN COALESCE(I.CURS, 0) = 0 THEN 1 ELSE I.CURS END)) AS Val, " +
              tipImport("D.TIPIMPORT") +
              ", DOC.SERIE FROM  INTRARI I "
              "  INNER JOIN INTRARI1    I1 ON I.CODINTR   = I1.CODINTR "
              "LEFT OUTER JOIN DOCCARNETE   DOC ON I.CARNETDOC   = DOC.CODCARNET "
              "LEFT OUTER JOIN NPART   P ON P.CODPART   = I.PARTENER "
              "LEFT OUTER JOIN NMONEDE M ON M.CODMONEDA = COALESCE(I.MONEDA, 0) "
              "LEFT OUTER JOIN DVI     D ON D.CODINTR   = I.CODINTR "
              "LEFT OUTER JOIN NSUBUNIT N ON N.CODSUBUNIT = I.SUBUNITATEA "
              "WHERE   I.TIPDOC IN (1,5) AND I.Anulat <> 1 AND I.Operat = 1 AND I1.CodObiect in (" +
              IntToStr(C.ArtTransDVI) + ", " + IntToStr(C.ArtSigDVI) + " ) " + filtru + "\n" + Filtru +
              " GROUP BY I.CODINTR, I.PREFIXDOC, I.NRDOC, I.DATADOC, I.VALDOC, I.TIPDOC, P.DEN_PART, M.SIMBOL, "
              "D.NRDOC, D.DATADOC,N.Den_Subunit, I.OPERAT, I.ANULAT, D.TipImport, Doc.Serie ) a_PG";
    else
        return;
    // The placeholder stands outside the wrapped select, where the filter chosen in the search
    // window sees the aliases.
    V->SQL()->SetText(sql + "\n <where_filter> ");
    // Built on the same select, so the key lookup keeps the month, user and subunit conditions: a
    // document outside them is not found even by its code.
    V->SQLFilteredByPK()->SetText(sql + " WHERE CODINTR=<pk_code>");
    if (C.Postgres && (V == ViewMic || V == ViewMicSuplim || V == ViewMicServDVI))
        V->InfoDecodeTable = "NPART";
}

// Applies the same format and hiding before the window opens, so the first display does not wait
// for a filter.
void TDVIDB::ViewMareBeforeShowSearch(TObject *, TDataSet *DataSet)
{
    ViewMareAfterFilterApplied(DataSet);
}

// Repeated after each filter. A missing dataset, field, grid or column just skips its step.
void TDVIDB::ViewMareAfterFilterApplied(TDataSet *DataSet)
{
    // Two decimals are always shown and a third only when present: 1234.5 appears with .50,
    // 1234.567 with all three.
    if (TField *f = DataSet ? DataSet->FindField("ValDoc") : nullptr)
        f->SetDisplayFormat("#,##0.00#");
    // The grid is looked up through the table's current view dataset, with the event's dataset as
    // fallback when there is none.
    TDataSet *v = IntrTable->CurrentViewDataset();
    // Sets the flag both ways, so the value column comes back once KConstBlind is off.
    if (TQlvDBCustomGrid *g = GrilaView(v ? v : DataSet))
        if (TQlvDBColumn *c = g->GetColumnByFieldName("ValDoc"))
            c->SetHidden(KConstBlind);
}
