/*
 * Drives a board of clickable objects on a test window through storage, editing, actions, its
 * inspector and its collection editor, and compares pictures of the result. Every test starts with
 * a fresh window, popup menu and locked board; objects are pushed into the collection directly or
 * loaded from a table written to disk. Locked, a click runs an object's action or command;
 * unlocked, the mouse selects, moves and resizes, so the editing tests unlock first. Popups and
 * modal forms must be announced to the harness before the call that opens them. Files and globals
 * outlive a test, so SetUp and TearDown reset them.
 */
#include "framework/activeboard/QlvGraphTools.h"

#include "framework/activeboard/ActiveBrd.h"
#include "framework/activeboard/QlvABOEdit.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "tests/framework/activeboard/BoardFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QImage>
#include <QThread>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Holds the window, its menu and the board. The window keeps a plain pointer to the board while
// the fixture owns both, so a test that replaces the board must clear and reset that pointer
// itself.
struct BoardTest : ::testing::Test
{
    void SetUp() override
    {
        InitQlvImageSource();
        ResetMainWndLayout();
        ModuleID = 1;
        // The board's constructor looks up the remembered file name here and loads that file, so
        // leftovers would put objects on a board expected to be empty.
        QFile::remove(ProgramFolder() + "Design.ini");
        QFile::remove(ProgramFolder() + "Quelvar_QlvListe.ABO");
        QFile::remove(ProgramFolder() + "QlvListe.ABO_");
        w = std::make_unique<TListeWnd>(nullptr);
        // Owned by the window and freed with it, hence the raw pointer.
        menu = new TPopupMenu(w.get());
        w->Show();
        h.ProcessMessages();
        board = std::make_unique<TABO_Obj>(w.get(), menu, true, true);
        w->ABO_Obj = board.get();
    }
    void TearDown() override
    {
        // Cleared before the board is destroyed, so that the window does not hold a pointer to a
        // dead object while it closes.
        w->ABO_Obj = nullptr;
        board.reset();
        w.reset();
        // The resolution override and the options object are global. Both are undone here even
        // when a test stops early at a failed ASSERT; deleting a null pointer does nothing.
        platform::SetScreenPixelsPerInchOverride(0);
        delete KOptiuni;
        KOptiuni = nullptr;
    }
    // An object placed as a loaded one would be, at (l, t) of size (wd, ht)
    TQlvGraph *Add(int l, int t, int wd = 100, int ht = 60)
    {
        auto *g = new TQlvGraph(w.get());
        g->SetParent(w.get());
        g->SetABOObj(board.get());
        g->SetBounds(l, t, wd, ht);
        // Objects added this way are numbered 1, 2, 3 in order of creation, and the index checks
        // in the tests rely on it.
        g->IndexLocal = ++board->MaxActionIndex;
        // Wired by hand because the object does not come from the board's own load or new-object
        // command.
        g->OnClick = [this](TObject *s) { board->OnClickItem(s); };
        g->OnSetAction = [this](TObject *s) { board->DoOnSetAction(s); };
        board->IconsColl.push_back(g);
        return g;
    }
    // The command is a toggle: called on an unlocked board it would lock it. Level 0 means
    // unlocked, and a locked board reports -1.
    void Unlock()
    {
        if (board->EditLevel() != 0)
            board->EditLevelDEXECUTE(nullptr);
    }
    // A board table written to a file, one row per (IndexLocal, Left, Top, Width, Height, FontName)
    void WriteTable(const String &file, std::vector<std::tuple<int, int, int, int, int, const char *>> rows)
    {
        // The board supplies the table structure itself, so the file has the columns its load
        // reads.
        std::unique_ptr<TMemTable> t(TABO_Obj::CreateAboStruct());
        for (auto &[idx, l, tp, wd, ht, font] : rows)
        {
            t->Append();
            t->FieldByName("IndexLocal")->SetAsInteger(idx);
            t->FieldByName("Left")->SetAsInteger(l);
            t->FieldByName("Top")->SetAsInteger(tp);
            t->FieldByName("Width")->SetAsInteger(wd);
            t->FieldByName("Height")->SetAsInteger(ht);
            t->FieldByName("FONTNAME")->SetAsString(font);
            t->FieldByName("FONTSIZE")->SetAsInteger(9);
            t->FieldByName("Color")->SetAsInteger(0x94AD65);
            t->FieldByName("Text")->SetAsString("T" + IntToStr(idx));
            t->FieldByName("Shape")->SetAsInteger(1);
            t->Post();
        }
        t->SaveToFile(file);
    }
    // Gives 1 for a shown entry, 0 for a hidden one and -1 when the menu has no such caption, so a
    // missing entry cannot pass for a hidden one.
    int Visible(const char *caption)
    {
        TMenuItem *m = menu->Items()->Find(caption);
        return m ? int(m->Visible()) : -1;
    }

    Harness h;
    std::unique_ptr<TListeWnd> w;
    TPopupMenu *menu = nullptr;
    std::unique_ptr<TABO_Obj> board;
};

// ---- storage

TEST_F(BoardTest, TheBoardFileIsNamedAfterTheOwnerAndTheChosenFileIsRemembered)
{
    EXPECT_EQ(board->CfgName(), ProgramFolder() + "Quelvar_QlvListe.ABO");
    // A second file beside the board's own: copy and paste go through it, and so does the
    // collection editor.
    EXPECT_EQ(board->LocalName, ProgramFolder() + "QlvListe.ABO_");
    const String other = ProgramFolder() + "Alt.ABO";
    WriteTable(other, {{1, 10, 20, 100, 50, "Tahoma"}});
    board->LoadFile(other);
    EXPECT_EQ(board->IconsColl.size(), 1u);
    // Loading a chosen file writes its full path to the settings file, under the window's name.
    EXPECT_EQ(ReadValueWithDefault("Quelvar_ACTION", "QlvListe", "?", "Design.ini"), other);
    // a new board on the same window opens the remembered file
    w->ABO_Obj = nullptr;
    board.reset();
    board = std::make_unique<TABO_Obj>(w.get(), menu, true, true);
    EXPECT_EQ(board->CfgName(), other);
    // No load is called after the board is built again; the constructor alone has read the file.
    ASSERT_EQ(board->IconsColl.size(), 1u);
    EXPECT_EQ(board->IconsColl[0]->Left(), 10);
}

TEST_F(BoardTest, PositionsAreStoredIn96DpiUnitsAndTheOldFontBecomesTahoma)
{
    // 144 dpi against the stored 96 gives a factor of 1.5.
    platform::SetScreenPixelsPerInchOverride(144);
    // Index 3 is written first but comes back second: the load sorts by index.
    WriteTable(board->CfgName(), {{3, 100, 40, 200, 60, "MS Sans Serif"}, {1, 11, 0, 50, 30, "Arial"}});
    board->LoadIcons(aboLocal, board->CfgName(), true);
    ASSERT_EQ(board->IconsColl.size(), 2u);
    // rows come in stacking order
    TQlvGraph *g = board->IconsColl[1];
    EXPECT_EQ(g->IndexLocal, 3);
    // Left 100 x 1.5 = 150 and top 40 x 1.5 = 60; the size 200 x 60 becomes 300 x 90, so the right
    // edge is 450 and the bottom 150.
    EXPECT_EQ(g->BoundsRect(), TRect(150, 60, 450, 150));
    EXPECT_EQ(g->Font()->Name(), "Tahoma");
    // 11 x 1.5 = 16.5: halves go to the even pixel
    EXPECT_EQ(board->IconsColl[0]->Left(), 16);
    // The highest loaded index is taken over, so the next new object cannot repeat one.
    EXPECT_EQ(board->MaxActionIndex, 3);
    EXPECT_EQ(board->Changes, 0);
    // Saving divides by the same factor, 150 / 1.5 = 100, so a load and save at another resolution
    // does not shift the board.
    board->SaveIcons(aboLocal, board->CfgName(), true);
    TMemTable t;
    t.LoadFromFile(board->CfgName());
    // Sorted by index, the last record is object 3 whatever the order in the file.
    t.SetIndexFieldNames("IndexLocal");
    t.Last();
    EXPECT_EQ(t.FieldByName("Left")->AsInteger(), 100);
    EXPECT_EQ(t.FieldByName("Width")->AsInteger(), 200);
    EXPECT_EQ(t.FieldByName("FONTNAME")->AsString(), "Tahoma");
    EXPECT_EQ(t.FieldByName("FONTSTYLE")->AsInteger(), 0);
}

TEST_F(BoardTest, AnEmptyBoardDeletesItsFileAndAMissingFileChangesNothing)
{
    Add(10, 10);
    board->SaveIcons(aboLocal, board->CfgName(), true);
    ASSERT_TRUE(FileExists(board->CfgName()));
    board->ClearIcons();
    // Saving an empty board removes the file instead of writing an empty table.
    board->SaveIcons(aboLocal, board->CfgName(), true);
    EXPECT_FALSE(FileExists(board->CfgName()));
    Add(10, 10);
    board->Changes = 4;
    // With no file the object on the board stays, yet the change count still goes back to 0.
    board->LoadIcons(aboLocal, board->CfgName(), true);
    EXPECT_EQ(board->IconsColl.size(), 1u);
    EXPECT_EQ(board->Changes, 0);
    // a bare name or "?" writes nothing and keeps the count
    board->Changes = 2;
    board->SaveIcons(aboLocal, "Bare.ABO", true);
    board->SaveIcons(aboLocal, "?", true);
    EXPECT_EQ(board->Changes, 2);
    EXPECT_FALSE(FileExists("Bare.ABO"));
}

TEST_F(BoardTest, ABoardReachingPastTheWindowIsPulledBackToFivePixelsBeyondIt)
{
    // Set only around the load and taken back at once, because the window is destroyed in TearDown
    // and the application must not keep pointing to it.
    Application->SetMainForm(w.get());
    const TRect r = w->GetChildrenRect();
    // Object 1 ends 100 past the right edge and 5 are allowed, which leaves a shift of 95. Object
    // 3 ends 3 below the bottom, within the allowance.
    WriteTable(board->CfgName(), {{1, r.Right + 100 - 80, 10, 80, 40, "Tahoma"},
                                  {2, 0, 20, 50, 40, "Tahoma"},
                                  {3, 10, r.Bottom + 3 - 40, 50, 40, "Tahoma"}});
    board->LoadIcons(aboLocal, board->CfgName(), true);
    Application->SetMainForm(nullptr);
    ASSERT_EQ(board->IconsColl.size(), 3u);
    // the whole board moves 95 left; a bottom overflow of 3 moves nothing
    EXPECT_EQ(board->IconsColl[0]->Left() + 80, r.Right + 5);
    // Objects keep their distances to one another, so one that stood at 0 ends up left of the
    // window.
    EXPECT_EQ(board->IconsColl[1]->Left(), -95);
    EXPECT_EQ(board->IconsColl[2]->Top(), r.Bottom + 3 - 40);
}

// ---- editing

TEST_F(BoardTest, UnlockingShowsTheDesignEntriesAndHidesTheLoggedUsers)
{
    // The design entries exist from the start and are only hidden while the board is locked.
    EXPECT_EQ(Visible("Obiect nou"), 0);
    EXPECT_EQ(Visible("Editare ActiveBoard"), 1);
    EXPECT_EQ(menu->Items()->Count(), 12);
    board->EditLevelDEXECUTE(nullptr);
    int shown = 0;
    for (int i = 0; i < menu->Items()->Count(); ++i)
        shown += menu->Items()->Items(i)->Visible();
    // Unlocked, the whole menu shows, so the count of visible entries equals the count of entries.
    EXPECT_EQ(shown, 12);
    EXPECT_FALSE(w->LAccUsers->Visible());
    EXPECT_EQ(board->EditItem->Caption(), "Blocare ActiveBoard");
    // the entries stack at the top of the menu in the reverse order of creation
    EXPECT_EQ(menu->Items()->Items(0), board->EditItem);
    EXPECT_EQ(menu->Items()->Items(2)->Caption(), "Inspector ActiveBoard");
    TQlvGraph *g = Add(10, 10);
    // Selected on purpose, to see that locking drops the selection and switches resizing off.
    g->SetFSelectat(true);
    board->EditLevelDEXECUTE(nullptr);
    EXPECT_TRUE(w->LAccUsers->Visible());
    EXPECT_EQ(Visible("Obiect nou"), 0);
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_FALSE(g->AllowResize());
}

TEST_F(BoardTest, ANewObjectSnapsToTheTenPixelGridWithTheBoardsSize)
{
    board->ADDNODEXECUTE(nullptr); // locked: nothing
    EXPECT_TRUE(board->IconsColl.empty());
    Unlock();
    h.MouseMove(w.get(), 57, 43);
    board->ADDNODEXECUTE(nullptr);
    ASSERT_EQ(board->IconsColl.size(), 1u);
    TQlvGraph *g = board->IconsColl[0];
    // The corner is the last mouse position cut down to the grid, 57 to 50 and 43 to 40. The size
    // is 250 x 60, so the right edge is 300 and the bottom 100.
    EXPECT_EQ(g->BoundsRect(), TRect(50, 40, 300, 100));
    EXPECT_EQ(board->LastIcon(), g);
    EXPECT_TRUE(g->AllowResize());
    EXPECT_EQ(g->IndexLocal, 1);
    EXPECT_EQ(g->EnabledColor(), TColor(0x94AD65));
    EXPECT_EQ(g->Shape(), tsRoundRect);
    EXPECT_GT(board->Changes, 0);
}

TEST_F(BoardTest, ADragThatWouldMakeTheObjectTooSmallOrLeaveTheWindowIsRefused)
{
    Unlock();
    TQlvGraph *g = Add(0, 0, 100, 60);
    // Needed because the helper adds objects without switching resizing on.
    g->SetAllowResize(true);
    // the right edge, dragged left: 20 wide is refused, 21 accepted
    h.MouseDown(g, mbLeft, 95, 30);
    // A first move without any distance settles the kind of drag: near the right edge it resizes,
    // further inside it moves.
    h.MouseMove(g, 95, 30, {ssLeft});
    EXPECT_EQ(g->ResizeMode(), trsRight);
    // From 95 to 15 is 80 to the left, and 100 - 80 = 20 is refused. One pixel less gives 21.
    h.MouseMove(g, 15, 30, {ssLeft});
    EXPECT_EQ(g->Width(), 100);
    h.MouseMove(g, 16, 30, {ssLeft});
    EXPECT_EQ(g->Width(), 21);
    h.MouseUp(g, mbLeft, 16, 30);
    EXPECT_FALSE(g->inResize);
    // moved from the inside: not left of 0
    h.MouseDown(g, mbLeft, 10, 30);
    h.MouseMove(g, 10, 30, {ssLeft});
    EXPECT_EQ(g->ResizeMode(), trsMove);
    // Five to the left of the press point would put the object at -5, so it stays at 0.
    h.MouseMove(g, 5, 30, {ssLeft});
    EXPECT_EQ(g->Left(), 0);
    // The refused move does not end the drag: back at x 10 and 10 further down, the object follows
    // to top 10.
    h.MouseMove(g, 10, 40, {ssLeft});
    EXPECT_EQ(g->Top(), 10);
    h.MouseUp(g, mbLeft, 10, 40);
}

TEST_F(BoardTest, ShiftTogglesTheSelectionWithoutADragAndSelectedObjectsFollowTheDrag)
{
    Unlock();
    TQlvGraph *a = Add(100, 100);
    TQlvGraph *b = Add(300, 100);
    for (TQlvGraph *g : {a, b})
        g->SetAllowResize(true);
    h.MouseDown(a, mbLeft, 50, 30, {ssShift});
    EXPECT_TRUE(a->Selectat());
    EXPECT_FALSE(a->Down());
    h.MouseUp(a, mbLeft, 50, 30);
    h.MouseDown(b, mbLeft, 50, 30, {ssShift});
    h.MouseUp(b, mbLeft, 50, 30);
    EXPECT_EQ(board->SelectedCount(), 2);
    // A press without Shift on an object that is already selected keeps the selection, so both can
    // be dragged.
    h.MouseDown(a, mbLeft, 50, 30);
    h.MouseMove(a, 50, 30, {ssLeft});
    // The pointer moves by 20 and 10, and both objects shift by exactly that.
    h.MouseMove(a, 70, 40, {ssLeft});
    h.MouseUp(a, mbLeft, 70, 40);
    EXPECT_EQ(a->BoundsRect().TopLeft(), TPoint(120, 110));
    EXPECT_EQ(b->BoundsRect().TopLeft(), TPoint(320, 110));
    // a press on an unselected object drops the selection
    TQlvGraph *c = Add(500, 100);
    c->SetAllowResize(true);
    h.MouseDown(c, mbLeft, 50, 30);
    h.MouseUp(c, mbLeft, 50, 30);
    EXPECT_EQ(board->SelectedCount(), 0);
    EXPECT_EQ(board->LastIcon(), c);
}

TEST_F(BoardTest, TheRubberBandSelectsOnlyWholeObjects)
{
    Unlock();
    TQlvGraph *whole = Add(100, 100, 50, 50);
    TQlvGraph *half = Add(180, 100, 50, 50);
    h.MouseDown(w.get(), mbLeft, 90, 90);
    // The band covers 90 to 200 across. The first object ends at 150 and lies inside; the second
    // runs from 180 to 230 and is only touched.
    h.MouseMove(w.get(), 200, 160, {ssLeft});
    h.MouseUp(w.get(), mbLeft, 200, 160);
    EXPECT_TRUE(whole->Selectat());
    EXPECT_FALSE(half->Selectat());
    EXPECT_EQ(board->SelectedCount(), 1);
    // An empty rectangle holds no object, which makes this call a way to clear the selection.
    board->SelectItems(0, 0, 0, 0);
    EXPECT_EQ(board->SelectedCount(), 0);
}

TEST_F(BoardTest, PasteAddsSelectedCopiesTenPixelsOffWithNewIndexes)
{
    Unlock();
    board->CopyIcons(); // nothing selected: nothing written
    EXPECT_FALSE(FileExists(board->LocalName));
    TQlvGraph *a = Add(100, 100);
    TQlvGraph *b = Add(300, 100);
    // Left unselected, so it must not be copied: three objects and two copies make five.
    Add(500, 100);
    a->SetText("A");
    a->SetFSelectat(true);
    b->SetFSelectat(true);
    board->CopyIcons();
    ASSERT_TRUE(FileExists(board->LocalName));
    board->PasteIcons();
    ASSERT_EQ(board->IconsColl.size(), 5u);
    EXPECT_FALSE(a->Selectat());
    EXPECT_FALSE(b->Selectat());
    TQlvGraph *ca = board->IconsColl[3];
    TQlvGraph *cb = board->IconsColl[4];
    EXPECT_EQ(ca->Text(), "A");
    EXPECT_EQ(ca->BoundsRect().TopLeft(), TPoint(110, 110));
    EXPECT_EQ(cb->BoundsRect().TopLeft(), TPoint(310, 110));
    EXPECT_TRUE(ca->Selectat() && cb->Selectat() && ca->AllowResize());
    // Copies are numbered on from the highest index on the board, 3, and do not keep the index of
    // their source.
    EXPECT_EQ(ca->IndexLocal, 4);
    EXPECT_EQ(cb->IndexLocal, 5);
    EXPECT_EQ(board->SelectedCount(), 2);
    // One paste counts as one change, however many objects it adds.
    EXPECT_EQ(board->Changes, 1);
    // loading leaves the board locked; unlocked again with nothing selected, paste adds a new object instead
    EXPECT_EQ(board->EditLevel(), -1);
    Unlock();
    board->PasteIcons();
    EXPECT_EQ(board->IconsColl.size(), 6u);
}

TEST_F(BoardTest, DeletingTheSelectionLeavesNoneSelectedAndTheNextDeleteTakesTheCurrentObject)
{
    Unlock();
    TQlvGraph *a = Add(10, 10);
    TQlvGraph *b = Add(10, 100);
    TQlvGraph *c = Add(10, 200);
    TQlvGraph *d = Add(10, 300);
    // three selected side by side: none is skipped
    for (TQlvGraph *g : {a, b, c})
        g->SetFSelectat(true);
    // Set to zero so that the rise checked below comes from the deletion alone.
    board->Changes = 0;
    board->DelNodExecute(nullptr);
    ASSERT_EQ(board->IconsColl.size(), 1u);
    EXPECT_EQ(board->IconsColl[0], d);
    EXPECT_EQ(board->SelectedCount(), 0);
    // the last object was not selected: it stays current
    EXPECT_EQ(board->LastIcon(), d);
    EXPECT_GT(board->Changes, 0);
    // Nothing is selected any more, so the delete falls back to the current object.
    board->DelNodExecute(nullptr);
    EXPECT_TRUE(board->IconsColl.empty());
    EXPECT_EQ(board->LastIcon(), nullptr);
    board->DelNodExecute(nullptr); // nothing current: nothing
}

TEST_F(BoardTest, ModifyValueMovesTheSelectionOrElseTheCurrentObject)
{
    Unlock();
    TQlvGraph *a = Add(10, 10);
    TQlvGraph *b = Add(200, 10);
    TQlvGraph *c = Add(400, 10);
    a->SetFSelectat(true);
    b->SetFSelectat(true);
    // The current object lies outside the selection and must stay put as long as a selection
    // exists.
    board->SetLastIcon(c);
    board->Changes = 0;
    board->ModifyValue(tvLeft, 1);
    board->ModifyValue(tvWidth, -1);
    EXPECT_EQ(a->Left(), 11);
    EXPECT_EQ(b->Left(), 201);
    EXPECT_EQ(a->Width(), 99);
    EXPECT_EQ(c->Left(), 400);
    // Clearing the selection leaves the current object as it was, so the next call moves that one.
    board->SelectItems(0, 0, 0, 0);
    board->ModifyValue(tvTop, 1);
    EXPECT_EQ(c->Top(), 11);
    EXPECT_EQ(a->Top(), 10);
    // ModifyValue itself does not touch the change count.
    EXPECT_EQ(board->Changes, 0);
}

TEST_F(BoardTest, TheObjectsMenuCarriesTheLookAndADoubleClickOpensTheInspector)
{
    Unlock();
    TQlvGraph *a = Add(10, 100, 120, 40);
    TQlvGraph *b = Add(300, 100, 60, 30);
    for (TQlvGraph *g : {a, b})
        g->SetAllowResize(true);
    a->SetShape(tsCircular);
    a->SetEnabledColor(0x123456);
    // Queues the answer for the next popup by position in the menu, so it has to be called before
    // the right click that opens the menu.
    auto pick = [&](int tag)
    {
        h.ExpectPopup([tag](TPopupMenu &p) -> TMenuItem * { return p.Items()->Items(tag); });
    };
    pick(2); // "Copy proprietati"
    h.RightClick(a);
    pick(3); // "Paste proprietati"
    h.RightClick(b);
    // Only the size is taken over, not the place: the object stays at 300, 100 and becomes 120 x
    // 40.
    EXPECT_EQ(b->BoundsRect(), TRect(300, 100, 420, 140));
    EXPECT_EQ(b->Shape(), tsCircular);
    EXPECT_EQ(b->EnabledColor(), TColor(0x123456));
    pick(4); // "Obiect ToFront"
    h.RightClick(a);
    // Front means an index above the highest one, here 2 + 1.
    EXPECT_EQ(a->IndexLocal, 3);
    pick(5); // "Obiect ToBack"
    h.RightClick(b);
    // Sending to the back can take an index below zero, so code that reads indexes must not expect
    // positive numbers only.
    EXPECT_EQ(b->IndexLocal, -1);
    EXPECT_EQ(board->LastIcon(), b);
    h.DblClick(b, 30, 20);
    ASSERT_TRUE(board->FrmActiveBrd);
    EXPECT_TRUE(board->FrmActiveBrd->Visible());
    EXPECT_EQ(board->FrmActiveBrd->Nod, b);
    // locking closes it
    board->EditLevelDEXECUTE(nullptr);
    // The form is hidden, not destroyed: the board's pointer to it is still usable.
    EXPECT_FALSE(board->FrmActiveBrd->Visible());
    // locked, the right button offers nothing (an unexpected menu would fail the test)
    h.RightClick(a);
}

// ---- actions

TEST_F(BoardTest, ALockedClickRunsTheActionUnderTheObjectsTagAndRestoresTheActionsTag)
{
    TAction *list = w->AddList(0x10005, "Stocuri");
    // A marker value, to see that the action gets its own tag back after the run.
    list->SetTag(77);
    w->Lists[0x20005] = list; // another version of the list reaches the same action
    TQlvGraph *g = Add(100, 100);
    g->SetTag(0x20005);
    g->SetFAction(list);
    EXPECT_EQ(g->Text(), "Lista Stocuri");
    h.Click(g);
    // The list action is shared by both tags. It sees the clicked object's tag while it runs,
    // which tells it the version of the list that was asked for.
    ASSERT_EQ(w->Ran, std::vector<int>{0x20005});
    EXPECT_EQ(list->Tag(), 77);
    // editing: a click runs nothing
    Unlock();
    h.Click(g);
    EXPECT_EQ(w->Ran.size(), 1u);
}

TEST_F(BoardTest, ADisabledBoardRunsNoActionButStillRunsACommand)
{
    TAction *list = w->AddList(5, "Stocuri");
    TQlvGraph *act = Add(100, 100);
    act->SetTag(5);
    act->SetFAction(list);
    const String marker = ProgramFolder() + "ran.txt";
    // A marker left by an earlier run would make the test pass without the command having run.
    QFile::remove(marker);
    const String script = ProgramFolder() + "board-cmd.sh";
    {
        // The inner block closes the file before the click: the text must be written out, and
        // Linux refuses to run a file still open for writing.
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TQlvGraph *cmd = Add(300, 100);
    cmd->SetFCommand(script);
    board->SetEnabled(false);
    h.Click(act);
    EXPECT_TRUE(w->Ran.empty());
    h.Click(cmd);
    // The click does not wait for the command to finish, so the marker is polled for up to 200 x
    // 10 ms, about two seconds.
    for (int i = 0; i < 200 && !QFile::exists(marker); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marker));
}

TEST_F(BoardTest, TheActionPlanOffersRecentListsButNeverList179AndUndefinedUnbinds)
{
    w->AddList(5, "Stocuri");
    w->AddList(0x10000 | 179, "Ascunsa");
    w->AddList(179, "Ascunsa");
    KOptiuni = new TOptObj();
    // Of the ten entries only 5 may be offered: 179 is left out both plain and with a version in
    // the upper bits, 0 is an empty place and 8 has no action on the window.
    const int recent[10] = {5, 179, 0x10000 | 179, 0, 8 /* no action */, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        KOptiuni->vectRecentActionL[i] = recent[i];
    TQlvGraph *g = Add(100, 100);
    board->SetLastIcon(g);
    std::vector<String> offered;
    // The handler records the captions and then picks the second entry. It runs inside
    // DoOnSetAction, so the list is filled once that call returns.
    h.ExpectPopup(
        [&](TPopupMenu &p) -> TMenuItem *
        {
            for (int i = 0; i < p.Items()->Count(); ++i)
                offered.push_back(p.Items()->Items(i)->Caption());
            return p.Items()->Items(1);
        });
    board->DoOnSetAction(g);
    EXPECT_EQ(offered, (std::vector<String>{"...nedefinit...", "Lista Stocuri"}));
    EXPECT_EQ(g->Action(), w->Lists[5]);
    EXPECT_EQ(g->Tag(), 5);
    EXPECT_EQ(g->Text(), "Lista Stocuri");
    // The first entry unbinds the object and also clears the text the action had given it.
    h.ExpectPopup([&](TPopupMenu &p) -> TMenuItem * { return p.Items()->Items(0); });
    board->DoOnSetAction(g);
    EXPECT_EQ(g->Action(), nullptr);
    EXPECT_EQ(g->Text(), "");
    // by tag in the file, the action comes back at load
    g->SetFAction(w->Lists[5]);
    board->SaveIcons(aboLocal, board->CfgName(), true);
    // The load fills the collection again, so the object is read from there afterwards and no
    // longer through g.
    board->LoadIcons(aboLocal, board->CfgName(), true);
    ASSERT_EQ(board->IconsColl.size(), 1u);
    EXPECT_EQ(board->IconsColl[0]->Action(), w->Lists[5]);
}

// ---- inspector

struct InspectorTest : BoardTest
{
    // Unlocks first, then opens the inspector without naming an object, which the board picks
    // itself. The form stays with the board; the caller must not delete it.
    TFrmActiveBrd *Open()
    {
        Unlock();
        board->RunInspector();
        return board->FrmActiveBrd;
    }
};

TEST_F(InspectorTest, LoadingShowsTheObjectCutToTenAndChangesNothing)
{
    TQlvGraph *g = Add(57, 43, 123, 61);
    g->SetText("Doua#linii");
    board->Changes = 0;
    TFrmActiveBrd *f = Open();
    ASSERT_TRUE(f);
    // Values are cut, not rounded: 57 shows as 50, 43 as 40 and 123 as 120.
    EXPECT_EQ(f->eLeft->Text(), "50");
    EXPECT_EQ(f->eTop->Text(), "40");
    EXPECT_EQ(f->eWidth->Text(), "120");
    // The # in an object's text stands for a line break, so the memo shows two lines.
    EXPECT_EQ(f->eText->Lines()->Count(), 2);
    // Filling the fields must not write back, or merely opening the inspector would move the
    // object to 50.
    EXPECT_EQ(g->Left(), 57);
    EXPECT_EQ(board->Changes, 0);
    EXPECT_TRUE(f->PPos->Visible());
    // a typed value applies at once
    h.SetText(f->eLeft, "80");
    // The change handler is called by hand with the edited field as its sender.
    f->ValueChanged(f->eLeft);
    EXPECT_EQ(g->Left(), 80);
}

TEST_F(InspectorTest, ACommandNamesTheObjectAndALineShapeLosesThe3DLook)
{
    TQlvGraph *g = Add(10, 10);
    g->is3D = true;
    TFrmActiveBrd *f = Open();
    f->eComanda->SetText("C:\\Tools\\Run.exe");
    EXPECT_EQ(g->Command(), "C:\\Tools\\Run.exe");
    // The text is taken from the file name, without folder and extension.
    EXPECT_EQ(g->Text().trimmed(), "Run");
    // The position in the list is the numeric value of the shape, so the order of both must stay
    // the same.
    f->eShape->SetItemIndex(int(tsLineNS));
    f->ValueChanged(f->eShape);
    EXPECT_EQ(g->Shape(), tsLineNS);
    EXPECT_FALSE(g->is3D);
    // Only the object loses the 3D look; the check box stays ticked, so the form and the object
    // can differ here.
    EXPECT_TRUE(f->eIs3D->Checked());
}

TEST_F(InspectorTest, GroupSpacingAndPaletteReachEverySelectedObject)
{
    TQlvGraph *a = Add(0, 10, 50, 40);
    TQlvGraph *b = Add(100, 10, 50, 40);
    TQlvGraph *c = Add(300, 10, 50, 40);
    TFrmActiveBrd *f = Open();
    EXPECT_TRUE(f->PPos->Visible());
    // the inspector follows the selection into multiple mode
    for (TQlvGraph *g : {a, b, c})
        g->SetFSelectat(true);
    // Init must be called again after the selection changes. With several objects selected it
    // shows the group panel, and its first argument is the reference object.
    f->Init(a, &board->IconsColl);
    EXPECT_TRUE(f->PAll->Visible());
    EXPECT_EQ(f->LCount->Caption(), "3 (obiecte selectate)");
    // The outer objects stay and the space is shared out: 300 - 50 - 50 = 200 is free, so each gap
    // is 100 and the middle object goes to 150.
    f->beoClick(nullptr);
    EXPECT_EQ(a->Left(), 0);
    EXPECT_EQ(b->Left(), 150);
    EXPECT_EQ(c->Left(), 300);
    h.Click(f->Palette[0]);
    for (TQlvGraph *g : {a, b, c})
        EXPECT_EQ(g->EnabledColor(), TColor(4610794));
    // aligned on the reference object's right edge
    board->SetLastIcon(c);
    // The reference is now the third object, whose right edge is 300 + 50 = 350.
    f->Init(c, &board->IconsColl);
    h.Click(f->BDr);
    EXPECT_EQ(a->Left() + a->Width(), 350);
}

// ---- collection editor

TEST_F(BoardTest, TheCollectionEditorAppliesToTheBoardAndOkWritesTheFile)
{
    Unlock();
    Add(10, 10);
    Add(200, 10);
    // Without the file the editor returns cancel at once; no form is announced here because none
    // opens.
    EXPECT_EQ(TQlvABOEditFrm::Execute(board.get(), ProgramFolder() + "none.ABO_"), mrCancel);
    // The handler runs later, while ShowCollExecute waits for the form to close.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &e = dynamic_cast<TQlvABOEditFrm &>(f);
            e.CD->First();
            e.CD->Edit();
            e.CD->FieldByName("Left")->SetAsInteger(40);
            e.CD->Post();
            h.Click(e.BApply);
            // the board follows at once, the editor stays open
            EXPECT_EQ(board->IconsColl.size(), 2u);
            EXPECT_EQ(board->IconsColl[0]->Left(), 40);
            e.CD->Last();
            e.CD->Edit();
            e.CD->FieldByName("Top")->SetAsInteger(70);
            e.CD->Post();
            h.Click(e.BOk);
        });
    board->ShowCollExecute(nullptr);
    ASSERT_EQ(board->IconsColl.size(), 2u);
    EXPECT_EQ(board->IconsColl[1]->Top(), 70);
    TMemTable t;
    // The edited table goes to the same file that copy and paste use, not to the board's own file.
    t.LoadFromFile(board->LocalName);
    t.Last();
    EXPECT_EQ(t.FieldByName("Top")->AsInteger(), 70);
}

// ---- pictures

TEST_F(BoardTest, TheTwelveShapesFlat3DSelectedAndCurrent)
{
    // below the speed-button panel of the window
    w->SetBounds(0, 0, 12 * 70 + 20, 4 * 60 + 260);
    struct Row
    {
        bool d3, sel, cur;
    };
    // One row of the picture for each look: flat, 3D, selected, and 3D as the current object.
    const Row rows[4] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, false, true}};
    for (int r = 0; r < 4; ++r)
        for (int s = 0; s < 12; ++s)
        {
            // Cells are 70 x 60 and objects 64 x 50, which leaves a gap so that neighbours do not
            // overlap.
            TQlvGraph *g = Add(10 + s * 70, 100 + r * 60, 64, 50);
            // The column number is the shape's numeric value, so reordering the shapes changes the
            // picture.
            g->SetShape(TGrShape(s));
            g->SetEnabledColor(s % 2 ? 0x94AD65 : 0x3686FE);
            g->SetStare(stEnabled);
            g->is3D = rows[r].d3;
            // Only the first column has text, with a # to show the line break.
            g->SetText(s == 0 ? "A#B" : "");
            g->SetFSelectat(rows[r].sel);
            g->Activ = rows[r].cur;
        }
    // Lets pending painting finish before the window is grabbed.
    h.ProcessMessages();
    // The grab includes the window frame, so its margins are added to the crop. The crop starts at
    // 5, 95 in the window, five pixels before the first object.
    const TRect m = NonClientMargins(w.get());
    const QImage img = h.Grab(w.get()).copy(m.Left + 5, m.Top + 95, 12 * 70 + 10, 4 * 60 + 10);
    String why;
    EXPECT_TRUE(h.MatchGolden(img, TESTS_FIXTURES "/board_shapes.png", &why)) << why.toStdString();
}

TEST_F(InspectorTest, PicturesOfTheInspectorAndTheCollectionEditor)
{
    TQlvGraph *g = Add(57, 43);
    g->SetText("Vanzari");
    TFrmActiveBrd *f = Open();
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), TESTS_FIXTURES "/board_inspector.png", &why)) << why.toStdString();
    h.ExpectModal(
        [&](TCustomForm &e)
        {
            h.ProcessMessages();
            EXPECT_TRUE(h.MatchGolden(h.Grab(&e), TESTS_FIXTURES "/board_collection.png", &why)) << why.toStdString();
            // The handler has to close the form, otherwise ShowCollExecute would not return.
            h.Click(dynamic_cast<TQlvABOEditFrm &>(e).BClose);
        });
    board->ShowCollExecute(nullptr);
}

} // namespace
