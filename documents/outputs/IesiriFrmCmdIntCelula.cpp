// The internal order of a consumption line from the button of its cell: the consuming section's unfinished internal
// order lines are searched from the line's own order; the choice goes on the line and, when the lookup works with
// material links, ties the line to the order's material.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/inputs/IntrariFrmUtil.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "nomenclatures/NProiectSecDB.h"
#include "sales/orders/NComandDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Splits the work in two: CmdIntCelula filters by section, reopens the view of orders and gets a
// choice, and AplicaCmdIntCelula writes the chosen row. The choice comes from the
// AlegeCmdIntCelula hook when it is set, otherwise from the view's own search, whose OnChoose
// handler is borrowed for the call. The section filter goes in before the view is reopened. The
// line is posted before its row in IesProdLink is touched.
void TFrmIesiri::CmdIntCelula()
{
    TDataSet *l = Linii();
    const int64_t sectie = Antet()->Fields(fIESIRI_Codgestprod)->AsLargeInt();
    if (sectie < 1 || l->IsEmpty() || !DCCmdInt1 || !DCCmdInt1->EnsureConnected() || !ProiectSecDB)
        return;
    ProiectSecDB->SetDoarGestiunea(sectie);
    ProiectSecDB->SetDoarObiectul(0);
    TDataSet *v = DCCmdInt1->DataSet();
    v->Close();
    v->Open();
    const int64_t initial = l->Fields(fIESIRI1_Codcmdint1)->AsLargeInt();
    if (AlegeCmdIntCelula)
    {
        if (AlegeCmdIntCelula(v, initial))
            AplicaCmdIntCelula(v);
        return;
    }
    TQlvDBDataViewProps *p = DCCmdInt1->Props();
    if (!p)
        return;
    // the column title's search keeps its own choice
    struct Reda
    {
        TQlvDBDataViewProps *P;
        TOnChooseEvent Vechi;
        // Runs on every way out, an exception included, so the lambda that captures this form does
        // not stay behind in the view's properties.
        ~Reda() { P->OnChoose = Vechi; }
    } reda{p, p->OnChoose};
    p->OnChoose = [this](QChar &, TDataSet *d, bool &CanChoose)
    {
        CanChoose = true;
        AplicaCmdIntCelula(d);
    };
    QChar k(13);
    p->ShowSearch(k, AncoraCelula(), -1, initial, -1);
}

void TFrmIesiri::AplicaCmdIntCelula(TDataSet *Vedere)
{
    TIesiriDB *m = Modul();
    TDataSet *l = m->Iesiri1;
    const int64_t cod1 = Vedere->FieldByName("CODCOMANDA1")->AsLargeInt();
    intrarifrm::Edit(l);
    l->Fields(fIESIRI1_Codcmdint1)->SetAsLargeInt(cod1);
    if (TField *c = l->FindField("CmdInt"))
    {
        if (cod1 == 0)
            c->Clear();
        else
            c->SetAsString(Vedere->FieldByName("NRDOC")->AsString());
    }
    intrarifrm::Post(l);
    // Without the flag, or without a positive code for this order and article, the line keeps just
    // the order and no link is made.
    if (!ProiectSecDB || !ProiectSecDB->flgGenBCRetCust() ||
        GetCodCmdProdMatByMat(cod1, l->Fields(fIESIRI1_Codobiect)->AsLargeInt()) < 1)
        return;
    const Variant material = Vedere->FieldByName("CODCMDPRODMAT")->AsVariant();
    const Variant linie = l->Fields(fIESIRI1_Codies1)->AsVariant();
    TDataSet *pl = m->IesProdLink;
    // An existing link is only pointed at the new material: its Cant and the line's Nrdoclink stay
    // as they were. A new link fills in both.
    if (pl->Locate("CodIes1", linie, {}))
    {
        intrarifrm::Edit(pl);
        pl->FieldByName("CodLinieComanda")->SetValue(material);
        intrarifrm::Post(pl);
        return;
    }
    intrarifrm::Edit(l);
    l->Fields(fIESIRI1_Nrdoclink)->SetAsString(Vedere->FieldByName("PREFIXDOC")->AsString() +
                                              Vedere->FieldByName("NRDOC")->AsString());
    intrarifrm::Post(l);
    pl->Append();
    pl->FieldByName("CodIes1")->SetValue(linie);
    pl->FieldByName("CodLinieComanda")->SetValue(material);
    pl->FieldByName("Cant")->SetAsFloat(l->Fields(fIESIRI1_Cant)->AsFloat());
    pl->Post();
}
