// The pop-up memo editor of a text field and the align chooser.
#include "framework/utils/InputAlign.h"
#include "framework/utils/QlvEditMemo.h"

#include "framework/controls/QlvButtons.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

// Drives two modal windows and checks what they give back as well as where they open on the
// screen. The memo tests start the editor from an edit or a button on one stored row: OK writes
// the text to the field, Cancel writes nothing. The handler for each window is queued before the
// call that opens it, so its checks run while that call waits. The align chooser works on a TAlign
// variable of the caller and changes it only on OK.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The row is posted, so a test starts in dsBrowse and can tell whether the editor moved the table
// to dsEdit. The bounds of the edit and the button are fixed because the expected window positions
// are worked out from them.
struct MemoTest : ::testing::Test
{
    void SetUp() override
    {
        t.FieldDefs().Add("Obs", ftString, 200);
        t.CreateDataSet();
        t.Open();
        t.Append();
        t.FieldByName("Obs")->SetAsString("a|b|c");
        t.Post();
        form = NewForm<TForm>(nullptr);
        form->SetBounds(100, 100, 600, 400);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(20, 30, 300, 24);
        button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(20, 300, 200, 30);
        button->SetCaption("Observatii");
        form->Show();
    }
    // The form owns the edit and the button, so they go with it.
    void TearDown() override { delete form; }
    TField* Obs() { return t.FieldByName("Obs"); }
    Harness h;
    TMemTable t{nullptr};
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TButton* button = nullptr;
};

TEST_F(MemoTest, BarsAreLinesAndComeBackAsBarsWithVert)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TEditMemo&>(f);
        EXPECT_EQ(m.Caption(), "Obs.");
        EXPECT_EQ(m.Memo->Lines()->Count(), 3);
        EXPECT_TRUE(m.Memo->WantReturns());
        // right under the editor, 48 pixels wider
        const TPoint under = form->ClientToScreen(TPoint{20, 54});
        // The 54 is the edit's top of 30 plus its height of 24, and the width of 348 is its 300
        // plus 48.
        EXPECT_EQ(TPoint(m.Left(), m.Top()), under);
        EXPECT_EQ(m.Width(), 348);
        h.Click(m.BOk);
    });
    // An accepted edit returns 3 here, matching the three lines, while the cancelled one further
    // down returns 0.
    EXPECT_EQ(InplaceGetMemo(edit, nullptr, Obs(), true, "Obs."), 3);
    EXPECT_EQ(Obs()->AsString(), "a|b|c");
    EXPECT_EQ(edit->Text(), "a|b|c");
    // The editor leaves the change unposted, so posting is up to the caller.
    EXPECT_EQ(t.State(), dsEdit);
    t.Post();
}

TEST_F(MemoTest, WithoutVertTheFieldKeepsLineBreaks)
{
    h.ExpectModal([&](TCustomForm& f) { h.Click(dynamic_cast<TEditMemo&>(f).BOk); });
    EXPECT_EQ(InplaceGetMemo(edit, nullptr, Obs(), false, "Obs."), 3);
    // The bars are split into lines on the way in here as well; only the way back differs, with
    // the lines joined by line breaks.
    EXPECT_EQ(Obs()->AsString(), "a\r\nb\r\nc");
    t.Post();
}

TEST_F(MemoTest, CancelLeavesFieldAndStateAlone)
{
    // A text that differs from both the field and the memo would show any write to the edit.
    edit->SetText("vechi");
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TEditMemo&>(f);
        m.Memo->SetText("altceva");
        h.Click(m.BCancel);
    });
    EXPECT_EQ(InplaceGetMemo(edit, nullptr, Obs(), true, "Obs."), 0);
    EXPECT_EQ(Obs()->AsString(), "a|b|c");
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(edit->Text(), "vechi");
}

TEST_F(MemoTest, FromAButtonAboveItAndAnInactiveButtonKeepsItsCaption)
{
    // The inactive round has to come first, because the active one replaces the caption Observatii
    // with the field's text.
    for (const bool inactive : {true, false})
    {
        h.ExpectModal([&](TCustomForm& f) {
            auto& m = dynamic_cast<TEditMemo&>(f);
            // The button's top is 300 on the form, and the window ends one pixel above it.
            EXPECT_EQ(m.Top(), form->ClientToScreen(TPoint{20, 300}).Y - m.Height() - 1);
            EXPECT_EQ(m.Width(), 300);
            EXPECT_FALSE(m.Memo->WantReturns()); // bars: Enter is no new line
            h.Click(m.BOk);
        });
        EXPECT_EQ(ButtonGetMemo(button, nullptr, Obs(), true, "Obs.", inactive), 3);
        EXPECT_EQ(button->Caption(), inactive ? "Observatii" : "a|b|c") << inactive;
        // Returns the table to browse before the next round opens the editor again.
        t.Post();
    }
}

TEST(AlignChooser, NearTheBottomItOpensAboveAndNearTheRightItIsPushedLeft)
{
    Harness h;
    auto* form = NewForm<TForm>(nullptr);
    form->SetBounds(0, 0, Screen->Width(), Screen->Height());
    auto* low = new TPanel(form);
    low->SetParent(form);
    // On the form the panel starts 40 pixels from the right and ends 40 above the bottom (60 less
    // its height of 20), which leaves too little room for the chooser beneath it.
    low->SetBounds(Screen->Width() - 40, Screen->Height() - 60, 30, 20);
    form->Show();
    TAlign al = alClient;
    h.ExpectModal([&](TCustomForm& f) {
        auto& c = dynamic_cast<TEInputAlign&>(f);
        const TPoint o = low->ClientToScreen(TPoint{0, 0});
        EXPECT_EQ(c.Top(), o.Y - c.Height());
        EXPECT_EQ(c.Left(), Screen->Width() - c.Width());
        // the centre panel is marked for client
        EXPECT_EQ(c.PClient->Color(), clWhite);
        EXPECT_EQ(c.PNone->Color(), clSilver);
        h.Click(c.PTop);
        EXPECT_EQ(c.PTop->Color(), clWhite);
        EXPECT_EQ(c.PClient->Color(), clSilver);
        h.Click(c.BCancel);
    });
    EXPECT_FALSE(SetAlign(low, al));
    // The top panel had been picked and marked white, yet the variable is unchanged, so a pick
    // counts only once OK is pressed.
    EXPECT_EQ(al, alClient);
    h.ExpectModal([&](TCustomForm& f) {
        auto& c = dynamic_cast<TEInputAlign&>(f);
        h.Click(c.PNone);
        h.Click(c.BOk);
    });
    // A null control is accepted: the chooser still opens, and OK returns true with the new value.
    EXPECT_TRUE(SetAlign(nullptr, al));
    EXPECT_EQ(al, alNone);
    delete form;
}
} // namespace
