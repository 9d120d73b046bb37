/*
 * Asks the server to check the user constants and turns a std::exception from that call into a
 * warning dialog, so the caller carries on either way.
 */
#include "session/ActualConst.h"

#include "tools/QlvToolsProc.h"

#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include <exception>

void CheckConstanteUser()
{
    MsgHolderTrace("PKG_GLOBALS.CHECK_CONSTANTE_USER", "!!!!");
    try
    {
        qlvtools::CallProc("PKG_GLOBALS.CHECK_CONSTANTE_USER", {});
    }
    catch (const std::exception &)
    {
        // The built-in text is used when the module or the template isn't found, so the warning
        // appears without loaded translations.
        TTextModule *ml = FindTextModule("Ml");
        const char *name = "mlAtentieFConstanteleLaNivelDeUtilizatorNuSuntActualizate";
        MultiLangMsgDlg(ml && ml->FindTemplate(name)
                            ? ml->TextOf(name)
                            : String("Atentie ! ## Constantele la nivel de utilizator nu sunt actualizate !"),
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
}
