#pragma once
// The card of a technological operation: code, name, activity, class, billing service, default tariff and work
// type, the owning subunit; the car-service data (make, model, work place, billing, duration in minutes and hours)
// and the materials it consumes, both kept hidden. The card of an operation class.

#include "framework/controls/QlvDBEditForm.h"

class TDataSet;
class TDataSource;
class TField;
class TLabel;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;

class TFrmOperatii : public TQlvDBEditForm
{
public:
    explicit TFrmOperatii(TComponent *AOwner);
    ~TFrmOperatii() override;
    String ClassName() const override { return "TFrmOperatii"; }

    TPanel *PSus = nullptr, *PAuto = nullptr, *PMateriale = nullptr;
    TQlvDBActiveEdit *edCod = nullptr, *edDen = nullptr, *edMinute = nullptr, *edOre = nullptr;
    TQlvDBActiveCheckBox *chkActiv = nullptr, *chkFacturabil = nullptr;
    TQlvDBLookup *bClasa = nullptr, *bServiciu = nullptr, *bTarif = nullptr, *bTipLucrare = nullptr, *bMarca = nullptr,
                 *bModel = nullptr, *bLocMunca = nullptr;
    TQlvDBDataConnection *DCClasa = nullptr, *DCServiciu = nullptr, *DCTarif = nullptr, *DCTipLucrare = nullptr,
                         *DCMarca = nullptr, *DCModel = nullptr, *DCLocMunca = nullptr, *DCArticole = nullptr;
    TLabel *LSubunit = nullptr;
    TQlvDBGrid *gMateriale = nullptr;
    TDataSource *DSMateriale = nullptr;
    TQlvGlassButton *bAddMat = nullptr, *bDelMat = nullptr, *bTabele = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;

    // "Subunitate: <name>" of the operation's subunit (subunit 1 when none).
    void ArataSubunitate();
    // Before the models' search: the make is required, the models are those of the make; false when refused.
    bool PregatesteModele();
    // An article chosen for the materials: false (after the message) when the operation has it already.
    bool MaterialAles(TDataSet *Articol);
    void bAddMatClick();
    void bDelMatClick();

protected:
    void DoShow() override;

private:
    void DataChange(TField *Field);
    bool FInchis = false, FDerivat = false;
};

class TFrmClaseOp : public TQlvDBEditForm
{
public:
    explicit TFrmClaseOp(TComponent *AOwner);
    String ClassName() const override { return "TFrmClaseOp"; }
    TQlvDBActiveEdit *edDen = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
};

// Registers the operations' and classes' modules and cards, and the operation as document type 523.
void InregistreazaOperatii();
