#include "platform/os/PdfDocument.h"

#include <QDateTime>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QUrl>

#include <map>
#include <optional>

namespace platform {

namespace {

struct Link
{
    QRectF points; // PDF user space: points, origin at the bottom-left
    QByteArray uri;
};

struct PageInfo
{
    QSizeF points;
    std::vector<Link> links;
};

// A text string of the PDF format: UTF-16 with its byte order mark, in hex
QByteArray PdfText(const String& s)
{
    QByteArray out = "<FEFF";
    for (QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// A URI as a literal string: printable ASCII only, with the string delimiters escaped
QByteArray PdfUri(const String& url)
{
    const QByteArray enc = QUrl(url).toEncoded();
    QByteArray out = "(";
    for (char c : enc) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ')';
}

QByteArray PdfDate(const QDateTime& t)
{
    return "(D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ")";
}

QByteArray Num(double v) { return QByteArray::number(v, 'f', 2); }

// Adds the properties and the link annotations as an incremental update at the end of the file, the way
// the format lets a written document be extended without rewriting it.
void AppendUpdate(const String& fileName, const std::vector<PageInfo>& pages, const QByteArray& infoDict)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EPdfError(QStringLiteral("Cannot read back \"%1\": %2").arg(fileName, f.errorString()));
    const QByteArray pdf = f.readAll();
    f.close();
    auto fail = [&](const char* what) {
        throw EPdfError(QStringLiteral("Cannot complete \"%1\": %2").arg(fileName, QString::fromLatin1(what)));
    };
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        fail("no trailer");
    const QString tail = QString::fromLatin1(pdf.mid(trailerAt));
    const auto size = QRegularExpression(QStringLiteral("/Size (\\d+)")).match(tail);
    const auto root = QRegularExpression(QStringLiteral("/Root (\\d+) 0 R")).match(tail);
    const auto start = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !start.hasMatch())
        fail("unreadable trailer");
    int next = size.captured(1).toInt();

    auto objectBody = [&](int num) -> QByteArray {
        const QByteArray head = "\n" + QByteArray::number(num) + " 0 obj";
        const qsizetype at = pdf.indexOf(head);
        if (at < 0)
            return QByteArray();
        const qsizetype end = pdf.indexOf("endobj", at);
        return pdf.mid(at + head.size(), end - at - head.size());
    };
    // pages in document order, from the page tree's kids
    std::vector<int> pageObjects;
    {
        const QString catalog = QString::fromLatin1(objectBody(root.captured(1).toInt()));
        const auto pagesRef = QRegularExpression(QStringLiteral("/Pages (\\d+) 0 R")).match(catalog);
        const QString tree = QString::fromLatin1(objectBody(pagesRef.captured(1).toInt()));
        const auto kids = QRegularExpression(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]")).match(tree);
        auto it = QRegularExpression(QStringLiteral("(\\d+) 0 R")).globalMatch(kids.captured(1));
        while (it.hasNext())
            pageObjects.push_back(it.next().captured(1).toInt());
    }
    if (pageObjects.size() != pages.size())
        fail("its page tree does not list the pages drawn");

    QByteArray update = "\n";
    std::map<int, qsizetype> offsets;
    auto addObject = [&](int num, const QByteArray& body) {
        offsets[num] = pdf.size() + update.size();
        update += QByteArray::number(num) + " 0 obj\n" + body + "\nendobj\n";
    };
    for (std::size_t i = 0; i < pages.size() && i < pageObjects.size(); ++i) {
        if (pages[i].links.empty())
            continue;
        const QString page = QString::fromLatin1(objectBody(pageObjects[i]));
        const auto annots = QRegularExpression(QStringLiteral("/Annots (\\d+) 0 R")).match(page);
        if (!annots.hasMatch())
            fail("a page without its annotation list");
        const int annotsNum = annots.captured(1).toInt();
        QByteArray list = objectBody(annotsNum).trimmed();
        if (!list.startsWith('[') || !list.endsWith(']'))
            fail("an annotation list that is not an array");
        list.chop(1);
        for (const Link& l : pages[i].links) {
            const int num = next++;
            addObject(num, "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + Num(l.points.left()) + ' ' + Num(l.points.top()) + ' ' +
                               Num(l.points.right()) + ' ' + Num(l.points.bottom()) + "]\n/Border [0 0 0]\n/A <<\n/Type /Action\n/S /URI\n/URI " +
                               l.uri + "\n>>\n>>");
            list += ' ' + QByteArray::number(num) + " 0 R";
        }
        addObject(annotsNum, list + " ]");
    }
    const int infoNum = next++;
    addObject(infoNum, infoDict);

    const qsizetype xrefAt = pdf.size() + update.size();
    update += "xref\n";
    for (const auto& [num, off] : offsets)
        update += QByteArray::number(num) + " 1\n" + QByteArray::number(qlonglong(off)).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " + root.captured(1).toLatin1() + " 0 R\n/Info " +
              QByteArray::number(infoNum) + " 0 R\n/Prev " + start.captured(1).toLatin1() + "\n>>\nstartxref\n" +
              QByteArray::number(qlonglong(xrefAt)) + "\n%%EOF\n";
    if (!f.open(QIODevice::Append) || f.write(update) != update.size())
        throw EPdfError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, f.errorString()));
}

}

struct PdfDocument::Impl
{
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    TCanvas canvas;
    std::vector<PageInfo> pages;
    QPageLayout layout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)};
    bool open = false, ended = false;
};

PdfDocument::PdfDocument(const String& fileName) : d(std::make_unique<Impl>()), fileName_(fileName)
{
    CreationDate = Now();
}

PdfDocument::~PdfDocument()
{
    if (d->open) {
        d->canvas.OnTextOut = nullptr;
        d->canvas.EndPaint();
        d->painter.end();
        QFile::remove(fileName_);
    }
}

void PdfDocument::SetResolution(int dpi)
{
    if (d->open)
        throw EPdfError(QStringLiteral("The resolution of \"%1\" is set before the document begins").arg(fileName_));
    resolution_ = dpi < 72 ? 72 : dpi;
}

void PdfDocument::SetPageSize(int paperCode, TPrinterOrientation orientation)
{
    TPrinter probe;
    probe.SetOutputFile(fileName_);
    probe.SetResolution(resolution_);
    probe.SetPaperSize(paperCode); // EPrinter for an unknown code
    probe.SetOrientation(orientation);
    SetPageSizePixels(probe.PageWidth(), probe.PageHeight());
}

void PdfDocument::SetPageSizePixels(int width, int height)
{
    if (width <= 0 || height <= 0)
        throw EPdfError(QStringLiteral("Invalid page size %1 x %2 for \"%3\"").arg(width).arg(height).arg(fileName_));
    const QSizeF pts(width * 72.0 / resolution_, height * 72.0 / resolution_);
    d->layout = QPageLayout(QPageSize(pts, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                            QMarginsF(0, 0, 0, 0));
    // the writer takes a new size from its next page on
    if (d->open)
        d->writer->setPageLayout(d->layout);
}

int PdfDocument::PageWidth() const
{
    const QSizeF pts = d->open ? d->pages.back().points : d->layout.fullRect(QPageLayout::Point).size();
    return qRound(pts.width() * resolution_ / 72.0);
}

int PdfDocument::PageHeight() const
{
    const QSizeF pts = d->open ? d->pages.back().points : d->layout.fullRect(QPageLayout::Point).size();
    return qRound(pts.height() * resolution_ / 72.0);
}

void PdfDocument::BeginDoc()
{
    if (d->open || d->ended)
        throw EPdfError(QStringLiteral("\"%1\" has already begun").arg(fileName_));
    QFile probe(fileName_);
    if (!probe.open(QIODevice::WriteOnly))
        throw EPdfError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName_, probe.errorString()));
    probe.close();
    d->writer = std::make_unique<QPdfWriter>(fileName_);
    d->writer->setResolution(resolution_);
    d->writer->setPageLayout(d->layout);
    d->writer->setTitle(Title);
    d->writer->setCreator(Creator);
    if (!d->painter.begin(d->writer.get()))
        throw EPdfError(QStringLiteral("Cannot write \"%1\"").arg(fileName_));
    d->open = true;
    d->pages.push_back({d->layout.fullRect(QPageLayout::Point).size(), {}});
    d->canvas.Font()->SetPixelsPerInch(resolution_);
    d->canvas.BeginPaint(&d->painter, TRect{0, 0, PageWidth(), PageHeight()});
    d->canvas.OnTextOut = [this](const String& text, int x, int y) {
        if (!AutoLinks)
            return;
        static const QRegularExpression web(QStringLiteral("(?:https?://|www\\.)[^\\s<>\"]+"), QRegularExpression::CaseInsensitiveOption);
        auto it = web.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            String url = m.captured();
            while (!url.isEmpty() && String(QStringLiteral(".,;:)]}'!?")).contains(url.back()))
                url.chop(1);
            if (url.size() < 5)
                continue;
            const int left = x + d->canvas.TextWidth(text.left(m.capturedStart()));
            const TRect box{left, y, left + d->canvas.TextWidth(url), y + d->canvas.TextHeight(url)};
            AddLink(d->canvas.LogicalToDevice(box), url.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ? QStringLiteral("http://") + url : url);
        }
    };
}

TCanvas* PdfDocument::Canvas() { return &d->canvas; }

void PdfDocument::NewPage()
{
    if (!d->open)
        throw EPdfError(QStringLiteral("\"%1\" is not open for drawing").arg(fileName_));
    if (!d->writer->newPage())
        throw EPdfError(QStringLiteral("Cannot add page %1 to \"%2\"").arg(PageCount() + 1).arg(fileName_));
    d->pages.push_back({d->layout.fullRect(QPageLayout::Point).size(), {}});
    d->canvas.BeginPaint(&d->painter, TRect{0, 0, PageWidth(), PageHeight()});
}

void PdfDocument::EndDoc()
{
    if (!d->open)
        throw EPdfError(QStringLiteral("\"%1\" is not open for drawing").arg(fileName_));
    d->canvas.OnTextOut = nullptr;
    d->canvas.EndPaint();
    const bool ok = d->painter.end();
    d->writer.reset();
    d->open = false;
    d->ended = true;
    if (!ok)
        throw EPdfError(QStringLiteral("Writing \"%1\" failed").arg(fileName_));
    const QDateTime created = ToQDateTime(CreationDate);
    QByteArray info = "<<\n/Title " + PdfText(Title) + "\n/Author " + PdfText(Author) + "\n/Creator " + PdfText(Creator) +
                      "\n/Subject " + PdfText(Subject) + "\n/Keywords " + PdfText(Keywords) + "\n/Producer " +
                      PdfText(QStringLiteral("Tarvolin")) + "\n/CreationDate " + PdfDate(created) + "\n>>";
    AppendUpdate(fileName_, d->pages, info);
}

int PdfDocument::PageCount() const { return int(d->pages.size()); }

void PdfDocument::AddLink(const TRect& area, const String& url)
{
    if (!d->open)
        throw EPdfError(QStringLiteral("\"%1\" is not open for drawing").arg(fileName_));
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.scheme().isEmpty())
        throw EPdfError(QStringLiteral("Not a link address: \"%1\"").arg(url));
    PageInfo& page = d->pages.back();
    const double k = 72.0 / resolution_;
    // device pixels run down from the top; the format's points run up from the bottom
    const QRectF pts(QPointF(area.Left * k, page.points.height() - area.Bottom * k),
                     QPointF(area.Right * k, page.points.height() - area.Top * k));
    page.links.push_back({pts, PdfUri(url)});
}

void PdfDocument::TextOutLink(int x, int y, const String& text, const String& url)
{
    const bool autoLinks = AutoLinks;
    AutoLinks = false; // the whole text is the link, whatever addresses it shows
    d->canvas.TextOut(x, y, text);
    AutoLinks = autoLinks;
    AddLink(TRect{x, y, x + d->canvas.TextWidth(text), y + d->canvas.TextHeight(text)}, url);
}

}
