/*
 * Declares the button's settings, its event overrides and two layers of state: down_ outlasts a
 * click within a group, while state_ follows the current press and the enabled flag. Setters that
 * change the look repaint at once, whereas the group index and AllowAllUp are only stored and take
 * effect when SetDown next runs.
 */
#pragma once
// The speed button: a button without a window, with a glyph; buttons of one GroupIndex stay down one at a time.

#include "platform/vcl/Controls.h"

#include <memory>

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// bsDown is a press in progress; bsExclusive is a button latched down.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl
{
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v) { groupIndex_ = v; }
    bool Down() const { return down_; }
    void SetDown(bool v);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; Invalidate(); }
    TBitmap* Glyph() { return glyph_.get(); }
    void SetGlyph(const TBitmap* b);
    int NumGlyphs() const { return numGlyphs_; }
    // The lower limit keeps Paint's division of the glyph width from dividing by zero, and four is
    // the number of states it has pictures for.
    void SetNumGlyphs(int v) { numGlyphs_ = std::clamp(v, 1, 4); Invalidate(); }
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout v) { layout_ = v; Invalidate(); }
    int Margin() const { return margin_; }
    void SetMargin(int v) { margin_ = v; Invalidate(); }
    int Spacing() const { return spacing_; }
    void SetSpacing(int v) { spacing_ = v; Invalidate(); }
    // Pressed (mouse held) or down
    TButtonState State() const { return state_; }
    void Click() override;
protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DefaultHandler(TMessage& Message) override;
    bool mouseInControl_ = false;
private:
    void UpdateExclusive();
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool dragging_ = false;
    std::unique_ptr<TBitmap> glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    // Negative means centred; otherwise it is the distance from the left or top edge to the first
    // item.
    int margin_ = -1;
    int spacing_ = 4;
    TButtonState state_ = bsUp;
};
