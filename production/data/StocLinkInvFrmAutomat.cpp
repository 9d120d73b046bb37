// The resolver's automatic placing: which group of positions can cover the quantity, then the takes in receipt
// order (first in first out, or last in first out as the accounting type keeps it), then the write-back.
#include "production/data/StocLinkInvFrm.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/Rotunjiri.h"
#include "nomenclatures/IOArtDB.h"
#include "session/ConstGlobals.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <memory>

namespace
{
double NrStoc(TDataSet *d, const char *Camp)
{
    return d->FieldByName(Camp)->AsFloat();
}
// Zero gives 1.0, so the result can be used as a factor.
double SemnulLui(double v)
{
    return v < 0 ? -1.0 : 1.0;
}
// Months are counted on one scale, year * 12 + month, so they compare across a year's end:
// December 2023 gives 24288 and January 2024 gives 24289.
int32_t LunaAbs(TDateTime d)
{
    int a = 0, l = 0, z = 0;
    DecodeDate(d, a, l, z);
    return int32_t(a) * 12 + l;
}
// Switches the filter off when the scope ends, early returns included. It does not bring back a
// filter that was set before.
struct FiltruOprit
{
    TDataSet *d;
    ~FiltruOprit() { d->SetFiltered(false); }
};
void PuneFiltru(TDataSet *d, const String &f)
{
    d->SetFilter(f);
    d->SetFiltered(true);
}
} // namespace

// Without KLivrariUlterioare a receipt dated after DataFacturarii is out. With it the month
// decides: for an invoice of 10 March, a receipt of 25 March passes and one of 1 April does not.
bool TStocLinkInventar::Eligibil() const
{
    const TDateTime intrat = ViewSToc->FieldByName("INTRATLA")->AsDateTime();
    if (!KLivrariUlterioare)
        return !(intrat > DataFacturarii);
    return LunaAbs(intrat) <= LunaAbs(DataFacturarii);
}

double TStocLinkInventar::Disponibil() const
{
    return NrStoc(ViewSToc, "STOC") - NrStoc(ViewSToc, "STOCREZERVATALTII");
}

// Takes from the current row what it can cover and lowers q by it; the written value carries the
// sign of q. With q = -10 and Disp = 4 the row gets -4 and q goes on as -6; with Disp = 12 it gets
// -10 and q becomes 0.
void TStocLinkInventar::Ia(double &q, double Disp, const char *Camp)
{
    if (std::fabs(q) <= Disp)
    {
        ScriePreluat(Camp, q);
        q = 0;
        DeStins = 0;
    }
    else
    {
        const double s = SemnulLui(q);
        DeStins -= s * Disp;
        q -= s * Disp;
        ScriePreluat(Camp, SemnulLui(q) * Disp);
    }
    // Read after ScriePreluat, so the sum includes the row just written.
    DifUM1 += NrStoc(ViewSToc, "PRELUATUM1");
}

void TStocLinkInventar::IaInUM(double &q)
{
    Ia(q, Disponibil(), "PRELUAT");
}

void TStocLinkInventar::IaInUM1(double &q1)
{
    // only positions without main-unit stock are taken in the first alternative unit
    Ia(q1, NrStoc(ViewSToc, "STOCUM1"), "PRELUATUM1");
}

// The type of the first row is filtered in a clone, and equal counts mean that the view holds that
// type alone. The clone's filter leaves the view's rows as they are.
bool TStocLinkInventar::TipContabilUnic()
{
    ViewSToc->First();
    const int64_t tip = ViewSToc->FieldByName("CODIOART")->AsLargeInt();
    TMemTable clona(nullptr);
    clona.CloneCursor(*ViewSToc, true);
    TMemTable *c = &clona;
    PuneFiltru(c, "CodIOArt = " + IntToStr(tip));
    return c->RecordCount() == ViewSToc->RecordCount();
}

double TStocLinkInventar::SumaEligibile(bool InUM1)
{
    double s = 0;
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        if (!Eligibil())
            continue;
        if (!InUM1)
            s += Disponibil();
        else if (NrStoc(ViewSToc, "STOC") == 0)
            s += NrStoc(ViewSToc, "STOCUM1");
    }
    return s;
}

// Tells which way can cover the quantity and writes nothing itself: 1 a single position, 2 one
// common accounting type, 3 TipGestImplicit, 4 TipImplicit, 5 emptying the positions without
// main-unit stock, 0 none. RezolvaAutomat switches on the result.
int TStocLinkInventar::PotRezolva(int64_t TipImplicit, int64_t TipGestImplicit, double CantDeStins,
                                  double CantDeStinsUM1)
{
    if (ViewSToc->IsEmpty())
        return 0;
    const bool doarUM1 = CantDeStins == 0 && CantDeStinsUM1 != 0;
    if (doarUM1)
    {
        PuneFiltru(ViewSToc, "Stoc = 0");
        FiltruOprit f{ViewSToc};
        double s = 0;
        for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
            s += NrStoc(ViewSToc, "STOCUM1");
        // Rounded to 7 decimals so that float residue does not break the match: stocks of 5 and 7
        // fit a quantity of -12.
        if (QlvRound(s, 7) == -QlvRound(CantDeStinsUM1, 7))
            return 5;
    }
    if (ViewSToc->RecordCount() == 1)
    {
        ViewSToc->First();
        if (CantDeStins != 0 && std::fabs(CantDeStins) <= Disponibil())
            return 1;
        if (doarUM1 && NrStoc(ViewSToc, "STOC") == 0 && NrStoc(ViewSToc, "STOCUM1") >= std::fabs(CantDeStinsUM1))
            return 1;
    }
    if (TipContabilUnic())
    {
        if (CantDeStins != 0 && SumaEligibile(false) >= std::fabs(CantDeStins))
            return 2;
        if (doarUM1 && SumaEligibile(true) >= std::fabs(CantDeStinsUM1))
            return 2;
    }
    if (CantDeStins == 0)
        return 0;
    {
        PuneFiltru(ViewSToc, "CodIOArt = " + IntToStr(TipGestImplicit));
        FiltruOprit f{ViewSToc};
        if (ViewSToc->IsEmpty())
            return 0;
        if (SumaEligibile(false) >= std::fabs(CantDeStins))
            return 3;
    }
    PuneFiltru(ViewSToc, "CodIOArt = " + IntToStr(TipImplicit));
    FiltruOprit f{ViewSToc};
    if (!ViewSToc->IsEmpty() && SumaEligibile(false) >= std::fabs(CantDeStins))
        return 4;
    return 0;
}

// MG 2 walks the IntratLa order backwards, other values forwards, until q is used up. With free
// stocks 4, 3 and 8 and q = -10 the takes are -4, -3, -3 forwards and -8, -2 backwards.
bool TStocLinkInventar::Parcurge(int32_t MG, bool InUM1, double &q)
{
    ViewSToc->SetIndexName("IntratLa");
    const bool invers = MG == 2;
    if (invers)
        ViewSToc->Last();
    else
        ViewSToc->First();
    while (q != 0 && !(invers ? ViewSToc->Bof() : ViewSToc->Eof()))
    {
        if (Eligibil())
        {
            if (!InUM1)
                IaInUM(q);
            else if (NrStoc(ViewSToc, "STOC") == 0)
                IaInUM1(q);
        }
        if (invers)
            ViewSToc->Prior();
        else
            ViewSToc->Next();
    }
    return q == 0;
}

bool TStocLinkInventar::Echilibreaza()
{
    ViewSToc->SetFiltered(false);
    double s = 0;
    for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
    {
        const double stoc = NrStoc(ViewSToc, "STOC");
        // Each row is set to minus its own stock, which adds up to nothing when, say, stocks of 5
        // and -5 cancel out; then the result is written back.
        ScriePreluat("PRELUAT", -stoc);
        s += stoc;
    }
    if (QlvRound(s, 7) != 0)
        return false;
    RescrieRezolvari();
    return true;
}

bool TStocLinkInventar::RezolvaAutomat(int64_t TipImplicit, int64_t TipGestImplicit, double CantDeStins,
                                       double CantDeStinsUM1, double /*CantDeStinsUM2*/)
{
    DifUM1 = 0;
    if (ModInventar() && DeStins == 0 && DeStinsUM1 == 0 && DeStinsUM2 == 0)
        return Echilibreaza();
    const int tip = PotRezolva(TipImplicit, TipGestImplicit, CantDeStins, CantDeStinsUM1);
    const TAnLuna luna = AnLunaLucru();
    bool rezolvat = false;
    switch (tip)
    {
    case 1:
    {
        ViewSToc->First();
        // A reference to the parameter's local copy, so the address test below tells which unit is
        // being taken.
        double &q = CantDeStins != 0 ? CantDeStins : CantDeStinsUM1;
        // PotRezolva compares just the quantity for a single position, so the date is tested here;
        // a row that fails leaves q as it is and the result false.
        if (Eligibil())
        {
            if (&q == &CantDeStins)
                IaInUM(q);
            else
                IaInUM1(q);
        }
        rezolvat = q == 0;
        break;
    }
    case 2:
    {
        ViewSToc->First();
        const int32_t mg = GetMGIOArt(ViewSToc->FieldByName("CODIOART")->AsLargeInt(), luna.An, luna.Luna);
        rezolvat = CantDeStins != 0 ? Parcurge(mg, false, CantDeStins) : Parcurge(mg, true, CantDeStinsUM1);
        break;
    }
    case 3:
    case 4:
    {
        const int64_t t = tip == 3 ? TipGestImplicit : TipImplicit;
        PuneFiltru(ViewSToc, "CodIOArt = " + IntToStr(t));
        FiltruOprit f{ViewSToc};
        rezolvat = Parcurge(GetMGIOArt(t, luna.An, luna.Luna), false, CantDeStins);
        break;
    }
    case 5:
    {
        PuneFiltru(ViewSToc, "Stoc = 0");
        FiltruOprit f{ViewSToc};
        for (ViewSToc->First(); !ViewSToc->Eof(); ViewSToc->Next())
            ScriePreluat("PRELUATUM1", -NrStoc(ViewSToc, "STOCUM1"));
        DifUM1 = CantDeStinsUM1;
        rezolvat = true;
        break;
    }
    default:
        return false;
    }
    if (rezolvat)
        RescrieRezolvari();
    return rezolvat;
}
