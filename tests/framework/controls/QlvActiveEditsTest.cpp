#include "framework/controls/QlvActiveEdits.h"

#include "framework/controls/QlvConst.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct ActiveTest : ::testing::Test
{
    void SetUp() override
    {
        form = NewForm<TForm>(nullptr);
        form->SetName("FTest");
        form->SetBounds(0, 0, 400, 300);
        other = new TEdit(form);
        other->SetParent(form);
        other->SetTop(250);
    }
    void TearDown() override
    {
        Qlv_WizzStarted = false;
        Qlv_Memo = nullptr;
        delete form;
        delete memo;
    }
    template <class T> T* Add(const char* name, TQlvActiveLabel** label = nullptr)
    {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(form);
        if (label) {
            *label = new TQlvActiveLabel(form);
            (*label)->SetParent(form);
            c->SetLabel(*label);
        }
        return c;
    }
    void Record()
    {
        memo = new TMemo(nullptr);
        Qlv_Memo = memo;
        Qlv_WizzStarted = true;
    }
    void Visit(TWinControl* c)
    {
        form->Show();
        c->SetFocus();
        h.ProcessMessages();
        other->SetFocus();
        h.ProcessMessages();
    }
    TForm* form = nullptr;
    TEdit* other = nullptr;
    TMemo* memo = nullptr;
    Harness h;
};

TEST_F(ActiveTest, LabelTakesTheFocusColourAndGetsItsOwnBack)
{
    TQlvActiveLabel* l = nullptr;
    auto* e = Add<TQlvActiveEdit>("Edit1", &l);
    EXPECT_EQ(l->FocusControl(), e);
    l->Font()->SetColor(clNavy);
    l->SetIsBold(true);
    form->Show();
    e->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(l->Font()->Color(), clWhite);
    EXPECT_TRUE(l->Font()->Style().Contains(fsBold));
    other->SetFocus();
    h.ProcessMessages();
    EXPECT_EQ(l->Font()->Color(), clNavy);
    EXPECT_EQ(l->Font()->Style(), TFontStyles{fsBold});
}

TEST_F(ActiveTest, DestroyedLabelIsForgotten)
{
    TQlvActiveLabel* l = nullptr;
    auto* m = Add<TQlvActiveMemo>("Memo1", &l);
    delete l;
    EXPECT_EQ(m->AssocLabel(), nullptr);
    Visit(m); // must not touch the freed label
}

TEST_F(ActiveTest, RecordsOneScriptLinePerControl)
{
    Record();
    TQlvActiveLabel* l = nullptr;
    auto* e = Add<TQlvActiveEdit>("Edit1", &l);
    l->SetCaption("&Nume #1");
    e->SetText("abc");
    Visit(e);
    auto* m = Add<TQlvActiveMemo>("Memo1");
    m->SetHint("Obs");
    m->SetText("it's");
    Visit(m);
    auto* c = Add<TQlvActiveCombo>("Combo1");
    c->Items()->Add("unu");
    c->Items()->Add("doi");
    c->SetStyle(csDropDownList);
    c->SetItemIndex(1);
    Visit(c);
    auto* c2 = Add<TQlvActiveCombo>("Combo2");
    c2->SetStyle(csDropDown);
    c2->SetText("free");
    Visit(c2);
    ASSERT_EQ(memo->Lines()->Count(), 4);
    EXPECT_TRUE(memo->Lines()->Strings(0).endsWith("Edit1', 'abc', 'Nume 1');")) << memo->Lines()->Strings(0).toStdString();
    EXPECT_TRUE(memo->Lines()->Strings(1).contains("Memo1', 'it''s")) << memo->Lines()->Strings(1).toStdString();
    EXPECT_TRUE(memo->Lines()->Strings(2).endsWith("Combo1', '1', 'doi');")) << memo->Lines()->Strings(2).toStdString();
    EXPECT_TRUE(memo->Lines()->Strings(3).endsWith("Combo2', '-1', '');")) << memo->Lines()->Strings(3).toStdString();
}

TEST_F(ActiveTest, DateMaskRecordsDigitsOnly)
{
    Record();
    auto* e = Add<TQlvActiveEdit>("Data1");
    e->SetEditMask("99.99.9999;1;_");
    e->SetText("12.05.2026");
    Visit(e);
    ASSERT_EQ(memo->Lines()->Count(), 1);
    EXPECT_TRUE(memo->Lines()->Strings(0).contains("'12052026'")) << memo->Lines()->Strings(0).toStdString();
}

TEST_F(ActiveTest, NothingRecordedWhileRecordingIsOff)
{
    memo = new TMemo(nullptr);
    Qlv_Memo = memo;
    auto* e = Add<TQlvActiveEdit>("Edit1");
    Visit(e);
    EXPECT_EQ(memo->Lines()->Count(), 0);
}

TEST_F(ActiveTest, ComboDropDownAndEscape)
{
    auto* c = Add<TQlvActiveCombo>("Combo1");
    c->Items()->Add("a");
    int drops = 0;
    c->OnDropDown = [&](TObject*) { ++drops; };
    form->Show();
    c->SetFocus();
    c->SkipDrop = true;
    c->SetDroppedDown(true);
    EXPECT_EQ(drops, 0);
    c->SetDroppedDown(false);
    c->SkipDrop = false;
    c->SetDroppedDown(true);
    EXPECT_EQ(drops, 1);
    h.Key(c, VK_ESCAPE);
    EXPECT_TRUE(c->WasDroppedDown());
    c->SetDroppedDown(false);
    h.Key(c, VK_ESCAPE);
    EXPECT_FALSE(c->WasDroppedDown());
}
} // namespace
