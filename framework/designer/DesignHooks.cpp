// The designer's registration: the edit forms apply their designs with its tool and open the design
// session (the added kinds are installed by the lookup, the data-aware buttons and the grid).
#include "framework/designer/DesignCnst.h"
#include "framework/designer/QlvDesign.h"

void InstallDesignerHooks()
{
    TQlvDBEditForm::CreateDesignTool = [](TQlvDBEditForm* Form, TQlvDesignTable* ControlsTbl, TMemTable* DesignTbl,
                                          TMemTable* OrigDesignTbl, bool Flag) -> std::unique_ptr<IQlvDesignTool> {
        return std::make_unique<TDesignTool>(Form, ControlsTbl, DesignTbl, OrigDesignTbl, Flag);
    };
    TQlvDBEditForm::StartDesignForm = [](TQlvDBEditForm* Form) { StartDesignForm(Form); };
}
