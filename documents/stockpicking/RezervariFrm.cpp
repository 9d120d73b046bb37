// The reservations window: its controls, opening over the article list, the per-article loaders, adding and
// removing articles, the warehouse choice and taking every reserved article.
#include "documents/stockpicking/RezervariFrm.h"

#include "documents/stockpicking/Clepsidra.h"
#include "documents/stockpicking/RezSuplimFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmArticol.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <memory>
#include <vector>

namespace
{

// The wait clock around a command, hidden on every exit.
struct Ceas
{
    // True when this object put the clock up itself. A nested Ceas finds the clock already shown,
    // stores false and leaves both showing and hiding to the outer one, so an inner command cannot
    // remove the clock early.
    bool aratat;
    explicit Ceas(TCustomForm *f) : aratat(!AllreadyClock())
    {
        if (aratat)
            ShowClock(nullptr, nullptr, nullptr, String(), f);
    }
    ~Ceas()
    {
        if (aratat)
            HideClock();
    }
};

struct TCol
{
    const char *Camp, *Titlu;
    int Latime;
    // True just for the Anulat columns of GComInt, GComCli and gComFurn, where the user types the
    // quantity to cancel. The other columns, and the Anulat column of gIncoerente, are read only.
    bool Editabil;
};

// Copies the named fields of the current row of Sursa into the row of Dest that is being edited;
// the caller does the Append and the Post. The two datasets need not have the same fields.
void Copiaza(TDataSet *Sursa, TDataSet *Dest, std::initializer_list<const char *> Campuri)
{
    for (const char *c : Campuri)
    {
        TField *d = Dest->FindField(c);
        TField *s = Sursa->FindField(c);
        // A name Dest does not have is skipped without error, while a name missing from Sursa is
        // treated below as if it were null.
        if (!d)
            continue;
        // A null or missing source value clears text and date fields but becomes 0 in the others.
        // A null Termen therefore stays empty, while a null Rest or CodComanda is stored as 0,
        // which is what later sums and tests such as CodComanda == 0 work with.
        if (s && !s->IsNull())
            d->SetValue(s->Value());
        else if (d->DataType() == ftString || d->DataType() == ftWideString || d->DataType() == ftDate ||
                 d->DataType() == ftDateTime || d->DataType() == ftTimeStamp)
            d->Clear();
        else
            d->SetAsFloat(0);
    }
}
} // namespace

TFrmRezervari::TFrmRezervari(TComponent *AOwner, bool aFrom, int64_t aCodGest) : TQlvDBEditForm(AOwner)
{
    // CodGest and From are stored before anything else runs, because QlvTitleFormCreate reads
    // From. The controls come next, since the tables opened there are bound to data sources made
    // in CreeazaControale.
    CodGest = aCodGest;
    From = aFrom;
    CreeazaControale();
    QlvTitleFormCreate();
}

TFrmRezervari::~TFrmRezervari()
{
    // Runs while the members are still whole: the event handlers capture this, so they have to be
    // disconnected before the base class takes the components down.
    QlvTitleFormDestroy();
}

void TFrmRezervari::CreeazaControale()
{
    SetName("FrmRezervari");
    CreateTitleBar();
    SetCaption("Gestionare rezervare stocuri");
    SetClientSize(1000, 640);
    SetPosition(poScreenCenter);
    // Marime is read according to Align: a width for alLeft and alRight, a height for alTop,
    // alBottom and alNone, and ignored for alClient. PMat with alTop and 190 is 190 high;
    // PMatButoane with alRight and 110 is 110 wide.
    auto panou = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Marime, const String &Caption)
    {
        auto *p = new TPanel(this);
        p->SetName(Nume);
        p->SetParent(Parent);
        // below what is aligned already: ties keep the order of creation
        if (Align == alTop)
            p->SetTop(10000);
        p->SetAlign(Align);
        if (Align == alLeft || Align == alRight)
            p->SetWidth(Marime);
        else if (Align != alClient)
            p->SetHeight(Marime);
        p->SetCaption(Caption);
        return p;
    };
    auto buton = [this](const char *Nume, TWinControl *Parent, const String &Caption, int Left, int Top, int Width)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Nume);
        b->SetParent(Parent);
        b->SetCaption(Caption);
        b->SetBounds(Left, Top, Width, 30);
        return b;
    };
    auto sursa = [this](const char *Nume)
    {
        auto *d = new TQlvDBDataSource(this);
        d->SetName(Nume);
        return d;
    };
    // Inaltime counts just for an alTop grid; with alClient the grid takes the space left over, so
    // those calls pass 0.
    auto grila = [this](const char *Nume, TWinControl *Parent, TAlign Align, int Inaltime, TDataSource *Sursa,
                        std::initializer_list<TCol> Coloane)
    {
        auto *g = new TQlvDBGrid(this);
        g->SetName(Nume);
        g->SetParent(Parent);
        if (Align == alTop)
            g->SetTop(10000);
        g->SetAlign(Align);
        if (Align == alTop)
            g->SetHeight(Inaltime);
        g->SetDataSource(Sursa);
        for (const TCol &c : Coloane)
        {
            // The cast relies on TQlvDBGrid creating TQlvDBColumn objects in its column
            // collection. DSComCliRecordChanged later uses the same column type to lock and unlock
            // Anulat.
            auto *col = static_cast<TQlvDBColumn *>(g->Columns()->Add());
            col->SetFieldName(c.Camp);
            col->Title()->SetCaption(c.Titlu);
            col->SetWidth(c.Latime);
            col->SetReadOnly(!c.Editabil);
        }
        return g;
    };
    auto antet = [&](const char *Nume, TWinControl *Parent, const String &Text)
    {
        TPanel *p = panou(Nume, Parent, alTop, 22, "  " + Text);
        p->SetAlignment(taLeftJustify);
        return p;
    };

    DSMateriale = sursa("DSMateriale");
    DSComProd = sursa("DSComProd");
    DSComCli = sursa("DSComCli");
    DSComFurn = sursa("DSComFurn");
    DSIncoerente = sursa("DSIncoerente");
    DSManevra = sursa("DSManevra");

    PTop = panou("PTop", this, alTop, 40, String());
    BClose = buton("BClose", PTop, "I&esire", 6, 5, 110);
    BClose->OnClick = [this](TObject *) { BCloseClick(); };
    // The connection is given as a function, so the global is read when the lookup asks for it and
    // not while the window is being built.
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TDBGest *m) { return m->ViewMic; }, [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    BGest = new TQlvDBLookup(this);
    BGest->SetName("BGest");
    BGest->SetParent(PTop);
    BGest->SetCaption("&Rezervari doar din Gestiunea");
    BGest->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    BGest->SetBounds(130, 5, 420, 30);
    BGest->SetEditMode({eoAdd, eoView, eoEdit});
    // The lookup edits the CodGest field of TManevra, a one-row memory table. That table is
    // created at the first show, so until then DSManevra has no dataset.
    BGest->SetDataSource(DSManevra);
    BGest->SetDataField("CodGest");
    BGest->SetLookupSource(DCGest);
    BGest->SetLookupField("CODGEST");
    BGest->SetLookupDisplay("DEN_GEST");
    BGest->OnComeback = [this](TObject *) { BGestComeback(); };

    PMat = panou("PMat", this, alTop, 190, String());
    PMatButoane = panou("PMatButoane", PMat, alRight, 110, String());
    bDelMat = buton("bDelMat", PMatButoane, "-", 6, 6, 46);
    bAddMat = buton("bAddMat", PMatButoane, "+", 58, 6, 46);
    BAll = buton("BAll", PMatButoane, "Preia toate#articolele", 6, 42, 98);
    BAll->SetHeight(44);
    bDelMat->OnClick = [this](TObject *) { bDelMatClick(); };
    bAddMat->OnClick = [this](TObject *) { bAddMatClick(); };
    BAll->OnClick = [this](TObject *) { BAllClick(); };
    GMat = grila("GMat", PMat, alClient, 0, DSMateriale,
                 {{"Denumire", "Materii prime / materiale", 240, false},
                  {"CodIntern", "Cod intern", 80, false},
                  {"CodExtern", "Cod extern", 80, false},
                  {"Den_UM", "UM", 50, false},
                  {"StocNerezervat", "Stoc disponibil", 90, false},
                  {"Rezervat", "Rezervari din comenzi", 110, false},
                  {"RezervatInv", "Rezervari din inventare", 110, false}});

    IdDimTabs = new TPageControl(this);
    IdDimTabs->SetName("IdDimTabs");
    IdDimTabs->SetParent(this);
    IdDimTabs->SetAlign(alClient);
    auto pagina = [this](const char *Nume, const String &Caption)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Nume);
        t->SetPageControl(IdDimTabs);
        t->SetCaption(Caption);
        return t;
    };
    tabRez = pagina("tabRez", "Rezervari");
    tabDed = pagina("tabDed", "Rezervari dedicate pe comenzi de aprovizionare");
    tabInc = pagina("tabInc", "Rezervari incoerente");

    // "Rezervari": production materials above, orders and inventories below
    TPanel *butRez = panou("PButRez", tabRez, alBottom, 40, String());
    BAnulare = buton("BAnulare", butRez, "Operare anulari", 6, 5, 150);
    BAnulareArt = buton("BAnulareArt", butRez, "Anuleaza rezervari articol ", 162, 5, 190);
    BAnulareTot = buton("BAnulareTot", butRez, "Anuleaza toate rezervarile", 358, 5, 190);
    BAnulare->OnClick = [this](TObject *s) { BAnulareClick(s); };
    BAnulareArt->OnClick = [this](TObject *) { BAnulareArtClick(); };
    BAnulareTot->OnClick = [this](TObject *) { BAnulareTotClick(); };
    antet("PComInt", tabRez, "Rezervari pentru comenzi interne (materiale pentru productie)");
    GComInt = grila("GComInt", tabRez, alTop, 150, DSComProd,
                    {{"PrefixDoc", "Doc", 40, false},
                     {"NrDoc", "Nr. comanda", 70, false},
                     {"DataDoc", "Data doc", 76, false},
                     {"Denumire", "Produs", 180, false},
                     {"CodExtern", "Cod extern", 80, false},
                     {"Termen", "Termen executie", 80, false},
                     {"Den_UM", "UM", 40, false},
                     {"Serie", "Serie", 70, false},
                     {"Rest", "Necesar", 70, false},
                     {"Rezervat", "Rezervat", 70, false},
                     {"Anulat", "Anulat", 70, true}});
    // Puts an ellipsis button in the Rest cells; pressing it leads to GComIntEditButtonClick,
    // which offers to reserve the quantity still lacking. The column itself stays read only.
    GComInt->GetColumnByFieldName("Rest")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GComInt->OnEditButtonClick = [this](TObject *) { GComIntEditButtonClick(); };
    antet("PComCli", tabRez,
          "Rezervari comenzi clienti - livrare neprelucrata/Comenzi subunitati/Comenzi gestiuni/Inventare");
    GComCli = grila("GComCli", tabRez, alClient, 0, DSComCli,
                    {{"NrDoc", "Nr. doc", 70, false},
                     {"DataDoc", "Data doc", 76, false},
                     {"An", "An", 40, false},
                     {"Luna", "Luna", 36, false},
                     {"Tip", "Tip doc.", 50, false},
                     {"Client", "Partener", 160, false},
                     {"Termen", "Termen livrare", 80, false},
                     {"Den_UM", "UM", 40, false},
                     {"Serie", "Serie", 70, false},
                     {"Rest", "Rest de livrat", 80, false},
                     {"Rezervat", "Rezervat", 70, false},
                     {"Anulat", "Anulat", 70, true}});

    // dedicated reservations
    TPanel *antetDed = antet("PDedAntet", tabDed, "Linii de rezervari dedicate");
    bAnuleazaDed = buton("bAnuleazaDed", antetDed, "Anuleaza rezervarile selectate", 620, 0, 220);
    bAnuleazaDed->SetHeight(22);
    bAnuleazaDed->OnClick = [this](TObject *) { bAnuleazaDedClick(); };
    PAproviz = panou("PAproviz", tabDed, alTop, 34, String());
    auto eticheta = [this](TWinControl *Parent, const String &Text, int Left)
    {
        auto *l = new TLabel(this);
        l->SetParent(Parent);
        l->SetBounds(Left, 9, 190, 18);
        l->SetCaption(Text);
        return l;
    };
    eticheta(PAproviz, "Rezervat pe comenzi clienti/sub", 6);
    PRezCom = panou("PRezCom", PAproviz, alNone, 26, String());
    // An alNone panel is not placed by its parent, so its position and width have to be given
    // here; panou has set just the height.
    PRezCom->SetBounds(200, 4, 110, 26);
    eticheta(PAproviz, "Cantitate comanda furnizor", 330);
    PCantFurn = panou("PCantFurn", PAproviz, alNone, 26, String());
    PCantFurn->SetBounds(500, 4, 110, 26);
    gComFurn = grila("gComFurn", tabDed, alClient, 0, DSComFurn,
                     {{"denumire", "Articol", 180, false},
                      {"nrdoc", "Nr.cmd.cli.", 70, false},
                      {"datadoc", "Data cmd.cli.", 76, false},
                      {"RestAcceptat", "Necesar", 70, false},
                      {"Rezervat", "Rezervat", 70, false},
                      {"nrcmdf", "Nr.cmd.furn.", 70, false},
                      {"datacmdf", "Data cmd.furn.", 76, false},
                      {"termenf", "Termen furn.", 76, false},
                      {"termen", "Termen cli.", 76, false},
                      {"Client", "Client", 120, false},
                      {"Furnizor", "Furnizor", 120, false},
                      {"RestF", "Rest com.furn.", 80, false},
                      {"AcceptatF", "Acceptat com.furn.", 90, false},
                      {"Anulat", "Anulat", 70, true}});

    // incoherences
    TPanel *antetInc = antet("PIncAntet", tabInc, "Linii de rezervari incoerente");
    (void)antetInc;
    TPanel *butInc = panou("PButInc", tabInc, alBottom, 50, String());
    bCurata = buton("bCurata", butInc, "Curata incoerente", 6, 5, 150);
    bAllIncoerente = buton("bAllIncoerente", butInc, "Preia#toate#incoerentele", 162, 2, 150);
    bAllIncoerente->SetHeight(46);
    bCurata->OnClick = [this](TObject *) { bCurataClick(); };
    bAllIncoerente->OnClick = [this](TObject *) { bAllIncoerenteClick(); };
    gIncoerente = grila("gIncoerente", tabInc, alClient, 0, DSIncoerente,
                        {{"NrDoc", "Nr. doc", 70, false},
                         {"DataDoc", "Data", 76, false},
                         {"Anulat", "Anulat/Inchis", 80, false},
                         {"Rezervat", "Rezervat", 70, false},
                         {"Explicatie", "Explicatie", 300, false},
                         {"denumire", "Articol", 200, false}});

    auto *art = new TCardLookup<TArticoleDB>(
        this, "DCNArtObj", ArticoleDB, &TArticoleDB::Make,
        [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); },
        [](TArticoleDB *m) { return m->ViewMic_Obj_Art; },
        [](TComponent *o) -> TComponent * { return new TFrmArticol(o); });
    // The search view's properties may not exist before the connection is made, so the caption and
    // the two choice handlers are attached from this callback and not directly after construction.
    art->DupaConectare = [this, art](TDataSet *)
    {
        TQlvDBDataViewProps *p = art->Props();
        if (!p)
            return;
        if (p->Info())
            p->Info()->SetCaption("Articole de stoc");
        p->OnChoose = [this](QChar &, TDataSet *Ales, bool &CanChoose)
        {
            // Vetoes the choice when there is no row or when the article is already listed. The
            // null test comes first, so PoateAlegeObiect and its message are reached just with a
            // real row.
            CanChoose = Ales && PoateAlegeObiect(Ales->FieldByName("CODOBIECT")->AsLargeInt());
        };
        p->AfterChoose = [this, p](TObject *)
        {
            // Reached after a choice that OnChoose let through, which is how AdaugaObiect gets by
            // without a duplicate check of its own.
            if (TDataSet *v = p->View())
                AdaugaObiect(v->FieldByName("CODOBIECT")->AsLargeInt());
        };
    };
    DCNArtObj = art;

    // Moving in the article list refilters the detail pages. The handlers are attached at the end
    // of the construction, when the controls they use exist.
    DSMateriale->SetOnRecordChanged([this](TObject *) { DSMaterialeRecordChanged(); });
    DSComProd->SetOnDataChange([this](TObject *, TField *f) { DSComProdDataChange(f); });
    DSComCli->SetOnDataChange([this](TObject *, TField *f) { DSComCliDataChange(f); });
    DSComCli->SetOnRecordChanged([this](TObject *) { DSComCliRecordChanged(); });
    DSComFurn->SetOnDataChange([this](TObject *, TField *f) { DSComFurnDataChange(f); });
    IdDimTabs->OnChange = [this](TObject *) { IntraInPagina(); };
    OnShow = [this](TObject *) { QlvTitleFormShow(); };
    OnResize = [this](TObject *) { QlvTitleFormResize(); };
}

// ---- opening

void TFrmRezervari::QlvTitleFormCreate()
{
    // With From set, the rows already in TMP_MANEVRA_LISTE are kept; otherwise the window starts
    // by clearing that list. This has to happen before the tables below are opened.
    if (!From)
        CurataTmpManevra();
    {
        // what the month's configuration tables hold is the server's; the window only needs them prepared
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA");
        sp.ExecProc();
    }
    InitT(tMat);
    InitT(tComProd);
    InitT(tComCli);
    InitT(tComFurn);
    InitT(tIncoerente);
    // InitT opens tables but binds none of them, so this call is what makes the rows appear in the
    // grids.
    Leaga();
}

// Binds the five tables to their sources and applies the article filter. It is needed after each
// series of InitT calls, because InitT detaches the source of the table it replaces and a newly
// opened table has no filter yet.
void TFrmRezervari::Leaga()
{
    DSMateriale->SetDataSet(tMat);
    DSComProd->SetDataSet(tComProd);
    DSComCli->SetDataSet(tComCli);
    DSComFurn->SetDataSet(tComFurn);
    DSIncoerente->SetDataSet(tIncoerente);
    FiltreazaPagini();
}

void TFrmRezervari::QlvTitleFormShow()
{
    // Created once, so showing the window again keeps the warehouse the user picked. The table
    // holds a single posted row, whose CodGest stays null when the window was opened without a
    // positive code.
    if (!TManevra)
    {
        TManevra = new TMemTable(this);
        TManevra->FieldDefs().Add("CodGest", ftInteger);
        TManevra->CreateDataSet();
        DSManevra->SetDataSet(TManevra);
        TManevra->Append();
        if (CodGest > 0)
            TManevra->FieldByName("CodGest")->SetAsLargeInt(CodGest);
        TManevra->Post();
        if (CodGest > 0)
            BGest->SetKeyValue(CodGest);
        BGest->UpdateText();
    }
    // each page's grids take their layout while the page is shown, so that they are measured at their width
    GMat->InitConfig(Name(), "1", "?");
    // This walk leaves tabInc active, so the code after it has to choose the page the user really
    // sees first.
    for (TTabSheet *p : {tabRez, tabDed, tabInc})
    {
        IdDimTabs->SetActivePage(p);
        for (TQlvDBGrid *g : GrilePagina(p))
            g->InitConfig(Name(), "1", "?");
    }
    // Aproviz, CodComanda1F, Cant and Rest are not constructor arguments: a caller sets them
    // between construction and showing. The totals strip compares reservations with one supplier
    // order line, so it needs both Aproviz and a positive CodComanda1F.
    PAproviz->SetVisible(Aproviz && CodComanda1F > 0);
    if (!Aproviz)
        IdDimTabs->SetActivePage(tabRez);
    else
    {
        // The rows are cut down to the chosen supplier line before the page is activated. With
        // Aproviz but no line code, the dedicated page opens with its rows untouched.
        if (CodComanda1F > 0)
            PregatesteAproviz();
        IdDimTabs->SetActivePage(tabDed);
    }
    IntraInPagina();
}

// The one place that ties pages to grids; both the layout loading and the width spreading go
// through it. A null or unknown page gives an empty list, so callers can loop without a test.
std::vector<TQlvDBGrid *> TFrmRezervari::GrilePagina(TTabSheet *Pagina) const
{
    if (Pagina == tabRez)
        return {GComInt, GComCli};
    if (Pagina == tabDed)
        return {gComFurn};
    if (Pagina == tabInc)
        return {gIncoerente};
    return {};
}

void TFrmRezervari::IntraInPagina()
{
    for (TQlvDBGrid *g : GrilePagina(IdDimTabs->ActivePage()))
        g->ExpandToGridWidth();
}

void TFrmRezervari::QlvTitleFormDestroy()
{
    // Handlers and datasets are detached before the tables are deleted. The sources belong to the
    // form and outlive this method, so they would otherwise point to freed tables or call back
    // into a form being destroyed.
    for (TQlvDBDataSource *d : {DSMateriale, DSComProd, DSComCli, DSComFurn, DSIncoerente, DSManevra})
        if (d)
        {
            d->SetOnDataChange(nullptr);
            d->SetOnRecordChanged(nullptr);
            d->SetDataSet(nullptr);
        }
    for (TQlvDBSQLTable **t : {&tMat, &tComProd, &tComCli, &tIncoerente})
    {
        delete *t;
        *t = nullptr;
    }
    delete TManevra;
    TManevra = nullptr;
}

// Opens a query as a local worksheet: with cached updates, edits, appended rows and deletions stay
// in memory and are not sent to the server by Post or Delete. With a null Owner the caller must
// free the result.
TQlvDBSQLTable *TFrmRezervari::Deschide(const String &Sql, TComponent *Owner)
{
    // The smart pointer holds the table until Open has succeeded, so a failing statement does not
    // leave a half-made table behind.
    auto t = std::make_unique<TQlvDBSQLTable>(Owner);
    t->SetConnection(Qlv32_MainSQLConnection);
    t->SetCachedUpdates(true);
    t->SetSQLText(Sql);
    t->Open();
    return t.release();
}

// Replaces one of the five tables with a fresh reading, dropping what was typed in it. The table
// is recognised by the address of the member, so callers must pass the member itself; a local copy
// of the pointer would fall into the last branch and be loaded with the incoherent rows.
void TFrmRezervari::InitT(TQlvDBSQLTable *&Table)
{
    String sql;
    std::vector<const char *> formatate;
    if (&Table == &tMat)
    {
        sql = SQL_Mat();
        formatate = {"StocNerezervat", "Rezervat"};
    }
    else if (&Table == &tComProd)
    {
        sql = SQL_ComProd();
        formatate = {"Rezervat", "Anulat", "Rest"};
    }
    else if (&Table == &tComCli)
    {
        sql = SQL_ComCli();
        formatate = {"Rezervat", "Anulat", "Rest"};
    }
    else if (&Table == &tComFurn)
    {
        sql = SQL_ComFurn();
        formatate = {"RestAcceptat", "Rezervat"};
    }
    else
    {
        sql = SQL_Incoerente();
        formatate = {"Rezervat"};
    }
    // Finds the source that still shows the old table, so that it can be detached before the
    // delete. At the first opening Table is null and no source matches.
    TDataSource *ds = nullptr;
    for (TDataSource *d : {static_cast<TDataSource *>(DSMateriale), static_cast<TDataSource *>(DSComProd),
                           static_cast<TDataSource *>(DSComCli), static_cast<TDataSource *>(DSComFurn),
                           static_cast<TDataSource *>(DSIncoerente)})
        if (d && Table && d->DataSet() == Table)
            ds = d;
    if (ds)
        ds->SetDataSet(nullptr);
    delete Table;
    // Cleared before the new query runs: if Deschide throws, the member is null and not a pointer
    // to the deleted table, and the destructor and FiltreazaPagini both cope with null.
    Table = nullptr;
    Table = Deschide(sql, this);
    for (const char *c : formatate)
        if (TField *f = Table->FindField(c))
        {
            // Groups thousands and shows up to five decimals without trailing zeros, so 2.50
            // appears as 2.5 and zero as 0.
            f->SetDisplayFormat("#,##0.#####");
        }
}

void TFrmRezervari::CurataTmpManevra()
{
    // The block commits by itself. It must not be used inside SetMateriale, whose delete has to
    // stay in the same transaction as the inserts that follow it.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN DELETE FROM TMP_MANEVRA_LISTE; COMMIT; END;");
}

// ---- loaders of one article object

TQlvDBSQLTable *TFrmRezervari::GetRecordObiect(int64_t CodObiect)
{
    // The five GetRecord methods open their tables without an owner, so whoever calls them must
    // free the result; Incarca does this for the loaders here.
    return Deschide(SQL_Obiect(CodObiect), nullptr);
}

TQlvDBSQLTable *TFrmRezervari::GetRecordComProd(int64_t CodObiect)
{
    return Deschide(SQL_ComProdObiect(CodObiect), nullptr);
}

TQlvDBSQLTable *TFrmRezervari::GetRecordComCli(int64_t CodObiect)
{
    return Deschide(SQL_ComCliObiect(CodObiect), nullptr);
}

TQlvDBSQLTable *TFrmRezervari::GetRecordComFurn(int64_t CodObiect)
{
    return Deschide(SQL_ComFurnObiect(CodObiect), nullptr);
}

TQlvDBSQLTable *TFrmRezervari::GetRecordIncoerente(int64_t CodObiect)
{
    return Deschide(SQL_IncoerenteObiect(CodObiect), nullptr);
}

namespace
{
// Appends the rows of Sursa to Dest, starting from the first whatever the cursor's position. It
// does not look for rows already present, so loading the same article twice would double its
// lines.
void Adauga(TDataSet *Sursa, TDataSet *Dest, std::initializer_list<const char *> Campuri)
{
    for (Sursa->First(); !Sursa->Eof(); Sursa->Next())
    {
        Dest->Append();
        Copiaza(Sursa, Dest, Campuri);
        Dest->Post();
    }
}
} // namespace

void TFrmRezervari::CompleteazaCampuriMat(TDataSet *Sursa)
{
    // Tells whether this query brings the inventory reservations; a source without that column
    // gives 0 in the list.
    const bool inv = Sursa->FindField("RezervatInv") != nullptr;
    for (Sursa->First(); !Sursa->Eof(); Sursa->Next())
    {
        tMat->Append();
        Copiaza(Sursa, tMat,
                {"CodObiect", "Denumire", "CodExtern", "CodIntern", "Den_UM", "StocNerezervat", "Rezervat"});
        if (inv)
            Copiaza(Sursa, tMat, {"RezervatInv"});
        else
            tMat->FieldByName("RezervatInv")->SetAsFloat(0);
        tMat->Post();
    }
}

void TFrmRezervari::CompleteazaComInt(TDataSet *Sursa)
{
    // CodObiect has to be among the copied fields because the page filter works on it. CodComanda1
    // and CodCmdProdMat are not shown in the grid, but GComIntEditButtonClick hands them to the
    // dialog.
    Adauga(Sursa, tComProd,
           {"CodObiect", "CodComanda", "CodComanda1", "CodCmdProdMat", "PrefixDoc", "NrDoc", "DataDoc", "Denumire",
            "CodExtern", "Den_UM", "Serie", "Termen", "Rest", "Rezervat", "Anulat", "codrezervats"});
}

void TFrmRezervari::CompleteazaComCli(TDataSet *Sursa)
{
    // CodComanda has no column in the grid, yet DSComCliRecordChanged reads it to decide whether
    // Anulat may be typed on the row.
    Adauga(Sursa, tComCli,
           {"CodObiect", "CodComanda", "CodComanda1", "NrDoc", "DataDoc", "An", "Luna", "Client", "CodExtern", "Tip",
            "Den_UM", "Serie", "Termen", "Rest", "Rezervat", "Anulat", "codrezervats"});
}

void TFrmRezervari::CompleteazaComFurn(TDataSet *Sursa)
{
    // codcmd1f is what PregatesteAproviz filters on, and restf and acceptatf are the fields it
    // fills. Other methods write these names in another case, so the field lookup has to ignore
    // case.
    Adauga(Sursa, tComFurn,
           {"codcomanda1", "codcomanda", "prefixdoc", "nrdoc", "datadoc", "Inchisa", "denumire", "termen",
            "restacceptat", "rezervat", "tipdoc", "client", "termenf", "codcmdf", "nrcmdf", "datacmdf", "codcmd1f",
            "tipdocf", "furnizor", "codobiect", "codrezervats", "Anulare", "restf", "acceptatf", "Anulat"});
}

void TFrmRezervari::CompleteazaIncoerente(TDataSet *Sursa)
{
    Adauga(Sursa, tIncoerente,
           {"CodRezervats", "CodObiect", "NrDoc", "DataDoc", "Anulat", "Explicatie", "Denumire", "Rezervat"});
}

namespace
{
// Runs one loader and its companion over one article object, freeing the result before the next is read.
template <class L, class C>
void Incarca(int64_t CodObiect, L Loader, C Companion)
{
    // Owns the unowned table from the loader and frees it even if the companion throws.
    std::unique_ptr<TQlvDBSQLTable> t(Loader(CodObiect));
    Companion(t.get());
}
} // namespace

// Runs five queries for one article and appends their rows to the five worksheets. The caller must
// have checked that the article is not listed yet, as nothing here does.
void TFrmRezervari::AdaugaObiect(int64_t CodObiect)
{
    TClepsidra c;
    Ceas ceas(this);
    Incarca(CodObiect, [this](int64_t o) { return GetRecordObiect(o); },
            [this](TDataSet *t) { CompleteazaCampuriMat(t); });
    Incarca(CodObiect, [this](int64_t o) { return GetRecordComProd(o); }, [this](TDataSet *t) { CompleteazaComInt(t); });
    Incarca(CodObiect, [this](int64_t o) { return GetRecordComFurn(o); },
            [this](TDataSet *t) { CompleteazaComFurn(t); });
    Incarca(CodObiect, [this](int64_t o) { return GetRecordComCli(o); }, [this](TDataSet *t) { CompleteazaComCli(t); });
    Incarca(CodObiect, [this](int64_t o) { return GetRecordIncoerente(o); },
            [this](TDataSet *t) { CompleteazaIncoerente(t); });
    // Puts the cursor on the new article and filters the pages again, since their filter may still
    // name the article that was current before. If the article query returned no row, the list and
    // the filter stay as they are.
    if (tMat->Locate("CodObiect", Variant(CodObiect)))
        DSMaterialeRecordChanged();
}

// Lists the reserved articles with their detail rows, adding to what the tables already hold. It
// takes one query for the articles and four for each of them: 200 articles mean 801 queries.
void TFrmRezervari::GetObiecteRezervate()
{
    std::unique_ptr<TQlvDBSQLTable> q(Deschide(SQL_ObiecteRezervate(), nullptr));
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t obj = q->FieldByName("CodObiect")->AsLargeInt();
        tMat->Append();
        Copiaza(q.get(), tMat, {"CodObiect", "Denumire", "CodExtern", "CodIntern", "Den_UM", "StocNerezervat",
                                "Rezervat"});
        tMat->FieldByName("RezervatInv")->SetAsFloat(0);
        tMat->Post();
        Incarca(obj, [this](int64_t o) { return GetRecordComProd(o); }, [this](TDataSet *t) { CompleteazaComInt(t); });
        Incarca(obj, [this](int64_t o) { return GetRecordComFurn(o); },
                [this](TDataSet *t) { CompleteazaComFurn(t); });
        Incarca(obj, [this](int64_t o) { return GetRecordComCli(o); }, [this](TDataSet *t) { CompleteazaComCli(t); });
        Incarca(obj, [this](int64_t o) { return GetRecordIncoerente(o); },
                [this](TDataSet *t) { CompleteazaIncoerente(t); });
    }
    // The appends leave the cursor on the last article, so the list goes back to the first and the
    // pages are filtered to match it.
    tMat->First();
    DSMaterialeRecordChanged();
}

// ---- the article list

bool TFrmRezervari::PoateAlegeObiect(int64_t CodObiect)
{
    // The search runs on a second cursor over the same rows. Locate on tMat itself would move the
    // user's current article and refilter the pages.
    TMemTable c;
    c.CloneCursor(*tMat, true);
    if (c.Locate("CodObiect", Variant(CodObiect)))
    {
        MultiLangMsgDlg("Materialul este selectat deja !", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

void TFrmRezervari::bAddMatClick()
{
    // Connecting is what lets DupaConectare attach the choice handlers, so it has to come before
    // Props is used.
    if (!DCNArtObj->EnsureConnected())
        return;
    TQlvDBDataViewProps *p = DCNArtObj->Props();
    if (!p)
        return;
    QChar key(13);
    const int64_t obj = tMat->IsEmpty() ? 0 : tMat->FieldByName("CodObiect")->AsLargeInt();
    // The search opens on the current article, or with 0 when the list is empty. The choice does
    // not come back through this call: OnChoose checks it and AfterChoose adds it.
    p->ShowSearch(key, bAddMat, -1, obj > 0 ? GetArtOfObject(obj) : 0, 0);
}

void TFrmRezervari::bDelMatClick()
{
    if (tMat->IsEmpty())
        return;
    // The four tables are filtered on the current article, so just its rows are visible and
    // deleted. They must go before the row of tMat, because deleting that one moves the cursor and
    // with it the filter. The deletions stay in the worksheets; no reservation is cancelled on the
    // server.
    for (TQlvDBSQLTable *t : {tComProd, tComCli, tComFurn, tIncoerente})
    {
        t->DisableControls();
        // Deletes from the end and returns to the last row after each deletion, until the filtered
        // set is empty.
        for (t->Last(); !t->IsEmpty() && !t->Bof();)
        {
            t->Delete();
            t->Last();
        }
        t->EnableControls();
    }
    tMat->Delete();
    DSMaterialeRecordChanged();
}

void TFrmRezervari::FiltreazaPagini()
{
    // With article 57 current the filter is CodObiect = 57. When the list is empty or not open
    // yet, -1 stands for no article, so the pages show nothing instead of the rows of every
    // article.
    const String f = tMat && !tMat->IsEmpty() ? "CodObiect = " + tMat->FieldByName("CodObiect")->AsString()
                                               : String("CodObiect = -1");
    for (TQlvDBSQLTable *t : {tComProd, tComCli, tComFurn, tIncoerente})
    {
        // Keeps the method usable while some of the tables have not been opened or have failed to
        // reopen.
        if (!t)
            continue;
        t->DisableControls();
        t->SetFilter(f);
        t->SetFiltered(true);
        t->EnableControls();
    }
}

void TFrmRezervari::DSMaterialeRecordChanged()
{
    FiltreazaPagini();
}

void TFrmRezervari::BGestComeback()
{
    // Stored before the reloads below, so that the queries are built with the new choice already
    // in place. Quantities typed in the reloaded tables are lost.
    CodGest = BGest->KeyValue();
    for (TQlvDBSQLTable **t : {&tMat, &tComProd, &tComCli, &tIncoerente})
        InitT(*t);
    Leaga();
}

bool TFrmRezervari::SetMateriale(TDataSet *Coduri)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    try
    {
        // Delete and inserts form one transaction, so a failure halfway cannot leave a partial
        // list. The guard lives inside the try block and is already gone when the handler runs.
        TTransactionGuard tx(*c);
        c->ExecuteDirect("DELETE FROM TMP_MANEVRA_LISTE");
        // One row per article, for example 'CODOBIECT' with 57. An empty Coduri is not an error:
        // the list ends up empty and the method returns true.
        for (Coduri->First(); !Coduri->Eof(); Coduri->Next())
            c->ExecuteDirect("INSERT INTO TMP_MANEVRA_LISTE (FILTRU, VALOARE) VALUES ('CODOBIECT', " +
                             IntToStr(Coduri->Fields(0)->AsLargeInt()) + ")");
        tx.Commit();
        return true;
    }
    catch (const Exception &e)
    {
        // the command ends without rebuilding; the list on the server is as it was
        qlvdata::TraceMsg(e.Message(), "SetMateriale");
        return false;
    }
}

void TFrmRezervari::BAllClick()
{
    TClepsidra c;
    Ceas ceas(this);
    const int64_t gest = TManevra ? TManevra->FieldByName("CodGest")->AsLargeInt() : 0;
    const int64_t sub = Qlv32_MainSQLConnection->VS.g_Subunitate;
    // An article is taken from the stock line the reservation points to, and from the reservation
    // itself when there is no such line. Reservations with nothing left are skipped, and DISTINCT
    // keeps an article with several reservations from being listed more than once.
    String sql = "SELECT DISTINCT COALESCE(NS.CODOBIECT, R.CODOBIECT) CODOBIECT FROM <OWNER>.REZERVATS R LEFT JOIN "
                 "<OWNER>.NIRSTOC NS ON NS.CODNIRSTOC = R.CODNIRSTOC LEFT JOIN <OWNER>.NIR N ON N.CODNIR = NS.CODNIR "
                 "LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = N.GEST WHERE COALESCE(R.REST, 0) <> 0";
    // The subunit test looks at the warehouse of the stock line. Reservations not tied to a stock
    // line have no warehouse, so they are let through explicitly.
    if (sub > 1)
        sql += " AND (G.CODSUBUNIT = " + IntToStr(sub) + " OR COALESCE(R.CODNIRSTOC, 0) = 0)";
    // This condition has no such exception: with a warehouse chosen, reservations without a stock
    // line drop out, because their G.CODGEST is null. With subunit 3 and warehouse 12, a row must
    // meet both conditions.
    if (gest > 0)
        sql += " AND G.CODGEST = " + IntToStr(gest);
    std::unique_ptr<TQlvDBSQLTable> q(Deschide(sql, nullptr));
    // If the list could not be written, the tables and the quantities typed in them stay as they
    // were.
    if (SetMateriale(q.get()))
    {
        // tMat keeps its statement and its binding and is simply read again. The other four are
        // replaced by InitT, which detaches their sources, so Leaga has to follow.
        tMat->Close();
        tMat->Open();
        for (TQlvDBSQLTable **t : {&tComProd, &tComCli, &tComFurn, &tIncoerente})
            InitT(*t);
        Leaga();
    }
    tMat->First();
}

void TFrmRezervari::BCloseClick()
{
    Close();
}

void TFrmRezervari::QlvTitleFormResize()
{
    // hidden pages are measured when they are entered
    if (GMat)
        GMat->ExpandToGridWidth();
    if (IdDimTabs)
        IntraInPagina();
}

// ---- production materials

void TFrmRezervari::PlafoneazaAnulat(TDataSet *Table, TField *Field)
{
    // A null Field means the change is not about one field. SkipChange stops the correction below
    // from being handled as a new edit, since SetAsFloat raises the same event again.
    if (SkipChange || !Field || CompareText(Field->FieldName(), "ANULAT") != 0)
        return;
    const double v = Field->AsFloat();
    const double rez = Table->FieldByName("Rezervat")->AsFloat();
    SkipChange = true;
    // Keeps Anulat between 0 and the row's Rezervat. With 8 reserved, 10 becomes 8, -3 becomes 0
    // and 5 is left alone.
    if (v < 0)
        Field->SetAsFloat(0);
    else if (v > rez)
        Field->SetAsFloat(rez);
    SkipChange = false;
}

void TFrmRezervari::DSComProdDataChange(TField *Field)
{
    PlafoneazaAnulat(tComProd, Field);
}

void TFrmRezervari::DSComCliDataChange(TField *Field)
{
    PlafoneazaAnulat(tComCli, Field);
}

void TFrmRezervari::DSComCliRecordChanged()
{
    // Anulat can be typed just on rows that have an order. A null CodComanda copied by Copiaza
    // arrives as 0 and locks the cell as well. The lock belongs to the whole column, so it is set
    // again at each change of row.
    if (TQlvDBColumn *c = GComCli->GetColumnByFieldName("Anulat"))
        c->SetReadOnly(tComCli->IsEmpty() || tComCli->FieldByName("CodComanda")->AsLargeInt() == 0);
}

void TFrmRezervari::GComIntEditButtonClick()
{
    if (tComProd->IsEmpty() || tMat->IsEmpty())
        return;
    const double rest = tComProd->FieldByName("Rest")->AsFloat();
    const double rez = tComProd->FieldByName("Rezervat")->AsFloat();
    // Need and reservation are equal, so there is nothing to add and the dialog is not opened.
    if (rest == rez)
        return;
    std::unique_ptr<TFrmRezSuplim> d(new TFrmRezSuplim(nullptr));
    // The dialog starts from the quantity still lacking: with Rest 10 and Rezervat 4 it proposes
    // 6.
    d->CantIni = rest - rez;
    d->DinComCli = false;
    d->CodObiect = tMat->FieldByName("CodObiect")->AsLargeInt();
    d->CodComanda1 = tComProd->FieldByName("CodComanda1")->AsLargeInt();
    d->CodCmdProdMat = tComProd->FieldByName("CodCmdProdMat")->AsLargeInt();
    d->DenObiect = tMat->FieldByName("Denumire")->AsString();
    if (d->ShowModal() == mrOk && d->Rezervat > 0)
    {
        const double q = d->Rezervat;
        // Brings the worksheets in line with the accepted quantity without reading them again. If
        // 5 is accepted, an article with 20 free and 7 reserved becomes 15 and 12, and the order
        // row goes from 4 to 9.
        tMat->Edit();
        tMat->FieldByName("StocNerezervat")->SetAsFloat(tMat->FieldByName("StocNerezervat")->AsFloat() - q);
        tMat->FieldByName("Rezervat")->SetAsFloat(tMat->FieldByName("Rezervat")->AsFloat() + q);
        tMat->Post();
        tComProd->Edit();
        tComProd->FieldByName("Rezervat")->SetAsFloat(rez + q);
        tComProd->Post();
    }
}

// ---- dedicated reservations

void TFrmRezervari::PregatesteAproviz()
{
    // Works on a second cursor over the same rows, so its filter and movement do not disturb the
    // article filter of the visible table.
    TMemTable *c = tComFurn->Clone();
    // The filter selects the rows of the other supplier lines, and the loop deletes them from the
    // worksheet. What remains belongs to CodComanda1F, whatever the article.
    c->SetFilter("codcmd1f <> " + IntToStr(CodComanda1F));
    c->SetFiltered(true);
    for (c->Last(); !c->IsEmpty();)
    {
        c->Delete();
        c->Last();
    }
    c->SetFiltered(false);
    c->SetFilter(String());
    for (c->First(); !c->Eof(); c->Next())
    {
        c->Edit();
        // Rest and Cant, given by the caller, are written on each remaining row, replacing the
        // values read by the query.
        c->FieldByName("RestF")->SetAsFloat(Rest);
        c->FieldByName("AcceptatF")->SetAsFloat(Cant);
        c->Post();
    }
    SetTotaluri();
}

void TFrmRezervari::SetTotaluri()
{
    // A quantity just typed is still in the edit buffer; posting it lets the second cursor include
    // it in the sum.
    if (tComFurn->State() == dsEdit || tComFurn->State() == dsInsert)
        tComFurn->Post();
    TMemTable *c = tComFurn->Clone();
    // The total covers the rows of all articles, not just the current one that the page filter
    // shows.
    c->SetFiltered(false);
    double total = 0;
    // Adds what would stay reserved after the cancellations: rows with 5 reserved and 1 cancelled,
    // and 3 reserved and none cancelled, give 7.
    for (c->First(); !c->Eof(); c->Next())
        total += c->FieldByName("Rezervat")->AsFloat() - c->FieldByName("Anulat")->AsFloat();
    PRezCom->SetCaption(FormatFloat("#,##0.##", total));
    PCantFurn->SetCaption(FormatFloat("#,##0.##", Rest));
    // The total takes a different colour when it does not match Rest, and the colour of the
    // neighbouring panel when it does. The small tolerance keeps rounding in sums such as 0.1 +
    // 0.2 from counting as a difference from 0.3.
    PRezCom->SetColor(std::abs(total - Rest) > 1e-9 ? TColor(12895487) : PCantFurn->Color());
}

void TFrmRezervari::DSComFurnDataChange(TField *Field)
{
    // Reacts just to Anulat. The other fields, among them RestF and AcceptatF written by
    // PregatesteAproviz, do not start a new sum.
    if (Field && CompareText(Field->FieldName(), "ANULAT") == 0)
        SetTotaluri();
}
