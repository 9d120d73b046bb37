// Work places of production.
#include "production/LocMuncaDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"

// Describes the work places lookup: the module's constructor sets up one query view with its
// permission, its visible column and its SQL.
TLocMuncaDB *LocMuncaDB = nullptr;

TLocMuncaDB::TLocMuncaDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("LocMuncaDB");
    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Locuri de munca");
    ViewMic->PermissionName = "LOCMUNCA";
    ViewMic->InfoDecodeTable = "LOCMUNCA";
    ViewMic->ViewMode = vmQuery;
    ViewMic->Columns.push_back({"DENUMIRE", "Denumire"});
    // CODLOC comes first as the key but isn't among the visible columns; codes of 0 or less are
    // left out.
    ViewMic->SQL()->SetText("SELECT CODLOC, DENUMIRE FROM <OWNER>.LOCMUNCA WHERE CODLOC > 0 ORDER BY DENUMIRE");
    ViewMic->SetEditMode({});
}

TQlvDBModule *TLocMuncaDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TLocMuncaDB(AOwner, UseSQLConnection);
}
