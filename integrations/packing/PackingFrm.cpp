// The packing list window and its package counts.
#include "integrations/packing/PackingFrm.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleDB.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

TFrmPacking *FrmPacking = nullptr;

namespace
{
using namespace fpacking1;

// A null field reads as 0, so an empty quantity and a packaging code that was not chosen both fall
// into the zero branches of the calculation.
double Nr(TDataSet *d, int32_t Poz)
{
    TField *f = d->Fields(Poz);
    return f->IsNull() ? 0 : f->AsFloat();
}

// Sets the columns to null instead of 0, so a level that does not apply shows blank. The dataset
// must already be in edit or insert state, which the calculation ensures through InEditare.
void Gol(TDataSet *d, std::initializer_list<int32_t> Pozitii)
{
    for (int32_t p : Pozitii)
        d->Fields(p)->Clear();
}

// a capacity or a row count left empty or 0 counts as 1
double Unu(double v)
{
    return v == 0 ? 1 : v;
}

// An edit or insert already under way is kept, so values typed but not yet posted are joined by
// the computed ones.
void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// Does nothing when no edit is open, so it may be called again after the calculation has posted
// the line.
void Salveaza(TDataSet *d)
{
    if (d->State() == dsEdit || d->State() == dsInsert)
        d->Post();
}
} // namespace

// The two datasets belong to the caller and are merely remembered here. The data sources stay
// unattached until QlvTitleFormShow.
TFrmPacking::TFrmPacking(TDataSet *aPacking, TDataSet *aPacking1)
    : TQlvTitleForm(Application), FPacking(aPacking), Fpacking1(aPacking1)
{
    SetName("FrmPacking");
    SetCaption("Packing list");
    SetPosition(poMainFormCenter);
    SetClientWidth(1000);
    SetClientHeight(420);
    DsPacking = new TDataSource(this);
    DsPacking->SetName("DsPacking");
    DsPacking1 = new TDataSource(this);
    DsPacking1->SetName("DsPacking1");
    // Both sources share one handler, which tells header from lines by its Sender.
    DsPacking->OnDataChange = [this](TObject *s, TField *f) { DataChange(s, f); };
    DsPacking1->OnDataChange = [this](TObject *s, TField *f) { DataChange(s, f); };
    PJos = new TQlvPaintedPanel(this);
    PJos->SetName("PJos");
    PJos->SetParent(this);
    PJos->SetAlign(alBottom);
    PJos->SetHeight(40);
    auto *lObs = new TLabel(this);
    lObs->SetName("LObs");
    lObs->SetParent(PJos);
    lObs->SetCaption("Observatii");
    lObs->SetBounds(10, 11, 76, 16);
    EObs = new TQlvDBActiveEdit(this);
    EObs->SetName("EObs");
    EObs->SetParent(PJos);
    EObs->SetBounds(90, 8, 700, 22);
    EObs->SetDataSource(DsPacking);
    EObs->SetDataField("obs");
    BOk = new TQlvTouchButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(PJos);
    BOk->SetCaption("&OK");
    BOk->SetBounds(900, 6, 90, 28);
    BOk->SetModalResult(mrOk);
    // Esc presses this button too, so leaving by keyboard also ends with mrOk.
    BOk->SetCancel(true);
    gPacking = iesirifrm::Grila(this, this, "gPacking", DsPacking1, alClient);
    iesirifrm::Coloane(gPacking, {{"DenObiect", "Articol"},
                                  {"denamb_primar", "Ambalaj primar"},
                                  {"cantxprimar", "Cant. primar"},
                                  {"nr_randxprimar", "Nr. rand primar"},
                                  {"cantrandxprimar", "Cant./rand primar"},
                                  {"cantambxprimar", "Cant. amb. primar"},
                                  {"denamb_secundar", "Ambalaj secundar"},
                                  {"cantxsecundar", "Cant. secundar"},
                                  {"nr_randxsecundar", "Nr. rand secundar"},
                                  {"cantrandxsecundar", "Cant./rand secundar"},
                                  {"cantambxsecundar", "Cant. amb. secundar"},
                                  {"denamb_tertiar", "Ambalaj tertiar"},
                                  {"cantxtertiar", "Cant. tertiar"},
                                  {"nr_randxtertiar", "Nr. rand tertiar"},
                                  {"cantrandxtertiar", "Cant./rand tertiar"},
                                  {"cantambxtertiar", "Cant. amb. tertiar"},
                                  {"cantcomanda", "Cant. comanda"},
                                  {"cantamb", "Cant. ambalaje"}});
    for (int i = 0; i < gPacking->Columns()->Count(); ++i)
    {
        TQlvDBColumn *c = gPacking->Columns()->Items(i);
        const String n = c->FieldName().toLower();
        if (n == "denobiect" || n.startsWith("denamb_"))
            c->SetQlvButtonStyle(cbsLookupOnly);
        // The total package count is the one column open to typing. Typing it starts no
        // recalculation, so the typed figure stands until a capacity, the quantity or a packaging
        // of that line changes.
        c->SetReadOnly(n != "cantamb");
    }
    gPacking->OnEditButtonClick = [this](TObject *s) { gPackingEditButtonClick(s); };
    // The default chooser, held in a function member so that it can be replaced. It fills the
    // output arguments after a confirmed choice and leaves them untouched when it returns false.
    AlegeAmbalaj = [this](int32_t Nivel, int64_t CodObiect, int64_t Actual, int64_t &Cod, String &Den,
                          double &NrRanduri, double &Cant)
    {
        TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
        // The destructor releases the articles module on every way out: cancel, success or an
        // exception.
        struct TElibereaza
        {
            ~TElibereaza()
            {
                if (ArticoleDB)
                    TQlvDBModule::ReleaseModule(ArticoleDB);
            }
        } elibereaza;
        // Level and article must be set before the customize handler runs, and the view is closed
        // and opened around that call, since an open view would go on showing the rows of the
        // previous choice.
        ArticoleDB->tipAmbalaj = Nivel;
        ArticoleDB->codObiectPacking = CodObiect;
        TDataSet *v = ArticoleDB->ViewMicAmbPacking->GetView(0);
        v->Close();
        ArticoleDB->ViewMicAmbPacking->OnCustomizeSqlText(ArticoleDB->ViewMicAmbPacking);
        v->Open();
        TQlvDBDataViewProps *p = GetDataViewProps(v);
        QChar key(13);
        if (!p || p->ShowSearch(key, gPacking, -1, Actual, -1) != mrOk)
            return false;
        Cod = v->FieldByName("CODAMB")->AsLargeInt();
        Den = v->FieldByName("Denumire")->AsString();
        // Missing rows or capacity travel as 0, which PuneAmbalaj turns back into an empty field.
        NrRanduri = v->FieldByName("nr_randuri")->IsNull() ? 0 : v->FieldByName("nr_randuri")->AsFloat();
        Cant = v->FieldByName("CANT")->IsNull() ? 0 : v->FieldByName("CANT")->AsFloat();
        return true;
    };
}

TFrmPacking::~TFrmPacking()
{
    // The global is cleared only if it still points to this form, so destroying one form leaves
    // another's pointer alone.
    if (FrmPacking == this)
        FrmPacking = nullptr;
}

void TFrmPacking::DoShow()
{
    QlvTitleFormShow(this);
    TQlvTitleForm::DoShow();
    HasBeenShown = true;
}

void TFrmPacking::QlvTitleFormShow(TObject *)
{
    // Attaching here, not in the constructor, lets the creator set readOnly between construction
    // and showing.
    DsPacking1->SetDataSet(Fpacking1);
    DsPacking->SetDataSet(FPacking);
    gPacking->SetReadOnly(readOnly);
    EObs->SetReadOnly(readOnly);
}

void TFrmPacking::DataChange(TObject *Sender, TField *Field)
{
    // Field is null when the change is not about a single field, such as a move to another row.
    // FInCalcul stops the calculation's own writes from starting it again.
    if (!Field || FInCalcul || !Fpacking1)
        return;
    // The field index is compared with the fpacking1 positions, so the query's column order must
    // match those constants.
    const int32_t poz = Field->Index();
    if (Sender == DsPacking1 &&
        (poz == CantXPrimar || poz == CantXSecundar || poz == CantXTertiar || poz == CantComanda))
        calculeazaCantitateAmbalaje(Fpacking1);
}

// Works upward level by level: whole packages of one level are the contents of the next, and the
// last level in use gets a count with two decimals. For 100 pieces with capacities 12, 5 and 4:
// 100/12 gives 9 primary, 9/5 gives 2 secondary, 2/4 gives 0.5 tertiary, and CantAmb is 0.5.
void TFrmPacking::calculeazaCantitateAmbalaje(TDataSet *p)
{
    // A first line still being inserted may count as empty, hence the exception for dsInsert.
    if (!p || !p->Active() || (p->IsEmpty() && p->State() != dsInsert))
        return;
    const double q = Nr(p, CantComanda);
    // Without a quantity the earlier counts stay and nothing is posted.
    if (q == 0)
        return;
    // Resets the flag on each return and on an exception; left set, it would switch off
    // recalculation for the rest of the form's life.
    struct TGarda
    {
        bool &F;
        explicit TGarda(bool &f) : F(f) { F = true; }
        ~TGarda() { F = false; }
    } garda(FInCalcul);
    InEditare(p);
    auto scrie = [p](int32_t Poz, double v) { p->Fields(Poz)->SetAsFloat(v); };
    // Each level builds on the one below, so without a primary packaging all counts are cleared,
    // even if a secondary or tertiary code is present.
    if (Nr(p, CodAmbPrimar) == 0)
    {
        Gol(p, {CantAmb, CantAmbXPrimar, CantAmbXSecundar, CantAmbXTertiar, CantRandXPrimar, CantRandXSecundar,
                CantRandXTertiar});
        Salveaza(p);
        return;
    }
    double c = Unu(Nr(p, CantXPrimar)), r = Unu(Nr(p, NrRandXPrimar));
    const double n1 = std::ceil(q / c);
    double fr = QlvRound(q / c, 2);
    scrie(CantAmbXPrimar, n1);
    // Pieces per row, rounded up: 12 pieces in 5 rows give 3.
    scrie(CantRandXPrimar, std::ceil(c / r));
    // Primary is the last level here, so the fraction replaces the whole number just written:
    // 100/12 stores 8.33 instead of 9.
    if (Nr(p, CodAmbSecundar) == 0)
    {
        scrie(CantAmb, fr);
        scrie(CantAmbXPrimar, fr);
        Gol(p, {CantAmbXSecundar, CantAmbXTertiar, CantRandXSecundar, CantRandXTertiar});
        Salveaza(p);
        return;
    }
    c = Unu(Nr(p, CantXSecundar));
    r = Unu(Nr(p, NrRandXSecundar));
    // Starts from the whole primary packages, not from the pieces, because a partly filled package
    // takes a full place.
    const double n2 = std::ceil(n1 / c);
    fr = QlvRound(n1 / c, 2);
    scrie(CantAmbXSecundar, n2);
    scrie(CantRandXSecundar, std::ceil(c / r));
    // Same rule one level up: 9 primary packages at 5 each store 1.8, both as secondary count and
    // as total.
    if (Nr(p, CodAmbTertiar) == 0)
    {
        scrie(CantAmb, fr);
        scrie(CantAmbXSecundar, fr);
        Gol(p, {CantAmbXTertiar, CantRandXTertiar});
        Salveaza(p);
        return;
    }
    c = Unu(Nr(p, CantXTertiar));
    r = Unu(Nr(p, NrRandXTertiar));
    fr = QlvRound(n2 / c, 2);
    scrie(CantAmbXTertiar, fr);
    scrie(CantAmb, fr);
    scrie(CantRandXTertiar, std::ceil(c / r));
    Salveaza(p);
}

void TFrmPacking::gPackingEditButtonClick(TObject *)
{
    if (readOnly || !Fpacking1 || Fpacking1->IsEmpty())
        return;
    TField *f = gPacking->SelectedField();
    if (!f)
        return;
    const String n = f->FieldName().toLower();
    // Any other column gives 0 and the click is ignored.
    const int32_t nivel = n == "denamb_primar" ? 1 : n == "denamb_secundar" ? 2 : n == "denamb_tertiar" ? 3 : 0;
    if (nivel == 0 || !AlegeAmbalaj)
        return;
    int64_t cod = 0;
    String den;
    double randuri = 0, cant = 0;
    // The three code columns are adjacent, so level 2 reads position 4 + 1 = 5.
    const int64_t actual = Fpacking1->Fields(CodAmbPrimar + nivel - 1)->AsLargeInt();
    if (AlegeAmbalaj(nivel, Fpacking1->Fields(CodObiect)->AsLargeInt(), actual, cod, den, randuri, cant))
        PuneAmbalaj(nivel, cod, den, randuri, cant);
}

void TFrmPacking::PuneAmbalaj(int32_t Nivel, int64_t Cod, const String &Denumire, double NrRanduri, double Cant)
{
    if (Nivel < 1 || Nivel > 3)
        return;
    TDataSet *p = Fpacking1;
    // Codes and names lie one position apart per level, rows and capacities three. Level 3 gives k
    // = 2 and the positions 6, 10, 19 and 18.
    const int32_t k = Nivel - 1;
    InEditare(p);
    p->Fields(CodAmbPrimar + k)->SetAsLargeInt(Cod);
    p->Fields(DenAmbPrimar + k)->SetAsString(Cod == 0 ? String("...nedefinit...") : Denumire);
    TField *randuri = p->Fields(NrRandXPrimar + 3 * k), *cap = p->Fields(CantXPrimar + 3 * k);
    // Rows go in before the capacity: writing the capacity can recompute and post the line at
    // once, while a change of rows triggers nothing. An empty value counts as 1 in the
    // calculation.
    if (Cod == 0 || NrRanduri == 0)
        randuri->Clear();
    else
        randuri->SetAsFloat(NrRanduri);
    if (Cod == 0 || Cant == 0)
        cap->Clear();
    else
        cap->SetAsFloat(Cant);
    // a capacity written through the window's source recomputes the line already; a cleared one does not
    calculeazaCantitateAmbalaje(p);
    // Needed when the quantity is 0, because the calculation then returns before posting.
    Salveaza(p);
}
