/*
 * Declares the drawn and the native-backed controls over a shared scheme: a TCustom class holds
 * the state and the behaviour, and a published class such as TLabel or TEdit only inherits its
 * constructors. Inline setters store a value and, where the look depends on it, ask for a repaint;
 * setters defined elsewhere have more to do than that. Input and notifications arrive through the
 * overridden DefaultHandler, Paint, PaintWindow and Changed methods. Edit, memo and combo box each
 * own a peer object that is only forward-declared here, which keeps the native toolkit out of this
 * header.
 */
#pragma once
// Standard controls: label, push button (owner-drawn base), check box, radio button, edit, memo, combo box,
// list box and group box. Edits, memos and combo boxes keep their text in a native editor inside the control;
// everything else draws itself.

#include "platform/vcl/Controls.h"

#include <memory>

namespace platform { class EditPeer; class MemoPeer; class ComboPeer; }

class TCustomLabel : public TGraphicControl
{
public:
    explicit TCustomLabel(TComponent* AOwner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment v) { alignment_ = v; Invalidate(); }
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout v) { layout_ = v; Invalidate(); }
    bool WordWrap() const { return wordWrap_; }
    // Wrapping changes the measured size of the text, so the label is resized before it is
    // repainted. Alignment and layout only move the text inside the existing bounds, and their
    // setters need no AdjustSize.
    void SetWordWrap(bool v) { wordWrap_ = v; AdjustSize(); Invalidate(); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; Invalidate(); }
    bool ShowAccelChar() const { return showAccelChar_; }
    // An ampersand that is printed takes room, one that only marks the next letter does not, so
    // the size is worked out again here as well.
    void SetShowAccelChar(bool v) { showAccelChar_ = v; AdjustSize(); Invalidate(); }
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* c);
protected:
    void Paint() override;
    // Draws (or with DT_CALCRECT measures) the caption in r
    virtual void DoDrawText(TRect& r, unsigned flags);
    // A descendant can override this to show a text other than the stored Caption.
    virtual String GetLabelText() const { return Caption(); }
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void TextChanged() override;
    void FontChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DefaultHandler(TMessage& Message) override;
private:
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool wordWrap_ = false;
    bool transparent_ = false;
    bool showAccelChar_ = true;
    // Not owned, and a plain pointer does not notice when its target is freed, so it has to be
    // cleared before that control goes away. Notification is where a component hears that another
    // one is being removed.
    TWinControl* focusControl_ = nullptr;
};
class TLabel : public TCustomLabel { public: using TCustomLabel::TCustomLabel; };

// Owner-draw request: the canvas, the item rectangle and the state flags
inline constexpr unsigned ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8,
    ODS_FOCUS = 0x10, ODS_DEFAULT = 0x20, ODS_HOTLIGHT = 0x40;
struct TDrawItemStruct
{
    // A combination of the ODS_ bits: a control that is focused and disabled carries 0x10 | 0x4 =
    // 0x14. Test single bits with &, not the whole value with ==.
    unsigned itemState = 0;
    // Borrowed from whoever asks for the drawing. It starts as null, so code that fills the struct
    // by hand must set it before passing it on.
    TCanvas* canvas = nullptr;
    TRect rcItem;
};
// What an owner-drawn control paints: its client area on the canvas, focused and disabled as it is now.
TDrawItemStruct OwnerDrawItem(TWinControl* Control, TCanvas* Canvas);

// Common base of push button, check box and radio button. The mouse state is kept here once and is
// protected, so that each descendant's painting can read it.
class TButtonControl : public TWinControl
{
public:
    explicit TButtonControl(TComponent* AOwner);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v) { wordWrap_ = v; Invalidate(); }
protected:
    bool pressed_ = false;   // left button held over the control
    // Kept apart from pressed_, because the pointer can leave the control while the button is
    // still held down.
    bool mouseInside_ = false;
    void DefaultHandler(TMessage& Message) override;
private:
    bool wordWrap_ = false;
};

// A push button. Click sets the form's ModalResult, then runs OnClick. Default answers Enter, Cancel Escape.
// Painting goes through CN_DRAWITEM -> DrawItem, which owner-drawn buttons override.
class TButton : public TButtonControl
{
public:
    explicit TButton(TComponent* AOwner);
    bool Default() const { return default_; }
    // Repaints because being the default button is a visible state with its own flag, ODS_DEFAULT.
    // Cancel has no such flag, so SetCancel only stores its value.
    void SetDefault(bool v) { default_ = v; Invalidate(); }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult v) { modalResult_ = v; }
    // Pressed look while the mouse holds it
    bool Down() const { return pressed_; }
    void Click() override;
protected:
    virtual void DrawItem(const TDrawItemStruct& DrawItemStruct);
    void PaintWindow(TCanvas* canvas) override;
    void DefaultHandler(TMessage& Message) override;
private:
    std::unique_ptr<TCanvas> canvas_;
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
// Check boxes and radio buttons take only the left and right values.
using TLeftRight = TAlignment;

class TCustomCheckBox : public TButtonControl
{
public:
    explicit TCustomCheckBox(TComponent* AOwner);
    // A grayed box counts as not checked: with state_ at cbGrayed this returns false. Callers that
    // must tell the third state from an empty box have to ask State().
    bool Checked() const { return state_ == cbChecked; }
    // Goes through SetState and can ask for two of the three states only. SetChecked(Checked()) on
    // a grayed box therefore does not keep it grayed but requests cbUnchecked.
    virtual void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState v);
    bool AllowGrayed() const { return allowGrayed_; }
    // Leaves state_ alone: a box that is already grayed stays grayed when this is switched off.
    void SetAllowGrayed(bool v) { allowGrayed_ = v; }
    TLeftRight Alignment() const { return alignment_; }
    // TLeftRight is just another name for TAlignment, so the compiler accepts taCenter too;
    // keeping to the left and right values is up to the caller.
    void SetAlignment(TLeftRight v) { alignment_ = v; Invalidate(); }
protected:
    // The mouse or the space bar: next state, then Click
    virtual void Toggle();
    void PaintWindow(TCanvas* canvas) override;
    void DefaultHandler(TMessage& Message) override;
    bool clicksDisabled_ = false;
private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TLeftRight alignment_ = taRightJustify;
    std::unique_ptr<TCanvas> canvas_;
};
class TCheckBox : public TCustomCheckBox { public: using TCustomCheckBox::TCustomCheckBox; };

// Checking one radio button clears the others of the same parent
class TRadioButton : public TButtonControl
{
public:
    explicit TRadioButton(TComponent* AOwner);
    bool Checked() const { return checked_; }
    // Grouping goes by parent alone, so two independent sets of radio buttons on one form need two
    // parents, for example two group boxes.
    virtual void SetChecked(bool v);
    TLeftRight Alignment() const { return alignment_; }
    void SetAlignment(TLeftRight v) { alignment_ = v; Invalidate(); }
protected:
    void PaintWindow(TCanvas* canvas) override;
    void DefaultHandler(TMessage& Message) override;
private:
    bool checked_ = false;
    TLeftRight alignment_ = taRightJustify;
    std::unique_ptr<TCanvas> canvas_;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl
{
public:
    explicit TCustomEdit(TComponent* AOwner);
    // Declared here and defined where EditPeer is complete, because unique_ptr cannot delete a
    // type that is only forward-declared. The memo and the combo box need their destructors for
    // the same reason.
    ~TCustomEdit() override;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    char16_t PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char16_t c);
    TEditCharCase CharCase() const { return charCase_; }
    // Stores the rule without converting the text that is already in the editor.
    void SetCharCase(TEditCharCase v) { charCase_ = v; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }
    bool Modified() const { return modified_; }
    // Leaves the text untouched, so a form can reset the flag after saving.
    void SetModified(bool v) { modified_ = v; }
    // 0-based caret position and selection length
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    String SelText() const;
    void SetSelText(const String& v);
    void SelectAll();
    void Clear() { SetText(String()); }
    // Replaces the selection with nothing and keeps the rest: in "abcdef" with SelStart 2 and
    // SelLength 3, "abf" remains. Clear above replaces the whole text instead.
    void ClearSelection() { SetSelText(String()); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    TNotifyEvent OnChange;
protected:
    // The place for a descendant to react to new text, which leaves OnChange free for the form
    // that uses the control.
    virtual void Change();
    String GetText() const override;
    void TextChanged() override;
    void DefaultKeyChar(char16_t ch) override;
    void DefaultHandler(TMessage& Message) override;
    void FontChanged() override;
    void ColorChanged() override;
    void EnabledChanged() override;
    // Only forwards, so leaving an edit adds no step to what TWinControl does.
    void DoExit() override { TWinControl::DoExit(); }
    // The editor's text without OnChange (masked edits keep their own model)
    void SetNativeText(const String& v);
    void BoundsChanged() override;
    // Where the native editor sits in the client area (inside the border; room left for buttons)
    virtual TRect EditRect() const;
    void DoEnter() override;
private:
    // The peer reports back through protected members; friendship spares the class public methods
    // that only the peer should call.
    friend class platform::EditPeer;
    std::unique_ptr<platform::EditPeer> peer_;
    int maxLength_ = 0;
    bool readOnly_ = false;
    char16_t passwordChar_ = 0;
    TEditCharCase charCase_ = ecNormal;
    TBorderStyle borderStyle_ = bsSingle;
    bool autoSelect_ = true;
    bool modified_ = false;
};
class TEdit : public TCustomEdit { public: using TCustomEdit::TCustomEdit; };

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Not a TCustomEdit in spite of the many equal member names, so code written for a TCustomEdit
// does not accept a memo. The text can be reached as one string through GetText and TextChanged,
// or line by line through lines_.
class TCustomMemo : public TWinControl
{
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;
    // The lines; changing them updates the memo and runs OnChange
    TStrings* Lines() { return lines_.get(); }
    // Assigns into the list the memo already owns: a pointer obtained from Lines() stays valid,
    // and s still belongs to the caller.
    void SetLines(const TStrings* s) { lines_->Assign(s); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle v);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool v) { wantReturns_ = v; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v) { wantTabs_ = v; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v) { maxLength_ = v; }
    bool Modified() const { return modified_; }
    void SetModified(bool v) { modified_ = v; }
    int SelStart() const;
    void SetSelStart(int v);
    int SelLength() const;
    void SetSelLength(int v);
    void SelectAll();
    // Goes through the line list, whose changes update the memo, whereas TCustomEdit::Clear goes
    // through SetText.
    void Clear() { lines_->Clear(); }
    TNotifyEvent OnChange;
protected:
    virtual void Change();
    String GetText() const override;
    void TextChanged() override;
    void DefaultKeyChar(char16_t ch) override;
    void DefaultHandler(TMessage& Message) override;
    void FontChanged() override;
    void ColorChanged() override;
    void BoundsChanged() override;
private:
    friend class platform::MemoPeer;
    class Strings;
    std::unique_ptr<platform::MemoPeer> peer_;
    // Declared after peer_, so by member order it is destroyed first, while the peer still exists.
    // Keep this order.
    std::unique_ptr<TStrings> lines_;
    // Does not own anything, unlike lines_. The type is only declared in this header, so its
    // definition stays with the implementation.
    Strings* strings_ = nullptr;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    int maxLength_ = 0;
    bool modified_ = false;
};
class TMemo : public TCustomMemo { public: using TCustomMemo::TCustomMemo; };

// As in the VCL, text can be typed under csDropDown and csSimple, while the other three styles
// only let an item be picked.
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// Unlike the list box, this class has no field for the selected index or for the open list, so
// ItemIndex and DroppedDown must find their answers elsewhere than in a stored copy. Change,
// Select, DropDown and CloseUp each have an event of the matching name.
class TCustomComboBox : public TWinControl
{
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;
    TStrings* Items() { return items_.get(); }
    void SetItems(const TStrings* s) { items_->Assign(s); }
    int ItemIndex() const;
    void SetItemIndex(int v);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle v);
    bool Sorted() const { return items_->Sorted(); }
    // The flag lives in the string list alone, so there is no second copy to keep in step. Sorting
    // moves items: with "b", "a" index 0 means "b" before and "a" after, so do not hold on to an
    // index across this call.
    void SetSorted(bool v) { items_->SetSorted(v); }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int v) { dropDownCount_ = v; }
    bool DroppedDown() const;
    void SetDroppedDown(bool v);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int v) { maxLength_ = v; }
    int SelStart() const;
    void SetSelStart(int v);
    void SelectAll();
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
protected:
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();
    String GetText() const override;
    void TextChanged() override;
    void DefaultKeyChar(char16_t ch) override;
    void DefaultHandler(TMessage& Message) override;
    void FontChanged() override;
    void BoundsChanged() override;
    // The standard press: the native list opens only when a press reaches it (an override that does not
    // pass the press on keeps the list closed).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
private:
    friend class platform::ComboPeer;
    std::unique_ptr<platform::ComboPeer> peer_;
    bool nativePress_ = true;
    std::unique_ptr<TStringList> items_;
    TComboBoxStyle style_ = csDropDown;
    int dropDownCount_ = 8;
    int maxLength_ = 0;
};
class TComboBox : public TCustomComboBox { public: using TCustomComboBox::TCustomComboBox; };

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual };
// The order mirrors the ODS_ bits, each bit being 1 shifted by the element's position: odFocused
// is element 4, and 1 << 4 = 0x10 = ODS_FOCUS. Inserting an element in the middle would break that
// match. ODS_HOTLIGHT has no element here.
enum TOwnerDrawStateElement { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault };
using TOwnerDrawState = TSet<TOwnerDrawStateElement>;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

// A list drawn by the layer: rows of ItemHeight from TopIndex, click selects
class TCustomListBox : public TCustomControl
{
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;
    TStrings* Items() { return items_.get(); }
    void SetItems(const TStrings* s) { items_->Assign(s); }
    int Count() const { return items_->Count(); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int v);
    bool MultiSelect() const { return multiSelect_; }
    // Does not touch the marks already set on items.
    void SetMultiSelect(bool v) { multiSelect_ = v; }
    bool Selected(int i) const;
    void SetSelected(int i, bool v);
    int SelCount() const;
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int v);
    int ItemHeight() const { return itemHeight_; }
    // Rows and pixel positions can only be converted into each other with a positive height, so 0
    // or -5 both store 13, the starting value.
    void SetItemHeight(int v) { itemHeight_ = v > 0 ? v : 13; Invalidate(); }
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool v) { items_->SetSorted(v); }
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle v) { style_ = v; Invalidate(); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v) { borderStyle_ = v; Invalidate(); }
    // Item under p (client coordinates); -1 beyond the items unless existing is false
    int ItemAtPos(const TPoint& p, bool existing) const;
    // Depends on the scroll position: with TopIndex 5 and ItemHeight 13, item 7 begins (7 - 5) *
    // 13 = 26 pixels below the first visible row.
    TRect ItemRect(int index) const;
    void Clear() { items_->Clear(); }
    TDrawItemEvent OnDrawItem;
protected:
    void Paint() override;
    virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Key comes by reference, so an override can change it, or set it to 0 to mark the key as used
    // up, as in the VCL.
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DefaultHandler(TMessage& Message) override;
    int VisibleRows() const;
private:
    void ItemsChanged();
    std::unique_ptr<TStringList> items_;
    // Flags by item position, parallel to items_. When items come or go this has to follow, or a
    // flag would describe a different item.
    std::vector<bool> selected_;
    // -1 stands for no current item, since 0 is already the first one.
    int itemIndex_ = -1;
    int topIndex_ = 0;
    int itemHeight_ = 13;
    bool multiSelect_ = false;
    TListBoxStyle style_ = lbStandard;
    TBorderStyle borderStyle_ = bsSingle;
};
class TListBox : public TCustomListBox { public: using TCustomListBox::TCustomListBox; };

class TGroupBox : public TCustomGroupBox
{
public:
    explicit TGroupBox(TComponent* AOwner);
protected:
    void Paint() override;
    // Belongs together with Paint: the frame and caption drawn there must lie outside the
    // rectangle left here for aligned children.
    void AdjustClientRect(TRect& Rect) override;
};
