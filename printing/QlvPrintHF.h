#pragma once
// Drawing a list's header and footer areas on a page: line placement, word wrapping into continuation lines,
// justification, one baseline per line, pictures and QR codes, list parameters inside texts and the path
// aliases of picture files.

#include "lists/Lista.h"

#include "platform/vcl/Graphics.h"

#include <array>
#include <cstdint>
#include <functional>

class TPaintLines;

// What the drawing needs of the page being drawn; the page printer fills it for each area drawing.
struct THFTarget
{
    TCanvas *Canvas = nullptr;
    TQlvLista *Lista = nullptr;
    int32_t XRes = 96, YRes = 96, ScreenXRes = 96, ScreenYRes = 96;
    int32_t LeftMargin = 0, RightMargin = 0;
    // Heights of the eight areas in page pixels; continuation lines make their area taller
    std::array<int32_t, HFCount> *HFHeights = nullptr;
    // Selects a font into the canvas for the target (printer, preview, PDF), copy colour applied
    std::function<void(const TFont &)> SelectFont;
    // Draws a picture stretched into a page rectangle
    std::function<void(int32_t X, int32_t Y, int32_t W, int32_t H, TBitmap &Bitmap)> DrawBitmap;
};

// The area drawings of one page printer. An area's continuation lines are dropped with the drawing that
// made them, but the height they take is added to the area once: a later drawing adds only what it needs
// beyond that, so the area does not grow page after page.
class THFAreas
{
public:
    // Draws area AreaCode from line StartAt, the first line at Start unless it has its own Y, skipping lines
    // whose top lies below Base. The first line left out below Base, counted in the parsed lines, or the
    // number of lines when all were drawn (0 for an area without lines).
    int32_t DrawStrings(THFTarget &Target, THFIndex AreaCode, int32_t Start, int32_t Base, int32_t StartAt);
    // Forgets the added heights (the page layout computed them again)
    void Reset();

private:
    struct TAdded
    {
        int32_t Height = 0;   // height already added to the area
        int32_t SetHeight = -1; // the set's height right after that addition
    };
    std::array<TAdded, HFCount> FAdded{};
};

// A list parameter's value for each "[&_name]" reference of Text; an unknown name stays as the bare name.
String HFParseParams(TQlvLista *Lista, const String &Text);
// Parameter references and the "{QUELVARALIAS}" / "{FIRMAALIAS}" folders of a picture file name expanded.
void HFCheckForAlias(TQlvLista *Lista, String &FileName);
