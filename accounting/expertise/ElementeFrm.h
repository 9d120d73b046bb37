#pragma once
// The edit window of an analysis element: its name, symbol and kinds, the projects it belongs to with the deepest
// level it follows, and per document template the account masks that recognise it.

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TLabel;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmElemente : public TQlvDBEditForm
{
public:
    explicit TFrmElemente(TComponent *AOwner);
    ~TFrmElemente() override;
    String ClassName() const override { return "TFrmElemente"; }

    TQlvDBActiveEdit *edDen = nullptr, *edSimb = nullptr;
    TQlvDBGrid *gAnalize = nullptr, *gMachete = nullptr, *gMasca = nullptr;
    TDataSource *dsAnaliza = nullptr, *dsMachete = nullptr, *dsCaract = nullptr;
    TQlvGlassButton *bAddA = nullptr, *bDelA = nullptr, *bAddM = nullptr, *bDel = nullptr, *bAddC = nullptr,
                    *bDelC = nullptr;
    TLabel *LMaketa = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;

    // The masks of the current template copied to every template of the element.
    void CopiazaMastile();
    // Every template line and mask goes; the default template lines come back.
    void Reseteaza();
    // The masks of the current template line, and its template's name.
    void MachetaCurenta();
};

// The element window's class, for the views whose records open in it.
TComponent *CreeazaFrmElemente(TComponent *AOwner);
