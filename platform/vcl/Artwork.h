#pragma once
// The program's own stand-in artwork: simple, fixed pictures of the sizes and cell layouts the controls expect
// (glyph strips of three cells, icon strips of 32-pixel icons, faces cut in thirds or ninths), painted here so
// that the pictures' users never touch the pixels themselves.

#include "platform/vcl/Graphics.h"

#include <memory>

namespace platform {

// A colour of the artwork, kept in the model it was given in (RGB or HSV), so that its shades come out the same.
struct TArtColor
{
    bool Hsv = false;
    int C1 = 0, C2 = 0, C3 = 0; // red, green, blue or hue, saturation, value
    static TArtColor Rgb(int r, int g, int b) { return {false, r, g, b}; }
    static TArtColor FromHsv(int h, int s, int v) { return {true, h, s, v}; }
};

enum class TArtShape
{
    Check,
    Cross,
    Left,
    Right,
    Up,
    Down,
    First,
    Last,
    Plus,
    Minus,
    Disc,
    Square,
    Diamond
};

// Three square cells: normal, disabled (grey), hot (lighter); alpha: a PNG picture on transparency, else a
// bitmap on the key colour clFuchsia.
std::unique_ptr<TGraphic> ArtGlyphStrip(TArtShape Shape, TArtColor Color, int Cell, bool Alpha);
// The check box's cells (checked, unchecked, grayed) and the radio button's (unchecked, checked).
std::unique_ptr<TGraphic> ArtCheckStrip(int Cell);
std::unique_ptr<TGraphic> ArtRadioStrip(int Cell);
std::unique_ptr<TGraphic> ArtPlain(int W, int H, TArtColor Fill);
std::unique_ptr<TGraphic> ArtGradient(int W, int H, TArtColor From, TArtColor To, bool Vertical);
// Transparent but for a grey separator along the bottom edge.
std::unique_ptr<TGraphic> ArtTabDecoration(int W, int H);
// A disc per cell of W x H (cells after the first greyed), on the key colour.
std::unique_ptr<TGraphic> ArtBadge(int Cells, int W, int H, TArtColor Color);
// Button faces in thirds (normal, hot, pressed) of face number N: rounded tiles, black outside the corners.
std::unique_ptr<TGraphic> ArtFaceThirds(int N, int Cell);
// The nine-slice button face: left cap, middle, right cap for normal, hot and down.
std::unique_ptr<TGraphic> ArtNineSliceFace(int Slice, int H);
// 51 icons of 32 x 32 in one colour.
std::unique_ptr<TGraphic> ArtIconStrip(TArtColor Color);
std::unique_ptr<TGraphic> ArtLogo(int W, int H, bool Light);
// The picture of a message dialog: the kind's symbol in its colour on a light ground.
std::unique_ptr<TGraphic> ArtDialogPicture(TArtShape Shape, TArtColor Color);

} // namespace platform
