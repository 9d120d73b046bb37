// The expertise data module: header and lines in their working tables, the browse list of the working month and
// the defaults of a new header.
#include "accounting/expertise/NExpertDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

// Builds the header and line tables of an expertise, hooks their events and composes the SQL that
// lists expertises. For the list, Make_Sql_Views reads the working month, subunit and user, and
// SqlLista joins them with the CASE expressions generated from the Surse and FaraDocument tables.
// A header is made in two steps that must keep their order: AntetNou connects the tables and
// appends a record, then Adauga posts it and returns its code. TipDocExpert and CodDocExpert are
// the state shared with the new record handler, so they have to be set before a record is
// appended.
TExpertDB *ExpertDB = nullptr;
TObject *Expert_DocGrid_Master = nullptr, *Expert_DocGrid_Slave = nullptr;
TObject *Expert_DocGrid_Master_Parent = nullptr, *Expert_DocGrid_Slave_Parent = nullptr;

namespace
{
const String CR = String(QChar(13));

// One row gives both the name and the date of a group of document types. Nume is an SQL expression
// over the alias x, and Cheie is the column compared with the header's CodDoc, so a new type needs
// only an entry in the right row.
struct TSursaDoc
{
    std::vector<int> Tipuri;
    const char *Nume, *Tabela, *Cheie;
};

// The document a header names, by its type: the name and the date come from the document's own table.
const TSursaDoc Surse[] = {
    {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "x.PrefixDoc ||'.'|| x.SERIADOC || x.NrDoc", "Intrari", "CODIntr"},
    {{12, 13}, "x.PrefixDoc ||'.'|| x.NrDoc", "Transf", "CODTransf"},
    {{14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26}, "x.PrefixDoc ||'.'|| x.SERIADOC || x.NrDoc", "Iesiri", "CODIes"},
    {{28}, "'PV' || x.NrDoc", "Compens", "CODCOMPENS"},
    {{29, 30, 31, 33}, "x.NumeDoc", "Trezor", "CODTrezor"},
    {{35}, "'NC' || x.NrDoc", "NC", "CODNC"},
};

// The types named without a document of their own.
const std::pair<int, const char *> FaraDocument[] = {{36, "Nifix"},           {37, "Sal"},
                                                     {45, "RegularBank"},     {46, "RegularPart"},
                                                     {47, "RegularPers"},     {52, "CheltuieliInAvans"}};

// Joins the types for an SQL IN list: the row with 12 and 13 gives "12, 13". An empty Tipuri would
// leave "IN ()", so each row needs at least one type.
String Tipuri(const TSursaDoc &s)
{
    String r;
    for (int t : s.Tipuri)
        r += (r.isEmpty() ? "" : ", ") + IntToStr(t);
    return r;
}

// Each document type gets a subquery on its own table, correlated through E.CodDoc, so the text is
// valid only inside a query that names EXPERT as E. The types of FaraDocument get a fixed text,
// and a type found in neither table shows question marks.
String CaseNume()
{
    String r = "CASE";
    for (const TSursaDoc &s : Surse)
        r += CR + "   WHEN E.TIPDOC IN (" + Tipuri(s) + ") THEN (Select " + s.Nume + " from <owner>." + s.Tabela +
             " x where x." + s.Cheie + " = E.CodDoc)";
    for (const auto &[tip, nume] : FaraDocument)
        r += CR + "   WHEN E.TIPDOC = " + IntToStr(tip) + " THEN '" + nume + "'";
    // The backslashes keep the question marks from being read as a trigraph; the SQL receives
    // three plain question marks.
    return r + CR + "   ELSE '?\?\?' END";
}

// Types without a document table, such as 36 or 37, reach the ELSE branch and are dated the first
// day of the given month. For month 3 of 2024 the SQL concatenates "01.3.2024" and converts it
// with TO_DATE.
String CaseData(int32_t An, int32_t Luna)
{
    String r = "CASE";
    for (const TSursaDoc &s : Surse)
        r += CR + "   WHEN E.TIPDOC IN (" + Tipuri(s) + ") THEN (Select x.DataDoc from <owner>." + s.Tabela +
             " x where x." + s.Cheie + " = E.CodDoc)";
    return r + CR + "   ELSE TO_DATE('01.' || " + IntToStr(Luna) + " || '.' || " + IntToStr(An) +
           " , 'DD.MM.YYYY') END";
}

// The cast gives null both when the module has no connection and when its connection is of another
// class; the main connection serves in either case.
TQlvSQLConnection *ConexiuneModul(TQlvDBModule *m)
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(m->SQLConnection());
    return c ? c : Qlv32_MainSQLConnection;
}

// Takes m->Expert as it is at the call, so the constructor must create that table before it calls
// this.
TQlvDBDataViewInfo *Vedere(TExpertDB *m, const char *Name)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetTable(m->Expert);
    v->Package = "PKG_EXPERT";
    v->PermissionName = "EXPERTIZARI";
    v->InfoDecodeTable = "EXPERT";
    v->ViewMode = vmQuery;
    return v;
}
} // namespace

// The order matters: the views and the detail table are tied to Expert, which is therefore created
// first.
TExpertDB::TExpertDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ExpertDB");
    Expert = new TQlvDBMasterTable(this);
    Expert->SetName("Expert");
    Expert->SetTableName("TMP_EXPERT");
    Expert->UpdateOptions().KeyFields = "CODEXPERT";
    Expert->SetClearTempsName("EMPTY_TEMPTABLES");
    Expert->SetCachedUpdates(true);
    Expert->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Expert->OnNewRecord = [this](TDataSet *d) { ExpertNewRecord(d); };
    Expert->OnValidatePost = [this](TObject *s, bool &c) { ExpertValidatePost(s, c); };

    ViewMare = Vedere(this, "ViewMare");
    ViewMare->SetCaption("Expertizari documente");
    // A starting text only: Make_Sql_Views replaces it when the customize event set below runs.
    ViewMare->SQL()->SetText("select * from <owner>.EXPERT");
    ViewMare->SQLFiltered = true;
    ViewMare->SetEditMode({eoView, eoEdit, eoDelete});
    ViewMare->Columns = {{"DEN_ANALIZA", "Proiect de analiza", 100}, {"NUMEPRESC", "Tip document", 200},
                         {"DENUMIRE", "Document", 100}, {"DATADOC", "Data document", 100}};
    for (TQlvDBViewColumnDef &c : ViewMare->Columns)
        c.Alignment = 2;
    // Position 3 is DATADOC in the list assigned above; reordering the columns means changing this
    // index too.
    ViewMare->Columns[3].DataType = 2;
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };

    EXPERT1 = new TQlvDBDetailTable(this);
    EXPERT1->SetName("EXPERT1");
    EXPERT1->SetTableName("TMP_EXPERT1");
    EXPERT1->UpdateOptions().KeyFields = "CODEXPERT1";
    EXPERT1->SetMasterTable(Expert);
    EXPERT1->SetCachedUpdates(true);
    EXPERT1->SetAutoNumbering(true);
    EXPERT1->SetAutoNumberingFieldName("AutoNumbering");
    EXPERT1->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    EXPERT1->BeforeOpen = [this](TDataSet *d) { EXPERT1BeforeOpen(d); };
    EXPERT1->AfterOpen = [this](TDataSet *d) { EXPERT1AfterOpen(d); };
    EXPERT1->BeforeEdit = [this](TDataSet *d) { EXPERT1BeforeEdit(d); };

    V_LISTA_EXPERT = Vedere(this, "V_LISTA_EXPERT");
    V_LISTA_EXPERT->SQL()->SetText("select * from <OWNER>.v_lista_Expert");
    V_LISTA_EXPERT->Columns = {{"CodExpert", "CodExpert"}};
    V_LISTA_EXPERT->SQLFiltered = false;
    V_LISTA_EXPERT->GetViewClosed = true;
    V_LISTA_EXPERT->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
}

// Clears the global only when it points to this instance, so that destroying a second module made
// by Make leaves the first one reachable.
TExpertDB::~TExpertDB()
{
    if (ExpertDB == this)
        ExpertDB = nullptr;
}

TQlvDBModule *TExpertDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TExpertDB(AOwner, UseSQLConnection);
}

void TExpertDB::ViewMareCustomizeSqlText(TObject *Sender)
{
    if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender))
        Make_Sql_Views(v);
}

// The filter sits in the inner select on columns of E alone, so the outer joins still keep
// expertises whose template or project is not found. The outer select makes Denumire and DataDoc
// ordinary columns, which lets the caller append a WHERE on them.
String TExpertDB::SqlLista(int32_t An, int32_t Luna, int64_t Subunitate, int64_t UserID)
{
    // Year and month become one number: March 2024 is 2024 * 12 + 3 = 24291. December 2023 gives
    // 24288 and January 2024 gives 24289, so months 1 to 12 of neighbouring years do not collide.
    String filtru = " WHERE E.AN * 12 + E.LUNA = " + IntToStr(int64_t(An) * 12 + Luna);
    if (UserID > 0)
        filtru += " AND E.USERID = " + IntToStr(UserID);
    // A subunit of 1 or less stands for no single choice: the list then covers the subunits held
    // in TMP_SUBUNITDEDICATE.
    if (Subunitate <= 1)
        filtru += " AND E.SUBUNITATEA IN (SELECT CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE)";
    else
        filtru += " AND E.SUBUNITATEA = " + IntToStr(Subunitate);
    const String cast = SQL_Cast_AsVarchar();
    return "Select * from" + CR +
           "(select E.CodExpert, E.TipDoc, E.CodDoc, A.Den_Analiza, M.NUMEPRESC," + CR + CaseNume() + cast +
           " Denumire," + CR + CaseData(An, Luna) + cast + " DataDoc" + CR +
           "from <owner>.EXPERT E left outer join <owner>.TMP_Machete M on M.CODMACHETA = E.TIPDOC" + CR +
           "left outer join <owner>.ANALIZA A ON A.CODANALIZA = E.CODANALIZA" + CR + filtru + CR + ") a_PG";
}

// Fills both texts of the view from the same select, so that the list and the single record found
// by key have the same columns and the same month, subunit and user limits.
void TExpertDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    TQlvSQLConnection *c = ConexiuneModul(this);
    const TAnLuna l = fg_AnLuna_Lucru(c);
    const bool doarUserul = KConst && KConst->AsInteger("DocUserCurent") == 1;
    // User 0 switches the user filter off in SqlLista; the user's own code is passed only when the
    // constant DocUserCurent is 1.
    const String sql = SqlLista(l.An, l.Luna, g_Subunitate(c), doarUserul ? g_UserID(c) : 0);
    V->SQLFilteredByPK()->SetText(sql + " WHERE CodExpert = <pk_code>");
    // Cleared first because Add appends: without it a second call would leave two selects in the
    // text.
    V->SQL()->Clear();
    V->SQL()->Add(sql);
    V->SQL()->Add(" <where_filter>");
}

// An and Luna come from the same working month that Make_Sql_Views filters by, so a new header
// falls within the month being listed.
void TExpertDB::ExpertNewRecord(TDataSet *DataSet)
{
    TQlvSQLConnection *c = ConexiuneModul(this);
    const TAnLuna l = fg_AnLuna_Lucru(c);
    DataSet->FieldByName("TipDoc")->SetAsInteger(TipDocExpert);
    DataSet->FieldByName("CodDoc")->SetAsInteger(int32_t(CodDocExpert));
    DataSet->FieldByName("An")->SetAsInteger(l.An);
    DataSet->FieldByName("Luna")->SetAsInteger(l.Luna);
    DataSet->FieldByName("Subunitatea")->SetAsLargeInt(GetSubunitateDoc(0, false));
    DataSet->FieldByName("UserID")->SetAsLargeInt(g_UserID(c));
    // Both the member and the field are reset for every new record, so a real document name has to
    // be written after the append.
    DenDocExpert = "Fara legatura cu document";
    DataSet->FieldByName("DenDoc")->SetAsString(DenDocExpert);
}

void TExpertDB::ExpertValidatePost(TObject *, bool &CanPost)
{
    CanPost = true;
}

// The index "Ind" is defined only after opening, so its name is dropped before the table opens and
// selected again in EXPERT1AfterOpen.
void TExpertDB::EXPERT1BeforeOpen(TDataSet *DataSet)
{
    DataSet->SetIndexName(String());
}

void TExpertDB::EXPERT1AfterOpen(TDataSet *DataSet)
{
    for (const char *f : {"Valoare", "ValoareV"})
        if (TField *x = DataSet->FindField(f))
            x->SetDisplayFormat("#,##0.00");
    // The definition is added once and found again on later openings. It keeps the lines grouped
    // by journal record, then by side, then in the order of their line counter.
    if (DataSet->IndexDefs().IndexOf("Ind") < 0)
        DataSet->IndexDefs().Add("Ind", "INDEXJURN;TIPCONT;INDEXLOCAL");
    DataSet->SetIndexName("Ind");
}

void TExpertDB::EXPERT1BeforeEdit(TDataSet *DataSet)
{
    // Read before the edit starts, while the field still holds the value from before the change.
    OldVal = DataSet->FieldByName("Valoare")->AsFloat();
}

// Conn is used only where the module or a table has no connection yet; an existing connection is
// kept.
TQlvDBMasterTable *TExpertDB::AntetNou(TQlvSQLConnection *Conn)
{
    if (!SQLConnection())
        SetSQLConnection(Conn);
    for (TQlvDBTable *t : {static_cast<TQlvDBTable *>(Expert), static_cast<TQlvDBTable *>(EXPERT1)})
        if (!t->Connection())
            t->SetConnection(SQLConnection() ? SQLConnection() : Conn);
    if (Expert->PackageName().isEmpty())
        Expert->SetPackageName("PKG_EXPERT");
    // A header left in insert or edit by an earlier run is cancelled, so that closing the table
    // and appending start from a clean state.
    if (Expert->NetState() == dsNetInsert || Expert->NetState() == dsNetEdit)
        Expert->NetCancel();
    Expert->Close();
    Expert->NetAppend();
    return Expert;
}

// Call it after AntetNou and once the header's fields are filled. The code is read after the post,
// since it belongs to the record just saved.
int64_t TExpertDB::Adauga(TQlvSQLConnection *)
{
    Expert->NetPost();
    return Expert->LastRecId();
}
