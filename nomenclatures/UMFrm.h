#pragma once
// The unit of measure card: the unit with its physical kind, coefficient and SAF-T unit, and its secondary units;
// the Intrastat supplementary unit of each is picked from the Intrastat goods nomenclature.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>
#include <memory>

class TControl;
class TDataSet;
class TDataSource;
class TEdit;
class TLabel;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvGlassButton;
class TQlvListDlg;

class TFrmUm : public TQlvDBEditForm
{
public:
    explicit TFrmUm(TComponent *AOwner);
    ~TFrmUm() override;
    String ClassName() const override { return "TFrmUm"; }

    TQlvDBActiveEdit *edDenUm = nullptr, *edTip = nullptr, *edZecimale = nullptr, *edObs = nullptr,
                     *edCodExtern = nullptr, *edEANCom = nullptr, *edIntrastat = nullptr, *edCoef = nullptr,
                     *edParitateSaft = nullptr;
    TEdit *edUMSaft = nullptr;
    TQlvDBActiveRadioGroup *rgTipUM = nullptr;
    TQlvDBGrid *gUmSec = nullptr;
    TDataSource *DSUm1 = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *bIntrastat = nullptr, *bUMSaft = nullptr, *bTabele = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;
    TQlvDBDataConnection *DCUMSaft = nullptr;
    std::unique_ptr<TQlvListDlg> DlgSU;
    bool bDlgSuOK = false;
    // How many times the Intrastat units were read (once per form).
    int CitiriIntrastat = 0;

    // The record shown changed: the coefficient and kind as loaded, the SAF-T unit's text.
    void RecordChanged();
    // The parts that change only while the unit is edited follow the table's state.
    void StareEditare();
    // False, with the stop mark at the navigator's edit button, while the unit is only browsed.
    bool PoateModifica(TControl *La);
    void AdaugaSecundara();
    void StergeSecundara();
    // The Intrastat supplementary unit of the unit (Secundara false) or of the current secondary unit.
    void AlegeIntrastat(bool Secundara, TControl *La);
    // A SAF-T unit chosen in its search.
    void AlegeUMSaft(TDataSet *Rand);
    void ComutaInactiv();

protected:
    void DoShow() override;

private:
    void IncarcaIntrastat();
    void LegaUMSaft();
};

// A new secondary unit of a unit: its name, parity against the main unit, decimals and remarks.
class TFrmUMSec : public TQlvDBEditForm
{
public:
    explicit TFrmUMSec(TComponent *AOwner);
    String ClassName() const override { return "TFrmUMSec"; }

    TQlvDBActiveEdit *edDenUm1 = nullptr, *edParitate = nullptr, *edZecimale = nullptr, *edObs = nullptr;
    TLabel *lUMPrincipala = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;

    void RecordChanged();

protected:
    void DoShow() override;
};
