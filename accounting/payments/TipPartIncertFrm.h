#pragma once
// The record form of an uncertain-client type: its client type and taxation type, with the navigator toolbar.

#include "framework/controls/QlvDBEditForm.h"

class TQlvDBActiveEdit;
class TQlvDBDefNavigatorToolbar;

class TFrmTipPartIncert : public TQlvDBEditForm
{
public:
    explicit TFrmTipPartIncert(TComponent *AOwner);
    String ClassName() const override { return "TFrmTipPartIncert"; }

    TQlvDBDefNavigatorToolbar *QlvDBDefNavigatorToolbar1 = nullptr;
    TQlvDBActiveEdit *RTipClient = nullptr, *RTipImpozitare = nullptr;
};
