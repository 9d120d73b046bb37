#pragma once
// The window of one transfer document, for viewing: its header and its lines.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TDataSource;
class TLabel;
class TPanel;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TQlvGlassButton;

class TFrmTransf : public TQlvDBEditForm
{
public:
    explicit TFrmTransf(TComponent *AOwner);
    ~TFrmTransf() override;
    String ClassName() const override { return "TFrmTransf"; }

    TPanel *PAntet = nullptr, *PJos = nullptr;
    TLabel *LDocument = nullptr, *LValoare = nullptr;
    TQlvDBGrid *GridLinii = nullptr;
    TDataSource *DsLinii = nullptr;
    TQlvGlassButton *BClose = nullptr;

private:
    std::unique_ptr<TQlvDBSQLTable> FLinii;
};

// The edit class the transfers views open their record with.
TComponent *CreateFrmTransf(TComponent *Owner);
