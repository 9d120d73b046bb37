#pragma once
// The framework's tree, which draws its nodes itself (lines, expand buttons, bullet images, an in-place button
// beside the selected node), and the list box of the active-control scheme, whose items the user can reorder.

#include "framework/controls/QlvActiveEdits.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>

class TQlvGlassButton;
class TQlvTreeView;

enum TExpandButtonStyle { ebsNormal, ebsBitmap, ebsBtnFace };

using TGetImplaceButtonState = std::function<void(TTreeNode* Node, bool& BtnEnabled)>;
using TOnGetExpandBtnImageIndex = std::function<void(TTreeNode* Node, int& ImageIndex)>;
using TCustomDrawExpandButton = std::function<void(const TRect& aRect, TTreeNode* Node)>;
using TAfterNodeDrawn = std::function<void(TTreeNode* Node, const TRect& Rect)>;
using TBeforeDrawText = std::function<void(TTreeNode* Node)>;

// The text search over a tree's nodes (F4 opens it, F5 finds the next match) belongs to the find-text dialog;
// Parent is the tree's form. Unset: the keys do nothing.
struct TQlvTreeSearchHooks
{
    // Installed by framework/grids/FindText (FindTextInstall).
    std::function<void(TComponent* Parent, TQlvTreeView* Tree)> ExecuteTree;
    // Installed by framework/grids/FindText (FindTextInstall).
    std::function<void(TComponent* Parent, TQlvTreeView* Tree)> FindTreeNext;
};
TQlvTreeSearchHooks& QlvTreeSearchHooks();

class TQlvTreeView : public TTreeView
{
public:
    explicit TQlvTreeView(TComponent* aOwner);
    ~TQlvTreeView() override;

    void DrawImage(const TRect& NodeRect, int ImageIndex);
    // Lines of one row; ButtonRect gets the square of the expand button (empty without children)
    void DrawLines(const TRect& ARect, TTreeNode* Node, TRect& ButtonRect);
    void DrawExpandButton(const TRect& ARect, TTreeNode* Node);
    void MyCustomDrawItem(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw);
    void MyCustomDraw(TCustomTreeView* Sender, const TRect& ARect, bool& DefaultDraw);
    void MyGetImageIndex(TObject* Sender, TTreeNode* Node);
    void MyGetSelectedIndex(TObject* Sender, TTreeNode* Node);
    void ImplaceClick(TObject* Sender);
    void AddWiz();

    int Ox() const { return FOx; }
    void SetOx(int v) { FOx = v; }
    int LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(int v) { FLeftMargin = v; Invalidate(); }
    int ExpandButtonSize() const { return FExpandButtonSize; }
    void SetExpandButtonSize(int v);
    bool HasButton() const { return FHasButton; }
    void SetHasButton(bool v);
    TQlvGlassButton* ImplaceButton() const { return FImplaceButton; }
    TExpandButtonStyle ExpandButtonStyle() const { return FExpandButtonStyle; }
    void SetExpandButtonStyle(TExpandButtonStyle v) { FExpandButtonStyle = v; Invalidate(); }
    TColor DisableColor() const { return FDisableColor; }
    void SetDisableColor(TColor v) { FDisableColor = v; }

    TGetImplaceButtonState OnGetImplaceButtonState;
    TOnGetExpandBtnImageIndex OnGetExpandBtnImageIndex;
    TNotifyEvent OnImplaceBtnClick;
    TCustomDrawExpandButton OnCustomDrawExpandButton;
    TAfterNodeDrawn AfterNodeDrawn;
    TBeforeDrawText BeforeDrawText;

    // Keys typed since the tree got the focus, in test-script notation
    String KeysBuffer;
    TColor OldColor = 0;

protected:
    void WndProc(TMessage& Message) override;
    void KeyPress(char16_t& Key) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DoExit() override;
    void EnabledChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool CanExpand(TTreeNode* Node) override;
    void Expand(TTreeNode* Node) override;
    void Collapse(TTreeNode* Node) override;
    void Delete(TTreeNode* Node) override;
    // Clicks toggle a node on the button this tree draws, not on the layer's
    TRect ExpandButtonRect(TTreeNode* Node) override;

private:
    // Where the row of Node starts once offset, margin and level are applied
    TRect NodeArea(TTreeNode* Node);
    bool RecordsKeys() const;
    // The wheel moves the selection to Next when there is one
    bool WheelStep(bool Handled, TTreeNode* Next);
    void HideImplaceButton();
    void PlaceImplaceButton(TTreeNode* Node, const TRect& R);
    TColor FDisableColor = 0;
    int FOx = 0;
    int FLeftMargin = 0;
    int FExpandButtonSize = 1;
    TQlvGlassButton* FImplaceButton = nullptr;
    bool FHasButton = false;
    TExpandButtonStyle FExpandButtonStyle = ebsNormal;
};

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
    void DragScroll(const TPoint& p);
    bool FAllowMove = false;
    TQlvLabelLink FLink;
    int FDragIndex = -1;
    int FOldItemIndex = -2;
    bool FTimerOn = false;
};
