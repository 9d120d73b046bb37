// The contract window's recalculation as lines and schedule rows change: the price after the surcharge, the
// hectares, the exclusive pairs of terms cleared on the schedule row, the validity of annexes, the partner's names
// shared by the lines of an article, the schedule dates kept within the validity, the line's quantity as the sum of
// its schedule rows, and the discount steps reset as their kind changes.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/CfgTableEdit.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "pricing/DiscUnit.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

#include <cmath>
#include <functional>

namespace
{
// Schedule and target positions beyond the shared ones.
constexpr int TipDiscountT = 26, TipDiscountC = 27, SumaFixa = 28, CantGlobal = 39, DenArtCli = 63, CodExtCli = 64,
              CantUnitar = 68, CodLaClient = 70, CodIntr = 72;

// Together with Posteaza this makes edits safe to repeat: an edit already open is joined, not
// restarted, and a row in browse state is not posted.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

void Posteaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}

// Null, empty text and zero all count as empty. The same test serves dates, so a date stored as 0
// is empty too.
bool Gol(TField *f)
{
    return f->IsNull() || f->AsString().isEmpty() || f->AsFloat() == 0;
}

// An empty date, as the dialect keeps one.
void GolesteData(TField *f)
{
    f->Clear();
}

// Silences the change handlers for as long as it lives. On exit the flag becomes false whatever it
// was before, so the end of an inner guard also lifts the silence of an outer one.
struct TFaraSchimbari
{
    bool &f;
    explicit TFaraSchimbari(bool &x) : f(x) { f = true; }
    ~TFaraSchimbari() { f = false; }
};
} // namespace

// Reacts to a changed column of the contract line: passes the value to the schedule, then updates
// what depends on it. Values written by the handlers themselves are set under SkipChanges, so they
// do not come back here; whatever their own case would have done must be called explicitly.
void TFrmContract::DsContractLDataChange(TObject *, TField *Field)
{
    TContractDB *m = Modul();
    if (!Field || SkipChanges || !m)
        return;
    TDataSet *l = m->ContractL, *r = m->Contract1;
    if (DocArtObj)
        DocArtObj->DetailDataChange(Field);
    const int poz = Field->Index();
    // Done before the switch, so the cases below find the schedule already holding the new value.
    m->PropagaInContract1(poz);
    // the exclusive pair's other column on the schedule's current row
    auto goleste = [&](int Coloana, bool Data)
    {
        if (!r->Active() || r->IsEmpty())
            return;
        // Without the guard, emptying one column of a pair would itself count as a change and set
        // off the handlers again.
        TFaraSchimbari s(SkipChanges);
        Editeaza(r);
        if (Data)
            GolesteData(r->Fields(Coloana));
        else
            r->Fields(Coloana)->SetAsFloat(0);
        Posteaza(r);
    };
    auto valoareOptima = [&]
    {
        // The column may be missing from the line's data; the module's total is recalculated all
        // the same. A CantOptim of 10 at a PU of 2.5 gives 25.
        if (TField *v = l->FindField("ValOptim"))
        {
            TFaraSchimbari s(SkipChanges);
            v->SetAsFloat(l->Fields(lc::CantOptim)->AsFloat() * l->Fields(lc::PU)->AsFloat());
        }
        m->SetValOptim();
    };
    switch (poz)
    {
    case lc::CodObiect:
        if (PretObj)
            PretObj->CodObiect = Field->AsLargeInt();
        GetGrupaEchivalenta(Field->AsLargeInt());
        updatePackingData();
        break;
    case lc::UMSec:
        if (PretObj)
            PretObj->SetUmSec(Field->AsLargeInt());
        break;
    case lc::Cant:
        SetRest();
        // The hectares follow the new quantity before the contract's values are recalculated.
        Hectare(lc::Cant);
        ActualizeazaContract();
        m->SetValSimplu();
        updatePackingData();
        break;
    case lc::Pret:
    case lc::AdDim:
    {
        // the surcharge is applied without the price typed in PU writing Pret back
        const bool vechi = DiscObj ? DiscObj->inProcess : false;
        if (DiscObj)
            DiscObj->inProcess = true;
        {
            TFaraSchimbari s(SkipChanges);
            // A Pret of 200 with AdDim 10 gives a PU of 220; an AdDim of -5 gives 190.
            l->Fields(lc::PU)->SetAsFloat(l->Fields(lc::Pret)->AsFloat() * (l->Fields(lc::AdDim)->AsFloat() + 100) /
                                          100);
        }
        // The PU was written with the handlers silenced, so its copy to the schedule has to be
        // made here.
        m->PropagaInContract1(lc::PU);
        // Put back to its former value, not to false, in case a discount calculation was already
        // under way.
        if (DiscObj)
            DiscObj->inProcess = vechi;
        ActualizeazaContract();
        m->SetValSimplu();
        m->SetValOptim();
        break;
    }
    case lc::ProcDisc:
        // A percentage and a fixed sum exclude each other, as do days and a fixed date in the
        // cases below. Only a filled column empties its partner; emptying one does not touch the
        // other.
        if (!Gol(Field))
            goleste(SumaFixa, false);
        ActualizeazaContract();
        break;
    case lc::ZileL:
        if (!Gol(Field))
            goleste(lc::DataLivr, true);
        break;
    case lc::ZileC:
        if (!Gol(Field))
            goleste(lc::TermenFix, true);
        break;
    case lc::Anexa:
    {
        TDataSet *h = m->Contract;
        if (!m->Arenda())
        {
            TFaraSchimbari s(SkipChanges);
            // A line with an annex gets the header's dates only where it has none, so dates
            // already typed are kept. Without an annex both dates are cleared. Land leases skip
            // this step.
            if (!Gol(Field))
            {
                if (l->Fields(lc::DataStart)->IsNull())
                    l->Fields(lc::DataStart)->SetValue(h->Fields(hc::DataStart)->Value());
                if (l->Fields(lc::DataStop)->IsNull())
                    l->Fields(lc::DataStop)->SetValue(h->Fields(hc::DataStop)->Value());
            }
            else
            {
                l->Fields(lc::DataStart)->Clear();
                l->Fields(lc::DataStop)->Clear();
            }
        }
        // The dates can be edited only on a line with an annex; DsContractLRecordChanged applies
        // the same rule when the line changes.
        for (const char *c : {"DataStart", "DataStop"})
            if (TQlvDBColumn *x = Col(LArtDoc, c))
                x->SetReadOnly(Gol(Field));
        break;
    }
    case lc::DataStart:
    case lc::DataStop:
        if (r->Active() && !r->IsEmpty())
        {
            // The line's date goes to the schedule's current row without starting that row's own
            // handlers.
            TFaraSchimbari s(SkipChanges);
            Editeaza(r);
            r->Fields(poz)->SetValue(Field->Value());
            Posteaza(r);
        }
        break;
    case lc::TermenFix:
        if (!Gol(Field))
            goleste(lc::ZileC, false);
        break;
    case lc::DataLivr:
        if (!Gol(Field))
            goleste(lc::ZileL, false);
        break;
    case lc::SediuLivrare:
        SchimbareSediu(Field->AsLargeInt());
        break;
    case SumaFixa:
        if (!Gol(Field))
            goleste(lc::ProcDisc, false);
        break;
    case lc::CantOptim:
        valoareOptima();
        break;
    case CantGlobal:
    case CantUnitar:
        Hectare(poz);
        break;
    case lc::Paritate:
        if (PretObj)
            PretObj->Paritate = Field->AsFloat();
        // A pending schedule row is posted before the packing data are updated.
        Posteaza(r);
        updatePackingData();
        break;
    case lc::ProcTVA:
        // The price object works with a fraction: a rate of 20 becomes 0.2.
        if (PretObj)
            PretObj->ProcTVA = Field->AsFloat() / 100;
        break;
    case DenArtCli:
    case CodExtCli:
    case CodLaClient:
        NumeLaPartener();
        break;
    case lc::PU:
        // A PU calculated by the discount object or by a parity change is not a typed price. Were
        // it copied to Pret, the 220 obtained from 200 plus 10 percent would become the new base.
        if ((DiscObj && DiscObj->inProcess) || (DocArtObj && DocArtObj->InParitateChanged()))
            break;
        {
            TFaraSchimbari s(SkipChanges);
            l->Fields(lc::Pret)->SetAsFloat(Field->AsFloat());
        }
        m->PropagaInContract1(lc::Pret);
        valoareOptima();
        break;
    default:
        break;
    }
}

// The hectares: the quantity, the quantity per hectare and the hectares kept in step, to five decimals.
void TFrmContract::Hectare(int Schimbat)
{
    // Keeps quantity = quantity per hectare x hectares. When one of the three changes, another is
    // derived from the remaining two, and a zero divisor leaves the values as they are. The writes
    // are silenced, so none of them calls this method again.
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    TFaraSchimbari s(SkipChanges);
    const double cant = l->Fields(lc::Cant)->AsFloat(), global = l->Fields(CantGlobal)->AsFloat(),
                 unitar = l->Fields(CantUnitar)->AsFloat();
    auto pune = [&](int Coloana, double v)
    {
        // Five decimals: 10 over 3 hectares gives 3.33333 per hectare. The value is passed to the
        // schedule here because the silenced handler will not do it.
        l->Fields(Coloana)->SetAsFloat(QlvRound(v, 5));
        m->PropagaInContract1(Coloana);
    };
    if (Schimbat == lc::Cant)
    {
        // The quantity per hectare is kept once known: 50 at 2.5 per hectare makes 20 hectares.
        // Only when it is missing is it worked out, so 50 over 20 hectares gives 2.5.
        if (unitar == 0)
        {
            if (global != 0)
                pune(CantUnitar, cant / global);
        }
        else
            pune(CantGlobal, cant / unitar);
    }
    else if (Schimbat == CantGlobal)
    {
        // New hectares change the quantity if the quantity per hectare is known: 5 hectares at 4
        // make 20. Otherwise the quantity stays and is divided by them.
        if (unitar != 0)
            pune(lc::Cant, unitar * global);
        else if (global != 0)
            pune(CantUnitar, cant / global);
    }
    else if (Schimbat == CantUnitar)
    {
        // Known hectares give a new quantity: 6 over 5 hectares makes 30. With no hectares the
        // quantity stays, and 30 at 6 per hectare makes 5 hectares.
        if (global != 0)
            pune(lc::Cant, unitar * global);
        else if (unitar != 0)
            pune(CantGlobal, cant / unitar);
    }
}

void TFrmContract::SchimbareSediu(int64_t Sediu)
{
    TContractDB *m = Modul();
    TFaraSchimbari s(SkipChanges);
    const int64_t vechi = m->OldSediuL, antet = HI(hc::CodLocatie);
    // A line that had no site is compared with the header's. With header site 7, choosing 7 is no
    // change, while choosing 9 is one. The old value was kept by DsContractLRecordChanged on
    // arrival at the line.
    const bool schimbat = vechi != 0 ? Sediu != vechi : Sediu != antet;
    if (!schimbat)
        return;
    // The check is made only if the hook is set; without it the site is treated as free to change.
    if (LinieFacturata && LinieFacturata())
    {
        Mesaj("``Linie folosita in tranzactii asociate contractului, nu poate fi schimbat sediul de livrare!!!", 1,
              false);
        // DsContractLDataChange has already copied the new site to the schedule, so the old one
        // must be restored there as well as on the line.
        m->ContractL->Fields(lc::SediuLivrare)->SetAsLargeInt(vechi);
        m->PropagaInContract1(lc::SediuLivrare);
        // Abort ends the change with an exception that shows no message of its own; the guard is
        // released as it passes.
        Abort();
    }
    ActualizeazaContract();
    // Posts the line and marks or adds the site in the list of delivery sites.
    SolveSediuA();
}

// The partner's names and codes of an article: the line's, when it changed them, go to every line of the article.
void TFrmContract::NumeLaPartener()
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    const int64_t obiect = l->Fields(lc::CodObiect)->AsLargeInt();
    // Without the article's row from SchimbaCaractClient there is nothing to compare with or to
    // update.
    if (!dsArtCli || !dsArtCli->Locate("CodObiect", Variant(static_cast<long long>(obiect))))
        return;
    const int coloane[] = {DenArtCli, CodExtCli, CodLaClient};
    const char *campuri[] = {"DenArtCli", "CodExtCli", "CodLaClient"};
    bool diferit = false;
    // A text counts as changed only if it is filled and differs from the stored one. Once one has
    // changed, all three are copied, empty ones included.
    for (int i = 0; i < 3; ++i)
        if (!l->Fields(coloane[i])->AsString().isEmpty() &&
            l->Fields(coloane[i])->AsString() != dsArtCli->FieldByName(campuri[i])->AsString())
            diferit = true;
    if (!diferit)
        return;
    String valori[3];
    dsArtCli->Edit();
    for (int i = 0; i < 3; ++i)
    {
        valori[i] = l->Fields(coloane[i])->AsString();
        dsArtCli->FieldByName(campuri[i])->SetAsString(valori[i]);
    }
    dsArtCli->Post();
    // With a single line for the article there is no other to update.
    if (dsArtCli->FieldByName("Count")->AsInteger() < 2)
        return;
    TFaraSchimbari s(SkipChanges);
    // The current line is posted before the walk leaves it.
    Posteaza(l);
    const int64_t curent = l->Fields(lc::CodContract1)->AsLargeInt();
    l->DisableControls();
    struct TReface
    {
        TDataSet *l;
        int64_t c;
        // Destroyed before the guard declared above it, so the return to the user's line is still
        // silenced.
        ~TReface()
        {
            l->Locate("CodContract1", Variant(static_cast<long long>(c)));
            l->EnableControls();
        }
    } reface{l, curent};
    for (l->First(); !l->Eof(); l->Next())
    {
        // The current line already holds the new texts, so only the article's other lines are
        // written.
        if (l->Fields(lc::CodObiect)->AsLargeInt() != obiect || l->Fields(lc::CodContract1)->AsLargeInt() == curent)
            continue;
        l->Edit();
        for (int i = 0; i < 3; ++i)
            l->Fields(coloane[i])->SetAsString(valori[i]);
        l->Post();
    }
}

void TFrmContract::GetGrupaEchivalenta(int64_t CodObiect)
{
    TDataSet *l = Modul()->ContractL;
    TField *f = l->FindField("DEN_GRECHIV");
    // Without the display column the query would serve no purpose and is not run.
    if (!f)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("select grech.denumire as denGrEchivalenta FROM <OWNER>.nechiv nech join <OWNER>.grechiv grech on "
                 "grech.codgrechiv = nech.codgrupa WHERE nech.CodObiect = " +
                 IntToStr(CodObiect));
    q.Open();
    TFaraSchimbari s(SkipChanges);
    // The first group returned is shown; an article without one clears the name left by the
    // previous article.
    f->SetAsString(q.Eof() ? String() : q.Fields(0)->AsString());
}

// On arrival at a line, its site and value are recorded as the state before editing, then the
// columns and captions that depend on the line are set.
void TFrmContract::DsContractLRecordChanged(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL;
    if (!l->Active())
        return;
    m->OldSediuL = l->Fields(lc::SediuLivrare)->AsLargeInt();
    // Price times quantity, raised by AdDim and then changed by ProcDisc, whose sign counts: 10 x
    // 5 with AdDim 10 gives 55, and ProcDisc -20 brings it to 44.
    m->OldValL = l->Fields(lc::Pret)->AsFloat() * l->Fields(lc::Cant)->AsFloat() *
                 (100 + l->Fields(lc::AdDim)->AsFloat()) / 100 * (100 + l->Fields(lc::ProcDisc)->AsFloat()) / 100;
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
    for (const char *c : {"DataStart", "DataStop"})
        if (TQlvDBColumn *x = Col(LArtDoc, c))
            x->SetReadOnly(Gol(l->Fields(lc::Anexa)));
    SetRest();
    LPlataArenda->SetCaption(sPlataArenda + l->Fields(lc::DenObiect)->AsString());
}

// The counterpart of DsContractLDataChange for the schedule row: its quantities flow up to the
// line, its delivery date is kept within the validity, and its discount kinds lay out and reset
// the step tables.
void TFrmContract::DsContract1DataChange(TObject *, TField *Field)
{
    TContractDB *m = Modul();
    if (!Field || SkipChanges || !m)
        return;
    TDataSet *r = m->Contract1, *l = m->ContractL;
    switch (Field->Index())
    {
    case lc::Cant:
    {
        // SkipCant stops the quantities written below from starting the same calculation again, as
        // with the row that BAddArendaClick may add.
        if (m->SkipCant)
            return;
        struct TGarda
        {
            bool &f;
            // The flag is released on the early return for leases and on an exception too.
            ~TGarda() { f = false; }
        } garda{m->SkipCant};
        m->SkipCant = true;
        if (m->Arenda())
        {
            // a land lease's row takes its article in kind, and what the rows leave goes on a new one
            GetEchiv();
            BAddArendaClick(nullptr);
            return;
        }
        // Posted first so that the sum includes the quantity just typed: rows of 3 and 7 set the
        // line to 10.
        Posteaza(r);
        const double suma = m->GetLivrari(r->Fields(lc::IndexLocal)->AsLargeInt());
        TFaraSchimbari s(SkipChanges);
        Editeaza(l);
        l->Fields(lc::Cant)->SetAsFloat(suma);
        Posteaza(l);
        // The guard keeps the line's own handler from running, so the rest is refreshed here.
        SetRest();
        break;
    }
    case lc::DataLivr:
    {
        if (Field->IsNull() || Field->AsDateTime() == 0)
            return;
        Posteaza(l);
        TDataSet *h = m->Contract;
        // A row with an annex is held to its own validity, one without to the contract's.
        const bool anexa = !Gol(r->Fields(lc::Anexa));
        const TDateTime start = anexa ? r->Fields(lc::DataStart)->AsDateTime() : h->Fields(hc::DataStart)->AsDateTime();
        const TDateTime stop = anexa ? r->Fields(lc::DataStop)->AsDateTime() : h->Fields(hc::DataStop)->AsDateTime();
        // Whole days are compared, so a time of day on the last valid day does not count as beyond
        // it.
        const double d = std::floor(Field->AsDateTime().Value());
        TFaraSchimbari s(SkipChanges);
        // A limit of 0 is open. With limits at day 100 and day 200, day 205 becomes 200 and day 95
        // becomes 100. The guard keeps the correction from being handled as a new change.
        if (stop.Value() != 0 && d > std::floor(stop.Value()))
            Field->SetAsDateTime(stop);
        else if (start.Value() != 0 && d < std::floor(start.Value()))
            Field->SetAsDateTime(start);
        break;
    }
    case TipDiscountT:
        // The grid is laid out for the new kind before the values that no longer apply are reset.
        Termene(r);
        ResetValuesT(Field->AsInteger());
        break;
    case TipDiscountC:
        SetContextVisualCant(Field->AsInteger());
        ResetValuesC(Field->AsInteger());
        break;
    case lc::TipDiscountT1:
        Termene(r);
        ResetValuesT1(Field->AsInteger());
        break;
    case lc::DiscTCumulat:
    {
        TDataSet *t = m->ContractT;
        // The terms are narrowed to this row and to one CUMULAT value; anything but 1 selects the
        // rows with 0.
        t->SetFilter("CODCONTRACT1 = " + IntToStr(r->Fields(lc::CodContract1)->AsLargeInt()) +
                     (Field->AsInteger() == 1 ? " AND CUMULAT = 1" : " AND CUMULAT = 0"));
        t->SetFiltered(true);
        Termene(r);
        break;
    }
    case CodIntr:
        MessageBeep(0);
        break;
    default:
        break;
    }
}

namespace
{
// Each step row: Pune on it, the table's controls off meanwhile, back on its first row after.
void PeTrepte(TDataSet *t, const std::function<void(TDataSet *)> &Pune)
{
    // The walk covers the rows the table shows at the time, so a filter in force also limits which
    // steps are reset. A closed table is left alone.
    if (!t->Active())
        return;
    t->DisableControls();
    struct TReface
    {
        TDataSet *t;
        // The move to the first row comes before the controls are enabled, so the grid is redrawn
        // once, in its final place.
        ~TReface()
        {
            t->First();
            t->EnableControls();
        }
    } reface{t};
    for (t->First(); !t->Eof(); t->Next())
    {
        t->Edit();
        Pune(t);
        t->Post();
    }
}
} // namespace

// The payment-term grid laid out by the schedule row's kind, value kind and application.
void TFrmContract::Termene(TDataSet *Rand)
{
    // Called both when the current row changes and when one of these three columns does, so the
    // grid is laid out the same way in both cases.
    SetContextVisualTermene(int32_t(Rand->Fields(TipDiscountT)->AsInteger()),
                            int32_t(Rand->Fields(lc::TipDiscountT1)->AsInteger()),
                            int32_t(Rand->Fields(lc::DiscTCumulat)->AsInteger()));
}

// Lays out the window for the schedule row just reached. The sender is not used, which is why
// BaseDSRecordChanged can call it with null.
void TFrmContract::DsContract1RecordChanged(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *r = m->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    // 1: the row's extension row, added while the contract is edited
    if (DSExtDetail && DSExtDetail->DataSet())
    {
        const TDataSetState s = MainSource()->State();
        // The first argument is true only while the contract is being edited, inserted or searched
        // on, so mere browsing does not ask for a new extension row.
        SincExtDS(s == dsEdit || s == dsInsert || s == dsSetKey, DSExtDetail, r->Fields(lc::CodContract1)->AsLargeInt());
    }
    // 2
    Termene(r);
    SetContextVisualCant(int32_t(r->Fields(TipDiscountC)->AsInteger()));
    // 3: a land-lease row shows which of its documents exist, and one with a document keeps its quantities
    if (!m->Arenda())
        return;
    const bool bon = r->Fields(72)->AsLargeInt() > 0, factura = r->Fields(73)->AsLargeInt() > 0,
               aviz = r->Fields(74)->AsLargeInt() > 0; // CodIntr, CodIes, CodAE
    BArendaIn->SetSelectat(bon);
    BArendaIesF->SetSelectat(factura);
    BArendaIesAE->SetSelectat(aviz);
    // One existing document is enough to lock the three columns; they open again on a row with
    // none.
    for (const char *c : {"CANT", "DENOBIECTSEC", "LIMITACADOUSEC"})
        if (TQlvDBColumn *x = Col(gLivr, c))
            x->SetReadOnly(bon || factura || aviz);
}

// Kind 0 clears the fixed date and keeps the days, kind 1 sets the days to 0 and keeps the date.
// Other kinds leave the values as they are.
void TFrmContract::ResetValuesT(int32_t TipDisc)
{
    PeTrepte(Modul()->ContractT,
             [TipDisc](TDataSet *t)
             {
                 if (TipDisc == 0)
                     GolesteData(t->FieldByName("TermenFix"));
                 else if (TipDisc == 1)
                     t->FieldByName("Zile")->SetAsFloat(0);
             });
}

// Kind 0 keeps Discount and zeroes ValDiscount, kind 1 does the reverse.
void TFrmContract::ResetValuesT1(int32_t TipDisc)
{
    PeTrepte(Modul()->ContractT,
             [TipDisc](TDataSet *t)
             {
                 if (TipDisc == 0)
                     t->FieldByName("ValDiscount")->SetAsFloat(0);
                 else if (TipDisc == 1)
                     t->FieldByName("Discount")->SetAsFloat(0);
             });
}

void TFrmContract::ResetValuesC(int32_t TipDisc)
{
    // Kind 3 keeps both columns, so the rows are not even walked through.
    if (TipDisc == 3)
        return;
    PeTrepte(Modul()->ContractC,
             [TipDisc](TDataSet *t)
             {
                 if (TipDisc == 0 || TipDisc == 2)
                     t->FieldByName("ValDiscount")->SetAsFloat(0);
                 else if (TipDisc == 1)
                     t->FieldByName("Discount")->SetAsFloat(0);
             });
}

// Locks the column that ResetValuesC sets to zero for the same kind, so the two must change
// together: kind 1 locks Discount, kinds 0 and 2 lock ValDiscount, and kind 3 leaves both open.
void TFrmContract::SetContextVisualCant(int32_t TipDisc)
{
    TQlvDBColumn *d = Col(GCant, "Discount"), *v = Col(GCant, "ValDiscount");
    if (!d || !v)
        return;
    d->SetReadOnly(TipDisc == 1);
    v->SetReadOnly(TipDisc == 0 || TipDisc == 2);
}
