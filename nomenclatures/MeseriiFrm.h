/*
 * Declares an edit form whose constructor builds its single data-bound field in code, over
 * TQlvDBEditForm.
 */
#pragma once
// The trade card: its name.

#include "framework/controls/QlvDBEditForm.h"

class TQlvDBActiveEdit;

class TFrmMeserii : public TQlvDBEditForm
{
public:
    explicit TFrmMeserii(TComponent *AOwner);
    String ClassName() const override { return "TFrmMeserii"; }

    TQlvDBActiveEdit *edDenumire = nullptr;
};
