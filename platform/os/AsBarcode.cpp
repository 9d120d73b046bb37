/*
 * Holds the settings of one bar code and draws it on demand. The setters here store a value and
 * fire OnChange only when it differs from the old one, while Width and DrawBarcode encode the
 * stored text afresh at each call.
 */
#include "platform/os/AsBarcode.h"

#include "platform/vcl/Graphics.h"

TAsBarcode::TAsBarcode(TComponent* AOwner) : TComponent(AOwner) {}

void TAsBarcode::Changed()
{
    if (OnChange)
        OnChange(this);
}

// The stored text is not checked against the new type, so a switch can leave a pair that draws
// nothing and measures 0.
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

void TAsBarcode::Store(int& field, int v)
{
    if (v == field)
        return;
    field = v;
    Changed();
}

// Values below 1 are ignored and keep the old width.
void TAsBarcode::SetModul(int v)
{
    if (v >= 1)
        Store(modul_, v);
}

void TAsBarcode::SetHeight(int v)
{
    if (v >= 1)
        Store(height_, v);
}

void TAsBarcode::SetLeft(int v) { Store(left_, v); }
void TAsBarcode::SetTop(int v) { Store(top_, v); }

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
