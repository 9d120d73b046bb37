// The drawn grids: cell geometry with fixed and scrolled cells, moving the current cell by keys, mouse and
// wheel, the veto of OnSelectCell, painting through OnDrawCell, and the texts of the string grid.
#include "platform/vcl/Grids.h"
#include "platform/rtl/Variant.h"
#include "platform/testing/Harness.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using platform::testing::Harness;

struct GridTest : ::testing::Test
{
    void SetUp() override
    {
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 400, 300);
        g = new TDrawGrid(form.get());
        g->SetParent(form.get());
        // 6 columns of 50 and 10 rows of 20, the first column and row fixed; room for 4 + 1 columns, 5 + 1 rows
        g->SetBorderStyle(bsNone);
        g->SetScrollBars(ssNone);
        g->SetBounds(0, 0, 5 * 51, 6 * 21);
        g->SetColCount(6);
        g->SetRowCount(10);
        g->SetDefaultColWidth(50);
        g->SetDefaultRowHeight(20);
        g->OnClick = [this](TObject *) { ++clicks; };
        form->Show();
    }
    Harness h;
    std::unique_ptr<TForm> form;
    TDrawGrid *g = nullptr;
    int clicks = 0;
};

TEST_F(GridTest, CellsAreLaidOutAfterTheFixedOnesAndScrollOut)
{
    EXPECT_EQ(g->CellRect(0, 0), TRect(0, 0, 50, 20));
    EXPECT_EQ(g->CellRect(2, 3), TRect(102, 63, 152, 83));
    EXPECT_EQ(g->VisibleColCount(), 4);
    EXPECT_EQ(g->VisibleRowCount(), 5);
    int c = 0, r = 0;
    g->MouseToCell(105, 64, c, r);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 3);
    g->SetLeftCol(2);
    g->SetTopRow(4);
    // fixed cells stay, scrolled ones move or leave the view
    EXPECT_EQ(g->CellRect(0, 0), TRect(0, 0, 50, 20));
    EXPECT_EQ(g->CellRect(2, 4), TRect(51, 21, 101, 41));
    EXPECT_EQ(g->CellRect(1, 1).Width(), 0);
    EXPECT_EQ(g->MouseCoord(60, 30).X, 2);
    EXPECT_EQ(g->MouseCoord(60, 30).Y, 4);
    EXPECT_EQ(g->MouseCoord(1000, 30).X, -1);
    // no scrolling past the last page
    g->SetLeftCol(99);
    g->SetTopRow(99);
    EXPECT_EQ(g->LeftCol(), 2);
    EXPECT_EQ(g->TopRow(), 5);
    g->SetColWidths(3, 10);
    EXPECT_EQ(g->CellRect(4, 5), TRect(51 + 51 + 11, 21, 51 + 51 + 11 + 50, 41));
}

TEST_F(GridTest, KeysMoveTheCurrentCellWithinTheScrollingCells)
{
    struct Step
    {
        std::uint16_t key;
        TShiftState shift;
        int col, row;
    };
    const Step steps[] = {
        {VK_LEFT, {}, 1, 1}, // already at the first scrolling cell
        {VK_UP, {}, 1, 1},        {VK_RIGHT, {}, 2, 1}, {VK_DOWN, {}, 2, 2},
        {VK_END, {}, 5, 2},       {VK_HOME, {}, 1, 2},  {VK_NEXT, {}, 1, 7}, // a page is the visible rows
        {VK_END, {ssCtrl}, 5, 9}, {VK_DOWN, {}, 5, 9},  {VK_HOME, {ssCtrl}, 1, 1},
        {VK_TAB, {}, 1, 1}, // without goTabs Tab leaves the grid alone
    };
    g->SetFocus();
    for (const Step &s : steps)
    {
        h.Key(g, s.key, s.shift);
        EXPECT_EQ(g->Col(), s.col) << s.key;
        EXPECT_EQ(g->Row(), s.row) << s.key;
    }
    // scrolled into view on the way
    h.Key(g, VK_END, {ssCtrl});
    EXPECT_EQ(g->TopRow(), 5);
    EXPECT_EQ(g->LeftCol(), 2);
    EXPECT_GT(g->CellRect(5, 9).Width(), 0);
    g->SetOptions(g->Options() + goTabs);
    h.Key(g, VK_TAB);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_EQ(g->Row(), 1); // past the last cell: back to the first
    h.Key(g, VK_TAB, {ssShift});
    EXPECT_EQ(g->Col(), 5);
    EXPECT_EQ(g->Row(), 9);
}

TEST_F(GridTest, SelectCellCanRefuseAMoveAndClickFollowsEveryMove)
{
    g->OnSelectCell = [](TObject *, int ACol, int ARow, bool &CanSelect) { CanSelect = !(ACol == 3 && ARow == 2); };
    g->SetCol(2);
    EXPECT_EQ(clicks, 1);
    g->SetRow(2);
    g->SetCol(3);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(clicks, 3);
    g->SetCol(2); // no move, no click
    EXPECT_EQ(clicks, 3);
    EXPECT_THROW(g->FocusCell(6, 1), EListError);
    EXPECT_THROW(g->SetFixedCols(6), EListError);
}

TEST_F(GridTest, MouseAndWheelSelectCells)
{
    int dbl = 0;
    g->OnDblClick = [&](TObject *) { ++dbl; };
    const TRect r = g->CellRect(3, 4);
    h.Click(g, r.Left + 5, r.Top + 5);
    EXPECT_EQ(g->Col(), 3);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_TRUE(g->Focused());
    h.Click(g, 5, 5); // a fixed cell does not become current
    EXPECT_EQ(g->Col(), 3);
    h.DblClick(g, r.Left + 5, r.Top + 5);
    EXPECT_EQ(dbl, 1);
    const auto wheel = [&](int delta)
    { g->Perform(WM_MOUSEWHEEL, WPARAM(std::uint32_t(std::uint16_t(delta)) << 16), 0); };
    wheel(-120);
    EXPECT_EQ(g->Row(), 5);
    wheel(240);
    EXPECT_EQ(g->Row(), 3);
    wheel(1200);
    EXPECT_EQ(g->Row(), 1);
}

TEST_F(GridTest, CellsArePaintedByTheDrawEvent)
{
    g->OnDrawCell = [this](TObject *, int ACol, int ARow, TRect Rect, TGridDrawState State)
    {
        if (State.Contains(gdFixed))
            return;
        g->Canvas()->Brush()->SetColor(ACol == 2 && ARow == 3 ? clRed : clBlue);
        g->Canvas()->FillRect(Rect);
    };
    const QImage img = h.Grab(form.get());
    EXPECT_EQ(h.Pixel(img, 110, 70), clRed);
    EXPECT_EQ(h.Pixel(img, 60, 30 + 21), clBlue);
    EXPECT_EQ(h.Pixel(img, 20, 10), ColorToRGB(clBtnFace)); // fixed cells keep the fixed colour
}

TEST_F(GridTest, ScrollBarsTakeRoomAndPageTheRows)
{
    g->SetScrollBars(ssVertical);
    // the bar takes 16 pixels: one column less fits
    EXPECT_EQ(g->VisibleColCount(), 3);
    EXPECT_EQ(g->VisibleRowCount(), 5);
    const int barX = g->ClientWidth() - 8;
    // between the thumb and the arrows: a page; on an arrow: a row
    h.Click(g, barX, g->ClientHeight() - 16 - 3);
    EXPECT_EQ(g->TopRow(), 5); // a page down, as far as the last page allows
    h.Click(g, barX, 16 + 3);
    EXPECT_EQ(g->TopRow(), 1);
    h.Click(g, barX, g->ClientHeight() - 5);
    EXPECT_EQ(g->TopRow(), 2);
    h.Click(g, barX, 5);
    EXPECT_EQ(g->TopRow(), 1);
    EXPECT_EQ(g->Row(), 1); // paging scrolls without moving the current cell
    EXPECT_EQ(clicks, 0);
}

TEST_F(GridTest, ColoursArePublishedByName)
{
    EXPECT_TRUE(g->SetPropValue("Color", Variant(static_cast<long long>(0x123456))));
    EXPECT_TRUE(g->SetPropValue("FixedColor", Variant(static_cast<long long>(clBtnShadow))));
    EXPECT_EQ(g->Color(), 0x123456);
    EXPECT_EQ(g->FixedColor(), clBtnShadow);
    EXPECT_EQ(g->GetPropValue("fixedcolor").AsInt64(), clBtnShadow);
}

TEST_F(GridTest, AGradientStyleFillsTheFixedCellsWithoutAFrame)
{
    g->SetDrawingStyle(gdsGradient);
    g->SetGradientStartColor(clRed);
    g->SetGradientEndColor(clBlue);
    const QImage img = h.Grab(g);
    const TRect r = g->CellRect(1, 0);
    EXPECT_EQ(h.Pixel(img, r.Left, r.Top), clRed);
    EXPECT_EQ(h.Pixel(img, r.Left, r.Bottom - 1), clBlue);
    EXPECT_EQ(h.Pixel(img, r.Left + 10, r.Top + 10) & 0xFF00FF, h.Pixel(img, r.Left + 10, r.Top + 10));
    g->SetDrawingStyle(gdsClassic);
    const QImage framed = h.Grab(g);
    EXPECT_NE(h.Pixel(framed, r.Left, r.Top), ColorToRGB(clBtnFace)); // the raised frame
    EXPECT_EQ(h.Pixel(framed, r.Left + 10, r.Top + 10), ColorToRGB(clBtnFace));
}

TEST(StringGrid, CellsFollowTheSizeAndIgnoreOutsideIndexes)
{
    Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto *s = new TStringGrid(f.get());
    s->SetParent(f.get());
    s->SetColCount(3);
    s->SetRowCount(3);
    s->SetCells(2, 2, "colt");
    s->SetCells(3, 0, "afara");
    EXPECT_EQ(s->Cells(2, 2), "colt");
    EXPECT_EQ(s->Cells(3, 0), "");
    EXPECT_EQ(s->Cells(-1, 0), "");
    s->SetColCount(2);
    s->SetColCount(3);
    EXPECT_EQ(s->Cells(2, 2), ""); // a column dropped takes its texts along
    s->SetCells(1, 1, "x");
    s->SetRowCount(8);
    EXPECT_EQ(s->Cells(1, 1), "x");
    // shrinking below the fixed rows keeps one scrolling row
    s->SetRowCount(1);
    EXPECT_EQ(s->FixedRows(), 0);
    EXPECT_EQ(s->Row(), 0);
}
TEST(StringGrid, TheEditorWritesTheCellsAndTakesTheMask)
{
    Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 400, 300);
    auto *s = new TStringGrid(f.get());
    s->SetParent(f.get());
    s->SetColCount(3);
    s->SetRowCount(3);
    s->SetCells(1, 1, "old");
    std::vector<String> set;
    s->OnSetEditText = [&](TObject *, int c, int r, const String &v)
    {
        set.push_back(QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v));
    };
    f->Show();
    // without goEditing typing does nothing
    h.Type(s, "a");
    EXPECT_EQ(s->InplaceEditor(), nullptr);
    s->SetOptions(s->Options() + goEditing);
    h.Key(s, VK_F2);
    ASSERT_TRUE(s->EditorMode());
    EXPECT_EQ(s->InplaceEditor()->Text(), "old");
    EXPECT_EQ(s->InplaceEditor()->BoundsRect(), s->CellRect(1, 1));
    s->InplaceEditor()->SelectAll();
    h.Type(s->InplaceEditor(), "new");
    EXPECT_EQ(s->Cells(1, 1), "new"); // the cell follows each change
    EXPECT_EQ(set.back(), "1,1=new");
    h.Key(s->InplaceEditor(), VK_RETURN);
    EXPECT_FALSE(s->EditorMode());
    // the editor's mask comes from the grid; Escape drops what was typed
    s->OnGetEditMask = [](TObject *, int c, int, String &m)
    {
        if (c == 2)
            m = "!99/99/0000;1;_";
    };
    h.Key(s, VK_RIGHT);
    h.Type(s, "01022024");
    EXPECT_EQ(s->Cells(2, 1), "01/02/2024");
    h.Key(s->InplaceEditor(), VK_DOWN); // a move closes the editor
    EXPECT_FALSE(s->EditorMode());
    EXPECT_EQ(s->Row(), 2);
    // always shown: the editor follows the current cell
    s->SetOptions(s->Options() + goAlwaysShowEditor);
    h.Key(s, VK_UP);
    ASSERT_TRUE(s->EditorMode());
    EXPECT_EQ(s->InplaceEditor()->Text(), "01/02/2024");
    EXPECT_EQ(s->InplaceEditor()->BoundsRect(), s->CellRect(2, 1));
}

TEST(StringGrid, MovingAColumnByItsTitleTakesItsCellsAndWidth)
{
    Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 400, 300);
    auto *s = new TStringGrid(f.get());
    s->SetParent(f.get());
    s->SetBorderStyle(bsNone);
    s->SetColCount(4);
    s->SetRowCount(3);
    for (int c = 0; c < 4; ++c)
        s->SetCells(c, 1, QStringLiteral("c%1").arg(c));
    s->SetColWidths(1, 30);
    std::vector<std::pair<int, int>> moved;
    s->OnColumnMoved = [&](TObject *, int a, int b) { moved.push_back({a, b}); };
    f->Show();
    const TRect t1 = s->CellRect(1, 0), t3 = s->CellRect(3, 0);
    // without goColMoving a title drag does nothing
    h.MouseDown(s, mbLeft, t1.Left + 5, 5);
    h.MouseMove(s, t3.Left + 5, 5, {ssLeft});
    h.MouseUp(s, mbLeft, t3.Left + 5, 5);
    EXPECT_TRUE(moved.empty());
    s->SetOptions(s->Options() + goColMoving + goColSizing);
    h.MouseDown(s, mbLeft, t1.Left + 5, 5);
    h.MouseMove(s, t1.Left + 12, 5, {ssLeft});
    h.MouseMove(s, t3.Left + 5, 5, {ssLeft});
    h.MouseUp(s, mbLeft, t3.Left + 5, 5);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], std::make_pair(1, 3));
    EXPECT_EQ(s->Cells(3, 1), "c1");
    EXPECT_EQ(s->Cells(1, 1), "c2");
    EXPECT_EQ(s->ColWidths(3), 30);
    // a fixed column neither moves nor takes another one
    const TRect t0 = s->CellRect(0, 0);
    h.MouseDown(s, mbLeft, t0.Left + 5, 5);
    h.MouseMove(s, t3.Left + 5, 5, {ssLeft});
    h.MouseUp(s, mbLeft, t3.Left + 5, 5);
    EXPECT_EQ(moved.size(), 1u);
    // sizing by the title's right line
    h.MouseDown(s, mbLeft, t0.Right + 1, 5);
    h.MouseMove(s, t0.Right + 11, 5, {ssLeft});
    h.MouseUp(s, mbLeft, t0.Right + 11, 5);
    EXPECT_EQ(s->ColWidths(0), 74);
}
} // namespace
