#include "framework/controls/QlvEyes.h"

#include "framework/controls/QlvColorsShared.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Types.h"

#include <algorithm>
#include <cstdlib>

TQlvEyes::TQlvEyes(TComponent* AOwner) : TCustomControl(AOwner), Bitmap(std::make_unique<TBitmap>(82, 32))
{
    SetBounds(Left(), Top(), 82, 32);
    FTimer = new TTimer(this);
    FTimer->SetInterval(50);
    FTimer->OnTimer = [this](TObject*) { Tick(); };
    Recalc();
}

TQlvEyes::~TQlvEyes() = default;

void TQlvEyes::SetColor(TColor Value)
{
    FColor = Value;
    OldMouse = TPoint(-1, -1);
}

void TQlvEyes::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    Recalc();
}

void TQlvEyes::Recalc()
{
    if (Width() <= 0 || Height() <= 0 || !Bitmap)
        return;
    Bitmap->SetSize(Width(), Height());
    a = (Width() - 2) / 4;
    b = Height() / 2 - 1;
    r = std::min(a, b) / 2 + 1;
    a = a - r - 1;
    b = b - r - 1;
    e = a + r + 2;
    OldS = Width() / 2 - e;
    OldD = Width() / 2 + e;
    OldYS = OldYD = Height() / 2;
    OldMouse = TPoint(-1, -1);
    Canvas()->Brush()->SetStyle(bsClear);
}

void TQlvEyes::SetParent(TWinControl* AParent)
{
    TCustomControl::SetParent(AParent);
    OldMouse = TPoint(-1, -1); // a new background to look through
}

TPoint TQlvEyes::PupilOffset(int dx, int dy) const
{
    if (dx == 0)
        return TPoint(0, std::clamp(dy, -b, b));
    const long long a2 = 1LL * a * a, b2 = 1LL * b * b, ab = a2 * b2;
    auto outside = [&](int x, int y) { return b2 * x * x + a2 * y * y >= ab; };
    const int sx = dx > 0 ? 1 : -1;
    const int steps = std::min(std::abs(dx), a);
    int x = 0, y = 0;
    for (int i = 0; i < steps; ++i)
    {
        x += sx;
        y = MulDiv(x, dy, dx);
        if (outside(x, y))
            break;
    }
    if (b2 * x * x + a2 * y * y > ab)
    {
        x -= sx;
        y = std::clamp(y, -b, b);
        while (y != 0 && b2 * x * x + a2 * y * y > ab)
            y += y > 0 ? -1 : 1;
    }
    return TPoint(x, y);
}

bool TQlvEyes::Tick()
{
    const TPoint m = Mouse_CursorPos();
    if (m.X == OldMouse.X && m.Y == OldMouse.Y)
        return false;
    OldMouse = m;
    const TPoint c = ClientToScreen(TPoint(Width() / 2, Height() / 2));
    const TPoint ps = PupilOffset(m.X - (c.X - e), m.Y - c.Y);
    const TPoint pd = PupilOffset(m.X - (c.X + e), m.Y - c.Y);
    FPupilS = TPoint(OldS + ps.X, OldYS + ps.Y);
    FPupilD = TPoint(OldD + pd.X, OldYD + pd.Y);
    Invalidate();
    return true;
}

void TQlvEyes::Paint()
{
    TCanvas* bc = Bitmap->Canvas();
    const TColor parent = Parent() ? Parent()->Color() : TColor(0xC0C0C0);
    // The parent's colour under the control stands in for its pixels.
    bc->Brush()->SetStyle(bsSolid);
    bc->Brush()->SetColor(parent);
    bc->FillRect(TRect(0, 0, Width(), Height()));
    if (BackColor == -1)
        BackColor = parent < 0x800000 ? GetLighter(parent, 7) : GetDarker(parent, 7);
    bc->Pen()->SetWidth(2);
    bc->Pen()->SetColor(BackColor);
    bc->Brush()->SetColor(BackColor);
    const int ha = a + r + 1, hb = b + r + 1;
    bc->Ellipse(OldS - ha, OldYS - hb, OldS + ha, OldYS + hb);
    bc->Ellipse(OldD - ha, OldYD - hb, OldD + ha, OldYD + hb);
    bc->Pen()->SetWidth(3);
    bc->Pen()->SetColor(FColor);
    bc->Brush()->SetColor(0);
    for (const TPoint& p : {FPupilS, FPupilD})
        bc->Ellipse(p.X - r, p.Y - r, p.X + r, p.Y + r);
    Canvas()->Draw(0, 0, Bitmap.get());
}

void TQlvEyes::DefaultHandler(TMessage& Message)
{
    if (Message.Msg == WM_ERASEBKGND)
    {
        Message.Result = 1;
        return;
    }
    if (Message.Msg == CM_PARENTCOLORCHANGED || Message.Msg == CM_SHOWINGCHANGED)
        OldMouse = TPoint(-1, -1);
    TCustomControl::DefaultHandler(Message);
}
