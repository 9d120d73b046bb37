#include "documents/linesources/NProdNetDB.h"

#include "tools/QlvToolsProc.h"

void SetDirtyProdNet1(int64_t CodCmdProdMat, int32_t An, int32_t Luna, int32_t Tip)
{
    // the call's component is freed whether the server answers or raises
    qlvtools::CallProc("PKG_PRODNET.SETDIRTY", {CodCmdProdMat, int64_t(An), int64_t(Luna), int64_t(Tip)});
}
