#include "retail/weighing/CantarDB.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

bool EsteUMCantaribila(int64_t CodUM, double &CoefUM)
{
    int32_t tip = 0;
    GetTipUM(CodUM, tip, CoefUM);
    return tip == 1;
}

bool EsteArticolCantaribil(int64_t CodArticol, double &CoefUM)
{
    int64_t um = 0;
    if (KConst && KConst->SetRecordNart(CodArticol))
    {
        // the firm's article table names the unit CODUM
        TDataSet *a = KConst->GetNArt();
        if (TField *f = a->FindField("UM") ? a->FindField("UM") : a->FindField("CODUM"))
            um = f->AsLargeInt();
    }
    return EsteUMCantaribila(um, CoefUM);
}

bool EsteObiectCantaribil(int64_t CodObiect, double &CoefUM)
{
    return EsteArticolCantaribil(GetArtOfObject(CodObiect), CoefUM);
}
