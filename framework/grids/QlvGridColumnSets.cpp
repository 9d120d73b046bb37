// Column visibility and the column sets of a grid with a selector column: primary, secondary and tertiary
// columns right of the selector, one set shown at a time, the free width spread over the dynamic columns.
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvDBGrids.h"

#include "framework/controls/QlvConst.h"

#include <cmath>

namespace
{
// A primary column is simply one that is neither secondary nor tertiary. Without a selector mode
// each column belongs, which lets ExpandToGridWidth use the same test for plain grids.
bool Belongs(TSeparatorModeStyle Mode, TQlvDBColumn *c)
{
    switch (Mode)
    {
    case smsPrincipale:
        return !c->IsSecondary() && !c->IsTertiary();
    case smsSecundare:
        return c->IsSecondary();
    case smsTertiare:
        return c->IsTertiary();
    default:
        return true;
    }
}

// Spreads Free over the columns: step to the nearest integer (halves to even), the rest pixel by pixel; a column
// never gets Floor pixels or narrower while shrinking. Returns what could not be absorbed.
int Spread(std::vector<TQlvDBColumn *> &cols, int Free, int Floor)
{
    const int n = int(cols.size());
    if (n == 0)
        return 0;
    // Free 11 over 4 columns gives step 3 and rest -1, so the first column gets 2 and the others
    // 3. Free 5 over 2 gives step 2 and rest 1, so 3 and 2.
    const int step = int(std::nearbyint(double(Free) / n));
    int rest = Free - n * step;
    // Widths 10, 5 and 30 with Free -7 and Floor 4 give step -2 and rest -1. The 5 cannot shrink
    // by 2, so its share goes back and rest becomes -3; the pixel rounds then end at 6, 5 and 27.
    if (step < 1)
    {
        for (TQlvDBColumn *c : cols)
            if (c->Width() + step <= Floor)
                rest += step;
            else
                c->SetWidth(c->Width() + step);
        while (rest != 0)
        {
            bool moved = false;
            for (TQlvDBColumn *c : cols)
            {
                if (rest == 0)
                    break;
                if (c->Width() <= Floor || (rest < 0 && c->Width() - 1 <= Floor))
                    continue;
                const int d = rest > 0 ? 1 : -1;
                c->SetWidth(c->Width() + d);
                rest -= d;
                moved = true;
            }
            // A full round without a change means no column can take another pixel. Without this
            // exit the loop would never end once the columns have reached Floor.
            if (!moved)
                break;
        }
        return rest;
    }
    // Here the rest is at most half the number of columns, because step is the nearest integer, so
    // one pass with a pixel per column uses it up and the function returns 0.
    for (TQlvDBColumn *c : cols)
    {
        int w = c->Width() + step;
        if (rest > 0)
            ++w, --rest;
        else if (rest < 0)
            --w, ++rest;
        c->SetWidth(w);
    }
    return rest;
}

// Runs Step with the grid laid out once at its end instead of after every column it widens or hides (a grid of n
// columns was laid out n times, each layout costing n).
template <class F> void OneLayout(TDBGridColumns *Columns, F &&Step)
{
    // EndUpdate has to match BeginUpdate on both ways out; the exception is passed on after the
    // update is closed.
    Columns->BeginUpdate();
    try
    {
        Step();
    }
    catch (...)
    {
        Columns->EndUpdate();
        throw;
    }
    Columns->EndUpdate();
}

// The last visible column is the one that takes the pixels Spread could not place. The result is
// null when no column is visible.
TQlvDBColumn *LastShown(TQlvDBCustomGrid *g)
{
    for (int i = g->Columns()->Count() - 1; i >= 0; --i)
        if (g->Column(i)->Visible())
            return g->Column(i);
    return nullptr;
}
} // namespace

void TQlvDBCustomGrid::ArataColoana(const String &Nume)
{
    if (TQlvDBColumn *c = GetColumnByFieldName(Nume))
        ArataColoanaIdx(c->Index());
}

void TQlvDBCustomGrid::AscundeColoana(const String &Nume)
{
    if (TQlvDBColumn *c = GetColumnByFieldName(Nume))
        AscundeColoanaIdx(c->Index());
}

// OldVisible records that the column is wanted, while Visible says whether it is on screen now.
// Switching column sets changes Visible alone and consults OldVisible, so both must be set here or
// the next switch would undo the change.
void TQlvDBCustomGrid::ArataColoanaIdx(int Index)
{
    if (Index < 0 || Index >= Columns()->Count())
        return;
    TQlvDBColumn *c = Column(Index);
    c->SetVisible(true);
    c->SetOldVisible(true);
    c->SetCanSelect(true);
}

void TQlvDBCustomGrid::AscundeColoanaIdx(int Index)
{
    if (Index < 0 || Index >= Columns()->Count())
        return;
    TQlvDBColumn *c = Column(Index);
    c->SetVisible(false);
    c->SetOldVisible(false);
    c->SetCanSelect(false);
}

void TQlvDBCustomGrid::ShowHideColoana(const String &Nume, bool Vizibila)
{
    if (Vizibila)
        ArataColoana(Nume);
    else
        AscundeColoana(Nume);
}

void TQlvDBCustomGrid::ReorderColumns()
{
    const int n = Columns()->Count();
    // Positions before i are already settled, so the search starts at i. With InternalIndex values
    // 2, 0, 1 the first pass gives 0, 2, 1 and the second 0, 1, 2. The inner loop must stop after
    // the move, since SetIndex shifts the columns it walks over.
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j)
            if (Column(j)->InternalIndex == i)
            {
                if (j != i)
                    Column(j)->SetIndex(i);
                break;
            }
    // Moving columns can move the selector as well, so its stored position is looked up again
    // before anything uses it.
    if (SeparatorMode != smsNone)
        for (int i = 0; i < n; ++i)
            if (Column(i)->IsSelector())
            {
                FSeparatorColumn = i;
                break;
            }
    if (ConfigState)
        ShowHideSeparatorCol();
}

// Rebuilds the column sets from OldVisible: it counts the wanted columns of each set, restores
// those up to the selector, and then shows the first set that has columns, in the order primary,
// secondary, tertiary.
void TQlvDBCustomGrid::ResetVisibleColls()
{
    PrincipalCount = SecondaryCount = TertiaryCount = 0;
    if (SeparatorMode != smsNone)
    {
        FSeparatorColumn = -1;
        for (int i = 0; i < Columns()->Count(); ++i)
        {
            TQlvDBColumn *c = Column(i);
            if (!c->OldVisible() || c->IsSelector())
                continue;
            if (c->IsSecondary())
                ++SecondaryCount;
            else if (c->IsTertiary())
                ++TertiaryCount;
            else
                ++PrincipalCount;
        }
        for (int i = 0; i < Columns()->Count(); ++i)
        {
            TQlvDBColumn *c = Column(i);
            // Columns up to and including the selector stay on screen in each set, so they lose
            // their dynamic width and take no part in sharing out the free space.
            c->SetDynamicWidth(false);
            c->SetVisible(c->OldVisible() || c->IsSelector());
            if (c->Visible() && c->InvisibleWidth > 0)
                c->SetWidth(c->InvisibleWidth);
            if (c->IsSelector())
            {
                FSeparatorColumn = i;
                break;
            }
            // Primary columns left of the selector are taken off the count again. What remains
            // says whether there is a primary set to switch to on its right.
            if (c->Visible() && !c->IsSecondary() && !c->IsTertiary())
                --PrincipalCount;
        }
        if (FSeparatorColumn >= 0)
        {
            InitSelector();
            // The two flags name the set the next click will show, not the one shown now; both
            // false means the primary set. With primary and tertiary columns but no secondary
            // ones, the tertiary set is next.
            FShowSecundary = FShowTertiary = false;
            if (PrincipalCount > 0)
            {
                SeparatorMode = smsPrincipale;
                FShowSecundary = SecondaryCount > 0;
                FShowTertiary = !FShowSecundary && TertiaryCount > 0;
            }
            else if (SecondaryCount > 0)
            {
                SeparatorMode = smsSecundare;
                FShowSecundary = TertiaryCount == 0;
                FShowTertiary = TertiaryCount > 0;
            }
            else if (TertiaryCount > 0)
            {
                SeparatorMode = smsTertiare;
                FShowTertiary = true;
            }
            else
                SeparatorMode = smsPrincipale;
            for (int i = FSeparatorColumn + 1; i < Columns()->Count(); ++i)
            {
                TQlvDBColumn *c = Column(i);
                if (Belongs(SeparatorMode, c))
                {
                    c->SetVisible(c->OldVisible());
                    if (c->Visible() && c->InvisibleWidth > 0)
                        c->SetWidth(c->InvisibleWidth);
                }
                else
                    c->SetVisible(false);
            }
            // InitSelector wrote the hint from the previous mode and flags, so it is written again
            // now that both are settled.
            InitSeparatorHint();
        }
    }
    SetRowHeights();
    ResizeFilterColumns();
    ClearFilterCells(FSeparatorColumn + 1);
}

void TQlvDBCustomGrid::ShowHideSecundaryColls(TObject *)
{
    // Without a valid selector position there is no right-hand part to switch, so the click does
    // nothing.
    if (ComponentState().Contains(csDesigning) || FSeparatorColumn < 0 || FSeparatorColumn >= Columns()->Count())
        return;
    const int S = FSeparatorColumn;
    int free = Width() - FFixDim;
    for (int i = 0; i <= S; ++i)
        if (Column(i)->Visible())
            free -= Column(i)->Width() + ColLineWidth;
    // Turns the "next" flags into the current mode. They are worked out again further down, after
    // the columns have been changed, to prepare the following click.
    SeparatorMode = FShowSecundary ? smsSecundare : FShowTertiary ? smsTertiare : smsPrincipale;
    OneLayout(Columns(), [&] {
        std::vector<TQlvDBColumn *> dyn;
        for (int i = S + 1; i < Columns()->Count(); ++i)
        {
            TQlvDBColumn *c = Column(i);
            if (!Belongs(SeparatorMode, c))
            {
                // The width is remembered only for a column that is on screen, so one that was
                // already hidden keeps the width saved earlier.
                if (c->Visible())
                {
                    c->InvisibleWidth = c->Width();
                    c->SetVisible(false);
                }
                continue;
            }
            c->SetVisible(c->OldVisible());
            if (!c->Visible())
                continue;
            if (c->InvisibleWidth > 0)
                c->SetWidth(c->InvisibleWidth);
            // Non-dynamic columns keep their width but still use up space; the dynamic ones share
            // what is left, or shrink together when free is negative.
            if (c->DynamicWidth())
                dyn.push_back(c);
            free -= c->Width() + ColLineWidth;
        }
        const int rest = Spread(dyn, free, 4);
        if (rest != 0)
            if (TQlvDBColumn *last = LastShown(this))
                last->SetWidth(last->Width() + rest);
    });
    const TSeparatorModeStyle shown = SeparatorMode;
    FShowSecundary = FShowTertiary = false;
    // With columns in all three sets the clicks run primary, secondary, tertiary, primary. Empty
    // sets are skipped, and a set that is the only one filled names itself as next.
    if (shown == smsSecundare)
    {
        if (TertiaryCount > 0)
            FShowTertiary = true;
        else if (PrincipalCount == 0)
            FShowSecundary = true;
    }
    else if (shown == smsTertiare)
    {
        if (PrincipalCount == 0)
        {
            if (SecondaryCount == 0)
                FShowTertiary = true;
            else
                FShowSecundary = true;
        }
    }
    else
    {
        FShowSecundary = SecondaryCount > 0;
        FShowTertiary = !FShowSecundary && TertiaryCount > 0;
    }
    InitSeparatorHint();
    SetRowHeights();
    ResizeFilterColumns();
    ClearFilterCells(S + 1);
    Invalidate();
    if (CanFocus())
        SetFocus();
}

void TQlvDBCustomGrid::HideSecondaryColls()
{
    if (SeparatorMode != smsSecundare && SeparatorMode != smsTertiare)
        return;
    SeparatorMode = smsPrincipale;
    // With both flags false, ShowHideSecundaryColls picks the primary set, so the normal switching
    // path does the hiding and saves the widths.
    FShowSecundary = FShowTertiary = false;
    ShowHideSecundaryColls(this);
}

void TQlvDBCustomGrid::ShowHideSeparatorCol()
{
    if (FSeparatorColumn < 1 || FSeparatorColumn >= Columns()->Count())
        return;
    int space = Width() - FFixDim;
    for (int i = 0; i <= FSeparatorColumn; ++i)
        if (Column(i)->Visible())
            space -= Column(i)->Width() + ColLineWidth;
    // The selector is shown only while the columns up to it leave some room in the grid. One at
    // position 0 is not handled here.
    Column(FSeparatorColumn)->SetVisible(space > 0);
}

void TQlvDBCustomGrid::ExpandToGridWidth()
{
    if (CutExpand || FGridWorkingMods.Contains(gwmAutoResizeOnColChange))
        return;
    OneLayout(Columns(), [&] {
        int free = Width() - FFixDim;
        std::vector<TQlvDBColumn *> counting;
        for (int i = 0; i < Columns()->Count(); ++i)
        {
            TQlvDBColumn *c = Column(i);
            if (!c->Visible())
                continue;
            // The minimum widths are applied before the space is counted, so that free reflects
            // them. A grid 400 wide with FFixDim 20, line width 1 and three dynamic columns of 100
            // has 77 free, giving 125, 126 and 126.
            if (c->IsSelector())
                c->SetWidth(14);
            else if (c->Width() < 20)
                c->SetWidth(20);
            free -= c->Width() + ColLineWidth;
            if (c->DynamicWidth() && Belongs(SeparatorMode, c))
                counting.push_back(c);
        }
        const int rest = Spread(counting, free, 20);
        if (rest != 0 && !counting.empty())
            if (TQlvDBColumn *last = LastShown(this))
                last->SetWidth(last->Width() + rest);
    });
    ShowHideSeparatorCol();
}

void TQlvDBCustomGrid::InitSelector()
{
    if (SeparatorMode == smsNone || FSeparatorColumn < 0 || FSeparatorColumn >= Columns()->Count())
        return;
    TQlvDBColumn *c = Column(FSeparatorColumn);
    c->SetAlignment(taCenter);
    c->SetReadOnly(true);
    c->SetQlvButtonStyle(cbsNone);
    c->SetDynamicWidth(false);
    c->SetCanSelect(true);
    c->SetVisible(true);
    c->SetOldVisible(true);
    c->SetWidth(14);
    // The remembered width equals the fixed one, so code that restores InvisibleWidth leaves the
    // selector at 14.
    c->InvisibleWidth = 14;
    c->Title()->SetCaption(String());
    c->Title()->SetAlignment(taCenter);
    auto *t = static_cast<TQlvDBColumnTitle *>(c->Title());
    TQlvDBColumnTitleCtrlProps &p = t->ButtonProps();
    p.SetLeft(0);
    p.SetTop(0);
    p.SetWidth(14);
    p.SetHeight(10);
    p.SetShowHint(true);
    p.SetActive(true);
    c->OnTitleButtonClick = [this](TObject *Sender) { ShowHideSecundaryColls(Sender); };
    InitSeparatorHint();
}

String TQlvDBCustomGrid::SeparatorHint() const
{
    // The hint announces the set that the next click brings, so a flag naming the set already on
    // screen is ignored. In primary mode with no other set to offer, the hint is empty.
    if (FShowSecundary && SeparatorMode != smsSecundare)
        return "Coloane#SECUNDARE#<F3>";
    if (FShowTertiary && SeparatorMode != smsTertiare)
        return "Coloane#TERTIARE#<F3>";
    if (SeparatorMode == smsPrincipale)
        return String();
    return "Coloane#PRINCIPALE#<F3>";
}

void TQlvDBCustomGrid::InitSeparatorHint()
{
    if (SeparatorMode == smsNone || FSeparatorColumn < 0 || FSeparatorColumn >= Columns()->Count())
        return;
    static_cast<TQlvDBColumnTitle *>(Column(FSeparatorColumn)->Title())->ButtonProps().SetHint(SeparatorHint());
    Invalidate();
}

void TQlvDBCustomGrid::ZebraForAll(bool How)
{
    for (int i = 0; i < Columns()->Count(); ++i)
        Column(i)->SetUseZebraColor(How);
}

void TQlvDBCustomGrid::SetHeightFactor(int Value)
{
    if (FHeightFactor == Value)
        return;
    FHeightFactor = Value;
    SetRowHeights();
    Invalidate();
}

void TQlvDBCustomGrid::SetRowHeights()
{
    if (FHeightFactor == 0)
        return;
    // Touches only the rows on screen and one more. With TopRow 1, 10 visible rows and 50 in
    // total, rows 1 to 11 are set; rows scrolled in later need another call. A factor of 0 leaves
    // the heights alone.
    const int last = std::min(RowCount(), TopRow() + VisibleRowCount() + 1);
    for (int r = TopRow(); r < last; ++r)
        SetRowHeights(r, DefaultRowHeight() * FHeightFactor);
}
