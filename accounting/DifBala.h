#pragma once
// The differences between a month's reference trial balance and the current one, shown for confirmation.

#include "framework/controls/QlvForms.h"

#include <memory>

class TDataSource;
class TMemTable;
class TPanel;
class TQlvDBGrid;
class TQlvTouchButton;

class TFrmDifBala : public TQlvTitleForm
{
public:
    explicit TFrmDifBala(TComponent *AOwner);
    ~TFrmDifBala() override;
    String ClassName() const override { return "TFrmDifBala"; }

    // A copy of the differences becomes the form's rows.
    void InitCDif(TMemTable *Table);

    TPanel *PJos = nullptr, *PExit = nullptr;
    TQlvTouchButton *BExit = nullptr, *BOk = nullptr, *BRenunt = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TDataSource *DS = nullptr;
    std::unique_ptr<TMemTable> CDif;
};
