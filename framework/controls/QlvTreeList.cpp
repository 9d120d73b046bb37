#include "framework/controls/QlvTreeList.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColors.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"

#include <algorithm>

namespace {
constexpr TColor LineColor = 8421504; // 808080
constexpr TColor FrameWhite = 16777215;

int WizShift(TShiftState s)
{
    return (s.Contains(ssShift) ? ssQlvShift : 0) | (s.Contains(ssAlt) ? ssQlvAlt : 0) |
           (s.Contains(ssCtrl) ? ssQlvCtrl : 0);
}
} // namespace

TQlvTreeSearchHooks& QlvTreeSearchHooks()
{
    static TQlvTreeSearchHooks hooks;
    return hooks;
}

TQlvTreeView::TQlvTreeView(TComponent* aOwner) : TTreeView(aOwner)
{
    SetReadOnly(true);
    OnCustomDrawItem = [this](TCustomTreeView* s, TTreeNode* n, TCustomDrawState st, bool& d) {
        MyCustomDrawItem(s, n, st, d);
    };
    OnCustomDraw = [this](TCustomTreeView* s, const TRect& r, bool& d) { MyCustomDraw(s, r, d); };
    // a new tree has no image list of its own: the theme's bullets
    FExpandButtonSize = 1;
    if (TQlvImageSource* src = GetImageSource())
        SetImages(src->AnimatedGetImage(animBuline));
    SetShowButtons(false);
    OnGetImageIndex = [this](TObject* s, TTreeNode* n) { MyGetImageIndex(s, n); };
    OnGetSelectedIndex = [this](TObject* s, TTreeNode* n) { MyGetSelectedIndex(s, n); };
    SetHasButton(false);
}

TQlvTreeView::~TQlvTreeView()
{
    // the button is owned by the tree and goes with it
    FImplaceButton = nullptr;
}

void TQlvTreeView::MyGetImageIndex(TObject*, TTreeNode* Node)
{
    Node->SetImageIndex(Node->HasChildren() ? 0 : 1);
}

void TQlvTreeView::MyGetSelectedIndex(TObject*, TTreeNode* Node)
{
    Node->SetSelectedIndex(2);
}

void TQlvTreeView::MyCustomDraw(TCustomTreeView*, const TRect& ARect, bool& DefaultDraw)
{
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ARect);
    DefaultDraw = true;
}

TRect TQlvTreeView::NodeArea(TTreeNode* Node)
{
    TRect r = Node->DisplayRect(false);
    r.Left = r.Left - FOx + FLeftMargin + (Node->Level() - 1) * Indent();
    return r;
}

void TQlvTreeView::DrawImage(const TRect& NodeRect, int ImageIndex)
{
    TCustomImageList* il = Images();
    if (!il || ImageIndex < 0 || ImageIndex >= il->Count())
        return;
    il->Draw(Canvas(), NodeRect.Left, NodeRect.Top + (NodeRect.Height() - il->Height()) / 2, ImageIndex);
}

void TQlvTreeView::DrawLines(const TRect& ARect, TTreeNode* Node, TRect& ButtonRect)
{
    TCanvas* c = Canvas();
    const int i = Indent();
    int x = ARect.Left + i / 2 + 5;
    const int y = (ARect.Top + ARect.Bottom) / 2;
    c->Pen()->SetColor(LineColor);
    c->MoveTo(x, y);
    c->LineTo(ARect.Left + i + FExpandButtonSize, y);
    c->MoveTo(x, y);
    c->LineTo(x, ARect.Top - 1);
    TTreeNode* next = Node->GetNextVisible();
    if ((next && next->Level() == Node->Level()) || Node->getNextSibling()) {
        c->MoveTo(x, y);
        c->LineTo(x, ARect.Bottom + 1);
    }
    ButtonRect = TRect();
    if (Node->HasChildren()) {
        // arms shorter than a pixel would only leave a stray dot on the line
        const int arm = FExpandButtonSize - 2;
        if (arm > 0) {
            c->MoveTo(x - arm, y);
            c->LineTo(x + arm + 1, y);
            if (!Node->Expanded()) {
                c->MoveTo(x, y - arm);
                c->LineTo(x, y + arm + 1);
            }
        }
        ButtonRect = TRect(x - FExpandButtonSize, y - FExpandButtonSize, x + FExpandButtonSize, y + FExpandButtonSize);
    }
    for (TTreeNode* p = Node->Parent(); p; p = p->Parent()) {
        x -= i;
        if (p->getNextSibling()) {
            c->MoveTo(x, ARect.Top);
            c->LineTo(x, ARect.Bottom);
        }
    }
}

void TQlvTreeView::DrawExpandButton(const TRect& ARect, TTreeNode* Node)
{
    if (OnCustomDrawExpandButton) {
        OnCustomDrawExpandButton(ARect, Node);
        return;
    }
    TCanvas* c = Canvas();
    TRect r = ARect;
    switch (FExpandButtonStyle) {
    case ebsNormal: {
        // an odd size puts the plus on a centre pixel
        if (r.Width() % 2 == 0) {
            ++r.Right;
            ++r.Bottom;
        }
        const TColor oldColor = c->Brush()->Color();
        const TBrushStyle oldStyle = c->Brush()->Style();
        c->Brush()->SetColor(FrameWhite);
        c->FillRect(r);
        c->Brush()->SetColor(LineColor);
        c->FrameRect(r);
        const int my = (r.Top + r.Bottom) / 2, mx = (r.Left + r.Right) / 2;
        c->MoveTo(r.Left + 2, my);
        c->LineTo(r.Right - 2, my);
        if (!Node->Expanded()) {
            c->MoveTo(mx, r.Top + 2);
            c->LineTo(mx, r.Bottom - 2);
        }
        c->Brush()->SetColor(oldColor);
        c->Brush()->SetStyle(oldStyle);
        break;
    }
    case ebsBitmap: {
        int index = 0;
        if (OnGetExpandBtnImageIndex)
            OnGetExpandBtnImageIndex(Node, index);
        TCustomImageList* il = Images();
        if (il && index >= 0 && index < il->Count())
            il->Draw(c, r.Left + (r.Width() - il->Width()) / 2, r.Top + (r.Height() - il->Height()) / 2, index);
        break;
    }
    case ebsBtnFace: {
        const TColor oldColor = c->Brush()->Color();
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(r);
        DrawEdge(c, r, Node->Expanded() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        c->Brush()->SetColor(oldColor);
        break;
    }
    }
}

void TQlvTreeView::MyCustomDrawItem(TCustomTreeView*, TTreeNode* Node, TCustomDrawState, bool& DefaultDraw)
{
    DefaultDraw = false;
    TCanvas* c = Canvas();
    TRect r = NodeArea(Node);
    TRect buttonRect;
    DrawLines(r, Node, buttonRect);
    r.Left += FExpandButtonSize + Indent();
    DrawImage(r, Node->Selected() ? Node->SelectedIndex() : Node->ImageIndex());
    if (Images())
        r.Left += Images()->Width();
    const String text = Node->Text();
    if (Node->Selected() && FHasButton && FImplaceButton)
        PlaceImplaceButton(Node, r);
    if (BeforeDrawText)
        BeforeDrawText(Node);
    c->TextOut(r.Left, r.Top, text);
    const TRect textRect(r.Left, r.Top, r.Left + c->TextWidth(text), r.Top + c->TextHeight(text));
    if (AfterNodeDrawn)
        AfterNodeDrawn(Node, textRect);
    if (Node->HasChildren() && ShowButtons())
        DrawExpandButton(buttonRect, Node);
}

void TQlvTreeView::PlaceImplaceButton(TTreeNode* Node, const TRect& R)
{
    // this runs inside the tree's paint: only what changed is set, so the button's repaint does not paint the
    // tree again and again
    TQlvGlassButton* b = FImplaceButton;
    TCanvas* c = Canvas();
    const String text = Node->Text();
    const TRect bounds = Bounds(R.Left - 2, R.Top, c->TextWidth(text) + 15, R.Height());
    if (b->BoundsRect() != bounds)
        b->SetBoundsRect(bounds);
    if (b->Caption() != text)
        b->SetCaption(text);
    TFont* f = b->Font();
    if (f->Size() != c->Font()->Size())
        f->SetSize(c->Font()->Size());
    if (f->Style() != c->Font()->Style())
        f->SetStyle(c->Font()->Style());
    if (f->Color() != 255)
        f->SetColor(255);
    bool enabled = true;
    if (OnGetImplaceButtonState)
        OnGetImplaceButtonState(Node, enabled);
    if (b->Enabled() != enabled)
        b->SetEnabled(enabled);
    if (!b->Visible())
        b->Show();
}

TRect TQlvTreeView::ExpandButtonRect(TTreeNode* Node)
{
    if (!Node->HasChildren())
        return TRect();
    const TRect r = NodeArea(Node);
    const int x = r.Left + Indent() / 2 + 5, y = (r.Top + r.Bottom) / 2;
    // at least the click target of a small drawn button
    const int half = std::max(FExpandButtonSize, 4);
    return TRect(x - half, y - half, x + half + 1, y + half + 1);
}

void TQlvTreeView::SetExpandButtonSize(int v)
{
    if (v == FExpandButtonSize)
        return;
    FExpandButtonSize = v;
    Invalidate();
}

void TQlvTreeView::SetHasButton(bool v)
{
    FHasButton = v;
    if (v && !FImplaceButton) {
        FImplaceButton = new TQlvGlassButton(this);
        FImplaceButton->SetName(Name() + "_Btn");
        FImplaceButton->SetParent(this);
        FImplaceButton->SetBounds(0, 0, 15, 15);
        FImplaceButton->SetVisible(false);
        FImplaceButton->SetTipBulina(1);
        FImplaceButton->OnClick = [this](TObject* s) { ImplaceClick(s); };
    } else if (!v && FImplaceButton) {
        TQlvGlassButton* b = FImplaceButton;
        FImplaceButton = nullptr;
        delete b;
    }
}

void TQlvTreeView::HideImplaceButton()
{
    if (FImplaceButton)
        FImplaceButton->Hide();
}

void TQlvTreeView::ImplaceClick(TObject*)
{
    if (OnImplaceBtnClick)
        OnImplaceBtnClick(this);
}

void TQlvTreeView::Notification(TComponent* AComponent, TOperation Operation)
{
    TTreeView::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImplaceButton)
        FImplaceButton = nullptr;
}

void TQlvTreeView::WndProc(TMessage& m)
{
    switch (m.Msg) {
    case WM_VSCROLL:
        HideImplaceButton();
        break;
    case WM_HSCROLL: {
        const std::uint16_t code = m.WParamLo();
        TTreeView::WndProc(m);
        if (code == SB_LINELEFT || code == SB_LINERIGHT || code == SB_PAGELEFT || code == SB_PAGERIGHT) {
            FOx = ScrollPos(SB_HORZ);
            Invalidate();
        } else if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
            FOx = m.WParamHi();
            Invalidate();
        }
        return;
    }
    case WM_KEYDOWN:
        // the text search keys never reach the form's key handlers
        if (m.WParam == VK_F4 || m.WParam == VK_F5) {
            if (RecordsKeys())
                AddVKToWizBuffer(std::uint16_t(m.WParam), WizShift(KeyboardStateToShiftState()), KeysBuffer);
            auto& hooks = QlvTreeSearchHooks();
            auto& hook = m.WParam == VK_F4 ? hooks.ExecuteTree : hooks.FindTreeNext;
            if (hook)
                hook(GetParentForm(), this);
            m.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TTreeView::WndProc(m);
}

bool TQlvTreeView::RecordsKeys() const
{
    return !ComponentState().Contains(csLoading) && !ComponentState().Contains(csDesigning) && Visible() &&
           CanFocus();
}

void TQlvTreeView::KeyPress(char16_t& Key)
{
    if (RecordsKeys())
        AddCHARToWizBuffer(QChar(Key), 0, KeysBuffer);
    TTreeView::KeyPress(Key);
}

void TQlvTreeView::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (RecordsKeys())
        AddVKToWizBuffer(Key, WizShift(Shift), KeysBuffer);
    TTreeView::KeyDown(Key, Shift);
}

// In translation mode a right press opens the translation of the tree instead of the press.
void TQlvTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls) {
        QlvExecTraducere(this);
        return;
    }
    TTreeView::MouseDown(Button, Shift, X, Y);
}

void TQlvTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && !Qlv_TradControls) {
        const TColor c = QlvChooseColorCtrl(Color());
        if (c != Color())
            SetColor(c);
    }
    TTreeView::MouseUp(Button, Shift, X, Y);
}

void TQlvTreeView::MouseMove(TShiftState Shift, int X, int Y)
{
    TTreeView::MouseMove(Shift, X, Y);
}

bool TQlvTreeView::WheelStep(bool Handled, TTreeNode* Next)
{
    if (!Next)
        return Handled;
    Next->SetFocused(true);
    Next->SetSelected(true);
    // the view follows the selection instead of scrolling away from it
    return true;
}

bool TQlvTreeView::DoMouseWheelDown(TShiftState Shift, TPoint MousePos)
{
    const bool handled = TTreeView::DoMouseWheelDown(Shift, MousePos);
    return WheelStep(handled, Selected() ? Selected()->GetNextVisible() : nullptr);
}

bool TQlvTreeView::DoMouseWheelUp(TShiftState Shift, TPoint MousePos)
{
    const bool handled = TTreeView::DoMouseWheelUp(Shift, MousePos);
    return WheelStep(handled, Selected() ? Selected()->GetPrevVisible() : nullptr);
}

bool TQlvTreeView::CanExpand(TTreeNode* Node)
{
    HideImplaceButton();
    return TTreeView::CanExpand(Node);
}

void TQlvTreeView::Expand(TTreeNode* Node)
{
    TTreeView::Expand(Node);
    if (ScrollPos(SB_HORZ) == 0) {
        FOx = 0;
        Invalidate();
    }
}

void TQlvTreeView::Collapse(TTreeNode* Node)
{
    TTreeView::Collapse(Node);
    // a narrower tree may pull the horizontal position back (the bar may even vanish) without a scroll
    // message: the drawing follows it
    if (FOx != ScrollPos(SB_HORZ)) {
        FOx = ScrollPos(SB_HORZ);
        Invalidate();
    }
}

void TQlvTreeView::Delete(TTreeNode* Node)
{
    // the button belongs to the node going away; the next paint puts it beside the new selection, if any
    if (Node == Selected())
        HideImplaceButton();
    TTreeView::Delete(Node);
}

void TQlvTreeView::EnabledChanged()
{
    TTreeView::EnabledChanged();
    Font()->SetColor(Enabled() ? clBlack : LineColor);
}

void TQlvTreeView::DoExit()
{
    AddWiz();
    TTreeView::DoExit();
}

void TQlvTreeView::AddWiz()
{
    if (KeysBuffer.isEmpty())
        return;
    struct Clear { String& s; ~Clear() { s.clear(); } } clear{KeysBuffer};
    if (!QlvCanAddWiz(this))
        return;
    String hint = Hint();
    hint.remove(QChar('&'));
    hint.remove(QChar('#'));
    QlvAddWizLine(this, KeysBuffer, hint);
}

// ---------------------------------------------------------------------------------------------------------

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
            if (ItemAtPos(p, true) < 0) {
                // without moving, putting the selection back would only fight the scrolling below
                if (FAllowMove && ItemIndex() != FDragIndex && ItemIndex() >= 0) {
                    MoveItem(ItemIndex());
                    SetItemIndex(FDragIndex);
                }
                DragScroll(p);
            }
        }
        break;
    default:
        break;
    }
    TListBox::WndProc(m);
}

void TQlvActiveListBox::DragScroll(const TPoint& p)
{
    // the layer's list box does not scroll while the mouse is held outside its items: done here, one row a
    // tick, the selection going with it as a native list does
    const int n = Items()->Count();
    if (n == 0)
        return;
    if (p.Y < 0) {
        if (TopIndex() > 0) {
            SetTopIndex(TopIndex() - 1);
            SetItemIndex(TopIndex());
        }
    } else {
        SetItemIndex(std::min(n - 1, std::max(ItemIndex(), TopIndex() + VisibleRows() - 1) + 1));
    }
}
