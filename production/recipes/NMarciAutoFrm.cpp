// The car make and car model cards.
#include "production/recipes/NMarciAutoFrm.h"
#include "production/recipes/NMarciAutoDB.h"
#include "production/recipes/NModeleAutoFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/vcl/ExtCtrls.h"

namespace
{
// The navigator under the card; after an append the focus goes to Edit.
TQlvDBDefNavigatorToolbar *Navigator(TQlvDBEditForm *Form, TQlvDBActiveEdit *&Edit)
{
    auto *n = new TQlvDBDefNavigatorToolbar(Form);
    n->SetName("Navigator");
    n->SetParent(Form);
    n->SetAlign(alBottom);
    n->SetNavigateOptions({noEdit, noNavigate, noInsert});
    n->SetDataSource(Form->MainSource());
    // Edit is captured by reference, so the handler sees the pointer's value at the time of the
    // append. The caller must therefore pass a member of the form, since a local variable would be
    // gone by then.
    n->AfterOperation = [&Edit](TComponent *, TQlvDBNavigatorOperation op)
    {
        // SetFocus raises an exception on a control that cannot take the focus, for example a
        // hidden one, hence the CanFocus test.
        if (op == nopAppend && Edit && Edit->CanFocus())
            Edit->SetFocus();
    };
    return n;
}
} // namespace

TFrmMarciAuto::TFrmMarciAuto(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmMarciAuto");
    CreateTitleBar();
    SetCaption("Marci auto");
    SetBounds(100, 80, 440, 180);
    edMarca = CardEdit(this, this, MainSource(), "edMarca", "&Marca", "MARCA", 10, 44, 300, 80);
    // The leading :: is needed because the member Navigator hides the helper function of that
    // name.
    Navigator = ::Navigator(this, edMarca);
}

TFrmModeleAuto::TFrmModeleAuto(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmModeleAuto");
    CreateTitleBar();
    SetCaption("Model Auto");
    SetBounds(100, 80, 440, 210);
    auto *marci = new TCardLookup<TDBMarciAuto>(
        this, "DCMarci", DBMarciAuto, &TDBMarciAuto::Make, [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TDBMarciAuto *x) { return x->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmMarciAuto(o); });
    DCMarci = marci;
    // DCMarci is passed by this call, so it has to be assigned first; moved above that assignment,
    // the button would be given a null connection.
    bMarca = CardLookupButton(this, this, MainSource(), "bMarca", "M&arca", "CODMARCIAUTO", DCMarci, "CODMARCIAUTO",
                              "MARCA", 10, 44, 300);
    edModel = CardEdit(this, this, MainSource(), "edModel", "M&odel", "MODEL", 10, 80, 300, 80);
    Navigator = ::Navigator(this, edModel);
}
