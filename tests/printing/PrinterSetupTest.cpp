// The printer setup of a list on declared printers: paper names, the paper kept across printers, what OK
// writes back and what cancel restores, the page drawing.
#include "printing/QlvPrintSet.h"

#include "../framework/controls/FormsTestEnv.h"
#include "DialogTestParts.h"
#include "lists/Lista.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/Printers.h"

#include "PrintQueue.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

FORMS_TEST_ENVIRONMENT;

namespace {

using platform::testing::Harness;

// Three file printers: one with A4 and A5, one with Letter and A4, a label printer with neither
struct PrinterSetup : ::testing::Test
{
    QTemporaryDir dir;
    Harness h;
    bool unattended = MsgDlgUnattended;
    // Also called by hand between the cases of one test, so it has to bring printers, paper, bin
    // and orientation back to the same start, whatever came before.
    void SetUp() override
    {
        MsgDlgUnattended = false;
        TPrinter::ClearFilePrinters();
        // Sizes are in tenths of a millimetre: 2100 by 2970 is 210 x 297 mm.
        Declare("Birou", {{"A4", DMPAPER_A4, 2100, 2970}, {"A5", DMPAPER_A5, 1480, 2100}},
                {{"Tava 1", DMBIN_UPPER}, {"Manual", DMBIN_MANUAL}});
        Declare("Depozit", {{"Letter", DMPAPER_LETTER, 2159, 2794}, {"A4", DMPAPER_A4, 2100, 2970}},
                {{"Automat", DMBIN_AUTO}});
        // a driver without names of its own: the table's name, or the size for a code outside the table
        Declare("Etichete", {{"", DMPAPER_A5, 1480, 2100}, {"", 300, 1050, 1480}, {"", 42, 2159, 3302}},
                {{"Rola", DMBIN_TRACTOR}});
        // The printer is selected first, as paper, bin and orientation are then set on the current
        // one.
        Printer()->SetPrinterIndex(Printer()->IndexOfPrinter("Birou"));
        Printer()->SetPaperSize(DMPAPER_A4);
        Printer()->SetPaperTray(DMBIN_UPPER);
        Printer()->SetOrientation(poPortrait);
    }
    void TearDown() override
    {
        TPrinter::ClearFilePrinters();
        MsgDlgUnattended = unattended;
    }
    // The papers and bins are attached by name, so the printer has to be declared before them.
    void Declare(const String& name, std::vector<TPaperInfo> papers, std::vector<TPaperBin> bins)
    {
        TPrinter::DeclareFilePrinter(name, dir.filePath(name + ".pdf"));
        TPrinter::DeclarePrinterPapers(name, papers, bins);
    }
    // The dialog keeps a bare pointer to the settings and writes into them on OK, so they must
    // outlive it.
    std::unique_ptr<TPrinterSetupDlg> Dialog(TPrintSetupSettings& s)
    {
        std::unique_ptr<TPrinterSetupDlg> d(NewForm<TPrinterSetupDlg>(Application));
        d->PSettings = &s;
        return d;
    }
    // Matches the printer, paper and bin that SetUp selects, so the dialog opens without a warning
    // unless a test changes one of them.
    static TPrintSetupSettings OnBirou()
    {
        TPrintSetupSettings s;
        s.PrinterName = "Birou";
        s.LeftMargin = 10, s.RightMargin = 10, s.TopMargin = 15, s.BottomMargin = 20;
        s.PaperSize = DMPAPER_A4;
        s.PaperTray = DMBIN_UPPER;
        return s;
    }
    // Setting the index from code does not raise the change event in the VCL, so the handler is
    // called by hand, as a user's choice would do.
    void Choose(TPrinterSetupDlg& d, const String& printer)
    {
        d.Imprimanta->SetItemIndex(d.Imprimanta->Items()->IndexOf(printer));
        d.ImprimantaChange(d.Imprimanta);
    }
    // the message shown next, answered with OK; its text
    void AnswerMessage(String* text)
    {
        // Each call queues an answer for one message. The text is filled in only when the message
        // appears, so the string must live until then.
        h.ExpectModal([this, text](TCustomForm& f) {
            auto& m = dynamic_cast<TMessageForm&>(f);
            *text = m.MsgLAbel->Caption();
            h.Click(m.BtnOk);
        });
    }
};

TEST_F(PrinterSetup, PaperNamesFallBackOnTheTableAndOnTheDriversSize)
{
    TPrintSetupSettings s = OnBirou();
    auto d = Dialog(s);
    h.ExpectModal([&](TCustomForm& f) {
        Choose(*d, "Etichete");
        // A5 has an entry in the table and takes its name from there. Code 300 has none, so 1050
        // by 1480 tenths becomes "105 x 148 mm". Code 42 is still in the table and gets its name,
        // not its size.
        EXPECT_EQ(Items(d->Hartie), (QStringList{"A5, 148 x 210 mm", "105 x 148 mm", "German Legal Fanfold, 8 1/2 x 13 in"}));
        EXPECT_EQ(Items(d->Sursa), QStringList{"Rola"});
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(d->Execute());
    // the table's sizes in millimetres, (1, 1) outside it
    struct Case { int code; TPoint mm; };
    // Covers both edges of the table: 42 is found, while 43, 0 and -1 give (1, 1). Inch sizes are
    // rounded to whole millimetres: 8 1/2 x 13 in is 215.9 x 330.2 mm, hence 216 x 330.
    for (const Case c : {Case{9, {210, 297}}, Case{0, {1, 1}}, Case{20, {105, 241}}, Case{42, {216, 330}},
                         Case{43, {1, 1}}, Case{-1, {1, 1}}})
        EXPECT_EQ(GetPaperSize(c.code), c.mm) << c.code;
}

// The paper is matched by its code and not by its place in the list: A4 is first on "Birou" but
// second on "Depozit".
TEST_F(PrinterSetup, APaperStaysChosenOnPrintersThatHaveIt)
{
    TPrintSetupSettings s = OnBirou();
    auto d = Dialog(s);
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(d->Imprimanta->Text(), "Birou");
        EXPECT_EQ(d->Hartie->Text(), "A4");
        Choose(*d, "Depozit");
        EXPECT_EQ(d->Hartie->Text(), "A4") << "the same paper on the other printer";
        EXPECT_EQ(d->SelectedPaperCode(), DMPAPER_A4);
        Choose(*d, "Etichete");
        EXPECT_EQ(d->Hartie->ItemIndex(), -1) << "no A4 there: nothing chosen";
        EXPECT_TRUE(d->PrinterChanged);
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(d->Execute());
}

// Both kinds of change are tried, another printer and a margin of 33. After the cancel the global
// printer is "Birou" again and the settings were never written.
TEST_F(PrinterSetup, CancelRestoresThePrinterAndLeavesTheSettings)
{
    TPrintSetupSettings s = OnBirou();
    const TPrintSetupSettings before = s;
    auto d = Dialog(s);
    h.ExpectModal([&](TCustomForm& f) {
        Choose(*d, "Depozit");
        d->Stanga->SetValue(33);
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(d->Execute());
    EXPECT_EQ(Printer()->PrinterName(), "Birou");
    EXPECT_EQ(s.PrinterName, before.PrinterName);
    EXPECT_EQ(s.LeftMargin, before.LeftMargin);
    EXPECT_FALSE(s.Modified);
}

// The check looks at the settings written back, while devPaper and devOrientation are what the
// global printer must hold afterwards. OK returns true even when nothing was changed; only
// Modified and PrinterChanged tell the difference.
TEST_F(PrinterSetup, OkWritesTheChoiceBackAndMarksItModified)
{
    struct Case
    {
        const char* name;
        std::function<void(TPrinterSetupDlg&)> change;
        std::function<void(const TPrintSetupSettings&)> check;
        int devPaper;
        TPrinterOrientation devOrientation;
        bool modified;
    };
    // Index 1 is A5 in the paper box of "Birou" and landscape in the orientation box. In the last
    // case A4 is kept because "Depozit" has it too, while the bin becomes the only one that
    // printer offers.
    const Case cases[] = {
        {"nothing", [](TPrinterSetupDlg&) {}, [](const TPrintSetupSettings&) {}, DMPAPER_A4, poPortrait, false},
        // only the margins: the device mode is left alone
        {"margins", [](TPrinterSetupDlg& d) { d.Sus->SetValue(5); d.Jos->SetValue(7); },
         [](const TPrintSetupSettings& s) { EXPECT_EQ(s.TopMargin, 5); EXPECT_EQ(s.BottomMargin, 7); EXPECT_EQ(s.LeftMargin, 10); },
         DMPAPER_A4, poPortrait, true},
        {"paper and orientation",
         [](TPrinterSetupDlg& d) { d.Hartie->SetItemIndex(1); d.Orientare->SetItemIndex(1); },
         [](const TPrintSetupSettings& s) { EXPECT_EQ(s.PaperSize, DMPAPER_A5); EXPECT_TRUE(s.Landscape); },
         DMPAPER_A5, poLandscape, true},
        {"printer", [this](TPrinterSetupDlg& d) { Choose(d, "Depozit"); },
         [](const TPrintSetupSettings& s) { EXPECT_EQ(s.PrinterName, "Depozit"); EXPECT_EQ(s.PaperTray, DMBIN_AUTO); },
         DMPAPER_A4, poPortrait, true},
    };
    for (const Case& c : cases) {
        // The test framework runs SetUp once per test, not per case. Without this call the A5 and
        // landscape of one case would be the starting point of the next.
        SetUp();
        TPrintSetupSettings s = OnBirou();
        auto d = Dialog(s);
        h.ExpectModal([&](TCustomForm& f) {
            // Changed while the dialog is open, after its boxes have been filled from the
            // settings.
            c.change(*d);
            h.Click(d->BOK);
            (void)f;
        });
        EXPECT_TRUE(d->Execute()) << c.name;
        c.check(s);
        EXPECT_EQ(s.Modified, c.modified) << c.name;
        EXPECT_EQ(d->PrinterChanged, c.modified) << c.name;
        EXPECT_EQ(Printer()->PaperSize(), c.devPaper) << c.name;
        EXPECT_EQ(Printer()->Orientation(), c.devOrientation) << c.name;
    }
}

TEST_F(PrinterSetup, ThePagePrintersSetupCommandRunsTheDialogOnItsSettings)
{
    TPrintSetupSettings s = OnBirou();
    bool changed = false;
    h.ExpectModal([&](TCustomForm& f) {
        auto& d = dynamic_cast<TPrinterSetupDlg&>(f);
        d.Stanga->SetValue(25);
        h.Click(d.BOK);
    });
    EXPECT_TRUE(ExecutePrinterSetup(s, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(s.LeftMargin, 25);
    h.ExpectModal([&](TCustomForm& f) { f.SetModalResult(mrCancel); });
    // The flag is still true from the first call, so the false checked next shows that a cancelled
    // run resets it.
    EXPECT_FALSE(ExecutePrinterSetup(s, changed));
    EXPECT_FALSE(changed);
}

// "Birou" has neither Letter nor a cassette bin, so each gets a warning of its own, the paper
// first. Both appear before the dialog does, which is why their answers are queued ahead of its
// handler.
TEST_F(PrinterSetup, SettingsPaperOrBinTheDriverLacksAreWarnedAndTheFirstIsChosen)
{
    TPrintSetupSettings s = OnBirou();
    s.PaperSize = DMPAPER_LETTER;
    s.PaperTray = DMBIN_CASSETTE;
    auto d = Dialog(s);
    String paper, bin;
    AnswerMessage(&paper);
    AnswerMessage(&bin);
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(d->Hartie->ItemIndex(), 0);
        EXPECT_EQ(d->Sursa->ItemIndex(), 0);
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(d->Execute());
    EXPECT_TRUE(paper.contains("Verifica FORMAt HARTIE !")) << paper.toStdString();
    EXPECT_TRUE(bin.contains("Verifica  SURSA HARTIE !")) << bin.toStdString();
}

// Here the data flows from the global printer into the settings: "Birou", A4 and the upper bin
// give way to "Depozit", Letter and the automatic bin. What the settings say about margins and
// orientation stays.
TEST_F(PrinterSetup, HiddenExecuteTakesPrinterPaperAndBinAndKeepsMarginsAndOrientation)
{
    Printer()->SetPrinterIndex(Printer()->IndexOfPrinter("Depozit"));
    Printer()->SetPaperSize(DMPAPER_LETTER);
    Printer()->SetPaperTray(DMBIN_AUTO);
    TPrintSetupSettings s = OnBirou();
    s.Landscape = true;
    auto d = Dialog(s);
    EXPECT_TRUE(d->HiddenExecute());
    EXPECT_TRUE(h.ModalHistory().empty()) << "nothing shown";
    EXPECT_EQ(s.PrinterName, "Depozit");
    EXPECT_EQ(s.PaperSize, DMPAPER_LETTER);
    EXPECT_EQ(s.PaperTray, DMBIN_AUTO);
    EXPECT_EQ(s.LeftMargin, 10);
    EXPECT_EQ(s.BottomMargin, 20);
    EXPECT_TRUE(s.Landscape);
    EXPECT_TRUE(s.Modified);
}

TEST_F(PrinterSetup, WithoutPrintersTheSetupStopsAfterItsMessage)
{
    if (testsupport::RerunWithoutPrintServer())
        return;
    TPrinter::ClearFilePrinters();
    ASSERT_TRUE(Printer()->Printers().empty());
    TPrintSetupSettings s = OnBirou();
    auto d = Dialog(s);
    String text;
    // Only the message gets a handler, since the exception comes before the dialog could open.
    AnswerMessage(&text);
    EXPECT_THROW(d->Execute(), EPrinter);
    EXPECT_TRUE(text.contains("Lista de imprimante WINDOWS e GOALA!")) << text.toStdString();
}

TEST_F(PrinterSetup, ALandscapePageLiesWithItsLongSideAcrossTheBox)
{
    TPrintSetupSettings s = OnBirou();
    s.Landscape = true;
    s.LeftMargin = s.RightMargin = s.TopMargin = s.BottomMargin = 0;
    auto d = Dialog(s);
    QImage img;
    h.ExpectModal([&](TCustomForm& f) {
        img = h.Grab(d->Aspect);
        f.SetModalResult(mrCancel);
    });
    d->Execute();
    ASSERT_FALSE(img.isNull());
    // The 297 mm side is fitted to the box width less 15 pixels. A box 312 pixels wide would give
    // a scale of 1, with a page 297 pixels across and 210 high.
    EXPECT_DOUBLE_EQ(d->Scale, (d->Aspect->Width() - 15) / 297.0);
    // the page's grey band along the middle row spans the box less 15 pixels
    const int y = img.height() / 2;
    // Looks for the first and last pixel that differ from the corner, which serves as the
    // background colour. Both ends belong to the page, hence the + 1 in the width.
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        if (h.Pixel(img, x, y) != h.Pixel(img, 0, 0)) {
            if (first < 0)
                first = x;
            last = x;
        }
    EXPECT_EQ(last - first + 1, d->Aspect->Width() - 15);
    int top = -1, bottom = -1;
    // The same search down the middle column, now against that column's top pixel.
    const int x = img.width() / 2;
    for (int yy = 0; yy < img.height(); ++yy)
        if (h.Pixel(img, x, yy) != h.Pixel(img, x, 0)) {
            if (top < 0)
                top = yy;
            bottom = yy;
        }
    EXPECT_EQ(bottom - top + 1, int(Round(210 * d->Scale))) << "the short side upright";
}

// The form is grabbed while it is open and compared after it has closed. The picture shows the
// settings from OnBirou and the printers declared in SetUp, so a change to either can make it
// differ.
TEST_F(PrinterSetup, Picture)
{
    TPrintSetupSettings s = OnBirou();
    auto d = Dialog(s);
    QImage img;
    h.ExpectModal([&](TCustomForm& f) {
        img = h.Grab(&f);
        f.SetModalResult(mrCancel);
    });
    d->Execute();
    String why;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/PrinterSetupDlg.png", &why)) << why.toStdString();
}

}
