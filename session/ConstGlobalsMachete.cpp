// The table of document templates kept by the firm constants.
#include "session/ConstGlobals.h"

TMachetaDoc Machete[NrMachete];

void SetMachete()
{
    for (int i = 0; i < NrMachete; ++i)
        if (Machete[i].Cod.isEmpty())
            Machete[i].Cod = IntToStr(i);
}
