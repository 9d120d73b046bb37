#pragma once
// The delivery page of a sale's current line as the sales window writes it: one delivery on Data, its total for
// the line (stock resolved) and one delivery row from the stock position Pozitie.

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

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

// The delivery page of the current line as the user fills it, through the window's delivery engines: the delivery
// total made from the line (its object, name, unit and VAT rate), the unit and accounting type chosen, and the stock
// position Pozitie picked for Cant, whose delivery row the stock engine writes (prices and VAT rate included).
inline void LivrareDinStoc(TIesiriDB *m, TDateTime Data, int64_t Gest, int64_t CodIoArt, int64_t Pozitie, double Cant)
{
    m->Livr->Append();
    m->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(Data);
    m->Livr->Post();
    TNIR_LIVR_Obj linii;
    linii.KSTOC = m->Iesiri1;
    linii.TNIRLIVR = m->Livr;
    linii.KNIRLIVR = m->LivrTot;
    linii.fldKSTOC_CodKSTOC = fIESIRI1_Codies1;
    linii.fldKSTOC_Cant = fIESIRI1_Cant;
    linii.fldKSTOC_Paritate = fIESIRI1_Paritate;
    linii.fldKSTOC_Pret = fIESIRI1_Pu;
    linii.fldKSTOC_TipLinie = fIESIRI1_Tiplinie;
    linii.fldKSTOC_DenObiect = fIESIRI1_Denobiect;
    linii.fldKSTOC_CodObiect = fIESIRI1_Codobiect;
    linii.fldKSTOC_UmSec = fIESIRI1_Umsec;
    linii.fldKSTOC_DenUM = fIESIRI1_Denum;
    linii.fldKSTOC_ProcTVA = fIESIRI1_Proctva;
    linii.fldKNIRLIVR_CodTNIRLIVR = fLIVRTOT_CodLivr;
    linii.fldKNIRLIVR_CodKSTOC = fLIVRTOT_CodIesInt1;
    linii.fldKNIRLIVR_Cant = fLIVRTOT_Cant;
    linii.fldKNIRLIVR_Paritate = fLIVRTOT_Paritate;
    linii.fldKNIRLIVR_DenObiect = fLIVRTOT_DenObiect;
    linii.fldKNIRLIVR_CodObiect = fLIVRTOT_CodObiect;
    linii.fldKNIRLIVR_UMSec = fLIVRTOT_UmSec;
    linii.fldKNIRLIVR_DenUM = fLIVRTOT_DenUM;
    linii.fldKNIRLIVR_ProcTVA = fLIVRTOT_ProcTVA;
    linii.fldTNIRLIVR_CodTNIRLIVR = fLIVR_CodLivr;
    linii.InsertDetaliiKNIRLIVR(m->Iesiri1);
    TDataSet *t = m->LivrTot;
    t->Edit();
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
    t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
    t->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(CodIoArt);
    t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    t->Post();
    TLivrare stoc(m->LivrTot, m->Livr1, m->Livr1Initial, m->LivrVal, nullptr, nullptr, nullptr, nullptr, nullptr,
                  String(), {}, false, int32_t(m->IesTable->Fields(fIESIRI_Tipdoc)->AsInteger()));
    TIoArt1LunaView tipuri;
    stoc.ViewIoArt1 = &tipuri;
    // the position as the stock pick lists it, with the quantity taken
    TQlvDBSQLTable pozitie(nullptr);
    pozitie.SetConnection(Qlv32_MainSQLConnection);
    pozitie.SetSQLText("SELECT s.*, 0 AS codnirser, " + FloatToStr(Cant).replace(',', '.') +
                       " AS preluat, 0 AS preldinrezervat, 0 AS preluatum1, 0 AS preluatum2 FROM <OWNER>.nirstoc s "
                       "WHERE s.codnirstoc = " + IntToStr(Pozitie));
    pozitie.Open();
    stoc.AddLivr1Rec(m->LivrTot, &pozitie);
}
