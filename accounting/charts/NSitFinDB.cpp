// The data module of one financial statement definition.
#include "accounting/charts/NSitFinDB.h"

#include "accounting/charts/SitFinExpr.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"

#include <algorithm>

// Sets up the tables and views on which a financial statement definition is edited, and supplies
// defaults, row numbers and view queries while that goes on. SitFin is the master whose key the
// detail rows copy when they are created; SitFinSec is a second master that serves most of the
// lookup views. Ordinary and IFRS statements share the same tables and are told apart by TIP,
// which new records take from the module's Tag and the browse queries filter on. The expression
// tests are passed on to the sitfin functions.
TSitFinDB *SitFinDB = nullptr;

namespace
{
// Tabela may be null when the table does not exist yet; the caller must then call SetTable later,
// as the constructor does for ViewMic. An Sql text given here stays in force unless Make_Sql_Views
// replaces it.
TQlvDBDataViewInfo *Vedere(TSitFinDB *m, const char *Name, const String &Caption, TQlvDBTable *Tabela,
                           const String &Sql, const String &Permisiune, TQlvDBEditMode Edit)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_SITFIN";
    v->PermissionName = Permisiune;
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->InfoDecodeTable = "SITFIN";
    v->DecodeFromServerObj = true;
    v->SetEditMode(Edit);
    v->SetTable(Tabela);
    return v;
}

void ColoaneFormular(TQlvDBDataViewInfo *v, const String &TitluCod)
{
    v->Columns = {{"CODF", TitluCod, 90}, {"DENUMIRE", "Denumire", 250}, {"SECTIUNE", "Sectiune", 120}};
}

const TQlvDBEditMode Toate{eoAdd, eoAddChild, eoView, eoEdit, eoDelete};
} // namespace

TSitFinDB::TSitFinDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("SitFinDB");
    SitFin = new TQlvDBMasterTable(this);
    SitFin->SetName("SitFin");
    SitFin->SetTableName("TMP_SITFIN");
    SitFin->UpdateOptions().KeyFields = "CODSITFIN";
    SitFin->SetClearTempsName("EMPTY_TEMPTABLES");
    SitFin->SetCachedUpdates(true);
    SitFin->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Numerotare turns on automatic numbering, and Detaliu decides whether the table follows
    // SitFin. SitFin must exist before the first call that links to it.
    auto detaliu = [this](const char *Name, const char *Table, const char *Key, bool Numerotare, bool Detaliu = true)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(Name);
        t->SetTableName(Table);
        t->UpdateOptions().KeyFields = Key;
        t->SetCachedUpdates(true);
        if (Detaliu)
            t->SetMasterTable(SitFin);
        if (Numerotare)
            t->SetAutoNumbering(true);
        return t;
    };
    SitFinCol = detaliu("SitFinCol", "TMP_SITFINCOL", "CODCOLOANA", true);
    SitFinLin = detaliu("SitFinLin", "TMP_SITFINLIN", "CODSITFINLIN", true);
    CondCor1 = detaliu("CondCor1", "TMP_CONDCOR1", "CODCONDCOR1", false);
    Corelat1 = detaliu("Corelat1", "TMP_CORELAT1", "CODCORELAT1", true);
    Corelat2 = detaliu("Corelat2", "TMP_CORELAT2", "CODCORELAT2", false);
    // the catalogue is the same for every statement and stays filled while a new one is added, so the master's
    // check that its details start empty leaves it out
    SablCol = detaliu("SablCol", "TMP_SABLCOL", "CODSABLON", false, false);

    ViewMic = Vedere(this, "ViewMic", "Formulare", nullptr, "select * from <owner>.v_sitfin", "SITFIN", Toate);
    ViewMare = Vedere(this, "ViewMare", "Situatii financiare", SitFin, "select * from  <owner>.v_sitfin", "SITFIN",
                      {eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->SQLFiltered = true;
    ViewMare->Detailed = true;
    ColoaneFormular(ViewMare, "Cod formular");

    SitFinSec = new TQlvDBMasterTable(this);
    SitFinSec->SetName("SitFinSec");
    SitFinSec->SetTableName("TMP_SITFINSEC");
    SitFinSec->UpdateOptions().KeyFields = "CODSITFIN";
    SitFinSec->SetCachedUpdates(true);
    // ViewMic was created with no table because SitFinSec did not exist at that point.
    ViewMic->SetTable(SitFinSec);
    ColoaneFormular(ViewMic, "Cod");

    ViewMicLinii = Vedere(this, "ViewMicLinii", "Formulare", SitFinSec, "select * from <owner>.v_sitfin_linii",
                          "SITFIN", {});
    ViewMicLinii->Columns = {{"RND", "Rand", 60}, {"DENUMIRE", "Denumire", 250}};
    ViewMicColoane = Vedere(this, "ViewMicColoane", "Formulare", SitFinSec, "select * from <owner>.v_sitfin_coloane",
                            "SITFIN", {});
    ViewMicColoane->Columns = {{"IDENTIFICATORCOL", "Id. Col.", 60}, {"DENUMIRE", "Denumire", 250}};
    v_sitfin = Vedere(this, "v_sitfin", "Formulare", SitFin, "select * from <owner>.v_sitfin", "SITFIN", Toate);
    ColoaneFormular(v_sitfin, "Cod");
    ViewMic1 = Vedere(this, "ViewMic1", "Formulare IFRS", SitFinSec, "select * from <owner>.v_sitfin1",
                      "SITFINIFRS", Toate);
    ColoaneFormular(ViewMic1, "Cod");
    ViewMare1 = Vedere(this, "ViewMare1", "Situatii financiare IFRS", SitFin, "select * from  <owner>.v_sitfin1",
                       "SITFINIFRS", {eoAdd, eoView, eoEdit, eoDelete});
    ViewMare1->SQLFiltered = true;
    ViewMare1->Detailed = true;
    ColoaneFormular(ViewMare1, "Cod formular");
    v_sitfin1 = Vedere(this, "v_sitfin1", "Formulare", SitFin, "select * from <owner>.v_sitfin1", "SITFINIFRS", Toate);
    ColoaneFormular(v_sitfin1, "Cod");

    SitFinAlte = detaliu("SitFinAlte", "TMP_SITFINALTE", "CODALTE", false);
    SitFinBuget = detaliu("SitFinBuget", "TMP_SITFINBUGET", "CODSITFINBUGET", false);
    // Gets no query here: Make_Sql_Views writes it, and does so only while SQLFiltered is on,
    // hence the next line.
    ViewMicAll = Vedere(this, "ViewMicAll", "Formulare", SitFinSec, String(), "SITFIN", Toate);
    ViewMicAll->SQLFiltered = true;
    ColoaneFormular(ViewMicAll, "Cod");

    // The cast gives null for a sender that is not a view, and Make_Sql_Views then returns at
    // once. The four views below share this handler; the remaining ones keep the query they were
    // created with.
    ViewMare->OnCustomizeSqlText = [this](TObject *v) { Make_Sql_Views(dynamic_cast<TQlvDBDataViewInfo *>(v)); };
    ViewMare1->OnCustomizeSqlText = ViewMare->OnCustomizeSqlText;
    ViewMic->OnCustomizeSqlText = ViewMare->OnCustomizeSqlText;
    ViewMicAll->OnCustomizeSqlText = ViewMare->OnCustomizeSqlText;
    ViewMic1->OnCustomizeSqlText = ViewMare->OnCustomizeSqlText;

    SitFin->OnNewRecord = [this](TDataSet *d) { SitFinNewRecord(d); };
    SitFin->OnValidatePost = [this](TObject *s, bool &CanPost) { SitFinValidatePost(s, CanPost); };
    SitFinCol->OnNewRecord = [this](TDataSet *d) { SitFinColNewRecord(d); };
    // Writes by position: the second field of each of the four tables must be the one that holds
    // the statement's key. Changing the column order of any of them would put the key into another
    // field.
    const auto peStatement = [this](TDataSet *d) { d->Fields(1)->SetValue(SitFin->FieldByName("CODSITFIN")->Value()); };
    for (TQlvDBDetailTable *t : {CondCor1, Corelat1, Corelat2, SitFinAlte})
        t->OnNewRecord = peStatement;
    SitFinBuget->OnNewRecord = [this](TDataSet *d) { SitFinBugetNewRecord(d); };

    // Each table opens in the server's order and is then seen through its local index.
    const auto faraIndex = [](TDataSet *d) { d->SetIndexName(String()); };
    SitFinLin->BeforeOpen = faraIndex;
    SablCol->BeforeOpen = faraIndex;
    SitFinBuget->BeforeOpen = faraIndex;
    // The index has to be defined before it can be selected by name. The clone gets its own
    // definition and selection, so its rows run in Rnd order too. The format is set only when the
    // VALSUPLIM column is present.
    SitFinLin->AfterOpen = [this](TDataSet *d)
    {
        d->IndexDefs().Add("Rnd", "Rnd");
        d->SetIndexName("Rnd");
        TMemTable *c = SitFinLin->Clone();
        c->IndexDefs().Add("Rnd", "Rnd");
        c->SetIndexName("Rnd");
        if (TField *f = d->FindField("VALSUPLIM"))
            f->SetDisplayFormat("#,###.##");
    };
    SablCol->AfterOpen = [](TDataSet *d)
    {
        d->IndexDefs().Add("IndexLocal", "IndexLocal");
        d->SetIndexName("IndexLocal");
    };
    SitFinBuget->AfterOpen = [](TDataSet *d)
    {
        // The semicolon separates two index fields, so rows sort by An and then by Luna: An 1 with
        // Luna 12 comes before An 2 with Luna 1.
        d->IndexDefs().Add("AnLuna", "An;Luna");
        d->SetIndexName("AnLuna");
    };
}

// Placed here because ListaMesaje owns a TStringList, a type the header only declares.
TSitFinDB::~TSitFinDB() = default;

TQlvDBModule *TSitFinDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TSitFinDB(AOwner, UseSQLConnection);
}

// Tag decides the family of a new statement: with 0 the row matches the filter of ViewMare, with 1
// that of ViewMare1. It must therefore be set before a record is added.
void TSitFinDB::SitFinNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("TIP")->SetAsInteger(static_cast<int32_t>(Tag()));
    DataSet->FieldByName("TIPPLAN")->SetAsInteger(0);
    DataSet->FieldByName("PELUNI")->SetAsInteger(0);
}

void TSitFinDB::SitFinColNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("CODSITFIN")->SetValue(SitFin->FieldByName("CODSITFIN")->Value());
    DataSet->FieldByName("CONTA")->SetAsInteger(0);
}

// A budget belongs to a line as well as to the statement, so SitFinLin must stand on the intended
// line when the budget row is added.
void TSitFinDB::SitFinBugetNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("CODSITFIN")->SetValue(SitFin->FieldByName("CODSITFIN")->Value());
    DataSet->FieldByName("CODSITFINLIN")->SetValue(SitFinLin->FieldByName("CODSITFINLIN")->Value());
}

// Returns the highest Camp in the table plus one, without filling gaps: values 1, 2, null and 7
// give 8. An open table with no rows, or with only nulls, gives 1, as does a closed table. The
// number is not reserved, so a second call before a row is added returns the same one.
int32_t TSitFinDB::MaxPlusUnu(TQlvDBDetailTable *Tabela, const char *Camp)
{
    // A row still being edited is posted first so that its number counts too. The call can
    // therefore end the user's edit, and it runs whatever is bound to the table's posting.
    if (Tabela->State() == dsEdit || Tabela->State() == dsInsert)
        Tabela->Post();
    int32_t maxim = 0;
    if (!Tabela->Active())
        return 1;
    // the clone walks the rows without moving the user's current one or obeying the grid's filter
    TMemTable *c = Tabela->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        if (!c->FieldByName(Camp)->IsNull())
            maxim = std::max(maxim, c->FieldByName(Camp)->AsInteger());
    return maxim + 1;
}

int32_t TSitFinDB::GetNextRnd()
{
    return MaxPlusUnu(SitFinLin, "RND");
}

int32_t TSitFinDB::GetNextCol()
{
    return MaxPlusUnu(SitFinCol, "NRCOL");
}

// Rewrites a view's query just before use. ViewMare, ViewMare1 and ViewMicAll get a filtered query
// over SITFIN. ViewMic and ViewMic1 leave FirstField empty, so they keep their own query and only
// have SQLFiltered turned off. A view not named here is left unchanged.
void TSitFinDB::Make_Sql_Views(TQlvDBDataViewInfo *View)
{
    if (!View)
        return;
    String FirstField;
    // Starts a fresh text each time, so repeated calls do not pile up. Conditie must also close
    // the inner SELECT and name it, as in ") a_PG ", because the bracket opened here is not closed
    // here.
    const auto faraFiltru = [View](const String &Conditie)
    {
        View->SQL()->Clear();
        View->SQL()->Add("SELECT * FROM (SELECT CODSITFIN, CodF, Denumire, Sectiune, Tip ");
        View->SQL()->Add("FROM ");
        View->SQL()->Add("  <owner>.SITFIN ");
        View->SQL()->Add(Conditie);
    };
    const auto aplica = [View, &FirstField]()
    {
        if (!FirstField.isEmpty())
        {
            // The lookup by key copies the text before <where_filter> is added. In the other order
            // the marker would end up in front of the WHERE appended here.
            View->SQLFilteredByPK()->SetText(View->SQL()->Text() + " WHERE " + FirstField + " = <pk_code>");
            View->SQL()->Add(" <where_filter>");
        }
        else
            View->SQLFiltered = false;
    };
    if ((View == ViewMare || View == ViewMic) && View->SQLFiltered)
    {
        if (View == ViewMare)
        {
            FirstField = "CODSITFIN";
            // COALESCE makes a statement with no Tip count as 0, so it appears among the ordinary
            // ones and not among the IFRS ones.
            faraFiltru("WHERE COALESCE(Tip,0) = 0 ) a_PG ");
        }
        aplica();
    }
    else if (View == ViewMare1 || View == ViewMic1)
    {
        if (View == ViewMare1)
        {
            FirstField = "CODSITFIN";
            faraFiltru("WHERE COALESCE(Tip,0) = 1 ) a_PG ");
        }
        aplica();
    }
    if (View == ViewMicAll && View->SQLFiltered)
    {
        FirstField = "CODSITFIN";
        // With no condition on Tip, this view lists the statements of both families.
        faraFiltru(") a_PG ");
        aplica();
    }
}

// This and the three functions below only forward to the sitfin namespace. Being static, they can
// be called without a module.
bool TSitFinDB::EsteOperator(QChar Txt)
{
    return sitfin::EsteOperator(Txt);
}

bool TSitFinDB::EsteCont(const String &Txt)
{
    return sitfin::EsteCont(Txt);
}

bool TSitFinDB::EsteIndicator(const String &Txt)
{
    return sitfin::EsteIndicator(Txt);
}

String TSitFinDB::GetExpresieProcesata(const String &FExpresie)
{
    return sitfin::GetExpresieProcesata(FExpresie);
}

// Reads the stored SITFIN table, not the TMP_SITFIN table the module edits, and uses its own
// query, so no module has to be open. The id is bound as a parameter, and the query object is
// released on return.
String GetCodF(int64_t CodSitFin)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT CodF FROM <OWNER>.SITFIN WHERE CodSitFin = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodSitFin);
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}
