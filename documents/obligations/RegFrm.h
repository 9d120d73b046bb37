#pragma once
// The window of a currency regularisation document (cash and bank 45, partners 46, personnel 47): the header's
// currency, rate and bank, the generation of the lines on the server, the automatic rate of the bank, the subunit
// filter of the partner lines and the document's journal. The module RegDB holds the document; its Tag is the type.

#include "framework/controls/QlvDBEditForm.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include <cstdint>

class TDataSource;
class TField;
class TQlvDBGrid;
class TQlvGlassButton;

class TRegForm : public TQlvDBEditForm
{
public:
    explicit TRegForm(TComponent *AOwner);
    String ClassName() const override { return "TRegForm"; }

    TDataSource *BaseDS = nullptr, *Reg1DS = nullptr, *RegTrezor1DS = nullptr, *RegPers1DS = nullptr;
    TQlvDBGrid *Reg1Grid = nullptr, *RegTrezor1Grid = nullptr, *RegPers1Grid = nullptr;
    TQlvGlassButton *GenerareReg = nullptr, *BCurs = nullptr, *BJurnal = nullptr;
    TQlvDBNavigatorOperation CurrentOperation = nopCancel;

    // The grid of the module's type.
    TQlvDBGrid *GridTip() const;
    void RegFormShow();
    void BaseDSDataChange(TField *Field);
    void GenerareRegClick();
    // The bank's rate of the header's currency on the day after the document date; -1 when the bank has none.
    double TryToGetCurs();
    void BCursClick();
    void BJurnalClick();
    void CancelFilters();
    void UpdateRegButtons(TQlvDBNavigatorOperation Op);
    void NavRegBeforeOperation(TQlvDBNavigatorOperation Op);
    void NavRegAfterOperation(TQlvDBNavigatorOperation Op);
    // The partner lines of one subunit (0: all).
    void BSubunitComeback(int64_t CodSubunit);

private:
    void SetParamsReg();
    bool FSkipChange = false;
};
