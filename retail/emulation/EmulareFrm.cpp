// The receipt window of the cash-register emulation.
#include "retail/emulation/EmulareFrm.h"

#include "retail/emulation/EmulareCMDB.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the receipt window in code and binds it to the receipt module's datasets. Camp adds a
// label and, 74 pixels to its right, an edit bound to a field of MainSource; the client edit thus
// spans 82 to 442, left of the navigator at 470. The constructor lays out the header, navigator
// and line grid first and links the two data sources to the module last, so the controls reach
// their data through those sources.
TQlvDBActiveEdit *Camp(TEmulareFrm *f, TWinControl *p, const char *Name, const String &Eticheta, const char *Field,
                       int L, int T, int W)
{
    auto *l = new TLabel(f);
    l->SetParent(p);
    l->SetCaption(Eticheta);
    l->SetBounds(L, T + 3, 70, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L + 74, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}
} // namespace

TEmulareFrm::TEmulareFrm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("EmulareFrm");
    SetCaption("Bon emis la casa de marcat");
    SetBounds(60, 40, 760, 480);
    PAntet = new TPanel(this);
    PAntet->SetName("PAntet");
    PAntet->SetParent(this);
    PAntet->SetAlign(alTop);
    PAntet->SetHeight(110);
    PAntet->SetCaption(String());
    EClient = Camp(this, PAntet, "EClient", "Client", "InfoClient", 8, 8, 360);
    EData = Camp(this, PAntet, "EData", "Data", "DataBon", 8, 38, 100);
    EObs = Camp(this, PAntet, "EObs", "Observatii", "Obs", 8, 68, 360);
    EClient->SetReadOnly(true);
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("Nav");
    Nav->SetParent(PAntet);
    Nav->SetBounds(470, 8, 280, 48);
    Nav->SetDataSource(MainSource());
    DsEmulare1 = new TQlvDBDataSource(this);
    DsEmulare1->SetName("DsEmulare1");
    GLinii = new TQlvDBGrid(this);
    GLinii->SetName("GLinii");
    GLinii->SetParent(this);
    // The grid takes the space left under the header, which is aligned to the top with a fixed
    // height.
    GLinii->SetAlign(alClient);
    GLinii->SetDataSource(DsEmulare1);
    GLinii->SetReadOnly(true);
    struct TColoana
    {
        const char *Camp, *Titlu;
        int Latime;
    };
    // The order of this list is the order of the grid's columns; each first text must name a field
    // of the lines' dataset.
    for (const TColoana &k :
         {TColoana{"DenObiect", "Articol", 280}, TColoana{"DenUM", "UM", 50}, TColoana{"Cant", "Cantitate", 80},
          TColoana{"Pret", "Pret", 80}, TColoana{"Discount", "Discount", 70}, TColoana{"FaraStoc", "Fara stoc", 60}})
    {
        auto *c = dynamic_cast<TQlvDBColumn *>(GLinii->Columns()->Add());
        c->SetFieldName(k.Camp);
        c->Title()->SetCaption(k.Titlu);
        c->SetWidth(k.Latime);
    }
    // Without a module the window still opens, with both sources unlinked and nothing to show.
    if (TEmulareDB *m = Modul())
    {
        MainSource()->SetDataSet(m->Emulare);
        DsEmulare1->SetDataSet(m->Emulare1);
    }
}

// The controls were created with the form as owner, so the form's own destruction frees them.
TEmulareFrm::~TEmulareFrm() = default;

TEmulareDB *TEmulareFrm::Modul() const
{
    return ModulBonuri();
}
