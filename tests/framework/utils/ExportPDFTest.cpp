// The PDF export of a laid-out document: every band of every page in order, the web address on the first page
// only, the records moved on page by page, the page size rule of A4 documents and the resolution fallback.
#include "framework/utils/ExportPDF.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Process.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

namespace
{
String Tool(const String &tool, const std::vector<String> &args)
{
    return String::fromUtf8(platform::Process::Run(tool, args, 20000));
}

// A page printer that draws where it is and which record starts the page
class TBandsPrinter : public TPDFPagePrinter
{
public:
    void ViewPage(TCanvas *Canvas, int Width, int, int PageNo, int BandNo, int CopyNo, int Copies,
                  double Scale) override
    {
        calls.push_back(PageNo * 10 + BandNo);
        EXPECT_EQ(CopyNo, 1);
        EXPECT_EQ(Copies, CopyCount);
        EXPECT_EQ(Scale, 1.0);
        widths.push_back(Width);
        Canvas->Font()->SetName("DejaVu Sans");
        Canvas->Font()->SetSize(12);
        const String first = DataSet ? DataSet->FieldByName("NR")->AsString() : String();
        Canvas->TextOut(100, 200, "Pagina" + String::number(PageNo) + "Banda" + String::number(BandNo) + "Rand" + first);
    }
    std::vector<int> calls, widths;
};

struct ExportPDFTest : ::testing::Test
{
    void SetUp() override
    {
        PDF_SincronWithPrinter = -1;
        QFile::remove(ProgramFolder() + "PDFSincronA4.dat");
        t.FieldDefs().Add("NR", ftInteger);
        t.CreateDataSet();
        for (int i = 1; i <= 7; ++i)
            t.AppendRecord({i});
        p.Pages = {3, 3, 1};
        p.Bands = 2;
        p.FPageWidth = 1000;
        p.FPageHeight = 1400;
        p.PageRatio = 1.4;
        p.FResolution = 150;
        p.DataSet = &t;
        p.CopyCount = 3;
        file = dir.filePath("doc.pdf");
    }
    void Export() { TPDFExport().PrintDocPDF(&p, "ionescu", "Firma D'Arte SRL", "RO123", "J40/1/2000", file); }
    String Info() { return Tool("pdfinfo", {file}); }

    QTemporaryDir dir;
    String file;
    TMemTable t;
    TBandsPrinter p;
};

TEST_F(ExportPDFTest, EveryBandOfEveryPageInOrderWithTheAddressOnTheFirstOnly)
{
    p.PaperSize = 8; // not A4: the printer's size
    Export();
    EXPECT_EQ(p.calls, (std::vector<int>{11, 12, 21, 22, 31, 32}));
    EXPECT_FALSE(p.Printing);
    EXPECT_EQ(t.RecNo(), 1) << "back on the first record";
    EXPECT_FALSE(t.ControlsDisabled());
    const String info = Info();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+6"))) << info.toStdString();
    EXPECT_TRUE(info.contains("Author:          Firma D'Arte SRL")) << info.toStdString();
    EXPECT_TRUE(info.contains("RO123 J40/1/2000"));
    // at 150 dpi the printer's 1000 x 1400 pixels are 480 x 672 points
    EXPECT_TRUE(info.contains("480 x 672 pts")) << info.toStdString();
    const String text = Tool("pdftotext", {"-layout", file, "-"});
    const String order[] = {"Pagina1Banda1Rand1", "Pagina1Banda2Rand1", "Pagina2Banda1Rand4",
                            "Pagina2Banda2Rand4", "Pagina3Banda1Rand7", "Pagina3Banda2Rand7"};
    const QStringList pages = text.split(QChar('\f'));
    ASSERT_GE(pages.size(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(pages[i].contains(order[i])) << i << ": " << pages[i].toStdString();
        EXPECT_EQ(pages[i].contains(PDF_WebAddress), i == 0) << i;
    }
}

TEST_F(ExportPDFTest, A4KeepsTheDefaultSizeUnlessTheMarkerWasThereAtTheFirstExport)
{
    p.PaperSize = 9;
    Export();
    EXPECT_TRUE(Info().contains("595 x 842 pts")) << Info().toStdString();
    EXPECT_EQ(PDF_SincronWithPrinter, 0);
    // a marker made after the first export changes nothing this run
    QFile marker(ProgramFolder() + "PDFSincronA4.dat");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    Export();
    EXPECT_TRUE(Info().contains("595 x 842 pts"));
    // a new run that finds it: the printer's size
    PDF_SincronWithPrinter = -1;
    Export();
    EXPECT_TRUE(Info().contains("480 x 672 pts")) << Info().toStdString();
}

TEST_F(ExportPDFTest, ResolutionZeroUsesTheScreens)
{
    p.PaperSize = 8;
    p.FResolution = 0;
    Export();
    // the printer's pixels read at the screen's pixels per inch
    const double w = 1000.0 * 72 / Screen->PixelsPerInch();
    const String info = Info();
    EXPECT_TRUE(info.contains(QString::number(w, 'g', 6) + " x")) << info.toStdString() << " expected " << w;
}
} // namespace
