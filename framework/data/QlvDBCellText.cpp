// Cell text drawing of the data grids (declared with the data layer's tools): it paints on the platform's
// canvas, so it is built into the visual library.

#include "framework/data/QlvDBCtrl32Tools.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Types.h"

#include <algorithm>

namespace
{
TBitmap *gCellBitmap = nullptr;
int gCellBitmapUses = 0;
} // namespace

void UsesBitmap()
{
    if (gCellBitmapUses++ == 0)
        gCellBitmap = new TBitmap();
}

void ReleaseBitmap()
{
    if (gCellBitmapUses > 0 && --gCellBitmapUses == 0)
    {
        delete gCellBitmap;
        gCellBitmap = nullptr;
    }
}

void WriteText(TCanvas *ACanvas, const TRect &ARect, int DX, int DY, const String &Text, int Alignment, bool masked)
{
    if (!ACanvas)
        return;
    // drawing outside any grid's lifetime borrows a use for the call
    const bool borrowed = gCellBitmapUses == 0;
    if (borrowed)
        UsesBitmap();
    TBitmap *bmp = gCellBitmap;
    TCanvas *bc = bmp->Canvas();
    bc->Lock();
    const int w = ARect.Width(), h = ARect.Height();
    if (bmp->Width() < w || bmp->Height() < h)
        bmp->SetSize(std::max(bmp->Width(), w), std::max(bmp->Height(), h));
    TRect drawRect(DX, DY, w - 1, h - 1);
    const TRect copyRect(0, 0, w, h);
    bc->SetFont(*ACanvas->Font());
    bc->Brush()->SetColor(ACanvas->Brush()->Color());
    bc->Brush()->SetStyle(bsSolid);
    bc->FillRect(copyRect);
    bc->Brush()->SetStyle(bsClear);
    const String shown = masked ? String(Text.size(), u'*') : Text;
    if (!shown.isEmpty())
    {
        const unsigned align = Alignment == 1 ? DT_RIGHT : Alignment == 2 ? DT_CENTER : DT_LEFT;
        bc->DrawText(shown, drawRect, align | DT_EXPANDTABS | DT_NOPREFIX);
    }
    ACanvas->CopyRect(ARect, bc, copyRect);
    bc->Unlock();
    if (borrowed)
        ReleaseBitmap();
}
