/*
 * Clears TMP_COMANDA on the chosen connection at construction; DeleteRecord then works on the
 * order id passed to it, not on the stored FCodComanda.
 */
#include "documents/GenerareComenzi.h"

#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

TGenerareComenzi::TGenerareComenzi(bool ForceCommit, int64_t CodComanda, TQlvSQLConnection *aConnection)
    : FConnection(qlvtools::Conn(aConnection)), FForceCommit(ForceCommit), FCodComanda(CodComanda)
{
    Clear_Table_And_NoCommit("TMP_COMANDA", FConnection);
}

void TGenerareComenzi::DeleteRecord(int64_t CodComanda)
{
    qlvtools::CallProc("PKG_COMANDA.DELETERECORD", {CodComanda}, FConnection);
}
