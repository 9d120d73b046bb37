// The input document window's automatic serials of a production report: every serial-managed stock line gets its
// serial records for the received quantity and each record the serial its article's mask (or the firm's
// default mask) composes.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "documents/imports/CNirSerii.h"
#include "nomenclatures/MascaSerie.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

using namespace intrarifrm;

namespace
{
String FaraSpatii(const String &s)
{
    return StringReplace(s, " ", "", {rfReplaceAll});
}
} // namespace

void TFrmIntrari::CheckAutoSerializare()
{
    TIntrariDB *m = Modul();
    TDataSet *h = m->IntrTable, *stoc = m->NirStoc, *ser = m->NirSer;
    if (!stoc->Active() || !ser->Active())
        return;
    const String implicita = FaraSpatii(ConstantaText("MascaSerieAutomata"));
    TInfoNirStoc info;
    std::unique_ptr<TENirSerii> serii(new TENirSerii(nullptr, nullptr, &info, ser, false));
    serii->MasterDoc = h;
    TFaraAfisare a(stoc);
    for (stoc->First(); !stoc->Eof(); stoc->Next())
    {
        Post(stoc);
        Post(ser);
        const int64_t obiect = stoc->Fields(fNIRSTOC_CodObiect)->AsLargeInt();
        info.CantNir = stoc->Fields(fNIRSTOC_CantNir)->AsFloat();
        info.TipSerie = int32_t(stoc->Fields(fNIRSTOC_TipSerie)->AsLargeInt());
        info.CodObiect = obiect;
        info.CodNIRStoc = stoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt();
        info.CantUM1 = stoc->Fields(fNIRSTOC_CantUM1)->AsFloat();
        info.CantUM2 = stoc->Fields(fNIRSTOC_CantUM2)->AsFloat();
        info.Paritate = stoc->Fields(fNIRSTOC_Paritate)->AsFloat();
        info.D1 = stoc->Fields(fNIRSTOC_D1)->AsFloat();
        info.D2 = stoc->Fields(fNIRSTOC_D2)->AsFloat();
        info.D3 = stoc->Fields(fNIRSTOC_D3)->AsFloat();
        info.RelatieUM1 = int32_t(stoc->Fields(fNIRSTOC_RelatieUM1)->AsLargeInt());
        info.RelatieUM2 = int32_t(stoc->Fields(fNIRSTOC_RelatieUM2)->AsLargeInt());
        info.DenObiect = Copy(stoc->Fields(fNIRSTOC_Denobiect)->AsString(), 1, 100);
        serii->DenObiect = info.DenObiect;
        serii->TotalUM = info.CantNir;
        serii->TotalUM1 = info.CantUM1;
        serii->TotalUM2 = info.CantUM2;
        String masca = FaraSpatii(GetMascaByObj(obiect));
        if (masca.isEmpty() || masca == "?")
            masca = implicita;
        if (info.TipSerie <= 0 || masca.isEmpty())
            continue;
        // the serial records of this stock line only
        ser->SetFilter("CodNirStoc = " + IntToStr(info.CodNIRStoc));
        ser->SetFiltered(true);
        if (ser->IsEmpty())
            serii->TryAppendRest();
        Post(ser);
        double zile = 0;
        bool cuTG = false;
        if (KConst && KConst->SetRecordNartObj(obiect))
        {
            TDataSet *o = KConst->GetNArtObj();
            if (TField *z = o->FindField("ZILEVALABIL"))
                zile = z->AsFloat();
            if (TField *t = o->FindField("ARETG"))
                cuTG = t->AsLargeInt() == 1;
        }
        for (ser->First(); !ser->Eof(); ser->Next())
        {
            Edit(ser);
            ser->Fields(fNIRSER_Serie)->SetAsString(serii->CompuneSerie(m->IntrProdLink, m->NIR, stoc, 2, masca));
            if (DataProd == 3 && !h->Fields(fINTRARI_DataDoc)->IsNull())
            {
                const TDateTime prod = h->Fields(fINTRARI_DataDoc)->AsDateTime();
                ser->Fields(fNIRSER_DataProd)->SetAsDateTime(prod);
                if (cuTG)
                    for (int c : {fNIRSER_TG, fNIRSER_TG1})
                        ser->Fields(c)->SetAsDateTime(TDateTime(double(prod) + zile));
            }
            ser->Post();
        }
    }
    // the serials of the first stock line are shown, as after a move
    stoc->First();
    if (!stoc->IsEmpty())
        ser->SetFilter("CodNirStoc = " + IntToStr(stoc->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt()));
}
