// Billing periods of a subscription contract: the number of months, a line's coefficient over a period, the months
// text of an invoice, and the schedule built per delivery location, keeping the periods already invoiced or
// suspended.
#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <vector>

namespace
{
// Builds the billing schedule of a subscription contract and the figures around it.
// GenerareGraficAbon first refreshes the month count, then for each delivery location sets aside
// the invoiced and suspended rows, rebuilds the periods from the contract lines through
// CoeficientZILE, and puts the kept rows back by month. Locations not flagged as good are then
// dissolved by DistribuieIncorecte, and empty periods are removed before the last renumbering. The
// steps share the filter, index and cursor of the one schedule table, so their order matters.
struct TZi
{
    int An = 0, Luna = 0, Zi = 0;
};

TZi Desface(TDateTime d)
{
    TZi z;
    DecodeDate(d, z.An, z.Luna, z.Zi);
    return z;
}

// Comparing whole day numbers keeps a time of day in a date from shifting a period limit.
int32_t Zile(TDateTime d)
{
    return int32_t(std::floor(d.Value()));
}

// An empty date becomes 0, which CoeficientZILE reads as "no limit" for a line's validity.
TDateTime Data(TField *f)
{
    return f->IsNull() ? TDateTime(0) : f->AsDateTime();
}

// The index is defined once per name. A later call with the same name and other fields would
// silently reuse the first definition.
void Indexeaza(TDataSet *d, const String &Nume, const String &Campuri)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
    d->SetIndexName(Nume);
}

// The table holds a single filter, so each call replaces the previous one, and later walks and
// deletions see just the rows it lets through.
void Filtreaza(TDataSet *d, const String &f)
{
    d->SetFilter(f);
    d->SetFiltered(true);
}

// IndexLocal 1, 2, ... of the visible rows in DataStop order.
void Numeroteaza(TDataSet *t)
{
    // The walk runs on DataStop because IndexLocal is being rewritten: on an index containing it,
    // a posted row could move and be visited twice or skipped. The index switches to IndexLocal
    // only afterwards.
    Indexeaza(t, "DataStop", "DataStop");
    int i = 0;
    for (t->First(); !t->Eof(); t->Next())
    {
        t->Edit();
        t->Fields(sc::IndexLocal)->SetAsLargeInt(++i);
        t->Post();
    }
    Indexeaza(t, "Ind", "IndexLocal;DataStop");
}

void StergeDeLaCoada(TDataSet *t, const std::function<bool(TDataSet *)> &Sterge)
{
    t->Last();
    while (!t->IsEmpty())
    {
        const int rec = t->RecNo();
        if (Sterge(t))
        {
            t->Delete();
            if (t->IsEmpty() || rec <= 1)
                break;
            // After a deletion the cursor may stand on the following row or on the previous one.
            // Deleting row 3 of 5 can leave it on the old row 4, now numbered 3, which was already
            // tested, so it steps back to 2. After deleting the last row it is already on the
            // previous one and must stay.
            if (t->RecNo() >= rec)
                t->Prior();
            continue;
        }
        if (rec <= 1)
            break;
        t->Prior();
    }
}

// A period kept across regenerations: the month of its last day and its columns from the second on.
struct TPastrat
{
    int32_t Luna;
    // Element c belongs to column c + 1. The key in column 0 is left out, so a restored row takes
    // a new one.
    std::vector<Variant> Valori;
};

// Dissolves each location whose flag is 0. Its rates are deleted one by one, and an invoiced rate
// first hands its document to the rates with the same number at the remaining locations. This
// needs IndexLocal to be numbered alike everywhere, which Numeroteaza and the rebuild prepare.
void DistribuieIncorecte(TDataSet *H, TDataSet *T2, TDataSet *Sedii)
{
    const int64_t pas = std::max<int64_t>(1, H->Fields(hc::PerFact)->AsLargeInt());
    const int64_t nrRate = H->Fields(hc::NrLuni)->AsLargeInt() / pas;
    Sedii->DisableControls();
    try
    {
        for (bool gasit = true; gasit;)
        {
            gasit = false;
            for (Sedii->First(); !Sedii->Eof(); Sedii->Next())
            {
                if (Sedii->Fields(1)->AsInteger() != 0)
                    continue;
                gasit = true;
                const String l = IntToStr(Sedii->Fields(0)->AsLargeInt());
                for (int64_t i = 1; i <= nrRate; ++i)
                {
                    Filtreaza(T2, "SEDIULIVRARE=" + l + " and IndexLocal=" + IntToStr(i));
                    if (T2->RecordCount() != 1)
                        continue;
                    T2->First();
                    // The values are copied out before the deletion, since afterwards the fields
                    // show another row.
                    const Variant dataDoc = T2->Fields(sc::DataDoc)->Value(), nrDoc = T2->Fields(sc::NrDoc)->Value(),
                                  codDoc = T2->Fields(sc::CodDoc)->Value(), tipDoc = T2->Fields(sc::TipDoc)->Value(),
                                  valDoc = T2->Fields(sc::ValDoc)->Value(),
                                  susp = T2->Fields(sc::Suspendat)->Value();
                    const bool facturat = T2->Fields(sc::CodDoc)->AsFloat() > 0;
                    T2->Delete();
                    if (!facturat)
                        continue;
                    // Dropping the location from the filter reaches this rate at the remaining
                    // locations. The columns written below are in neither the filter nor the
                    // index, so the walk is not disturbed.
                    Filtreaza(T2, "IndexLocal=" + IntToStr(i));
                    for (T2->First(); !T2->Eof(); T2->Next())
                    {
                        T2->Edit();
                        T2->Fields(sc::DataDoc)->SetValue(dataDoc);
                        T2->Fields(sc::NrDoc)->SetValue(nrDoc);
                        T2->Fields(sc::CodDoc)->SetValue(codDoc);
                        T2->Fields(sc::TipDoc)->SetValue(tipDoc);
                        T2->Fields(sc::ValDoc)->SetValue(valDoc);
                        T2->Fields(sc::Suspendat)->SetValue(susp);
                        T2->Fields(sc::Facturat)->SetAsLargeInt(1);
                        T2->Post();
                    }
                }
                Filtreaza(T2, "SEDIULIVRARE=" + l);
                if (!T2->IsEmpty())
                    MultiLangMsgDlg("Incoerenta la distribuirea ratelor", String(), mtError, taCenter, {mbOK}, mbOK,
                                    0);
                Sedii->Delete();
                // Deleting moved the cursor of the list being walked, so the scan restarts from
                // the top. Each restart follows one removal, and the outer loop ends on a pass
                // that finds no flag 0.
                break;
            }
        }
    }
    catch (...)
    {
        Sedii->EnableControls();
        throw;
    }
    Sedii->EnableControls();
}
} // namespace

void ActualizeazaNrLuni(TDataSet *Header)
{
    TField *s = Header->Fields(hc::DataStart), *e = Header->Fields(hc::DataStop);
    int64_t luni = 0;
    // A missing date, or a stop not later than the start, gives 0 months and therefore no periods
    // in the schedule.
    if (!s->IsNull() && !e->IsNull() && Zile(s->AsDateTime()) < Zile(e->AsDateTime()))
    {
        const TZi a = Desface(s->AsDateTime()), b = Desface(e->AsDateTime());
        // Both end months count, even when partial: 15.01.2024 to 14.01.2025 gives 13.
        luni = (int64_t(b.An) * 12 + b.Luna) - (int64_t(a.An) * 12 + a.Luna) + 1;
    }
    Header->Fields(hc::NrLuni)->SetAsLargeInt(luni);
}

void CoeficientZILE(TDateTime pPrimaZi, TDateTime pUltimaZi, TDateTime pC1DataStart, TDateTime pC1DataStop,
                    int32_t pTipPret, double &vCoef, int32_t &vNrZile)
{
    vCoef = 0;
    vNrZile = 0;
    const int32_t z1 = pC1DataStart.Value() > 0 && Zile(pC1DataStart) > Zile(pPrimaZi) ? Zile(pC1DataStart)
                                                                                       : Zile(pPrimaZi);
    const int32_t z2 = pC1DataStop.Value() > 0 && Zile(pC1DataStop) < Zile(pUltimaZi) ? Zile(pC1DataStop)
                                                                                      : Zile(pUltimaZi);
    // Without overlap both results stay 0, also for the kind that otherwise counts 1 per period.
    if (z2 < z1)
        return;
    vNrZile = z2 - z1 + 1;
    const TZi a = Desface(TDateTime(z1)), b = Desface(TDateTime(z2));
    // For 15.01.2024 to 31.03.2024, kinds 1 and 3 add month fractions, 17/31 + 1 + 1 = 2.55; kind
    // 2 gives the 77 days; kind 4 gives 1 for the whole period; kind 5 gives 3, one for each month
    // touched. Other kinds give 0, so such a line adds nothing to the amount.
    switch (pTipPret)
    {
    case 1:
    case 3:
    case 5:
        // Months run from zero here so that division works for December: 12.2024 is 24299, which
        // gives back year 2024 and remainder 11, hence month 12.
        for (int m = a.An * 12 + a.Luna - 1; m <= b.An * 12 + b.Luna - 1; ++m)
        {
            const int an = m / 12, luna = m % 12 + 1;
            if (pTipPret == 5)
            {
                vCoef += 1;
                continue;
            }
            const int zileLuna = LastDayOfMonth(uint16_t(luna), uint16_t(an));
            const int ultima = (an == b.An && luna == b.Luna) ? b.Zi : zileLuna;
            const int prima = (an == a.An && luna == a.Luna) ? a.Zi : 1;
            vCoef += double(ultima - prima + 1) / zileLuna;
        }
        break;
    case 2:
        vCoef = z2 - z1 + 1;
        break;
    case 4:
        vCoef = 1;
        break;
    default:
        break;
    }
}

String ObsLuna(TDateTime DataStart, TDateTime DataStop)
{
    const TZi stop = Desface(DataStop);
    int y2 = stop.An, m2 = stop.Luna, y1 = y2, m1 = m2;
    // With no contract open the period is one month, and the text names just the month of
    // DataStop.
    int64_t n = ContractDB && ContractDB->Contract->Active() ? ContractDB->Contract->Fields(hc::PerFact)->AsLargeInt()
                                                             : 1;
    if (n == 0)
        n = 1;
    if (n > 1)
    {
        const TZi start = Desface(DataStart);
        y1 = start.An;
        m1 = start.Luna;
        // The start is kept when the contract is too short for a full period: May to June with
        // PerFact 3 stays May to June. Otherwise the first month is counted back from the end:
        // January 2024 with PerFact 3 gives 24288 - 2 = 24286, which is November 2023.
        if (int64_t(y1) * 12 + m1 + n - 1 < int64_t(y2) * 12 + m2)
        {
            // N - 1 months back from the last, across as many years as that takes
            const int64_t prima = int64_t(y2) * 12 + (m2 - 1) - (n - 1);
            y1 = int(prima / 12);
            m1 = int(prima % 12) + 1;
        }
    }
    if (y1 != y2)
        return ctTabLuni[m1] + " " + IntToStr(y1) + " -> " + ctTabLuni[m2] + " " + IntToStr(y2);
    if (m1 != m2)
        return ctTabLuni[m1] + " -> " + ctTabLuni[m2] + " " + IntToStr(y2);
    return ctTabLuni[m2] + " " + IntToStr(y2);
}

void GenerareGraficAbon(TDataSet *TmpContract, TDataSet *TmpContract1, TDataSet *TmpContract2,
                        TDataSet *TmpContractSedii)
{
    TDataSet *h = TmpContract, *t2 = TmpContract2;
    ActualizeazaNrLuni(h);
    t2->DisableControls();
    // The counter runs on across locations, so new rows get distinct negative keys -1, -2 and so
    // on.
    int64_t cheie = 0;
    bool toateBune = true;
    auto inchide = [t2]()
    {
        Indexeaza(t2, "DataStop", "DataStop");
        t2->EnableControls();
    };
    try
    {
        const TDateTime start = Data(h->Fields(hc::DataStart)), stop = Data(h->Fields(hc::DataStop));
        for (TmpContractSedii->First(); !TmpContractSedii->Eof(); TmpContractSedii->Next())
        {
            const int64_t sediu = TmpContractSedii->Fields(0)->AsLargeInt();
            Filtreaza(t2, "SEDIULIVRARE=" + IntToStr(sediu));
            Numeroteaza(t2);
            // A location with another flag keeps its rows, merely renumbered, until
            // DistribuieIncorecte handles them after the loop.
            if (TmpContractSedii->Fields(1)->AsInteger() != 1)
            {
                toateBune = false;
                continue;
            }
            int64_t nrRate = h->Fields(hc::NrLuni)->AsLargeInt();
            const int64_t pas = std::max<int64_t>(1, h->Fields(hc::PerFact)->AsLargeInt());
            const int64_t tipPer = h->Fields(hc::TipPerFact)->AsLargeInt();
            const TZi s = Desface(start);
            int an = s.An, luna = s.Luna;
            const int zi = h->Fields(hc::ZiFact)->AsInteger() != 0 ? h->Fields(hc::ZiFact)->AsInteger() : s.Zi;
            TDateTime dataFact = start;
            if (pas > 1)
            {
                // Calendar periods may need one more rate. Twelve months from May with PerFact 3
                // count as 12 + 4 % 3 = 13, so five periods: May to June, three full quarters,
                // then April alone.
                if (tipPer == 1)
                    nrRate += (luna - 1) % pas;
                // A remainder opens one more period: 14 months at 3 give 5.
                nrRate = nrRate / pas + (nrRate % pas != 0 ? 1 : 0);
            }
            // what was invoiced or suspended waits in the buffer for the period that ends in its month
            std::vector<TPastrat> pastrate;
            for (t2->Last(); !t2->IsEmpty() && !t2->Bof(); t2->Prior())
            {
                if (t2->Fields(sc::Facturat)->AsInteger() == 1 || t2->Fields(sc::Suspendat)->AsInteger() == 1)
                {
                    const TZi d = Desface(Data(t2->Fields(sc::DataStop)));
                    TPastrat p{d.An * 12 + d.Luna, {}};
                    for (int c = 1; c < t2->FieldCount(); ++c)
                        p.Valori.push_back(t2->Fields(c)->Value());
                    pastrate.push_back(std::move(p));
                }
                if (t2->RecNo() <= 1)
                    break;
            }
            // The filter limits this to the current location. It must follow the copying above, or
            // the invoice links would be lost.
            while (!t2->IsEmpty())
            {
                t2->Last();
                t2->Delete();
            }
            // lunaFact holds the last month of the previous period, 0 for a January start; adding
            // pas then gives the end of the next one.
            int anFact = an, lunaFact = luna - 1;
            if (tipPer == 1 && lunaFact >= pas)
                lunaFact -= int(lunaFact % pas);
            const int avans = int(std::trunc(h->Fields(hc::Avans)->AsFloat()));
            for (int64_t i = 1; i <= nrRate; ++i)
            {
                const int xAn = anFact, xLuna = lunaFact;
                lunaFact += int(pas);
                while (lunaFact > 12)
                {
                    ++anFact;
                    lunaFact -= 12;
                }
                uint16_t fa = 0, fl = 0;
                // For a period January to March, avans 1 bills in January, 2 in April, and other
                // values in March. The month can come out as 13 after a December, and
                // CalculeazaData receives it in that form.
                if (avans == 1)
                {
                    fa = uint16_t(xAn);
                    fl = uint16_t(xLuna + 1);
                }
                else if (avans == 2)
                {
                    fa = uint16_t(anFact);
                    fl = uint16_t(lunaFact + 1);
                }
                else
                {
                    fa = uint16_t(anFact);
                    fl = uint16_t(lunaFact);
                }
                dataFact = CalculeazaData(fa, fl, uint16_t(zi));
                t2->Append();
                t2->Fields(sc::IndexLocal)->SetAsLargeInt(i);
                t2->Fields(sc::CodContract2)->SetAsLargeInt(--cheie);
                // BagaContract2
                t2->Fields(sc::CodContract)->SetValue(h->Fields(hc::CodContract)->Value());
                // The invoice date is not allowed to fall before the contract starts.
                if (Zile(start) > Zile(dataFact))
                    dataFact = start;
                t2->Fields(sc::Data)->SetAsDateTime(dataFact);
                TDateTime prima = EncodeDate(uint16_t(an), uint16_t(luna), 1);
                if (Zile(start) > Zile(prima))
                    prima = start;
                TDateTime ultima =
                    EncodeDate(uint16_t(anFact), uint16_t(lunaFact), uint16_t(LastDayOfMonth(uint16_t(lunaFact),
                                                                                            uint16_t(anFact))));
                // The last period is cut at the contract's stop, as the first is raised to its
                // start, so price kinds by day or month fraction charge only the days covered.
                if (stop.Value() > 0 && Zile(stop) < Zile(ultima))
                    ultima = stop;
                t2->Fields(sc::DataStop)->SetAsDateTime(ultima);
                double suma = 0;
                for (TmpContract1->First(); !TmpContract1->Eof(); TmpContract1->Next())
                {
                    if (TmpContract1->Fields(lc::SediuLivrare)->AsLargeInt() != sediu)
                        continue;
                    double coef = 0;
                    int32_t zile = 0;
                    CoeficientZILE(prima, ultima, Data(TmpContract1->Fields(lc::DataStart)),
                                   Data(TmpContract1->Fields(lc::DataStop)),
                                   TmpContract1->Fields(lc::TipPret)->AsInteger(), coef, zile);
                    // Both percentages enter with their sign. Price 100, quantity 2, AdDim 10,
                    // ProcDisc -5 and coefficient 3 give 200 * 1.1 * 0.95 * 3 = 627.
                    suma += TmpContract1->Fields(lc::Pret)->AsFloat() * TmpContract1->Fields(lc::Cant)->AsFloat() *
                            (TmpContract1->Fields(lc::AdDim)->AsFloat() / 100 + 1) *
                            (TmpContract1->Fields(lc::ProcDisc)->AsFloat() / 100 + 1) * coef;
                }
                t2->Fields(sc::SediuLivrare)->SetAsLargeInt(sediu);
                t2->Fields(sc::Suma)->SetAsFloat(suma);
                const TZi u = Desface(ultima);
                // A kept row ending in the same month overwrites the new one except for its key,
                // so an invoiced amount survives a change of the lines. It is then removed from
                // the buffer, so what remains has found no period.
                for (auto p = pastrate.begin(); p != pastrate.end();)
                    if (p->Luna == u.An * 12 + u.Luna)
                    {
                        for (size_t c = 0; c < p->Valori.size(); ++c)
                            t2->Fields(int(c) + 1)->SetValue(p->Valori[c]);
                        p = pastrate.erase(p);
                    }
                    else
                        ++p;
                t2->Post();
                an = anFact;
                luna = lunaFact + 1;
                if (luna > 12)
                {
                    ++an;
                    luna = 1;
                }
            }
            // Kept rows whose month no longer ends a period are added on their own. After a change
            // from monthly to quarterly billing, an invoiced February has no match among periods
            // ending in March and June. Their old numbers may repeat until the renumbering below.
            for (const TPastrat &p : pastrate)
            {
                t2->Append();
                for (size_t c = 0; c < p.Valori.size(); ++c)
                    t2->Fields(int(c) + 1)->SetValue(p.Valori[c]);
                t2->Fields(sc::CodContract2)->SetAsLargeInt(--cheie);
                t2->Post();
            }
        }
        // This waits until the good locations are rebuilt, because the invoices are copied onto
        // their new rows.
        if (!toateBune)
            DistribuieIncorecte(h, t2, TmpContractSedii);
        TmpContractSedii->Last();
        while (!TmpContractSedii->IsEmpty())
        {
            Filtreaza(t2, "SEDIULIVRARE=" + IntToStr(TmpContractSedii->Fields(0)->AsLargeInt()));
            // Periods with no amount and no invoice go, and the renumbering that follows closes
            // the gaps they leave in IndexLocal.
            StergeDeLaCoada(t2, [](TDataSet *r)
                            { return r->Fields(sc::Suma)->AsFloat() == 0 && r->Fields(sc::Facturat)->AsInteger() == 0; });
            Numeroteaza(t2);
            if (TmpContractSedii->RecNo() <= 1)
                break;
            TmpContractSedii->Prior();
        }
    }
    catch (...)
    {
        // The error path restores the index and the controls too, so a failed run does not leave
        // the grid frozen.
        inchide();
        throw;
    }
    inchide();
}
