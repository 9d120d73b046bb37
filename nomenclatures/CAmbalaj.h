#pragma once
// The packagings of an article: the check of closing their form, the returnable toggle and the form itself.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDataSet;
class TDataSource;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;

// Closing the packagings: a row being edited is posted and every row's packed quantity must be above 0, else the
// message is shown and the form stays open. A browsing table closes without checks.
bool PoateInchideAmbalaje(TDataSet *NArtAmb);
// The returnable mark of the current row: 0 becomes 1, 1 becomes 0.
void ComutaReturnabil(TDataSet *NArtAmb);

// ---- the packagings form of the article open in the articles module ---------------------------------------------

class TEAmbalaj : public TQlvDBEditForm
{
public:
    explicit TEAmbalaj(TComponent *AOwner);
    ~TEAmbalaj() override;
    String ClassName() const override { return "TEAmbalaj"; }

    TQlvDBGrid *LGridAmb = nullptr;
    TDataSource *DSAmb = nullptr;
    TQlvGlassButton *bAdd = nullptr, *bDel = nullptr, *bOK = nullptr;
    TQlvDBDataConnection *DCArtAmb = nullptr;
    // The search was opened from "+" (each choice appends a row); the object of the row being changed, -1 adding.
    bool MultiSelect = false;
    int64_t CurrentAmb = -1;

    // A packaging article chosen in the search: appended with "+", else it replaces the current row's.
    void SelecteazaArticol(TDataSet *Rand);
    // After "+" returns, a row left without a packaging is dropped.
    void DupaAdaugare();
    void Sterge();
    // Closing: a packaging row being edited is posted and every packed quantity checked.
    bool PoateInchide();

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Resize() override;

private:
    void DeschideCautare(bool DinPlus, TComponent *La);
};
