// Print runs of a grouped list on a PDF file printer, read back with the poppler tools: the grid's titles,
// group rows, totals and stamp, odd and even pages with mirrored margins, red and green copies, column bands,
// a failing run, and a page drawn scaled on a preview picture.
#include "tests/printing/PrintFixture.h"

#include "framework/utils/ExportPDF.h"

#include <QRegularExpression>


namespace
{
using PrintRun = PrintFixture;

// xMin in points of the first word Word on page Page of the file
double WordLeft(const String &File, int Page, const String &Word)
{
    // With -bbox the tool writes each word as an element with its box in points, and giving the
    // same page to -f and -l limits the output to that page.
    const String html = String::fromUtf8(platform::Process::Run(
        "pdftotext", {"-bbox", "-f", IntToStr(Page), "-l", IntToStr(Page), File, "-"}, 20000));
    // The "<" after the word makes it match to its end, so looking for "Rand1" does not stop at
    // "Rand10". The escape keeps signs in the word from being read as a pattern.
    const auto m = QRegularExpression("<word xMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(Word) + "<")
                       .match(html);
    // No position on a page is negative, so -1 can't be mistaken for a found word.
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

int CountPixels(const QImage &img, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}
// The limits leave room for the blended pixels at the edges of letters. The one for green is lower
// because clGreen has a green part of only 128, which would never pass the 150 asked of red.
bool Reddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; }
bool Greenish(QRgb p) { return qGreen(p) > 80 && qRed(p) < 70 && qBlue(p) < 70; }

TEST_F(PrintRun, GroupedListPrintsTitlesGroupRowsTotalsAndTheStamp)
{
    GroupedList();
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint()) << Doc().ErrorMessage.toStdString();
    // Eight rows: two client headers, three articles, two client totals and the grand total.
    ASSERT_EQ(Doc().Pages, std::vector<int>{8});
    // The arguments are the first and last page, the number of copies, and whether odd and even
    // pages are printed.
    EXPECT_TRUE(Doc().PrintDocument(1, 1, 1, true, true)) << Doc().ErrorMessage.toStdString();
    ASSERT_EQ(PdfPages(Pdf), 1);
    const String text = PdfText(Pdf);
    for (const char *s : {"Denumire", "Cantitate", "Client: Alfa", "Surub", "Piulita", "Total Alfa", "Client: Beta",
                          "Saiba", "Total Beta", "Total general", "19", "v23,091"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
    EXPECT_EQ(text.count("Total Alfa"), 1) << "a group text runs once across its row";
    // rows in their order
    EXPECT_LT(text.indexOf("Client: Alfa"), text.indexOf("Surub"));
    EXPECT_LT(text.indexOf("Total Alfa"), text.indexOf("Client: Beta"));
    EXPECT_EQ(t->RecNo(), 1) << "the run leaves the dataset where it was";
}

TEST_F(PrintRun, OnlyAHiddenGrandTotalPrintsNoGrid)
{
    Add("DEN", "Denumire", 200);
    Add("CANT", "Cantitate", 90);
    // Without groups the first footer code is already the grand total. It is the dataset's only
    // record and its footer is switched off, so there is nothing left to show and the run must
    // drop the titles as well.
    g->FTotalGeneral.FHasFooter = false;
    t->AppendRecord({FooterStart, "", "", 0.0});
    Bind();
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    EXPECT_TRUE(Doc().PrintDocument(1, int(Doc().Pages.size()), 1, true, true));
    EXPECT_TRUE(l.NoGrid);
    EXPECT_FALSE(PdfText(Pdf).contains("Denumire")) << "no titles without rows";
}

TEST_F(PrintRun, OddAndEvenPagesMirrorTheMarginsOfEvenOnes)
{
    Add("DEN", "Denumire", 200);
    Add("CANT", "Cantitate", 90);
    // Enough rows for at least two pages, each with a name of its own, so the text at the top of a
    // sheet tells which page was printed there.
    for (int i = 1; i <= 150; ++i)
        t->AppendRecord({i, "", "Rand" + IntToStr(i), double(i)});
    Bind();
    l.LeftMargin = 10;
    l.RightMargin = 40;
    Doc().InitPrinting(true);
    ASSERT_GE(Doc().Pages.size(), 2u);
    struct Case
    {
        const char *name;
        bool odd, even;
        std::vector<int> printed;   // page numbers in the file, in order
        std::vector<bool> mirrored; // per printed sheet
    };
    // the first row's left-aligned name: 10 mm = 28 pt, 40 mm = 113 pt
    for (const Case &c : {Case{"both", true, true, {1, 2}, {false, false}}, Case{"odd only", true, false, {1}, {false}},
                          Case{"even only", false, true, {2}, {true}}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Doc().PrintDocument(1, 2, 1, c.odd, c.even)) << Doc().ErrorMessage.toStdString();
        ASSERT_EQ(PdfPages(Pdf), int(c.printed.size()));
        for (std::size_t i = 0; i < c.printed.size(); ++i)
        {
            // Page 2 begins with the row after those of page 1, so its first name is "Rand"
            // followed by Pages[0] + 1. The sheet in the file is counted separately: in the run of
            // even pages only, page 2 is sheet 1.
            const int first = 1 + (c.printed[i] == 2 ? Doc().Pages[0] : 0);
            const double x = WordLeft(Pdf, int(i) + 1, "Rand" + IntToStr(first));
            ASSERT_GT(x, 0) << "row " << first << " starts the sheet";
            if (c.mirrored[i])
                EXPECT_GT(x, 110) << "left and right margins swapped";
            else
                EXPECT_LT(x, 40);
        }
    }
    // The swap for even pages works on LeftMargin itself, so the last case would leave the
    // mirrored value behind if the run did not restore it.
    EXPECT_EQ(Doc().LeftMargin, MulDiv(10, 6000, 254)) << "the run ends with the normal margins";
}

TEST_F(PrintRun, ThreeCopiesOfADocumentPrintInTheirColoursThenRedThenGreen)
{
    GroupedList();
    l.IsDocument = true;
    Doc().RedGreenChecked = true;
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    ASSERT_TRUE(Doc().PrintDocument(1, 1, 3, true, true)) << Doc().ErrorMessage.toStdString();
    ASSERT_EQ(PdfPages(Pdf), 3);
    // The number of copies passed to the run is also kept in the list.
    EXPECT_EQ(l.Copies, 3);
    struct Case
    {
        int page;
        bool red, green;
    };
    for (const Case &c : {Case{1, false, false}, Case{2, true, false}, Case{3, false, true}})
    {
        SCOPED_TRACE(c.page);
        const QImage img = PdfPicture(Pdf, c.page, Dir.filePath("copy" + IntToStr(c.page)));
        ASSERT_FALSE(img.isNull());
        // More than 20 pixels are asked for, so that a few stray ones from the rendering don't
        // count as a coloured text.
        EXPECT_EQ(CountPixels(img, Reddish) > 20, c.red);
        EXPECT_EQ(CountPixels(img, Greenish) > 20, c.green);
        EXPECT_TRUE(PdfText(Pdf, c.page).contains("Surub"));
    }
}

TEST_F(PrintRun, AWideListPrintsEachPageOnThreeSheetsWithTheFixedColumn)
{
    Add("DEN", "Denumire", 100);
    // The three columns read the same field and print the same values, so only their titles can
    // tell which band landed on which sheet. At 100 + 500 screen pixels a sheet has room for the
    // fixed column and one of them.
    for (int i = 0; i < 3; ++i)
        Add("CANT", "Cantitate", 500)->GetTitle(0)->FCaption = "Banda" + IntToStr(i + 1);
    g->FListFixedCols = 1;
    t->AppendRecord({1, "", "Surub", 12.0});
    t->AppendRecord({2, "", "Piulita", 3.0});
    Bind();
    Doc().InitPrinting(true);
    ASSERT_EQ(Doc().Bands.size(), 3u);
    ASSERT_TRUE(Doc().PrintDocument(1, 1, 1, true, true)) << Doc().ErrorMessage.toStdString();
    ASSERT_EQ(PdfPages(Pdf), 3);
    for (int sheet = 1; sheet <= 3; ++sheet)
    {
        SCOPED_TRACE(sheet);
        const String text = PdfText(Pdf, sheet);
        EXPECT_TRUE(text.contains("Surub") && text.contains("Piulita")) << "the fixed column on every sheet";
        for (int b = 1; b <= 3; ++b)
            EXPECT_EQ(text.contains("Banda" + IntToStr(b)), b == sheet) << text.toStdString();
    }
}

TEST_F(PrintRun, FailingRunReportsItsError)
{
    GroupedList();
    // The folder does not exist, but the printer can still be bound and measured. The failure
    // comes only when the run writes its file, which is why CanPrint is expected to be true before
    // it.
    TPrinter::DeclareFilePrinter("PDF 600", "/nonexistent-folder/lista.pdf", 600);
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    Messages.clear();
    EXPECT_FALSE(Doc().PrintDocument(1, 1, 1, true, true));
    EXPECT_TRUE(Doc().ErrorMessage.contains("/nonexistent-folder/lista.pdf")) << Doc().ErrorMessage.toStdString();
    EXPECT_TRUE(Said("Eroare la listare !"));
    // A failed run is not a cancelled one: the error text carries the reason and the cancel flag
    // stays off.
    EXPECT_FALSE(Doc().PrintingCanceled);
    EXPECT_EQ(t->RecNo(), 1);
}

TEST_F(PrintRun, PreviewPageIsThePrintedPageScaled)
{
    GroupedList();
    g->FBorderColor = clBlue;
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    const int w = 496, h = int(w * Doc().PageRatio);
    TBitmap bmp(w, h);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    // The background is painted white first, because the scan below takes every pixel of another
    // colour as drawn by the page.
    bmp.Canvas()->FillRect(TRect{0, 0, w, h});
    t->First();
    Doc().ViewPage(bmp.Canvas(), w, h, 1, 1, 1, 1, 1.0, false);
    EXPECT_EQ(t->RecNo(), 1) << "the page is drawn from its first row and the dataset stays there";
    // the grid starts at the left margin scaled: 10 mm of 210 mm
    int left = w;
    bool blue = false, grey = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const TColor c = bmp.Canvas()->Pixels(x, y);
            if (c != clWhite)
                left = std::min(left, x);
            const int r = GetRValue(c), gg = GetGValue(c), b = GetBValue(c);
            blue = blue || (b > 180 && r < 90 && gg < 90);
            grey = grey || (std::abs(r - 128) < 12 && std::abs(gg - 128) < 12 && std::abs(b - 128) < 12);
        }
    // For a picture 496 px wide this is 496 * 10 / 210 = 23, give or take two pixels for rounding.
    EXPECT_NEAR(left, w * 10 / 210, 2);
    EXPECT_TRUE(blue) << "the top border in the border colour";
    EXPECT_TRUE(grey) << "the bottom border in grey under a coloured border";
}
} // namespace

namespace
{
String LineWith(const String &Text, const String &Word)
{
    for (const String &l : Text.split('\n'))
        if (l.contains(Word))
            return l;
    // An empty result means the word is on no line, and callers have to check for it before
    // cutting the line up.
    return String();
}

TEST_F(PrintRun, ZeroValuesPrintAsTheColumnAndTheListAsk)
{
    Add("DEN", "Denumire", 200);
    TQlvListColumn *cant = Add("CANT", "Cantitate", 90);
    cant->FNumericField = true;
    t->AppendRecord({1, "", "Zero", 0.0});
    t->AppendRecord({2, "", "Unu", 1.0});
    Bind();
    struct Case
    {
        const char *name;
        bool showZeros, consolidated, zeroPrinted;
    };
    // The column decides whether a zero is shown, but a consolidated list overrules it: the third
    // case asks for zeros and still gets none.
    for (const Case &c : {Case{"hidden zeros", false, false, false}, Case{"shown zeros", true, false, true},
                          Case{"consolidated list", true, true, false}})
    {
        SCOPED_TRACE(c.name);
        g->ListColumn(1)->SetAfisareZerouri(c.showZeros);
        l.Centralizat = c.consolidated;
        doc.reset();
        Doc().InitPrinting(true);
        ASSERT_TRUE(Doc().PrintDocument(1, 1, 1, true, true)) << Doc().ErrorMessage.toStdString();
        const String text = PdfText(Pdf);
        const String zero = LineWith(text, "Zero");
        ASSERT_FALSE(zero.isEmpty()) << text.toStdString();
        // Only the text to the right of the name is searched, so a digit in front of it can't pass
        // for the amount.
        EXPECT_EQ(zero.mid(zero.indexOf("Zero") + 4).contains('0'), c.zeroPrinted) << zero.toStdString();
        EXPECT_TRUE(LineWith(text, "Unu").contains('1'));
    }
}

TEST_F(PrintRun, DocumentCellWithATextLineAndAPictureHoldsBoth)
{
    QImage logo(80, 40, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const String file = Dir.filePath("Logo.png");
    ASSERT_TRUE(logo.save(file));
    Add("DEN", "Denumire", 300);
    Add("CANT", "Cantitate", 90);
    // The "\r" separates the two lines of the cell, and the number after the file name is the
    // picture's height in screen pixels.
    t->AppendRecord({1, "", "Line one\r<IM=" + file + ",40>", 1.0});
    Bind();
    l.IsDocument = true;
    l.UniformRowH = 3; // a multi-line row height
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    // GetCurHeight measures the record the dataset stands on, so it has to be moved to the row
    // with the picture first.
    t->First();
    // one text line, then the picture 40 screen pixels high at 600 dpi, and its spacing
    EXPECT_EQ(Doc().GetCurHeight(), Doc().FRowHeight + MulDiv(40, 600, 96) + 20);
    ASSERT_TRUE(Doc().PrintDocument(1, 1, 1, true, true)) << Doc().ErrorMessage.toStdString();
    EXPECT_TRUE(PdfText(Pdf).contains("Line one"));
    const String images = String::fromUtf8(platform::Process::Run("pdfimages", {"-list", Pdf}, 20000));
    // The tool prints two heading lines before its list, so three lines mean at least one picture.
    EXPECT_GE(images.split('\n', Qt::SkipEmptyParts).size(), 3) << "the picture is on the page\n"
                                                                  << images.toStdString();
}

TEST_F(PrintRun, DriverPropertiesKeepTheListsPaperAndOrientation)
{
    GroupedList();
    l.Landscape = true;
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    const int width = Doc().FPageWidth;
    int copies = 0;
    // The handler plays the part of the driver's dialog and changes both paper and orientation.
    // OEMSetup must put back what the list asks for, and the width compared below shows that the
    // geometry was measured again on that page.
    TDocPrint::OnDriverProperties = [&](TDocPrint &, int Copies) {
        copies = Copies;
        Printer()->SetPaperSize(DMPAPER_A5);
        Printer()->SetOrientation(poPortrait);
    };
    Doc().OEMSetup(4);
    // The handler is static and refers to a local variable, so it must not outlive the test.
    TDocPrint::OnDriverProperties = nullptr;
    EXPECT_EQ(copies, 4);
    EXPECT_EQ(Printer()->PaperSize(), DMPAPER_A4);
    EXPECT_EQ(Printer()->Orientation(), poLandscape);
    EXPECT_EQ(Doc().FPageWidth, width) << "bound again on the same page";
}

TEST_F(PrintRun, PdfExportWritesTheLaidOutPages)
{
    GroupedList();
    Doc().InitPrinting(true);
    ASSERT_TRUE(Doc().CanPrint());
    const String file = Dir.filePath("export.pdf");
    // The export draws the pages already laid out by InitPrinting and writes to a file of its own,
    // apart from the one of the file printer.
    TPDFExport().PrintDocPDF(Doc().PDFPages(), "ADMIN", "Firma", "RO1", "J1", file);
    EXPECT_EQ(PdfPages(file), 1);
    const String text = PdfText(file);
    EXPECT_TRUE(text.contains("Client: Alfa") && text.contains("Total general")) << text.toStdString();
}
} // namespace
