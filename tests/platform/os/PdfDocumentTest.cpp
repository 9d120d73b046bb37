// A PDF written on the page canvas reads back with its properties, pages, page sizes, text and links.
#include "platform/os/PdfDocument.h"
#include "platform/os/Process.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::PdfDocument;

namespace {
// Builds PDFs through PdfDocument, then judges the saved file with pdfinfo and pdftotext, so the
// checks don't rely on the writer's own view of it. Tool runs one such program for at most 20 s
// and decodes its output as UTF-8, which the Romanian letters in the author need. The first test
// closes the document before reading it back; the second makes calls out of order or with bad
// values and expects EPdfError.
String Tool(const String& tool, const std::vector<String>& args)
{
    return String::fromUtf8(platform::Process::Run(tool, args, 20000));
}
}

TEST(PdfDocument, PropertiesPagesTextAndLinksReadBack)
{
    QTemporaryDir dir;
    // A non-empty KEEP_PDF in the environment leaves the folder in place, so the PDF can be opened
    // by hand after a run.
    dir.setAutoRemove(qgetenv("KEEP_PDF").isEmpty());
    const String file = dir.filePath("factura.pdf");
    {
        PdfDocument pdf(file);
        pdf.Title = "Factura seria A nr. 15";
        pdf.Author = "Societatea Ţesătoria Âncuţa SRL";
        pdf.Creator = "ionescu";
        pdf.Subject = "RO1234567 J40/123/2001";
        pdf.Keywords = "factura, client";
        // Resolution has to be set before BeginDoc; the second test shows that it is refused
        // afterwards.
        pdf.SetResolution(300);
        pdf.SetPageSize(DMPAPER_A4, poPortrait);
        pdf.BeginDoc();
        TCanvas* cv = pdf.Canvas();
        EXPECT_EQ(cv->Font()->PixelsPerInch(), 300);
        cv->Font()->SetName("DejaVu Sans");
        cv->Font()->SetSize(10);
        cv->Brush()->SetStyle(bsClear);
        cv->TextOut(150, 150, "Vizitati www.exemplu-magazin.ro, pentru detalii.");
        pdf.TextOutLink(150, 300, "Documentatie", "https://127.0.0.1/doc?id=7&x=(1)");
        pdf.SetPageSize(DMPAPER_A5, poLandscape);
        EXPECT_EQ(pdf.PageWidth(), 2479); // the current page keeps its size
        pdf.NewPage();
        EXPECT_EQ(pdf.PageWidth(), 2479);
        // Landscape A5 is 595 x 420 points, so at 300 dpi the height is 420 * 300 / 72 = 1750 and
        // the width 595 * 300 / 72 = 2479.17, cut to 2479.
        EXPECT_EQ(pdf.PageHeight(), 1750);
        cv->TextOut(150, 150, "Pagina a doua fara legaturi");
        pdf.EndDoc();
        EXPECT_EQ(pdf.PageCount(), 2);
    }
    const String info = Tool("pdfinfo", {"-f", "1", "-l", "2", file});
    for (const char* expected : {"Title:\\s+Factura seria A nr. 15", "Author:\\s+Societatea Ţesătoria Âncuţa SRL",
                                 "Creator:\\s+ionescu", "Subject:\\s+RO1234567 J40/123/2001", "Keywords:\\s+factura, client",
                                 "Pages:\\s+2\\b", "Page\\s+1 size:\\s+595(\\.\\d+)? x 842", "Page\\s+2 size:\\s+595(\\.\\d+)? x 420"})
        EXPECT_TRUE(info.contains(QRegularExpression(expected))) << expected << "\n" << info.toStdString();
    const String urls = Tool("pdfinfo", {"-url", file});
    EXPECT_TRUE(urls.contains(QRegularExpression("1\\s+Annotation\\s+http://www.exemplu-magazin.ro\\s"))) << urls.toStdString();
    // Parentheses delimit strings inside a PDF, so this address comes back whole only if they were
    // escaped when written.
    EXPECT_TRUE(urls.contains(QRegularExpression("1\\s+Annotation\\s+https://127.0.0.1/doc\\?id=7&x=\\(1\\)"))) << urls.toStdString();
    // Each row starts with the page number; page 2 holds plain text, so no row may start with 2.
    EXPECT_FALSE(urls.contains(QRegularExpression("\\n\\s*2\\s+Annotation")));
    const String text = Tool("pdftotext", {file, "-"});
    EXPECT_TRUE(text.contains("Vizitati www.exemplu-magazin.ro, pentru detalii.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pagina a doua fara legaturi"));
}

TEST(PdfDocument, BadUseFailsNamingTheFile)
{
    QTemporaryDir dir;
    PdfDocument bad("/no/such/folder/x.pdf");
    try {
        bad.BeginDoc();
        ADD_FAILURE() << "no error";
    } catch (const platform::EPdfError& e) {
        EXPECT_TRUE(e.Message().contains("/no/such/folder/x.pdf")) << e.Message().toStdString();
    }
    const String file = dir.filePath("a.pdf");
    {
        PdfDocument pdf(file);
        // There is no page to follow before BeginDoc, so NewPage throws instead of starting the
        // document itself.
        EXPECT_THROW(pdf.NewPage(), platform::EPdfError);
        EXPECT_THROW(pdf.SetPageSizePixels(0, 100), platform::EPdfError);
        pdf.BeginDoc();
        EXPECT_THROW(pdf.AddLink(TRect{0, 0, 10, 10}, "no scheme here"), platform::EPdfError);
        EXPECT_THROW(pdf.SetResolution(300), platform::EPdfError);
        // left without EndDoc: no half-written document stays behind
    }
    // Checked after the inner block, because the clean-up happens when pdf is destroyed.
    EXPECT_FALSE(QFile::exists(file));
}
