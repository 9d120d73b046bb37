#pragma once
// The condition of a type-1 correlation: its relation text, written and read back in five parts, and the dialog
// in which the definition form lets the user edit it.

#include "framework/controls/QlvDBEditForm.h"

#include <functional>

class TDataSet;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvNiceButton;

namespace sitfin
{
// Left rows, left columns, operator, right rows, right columns.
struct TRelatie
{
    String RS, CS, Rel, RD, CD;
};
// "Rd.(rows)Cl.(columns)" operator "Rd.(rows)Cl.(columns)"; empty when all five parts are.
String ScrieRelatie(const TRelatie &R);
TRelatie CitesteRelatie(const String &Text);
} // namespace sitfin

class TFrmRelatie : public TQlvDBEditForm
{
public:
    TFrmRelatie(TDataSet *aRelTable, TDataSet *Lin, TDataSet *Col);
    ~TFrmRelatie() override;
    String ClassName() const override { return "TFrmRelatie"; }

    TQlvNiceButton *BClose = nullptr, *BCancel = nullptr;
    TQlvDBDataSource *DSBase = nullptr;
    TQlvDBGrid *grdCorelatii1 = nullptr;

    // Called after the dialog is closed with OK, with the relation table.
    std::function<void(TDataSet *)> AfterSetRel;

    void grdCorelatii1KeyPress(TObject *Sender, char16_t &Key);
    // The checks of the row before it is stored; false (after the message) refuses it.
    bool RelatieValida();
    bool RandValid(const String &Text);
    bool ColoanaValida(const String &Text);

protected:
    void DoShow() override;

private:
    TDataSet *FRelTable, *FLin, *FCol;
    void OperatorSchimbat(TField *Field);
};
