/*
 * Shows a set of difference rows in a grid and closes with a modal result that tells the caller
 * whether to go on. The constructor builds all the controls and ties the form's own table, CDif,
 * to the grid through DS. InitCDif then loads the rows, so it belongs between construction and
 * showing.
 */
#include "accounting/DifBala.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"

namespace
{
TQlvTouchButton *Buton(TFrmDifBala *f, TWinControl *Parent, const char *Name, const String &Caption, int Left,
                       TModalResult r)
{
    auto *b = new TQlvTouchButton(f);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(Left, 6, 110, 40);
    b->SetModalResult(r);
    return b;
}
} // namespace

TFrmDifBala::TFrmDifBala(TComponent *AOwner) : TQlvTitleForm(AOwner), CDif(std::make_unique<TMemTable>(nullptr))
{
    SetName("FrmDifBala");
    CreateTitleBar();
    SetCaption("Diferente fata de balanta etalon");
    SetClientSize(760, 420);
    SetPosition(poScreenCenter);
    PJos = new TPanel(this);
    PJos->SetName("PJos");
    PJos->SetParent(this);
    PJos->SetAlign(alBottom);
    PJos->SetHeight(52);
    PJos->SetCaption(String());
    BExit = Buton(this, PJos, "BExit", "Iesire", 640, mrOk);
    // The automatic check asks for a decision: go on, or stop.
    PExit = new TPanel(this);
    PExit->SetName("PExit");
    PExit->SetParent(PJos);
    PExit->SetBounds(400, 0, 360, 52);
    PExit->SetCaption(String());
    // Hidden until made visible from outside; its span of 400 to 760 then covers BExit, which
    // stands at 640 to 750.
    PExit->SetVisible(false);
    BOk = Buton(this, PExit, "BOk", "Continui", 120, mrOk);
    BRenunt = Buton(this, PExit, "BRenunt", "Renunt", 240, mrCancel);
    DS = new TDataSource(this);
    DS->SetName("DS");
    DS->SetDataSet(CDif.get());
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetDataSource(DS);
}

TFrmDifBala::~TFrmDifBala()
{
    // CDif is destroyed before the base class frees the components it owns, so DS would otherwise
    // still point to a dead table.
    DS->SetDataSet(nullptr);
}

void TFrmDifBala::InitCDif(TMemTable *Table)
{
    // A null Table leaves the present rows in place, and only the cursor goes back to the first
    // one.
    if (Table)
        CDif->SetData(*Table);
    CDif->First();
}
