// The page control: tabs and their rectangles, the pages in the display area, selection refused by
// CanShowTab or OnChanging, hidden tabs and removed pages. The progress bar beside it.
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {
// Checks that a page control keeps its tabs, its active page and the visibility of its sheets in
// step, and that a progress bar keeps its position in range. AddSheet builds the pages, and
// TGuardedPages refuses the tab indexes put in its set, so a test can block a tab without touching
// the sheet. Layout checks compare rectangles with one another more than with fixed numbers, and
// clicks are aimed just inside a tab's rectangle.
class TGuardedPages : public TPageControl
{
public:
    using TPageControl::TPageControl;
    std::set<int> disabled;
protected:
    bool CanShowTab(int TabIndex) override { return !disabled.count(TabIndex); }
};

// The sheet belongs to the page control's owner, here the form, so tests need not delete it.
// Attaching it appends a page, so call order gives the page index.
TTabSheet* AddSheet(TPageControl* pc, const char* caption)
{
    auto* s = new TTabSheet(pc->Owner());
    s->SetPageControl(pc);
    s->SetCaption(caption);
    return s;
}
}

TEST(PageControl, TabsLayOutAndPagesFillTheDisplayArea)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* pc = new TPageControl(f.get());
    pc->SetParent(f.get());
    pc->SetBounds(0, 0, 300, 200);
    pc->SetTabWidth(98);
    TTabSheet* a = AddSheet(pc, "&General");
    TTabSheet* b = AddSheet(pc, "Preturi");
    TTabSheet* c = AddSheet(pc, "Stocuri");
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->ActivePage(), a); // the first page becomes active
    EXPECT_EQ(pc->TabRect(0).Width(), 98);
    EXPECT_EQ(pc->TabRect(1).Left, pc->TabRect(0).Right);
    // Three tabs of 98 take 294 of the 300 wide control and fit in one row; at 120 they need 360,
    // so the third wraps.
    EXPECT_EQ(pc->RowCount(), 1);
    const TRect d = pc->DisplayRect();
    EXPECT_EQ(a->BoundsRect(), d);
    EXPECT_GE(d.Top, pc->TabRect(0).Bottom);
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(b->Visible());
    f->Show();
    h.Click(pc, pc->TabRect(2).Left + 5, pc->TabRect(2).Top + 5);
    EXPECT_EQ(pc->ActivePage(), c);
    EXPECT_TRUE(c->Visible());
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(pc->IndexOfTabAt(pc->TabRect(1).Left + 1, pc->TabRect(1).Top + 1), 1);
    // The bottom right corner lies in the display area, away from the tabs.
    EXPECT_EQ(pc->IndexOfTabAt(299, 199), -1);
    // several rows when the tabs do not fit
    pc->SetMultiLine(true);
    pc->SetTabWidth(120);
    EXPECT_EQ(pc->RowCount(), 2);
    EXPECT_GT(pc->TabRect(2).Top, pc->TabRect(0).Top);
    EXPECT_GE(pc->DisplayRect().Top, pc->TabRect(2).Bottom);
}

TEST(PageControl, SelectionRefusedByCanShowTabOrOnChanging)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* pc = new TGuardedPages(f.get());
    pc->SetParent(f.get());
    pc->SetBounds(0, 0, 300, 200);
    AddSheet(pc, "Unu");
    TTabSheet* two = AddSheet(pc, "Doi");
    TTabSheet* three = AddSheet(pc, "Trei");
    pc->disabled = {1};
    f->Show();
    int changes = 0;
    pc->OnChange = [&](TObject*) { ++changes; };
    h.Click(pc, pc->TabRect(1).Left + 3, pc->TabRect(1).Top + 3);
    EXPECT_EQ(pc->ActivePageIndex(), 0); // a disabled tab by click
    pc->SetActivePage(two);
    EXPECT_EQ(pc->ActivePageIndex(), 0); // nor programmatically
    bool allow = false;
    // Reads allow by reference, so the same handler refuses the first click and accepts the
    // second.
    pc->OnChanging = [&](TObject*, bool& a) { a = allow; };
    h.Click(pc, pc->TabRect(2).Left + 3, pc->TabRect(2).Top + 3);
    EXPECT_EQ(pc->ActivePageIndex(), 0);
    allow = true;
    h.Click(pc, pc->TabRect(2).Left + 3, pc->TabRect(2).Top + 3);
    EXPECT_EQ(pc->ActivePage(), three);
    // Only the accepted click counts; the refused attempts raised no OnChange.
    EXPECT_EQ(changes, 1);
}

TEST(PageControl, HiddenTabsAndRemovedPages)
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* pc = new TPageControl(f.get());
    pc->SetParent(f.get());
    TTabSheet* a = AddSheet(pc, "A");
    TTabSheet* b = AddSheet(pc, "B");
    TTabSheet* c = AddSheet(pc, "C");
    b->SetTabVisible(false);
    EXPECT_EQ(pc->TabCount(), 2);
    // A hidden page keeps its place among the pages but has no tab, so the tab index of C drops
    // from 2 to 1.
    EXPECT_EQ(b->TabIndex(), -1);
    EXPECT_EQ(c->TabIndex(), 1);
    EXPECT_EQ(pc->PageOfTab(1), c);
    pc->SetActivePage(b); // a hidden tab is not shown
    EXPECT_EQ(pc->ActivePage(), a);
    pc->SetActivePage(c);
    // B comes next to C but is hidden, so the choice passes over it to A.
    delete c; // the active page goes: the next visible one takes its place
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage(), a);
    b->SetPageIndex(0);
    EXPECT_EQ(pc->Pages(0), b);
    b->SetPageControl(nullptr);
    EXPECT_EQ(pc->PageCount(), 1);
    EXPECT_EQ(b->PageControl(), nullptr);
}

TEST(ProgressBar, ThePositionStaysInRangeAndFillsItsShareOfTheBar)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 300, 100);
    auto* p = new TProgressBar(f.get());
    p->SetParent(f.get());
    p->SetBounds(0, 0, 200, 20);
    f->Show();
    // a transfer size beyond 32 bits
    p->SetMax(int64_t(8) << 32);
    p->SetPosition(int64_t(2) << 32);
    h.ProcessMessages();
    const QImage img = h.Grab(p);
    // A quarter of 200 pixels is 50, so x = 40 lies in the filled part and x = 60 beyond it.
    const TColor done = h.Pixel(img, 40, 10), rest = h.Pixel(img, 60, 10);
    EXPECT_EQ(done, h.Pixel(img, 10, 10));
    EXPECT_NE(done, rest) << "a quarter of the bar is filled";
    EXPECT_EQ(rest, h.Pixel(img, 190, 10));
    // 9 against a maximum of 8, both shifted by 32 bits, is cut to the maximum, and -5 is raised
    // to 0.
    p->SetPosition(int64_t(9) << 32);
    EXPECT_EQ(p->Position(), p->Max());
    p->SetPosition(-5);
    EXPECT_EQ(p->Position(), 0);
}
