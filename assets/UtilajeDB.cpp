// Equipment.
#include "assets/UtilajeDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "tools/QlvToolsProc.h"

TDBUtilaje *DBUtilaje = nullptr;

TDBUtilaje::TDBUtilaje(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBUtilaje");
    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Utilaje");
    ViewMic->PermissionName = "NOMUTILAJE";
    ViewMic->ViewMode = vmQuery;
    // The LEFT JOIN keeps equipment whose article object is not found, with a null name. CODUTILAJ
    // and CODOBIECT are selected but not listed among the columns below. Codes of 0 or below are
    // left out, and a null INACTIV counts as active.
    ViewMic->SQL()->SetText("SELECT U.CODUTILAJ, O.DENUMIRE, U.MODEL, U.SERIEF, U.CODOBIECT FROM <OWNER>.UTILAJE U "
                            "LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = U.CODOBIECT "
                            "WHERE U.CODUTILAJ > 0 AND COALESCE(U.INACTIV, 0) = 0");
    ViewMic->SetEditMode({});
    ViewMic->Columns.push_back({"DENUMIRE", "Denumire"});
    ViewMic->Columns.push_back({"MODEL", "Model"});
    ViewMic->Columns.push_back({"SERIEF", "Serie"});
}

// Only creates the module and hands it back; the global DBUtilaje is not set here.
TQlvDBModule *TDBUtilaje::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBUtilaje(AOwner, UseSQLConnection);
}

// The codes are passed as a plain list, without names, so their order matters.
void GenereazaUtilajNou(int64_t CodObiect, int64_t CodUM1, int64_t CodPart)
{
    qlvtools::CallProc("PKG_UTILAJE.GENUTILAJ", {CodObiect, CodUM1, CodPart}, Qlv32_MainSQLConnection);
}
