// The views of the input documents' module: the browse of each kind, the list by type and code, and the lookups
// other modules pick documents and lines from. Their texts are written at every open from the session (working
// month, subunit, user) and the firm's constants.
#include "documents/inputs/NIntrariDB.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// A missing constants object reads as 0, so every switch tested with "== 1" counts as off. The
// strategic partner test in ContextViews uses "!= 1" instead, so there a 0 leads towards hiding.
int64_t Kc(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
// Trimming makes a constant that holds just blanks count as empty, which is what the DocUsers test
// in ContextViews relies on.
String KcText(const char *Simbol)
{
    return KConst ? Trim(KConst->GetConstObj(Simbol, true)->AsString()) : String();
}
// Codes enter the SQL texts through this conversion from an integer, so such a spot can receive
// nothing but digits and a sign.
String Nr(int64_t v)
{
    return IntToStr(v);
}
// The session's subunit condition on a column.
String FiltruSubunitate(const TContextViewsIntrari &C, const String &Coloana)
{
    // The result starts with AND, so it has to follow a condition already present in the WHERE. A
    // subunit below 2 stands for no single one and is replaced by the list in TMP_SUBUNITDEDICATE;
    // with 5 on I.SUBUNITATEA the text is " AND I.SUBUNITATEA = 5".
    if (C.Subunitate < 2)
        return " AND " + Coloana + " IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)";
    return " AND " + Coloana + " = " + Nr(C.Subunitate);
}
// A label column: cast on PostgreSQL so that every branch of a union has one type.
String Eticheta(const TContextViewsIntrari &C, const String &Case)
{
    // The parentheses make the cast apply to the whole expression handed in, whatever its form.
    return C.Postgres ? "(" + Case + ")::varchar" : Case;
}
// The order of the tests matters: the pointer first, then that the table is open, and only then
// its rows. A null or closed table counts as having no rows.
bool AreRanduri(const std::unique_ptr<TQlvDBSQLTable> &t)
{
    return t && t->Active() && !t->IsEmpty();
}
// A period bound given as "DD.MM.YYYY", written back in that form: any other text never reaches the SQL.
String DataPerioada(const String &Text)
{
    const String t = Trim(Text);
    int32_t z = 0, l = 0, a = 0;
    TDateTime d = 0;
    // Copy counts from 1, so the dots must stand at positions 3 and 6. "05.03.2024" passes;
    // "5.3.2024" fails on its length and "31.02.2024" fails in TryEncodeDate, and both raise the
    // exception, which stops the view's text from being written.
    if (t.length() != 10 || Copy(t, 3, 1) != "." || Copy(t, 6, 1) != "." || !TryStrToInt(Copy(t, 1, 2), z) ||
        !TryStrToInt(Copy(t, 4, 2), l) || !TryStrToInt(Copy(t, 7, 4), a) || !TryEncodeDate(a, l, z, d))
        throw Exception("Data \"" + Text + "\" nu este o data de forma ZZ.LL.AAAA");
    // The text is built again from the decoded date, so none of the characters received are passed
    // on as they came.
    return FormatDateTime("dd.mm.yyyy", d);
}

// The search grid of the window that shows a view's dataset; null when none is open.
TQlvDBCustomGrid *GrilaView(TDataSet *View)
{
    // Goes from the dataset to its view properties, to the search form and to that form's grid. A
    // step that is missing or of another type gives null, so callers must test the result before
    // using it.
    TQlvDBDataViewProps *props = View ? GetDataViewProps(View) : nullptr;
    auto *form = props ? dynamic_cast<IQlvDBSearchForm *>(props->SearchForm()) : nullptr;
    return form ? dynamic_cast<TQlvDBCustomGrid *>(form->SearchGrid()) : nullptr;
}

// These label texts name the alias I, so they fit only a SELECT in which INTRARI is called I. A
// code outside the list gives an empty text here.
const char *TipTVA =
    "CASE I.TIPTVA WHEN 1 THEN 'TaxNorm' WHEN 2 THEN 'TaxInv' WHEN 3 THEN 'TaxTriung.' WHEN 4 THEN 'Prorata' "
    "WHEN 5 THEN 'Regim special (art. 1521, 1522)' WHEN 6 THEN 'Regim special de scutire art 311 CF' "
    "WHEN 7 THEN 'Regim special de scutire art 312 CF' WHEN 8 THEN 'Achizitii UE de bunuri cu instalare/montaj' "
    "WHEN 9 THEN 'Regim special pentru agricultori (art. 315)' ELSE '' END";
// Without an ELSE, a null or unlisted stage gives a null label.
const char *StadiuWMS = "CASE I.STADIUWMS WHEN 0 THEN 'Blocat' WHEN 1 THEN 'Preluabil' WHEN 2 THEN 'Intrerupt' "
                        "WHEN 3 THEN 'In desfasurare' WHEN 4 THEN 'Finalizat' END";
const char *TranzFact = "CASE I.TIPTRANZACTIE WHEN 1 THEN 'Tranzactie interna' WHEN 2 THEN 'Achizitie intracomunitara' "
                        "WHEN 3 THEN 'Import servicii' WHEN 4 THEN 'Fact.transp. taxabila pe DVI' "
                        "WHEN 5 THEN 'Factura de decontare' END";
// Reads the same column as TranzFact with other meanings: 5 is a settlement invoice on a document
// of type 1 and a reception by notice on one of type 2. The label text must therefore be chosen by
// the kind of document.
const char *TranzAviz =
    "CASE I.TIPTRANZACTIE WHEN 5 THEN 'Receptie pe baza de AVIZ' WHEN 6 THEN 'Receptie pe baza de FACTURA' END";
// A null TIPSAFT is read as 0 and so shows as the initial invoice.
const char *TipSAFT = "CASE coalesce(I.TIPSAFT, 0) WHEN 0 THEN '380 - Initiala' WHEN 1 THEN '381 - Storno' "
                      "WHEN 2 THEN '384 - Corectie' WHEN 3 THEN '389 - Autofactura' ELSE '' END";
} // namespace

// Builds the view descriptions and attaches their handlers; no SQL is written here. The texts come
// later, when OnCustomizeSqlText calls Make_Sql_View_Documente or one of the lookup methods, which
// read the session at that moment. IntrTable has to exist before this runs, because the linked
// views are tied to it here.
void TIntrariDB::CreeazaViews()
{
    auto view = [this](const char *Nume, const char *Drept, bool Legat, TQlvDBEditMode Moduri)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->ViewMode = vmQuery;
        v->PermissionName = Drept;
        v->SetEditMode(Moduri);
        // A linked view works through the module's package and main table. VMIC_INTRARI_LA_GRAMADA
        // and V_Intrari_F_DVI are created without this link and with no edit modes.
        if (Legat)
        {
            v->Package = "PKG_INTRARI";
            v->SetTable(IntrTable);
        }
        return v;
    };
    const TQlvDBEditMode toate = {eoAdd, eoView, eoEdit, eoDelete};
    V_INTRARI_FACT = view("V_INTRARI_FACT", "INTRARIF", true, toate);
    ViewMareIntrSubunit = view("ViewMareIntrSubunit", "INTRARISUBUNIT", true, toate);
    // The three production note views share one permission and one SQL text. What separates their
    // rows is the answer of NotaReparatii and NotaDeRebut when the text is written, not the view
    // itself.
    ViewMareIntrProd = view("ViewMareIntrProd", "NOTEPREDARE", true, toate);
    ViewMareIntrProdRebut = view("ViewMareIntrProdRebut", "NOTEPREDARE", true, toate);
    ViewMareIntrProdRep = view("ViewMareIntrProdRep", "NOTEPREDARE", true, toate);
    V_INTRARI_AE = view("V_INTRARI_AE", "INTRARIAE", true, toate);
    V_INTRARI_FACTAVIZ = view("V_INTRARI_FACTAVIZ", "INTRARIFACTAE", true, toate);
    V_INTRARI_CF = view("V_INTRARI_CF", "INTRARICF", true, toate);
    V_INTRARI_PERSF = view("V_INTRARI_PERSF", "INTRARIBON", true, toate);
    V_INTRARI_FACTAVIZ_ASTEPTARE = view("V_INTRARI_FACTAVIZ_ASTEPTARE", "FACTASTEPT", true, toate);
    V_INTRARI_AE_ASTEPTARE = view("V_INTRARI_AE_ASTEPTARE", "AVIZFACTASTEPT", true, toate);
    V_LISTA_INTRARI = view("V_LISTA_INTRARI", "INTRARIF", true, toate);
    // Chosen documents can be viewed or deleted from this lookup, but not added or edited.
    View_Mic_Intrari_AE = view("View_Mic_Intrari_AE", "INTRARIAE", true, {eoView, eoDelete});
    View_Mic_Intrari_AE->SetCaption("Avize de intrare");
    VMIC_INTRARI_LA_GRAMADA = view("VMIC_INTRARI_LA_GRAMADA", "LIVRDINNIRSTOC", false, {});
    V_Intrari_F_DVI = view("V_Intrari_F_DVI", "INTRARIF", false, {});
    V_OBLIGATII_STINSE = view("V_OBLIGATII_STINSE", "DOCSTINGATOARE", true, {eoView, eoDelete});
    V_OBLIGATII_STINSE->SetCaption("Documente de intrare care creaza sold");
    ViewMicDiscounturi = view("ViewMicDiscounturi", "INTRARIF", true, {});
    ViewMicDiscounturi->SetCaption("Documente cu discount acordat");
    ViewMicCombustibil = view("ViewMicCombustibil", "INTRARIF", true, {});
    ViewMicCombustibil->SetCaption("Documente de intrare combustibil");

    for (TQlvDBDataViewInfo *v : {V_INTRARI_FACT, ViewMareIntrSubunit, ViewMareIntrProd, ViewMareIntrProdRebut,
                                  ViewMareIntrProdRep, V_INTRARI_AE, V_INTRARI_FACTAVIZ, V_INTRARI_CF, V_INTRARI_PERSF,
                                  V_INTRARI_FACTAVIZ_ASTEPTARE, V_INTRARI_AE_ASTEPTARE, V_LISTA_INTRARI})
    {
        v->Detailed = true;
        // The handler captures v by value, so each view keeps its own pointer after the loop has
        // moved on.
        v->BeforeShowSearch = [this, v](TObject *, TDataSet *d) { FormateazaValori(v, d, true, true); };
        // The general list gets the formatting handler but no SQL callback here.
        // Make_Sql_View_Documente has no branch for it and would only switch its SQLFiltered off.
        if (v == V_LISTA_INTRARI)
            continue;
        v->SQLFiltered = true;
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_View_Documente(v); };
    }
    // which value columns each handler formats after the search form shows and after a filter
    auto dupa = [this](TQlvDBDataViewInfo *v, bool ShowCuValoare, bool FiltruCuValoare)
    {
        // ShowCuValoare is passed twice: it decides whether the Valoare column is handled and also
        // whether the grid is looked up through the current view's dataset or through FindView.
        v->AfterShowSearch = [this, v, ShowCuValoare](TObject *, TDataSet *d)
        { FormateazaValori(v, d, ShowCuValoare, ShowCuValoare); };
        v->AfterFilterApplied = [this, v, FiltruCuValoare](TDataSet *d)
        { FormateazaValori(v, d, FiltruCuValoare, false); };
    };
    // For invoices the Valoare column is left out after the form shows and included after a filter
    // is applied.
    dupa(V_INTRARI_FACT, false, true);
    dupa(ViewMareIntrSubunit, true, true);
    for (TQlvDBDataViewInfo *v :
         {V_INTRARI_AE, V_INTRARI_AE_ASTEPTARE, V_INTRARI_FACTAVIZ, V_INTRARI_FACTAVIZ_ASTEPTARE, V_INTRARI_CF})
        dupa(v, false, false);
    dupa(V_INTRARI_PERSF, true, false);
    for (TQlvDBDataViewInfo *v : {ViewMareIntrProd, ViewMareIntrProdRep, ViewMareIntrProdRebut})
    {
        // dupa has to come first, since it sets AfterFilterApplied too and the next assignment
        // replaces that handler. The replacement formats the current view's dataset instead of the
        // one the event hands over.
        dupa(v, true, false);
        v->AfterFilterApplied = [this, v](TDataSet *)
        { FormateazaValori(v, IntrTable->CurrentViewDataset(), false, true); };
    }

    VMIC_INTRARI_LA_GRAMADA->OnCustomizeSqlText = [this](TObject *s) { VMIC_INTRARI_LA_GRAMADACustomizeSqlText(s); };
    V_OBLIGATII_STINSE->OnCustomizeSqlText = [this](TObject *s) { V_OBLIGATII_STINSECustomizeSqlText(s); };
    ViewMicDiscounturi->OnCustomizeSqlText = [this](TObject *s) { ViewMicDiscounturiCustomizeSqlText(s); };
    V_Intrari_F_DVI->OnCustomizeSqlText = [this](TObject *s) { V_Intrari_F_DVICustomizeSqlText(s); };
    View_Mic_Intrari_AE->OnCustomizeSqlText = [this](TObject *s) { View_Mic_Intrari_AECustomizeSqlText(s); };
    ViewMicCombustibil->OnCustomizeSqlText = [this](TObject *s) { ViewMicCombustibilCustomizeSqlText(s); };
    for (TQlvDBDataViewInfo *v : {VMIC_INTRARI_LA_GRAMADA, V_OBLIGATII_STINSE, ViewMicDiscounturi, V_Intrari_F_DVI,
                                  View_Mic_Intrari_AE, ViewMicCombustibil})
    {
        v->SQLFiltered = true;
        // Persistence stays on for the lookups, with the small list of notices as the one
        // exception.
        v->PersistanceEnabled = v != View_Mic_Intrari_AE;
    }
    // The list starts empty, and while it is empty Lista_Coloane_IntrariF adds nothing to the
    // invoice browse.
    Coloane_IntrariF = std::make_unique<TStringList>();
}

// Turns the configured column names into a piece of a SELECT list that brings its own leading
// comma. Names A1 and B2 give ", X.A1 AS INTREXT_A1, X.B2 AS INTREXT_B2 ". X is the alias
// Make_Sql_View_Documente gives to INTRARIF, joined when ExistaIntrariF is set, so names belong in
// the list only where that table exists.
String TIntrariDB::Lista_Coloane_IntrariF() const
{
    if (!Coloane_IntrariF || Coloane_IntrariF->Count() == 0)
        return String();
    String r = ", ";
    for (int i = 0; i < Coloane_IntrariF->Count(); ++i)
    {
        const String n = Coloane_IntrariF->Strings(i);
        r += (i > 0 ? ", " : "") + String("X.") + n + " AS INTREXT_" + n;
    }
    return r + " ";
}

void TIntrariDB::AddColConfigIntrariF(TObject *Sender)
{
    // The prefix must stay the same as in Lista_Coloane_IntrariF, whose aliases are the field
    // names the configured columns have in the dataset.
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "INTRARIF", "INTREXT_");
}

// Gathers in one structure what the SQL texts depend on, so the methods that write them take
// session and constants from a single snapshot. Some fields are filled only for the view that uses
// them: ExistaIntrariF, NumaraCertificate, ArtDiscount, SubunitateDoc and ArtCombustibil.
TContextViewsIntrari TIntrariDB::ContextViews(TQlvDBDataViewInfo *V)
{
    // An imposed context is returned as it is, with neither the session nor V consulted. Whoever
    // sets it must also fill the fields that belong to the view being opened.
    if (ContextImpus)
        return *ContextImpus;
    TContextViewsIntrari C;
    C.Postgres = Quelvar_POSTGRES;
    if (g_AnLuna)
    {
        C.An = g_AnLuna->Lucru().An;
        C.Luna = g_AnLuna->Lucru().Luna;
    }
    // a session without a working month yet (before the login sets it) works on today's
    if (C.An <= 0 || C.Luna < 1 || C.Luna > 12)
    {
        int z = 0;
        // One part out of range replaces both, so a year from the session is never combined with a
        // month from today's date.
        DecodeDate(Date(), C.An, C.Luna, z);
    }
    C.Subunitate = g_Subunitate();
    C.UserID = g_UserID();
    // Either constant being filled is enough to filter by the list of users. That filter takes
    // precedence over the one on the current user.
    C.DocUsers = !KcText("DocUsers").isEmpty() || !KcText("DocGrupUserCurent").isEmpty();
    C.DocUserCurent = Kc("DocUserCurent") == 1;
    C.DocAgentCurentIntr = Kc("DocAgentCurentIntr") == 1;
    // The agent is looked up under the same conditions in which Make_Sql_View_Documente puts it in
    // the filter. Changing one test requires changing the other.
    if (!C.DocUsers && C.DocUserCurent && C.DocAgentCurentIntr)
        C.Agent = GetAgentFromUserID();
    C.AllFactAstept = Kc("AllFactAstept") == 1;
    // The restriction needs both the constant and at least one row in the list of classes. An open
    // but empty list leaves it off.
    C.ClaseArtDedicate = Kc("AccesClaseArtDedic") == 1 && KConst && AreRanduri(KConst->ClaseADedicate);
    C.ClasePartDedicate = Kc("AccesClasePartDedic") == 1 && KConst && AreRanduri(KConst->ClasePDedicate);
    // Strategic partners are hidden unless the constant is 1 or the user holds the permission;
    // either one is enough to show them.
    C.AscundeStrategici = Kc("InclusivStrategici") != 1 && !AccesGranted("PARTSTRATEGICI");
    C.IntrGestServ = Kc("IntrGestServ") == 1;
    // The existence of the table is checked just for the invoice browse, the one view that joins
    // INTRARIF.
    if (V == V_INTRARI_FACT)
        C.ExistaIntrariF = ExistaTabela("INTRARIF");
    // the certification counts run only while the column that shows them is visible
    if (V == ViewMareIntrProd || V == ViewMareIntrProdRep || V == ViewMareIntrProdRebut)
        if (TQlvDBCustomGrid *g = GrilaView(IntrTable->CurrentViewDataset()))
        {
            // With no grid open this block is not entered, and with the column missing or hidden
            // the result is false. The production text then carries constant zeros in place of the
            // two counting subqueries.
            TQlvDBColumn *c = g->GetColumnByFieldName("StareCertif");
            C.NumaraCertificate = c && c->Visible();
        }
    if (V == ViewMicDiscounturi)
    {
        C.ArtDiscount = "(";
        int n = 0;
        // The separator is put before each code except the first, so codes 11 to 15 give
        // "(11,12,13,14,15)". A constant without a value adds 0, and the list is never empty,
        // which an IN requires.
        for (const char *s :
             {"ArtDiscPrimTer", "ArtDiscPrimVol", "ArtDiscPrimCant", "ArtDiscOffInvoiceF", "ArtPenPrimTer"})
            C.ArtDiscount += (n++ ? "," : "") + Nr(Kc(s));
        C.ArtDiscount += ")";
    }
    if (V == ViewMicCombustibil)
    {
        C.SubunitateDoc = GetSubunitateDoc(-1, false);
        // The list of articles ends up between the parentheses of an IN in
        // ViewMicCombustibilCustomizeSqlText, so its codes have to be separated by commas.
        SetSeparator(",");
        // the constant reaches the text only as a list of codes
        C.ArtCombustibil = ArticoleCombustibil();
    }
    return C;
}

// Writes the texts of the document browses in three steps: the filter F shared by all of them, the
// SELECT for the kind of document, then the two endings. Production notes and subunit transfers
// have texts of their own; the other kinds share one that is put together from flags. It runs at
// each open, so a change of month, subunit or user shows in the next text.
void TIntrariDB::Make_Sql_View_Documente(TQlvDBDataViewInfo *V)
{
    const TContextViewsIntrari C = ContextViews(V);
    const bool pg = C.Postgres;
    // Year and month become one running number: March 2024 is 2024 * 12 + 3 = 24291. December 2023
    // and January 2024 give 24288 and 24289, so two different months never share a value.
    const String m = Nr(C.An * 12 + C.Luna);
    // For a view handled here exactly one flag is true, with the three production views under eP.
    // The flags decide the columns, the joins and the document type further down.
    const bool eF = V == V_INTRARI_FACT, eAE = V == V_INTRARI_AE, eAEW = V == V_INTRARI_AE_ASTEPTARE,
               eCF = V == V_INTRARI_CF, ePF = V == V_INTRARI_PERSF, eS = V == ViewMareIntrSubunit,
               eP = V == ViewMareIntrProd || V == ViewMareIntrProdRep || V == ViewMareIntrProdRebut,
               eFA = V == V_INTRARI_FACTAVIZ, eFAW = V == V_INTRARI_FACTAVIZ_ASTEPTARE;
    if (!(eF || eAE || eAEW || eCF || ePF || eS || eP || eFA || eFAW))
    {
        V->SQLFiltered = false;
        return;
    }
    // 1. the common filter
    String F = " AND I.AN * 12 + I.LUNA = " + m;
    // Waiting invoices from other months stay in the list while their lines still have something
    // to receive; lines of type 'S' count as 0. A document without lines has a null sum and does
    // not pass this test. The outer parentheses keep the conditions added later valid for both
    // sides of the OR.
    if (eFAW && C.AllFactAstept)
        F = " AND (I.AN * 12 + I.LUNA = " + m +
            " OR (SELECT SUM(CASE WHEN I1.TIPLINIE = 'S' THEN 0 ELSE I1.RESTASTEPTARE END) FROM <OWNER>.INTRARI1 I1 "
            "WHERE I1.CODINTR = I.CODINTR) > 0) ";
    const String user = Nr(C.UserID);
    if (C.DocUsers)
        F += " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = I.USERID )";
    else if (C.DocUserCurent)
    {
        // Agent and USERID are written here without an alias, so a table joined to these three
        // browses must not have columns with the same names. With the agent option on, agent 12
        // and user 7 give " AND (Agent = 12 OR USERID = 7)".
        if (eF || eAE || eFA)
        {
            if (C.DocAgentCurentIntr)
                F += " AND (Agent = " + Nr(C.Agent) + " OR " + "USERID = " + user + ")";
            else
                F += " AND USERID = " + user;
        }
        else
            F += " AND I.USERID = " + user;
    }
    F += FiltruSubunitate(C, "I.SUBUNITATEA");

    auto AdaugaFinal = [&](const String &sFinal, bool Paranteza)
    {
        String r;
        // Counts for each document the lines whose article has a class outside the permitted list.
        // A single such line hides the whole document, while articles with no class or class 0 do
        // not count. Documents with no line counted have no row in XXX, hence the coalesce to 0.
        if (C.ClaseArtDedicate)
            r += " LEFT JOIN (SELECT I1.CODINTR, COUNT(*) AS Interzis FROM <OWNER>.INTRARI1 I1 "
                 "JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = I1.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = "
                 "O.CODARTICOL WHERE coalesce(A.CLASA, 0) > 0 AND A.CLASA NOT IN (SELECT CODCLASEA FROM "
                 "<OWNER>.TMP_CLASEADEDICATE) GROUP BY I1.CODINTR) XXX ON XXX.CodIntr = I.CodIntr\n" +
                 sFinal + " AND coalesce(xxx.Interzis, 0) = 0";
        else
            r += sFinal;
        // A partner with no class, or a document whose partner is not found, passes this test.
        if (C.ClasePartDedicate)
            r +=
                " AND (COALESCE(P.CODCLASA,0) = 0 or P.CODCLASA IN (SELECT CODCLASEP FROM <OWNER>.TMP_CLASEPDEDICATE))";
        if (C.AscundeStrategici)
            r += " AND COALESCE(P.STRATEGIC,0) = 0";
        // Closes the parenthesis that the caller opens in front of the SELECT and names the
        // subquery A_PG, the alias the notice state is computed from.
        if (Paranteza)
            r += ") A_PG";
        return r;
    };

    String t;
    if (eP)
    {
        String fp = F;
        // Transaction type 10 marks repair notes and 9 reject notes; the ordinary list takes the
        // types other than these two. NotaReparatii is asked first and wins if both answer yes.
        if (NotaReparatii())
            fp += " AND I.TipTranzactie = 10 ";
        else if (NotaDeRebut())
            fp += " AND I.TipTranzactie = 9 ";
        else
            fp += " AND I.TipTranzactie <> 9 AND I.TipTranzactie <> 10 ";
        const bool numara = C.NumaraCertificate;
        // NEEDCERTIFICAT counts the '=' lines whose article has MUSAICALITATE 1, and CUCERTIFICAT
        // the serial rows of the document's receptions that already carry a certificate. The names
        // stay in the text as zeros when nothing is counted, so the level above finds the same
        // columns in both cases.
        const String certif =
            numara
                ? String("coalesce((SELECT COUNT(*) FROM <OWNER>.INTRARI1 L JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                         "L.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL WHERE L.CODINTR = I.CODINTR "
                         "AND L.TIPLINIE = '=' AND coalesce(A.MUSAICALITATE, 0) = 1), 0) AS NEEDCERTIFICAT, "
                         "coalesce((SELECT COUNT(*) FROM <OWNER>.NIR N JOIN <OWNER>.NIRSTOC NS ON NS.CODNIR = "
                         "N.CODNIR JOIN <OWNER>.NIRSER SR ON SR.CODNIRSTOC = NS.CODNIRSTOC JOIN <OWNER>.NARTOBJ O "
                         "ON O.CODOBIECT = NS.CODOBIECT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL WHERE "
                         "N.TIPNIR = I.TIPDOC AND N.CODINTR = I.CODINTR AND coalesce(A.MUSAICALITATE, 0) = 1 AND "
                         "coalesce(SR.CODCERTIF, 0) <> 0), 0) AS CUCERTIFICAT ")
                : String("0 AS NEEDCERTIFICAT, 0 AS CUCERTIFICAT ");
        // With 3 needed, 0 certified gives "Necertificat", 1 gives "Certificat partial" and 3
        // gives "Certificat integral"; with none needed the label is null. If the counting is off,
        // a blank keeps the column in the dataset, where ContextViews looks for it by name.
        const String stare =
            numara ? "CASE WHEN NEEDCERTIFICAT > 0 AND CUCERTIFICAT = NEEDCERTIFICAT THEN 'Certificat integral' "
                     "WHEN NEEDCERTIFICAT > 0 AND CUCERTIFICAT = 0 THEN 'Necertificat' "
                     "WHEN NEEDCERTIFICAT > 0 AND CUCERTIFICAT < NEEDCERTIFICAT THEN 'Certificat partial' END"
                   : String("' '");
        // Three levels are needed: the innermost computes the counts, b_PG makes them usable in
        // the CASE, and a_PG lets the filter at the end name STARECERTIF.
        t = "SELECT * FROM (SELECT b_PG.*, " + Eticheta(C, stare) +
            " AS STARECERTIF FROM (SELECT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.NRDOC, "
            "I.DATADOC, EXTRACT(DAY FROM I.DATADOC) AS Ziua, I.SERIADOC, I.DATACREARE, I.PARTENER, I.NRAVIZ, "
            "I.CARNETDOC, I.VALDOC, I.TVADOC, I.MAJORARI, I.AN, I.LUNA, I.OBS, I.SATELIT, I.COMPLEX, I.NRI, "
            "G.DEN_GEST, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, UT.USERNAME, " +
            certif +
            "FROM <OWNER>.INTRARI I LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = I.CODGESTPROD "
            "LEFT JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = I.SUBUNITATEA "
            "LEFT JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = I.USERID "
            "WHERE I.TIPDOC = 7 " +
            fp + ") b_PG) a_PG";
    }
    else if (eS)
    {
        // NSUBUNIT is joined twice: SUB gives the name of the subunit the document belongs to, and
        // S the name of the one in CODSUBUNIT.
        t = "SELECT * FROM (SELECT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.NRDOC, I.DATADOC, "
            "EXTRACT(DAY FROM I.DATADOC) AS Ziua, I.PARTENER, I.NRAVIZ, I.CARNETDOC, I.VALDOC, I.TVADOC, I.MAJORARI, "
            "I.AN, I.LUNA, I.OBS AS OBSINTR, I.SATELIT, I.COMPLEX, " +
            Eticheta(C, StadiuWMS) +
            " AS StadiuWMS, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, S.DEN_SUBUNIT AS DEN_SUBUNIT "
            "FROM <OWNER>.INTRARI I LEFT JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = I.SUBUNITATEA "
            "LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.CODSUBUNIT\nWHERE \n I.TIPDOC = 6 " +
            F + ") a_PG ";
    }
    else
    {
        auto x = [](bool b) { return b; };
        // The column list grows by flags, and the joins below repeat them. A column taken from a
        // joined table must keep the same flags as its join, otherwise the text names an alias
        // that does not exist for some kind of document.
        String c = "SELECT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.NRDOC, I.DATADOC, "
                   "EXTRACT(DAY FROM I.DATADOC) AS Ziua";
        if (eF || eFA || eFAW)
            c += ", I.SERIADOC";
        if (!ePF)
            c += ", I.DATACREARE";
        c += ", I.PARTENER, I.NRAVIZ, I.CARNETDOC";
        if (eF)
            c += ", I.AGENT, I.USERID";
        // EXISTS gives one mark per document, whereas a join on DOCUMENTE would repeat the row for
        // each attachment.
        if (eF || eFA)
            c += ", CASE WHEN EXISTS (SELECT 1 FROM <OWNER>.DOCUMENTE DC WHERE DC.TIPDOC = I.TIPDOC AND DC.CODDOC = "
                 "I.CODINTR) THEN 1 ELSE 0 END AS ATASAMENT";
        // Net and tax are rounded separately so that the total equals the sum of the parts as
        // shown. With VALDOC 119.006 and TVADOC 19.003 the result is 100.00 + 19.00 = 119.00,
        // while rounding the total directly would give 119.01.
        c += ", ROUND(I.VALDOC - I.TVADOC, 2) + ROUND(I.TVADOC, 2) AS VALDOC";
        if (eF)
            c += ", ROUND(I.VALDOC - I.TVADOC, 2) AS VALOARE";
        // The waiting invoices bring their own rounded TVADOC, so the plain column is left to the
        // other kinds and the name appears once in the list.
        if (eFAW)
            c += ", ROUND(I.VALDOC - I.TVADOC, 2) AS VALDOCFARATVA, ROUND(I.TVADOC, 2) AS TVADOC";
        else
            c += ", I.TVADOC";
        c += ", I.MAJORARI, I.AN, I.LUNA, I.OBS, I.SATELIT, I.COMPLEX";
        if (eF || eAE || eAEW || eFA || eFAW)
            c += ", CF.CODFISCAL";
        if (eF || eAEW || eFA || eFAW)
            c += ", " + Eticheta(C, TipTVA) + " AS TIPTVA";
        if (eF || eAE)
            c += ", " + Eticheta(C, StadiuWMS) + " AS StadiuWMS, " + Eticheta(C, eF ? TranzFact : TranzAviz) +
                 " AS TipTranzactie";
        if (eF)
            c += ", I.TVAINCASARE";
        c += ", P.DEN_PART, M.SIMBOL AS MONEDA, SUB.DEN_SUBUNIT AS SUBUNITATEDOC";
        if (!eFAW)
            c += ", A.OBS AS SEDIU";
        if (eF || eAE || eCF || eFA)
            c += ", UT.USERNAME";
        // The column stays in the dataset as a blank when the constant is off, and the join named
        // GACT is then left out as well.
        if (eF)
            c += C.IntrGestServ ? (pg ? ", GACT.GESTSERV::varchar AS GESTSERV" : ", GACT.GESTSERV")
                                : String(", ' ' AS GESTSERV");
        if (eF || eCF || ePF || eFA)
            c += ", coalesce(I.EXCLUSPLATA, 0) AS EXCLUSPLATA";
        if (eCF)
            c += ", coalesce(I.FACTSIMPLIF, 0) AS FACTSIMPLIF";
        if (eF || eCF)
            c += ", AUT.NRINREG";
        if (eF || eAE)
            c += ", D.DELEGAT AS DENDELEGAT, I.NRTRANSP, PTR.DEN_PART AS TRANSPORTATOR";
        if (eAE)
        {
            // The index hint is Oracle syntax, so PostgreSQL gets an empty text in its place.
            const String hint = pg ? String() : String("/*+ INDEX(L IDX_INTRARI1_CODINTR) */ ");
            // Both sums leave out lines of type 'G' and 'T'; RESTACCEPTAT also leaves out lines
            // tied to another one through CODINTR1STORNO. STAREAVIZ is worked out from these two
            // values one level up.
            c += ", coalesce(I.Custodie, 0) AS Custodie, coalesce((SELECT " + hint +
                 "SUM(L.CANT) FROM <OWNER>.INTRARI1 L WHERE L.CODINTR = I.CODINTR AND L.TIPLINIE NOT IN ('G', 'T')), "
                 "0) AS CANTACCEPTAT, coalesce((SELECT " +
                 hint +
                 "SUM(L.RESTFACT) FROM <OWNER>.INTRARI1 L WHERE L.CODINTR = I.CODINTR AND L.TIPLINIE NOT IN ('G', "
                 "'T') AND coalesce(L.CODINTR1STORNO, 0) = 0), 0) AS RESTACCEPTAT";
        }
        c += ", " + Eticheta(C, TipSAFT) + " AS TIPSAFT";
        if (eF || eAE)
            c += ", ETRANS.UIT, I.IS_ETRANSP";
        if (eF)
            c += ", I.NRI" + Lista_Coloane_IntrariF();
        // SuplimCols must come without a leading comma, since it is added here. The aliases it
        // uses can come from SuplimJoins, which is placed after the joins and before the WHERE.
        if (!V->SuplimCols.isEmpty())
            c += ", " + V->SuplimCols;
        // joins
        c += "\nFROM <OWNER>.INTRARI I";
        if (eF || eAE || eCF || eFA)
            c += " LEFT JOIN QLVADMIN.UTILIZATOR UT ON UT.CODUTILIZATOR = I.USERID";
        if (!eFAW)
            c += " LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = coalesce(I.CODLOCATIE, 0)";
        // With the coalesce a document with a null currency takes the symbol of currency 0; in the
        // other kinds it stays without a symbol.
        c += x(eF || eFA || eFAW) ? " LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = coalesce(I.MONEDA, 0)"
                                  : " LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = I.MONEDA";
        c += " LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER"
             " LEFT JOIN <OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = I.SUBUNITATEA";
        if (eF || eCF)
            c += " LEFT JOIN <OWNER>.NPARCAUT AUT ON AUT.CODNPARCAUT = I.CODAUTO";
        if (eF || eAE || eAEW || eFA || eFAW)
            c += " LEFT JOIN <OWNER>.NPARTCODFISC CF ON CF.COD_CODFISCAL = I.CODFISCAL";
        // Declarations are stored under the document type plus 100, so an invoice of type 1 looks
        // for its UIT under 101 and a notice of type 2 under 102.
        if (eF || eAE)
            c += " LEFT JOIN <OWNER>.NPARTTR D ON D.CODPARTTR = I.DELEGAT"
                 " LEFT JOIN <OWNER>.NPART PTR ON PTR.CODPART = I.TRANSPORTATOR"
                 " LEFT JOIN <OWNER>.STATUSDECL ETRANS ON ETRANS.CODDOC = I.CODINTR AND ETRANS.TIPDOC = 100 + "
                 "I.TIPDOC";
        if (eF)
        {
            if (C.ExistaIntrariF)
                c += " LEFT JOIN <OWNER>.INTRARIF X ON X.CODINTR = I.CODINTR \n";
            // The names of the stores are gathered in a grouped subquery, which gives one row per
            // document and keeps the browse from repeating invoices. The subquery has its own
            // INTRARI called I, so the same filter F can be applied inside it and the grouping is
            // limited to the documents listed.
            if (C.IntrGestServ)
                c += " LEFT JOIN (SELECT I1.CODINTR, <OWNER>.STRING_AGG(DISTINCT G.DEN_GEST" +
                     String(pg ? ", ','" : "") +
                     ") AS GESTSERV FROM <OWNER>.INTRARI I JOIN <OWNER>.INTRARI1 I1 ON I1.CODINTR = I.CODINTR "
                     "JOIN <OWNER>.NGEST G ON G.CODGEST = I1.GESTACT WHERE I.TIPDOC = 1 " +
                     F + " GROUP BY I1.CODINTR) GACT ON GACT.CODINTR = I.CODINTR";
        }
        c += V->SuplimJoins.isEmpty() ? String() : " " + V->SuplimJoins;
        String w;
        // TIPFACTURA 9 separates the waiting documents from the ordinary ones within types 2 and
        // 9. A null is read as 0 and falls among the ordinary ones.
        if (eF)
            w = "WHERE I.TIPDOC = 1 ";
        else if (eAE || eAEW)
            w = String("WHERE I.TIPDOC = 2 AND coalesce(I.TIPFACTURA, 0) ") + (eAE ? "<> 9 " : "= 9 ");
        else if (eCF)
            w = "WHERE  I.TIPDOC = 3 ";
        else if (ePF)
            w = "WHERE I.TIPDOC = 4 ";
        else
            w = String("WHERE I.TIPDOC = 9  AND coalesce(I.TIPFACTURA, 0) ") + (eFA ? "<> 9 " : "= 9 ");
        const String inner = "(" + c + "\n" + AdaugaFinal(w + F, true);
        // Notices need one more level, because the state uses columns computed in A_PG. For an
        // entered notice with 10 accepted, a rest of 10 means not invoiced, 4 partly and 0 fully;
        // 0 accepted with rest 0 means nothing to invoice. OPERAT = 0 is tested first and gives
        // "NEFACTURAT" whatever the quantities.
        if (eAE)
            t = "SELECT * FROM ( \nselect A_PG.*, " +
                Eticheta(C, "CASE WHEN A_PG.OPERAT = 0 THEN 'NEFACTURAT' WHEN A_PG.CANTACCEPTAT <> 0 AND "
                            "A_PG.CANTACCEPTAT = A_PG.RESTACCEPTAT THEN 'NEFACTURAT' WHEN A_PG.CANTACCEPTAT <> 0 AND "
                            "A_PG.RESTACCEPTAT = 0 THEN 'FACTURAT INTEGRAL' WHEN A_PG.CANTACCEPTAT = 0 AND "
                            "A_PG.RESTACCEPTAT = 0 THEN 'NEFACTURABIL' WHEN A_PG.CANTACCEPTAT > A_PG.RESTACCEPTAT THEN "
                            "'FACTURAT PARTIAL' ELSE '' END") +
                " AS STAREAVIZ \nFROM\n" + inner + "\n) b_PG ";
        else
            t = "SELECT * FROM " + inner;
        // Set on this branch alone, the one that puts SuplimCols and SuplimJoins into its text.
        V->AreColoaneSuplimentare = true;
    }
    // All the texts end with a named subquery and no WHERE after it, so either ending can be
    // attached and can use the computed columns.
    V->SQL()->SetText(t + "\n <where_filter>");
    // The search by key keeps the month, user and subunit filters, so a document outside them is
    // not found through it either.
    V->SQLFilteredByPK()->SetText(t + " where CODINTR=<pk_code>");
}

// Sets the number format on the dataset's fields and hides or shows the matching grid columns.
// ValDoc is handled on every call, Valoare only when CuValoare is set. A field, grid or column
// that is missing is passed over, so this can run before the search form exists.
void TIntrariDB::FormateazaValori(TQlvDBDataViewInfo *V, TDataSet *DataSet, bool CuValoare, bool Curent)
{
    for (const char *n : {"ValDoc", "Valoare"})
    {
        if (String(n) == "Valoare" && !CuValoare)
            continue;
        if (TField *f = DataSet ? DataSet->FindField(n) : nullptr)
            f->SetDisplayFormat("#,##0.00#");
        // The grid belongs to the window, so it is looked up from a view's dataset: the current
        // one, or the one FindView gives for this module's Tag. If neither exists, the dataset
        // received is used.
        TDataSet *v = Curent ? IntrTable->CurrentViewDataset() : (V ? V->FindView(int(Tag())) : nullptr);
        if (TQlvDBCustomGrid *g = GrilaView(v ? v : DataSet))
            if (TQlvDBColumn *c = g->GetColumnByFieldName(n))
                c->SetHidden(KConstBlind);
    }
}

void TIntrariDB::VMIC_INTRARI_LA_GRAMADACustomizeSqlText(TObject *)
{
    const int64_t sub = ContextViews(VMIC_INTRARI_LA_GRAMADA).Subunitate;
    // The condition is written out here instead of through FiltruSubunitate because it opens the
    // WHERE, while that helper's text begins with AND.
    String f = sub < 2 ? String(" where SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)")
                       : " where SUBUNITATEA = " + Nr(sub);
    // A zero DoarCodPart means documents of all partners; another value has to be set before the
    // view opens.
    if (DoarCodPart != 0)
        f += " AND PARTENER = " + Nr(DoarCodPart);
    VMIC_INTRARI_LA_GRAMADA->SQL()->SetText(
        "SELECT * FROM (SELECT I.*, P.DEN_PART, EXTRACT(DAY FROM I.DATADOC) AS Ziua FROM <OWNER>.INTRARI I "
        "LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER AND I.TIPDOC <> 7" +
        f + ") a_PG\n <where_filter>");
}

void TIntrariDB::V_OBLIGATII_STINSECustomizeSqlText(TObject *)
{
    // One column list serves both halves of the union, which keeps their number and order equal.
    // The second half only swaps the source of the partner's name.
    const String cols = "I.CODINTR AS CODDOC, I.TIPDOC, I.PREFIXDOC, I.NRDOC, I.DATADOC, EXTRACT(DAY FROM I.DATADOC) "
                        "AS ZIUA, P.DEN_PART, O.VALOARE, O.TERMEN, S.DEN_SUBUNIT";
    // The first half takes obligations recorded on the input document, the second those recorded
    // on its DVI, with the customs office as partner and CODDVI filled. An obligation is listed
    // once something has been settled: a value of 100 with a rest of 40 appears, one with a rest
    // of 100 does not.
    V_OBLIGATII_STINSE->SQL()->SetText(
        "SELECT * FROM (SELECT " + cols +
        ", 0 AS CODDVI FROM <OWNER>.INTRARI I JOIN <OWNER>.GENERAL G ON G.CODDOC = I.CODINTR JOIN <OWNER>.OBLIGPIF O "
        "ON O.CODGENERAL = G.CODGENERAL LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN "
        "<OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.SUBUNITATEA WHERE O.SEMNIFICATIE IN (100, 110) AND O.VALOARE <> 0 "
        "AND O.VALOARE <> O.REST\nUNION ALL\nSELECT " +
        StringReplace(cols, "P.DEN_PART", "V.DEN_PART", {rfReplaceAll}) +
        ", D.CODDVI FROM <OWNER>.INTRARI I JOIN <OWNER>.DVI D ON D.CODINTR = I.CODINTR JOIN <OWNER>.GENERAL G ON "
        "G.CODDOC = D.CODDVI JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL LEFT JOIN <OWNER>.NPART V ON "
        "V.CODPART = D.CODVAMA LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.SUBUNITATEA WHERE O.SEMNIFICATIE IN "
        "(110, 130) AND O.VALOARE <> 0 AND O.VALOARE <> O.REST) a_PG\n <where_filter>");
}

// Lists the documents of one partner that carry discount articles, as a union of inputs of type 1
// and outputs of type 19. CodPart, COdNCredit and the period are read from the module when the
// view opens, so they must be set before.
void TIntrariDB::ViewMicDiscounturiCustomizeSqlText(TObject *)
{
    const TContextViewsIntrari C = ContextViews(ViewMicDiscounturi);
    const bool pg = C.Postgres;
    String D = " AND I.SUBUNITATEA = " + Nr(C.Subunitate);
    String start = DataStart, stop = DataStop;
    // One missing bound is enough to drop both and use the whole working month; for February 2024
    // that is 01.02.2024 to 29.02.2024.
    if (start.isEmpty() || stop.isEmpty())
    {
        start = FormatDateTime("dd.mm.yyyy", EncodeDate(C.An, C.Luna, 1));
        stop = FormatDateTime("dd.mm.yyyy", EncodeDate(C.An, C.Luna, DaysInAMonth(C.An, C.Luna)));
    }
    else
    {
        // Both bounds go between quotes in the SQL, so they first pass through DataPerioada, which
        // raises an exception on any text that is not a date.
        start = DataPerioada(start);
        stop = DataPerioada(stop);
    }
    D += " AND I.DataDoc BETWEEN to_date('" + start + "', 'DD.MM.YYYY') AND to_date('" + stop + "', 'DD.MM.YYYY') ";
    D += " AND I.PARTENER = " + Nr(CodPart);
    const String art = C.ArtDiscount;
    // Adds up what other credit notes already took from the document. The note being worked on,
    // COdNCredit, is left out so that its own value does not count against it.
    const String alte = "(SELECT SUM(NC.VALDOC) FROM <OWNER>.NOTECREDITFACT NC WHERE NC.CODDOC = I.CODINTR AND "
                        "NC.TIPDOC = I.TIPDOC AND NC.CODNCREDIT <> " +
                        Nr(COdNCredit) + ")";
    // The value comes from the discount lines alone, as price times quantity times coefficient,
    // with a null coefficient taken as 1. Price 10, quantity -2 and no coefficient give -20.
    const String disc = "(SELECT SUM(L.PRETORIG * L.CANT * coalesce(L.COEFDISCMAJ, 1)) FROM <OWNER>.INTRARI1 L WHERE "
                        "L.CODINTR = I.CODINTR AND L.CODOBIECT IN " +
                        art + ")";
    // On PostgreSQL the function is read as a table with a QUELVAR_RESULT column and takes one
    // more argument in front; on Oracle it is called directly as a package function.
    const String cota = pg ? "(SELECT QUELVAR_RESULT FROM <OWNER>.pkg_list_base_utils_get_cota_tva_art(NULL, "
                             "L.CODOBIECT, I.AN, I.LUNA))"
                           : String("<OWNER>.pkg_list_base_utils.get_cota_tva_art(L.CODOBIECT, I.AN, I.LUNA)");
    const String discIes =
        "(SELECT SUM(L.PRETORIG * L.CANT * coalesce(L.COEFDISCMAJ, 1) - CASE WHEN I.TIPDOC = 21 THEN L.PRETORIG * "
        "L.CANT * coalesce(L.COEFDISCMAJ, 1) * " +
        cota + " / 100 ELSE 0 END) FROM <OWNER>.IESIRI1 L WHERE L.CODIES = I.CODIES AND L.CODOBIECT IN " + art + ")";
    // The output half renames its key and notice number and fills SATELIT and COMPLEX with 0 to
    // match the columns of the input half. NRDOC is cast on PostgreSQL so that both halves have
    // the same type. D is added to both, so it may use only columns that both tables have.
    const String t =
        "SELECT * FROM ( SELECT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.NRDOC, I.DATADOC, "
        "I.SERIADOC, I.DATACREARE, I.PARTENER, I.NRAVIZ, I.CARNETDOC, " +
        disc +
        " AS VALDOC, I.TVADOC, I.MAJORARI, I.AN, I.LUNA, I.OBS, I.SATELIT, I.COMPLEX, EXTRACT(DAY FROM I.DATADOC) AS "
        "ZIUA, P.DEN_PART, M.SIMBOL AS MONEDA, S.DEN_SUBUNIT AS SUBUNITATEDOC, S.DEN_SUBUNIT, coalesce(" +
        alte +
        ", 0) AS ALTE FROM <OWNER>.INTRARI I LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN "
        "<OWNER>.NMONEDE M ON M.CODMONEDA = coalesce(I.MONEDA, 0) LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = "
        "I.SUBUNITATEA WHERE I.TIPDOC = 1 AND I.Operat = 1 AND I.Anulat <> 1" +
        D + " AND coalesce(" + disc +
        ", 0) <> 0\nUNION ALL\nSELECT I.CODIES AS CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, " +
        String(pg ? "I.NRDOC::numeric" : "I.NRDOC") +
        " AS NRDOC, I.DATADOC, I.SERIADOC, I.DATACREARE, I.PARTENER, I.NRAE AS NRAVIZ, I.CARNETDOC, ROUND(" + discIes +
        ", 2) AS VALDOC, I.TVADOC, I.MAJORARI, I.AN, I.LUNA, I.OBS, 0 AS SATELIT, 0 AS COMPLEX, EXTRACT(DAY FROM "
        "I.DATADOC) AS ZIUA, P.DEN_PART, M.SIMBOL AS MONEDA, S.DEN_SUBUNIT AS SUBUNITATEDOC, S.DEN_SUBUNIT, CASE WHEN "
        "coalesce(" +
        StringReplace(alte, "I.CODINTR", "I.CODIES", {}) +
        ", 0) > 0 THEN 1 ELSE 0 END AS ALTE FROM <OWNER>.IESIRI I LEFT JOIN <OWNER>.NPART P ON P.CODPART = "
        "I.PARTENER LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = coalesce(I.MONEDA, 0) LEFT JOIN <OWNER>.NSUBUNIT S "
        "ON S.CODSUBUNIT = I.SUBUNITATEA WHERE I.TIPDOC = 19 AND I.Operat = 1 AND I.Anulat <> 1" +
        D + " AND coalesce(" + discIes + ", 0) <> 0) a_PG ";
    ViewMicDiscounturi->SQLFilteredByPK()->SetText(t + " where CODINTR=<pk_code>");
    ViewMicDiscounturi->SQL()->SetText(t + "\n <where_filter>");
}

void TIntrariDB::V_Intrari_F_DVICustomizeSqlText(TObject *)
{
    const String S = FiltruSubunitate(ContextViews(V_Intrari_F_DVI), "I.SUBUNITATEA");
    // Offers the obligations that still have a rest: those with meaning 100 on the document and
    // 130 on its DVI. DISTINCT and UNION remove the repeated rows that several matching OBLIGPIF
    // entries can produce.
    V_Intrari_F_DVI->SQL()->SetText(
        "SELECT * FROM (SELECT DISTINCT I.CODINTR AS CODDOC, G.TIPDOC, I.PARTENER, I.PREFIXDOC, I.OPERAT, I.ANULAT, "
        "I.BLOCAT, I.AN, I.LUNA, I.NRDOC, I.DATADOC, EXTRACT(DAY FROM I.DATADOC) AS ZIUA, I.MONEDA, I.VALDOC, I.OBS, "
        "I.EXCLUSPLATA, P.DEN_PART, S.DEN_SUBUNIT, G.SEMNIFICATIE, G.CODGENERAL FROM <OWNER>.INTRARI I JOIN "
        "<OWNER>.GENERAL G ON G.TIPDOC = I.TIPDOC AND G.CODDOC = I.CODINTR JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = "
        "G.CODGENERAL LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN <OWNER>.NSUBUNIT S ON "
        "S.CODSUBUNIT = I.SUBUNITATEA WHERE O.SEMNIFICATIE = 100 AND O.REST <> 0" +
        S +
        "\nUNION\nSELECT DISTINCT D.CODDVI AS CODDOC, G.TIPDOC, D.CODVAMA AS PARTENER, I.PREFIXDOC, I.OPERAT, "
        "I.ANULAT, I.BLOCAT, I.AN, I.LUNA, D.NRDOC, D.DATADOC, EXTRACT(DAY FROM D.DATADOC) AS ZIUA, I.MONEDA, "
        "O.VALOARE AS VALDOC, D.OBS, D.EXCLUSPLATA, P.DEN_PART, S.DEN_SUBUNIT, G.SEMNIFICATIE, G.CODGENERAL FROM "
        "<OWNER>.DVI D JOIN <OWNER>.INTRARI I ON I.CODINTR = D.CODINTR JOIN <OWNER>.GENERAL G ON G.CODDOC = "
        "D.CODDVI JOIN <OWNER>.OBLIGPIF O ON O.CODGENERAL = G.CODGENERAL LEFT JOIN <OWNER>.NPART P ON P.CODPART = "
        "D.CODVAMA LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = I.SUBUNITATEA WHERE O.SEMNIFICATIE = 130 AND "
        "O.REST <> 0" +
        S + ") a_PG \n <where_filter>");
}

void TIntrariDB::View_Mic_Intrari_AECustomizeSqlText(TObject *)
{
    // Uses the same type condition and the same rounding of VALDOC as the notice browse, but
    // filters on the subunit alone, so notices from every month and user are offered.
    const String t =
        "SELECT * FROM (SELECT I.CODINTR, I.TIPDOC, I.ANULAT, I.BLOCAT, I.OPERAT, I.PREFIXDOC, I.NRDOC, I.DATADOC, "
        "EXTRACT(DAY FROM I.DATADOC) AS Ziua, I.PARTENER, I.NRAVIZ, I.CARNETDOC, ROUND(I.VALDOC - I.TVADOC, 2) + "
        "ROUND(I.TVADOC, 2) AS VALDOC, I.TVADOC, I.MAJORARI, I.AN, I.LUNA, I.OBS, I.SATELIT, I.COMPLEX, P.DEN_PART, "
        "M.SIMBOL AS MONEDA, SUB.DEN_SUBUNIT AS SUBUNITATEDOC, 0 AS Custodie FROM <OWNER>.INTRARI I LEFT JOIN "
        "<OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = I.MONEDA LEFT JOIN "
        "<OWNER>.NSUBUNIT SUB ON SUB.CODSUBUNIT = I.SUBUNITATEA WHERE I.TIPDOC = 2 AND coalesce(I.TIPFACTURA, 0) <> "
        "9" +
        FiltruSubunitate(ContextViews(View_Mic_Intrari_AE), "I.SUBUNITATEA") + ") a_PG ";
    View_Mic_Intrari_AE->SQLFilteredByPK()->SetText(t + " where CODINTR=<pk_code>");
    View_Mic_Intrari_AE->SQL()->SetText(t + "\n <where_filter>");
}

// Each row is a document line, not a document, so CODINTR1 is the key and a document with two fuel
// lines appears twice. DataStop, CodFAZ and CodAuto are read from the module and have to be set
// before the view opens.
void TIntrariDB::ViewMicCombustibilCustomizeSqlText(TObject *)
{
    const TContextViewsIntrari K = ContextViews(ViewMicCombustibil);
    String C = " AND I.SUBUNITATEA = " + Nr(K.SubunitateDoc);
    // There is only an upper limit on the date; if it is empty, documents of any date are taken.
    if (!DataStop.isEmpty())
        C += " AND I.DataDoc <= to_date('" + DataPerioada(DataStop) + "', 'DD.MM.YYYY') ";
    const String articole = K.ArtCombustibil;
    // Sums what other FAZ documents took from this line and leaves out CodFAZ, the one being
    // worked on. With 50 on the line and 20 used elsewhere, altefaz is 20 and rest is 30.
    const String alte = "coalesce((SELECT SUM(FI.CANTCOMB) FROM <OWNER>.FAZINTR FI WHERE FI.CODINTR1 = L.CODINTR1 AND "
                        "FI.TIPDOC = I.TIPDOC AND FI.CODFAZ <> " +
                        Nr(CodFAZ) + "), 0)";
    // The vehicle set on the line takes precedence over the one on the document. VALDOC is the
    // value of the line with its tax, and lines with a rest of 0 are still listed.
    const String t =
        "  SELECT * FROM (SELECT L.CODINTR1, I.CODINTR, I.TIPDOC, I.PREFIXDOC, I.NRDOC, I.DATADOC, I.SERIADOC, "
        "I.DATACREARE, I.PARTENER, I.CARNETDOC, ROUND(L.PRETORIG * L.CANT * coalesce(L.COEFDISCMAJ, 1) + L.TVA, 2) AS "
        "VALDOC, I.TVADOC, I.AN, I.LUNA, I.OBS, P.DEN_PART, S.DEN_SUBUNIT, O.DENUMIRE AS Combustibil, I.MONEDA, "
        "L.CANT AS CantIntr, " +
        alte + " AS altefaz, L.CANT - " + alte +
        " AS rest FROM <OWNER>.INTRARI1 L JOIN <OWNER>.INTRARI I ON I.CODINTR = L.CODINTR LEFT JOIN <OWNER>.NARTOBJ O "
        "ON O.CODOBIECT = L.CODOBIECT LEFT JOIN <OWNER>.NPART P ON P.CODPART = I.PARTENER LEFT JOIN <OWNER>.NSUBUNIT "
        "S ON S.CODSUBUNIT = I.SUBUNITATEA WHERE L.CODOBIECT IN (" +
        articole + ") AND I.TIPDOC IN (1, 2, 3, 4, 5, 6, 8) AND I.Operat = 1 AND coalesce(I.Anulat, 0) = 0" + C +
        " AND coalesce(L.CODAUTO, I.CODAUTO) = " + Nr(CodAuto) + ") a_PG ";
    // The key compared is the line's CODINTR1, unlike the other views in this module that are
    // searched by CODINTR.
    ViewMicCombustibil->SQLFilteredByPK()->SetText(t + " WHERE CODINTR1=<pk_code>");
    ViewMicCombustibil->SQL()->SetText(t + "\n <where_filter>");
}
