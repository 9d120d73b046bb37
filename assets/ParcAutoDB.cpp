// Fleet vehicles.
#include "assets/ParcAutoDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"

TParcAutoDB *ParcAutoDB = nullptr;

namespace
{
// The three views differ only in name, caption and query. Both columns are added here, so each
// query has to return NRINREG and DENUMIRE.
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
    // NRINMATRICULARE stands in under the name NRINREG when NRINREG is null. A vehicle with a null
    // INACTIV counts as active.
    ViewMic = View(this, "ViewMic", "Parc auto",
                   "SELECT CODNPARCAUT, COALESCE(NRINREG, NRINMATRICULARE) NRINREG, DENUMIRE, CODPERS FROM "
                   "<OWNER>.NPARCAUT WHERE COALESCE(INACTIV, 0) = 0");
    // The defaults differ on purpose of the test: a null MOTORIZAT counts as 1, so a vehicle stays
    // listed here unless it is marked otherwise, for example with 0.
    ViewMicMasini = View(this, "ViewMicMasini", "Parc auto - motorizate",
                         "SELECT CODNPARCAUT, COALESCE(NRINREG, NRINMATRICULARE) NRINREG, DENUMIRE, CODPERS FROM "
                         "<OWNER>.NPARCAUT WHERE COALESCE(MOTORIZAT, 1) = 1 AND COALESCE(INACTIV, 0) = 0");
    ViewMicSofer = View(this, "ViewMicSofer", "Parc auto", "select * from <owner>.v_nparcaut_sofer");
}

TQlvDBModule *TParcAutoDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TParcAutoDB(AOwner, UseSQLConnection);
}

// Stand-in: NParcAutoDB: AutoUtilizatRac without the generic-equipment filter of the vehicle module
bool AutoUtilizatRac(int64_t CodAuto, int64_t CodComanda, TDateTime Zi1)
{
    // Code 0 means no vehicle chosen, so there is neither a query nor a message.
    if (CodAuto == 0)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Both times are cut to the minute: with Zi1 at 10:15:05, a reservation starting at 10:15:40
    // is not later, while one at 10:16:00 is. The order's own code is excluded so that it does not
    // block itself.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.COMANDA C JOIN <OWNER>.RAC_REZ R ON R.CODCOMANDA = C.CODCOMANDA "
                 "WHERE C.TIPDOC = 94 AND COALESCE(C.OPERAT, 0) = 1 AND C.MIJLTRANSP = :a AND C.CODCOMANDA <> :c "
                 "AND DATE_TRUNC('minute', R.DATASTART) > DATE_TRUNC('minute', CAST(:z AS TIMESTAMP))");
    q.ParamByName("a").SetAsLargeInt(CodAuto);
    q.ParamByName("c").SetAsLargeInt(CodComanda);
    q.ParamByName("z").SetAsDateTime(Zi1);
    q.Open();
    // COUNT(*) returns a row even when nothing matches, so the field can be read without testing
    // Eof.
    if (q.Fields(0)->AsLargeInt() <= 0)
        return false;
    // The user is told here, so a caller that gets true need not show the message again.
    MultiLangMsgDlg("Masina implicata in rezervari ulterioare", String(), mtError, taCenter, {mbOK}, mbOK, 0);
    return true;
}
