#include "crm/NMesajeDB.h"

#include "tools/QlvToolsProc.h"

std::function<void(TQlvSQLConnection *, bool, const String &, const String &)> AddMesajOracle;

void NMesajeDB::SetUserNameOnServer(const String &UserName, TQlvSQLConnection *Conn)
{
    qlvtools::CallProc("QLVADMIN.PKG_MESAJE.SETUSERNAME", {UserName}, Conn);
}
