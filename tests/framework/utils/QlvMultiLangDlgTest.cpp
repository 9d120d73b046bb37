/*
 * Exercises the message dialog behind MultiLangMsgDlg: how it prepares its text, which buttons it
 * shows, what it returns and when it answers without opening a window. The call blocks while the
 * dialog is open, so a test first queues a handler with ExpectModal, which inspects the form and
 * closes it, and the returned number is checked afterwards. The numbers are the usual modal
 * results: 1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 Yes and 7 No. Much of the behaviour hangs
 * on global switches, which the fixture resets before a test runs.
 */
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvAccel.h"
#include "framework/controls/QlvConst.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

FORMS_TEST_ENVIRONMENT;

namespace {
using platform::testing::Harness;

struct MsgDlgTest : ::testing::Test
{
    void SetUp() override
    {
        Quelvar_DeskTopApp = true;
        ShutDown_InProgress = false;
        SkipAllMessages = false;
        MessagesTimerEnabled = false;
        MsgDlgUnattended = false;
        // Set high so that no message is meant to close by itself unless a test lowers it and
        // turns the timer on.
        AutoResponse = 100;
        // Remembered answers live in this global list. Without clearing it, a key ticked in one
        // test would be answered silently in the next.
        MessageDone->Clear();
    }
    void TearDown() override
    {
        // The message window is global and may be left open by a test, so it is removed here to
        // keep its lines out of the next one.
        if (MsgHolder) {
            MsgHolderSave = false;
            MsgHolder->AutoSalvare->SetChecked(false);
            delete MsgHolder;
        }
        MsgHolderActive = false;
    }
    Harness h;
};

TEST(MsgPrepareText, LineBreaksBackquotesAndTrimming)
{
    const QChar CR(13);
    // A single pass turns "##" into "#", and each "#" left becomes a CR. "a###b" therefore shrinks
    // to "a##b" and gives two breaks, while "Linia 1##Linia 2#" gives one and loses the trailing
    // break to trimming.
    struct Case
    {
        String in, out;
    } cases[] = {
        {"Linia 1##Linia 2#", String("Linia 1") + CR + "Linia 2"},
        {"  a#b  ", String("a") + CR + "b"},
        {"a###b", String("a") + CR + CR + "b"},           // one pass: ### gives ##
        {"x`y`", "xy"},
        {String("a") + CR + "b#c", String("a") + CR + "b#c"}, // a bare CR keeps the # visible
        {"a\r\nb", String("a") + CR + "b"},
        {"#a#", "a"},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MsgPrepareText(c.in), c.out) << c.in.toStdString();
}

TEST(MsgClearUNIC, KeyAndShownText)
{
    String key, shown;
    // The text between the markers becomes the key, and the user sees the message without it. With
    // no markers the whole text serves as both.
    MsgClearUNIC("Completez automat?<UNICAutocompleteUNIC>", key, shown);
    EXPECT_EQ(key, "Autocomplete");
    EXPECT_EQ(shown, "Completez automat?");
    MsgClearUNIC("fara cheie", key, shown);
    EXPECT_EQ(key, "fara cheie");
    EXPECT_EQ(shown, "fara cheie");
    // An unfinished marker is treated as ordinary text, so the key is the entire input.
    MsgClearUNIC("a<UNICk", key, shown); // no closing marker
    EXPECT_EQ(key, "a<UNICk");
}

TEST_F(MsgDlgTest, ShowsTheButtonsAskedAndReturnsThePressedOne)
{
    // Copied out inside the handler, because the form can no longer be relied on once the call has
    // returned.
    bool shown[4] = {};
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        shown[0] = m.BtnDa->Visible();
        shown[1] = m.BtnNu->Visible();
        shown[2] = m.BtnOk->Visible();
        shown[3] = m.BtnRenunt->Visible();
        EXPECT_TRUE(m.BtnDa->Default());
        EXPECT_EQ(m.MsgLAbel->Caption(), String("Stergi?") + QChar(13) + "SIGUR");
        // The title argument is empty, so the heading comes from the message type.
        EXPECT_EQ(m.Titlu->Caption(), "Confirma :");
        EXPECT_TRUE(m.BtnNu->Cancel()); // Escape answers No when there is no Cancel
        h.Click(m.BtnNu);
    });
    // The button before the last argument is the default one, here Yes, which matches BtnDa being
    // the default above. The click on No still decides the result.
    EXPECT_EQ(MultiLangMsgDlg("Stergi?##SIGUR", "", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0), 7);
    EXPECT_TRUE(shown[0]);
    EXPECT_TRUE(shown[1]);
    EXPECT_FALSE(shown[2]);
    EXPECT_FALSE(shown[3]);
}

TEST_F(MsgDlgTest, RememberedAnswerPerKeyForThisRunOnly)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        EXPECT_TRUE(m.CheckNuMaiAfisa->Visible());
        // Ticking the box is what stores the answer. The click on Yes below then makes 6 the
        // remembered result for this key.
        m.CheckNuMaiAfisa->SetChecked(true);
        h.Click(m.BtnDa);
    });
    EXPECT_EQ(MultiLangMsgDlg("Prima<UNICAutocompleteUNIC>", "", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0), 6);
    // Another leading text, the same key: answered at once, no window.
    EXPECT_EQ(MultiLangMsgDlg("A doua<UNICAutocompleteUNIC>", "", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0), 6);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // One entry for two calls: the answer is filed under the key and not under the visible text.
    EXPECT_EQ(MessageDone->Count(), 1);
}

TEST_F(MsgDlgTest, NegativeHelpContextHidesTheCheckBox)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        EXPECT_FALSE(m.CheckNuMaiAfisa->Visible());
        EXPECT_EQ(m.HelpContext(), 0); // |-1| = 1 reads as 0
        h.Click(m.BtnOk);
    });
    EXPECT_EQ(MultiLangMsgDlg("Info", "", mtInformation, taCenter, {mbOK}, mbOK, -1), 1);
}

TEST_F(MsgDlgTest, AnswersWithoutAWindow)
{
    SkipAllMessages = true;
    // Skipping prefers the affirmative button over the default: Yes gives 6 although No is the
    // default, and Retry wins over Cancel with 4. Abort alone gives 2, the same as a message that
    // closes by itself.
    EXPECT_EQ(MultiLangMsgDlg("x", "", mtWarning, taCenter, {mbYes, mbNo}, mbNo, 0), 6);
    EXPECT_EQ(MultiLangMsgDlg("x", "", mtWarning, taCenter, {mbAbort}, mbAbort, 0), 2);
    EXPECT_EQ(MultiLangMsgDlg("x", "", mtWarning, taCenter, {mbRetry, mbCancel}, mbCancel, 0), 4);
    SkipAllMessages = false;
    // This particular text is answered with Cancel without a window, even though skipping is off
    // again.
    EXPECT_EQ(MultiLangMsgDlg("Integer overflow", "", mtError, taCenter, {mbOK}, mbOK, 0), 2);
    Quelvar_DeskTopApp = false;
    // Outside the desktop program, and likewise during shutdown, the result is 0, which matches no
    // button. Callers must be ready for that value.
    EXPECT_EQ(MultiLangMsgDlg("x", "", mtError, taCenter, {mbOK}, mbOK, 0), 0);
    Quelvar_DeskTopApp = true;
    ShutDown_InProgress = true;
    EXPECT_EQ(MultiLangMsgDlg("x", "", mtError, taCenter, {mbOK}, mbOK, 0), 0);
    ShutDown_InProgress = false;
    MsgDlgUnattended = true;
    // Unattended mode returns the default button, so No comes back as 7, unlike the skipping mode
    // above, which chose Yes.
    EXPECT_EQ(MultiLangMsgDlg("x", "", mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0), 7);
    EXPECT_EQ(h.ModalHistory().size(), 0u);
}

TEST_F(MsgDlgTest, EveryMessageReachesTheMessageWindowEvenWhenNotShown)
{
    // Before the window exists (start-up) and while nobody can answer: the lines wait for the window.
    MsgDlgUnattended = true;
    MultiLangMsgDlg("Eroare la conectare#server", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
    Quelvar_DeskTopApp = false;
    MultiLangMsgDlg("Fara interfata", "", mtError, taCenter, {mbOK}, mbOK, 0);
    Quelvar_DeskTopApp = true;
    MsgDlgUnattended = false;
    // Opening the window brings in the lines that were waiting, including those from the two calls
    // that showed nothing.
    ShowMsgHolder();
    ASSERT_TRUE(MsgHolder);
    const String text = MsgHolder->MsgMemo->Text();
    // The title comes first on its own line, then the message, with "#" turned into a line break.
    EXPECT_TRUE(text.contains("Eroare\r\nEroare la conectare\r\nserver")) << text.toStdString();
    EXPECT_TRUE(text.contains("Fara interfata"));
    // and a shown message is copied while the window is open
    h.ExpectModal([&](TCustomForm& f) { h.Click(dynamic_cast<TMessageForm&>(f).BtnOk); });
    MultiLangMsgDlg("Salvat", "", mtInformation, taCenter, {mbOK}, mbOK, 0);
    EXPECT_TRUE(MsgHolder->MsgMemo->Text().contains("Salvat"));
}

TEST_F(MsgDlgTest, SelfAnswerTimerClosesOneButtonMessages)
{
    MessagesTimerEnabled = true;
    AutoResponse = 5;
    h.ExpectModal([&](TCustomForm&) { h.Advance(1100); });
    // Closing by itself returns 2 and not the 1 of the OK button, so a caller can tell that nobody
    // pressed it.
    EXPECT_EQ(MultiLangMsgDlg("Se inchide singur", "", mtInformation, taCenter, {mbOK}, mbOK, 0), 2);
    // two buttons wait for the user
    h.ExpectModal([&](TCustomForm& f) {
        // Well beyond the 1100 ms that closed the previous message. A question with two answers
        // must not be decided by the timer.
        h.Advance(3000);
        EXPECT_TRUE(f.Visible());
        h.Click(dynamic_cast<TMessageForm&>(f).BtnDa);
    });
    EXPECT_EQ(MultiLangMsgDlg("Astept", "", mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0), 6);
}

// A wait that shows only Abort can be abandoned: the cancel button stands for it and answers Abort, while the
// message closing by itself still answers Cancel.
TEST_F(MsgDlgTest, AbortAloneHasAButtonThatAnswersAbort)
{
    MessagesTimerEnabled = true;
    AutoResponse = 5;
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        EXPECT_TRUE(m.BtnRenunt->Visible());
        EXPECT_TRUE(m.BtnRenunt->Default());
        EXPECT_FALSE(m.BtnOk->Visible());
        h.Click(m.BtnRenunt);
    });
    // A press on the lone button gives 3, while the timer in the next call gives 2, so giving up
    // differs from the message running out.
    EXPECT_EQ(MultiLangMsgDlg("Asteapta", "", mtInformation, taCenter, {mbAbort}, mbAbort, 0), 3);
    h.ExpectModal([&](TCustomForm&) { h.Advance(1100); });
    EXPECT_EQ(MultiLangMsgDlg("Asteapta", "", mtInformation, taCenter, {mbAbort}, mbAbort, 0), 2);
    // beside Cancel, Abort keeps no button of its own
    h.ExpectModal([&](TCustomForm& f) { h.Click(dynamic_cast<TMessageForm&>(f).BtnRenunt); });
    // Here the same button means Cancel again and returns 2.
    EXPECT_EQ(MultiLangMsgDlg("Alege", "", mtConfirmation, taCenter, {mbAbort, mbCancel}, mbCancel, 0), 2);
}
TEST_F(MsgDlgTest, TheRecordedNoticeOfTheWizardAnswersItself)
{
    // Installs ShowRecorded, which the test then calls through the hook table just as other code
    // would.
    InstallFrameworkHooks(); // what the program's start-up runs
    ASSERT_TRUE(AccelHooks().ShowRecorded);
    MessagesTimerEnabled = true;
    AutoResponse = 100;
    int during = 0;
    h.ExpectModal([&](TCustomForm&) {
        // Read while the notice is open, because the short interval is in force only for that time
        // and is put back before the call returns.
        during = AutoResponse;
        h.Advance(1100); // gone within the short interval
    });
    AccelHooks().ShowRecorded("Inregistrat!");
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(during, 5);
    EXPECT_EQ(AutoResponse, 100); // the interval comes back
}

TEST_F(MsgDlgTest, ThreeButtonsGiveAWiderMessagePanel)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        // With three buttons the panel has a minimum width of 320, and the second check makes sure
        // the real width respects it.
        EXPECT_EQ(m.MinBaza, 320);
        EXPECT_GE(m.PMess->Width(), 320);
        EXPECT_TRUE(m.BtnRenunt->Cancel());
        h.Click(m.BtnRenunt);
    });
    EXPECT_EQ(MultiLangMsgDlg("Salvez?", "", mtConfirmation, taCenter, {mbYes, mbNo, mbCancel}, mbCancel, 0), 2);
}

TEST_F(MsgDlgTest, RightClickCopiesAndPressesTheDefault)
{
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        // Calls the mouse handler directly with the right button. The answer is 7 because the
        // default is No, so it follows the default and not the first button.
        m.DoMouse(m.MsgLAbel, mbRight, {}, 1, 1);
    });
    EXPECT_EQ(MultiLangMsgDlg("Copiaza-ma", "", mtWarning, taCenter, {mbYes, mbNo}, mbNo, 0), 7);
    EXPECT_EQ(Clipboard()->AsText(), "Copiaza-ma");
    h.ExpectModal([&](TCustomForm& f) {
        auto& m = dynamic_cast<TMessageForm&>(f);
        // Three left presses on the text end the dialog with 5, a result the OK button does not
        // give.
        for (int i = 0; i < 3; ++i)
            m.DoMouse(m.MsgLAbel, mbLeft, {}, 1, 1);
    });
    EXPECT_EQ(MultiLangMsgDlg("Un buton", "", mtWarning, taCenter, {mbOK}, mbOK, 0), 5);
}

TEST_F(MsgDlgTest, LooksAsDesigned)
{
    h.ExpectModal([&](TCustomForm& f) {
        String msg;
        // The picture is taken before the click, while the form is still on the screen. On a
        // mismatch, msg carries the explanation into the test output.
        const QImage img = h.Grab(&f);
        EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/msgdlg_warning.png", &msg)) << msg.toStdString();
        h.Click(dynamic_cast<TMessageForm&>(f).BtnOk);
    });
    MultiLangMsgDlg("Atentie la stoc negativ!#Continui?", "", mtWarning, taCenter, {mbOK}, mbOK, 0);
}

} // namespace

namespace {
// Counts the calls instead of ending anything, so a test can tell one call from none or several.
struct TWizardForm : TQlvTitleForm
{
    using TQlvTitleForm::TQlvTitleForm;
    void KillWizard() override { ++killed; }
    int killed = 0;
};

TEST_F(MsgDlgTest, AnErrorEndsTheWizardOfTheActiveForm)
{
    auto* f = NewForm<TWizardForm>(nullptr);
    f->Show();
    f->SetFocus();
    // The dialog looks for the wizard in the active form, so the test has no meaning unless this
    // form really is active.
    ASSERT_EQ(Screen->ActiveForm(), f);
    h.ExpectModal([&](TCustomForm& m) { h.Click(dynamic_cast<TMessageForm&>(m).BtnOk); });
    MultiLangMsgDlg("Info", "", mtInformation, taCenter, {mbOK}, mbOK, 0);
    EXPECT_EQ(f->killed, 0);
    h.ExpectModal([&](TCustomForm& m) { h.Click(dynamic_cast<TMessageForm&>(m).BtnOk); });
    // The same dialog as before, but of the error type: that alone raises the count from 0 to 1.
    MultiLangMsgDlg("Eroare", "", mtError, taCenter, {mbOK}, mbOK, 0);
    EXPECT_EQ(f->killed, 1);
    delete f;
}
} // namespace
