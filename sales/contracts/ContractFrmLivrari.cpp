// The delivery rows of a contract line: a daily, weekly or monthly schedule of the line's quantity, a row deleted,
// a line's selection toggled and the subscription's billing schedule made again.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"

#include <cmath>
#include <vector>

namespace
{
TDateTime Zi(const TDateTime &d)
{
    return TDateTime(std::floor(d.Value()));
}

// A date counts as present only if the field exists, is not null and is not the zero date.
bool Are(TField *f)
{
    return f && !f->IsNull() && f->AsDateTime().Value() != 0;
}
} // namespace

// Builds the delivery dates: Tip 0 takes every day with both ends included, 1 the weekdays ticked
// in Zile, 2 the month days ticked in Zile. Weekly dates come out grouped by weekday, not in
// calendar order. Any other Tip gives an empty list.
std::vector<TDateTime> TFrmContract::DateGraficLivrare(int Tip, const TDateTime &Start, const TDateTime &Stop,
                                                       const std::vector<bool> &Zile)
{
    std::vector<TDateTime> d;
    const double s = std::floor(Start.Value()), e = std::floor(Stop.Value());
    if (Tip == 0)
        for (double z = s; z <= e; z += 1)
            d.push_back(TDateTime(z));
    else if (Tip == 1)
    {
        // Monday first; the start date's week, or the next one when the weekday is already past
        const int zi = DayOfTheWeek(TDateTime(s)); // 1 Monday .. 7 Sunday
        for (int w = 0; w < 7 && w < int(Zile.size()); ++w)
            if (Zile[size_t(w)])
            {
                // Finds the first such weekday not before the start. From a Wednesday (zi 3),
                // Monday (w 0) falls at s - 2 and moves to s + 5, while Wednesday (w 2) gives s
                // itself.
                double z = s - (zi - 1) + w;
                if (z < s)
                    z += 7;
                d.push_back(TDateTime(z));
                for (z += 7; z <= e; z += 7)
                    d.push_back(TDateTime(z));
            }
    }
    else if (Tip == 2)
    {
        int y = 0, m = 0, x = 0, y2 = 0, m2 = 0;
        DecodeDate(TDateTime(s), y, m, x);
        DecodeDate(TDateTime(e), y2, m2, x);
        // Months are compared as year * 12 + month, so a period from November to February runs
        // through the year end.
        for (int an = y, luna = m; an * 12 + luna <= y2 * 12 + m2; luna == 12 ? (luna = 1, ++an) : ++luna)
        {
            const int ultima = DaysInAMonth(an, luna);
            // One mark per day of the month, with slot 0 unused, so a day reached through two
            // ticks still gives a single date.
            std::vector<bool> ia(size_t(ultima + 1), false);
            for (int z = 1; z <= ultima && z <= int(Zile.size()); ++z)
                if (Zile[size_t(z - 1)])
                    ia[size_t(z)] = true;
            // The 31st tick stands for the month's last day: in February 2023 it marks the 28th.
            if (Zile.size() >= 31 && Zile[30])
                ia[size_t(ultima)] = true;
            if (Zile.size() >= 30 && Zile[29])
                ia[size_t(ultima - 1)] = true;
            for (int z = 1; z <= ultima; ++z)
                if (ia[size_t(z)])
                {
                    const double v = EncodeDate(an, luna, z).Value();
                    // The first and last months are usually partial; days outside the period are
                    // dropped here.
                    if (v >= s && v <= e)
                        d.push_back(TDateTime(v));
                }
        }
    }
    return d;
}

void TFrmContract::TipGraficAfterChange(TObject *)
{
    const int t = TipGrafic ? TipGrafic->ItemIndex() : -1;
    ZileS->SetVisible(t == 1);
    ZileL->SetVisible(t == 2);
}

// Replaces the delivery rows of the current line with a new schedule that shares its quantity
// equally over the dates. The user's consent and a chosen mode are needed before anything is
// deleted.
void TFrmContract::BGenClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1, *h = m->Contract;
    if (!l->Active() || l->IsEmpty())
        return;
    if (!Mesaj("Refac grafic de livrare?", 3, true))
        return;
    const int tip = TipGrafic->ItemIndex();
    if (tip < 0)
    {
        Mesaj("Alege modul de generare", 1, false);
        return;
    }
    if (!r->Active())
        r->Open();
    r->DisableControls();
    try
    {
        const int64_t index = l->Fields(lc::IndexLocal)->AsLargeInt();
        // A second cursor with the filter off reaches all the delivery rows, so the line's own are
        // picked out by IndexLocal.
        TMemTable k;
        k.CloneCursor(*m->Contract1);
        k.SetFiltered(false);
        for (k.Last(); !k.IsEmpty() && !k.Bof();)
            if (k.Fields(lc::IndexLocal)->AsLargeInt() == index)
            {
                k.Delete();
                // Deleting the bottom row can leave the cursor past the end; it is put back on the
                // new last row so the walk up can continue.
                if (!k.IsEmpty() && k.Eof())
                    k.Last();
            }
            else
                k.Prior();
        // the first row, which Prior stops on
        if (!k.IsEmpty())
        {
            k.First();
            if (k.Fields(lc::IndexLocal)->AsLargeInt() == index)
                k.Delete();
        }
        const double tot = l->Fields(lc::Cant)->AsFloat();
        const bool perioadaLinie = !l->Fields(10)->IsNull() && l->Fields(10)->AsInteger() != 0;
        TField *ls = l->FindField("DataStart"), *le = l->FindField("DataStop");
        // Each end of the period is chosen separately: a line with its own period but only a start
        // date still takes its stop from the contract header.
        const TDateTime start = perioadaLinie && Are(ls) ? ls->AsDateTime() : h->FieldByName("DATASTART")->AsDateTime();
        const TDateTime stop = perioadaLinie && Are(le) ? le->AsDateTime() : h->FieldByName("DATASTOP")->AsDateTime();
        std::vector<bool> zile;
        TCheckListBox *c = tip == 1 ? ZileS : ZileL;
        if (tip != 0)
            for (int i = 0; i < c->Items()->Count(); ++i)
                zile.push_back(c->Checked(i));
        const std::vector<TDateTime> date = DateGraficLivrare(tip, Zi(start), Zi(stop), zile);
        if (!date.empty())
        {
            const double nr = double(date.size());
            const double cota = QlvRoundZecimale(tot / nr, l->Fields(lc::UMSec)->AsLargeInt(), false, KConst);
            // Whatever rounding leaves over goes to the last delivery, so the rows add up to the
            // line's quantity. With shares rounded to two decimals, 100 over 3 dates gives 33.33,
            // 33.33 and 33.34.
            const double rest = tot - cota * nr;
            for (size_t i = 0; i < date.size(); ++i)
            {
                r->Append();
                r->Fields(lc::DataLivr)->SetAsDateTime(date[i]);
                r->Fields(lc::Cant)->SetAsFloat(i + 1 == date.size() ? cota + rest : cota);
                r->Post();
            }
        }
    }
    catch (...)
    {
        // The controls and the remaining quantity are restored on failure too, before the error
        // goes on to the caller.
        r->EnableControls();
        SetRest();
        throw;
    }
    r->EnableControls();
    SetRest();
}

void TFrmContract::QlvDBButton8Click(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *r = m->Contract1, *l = m->ContractL;
    if (!r->Active() || r->IsEmpty())
        return;
    // A pending row is posted first so that the count below works on stored rows.
    if (r->State() == dsEdit || r->State() == dsInsert)
        r->Post();
    auto doc = [r](const char *c)
    {
        TField *f = r->FindField(c);
        return f && !f->IsNull() && f->AsLargeInt() > 0;
    };
    // A row tied to any of these three documents cannot be deleted.
    if (doc("CodIntr") || doc("CodIes") || doc("CodAE"))
        return;
    // the last row of a line stays
    const int64_t index = l->Active() && !l->IsEmpty() ? l->Fields(lc::IndexLocal)->AsLargeInt() : 0;
    TMemTable k;
    k.CloneCursor(*m->Contract1);
    k.SetFiltered(false);
    // Counts the line's rows without the filter, so rows hidden from view also count towards
    // keeping at least one.
    int randuri = 0;
    for (k.First(); !k.Eof(); k.Next())
        if (k.Fields(lc::IndexLocal)->AsLargeInt() == index)
            ++randuri;
    if (randuri > 1)
        r->Delete();
}

void TFrmContract::SelectLinie()
{
    TDataSet *l = Modul()->ContractL;
    if (!l->Active() || l->IsEmpty())
        return;
    if (l->State() != dsEdit && l->State() != dsInsert)
        l->Edit();
    // A value of 1 becomes 0 and anything else becomes 1. The line is left in edit, for the caller
    // or the user to post.
    l->Fields(lc::Sel)->SetAsInteger(l->Fields(lc::Sel)->AsInteger() == 1 ? 0 : 1);
}

void TFrmContract::BGrafAbonClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    l->SetFiltered(false);
    try
    {
        // The generator walks its own cursor over the unfiltered lines, so the one behind the grid
        // is not moved by it.
        TMemTable linii;
        linii.CloneCursor(*m->ContractL);
        linii.SetFiltered(false);
        GenerareGraficAbon(m->Contract, &linii, m->Contract2, m->ContractSedii);
    }
    catch (...)
    {
        l->First();
        m->GraficInvalid = false;
        throw;
    }
    l->First();
    m->GraficInvalid = false;
}
