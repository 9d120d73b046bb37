#pragma once
// The gradient title strip of the titled forms: caption, start and end colour, greyed while the form is disabled.

#include "platform/vcl/Controls.h"

enum TQlvIconStyle { isNone, isHoriz, isDetail, isMain, isVert };

class TQlvTitleBar : public TGraphicControl
{
public:
    explicit TQlvTitleBar(TComponent* AOwner);

    String GetCaption() const { return Caption(); }
    void SetCaption(const String& v) { TControl::SetCaption(v); Invalidate(); }
    bool Grayed() const { return FGrayed; }
    void SetGrayed(bool v);
    void SetTitleColor(TColor c);
    void SetStartColor(TColor c);
    void SetEndColor(TColor c);
    TColor TitleColor() const { return FTitleColor; }

    bool AllowGrayed = true;
    int IconStyle = isHoriz;
    TColor StartColor = 0x00808080;
    TColor EndColor = 0x00909090;
    TColor FontColor = clWhite;
    String FontName = "Tahoma";
    int FontSize = 8;
    int FontStyle = 1; // bold

protected:
    void Paint() override;

private:
    bool FGrayed = false;
    TColor FTitleColor = clWhite;
};
