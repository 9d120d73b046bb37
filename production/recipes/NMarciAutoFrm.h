#pragma once
// The cards of a car make and of a car model (unit NModeleAutoFrm shares this file's body).

#include "framework/controls/QlvDBEditForm.h"

class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBLookup;

class TFrmMarciAuto : public TQlvDBEditForm
{
public:
    explicit TFrmMarciAuto(TComponent *AOwner);
    String ClassName() const override { return "TFrmMarciAuto"; }
    TQlvDBActiveEdit *edMarca = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
};
