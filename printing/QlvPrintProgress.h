#pragma once
// The small window shown while a list prints: the page being printed, a gauge and a cancel button.

#include "framework/controls/QlvForms.h"

class TPanel;
class TLabel;
class TQlvGauge;
class TQlvGlassButton;
class TDocPrint;

class TPrintProgress : public TQlvTitleForm
{
public:
    explicit TPrintProgress(TComponent *AOwner);
    // Stops the bound page printer before its next page.
    void oBtCancelClick(TObject *Sender);

    TPanel *PBack = nullptr;
    TLabel *LPagina = nullptr;
    TQlvGauge *Indicator = nullptr;
    TQlvGlassButton *oBtCancel = nullptr;
    TDocPrint *DocPrint = nullptr; // not owned
};
