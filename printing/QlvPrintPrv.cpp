/*
 * Shows a laid-out list page by page and moves the list's dataset along with the page number.
 * ShowPrintPreview binds the page printer to a form, Execute fetches the dataset and calls
 * InitPreview, and the button handlers then move the cursor, refresh the buttons and invalidate
 * the page panel, whose Paint leads back to PaintPage and ViewPage. FPageStart, the bookmark of
 * the shown page's first row, is what paging and page setup return to. BuildViewer has to run
 * before the navigation methods, which use its buttons without checking them.
 */
#include "printing/QlvPrintPrv.h"

#include "printing/QlvPrintDlg.h"

#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <cmath>
#include <memory>
#include <vector>

TPreviewForm* PreviewForm = nullptr;

namespace {
// Height of a horizontal scroll bar of the classic desktop
constexpr int HScrollHeight = 17;

// Left is both input and output: it moves on by Width + 1, so a button of 26 placed at 4 puts the
// next one at 31.
TSpeedButton* ToolButton(TComponent* Owner, TWinControl* Parent, const char* Name, const String& Caption,
                         const String& Hint, int& Left, int Width = 26)
{
    auto* b = new TSpeedButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetBounds(Left, 3, Width, 24);
    b->SetCaption(Caption);
    b->SetHint(Hint);
    b->SetShowHint(!Hint.isEmpty());
    b->SetFlat(true);
    Left += Width + 1;
    return b;
}
} // namespace

TPreviewPagePanel::TPreviewPagePanel(TComponent* AOwner) : TPanel(AOwner)
{
    SetBevelOuter(bvNone);
    SetColor(clWhite);
    SetShowCaption(false);
}

// Draws everything itself and does not call the inherited Paint. Without OnPaintPage the page
// stays plain white.
void TPreviewPagePanel::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(clWhite);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(ClientRect());
    if (OnPaintPage)
        OnPaintPage(c);
}

// ---- the page viewer ----

void TPreviewPages::BuildViewer(TComponent* Owner, TWinControl* Parent, bool HFOrder)
{
    ToolBar = new TPanel(Owner);
    ToolBar->SetName("ToolBar");
    ToolBar->SetParent(Parent);
    ToolBar->SetAlign(alTop);
    ToolBar->SetHeight(30);
    ToolBar->SetCaption("");
    ToolBar->SetShowCaption(false);
    struct TButtonDef
    {
        TSpeedButton** Button;
        const char *Name, *Caption, *Hint;
        int Width;
    };
    // Each entry holds the address of the member that receives the created button, so one table
    // serves both orders. The gap has a null address and just widens the space by 8.
    const TButtonDef first = {&FirstButton, "FirstButton", "|<", "Prima pagina", 26},
               prev = {&PrevButton, "PrevButton", "<", "Pagina precedenta", 26},
               nr = {&PageNR, "PageNR", "1/1", "", 60}, next = {&NextButton, "NextButton", ">", "Pagina urmatoare", 26},
               last = {&LastButton, "LastButton", ">|", "Ultima pagina", 26},
               plus = {&ZoomPlus, "ZoomPlus", "+", "Mareste", 26}, minus = {&ZoomMinus, "ZoomMinus", "-", "Micsoreaza", 26},
               autoZoom = {&ReseteazaButton, "ReseteazaButton", "Auto", "Auto", 40},
               back = {&PrevTButton, "PrevTButton", "<<", "Banda precedenta", 26},
               forward = {&NextTButton, "NextTButton", ">>", "Banda urmatoare", 26},
               setup = {&BPrintSetup, "BPrintSetup", "Paginare", "Paginare", 70}, gap = {nullptr, "", "", "", 8};
    // the two forms order their zoom and band groups differently
    const std::vector<TButtonDef> order =
        HFOrder ? std::vector<TButtonDef>{first, prev, nr, next, last, gap, back, forward, gap, plus, autoZoom, minus, gap, setup}
                : std::vector<TButtonDef>{first, prev, nr, next, last, gap, plus, minus, gap, back, autoZoom, forward, gap, setup};
    int x = 4;
    PageButton = ToolButton(Owner, ToolBar, "PageButton", "[ ]", "", x);
    PageButton->SetEnabled(false);
    for (const TButtonDef& b : order)
        if (b.Button)
            *b.Button = ToolButton(Owner, ToolBar, b.Name, b.Caption, b.Hint, x, b.Width);
        else
            x += b.Width;

    ScrollArea = new TScrollBox(Owner);
    ScrollArea->SetName("ScrollArea");
    ScrollArea->SetParent(Parent);
    ScrollArea->SetAlign(alClient);
    ScrollArea->SetColor(clAppWorkSpace);
    PagePanel = new TPreviewPagePanel(Owner);
    PagePanel->SetName("PagePanel");
    PagePanel->SetParent(ScrollArea);
    PagePanel->SetBounds(10, 10, 100, 140);
    // PaintPage is virtual, so a form that overrides it paints its own page through this same
    // panel.
    PagePanel->OnPaintPage = [this](TCanvas* c) { PaintPage(c); };

    FirstButton->OnClick = [this](TObject*) { FirstPage(); };
    PrevButton->OnClick = [this](TObject*) { PrevPage(); };
    NextButton->OnClick = [this](TObject*) { NextPage(); };
    LastButton->OnClick = [this](TObject*) { LastPage(); };
    PrevTButton->OnClick = [this](TObject*) { PrevBand(); };
    NextTButton->OnClick = [this](TObject*) { NextBand(); };
    ZoomPlus->OnClick = [this](TObject*) { ZoomIn(); };
    ZoomMinus->OnClick = [this](TObject*) { ZoomOut(); };
    ReseteazaButton->OnClick = [this](TObject*) { ZoomReset(); };
    BPrintSetup->OnClick = [this](TObject*) { PageSetup(); };
    ScrollArea->OnMouseWheel = [this](TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled)
    {
        // A positive delta means the wheel turned away from the user, so the sign is reversed to
        // scroll up: a notch of 120 moves the view up 120 pixels.
        ScrollArea->ScrollBy(0, -WheelDelta);
        Handled = true;
    };
}

TDataSet* TPreviewPages::ListTable() const
{
    return DocPrint && DocPrint->Lista() ? DocPrint->Lista()->FDataSet : nullptr;
}

// Page numbers start at 1 and the vector at 0. With Pages {20, 15, 7}, PageRows(3) gives 7, while
// page 0 or 4 gives 0 and so a MoveBy that stays where it is.
int32_t TPreviewPages::PageRows(int32_t PageNo) const
{
    return PageNo >= 1 && PageNo <= PageCount() ? (*Pages)[size_t(PageNo - 1)] : 0;
}

void TPreviewPages::InitPreview()
{
    // These point into the page printer's own vectors instead of copying them, so the counts
    // follow a layout that is redone there. DocPrint must outlive their use.
    Pages = DocPrint ? &DocPrint->Pages : nullptr;
    Bands = DocPrint ? &DocPrint->Bands : nullptr;
    FPageNo = 1;
    FCopyNo = 1;
    TQlvLista* l = DocPrint ? DocPrint->Lista() : nullptr;
    FCopyCnt = l ? l->Copies : 1;
    PageNR->SetEnabled(BandCount() > 1 || PageCount() > 1);
    // Without a band nothing can be painted: the user gets a message, SetPageButtons below
    // disables paging and PaintPage leaves the sheet white.
    if (BandCount() >= 1)
    {
        FBandNo = 1;
        SetBandButtons();
    }
    else
    {
        PrevTButton->SetEnabled(false);
        NextTButton->SetEnabled(false);
        MultiLangMsgDlg("Formatul paginii de hartie este prea mic,#lista nu incape in pagina.#Alege un alt format de pagina !",
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
    }
    ShowPageNr();
    PageNR->SetVisible(true);
    if (Table && Table->Active())
    {
        // Page 1 begins at the first row; its bookmark is the starting point for the first
        // NextPage.
        Table->First();
        FPageStart = Table->GetBookmark();
    }
    SetPageButtons();
    // The zoom is reset before FormResize, which works out the page size from it.
    ScaleFactor = 1.0;
    ZoomPlus->SetEnabled(true);
    ZoomMinus->SetEnabled(false);
    FormResize();
}

void TPreviewPages::ShowPageNr()
{
    String s = IntToStr(FPageNo);
    // The band appears as a letter when there are several: page 3 of 12 in band 2 adds character
    // 64 + 2, giving "3B/12".
    if (BandCount() > 1)
        s += QChar(64 + FBandNo);
    PageNR->SetCaption(s + "/" + IntToStr(PageCount()));
}

void TPreviewPages::SetPageButtons()
{
    // While the form is disabled WndProc clears this flag, and the buttons keep their state until
    // it is enabled again.
    if (!CanSetButtons)
        return;
    const bool band = BandCount() > 0;
    FirstButton->SetEnabled(FPageNo != 1 && band);
    PrevButton->SetEnabled(FPageNo != 1 && band);
    LastButton->SetEnabled(FPageNo != PageCount() && band);
    NextButton->SetEnabled(FPageNo != PageCount() && band);
}

void TPreviewPages::SetBandButtons()
{
    // A new page setup can leave fewer bands than before: band 3 of a layout that now has two
    // becomes band 2.
    if (FBandNo > BandCount())
        FBandNo = BandCount();
    PrevTButton->SetEnabled(FBandNo != 1);
    NextTButton->SetEnabled(FBandNo != BandCount());
    if (BandButtonsShowPageNr())
        ShowPageNr();
}

// Common end of a page change. The cursor must already stand on the new page's first row, because
// that row becomes FPageStart; the old bookmark is freed before it is replaced.
void TPreviewPages::EndPaging()
{
    if (Table && Table->Active())
    {
        Table->FreeBookmark(FPageStart);
        FPageStart = Table->GetBookmark();
    }
    SetPageButtons();
    RepaintPage();
}

void TPreviewPages::FirstPage()
{
    FPageNo = 1;
    ShowPageNr();
    if (Table)
        Table->First();
    EndPaging();
}

void TPreviewPages::PrevPage()
{
    if (Table)
    {
        // The move starts from the bookmark, so it does not matter where the cursor was left
        // since. With pages of 20, 15 and 7 rows, page 3 starts at row 36, and going back the 15
        // rows of page 2 lands on row 21. The row count is read before FPageNo changes.
        Table->GotoBookmark(FPageStart);
        Table->MoveBy(-PageRows(FPageNo - 1));
    }
    --FPageNo;
    ShowPageNr();
    EndPaging();
}

void TPreviewPages::NextPage()
{
    if (Table)
    {
        // Going forward uses the current page's own row count: from row 1, the 20 rows of page 1
        // lead to row 21.
        Table->GotoBookmark(FPageStart);
        Table->MoveBy(PageRows(FPageNo));
    }
    ++FPageNo;
    ShowPageNr();
    EndPaging();
}

void TPreviewPages::LastPage()
{
    FPageNo = PageCount();
    if (Table)
    {
        Table->Last();
        // Last stands on the final row, which belongs to the page, hence the 1: with 42 rows and 7
        // on the last page, moving by -6 reaches row 36.
        Table->MoveBy(1 - PageRows(FPageNo));
    }
    ShowPageNr();
    EndPaging();
}

// Another band shows the same rows, so the dataset and FPageStart stay untouched. The range is
// kept by SetBandButtons, which disables this button at band 1.
void TPreviewPages::PrevBand()
{
    --FBandNo;
    SetBandButtons();
    RepaintPage();
}

void TPreviewPages::NextBand()
{
    ++FBandNo;
    SetBandButtons();
    RepaintPage();
}

void TPreviewPages::ZoomChanged()
{
    // In text mode the font carries the zoom, so it is set before FormResize, which may size the
    // page from the font's measures.
    if (DocPrint && DocPrint->Settings.TextMode > 0)
    {
        DocPrint->SetDestCanvas(PagePanel->Canvas());
        DocPrint->SetTextPreviewFont(ScaleFactor);
    }
    FormResize();
}

void TPreviewPages::ZoomIn()
{
    ScaleFactor += 0.5;
    ZoomMinus->SetEnabled(true);
    // Tested after the step, so 3.0 still allows one more and the largest factor is 3.5.
    if (ScaleFactor > 3.0)
        ZoomPlus->SetEnabled(false);
    ZoomChanged();
}

void TPreviewPages::ZoomOut()
{
    ScaleFactor -= 0.5;
    ZoomPlus->SetEnabled(true);
    // The step from 1.5 down to 1.0 ends here, making 1.0 the smallest factor.
    if (ScaleFactor < 1.5)
        ZoomMinus->SetEnabled(false);
    ZoomChanged();
}

void TPreviewPages::ZoomReset()
{
    // An exact comparison is reliable, since the factor moves in steps of 0.5, which a double
    // holds without rounding.
    if (ScaleFactor == 1.0)
        return;
    ScaleFactor = 1.0;
    ZoomPlus->SetEnabled(true);
    ZoomMinus->SetEnabled(false);
    ZoomChanged();
}

void TPreviewPages::RepaintPage()
{
    if (PagePanel)
        PagePanel->Invalidate();
}

void TPreviewPages::PaintPage(TCanvas* Canvas)
{
    // FPrinting keeps the page from being painted while page setup may be changing the layout and
    // moving the cursor.
    if (FPrinting || BandCount() < 1 || !DocPrint)
        return;
    DocPrint->ViewPage(Canvas, PagePanel->Width(), PagePanel->Height(), FPageNo, FBandNo, FCopyNo, FCopyCnt,
                       ScaleFactor, false);
}

void TPreviewPages::PageSetup()
{
    const int32_t band = FBandNo;
    FPrinting = true;
    struct Restore
    {
        TPreviewPages& p;
        int32_t band;
        ~Restore()
        {
            // also after a failed setup: the page start, the band and painting come back
            try
            {
                // An exception must not leave a destructor, least of all while another one is
                // unwinding, so a failed bookmark is traced and the remaining steps still run.
                if (p.Table && p.Table->Active())
                    p.Table->GotoBookmark(p.FPageStart);
            }
            catch (const std::exception&)
            {
                qlvdata::TraceIgnoredError("TPreviewPages Restore");
            }
            p.FBandNo = band;
            p.SetBandButtons();
            // Cleared before the repaint, since PaintPage would otherwise return without drawing.
            p.FPrinting = false;
            p.RepaintPage();
        }
    } restore{*this, band};
    if (OnPageSetup)
        OnPageSetup();
    else if (DocPrint)
        DocPrint->PrintSetup();
}

// ---- the print preview ----

TPreviewForm::TPreviewForm(TComponent* AOwner) : TQlvMainWnd(AOwner)
{
    SetName("PreviewForm");
    SetCaption("O privire asupra documentului inainte de tiparire");
    SetWindowState(wsMaximized);
    Constraints()->SetMinWidth(610);
    Constraints()->SetMinHeight(76);
    SetKeyPreview(true);
    SetClientWidth(800);
    SetClientHeight(600);
    // Comes before the two buttons below, which are placed on the tool bar it creates.
    BuildViewer(this, this, false);
    BPrint = new TButton(this);
    BPrint->SetName("BPrint");
    BPrint->SetParent(ToolBar);
    BPrint->SetAlign(alRight);
    BPrint->SetWidth(75);
    BPrint->SetCaption("&Print");
    BPrint->SetHint("PRINTARE#lista");
    BPrint->SetModalResult(mrOk);
    BExport = new TButton(this);
    BExport->SetName("BExport");
    BExport->SetParent(ToolBar);
    BExport->SetAlign(alRight);
    BExport->SetWidth(75);
    BExport->SetCaption("E&xport");
    BExport->SetHint("Export lista#format Quelvar");
    // A click runs the export and also closes the preview with a result other than mrOk, so
    // ShowPrintPreview returns false and the caller does not go on to print.
    BExport->SetModalResult(mrCancel);
    BExport->OnClick = [this](TObject*) { BExportClick(); };
    auto activate = [this](TObject*) { SetActiveControl(ScrollArea); };
    PagePanel->OnClick = activate;
    ScrollArea->OnClick = activate;
    PagePanel->OnMouseMove = [this](TObject*, TShiftState, int, int)
    {
        // Wheel and key input goes to the focused control, so passing over the page brings the
        // focus back to the scroll area.
        if (!ScrollArea->Focused())
            ScrollArea->SetFocus();
    };
}

TPreviewForm::~TPreviewForm()
{
    // Clears the global only if it still refers to this form, leaving another preview's pointer
    // alone.
    if (PreviewForm == this)
        PreviewForm = nullptr;
}

int TPreviewForm::Execute()
{
    // DocPrint must be set by now, because the dataset is reached through it.
    Table = ListTable();
    InitPreview();
    PreviewForm = this;
    const int res = ShowModal();
    PreviewForm = nullptr;
    return res;
}

void TPreviewForm::FormResize()
{
    // Size changes can arrive before the viewer is built or a page printer is bound.
    if (!DocPrint || !ScrollArea)
        return;
    const int aw = ScrollArea->Width(), ah = ScrollArea->Height();
    FormRatio = double(ah - 20) / double(aw - 20);
    int w, h;
    if (DocPrint->Settings.TextMode <= 0)
    {
        const double ratio = DocPrint->PageRatio;
        // The page is taller in shape than the area, so the height decides. For an area of 1000 x
        // 600 and a ratio of 1.4 at factor 1, the page is 580 high and 414 wide; at factor 2 it is
        // 1180 high.
        if (FormRatio < ratio)
        {
            const double ph = ah * ScaleFactor - 20;
            h = int(Round(ph));
            w = int(Round(ph / ratio));
        }
        else
        {
            // Here the width decides: the same area with a ratio of 0.5 gives a page 980 wide and
            // 490 high.
            const double pw = aw * ScaleFactor - 20;
            w = int(Round(pw));
            h = int(Round(pw * ratio));
        }
    }
    else
    {
        DocPrint->SetDestCanvas(PagePanel->Canvas());
        DocPrint->SetTextPreviewFont(ScaleFactor);
        // Text pages are measured in characters plus 5 spare ones: 80 columns in a font 8 pixels
        // wide make 680 pixels. The zoom is already in the font.
        w = (DocPrint->PageWidth() + 5) * DocPrint->TextFontWidth();
        h = (DocPrint->PageHeight() + 5) * DocPrint->TextFontHeight();
    }
    PagePanel->SetBounds(PagePanel->Left(), PagePanel->Top(), w, h);
}

void TPreviewForm::Resize()
{
    TQlvMainWnd::Resize();
    FormResize();
}

void TPreviewForm::BExportClick()
{
    if (DocPrint && DocPrint->Lista())
        DocPrint->Lista()->SaveLista("?", "?");
}

void TPreviewForm::DoShow()
{
    // Keeps data-aware controls on this dataset from following the cursor while the user pages.
    // DoHide undoes it, so Table must stay the same in between or the calls no longer pair up.
    if (Table)
        Table->DisableControls();
    TQlvLista* l = DocPrint ? DocPrint->Lista() : nullptr;
    BPrint->SetEnabled(l && l->lstPrint);
    BExport->SetEnabled(l && l->lstExport);
    TQlvMainWnd::DoShow();
}

void TPreviewForm::DoHide()
{
    TQlvMainWnd::DoHide();
    if (Table)
        Table->EnableControls();
}

void TPreviewForm::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const int h = PagePanel->Width() + 6 > ScrollArea->Width() ? HScrollHeight : 0;
    const int page = ScrollArea->ClientHeight() - h;
    const bool ctrl = Shift.Contains(ssCtrl);
    // Far past the end of a page, yet small enough that adding a scroll position of up to the same
    // size does not overflow an int.
    constexpr int Far = 0x3FFFFFFF;
    const TPoint pos = ScrollArea->ScrollPos();
    switch (Key)
    {
    case VK_PRIOR: ScrollArea->ScrollBy(0, ctrl ? -pos.Y : -page); break;
    case VK_NEXT: ScrollArea->ScrollBy(0, ctrl ? Far : page); break;
    case VK_HOME: ScrollArea->ScrollBy(-pos.X, 0); break;
    case VK_END: ScrollArea->ScrollBy(Far, 0); break;
    case VK_LEFT: ScrollArea->ScrollBy(-10, 0); break;
    case VK_RIGHT: ScrollArea->ScrollBy(10, 0); break;
    case VK_UP: ScrollArea->ScrollBy(0, -10); break;
    case VK_DOWN: ScrollArea->ScrollBy(0, 10); break;
    default: TQlvMainWnd::KeyDown(Key, Shift); return;
    }
    // A zeroed key counts as handled, so the focused control does not act on it too; the default
    // branch returns earlier and keeps its key.
    Key = 0;
}

void TPreviewForm::WndProc(TMessage& Message)
{
    TQlvMainWnd::WndProc(Message);
    // Windows sends this when a modal dialog disables or re-enables the form; FirstButton is null
    // until the viewer is built. On disabling, SetPageButtons returns at once, and on enabling it
    // brings the buttons up to date.
    if (Message.Msg == WM_ENABLE && FirstButton)
    {
        CanSetButtons = Message.WParam != 0;
        SetPageButtons();
    }
}

bool ShowPrintPreview(TDocPrint& DocPrint, TMPrintDialog* Dialog, std::function<void()> PageSetup)
{
    std::unique_ptr<TPreviewForm> f(NewForm<TPreviewForm>(Application));
    f->PrintDialog = Dialog;
    // Bound before Execute, which reads the layout from it. The form keeps a pointer, and the
    // modal call ends before the reference can go out of scope.
    f->DocPrint = &DocPrint;
    f->OnPageSetup = std::move(PageSetup);
    return f->Execute() == mrOk;
}
