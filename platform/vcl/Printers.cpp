/*
 * Keeps the printer settings, runs print jobs and shows the print dialogs. Settings live in
 * PrinterImpl, which builds a QPrinter from them whenever a job starts or a measurement is asked.
 * A job goes to one of three targets: recorded pictures for a preview, a PDF file, or a temporary
 * file that is sent to a system queue at the end. BeginDoc opens the painter behind the canvas,
 * NewPage moves on, and EndDoc or Abort closes the job. The dialogs read and change the
 * process-wide printer returned by Printer().
 */
#include "platform/vcl/Printers.h"
#include "platform/vcl/backend/Backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <map>
#include <utility>

#include <dlfcn.h>

namespace {

// Pairs a device-mode paper code with Qt's page id. The table is searched in both directions and
// the first match wins, so a code or an id must not appear twice.
struct PaperCode { int code; QPageSize::PageSizeId id; };
// device-mode paper codes of the sizes Qt knows by name
constexpr PaperCode kPaperCodes[] = {
    {1, QPageSize::Letter}, {3, QPageSize::Tabloid}, {4, QPageSize::Ledger}, {5, QPageSize::Legal},
    {7, QPageSize::Executive}, {8, QPageSize::A3}, {9, QPageSize::A4}, {11, QPageSize::A5},
    {12, QPageSize::JisB4}, {13, QPageSize::JisB5}, {20, QPageSize::Comm10E}, {27, QPageSize::DLE},
    {28, QPageSize::C5E}, {34, QPageSize::B5}, {37, QPageSize::EnvelopeMonarch}, {66, QPageSize::A2},
    {70, QPageSize::A6}, {33, QPageSize::B4},
};
// the standard sizes offered by the PDF file and preview targets, in this order
constexpr int kFileTargetPapers[] = {9, 8, 11, 70, 13, 1, 5, 7, 27, 28, 20};

// A code outside the table gives Custom, which Make and SubmitToQueue replace by A4.
QPageSize::PageSizeId IdOfCode(int code)
{
    for (const auto& p : kPaperCodes)
        if (p.code == code)
            return p.id;
    return QPageSize::Custom;
}

// 0 means that the size has no code: Papers then numbers it itself, and TakeChoice keeps the paper
// already set.
int CodeOfId(QPageSize::PageSizeId id)
{
    for (const auto& p : kPaperCodes)
        if (p.id == id)
            return p.code;
    return 0;
}

// Sizes are in tenths of a millimetre, rounded to the nearest: Letter, 215.9 x 279.4 mm, becomes
// 2159 x 2794.
TPaperInfo InfoOf(const QPageSize& ps, int code)
{
    const QSizeF mm = ps.size(QPageSize::Millimeter);
    return {ps.name(), code, int(mm.width() * 10 + 0.5), int(mm.height() * 10 + 0.5)};
}

// device-mode bin codes follow Qt's paper sources one up, except the last two
int BinCodeOf(QPrinter::PaperSource s)
{
    // Qt numbers Cassette 11 and FormSource 12, so adding one would give 12 and 13 instead of
    // their device-mode codes.
    if (s == QPrinter::Cassette)
        return DMBIN_CASSETTE;
    if (s == QPrinter::FormSource)
        return 15;
    return int(s) + 1;
}

// Reverse of BinCodeOf: 7 becomes 6, Qt's Auto. Codes that belong to no source also fall back to
// Auto, leaving the tray to the printer.
QPrinter::PaperSource SourceOf(int code)
{
    if (code == DMBIN_CASSETTE)
        return QPrinter::Cassette;
    if (code == 15)
        return QPrinter::FormSource;
    if (code >= 1 && code <= 11)
        return QPrinter::PaperSource(code - 1);
    return QPrinter::Auto;
}

String BinName(QPrinter::PaperSource s)
{
    switch (s) {
    case QPrinter::OnlyOne: return QStringLiteral("Upper");
    case QPrinter::Lower: return QStringLiteral("Lower");
    case QPrinter::Middle: return QStringLiteral("Middle");
    case QPrinter::Manual: return QStringLiteral("Manual feed");
    case QPrinter::Envelope: return QStringLiteral("Envelope");
    case QPrinter::EnvelopeManual: return QStringLiteral("Envelope manual feed");
    case QPrinter::Tractor: return QStringLiteral("Tractor");
    case QPrinter::SmallFormat: return QStringLiteral("Small format");
    case QPrinter::LargeFormat: return QStringLiteral("Large format");
    case QPrinter::LargeCapacity: return QStringLiteral("Large capacity");
    case QPrinter::Cassette: return QStringLiteral("Cassette");
    case QPrinter::FormSource: return QStringLiteral("Form source");
    default: return QStringLiteral("Automatic");
    }
}

struct FilePrinter { String name, file; int dpi; };
// The bare list, without reading the environment. The declaring functions must use this one: they
// run inside the initialiser of the static in FilePrinters, and calling that function from there
// would enter the same initialisation again.
std::vector<FilePrinter>& FilePrinterList()
{
    static std::vector<FilePrinter> list;
    return list;
}
// The environment is read once, at the first call. An entry there replaces one the program
// declared earlier under the same name.
std::vector<FilePrinter>& FilePrinters()
{
    // the administrator's file printers, as a print system's queues would be: TARVOLIN_FILE_PRINTERS holds
    // "name=file.pdf" entries separated by ";"
    static const bool declared = [] {
        TPrinter::DeclareFilePrinters(qEnvironmentVariable("TARVOLIN_FILE_PRINTERS"));
        return true;
    }();
    (void)declared;
    return FilePrinterList();
}

// Declared file printers are numbered after the queues, so with two queues index 2 is the first
// file printer.
int SystemCount() { return int(QPrinterInfo::availablePrinters().size()); }

// A job for a print system's queue is laid out into a file of its own and handed to the print system only when
// it ends: a job given up is then never printed, and a queue that refuses the job is an error, neither of which
// Qt's own hand-over (at the painter's end, whatever happened, its outcome unchecked) allows.
struct CupsOption { char* name; char* value; };
using CupsPrintFile = int (*)(const char* queue, const char* file, const char* title, int count, CupsOption* options);
using CupsLastErrorString = const char* (*)();

void SubmitToQueue(const String& printer, const String& file, const String& title, int copies, int paper,
                   TPrinterOrientation orientation)
{
    // Loaded at run time, so the program starts without the library and only printing to a queue
    // fails. The handle and both functions are looked up once and kept for the life of the
    // process.
    static void* const lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    static const auto printFile = lib ? reinterpret_cast<CupsPrintFile>(dlsym(lib, "cupsPrintFile")) : nullptr;
    static const auto lastError =
        lib ? reinterpret_cast<CupsLastErrorString>(dlsym(lib, "cupsLastErrorString")) : nullptr;
    if (!printFile)
        throw EPrinter(QStringLiteral("Printing on \"%1\" failed: the print system's library (libcups) is missing")
                           .arg(printer));
    // the options Qt's own hand-over gives: the paper by its name, the copies, the orientation
    std::vector<std::pair<QByteArray, QByteArray>> values;
    const QPageSize::PageSizeId id = IdOfCode(paper);
    // The key is the size's name in printer descriptions, such as "A4".
    values.push_back({"media", QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id).key().toUtf8()});
    if (copies > 1) {
        values.push_back({"copies", QByteArray::number(copies)});
        values.push_back({"Collate", "True"});
    }
    if (orientation == poLandscape)
        values.push_back({"landscape", ""});
    // Holds bare pointers into values, so that vector has to be complete before this loop and stay
    // untouched until the call returns. The loop binds by reference because pointers into copies
    // would dangle.
    std::vector<CupsOption> options;
    for (auto& [name, value] : values)
        options.push_back({name.data(), value.data()});
    // a queue's instance ("queue/instance") is printed on by its queue's name
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray path = QFile::encodeName(file);
    const QByteArray name = title.toUtf8();
    // The call returns a job number, or 0 when the job was not accepted. It sends the file's
    // contents before returning, which lets EndDoc delete the file straight afterwards.
    if (printFile(queue.constData(), path.constData(), name.constData(), int(options.size()), options.data()) == 0) {
        const char* why = lastError ? lastError() : nullptr;
        throw EPrinter(QStringLiteral("Printing on \"%1\" failed: %2")
                           .arg(printer, why && *why ? QString::fromLocal8Bit(why) : QStringLiteral("refused")));
    }
}

}

namespace platform {

class PrinterImpl
{
public:
    // -1 stands for the default printer; other values count through the list that
    // TPrinter::Printers returns.
    int index = -1;
    String outputFile;
    bool preview = false;
    TPrinterOrientation orientation = poPortrait;
    int paper = DMPAPER_A4;
    int bin = DMBIN_AUTO;
    int copies = 1;
    // Used for previews and PDF files; a declared file printer brings its own, and a system queue
    // decides for itself.
    int resolution = 600;

    bool printing = false, aborted = false;
    int pageNumber = 0;
    std::unique_ptr<QPrinter> job;
    String spoolFile; // the job for a system queue, handed over at its end
    QPainter painter;
    std::vector<QPicture> pages;
    QPicture current;
    TCanvas canvas;

    // a declared file printer when index is past the system's queues
    const FilePrinter* Declared() const
    {
        // With two queues and one file printer, index 2 becomes 0 and finds it, while 0 and 1 are
        // queues and give null. Index -1 means the first file printer only when the system has no
        // queue at all. The pointer leads into the list, so do not keep it while printers are
        // declared or cleared.
        const int sys = SystemCount();
        int i = index;
        if (i < 0 && sys == 0 && !FilePrinters().empty())
            i = 0;
        else if (i < sys)
            return nullptr;
        else
            i -= sys;
        return i >= 0 && i < int(FilePrinters().size()) ? &FilePrinters()[std::size_t(i)] : nullptr;
    }
    // An output file set by the program wins over the selected printer. An empty result means a
    // system queue.
    String TargetFile() const
    {
        if (!outputFile.isEmpty())
            return outputFile;
        const FilePrinter* f = Declared();
        return f ? f->file : String();
    }
    // A preview counts as a file target although it writes none, so it is measured like a PDF
    // page.
    bool FileTarget() const { return preview || !TargetFile().isEmpty(); }
    int FileDpi() const
    {
        // Without an output file a selected file printer's resolution also holds for a preview, so
        // the preview matches what that printer would write.
        const FilePrinter* f = outputFile.isEmpty() ? Declared() : nullptr;
        return f ? f->dpi : resolution;
    }

    // An index beyond the queues falls back to the default printer, which may itself be null.
    QPrinterInfo Info() const
    {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (index >= 0 && index < all.size())
            return all[index];
        return QPrinterInfo::defaultPrinter();
    }

    // A printer set up as the next job would be; no output is produced by it
    std::unique_ptr<QPrinter> Make() const
    {
        std::unique_ptr<QPrinter> p;
        if (FileTarget()) {
            p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setResolution(FileDpi());
            // Full page with zero margins makes the page rectangle the whole sheet; a real queue
            // keeps the margins of its device.
            p->setFullPage(true);
            p->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        } else {
            const QPrinterInfo info = Info();
            // A null result means that there is no printer; BeginDoc turns it into an error, the
            // measurements into 0.
            if (info.isNull())
                return nullptr;
            p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        const QPageSize::PageSizeId id = IdOfCode(paper);
        p->setPageSize(QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id));
        p->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // A tray has meaning only for a real device.
        if (!FileTarget())
            p->setPaperSource(SourceOf(bin));
        p->setCopyCount(copies);
        return p;
    }

    // Builds a printer for every question, so the answer follows the latest paper, orientation and
    // target without a cache to refresh. Without a printer the rectangle is empty.
    QRect PageRect() const
    {
        auto p = Make();
        return p ? p->pageRect(QPrinter::DevicePixel).toRect() : QRect();
    }

    int Dpi() const
    {
        if (FileTarget())
            return FileDpi();
        auto p = Make();
        return p ? p->resolution() : 0;
    }

    // The device the painter draws on. For a preview this is the picture of the current page, and
    // no job exists.
    QPaintDevice* Device() { return preview ? static_cast<QPaintDevice*>(&current) : job.get(); }
};

}

TPrinter::TPrinter() : d(std::make_unique<platform::PrinterImpl>()) {}

// Ends an open job first, because the painter must be finished before the device it draws on is
// destroyed.
TPrinter::~TPrinter()
{
    if (d->printing)
        Abort();
}

// Queues first, then file printers. Declared() relies on this order to translate an index.
std::vector<String> TPrinter::Printers() const
{
    std::vector<String> names;
    for (const QPrinterInfo& i : QPrinterInfo::availablePrinters())
        names.push_back(i.printerName());
    for (const FilePrinter& f : FilePrinters())
        names.push_back(f.name);
    return names;
}

// A known name, compared without case, is replaced in place, so the indexes of the other printers
// do not shift. Resolutions below 72 are raised to 72.
void TPrinter::DeclareFilePrinter(const String& name, const String& pdfFileName, int dpi)
{
    for (FilePrinter& f : FilePrinterList())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            f = {name, pdfFileName, dpi < 72 ? 72 : dpi};
            return;
        }
    FilePrinterList().push_back({name, pdfFileName, dpi < 72 ? 72 : dpi});
}

// Splits each entry at its first "=", so the file name may contain more of them. Entries without a
// name or a file are skipped: "A=a.pdf;=b.pdf;C" declares one printer and returns 1.
int TPrinter::DeclareFilePrinters(const String& setting)
{
    int n = 0;
    for (const String& entry : setting.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        const String name = eq > 0 ? entry.left(eq).trimmed() : String();
        const String file = eq > 0 ? entry.mid(eq + 1).trimmed() : String();
        if (name.isEmpty() || file.isEmpty())
            continue;
        DeclareFilePrinter(name, file);
        ++n;
    }
    return n;
}

// Goes through FilePrinters so that the environment is read before the list is emptied; otherwise
// its entries would turn up at the next use.
void TPrinter::ClearFilePrinters() { FilePrinters().clear(); }

String TPrinter::DefaultPrinterName()
{
    const String sys = QPrinterInfo::defaultPrinterName();
    if (!sys.isEmpty() || FilePrinters().empty())
        return sys;
    return FilePrinters().front().name;
}

// Turns the stored -1 into the default printer's real index; the result is -1 only if that name is
// not in the list.
int TPrinter::PrinterIndex() const
{
    if (d->index >= 0)
        return d->index;
    return IndexOfPrinter(DefaultPrinterName());
}

// -1 goes back to the default printer, which needs at least one to exist. A refused index leaves
// the selection as it was.
void TPrinter::SetPrinterIndex(int index)
{
    const int count = int(Printers().size());
    if (index == -1) {
        if (count == 0)
            throw EPrinter(QStringLiteral("No printer is installed"));
        d->index = -1;
        return;
    }
    if (index < 0 || index >= count)
        throw EPrinter(QStringLiteral("Printer index %1 out of range: %2 printer(s) installed").arg(index).arg(count));
    d->index = index;
}

// Asks in the same order as TargetFile: output file, file printer, queue.
String TPrinter::PrinterName() const
{
    if (!d->outputFile.isEmpty())
        return QStringLiteral("PDF: ") + d->outputFile;
    if (const FilePrinter* f = d->Declared())
        return f->name;
    const QPrinterInfo info = d->Info();
    return info.isNull() ? String() : info.printerName();
}

int TPrinter::IndexOfPrinter(const String& name) const
{
    const std::vector<String> all = Printers();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TPrinter::SetOutputFile(const String& pdfFileName) { d->outputFile = pdfFileName; }
String TPrinter::OutputFile() const { return d->outputFile; }
void TPrinter::SetPreviewTarget(bool on) { d->preview = on; }
bool TPrinter::PreviewTarget() const { return d->preview; }
TPrinterOrientation TPrinter::Orientation() const { return d->orientation; }
void TPrinter::SetOrientation(TPrinterOrientation o) { d->orientation = o; }
int TPrinter::PaperSize() const { return d->paper; }

// Accepts only codes that Papers lists for the target set at this moment, so choose the printer,
// file or preview before the paper.
void TPrinter::SetPaperSize(int code)
{
    for (const TPaperInfo& p : Papers())
        if (p.Code == code) {
            d->paper = code;
            return;
        }
    throw EPrinter(QStringLiteral("Paper code %1 is not available on \"%2\"").arg(code).arg(PrinterName()));
}

int TPrinter::PaperTray() const { return d->bin; }
void TPrinter::SetPaperTray(int code) { d->bin = code; }
int TPrinter::Copies() const { return d->copies; }
void TPrinter::SetCopies(int n) { d->copies = n < 1 ? 1 : n; }
void TPrinter::SetResolution(int dpi) { d->resolution = dpi < 72 ? 72 : dpi; }

namespace {

struct DriverPapers { std::vector<TPaperInfo> papers; std::vector<TPaperBin> bins; };
// Keyed by the upper-case name, so every access has to convert the name the same way.
std::map<String, DriverPapers>& DeclaredPapers()
{
    static std::map<String, DriverPapers> map;
    return map;
}
const DriverPapers* DeclaredPapersOf(const String& printer)
{
    const auto it = DeclaredPapers().find(printer.toUpper());
    return it == DeclaredPapers().end() ? nullptr : &it->second;
}

}

void TPrinter::DeclarePrinterPapers(const String& name, const std::vector<TPaperInfo>& papers,
                                    const std::vector<TPaperBin>& bins)
{
    // Two empty lists withdraw the declaration instead of storing an empty one.
    if (papers.empty() && bins.empty())
        DeclaredPapers().erase(name.toUpper());
    else
        DeclaredPapers()[name.toUpper()] = {papers, bins};
}

std::vector<TPaperInfo> TPrinter::Papers() const
{
    // Declared lists belong to a printer's name, so they do not apply while an output file or the
    // preview takes its place.
    if (d->outputFile.isEmpty() && !d->preview)
        if (const DriverPapers* decl = DeclaredPapersOf(PrinterName()))
            return decl->papers;
    std::vector<TPaperInfo> out;
    if (d->FileTarget()) {
        for (int code : kFileTargetPapers)
            out.push_back(InfoOf(QPageSize(IdOfCode(code)), code));
        return out;
    }
    int user = 256; // sizes without a device-mode code get numbers from the user range
    for (const QPageSize& ps : d->Info().supportedPageSizes()) {
        const int code = CodeOfId(ps.id());
        out.push_back(InfoOf(ps, code ? code : user++));
    }
    return out;
}

std::vector<TPaperBin> TPrinter::Bins() const
{
    if (d->outputFile.isEmpty() && !d->preview)
        if (const DriverPapers* decl = DeclaredPapersOf(PrinterName()); decl && !decl->bins.empty())
            return decl->bins;
    // the print system here does not list a printer's trays; the printer picks the tray itself
    return {{BinName(QPrinter::Auto), BinCodeOf(QPrinter::Auto)}};
}

int TPrinter::PageWidth() const { return d->PageRect().width(); }
int TPrinter::PageHeight() const { return d->PageRect().height(); }
int TPrinter::XResolution() const { return d->Dpi(); }
int TPrinter::YResolution() const { return d->Dpi(); }

// Where the printable area starts on the sheet: 0, 0 for file targets, the device's margins for a
// queue.
TPoint TPrinter::PrintableOffset() const
{
    const QRect r = d->PageRect();
    return {r.left(), r.top()};
}

// Prepares the job, opens the painter and only then sets printing, so a failure on the way leaves
// the printer idle and BeginDoc can be called again.
void TPrinter::BeginDoc()
{
    if (d->printing)
        throw EPrinter(QStringLiteral("Printing is already in progress"));
    d->aborted = false;
    d->pages.clear();
    if (!d->preview) {
        d->job = d->Make();
        if (!d->job)
            throw EPrinter(QStringLiteral("No printer is installed: \"%1\" cannot be printed").arg(Title));
        if (!d->TargetFile().isEmpty())
            d->job->setOutputFileName(d->TargetFile());
        else {
            // not ".pdf": the queue's own print engine (its paper and margins) writes the file
            QTemporaryFile spool(QDir::tempPath() + QStringLiteral("/tarvolin-print-XXXXXX.job"));
            // The temporary object only reserves a unique name. The file has to outlive it, since
            // the job writes to it until EndDoc.
            spool.setAutoRemove(false);
            if (!spool.open())
                throw EPrinter(QStringLiteral("Cannot start printing on \"%1\": %2").arg(PrinterName(), spool.errorString()));
            d->spoolFile = spool.fileName();
            d->job->setOutputFileName(d->spoolFile);
        }
        d->job->setDocName(Title);
    }
    d->current = QPicture();
    if (!d->painter.begin(d->Device())) {
        const String target = d->TargetFile().isEmpty() ? PrinterName() : d->TargetFile();
        // Undoes the preparation. std::exchange clears the stored name as the file is deleted, so
        // a later job does not take it for its own.
        d->job.reset();
        if (!d->spoolFile.isEmpty())
            QFile::remove(std::exchange(d->spoolFile, String()));
        throw EPrinter(QStringLiteral("Cannot start printing on \"%1\"").arg(target));
    }
    d->printing = true;
    d->pageNumber = 1;
    // Point sizes must follow the printer's resolution: 12 points at 600 dpi are 12 * 600 / 72 =
    // 100 dots.
    d->canvas.Font()->SetPixelsPerInch(YResolution());
    d->canvas.BeginPaint(&d->painter, TRect{0, 0, PageWidth(), PageHeight()});
}

void TPrinter::NewPage()
{
    if (!d->printing)
        throw EPrinter(QStringLiteral("Printer is not printing"));
    if (d->preview) {
        // A picture is complete only once its painter has ended, so the page is closed before it
        // is stored and a new recording begins.
        d->painter.end();
        d->pages.push_back(d->current);
        d->current = QPicture();
        d->painter.begin(&d->current);
    } else if (!d->job->newPage()) {
        // The job stays open after this error; the caller still has to end it, normally with
        // Abort.
        throw EPrinter(QStringLiteral("Cannot start page %1 on \"%2\"").arg(d->pageNumber + 1).arg(PrinterName()));
    }
    ++d->pageNumber;
}

// Closes the drawing, resets the job's state and only then reports errors or submits, so the
// printer is idle again even if this throws. Copies, paper and orientation are read for the queue
// here, so leave them alone while a job runs. Preview pages stay until the next BeginDoc or Abort.
void TPrinter::EndDoc()
{
    if (!d->printing)
        throw EPrinter(QStringLiteral("Printer is not printing"));
    d->canvas.EndPaint();
    const bool ok = d->painter.end();
    if (d->preview)
        d->pages.push_back(d->current);
    d->printing = false;
    // Taken from the job before it is released, so the file goes to the queue it was laid out for.
    const String queue = d->job && !d->spoolFile.isEmpty() ? d->job->printerName() : String();
    d->job.reset();
    const String spool = std::exchange(d->spoolFile, String());
    // Deletes the temporary file on every way out, including the exceptions below. It refers to
    // spool, which is declared earlier and therefore outlives it.
    struct Remove
    {
        const String& File;
        ~Remove()
        {
            if (!File.isEmpty())
                QFile::remove(File);
        }
    } remove{spool};
    if (!ok && !d->preview)
        throw EPrinter(QStringLiteral("Printing on \"%1\" failed").arg(PrinterName()));
    if (!spool.isEmpty())
        SubmitToQueue(queue, spool, Title, d->copies, d->paper, d->orientation);
}

// Does nothing without an open job, so it can be called from clean-up code.
void TPrinter::Abort()
{
    if (!d->printing)
        return;
    d->canvas.EndPaint();
    // Comes before painter.end(), which would otherwise finish the output normally.
    if (d->job)
        d->job->abort();
    d->painter.end();
    d->job.reset();
    // a PDF cut short is not a document, nor is a job cut short printed
    if (!d->TargetFile().isEmpty() && !d->preview)
        QFile::remove(d->TargetFile());
    if (!d->spoolFile.isEmpty())
        QFile::remove(std::exchange(d->spoolFile, String()));
    d->pages.clear();
    d->printing = false;
    d->aborted = true;
}

bool TPrinter::Printing() const { return d->printing; }
bool TPrinter::Aborted() const { return d->aborted; }
int TPrinter::PageNumber() const { return d->pageNumber; }

TCanvas* TPrinter::Canvas()
{
    // Lets text be measured for the current target before a job starts; during a job BeginDoc has
    // already set the resolution.
    if (!d->printing)
        d->canvas.Font()->SetPixelsPerInch(YResolution());
    return &d->canvas;
}

int TPrinter::PreviewPageCount() const { return int(d->pages.size()); }

// Plays a recorded page into rect. The index counts from 0, while the message counts from 1.
void TPrinter::DrawPreviewPage(int index, TCanvas* canvas, const TRect& rect) const
{
    if (index < 0 || index >= PreviewPageCount())
        throw EPrinter(QStringLiteral("No preview page %1: the preview has %2 page(s)").arg(index + 1).arg(PreviewPageCount()));
    QPainter* p = canvas ? platform::GraphicsAccess::Painter(*canvas) : nullptr;
    if (!p || !p->isActive())
        throw EPrinter(QStringLiteral("The preview page can be drawn only while the canvas paints"));
    const QRect page = d->PageRect();
    // An empty page rectangle would mean dividing by zero in the scaling below.
    if (page.isEmpty())
        return;
    p->save();
    // Clip and white background use the caller's coordinates, so they come before the shift and
    // scaling. A page 4000 dots wide drawn into 400 pixels is scaled by 0.1. Both directions scale
    // separately, so rect should have the page's proportions.
    p->setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::IntersectClip);
    p->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), Qt::white);
    p->translate(rect.Left, rect.Top);
    p->scale(double(rect.Width()) / page.width(), double(rect.Height()) / page.height());
    p->drawPicture(0, 0, d->pages[std::size_t(index)]);
    p->restore();
}

TPrinter* Printer()
{
    static TPrinter printer;
    return &printer;
}

namespace {

// The printer the dialogs show: the process's printer as it is set, or a PDF file when nothing is installed
std::unique_ptr<QPrinter> DialogPrinter(platform::PrinterImpl& d)
{
    auto q = d.Make();
    // Setting an output file for a moment makes Make build a PDF printer; the old value is put
    // back at once, so cancelling the dialog changes nothing.
    if (!q) {
        const String keep = d.outputFile;
        d.outputFile = QStringLiteral("document.pdf");
        q = d.Make();
        d.outputFile = keep;
    }
    if (!d.outputFile.isEmpty())
        q->setOutputFileName(d.outputFile);
    return q;
}

// What the user chose in Qt's dialog becomes the process's printer's
void TakeChoice(TPrinter* p, platform::PrinterImpl& d, const QPrinter& q)
{
    // A named PDF file becomes the output file. Any other choice has to clear that field, because
    // it would win over the selected index.
    if (q.outputFormat() == QPrinter::PdfFormat && !q.outputFileName().isEmpty())
        d.outputFile = q.outputFileName();
    else {
        d.outputFile.clear();
        d.index = p->IndexOfPrinter(q.printerName());
    }
    d.orientation = q.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
    // A size without a device-mode code keeps the paper set before.
    if (const int code = CodeOfId(q.pageLayout().pageSize().id()))
        d.paper = code;
}

}

bool TPrintDialog::Execute()
{
    TPrinter* p = Printer();
    const bool ok = platform::RunCommonDialog(this, [&] {
        auto q = DialogPrinter(*p->d);
        q->setCopyCount(copies_);
        QPrintDialog dlg(q.get());
        dlg.setWindowTitle(Title().isEmpty() ? QStringLiteral("Print") : Title());
        // A page range is offered only when the caller has given a last page.
        if (maxPage_ > 0) {
            dlg.setMinMax(minPage_, maxPage_);
            dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
            q->setFromTo(fromPage_, toPage_);
            q->setPrintRange(printRange_ == prPageNums ? QPrinter::PageRange : QPrinter::AllPages);
        }
        if (dlg.exec() != QDialog::Accepted)
            return false;
        // Reached only on acceptance, so cancelling keeps the earlier values. The page range is
        // merely handed back: Make does not use it, and the caller has to print the pages it
        // names.
        copies_ = q->copyCount();
        printRange_ = q->printRange() == QPrinter::PageRange ? prPageNums : q->printRange() == QPrinter::Selection ? prSelection : prAllPages;
        fromPage_ = q->fromPage();
        toPage_ = q->toPage();
        TakeChoice(p, *p->d, *q);
        return true;
    });
    // SetCopies raises anything below 1 to 1.
    if (ok)
        p->SetCopies(copies_);
    return ok;
}

bool TPrinterSetupDialog::Execute()
{
    TPrinter* p = Printer();
    return platform::RunCommonDialog(this, [&] {
        auto q = DialogPrinter(*p->d);
        QPrintDialog dlg(q.get());
        dlg.setWindowTitle(Title().isEmpty() ? QStringLiteral("Print setup") : Title());
        // Replaces the whole option set, leaving printing to a file as the only extra. Copies and
        // page range are not read back here.
        dlg.setOptions(QAbstractPrintDialog::PrintToFile);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        TakeChoice(p, *p->d, *q);
        return true;
    });
}
