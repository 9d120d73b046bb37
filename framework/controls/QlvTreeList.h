#pragma once
// The framework's list box of the active-control scheme, whose items the user can reorder.

#include "framework/controls/QlvActiveEdits.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>

using TQlvItemMovedEvent = std::function<void(TObject* Sender, int CurIndex, int NewIndex)>;

class TQlvActiveListBox : public TListBox
{
public:
    explicit TQlvActiveListBox(TComponent* AOwner);
    bool AllowMove() const { return FAllowMove; }
    void SetAllowMove(bool v) { FAllowMove = v; }
    TQlvActiveLabel* AssocLabel() const { return FLink.FLabel; }
    void SetLabel(TQlvActiveLabel* Label);
    void SetAssocLabel(TQlvActiveLabel* Label) { SetLabel(Label); }
    TColor LabelColor() const { return FLink.FLabelColor; }
    void SetLabelColor(TColor v) { FLink.FLabelColor = v; }
    int OldItemIndex() const { return FOldItemIndex; }
    virtual void MoveItem(int Pos);
    virtual void AddWiz();
    TNotifyEvent OnChange;
    TQlvItemMovedEvent OnItemMove;

protected:
    void Loaded() override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WndProc(TMessage& Message) override;

private:
    bool FAllowMove = false;
    TQlvLabelLink FLink;
    int FDragIndex = -1;
    int FOldItemIndex = -2;
    bool FTimerOn = false;
};
