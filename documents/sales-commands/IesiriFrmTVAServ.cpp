// The sales window's OSS VAT rate: the header's lookup lists the rates of the partner location's country (all of
// them without one); another rate sets the document's OSS percentage and collection account and recalculates the
// lines with it.
#include "documents/outputs/IesiriFrm.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/sales-commands/NTVAServDB.h"
#include "documents/sales-commands/TVAServFrm.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NPartDB.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

void TFrmIesiri::CreeazaTVAServ()
{
    // The SQL connection is handed over as a function, so it is read when the lookup asks for it
    // and not while the window is being built.
    DcTVAServ = new TCardLookup<TTVAServDB>(
        this, "DcTVAServ", DBTVAServ, &TTVAServDB::Make, [] { return Qlv32_MainSQLConnection; },
        [](TTVAServDB *m) { return m->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmTVAServ(o); });
    // The connection exists even in a window without this control; only the control's own setup is
    // skipped.
    if (!BTvaServ)
        return;
    BTvaServ->SetLookupSource(DcTVAServ);
    BTvaServ->SetLookupField("CODTVASERV");
    BTvaServ->SetLookupDisplay("PROCENT;DENUMIRE");
    BTvaServ->OnClick = [this](TObject *s) { BTvaServClick(s); };
    BTvaServ->OnPrepareView = [this](TObject *s, QChar &, TQlvDBDataConnection *&) { BTvaServPrepareView(s); };
    BTvaServ->OnComeback = [this](TObject *s) { BTvaServComeback(s); };
}

void TFrmIesiri::DcTVAServConnect(TObject *)
{
    DcTVAServ->EnsureConnected();
}

// Remembers the rate in force before the list opens; BTvaServComeback compares with it to tell a
// real change from the same rate picked again.
void TFrmIesiri::BTvaServClick(TObject *)
{
    TField *f = Antet()->FindField("CodTVAServ");
    OldCodTVAServ = f ? f->AsLargeInt() : 0;
}

void TFrmIesiri::BTvaServPrepareView(TObject *)
{
    DcTVAServConnect(nullptr);
    if (!DBTVAServ)
        return;
    // Reset before the location is read, so a location not found or without a country lists every
    // rate instead of keeping the previous partner's country.
    DBTVAServ->CodTara = 0;
    TQlvDBSQLTable q(nullptr);
    if (GetInfoLocatie(Antet()->Fields(fIESIRI_Codlocatie)->AsLargeInt(), &q))
        if (TField *t = q.FindField("CODTARA"); t && !t->IsNull())
            DBTVAServ->CodTara = t->AsLargeInt();
}

void TFrmIesiri::BTvaServComeback(TObject *)
{
    TDataSet *h = Antet();
    TField *cod = h->FindField("CodTVAServ");
    if (!cod || cod->AsLargeInt() == OldCodTVAServ)
        return;
    TDataSet *v = DcTVAServ ? DcTVAServ->DataSet() : nullptr;
    // Without an open rates view the percentage is 0 and the account is cleared below, so the
    // header keeps nothing of the previous rate.
    const double procent = v && v->Active() ? v->FieldByName("Procent")->AsFloat() : 0;
    TField *cont = v && v->Active() ? v->FindField("CodCont") : nullptr;
    // The header must be in edit state before its OSS fields are written.
    if (h->State() == dsBrowse)
        h->Edit();
    if (TField *p = h->FindField("ProcTVAOSS"))
        p->SetAsFloat(procent);
    if (TField *c = h->FindField("CodContTVAOSS"))
    {
        if (cont && !cont->IsNull())
            c->SetAsLargeInt(cont->AsLargeInt());
        else
            c->Clear();
    }
    // Must be set before the lines are recalculated, because the call below passes false:
    // ForteazaTVA then leaves the percentage stored on the lines alone and just makes them
    // recompute.
    if (DocArtObj)
        DocArtObj->ProcTVAOSS = procent;
    ForteazaTVA(procent, false);
}
