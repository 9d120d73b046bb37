// The settings dialog of the label printers and the printer picker beside its port, through the headless
// driver; the settings file is the test's own "Defaults.Ini".
#include "printing/CEplZplPrn.h"
#include "printing/PrShared.h"

#include "../framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/os/RawPrint.h"
#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

// Runs the settings dialog and the printer picker with handlers that act as the user, then
// compares the controls with the values stored in "Defaults.Ini". Values are kept under a section
// made of the printer language, the list and its version, and each fixture test starts without the
// file. Handlers are queued before the call that opens a form and are used in the order the forms
// come up. A result of mrOk stores the settings, mrCancel does not. The last test calls the
// printer listing directly, without a form.
FORMS_TEST_ENVIRONMENT;

namespace {

using platform::testing::Harness;

struct Settings : ::testing::Test
{
    Harness h;
    void SetUp() override { QFile::remove(ProgramFolder() + "Defaults.Ini"); }
    // The list and version are set after construction, so the form can load its stored values only
    // later, when it is shown. The defaults 7 and 2 give the section "ZPL2_7_2" or "EPL2_7_2".
    std::unique_ptr<TEEpl2Prn> Dialog(TTipImprimanta lang, int id = 7, int ver = 2)
    {
        std::unique_ptr<TEEpl2Prn> d(NewForm<TEEpl2Prn>(nullptr, lang));
        d->ListID = id;
        d->ListVer = ver;
        return d;
    }
    static String Stored(const String& section, const String& key)
    {
        // Reads the file and not the dialog, so it works while a form is open and after it is
        // gone. A key that was never written comes back empty.
        return ReadDefaultValue(section, key, "Defaults.Ini");
    }
};

TEST_F(Settings, EachPrinterLanguageKeepsItsOwnSetOfTheList)
{
    auto z = Dialog(tiZPL2);
    EXPECT_EQ(z->Caption(), "Listare la imprimanta ZPL2");
    EXPECT_FALSE(z->PTipGap->Visible());
    EXPECT_EQ(z->Section(), "ZPL2_7_2");
    // The checks inside the handler run once the dialog has loaded its values, so LPT1 is the
    // default port for a section that does not exist yet.
    h.ExpectModal([&](TCustomForm&) {
        EXPECT_EQ(z->LPT->Text(), "LPT1");
        h.SetText(z->LPT, "/dev/usb/lp0");
        z->SRanduri->SetValue(3);
        z->SMS->SetValue(4);
        z->SMD->SetValue(5);
        z->SDist->SetValue(6);
        z->GDirectie->SetItemIndex(1);
        h.Click(z->BOk);
    });
    EXPECT_EQ(z->ShowModal(), mrOk);
    // TipGap is stored as 0 even though its panel is hidden for ZPL2, so every save writes the
    // whole set.
    const std::pair<const char*, const char*> stored[] = {{"Port", "/dev/usb/lp0"}, {"Randuri", "3"}, {"Directie", "1"},
                                                          {"TipGap", "0"}, {"MS", "4"}, {"MD", "5"}, {"Distanta", "6"}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(Stored("ZPL2_7_2", key), value) << key;
    z.reset();

    auto e = Dialog(tiEPL2);
    EXPECT_EQ(e->Caption(), "Listare la imprimanta EPL2");
    EXPECT_TRUE(e->PTipGap->Visible());
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(e->LPT->Text(), "LPT1");
        // 1 and 0 are the defaults. The ZPL2 dialog stored 3 and 1 just before, so its values
        // would show here if the sections were mixed.
        EXPECT_EQ(e->SRanduri->Value(), 1);
        EXPECT_EQ(e->GDirectie->ItemIndex(), 0);
        e->GTipGap->SetItemIndex(1);
        // Closing by the modal result, without a click on the OK button, still stores the values.
        // Saving must therefore hang on the result and not on the button alone.
        f.SetModalResult(mrOk);
    });
    e->ShowModal();
    EXPECT_EQ(Stored("EPL2_7_2", "TipGap"), "1");
    EXPECT_EQ(Stored("EPL2_7_2", "Port"), "LPT1");
    EXPECT_EQ(Stored("ZPL2_7_2", "TipGap"), "0") << "the other language's set is left alone";
    e.reset();

    // another version of the same list starts from the defaults; the stored set comes back
    auto other = Dialog(tiZPL2, 7, 3);
    String port, otherPort;
    // These start at values that differ from the expected 3, 4 and 1, so a handler that never runs
    // cannot pass.
    int randuri = 0, ms = 0, directie = 0;
    h.ExpectModal([&](TCustomForm& f) { otherPort = other->LPT->Text(); f.SetModalResult(mrCancel); });
    other->ShowModal();
    other.reset();
    auto again = Dialog(tiZPL2);
    h.ExpectModal([&](TCustomForm& f) {
        port = again->LPT->Text();
        randuri = again->SRanduri->Value();
        ms = again->SMS->Value();
        directie = again->GDirectie->ItemIndex();
        f.SetModalResult(mrCancel);
    });
    again->ShowModal();
    EXPECT_EQ(otherPort, "LPT1");
    EXPECT_EQ(port, "/DEV/USB/LP0") << "the stored port is shown in capitals";
    EXPECT_EQ(randuri, 3);
    EXPECT_EQ(ms, 4);
    EXPECT_EQ(directie, 1);
    EXPECT_EQ(Stored("ZPL2_7_3", "Port"), "") << "a cancel stores nothing";
}

TEST_F(Settings, StoredValuesAreReadWithTheirDefaultsForBadOnes)
{
    // Written before the dialog exists, as a stored set would be. "com2" is shown as COM2, the
    // text "x" and the empty value both fall back to 1, and the valid 3 is kept.
    WriteDefaultValue("EPL2_7_2", "Port", "com2", "Defaults.Ini");
    WriteDefaultValue("EPL2_7_2", "Randuri", "x", "Defaults.Ini");
    WriteDefaultValue("EPL2_7_2", "MS", "", "Defaults.Ini");
    WriteDefaultValue("EPL2_7_2", "Distanta", "3", "Defaults.Ini");
    auto d = Dialog(tiEPL2);
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(d->LPT->Text(), "COM2");
        EXPECT_EQ(d->SRanduri->Value(), 1);
        EXPECT_EQ(d->SMS->Value(), 1);
        EXPECT_EQ(d->SDist->Value(), 3);
        f.SetModalResult(mrCancel);
    });
    d->ShowModal();
}

TEST_F(Settings, TheMarginPanelFollowsTheLabelsPerRowButItsValuesAreStoredAnyway)
{
    auto d = Dialog(tiZPL2);
    // Both start as the opposite of what is expected: with one label per row the panel must be
    // disabled and its labels no longer black.
    bool enabled = true;
    TColor colour = clBlack;
    h.ExpectModal([&](TCustomForm& f) {
        enabled = d->PRanduri->Enabled();
        colour = d->LMS->Font()->Color();
        // A value set from code is accepted although the panel is disabled, and mrOk stores it
        // like the others.
        d->SMD->SetValue(7);
        f.SetModalResult(mrOk);
    });
    d->ShowModal();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(colour, TColor(8421504));
    EXPECT_EQ(Stored("ZPL2_7_2", "MD"), "7");

    // The dialog is closed but still alive, and changing the number alone must switch the panel. 2
    // enables it and 1 disables it again, with the label colours following.
    d->SRanduri->SetValue(2);
    EXPECT_TRUE(d->PRanduri->Enabled());
    for (TLabel* l : {d->LMS, d->LMD, d->LDist})
        EXPECT_EQ(l->Font()->Color(), clBlack) << l->Name().toStdString();
    d->SRanduri->SetValue(1);
    EXPECT_FALSE(d->PRanduri->Enabled());
    EXPECT_EQ(d->LDist->Font()->Color(), TColor(8421504));
}

TEST_F(Settings, ABackwardRangeKeepsTheDialogOpenWithTheSettingsAlreadyStored)
{
    auto d = Dialog(tiZPL2);
    // Must be set before showing: it brings up the range panel and turns on the check of the
    // range.
    d->ListAll = true;
    // The upper limits are raised first so that the 7, 3 and 9 used below lie within them.
    d->SDeLa->SetMaxValue(10);
    d->sPanaLA->SetMaxValue(10);
    d->sPanaLA->SetValue(10);
    String message, storedMeanwhile;
    bool panel = false;
    // The three handlers queued here run within a single ShowModal: the dialog, the message over
    // it, and the dialog again once the message is closed.
    h.ExpectModal([&](TCustomForm&) {
        panel = d->pAll->Visible();
        d->SDeLa->SetValue(7);
        d->sPanaLA->SetValue(3);
        h.SetText(d->LPT, "/dev/usb/lp1");
        // The range runs from 7 to 3, so this click opens the message instead of closing the
        // dialog.
        h.Click(d->BOk);
    });
    h.ExpectModal([&](TCustomForm& f) {
        // The cast to a reference throws if a form other than the message comes up.
        auto& m = dynamic_cast<TMessageForm&>(f);
        message = m.MsgLAbel->Caption();
        // Read while the message is still open, which shows that the settings are written before
        // the range is checked.
        storedMeanwhile = Stored("ZPL2_7_2", "Port");
        h.Click(m.BtnOk);
    });
    bool stillOpen = false;
    h.ExpectModal([&](TCustomForm&) {
        stillOpen = d->Visible();
        // 7 to 9 is a forward range, so the second click closes the dialog and ShowModal returns
        // mrOk only now.
        d->sPanaLA->SetValue(9);
        h.Click(d->BOk);
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_TRUE(panel);
    EXPECT_EQ(message, "Intervalul pe care il listezi este incoerent");
    EXPECT_EQ(storedMeanwhile, "/dev/usb/lp1");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(d->SDeLa->Value(), 7);
    EXPECT_EQ(d->sPanaLA->Value(), 9);
    EXPECT_EQ(d->SDeLa->MaxValue(), 10);
    d.reset();

    // the same backward range is no fault when a single label is printed
    auto one = Dialog(tiZPL2);
    h.ExpectModal([&](TCustomForm& f) {
        one->SDeLa->SetValue(7);
        one->sPanaLA->SetValue(3);
        f.SetModalResult(mrOk);
    });
    EXPECT_EQ(one->ShowModal(), mrOk);
}

TEST_F(Settings, ARangeOfOneLabelIsNoFault)
{
    auto d = Dialog(tiEPL2);
    d->ListAll = true;
    d->SDeLa->SetMaxValue(10);
    d->sPanaLA->SetMaxValue(10);
    h.ExpectModal([&](TCustomForm&) {
        // Start and end may be equal, so only a start above the end counts as backward: 5 to 5
        // prints one label.
        d->SDeLa->SetValue(5);
        d->sPanaLA->SetValue(5);
        h.Click(d->BOk);
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    // Only the dialog was expected, and its handler has been used up.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(Settings, ThePickedPrinterBecomesThePort)
{
    auto d = Dialog(tiEPL2);
    String caption;
    bool listed = false;
    h.ExpectModal([&](TCustomForm& f) {
        auto& p = dynamic_cast<TESharedPrn&>(f);
        caption = p.Caption();
        // The global ESharedPrn points to the picker while it is open and must be null again after
        // it closes, as checked below.
        listed = ESharedPrn == &p;
        // The name is set as text, so it does not have to be among the printers installed on the
        // machine.
        p.Imprimante->SetText("Etichete_Depozit");
        h.Click(p.QlvNiceButton1);
    });
    // The handler is called on a settings dialog that is not shown. It returns after the picker
    // has closed, and the picked name keeps its case, unlike a port loaded from the file.
    d->BShPrnClick(d->BShPrn);
    EXPECT_EQ(caption, "Selecteaza imprimanta");
    EXPECT_TRUE(listed);
    EXPECT_EQ(d->LPT->Text(), "Etichete_Depozit");
    EXPECT_EQ(ESharedPrn, nullptr);

    h.ExpectModal([&](TCustomForm& f) {
        dynamic_cast<TESharedPrn&>(f).Imprimante->SetText("Alta");
        f.SetModalResult(mrCancel);
    });
    d->BShPrnClick(d->BShPrn);
    EXPECT_EQ(d->LPT->Text(), "Etichete_Depozit") << "a cancelled pick changes nothing";
}

TEST(SharedPrinters, TheListIsAppendedToAndEveryEntryIsAQueue)
{
    TStringList l;
    l.Add("ales inainte");
    GetPrinters(&l);
    // The machine may have no printers at all, so only the entry added above is certain. The loop
    // then starts at 1 to skip it and may have nothing to check.
    ASSERT_GE(l.Count(), 1);
    EXPECT_EQ(l.Strings(0), "ales inainte");
    for (int i = 1; i < l.Count(); ++i)
        EXPECT_EQ(platform::RawDestinationKindOf(l.Strings(i)), platform::RawDestinationKind::CupsQueue) << l.Strings(i).toStdString();
    // The number of printers found by the first call. The second call appends them again without
    // clearing or removing duplicates: with 3 queues the count goes from 4 to 7.
    const int once = l.Count() - 1;
    GetPrinters(&l);
    EXPECT_EQ(l.Count(), 1 + 2 * once);
}

}
