// The data grid's in-place editor over a memory table: pick-only cells chosen by keys, typed arithmetic
// evaluated by "=", dates completed with the default month and year, one click on a lookup cell.
#include "framework/grids/QlvDBGrids.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

struct EditorTest : ::testing::Test
{
    void SetUp() override
    {
        saved = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().DateSeparator = u'.';
        FormatSettings().ShortDateFormat = "dd.mm.yyyy";
        t.FieldDefs().Add("TIP", ftInteger);
        t.FieldDefs().Add("VALOARE", ftFloat);
        t.FieldDefs().Add("DATADOC", ftDate);
        t.FieldDefs().Add("CODPART", ftInteger);
        t.FieldDefs().Add("OBS", ftString, 100);
        t.CreateDataSet();
        t.AppendRecord({2, 1.0, Variant(), 7, "Linia 1\r\nLinia 2"});
        t.AppendRecord({2, 1.0, Variant(), 7, "scurt"});
        t.First();
        ds.SetDataSet(&t);
        form.reset(NewForm<TForm>(nullptr));
        form->SetBounds(0, 0, 520, 300);
        g = new TQlvDBGrid(form.get());
        g->SetName("Grid");
        g->SetParent(form.get());
        g->SetBounds(0, 0, 480, 200);
        g->SetOptions(g->Options().Include(dgEditing).Include(dgAlwaysShowEditor));
        tip = Add("TIP");
        tip->SetTranslateValue(true);
        for (const char *e : {"1==Intrare", "2==Iesire", "3==Transfer"})
            tip->PickList()->Add(e);
        tip->SetQlvButtonStyle(cbsComboOnly);
        Add("VALOARE");
        Add("DATADOC")->DefaultMonthYear = true;
        Add("CODPART")->SetQlvButtonStyle(cbsLookupOnly);
        Add("OBS")->SetObservatii("Linia 1#Linia 2");
        g->SetDataSource(&ds);
        form->Show();
        h.ProcessMessages();
    }
    void TearDown() override
    {
        form.reset();
        FormatSettings() = saved;
        Qlv_WizzStarted = false;
    }
    TQlvDBColumn *Add(const String &field)
    {
        auto *c = static_cast<TQlvDBColumn *>(g->Columns()->Add());
        c->SetFieldName(field);
        c->SetWidth(100);
        return c;
    }
    TInplaceEditList *Editor(int col)
    {
        g->SetFocus();
        g->SetSelectedIndex(col);
        h.ProcessMessages();
        return dynamic_cast<TInplaceEditList *>(g->InplaceEditor());
    }

    TFormatSettings saved;
    Harness h;
    TMemTable t;
    TDataSource ds;
    std::unique_ptr<TForm> form;
    TQlvDBGrid *g = nullptr;
    TQlvDBColumn *tip = nullptr;
};

TEST_F(EditorTest, ComboOnlyKeysStoreThePickListCode)
{
    TInplaceEditList *e = Editor(0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Text(), "Iesire"); // the code shown as its text
    EXPECT_TRUE(e->ReadOnly());
    h.Key(e, VK_HOME);
    EXPECT_EQ(t.FieldByName("TIP")->AsInteger(), 1);
    EXPECT_EQ(e->Text(), "Intrare");
    h.Key(e, VK_DOWN);
    h.Key(e, VK_DOWN);
    EXPECT_EQ(t.FieldByName("TIP")->AsInteger(), 3);
    h.Key(e, VK_DOWN); // nothing after the last item, and the row stays
    EXPECT_EQ(t.FieldByName("TIP")->AsInteger(), 3);
    EXPECT_EQ(t.RecNo(), 1);
    // Enter drops the list; Enter again takes the chosen item, and a recording notes the keys
    Qlv_WizzStarted = true;
    g->KeysBuffer.clear();
    h.Key(e, VK_RETURN);
    ASSERT_TRUE(e->ListVisible());
    e->PickList()->SetItemIndex(2);
    h.Key(e, VK_RETURN);
    EXPECT_FALSE(e->ListVisible());
    EXPECT_EQ(t.FieldByName("TIP")->AsInteger(), 3);
    EXPECT_TRUE(g->KeysBuffer.contains("[Home][Down][Down][Enter]")) << g->KeysBuffer.toStdString();
    t.Post();
    EXPECT_EQ(t.FieldByName("TIP")->AsInteger(), 3); // leaving keeps the code, not the text
}

TEST_F(EditorTest, EqualsEvaluatesTheTypedArithmeticRounded)
{
    Qlv_ZecimaleCalc = 2;
    TInplaceEditList *e = Editor(1);
    ASSERT_TRUE(e);
    e->SelectAll();
    h.Type(e, "10/3=");
    EXPECT_EQ(e->Text(), "3,33"); // rounded, and the "=" itself not typed
    e->SelectAll();
    h.Type(e, "12*3");
    h.Key(e, VK_RETURN);
    g->SetSelectedIndex(0); // leaving the cell writes it
    EXPECT_DOUBLE_EQ(t.FieldByName("VALOARE")->AsFloat(), 36);
}

TEST_F(EditorTest, ADayTypedIsCompletedWithTheDefaultMonthAndYear)
{
    QLVDB_DEFAULT_MONTH = 3;
    QLVDB_DEFAULT_YEAR = 2024;
    TInplaceEditList *e = Editor(2);
    ASSERT_TRUE(e);
    h.Type(e, "5");
    h.Key(e, VK_RETURN);
    g->SetSelectedIndex(0);
    EXPECT_EQ(t.FieldByName("DATADOC")->AsString(), "05.03.2024");
}

TEST_F(EditorTest, OneClickOnALookupCellOpensItsLookup)
{
    int opened = 0;
    g->OnEditButtonClick = [&](TObject *) { ++opened; };
    TInplaceEditList *e = Editor(3);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->EditStyle(), esEllipsis);
    EXPECT_EQ(e->ButtonWidth(), e->Width()); // the whole cell is the button
    h.Click(e);
    EXPECT_EQ(opened, 1);
}
TEST_F(EditorTest, TextExtensionShowsTwoLineCellsAndTheRemark)
{
    g->SetOptions(g->Options().Exclude(dgAlwaysShowEditor));
    const TRect first = g->CellRect(g->DataToRawColumn(4), 1), second = g->CellRect(g->DataToRawColumn(4), 2);
    h.Click(g, first.Left + 10, first.Top + 4); // fits, but has two lines
    ASSERT_TRUE(g->WTXT);
    EXPECT_TRUE(g->WTXT->Visible());
    EXPECT_EQ(g->MsgLabel->Caption(), "Linia 1\rLinia 2");
    h.Click(g, second.Left + 10, second.Top + 4); // one short line: hidden
    EXPECT_FALSE(g->WTXT->Visible());
    // the remark, from the last 30 pixels of the title
    const TRect title = g->CellRect(g->DataToRawColumn(4), 0);
    h.Click(g, title.Right - 12, title.Top + 4);
    EXPECT_TRUE(g->WTXT->Visible());
    EXPECT_EQ(g->MsgLabel->Caption(), "Linia 1\rLinia 2");
    h.Click(g->MsgLabel);
    EXPECT_FALSE(g->WTXT->Visible());
}
TEST_F(EditorTest, NoEditorOverLockedReadOnlyOrMaskedCells)
{
    TQlvDBColumn *obs = g->GetColumnByFieldName("OBS");
    auto editable = [&]
    {
        g->SetSelectedIndex(0);
        g->SetSelectedIndex(4);
        h.ProcessMessages();
        return g->EditorMode();
    };
    g->SetFocus();
    EXPECT_TRUE(editable());
    obs->SetLockable(true); // locked, by the column's own rule
    EXPECT_FALSE(editable());
    obs->SetLockable(false);
    obs->SetHidden(true);
    EXPECT_FALSE(editable());
    obs->SetHidden(false);
    obs->SetReadOnly(true);
    EXPECT_FALSE(editable());
}

TEST_F(EditorTest, DoubleClicksReachTheDescendantsHooksAndThePointHandler)
{
    struct Grid : TQlvDBGrid
    {
        using TQlvDBGrid::TQlvDBGrid;
        void TitleDblClick(TColumn *c) override { titles.push_back(c->FieldName()); }
        void CellDblClick(TColumn *c) override { cells.push_back(c->FieldName()); }
        std::vector<String> titles, cells;
    };
    auto *d = new Grid(form.get());
    d->SetParent(form.get());
    d->SetBounds(0, 205, 480, 90);
    for (const char *f : {"TIP", "OBS"})
    {
        auto *c = static_cast<TQlvDBColumn *>(d->Columns()->Add());
        c->SetFieldName(f);
        c->SetWidth(100);
    }
    d->SetDataSource(&ds);
    std::vector<TPoint> points;
    d->OnDblClickInPoint = [&](TObject *, TPoint p) { points.push_back(p); };
    h.ProcessMessages();
    const TRect title = d->CellRect(d->DataToRawColumn(1), 0), cell = d->CellRect(d->DataToRawColumn(1), 1);
    h.DblClick(d, title.Left + 5, title.Top + 4);
    h.DblClick(d, cell.Left + 5, cell.Top + 4);
    EXPECT_EQ(d->titles, (std::vector<String>{"OBS"}));
    EXPECT_EQ(d->cells, (std::vector<String>{"OBS"}));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].X, cell.Left + 5);
}

TEST_F(EditorTest, HeightFactorMultipliesTheVisibleRows)
{
    const int normal = g->RowHeights(1);
    g->SetHeightFactor(2);
    EXPECT_EQ(g->RowHeights(1), 2 * g->DefaultRowHeight());
    EXPECT_EQ(g->RowHeights(2), 2 * g->DefaultRowHeight());
    g->SetHeightFactor(0); // leaves the heights alone
    EXPECT_EQ(g->RowHeights(1), 2 * g->DefaultRowHeight());
    EXPECT_EQ(normal, g->DefaultRowHeight());
}

TEST_F(EditorTest, HoldingTheButtonBelowTheRowsScrollsTheRecords)
{
    TMemTable many;
    many.FieldDefs().Add("NR", ftInteger);
    many.CreateDataSet();
    for (int i = 1; i <= 40; ++i)
        many.AppendRecord({i});
    many.First();
    TDataSource src;
    src.SetDataSet(&many);
    auto *r = new TQlvDBGrid(form.get());
    r->SetParent(form.get());
    r->SetBounds(0, 0, 300, 150);
    r->SetOptions(r->Options().Include(dgRowSelect));
    static_cast<TQlvDBColumn *>(r->Columns()->Add())->SetFieldName("NR");
    r->SetDataSource(&src);
    r->BringToFront();
    h.ProcessMessages();
    const TRect first = r->CellRect(1, 1);
    const TRect lastRow = r->CellRect(1, r->TopRow() + r->VisibleRowCount() - 1);
    h.MouseDown(r, mbLeft, first.Left + 5, first.Top + 3);
    ASSERT_TRUE(r->FStartScrolling);
    // just below the rows: one record per tick
    h.MouseMove(r, first.Left + 5, lastRow.Bottom + 2, {ssLeft});
    const int at = many.RecNo();
    h.Advance(50);
    EXPECT_EQ(many.RecNo(), at + 1);
    // below the grid: a page per tick
    h.MouseMove(r, first.Left + 5, r->ClientHeight() + 30, {ssLeft});
    const int before = many.RecNo();
    h.Advance(50);
    EXPECT_EQ(many.RecNo(), before + r->VisibleRowCount());
    h.MouseUp(r, mbLeft, first.Left + 5, r->ClientHeight() + 30);
    EXPECT_FALSE(r->FStartScrolling);
    const int stopped = many.RecNo();
    h.Advance(200);
    EXPECT_EQ(many.RecNo(), stopped);
}

TEST_F(EditorTest, TheCornerButtonRefreshesOnAReleaseInside)
{
    int clicks = 0;
    g->OnRefreshButtonClick = [&](TObject *) { ++clicks; };
    const TRect corner = g->CellRect(0, 0);
    h.MouseDown(g, mbLeft, corner.Left + 3, corner.Top + 3);
    EXPECT_EQ(g->RefreshButtonState, rbsDown);
    h.MouseUp(g, mbLeft, corner.Left + 3, corner.Top + 3);
    EXPECT_EQ(g->RefreshButtonState, rbsUp);
    EXPECT_EQ(clicks, 1);
    // released elsewhere: no refresh
    h.MouseDown(g, mbLeft, corner.Left + 3, corner.Top + 3);
    h.MouseUp(g, mbLeft, corner.Right + 40, corner.Bottom + 40);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(g->RefreshButtonState, rbsUp);
}

TEST_F(EditorTest, RecordedKeysKeepTheirQuotes)
{
    form->SetName("FrmEd");
    TMemo memo(nullptr);
    TMemo *oldMemo = Qlv_Memo;
    Qlv_Memo = &memo;
    Qlv_WizzStarted = true;
    auto *filter = new TQlvStringGrid(form.get());
    filter->SetName("GFilter");
    filter->SetParent(form.get());
    g->SetFilterGrid(filter);
    g->KeysBuffer = "O'Brien";
    g->AddWiz();
    g->FKeysBufferFilter = "it's";
    g->AddWizFilter();
    Qlv_Memo = oldMemo;
    ASSERT_EQ(memo.Lines()->Count(), 2);
    EXPECT_TRUE(memo.Lines()->Strings(0).endsWith("Grid', 'O''Brien', '');")) << memo.Lines()->Strings(0).toStdString();
    EXPECT_TRUE(memo.Lines()->Strings(1).endsWith("GFilter', 'it''s', '');")) << memo.Lines()->Strings(1).toStdString();
    EXPECT_TRUE(g->KeysBuffer.isEmpty());
    EXPECT_TRUE(g->FKeysBufferFilter.isEmpty());
}
} // namespace
