#pragma once
// The edit window of a descriptor template: its name, its descriptor and the values with their percentages.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TField;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvGlassButton;

class TFrmSablonDescript : public TQlvDBEditForm
{
public:
    explicit TFrmSablonDescript(TComponent *AOwner);
    ~TFrmSablonDescript() override;
    String ClassName() const override { return "TFrmSablonDescript"; }

    TQlvDBActiveEdit *EdDen = nullptr;
    TQlvDBLookup *LDescript = nullptr;
    TQlvDBGrid *gSablon1 = nullptr;
    TDataSource *dsSablon1 = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr;
    TQlvDBDefNavigatorToolbar *Navigator = nullptr;
    TQlvDBDataConnection *DCDescript = nullptr, *DCValori = nullptr;
    // A value is being chosen from the grid's button: it goes into the current line.
    bool DePeButonuDinGrila = false;

    // A value chosen in the values' search.
    void ChooseValoare(TDataSet *Ales, bool &CanChoose);
    void bAddClick();
    void bDelClick();
    void ButonValoare();
    // The values view follows the template's descriptor.
    void UrmeazaDescriptorul();
    // A new descriptor for the template: its lines go.
    void DescriptorSchimbat(TField *Field);

protected:
    void DoShow() override;
};
