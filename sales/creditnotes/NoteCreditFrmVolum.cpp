// The credit-note window's volume and quantity pages: a volume line deleted with its totals, one percentage for
// every volume line, and the global value (a client's) or what was invoiced (a supplier's) spread over the lines.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"

#include <functional>

using notecredit::Cod;
using notecredit::Val;

namespace
{
// The lines' sum of ValLei over the rows the test keeps.
double Suma(TDataSet *Linii, const std::function<bool(TDataSet *)> &Ia)
{
    // Summing on a clone leaves the given table's position alone, which matters because the
    // callers run this in the middle of their own loops.
    TMemTable c;
    c.CloneCursor(*Linii);
    double s = 0;
    for (c.First(); !c.Eof(); c.Next())
        if (Ia(&c))
            s += Val(&c, "ValLei");
    return s;
}

// Facturat of the first centralisation row the test keeps; 0 when none.
double Facturat(TDataSet *Centralizare, const std::function<bool(TDataSet *)> &Ia)
{
    // Looks through the rows on a clone and returns at the first match, so later matching rows are
    // not added to it.
    TMemTable c;
    c.CloneCursor(*Centralizare);
    for (c.First(); !c.Eof(); c.Next())
        if (Ia(&c))
            return Val(&c, "Facturat");
    return 0;
}

// Stores one value on the current row and posts at once, so the row is complete before the cursor
// moves on.
void PuneValoare(TDataSet *d, double v)
{
    d->Edit();
    d->FieldByName("Valoare")->SetAsFloat(v);
    d->Post();
}
} // namespace

void TFrmNoteCredit::bDelVolClick(TObject *)
{
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *t = m->NoteCreditV;
    if (!t->Active() || t->IsEmpty())
        return;
    t->DisableControls();
    try
    {
        t->Delete();
        // The bookmark is taken after the deletion and before the recomputation: it marks the line
        // now current, where the user is returned if it still exists.
        const TBookmark loc = t->GetBookmark();
        UpdateCentralizare(2, t);
        m->SetTotaluri(t, t->FieldByName("VALDOC")->Index(), m->NoteCredit->FieldByName("TOTALV")->Index(),
                       t->FieldByName("VALLEI")->Index(), m->NoteCredit->FieldByName("TOTALLEIV")->Index(), -1, -1);
        if (!t->IsEmpty() && t->BookmarkValid(loc))
            t->GotoBookmark(loc);
    }
    catch (...)
    {
        t->EnableControls();
        throw;
    }
    t->EnableControls();
}

// Asks for one percentage and writes it, with the value it gives, on every volume line. Cancelling
// the dialog leaves the lines as they are.
void TFrmNoteCredit::grdVolColumns10TitleButtonClick(TObject *)
{
    if (!InEditare())
        return;
    TNoteCreditDB *m = Modul();
    double proc = 0;
    if (!CereNumar("Procent:", "%", proc, -1000, 1000))
        return;
    // the dialog keeps to its bounds; a value from elsewhere is held to them too
    if (proc < -1000 || proc > 1000)
        return;
    TQlvDBDetailTable *t = m->NoteCreditV;
    // Line handlers that honour SkipChanges stay quiet during the loop, so the centralisation is
    // updated once at the end and not for every line.
    m->SkipChanges = true;
    t->DisableControls();
    try
    {
        for (t->First(); !t->Eof(); t->Next())
        {
            t->Edit();
            t->FieldByName("ProcDisc")->SetAsFloat(proc);
            // A line with ValLei 200 at 5% gets 10; a negative percentage gives a negative value.
            t->FieldByName("Valoare")->SetAsFloat(QlvRound(Val(t, "ValLei") * proc / 100, 7));
            t->Post();
        }
    }
    catch (...)
    {
        m->SkipChanges = false;
        t->EnableControls();
        throw;
    }
    // The flag is lowered before the centralisation is updated, and the catch block lowers it as
    // well so that later edits are not ignored.
    m->SkipChanges = false;
    t->EnableControls();
    UpdateCentralizare(2, t);
}

// Spreads a value over the volume lines. A correction goes through ActualizeazaPrinProcent. A
// client's note uses each line's Discount under a contract, or else shares DISCVOL within each VAT
// rate. Other notes share the Facturat amounts of the centralisation. The shares are kept to seven
// decimals.
void TFrmNoteCredit::grdVolColumns9TitleButtonClick(TObject *)
{
    if (!InEditare())
        return;
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *t = m->NoteCreditV;
    const double disc = Val(m->NoteCredit, "DISCVOL");
    if (HI("CORECTIE") != 0)
    {
        m->ActualizeazaPrinProcent(t, disc, ArticolPagina(2), TipDiscPagina(2));
        return;
    }
    TMemTable c;
    c.CloneCursor(*t);
    if (HI("TIPDOC") == tipnc::Client)
    {
        const bool contract = HI("CODCONTRACT") != 0;
        // A zero DISCVOL matters only without a contract; under one, the lines take their own
        // Discount and the header value isn't used.
        if (!contract && disc == 0)
            return;
        for (c.First(); !c.Eof(); c.Next())
        {
            if (contract)
                PuneValoare(&c, Val(&c, "Discount"));
            else
            {
                // each VAT rate's lines share the whole value
                const double tva = Val(&c, "ProcTVA");
                const double total = QlvRound(Suma(t, [tva](TDataSet *d) { return Val(d, "ProcTVA") == tva; }), 7);
                // With DISCVOL 100, lines of 300 and 100 at one rate get 75 and 25, while a single
                // line at another rate gets the full 100. Where a rate's total is 0 the line keeps
                // its value.
                if (total != 0)
                    PuneValoare(&c, QlvRound(Val(&c, "ValLei") / total * disc, 7));
            }
        }
        UpdateCentralizare(2, t);
        return;
    }
    // From 1 upwards the amounts are matched by article as well as by VAT rate; below that, by
    // rate alone.
    const bool peArticole = HI("VOLUMPEARTICOLE") >= 1;
    const int64_t art = m->KArtDiscPrimVol;
    for (c.First(); !c.Eof(); c.Next())
    {
        const double tva = Val(&c, "ProcTVA");
        const int64_t obiect = Cod(&c, "CodObiect");
        // This test and the one given to Facturat must use the same key, so that the lines' total
        // and the invoiced amount describe one group. The article is CodObiect on a line but
        // CodObiectAsoc in the centralisation, where CodObiect holds the discount article.
        auto aceeasi = [&](TDataSet *d)
        { return Val(d, "ProcTVA") == tva && (!peArticole || Cod(d, "CodObiect") == obiect); };
        const double total = Suma(t, aceeasi);
        const double facturat = Facturat(m->Centralizare,
                                         [&](TDataSet *z)
                                         {
                                             return Cod(z, "CodObiect") == art && Val(z, "ProcTVA") == tva &&
                                                    (!peArticole || Cod(z, "CodObiectAsoc") == obiect);
                                         });
        // A line of 200 in a group of 500, with 50 invoiced, gets 20. Without a matching
        // centralisation row the invoiced amount is 0, and so is the line's value.
        if (total != 0)
            PuneValoare(&c, QlvRound(Val(&c, "ValLei") / total * facturat, 7));
    }
    UpdateCentralizare(2, t);
}

// The quantity page's counterpart, with two decimals. Unlike the volume page it doesn't separate
// the VAT rates: a client's value is shared over all the lines together, and the other notes match
// by article only.
void TFrmNoteCredit::grdCantColumns10TitleButtonClick(TObject *)
{
    if (!InEditare())
        return;
    TNoteCreditDB *m = Modul();
    TQlvDBDetailTable *t = m->NoteCreditC;
    const double disc = Val(m->NoteCredit, "DISCCANT");
    if (HI("CORECTIE") != 0)
    {
        m->ActualizeazaPrinProcent(t, disc, ArticolPagina(3), TipDiscPagina(3));
        return;
    }
    TMemTable c;
    c.CloneCursor(*t);
    if (HI("TIPDOC") == tipnc::Client)
    {
        const bool contract = HI("CODCONTRACT") != 0;
        const double total = Suma(t, [](TDataSet *) { return true; });
        // A contract passes even with a zero total, because its lines take their Discount and
        // nothing is divided.
        if (!contract && (disc == 0 || total == 0))
            return;
        for (c.First(); !c.Eof(); c.Next())
            PuneValoare(&c, contract ? Val(&c, "Discount") : QlvRound(Val(&c, "ValLei") / total * disc, 2));
        UpdateCentralizare(3, t);
        return;
    }
    TMemTable z;
    // Here the centralisation rows lead and the lines follow, so a line whose article has no such
    // row keeps the value it had.
    z.CloneCursor(*static_cast<TQlvDBDetailTable *>(m->Centralizare));
    for (z.First(); !z.Eof(); z.Next())
    {
        if (Cod(&z, "CodObiect") != m->KArtDiscPrimCant)
            continue;
        const int64_t asoc = Cod(&z, "CodObiectAsoc");
        auto aleArticolului = [asoc](TDataSet *d) { return Cod(d, "CodObiect") == asoc; };
        const double total = Suma(t, aleArticolului);
        // An article without lines, or whose lines sum to zero, is passed over; this also protects
        // the division below.
        if (total == 0)
            continue;
        const double facturat = Val(&z, "Facturat");
        for (c.First(); !c.Eof(); c.Next())
            if (aleArticolului(&c))
                PuneValoare(&c, QlvRound(Val(&c, "ValLei") / total * facturat, 2));
    }
    // The centralisation is renewed once, after the last article, under the quantity page's number
    // 3.
    UpdateCentralizare(3, t);
}
