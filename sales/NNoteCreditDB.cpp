// Credit notes for commercial discounts.
#include "sales/NNoteCreditDB.h"

#include "session/cContCon.h"

bool ContabilizareNoteCredit(int32_t Tip)
{
    return KConst && KConst->AsBoolean(Tip == 58 ? "ContaNCreditC" : "ContaNCreditF");
}
