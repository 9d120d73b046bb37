// The billing schedule grids of the contract window: periods added after the last one and deleted unless invoiced,
// a period suspended, tied to an existing output invoice or its invoice opened, an invoice number typed by hand
// marking it, and which columns the current period lets the user change.
#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

using intrarifrm::Buton;

// Wires the buttons and both grids to shared handlers, and sets the two hooks the other methods
// call. The panels and grids must already exist.
void TFrmContract::CreeazaGraficGrile()
{
    bAddOblig = Buton(this, PCliA2, "bAddOblig", "+", 0, 0, 24);
    bDelObligA = Buton(this, PCliA2, "bDelObligA", "-", 26, 0, 24);
    bDelOblig = Buton(this, PCli2, "bDelOblig", "-", 0, 0, 24);
    bAddOblig->OnClick = [this](TObject *s) { bAddObligClick(s); };
    bDelObligA->OnClick = [this](TObject *s) { bDelObligClick(s); };
    bDelOblig->OnClick = [this](TObject *s) { bDelObligClick(s); };
    for (TQlvDBGrid *g : {GridObligA, GridOblig})
    {
        g->OnEditButtonClick = [this, g](TObject *) { GridObligEditButtonClick(g); };
        g->OnDblClick = [this](TObject *s) { GridObligDblClick(s); };
    }
    // Year and month become one month count, so the comparison holds across a year's end: December
    // 2023 is 24288 and January 2024 is 24289. Without g_AnLuna no date counts as early.
    FacturaInitiala = [](TDateTime Data)
    {
        if (!g_AnLuna)
            return false;
        int an = 0, luna = 0, zi = 0;
        DecodeDate(Data, an, luna, zi);
        return an * 12 + luna < g_AnLuna->Initial().An * 12 + g_AnLuna->Initial().Luna;
    };
    AlegeFacturaAbon = [this](int64_t Partener)
    {
        TIesiriDB *ies = nullptr;
        TQlvDBModule::AllocModule(ies, &TIesiriDB::Make, Qlv32_MainSQLConnection);
        // Releases the module on every way out, the early return and an exception included. The
        // list shown below comes from that module, so it must not be used after this function
        // ends.
        struct TElibereaza
        {
            TIesiriDB *&m;
            ~TElibereaza()
            {
                if (m)
                    TQlvDBModule::ReleaseModule(m);
            }
        } elibereaza{ies};
        ies->FiltruPart = Partener;
        TQlvDBDataViewInfo *v = ies->ViewMicAbon;
        v->SetCaption("Facturi iesire");
        TDataSet *lista = v->GetView(0);
        TQlvDBDataViewProps *p = lista ? GetDataViewProps(lista) : nullptr;
        if (!p)
            return;
        // The chosen invoice is written on the schedule row that is current at that moment.
        p->OnChoose = [this](QChar &, TDataSet *d, bool &poate)
        {
            OnChooseFAbon(d);
            poate = true;
        };
        p->CreateSearch();
        QChar k(13);
        p->ShowSearch(k, GridObligA, -1, 0, -1);
    };
}

// The new period ends PerFact months after the last row, or after the contract's start when the
// schedule is empty. The row is left in insert state, so the user can still change it before it is
// posted.
void TFrmContract::bAddObligClick(TObject *)
{
    TDataSet *h = Antet(), *g = Modul()->Contract2;
    if (!g->Active())
        g->Open();
    // A row still being edited is posted before the cursor moves to the end.
    if (g->State() == dsEdit || g->State() == dsInsert)
        g->Post();
    g->Last();
    int64_t pas = h->Fields(hc::PerFact)->AsLargeInt();
    if (pas == 0)
        pas = 1;
    int an = 0, luna = 0, zi = 0;
    DecodeDate(h->Fields(hc::DataStart)->AsDateTime(), an, luna, zi);
    if (!g->IsEmpty())
    {
        // Just the year and month come from the last row. Its day goes to z and is dropped, so the
        // day stays that of the start date unless ZiFact gives one.
        int z = 0;
        DecodeDate(g->Fields(sc::DataStop)->AsDateTime(), an, luna, z);
    }
    if (h->Fields(hc::ZiFact)->AsLargeInt() != 0)
        zi = int(h->Fields(hc::ZiFact)->AsLargeInt());
    // The month may pass 12, as 14 for November plus 3, and it is CalculeazaData that has to carry
    // it into the next year.
    uint16_t a = uint16_t(an), l = uint16_t(luna + pas);
    const TDateTime data = CalculeazaData(a, l, uint16_t(zi));
    g->Append();
    g->Fields(sc::CodContract)->SetAsLargeInt(h->Fields(hc::CodContract)->AsLargeInt());
    if (data.Value() > 0)
        g->Fields(sc::DataStop)->SetAsDateTime(data);
    g->Fields(sc::Suma)->SetAsFloat(h->Fields(hc::Valoare)->AsFloat());
    g->Fields(sc::Facturat)->SetAsLargeInt(0);
}

// Serves the delete buttons of both grids. A pending edit is posted first, so the invoiced test
// reads the row as stored, and an invoiced row is refused before any question is asked.
void TFrmContract::bDelObligClick(TObject *)
{
    TDataSet *g = Modul()->Contract2;
    if (!g->Active())
        return;
    if (g->State() == dsEdit || g->State() == dsInsert)
        g->Post();
    if (g->IsEmpty())
        return;
    if (g->Fields(sc::Facturat)->AsLargeInt() == 1)
    {
        Mesaj("Nu poti sterge o linie facturata.", 1, false);
        return;
    }
    if (Mesaj("Sigur stergi linia ?", 3, true))
        g->Delete();
}

// Acts by the selected column. On the document number, an invoiced row opens its document and an
// open row offers the partner's invoices to choose from.
void TFrmContract::GridObligEditButtonClick(TQlvDBGrid *Grid)
{
    TDataSet *g = Modul()->Contract2;
    TField *f = Grid ? Grid->SelectedField() : nullptr;
    if (!f || !g->Active() || g->IsEmpty())
        return;
    const bool facturat = g->Fields(sc::Facturat)->AsLargeInt() == 1;
    switch (f->Index())
    {
    case sc::Suspendat:
        if (facturat)
            return;
        g->Edit();
        // Any value other than 1 turns into 1, and 1 goes back to 0.
        g->Fields(sc::Suspendat)->SetAsLargeInt(g->Fields(sc::Suspendat)->AsLargeInt() == 1 ? 0 : 1);
        g->Post();
        break;
    case sc::NrDoc:
        if (facturat)
        {
            if (DeschideDoc)
                DeschideDoc(g->Fields(sc::CodDoc)->AsLargeInt(), int32_t(g->Fields(sc::TipDoc)->AsLargeInt()));
        }
        else if (AlegeFacturaAbon)
            AlegeFacturaAbon(HI(hc::Partener));
        break;
    default:
        break;
    }
}

void TFrmContract::OnChooseFAbon(TDataSet *DataSet)
{
    TDataSet *g = Modul()->Contract2;
    if (!DataSet || !g->Active() || g->IsEmpty())
        return;
    g->Edit();
    g->Fields(sc::Facturat)->SetAsLargeInt(1);
    // CodDoc goes in before NrDoc because DsContract2DataChangeGrafic derives the invoiced mark
    // from the number only while CodDoc is 0. In the other order a number that reads as 0 could
    // clear the mark.
    g->Fields(sc::CodDoc)->SetAsLargeInt(DataSet->FieldByName("CodIes")->AsLargeInt());
    g->Fields(sc::TipDoc)->SetAsLargeInt(DataSet->FieldByName("TipDoc")->AsLargeInt());
    g->Fields(sc::NrDoc)->SetValue(DataSet->FieldByName("NrDoc")->Value());
    g->Fields(sc::DataDoc)->SetValue(DataSet->FieldByName("DataDoc")->Value());
    g->Fields(sc::ValDoc)->SetAsFloat(DataSet->FieldByName("ValDoc")->AsFloat());
    g->Post();
}

void TFrmContract::GridObligDblClick(TObject *Sender)
{
    BFactAClick(Sender);
}

// Reacts to a change of one field; a null Field carries no such change and is ignored.
void TFrmContract::DsContract2DataChangeGrafic(TField *Field)
{
    TDataSet *g = Modul()->Contract2;
    if (!Field || !g->Active())
        return;
    if (Field->Index() == sc::DataStop)
    {
        TDateTime d(0);
        const String text = Trim(Field->Text());
        // A wrong date only brings a message; the field is not altered here. Empty text is
        // accepted.
        if (!text.isEmpty() && !TryStrToDate(text, d))
            Mesaj("Data este gresita! Verificati formatul ZZ.LL.AAAA !", 1, false);
    }
    else if (Field->Index() == sc::NrDoc && g->Fields(sc::CodDoc)->AsLargeInt() == 0)
    {
        // Typing 125 gives mark 1, and a number that reads as 0 takes the mark away.
        const int64_t f = Field->AsFloat() != 0 ? 1 : 0;
        // Writing only on a difference keeps an unchanged row out of edit state.
        if (g->Fields(sc::Facturat)->AsLargeInt() != f)
        {
            if (g->State() != dsEdit && g->State() != dsInsert)
                g->Edit();
            g->Fields(sc::Facturat)->SetAsLargeInt(f);
        }
    }
}

// The read-only flag sits on the column, not on the row, so it is set both ways for the current
// record; otherwise the lock of an invoiced row would carry over to the next one.
void TFrmContract::DsContract2RecordChangedGrafic()
{
    TDataSet *g = Modul()->Contract2;
    if (!g->Active() || g->IsEmpty())
        return;
    const bool facturat = g->Fields(sc::Facturat)->AsLargeInt() == 1;
    for (const char *c : {"Data", "DataStop", "Facturat"})
        if (TQlvDBColumn *x = Col(GridOblig, c))
            x->SetReadOnly(facturat);
    if (TQlvDBColumn *x = Col(GridOblig, "FacturatT"))
        x->SetReadOnly(g->Fields(sc::FacturatT)->AsLargeInt() == 1);
    // a period before the firm's first month takes its invoice by hand
    const bool deMana = (FacturaInitiala && !g->Fields(sc::DataStop)->IsNull() &&
                         FacturaInitiala(g->Fields(sc::DataStop)->AsDateTime())) ||
                        g->Fields(sc::TipDoc)->AsLargeInt() != 0;
    // These columns open when the period ends before the first month or the row already has a
    // document type. A row without DataStop passes only by its document type.
    for (const char *c : {"Facturat", "DataDoc", "ValDoc"})
        if (TQlvDBColumn *x = Col(GridObligA, c))
            x->SetReadOnly(!deMana);
}
