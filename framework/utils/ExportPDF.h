#pragma once
// A document or list already laid out by the print dialog's page printer, written page by page and band by band
// into a PDF file.

#include "platform/rtl/Strings.h"

#include <vector>

class TCanvas;
class TDataSet;

// What the export reads of the page printer and asks of it; the print dialog's printer stands behind it
class TPDFPagePrinter
{
public:
    virtual ~TPDFPagePrinter() = default;
    // records on each page, from page 1
    std::vector<int> Pages;
    int Bands = 1;
    int FPageWidth = 0, FPageHeight = 0;
    int FResolution = 0;
    double PageRatio = 1.0;
    // the print settings' paper (Windows paper codes, 9 for A4)
    int PaperSize = 9;
    bool Printing = false;
    // the printed list's records and its number of copies
    TDataSet* DataSet = nullptr;
    int CopyCount = 1;
    virtual void ViewPage(TCanvas* Canvas, int Width, int Height, int PageNo, int BandNo, int CopyNo, int CopyCount,
                          double Scale) = 0;
};

// -1 until the first export of the run; then 1 when "PDFSincronA4.dat" was in the program folder, else 0
extern int PDF_SincronWithPrinter;
// The document properties naming the suite and the web address written on the first page
extern String PDF_Keywords, PDF_Title, PDF_WebAddress;

class TPDFExport
{
public:
    void PrintDocPDF(TPDFPagePrinter* DocPrint, const String& g_sUser, const String& SysNumeFirma,
                     const String& SysCodFiscal, const String& SysNrRegCom, const String& FileName);
};
