// The reverse-charge article categories.
#include "nomenclatures/CategArtTIDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

// Sets up the data module behind the lookup of reverse-charge categories: one master table and one
// read-only view over it. The module pointer is not assigned in the constructor or in Make; the
// destructor only clears it.
TDBCategArtTI *DBCategArtTI = nullptr;

TDBCategArtTI::TDBCategArtTI(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBCategArtTI");
    CATEGARTTI = new TQlvDBMasterTable(this);
    CATEGARTTI->SetName("CATEGARTTI");
    CATEGARTTI->SetTableName("TMP_CATEGARTTI");
    // The key names the row in the table, while the view below reads its rows with its own query.
    CATEGARTTI->UpdateOptions().KeyFields = "CODCATEGARTTI";

    ViewMicCategArtTI = new TQlvDBDataViewInfo(this);
    ViewMicCategArtTI->SetName("ViewMicCategArtTI");
    ViewMicCategArtTI->SetCaption("Categorii articole pentru care se aplica taxare inversa");
    ViewMicCategArtTI->Package = "PKG_CATEGARTTI";
    ViewMicCategArtTI->PermissionName = "D394";
    ViewMicCategArtTI->ViewMode = vmQuery;
    // a lookup only: the categories are not edited from it
    ViewMicCategArtTI->SetEditMode({});
    ViewMicCategArtTI->Columns = {{"DENUMIRE", "Denumire"}};
    ViewMicCategArtTI->SetTable(CATEGARTTI);
    ViewMicCategArtTI->SQL()->SetText("SELECT * FROM <OWNER>.CATEGARTTI");
}

TDBCategArtTI::~TDBCategArtTI()
{
    // Only the instance the global points to clears it, so destroying another instance leaves the
    // shared pointer valid.
    if (DBCategArtTI == this)
        DBCategArtTI = nullptr;
}

// A factory with the owner and connection parameters, so the module can be created without naming
// its class at the point of use.
TQlvDBModule *TDBCategArtTI::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBCategArtTI(AOwner, UseSQLConnection);
}
