#pragma once
// The framework's unbound input controls with the active-control scheme: the associated label recoloured while
// the control has the focus, a bold switch, designer hit testing, test-script recording, big fonts.

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvLabels.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>

// The associated label's side of the scheme, shared by every active control
struct TQlvLabelLink
{
    TQlvActiveLabel* FLabel = nullptr;
    TColor FLabelColor = clWhite;
    TColor FOldColor = clBlack;
    TFontStyles FOldStyle;
    bool FSaved = false;
    void Enter(bool MakeBold = false);
    void Exit();
};

// The on-screen keyboard; unset: no keyboard (answers 2, Cancel).
// Title, password pad, numeric pad, the control it opens for, the text in and out; 1 = OK.
// Installed by framework/utils/QlvDBAlphaKeys.
extern std::function<int(const String& Title, bool Password, bool Numeric, TControl* Control, String& Text)>
    QlvAlphaKeysExecute;

// Test-script recording: whether a control may record now, and the line it appends to the recording memo.
bool QlvCanAddWiz(TControl* Control);
void QlvAddWizLine(TControl* Control, const String& Value, const String& Caption);
// The caption a control records: its label's caption, else its hint, without "&" and "#", quoted.
String QlvWizCaption(TQlvActiveLabel* Label, const String& Hint);
// A text as it stands between the quotes of a script line ("'" doubled), so typed input cannot end the literal.
String QlvWizQuote(const String& Text);
// Designer: the resize hit test of a selected control in single-selection design mode; false = standard.
bool QlvDesignerHitTest(TControl* Control, bool Selected, TMessage& Message);

#define QLV_ACTIVE_CONTROL_MEMBERS                                                                              \
public:                                                                                                         \
    TQlvActiveLabel* AssocLabel() const { return FLink.FLabel; }                                                \
    void SetLabel(TQlvActiveLabel* Label);                                                                      \
    void SetAssocLabel(TQlvActiveLabel* Label) { SetLabel(Label); }                                             \
    TColor LabelColor() const { return FLink.FLabelColor; }                                                     \
    void SetLabelColor(TColor v) { FLink.FLabelColor = v; }                                                     \
    bool IsBold() const { return FIsBold; }                                                                     \
    void SetIsBold(bool v);                                                                                     \
    bool Selectat() const { return FSelectat; }                                                                 \
    void SetSelectat(bool v);                                                                                   \
    virtual void AddWiz();                                                                                      \
    bool VisibleInForm = true;                                                                                  \
    bool HiddenByUser = false;                                                                                  \
    bool CustomAdded = false;                                                                                   \
    TObject* Original = nullptr;                                                                                \
                                                                                                                \
protected:                                                                                                      \
    void Notification(TComponent* AComponent, TOperation Operation) override;                                   \
    void BoundsChanged() override;                                                                              \
    void WndProc(TMessage& Message) override;                                                                   \
    TQlvLabelLink FLink;                                                                                        \
    bool FIsBold = false;                                                                                       \
    bool FSelectat = false;                                                                                     \
    TQlvSelectMarkers FSelPanels

class TQlvActiveEdit : public TMaskEdit
{
    QLV_ACTIVE_CONTROL_MEMBERS;

public:
    explicit TQlvActiveEdit(TComponent* AOwner);
    String Prefix = "Quelvar_Edit";
    bool Numeric = false;
    bool isAlphaKeyEditor = false;
    void InitDesigning() { SetDesigning(true); }

protected:
    void Loaded() override;
    void DoEnter() override;
    void DoExit() override;
    void Click() override;
};

class TQlvActiveMemo : public TMemo
{
    QLV_ACTIVE_CONTROL_MEMBERS;

public:
    explicit TQlvActiveMemo(TComponent* AOwner);
    String Prefix = "Quelvar_Memo";
    bool FaraAddWiz = false;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& v);

protected:
    void Loaded() override;
    void DoEnter() override;
    void DoExit() override;
    void Click() override;

private:
    String FCaption;
};

class TQlvActiveCombo : public TComboBox
{
    QLV_ACTIVE_CONTROL_MEMBERS;

public:
    explicit TQlvActiveCombo(TComponent* AOwner);
    String Prefix = "Quelvar_Combo";
    bool SkipDrop = false;
    bool WasDroppedDown() const { return FWasDroppedDown; }
    TColor DisableColor() const { return FDisableColor; }
    // The on-screen keyboard over the combo's text, in place of the list (touch-screen mode)
    void DoTouchScreen();

protected:
    void Loaded() override;
    void DoEnter() override;
    void DoExit() override;
    void DropDown() override;
    void CloseUp() override;
    void Click() override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TColor FDisableColor = -1;
    bool FWasDroppedDown = false;
};
