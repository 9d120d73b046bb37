// The leasing page of the contract window: the instalment schedule (down payment, grace months, instalments with
// their interest and the residual value) regenerated after the last invoiced row, its running totals, the down
// payment and balance still financed, the contract's accounting line and the invoiced marks set by hand.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/ControaleDoc.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvDataPanel.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

using doccontrole::Suma;
using intrarifrm::Buton;
using intrarifrm::Eticheta;
using intrarifrm::Panou;

namespace
{
// Kinds of a leasing schedule row by its DataStop marker.
constexpr double MarcajAvans = 1, MarcajRezidual = 9999;

// DataStop does two jobs: a small number tells the kind of row, while an instalment holds its real
// due date, a far larger day count such as 45292 for 1 January 2024. An empty field reads as 0,
// which is no special kind.
double MarcajLeasing(TDataSet *r)
{
    return r->Fields(sc::DataStop)->IsNull() ? 0 : r->Fields(sc::DataStop)->AsFloat();
}
bool RandAvans(TDataSet *r)
{
    return MarcajLeasing(r) == MarcajAvans;
}
// Grace rows are numbered from 2 upward, so the marker leaves room for 98 of them before it
// reaches 100.
bool RandGratie(TDataSet *r)
{
    const double m = MarcajLeasing(r);
    return m > 1 && m < 100;
}
// Decimals appear only where there are some: 1500 shows none and 12.5 shows one.
String NumarRate(double v)
{
    return FormatFloat("#,##0.##", v);
}
} // namespace

// Builds the page's panel, then wires its buttons, the edit buttons of the two grids and the two
// hooks. GLeasing and GContabilizare must exist by then. The amount boxes start empty and are
// filled by ArataTotaluriRate and CalculSold.
void TFrmContract::CreeazaLeasing()
{
    PLeasing = Panou(this, PCliL2, "PLeasing", String(), 0, 0, 990, 90, alTop);
    QlvDBButton3 = Buton(this, PLeasing, "QlvDBButton3", "Grafic de rate", 4, 4, 110);
    BAddContaLeas = Buton(this, PLeasing, "BAddContaLeas", "Generare linie contabilizare", 118, 4, 200);
    Eticheta(this, PLeasing, "LTotaluri", "Total transe / dob. / asig. / rate", 4, 36, 180);
    TSuma = Suma(this, PLeasing, "TSuma", 190, 34, 90);
    TDobanda = Suma(this, PLeasing, "TDobanda", 284, 34, 80);
    TAsig = Suma(this, PLeasing, "TAsig", 368, 34, 70);
    TTotalRata = Suma(this, PLeasing, "TTotalRata", 442, 34, 90);
    Eticheta(this, PLeasing, "LAvans", "Avans", 4, 64, 40);
    LMonedaAv = Eticheta(this, PLeasing, "LMonedaAv", "Lei", 48, 64, 30);
    AvansV = Suma(this, PLeasing, "AvansV", 80, 62, 90);
    LLeiLeasAv = Eticheta(this, PLeasing, "LLeiLeasAv", "Lei", 174, 64, 30);
    Eticheta(this, PLeasing, "LSold", "Sold", 230, 64, 30);
    SoldLei = Suma(this, PLeasing, "SoldLei", 264, 62, 90);
    LMonedaL = Eticheta(this, PLeasing, "LMonedaL", "Lei", 358, 64, 30);
    SoldV = Suma(this, PLeasing, "SoldV", 392, 62, 90);
    LLeiLeas = Eticheta(this, PLeasing, "LLeiLeas", "Lei", 486, 64, 30);
    QlvDBButton3->OnClick = [this](TObject *s) { QlvDBButton3Click(s); };
    BAddContaLeas->OnClick = [this](TObject *s) { BAddContaLeasClick(s); };
    GLeasing->OnEditButtonClick = [this](TObject *s) { GLeasingEditButtonClick(s); };
    GContabilizare->OnEditButtonClick = [this](TObject *s) { GContabilizareEditButtonClick(s); };
    // Asks for one header field in a small panel. QlvDBButton3Click does not use the result but
    // reads the field again, so a cancelled question simply leaves it empty.
    CereValoareAntet = [this](const String &Camp, const String &Text)
    {
        return TQlvDataPanelFrm::Execute(this, MainSource(), Camp, Text, {}, 100, 100, "Leasing", nullptr, false,
                                         false, false, String(), nullptr, false) == 1;
    };
    // Tells whether an input document with this code still exists; ComutaFacturatLeasing uses it
    // to decide if a mark may be changed.
    ExistaFactIntr = [](int64_t Cod)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText("SELECT codintr FROM <OWNER>.intrari WHERE CodIntr = " + IntToStr(Cod));
        q.Open();
        return !q.IsEmpty();
    };
}

// The schedule's and the accounting rows' columns wide enough for a date and an amount.
void TFrmContract::LatimiLeasing()
{
    for (TQlvDBGrid *g : {GLeasing, GContabilizare})
        for (auto &[camp, c] : FColoane[g])
            c->SetWidth(camp == "INDEXLOCAL" || camp == "TIPLINIE" || camp == "FACTURAT" ? 50 : 80);
}

// ---- the schedule

double TFrmContract::RataLunara() const
{
    TDataSet *h = Antet();
    const double r = h->Fields(hc::Dobanda)->AsFloat() / 100;
    const int64_t tip = h->Fields(hc::TipDobanda)->AsLargeInt();
    // The result is a fraction, not a percentage. At 12 percent a year, types 1 and 3 count 30.5
    // days of a 360-day year and give about 0.010167, while the others give 0.12 / 12 = 0.01.
    return tip == 1 || tip == 3 ? r * 30.5 / 360 : r / 12;
}

double TFrmContract::SoldFinantat() const
{
    TDataSet *h = Antet();
    // For a value of 10000 and a down payment of 2000 the balance is 8000; a separate residual of
    // 1000 lowers it to 7000. A residual that is not separate stays in the balance and is paid
    // through the instalments.
    double b = h->Fields(hc::Valoare)->AsFloat() - h->Fields(hc::Avans)->AsFloat();
    if (h->Fields(hc::RezidualaSeparat)->AsLargeInt() == 1)
        b -= h->Fields(hc::Reziduala)->AsFloat();
    return b;
}

namespace
{
// Sum over i = 1..n of (1 + r)^(i - 1).
double SumaFactoriLeasing(double r, int64_t n)
{
    // With r 0.01 and n 3 the sum is 1 + 1.01 + 1.0201 = 3.0301. Adding term by term also works
    // for a zero rate, where the result is n. For n below 1 it is 0, which the callers test before
    // dividing.
    double s = 0, f = 1;
    for (int64_t i = 1; i <= n; ++i)
    {
        s += f;
        f *= 1 + r;
    }
    return s;
}
} // namespace

// Gives the interest of instalment IndexRata, counted from 1. Each call starts again from the full
// financed balance and keeps no state, so instalments can be asked for in any order.
double TFrmContract::GetDobanda(int32_t IndexRata)
{
    TDataSet *h = Antet();
    const int64_t n = h->Fields(hc::NrLuni)->AsLargeInt();
    if (n < 1)
        return 0;
    double b0 = SoldFinantat();
    const double r = RataLunara();
    const int64_t tip = h->Fields(hc::TipDobanda)->AsLargeInt();
    const bool anuitate = tip == 3 || tip == 4;
    const double s = SumaFactoriLeasing(r, n);
    // For an annuity b is the whole monthly payment, since r * s + 1 equals (1 + r)^n: 1000 over 3
    // months at 0.01 gives about 340.02. Otherwise b is only the equal share of principal.
    const double b = anuitate ? (s == 0 ? 0 : b0 * (r * s + 1) / s) : b0 / double(n);
    // SoldFinantat has taken a separate residual off the balance, so it is added back wherever
    // interest is worked out, as it stays owed until the end.
    const double rez = h->Fields(hc::RezidualaSeparat)->AsLargeInt() == 1 ? h->Fields(hc::Reziduala)->AsFloat() : 0;
    double dob = 0;
    switch (h->Fields(hc::CalcDobanda)->AsLargeInt())
    {
    case 1:
        // Interest on the falling balance. The earlier instalments are replayed, and an annuity
        // repays only what its payment leaves after interest. With equal shares, 1200 over 12
        // months at 0.01 has 1000 left at the third instalment, so its interest is 10.
        for (int32_t i = 1; i < IndexRata; ++i)
            b0 -= anuitate ? b - QlvRound(r * b0, 2) : b;
        dob = r * (b0 + rez);
        break;
    case 2:
    {
        // The average of the monthly interests, the same for all instalments. With equal shares,
        // 1200 over 12 months at 0.01 gives 12, 11 and so on down to 1, which averages 6.5.
        double suma = 0;
        for (int64_t i = 0; i < n; ++i)
        {
            suma += r * (b0 + rez);
            b0 -= b;
        }
        dob = suma / double(n);
        break;
    }
    case 3:
        // Interest on the starting balance each month, whatever has been repaid: 1200 at 0.01
        // stays at 12.
        dob = r * (b0 + rez);
        break;
    default:
        dob = 0;
    }
    return QlvRound(dob, 2);
}

double TFrmContract::RataFixa()
{
    TDataSet *h = Antet();
    const int64_t n = h->Fields(hc::NrLuni)->AsLargeInt();
    const double r = RataLunara(), s = SumaFactoriLeasing(r, n);
    double rata = s == 0 ? 0 : SoldFinantat() * (r * s + 1) / s;
    if (h->Fields(hc::RezidualaSeparat)->AsLargeInt() == 1)
        rata += h->Fields(hc::Reziduala)->AsFloat() * r;
    return rata;
}

// The result is not rounded; the caller rounds when it shares the interest over the grace rows.
double TFrmContract::GetDobandaGratie(double Sold)
{
    return Sold * RataLunara();
}

// Rebuilds the open part of the schedule and keeps the rows up to the last invoiced one. What the
// kept rows already cover is taken off first, then come the down payment, grace rows, instalments
// and residual, in that order, because they share one running month. The header is put in edit
// state and not posted here.
void TFrmContract::QlvDBButton3Click(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet(), *g = m->Contract2;
    const double v = h->Fields(hc::Valoare)->AsFloat();
    DSuma = DDobanda = DTotalRata = 0;
    if (v <= 0)
        return;
    const double avans = h->Fields(hc::Avans)->AsFloat();
    if (avans > v)
    {
        Mesaj("Avans mai mare decat valoarea contractului", 1, false);
        return;
    }
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    // 3-4: every question first
    if (h->Fields(hc::DataDoc)->IsNull() && CereValoareAntet)
        CereValoareAntet("DATADOC", "Data contract");
    if (h->Fields(hc::DataStart)->IsNull() && CereValoareAntet)
        CereValoareAntet("DATASTART", "Data start");
    bool start = !h->Fields(hc::DataStart)->IsNull() && h->Fields(hc::DataStart)->AsDateTime().Value() > 0;
    int an = 0, luna = 0, zi = 0;
    if (start)
        DecodeDate(h->Fields(hc::DataStart)->AsDateTime(), an, luna, zi);
    else
        Mesaj("Introdu data de start a contractului...", 0, false);
    if (h->Fields(hc::ZiFact)->AsLargeInt() == 0 && CereValoareAntet)
        CereValoareAntet("ZIFACT", "Zi scadenta");
    const int64_t ziFact = h->Fields(hc::ZiFact)->AsLargeInt();
    if (ziFact == 0)
        Mesaj("Introdu zi scadenta...", 0, false);
    // This test stands after the questions and before the first delete, so a missing date or due
    // day leaves the existing schedule untouched.
    if (h->Fields(hc::DataDoc)->IsNull() || !start || ziFact == 0)
        return;

    if (!g->Active())
        g->Open();
    // Has to run after the row's amounts are set and before Post, since it reads them back from
    // the fields.
    auto total = [](TDataSet *r)
    {
        r->Fields(sc::Total)->SetAsFloat(r->Fields(sc::Suma)->AsFloat() + r->Fields(sc::Dobanda)->AsFloat() +
                                         r->Fields(sc::Asigurare)->AsFloat());
    };
    // 5. the open tail goes, back to the last invoiced row
    g->Last();
    // Stops at the last row with a document code. An open row that stands before an invoiced one
    // is therefore kept and counted below.
    while (!g->IsEmpty() && g->Fields(sc::CodDoc)->AsLargeInt() == 0)
    {
        g->Delete();
        g->Last();
    }
    // 6. what the kept rows hold
    int64_t k = 0, kg = 0;
    double a0 = 0, ig = 0, c0 = 0;
    for (g->First(); !g->Eof(); g->Next())
    {
        if (RandAvans(g))
        {
            a0 += g->Fields(sc::Suma)->AsFloat();
            continue;
        }
        // k counts the kept rows other than the down payment, grace rows included, and kg the
        // grace rows alone, so k - kg is the number of instalments kept.
        ++k;
        if (RandGratie(g))
        {
            ++kg;
            ig += g->Fields(sc::Dobanda)->AsFloat();
        }
        else
            c0 += g->Fields(sc::Suma)->AsFloat();
    }
    const TDateTime dataDoc = h->Fields(hc::DataDoc)->AsDateTime();
    // 7. the down payment not yet on the schedule
    const double ad = avans - a0;
    // Only the difference is written: with a down payment of 2000 and 1500 already on kept rows,
    // the new row holds 500. If the down payment was lowered below what is kept, the row is
    // negative.
    if (ad != 0)
    {
        g->Append();
        g->Fields(sc::Data)->SetAsDateTime(dataDoc);
        g->Fields(sc::Suma)->SetAsFloat(ad);
        g->Fields(sc::DataStop)->SetAsDateTime(TDateTime(MarcajAvans));
        g->Fields(sc::Dobanda)->SetAsFloat(0);
        total(g);
        g->Post();
    }
    // 8. grace interest on the whole financed value: a kept, invoiced down payment makes Ad 0 but finances nothing
    // more, so the base is the value less the down payment whatever was kept
    const int64_t gratie = h->Fields(hc::LuniGratie)->AsLargeInt();
    const double baza = gratie == 0 ? 0 : v - avans;
    // Interest of the whole grace period, kept months included: 3 months on 8000 at 0.01 make 240.
    // It is 0 when the contract grants grace without interest.
    const double igTotal =
        h->Fields(hc::GratieFaraDob)->AsLargeInt() != 1 ? double(gratie) * GetDobandaGratie(baza) : 0;
    // 9. the first due date falls in the start month when the start is on or before the due day
    if (zi <= ziFact)
        --luna;
    // The month counter stands one before the next row and is raised before each call. With due
    // day 15, a start on 10 March sets it to 2 and the first row falls on 15 March; a start on 20
    // March leaves it at 3 and gives 15 April. The year stays that of the start, so months past 12
    // are left to CalculeazaData.
    auto scadenta = [&](int lunaNoua)
    {
        uint16_t a = uint16_t(an), l = uint16_t(lunaNoua);
        const TDateTime d = CalculeazaData(a, l, uint16_t(ziFact));
        return d;
    };
    // 10. grace rows, after the grace months kept: they are not written again on the months those hold
    int lunaCurenta = luna + int(kg);
    for (int64_t i = kg + 1; i <= gratie; ++i)
    {
        g->Append();
        ++lunaCurenta;
        const TDateTime d = scadenta(lunaCurenta);
        // The marker is i + 1 because 1 already means the down payment; the first grace row gets
        // 2, which RandGratie recognises.
        g->Fields(sc::DataStop)->SetAsDateTime(TDateTime(double(i + 1)));
        g->Fields(sc::Suma)->SetAsFloat(0);
        g->Fields(sc::Data)->SetAsDateTime(d);
        // The interest not yet on kept rows is split evenly over the remaining ones: of 240 with
        // 80 kept, two rows get 80 each. Inside the loop gratie is above kg, so the divisor is
        // never zero.
        g->Fields(sc::Dobanda)->SetAsFloat(QlvRound((igTotal - ig) / double(gratie - kg), 2));
        total(g);
        g->Post();
    }
    // 11. the instalments still to write
    const bool separat = h->Fields(hc::RezidualaSeparat)->AsLargeInt() == 1;
    const double rezidual = h->Fields(hc::Reziduala)->AsFloat();
    // kept grace rows are no instalments: counting them would drop one instalment per grace month kept
    const int64_t nRate = h->Fields(hc::NrLuni)->AsLargeInt() - (k - kg);
    // Principal still to spread: 10000 less 1400 on kept instalments, 2000 down payment and a
    // separate residual of 1000 leaves 5600. With 8 instalments left, each one takes 700.
    const double deFinantat = v - c0 - avans - (separat ? rezidual : 0);
    double c = nRate > 0 ? deFinantat / double(nRate) : 0;
    // A contract without a foreign currency gets rate 1.
    if (h->Fields(hc::Moneda)->AsLargeInt() == 0)
        h->Fields(hc::Curs)->SetAsFloat(1);
    // Equal instalments are rounded to whole units; rest collects the difference, which goes on
    // the last row.
    c = QlvRound(c, 0);
    double rest = deFinantat;
    // 12. after the kept rows (their grace months already counted)
    lunaCurenta += int(k - kg);
    // 13.
    const int64_t tip = h->Fields(hc::TipDobanda)->AsLargeInt();
    const double asig = QlvRound(h->Fields(hc::AsigAnual)->AsFloat() / 12, 2);
    for (int32_t i = 1; i <= nRate; ++i)
    {
        g->Append();
        ++lunaCurenta;
        const TDateTime d = scadenta(lunaCurenta);
        const double dob = GetDobanda(i);
        // An annuity's principal is the constant payment less this month's interest, so it grows
        // as the interest falls. Other types repay the rounded equal share.
        const double suma = tip == 3 || tip == 4 ? RataFixa() - dob : c;
        g->Fields(sc::Suma)->SetAsFloat(suma);
        g->Fields(sc::Asigurare)->SetAsFloat(asig);
        // Reads the amount back from the field, so rest follows what the row really holds.
        rest -= g->Fields(sc::Suma)->AsFloat();
        g->Fields(sc::Data)->SetAsDateTime(d);
        g->Fields(sc::Dobanda)->SetAsFloat(dob);
        g->Fields(sc::DataStop)->SetAsDateTime(d);
        total(g);
        g->Post();
    }
    // 14. what rounding left lands on the last row written
    if (rest != 0 && !g->IsEmpty())
    {
        g->Edit();
        // 1000 over 3 instalments gives three of 333, and the remaining 1 makes the last one 334.
        // The row's total has to be worked out again afterwards.
        g->Fields(sc::Suma)->SetAsFloat(g->Fields(sc::Suma)->AsFloat() + rest);
        total(g);
        g->Post();
    }
    // 15. the residual value
    if (rezidual > 0)
    {
        g->Append();
        ++lunaCurenta;
        g->Fields(sc::Data)->SetAsDateTime(scadenta(lunaCurenta));
        g->Fields(sc::DataStop)->SetAsDateTime(TDateTime(MarcajRezidual));
        // A residual that is not separate is already inside the instalments, so its row gets the
        // date and marker but no amount; writing it again would count it twice.
        if (separat)
        {
            g->Fields(sc::Suma)->SetAsFloat(rezidual);
            g->Fields(sc::Dobanda)->SetAsFloat(rezidual * RataLunara());
        }
        total(g);
        g->Post();
    }
    PuneRate();
}

void TFrmContract::ArataTotaluriRate()
{
    // The grand total is rebuilt from its three parts, so it agrees with the boxes beside it even
    // when only one of them has just changed.
    DTotalRata = DDobanda + DSuma + DAsig;
    TSuma->SetCaption(NumarRate(DSuma));
    TDobanda->SetCaption(NumarRate(DDobanda));
    TAsig->SetCaption(NumarRate(DAsig));
    TTotalRata->SetCaption(NumarRate(DTotalRata));
}

// Counts the totals afresh from all rows, as opposed to the step-by-step update in
// DsContract2DataChangeLeasing. It leaves the cursor on the first row, and an inactive table shows
// zeros.
void TFrmContract::PuneRate()
{
    TDataSet *g = Modul()->Contract2;
    DAsig = DSuma = DDobanda = DTotalRata = 0;
    if (g->Active())
    {
        g->DisableControls();
        // Turns the controls on again however the block is left, so an error in the loop cannot
        // leave the grid frozen.
        struct TReactiveaza
        {
            TDataSet *g;
            ~TReactiveaza() { g->EnableControls(); }
        } reactiveaza{g};
        for (g->First(); !g->Eof(); g->Next())
        {
            DAsig += g->Fields(sc::Asigurare)->AsFloat();
            DSuma += g->Fields(sc::Suma)->AsFloat();
            DDobanda += g->Fields(sc::Dobanda)->AsFloat();
            DTotalRata += g->Fields(sc::Total)->AsFloat();
        }
        g->First();
    }
    ArataTotaluriRate();
}

// Keeps the totals current without walking the table: the row's old amounts go out and the new
// ones come in. With DSuma 5000, a change from 700 to 750 gives 5050, and OLDSuma becomes 750 for
// the next change.
void TFrmContract::DsContract2DataChangeLeasing(TField *Field)
{
    TDataSet *g = Modul()->Contract2;
    if (!Field || !g->Active())
        return;
    const int i = Field->Index();
    // Besides skipping fields of no interest, this test ends the chain when the handler itself
    // writes Total, which would otherwise bring it back here.
    if (i != sc::Suma && i != sc::Dobanda && i != sc::Asigurare)
        return;
    DAsig = DAsig - OLDAsig + g->Fields(sc::Asigurare)->AsFloat();
    DSuma = DSuma - OLDSuma + g->Fields(sc::Suma)->AsFloat();
    DDobanda = DDobanda - OLDDobanda + g->Fields(sc::Dobanda)->AsFloat();
    ArataTotaluriRate();
    OLDAsig = g->Fields(sc::Asigurare)->AsFloat();
    OLDSuma = g->Fields(sc::Suma)->AsFloat();
    OLDDobanda = g->Fields(sc::Dobanda)->AsFloat();
    if (g->State() != dsEdit && g->State() != dsInsert)
        g->Edit();
    g->Fields(sc::Total)->SetAsFloat(g->Fields(sc::Suma)->AsFloat() + g->Fields(sc::Asigurare)->AsFloat() +
                                     g->Fields(sc::Dobanda)->AsFloat());
}

void TFrmContract::DsContract2RecordChangedLeasing()
{
    TDataSet *g = Modul()->Contract2;
    if (!g->Active())
        return;
    // The old amounts must be those of the current row, or the next change would subtract another
    // row's values from the totals.
    OLDAsig = g->Fields(sc::Asigurare)->AsFloat();
    OLDSuma = g->Fields(sc::Suma)->AsFloat();
    OLDDobanda = g->Fields(sc::Dobanda)->AsFloat();
    // an invoiced row keeps its amounts; the mark changes only through its button
    const bool legat = !g->IsEmpty() && g->Fields(sc::CodDoc)->AsLargeInt() > 0;
    for (const char *c : {"Data", "Suma", "Dobanda", "Asigurare", "Total", "NrDoc", "DataDoc"})
        if (TQlvDBColumn *x = Col(GLeasing, c))
            x->SetReadOnly(legat);
    // Stays locked even on open rows, because GLeasingEditButtonClick also has to bring the
    // document code and type in line with the mark.
    if (TQlvDBColumn *x = Col(GLeasing, "Facturat"))
        x->SetReadOnly(true);
}

// ---- balance, accounting line and marks

void TFrmContract::CalculSold()
{
    // Does nothing for documents other than leasing, so it can be called for any contract.
    TContractDB *m = Modul();
    if (!m || m->TipDocument() != tipcontr::Leasing)
        return;
    TDataSet *h = Antet();
    const double v = h->Fields(hc::Valoare)->AsFloat(), a = h->Fields(hc::Avans)->AsFloat();
    const int64_t moneda = h->Fields(hc::Moneda)->AsLargeInt();
    if (moneda != 0)
    {
        AvansV->SetVisible(true);
        SoldV->SetVisible(true);
        LLei->SetCaption(Qlv32_MainSQLConnection
                             ? Qlv32_MainSQLConnection
                                   ->ExecSQLScalar("SELECT simbol FROM nmonede WHERE codmoneda = " +
                                                   IntToStr(moneda))
                                   .AsString()
                             : String());
        LLeiLeasAv->SetVisible(true);
        LLeiLeas->SetVisible(true);
        const double curs = h->Fields(hc::Curs)->AsFloat();
        // With a foreign currency SoldLei shows the balance in that currency, and AvansV and SoldV
        // show the amounts in lei. For 10000 less 2000 at rate 5 they read 8,000.00, 10,000.00 and
        // 40,000.00.
        SoldLei->SetCaption(FormatFloat("#,##0.00", v - a));
        AvansV->SetCaption(FormatFloat("#,##0.00", a * curs));
        SoldV->SetCaption(FormatFloat("#,##0.00", (v - a) * curs));
    }
    else
    {
        AvansV->SetVisible(false);
        SoldV->SetVisible(false);
        SoldLei->SetCaption(FormatFloat("#,##0.00", v - a));
        LLeiLeasAv->SetVisible(false);
        LLeiLeas->SetVisible(false);
        LLei->SetCaption("Lei");
    }
    // Both labels copy LLei, so this has to follow the branches that set its caption.
    LMonedaAv->SetCaption(LLei->Caption());
    LMonedaL->SetCaption(LLei->Caption());
}

// Writes the financed total of the schedule as one accounting line. It needs the document date and
// a generated schedule, and it leaves the table alone once the first line is invoiced.
void TFrmContract::BAddContaLeasClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet(), *c0 = m->Contract0, *g = m->Contract2;
    if (!TestAsDateTime(h->Fields(hc::DataDoc), 0, "Introdu data document !!", nullptr))
        return;
    if (!c0->Active())
        c0->Open();
    if (!c0->IsEmpty())
    {
        c0->First();
        if (c0->FieldByName("FACTURAT")->AsLargeInt() == 1)
            return;
    }
    if (!g->Active() || g->IsEmpty())
    {
        Mesaj("Genereaza graficul de facturare!", 1, false);
        return;
    }
    // Only principal is added up: down payment, instalments and a separate residual. Interest and
    // insurance stay out.
    double v = 0;
    {
        g->DisableControls();
        struct TReactiveaza
        {
            TDataSet *g;
            ~TReactiveaza() { g->EnableControls(); }
        } reactiveaza{g};
        for (g->First(); !g->Eof(); g->Next())
            v += g->Fields(sc::Suma)->AsFloat();
    }
    // A total that rounds to zero writes no line and leaves an existing one as it was.
    if (QlvRound(v, 2) == 0)
        return;
    SkipChanges0 = true;
    // Lowers SkipChanges0 on every way out, also when posting fails, so later changes by the user
    // are not skipped.
    struct TGata
    {
        bool &f;
        ~TGata() { f = false; }
    } gata{SkipChanges0};
    // An existing line is rewritten rather than joined by a second one, so pressing the button
    // again after a new schedule refreshes the amount.
    if (!c0->IsEmpty())
    {
        c0->First();
        c0->Edit();
    }
    else
        c0->Append();
    double curs = h->Fields(hc::Moneda)->AsLargeInt() != 0 ? h->Fields(hc::Curs)->AsFloat() : 1;
    // A rate not filled in counts as 1; multiplying by 0 would wipe out the amount.
    if (curs == 0)
        curs = 1;
    c0->FieldByName("TIPLINIE")->SetAsLargeInt(1);
    c0->FieldByName("DATA")->SetAsDateTime(h->Fields(hc::DataDoc)->AsDateTime());
    c0->FieldByName("CURS")->SetAsFloat(curs);
    c0->FieldByName("SUMA")->SetAsFloat(v * curs);
    c0->Post();
}

namespace
{
// Toggles the invoiced mark of a row whose invoice is not (or no longer) an input document.
void ComutaFacturatLeasing(TDataSet *t, const std::function<bool(int64_t)> &ExistaFactIntr)
{
    // Serves both the schedule and the accounting table, which is why the fields are found by name
    // and not by index.
    if (!t->Active() || t->IsEmpty())
        return;
    TField *facturat = t->FieldByName("FACTURAT"), *codDoc = t->FieldByName("CODDOC"), *tipDoc = t->FieldByName("TIPDOC");
    const int64_t cod = codDoc->AsLargeInt();
    // A row tied to an input document that still exists keeps its mark. A code whose document is
    // gone can be toggled.
    if (cod > 0 && ExistaFactIntr && ExistaFactIntr(cod))
        return;
    t->Edit();
    if (facturat->AsLargeInt() == 1)
    {
        facturat->SetAsLargeInt(0);
        // Dropping the code with the mark makes the row open again, for editing in the grid and
        // for the next regeneration.
        codDoc->SetAsLargeInt(0);
    }
    else
        facturat->SetAsLargeInt(1);
    // The type follows the mark just set, 1 or 0, so it has to be written after it.
    tipDoc->SetAsLargeInt(facturat->AsLargeInt());
    t->Post();
}

bool PeFacturatLeasing(TQlvDBGrid *g)
{
    TField *f = g->SelectedField();
    // The comparison ignores case, so it works whichever way the table spells the field name. With
    // no field selected the answer is false and the click does nothing.
    return f && SameText(f->FieldName(), "Facturat");
}
} // namespace

void TFrmContract::GLeasingEditButtonClick(TObject *)
{
    if (PeFacturatLeasing(GLeasing))
        ComutaFacturatLeasing(Modul()->Contract2, ExistaFactIntr);
}

void TFrmContract::GContabilizareEditButtonClick(TObject *)
{
    if (PeFacturatLeasing(GContabilizare))
        ComutaFacturatLeasing(Modul()->Contract0, ExistaFactIntr);
}

void TFrmContract::DSContabRecordChanged()
{
    TDataSet *c0 = Modul()->Contract0;
    if (!c0->Active() || c0->IsEmpty())
        return;
    const int64_t tipLinie = c0->FieldByName("TIPLINIE")->AsLargeInt();
    const bool legat = c0->FieldByName("CODDOC")->AsLargeInt() > 0;
    // Lines of a type above 1 or tied to a document are locked. The flag is set both ways, since
    // the columns keep the state of the previously shown line.
    for (const char *c : {"Data", "Curs", "Suma", "Facturat", "NrDoc", "DataDoc", "OldCurs"})
        if (TQlvDBColumn *x = Col(GContabilizare, c))
            x->SetReadOnly(tipLinie > 1 || legat);
    // Has to come after the loop, which has just locked the date: a line of type 3 without a
    // document gets its date back, while its other columns stay closed.
    if (tipLinie == 3 && !legat)
        if (TQlvDBColumn *d = Col(GContabilizare, "DATA"))
            d->SetReadOnly(false);
}
