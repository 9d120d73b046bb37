// The print preview and the header/footer preview: page indicator, paging in step with the list's dataset,
// bands, zoom, page setup, keys, and the page as the page printer paints it.
#include "printing/QlvHFPrev.h"
#include "printing/QlvPrintDlg.h"
#include "printing/QlvPrintPrv.h"

#include "framework/data/QlvDataEnv.h"
#include "lists/Lista.h"
#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <memory>
#include <stdexcept>

namespace
{
using platform::testing::Harness;

// Checks the two preview windows by clicking their real buttons through the harness and reading
// back captions, enabled states, scroll positions and the dataset's current row. The base fixture
// skips the layout step: Layout makes the rows and writes pages and bands straight into the print
// document, then Open binds a form to both, so Layout has to come first. The derived fixture at
// the end does the opposite, letting InitPrinting lay out a real list on a file printer so that
// the painted page can be compared with a stored picture.
class PreviewNav : public ::testing::Test
{
protected:
    void SetUp() override
    {
        l = std::make_unique<TQlvLista>();
        l->lstPrint = true;
        l->Copies = 2;
        dp = std::make_unique<TDocPrint>();
        dp->FLista = l.get();
        // Height over width of an upright A4 sheet, about 1.414.
        dp->PageRatio = 297.0 / 210.0;
    }
    void Rows(int n)
    {
        auto *d = new TMemTable;
        d->FieldDefs().Add("NRCRT", ftInteger);
        d->CreateDataSet();
        // NRCRT equals the row's position from 1, which lets a test tell from Row() where a page
        // starts.
        for (int i = 1; i <= n; ++i)
            d->AppendRecord({Variant(i)});
        l->FDataSet = d;
    }
    // Pages of these row counts, in bands bands
    void Layout(std::vector<int32_t> pages, int bands)
    {
        // The row count is the sum of the pages: {10, 10, 7} makes 27 rows, with pages starting at
        // rows 1, 11 and 21.
        int n = 0;
        for (int p : pages)
            n += p;
        Rows(n);
        dp->Pages = std::move(pages);
        dp->Bands.clear();
        // Each band packs two 16-bit halves: the upper is 1000 and the lower runs 0, 3, 6 for
        // three bands.
        for (int b = 0; b < bands; ++b)
            dp->Bands.push_back((1000 << 16) | (b * 3));
    }
    // The document and the table are set before InitPreview, which works from them. The fixture
    // keeps ownership; callers get a plain pointer.
    template <class F>
    F *Open()
    {
        F *f = NewForm<F>(nullptr);
        forms.emplace_back(f);
        f->DocPrint = dp.get();
        f->Table = l->FDataSet;
        f->InitPreview();
        return f;
    }
    int Row() const { return l->FDataSet->FieldByName("NRCRT")->AsInteger(); }
    // Gives one digit a control, so a single comparison covers the whole button row. Taking the
    // shared base lets it serve both previews.
    static String Enabled(const TPreviewPages &p)
    {
        String s;
        for (TControl *c : {static_cast<TControl *>(p.FirstButton), static_cast<TControl *>(p.PrevButton),
                            static_cast<TControl *>(p.PageNR), static_cast<TControl *>(p.NextButton),
                            static_cast<TControl *>(p.LastButton), static_cast<TControl *>(p.PrevTButton),
                            static_cast<TControl *>(p.NextTButton)})
            s += c->Enabled() ? "1" : "0";
        return s;
    }
    Harness h;
    std::unique_ptr<TQlvLista> l;
    std::unique_ptr<TDocPrint> dp;
    // Last member, so the forms are destroyed before the document and the list they point to.
    std::vector<std::unique_ptr<TForm>> forms;
};

TEST_F(PreviewNav, OnePageOneBandLeavesEverythingDisabled)
{
    Layout({5}, 1);
    auto *f = Open<TPreviewForm>();
    EXPECT_EQ(f->PageNR->Caption(), "1/1");
    // first, previous, indicator, next, last, band back, band forward
    EXPECT_EQ(Enabled(*f), "0000000");
    // Comes from the list's Copies, set to 2 in SetUp.
    EXPECT_EQ(f->FCopyCnt, 2);
    EXPECT_EQ(f->ScaleFactor, 1.0);
    EXPECT_FALSE(f->ZoomMinus->Enabled());
    EXPECT_TRUE(f->ZoomPlus->Enabled());
}

TEST_F(PreviewNav, PagesMoveTheDatasetAndTheIndicatorNamesTheBand)
{
    Layout({10, 10, 7}, 3);
    auto *f = Open<TPreviewForm>();
    f->Show();
    // The letter appears only with several bands; the one-band list above shows a plain "1/1".
    EXPECT_EQ(f->PageNR->Caption(), "1A/3");
    // Page 1, band A: first, previous and band back are off, the other four on.
    EXPECT_EQ(Enabled(*f), "0011101");
    h.Click(f->NextButton);
    EXPECT_EQ(f->PageNR->Caption(), "2A/3");
    EXPECT_EQ(Row(), 11);
    EXPECT_EQ(Enabled(*f), "1111101") << "band back disabled on the first band";
    h.Click(f->NextTButton);
    EXPECT_EQ(f->PageNR->Caption(), "2B/3");
    h.Click(f->NextTButton);
    EXPECT_EQ(f->PageNR->Caption(), "2C/3");
    EXPECT_FALSE(f->NextTButton->Enabled());
    // the last page of 7 rows starts six rows before the last one
    h.Click(f->LastButton);
    EXPECT_EQ(f->PageNR->Caption(), "3C/3");
    EXPECT_EQ(Row(), 21);
    // Last page and last band: next, last and band forward are off, while band back is now on.
    EXPECT_EQ(Enabled(*f), "1110010");
    h.Click(f->PrevButton);
    EXPECT_EQ(Row(), 11);
    h.Click(f->PrevButton);
    EXPECT_EQ(Row(), 1);
    h.Click(f->LastButton);
    h.Click(f->FirstButton);
    // Jumping between pages keeps the band, so C stays from the earlier clicks.
    EXPECT_EQ(f->PageNR->Caption(), "1C/3");
    EXPECT_EQ(Row(), 1);
    EXPECT_EQ(l->FDataSet->GetBookmark(), f->FPageStart);
}

TEST_F(PreviewNav, HeaderFooterPreviewLeavesTheIndicatorWhenTheBandChanges)
{
    Layout({4, 4}, 2);
    auto *f = Open<THFPreviewForm>();
    f->Show();
    h.Click(f->NextButton);
    EXPECT_EQ(f->PageNR->Caption(), "2A/2");
    h.Click(f->NextTButton);
    // Bands count from 1, so the form did move to the second band although the caption still says
    // A.
    EXPECT_EQ(f->FBandNo, 2);
    EXPECT_EQ(f->PageNR->Caption(), "2A/2");
    EXPECT_TRUE(f->PrevTButton->Enabled());
    ASSERT_TRUE(f->PPreview);
    EXPECT_EQ(f->ScrollArea->Parent(), f->PPreview);
}

TEST_F(PreviewNav, ZoomRunsFromOneToThreeAndAHalfAndTheWholeWayBack)
{
    Layout({3}, 1);
    for (int hf = 0; hf < 2; ++hf)
    {
        TPreviewPages *p = hf ? static_cast<TPreviewPages *>(Open<THFPreviewForm>())
                              : static_cast<TPreviewPages *>(Open<TPreviewForm>());
        dynamic_cast<TForm *>(p)->Show();
        // Works out the expected page size with 20 pixels of margin that do not grow with the
        // zoom. For a print preview area of 420 by 520, 500/400 = 1.25 is below 1.414, so height
        // decides: 500 high and about 354 wide at scale 1, 1020 high and about 721 wide at scale
        // 2. The header/footer preview would take the width, 400, and be about 566 high. One pixel
        // of tolerance covers rounding.
        auto expectSize = [&](double scale)
        {
            const int aw = p->ScrollArea->Width(), ah = p->ScrollArea->Height();
            // the print preview fits the page into the area; the header/footer preview always fits its width
            const bool byHeight = !hf && double(ah - 20) / (aw - 20) < dp->PageRatio;
            const double w = byHeight ? (ah * scale - 20) / dp->PageRatio : aw * scale - 20;
            const double ht = byHeight ? ah * scale - 20 : w * dp->PageRatio;
            EXPECT_NEAR(p->PagePanel->Width(), w, 1) << scale;
            EXPECT_NEAR(p->PagePanel->Height(), ht, 1) << scale;
        };
        expectSize(1.0);
        h.Click(p->ReseteazaButton);
        EXPECT_EQ(p->ScaleFactor, 1.0) << "Auto at 1.0 changes nothing";
        EXPECT_FALSE(p->ZoomMinus->Enabled());
        // Steps of a half are exact in binary, so the scale can be compared with plain equality.
        for (double s : {1.5, 2.0, 2.5, 3.0, 3.5})
        {
            ASSERT_TRUE(p->ZoomPlus->Enabled());
            h.Click(p->ZoomPlus);
            EXPECT_EQ(p->ScaleFactor, s);
            expectSize(s);
        }
        EXPECT_FALSE(p->ZoomPlus->Enabled());
        EXPECT_TRUE(p->ZoomMinus->Enabled());
        for (double s : {3.0, 2.5, 2.0, 1.5, 1.0})
        {
            ASSERT_TRUE(p->ZoomMinus->Enabled());
            h.Click(p->ZoomMinus);
            EXPECT_EQ(p->ScaleFactor, s);
        }
        EXPECT_FALSE(p->ZoomMinus->Enabled());
        // Auto is tried again from 1.5, where it has something to undo: it must restore the size
        // as well as both zoom buttons.
        h.Click(p->ZoomPlus);
        h.Click(p->ReseteazaButton);
        EXPECT_EQ(p->ScaleFactor, 1.0);
        EXPECT_TRUE(p->ZoomPlus->Enabled());
        EXPECT_FALSE(p->ZoomMinus->Enabled());
        expectSize(1.0);
    }
}

TEST_F(PreviewNav, KeysScrollThePage)
{
    Layout({3}, 1);
    auto *f = Open<TPreviewForm>();
    f->Show();
    // Three clicks bring the scale to 2.5, making the page larger than its area so that there is
    // something to scroll.
    for (int i = 0; i < 3; ++i)
        h.Click(f->ZoomPlus);
    TScrollBox *a = f->ScrollArea;
    h.Key(a, VK_NEXT, {ssCtrl});
    const int bottom = a->ScrollPos().Y;
    EXPECT_GT(bottom, 0);
    // The furthest position is the content's height less the visible height.
    EXPECT_EQ(bottom, a->ContentSize().cy - a->ClientHeight());
    h.Key(a, VK_RIGHT);
    h.Key(a, VK_RIGHT);
    // An arrow key moves 10 pixels, so two presses give 20.
    EXPECT_EQ(a->ScrollPos().X, 20);
    h.Key(a, VK_HOME);
    EXPECT_EQ(a->ScrollPos(), TPoint(0, bottom)) << "Home goes to the left edge only";
    h.Key(a, VK_UP);
    EXPECT_EQ(a->ScrollPos().Y, bottom - 10);
    h.Key(a, VK_PRIOR, {ssCtrl});
    EXPECT_EQ(a->ScrollPos().Y, 0);
    h.Key(a, VK_END);
    // End is the counterpart of Home and goes to the right edge.
    EXPECT_EQ(a->ScrollPos().X, a->ContentSize().cx - a->ClientWidth());
}

TEST_F(PreviewNav, DisabledWindowLeavesItsPageButtonsUntilEnabledAgain)
{
    Layout({5, 5, 5}, 1);
    auto *f = Open<TPreviewForm>();
    f->Show();
    // The message is sent straight to the form, so its buttons still take clicks while it believes
    // itself disabled.
    f->Perform(WM_ENABLE, 0);
    EXPECT_FALSE(f->CanSetButtons);
    h.Click(f->NextButton);
    // Paging itself goes on working; just the button states stay as they were on page 1.
    EXPECT_EQ(f->FPageNo, 2);
    EXPECT_FALSE(f->FirstButton->Enabled()) << "not evaluated while disabled";
    // Enabling must also catch up on the button states at once, without waiting for another page
    // change.
    f->Perform(WM_ENABLE, 1);
    EXPECT_TRUE(f->CanSetButtons);
    EXPECT_TRUE(f->FirstButton->Enabled());
    // the header/footer preview ignores it
    auto *hf = Open<THFPreviewForm>();
    hf->Perform(WM_ENABLE, 0);
    EXPECT_TRUE(hf->CanSetButtons);
}

TEST_F(PreviewNav, FailedPageSetupStillRestoresPageBandAndPainting)
{
    Layout({5, 5}, 2);
    auto *f = Open<TPreviewForm>();
    f->Show();
    h.Click(f->NextButton);
    h.Click(f->NextTButton);
    // The handler upsets what PageSetup has to protect, moving the dataset to row 1 and the band
    // to 1, and then throws, so the restoring must also happen on the way out of an exception.
    f->OnPageSetup = [&]
    {
        EXPECT_TRUE(f->FPrinting);
        l->FDataSet->First();
        f->FBandNo = 1;
        throw std::runtime_error("setup failed");
    };
    EXPECT_THROW(f->PageSetup(), std::runtime_error);
    EXPECT_FALSE(f->FPrinting);
    EXPECT_EQ(f->FBandNo, 2);
    // Page 2 starts at row 6, after the five rows of page 1.
    EXPECT_EQ(Row(), 6);
    EXPECT_EQ(f->PageNR->Caption(), "2B/2");
}

TEST_F(PreviewNav, NoBandSaysThePaperIsTooSmallAndKeepsNavigationOff)
{
    Layout({5, 5}, 0);
    // Set just around the opening, because the message comes up while the form is being opened;
    // the answer has to be registered before that.
    Quelvar_DeskTopApp = true;
    bool told = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            told = true;
            m.SetModalResult(mrOk);
        });
    auto *f = Open<TPreviewForm>();
    Quelvar_DeskTopApp = false;
    EXPECT_TRUE(told);
    // Two pages would normally allow next and last, but without a band only the indicator stays
    // enabled.
    EXPECT_EQ(Enabled(*f), "0010000");
}

TEST_F(PreviewNav, PrintDialogsPreviewRunsItsPageSetupAndClosesOnExport)
{
    Layout({5, 5}, 1);
    l->lstExport = true;
    int setups = 0;
    // ShowPrintPreview does not return until its window closes, so all clicks are prepared here
    // beforehand.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *f = dynamic_cast<TPreviewForm *>(&m);
            // A failed assertion leaves only this lambda, not the test.
            ASSERT_TRUE(f);
            h.Click(f->NextButton);
            h.Click(f->BPrintSetup);
            EXPECT_EQ(f->FPageNo, 2) << "the page setup keeps the page";
            // The export's file dialog is answered with a refusal; the preview closes all the same
            // and the call returns false.
            h.ExpectCommonDialog([](TCommonDialog &) { return false; });
            h.Click(f->BExport);
        });
    EXPECT_FALSE(ShowPrintPreview(*dp, nullptr, [&] { ++setups; }));
    EXPECT_EQ(setups, 1);
}

TEST_F(PreviewNav, ExecuteReturnsPrintAndFollowsTheListsRights)
{
    Layout({5}, 1);
    // Made without Open, since Execute has to bind the table by itself, as the last check
    // confirms.
    auto *f = NewForm<TPreviewForm>(nullptr);
    forms.emplace_back(f);
    f->DocPrint = dp.get();
    l->lstExport = false;
    // Starts as true, so the later check fails if the handler never ran.
    bool exportEnabled = true;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            exportEnabled = f->BExport->Enabled();
            EXPECT_TRUE(f->BPrint->Enabled());
            h.Click(f->BPrint);
        });
    EXPECT_EQ(f->Execute(), mrOk);
    EXPECT_FALSE(exportEnabled);
    EXPECT_EQ(f->Table, l->FDataSet);
}

} // namespace

namespace
{
// A list of two columns and 80 rows with a header and a page footer, bound to the process's printer
class PreviewPicture : public PreviewNav
{
protected:
    void SetUp() override
    {
        PreviewNav::SetUp();
        // The grid used below belongs to the form, so the form comes first.
        l->CreateForm(false);
        auto *d = new TMemTable;
        d->FieldDefs().Add("NRCRT", ftInteger);
        d->FieldDefs().Add("DEN", ftString, 30);
        d->FieldDefs().Add("VAL", ftInteger);
        d->FieldDefs().Add("RowHeight", ftInteger);
        d->CreateDataSet();
        for (int i = 1; i <= 80; ++i)
            d->AppendRecord({Variant(i), Variant("Articol " + IntToStr(i)), Variant(i * 10), Variant(1)});
        l->FDataSet = d;
        TQlvLGrid *g = l->FGrid;
        for (auto [field, display, width] : {std::tuple{"DEN", "Denumire", 200}, {"VAL", "Valoare", 80}})
        {
            g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
            TQlvListColumn *c = g->FVisibleCols.back().get();
            c->SetFieldName(field);
            c->FDisplayName = display;
            c->SetWidth(width);
        }
        g->SetDataSet(d);
        g->InitColumns3(true);
        // The justified text is long on purpose: it must spill onto a continuation line for the
        // header to grow when painted.
        Text(hfListHeader, {"<al c><mf 14><sf b>Lista de proba", "<mf 9><sf><al j>Un antet justificat care se intinde pe "
                            "toata latimea paginii, trece de marginea din dreapta a foii si isi duce ultimele cuvinte pe un rand nou "
                            "de continuare"});
        Text(hfPageHeader, {"<al j>Antetul paginilor urmatoare, justificat si el, destul de lung cat sa treaca de "
                            "marginea din dreapta a paginii si sa isi poarte ultimele cuvinte pe randul de continuare"});
        Text(hfPageFooter, {"<al d>Pagina <&_pa> din <&_tp>"});
        TPrinter::ClearFilePrinters();
        TPrinter::DeclareFilePrinter("PDF 300", pdf.filePath("pagina.pdf"), 300);
        // Names the file printer declared just above, so the layout does not depend on the
        // printers installed on the machine.
        l->PrinterName = "PDF 300";
        l->PaperSize = DMPAPER_A4;
        l->LeftMargin = l->RightMargin = l->TopMargin = l->BottomMargin = 10;
        // The base SetUp wrote the list straight into FLista. It is cleared so that SetLista
        // attaches the list from an empty state.
        dp->FLista = nullptr;
        dp->SetLista(l.get());
        // Fills Pages from the actual rows, so the tests of this fixture do not call Layout.
        dp->InitPrinting(true);
    }
    void TearDown() override
    {
        // The printer is dropped while its temporary directory still exists; the directory goes
        // with the fixture's members, after TearDown.
        TPrinter::ClearFilePrinters();
        PreviewNav::TearDown();
    }
    QTemporaryDir pdf;
    // Parses the lines into the list's header or footer slot. It must run before InitPrinting,
    // which measures these texts.
    void Text(THFIndex a, const QStringList &text)
    {
        TStringList src;
        src.SetStringList(text);
        l->HFParsed[a]->ParseStrings(a, src);
    }
};

TEST_F(PreviewPicture, PagesAsPaintedAndHeadersThatDoNotGrow)
{
    ASSERT_TRUE(dp->CanPrint()) << dp->ErrorMessage.toStdString();
    ASSERT_EQ(dp->Pages.size(), 2u);
    // The heights as laid out, before any painting, kept to show that painting makes them larger.
    const auto heights = dp->HFHeights;
    auto *f = Open<TPreviewForm>();
    f->SetWindowState(wsNormal);
    // Fixed bounds and a normal window state give the page the same pixel size on each run, which
    // the stored picture needs.
    f->SetBounds(0, 0, 700, 900);
    f->Show();
    const QImage first = h.Grab(f->PagePanel);
    String msg;
    EXPECT_TRUE(h.MatchGolden(first, TESTS_FIXTURES "/preview-page1.png", &msg)) << msg.toStdString();
    // each painting of a page draws its header again: its continuation line counts once
    const int header = dp->HFHeights[hfListHeader];
    EXPECT_GT(header, heights[hfListHeader]);
    // A second painting must give the same picture and leave the height alone; adding the line
    // again would push the rows down.
    EXPECT_EQ(h.Grab(f->PagePanel), first);
    EXPECT_EQ(dp->HFHeights[hfListHeader], header);
    h.Click(f->NextButton);
    EXPECT_EQ(f->PageNR->Caption(), "2/2");
    const QImage second = h.Grab(f->PagePanel);
    // The page header is drawn from page 2 on, so its height is read only after that page has been
    // painted.
    const int pageHeader = dp->HFHeights[hfPageHeader];
    EXPECT_GT(pageHeader, heights[hfPageHeader]);
    // Going back and forth must leave the second page's picture and both header heights unchanged.
    h.Click(f->PrevButton);
    h.Click(f->NextButton);
    EXPECT_EQ(h.Grab(f->PagePanel), second);
    EXPECT_EQ(dp->HFHeights[hfPageHeader], pageHeader);
    EXPECT_EQ(dp->HFHeights[hfListHeader], header);
}
} // namespace
