#pragma once
// The card of a car model: its name and its make.

#include "framework/controls/QlvDBEditForm.h"

class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBLookup;

class TFrmModeleAuto : public TQlvDBEditForm
{
public:
    explicit TFrmModeleAuto(TComponent *AOwner);
    String ClassName() const override { return "TFrmModeleAuto"; }
    TQlvDBActiveEdit *edModel = nullptr;
    TQlvDBLookup *bMarca = nullptr;
    TQlvDBDataConnection *DCMarci = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
};
