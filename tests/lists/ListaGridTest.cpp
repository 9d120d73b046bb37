// The list grid on screen: a grouped result as the list engine leaves it (header, data and footer rows told
// apart by "NrCrt", the grand total last), drawn with its stacked titles, bands, zebra rows, totals, the red
// "?", a masked column and the flashed group row.

#include "lists/Lista.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvColorsShared.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using platform::testing::Harness;

// Builds a window with a grid over an in-memory table, so no server is needed. The table and the
// harness are declared before the form, and TearDown drops the form first, so the grid goes while
// the dataset it reads still exists. den, cant, pret and cod point at the list's own columns, not
// at the copies the grid displays.
struct ListGridPicture : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add("NrCrt", ftInteger);
        t.FieldDefs().Add("GlobalID", ftInteger);
        t.FieldDefs().Add("Color", ftString, 20);
        t.FieldDefs().Add("DEN", ftString, 40);
        TFieldDef &v = t.FieldDefs().Add("CANT", ftFMTBcd);
        v.Precision = 15;
        v.Scale = 2;
        TFieldDef &w = t.FieldDefs().Add("PRET", ftFMTBcd);
        w.Precision = 15;
        w.Scale = 2;
        t.FieldDefs().Add("COD", ftString, 10);
        t.CreateDataSet();
        // one grouping level (by client): header id 0, footer id 0; the grand total has id 1
        const int H = HeaderStart, F = FooterStart;
        // The order of these records fixes the grid rows the tests address. Titles take row 0, so
        // a record's number is its grid row: "Piulita" is on row 3, client B's header on row 6,
        // its only data row on 7 and the grand total on 9. The buffer row used for the zebra is
        // one less.
        t.AppendRecord({H, 5, "", "Client A", Variant(), Variant(), ""});
        t.AppendRecord({1, 11, "", "Surub", 12.5, 1.25, "S1"});
        t.AppendRecord({2, 12, "", "Piulita", 0.0, 123456.78, "P2"});
        t.AppendRecord({3, 13, "", "Saiba", 4.0, 0.5, "S3"});
        // Totals come ready made in the data: 12.5 + 0 + 4 gives 16.5 here, and 16.5 + 3 gives the
        // 19.5 of the last row.
        t.AppendRecord({F, 6, "", "Client A", 16.5, Variant(), ""});
        t.AppendRecord({H, 7, "", "Client B", Variant(), Variant(), ""});
        // The row's colour travels as decimal text; the other rows leave it empty and take their
        // column's colour.
        t.AppendRecord({4, 14, "12632256", "Cui", 3.0, 0.1, "C4"});
        t.AppendRecord({F, 8, "", "Client B", 3.0, Variant(), ""});
        t.AppendRecord({F + 1, 9, "", "", 19.5, Variant(), ""});
        t.First();

        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 460, 300);
        g = new TQlvLGrid(form.get());
        g->SetParent(form.get());
        g->SetBounds(0, 0, 440, 230);
        g->SetColor(TColor(0xD6D6D6));
        den = Add("DEN", "Denumire", 150);
        // The three captioned columns cover the title cases: this one fills both levels, CANT only
        // the upper one and PRET only the lower one.
        den->GetTitle(0)->FCaption = "Produs";
        den->GetTitle(1)->FCaption = "denumire";
        cant = Add("CANT", "Cantitate", 80);
        cant->FNumericField = true;
        cant->SetDecimals(2);
        cant->SetThousandSeparator(true);
        cant->FHasTotal = true;
        cant->SetAlignment(TAlignment(laRight));
        cant->SetObservatii("Cantitatea livrata");
        cant->GetTitle(0)->FCaption = "Cantitate";
        pret = Add("PRET", "Pret", 44); // too narrow for the large price: a red "?"
        pret->FNumericField = true;
        pret->SetDecimals(2);
        pret->SetThousandSeparator(true);
        pret->SetAlignment(TAlignment(laRight));
        pret->GetTitle(1)->FCaption = "unitar";
        cod = Add("COD", "Cod", 60);
        cod->SetHidden(true); // masked: one asterisk per character
        TQlvLGroupItem client;
        client.FFieldName = "DEN";
        // The placeholder carries the display name given to DEN above, not its field name.
        client.FHeader = "Client: <&_Denumire>";
        client.FFooter = "Total <&_Denumire>";
        client.FColor = RGB(200, 220, 240);
        client.FFont.SetStyle({fsBold});
        g->FGroups.push_back(client);
        g->FTotalGeneral.FColor = RGB(240, 220, 160);
        g->FTotalGeneral.FFooter.clear(); // the default caption
        // Two title levels are asked for before the columns are built; they end up stacked in the
        // one title row, twice the default height.
        g->SetNewFixedRows(2);
        g->SetDataSet(&t);
        // From here the grid displays its own copies of the columns in FVisibleCols. Titles,
        // formats and masks therefore have to be set before this call; a later change meant to
        // show on screen goes through ListColumn.
        g->InitColumns3(true);
        form->Show();
        // Showing the form and handling its messages comes before any test measures a cell or
        // grabs a picture.
        h.ProcessMessages();
    }
    void TearDown() override { form.reset(); }
    // The grid's vector owns the column. The plain pointer returned stays valid while more columns
    // are added, because the vector moves only the owning pointers and not the columns themselves.
    TQlvListColumn *Add(const char *field, const char *display, int width)
    {
        g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        TQlvListColumn *c = g->FVisibleCols.back().get();
        c->SetFieldName(field);
        c->FDisplayName = display;
        c->SetWidth(width);
        c->SetColor(RGB(255, 255, 255));
        return c;
    }
    TRect Cell(int col, int row) { return g->CellRect(col, row); }
    // Samples one pixel near the cell's top left corner. A test passes other offsets where that
    // spot would not tell enough.
    TColor At(const QImage &img, int col, int row, int dx = 3, int dy = 3)
    {
        const TRect r = Cell(col, row);
        return h.Pixel(img, r.Left + dx, r.Top + dy);
    }
    // Needs an exact match somewhere in the cell. Right and Bottom are outside the range searched.
    bool HasColour(const QImage &img, const TRect &r, TColor c)
    {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (h.Pixel(img, x, y) == c)
                    return true;
        return false;
    }

    // All three channels must be below 100, so neither a pale band nor pure red, whose red channel
    // is 255, counts as dark text.
    bool HasDark(const QImage &img, const TRect &r)
    {
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
            {
                const TColor c = h.Pixel(img, x, y);
                if ((c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100)
                    return true;
            }
        return false;
    }

    Harness h;
    TMemTable t;
    std::unique_ptr<TForm> form;
    TQlvLGrid *g = nullptr;
    TQlvListColumn *den = nullptr, *cant = nullptr, *pret = nullptr, *cod = nullptr;
};

TEST_F(ListGridPicture, GroupedListLooksAsDesigned)
{
    // Record 4 lies on grid row 4; with column 1 selected just below, cell (1, 4) is the current
    // one and the other cells of the row take the lighter colour.
    t.SetRecNo(4); // the current row: "Saiba"
    g->SetSelectedIndex(1);
    h.ProcessMessages();
    // Set after the pending messages are handled, because an earlier paint would use up the flash
    // and leave none for the grab. The value matches the GlobalID of record 6, hence the checks on
    // grid row 6.
    g->GlobalID = 7; // the header of client B flashes once: the grab paints
    const QImage img = h.Grab(g);
    String msg;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/list_grid_grouped.png", &msg)) << msg.toStdString();

    EXPECT_EQ(g->RowHeights(0), 2 * g->DefaultRowHeight()) << "two title levels stacked in the title row";
    EXPECT_EQ(At(img, 0, 6), RGB(255, 0, 0)) << "the flashed group row";
    EXPECT_EQ(g->GlobalID, 0) << "it flashes once";
    EXPECT_NE(At(img, 1, 6), RGB(255, 0, 0));
    // 123456.78 with its separator does not fit in 44 pixels; the 1.25 one row above does, so that
    // cell must hold no red.
    EXPECT_TRUE(HasColour(img, Cell(2, 3), clRed)) << "a price too wide for its column";
    EXPECT_FALSE(HasColour(img, Cell(2, 2), clRed));
    EXPECT_EQ(At(img, 1, 4), RGB(45, 118, 162)) << "the current cell";
    EXPECT_EQ(At(img, 0, 4), RGB(250, 221, 133)) << "the rest of the current row";
    // zebra: odd buffer rows darker; the record's own colour wins over the column's
    EXPECT_EQ(At(img, 3, 2), RGB(229, 229, 229));
    // Grid row 3 is buffer row 2, which is even, so the white stays. Row 2 above is buffer row 1,
    // where 255 darkened by about a tenth gives 229.
    EXPECT_EQ(At(img, 3, 3), RGB(255, 255, 255));
    EXPECT_EQ(At(img, 3, 7), TColor(12632256)) << "row 6 is even: the record's colour as it is";
    // Grid rows 1 and 9 are buffer rows 0 and 8, both even, so the two band colours come out
    // undarkened.
    EXPECT_EQ(At(img, 0, 1), RGB(200, 220, 240)) << "the header band takes its group's colour";
    EXPECT_EQ(At(img, 0, 9), RGB(240, 220, 160)) << "the grand total";

    // the next paint draws the header row normally
    g->Invalidate();
    h.ProcessMessages();
    // GlobalID went back to 0 in the previous paint, so this second grab shows the plain band.
    // Grid row 6 is buffer row 5, hence the darker shade.
    EXPECT_EQ(At(h.Grab(g), 0, 6), GetDarker(RGB(200, 220, 240), 10)) << "a header on an odd row, darkened";
}

TEST_F(ListGridPicture, FooterOfAnUngroupedLevelIsAnEmptyBandAndZerosHide)
{
    // The group stays in the list but no longer groups. Its footer record is still in the data and
    // still takes up grid row 5.
    g->FGroups[0].FGrup = false; // zeros are hidden by default
    g->Invalidate();
    h.ProcessMessages();
    const QImage img = h.Grab(g);
    EXPECT_EQ(At(img, 0, 5), g->Color()) << "footer band in the grid colour";
    // Column 1 holds the 16.5 total in this record, so the sample is taken further into the cell
    // than usual.
    EXPECT_EQ(At(img, 1, 5, 20), g->Color());
    // the zero quantity of "Piulita" shows nothing; the text would be dark pixels in the cell
    const TRect z = Cell(1, 3);
    // The rectangle is trimmed by 2 or 3 pixels on each side, so the cell's border pixels cannot
    // be taken for text.
    EXPECT_FALSE(HasDark(img, TRect(z.Left + 2, z.Top + 2, z.Right - 3, z.Bottom - 3)));
    // the displayed column is the one drawn (and the one the inspector edits)
    g->ListColumn(1)->SetAfisareZerouri(true);
    // The number format is built again once the zero flag has changed, and the repaint follows
    // both. The same trimmed rectangle must now hold dark pixels.
    g->ListColumn(1)->SetNumberFormat();
    g->Invalidate();
    h.ProcessMessages();
    EXPECT_TRUE(HasDark(h.Grab(g), TRect(z.Left + 2, z.Top + 2, z.Right - 3, z.Bottom - 3)));
}

TEST_F(ListGridPicture, WithoutGroupsTheZeroCodeIsTheGrandTotal)
{
    TMemTable u;
    // This result has no GlobalID and no Color field, so the grid also has to draw without a flash
    // key or a row colour.
    u.FieldDefs().Add("NrCrt", ftInteger);
    u.FieldDefs().Add("DEN", ftString, 40);
    u.FieldDefs().Add("CANT", ftFloat);
    u.FieldDefs().Add("PRET", ftFloat);
    u.FieldDefs().Add("COD", ftString, 10);
    u.CreateDataSet();
    u.AppendRecord({1, "Surub", 2.0, 1.0, "S"});
    u.AppendRecord({0, "", 2.0, Variant(), ""});
    u.First();
    // The groups are cleared before the columns are rebuilt; with a group present, totals are told
    // by the footer codes instead of by 0.
    g->FGroups.clear();
    g->SetDataSet(&u);
    // The displayed columns are made again so that they bind to the fields of the new table.
    g->InitColumns3(true);
    h.ProcessMessages();
    const QImage img = h.Grab(g);
    const TColor band = GetDarker(RGB(240, 220, 160), 10); // an odd row
    EXPECT_EQ(At(img, 0, 2), band);
    // The total is record 2, so grid row 2 and buffer row 1. Its last column is sampled lower in
    // the cell to show that the band reaches the far side.
    EXPECT_EQ(At(img, 3, 2, 3, 8), band) << "the band runs across the columns";
}
} // namespace

namespace
{
TEST_F(ListGridPicture, ReleasesOnDataRowsOpenTheNavigatorOrTheDocument)
{
    int navigator = 0, document = 0;
    // The two callbacks only count, so a release that opened both windows, or the wrong one, would
    // show in the figures.
    g->OpenNavigator = [&] { ++navigator; };
    g->OpenDocument = [&] { ++document; };
    const TRect title = Cell(0, 0), data = Cell(0, 3);
    struct Case { TRect at; TShiftState shift; int nav, doc; };
    const Case cases[] = {
        {title, {ssShift}, 0, 0},          // on the title levels: nothing
        {data, {ssShift}, 1, 0},
        {data, {ssCtrl}, 0, 1},
        {data, {ssShift, ssCtrl}, 0, 0},   // both keys: neither
        {data, {}, 0, 0},
    };
    for (const Case &k : cases)
    {
        // Both counts start again for each case, so one case's call cannot hide another's missing
        // one.
        navigator = document = 0;
        // Only the release is sent, with no press before it: the release alone decides what opens.
        h.MouseUp(g, mbLeft, k.at.Left + 5, k.at.Top + 3, k.shift);
        EXPECT_EQ(navigator, k.nav) << k.at.Top;
        EXPECT_EQ(document, k.doc) << k.at.Top;
    }
    // The last case was released on the data row, 3 pixels below its top, and the grid remembers
    // that position.
    EXPECT_EQ(g->ClickYCoord, data.Top + 3);
}

TEST_F(ListGridPicture, ShiftKeysSelectColumnsAndUpClearsThem)
{
    // Reads the flags of the list's own columns, although the keys act on the grid that displays
    // their copies.
    auto selected = [&]
    {
        std::vector<bool> v;
        for (auto &c : g->FVisibleCols)
            v.push_back(c->Selectata);
        return v;
    };
    g->SetFocus();
    g->SetSelectedIndex(1);
    // The range runs from the current column 1 to the last one, so columns 1, 2 and 3 are selected
    // and column 0 is not.
    h.Key(g, VK_END, {ssShift});
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(g->FSelectii, 3);
    h.Key(g, VK_RETURN, {ssCtrl}); // toggles the current column, which End made the last
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(g->FSelectii, 2);
    // A plain arrow key moves to another row, which clears the flags and the count together;
    // FSelectii has to agree with the number of flags after each key.
    h.Key(g, VK_DOWN);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(g->FSelectii, 0);
}
} // namespace

namespace
{
TEST_F(ListGridPicture, LookupsSearchShownThenNotShownThenHiddenColumns)
{
    auto extra = [](std::vector<std::unique_ptr<TQlvListColumn>> &cols, const char *field)
    {
        cols.push_back(std::make_unique<TQlvListColumn>());
        cols.back()->SetFieldName(field);
        return cols.back().get();
    };
    // The lower-case name is found under "DEN" below, so lookups ignore case.
    TQlvListColumn *second = extra(g->FVisibleCols, "den"); // a second shown column of the same field
    TQlvListColumn *notShown = extra(g->FNeafisateCols, "TVA");
    TQlvListColumn *hidden = extra(g->FVoodooCols, "TVA");
    TQlvListColumn *hiddenOnly = extra(g->FVoodooCols, "CODINT");
    // Of the two shown columns of DEN this lookup gives the later one, while ColumnByField gives
    // the first displayed one. Callers of the two can get different columns for the same field.
    EXPECT_EQ(g->ColumnByFieldName("DEN"), second);
    EXPECT_EQ(g->ColumnByField("DEN"), g->ListColumn(0)) << "the displayed column first";
    // TVA is both in the not shown and in the hidden columns, and the not shown one is taken.
    // CODINT is found among the hidden ones because no earlier group has it.
    EXPECT_EQ(g->ColumnByFieldName("tva"), notShown);
    EXPECT_NE(g->ColumnByFieldName("tva"), hidden);
    EXPECT_EQ(g->ColumnByFieldName("CODINT"), hiddenOnly);
    EXPECT_EQ(g->ColumnByFieldName("NIMIC"), nullptr);
    int w = -1;
    // The width comes back through w: 80 for the column found and 0 when there is none. The
    // starting -1 shows that both calls write it.
    EXPECT_EQ(g->VisibleColumnByField("CANT", w), g->ListColumn(1));
    EXPECT_EQ(w, 80);
    // TVA exists, but only outside the shown columns, and this lookup does not go there.
    EXPECT_EQ(g->VisibleColumnByField("TVA", w), nullptr);
    EXPECT_EQ(w, 0);
    TStringList sup;
    g->AddSuplimentare(&sup);
    // Only DEN is shown more than once, so it is listed, and just once. The single shown columns
    // and the ones not shown stay out.
    EXPECT_EQ(sup.Text(), "DEN\r\n");
}

TEST_F(ListGridPicture, CtrlClickOnTitleLevelsSelectsTheColumnWithItsLevels)
{
    const TRect t = Cell(1, 0);
    // The title row stacks two levels, each one default row high, so one height plus 3 pixels
    // lands on the lower level, GetTitle(1).
    const int lower = t.Top + g->DefaultRowHeight() + 3;
    // The press and the release are sent as a pair, as a real click would arrive; the same pair
    // again below undoes the selection.
    h.MouseDown(g, mbLeft, t.Left + 5, lower, {ssCtrl});
    h.MouseUp(g, mbLeft, t.Left + 5, lower, {ssCtrl});
    EXPECT_TRUE(cant->GetTitle(1)->FSelectat);
    EXPECT_FALSE(cant->GetTitle(0)->FSelectat);
    EXPECT_TRUE(cant->Selectata) << "its first selected level selects the column";
    EXPECT_EQ(g->FSelectii, 1);
    h.MouseDown(g, mbLeft, t.Left + 5, lower, {ssCtrl});
    h.MouseUp(g, mbLeft, t.Left + 5, lower, {ssCtrl});
    EXPECT_FALSE(cant->GetTitle(1)->FSelectat);
    EXPECT_FALSE(cant->Selectata) << "clearing its only selected level deselects it";
    EXPECT_EQ(g->FSelectii, 0);
}

TEST_F(ListGridPicture, ShiftClickTogglesTheColumnsFromTheCurrentOneAndAnotherRowClearsThem)
{
    auto selected = [&]
    {
        std::vector<bool> v;
        for (auto &c : g->FVisibleCols)
            v.push_back(c->Selectata);
        return v;
    };
    g->SetSelectedIndex(0);
    g->SetSelectata(1, true); // already selected: the range toggles it off
    // The count is set by hand to match the one flag set above, since the toggling adjusts it from
    // there: columns 0 and 2 go on and column 1 goes off, so 1 + 2 - 1 gives 2.
    g->FSelectii = 1;
    const TRect t = Cell(2, 0);
    h.MouseDown(g, mbLeft, t.Left + 5, t.Top + 3, {ssShift});
    h.MouseUp(g, mbLeft, t.Left + 5, t.Top + 3, {ssShift});
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(g->FSelectii, 2);
    // The click lies 3 pixels into the title row, so the upper level is the clicked one.
    EXPECT_TRUE(g->FVisibleCols[2]->GetTitle(0)->FSelectat) << "the clicked level takes the column's state";
    EXPECT_FALSE(g->FVisibleCols[1]->GetTitle(0)->FSelectat);
    // The table stands on its first record, so row 4 is a different row and the press changes the
    // current record.
    const TRect other = Cell(1, 4);
    h.MouseDown(g, mbLeft, other.Left + 5, other.Top + 3, {});
    h.MouseUp(g, mbLeft, other.Left + 5, other.Top + 3, {});
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, false, false})) << "a press on another row clears";
    EXPECT_EQ(g->FSelectii, 0);
    EXPECT_FALSE(g->FVisibleCols[2]->GetTitle(0)->FSelectat);
}

TEST_F(ListGridPicture, DraggingAColumnEdgeInResizeModeSetsItsWidthWithinTheGrid)
{
    // Any control will do here: ResizeEnabled takes the button that switches the mode, and a bare
    // form plays that part.
    TForm button(nullptr);
    g->ResizeEnabled(&button, true);
    const TRect c = Cell(1, 0);
    struct Case { int by, width; };
    // The widest a column may become: the grid's client width less 100, and at least 1.
    const int cap = std::max(1, g->ClientWidth() - 100);
    // on the title row or on a data row, a few pixels off the edge; past the grid less 100 px it stops
    for (const Case k : {Case{20, c.Width() + 20}, Case{2000, cap}})
    {
        // Measured again on each turn, because the first drag has moved the edge. The first case
        // ends at the starting width plus 20; the second asks for 2000 more and stops at the cap.
        const TRect now = Cell(1, 0);
        const int y = now.Top + 3;
        h.MouseDown(g, mbLeft, now.Right, y);
        h.MouseMove(g, now.Right + k.by, y, {ssLeft});
        h.MouseUp(g, mbLeft, now.Right + k.by, y);
        // The displayed column and the list's own one are different objects, so the new width has
        // to reach both, and InvisibleWidth with them.
        EXPECT_EQ(g->Column(1)->Width(), k.width) << k.by;
        EXPECT_EQ(g->FVisibleCols[1]->GetWidth(), k.width) << "the list column follows";
        EXPECT_EQ(g->FVisibleCols[1]->InvisibleWidth, k.width);
    }
    {
        const TRect now = Cell(0, 4);
        const int y = now.Top + 3, w = now.Width();
        h.MouseDown(g, mbLeft, now.Right - 2, y);
        EXPECT_TRUE(g->FSizing) << "in resize mode a data row sizes too";
        h.MouseMove(g, now.Right + 28, y, {ssLeft});
        EXPECT_EQ(g->Column(0)->Width(), w) << "the line moves, the width waits for the release";
        h.MouseUp(g, mbLeft, now.Right + 28, y);
        EXPECT_FALSE(g->FSizing);
        // The press was 2 pixels left of the edge and the release 28 right of it, so the width
        // grows by the 30 pixels travelled, not by the distance from the edge.
        EXPECT_EQ(g->Column(0)->Width(), w + 30);
        // The remembered press position is cleared once the drag is over.
        EXPECT_EQ(g->ClickXCoord, 0);
    }
    {
        const TRect now = Cell(0, 4);
        const int w = now.Width();
        h.MouseDown(g, mbLeft, now.Right, now.Top + 3);
        h.MouseMove(g, now.Left + 1, now.Top + 3, {ssLeft});
        h.MouseUp(g, mbLeft, now.Left + 1, now.Top + 3);
        EXPECT_EQ(g->Column(0)->Width(), w) << "a release 1 px right of its left edge leaves it";
    }
    g->ResizeEnabled(&button, false);
    const TRect off = Cell(0, 4);
    h.MouseDown(g, mbLeft, off.Right, off.Top + 3);
    EXPECT_FALSE(g->FSizing) << "out of resize mode a data row does not size";
    // The release ends the press, so no mouse state is left over in the grid.
    h.MouseUp(g, mbLeft, off.Right, off.Top + 3);
}

TEST_F(ListGridPicture, ClicksOnTitlesAndCellsMoveTheInspectorToTheColumn)
{
    std::vector<TQlvListColumn *> shown;
    // Keeps the columns in the order the grid reports them, so the first and the last can be
    // matched to the two clicks.
    g->SincronizeazaInspector = [&](TQlvListColumn *c) { shown.push_back(c); };
    g->SetListFixedCols(1);
    g->SetSelectedIndex(0);
    const TRect title = Cell(2, 0);
    h.Click(g, title.Left + 5, title.Top + 3);
    EXPECT_EQ(g->SelectedIndex(), 2) << "the clicked title's column is the current one";
    const TRect cell = Cell(1, 3);
    h.Click(g, cell.Left + 5, cell.Top + 3);
    EXPECT_EQ(g->FixedCols(), 1) << "the frozen columns stay";
    // A click may report its column more than once, so only the minimum is required; the ends of
    // the list are then compared.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), g->ListColumn(2)) << "the inspector edits the displayed column";
    EXPECT_EQ(shown.back(), g->ListColumn(1));
}

TEST_F(ListGridPicture, ResizeModeTurnsFrozenColumnsOffAndBack)
{
    g->SetListFixedCols(1);
    EXPECT_EQ(g->FixedCols(), 1);
    TForm button(nullptr);
    // Set beforehand so that the colour coming back after the mode is switched off can be told
    // from the mode's green.
    button.SetColor(clBtnFace);
    g->ResizeEnabled(&button, true);
    // The button's Tag records whether the mode is on.
    EXPECT_EQ(button.Tag(), 1);
    EXPECT_EQ(button.Color(), RGB(148, 192, 146));
    EXPECT_EQ(g->Color(), RGB(148, 192, 146));
    EXPECT_TRUE(g->Options().Contains(dgColumnResize));
    EXPECT_EQ(g->FixedCols(), 0);
    g->ResizeEnabled(&button, false);
    EXPECT_EQ(button.Tag(), 0);
    EXPECT_EQ(button.Color(), clBtnFace);
    // This is the 0xD6D6D6 given in SetUp, since 0xD6 is 214: the grid returns to its own colour
    // and not to a fixed one.
    EXPECT_EQ(g->Color(), RGB(214, 214, 214));
    EXPECT_FALSE(g->Options().Contains(dgColumnResize));
    EXPECT_EQ(g->FixedCols(), 1);
}
} // namespace

// The displayed columns are list columns of the grid's own: copies of the shown ones with their kinds,
// titles, number format and mask, bound to the grid's data; the current one is the selected one.
TEST_F(ListGridPicture, DisplayedColumnsAreListColumnCopiesBoundToTheGridsData)
{
    ASSERT_EQ(g->Columns()->Count(), 4);
    TQlvListColumn *c = g->ListColumn(1);
    // Equal contents but a different object: a change to one does not reach the other by itself.
    ASSERT_NE(c, g->FVisibleCols[1].get());
    EXPECT_EQ(c->Collection(), g->Columns());
    EXPECT_EQ(c->FieldName(), "CANT");
    EXPECT_TRUE(c->FHasTotal);
    EXPECT_EQ(c->FDecimals, 2);
    EXPECT_EQ(c->Alignment(), taRightJustify);
    EXPECT_EQ(c->Observatii(), "Cantitatea livrata");
    EXPECT_EQ(c->GetTitle(0)->FCaption, "Cantitate");
    EXPECT_EQ(c->Width(), 80);
    ASSERT_NE(c->Field(), nullptr);
    EXPECT_EQ(c->Field(), t.FindField("CANT"));
    // Two decimals and the thousand separator, both set on the list's column, have reached the
    // format of the bound field.
    EXPECT_EQ(c->Field()->DisplayFormat(), "#,##0.00");
    EXPECT_TRUE(g->ListColumn(3)->Hidden());
    EXPECT_FALSE(g->ListColumn(0)->Hidden());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(g->ListColumn(i)->Visible());

    g->SetSelectedIndex(2);
    // The current column is looked up from the selected index, so it must exist once one of the
    // four is selected.
    ASSERT_NE(g->GetColumn(), nullptr);
    EXPECT_EQ(g->GetColumn()->FieldName(), "PRET");
}

// A column outside any grid keeps the field it was bound to, and drops it when renamed to another field.
TEST(ListColumnOutsideAGrid, KeepsItsBoundFieldUnderItsOwnName)
{
    TMemTable t(nullptr);
    t.FieldDefs().Add("VAL", ftFloat);
    t.CreateDataSet();
    TQlvListColumn c;
    EXPECT_EQ(c.Collection(), nullptr);
    // The decimals are set before the binding, so the field gets its format at the moment it is
    // bound.
    c.SetDecimals(1);
    c.SetField(t.FindField("VAL"));
    // The column had no name; binding gave it the field's.
    EXPECT_EQ(c.FieldName(), "VAL");
    ASSERT_EQ(c.Field(), t.FindField("VAL"));
    EXPECT_EQ(c.Field()->DisplayFormat(), "0.0");
    // The zero text is written with a decimal comma, unlike the format above, which uses the point
    // of format strings.
    EXPECT_EQ(c.sZero, "0,0");
    TQlvListColumn copy;
    copy.Assign(c); // no collection to hold back
    EXPECT_EQ(copy.FieldName(), "VAL");
    EXPECT_EQ(copy.FDecimals, 1);
    // No dataset stands behind this column to look the new name up in, so the old field is dropped
    // instead of staying under a wrong name.
    c.SetFieldName("ALTA");
    EXPECT_EQ(c.Field(), nullptr);
}

// Cells are drawn from the displayed columns: a colour given to the displayed column shows, the list's own
// column keeping its colour; a selection made on the grid marks both.
TEST_F(ListGridPicture, CellsAreDrawnFromTheDisplayedColumns)
{
    const TColor pink = RGB(250, 200, 200);
    g->ListColumn(0)->SetColor(pink);
    g->Invalidate();
    h.ProcessMessages();
    const QImage img = h.Grab(g);
    // The whole cell is searched for the exact colour. Grid row 3 is buffer row 2, even, so the
    // zebra leaves the pink as it is.
    EXPECT_TRUE(HasColour(img, Cell(0, 3), pink));
    EXPECT_EQ(den->Color(), RGB(255, 255, 255));

    g->SetSelectedIndex(1);
    // Ctrl+Enter toggles the current column, and the flag has to be set on the displayed copy and
    // on the list's own column alike.
    h.Key(g, VK_RETURN, {ssCtrl});
    EXPECT_TRUE(g->ListColumn(1)->Selectata);
    EXPECT_TRUE(cant->Selectata);
}
