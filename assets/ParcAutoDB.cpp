// Fleet vehicles.
#include "assets/ParcAutoDB.h"

#include "framework/data/QlvDBDataView.h"

TParcAutoDB *ParcAutoDB = nullptr;

namespace
{
TQlvDBDataViewInfo *View(TQlvDBModule *m, const char *Name, const String &Caption, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->PermissionName = "PARCAUTO";
    v->ViewMode = vmQuery;
    v->Package = "PKG_NOM_PARCAUT";
    v->SQL()->SetText(Sql);
    v->SetEditMode({});
    v->Columns.push_back({"NRINREG", "Nr. inmatriculare"});
    v->Columns.push_back({"DENUMIRE", "Denumire"});
    return v;
}
} // namespace

TParcAutoDB::TParcAutoDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ParcAutoDB");
    ViewMic = View(this, "ViewMic", "Parc auto",
                   "SELECT CODNPARCAUT, COALESCE(NRINREG, NRINMATRICULARE) NRINREG, DENUMIRE, CODPERS FROM "
                   "<OWNER>.NPARCAUT WHERE COALESCE(INACTIV, 0) = 0");
    ViewMicMasini = View(this, "ViewMicMasini", "Parc auto - motorizate",
                         "SELECT CODNPARCAUT, COALESCE(NRINREG, NRINMATRICULARE) NRINREG, DENUMIRE, CODPERS FROM "
                         "<OWNER>.NPARCAUT WHERE COALESCE(MOTORIZAT, 1) = 1 AND COALESCE(INACTIV, 0) = 0");
    ViewMicSofer = View(this, "ViewMicSofer", "Parc auto", "select * from <owner>.v_nparcaut_sofer");
}

TQlvDBModule *TParcAutoDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TParcAutoDB(AOwner, UseSQLConnection);
}
