// Work teams: data module and the lookup narrowed to a management unit.
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/FormatiiFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Builds the data module that edits work teams in temporary tables with cached updates, and
// supplies a full list and a narrowed lookup over them. The constructor creates the master before
// its two details, then the views, then the handlers. Saving goes through FormatiiValidatePost,
// which checks the name and clears empty work-place rows. FCodGest is the state that ties the rest
// together: FiltreazaFormatii sets it, Make_Sql_Views turns it into the lookup's SQL, and
// FormatiiNewRecord copies it into new teams.
TFormatiiDB *FormatiiDB = nullptr;

TFormatiiDB::TFormatiiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("FormatiiDB");
    Formatii = new TQlvDBMasterTable(this);
    Formatii->SetName("Formatii");
    Formatii->SetTableName("TMP_FORMATII");
    Formatii->UpdateOptions().KeyFields = "CODFORMATIE";
    Formatii->SetCachedUpdates(true);
    Formatii->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(Formatii);
        return t;
    };
    Formatii1 = detaliu("Formatii1", "TMP_FORMATII1", "CODFORMATII1");
    Formatii1->SetAutoNumberingFieldName("IndexLocal");
    Formatii1->SetAutoNumbering(true);
    Formatii2 = detaliu("Formatii2", "TMP_OREPONTAJ", "CODOREPONTAJ");
    // The index name is cleared before each open and chosen again in AfterOpen, when the
    // definition is known to exist. The IndexOf test keeps a reopen from adding the same
    // definition twice.
    Formatii1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Formatii1->AfterOpen = [](TDataSet *d)
    {
        if (d->IndexDefs().IndexOf("IndexLocal") < 0)
            d->IndexDefs().Add("IndexLocal", "IndexLocal");
        if (d->IndexDefs().IndexOf("LocMunca") < 0)
            d->IndexDefs().Add("LocMunca", "LocMunca");
        d->SetIndexName("IndexLocal");
    };
    Formatii2->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Formatii2->AfterOpen = [](TDataSet *d)
    {
        if (d->IndexDefs().IndexOf("CodPers") < 0)
            d->IndexDefs().Add("CodPers", "CodPers");
        d->SetIndexName("CodPers");
        // A result without SALAR is accepted and merely left unformatted. With this mask 1234.50
        // shows as 1,234.5 and 1200 as 1,200, in the separators of the locale.
        if (TField *f = d->FindField("SALAR"))
            f->SetDisplayFormat("#,##0.##");
    };

    auto view = [this](const char *name)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Formatii");
        v->Package = "PKG_FORMATII";
        v->PermissionName = "FORMATII";
        v->InfoDecodeTable = "FORMATII";
        v->ViewMode = vmQuery;
        v->SetTable(Formatii);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmFormatii(o); });
        return v;
    };
    ViewMare = view("ViewMare");
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->SQL()->SetText("select * from <owner>.v_FORMATII");
    ViewMic = view("ViewMic");
    ViewMic->SetEditMode({eoAdd, eoView, eoEdit});
    // The text is rebuilt on every customize request, so a unit set after construction still
    // counts; the direct call below only gives the view its first text.
    ViewMic->OnCustomizeSqlText = [this](TObject *) { Make_Sql_Views(ViewMic); };
    Make_Sql_Views(ViewMic);

    Formatii->OnNewRecord = [this](TDataSet *d) { FormatiiNewRecord(d); };
    Formatii->OnValidatePost = [this](TObject *s, bool &c) { FormatiiValidatePost(s, c); };
    // Takes the highest value of column 3, not the last row's: rows 3, 7, 5 give 7. A closed
    // detail leaves 0.
    Formatii->AfterNetEdit = [this](TObject *)
    {
        LastFormatie1PIdx = 0;
        if (!Formatii1->Active())
            return;
        for (Formatii1->First(); !Formatii1->Eof(); Formatii1->Next())
            LastFormatie1PIdx = std::max(LastFormatie1PIdx, Formatii1->Fields(3)->AsInteger());
    };
}

TFormatiiDB::~TFormatiiDB() = default;

TQlvDBModule *TFormatiiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TFormatiiDB(AOwner, UseSQLConnection);
}

void TFormatiiDB::Make_Sql_Views(TQlvDBDataViewInfo *View)
{
    if (View != ViewMic)
        return;
    // With FCodGest = 7 the first branch brings the teams of unit 7 and the second those whose
    // unit is 0 or null. With no unit the first branch already brings every team, and UNION drops
    // the repeats.
    String s = "Select * from (select *  from  <owner>.formatii F\n";
    if (FCodGest > 0)
        s += " where COALESCE(codgest, 0) = " + IntToStr(FCodGest) + "\n";
    s += " union \n";
    s += " select *  from  <owner>.formatii FF\n";
    s += " where COALESCE(codgest, 0) = 0\n";
    s += "  ) A ";
    View->SQL()->SetText(s);
}

void TFormatiiDB::FormatiiNewRecord(TDataSet *DataSet)
{
    if (FCodGest > 0)
        DataSet->FieldByName("CODGEST")->SetAsLargeInt(FCodGest);
}

void TFormatiiDB::CurataFormatii1()
{
    if (!Formatii1->Active())
        return;
    // A row still being typed is posted first, so that the scan judges it too.
    if (Formatii1->State() == dsEdit || Formatii1->State() == dsInsert)
        Formatii1->Post();
    Formatii1->First();
    while (!Formatii1->Eof())
    {
        // Delete already brings the next row under the cursor, so Next is called only for kept
        // rows; calling it after a delete would skip a row.
        if (Formatii1->Fields(2)->AsLargeInt() == 0)
            Formatii1->Delete();
        else
            Formatii1->Next();
    }
}

void TFormatiiDB::FormatiiValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(Formatii->FieldByName("DEN_FORMATIE"), String(), "Introdu denumirea !", nullptr);
    // Rows are cleaned only once the name is accepted, so a refused save leaves them as typed.
    if (CanPost)
        CurataFormatii1();
}

void FiltreazaFormatii(TQlvDBDataConnection *DC, int64_t aCodGest)
{
    if (!FormatiiDB)
        return;
    // The unit is stored before the reopen, which needs it for the new text. Without a bound
    // dataset it is only stored, and it stays set until the next change.
    FormatiiDB->FCodGest = aCodGest;
    if (TDataSet *d = DC ? DC->GetDataSet() : nullptr)
    {
        d->Close();
        d->Open();
    }
}
