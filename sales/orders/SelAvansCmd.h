#pragma once
// The advance invoices issued for the partner's other orders: the user picks one and the order form moves it to the
// open order.

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvPaintedPanel;
class TQlvTouchButton;

class TESelAvansCmd : public TQlvTitleForm
{
public:
    explicit TESelAvansCmd(TComponent *AOwner);
    ~TESelAvansCmd() override;
    String ClassName() const override { return "TESelAvansCmd"; }

    TQlvDBGrid *GAvansCmd = nullptr;
    TDataSource *Ds = nullptr;
    TQlvTouchButton *BOk = nullptr;
    TQlvPaintedPanel *Panel1 = nullptr, *Panel2 = nullptr;
    TQlvTouchButton *BCancel = nullptr;
    int64_t CodPart = 0, CodComanda = 0;
    TQlvDBSQLTable *Man = nullptr;

    // Opens the query of the partner's other orders' advance invoices (also when shown).
    void QlvTitleFormShow(TObject *Sender);
    void QlvTitleFormDestroy(TObject *Sender);
    // The chosen row's link (0 when there is none).
    int64_t CodCmdAvansAles() const;

protected:
    void DoShow() override;
};

extern TESelAvansCmd *ESelAvansCmd;
