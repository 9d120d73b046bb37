#include "framework/controls/QlvDBActives.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct DBActiveTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        t.FieldDefs().Add(QStringLiteral("NAME"), ftString, 20);
        t.FieldDefs().Add(QStringLiteral("OBS"), ftString, 200);
        t.FieldDefs().Add(QStringLiteral("ACTIV"), ftString, 10);
        t.FieldDefs().Add(QStringLiteral("BIFA"), ftBoolean);
        t.CreateDataSet();
        t.Append();
        t.FieldByName("ID")->SetAsInteger(1);
        t.FieldByName("NAME")->SetAsString("Popescu");
        t.FieldByName("ACTIV")->SetAsString("yes");
        t.Post();
        t.Append();
        t.FieldByName("ID")->SetAsInteger(2);
        t.FieldByName("NAME")->SetAsString("Ionescu");
        t.FieldByName("ACTIV")->SetAsString("maybe");
        t.FieldByName("BIFA")->SetAsBoolean(true);
        t.Post();
        t.First();
        form = NewForm<TForm>(nullptr);
        form->SetName("FTest");
        ds = new TDataSource(form);
        ds->SetDataSet(&t);
        other = new TEdit(form);
        other->SetParent(form);
        other->SetTop(200);
    }
    void TearDown() override { delete form; }
    TMemTable t;
    TForm* form = nullptr;
    TDataSource* ds = nullptr;
    TEdit* other = nullptr;
    Harness h;
};

TEST_F(DBActiveTest, EditShowsTheFieldAndFollowsTheRecord)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    EXPECT_EQ(e->Text(), "Popescu");
    t.Next();
    EXPECT_EQ(e->Text(), "Ionescu");
    e->SetDataField("");
    EXPECT_EQ(e->Text(), "");
}

TEST_F(DBActiveTest, TypedTextIsWrittenOnExitAndPosted)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    String before;
    e->OnBeforeUpdateData = [&](TObject*, String& s) { before = s; s = s.toUpper(); };
    form->Show();
    e->SetFocus();
    h.ProcessMessages();
    h.SetText(e, "Vasilescu");
    EXPECT_EQ(t.State(), dsEdit);
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(before, "Vasilescu");
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "VASILESCU");
    EXPECT_EQ(e->Text(), "VASILESCU");
    t.Post();
    t.Next();
    t.First();
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "VASILESCU");
}

TEST_F(DBActiveTest, ReadOnlyTableIsNotChanged)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    ds->SetAutoEdit(false);
    form->Show();
    e->SetFocus();
    h.SetText(e, "Altul");
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(t.FieldByName("NAME")->AsString(), "Popescu");
}

TEST_F(DBActiveTest, MemoWritesItsText)
{
    auto* m = new TQlvDBActiveMemo(form);
    m->SetParent(form);
    m->SetDataSource(ds);
    m->SetDataField("OBS");
    EXPECT_EQ(m->Text(), "");
    form->Show();
    m->SetFocus();
    h.SetText(m, "nota");
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_TRUE(t.FieldByName("OBS")->AsString().startsWith("nota"));
}

TEST_F(DBActiveTest, FreedDataSourceUnbinds)
{
    auto* e = new TQlvDBActiveEdit(form);
    e->SetParent(form);
    e->SetDataSource(ds);
    e->SetDataField("NAME");
    delete ds;
    EXPECT_EQ(e->DataSource(), nullptr);
}
TEST_F(DBActiveTest, CheckBoxReadsValueListsAndWritesTheFirstEntry)
{
    auto* c = new TQlvDBActiveCheckBox(form);
    c->SetParent(form);
    c->SetValueChecked("Y;Yes");
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    EXPECT_EQ(c->State(), cbChecked);
    t.Next();
    EXPECT_EQ(c->State(), cbGrayed);
    t.First();
    form->Show();
    h.Click(c);
    EXPECT_EQ(c->State(), cbUnchecked);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "False");
    h.Click(c);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "Y");

    auto* b = new TQlvDBActiveCheckBox(form);
    b->SetParent(form);
    b->SetTop(40);
    b->SetDataSource(ds);
    b->SetDataField("BIFA");
    EXPECT_EQ(b->State(), cbGrayed); // null
    t.Next();
    EXPECT_EQ(b->State(), cbChecked);
}

TEST_F(DBActiveTest, CheckBoxOverATableThatCannotEditStays)
{
    auto* c = new TQlvDBActiveCheckBox(form);
    c->SetParent(form);
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    c->SetValueChecked("yes");
    ds->SetAutoEdit(false);
    form->Show();
    h.Click(c);
    EXPECT_EQ(c->State(), cbChecked);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "yes");
}
TEST_F(DBActiveTest, RadioGroupButtonsStandForValuesOrCaptions)
{
    auto* g = new TQlvDBActiveRadioGroup(form);
    g->SetParent(form);
    g->SetBounds(0, 0, 200, 60);
    g->Items()->Add("A");
    g->Items()->Add("B");
    TStringList vals;
    vals.Add("");
    vals.Add("2");
    g->SetValues(&vals);
    EXPECT_EQ(g->GetButtonValue(0), "A");
    EXPECT_EQ(g->GetButtonValue(1), "2");
    EXPECT_EQ(g->RadioByValue(2), g->Buttons()[1]);
    EXPECT_EQ(g->RadioByIndex(5), nullptr);
    g->SetDataSource(ds);
    g->SetDataField("ACTIV");
    EXPECT_EQ(g->ItemIndex(), -1); // "yes" is no button's value
    form->Show();
    int changes = 0;
    g->OnChange = [&](TObject*) { ++changes; };
    h.Click(g->Buttons()[1]);
    EXPECT_EQ(g->ItemIndex(), 1);
    EXPECT_EQ(g->Value(), "2");
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "2");
    EXPECT_EQ(changes, 1);
    t.Cancel();
    EXPECT_EQ(g->ItemIndex(), -1);
    ds->SetAutoEdit(false);
    h.Click(g->Buttons()[0]);
    EXPECT_EQ(g->ItemIndex(), -1);
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "yes");
}
TEST_F(DBActiveTest, TranslatedComboShowsTextsAndWritesValues)
{
    t.Edit();
    t.FieldByName("ACTIV")->SetAsString("D");
    t.Post();
    auto* c = new TQlvDBActiveCombo(form);
    c->SetParent(form);
    c->SetStyle(csDropDownList);
    c->Items()->Add("D==Da");
    c->Items()->Add("N==Nu");
    c->SetTranslateValue(true);
    EXPECT_EQ(c->Items()->Strings(0), "Da");
    EXPECT_EQ(c->OrigItems()->Count(), 2);
    c->SetDataSource(ds);
    c->SetDataField("ACTIV");
    EXPECT_EQ(c->GetComboText(), "Da");
    form->Show();
    c->SetFocus();
    h.Type(c, "x"); // typing chooses nothing
    EXPECT_EQ(c->GetComboText(), "Da");
    h.Key(c, VK_DOWN);
    EXPECT_EQ(c->GetComboText(), "Nu");
    EXPECT_EQ(t.FieldByName("ACTIV")->AsString(), "N");
    t.Post();
    t.Next();
    t.First();
    EXPECT_EQ(c->GetComboText(), "Nu");
    c->SetTranslateValue(false);
    EXPECT_EQ(c->Items()->Strings(1), "N==Nu");
}
} // namespace
