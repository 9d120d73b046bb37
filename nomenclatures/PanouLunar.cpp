// The monthly descriptions block of a card.
#include "nomenclatures/PanouLunar.h"

#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// The height is fixed at 24, so a row of these buttons needs only a place and a width. The owner
// frees the button, the parent only shows it.
TButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *b = new TButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    return b;
}

// Read-only, so the limits of an interval cannot be typed over in the grid.
void Coloana(TQlvDBGrid *g, const char *Field, const String &Title, int Width)
{
    AdaugaColoana(g, Field, Title, Width)->SetReadOnly(true);
}
} // namespace

// Obiect must hold a callable function: it is called without a test, and only its answer may be
// null. Latime places the details button alone; with 600 it runs from 480 to 570 and leaves 30
// pixels at the right.
TPanouLunar::TPanouLunar(TComponent *Owner, TWinControl *Parent, int Latime, std::function<TDetailAnLuna *()> Obiect)
    : FObiect(std::move(Obiect))
{
    PTitlu = new TQlvPaintedPanel(Owner);
    PTitlu->SetName("PTitluDetalii");
    PTitlu->SetParent(Parent);
    PTitlu->SetAlign(alTop);
    PTitlu->SetHeight(28);
    PTitlu->SetCaption("Intervale de valabilitate a descrierii");
    BDetalii = Buton(Owner, PTitlu, "BViewInterval", "&Detalii", Latime - 120, 2, 90);
    PInterval = new TQlvPaintedPanel(Owner);
    PInterval->SetName("PInterval");
    PInterval->SetParent(Parent);
    PInterval->SetAlign(alTop);
    PInterval->SetHeight(110);
    PInterval->SetCaption(String());
    Sursa = new TQlvDBDataSource(Owner);
    Sursa->SetName("DsLuna");
    Grid = new TQlvDBGrid(Owner);
    Grid->SetName("GridLuna");
    Grid->SetParent(PInterval);
    Grid->SetBounds(6, 4, 420, 100);
    Grid->UseFilter = false;
    Grid->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
    Grid->SetDataSource(Sursa);
    // The four titles read as one phrase across the grid. The widths add up to 340 of the grid's
    // 420, which leaves 80 for the indicator, the lines and a scroll bar.
    Coloana(Grid, "LunaStart", "Interval =", 100);
    Coloana(Grid, "AnStart", "De la:", 70);
    Coloana(Grid, "LunaSfarsit", "Pana la", 100);
    Coloana(Grid, "AnSfarsit", ":", 70);
    auto *butoane = new TQlvPaintedPanel(Owner);
    butoane->SetName("PButoaneLuna");
    butoane->SetParent(PInterval);
    butoane->SetBounds(430, 4, 80, 100);
    butoane->SetCaption(String());
    BAdd = Buton(Owner, butoane, "BAddLuna", "&+", 4, 4, 40);
    BDel = Buton(Owner, butoane, "BDelLuna", "&-", 4, 36, 40);
    PDetalii = new TQlvPaintedPanel(Owner);
    PDetalii->SetName("PDetalii");
    PDetalii->SetParent(Parent);
    PDetalii->SetAlign(alClient);
    PDetalii->SetCaption(String());
    LPerioada = new TLabel(Owner);
    LPerioada->SetName("LPerioada");
    LPerioada->SetParent(PDetalii);
    LPerioada->SetBounds(10, 6, 400, 16);
    LPerioada->SetCaption(String());
    LPerioada->Font()->SetStyle({fsBold});

    // The object is asked for again at every event and never kept, since it goes away when the
    // monthly table closes. The state is a bit mask, from which only the selected bit is passed
    // on.
    Grid->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t st, bool &)
    {
        if (TDetailAnLuna *d = FObiect())
            d->GetGridSettings(c, (st & (1u << gdSelected)) != 0);
    };
    BDetalii->OnClick = [this](TObject *) { ArataAscundeInterval(); };
    BAdd->OnClick = [this](TObject *)
    {
        if (TDetailAnLuna *d = FObiect())
            d->AddNewRecord();
    };
    BDel->OnClick = [this](TObject *)
    {
        if (TDetailAnLuna *d = FObiect())
            d->DeleteRecord();
    };
    Sursa->SetOnRecordChanged([this](TObject *) { ActualizeazaPerioada(); });
}

TPanouLunar::~TPanouLunar()
{
    // The handlers hold this block's address. The record event is cut before the data set is
    // detached, so detaching cannot call back into a block that is being destroyed.
    Sursa->SetOnRecordChanged(nullptr);
    Sursa->SetDataSet(nullptr);
    Grid->OnDrawACell = nullptr;
    for (TButton *b : {BDetalii, BAdd, BDel})
        b->OnClick = nullptr;
}

void TPanouLunar::Leaga(TDataSet *Luna)
{
    Sursa->SetDataSet(Luna);
}

void TPanouLunar::InitPanels()
{
    if (TDetailAnLuna *d = FObiect())
        d->InitPanels(PTitlu, PDetalii, PInterval);
}

void TPanouLunar::RecordNou()
{
    if (TDetailAnLuna *d = FObiect())
    {
        d->CompleteazaCampuriAdaugate();
        d->HideInterval();
    }
    // Comes after the fields are completed, so the label shows the new record's interval.
    ActualizeazaPerioada();
}

void TPanouLunar::ArataAscundeInterval()
{
    if (TDetailAnLuna *d = FObiect())
        d->ShowHideInterval();
}

void TPanouLunar::ActualizeazaPerioada()
{
    // Without an object the label keeps its last text.
    if (TDetailAnLuna *d = FObiect())
        LPerioada->SetCaption(d->LabelInterval());
}

void TPanouLunar::SetPerioada(const String &Text)
{
    // Holds only until the next refresh, which writes the object's own label over it.
    LPerioada->SetCaption(Text);
}
