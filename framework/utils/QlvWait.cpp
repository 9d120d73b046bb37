/*
 * Keeps a small translucent strip on top of the other windows and parks buttons in it.
 * AddToWaitHolder creates the strip on first use, moves the button into PDepozit and widens or
 * heightens the strip when the buttons would get too little room; LayoutButtons then shares the
 * space equally, in a row or a column depending on the strip's shape. ShowWaitHolder shows a strip
 * that has buttons and HideWaitHolder closes one that is empty.
 */
#include "framework/utils/QlvWait.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvPanels.h"

#include "platform/vcl/ExtCtrls.h"

TWaitHolder* WaitHolder = nullptr;

TWaitHolder::TWaitHolder(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("WaitHolder");
    SetVisibleTitleBar(false);
    SetVisibleLabelInfo(false);
    SetBorderStyle(bsNone);
    SetBorderWidth(1);
    SetColor(TColor(7886625));
    SetFormStyle(fsStayOnTop);
    SetAlphaBlend(true);
    SetAlphaBlendValue(150);
    Constraints()->SetMinWidth(8);
    Constraints()->SetMinHeight(8);
    Constraints()->SetMaxWidth(832);
    Constraints()->SetMaxHeight(832);
    SetClientSize(236, 38);
    PTitlu = new TQlvMovePanel(this);
    PTitlu->SetName("PTitlu");
    PTitlu->SetParent(this);
    PTitlu->SetAlign(alLeft);
    PTitlu->SetWidth(7);
    PTitlu->SetCaption(String());
    PTitlu->OnDblClick = [this](TObject* s) { PTitluDblClick(s); };
    PDepozit = new TPanel(this);
    PDepozit->SetName("PDepozit");
    PDepozit->SetParent(this);
    PDepozit->SetAlign(alClient);
    PDepozit->SetBevelOuter(bvNone);
    PDepozit->SetCaption(String());
    PDepozit->SetColor(TColor(7886625));
}

TWaitHolder::~TWaitHolder()
{
    // Cleared so that the next AddToWaitHolder builds a new strip and does not use a dead pointer.
    if (WaitHolder == this)
        WaitHolder = nullptr;
}

int TWaitHolder::ButtonCount() const { return PDepozit ? PDepozit->ControlCount() : 0; }

void TWaitHolder::PTitluDblClick(TObject*)
{
    // Cycles the opacity: 150 goes to 200, then 250; 300 wraps to 45, which is raised to 50 so
    // that the strip cannot fade out of sight.
    int a = (AlphaBlendValue() + 50) % 255;
    SetAlphaBlendValue(a < 50 ? 50 : a);
}

void TWaitHolder::Resize()
{
    TQlvTitleForm::Resize();
    LayoutButtons();
}

void TWaitHolder::LayoutButtons()
{
    const int n = ButtonCount();
    // No buttons would mean a division by zero below. The flag stops the nested call that arrives
    // through Resize while sizes are being changed here.
    if (n == 0 || FLayingOut)
        return;
    FLayingOut = true;
    TControl* first = PDepozit->Controls(0);
    const bool row = Width() > Height();
    // The first button's alignment tells how the strip was laid out before; the grip moves to the
    // other edge only when the shape has really flipped.
    if (row && first->Align() == alTop) {
        PTitlu->SetAlign(alLeft);
        PTitlu->SetWidth(12);
    } else if (!row && first->Align() == alLeft) {
        PTitlu->SetAlign(alTop);
        PTitlu->SetHeight(12);
    }
    const TAlign want = row ? alLeft : alTop;
    for (int i = 0; i < n; ++i)
        if (PDepozit->Controls(i)->Align() != want)
            PDepozit->Controls(i)->SetAlign(want);
    const int size = row ? PDepozit->Width() / n : PDepozit->Height() / n;
    for (int i = 0; i < n; ++i) {
        TControl* b = PDepozit->Controls(i);
        if (row)
            b->SetWidth(size);
        else
            b->SetHeight(size);
    }
    FLayingOut = false;
}

void AddToWaitHolder(TQlvTouchButton* aButton)
{
    if (Qlv_Testare || !aButton)
        return;
    if (!WaitHolder)
        WaitHolder = NewForm<TWaitHolder>(Application);
    TWaitHolder* w = WaitHolder;
    TAlign align;
    if (w->ButtonCount() == 0)
        align = w->Width() > w->Height() ? alLeft : alTop;
    else
        align = w->PDepozit->Controls(0)->Align();
    static_cast<TControl*>(aButton)->SetParent(w->PDepozit);
    aButton->SetAlign(align);
    aButton->SetColor(w->PDepozit->Color());
    w->LayoutButtons();
    const int n = w->ButtonCount();
    // Each button should get 35 pixels. With three buttons a is 105; if the panel has 80, the
    // strip grows by 25, up to the limit of 832, and the second layout shares out the gain.
    const int a = n * 35;
    TControl* first = w->PDepozit->Controls(0);
    if (align == alTop) {
        const int room = w->PDepozit->Height();
        if (first->Height() <= 34 && room < a)
            w->SetHeight(std::min(832, w->Height() + (a - room)));
    } else {
        const int room = w->PDepozit->Width();
        if (first->Width() <= 34 && room < a)
            w->SetWidth(std::min(832, w->Width() + (a - room)));
    }
    w->LayoutButtons();
}

void ShowWaitHolder()
{
    if (Qlv_Testare || !WaitHolder || WaitHolder->ButtonCount() == 0)
        return;
    WaitHolder->SetFormStyle(fsStayOnTop);
    WaitHolder->Show();
}

void HideWaitHolder()
{
    if (Qlv_Testare || !WaitHolder || WaitHolder->ButtonCount() > 0)
        return;
    WaitHolder->Close();
}
