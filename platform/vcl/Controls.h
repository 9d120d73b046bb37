#pragma once
// Controls: bounds, client area, alignment and anchors, visibility and enabling, colour and font inheritance,
// mouse and keyboard events, painting through TCanvas, and window messages by number.
//
// Every input reaches a control as a message: Perform -> WndProc -> Dispatch (the class's message map, then its
// base's) -> DefaultHandler. The typed character arrives as a WM_CHAR apart from the WM_KEYDOWN.

#include "platform/rtl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <memory>
#include <vector>

// The scroll bars that self-drawn controls paint themselves: an arrow at each end and a thumb sized by the
// page. Range is the highest position (0: nothing to scroll), Pos the current one.
struct TScrollBarParts
{
    TRect Bar, Less, More, Thumb;
};
TScrollBarParts ScrollBarParts(const TRect& Bar, bool Vertical, int Range, int Page, int Pos);
void PaintScrollBar(TCanvas* C, const TScrollBarParts& Parts, bool Vertical);
// What a left press at P asks of the bar: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBTRACK (on
// the thumb), or -1 outside the bar.
int ScrollBarHit(const TScrollBarParts& Parts, bool Vertical, const TPoint& P);

class TWinControl;
class TCustomForm;
class TPopupMenu;
namespace platform { class WinHost; class ControlAccess; }

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TShiftStateElement { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElement>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TControlStyleElement {
    csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption, csOpaque,
    csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable, csNoStdEvents,
    csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csNeedsBorderPaint, csParentBackground
};
using TControlStyle = TSet<TControlStyleElement>;
enum TControlStateElement {
    csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating, csPaintCopy,
    csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = TSet<TControlStateElement>;
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TDragMode { dmManual, dmAutomatic };

using TCursor = int;
inline constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
    crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12, crNoDrop = -13,
    crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
    crHandPoint = -21, crSizeAll = -22;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
    mrNo = 7, mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
// Runs before a control's context menu opens; Handled keeps the menu closed.
using TContextPopupEvent = std::function<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent = std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char16_t& Key)>;
using TCanResizeEvent = std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;

// Drag and drop between the layer's controls. Source in the events is the drag object the start handler
// made, else the control being dragged.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
class TDragObject : public TObject
{
public:
    ~TDragObject() override = default;
};
using TStartDragEvent = std::function<void(TObject* Sender, TDragObject*& DragObject)>;
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

class TSizeConstraints : public TPersistent
{
public:
    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    void SetMinWidth(int v) { minWidth_ = v; Changed(); }
    void SetMinHeight(int v) { minHeight_ = v; Changed(); }
    void SetMaxWidth(int v) { maxWidth_ = v; Changed(); }
    void SetMaxHeight(int v) { maxHeight_ = v; Changed(); }
    // 0 = no limit
    void Apply(int& width, int& height) const;
    TNotifyEvent OnChange;
private:
    void Changed() { if (OnChange) OnChange(this); }
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

// A class's own message handlers, looked up by number before the base class's:
//   VCL_MESSAGE_MAP(TEMain, TForm, {1025, &TEMain::TrayMessage}, {WM_TIMER, &TEMain::WMTimer})
// Inside a handler, "inherited" is Base::Dispatch(Message).
namespace platform {
template <class C>
struct MessageEntry
{
    UINT Msg;
    void (C::*Handler)(TMessage&);
};
}
#define VCL_MESSAGE_MAP(Class, Base, ...)                                                                        \
public:                                                                                                          \
    void Dispatch(TMessage& Message) override                                                                    \
    {                                                                                                            \
        static const ::platform::MessageEntry<Class> map_[] = {__VA_ARGS__};                                    \
        for (const auto& e : map_)                                                                               \
            if (e.Msg == Message.Msg) {                                                                          \
                (this->*e.Handler)(Message);                                                                     \
                return;                                                                                          \
            }                                                                                                    \
        Base::Dispatch(Message);                                                                                 \
    }

// What a window is made with; only the frame, caption, border icons and stacking bits are used
struct TCreateParams
{
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = 0;
};

class TControl : public TComponent
{
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // Parent (the windowed control that shows this one); setting it moves the control between parents
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* p);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // Client area in the control's own coordinates (0,0 at the client's top-left)
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    void SetClientSize(int w, int h);
    TPoint ClientToScreen(const TPoint& p) const;
    TPoint ScreenToClient(const TPoint& p) const;
    // Origin of the client area relative to the parent's client area
    TPoint ClientOriginInParent() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign v);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors v);
    TSizeConstraints* Constraints() { return &constraints_; }
    bool AutoSize() const { return autoSize_; }
    virtual void SetAutoSize(bool v);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible and every parent showing
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    // Enabled and every parent enabled
    bool EffectivelyEnabled() const;

    TColor Color() const { return color_; }
    void SetColor(TColor v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    TFont* Font() { return font_.get(); }
    const TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* f) { font_->Assign(f); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);

    // Caption and Text are one string
    String Caption() const { return GetText(); }
    void SetCaption(const String& v) { SetText(v); }
    String Text() const { return GetText(); }
    void SetText(const String& v);

    const String& Hint() const { return hint_; }
    void SetHint(const String& v) { hint_ = v; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool v);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor v);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* m);
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode m) { dragMode_ = m; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int v) { helpContext_ = v; }
    const String& HelpKeyword() const { return helpKeyword_; }
    void SetHelpKeyword(const String& v) { helpKeyword_ = v; }
    bool IsRightToLeft() const { return false; }

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle v) { controlStyle_ = v; }
    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState v) { controlState_ = v; }

    // Messages
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    virtual void WndProc(TMessage& Message);
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message);

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    virtual void BringToFront();
    virtual void SendToBack();
    // The control's form, or none
    TCustomForm* GetParentForm() const;

    // Docking reduced to its result: the control moves into site, aligned as asked
    enum TDragKind { dkDrag, dkDock };
    TDragKind DragKind() const { return dragKind_; }
    void SetDragKind(TDragKind k) { dragKind_ = k; }
    bool ManualDock(TWinControl* site, TControl* dropControl = nullptr, TAlign align = alNone);
    TWinControl* HostDockSite() const { return hostDockSite_; }

    // Programmatic click: runs Click() as a mouse click would
    void PerformClick() { Click(); }

    // Starts dragging this control: at once, or once the mouse moved Threshold pixels with the button held
    // (-1: 5). dmAutomatic starts one with every left press. The drop happens at the release.
    void BeginDrag(bool Immediate, int Threshold = -1);
    // Ends the drag: dropped where the mouse is (when the target accepts) or cancelled
    void EndDrag(bool Drop);
    bool Dragging() const;
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor v) { dragCursor_ = v; }
    TStartDragEvent OnStartDrag;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TContextPopupEvent OnContextPopup;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TCanResizeEvent OnCanResize;

protected:
    // Drag and drop: the start (the handler may make a drag object), a move over a possible target (Accept
    // starts true only when OnDragOver is set), the drop on an accepting target, the end on the source
    // (Target null when nothing took the drop)
    virtual void DoStartDrag(TDragObject*& DragObject);
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual void Resize();
    virtual bool CanResize(int& NewWidth, int& NewHeight);
    // AutoSize: the size the content wants; false when it has no opinion
    virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
    void AdjustSize();
    virtual String GetText() const { return text_; }
    virtual void TextChanged();
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void EnabledChanged();
    virtual void VisibleChanged();
    // The parent's client size changed: anchors move or stretch the control
    virtual void AnchorsToParent(int oldW, int oldH, int newW, int newH);
    void RequestAlign();
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Pixels changed: the backend shows the new bounds
    virtual void BoundsChanged();
    bool IsPainting() const;

    String text_;
    TWinControl* parent_ = nullptr;

private:
    friend class TWinControl;
    friend class platform::ControlAccess;
    void HandleMouse(TMessage& m, bool down, TMouseButton b, bool dbl);
    void FontObjectChanged();
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_ = {akLeft, akTop};
    TSizeConstraints constraints_;
    bool autoSize_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool copyingFont_ = false;
    String hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    TDragMode dragMode_ = dmManual;
    TCursor dragCursor_ = crDrag;
    int helpContext_ = 0;
    String helpKeyword_;
    TControlStyle controlStyle_ = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState controlState_;
    bool inSetBounds_ = false;
    TDragKind dragKind_ = dkDrag;
    TWinControl* hostDockSite_ = nullptr;
};

// A control without a window of its own: it paints on its parent
class TGraphicControl : public TControl
{
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    TCanvas* Canvas() { return canvas_.get(); }
protected:
    virtual void Paint() {}
    void DefaultHandler(TMessage& Message) override;
private:
    std::unique_ptr<TCanvas> canvas_;
};

// A control with a window: it holds child controls, takes the focus, gets keys
class TWinControl : public TControl
{
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != 0; }
    void HandleNeeded() {}
    // Rebuilding the window is reduced to a repaint: style changes apply at once
    void RecreateWnd();
    static TWinControl* FindControl(HWND h);

    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(std::size_t(index)); }
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    bool ContainsControl(const TControl* c) const;
    // The child control at p (client coordinates); allowDisabled also finds disabled ones
    TControl* ControlAtPos(const TPoint& p, bool allowDisabled, bool allowWinControls = false) const;
    // Every message to every child (recursively for windowed children)
    void Broadcast(TMessage& Message);
    void NotifyControls(UINT msg);

    int TabOrder() const;
    void SetTabOrder(int v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);
    // The bevels of a windowed control (bkNone: none; the edits draw them in place of their border) and the
    // 3-D look (off: a flat border)
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut v) { bevelInner_ = v; Invalidate(); }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v) { bevelOuter_ = v; Invalidate(); }
    TBevelKind BevelKind() const { return bevelKind_; }
    void SetBevelKind(TBevelKind v) { bevelKind_ = v; Invalidate(); }
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool v) { ctl3D_ = v; Invalidate(); }
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Focused() const;
    // Children in tab order
    std::vector<TWinControl*> GetTabOrderList() const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v);
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool v) { doubleBuffered_ = v; }
    bool DockSite() const { return dockSite_; }
    void SetDockSite(bool v) { dockSite_ = v; }
    bool ParentBackground() const { return parentBackground_; }
    void SetParentBackground(bool v) { parentBackground_ = v; Invalidate(); }
    TRect ClientRect() const override;

    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    void Realign();
    bool AlignDisabled() const { return alignDisabled_ > 0; }

    void Invalidate() override;
    // The focus came or went: marks for painting what shows it (the base: the whole control)
    virtual void InvalidateFocus() { Invalidate(); }
    void Update() override;
    void Repaint() override;
    void BringToFront() override;
    void SendToBack() override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;
    void SetParent(TWinControl* p) override;

    // Backend
    platform::WinHost* Host() const { return host_; }

protected:
    virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char16_t& Key);
    // The form (with KeyPreview) and the control's own handlers; false when the key was consumed
    bool DoKeyDown(std::uint16_t& Key, TShiftState Shift);
    bool DoKeyPress(char16_t& Key);
    bool DoKeyUp(std::uint16_t& Key, TShiftState Shift);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    // The part of the client area that aligned children share (panels take off their bevels)
    virtual void AdjustClientRect(TRect& Rect);
    // Painting: the background (WM_ERASEBKGND), then PaintWindow, then the graphic children
    virtual void PaintWindow(TCanvas* canvas) {}
    void PaintControls(TCanvas* canvas);
    // Native inner text: the character after every key handler let it through
    virtual void DefaultKeyChar(char16_t ch) {}
    void DefaultHandler(TMessage& Message) override;
    void BoundsChanged() override;
    void ColorChanged() override;
    void FontChanged() override;
    void TextChanged() override;
    // The window's style bits; a form applies them to its window when it is shown
    virtual void CreateParams(TCreateParams& Params);
    // Native controls take the focus when clicked (panels do not)
    bool takesFocusOnClick_ = false;

private:
    friend class TControl;
    friend class platform::ControlAccess;
    friend class platform::WinHost;
    void AlignChildren();
    void PaintHandler(TMessage& m);
    std::vector<TControl*> controls_;
    platform::WinHost* host_ = nullptr;
    HWND handle_ = 0;
    bool tabStop_ = false;
    TBevelCut bevelInner_ = bvRaised, bevelOuter_ = bvLowered;
    TBevelKind bevelKind_ = bkNone;
    bool ctl3D_ = true;
    int tabOrderHint_ = -1;
    std::vector<TWinControl*> tabList_;
    int borderWidth_ = 0;
    bool doubleBuffered_ = false;
    bool parentBackground_ = false;
    bool dockSite_ = false;
    int alignDisabled_ = 0;
    bool aligning_ = false;
    int lastClientW_ = -1, lastClientH_ = -1;
};

// A windowed control that paints itself
class TCustomControl : public TWinControl
{
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;
    TCanvas* Canvas() { return canvas_.get(); }
protected:
    virtual void Paint() {}
    void PaintWindow(TCanvas* canvas) override;
private:
    std::unique_ptr<TCanvas> canvas_;
};

// A control that arranges nothing of its own; base of the group boxes and of scroll boxes
class TCustomGroupBox : public TCustomControl
{
public:
    explicit TCustomGroupBox(TComponent* AOwner);
protected:
    void Paint() override;
};

// Mouse capture of the layer: the control that gets mouse messages until the button is released
TControl* GetCaptureControl();
void SetCaptureControl(TControl* c);
// Current state of the keys and of the mouse position, as the layer saw them last
TShiftState KeyboardStateToShiftState();
TPoint Mouse_CursorPos();
