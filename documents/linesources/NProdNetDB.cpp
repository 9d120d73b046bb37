#include "documents/linesources/NProdNetDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"

void SetDirtyProdNet1(int64_t CodCmdProdMat, int32_t An, int32_t Luna, int32_t Tip)
{
    // the component lives on the stack: it is freed whether the call succeeds or raises
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_PRODNET.SETDIRTY");
    const int64_t valori[4] = {CodCmdProdMat, An, Luna, Tip};
    for (int i = 0; i < 4; ++i)
    {
        sp.Params()[i].SetDataType(ftFMTBcd);
        sp.Params()[i].SetAsLargeInt(valori[i]);
    }
    sp.ExecProc();
}
