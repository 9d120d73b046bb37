#pragma once
// The framework's special panels: a panel that drags its owner or form (and docks it), a painted panel with
// the designer's selection markers, a top bar that folds to a strip, and a see-through overlay panel.

#include "framework/controls/QlvCtrl32Global.h"

#include "platform/vcl/ExtCtrls.h"

#include <memory>

class TBitmap;
class TQlvTouchButton;

// Area beside the menu tree of the suite's main window, in the coordinates the move panel docks forms in.
// The main-window base installs it; without it the screen's work area is used.
// Installed by framework/utils/QlvWindows.
extern std::function<bool(TCustomForm* MainWindow, TRect& Work)> QlvMainWindowWorkRect;

class TQlvMovePanel : public TPanel
{
public:
    explicit TQlvMovePanel(TComponent* AOwner);

    bool MoveToTheLeft = false;
    bool Moved = false;
    bool Down = false;
    int StartMoving = 1000;
    TPoint Orig;
    bool AutoArange = false;
    int MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

class TQlvTitleMovePanel : public TQlvMovePanel
{
public:
    using TQlvMovePanel::TQlvMovePanel;
};

class TQlvPaintedPanel : public TPanel
{
public:
    explicit TQlvPaintedPanel(TComponent* AOwner);
    ~TQlvPaintedPanel() override;

    bool Selectat() const { return FSelectat; }
    void SetFSelectat(bool Value);

    TNotifyEvent OnPaint;
    bool VisibleInForm = false;
    bool HiddenByUser = false;
    bool CustomAdded = false;
    TObject* Original = nullptr;
    String Prefix = "Quelvar_Panel";
    // The selection markers of the run-time designer (shown around the panel while selected).
    TPanel* FSelPanels[8] = {};

protected:
    void Paint() override;
    void BoundsChanged() override;
    void WMNCHitTest(TMessage& Message);
    VCL_MESSAGE_MAP(TQlvPaintedPanel, TPanel, {WM_NCHITTEST, &TQlvPaintedPanel::WMNCHitTest})

private:
    void ShowMarkers();
    void HideMarkers();
    bool FSelectat = false;
};

class TQlvNetscapeToolbar : public TPanel
{
public:
    explicit TQlvNetscapeToolbar(TComponent* AOwner);
    ~TQlvNetscapeToolbar() override;

    void ButtonClick(TObject* Sender);
    void Hide();
    void Show();
    bool Hidden() const { return FHidden; }
    void SetHidden(bool Value);
    TQlvTouchButton* Button() const { return FButton; }
    int FullHeight() const { return FFullHeight; }

    TNotifyEvent OnShowHide;

private:
    TQlvTouchButton* FButton = nullptr;
    bool FHidden = false;
    int FFullHeight = 38;
};

class TQlvTransparentPanel : public TCustomPanel
{
public:
    explicit TQlvTransparentPanel(TComponent* AOwner);
    ~TQlvTransparentPanel() override;

    void CaptureBackground();
    void ClearBackground();
    TBitmap* Background() const { return FBackground.get(); }
    TColor GetColor(int X, int Y);
    static void ColorBlend(TCanvas* Canvas, const TRect& R, TColor Color, int Alpha);
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor Value);
    int BlendAlpha() const { return FBlendAlpha; }
    void SetBlendAlpha(int Value);
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    TNotifyEvent OnEndShow;
    TQlvModuleKind Kind = mDate;
    int BmpTop = 0;
    TColor AStartColor = 0, AEndColor = 0;
    bool UniColor = false;
    bool MainWndParent = false;

protected:
    void Paint() override;

private:
    std::unique_ptr<TBitmap> FBackground;
    TColor FBlendColor = clBlack;
    int FBlendAlpha = 0;
};
