#include "framework/controls/QlvActiveEdits.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/vcl/Forms.h"

std::function<int(const String&, bool, bool, TControl*, String&)> QlvAlphaKeysExecute;

namespace {
// Colour of a memo or combo box while the on-screen keyboard is open on it
constexpr TColor TouchOpenColor = 8438396;

bool TouchKeyboardFor(TControl* c)
{
    // a control bound to a field opens the data-aware keyboard instead
    return TouchScreenMode && c->Enabled() && QlvAlphaKeysExecute && c->Perform(CM_GETDATALINK, 0, 0) == 0;
}

// The keyboard over the control's text, the control coloured meanwhile; true when it ended with OK
bool RunTouchKeyboard(TControl* c, const String& title, String& text)
{
    const TColor old = c->Color();
    c->SetColor(TouchOpenColor);
    int r = 2;
    try {
        r = QlvAlphaKeysExecute(title, false, false, c, text);
    } catch (...) {
        c->SetColor(old);
        throw;
    }
    c->SetColor(old);
    return r == 1;
}
} // namespace

void TQlvLabelLink::Enter(bool MakeBold)
{
    if (!FLabel)
        return;
    FOldColor = FLabel->Font()->Color();
    FOldStyle = FLabel->Font()->Style();
    FSaved = true;
    FLabel->Font()->SetColor(FLabelColor);
    FLabel->Font()->SetStyle(MakeBold ? FOldStyle + TFontStyles{fsBold} : FOldStyle);
}

void TQlvLabelLink::Exit()
{
    if (!FLabel || !FSaved)
        return;
    FLabel->Font()->SetColor(FOldColor);
    FLabel->Font()->SetStyle(FOldStyle);
    FSaved = false;
}

bool QlvCanAddWiz(TControl* c)
{
    if (!c || c->ComponentState().Contains(csLoading) || !Qlv_WizzStarted || !Qlv_Memo)
        return false;
    if (auto* tf = dynamic_cast<TQlvTitleForm*>(c->Owner()); tf && (!tf->Visible() || !tf->Activated))
        return false;
    return !DBEditFormName(c).isEmpty();
}

void QlvAddWizLine(TControl* c, const String& Value, const String& Caption)
{
    Qlv_Memo->Lines()->Add(GetNumeTestare(c) + c->Name() + "', '" + Value + "', '" + Caption + "');");
}

String QlvWizQuote(const String& Text)
{
    String s = Text;
    s.replace("'", "''");
    return s;
}

namespace {
// The label's caption (else the hint) without the accelerator and line-break marks
String KeyboardTitle(TQlvActiveLabel* Label, const String& Hint)
{
    String s = Label ? Label->Caption() : Hint;
    s.remove(QChar('&'));
    s.remove(QChar('#'));
    return s;
}
} // namespace

String QlvWizCaption(TQlvActiveLabel* Label, const String& Hint) { return QlvWizQuote(KeyboardTitle(Label, Hint)); }

bool QlvDesignerHitTest(TControl* c, bool Selected, TMessage& m)
{
    if (m.Msg != WM_NCHITTEST || !Selected || !Qlv_DesignStarted || !Qlv_DesignSingleSelect)
        return false;
    const int x = std::int16_t(m.LParam & 0xFFFF), y = std::int16_t((m.LParam >> 16) & 0xFFFF);
    m.Result = Qlv_WMNCHITTEST(c, x, y);
    return true;
}

namespace {
bool BigFontApplies(TFont* f) { return BigFont && f->Size() == 8; }
} // namespace

#define QLV_ACTIVE_CONTROL_DEFINITIONS(Cls, Base)                                                              \
    void Cls::SetLabel(TQlvActiveLabel* Label)                                                                  \
    {                                                                                                           \
        if (FLink.FLabel)                                                                                       \
            FLink.FLabel->RemoveFreeNotification(this);                                                         \
        FLink.FLabel = Label;                                                                                   \
        if (Label) {                                                                                            \
            Label->FreeNotification(this);                                                                      \
            Label->SetFocusControl(this);                                                                       \
        }                                                                                                       \
    }                                                                                                           \
    void Cls::SetIsBold(bool v)                                                                                 \
    {                                                                                                           \
        FIsBold = v;                                                                                            \
        QlvSetBoldStyle(Font(), v);                                                                             \
        Invalidate();                                                                                           \
    }                                                                                                           \
    void Cls::SetSelectat(bool v)                                                                               \
    {                                                                                                           \
        FSelectat = v;                                                                                          \
        FSelPanels.Set(this, v);                                                                  \
    }                                                                                                           \
    void Cls::Notification(TComponent* AComponent, TOperation Operation)                                        \
    {                                                                                                           \
        Base::Notification(AComponent, Operation);                                                              \
        if (Operation == opRemove && AComponent == FLink.FLabel)                                                \
            FLink.FLabel = nullptr;                                                                             \
    }                                                                                                           \
    void Cls::BoundsChanged()                                                                                   \
    {                                                                                                           \
        Base::BoundsChanged();                                                                                  \
        FSelPanels.Follow(this, FSelectat);                                                         \
    }                                                                                                           \
    void Cls::WndProc(TMessage& Message)                                                                        \
    {                                                                                                           \
        if (!QlvDesignerHitTest(this, FSelectat, Message))                                                      \
            Base::WndProc(Message);                                                                             \
    }

QLV_ACTIVE_CONTROL_DEFINITIONS(TQlvActiveEdit, TMaskEdit)
QLV_ACTIVE_CONTROL_DEFINITIONS(TQlvActiveMemo, TMemo)
QLV_ACTIVE_CONTROL_DEFINITIONS(TQlvActiveCombo, TComboBox)

// ---------------------------------------------------------------------------------------------------------
TQlvActiveEdit::TQlvActiveEdit(TComponent* AOwner) : TMaskEdit(AOwner)
{
    Font()->SetHeight(-11);
    SetBorderStyle(bsSingle);
}

void TQlvActiveEdit::Loaded()
{
    TMaskEdit::Loaded();
    if (BigFontApplies(Font()))
        Font()->SetSize(BigFontSize);
}

void TQlvActiveEdit::DoEnter()
{
    FLink.Enter();
    TMaskEdit::DoEnter();
}

void TQlvActiveEdit::DoExit()
{
    AddWiz();
    FLink.Exit();
    TMaskEdit::DoExit();
}

void TQlvActiveEdit::AddWiz()
{
    if (!QlvCanAddWiz(this))
        return;
    String value = Text();
    String mask = EditMask();
    mask.replace(QChar('/'), QChar('.'));
    if (mask.startsWith("99.99.9999")) {
        value.remove(QChar('.'));
        value.remove(QChar(':'));
    }
    QlvAddWizLine(this, QlvWizQuote(value), QlvWizCaption(FLink.FLabel, Hint()));
}

void TQlvActiveEdit::Click()
{
    if (!ReadOnly() && !isAlphaKeyEditor && TouchKeyboardFor(this)) {
        const TColor oldColor = Color();
        const String oldText = Text();
        String text = oldText;
        int r = 2;
        try {
            r = QlvAlphaKeysExecute(KeyboardTitle(FLink.FLabel, Hint()), PasswordChar() != 0, Numeric, this, text);
        } catch (...) {
            SetText(oldText);
            SetColor(oldColor);
            throw;
        }
        if (r == 1) {
            SetText(text);
            Perform(WM_CHAR, WPARAM(VK_RETURN), 0); // as if the user confirmed with Enter
        } else {
            SetText(oldText);
        }
        SetColor(oldColor);
        if (CanFocus())
            SetFocus();
    }
    TMaskEdit::Click();
}

// ---------------------------------------------------------------------------------------------------------
TQlvActiveMemo::TQlvActiveMemo(TComponent* AOwner) : TMemo(AOwner)
{
    Font()->SetHeight(-11);
    SetBorderStyle(bsNone);
}

void TQlvActiveMemo::SetCaption(const String& v)
{
    FCaption = v;
    SetText(v);
}

void TQlvActiveMemo::Loaded()
{
    TMemo::Loaded();
    if (BigFontApplies(Font()))
        Font()->SetSize(9);
}

void TQlvActiveMemo::DoEnter()
{
    FLink.Enter();
    TMemo::DoEnter();
}

void TQlvActiveMemo::DoExit()
{
    FLink.Exit();
    AddWiz();
    TMemo::DoExit();
}

void TQlvActiveMemo::AddWiz()
{
    if (FaraAddWiz || !QlvCanAddWiz(this))
        return;
    QlvAddWizLine(this, QlvWizQuote(Text()), QlvWizCaption(FLink.FLabel, Hint()));
}

void TQlvActiveMemo::Click()
{
    if (!ReadOnly() && TouchKeyboardFor(this)) {
        String text = Text();
        if (RunTouchKeyboard(this, KeyboardTitle(FLink.FLabel, Hint()), text))
            SetText(text);
    }
    TMemo::Click();
}

// ---------------------------------------------------------------------------------------------------------
TQlvActiveCombo::TQlvActiveCombo(TComponent* AOwner) : TComboBox(AOwner)
{
    Font()->SetHeight(-11);
}

void TQlvActiveCombo::Loaded()
{
    TComboBox::Loaded();
    if (BigFontApplies(Font()))
        Font()->SetSize(9);
}

void TQlvActiveCombo::DoEnter()
{
    FLink.Enter();
    TComboBox::DoEnter();
}

void TQlvActiveCombo::DoExit()
{
    FLink.Exit();
    AddWiz();
    TComboBox::DoExit();
}

void TQlvActiveCombo::AddWiz()
{
    if (!QlvCanAddWiz(this))
        return;
    QlvAddWizLine(this, QString::number(ItemIndex()), Style() == csDropDown ? String() : QlvWizQuote(Text()));
}

void TQlvActiveCombo::DoTouchScreen()
{
    if (!TouchKeyboardFor(this))
        return;
    String text = Text();
    if (RunTouchKeyboard(this, KeyboardTitle(FLink.FLabel, Hint()), text))
        SetText(text);
}

void TQlvActiveCombo::DropDown()
{
    if (!SkipDrop)
        TComboBox::DropDown();
}

void TQlvActiveCombo::CloseUp()
{
    TComboBox::CloseUp();
}

void TQlvActiveCombo::Click()
{
    if (!Qlv_DesignStarted)
        TComboBox::Click();
}

void TQlvActiveCombo::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    const bool wasDropped = DroppedDown();
    const bool esc = Key == VK_ESCAPE;
    TComboBox::KeyDown(Key, Shift);
    FWasDroppedDown = esc && wasDropped;
}

void TQlvActiveCombo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls) {
        QlvExecTraducere(this);
        return;
    }
    if (TouchScreenMode && Enabled()) {
        DoTouchScreen(); // the keyboard in place of the list
        return;
    }
    TComboBox::MouseDown(Button, Shift, X, Y);
}
