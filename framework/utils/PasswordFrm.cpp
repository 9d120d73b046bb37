/*
 * Runs a small modal password dialog whose outcome is read from the modal result and from
 * GetPasswword. The caller sets the mode with SetPassword, then shows the form; DoShow empties the
 * fields and shows or hides the confirmation row. OK passes through Valid and stores the digest
 * with mrOk, the clear button stores an empty string with mrRetry, and the cancel button stores
 * "?" with mrCancel.
 */
#include "framework/utils/PasswordFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TFrmPassword* FrmPassword = nullptr;

namespace
{
// With alTop docking, top serves to order the rows: P2 is given 40, past the 36 pixels of P1, so
// it lands below it.
TPanel* Row(TFrmPassword* f, TWinControl* parent, const char* name, int top)
{
    auto* p = new TPanel(f);
    p->SetName(name);
    p->SetParent(parent);
    p->SetAlign(alTop);
    p->SetTop(top);
    p->SetHeight(36);
    p->SetCaption(String());
    p->SetBevelOuter(bvNone);
    return p;
}

TEdit* Secret(TFrmPassword* f, TPanel* row, const char* name)
{
    auto* e = new TEdit(f);
    e->SetName(name);
    e->SetParent(row);
    e->SetBounds(110, 5, 180, 26);
    e->SetPasswordChar(u'*');
    return e;
}

// The edit must exist first: the label passes its Alt shortcut, the letter after "&", on to that
// control.
TLabel* MakeLabel(TFrmPassword* f, TPanel* row, const char* name, const char* text, TEdit* focus)
{
    auto* l = new TLabel(f);
    l->SetName(name);
    l->SetParent(row);
    l->SetCaption(text);
    l->SetBounds(8, 10, 96, 16);
    l->SetFocusControl(focus);
    return l;
}

void Error(const String& text)
{
    MultiLangMsgDlg(text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}
} // namespace

TFrmPassword::TFrmPassword(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    BeginLoading();
    SetName("FrmPassword");
    SetBorderStyle(bsDialog);
    // Lets the form's KeyPress see Enter and Escape before the focused edit does.
    SetKeyPreview(true);
    SetPosition(poMainFormCenter);
    SetClientSize(300, 150);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel1->SetCaption(String());
    P1 = Row(this, Panel1, "P1", 0);
    oEdPassw1 = Secret(this, P1, "oEdPassw1");
    LPass = MakeLabel(this, P1, "LPass", "&Parola", oEdPassw1);
    P2 = Row(this, Panel1, "P2", 40);
    oEdPassw2 = Secret(this, P2, "oEdPassw2");
    LConfirm = MakeLabel(this, P2, "LConfirm", "&Confirmare", oEdPassw2);

    auto* bar = new TPanel(this);
    bar->SetName("PButoane");
    bar->SetParent(this);
    bar->SetAlign(alBottom);
    bar->SetHeight(40);
    bar->SetCaption(String());
    oBtOk = new TQlvTouchButton(this);
    oBtOk->SetName("oBtOk");
    oBtOk->SetParent(bar);
    oBtOk->SetCaption("O&K");
    oBtOk->SetBounds(100, 4, 80, 32);
    oBtOk->OnClick = [this](TObject* s) { oBtOkClick(s); };
    QlvTouchButton1 = new TQlvTouchButton(this);
    QlvTouchButton1->SetName("QlvTouchButton1");
    QlvTouchButton1->SetParent(bar);
    QlvTouchButton1->SetKind(mkDeleteMic1);
    QlvTouchButton1->SetCaption("&Renunt");
    QlvTouchButton1->SetCaptionVisible(false);
    QlvTouchButton1->SetBounds(185, 4, 50, 32);
    QlvTouchButton1->OnClick = [this](TObject* s) { ClearClick(s); };
    oBtCancel = new TQlvTouchButton(this);
    oBtCancel->SetName("oBtCancel");
    oBtCancel->SetParent(bar);
    oBtCancel->SetKind(mkExit);
    oBtCancel->SetCaption("&Renunt");
    oBtCancel->SetCaptionVisible(false);
    oBtCancel->SetCancel(true);
    oBtCancel->SetBounds(240, 4, 50, 32);
    oBtCancel->OnClick = [this](TObject* s) { oBtCancelClick(s); };
    SetCaption("Confirmare Parola");
    EndLoading();
}

// DoShow reads Confirm to show the second row, so a call made while the form is open would not
// change the layout. Both values stay in force for later showings until set again.
void TFrmPassword::SetPassword(bool aConfirm, const String& aExtra)
{
    Confirm = aConfirm;
    Extra = aExtra;
}

// Clearing both edits keeps an earlier entry from reappearing when the same form is shown again.
void TFrmPassword::DoShow()
{
    TQlvTitleForm::DoShow();
    P2->SetVisible(Confirm);
    oEdPassw1->SetText(String());
    oEdPassw2->SetText(String());
    if (oEdPassw1->CanFocus())
        oEdPassw1->SetFocus();
    SetActiveControl(oEdPassw1);
}

void TFrmPassword::KeyPress(char16_t& Key)
{
    if (Key == VK_RETURN)
    {
        // A zero key tells the edit that the key is used up. Enter acts as OK from either field,
        // so pressing it in the first one while a confirmation is due brings the message for the
        // empty second.
        Key = 0;
        oBtOkClick(this);
        return;
    }
    if (Key == VK_ESCAPE)
    {
        Key = 0;
        SetModalResult(mrCancel);
        return;
    }
    TQlvTitleForm::KeyPress(Key);
}

// Checks run in the order of the fields and stop at the first failure, so one message appears at a
// time and the dialog stays open.
bool TFrmPassword::Valid()
{
    if (oEdPassw1->Text().isEmpty())
    {
        Error("Introduceti parola");
        return false;
    }
    if (!Confirm)
        return true;
    if (oEdPassw2->Text().isEmpty())
    {
        Error("Confirmati parola");
        return false;
    }
    // Both sides get the same Extra, so a difference can come only from the typed texts.
    if (EncryptPassword(oEdPassw1->Text() + Extra) != EncryptPassword(oEdPassw2->Text() + Extra))
    {
        Error("Reconfirmati parola");
        return false;
    }
    return true;
}

void TFrmPassword::oBtOkClick(TObject*)
{
    if (!Valid())
        return;
    // Extra is part of what is digested: typing "abc" with Extra "7" stores the digest of "abc7",
    // so a later comparison must use the same Extra.
    m_sPassw = EncryptPassword(oEdPassw1->Text() + Extra);
    SetModalResult(mrOk);
}

void TFrmPassword::oBtCancelClick(TObject*)
{
    m_sPassw = "?";
    SetModalResult(mrCancel);
}

// Skips Valid, since no typed text is needed to clear; the empty result differs from the "?" of
// cancel.
void TFrmPassword::ClearClick(TObject*)
{
    m_sPassw.clear();
    SetModalResult(mrRetry);
}
