// The credit-note window's lookups: the partner with its validator, the partner's contracts of the note's side,
// the discount articles of the centralisation, the partner's off-invoice discounts and the discount classes.
#include "sales/creditnotes/NoteCreditFrm.h"

#include "sales/contracts/NContractDB.h"
#include "sales/creditnotes/ClaseDiscFrm.h"
#include "sales/creditnotes/NClaseDiscDB.h"
#include "sales/creditnotes/NNoteCreditDB.h"
#include "sales/creditnotes/NNoteCreditDBCampuri.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/NConstDB.h"
#include "documents/CarneteDoc.h"
#include "nomenclatures/NProiectSecDB.h"
#include "pricing/NDiscountDB.h"
#include "tools/Validatori.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

using notecredit::Cod;

namespace
{
// Handed to the lookups as a function, so the connection is read when they ask for it, not when
// they are built.
TConnection *Principala()
{
    return Qlv32_MainSQLConnection;
}

// The view's rows again, as its variables now read.
void Redeschide(TQlvDBDataConnection *dc)
{
    // Without a connection source, or when connecting fails, the view is left as it is.
    if (!dc || !dc->EnsureConnected())
        return;
    TDataSet *v = dc->DataSet();
    // Open on a dataset that is already open does nothing, so it has to be closed first to run its
    // query again.
    v->Close();
    v->Open();
}
} // namespace

// Creates the lookups for partner, contract, discount article, off-invoice discount and discount
// class, and binds each to its control or grid column. Each binding names a source, a key field
// and a display field, and both names must exist in the view the lookup returns.
void TFrmNoteCredit::CreeazaLookupuri()
{
    auto *part = new TCardLookup<TProiectSecDB>(this, "DCPart", ProiectSecDB, &TProiectSecDB::Make, Principala,
                                                [](TProiectSecDB *m) { return m->ViewMicPart; });
    // The partner view gets its validator when it connects, through DCPartConnect.
    part->DupaConectare = [this](TDataSet *v) { DCPartConnect(v); };
    DCPart = part;
    BPart->SetLookupSource(DCPart);
    BPart->SetLookupField("CODPART");
    BPart->SetLookupDisplay("DEN_PART");
    // Coming back from the partner control reloads the contracts, so that the list follows the
    // partner.
    BPart->OnComeback = [this](TObject *s) { BPartComeback(s); };

    DCContract = new TCardLookup<TContractDB>(this, "DCContract", ContractDB, &TContractDB::Make, Principala,
                                              [](TContractDB *m) { return m->ViewMic; });
    BContract->SetLookupSource(DCContract);
    BContract->SetLookupField("CODCONTRACT");
    BContract->SetLookupDisplay("NRDOC");

    // Works on the same ProiectSecDB module as the partner lookup but on another of its views, so
    // settings made on that module are shared between them.
    auto *serv = new TCardLookup<TProiectSecDB>(this, "DCServTer", ProiectSecDB, &TProiectSecDB::Make, Principala,
                                                [](TProiectSecDB *m) { return m->ViewServDiscAcTer; });
    serv->DupaConectare = [this](TDataSet *v) { DCServTerConnect(v); };
    DCServTer = serv;
    // The lookup is bound to the column only if the grid has it; the search button in
    // grdDiscEditButtonClick uses DCServTer directly.
    if (TQlvDBColumn *c = Coloana(grdDisc, "Denumire"))
    {
        c->SetLookupSource(DCServTer);
        c->SetLookupField("CODOBIECT");
        c->SetLookupDisplay("DENUMIRE");
    }

    DCDiscount = new TCardLookup<TDiscountDB>(this, "DCDiscount", DiscountDB, &TDiscountDB::Make, Principala,
                                              [](TDiscountDB *m) { return m->ViewMicPart; });
    bDisc->SetLookupSource(DCDiscount);
    bDisc->SetLookupField("CODDISCOUNT");
    bDisc->SetLookupDisplay("DENCRITERIU");

    DCClaseDisc =
        new TCardLookup<TClaseDiscDB>(this, "DCClaseDisc", ClaseDiscDB, &TClaseDiscDB::Make, Principala,
                                      [](TClaseDiscDB *m) { return m->ViewMic; },
                                      [](TComponent *o) -> TComponent * { return new TClaseDiscFrm(o); });
    // The three condition grids share one discount-class lookup, and a grid without the column is
    // passed over.
    for (TQlvDBGrid *g : {grdTer, grdVol, grdCant})
        if (TQlvDBColumn *c = Coloana(g, "CodClaseDisc"))
        {
            c->SetLookupSource(DCClaseDisc);
            c->SetLookupField("CODCLASEDISC");
            c->SetLookupDisplay("SIMBOL");
        }
}

// Creates the lookups for account, analysis, currency, cost centre, constants and document book.
// The first four open their views through modules; the last two are plain connections that get
// their dataset in OnConnect.
void TFrmNoteCredit::CreeazaLookupuriCont()
{
    auto *cont = new TCardLookup<TDBNCont>(this, "DC1", DBNCont, &TDBNCont::Make, Principala,
                                           [](TDBNCont *m) { return m->ViewMic; },
                                           [](TComponent *o) -> TComponent * { return new TFrmNCont(o); });
    // the accounts chosen on the pages pass the account validator
    cont->DupaConectare = [this](TDataSet *v) { ValidareCont = std::make_unique<TValidareCont>(v); };
    DC1 = cont;
    DCAnaliza = new TCardLookup<TAnalizaDB>(this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, Principala,
                                            [](TAnalizaDB *m) { return m->ViewMic; },
                                            [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    // the node's full name when the firm asks for it
    DCAnalizaNod = new TCardLookup<TAnalizaDB>(this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, Principala,
                                               [this](TAnalizaDB *m)
                                               {
                                                   // The constant is read when the lookup asks for its
                                                   // view. A value of exactly 1 picks the extended
                                                   // view; any other value, or no Constanta function,
                                                   // picks the ordinary one.
                                                   return Constanta && Constanta("DenNodCompleta") == 1
                                                              ? m->ViewAnalizaNodExt
                                                              : m->ViewAnalizaNod;
                                               });
    DCMoneda = new TCardLookup<TDBMonede>(this, "DCMoneda", DBMonede, &TDBMonede::Make, Principala,
                                          [](TDBMonede *m) { return m->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    bMoneda->SetLookupSource(DCMoneda);
    bMoneda->SetLookupField("CODMONEDA");
    bMoneda->SetLookupDisplay("SIMBOL");
    DCCentreCost = new TCardLookup<TCentreCostDB>(this, "DCCentreCost", CentreCostDB, &TCentreCostDB::Make,
                                                  Principala, [](TCentreCostDB *m) { return m->ViewMic; },
                                                  [](TComponent *o) -> TComponent * { return new TFrmCentreCost(o); });
    // the page grids' cost-centre and analysis-node columns
    for (TQlvDBGrid *g : {grdTer, grdVol, grdCant, grdPen, grdProv, grdProvC})
    {
        if (TQlvDBColumn *c = g ? Coloana(g, "CodCentru") : nullptr)
        {
            c->SetLookupSource(DCCentreCost);
            c->SetLookupField("CODCENTRU");
            c->SetLookupDisplay("DENUMIRE");
        }
        if (TQlvDBColumn *c = g ? Coloana(g, "CodAnalizaNod") : nullptr)
        {
            c->SetLookupSource(DCAnalizaNod);
            c->SetLookupField("CODANALIZANOD");
            c->SetLookupDisplay("DENUMIRE");
        }
    }
    DCConst = new TQlvDBDataConnection(this);
    DCConst->SetName("DCConst");
    // With automatic connection off, the dataset is attached only when something asks for the
    // connection and OnConnect runs.
    DCConst->AutoConnect = false;
    DCConst->OnConnect = [this](TObject *) { DocConstConnect(this, DCConst); };
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    DCCarnetDoc->OnConnect = [this](TObject *)
    {
        TNoteCreditDB *m = Modul();
        // A dataset already attached is kept. Without a module or its document book the connection
        // stays without one.
        if (!DCCarnetDoc->DataSet() && m && m->CarnetNoteCredit())
            DCCarnetDoc->SetDataSet(m->CarnetNoteCredit()->ViewCarnet());
    };
    BCarnetDoc->SetLookupSource(DCCarnetDoc);
    BCarnetDoc->SetLookupField("CODCARNET");
    BCarnetDoc->SetLookupDisplay("DENUMIRE");
}

// Attaches a fresh validator to the partner view and sets its rule before a partner can be chosen.
void TFrmNoteCredit::DCPartConnect(TDataSet *View)
{
    // a blocked partner is not chosen for a credit note
    ValidarePart = std::make_unique<TValidarePartener>(View);
    ValidarePart->CanChooseBlocked = false;
}

// Narrows the contracts to the note's side and partner: a client note with CODPART 8 asks for
// TipDoc 27 and CodPart 8, a supplier note for TipDoc 10. The variables are set first, then the
// query text is customised, and only then is the view reopened.
void TFrmNoteCredit::FiltreazaContracte()
{
    if (!DCContract || !DCContract->EnsureConnected() || !ContractDB)
        return;
    ContractDB->TipDoc = HI("TIPDOC") == tipnc::Client ? 27 : 10;
    ContractDB->CodPart = HI("CODPART");
    // The customising step is optional: a view without properties, info or handler is simply
    // reopened.
    if (TQlvDBDataViewProps *p = GetDataViewProps(DCContract->DataSet()); p && p->Info() &&
                                                                          p->Info()->OnCustomizeSqlText)
        p->Info()->OnCustomizeSqlText(p->Info());
    Redeschide(DCContract);
}

void TFrmNoteCredit::BPartComeback(TObject *)
{
    FiltreazaContracte();
}

// Prepares the article view when it connects, giving the module the note's period and hooking the
// choice to OnChooseServ.
void TFrmNoteCredit::DCServTerConnect(TDataSet *View)
{
    // The period is passed as a single count of months: year 2024 and month 3 give 2024 * 12 + 3 =
    // 24291.
    if (ProiectSecDB)
        ProiectSecDB->SetAnLuna(HI("AN") * 12 + HI("LUNA"));
    if (TQlvDBDataViewProps *p = GetDataViewProps(View))
        p->OnChoose = [this](QChar &k, TDataSet *d, bool &a) { OnChooseServ(k, d, a); };
}

// Writes the chosen article into the current centralisation row. Nothing is written when either
// side has no row, and the accept flag is left as the caller set it.
void TFrmNoteCredit::OnChooseServ(QChar &, TDataSet *DataSet, bool &)
{
    TDataSet *c = Modul()->Centralizare;
    if (!c || !c->Active() || c->IsEmpty() || !DataSet || DataSet->IsEmpty())
        return;
    // The row must be in edit state before its fields are assigned. Code and name are posted
    // together, so the row does not show one article's name beside another's code.
    c->Edit();
    c->FieldByName("CodObiect")->SetAsLargeInt(DataSet->FieldByName("CodObiect")->AsLargeInt());
    c->FieldByName("Denumire")->SetAsString(DataSet->FieldByName("Denumire")->AsString());
    c->Post();
}

// Reloads the off-invoice discounts for the note's partner, start date and side, setting the
// module's variables before the view is opened again.
void TFrmNoteCredit::RefreshDCDiscount()
{
    if (!DCDiscount || !DCDiscount->EnsureConnected() || !DiscountDB)
        return;
    DiscountDB->CodPart = HI("CODPART");
    // The reference date is set only when the note has a start date; otherwise the module keeps
    // the one it had.
    if (TField *f = Modul()->NoteCredit->FindField("DATASTART"); f && !f->IsNull())
        DiscountDB->DataRef = f->AsDateTime();
    // The side decides the kind of discount asked for: 2 for a client note, 3 for a supplier note.
    DiscountDB->OffInvoice = HI("TIPDOC") == tipnc::Client ? 2 : 3;
    Redeschide(DCDiscount);
}
