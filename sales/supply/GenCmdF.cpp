// The supplier-order generator window: its two modes, four tabs, creation, show, close and the saved settings.
#include "sales/supply/GenCmdF.h"
#include "sales/supply/CRestCmd.h"

#include "documents/CarneteDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseArtFrm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/Preturi.h"
#include "tools/SelectLimbaUMSec.h"
#include "tools/Validatori.h"
#include "production/data/NProdCompDB.h"
#include "production/recipes/NClaseArtSDB.h"
#include "sales/supply/NClaseArtSFrm.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"

#include <initializer_list>

namespace
{
// Sectiune() picks one of these two section names by the window's mode, so keys that both modes
// write, such as AC1 or CODCLASA, are stored apart and do not overwrite each other.
const char *const kSectiuneFurn = "GENCMDFURN";
const char *const kSectiuneInt = "GENCMDINT";
const char *const kDefaults = "Defaults.Ini";

// The form f becomes the owner of the new control, while Parent decides only where it appears. T
// must have a constructor that takes the form as its owner. The top coordinate is called T_
// because T is already the type.
template <class T> T *Control(TGenComFurn *f, TWinControl *Parent, const char *Name, int L, int T_, int W, int H)
{
    auto *c = new T(f);
    c->SetName(Name);
    c->SetParent(Parent);
    c->SetBounds(L, T_, W, H);
    return c;
}

// The caption is emptied after Control has set the name, because in the VCL a newly named panel
// takes its name as its caption and would show it on screen.
TPanel *Panou(TGenComFurn *f, TWinControl *Parent, const char *Name, int L, int T_, int W, int H)
{
    auto *p = Control<TPanel>(f, Parent, Name, L, T_, W, H);
    p->SetCaption("");
    return p;
}

// The height is fixed at 26 and only the width can be chosen. The click handler is left to the
// caller, so a button stays inert until some code assigns OnClick.
TQlvGlassButton *Buton(TGenComFurn *f, TWinControl *Parent, const char *Name, const String &Caption, int L, int T_,
                       int W = 110)
{
    auto *b = Control<TQlvGlassButton>(f, Parent, Name, L, T_, W, 26);
    b->SetCaption(Caption);
    return b;
}

// The box starts unticked and without a handler. Callers that need a starting tick set it before
// they assign OnClick, so that the handler does not run during the build.
TCheckBox *Bifa(TGenComFurn *f, TWinControl *Parent, const char *Name, const String &Caption, int L, int T_,
                int W = 160)
{
    auto *c = Control<TCheckBox>(f, Parent, Name, L, T_, W, 20);
    c->SetCaption(Caption);
    return c;
}

// The grid fills whatever its parent has left (alClient), so anything that must stay visible
// beside it, such as a filter row, has to be aligned to an edge of the same parent. Ds may be
// null; the grid then stays without a source.
TQlvDBGrid *Grila(TGenComFurn *f, TWinControl *Parent, const char *Name, TDataSource *Ds)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(Parent);
    g->SetAlign(alClient);
    if (Ds)
        g->SetDataSource(Ds);
    return g;
}

// Each pair is a field name and the title shown above it, and the order of the pairs is the order
// of the columns. The columns are appended to those already there, so a second call on the same
// grid extends it, as happens for ComGrid.
void Coloane(TQlvDBGrid *g, std::initializer_list<std::pair<const char *, const char *>> Cols)
{
    for (const auto &[camp, titlu] : Cols)
    {
        TColumn *c = g->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
    }
}

// Each item gets its position, counted from 0, as its stored value. The third item of TipNecesar
// thus writes 2 into Tip, which is the number HM("Tip") == 2 tests elsewhere. Inserting or moving
// an item changes the meaning of values already saved in the settings.
TQlvDBActiveRadioGroup *Grup(TGenComFurn *f, TWinControl *Parent, const char *Name, const String &Caption,
                             TDataSource *Ds, const char *Camp, std::initializer_list<const char *> Items, int L,
                             int T_, int W, int H)
{
    auto *r = Control<TQlvDBActiveRadioGroup>(f, Parent, Name, L, T_, W, H);
    r->SetCaption(Caption);
    TStringList valori;
    int i = 0;
    for (const char *s : Items)
    {
        r->Items()->Add(s);
        valori.Add(IntToStr(i++));
    }
    r->SetValues(&valori);
    r->SetDataSource(Ds);
    r->SetDataField(Camp);
    return r;
}

} // namespace

namespace gencmdf
{
// A null dataset, a field that is not there and a null value all give 0, so the caller needs no
// checks of its own but cannot tell these cases from a stored 0.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Follows the same rule as Cod for fractional values: no dataset, no field or a null value counts
// as 0.
double Nr(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Unlike Cod and Nr, this needs a dataset that is not null. An edit or insert already under way
// simply goes on, so values entered but not yet posted are kept.
void Editeaza(TDataSet *d)
{
    if (!(d->State() == dsEdit || d->State() == dsInsert))
        d->Edit();
}
} // namespace gencmdf

// Days 1 and 7 are the Monday and Sunday of an ISO week, so the interval can reach into the
// neighbouring year: for An 2025 and Saptamana 1 it runs from 30 December 2024 to 5 January 2025.
// The week is not checked here; SetimanaChange checks it against the spin box's limit before
// calling.
void IntervalSaptamana(int32_t An, int32_t Saptamana, TDateTime &Start, TDateTime &Stop)
{
    Start = EncodeDateWeek(An, Saptamana, 1);
    Stop = EncodeDateWeek(An, Saptamana, 7);
}

// The number of generator windows that hold the shared ERestCmd. QlvTitleFormCreate raises it once
// for each window, guarded by that window's AreERestCmd.
int32_t TGenComFurn::UtilizariERestCmd = 0;

// Builds the controls, then runs the creation step on them, and only then connects the window's
// own events. A failure at any of these points is undone by hand in the catch block, since C++
// does not run this class's destructor when its constructor throws.
TGenComFurn::TGenComFurn(TComponent *AOwner, bool aIsGenCmdInt) : TQlvDBEditForm(AOwner), IsGenCmdInt(aIsGenCmdInt)
{
    try
    {
        // a second window open at once takes a name of its own
        SetName(QlvFreeName(Owner(), "GenComFurn"));
        SetCaption("Generator comenzi catre furnizori");
        SetBounds(10, 10, 1024, 700);
        CreeazaControale();
        CreeazaControaleComenzi();
        // Both control builders must have run before this call: it hands lstSelGest, lstSelGestS
        // and lstSelIOART to the list objects and writes the period into the date boxes.
        QlvTitleFormCreate();
        // The window's events are connected last, so that a resize or another event raised during
        // the build does not reach handlers that count on finished controls and data.
        OnShow = [this](TObject *) { QlvTitleFormShow(); };
        OnClose = [this](TObject *, TCloseAction &) { QlvTitleFormClose(); };
        OnCloseQuery = [this](TObject *, bool &CanClose) { CanClose = QlvTitleFormCloseQuery(); };
        OnResize = [this](TObject *) { QlvTitleFormResize(); };
    }
    catch (...)
    {
        // The same release the destructor uses, here for a window that may be only half built.
        // Afterwards the owner must forget the component, or it would keep a pointer to an object
        // that never came to exist.
        QlvTitleFormDestroy();
        if (Owner())
            Owner()->RemoveComponent(this);
        throw;
    }
}

TGenComFurn::~TGenComFurn()
{
    // Detached first, so that a resize during the teardown does not reach the grids while their
    // data is being released.
    OnResize = nullptr;
    QlvTitleFormDestroy();
}

// Creates the window's controls in code, from the data sources down to the four pages. The sources
// come first because the controls are bound to them on creation. No dataset is attached here: the
// controls are tied to empty sources, and the data arrives later through the creation and show
// steps or the OnConnect handlers.
void TGenComFurn::CreeazaControale()
{
    DSManevra = new TDataSource(this);
    DSManevra->SetName("DSManevra");
    DSArt = new TDataSource(this);
    DSArt->SetName("DSArt");
    DSCom = new TDataSource(this);
    DSCom->SetName("DSCom");
    DSFurn = new TDataSource(this);
    DSFurn->SetName("DSFurn");
    DSOferta = new TQlvDBDataConnection(this);
    DSOferta->SetName("DSOferta");
    DSGen = new TDataSource(this);
    DSGen->SetName("DSGen");
    DSGen1 = new TDataSource(this);
    DSGen1->SetName("DSGen1");
    // Each pair holds the address of a member and the name of the component, so writing through p
    // fills the member itself. A further plain data source needs its member and one more pair
    // here.
    for (auto [p, n] : {std::pair{&DSStocMed, "DSStocMed"}, std::pair{&DSNecesar1, "DSNecesar1"},
                        std::pair{&DsCmd, "DsCmd"}, std::pair{&DSNecVanz, "DSNecVanz"},
                        std::pair{&DSNecVanzPrev, "DSNecVanzPrev"}, std::pair{&DSNecVanzPrevZ, "DSNecVanzPrevZ"},
                        std::pair{&DSPart, "DSPart"}})
    {
        *p = new TDataSource(this);
        (*p)->SetName(n);
    }
    // These connections are created empty too. Those given an OnConnect handler get their dataset
    // from it, and the handlers return at once if one is already attached.
    for (auto [p, n] : {std::pair{&DCPart, "DCPart"}, std::pair{&DCLocatii, "DCLocatii"},
                        std::pair{&DSLocatii, "DSLocatii"}, std::pair{&DCMonede, "DCMonede"},
                        std::pair{&DCFormatii, "DCFormatii"}, std::pair{&DcCarnete, "DcCarnete"},
                        std::pair{&DCProdComp, "DCProdComp"}, std::pair{&DCClasa, "DCClasa"},
                        std::pair{&DCClasaS, "DCClasaS"}, std::pair{&DCClasaW, "DCClasaW"}})
    {
        *p = new TQlvDBDataConnection(this);
        (*p)->SetName(n);
    }

    // the title bar first, so that the top panel lies under it
    if (!TitleBar())
        CreateTitleBar();
    PTop = Panou(this, this, "PTop", 0, 0, 1024, 40);
    PTop->SetAlign(alTop);
    auto *rdata = Control<TQlvDBActiveEdit>(this, PTop, "RData", 8, 8, 100, 22);
    rdata->SetDataSource(DSManevra);
    rdata->SetDataField("DataRef");
    BIesire = Buton(this, PTop, "BIesire", "Iesire", 900, 7, 100);
    BIesire->OnClick = [this](TObject *) { Close(); };
    PFiltru = Panou(this, PTop, "PFiltru", 120, 2, 760, 36);
    // One row describes a filter lookup completely: the member that keeps the control, its name
    // and hint, the settings field it writes, and the connection with the key and display fields
    // of the list it chooses from.
    struct Filtru
    {
        TQlvDBLookup **p;
        const char *nume, *hint, *camp;
        TQlvDBDataConnection *dc;
        const char *cod, *den;
    };
    const Filtru filtre[] = {
        {&lkbClass, "lkbClass", "Filtru articole: clasa de caracterizare", "CodClasa", DCClasa, "CODCLASEA",
         "DEN_CLASEA"},
        {&lkbClassSt, "lkbClassSt", "Filtru articole: clasificare statistica", "CodClasaS", DCClasaS, "CODCLASEAS",
         "DEN_CLASEAS"},
        {&lkbProd, "lkbProd", "Filtru articole: producator", "CodPart", DCPart, "CODPART", "DEN_PART"},
        {&lkbClassW, "lkbClassW", "Filtru articole: clasa Web", "CodClasaW", DCClasaW, "CODCLASEAS", "DEN_CLASEAS"}};
    // Each lookup is 184 wide and the step is 188, which leaves gaps of 4. The four start at 4,
    // 192, 380 and 568, and the last ends at 752, inside the 760 of PFiltru. A fifth would need a
    // wider panel.
    int stanga = 4;
    for (const Filtru &f : filtre)
    {
        auto *b = Control<TQlvDBLookup>(this, PFiltru, f.nume, stanga, 6, 184, 24);
        b->SetHint(f.hint);
        b->SetShowHint(true);
        b->SetDataSource(DSManevra);
        b->SetDataField(f.camp);
        b->SetLookupSource(f.dc);
        b->SetLookupField(f.cod);
        b->SetLookupDisplay(f.den);
        *f.p = b;
        stanga += 188;
    }
    // The three class lookups need a step after the choice, because the settings record also keeps
    // the class's tree identifier beside its code. The producer lookup has no such second field
    // and so gets no handler.
    lkbClass->OnComeback = [this](TObject *) { lkbClassComeback(); };
    lkbClassSt->OnComeback = [this](TObject *) { lkbClassStComeback(); };
    lkbClassW->OnComeback = [this](TObject *) { lkbClassWComeback(); };

    Tab = Control<TPageControl>(this, this, "Tab", 0, 40, 1024, 660);
    Tab->SetAlign(alClient);
    // In the VCL the tabs stand in the order in which the pages join the page control, so the
    // order of the four calls below is the order the user sees.
    const auto pagina = [this](const char *Nume, const char *Titlu)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Nume);
        t->SetPageControl(Tab);
        t->SetCaption(Titlu);
        return t;
    };
    TConfig = pagina("TConfig", "Date de pornire");
    TSNecesar = pagina("TSNecesar", "Rezolvare din existent");
    TSRezolvare = pagina("TSRezolvare", "Completare furnizori");
    TSPrecomenzi = pagina("TSPrecomenzi", "Precomenzi");

    // ---- "Date de pornire" ----
    TipNecesar = Grup(this, TConfig, "TipNecesar", "Mod", DSManevra, "Tip",
                      {"Stabilire necesar pentru acoperirea comenzilor de iesire - metoda cu REZERVARI",
                       "Stabilire necesar pentru asigurarea stocului optim - metoda FARA rezervari",
                       "Stabilire necesar pe baza listei \"Necesar de aprovizionat 4\" - metoda FARA rezervari",
                       "Stabilire necesar pentru asigurarea mediei zilnice a cererilor din comenzi",
                       "Stabilire necesar conform vanzari", "Stabilire necesar din vanzari previzionate",
                       "Stabilire necesar din vanzari previzionate pe zi/furnizori"},
                      4, 4, 560, 160);
    LTipAfectareStoc = Control<TLabel>(this, TConfig, "LTipAfectareStoc", 572, 8, 160, 16);
    LTipAfectareStoc->SetCaption("Necesarul este afectat de :");
    // Two combos with the same four items write the same field, TipNecesar. QlvTitleFormShow
    // therefore sets the position of both from that one value.
    for (auto [p, n, t] : {std::tuple{&CTipAfectareStoc, "CTipAfectareStoc", 26},
                           std::tuple{&cTipAfectareStoc1, "cTipAfectareStoc1", 52}})
    {
        *p = Control<TComboBox>(this, TConfig, n, 572, t, 160, 22);
        for (const char *s : {"Neafectat", "Stoc minim", "Stoc mediu", "Stoc maxim"})
            (*p)->Items()->Add(s);
        // The pointer is copied into a plain variable because, before C++20, a lambda cannot
        // capture a name introduced by a structured binding. The copy also gives each combo's
        // handler its own control.
        TComboBox *cb = *p;
        // the combos store the item number counted from 1
        cb->OnChange = [this, cb](TObject *)
        {
            // Leaves before there is an open settings record, and also when nothing is selected,
            // where ItemIndex is -1 and would otherwise be stored as 0.
            if (!TManevra || !TManevra->Active() || cb->ItemIndex() < 0)
                return;
            if (!(TManevra->State() == dsEdit || TManevra->State() == dsInsert))
                TManevra->Edit();
            // "Stoc minim" is item 1 and is stored as 2; QlvTitleFormShow subtracts the 1 again.
            // This keeps 0 free to mean that nothing was ever saved, which QlvTitleFormShow
            // replaces with 1, "Neafectat".
            TManevra->FieldByName("TipNecesar")->SetAsInteger(cb->ItemIndex() + 1);
        };
    }
    BPreluare = Buton(this, TConfig, "BPreluare", "Preluare necesar", 880, 63, 130);
    BCentraliz = Buton(this, TConfig, "BCentraliz", "Centralizare necesar", 880, 15, 130);
    BCentraliz->OnClick = [this](TObject *) { BCentralizClick(); };
    BPreluare->OnClick = [this](TObject *) { bPreluareClick(); };
    TipNecesar->OnClick = [this](TObject *) { TipNecesarClick(); };
    bSaveNec = Buton(this, TConfig, "bSaveNec", "Salvare/Generare neces. aprov", 880, 113, 130);
    Activ = Bifa(this, TConfig, "Activ", "", 860, 75, 18);
    Active1 = Bifa(this, TConfig, "Active1", "", 860, 27, 18);
    // The handler is named after a change about to happen, but by the time OnClick runs the box
    // already has its new state, and that is what it receives.
    Activ->OnClick = [this](TObject *) { ActivChanging(Activ->Checked()); };
    Active1->OnClick = [this](TObject *) { Active1Changing(Active1->Checked()); };

    // The five kinds of orders that can be ticked. Their states are stored under the upper-case
    // control names, AC1 to AC5; the internal mode saves only ac1 and ac4 of them.
    PSelCmd = Panou(this, TConfig, "PSelCmd", 740, 4, 120, 105);
    ac1 = Bifa(this, PSelCmd, "ac1", "Comenzi clienti", 4, 2, 112);
    ac2 = Bifa(this, PSelCmd, "ac2", "Comenzi subunitati", 4, 22, 112);
    ac3 = Bifa(this, PSelCmd, "ac3", "Asigurare materii prime ", 4, 42, 112);
    ac4 = Bifa(this, PSelCmd, "ac4", "Comenzi gestiuni", 4, 62, 112);
    ac5 = Bifa(this, PSelCmd, "ac5", "Comenzi service auto", 4, 82, 112);
    PInterval = Panou(this, TConfig, "PInterval", 4, 168, 300, 30);
    // 53 is only the widest possible limit, for years with a week 53. QlvTitleFormShow lowers it
    // to the number of weeks of the working year. Changes made before the settings record has a
    // row are ignored by SetimanaChange.
    Setimana = Control<TSpinEdit>(this, PInterval, "Setimana", 4, 4, 60, 22);
    Setimana->SetMinValue(1);
    Setimana->SetMaxValue(53);
    Setimana->OnChange = [this](TObject *) { SetimanaChange(); };
    // Both edits are bound to the settings record, so SetimanaChange fills them simply by writing
    // DataStart and DataStop there, and the user can still enter other dates.
    for (auto [p, n, camp, l] : {std::tuple{&RDataStart, "RDataStart", "DataStart", 70},
                                 std::tuple{&RDataStop, "RDataStop", "DataStop", 180}})
    {
        auto *e = Control<TQlvDBActiveEdit>(this, PInterval, n, l, 4, 100, 22);
        e->SetDataSource(DSManevra);
        e->SetDataField(camp);
        *p = e;
    }
    chkCumulat = Bifa(this, TConfig, "chkCumulat", "Calcul necesar la nivel de firma", 310, 170, 200);
    chkDefalcat = Bifa(this, TConfig, "chkDefalcat", "Defalcare necesar pe subunitati", 520, 170, 200);
    chkProdFurn = Bifa(this, TConfig, "chkProdFurn", " Furnizat de producator", 730, 170, 160);
    PDocVanz = Panou(this, TConfig, "PDocVanz", 4, 200, 300, 26);
    PIesiri = Panou(this, TConfig, "PIesiri", 310, 200, 564, 26);
    {
        // Six boxes of 92 at a step of 93 start at 2, 95, 188, 281, 374 and 467. The last ends at
        // 559, just inside the panel's 564.
        int l = 2;
        for (auto [p, n, t] : {std::tuple{&ckFactIes, "ckFactIes", "Factura"},
                               std::tuple{&ckChitIes, "ckChitIes", "Ch.fisc./Bon casa"},
                               std::tuple{&ckMonetare, "ckMonetare", "Monetar"},
                               std::tuple{&ckAvizIes, "ckAvizIes", "Aviz expeditie"},
                               std::tuple{&ckSubunitIes, "ckSubunitIes", "Catre subunitati"},
                               std::tuple{&ckBonuriIes, "ckBonuriIes", "Bon consum"}})
        {
            *p = Bifa(this, PIesiri, n, t, l, 3, 92);
            l += 93;
        }
    }
    chkToateVanz = Bifa(this, TConfig, "chkToateVanz", "Toate documentele", 880, 200, 130);
    PLuni = Panou(this, TConfig, "PLuni", 4, 230, 500, 70);
    PLuniLabel1 = Control<TLabel>(this, PLuni, "PLuniLabel1", 32, 4, 105, 16);
    PLuniLabel2 = Control<TLabel>(this, PLuni, "PLuniLabel2", 32, 24, 105, 16);
    for (auto [p, n, l, t] : {std::tuple{&txtDataVIni, "txtDataVIni", 150, 2}, std::tuple{&txtDataVScad, "txtDataVScad", 260, 2},
                              std::tuple{&txtDataCIni, "txtDataCIni", 150, 26}, std::tuple{&txtDataCScad, "txtDataCScad", 260, 26}})
    {
        auto *e = Control<TMaskEdit>(this, PLuni, n, l, t, 100, 22);
        // The four date boxes share one handler, which passes the sender on so that only the box
        // being typed in is completed.
        e->OnChange = [this](TObject *s) { txtDataCIniChange(s); };
        *p = e;
    }
    chkPerVanz = Bifa(this, PLuni, "chkPerVanz", "Perioada vanzari", 370, 2, 120);
    chkPerCom = Bifa(this, PLuni, "chkPerCom", "Perioada comenzi", 370, 26, 120);
    chkArtFaraVanz = Bifa(this, PLuni, "chkArtFaraVanz", " Inclusiv articolele fara vanzare", 4, 48, 220);
    chkLastAchiz = Bifa(this, TConfig, "chkLastAchiz", "Ultimele achizitii", 510, 232);
    chkTransf = Bifa(this, TConfig, "chkTransf", "Transferuri", 510, 254);
    chkRestCmd = Bifa(this, PLuni, "chkRestCmd", " Calcul rest pe gestiuni din linia de comanda", 230, 48, 135);
    chkVanzEmul = Bifa(this, PLuni, "chkVanzEmul", " Calcul cu vanz.emul.", 366, 48, 130);
    PPeZile = Panou(this, TConfig, "PPeZile", 680, 230, 160, 30);
    chkPeZile = Bifa(this, PPeZile, "chkPeZile", "Necesar in functie de media zilnica, pentru ... zile", 2, 4, 100);
    {
        auto *z = Control<TQlvDBActiveEdit>(this, PPeZile, "ENrZile", 104, 4, 52, 22);
        z->SetDataSource(DSManevra);
        z->SetDataField("NrZile");
    }
    PAfectare = Panou(this, TConfig, "PAfectare", 680, 262, 160, 30);
    chkTermen = Bifa(this, PAfectare, "chkTermen", " Termen max. comenzi furnizor", 2, 4, 70);
    {
        auto *e = Control<TMaskEdit>(this, PAfectare, "txtTermen", 74, 4, 84, 22);
        // In a VCL mask the middle part, 1, keeps the literal dots in the text. A box left blank
        // therefore does not return an empty string, which matters to code that tests whether a
        // date was given.
        e->SetEditMask("99.99.9999;1;_");
        txtTermen = e;
    }
    chkFaraRez = Bifa(this, TConfig, "chkFaraRez", "Fara rezervari comenzi clienti", 510, 276, 200);
    PTerCmdCli = Panou(this, TConfig, "PTerCmdCli", 720, 300, 290, 44);
    chkTerCmdCli = Bifa(this, PTerCmdCli, "chkTerCmdCli", "Centralizare pe termene comenzi clienti", 2, 2, 280);
    chkCentr = Bifa(this, PTerCmdCli, "chkCentr", "Centralizare pe Clase statistice", 2, 22, 280);
    bPart = Buton(this, TConfig, "bPart", "Doar pentru furnizorul", 580, 120, 150);
    chkGest = Bifa(this, TConfig, "chkGest", "Indif. de gestiune", 4, 304);
    chkIOArt = Bifa(this, TConfig, "chkIOArt", "Indif. de tipul contabil", 240, 304);
    lstSelGest = Control<TListBox>(this, TConfig, "lstSelGest", 4, 326, 180, 60);
    lstSelIOART = Control<TListBox>(this, TConfig, "lstSelIOART", 240, 326, 180, 60);
    lstDetalieri = Control<TListBox>(this, TConfig, "lstDetalieri", 480, 326, 180, 60);
    bAddGest = Buton(this, TConfig, "bAddGest", "+", 186, 326, 26);
    bDelGest = Buton(this, TConfig, "bDelGest", "-", 186, 356, 26);
    bAddIOArt = Buton(this, TConfig, "bAddIOArt", "+", 422, 326, 26);
    bDelIOArt = Buton(this, TConfig, "bDelIOArt", "-", 422, 356, 26);
    PDetalieri = Panou(this, TConfig, "PDetalieri", 664, 326, 100, 60);
    PDocNecesar = Panou(this, TConfig, "PDocNecesar", 770, 326, 240, 60);
    PNecGen = Panou(this, TConfig, "PNecGen", 770, 390, 240, 26);

    const int sus = 420;
    // The seven grid panels get the same bounds and lie one on top of another, so what the user
    // sees depends on which of them is visible. P is a reference to the member, so the call fills
    // the member itself.
    const auto panouGrila = [this, sus](TPanel *&P, const char *Nume) { P = Panou(this, TConfig, Nume, 0, sus, 1016, 200); };
    panouGrila(PViewNesosite, "PViewNesosite");
    panouGrila(PStocMed, "PStocMed");
    panouGrila(PNecesar, "PNecesar");
    panouGrila(PNecesarSupl, "PNecesarSupl");
    panouGrila(PNecVanz, "PNecVanz");
    panouGrila(PNecVanzPrev, "PNecVanzPrev");
    panouGrila(PNecVanzPrevZ, "PNecVanzPrevZ");
    PPart = Panou(this, TConfig, "PPart", 0, sus - 30, 300, 28);
    lbNrLinii6 = Control<TLabel>(this, PPart, "lbNrLinii6", 200, 6, 96, 16);
    lbNrLinii6->SetCaption("");
    // Both line counters sit at the same spot, 16 above the grid panels, and start empty so that
    // no component name or old number shows before a count is known.
    for (auto [p, n, l] : {std::tuple{&lbNrLinii, "lbNrLinii", 730}, std::tuple{&lbSuplNrLinii, "lbSuplNrLinii", 730}})
    {
        *p = Control<TLabel>(this, TConfig, n, l, sus - 16, 36, 14);
        (*p)->SetCaption("");
    }
    PSelRet = Panou(this, TConfig, "PSelRet", 310, sus - 30, 300, 28);
    PDel = Panou(this, TConfig, "PDel", 620, sus - 30, 100, 28);
    // Builds the one-row grid that lies above a data grid and takes its column filters. It has no
    // fixed rows because a VCL grid must have more rows than fixed rows, and there is just one row
    // here.
    const auto randFiltru = [this](TWinControl *Parent, const char *Nume)
    {
        auto *g = new TQlvStringGrid(this);
        g->SetName(Nume);
        g->SetParent(Parent);
        g->SetAlign(alTop);
        g->SetHeight(15);
        g->SetFixedRows(0);
        g->SetRowCount(1);
        g->SetDefaultRowHeight(15);
        return g;
    };
    // The filter rows are aligned to the top of their panels and the data grids made below fill
    // the rest. They must exist before SetFilterGrid ties each of them to its grid.
    GFilter = randFiltru(PViewNesosite, "GFilter");
    GFilter1 = randFiltru(PStocMed, "GFilter1");
    GFilter->OnDblClick = [this](TObject *) { GFilterDblClick(); };
    GFilter1->OnDblClick = [this](TObject *) { GFilter1DblClick(); };
    GCmd = Grila(this, PViewNesosite, "GCmd", DsCmd);
    GCmd->SetFilterGrid(GFilter);
    Coloane(GCmd, {{"Preluat", "Selectat"}, {"PrefixDoc", "Doc"}, {"NrDoc", "Nr.doc."}, {"Den_Part", "Client"},
                   {"Denumire", "Articol"}, {"Den_UMSec", "UM"}, {"Reteta", "Reteta"}, {"RestLansat", "Rest"},
                   {"CodGest", "Sectie"}, {"CodFormatie", "Formatie"}, {"Blocat", "Blocat"}});
    GCmd->OnEditButtonClick = [this](TObject *) { GCmdEditButtonClick(); };
    GStocMed = Grila(this, PStocMed, "GStocMed", DSStocMed);
    GStocMed->SetFilterGrid(GFilter1);
    Coloane(GStocMed, {{"Preluat", "Selectat"}, {"Denumire", "Articol"}, {"Stoc", "Stoc"}, {"StocMed", "Stoc mediu"},
                       {"ZILE", "Zile"}, {"Necesar", "Necesar"}, {"Den_Subunit", "Subunitatea"}});
    // The basic and the supplementary grid show the same source with the same columns, so they
    // also share the current row: moving in one moves the other.
    GNecesar = Grila(this, PNecesar, "GNecesar", DSNecesar1);
    gNecesarSupl = Grila(this, PNecesarSupl, "gNecesarSupl", DSNecesar1);
    for (TQlvDBGrid *g : {GNecesar, gNecesarSupl})
        Coloane(g, {{"DENUMIRE", "Articol"}, {"Acceptat", "Acceptat"}, {"AcceptatUM1", "Acceptat UMs"},
                    {"Teoretic", "Necesar"}, {"Stoc", "Stoc"}, {"PMP", "Pret oferte"}, {"ValPMP", "Val.necesar"}});
    gNecVanz = Grila(this, PNecVanz, "gNecVanz", DSNecVanz);
    gNecVanzPrev = Grila(this, PNecVanzPrev, "gNecVanzPrev", DSNecVanzPrev);
    gNecVanzPrevZ = Grila(this, PNecVanzPrevZ, "gNecVanzPrevZ", DSNecVanzPrevZ);
    gPart = Grila(this, PPart, "gPart", DSPart);
    Coloane(gPart, {{"CODPART", "Furnizor"}});

    // ---- "Rezolvare din existent" ----
    pComenzi = Panou(this, TSNecesar, "pComenzi", 0, 300, 1016, 240);
    // ArtGrid and ArtGridSec on the next page both show DSArt. The article chosen on one page is
    // therefore still the current one on the other.
    ArtGrid = Control<TQlvDBGrid>(this, TSNecesar, "ArtGrid", 0, 40, 1016, 256);
    ArtGrid->SetDataSource(DSArt);
    Coloane(ArtGrid, {{"PrefixDoc", "Doc"}, {"NrDoc", "Nr.doc."}, {"IndexLocal", "Idx mat."}, {"DataDoc", "Data doc."},
                      {"DENOBIECT", "Articole de aprovizionat"}, {"DUM", "UM"}, {"Acceptat", "Necesar"},
                      {"DinStoc", "Stoc disponibil"}, {"DinComenzi", "Com.dedicate"}, {"Necesar", "Rest"},
                      {"StocMin", "Stoc min."}, {"StocMed", "Stoc med."}, {"StocMax", "Stoc max."}});
    ComGrid = Grila(this, pComenzi, "ComGrid", DSCom);
    Coloane(ComGrid, {{"Termen", "Termen"}, {"Tip", "Tip"}, {"PeComanda", "Comandata"}, {"Acceptat", "De rezolvat"},
                      {"DinStoc", "Stoc disponibil"}, {"ComenziDisp", "Com.disponibile"}, {"Necesar", "Rest"},
                      {"DClient", "Solicitant"}, {"Document", "Document"}});
    bRezolvareStoc = Buton(this, TSNecesar, "bRezolvareStoc", "Completare#stoc disponibil", 4, 6, 160);
    bPlus = Buton(this, TSNecesar, "bPlus", "+", 170, 6, 30);
    bMinus = Buton(this, TSNecesar, "bMinus", "-", 204, 6, 30);
    BAddSpec = Buton(this, TSNecesar, "BAddSpec", "Adaug", 240, 6, 70);
    PopupAddSpec = new TPopupMenu(this);
    PopupAddSpec->SetName("PopupAddSpec");
    PrelOfFurn = new TMenuItem(this);
    PrelOfFurn->SetName("PrelOfFurn");
    PrelOfFurn->SetCaption("Preluare din oferta furnizor");
    PrelOfFurn->OnClick = [this](TObject *) { PrelOfFurnClick(); };
    PopupAddSpec->Items()->Add(PrelOfFurn);
    bMinus->OnClick = [this](TObject *) { bMinusClick(); };
    BTipCont = Buton(this, TSNecesar, "BTipCont", "", 240, 6, 200);
    PInfo = Panou(this, TSNecesar, "PInfo", 0, 544, 1016, 80);
    CDoarGestiunea = Bifa(this, PInfo, "CDoarGestiunea", " Doar gestiunea", 4, 4, 110);
    CmbDoarGestiunea = Control<TComboBox>(this, PInfo, "CmbDoarGestiunea", 120, 2, 200, 22);
    CDoarContul = Bifa(this, PInfo, "CDoarContul", " Doar contul", 330, 4, 100);
    CmbDoarContul = Control<TComboBox>(this, PInfo, "CmbDoarContul", 436, 2, 200, 22);
    CDoarGestiunea->OnClick = [this](TObject *) { CDoarGestiuneaClick(); };
    CDoarContul->OnClick = [this](TObject *) { CDoarContulClick(); };
    DetaliatStoc = Bifa(this, PInfo, "DetaliatStoc", "Stoc", 4, 30, 80);
    DetaliatRezervari = Bifa(this, PInfo, "DetaliatRezervari", "Rezervari", 90, 30, 90);
    AlteSubunitati = Bifa(this, PInfo, "AlteSubunitati", "Alte subunitati", 186, 30, 110);
    DetaliuPrevizionat = Bifa(this, PInfo, "DetaliuPrevizionat", "Previzionat la data", 300, 30, 140);
    XD = Control<TEdit>(this, PInfo, "XD", 450, 30, 100, 22);
    InfoText = Control<TRichEdit>(this, PInfo, "InfoText", 866, 2, 146, 74);
    InfoText->SetReadOnly(true);
    // shown by F3 in the need grids
    PInfo->SetVisible(false);
    for (TComboBox *c : {CmbDoarGestiunea, CmbDoarContul})
    {
        c->OnChange = [this](TObject *) { GetIStoc(); };
        // Clearing the key throws away typed characters, so the text can only be one of the listed
        // entries. The code kept beside each entry thus stays in step with the text shown.
        c->OnKeyPress = [](TObject *, char16_t &Key) { Key = 0; };
    }
    // One handler serves the eight grids and uses Sender to tell them apart. Key is passed by
    // reference, so the handler can consume a keystroke before the grid acts on it.
    for (TQlvDBGrid *g : {GNecesar, gNecesarSupl, GStocMed, ArtGrid, GCmd, gNecVanz, gNecVanzPrev, gNecVanzPrevZ})
        if (g)
            g->OnKeyDown = [this](TObject *Sender, uint16_t &Key, TShiftState) { ArtGridKeyDown(Sender, Key); };
    lstSelGestS = Control<TListBox>(this, PInfo, "lstSelGestS", 660, 2, 200, 70);

    // ---- "Completare furnizori" ----
    Panel4 = Panou(this, TSRezolvare, "Panel4", 0, 0, 1016, 110);
    // The eleven choices are stored as 0 to 10 and read back at the next show, so their order must
    // stay as it is. A new way of choosing suppliers belongs at the end of the list, or saved
    // settings would point to another one.
    Sursa = Grup(this, Panel4, "Sursa", "Sursa", DSManevra, "Sursa",
                 {"*Manual - Indiferent de contr./of./promo", "Automat - Pretul cel mai mic",
                  "Automat - Termenul cel mai scurt", "Automat - Contract/Oferta/Promotie",
                  "*Automat - Confirmare la fiecare linie", "Automat - Doar contracte", "Automat - Doar oferte",
                  "Automat - Doar promotii", "Automat - Ultima achizitie", "Automat - Furnizor implicit",
                  "Automat - Oferte furnizor implicit"},
                 4, 2, 560, 104);
    Sursa->SetColumns(2);
    QlvDBActiveRadioGroup1 = Grup(this, Panel4, "QlvDBActiveRadioGroup1", "", DSManevra, "TipListaFurn",
                                  {"Filtrare lista de furnizori pentru articolul comandat",
                                   "Afisare lista completa de furnizori sincronizata cu articolul comandat "},
                                  570, 2, 440, 60);
    bOfAll = Buton(this, Panel4, "bOfAll", "Alegere furnizori", 570, 70, 120);
    // The same method stands behind two buttons. The argument tells them apart: false from the
    // button that chooses suppliers, true from the one that modifies the current line.
    bOfAll->OnClick = [this](TObject *) { bOfAllClick(false); };
    BEdit = Buton(this, Panel4, "BEdit", "Modific#linia curenta", 694, 70, 130);
    BEdit->SetHint("Modificare linie");
    BEdit->OnClick = [this](TObject *) { bOfAllClick(true); };
    plus = Buton(this, TSRezolvare, "plus", "+", 4, 380, 30);
    plus->OnClick = [this](TObject *) { plusClick(); };
    minus = Buton(this, TSRezolvare, "minus", "-", 38, 380, 30);
    minus->OnClick = [this](TObject *) { minusClick(); };
    ArtGridSec = Control<TQlvDBGrid>(this, TSRezolvare, "ArtGridSec", 0, 112, 1016, 264);
    ArtGridSec->SetDataSource(DSArt);
    Coloane(ArtGridSec, {{"Preluat", "Selectat"}, {"PrefixDoc", "Doc"}, {"NrDoc", "Nr.doc."}, {"IndexLocal", "Idx mat."},
                         {"DataDoc", "Data doc."}, {"DENOBIECT", "Articole de aprovizionat"}, {"DUM", "UM"},
                         {"Necesar", "Rest"}, {"CantFinal", "Cant. finala"}, {"DFurn", "Furnizor"}, {"Pret", "Pret"}});
    FurnGrid = Control<TQlvDBGrid>(this, TSRezolvare, "FurnGrid", 0, 410, 1016, 200);
    FurnGrid->SetDataSource(DSFurn);
    Coloane(FurnGrid, {{"Furn", "Furnizor"}, {"CodLocatie", "Sediu"}, {"Pret", "Pret maxim"}, {"TipPret", "Tip pret"},
                       {"PretSperat", "Pret sperat"}, {"Cant", "Cant."}, {"Termen", "Termen"}, {"DataStart", "Data cmd"},
                       {"Mon", "Moneda"}, {"Sold", "Sold"}, {"ZileL", "Z.livrare"}, {"CantMin", "Cant.minima"},
                       {"ValMin", "Val.minima"}, {"ObsOf", "Observarii"}, {"D1", "D1"}, {"D2", "D2"}, {"D3", "D3"},
                       {"CantUM1", "CantUMs"}});
    FurnGrid->OnEditButtonClick = [this](TObject *) { FurnGridEditButtonClick(); };
    FurnGrid->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { FurnGridKeyDown(Key); };
    ArtGridSec->OnEditButtonClick = [this](TObject *) { ArtGridSecEditButtonClick(); };
    FurnGrid->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t, bool &p)
    { FurnGridDrawACell(c, col, p); };
    PButoane = Panou(this, TSRezolvare, "PButoane", 800, 376, 210, 32);
    OKBtn = Buton(this, PButoane, "OKBtn", "Generare precomanda", 4, 3, 200);
    // In a window shown as a dialog, a button with a modal result closes it and returns that
    // result, so no click handler is needed here.
    OKBtn->SetModalResult(mrOk);
    // Stays hidden in ordinary use; SetVisualControlsPlanificari shows the panel when the window
    // serves as a dialog over precommand data.
    PButoane->SetVisible(false);

    // ---- "Precomenzi" ----
    bPrecomenzi = Buton(this, TSPrecomenzi, "bPrecomenzi", "Precomenzi", 4, 4, 160);
    bPrecomenzi->OnClick = [this](TObject *) { bPrecomenziClick(); };
    BStart = Buton(this, TSPrecomenzi, "BStart", "Generare comenzi", 170, 4, 130);
    BStart->OnClick = [this](TObject *) { bStartClick(); };
    BCmdSub = Buton(this, TSPrecomenzi, "BCmdSub", "Cumulat pe subunitatea", 306, 4, 160);
    MTipGenSubunit = Grup(this, TSPrecomenzi, "MTipGenSubunit", "", DSManevra, "TipGenSubunit",
                          {"Gen. comenzi catre subunitati", "Gen. comenzi furnizori la subunitati"}, 470, 0, 300, 40);
    GenGrid = Control<TQlvDBGrid>(this, TSPrecomenzi, "GenGrid", 0, 44, 1016, 250);
    GenGrid->SetDataSource(DSGen);
    Coloane(GenGrid, {{"DFurn", "Furnizor"}, {"DenLocatie", "Sediu"}, {"Mon", "Moneda"}, {"Curs", "Curs"},
                      {"CodCarnet", "Carnet comenzi"}, {"NrDoc", "Nr."}, {"DataDoc", "Data"}, {"Val", "Valoare"},
                      {"Obs", "Observatii"}, {"Generat", "Generat?"}, {"eMail", "eMail?"}, {"Print", "Listare?"},
                      {"Den_Subunit", "Subunitatea"}, {"CodGest", "Sectie"}, {"CodFormatie", "Formatie"},
                      {"Schimb", "Schimbul"}});
    // These values are shown but not typed over. A column that is not found is passed over, so
    // renaming a field in the list above would quietly leave its column editable.
    for (const char *c : {"DFurn", "DenLocatie", "Val", "Generat", "Schimb"})
        if (TColumn *k = GenGrid->GetColumnByFieldName(c))
            k->SetReadOnly(true);
    GenGrid->OnEditButtonClick = [this](TObject *) { GenGridEditButtonClick(); };
    GenGrid->OnDblClick = [this](TObject *) { GenGridDblClick(); };
    // Both order grids use one key handler and pass it their own table. The table pointer is read
    // at the moment of the key press, which is necessary because TGen is created only later, in
    // QlvTitleFormCreate.
    GenGrid->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { GenGridKeyDown(TGen.get(), Key); };
    Gen1Grid = Control<TQlvDBGrid>(this, TSPrecomenzi, "Gen1Grid", 0, 300, 1016, 300);
    Gen1Grid->SetDataSource(DSGen1);
    Coloane(Gen1Grid, {{"Index", "Nr."}, {"DENOBIECT", "Articol"}, {"DUM", "UM"}, {"CantInit", "Comandat"},
                       {"Cant", "Acceptat"}, {"AcceptUM1", "Accept UMs"}, {"Pret", "Pret"}, {"Valoare", "Valoare"}});
    Gen1Grid->OnKeyDown = [this](TObject *, uint16_t &Key, TShiftState) { GenGridKeyDown(TGen1.get(), Key); };
    chkPrelAut = Bifa(this, TSPrecomenzi, "chkPrelAut", "Preluare automata retete", 780, 4);
    chkImplicit = Bifa(this, TSPrecomenzi, "chkImplicit", "Reteta implicita", 780, 24);
    chkGeneric = Bifa(this, TSPrecomenzi, "chkGeneric", "Reteta generica", 880, 24, 120);
    chkUnica = Bifa(this, TSPrecomenzi, "chkUnica", "Reteta unica", 880, 4, 120);

    // The class and product lists are attached through these handlers when a connection asks for
    // its data, not while the window is being built.
    DCClasa->OnConnect = [this](TObject *) { DCClasaConnect(); };
    DCClasaS->OnConnect = [this](TObject *) { DCClasaSConnect(); };
    DCClasaW->OnConnect = [this](TObject *) { DCClasaWConnect(); };
    DCProdComp->OnConnect = [this](TObject *) { DCProdCompConnect(); };

    Meniu = new TPopupMenu(this);
    Meniu->SetName("Meniu");
    ReducContr = new TMenuItem(this);
    ReducContr->SetName("ReducContr");
    ReducContr->SetCaption("Reducere la cantitatea de pe contract");
    ReducContr->OnClick = [this](TObject *) { ReducContrClick(); };
    Meniu->Items()->Add(ReducContr);
    PrelArtStocOptim = new TMenuItem(this);
    PrelArtStocOptim->SetName("PrelArtStocOptim");
    PrelArtStocOptim->SetCaption("Preluare articole fara stoc optim asigurat");
    Meniu->Items()->Add(PrelArtStocOptim);
    // Comes last because it puts further controls on the panels made above, among them PInfo,
    // PDetalieri, PDocNecesar and PNecGen, and moves a menu item that must already exist.
    CreeazaControaleNecesar();
}

// Second half of the build: the need documents, the handlers of the need and stock grids, the list
// filters and the title buttons. It relies on the panels, grids and menus of CreeazaControale, so
// the two cannot change places.
void TGenComFurn::CreeazaControaleNecesar()
{
    // The same scheme as in CreeazaControale: each pair gives the member to fill and the
    // component's name.
    for (auto [p, n] : {std::pair{&DCNecesar, "DCNecesar"}, std::pair{&DCCarnetNecesar, "DCCarnetNecesar"},
                        std::pair{&DCGest, "DCGest"}, std::pair{&DCIOArt, "DCIOArt"},
                        std::pair{&DCSubunit, "DCSubunit"}, std::pair{&DCSectii, "DCSectii"},
                        std::pair{&DCNArtObj, "DCNArtObj"}, std::pair{&DCUM1, "DCUM1"}, std::pair{&DCUM, "DCUM"}})
    {
        *p = new TQlvDBDataConnection(this);
        (*p)->SetName(n);
    }
    DCIOArt->OnConnect = [this](TObject *) { DCIOArtConnect(); };
    DCNecesar->OnConnect = [this](TObject *) { DCNecesarConnect(); };
    DCSubunit->OnConnect = [this](TObject *) { DCSubunitConnect(); };
    DCSectii->OnConnect = [this](TObject *) { DCSectiiConnect(); };

    // "Rezolvare din existent"
    chkGestStoc = Bifa(this, PInfo, "chkGestStoc", "Indif. de gestiune", 560, 54, 100);
    // Ticked before OnClick is assigned further down. Otherwise the tick could run
    // chkToataListaChanging while objGestS, the list behind this box, does not exist yet.
    chkGestStoc->SetChecked(true);
    bAddGestS = Buton(this, PInfo, "bAddGestS", "+", 560, 2, 26);
    bDelGestS = Buton(this, PInfo, "bDelGestS", "-", 590, 2, 26);
    bRezervAll = Buton(this, TSNecesar, "bRezervAll", "Rezervare#automata stoc", 450, 6, 140);
    bScadeStoc = Buton(this, TSNecesar, "bScadeStoc", "Afecteaza Rest #cu stocul existent", 594, 6, 180);
    bRezolvareStoc->OnClick = [this](TObject *) { bRezolvareStocClick(); };
    BTipCont->OnClick = [this](TObject *) { BTipContClick(); };
    bRezervAll->OnClick = [this](TObject *) { bRezervAllClick(); };
    bScadeStoc->OnClick = [this](TObject *) { bScadeStocClick(); };
    AlteSubunitati->OnClick = [this](TObject *) { AlteSubunitatiClick(); };
    ComGrid->OnEditButtonClick = [this](TObject *)
    {
        // SelectedField is null when no column with a field is selected; the handler then receives
        // an empty name instead of following a null pointer.
        TField *f = ComGrid->SelectedField();
        ComGridEditButtonClick(f ? f->FieldName() : String());
    };
    Tab->OnChange = [this](TObject *) { TabChange(); };
    Tab->OnChanging = [this](TObject *, bool &Poate)
    {
        // OnChanging runs before the page is switched, so ActivePage is still the page being left.
        // OldTab remembers it for the code that runs after the switch, and only if the switch is
        // still allowed.
        if (Poate)
            OldTab = Tab->ActivePage();
    };
    DCNArtObj->OnConnect = [this](TObject *) { DCNArtObjConnect(); };
    DCUM1->OnConnect = [this](TObject *) { DCUM1Connect(); };
    DCUM->OnConnect = [this](TObject *) { DCUMConnect(); };

    // need documents, on "Date de pornire"
    bAddDetalieri = Buton(this, PDetalieri, "bAddDetalieri", "+", 4, 4, 26);
    bDelDetalieri = Buton(this, PDetalieri, "bDelDetalieri", "-", 34, 4, 26);
    bAddDetalieri->OnClick = [this](TObject *) { bAddDetClick(); };
    bDelDetalieri->OnClick = [this](TObject *) { bDelDetClick(); };
    bCarnetNecesar = Control<TQlvDBLookup>(this, PDocNecesar, "bCarnetNecesar", 2, 2, 120, 24);
    bCarnetNecesar->SetHint("Carnet Necesar");
    bCarnetNecesar->SetDataSource(DSManevra);
    bCarnetNecesar->SetDataField("CarnetNecesar");
    bCarnetNecesar->SetLookupSource(DCCarnetNecesar);
    bCarnetNecesar->SetLookupField("CODCARNET");
    bCarnetNecesar->SetLookupDisplay("DENUMIRE");
    {
        // The field shows the number of the need document but cannot be edited by hand, as the
        // control is disabled.
        auto *e = Control<TQlvDBActiveEdit>(this, PDocNecesar, "edNrNecesar", 126, 2, 50, 22);
        e->SetDataSource(DSManevra);
        e->SetDataField("NrNecesar");
        e->SetEnabled(false);
        edNrNecesar = e;
    }
    bNecesar = Control<TQlvDBLookup>(this, PDocNecesar, "bNecesar", 2, 30, 120, 24);
    // the click reads the week's documents and runs the search itself (bNecesarClick)
    bNecesar->SetHint("Preluare Necesar de aprovizionat");
    bNecesar->SetText("?");
    bNecesar->OnClick = [this](TObject *) { bNecesarClick(); };
    // Bound to Supliment, where "Baza" stores 0 and "Supliment" stores 1. QlvTitleFormShow
    // likewise creates two detail lists, one for the base and one for the supplement, over the
    // same list box.
    rgSupliment = Grup(this, PDocNecesar, "rgSupliment", "Mod", DSManevra, "Supliment", {"Baza", "Supliment"}, 180, 0,
                       58, 56);
    BPrintNec = Buton(this, PNecGen, "BPrintNec", "Listare", 2, 0, 70);
    BPrintNec->SetTag(358);
    BPrintNec->OnClick = [this](TObject *) { BPrintNecClick(); };
    bDelNecesar = Buton(this, PNecGen, "bDelNecesar", "Sterg", 76, 0, 60);
    bDelNecesar->OnClick = [this](TObject *) { bDelNecesarClick(); };
    bSaveNec->OnClick = [this](TObject *) { SalveazaNecesar(); };
    bPropagTL = Buton(this, PNecGen, "bPropagTL", "Propagare TL", 140, 0, 96);
    bPropagTL->SetVisible(false);
    bPropagTL->OnClick = [this](TObject *) { bPropagTLClick(); };

    // need-line grids
    DSNecesar1->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSNecesar1DataChange(f);
        else
            DSNecesar1RecordChanged();
    };
    // The five need grids share their handlers. Each lambda captures its own grid by value, so the
    // selected field is asked of the grid that was clicked and not of the last one in the list.
    for (TQlvDBGrid *g : {GNecesar, gNecesarSupl, gNecVanz, gNecVanzPrev, gNecVanzPrevZ})
    {
        g->OnDblClick = [this, g](TObject *)
        {
            TField *f = g->SelectedField();
            GNecesarDblClick(g, f ? f->FieldName() : String());
        };
        g->OnEditButtonClick = [this, g](TObject *)
        {
            TField *f = g->SelectedField();
            GNecesarEditButtonClick(f ? f->FieldName() : String());
        };
        g->OnCreateFiltered = [this](const String &) { GNecesarCreateFiltered(); };
    }

    // stock-level rows
    DSStocMed->OnDataChange = [this](TObject *, TField *f)
    {
        if (f)
            DSStocMedDataChange(f);
        else
            DSStocMedRecordChanged();
    };
    GStocMed->OnEditButtonClick = [this](TObject *)
    {
        TField *f = GStocMed->SelectedField();
        GStocMedEditButtonClick(f ? f->FieldName() : String());
    };
    PrelArtStocOptim->OnClick = [this](TObject *) { PrelArtStocOptimClick(); };
    // Colours the background of single cells. The colour function answers with a negative number
    // to mean that the normal colour stays. The test is k >= 0 and not k > 0 because 0 is a real
    // colour, black. Columns without a field are left alone.
    GStocMed->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t, bool &)
    {
        const int32_t k = col && col->Field() ? CuloareCelulaStocMed() : -1;
        if (k >= 0)
            c->Brush()->SetColor(TColor(k));
    };
    // Works like the stock grid's colouring, except that the colour here can also depend on which
    // field the cell shows.
    ArtGridSec->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t, bool &)
    {
        const int32_t k = col && col->Field() ? CuloareCelulaArtSec(col->Field()->FieldName()) : -1;
        if (k >= 0)
            c->Brush()->SetColor(TColor(k));
    };
    // the menu of special additions: the spreadsheet import, the offers' and the optimal stock's take-overs
    ImportXLS = new TMenuItem(this);
    ImportXLS->SetName("ImportXLS");
    ImportXLS->SetCaption("Import XLS");
    ImportXLS->OnClick = [this](TObject *) { ImportArtXLS(); };
    // Placed at the front of the menu, ahead of the item added in CreeazaControale. With the item
    // moved below, the order becomes the spreadsheet import, the supplier's offer and the articles
    // without an optimal stock.
    PopupAddSpec->Items()->Insert(0, ImportXLS);
    // The item was first placed in Meniu. It has to leave that menu before it joins the other one,
    // since a VCL menu item can belong to only one parent.
    Meniu->Items()->Remove(PrelArtStocOptim);
    PopupAddSpec->Items()->Add(PrelArtStocOptim);
    BAddSpec->OnClick = [this](TObject *)
    {
        // Popup needs screen coordinates. The point (0, Height) of the button is its lower left
        // corner, so the menu opens directly beneath it like a drop-down list.
        const TPoint p = BAddSpec->ClientToScreen(TPoint(0, BAddSpec->Height()));
        PopupAddSpec->Popup(p.X, p.Y);
    };

    // filters of "Date de pornire"
    int l = 4;
    // The four boxes of width 110 start at 4, 116, 228 and 340. They share one handler, which
    // receives the box and its new state.
    for (auto [p, n, t] : {std::tuple{&chk1, "chk1", "Depozit sau Auxiliare"}, std::tuple{&chk2, "chk2", "Magazin"},
                           std::tuple{&chk3, "chk3", "Sectie productie"},
                           std::tuple{&chk4, "chk4", "Depozit de sectie"}})
    {
        *p = Bifa(this, TConfig, n, t, l, 390, 110);
        TCheckBox *c = *p;
        c->OnClick = [this, c](TObject *) { chk1Changing(c, c->Checked()); };
        l += 112;
    }
    // One method serves the three "whole list" boxes and finds out from its first argument which
    // list is meant.
    chkGest->OnClick = [this](TObject *) { chkToataListaChanging(chkGest, chkGest->Checked()); };
    chkIOArt->OnClick = [this](TObject *) { chkToataListaChanging(chkIOArt, chkIOArt->Checked()); };
    chkGestStoc->OnClick = [this](TObject *) { chkToataListaChanging(chkGestStoc, chkGestStoc->Checked()); };
    chkTermen->OnClick = [this](TObject *) { chkTermenChanging(chkTermen->Checked()); };
    chkCumulat->OnClick = [this](TObject *) { chkCumulatClick(); };
    chkDefalcat->OnClick = [this](TObject *) { chkCumulatClick(); };
    chkPerCom->OnClick = [this](TObject *) { chkPerComClick(); };
    chkPerVanz->OnClick = [this](TObject *) { chkPerVanzClick(); };
    chkPeZile->OnClick = [this](TObject *) { chkPeZileClick(); };
    chkPrelAut->OnClick = [this](TObject *) { chkPrelAutClick(); };
    chkToateVanz->OnClick = [this](TObject *) { chkToateVanzClick(); };
    // objGest and the other two list objects do not exist yet at this point; QlvTitleFormCreate
    // makes them. The lambdas therefore read the pointer at the click. Capturing its present value
    // would fix a null pointer for good.
    bAddGest->OnClick = [this](TObject *s) { bAddListaClick(objGest.get(), dynamic_cast<TControl *>(s)); };
    bAddIOArt->OnClick = [this](TObject *s) { bAddListaClick(objIOArt.get(), dynamic_cast<TControl *>(s)); };
    bAddGestS->OnClick = [this](TObject *s) { bAddListaClick(objGestS.get(), dynamic_cast<TControl *>(s)); };
    bDelGest->OnClick = [this](TObject *) { bDelListaClick(objGest.get(), lstSelGest); };
    bDelIOArt->OnClick = [this](TObject *) { bDelListaClick(objIOArt.get(), lstSelIOART); };
    bDelGestS->OnClick = [this](TObject *) { bDelListaClick(objGestS.get(), lstSelGestS); };

    // title buttons that apply one choice to many rows
    Coloane(ComGrid, {{"Rezervat", "Rezervat"}, {"DinComenzi", "Com.dedicate"},
                      {"GestLocCont", "Gestiune/Locatie/Cont contabil"}});
    // Gives the title of one column a command of its own. A column that is not found is skipped
    // without a message, so the columns must be added first: "Rezervat" and "GestLocCont" exist
    // only through the second Coloane call on ComGrid just above.
    const auto titlu = [](TQlvDBGrid *g, const char *Camp, std::function<void()> f)
    {
        if (TQlvDBColumn *c = g->GetColumnByFieldName(Camp))
            c->OnTitleButtonClick = [f](TObject *) { f(); };
    };
    titlu(ArtGridSec, "DFurn", [this] { ArtGridSecColumns10TitleButtonClick(); });
    titlu(GenGrid, "Curs", [this] { GenGridColumns3TitleButtonClick(); });
    titlu(ComGrid, "GestLocCont", [this] { PreiaAllGestLocCont(); });
    titlu(ComGrid, "Rezervat", [this] { ComGridColumns6TitleButtonClick(true); });
    titlu(GStocMed, "ZILE", [this] { GStocMedColumns8TitleButtonClick(); });
    titlu(GStocMed, "Den_Subunit", [this] { GStocMedColumns17TitleButtonClick(); });
    // the accepted quantity's title drops the rounding commands
    PopupCant = new TPopupMenu(this);
    PopupCant->SetName("PopupCant");
    // The last value of each row is what RotunjireCantitati receives: 0 for ordinary rounding, -1
    // for cutting off and 1 for rounding up. By these captions a quantity of 2.4 would become 2, 2
    // and 3.
    for (auto [nume, text, tip] : {std::tuple{"Preluarescripticrotunjit1", "Rotunjire cantitate", 0},
                                   std::tuple{"Preluarescriptictrunchiat1", "Trunchiere cantitate", -1},
                                   std::tuple{"Preluarescripiticrotunjitprinadaos1", "Rotunjire prin adaos a cantitatii", 1}})
    {
        auto *m = new TMenuItem(this);
        m->SetName(nume);
        m->SetCaption(text);
        // A plain copy, because the name from the structured binding cannot be captured by the
        // lambda before C++20.
        const int32_t t = tip;
        m->OnClick = [this, t](TObject *) { RotunjireCantitati(t); };
        PopupCant->Items()->Add(m);
    }
    // The menu opens near the top left corner of the grid, 20 below its edge, and not under the
    // title that was clicked.
    titlu(Gen1Grid, "Cant", [this]
          {
              const TPoint p = Gen1Grid->ClientToScreen(TPoint(0, 20));
              PopupCant->Popup(p.X, p.Y);
          });
    QlvButton1 = Buton(this, TSPrecomenzi, "QlvButton1", "-", 990, 4, 26);
    QlvButton1->OnClick = [this](TObject *) { QlvButton1Click(); };
    QlvButton2 = Buton(this, TSPrecomenzi, "QlvButton2", "-", 990, 300, 26);
    QlvButton2->OnClick = [this](TObject *) { QlvButton2Click(); };

    // the article panel's and the need tab's small commands
    BPromise = Buton(this, PInfo, "BPromise", "P", 560, 28, 26);
    BPromise->SetHint("Stocuri promise");
    BPromise->OnClick = [this](TObject *) { BPromiseClick(); };
    BNesosite = Buton(this, PInfo, "BNesosite", "N", 590, 28, 26);
    BNesosite->SetHint("Stocuri nesosite");
    BNesosite->OnClick = [this](TObject *) { BNesositeClick(); };
    SpeedB = Buton(this, TSNecesar, "SpeedB", "Info", 778, 6, 50);
    SpeedB->SetHint("Informatii#<Alt i>");
    SpeedB->OnClick = [this](TObject *) { InfoArt(); };
    BPU = Buton(this, TSNecesar, "BPU", "Urmarire", 832, 6, 70);
    BPU->SetHint("Istoric preturi#<Alt U>");
    BPU->OnClick = [this](TObject *) { BPUClick(); };
    bDelViewNes = Buton(this, PDel, "bDelViewNes", "-", 2, 1, 26);
    bDelViewNes->OnClick = [this](TObject *) { bDelViewNesClick(); };
    // Any change of these three options reads the stock information again, just as a new choice in
    // the two combos of the panel does.
    for (TCheckBox *c : {DetaliatStoc, DetaliatRezervari, DetaliuPrevizionat})
        c->OnClick = [this](TObject *) { GetIStoc(); };
    DCGest->OnConnect = [this](TObject *) { DCGestConnect(); };

    // the suppliers of method 6
    bAddPart = Buton(this, PPart, "bAddPart", "+", 140, 2, 26);
    bDelPart = Buton(this, PPart, "bDelPart", "-", 170, 2, 26);
    bAddPart->OnClick = [this](TObject *) { bAddPartClick(); };
    bDelPart->OnClick = [this](TObject *) { bDelPartClick(); };
    // Only a change of the current supplier matters here; edits to a single field, reported with a
    // field that is not null, are ignored.
    DSPart->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSPartRecordChanged();
    };
}

// ---------------------------------------------------------------------------------------------------------------
// helpers

int64_t TGenComFurn::HM(const char *Camp) const
{
    // The short way to read a whole number from the settings record. No record, a closed or empty
    // one, a missing field and a null value all give 0. For Tip this matters, because 0 is also
    // the first method: a result of 0 does not prove that a method was ever chosen.
    if (!TManevra || !TManevra->Active() || TManevra->IsEmpty())
        return 0;
    TField *f = TManevra->FindField(Camp);
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// A handler set in Mesaj takes the message in place of the dialog, so the window can run without
// anyone there to press OK.
void TGenComFurn::ArataMesaj(const String &Msg, TMsgDlgType Kind)
{
    if (Mesaj)
        Mesaj(Msg, Kind);
    else
        MultiLangMsgDlg(Msg, String(), Kind, taCenter, {mbOK}, mbOK, 0);
}

// A handler set in Intreaba gives the answer in place of the user. In the dialog only Yes counts
// as agreement, so closing it in another way means no.
bool TGenComFurn::Confirma(const String &Msg)
{
    if (Intreaba)
        return Intreaba(Msg);
    return MultiLangMsgDlg(Msg, String(), mtWarning, taCenter, {mbYes, mbNo}, mbYes, 0) == qmrYes;
}

// Reading and saving both go through this one function. A setting is therefore found again only in
// a window of the same mode.
String TGenComFurn::Sectiune() const
{
    return IsGenCmdInt ? kSectiuneInt : kSectiuneFurn;
}

// Proposes the week after the one that holds Data, but does not go past the last week of the year.
// In 2020, which has 53 weeks, week 52 gives 53 and week 53 stays 53; in 2024, with 52 weeks, week
// 52 stays 52.
int32_t TGenComFurn::SaptamanaPropusa(TDateTime Data) const
{
    int32_t an = 0;
    int32_t s = WeekOfTheYear(Data);
    // The limit is taken from the working year when there is one, because SetimanaChange turns the
    // week into dates with that same year. Only without it does the year of Data count.
    if (g_AnLuna)
        an = g_AnLuna->Lucru().An;
    else
    {
        int l = 0, z = 0, a = 0;
        DecodeDate(Data, a, l, z);
        an = a;
    }
    const int32_t maxim = WeeksInAYear(an);
    return s < maxim ? s + 1 : s;
}

// ---------------------------------------------------------------------------------------------------------------
// creation

void TGenComFurn::QlvTitleFormCreate()
{
    // Runs once from the constructor, after the controls have been made, and prepares what the
    // show step will need: constants, the shared query holder, the list objects, default periods
    // and the in-memory tables. What it creates is released by QlvTitleFormDestroy or with the
    // members themselves.
    TKConst *k = KConst;
    // Reads a whole-number constant by its symbol. Without the constants object it answers 0, so
    // the options that are compared with 1 below are then off.
    const auto constanta = [k](const char *Simbol) -> int64_t
    { return k ? k->GetConstObj(Simbol, true)->AsInteger() : 0; };
    ValidCantCtrF = int32_t(constanta("ValidCantCtrF"));
    AsigMat = int32_t(constanta("GenCmdFAsigMat"));
    PretSperatChecked = true;

    // one remaining-orders object for every generator window open at once, freed with the last of them
    if (!ERestCmd)
        ERestCmd = new TERestCmd(nullptr);
    // The flag makes a window count once even if this method were run twice, so UtilizariERestCmd
    // stays equal to the number of windows holding the object.
    if (!AreERestCmd)
        ++UtilizariERestCmd;
    AreERestCmd = true;

    // The owner is Application and not this window, so destroying the window's components does not
    // free this query.
    tGest = new TQlvDBSQLTable(Application);
    // An empty name lets several generator windows keep such a query under the same owner, where
    // two equal component names would clash.
    tGest->SetName("");
    tGest->SetConnection(Qlv32_MainSQLConnection);
    String sql = "select g.codgest, g.den_gest, COALESCE(g.tip,0) tip from ngest g ";
    // For subunit numbers below 2 the list covers the stores of the subunits found in
    // TMP_SUBUNITDEDICATE. For subunit 5, for example, the condition becomes g.CODSUBUNIT = 5 and
    // only its own stores remain.
    if (g_Subunitate() < 2)
        sql += " where g.CODSUBUNIT IN (SELECT CODSUBUNIT from TMP_SUBUNITDEDICATE)";
    else
        sql += " where g.CODSUBUNIT = " + IntToStr(g_Subunitate());
    tGest->SetSQLText(sql);
    tGest->Open();

    CleanTemp(Qlv32_MainSQLConnection, true, false);

    // the reservations left negative go at once, whatever the session's open work does later
    Qlv32_MainSQLConnection->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\rBEGIN\rdelete from rezervats "
                                           "where rest < 0;\rCOMMIT;\rEND;\r");

    // Each object manages one list box, and the two store lists, on the first page and on the
    // information panel, are independent of each other. They need the list boxes, so they are made
    // here and not before the controls.
    objGest = std::make_unique<TSelListBoxObj>(lstSelGest, CT_GEST(), false);
    objGestS = std::make_unique<TSelListBoxObj>(lstSelGestS, CT_GEST(), false);
    objIOArt = std::make_unique<TSelListBoxObj>(lstSelIOART, CT_IOART_STOC(), false);

    if (g_AnLuna)
    {
        const TAnLuna l = g_AnLuna->Lucru();
        // The month is padded to two digits to fit the date form of the boxes. For February 2024
        // the period becomes 01.02.2024 to 29.02.2024, the last day coming from DaysInAMonth.
        // Without a working month the boxes stay as they were built.
        const String luna = (l.Luna < 10 ? "0" : "") + IntToStr(l.Luna);
        txtDataVIni->SetText(VerificData(this, "01." + luna + "." + IntToStr(l.An)));
        txtDataVScad->SetText(IntToStr(DaysInAMonth(l.An, l.Luna)) + "." + luna + "." + IntToStr(l.An));
        // The order period starts out equal to the sales period; from then on the two are changed
        // separately.
        txtDataCIni->SetText(txtDataVIni->Text());
        txtDataCScad->SetText(txtDataVScad->Text());
    }
    // The three click handlers are run by hand, because the boxes have their starting state
    // without a click, and the controls that depend on them would otherwise not match it.
    chkPerVanzClick();
    chkToateVanzClick();
    chkPerComClick();

    CreeazaInterogari();
    // The tables are created without an owner. The smart pointers alone free them; an owner would
    // try to delete them a second time.
    TArt = std::make_unique<TQlvDBMemTable>(nullptr);
    TArt1 = std::make_unique<TQlvDBMemTable>(nullptr);
    TArt1Doc = std::make_unique<TQlvDBMemTable>(nullptr);
    TCom = std::make_unique<TQlvDBMemTable>(nullptr);
    TFurn = std::make_unique<TQlvDBMemTable>(nullptr);
    TGen = std::make_unique<TQlvDBMemTable>(nullptr);
    CreateTTMPS();

    KPretEditabil = constanta("PretAprovEditabil") == 1;
    KFacturabileOnly = constanta("FacturabileOnly") == 1;
    KBancaCursPUV = constanta("BancaCursPUV");
    GenCmdFCantLimitat = constanta("GenCmdFCantLimitat") == 1;

    SelUMSec = std::make_unique<TSelectUMSec>();
}

// ---------------------------------------------------------------------------------------------------------------
// show

void TGenComFurn::InitIntegerField(const String &Name)
{
    // Takes a saved setting into the record. A missing value arrives as "0", and text that is not
    // a number, such as an empty string, also becomes 0, so a damaged setting cannot stop the
    // window from opening. The record is left in edit on return, and QlvTitleFormShow relies on
    // that.
    const String v = ReadValueWithDefault(Sectiune(), Name, "0", kDefaults);
    int32_t n = 0;
    if (!TryStrToInt(Trim(v), n))
        n = 0;
    if (!(TManevra->State() == dsEdit || TManevra->State() == dsInsert))
        TManevra->Edit();
    TManevra->FieldByName(Name)->SetAsInteger(n);
}

// The text counterpart of InitIntegerField: a missing setting becomes an empty string, the value
// is not checked, and the record stays in edit.
void TGenComFurn::InitStringField(const String &Name)
{
    const String v = ReadValueWithDefault(Sectiune(), Name, "", kDefaults);
    if (!(TManevra->State() == dsEdit || TManevra->State() == dsInsert))
        TManevra->Edit();
    TManevra->FieldByName(Name)->SetAsString(v);
}

namespace
{
// True when the count of the statement is exactly one: a count always answers one row.
bool NumaraUnu(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    return !q.IsEmpty() && q.Fields(0)->AsLargeInt() == 1;
}
} // namespace

// Used to drop a remembered filter whose class has been deleted since it was saved. Without the
// check the window would filter by a class that no article can have any more.
bool TGenComFurn::ExistaClasa(int64_t CodClasa)
{
    return NumaraUnu("select count(*) from nclasea where codclasea = " + IntToStr(CodClasa));
}

bool TGenComFurn::ExistaClasaS(int64_t CodClasaS)
{
    return NumaraUnu("select count(*) from nclaseas where codclaseas = " + IntToStr(CodClasaS));
}

// Asks the same table as ExistaClasaS, since the Web classes and the statistical classes are both
// kept in nclaseas. The two filters differ only in the field of the settings record they fill.
bool TGenComFurn::ExistaClasaW(int64_t CodClasaW)
{
    return NumaraUnu("select count(*) from nclaseas where codclaseas = " + IntToStr(CodClasaW));
}

// Does for the remembered producer what ExistaClasa does for the class.
bool TGenComFurn::ExistaPart(int64_t CodPart)
{
    return NumaraUnu("select count(*) from npart where codpart = " + IntToStr(CodPart));
}

// The grid of stock levels serves more than one method. With Tip 1, the method for the optimal
// stock, the field StocMed is shown under the title "Stoc optim".
void TGenComFurn::ReflectStates()
{
    if (TColumn *c = GStocMed->GetColumnByFieldName("StocMed"))
        c->Title()->SetCaption(HM("Tip") == 1 ? "Stoc optim" : "Stoc mediu");
}

// Makes sure the restored method is one the user may use. The rights are numbered from 1 and Tip
// from 0, so Tip 2 needs GENCMDFURNOPT3. The first method allowed becomes the substitute: with
// rights 3 and 5 only, a saved Tip of 0 is changed to 2, while a saved 4 stays.
void TGenComFurn::CheckAccesTip()
{
    int32_t implicit = -1;
    for (int i = 0; i < 7 && implicit < 0; ++i)
        if (AccesGranted("GENCMDFURNOPT" + IntToStr(i + 1)))
            implicit = i;
    const int32_t tip = int32_t(HM("Tip"));
    if (AccesGranted("GENCMDFURNOPT" + IntToStr(tip + 1)))
        return;
    // With no right at all there is nothing to change to, so Tip keeps its value. QlvTitleFormShow
    // has then already disabled the pages and does not call this method.
    if (implicit < 0)
        return;
    if (!(TManevra->State() == dsEdit || TManevra->State() == dsInsert))
        TManevra->Edit();
    TManevra->FieldByName("Tip")->SetAsInteger(implicit);
    TManevra->Post();
    // The radio group is set as well, so that the choice on the screen agrees with the record just
    // posted.
    TipNecesar->SetItemIndex(implicit);
}

// Brings the window to its working state. It fills the settings record from the saved values, then
// sets the week, then loads the grids' layouts, and finally restores the ticks and lays out the
// controls for the method. Later steps read what earlier ones wrote, so the order matters: the
// detail lists, for instance, need the week and the document code.
void TGenComFurn::QlvTitleFormShow()
{
    checkStructOrEmptyExtensieIniForAll(Qlv32_MainSQLConnection);
    ReducContr->SetVisible(false);
    // The internal mode has its own show step, and nothing below runs for it.
    if (IsGenCmdInt)
    {
        DoShowCmdInt();
        return;
    }
    // The height the panel was built with is remembered here, before the layout for a method can
    // change it.
    pluniHeight = PLuni->Height();
    PSelCmd->SetHeight(105);
    PSelRet->SetVisible(false);
    PaginaInitiala();
    bool oricare = false;
    for (int i = 1; i <= 7 && !oricare; ++i)
        oricare = AccesGranted("GENCMDFURNOPT" + IntToStr(i));
    // A user without any of the seven rights still gets the window, but with its pages disabled.
    // The rest of the method goes on, so the code below must also work in that state.
    if (!oricare)
    {
        ArataMesaj("Nu ai drept pe nici o optiune de preluare !", mtError);
        Tab->SetEnabled(false);
    }

    // the record is filled quietly; the layout runs once below for the method
    SkipChanges = true;
    try
    {
        // The new row is in insert state, so the InitIntegerField calls that follow write straight
        // into it without asking for an edit.
        TManevra->Append();
        InitIntegerField("Sursa");
        InitIntegerField("Manual");
        InitIntegerField("TIP");
        TManevra->Post();
        // Changes are let through just for CheckAccesTip, so that a method replaced for lack of
        // rights is treated like a real change. After it the filling goes on quietly.
        SkipChanges = false;
        if (Tab->Enabled())
            CheckAccesTip();
        SkipChanges = true;
        InitIntegerField("TIPGENSUBUNIT");
        InitIntegerField("TipListaFurn");
        InitIntegerField("CODCLASA");
        InitStringField("CodIdentClsA");
        InitIntegerField("SUPLIMENT");
        InitIntegerField("FILTRUCMD");
        InitIntegerField("NRZILE");
        // The Set calls after these checks need no Edit of their own, because the InitIntegerField
        // before them has left the record in edit. Moving a Post in between would break that.
        if (!ExistaClasa(HM("CodClasa")))
            TManevra->FieldByName("CodClasa")->SetAsInteger(0);
        InitIntegerField("CODCLASAS");
        if (!ExistaClasaS(HM("CodClasaS")))
            TManevra->FieldByName("CodClasaS")->SetAsInteger(0);
        InitIntegerField("CODCLASAW");
        if (!ExistaClasaW(HM("CodClasaW")))
            TManevra->FieldByName("CodClasaW")->SetAsInteger(0);
        InitIntegerField("CODPART");
        if (!ExistaPart(HM("CodPart")))
            TManevra->FieldByName("CodPart")->SetAsInteger(0);
        InitIntegerField("TipNecesar");
        // The field counts from 1, so 0 means that nothing was saved. It becomes 1, "Neafectat",
        // which also keeps the combos from being set to position -1 below.
        if (HM("TipNecesar") == 0)
            TManevra->FieldByName("TipNecesar")->SetAsInteger(1);

        // The date of the need document starts equal to the reference date.
        const TDateTime dataRef = DataRefImplicita();
        TManevra->FieldByName("DataRef")->SetAsDateTime(dataRef);
        InitPartAproviz();
        TManevra->FieldByName("DataNecesar")->SetAsDateTime(dataRef);
        TManevra->Post();
        // The record is put back in edit after the Post, so that code which writes its fields
        // directly finds it ready.
        TManevra->Edit();
    }
    catch (...)
    {
        // Quiet mode must also end on a failure, or the window would stop reacting to changes in
        // its settings.
        SkipChanges = false;
        throw;
    }
    SkipChanges = false;
    // Turns the stored number, counted from 1, back into the item position, counted from 0: a
    // stored 2 selects item 1, "Stoc minim".
    CTipAfectareStoc->SetItemIndex(int(HM("TipNecesar")) - 1);
    cTipAfectareStoc1->SetItemIndex(int(HM("TipNecesar")) - 1);

    const TDateTime dataRef = TManevra->FieldByName("DataRef")->AsDateTime();
    const int32_t saptamana = SaptamanaPropusa(dataRef);
    Setimana->SetMaxValue(WeeksInAYear(g_AnLuna ? g_AnLuna->Lucru().An : WeekOf(dataRef)));
    // Keeps SetimanaChange from running here. With Tip 2 it would refresh the detail lists, and
    // these are only created a few lines below.
    NoChanging = true;
    Setimana->SetValue(saptamana);
    NoChanging = false;
    XD->SetText(FormatDateTime("dd.mm.yyyy", dataRef));

    // Both lists work on the same list box, one for the base document and one for the supplement.
    // They are built from the proposed week and the current document, so those must be set before
    // this.
    objDetalieriBaza = std::make_unique<TSelListBoxObj>(lstDetalieri, CT_DETALIERI(saptamana, HM("CodNecesar")), false);
    objDetalieriSupliment =
        std::make_unique<TSelListBoxObj>(lstDetalieri, CT_DETALIERI_S(saptamana, HM("CodNecesar")), false);

    const String nume = Name();
    // Each page is made active before the layouts of its grids are loaded. The calls end with
    // TConfig, which is therefore the page the user finds open.
    const auto config = [&](TTabSheet *Pagina, std::initializer_list<TQlvDBGrid *> Grile)
    {
        Tab->SetActivePage(Pagina);
        for (TQlvDBGrid *g : Grile)
            g->InitConfig(nume, "0", "?");
    };
    // The pages may have been disabled for lack of rights. They are enabled just long enough to go
    // through them, and then the earlier state returns.
    const bool activ = Tab->Enabled();
    Tab->SetEnabled(true);
    config(TSPrecomenzi, {GenGrid, Gen1Grid});
    config(TSRezolvare, {ArtGridSec, FurnGrid});
    config(TSNecesar, {ArtGrid, ComGrid});
    config(TConfig, {GNecesar, gNecesarSupl, GCmd, GStocMed, gNecVanz});
    Tab->SetEnabled(activ);

    // The extension columns exist only in databases that have the table NARTOBJEXT. They must be
    // added before the layouts are loaded below, so that the saved widths and order can apply to
    // them too.
    if (CheckExistaExtensie("NARTOBJEXT", Qlv32_MainSQLConnection))
    {
        IsObjExt = true;
        for (TQlvDBGrid *g : {gNecVanz, gNecVanzPrev, gNecVanzPrevZ})
            AddExtColInGrid(g, "NARTOBJEXT", "OBJEXT", sFieldsExt);
    }
    // gNecVanz was already configured with its page; it is done again here because its extension
    // columns were added in the meantime.
    for (TQlvDBGrid *g : {gNecVanz, gNecVanzPrev, gNecVanzPrevZ})
        g->InitConfig(nume, "0", "?");
    gPart->ExpandToGridWidth();

    // Only the text "1" counts as ticked; a missing setting is read as "0". QlvTitleFormClose
    // writes the same two texts.
    const auto stare = [this](TCheckBox *c, const String &Cheie)
    { c->SetChecked(ReadValueWithDefault(Sectiune(), Cheie, "0", kDefaults) == "1"); };
    stare(ac1, "AC1");
    stare(ac2, "AC2");
    stare(ac3, "AC3");
    stare(ac4, "AC4");
    stare(ac5, "AC5");

    ReflectStates();
    // Called by hand for the field Tip, because the record was filled quietly and no change
    // reached the code that arranges the controls for the chosen method.
    DSManevraDataChange(TManevra->FieldByName("Tip"));
    MTipGenSubunit->SetVisible(false);
    BCmdSub->SetVisible(false);

    DimArtReadOnly = KConst && KConst->GetConstObj("DuriReadOnly", true)->AsInteger() == 1;
    KGenCmdFPeTermen = KConst && KConst->GetConstObj("GenCmdFPeTermen", true)->AsInteger() == 1;

    // The week saved at the last close goes before the proposed one, which serves as the default
    // and also stands in when the saved text is not a number.
    int32_t s = 0;
    if (TryStrToInt(Trim(ReadValueWithDefault(Sectiune(), "SETIMANA", IntToStr(saptamana), kDefaults)), s))
        Setimana->SetValue(s);
    else
        Setimana->SetValue(saptamana);
    // Run explicitly, since a spin box set to the value it already has raises no change, and
    // DataStart and DataStop would then stay empty. By now the detail lists it may refresh exist.
    SetimanaChange();
    // When the constant limits the quantities, the final quantity can be seen but not typed over.
    if (TColumn *c = ArtGridSec->GetColumnByFieldName("CantFinal"))
        c->SetReadOnly(GenCmdFCantLimitat);

    // A non-empty list of states means the window was opened to continue earlier work.
    // QlvTitleFormCloseQuery looks at the same field and then asks no question on closing.
    if (!StrCodStare1.isEmpty())
    {
        PreiaDateStare1();
        BringToFront();
        // the supplier page opens at once on the restored states
        plus->Click();
        BringToFront();
    }

    // From here the grids get the look of the supplier mode: the columns for recipe, section and
    // production are hidden, those for supplier, currency and rate are shown. This comes after the
    // saved layouts are loaded, so a saved layout cannot undo it.
    PDel->SetVisible(false);
    GCmd->ArataColoana("Preluat");
    for (const char *c : {"Denumire", "Den_UMSec", "Reteta", "RestLansat", "CodGest", "Blocat"})
        GCmd->AscundeColoana(c);
    for (const char *c : {"DFurn", "DenLocatie", "Mon", "Curs"})
        GenGrid->ArataColoana(c);
    for (const char *c : {"CodGest", "CodFormatie", "Schimb"})
        GenGrid->AscundeColoana(c);
    // The reduction to the contract's quantity is offered only if ValidCantCtrF is 1 or 2; it was
    // hidden at the start of the method and stays so for other values.
    ReducContr->SetVisible(ValidCantCtrF == 1 || ValidCantCtrF == 2);

    // The two lists are filled and their last choices restored before the ticks below, because
    // CDoarGestiunea and CDoarContul limit the stock information by what is chosen in them.
    FillGestCont();
    stare(DetaliatStoc, "DetaliatStoc");
    stare(DetaliatRezervari, "DetaliatRezervari");
    stare(AlteSubunitati, "AlteSubunitati");
    stare(DetaliuPrevizionat, "DetaliuPrevizionat");
    stare(CDoarGestiunea, "CDoarGestiunea");
    stare(CDoarContul, "CDoarContul");
}

// Fills the two combos of the information panel, with the name as the visible text and the code
// kept beside it as the item's object. The last choice is remembered by user and company: for
// company 3 the store is read from the key GestInfoStoc_3 in the user's section.
void TGenComFurn::FillGestCont()
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    const String firma = IntToStr(c ? c->VS.g_FirmaCurenta : 0);
    const String user = c ? c->VS.g_sUser : String();
    CmbDoarGestiunea->Items()->Clear();
    if (KConst && KConst->GestiuniDedicate && KConst->GestiuniDedicate->Active())
    {
        // This walks the dataset held by KConst itself and not a copy, so its current row is moved
        // and ends up past the last one.
        TDataSet *d = KConst->GestiuniDedicate.get();
        for (d->First(); !d->Eof(); d->Next())
        {
            const int64_t cod = d->FieldByName("CodGest")->AsLargeInt();
            // The object is only a number in the shape of a pointer. It must be converted back
            // through intptr_t and never followed or freed.
            CmbDoarGestiunea->Items()->AddObject(GetDenGest(cod), reinterpret_cast<TObject *>(intptr_t(cod)));
        }
    }
    const String gest = ReadValueWithDefault(user, "GestInfoStoc_" + firma, "", kDefaults);
    // The choice was saved as a name, so it is searched by name. If the store has been renamed or
    // is no longer in the list, IndexOf gives -1 and nothing is selected.
    CmbDoarGestiunea->SetItemIndex(gest.isEmpty() ? -1 : CmbDoarGestiunea->Items()->IndexOf(gest));
    CmbDoarContul->Items()->Clear();
    {
        // The inner block ends the life of the query as soon as the list is filled, which closes
        // its cursor before the method goes on.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("select codioart, den_ioart from ioart order by codioart");
        q.Open();
        for (; !q.Eof(); q.Next())
            CmbDoarContul->Items()->AddObject(q.Fields(1)->AsString(),
                                              reinterpret_cast<TObject *>(intptr_t(q.Fields(0)->AsLargeInt())));
    }
    const String cont = ReadValueWithDefault(user, "ContInfoStoc_" + firma, "", kDefaults);
    CmbDoarContul->SetItemIndex(cont.isEmpty() ? -1 : CmbDoarContul->Items()->IndexOf(cont));
}

// Turns the window into a dialog for working on precommand data. The third page is reused under a
// new title, the first two are disabled and lose their captions, and the panel with the confirming
// button appears.
void TGenComFurn::SetVisualControlsPlanificari()
{
    // The page is changed first, so that the user is not left on one of the pages disabled below.
    Tab->SetActivePage(TSRezolvare);
    TSRezolvare->SetCaption("Date de preluare/analiza");
    PFiltru->SetVisible(false);
    Panel4->SetVisible(false);
    for (TTabSheet *t : {TConfig, TSNecesar})
    {
        t->SetEnabled(false);
        t->SetCaption("");
    }
    bPrecomenzi->SetCaption("Centralizeaza precomenzi");
    PNecGen->SetVisible(false);
    PButoane->SetVisible(true);
    SetCaption("Prelucrare date precomanda");
}

// Turns the chosen week into the start and stop dates of the settings record. It runs on each
// change of the box and is also called directly by QlvTitleFormShow, so it must put up with
// half-typed text and with a record that is not there yet.
void TGenComFurn::SetimanaChange()
{
    if (NoChanging || !TManevra || !TManevra->Active() || TManevra->IsEmpty())
        return;
    int32_t s = 0;
    // The text is read rather than the value, so an empty box in the middle of typing is simply
    // ignored. Typing 52 passes through 5 on the way and sets the dates of week 5 for a moment. A
    // week 53 in a year with 52 is refused by the box's maximum.
    if (!TryStrToInt(Trim(Setimana->Text()), s) || s < 1 || s > Setimana->MaxValue())
        return;
    const int32_t an = g_AnLuna ? g_AnLuna->Lucru().An : WeekOf(Date());
    TDateTime start, stop;
    IntervalSaptamana(an, s, start, stop);
    // The earlier state is kept and put back, instead of simply clearing the flag, so that a
    // caller already working in quiet mode remains in it.
    const bool skip = SkipChanges;
    SkipChanges = true;
    try
    {
        if (!(TManevra->State() == dsEdit || TManevra->State() == dsInsert))
            TManevra->Edit();
        // Each date is posted by itself, and the record returns to edit after each Post. At the
        // end it is in the same state in which QlvTitleFormShow leaves it.
        TManevra->FieldByName("DataStart")->SetAsDateTime(start);
        TManevra->Post();
        TManevra->Edit();
        TManevra->FieldByName("DataStop")->SetAsDateTime(stop);
        TManevra->Post();
        TManevra->Edit();
    }
    catch (...)
    {
        SkipChanges = skip;
        throw;
    }
    SkipChanges = skip;
    // Only the third method works with need documents tied to a week. Its detail list and its
    // document data belong to the old week and have to be read again.
    if (HM("Tip") == 2)
    {
        RefreshLstDetalieri();
        ResetDateNecesar();
    }
}

void TGenComFurn::txtDataCIniChange(TObject *Sender)
{
    EditDataAutocomplete(Sender);
}

// Attaches the class list when it is first asked for; later calls end at the test. The module
// behind it is a global one, set up through AllocModule. SetEditClass tells the view how to create
// the form in which its classes are edited.
void TGenComFurn::DCClasaConnect()
{
    if (DCClasa->DataSet())
        return;
    TQlvDBModule::AllocModule(ClaseArtDB, &TClaseArtDB::Make, Qlv32_MainSQLConnection);
    DCClasa->SetDataSet(ClaseArtDB->ViewMicClase->GetView(0));
    ClaseArtDB->ViewMicClase->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseArt(o); });
}

void TGenComFurn::DCClasaSConnect()
{
    if (DCClasaS->DataSet())
        return;
    TQlvDBModule::AllocModule(ClaseArtSDB, &TClaseArtSDB::Make, Qlv32_MainSQLConnection);
    DCClasaS->SetDataSet(ClaseArtSDB->ViewMicClase->GetView(0));
    ClaseArtSDB->ViewMicClase->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseArtS(o); });
}

// The Web classes have a module and a view of their own, but they are edited in the same form as
// the statistical classes.
void TGenComFurn::DCClasaWConnect()
{
    if (DCClasaW->DataSet())
        return;
    TQlvDBModule::AllocModule(ClaseArtWDB, &TClaseArtWDB::Make, Qlv32_MainSQLConnection);
    DCClasaW->SetDataSet(ClaseArtWDB->ViewMicClase->GetView(0));
    ClaseArtWDB->ViewMicClase->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseArtS(o); });
}

// The edit form is found here by the name of its class and not created directly, so the name in
// the text must agree with the one the form is registered under.
void TGenComFurn::DCProdCompConnect()
{
    if (DCProdComp->DataSet())
        return;
    TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
    DCProdComp->SetDataSet(ProdCompDB->ViewMicNefiltrat->GetView(0));
    ProdCompDB->ViewMicNefiltrat->SetEditClass(FindEditFormClass("TFrmProdComp"));
}

namespace
{
// The tree identifier of the class the lookup's view stands on goes into the settings record.
void IdentificatorClasa(TMemTable *Manevra, TQlvDBDataConnection *Dc, const char *Camp)
{
    // The lookup stores only the code of the chosen class, while this adds its tree identifier
    // from the row on which the list now stands. If the list is not open, the old identifier
    // stays; if the list has no such field, it is emptied.
    TDataSet *v = Dc ? Dc->DataSet() : nullptr;
    if (!Manevra || !v || !v->Active())
        return;
    TField *id = v->FindField("CODIDENT");
    // Only a record at rest needs Edit; an edit or insert already open goes on with the values it
    // has.
    if (Manevra->State() == dsBrowse)
        Manevra->Edit();
    Manevra->FieldByName(Camp)->SetAsString(id ? id->AsString() : String());
}
} // namespace

void TGenComFurn::lkbClassComeback() { IdentificatorClasa(TManevra.get(), DCClasa, "CodIdentClsA"); }

void TGenComFurn::lkbClassStComeback() { IdentificatorClasa(TManevra.get(), DCClasaS, "CodIdentClsS"); }

void TGenComFurn::lkbClassWComeback() { IdentificatorClasa(TManevra.get(), DCClasaW, "CodIdentClsW"); }

// ---------------------------------------------------------------------------------------------------------------
// close, close query, destroy, resize

void TGenComFurn::QlvTitleFormClose()
{
    // Saves what the show step will read next time, under the section of the current mode. The two
    // modes keep different sets of values, so a new setting must be added to the right branch here
    // and to the matching show step.
    const String s = Sectiune();
    // Goes through HM, so a missing field or an absent record is saved as 0. The temporary made by
    // toLatin1 lives until the call has ended, which keeps the pointer passed to HM valid.
    const auto intreg = [this, &s](const String &Name)
    { WriteDefaultValue(s, Name, IntToStr(HM(Name.toLatin1().constData())), kDefaults); };
    const auto sir = [this, &s](const String &Name)
    {
        TField *f = TManevra && TManevra->Active() ? TManevra->FindField(Name) : nullptr;
        WriteDefaultValue(s, Name, f ? f->AsString() : String(), kDefaults);
    };
    // The key is the control's own name in capitals: ac1 is saved as AC1. Renaming a check box
    // therefore makes its saved state unreachable.
    const auto bifa = [&s](TCheckBox *c) { WriteDefaultValue(s, UpperCase(c->Name()), c->Checked() ? "1" : "0", kDefaults); };
    // An edit still open is posted first, so that the values written below are those of a
    // completed record.
    if (TManevra && TManevra->Active() && (TManevra->State() == dsEdit || TManevra->State() == dsInsert))
        TManevra->Post();
    if (IsGenCmdInt)
    {
        for (const char *n : {"CODCLASA", "CODCLASAS", "CODCLASAW"})
            intreg(n);
        for (const char *n : {"CodIdentClsA", "CodIdentClsS", "CodIdentClsW"})
            sir(n);
        intreg("CODPART");
        for (TCheckBox *c : {ac1, ac4, chkPrelAut, chkImplicit, chkGeneric, chkUnica})
            bifa(c);
    }
    else
    {
        for (const char *n : {"TIP", "TIPGENSUBUNIT", "MANUAL", "CODCLASA", "CODCLASAS", "CODCLASAW"})
            intreg(n);
        for (const char *n : {"CodIdentClsA", "CodIdentClsS", "CodIdentClsW"})
            sir(n);
        for (const char *n : {"CODPART", "SURSA", "TIPNECESAR", "TipListaFurn", "SUPLIMENT", "NRZILE"})
            intreg(n);
        // The week comes from the spin box, because the settings record holds only its two dates
        // and not the number.
        WriteDefaultValue(s, "SETIMANA", IntToStr(Setimana->Value()), kDefaults);
        for (TCheckBox *c : {ac1, ac2, ac3, ac4, ac5, DetaliatStoc, DetaliatRezervari, AlteSubunitati,
                             DetaliuPrevizionat, CDoarGestiunea, CDoarContul, chkArtFaraVanz})
            bifa(c);
    }
    FromScroll = true;
}

// Decides whether the window may close. Only the question about giving up the articles taken over
// can keep it open; the one about the need document merely chooses between saving and not saving.
bool TGenComFurn::QlvTitleFormCloseQuery()
{
    // A window that continues restored states, or one that never attached its articles, has
    // nothing to ask about.
    if (!StrCodStare1.isEmpty() || !DSArt->DataSet())
        return true;
    if (HM("Tip") == 2 && Tab->ActivePage() == TConfig)
    {
        // The question comes only for a document that already has a code. Either answer lets the
        // window close.
        if (HM("CodNecesar") > 0 &&
            Confirma(TextModul("Ml4", "mlSalvamDocumentulDeNecesar", "Salvam documentul de necesar ?")))
            SalveazaNecesar();
        return true;
    }
    if (TArt && TArt->Active() && !TArt->IsEmpty())
        return Confirma(TextModul("Ml2", "mlRenuntiLaPreluari", "Renunti la preluari ?"));
    return true;
}

// Called by the destructor and also when the constructor fails, so it has to cope with parts that
// were never created; resetting an empty smart pointer does nothing. The list objects go here,
// while the list boxes they work on still exist.
void TGenComFurn::QlvTitleFormDestroy()
{
    FreeCursors();
    objDetalieriBaza.reset();
    objDetalieriSupliment.reset();
    SelUMSec.reset();
    CarnetComenzi.reset();
    CarnetNecesar.reset();
    objGest.reset();
    objGestS.reset();
    objIOArt.reset();
}

// Stretches the columns of each grid to its new width. The null test covers a resize that comes
// before a grid has been created.
void TGenComFurn::QlvTitleFormResize()
{
    for (TQlvDBGrid *g : {GNecesar, GCmd, GStocMed, ArtGrid, ComGrid, ArtGridSec, FurnGrid, GenGrid, Gen1Grid, gNecVanz,
                          gNecVanzPrev, gNecVanzPrevZ})
        if (g)
            g->ExpandToGridWidth();
}
