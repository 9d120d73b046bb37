#pragma once
// The framework's buttons: owner-drawn push buttons with a kind (glyph and default caption), the touch and the
// glass variants.

#include "framework/controls/QlvCtrl32Global.h"

#include "platform/vcl/StdCtrls.h"

class TQlvNiceButton : public TButton
{
public:
    explicit TQlvNiceButton(TComponent* AOwner);
    TQlvNiceButton(TComponent* AOwner, TQlvButtonKind AKind);

    TQlvButtonKind Kind() const { return FKind; }
    void SetKind(TQlvButtonKind k) { FKind = k; Invalidate(); }
    void SetCaptionV(bool v) { CaptionVisible = v; Invalidate(); }
    void SkipAutoDisableParent() { FSkipAutoDisableParent = true; }
    bool SkipsAutoDisableParent() const { return FSkipAutoDisableParent; }
    void Click() override;

    bool FaraAddWiz = false;
    bool IsColorButton = true;
    bool CaptionVisible = true;
    // The button does not start a timing mark of the message window when pressed.
    bool SkipTiming = false;
    String Prefix = "Quelvar_NButt";

private:
    TQlvButtonKind FKind = mkCustom;
    bool FSkipAutoDisableParent = false;
};

class TQlvTouchButton : public TQlvNiceButton
{
public:
    explicit TQlvTouchButton(TComponent* AOwner);
};

class TQlvGlassButton : public TButton
{
public:
    explicit TQlvGlassButton(TComponent* AOwner) : TButton(AOwner) {}
    TQlvButtonKind Kind = mkCustom;
    bool CaptionVisible = true;
    bool ForceRedraw = false;
};

class TQlvButton : public TButton
{
public:
    explicit TQlvButton(TComponent* AOwner) : TButton(AOwner) {}
    bool IsColorButton = false;
};
