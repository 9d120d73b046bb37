// Production cost: the classing of production-order material lines.
#include "production/ProdPret.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

namespace ProdPret
{
int32_t TipCodLinieStinsa(int64_t CodCmdProdMat)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(TIP, 0) FROM <OWNER>.CMDPRODMAT WHERE CODCMDPRODMAT = " + IntToStr(CodCmdProdMat));
    q.Open();
    return q.Eof() ? -1 : int32_t(q.Fields(0)->AsInteger());
}
} // namespace ProdPret
