// The offer window's lines from other sources: what follows a line another source added.
#include "sales/offers/OfertaFrm.h"

#include "framework/data/Rotunjiri.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

void TFrmOferta::AfterLinieOfertaImportata(TDataSet *DataSet)
{
    TDataSet *l = DataSet ? DataSet : Linii();
    auto n = [l](const char *Camp)
    {
        TField *f = l->FindField(Camp);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    if (flgValidareDuplicat && dsArtCant && dsArtCant->Active())
    {
        // the break of the new line, in base units, as the counts keep it
        const int64_t obiect = l->FieldByName("CodObiect")->AsLargeInt();
        const double cant = QlvRound(n("CantMin") * n("Paritate"), 5), cant1 = QlvRound(n("CantMinUM1"), 5);
        for (dsArtCant->First(); !dsArtCant->Eof(); dsArtCant->Next())
            if (dsArtCant->FieldByName("CodObiect")->AsLargeInt() == obiect &&
                QlvRound(dsArtCant->FieldByName("CantMin")->AsFloat(), 5) == cant &&
                QlvRound(dsArtCant->FieldByName("CantMin1")->AsFloat(), 5) == cant1)
            {
                if (dsArtCant->FieldByName("Count")->AsFloat() > 1)
                    BDelArtClick();
                break;
            }
    }
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
}
