#pragma once
// The card of an intervention class.

#include "production/recipes/ClaseProdFrm.h"

class TFrmClaseInt : public TFrmClaseArbore
{
public:
    explicit TFrmClaseInt(TComponent *AOwner);
    String ClassName() const override { return "TFrmClaseInt"; }
};
