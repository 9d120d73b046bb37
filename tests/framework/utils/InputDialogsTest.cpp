/*
 * Checks the popup text input, the modal dialogs that ask for a number, a choice, a string or a
 * date, and the timed message tied to a button. The input functions return only when their dialog
 * closes, so a test first queues handlers with ExpectModal, in the order the forms will open, and
 * then makes the call. A handler fills in and closes its form, after which the test compares the
 * return value and the variable passed by reference. Placement is tested as plain arithmetic,
 * without a form.
 */
#include "framework/utils/InputText.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

// The arguments are the control's rectangle, the window's width and height, then the screen's. In
// the first case the control's centre is 450, so a window 200 wide starts at 350, and its top is
// 120 plus a gap of 5. In the second, 1005 + 100 passes 1024, so the top becomes 980 - 100 = 880.
TEST(InputTextPlace, BelowAboveAndHeldOnScreen)
{
    // below the control, centred on it
    EXPECT_EQ(InputTextPlace(Rect(400, 100, 500, 120), 200, 100, 1280, 1024), (TPoint{350, 125}));
    // at the bottom of the screen: right above it
    EXPECT_EQ(InputTextPlace(Rect(400, 980, 500, 1000), 200, 100, 1280, 1024), (TPoint{350, 880}));
    // no room above either: right below, without the gap
    EXPECT_EQ(InputTextPlace(Rect(400, 50, 500, 1000), 200, 100, 1280, 1024), (TPoint{350, 1000}));
    // at the left edge
    EXPECT_EQ(InputTextPlace(Rect(0, 100, 20, 120), 528, 163, 1280, 1024).X, 0);
    // Centred on 1275 the window would run from 1011 to 1539, so it is pulled back until its right
    // side meets 1280.
    EXPECT_EQ(InputTextPlace(Rect(1270, 100, 1280, 120), 528, 163, 1280, 1024).X, 1280 - 528);
}

struct InputTest : ::testing::Test
{
    void SetUp() override { Quelvar_DeskTopApp = true; }
    Harness h;
};

TEST_F(InputTest, InputAsTextCancelKeepsTheTextAndNumericDropsMinus)
{
    String text = "vechi";
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TEInputText&>(f);
        EXPECT_EQ(e.AE->Text(), "vechi");
        // Typing appends to the present text; the minus is dropped and the dot arrives as a comma.
        // The last argument of InputAsText is false here, while the second call passes true and
        // keeps the minus.
        h.Type(e.AE, "-12.5");
        EXPECT_EQ(e.AE->Text(), "vechi12,5");
        h.Click(e.QlvGlassButton1);
    });
    EXPECT_EQ(InputAsText("Serie:", nullptr, text, false, true, false), mrCancel);
    EXPECT_EQ(text, "vechi");
    h.ExpectModal([&](TCustomForm& f) {
        auto& e = dynamic_cast<TEInputText&>(f);
        h.SetText(e.AE, "");
        h.Type(e.AE, "-3");
        h.Key(e.AE, VK_RETURN);
    });
    EXPECT_EQ(InputAsText("Storno:", nullptr, text, false, true, true), mrOk);
    EXPECT_EQ(text, "-3");
}

TEST_F(InputTest, IntegerOutOfRangeAsksAgainAndCancelKeepsTheValue)
{
    int32_t v = 5;
    // 12 is above the maximum of 10, so OK leads to the error box and then to the input dialog
    // again; the three handlers answer those three forms in turn.
    h.ExpectModal([&](TCustomForm& f) {
        h.SetText(h.Find<TEdit>(&f, "MsgEdit"), "12");
        h.Click(h.Find<TButton>(&f, "BtnOK"));
    });
    h.ExpectModal([&](TCustomForm& f) { // the error
        EXPECT_EQ(f.ClassName(), "TMessageForm");
        h.Click(dynamic_cast<TMessageForm&>(f).BtnOk);
    });
    h.ExpectModal([&](TCustomForm& f) { h.Click(h.Find<TButton>(&f, "BtnRenunt")); });
    EXPECT_FALSE(InputIntegerValue("Cantitate", "Bucati:", v, 1, 10));
    // Cancel does not bring back the initial 5: the variable holds the rejected entry.
    EXPECT_EQ(v, 12);
}

TEST_F(InputTest, FloatRoundedToSevenDecimals)
{
    double v = 3.25;
    h.ExpectModal([&](TCustomForm& f) {
        auto* e = h.Find<TEdit>(&f, "MsgEdit");
        EXPECT_EQ(e->Text(), "3,25");
        // Rounded to seven decimals this is exactly 2, the upper limit, so it is accepted although
        // the typed number is larger.
        h.SetText(e, "2,000000004");
        h.Click(h.Find<TButton>(&f, "BtnOK"));
    });
    EXPECT_TRUE(InputFloatValue("Pret", "Pret:", v, 0, 2));
    EXPECT_DOUBLE_EQ(v, 2.0);
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(h.Find<TEdit>(&f, "MsgEdit")->Text(), "2");
        // The seventh decimal survives the rounding, so this value stays above 2 and the range
        // message follows.
        h.SetText(h.Find<TEdit>(&f, "MsgEdit"), "2,0000001");
        h.Click(h.Find<TButton>(&f, "BtnOK"));
    });
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_TRUE(dynamic_cast<TMessageForm&>(f).CurrentMess.contains("(Valori posibile: 0 .. 2)"));
        h.Click(dynamic_cast<TMessageForm&>(f).BtnOk);
    });
    h.ExpectModal([&](TCustomForm& f) { h.Click(h.Find<TButton>(&f, "BtnRenunt")); });
    EXPECT_FALSE(InputFloatValue("Pret", "Pret:", v, 0, 2));
}

TEST_F(InputTest, RadioCancelGivesTheDefaultAndStringIsBase64)
{
    int v = 9;
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(h.Find<TPanel>(&f, "Choose")->ControlCount(), 3);
        h.Click(h.Find<TButton>(&f, "BtnRenunt"));
    });
    // The items are split at '#', which gives the three controls counted above. The last argument
    // is the default, and on cancel it replaces the 9 that v held.
    EXPECT_FALSE(InputRadioValue("Alege", "Unu#Doi#Trei", v, 1));
    EXPECT_EQ(v, 1);

    String s;
    h.ExpectModal([&](TCustomForm& f) {
        h.SetText(h.Find<TEdit>(&f, "MsgEdit"), "secret ă");
        h.Click(h.Find<TButton>(&f, "BtnOK"));
    });
    EXPECT_TRUE(InputStringValue("Parola", "Parola:", s, true, true));
    EXPECT_EQ(String::fromUtf8(QByteArray::fromBase64(s.toLatin1())), "secret ă");
    h.ExpectModal([&](TCustomForm& f) {
        // The stored Base64 is decoded again for editing, so the user sees the plain text.
        EXPECT_EQ(h.Find<TEdit>(&f, "MsgEdit")->Text(), "secret ă");
        h.Click(h.Find<TButton>(&f, "BtnRenunt"));
    });
    EXPECT_FALSE(InputStringValue("Parola", "Parola:", s, true, true));
}

} // namespace

namespace {
TEST_F(InputTest, TimeMessageClosesAfterFourTicksOrPressesItsButton)
{
    auto* f = NewForm<TForm>(nullptr);
    auto* b = new TButton(f);
    b->SetParent(f);
    int pressed = 0;
    b->OnClick = [&](TObject*) { ++pressed; };
    f->Show();
    ShowTimeMessage(5, b, 10, 10, 50, 20, faceNoFilter);
    ASSERT_TRUE(W);
    EXPECT_EQ(W->Width(), 140);
    EXPECT_EQ(W->Height(), 30);
    TQlvTimeMessageForm* first = W;
    ShowTimeMessage(5, b, 10, 10, 50, 20, faceNoFilter); // a second one meanwhile is ignored
    EXPECT_EQ(W, first);
    // With 5 as the first argument the message is still up after three seconds and gone after
    // four; the extra 10 ms keep the checks off the exact tick.
    h.Advance(3 * 1000 + 10);
    EXPECT_TRUE(W);
    h.Advance(1000);
    EXPECT_FALSE(W);
    EXPECT_EQ(pressed, 0);

    ShowTimeMessage(5, b, 10, 10, 50, 20, faceStopMark);
    EXPECT_EQ(W->Height(), 70);
    h.Click(W);
    h.Advance(1010);
    EXPECT_FALSE(W);
    EXPECT_EQ(pressed, 1);
    // With this flag set a clicked message still closes but does not press the button, so the
    // count stays at 1. The flag is global and has to be put back for later tests.
    Quelvar_SkipForceEdit = true;
    ShowTimeMessage(5, b, 10, 10, 50, 20, faceStopMark);
    h.Click(W);
    h.Advance(1010);
    EXPECT_FALSE(W);
    EXPECT_EQ(pressed, 1);
    Quelvar_SkipForceEdit = false;
    delete f;
}
} // namespace

#include "platform/vcl/Mask.h"

namespace {
TEST_F(InputTest, DateStartsEmptyAndAWrongDateShowsTheCallersMessage)
{
    double v = 0;
    h.ExpectModal([&](TCustomForm& f) {
        auto* e = h.Find<TMaskEdit>(&f, "MsgEdit");
        ASSERT_TRUE(e);
        EXPECT_EQ(e->EditMask(), "99.99.9999");
        // The mask's dots are part of the text even before anything is typed, so they are removed
        // before testing for emptiness.
        EXPECT_EQ(Trim(StringReplace(e->Text(), ".", "", {rfReplaceAll})), "");
        // The mask supplies the dots, giving 31.02.2026: a complete entry, but not an existing
        // day.
        h.Type(e, "31022026");
        h.Click(h.Find<TButton>(&f, "BtnOK"));
    });
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(dynamic_cast<TMessageForm&>(f).CurrentMess, "Data nu e buna");
        h.Click(dynamic_cast<TMessageForm&>(f).BtnOk);
    });
    h.ExpectModal([&](TCustomForm& f) {
        auto* e = h.Find<TMaskEdit>(&f, "MsgEdit");
        h.SetText(e, "15.03.2026");
        h.Click(h.Find<TButton>(&f, "BtnOK"));
    });
    EXPECT_TRUE(InputDateValue("Data", "Data:", v, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), "Data nu e buna"));
    EXPECT_EQ(v, double(EncodeDate(2026, 3, 15)));
}
} // namespace
