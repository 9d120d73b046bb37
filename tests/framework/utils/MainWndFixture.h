#pragma once
// A small main window of the data module kind with the panels the base looks for, and the set-up the title
// bar needs (the pictures and themes, the unit-wide layout values back at their start).

#include "framework/controls/QlvImageSource.h"
#include "framework/utils/QlvWindows.h"

#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

inline void ResetMainWndLayout()
{
    _DEFAULT_SIGLA_SPACE_ = 5;
    _DEFAULT_COMBO_SPACE_ = 15;
    _DEFAULT_COMBOBTN_SPACE_ = 2;
    _DEFAULT_LABELFIRMA_WIDTH_ = 35;
    _DEFAULT_LABELLUNA_WIDTH_ = 65;
    _DEFAULT_COMBOFIRMA_WIDTH_ = 285;
    _DEFAULT_COMBOLUNA_WIDTH_ = 240;
    _DEFAULT_COMBOMODUL_WIDTH_ = 60;
}

class TDataWnd : public TQlvMainWnd
{
public:
    explicit TDataWnd(TComponent* owner, TQlvModuleKind kind = mDate, bool panels = true) : TQlvMainWnd(owner)
    {
        SetName("DataWnd");
        SetKind(kind);
        // wide enough for the selectors and the buttons on the right to stay apart
        SetBounds(0, 0, std::min(1250, Screen->Width()), 700);
        if (!panels)
            return;
        speed = new TPanel(this);
        speed->SetName("PSpeedBtns");
        speed->SetParent(this);
        speed->SetBounds(0, 0, 900, 80);
        status = new TPanel(this);
        status->SetName("PStatusBar");
        status->SetParent(this);
        status->SetBounds(0, 900, 900, 20);
    }
    TPanel* speed = nullptr;
    TPanel* status = nullptr;

protected:
    void InitVariables() override
    {
        TQlvMainWnd::InitVariables();
        PSpeedBtns = speed;
        PStatusBar = status;
    }
};

// The window's title-bar part at its centre, in the client coordinates the harness clicks at
inline TPoint ClientPointOf(TQlvMainWnd* w, TItemBoundRect part)
{
    const TRect r = w->GetItemBoundRect(part);
    const TRect m = NonClientMargins(w);
    return TPoint((r.Left + r.Right) / 2 - w->Left() - m.Left, (r.Top + r.Bottom) / 2 - w->Top() - m.Top);
}

inline LRESULT HitAt(TQlvMainWnd* w, TItemBoundRect part)
{
    const TRect r = w->GetItemBoundRect(part);
    return w->Perform(WM_NCHITTEST, 0, MakeLParam((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}
