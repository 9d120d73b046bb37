// The print dialog's silent print on the page printer: a printed list, and a printer that fails.
#include "PrintFixture.h"

#include "printing/MPrintDialog.h"

#include "framework/controls/QlvCtrl32Global.h"

#include <memory>

namespace {

class SilentPrint : public PrintFixture
{
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        desk = Quelvar_DeskTopApp;
        // outside the desktop program, where nobody sees a message
        Quelvar_DeskTopApp = false;
        l.lstPrint = true;
        GroupedList();
    }
    void TearDown() override
    {
        Quelvar_DeskTopApp = desk;
        PrintFixture::TearDown();
    }
    bool desk = false;
};

TEST_F(SilentPrint, ThePrintedListIsDoneAndAFailingPrinterIsNot)
{
    std::unique_ptr<TMPrintDialog> d(NewForm<TMPrintDialog>(nullptr));
    d->SetLista(&l);
    EXPECT_TRUE(d->ExecuteForPrinting());
    EXPECT_EQ(PdfPages(Pdf), 1);
    EXPECT_TRUE(PdfText(Pdf).contains("Piulita"));
    EXPECT_TRUE(l.ErrMessages.isEmpty()) << l.ErrMessages.toStdString();
    EXPECT_FALSE(l.SeExporta);

    // the printer cannot write its job: the run fails and the list keeps why
    QFile::remove(Pdf);
    TPrinter::DeclareFilePrinter("PDF 600", Dir.filePath("lipsa/nicaieri/lista.pdf"), 600);
    EXPECT_FALSE(d->ExecuteForPrinting());
    EXPECT_TRUE(l.ErrMessages.contains("Eroare la listare")) << l.ErrMessages.toStdString();
    EXPECT_FALSE(QFile::exists(Pdf));
}

}
