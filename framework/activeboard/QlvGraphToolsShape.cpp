// The board's shape control: painting, the mouse drag that moves and sizes it, its right-button menu.
#include "framework/activeboard/QlvGraphTools.h"

#include "framework/activeboard/ActiveBrd.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvWindows.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/ActnMenus.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"

TQlvGraph::TQlvGraph(TComponent *aOwner) : TGraphicControl(aOwner), FFont(std::make_unique<TFont>())
{
    FFont->SetName("Tahoma");
    FFont->SetStyle({fsBold});
    FFont->SetSize(9);
    TControlStyle cs = ControlStyle();
    cs += csOpaque;
    SetControlStyle(cs);
    // Goes through the setter because it also derives the four shades that the 3D painting needs.
    SetFColor(clDisabled);
}

TQlvGraph::~TQlvGraph()
{
    delete FPopup;
    // The board pointer is dereferenced from here on, so it must be null or point to a board that
    // still exists.
    if (FABOObj && FCountsChanges)
    {
        // In a destructor this call runs the version of this class even for a derived object,
        // which is why the flag is tested as well.
        IncABOObjChanges();
        // freed by its window before the board: the board forgets it
        auto &c = FABOObj->IconsColl;
        const auto it = std::find(c.begin(), c.end(), this);
        if (it != c.end())
        {
            // The count and the last icon are corrected only for an object that was still in the
            // collection. One already taken out leaves both as they are, so it is not subtracted
            // twice.
            c.erase(it);
            if (FSelectat)
                FABOObj->SetSelectedCount(FABOObj->SelectedCount() - 1);
            if (FABOObj->LastIcon() == this)
                FABOObj->SetLastIcon(nullptr);
        }
    }
}

void TQlvGraph::IncABOObjChanges()
{
    if (FABOObj && FCountsChanges)
        ++FABOObj->Changes;
}

void TQlvGraph::SetFDown(bool Value)
{
    if (Value == FDown)
        return;
    FDown = Value;
    Invalidate();
}

void TQlvGraph::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    Invalidate();
    IncABOObjChanges();
}

void TQlvGraph::SetFCommand(const String &Value)
{
    // A command and an action exclude each other: a non-empty command drops the action, and
    // SetFAction with a non-null action clears the command. An empty command leaves the action in
    // place.
    FCommand = Value;
    if (!Value.isEmpty())
        FAction = nullptr;
}

void TQlvGraph::SetFColor(TColor Value)
{
    FColor = Value;
    // Black and white get fixed greys for their edges instead of shades worked out from the colour
    // itself.
    if (Value == 0 || Value == 0xFFFFFF)
    {
        FLightColor = 0xC0C0C0;
        FDarkColor = 0x808080;
        FExtraDarkColor = 0;
        FExtraLightColor = 0xFFFFFF;
    }
    else
    {
        FDarkColor = GetDarker(Value, 15);
        FLightColor = GetLighter(Value, 15);
        FExtraDarkColor = GetDarker(Value, 5);
        FExtraLightColor = GetLighter(Value, 5);
    }
    Invalidate();
}

// Only the painted colours change here; FEnabledColor and FEnabledFontColor stay, so going from
// disabled back to enabled restores them. The styles are edited in a copy and written back once,
// which keeps bold and the rest. Disabling leaves the underline as it was.
void TQlvGraph::SetStare(TStareQlvG Value)
{
    FStare = Value;
    TFontStyles st = FFont->Style();
    switch (Value)
    {
    case stEnabled:
        SetFColor(FEnabledColor);
        FFont->SetColor(FEnabledFontColor);
        st -= fsUnderline;
        break;
    case stDisabled:
        SetFColor(clDisabled);
        FFont->SetColor(clFontDisabled);
        break;
    case stSelected:
        SetFColor(FEnabledColor);
        FFont->SetColor(FEnabledFontColor);
        st += fsUnderline;
        break;
    }
    FFont->SetStyle(st);
    Invalidate();
}

void TQlvGraph::SetResizeMode(TResizeMode Value)
{
    // Opposite edges and opposite corners share a cursor, as the arrow points both ways.
    FResizeMode = Value;
    switch (Value)
    {
    case trsNone:
        SetCursor(crDefault);
        break;
    case trsBottom:
    case trsTop:
        SetCursor(crSizeNS);
        break;
    case trsRightBottom:
    case trsLeftTop:
        SetCursor(crSizeNWSE);
        break;
    case trsRight:
    case trsLeft:
        SetCursor(crSizeWE);
        break;
    case tsrRightTop:
    case trsLeftBottom:
        SetCursor(crSizeNESW);
        break;
    case trsMove:
        SetCursor(crSizeAll);
        break;
    }
}

void TQlvGraph::SetAllowResize(bool Value)
{
    FAllowResize = Value;
    if (!Value)
        SetCursor(crDefault);
}

void TQlvGraph::SetFAction(TAction *Value)
{
    // The text follows the action only when it is empty or when one action replaces another. With
    // the text "Sales" and no action, setting the first action keeps "Sales"; setting a second,
    // different one overwrites it. The test needs the old FAction, so it must come before the
    // assignment.
    if (Value && (FText.isEmpty() || (FAction && FAction != Value)))
    {
        // With ActionByTag on a main window the name is looked up by the object's Tag, which must
        // therefore be set before the action.
        auto *mw = FABOObj ? dynamic_cast<TQlvMainWnd *>(FABOObj->Owner) : nullptr;
        if (FABOObj && FABOObj->ActionByTag && mw)
            FText = mw->GetListNameByTag(int(Tag()));
        else
            FText = Value->Caption();
    }
    FAction = Value;
    if (Value)
        FCommand.clear();
    // Called after the new action and the cleared command are in place, so the inspector reads the
    // final state.
    if (FABOObj && FABOObj->FrmActiveBrd)
        FABOObj->FrmActiveBrd->ShowActionOf(this);
    Invalidate();
}

void TQlvGraph::SetFSelectat(bool Value)
{
    // The early return keeps the board's count exact: selecting an object twice must add one, not
    // two.
    if (Value == FSelectat)
        return;
    FSelectat = Value;
    if (FABOObj)
        FABOObj->SetSelectedCount(FABOObj->SelectedCount() + (Value ? 1 : -1));
    Invalidate();
}

void TQlvGraph::FontChanged()
{
    // The canvas needs the font first, because TextWidth and TextHeight measure with the font it
    // holds.
    Canvas()->Font()->Assign(*FFont);
    if (!FWordWrap)
        SetBounds(Left(), Top(), Canvas()->TextWidth(FText), Canvas()->TextHeight(FText));
    Invalidate();
    IncABOObjChanges();
}

// ---- mouse

void TQlvGraph::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Done for either button and at any edit level, since the inspector opened by a double click
    // works on the last icon.
    if (FABOObj)
        FABOObj->SetLastIcon(this);
    if (Button == mbRight)
    {
        if (!FABOObj || FABOObj->EditLevel() == -1)
            return;
        // The menu is rebuilt at each right click and kept after Popup returns, so the old one is
        // freed here and the last one in the destructor.
        delete FPopup;
        FPopup = new TPopupMenu(nullptr);
        const char *captions[6] = {"Inspector ActiveBoard", "Selecteaza obiect ActiveBoard",
                                   "Copy proprietati",      "Paste proprietati",
                                   "Obiect ToFront",        "Obiect ToBack"};
        for (int i = 0; i < 6; ++i)
        {
            auto *m = new TMenuItem(nullptr);
            m->SetCaption(captions[i]);
            // The tag is the position in the captions array and selects the case in
            // MyPopupHandler, so the two orders must stay in step.
            m->SetTag(i);
            m->OnClick = [this](TObject *s) { MyPopupHandler(s); };
            FPopup->Items()->Add(m);
        }
        const TPoint p = ClientToScreen(TPoint(0, 0));
        FPopup->Popup(p.X + X, p.Y + Y);
        return;
    }
    if (FABOObj && FABOObj->EditLevel() >= 0)
    {
        if (FABOObj->FrmActiveBrd && FABOObj->FrmActiveBrd->Visible())
            FABOObj->FrmActiveBrd->Init(this, &FABOObj->IconsColl);
        // Shift only toggles the selection. Returning here leaves FDown false, so no drag can
        // begin from this press.
        if (Shift.Contains(ssShift))
        {
            SetFSelectat(!FSelectat);
            return;
        }
        // Pressing an object that is already selected skips this call and leaves the selection
        // alone, so a drag can carry the whole group.
        if (!FSelectat)
            FABOObj->SelectItems(0, 0, 0, 0);
    }
    // The press that belongs to a double click must not start a drag; the flag is used up once.
    if (!FDblClick)
    {
        SetFDown(true);
        // Stored in the parent's coordinates: an object at Left 100 pressed at X 20 gives 120.
        // After it has moved to 105 the same local X means 125, so distances stay right while the
        // object moves under the pointer.
        OldPoint = TPoint(Left() + X, Top() + Y);
        if (FAllowResize)
        {
            FMouseOver = true;
            // Raises the object on screen only; IndexLocal changes just through the menu. The
            // press itself counts as a change of the board, even if no move follows.
            BringToFront();
            Invalidate();
            IncABOObjChanges();
            TGraphicControl::MouseDown(Button, Shift, X, Y);
        }
    }
    FDblClick = false;
}

void TQlvGraph::MouseMove(TShiftState Shift, int X, int Y)
{
    // A board object reacts only after a press has set FMouseOver. The rubber band, which has
    // FCountsChanges false, skips this test and is always tracked.
    if (FCountsChanges && (!FAllowResize || !FMouseOver))
    {
        SetResizeMode(trsNone);
        TGraphicControl::MouseMove(Shift, X, Y);
        return;
    }
    const TPoint P(Left() + X, Top() + Y);
    const int L = Left(), T = Top(), W = Width(), H = Height();
    // The zone is looked up only before the drag starts. Looking again during it would switch the
    // mode as soon as the pointer crossed into another zone.
    if (!inResize)
    {
        struct Zone
        {
            int l, t, r, b;
            TResizeMode m;
        };
        // Each edge has a band reaching 10 pixels to both sides, and the first match wins. With L
        // 100, T 50, W 200, H 60, the point (295, 80) lies in 290..310 by 60..100 and gives
        // trsRight, while (295, 105) falls in the corner and gives trsRightBottom.
        const Zone zones[9] = {{L + 10, T + H - 10, L + W - 10, T + H + 10, trsBottom},
                               {L - 10, T - 10, L + 10, T + 10, trsLeftTop},
                               {L + W - 10, T - 10, L + W + 10, T + 10, tsrRightTop},
                               {L - 10, T + H - 10, L + 10, T + H + 10, trsLeftBottom},
                               {L + W - 10, T + H - 10, L + W + 10, T + H + 10, trsRightBottom},
                               {L + W - 10, T + 10, L + W + 10, T + H - 10, trsRight},
                               {L + 10, T - 10, L + W - 10, T + 10, trsTop},
                               {L - 10, T + 10, L + 10, T + H - 10, trsLeft},
                               {L + 10, T + 10, L + W - 10, T + H - 10, trsMove}};
        TResizeMode mode = trsNone;
        for (const Zone &z : zones)
            if (P.X >= z.l && P.X < z.r && P.Y >= z.t && P.Y < z.b)
            {
                mode = z.m;
                break;
            }
        SetResizeMode(mode);
    }
    if (FDown)
    {
        // Set before the step, so any repaint caused by the new bounds already draws the frame
        // instead of the full shape.
        inResize = true;
        DragStep(P);
    }
    TGraphicControl::MouseMove(Shift, X, Y);
}

// Works out new bounds from the pointer's travel since OldPoint, in the parent's coordinates, and
// applies them whole or not at all.
void TQlvGraph::DragStep(const TPoint &P)
{
    TWinControl *par = Parent();
    if (!par)
        return;
    const int PW = par->ClientWidth(), PH = par->ClientHeight();
    // Steps with the pointer outside the parent's client area are dropped; the right and bottom
    // limits are exclusive.
    if (P.X < 0 || P.Y < 0 || P.X >= PW || P.Y >= PH)
        return;
    const int L = Left(), T = Top(), W = Width(), H = Height();
    const TPoint O = OldPoint;
    int l = L, t = T, w = W, h = H;
    switch (FResizeMode)
    {
    // Moving shifts the position by the travel and keeps the size. With L 100, O.X 120 and P.X 125
    // the new left is 105.
    case trsMove:
        l = L + P.X - O.X;
        t = T + P.Y - O.Y;
        break;
    case trsBottom:
        h = H + P.Y - O.Y;
        break;
    case trsRightBottom:
        w = W + P.X - O.X;
        h = H + P.Y - O.Y;
        break;
    case trsRight:
        w = W + P.X - O.X;
        break;
    case tsrRightTop:
        t = P.Y;
        w = W + P.X - O.X;
        h = H - P.Y + O.Y;
        break;
    case trsTop:
        t = P.Y;
        h = H - P.Y + O.Y;
        break;
    case trsLeftTop:
        l = P.X;
        t = P.Y;
        w = W - P.X + O.X;
        h = H - P.Y + O.Y;
        break;
    case trsLeft:
        l = P.X;
        w = W - P.X + O.X;
        break;
    case trsLeftBottom:
        l = P.X;
        w = W - P.X + O.X;
        h = H + P.Y - O.Y;
        break;
    case trsNone:
        return;
    }
    // A refused step leaves OldPoint alone, so the distance adds up until a position is valid
    // again. At width 30, pulling the right edge 15 to the left would give 15 and is refused;
    // coming back to 5 gives 25 and is accepted. At the minimum of 21 the middle move zone is
    // still one pixel wide, from 10 to 11.
    if (w < 21 || h < 21 || l < 0 || t < 0 || l + w > PW || t + h > PH)
        return;
    // The board gets differences, not bounds, so that they can apply to objects of other sizes and
    // places. Setting the absolute bounds afterwards fixes where this object ends, whatever the
    // call did.
    if (FABOObj && FABOObj->SelectedCount() > 0)
        FABOObj->ReflectDims(l - L, t - T, w - W, h - H);
    SetBounds(l, t, w, h);
    OldPoint = P;
}

void TQlvGraph::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    SetFDown(false);
    if (inResize)
    {
        // Cleared before the board is told, so a repaint from here on shows the full shape again.
        inResize = false;
        if (FABOObj)
        {
            FABOObj->ReflectState();
            if (FABOObj->SelectedCount() > 0)
                FABOObj->ResetResize();
        }
    }
    if (FResizeMode != trsNone)
        SetResizeMode(trsNone);
    Invalidate();
}

void TQlvGraph::WndProc(TMessage &Message)
{
    // Leaving the object ends the drag. With FMouseOver false a board object takes the early exit
    // in MouseMove until it is pressed again.
    if (Message.Msg == CM_MOUSELEAVE && FMouseOver)
    {
        FMouseOver = false;
        inResize = false;
        SetResizeMode(trsNone);
        if (FAllowResize)
            Invalidate();
    }
    TGraphicControl::WndProc(Message);
}

void TQlvGraph::DblClick()
{
    if (FAllowResize && FABOObj)
    {
        // A visible inspector is pointed at the last icon rather than opened again.
        if (FABOObj->FrmActiveBrd && FABOObj->FrmActiveBrd->Visible())
            FABOObj->FrmActiveBrd->Init(FABOObj->LastIcon(), &FABOObj->IconsColl);
        else
            FABOObj->RunInspector();
    }
    FDblClick = true;
    TGraphicControl::DblClick();
}

void TQlvGraph::Click()
{
    // While the object can be resized its click is swallowed, so pressing it to edit does not also
    // trigger what a click would run.
    if (!FAllowResize)
        TGraphicControl::Click();
}

void TQlvGraph::MyPopupHandler(TObject *Sender)
{
    auto *m = dynamic_cast<TMenuItem *>(Sender);
    if (!m || !FABOObj)
        return;
    TABO_Obj *b = FABOObj;
    switch (m->Tag())
    {
    case 0:
        b->SetLastIcon(this);
        b->RunInspector();
        IncABOObjChanges();
        Invalidate();
        break;
    case 1:
        SetFSelectat(!FSelectat);
        b->RunInspector();
        break;
    case 2:
        // Copies only the look: size, shadow, colour, 3D, shape and font. Text, command, action
        // and position are left out, and the board is not marked as changed.
        b->Width = Width();
        b->Height = Height();
        b->TxtShadow = FIsShadow;
        b->LastColor = FEnabledColor;
        b->LastIS3D = is3D;
        b->LastShape = FShape;
        b->LastFont->Assign(*FFont);
        break;
    case 3:
        SetBounds(Left(), Top(), b->Width, b->Height);
        FIsShadow = b->TxtShadow;
        FEnabledColor = b->LastColor;
        // Storing FEnabledColor is not enough: the painted colour and its shades come from this
        // call.
        SetFColor(b->LastColor);
        is3D = b->LastIS3D;
        FShape = b->LastShape;
        FFont->Assign(*b->LastFont);
        // Kept in step with the pasted font, or the next SetStare to enabled would bring back the
        // old font colour.
        FEnabledFontColor = b->LastFont->Color();
        Invalidate();
        IncABOObjChanges();
        break;
    case 4:
        // Takes a number above the highest one so far, as To Back below takes one under the
        // lowest. With limits 3 and 0, To Front gives 4 and To Back gives -1.
        IndexLocal = ++b->MaxActionIndex;
        BringToFront();
        IncABOObjChanges();
        Invalidate();
        break;
    case 5:
        IndexLocal = --b->MinActionIndex;
        SendToBack();
        IncABOObjChanges();
        Invalidate();
        break;
    default:
        break;
    }
}

// ---- painting

void TQlvGraph::PaintResizeFrame()
{
    TCanvas *c = Canvas();
    const int W = Width(), H = Height();
    // The clear brush leaves the inside of the rectangles untouched.
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(psDot);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(0);
    // With a black pen this mode inverts what is underneath, so the frame shows on any colour, and
    // drawing it again in the same place removes it.
    c->Pen()->SetMode(pmNotXor);
    c->Rectangle(0, 0, W, H);
    c->Rectangle(1, 1, W - 1, H - 1);
    c->Rectangle(2, 2, W - 2, H - 2);
    // Put back so that later drawing on this canvas does not invert.
    c->Pen()->SetMode(pmCopy);
}

void TQlvGraph::Paint()
{
    if (inResize)
    {
        PaintResizeFrame();
        return;
    }
    TCanvas *c = Canvas();
    const int W = Width(), H = Height(), S = FShadowSz, R = FRoundSz, W2 = W / 2, H2 = H / 2;
    using P = TPoint;
    auto line = [&](int x1, int y1, int x2, int y2)
    {
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    // Sets brush and pen completely, because the frames drawn later leave a clear brush and a
    // dotted pen behind. Both get the same colour, so filled shapes show no outline.
    auto use = [&](TColor col)
    {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(col);
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(1);
        c->Pen()->SetMode(pmCopy);
        c->Pen()->SetColor(col);
    };
    if (is3D)
    {
        // The relief comes from three layers: a dark one shifted right and down by S, a light one
        // from the top left corner, and the face between them. At W 250 and S 2 these span 2..250,
        // 0..248 and 2..248, which leaves a light edge at the left and a dark one at the right.
        use(Activ ? FExtraDarkColor : FDarkColor);
        switch (FShape)
        {
        case tsRectangle:
            c->Rectangle(S, S, W, H);
            break;
        case tsRoundRect:
            c->RoundRect(S, S, W, H, R, R);
            break;
        case tsCircular:
            c->Ellipse(S, S, W, H);
            break;
        case tsLineNS:
            line(2 * S, S, 2 * S, H);
            break;
        case tsLineVE:
            line(S, 2 * S, W, 2 * S);
            break;
        case tsLineNVSE:
            line(S, S, W, H);
            break;
        case tsLineSVNE:
            line(S, H, W, S);
            break;
        case tsFrame:
            // The frame and the link shapes use a fixed offset of 2, so changing FShadowSz does
            // not affect them.
            c->Polyline({P(2, 2), P(2, H), P(W, H), P(W, 2), P(2, 2)});
            break;
        case tsLinkNS:
            c->Polyline({P(2, 2), P(W2 + 2, 2), P(W2 + 2, H), P(W, H)});
            break;
        case tsLinkSN:
            c->Polyline({P(2, H), P(W2 + 2, H), P(W2 + 2, 2), P(W, 2)});
            break;
        case tsLinkEV:
            c->Polyline({P(W, 2), P(W, H2 + 2), P(2, H2 + 2), P(2, H)});
            break;
        case tsLinkVE:
            c->Polyline({P(2, 2), P(2, H2 + 2), P(W, H2 + 2), P(W, H)});
            break;
        }
        use(Activ ? FExtraLightColor : FLightColor);
        switch (FShape)
        {
        case tsRectangle:
            c->Rectangle(0, 0, W - S, H - S);
            break;
        case tsRoundRect:
            c->RoundRect(0, 0, W - S, H - S, R, R);
            break;
        case tsCircular:
            c->Ellipse(0, 0, W - S, H - S);
            break;
        case tsLineNS:
            line(S, 0, S, H - S);
            break;
        case tsLineVE:
            line(0, S, W - S, S);
            break;
        case tsLineNVSE:
            line(0, 0, W - S, H - S);
            break;
        case tsLineSVNE:
            line(0, H - S, W - S, 0);
            break;
        case tsFrame:
            c->Polyline({P(0, 0), P(0, H - 2), P(W - 2, H - 2), P(W - 2, 0), P(0, 0)});
            break;
        case tsLinkNS:
            c->Polyline({P(0, 0), P(W2, 0), P(W2, H - 2), P(W - 2, H - 2)});
            break;
        case tsLinkSN:
            c->Polyline({P(0, H - 2), P(W2, H - 2), P(W2, 0), P(W - 2, 0)});
            break;
        case tsLinkEV:
            c->Polyline({P(W - 2, 0), P(W - 2, H2), P(0, H2), P(0, H - 2)});
            break;
        case tsLinkVE:
            c->Polyline({P(0, 0), P(0, H2), P(W - 2, H2), P(W - 2, H - 2)});
            break;
        }
    }
    use(FColor);
    // A selected flat object takes the inset face too, though no edges were drawn around it.
    if (is3D || FSelectat)
    {
        switch (FShape)
        {
        case tsRectangle:
            c->Rectangle(S, S, W - S, H - S);
            break;
        case tsRoundRect:
            c->RoundRect(S, S, W - S, H - S, R, R);
            break;
        case tsCircular:
            c->Ellipse(S, S, W - S, H - S);
            break;
        case tsLineNS:
            line(S, S, S, H);
            break;
        case tsLineVE:
            line(S, S, W, S);
            break;
        case tsLineNVSE:
            line(S, S, W, H);
            break;
        case tsLineSVNE:
            line(S, H, W, S);
            break;
        case tsFrame:
            c->Polyline({P(1, 1), P(1, H - 1), P(W - 1, H - 1), P(W - 1, 1), P(1, 1)});
            break;
        case tsLinkNS:
            c->Polyline({P(1, 1), P(W2 - 1, 1), P(W2 - 1, H - 1), P(W - 1, H - 1)});
            break;
        case tsLinkSN:
            c->Polyline({P(1, H - 1), P(W2, H - 1), P(W2, 1), P(W - 1, 1)});
            break;
        case tsLinkEV:
            c->Polyline({P(W - 1, 1), P(W - 1, H2), P(1, H2), P(1, H - 1)});
            break;
        case tsLinkVE:
            c->Polyline({P(1, 1), P(1, H2), P(W - 1, H2), P(W - 1, H - 1)});
            break;
        }
    }
    else
    {
        // Flat and not selected, the rounded shape is drawn with square corners and, like the
        // rectangle, fills the control.
        switch (FShape)
        {
        case tsRectangle:
        case tsRoundRect:
            c->Rectangle(0, 0, W, H);
            break;
        case tsCircular:
            c->Ellipse(S, S, W - S, H - S);
            break;
        case tsLineNS:
            line(S, S, S, H - S);
            break;
        case tsLineVE:
            line(S, S, W - S, S);
            break;
        case tsLineNVSE:
            line(0, 0, W - S, H - S);
            break;
        case tsLineSVNE:
            line(0, H - S, W - S, 0);
            break;
        case tsFrame:
            c->Polyline({P(0, 0), P(0, H - 1), P(W - 1, H - 1), P(W - 1, 0), P(0, 0)});
            break;
        case tsLinkNS:
            c->Polyline({P(0, 0), P(W2, 0), P(W2, H - 1), P(W - 1, H - 1)});
            break;
        case tsLinkSN:
            c->Polyline({P(0, H - 1), P(W2, H - 1), P(W2, 0), P(W - 1, 0)});
            break;
        case tsLinkEV:
            c->Polyline({P(W - 1, 0), P(W - 1, H2), P(0, H2), P(0, H - 1)});
            break;
        case tsLinkVE:
            c->Polyline({P(0, 0), P(0, H2), P(W - 1, H2), P(W - 1, H - 1)});
            break;
        }
    }
    // Drawn over the face with a clear brush. Both uses share one rectangle, so on a selected
    // object the wider red line, 0x0000FF in TColor order, goes over the lighter one.
    auto dotted = [&](TColor col, int width)
    {
        c->Brush()->SetStyle(bsClear);
        c->Pen()->SetStyle(psDot);
        c->Pen()->SetWidth(width);
        c->Pen()->SetColor(col);
        c->Rectangle(2, 2, W - 2, H - 2);
    };
    if (FAllowResize)
        dotted(FExtraLightColor, 1);
    if (FSelectat)
        dotted(0x0000FF, 2);
    if (!FText.isEmpty())
    {
        // A # in the text stands for a line break, so "Stock#list" is drawn from "Stock" and
        // "list" with a break between them. FText itself keeps the #.
        const String txt = StringReplace(FText, "#", "\r", {rfReplaceAll});
        c->Font()->Assign(*FFont);
        TRect m(0, 0, Screen->Width() / 2, 0);
        // DT_CALCRECT draws nothing and only fits the rectangle to the text. The limit is half the
        // screen's width, not the width of the object, and the font must be on the canvas already.
        c->DrawText(txt, m, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_CENTER);
        const int TextH = m.Height();
        c->Brush()->SetStyle(bsClear);
        const unsigned align = FTextAlign == taLeftJustify    ? DT_LEFT
                               : FTextAlign == taRightJustify ? DT_RIGHT
                                                              : DT_CENTER;
        // Top wins if both flags are set. With H 60 and a text height of 16 the text starts at 10
        // for top, 34 for bottom and 22 for centre; text taller than the object gets a negative
        // start when centred.
        const int top = FIsTxtTop ? 10 : FIsTxtBottom ? H - TextH - 10 : (H - TextH) / 2;
        // The shadow marks objects that have an action or a command; plain labels get none. It is
        // drawn first, one pixel right and down, in a light or mid grey chosen by the contrast of
        // the font colour.
        if (FIsShadow && (FAction || !FCommand.isEmpty()))
        {
            TRect r(1, top + 1, W + 1, H + 1);
            c->Font()->SetColor(GetContrastColor(FFont->Color()) == 0xFFFFFF ? 0xC0C0C0 : 0x808080);
            c->DrawText(txt, r, align);
        }
        // The shadow changed the canvas font's colour, so the object's own font is put back before
        // the real text.
        c->Font()->Assign(*FFont);
        TRect r(0, top, W, H);
        c->DrawText(txt, r, align);
    }
    // Comes last because it inverts the finished picture; anything painted after it would cover
    // the frame.
    if (FAllowResize && FMouseOver)
        PaintResizeFrame();
}
