#pragma once
// The painted title strip of the titled forms: a gradient band with the caption in several styles; on list
// windows it also shows the forms palette with which the user recolours the window.

#include "platform/vcl/Controls.h"

enum TQlvIconStyle { isNone, isHoriz, isDetail, isMain, isVert };

// The forms palette, indexed 1..3 by 1..3 (column, row).
extern TColor FormColor[4][4];
extern const TColor DefFormColor[4][4];

class TBitmap;
class TCustomForm;

class TQlvTitleBar : public TGraphicControl
{
public:
    explicit TQlvTitleBar(TComponent* AOwner);
    ~TQlvTitleBar() override;

    String GetCaption() const { return Caption(); }
    void SetCaption(const String& Value);
    bool Grayed() const { return FGrayed; }
    void SetGrayed(bool Value);
    TColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(TColor Value);
    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor Value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor Value);
    TQlvIconStyle GetIconStyle() const { return TQlvIconStyle(IconStyle); }
    void SetIconStyle(TQlvIconStyle Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TColor PickColor(int X, int Y) const;
    void SaveColor(int X, int Y, TColor C);
    int CaptionLeft() const { return IconSpace; }
    int CaptionWidth() const { return FWidth; }

    // Written directly by older callers; SetIconStyle also rebuilds the prepared backgrounds.
    int IconStyle = isNone;
    double Scara = 1.0;
    int LabelLeft = 0;
    bool AllowGrayed = true;
    String FontName;
    int FontSize = 8;
    TFontStyles FontStyle;
    TColor GrayedFontColor = clBlack;
    TColor InactiveStartColor = 0, InactiveEndColor = 0;
    TColor FontColor = clBlack;
    bool Special = false;
    TCustomForm* EditForm = nullptr;

protected:
    void Paint() override;
    virtual void SetLabelBounds();
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DrawTitleBitmap();

private:
    bool Swatch(int X, int Y, int& i, int& j) const;
    void Gradient(bool Vertical);

    bool FGrayed = false;
    int FWidth = 0;
    int IconSpace = 0;
    int FLastStyle = -1;
    TColor FStartColor = 0xA19767;
    TColor FEndColor = 0x8A4507;
    TColor FTitleColor = clWhite;
    TBitmap* FTitleBitmapGray = nullptr;
    TBitmap* FTitleBitmap = nullptr;
};
