// A sales agent's limits for offers: validity intervals, the maximum value per currency and the maximum discount per
// article and partner class, their dates, their check on save and their copy to other persons.
#include "nomenclatures/NPersDB.h"

#include "tools/DetailDate.h"

#include "framework/data/QlvDBSQLTable.h"
#include "tools/QlvTools.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace
{
void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

// Closes a pending edit so that the row is in the table before a caller clones, walks or deletes.
// A null pointer, a closed table or a browsing one is left alone, so callers need no test of their
// own.
void PostDaca(TDataSet *t)
{
    if (t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}

// An open interval has no end; an end of 0 counts as none.
bool Deschis(TField *f)
{
    return f->IsNull() || f->AsDateTime() == 0;
}

String Data(TField *f)
{
    return FormatDateTime("dd.mm.yyyy", f->AsDateTime());
}

// Gives 0 when the table is closed or empty. The callers use that 0 as an ordinary value, so the
// detail filter then becomes CODAGENT1 = 0.
int64_t IntervalCurent(TDataSet *NAgenti1)
{
    return NAgenti1->Active() && !NAgenti1->IsEmpty() ? NAgenti1->FieldByName("CODAGENT1")->AsLargeInt() : 0;
}

// Walks a cloned cursor, so the row the user stands on in NAgenti1 does not move. The clone's
// filter is switched off to take in the whole table; a closed table gives an empty set.
std::set<int64_t> Intervale(TDataSet *NAgenti1)
{
    std::set<int64_t> r;
    if (!NAgenti1->Active())
        return r;
    TMemTable k;
    k.CloneCursor(*NAgenti1, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        r.insert(k.FieldByName("CODAGENT1")->AsLargeInt());
    return r;
}
} // namespace

// Narrows both limit tables to the interval NAgenti1 stands on. The methods below also call it
// directly after they have moved the cursor or dropped the filter, because the details would
// otherwise show the rows of another interval.
void TDBPers::NAgenti1AfterScroll()
{
    const String f = "CODAGENT1 = " + IntToStr(IntervalCurent(NAgenti1));
    for (TQlvDBDetailTable *t : {NAgentiVal, NAgentiProc})
    {
        if (!t->Active())
            continue;
        t->SetFilter(f);
        t->SetFiltered(true);
        t->First();
    }
}

// Empties the three tables, intervals first. The limit tables lose their filter before the second
// pass, since under it only the current interval's rows would be seen and the rest would stay
// behind. The last call puts the filter back.
void TDBPers::ClearDateAgenti()
{
    if (!NAgenti1->Active())
        return;
    PostDaca(NAgenti1);
    NAgenti1->Last();
    while (!NAgenti1->IsEmpty())
        NAgenti1->Delete();
    // rows left over from intervals deleted before
    for (TQlvDBDetailTable *t : {NAgentiVal, NAgentiProc})
        if (t->Active())
        {
            PostDaca(t);
            t->SetFiltered(false);
            t->First();
            while (!t->IsEmpty())
                t->Delete();
        }
    NAgenti1AfterScroll();
}

// Derives each end date from the next start date, so that dated intervals follow one another
// without a gap. Starts of 01.01.2024 and 01.03.2024 give the first an end of 29.02.2024 and leave
// the second open. Intervals with no start date are not touched.
void TDBPers::RedateazaIntervale()
{
    // FRedatare stops a second run from starting inside the first, for instance from an event
    // raised by the posts below. The local struct resets it on every way out, an exception
    // included.
    if (FRedatare || !NAgenti1->Active() || NAgenti1->IsEmpty())
        return;
    FRedatare = true;
    struct Gata
    {
        bool &f;
        ~Gata() { f = false; }
    } gata{FRedatare};
    PostDaca(NAgenti1);
    // Dates and codes are collected first, because the loop below moves and edits NAgenti1 itself.
    // Pairs sort by date and then by code.
    std::vector<std::pair<TDateTime, int64_t>> ord;
    {
        TMemTable k;
        k.CloneCursor(*NAgenti1, true);
        for (k.First(); !k.Eof(); k.Next())
            if (!k.FieldByName("DATASTART")->IsNull())
                ord.emplace_back(k.FieldByName("DATASTART")->AsDateTime(), k.FieldByName("CODAGENT1")->AsLargeInt());
    }
    std::sort(ord.begin(), ord.end());
    const int64_t curent = IntervalCurent(NAgenti1);
    // The index is compared before it is lowered, so the body runs from the last element down to
    // 0, and an empty list is skipped although size_t cannot go negative.
    for (size_t i = ord.size(); i-- > 0;)
    {
        if (!NAgenti1->Locate("CODAGENT1", Variant(static_cast<long long>(ord[i].second)), {}))
            continue;
        NAgenti1->Edit();
        if (i + 1 == ord.size())
            NAgenti1->FieldByName("DATAEND")->Clear();
        else
            NAgenti1->FieldByName("DATAEND")->SetAsDateTime(ord[i + 1].first - 1);
        NAgenti1->Post();
    }
    // The loop has moved the cursor, so go back to the interval that was current and filter the
    // limits for it again.
    NAgenti1->Locate("CODAGENT1", Variant(static_cast<long long>(curent)), {});
    NAgenti1AfterScroll();
}

String TDBPers::LabelInterval()
{
    if (!NAgenti1->Active() || NAgenti1->IsEmpty() || NAgenti1->FieldByName("DATASTART")->IsNull())
        return "?";
    if (DetailDATEObj)
        return DetailDATEObj->LabelInterval();
    TField *s = NAgenti1->FieldByName("DATASTART"), *e = NAgenti1->FieldByName("DATAEND");
    if (Deschis(e))
        return StringReplace("Incepand cu %s", "%s", Data(s));
    return Data(s) + " ... " + Data(e);
}

// Appends an interval and returns true if it is kept. The row is posted first and judged
// afterwards: a date of 0 means the user gave up and is dropped silently, while a date not later
// than the latest start is dropped with a message. With a latest start of 01.03.2024, the same day
// is refused and 02.03.2024 is kept.
bool TDBPers::AdaugaInterval(TDateTime DataStart, bool Cloneaza)
{
    CodClonare = 0;
    PostDaca(NAgenti1);
    const bool existau = !NAgenti1->IsEmpty();
    TDateTime ultima = 0;
    bool areUltima = false;
    if (existau)
    {
        // CodClonare must be set before the append moves the cursor off the source interval. It
        // stays 0 when no copy is asked for, or when the source has no start date.
        if (Cloneaza && !NAgenti1->FieldByName("DATASTART")->IsNull())
            CodClonare = NAgenti1->FieldByName("CODAGENT1")->AsLargeInt();
        TMemTable k;
        k.CloneCursor(*NAgenti1, true);
        for (k.First(); !k.Eof(); k.Next())
            if (!k.FieldByName("DATASTART")->IsNull() && (!areUltima || k.FieldByName("DATASTART")->AsDateTime() > ultima))
            {
                ultima = k.FieldByName("DATASTART")->AsDateTime();
                areUltima = true;
            }
    }
    NAgenti1->Append();
    if (DataStart != 0)
        NAgenti1->FieldByName("DATASTART")->SetAsDateTime(DataStart);
    NAgenti1->Post();
    const bool anulat = DataStart == 0;
    const bool preaMica = existau && areUltima && !anulat && !(DataStart > ultima);
    if (anulat || preaMica)
    {
        if (preaMica)
            Eroare("Data start interval prea mica.");
        // the interval just appended goes, with the limits it copied
        NAgenti1AfterScroll();
        NAgenti1->Delete();
        // The ends are worked out again without the dropped row, so the last remaining interval is
        // open once more.
        RedateazaIntervale();
        NAgenti1AfterScroll();
        return false;
    }
    if (existau)
        RedateazaIntervale();
    NAgenti1AfterScroll();
    return true;
}

// Tells whether the current interval already holds a limit in this currency. The clone is
// unfiltered, so the interval is compared by hand. FaraRandulCurent leaves out the row being
// edited, which would otherwise count as its own duplicate.
bool TDBPers::MonedaInInterval(int64_t CodMoneda, bool FaraRandulCurent)
{
    if (!NAgentiVal->Active())
        return false;
    const int64_t interval = IntervalCurent(NAgenti1);
    const int64_t curent = !NAgentiVal->IsEmpty() ? NAgentiVal->FieldByName("CODAGENTIVAL")->AsLargeInt() : 0;
    TMemTable k;
    k.CloneCursor(*NAgentiVal, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODAGENT1")->AsLargeInt() == interval && k.FieldByName("CODMONEDA")->AsLargeInt() == CodMoneda &&
            !(FaraRandulCurent && k.FieldByName("CODAGENTIVAL")->AsLargeInt() == curent))
            return true;
    return false;
}

// Checks the discounts and then the maximum values, and stops with one message at the first
// failure. Rows whose interval is no longer in NAgenti1 are passed over, so leftovers cannot block
// a save.
bool TDBPers::ValideazaLimiteAgent()
{
    const std::set<int64_t> intervale = Intervale(NAgenti1);
    PostDaca(NAgentiProc);
    if (NAgentiProc->Active())
    {
        std::set<std::tuple<int64_t, int64_t, int64_t>> perechi;
        bool dublaj = false;
        // This walk moves the table itself and not a clone, hence the disabled controls. The
        // filter is restored before they are enabled, so that grids come back on the current
        // interval.
        NAgentiProc->DisableControls();
        NAgentiProc->SetFiltered(false);
        String eroare;
        for (NAgentiProc->First(); !NAgentiProc->Eof() && eroare.isEmpty(); NAgentiProc->Next())
        {
            const int64_t interval = NAgentiProc->FieldByName("CODAGENT1")->AsLargeInt();
            if (!intervale.count(interval))
                continue;
            // A discount is held as a negative percentage: -5 passes, while 0 and 5 are refused.
            if (NAgentiProc->FieldByName("PROC")->AsFloat() >= 0)
                eroare = "Procent agent mai mare ca 0 (zero) !``";
            else if (NAgentiProc->FieldByName("CODOBIECT")->AsLargeInt() == 0 ||
                     NAgentiProc->FieldByName("CODPART")->AsLargeInt() == 0)
                eroare = "Clasa nedefinita !``";
            else if (!perechi.insert({NAgentiProc->FieldByName("CODOBIECT")->AsLargeInt(),
                                      NAgentiProc->FieldByName("CODPART")->AsLargeInt(), interval})
                          .second)
                dublaj = true;
        }
        NAgenti1AfterScroll();
        NAgentiProc->EnableControls();
        if (eroare.isEmpty() && dublaj)
            eroare = "Dublaje la clasele de articole/parteneri !``";
        if (!eroare.isEmpty())
        {
            Eroare(eroare);
            return false;
        }
    }
    PostDaca(NAgentiVal);
    if (NAgentiVal->Active())
    {
        TMemTable k;
        k.CloneCursor(*NAgentiVal, true);
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
            if (intervale.count(k.FieldByName("CODAGENT1")->AsLargeInt()) && k.FieldByName("VALMAX")->AsFloat() == 0)
            {
                Eroare("Valoare maxima agent 0 (zero) !``");
                return false;
            }
    }
    return true;
}

// The copying is done by a database procedure that receives just the person's code. PostgreSQL has
// no packages, so there the package name is part of the function name and the call uses PERFORM.
void TDBPers::PropagaLimite()
{
    TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
    const String p = IntToStr(PersTable->FieldByName("CODPERS")->AsLargeInt());
    if (Quelvar_POSTGRES)
        c->ExecuteDirect("BEGIN PERFORM PKG_NOMPERS_PROPAGADISCVALAG(" + p + "); END;");
    else
        c->ExecuteDirect("BEGIN <OWNER>.PKG_NOMPERS.PROPAGADISCVALAG(" + p + "); END;");
}
