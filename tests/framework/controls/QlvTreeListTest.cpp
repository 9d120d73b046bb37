/*
 * Drives the list box with keys, clicks and drags, and compares the order of the items, the
 * selected index and the events raised. ListBoxTest shows a form with the items a, b and c and
 * gives the list the focus before each test, and Order() joins the item texts so that a whole
 * arrangement compares as one string. OnItemMove reports the old and new index of a moved item,
 * and OnChange a new selection. Scrolling while the button is held outside runs on a timer, which
 * the tests drive with Harness::Advance.
 */
#include "framework/controls/QlvTreeList.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvConst.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QStringList>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct ListBoxTest : ::testing::Test
{
    void SetUp() override
    {
        form = NewForm<TForm>(nullptr);
        form->SetBounds(0, 0, 300, 300);
        l = new TQlvActiveListBox(form);
        l->SetParent(form);
        l->SetBounds(0, 0, 200, 200);
        for (const char* s : {"a", "b", "c"})
            l->Items()->Add(s);
        form->Show();
        l->SetFocus();
    }
    void TearDown() override
    {
        // Recording is switched off before the form goes, because deleting it can still raise
        // focus events. The memo of the recording test is a local there and no longer exists at
        // this point.
        Qlv_WizzStarted = false;
        Qlv_Memo = nullptr;
        delete form;
    }
    String Order() const
    {
        QStringList r;
        for (int i = 0; i < l->Items()->Count(); ++i)
            r << l->Items()->Strings(i);
        return r.join("");
    }
    TForm* form = nullptr;
    TQlvActiveListBox* l = nullptr;
    Harness h;
};

TEST_F(ListBoxTest, ShiftArrowsMoveTheSelectedItemOnlyWhenAllowed)
{
    int moves = 0;
    l->OnItemMove = [&](TObject*, int, int) { ++moves; };
    l->SetItemIndex(0);
    h.Key(l, VK_DOWN, {ssShift});
    EXPECT_EQ(Order(), "abc"); // not allowed: nothing changes
    EXPECT_EQ(l->ItemIndex(), 0);
    l->SetAllowMove(true);
    h.Key(l, VK_DOWN, {ssShift});
    EXPECT_EQ(Order(), "bac");
    EXPECT_EQ(l->ItemIndex(), 1);
    h.Key(l, VK_UP, {ssShift});
    h.Key(l, VK_UP, {ssShift}); // first item: stays
    EXPECT_EQ(Order(), "abc");
    EXPECT_EQ(l->ItemIndex(), 0);
    l->SetItemIndex(2);
    h.Key(l, VK_DOWN, {ssShift}); // last item: stays
    EXPECT_EQ(Order(), "abc");
    // One move down and one up. The press made before moving was allowed and the two at the ends
    // of the list raised no event.
    EXPECT_EQ(moves, 2);
}

TEST_F(ListBoxTest, ArrowWithoutShiftRaisesChange)
{
    int changes = 0;
    l->OnChange = [&](TObject*) { ++changes; };
    l->SetItemIndex(0);
    h.Key(l, VK_DOWN);
    EXPECT_EQ(l->ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    // The index from before the change is kept, here 0, after the selection went from 0 to 1.
    EXPECT_EQ(l->OldItemIndex(), 0);
}

TEST_F(ListBoxTest, LabelTurnsBoldWhileFocused)
{
    auto* lab = new TQlvActiveLabel(form);
    lab->SetParent(form);
    lab->Font()->SetColor(clNavy);
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetTop(250);
    // SetUp left the focus on the list. It has to go elsewhere first, or the later SetFocus would
    // change nothing and the label would not be told.
    other->SetFocus();
    h.ProcessMessages();
    l->SetLabel(lab);
    l->SetFocus();
    h.ProcessMessages();
    EXPECT_TRUE(lab->Font()->Style().Contains(fsBold));
    EXPECT_EQ(lab->Font()->Color(), clWhite);
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(lab->Font()->Style(), TFontStyles{});
    // Navy is the label's own colour, set above, so the list has to put back what it found and not
    // a fixed default.
    EXPECT_EQ(lab->Font()->Color(), clNavy);
}
TEST_F(ListBoxTest, DraggingMovesTheItemStepByStep)
{
    l->SetAllowMove(true);
    std::vector<std::pair<int, int>> moves;
    l->OnItemMove = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
    const int ih = l->ItemHeight();
    h.MouseDown(l, mbLeft, 10, ih / 2);
    // Each move enters the next row: abc becomes bac, then bca. The second step starts from index
    // 1, where the first one left the item.
    h.MouseMove(l, 10, ih + ih / 2, {ssLeft});
    h.MouseMove(l, 10, 2 * ih + ih / 2, {ssLeft});
    h.MouseUp(l, mbLeft, 10, 2 * ih + ih / 2);
    EXPECT_EQ(Order(), "bca");
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    EXPECT_EQ(l->ItemIndex(), 2);
}

TEST_F(ListBoxTest, HeldOutsideTheItemsTheDraggedItemTravelsUntilRelease)
{
    for (const char* x : {"d", "e", "f"})
        l->Items()->Add(x);
    l->SetHeight(3 * l->ItemHeight()); // rows a b c shown
    l->SetAllowMove(true);
    std::vector<std::pair<int, int>> moves;
    l->OnItemMove = [&](TObject*, int from, int to) { moves.emplace_back(from, to); };
    const int ih = l->ItemHeight();
    h.MouseDown(l, mbLeft, 10, ih / 2);
    h.MouseMove(l, 10, 8 * ih, {ssLeft}); // below the list, beyond the rows of every item
    // each tick scrolls one row (the selection with it), the next one moves the item there
    h.Advance(500);
    EXPECT_EQ(Order(), "bcdefa");
    // Rows 0 to 2 are shown, so after one scroll the lowest row is 3 and the first step is 0 to 3,
    // giving bcdaef. Each further scroll adds one row: bcdeaf, then bcdefa.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 3}, {3, 4}, {4, 5}}));
    h.MouseUp(l, mbLeft, 10, 8 * ih);
    // back inside and ticking: nothing, the timer stopped with the button
    h.MouseMove(l, 10, ih / 2);
    h.Advance(500);
    EXPECT_EQ(moves.size(), 3u);
    EXPECT_EQ(Order(), "bcdefa");
    EXPECT_EQ(l->ItemIndex(), 5);
}

TEST_F(ListBoxTest, HeldOutsideWithoutMovingTheListScrollsAndTheSelectionFollows)
{
    for (const char* x : {"d", "e", "f", "g", "h"})
        l->Items()->Add(x);
    l->SetHeight(3 * l->ItemHeight());
    int moves = 0;
    l->OnItemMove = [&](TObject*, int, int) { ++moves; };
    const int ih = l->ItemHeight();
    h.MouseDown(l, mbLeft, 10, ih / 2);
    h.MouseMove(l, 10, 8 * ih, {ssLeft});
    // Long enough to reach the end of the list, where the scrolling has to stop by itself.
    h.Advance(1000);
    h.MouseUp(l, mbLeft, 10, 8 * ih);
    EXPECT_EQ(Order(), "abcdefgh");
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(l->ItemIndex(), 7);
    // Eight items with three rows shown leave 8 - 3 = 5 as the last possible top row, with item 7
    // selected at the bottom.
    EXPECT_EQ(l->TopIndex(), 5);
}

TEST_F(ListBoxTest, ClickRaisesChangeOnlyForANewItem)
{
    int changes = 0;
    l->OnChange = [&](TObject*) { ++changes; };
    const int ih = l->ItemHeight();
    h.Click(l, 10, ih + ih / 2);
    EXPECT_EQ(l->ItemIndex(), 1);
    h.Click(l, 10, ih + ih / 2);
    EXPECT_EQ(changes, 1);
    // AllowMove off: a drag changes the selection only
    h.MouseDown(l, mbLeft, 10, ih / 2);
    h.MouseMove(l, 10, 2 * ih + ih / 2, {ssLeft});
    h.MouseUp(l, mbLeft, 10, 2 * ih + ih / 2);
    EXPECT_EQ(Order(), "abc");
    // The drag adds one change in all, although it presses on row 0 and ends on row 2.
    EXPECT_EQ(changes, 2);
}

TEST_F(ListBoxTest, LeavingRecordsTheIndexAndTheSelectedText)
{
    auto memo = std::make_unique<TMemo>(nullptr);
    form->SetName("FLista");
    l->SetName("Lista1");
    l->SetHint("Lista & cu #hint");
    Qlv_Memo = memo.get();
    Qlv_WizzStarted = true;
    auto* other = new TEdit(form);
    other->SetParent(form);
    other->SetTop(250);
    struct Case { int index; const char* item; const char* tail; };
    // In the first case the item "b&#" is recorded as 'b', without & and #. In the second nothing
    // is selected, so the hint takes the place of the text; it loses the same signs, and two
    // spaces remain where the & stood.
    for (const Case& c : {Case{1, "b&#", "Lista1', '1', 'b');"}, Case{-1, nullptr, "Lista1', '-1', 'Lista  cu hint');"}}) {
        if (c.item)
            l->Items()->Put(c.index, c.item);
        l->SetItemIndex(c.index);
        // The list is entered and left again in each round, as leaving it is what writes the line.
        l->SetFocus();
        h.ProcessMessages();
        other->SetFocus();
        h.ProcessMessages();
        // Guards the index Count() - 1 below. Both rounds write to the same memo, so the last line
        // is the one that belongs to this round.
        ASSERT_GT(memo->Lines()->Count(), 0);
        const String last = memo->Lines()->Strings(memo->Lines()->Count() - 1);
        EXPECT_TRUE(last.endsWith(c.tail)) << last.toStdString();
    }
}
} // namespace
