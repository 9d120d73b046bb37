// The password dialog: one entry or two with confirmation, the three refusals, and the results of OK, cancel,
// Escape and the clear button; only the stored form of the text ever leaves it.
#include "framework/utils/PasswordFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Keeps the last dialog alive after it has closed, so that a test can still ask it for the stored
// form.
struct PasswordTest : ::testing::Test
{
    // Shows the dialog; Fill types into it and presses what it wants
    int Run(bool confirm, const String &extra, std::function<void(TFrmPassword &)> fill)
    {
        // The old dialog is destroyed first. With the next line alone, the new one would be built
        // while the old one still existed.
        f.reset();
        f.reset(new TFrmPassword(nullptr));
        f->SetPassword(confirm, extra);
        // Queued before ShowModal, which returns only when the dialog ends. Capturing fill by
        // reference is fine because the handler runs inside that call.
        h.ExpectModal([&](TCustomForm &) { fill(*f); });
        return f->ShowModal();
    }
    // The message the next error shows, answered with OK
    void ExpectError(String &text)
    {
        // The text is filled in only when the message appears, so the caller's string must live
        // until then.
        h.ExpectModal([&](TCustomForm &m) {
            auto &mf = dynamic_cast<TMessageForm &>(m);
            text = mf.MsgLAbel->Caption();
            h.Click(mf.BtnOk);
        });
    }
    Harness h;
    std::unique_ptr<TFrmPassword> f;
};

TEST_F(PasswordTest, WithoutConfirmationAnyTextGivesItsStoredForm)
{
    bool confirmRow = true;
    EXPECT_EQ(Run(false, "17", [&](TFrmPassword &d) {
                  confirmRow = d.P2->Visible();
                  h.SetText(d.oEdPassw1, "taina");
                  h.Key(d.oEdPassw1, VK_RETURN);
              }),
              mrOk);
    EXPECT_FALSE(confirmRow);
    // The extra text is appended before encryption: "taina" and "17" are stored as the encrypted
    // form of "taina17".
    EXPECT_EQ(f->GetPasswword(), EncryptPassword("taina17"));
    EXPECT_NE(f->GetPasswword(), "taina17");
}

TEST_F(PasswordTest, RefusalsKeepTheFormOpen)
{
    // Each row stops at a different check: nothing typed, no confirmation, and a confirmation that
    // differs.
    struct Case
    {
        const char *first, *second, *error;
    } cases[] = {
        {"", "", "Introduceti parola"},
        {"noua", "", "Confirmati parola"},
        {"noua", "nou", "Reconfirmati parola"},
    };
    for (const Case &c : cases)
    {
        String shown;
        const int r = Run(true, "5", [&](TFrmPassword &d) {
            EXPECT_TRUE(d.P2->Visible());
            h.SetText(d.oEdPassw1, c.first);
            h.SetText(d.oEdPassw2, c.second);
            // Must come before the click, because the click itself opens the message and waits for
            // its answer.
            ExpectError(shown);
            h.Click(d.oBtOk);
            // mrNone keeps the modal loop running, so the same dialog can be corrected and
            // accepted below.
            EXPECT_EQ(d.ModalResult(), mrNone) << c.error;
            h.SetText(d.oEdPassw1, "buna");
            h.SetText(d.oEdPassw2, "buna");
            h.Click(d.oBtOk);
        });
        EXPECT_EQ(shown, c.error);
        EXPECT_EQ(r, mrOk) << c.error;
        EXPECT_EQ(f->GetPasswword(), EncryptPassword("buna5")) << c.error;
    }
}

TEST_F(PasswordTest, TheSameTextWithAnotherExtraGivesAnotherStoredForm)
{
    // Returns a copy of the text, which is needed because the next Run destroys the dialog it came
    // from.
    auto stored = [&](const String &extra) {
        Run(true, extra, [&](TFrmPassword &d) {
            h.SetText(d.oEdPassw1, "aceeasi");
            h.SetText(d.oEdPassw2, "aceeasi");
            h.Click(d.oBtOk);
        });
        return f->GetPasswword();
    };
    EXPECT_NE(stored("1"), stored("2"));
}

TEST_F(PasswordTest, CancelEscapeAndClear)
{
    // A cancelled dialog reports "?", while the clear button gives an empty text with mrRetry, so
    // a caller can tell giving up from removing the password.
    struct Case
    {
        const char *what;
        int result;
        const char *passw;
    } cases[] = {{"cancel", mrCancel, "?"}, {"escape", mrCancel, "?"}, {"clear", mrRetry, ""}};
    for (const Case &c : cases)
    {
        const int r = Run(false, "", [&](TFrmPassword &d) {
            h.SetText(d.oEdPassw1, "x");
            // Wrapped in String so that the characters are compared; two plain char pointers would
            // be compared by address.
            if (String(c.what) == "cancel")
                h.Click(d.oBtCancel);
            else if (String(c.what) == "escape")
                h.Key(d.oEdPassw1, VK_ESCAPE);
            else
                h.Click(d.QlvTouchButton1);
        });
        EXPECT_EQ(r, c.result) << c.what;
        EXPECT_EQ(f->GetPasswword(), c.passw) << c.what;
    }
}
} // namespace
