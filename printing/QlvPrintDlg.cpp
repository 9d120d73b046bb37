/*
 * Binds a list to its printer and turns the print settings into a page layout in printer dots.
 * InitPrinting selects the printer, then CalcPageElements reads the page size and resolution and
 * derives margins, line widths, heights, column bands and pages, in that order, because each step
 * reads the results of earlier ones. OEMSetup and PrintSetup end by running InitPrinting again, so
 * the layout follows their changes. Measuring goes through InfoCanvas at the printer's resolution,
 * while the font selectors work on DestCanvas. A PDF adapter and the program's diagnostic switches
 * are also kept here.
 */
#include "printing/QlvPrintDlg.h"

#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/ExportPDF.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"
#include "printing/QlvPrintSet.h"
#include "platform/vcl/Printers.h"

#include <algorithm>

std::function<bool(TPrintSetupSettings &, bool &)> TDocPrint::OnPrinterSetup = &ExecutePrinterSetup;
std::function<void(TDocPrint &, int)> TDocPrint::OnDriverProperties;
bool HPClipped = false;

// ---- trace markers and diagnostic switches ----

namespace
{
void Marker(const char *Kind, const String &Text)
{
    if (DebugMODE)
        MsgHolderTrace(String(Kind) + Text);
}

void SwitchMessage(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtWarning, taCenter, {mbOK}, mbOK, 10011);
}
} // namespace

void bp(const String &Text) { Marker("bp ", Text); }
void mp(const String &Text) { Marker("mp ", Text); }
void ep(const String &Text) { Marker("ep ", Text); }

void DoConfigMode()
{
    if (!Quelvar_DeskTopApp)
        return;
    ConfigMODE = !ConfigMODE;
    SwitchMessage(ConfigMODE ? "Prima lista va fi deschisa in ConfigMODE" : "ConfigMODE dezactivat");
}

void DoSafeMode()
{
    if (!Quelvar_DeskTopApp)
        return;
    SafeMODE = !SafeMODE;
    SwitchMessage(SafeMODE ? "PRIMA lista va fi deschisa in SafeMODE" : "SafeMODE DEZACTIVAT.");
}

void DoDebugMode()
{
    if (!Quelvar_DeskTopApp)
        return;
    DebugMODE = !DebugMODE;
    // The server gets the new state as well, before the user is told about it.
    SetDebugMODEOnServer(DebugMODE, nullptr);
    SwitchMessage(DebugMODE ? "Debug mode ON !" : "Debug mode OFF !");
}

// ---- the page layout as the PDF export reads it ----

namespace
{
class TDocPrintPDFPages final : public TPDFPagePrinter
{
public:
    explicit TDocPrintPDFPages(TDocPrint &aOwner) : Owner(aOwner) {}
    // Takes the owner's current layout. The adapter holds no link to later changes, so it has to
    // be refreshed after every new pagination; a paper size of 0 is passed on as 9.
    void Refresh()
    {
        Pages = Owner.Pages;
        Bands = int(Owner.Bands.size());
        FPageWidth = Owner.FPageWidth;
        FPageHeight = Owner.FPageHeight;
        FResolution = Owner.YRes;
        PageRatio = Owner.PageRatio;
        PaperSize = Owner.Settings.PaperSize ? Owner.Settings.PaperSize : 9;
        DataSet = Owner.FLista ? static_cast<TDataSet *>(Owner.FLista->FDataSet) : nullptr;
        CopyCount = Owner.FCopyCount;
    }
    void ViewPage(TCanvas *Canvas, int Width, int Height, int PageNo, int BandNo, int CopyNo, int Copies,
                  double Scale) override
    {
        Owner.ViewPage(Canvas, Width, Height, PageNo, BandNo, CopyNo, Copies, Scale, true);
    }

private:
    TDocPrint &Owner;
};
} // namespace

// The adapter is created on first use and refreshed on each call. Callers should ask for it again
// after a new layout instead of keeping the pointer, which stays owned by this object.
TPDFPagePrinter *TDocPrint::PDFPages()
{
    if (!FPDFPages)
        FPDFPages = std::make_unique<TDocPrintPDFPages>(*this);
    static_cast<TDocPrintPDFPages *>(FPDFPages.get())->Refresh();
    return FPDFPages.get();
}

// ---- creation ----

TDocPrint::TDocPrint(TQlvSQLConnection *aConnection, TKConst *aKConst)
    : FControlCodes(std::make_unique<TStringList>()), FOriginalFont(std::make_unique<TFont>()),
      FPrevFont(std::make_unique<TFont>()), WallFont(std::make_unique<TFont>()), AppFont(std::make_unique<TFont>()),
      InfoCanvas(std::make_unique<TCanvas>()), FConnection(aConnection), FKConst(aKConst)
{
    FOriginalFont->SetName("Arial");
    FOriginalFont->SetSize(8);
    AppFont->SetName("Arial");
    AppFont->SetSize(6);
    AppFont->SetStyle({fsBold});
    WallFont->SetName("Arial");
    WallFont->SetSize(48);
    WallFont->SetStyle({fsBold});
    // Until CalcPageElements reads the printer, the layout resolution equals the screen's, or 96
    // when there is no Screen object.
    ScreenXRes = ScreenYRes = Screen ? Screen->PixelsPerInch() : 96;
    XRes = ScreenXRes;
    YRes = ScreenYRes;
    try
    {
        // The constants handed to the constructor win over the global ones. A missing constant or
        // a failed read leaves the option off and does not stop construction.
        TKConst *k = FKConst ? FKConst : KConst;
        RedGreenChecked = k && k->K_RedGreenCopies && k->K_RedGreenCopies->AsBoolean();
    }
    catch (const std::exception &)
    {
        RedGreenChecked = false;
    }
    FAppName = AppName + "v" + FormatFloat("0.000", 23.091);
}

TDocPrint::~TDocPrint() { ReleaseResources(); }

void TDocPrint::ReleaseResources()
{
    Driver.clear();
    Device.clear();
    Port.clear();
    ICHandleAssigned = false;
    ColCharWidths.clear();
}

// Setting the same list again does nothing, so edits made in Settings survive. Setting null keeps
// the settings already held.
void TDocPrint::SetLista(TQlvLista *Value)
{
    if (Value == FLista)
        return;
    FLista = Value;
    if (FLista)
        FLista->GetPrintSettings(&Settings);
}

// ---- helpers over the list ----

TQlvLGrid *TDocPrint::Grid() const { return FLista ? FLista->FGrid : nullptr; }

TDataSet *TDocPrint::Data() const { return FLista ? static_cast<TDataSet *>(FLista->FDataSet) : nullptr; }

// Gives null for an index outside the shown columns or when no list is set; the loops in
// CalcHeights and CalcAllBands stay below ColumnCount and use the result unchecked.
TQlvListColumn *TDocPrint::Column(int Col) const
{
    TQlvLGrid *g = Grid();
    return g && Col >= 0 && Col < g->ShownCount() ? g->ListColumn(Col) : nullptr;
}

int TDocPrint::ColumnCount() const { return Grid() ? Grid()->ShownCount() : 0; }

int TDocPrint::FixedCount() const
{
    TQlvLGrid *g = Grid();
    return g ? std::clamp(int(g->FListFixedCols), 0, ColumnCount()) : 0;
}

// Converts millimetres to dots, as 25.4 mm make an inch: 10 mm at 600 dots per inch is 10 * 6000 /
// 254, rounded to 236.
int TDocPrint::Px(int mm, int Res) const { return MulDiv(mm, Res * 10, 254); }

// The cells start inside the grid's outer line, which is drawn in the border style.
TLineStyle TDocPrint::MarginsStyle() const { return Grid() ? Grid()->FBorderStyle : lsNone; }

// The room a border takes, in dots: 1 for a single line, FLineWidth + 2 for a double one (8 when
// FLineWidth is 6), and nothing for other styles.
int TDocPrint::DeltaWidth(TLineStyle Style) const
{
    switch (Style)
    {
    case lsSimple: return 1;
    case lsDouble: return FLineWidth + 2;
    default: return 0;
    }
}

// The text is kept in ErrorMessage in every case, since outside the desktop program no dialog
// appears and that field is the only trace. Warnings are not kept.
void TDocPrint::ShowDeskError(const String &Text)
{
    ErrorMessage = Text;
    if (Quelvar_DeskTopApp)
        MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

void TDocPrint::ShowDeskWarning(const String &Text)
{
    if (Quelvar_DeskTopApp)
        MultiLangMsgDlg(Text, String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
}

// Leaves Font selected on InfoCanvas, so code that measures something else afterwards has to
// select its own font again.
int TDocPrint::TextHeightIn(const TFont &Font)
{
    SetICFont(const_cast<TFont *>(&Font));
    return InfoCanvas->TextHeight("Wg");
}

// ---- fonts ----

void TDocPrint::SetPrinterFont(TFont *Value)
{
    if (DestCanvas && Value)
        DestCanvas->Font()->Assign(*Value);
}

// Height, charset and pitch come after Assign, which would otherwise overwrite them. FPrevFont
// keeps the font as it was passed in, not the adjusted one, so that SetScreenFont can compare it
// with the next request.
void TDocPrint::SelectLogicalFont(TFont *Value, int Height, int Charset, TFontPitch Pitch)
{
    TFont *f = DestCanvas->Font();
    f->SetPixelsPerInch(Value->PixelsPerInch());
    f->Assign(*Value);
    f->SetHeight(Height);
    f->SetCharset(Charset);
    f->SetPitch(Pitch);
    FPrevFont->Assign(*Value);
    FSelected = Value;
}

void TDocPrint::SetScreenFont(TFont *Value)
{
    if (!DestCanvas || !Value)
        return;
    // Both tests are needed: the pointer alone would miss a font whose size or style was edited in
    // place since the last selection.
    if (FSelected == Value && *FPrevFont == *Value)
        return;
    // Scales the height from screen to output resolution: -11 at 96 becomes -69 at 600.
    SelectLogicalFont(Value, MulDiv(Value->Height(), YRes, ScreenYRes), 0, fpVariable);
}

void TDocPrint::SetScreenFixedFont(TFont *Value)
{
    if (!DestCanvas || !Value)
        return;
    SelectLogicalFont(Value, -Value->Size(), 255, fpFixed);
    TTextMetric tm;
    DestCanvas->GetTextMetrics(tm);
    FTextFontWidth = tm.tmAveCharWidth;
    FTextFontHeight = tm.tmHeight;
}

void TDocPrint::SetPDFFont(TFont *Value)
{
    if (!DestCanvas || !Value)
        return;
    SelectLogicalFont(Value, MulDiv(Value->Height(), YRes, ScreenYRes), Value->Charset(), fpVariable);
    DestCanvas->Font()->SetPixelsPerInch(YRes);
    // Forgetting the selection forces the next SetScreenFont to select again, because the canvas
    // font now has a different resolution.
    FSelected = nullptr;
}

void TDocPrint::SetTextPreviewFont(double ScaleFactor)
{
    if (!SetFont)
        return;
    TFont t;
    t.SetName("Terminal");
    t.SetPixelsPerInch(72); // Size then equals the height asked for
    // At 72 pixels per inch size and height agree, so SetScreenFixedFont, which uses the negated
    // size as height, gets the intended value: a scale of 1.5 gives 18.
    t.SetHeight(-int(ScaleFactor * 12 + 0.5));
    SetScreenFixedFont(&t);
    // The font is a local object. Keeping its address would leave a dangling pointer that a later
    // font at the same address could match.
    FSelected = nullptr;
}

void TDocPrint::SetICFont(TFont *Value)
{
    if (!Value)
        return;
    // Measuring depends on YRes, so CalcPageElements must have read the printer's resolution
    // before heights are taken for the layout.
    InfoCanvas->Font()->SetPixelsPerInch(YRes);
    InfoCanvas->Font()->Assign(*Value);
}

// ---- binding ----

bool TDocPrint::InitPrinting(bool ReRead)
{
    // The flag drops first and rises only in the ReRead branch, once the printer reports a page
    // with a real size. A failed layout lowers it again, so CanPrint has to be read after each
    // call.
    FCanPrint = false;
    ErrorMessage.clear();
    TDataSet *ds = Data();
    if (ds)
        ds->DisableControls();
    String kept;
    TPrinter *p = Printer();
    try
    {
        ReleaseResources();
        ListColCount = ColumnCount();
        MsgHolderTrace("Caut imprimanta: " + Settings.PrinterName);
        const std::vector<String> all = p->Printers();
        for (std::size_t i = 0; i < all.size(); ++i)
            MsgHolderTrace(IntToStr(int(i)) + "    " + all[i]);
        const int index = p->IndexOfPrinter(Settings.PrinterName);
        MsgHolderTrace("am identificat index printer= " + IntToStr(index));
        p->SetOutputFile(String());
        p->SetPreviewTarget(false);
        // An unknown printer name falls back to the default printer, and Settings takes over its
        // name so that later bindings find it directly.
        if (index < 0)
        {
            p->SetPrinterIndex(-1);
            Settings.PrinterName = p->PrinterName();
        }
        else
            p->SetPrinterIndex(index);
        Device = p->PrinterName();
        Driver = Device;
        Port = p->OutputFile();
        MsgHolderTrace("Imprimanta identificata: " + Device);
        MsgHolderTrace("Driver: " + Driver);
        MsgHolderTrace("DEVICE: " + Device);
        MsgHolderTrace("Port: " + Port);
        if (ReRead)
        {
            MsgHolderTrace(" ReRead printer ");
            p->SetOrientation(Settings.Landscape ? poLandscape : poPortrait);
            // A paper size or tray of 0 means none was chosen, and the printer keeps its own.
            if (Settings.PaperSize > 0)
                p->SetPaperSize(Settings.PaperSize);
            if (Settings.PaperTray > 0)
                p->SetPaperTray(Settings.PaperTray);
            if (p->PageWidth() > 0 && p->PageHeight() > 0)
            {
                ICHandleAssigned = true;
                FCanPrint = true;
            }
            else
                MsgHolderTrace(" DevicePointer ", "= Nil");
        }
    }
    catch (const std::exception &e)
    {
        FCanPrint = false;
        kept = String::fromUtf8(e.what()).replace("\n", "\r\r");
    }
    if (FCanPrint)
    {
        try
        {
            CalcPageElements();
        }
        catch (const std::exception &)
        {
            FCanPrint = false;
            ShowDeskError("Eroare la paginare !#Verificati dimensiunea hartiei si marginile !");
        }
    }
    else
        ShowDeskError("Nu poti lista la imprimanta aleasa pentru acest document !#Nu exista driver sau este o "
                      "versiune incorecta\r\r" +
                      kept);
    if (ds)
        ds->EnableControls();
    return false;
}

void TDocPrint::OEMSetup(int Copies)
{
    if (!FCanPrint)
        return;
    TPrinter *p = Printer();
    // Paper and orientation are read before the driver's dialog and put back after it. The closing
    // InitPrinting lays the pages out again, since the dialog may have altered other properties
    // that affect the page.
    const int paper = p->PaperSize();
    const TPrinterOrientation orientation = p->Orientation();
    p->SetCopies(Copies);
    if (OnDriverProperties)
        OnDriverProperties(*this, Copies);
    // paper and orientation always come from the list's settings
    try
    {
        p->SetPaperSize(paper);
    }
    catch (const EPrinter &)
    {
        // a printer without the list's paper keeps its own
    }
    p->SetOrientation(orientation);
    InitPrinting(true);
}

void TDocPrint::PrintSetup()
{
    if (!OnPrinterSetup)
        return;
    // The dialog edits a copy, so cancelling leaves Settings untouched. After confirmation the
    // layout is rebuilt even when nothing was reported as changed.
    TPrintSetupSettings s = Settings;
    bool changed = false;
    if (!OnPrinterSetup(s, changed))
        return;
    Settings = s;
    if (FLista)
    {
        FLista->SetModified(changed);
        FLista->SetPrintSettings(&Settings);
    }
    InitPrinting(true);
}

int TDocPrint::RowsPerPage()
{
    // An estimate in the default font, without titles or the list's own fonts. With 7016 dots at
    // 600 per inch, 10 mm margins, FDLineWidth 12 and text 75 high, it is (7016 - 236 - 236 - 24)
    // / 87, that is 74 rows. A failure gives 0.
    try
    {
        TPrinter *p = Printer();
        TCanvas c;
        c.Font()->SetPixelsPerInch(p->YResolution());
        c.Font()->Assign(*FOriginalFont);
        const int y = p->YResolution();
        const int h = c.TextHeight("Wg") + FDLineWidth;
        if (h <= 0)
            return 0;
        return (p->PageHeight() - Px(Settings.TopMargin, y) - Px(Settings.BottomMargin, y) - 2 * FDLineWidth) / h;
    }
    catch (const std::exception &)
    {
        return 0;
    }
}

// ---- page geometry ----

void TDocPrint::CalcPageElements()
{
    bp("CalcPageElements");
    TPrinter *p = Printer();
    FPageWidth = p->PageWidth();
    FPageHeight = p->PageHeight();
    if (FPageWidth <= 0 || FPageHeight <= 0)
        throw EPrinter("The printer reports no page");
    PageRatio = double(FPageHeight) / FPageWidth;
    XRes = p->XResolution();
    YRes = p->YResolution();
    FResolution = YRes > 0 ? YRes : ScreenYRes;
    const TPaintLines *lh = FLista ? FLista->HFParsed[hfListHeader].get() : nullptr;
    const int yoff = lh ? lh->yoff : 0;
    // TopMargin and BottomMargin are both positions from the top of the page. The header's yoff
    // moves them up together, so the height between them stays the same: with 7016 dots, 10 mm
    // margins and yoff 5 at 600 per inch they are 118 and 6662.
    TopMargin = Px(Settings.TopMargin, YRes) - Px(yoff, YRes);
    BottomMargin = FPageHeight - Px(Settings.BottomMargin, YRes) - Px(yoff, YRes);
    CalcMargins(false);
    // One screen pixel expressed in printer dots, at least 1: 600 against 96 gives 6, and
    // FDLineWidth then is 12.
    FLineWidth = MulDiv(1, XRes, ScreenXRes);
    if (FLineWidth <= 0)
        FLineWidth = 1;
    FDLineWidth = 2 * FLineWidth;
    SetICFont(AppFont.get());
    TTextMetric tm;
    InfoCanvas->GetTextMetrics(tm);
    AppLeading = uint16_t(tm.tmInternalLeading + tm.tmExternalLeading + 1);
    AppHeight = uint16_t(tm.tmAscent + AppLeading);
    CalcHeights();
    CalcAllBands();
    // No band means the fixed columns leave no room, a column does not fit beside them, or the
    // list shows no columns. This is reported without an exception, and the calculation goes on.
    if (Bands.empty())
        ShowDeskError("Formatul paginii de hartie este prea mic,#lista nu incape in pagina.#Alege un alt format de "
                      "pagina !");
    for (int j = 0; j < HFCount; ++j)
    {
        TPaintLines *pl = FLista ? FLista->HFParsed[std::size_t(j)].get() : nullptr;
        // CalcLineHeights runs even when a user height replaces its result, because it also stores
        // the height and descent of each line and item.
        HFHeights[std::size_t(j)] = pl ? CalcLineHeights(*pl) : 0;
        mp("Calculated HFHeights[" + IntToStr(j) + "]=" + IntToStr(HFHeights[std::size_t(j)]));
        // A user height is in millimetres, and 0 means the measured one applies: 15 at 600 dots
        // per inch gives 354.
        if (FLista && FLista->HFUserHeights[std::size_t(j)] != 0)
            HFHeights[std::size_t(j)] = Px(FLista->HFUserHeights[std::size_t(j)], YRes);
        mp("Final HFHeights[" + IntToStr(j) + "]=" + IntToStr(HFHeights[std::size_t(j)]));
    }
    TDataSet *ds = Data();
    if (ds)
        ds->DisableControls();
    try
    {
        CalcAllPages();
    }
    catch (...)
    {
        if (ds)
            ds->EnableControls();
        throw;
    }
    if (ds)
        ds->EnableControls();
    ep("CalcPageElements");
}

// RightMargin is the x position of the right edge, not a distance from it. Mirror swaps the two
// side settings and leaves the vertical margins alone.
void TDocPrint::CalcMargins(bool Mirror)
{
    if (!Mirror)
    {
        LeftMargin = Px(Settings.LeftMargin, XRes);
        RightMargin = FPageWidth - Px(Settings.RightMargin, XRes);
    }
    else
    {
        LeftMargin = Px(Settings.RightMargin, XRes);
        RightMargin = FPageWidth - Px(Settings.LeftMargin, XRes);
    }
}

void TDocPrint::CalcHeights()
{
    const int a = 3 * FLineWidth;
    FRowHeight = 0;
    FTitleHeight.fill(0);
    TQlvLGrid *g = Grid();
    if (!g)
    {
        FRowHeight = a + TextHeightIn(*FOriginalFont);
        FullTitleHeight = 0;
        return;
    }
    TQlvLGroupItem &tg = g->FTotalGeneral;
    tg.FPrintHeight = tg.FHasFooter ? a + TextHeightIn(tg.FFont) + DeltaWidth(MarginsStyle()) : 0;
    // FTitleHeight has five slots, so the number of title rows is held between 1 and 5.
    const int titles = std::clamp(int(g->FNewFixedRows), 1, 5);
    for (int c = 0; c < ColumnCount(); ++c)
    {
        TQlvListColumn *col = Column(c);
        const int w = DeltaWidth(col->FBottomStyle);
        const int th = TextHeightIn(*col->Font());
        // The tallest column decides the row height. With FLineWidth 6 and text 75 high, a column
        // with a single bottom line needs 18 + 75 + 1 = 94, and one without a line needs 75 + 12 =
        // 87.
        FRowHeight = std::max(FRowHeight, w != 0 ? a + th + w : th + FDLineWidth);
        for (int i = 0; i < titles; ++i)
        {
            TQlvLTitle *t = col->GetTitle(i);
            FTitleHeight[std::size_t(i)] =
                std::max(FTitleHeight[std::size_t(i)], a + TextHeightIn(t->FFont) + DeltaWidth(t->FBottomStyle));
        }
    }
    for (TQlvLGroupItem &gi : g->FGroups)
        gi.FPrintHeight = a + TextHeightIn(gi.FFont) + DeltaWidth(gi.FBottomStyle);
    if (FRowHeight == 0)
        FRowHeight = a + TextHeightIn(*g->Font());
    FullTitleHeight = 0;
    for (int i = 0; i < titles; ++i)
    {
        // Still zero only when no column was measured, since the padding alone makes a measured
        // title positive. The grid's title font then supplies the height.
        if (FTitleHeight[std::size_t(i)] == 0)
            FTitleHeight[std::size_t(i)] = a + TextHeightIn(*g->TitleFont());
        FullTitleHeight += FTitleHeight[std::size_t(i)];
    }
}

int TDocPrint::CalcLineHeights(TPaintLines &Lines)
{
    Lines.height = 0;
    for (auto &line : Lines.Lines)
    {
        int h = 0, d = 0;
        for (auto &group : line->Items)
            for (auto &item : group)
            {
                SetICFont(&item->Font);
                TTextMetric tm;
                InfoCanvas->GetTextMetrics(tm);
                item->height = tm.tmHeight + tm.tmExternalLeading;
                item->descent = tm.tmDescent;
                h = std::max(h, item->height);
                d = std::max(d, item->descent);
            }
        line->height = h;
        line->descent = d;
        // A line with its own position is measured but adds nothing to the area's height: two
        // flowing lines of 40 and a positioned one of 60 give 80.
        if (line->Pos.X == 0 && line->Pos.Y == 0)
            Lines.height += h;
    }
    return Lines.height;
}

void TDocPrint::CalcAllBands()
{
    Bands.clear();
    const int W = RightMargin - LeftMargin;
    const int fixed = FixedCount();
    // The outer line and the fixed columns are repeated in every band, so each band starts from
    // this width. If they already fill the page, no band is made.
    int f = DeltaWidth(MarginsStyle());
    for (int c = 0; c < fixed; ++c)
        f += MulDiv(Column(c)->Width(), XRes, ScreenXRes);
    if (f >= W)
        return;
    const int count = ColumnCount();
    int start = fixed;
    while (start < count)
    {
        int width = f, c = start;
        // Adds columns until one overshoots, then takes that one back for the next band. With W
        // 1000, f 200 and columns of 300, 400 and 300, the width runs 500, 900, 1200; the first
        // band ends at 900 and the second is 500 wide.
        while (c < count && width <= W)
            width += MulDiv(Column(c++)->Width(), XRes, ScreenXRes);
        if (width > W)
            width -= MulDiv(Column(--c)->Width(), XRes, ScreenXRes);
        // Not even one column fits beside the fixed ones, so the bands already found are dropped
        // too and the caller sees an empty list.
        if (c == start)
        {
            Bands.clear();
            return;
        }
        // A width of 32768 or more sets the sign bit of the packed value, so a reader has to mask
        // the width after shifting it down.
        Bands.push_back(int32_t((uint32_t(width & 0xFFFF) << 16) | uint32_t(start & 0xFFFF)));
        start = c;
    }
    // When every column is fixed the loop never runs. One band is added whose first scrollable
    // column equals the column count, meaning there is none.
    if (count == fixed && count > 0)
        Bands.push_back(int32_t((uint32_t(f & 0xFFFF) << 16) | uint32_t(fixed & 0xFFFF)));
}
