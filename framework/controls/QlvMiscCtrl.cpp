#include "framework/controls/QlvMiscCtrl.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvImageSource.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"

void TQlvScrollBox::DefaultHandler(TMessage& Message)
{
    TScrollBox::DefaultHandler(Message);
    if (Message.Msg == WM_GETDLGCODE)
        Message.Result |= DLGC_WANTARROWS;
}

void TQlvScrollBox::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    TScrollBox::KeyDown(Key, Shift);
    int dx = 0, dy = 0;
    switch (Key)
    {
    case VK_UP: dy = -LineStep; break;
    case VK_DOWN: dy = LineStep; break;
    case VK_LEFT: dx = -LineStep; break;
    case VK_RIGHT: dx = LineStep; break;
    default: return;
    }
    ScrollBy(dx, dy);
    Key = 0;
}

TQlvPaperPanel::TQlvPaperPanel(TComponent* AOwner) : TQlvMovePanel(AOwner)
{
    if (TQlvImageSource* is = GetImageSource())
    {
        FHartie = is->FacesGetImage(faceHartie);
        FMijloc = is->FacesGetImage(faceMijloc);
    }
    SetHeight(300);
    SetWidth(32);
}

void TQlvPaperPanel::Paint()
{
    if (!FHartie || FHartie->Width() == 0)
    {
        TQlvMovePanel::Paint();
        return;
    }
    for (int y = 0; y < Height(); y += FHartie->Height())
    {
        if (FMijloc)
            Canvas()->Draw(0, y, FMijloc);
        Canvas()->Draw((Width() - FHartie->Width()) / 2, y, FHartie);
        // A paper image without height would never advance.
        if (FHartie->Height() <= 0)
            break;
    }
}
