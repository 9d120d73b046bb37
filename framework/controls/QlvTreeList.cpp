#include "framework/controls/QlvTreeList.h"

#include "framework/controls/QlvConst.h"

TQlvActiveListBox::TQlvActiveListBox(TComponent* AOwner) : TListBox(AOwner)
{
    Font()->SetHeight(-11);
    SetBorderStyle(bsNone);
}

void TQlvActiveListBox::SetLabel(TQlvActiveLabel* Label)
{
    if (FLink.FLabel)
        FLink.FLabel->RemoveFreeNotification(this);
    FLink.FLabel = Label;
    if (Label) {
        Label->FreeNotification(this);
        Label->SetFocusControl(this);
    }
}

void TQlvActiveListBox::Notification(TComponent* AComponent, TOperation Operation)
{
    TListBox::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLink.FLabel)
        FLink.FLabel = nullptr;
}

void TQlvActiveListBox::Loaded()
{
    TListBox::Loaded();
    if (BigFont && Font()->Size() == 8)
        Font()->SetSize(BigFontSize);
}

void TQlvActiveListBox::DoEnter()
{
    FLink.Enter(true);
    TListBox::DoEnter();
}

void TQlvActiveListBox::DoExit()
{
    FLink.Exit();
    AddWiz();
    TListBox::DoExit();
}

void TQlvActiveListBox::AddWiz()
{
    if (!QlvCanAddWiz(this))
        return;
    String cap;
    if (ItemIndex() >= 0 && ItemIndex() < Items()->Count())
        cap = Items()->Strings(ItemIndex());
    else
        cap = Text().isEmpty() ? Hint() : Text();
    cap.remove(QChar('&'));
    cap.remove(QChar('#'));
    QlvAddWizLine(this, QString::number(ItemIndex()), cap);
}

void TQlvActiveListBox::MoveItem(int Pos)
{
    const int n = Items()->Count();
    if (!FAllowMove || FDragIndex < 0 || Pos < 0 || FDragIndex >= n || Pos >= n)
        return;
    Items()->Move(FDragIndex, Pos);
    SetItemIndex(Pos);
    FOldItemIndex = Pos;
    if (OnItemMove)
        OnItemMove(this, FDragIndex, Pos);
    FDragIndex = Pos;
}

void TQlvActiveListBox::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    FOldItemIndex = ItemIndex();
    if (Shift.Contains(ssShift) && (Key == VK_UP || Key == VK_DOWN)) {
        const int i = ItemIndex();
        const int to = Key == VK_UP ? i - 1 : i + 1;
        if (i >= 0 && to >= 0 && to < Items()->Count()) {
            FDragIndex = i;
            MoveItem(to);
        }
        Key = 0;
        return;
    }
    const int before = ItemIndex();
    TListBox::KeyDown(Key, Shift);
    if (!Shift.Contains(ssShift) && ItemIndex() != before && OnChange)
        OnChange(this);
}

void TQlvActiveListBox::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN: {
        const int before = ItemIndex();
        FTimerOn = SetTimer(Handle(), 1, 50) != 0;
        TListBox::WndProc(m);
        FDragIndex = ItemIndex();
        if (ItemIndex() != before && OnChange)
            OnChange(this);
        return;
    }
    case WM_MOUSEMOVE:
        if (ControlState().Contains(csLButtonDown)) {
            const int i = ItemAtPos(TPoint(SmallLo(m.LParam), SmallHi(m.LParam)), true);
            if (i >= 0 && i != FDragIndex)
                MoveItem(i);
        }
        break;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (FTimerOn) {
            KillTimer(Handle(), 1);
            FTimerOn = false;
        }
        break;
    case WM_TIMER:
        if (m.WParam == 1 && ControlState().Contains(csLButtonDown)) {
            const TPoint p = ScreenToClient(Mouse_CursorPos());
            if (ItemAtPos(p, true) < 0 && ItemIndex() != FDragIndex && ItemIndex() >= 0) {
                MoveItem(ItemIndex());
                SetItemIndex(FDragIndex);
            }
        }
        break;
    default:
        break;
    }
    TListBox::WndProc(m);
}
