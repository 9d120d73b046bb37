// The tertiary chart of accounts' chooser.
#include "accounting/NContTDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

TDBNContT *DBNContT = nullptr;

// Sets up one table and one pick view over it. The table must come first because the view is
// attached to it below.
TDBNContT::TDBNContT(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBNContT");
    DBMNContT = new TQlvDBMasterTable(this);
    DBMNContT->SetName("DBMNContT");
    DBMNContT->SetTableName("TMP_NCONTT");
    DBMNContT->UpdateOptions().KeyFields = "CODCONTT";
    // The empty set of edit modes, repeated on the view, leaves out adding, editing and deleting:
    // the accounts are only chosen here.
    DBMNContT->SetEditMode({});
    DBVNContT1 = new TQlvDBDataViewInfo(this);
    DBVNContT1->SetName("DBVNContT1");
    DBVNContT1->SetCaption("Alege contul !");
    DBVNContT1->Package = "PKG_PLANCONTTERT";
    DBVNContT1->PermissionName = "NCONT3";
    DBVNContT1->ViewMode = vmQuery;
    DBVNContT1->SQL()->SetText("Select * from <owner>.v_nContT");
    DBVNContT1->InfoDecodeTable = "NCONTT";
    DBVNContT1->GetViewClosed = true;
    DBVNContT1->SetTable(DBMNContT);
    DBVNContT1->SetEditMode({});
}

TDBNContT::~TDBNContT() = default;

// Hands the new module to the caller and does not set the global DBNContT.
TQlvDBModule *TDBNContT::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNContT(AOwner, UseSQLConnection);
}
