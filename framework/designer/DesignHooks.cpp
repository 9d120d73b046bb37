// The designer's registration: the edit forms apply their designs with its tool, create the added kinds
// that live above the form layer, and open the design session.
#include "framework/controls/QlvDBButtons.h"
#include "framework/designer/DesignCnst.h"
#include "framework/designer/QlvDesign.h"
#include "framework/grids/QlvDBLookup.h"

void InstallDesignerHooks()
{
    TQlvDBEditForm::CreateDesignTool = [](TQlvDBEditForm* Form, TQlvDesignTable* ControlsTbl, TMemTable* DesignTbl,
                                          TMemTable* OrigDesignTbl, bool Flag) -> std::unique_ptr<IQlvDesignTool> {
        return std::make_unique<TDesignTool>(Form, ControlsTbl, DesignTbl, OrigDesignTbl, Flag);
    };
    // Chained after the kinds installed before (the grid's).
    auto previous = TQlvDBEditForm::NewDesignControl;
    TQlvDBEditForm::NewDesignControl = [previous](TQlvDBEditForm* Form, int Tip) -> TControl* {
        switch (Tip)
        {
        case isTQlvDBLookup: return new TQlvDBLookup(Form);
        case isTQlvDBGlassButton: return new TQlvDBGlassButton(Form);
        case isTQlvDBTouchButton: return new TQlvDBTouchButton(Form);
        case isTQlvDBButton: return new TQlvDBButton(Form);
        default: return previous ? previous(Form, Tip) : nullptr;
        }
    };
    TQlvDBEditForm::StartDesignForm = [](TQlvDBEditForm* Form) { StartDesignForm(Form); };
}
