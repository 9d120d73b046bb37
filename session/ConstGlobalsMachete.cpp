// The table of document templates kept by the firm constants.
#include "session/ConstGlobals.h"

#include "framework/utils/DocsBackUp.h"

TMachetaDoc Machete[NrMachete];

void SetMachete()
{
    for (int i = 0; i < NrMachete; ++i)
        if (Machete[i].Cod.isEmpty())
            Machete[i].Cod = IntToStr(i);
}

void InstallConstGlobalsHooks()
{
    QlvMacheteCod = [](int64_t TipDoc)
    { return TipDoc >= 0 && TipDoc < NrMachete ? Machete[TipDoc].Prefix.left(3) : String(); };
}
