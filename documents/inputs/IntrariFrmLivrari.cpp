// The input document window's deliveries of negative lines: deliveries made from the negative remains and deleted
// with their lines, the purchase price of value-only stock taken from the document, the average purchase price of
// an article line's deliveries, the stock picker and the printed deliveries.
#include "documents/inputs/IntrariFrm.h"

#include "documents/CarneteDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/printlists/ListFactIes.h"

#include "framework/grids/QlvDBGrids.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace intrarifrm;

namespace
{
// Fields are addressed by position, so c must be an index constant of the same table as d, such as
// fLIVRTOT_ for LivrTot.
int64_t I(TDataSet *d, int c)
{
    return d->Fields(c)->AsLargeInt();
}
double F(TDataSet *d, int c)
{
    return d->Fields(c)->AsFloat();
}
// The MG value of value-only stock: its deliveries take their price from the document line and are
// not matched through the stock picker.
constexpr int64_t GestiuneValorica = 5;
} // namespace

// Each click starts a new delivery record and then fills it from the negative remains. When
// Resturi returns false nothing is created, so no empty delivery is left behind.
void TFrmIntrari::bAddLIVRClick(TObject *)
{
    if (!NIR_Rosu || !NIR_Rosu->Resturi(trNegative, false))
        return;
    NIR_Rosu->TNIRLIVRForceNewRecord();
    NIR_Rosu->InsertResturi();
}

// Unlike bAddLIVRClick, this adds the remains to the current delivery and forces a new one only
// when the table is closed or empty.
void TFrmIntrari::bAddLivrTotClick(TObject *)
{
    TIntrariDB *m = Modul();
    if (!NIR_Rosu || !NIR_Rosu->Resturi(trNegative, false))
        return;
    if (!m->Livr->Active() || m->Livr->IsEmpty())
        NIR_Rosu->TNIRLIVRForceNewRecord();
    NIR_Rosu->InsertResturi();
}

// The delete goes through the document object when there is one; the plain table delete is only
// the fallback. BDelLivrClick passes this as the way to delete the lines.
void TFrmIntrari::DeleteLLivrTot(TDataSource *)
{
    if (NIR_Rosu && NIR_Rosu->DocArtObj)
        NIR_Rosu->DocArtObj->DeleteRecord(true);
    else
        Modul()->LivrTot->Delete();
}

void TFrmIntrari::BDelLivrClick(TObject *)
{
    StergeCuLiniile(Modul()->Livr, Modul()->LivrTot, [this] { DeleteLLivrTot(DsLivrTot); });
}

void TFrmIntrari::DsLivrDataChange(TObject *, TField *Field)
{
    // Field is null when the whole record changes, so only an edit of the number itself reaches
    // the number book.
    if (Field && Field->Index() == fLIVR_NrLivr && Modul()->CarnetLivrari)
        Modul()->CarnetLivrari->TryChangeNrDoc();
}

void TFrmIntrari::DsLivrTotRecordChanged(TObject *)
{
    TDataSet *t = Modul()->LivrTot;
    if (!t->Active() || t->IsEmpty())
        return;
    if (NIR_Rosu && NIR_Rosu->DocArtObj)
        NIR_Rosu->DocArtObj->DetailRecordChange();
    // The registration price can be typed only on value-only stock, so the column is switched
    // again at each record change.
    if (TQlvDBColumn *c = Coloana(LLivrTot, "PretInreg"))
        c->SetReadOnly(I(t, fLIVRTOT_MG) != GestiuneValorica);
}

// Sums quantity times purchase price over the deliveries of one line and divides by the absolute
// line quantity, which may be negative. Rows of 2 at 10 and 3 at 20 against Cant -5 give 80 / 5 =
// 16. A zero quantity returns 0 instead of dividing.
double TFrmIntrari::GetPretAchizMediu(double Cant, int64_t CodIntr1)
{
    if (Cant == 0)
        return 0;
    TDataSet *t = Modul()->LivrTot;
    // A pending edit is posted first so that the clone sums the value just typed. The filter and
    // the walk then stay on the clone and leave the grid's position alone.
    Post(t);
    TMemTable c(nullptr);
    c.CloneCursor(*t);
    double s = 0;
    c.SetFilter("CodIesInt1 = " + IntToStr(CodIntr1));
    c.SetFiltered(true);
    try
    {
        for (c.First(); !c.Eof(); c.Next())
            s += F(&c, fLIVRTOT_Cant) * F(&c, fLIVRTOT_PretAchiz);
    }
    catch (...)
    {
        c.SetFiltered(false);
        throw;
    }
    c.SetFiltered(false);
    return s / std::fabs(Cant);
}

// Copies the document line's unit price to the current delivery. A delivery whose line is not
// found stays as it was.
void TFrmIntrari::PreiaPretDePeDoc()
{
    TIntrariDB *m = Modul();
    TDataSet *t = m->LivrTot;
    Post(t);
    TMemTable art(nullptr);
    art.CloneCursor(*m->Intrari1);
    if (!art.Locate("CodIntr1", Variant(I(t, fLIVRTOT_CodIesInt1)), {}))
        return;
    const double pu = F(&art, fINTRARI1_PU);
    Edit(t);
    t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(pu);
    Post(t);
    // DifPret is read after the purchase price was posted. Only at 0 does the registration price
    // follow the purchase price; otherwise it keeps its own value.
    if (I(t, fLIVRTOT_DifPret) == 0)
    {
        Edit(t);
        t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(pu);
        Post(t);
    }
}

// Prices flow both ways: a purchase price typed on a delivery fills an unpriced document line,
// while resolved value-only stock without a price takes the line's. Each direction writes only
// where the target price is 0, so an existing price is not overwritten.
void TFrmIntrari::DsLivrTotDataChange(TObject *, TField *Field)
{
    if (!Field)
        return;
    TIntrariDB *m = Modul();
    TDataSet *t = m->LivrTot, *l = m->Intrari1;
    const int c = Field->Index();
    if (c == fLIVRTOT_PretAchiz && !flgFromImport)
    {
        Post(l);
        const int64_t linie = I(t, fLIVRTOT_CodIesInt1);
        TMemTable art(nullptr);
        art.CloneCursor(*l);
        if (art.Locate("CodIntr1", Variant(linie), {}) && F(&art, fINTRARI1_PU) == 0)
        {
            // The average covers all deliveries of the line, not just the edited one, because a
            // line can be split over several.
            const double pret = GetPretAchizMediu(F(&art, fINTRARI1_Cant), linie);
            art.Edit();
            art.Fields(fINTRARI1_PU)->SetAsFloat(pret);
            art.Post();
        }
    }
    else if ((c == fLIVRTOT_Gest || c == fLIVRTOT_CodIoArt || c == fLIVRTOT_StocRezolvat) &&
             I(t, fLIVRTOT_MG) == GestiuneValorica && I(t, fLIVRTOT_StocRezolvat) == 1 &&
             F(t, fLIVRTOT_PretAchiz) == 0)
        PreiaPretDePeDoc();
}

// Recomputes the current delivery's purchase price from its line, converting between parities: a
// unit price of 50 at line parity 5 and delivery parity 2 gives 50 / 5 * 2 = 20. A line parity of
// 0 gives 0. Stock that is not value-only has its price cleared.
void TFrmIntrari::CheckPretAchizLivrTot()
{
    TIntrariDB *m = Modul();
    TDataSet *t = m->LivrTot;
    t->DisableControls();
    try
    {
        Edit(t);
        TMemTable art(nullptr);
        art.CloneCursor(*m->Intrari1);
        if (art.Locate("CodIntr1", Variant(I(t, fLIVRTOT_CodIesInt1)), {}))
        {
            if (I(t, fLIVRTOT_MG) == GestiuneValorica)
            {
                const double par = F(&art, fINTRARI1_Paritate);
                t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(
                    (par != 0 ? F(&art, fINTRARI1_PU) / par : 0) * F(t, fLIVRTOT_Paritate));
            }
            else
                t->Fields(fLIVRTOT_PretAchiz)->Clear();
        }
    }
    catch (...)
    {
        Edit(t);
        t->EnableControls();
        throw;
    }
    Edit(t);
    t->EnableControls();
}

void TFrmIntrari::SelecteazaDinStoc()
{
    TIntrariDB *m = Modul();
    // The current document is excluded only while the picker runs. The code goes back to 0 on both
    // exits, otherwise later stock queries would still leave this document out.
    SetCodIntrExclus(I(m->IntrTable, fINTRARI_CodIntr));
    try
    {
        Livrari->IntrariInRosu = true;
        Livrari->CodPart = I(m->IntrTable, fINTRARI_Partener);
        Livrari->Selecteaza_din_Stoc(MainSource(), 0);
    }
    catch (...)
    {
        SetCodIntrExclus(0);
        throw;
    }
    SetCodIntrExclus(0);
}

void TFrmIntrari::LLivrTotDataDblClick()
{
    TDataSet *t = Modul()->LivrTot;
    if (!Livrari || !t->Active() || t->IsEmpty() || I(t, fLIVRTOT_MG) == GestiuneValorica)
        return;
    SelecteazaDinStoc();
}

// Value-only stock has no batch to pick, so only its purchase price is solved; other stock opens
// the same picker as the double click.
void TFrmIntrari::LLivrTotStocRezolvatClick()
{
    TDataSet *t = Modul()->LivrTot;
    if (!Livrari || !t->Active() || t->IsEmpty())
        return;
    if (I(t, fLIVRTOT_MG) == GestiuneValorica)
        Livrari->SolvePretAchizVal();
    else
        SelecteazaDinStoc();
}

void TFrmIntrari::BPrelAutClick(TObject *)
{
    if (!Livrari)
        return;
    Livrari->IntrariInRosu = true;
    if (InEditare())
        Livrari->PreluareAutomata();
}

void TFrmIntrari::BPrintLivrareClick(TObject *Sender)
{
    TDataSet *h = Modul()->IntrTable;
    ListeazaLivrare(dynamic_cast<TComponent *>(Sender), h->Fields(fINTRARI_CodIntr)->AsLargeInt(), int16_t(TipDoc()));
}
