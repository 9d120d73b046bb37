// The employees' lookup.
#include "nomenclatures/NPersDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"

TDBPers *DBPers = nullptr;

TDBPers::TDBPers(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBPers");
    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Personal");
    ViewMic->PermissionName = "PERSONAL";
    ViewMic->InfoDecodeTable = "NPERS";
    ViewMic->ViewMode = vmQuery;
    ViewMic->GetViewClosed = true;
    ViewMic->SetEditMode({eoView});
    ViewMic->Columns = {{"NUME", "Nume"}, {"PRENUME", "Prenume"}};
    const String s = "select CODPERS, NUME, PRENUME from <owner>.NPERS";
    ViewMic->SQL()->SetText(s + " <where_filter>");
    ViewMic->SQLFilteredByPK()->SetText(s + " where CODPERS = <pk_code>");
}

TDBPers::~TDBPers() = default;

TQlvDBModule *TDBPers::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBPers(AOwner, UseSQLConnection);
}
