#pragma once
// The printer: installed printers and the default one, paper, bin, orientation and copies, and a canvas
// whose coordinates are the printer's device pixels (page geometry as the page layouts compute it).
// Instead of a printer the output can go to a PDF file, or be kept as pages for a preview.

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <memory>
#include <vector>

class EPrinter : public Exception { public: using Exception::Exception; };

enum TPrinterOrientation { poPortrait, poLandscape };

// Paper and bin codes are the device-mode numbers the layouts store (9 = A4, 7 = automatic bin ...)
inline constexpr int DMPAPER_LETTER = 1, DMPAPER_LEGAL = 5, DMPAPER_EXECUTIVE = 7, DMPAPER_A3 = 8, DMPAPER_A4 = 9,
    DMPAPER_A5 = 11, DMPAPER_B5 = 13, DMPAPER_ENV_10 = 20, DMPAPER_ENV_DL = 27, DMPAPER_ENV_C5 = 28,
    DMPAPER_A6 = 70;
inline constexpr int DMBIN_UPPER = 1, DMBIN_LOWER = 2, DMBIN_MIDDLE = 3, DMBIN_MANUAL = 4, DMBIN_ENVELOPE = 5,
    DMBIN_AUTO = 7, DMBIN_TRACTOR = 8, DMBIN_CASSETTE = 14;

struct TPaperInfo
{
    String Name;
    int Code = 0;
    int Width = 0, Height = 0; // tenths of a millimetre, portrait
};
struct TPaperBin
{
    String Name;
    int Code = 0;
};

namespace platform { class PrinterImpl; }

class TPrinter
{
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Installed printers by name, then the declared file printers; empty when there is neither (the PDF file
    // target still works)
    std::vector<String> Printers() const;
    // A printer that writes each job as a PDF file of that name, listed after the system's queues; without
    // system queues the first declared one is the default. Declaring a name again replaces it.
    static void DeclareFilePrinter(const String& name, const String& pdfFileName, int dpi = 600);
    static void ClearFilePrinters();
    // Declares the printers of "name=file.pdf" entries separated by ";" (entries without both parts are left
    // out); the number declared. The variable TARVOLIN_FILE_PRINTERS is read so at the first use.
    static int DeclareFilePrinters(const String& setting);
    static String DefaultPrinterName();
    // -1 selects the default printer; EPrinter for an index out of range or when there is no printer
    int PrinterIndex() const;
    void SetPrinterIndex(int index);
    String PrinterName() const;
    // index of name among Printers(), -1 when not installed
    int IndexOfPrinter(const String& name) const;

    // A PDF file instead of the printer; empty returns to the printer
    void SetOutputFile(const String& pdfFileName);
    String OutputFile() const;
    // Pages are kept for a preview instead of being printed (see PreviewPageCount)
    void SetPreviewTarget(bool on);
    bool PreviewTarget() const;

    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation o);
    int PaperSize() const;          // device-mode paper code
    void SetPaperSize(int code);    // EPrinter for a code the printer does not have
    int PaperTray() const;          // device-mode bin code
    void SetPaperTray(int code);
    int Copies() const;
    void SetCopies(int n);
    std::vector<TPaperInfo> Papers() const; // in the driver's order
    std::vector<TPaperBin> Bins() const;
    // The papers and bins a printer's driver reports, declared for a printer by name (a name the driver
    // leaves empty stays empty); they replace what the print system says of it. Empty lists forget it.
    static void DeclarePrinterPapers(const String& name, const std::vector<TPaperInfo>& papers,
                                     const std::vector<TPaperBin>& bins);
    // PDF and preview targets draw at this resolution (default 600 dpi); printers keep their own
    void SetResolution(int dpi);

    // Printable page in device pixels, and the device's pixels per inch
    int PageWidth() const;
    int PageHeight() const;
    int XResolution() const;
    int YResolution() const;
    // Offset of the printable area from the sheet's corner, device pixels
    TPoint PrintableOffset() const;

    String Title;
    void BeginDoc(); // EPrinter naming the printer or file when the job cannot start
    void NewPage();
    void EndDoc();
    void Abort();
    bool Printing() const;
    bool Aborted() const;
    int PageNumber() const;
    // Drawing surface of the job's current page; outside a job it measures text in the printer's units
    TCanvas* Canvas();

    // Pages of the last preview job
    int PreviewPageCount() const;
    // Draws preview page index (0-based) scaled into rect of canvas
    void DrawPreviewPage(int index, TCanvas* canvas, const TRect& rect) const;

private:
    friend class TPrintDialog;
    friend class TPrinterSetupDialog;
    std::unique_ptr<platform::PrinterImpl> d;
};

// The process's printer
TPrinter* Printer();

enum TPrintRange { prAllPages, prSelection, prPageNums };

// The print dialog: the printer (or a PDF file), copies and the pages to print. On OK the choice is the
// process's printer's (Printer()), and the copies are its copies.
class TPrintDialog : public TCommonDialog
{
public:
    using TCommonDialog::TCommonDialog;
    bool Execute() override;
    int Copies() const { return copies_; }
    void SetCopies(int v) { copies_ = v < 1 ? 1 : v; }
    int FromPage() const { return fromPage_; }
    void SetFromPage(int v) { fromPage_ = v; }
    int ToPage() const { return toPage_; }
    void SetToPage(int v) { toPage_ = v; }
    int MinPage() const { return minPage_; }
    void SetMinPage(int v) { minPage_ = v; }
    int MaxPage() const { return maxPage_; } // 0: no page range is offered
    void SetMaxPage(int v) { maxPage_ = v; }
    TPrintRange PrintRange() const { return printRange_; }
    void SetPrintRange(TPrintRange v) { printRange_ = v; }
private:
    int copies_ = 1, fromPage_ = 0, toPage_ = 0, minPage_ = 0, maxPage_ = 0;
    TPrintRange printRange_ = prAllPages;
};

// The printer setup dialog: printer, paper and orientation of the process's printer
class TPrinterSetupDialog : public TCommonDialog
{
public:
    using TCommonDialog::TCommonDialog;
    bool Execute() override;
};
