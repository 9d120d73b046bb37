#pragma once
// The board of objects on a main window's client area: shape controls that the user places, and the
// rubber band that selects them.

#include "platform/rtl/Classes.h"
#include "platform/vcl/Controls.h"

#include <vector>

class TABO_Obj;

// A shape of the board; the rubber band is one too
class TQlvGraph : public TGraphicControl
{
public:
    explicit TQlvGraph(TComponent* Owner);
    void SetFColor(TColor Value);
    void SetFDown(bool Value);
    void SetAllowResize(bool Value) { FAllowResize = Value; }
    bool FDown() const { return FDownState; }
    TColor FColor() const { return FColorValue; }

    TABO_Obj* FABOObj = nullptr;
    bool FIsShadow = true;
    bool is3D = true;
    int FShape = 0;
    TPoint OldPoint;
    bool FAllowResize = false;

protected:
    void Paint() override;

private:
    TColor FColorValue = clWhite;
    bool FDownState = false;
};

// The band drawn while a selection is dragged
class TQlvResizeCursor : public TQlvGraph
{
public:
    explicit TQlvResizeCursor(TComponent* Owner) : TQlvGraph(Owner) {}
};

class TABO_Obj : public TObject
{
public:
    // -1: the board is locked; 0: objects can be selected
    int FEditLevel = 0;
    std::vector<TQlvGraph*> Items;
    // Marks the objects lying inside the rectangle; a negative width or height is taken from the other side
    void SelectItems(int Left, int Top, int Width, int Height);
};
