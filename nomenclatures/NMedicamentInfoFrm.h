#pragma once
// What the national medicine nomenclatures say about a medicine, shown before the article takes it over; the
// user chooses whether the article's name is rebuilt from it. The caller does the lookup and the update.

#include "framework/controls/QlvForms.h"

class TStringGrid;
class TCheckBox;
class TQlvGlassButton;

class TMedicamentInfoFrm : public TQlvTitleForm
{
public:
    explicit TMedicamentInfoFrm(TComponent *AOwner);
    String ClassName() const override { return "TMedicamentInfoFrm"; }

    String _Denumire, _Forma, _Concentratie, _Ambalaj, _Producator, _CodCNAS, _DCI, _CodIntern, _TipCompensare;
    double _PretMaximal = 0, _PretZero = 0;
    // the take-over box as it stood when OK was pressed
    bool _Preluare = false;
    int64_t CNomOficiale = 0;

    TStringGrid *Grid = nullptr;
    TCheckBox *ChkPreluare = nullptr;
    TQlvGlassButton *BOk = nullptr, *BAbandon = nullptr;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
};
