#include "platform/os/AsBarcode.h"

#include "platform/vcl/Graphics.h"

TAsBarcode::TAsBarcode(TComponent* AOwner) : TComponent(AOwner) {}

void TAsBarcode::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TAsBarcode::SetTyp(platform::BarcodeType v)
{
    if (v == typ_)
        return;
    typ_ = v;
    Changed();
}

void TAsBarcode::SetText(const String& v)
{
    if (v == text_)
        return;
    // refused before it replaces the text that could be drawn
    platform::BarcodeBitmap(typ_, v, 1, 1);
    text_ = v;
    Changed();
}

void TAsBarcode::SetModul(int v)
{
    if (v < 1 || v == modul_)
        return;
    modul_ = v;
    Changed();
}

void TAsBarcode::SetHeight(int v)
{
    if (v < 1 || v == height_)
        return;
    height_ = v;
    Changed();
}

void TAsBarcode::SetLeft(int v)
{
    if (v == left_)
        return;
    left_ = v;
    Changed();
}

void TAsBarcode::SetTop(int v)
{
    if (v == top_)
        return;
    top_ = v;
    Changed();
}

int TAsBarcode::Width() const
{
    try {
        return platform::BarcodeBitmap(typ_, text_, modul_, 1)->Width();
    } catch (const platform::EBarcodeError&) {
        return 0;
    }
}

void TAsBarcode::DrawBarcode(TCanvas* Canvas) const
{
    if (!Canvas || text_.isEmpty())
        return;
    try {
        auto bmp = platform::BarcodeBitmap(typ_, text_, modul_, height_);
        Canvas->Draw(left_, top_, bmp.get());
    } catch (const platform::EBarcodeError&) {
    }
}
