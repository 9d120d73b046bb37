#pragma once
// The delivery page of a sale's current line as the sales window writes it: one delivery on Data, its total for
// the line (stock resolved) and one delivery row from the stock position Pozitie.

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>

inline void LivrareIesire(TIesiriDB *m, int64_t Linie, TDateTime Data, int64_t Obiect, int64_t Gest, double Cant,
                          int64_t Pozitie)
{
    m->Livr->Append();
    m->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(Data);
    m->Livr->Post();
    m->LivrTot->Append();
    m->LivrTot->Fields(fLIVRTOT_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
    m->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(Linie);
    m->LivrTot->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(Obiect);
    m->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
    m->LivrTot->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
    m->LivrTot->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
    m->LivrTot->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    m->LivrTot->Post();
    TDataSet *p = m->Livr1;
    p->Append();
    p->Fields(fLIVR1_CodIes1)->SetAsLargeInt(Linie);
    p->Fields(fLIVR1_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
    p->Fields(fLIVR1_CodLivrTot)->SetValue(m->LivrTot->Fields(fLIVRTOT_CodLivrTot)->Value());
    p->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(Pozitie);
    p->Fields(fLIVR1_CodObiect)->SetAsLargeInt(Obiect);
    p->Fields(fLIVR1_CodIOArt)->SetAsLargeInt(1);
    p->Fields(fLIVR1_Gest)->SetAsLargeInt(Gest);
    p->Fields(fLIVR1_Paritate)->SetAsFloat(1);
    p->Fields(fLIVR1_Cant)->SetAsFloat(Cant);
    p->Post();
}
