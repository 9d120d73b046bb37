#include "crm/NMesajeDB.h"

#include "tools/QlvToolsProc.h"

// Stand-in: NMesajeDB (CRM): the form of a new internal message; nothing opens
void AddMesajOracle(TQlvSQLConnection *, bool, const String &, const String &) {}

void NMesajeDB::SetUserNameOnServer(const String &UserName, TQlvSQLConnection *Conn)
{
    qlvtools::CallProc("QLVADMIN.PKG_MESAJE.SETUSERNAME", {UserName}, Conn);
}

int64_t NMesajeDB::CodDocLink = 0;

TMessageFrm MessageFrm;

void TMessageFrm::MesajModal(const String &Text, const String &ToUser)
{
    // one composer serves both the instant and the off-line messages
    AddMesajOracle(Qlv32_MainSQLConnection, false, Text, ToUser);
}
