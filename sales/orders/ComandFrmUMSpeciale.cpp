// The special unit of an order line: its quantity in the special unit and its dimensions typed in the shared
// unit-relations dialog, which the window feeds from the line and whose answer it writes back in the line's unit.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/ComandFrmCampuri.h"
#include "sales/orders/NComandDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvMent32Global.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Forms.h"

using comandfrm::Cod;
using comandfrm::Real;

// Shared handler of the CantUM1, D1, D2, D3 and indexlocal titles, connected in LeagaUnelte. The
// dialog opens only on a line of an order in edit that has a special unit and a relation from 1 to
// 12.
void TFrmComenzi::UMSpecTitleButtonClick(TObject *)
{
    TDataSet *l = Linii();
    if (!InEditare() || !l || !l->Active() || l->IsEmpty())
        return;
    const int64_t rel = Cod(l, "RelatieUM1");
    if (Cod(l, "UM1") < 1 || rel < 1 || rel > 12)
        return;
    GetCantFromRelatiiUM();
}

void TFrmComenzi::GetCantFromRelatiiUM()
{
    TDataSet *l = Linii();
    // Clears the global pointer before deleting the dialog, so nothing can reach a deleted window
    // through it, then lets pending messages run. It also works when the dialog ends with an
    // exception.
    struct TGarda
    {
        TFrmRelatieUMSpec *d;
        ~TGarda()
        {
            FrmRelatieUMSpec = nullptr;
            delete d;
            if (Application)
                Application->ProcessMessages();
        }
    } g{new TFrmRelatieUMSpec(nullptr)};
    FrmRelatieUMSpec = g.d;
    // The dialog never touches the line itself: it asks OnInitRelatiiUM for its starting values
    // and hands its answer to OnSaveRelatiiUM.
    g.d->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    g.d->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    g.d->CodObiect = Cod(l, "CodObiect");
    g.d->PDen->SetCaption(l->FieldByName(l->FindField("DenObiect") ? "DenObiect" : "Den_Articol")->AsString());
    if (TipDoc() == 8)
        g.d->D_uri_ReadOnly = Constanta("DuriReadOnly") == 1;
    // ArataRelatiiUM, when set, takes the place of the modal display; both callbacks are already
    // connected by then.
    if (ArataRelatiiUM)
        ArataRelatiiUM(g.d);
    else
        g.d->ShowModal();
}

void TFrmComenzi::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *l = Linii();
    TMemTable *w = d->Manevra.get();
    intrarifrm::Edit(w);
    const double par = Real(l, "Paritate");
    // The accepted quantity is turned from the line's unit into main units: 3 boxes with a parity
    // of 10 are shown as 30. OnSaveRelatiiUM divides by the parity to go back.
    w->FieldByName("Cant")->SetAsFloat(Real(l, "CantAcceptat") * par);
    w->FieldByName("CantUM1")->SetAsFloat(Real(l, "CantUM1"));
    w->FieldByName("Par")->SetAsFloat(par);
    for (const char *c : {"D1", "D2", "D3"})
        w->FieldByName(c)->SetAsFloat(Real(l, c));
    d->Cod_UM = GetCodUMPrincipala(Cod(l, "UMSec"));
    d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
    d->Den_UM1 = GetDenUMPrincipala(Cod(l, "UM1"));
    d->Rel = int(Cod(l, "RelatieUM1"));
    w->FieldByName("RelatieUM1")->SetAsInteger(d->Rel);
}

void TFrmComenzi::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *l = Linii();
    TMemTable *w = d->Manevra.get();
    // a line without a parity counts in main units
    const double par = w->FieldByName("Par")->AsFloat() != 0 ? w->FieldByName("Par")->AsFloat() : 1;
    d->Cant = w->FieldByName("Cant")->AsFloat() / par;
    d->Cant1 = w->FieldByName("CantUM1")->AsFloat() / par;
    intrarifrm::Edit(l);
    for (const char *c : {"D1", "D2", "D3"})
        if (TField *f = l->FindField(c))
            f->SetAsFloat(w->FieldByName(c)->AsFloat());
    // the ordered quantity goes through the line's reactions
    l->FieldByName("CantComandat")->SetAsFloat(QlvRoundZecimale(d->Cant, Cod(l, "UMSec"), false, KConst));
    // Lowers the flag even if the Post below throws; otherwise it would stay up for later edits.
    struct TSkip
    {
        bool &f;
        ~TSkip() { f = false; }
    } skip{fSkipFromPost};
    fSkipFromPost = true;
    intrarifrm::Edit(l);
    l->FieldByName("CantUM1")->SetAsFloat(QlvRoundZecimale(d->Cant1, Cod(l, "UM1"), true, KConst));
    // The accepted special quantity follows the ordered one only when the line is accepted in
    // full. With 3 ordered and 2 accepted, AcceptUM1 is not written here.
    if (Real(l, "CantComandat") == Real(l, "CantAcceptat"))
        l->FieldByName("AcceptUM1")->SetAsFloat(Real(l, "CantUM1"));
    l->Post();
}
