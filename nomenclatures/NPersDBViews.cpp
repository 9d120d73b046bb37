// The personnel module's views, with the text each builds, and the small facts about a person other modules read.
#include "nomenclatures/NPersDB.h"

#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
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
// Sets what the personnel views have in common; the caller adds columns and SQL text. The module
// is the owner of the view, and its PersTable is handed over here, so that table has to exist
// before the views are created.
TQlvDBDataViewInfo *View(TDBPers *m, const char *name, TQlvDBEditMode moduri)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(name);
    v->SetCaption("Personal");
    v->Package = "PKG_NOMPERS";
    v->PermissionName = "PERSONAL";
    v->InfoDecodeTable = "NPERS";
    v->ViewMode = vmQuery;
    v->GetViewClosed = true;
    v->SetEditMode(moduri);
    v->SetTable(m->PersTable);
    return v;
}

// Appends to the columns already there, in the order given. CreeazaViews relies on that order when
// it picks columns by index.
void Coloane(TQlvDBDataViewInfo *v, std::initializer_list<std::pair<const char *, const char *>> cols)
{
    for (const auto &[f, titlu] : cols)
    {
        TQlvDBViewColumnDef c;
        c.FieldName = f;
        c.Title = titlu;
        v->Columns.push_back(c);
    }
}

// Alias carries its own dot: "P." gives P.NUME and P.PRENUME.
String NumePrenume(const char *Alias)
{
    const String a = Alias;
    return "CAST(" + a + "NUME || ' ' || " + a + "PRENUME AS VARCHAR(201))";
}

// The person's monthly record valid in the working month.
String NPers1Curent(const char *Alias)
{
    // Year * 12 + month turns a month into one comparable number, so 3/2024 is 24291. The inner
    // MAX finds the latest start not after the working month, the outer one settles a tie between
    // records starting in the same month. With starts in 1/2024 and 6/2024 and a working month of
    // 3/2024, the first is taken. If none has started the result is NULL, which is why the callers
    // use LEFT JOIN.
    const String a = Alias;
    return "(SELECT MAX(Y.CODNPERS1) FROM <OWNER>.NPERS1 Y WHERE Y.CODPERS = " + a + "CODPERS AND Y.ANSTART * 12 + "
           "Y.LUNASTART = (SELECT MAX(Z.ANSTART * 12 + Z.LUNASTART) FROM <OWNER>.NPERS1 Z WHERE Z.CODPERS = " + a +
           "CODPERS AND Z.ANSTART * 12 + Z.LUNASTART <= " + SQL_AnLunaLucru() + "))";
}
} // namespace

// Creates the seven views and gives each a text at once. The same text is built again whenever a
// view asks for customizing, which is how later changes of Activi and CodComanda1 reach the SQL.
void TDBPers::CreeazaViews()
{
    ViewMare = View(this, "ViewMare", {eoAdd, eoView, eoEdit, eoDelete});
    Coloane(ViewMare, {{"NUME", "Nume"}, {"PRENUME", "Prenume"}, {"MARCA", "Marca"}, {"CNP", "CNP"},
                       {"DEN_FORMATIE", "Formatie"}, {"USERNAME", "User"}, {"AGENT", "Agent"},
                       {"DELEGAT", "Delegat"}, {"ACTIV", "Activ"}});
    // Index 6 is AGENT, so this covers the three flags AGENT, DELEGAT and ACTIV. A column inserted
    // before them in the list above shifts the range, and this start index must move with it.
    for (size_t i = 6; i < ViewMare->Columns.size(); ++i)
        ViewMare->Columns[i].DataType = 3;
    // the personal numeric code only for those who may see personal data
    ViewMare->AfterShowSearch = [](TObject *, TDataSet *d)
    {
        if (d && !AccesGranted("PERSGDPR"))
            if (TField *f = d->FindField("CNP"))
                f->SetVisible(false);
    };
    ViewMic = View(this, "ViewMic", {eoView});
    ViewMic_Delegati = View(this, "ViewMic_Delegati", {eoAdd, eoView, eoEdit, eoDelete});
    ViewMic_Agenti = View(this, "ViewMic_Agenti", {eoAdd, eoView, eoEdit, eoDelete});
    ViewMic_Privilegiati = View(this, "ViewMic_Privilegiati", {eoView, eoEdit});
    ViewMic_Mentenanta = View(this, "ViewMic_Mentenanta", {eoAdd, eoView, eoEdit, eoDelete});
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMic_Delegati, ViewMic_Agenti, ViewMic_Privilegiati, ViewMic_Mentenanta})
        Coloane(v, {{"NUME", "Nume"}, {"PRENUME", "Prenume"}, {"MARCA", "Marca"}});
    ViewMic_Functii = View(this, "ViewMic_Functii", {eoAdd, eoView, eoEdit, eoDelete});
    Coloane(ViewMic_Functii, {{"NUME", "Nume"}, {"PRENUME", "Prenume"}, {"FUNCTIE", "Functie"}});
    ViewMic_Functii->SQL()->SetText("SELECT CODPERS, NUME, PRENUME FROM <OWNER>.NPERS WHERE 1 = 2");
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMic_Delegati, ViewMic_Agenti, ViewMic_Privilegiati,
                                  ViewMic_Mentenanta, ViewMic_Functii})
    {
        // The view is captured by value, so each handler keeps its own one after the loop variable
        // has moved on.
        v->OnCustomizeSqlText = [this, v](TObject *) { CustomizeSql(v); };
        CustomizeSql(v);
    }
    // persons who are not active are drawn silver on black
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->OnDrawACell = [](TObject *g, TCanvas *Canvas, const TRect &, int, TColumn *, uint32_t, bool &)
        {
            // Colours change only when the grid has an open, non-empty dataset with an ACTIV
            // field. Persons with a NULL there are not affected, because both queries turn it into
            // 1. The handler just sets brush and font and leaves the last argument as it came.
            auto *grid = dynamic_cast<TCustomDBGrid *>(g);
            TDataSet *d = grid && grid->DataSource() ? grid->DataSource()->DataSet() : nullptr;
            if (d && d->Active() && !d->IsEmpty() && d->FindField("ACTIV") && d->FieldByName("ACTIV")->AsInteger() != 1 &&
                Canvas)
            {
                Canvas->Brush()->SetColor(clBlack);
                Canvas->Font()->SetColor(clSilver);
            }
        };
}

// Writes two texts per view: the list with a filter placeholder, and the single record by key. A
// select wrapped in an outer SELECT takes <where_filter>, and its computed or joined columns can
// be filtered by their alias. A text that already has a WHERE takes <and_filter>. A new branch
// must keep the placeholder and the key condition in the same form.
void TDBPers::CustomizeSql(TQlvDBDataViewInfo *V)
{
    const String activ = "COALESCE(P.ACTIV, 1)";
    String s, k;
    if (V == ViewMare)
    {
        // The left joins keep persons who have no monthly record, no team or no user account;
        // those columns are then NULL.
        s = "SELECT * FROM (SELECT P.CODPERS, P.NUME, P.PRENUME, " + activ + " AS ACTIV, P.MARCA, P.CNP, F.DEN_FORMATIE, "
            "P.AGENT, P.DELEGAT, U.USERNAME FROM <OWNER>.NPERS P LEFT JOIN <OWNER>.NPERS1 N ON N.CODNPERS1 = " +
            NPers1Curent("P.") +
            " LEFT JOIN <OWNER>.FORMATII F ON F.CODFORMATIE = N.CODFORMATIE LEFT JOIN <admin>.UTILIZATOR U ON "
            "U.CODUTILIZATOR = P.LOGONNAME) A_PG ";
        V->SQL()->SetText(s + "<where_filter>");
        V->SQLFilteredByPK()->SetText(s + " where CODPERS =<pk_code>");
    }
    else if (V == ViewMic || V == ViewMic_Agenti)
    {
        s = "SELECT P.CODPERS, P.NUME, P.PRENUME, P.CNP, " + NumePrenume("P.") + " AS NumePrenume, P.MARCA, P.AccMas, " +
            activ + " AS ACTIV, P.OREPEZI";
        if (V == ViewMic)
        {
            // WHERE 1 = 1 is there so that the conditions below, the filter and the key can all be
            // added with AND.
            s += ", P.IBAN, B.CODSWIFT FROM <OWNER>.NPERS P LEFT JOIN <OWNER>.NBANK B ON B.CODBANK = P.CODBANK WHERE 1 = 1";
            // A NULL in ACTIV counts as active, and person 0 stays in the list whatever its flag.
            // The brackets keep the OR from escaping the AND conditions that follow. The text by
            // key carries the same condition, so with Activi set an inactive person is not found
            // by key either.
            if (Activi)
                s += " AND (COALESCE(P.ACTIV, 1) = 1 OR P.CODPERS = 0)";
        }
        else
            s += " FROM <OWNER>.NPERS P WHERE ((P.ACTIV = 1 AND P.AGENT = 1) OR P.CODPERS = 0)";
        V->SQL()->SetText(s + " <and_filter>");
        V->SQLFilteredByPK()->SetText(s + " AND P.CODPERS =<pk_code>");
    }
    else if (V == ViewMic_Delegati || V == ViewMic_Privilegiati)
    {
        s = "SELECT P.* FROM <OWNER>.NPERS P WHERE " +
            String(V == ViewMic_Delegati ? "COALESCE(P.DELEGAT, 0) = 1" : "P.AccMas IS NOT NULL");
        V->SQL()->SetText(s + " <and_filter>");
        V->SQLFilteredByPK()->SetText(s + " AND P.CODPERS =<pk_code>");
    }
    else if (V == ViewMic_Mentenanta)
    {
        // DISTINCT is needed because a person linked to several machines of the same order would
        // appear once per machine. CodComanda1 is written into the text as a number, so the text
        // holds for that order line until it is rebuilt.
        s = "SELECT * FROM (SELECT DISTINCT P.CODPERS, P.NUME, P.PRENUME, P.CNP, " + NumePrenume("P.") +
            " AS NumePrenume, P.MARCA, P.AccMas, " + activ +
            " AS ACTIV FROM <OWNER>.NPERS P JOIN <OWNER>.UTILAJE2P UP ON UP.CODPERS = P.CODPERS JOIN <OWNER>.UTILAJE2C UC "
            "ON UC.CODUTILAJ = UP.CODUTILAJ WHERE UC.CODCOMANDA1 = " +
            IntToStr(CodComanda1) + ") a_PG ";
        V->SQL()->SetText(s + "<where_filter>");
        V->SQLFilteredByPK()->SetText(s + " where CODPERS =<pk_code>");
    }
    else if (V == ViewMic_Functii)
    {
        // Here the flags come out as the words DA and NU, and a NULL flag falls into the ELSE as
        // NU. Person 0 is left out by CODPERS > 0, unlike in ViewMic. The job title comes from the
        // monthly record of the working month.
        s = "SELECT * FROM (SELECT P.CODPERS, P.NUME, P.PRENUME, CASE WHEN P.AGENT = 1 THEN 'DA' ELSE 'NU' END AS AGENT, "
            "CASE WHEN P.DELEGAT = 1 THEN 'DA' ELSE 'NU' END AS DELEGAT, FC.DENUMIRE AS FUNCTIE, P.CNP, P.BISERIA, P.BINR, " +
            SQL_GetAdresa("A.SECTOR, A.STRADA, A.NR1, A.NR2, A.BLOC, A.SCARA, A.ETAJ, A.APART, A.CODPOSTAL") +
            " AS ADRESA, A.TELEFON, A.FAX, A.EMAIL FROM <OWNER>.NPERS P LEFT JOIN <OWNER>.NPERS1 N ON N.CODNPERS1 = " +
            NPers1Curent("P.") +
            " LEFT JOIN <OWNER>.FUNCTII FC ON FC.CODFUNCTIE = N.CODFUNCTIE LEFT JOIN <OWNER>.NAGENDA A ON A.CODAGENDA = "
            "P.AGENDA WHERE P.CODPERS > 0) a_PG ";
        V->SQL()->SetText(s + "<where_filter>");
        V->SQLFilteredByPK()->SetText(s + " where CODPERS =<pk_code>");
    }
}

// ---- accessors -----------------------------------------------------------------------------------------------------

String GetNumePrenumePers(int64_t CodPers)
{
    // Code 0 stands for no person and is answered without a query. A code that finds no row also
    // gives an empty string, so the caller cannot tell the two apart.
    if (CodPers == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT NUME || ' ' || PRENUME" + SQL_Cast_AsVarchar() + " AS NP FROM <OWNER>.NPERS WHERE CODPERS = :p");
    q.ParamByName("p").SetAsLargeInt(CodPers);
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

// Looks up the person whose LOGONNAME equals the id of the logged-in user. More than one person
// may carry the same login, so the rows are ordered to put the lowest code first; isAgent narrows
// the search to sales agents.
int64_t GetCodPersUser(bool isAgent)
{
    TQlvSQLConnection *c = NVLConnection(Qlv32_MainSQLConnection);
    return SQLNumar(c,
                    "SELECT CODPERS FROM <OWNER>.NPERS WHERE LOGONNAME = :u" +
                        String(isAgent ? " AND AGENT = 1" : "") + " ORDER BY CODPERS",
                    [&](TQlvDBSQLTable &q) { q.ParamByName("u").SetAsLargeInt(g_UserID(c)); });
}

// COALESCE turns hours that were never filled in into 0, so a person with no value reads the same
// as one with 0 hours.
int32_t GetOrePeZiPers(int64_t CodPers)
{
    return int32_t(SQLNumar(NVLConnection(Qlv32_MainSQLConnection),
                            "SELECT COALESCE(OREPEZI, 0) FROM <OWNER>.NPERS WHERE CODPERS = :p",
                            [&](TQlvDBSQLTable &q) { q.ParamByName("p").SetAsLargeInt(CodPers); }));
}

// Opens the caller's own table on the person's row and leaves it open for reading. True means a
// row was found. With code 0 the table is not touched at all.
bool GetInfoPers(int64_t CodPers, TQlvDBSQLTable *InfoPers)
{
    if (CodPers == 0)
        return false;
    InfoPers->SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    // Add appends a line to the statement, so InfoPers has to arrive with empty SQL.
    InfoPers->SQL().Add("SELECT * FROM <OWNER>.NPERS WHERE CODPERS = " + IntToStr(CodPers));
    InfoPers->Open();
    return !InfoPers->IsEmpty();
}
