/*
 * Declares a check box, a radio button and a radio group that take over painting, clicks and raw
 * messages through their own overrides. The check box holds a three-way state with a bool view on
 * top, while the radio button holds a plain bool. The group keeps a list of its own radio buttons,
 * which point back to it, beside the item texts and the selected index. The check box and the
 * group also carry the same designer fields and marker panels.
 */
#pragma once
// The framework's own check boxes, radio buttons and radio groups, drawn with the image source's glyphs.

#include "framework/controls/QlvButtons.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>
#include <vector>

class TStringList;
class TStrings;

using TQlvCheckStateChangeEvent =
    std::function<void(TObject* Sender, TCheckBoxState OldState, TCheckBoxState NewState, bool& AllowChange)>;
using TModifyEvent = std::function<void(TObject* Sender, bool& CanModify)>;

class TQlvCustomCheckBox : public TButtonControl
{
public:
    explicit TQlvCustomCheckBox(TComponent* AOwner);
    ~TQlvCustomCheckBox() override;
    // taRightJustify: glyph at the left, caption on its right (the default)
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight v);
    bool AllowGrayed() const { return FAllowGrayed; }
    // Only stores the flag; a box that is already grayed keeps its state when the flag is cleared.
    void SetAllowGrayed(bool v) { FAllowGrayed = v; }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    // A grayed box reads as false here, just like an unchecked one. Call State() where the two
    // must be told apart.
    virtual bool GetChecked() const { return FState == cbChecked; }
    // The bool can only lead to cbChecked or cbUnchecked, so writing back a value read from
    // GetChecked turns a grayed box into an unchecked one.
    virtual void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    // Goes through the virtual GetChecked, so a descendant that overrides that method changes this
    // result too.
    bool Checked() const { return GetChecked(); }
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool v);
    bool Selectat() const { return FSelectat; }
    // Shows or hides the designer's marker panels round the control.
    void SetSelectat(bool v);
    virtual void AddWiz();
    // AllowChange is passed by reference, which lets the handler refuse a state change. An
    // unassigned std::function throws when called, so test it first.
    TQlvCheckStateChangeEvent OnChanging;
    TNotifyEvent AfterChange;

    bool VisibleInForm = true;
    bool HiddenByUser = false;
    bool CustomAdded = false;
    TObject* Original = nullptr;
    String Prefix = "Quelvar_CheckBox";

protected:
    virtual void Toggle();
    // The clicked notification of the button (mouse click or space)
    virtual void Clicked();
    void Loaded() override;
    virtual void DrawItem(const TDrawItemStruct& DrawItemStruct);
    void PaintWindow(TCanvas* canvas) override;
    void DefaultHandler(TMessage& Message) override;
    void WndProc(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void BoundsChanged() override;
    std::unique_ptr<TCanvas> FCanvas;

private:
    TLeftRight FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
    bool FDoNotGenerateOnClick = false;
    TColor FDisableColor = -1;
    bool FIsBold = false;
    bool FSelectat = false;
    TQlvSelectMarkers FSelPanels;
};

// Adds nothing to the base but its own class name.
class TQlvActiveCheckBox : public TQlvCustomCheckBox
{
public:
    using TQlvCustomCheckBox::TQlvCustomCheckBox;
};

class TQlvRadioButton : public TButtonControl
{
public:
    explicit TQlvRadioButton(TComponent* AOwner);
    ~TQlvRadioButton() override;
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight v);
    bool Checked() const { return FChecked; }
    virtual void SetChecked(bool v);

protected:
    virtual void Clicked();
    // The double-clicked notification of the button
    virtual void DoubleClicked();
    virtual void DrawItem(const TDrawItemStruct& DrawItemStruct);
    void PaintWindow(TCanvas* canvas) override;
    void DefaultHandler(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    std::unique_ptr<TCanvas> FCanvas;

private:
    TLeftRight FAlignment = taRightJustify;
    bool FChecked = false;
    TColor FDisableColor = -1;
};

// Declared ahead because the group button's constructor and back pointer name the group before its
// definition.
class TQlvCustomRadioGroup;

class TQlvGroupButton : public TQlvRadioButton
{
public:
    explicit TQlvGroupButton(TQlvCustomRadioGroup* RadioGroup);
    ~TQlvGroupButton() override;

protected:
    void Clicked() override;
    void DoubleClicked() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyPress(char16_t& Key) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;

private:
    TQlvCustomRadioGroup* FGroup;
};

class TQlvCustomRadioGroup : public TCustomGroupBox
{
    // Lets the buttons reach the group's protected and private members, such as ButtonClick and
    // FReading, without making them public.
    friend class TQlvGroupButton;

public:
    explicit TQlvCustomRadioGroup(TComponent* AOwner);
    ~TQlvCustomRadioGroup() override;
    // Refers to the live list, so iterators into it do not survive buttons being added or removed.
    const std::vector<TQlvGroupButton*>& Buttons() const { return FButtons; }
    TStrings* Items() const;
    void SetItems(const TStrings* Value);
    int ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(int Value);
    int Columns() const { return FColumns; }
    void SetColumns(int Value);
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool v);
    bool Selectat() const { return FSelectat; }
    // Shows or hides the designer's marker panels round the group.
    void SetSelectat(bool v);
    virtual bool CanModify();
    virtual void AddWiz();
    TModifyEvent OnModify;
    TNotifyEvent AfterChange;

    bool VisibleInForm = true;
    bool HiddenByUser = false;
    bool CustomAdded = false;
    TObject* Original = nullptr;
    String Prefix = "Quelvar_RadioGroup";

protected:
    void Loaded() override;
    // Deliberately empty, so the inherited group box frame and caption are not painted from here.
    void Paint() override {}
    void ArrangeButtons();
    void ButtonClick(TObject* Sender);
    void ItemsChange(TObject* Sender);
    void SetButtonCount(int Count);
    void UpdateButtons();
    void BoundsChanged() override;
    void FontChanged() override;
    void EnabledChanged() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;

private:
    // Plain pointers: clearing or shrinking the vector does not destroy the buttons.
    std::vector<TQlvGroupButton*> FButtons;
    // TStringList is only forward declared in this header, so the group's constructor and
    // destructor must be defined where the full type is known.
    std::unique_ptr<TStringList> FItems;
    // Starts at -1, which stands for no selected item; valid items count from 0.
    int FItemIndex = -1;
    int FColumns = 1;
    bool FReading = false;
    bool FUpdating = false;
    bool FIsBold = false;
    bool FSelectat = false;
    TQlvSelectMarkers FSelPanels;
};

class TQlvRadioGroup : public TQlvCustomRadioGroup
{
public:
    using TQlvCustomRadioGroup::TQlvCustomRadioGroup;
};
