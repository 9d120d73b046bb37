#pragma once
// Controls of the printing dialogs as their layouts list them: each with its name, parent and place.

#include "platform/rtl/Strings.h"
#include "platform/vcl/Controls.h"

class TButton;
class TLabel;
class TPanel;
class TSpinEdit;

template <class T>
T* PlaceControl(TComponent* Owner, TWinControl* Parent, const String& Name, int X, int Y, int W, int H)
{
    auto* c = new T(Owner);
    c->SetName(Name);
    c->SetParent(Parent);
    c->SetBounds(X, Y, W, H);
    return c;
}

// A panel without caption aligned to a side of Parent, Size high (top, bottom) or wide (left, right, client)
TPanel* PlacePanel(TComponent* Owner, TWinControl* Parent, const String& Name, TAlign Align, int Size);
// A label at (X, Y), sized to its caption
TLabel* PlaceLabel(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption, int X, int Y);
// A button closing the form with Result (mrNone: it does not close it); mrCancel also answers Escape
TButton* PlaceButton(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption,
                     int Result, int X, int Y, int W, int H);
// A spin edit between Lo and Hi (both 0: without limits) holding Value
TSpinEdit* PlaceSpin(TComponent* Owner, TWinControl* Parent, const String& Name, int Lo, int Hi, int Value, int X,
                     int Y, int W);
