// The print dialog of lists and documents through the headless driver: the page range, the document
// copies in colour, touch mode, the save question of a modified document list, the configuration run, and a
// silent print that fails.
#include "tests/framework/data/DataFixture.h"

#include "printing/MPrintDialog.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvListeDoc.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "session/cContCon.h"

#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/Printers.h"

#include "PrintQueue.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

using platform::testing::Harness;

// A computed list as the dialog sees it, its configuration saves counted
class TListaProba : public TQlvLista
{
public:
    // The document flag lives on the form, not on the list, and it is what the dialog's
    // document-only controls follow in the tests below. The grid is built on the form, so the form
    // has to exist first.
    TListaProba(bool document)
    {
        FDisplayName = "Vanzari pe clienti";
        lstPrint = true;
        lstSave = true;
        // Differs from 1, so a run that reports 2 copies shows that the count came from the list.
        Copies = 2;
        FForm = new TListaForm(nullptr);
        FForm->IsDocument = document;
        FForm->Lista = this;
        FForm->Titlu = "Factura 12";
        FGrid = new TQlvLGrid(FForm);
    }
    // Only records the path and leaves the grid's Modified flag as it was, so the tests can count
    // the saves.
    void SaveConfig(const String& Cale) override { saved.push_back(Cale); }
    std::vector<String> saved;
};

// Runs the dialog without a real print job: the OnPrint hook set in Dialog() takes down what would
// have been printed. Execute blocks in the modal loop, so a test queues its ExpectModal handlers
// first and checks the results afterwards. The global switches are kept in SetUp and put back in
// TearDown, because the tests change them.
class ListPrintDialog : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        desk = Quelvar_DeskTopApp;
        unattended = MsgDlgUnattended;
        touch = TouchScreenMode;
        // Lets message boxes open as real modal forms, which a queued handler can then read and
        // answer.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        // The hook captures this fixture but is static, so it has to be cleared before the fixture
        // goes away.
        TMPrintDialog::OnPrint = nullptr;
        TouchScreenMode = touch;
        MsgDlgUnattended = unattended;
        Quelvar_DeskTopApp = desk;
        // The constants were built on conn, so they are released before the base fixture takes its
        // part down.
        k.reset();
        DataFixture::TearDown();
    }
    // Writes the constant and the working year and month first, then builds the constants object
    // on the same connection. Qlv_TestViews is on only during that construction and gets its
    // earlier value back. The object stays owned by k, so a second call destroys the one handed
    // out before.
    TKConst* Constants(const String& redGreen)
    {
        ScrieConstanta(conn, 9101, "RedGreenCopies", redGreen);
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        return k.get();
    }
    // the dialog on the list, the page printer's work watched: pages as the layout would give them
    std::unique_ptr<TMPrintDialog> Dialog(TQlvLista& l, int pages = 1, TKConst* kc = nullptr)
    {
        // Takes the values from the boxes at the moment of printing, after their limits have been
        // applied. The returned printOk stands for the outcome of the print run, which lets a test
        // simulate a failure.
        TMPrintDialog::OnPrint = [this](TMPrintDialog& d, bool shown) {
            runs.push_back({d.StartPage->Value(), d.EndPage->Value(), d.Exemplare->Value(), shown});
            return printOk;
        };
        std::unique_ptr<TMPrintDialog> d(NewForm<TMPrintDialog>(nullptr, conn, kc));
        d->SetLista(&l);
        // Only the number of entries counts here: 12 entries make the dialog open on pages 1 to
        // 12.
        d->DocPrint()->Pages.assign(std::size_t(pages), 0);
        return d;
    }
    // One call of the OnPrint hook. The flag shown is true for a run from the visible dialog and
    // false for a silent one.
    struct Run { int from, to, copies; bool shown; };
    TQlvSQLConnection* conn = nullptr;
    std::unique_ptr<TKConst> k;
    Harness h;
    std::vector<Run> runs;
    bool printOk = true;
    bool desk = false, unattended = false, touch = false;
};

// Follows the last-page box through 12, 5 and 8. A first page of 8 above a last page of 5 would
// leave an empty range, so the last page is raised to 8 and so is its minimum; the 3 typed
// afterwards is therefore pulled back to 8. The run then gets pages 8 to 8.
TEST_F(ListPrintDialog, TwelvePagesOfferTheWholeRangeAndTheLastPageFollowsTheFirst)
{
    TListaProba l(false);
    auto d = Dialog(l, 12);
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_EQ(d->StartPage->Value(), 1);
        EXPECT_EQ(d->EndPage->Value(), 12);
        EXPECT_EQ(d->Exemplare->Value(), 2) << "the list's copies";
        EXPECT_TRUE(d->EvenPages->Checked());
        EXPECT_TRUE(d->OddPages->Checked());
        // Text typed into the box is limited at once: 15 becomes 12, the number of pages.
        h.SetText(d->EndPage, "15");
        EXPECT_EQ(d->EndPage->Value(), 12) << "beyond the maximum";
        h.SetText(d->EndPage, "5");
        h.SetText(d->StartPage, "8");
        EXPECT_EQ(d->EndPage->Value(), 8) << "the last page moves up to the first";
        EXPECT_EQ(d->EndPage->MinValue(), 8);
        h.SetText(d->EndPage, "3");
        EXPECT_EQ(d->EndPage->Value(), 8) << "not below the first page";
        h.Click(d->OKButton);
        (void)f;
    });
    EXPECT_TRUE(d->Execute(false));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].from, 8);
    EXPECT_EQ(runs[0].to, 8);
    EXPECT_EQ(runs[0].copies, 2);
    EXPECT_TRUE(runs[0].shown);
    EXPECT_FALSE(l.SeExporta) << "reset once the dialog is done";
}

// The other direction: with pages 6 to 10, typing 4 as the last page pulls the first page down to
// 4 and makes 4 its maximum. The 4 is accepted at all because a first page of 6 below a last page
// of 12 had not raised the last page's minimum; that happens only when the first page passes the
// last.
TEST_F(ListPrintDialog, LoweringTheLastPageBelowTheFirstLowersTheFirst)
{
    TListaProba l(false);
    auto d = Dialog(l, 12);
    h.ExpectModal([&](TCustomForm& f) {
        h.SetText(d->StartPage, "6");
        h.SetText(d->EndPage, "10");
        EXPECT_EQ(d->StartPage->MaxValue(), 12) << "a last page above the first changes nothing";
        h.SetText(d->EndPage, "4");
        EXPECT_EQ(d->StartPage->Value(), 4);
        EXPECT_EQ(d->StartPage->MaxValue(), 4);
        // Cancelling must not reach the OnPrint hook, which is why runs stays empty.
        f.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(d->Execute(false));
    EXPECT_TRUE(runs.empty());
}

TEST_F(ListPrintDialog, RedGreenCopiesAndConfigurationOnlyForDocuments)
{
    TKConst* kc = Constants("1");
    struct Case { bool document; bool panel, checked, config; };
    // Both rounds use the same constants with the value "1", so the document flag alone makes the
    // difference between them.
    for (const Case c : {Case{true, true, true, true}, Case{false, false, false, false}}) {
        TListaProba l(c.document);
        auto d = Dialog(l, 3, kc);
        h.ExpectModal([&](TCustomForm& f) {
            EXPECT_EQ(d->PRedGreen->Visible(), c.panel) << c.document;
            EXPECT_EQ(d->BCfgDoc->Visible(), c.config) << c.document;
            if (c.document) {
                EXPECT_TRUE(d->RedGreen->Checked());
                // The page printer has the tick before anyone clicks, and the click that clears
                // the box clears its flag as well.
                EXPECT_TRUE(d->DocPrint()->RedGreenChecked);
                h.Click(d->RedGreen);
                EXPECT_FALSE(d->DocPrint()->RedGreenChecked);
            }
            f.SetModalResult(mrCancel);
        });
        d->Execute(false);
    }
}

TEST_F(ListPrintDialog, TouchModeShowsOnlyTheFourLargeButtons)
{
    TListaProba l(false);
    for (const bool touchMode : {true, false}) {
        // Set before the dialog is built, so that each round gets a new dialog in its own mode.
        TouchScreenMode = touchMode;
        auto d = Dialog(l, 2);
        h.ExpectModal([&](TCustomForm& f) {
            EXPECT_EQ(d->PTouchMode->Visible(), touchMode);
            EXPECT_EQ(d->PKeypadMode->Visible(), !touchMode);
            if (touchMode)
                h.Click(d->TListare);
            else
                f.SetModalResult(mrCancel);
        });
        EXPECT_EQ(d->Execute(false), touchMode) << "the large print button prints";
    }
    // One run for two rounds: the touch round prints through its large button, the other is
    // cancelled.
    EXPECT_EQ(runs.size(), 1u);
}

// A "no" drops the changes: nothing is saved and the Modified flag is cleared. A "yes" saves once
// and the flag stays set, as the test list's SaveConfig does not clear it.
TEST_F(ListPrintDialog, CancellingAModifiedDocumentListAsksWhetherToSave)
{
    // The question is put only in the desktop program; the next test shows what happens outside
    // it.
    Quelvar_DeskTopApp = true;
    struct Case { TModalResult answer; bool saved; bool modified; };
    for (const Case c : {Case{mrNo, false, false}, Case{mrYes, true, true}}) {
        TListaProba l(true);
        l.FGrid->Modified = true;
        auto d = Dialog(l, 1);
        String question;
        // Handlers are used up in the order they are queued: this one cancels the dialog, the next
        // one answers the question that the cancel brings up.
        h.ExpectModal([&](TCustomForm& f) { f.SetModalResult(mrCancel); });
        h.ExpectModal([&](TCustomForm& f) {
            auto& m = dynamic_cast<TMessageForm&>(f);
            question = m.MsgLAbel->Caption();
            h.Click(c.answer == mrNo ? m.BtnNu : m.BtnDa);
        });
        EXPECT_FALSE(d->Execute(false));
        EXPECT_TRUE(question.contains("Proprietatile documentului au fost modificate.")) << question.toStdString();
        EXPECT_EQ(l.saved.size(), c.saved ? 1u : 0u) << c.answer;
        EXPECT_EQ(l.FGrid->Modified, c.modified) << c.answer;
    }
    // a plain list is not asked
    TListaProba plain(false);
    // Modified is set here too, so only the missing document flag can explain that no question
    // comes and the flag survives.
    plain.FGrid->Modified = true;
    auto d = Dialog(plain, 1);
    h.ExpectModal([&](TCustomForm& f) { f.SetModalResult(mrCancel); });
    d->Execute(false);
    EXPECT_TRUE(plain.saved.empty());
    EXPECT_TRUE(plain.FGrid->Modified);
}

// Only the dialog has a handler, since no question form opens. The effect is that of "no" in the
// test above: no save, and the Modified flag cleared.
TEST_F(ListPrintDialog, WithoutTheDesktopTheSaveQuestionIsAnsweredNo)
{
    Quelvar_DeskTopApp = false;
    TListaProba l(true);
    l.FGrid->Modified = true;
    auto d = Dialog(l, 1);
    h.ExpectModal([&](TCustomForm& f) { f.SetModalResult(mrCancel); });
    d->Execute(false);
    EXPECT_TRUE(l.saved.empty());
    EXPECT_FALSE(l.FGrid->Modified);
}

TEST_F(ListPrintDialog, ConfigurationNeverPrintsAndHidesMailAndExport)
{
    TListaProba l(false);
    // Both rounds share one list, so the single save counted at the end belongs to the OK round
    // and the cancelled round added none.
    for (const TModalResult r : {mrOk, mrCancel}) {
        auto d = Dialog(l, 4);
        h.ExpectModal([&](TCustomForm& f) {
            EXPECT_FALSE(d->bMail->Visible());
            EXPECT_FALSE(d->bExport->Visible());
            EXPECT_TRUE(d->BSms->Visible());
            f.SetModalResult(r);
        });
        EXPECT_EQ(d->ExecuteForConfig(), r == mrOk);
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(l.saved.size(), 1u) << "saved when confirmed";
}

// No modal handler is queued: both calls have to return false before a form opens, which the empty
// modal history confirms.
TEST_F(ListPrintDialog, WithoutThePrintRightNothingIsShown)
{
    Quelvar_DeskTopApp = false;
    TListaProba l(false);
    l.lstPrint = false;
    auto d = Dialog(l, 4);
    EXPECT_FALSE(d->Execute(false));
    EXPECT_FALSE(d->ExecuteForConfig());
    EXPECT_TRUE(h.ModalHistory().empty());
}

// Filling the box with the list's 2 copies must not count as a change, while typing 3 writes to
// the list at once. The cancel that follows does not take it back.
TEST_F(ListPrintDialog, CopiesTypedGoToTheListAndMarkItModified)
{
    TListaProba l(false);
    auto d = Dialog(l, 1);
    h.ExpectModal([&](TCustomForm& f) {
        EXPECT_FALSE(l.FGrid->Modified) << "filling the box changes nothing";
        h.SetText(d->Exemplare, "3");
        f.SetModalResult(mrCancel);
    });
    d->Execute(false);
    EXPECT_EQ(l.Copies, 3);
    EXPECT_TRUE(l.FGrid->Modified);
}

// Without a form to choose in, the range is all the pages, 1 to 5, and the copies are the list's
// 2. The second call has the hook return false, and that must come out as the result.
TEST_F(ListPrintDialog, ASilentPrintPrintsEveryPageInTheListsCopies)
{
    TListaProba l(false);
    auto d = Dialog(l, 5);
    EXPECT_TRUE(d->ExecuteForPrinting());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].from, 1);
    EXPECT_EQ(runs[0].to, 5);
    EXPECT_EQ(runs[0].copies, 2);
    EXPECT_FALSE(runs[0].shown);
    EXPECT_TRUE(h.ModalHistory().empty());
    printOk = false;
    EXPECT_FALSE(d->ExecuteForPrinting()) << "a failed run is not reported as done";
}

// The page printer itself on a machine without printers: the run fails and the list keeps why
TEST_F(ListPrintDialog, ASilentPrintWithoutAPrinterFailsAndTheListKeepsTheError)
{
    // When this returns true, the rest of the body is not run in this process. What follows holds
    // only where no printer is listed, hence the assertion before the print.
    if (testsupport::RerunWithoutPrintServer())
        return;
    Quelvar_DeskTopApp = false;
    ASSERT_TRUE(Printer()->Printers().empty());
    TListaProba l(false);
    // Built directly and not through Dialog(), which would install the OnPrint hook and keep the
    // real page printer from running.
    std::unique_ptr<TMPrintDialog> d(NewForm<TMPrintDialog>(nullptr, conn));
    d->SetLista(&l);
    EXPECT_FALSE(d->ExecuteForPrinting());
    EXPECT_TRUE(l.ErrMessages.contains("Nu poti lista la imprimanta aleasa pentru acest document")) << l.ErrMessages.toStdString();
    EXPECT_TRUE(h.ModalHistory().empty());
}

TEST_F(ListPrintDialog, APreviewClosedWithOkPrints)
{
    TListaProba l(false);
    int previews = 0;
    bool answer = true;
    // The preview form is a static hook shared with other tests. The replacement captures locals
    // of this test, so the earlier one has to be back before the test ends.
    const auto preview = TMPrintDialog::RunPreviewForm;
    TMPrintDialog::RunPreviewForm = [&](TMPrintDialog&, TDocPrint&) { ++previews; return answer; };
    auto d = Dialog(l, 3);
    // Nothing else closes the dialog: the preview's true result both ends it and prints.
    // ExecutePreview later passes the hook's false on, and the count of runs stays at 1.
    h.ExpectModal([&](TCustomForm&) { h.Click(d->BPreview); });
    EXPECT_TRUE(d->Execute(false));
    EXPECT_EQ(runs.size(), 1u);
    answer = false;
    EXPECT_FALSE(d->ExecutePreview()) << "the preview alone prints nothing";
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(runs.size(), 1u);
    TMPrintDialog::RunPreviewForm = preview;
}

// The version goes in the upper 16 bits and the id in the lower 16: version 3 and id 495 give 3 *
// 65536 + 495 = 197103.
TEST_F(ListPrintDialog, TheMailFormGetsTheListsIdAndVersionInOneNumber)
{
    TListaProba l(false);
    auto d = Dialog(l, 1);
    d->CodDocSursa = 77;
    d->TipDocSursa = 5;
    int32_t id = 0, cod = 0, tip = 0;
    TMPrintDialog* whileShown = nullptr;
    const auto mailForm = TMPrintDialog::ShowFrmMail;
    TMPrintDialog::ShowFrmMail = [&](TMPrintDialog&, int32_t i, int32_t c, int32_t t) {
        id = i, cod = c, tip = t;
        // The global points to the dialog while the mail form is up and is null again afterwards.
        whileShown = MPrintDialog;
    };
    l.FID = 495;
    l.FVer = 3;
    d->bMailClick(nullptr);
    EXPECT_EQ(id, 3 * 65536 + 495);
    EXPECT_EQ(cod, 77);
    EXPECT_EQ(tip, 5);
    EXPECT_EQ(whileShown, d.get());
    EXPECT_EQ(MPrintDialog, nullptr);
    // An id of 65536 would spill into the version's bits, and a version of 65536 would need 65536
    // * 65536, more than the 32-bit number holds. Both must throw instead of passing on a wrong
    // number.
    for (const auto &[fid, ver] : {std::pair<int64_t, int64_t>{65536, 1}, {12, 65536}}) {
        l.FID = fid;
        l.FVer = ver;
        EXPECT_THROW(d->bMailClick(nullptr), ERangeError) << fid << "/" << ver;
    }
    TMPrintDialog::ShowFrmMail = mailForm;
}

// The designer hook for the two printer languages returns nothing, so those commands report true
// once it has run. Label printing passes on the designer's own answer, and gives false when no
// designer is set. None of these commands goes through OnPrint.
TEST_F(ListPrintDialog, LabelCommandsHandTheListToTheDesignerOfTheirPrinterLanguage)
{
    TListaProba l(false);
    auto d = Dialog(l, 1);
    std::vector<TTipImprimanta> languages;
    TMPrintDialog::ShowEZPL2 = [&](TMPrintDialog&, TQlvLista* lista, TTipImprimanta t) {
        EXPECT_EQ(lista, &l);
        languages.push_back(t);
    };
    EXPECT_TRUE(d->ExecuteForPrintingEPL2());
    EXPECT_TRUE(d->ExecuteForPrintingZPL2());
    EXPECT_EQ(languages, (std::vector<TTipImprimanta>{tiEPL2, tiZPL2}));
    // labels on the system's printers: printed or not, as the designer says
    const auto designer = TMPrintDialog::ShowEEtichete;
    for (const bool printed : {true, false}) {
        TMPrintDialog::ShowEEtichete = [&](TMPrintDialog&, TQlvLista* lista) { return lista == &l && printed; };
        EXPECT_EQ(d->ExecuteForLabelPrinting(), printed);
    }
    TMPrintDialog::ShowEEtichete = nullptr;
    EXPECT_FALSE(d->ExecuteForLabelPrinting()) << "no designer, no labels";
    TMPrintDialog::ShowEEtichete = designer;
    TMPrintDialog::ShowEZPL2 = nullptr;
    EXPECT_TRUE(runs.empty());
}

// The document's window opens from within the open dialog, and the page printer is replaced
// afterwards. The 4 copies and the red-green tick entered before that must survive the
// replacement.
TEST_F(ListPrintDialog, ConfiguringTheDocumentShowsItsWindowAndRenewsThePagePrinter)
{
    struct Case { bool fromColSuplim; bool stillOpen; };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        TListaProba l(true);
        std::unique_ptr<TQlvListeDoc> frame(NewForm<TQlvListeDoc>(nullptr));
        l.FMDIFrame = frame.get();
        auto d = Dialog(l, 2);
        TDocPrint* before = nullptr;
        bool frameShown = false, open = false;
        int copies = 0;
        h.ExpectModal([&](TCustomForm& f) {
            before = d->DocPrint();
            h.SetText(d->Exemplare, "4");
            d->RedGreen->SetChecked(true);
            // Queued inside the outer handler and before the click, because the click does not
            // return until this inner window is closed.
            h.ExpectModal([&](TCustomForm& w) {
                frameShown = &w == frame.get();
                frame->FromColSuplim = c.fromColSuplim;
                w.SetModalResult(mrOk);
            });
            d->BCfgDocClick(d->BCfgDoc);
            // Read right after the click, since the cancel below overwrites the dialog's result.
            open = d->ModalResult() == mrNone;
            copies = l.Copies;
            f.SetModalResult(mrCancel);
        });
        d->Execute(false);
        EXPECT_TRUE(frameShown);
        EXPECT_EQ(open, c.stillOpen) << "a document left for its extra columns closes the dialog";
        EXPECT_NE(d->DocPrint(), before) << "a new page printer";
        EXPECT_TRUE(d->DocPrint()->RedGreenChecked);
        EXPECT_EQ(copies, 4);
    }
}

// The picture depends on the values set up here, namely a document list with 2 copies, 12 pages
// and the constant at "0". Changing one of them, or the test list's defaults, can make the
// comparison fail.
TEST_F(ListPrintDialog, Picture)
{
    TKConst* kc = Constants("0");
    TListaProba l(true);
    auto d = Dialog(l, 12, kc);
    QImage img;
    h.ExpectModal([&](TCustomForm& f) {
        img = h.Grab(&f);
        f.SetModalResult(mrCancel);
    });
    d->Execute(false);
    String why;
    EXPECT_TRUE(h.MatchGolden(img, String(TESTS_FIXTURES) + "/MPrintDialog.png", &why)) << why.toStdString();
}

}
