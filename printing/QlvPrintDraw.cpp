// Drawing the pages: print runs on the printer, a page on a preview or PDF canvas, and the grid on a page.
#include "printing/QlvPrintDlg.h"

#include "printing/QlvPrintProgress.h"

#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvProgres.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"

#include <algorithm>

namespace
{
// Mid grey, 0x808080. It replaces a non-black border colour on the bottom border and behind the
// application name.
constexpr TColor Grey = 8421504;

TAlignment AlignmentOf(TQlvLAlignment a)
{
    // Any value other than right or centre falls back to left.
    return a == laRight ? taRightJustify : a == laCenter ? taCenter : taLeftJustify;
}

// Zero in whatever format a number column writes it
bool IsZeroText(const String &Text)
{
    String t = Text.trimmed();
    if (t.isEmpty())
        return false;
    // Signs, separators and currency text are ignored, so "-0,00" still counts as zero while
    // "0,05" does not.
    for (QChar ch : t)
        if (ch.isDigit() && ch != u'0')
            return false;
    // Text without a single digit, such as "-", is not a zero and must stay visible.
    return t.contains(u'0');
}

// Passes a coordinate through unchanged up to and including 65535 and throws above that;
// PaintImage sends its picture corners through it.
int CheckedCoord(int v)
{
    if (v > 65535)
        throw ERangeError("Range check error");
    return v;
}
} // namespace

// ---- small services ----

TColor TDocPrint::GetCopiesColor(TColor aColor)
{
    // Copies 2 and 3 of a document are told apart by colour. Copy 1 and copies from 4 up keep the
    // requested colour, as does a list that is not a document.
    if (FLista && FLista->IsDocument && RedGreenChecked)
    {
        OldGetCopiesColor = aColor;
        if (FCopyNr == 2)
            return clRed;
        if (FCopyNr == 3)
            return clGreen;
    }
    return aColor;
}

// Steps from the last fixed column to the first column of the current band, so fixed columns
// repeat on each band. With 2 fixed columns and FStartCol 5 the order is 0, 1, 5, 6; the max keeps
// a band that starts inside the fixed columns from printing them twice.
int TDocPrint::NextCol(int Col) const
{
    const int fixed = FixedCount();
    if (Col == fixed - 1)
        return std::max(FStartCol, fixed);
    return Col + 1;
}

// Splits "source,x,y,w,h". Missing trailing numbers keep their defaults, and -1 for w or h tells
// PaintImage to work that size out from the picture: "logo.bmp,5,5,100" gives w 100 and h -1.
String TDocPrint::ExtractImgDims(const String &Data, int &x, int &y, int &w, int &h)
{
    x = y = 0;
    w = h = -1;
    const QStringList parts = Data.split(u',');
    int *dims[] = {&x, &y, &w, &h};
    for (int i = 1; i < parts.size() && i <= 4; ++i)
        *dims[i - 1] = StrToInt(parts[i].trimmed());
    return parts.value(0);
}

// Short form "source,height": fields after the second are ignored, and h stays -1 when no height
// is given.
String TDocPrint::ExtractImgHeight(const String &Data, int &h)
{
    h = -1;
    const QStringList parts = Data.split(u',');
    if (parts.size() > 1)
        h = StrToInt(parts[1].trimmed());
    return parts.value(0);
}

// Stretches the bitmap over the Width by Height rectangle at X, Y; a null canvas makes the call do
// nothing.
void TDocPrint::BltTBitmapAsDib(TCanvas *Dest, int X, int Y, int Width, int Height, TBitmap &Bitmap)
{
    if (Dest)
        Dest->StretchDraw(TRect{X, Y, X + Width, Y + Height}, &Bitmap);
}

String TDocPrint::GetValue(TField *Field)
{
    if (!Field)
        return String();
    // The value is rounded with QlvRound before formatting, to as many places as there are
    // characters after the first point in the format: "#,##0.00" has length 8 and its point at 6,
    // so 2 places. Null values and fields without a format use the plain display text.
    if (Field->DataType() == ftFMTBcd && !Field->DisplayFormat().isEmpty() && !Field->IsNull())
    {
        const String fmt = Field->DisplayFormat();
        const int dot = Pos(".", fmt);
        const int decimals = dot == 0 ? 0 : Length(fmt) - dot;
        return FormatFloat(fmt, QlvRound(Field->AsFloat(), decimals));
    }
    return Field->DisplayText();
}

// ---- print runs ----

bool TDocPrint::PrintDocument(int StartPage, int EndPage, int Copies, bool OddPages, bool EvenPages,
                              const String &FastPrinter)
{
    (void)FastPrinter;
    ErrorMessage.clear();
    TDataSet *ds = Data();
    // Refuses before the printer, the dataset or the progress window is touched, so there is
    // nothing to undo on this path.
    if (!FCanPrint || !ds)
    {
        ErrorMessage = "Nu poti lista la imprimanta aleasa pentru acest document !";
        return false;
    }
    bool ok = true;
    std::unique_ptr<TPrintProgress> progress(new TPrintProgress(Application));
    FLista->Copies = uint16_t(Copies);
    PrintingCanceled = false;
    // Paired with EnableControls after the try block, which runs after a normal end, a cancel and
    // a caught error alike.
    ds->DisableControls();
    const int pos = ds->RecNo();
    // True when the run is limited to odd or to even pages; even pages then get CalcMargins(true).
    // A run with both kinds uses the same margins throughout.
    const bool PrintMirror = !(OddPages && EvenPages);
    STotalPages = IntToStr(int(Pages.size()));
    STotalBands = IntToStr(int(Bands.size()));
    TPrinter *p = Printer();
    p->Title = FLista->FDisplayName;
    // Clamps the range to existing pages, because the loops below index Pages with it.
    EndPage = std::min(EndPage, int(Pages.size()));
    StartPage = std::max(StartPage, 1);
    try
    {
        p->BeginDoc();
        DestCanvas = p->Canvas();
        // Point sizes must be converted at the printer's resolution, not the screen's.
        DestCanvas->Font()->SetPixelsPerInch(p->YResolution());
        // SelectFont calls this hook, so the drawing code is shared between printer, preview and
        // PDF; ViewPage installs its own.
        SetFont = [this](TFont *f) { SetPrinterFont(f); };
        FSelected = nullptr;
        progress->DocPrint = this;
        progress->SetCaption(FLista->FDisplayName);
        progress->LPagina->SetCaption(Format("Pagina %s", {IntToStr(StartPage)}));
        // The range starts one below the first page so that the first page already shows as a
        // step: pages 3 to 5 give a range of 2 to 5, starting at 3.
        progress->Indicator->SetRange(StartPage - 1, EndPage);
        progress->Indicator->SetProgress(StartPage);
        if (Quelvar_DeskTopApp)
        {
            progress->Show();
            progress->Repaint();
        }
        bp("incepe printare");
        // GetProperColor reads this field for each row to override the row's background.
        FColorField = ds->FindField("Color");
        ds->First();
        // Pages[i - 1] is the number of records on page i, so the skipped pages are stepped over
        // by their lengths. With lengths 20, 18, 25 and StartPage 3, the dataset moves 38 records
        // on.
        for (int i = 1; i < StartPage && i <= int(Pages.size()); ++i)
            ds->MoveBy(Pages[std::size_t(i - 1)]);
        // Past the last record there is no usable RecNo, so RecordCount + 1 stands for the end
        // position. This happens when the start page holds no records.
        const int start = ds->Eof() ? ds->RecordCount() + 1 : ds->RecNo();
        FCopyCount = Copies;
        // The whole page range is printed once per copy, and each copy rewinds the dataset to the
        // same starting record.
        for (int i = 1; i <= Copies && !PrintingCanceled; ++i)
        {
            FCopyNr = i;
            FirstCopy = i == 1;
            if (i > 1)
                progress->SetCaption(FLista->FDisplayName + "(Copia " + IntToStr(i) + ")");
            GoToRecord(start);
            // Together with FirstCopy this decides about NewPage: BeginDoc has already opened the
            // first sheet of copy 1, while later copies must start a new one.
            NotFirstPage = false;
            for (FPageNr = StartPage; FPageNr <= EndPage && !PrintingCanceled; ++FPageNr)
            {
                FPageLength = Pages[std::size_t(FPageNr - 1)];
                progress->LPagina->SetCaption(Format("Pagina %s", {IntToStr(FPageNr)}));
                progress->Indicator->SetProgress(FPageNr);
                // Lets pending window messages run, during which PrintingCanceled can change;
                // hence the second test before the page is drawn.
                if (Application)
                    Application->ProcessMessages();
                if (PrintingCanceled)
                    break;
                const bool odd = FPageNr % 2 == 1;
                // A page of the unwanted parity still has to move the dataset past its records, or
                // the next printed page would begin with the wrong ones. PrintPage does that move
                // itself.
                if (odd ? OddPages : EvenPages)
                {
                    CalcMargins(!odd && PrintMirror);
                    PrintPage();
                }
                else
                    ds->MoveBy(FPageLength);
            }
            // The last page may have left the mirrored margins in force.
            CalcMargins(false);
        }
        progress->LPagina->SetCaption("Terminat...");
        // A cancelled job is aborted instead of sent, and the caller gets false without an error
        // message.
        if (!PrintingCanceled)
            p->EndDoc();
        else
        {
            p->Abort();
            ok = false;
        }
        ep("incepe printare");
    }
    catch (const std::exception &e)
    {
        ok = false;
        // The error may come from BeginDoc itself, in which case there is no job to abort.
        if (p->Printing())
            p->Abort();
        CalcMargins(false);
        ShowDeskError("Eroare la listare !#Verificati configurarile !");
        ErrorMessage += "\r" + String::fromUtf8(e.what());
    }
    // The printer's canvas must not be drawn on after the job; SelectFont and PrintWallPaper test
    // for null.
    DestCanvas = nullptr;
    ds->EnableControls();
    progress.reset();
    // Has to be cleared, since PrintRow, PrintCell and the border methods return at once while it
    // is set, and a later preview would come out without its grid.
    PrintingCanceled = false;
    if (pos > 0)
        GoToRecord(pos);
    TextPage.clear();
    return ok;
}

// Prints one page of records as one sheet per band, a band being a vertical slice of the columns.
// Expects the dataset on the page's first record and leaves it on the first record of the next
// page when rows were drawn.
void TDocPrint::PrintPage()
{
    TDataSet *ds = Data();
    SPageNr = IntToStr(FPageNr);
    FPageStart = ds->Eof() ? ds->RecordCount() + 1 : ds->RecNo();
    // At least one sheet is printed even without bands, so that headers and footers still appear.
    const int bands = std::max(1, int(Bands.size()));
    for (FBandNr = 1; FBandNr <= bands; ++FBandNr)
    {
        if (PrintingCanceled)
            break;
        // Runs before each sheet except the very first of the job, which BeginDoc opened.
        if (NotFirstPage || !FirstCopy)
            Printer()->NewPage();
        NotFirstPage = true;
        DrawPageImage();
        // Drawing moved the dataset past the page, and the next band needs the same records again.
        // After the last band it is left where it is, ready for the following page. With no
        // records on the page there is nothing to rewind to.
        if (FBandNr < bands && FPageStart <= ds->RecordCount())
            GoToRecord(FPageStart);
    }
}

// Draws one band of one page on any canvas. The dataset is not positioned from PageNr: rows are
// taken from the current record on, so the caller must already have placed it on the page's first
// record.
void TDocPrint::ViewPage(TCanvas *Canvas, int Width, int Height, int PageNr, int BandNr, int CopyNr,
                         int CopyCount, double ScaleFactor, bool isPDF)
{
    DestCanvas = Canvas;
    LocalScaleFactor = ScaleFactor;
    FPageNr = PageNr;
    FCopyNr = CopyNr;
    FCopyCount = CopyCount;
    SPageNr = IntToStr(PageNr);
    STotalPages = IntToStr(int(Pages.size()));
    STotalBands = IntToStr(int(Bands.size()));
    // Must come before Pages is indexed and before the mapping changes, so an invalid page leaves
    // the canvas mapping alone.
    if (!Canvas || PageNr < 1 || PageNr > int(Pages.size()))
        return;
    FPageLength = Pages[std::size_t(PageNr - 1)];
    FBandNr = BandNr;
    if (isPDF)
        SetFont = [this](TFont *f) { SetPDFFont(f); };
    else
        SetFont = [this](TFont *f) { SetScreenFont(f); };
    FSelected = nullptr;
    // Drawing keeps using page units, just as on the printer; the mapping scales FPageWidth by
    // FPageHeight to the Width by Height of the target.
    Canvas->SetMapping(TSize{FPageWidth, FPageHeight}, TSize{Width, Height});
    TDataSet *ds = Data();
    // The position is remembered in two parts, because the state past the last record cannot be
    // restored through a record number.
    const int pos = ds && !ds->Eof() ? ds->RecNo() : 0;
    const bool eof = ds && ds->Eof();
    try
    {
        DrawPageImage();
    }
    catch (...)
    {
        // The canvas belongs to the caller, so the mapping is taken off even when drawing fails.
        Canvas->ResetMapping();
        throw;
    }
    if (ds)
    {
        if (eof)
        {
            // Last followed by Next brings the dataset back to Eof, as it was on entry.
            ds->Last();
            ds->Next();
        }
        else if (pos > 0)
            GoToRecord(pos);
    }
    SetFont(FOriginalFont.get());
    FSelected = nullptr;
    Canvas->ResetMapping();
}

// ---- the page ----

void TDocPrint::SelectFont(TFont *Value)
{
    if (SetFont)
        SetFont(Value);
    // Set after the hook so that the copy colour is the one that stays on the canvas.
    if (DestCanvas)
        DestCanvas->Font()->SetColor(GetCopiesColor(Value->Color()));
}

// Draws the current band of the current page in layers: wallpaper, header, cell contents, lines,
// application name, footer, then the wallpaper again. PrintPage and ViewPage must have set the
// page, band and copy numbers, FPageLength and DestCanvas first.
void TDocPrint::DrawPageImage()
{
    PrintWallPaper();
    bp("DrawPageImage: " + IntToStr(FPageNr) + "/" + IntToStr(FBandNr));
    SBandNr = IntToStr(FBandNr);
    // The header and footer entries get the current numbers and totals here, before the first
    // DrawStrings call for this page.
    if (FLista)
        for (auto &pl : FLista->HFParsed)
            if (pl)
            {
                pl->pa = FPageNr;
                pl->ba = FBandNr;
                pl->tp = int(Pages.size());
                pl->tb = int(Bands.size());
                pl->cp = FCopyNr;
                pl->tc = FCopyCount;
            }
    if (FBandNr >= 1 && FBandNr <= int(Bands.size()))
    {
        // Each entry packs the first column in the low 16 bits and the band's width in the high
        // 16: 0x04B00003 means column 3 and width 1200. The unsigned cast keeps widths from 32768
        // up from turning negative in the shift.
        const uint32_t band = uint32_t(Bands[std::size_t(FBandNr - 1)]);
        FStartCol = int(band & 0xFFFF);
        FListWidth = int(band >> 16);
        // A band ends one column before the next band starts; the last band runs to the final
        // column.
        FLastCol = FBandNr < int(Bands.size()) ? int(uint32_t(Bands[std::size_t(FBandNr)]) & 0xFFFF) - 1
                                               : ColumnCount() - 1;
    }
    else
    {
        // Without a valid band the range is made empty, so the column loop in PrintRow draws no
        // cell.
        FStartCol = ColumnCount();
        FLastCol = -1;
        FListWidth = 0;
    }
    SelectFont(FOriginalFont.get());
    int CurHeader = TopMargin;
    PrintHeader(CurHeader);
    // The row count behind the zebra shading restarts with each band, so a page's bands shade the
    // same rows.
    CodeID = 0;
    TDataSet *ds = Data();
    TQlvLGrid *g = Grid();
    if (ds && g)
    {
        TField *nr = ds->FindField("NRCRT");
        // An empty dataset has no rows to show, and neither has one whose sole record has code
        // 999999999 when FTotalGeneral has no footer. Both are drawn as a page without a grid.
        if (ds->IsEmpty() || (ds->RecordCount() == 1 && nr && nr->AsString() == "999999999" && !FLista->Centralizat &&
                              !g->FTotalGeneral.FHasFooter))
            FLista->NoGrid = true;
    }
    if (!ds || !g || FLista->NoGrid || (FPageLength == 0 && FBandNr == 1))
    {
        if (FLista && FLista->PFOnLastPage)
            DrawStrings(hfPageFooter, BottomMargin - HFHeights[hfPageFooter], BottomMargin, 0);
        // A list footer longer than the page continues: drawing starts at FNextPosInFooter, and
        // the position reached is stored for the next page.
        FNextPosInFooter = DrawStrings(hfListFooter, CurHeader, BottomMargin, FNextPosInFooter);
    }
    else if (!ds->Eof())
    {
        // FTitleHeight is indexed 0 to 4, so at most five title rows are drawn, and at least one.
        const int titles = std::clamp(int(g->FNewFixedRows), 1, 5);
        const int top = CurHeader + DeltaWidth(MarginsStyle());
        // The rows are walked twice, first for contents and then for lines, so the first record is
        // kept for the rewind in between.
        const int first = ds->RecNo();
        int CurY = top;
        for (int i = 0; i < titles; ++i)
            CurY += PrintRow(i, CurY, false);
        for (int n = 0; n < FPageLength && !ds->Eof(); ++n)
        {
            CurY += PrintRow(-1, CurY, false);
            ds->Next();
        }
        // Needs the final CurY, because it also draws the left edge down to the last row.
        PrintTopBorder(CurHeader, CurY);
        // the lines go over the contents
        int LineY = top;
        for (int i = 0; i < titles; ++i)
            LineY += PrintRow(i, LineY, true);
        GoToRecord(first);
        for (int n = 0; n < FPageLength && !ds->Eof(); ++n)
        {
            LineY += PrintRow(-1, LineY, true);
            ds->Next();
        }
        // When records follow and the last row already drew a visible bottom line, that line
        // closes the page. At the end of the data the border is drawn regardless.
        if (!(LastLineExist && !ds->Eof()))
            PrintBottomBorder(CurY);
        PrintAppName(CurY);
        // Replaces the dark brush PrintAppName can leave behind, before the footer is drawn.
        DestCanvas->Brush()->SetColor(clWhite);
        // The row loop stopped on the next page's first record. The footer is drawn with the
        // dataset on this page's last record instead, and Next then restores the position the next
        // page relies on.
        const bool back = !ds->Eof();
        if (back)
            ds->Prior();
        PrintFooter(CurY);
        if (back)
            ds->Next();
    }
    // Repeated on top, since filled cells may have covered the first one.
    PrintWallPaper();
    ep("DrawPageImage: " + IntToStr(FPageNr) + "/" + IntToStr(FBandNr));
}

void TDocPrint::PrintHeader(int &CurHeader)
{
    // Page 1 gets the list header and later pages the page header. A later page without rows gets
    // none, and CurHeader stays where it was.
    THFIndex area = hfListHeader;
    if (FPageNr != 1)
    {
        if (FPageLength <= 0)
            return;
        area = hfPageHeader;
    }
    const int h = HFHeights[area];
    DrawStrings(area, CurHeader, CurHeader + h, 0);
    const TPaintLines *pl = FLista ? FLista->HFParsed[area].get() : nullptr;
    // The grid starts below the header area, but higher by the scaled yoff: a height of 200 with
    // 30 units of offset moves CurHeader down by 170.
    CurHeader += h - Px(pl ? pl->yoff : 0, YRes);
}

void TDocPrint::PrintFooter(int CurY)
{
    SelectFont(FOriginalFont.get());
    int Base = BottomMargin;
    const int count = int(Pages.size());
    const bool last = FPageNr >= count;
    // The page footer takes the bottom of the page and raises Base, so the list footer drawn next
    // ends above it.
    if (!last || FLista->PFOnLastPage)
    {
        const int h = HFHeights[hfPageFooter];
        DrawStrings(hfPageFooter, Base - h, Base, 0);
        Base -= h;
    }
    // When the last page has no records, the list footer starts under the rows of the page before
    // it. The position reached is kept, and DrawPageImage goes on from there on the last page.
    // With lengths 20 and 0 this happens on page 1.
    if (FPageNr == count - 1 && Pages.back() == 0)
        FNextPosInFooter = DrawStrings(hfListFooter, CurY + AppHeight, Base, 0);
    // A last page with rows draws the list footer from its beginning. AppHeight leaves room for
    // the application name under the grid.
    if (last)
        DrawStrings(hfListFooter, CurY + AppHeight, Base, 0);
}

// Draws the top and left edges. The right edge comes from the last column's cells, and the bottom
// from PrintBottomBorder.
void TDocPrint::PrintTopBorder(int CurHeader, int CurY)
{
    TQlvLGrid *g = Grid();
    if (!g || g->FBorderStyle == lsNone || PrintingCanceled)
        return;
    TCanvas *c = DestCanvas;
    c->Pen()->SetColor(GetCopiesColor(g->FBorderColor));
    c->Pen()->SetWidth(FLineWidth);
    // R is the last unit inside the band: left margin 100 and width 1200 give 1299.
    const int L = LeftMargin, R = L + FListWidth - 1, w = FLineWidth;
    c->MoveTo(L, CurHeader);
    c->LineTo(L, CurY);
    c->MoveTo(L, CurHeader);
    c->LineTo(R, CurHeader);
    if (g->FBorderStyle == lsDouble)
    {
        // The second line lies w + 1 further in, which leaves a gap of one unit between lines of
        // width 1.
        c->MoveTo(L, CurHeader + w + 1);
        c->LineTo(R, CurHeader + w + 1);
        c->LineTo(R, CurHeader);
        c->MoveTo(L + w + 1, CurHeader);
        c->LineTo(L + w + 1, CurY);
    }
}

void TDocPrint::PrintBottomBorder(int &CurY)
{
    TQlvLGrid *g = Grid();
    if (!g || g->FBorderStyle == lsNone || PrintingCanceled)
        return;
    TCanvas *c = DestCanvas;
    const TColor colour = GetCopiesColor(g->FBorderColor);
    // Tested after the copy colour is applied: black stays black, and any other colour is printed
    // grey.
    c->Pen()->SetColor(colour != clBlack ? Grey : colour);
    c->Pen()->SetWidth(FLineWidth);
    const int L = LeftMargin, R = L + FListWidth - 1, w = FLineWidth;
    c->MoveTo(L, CurY);
    c->LineTo(R, CurY);
    if (g->FBorderStyle == lsDouble)
    {
        c->MoveTo(L, CurY);
        c->LineTo(L, CurY + w + 1);
        c->LineTo(R, CurY + w + 1);
        c->LineTo(R, CurY);
        // CurY is a reference, so the application name is placed below the second line.
        CurY += w + 1;
    }
}

void TDocPrint::PrintAppName(int CurY)
{
    if (!FLista || FLista->NoGrid || FLista->IsNoAppName())
        return;
    TCanvas *c = DestCanvas;
    SelectFont(AppFont.get());
    const int mw = c->TextWidth(FAppName), mh = c->TextHeight(FAppName);
    const int xoffset = Px(Settings.RightMargin, XRes);
    const TPaintLines *lh = FLista->HFParsed[hfListHeader].get();
    // The name may reach into the margins by these offsets, which also set its furthest allowed
    // position below.
    const int yoffset = Px(lh ? lh->yoff : 0, YRes) + Px(Settings.BottomMargin, YRes);
    bool down = false;
    try
    {
        // The dialog's own constants take precedence over the global ones. A failed lookup is
        // traced and the name simply stays under the grid.
        TKConst *k = FKConst ? FKConst : KConst;
        TConstObj *o = k ? k->GetConstObj("AppNameDown", true) : nullptr;
        down = o && o->AsInteger() == 1;
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("AppNameDown");
    }
    int x, y;
    if (down)
    {
        x = RightMargin - mw + xoffset;
        y = BottomMargin - mh + yoffset;
    }
    else
    {
        // Right-aligned with the grid, directly beneath it.
        x = LeftMargin + FListWidth - mw;
        y = CurY;
    }
    const int maxX = RightMargin - mw + xoffset, maxY = BottomMargin - mh + yoffset;
    // A position outside the page on either side falls back to the lower or right limit, for
    // instance when the grid ends too close to the bottom.
    if (x < 0 || x > maxX)
        x = maxX;
    if (y < 0 || y > maxY)
        y = maxY;
    TQlvLGrid *g = Grid();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(g && g->FBorderColor != clBlack ? Grey : GetCopiesColor(clBlack));
    c->FillRect(TRect{x, y, x + mw, y + mh});
    // Set after SelectFont, which would otherwise leave the copy colour on the dark box.
    c->Font()->SetColor(clWhite);
    c->TextOut(x, y, FAppName);
}

void TDocPrint::PrintWallPaper()
{
    // The list's text replaces the dialog's own and stays in the member afterwards.
    if (FLista && !FLista->WallPaper.isEmpty())
        WallPaper = FLista->WallPaper;
    if (WallPaper.isEmpty() || !DestCanvas)
        return;
    TCanvas *c = DestCanvas;
    SelectFont(WallFont.get());
    // Overrides the colour from SelectFont, so the wallpaper is silver on all copies. The clear
    // brush lets it lie over finished cells without hiding them.
    c->Font()->SetColor(clSilver);
    c->Brush()->SetStyle(bsClear);
    TRect r{LeftMargin, TopMargin + 10, FPageWidth, TopMargin + 10 + c->TextHeight(WallPaper)};
    c->DrawText(WallPaper, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// ---- rows and cells ----

int TDocPrint::PrintRow(int Title, int StartY, bool Lines)
{
    // Draws one row at StartY: a title level when Title is 0 or more, the dataset's current record
    // when it is negative. Lines selects the line pass instead of the contents. The return value
    // is the height used, which the caller adds to its position; 0 means nothing was drawn.
    if (PrintingCanceled)
        return 0;
    TQlvLGrid *g = Grid();
    TDataSet *ds = Data();
    // PrintCell and DrawLines read these row fields, so they are reset before each row; otherwise
    // a group row's settings would leak into the next one.
    UseColumnBottom = UseColumnRight = true;
    RowIsHeader = RowIsTotal = RowInnermost = false;
    RowGroup = nullptr;
    RowRightStyle = RowBottomStyle = lsNone;
    RowRightColor = RowBottomColor = clBlack;
    int height;
    if (Title < 0)
    {
        ++CodeID;
        RowGroup = GetCodeInfo(CurNrCrt(), RowIsHeader, RowIsTotal, RowInnermost);
        if (RowIsHeader)
        {
            // Group rows are drawn as one strip, so the columns' own right lines are dropped and
            // the bottom line comes from the group.
            UseColumnRight = false;
            if (RowGroup)
            {
                RowBottomStyle = RowGroup->FTopStyle;
                RowBottomColor = RowGroup->FTopLine;
            }
            UseColumnBottom = false;
        }
        else if (RowIsTotal)
        {
            UseColumnRight = false;
            if (RowGroup == &g->FTotalGeneral)
            {
                // A grand total without a footer takes no space at all.
                if (!RowGroup->FHasFooter)
                    return 0;
                RowBottomStyle = MarginsStyle();
                RowBottomColor = g->FBorderColor;
            }
            else if (RowGroup)
            {
                RowBottomStyle = RowGroup->FBottomStyle;
                RowBottomColor = RowGroup->FBottomLine;
            }
            UseColumnBottom = false;
        }
        else
        {
            // a data row before a group row takes that group's top line as its bottom
            ds->Next();
            if (!ds->Eof())
            {
                bool h = false, t = false, in = false;
                if (TQlvLGroupItem *next = GetCodeInfo(CurNrCrt(), h, t, in); next && (h || t))
                {
                    RowBottomStyle = next->FTopStyle;
                    RowBottomColor = next->FTopLine;
                    UseColumnBottom = false;
                }
                // Undoes the look-ahead, since the cells below must read this row's record.
                ds->Prior();
            }
        }
        height = GetCurHeight();
    }
    else
        height = FTitleHeight[std::size_t(std::clamp(Title, 0, 4))];
    if (height <= 0)
        return 0;
    int x = LeftMargin + DeltaWidth(MarginsStyle());
    RowLeft = x;
    RowTop = StartY;
    RowBottom = StartY + height;
    // PrintCell uses the negated value as a text offset, so group text starts at the row's left
    // edge from any cell. With FDLineWidth 2 and columns 100 wide, the third cell has 198 here,
    // and 200 - 198 puts the text 2 units into the row.
    FPrevWidth = -FDLineWidth;
    LastLineExist = false;
    if (TQlvListColumn *c0 = Column(0))
        c0->GroupHeaderPrinted = c0->GroupFooterPrinted = false;
    FRowTextPrinted = false;
    const int fixed = FixedCount();
    // Fixed columns come first when there are any; NextCol then jumps to the band's own columns.
    for (int c = fixed > 0 ? 0 : FStartCol; c >= 0 && c <= FLastCol && c < ColumnCount(); c = NextCol(c))
    {
        TQlvListColumn *col = Column(c);
        FCellRightStyle = UseColumnRight ? col->FRightStyle : RowRightStyle;
        FCellRightColor = UseColumnRight ? g->FBorderColor : RowRightColor;
        FCellRightFromColumn = UseColumnRight;
        if (FLista->Centralizat && RowInnermost && RowIsTotal && col->FHasTotal)
        {
            FCellRightStyle = col->FRightStyle;
            FCellRightColor = col->FRightLine;
        }
        // The band's last column carries the grid's right border, whatever the column's own style.
        if (c == FLastCol)
        {
            FCellRightStyle = g->FBorderStyle;
            FCellRightColor = g->FBorderColor;
            FCellRightFromColumn = false;
        }
        // A group header without text is printed as an ordinary row and therefore keeps the column
        // lines.
        if (Title < 0 && RowIsHeader && RowGroup && RowGroup != &g->FTotalGeneral && RowGroup->FHeader.isEmpty())
        {
            FCellRightStyle = col->FRightStyle;
            FCellRightColor = col->FRightLine;
        }
        // Column widths are in screen pixels: 80 pixels at 96 dpi become 500 units at 600 dpi.
        const int w = MulDiv(col->Width(), XRes, ScreenXRes);
        PrintCell(TRect{x, RowTop, x + w, RowBottom}, c, Title, Lines);
        FPrevWidth += w;
        x += w;
    }
    return height;
}

TColor TDocPrint::GetProperColor(bool Negative, TColor DefColor)
{
    TQlvLGrid *g = Grid();
    const bool zebra = g && g->Zebra;
    const bool odd = CodeID % 2 == 1;
    TQlvListColumn *col = FCurColumn;
    // The darker shade is computed on first use and kept in the column; 0 marks it as not yet
    // computed.
    if (col && col->FZebraColor == 0)
        col->FZebraColor = GetDarker(col->Color(), 10);
    const TColor colZebra = col ? col->FZebraColor : GetDarker(DefColor, 10);
    // On header and total rows the shade is derived from the colour passed in, as those rows use
    // the group's colour and not the column's.
    const TColor ZebraColor = (RowIsHeader || RowIsTotal) ? GetDarker(DefColor, 10) : colZebra;
    TColor result = DefColor;
    if (zebra)
    {
        // Negative swaps the shaded rows: with false, odd values of CodeID are darkened, with true
        // the even ones.
        if (odd && !Negative)
            result = ZebraColor;
        else if (!odd && Negative)
            result = colZebra;
    }
    // A number in the Color field replaces the background chosen so far, and is itself darkened on
    // shaded rows. Empty or non-numeric text and the all-nines value leave the colour as it is.
    if (FColorField)
    {
        const String t = FColorField->AsString().trimmed();
        bool okNum = false;
        const qlonglong v = t.toLongLong(&okNum);
        if (!t.isEmpty() && t != "9999999999999999999" && okNum)
        {
            result = TColor(v);
            if (zebra && ((odd && !Negative) || (!odd && Negative)))
                result = GetDarker(result, 10);
        }
    }
    return result;
}

void TDocPrint::PrintCell(const TRect &Rect, int Col, int Title, bool Lines)
{
    TQlvListColumn *col = Column(Col);
    if (!col || PrintingCanceled)
        return;
    // GetProperColor and DrawLines take the column from here, so it must be set before either is
    // called.
    FCurColumn = col;
    TQlvLGrid *g = Grid();
    TCanvas *c = DestCanvas;
    TRect r = Rect;
    TColor bg = clWhite;
    TLineStyle right = FCellRightStyle, bottom = RowBottomStyle;
    TColor rightColor = FCellRightColor, bottomColor = RowBottomColor;
    bool rightFromColumn = FCellRightFromColumn, bottomFromColumn = false;
    TFont *font = col->Font();
    if (Title < 0)
    {
        if (UseColumnBottom)
        {
            bottom = col->FBottomStyle;
            bottomColor = g->FBorderColor;
            bottomFromColumn = true;
        }
        const bool headerText = RowIsHeader && RowGroup && !RowGroup->FHeader.isEmpty();
        // Data rows, innermost rows of a centralised list and group headers without text look like
        // data: column font and column colour. Other group rows use the group's.
        const bool plain = (!RowIsHeader && !RowIsTotal) || (FLista->Centralizat && RowInnermost) ||
                           (RowIsHeader && !headerText);
        if (plain || !RowGroup)
            bg = col->Color() == col->DefaultColor() ? clWhite : GetProperColor(false, col->Color());
        else
        {
            font = &RowGroup->FFont;
            bg = GetProperColor(false, RowGroup->FColor);
        }
    }
    else
    {
        TQlvLTitle *t = col->GetTitle(Title);
        font = &t->FFont;
        bg = t->FColor == TQlvLTitle::DefaultColor() ? clWhite : t->FColor;
        // Inner columns take the title's right line; the last one keeps the grid border chosen in
        // PrintRow.
        if (UseColumnRight && !(Col == FLastCol))
        {
            right = t->FRightStyle;
            rightColor = g->FBorderColor;
        }
        bottom = t->FBottomStyle;
        bottomColor = g->FBorderColor;
        rightFromColumn = bottomFromColumn = false;
    }
    SelectFont(font);
    c->Brush()->SetColor(bg);
    // White means not filled, so the wallpaper drawn first stays visible through the cell.
    c->Brush()->SetStyle(bg == clWhite ? bsClear : bsSolid);
    if (Lines)
    {
        // Here clNone means the line belongs to the column, and DrawLines then picks its colour
        // itself.
        DrawLines(r, right, bottom, rightFromColumn ? clNone : rightColor, bottomFromColumn ? clNone : bottomColor);
        return;
    }
    if (Title >= 0)
    {
        TQlvLTitle *t = col->GetTitle(Title);
        String text = t->FCaption;
        if (Title == 0)
        {
            bool allEmpty = true;
            for (int i = 0; i < QlvListTitleLevels; ++i)
                allEmpty = allEmpty && col->GetTitle(i)->FCaption.isEmpty();
            // The display name stands in when none of the title levels has a caption, and then in
            // the first title row alone.
            if (allEmpty)
                text = col->FDisplayName;
        }
        if (bg != clWhite)
            c->FillRect(r);
        PrintText(true, r, 0, FDLineWidth, text, AlignmentOf(t->FAlignment), nullptr);
        return;
    }
    TField *field = col->Field();
    String Value = GetValue(field);
    if (FLista->Centralizat && Value == "0")
        Value = " ";
    const int groupIndex = RowGroup == &g->FTotalGeneral ? -1 : int(RowGroup - g->FGroups.data());
    if (RowIsTotal && RowGroup)
    {
        // Columns with a total show their value even on a row that carries footer text.
        if (col->FHasTotal)
        {
            ListDrawColumnCell(r, col, Value);
            return;
        }
        const String text = g->ReplaceMacros(RowGroup->FFooter, groupIndex);
        if (!text.isEmpty())
        {
            if (bg != clWhite)
                c->FillRect(r);
            // With HPClipped each cell draws its own slice of the same text, shifted left by the
            // columns before it. Without it the text is drawn once, unclipped, and runs on over
            // the following cells.
            if (HPClipped || !FRowTextPrinted)
                PrintText(HPClipped, r, -FPrevWidth, FDLineWidth, text, taLeftJustify, nullptr);
            FRowTextPrinted = true;
            col->GroupFooterPrinted = true;
        }
        else if (!col->FNumericField)
            ListDrawColumnCell(r, col, field ? field->DisplayText() : String());
        else if (bg != clWhite)
            c->FillRect(r);
        return;
    }
    if (RowIsHeader && RowGroup && !RowGroup->FHeader.isEmpty())
    {
        if (bg != clWhite)
            c->FillRect(r);
        if (HPClipped || !FRowTextPrinted)
            PrintText(HPClipped, r, -FPrevWidth, FDLineWidth, g->ReplaceMacros(RowGroup->FHeader, groupIndex),
                      taLeftJustify, nullptr);
        FRowTextPrinted = true;
        col->GroupHeaderPrinted = true;
        return;
    }
    ListDrawColumnCell(r, col, Value);
}

void TDocPrint::DrawLines(TRect &Rect, TLineStyle RightStyle, TLineStyle BottomStyle, TColor RightColor,
                          TColor BottomColor)
{
    TQlvLGrid *g = Grid();
    // a column's own lines: white under zebra rows (the shading separates them), else black
    const bool zebra = g && g->Zebra;
    if (RightColor == clNone)
        RightColor = zebra ? GetProperColor(true, FCurColumn ? FCurColumn->Color() : clWhite) : clBlack;
    if (BottomColor == clNone)
        BottomColor = zebra ? clWhite : clBlack;
    TCanvas *c = DestCanvas;
    c->Pen()->SetWidth(FLineWidth);
    // Space taken by the lines: 1 for a simple one, FLineWidth + 2 for a double one. With
    // FLineWidth 1 the double lines lie 1 and 3 units in from the edge, with a gap between them.
    const int narrowRight = RightStyle == lsSimple ? 1 : RightStyle == lsDouble ? FLineWidth + 2 : 0;
    const int narrowBottom = BottomStyle == lsSimple ? 1 : BottomStyle == lsDouble ? FLineWidth + 2 : 0;
    // Kept before Rect shrinks: the outer line uses the original edge, the inner one the reduced
    // Rect.
    const int right = Rect.Right, bottom = RowBottom;
    Rect.Right -= narrowRight;
    Rect.Bottom -= narrowBottom;
    if (RightStyle != lsNone)
    {
        c->Pen()->SetColor(GetCopiesColor(RightColor));
        c->MoveTo(right - 1, RowTop);
        c->LineTo(right - 1, bottom);
        if (RightStyle == lsDouble)
        {
            c->MoveTo(Rect.Right, RowTop);
            c->LineTo(Rect.Right, bottom);
        }
    }
    if (BottomStyle != lsNone)
    {
        // Read by DrawPageImage to decide on the bottom border; a white line does not count as
        // one. The last cell of the row with a bottom line decides.
        LastLineExist = BottomColor != clWhite;
        c->Pen()->SetColor(GetCopiesColor(BottomColor));
        c->MoveTo(Rect.Left, bottom - 1);
        c->LineTo(right, bottom - 1);
        if (BottomStyle == lsDouble)
        {
            c->MoveTo(Rect.Left, Rect.Bottom);
            c->LineTo(right, Rect.Bottom);
        }
    }
}

void TDocPrint::ListDrawColumnCell(const TRect &Rect, TQlvListColumn *Column, const String &Value)
{
    TCanvas *c = DestCanvas;
    if (c->Brush()->Color() != clWhite)
        c->FillRect(Rect);
    TRect r = Rect;
    // Keeps the text clear of the right-hand line, while the fill above covers the full cell.
    r.Right -= FDLineWidth;
    const TAlignment a = Column->Alignment();
    // With taller rows a value may hold several lines, stacked from the top; a line starting with
    // "<IM=" is a picture, and y moves on by the height it reports. Lines that would start below
    // the cell are dropped.
    if (FLista->SpecialRowHeight() != 1 && !Value.isEmpty())
    {
        int y = r.Top;
        for (const String &line : CellLines(Value))
        {
            if (y >= r.Bottom)
                break;
            if (line.startsWith("<IM="))
                y += PaintImage(true, true, TRect{r.Left, y, r.Right, r.Bottom}, FDLineWidth, FDLineWidth, line, a);
            else
            {
                PrintText(true, TRect{r.Left, y, r.Right, std::min(r.Bottom, y + FRowHeight)}, FDLineWidth,
                          FDLineWidth, line, a, Column);
                y += FRowHeight;
            }
        }
        return;
    }
    if (!Value.isEmpty())
        PrintText(true, r, FDLineWidth, FDLineWidth, Value, a, Column);
}

void TDocPrint::PrintText(bool Clip, const TRect &Rect, int DX, int DY, const String &Text, TAlignment Alignment,
                          TQlvListColumn *DrawColumn)
{
    TCanvas *c = DestCanvas;
    String t = Text;
    // Numeric columns hide zeros unless FAfisareZerouri is set. Calls without a column, such as
    // titles and group texts, skip this.
    if (DrawColumn && DrawColumn->FNumericField && !DrawColumn->FAfisareZerouri &&
        (t == DrawColumn->sZero || IsZeroText(t)))
        t.clear();
    if (t.isEmpty())
        t = " ";
    const int w = c->TextWidth(t);
    int x = Rect.Left + DX;
    // Right and centred text ignore DX. Right-aligned text ends 3 units before the edge: right
    // edge 500 and width 80 give 417.
    if (Alignment == taRightJustify)
        x = Rect.Right - w - 3;
    else if (Alignment == taCenter)
        x = Rect.Left + (Rect.Right - Rect.Left - w) / 2;
    const int y = Rect.Top + DY;
    c->Brush()->SetStyle(c->Brush()->Color() == clWhite ? bsClear : bsSolid);
    if (Clip)
        c->TextRect(Rect, x, y, t);
    else
        c->TextOut(x, y, t);
}

int TDocPrint::PaintImage(bool HDim, bool Clip, const TRect &Rect, int DX, int DY, const String &Text,
                          TAlignment Alignment)
{
    (void)Clip;
    // Copy counts from 1, so position 5 skips "<IM=": "<IM=a.png,40>" becomes "a.png,40".
    String dims = Copy(Text, 5);
    if (dims.endsWith(u'>'))
        dims.chop(1);
    int x = 0, y = 0, w = -1, h = -1;
    const String source = HDim ? ExtractImgHeight(dims, h) : ExtractImgDims(dims, x, y, w, h);
    std::unique_ptr<TGraphic> pic;
    // Returning 0 means a picture that cannot be loaded takes no space in the cell.
    if (!LoadImage(source, pic))
        return 0;
    int pw, ph;
    // Given one dimension, the other follows the picture's proportions. A 200 by 100 picture with
    // height 40 is 80 wide on screen, and 500 by 250 when going from 96 to 600 dpi. The max with 1
    // prevents a division by zero.
    if (h >= 0 && w < 0)
    {
        ph = MulDiv(h, XRes, ScreenXRes);
        pw = MulDiv(pic->Width() * h / std::max(1, pic->Height()), XRes, ScreenXRes);
    }
    else if (h >= 0 && w >= 0)
    {
        ph = MulDiv(h, XRes, ScreenXRes);
        pw = MulDiv(w, XRes, ScreenXRes);
    }
    else if (w >= 0)
    {
        pw = MulDiv(w, XRes, ScreenXRes);
        ph = MulDiv(pic->Height() * w / std::max(1, pic->Width()), XRes, ScreenXRes);
    }
    else
    {
        pw = MulDiv(pic->Width(), XRes, ScreenXRes);
        ph = MulDiv(pic->Height(), YRes, ScreenYRes);
    }
    int px = Rect.Left + DX;
    if (Alignment == taRightJustify)
        px = Rect.Right - pw - 3;
    else if (Alignment == taCenter)
        px = Rect.Left + (Rect.Right - Rect.Left - pw) / 2;
    // A picture too wide for its alignment would start off the page, so it is placed at the left
    // instead.
    if (px < 0)
        px = Rect.Left + DX;
    const int py = Rect.Top + DY;
    DestCanvas->StretchDraw(TRect{CheckedCoord(px), CheckedCoord(py), CheckedCoord(px + pw), CheckedCoord(py + ph)},
                            pic.get());
    // The extra 20 units separate the picture from the next line in the cell.
    return ph + 20;
}
