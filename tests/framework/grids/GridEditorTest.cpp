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
#include "platform/vcl/Forms.h"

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
        t.CreateDataSet();
        t.AppendRecord({2, 1.0, Variant(), 7});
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
} // namespace
