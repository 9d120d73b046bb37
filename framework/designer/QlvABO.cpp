/*
 * Draws a board shape as a frame in its own colour, and marks as down the shapes that lie wholly
 * inside a dragged rectangle.
 */
#include "framework/designer/QlvABO.h"

#include "platform/vcl/Graphics.h"

TQlvGraph::TQlvGraph(TComponent* Owner) : TGraphicControl(Owner) {}

void TQlvGraph::SetFColor(TColor Value)
{
    FColorValue = Value;
    Invalidate();
}

void TQlvGraph::SetFDown(bool Value)
{
    FDownState = Value;
    Invalidate();
}

void TQlvGraph::Paint()
{
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FColorValue);
    c->FrameRect(TRect(0, 0, Width(), Height()));
}

// The down state is overwritten for each item, so shapes outside lose their mark. A leftward drag
// with Left 50 and Width -30 becomes Left 20, Width 30.
void TABO_Obj::SelectItems(int Left, int Top, int Width, int Height)
{
    if (FEditLevel == -1)
        return;
    if (Width < 0) {
        Left += Width;
        Width = -Width;
    }
    if (Height < 0) {
        Top += Height;
        Height = -Height;
    }
    const TRect r(Left, Top, Left + Width, Top + Height);
    for (TQlvGraph* g : Items)
        g->SetFDown(g->Left() >= r.Left && g->Top() >= r.Top && g->Left() + g->Width() <= r.Right &&
                    g->Top() + g->Height() <= r.Bottom);
}
