#pragma once
// The documents posted with errors, one row each, in the modal window " Atentie !": each opens from its row so that
// its accounting can be repaired, and OK can refuse to close while the working month keeps erroneous records.

#include "framework/controls/QlvDBEditForm.h"

#include <memory>

class TDataSet;
class TDataSource;
class TLabel;
class TMemo;
class TMemTable;
class TQlvDBGrid;
class TQlvGlassButton;

class TFormJurnErr : public TQlvDBEditForm
{
public:
    explicit TFormJurnErr(TComponent *AOwner);
    ~TFormJurnErr() override;
    String ClassName() const override { return "TFormJurnErr"; }

    TLabel *LDocs = nullptr;
    TMemo *Obs = nullptr;
    TQlvDBGrid *LGridDocs = nullptr;
    TDataSource *DSJurn = nullptr;
    TQlvGlassButton *BClose = nullptr, *BOk = nullptr;
    std::unique_ptr<TMemTable> Jurn;
    // OK refuses to close while records of the working month are marked dirty.
    bool JurnErrors = false;

    // Copies the rows of aJurn, one per document and type.
    void SetData(TDataSet *aJurn, bool aJurnErrors, bool DocEdit);
    // Opens the current row's document, when its subunit is one of the user's.
    void DeschideDocument();
    void BOkClick();
    void FormResize();
};

// Shows aJurn's documents; true when the window was closed with OK. Capt and Txt replace the label and the memo
// unless they are "?"; a caption hides OK.
bool ShowContaErrs(TDataSet *aJurn, bool JurnErrors, bool DocEdit, const String &Capt, const String &Txt);
