// The floating data panel: label and second text, remembered positions per caller and after a drag, the minus
// and decimals refused, predefined values, a read-only value, Enter on an empty value, the information area.
#include "framework/utils/QlvDataPanel.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Runs the panel over a one-row memory table and a parent form at 100,100. The panel object can
// still be reached through QlvDataPanelFrm after Execute returns, which lets the tests check what
// it remembers and whether it was unbound.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved_ = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        t.FieldDefs().Add("CANT", ftFloat);
        t.FieldDefs().Add("COD", ftString, 20);
        t.FieldDefs().Add("MOMENT", ftTimeStamp);
        t.CreateDataSet();
        // One empty row is enough, as the panel edits the current record.
        t.Append();
        t.Post();
        ds.SetDataSet(&t);
        parent.reset(NewForm<TQlvForm>(nullptr));
        parent->SetBounds(100, 100, 600, 400);
        parent->Show();
    }
    void TearDown() override
    {
        parent.reset();
        t.Close();
        FormatSettings() = saved_;
    }
    // Opens the panel; Answer acts on it
    int Run(const std::function<void(TQlvDataPanelFrm&)>& Answer, const String& field = "CANT",
            const String& text = "Cantitate", const String& name = String(), int x = 10, int y = 20,
            bool faraMinus = false, TStringList* predef = nullptr, bool needitabil = false,
            TOnInfoText info = nullptr)
    {
        // Execute blocks until the panel closes, so the answer is queued first. The cast to a
        // reference throws if some other form opens instead.
        h.ExpectModal([&](TCustomForm& f) { Answer(dynamic_cast<TQlvDataPanelFrm&>(f)); });
        return TQlvDataPanelFrm::Execute(parent.get(), &ds, field, text, info, x, y, name, nullptr, false, false,
                                         faraMinus, String(), predef, needitabil);
    }
    void Enter(TQlvDataPanelFrm& p) { h.Key(p.MainFieldEdit, VK_RETURN); }

    TFormatSettings saved_;
    TMemTable t;
    TDataSource ds{nullptr};
    std::unique_ptr<TQlvForm> parent;
    Harness h;
};

TEST_F(PanelTest, TheTextGivesLabelAndSecondTextAndTheValueIsWritten)
{
    // The text is split at the bars: the first part becomes the label, the second the other text,
    // and further parts are ignored. "Pret|lei|mai mult" gives "Pret" and "lei".
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"Pret|", {"Pret", ""}}, {"Cantitate", {"Cantitate", ""}}, {"Pret|lei|mai mult", {"Pret", "lei"}}};
    for (const auto& [text, parts] : cases) {
        SCOPED_TRACE(text);
        String label, other, caption;
        EXPECT_EQ(Run(
                      [&](TQlvDataPanelFrm& p) {
                          label = p.DataTextLabel->Caption();
                          other = p.OtherTextLabel->Caption();
                          caption = p.Caption();
                          EXPECT_FALSE(p.SpeedB->Visible()); // no information event
                          // From the second round on the field already holds 12,5, and typing adds
                          // to what is there, so the edit is emptied first.
                          h.SetText(p.MainFieldEdit, "");
                          h.Type(p.MainFieldEdit, "12,5");
                          Enter(p);
                      },
                      "CANT", text),
                  mrOk);
        EXPECT_EQ(label, parts.first);
        EXPECT_EQ(other, parts.second);
        EXPECT_EQ(caption, "Introdu:");
        EXPECT_DOUBLE_EQ(t.FieldByName("CANT")->AsFloat(), 12.5);
        EXPECT_FALSE(SkipSelectAll);
        // detached and unbound after Enter
        EXPECT_EQ(QlvDataPanelFrm->MainFieldEdit->DataSource(), nullptr);
        EXPECT_EQ(QlvDataPanelFrm->FParentForm, nullptr);
    }
}

TEST_F(PanelTest, PositionsAreKeptPerCallerInAnyCaseAndAfterTheUserMovesThePanel)
{
    int left = 0, top = 0;
    auto moveAndEnter = [&](int dx) {
        // dx is copied because it is a parameter of the outer lambda and is gone by the time the
        // panel opens. The references to left and top are fine, as those variables live for the
        // whole test.
        return [&, dx](TQlvDataPanelFrm& p) {
            left = p.Left();
            top = p.Top();
            p.SetLeft(p.Left() + dx); // the user drags it
            h.SetText(p.MainFieldEdit, "1");
            Enter(p);
        };
    };
    Run(moveAndEnter(30), "CANT", "Cantitate", "FrmDoc", 10, 20);
    // The start is relative to the parent: 100 + 10 and 100 + 20. The drag of 30 then makes the
    // remembered offset 40, 20.
    EXPECT_EQ(left, 110);
    EXPECT_EQ(top, 120);
    // the same caller in another case, another start, the parent moved: the dragged place, relative to it
    parent->SetBounds(200, 150, 600, 400);
    Run(moveAndEnter(0), "CANT", "Cantitate", "FRMDOC", 300, 300);
    // The start of 300, 300 is ignored: the remembered 40 and 20 are added to the parent's new
    // corner, 200, 150.
    EXPECT_EQ(left, 200 + 40);
    EXPECT_EQ(top, 150 + 20);
    ASSERT_NE(QlvDataPanelFrm->LastCoordObj("frmdoc"), nullptr);
    EXPECT_EQ(QlvDataPanelFrm->LastX("FrmDoc"), 40);
    // -1 is the answer for a caller with no remembered place. The place itself is held relative to
    // the parent, so a real offset may also be negative.
    EXPECT_EQ(QlvDataPanelFrm->LastX("Altul"), -1);
    // nameless callers share one place, also kept after a drag
    Run(moveAndEnter(-7), "CANT", "Cantitate", String(), 1, 500);
    Run(moveAndEnter(0), "CANT", "Cantitate", String(), 50, 50);
    // Compared with GlobalLastX instead of a number, the check holds whatever place earlier
    // nameless calls left behind. 200 is the parent's left edge.
    EXPECT_EQ(left, QlvDataPanelFrm->GlobalLastX() + 200);
}

TEST_F(PanelTest, ADragOfTheParentsBackgroundMovesBothAndTheNextCallOpensThere)
{
    bool moveMode = false;
    Run(
        [&](TQlvDataPanelFrm& p) {
            // Read while the panel is open, because the parent's move mode lasts only as long as
            // the call.
            moveMode = parent->BackgroundMoveEnabled();
            // the parent form posts a background press to the panel with the screen point
            const TPoint start = p.ClientToScreen(TPoint{5, 5});
            // The screen point is packed with Y in the high word and X in the low one. The mask
            // keeps a negative X from spilling into Y.
            p.Perform(5121, 0, LPARAM((start.Y << 16) | (start.X & 0xFFFF)));
            // the captured mouse: moves and the release reach the panel itself
            p.Perform(WM_MOUSEMOVE, MK_LBUTTON, LPARAM(((5 + 15) << 16) | (5 + 25)));
            // Released at the same client point as the move, 30, 20.
            p.Perform(WM_LBUTTONUP, 0, LPARAM((20 << 16) | 30));
            h.SetText(p.MainFieldEdit, "2");
            Enter(p);
        },
        "CANT", "Cantitate", "Drag", 10, 20);
    EXPECT_TRUE(moveMode);
    EXPECT_FALSE(parent->BackgroundMoveEnabled()); // switched off again afterwards
    // 100 + 25 and 100 + 15: the parent follows the mouse by the full distance, and the panel
    // moves along with it.
    EXPECT_EQ(parent->Left(), 125);
    EXPECT_EQ(parent->Top(), 115);
    // relative to the parent the panel stayed where it was
    EXPECT_EQ(QlvDataPanelFrm->LastX("Drag"), 10);
    EXPECT_EQ(QlvDataPanelFrm->LastY("Drag"), 20);
}

TEST_F(PanelTest, MinusIsRefusedAndAPastedMinusIsStripped)
{
    EXPECT_EQ(Run(
                  [&](TQlvDataPanelFrm& p) {
                      h.SetText(p.MainFieldEdit, "");
                      // The minus key is dropped while typing. Setting the text bypasses the key
                      // filter, so the second minus has to be stripped when the value is
                      // confirmed: "-5" is written as 5.
                      h.Type(p.MainFieldEdit, "-3");
                      EXPECT_EQ(p.MainFieldEdit->Text(), "3");
                      h.SetText(p.MainFieldEdit, "-5"); // pasted
                      Enter(p);
                  },
                  "CANT", "Cantitate", String(), 10, 20, true),
              mrOk);
    EXPECT_DOUBLE_EQ(t.FieldByName("CANT")->AsFloat(), 5);
}

TEST_F(PanelTest, EnterOnAnEmptyValueStaysOpenAndEscLeaves)
{
    t.Edit();
    t.FieldByName("COD")->Clear();
    bool stayed = false;
    EXPECT_EQ(Run(
                  [&](TQlvDataPanelFrm& p) {
                      h.SetText(p.MainFieldEdit, "");
                      Enter(p);
                      // mrNone means the modal loop goes on, so Enter did not close the panel.
                      // Escape has to follow, or Execute would never return.
                      stayed = p.ModalResult() == mrNone;
                      h.Key(p.MainFieldEdit, VK_ESCAPE);
                  },
                  "COD"),
              mrCancel);
    EXPECT_TRUE(stayed);
    // Leaving with Escape sets this flag, whereas after a confirmed value it is false, as the
    // first test checks.
    EXPECT_TRUE(SkipSelectAll);
}

TEST_F(PanelTest, OnePredefinedValueIsWrittenWithoutAList)
{
    TStringList predef;
    predef.Add("BUC");
    EXPECT_EQ(Run(
                  [&](TQlvDataPanelFrm& p) {
                      EXPECT_TRUE(p.BValPredef->Visible());
                      // A single predefined value leaves nothing to choose: the click puts BUC
                      // into the field at once, before Enter confirms it.
                      h.Click(p.BValPredef);
                      EXPECT_EQ(h.PendingExpectations(), 0);
                      EXPECT_EQ(t.FieldByName("COD")->AsString(), "BUC");
                      Enter(p);
                  },
                  "COD", "Cod", String(), 10, 20, false, &predef),
              mrOk);
    EXPECT_EQ(t.FieldByName("COD")->AsString(), "BUC");
}

TEST_F(PanelTest, AReadOnlyValueStillConfirmsWhenTheFieldHoldsOne)
{
    t.Edit();
    // A value must be present: Enter refuses an empty one, and a read-only edit gives the user no
    // way to fill it in.
    t.FieldByName("CANT")->SetAsFloat(7);
    EXPECT_EQ(Run(
                  [&](TQlvDataPanelFrm& p) {
                      EXPECT_TRUE(p.MainFieldEdit->ReadOnly());
                      // The key has no effect, so Enter confirms the 7 already in the field.
                      h.Type(p.MainFieldEdit, "9");
                      Enter(p);
                  },
                  "CANT", "Pret|", String(), 1, 500, false, nullptr, true),
              mrOk);
    EXPECT_DOUBLE_EQ(t.FieldByName("CANT")->AsFloat(), 7);
}

TEST_F(PanelTest, F3FillsTheInformationOnlyWithAnEvent)
{
    int calls = 0;
    String shown;
    Run(
        [&](TQlvDataPanelFrm& p) {
            // F3 calls the event, which fills the rich edit it is handed; the text is read before
            // Escape closes the panel.
            h.Key(p.MainFieldEdit, VK_F3);
            shown = p.MText->Lines()->Text();
            h.Key(p.MainFieldEdit, VK_ESCAPE);
        },
        "CANT", "Cantitate", String(), 10, 20, false, nullptr, false,
        [&](TRichEdit* r) {
            ++calls;
            r->Lines()->Add("Stoc: 12");
        });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shown.contains("Stoc: 12"));
    Run([&](TQlvDataPanelFrm& p) {
        // Clearing puts the hint back in place of the earlier text. With no event passed, F3
        // leaves that hint standing and the counter stays at 1.
        p.ClearInfo();
        h.Key(p.MainFieldEdit, VK_F3);
        shown = p.MText->Lines()->Text();
        h.Key(p.MainFieldEdit, VK_ESCAPE);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shown.contains(String(23, u' ') + "...apasa Info sau F3 pentru detalii"));
}

TEST_F(PanelTest, ATimeStampValueIsWidenedOnceWhateverTheNumberOfCalls)
{
    std::vector<int> widths;
    // The order matters: two timestamp calls in a row would differ if the extra 35 pixels were
    // added each time, and the float call after them shows that the edit returns to its normal
    // width.
    for (int i = 0; i < 3; ++i)
        Run(
            [&](TQlvDataPanelFrm& p) {
                widths.push_back(p.MainFieldEdit->Width());
                h.Key(p.MainFieldEdit, VK_ESCAPE);
            },
            i == 2 ? "CANT" : "MOMENT");
    EXPECT_EQ(widths[0], widths[1]);
    EXPECT_EQ(widths[0], widths[2] + 35);
}
} // namespace
