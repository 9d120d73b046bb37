// The cheque and promissory-note drawer: data of one item and its views.
#include "accounting/treasury/SertarDB.h"

#include "accounting/treasury/SertarFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <initializer_list>

// Builds the data module behind the drawer: a temporary master table with its detail tables, plus
// three views that read the server's NSERTAR table. The constructor wires everything through
// events, so most of the logic runs later, when a record is added or posted or a view asks for its
// SQL. The view texts share one select and are completed with the subunit, month, bank and
// currency conditions in force at that moment. Before a master record is posted, its fields, its
// uniqueness and the sum of its detail rows are checked in that order.
TDBSertar *DBSertar = nullptr;

namespace
{
void FormatValoare(TDataSet *d, const char *Camp)
{
    // FindField gives null for a missing column, so the same helper can serve datasets that lack
    // the field.
    if (TField *f = d->FindField(Camp))
        f->SetDisplayFormat("#,##0.00");
}
void MascaData(TDataSet *d, std::initializer_list<const char *> Campuri)
{
    for (const char *c : Campuri)
        if (TField *f = d->FindField(c))
            f->SetEditMask("99.99.9999");
}
void Atentie(const char *Mesaj) { MultiLangMsgDlg(Mesaj, "Atentie!", mtError, taCenter, {mbOK}, mbOK, 0); }
} // namespace

TDBSertar::TDBSertar(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBSertar");
    SetTag(69);
    Sertar = new TQlvDBMasterTable(this);
    Sertar->SetName("Sertar");
    Sertar->SetTableName("TMP_NSERTAR");
    Sertar->UpdateOptions().KeyFields = "CODSERTAR";
    Sertar->SetCachedUpdates(true);
    Sertar->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Sertar->SetClearTempsName("EMPTY_TEMPTABLES");
    // An empty key leaves KeyFields untouched, as for Sertar1_Initial. SetMasterTable ties each
    // detail to Sertar, so Sertar must exist before this helper is called.
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        if (*key)
            t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(Sertar);
        return t;
    };
    Sertar1 = detaliu("Sertar1", "TMP_NSERTAR1", "CODSERTAR1");
    Sertar1->SetAutoNumbering(true);
    Sertar1_Initial = detaliu("Sertar1_Initial", "TMP_NSERTAR1_INITIAL", "");
    // the drawer's own extension rows (TMP_CONTRACTEXT would give them to contracts)
    NSERTAREXT = detaliu("NSERTAREXT", "TMP_NSERTAREXT", "CODSERTAR");
    NSERTAREXT->SetEditMode({});

    Sertar->OnNewRecord = [this](TDataSet *d) { SertarNewRecord(d); };
    Sertar->OnValidatePost = [this](TObject *s, bool &CanPost) { SertarValidatePost(s, CanPost); };
    // Restarting the counter makes the next new record take INDEXLOCAL 1, because SertarNewRecord
    // increments before it writes.
    Sertar->AfterNetEdit = [this](TObject *) { LastSertarIdx = 0; };
    Sertar->AfterOpen = [](TDataSet *d)
    {
        MascaData(d, {"DataDoc", "DataDecont", "DataOblig"});
        FormatValoare(d, "Valoare");
    };
    for (TQlvDBDetailTable *t : {Sertar1, Sertar1_Initial})
        t->AfterOpen = [](TDataSet *d) { FormatValoare(d, "Valoare"); };
    // Being static, the counter is shared by all instances of the module and does not restart with
    // a new one. It is decremented before use, so new rows get -1, -2, -3 and do not repeat a key
    // within the process.
    static int64_t cheieTemporara = 0;
    Sertar1->OnNewRecord = [this](TDataSet *d)
    {
        d->FieldByName("CODSERTAR1")->SetAsLargeInt(--cheieTemporara);
        d->FieldByName("CODSERTAR")->SetAsLargeInt(Sertar->FieldByName("CODSERTAR")->AsLargeInt());
    };
    // The extension row has no key of its own: it carries the master's CODSERTAR, which is also
    // its KeyFields.
    NSERTAREXT->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("CODSERTAR")->SetAsLargeInt(Sertar->FieldByName("CODSERTAR")->AsLargeInt()); };

    auto view = [this](const char *name, const char *caption)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_SERTAR";
        v->PermissionName = "SERTAR";
        v->ViewMode = vmQuery;
        v->SetTable(Sertar);
        v->BeforeShowSearch = [](TObject *, TDataSet *d)
        {
            MascaData(d, {"DataDoc", "DataDecont"});
            FormatValoare(d, "Valoare");
        };
        return v;
    };
    DBVSertar = view("DBVSertar", "Sertarul cu cecuri/bilete la ordin");
    DBVSertar->SQLFiltered = true;
    DBVSertar->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // The text is rebuilt each time the event fires, so a changed subunit takes effect without
    // recreating the view. ViewMic relies on the same mechanism for its filter fields and the
    // working month.
    DBVSertar->OnCustomizeSqlText = [this](TObject *) { SetSqlView(DBVSertar, SqlDBVSertar()); };
    ViewMic = view("ViewMic", "Sertarul cu cecuri/bilete la ordin");
    ViewMic->SQLFiltered = true;
    ViewMic->SetEditMode({eoView, eoDelete});
    ViewMic->OnCustomizeSqlText = [this](TObject *) { SetSqlView(ViewMic, SqlViewMic()); };
    V_LISTA_SERTAR = view("V_LISTA_SERTAR", "");
    V_LISTA_SERTAR->SetEditMode({eoView});
    V_LISTA_SERTAR->SQL()->SetText("select CodSertar from <owner>.v_lista_sertar");
    V_LISTA_SERTAR->SQLFilteredByPK()->SetText("select CodSertar from <owner>.v_lista_sertar WHERE CodSertar = "
                                               "<pk_code>");

    for (TQlvDBDataViewInfo *v : {DBVSertar, ViewMic, V_LISTA_SERTAR})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TfrmSertar(o); });

    // the extension structures of the drawer are brought up to date
    if (Conn() && Conn()->Connected())
    {
        TStringList tipuri;
        tipuri.Add("69");
        checkStructExtensieForTipDocs(&tipuri, Conn());
    }
}

TDBSertar::~TDBSertar()
{
    // Make may have pointed the global at a newer instance, so it is cleared only when it still
    // refers to this one.
    if (DBSertar == this)
        DBSertar = nullptr;
}

TQlvDBModule *TDBSertar::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    DBSertar = new TDBSertar(AOwner, UseSQLConnection);
    return DBSertar;
}

TQlvSQLConnection *TDBSertar::Conn() const { return NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())); }

// Below 2, the session's subunit selects through the list in TMP_SUBUNITDEDICATE; from 2 up it
// must match exactly, so 3 gives NS.SUBUNITATE = 3. The leading space matters, since SqlViewMic
// appends this straight after AND.
String TDBSertar::ConditieSubunitate() const
{
    if (g_Subunitate(Conn()) < 2)
        return " NS.SUBUNITATE IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)";
    return " NS.SUBUNITATE = " + IntToStr(g_Subunitate(Conn()));
}

// Leaves a parenthesis open that the caller must close with ") a_pg". Coloane has to begin with
// the alias of the CASE column and end with a space, because FROM follows directly. The outer
// joins keep items whose partner or currency is not found.
String TDBSertar::SelectComun(const String &Coloane) const
{
    return String("SELECT * FROM (SELECT NS.*, NP.DEN_PART AS PARTENER, (CASE WHEN NS.TIP = 1 THEN  'INCASARE' WHEN "
                  "NS.TIP =  2 THEN 'PLATA' END)") +
           (Quelvar_POSTGRES ? "::varchar" : "") + Coloane + "FROM <OWNER>.NSERTAR NS " +
           "LEFT OUTER JOIN <OWNER>.NPART NP ON NP.CODPART = NS.CODPARTENER " +
           "LEFT OUTER JOIN <OWNER>.NMONEDE NM ON NM.CodMoneda = NS.Moneda ";
}

String TDBSertar::SqlDBVSertar() const
{
    return SelectComun(" AS TIP_DECODAT, NM.Den_Moneda ") + "WHERE " + ConditieSubunitate() + ") a_pg";
}

String TDBSertar::SqlViewMic() const
{
    // Year * 12 + month puts months on one continuous scale: December 2023 is 24288 and January
    // 2024 is 24289, so a single comparison works across years. Items dated up to the working
    // month are kept if DEPUS is null or 0.
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    String s = SelectComun(" AS TIP_DECODAT, NM.Den_Moneda, S.Den_Subunit ") +
               "LEFT OUTER JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = NS.SUBUNITATE " +
               "WHERE EXTRACT(YEAR FROM DATADOC) * 12 + EXTRACT(MONTH FROM DATADOC) <= " +
               IntToStr(int64_t(l.An) * 12 + l.Luna) + " AND COALESCE(NS.DEPUS, 0) = 0";
    if (!AllSubunit)
        s += " AND" + ConditieSubunitate();
    // Zero means no bank filter. With a bank chosen, items that have no bank yet are still listed.
    if (CodBank != 0)
        s += " AND (BANCA = " + IntToStr(CodBank) + " OR COALESCE(BANCA, 0) = 0)";
    // Here -1 means every currency, because 0 is a real value that also covers a null MONEDA.
    if (CodMoneda != -1)
        s += " AND COALESCE(MONEDA, 0) = " + IntToStr(CodMoneda);
    return s + ") a_pg";
}

// Sql must be a complete derived table, so that a WHERE can follow without clashing with the inner
// one. The lookup by key keeps the inner conditions too: an item outside them is not found even by
// its own code.
void TDBSertar::SetSqlView(TQlvDBDataViewInfo *V, const String &Sql)
{
    V->SQL()->Clear();
    V->SQL()->Add(Sql + " <where_filter>");
    V->SQLFilteredByPK()->SetText(Sql + " WHERE CodSertar = <pk_code>");
}

void TDBSertar::SertarNewRecord(TDataSet *DataSet)
{
    LastSertarIdx += 1;
    DataSet->FieldByName("INDEXLOCAL")->SetAsLargeInt(LastSertarIdx);
    DataSet->FieldByName("TIP")->SetAsLargeInt(1);
    DataSet->FieldByName("DECONT")->SetAsLargeInt(1);
    DataSet->FieldByName("MONEDA")->SetAsLargeInt(0);
    DataSet->FieldByName("SUBUNITATE")->SetAsLargeInt(GetSubunitateDoc(-1, false));
}

// Counts other stored items with the same partner, number and day; excluding the record's own
// CODSERTAR lets an existing item be saved again. Dropping the time of day makes two entries from
// the same day match.
bool TDBSertar::CecUnic()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    // a date is compared as a date: PostgreSQL has no trunc() of one
    const String zi = Quelvar_POSTGRES ? String("DATADOC::date") : String("trunc(datadoc)");
    q.SetSQLText(String("SELECT count(*) \r") + "from <owner>.nsertar\r" + "where codpartener = " +
                 IntToStr(Sertar->FieldByName("CODPARTENER")->AsLargeInt()) + "\r      and nrdoc = " +
                 IntToStr(Sertar->FieldByName("NRDOC")->AsLargeInt()) + "\r      and " + zi + " = to_date('" +
                 FormatDateTime("dd.mm.yyyy", Sertar->FieldByName("DATADOC")->AsDateTime()) +
                 "','DD.MM.YYYY')\r      and codsertar <> " +
                 IntToStr(Sertar->FieldByName("CODSERTAR")->AsLargeInt()));
    q.Open();
    return q.Fields(0)->AsLargeInt() == 0;
}

void TDBSertar::SertarValidatePost(TObject *, bool &CanPost)
{
    // Refusal is the starting answer, so every early return below blocks the post.
    CanPost = false;
    // A detail row still being edited is posted first, so that its value enters the sum below.
    if (Sertar1->Active() && (Sertar1->State() == dsEdit || Sertar1->State() == dsInsert))
        Sertar1->Post();
    if (Sertar->FieldByName("MONEDA")->IsNull())
        Sertar->FieldByName("MONEDA")->SetAsLargeInt(0);
    // the framework's field tests: an empty or 0 date or number fails, with its message and the focus on the field
    auto f = [this](const char *c) { return Sertar->FieldByName(c); };
    // The chain stops at the first failing test, so the user gets one message at a time. It also
    // runs before CecUnic, which needs the partner, number and date filled in.
    if (!TestAsDateTime(f("DATAOBLIG"), TDateTime(), "Introdu ''Data limita obligatii''!", nullptr) ||
        !TestAsInteger(f("TIP"), 0, "Alege Tip (Plata/Incasare)!", nullptr) ||
        !TestAsInteger(f("DECONT"), 0, "Alege Tip decont!", nullptr) ||
        !TestAsInteger(f("CODPARTENER"), 0, "Alege Partener!", nullptr) ||
        !TestAsInteger(f("CODEMITENT"), 0, "Alege Emitent!", nullptr) ||
        !TestAsInteger(f("NRDOC"), 0, "Introdu ''Numar''!", nullptr) ||
        !TestAsDateTime(f("DATADOC"), TDateTime(), "Introdu data", nullptr) ||
        !TestAsDateTime(f("DATADECONT"), TDateTime(), "Introdu ''Data scadenta''!", nullptr) ||
        !TestAsFloat(f("VALOARE"), 0, "Introdu valoare", nullptr))
        return;
    if (!CecUnic())
    {
        Atentie("Document duplicat in baza de date !");
        return;
    }
    double suma = 0;
    if (Sertar1->Active())
    {
        // The clone is walked with its filter off, so rows hidden in Sertar1 count as well and the
        // user's position there stays put.
        TMemTable *c = Sertar1->Clone();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            suma += c->FieldByName("VALOARE")->AsFloat();
    }
    const double dif = Sertar->FieldByName("VALOARE")->AsFloat() - suma;
    // The details may use up less than the document, and an excess under 0.01 is accepted as
    // floating-point noise. For a document of 100, details of 60 or 100.005 pass, while 100.02 is
    // refused.
    if (!(dif >= 0 || std::fabs(dif) < 0.01))
    {
        Atentie("Valoarea documentului trebuie sa fie mai mare sau egala decat suma valorilor preluate!");
        return;
    }
    CanPost = true;
}
