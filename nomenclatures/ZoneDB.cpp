// Zones: data module and save rule.
#include "nomenclatures/ZoneDB.h"
#include "nomenclatures/GeografieFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Sets up the data module for zones: one master table over TMP_NZONE and two query views over
// nzone that share it for editing. The views open the same form, and a save passes through
// DBMZoneValidatePost first.
TDBZone *DBZone = nullptr;

TDBZone::TDBZone(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBZone");
    DBMZone = new TQlvDBMasterTable(this);
    DBMZone->SetName("DBMZone");
    DBMZone->SetTableName("TMP_NZONE");
    DBMZone->UpdateOptions().KeyFields = "CODZONA";
    DBMZone->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBMZone->OnValidatePost = [this](TObject *s, bool &c) { DBMZoneValidatePost(s, c); };
    // Both views get the same permission, edit modes and form, and differ only in name, caption
    // and query text. The helper reads DBMZone, so the table must be created before the first
    // call.
    auto view = [this](const char *name, const String &caption, const String &sql)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_NZONE";
        v->PermissionName = "ZONE";
        v->InfoDecodeTable = "NZONE";
        v->ViewMode = vmQuery;
        v->SQL()->SetText(sql);
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetTable(DBMZone);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TfrmZone(o); });
        return v;
    };
    DBVMaZone = view("DBVMaZone", "Zone", "select * from <owner>.nzone  order by den_zona");
    DBVMiZone = view("DBVMiZone", "Alege zona", "select * from <owner>.nzone order by den_zona");
}

TDBZone::~TDBZone() = default;

TQlvDBModule *TDBZone::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBZone(AOwner, UseSQLConnection);
}

void TDBZone::DBMZoneValidatePost(TObject *, bool &CanPost)
{
    // The field is taken by position, the second one, so the column order of the table matters
    // here.
    CanPost = TestAsString(DBMZone->Fields(1), String(), "Introdu denumire zona", nullptr);
}
