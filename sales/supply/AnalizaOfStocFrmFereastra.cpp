// The supply-source analysis window: the legend band, the sources grid and, below it, the chosen row's advantages,
// conditions and the generator's articles; moving, painting and editing re-evaluate the row.
#include "sales/supply/AnalizaOfStocFrm.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NUmDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/LookupConexiuni.h"
#include "session/cContCon.h"
#include "tools/SelectLimbaUMSec.h"

#include <initializer_list>
#include <tuple>
#include <utility>

namespace
{
// Reads a code field and turns a missing dataset, an unknown field and a null value alike into 0,
// so callers can test the result without checks of their own. The price is that a stored 0 and an
// absent value look the same here.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// The floating-point counterpart of Cod, with the same rule: whatever cannot be read counts as 0.
// OnInitRelatiiUM and OnSaveRelatiiUM rely on that when they replace a parity of 0 by 1.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The guard in front of row access: null, closed and empty (also emptied by a filter) all give
// false.
bool Activ(TDataSet *d) { return d && d->Active() && !d->IsEmpty(); }

// Leaves a row already being edited or inserted as it is, so values set earlier stay in the same
// pending change. Unlike Posteaza it expects a dataset that is not null.
void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// Does nothing on null or on a row that is merely browsed. On Analiza and Conditii a real post
// also fires AfterPost, and through it DupaSalvareCantitate, so posting can start a re-evaluation.
void Posteaza(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// The component o owns the control and frees it, while p is the window it is shown in; callers
// therefore keep plain pointers and delete nothing. T_ is the top position, spelled so because T
// is already the template's type.
template <class T> T *Control(TComponent *o, TWinControl *p, const char *Name, int L, int T_, int W, int H)
{
    auto *c = new T(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T_, W, H);
    return c;
}

// With an alignment the parent takes over the position; an alTop or alBottom panel then keeps its
// height and an alLeft one its width from the given bounds.
TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T_, int W, int H,
              TAlign Al = alNone)
{
    auto *x = Control<TPanel>(o, p, Name, L, T_, W, H);
    x->SetCaption(Caption);
    if (Al != alNone)
        x->SetAlign(Al);
    return x;
}

TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T_, int W = 110)
{
    auto *l = Control<TLabel>(o, p, Name, L, T_, W, 18);
    l->SetCaption(Caption);
    return l;
}

// The box shows the field of whatever row Ds stands on, so it needs no refreshing when the row
// changes. It is read-only by default; edCantFinal is the one box created with Citire false.
TQlvDBActiveEdit *Valoare(TComponent *o, TWinControl *p, const char *Name, TDataSource *Ds, const char *Camp, int L,
                          int T_, int W = 100, bool Citire = true)
{
    auto *e = Control<TQlvDBActiveEdit>(o, p, Name, L, T_, W, 22);
    e->SetDataSource(Ds);
    e->SetDataField(Camp);
    e->SetReadOnly(Citire);
    return e;
}

// The columns appear in the order of the list, each pair giving the field name and the title. They
// exist as soon as this returns, which the later lookups by field name (buttons, widths, currency
// list) depend on.
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *Ds, TAlign Al,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    g->SetAlign(Al);
    g->SetDataSource(Ds);
    for (const auto &[camp, titlu] : Coloane)
    {
        TColumn *c = g->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
    }
    return g;
}

// Gives the column an ellipsis button, whose click arrives in the grid's OnEditButtonClick. A
// column that is not found is passed over.
void CuButon(TQlvDBGrid *g, const char *Camp)
{
    if (TColumn *c = g->GetColumnByFieldName(Camp))
        c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
}

// Stare is a set of grid states packed as bits, where gdSelected is the number of the bit and not
// its mask, hence the shift.
bool Selectat(uint32_t Stare) { return (Stare & (1u << gdSelected)) != 0; }
} // namespace

// Builds the window from the outside in: data sources first, because boxes and grids receive their
// pointers on creation, then the bands, the grids and the events. The tables are attached at the
// very end by LeagaTabele, since the scroll handlers use panels and boxes that must exist by then.
void TFrmAnalizaOfStoc::CreeazaFereastra()
{
    SetCaption("Surse de aprovizionare");
    SetBounds(0, 0, 1000, 640);
    DSAnaliza = new TDataSource(this);
    DSAvantaje = new TDataSource(this);
    DSConditii = new TDataSource(this);
    DSArt = new TDataSource(this);
    // These events receive a field when a single value changed and null when the whole row did,
    // for instance after a move. The three handlers tell the two cases apart by that.
    DSAnaliza->OnDataChange = [this](TObject *, TField *f) { DSAnalizaDataChange(f); };
    DSAvantaje->OnDataChange = [this](TObject *, TField *f) { DSAvantajeDataChange(f); };
    DSConditii->OnDataChange = [this](TObject *, TField *f) { DSConditiiDataChange(f); };
    lookupconexiuni::Conexiune(this, DCMonede, "DCMonede",
                               [](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(DBMonede, &TDBMonede::Make, Qlv32_MainSQLConnection);
                                   DBMonede->ViewMic->SetEditClass(FindEditFormClass("TFrmMonede"));
                                   c->SetDataSet(DBMonede->ViewMic->GetView(0));
                               });

    // the legend of the source kinds, the information and the exit
    PTop = Panou(this, this, "PTop", String(), 0, 0, 1000, 34, alTop);
    struct Legenda
    {
        // Points to the form's own member, so the loop stores the new panel in PS, PC, PO or PP
        // itself.
        TPanel **P;
        const char *Nume, *Text;
        // The kind handed to CuloareTip. The 0 of the stock entry matches none of its three
        // special kinds and so gets the receipts' colour.
        int64_t Tip;
    };
    int x = 4;
    for (const Legenda &l : {Legenda{&PS, "PS", "Stoc", 0}, Legenda{&PC, "PC", "Contract", 10},
                             Legenda{&PO, "PO", "Oferta", 51}, Legenda{&PP, "PP", "Promotie", 75}})
    {
        *l.P = Panou(this, PTop, l.Nume, l.Text, x, 4, 80, 26);
        (*l.P)->SetColor(TColor(CuloareTip(l.Tip)));
        // Panel width 80 plus a gap of 4: the four panels stand at 4, 88, 172 and 256, x ends at
        // 340 and LInfo starts at 344.
        x += 84;
    }
    LInfo = Panou(this, PTop, "LInfo", "Articole de aprovizionat", x + 4, 4, 560, 26);
    BIesire = Control<TQlvGlassButton>(this, PTop, "BIesire", 910, 4, 80, 26);
    BIesire->SetCaption("O&K");
    // Leaves the window with a cancel result; SetCancel lets the Esc key press the same button.
    BIesire->SetModalResult(mrCancel);
    BIesire->SetCancel(true);

    // the chosen row: advantages, conditions and the generator's articles
    PBott = Panou(this, this, "PBott", String(), 0, 330, 1000, 310, alBottom);
    auto *stanga = Panou(this, PBott, "PAvantaje", String(), 0, 0, 500, 310, alLeft);
    GAvantaje = Grila(this, stanga, "GAvantaje", DSAvantaje, alClient,
                      {{"Obs", "Avantaje oferite de furnizor"}, {"Pret", "Pret"}, {"DISCOUNT", "Discount"},
                       {"SELECTAT", "Selectat"}});
    CuButon(GAvantaje, "Obs");
    // The selection is switched by the button of this column: GAvantajeEditButtonClick writes the
    // value and then re-evaluates the source row.
    CuButon(GAvantaje, "SELECTAT");
    GAvantaje->OnEditButtonClick = [this](TObject *) { GAvantajeEditButtonClick(); };
    // The colour comes from the row Avantaje stands on, so it depends on the grid placing the
    // dataset on the row being painted. Cells without a column or field keep the grid's own
    // colours.
    GAvantaje->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t s, bool &)
    {
        if (!col || !col->Field())
            return;
        int32_t fond = 0;
        CuloareAvantaj(Selectat(s), fond);
        c->Brush()->SetColor(TColor(fond));
    };
    LAvantaje = Panou(this, stanga, "LAvantaje", String(), 0, 180, 500, 130, alBottom);
    Eticheta(this, LAvantaje, "LPretInit", "Pret initial", 4, 6);
    Valoare(this, LAvantaje, "EPret", DSAnaliza, "Pret", 120, 4);
    Eticheta(this, LAvantaje, "LDiscTot", "Discount total", 4, 32);
    Valoare(this, LAvantaje, "EDiscount", DSAnaliza, "Discount", 120, 30);
    Eticheta(this, LAvantaje, "LZileL", "Zile livrare", 4, 58);
    Valoare(this, LAvantaje, "EZileL", DSAnaliza, "ZileL", 120, 56);
    Eticheta(this, LAvantaje, "LSinteza", "Sinteza avantajelor", 240, 6, 150);
    ECadou = Valoare(this, LAvantaje, "ECadou", DSAnaliza, "DenObjCadou", 240, 30, 250);
    Eticheta(this, LAvantaje, "LPretFinal", "Pret final", 4, 96);
    Valoare(this, LAvantaje, "EPretFinal", DSAnaliza, "PretFinal", 120, 94);
    Valoare(this, LAvantaje, "EMoneda", DSAnaliza, "MONEDA", 226, 94, 60);

    auto *dreapta = Panou(this, PBott, "PDreapta", String(), 500, 0, 500, 310, alClient);
    LConditionari = Panou(this, dreapta, "LConditionari", String(), 0, 0, 500, 112, alTop);
    Eticheta(this, LConditionari, "LCantMin", "Cantitate minima", 4, 6);
    Valoare(this, LConditionari, "ExCantMin", DSAnaliza, "xCantMin", 120, 4);
    LUm1 = Eticheta(this, LConditionari, "LUm1", String(), 224, 6, 40);
    Eticheta(this, LConditionari, "LValMin", "Valoare minima", 4, 32);
    Valoare(this, LConditionari, "EValMin", DSAnaliza, "ValMin", 120, 30);
    Eticheta(this, LConditionari, "LDataMax", "Termen maxim", 4, 58);
    Valoare(this, LConditionari, "EDataMax", DSAnaliza, "DataMax", 120, 56);
    Eticheta(this, LConditionari, "LSintezaCond", "Sinteza conditionarilor", 270, 6, 150);
    ESuplim = Valoare(this, LConditionari, "ESuplim", DSAnaliza, "DenObjSec", 270, 30, 220);
    Eticheta(this, LConditionari, "LCantFinal", "Cantitate finala", 4, 86);
    // The one box open to typing. A change of CantFinal is marked by DSAnalizaDataChange and
    // evaluated after the row is posted.
    edCantFinal = Valoare(this, LConditionari, "edCantFinal", DSAnaliza, "CantFinal", 120, 84, 100, false);
    LUM = Eticheta(this, LConditionari, "LUM", String(), 224, 86, 40);
    Eticheta(this, LConditionari, "LValFinal", "Valoare finala", 270, 86, 90);
    auto *valFinal = Valoare(this, LConditionari, "EValFinal", DSAnaliza, "ValFinal", 360, 84);
    BOk = Control<TQlvGlassButton>(this, LConditionari, "BOk", 420, 56, 70, 26);
    BOk->SetCaption("O&k");
    BOk->OnClick = [this](TObject *) { BOkClick(); };
    ArtGridSec = Grila(this, dreapta, "ArtGridSec", DSArt, alTop,
                       {{"DenObiect", "Articol"}, {"DUm", "UM"}, {"Acceptat", "Acceptat"},
                        {"DinStoc", "Stoc disponibil"}, {"DinComenzi", "Din comenzi"},
                        {"Conditionari", "Conditionari"}, {"Necesar", "Necesar"}, {"CantFinal", "Cant. finala"},
                        {"Pret", "Pret"}, {"DFurn", "Furnizor"}});
    // Controls aligned to the top are stacked by their Top value; 112 is the height of
    // LConditionari, so the grid lands below that panel and not above it. With its height of 80 it
    // ends at 192, where PConditionari begins.
    ArtGridSec->SetTop(112);
    ArtGridSec->SetHeight(80);
    PConditionari = Panou(this, dreapta, "PConditionari", String(), 0, 192, 500, 118, alClient);
    GConditionari = Grila(this, PConditionari, "GConditionari", DSConditii, alClient,
                          {{"TCond", "Conditii pentru a beneficia de avantaje"}, {"CantMin", "Cant.min."},
                           {"ValMin", "Val.min."}, {"PjMin", "%platit"}, {"DataMax", "Termen"}, {"VIZIBIL", "Activ"}});
    CuButon(GConditionari, "TCond");
    GConditionari->OnEditButtonClick = [this](TObject *) { GConditionariEditButtonClick(); };
    GConditionari->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
    {
        // A value still at -1 after the call means that the grid's own colour stays. That is why
        // both start negative and are tested before use.
        int32_t fond = -1, text = -1;
        CuloareConditie(fond, text);
        if (fond >= 0)
            c->Brush()->SetColor(TColor(fond));
        if (text >= 0)
            c->Font()->SetColor(TColor(text));
    };
    auto *pv = Panou(this, PConditionari, "PValConditii", String(), 0, 90, 500, 28, alBottom);
    Eticheta(this, pv, "LValConditii", "Valoare conditii", 4, 5);
    auto *valCond = Valoare(this, pv, "EValConditii", DSAnaliza, "ValConditii", 120, 3);
    // POdd and PEven stay hidden and serve as holders of two colours, which CuloareAvantaj reads
    // while painting. They have to exist before the advantages grid is first drawn with rows.
    POdd = Panou(this, PBott, "POdd", String(), 0, 0, 10, 10);
    POdd->SetColor(clWindow);
    POdd->SetVisible(false);
    PEven = Panou(this, PBott, "PEven", String(), 0, 0, 10, 10);
    PEven->SetColor(TColor(RGB(255, 255, 225)));
    PEven->SetVisible(false);

    // the sources
    grdAnaliza = Grila(this, this, "grdAnaliza", DSAnaliza, alClient,
                       {{"Partener", "Furnizor"}, {"Obs", "Sediu"}, {"Tip", "Sursa"}, {"Pret", "PU ini."},
                        {"xCantMin", "Cant.min."}, {"CantOptim", "Cant.optim"}, {"ValMin", "Val.min."},
                        {"Termen", "Termen"}, {"DataStart", "DataStart"}, {"ZileL", "Z.livr."},
                        {"PretFinal", "PRET"}, {"Discount", "Discount"}, {"ProcDisc", "%disc"}, {"AdDim", "%AdDim"},
                        {"ZileC", "Z.credit"}, {"Moneda", "Moneda"}, {"CantStoc", "Cant.intrare"},
                        {"DataCertifI", "Data C.Ini."}, {"DataCertifF", "Data C.Fin."}});
    for (int i = 0; i < grdAnaliza->Columns()->Count(); ++i)
    {
        TColumn *c = grdAnaliza->Columns()->Items(i);
        const String n = c->FieldName();
        // Tip stays open for its button and Moneda for its list of currencies; the remaining
        // columns just display. QlvTitleFormShow may lock Moneda afterwards.
        c->SetReadOnly(n != "Tip" && n != "Moneda");
        // The first matching case wins: Partener gets 160, Obs and Tip 100, names that begin with
        // Data and Termen 70, the rest 52. Pos counts from 1, so DataStart gives 1 and gets 70,
        // while CantStoc gives 0 and gets 52.
        c->SetWidth(n == "Partener" ? 160 : n == "Obs" || n == "Tip" ? 100 : Pos("Data", n) == 1 || n == "Termen" ? 70 : 52);
    }
    for (auto [g, camp, latime] : {std::tuple{GAvantaje, "Obs", 300}, std::tuple{GConditionari, "TCond", 280},
                                   std::tuple{ArtGridSec, "DenObiect", 140}})
        if (TColumn *c = g->GetColumnByFieldName(camp))
            c->SetWidth(latime);
    CuButon(grdAnaliza, "Tip");
    // The lookup settings belong to TQlvDBColumn, so the cast skips them both for a missing column
    // and for one of another class. The list matches on CODMONEDA and shows SIMBOL.
    if (auto *m = dynamic_cast<TQlvDBColumn *>(grdAnaliza->GetColumnByFieldName("Moneda")))
    {
        m->SetLookupSource(DCMonede);
        m->SetLookupField("CODMONEDA");
        m->SetLookupDisplay("SIMBOL");
    }
    grdAnaliza->OnEditButtonClick = [this](TObject *) { grdAnalizaEditButtonClick(); };
    grdAnaliza->OnDblClick = [this](TObject *) { BOkClick(); };
    // Enter does the same as a double click. The key is set to 0 so that it is not handled a
    // second time as grid navigation; with no rows it is passed on untouched.
    grdAnaliza->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState)
    {
        if (Key == VK_RETURN && Activ(Analiza.get()))
        {
            Key = 0;
            BOkClick();
        }
    };
    // Painting may happen while the table is closed or empty, and then there is no row to take a
    // colour from. Otherwise CuloareSursa decides both colours from the current row and the
    // reference date.
    grdAnaliza->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t s, bool &)
    {
        if (!Activ(Analiza.get()))
            return;
        int32_t fond = 0, text = 0;
        CuloareSursa(Analiza.get(), DataRef, Selectat(s), fond, text);
        c->Brush()->SetColor(TColor(fond));
        c->Font()->SetColor(TColor(text));
    };
    // Enter in the final quantity or the value boxes posts the source row
    for (TQlvDBActiveEdit *e : {edCantFinal, valFinal, valCond})
        e->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState)
        {
            // The post is what leads to DupaSalvareCantitate. On a row with no pending edit, Enter
            // has no effect.
            if (Key == VK_RETURN)
                Posteaza(Analiza.get());
        };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    OnResize = [this](TObject *) { QlvDBEditFormResize(); };
    LeagaTabele();
}

// Attaches the tables to the sources and then installs the handlers; a table that does not exist
// yet gives an empty source and no handlers. Avantaje gets no handler of its own, as its moves and
// edits are followed through DSAvantaje. Both AfterPost events share one method because an edited
// quantity can sit in Analiza (CantFinal) or in Conditii (CantMin).
void TFrmAnalizaOfStoc::LeagaTabele()
{
    DSAnaliza->SetDataSet(Analiza.get());
    DSAvantaje->SetDataSet(Avantaje.get());
    DSConditii->SetDataSet(Conditii.get());
    if (Analiza)
    {
        Analiza->AfterScroll = [this](TDataSet *) { AnalizaAfterScroll(); };
        Analiza->AfterPost = [this](TDataSet *) { DupaSalvareCantitate(); };
    }
    if (Conditii)
    {
        Conditii->AfterScroll = [this](TDataSet *) { CondAfterScroll(); };
        Conditii->AfterPost = [this](TDataSet *) { DupaSalvareCantitate(); };
    }
}

// The handlers go first, so that nothing done to the tables while they are being detached calls
// back into the form. Null tables and null sources are skipped, which lets it run on a window that
// was never built. DSArt is emptied as well, although LeagaTabele does not fill it.
void TFrmAnalizaOfStoc::DezleagaTabele()
{
    for (TMemTable *t : {Analiza.get(), Conditii.get()})
        if (t)
            t->AfterScroll = t->AfterPost = nullptr;
    for (TDataSource *d : {DSAnaliza, DSAvantaje, DSConditii, DSArt})
        if (d)
            d->SetDataSet(nullptr);
}

// The legend and the summary panels both take their colour from here, so a change of one value
// keeps them in agreement.
int32_t TFrmAnalizaOfStoc::CuloareTip(int64_t TipDoc)
{
    return TipDoc == 10 ? RGB(128, 208, 128) : TipDoc == 51 ? RGB(100, 170, 208) : TipDoc == 75 ? RGB(250, 228, 165)
                                                                                            : RGB(176, 184, 185);
}

void TFrmAnalizaOfStoc::QlvTitleFormShow()
{
    // DUM is an input that can be set after construction, so both unit labels are filled at
    // showing time.
    LUM->SetCaption(DUM);
    LUm1->SetCaption(DUM);
    const String nume = Name();
    for (TQlvDBGrid *g : {grdAnaliza, GAvantaje, ArtGridSec, GConditionari})
        g->InitConfig(nume, "0", "?");
    PBott->SetVisible(!FaraBottom);
    // The product is positive when both days of the week are set and 0 as soon as one is missing.
    // With 45000 and 45006 the currency column is locked; with 0 and 45006 it stays editable.
    if (TColumn *c = grdAnaliza->GetColumnByFieldName("Moneda"))
        c->SetReadOnly(double(TermenI) * double(TermenF) > 0);
    // The current row may have been reached before the window was shown, and showing it is not a
    // scroll. The explicit call brings colours, boxes and filters in line with that row.
    AnalizaAfterScroll();
    BringToFront();
}

void TFrmAnalizaOfStoc::QlvDBEditFormResize()
{
    for (TQlvDBGrid *g : {grdAnaliza, GAvantaje, ArtGridSec, GConditionari})
        if (g)
            g->ExpandToGridWidth();
}

void TFrmAnalizaOfStoc::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // The height the panel has now is passed along with the name, so that it can stand in when
    // nothing was saved.
    PBott->SetHeight(LoadInteger("PBott_Height", PBott->Height()));
    PConditionari->SetHeight(LoadInteger("PConditionari_Height", PConditionari->Height()));
}

void TFrmAnalizaOfStoc::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PBott_Height", PBott->Height(), -1);
    SaveInteger("PConditionari_Height", PConditionari->Height(), -1);
}

// Brings everything below the sources grid in line with the current source row. With no row it
// returns early, leaving the previous colours and filters in place.
void TFrmAnalizaOfStoc::AnalizaAfterScroll()
{
    TDataSet *a = Analiza.get();
    if (!Activ(a))
        return;
    const TColor c = TColor(CuloareTip(Cod(a, "TipDoc")));
    LAvantaje->SetColor(c);
    LConditionari->SetColor(c);
    ECadouVisible = Cod(a, "CuCadou") == 1;
    // The supplementary-article box needs both the gift mark and a positive CodObjSec, so it does
    // not appear without the gift box.
    ESuplimVisible = ECadouVisible && Cod(a, "CodObjSec") > 0;
    ECadou->SetVisible(ECadouVisible);
    ESuplim->SetVisible(ESuplimVisible);
    // The filter is switched off before its text changes and on again afterwards, so the table is
    // refiltered once, with the complete new expression.
    const auto filtru = [](TMemTable *t, const String &f)
    {
        t->SetFiltered(false);
        t->SetFilter(f);
        t->SetFiltered(true);
    };
    const String doc = "TipDoc = " + IntToStr(Cod(a, "TipDoc")) + " AND CodDoc = " + IntToStr(Cod(a, "CodDoc"));
    // The advantages are narrowed by CodDoc1 too, for example "TipDoc = 75 AND CodDoc = 12 AND
    // CodDoc1 = 3", whereas the conditions stop at the document. Avantaje is filtered first
    // because a scroll that the second filter causes in Conditii runs CondAfterScroll, which
    // searches Avantaje.
    filtru(Avantaje.get(), doc + " AND CodDoc1 = " + IntToStr(Cod(a, "CodDoc1")));
    filtru(Conditii.get(), doc);
}

void TFrmAnalizaOfStoc::CondAfterScroll()
{
    TDataSet *c = Conditii.get();
    if (!Activ(c))
        return;
    // An advantage is identified by all three values together. The search sees just the rows the
    // filter lets through, and the move makes DSAvantajeDataChange repaint the conditions.
    Avantaje->Locate("TipDoc;CodDoc;CodX", Variant(VarArrayOf({Variant(qlonglong(Cod(c, "TipDoc"))),
                                                               Variant(qlonglong(Cod(c, "CodDoc"))),
                                                               Variant(qlonglong(Cod(c, "CodX")))})),
                     {});
    // The article grid may have no dataset, in which case there is nothing to filter.
    if (TDataSet *art = DSArt->DataSet())
    {
        art->SetFiltered(false);
        art->SetFilter("CodObiect=" + IntToStr(Cod(c, "CodObiect")));
        art->SetFiltered(true);
    }
}

// A selected cell takes the colour of LAvantaje, that is of the source's kind. The others follow
// the parity of the Color field: 1 and 3 give POdd's colour, 2 gives PEven's, and so does a null,
// which Cod reads as 0.
void TFrmAnalizaOfStoc::CuloareAvantaj(bool EsteSelectat, int32_t &Fond) const
{
    if (EsteSelectat)
        Fond = LAvantaje->Color();
    else
        Fond = Cod(Avantaje.get(), "Color") % 2 != 0 ? POdd->Color() : PEven->Color();
}

void TFrmAnalizaOfStoc::CuloareConditie(int32_t &Fond, int32_t &Text) const
{
    TDataSet *c = Conditii.get();
    if (!Activ(c))
        return;
    // Marks the conditions that belong to the current advantage. Without any advantage row there
    // is nothing to compare with, and each condition gets the colour.
    if (!Activ(Avantaje.get()) || Cod(c, "CodX") == Cod(Avantaje.get(), "CodX"))
        Fond = LConditionari->Color();
    // 1 is the value of an unselected advantage, which its conditions take over, so their text
    // turns grey; any other value leaves the text colour alone.
    if (Cod(c, "Vizibil") == 1)
        Text = RGB(128, 128, 128);
}

// The single way from the window into MakeInfo. While it runs, SkipDataChange keeps the form's own
// writes and posts from being taken for the user's edits, which would start another evaluation
// from within this one.
void TFrmAnalizaOfStoc::Recalculeaza(int TipOperatie)
{
    // The destructor clears the flag even when MakeInfo throws; otherwise later edits would go
    // unnoticed. It writes false and not the former value, so a call nested in another would end
    // the outer one's protection early.
    struct Garda
    {
        bool &f;
        ~Garda() { f = false; }
    } garda{SkipDataChange};
    SkipDataChange = true;
    MakeInfo(TipOperatie, Analiza.get(), Avantaje.get());
    ECadou->SetVisible(ECadouVisible);
    ESuplim->SetVisible(ESuplimVisible);
}

// On Obs it shows the advantage's article; on SELECTAT it toggles the advantage and re-evaluates
// the source. Choosing an advantage whose conditions ask for more than the final quantity takes a
// second round with the quantity raised.
void TFrmAnalizaOfStoc::GAvantajeEditButtonClick()
{
    TDataSet *v = Avantaje.get();
    if (!Activ(v))
        return;
    TField *f = GAvantaje->SelectedField();
    if (f && SameText(f->FieldName(), "Obs"))
    {
        InfoObiect(Cod(v, "CodObiect"));
        return;
    }
    if (!f || !SameText(f->FieldName(), "SELECTAT"))
        return;
    // The row is remembered by X because an evaluation may leave Avantaje standing elsewhere; it
    // is located again after each one that is followed by a read or a write.
    const int64_t x = Cod(v, "X");
    // Setting the field already triggers DSAvantajeDataChange, so the conditions have taken over
    // the new selection before Recalculeaza starts.
    const auto alege = [&](int64_t Valoare)
    {
        Editeaza(v);
        v->FieldByName("Selectat")->SetAsLargeInt(Valoare);
        v->Post();
    };
    // 2 means selected. A 2 becomes 1, and anything else, including null, becomes 2.
    alege(Cod(v, "Selectat") == 2 ? 1 : 2);
    Recalculeaza(0);
    v->Locate("X", Variant(qlonglong(x)), {});
    TDataSet *a = Analiza.get();
    // The selection is read again after the evaluation instead of being assumed. With xCantMin 30
    // and CantFinal 40 the work ends here; with 100 and 40 it goes on and the final quantity
    // becomes 100.
    if (Cod(v, "Selectat") != 2 || Real(a, "xCantMin") <= Real(a, "CantFinal"))
        return;
    // the conditions need more than the final quantity: it is raised to them, the advantage kept
    Editeaza(a);
    // Written outside Recalculeaza on purpose of the data flow: the change is marked as a quantity
    // edit, and the post below evaluates the row with operation 2. The advantage is then located
    // and selected once more before the last evaluation.
    a->FieldByName("CantFinal")->SetAsFloat(Real(a, "xCantMin"));
    Posteaza(a);
    v->Locate("X", Variant(qlonglong(x)), {});
    alege(2);
    Recalculeaza(0);
}

void TFrmAnalizaOfStoc::grdAnalizaEditButtonClick()
{
    TDataSet *a = Analiza.get();
    if (!Activ(a))
        return;
    TField *f = grdAnaliza->SelectedField();
    // Tip is the column that carries the button; a click reported for another field opens nothing.
    if (!f || !SameText(f->FieldName(), "Tip"))
        return;
    if (DeschideSursa)
        DeschideSursa(Cod(a, "CodDoc"), int32_t(Cod(a, "TipDoc")));
    else
        DeschideEditForm(this, Cod(a, "CodDoc"), int32_t(Cod(a, "TipDoc")));
}

void TFrmAnalizaOfStoc::GConditionariEditButtonClick()
{
    if (Activ(Conditii.get()))
        InfoObiect(Cod(Conditii.get(), "CodObiect"));
}

void TFrmAnalizaOfStoc::DSAnalizaDataChange(TField *Field)
{
    // an edited final quantity re-evaluates the row once it is posted (new rows are the gathering's)
    if (!SkipDataChange && Field && SameText(Field->FieldName(), "CANTFINAL") && Analiza->State() == dsEdit)
        CantitateModificata = true;
}

// Handles two events: a null field means another row and needs a repaint, while a change of
// SELECTAT passes the selection on to the conditions. Changes made during an evaluation are
// ignored.
void TFrmAnalizaOfStoc::DSAvantajeDataChange(TField *Field)
{
    if (!Field)
    {
        // another advantage: its conditions stand out
        if (GConditionari)
            GConditionari->Invalidate();
        return;
    }
    if (SkipDataChange || !SameText(Field->FieldName(), "SELECTAT") || !Activ(Analiza.get()))
        return;
    SetVizibilConditii(Analiza.get(), Avantaje.get());
    if (GConditionari)
        GConditionari->Invalidate();
}

void TFrmAnalizaOfStoc::DSConditiiDataChange(TField *Field)
{
    // An edited minimum quantity sets the same mark as an edited final quantity, so
    // DupaSalvareCantitate treats both alike.
    if (!SkipDataChange && Field && SameText(Field->FieldName(), "CANTMIN") && Conditii->State() == dsEdit)
        CantitateModificata = true;
}

// Runs after each post of Analiza or Conditii, but acts just when a quantity edit was marked.
// Posts made by the evaluation itself stop at SkipDataChange.
void TFrmAnalizaOfStoc::DupaSalvareCantitate()
{
    if (!CantitateModificata || SkipDataChange || !Activ(Analiza.get()))
        return;
    // Cleared before the evaluation, so one edit leads to one run and the mark does not linger if
    // MakeInfo throws.
    CantitateModificata = false;
    Recalculeaza(2);
}

void TFrmAnalizaOfStoc::InfoObiect(int64_t Obiect)
{
    if (Obiect == 0)
        return;
    if (ArataArticol)
    {
        ArataArticol(Obiect);
        return;
    }
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
    // Pairs the module's allocation with its release on every way out, including the two early
    // returns below and an exception.
    struct Elibereaza
    {
        ~Elibereaza() { TQlvDBModule::ReleaseModule(ArticoleDB); }
    } elibereaza;
    TQlvDBDataViewInfo *v = ArticoleDB->ViewMic_Obj_Art;
    if (!v)
        return;
    v->UseInfo = true;
    v->UseDate = true;
    v->SetEditClass(FindEditFormClass("TFrmArticol"));
    TDataSet *d = v->GetView(0);
    TQlvDBDataViewProps *p = GetDataViewProps(d);
    if (!p)
        return;
    // Narrows the articles view to the one requested, for example "CodObiect = 120", before the
    // search is shown.
    p->SetSQLFilterText("CodObiect = " + IntToStr(Obiect));
    p->SetSQLFilteringEnabled(true);
    QChar k(13);
    p->ShowSearch(k, this, -1, Obiect, -1);
}

// OnInitRelatiiUM copies the source row into the dialog and OnSaveRelatiiUM writes the result
// back. The article's name is a convenience: without KConst, the record or the field it stays
// empty and the dialog is still opened.
bool TFrmAnalizaOfStoc::GetCantFromRelatiiUM()
{
    String den;
    if (KConst && KConst->SetRecordNartObj(CodObiect))
        if (TField *f = KConst->GetNArtObj()->FindField("Denumire"))
            den = f->AsString();
    return ArataRelatieUMSpec(
        CodObiect, den, [this](TObject *s) { OnInitRelatiiUM(s); }, [this](TObject *s) { OnSaveRelatiiUM(s); },
        [](TFrmRelatieUMSpec *d) { d->D_uri_ReadOnly = true; }, RuleazaRelatiiUM);
}

void TFrmAnalizaOfStoc::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *r = Analiza.get();
    if (!d || !Activ(r))
        return;
    // Manevra is the dialog's working row: it is filled here and read back in OnSaveRelatiiUM, so
    // the source row stays unchanged until saving.
    TMemTable *w = d->Manevra.get();
    Editeaza(w);
    w->FieldByName("Cant")->SetAsFloat(Real(r, "CantFinal"));
    w->FieldByName("CantUM1")->SetAsFloat(Real(r, "CantFinalUM1"));
    // a source without a unit parity counts in units of one, as the generator takes it
    const double par = Real(r, "Paritate");
    w->FieldByName("Par")->SetAsFloat(par == 0 ? 1 : par);
    for (const char *c : {"D1", "D2", "D3"})
        w->FieldByName(c)->SetAsFloat(Real(r, c));
    w->FieldByName("RelatieUM1")->SetAsInteger(int32_t(Cod(r, "RelatieUM1")));
    d->Cod_UM = GetCodUMPrincipala(Cod(r, "UMSec"));
    d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
    d->Den_UM1 = GetDenUMPrincipala(Cod(r, "UM1"));
    d->Rel = int(Cod(r, "RelatieUM1"));
}

void TFrmAnalizaOfStoc::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TDataSet *r = Analiza.get();
    if (!d || !Activ(r))
        return;
    TMemTable *w = d->Manevra.get();
    // The same replacement of 0 by 1 as on opening, needed here because the parity is a divisor. A
    // Cant of 240 with a Par of 12 gives 20; with a Par of 0 it stays 240.
    const double par = Real(w, "Par") == 0 ? 1 : Real(w, "Par");
    d->Cant = Real(w, "Cant") / par;
    d->Cant1 = Real(w, "CantUM1") / par;
    Editeaza(r);
    for (const char *c : {"D1", "D2", "D3"})
        r->FieldByName(c)->SetAsFloat(Real(w, c));
    // Each quantity is rounded by its own unit: this one by UM1, the final quantity by UMSec.
    r->FieldByName("CantFinalUM1")->SetAsFloat(QlvRoundZecimale(d->Cant1, Cod(r, "UM1"), true, KConst));
    // the final quantity last: its change re-evaluates the row
    r->FieldByName("CantFinal")->SetAsFloat(QlvRoundZecimale(d->Cant, Cod(r, "UMSec"), false, KConst));
    // All the values go out in one post, so the evaluation that follows it sees the new dimensions
    // together with the new quantity.
    Posteaza(r);
}
