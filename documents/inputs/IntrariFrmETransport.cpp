// The input document window's e-Transport panel: the declaration of the document generated and its upload state
// asked through the e-Transport services, the header read again from the server after each and the panel redrawn
// from the declaration's state.
#include "documents/inputs/IntrariFrm.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "integrations/DetaliiET.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/ExtCtrls.h"

using namespace intrarifrm;

namespace
{
// A header being edited has nothing saved to read again.
void CitesteAntetul(TQlvDBMasterTable *Antet)
{
    if (Antet && Antet->Active() && Antet->State() == dsBrowse)
        Antet->NetRefresh();
}
} // namespace

void TFrmIntrari::CreeazaComenziETransport()
{
    BETransp = Buton(this, PETransp, "BETransp", "eTransport", 2, 2, 60);
    BETransp->SetHint("eTransport#Generare XML ");
    BStatusET = Buton(this, PETransp, "BStatusET", "Status", 64, 2, 54);
    BStatusET->SetHint("Status UPLOAD");
    BETransp->OnClick = [this](TObject *s) { BETranspClick(s); };
    BStatusET->OnClick = [this](TObject *s) { BStatusETClick(s); };
}

void TFrmIntrari::BETranspClick(TObject *)
{
    TIntrariDB *m = Modul();
    // Stand-in: e-Transport services: the loading and unloading data button is not built; the declaration is
    // made without it
    Do_BETranspClick(m->IntrTable, m->Intrari1, nullptr, vETransp, 0);
    CitesteAntetul(m->IntrTable);
    SetDesignETransp();
}

void TFrmIntrari::BStatusETClick(TObject *)
{
    TIntrariDB *m = Modul();
    DO_BStatusETClick(m->IntrTable, m->Intrari1, vETransp, 0);
    CitesteAntetul(m->IntrTable);
    SetDesignETransp();
    BringToFront();
}
