#pragma once
// The drawer item's window: its header and the obligations it settles with the amount allotted to each, chosen in
// the open-obligations picker for the item's partner, currency and reference date.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TField;
class TLabel;
class TPanel;
class TCanvas;
class TColumn;
struct TRect;
class TQlvDBActiveEdit;
class TQlvDBActiveRadioGroup;
class TQlvDBLookup;
class TQlvDBGrid;
class TQlvDBDataSource;
class TQlvGlassButton;
class TQlvDBDefNavigatorToolbar;
class TDBSertar;

class TfrmSertar : public TQlvDBEditForm
{
public:
    explicit TfrmSertar(TComponent *AOwner);
    ~TfrmSertar() override;
    String ClassName() const override { return "TfrmSertar"; }

    TPanel *PAntet = nullptr;
    TQlvDBLookup *lbPartener = nullptr, *lbMoneda = nullptr, *lbBanca = nullptr, *lbEmitent = nullptr;
    TQlvDBActiveEdit *aeSerie = nullptr, *aeNumar = nullptr, *aeData = nullptr, *aeDataDecont = nullptr,
                     *aeVal = nullptr, *aeNRI = nullptr, *aeDataOblig = nullptr, *aeObs = nullptr;
    TQlvDBActiveRadioGroup *rgDecont = nullptr, *rgTip = nullptr;
    TQlvDBDataSource *DsSertar1 = nullptr;
    TQlvDBGrid *gOblig = nullptr;
    TQlvGlassButton *bAddx = nullptr, *bDel = nullptr;
    TQlvDBDefNavigatorToolbar *navT = nullptr;

    // the partner and currency last written to the item
    int64_t OldPartener = 0, OldMoneda = 0;

    TDBSertar *Modul() const;
    bool Editare() const;
    // A field of the item changed: the partner is also the issuer; another kind takes every link away.
    void SertarDataChange(TField *Field);
    // A partner or currency picked in its lookup: links belong to one partner and one currency.
    void AlegereLookup(bool Partener, int64_t Cod);
    // "+": the header checked in order, then the picker; false when a header value is missing.
    bool TestAntet();
    void bAddxClick(TObject *Sender);
    void bDelClick(TObject *Sender);
    // The links brought to what the picker's rows take ("Preluat").
    void ReconciliazaLegaturi(TDataSet *Picker);
    // Every link of the item gone from both link tables.
    void StergeToateLegaturile();
    void gObligDrawACell(TObject *Sender, TCanvas *Canvas, const TRect &Rect, int DataCol, TColumn *Column,
                         uint32_t State, bool &Painted);

private:
    bool FSkip = false;
};
