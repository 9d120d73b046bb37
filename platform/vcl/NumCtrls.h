#pragma once
// Number entry: the track bar (a thumb on a channel with tick marks, drawn by the layer) and the spin edit
// (an edit of a whole number with up and down buttons). Both keep the value within their limits and run
// OnChange whenever the value changes, also when the program sets it.

#include "platform/vcl/StdCtrls.h"

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

class TTrackBar : public TCustomControl
{
public:
    explicit TTrackBar(TComponent* AOwner);
    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    void SetParams(int position, int min, int max);
    int Position() const { return position_; }
    void SetPosition(int v);
    int Frequency() const { return frequency_; }
    void SetFrequency(int v) { frequency_ = std::max(1, v); Invalidate(); }
    int LineSize() const { return lineSize_; }
    void SetLineSize(int v) { lineSize_ = v; }
    int PageSize() const { return pageSize_; }
    void SetPageSize(int v) { pageSize_ = v; }
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation v);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle v) { tickStyle_ = v; Invalidate(); }
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark v) { tickMarks_ = v; Invalidate(); }
    // Geometry, in client coordinates: the channel and the thumb at the current position
    TRect ChannelRect() const;
    TRect ThumbRect() const;
    TNotifyEvent OnChange;
protected:
    virtual void Changed();
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DefaultHandler(TMessage& Message) override;
private:
    int PositionAt(int X, int Y) const;
    int min_ = 0, max_ = 10, position_ = 0;
    int frequency_ = 1, lineSize_ = 1, pageSize_ = 2;
    TTrackBarOrientation orientation_ = trHorizontal;
    TTickStyle tickStyle_ = tsAuto;
    TTickMark tickMarks_ = tmBottomRight;
    bool dragging_ = false;
};

class TSpinButton;

// Value reads the text; a text that is no number reads as MinValue. With MinValue equal to MaxValue there is
// no limit. Only digits and a leading minus can be typed.
class TSpinEdit : public TCustomEdit
{
public:
    explicit TSpinEdit(TComponent* AOwner);
    int Value() const;
    void SetValue(int v);
    int MinValue() const { return minValue_; }
    void SetMinValue(int v) { minValue_ = v; SetValue(Value()); }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int v) { maxValue_ = v; SetValue(Value()); }
    int Increment() const { return increment_; }
    void SetIncrement(int v) { increment_ = v; }
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool v) { editorEnabled_ = v; }
    TSpinButton* Button() const { return button_; }
    // One step up or down, as the buttons and the arrow keys do
    void Up();
    void Down();
protected:
    int CheckValue(int v) const;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void KeyPress(char16_t& Key) override;
    void DoExit() override;
    void BoundsChanged() override;
private:
    TSpinButton* button_ = nullptr;
    int minValue_ = 0, maxValue_ = 0, increment_ = 1;
    bool editorEnabled_ = true;
};

// The two arrows at the right of a spin edit: a press on the upper half steps up, on the lower half down
class TSpinButton : public TCustomControl
{
public:
    explicit TSpinButton(TComponent* AOwner);
    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;
protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};
