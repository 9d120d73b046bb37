// The data grid over a memory table: rows drawn from the record window, keys, wheel and scroll bar moving
// the dataset, the highlight rule and multi-selection by bookmarks, column sizing, moving and title clicks
// by mouse, the in-place editor (typing, Enter, posting, refusals, pick lists, the ellipsis button), the
// dataset closed under an open editor, the layout lock, and a picture of the grid.
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"

#include <QImage>
#include <gtest/gtest.h>

#include "../rtl/Printing.h"

#include <map>
#include <set>
#include <memory>

namespace
{
using platform::testing::Harness;

struct DBGridTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        t.FieldDefs().Add(QStringLiteral("QTY"), ftInteger);
        t.CreateDataSet();
        for (int i = 1; i <= 40; ++i)
            t.AppendRecord({i, QStringLiteral("n%1").arg(i), i * 10});
        t.First();
        ds.SetDataSet(&t);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 500, 400);
        g = new TDBGrid(form.get());
        g->SetName(QStringLiteral("Grid"));
        g->SetParent(form.get());
        g->SetBounds(10, 10, 400, 200);
        g->SetDataSource(&ds);
        form->Show();
        h.ProcessMessages();
        Application->OnException = [this](TObject *, const std::exception &e)
        {
            auto *ex = dynamic_cast<const Exception *>(&e);
            errors.push_back(ex ? ex->Message() : String::fromUtf8(e.what()));
        };
    }
    void TearDown() override
    {
        Application->OnException = nullptr;
        form.reset();
    }
    // Middle of a cell given by data column and data row (the row in the window)
    TPoint Cell(int dataCol, int dataRow) const
    {
        const TRect r = g->CellRect(g->DataToRawColumn(dataCol), g->TitleOffset() + dataRow);
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void ClickCell(int dataCol, int dataRow, TShiftState shift = {})
    {
        const TPoint p = Cell(dataCol, dataRow);
        h.Click(g, p.X, p.Y, shift);
    }
    int Id() const { return t.FieldByName(QStringLiteral("ID"))->AsInteger(); }
    // The texts drawn in one data column, row by row of the window
    std::vector<String> Drawn(int dataCol)
    {
        std::map<int, String> rows;
        g->OnDrawColumnCell = [&](TObject *, const TRect &r, int col, TColumn *c, TGridDrawState)
        {
            if (col == dataCol)
                rows[r.Top] = c->Field()->DisplayText();
        };
        h.Grab(g);
        g->OnDrawColumnCell = nullptr;
        std::vector<String> out;
        for (auto &[top, text] : rows)
            out.push_back(text);
        return out;
    }

    Harness h;
    TMemTable t;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TDBGrid *g = nullptr;
    std::vector<String> errors;
};

TEST_F(DBGridTest, RowsAreTheRecordWindowAndFollowTheDataset)
{
    ASSERT_EQ(g->Columns()->Count(), 3);
    EXPECT_EQ(g->Columns()->State(), csDefault);
    EXPECT_EQ(g->Columns()->Items(1)->Title()->Caption(), QStringLiteral("NAME"));
    const int visible = g->DataLink()->BufferCount();
    EXPECT_GT(visible, 5);
    EXPECT_EQ(g->RowCount(), 1 + visible);
    EXPECT_EQ(g->FixedCols(), 1);
    std::vector<String> top = Drawn(1);
    ASSERT_EQ(int(top.size()), visible);
    EXPECT_EQ(top.front(), QStringLiteral("n1"));
    EXPECT_EQ(top.back(), QStringLiteral("n%1").arg(visible));
    t.Last();
    std::vector<String> bottom = Drawn(1);
    EXPECT_EQ(bottom.front(), QStringLiteral("n%1").arg(41 - visible));
    EXPECT_EQ(bottom.back(), QStringLiteral("n40"));
    EXPECT_EQ(g->Row(), visible);
    // the old cell event runs only while the columns follow the fields
    int dataCells = 0;
    g->OnDrawDataCell = [&](TObject *, const TRect &, TField *, TGridDrawState) { ++dataCells; };
    h.Grab(g);
    EXPECT_EQ(dataCells, 3 * visible);
    g->Columns()->Items(2)->SetVisible(false);
    g->Columns()->SetState(csCustomized);
    dataCells = 0;
    h.Grab(g);
    EXPECT_EQ(dataCells, 0);
    EXPECT_EQ(g->ColWidths(3), 0);
}

TEST_F(DBGridTest, KeysWheelAndTheScrollBarMoveTheDataset)
{
    const int page = g->DataLink()->RecordCount();
    struct Step
    {
        const char *what;
        std::function<void()> act;
        int id;
    };
    const Step steps[] = {
        {"down", [&] { h.Key(g, VK_DOWN); }, 2},
        {"page down", [&] { h.Key(g, VK_NEXT); }, 2 + page},
        {"up", [&] { h.Key(g, VK_UP); }, 1 + page},
        {"ctrl end", [&] { h.Key(g, VK_END, {ssCtrl}); }, 40},
        {"wheel up 2", [&] { g->Perform(WM_MOUSEWHEEL, WPARAM(MakeLParam(0, 240)), 0); }, 38},
        {"ctrl home", [&] { h.Key(g, VK_HOME, {ssCtrl}); }, 1},
        {"page down by the bar",
         [&]
         {
             const TRect r = g->ClientRect();
             h.Click(g, r.Right - 8, r.Bottom - 40);
         },
         1 + page},
    };
    for (const Step &s : steps)
    {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(Id(), s.id);
        EXPECT_EQ(g->Row(), g->TitleOffset() + g->DataLink()->ActiveRecord());
    }
    // a click on a row makes its record current
    ClickCell(1, 2);
    EXPECT_EQ(Id(), g->DataLink()->FirstRecord() + 3);
    EXPECT_EQ(g->Row(), g->TitleOffset() + 2);
    // the thumb dragged to the end of its track and back to the middle
    {
        const TRect r = g->ClientRect();
        const int x = r.Right - 10;
        h.Key(g, VK_HOME, {ssCtrl});
        const TRect cell = g->CellRect(1, 1);
        h.MouseDown(g, mbLeft, x, cell.Top + 4); // just under the upper arrow: the thumb at the top
        h.MouseMove(g, x, r.Bottom - 1, {ssLeft});
        EXPECT_EQ(g->DataLink()->FirstRecord(), 40 - g->DataLink()->RecordCount());
        EXPECT_EQ(Id(), 40);
        h.MouseMove(g, x, cell.Top + 4, {ssLeft});
        h.MouseUp(g, mbLeft, x, cell.Top + 4);
        EXPECT_EQ(g->DataLink()->FirstRecord(), 0);
        EXPECT_EQ(Id(), 1);
    }
    // down past the last record appends one, up leaves it unchanged again
    t.Last();
    h.Key(g, VK_DOWN);
    EXPECT_EQ(t.State(), dsInsert);
    h.Key(g, VK_UP);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 40);
}

TEST_F(DBGridTest, PickedRowsAreBookmarksAndAreHighlighted)
{
    g->SetOptions(g->Options() + dgMultiSelect);
    ClickCell(1, 1);
    ClickCell(1, 3, {ssCtrl});
    ClickCell(1, 5, {ssCtrl});
    EXPECT_EQ(g->SelectedRows()->Count(), 2);
    EXPECT_TRUE(g->SelectedRows()->CurrentRowSelected());
    h.Key(g, VK_DOWN, {ssShift}); // picks the rows passed
    EXPECT_EQ(g->SelectedRows()->Count(), 3);
    ClickCell(1, 3, {ssCtrl}); // a second ctrl+click drops the mark
    EXPECT_EQ(g->SelectedRows()->Count(), 2);

    // marked rows are drawn highlighted wherever the dataset stands; others are not
    std::vector<int> picked;
    for (int i = 0; i < g->SelectedRows()->Count(); ++i)
    {
        t.GotoBookmark(g->SelectedRows()->Items(i));
        picked.push_back(Id());
    }
    EXPECT_EQ(picked, (std::vector<int>{6, 7}));
    t.First();
    const QImage img = h.Grab(g);
    auto fill = [&](int dataRow)
    {
        const TRect r = g->CellRect(g->DataToRawColumn(2), g->TitleOffset() + dataRow);
        return h.Pixel(img, r.Right - 3, r.Top + 2);
    };
    EXPECT_EQ(fill(5), ColorToRGB(clHighlight));
    EXPECT_EQ(fill(6), ColorToRGB(clHighlight));
    EXPECT_EQ(fill(4), ColorToRGB(clWindow));
    // a picked record deleted elsewhere leaves the list on its refresh
    ASSERT_TRUE(t.Locate(QStringLiteral("ID"), 6));
    t.Delete();
    EXPECT_TRUE(g->SelectedRows()->Refresh());
    EXPECT_EQ(g->SelectedRows()->Count(), 1);
    EXPECT_FALSE(g->SelectedRows()->Refresh());
    t.First();
    // a plain click drops every mark; switching the option off too
    ClickCell(1, 2);
    EXPECT_EQ(g->SelectedRows()->Count(), 0);
    ClickCell(1, 3, {ssCtrl});
    g->SetOptions(g->Options() - dgMultiSelect);
    EXPECT_EQ(g->SelectedRows()->Count(), 0);
}

TEST_F(DBGridTest, TheMouseSizesAndMovesColumnsAndClicksTitles)
{
    std::vector<String> titles;
    std::vector<std::pair<int, int>> moves;
    g->OnTitleClick = [&](TColumn *c) { titles.push_back(c->FieldName()); };
    g->OnColumnMoved = [&](TObject *, int from, int to) { moves.push_back({from, to}); };
    // sizing: a press on the line right of the first column's title, dragged 25 pixels right
    const TRect t0 = g->CellRect(1, 0);
    const int w0 = g->Columns()->Items(0)->Width();
    h.MouseDown(g, mbLeft, t0.Right, t0.Top + 5);
    h.MouseMove(g, t0.Right + 25, t0.Top + 5, {ssLeft});
    h.MouseUp(g, mbLeft, t0.Right + 25, t0.Top + 5);
    EXPECT_EQ(g->Columns()->Items(0)->Width(), w0 + 25);
    EXPECT_EQ(g->ColWidths(1), w0 + 25);
    EXPECT_TRUE(titles.empty());

    // moving: the NAME title dragged over the QTY title
    const TRect name = g->CellRect(2, 0), qty = g->CellRect(3, 0);
    h.MouseDown(g, mbLeft, name.Left + 10, name.Top + 5);
    h.MouseMove(g, name.Left + 20, name.Top + 5, {ssLeft});
    h.MouseMove(g, qty.Left + 10, qty.Top + 5, {ssLeft});
    h.MouseUp(g, mbLeft, qty.Left + 10, qty.Top + 5);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], std::make_pair(1, 2));
    EXPECT_EQ(g->Columns()->Items(2)->FieldName(), QStringLiteral("NAME"));
    EXPECT_EQ(g->Columns()->State(), csCustomized);
    EXPECT_TRUE(titles.empty()); // a drag is no title click

    // a plain press and release on a title is a title click
    h.Click(g, name.Left + 10, name.Top + 5);
    EXPECT_EQ(titles, std::vector<String>{QStringLiteral("QTY")});
}

TEST_F(DBGridTest, ColumnExitEnterAndCellClickComeInOrder)
{
    std::vector<std::string> log;
    g->OnColExit = [&](TObject *) { log.push_back("exit " + g->SelectedField()->FieldName().toStdString()); };
    g->OnColEnter = [&](TObject *) { log.push_back("enter " + g->SelectedField()->FieldName().toStdString()); };
    g->OnCellClick = [&](TColumn *c) { log.push_back("click " + c->FieldName().toStdString()); };
    int clicks = 0;
    g->OnClick = [&](TObject *) { ++clicks; };
    ClickCell(2, 1);
    h.Key(g, VK_LEFT);
    EXPECT_EQ(log, (std::vector<std::string>{"exit ID", "enter QTY", "click QTY", "exit QTY", "enter NAME"}));
    // OnClick: a press on a cell and a new column are clicks, a new record by keys is not
    EXPECT_EQ(clicks, 2);
    ClickCell(1, 3);
    h.Key(g, VK_DOWN);
    EXPECT_EQ(clicks, 3);
}

TEST_F(DBGridTest, TypingEditsTheCellAndMovingAwayPostsIt)
{
    ClickCell(1, 0);
    h.Type(g, QStringLiteral("Zed"));
    ASSERT_TRUE(g->EditorMode());
    TInplaceEdit *e = g->InplaceEditor();
    EXPECT_EQ(e->Text(), QStringLiteral("Zed"));
    EXPECT_EQ(e->Color(), g->Columns()->Items(1)->Color());
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("n1"));
    h.Key(e, VK_RETURN);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Zed"));
    h.Key(g, VK_DOWN);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(Id(), 2);
    t.First();
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Zed"));

    // the grid's key handler sees each key of the editor once, and may take it
    std::vector<std::uint16_t> keys;
    g->OnKeyDown = [&](TObject *, std::uint16_t &k, TShiftState)
    {
        keys.push_back(k);
        if (k == VK_HOME)
            k = 0;
    };
    h.Key(g, VK_F2);
    h.Key(g->InplaceEditor(), VK_END);
    h.Key(g->InplaceEditor(), VK_HOME);
    h.Key(g->InplaceEditor(), VK_ESCAPE);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{VK_F2, VK_END, VK_HOME, VK_ESCAPE}));
    g->OnKeyDown = nullptr;
    // the field decides which characters get in; F2 opens the editor on the text, in the column's colours
    g->Columns()->Items(0)->SetColor(clYellow);
    h.Key(g, VK_LEFT);
    h.Key(g, VK_F2);
    ASSERT_TRUE(g->EditorMode());
    EXPECT_EQ(g->InplaceEditor()->Text(), QStringLiteral("1"));
    EXPECT_EQ(g->InplaceEditor()->Color(), clYellow);
    h.Type(g->InplaceEditor(), QStringLiteral("a2b"));
    EXPECT_EQ(g->InplaceEditor()->Text(), QStringLiteral("2"));
    // Escape drops the typed text and then the edit
    h.Key(g->InplaceEditor(), VK_ESCAPE);
    EXPECT_EQ(t.FieldByName(QStringLiteral("ID"))->AsInteger(), 1);
    h.Key(g, VK_ESCAPE);
    EXPECT_EQ(t.State(), dsBrowse);
    // a read-only grid shows the editor but takes no typing
    g->SetReadOnly(true);
    h.Type(g, QStringLiteral("7"));
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(Id(), 1);
}

TEST_F(DBGridTest, InsertAndDeleteByKeysWithTheConfirmation)
{
    t.MoveBy(2);
    h.Key(g, VK_INSERT);
    ASSERT_EQ(t.State(), dsInsert);
    EXPECT_EQ(g->Row(), g->TitleOffset() + 2); // the new record takes the current one's place
    std::vector<String> names = Drawn(1);
    EXPECT_EQ(names[2], QString());
    EXPECT_EQ(names[3], QStringLiteral("n3"));
    h.Type(g, QStringLiteral("41"));
    h.Key(g->InplaceEditor(), VK_TAB);
    h.Type(g, QStringLiteral("new"));
    h.Key(g->InplaceEditor(), VK_RETURN);
    h.Key(g, VK_DOWN);
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 41);
    ASSERT_TRUE(t.Locate(QStringLiteral("ID"), 41));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("new"));
    // Ctrl+Delete asks first: cancel keeps the record, OK deletes it
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    h.Key(g, VK_DELETE, {ssCtrl});
    EXPECT_EQ(t.RecordCount(), 41);
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    h.Key(g, VK_DELETE, {ssCtrl});
    EXPECT_EQ(t.RecordCount(), 40);
    EXPECT_FALSE(t.Locate(QStringLiteral("ID"), 41));
    // picked rows go together, after one question
    g->SetOptions(g->Options() + dgMultiSelect - dgConfirmDelete);
    t.First();
    ClickCell(0, 0, {ssCtrl});
    ClickCell(0, 1, {ssCtrl});
    h.Key(g, VK_DELETE, {ssCtrl});
    EXPECT_EQ(t.RecordCount(), 38);
    EXPECT_EQ(g->SelectedRows()->Count(), 0);
    t.First();
    EXPECT_EQ(Id(), 3);
}

TEST_F(DBGridTest, LeavingTheGridDropsAnUntouchedInsertAndWritesTheEditedText)
{
    auto *other = new TEdit(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 250, 100, 20);
    g->SetFocus();
    h.Key(g, VK_INSERT);
    ASSERT_EQ(t.State(), dsInsert);
    other->SetFocus();
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 40);
    // typed text reaches its field when the focus leaves the editor
    ClickCell(1, 0);
    h.Type(g, QStringLiteral("left"));
    ASSERT_TRUE(g->InplaceEditor()->Focused());
    other->SetFocus();
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("left"));
    // a refusal keeps the focus in the editor, with the field's message
    t.FieldByName(QStringLiteral("NAME"))->OnValidate = [](TField *f)
    {
        if (f->AsString().isEmpty())
            throw EDatabaseError(QStringLiteral("A name is needed"));
    };
    g->SetFocus();
    h.Key(g, VK_F2);
    g->InplaceEditor()->SelectAll();
    h.Key(g->InplaceEditor(), VK_DELETE);
    EXPECT_THROW(other->SetFocus(), EDatabaseError);
    EXPECT_TRUE(g->InplaceEditor()->Focused());
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("left"));
}

TEST_F(DBGridTest, AnEditorAlwaysShownFollowsTheCurrentCell)
{
    g->SetOptions(g->Options() + dgAlwaysShowEditor);
    ASSERT_TRUE(g->EditorMode());
    TInplaceEdit *e = g->InplaceEditor();
    EXPECT_EQ(e->Text(), QStringLiteral("1"));
    h.Key(e, VK_DOWN);
    EXPECT_TRUE(g->EditorMode());
    EXPECT_EQ(e->Text(), QStringLiteral("2"));
    EXPECT_EQ(e->BoundsRect(), g->CellRect(1, g->TitleOffset() + 1));
    h.Key(e, VK_TAB);
    EXPECT_EQ(e->Text(), QStringLiteral("n2"));
    // Enter does not close it
    h.Key(e, VK_RETURN);
    EXPECT_TRUE(g->EditorMode());
}

TEST_F(DBGridTest, WithoutTitlesAndIndicatorEveryRowAndColumnIsData)
{
    g->SetOptions(g->Options() - dgTitles - dgIndicator);
    EXPECT_EQ(g->TitleOffset(), 0);
    EXPECT_EQ(g->IndicatorOffset(), 0);
    EXPECT_EQ(g->FixedCols(), 0);
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->RowCount(), g->DataLink()->RecordCount());
    ClickCell(0, 3);
    EXPECT_EQ(Id(), 4);
    EXPECT_EQ(g->SelectedField()->FieldName(), QStringLiteral("ID"));
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(Drawn(1).front(), QStringLiteral("n1"));
}

TEST_F(DBGridTest, TypingIntoAnEmptyDatasetAppendsTheFirstRecord)
{
    t.EmptyDataSet();
    EXPECT_EQ(g->RowCount(), 2); // the title and one empty row
    h.Grab(g);
    ClickCell(0, 0);
    h.Type(g, QStringLiteral("7"));
    EXPECT_EQ(t.State(), dsInsert);
    h.Key(g->InplaceEditor(), VK_RETURN);
    h.Key(g, VK_UP); // a modified insert is posted, not dropped
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(Id(), 7);
}

TEST_F(DBGridTest, AFieldThatRefusesTheTextKeepsTheEditorAndTheEdit)
{
    TField *qty = t.FieldByName(QStringLiteral("QTY"));
    qty->OnValidate = [](TField *f)
    {
        if (f->AsInteger() < 0)
            throw EDatabaseError(QStringLiteral("The quantity cannot be negative"));
    };
    ClickCell(2, 0);
    h.Type(g, QStringLiteral("-5"));
    h.Key(g->InplaceEditor(), VK_RETURN);
    ASSERT_EQ(errors, std::vector<String>{QStringLiteral("The quantity cannot be negative")});
    EXPECT_TRUE(g->EditorMode());
    EXPECT_EQ(g->InplaceEditor()->Text(), QStringLiteral("-5"));
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(qty->AsInteger(), 10);
    // moving to another record asks again: the same message, the record stays
    h.Key(g->InplaceEditor(), VK_DOWN);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors.back(), QStringLiteral("The quantity cannot be negative"));
    EXPECT_EQ(Id(), 1);
    EXPECT_EQ(t.State(), dsEdit);
    EXPECT_EQ(g->InplaceEditor()->Text(), QStringLiteral("-5"));
    // another column is refused too; a good value then posts
    h.Key(g->InplaceEditor(), VK_TAB);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(g->SelectedField(), qty);
    g->InplaceEditor()->SelectAll();
    h.Type(g->InplaceEditor(), QStringLiteral("5"));
    h.Key(g->InplaceEditor(), VK_DOWN);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(Id(), 2);
    t.First();
    EXPECT_EQ(qty->AsInteger(), 5);
}

TEST_F(DBGridTest, ClosingTheDatasetUnderAnOpenEditorLeavesNothingBehind)
{
    ClickCell(1, 2);
    h.Type(g, QStringLiteral("half"));
    ASSERT_TRUE(g->EditorMode());
    t.Close();
    EXPECT_FALSE(g->EditorMode());
    EXPECT_FALSE(g->InplaceEditor()->Visible());
    h.Grab(g);
    h.Type(g, QStringLiteral("x"));
    h.Key(g, VK_DOWN);
    EXPECT_TRUE(errors.empty());
    t.Open();
    EXPECT_EQ(g->Columns()->Count(), 3);
    t.AppendRecord({1, QStringLiteral("n1"), 10});
    // the grid freed under its open editor, and the source freed under the grid
    ClickCell(1, 0);
    h.Type(g, QStringLiteral("y"));
    delete g;
    g = nullptr;
    EXPECT_EQ(t.State(), dsEdit);
    t.Cancel();
    auto *g2 = new TDBGrid(form.get());
    g2->SetParent(form.get());
    {
        TDataSource src;
        src.SetDataSet(&t);
        g2->SetDataSource(&src);
    }
    EXPECT_EQ(g2->DataSource(), nullptr);
    h.Grab(g2);
}

TEST_F(DBGridTest, WhileTheControlsAreDisabledInputIsIgnoredAndDrawingIsSafe)
{
    t.DisableControls();
    h.Key(g, VK_DOWN);
    ClickCell(1, 3);
    h.Type(g, QStringLiteral("x"));
    EXPECT_EQ(Id(), 1);
    EXPECT_EQ(t.State(), dsBrowse);
    // rows go while the grid is not told: it still draws without fault
    while (t.RecordCount() > 2)
        t.Delete();
    h.Grab(g);
    t.EnableControls();
    EXPECT_EQ(g->RowCount(), 1 + 2);
    EXPECT_EQ(Drawn(1).size(), 2u);
}

TEST_F(DBGridTest, APickListCellChoosesFromTheColumnsList)
{
    TColumn *c = g->Columns()->Items(1);
    c->PickList()->Add(QStringLiteral("Alpha"));
    c->PickList()->Add(QStringLiteral("Beta"));
    c->PickList()->Add(QStringLiteral("Gamma"));
    c->SetDropDownRows(2);
    ClickCell(1, 0);
    h.Key(g, VK_F2);
    auto *e = dynamic_cast<TInplaceEditList *>(g->InplaceEditor());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EditStyle(), esPickList);
    // by keys: Alt+Down opens, Down picks the next, Enter takes it
    h.Key(e, VK_DOWN, {ssAlt});
    ASSERT_TRUE(e->ListVisible());
    EXPECT_EQ(e->PickList()->Height(), 2 * e->PickList()->ItemHeight() + 4);
    h.Key(e, VK_DOWN);
    h.Key(e, VK_DOWN);
    h.Key(e, VK_RETURN);
    EXPECT_FALSE(e->ListVisible());
    EXPECT_EQ(e->Text(), QStringLiteral("Beta"));
    h.Key(e, VK_RETURN);
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Beta"));
    // by mouse: the button opens the list, a click on an item takes it
    h.Key(g, VK_DOWN);
    h.Key(g, VK_F2);
    const TRect b = e->ButtonRect();
    h.Click(e, b.Left + 5, b.Top + 5);
    ASSERT_TRUE(e->ListVisible());
    TCustomListBox *list = e->PickList();
    h.Click(list, 10, list->ItemRect(0).Top + 3);
    EXPECT_FALSE(e->ListVisible());
    EXPECT_EQ(e->Text(), QStringLiteral("Alpha"));
    h.Key(e, VK_RETURN);
    EXPECT_EQ(t.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Alpha"));
    EXPECT_EQ(Id(), 2);
    // the form goes with the list still open
    h.Key(g, VK_F2);
    h.Key(e, VK_DOWN, {ssAlt});
    EXPECT_TRUE(e->ListVisible());
    form.reset();
}

TEST_F(DBGridTest, ALookupCellListsTheLookupTextsAndSetsTheKey)
{
    TMemTable units;
    units.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    units.FieldDefs().Add(QStringLiteral("NAME"), ftString, 10);
    units.CreateDataSet();
    units.AppendRecord({1, QStringLiteral("kg")});
    units.AppendRecord({2, QStringLiteral("pcs")});
    units.AppendRecord({3, QStringLiteral("box")});
    units.Last();
    TMemTable items;
    auto *id = new TIntegerField(&items);
    id->SetFieldName(QStringLiteral("ID"));
    id->SetDataSet(&items);
    auto *unit = new TIntegerField(&items);
    unit->SetFieldName(QStringLiteral("UNIT_ID"));
    unit->SetDataSet(&items);
    auto *name = new TStringField(&items);
    name->SetFieldName(QStringLiteral("UNIT"));
    name->SetFieldKind(fkLookup);
    name->SetLookupDataSet(&units);
    name->SetKeyFields(QStringLiteral("UNIT_ID"));
    name->SetLookupKeyFields(QStringLiteral("ID"));
    name->SetLookupResultField(QStringLiteral("NAME"));
    name->SetDataSet(&items);
    items.CreateDataSet();
    items.AppendRecord({10, 1});
    items.First();
    ds.SetDataSet(&items);
    ClickCell(2, 0);
    EXPECT_EQ(g->SelectedField(), name);
    h.Key(g, VK_F2);
    auto *e = dynamic_cast<TInplaceEditList *>(g->InplaceEditor());
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->EditStyle(), esPickList);
    EXPECT_EQ(e->Text(), QStringLiteral("kg"));
    h.Key(e, VK_DOWN, {ssAlt});
    ASSERT_EQ(e->PickList()->Count(), 3);
    EXPECT_EQ(units.FieldByName(QStringLiteral("ID"))->AsInteger(), 3); // the lookup table stays where it was
    h.Key(e, VK_DOWN);
    h.Key(e, VK_RETURN);
    h.Key(e, VK_RETURN);
    EXPECT_EQ(unit->AsInteger(), 2);
    EXPECT_EQ(name->AsString(), QStringLiteral("pcs"));
    // a text that is no unit is refused with the field's name, and the key stays
    h.Key(g, VK_F2);
    g->InplaceEditor()->SelectAll();
    h.Type(g->InplaceEditor(), QStringLiteral("ton"));
    h.Key(g->InplaceEditor(), VK_RETURN);
    ASSERT_EQ(errors, std::vector<String>{QStringLiteral("'ton' is not a value of field 'UNIT'")});
    EXPECT_EQ(unit->AsInteger(), 2);
    EXPECT_TRUE(g->EditorMode());
    ds.SetDataSet(&t);
}

TEST_F(DBGridTest, TheEllipsisButtonRaisesTheGridsEvent)
{
    g->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    int clicks = 0;
    g->OnEditButtonClick = [&](TObject *s)
    {
        EXPECT_EQ(s, g);
        ++clicks;
    };
    ClickCell(1, 0);
    ClickCell(1, 0);
    auto *e = dynamic_cast<TInplaceEditList *>(g->InplaceEditor());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->EditStyle(), esEllipsis);
    const TRect b = e->ButtonRect();
    h.Click(e, b.Left + 5, b.Top + 5);
    EXPECT_EQ(clicks, 1);
    h.Key(e, VK_RETURN, {ssCtrl});
    EXPECT_EQ(clicks, 2);
}

TEST_F(DBGridTest, TheLayoutLockAppliesColumnChangesOnce)
{
    g->BeginLayout();
    g->Columns()->Clear();
    TColumn *a = g->Columns()->Add();
    a->SetFieldName(QStringLiteral("QTY"));
    a->SetWidth(70);
    a->Title()->SetCaption(QStringLiteral("Quantity"));
    TColumn *b = g->Columns()->Add();
    b->SetFieldName(QStringLiteral("NAME"));
    EXPECT_EQ(g->ColCount(), 4); // the old layout until the lock ends
    g->EndLayout();
    EXPECT_EQ(g->ColCount(), 3);
    EXPECT_EQ(g->ColWidths(1), 70);
    EXPECT_EQ(g->Columns()->State(), csCustomized);
    EXPECT_EQ(g->Columns()->Items(0)->Title()->Caption(), QStringLiteral("Quantity"));
    // customised columns survive the dataset closing and opening again
    t.Close();
    t.Open();
    EXPECT_EQ(g->Columns()->Count(), 2);
    EXPECT_EQ(g->Fields(1), t.FieldByName(QStringLiteral("NAME")));
}

// Each change repaints only what it changed: what the window shows after it is what a whole paint of the grid
// draws, and a move of the current record within the window draws no row far from the two it touches.
TEST_F(DBGridTest, WhatEachChangeRepaintsLeavesTheGridAsAWholePaintDrawsIt)
{
    auto *other = new TDBGrid(form.get());
    other->SetParent(form.get());
    other->SetBounds(10, 230, 100, 60);
    g->SetOptions(g->Options() + dgEditing);
    g->SetFocus();
    const int page = g->DataLink()->RecordCount();
    struct Step
    {
        const char *what;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"the current record moved down a row", [&] { h.Key(g, VK_DOWN); }},
        {"a row further down clicked", [&] { ClickCell(1, 5); }},
        {"another column of the same row", [&] { h.Key(g, VK_RIGHT); }},
        {"the record put in edit", [&] { t.Edit(); }},
        {"a field of the current record set", [&] { t.FieldByName(QStringLiteral("NAME"))->SetAsString("changed"); }},
        {"the record posted", [&] { t.Post(); }},
        {"the record moved by the dataset", [&] { t.Prior(); }},
        {"the editor opened by typing", [&] { h.Type(g, QStringLiteral("7")); }},
        {"the editor's text taken by Enter", [&] { h.Key(g->InplaceEditor(), VK_RETURN); }},
        {"the focus gone to another control", [&] { other->SetFocus(); }},
        {"the focus back", [&] { g->SetFocus(); }},
        {"the window scrolled by a row", [&] { t.MoveBy(page - g->DataLink()->ActiveRecord()); }},
        {"the last record", [&] { h.Key(g, VK_END, {ssCtrl}); }},
    };
    h.Grab(g);
    for (const Step &s : steps)
    {
        s.act();
        const QImage shown = h.Shown(g);
        const QImage whole = h.Grab(g);
        ASSERT_FALSE(shown.isNull()) << s.what;
        EXPECT_TRUE(shown == whole) << s.what;
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front().toStdString());

    // a move inside the window draws the rows it left and took, a move of the focus the current row; their
    // neighbours at most (their lines)
    t.First();
    h.Shown(g);
    const std::vector<Step> small = {
        {"the current record moved down a row", [&] { h.Key(g, VK_DOWN); }},
        {"the focus gone to another control", [&] { other->SetFocus(); }},
        {"the focus back", [&] { g->SetFocus(); }},
    };
    for (const Step &s : small)
    {
        std::set<int> drawn;
        g->OnDrawColumnCell = [&](TObject *, const TRect &, int, TColumn *, TGridDrawState)
        { drawn.insert(g->DataLink()->ActiveRecord()); };
        s.act();
        h.Shown(g);
        g->OnDrawColumnCell = nullptr;
        EXPECT_FALSE(drawn.empty()) << s.what;
        for (int r : drawn)
            EXPECT_LE(r, 2) << s.what << ": row " << r << " of the window was drawn again";
    }
}

TEST_F(DBGridTest, APictureOfTitlesIndicatorAndASelectedRow)
{
    TMemTable small;
    small.FieldDefs().Add(QStringLiteral("COD"), ftInteger);
    small.FieldDefs().Add(QStringLiteral("DEN"), ftString, 10);
    small.CreateDataSet();
    for (int i = 1; i <= 4; ++i)
        small.AppendRecord({i, QStringLiteral("Art %1").arg(i)});
    small.First();
    small.Next();
    TDataSource src;
    src.SetDataSet(&small);
    auto *p = new TDBGrid(form.get());
    p->SetParent(form.get());
    p->SetScrollBars(ssNone);
    p->SetOptions(p->Options() + dgRowSelect + dgAlwaysShowSelection);
    p->SetBounds(10, 230, 150, 90);
    p->SetDataSource(&src);
    p->Columns()->Items(0)->SetWidth(40);
    p->Columns()->Items(1)->SetWidth(80);
    h.ProcessMessages();
    const QImage img = h.Grab(p);
    String why;
    EXPECT_TRUE(h.MatchGolden(img, QStringLiteral(TARVOLIN_FIXTURES "/DBGrid.png"), &why)) << why.toStdString();
    p->SetDataSource(nullptr);
}
} // namespace
