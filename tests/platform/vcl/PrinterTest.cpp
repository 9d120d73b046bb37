// The printer canvas works in device pixels of the target; a job printed to PDF or on the sandbox's print queue
// is read back with the poppler tools, and a preview job replays its pages scaled.
#include "platform/vcl/Printers.h"

#include "platform/os/Process.h"

#include "PrintQueue.h"

#include <QImage>

#include <algorithm>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the printer through whole jobs and checks what comes out: PDF files read back with
// command-line tools, jobs collected from a print queue, and preview pages painted into an image.
// A job runs from BeginDoc through drawing on Canvas and NewPage to EndDoc, or is dropped by
// Abort, and the output is read after that. Tool returns what a command printed, and PdfPageSize
// turns pdfinfo's text into a size in points. Declared file printers, the dialog hook and the
// printer returned by Printer() are shared between tests, so a test that changes them puts them
// back.
String Tool(const String& tool, const std::vector<String>& args)
{
    return String::fromUtf8(platform::Process::Run(tool, args, 20000));
}

// "Page size:      595.28 x 841.89 pts (A4)" -> (595, 842)
QSize PdfPageSize(const String& info)
{
    // The name in brackets after "pts" is not matched, so papers that pdfinfo prints without a
    // name are read as well.
    const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    // Rounding makes 595.28 x 841.89 comparable with whole points. Without a match the result is
    // an invalid QSize (-1, -1), which equals none of the expected sizes, so missing pdfinfo
    // output fails the comparison.
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

// Each test gets its own folder and its own printer. dir_ is declared before printer_, so the
// printer is destroyed first and the folder is removed after it.
class PrinterToFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The target and title are set before BeginDoc. The title is later looked for in the PDF's
        // information.
        printer_.SetOutputFile(dir_.filePath("lista.pdf"));
        printer_.Title = "Lista de test";
    }
    QTemporaryDir dir_;
    TPrinter printer_;
};

}

TEST_F(PrinterToFile, TwoPagesReadBackWithSizeAndText)
{
    // the page in device pixels is the paper's size in points at the resolution (the PDF's page box)
    struct Case { const char* name; int paper; TPrinterOrientation o; int dpi; QSize pts; };
    // The landscape case expects the A4 sides swapped. The pixel size follows from points * dpi /
    // 72: A4 portrait at 600 dpi is 595 * 600 / 72 = 4958 wide and 842 * 600 / 72 = 7016 high.
    const std::vector<Case> cases{
        {"A4 portrait 600 dpi", DMPAPER_A4, poPortrait, 600, {595, 842}},
        {"A4 landscape 300 dpi", DMPAPER_A4, poLandscape, 300, {842, 595}},
        {"A5 portrait 600 dpi", DMPAPER_A5, poPortrait, 600, {420, 595}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer_.SetPaperSize(c.paper);
        printer_.SetOrientation(c.o);
        printer_.SetResolution(c.dpi);
        EXPECT_EQ(printer_.XResolution(), c.dpi);
        // Two pixels of tolerance cover the expected points being rounded and the integer division
        // dropping its remainder.
        EXPECT_NEAR(printer_.PageWidth(), c.pts.width() * c.dpi / 72, 2);
        EXPECT_NEAR(printer_.PageHeight(), c.pts.height() * c.dpi / 72, 2);
        printer_.BeginDoc();
        // The same canvas pointer is used again after NewPage, so the canvas has to stay valid
        // across the pages of one job.
        TCanvas* cv = printer_.Canvas();
        // The canvas font must take over the printer's resolution before a size is set. 12 points
        // then give a height of -100 at 600 dpi and -50 at 300 dpi; the negative sign means
        // character height without internal leading.
        EXPECT_EQ(cv->Font()->PixelsPerInch(), c.dpi);
        cv->Font()->SetName("DejaVu Sans");
        cv->Font()->SetSize(12);
        EXPECT_EQ(cv->Font()->Height(), -MulDiv(12, c.dpi, 72));
        // With a clear brush the rectangle drawn after the text is an outline and does not fill
        // over it.
        cv->Brush()->SetStyle(bsClear);
        cv->TextOut(printer_.PageWidth() / 10, printer_.PageHeight() / 10, "Pagina unu: factura 1234");
        cv->Rectangle(10, 10, printer_.PageWidth() - 10, printer_.PageHeight() - 10);
        // Drawing after this call goes to page 2; the page number counts from 1.
        printer_.NewPage();
        EXPECT_EQ(printer_.PageNumber(), 2);
        cv->TextOut(printer_.PageWidth() / 2, printer_.PageHeight() / 2, "Pagina doi: total 5678");
        printer_.EndDoc();
        EXPECT_FALSE(printer_.Printing());

        const String file = printer_.OutputFile();
        // The file is read after EndDoc, when the document is complete. All cases write to the
        // same path, so each job must replace the PDF of the one before it: leftover pages would
        // break the count of 2.
        const String info = Tool("pdfinfo", {file});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
        EXPECT_EQ(PdfPageSize(info), c.pts) << info.toStdString();
        EXPECT_TRUE(info.contains("Lista de test")) << info.toStdString();
        // -f and -l limit the text to one page, and the final "-" sends it to standard output,
        // which is where Tool reads it.
        const String page1 = Tool("pdftotext", {"-f", "1", "-l", "1", file, "-"});
        const String page2 = Tool("pdftotext", {"-f", "2", "-l", "2", file, "-"});
        EXPECT_TRUE(page1.contains("Pagina unu: factura 1234")) << page1.toStdString();
        // Text drawn after NewPage must not leak back onto the first page.
        EXPECT_FALSE(page1.contains("Pagina doi"));
        EXPECT_TRUE(page2.contains("Pagina doi: total 5678")) << page2.toStdString();
    }
}

TEST_F(PrinterToFile, TextLandsWhereTheCanvasPutIt)
{
    // At 600 dpi an inch is 600 device pixels, so the position (600, 1200) used below should come
    // back as (72, 144) points.
    printer_.SetResolution(600);
    printer_.BeginDoc();
    TCanvas* cv = printer_.Canvas();
    cv->Font()->SetName("DejaVu Sans");
    cv->Font()->SetSize(10);
    // one inch from the left, two from the top
    cv->TextOut(600, 1200, "Marcaj");
    printer_.EndDoc();
    // -bbox gives word boxes in points: 1 inch = 72 pt
    const String html = Tool("pdftotext", {"-bbox", printer_.OutputFile(), "-"});
    // Both coordinates are taken from the tag that directly encloses the word; [^>]* keeps the
    // match from running into another tag.
    const auto m = QRegularExpression("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Marcaj<").match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 72.0, 2.0);
    // The vertical tolerance is a point wider than the horizontal one, since the top of the word
    // box depends on the font's metrics as well as on the drawing position.
    EXPECT_NEAR(m.captured(2).toDouble(), 144.0, 3.0);
}

TEST_F(PrinterToFile, AbortLeavesNoDocumentAndBadTargetsFailClearly)
{
    printer_.BeginDoc();
    printer_.Canvas()->TextOut(100, 100, "neterminat");
    // A second BeginDoc is refused while a job is running, and the running job can still be
    // aborted afterwards.
    EXPECT_THROW(printer_.BeginDoc(), EPrinter);
    printer_.Abort();
    EXPECT_TRUE(printer_.Aborted());
    EXPECT_FALSE(QFile::exists(printer_.OutputFile()));
    // After Abort there is no job, so both moving to a new page and ending the document are errors
    // rather than silent no-ops.
    EXPECT_THROW(printer_.NewPage(), EPrinter);
    EXPECT_THROW(printer_.EndDoc(), EPrinter);
    // A refused paper code leaves the earlier choice alone: the size still reads A4 on the next
    // line.
    EXPECT_THROW(printer_.SetPaperSize(12345), EPrinter);
    EXPECT_EQ(printer_.PaperSize(), DMPAPER_A4);

    // The bad folder is reported by BeginDoc and not by the setter. The message has to name the
    // path, and the failed start must not leave the printer in the printing state.
    printer_.SetOutputFile("/no/such/folder/lista.pdf");
    try {
        printer_.BeginDoc();
        ADD_FAILURE() << "no error";
    } catch (const EPrinter& e) {
        EXPECT_TRUE(e.Message().contains("/no/such/folder/lista.pdf")) << e.Message().toStdString();
    }
    EXPECT_FALSE(printer_.Printing());
}

TEST(Printer, NoPrinterInstalledIsAClearError)
{
    // A true result ends the test here, before any of its checks run in this process.
    if (testsupport::RerunWithoutPrintServer())
        return;
    // File printers are static to TPrinter, so any that are declared would make the list below
    // non-empty.
    TPrinter::ClearFilePrinters();
    TPrinter p;
    ASSERT_TRUE(p.Printers().empty());
    EXPECT_EQ(p.PrinterIndex(), -1);
    EXPECT_THROW(p.SetPrinterIndex(0), EPrinter);
    // -1 asks for the default printer. That is an error while there is none, and the same call
    // succeeds further down once file printers are declared.
    EXPECT_THROW(p.SetPrinterIndex(-1), EPrinter);
    // The title is set so that the error can be checked for naming the job that could not be
    // printed.
    p.Title = "Factura 12";
    try {
        p.BeginDoc();
        ADD_FAILURE() << "no error";
    } catch (const EPrinter& e) {
        EXPECT_TRUE(e.Message().contains("No printer is installed")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("Factura 12"));
    }
    EXPECT_FALSE(p.Printing());
    // without queues the first declared file printer is the default
    QTemporaryDir dir;
    // p was created before these declarations and still has to see them, so the printer list
    // cannot be fixed at construction.
    TPrinter::DeclareFilePrinter("Fisier 300", dir.filePath("a.pdf"), 300);
    TPrinter::DeclareFilePrinter("Fisier 600", dir.filePath("b.pdf"), 600);
    EXPECT_EQ(TPrinter::DefaultPrinterName(), "Fisier 300");
    p.SetPrinterIndex(-1);
    EXPECT_EQ(p.PrinterName(), "Fisier 300");
    p.BeginDoc();
    p.Canvas()->TextOut(100, 100, "Implicit");
    p.EndDoc();
    // The text is looked for in a.pdf, which shows that the job went to the first declared
    // printer's file.
    EXPECT_TRUE(Tool("pdftotext", {dir.filePath("a.pdf"), "-"}).contains("Implicit"));
    TPrinter::ClearFilePrinters();
}

TEST(Printer, TheDefaultQueuePrintsTheJobAsLaidOut)
{
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    TPrinter p;
    const String name = String::fromStdString(testsupport::PrintQueue::Name());
    EXPECT_EQ(TPrinter::DefaultPrinterName(), name);
    // An ASSERT, because the rest of the test prints through p and makes sense only if the queue
    // is its selected printer.
    ASSERT_EQ(p.PrinterIndex(), p.IndexOfPrinter(name));
    EXPECT_EQ(p.PrinterName(), name);
    // the queue's own papers, not the file target's list
    std::vector<int> codes;
    for (const TPaperInfo& i : p.Papers())
        codes.push_back(i.Code);
    // A5 is offered and the DL envelope is not, so choosing the envelope must throw instead of
    // being passed on to the queue.
    EXPECT_NE(std::find(codes.begin(), codes.end(), DMPAPER_A5), codes.end());
    EXPECT_EQ(std::find(codes.begin(), codes.end(), DMPAPER_ENV_DL), codes.end());
    EXPECT_THROW(p.SetPaperSize(DMPAPER_ENV_DL), EPrinter);
    struct Case { const char* name; int paper; TPrinterOrientation o; QSize pts; };
    const std::vector<Case> cases{
        {"A4 portrait", DMPAPER_A4, poPortrait, {595, 842}},
        {"A5 landscape", DMPAPER_A5, poLandscape, {595, 420}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.SetPaperSize(c.paper);
        p.SetOrientation(c.o);
        p.Title = "Factura 12";
        p.BeginDoc();
        p.Canvas()->TextOut(p.PageWidth() / 4, p.PageHeight() / 4, "Prima pagina");
        p.NewPage();
        p.Canvas()->TextOut(p.PageWidth() / 4, p.PageHeight() / 4, "A doua pagina");
        p.EndDoc();
        // Exactly one job is expected on each pass, so the job of the first pass must no longer be
        // reported on the second.
        const std::vector<std::string> jobs = queue.Jobs(1);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(testsupport::PdfPages(jobs[0]), 2);
        EXPECT_NE(testsupport::PdfText(jobs[0], 1).find("Prima pagina"), std::string::npos);
        EXPECT_NE(testsupport::PdfText(jobs[0], 2).find("A doua pagina"), std::string::npos);
        // The page size is read from the queued PDF itself, so paper and orientation are checked
        // as they arrived at the queue: A5 landscape must be 595 x 420 points.
        EXPECT_EQ(PdfPageSize(Tool("pdfinfo", {String::fromStdString(jobs[0])})), c.pts);
    }
    p.SetOrientation(poPortrait);
    p.SetPaperSize(DMPAPER_A4);
    // a job given up is not printed
    p.BeginDoc();
    p.Canvas()->TextOut(100, 100, "neterminat");
    p.Abort();
    EXPECT_TRUE(p.Aborted());
    EXPECT_TRUE(queue.Jobs(0).empty());
}

TEST(Printer, FileTargetOffersPapersAndABin)
{
    // No document is begun here: papers and bins can be asked for as soon as an output file is
    // set.
    TPrinter p;
    p.SetOutputFile("x.pdf");
    const auto papers = p.Papers();
    ASSERT_FALSE(papers.empty());
    EXPECT_EQ(papers.front().Code, DMPAPER_A4);
    // Paper sizes are in tenths of a millimetre, so A4's 210 x 297 mm reads 2100 x 2970.
    EXPECT_EQ(papers.front().Width, 2100);
    EXPECT_EQ(papers.front().Height, 2970);
    const auto bins = p.Bins();
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_EQ(bins.front().Code, DMBIN_AUTO);
}

TEST(Printer, PreviewReplaysPagesScaled)
{
    TPrinter p;
    // With the preview target the pages are kept for DrawPreviewPage, and they can be drawn after
    // EndDoc has closed the job.
    p.SetPreviewTarget(true);
    p.SetResolution(600);
    p.BeginDoc();
    TCanvas* cv = p.Canvas();
    const int w = p.PageWidth(), h = p.PageHeight();
    cv->Brush()->SetColor(clBlack);
    cv->FillRect(TRect{0, 0, w / 2, h / 2}); // top-left quarter of page 1
    p.NewPage();
    cv->Brush()->SetColor(clRed);
    cv->FillRect(TRect{w / 2, h / 2, w, h}); // bottom-right quarter of page 2
    // text one inch high at two inches from the left
    cv->Brush()->SetStyle(bsClear);
    cv->Font()->SetName("DejaVu Sans");
    cv->Font()->SetColor(clBlack);
    // A negative height sets the em, so 600 pixels at 600 dpi is one inch. Capitals are shorter
    // than that, which the measurement below allows for.
    cv->Font()->SetHeight(-600);
    cv->TextOut(1200, 300, "HHH");
    p.EndDoc();
    ASSERT_EQ(p.PreviewPageCount(), 2);

    for (int page = 0; page < 2; ++page) {
        QImage img(210, 297, QImage::Format_RGB32);
        // The blue ground shows whether the preview paints the paper: the empty corner of each
        // page must come out white, not blue.
        img.fill(Qt::blue);
        QPainter painter(&img);
        TCanvas target;
        target.BeginPaint(&painter, TRect{0, 0, 210, 297});
        p.DrawPreviewPage(page, &target, TRect{0, 0, 210, 297});
        target.EndPaint();
        painter.end();
        const QRgb topLeft = img.pixel(50, 70), bottomRight = img.pixel(160, 220);
        if (page == 1) {
            int top = 297, bottom = -1, left = 210;
            // The scan stops above the red quarter, which starts at about row 148. Pure red has a
            // grey value near 87 and would be counted as dark text.
            for (int y = 0; y < 148; ++y)
                for (int x = 0; x < 210; ++x)
                    if (qGray(img.pixel(x, y)) < 128) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                        left = std::min(left, x);
                    }
            // With w near 4960, k is about 0.042: the text should start near column 51, have its
            // top near row 18 and be about 19 rows high.
            const double k = 210.0 / w; // the preview's scale
            EXPECT_NEAR(left, 1200 * k, 3);
            EXPECT_NEAR(bottom - top + 1, 0.73 * 600 * k, 3); // a capital is about 0.73 of the em
            // Text is placed by the top of its cell, so the capitals begin lower than y = 300, by
            // about 0.22 of the em.
            EXPECT_NEAR(top, (300 + 0.22 * 600) * k, 3);
        }
        if (page == 0) {
            EXPECT_EQ(topLeft, qRgb(0, 0, 0));
            EXPECT_EQ(bottomRight, qRgb(255, 255, 255));
        } else {
            EXPECT_EQ(topLeft, qRgb(255, 255, 255));
            EXPECT_EQ(bottomRight, qRgb(255, 0, 0));
        }
    }
    TCanvas idle;
    // Page 0 exists, so this call fails because the canvas was never given a painter through
    // BeginPaint. Pages count from 0, which makes 2 one past the last.
    EXPECT_THROW(p.DrawPreviewPage(0, &idle, TRect{0, 0, 10, 10}), EPrinter);
    EXPECT_THROW(p.DrawPreviewPage(2, &idle, TRect{0, 0, 10, 10}), EPrinter);
}

TEST(PrinterCanvas, MappingScalesAPageIntoAPicture)
{
    // a 600-dpi page drawn into a tenth-size bitmap, as a preview draws it
    TBitmap bmp(496, 702);
    TCanvas* cv = bmp.Canvas();
    cv->Brush()->SetColor(clWhite);
    // The white ground is filled before the mapping is set, in the bitmap's own pixels.
    cv->FillRect(TRect{0, 0, 496, 702});
    cv->SetMapping(TSize{4960, 7020}, TSize{496, 702});
    cv->Brush()->SetColor(clBlack);
    cv->FillRect(TRect{0, 0, 2480, 3510});
    // The mapping is taken off before pixels are read, so the positions below are bitmap pixels.
    // The black area's corner (2480, 3510) maps to (248, 351): column 247 is inside and column 249
    // outside.
    cv->ResetMapping();
    EXPECT_EQ(cv->Pixels(200, 300), clBlack);
    EXPECT_EQ(cv->Pixels(260, 360), clWhite);
    EXPECT_EQ(cv->Pixels(247, 100), clBlack);
    EXPECT_EQ(cv->Pixels(249, 100), clWhite);
}

TEST(PrinterCanvas, FontKeepsItsPointSizeAcrossResolutions)
{
    TFont screen;
    screen.SetSize(10);
    // 10 points at 96 pixels per inch are 13.3 pixels, rounded to 13.
    EXPECT_EQ(screen.Height(), -13);
    TFont printer;
    printer.SetPixelsPerInch(600);
    // Across resolutions the point size is carried over and the height worked out again: 10 * 600
    // / 72 = 83. Scaling the rounded height of 13 would give 81.
    printer.Assign(screen);
    EXPECT_EQ(printer.Size(), 10);
    EXPECT_EQ(printer.Height(), -83);
    // same resolution: the height carries over as it is
    TFont other;
    other.SetHeight(-11);
    TFont copy;
    copy.Assign(other);
    EXPECT_EQ(copy.Height(), -11);
}

TEST(PrintDialog, TheAnswerBecomesThePrintersCopies)
{
    // Printer() hands out a shared printer, so its copies are set to a known value here and back
    // to 1 at the end.
    TPrinter* p = Printer();
    p->SetCopies(1);
    TPrintDialog dlg(nullptr);
    dlg.SetMaxPage(5);
    int shown = 0;
    dlg.OnShow = [&](TObject*) { ++shown; };
    // The hook answers in place of a user: it fills in the dialog, and its return value becomes
    // the result of Execute. OnShow must still run once.
    platform::SetCommonDialogHook([](TCommonDialog* d) {
        auto* pd = dynamic_cast<TPrintDialog*>(d);
        pd->SetCopies(3);
        pd->SetPrintRange(prPageNums);
        pd->SetFromPage(2);
        pd->SetToPage(4);
        return true;
    });
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(p->Copies(), 3);
    EXPECT_EQ(dlg.PrintRange(), prPageNums);
    EXPECT_EQ(dlg.FromPage(), 2);
    // cancelled: the printer keeps what it had
    platform::SetCommonDialogHook([](TCommonDialog* d) {
        // The dialog itself now holds 9 copies, but a false answer must keep them from reaching
        // the printer.
        dynamic_cast<TPrintDialog*>(d)->SetCopies(9);
        return false;
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(p->Copies(), 3);
    // The hook outlives the dialog, so it is removed before other tests open one.
    platform::SetCommonDialogHook(nullptr);
    p->SetCopies(1);
}

TEST(Printer, DeclaredFilePrintersFollowTheSystemQueuesAndWriteTheirFiles)
{
    QTemporaryDir dir;
    TPrinter::ClearFilePrinters();
    TPrinter p;
    // The count of system queues varies by machine, so the indexes of the declared printers are
    // worked out from it.
    const std::size_t system = p.Printers().size();
    TPrinter::DeclareFilePrinter("Fisier 300", dir.filePath("a.pdf"), 300);
    TPrinter::DeclareFilePrinter("Fisier 600", dir.filePath("old.pdf"), 600);
    TPrinter::DeclareFilePrinter("fisier 600", dir.filePath("b.pdf"), 600); // the same name again replaces it
    const std::vector<String> all = p.Printers();
    ASSERT_EQ(all.size(), system + 2);
    EXPECT_EQ(all[system], "Fisier 300");
    // Names are compared without regard to case. The replaced printer keeps its place, and the new
    // path b.pdf takes over from old.pdf.
    EXPECT_EQ(p.IndexOfPrinter("FISIER 600"), int(system + 1));
    // the machine's queue stays the default
    EXPECT_EQ(TPrinter::DefaultPrinterName(), String::fromStdString(testsupport::PrintQueue::Name()));
    struct Case { int index; const char* file; int dpi; };
    for (const Case& c : {Case{int(system), "a.pdf", 300}, Case{int(system + 1), "b.pdf", 600}}) {
        SCOPED_TRACE(c.file);
        p.SetPrinterIndex(c.index);
        EXPECT_EQ(p.PrinterName(), all[std::size_t(c.index)]);
        EXPECT_EQ(p.XResolution(), c.dpi);
        // The width is that of A4, 8.27 inches: 2481 pixels at 300 dpi with a tolerance of 6, and
        // 4962 at 600 dpi with a tolerance of 12.
        EXPECT_NEAR(p.PageWidth(), 8.27 * c.dpi, c.dpi / 50) << "A4 until set";
        p.BeginDoc();
        p.Canvas()->TextOut(100, 100, "Declarat");
        p.EndDoc();
        EXPECT_TRUE(Tool("pdftotext", {dir.filePath(c.file), "-"}).contains("Declarat"));
    }
    // The last valid index is system + 1, so this one is just past the end.
    EXPECT_THROW(p.SetPrinterIndex(int(system + 2)), EPrinter);
    TPrinter::ClearFilePrinters();
    EXPECT_EQ(p.Printers().size(), system);
}

TEST(Printer, FilePrintersAreDeclaredFromTheirSettingText)
{
    TPrinter::ClearFilePrinters();
    TPrinter p;
    const std::size_t system = p.Printers().size();
    // Entries are split at semicolons and blanks around name and path are trimmed. Empty entries
    // and those lacking a name or a file are skipped and not counted, which leaves Etichete and
    // Rapoarte.
    EXPECT_EQ(TPrinter::DeclareFilePrinters(" Etichete = /tmp/e.pdf ;;fara fisier=;=/tmp/x.pdf;Rapoarte=/tmp/r.pdf"), 2);
    const std::vector<String> all = p.Printers();
    ASSERT_EQ(all.size(), system + 2);
    EXPECT_EQ(all[system], "Etichete");
    EXPECT_EQ(all[system + 1], "Rapoarte");
    TPrinter::ClearFilePrinters();
}
