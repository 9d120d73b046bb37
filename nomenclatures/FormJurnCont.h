#pragma once
// The window that lists the documents using an account when the account cannot be deleted.

#include "framework/controls/QlvForms.h"

class TDataSet;
class TDataSource;
class TImage;
class TLabel;
class TPanel;
class TQlvDBGrid;
class TQlvGlassButton;

class TFormJurnCont : public TQlvTitleForm
{
public:
    explicit TFormJurnCont(TComponent *AOwner);
    String ClassName() const override { return "TFormJurnCont"; }

    TImage *Image1 = nullptr;
    TLabel *LMesaj = nullptr;
    TPanel *LDocs = nullptr;
    TQlvDBGrid *LGridDocs = nullptr;
    TDataSource *DSDocs = nullptr;
    TQlvGlassButton *BOk = nullptr;

    void SetData(TDataSet *Documente);
};

// Shows the documents modally; true when the window was closed with OK.
bool ShowContaDocs(TDataSet *Documente);

extern TFormJurnCont *FormJurnCont;
