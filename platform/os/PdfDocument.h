#pragma once
// A PDF file drawn page by page on a canvas in device pixels of the chosen resolution, with the document's
// properties and clickable links (areas given by the caller, and web addresses found in drawn text).

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Printers.h"

#include <memory>

class TCanvas;

namespace platform {

class EPdfError : public Exception { public: using Exception::Exception; };

class PdfDocument final
{
public:
    explicit PdfDocument(const String& fileName);
    ~PdfDocument(); // a document not ended is removed
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    const String& FileName() const { return fileName_; }
    // Document properties, written when the document ends
    String Title, Author, Creator, Subject, Keywords;
    TDateTime CreationDate;
    // Pixels per inch of the canvas (default 600); set before BeginDoc
    void SetResolution(int dpi);
    int Resolution() const { return resolution_; }
    // http://, https:// and www. addresses in text drawn on the canvas become links
    bool AutoLinks = true;

    // Size of the pages begun after this call (the first page when called before BeginDoc); A4 portrait
    // until set. The current page keeps its size.
    void SetPageSize(int paperCode, TPrinterOrientation orientation);
    // in device pixels at the resolution
    void SetPageSizePixels(int width, int height);
    // the current page's size in device pixels (before BeginDoc: the first page's)
    int PageWidth() const;
    int PageHeight() const;

    void BeginDoc(); // EPdfError naming the file when it cannot be written
    TCanvas* Canvas();
    void NewPage();
    void EndDoc();
    int PageCount() const;

    // An area of the current page (device pixels) that opens url
    void AddLink(const TRect& area, const String& url);
    // Draws text at (x, y) with the canvas font and makes it a link to url
    void TextOutLink(int x, int y, const String& text, const String& url);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    String fileName_;
    int resolution_ = 600;
};

}
