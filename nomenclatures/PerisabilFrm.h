#pragma once
// The perishability profile card: its name, the month intervals with the days of shelf life for indirect and
// direct distribution, and the season intervals of the year.

#include "framework/controls/QlvDBEditForm.h"

class TDataSource;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvGlassButton;

class TFrmPerisabil : public TQlvDBEditForm
{
public:
    explicit TFrmPerisabil(TComponent *AOwner);
    String ClassName() const override { return "TFrmPerisabil"; }

    TQlvDBActiveEdit *EdDen = nullptr, *EdObs = nullptr;
    TQlvDBGrid *Grid1 = nullptr, *Grid2 = nullptr;
    TDataSource *DS1 = nullptr, *DS2 = nullptr;
    TQlvGlassButton *BAdd1 = nullptr, *BDel1 = nullptr, *BAdd2 = nullptr, *BDel2 = nullptr;

    // "+" of a grid: a new interval, its end column selected and the row in edit; "-" removes the current one.
    void Adauga1();
    void Sterge1();
    void Adauga2();
    void Sterge2();

protected:
    void DoShow() override;
};
