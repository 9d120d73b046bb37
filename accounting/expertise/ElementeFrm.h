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
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TControl;
class TWinControl;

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

    // The element's kinds for expertise and for lists, and its base descriptor.
    TQlvDBActiveRadioGroup *RTip = nullptr, *RCV = nullptr;
    TQlvDBLookup *BDescript = nullptr;
    // The descriptors, the projects, the levels of the current line's project and the document templates.
    TQlvDBDataConnection *DCDescript = nullptr, *dcAnaliza = nullptr, *dcDescript1 = nullptr, *dcMachete = nullptr;
    // The current project line's project chosen; one already in the element's list is not taken again.
    void AlegeProiect();
    // The deepest level followed in the current line's project: its number goes into the line.
    void AlegeNivel();
    // A document template added to the element (not twice); outside editing only the stop sign is shown.
    void AlegeMacheta(TControl *La);
    // The levels offered follow the current project line's project.
    void ProiectCurent();

protected:
    // The kinds show the element loaded before the window was made.
    void DoShow() override;

private:
    // The kinds, the base descriptor and the look-ups of the header panel Sus.
    void Cautari(TWinControl *Sus);
};

// The element window's class, for the views whose records open in it.
TComponent *CreeazaFrmElemente(TComponent *AOwner);
