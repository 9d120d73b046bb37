/*
 * Builds the working table of article characteristics and two query views on it, one for browsing
 * and one for picking, and guards what goes into the table. Both views open the same card, which
 * reads and writes the record through the CarSupArtDB global and stores its colour with
 * SetCuloare. Before a post, the name is checked first for being filled in and then on the server
 * for a duplicate. A missing colour is kept as null, which reads back as 0, and the row painting
 * skips it.
 */
#include "nomenclatures/NCarSupArtDB.h"
#include "nomenclatures/NCarSupArtFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Graphics.h"
#include "tools/QlvTools.h"

TCarSupArtDB *CarSupArtDB = nullptr;

TCarSupArtDB::TCarSupArtDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CarSupArtDB");
    DBMCarSupArt = new TQlvDBMasterTable(this);
    DBMCarSupArt->SetName("DBMCarSupArt");
    DBMCarSupArt->SetTableName("TMP_NCARSUPART");
    DBMCarSupArt->UpdateOptions().KeyFields = "CODCARSUPART";
    DBMCarSupArt->SetCachedUpdates(true);
    DBMCarSupArt->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBMCarSupArt->OnValidatePost = [this](TObject *s, bool &c) { DBMCarSupArtValidatePost(s, c); };
    // Holds the settings the two views share. Whatever differs between them is set on the returned
    // object, so a change in here reaches both.
    auto view = [this](const char *name, const char *caption, TQlvDBEditMode modes)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_NOMCARSUPART";
        v->ViewMode = vmQuery;
        v->PermissionName = "CARACTSUPLIM";
        v->InfoDecodeTable = "NCARSUPART";
        v->SetEditMode(modes);
        v->Columns = {{"DEN_CARSUPART", "Denumire"}};
        v->SetTable(DBMCarSupArt);
        v->SQL()->SetText("select * from <OWNER>.NCARSUPART <where_filter>");
        v->SQLFilteredByPK()->SetText("select * from <OWNER>.NCARSUPART WHERE CODCARSUPART = <pk_code>");
        v->SQLFiltered = true;
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TCarSupArtFrm(o); });
        // a characteristic with a colour paints its rows in it
        v->OnDrawACell = [v](TObject *s, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        {
            // The sender may be something other than a dataset; the view's first dataset is used
            // then.
            TDataSet *d = dynamic_cast<TDataSet *>(s);
            if (!d)
                d = v->FindView(0);
            // FindField gives null for a query without the column, so such rows keep their normal
            // background instead of raising an error.
            TField *f = d && d->Active() ? d->FindField("CULOARE") : nullptr;
            if (f && f->AsInteger() > 0)
                c->Brush()->SetColor(TColor(f->AsInteger()));
        };
        return v;
    };
    ViewMare = view("ViewMare", "Caracteristici suplimentare articole", {eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Detailed = true;
    // the browse view lists every characteristic at once
    ViewMare->SQLFiltered = false;
    ViewMic = view("ViewMic", "Caracteristica suplimentara", {eoAdd, eoView, eoEdit});
    ViewMic->GetViewClosed = true;
    ViewMic->DecodeFromServerObj = true;
}

TCarSupArtDB::~TCarSupArtDB()
{
    // Only the instance the global points to clears it, so destroying a second module leaves the
    // first reachable.
    if (CarSupArtDB == this)
        CarSupArtDB = nullptr;
}

TQlvDBModule *TCarSupArtDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCarSupArtDB(AOwner, UseSQLConnection);
}

void TCarSupArtDB::DBMCarSupArtValidatePost(TObject *, bool &CanPost)
{
    TField *den = DBMCarSupArt->FieldByName("DEN_CARSUPART");
    // An empty name stops here, before any query goes to the server.
    CanPost = TestAsString(den, String(), "Introdu denumire caracteristica", nullptr);
    if (!CanPost)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    // The comparison ignores case, so "Fragil" clashes with "FRAGIL". Excluding the record's own
    // code lets an existing characteristic be saved again under its unchanged name.
    q.SetSQLText("SELECT count(*) FROM <OWNER>.NCARSUPART WHERE upper(DEN_CARSUPART) = upper(:den) "
                 "AND CODCARSUPART <> :cod");
    q.ParamByName("den").SetAsString(den->AsString());
    q.ParamByName("cod").SetAsLargeInt(DBMCarSupArt->FieldByName("CODCARSUPART")->AsLargeInt());
    q.Open();
    if (q.Fields(0)->AsLargeInt() > 0)
    {
        qlvdata::ShowMessage("Duplicat in baza de date", "Eroare", qlvdata::TMsgDlgKind::Error);
        CanPost = false;
    }
}

void TCarSupArtDB::SetCuloare(int Culoare)
{
    TDataSet *t = DBMCarSupArt;
    // A field can be written only in edit or insert state, so a record that is just being browsed
    // is put into edit first.
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    if (Culoare == 0)
        t->FieldByName("CULOARE")->Clear();
    else
        t->FieldByName("CULOARE")->SetAsInteger(Culoare);
}
