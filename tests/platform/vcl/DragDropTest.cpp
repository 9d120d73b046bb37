// Drag and drop between controls through the driver (a list box onto a check-list box, and within one list
// box), the events in their order, refused drops and the drag cursor; the check-list box's own behaviour.
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../rtl/Printing.h"

namespace
{
using platform::testing::Harness;

// Simulates mouse and keyboard input on a form with a list box and a check-list box, then compares
// the events with an expected text log. The fixture's handlers append to log and cursors, DragItem
// makes the gesture the completed drags share, and acceptAbove decides whether the check list
// takes the drop. Both vectors only grow during a drag, so a second round in one test clears what
// it will read again. The last test leaves dragging aside and checks the boxes alone.
const char *StateName(TDragState s)
{
    // Anything that is neither enter nor move is logged as "leave".
    return s == dsDragEnter ? "enter" : s == dsDragMove ? "move" : "leave";
}

struct DragDropTest : ::testing::Test
{
    void SetUp() override
    {
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 400, 300);
        // The form owns both controls, so the raw pointers stay valid until form is destroyed and
        // are not deleted here.
        list = new TListBox(form.get());
        list->SetName(QStringLiteral("List"));
        list->SetParent(form.get());
        list->SetBounds(10, 10, 150, 200);
        for (const char *s : {"Bread", "Milk", "Salt", "Tea"})
            list->Items()->Add(QString::fromLatin1(s));
        // With automatic mode the list starts the drag from the mouse input itself; no test starts
        // one by a call.
        list->SetDragMode(dmAutomatic);
        checks = new TCheckListBox(form.get());
        checks->SetName(QStringLiteral("Checks"));
        checks->SetParent(form.get());
        checks->SetBounds(200, 10, 150, 200);
        checks->Items()->Add(QStringLiteral("Sugar"));
        list->OnStartDrag = [this](TObject *s, TDragObject *&) { log.push_back("start " + Name(s)); };
        list->OnEndDrag = [this](TObject *s, TObject *target, int x, int y)
        {
            // The target is null when the drop was refused or the drag cancelled, which the log
            // shows as "nothing".
            log.push_back("end " + Name(s) + " on " + (target ? Name(target) : std::string("nothing")));
            endPos = TPoint(x, y);
        };
        checks->OnDragOver = [this](TObject *s, TObject *source, int, int y, TDragState st, bool &accept)
        {
            log.push_back(std::string("over ") + StateName(st) + " " + Name(s));
            // Sampled before accept is set below, so an entry shows the cursor that resulted from
            // an earlier event. The tests therefore read index 2, the second move, and not index
            // 0.
            cursors.push_back(Screen->Cursor());
            // The limit of 1000 lies below the 200 pixel high control and accepts every row; 0
            // refuses every y from 0 down.
            accept = source == list && y < acceptAbove;
        };
        checks->OnDragDrop = [this](TObject *s, TObject *source, int, int y)
        {
            log.push_back("drop " + Name(source) + " on " + Name(s));
            auto *from = static_cast<TListBox *>(source);
            // With false, a point below the last item gives the position after it instead of -1,
            // so the result can be passed to Insert.
            const int at = checks->ItemAtPos(TPoint(5, y), false);
            // The press that began the drag also selected the item, so ItemIndex still names the
            // dragged one.
            checks->Items()->Insert(at, from->Items()->Strings(from->ItemIndex()));
            checks->SetChecked(at, true);
        };
        form->Show();
        h.ProcessMessages();
    }
    // A null pointer or an object that is no component gives "?", because dynamic_cast then
    // returns null.
    static std::string Name(TObject *o)
    {
        auto *c = dynamic_cast<TComponent *>(o);
        return c ? c->Name().toStdString() : "?";
    }
    // Press on a list item, move past the threshold, then over the target and release there
    void DragItem(int item, TControl *target, int x, int y)
    {
        const int iy = list->ItemRect(item).Top + 5;
        h.MouseDown(list, mbLeft, 20, iy);
        // Ten pixels sideways on the same row pass the threshold without leaving the pressed item.
        h.MouseMove(list, 30, iy, {ssLeft});
        h.MouseMove(target, x, y, {ssLeft});
        h.MouseMove(target, x, y + 1, {ssLeft});
        // The release is one pixel below the first point over the target, so a drag aimed at y = 5
        // ends at y = 6.
        h.MouseUp(target, mbLeft, x, y + 1);
    }
    // Declared before form, so the controls are destroyed while the harness still exists.
    Harness h;
    std::unique_ptr<TForm> form;
    TListBox *list = nullptr;
    TCheckListBox *checks = nullptr;
    std::vector<std::string> log;
    std::vector<TCursor> cursors;
    TPoint endPos;
    int acceptAbove = 1000;
};

TEST_F(DragDropTest, AnItemDraggedOntoTheCheckListIsDroppedThereInTheEventsOrder)
{
    DragItem(2, checks, 20, 5);
    // Leave comes before drop, and the source hears of the end last, after the drop handler has
    // run.
    EXPECT_EQ(log, (std::vector<std::string>{"start List", "over enter Checks", "over move Checks", "over move Checks",
                                             "over leave Checks", "drop List on Checks", "end List on Checks"}));
    ASSERT_EQ(checks->Items()->Count(), 2);
    EXPECT_EQ(checks->Items()->Strings(0), QStringLiteral("Salt"));
    EXPECT_TRUE(checks->Checked(0));
    EXPECT_FALSE(checks->Checked(1)); // "Sugar" kept its own state
    // The end position is in the target's coordinates: x = 20 and y = 5 + 1.
    EXPECT_EQ(endPos, TPoint(20, 6));
    EXPECT_FALSE(list->Dragging());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // the press that began the drag still chose the item, and made no click
    EXPECT_EQ(list->ItemIndex(), 2);
}

TEST_F(DragDropTest, ARefusedDropEndsWithoutATargetAndShowsTheNoDropCursor)
{
    acceptAbove = 0; // the check list refuses everything
    DragItem(1, checks, 20, 40);
    // A refusing target still gets enter, move and leave; only the drop is absent.
    EXPECT_EQ(log, (std::vector<std::string>{"start List", "over enter Checks", "over move Checks", "over move Checks",
                                             "over leave Checks", "end List on nothing"}));
    EXPECT_EQ(checks->Items()->Count(), 1);
    // An assertion that stops the test, since the next line indexes the vector.
    ASSERT_GE(cursors.size(), 3u);
    EXPECT_EQ(cursors[2], crNoDrop);
    // accepted: the source's drag cursor
    log.clear();
    cursors.clear();
    acceptAbove = 1000;
    list->SetDragCursor(crMultiDrag);
    DragItem(1, checks, 20, 40);
    ASSERT_GE(cursors.size(), 3u);
    EXPECT_EQ(cursors[2], crMultiDrag);
    EXPECT_EQ(log.back(), "end List on Checks");
}

TEST_F(DragDropTest, APressWithoutMovingIsAClickAndTheRightButtonCancels)
{
    int clicks = 0;
    list->OnClick = [&](TObject *) { ++clicks; };
    h.Click(list, 20, list->ItemRect(3).Top + 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_TRUE(log.empty());
    // a drag cancelled by the right button drops nothing
    const int iy = list->ItemRect(0).Top + 5;
    h.MouseDown(list, mbLeft, 20, iy);
    h.MouseMove(list, 30, iy, {ssLeft});
    h.MouseMove(checks, 20, 5, {ssLeft});
    // The right press ends the drag at once, while the left button is still down.
    h.MouseDown(checks, mbRight, 20, 5);
    EXPECT_EQ(log.back(), "end List on nothing");
    EXPECT_EQ(checks->Items()->Count(), 1);
    // The late left release must not drop: the log still ends with the cancelled drag and the
    // count stays at 1.
    h.MouseUp(checks, mbLeft, 20, 5);
    EXPECT_EQ(log.back(), "end List on nothing");
    // and by Escape
    log.clear();
    h.MouseDown(list, mbLeft, 20, iy);
    h.MouseMove(list, 30, iy, {ssLeft});
    h.MouseMove(checks, 20, 5, {ssLeft});
    // The key goes to the source list, although the pointer is over the check list.
    h.Key(list, VK_ESCAPE);
    EXPECT_EQ(log.back(), "end List on nothing");
    EXPECT_FALSE(list->Dragging());
    h.MouseUp(checks, mbLeft, 20, 5);
    EXPECT_EQ(checks->Items()->Count(), 1);
}

TEST_F(DragDropTest, ItemsAreReorderedByDraggingWithinOneList)
{
    // These handlers replace none of the logging ones on the check list; the list now accepts only
    // itself as source.
    list->OnDragOver = [this](TObject *, TObject *source, int, int, TDragState, bool &accept)
    { accept = source == list; };
    list->OnDragDrop = [this](TObject *, TObject *, int x, int y)
    {
        const int to = list->ItemAtPos(TPoint(x, y), false);
        // A drop below the last row gives Count, one past the end, so it is limited to the last
        // index. Here Move(0, 3) takes "Bread" from the front to the end and the other three shift
        // up.
        list->Items()->Move(list->ItemIndex(), std::min(to, list->Count() - 1));
    };
    const int y3 = list->ItemRect(3).Top + 5;
    DragItem(0, list, 20, y3);
    std::vector<String> items;
    for (int i = 0; i < list->Count(); ++i)
        items.push_back(list->Items()->Strings(i));
    EXPECT_EQ(items, (std::vector<String>{QStringLiteral("Milk"), QStringLiteral("Salt"), QStringLiteral("Tea"),
                                          QStringLiteral("Bread")}));
    EXPECT_EQ(log.back(), "end List on List");
}

TEST_F(DragDropTest, TheCheckListTogglesByItsBoxOrTheSpaceBarAndStatesFollowTheItems)
{
    int clickChecks = 0;
    checks->OnClickCheck = [&](TObject *) { ++clickChecks; };
    for (const char *s : {"Flour", "Rice"})
        checks->Items()->Add(QString::fromLatin1(s));
    // The rows are now Sugar, Flour, Rice, so this is Flour's; x = 6 falls on the box and x = 60
    // on the text.
    const TRect r1 = checks->ItemRect(1);
    h.Click(checks, r1.Left + 6, r1.Top + 5); // on the box
    EXPECT_TRUE(checks->Checked(1));
    EXPECT_EQ(clickChecks, 1);
    h.Click(checks, r1.Left + 60, checks->ItemRect(2).Top + 5); // on the text: selects only
    EXPECT_FALSE(checks->Checked(2));
    EXPECT_EQ(checks->ItemIndex(), 2);
    // Space toggles the item selected by the click on its text. That click raised no OnClickCheck,
    // so the count goes from 1 to 2.
    h.Key(checks, VK_SPACE);
    EXPECT_TRUE(checks->Checked(2));
    EXPECT_EQ(clickChecks, 2);
    // disabled items do not toggle; grayed comes between checked and unchecked when allowed
    checks->SetItemEnabled(0, false);
    h.Click(checks, r1.Left + 6, checks->ItemRect(0).Top + 5);
    EXPECT_FALSE(checks->Checked(0));
    checks->SetAllowGrayed(true);
    // Flour is still checked from the first click, so the order runs checked, grayed, unchecked.
    h.Click(checks, r1.Left + 6, r1.Top + 5);
    EXPECT_EQ(checks->State(1), cbGrayed);
    h.Click(checks, r1.Left + 6, r1.Top + 5);
    EXPECT_EQ(checks->State(1), cbUnchecked);
    // states move with their items
    checks->SetChecked(1, true);
    // Sugar, Flour and Rice move to 1, 2 and 3 and take their check and enabled states along; the
    // new item at 0 starts unchecked.
    checks->Items()->Insert(0, QStringLiteral("Oil"));
    EXPECT_FALSE(checks->Checked(0));
    EXPECT_TRUE(checks->Checked(2));
    EXPECT_TRUE(checks->Checked(3));
    EXPECT_FALSE(checks->ItemEnabled(1));
    // Removing Sugar leaves Oil, Flour and Rice. Index 3 is then past the end, and asking for its
    // state raises an exception.
    checks->Items()->Delete(1);
    EXPECT_TRUE(checks->Checked(1));
    EXPECT_TRUE(checks->Checked(2));
    EXPECT_THROW(checks->Checked(3), EListError);
    checks->Items()->Clear();
    EXPECT_EQ(checks->Count(), 0);
}
} // namespace
