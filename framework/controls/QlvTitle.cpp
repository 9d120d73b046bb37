#include "framework/controls/QlvTitle.h"

TQlvTitleBar::TQlvTitleBar(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetAlign(alTop);
    SetBounds(0, 0, 200, 25);
}

void TQlvTitleBar::SetGrayed(bool v)
{
    if (FGrayed == v)
        return;
    FGrayed = v;
    Invalidate();
}

void TQlvTitleBar::SetTitleColor(TColor c)
{
    FTitleColor = c;
    FontColor = c;
    Invalidate();
}

void TQlvTitleBar::SetStartColor(TColor c)
{
    StartColor = c;
    Invalidate();
}

void TQlvTitleBar::SetEndColor(TColor c)
{
    EndColor = c;
    Invalidate();
}

void TQlvTitleBar::Paint()
{
    TCanvas* c = Canvas();
    const int w = Width(), h = Height();
    TColor a = ColorToRGB(StartColor), b = ColorToRGB(EndColor);
    if (FGrayed && AllowGrayed) {
        const int ga = (GetRValue(a) + GetGValue(a) + GetBValue(a)) / 3;
        const int gb = (GetRValue(b) + GetGValue(b) + GetBValue(b)) / 3;
        a = RGB(ga, ga, ga);
        b = RGB(gb, gb, gb);
    }
    for (int x = 0; x < w; ++x) {
        const int r = GetRValue(a) + (GetRValue(b) - GetRValue(a)) * x / (w > 1 ? w - 1 : 1);
        const int g = GetGValue(a) + (GetGValue(b) - GetGValue(a)) * x / (w > 1 ? w - 1 : 1);
        const int bl = GetBValue(a) + (GetBValue(b) - GetBValue(a)) * x / (w > 1 ? w - 1 : 1);
        c->Pen()->SetColor(RGB(r, g, bl));
        c->MoveTo(x, 0);
        c->LineTo(x, h);
    }
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName(FontName);
    c->Font()->SetSize(FontSize);
    c->Font()->SetColor(FTitleColor);
    c->Font()->SetStyle(FontStyle ? TFontStyles{fsBold} : TFontStyles{});
    TRect r = Rect(8, 0, w - 4, h);
    DrawText(c, Caption(), r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}
