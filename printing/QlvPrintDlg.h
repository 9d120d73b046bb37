#pragma once
// The page printer of a list: binds the list's printer, measures the page (margins, line widths, row and title
// heights, column bands), cuts the list's rows into pages and draws the pages on the printer, on a preview
// canvas or on a PDF canvas. Also the program-wide diagnostic switches offered by the lists module.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "printing/QlvPrintHF.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Graphics.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TField;
class TKConst;
class TQlvSQLConnection;
class TQlvLGroupItem;
class TQlvListColumn;
class TPaintLines;
class TPaintLine;
class TPaintItem;
class TBitmap;
class TGraphic;
class TPDFPagePrinter;
class TPrintProgress;

// Marks of a step's beginning, a point inside it and its end; they go to the debug trace in debug mode.
void bp(const String &Text);
void mp(const String &Text);
void ep(const String &Text);

// The lists module's commands: each inverts its switch and says so (desktop program only).
void DoConfigMode();
void DoSafeMode();
void DoDebugMode();

// Group header and footer texts are clipped to each cell instead of running across the row.
extern bool HPClipped;

class TDocPrint : public TObject
{
public:
    TDocPrint(TQlvSQLConnection *aConnection = nullptr, TKConst *aKConst = nullptr);
    ~TDocPrint() override;
    TDocPrint(const TDocPrint &) = delete;
    TDocPrint &operator=(const TDocPrint &) = delete;

    // ---- binding and geometry ----
    void ReleaseResources();
    void SetLista(TQlvLista *Value);
    // Binds the printer of Settings (with ReRead) and lays the pages out; always false, callers read CanPrint.
    bool InitPrinting(bool ReRead);
    // The driver's own properties of the bound printer with Copies; paper and orientation stay the list's.
    void OEMSetup(int Copies);
    // The printer setup dialog on Settings; a confirmed change goes back to the list and binds again.
    void PrintSetup();
    int RowsPerPage();
    int DeltaWidth(TLineStyle Style) const;
    void CalcPageElements();
    void CalcMargins(bool Mirror);
    void CalcHeights();
    int CalcLineHeights(TPaintLines &Lines);
    void CalcAllBands();

    // ---- fonts ----
    std::function<void(TFont *Value)> SetFont;
    void SetPrinterFont(TFont *Value);
    void SetScreenFont(TFont *Value);
    void SetScreenFixedFont(TFont *Value);
    void SetPDFFont(TFont *Value);
    void SetTextPreviewFont(double ScaleFactor);
    void SetICFont(TFont *Value);
    void SetDestCanvas(TCanvas *Value) { DestCanvas = Value; }
    void DocPrintToPDF(const String &FileName) { (void)FileName; }

    // ---- pagination ----
    int GroupIdCodeToGroupCode(int GroupId) const;
    TQlvLGroupItem *GetCodeInfo(int Code, bool &IsHeader, bool &IsTotal, bool &InnermostGroup);
    int GetCurHeight();
    int RowH();
    int ImageHeight(const String &Text);
    bool CalcAllPages();
    void BackToPage(int &Counter);
    // Widens numeric columns too narrow for their values; true when one was widened.
    bool CheckDocument();

    // ---- drawing ----
    // Prints pages StartPage..EndPage (from 1) in Copies copies; false (ErrorMessage set) when the run failed.
    bool PrintDocument(int StartPage, int EndPage, int Copies, bool OddPages, bool EvenPages,
                       const String &FastPrinter = String());
    void PrintPage();
    // Band BandNr of page PageNr on Canvas scaled to Width x Height; the dataset stands on the page's first row.
    void ViewPage(TCanvas *Canvas, int Width, int Height, int PageNr, int BandNr, int CopyNr, int CopyCount,
                  double ScaleFactor, bool isPDF);
    TColor GetCopiesColor(TColor aColor);
    int NextCol(int Col) const;
    void BltTBitmapAsDib(TCanvas *Dest, int X, int Y, int Width, int Height, TBitmap &Bitmap);
    static String ExtractImgDims(const String &Data, int &x, int &y, int &w, int &h);
    static String ExtractImgHeight(const String &Data, int &h);
    void DrawPageImage();
    void PrintHeader(int &CurHeader);
    void PrintFooter(int CurY);
    void PrintTopBorder(int CurHeader, int CurY);
    void PrintBottomBorder(int &CurY);
    void PrintAppName(int CurY);
    void PrintWallPaper();
    int PrintRow(int Title, int StartY, bool Lines);
    TColor GetProperColor(bool Negative, TColor DefColor);
    String GetValue(TField *Field);
    void PrintText(bool Clipped, const TRect &Rect, int DX, int DY, const String &Text, TAlignment Alignment,
                   TQlvListColumn *DrawColumn);
    int PaintImage(bool HDim, bool Clipped, const TRect &Rect, int DX, int DY, const String &Text,
                   TAlignment Alignment);
    // The page layout as the PDF export reads it; valid while this page printer lives.
    TPDFPagePrinter *PDFPages();

    // ---- header and footer areas (drawn by the header/footer drawer) ----
    // Draws area AreaCode from line StartAt at Start down to Base; the first line left undrawn.
    int DrawStrings(THFIndex AreaCode, int Start, int Base, int StartAt);

    // The printer setup dialog on the settings; true when confirmed, PrinterChanged when something changed.
    static std::function<bool(TPrintSetupSettings &Settings, bool &PrinterChanged)> OnPrinterSetup;
    // The driver's properties dialog of the bound printer (none on this platform: the settings stay as they are).
    static std::function<void(TDocPrint &DocPrint, int Copies)> OnDriverProperties;

    // ---- properties ----
    bool CanPrint() const { return FCanPrint; }
    TQlvLista *Lista() const { return FLista; }
    int PageWidth() const { return FPageWidth; }
    int PageHeight() const { return FPageHeight; }
    int RowHeight() const { return FRowHeight; }
    int TextFontWidth() const { return FTextFontWidth; }
    int TextFontHeight() const { return FTextFontHeight; }
    int Resolution() const { return FResolution; }
    TStringList *ControlCodes() const { return FControlCodes.get(); }

    // ---- state (text mode fields are carried; every printout is drawn graphically) ----
    std::vector<std::u16string> TextPage;
    int FirstLine = 0, UltimaLinie = 0;
    int ListColCount = 0;
    std::vector<int> ColCharWidths;
    int FPageWidth = 0, FPageHeight = 0;
    int FPageLength = 0;
    int FPWMM = 0, FPHMM = 0;
    bool FSaltI = false, FSaltS = false, FPrinCmdCom = false;
    std::array<int, HFCount> HFHeights {};
    std::array<int, 5> FTitleHeight {};
    int FLineWidth = 1, FDLineWidth = 2;
    std::unique_ptr<TStringList> FControlCodes;
    int FNextPosInFooter = 0;
    bool LastLineExist = false;
    int FPageNr = 0, FBandNr = 0;
    int FStartCol = 0, FLastCol = 0;
    int FListWidth = 0;
    int FPageStart = 0; // record number of the page's first row
    int FResolution = 0;
    int FCopyNr = 1, FCopyCount = 1;
    int FRowHeight = 0;
    int FullTitleHeight = 0;
    String Driver, Device, Port;
    bool NotFirstPage = false, FirstCopy = true;
    TCanvas *DestCanvas = nullptr;
    int XRes = 96, YRes = 96;
    int ScreenXRes = 96, ScreenYRes = 96;
    int LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    String SPageNr, SBandNr, STotalPages, STotalBands;
    std::unique_ptr<TFont> FOriginalFont, FPrevFont, WallFont, AppFont;
    int FTextFontHeight = 0, FTextFontWidth = 0;
    uint16_t AppHeight = 0, AppLeading = 0;
    TQlvLista *FLista = nullptr;
    TField *FColorField = nullptr;
    bool FCanPrint = false;
    std::unique_ptr<TCanvas> InfoCanvas;
    bool ICHandleAssigned = false;
    int FPrevWidth = 0;
    TColor OldGetCopiesColor = 0;
    int OldRes = 0;
    int CodeID = 0;
    TQlvSQLConnection *FConnection = nullptr;
    TKConst *FKConst = nullptr;
    String WallPaper;
    std::vector<int32_t> Pages;
    // band width in the high 16 bits, first scrollable column in the low 16 bits
    std::vector<int32_t> Bands;
    String FAppName;
    double PageRatio = 1.0;
    bool RedGreenChecked = false;
    bool PrintingCanceled = false;
    TPrintSetupSettings Settings;
    bool Clipped = false, Printing = false;
    double LocalScaleFactor = 1.0;
    String NumeLista;
    // Why the last binding or print run failed (also shown in the desktop program).
    String ErrorMessage;

    // ---- header and footer areas ----
    // continuation heights added once per area (printing/QlvPrintHF.h)
    THFAreas HFAreas;
    // ---- end of header and footer areas ----

private:
    // one cell of a row being drawn
    void PrintCell(const TRect &Rect, int Col, int Title, bool Lines);
    void DrawLines(TRect &Rect, TLineStyle RightStyle, TLineStyle BottomStyle, TColor RightColor, TColor BottomColor);
    void ListDrawColumnCell(const TRect &Rect, TQlvListColumn *Column, const String &Value);
    void ShowDeskError(const String &Text);
    void ShowDeskWarning(const String &Text);
    int TextHeightIn(const TFont &Font);
    TQlvLGrid *Grid() const;
    TDataSet *Data() const;
    TQlvListColumn *Column(int Col) const;
    int FixedCount() const;
    int ColumnCount() const;
    int Px(int mm, int Res) const;
    TLineStyle MarginsStyle() const;
    // the dataset's row code, and a move onto row Rec (from 1) that leaves the end-of-data mark off
    int CurNrCrt() const;
    void GoToRecord(int Rec) const;
    // the picture an image text names: "<&_FIELD>" (a blob, or a field holding a file name) or a file
    bool LoadImage(const String &Source, std::unique_ptr<TGraphic> &Picture) const;
    // a multi-line cell's lines: form feeds dropped, cut at carriage returns
    static QStringList CellLines(String Text);
    // the font selector, then the font colour as the copy being printed shows it
    void SelectFont(TFont *Value);
    // Value's face and style on the destination canvas, at Height with Charset and Pitch
    void SelectLogicalFont(TFont *Value, int Height, int Charset, TFontPitch Pitch);
    TFont *FSelected = nullptr;

    // per-row state of the row being drawn
    bool UseColumnRight = true, UseColumnBottom = true;
    bool RowIsHeader = false, RowIsTotal = false, RowInnermost = false;
    TQlvLGroupItem *RowGroup = nullptr;
    TLineStyle RowRightStyle = lsSimple, RowBottomStyle = lsSimple;
    TColor RowRightColor = 0, RowBottomColor = 0;
    int RowTop = 0, RowBottom = 0, RowLeft = 0;
    bool FRowTextPrinted = false;
    TLineStyle FCellRightStyle = lsSimple;
    TColor FCellRightColor = 0;
    bool FCellRightFromColumn = true;
    TQlvListColumn *FCurColumn = nullptr;
    std::unique_ptr<TPDFPagePrinter> FPDFPages;
};
