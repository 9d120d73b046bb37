#pragma once
// The framework's named colour table, the lighter/darker arithmetic of every painted control, the standard
// colour dialog with remembered custom colours and two colour cycles.

#include "platform/vcl/Graphics.h"

class TControl;

struct TIdentMapEntry
{
    int32_t Value;
    const char* Name;
};

// Positions of the framework's own colours in MColors (read by position by the caption mark-up and the theme).
enum : int {
    idxMenuTracking, idxTitleBarEnd, idxCl1, idxCl2, idxPaper, idxCl3, idxGrid, idxEdit, idxOther,
    idxActiveTitleBar, idxInactiveTitleBar, idxQlvColorsCount
};
constexpr int MColorsCount = 205;
extern TIdentMapEntry MColors[MColorsCount];

// Colour choosing by right click is off while set (the normal state).
extern bool SkipColors;
extern const TColor CuloriMulti[8];
constexpr int CuloriCmdLen = 48;
extern const TColor CuloriCmd[49];

TColor GetLighter(TColor Color, int StepsToFront);
TColor GetDarker(TColor Color, int StepsToBlack);
void SetParentColor(TControl* Control);
// The standard colour dialog; custom colours are kept in "MyColors.dat" of the program folder.
TColor ChooseColor(TColor Color);
inline TColor GetRuntimeColor(TColor Color) { return Color; }
String ColorByValue(TColor Color);
TColor ColorByName(const String& Name);
bool IdentToInt(const String& Ident, int32_t& Int, const TIdentMapEntry* Map, int MapHigh);
bool IntToIdent(int32_t Int, String& Ident, const TIdentMapEntry* Map, int MapHigh);
bool QlvColorToIdent(int32_t Color, String& Ident);
bool QlvIdentToColor(const String& Ident, int32_t& Color);
