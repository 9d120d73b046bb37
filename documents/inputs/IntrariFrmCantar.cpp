// The input document window's weighing of one line: the quantity the scale gives and the weighed serials booked
// on the line's stock line; and the weighing-ticket link of a line cancelled.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/MascaSerie.h"
#include "retail/weighing/CantarFrm.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

using namespace intrarifrm;

// Asks the scale for the line's quantity and returns it. The serials are appended to Serii without
// clearing it first, so the caller decides whether it starts empty.
double TFrmIntrari::CantarireLinie(double Cant, double Paritate, double Coef, std::vector<TSerieCantarita> &Serii)
{
    TDataSet *l = Modul()->Intrari1;
    TStringList lista;
    // The scale window is anchored to the open cell editor, or to the grid when no cell is being
    // edited.
    TControl *ancora = LArtDoc->InplaceEditor() ? static_cast<TControl *>(LArtDoc->InplaceEditor()) : LArtDoc;
    const double q = GetCantarFromDocument(nullptr, nullptr, TipDoc(), l->Fields(fINTRARI1_CodIntr1)->AsLargeInt(),
                                           CodDestCantar, l->Fields(fINTRARI1_CodObiect)->AsLargeInt(),
                                           l->Fields(fINTRARI1_DenObiect)->AsString(), 0, Cant, Paritate, Coef, ancora,
                                           &lista);
    for (int i = 0; i < lista.Count(); ++i)
    {
        TSerieCantarita s;
        // The scale returns its serials as texts; one that SerieCantarita cannot split into a
        // serial and a weight is left out, while q still stands as returned.
        if (SerieCantarita(lista.Strings(i), s.Serie, s.Greutate))
            Serii.push_back(s);
    }
    return q;
}

// First settles the line's quantity and serial kind and posts it, then books the weighed serials
// under the stock line found for it. DataSet may be null, in which case the line keeps its own
// TipSerie.
void TFrmIntrari::PreiaDeLaCantar(TDataSet *DataSet)
{
    TDataSet *l = Modul()->Intrari1, *h = Modul()->IntrTable;
    Edit(l);
    const double par = l->Fields(fINTRARI1_Paritate)->AsFloat(), coef = l->Fields(fINTRARI1_CoefUM_Cantar)->AsFloat();
    std::vector<TSerieCantarita> serii;
    // without a ratio or a coefficient the scale is not asked and the typed quantity stays
    if (par != 0 && coef != 0)
        l->Fields(fINTRARI1_Cant)->SetAsFloat(CantarireLinie(l->Fields(fINTRARI1_Cant)->AsFloat(), par, coef, serii));
    if (DataSet)
        if (TField *t = DataSet->FindField("TipSerie"))
            l->Fields(fINTRARI1_TipSerie)->SetAsLargeInt(t->AsLargeInt());
    Post(l);
    TDataSet *st = Modul()->NirStoc, *ser = Modul()->NirSer;
    // Serials are booked just for a serial-managed line with at least one weighed serial. The
    // Locate also makes the matching stock line current, and the code below relies on that for
    // CodNirStoc and for the expiry date.
    if (l->Fields(fINTRARI1_TipSerie)->AsLargeInt() <= 0 || serii.empty() || !st->Active() ||
        !st->Locate("CodIntr1", l->Fields(fINTRARI1_CodIntr1)->AsVariant(), {}))
        return;
    const int64_t obiect = l->Fields(fINTRARI1_CodObiect)->AsLargeInt();
    const TDateTime dataDoc = h->Fields(fINTRARI_DataDoc)->AsDateTime();
    double zile = 0;
    // Without the article record or its field, zile stays 0 and the document-date branch below
    // writes no expiry.
    if (KConst && KConst->SetRecordNartObj(obiect))
        if (TField *z = KConst->GetNArtObj()->FindField("ZILEVALABIL"))
            zile = z->AsFloat();
    const bool cuTG = l->Fields(fINTRARI1_AreTG)->AsLargeInt() == 1;
    for (const TSerieCantarita &s : serii)
    {
        const int64_t cod = CodSerieOfObject(obiect, s.Serie);
        // a serial the nomenclature lacks has code 0: such records are told apart by their text, so that two
        // new serials neither merge their weights nor lose a text
        bool gasit = false;
        TDateTime expiraLot = 0;
        for (ser->First(); !ser->Eof(); ser->Next())
            if (ser->Fields(fNIRSER_CodSerie)->AsLargeInt() == cod &&
                (cod != 0 || ser->Fields(fNIRSER_Serie)->AsString() == s.Serie))
            {
                // Leaving the loop here keeps the cursor on the matching record, which the edit
                // below depends on.
                gasit = true;
                break;
            }
        // A serial weighed again adds to its record. Both fields grow by the weight rather than
        // being set to the total, so a difference between them survives: CantNir 12.5 and Rest 10
        // plus 7.5 become 20 and 17.5.
        if (gasit)
        {
            Edit(ser);
            ser->Fields(fNIRSER_CantNir)->SetAsFloat(ser->Fields(fNIRSER_CantNir)->AsFloat() + s.Greutate);
            ser->Fields(fNIRSER_Rest)->SetAsFloat(ser->Fields(fNIRSER_Rest)->AsFloat() + s.Greutate);
        }
        else
        {
            ser->Append();
            ser->Fields(fNIRSER_CodNirStoc)->SetValue(st->Fields(fNIRSTOC_CodNirStoc)->Value());
            ser->Fields(fNIRSER_CodSerie)->SetAsLargeInt(cod);
            ser->Fields(fNIRSER_CantNir)->SetAsFloat(s.Greutate);
            ser->Fields(fNIRSER_Rest)->SetAsFloat(s.Greutate);
            ser->Fields(fNIRSER_Serie)->SetAsString(s.Serie);
            ser->Fields(fNIRSER_Paritate)->SetAsFloat(par);
        }
        // Mode 1 leaves the date to SetDataProductie and mode 3 takes the document date, unless
        // that is zero. Other modes write no date here.
        if (DataProd == 1)
            SetDataProductie(obiect, ser);
        else if (DataProd == 3 && dataDoc != 0)
        {
            ser->Fields(fNIRSER_DataProd)->SetAsDateTime(dataDoc);
            if (cuTG && zile > 0)
            {
                // Dates count in days, so a document of 10 March with zile 30 expires on 9 April.
                const TDateTime expira = dataDoc + zile;
                ser->Fields(fNIRSER_TG)->SetAsDateTime(expira);
                // a new record also takes the second date and gives the lot and the line their expiry
                if (!gasit)
                {
                    ser->Fields(fNIRSER_TG1)->SetAsDateTime(expira);
                    expiraLot = expira;
                }
            }
        }
        Post(ser);
        // expiraLot starts at zero for each serial, so a serial added to an existing record does
        // not change the stock line or the document line. When several new serials are booked,
        // each writes the same date, since it depends on the document and the article alone.
        if (expiraLot != 0)
        {
            Edit(st);
            st->Fields(fNIRSTOC_TG)->SetAsDateTime(expiraLot);
            Post(st);
            Edit(l);
            l->Fields(fINTRARI1_TG)->SetAsDateTime(expiraLot);
            Post(l);
        }
    }
}

void TFrmIntrari::AnularelegaturaBCAR1Click(TObject *)
{
    TDataSet *l = Modul()->Intrari1;
    if (Modul()->IntrTable->NetState() == dsNetBrowse || !l->Active() || l->IsEmpty())
        return;
    // Clearing Preluat stops PreluateCantarBCAR from counting the line, and clearing InfoBCAR lets
    // the DENOBIECT button of ComandaColoana change the article again.
    Edit(l);
    l->Fields(fINTRARI1_Preluat)->SetAsLargeInt(0);
    l->Fields(fINTRARI1_InfoBCAR)->SetAsString(String());
    Post(l);
}
