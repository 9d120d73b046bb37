// The data grid over a query of the sandbox with 10,000 rows: scrolling to the end and back, the current
// row, a cell edited through the in-place editor and posted to the server, a pick-list cell, rows picked by
// bookmark, and a row the server refuses.
#include "../db/DbFixture.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/DBGrids.h"

#include <gtest/gtest.h>

#include <memory>

#include "../rtl/Printing.h"

namespace
{
using platform::testing::Harness;

// Runs a grid with simulated keys and mouse against a live query, and compares what the grid, the
// dataset and the server table each hold afterwards. The fixture chains table, query, data source
// and grid, so a key sent to the grid moves or edits the query's current record. Edits pass from
// the in-place editor to the field and reach the server when the record is posted. Exceptions that
// arrive at the application's handler are collected in a list, which the tests check for being
// empty or for the expected refusal.
struct DBGridDbTest : DbTest
{
    void SetUp() override
    {
        DbTest::SetUp();
        Sql("CREATE TABLE grid_rows (id int PRIMARY KEY, name varchar(30) NOT NULL, kind varchar(10), "
            "qty int CHECK (qty >= 0))");
        // Id, name and quantity all come from i, so row 7 is (7, 'row 7', 'A', 7). With the query
        // ordered by id, a record's id is also its position counted from 1.
        Sql("INSERT INTO grid_rows SELECT i, 'row ' || i, 'A', i FROM generate_series(1, 10000) AS i");
        q.SetConnection(conn_.get());
        q.SQL().SetText(QStringLiteral("SELECT id, name, kind, qty FROM grid_rows ORDER BY id"));
        q.Open();
        ds.SetDataSet(&q);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 600, 400);
        g = new TDBGrid(form.get());
        g->SetParent(form.get());
        g->SetBounds(10, 10, 500, 300);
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
        // The handler captures this fixture, so it is removed before anything it uses goes away.
        // The form, which owns the grid, is then freed while the query is still open.
        Application->OnException = nullptr;
        form.reset();
        q.Close();
        DbTest::TearDown();
    }
    // dataRow counts from the top of the visible window, not from the start of the table. The
    // title and indicator offsets turn it into the raw cell that CellRect expects.
    void ClickCell(int dataCol, int dataRow, TShiftState shift = {})
    {
        const TRect r = g->CellRect(g->DataToRawColumn(dataCol), g->TitleOffset() + dataRow);
        h.Click(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, shift);
    }
    String ServerValue(const char *sql)
    {
        // A second query fetches the value afresh, since q's own buffer would show an edit even if
        // it had never reached the table. Only the first field of the first row is read.
        TQuery check;
        check.SetConnection(conn_.get());
        check.SQL().SetText(QString::fromUtf8(sql));
        check.Open();
        return check.Fields(0)->AsString();
    }
    int Id() { return q.FieldByName(QStringLiteral("id"))->AsInteger(); }

    Harness h;
    TQuery q;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TDBGrid *g = nullptr;
    std::vector<String> errors;
};

TEST_F(DBGridDbTest, ScrollingEditingAndPostingReachTheServer)
{
    ASSERT_EQ(q.RecordCount(), 10000);
    const int page = g->DataLink()->RecordCount();
    h.Key(g, VK_END, {ssCtrl});
    EXPECT_EQ(Id(), 10000);
    EXPECT_EQ(g->Row(), page);
    // FirstRecord counts from 0: with a page of 15 the window starts at index 9985, which is id
    // 9986, and ends at id 10000.
    EXPECT_EQ(g->DataLink()->FirstRecord(), 10000 - page);
    h.Key(g, VK_PRIOR);
    EXPECT_EQ(Id(), 10000 - page);
    h.Key(g, VK_HOME, {ssCtrl});
    EXPECT_EQ(Id(), 1);
    for (int i = 0; i < 3; ++i)
        h.Key(g, VK_NEXT);
    EXPECT_EQ(Id(), 1 + 3 * page);
    const int edited = Id();

    // the name of the current row, typed into its cell and posted by moving on
    h.Key(g, VK_RIGHT);
    h.Type(g, QStringLiteral("Renamed"));
    ASSERT_TRUE(g->EditorMode());
    // Enter only moves the text into the field; the Down that follows leaves the record and so
    // posts it.
    h.Key(g->InplaceEditor(), VK_RETURN);
    h.Key(g, VK_DOWN);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(Id(), edited + 1);
    EXPECT_EQ(ServerValue(("SELECT name FROM grid_rows WHERE id = " + std::to_string(edited)).c_str()),
              QStringLiteral("Renamed"));

    // a pick-list cell
    TColumn *kind = g->Columns()->Items(2);
    kind->PickList()->Add(QStringLiteral("A"));
    kind->PickList()->Add(QStringLiteral("B"));
    h.Key(g, VK_RIGHT);
    h.Key(g, VK_F2);
    auto *e = dynamic_cast<TInplaceEditList *>(g->InplaceEditor());
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->EditStyle(), esPickList);
    h.Key(e, VK_DOWN, {ssAlt});
    // The cell already holds 'A', so one Down reaches 'B'. The first Enter takes the item from the
    // list, the second writes the editor's text to the field.
    h.Key(e, VK_DOWN);
    h.Key(e, VK_RETURN);
    h.Key(e, VK_RETURN);
    q.Post();
    EXPECT_EQ(ServerValue(("SELECT kind FROM grid_rows WHERE id = " + std::to_string(edited + 1)).c_str()),
              QStringLiteral("B"));
}

TEST_F(DBGridDbTest, ColumnsAreSizedAndMovedByTheMouse)
{
    const TRect id = g->CellRect(1, 0), kind = g->CellRect(3, 0);
    const int w = g->ColWidths(1);
    h.MouseDown(g, mbLeft, id.Right, id.Top + 4);
    h.MouseMove(g, id.Right + 30, id.Top + 4, {ssLeft});
    h.MouseUp(g, mbLeft, id.Right + 30, id.Top + 4);
    EXPECT_EQ(g->Columns()->Items(0)->Width(), w + 30);
    const TRect name = g->CellRect(2, 0);
    h.MouseDown(g, mbLeft, name.Left + 8, name.Top + 4);
    h.MouseMove(g, name.Left + 20, name.Top + 4, {ssLeft});
    // The kind rectangle was measured before the first column grew by 30, so Left + 40 now falls
    // 10 pixels inside that title.
    h.MouseMove(g, kind.Left + 40, kind.Top + 4, {ssLeft});
    h.MouseUp(g, mbLeft, kind.Left + 40, kind.Top + 4);
    EXPECT_EQ(g->Columns()->Items(1)->FieldName(), QStringLiteral("kind"));
    EXPECT_EQ(g->Columns()->Items(2)->FieldName(), QStringLiteral("name"));
    // the rows still show their records in the moved columns
    h.Key(g, VK_END, {ssCtrl});
    h.Key(g, VK_END);
    EXPECT_EQ(g->SelectedField()->FieldName(), QStringLiteral("qty"));
    h.Key(g, VK_LEFT);
    EXPECT_EQ(g->SelectedField()->AsString(), QStringLiteral("row 10000"));
}

TEST_F(DBGridDbTest, RowsPickedByBookmarkAndARowTheServerRefuses)
{
    g->SetOptions(g->Options() + dgMultiSelect);
    h.Key(g, VK_END, {ssCtrl});
    ClickCell(0, 0, {ssCtrl});
    h.Key(g, VK_HOME, {ssCtrl});
    ClickCell(0, 1, {ssCtrl});
    ClickCell(0, 2, {ssCtrl});
    ASSERT_EQ(g->SelectedRows()->Count(), 3);
    std::vector<int> ids;
    for (int i = 0; i < g->SelectedRows()->Count(); ++i)
    {
        q.GotoBookmark(g->SelectedRows()->Items(i));
        ids.push_back(Id());
    }
    std::sort(ids.begin(), ids.end());
    // The click on the top row after Ctrl+End picked id 10001 - page; window rows 1 and 2 after
    // Ctrl+Home are ids 2 and 3.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 10001 - g->DataLink()->RecordCount()}));

    // the server's check refuses a negative quantity: the message is the server's, the row stays in edit
    q.First();
    h.Key(g, VK_END);
    h.Type(g, QStringLiteral("-4"));
    h.Key(g->InplaceEditor(), VK_RETURN);
    h.Key(g, VK_DOWN);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("grid_rows_qty_check"))) << errors[0].toStdString();
    EXPECT_EQ(q.State(), dsEdit);
    EXPECT_EQ(Id(), 1);
    // The editor has already closed, so Escape here cancels the record's edit.
    h.Key(g, VK_ESCAPE);
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(ServerValue("SELECT qty FROM grid_rows WHERE id = 1"), QStringLiteral("1"));
}
} // namespace
