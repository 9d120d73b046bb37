// The multi-line string grid: row heights from the font, the header row kept, and stacked cell lines.
#include "framework/utils/QlvGrids.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct GridTest : ::testing::Test
{
    void SetUp() override
    {
        form = NewForm<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        grid = new TQlvGrid(form);
        grid->SetParent(form);
        grid->SetBounds(0, 0, 300, 200);
        grid->SetColCount(3);
        grid->SetRowCount(3);
        form->Show();
    }
    void TearDown() override { delete form; }
    // Rows of the cell holding dark (text) pixels, relative to the cell's top.
    std::vector<int> InkRows(int col, int row)
    {
        const QImage img = h.Grab(grid);
        const TRect r = grid->CellRect(col, row);
        std::vector<int> rows;
        for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 1; x < r.Right - 1; ++x)
            {
                const QRgb p = img.pixel(x, y);
                if (qGray(p) < 100)
                {
                    rows.push_back(y - r.Top);
                    break;
                }
            }
        return rows;
    }
    Harness h;
    TForm* form = nullptr;
    TQlvGrid* grid = nullptr;
};

TEST_F(GridTest, LineHeightFollowsTheFontAndAHandSetOneIsIgnored)
{
    grid->Font()->SetHeight(-13);
    grid->SetLineExtraSpace(3);
    grid->SetLinesPerRow(2);
    grid->SetAutoCalcLineHeight(true);
    EXPECT_EQ(grid->LineHeight(), 16);
    EXPECT_EQ(grid->RowHeight(), 32);
    EXPECT_EQ(grid->RowHeights(1), 32);
    grid->SetLineHeight(40);
    EXPECT_EQ(grid->LineHeight(), 16);
    // a new font recomputes
    grid->Font()->SetHeight(-20);
    EXPECT_EQ(grid->LineHeight(), 23);
    EXPECT_EQ(grid->RowHeight(), 46);
}

TEST_F(GridTest, RowHeightLeavesTheHeaderRowAlone)
{
    grid->SetFixedRowHeight(30);
    grid->SetRowHeight(50);
    EXPECT_EQ(grid->RowHeights(0), 30);
    EXPECT_EQ(grid->RowHeights(1), 50);
    EXPECT_EQ(grid->RowHeights(2), 50);
    // by hand, without the font: line height times lines
    grid->SetLineHeight(20);
    grid->SetLinesPerRow(3);
    EXPECT_EQ(grid->RowHeight(), 60);
    EXPECT_EQ(grid->RowHeights(0), 30);
}

TEST_F(GridTest, ThreeLinesOfACellAreDrawnTwentyPixelsApart)
{
    grid->SetRowHeight(60);
    grid->SetCells(1, 1, "Ab\rCd\rEf");
    const std::vector<int> ink = InkRows(1, 1);
    ASSERT_FALSE(ink.empty());
    // ink in each 20-pixel band, starting 2 pixels into the band at the earliest
    for (int band = 0; band < 3; ++band)
        EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [&](int y) { return y >= band * 20 + 2 && y < band * 20 + 20; }))
            << "band " << band;
    // the first line's ink starts where a second line would start, 20 pixels lower
    EXPECT_EQ(grid->CellLineHeight(60, 3), 20);
}

TEST_F(GridTest, ASingleLineCellIsDrawnAsByThePlainStringGrid)
{
    auto* plain = new TStringGrid(form);
    plain->SetParent(form);
    plain->SetBounds(0, 0, 300, 200);
    plain->SetColCount(3);
    plain->SetRowCount(3);
    grid->SetCells(1, 1, "Un rand");
    plain->SetCells(1, 1, "Un rand");
    // the cell compared is neither current nor focused in either grid
    for (TStringGrid* g : {static_cast<TStringGrid*>(grid), plain})
    {
        g->SetCol(2);
        g->SetRow(2);
    }
    grid->BringToFront();
    const QImage a = h.Grab(grid);
    plain->BringToFront();
    const QImage b = h.Grab(plain);
    ASSERT_EQ(a.size(), b.size());
    int diff = 0;
    const TRect cell = grid->CellRect(1, 1);
    for (int y = cell.Top; y < cell.Bottom; ++y)
        for (int x = cell.Left; x < cell.Right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
            {
                if (diff++ < 3)
                    ADD_FAILURE() << "differs at " << x << "," << y;
            }
    EXPECT_EQ(diff, 0);
}

TEST(QlvGridLines, CarriageReturnsSplitAndALineFeedAfterThemIsDropped)
{
    TQlvGrid g(nullptr);
    struct Case
    {
        const char* text;
        std::vector<String> lines;
    } cases[] = {
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a\n", "b"}},
        {"a\r", {"a"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.CellLines(c.text), c.lines) << c.text;
}
} // namespace
