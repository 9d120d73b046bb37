#pragma once
// The bar code component: a linear code of a type, a text, a narrow module width and a bar height, drawn at
// its position on a canvas. A text the type cannot code is refused (EBarcodeError) and the old one kept.

#include "platform/os/Barcode.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <functional>

class TCanvas;

class TAsBarcode : public TComponent
{
public:
    explicit TAsBarcode(TComponent* AOwner);

    platform::BarcodeType Typ() const { return typ_; }
    void SetTyp(platform::BarcodeType v);
    const String& Text() const { return text_; }
    void SetText(const String& v);
    int Modul() const { return modul_; }
    void SetModul(int v);
    int Height() const { return height_; }
    void SetHeight(int v);
    double Ratio() const { return ratio_; }
    void SetRatio(double v) { ratio_ = v; }
    int Left() const { return left_; }
    void SetLeft(int v);
    int Top() const { return top_; }
    void SetTop(int v);
    // Width of the drawn code in pixels; 0 when the text cannot be coded with the type
    int Width() const;
    void SetWidth(int) {}

    // Draws the code at (Left, Top); nothing when the text cannot be coded with the type
    void DrawBarcode(TCanvas* Canvas) const;
    std::function<void(TObject* Sender)> OnChange;

private:
    void Changed();
    void Store(int& field, int v);
    platform::BarcodeType typ_ = platform::BarcodeType::CodeEAN13;
    String text_;
    int modul_ = 1, height_ = 50, left_ = 0, top_ = 0;
    double ratio_ = 2.0;
};
