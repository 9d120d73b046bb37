#include "framework/controls/QlvPanels.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/controls/QlvConst.h"

#include "platform/vcl/Forms.h"

std::function<bool(TCustomForm*, TRect&)> QlvMainWindowWorkRect;

namespace {
TCustomForm* ParentFormOf(TControl* c) { return c ? GetParentForm(c) : nullptr; }
} // namespace

// ---- move panel ----
TQlvMovePanel::TQlvMovePanel(TComponent* AOwner) : TPanel(AOwner) {}

void TQlvMovePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TPanel::MouseDown(Button, Shift, X, Y);
    Moved = false;
    Down = !TouchScreenMode;
    Orig = TPoint{X, Y};
    if (TCustomForm* f = ParentFormOf(this))
        StartMoving = f->Left();
    if (Button == mbLeft && !ComponentState().Contains(csDesigning))
        SetCaptureControl(this);
}

void TQlvMovePanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TPanel::MouseMove(Shift, X, Y);
    Moved = true;
    if (!Down)
        return;
    MoveToTheLeft = Orig.X >= X;
    const int dx = X - Orig.X, dy = Y - Orig.Y;
    if (auto* ow = dynamic_cast<TWinControl*>(Owner()); ow && !dynamic_cast<TCustomForm*>(ow)) {
        ow->SetBounds(ow->Left() + dx, ow->Top() + dy, ow->Width(), ow->Height());
    } else if (TCustomForm* f = ParentFormOf(this)) {
        f->SetBounds(f->Left() + dx, f->Top() + dy, f->Width(), f->Height());
    }
}

void TQlvMovePanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TPanel::MouseUp(Button, Shift, X, Y);
    if (GetCaptureControl() == this)
        SetCaptureControl(nullptr);
    TCustomForm* f = ParentFormOf(this);
    if (AutoArange && Down && Moved && f && f->Left() != StartMoving) {
        auto* mainWnd = dynamic_cast<TCustomForm*>(f->Owner());
        TRect R;
        bool have = false;
        if (mainWnd && QlvMainWindowWorkRect)
            have = QlvMainWindowWorkRect(mainWnd, R);
        if (!have && Screen) {
            R = Screen->WorkAreaRect();
            have = true;
        }
        if (have) {
            int left = (StartMoving - f->Left() > 10) ? R.Left : R.Right - f->Width();
            int height = (MinY < MaxY) ? MaxY - MinY : f->Height();
            f->SetBounds(left, MinY, f->Width(), height);
        }
    }
    Down = false;
    Moved = false;
}

// ---- painted panel ----
TQlvPaintedPanel::TQlvPaintedPanel(TComponent* AOwner) : TPanel(AOwner) {}

TQlvPaintedPanel::~TQlvPaintedPanel() { HideMarkers(); }

void TQlvPaintedPanel::Paint()
{
    TPanel::Paint();
    if (OnPaint)
        OnPaint(this);
}

void TQlvPaintedPanel::ShowMarkers()
{
    TWinControl* p = Parent();
    if (!p)
        return;
    const int s = 5;
    const int xs[3] = {Left() - s, Left() + Width() / 2 - s / 2, Left() + Width()};
    const int ys[3] = {Top() - s, Top() + Height() / 2 - s / 2, Top() + Height()};
    int k = 0;
    for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
            if (xi == 1 && yi == 1)
                continue;
            if (!FSelPanels[k]) {
                FSelPanels[k] = new TPanel(nullptr);
                FSelPanels[k]->SetBevelOuter(bvNone);
                FSelPanels[k]->SetColor(clBlack);
            }
            FSelPanels[k]->SetParent(p);
            FSelPanels[k]->SetBounds(xs[xi], ys[yi], s, s);
            FSelPanels[k]->Show();
            FSelPanels[k]->BringToFront();
            ++k;
        }
}

void TQlvPaintedPanel::HideMarkers()
{
    for (auto*& m : FSelPanels) {
        delete m;
        m = nullptr;
    }
}

void TQlvPaintedPanel::SetFSelectat(bool Value)
{
    if (FSelectat == Value)
        return;
    FSelectat = Value;
    if (Value)
        ShowMarkers();
    else
        HideMarkers();
    Repaint();
}

void TQlvPaintedPanel::WMNCHitTest(TMessage& Message)
{
    if (Qlv_DesignStarted && Qlv_DesignSingleSelect && FSelectat) {
        Message.Result = Qlv_WMNCHITTEST(this, SmallLo(Message.LParam), SmallHi(Message.LParam));
        return;
    }
    TPanel::Dispatch(Message);
}

void TQlvPaintedPanel::BoundsChanged()
{
    TPanel::BoundsChanged();
    if (Qlv_DesignStarted && Qlv_DesignSingleSelect && FSelectat) {
        HideMarkers();
        ShowMarkers();
        if (Screen && Screen->ActiveForm())
            PostMessage(Screen->ActiveForm()->Handle(), 0x1404, 0, 0);
    }
}

// ---- netscape toolbar ----
TQlvNetscapeToolbar::TQlvNetscapeToolbar(TComponent* AOwner) : TPanel(AOwner)
{
    SetAlign(alTop);
    SetHeight(38);
    SetCaption(String());
    FButton = new TQlvTouchButton(nullptr);
    FButton->SetParent(this);
    FButton->SetTag(-999);
    FButton->SetAlign(alLeft);
    FButton->SetWidth(PPI_Int[8]);
    FButton->SetCaptionV(false);
    FButton->SetCaption(String());
    FButton->SetTabStop(false);
    FButton->SetShowHint(true);
    FButton->SetHint("Ascunde#bara de butoane");
    FButton->OnClick = [this](TObject* s) { ButtonClick(s); };
}

TQlvNetscapeToolbar::~TQlvNetscapeToolbar()
{
    delete FButton;
    FButton = nullptr;
}

void TQlvNetscapeToolbar::Hide()
{
    if (FHidden)
        return;
    FButton->SetHint("Arata#bara de butoane");
    FHidden = true;
    FFullHeight = Height();
    if (Align() == alBottom)
        SetBounds(Left(), Top() + FFullHeight - 15, Width(), 15);
    else
        SetHeight(15);
    FButton->SetWidth(3 * PPI_Int[8]);
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i) != FButton)
            Controls(i)->Hide();
}

void TQlvNetscapeToolbar::Show()
{
    if (!FHidden)
        return;
    FButton->SetHint("Ascunde#bara de butoane");
    FHidden = false;
    FButton->SetTag(-999);
    FButton->SetColor(Color());
    if (Align() == alBottom)
        SetBounds(Left(), Top() - (FFullHeight - 15), Width(), FFullHeight);
    else
        SetHeight(FFullHeight);
    FButton->SetWidth(PPI_Int[8]);
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i) != FButton)
            Controls(i)->Show();
}

void TQlvNetscapeToolbar::SetHidden(bool Value)
{
    if (Value != FHidden) {
        if (ComponentState().Contains(csDesigning))
            FHidden = Value;
        else if (Value)
            Hide();
        else
            Show();
    }
    if (OnShowHide)
        OnShowHide(this);
}

void TQlvNetscapeToolbar::ButtonClick(TObject* Sender)
{
    SetHidden(!FHidden);
    if (Application && Application->MainForm())
        SendMessage(Application->MainForm()->Handle(), 0x1403, WPARAM(FFullHeight - 15), LPARAM(FHidden ? 1 : 0));
    if (OnShowHide)
        OnShowHide(this);
}

// ---- transparent panel ----
TQlvTransparentPanel::TQlvTransparentPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
    SetBevelOuter(bvNone);
    SetShowCaption(false);
    BmpTop = Top();
}

TQlvTransparentPanel::~TQlvTransparentPanel() = default;

void TQlvTransparentPanel::ClearBackground() { FBackground.reset(); }

void TQlvTransparentPanel::CaptureBackground()
{
    const int w = std::max(1, ClientWidth()), h = std::max(1, ClientHeight());
    FBackground = std::make_unique<TBitmap>(w, h);
    TCanvas* c = FBackground->Canvas();
    auto* mainWnd = Application ? Application->MainForm() : nullptr;
    if (!Parent() || Parent() != mainWnd) {
        UniColor = false;
        MainWndParent = false;
        // What lies behind: the parent's own colour (the layer paints no other window's pixels for us).
        c->Brush()->SetColor(Parent() ? Parent()->Color() : clBtnFace);
        c->FillRect(Rect(0, 0, w, h));
    } else {
        MainWndParent = true;
        Kind = QlvOwnerModuleKind(mainWnd);
        AStartColor = clGray;
        AEndColor = clGray;
        GetImageSource(); // makes the design themes
        if (TDesignObj* t = DesignObj[Kind]) {
            AStartColor = t->StartBkColor;
            AEndColor = t->EndBkColor;
        }
        if (AStartColor == AEndColor) {
            UniColor = true;
            c->Brush()->SetColor(TColor(0x0000FF));
            c->FillRect(Rect(0, 0, w, h));
        } else {
            UniColor = false;
            const TRect R = mainWnd->ClientRect();
            const int rows = std::max(1, R.Bottom - R.Top);
            const TColor s = ColorToRGB(AStartColor), e = ColorToRGB(AEndColor);
            const double dr = double(GetRValue(e) - GetRValue(s)) / rows, dg = double(GetGValue(e) - GetGValue(s)) / rows,
                         db = double(GetBValue(e) - GetBValue(s)) / rows;
            double r = GetRValue(s), g = GetGValue(s), b = GetBValue(s);
            TColor prev = RGB(int(r), int(g), int(b));
            int bandStart = R.Top;
            auto fill = [&](int from, int to, TColor col) {
                const int y0 = std::max(0, from - Top()), y1 = std::max(0, to - Top());
                if (y1 > y0) {
                    c->Brush()->SetColor(col);
                    c->FillRect(Rect(0, y0, w, y1));
                }
            };
            for (int y = R.Top + 1; y <= R.Bottom; ++y) {
                r += dr;
                g += dg;
                b += db;
                const TColor cur = RGB(int(r), int(g), int(b));
                if (cur != prev) {
                    fill(bandStart, y, prev);
                    bandStart = y;
                    prev = cur;
                }
            }
            fill(bandStart, R.Bottom, prev);
        }
    }
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* gb = dynamic_cast<TQlvGlassButton*>(Controls(i)))
            gb->ForceRedraw = true;
}

void TQlvTransparentPanel::ColorBlend(TCanvas* Canvas, const TRect& R, TColor Color, int Alpha)
{
    TBitmap bmp(std::max(1, R.Width()), std::max(1, R.Height()));
    bmp.Canvas()->Brush()->SetColor(Color);
    bmp.Canvas()->FillRect(Rect(0, 0, bmp.Width(), bmp.Height()));
    Canvas->Draw(R.Left, R.Top, &bmp, std::uint8_t(std::clamp(Alpha, 0, 255)));
}

TColor TQlvTransparentPanel::GetColor(int X, int Y)
{
    if (!FBackground)
        CaptureBackground();
    TBitmap copy(*FBackground);
    ColorBlend(copy.Canvas(), Rect(0, 0, Width(), Height()), FBlendColor, FBlendAlpha);
    return copy.Canvas()->Pixels(X, Y);
}

void TQlvTransparentPanel::SetBlendColor(TColor Value)
{
    FBlendColor = Value;
    Invalidate();
}

void TQlvTransparentPanel::SetBlendAlpha(int Value)
{
    FBlendAlpha = std::clamp(Value, 0, 255);
    Invalidate();
}

void TQlvTransparentPanel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const bool moved = ALeft != Left() || ATop != Top();
    TCustomPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (moved || (FBackground && (FBackground->Width() != std::max(1, ClientWidth()) ||
                                  FBackground->Height() != std::max(1, ClientHeight()))))
        FBackground.reset(); // recaptured at the next paint
}

void TQlvTransparentPanel::Paint()
{
    if (ComponentState().Contains(csDesigning)) {
        TCustomPanel::Paint();
        return;
    }
    if (!FBackground)
        CaptureBackground();
    TCanvas* c = Canvas();
    if (MainWndParent && UniColor) {
        c->Brush()->SetColor(AStartColor);
        c->FillRect(ClientRect());
        return;
    }
    c->Draw(0, 0, FBackground.get());
    ColorBlend(c, ClientRect(), FBlendColor, FBlendAlpha);
}
