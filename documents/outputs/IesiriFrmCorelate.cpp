// The sales window's lines in correlated units of measure: their quantity and price recomputed for all lines.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/Menus.h"

void TFrmIesiri::CorelatieLinii(bool Cant, bool Pret)
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    // from the last line back past the first
    for (l->Last(); !l->Bof(); l->Prior())
    {
        DoCorelatie(SkipDtCh, TipDoc(), m->IesTable, l, m->LivrTot, m->Livr1, Cant, Pret);
        if (l->RecNo() <= 1)
            break;
    }
}

bool TFrmIesiri::PretCorelatEditabil()
{
    TQlvDBColumn *c = Coloana(LArtDoc, "PUCorelat");
    return c && !c->ReadOnly();
}

void TFrmIesiri::BCorelatieClick(TObject *)
{
    CorelatieLinii(true, PretCorelatEditabil());
}

void TFrmIesiri::LArtDoc_CANTCOREL_TitleButtonClick(TObject *)
{
    CorelatieLinii(true, false);
}

void TFrmIesiri::LArtDoc_PUCOREL_TitleButtonClick(TObject *)
{
    if (PretCorelatEditabil())
        CorelatieLinii(false, true);
}
