// Localities, counties and countries.
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/GeografieFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

TDBLocalit *DBLocalit = nullptr;
TDBJudet *DBJudet = nullptr;
TDBTari *DBTari = nullptr;

namespace
{
// Gives NVLConnection a null when the module's connection is missing or of another class.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg, const String &Caption = String())
{
    qlvdata::ShowMessage(Msg, Caption, qlvdata::TMsgDlgKind::Error);
}

// Common setup for the working tables of the three modules. The module passed in becomes the
// owner, and Key names the column that identifies a row.
TQlvDBMasterTable *Master(TQlvDBModule *m, const char *Name, const char *Tmp, const char *Key, TQlvDBEditMode Modes)
{
    auto *t = new TQlvDBMasterTable(m);
    t->SetName(Name);
    t->SetTableName(Tmp);
    t->UpdateOptions().KeyFields = Key;
    t->SetEditMode(Modes);
    return t;
}

// Gives the view all four edit modes, so a caller wanting fewer narrows them afterwards, as
// DBVJudet1 does. Sql may be a table name or a whole select; the locality views compute theirs and
// fill it in later.
TQlvDBDataViewInfo *View(TQlvDBModule *m, TQlvDBTable *t, const String &Name, const String &Caption, const String &Package,
                         const String &Right, const String &Decode, TQlvDBViewMode Mode, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = Package;
    v->PermissionName = Right;
    v->InfoDecodeTable = Decode;
    v->ViewMode = Mode;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(t);
    return v;
}

// In PostgreSQL a CASE over plain literals has type text, and the cast turns it into varchar. The
// brackets make the cast cover the whole expression. On the other database the expression comes
// back unchanged.
String CastText(const String &Expr) { return Quelvar_POSTGRES ? "(" + Expr + ")::varchar" : Expr; }

// The symbol is taken by another row of the table (compared in upper case, bound as a value).
bool SimbolLiber(TQlvDBModule *m, const char *Table, const char *Key, TDataSet *Row)
{
    // The edited row supplies both the symbol to look for and the key to leave out.
    const String simbol = Row->FieldByName("SIMBAUTO")->AsString();
    const int64_t cod = Row->FieldByName(Key)->AsLargeInt();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(m));
    // Table and Key become part of the statement text, so they must be fixed names, as both
    // callers pass; the typed symbol goes in as a parameter.
    String sql = QStringLiteral("SELECT simbauto FROM <OWNER>.%1 WHERE UPPER(simbauto) = :simbol").arg(Table);
    // A stored row must not collide with itself: for key 7 and symbol "ab", another row holding
    // "AB" counts and row 7 does not. A row without a positive key is compared with the whole
    // table.
    if (cod > 0)
        sql += QStringLiteral(" AND %1 <> :cod").arg(Key);
    q.SetSQLText(sql);
    q.ParamByName("simbol").SetAsString(simbol.toUpper());
    // The parameter exists only if the condition above was added, so the two tests have to stay
    // alike.
    if (cod > 0)
        q.ParamByName("cod").SetAsLargeInt(cod);
    q.Open();
    // True means the symbol is free: no other row carries it.
    return q.Eof();
}

void FocusField(TDataSet *D, const char *Name)
{
    // Moving the focus is a help after the message, not part of the check. An unknown field is
    // skipped and a failure swallowed, because an exception here would cut short the validation
    // that called it.
    if (TField *f = D->FindField(Name))
        try
        {
            f->FocusControl();
        }
        catch (...)
        {
            // no control shows the field
        }
}
} // namespace

// Localities ----------------------------------------------------------------------------------------------

TDBLocalit::TDBLocalit(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBLocalit");
    LocalitTable = Master(this, "LocalitTable", "TMP_NLOCALIT", "CODLOCALIT", {eoAdd, eoView, eoEdit, eoDelete});
    LocalitTable->OnValidatePost = [this](TObject *s, bool &c) { LocalitTableValidatePost(s, c); };
    DBVLocalit = View(this, LocalitTable, "DBVLocalit", "Localitati", "PKG_LOCALITATI", "LOCALITATI", "NLOCALIT",
                      vmQuery, String());
    DBVLocalit->DecodeFromServerObj = true;
    DBVLocalit->Detailed = true;
    // PutLocalitText writes nothing while this flag is off, so it has to be set before the first
    // call further down.
    DBVLocalit->SQLFiltered = true;
    DBVLocalit->OnCustomizeSqlText = [this](TObject *s) { DBVLocalitCustomizeSqlText(s); };
    DBVLocalit1 = View(this, LocalitTable, "DBVLocalit1", "Localitati", "PKG_LOCALITATI", "LOCALITATI", "NLOCALIT",
                       vmQuery, String());
    DBVLocalit1->DecodeFromServerObj = true;
    DBVLocalit1->SQLFiltered = true;
    DBVLocalit1->OnCustomizeSqlText = [this](TObject *s) { DBVLocalit1CustomizeSqlText(s); };
    // These calls give both views their SQL at once, without waiting for a customize event.
    DBVLocalitCustomizeSqlText(DBVLocalit);
    DBVLocalit1CustomizeSqlText(DBVLocalit1);
    for (TQlvDBDataViewInfo *v : {DBVLocalit, DBVLocalit1})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmLocalit(o); });
}

TDBLocalit::~TDBLocalit() = default;

TQlvDBModule *TDBLocalit::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBLocalit(AOwner, UseSQLConnection);
}

namespace
{
void PutLocalitText(TQlvDBDataViewInfo *V, const String &Select)
{
    if (!V->SQLFiltered)
        return;
    // Select has to end on its last column, without a comma. The left joins keep a locality that
    // lacks a county, zone or country, and the country comes from the locality itself, not through
    // its county. Wrapping the select as A lets a filter use output names such as SIMBTARA.
    const String stmt = "SELECT * FROM (" + Select +
                        " FROM <OWNER>.NLOCALIT L LEFT JOIN  <OWNER>.NJUDET J  ON  L.CODJUDET  = J.CODJUDET "
                        "LEFT JOIN <OWNER>.NZONE Z ON L.CODZONA = Z.CODZONA "
                        "LEFT JOIN <OWNER>.NTARI T ON T.CODTARA = L.CODTARA "
                        "WHERE 1 = 1 ) A ";
    V->SQL()->Clear();
    V->SQL()->Add(stmt + " <where_filter>");
    V->SQLFilteredByPK()->SetText(stmt + " WHERE CODLOCALIT =<pk_code>");
}

String LocalitCols()
{
    // Ends with a comma, so the caller must add at least one column. The country symbol is renamed
    // because the county's SIMBAUTO is already in the list and the two would clash in the wrapped
    // select.
    return "SELECT L.CODLOCALIT, L.DEN_LOCALIT, L.SIRUTA, J.SIMBAUTO, L.DENSUP, J.DEN_JUDET, L.TIP, Z.DEN_ZONA, "
           "T.DEN_TARA, L.CODPOSTAL, T.SIMBAUTO SIMBTARA, ";
}
} // namespace

void TDBLocalit::DBVLocalitCustomizeSqlText(TObject *)
{
    // COALESCE makes a missing country or an unset flag count as 0, shown as 'Nu'. In this view
    // STATCOMUNITAR is that text.
    PutLocalitText(DBVLocalit, LocalitCols() + CastText("CASE WHEN COALESCE(T.STATCOMUNITAR,0) = 1 THEN 'Da' ELSE 'Nu' END") +
                                   " STATCOMUNITAR");
}

void TDBLocalit::DBVLocalit1CustomizeSqlText(TObject *)
{
    // Here STATCOMUNITAR is the raw flag and the text moves to STATCOMUNITAR_STR, so a filter on
    // STATCOMUNITAR compares with 1 in this view and with 'Da' in DBVLocalit. The county and
    // country keys are returned as well.
    PutLocalitText(DBVLocalit1, LocalitCols() + "J.CODJUDET, T.CODTARA, T.STATCOMUNITAR, " +
                                    CastText("CASE WHEN COALESCE(T.STATCOMUNITAR,0) = 1 THEN 'Da' ELSE 'Nu' END") +
                                    " STATCOMUNITAR_STR");
}

void TDBLocalit::LocalitTableValidatePost(TObject *, bool &CanPost)
{
    // both checks run: the user sees every missing value at once
    TQlvDBMasterTable *t = LocalitTable;
    CanPost = true;
    // A name made of spaces counts as missing.
    if (t->FieldByName("DEN_LOCALIT")->AsString().trimmed().isEmpty())
    {
        Eroare("Introdu denumire localitate");
        FocusField(t, "DEN_LOCALIT");
        CanPost = false;
    }
    // Key 0 stands for no country chosen. When the name is missing too, this focus call comes
    // last, so the user is sent to the country.
    if (t->FieldByName("CODTARA")->AsLargeInt() == 0)
    {
        Eroare(" Introdu tara! ``");
        FocusField(t, "CODTARA");
        CanPost = false;
    }
}

// Counties ------------------------------------------------------------------------------------------------

TDBJudet::TDBJudet(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBJudet");
    // Counties also accept a child record, unlike the locality and country tables.
    JudetTable = Master(this, "JudetTable", "TMP_NJUDET", "CODJUDET", {eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    JudetTable->OnValidatePost = [this](TObject *s, bool &c) { JudetTableValidatePost(s, c); };
    DBVJudet = View(this, JudetTable, "DBVJudet", "Judete", "PKG_JUDET", "JUDETE", String(), vmTable, "<owner>.NJUDET");
    DBVJudet->Detailed = true;
    DBVJudet1 = View(this, JudetTable, "DBVJudet1", "Judete", "PKG_JUDET", "JUDETE", "NJUDET", vmTable, "<OWNER>.NJUDET");
    DBVJudet1->DecodeFromServerObj = true;
    // Replaces the full set given by View: from this list a county can be added or looked at, not
    // changed or deleted.
    DBVJudet1->SetEditMode({eoAdd, eoView});
    for (TQlvDBDataViewInfo *v : {DBVJudet, DBVJudet1})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmJudete(o); });
}

TDBJudet::~TDBJudet() = default;

TQlvDBModule *TDBJudet::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBJudet(AOwner, UseSQLConnection);
}

bool TDBJudet::SimbolUnic() { return SimbolLiber(this, "NJUDET", "CODJUDET", JudetTable); }

void TDBJudet::JudetTableValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = JudetTable;
    CanPost = false;
    // Stops at the first failure, so the user gets one message at a time, name before symbol. The
    // duplicate search below runs once both fields have passed.
    if (!TestAsString(t->FieldByName("DEN_JUDET"), String(), "Introdu denumire judet", nullptr) ||
        !TestAsString(t->FieldByName("SIMBAUTO"), String(), "Introdu simbolul !", nullptr))
        return;
    if (!SimbolUnic())
    {
        Eroare("Simbol duplicat in baza de date !", "Eroare");
        return;
    }
    CanPost = true;
}

// Countries -----------------------------------------------------------------------------------------------

TDBTari::TDBTari(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBTari");
    TariTable = Master(this, "TariTable", "TMP_NTARI", "CODTARA", {eoAdd, eoView, eoEdit, eoDelete});
    TariTable->OnValidatePost = [this](TObject *s, bool &c) { TariTableValidatePost(s, c); };
    TariTable->OnNewRecord = [this](TDataSet *d) { TariTableNewRecord(d); };
    DBVTari = View(this, TariTable, "DBVTari", "Tari", "PKG_TARI", "TARI", String(), vmTable, "<owner>.NTARI");
    DBVTari->Detailed = true;
    ViewMic = View(this, TariTable, "ViewMic", "Tari", "PKG_TARI", "TARI", "NTARI", vmTable, "<owner>.NTARI");
    ViewMic->DecodeFromServerObj = true;
    // Offers the countries whose EU flag is 1, edited through the same TariTable as the other two
    // views.
    ViewMicUE = View(this, TariTable, "ViewMicUE", "Tari", "PKG_TARI", "TARI", "NTARI", vmTable,
                     "select * from <owner>.NTARI where STATCOMUNITAR = 1");
    ViewMicUE->DecodeFromServerObj = true;
    for (TQlvDBDataViewInfo *v : {DBVTari, ViewMic, ViewMicUE})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmTari(o); });
}

TDBTari::~TDBTari() = default;

TQlvDBModule *TDBTari::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBTari(AOwner, UseSQLConnection);
}

bool TDBTari::SimbolUnic() { return SimbolLiber(this, "NTARI", "CODTARA", TariTable); }

// A new country starts outside the EU, so ViewMicUE leaves it out and its localities show 'Nu'
// until the flag is set.
void TDBTari::TariTableNewRecord(TDataSet *DataSet)
{
    // the sixth column of the working table is the EU membership flag
    if (DataSet->FieldCount() > 5)
        DataSet->Fields(5)->SetAsInteger(0);
}

void TDBTari::TariTableValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = TariTable;
    // Starts as allowed and is withdrawn by a failing check. A missing name does not end the
    // method, so the symbol is checked in the same pass.
    CanPost = true;
    if (t->FieldByName("DEN_TARA")->AsString().trimmed().isEmpty())
    {
        Eroare("Introdu denumire tara");
        CanPost = false;
    }
    if (t->FieldByName("SIMBAUTO")->AsString().trimmed().isEmpty())
    {
        Eroare("Introdu simbolul !");
        CanPost = false;
        // Without a symbol there is nothing to search for, so the duplicate query is skipped.
        return;
    }
    // Reached even when the name is missing: an empty name with a symbol used by another country
    // gives two messages in a row.
    if (!SimbolUnic())
    {
        Eroare("Simbol duplicat in baza de date !", "Eroare");
        CanPost = false;
    }
}
