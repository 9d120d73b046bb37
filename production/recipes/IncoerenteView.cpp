// The import problems' list window.
#include "production/recipes/IncoerenteView.h"

#include "framework/controls/QlvButtons.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/WinOpenDlg.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

// Shows a list of problems in a read-only grid and writes it to a text file on request. The window
// only points at the caller's dataset, which must stay alive as long as the window does. The grid
// and the export walk that same dataset, so they share one current row. Controls are built in
// code, and column widths are worked out from the grid's width on each resize.
TIncoerenteFrm::TIncoerenteFrm(TComponent *AOwner, TDataSet *aIncoerente)
    : TQlvTitleForm(AOwner), Incoerente(aIncoerente)
{
    SetName("IncoerenteFrm");
    CreateTitleBar();
    SetCaption("Incoerente import");
    SetClientSize(640, 400);
    DSIncoerente = new TDataSource(this);
    DSIncoerente->SetDataSet(Incoerente);
    PJos = new TPanel(this);
    PJos->SetName("PJos");
    PJos->SetParent(this);
    PJos->SetAlign(alBottom);
    PJos->SetHeight(40);
    PJos->SetCaption(String());
    BSalvare = new TQlvGlassButton(this);
    BSalvare->SetName("BSalvare");
    BSalvare->SetParent(PJos);
    BSalvare->SetCaption("&Salvare erori");
    BSalvare->SetBounds(8, 4, 120, 32);
    BSalvare->OnClick = [this](TObject *) { SalveazaErori(); };
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(PJos);
    BOk->SetCaption("OK");
    // The modal result alone closes a window shown modally, so this button needs no click handler.
    BOk->SetModalResult(mrOk);
    BOk->SetBounds(520, 4, 110, 32);
    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetAlign(alClient);
    Grid->SetReadOnly(true);
    // Adding the columns explicitly limits the grid to these four fields. Their order matters:
    // Resize hands out widths by position.
    for (const char *c : {"Linie", "Mesaj", "Cod", "Cant"})
    {
        TColumn *col = Grid->Columns()->Add();
        col->SetFieldName(c);
        col->Title()->SetCaption(c);
    }
    Grid->SetDataSource(DSIncoerente);
}

void TIncoerenteFrm::DoShow()
{
    // Widths are computed again here because a Resize that came before all four columns existed
    // changed nothing.
    TQlvTitleForm::DoShow();
    Resize();
}

void TIncoerenteFrm::Resize()
{
    TQlvTitleForm::Resize();
    // A resize can arrive while the constructor is still running, before the grid or all its
    // columns exist.
    if (!Grid || Grid->Columns()->Count() < 4)
        return;
    // the message takes half the width, the other three share the rest
    const int l = Grid->ClientWidth() - 24;
    // Twelfths of the width: with a client width of 624, l is 600 and the columns get 100, 300,
    // 100 and 100. Multiplying before dividing matters, since 2 / 12 alone is 0 in integers.
    const int parti[4] = {2, 6, 2, 2};
    for (int i = 0; i < 4; ++i)
        Grid->Columns()->Items(i)->SetWidth(l * parti[i] / 12);
}

void TIncoerenteFrm::Linii(TStrings &Linii) const
{
    const auto camp = [this](const char *c)
    {
        // A field the dataset lacks gives an empty text instead of an error.
        TField *f = Incoerente->FindField(c);
        return f ? f->AsString() : String();
    };
    // The loop moves the dataset's own cursor, although the method is const, so the row selected
    // in the grid is lost.
    for (Incoerente->First(); !Incoerente->Eof(); Incoerente->Next())
        Linii.Add(camp("Cod") + " - " + camp("Cant") + " - " + camp("Linie") + " - " + camp("Mesaj"));
    Incoerente->First();
}

bool TIncoerenteFrm::SalveazaErori()
{
    String cale = TEartNeidentif::CaleImplicita();
    if (!Save_FileName("Format text (*.txt)|*.txt", cale))
        return false;
    TStringList linii;
    Linii(linii);
    // a failed write reaches the user as the framework's error; the window stays
    linii.SaveToFile(cale);
    return true;
}
