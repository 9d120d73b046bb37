#include "documents/DocAsocFrm.h"

#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDataEnv.h"

#include "platform/rtl/Exceptions.h"

bool InregistreazaDocAsoc(int64_t aCodDoc, int64_t aTipDoc, int64_t aCodDocAsoc, int64_t aTipDocAsoc)
{
    try
    {
        qlvtools::CallProc("PKG_RECLAMATII.UmpleDocAsoc", {aCodDoc, aTipDoc, aCodDocAsoc, aTipDocAsoc});
        return true;
    }
    catch (const Exception &e)
    {
        // the caller's message goes on without the link; the reason stays in the trace
        qlvdata::TraceMsg("InregistreazaDocAsoc", e.Message());
        return false;
    }
}
