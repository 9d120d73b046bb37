// The OSS VAT rates' data module: a new rate is standard with one interval from the working month, a rate needs
// its country and percentage, every interval posted from the form starts in the working month.
#include "documents/sales-commands/NTVAServDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

// Keeps VAT rates and their month intervals in two cached temporary tables, master and detail, and
// writes the SQL of the two views. The constructor binds the table events to the handlers; opening
// the detail creates the interval helper and closing it destroys it. Inserted rows take the
// working month as their start, and after a post Capete has the helper complete the derived
// fields. FCapete is shared by these steps, so the helper's own posts neither restart it nor
// change the starts.
TTVAServDB *DBTVAServ = nullptr;

namespace
{
// Without a session month object the result is a default TAnLuna, so callers need no null test.
TAnLuna Lucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna();
}
} // namespace

TTVAServDB::TTVAServDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBTVAServ");
    TVAServ = new TQlvDBMasterTable(this);
    TVAServ->SetName("TVAServ");
    TVAServ->SetTableName("TMP_TVASERV");
    TVAServ->UpdateOptions().KeyFields = "CODTVASERV";
    TVAServ->SetClearTempsName("EMPTY_TEMPTABLES");
    TVAServ->SetCachedUpdates(true);
    TVAServ->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TVAServ1 = new TQlvDBDetailTable(this);
    TVAServ1->SetName("TVAServ1");
    TVAServ1->SetTableName("TMP_TVASERV1");
    TVAServ1->UpdateOptions().KeyFields = "CODTVASERV1";
    TVAServ1->SetCachedUpdates(true);
    TVAServ1->SetMasterTable(TVAServ);
    // Both views share one SQL handler; v is captured so that the handler can tell which view is
    // asking.
    auto vedere = [this](const char *Nume, TQlvDBEditMode Mod)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption("TVA regim special - OSS");
        v->Package = "PKG_TVASERV";
        v->InfoDecodeTable = "TVASERV";
        v->PermissionName = "TVAOSS";
        v->ViewMode = vmQuery;
        v->SetTable(TVAServ);
        v->SetEditMode(Mod);
        v->OnCustomizeSqlText = [this, v](TObject *) { ViewMareCustomizeSqlText(v); };
        return v;
    };
    ViewMare = vedere("ViewMare", TQlvDBEditMode{eoAdd, eoView, eoEdit, eoDelete});
    ViewMic = vedere("ViewMic", TQlvDBEditMode{eoAdd, eoView, eoEdit});
    TVAServ->OnNewRecord = [this](TDataSet *d) { TVAServNewRecord(d); };
    TVAServ->BeforeNetEdit = [this](TObject *s) { TVAServBeforeNetEdit(s); };
    TVAServ->OnValidatePost = [this](TObject *s, bool &c) { TVAServValidatePost(s, c); };
    // The index name is cleared before the table opens; IndexAnLuna runs again in
    // TVAServ1AfterOpen, once it is open.
    TVAServ1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    TVAServ1->AfterOpen = [this](TDataSet *d) { TVAServ1AfterOpen(d); };
    // The helper works on the open detail table, so it lives only as long as the table is open.
    // That is why the handlers test TVA_DetailObj before using it.
    TVAServ1->AfterClose = [this](TDataSet *) { TVA_DetailObj.reset(); };
    TVAServ1->AfterInsert = [this](TDataSet *d) { TVAServ1AfterInsert(d); };
    TVAServ1->BeforePost = [this](TDataSet *d) { TVAServ1BeforePost(d); };
    TVAServ1->AfterPost = [this](TDataSet *) { Capete(); };
    // the tables and views work on the module's connection
    SetSQLConnection(UseSQLConnection);
    TVAServ->SetPackageName("PKG_TVASERV");
    // Only tables left without a connection get one here; the views are given it in either case.
    for (TQlvDBTable *t : {static_cast<TQlvDBTable *>(TVAServ), static_cast<TQlvDBTable *>(TVAServ1)})
        if (!t->Connection())
            t->SetConnection(UseSQLConnection);
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->SetSQLConnection(UseSQLConnection);
}

TTVAServDB::~TTVAServDB()
{
    // The global may point to another instance, which must stay reachable.
    if (DBTVAServ == this)
        DBTVAServ = nullptr;
}

TQlvDBModule *TTVAServDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTVAServDB(AOwner, UseSQLConnection);
}

String TTVAServDB::SqlVedere(int64_t AnLuna, int64_t Tara)
{
    // Months are compared as one number, year * 12 + month: March 2024 is 24291. The interval test
    // sits in the LEFT JOIN, so a rate with no interval in that month is still listed, with an
    // empty account; in the WHERE it would drop the rate. The closing "1 = 1" lets callers append
    // conditions starting with "and".
    const String luna = IntToStr(AnLuna);
    String s = "SELECT * from (SELECT t.codtvaserv, t.denumire::varchar AS denumire, (t.denumire || ' -' || "
               "t.procent || '%')::varchar AS info, t.codtara, t.tipcota, t.procent, t1.codcont, n.den_tara, c.simbol, "
               "(CASE WHEN COALESCE(t.tipcota, 0) = 0 THEN 'standard' ELSE 'redus' END)::varchar AS tips FROM "
               "<owner>.tvaserv t LEFT JOIN <owner>.tvaserv1 t1 ON t1.codtvaserv = t.codtvaserv AND " +
               luna + " BETWEEN t1.alstart AND t1.alstop LEFT JOIN <owner>.ntari n ON n.codtara = t.codtara LEFT JOIN "
                      "<owner>.ncont c ON c.codcont = t1.codcont) tsa WHERE 1 = 1";
    if (Tara != 0)
        s += " and CODTARA=" + IntToStr(Tara);
    return s;
}

void TTVAServDB::ViewMareCustomizeSqlText(TQlvDBDataViewInfo *View)
{
    const TAnLuna l = Lucru();
    const String text = SqlVedere(l.An * 12 + l.Luna, 0);
    // The country restriction applies to ViewMic alone. The text fetching one row by key leaves it
    // out, so a rate of another country can still be read by its code.
    View->SQL()->SetText(text + " <and_filter>" +
                         (View == ViewMic && CodTara != 0 ? " and CODTARA=" + IntToStr(CodTara) : String()));
    View->SQLFilteredByPK()->SetText(text + " and CodTVAServ=<pk_code>");
}

void TTVAServDB::TVAServNewRecord(TDataSet *DataSet)
{
    // 0 is the value the views show as "standard".
    DataSet->FieldByName("TipCota")->SetAsInteger(0);
    if (TVAServ1->Active())
    {
        // The Append runs TVAServ1AfterInsert, which fills the start month and the rate's code;
        // the Post then reaches Capete through AfterPost.
        TVAServ1->Append();
        TVAServ1->Post();
    }
    Capete();
}

void TTVAServDB::Capete()
{
    // The helper's posts fire AfterPost, which calls this method again; the counter makes that
    // inner call return at once.
    if (!TVA_DetailObj || FCapete > 0)
        return;
    ++FCapete;
    try
    {
        TVA_DetailObj->CompleteazaCampuriAdaugate();
    }
    catch (...)
    {
        // The counter must come back to its former value on failure too, otherwise later calls
        // would return early and TVAServ1BeforePost would stop setting the starts.
        --FCapete;
        throw;
    }
    --FCapete;
}

void TTVAServDB::TVAServBeforeNetEdit(TObject *)
{
    if (TVA_DetailObj)
        TVA_DetailObj->DirtyGetInitial(TVAServ1);
}

void TTVAServDB::TVAServValidatePost(TObject *, bool &CanPost)
{
    // The percentage is tested only once the country has passed, so a rate missing both stops at
    // the country.
    CanPost = TestAsInteger(TVAServ->FieldByName("CodTara"), 0, "Selecteaza tara !", nullptr) &&
              TestAsFloat(TVAServ->FieldByName("Procent"), 0, "Introdu cota de TVA !", nullptr);
}

void TTVAServDB::TVAServ1AfterOpen(TDataSet *DataSet)
{
    IndexAnLuna(DataSet);
    TVA_DetailObj = std::make_unique<TDetailAnLuna>(DataSet);
    // The helper passes the neighbouring intervals to DescriereLunaraNoua when it adds a month
    // record.
    TVA_DetailObj->OnAddNewMonthRecord = [this](TDataSet *p, TDataSet *n) { DescriereLunaraNoua(p, n); };
}

void TTVAServDB::TVAServ1AfterInsert(TDataSet *DataSet)
{
    const TAnLuna l = Lucru();
    DataSet->FieldByName("AnStart")->SetAsInteger(l.An);
    DataSet->FieldByName("LunaStart")->SetAsInteger(l.Luna);
    if (TVAServ->Active())
        DataSet->FieldByName("CodTVAServ")->SetValue(TVAServ->FieldByName("CodTVAServ")->Value());
    // the derived ends are recomputed once the row is posted: recomputing posts the row being inserted
    if (TVA_DetailObj)
    {
        TVA_DetailObj->AnSfarsitCurent = 0;
        TVA_DetailObj->LunaSfarsitCurenta = 0;
    }
}

void TTVAServDB::TVAServ1BeforePost(TDataSet *DataSet)
{
    // only the user's rows: not the derived ends, nor rows loaded while the rate is not being edited
    if (FCapete > 0 || (TVAServ->NetState() != dsNetEdit && TVAServ->NetState() != dsNetInsert))
        return;
    // With March 2024 as working month, a row that started in May 2023 is posted with the start
    // 2024/3.
    const TAnLuna l = Lucru();
    DataSet->FieldByName("AnStart")->SetAsInteger(l.An);
    DataSet->FieldByName("LunaStart")->SetAsInteger(l.Luna);
}

void TTVAServDB::DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next)
{
    // A neighbour counts only when its dataset holds exactly one row. With neither available, the
    // new interval keeps the values it already has.
    TDataSet *sursa = Prior && Prior->RecordCount() == 1 ? Prior : Next && Next->RecordCount() == 1 ? Next : nullptr;
    if (!sursa)
        return;
    // The values go into the current row of TVAServ1, which must therefore be the new interval, in
    // edit or insert state.
    TDataSet *d = TVAServ1;
    for (int i = 0; i < d->FieldCount(); ++i)
    {
        TField *f = d->Fields(i);
        const String n = UpperCase(f->FieldName());
        // Keys and interval limits belong to each row; copying them would give the new interval
        // the identity and months of its neighbour.
        if (n == "CODTVASERV1" || n == "CODTVASERV" || n == "ANSTART" || n == "LUNASTART" || n == "ANSFARSIT" ||
            n == "LUNASFARSIT" || n == "ALSTART" || n == "ALSTOP")
            continue;
        TField *s = sursa->FindField(f->FieldName());
        if (!s)
            continue;
        // A refused account leaves CODCONT as it was while the remaining fields are still copied.
        if (n == "CODCONT" && ContValid && !ContValid(s->AsLargeInt()))
            continue;
        f->SetValue(s->Value());
    }
}
