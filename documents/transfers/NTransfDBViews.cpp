// The views of the transfer module: the browse lists of a month, the record views, the lookups other documents pick
// a transfer from and the transfers offered as a source of lines.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"

#include "session/ConstGlobals.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/rtl/DateTime.h"

using namespace transfdb;

namespace
{
// Codes and months go into the SQL as literals. Taking an int64 means only digits and a sign can
// come out.
String Nr(int64_t v)
{
    return IntToStr(v);
}
// Returns a term that starts with AND, so it has to follow an existing WHERE. A subunit below 2
// does not stand for a single unit: the rows are then limited to the codes in TMP_SUBUNITDEDICATE.
// With 5 and T.SUBUNITATEA the result is " AND T.SUBUNITATEA = 5".
String Subunitati(const TContextViewsTransf &C, const String &Coloana)
{
    if (C.Subunitate < 2)
        return " AND " + Coloana + " IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)";
    return " AND " + Coloana + " = " + Nr(C.Subunitate);
}
// The result starts with WHERE and names its columns through the alias T, so every query it is put
// into must call TRANSF T. SqlBrowseTransf uses it twice, in the main query and in the sub-select
// of the delivery units.
String Filtru(const TContextViewsTransf &C)
{
    // Year and month are compared as one running number: March 2024 is 2024 * 12 + 3 = 24291.
    // December 2023 gives 24288 and January 2024 gives 24289, so with months 1 to 12 no two
    // periods share a number.
    String F = "WHERE T.TIPDOC =  " + Nr(C.TipDoc) + " AND T.AN * 12 + T.LUNA = " + Nr(C.An * 12 + C.Luna);
    F += Subunitati(C, "T.SUBUNITATEA");
    // A null flag counts as 0, so such a note falls in the ordinary list and not in the list of
    // stock adjustments.
    F += C.AjustValStoc ? " AND COALESCE(T.AJUSTVALSTOC, 0) = 1" : " AND COALESCE(T.AJUSTVALSTOC, 0) = 0";
    // DocUsers only tells that a restriction exists. The user codes themselves are read from
    // TMP_USERDOC, and this restriction takes precedence over the one on the current user.
    if (!Trim(C.DocUsers).isEmpty())
        F += " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = T.USERID )";
    else if (C.DocUserCurent)
    {
        const String u = Nr(C.UserID);
        // Besides their own notes, the user sees those with at least one receipt that is theirs or
        // is not yet operated. The CASE turns the count into 0 or 1, so three matching receipts
        // still compare equal to 1.
        F += " AND (T.USERID = " + u +
             " OR (SELECT (case when COUNT(*) =  0 then 0 else  1 end) FROM <OWNER>.NIR N WHERE N.TIPNIR = T.TIPDOC "
             "AND N.CODTRANSF = T.CODTRANSF AND ( COALESCE(N.USERID, 0) = " +
             u + " OR COALESCE(N.OPERAT,0) = 0) ) = 1)";
    }
    return F;
}
// On Postgres the separator and the cast are given here. Otherwise the owner's own String_AGG gets
// the bare expression, so the separator is that function's affair.
String Agregare(const TContextViewsTransf &C, const String &X)
{
    return C.Postgres ? "String_AGG(" + X + ", ',')::varchar" : "<OWNER>.String_AGG(" + X + ")";
}
// Only Postgres gets the explicit cast to varchar; elsewhere the expression passes through
// unchanged.
String Text(const TContextViewsTransf &C, const String &X)
{
    return C.Postgres ? "(" + X + ")::varchar" : X;
}
} // namespace

// The query is wrapped as a_PG and has no outer WHERE, so a caller can append either a filter
// marker or a condition on CODTRANSF. The text must keep its trailing space, because CreeazaViews
// joins "WHERE CODTRANSF=..." straight onto it.
String SqlBrowseTransf(const TContextViewsTransf &C)
{
    const String F = Filtru(C);
    // Without a car code the registration number comes from the delegate's row, otherwise from the
    // car's. The transport declaration is found under the document type plus 100, so type 12 looks
    // for 112.
    String s = "SELECT * FROM (\n  SELECT T.CODTRANSF, T.TIPDOC, T.ANULAT, T.BLOCAT, T.OPERAT, T.PREFIXDOC, T.CARNETDOC, "
               "T.SERIADOC, CASE WHEN COALESCE(T.CODAUTO, 0) = 0 THEN PATR.NRTRANSP ELSE AU.NRINREG END AS NRINREG, " +
               Text(C, "CASE T.STADIUWMS WHEN 0 THEN 'Blocat' WHEN 1 THEN 'Preluabil' WHEN 2 THEN 'Intrerupt' WHEN 3 "
                       "THEN 'In desfasurare' WHEN 4 THEN 'Finalizat' END") +
               " AS StadiuWMS, T.NRDOC, T.DATADOC, EXTRACT(DAY FROM T.DATADOC) AS Ziua, T.CARNETAE, T.NRAE, T.VALDOC, "
               "T.TVADOC, N.DEN_SUBUNIT, T.OBS, T.SUBUNITATEA, T.USERID, T.AN, T.LUNA, G.DEN_GEST, T.Listat, "
               "UT.USERNAME, " +
               (C.GestLivr ? String("GL.GESTLIVR") : Text(C, "' '")) +
               " AS GESTLIVR, (SELECT CASE WHEN COUNT(*) = 0 THEN 0 ELSE 1 END FROM <OWNER>.NIR NO WHERE "
               "NO.CODTRANSF = T.CODTRANSF AND NO.TIPNIR = T.TIPDOC AND COALESCE(NO.OPERAT, 0) = 1) AS NIROPERAT, "
               "T.DATACREARE, ETRANS.UIT, T.is_etransp, D.DELEGAT\n  FROM <OWNER>.TRANSF T "
               "JOIN <OWNER>.NSUBUNIT N ON N.CODSUBUNIT = T.SUBUNITATEA "
               "LEFT JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = T.USERID "
               "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = T.CODGESTCMD "
               "LEFT JOIN <OWNER>.NPARTTR D ON D.CODPARTTR = T.DELEGAT "
               "LEFT JOIN <OWNER>.NPARTTR PATR ON PATR.CODPARTTR = T.DELEGAT "
               "LEFT JOIN <OWNER>.NPARCAUT AU ON AU.CODNPARCAUT = T.CODAUTO "
               "LEFT JOIN <OWNER>.STATUSDECL ETRANS ON ETRANS.CODDOC = T.CODTRANSF AND ETRANS.TIPDOC = 100 + T.TIPDOC";
    // The delivering units are those of the receipts the delivered stock came from, reached
    // through LIVR, LIVR1, NIRSTOC and NIR. Grouping by transfer before the join gives one row per
    // transfer, so the browse list is not multiplied by its delivery lines.
    if (C.GestLivr)
        s += " LEFT JOIN (SELECT T.CODTRANSF, " + Agregare(C, "DISTINCT NG.DEN_GEST") +
             " AS GESTLIVR FROM <OWNER>.TRANSF T JOIN <OWNER>.LIVR L ON L.CODTRANSF = T.CODTRANSF AND L.TIPLIVR = "
             "T.TIPDOC JOIN <OWNER>.LIVR1 L1 ON L1.CODLIVR = L.CODLIVR JOIN <OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = "
             "L1.CODNIRSTOC JOIN <OWNER>.NIR NI ON NI.CODNIR = NS.CODNIR JOIN <OWNER>.NGEST NG ON NG.CODGEST = "
             "NI.GEST " +
             F + " GROUP BY T.CODTRANSF) GL ON GL.CODTRANSF = T.CODTRANSF";
    // The copy may gain a condition on xxx, an alias that exists only in the outer query. F itself
    // stays as it was used inside the GL sub-select.
    String f = F;
    if (C.ClaseDedicate)
    {
        // Counts the lines whose article has a positive class outside the user's classes. One such
        // line hides the whole transfer, while articles with class 0 or null do not count.
        s += " LEFT JOIN (SELECT T1.CODTRANSF, COUNT(*) AS Interzis FROM <OWNER>.TRANSF1 T1 JOIN <OWNER>.NARTOBJ O ON "
             "O.CODOBIECT = T1.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL WHERE COALESCE(A.CLASA, "
             "0) > 0 AND A.CLASA NOT IN (SELECT CODCLASEA FROM <OWNER>.TMP_CLASEADEDICATE) GROUP BY T1.CODTRANSF) xxx "
             "ON xxx.CODTRANSF = T.CODTRANSF";
        // A transfer with no forbidden line has no row in xxx, so its count is null and must be
        // read as 0 to keep the transfer.
        f += " AND COALESCE(xxx.Interzis, 0) = 0";
    }
    return s + "\n  " + f + ") a_PG ";
}

// Sets no month limit, unlike the browse list. DoarTipDoc = 0 leaves all document types in.
String SqlLookupTransf(const TContextViewsTransf &C, int32_t DoarTipDoc)
{
    // the day, for the designed grid's "Ziua" column
    String s = "SELECT T.*, EXTRACT(DAY FROM T.DATADOC) ZIUA FROM  <OWNER>.TRANSF T ";
    s += C.Subunitate < 2 ? " WHERE SUBUNITATEA IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)"
                          : " WHERE SUBUNITATEA = " + Nr(C.Subunitate);
    if (DoarTipDoc != 0)
        s += " AND TIPDOC = " + Nr(DoarTipDoc);
    // Both branches above write a WHERE, so the filter marker here is the one that continues with
    // AND.
    return s + " <and_filter>";
}

// Takes plain values and not a context, because the subunit is the document's and not the
// session's. Only operated, uncancelled transfers qualify, and a null in either flag leaves the
// row out.
String SqlOperateDestinatie(int64_t SubunitateDoc, int64_t FiltruGest)
{
    // no destination chosen: no transfer matches
    return "SELECT\n  CODTRANSF CODIES, TIPDOC, PREFIXDOC, NRDOC, DATADOC, SERIADOC, EXTRACT(DAY FROM DATADOC) ZIUA,\n"
           "  PREFIXDOC||NRDOC||'/'||DATADOC DOC\nFROM <owner>.TRANSF\nWHERE ANULAT = 0 AND OPERAT = 1\n  AND Subunitatea = " +
           Nr(SubunitateDoc) + "\n  AND CodGestCmd = " + Nr(FiltruGest == 0 ? -1 : FiltruGest);
}

// Offers operated transfers with at least one line not fully taken by EMULARE1. A line of 10 with
// 4 and 6 already taken is exhausted, while with only 4 taken it still qualifies. DISTINCT folds
// several open lines of one transfer into a single row.
String SqlImportDinTransf(const TContextViewsTransf &C)
{
    // Below 2 this query falls back to subunit 2, not to the list of dedicated subunits that the
    // other queries use.
    const String sub = C.Subunitate < 2 ? String(" AND SUBUNITATEA = 2 ") : " AND SUBUNITATEA = " + Nr(C.Subunitate);
    // The period runs from the initial month in FIRMALUNI up to the working month. The sub-select
    // must give a single value, hence the one-row limit in the form each server understands.
    return "SELECT * FROM (SELECT DISTINCT T.CODTRANSF AS CODDOC, T.NRDOC, T.DATADOC, G.DEN_GEST AS CLIENT, T.OBS, "
           "T.VALDOC FROM <OWNER>.TRANSF T JOIN <OWNER>.TRANSF1 T1 ON T1.CODTRANSF = T.CODTRANSF LEFT JOIN (SELECT "
           "E.CODTRANSF1, SUM(E.CANT) AS CANT FROM <OWNER>.EMULARE1 E GROUP BY E.CODTRANSF1) E ON E.CODTRANSF1 = "
           "T1.CODTRANSF1 LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = T.CODGESTCMD WHERE T.TIPDOC = 12 AND T.OPERAT = 1 "
           "AND T.ANULAT = 0 AND T1.CANT > COALESCE(E.CANT, 0)" +
           sub + " AND T.AN * 12 + T.LUNA <= " + Nr(C.An * 12 + C.Luna) +
           "  AND T.AN * 12 + T.LUNA >= (SELECT ANINITIAL * 12 + LUNAINITIALA FROM <OWNER>.FIRMALUNI " +
           (C.Postgres ? "LIMIT 1 OFFSET 0" : "WHERE RowNum = 1") + ")) a_PG   <WHERE_FILTER>";
}

// Gathers the session's state into one value, so the SQL builders above depend on their arguments
// alone and read no globals.
TContextViewsTransf TTransfDB::ContextViews() const
{
    TContextViewsTransf C;
    C.Postgres = Quelvar_POSTGRES;
    C.TipDoc = TipDocument();
    if (g_AnLuna)
    {
        C.An = g_AnLuna->Lucru().An;
        C.Luna = g_AnLuna->Lucru().Luna;
    }
    // If either the year or the month is unusable, both are replaced by today's, so a valid year
    // is not paired with a month from elsewhere.
    if (C.An <= 0 || C.Luna < 1 || C.Luna > 12)
    {
        int z = 0;
        DecodeDate(Date(), C.An, C.Luna, z);
    }
    C.Subunitate = g_Subunitate();
    C.UserID = g_UserID();
    // Reads the module's flag as it stands now, so a view must set the flag before asking for a
    // context.
    C.AjustValStoc = AjustValStoc;
    C.GestLivr = C.TipDoc == 12 && Kc("TransfGestLivr") == 1;
    C.DocUsers = Trim(KcS("DocUsers") + KcS("DocGrupUserCurent"));
    C.DocUserCurent = Kc("DocUserCurent") == 1;
    // The class filter needs the setting and an open, non-empty list of classes. The pointers are
    // tested from left to right before they are used.
    C.ClaseDedicate = Kc("AccesClaseArtDedic") == 1 && KConst && KConst->ClaseADedicate &&
                      KConst->ClaseADedicate->Active() && !KConst->ClaseADedicate->IsEmpty();
    return C;
}

namespace
{
// One column of a view's designed grid; a flag column shows 1 as a check mark and 0 as an empty cell.
struct TColoana
{
    // A null title makes Coloane use the field name as the title.
    const char *Camp, *Titlu;
    bool Vizibil = true, Bifa = false;
};
void Coloane(TQlvDBDataViewInfo *v, std::initializer_list<TColoana> Lista)
{
    v->Columns.clear();
    for (const TColoana &c : Lista)
    {
        TQlvDBViewColumnDef d;
        d.FieldName = c.Camp;
        d.Title = c.Titlu ? String(c.Titlu) : String(c.Camp);
        d.Visible = c.Vizibil;
        if (c.Bifa)
            d.CheckMarkColor = 0;
        v->Columns.push_back(d);
    }
}
} // namespace

// The steps depend on each other: views first, then columns and handlers, and last a run of the
// SQL handlers so that the views have text before they are first opened.
void TTransfDB::CreeazaViews()
{
    auto view = [this](const char *Nume, const char *Drept, bool Legat, TQlvDBEditMode Moduri)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->ViewMode = vmQuery;
        v->PermissionName = Drept;
        v->SetEditMode(Moduri);
        v->InfoDecodeTable = "TRANSF";
        v->DecodeFromServerObj = true;
        // The linked views work on the module's TransfTable and package. The pickers are created
        // without that link.
        if (Legat)
        {
            v->Package = "PKG_MISCARI_INTERNE";
            v->SetTable(TransfTable);
            v->Detailed = true;
        }
        return v;
    };
    const TQlvDBEditMode toate = {eoAdd, eoView, eoEdit, eoDelete};
    ViewMare = view("ViewMare", "TRANSFER", true, toate);
    ViewMareMP = view("ViewMareMP", "TRANSFER", true, toate);
    ViewMareAjustValStoc = view("ViewMareAjustValStoc", "TRANSFER", true, toate);
    ViewMareAjustValStoc->SetCaption("Ajustari depreciere stocuri");
    v_lista_miscari = view("v_lista_miscari", "TRANSFER", true, {eoView});
    v_lista_miscari->SQL()->SetText("select * from <owner>.v_lista_miscari");
    v_lista_miscari->GetViewClosed = true;
    V_TRANSF_EDIT_ONE_RECORD = view("V_TRANSF_EDIT_ONE_RECORD", "TRANSFER", true, toate);
    V_TRANSF_EDIT_ONE_RECORD->SQL()->SetText("select * from <owner>.v_MISCARI_INTERNE");
    V_TRANSF_EDIT_ONE_RECORD->GetViewClosed = true;
    VMIC_MISCARIINTERNE_LA_GRAMADA = view("VMIC_MISCARIINTERNE_LA_GRAMADA", "LIVRDINNIRSTOC", false, {});
    VMIC_MISCARIINTERNE_LA_GRAMADA->SQLFiltered = true;
    ViewMicPtAmbCustDeleg = view("ViewMicPtAmbCustDeleg", "LIVRDINNIRSTOC", false, {});
    ViewMicPtAmbCustDeleg->SetCaption("Note de transfer");
    V_Import_From_Doc = view("V_Import_From_Doc", "TRANSFER", false, {eoView});
    V_Import_From_Doc->Package = "PKG_MISCARI_INTERNE";
    V_Import_From_Doc->SetTable(TransfTable);
    V_Import_From_Doc->SQLFiltered = true;
    for (TQlvDBDataViewInfo *v : {VMIC_MISCARIINTERNE_LA_GRAMADA, ViewMicPtAmbCustDeleg, V_Import_From_Doc})
    {
        v->GetViewClosed = true;
        v->PersistanceEnabled = true;
    }

    // the designed grids of the views
    const TColoana nr{"NRDOC", "NrDoc"}, tip{"PREFIXDOC", "Tip"}, val{"VALDOC", "Valoare"}, zi{"ZIUA", "Ziua"},
        data{"DATADOC", "Data"}, op{"OPERAT", "Operat", true, true}, an{"ANULAT", "Anulat", true, true},
        obs{"OBS", "Obs"}, gest{"DEN_Gest", "Gestiunea care comanda"}, listat{"LISTAT", "Listat", true, true},
        nir{"NirOperat", "NIR", true, true}, gestLivr{"GESTLIVR", "Gestiune Livrare"},
        sub{"DEN_SUBUNIT", "Subunitatea"};
    const TColoana serie{"SERIADOC", "Seria doc."}, user{"USERNAME", "Utilizator"}, wms{"StadiuWMS", "Stadiu WMS"},
        autoNr{"NRINREG", "Auto"}, creare{"DATACREARE", "Data creare"}, et{"is_etransp", "E-Transport", false, true},
        uit{"UIT", "UIT", false}, delegat{"DELEGAT", "Delegat"};
    Coloane(ViewMare, {nr, tip, serie, val, zi, data, op, an, obs, gest, listat, nir, gestLivr, user, wms, sub, autoNr,
                       creare, et, uit, delegat});
    Coloane(ViewMareMP,
            {nr, tip, serie, val, zi, data, op, an, obs, listat, nir, gestLivr, user, wms, sub, autoNr, creare, et, uit});
    Coloane(ViewMareAjustValStoc, {nr, tip, val, zi, data, op, an, obs, gest, listat, nir, gestLivr, sub});
    Coloane(v_lista_miscari, {{"CodTransf", nullptr}});
    Coloane(V_TRANSF_EDIT_ONE_RECORD, {{"NRDOC", nullptr}, {"PREFIXDOC", nullptr}, {"VALDOC", nullptr},
                                       {"ZIUA", nullptr}, {"DATADOC", nullptr}, {"OPERAT", nullptr, true, true},
                                       {"ANULAT", nullptr, true, true}});
    for (TQlvDBDataViewInfo *v : {VMIC_MISCARIINTERNE_LA_GRAMADA, ViewMicPtAmbCustDeleg})
        Coloane(v, {{"PREFIXDOC", "Doc"}, {"NRDOC", "Numar"}, {"ZIUA", "Ziua"}, {"DATADOC", "Data"}});
    Coloane(V_Import_From_Doc, {{"NRDOC", "NrDoc"}, {"DATADOC", "DataDoc"}, {"CLIENT", "Client"}, {"OBS", "Observatii"}});

    auto formateaza = [this](TDataSet *d, bool Grila)
    {
        if (TField *f = d ? d->FindField("ValDoc") : nullptr)
        {
            // Shows at least two decimals and a third when present: 1234.5 becomes 1,234.50 and
            // 1234.567 becomes 1,234.567.
            f->SetDisplayFormat("#,##0.00#");
            // blind mode: the value is not shown, whatever the grid's saved configuration says
            if (Grila && KConstBlind)
                f->SetVisible(false);
        }
    };
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMareMP, ViewMareAjustValStoc})
    {
        v->SQLFiltered = true;
        v->OnCustomizeSqlText = [this, v](TObject *)
        {
            // Has to come before ContextViews, which copies the flag. The value also stays in the
            // module afterwards, where the edit window reads it to choose its caption and buttons.
            AjustValStoc = v == ViewMareAjustValStoc;
            const String text = SqlBrowseTransf(ContextViews());
            v->SQL()->SetText(text + " <where_filter> ");
            v->SQLFilteredByPK()->SetText(text + "WHERE CODTRANSF=<pk_code>");
        };
        v->AfterShowSearch = [formateaza](TObject *, TDataSet *d) { formateaza(d, true); };
        v->AfterFilterApplied = [formateaza](TDataSet *d) { formateaza(d, true); };
    }
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMareMP, ViewMareAjustValStoc, v_lista_miscari, V_TRANSF_EDIT_ONE_RECORD})
        v->BeforeShowSearch = [formateaza](TObject *, TDataSet *d) { formateaza(d, true); };
    // After a filter this list gets only the number format; the hiding in blind mode is left to
    // its BeforeShowSearch.
    v_lista_miscari->AfterFilterApplied = [formateaza](TDataSet *d) { formateaza(d, false); };
    VMIC_MISCARIINTERNE_LA_GRAMADA->OnCustomizeSqlText = [this](TObject *)
    { VMIC_MISCARIINTERNE_LA_GRAMADA->SQL()->SetText(SqlLookupTransf(ContextViews(), DoarTipDoc)); };
    ViewMicPtAmbCustDeleg->OnCustomizeSqlText = [this](TObject *)
    { ViewMicPtAmbCustDeleg->SQL()->SetText(SqlOperateDestinatie(GetSubunitateDoc(-1, true), FiltruGest)); };
    V_Import_From_Doc->OnCustomizeSqlText = [this](TObject *)
    { V_Import_From_Doc->SQL()->SetText(SqlImportDinTransf(ContextViews())); };
    for (TQlvDBDataViewInfo *v :
         {ViewMare, ViewMareMP, ViewMareAjustValStoc, VMIC_MISCARIINTERNE_LA_GRAMADA, V_Import_From_Doc})
        v->OnCustomizeSqlText(v);
    // Uses the document subunit already known, where the view's own handler would call
    // GetSubunitateDoc.
    ViewMicPtAmbCustDeleg->SQL()->SetText(SqlOperateDestinatie(g_SubunitateDoc, FiltruGest));
    // Running the handlers above left the flag set by ViewMareAjustValStoc. Without this reset the
    // module would start in adjustment mode.
    AjustValStoc = false;
}
