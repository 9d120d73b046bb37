// Retail workstations.
#include "nomenclatures/NPostRetailDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"

TPostRetailDB *PostRetailDB = nullptr;

// The query has a fixed text without a filter placeholder. COD is selected as the key but gets no
// column, and a NULL subunit is read as 0.
TPostRetailDB::TPostRetailDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("PostRetailDB");
    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Posturi retail");
    ViewMic->ViewMode = vmQuery;
    ViewMic->Columns.push_back({"DENUMIRE", "Denumire"});
    ViewMic->Columns.push_back({"SUBUNITATEA", "Subunitatea"});
    ViewMic->SQL()->SetText(
        "SELECT COD, DENUMIRE, COALESCE(SUBUNITATEA, 0) AS SUBUNITATEA FROM <OWNER>.POSTRETAIL ORDER BY COD");
}

// Has the constructor's parameters but returns the base type, so a caller can create the module
// without knowing its class.
TQlvDBModule *TPostRetailDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TPostRetailDB(AOwner, UseSQLConnection);
}
