/*
 * Keeps a check state and an enabled flag for each list item in states_, a vector parallel to the
 * item strings. A change of the strings runs ItemsChanged, which rebuilds the vector before the
 * list box's own handler sees the change. Mouse and space bar go through Toggle, which steps the
 * state and raises the event, while SetState and CheckAll change states without it. DrawItem
 * paints the box and leaves the text to the base class.
 */
#include "platform/vcl/CheckLst.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>

TCheckListBox::TCheckListBox(TComponent *AOwner) : TCustomListBox(AOwner)
{
    // the list box keeps its own change handler; the states follow the items before it runs
    listChanged_ = Items()->OnChange;
    Items()->OnChange = [this](TObject *Sender)
    {
        ItemsChanged();
        if (listChanged_)
            listChanged_(Sender);
    };
}

// The handler captures this and writes states_, which is gone before the base class is destroyed,
// so it is unhooked first.
TCheckListBox::~TCheckListBox()
{
    Items()->OnChange = nullptr;
}

void TCheckListBox::ItemsChanged()
{
    // The strings tell no place of an insertion or a deletion: states are matched to the items by text in
    // order, so an item keeps its state when others come or go around it.
    const int n = Items()->Count();
    std::vector<ItemState> next;
    next.resize(std::size_t(n));
    // The search only moves forward, so equal texts pair up in order. With A, B, C stored and A,
    // X, B, C now listed, X finds no match and gets the defaults, while B and C keep theirs.
    std::size_t j = 0;
    for (int i = 0; i < n; ++i)
    {
        ItemState &item = next[std::size_t(i)];
        item.text = Items()->Strings(i);
        std::size_t k = j;
        while (k < states_.size() && states_[k].text != item.text)
            ++k;
        if (k >= states_.size() && j < states_.size() && n == int(states_.size()))
            k = j; // the same count: an item renamed in place keeps its state
        if (k < states_.size())
        {
            item.state = states_[k].state;
            item.enabled = states_[k].enabled;
            j = k + 1;
        }
    }
    states_ = std::move(next);
}

void TCheckListBox::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= int(states_.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

TCheckBoxState TCheckListBox::State(int Index) const
{
    CheckIndex(Index);
    return states_[std::size_t(Index)].state;
}

void TCheckListBox::SetState(int Index, TCheckBoxState v)
{
    CheckIndex(Index);
    if (states_[std::size_t(Index)].state == v)
        return;
    states_[std::size_t(Index)].state = v;
    Invalidate();
}

bool TCheckListBox::ItemEnabled(int Index) const
{
    CheckIndex(Index);
    return states_[std::size_t(Index)].enabled;
}

void TCheckListBox::SetItemEnabled(int Index, bool v)
{
    CheckIndex(Index);
    states_[std::size_t(Index)].enabled = v;
    Invalidate();
}

void TCheckListBox::CheckAll(TCheckBoxState v, bool AllowGrayed, bool AllowDisabled)
{
    for (auto &s : states_)
        if ((AllowDisabled || s.enabled) && (AllowGrayed || s.state != cbGrayed))
            s.state = v;
    Invalidate();
}

// The index is not checked here; callers pass an existing item. The state changes before
// ClickCheck, so the handler reads the new one. A disabled item neither changes nor raises the
// event.
void TCheckListBox::Toggle(int Index)
{
    ItemState &s = states_[std::size_t(Index)];
    if (!s.enabled)
        return;
    switch (s.state)
    {
    case cbUnchecked:
        s.state = cbChecked;
        break;
    case cbChecked:
        s.state = allowGrayed_ ? cbGrayed : cbUnchecked;
        break;
    case cbGrayed:
        s.state = cbUnchecked;
        break;
    }
    Invalidate();
    ClickCheck();
}

void TCheckListBox::ClickCheck()
{
    if (OnClickCheck)
        OnClickCheck(this);
}

void TCheckListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State)
{
    TCanvas *c = Canvas();
    const ItemState &s = states_[std::size_t(Index)];
    // the box sits on the list's colour; only the text shows the selection
    const TColor textBrush = c->Brush()->Color();
    const TColor textColor = c->Font()->Color();
    TRect box(Rect.Left, Rect.Top, Rect.Left + CheckWidth, Rect.Bottom);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(box);
    // The box is at most 13 pixels and centred: in a row 20 high it starts (20 - 13) / 2 = 3
    // pixels down.
    const int size = std::min(13, Rect.Height());
    const TRect r(box.Left + 2, box.Top + (box.Height() - size) / 2, box.Left + 2 + size,
                  box.Top + (box.Height() - size) / 2 + size);
    c->Brush()->SetColor(s.enabled ? clWindow : clBtnFace);
    c->FillRect(r);
    c->Brush()->SetColor(flat_ ? clBtnShadow : clBlack);
    c->FrameRect(r);
    if (s.state != cbUnchecked)
    {
        // a tick of two strokes, grey when grayed
        c->Brush()->SetColor(s.state == cbGrayed || !s.enabled ? clGrayText : clWindowText);
        const int x = r.Left + 3, y = r.Top + 5;
        for (int i = 0; i < 3; ++i)
            c->FillRect(TRect(x + i, y + i, x + i + 1, y + i + 3));
        for (int i = 0; i < 4; ++i)
            c->FillRect(TRect(x + 3 + i, y + 1 - i, x + 4 + i, y + 4 - i));
    }
    // Back to the caller's brush, so the text part shows the selection colour the list chose.
    c->Brush()->SetColor(textBrush);
    c->Font()->SetColor(s.enabled ? textColor : clGrayText);
    TRect text = Rect;
    text.Left += CheckWidth;
    TCustomListBox::DrawItem(Index, text, State);
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The second press of a double click does not toggle again.
    if (Button == mbLeft && !Shift.Contains(ssDouble))
    {
        const int i = ItemAtPos(TPoint(X, Y), true);
        if (i >= 0 && X - ItemRect(i).Left < CheckWidth)
            Toggle(i);
    }
    TCustomListBox::MouseDown(Button, Shift, X, Y);
}

void TCheckListBox::KeyPress(char16_t &Key)
{
    // The base class goes first; if it clears or changes the key, no toggle follows.
    TCustomListBox::KeyPress(Key);
    if (Key == u' ' && ItemIndex() >= 0)
    {
        Toggle(ItemIndex());
        Key = 0;
    }
}
