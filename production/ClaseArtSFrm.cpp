// The card of a statistical or web article class.
#include "production/ClaseArtSFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/NClaseTree.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Edits one article class and starts subclasses of it. The edits and the navigator share the
// form's main source, and each navigator operation goes to DupaOperatie, which prepares the symbol
// for typing and switches the subclass button. Fields are reached by position, so the column order
// of the query matters here.
TFrmClaseArtS::TFrmClaseArtS(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmClaseArtS");
    CreateTitleBar();
    SetCaption("Clase de articole");
    SetBounds(80, 60, 440, 220);
    TDataSource *m = MainSource();
    edSimbol = CardEdit(this, this, m, "edSimbol", "&Simbol", "SIMBOL", 10, 40, 160, 80);
    edDen = CardEdit(this, this, m, "edDen", "&Denumire", "DEN_CLASEAS", 10, 70, 320, 80);
    Navigator = new TQlvDBDefNavigatorToolbar(this);
    Navigator->SetName("Navigator");
    Navigator->SetParent(this);
    Navigator->SetBounds(10, 104, 400, 58);
    Navigator->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Navigator->SetDataSource(m);
    Navigator->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { DupaOperatie(op); };
    btSubclasa = CardButton(this, this, "btSubclasa", "Subclasa noua la simbolul curent", 10, 170, 232, 28);
    btSubclasa->OnClick = [this](TObject *) { SubclasaNoua(); };
}

// Gives null when there is no source or its dataset is of another type; both callers test for it.
TQlvDBMasterTable *TFrmClaseArtS::Tabela() const
{
    return dynamic_cast<TQlvDBMasterTable *>(MainSource() ? MainSource()->DataSet() : nullptr);
}

void TFrmClaseArtS::SubclasaNoua()
{
    TQlvDBMasterTable *t = Tabela();
    // Needs a saved class to hang the subclass on: an empty table or a code of 0 or less is
    // refused.
    if (!t || !t->Active() || t->RecordCount() == 0 || t->Fields(0)->AsLargeInt() <= 0)
    {
        qlvdata::ShowMessage("Nu ai selectat nici o clasa la care sa poti face o subclasa !", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    // Read before NetAppend, which moves to a new record. From class 37 on level 2, the new one
    // gets parent 37 and level 3.
    const int64_t parinte = t->Fields(0)->AsLargeInt();
    const int nivel = t->Fields(4)->AsInteger();
    t->NetAppend();
    t->Fields(6)->SetAsLargeInt(parinte);
    t->Fields(4)->SetAsInteger(nivel + 1);
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

void TFrmClaseArtS::DupaOperatie(int Op)
{
    TQlvDBMasterTable *t = Tabela();
    if (!t)
        return;
    // only the class's own part is typed; the save rebuilds the full symbol under the parent
    if (Op == nopEdit && t->Fields(6)->AsLargeInt() > 0)
        t->Fields(2)->SetAsString(UltimulSegment(t->Fields(2)->AsString()));
    // Disabled during an edit or append, so no subclass is started over an unfinished record.
    btSubclasa->SetEnabled(Op != nopEdit && Op != nopAppend);
}
