/*
 * Creates the labels, buttons, spin edits and panels of the printing dialogs and sets their name,
 * parent and place in one call. Owner frees the control, while Parent is the window it appears in.
 */
#include "printing/DialogParts.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"

TLabel* PlaceLabel(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption, int X, int Y)
{
    auto* l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetLeft(X);
    l->SetTop(Y);
    return l;
}

TButton* PlaceButton(TComponent* Owner, TWinControl* Parent, const String& Name, const String& Caption,
                     int Result, int X, int Y, int W, int H)
{
    auto* b = PlaceControl<TButton>(Owner, Parent, Name, X, Y, W, H);
    b->SetCaption(Caption);
    if (Result != mrNone)
        b->SetModalResult(TModalResult(Result));
    // Escape presses the button marked as cancel, so a dialog should hold one mrCancel button at
    // most.
    if (Result == mrCancel)
        b->SetCancel(true);
    return b;
}

TSpinEdit* PlaceSpin(TComponent* Owner, TWinControl* Parent, const String& Name, int Lo, int Hi, int Value, int X,
                     int Y, int W)
{
    auto* e = PlaceControl<TSpinEdit>(Owner, Parent, Name, X, Y, W, 21);
    // The limits go in before the value, so the value is set against its own range and not the
    // control's initial one.
    e->SetMinValue(Lo);
    e->SetMaxValue(Hi);
    e->SetValue(Value);
    return e;
}

TPanel* PlacePanel(TComponent* Owner, TWinControl* Parent, const String& Name, TAlign Align, int Size)
{
    auto* p = new TPanel(Owner);
    p->SetName(Name);
    p->SetParent(Parent);
    // Emptied after SetName, because naming a VCL control can also put the name into its caption.
    p->SetCaption(String());
    p->SetAlign(Align);
    if (Align == alTop || Align == alBottom)
        p->SetHeight(Size);
    else
        p->SetWidth(Size);
    return p;
}
