#pragma once
// The receipt window of the cash-register emulation: the receipt's client, date and remarks, its article lines and
// the navigator that saves or drops it.

#include "framework/controls/QlvDBEditForm.h"

class TPanel;
class TQlvDBActiveEdit;
class TQlvDBDataSource;
class TQlvDBDefNavigatorToolbar;
class TQlvDBGrid;
class TEmulareDB;

// Stand-in: cash-register emulation (TEmulareFrm, the sales screen and the touch sales screen): no article entry,
// stock, payment modes, fiscal printing or closing; the window shows and saves the receipt it was opened on
class TEmulareFrm : public TQlvDBEditForm
{
public:
    explicit TEmulareFrm(TComponent *AOwner);
    ~TEmulareFrm() override;
    String ClassName() const override { return "TEmulareFrm"; }

    TPanel *PAntet = nullptr;
    TQlvDBActiveEdit *EClient = nullptr, *EData = nullptr, *EObs = nullptr;
    TQlvDBDataSource *DsEmulare1 = nullptr;
    TQlvDBGrid *GLinii = nullptr;
    TQlvDBDefNavigatorToolbar *Nav = nullptr;

    TEmulareDB *Modul() const;
};
