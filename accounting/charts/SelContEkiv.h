#pragma once
// The picker of the common account a firm's account is equated to.

#include "framework/controls/QlvForms.h"

class TDataSource;
class TMemTable;
class TQlvDBGrid;
class TQlvGlassButton;

class TESelContEkiv : public TQlvTitleForm
{
public:
    explicit TESelContEkiv(TComponent *AOwner);
    String ClassName() const override { return "TESelContEkiv"; }

    TMemTable *Man = nullptr;
    TDataSource *DsMan = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TQlvGlassButton *BEsc = nullptr;

protected:
    void DoShow() override;
    void Resize() override;
};
