// Saved layouts, configuration mode, the visible-columns dialog and the column sets of the data grid over a
// memory table.
#include "framework/grids/QlvGridTitleCtrl.h"
#include "framework/grids/QlvDBGrids.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvPersistent.h"
#include "framework/grids/QlvEditMiniFilter.h"
#include "framework/grids/SelCol.h"
#include "framework/text/TextModules.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The tests share a one-row memory table and a temporary folder that takes the place of the
// application's data path. Each NewGrid call builds a new form with the same form and grid names,
// so a second call stands for reopening the form: it finds the layout the first one saved.
struct LayoutTest : ::testing::Test
{
    void SetUp() override
    {
        InitTextModules();
        oldPath = Qlv_ApplicationDataPath;
        // The slash is needed because File() appends the name straight to the path.
        Qlv_ApplicationDataPath = dir.path() + "/";
        for (const char *f : {"CODDOC", "SEL", "NRDOC", "VALOARE", "OBS", "TIP"})
            t.FieldDefs().Add(f, ftString, 20);
        t.CreateDataSet();
        t.AppendRecord({"1", "", "G1", "10", "a", "x"});
        ds.SetDataSet(&t);
    }
    void TearDown() override
    {
        // The forms go first, while the table, the data source and the temporary path are still in
        // place for whatever the grids do on being destroyed.
        forms.clear();
        Qlv_ApplicationDataPath = oldPath;
        Qlv_Testare = false;
    }
    // A form "FrmLay" with the grid "Grid" over the table; Selector puts a selector column second.
    TQlvDBGrid *NewGrid(bool Selector = false, int Width = 480)
    {
        forms.emplace_back(NewForm<TForm>(nullptr));
        TForm *f = forms.back().get();
        f->SetName("FrmLay");
        f->SetBounds(0, 0, Width + 40, 260);
        auto *g = new TQlvDBGrid(f);
        g->SetName("Grid");
        g->SetParent(f);
        g->SetBounds(0, 0, Width, 200);
        g->SetHasRefreshButton(false);
        for (const char *name : {"CODDOC", "SEL", "NRDOC", "VALOARE", "OBS", "TIP"})
        {
            // Without the selector the columns are CODDOC 0, NRDOC 1, VALOARE 2, OBS 3 and TIP 4;
            // with it, SEL takes index 1 and the later ones move up by one.
            if (!Selector && String(name) == "SEL")
                continue;
            auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
            c->SetFieldName(name);
            c->Title()->SetCaption(name);
            c->SetWidth(60);
            c->SetSortable(true);
            c->SetIsSelector(String(name) == "SEL");
        }
        g->SetDataSource(&ds);
        // InitForLoaded comes after the columns are complete; the tests that mark columns
        // secondary or tertiary later call it again.
        g->InitForLoaded();
        f->Show();
        h.ProcessMessages();
        return g;
    }
    // The order counts hidden columns too, as does Widths.
    std::vector<String> Order(TQlvDBGrid *g)
    {
        std::vector<String> r;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            r.push_back(g->Column(i)->FieldName());
        return r;
    }
    std::vector<int> Widths(TQlvDBGrid *g)
    {
        std::vector<int> r;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            r.push_back(g->Column(i)->Width());
        return r;
    }
    String File() { return Qlv_ApplicationDataPath + "FrmLay_Grid_0"; }

    QTemporaryDir dir;
    String oldPath;
    Harness h;
    TMemTable t;
    TDataSource ds;
    std::vector<std::unique_ptr<TForm>> forms;
};

TEST_F(LayoutTest, ConfigurationModeWritesTheLayoutTheReopenedFormReads)
{
    TQlvDBGrid *g = NewGrid();
    g->InitConfig("FrmLay", "0", "?");
    EXPECT_EQ(g->SaveName, "FrmLay_Grid_0");
    ASSERT_TRUE(g->BConfig);
    EXPECT_EQ(g->BConfig->Hint(), "START#Configurare grila");
    EXPECT_FALSE(FileExists(File())); // no layout yet: the design one

    h.Click(g->BConfig);
    EXPECT_TRUE(g->ConfigState);
    EXPECT_EQ(g->BConfig->Hint(), "STOP#Configurare grila");
    EXPECT_TRUE(g->Options().Contains(dgColumnResize));
    // VALOARE dragged by its title to the first place, NRDOC made wider by its right border
    const TRect from = g->CellRect(g->DataToRawColumn(2), 0), to = g->CellRect(g->DataToRawColumn(0), 0);
    // Pressed well inside the title, so that the drag moves the column; a press on the right
    // border, as below, resizes it.
    h.MouseDown(g, mbLeft, from.Left + 20, from.Top + 5);
    h.MouseMove(g, from.Left + 10, from.Top + 5, {ssLeft});
    h.MouseMove(g, to.Left + 5, to.Top + 5, {ssLeft});
    h.MouseUp(g, mbLeft, to.Left + 5, to.Top + 5);
    ASSERT_EQ(g->Column(0)->FieldName(), "VALOARE");
    // Taken after the move, since NRDOC has gone from index 1 to 2.
    const TRect nr = g->CellRect(g->DataToRawColumn(2), 0);
    const int before = g->GetColumnByFieldName("NRDOC")->Width();
    ASSERT_EQ(g->Column(2)->FieldName(), "NRDOC");
    h.MouseDown(g, mbLeft, nr.Right, nr.Top + 5);
    h.MouseMove(g, nr.Right + 70, nr.Top + 5, {ssLeft});
    h.MouseUp(g, mbLeft, nr.Right + 70, nr.Top + 5);
    EXPECT_EQ(g->GetColumnByFieldName("NRDOC")->Width(), before + 70) << nr.Right - nr.Left;
    // The first call sorts by CODDOC and the second, on the same column, turns the direction,
    // which the file keeps as SORTEDWAY 2.
    g->SetSortedColumn(g->GetColumnByFieldName("CODDOC"));
    g->SetSortedColumn(g->GetColumnByFieldName("CODDOC")); // descending
    h.Click(g->BConfig);
    EXPECT_FALSE(g->ConfigState);
    EXPECT_FALSE(g->Options().Contains(dgColumnResize));
    ASSERT_TRUE(FileExists(File()));

    // the rows: key "GRID@<grid>@<field>", upper case
    TMemTable file;
    file.LoadFromFile(File());
    // A table that loading has left closed is opened, since Locate needs an open one.
    if (!file.Active())
        file.Open();
    // Locate also moves to the record it finds, so the Value read next belongs to that key and
    // property. VALOARE was dragged to the front, hence index 0.
    EXPECT_TRUE(file.Locate("Key;Property", VarArrayOf({"GRID@GRID@VALOARE", "INDEX"})));
    EXPECT_EQ(file.FieldByName("Value")->AsString(), "0");
    EXPECT_TRUE(file.Locate("Key;Property", VarArrayOf({"GRID@GRID@CODDOC", "SORTEDWAY"})));
    EXPECT_EQ(file.FieldByName("Value")->AsString(), "2");

    const auto order = Order(g);
    const auto widths = Widths(g);
    EXPECT_EQ(order, (std::vector<String>{"VALOARE", "CODDOC", "NRDOC", "OBS", "TIP"}));
    // This grid is built with the design order and widths, so the changed ones can reach it only
    // through the file.
    TQlvDBGrid *again = NewGrid();
    again->InitConfig("FrmLay", "0", "?");
    EXPECT_EQ(Order(again), order);
    EXPECT_EQ(Widths(again), widths);
    ASSERT_TRUE(again->SortedColumn());
    EXPECT_EQ(again->SortedColumn()->FieldName(), "CODDOC");
    EXPECT_EQ(again->SortedColumn()->SortedWay(), 2);

    // closing the form in configuration mode writes the layout and stays in the mode
    h.Click(again->BConfig);
    // With the file deleted, its return after StopConfig shows that the layout was written again.
    DeleteFile(File());
    int stops = 0;
    again->OnStopConfig = [&](TObject *) { ++stops; };
    again->StopConfig();
    EXPECT_TRUE(FileExists(File()));
    EXPECT_TRUE(again->ConfigState);
    EXPECT_EQ(stops, 1);
    h.Click(again->BConfig);

    // "Resetare configurari" leaves configuration mode (writing) and deletes the file
    h.Click(again->BConfig);
    // The reset writes the layout on leaving the mode and only then deletes it; the other way
    // round a file would be left.
    again->DelconfigurariClick(nullptr);
    EXPECT_FALSE(again->ConfigState);
    EXPECT_FALSE(FileExists(File()));
}

TEST_F(LayoutTest, SavedValuesAreReadByTheirRules)
{
    {
        // The layout is written by hand through the same persistence the grid reads. Flush and
        // ReleaseWriter come before the grid is made, so the values are in the file by the time
        // InitConfig looks for them.
        TQlvPersistenceConfig::SetPersistencePath(File());
        IQlvWriter *w = TQlvPersistenceConfig::GetWriter();
        w->WriteProperty("GRID@GRID@NRDOC", "Width", "5");
        w->WriteProperty("GRID@GRID@OBS", "SortedWay", "x");
        // The indexes are written out of order (0, 2, 1, 3, 4), so the grid has to place the
        // columns by value and not as the records come.
        w->WriteProperty("GRID@GRID@OBS", "Index", "0");
        w->WriteProperty("GRID@GRID@CODDOC", "Index", "2");
        w->WriteProperty("GRID@GRID@NRDOC", "Index", "1");
        w->WriteProperty("GRID@GRID@VALOARE", "Index", "3");
        w->WriteProperty("GRID@GRID@TIP", "Index", "4");
        w->WriteProperty("GRID@GRID@TIP", "OldVisible", "False");
        w->Flush();
        TQlvPersistenceConfig::ReleaseWriter();
    }
    TQlvDBGrid *g = NewGrid();
    g->CutExpand = true; // widths as read
    g->InitConfig("FrmLay", "0", "?");
    EXPECT_EQ(Order(g), (std::vector<String>{"OBS", "NRDOC", "CODDOC", "VALOARE", "TIP"}));
    EXPECT_EQ(g->GetColumnByFieldName("NRDOC")->Width(), 10); // a width under 10 becomes 10
    EXPECT_FALSE(g->SortedColumn());                          // "x": unsorted
    EXPECT_FALSE(g->GetColumnByFieldName("TIP")->Visible());  // the user's choice, without column sets

    // test mode reads and writes nothing
    Qlv_Testare = true;
    DeleteFile(File());
    TQlvDBGrid *t2 = NewGrid();
    t2->InitConfig("FrmLay", "0", "?");
    // Two clicks enter and leave configuration mode, which would otherwise write the file.
    t2->BConfigClick(nullptr);
    t2->BConfigClick(nullptr);
    EXPECT_FALSE(FileExists(File()));
}

TEST_F(LayoutTest, ABaseColumnDraggedToTheSecondaryListBecomesSecondary)
{
    TQlvDBGrid *g = NewGrid(true);
    g->InitConfig("FrmLay", "0", "?");
    ASSERT_EQ(g->SeparatorColumn(), 1);
    // The answer is queued before AratacoloaneClick opens the dialog, since that call does not
    // return until the dialog is closed.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &d = dynamic_cast<TFrmSelCol &>(f);
            ASSERT_EQ(d.Baza->Items()->Count(), 1); // CODDOC, left of the selector
            EXPECT_EQ(d.Baza->Items()->Strings(0), "Coddoc");
            EXPECT_EQ(d.Principale->Items()->Count(), 4);
            d.Baza->SetItemIndex(0);
            d.MoveItem(d.Baza, d.Secundare, 0);
            EXPECT_EQ(d.Secundare->Items()->Strings(0), "CODDOC"); // the raw caption
            EXPECT_TRUE(d.Secundare->Checked(0));
            h.Click(d.btOK);
        });
    g->AratacoloaneClick(nullptr);
    TQlvDBColumn *c = g->GetColumnByFieldName("CODDOC");
    EXPECT_TRUE(c->IsSecondary());
    // The column has moved to the right of the selector; the separator is read again because its
    // own index changes when a column leaves its left side.
    EXPECT_GT(c->Index(), g->SeparatorColumn());
    EXPECT_FALSE(c->Visible()); // the primary set is shown
    EXPECT_EQ(g->SecondaryCount, 1);
}

TEST_F(LayoutTest, TheDialogsEditorsSetTheChosenColumn)
{
    TQlvDBGrid *g = NewGrid();
    g->InitConfig("FrmLay", "0", "?");
    TQlvDBColumn *nr = g->GetColumnByFieldName("NRDOC");
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &d = dynamic_cast<TFrmSelCol &>(f);
            EXPECT_FALSE(d.PPrincipale->Visible()); // no column sets: the base list only
            // With no selector the columns are all in the base list, so item 1 is NRDOC and item 4
            // TIP. BazaClick loads the chosen column into the editors, and each Exit handler
            // writes its editor back to that column, so they are called by hand in this order.
            d.Baza->SetItemIndex(1);
            d.BazaClick(d.Baza);
            EXPECT_EQ(d.LColoana->Caption(), "NRDOC");
            d.MObs->SetText(String(300, 'x'));
            d.MObsExit(nullptr);
            d.eTit->SetText("Numar");
            d.eTitExit(nullptr);
            d.TBold->SetState(cbGrayed);
            d.TBoldExit(nullptr);
            d.CBold->SetState(cbChecked);
            d.CBoldExit(nullptr);
            d.TLeft->SetState(cbGrayed);
            d.TLeftExit(nullptr);
            d.Baza->SetChecked(4, false); // TIP hidden
            h.Click(d.btOK);
        });
    DoConfigCol(g, false);
    EXPECT_EQ(nr->Observatii().size(), 250); // a remark is cut to 250 characters
    EXPECT_EQ(nr->Titlu(), "Numar");
    EXPECT_EQ(nr->Title()->Caption(), "Numar");
    // A grey box means something else for each setting: -1 for bold and 0 for the title's
    // alignment, while a checked bold box gives 1.
    EXPECT_EQ(nr->TitluBold(), -1); // grey: not set
    EXPECT_EQ(nr->ColBold(), 1);
    EXPECT_EQ(nr->TitluLeft(), 0); // grey: a centred title
    EXPECT_FALSE(g->GetColumnByFieldName("TIP")->Visible());
    // OldVisible keeps the user's choice apart from Visible, which also changes with the column
    // set shown.
    EXPECT_FALSE(g->GetColumnByFieldName("TIP")->OldVisible());
}

TEST_F(LayoutTest, SelectorAndF3CycleTheColumnSets)
{
    TQlvDBGrid *g = NewGrid(true);
    // NRDOC and VALOARE stay primary, OBS is secondary and TIP tertiary. CODDOC, left of the
    // selector, and the selector itself are shown with every set. F3 and the title button go from
    // primary to secondary to tertiary and back to primary, and the hint names the set that comes
    // next.
    g->GetColumnByFieldName("OBS")->SetIsSecondary(true);
    g->GetColumnByFieldName("TIP")->SetIsTertiary(true);
    g->InitForLoaded();
    g->ResetVisibleColls();
    auto shown = [&]
    {
        String r;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (g->Column(i)->Visible())
                r += g->Column(i)->FieldName() + " ";
        return r.trimmed();
    };
    auto hint = [&] { return static_cast<TQlvDBColumnTitle *>(g->Column(1)->Title())->ButtonProps().Hint(); };
    EXPECT_EQ(shown(), "CODDOC SEL NRDOC VALOARE");
    EXPECT_EQ(hint(), "Coloane#SECUNDARE#<F3>");
    g->SetFocus();
    h.Key(g, VK_F3);
    EXPECT_EQ(shown(), "CODDOC SEL OBS");
    EXPECT_EQ(hint(), "Coloane#TERTIARE#<F3>");
    // the selector's title button switches too
    h.ProcessMessages();
    g->Repaint();
    h.ProcessMessages();
    auto *b = dynamic_cast<TQlvGlassButton *>(static_cast<TQlvDBColumnTitle *>(g->Column(1)->Title())->FCtrl->Control());
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Hint(), "Coloane#TERTIARE#<F3>");
    h.Click(b);
    EXPECT_EQ(shown(), "CODDOC SEL TIP");
    EXPECT_EQ(hint(), "Coloane#PRINCIPALE#<F3>");
    h.Key(g, VK_F3);
    EXPECT_EQ(shown(), "CODDOC SEL NRDOC VALOARE");
    // a column the user hid stays hidden in its set
    g->GetColumnByFieldName("NRDOC")->SetOldVisible(false);
    // ResetVisibleColls works out visibility again from the column sets and OldVisible, so NRDOC
    // stays out although its set is shown.
    g->ResetVisibleColls();
    EXPECT_EQ(shown(), "CODDOC SEL VALOARE");
}

TEST_F(LayoutTest, SpreadingNeverMakesADynamicColumnTooNarrow)
{
    // grid widths that leave room, a little too little and far too little
    for (int width : {600, 250, 120})
    {
        SCOPED_TRACE(width);
        TQlvDBGrid *g = NewGrid(false, width);
        for (int i = 0; i < g->Columns()->Count(); ++i)
            g->Column(i)->SetDynamicWidth(true);
        // Only just above the limit of 20, so there is almost nothing to take from this column.
        g->Column(0)->SetWidth(22);
        g->ExpandToGridWidth();
        int used = 0;
        for (int i = 0; i < g->Columns()->Count(); ++i)
        {
            // The last column is left out because it takes the remainder and may shrink to almost
            // nothing.
            if (i < g->Columns()->Count() - 1)
            {
                EXPECT_GT(g->Column(i)->Width(), 20) << i;
            }
            // Each column also takes up its separating line, so the sum can be compared with the
            // grid's width less FFixDim.
            used += g->Column(i)->Width() + g->ColLineWidth;
        }
        // what the columns could not absorb went to the last one (which cannot go below no width at all)
        if (width > 120)
            EXPECT_EQ(used, g->Width() - g->FFixDim);
        else
            EXPECT_LE(g->Column(g->Columns()->Count() - 1)->Width(), 1);
    }
}
TEST_F(LayoutTest, TheFilterRowFollowsTheVisibleColumns)
{
    TQlvDBGrid *g = NewGrid();
    auto *filter = new TQlvStringGrid(forms.back().get());
    filter->SetParent(forms.back().get());
    filter->SetBounds(0, 202, 480, 24);
    filter->SetRowCount(1);
    filter->SetFixedRows(0);
    filter->SetFixedCols(1);
    g->SetFilterGrid(filter);
    EXPECT_EQ(filter->ColCount(), 6); // the fixed cell and one per visible column
    g->GetColumnByFieldName("NRDOC")->SetWidth(77);
    // Cell 2 is NRDOC, column index 1 plus the fixed cell; a column's new width reaches the filter
    // row at once.
    EXPECT_EQ(filter->ColWidths(2), 77);
    filter->SetCells(3, 0, "x");
    g->AscundeColoana("VALOARE");
    g->ResizeFilterColumns();
    EXPECT_EQ(filter->ColCount(), 5);
    // a column moved in configuration mode empties the cells
    g->CfgColumnMoved(g, 2, 1);
    // Cells are matched to columns by place, so after a move a text left behind would filter
    // another field.
    EXPECT_TRUE(filter->Cells(3, 0).isEmpty());
}

TEST_F(LayoutTest, Pictures)
{
    // the grid with its filter row and selector, the visible-columns dialog and the mini-filter
    Qlv_ApplicationDataPath = "/Quelvar/"; // the dialog shows the layout's path
    TQlvDBGrid *g = NewGrid(true, 420);
    TForm *f = forms.back().get();
    auto *filter = new TQlvStringGrid(f);
    filter->SetParent(f);
    filter->SetBounds(0, 202, 420, 24);
    filter->SetRowCount(1);
    filter->SetFixedRows(0);
    filter->SetFixedCols(1);
    filter->SetScrollBars(ssNone);
    filter->SetOptions(filter->Options().Include(goEditing).Include(goAlwaysShowEditor));
    g->GetColumnByFieldName("TIP")->SetIsSecondary(true);
    g->InitForLoaded();
    g->SetFilterGrid(filter);
    g->InitConfig("FrmLay", "0", "?");
    // Cell 3 is NRDOC, since the selector takes cell 2.
    filter->SetCells(3, 0, "G1;G2");
    // The client area holds the grid's 200 pixels, the gap of 2 and the filter row's 24, so the
    // picture's size does not depend on the form's border.
    f->SetClientSize(420, 226);
    h.ProcessMessages();
    String msg;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/grid_filter_selector.png", &msg))
        << msg.toStdString();
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            // Lets the dialog paint itself before it is grabbed.
            h.ProcessMessages();
            String m;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&d), String(TESTS_FIXTURES) + "/visible_columns.png", &m))
                << m.toStdString();
            h.Click(dynamic_cast<TFrmSelCol &>(d).btOK);
        });
    DoConfigCol(g, false);
    h.ExpectModal(
        [&](TCustomForm &d)
        {
            h.ProcessMessages();
            String m;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&d), String(TESTS_FIXTURES) + "/mini_filter.png", &m)) << m.toStdString();
            h.Click(dynamic_cast<TEditMiniFilterForm &>(d).QlvTouchButton2);
        });
    filter->SetCol(3);
    g->FilterPopupPopup(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace
