// The page printer's binding and geometry (resolutions, line widths, user area heights, bands), the cutting of
// rows into pages, the numeric-column check, the diagnostic switches and the progress window's cancel.
#include "tests/printing/PrintFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "printing/QlvPrintProgress.h"

#include "lists/ListaHeader.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/vcl/Forms.h"

#include "PrintQueue.h"

FORMS_TEST_ENVIRONMENT;

namespace
{
using PageGeometry = PrintFixture;

// GroupedList fills the fixture's dataset, columns and groups, and InitPrinting then binds a
// printer and derives the geometry in that printer's pixels. Each pass needs a page printer of its
// own, since the measures belong to one resolution, and a list filled afresh.
TEST_F(PageGeometry, LineWidthsAndUserHeightsFollowTheTargetResolution)
{
    struct Case
    {
        // A line is a hundredth of an inch with a minimum of one pixel, so 600 dpi gives 6, 300
        // gives 3 and 72 gives 1, and a double line takes twice that. At 72 dpi 15 mm is 15 * 720
        // / 254 = 42.52, which MulDiv rounds to 43.
        int dpi, line, dline, header15mm;
    };
    // px(15 mm) = MulDiv(15, dpi * 10, 254)
    for (const Case &c : {Case{600, 6, 12, 354}, Case{300, 3, 6, 177}, Case{72, 1, 2, 43}})
    {
        SCOPED_TRACE(c.dpi);
        // The printer keeps one name in every pass; the resolution it is declared with is what
        // decides the geometry, not the number in the name.
        TPrinter::DeclareFilePrinter("PDF 600", Pdf, c.dpi);
        GroupedList();
        l.HFUserHeights[hfPageHeader] = 15;
        doc.reset();
        Doc().InitPrinting(true);
        ASSERT_TRUE(Doc().CanPrint()) << Doc().ErrorMessage.toStdString();
        EXPECT_EQ(Doc().XRes, c.dpi);
        EXPECT_EQ(Doc().FLineWidth, c.line);
        EXPECT_EQ(Doc().FDLineWidth, c.dline);
        EXPECT_EQ(Doc().HFHeights[hfPageHeader], c.header15mm) << "the user height replaces the measured one";
        EXPECT_EQ(Doc().HFHeights[hfListHeader], 0);
        // A4 at the resolution; margins of 10 mm on every side
        EXPECT_NEAR(Doc().FPageWidth, 8.27 * c.dpi, c.dpi / 50);
        EXPECT_EQ(Doc().LeftMargin, MulDiv(10, c.dpi * 10, 254));
        // RightMargin is a position counted from the left edge of the page, not a width. At 600
        // dpi the margin of 10 mm is 236 px, so a page 4960 px wide has its right margin at 4724.
        EXPECT_EQ(Doc().RightMargin, Doc().FPageWidth - MulDiv(10, c.dpi * 10, 254));
        // The fixture's dataset and grid outlive the page printer. Without emptying them the next
        // GroupedList would add its rows and columns to those of this pass.
        t->EmptyDataSet();
        g->FVisibleCols.clear();
        g->FGroups.clear();
    }
}

TEST_F(PageGeometry, RowHeightCountsTheBottomLineOfTheColumn)
{
    GroupedList();
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    TCanvas c;
    // The text is measured at the printer's 600 dots per inch, so that TextHeight is in the same
    // pixels as FRowHeight.
    c.Font()->SetPixelsPerInch(600);
    struct Case
    {
        TLineStyle style;
        int extra; // beyond the text height
    };
    // With a line width of 6 px each row has 12 px of space around its text. A simple bottom line
    // adds its 6 px and one more, 19 in all; a double one adds 12 px and two more, 26 in all.
    for (const Case &k : {Case{lsNone, 2 * 6}, Case{lsSimple, 3 * 6 + 1}, Case{lsDouble, 3 * 6 + 6 + 2}})
    {
        SCOPED_TRACE(int(k.style));
        // The style goes on every shown column, so the expected height does not depend on which
        // column happens to decide the height of the row.
        for (int i = 0; i < g->ShownCount(); ++i)
            g->ListColumn(i)->FBottomStyle = k.style;
        Doc().CalcHeights();
        c.Font()->Assign(*g->ListColumn(0)->Font());
        EXPECT_EQ(Doc().FRowHeight, c.TextHeight("Wg") + k.extra);
    }
}

// An unknown printer name is not an error: InitPrinting falls back to the default printer and
// writes its name into the settings. The test then prints for real, because only the job found in
// the queue shows that the run follows the new binding and not just the stored name.
TEST_F(PageGeometry, MissingPrinterBindsTheDefaultAndStoresItsName)
{
    GroupedList();
    testsupport::PrintQueue queue;
    l.PrinterName = "Imprimanta disparuta";
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint()) << Doc().ErrorMessage.toStdString();
    EXPECT_EQ(Doc().Settings.PrinterName, String::fromStdString(testsupport::PrintQueue::Name()))
        << "the machine's default printer, not the declared file printer";
    // the run goes to that printer
    EXPECT_TRUE(Doc().PrintDocument(1, 1, 1, true, true)) << Doc().ErrorMessage.toStdString();
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(testsupport::PdfPages(jobs[0]), 1);
    const std::string text = testsupport::PdfText(jobs[0]);
    for (const char *s : {"Denumire", "Client: Alfa", "Surub", "Total Beta", "Total general"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    // The declared file printer would have written to this path, so its absence shows that nothing
    // was sent there as well.
    EXPECT_FALSE(QFile::exists(Pdf));
}

TEST_F(PageGeometry, BandsCutAWideListAndTooWideColumnsLeaveNone)
{
    GroupedList();
    // printable width of A4 at 600 dpi with 10 mm margins: 4488 px = 718 screen pixels
    struct Case
    {
        const char *name;
        int fixed;
        std::vector<int> widths;
        std::vector<int> bandStarts;
    };
    // Widths are in screen pixels against the 718 that fit. With a fixed column of 100, one column
    // of 500 makes 600 and two make 1100, so each of the three scrollable columns starts a band.
    // In the last case 100 + 90 would fit, but 100 + 700 does not, and a single column that can't
    // be placed leaves the whole list without bands.
    const std::vector<Case> cases{
        {"fits on one band", 0, {200, 90}, {0}},
        {"three bands with the fixed column repeated", 1, {100, 500, 500, 500}, {1, 2, 3}},
        {"fixed columns wider than the page", 1, {800, 90}, {}},
        {"one scrollable column wider than the rest of the page", 1, {100, 90, 700}, {}},
    };
    for (const Case &k : cases)
    {
        SCOPED_TRACE(k.name);
        g->FVisibleCols.clear();
        for (std::size_t i = 0; i < k.widths.size(); ++i)
            Add(i ? "CANT" : "DEN", "C", k.widths[i]);
        g->FListFixedCols = k.fixed;
        Bind();
        Messages.clear();
        doc.reset();
        Doc().InitPrinting(true);
        std::vector<int> starts;
        // A band packs two numbers: the low 16 bits hold the index of its first scrollable column,
        // the high 16 bits its width in printer pixels.
        for (int32_t b : Doc().Bands)
            starts.push_back(b & 0xFFFF);
        EXPECT_EQ(starts, k.bandStarts);
        // The warning about the paper format and the empty band list go together: one must not
        // appear without the other.
        EXPECT_EQ(Said("Formatul paginii de hartie este prea mic"), k.bandStarts.empty());
        for (int32_t b : Doc().Bands)
            EXPECT_LE(b >> 16, Doc().RightMargin - Doc().LeftMargin) << "a band fits the printable width";
    }
}

// ---- pagination ----

struct PageCase
{
    const char *name;
    std::vector<int> rows; // NrCrt of each row: H header, F footer, T grand total, else data
    // Footer heights in pixels. With rows of 100 px in a room of 500, a height of 300 weighs as
    // much as three rows.
    int listFooter = 0, pageFooter = 0;
    bool pfOnLast = true, lfBreakable = false, centralizat = false, noGrid = false, pageBreak = false;
    // The expected number of rows on each page, in page order; a page that carries only footers
    // counts 0.
    std::vector<int> pages;
    const char *warning = nullptr;
};

// A header is coded as H minus its level code and a footer as F plus it, with data rows between
// the two ranges. The grand total takes the code after the last group's, so with the single group
// used here it is F + 1, which is T. With three groups F + 1 is a group footer and the grand total
// is F + 7.
constexpr int H = -200, F = 999999999, T = 1000000000;

class Pagination : public PrintFixture
{
protected:
    // Rows 100 px high, 500 px of room for rows unless the footers take some
    std::vector<int> Paginate(const PageCase &c)
    {
        Add("DEN", "Denumire", 200);
        TQlvLGroupItem grp;
        grp.FHeader = "Grupa";
        grp.FPageBreak = c.pageBreak;
        g->FGroups.push_back(grp);
        g->FBorderStyle = lsNone;
        for (int nr : c.rows)
            t->AppendRecord({nr, "", "x", 1.0});
        Bind();
        l.PFOnLastPage = c.pfOnLast;
        l.LFBreakable = c.lfBreakable;
        l.Centralizat = c.centralizat;
        l.NoGrid = c.noGrid;
        // The measures are written straight into the page printer in place of those InitPrinting
        // would take from a real one. Only the rules of CalcAllPages are left to decide the
        // result, in round numbers.
        TDocPrint &d = Doc();
        d.TopMargin = 0;
        // The page footer's height is added to the page so that 500 px remain for rows above it.
        // When the last page may do without that footer, its height becomes room for rows: 500 +
        // 100 px hold six rows where five went before.
        d.BottomMargin = 500 + c.pageFooter;
        d.FRowHeight = 100;
        d.FullTitleHeight = 0;
        d.AppHeight = 0;
        d.HFHeights[hfPageFooter] = c.pageFooter;
        d.HFHeights[hfListFooter] = c.listFooter;
        // Group rows and the grand total are as tall as data rows, so a page holds five rows of
        // whatever kind.
        g->FGroups[0].FPrintHeight = 100;
        g->FTotalGeneral.FPrintHeight = 100;
        d.CalcAllPages();
        return d.Pages;
    }
};

TEST_F(Pagination, RowsGoToPagesByTheRules)
{
    // Five rows fill a page. In {H, 1, 2, 3, 4, F, T} the footer would open the second page alone,
    // so row 4 goes with it and the pages are 4 and 3; a consolidated list skips that rule and
    // gets 5 and 2. A list footer of 300 after three rows needs 600 of the 500 px: a breakable one
    // flows on to a page without rows, giving 3 and 0, while an unbreakable one pulls row 3 along,
    // giving 2 and 1.
    const std::vector<PageCase> cases{
        {"all rows on one page", {H, 1, 2, F, T}, 0, 0, true, false, false, false, false, {5}},
        {"no grid: one page of footers", {1, 2}, 0, 0, true, false, false, true, false, {0}},
        {"no grid with a list footer taller than the room", {1}, 600, 0, true, false, false, true, false, {0, 0}},
        {"a page break at every header but the first row", {H, 1, F, H, 2, F, H, 3, F}, 0, 0, true, false, false,
         false, true, {3, 3, 3}},
        {"an overflowing footer takes the last data row along", {H, 1, 2, 3, 4, F, T}, 0, 0, true, false, false,
         false, false, {4, 3}},
        {"a header at the foot moves with its first row", {H, 1, 2, 3, H, 4, F}, 0, 0, true, false, false, false,
         false, {4, 3}},
        {"consolidated: headers and footers stay where they fall", {H, 1, 2, 3, 4, F, T}, 0, 0, true, false, true,
         false, false, {5, 2}},
        {"the last page may use the page footer's room", {1, 2, 3, 4, 5, 6}, 0, 100, false, false, false, false,
         false, {6}},
        {"the same rows with the page footer on the last page", {1, 2, 3, 4, 5, 6}, 0, 100, true, false, false,
         false, false, {5, 1}},
        {"a breakable list footer continues on a page of its own", {1, 2, 3}, 300, 0, true, true, false, false,
         false, {3, 0}},
        {"an unbreakable list footer takes a row to the next page", {1, 2, 3}, 300, 0, true, false, false, false,
         false, {2, 1}},
    };
    for (const PageCase &c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Paginate(c), c.pages);
        int sum = 0;
        for (int p : doc->Pages)
            sum += p;
        // A list without a grid prints no rows, so its pages count 0 whatever the dataset holds
        // and the sum can't match.
        if (!c.noGrid)
        {
            EXPECT_EQ(sum, int(c.rows.size())) << "every row is on exactly one page";
        }
        // next case on a fresh list
        doc.reset();
        t->EmptyDataSet();
        g->FVisibleCols.clear();
        g->FGroups.clear();
    }
}

// A header of 600 px on a page of 500 leaves no room for rows on any page. The calculation must
// give up with a warning instead of adding pages for ever, and put the dataset back on its first
// record.
TEST_F(Pagination, HeaderTallerThanThePageWarnsAndStops)
{
    Add("DEN", "Denumire", 200);
    t->AppendRecord({1, "", "x", 1.0});
    Bind();
    TDocPrint &d = Doc();
    d.TopMargin = 0;
    d.BottomMargin = 500;
    d.FRowHeight = 100;
    d.HFHeights[hfListHeader] = 600;
    d.CalcAllPages();
    EXPECT_TRUE(d.Pages.empty());
    EXPECT_TRUE(Said("Dimensiune header prea mare"));
    EXPECT_EQ(t->RecNo(), 1);
}

TEST_F(Pagination, RowTallerThanEveryPageStillGetsOneAndTheRunEnds)
{
    Add("DEN", "Denumire", 200);
    for (int i = 1; i <= 3; ++i)
        t->AppendRecord({i, "", "x", 1.0});
    Bind();
    l.UniformRowH = 7; // 700 px rows on 500 px of room
    TDocPrint &d = Doc();
    d.TopMargin = 0;
    d.BottomMargin = 500;
    d.FRowHeight = 100;
    d.CalcAllPages();
    // The first page stays empty because row 1 does not fit on it. From then on each row gets a
    // page even though 700 px exceed the 500 available; otherwise the same row would be pushed on
    // to new pages without end.
    EXPECT_EQ(d.Pages, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(Pagination, GroupCodesNameTheirLevels)
{
    for (int i = 0; i < 3; ++i)
        g->FGroups.emplace_back();
    Bind();
    TDocPrint &d = Doc();
    struct Case
    {
        int code, group;
        bool header, total, inner;
    };
    // three levels: code 0 is the innermost, 1 the middle, 3 the outer one, 7 the grand total
    for (const Case &c : {Case{H, 2, true, false, true}, Case{H - 3, 0, true, false, false},
                          Case{F + 1, 1, false, true, false}, Case{F + 7, -1, false, true, false},
                          Case{5, -2, false, false, false}})
    {
        SCOPED_TRACE(c.code);
        bool h = false, tt = false, in = false;
        TQlvLGroupItem *gi = d.GetCodeInfo(c.code, h, tt, in);
        if (c.group == -2)
            EXPECT_EQ(gi, nullptr);
        else
            EXPECT_EQ(gi, c.group < 0 ? &g->FTotalGeneral : &g->FGroups[std::size_t(c.group)]);
        EXPECT_EQ(h, c.header);
        EXPECT_EQ(tt, c.total);
        EXPECT_EQ(in, c.inner);
    }
}

TEST_F(Pagination, NarrowNumericColumnIsWidenedOnceWithOneWarning)
{
    Add("DEN", "Denumire", 200);
    TQlvListColumn *cant = Add("CANT", "Cantitate", 90);
    // Two of the three values are too wide for the column, so a warning given for each value would
    // show up as a count of two.
    for (double v : {123456789.0, 987654321.0, 1.0})
        t->AppendRecord({1, "", "x", v});
    Bind();
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    TCanvas c;
    c.Font()->Assign(*g->ListColumn(1)->Font());
    t->First();
    const int need = c.TextWidth(t->FieldByName("CANT")->DisplayText());
    // Three pixels less than the text needs is enough to trip the check. Afterwards the column
    // must hold the text and about 8 px of padding, with one pixel allowed for rounding.
    g->ListColumn(1)->SetWidth(need - 3);
    Messages.clear();
    // CheckDocument returns true when it had to widen something, not when the document was fine,
    // which is why the second call below expects false.
    EXPECT_TRUE(Doc().CheckDocument());
    int warnings = 0;
    for (const String &m : Messages)
        warnings += m.contains("Unele coloane numerice sunt prea mici") ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_GE(g->ListColumn(1)->Width(), need + 8 - 1);
    EXPECT_EQ(cant->Width(), g->ListColumn(1)->Width()) << "the list's own column follows";
    EXPECT_TRUE(g->Modified);
    EXPECT_EQ(t->RecNo(), 1) << "the check leaves the dataset where it was";
    Messages.clear();
    EXPECT_FALSE(Doc().CheckDocument()) << "a widened column fits the next time";
}

// ---- small services ----

TEST_F(PrintFixture, CopiesColourAndImageTexts)
{
    GroupedList();
    TDocPrint &d = Doc();
    struct ColourCase
    {
        bool document, redGreen;
        int copy;
        TColor expected;
    };
    // The second copy turns red and the third green, while the others keep the colour passed in.
    // Both the document flag and the red/green option have to be on; with either one off, copies 2
    // and 3 stay blue.
    for (const ColourCase &c : {ColourCase{true, true, 1, clBlue}, ColourCase{true, true, 2, clRed},
                                ColourCase{true, true, 3, clGreen}, ColourCase{true, true, 4, clBlue},
                                ColourCase{false, true, 2, clBlue}, ColourCase{true, false, 3, clBlue}})
    {
        l.IsDocument = c.document;
        d.RedGreenChecked = c.redGreen;
        d.FCopyNr = c.copy;
        EXPECT_EQ(d.GetCopiesColor(clBlue), c.expected) << c.document << c.redGreen << c.copy;
    }
    int x, y, w, h;
    EXPECT_EQ(TDocPrint::ExtractImgDims("logo.bmp,5,6,40", x, y, w, h), "logo.bmp");
    // Numbers are read in the order x, y, width, height. A missing position becomes 0 and a
    // missing size -1, so "logo.bmp,5,6,40" has a width of 40 and no height of its own.
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({5, 6, 40, -1}));
    EXPECT_EQ(TDocPrint::ExtractImgDims("<&_POZA>", x, y, w, h), "<&_POZA>");
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({0, 0, -1, -1}));
    EXPECT_EQ(TDocPrint::ExtractImgHeight("logo.bmp,40", h), "logo.bmp");
    EXPECT_EQ(h, 40);
    EXPECT_THROW(TDocPrint::ExtractImgHeight("logo.bmp,patru", h), std::exception);
}

TEST(DiagnosticSwitches, EachTogglesAndSaysItsStateOnlyInTheDesktopProgram)
{
    MsgDlgUnattended = true;
    std::vector<String> said;
    // The listener is global and holds a reference to the local list, so it must be taken down
    // before the test returns; a later message would otherwise write to a destroyed vector.
    MsgHolderLineListener = [&](const String &l) { said.push_back(l); };
    struct Case
    {
        void (*run)();
        bool *flag;
        const char *on, *off;
    };
    for (const Case &c : {Case{DoSafeMode, &SafeMODE, "PRIMA lista va fi deschisa in SafeMODE", "SafeMODE DEZACTIVAT."},
                          Case{DoConfigMode, &ConfigMODE, "Prima lista va fi deschisa in ConfigMODE",
                               "ConfigMODE dezactivat"}})
    {
        SCOPED_TRACE(c.on);
        // The order matters: the call outside the desktop program comes while the flag is still
        // off, so any change would show. The two calls after it switch the flag on and off again,
        // leaving it as it was found.
        Quelvar_DeskTopApp = false;
        c.run();
        EXPECT_FALSE(*c.flag) << "outside the desktop program nothing changes";
        Quelvar_DeskTopApp = true;
        said.clear();
        c.run();
        EXPECT_TRUE(*c.flag);
        c.run();
        EXPECT_FALSE(*c.flag);
        ASSERT_GE(said.size(), 2u);
        bool on = false, off = false;
        for (const String &s : said)
        {
            on = on || s.contains(c.on);
            off = off || s.contains(c.off);
        }
        EXPECT_TRUE(on && off);
    }
    MsgHolderLineListener = nullptr;
    MsgDlgUnattended = false;
}

TEST(PrintProgress, CancelStopsTheBoundPrinterOnly)
{
    TPrintProgress p(nullptr);
    EXPECT_EQ(p.Caption(), "Tiparire");
    p.oBtCancelClick(nullptr); // no page printer: nothing happens
    TDocPrint d;
    p.DocPrint = &d;
    p.oBtCancelClick(nullptr);
    EXPECT_TRUE(d.PrintingCanceled);
}
} // namespace
