#pragma once
// The colour picker: a drop-down list of named colours or a 4 x 4 grid of colour cells; returns the colour
// and its name.

#include "framework/controls/QlvForms.h"

#include "platform/vcl/StdCtrls.h"

class TQlvTitleBar;
class TQlvTouchButton;

// A combo box of named colours (standard, extended, system, default and custom), each item's object its colour.
class TQlvColorBox : public TComboBox
{
public:
    explicit TQlvColorBox(TComponent* AOwner);
    TColor Selected() const;
    void SetSelected(TColor c);
    int ColorCount() const { return int(FColors.size()); }
    TColor Colors(int i) const { return FColors.at(std::size_t(i)); }

private:
    std::vector<TColor> FColors;
};

// The 4 x 4 grid of the sixteen standard colours; a click selects a cell.
class TQlvColorGrid : public TCustomControl
{
public:
    explicit TQlvColorGrid(TComponent* AOwner);
    static TColor CellColor(int Index);
    int CellAt(int X, int Y) const;
    TColor ForegroundColor() const { return CellColor(FSelected); }
    int Selected() const { return FSelected; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    int FSelected = 0;
};

class TFrmGetColor : public TQlvTitleForm
{
public:
    explicit TFrmGetColor(TComponent* AOwner);
    void ColorBoxChange(TObject* Sender);
    void ColorGridClick(TObject* Sender);

    TQlvTitleBar* TitleBar1 = nullptr;
    TQlvTouchButton* BClose = nullptr;
    TPanel* Panel1 = nullptr;
    TQlvColorBox* ColorBox = nullptr;
    TQlvColorGrid* ColorGrid = nullptr;
    String ColorName;
    TColor ColorValue = clBlack;
    bool FPresetting = false; // the box is being preset: not a choice
};

extern TFrmGetColor* FrmGetColor;

// The colour table's name of a colour value: ColorByValue (QlvColorsShared.h). The framework's colour chooser
// is QlvChooseColor (QlvColors.h).
