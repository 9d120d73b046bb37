/*
 * Drives the active edit, memo, combo and label controls on a shown form, with a plain edit beside
 * them to take the focus away. Focus passing through a control colours its label and, while
 * Qlv_WizzStarted is set, adds a script line to Qlv_Memo. Other tests replace the touch-screen
 * keyboard through the QlvAlphaKeysExecute hook or select a control as the form designer does.
 * These switches are globals, so the fixture puts them back after each test.
 */
#include "framework/controls/QlvActiveEdits.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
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
        // The switches go back before the form is deleted, so controls being destroyed find no
        // recorder, keyboard or designer active.
        Qlv_WizzStarted = false;
        Qlv_Memo = nullptr;
        TouchScreenMode = false;
        QlvAlphaKeysExecute = nullptr;
        Qlv_DesignStarted = Qlv_DesignSingleSelect = false;
        // The form owns the controls, the memo has no owner. Deleting null does nothing, so a test
        // that has already destroyed the form only needs to clear the pointer.
        delete form;
        delete memo;
    }
    // The name ends up in the recorded script line, so tests that read the memo depend on it. Pass
    // label to get a linked label too; the form owns both.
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
    // One full trip of the focus into c and out again. Messages are pumped after each move, so
    // that the enter handling is finished before the exit begins.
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

TEST_F(ActiveTest, BoldSwitchSetsBoldAloneOnControlsAndKeepsTheOtherStylesOnButtons)
{
    TQlvActiveLabel* l = nullptr;
    auto* e = Add<TQlvActiveEdit>("Edit2", &l);
    auto* b = new TQlvButton(form);
    b->SetParent(form);
    // Start with two styles but not bold: the edit ends with bold alone and then with nothing,
    // while the button gets both styles back when bold is switched off.
    for (TControl* c : std::initializer_list<TControl*>{e, l, b})
        c->Font()->SetStyle(TFontStyles{fsItalic, fsUnderline});
    e->SetIsBold(true);
    l->SetIsBold(true);
    b->SetIsBold(true);
    EXPECT_EQ(e->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(l->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(b->Font()->Style(), (TFontStyles{fsBold, fsItalic, fsUnderline}));
    e->SetIsBold(false);
    b->SetIsBold(false);
    EXPECT_EQ(e->Font()->Style(), TFontStyles{});
    EXPECT_EQ(b->Font()->Style(), (TFontStyles{fsItalic, fsUnderline}));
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
    // Both & and # are dropped from the caption: &Nume #1 is recorded as Nume 1.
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
    // Indexes count from 0, so 1 is doi, and the line holds both the index and the item's text.
    c->SetItemIndex(1);
    Visit(c);
    auto* c2 = Add<TQlvActiveCombo>("Combo2");
    c2->SetStyle(csDropDown);
    // Typed text that is no list item leaves the index at -1, and the line then records an empty
    // value instead of free.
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
    // The mask's dots do not reach the script: 12.05.2026 is recorded as 12052026.
    e->SetEditMask("99.99.9999;1;_");
    e->SetText("12.05.2026");
    Visit(e);
    ASSERT_EQ(memo->Lines()->Count(), 1);
    EXPECT_TRUE(memo->Lines()->Strings(0).contains("'12052026'")) << memo->Lines()->Strings(0).toStdString();
}

TEST_F(ActiveTest, RecordedTextCannotEndTheQuotedValue)
{
    Record();
    struct Case { const char* mask; const char* text; const char* value; };
    const Case cases[] = {
        {"", "o'k", "'o''k'"},
        {"99.99.9999 99:99;1;_", "12.05.2026 10:30", "'12052026 1030'"},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto* e = Add<TQlvActiveEdit>(("Edit" + std::to_string(++n)).c_str());
        e->SetEditMask(c.mask);
        e->SetText(c.text);
        Visit(e);
        ASSERT_EQ(memo->Lines()->Count(), n);
        // The separators on both sides pin the whole quoted value. In the second case the dots and
        // the colon go, while the space between date and time stays.
        EXPECT_TRUE(memo->Lines()->Strings(n - 1).contains(QString(", ") + c.value + ", "))
            << memo->Lines()->Strings(n - 1).toStdString();
    }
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
    // With SkipDrop set, opening the list does not raise OnDropDown, so drops stays 0 until the
    // flag is cleared.
    c->SkipDrop = true;
    c->SetDroppedDown(true);
    EXPECT_EQ(drops, 0);
    c->SetDroppedDown(false);
    c->SkipDrop = false;
    c->SetDroppedDown(true);
    EXPECT_EQ(drops, 1);
    // Escape with the list open keeps WasDroppedDown true; a second Escape, after the list is
    // closed, clears it.
    h.Key(c, VK_ESCAPE);
    EXPECT_TRUE(c->WasDroppedDown());
    c->SetDroppedDown(false);
    h.Key(c, VK_ESCAPE);
    EXPECT_FALSE(c->WasDroppedDown());

    int clicks = 0;
    c->OnClick = [&](TObject*) { ++clicks; };
    Qlv_DesignStarted = true; // the designer owns the clicks
    c->PerformClick();
    Qlv_DesignStarted = false;
    c->PerformClick();
    EXPECT_EQ(clicks, 1);
}

// Takes the place of the on-screen keyboard: it notes what the control asked for and hands back a
// fixed text and answer. The hook keeps a pointer to this object, so it must stay alive while a
// control can still be clicked.
struct Keyboard
{
    int calls = 0, answer = 1;
    String title, typed = "tastat";
    bool password = false, numeric = false;
    TColor colourWhileOpen = 0;
    void Install()
    {
        TouchScreenMode = true;
        QlvAlphaKeysExecute = [this](const String& t, bool p, bool n, TControl* c, String& text) {
            ++calls;
            title = t;
            password = p;
            numeric = n;
            colourWhileOpen = c->Color();
            // The text is handed over even with answer 2, so the cancel check shows that the
            // control discards it.
            text = typed;
            return answer;
        };
    }
};

TEST_F(ActiveTest, TouchScreenEditOpensTheKeyboardWhenItMayBeTyped)
{
    Keyboard k;
    k.Install();
    TQlvActiveLabel* l = nullptr;
    auto* e = Add<TQlvActiveEdit>("Edit1", &l);
    l->SetCaption("&Pret");
    e->SetText("vechi");
    e->Numeric = true;
    int enters = 0;
    // Accepted text is followed by one Enter key press, which is counted here; a cancel adds none.
    e->OnKeyPress = [&](TObject*, char16_t& key) { enters += key == u'\r'; };
    form->Show();
    h.Click(e);
    EXPECT_EQ(k.calls, 1);
    EXPECT_EQ(k.title, "Pret");
    EXPECT_TRUE(k.numeric);
    EXPECT_FALSE(k.password);
    EXPECT_EQ(e->Text(), "tastat");
    EXPECT_EQ(enters, 1);

    k.answer = 2; // cancelled: the text as it was
    e->SetText("vechi");
    h.Click(e);
    EXPECT_EQ(e->Text(), "vechi");
    EXPECT_EQ(enters, 1);

    e->SetPasswordChar(u'*');
    h.Click(e);
    EXPECT_TRUE(k.password);

    struct Case { bool readOnly, alphaEditor, enabled; };
    // Each case has a single reason to keep the keyboard closed: read-only, the isAlphaKeyEditor
    // flag, or disabled.
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        const int before = k.calls;
        e->SetReadOnly(c.readOnly);
        e->isAlphaKeyEditor = c.alphaEditor;
        e->SetEnabled(c.enabled);
        e->PerformClick();
        EXPECT_EQ(k.calls, before) << c.readOnly << c.alphaEditor << c.enabled;
    }
}

TEST_F(ActiveTest, TouchScreenMemoAndComboAreColouredWhileTheKeyboardIsOpen)
{
    Keyboard k;
    k.Install();
    auto* m = Add<TQlvActiveMemo>("Memo1");
    m->SetColor(clWindow);
    auto* c = Add<TQlvActiveCombo>("Combo1");
    c->SetColor(clWindow);
    c->SetStyle(csDropDownList);
    c->Items()->Add("a");
    int drops = 0;
    c->OnDropDown = [&](TObject*) { ++drops; };
    form->Show();
    h.Click(m);
    EXPECT_EQ(k.calls, 1);
    // The hook reads the colour during the call, so this is the marked state; the next check sees
    // the old colour back.
    EXPECT_EQ(k.colourWhileOpen, TColor(0x80C27C));
    EXPECT_EQ(m->Color(), clWindow);
    EXPECT_EQ(m->Text().trimmed(), "tastat");
    h.MouseDown(c, mbLeft, 5, 5);
    EXPECT_EQ(k.calls, 2);
    EXPECT_EQ(k.colourWhileOpen, TColor(0x80C27C));
    EXPECT_EQ(c->Color(), clWindow);
    EXPECT_EQ(drops, 0); // the keyboard instead of the list
    m->SetReadOnly(true);
    h.Click(m);
    EXPECT_EQ(k.calls, 2);
}

TEST_F(ActiveTest, SelectedControlShowsMarkersThatFollowIt)
{
    auto* e = Add<TQlvActiveEdit>("Edit1");
    e->SetBounds(50, 50, 100, 20);
    const int before = form->ControlCount();
    // The markers are panels placed directly on the form, and this form has no other panels, so
    // counting panels finds them.
    auto markers = [&] {
        std::vector<TControl*> v;
        for (int i = 0; i < form->ControlCount(); ++i)
            if (dynamic_cast<TPanel*>(form->Controls(i)))
                v.push_back(form->Controls(i));
        return v;
    };
    e->SetSelectat(true);
    ASSERT_EQ(form->ControlCount(), before + 8);
    Qlv_DesignStarted = Qlv_DesignSingleSelect = true;
    e->SetBounds(80, 60, 100, 20);
    int left = 1000;
    for (TControl* p : markers())
        left = std::min(left, p->Left());
    EXPECT_EQ(left, 80 - 4); // re-placed round the new place, half a square to the left
    EXPECT_EQ(markers().size(), 8u);
    e->SetSelectat(false);
    EXPECT_EQ(form->ControlCount(), before);
    e->SetSelectat(true);
    delete form; // destroyed while selected
    // Cleared so that TearDown does not delete the form a second time.
    form = nullptr;
}
} // namespace
