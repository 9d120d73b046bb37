// Management-unit classes: their browse and lookup views.
#include "nomenclatures/NClaseGestDB.h"

#include "framework/data/QlvDBDataView.h"

TClaseGestDB *ClaseGestDB = nullptr;

namespace
{
TQlvDBDataViewInfo *View(TQlvDBModule *m, const String &Name, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Clase de gestiuni");
    v->PermissionName = "NOMENCLATOARE";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    return v;
}
} // namespace

TClaseGestDB::TClaseGestDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ClaseGestDB");
    ViewMare = View(this, "ViewMare", "SELECT CODCLASEG, DEN_CLASEG, NRANALITICE FROM <OWNER>.NCLASEG");
    ViewMic = View(this, "ViewMic", "SELECT CODCLASEG, DEN_CLASEG, NRANALITICE FROM <OWNER>.NCLASEG");
    ViewMic->InfoDecodeTable = "NCLASEG";
}

TClaseGestDB::~TClaseGestDB() = default;

TQlvDBModule *TClaseGestDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseGestDB(AOwner, UseSQLConnection);
}
