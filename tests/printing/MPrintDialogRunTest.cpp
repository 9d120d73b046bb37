// A list on a PDF file printer: the print dialog's silent print (printed, and on a printer that fails), and
// the bar code editor taking its code from one of its columns.
#include "PrintFixture.h"

#include "printing/CBarEti.h"
#include "printing/MPrintDialog.h"
#include "printing/QlvPrintSet.h"

#include "framework/controls/QlvListDlg.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include "framework/controls/QlvCtrl32Global.h"

#include <memory>

namespace {

class PrintedList : public PrintFixture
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

TEST_F(PrintedList, ThePrintedListIsDoneAndAFailingPrinterIsNot)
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

// The dialog's page setup: the printer setup on the list's settings, the pages laid out again
TEST_F(PrintedList, PageSetupFromTheDialogTurnsTheListsPagesAndLaysThemOutAgain)
{
    ASSERT_TRUE(TDocPrint::OnPrinterSetup) << "the printer setup dialog is the page printer's own";
    platform::testing::Harness h;
    std::unique_ptr<TMPrintDialog> d(NewForm<TMPrintDialog>(nullptr));
    d->SetLista(&l);
    bool setupShown = false;
    int pagesAfter = 0;
    h.ExpectModal([&](TCustomForm& f) {
        h.ExpectModal([&](TCustomForm& s) {
            auto& setup = dynamic_cast<TPrinterSetupDlg&>(s);
            setupShown = true;
            EXPECT_EQ(setup.Imprimanta->Text(), "PDF 600");
            setup.Orientare->SetItemIndex(1);
            h.Click(setup.BOK);
        });
        h.Click(d->BPrintSetup);
        pagesAfter = d->EndPage->MaxValue();
        f.SetModalResult(mrCancel);
    });
    d->Execute(false);
    EXPECT_TRUE(setupShown);
    EXPECT_TRUE(l.Landscape) << "the list keeps the choice";
    EXPECT_TRUE(d->DocPrint()->Settings.Landscape);
    EXPECT_TRUE(d->DocPrint()->CanPrint());
    EXPECT_EQ(pagesAfter, std::max(1, int(d->DocPrint()->Pages.size())));
    EXPECT_GT(d->DocPrint()->PageWidth(), d->DocPrint()->PageHeight()) << "laid out across";
}

// The bar code editor over the same list: a column of the grid supplies the code
TEST_F(PrintedList, TheBarCodeEditorTakesItsTextFromAChosenColumn)
{
    platform::testing::Harness h;
    std::unique_ptr<TEBarEti> e(NewForm<TEBarEti>(nullptr));
    e->FromListe = true;
    e->Lista = &l;
    t->First();
    t->Next(); // Surub, 12
    QStringList shown;
    h.ExpectModal([&](TCustomForm& m) {
        auto& f = dynamic_cast<TQlvListDialogFrm&>(m);
        h.ProcessMessages();
        for (int i = 0; i < f.Dlg->Count(); ++i)
            shown << f.Dlg->GetItem(i)->Display;
        f.Grid->SetRow(1);
        h.Key(f.Grid, VK_RETURN);
    });
    e->PColoanaClick(e->PColoana);
    EXPECT_EQ(shown, (QStringList{"Denumire", "Cantitate"})) << "the grid's columns in grid order";
    EXPECT_EQ(e->FieldName, "CANT");
    EXPECT_EQ(e->TCodBare->Text(), "12");
}

}
