#pragma once
// The card of a work type: its name, section, kind of intervention, remarks, and the persons qualified for it,
// whom "Toti angajatii" replaces by every employee.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TField;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBActiveMemo;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;

// Registers the work-type, intervention, car make and model modules and cards, and the work type as document
// type 522 over its listing view.
void InregistreazaLucrariAuto();

class TFrmTipLucrari : public TQlvDBEditForm
{
public:
    explicit TFrmTipLucrari(TComponent *AOwner);
    ~TFrmTipLucrari() override;
    String ClassName() const override { return "TFrmTipLucrari"; }

    TQlvDBActiveEdit *edDen = nullptr;
    TQlvDBLookup *bSectia = nullptr, *bInterventie = nullptr;
    TQlvDBActiveMemo *mObs = nullptr;
    TQlvDBActiveCheckBox *chkToti = nullptr;
    TPanel *PPersoane = nullptr;
    TQlvDBGrid *gPers = nullptr;
    TDataSource *DSPers = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *bTabele = nullptr;
    TQlvDBDataConnection *DCGest = nullptr, *DCInterventii = nullptr, *DCPers = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;

    // The persons' search; a chosen person goes through PersoanaAleasa.
    void bAddClick();
    void bDelClick();
    // A person chosen: false (nothing added) when already listed.
    bool PersoanaAleasa(TDataSet *Persoana);

protected:
    void DoShow() override;

private:
    void ButoaneDupaToti();
    void TotiSchimbat(TField *Field);
    bool FInchis = false;
};
