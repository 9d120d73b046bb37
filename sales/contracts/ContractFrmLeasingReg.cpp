// The accounting rows after a leasing contract's booking: the month-end regularisation of the capital still to
// invoice at a new rate, the storno row that takes it back, the last row removed (its rate given back), the booking
// row's rate and value kept together with the schedule, the contract's rate from the bank and its journal.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "accounting/notes/CBaseRegL.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

using intrarifrm::Buton;

namespace
{
// Turns a date into a running month number that compares directly with an * 12 + luna, across year
// ends too: 15.03.2024 gives 2024 * 12 + 3 = 24291.
int32_t LunaAbsReg(TDateTime d)
{
    int y = 0, m = 0, z = 0;
    DecodeDate(d, y, m, z);
    return y * 12 + m;
}

// Holds a flag at true for the length of a scope. The destructor sets it to false, not to its
// former value, so two of these on the same flag must not be nested: the inner one would switch
// the events back on early.
struct TFaraEvenimente
{
    bool &f;
    explicit TFaraEvenimente(bool &x) : f(x) { f = true; }
    ~TFaraEvenimente() { f = false; }
};

// Pairs DisableControls with EnableControls on every way out of the scope, such as the return from
// the middle of the schedule walk in BAddRegClick.
struct TFaraControale
{
    TDataSet *d;
    explicit TFaraControale(TDataSet *x) : d(x) { d->DisableControls(); }
    ~TFaraControale() { d->EnableControls(); }
};
} // namespace

void TFrmContract::CreeazaLeasingReg()
{
    BAddReg = Buton(this, PLeasing, "BAddReg", "Generare regularizare", 322, 4, 150);
    BaddStornoLeas = Buton(this, PLeasing, "BaddStornoLeas", "Generare linie storno", 476, 4, 150);
    QlvDBButton4 = Buton(this, PLeasing, "QlvDBButton4", "&-", 630, 4, 26);
    BJurnal = Buton(this, PLeasing, "BJurnal", "&jurnal", 660, 4, 60);
    BAddReg->OnClick = [this](TObject *s) { BAddRegClick(s); };
    BaddStornoLeas->OnClick = [this](TObject *s) { BaddStornoLeasClick(s); };
    QlvDBButton4->OnClick = [this](TObject *s) { QlvDBButton4Click(s); };
    BJurnal->OnClick = [this](TObject *s) { BJurnalClick(s); };
    BCurs->OnClick = [this](TObject *s) { BCursClick(s); };
    DSContab->SetOnDataChange([this](TObject *s, TField *f) { DSContabDataChange(s, f); });
    // Gives the accounting month that the working month is compared with. Without g_AnLuna it
    // yields 0 and 0, so the limit becomes 0 and the month check refuses nothing.
    LunaCurenta = [](int32_t &An, int32_t &Luna)
    {
        An = g_AnLuna ? g_AnLuna->Curent().An : 0;
        Luna = g_AnLuna ? g_AnLuna->Curent().Luna : 0;
    };
}

// Puts the bank's rate, raised by the header's percentage, in the contract header. The Sender
// matters: BAddRegClick passes BAddReg to get the rate for the date of the current Contract0 row,
// while other callers get the one for the document's date.
void TFrmContract::BCursClick(TObject *Sender)
{
    TDataSet *h = Antet(), *c0 = Modul()->Contract0;
    const int64_t banca = h->Fields(hc::CodBanca)->AsLargeInt(), moneda = h->Fields(hc::Moneda)->AsLargeInt();
    if (banca == 0 || moneda == 0 || h->Fields(hc::DataDoc)->AsString().isEmpty())
        return;
    const String data = Sender == BAddReg && c0->Active() && !c0->IsEmpty() ? c0->FieldByName("DATA")->AsString()
                                                                             : h->Fields(hc::DataDoc)->AsString();
    const double curs = Curs(int32_t(moneda), int32_t(banca), data);
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    // The percentage is added on top of the bank's rate, then cut to four decimals: 4.95 with 2
    // percent is 4.95 * 102 / 100 = 5.049.
    h->Fields(hc::Curs)->SetAsFloat(QlvRound(curs * (h->Fields(hc::ProcMajCurs)->AsFloat() + 100) / 100, 4));
}

// Writes a type 2 row dated on the last day of the working month. Its value is the capital falling
// due after that day times the difference between the new rate and the old one: 1000 left, from
// 4.90 to 5.00, gives 100.00, and a falling rate gives a negative value. The checks come first, so
// a refusal up to the rest test leaves Contract0 unwritten.
void TFrmContract::BAddRegClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet(), *c0 = m->Contract0, *g = m->Contract2;
    int32_t an = 0, luna = 0, anC = 0, lunaC = 0;
    LunaLucru(an, luna);
    LunaCurenta(anC, lunaC);
    if (an * 12 + luna < anC * 12 + lunaC)
        return;
    const TDateTime r = EncodeDate(uint16_t(an), uint16_t(luna), uint16_t(DaysInAMonth(an, luna)));
    if (!c0->Active() || c0->IsEmpty())
        return;
    // The first row is the booking row; there is nothing to regularise until it is marked
    // FACTURAT.
    c0->First();
    if (c0->FieldByName("FACTURAT")->AsLargeInt() != 1)
    {
        Mesaj("Contract necontabilizat.", 1, false);
        return;
    }
    // A type 3 row at the end is the storno written by BaddStornoLeasClick, and it closes the
    // contract to further regularisation.
    c0->Last();
    if (c0->FieldByName("TIPLINIE")->AsLargeInt() == 3)
    {
        Mesaj("Nu mai poti factura rate.##Contractul este inchis", 1, false);
        return;
    }
    double rest = 0;
    bool ulterioareFacturate = false;
    if (g->Active())
    {
        TFaraControale faraControale(g);
        for (g->Last(); !g->IsEmpty(); g->Prior())
        {
            // Times are dropped on both sides, so an instalment due on the month's last day counts
            // as already due and stays out of the rest.
            const double zi = std::floor(g->Fields(sc::Data)->AsDateTime().Value());
            if (zi > std::floor(r.Value()))
            {
                rest += g->Fields(sc::Suma)->AsFloat();
                if (g->Fields(sc::Facturat)->AsLargeInt() == 1)
                    ulterioareFacturate = true;
            }
            else if (!(g->Fields(sc::Facturat)->AsLargeInt() != 0 ||
                       (g->Fields(sc::Suma)->AsFloat() == 0 && g->Fields(sc::Dobanda)->AsFloat() == 0 &&
                        g->Fields(sc::Asigurare)->AsFloat() == 0)))
            {
                // An instalment due by the month end must be invoiced, unless its capital,
                // interest and insurance are all zero. The walk runs from the newest row back, so
                // the one named here is the latest that breaks the rule.
                Mesaj("Exista rate anterioare nefacturate" +
                          Format("##( %s )##", {g->Fields(sc::IndexLocal)->AsString() + "=" +
                                                    g->Fields(sc::Data)->AsString()}),
                      1, false);
                return;
            }
            if (g->Bof())
                break;
        }
    }
    // Only a warning: the later invoiced instalments stay in the rest and the work goes on.
    if (ulterioareFacturate)
        Mesaj("Exista rate ulterioare facturate.#Verifica daca au cursul corect", 1, false);
    if (QlvRound(rest, 2) == 0)
        return;
    // From here to the end of the method the writes to Contract0 must not reach
    // DSContabDataChange, which would replace SUMA with the whole schedule's value times the rate.
    TFaraEvenimente faraEvenimente(SkipChanges0);
    c0->Last();
    const double zi = std::floor(c0->FieldByName("DATA")->AsDateTime().Value());
    // A second run for the same month reworks the existing row. Its OLDCURS is left alone, so the
    // difference is again measured from the rate before the first run. A last row of another type
    // on that same day ends in the refusal below.
    if (c0->FieldByName("TIPLINIE")->AsLargeInt() == 2 && zi == std::floor(r.Value()))
        c0->Edit();
    else if (zi < std::floor(r.Value()))
    {
        c0->Append();
        c0->FieldByName("TIPLINIE")->SetAsLargeInt(2);
        c0->FieldByName("DATA")->SetAsDateTime(r);
        // The old rate must be read before BCursClick overwrites the header's one. With no
        // currency, or with a zero rate, it counts as 1.
        double vechi = h->Fields(hc::Moneda)->AsLargeInt() != 0 ? h->Fields(hc::Curs)->AsFloat() : 1;
        if (vechi == 0)
            vechi = 1;
        c0->FieldByName("OLDCURS")->SetAsFloat(vechi);
    }
    else
    {
        Mesaj("Exista regularizari ulterioare" + Format("##( %s )##", {c0->FieldByName("DATA")->AsString()}), 1,
              false);
        return;
    }
    // the new rate: the bank's on the row's date, confirmed or changed by the user
    RCurs->SetEnabled(true);
    BCurs->SetEnabled(true);
    // The row must already be current and carry its DATA, since BCursClick reads the date from it.
    BCursClick(BAddReg);
    if (CereValoareAntet)
        CereValoareAntet("CURS", "Introdu curs.#");
    RCurs->SetEnabled(false);
    BCurs->SetEnabled(false);
    // The rate is read back from the header, so it is the bank's one or whatever the user put over
    // it.
    const double curs = h->Fields(hc::Curs)->AsFloat();
    if (c0->State() != dsEdit && c0->State() != dsInsert)
        c0->Edit();
    c0->FieldByName("CURS")->SetAsFloat(curs);
    // a value in lei, to the cent as the row stores it (2000 x (4.95 - 4.90) is 99.999... in binary)
    c0->FieldByName("SUMA")->SetAsFloat(QlvRound(rest * (curs - c0->FieldByName("OLDCURS")->AsFloat()), 2));
    c0->Post();
}

// Cancels the capital not yet invoiced with a negative type 3 row at the header's rate: 200 left
// at 5.00 gives -1000.
void TFrmContract::BaddStornoLeasClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *h = Antet(), *c0 = m->Contract0, *g = m->Contract2;
    if (!c0->Active() || c0->IsEmpty())
        return;
    c0->First();
    if (c0->FieldByName("FACTURAT")->AsLargeInt() != 1)
        return;
    c0->Last();
    // A storno already invoiced is final; one not yet invoiced is rewritten further down instead
    // of being doubled.
    if (c0->RecordCount() > 1 && c0->FieldByName("TIPLINIE")->AsLargeInt() == 3 &&
        c0->FieldByName("FACTURAT")->AsLargeInt() == 1)
        return;
    double rest = 0;
    if (g->Active())
    {
        TFaraControale faraControale(g);
        for (g->Last(); !g->IsEmpty(); g->Prior())
        {
            // The walk goes back from the end and stops at the latest invoiced instalment, so only
            // the rows after it are added up.
            if (g->Fields(sc::Facturat)->AsLargeInt() == 1)
                break;
            rest += g->Fields(sc::Suma)->AsFloat();
            if (g->Bof())
                break;
        }
    }
    if (QlvRound(rest, 2) == 0)
        return;
    TFaraEvenimente faraEvenimente(SkipChanges0);
    c0->Last();
    if (c0->FieldByName("TIPLINIE")->AsLargeInt() == 3)
        c0->Edit();
    else
        c0->Append();
    c0->FieldByName("TIPLINIE")->SetAsLargeInt(3);
    double curs = h->Fields(hc::Moneda)->AsLargeInt() != 0 ? h->Fields(hc::Curs)->AsFloat() : 1;
    if (curs == 0)
        curs = 1;
    c0->FieldByName("CURS")->SetAsFloat(curs);
    c0->FieldByName("SUMA")->SetAsFloat(-rest * curs);
    c0->Post();
}

// Removes the last Contract0 row, and only when it is the selected one and not invoiced. For a
// regularisation the header gets its former rate back first, because OLDCURS disappears with the
// row.
void TFrmContract::QlvDBButton4Click(TObject *)
{
    TDataSet *h = Antet(), *c0 = Modul()->Contract0;
    if (!c0->Active() || c0->IsEmpty())
        return;
    // Moving on and testing Eof shows whether the selected row was the last; if it was not,
    // nothing is deleted.
    c0->Next();
    if (!c0->Eof())
        return;
    c0->Last();
    if (c0->FieldByName("FACTURAT")->AsLargeInt() == 1)
        return;
    if (c0->FieldByName("TIPLINIE")->AsLargeInt() == 2)
    {
        // DataOk: the working month not before the current one and the row dated in it
        int32_t an = 0, luna = 0, anC = 0, lunaC = 0;
        LunaLucru(an, luna);
        LunaCurenta(anC, lunaC);
        if (an * 12 + luna < anC * 12 + lunaC || LunaAbsReg(c0->FieldByName("DATA")->AsDateTime()) != an * 12 + luna)
            return;
        if (h->State() != dsEdit && h->State() != dsInsert)
            h->Edit();
        h->Fields(hc::Curs)->SetAsFloat(c0->FieldByName("OLDCURS")->AsFloat());
    }
    c0->Delete();
}

// Adds up the capital of the whole schedule, 0 when it is closed. It leaves Contract2 on its end,
// so a caller that needs the former row must go back to it itself.
double TFrmContract::ValContr()
{
    TDataSet *g = Modul()->Contract2;
    double v = 0;
    if (!g->Active())
        return 0;
    TFaraControale faraControale(g);
    for (g->First(); !g->Eof(); g->Next())
        v += g->Fields(sc::Suma)->AsFloat();
    return v;
}

// Keeps CURS and SUMA of a row tied by SUMA = schedule capital * CURS, whichever of the two the
// user changes.
void TFrmContract::DSContabDataChange(TObject *, TField *Field)
{
    // Field is null when the notice concerns no single field, as when another row is reached. The
    // flag stops the handler from answering its own writes or those of the buttons.
    if (!Field || SkipChanges0)
        return;
    TDataSet *c0 = Modul()->Contract0;
    const String nume = UpperCase(Field->FieldName());
    if (nume != "CURS" && nume != "SUMA")
        return;
    const double v = ValContr();
    TFaraEvenimente faraEvenimente(SkipChanges0);
    if (nume == "CURS")
    {
        if (Field->AsFloat() == 0)
            return;
        if (c0->State() != dsEdit && c0->State() != dsInsert)
            c0->Edit();
        c0->FieldByName("SUMA")->SetAsFloat(v * Field->AsFloat());
        c0->Post();
    }
    else if (v != 0)
    {
        if (c0->State() != dsEdit && c0->State() != dsInsert)
            c0->Edit();
        // The rate is rounded to six decimals and the value is computed again from it, so a typed
        // value can shift slightly: 14800 over 3000 gives 4.933333 and then 14799.999.
        const double curs = QlvRound(Field->AsFloat() / v, 6);
        c0->FieldByName("CURS")->SetAsFloat(curs);
        c0->FieldByName("SUMA")->SetAsFloat(v * curs);
        c0->Post();
    }
}

void TFrmContract::BJurnalClick(TObject *)
{
    TContractDB *m = Modul();
    // The tool lives only for the ShowJurnal call; the local guard deletes it and clears the
    // pointer even when the call throws, so nothing may keep JurnTool afterwards.
    m->JurnTool = new TToolsRegL(0, m, nullptr, KConst);
    struct TElibereaza
    {
        TContractDB *m;
        ~TElibereaza()
        {
            delete m->JurnTool;
            m->JurnTool = nullptr;
        }
    } elibereaza{m};
    m->JurnTool->ShowJurnal(this, false);
}
