#pragma once
// The check-list box: a list box with a check box before every item. A click on the box (or the space bar on
// the current item) moves the item to its next state and runs OnClickCheck.

#include "platform/vcl/StdCtrls.h"

#include <vector>

class TCheckListBox : public TCustomListBox
{
public:
    explicit TCheckListBox(TComponent *AOwner);
    ~TCheckListBox() override;
    // Out of range: EListError
    bool Checked(int Index) const { return State(Index) == cbChecked; }
    void SetChecked(int Index, bool v) { SetState(Index, v ? cbChecked : cbUnchecked); }
    TCheckBoxState State(int Index) const;
    void SetState(int Index, TCheckBoxState v);
    bool ItemEnabled(int Index) const;
    void SetItemEnabled(int Index, bool v);
    // With AllowGrayed a click goes unchecked, checked, grayed
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool v) { allowGrayed_ = v; }
    bool Flat() const { return flat_; }
    void SetFlat(bool v)
    {
        flat_ = v;
        Invalidate();
    }
    void CheckAll(TCheckBoxState v, bool AllowGrayed = true, bool AllowDisabled = true);
    // Width of the check box column
    static constexpr int CheckWidth = 16;

    TNotifyEvent OnClickCheck;

protected:
    virtual void ClickCheck();
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyPress(char16_t &Key) override;

private:
    struct ItemState
    {
        String text;
        TCheckBoxState state = cbUnchecked;
        bool enabled = true;
    };
    void ItemsChanged();
    void Toggle(int Index);
    void CheckIndex(int Index) const;
    std::vector<ItemState> states_;
    TNotifyEvent listChanged_;
    bool allowGrayed_ = false;
    bool flat_ = true;
};
