/*
 * Declares ready-made controls built on the base control classes: containers, drawn graphics, a
 * draggable divider, a timer and a group of radio buttons. Setters that affect the look store the
 * value and then ask for a repaint or a new layout. Classes that own a picture, pen, brush or item
 * list listen to its OnChange, so callers may edit it through the returned pointer and the control
 * follows. TPanel and TRadioGroup add nothing to their custom base classes but a name.
 */
#pragma once
// Panels, images, shapes, bevels, splitters, paint boxes and timers.

#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

class TCustomPanel : public TCustomControl
{
public:
    explicit TCustomPanel(TComponent* AOwner);
    TBevelCut BevelInner() const { return bevelInner_; }
    // Bevels and the border change the area left for children, which AdjustClientRect computes, so
    // their setters call Realign as well as Invalidate. The caption setters need just the repaint.
    void SetBevelInner(TBevelCut v) { bevelInner_ = v; Realign(); Invalidate(); }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut v) { bevelOuter_ = v; Realign(); Invalidate(); }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int v) { bevelWidth_ = v; Realign(); Invalidate(); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v) { borderStyle_ = v; Realign(); Invalidate(); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v) { alignment_ = v; Invalidate(); }
    TVerticalAlignment VerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(TVerticalAlignment v) { verticalAlignment_ = v; Invalidate(); }
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool v) { showCaption_ = v; Invalidate(); }
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool v) { fullRepaint_ = v; }
protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) override;
private:
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = bsNone;
    TAlignment alignment_ = taCenter;
    TVerticalAlignment verticalAlignment_ = taVerticalCenter;
    bool showCaption_ = true;
    bool fullRepaint_ = true;
};
class TPanel : public TCustomPanel { public: using TCustomPanel::TCustomPanel; };

class TPicture;
// Shows a picture it owns, at its own size, stretched, or scaled to fit. Picture and control stay
// in step through PictureChanged.
class TImage : public TGraphicControl
{
public:
    explicit TImage(TComponent* AOwner);
    // Defined in the .cpp, so code that includes this header does not need the full TPicture to
    // destroy the unique_ptr.
    ~TImage() override;
    // The image keeps ownership; the pointer must not be deleted and is valid as long as the
    // control.
    TPicture* Picture() { return picture_.get(); }
    // Assigns into the picture the control already has and does not take over p.
    void SetPicture(const TPicture* p);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v) { stretch_ = v; Invalidate(); }
    bool Center() const { return center_; }
    void SetCenter(bool v) { center_ = v; Invalidate(); }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool v) { proportional_ = v; Invalidate(); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    // The bitmap's canvas (the picture becomes a bitmap of the control's size when empty)
    TCanvas* Canvas();
protected:
    void Paint() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    // The picture's place in client coordinates. Without scaling it can be larger than the
    // control, and center_ then gives it negative offsets.
    TRect DestRect() const;
private:
    void PictureChanged();
    std::unique_ptr<TPicture> picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool transparent_ = false;
};

// stSquare, stRoundSquare and stCircle use the shorter side of the control; the other three fill
// it.
enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
class TShape : public TGraphicControl
{
public:
    explicit TShape(TComponent* AOwner);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType v) { shape_ = v; Invalidate(); }
    // Points to a member, so it lives as long as the shape. Changes made through it repaint the
    // shape by way of the handler set in the constructor.
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
protected:
    void Paint() override;
private:
    TShapeType shape_ = stRectangle;
    TPen pen_;
    TBrush brush_;
};

// bsSpacer takes up room in a layout and paints nothing.
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
class TBevel : public TGraphicControl
{
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape v) { shape_ = v; Invalidate(); }
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle v) { style_ = v; Invalidate(); }
protected:
    void Paint() override;
private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// Drawn by its OnPaint handler
class TPaintBox : public TGraphicControl
{
public:
    explicit TPaintBox(TComponent* AOwner);
    TNotifyEvent OnPaint;
protected:
    void Paint() override;
};

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
using TCanResizeSplitterEvent = std::function<void(TObject* Sender, int& NewSize, bool& Accept)>;
// Dragging it resizes the aligned control before it (on the same side)
class TSplitter : public TGraphicControl
{
public:
    explicit TSplitter(TComponent* AOwner);
    int MinSize() const { return minSize_; }
    // Takes effect from the next mouse move; the control's present size is not changed.
    void SetMinSize(int v) { minSize_ = v; }
    TResizeStyle ResizeStyle() const { return resizeStyle_; }
    void SetResizeStyle(TResizeStyle v) { resizeStyle_ = v; }
    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool v) { autoSnap_ = v; }
    // The control it resizes, found when the drag starts
    TControl* FindResizeControl() const;
    // Called once when the left button ends a drag that had found a control, even if its size did
    // not change.
    TNotifyEvent OnMoved;
    // Called on each move of a drag, after the minimum has been applied. The handler may change
    // NewSize, which is then used as it stands, and setting Accept to false skips this step but
    // not the drag.
    TCanResizeSplitterEvent OnCanResize;
protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
private:
    int minSize_ = 30;
    TResizeStyle resizeStyle_ = rsUpdate;
    bool autoSnap_ = true;
    // Non-null while a drag is going on; MouseMove and MouseUp do nothing of their own without it.
    TControl* control_ = nullptr;
    TPoint downPos_;
    // Width or height of control_ at MouseDown, depending on the alignment.
    int startSize_ = 0;
};

// Ticks run on the user-interface thread; the interval counts from when the timer was (re)enabled
class TTimer : public TComponent
{
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT v);
    TNotifyEvent OnTimer;
protected:
    // Runs on each tick and calls OnTimer. An override that does not call this version silences
    // the event.
    virtual void Timer();
private:
    void Restart();
    bool enabled_ = true;
    UINT interval_ = 1000;
    // Registration in platform::TimerService; 0 means nothing is registered.
    int id_ = 0;
};

// A group of radio buttons made from Items; ItemIndex is the checked one (-1: none)
class TCustomRadioGroup : public TGroupBox
{
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;
    TStrings* Items() { return items_.get(); }
    void SetItems(const TStrings* s) { items_->Assign(s); }
    int ItemIndex() const { return itemIndex_; }
    // Values outside the list select nothing. A real change calls Click(), except during loading.
    void SetItemIndex(int v);
    int Columns() const { return columns_; }
    // Limited to 1 to 16.
    void SetColumns(int v);
    // The radio button of item i (the group owns them)
    TRadioButton* Buttons(int i) const { return buttons_.at(std::size_t(i)); }
protected:
    void Resize() override;
    void Loaded() override;
    void EnabledChanged() override;
private:
    void UpdateButtons();
    void ArrangeButtons();
    std::unique_ptr<TStringList> items_;
    // Entry i belongs to item i. The vector does not own the buttons: they are created with the
    // group as their owner.
    std::vector<TRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    // Set while this class changes the checks itself, so that the buttons' OnClick handlers do not
    // treat it as a choice.
    bool updating_ = false;
};
class TRadioGroup : public TCustomRadioGroup { public: using TCustomRadioGroup::TCustomRadioGroup; };
