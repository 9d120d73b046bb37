// The offer window's lines from other sources: what follows a line another source added; an offer saved as a
// template and loaded into a new one; the crash copy of a new offer.
#include "sales/offers/OfertaFrm.h"

#include "sales/offers/NOfertaDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/DocsBackUp.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"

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

// ---- templates and the crash copy

namespace
{
bool AntetEditat(TDataSet *d)
{
    const TDataSetState s = d->State();
    return s == dsEdit || s == dsInsert || s == dsSetKey;
}
} // namespace

void TFrmOferta::SalvareSABLONClick()
{
    if (AntetEditat(Antet()))
        return;
    TDocBackUp b(Modul(), Modul()->Tag(), 0, "Oferta", true);
    TStringList tabele;
    for (const char *t : {"OFERTA;M0;", "OFERTA1;U0;M1;"})
        tabele.Add(t);
    b.SaveToTemplate(&tabele, BMaketa);
}

void TFrmOferta::ImportdinSABLONClick()
{
    TOfertaDB *m = Modul();
    if (!AntetEditat(Antet()) || HI("CodOferta") > 0)
        return;
    TDocBackUp b(m, m->Tag(), 0, "Oferta", true);
    b.LoadFromTemplate(m->Oferta->Name(), BQuelvar, nullptr);
    AfterMasterTableRecordChanged();
    UltimaLinie();
    Linii()->First();
}

void TFrmOferta::UltimaLinie()
{
    // the lines added next continue after the last one loaded
    TDataSet *l = Linii();
    if (!l->Active() || l->IsEmpty())
        return;
    l->Last();
    Modul()->LastOfe1Idx = int32_t(l->FieldByName("IndexLocal")->AsLargeInt());
}

void TFrmOferta::SalvareDateClick()
{
    TOfertaDB *m = Modul();
    if (m->Oferta->NetState() != dsNetInsert)
    {
        Informeaza("Optiune valabila numai pe documente noi");
        return;
    }
    TDocBackUp b(m, m->Tag(), HI("CodOferta"), String(), true);
    b.SaveToBackUp(m->Oferta->Name());
}

void TFrmOferta::RestaurareClick()
{
    TOfertaDB *m = Modul();
    if (m->Oferta->NetState() != dsNetInsert)
    {
        Informeaza("Optiune valabila numai pe documente noi");
        return;
    }
    TDocBackUp b(m, m->Tag(), HI("CodOferta"), String(), true);
    b.LoadFromBackUp(m->Oferta->Name());
    AfterMasterTableRecordChanged();
    UltimaLinie();
}
