#pragma once
// The card of an intervention: its name, the service article and its recipe (equipment), the class (equipment),
// the periodicity and the warnings ahead (hidden for an accidental intervention).

#include "framework/controls/QlvDBEditForm.h"

class TField;
class TLabel;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBLookup;

class TInterventiiAutoFrm : public TQlvDBEditForm
{
public:
    explicit TInterventiiAutoFrm(TComponent *AOwner);
    ~TInterventiiAutoFrm() override;
    String ClassName() const override { return "TInterventiiAutoFrm"; }

    TQlvDBActiveEdit *edDen = nullptr, *edPerDurata = nullptr, *edPerKm = nullptr, *edAtZile = nullptr,
                     *edAtKm = nullptr;
    TQlvDBActiveCombo *cbPerTip = nullptr;
    TQlvDBActiveCheckBox *chkAccidentala = nullptr;
    TQlvDBLookup *bServiciu = nullptr, *bReteta = nullptr, *bClasa = nullptr;
    TPanel *PPeriodicitate = nullptr, *PAtentionare = nullptr;
    TLabel *LContor = nullptr, *LContorAt = nullptr;
    TQlvDBDataConnection *DCServicii = nullptr, *DCReteta = nullptr, *DCClasa = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;

    // The recipes of the intervention's service; the two panels unless it is accidental.
    void RecordChange();
    // A service chosen: its recipes, no recipe yet, and its name for an unnamed intervention.
    void ServiciuAles();

protected:
    void DoShow() override;

private:
    bool Utilaj() const;
    void DataChange(TField *Field);
    bool FInchis = false;
};
