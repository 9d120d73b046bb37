/*
 * Keeps a recoloured copy of a shared picture, the face, and cuts the tabs from it while painting.
 * A colour change runs CreateFace, then RecalcTabLayout, then Invalidate, because the layout reads
 * the height and sometimes a pixel of the finished face. Paint takes over the parent's colour,
 * fills the background and hands each visible page to PaintTab. The menu variant replaces the
 * face, the background and the caption colour with those of the theme chosen by FTipTab, but
 * shares the layout and the slicing. Page index and tab index differ as soon as a page is hidden,
 * so they are converted before use.
 */
#include "framework/controls/QlvTabCtrl32.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

const TColor MenuPanelColor[2] = {TColor(176 | (184 << 8) | (189 << 16)), TColor(200 | (153 << 8) | (52 << 16))};

namespace
{
constexpr TColor clTabMiddle = TColor(214 | (214 << 8) | (214 << 16));
constexpr TColor clTabSilver = TColor(192 | (192 << 8) | (192 << 16));

// Shift 0 gives red, 8 green and 16 blue, since red sits in the low byte of a TColor.
int Comp(TColor c, int shift)
{
    return (int(c) >> shift) & 0xFF;
}

TColor Rgb(int r, int g, int b)
{
    // Clamping matters to AdjustTabColor, whose darkest shade can come out negative and would
    // otherwise spill into the other components.
    auto lim = [](int v) { return std::clamp(v, 0, 255); };
    return TColor(lim(r) | (lim(g) << 8) | (lim(b) << 16));
}

// a + k * (b - a) / n per component, truncated towards zero.
TColor Blend(TColor a, TColor b, int k, int n)
{
    // From 255 towards 214 with k = 1 and n = 4 this is 255 + (-41 / 4) = 255 - 10 = 245.
    // Multiplying before dividing keeps small differences from vanishing.
    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = Comp(a, 8 * i) + k * (Comp(b, 8 * i) - Comp(a, 8 * i)) / n;
    return Rgb(out[0], out[1], out[2]);
}

// The image source's "Tab" graphic at the bottom left of a face.
void DrawTabGraphic(TBitmap* face)
{
    TQlvImageSource* is = GetImageSource();
    TBitmap* tab = is ? is->GetGrafSource()->Bitmap("Tab") : nullptr;
    if (tab && !tab->Empty())
        face->Canvas()->Draw(0, face->Height() - tab->Height(), tab);
}

// A kind outside 0 to 5 takes entry 0. The entry itself may be null, so callers test the result.
TDesignObj* Theme(int kind)
{
    if (kind < 0 || kind >= 6)
        kind = 0;
    GetImageSource();
    return DesignObj[kind];
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

void TQlvTabSheet::SetTabEnabled(bool Value)
{
    if (Value == FTabEnabled)
        return;
    // The tab is drawn by the page control and not by the sheet, so it is the control that has to
    // repaint. Disabling the active page does not move the selection away from it.
    FTabEnabled = Value;
    if (PageControl())
        PageControl()->Invalidate();
}

void TQlvTabSheet::PaintWindow(TCanvas* Canvas)
{
    // Pages of a menu control, or of any other page control, are left unpainted here.
    auto* pc = dynamic_cast<TQlvTabCtrl32*>(PageControl());
    if (!pc || pc->IsMenuTab || !Canvas)
        return;
    SetColor(pc->MiddleColor());
    Canvas->Brush()->SetColor(pc->MiddleColor());
    Canvas->FillRect(ClientRect());
}

// ---------------------------------------------------------------------------------------------------------------

TQlvTabCtrl32::TQlvTabCtrl32(TComponent* AOwner)
    : TPageControl(AOwner), FTitleFont(std::make_unique<TFont>()), FTmpFont(std::make_unique<TFont>())
{
    FTitleFont->OnChange = [this](TObject*) { Invalidate(); };
    Prefix = "Quelvar_Tab";
    SetOwnerDraw(true);
    FMiddleColor = clTabMiddle;
    // The menu variant brings its own (empty) face before this runs; only a plain control takes one here.
    if (ImageSource && !FTabCtlFace)
    {
        TBitmap* src = ImageSource->FacesGetImage(faceTabCtrl);
        if (src && src->Width() > 0)
        {
            // FImageBuffer only points at the image source's bitmap and is not owned. The
            // recolouring below works on the control's own copy.
            FImageBuffer = src;
            FTabCtlFace = std::make_unique<TBitmap>();
            FTabCtlFace->Assign(*src);
            // There are no pages to lay out yet, hence no refresh. During construction this
            // virtual call reaches this class's version, even when a menu control is being built.
            AdjustTabColor(false);
        }
    }
}

TQlvTabCtrl32::~TQlvTabCtrl32() = default;

TColor TQlvTabCtrl32::FacePixel(int x, int y) const
{
    if (!FTabCtlFace || x < 0 || y < 0 || x >= FTabCtlFace->Width() || y >= FTabCtlFace->Height())
        return 0;
    return FTabCtlFace->Canvas()->Pixels(x, y);
}

bool TQlvTabCtrl32::TabEnabledAt(int Index) const
{
    // An index out of range and a page of another sheet class both count as enabled, so callers
    // that care about the range must check it themselves.
    auto* s = Index >= 0 && Index < PageCount() ? dynamic_cast<TQlvTabSheet*>(Pages(Index)) : nullptr;
    return !s || s->TabEnabled();
}

bool TQlvTabCtrl32::CanShowTab(int TabIndex)
{
    // In the designer even a disabled tab must be selectable, so that its page can be edited.
    if (ComponentState().Contains(csDesigning))
        return true;
    if (TabIndex < 0 || TabIndex >= PageCount())
        return false;
    return TabEnabledAt(TabIndex);
}

void TQlvTabCtrl32::SetActivePageIndex(int Index)
{
    if (!CanShowTab(Index))
        return;
    // The old page is kept for comparison, so selecting the page that is already active adds no
    // line to the memo.
    TTabSheet* old = ActivePage();
    TPageControl::SetActivePageIndex(Index);
    if (ActivePage() != old)
        AddWiz();
}

void TQlvTabCtrl32::SetTabIndex(int Index)
{
    // With page 1 hidden, tab 1 is page 2, so the number has to go through the page. A tab without
    // a page becomes -1, which CanShowTab refuses at run time.
    TTabSheet* p = PageOfTab(Index);
    SetActivePageIndex(p ? p->PageIndex() : -1);
}

void TQlvTabCtrl32::Change()
{
    TPageControl::Change();
    AddWiz();
}

void TQlvTabCtrl32::AddWiz()
{
    if (FaraAddWiz || !QlvCanAddWiz(this))
        return;
    // A page without a caption is recorded under the control's hint.
    String cap = ActivePage() ? ActivePage()->Caption() : String();
    Qlv_Memo->Lines()->Add(GetNumeTestare(this) + Name() + "', '" + QString::number(ActivePageIndex()) + "', '" +
                           QlvWizCaption(nullptr, cap.isEmpty() ? Hint() : cap) + "'); //ActivePageIndex");
}

String TQlvTabCtrl32::Caption()
{
    // Reading also refreshes FCaption, so once no page is active the caption last read or set is
    // still returned.
    if (ActivePage())
        FCaption = ActivePage()->Caption();
    return FCaption;
}

void TQlvTabCtrl32::SetCaption(const String& Value)
{
    FCaption = Value;
    if (ActivePage())
        ActivePage()->SetCaption(Value);
}

void TQlvTabCtrl32::SetMisterColor(TColor Value)
{
    if (Value == FMisterColor)
        return;
    FMisterColor = Value;
    // The face must be ready before the layout, which derives the tab height from it.
    CreateFace();
    RecalcTabLayout(-1);
    Invalidate();
}

void TQlvTabCtrl32::SetMiddleColor(TColor Value)
{
    if (Value == FMiddleColor)
        return;
    FMiddleColor = Value;
    // Zero stands for a colour not set yet. It is filled in before CreateFace, which paints the
    // idle area with it.
    if (FMisterColor == 0)
        FMisterColor = GetDarker(Color(), 10);
    CreateFace();
    RecalcTabLayout(-1);
    Invalidate();
}

void TQlvTabCtrl32::SetTabWSize(int Value)
{
    if (Value == FTabWSize)
        return;
    FTabWSize = Value;
    RecalcTabLayout(-1);
    Invalidate();
}

void TQlvTabCtrl32::SetTabHSize(int Value)
{
    if (Value == FTabHSize)
        return;
    FTabHSize = Value;
    RecalcTabLayout(-1);
    Invalidate();
}

void TQlvTabCtrl32::SetCustomTabWidth(int Value)
{
    if (Value == FCustomTabWidth)
        return;
    FCustomTabWidth = Value;
    RecalcTabLayout(-1);
    Invalidate();
}

void TQlvTabCtrl32::SetShortcutColor(TColor Value)
{
    if (Value == FShortcutColor)
        return;
    FShortcutColor = Value;
    Invalidate();
}

void TQlvTabCtrl32::SetTitleFont(const TFont* Value)
{
    if (Value)
        FTitleFont->Assign(*Value);
    Invalidate();
}

void TQlvTabCtrl32::SetFSelectat(bool Value)
{
    FSelectat = Value;
    FSelPanels.Set(this, Value);
}

void TQlvTabCtrl32::WndProc(TMessage& Message)
{
    // A message the designer hit test has handled does not reach the page control.
    if (!QlvDesignerHitTest(this, FSelectat, Message))
        TPageControl::WndProc(Message);
}

void TQlvTabCtrl32::BoundsChanged()
{
    // The markers are placed after the base class has dealt with the new bounds.
    TPageControl::BoundsChanged();
    FSelPanels.Follow(this, FSelectat);
}

void TQlvTabCtrl32::CreateFace()
{
    TQlvImageSource* is = GetImageSource();
    TBitmap* src = is ? is->FacesGetImage(faceMenuTabCtrl) : nullptr;
    FImageBuffer = src;
    // Without a usable picture the previous face stays in use, although FImageBuffer already holds
    // the new pointer.
    if (!src || src->Width() == 0)
        return;
    if (!FTabCtlFace)
        FTabCtlFace = std::make_unique<TBitmap>();
    // Each run starts from a fresh copy. Filling an already coloured face could run areas together
    // where two colours had become equal.
    FTabCtlFace->Assign(*src);
    TCanvas* c = FTabCtlFace->Canvas();
    c->Brush()->SetColor(FMisterColor);
    // The fill spreads from the seed over connected pixels of the seed's own colour. Pixel (0, 0)
    // seeds the idle background and (190, 20) the active area; other code reads the active colour
    // back from that second pixel.
    c->FloodFill(0, 0, c->Pixels(0, 0), fsSurface);
    c->Brush()->SetColor(FMiddleColor);
    c->FloodFill(190, 20, c->Pixels(190, 20), fsSurface);
    // Drawn last, so the fills cannot run into the graphic.
    DrawTabGraphic(FTabCtlFace.get());
}

void TQlvTabCtrl32::AdjustTabColor(bool bRefresh)
{
    // The samples below go as far as column 71 in row 15, so a smaller face is left as it is.
    if (FTabCtlFace && FTabCtlFace->Width() > 71 && FTabCtlFace->Height() > 15)
    {
        const TColor M = FMiddleColor;
        const TColor W = Rgb(255, 255, 255);
        // D lies as far below M as white lies above it: for 214 it is 2 * 214 - 255 = 173. For a
        // component under 128 the result is negative and Rgb makes it 0.
        const TColor D = Rgb(2 * Comp(M, 0) - 255, 2 * Comp(M, 8) - 255, 2 * Comp(M, 16) - 255);
        // The colour to replace is sampled when each call runs, so an earlier replacement can
        // affect what a later one finds. With M at 214 the columns 1, 2 and 3 become 245, 235 and
        // 225, and the columns 67, 71, 68 and 69 become 210, 204, 194 and 173.
        auto repl = [this](int x, TColor to) { RepColor(FTabCtlFace.get(), FacePixel(x, 15), to); };
        repl(1, Blend(W, M, 1, 4));
        repl(2, Blend(W, M, 2, 4));
        repl(3, Blend(W, M, 3, 4));
        repl(67, Blend(M, D, 1, 10));
        repl(71, Blend(M, D, 1, 4));
        repl(68, Blend(M, D, 2, 4));
        repl(69, D);
    }
    if (bRefresh)
    {
        RecalcTabLayout(ActivePageIndex());
        Invalidate();
    }
}

// The argument is ignored; every call lays out all pages.
void TQlvTabCtrl32::RecalcTabLayout(int)
{
    FTitleFont->SetStyle(FTitleFont->Style() + fsBold);
    TColor page;
    // A menu control without a custom width takes the other branch and gets its page colour from
    // FMiddleColor.
    if (IsMenuTab && FCustomTabWidth > 0)
    {
        SetTabWidth(FCustomTabWidth);
        page = FacePixel(190, 20);
    }
    else
    {
        // Equal colours would leave the active tab indistinguishable from the idle ones.
        // SetMiddleColor calls back into this method, but the recursion ends: a second request
        // would be for the same value, which it rejects at once.
        if (FMiddleColor == FMisterColor)
            SetMiddleColor(GetLighter(Color(), 30));
        page = FMiddleColor;
    }
    // With a face 46 high, a wanted height of 20 is raised to 46 - 12 = 34, while 40 is kept. With
    // no wanted height, plain tabs get 34 and menu tabs the full face height.
    const int faceH = FTabCtlFace ? FTabCtlFace->Height() : 0;
    if (FTabHSize > 0)
        SetTabHeight(std::max(FTabHSize, faceH - 12));
    else
        SetTabHeight(IsMenuTab ? faceH : 34);
    for (int i = 0; i < PageCount(); ++i)
        Pages(i)->SetColor(page);
    // Plain tabs share the width (the painting keeps it so); menu tabs keep their own width.
    if (!IsMenuTab)
        ShareTabWidth();
}

void TQlvTabCtrl32::ShareTabWidth()
{
    // In one row, 4 pages in a width of 400 get 400 / 4 - 2 = 98 each; in several rows each tab
    // gets 398. Hidden pages are counted too.
    int w;
    if (PageCount() == 0)
        w = Width();
    else if (RowCount() > 1)
        w = Width() - 2;
    else
        w = Width() / PageCount() - 2;
    // Paint calls this every time, so an unchanged width must not be set again.
    if (w != TabWidth())
        SetTabWidth(w);
}

void TQlvTabCtrl32::InsertPage(TTabSheet* Page)
{
    // The page has to be in the list before its index is asked for and before the layout runs over
    // all pages.
    TPageControl::InsertPage(Page);
    if (FTabCtlFace)
        RecalcTabLayout(Page->PageIndex());
    // A page dropped in the designer comes to the front at once. While a form is loading the
    // active page is left alone. The base class call skips the recording in AddWiz.
    if (ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading))
    {
        TPageControl::SetActivePage(Page);
        if (CanFocus())
            SetFocus();
    }
}

void TQlvTabCtrl32::RemovePage(TTabSheet* Page)
{
    TPageControl::RemovePage(Page);
    // When the control itself is being destroyed, neither layout nor focus may be touched any
    // more.
    if (ComponentState().Contains(csDesigning) && !ComponentState().Contains(csDestroying))
    {
        RecalcTabLayout(-1);
        if (PageCount() > 0)
        {
            TPageControl::SetActivePageIndex(0);
            if (CanFocus())
                SetFocus();
        }
        Invalidate();
    }
}

void TQlvTabCtrl32::Resize()
{
    // An empty control is skipped, since sharing a width of 0 among pages would give tabs a width
    // of -2.
    if (Width() > 0 && Height() > 0 && Showing())
        RecalcTabLayout(-1);
    TPageControl::Resize();
}

void TQlvTabCtrl32::Paint()
{
    if (ActivePageIndex() < 0)
        return;
    TColor c = clTabSilver;
    if (TWinControl* p = Parent();
        p && (dynamic_cast<TCustomForm*>(p) || dynamic_cast<TCustomPanel*>(p) || dynamic_cast<TQlvTabSheet*>(p)))
        c = p->Color();
    // FMisterColor remembers the colour last taken over, so the face is rebuilt during painting
    // only when the two differ.
    if (FMisterColor != c)
    {
        SetColor(c);
        FMisterColor = c;
        CreateFace();
    }
    TCanvas* cs = Canvas();
    const TRect d = DisplayRect();
    // The fills overlap on purpose, later ones covering earlier ones. With the display area
    // starting at 40, the strip behind the tabs is rows 0 to 35 and the body starts at row 36.
    cs->Brush()->SetColor(FMisterColor);
    cs->FillRect(ClientRect());
    cs->Brush()->SetColor(Color());
    cs->FillRect(TRect(0, 0, Width(), std::max(0, d.Top - 4)));
    cs->Brush()->SetColor(FMiddleColor);
    cs->FillRect(TRect(0, std::max(0, d.Top - 4), Width(), Height()));
    if (FTabCtlFace && FTabCtlFace->Height() >= 3)
    {
        const int h = FTabCtlFace->Height();
        // The three lowest rows of the face are continued across the full width, so the edge under
        // the tabs has no gaps. With the display area at 40 they land on rows 35, 34 and 33.
        for (int k = 0; k < 3; ++k)
        {
            cs->Pen()->SetColor(FacePixel(0, h - 1 - k));
            cs->MoveTo(0, d.Top - 5 - k);
            cs->LineTo(Width(), d.Top - 5 - k);
        }
    }
    // This must come before the loop, because PaintTab takes its rectangles from the current tab
    // width.
    ShareTabWidth();
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->TabVisible())
            PaintTab(cs, i, i == ActivePageIndex(), i == LastFocused, TabEnabledAt(i));
}

void TQlvTabCtrl32::PaintTab(TCanvas* Cs, int Index, bool TabActive, bool TabFocused, bool TabEnabled)
{
    if (!Cs || (!IsMenuTab && TabPosition() != tpTop) || Index < 0 || Index >= PageCount())
        return;
    // A page that has no tab reports a negative index and is skipped.
    const int tab = Pages(Index)->TabIndex();
    if (tab < 0)
        return;
    const TRect r = TabRect(tab);
    // The minimum of 9 keeps the slice width S at 1 or more; with 0 the loop for the middle would
    // never end.
    if (FTabCtlFace && FTabCtlFace->Width() >= 9)
    {
        // P is the width of one state and S of one slice. In a face 216 wide P is 72 and S is 24,
        // and the active state starts at 144.
        const int P = FTabCtlFace->Width() / 3, S = FTabCtlFace->Width() / 9;
        const int h = std::min(r.Height(), FTabCtlFace->Height());
        // A tab lower than the face shows the lower part of it, so the bottom edge is kept: a tab
        // 34 high and a face 46 high start at source row 12.
        const int top = FTabCtlFace->Height() - h;
        const int sx = TabActive ? 2 * P : TabFocused ? P : 0;
        TCanvas* fc = FTabCtlFace->Canvas();
        Cs->CopyRect(TRect(r.Left, r.Top, r.Left + S, r.Top + h), fc, TRect(sx, top, sx + S, top + h));
        // The right edge is copied last, over whatever the last middle slice left past it.
        int x = r.Left + S;
        // For a tab 100 wide and S = 24, middle slices go to 24, 48 and 72 and stop with 4 pixels
        // left. The right edge then covers 76 to 100.
        for (int rest = TabWidth() - S; rest >= S; rest -= S, x += S)
            Cs->CopyRect(TRect(x, r.Top, x + S, r.Top + h), fc, TRect(sx + S, top, sx + 2 * S, top + h));
        Cs->CopyRect(TRect(r.Right - S, r.Top, r.Right, r.Top + h), fc, TRect(sx + 2 * S, top, sx + 3 * S, top + h));
    }
    else
    {
        Cs->Brush()->SetColor(TabActive ? FMiddleColor : GetDarker(FMiddleColor, TabFocused ? 5 : 10));
        Cs->FillRect(r);
    }
    // The canvas font is saved here and put back at the end, so the caption font does not leak
    // into other drawing.
    FTmpFont->Assign(*Cs->Font());
    Cs->SetFont(*FTitleFont);
    Cs->Brush()->SetStyle(bsClear);
    // The caption is centred in the lowest 30 pixels at most, so on a high tab it sits near the
    // bottom.
    TRect tr(r.Left, std::max(r.Top, r.Bottom - 30), r.Right, r.Bottom);
    // clNone means that the title font keeps its own colour.
    if (FPaintCaptionColor != clNone)
        Cs->Font()->SetColor(FPaintCaptionColor);
    String cap = Pages(Index)->Caption();
    cap.replace('#', ' ');
    const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (TabEnabled)
        PaintLabelText(Cs, cap, tr, flags, FShortcutColor, false);
    else
        DrawDisabledText(Cs, tr, cap, flags, clBtnShadow);
    Cs->SetFont(*FTmpFont);
}

void TQlvTabCtrl32::RepaintTab(int, bool)
{
    // Both arguments are ignored and the whole control is repainted, which also clears the
    // highlight of the tab left behind.
    Invalidate();
}

void TQlvTabCtrl32::MouseMove(TShiftState Shift, int X, int Y)
{
    TPageControl::MouseMove(Shift, X, Y);
    const int tab = IndexOfTabAt(X, Y);
    TTabSheet* p = tab >= 0 ? PageOfTab(tab) : nullptr;
    const int i = p ? p->PageIndex() : -1;
    // LastFocused holds a page index. Moving from the tabs into the page area keeps the highlight
    // until the mouse leaves the control.
    if (i >= 0 && i != LastFocused)
    {
        LastFocused = i;
        RepaintTab(i, true);
    }
}

void TQlvTabCtrl32::DefaultHandler(TMessage& Message)
{
    if (Message.Msg == CM_MOUSELEAVE && LastFocused >= 0)
    {
        LastFocused = -1;
        Invalidate();
    }
    // The message is passed on in every case, as the base class may need it as well.
    TPageControl::DefaultHandler(Message);
}

void TQlvTabCtrl32::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls)
    {
        if (ActivePage())
            QlvExecTraducere(ActivePage());
        // The click ends here even without an active page. MouseUp tests the same flag, so the
        // colour dialog does not open on release.
        return;
    }
    TPageControl::MouseDown(Button, Shift, X, Y);
}

void TQlvTabCtrl32::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TPageControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbRight || IsMenuTab || Qlv_TradControls)
        return;
    const TColor c = QlvChooseColorCtrl(FMisterColor);
    // Getting the current colour back changes nothing. Otherwise the active colour is derived from
    // the new one, 20 lighter by GetLighter's measure.
    if (c != FMisterColor)
    {
        SetMisterColor(c);
        SetMiddleColor(GetLighter(c, 20));
    }
}

// ---------------------------------------------------------------------------------------------------------------

TQlvMenuTabCtrl32::TQlvMenuTabCtrl32(TComponent* AOwner) : TQlvTabCtrl32(AOwner)
{
    // The order matters: CreateFace of this class writes into the bitmap without a null test and
    // reads FTipTab, and RecalcTabLayout depends on both IsMenuTab and the finished face.
    FTabCtlFace = std::make_unique<TBitmap>();
    IsMenuTab = true;
    // On a main window the tabs take the colours of the window's module kind; the face is made for every kind.
    FTipTab = QlvOwnerModuleKind(AOwner);
    CreateFace();
    RecalcTabLayout(-1);
    SetAlign(alTop);
}

void TQlvMenuTabCtrl32::SetTipTab(int Value)
{
    if (Value == FTipTab)
        return;
    FTipTab = Value;
    CreateFace();
    RecalcTabLayout(-1);
    Invalidate();
}

void TQlvMenuTabCtrl32::CreateFace()
{
    TQlvImageSource* is = GetImageSource();
    // Kind 0 has a picture of its own; all other kinds share the second one and differ only by
    // theme colours.
    TBitmap* src = is ? is->FacesGetImage(FTipTab != 0 ? faceMenuTabCtrlL : faceMenuTabCtrl) : nullptr;
    FImageBuffer = src;
    if (!src || src->Width() == 0)
        return;
    FTabCtlFace->Assign(*src);
    // Without a theme the picture keeps its own colours.
    if (TDesignObj* t = Theme(FTipTab))
    {
        TCanvas* c = FTabCtlFace->Canvas();
        c->Brush()->SetColor(t->StartTabInactivColor);
        c->FloodFill(0, 0, c->Pixels(0, 0), fsSurface);
        c->Brush()->SetColor(t->StartTabColor);
        c->FloodFill(190, 20, c->Pixels(190, 20), fsSurface);
    }
    DrawTabGraphic(FTabCtlFace.get());
}

void TQlvMenuTabCtrl32::Paint()
{
    if (ActivePageIndex() < 0 || !FTabCtlFace)
        return;
    TDesignObj* t = Theme(FTipTab);
    const TColor inactive = t ? t->StartTabInactivColor : Color();
    TCanvas* cs = Canvas();
    const int th = TabHeight();
    // The strip is measured from the tab height here, not from the display area. With tabs 46 high
    // it covers rows 0 to 47, and the three edge lines land on rows 47, 46 and 45.
    cs->Brush()->SetColor(inactive);
    cs->FillRect(TRect(0, 0, Width(), std::min(Height(), th + 2)));
    cs->Brush()->SetColor(FacePixel(190, 20));
    cs->FillRect(TRect(0, th + 2, Width(), Height()));
    const int h = FTabCtlFace->Height();
    for (int k = 0; k < 3 && h >= 3; ++k)
    {
        cs->Pen()->SetColor(FacePixel(0, h - 1 - k));
        cs->MoveTo(0, th + 1 - k);
        cs->LineTo(Width(), th + 1 - k);
    }
    // A lighter line along the top edge, drawn before the tabs so that they can cover it.
    cs->Pen()->SetColor(GetLighter(inactive, 20));
    cs->MoveTo(0, 0);
    cs->LineTo(Width(), 0);
    for (int i = 0; i < PageCount(); ++i)
        if (Pages(i)->TabVisible())
        {
            // The value is handed down to the menu pages on each paint, so a change to the
            // control's field reaches them with the next one.
            if (auto* s = dynamic_cast<TQlvMenuTabSheet*>(Pages(i)))
                s->DefaultRectHeight = DefaultRectHeight;
            // The focused state is always passed as false, so menu tabs show no highlight under
            // the mouse.
            PaintTab(cs, i, i == ActivePageIndex(), false, TabEnabledAt(i));
        }
}

void TQlvMenuTabCtrl32::PaintTab(TCanvas* Cs, int Index, bool TabActive, bool TabFocused, bool TabEnabled)
{
    // On the canvas only: changing the title font would repaint the control from inside its painting.
    if (TDesignObj* t = Theme(FTipTab))
        FPaintCaptionColor = TabActive ? t->TabFontColor : t->TabInactivFontColor;
    TQlvTabCtrl32::PaintTab(Cs, Index, TabActive, TabFocused, TabEnabled);
    // Reset at once, so that the colour holds for this one tab only.
    FPaintCaptionColor = clNone;
}

// ---------------------------------------------------------------------------------------------------------------

void TQlvMenuTabSheet::SetMenuTabIndex(int Value)
{
    // The starting value of -1 cannot be restored through this setter.
    if (Value < 0 || Value > 6)
        return;
    FMenuTabIndex = Value;
    if (PageControl())
        PageControl()->Invalidate();
}

int TQlvMenuTabSheet::GetMenuHeight() const
{
    // The first menu bar placed directly on the page decides; without one the page's own height is
    // returned.
    for (int i = 0; i < ControlCount(); ++i)
        if (dynamic_cast<TActionMainMenuBar*>(Controls(i)))
            return Controls(i)->Height();
    return Height();
}

static TCustomPanel* FirstPanel(const TWinControl* w)
{
    // Only direct children are searched, and the first match in control order wins.
    for (int i = 0; i < w->ControlCount(); ++i)
        if (auto* p = dynamic_cast<TCustomPanel*>(w->Controls(i)))
            return p;
    return nullptr;
}

TColor TQlvMenuTabSheet::GetPanelColor() const
{
    if (TCustomPanel* p = FirstPanel(this))
        return p->Color();
    // A page outside a menu control is treated as kind 0.
    auto* mc = dynamic_cast<TQlvMenuTabCtrl32*>(PageControl());
    const int kind = mc ? mc->TipTab() : 0;
    // Only kinds 0 and 1 have a colour of their own; the others take kind 0's.
    return MenuPanelColor[kind == 1 ? 1 : 0];
}

int TQlvMenuTabSheet::GetPanelHeight()
{
    TCustomPanel* p = FirstPanel(this);
    if (!p)
        return 0;
    // Asking for the height also moves the panel. In a page with a client width of 800 it gets a
    // width of 774 from 14 to 788, which leaves 12 on the right. The method is therefore not
    // const, unlike its neighbours.
    p->SetLeft(14);
    p->SetWidth(ClientWidth() - 26);
    return p->Height();
}
