// Inserting and deleting statement lines: the rows after the line move by one, and with them the rows named by
// the totals, the function cells and the correlations of the statement.
#include "accounting/charts/NSitFinDB.h"

#include "accounting/charts/RelatieFrm.h"
#include "accounting/charts/SitFinExpr.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <functional>
#include <vector>

namespace
{
// Walks every row of a table with its filter and order off, its grids still, and its position kept; the
// filter and the order come back whatever happens.
void Parcurge(TDataSet *t, const std::function<void(TDataSet *)> &Pas)
{
    // An open edit has to be settled here, before the order, the filter and the position are read
    // and the cursor starts to move.
    TryToPost(t);
    const String index = t->IndexName(), filtru = t->Filter();
    const bool filtrat = t->Filtered();
    // An empty table has no row to mark, so the bookmark stays empty and the destructor below
    // skips the return to it.
    const TBookmark unde = t->IsEmpty() ? TBookmark() : t->GetBookmark();
    t->DisableControls();
    struct Refacere
    {
        TDataSet *t;
        String index, filtru;
        bool filtrat;
        TBookmark unde;
        ~Refacere()
        {
            // The order and the filter come back before the bookmark is tried, so the position is
            // set in the view the user had. The grids are released last and don't show the steps
            // in between.
            t->SetIndexName(index);
            t->SetFilter(filtru);
            t->SetFiltered(filtrat);
            // Pas may have changed the rows, so the bookmark is tested again before the jump.
            if (!unde.isEmpty() && t->BookmarkValid(unde))
                t->GotoBookmark(unde);
            t->EnableControls();
        }
    } refacere{t, index, filtru, filtrat, unde};
    t->SetFiltered(false);
    // With no index, a row whose RND or RAND is changed by Pas keeps its place in the walk. Under
    // an index on that field it could move ahead of the cursor and be shifted twice.
    t->SetIndexName(String());
    for (t->First(); !t->Eof(); t->Next())
        Pas(t);
}

void Seteaza(TDataSet *t, const char *Camp, const Variant &v)
{
    // Each call is a complete edit of the current row, so the caller can go straight on to Next.
    t->Edit();
    t->FieldByName(Camp)->SetValue(v);
    t->Post();
}

void SetText(TDataSet *t, const char *Camp, const String &v)
{
    // Rows whose text stays the same are not opened for editing, so a renumbering posts just the
    // rows it changes.
    if (t->FieldByName(Camp)->AsString() != v)
        Seteaza(t, Camp, Variant(v));
}

// The rows of a table that match a condition, deleted one by one.
void StergeDaca(TDataSet *t, const std::function<bool(TDataSet *)> &Conditie)
{
    TryToPost(t);
    const String filtru = t->Filter();
    const bool filtrat = t->Filtered();
    t->DisableControls();
    struct Refacere
    {
        TDataSet *t;
        String filtru;
        bool filtrat;
        ~Refacere()
        {
            t->SetFilter(filtru);
            t->SetFiltered(filtrat);
            t->EnableControls();
        }
    } refacere{t, filtru, filtrat};
    t->SetFiltered(false);
    // Delete moves the cursor, so the search starts again from the first row after each deletion
    // and ends with a full pass that finds nothing. Three matching rows take four passes.
    for (;;)
    {
        bool gasit = false;
        for (t->First(); !t->Eof(); t->Next())
            if (Conditie(t))
            {
                gasit = true;
                break;
            }
        if (!gasit)
            break;
        t->Delete();
    }
}
} // namespace

void TSitFinDB::ActualizeazaTotaluri(int64_t R, bool Stergere)
{
    Parcurge(SitFinLin,
             [&](TDataSet *t)
             {
                 // CORELATIE holds row numbers on total lines alone; on the other lines it names
                 // accounts, where 401 must not be renumbered as a row.
                 if (t->FieldByName("TOTAL")->AsInteger() == 1)
                     SetText(t, "CORELATIE",
                             sitfin::RenumeroteazaRanduri(t->FieldByName("CORELATIE")->AsString(), R, Stergere));
             });
}

void TSitFinDB::ActualizeazaCorelatii(int64_t R, bool Stergere)
{
    const auto rand = [&](TDataSet *t, const char *Camp)
    { SetText(t, Camp, sitfin::RenumeroteazaRanduri(t->FieldByName(Camp)->AsString(), R, Stergere)); };
    Parcurge(Corelat1,
             [&](TDataSet *t)
             {
                 // RND1 names rows in either kind of correlation, while RND2 does so just when
                 // ISNUMERIC is 0. Otherwise RND2 is a plain number to compare with and must keep
                 // its value.
                 rand(t, "RND1");
                 if (t->FieldByName("ISNUMERIC")->AsInteger() == 0)
                     rand(t, "RND2");
                 const String cond = t->FieldByName("COND")->AsString();
                 if (cond.isEmpty())
                     return;
                 // The condition is taken apart so that its two sides are renumbered separately,
                 // then written back as one text.
                 sitfin::TRelatie r = sitfin::CitesteRelatie(cond);
                 r.RS = sitfin::RenumeroteazaRanduri(r.RS, R, Stergere);
                 r.RD = sitfin::RenumeroteazaRanduri(r.RD, R, Stergere);
                 SetText(t, "COND", sitfin::ScrieRelatie(r));
             });
    // the type-2 sides that name this statement
    const Variant cod = SitFin->FieldByName("CODSITFIN")->Value();
    // Without an id no type-2 side can be matched to this statement, so the work ends here.
    if (cod.IsNull())
        return;
    const int64_t eu = SitFin->FieldByName("CODSITFIN")->AsLargeInt();
    Parcurge(Corelat2,
             [&](TDataSet *t)
             {
                 // The other side may belong to another statement, whose rows have not moved. Both
                 // tests run, because one correlation can name this statement on both sides.
                 if (t->FieldByName("CODF1")->AsLargeInt() == eu)
                     rand(t, "RND1");
                 if (t->FieldByName("CODF2")->AsLargeInt() == eu)
                     rand(t, "RND2");
             });
}

void TSitFinDB::IntercaleazaLinie()
{
    TryToPost(SitFinLin);
    // R is the row the new line takes: the current line's number, or 1 in an empty statement. With
    // rows 1, 2, 3 and the cursor on 2, rows 2 and 3 become 3 and 4, and the new line gets 2.
    const int64_t R = SitFinLin->IsEmpty() ? 1 : SitFinLin->FieldByName("RND")->AsLargeInt();
    if (!SitFinLin->IsEmpty())
        Parcurge(SitFinLin,
                 [&](TDataSet *t)
                 {
                     const int64_t n = t->FieldByName("RND")->AsLargeInt();
                     if (n >= R)
                         Seteaza(t, "RND", Variant(static_cast<long long>(n + 1)));
                 });
    Parcurge(SitFinAlte,
             [&](TDataSet *t)
             {
                 const int64_t n = t->FieldByName("RAND")->AsLargeInt();
                 if (n >= R)
                     Seteaza(t, "RAND", Variant(static_cast<long long>(n + 1)));
             });
    // The new line is added after the shift; added earlier, it would have been moved to R + 1 with
    // the others.
    SitFinLin->Append();
    SitFinLin->FieldByName("CODSITFIN")->SetValue(SitFin->FieldByName("CODSITFIN")->Value());
    SitFinLin->FieldByName("RND")->SetAsLargeInt(R);
    SitFinLin->Post();
    // The id is kept so that the cursor can be put on the new line at the end.
    const Variant nou = SitFinLin->FieldByName("CODSITFINLIN")->Value();
    ActualizeazaTotaluri(R, false);
    ActualizeazaCorelatii(R, false);
    if (!nou.IsNull())
        SitFinLin->Locate("CODSITFINLIN", nou);
}

void TSitFinDB::StergeLinie()
{
    TryToPost(SitFinLin);
    if (SitFinLin->IsEmpty())
        return;
    // Both keys are read before Delete, which leaves the cursor on another line. R finds the
    // function cells and the expressions, L the budgets.
    const int64_t R = SitFinLin->FieldByName("RND")->AsLargeInt();
    const int64_t L = SitFinLin->FieldByName("CODSITFINLIN")->AsLargeInt();
    SitFinLin->Delete();
    // The cells of row R go before the others move. With R = 5 and cells on rows 5 and 6, the
    // first is deleted and the second becomes 5; in the other order both would be on row 5 or
    // below and the wrong one could be lost.
    StergeDaca(SitFinAlte, [&](TDataSet *t) { return t->FieldByName("RAND")->AsLargeInt() == R; });
    Parcurge(SitFinAlte,
             [&](TDataSet *t)
             {
                 const int64_t n = t->FieldByName("RAND")->AsLargeInt();
                 if (n > R)
                     Seteaza(t, "RAND", Variant(static_cast<long long>(n - 1)));
             });
    Parcurge(SitFinLin,
             [&](TDataSet *t)
             {
                 const int64_t n = t->FieldByName("RND")->AsLargeInt();
                 if (n > R)
                     Seteaza(t, "RND", Variant(static_cast<long long>(n - 1)));
             });
    // Budgets hang on the line's id and not on its row number, so they need no shift.
    StergeDaca(SitFinBuget, [&](TDataSet *t) { return t->FieldByName("CODSITFINLIN")->AsLargeInt() == L; });
    ActualizeazaTotaluri(R, true);
    ActualizeazaCorelatii(R, true);
}
