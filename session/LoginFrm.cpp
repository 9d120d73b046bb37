// The log-on object's server settings of the session subunit.
#include "session/LoginFrm.h"

#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"

#include <exception>

using namespace qlvtools;

TQlvLogClass *QlvLog = nullptr;

void TQlvLogClass::SetSubunitImplicita()
{
    CallProc("QLVADMIN.PKG_USERFIRME.SETUSERFIRME",
             {g_FirmaCurenta(FConnection), g_UserID(FConnection), g_Subunitate(FConnection),
              int64_t(QLVDB_DEFAULT_YEAR), int64_t(QLVDB_DEFAULT_MONTH)},
             FConnection);
}

void TQlvLogClass::SetSubunitOnServer(bool ForListe, TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = aConnection ? aConnection : FConnection;
    const int64_t subunit = g_Subunitate(c);
    Reset_Luna_Flags("PRETM_FLG", c);
    try
    {
        CallProc("PKG_GLOBALS.SETSUBUNITATE", {subunit}, c);
        if (!ForListe)
            SetSubunitImplicita();
    }
    catch (const std::exception &)
    {
        MultiLangMsgDlg(Ml->mlNuPotSetaPeServerSubunitateaImplicita->Text(), Ml->mlEroare->Text(), mtError, taCenter,
                        {mbOK}, mbOK, 0);
    }
    Reset_Luna_Flags("PRETM_FLG", c);
    if (!ForListe)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT  CODGEST FROM <OWNER>.NGEST G WHERE G.CODSUBUNIT = " + IntToStr(subunit) +
                     " AND COALESCE(G.GMASTER, 0) = 1");
        q.Open();
        g_GestPrincipala = q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
    }
    if (g_SubunitateDefault < 2)
        g_SubunitateDefault = 2;
}
