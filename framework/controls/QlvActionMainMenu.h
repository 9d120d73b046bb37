#pragma once
// The main windows' menu bar: the platform's action menu bar, its top-level buttons, drop-downs and items,
// coloured from the design theme of the window's module, with a flat selection band, a check square, a
// chevron on the selected item and separators in a colour derived from the item's.

#include "framework/controls/QlvCtrl32Global.h"

#include "platform/vcl/ActnMenus.h"

class TQlvActionMainMenuBar : public TActionMainMenuBar
{
public:
    // Kind: the module of an owning main window, otherwise data
    explicit TQlvActionMainMenuBar(TComponent *AOwner);
    void WndProc(TMessage &Message) override;

    TQlvModuleKind Kind = mDate;
    TColor OldColor = 0; // kept for layouts that store it

protected:
    TCustomPopupClass GetPopupClass() override;
    TCustomActionControlClass GetControlClass(TActionClientItem *Item) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

class TQlvCustomMenuButton : public TCustomMenuButton
{
public:
    explicit TQlvCustomMenuButton(TComponent *AOwner);

    TColor FMenuTrackingColor;
    TQlvModuleKind Kind = mDate;

protected:
    void DrawText(TRect &ARect, unsigned &Flags, String Text) override;
    void DrawFrame(const TRect &ARect, bool Down) override;
};

class TQlvCustomActionPopupMenu : public TCustomActionPopupMenu
{
public:
    explicit TQlvCustomActionPopupMenu(TComponent *AOwner);

    TQlvModuleKind Kind = mDate;

protected:
    void NCPaint(TCanvas *Canvas) override;
    TCustomActionControlClass GetControlClass(TActionClientItem *Item) override;
};

class TQlvMenuItem : public TStandardMenuItem
{
public:
    explicit TQlvMenuItem(TComponent *AOwner);

    TColor fSepColor = 0;
    TQlvModuleKind Kind = mDate;

protected:
    void Paint() override;
    void DrawGlyph(const TPoint &Location) override;
    void DrawBackground(TRect &PaintRect) override;
    void DrawText(TRect &ARect, unsigned &Flags, String Text) override;
    void DrawSeparator(const TColor ShadowColor, const TColor HighlightColor) override;
    void DrawEdge(TEdgeBorders Edges) override;
};
