#include "framework/utils/ToolTip.h"

#include "framework/controls/QlvTitle.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TToolTipFrm::TToolTipFrm(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("ToolTipFrm");
    SetBorderStyle(bsNone);
    SetColor(4802629);
    Constraints()->SetMinHeight(8);
    SetDoubleBuffered(true);
    SetFormStyle(fsStayOnTop);
    SetKeyPreview(true);
    SetClientWidth(336);
    SetClientHeight(44);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetCaption("");
    MsgLabel = new TLabel(Panel1);
    MsgLabel->SetName("MsgLabel");
    MsgLabel->SetParent(Panel1);
    MsgLabel->SetLeft(1);
    MsgLabel->SetTop(2);
    TClose = new TTimer(this);
    TClose->SetName("TClose");
    TClose->SetEnabled(false);
    TClose->SetInterval(2000);
    TClose->OnTimer = [this](TObject*) { Close(); };
    // the tooltip shows no title
    SetVisibleTitleBar(false);
}

void TToolTipFrm::DoShow()
{
    TQlvTitleForm::DoShow();
    TClose->SetEnabled(true);
}

void TToolTipFrm::DoClose(TCloseAction& Action)
{
    TClose->SetEnabled(false);
    const bool wasVisible = Visible();
    TQlvTitleForm::DoClose(Action);
    if (wasVisible && Master && Master->CanFocus())
        Master->SetFocus();
}

void TToolTipFrm::KeyDown(std::uint16_t& Key, TShiftState Shift)
{
    if (Key != VK_RETURN && Master)
        Master->Perform(WM_KEYDOWN, Key, 1);
    TQlvTitleForm::KeyDown(Key, Shift);
}

void TToolTipFrm::KeyPress(char16_t& Key)
{
    if (Key == 13 && Master)
        Master->Perform(WM_CHAR, Key, 1);
    TQlvTitleForm::KeyPress(Key);
}
