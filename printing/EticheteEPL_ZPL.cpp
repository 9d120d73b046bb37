#include "printing/EticheteEPL_ZPL.h"

#include "framework/controls/QlvPanels.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <cmath>

TElementEtichetaZPL::TElementEtichetaZPL(TComponent *AOwner) : TGrComp(AOwner)
{
    FScaraElement = 1.0;
    FHeightFActor = 1;
    FBarTyp = bcCodeEAN8;
    FFactor = 1;
    FAngle = trZero;
    // the picture is the element's whole face: no caption drawn over it, no resizing to the text
    SetWordWrap(true);
    FaraAfisareText = true;
    FForceStretch = false;
    FHint = new TQlvPaintedPanel(this);
    if (auto *w = dynamic_cast<TWinControl *>(AOwner))
        FHint->SetParent(w);
    FHint->SetVisible(false);
    FHint->SetBounds(0, 0, 50, 20);
    FHint->SetColor(TColor(12118761));
}

TElementEtichetaZPL::~TElementEtichetaZPL()
{
    if (OnDestroyed)
        OnDestroyed(this);
}

void TElementEtichetaZPL::SetTipElement(TTipElement Value)
{
    FTipElement = Value;
    Invalidate();
}

void TElementEtichetaZPL::SetElementAlign(TElAlign Value)
{
    if (Value == FElAlign)
        return;
    FElAlign = Value;
    AliniazaEticheta();
}

void TElementEtichetaZPL::AliniazaEticheta()
{
    TWinControl *p = Parent();
    if (!p)
        return;
    switch (FElAlign)
    {
    case elAlLeft: SetLeft(0); break;
    case elAlCenter: SetLeft((p->Width() - Width()) / 2); break;
    case elAlRight: SetLeft(p->Width() - Width()); break;
    }
}

void TElementEtichetaZPL::SetScaraElement(double Value)
{
    SetVisible(false);
    try
    {
        const double r = Value / FScaraElement;
        SetBounds(int(std::lround(Left() * r)), int(std::lround(Top() * r)), int(std::lround(Width() * r)),
                  int(std::lround(Height() * r)));
    }
    catch (...)
    {
        FScaraElement = Value;
        Scara = Value;
        SetVisible(true);
        throw;
    }
    FScaraElement = Value;
    Scara = Value;
    SetVisible(true);
}

void TextinRect(const String &Text, const TRect &R, TCanvas *Canvas)
{
    const int n = int(Text.size());
    if (n == 0)
        return;
    int sum = 0;
    for (QChar c : Text)
        sum += Canvas->TextWidth(String(c));
    const int spacing = (R.Width() - sum) / (n > 1 ? n - 1 : 1);
    int x = R.Left;
    for (QChar c : Text)
    {
        Canvas->TextOut(x, R.Top, String(c));
        x += Canvas->TextWidth(String(c)) + spacing;
    }
}
