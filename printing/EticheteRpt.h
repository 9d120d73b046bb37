#pragma once
// The label report: one band per label, laid out in columns across the page, with text, formatted text and
// picture controls bound to the fields of a label data table; printed on a printer, to a PDF file, or kept
// as preview pages. Export of the preview: PDF, text, CSV, HTML.

#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <functional>
#include <memory>
#include <vector>

class TMemTable;
class TPrinter;

// A control on the detail band, in millimetres from the band's corner
struct TLblControl
{
    enum TKind
    {
        kText,
        kRichText,
        kImage
    };
    TKind Kind = kText;
    int Tag = 0; // element number k
    String DataField;
    double Top = 0, Left = 0, Width = 0, Height = 0;
    std::unique_ptr<TFont> Font = std::make_unique<TFont>();
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false;
    bool AutoSize = false;
    bool Enabled = true;
};

class TLBlRpt : public TForm
{
public:
    explicit TLBlRpt(TComponent *AOwner);
    ~TLBlRpt() override;

    // ---- the report's page: millimetres, paper index 0..69 of the format list (69 Custom) ----
    int PaperSize = 0;
    bool Landscape = false;
    double PageWidth = 100, PageLength = 200; // the custom page; the design values
    double LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    double BandWidth = 0, BandHeight = 0;
    int Columns = 1;
    bool Frame = false;
    // A title centred across the first page above the bands, TitleHeight millimetres high (empty: none)
    String Title;
    std::unique_ptr<TFont> TitleFont = std::make_unique<TFont>();
    double TitleHeight = 0;
    TMemTable *DataSet = nullptr;
    std::vector<std::unique_ptr<TLblControl>> Controls;
    bool Listat = false;
    // The printer the report prints on: an installed printer's name, empty for the default one
    String PrinterName;
    // A PDF file instead of the printer (tests, "save as PDF")
    String OutputFile;

    TLblControl *AddControl(TLblControl::TKind Kind, int Tag);
    TLblControl *GetRichText(int Tag);
    // The page's width and length in millimetres as laid out (paper, orientation, custom size)
    void PageSizeMM(double &W, double &L) const;
    // Labels on one page: columns x rows (the first page's rows below its title with FirstPage)
    int RowsPerPage(bool FirstPage = false) const;

    // Prints (or, Preview, keeps the pages and shows them modally); Listat once the last page was done
    void Print();
    void Preview();
    int PreviewPageCount() const;
    // A kept preview page drawn into a rectangle of a canvas
    void DrawPreviewPage(int Index, TCanvas *Canvas, const TRect &Rect) const;
    // Save types of the preview
    enum TSaveType
    {
        stPDF,
        stText,
        stCSV,
        stHTML
    };
    void SaveAs(TSaveType Type, const String &FileName);

    // Before and after each record's band (the label form switches plain and formatted text there)
    std::function<void(TLBlRpt &)> BeforeBand, AfterBand;
    void QRBand1BeforePrint();
    void QRBand1AfterPrint();

    // The installed printers (the platform's by default); tests name their own
    static std::function<std::vector<String>()> InstalledPrinters;
    static std::function<String()> DefaultPrinter;
    // Called with the report when the preview would be shown (tests answer it; default: a modal window)
    static std::function<void(TLBlRpt &)> OnShowPreview;

private:
    void Run(TPrinter &P);
    void DrawBand(TPrinter &P, int X, int Y);
    std::unique_ptr<TPrinter> FPreviewPrinter;
};

// Paper format names of the format list, index 0..69
const std::vector<String> &LabelPaperFormats();
inline constexpr int PaperCustom = 69;

extern TLBlRpt *LblRpt;
