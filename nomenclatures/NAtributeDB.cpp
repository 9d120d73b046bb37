// Article attributes.
#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/NAtribFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <set>

// Builds the tables and lookup views for article attributes and decides what may be saved. The
// constructor hangs four detail tables on one master; moving through the values in DBDAtrib1
// filters the other three, and new rows in those take the current value's code. Before a post,
// DBMAtribValidatePost checks the header, closes detail rows still being edited and hands the
// value list to ValoriValide. Lookups whose SQL is built by a handler have that handler called
// once in the constructor, so they hold a query before anyone opens them.
TDBAtribute *DBAtribute = nullptr;

namespace
{
// The cast gives null when the module's connection is of another class; NVLConnection then decides
// which connection is used.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error); }

// Every detail table is tied to the attribute, even those whose rows belong to one value; that
// narrower link is made by the filter in DBDAtrib1AfterScroll. The master must already exist when
// this runs, since m->DBMAtrib is read here.
TQlvDBDetailTable *Detaliu(TDBAtribute *m, const char *Name, const char *Table, const char *Key, bool Numerotat)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(Name);
    t->SetTableName(Table);
    t->UpdateOptions().KeyFields = Key;
    t->SetCachedUpdates(true);
    // NRCRT is numbered just for the tables that ask for it, the price rules and the prohibitions.
    if (Numerotat)
        t->SetAutoNumberingFieldName("NRCRT");
    t->SetMasterTable(m->DBMAtrib);
    return t;
}

// An empty Sql is passed for lookups that get their text from a customize handler. The edit mode
// set here allows full editing, so a pick-only view has to clear it afterwards, as ViewMicAtribute
// does.
TQlvDBDataViewInfo *View(TDBAtribute *m, const String &Name, const String &Caption, const String &Decode,
                         const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_NOMATRIBUTE";
    v->PermissionName = "ATRIBUTE";
    v->ViewMode = vmQuery;
    v->InfoDecodeTable = Decode;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    v->SetTable(m->DBMAtrib);
    // The card is created when the view asks for it, with the component passed in as its owner.
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmAtrib(o); });
    return v;
}

void Coloane(TQlvDBDataViewInfo *v)
{
    v->Columns.push_back({"DENUMIRE", "Denumire"});
    v->Columns.push_back({"PREFIX", "Prefix"});
    v->Columns.push_back({"COLSUPLIM", "Col.Suplim."});
}

// Accepts plain capitals alone: 'a' or an accented letter fails, so the caller must upper-case the
// text first.
bool LiteraAZ(QChar c) { return c >= 'A' && c <= 'Z'; }
} // namespace

TDBAtribute::TDBAtribute(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBAtribute");
    DBMAtrib = new TQlvDBMasterTable(this);
    DBMAtrib->SetName("DBMAtrib");
    DBMAtrib->SetTableName("TMP_NATRIB");
    DBMAtrib->UpdateOptions().KeyFields = "CODATRIBUT";
    DBMAtrib->SetClearTempsName("EMPTY_ATRIBUTE_TEMPTABLES");
    DBMAtrib->SetCachedUpdates(true);
    DBMAtrib->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    DBMAtrib->OnValidatePost = [this](TObject *s, bool &c) { DBMAtribValidatePost(s, c); };

    DBDAtrib1 = Detaliu(this, "DBDAtrib1", "TMP_NATRIB1", "CODVALATR", false);
    // Fields are reached by position throughout this module: 0 is a row's own code and 1 the code
    // of its parent. Changing the column order of the temporary tables would break these links
    // without any compile error.
    DBDAtrib1->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetAsLargeInt(DBMAtrib->Fields(0)->AsLargeInt()); };
    DBDAtrib1->AfterOpen = [](TDataSet *d)
    {
        // FindField tolerates a missing column, so the table still opens without it.
        if (TField *f = d->FindField("ProcMajPU"))
            f->SetDisplayFormat("#,##0.##");
    };
    DBDAtrib1->AfterScroll = [this](TDataSet *d) { DBDAtrib1AfterScroll(d); };
    DBNATRIB2 = Detaliu(this, "DBNATRIB2", "TMP_NATRIB2", "CODNATRIB2", true);
    DBNATRIB2->AfterOpen = [](TDataSet *d) { d->Fields(3)->SetDisplayFormat("#,##0.##"); };
    DBNATRIB2->OnNewRecord = [this](TDataSet *d) { DBNATRIB2NewRecord(d); };
    ValAtrExceptii = Detaliu(this, "ValAtrExceptii", "TMP_VALATREXCEPTII", "CODVALATREXCEPTII", true);
    Natrib1Trad = Detaliu(this, "Natrib1Trad", "TMP_NATRIB1TRAD", "CODNATRIB1TRAD", false);
    // These two need no more than the parent value's code on a new row; DBNATRIB2 has its own
    // handler because it also copies a percentage.
    for (TQlvDBDetailTable *t : {ValAtrExceptii, Natrib1Trad})
        t->OnNewRecord = [this](TDataSet *d) { d->Fields(1)->SetAsLargeInt(DBDAtrib1->Fields(0)->AsLargeInt()); };

    const String toate = "select * from <owner>.NATRIB";
    DVAtrib = View(this, "DVAtrib", "Atribute de caracterizare articole", String(), toate);
    DVAtrib->Detailed = true;
    Coloane(DVAtrib);
    DVAtrib1 = View(this, "DVAtrib1", "Atribute de stoc", "NATRIB", toate);
    Coloane(DVAtrib1);
    DVAtribVal = View(this, "DVAtribVal", "Valoare atribut", "NATRIB1", String());
    DVAtribVal->Columns.push_back({"VALOARE", "Valoare"});
    DVAtribVal->OnCustomizeSqlText = [this](TObject *s) { DVAtribValCustomizeSqlText(s); };
    // View received no SQL for this lookup, so the handler is run by hand to give it its first
    // text.
    DVAtribValCustomizeSqlText(DVAtribVal);
    ViewMicAtribute = View(this, "ViewMicAtribute", "Atribute", "NATRIB", String());
    ViewMicAtribute->SetEditMode({});
    ViewMicAtribute->Columns.push_back({"DENUMIRE", "Atribut"});
    ViewMicAtribute->OnCustomizeSqlText = [this](TObject *s) { ViewMicAtributeCustomizeSqlText(s); };
    ViewMicAtributeCustomizeSqlText(ViewMicAtribute);
    DVAtribSelList = View(this, "DVAtribSelList", "Atribute de stoc", "NATRIB", String());
    DVAtribSelList->Columns.push_back({"DENUMIRE", "Denumire"});
    DVAtribSelList->OnCustomizeSqlText = [this](TObject *s) { DVAtribSelListCustomizeSqlText(s); };
    DVAtribSelListCustomizeSqlText(DVAtribSelList);
}

TDBAtribute::~TDBAtribute() = default;

TQlvDBModule *TDBAtribute::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBAtribute(AOwner, UseSQLConnection);
}

// Makes the three value-level tables follow the current value. With value 57 current they show the
// rows matching "CODVALATR = 57"; with no values at all the filter becomes "CODVALATR = 0" instead
// of reading a missing row. A table that is closed at that moment is skipped and gets its filter
// at the next scroll after it opens.
void TDBAtribute::DBDAtrib1AfterScroll(TDataSet *d)
{
    const String filtru = "CODVALATR = " + IntToStr(d->IsEmpty() ? int64_t(0) : d->Fields(0)->AsLargeInt());
    for (TQlvDBDetailTable *t : {DBNATRIB2, ValAtrExceptii, Natrib1Trad})
        if (t->Active())
        {
            t->SetFilter(filtru);
            t->SetFiltered(true);
        }
}

// A new price rule starts from the percentage of the value itself: if field 7 holds 12.5, field 3
// of the new row starts at 12.5. A null there leaves the new field unset rather than zero. The
// copy goes through BCD, so the decimals are not passed through a floating-point number.
void TDBAtribute::DBNATRIB2NewRecord(TDataSet *d)
{
    d->Fields(1)->SetAsLargeInt(DBDAtrib1->Fields(0)->AsLargeInt());
    TField *proc = DBDAtrib1->Fields(7);
    if (!proc->IsNull())
        d->Fields(3)->SetAsBCD(proc->AsBCD());
}

// Walks the values and stops at the first one that is empty, has a rule or prohibition without an
// article, or repeats an earlier value. On failure the cursor stays on that value; on success it
// ends on the last one.
bool TDBAtribute::ValoriValide()
{
    TQlvDBDetailTable *v = DBDAtrib1;
    std::set<String> vazute;
    TMemTable majorari, exceptii;
    // The clones have their own cursors, so the inner loops do not move the rows shown in the
    // grids.
    majorari.CloneCursor(*DBNATRIB2, true);
    exceptii.CloneCursor(*ValAtrExceptii, true);
    for (v->First(); !v->Eof(); v->Next())
    {
        // Trimmed for the checks alone; the stored text is not changed.
        const String val = Trim(v->Fields(2)->AsString());
        if (val.isEmpty())
        {
            Eroare("Ai linii la care nu ai descris valoare posibila atribut !");
            return false;
        }
        const int64_t cod = v->Fields(0)->AsLargeInt();
        // Both tables keep the value's code in field 1 and the article in field 2, so one loop
        // serves both. The compare with cod picks this value's rows, and an article code of 0
        // means none was chosen.
        for (TMemTable *t : {&exceptii, &majorari})
            for (t->First(); !t->Eof(); t->Next())
                if (t->Fields(1)->AsLargeInt() == cod && t->Fields(2)->AsLargeInt() == 0)
                {
                    Eroare("Nu ai selectat articolul");
                    return false;
                }
        // Upper-casing makes "Rosu" and " ROSU " the same value; insert reports false in second
        // when the text was already in the set.
        if (!vazute.insert(val.toUpper()).second)
        {
            Eroare("Valoare de atribut dublata !## " + val.toUpper());
            return false;
        }
    }
    return true;
}

// CanPost starts false and turns true only at the end, so every early return refuses the save. The
// cheap checks on the name and column come first, then the query, then the walk through the
// values.
void TDBAtribute::DBMAtribValidatePost(TObject *, bool &CanPost)
{
    TQlvDBMasterTable *t = DBMAtrib;
    CanPost = false;
    if (!TestAsString(t->Fields(1), String(), "Nu ai introdus denumire atribut !", nullptr))
        return;
    const String col = Trim(t->Fields(4)->AsString());
    // The extra column is optional: with no name its checks and the query are skipped. This also
    // guarantees that sus[0] exists.
    if (!col.isEmpty())
    {
        const String sus = col.toUpper();
        if (!LiteraAZ(sus[0]))
        {
            Eroare("Denumirea coloanei suplimentare trebuie sa inceapa cu o litera");
            return;
        }
        // "cul_2" passes as "CUL_2", "2cul" has already failed on its first character, and "cul 2"
        // fails here on the space.
        for (QChar c : sus)
            if (!LiteraAZ(c) && !(c >= '0' && c <= '9') && c != '_')
            {
                Eroare("Denumirea coloanei suplimentare nu poate contine caractere speciale sau spatii");
                return;
            }
        // compared upper-cased: "abc" and "ABC" name the same list column
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(ModuleConn(this));
        // The attribute's own code is excluded, otherwise saving it again would clash with its
        // stored row.
        q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NATRIB WHERE CODATRIBUT <> :cod AND UPPER(COLSUPLIM) = :col");
        q.ParamByName("cod").SetAsLargeInt(t->Fields(0)->AsLargeInt());
        q.ParamByName("col").SetAsString(sus);
        q.Open();
        if (q.Fields(0)->AsInteger() > 0)
        {
            Eroare("Exista o coloana suplimentare cu aceasta denumire");
            return;
        }
    }
    // Rows still being typed are posted first, so that ValoriValide checks them as well.
    for (TQlvDBDetailTable *d : {DBNATRIB2, ValAtrExceptii, Natrib1Trad})
        if (d->State() == dsEdit || d->State() == dsInsert)
            d->Post();
    // The check moves through the whole value table; without this the bound controls would follow
    // every step. Each disable needs its enable, which is why the exception path below restores
    // them before rethrowing.
    DBDAtrib1->DisableControls();
    bool ok = false;
    try
    {
        ok = ValoriValide();
    }
    catch (...)
    {
        DBDAtrib1->EnableControls();
        throw;
    }
    DBDAtrib1->EnableControls();
    CanPost = ok;
}

// Lists an article's attributes, or those of all articles when CodArticol is 0 or less, after a
// placeholder row with code 0. The casts give both halves of the union the same text types. A new
// CodArticol has effect once this handler runs again.
void TDBAtribute::ViewMicAtributeCustomizeSqlText(TObject *)
{
    String s = "select * from ( \n";
    s += "SELECT 0 codartatr, 0 codatribut, '...nedefinit...'::varchar denumire, 0 codarticol, ''::varchar prefix, "
         "''::varchar colsuplim \n";
    s += "UNION ALL \n";
    s += "SELECT a.codnartatr codartatr, a.codatribut, t.denumire::varchar, a.codarticol, t.prefix::varchar, "
         "t.colsuplim::varchar FROM <owner>.nartatr a JOIN <owner>.natrib t ON t.codatribut = a.codatribut \n";
    if (CodArticol > 0)
        s += "WHERE a.codarticol = " + IntToStr(CodArticol) + " \n";
    s += ") a_PG";
    ViewMicAtribute->SQL()->SetText(s);
}

// Adds a "..." row with code 0 for no choice. Oracle needs a FROM even for constants, hence DUAL,
// which PostgreSQL does not have.
void TDBAtribute::DVAtribSelListCustomizeSqlText(TObject *)
{
    DVAtribSelList->SQL()->SetText("SELECT codatribut, denumire FROM <owner>.NATRIB UNION SELECT 0 codatribut, '...' "
                                   "denumire " +
                                   String(Quelvar_POSTGRES ? "" : "FROM  DUAL"));
}

// Inactive values are left out; COALESCE keeps those whose INACTIV was never filled in, since null
// counts as 0.
void TDBAtribute::DVAtribValCustomizeSqlText(TObject *)
{
    DVAtribVal->SQL()->SetText("SELECT v.codvalatr, v.codatribut, a.denumire, v.valoare, a.Prefix, a.ColSuplim, "
                               "v.CodExtern FROM <owner>.NATRIB1 v JOIN <owner>.NATRIB a ON a.codatribut = "
                               "v.codatribut WHERE COALESCE(v.INACTIV, 0) = 0");
}
