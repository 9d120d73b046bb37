#pragma once
// The framework's formatted label with a shadow colour (the info label of the titled forms).

#include "platform/vcl/StdCtrls.h"

class TQlvFmtLabel : public TLabel
{
public:
    explicit TQlvFmtLabel(TComponent* AOwner) : TLabel(AOwner) {}
    void SetShadowColor(TColor c) { FShadowColor = c; Invalidate(); }
    TColor ShadowColor() const { return FShadowColor; }

private:
    TColor FShadowColor = clBlack;
};
