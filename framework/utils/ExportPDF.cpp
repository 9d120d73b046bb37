#include "framework/utils/ExportPDF.h"

#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvCtrl32Tools.h"

#include "platform/db/DataSet.h"
#include "platform/os/PdfDocument.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>

int PDF_SincronWithPrinter = -1;
String PDF_Keywords = "Quelvar";
String PDF_Title = "Quelvar Retail";
String PDF_WebAddress = "www.quelvar.ro";

namespace
{
constexpr int PaperA4 = 9;

// Portrait above a ratio of 1; the printer's own size unless an A4 document is not synchronised with it
void SizePage(platform::PdfDocument& pdf, const TPDFPagePrinter& p)
{
    const TPrinterOrientation o = p.PageRatio > 1 ? poPortrait : poLandscape;
    if (PDF_SincronWithPrinter == 0 && p.PaperSize == PaperA4)
        pdf.SetPageSize(PaperA4, o);
    else
        pdf.SetPageSizePixels(p.FPageWidth, p.FPageHeight);
}
} // namespace

void TPDFExport::PrintDocPDF(TPDFPagePrinter* DocPrint, const String& g_sUser, const String& SysNumeFirma,
                             const String& SysCodFiscal, const String& SysNrRegCom, const String& FileName)
{
    if (!DocPrint)
        return;
    TDataSet* ds = DocPrint->DataSet;
    bool clock = false;
    try
    {
        platform::PdfDocument pdf(FileName);
        pdf.CreationDate = Date();
        pdf.Author = SysNumeFirma;
        pdf.Creator = g_sUser;
        pdf.Subject = SysCodFiscal + " " + SysNrRegCom;
        pdf.Keywords = PDF_Keywords;
        pdf.Title = PDF_Title;
        pdf.SetResolution(DocPrint->FResolution >= 1 ? DocPrint->FResolution : Screen->PixelsPerInch());
        pdf.AutoLinks = true;
        if (PDF_SincronWithPrinter < 0)
            PDF_SincronWithPrinter = GetFlagOk("PDFSincronA4.dat", false) ? 1 : 0;
        SizePage(pdf, *DocPrint);
        pdf.BeginDoc();
        DocPrint->Printing = true;
        if (ds)
        {
            ds->First();
            ds->DisableControls();
        }
        ShowClock(nullptr, nullptr, nullptr, String(), nullptr);
        clock = true;
        const int pages = int(DocPrint->Pages.size());
        const int bands = std::max(1, DocPrint->Bands);
        for (int page = 1; page <= pages; ++page)
        {
            for (int band = 1; band <= bands; ++band)
            {
                TCanvas* c = pdf.Canvas();
                DocPrint->ViewPage(c, pdf.PageWidth(), pdf.PageHeight(), page, band, 1, DocPrint->CopyCount, 1.0);
                if (page == 1 && band == 1 && !PDF_WebAddress.isEmpty())
                {
                    c->Font()->SetName("Arial");
                    c->Font()->SetStyle({fsItalic});
                    c->Font()->SetSize(10);
                    c->TextOut(30, 30, PDF_WebAddress);
                }
                if (page < pages || band < bands)
                {
                    SizePage(pdf, *DocPrint);
                    pdf.NewPage();
                }
            }
            if (ds)
                ds->MoveBy(DocPrint->Pages[std::size_t(page - 1)]);
        }
        pdf.EndDoc();
        DocPrint->Printing = false;
        if (ds)
            ds->First();
    }
    catch (...)
    {
        DocPrint->Printing = false;
        if (ds)
            ds->EnableControls();
        if (clock)
            HideClock();
        throw;
    }
    if (ds)
        ds->EnableControls();
    HideClock();
}
