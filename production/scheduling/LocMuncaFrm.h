#pragma once
// "Loc munca": the card of one work place over the work places module: its name, kind and generic set-up data, and
// its lines (identifiers) with their default hours per day; the module validates and saves it.

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TLocMuncaDB;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;
class TRadioGroup;
template <class M> class TCardLookup;

class TFrmLocMunca : public TQlvDBEditForm
{
public:
    explicit TFrmLocMunca(TComponent *AOwner);
    ~TFrmLocMunca() override;
    String ClassName() const override { return "TFrmLocMunca"; }

    TQlvDBActiveEdit *edSimbol = nullptr, *edDenumire = nullptr, *edMinuteOn = nullptr, *edMinuteOff = nullptr;
    TRadioGroup *rgTip = nullptr;
    TQlvDBActiveCheckBox *chkSpecial = nullptr, *chkFaraGant = nullptr;
    TQlvDBLookup *bLocDef = nullptr;
    TCardLookup<TLocMuncaDB> *DCLocMunca = nullptr;
    TDataSource *DSLocMunca1 = nullptr;
    TQlvDBGrid *grdDetalii = nullptr;
    TQlvGlassButton *bDelDetalii = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;

    // The kind shown by the radio group and the generic set-up data shown only for a generic work place.
    void AfterMasterTableRecordChanged();
    void DisplaySpecial();
    void bDelDetaliiClick();

protected:
    void DoShow() override;

private:
    bool FInchis = false, FAfisare = false;
};

// Registers the work place card: its class name and the document type 524 over the work places' list view.
void InregistreazaLocMunca();
