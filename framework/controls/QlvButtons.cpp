#include "framework/controls/QlvButtons.h"

TQlvNiceButton::TQlvNiceButton(TComponent* AOwner) : TButton(AOwner)
{
    SetBounds(Left(), Top(), 120, 30);
}

TQlvNiceButton::TQlvNiceButton(TComponent* AOwner, TQlvButtonKind AKind) : TQlvNiceButton(AOwner)
{
    FKind = AKind;
}

void TQlvNiceButton::Click()
{
    if (!SkipTiming && Qlv_InitTimeHook)
        Qlv_InitTimeHook(Caption());
    TButton::Click();
}

TQlvTouchButton::TQlvTouchButton(TComponent* AOwner) : TQlvNiceButton(AOwner)
{
    Prefix = "Quelvar_Butt";
    IsColorButton = true;
}
