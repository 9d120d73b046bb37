// The expertise window: its controls, the journal of the expertised document with the rests and states of each
// record, the lines of the current record, and the rests kept in step as lines change or go.
#include "accounting/expertise/ExpertFrm.h"

#include "accounting/expertise/NExpertDB.h"

#include "documents/DeschideDoc.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NContDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"

#include "accounting/expertise/ExpertCampuri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// A header record and its analysis lines come from a shared data module, and the journal rows are
// read by SQL into one table, VJ. GetJurnal builds that query, CompleteazaDate subtracts the
// existing lines from the debit and credit rests, and AtaseazaVederi clones VJ into one cursor for
// the journal and another for the unexpertised rows. Moving in the journal filters the lines to
// the current row, while editing a line's value moves its rest and recomputes the states. Both
// line grids share one dataset, so SkipFilter and SkipDataChange stop the handlers from reacting
// to each other. The views must be released before VJ is closed, and the lines must be filtered to
// a row before they are summed for it.
const char *const Stari[3] = {"Nerezolvat", "Rezolvat", "Diferente"};

// Gives an index into Stari for one side of a journal row. A value of 100 with rest 100 is 0
// (untouched), with rest 0 is 1 (fully distributed), and with rest 40 or -5 is 2 (partial or
// exceeded). The zero test comes first, so a row of value 0 with rest 0 counts as resolved.
int StareParte(double Valoare, double Rest)
{
    // Rests are kept to 5 decimals but compared at 2, so a leftover such as 0.004 still counts as
    // fully distributed.
    const double v = QlvRound(Valoare, 2), r = QlvRound(Rest, 2);
    if (r == 0)
        return 1;
    return r == v ? 0 : 2;
}

// Combines the debit and credit states of a row. One resolved side is enough when the other is
// untouched, so (1, 0) gives 1, while a difference on either side wins over a resolved one, so (1,
// 2) gives 2. Two untouched sides give 0.
int StareJurnal(int Stare0, int Stare1)
{
    if ((Stare0 == 1 && Stare1 != 2) || (Stare0 != 2 && Stare1 == 1))
        return 1;
    return Stare0 == 2 || Stare1 == 2 ? 2 : 0;
}

// Splits a value by percentages so that the rounded shares still add up to it. For 10 split by
// 33.33333, 33.33333 and 33.33334, rounding gives 3.33 three times; the last share is then
// recomputed as 10 - 6.66 = 3.34. The result keeps the order and size of Procente.
std::vector<double> ImparteValoare(double Valoare, const std::vector<double> &Procente)
{
    std::vector<double> r;
    double total = 0, impartit = 0;
    int ultim = -1;
    for (size_t i = 0; i < Procente.size(); ++i)
    {
        r.push_back(QlvRound(Valoare * Procente[i] / 100, 2));
        total += Procente[i];
        // Remembers the last share that did not round to zero, so the rounding difference never
        // lands on a line that has no part in the split.
        if (r.back() != 0)
            ultim = int(i);
    }
    // Without a nonzero share there is nothing to correct, and percentages that do not total 100
    // leave part of the value undistributed on purpose of the caller's input, so the shares are
    // returned as rounded.
    if (ultim < 0 || QlvRound(total, 5) != 100)
        return r;
    for (int i = 0; i < int(r.size()); ++i)
        if (i != ultim)
            impartit += r[size_t(i)];
    r[size_t(ultim)] = QlvRound(Valoare - impartit, 2);
    return r;
}

// Codes of zero or below are dropped, which lets Cod use 0 to mean that nothing was found.
// Duplicates are kept, and the type is stored in upper case so that lookups ignore case.
void TValoriColl::Add(const String &Tip, int64_t Cod)
{
    if (Cod > 0)
        FCoduri.emplace_back(UpperCase(Tip), Cod);
}

// Returns the codes in the order they were added, or an empty vector when the type has none.
std::vector<int64_t> TValoriColl::Coduri(const String &Tip) const
{
    std::vector<int64_t> r;
    for (const auto &[t, c] : FCoduri)
        if (t == UpperCase(Tip))
            r.push_back(c);
    return r;
}

// Takes the first code added for the type; later ones are reachable through Coduri.
int64_t TValoriColl::Cod(const String &Tip) const
{
    const std::vector<int64_t> c = Coduri(Tip);
    return c.empty() ? 0 : c.front();
}


namespace
{
// The panels' heights as designed.
constexpr int PJURN_H = 220, PDOCGRID_H = 120, PGRIDSEC_H = 60, PBOTTALL_H = 200;
} // namespace

using namespace expert;

namespace
{
// The one-row filter grid above a grid.
TQlvStringGrid *RandFiltru(TComponent *Owner, TWinControl *Parent, const char *Nume)
{
    auto *g = new TQlvStringGrid(Owner);
    g->SetName(Nume);
    g->SetParent(Parent);
    g->SetAlign(alTop);
    g->SetHeight(15);
    g->SetFixedRows(0);
    g->SetRowCount(1);
    g->SetDefaultRowHeight(15);
    return g;
}
} // namespace

namespace
{
const String CR = String(QChar(13));

String I(int64_t v)
{
    return IntToStr(v);
}

// The dataset must already be in edit or insert state. The read-only mark is lifted because the
// rest and state columns are query expressions that the window itself overwrites; a column absent
// from the dataset is skipped silently.
void Scrie(TDataSet *d, const char *Camp, const Variant &v)
{
    if (TField *f = d->FindField(Camp))
    {
        f->SetReadOnly(false);
        f->SetValue(v);
    }
}

// A null dataset counts as not being edited, so callers need no check of their own.
bool InEditare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}

// A flag set for the life of the object.
// The journal columns every kind of row gives, after the row's own key, document and accounts.
String ColoaneComune(const String &Rest, const String &Dirty, const String &CodRand, const String &Element)
{
    return Rest + " Rest0, " + Rest + " Rest1, 0 Ind, 0 Stare0, 0 Stare1, 0 Stare, '...........'" +
           SQL_Cast_AsVarchar() + " SStare, " + CodRand + " Cod, " + Element + " E, " + Dirty + " DIRTY, ";
}
} // namespace

TFrmExpert::TFrmExpert(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    Creeaza();
}

// The lent grids are moved out first, because a VCL parent destroys the child controls it still
// holds. The sources are then detached from the lines, which belong to ExpertDB and not to this
// window.
TFrmExpert::~TFrmExpert()
{
    // the lent grids go back to their document's window
    auto inapoi = [](TObject *Grila, TObject *Parinte)
    {
        auto *g = dynamic_cast<TControl *>(Grila);
        auto *p = dynamic_cast<TWinControl *>(Parinte);
        if (g && p)
            g->SetParent(p);
    };
    inapoi(Expert_DocGrid_Master, Expert_DocGrid_Master_Parent);
    inapoi(Expert_DocGrid_Slave, Expert_DocGrid_Slave_Parent);
    if (DsExpert)
        DsExpert->SetDataSet(nullptr);
    if (DSExpertAll)
        DSExpertAll->SetDataSet(nullptr);
    ElibereazaVederi();
    ValoriColl.Clear();
}

// Null when there is no data module, so callers check the pointer before using the lines.
TDataSet *TFrmExpert::Linii() const
{
    return ExpertDB ? ExpertDB->EXPERT1 : nullptr;
}

TDataSet *TFrmExpert::Antet() const
{
    return ExpertDB ? ExpertDB->Expert : nullptr;
}

// Builds the controls in code and wires their handlers. Datasets are attached near the end, once
// the grids, labels and columns exist, so the first data events find the controls they write to.
void TFrmExpert::Creeaza()
{
    SetName("FrmExpert");
    CreateTitleBar();
    SetCaption("Expertizare document");
    SetClientSize(900, 620);
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCAnal = new TCardLookup<TAnalizaDB>(
        this, "DCAnal", AnalizaDB, &TAnalizaDB::Make, principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    // the chart of accounts, only to choose from
    DCNCont = new TCardLookup<TDBNCont>(this, "DCNCont", DBNCont, &TDBNCont::Make, principala,
                                        [](TDBNCont *m) { return m->ViewMicSelect; });

    PTop = CardPanel(this, this, "PTop", 0, 0, 900, 70);
    PTop->SetAlign(alTop);
    PAnaliza = CardPanel(this, PTop, "PAnaliza", 0, 0, 420, 34);
    BAnaliza = CardLookupButton(this, PAnaliza, MainSource(), "BAnaliza", "Proiect de analiza", "CODANALIZA", DCAnal,
                                "CODANALIZA", "DEN_ANALIZA", 8, 6, 400);
    // The project button starts disabled and DoShow disables it again on each showing.
    PAnaliza->SetEnabled(false);
    PControl = CardPanel(this, PTop, "PControl", 430, 0, 460, 66);
    BAutoD_C = CardButton(this, PControl, "BAutoD_C", "Automat#debit si credit", 4, 4, 120, 40);
    // The tag tells the click handler which side to work on: 0 for debit, 1 for credit and 2 for
    // both. The first two match the numbering of TipCont and of Rest0 and Rest1.
    BAutoD_C->SetTag(2);
    QlvDBTouchButton1 = CardButton(this, PControl, "QlvDBTouchButton1", "Automat#debit", 128, 4, 100, 40);
    QlvDBTouchButton1->SetTag(0);
    QlvDBTouchButton2 = CardButton(this, PControl, "QlvDBTouchButton2", "Automat#credit", 232, 4, 100, 40);
    QlvDBTouchButton2->SetTag(1);
    // Each handler captures its own button pointer by value, so the tag is read from the clicked
    // button and not from the last one in the loop.
    for (TQlvGlassButton *b : {BAutoD_C, QlvDBTouchButton1, QlvDBTouchButton2})
        b->OnClick = [this, b](TObject *) { BAutoD_CClick(b->Tag()); };
    Desc = new TLabel(this);
    Desc->SetName("Desc");
    Desc->SetParent(PControl);
    Desc->SetBounds(4, 48, 450, 16);
    BAnaliza->OnClick = [this](TObject *) { BAnalizaClick(); };
    BAnaliza->OnComeback = [this](TObject *) { BAnalizaComeback(); };
    BQuelvar = CardButton(this, PTop, "BQuelvar", "Quelv&ar", 8, 40, 80, 24);
    BQuelvar->OnClick = [](TObject *)
    {
        if (!ExpertDB)
            return;
        TFormViewTables v(nullptr);
        v.InitTables(ExpertDB);
        v.ShowModal();
    };

    auto *jos = CardPanel(this, this, "PButoane", 0, 560, 900, 60);
    jos->SetAlign(alBottom);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(jos);
    QlvDBDefNavigatorToolbar1->SetBounds(500, 2, 390, 56);
    QlvDBDefNavigatorToolbar1->SetNavigateOptions({noEdit, noNavigate, noInsert});
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    // Runs before the toolbar acts on the header. Filter cells are cleared while the journal grid
    // still has its data, and then the views are dropped so that no grid shows rows of a record
    // that is about to change.
    QlvDBDefNavigatorToolbar1->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation)
    {
        // the journal views are rebuilt after the operation; a failure to free them loses nothing
        try
        {
            GJurn->ClearFilterCells(0);
            GJurn->DoFiltrate();
            ElibereazaVederi();
        }
        catch (const std::exception &)
        {
            qlvdata::TraceIgnoredError("FrmExpert.BeforeOperation");
        }
    };
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        TDataSet *a = Antet();
        // Posting a header with a negative TipDoc ends the work of the window, so it closes
        // instead of reloading the journal.
        if (op == nopPost && a && a->Active() && Cod(a, "TipDoc") < 0)
        {
            Close();
            return;
        }
        // Rebuilds the views freed before the operation. For a header whose TipDoc is 0, GetJurnal
        // returns at once and the journal stays detached.
        if (a && a->Active() && !a->IsEmpty())
            GetJurnal(Cod(a, "CodDoc"), Cod(a, "TipDoc"), int32_t(Cod(a, "An")), int32_t(Cod(a, "Luna")));
    };

    Tab = new TPageControl(this);
    Tab->SetName("Tab");
    Tab->SetParent(this);
    Tab->SetAlign(alClient);
    Analiza = CardPage(this, Tab, "Analiza", "Analiza pe conturi");
    Rezultat = CardPage(this, Tab, "Rezultat", "Rezultatul expertizarii");
    Tab->OnChange = [this](TObject *) { TabChange(); };

    DSJurn = new TDataSource(this);
    DSJurn->SetName("DSJurn");
    // A null field means the current record or the whole dataset changed; a field means one value
    // changed. The first case refilters the lines and refreshes the labels, the second recomputes
    // the states when a rest moved. Recalculeaza writes just the state columns, so it does not set
    // this branch off again.
    DSJurn->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
        {
            // SkipFilter is set while the summary page is open or a rest is being written, when
            // refiltering would hide lines or move the cursor of the line being edited.
            if (!SkipFilter)
                Filtreaza();
            if (DBText1 && ViewJurnal && ViewJurnal->Active())
            {
                DBText1->SetCaption(FormatFloat("#,##0.00", Rest(0)));
                DBText2->SetCaption(FormatFloat("#,##0.00", Rest(1)));
                Desc->SetCaption(ViewJurnal->FieldByName("Document")->AsString());
            }
            return;
        }
        const String n = UpperCase(f->FieldName());
        if (n == "REST0" || n == "REST1")
            Recalculeaza(f->DataSet());
    };
    DSJurnRest = new TDataSource(this);
    DSJurnRest->SetName("DSJurnRest");
    PJurn = CardPanel(this, Analiza, "PJurn", 0, 0, 900, PJURN_H);
    PJurn->SetAlign(alTop);
    PJurn->Constraints()->SetMinHeight(81);
    GFilter = RandFiltru(this, PJurn, "GFilter");
    GJurn = CardGrid(this, PJurn, DSJurn, "GJurn",
                     {{"SIMBCONTDEBIT", "Debit"}, {"SIMBCONTCREDIT", "Credit"}, {"VALOARE", "Valoare"},
                      {"SSTARE", "Stare"}, {"OBS", "Observatii"}, {"DenG", "Gestiune"}, {"DenCC", "Centru cost"},
                      {"DenNOD", "Nod analiza"}, {"DenS", "Subunitate"}},
                     0, 0, 900, 180);
    GJurn->SetAlign(alClient);
    GJurn->SetFilterGrid(GFilter);
    GJurn->OnEditButtonClick = [this](TObject *) { GJurnEditButtonClick(); };
    auto *rest = CardPanel(this, PJurn, "PRest", 0, 180, 900, 40);
    rest->SetAlign(alBottom);
    auto eticheta = [this, rest](const char *Nume, const String &Text, int L)
    {
        auto *l = new TLabel(this);
        l->SetName(Nume);
        l->SetParent(rest);
        l->SetCaption(Text);
        l->SetBounds(L, 12, 130, 16);
        return l;
    };
    eticheta("QlvActiveLabel3", "Debit de repartizat", 8);
    DBText1 = eticheta("DBText1", String(), 140);
    eticheta("QlvActiveLabel4", "Credit de repartizat", 300);
    DBText2 = eticheta("DBText2", String(), 440);
    btCArtDel = CardButton(this, rest, "btCArtDel", "&-", 600, 8, 40, 24);
    btCArtDel->OnClick = [this](TObject *) { StergeExpert1(); };

    DsExpert = new TDataSource(this);
    DsExpert->SetName("DsExpert");
    DsExpert->OnDataChange = [this](TObject *, TField *f) { DsExpertDataChange(f); };
    PDocGrid = CardPanel(this, Analiza, "PDocGrid", 0, 420, 900, PDOCGRID_H);
    PDocGrid->SetAlign(alBottom);
    PDocGrid->Constraints()->SetMinHeight(48);
    // Stays hidden together with its splitter unless a document window has lent a grid, which is
    // checked at the end of this method.
    PDocGrid->SetVisible(false);
    spDocGrid = new TSplitter(this);
    spDocGrid->SetName("spDocGrid");
    spDocGrid->SetParent(Analiza);
    spDocGrid->SetAlign(alBottom);
    spDocGrid->SetVisible(false);
    PGridSec = CardPanel(this, PDocGrid, "PGridSec", 0, 60, 900, PGRIDSEC_H);
    PGridSec->SetAlign(alBottom);
    PGridSec->Constraints()->SetMinHeight(20);
    PGridSec->SetVisible(false);
    spGridSec = new TSplitter(this);
    spGridSec->SetName("spGridSec");
    spGridSec->SetParent(PDocGrid);
    spGridSec->SetAlign(alBottom);
    spGridSec->SetVisible(false);
    gExpert = CardGrid(this, Analiza, DsExpert, "gExpert",
                       {{"AutoNumbering", "Nr"}, {"SimbolCont", "CONT"}, {"TipCont", "Tip cont"}, {"Valoare", "Valoare"},
                        {"BUTON", "!"}, {"DenElement", "Element de analiza"}, {"DENANALIZANOD", "Ramura proiect"}},
                       0, 220, 900, 200);
    gExpert->SetAlign(alClient);
    gExpert->OnEditButtonClick = [this](TObject *) { gExpertEditButtonClick(); };

    DSExpertAll = new TDataSource(this);
    DSExpertAll->SetName("DSExpertAll");
    PBottAll = CardPanel(this, Rezultat, "PBottAll", 0, 0, 900, PBOTTALL_H);
    PBottAll->SetAlign(alTop);
    auto *l1 = new TLabel(this);
    l1->SetName("Label1");
    l1->SetParent(PBottAll);
    l1->SetAlign(alTop);
    l1->SetCaption("Linii fara expertizare");
    LTotal = new TLabel(this);
    LTotal->SetName("LTotal");
    LTotal->SetParent(PBottAll);
    LTotal->SetAlign(alBottom);
    LTotal->SetCaption("Total");
    gJurnRest = CardGrid(this, PBottAll, DSJurnRest, "gJurnRest",
                         {{"SIMBCONTDEBIT", "Debit"}, {"SIMBCONTCREDIT", "Credit"}, {"VALOARE", "Valoare"},
                          {"OBS", "Observatii"}, {"Gest", "Gestiune"}, {"CODCentru", "Centru cost"},
                          {"CODANALIZANOD", "Nod analiza"}, {"Subunitatea", "Subunitate"}},
                         0, 16, 900, 160);
    gJurnRest->SetAlign(alClient);
    gJurnRest->OnDblClick = [this](TObject *)
    {
        if (!ViewJurnalClone || ViewJurnalClone->IsEmpty())
            return;
        // The code is read before the page changes, and it is then looked up in the other cursor,
        // since the two views move independently.
        const int64_t c = Cod(ViewJurnalClone.get(), "Cod");
        Tab->SetActivePage(Analiza);
        // Setting the active page from code does not fire OnChange in the VCL, so the switch is
        // finished by hand. It must come before Locate: TabChange goes to the first journal row
        // and turns line filtering back on, so the move made by Locate then picks the right lines.
        TabChange();
        ViewJurnal->Locate("COD", Variant(static_cast<long long>(c)));
    };
    Panel8 = CardPanel(this, Rezultat, "Panel8", 0, 200, 900, 300);
    Panel8->SetAlign(alClient);
    auto *l2 = new TLabel(this);
    l2->SetName("Label2");
    l2->SetParent(Panel8);
    l2->SetAlign(alTop);
    l2->SetCaption("Centralizator expertizari pentru documentul curent");
    BExpAllDel = CardButton(this, Panel8, "BExpAllDel", "&-", 8, 16, 40, 24);
    BExpAllDel->OnClick = [this](TObject *) { StergeExpertAll(); };
    GFilterP = RandFiltru(this, Panel8, "GFilterP");
    gExpertAll = CardGrid(this, Panel8, DSExpertAll, "gExpertAll",
                          {{"SimbolCont", "CONT"}, {"TipCont", "Tip cont"}, {"Valoare", "Valoare"},
                           {"DenElement", "Element de analiza"}, {"DENANALIZANOD", "Ramura proiect"},
                           {"CONTD", "Debit"}, {"CONTC", "Credit"}, {"GestJURN", "Gestiune"},
                           {"CODCentru", "Centru cost"}, {"ANALIZANODJURN", "Nod analiza"},
                           {"SubunitJurn", "Subunitate"}},
                          0, 44, 900, 250);
    gExpertAll->SetAlign(alClient);
    gExpertAll->SetFilterGrid(GFilterP);
    // The total follows the filter of the summary grid, because ArataTotal adds up the lines that
    // are still visible.
    gExpertAll->OnCreateFiltered = [this](const String &) { ArataTotal(); };

    // hidden panels holding the alternating colours of the lines grid
    auto culoare = [this](const char *Nume, TColor c)
    {
        TPanel *p = CardPanel(this, this, Nume, 0, 0, 10, 10);
        p->SetVisible(false);
        p->SetColor(c);
        return p;
    };
    PPar = culoare("PPar", RGB(254, 247, 216));
    PParSel = culoare("PParSel", RGB(245, 217, 150));
    PImpar = culoare("PImpar", RGB(208, 205, 196));
    PImparSel = culoare("PImparSel", RGB(174, 169, 153));
    // the side is shown and chosen by its name, stored as its code
    for (TQlvDBGrid *g : {gExpert, gExpertAll})
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(i));
                c && UpperCase(c->FieldName()) == "TIPCONT")
            {
                c->PickList()->Add("0==Debit");
                c->PickList()->Add("1==Credit");
                c->SetTranslateValue(true);
            }
    // the columns whose button runs a command
    for (TQlvDBGrid *g : {GJurn, gExpert})
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (FataButon(g, g->Columns()->Items(i)->FieldName()) >= 0 ||
                UpperCase(g->Columns()->Items(i)->FieldName()) == "TIPCONT" ||
                UpperCase(g->Columns()->Items(i)->FieldName()) == "BUTON")
                g->Columns()->Items(i)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    for (TQlvDBGrid *g : {GJurn, gExpert, gExpertAll})
    {
        // The brush and font are set before the default drawing so that it uses them, and the
        // button face is painted afterwards, or the cell text would cover it. When clNone comes
        // back, the grid's own colours stay.
        g->OnDrawColumnCell = [this, g](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
        {
            TField *f = c ? c->Field() : nullptr;
            const TColor x = f ? CuloareCelula(g, UpperCase(f->FieldName()), st.Contains(gdSelected)) : clNone;
            if (x != clNone)
            {
                g->Canvas()->Brush()->SetColor(x);
                g->Canvas()->Font()->SetColor(clBlack);
            }
            g->DefaultDrawColumnCell(r, dc, c, st);
            if (const int fata = c ? FataButon(g, c->FieldName()) : -1; fata >= 0)
                g->PaintBottomCell(g->Canvas(), r, fata, String());
        };
        // The summary grid has no button columns, so it needs no painting over the cell editor.
        if (g == gExpertAll)
            continue;
        // the face stays on the cell while it is being edited
        g->SetOnPaintInplaceEdit(
            [this, g](TObject *, TCanvas *c, const TRect &r)
            {
                const int i = g->SelectedIndex();
                // The selected index can be out of range, for example when no column is selected,
                // so it is checked before the column is fetched.
                if (i >= 0 && i < g->Columns()->Count())
                    if (const int fata = FataButon(g, g->Columns()->Items(i)->FieldName()); fata >= 0)
                        g->PaintBottomCell(c, r, fata, String());
            });
    }

    if (ExpertDB)
    {
        MainSource()->SetDataSet(ExpertDB->Expert);
        DsExpert->SetDataSet(ExpertDB->EXPERT1);
        // The lines of the current row and the summary of the document show the same dataset, so
        // they share one cursor and one filter. TabChange switches that filter between the two
        // uses.
        DSExpertAll->SetDataSet(ExpertDB->EXPERT1);
    }
    // Keeps the global project code in step with edits of the header; an empty project becomes 0.
    // Record changes arrive with a null field and are ignored here, which is why DoShow sets the
    // global itself.
    MainSource()->OnDataChange = [](TObject *, TField *f)
    {
        if (f && UpperCase(f->FieldName()) == "CODANALIZA")
            EXPERT_CodAnaliza = f->IsNull() ? 0 : f->AsLargeInt();
    };
    MainSource()->SetOnRecordChanged(
        [this](TObject *)
        {
            TDataSet *a = Antet();
            // Moving between headers reloads the journal for positive document types alone.
            // Negative types are loaded when the window is shown or after a toolbar operation.
            if (a && a->Active() && !a->IsEmpty() && Cod(a, "TipDoc") >= 1)
                GetJurnal(Cod(a, "CodDoc"), Cod(a, "TipDoc"), int32_t(Cod(a, "An")), int32_t(Cod(a, "Luna")));
        });

    // the document's grids, lent by its window, sit under the journal
    if (auto *g = dynamic_cast<TControl *>(Expert_DocGrid_Master))
    {
        PDocGrid->SetVisible(true);
        spDocGrid->SetVisible(true);
        g->SetParent(PDocGrid);
        // A detail grid is taken over just when a master grid was lent, because its panel sits
        // inside the master's panel.
        if (auto *s = dynamic_cast<TControl *>(Expert_DocGrid_Slave))
        {
            PGridSec->SetVisible(true);
            spGridSec->SetVisible(true);
            s->SetParent(PGridSec);
        }
    }
}

// Reloads the journal for the header that is current at that moment, since the same window can be
// shown again for another document.
void TFrmExpert::DoShow()
{
    TQlvDBEditForm::DoShow();
    CodNod = 0;
    PAnaliza->SetEnabled(false);
    TDataSet *a = Antet();
    if (a && a->Active() && !a->IsEmpty())
    {
        GetJurnal(Cod(a, "CodDoc"), Cod(a, "TipDoc"), int32_t(Cod(a, "An")), int32_t(Cod(a, "Luna")));
        EXPERT_CodAnaliza = Cod(a, "CodAnaliza");
    }
    Tab->SetActivePage(Analiza);
}

// The sources are detached before the clones are destroyed, otherwise the grids would keep
// pointing at freed datasets. VJ stays, and can be closed once no clone reads from it.
void TFrmExpert::ElibereazaVederi()
{
    if (DSJurn)
        DSJurn->SetDataSet(nullptr);
    if (DSJurnRest)
        DSJurnRest->SetDataSet(nullptr);
    ViewJurnalClone.reset();
    ViewJurnal.reset();
}

// Both views are clones over the rows of VJ, each with its own cursor and filter. A rest written
// through one is therefore visible to the other without another query.
void TFrmExpert::AtaseazaVederi()
{
    ViewJurnal = std::make_unique<TMemTable>(nullptr);
    ViewJurnal->CloneCursor(*VJ, true);
    for (int i = 0; i < ViewJurnal->FieldCount(); ++i)
        ViewJurnal->Fields(i)->SetReadOnly(false);
    for (const char *c : {"Valoare", "ValoareV", "Rest0", "Rest1"})
        if (TField *f = ViewJurnal->FindField(c))
            f->SetDisplayFormat("#,##0.00");
    ViewJurnalClone = std::make_unique<TMemTable>(nullptr);
    ViewJurnalClone->CloneCursor(*VJ, true);
    // Keeps rows whose two sides have the same nonzero rest. A new row of 100 has rests 100 and
    // 100 and is listed; once its debit is distributed the rests are 0 and 100 and it leaves the
    // list.
    ViewJurnalClone->SetFilter("Rest0 = Rest1 and Rest0 <> 0");
    ViewJurnalClone->SetFiltered(true);
    // Sources are attached last, after formats and filters are set, because attaching the journal
    // already triggers its data handler, which filters the lines and reads the rests.
    DSJurnRest->SetDataSet(ViewJurnalClone.get());
    DSJurn->SetDataSet(ViewJurnal.get());
}

// Loads the journal rows in one of three ways: negative TipDoc takes the documents that have
// journal records but no expertise, 11 reads the lines of DOCSUPLIM, and other types read the
// journal of one document in one month. The rows then get their rests and states, and the views
// are attached. TipDoc 0 returns before anything is released.
void TFrmExpert::GetJurnal(int64_t CodDoc, int64_t TipDoc, int32_t An, int32_t Luna)
{
    if (TipDoc == 0)
        return;
    ElibereazaVederi();
    TDataSet *l = Linii();
    if (l)
        l->DisableControls();
    // Restores the lines' controls and returns VJ to its first row on leaving the method, even
    // when the query throws. Without it, an exception would leave the line grids frozen.
    struct Reda
    {
        TDataSet *l;
        TFrmExpert *f;
        ~Reda()
        {
            if (l)
                l->EnableControls();
            if (f->VJ && f->VJ->Active())
                f->VJ->First();
        }
    } reda{l, this};
    if (!VJ)
        VJ = std::make_unique<TQlvDBSQLTable>(nullptr);
    VJ->Close();
    VJ->SetConnection(Qlv32_MainSQLConnection);
    // Left joins keep journal records that have no store, cost centre, node or subunit. The join
    // to DESCRIPTORI1 uses alias A, so it has to follow the one to ANALIZANOD.
    const String joinuri = " LEFT JOIN <OWNER>.NGEST G ON G.CODGEST = J.GEST" + CR +
                           " LEFT JOIN <OWNER>.CENTRECOST C ON C.CODCENTRU = J.CODCENTRU" + CR +
                           " LEFT JOIN <OWNER>.ANALIZANOD A ON A.CODANALIZANOD = J.CODANALIZANOD" + CR +
                           " LEFT JOIN <OWNER>.V_NODURIANALIZA V ON V.CODANALIZANOD = J.CODANALIZANOD" + CR +
                           " LEFT JOIN <OWNER>.DESCRIPTORI1 D1 ON D1.CODDESCRIPTOR1 = A.CODDESCRIPTOR1" + CR +
                           " LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = J.SUBUNITATEA" + CR;
    const String rest = "J.VALOARE" + SQL_Cast_AsNumeric();
    // Missing keys become 0 because the row is later matched to its lines by equality in a filter,
    // and a null would match nothing.
    const String dinJurnal =
        "SELECT J.CODJURNAL CodUnic, J.CODDOC, J.TIPDOC, J.INDEXLOCAL, J.DOCUMENT" + SQL_Cast_AsVarchar() +
        " Document, J.CONTD, J.CONTC, COALESCE(J.GEST, 0) GEST, COALESCE(J.CODCENTRU, 0) CODCENTRU, "
        "COALESCE(J.CODANALIZANOD, 0) CODANALIZANOD, COALESCE(J.SUBUNITATEA, 0) SUBUNITATEA, J.VALOARE" +
        SQL_Cast_AsNumeric() + " VALOARE, COALESCE(J.VALOAREV, 0)" + SQL_Cast_AsNumeric() + " VALOAREV, J.OBS" +
        SQL_Cast_AsVarchar() + " OBS, " + SQL_GETSIMBOLCONT("J.CONTD") + SQL_Cast_AsVarchar() + " SIMBCONTDEBIT, " +
        SQL_GETSIMBOLCONT("J.CONTC") + SQL_Cast_AsVarchar() + " SIMBCONTCREDIT, ";
    const String taiere = "COALESCE(J.GEST, 0) G, COALESCE(J.CODCENTRU, 0) CC, COALESCE(J.CODANALIZANOD, 0) N, "
                          "COALESCE(J.SUBUNITATEA, 0) S, ''" +
                          SQL_Cast_AsVarchar() + " DenE, G.DEN_GEST" + SQL_Cast_AsVarchar() + " DenG, C.SIMBOL" +
                          SQL_Cast_AsVarchar() + " DenCC, V.DENUMIRE" + SQL_Cast_AsVarchar() + " DenNod, D1.VALOARE" +
                          SQL_Cast_AsVarchar() + " DenN, S.DEN_SUBUNIT" + SQL_Cast_AsVarchar() +
                          " DenS, COALESCE(A.CODANALIZA, 0) A" + CR;
    String sql;
    if (TipDoc < 0)
    {
        TDataSet *a = Antet();
        SetCodOnServer(Cod(a, "CodAnaliza"), "PKG_EXPERT.SETCODANALIZA");
        // The type is sent without its sign, so TipDoc -3 sets 3. Both codes are set on the server
        // before the query over V_ExpertDefecte is opened.
        SetCodOnServer(-TipDoc, "PKG_EXPERT.SETTIPANALIZA");
        sql = dinJurnal + ColoaneComune(rest, "0", "0", "0") + taiere + "FROM <OWNER>.JURNAL J" + CR + joinuri +
              "WHERE (J.CODDOC, J.TIPDOC) IN (SELECT CODDOC, TIPDOC FROM <OWNER>.V_ExpertDefecte WHERE AreJurn = 1 "
              "AND AreExp = 0)" +
              CR;
    }
    else if (TipDoc == 11)
    {
        // Has the same columns in the same order as the journal query, since the row for unlinked
        // lines may be joined to either one and a union matches columns by position. Dimensions
        // that this document does not have are given as 0 or an empty text.
        sql = "SELECT J1.CODDOCSUPLIM1 CodUnic, J1.CODDOCSUPLIM CODDOC, J.TIPDOC, J1.CODDOCSUPLIM1 INDEXLOCAL, "
              "(J.DENDOC||'/' || J.NRDoc ||'/' ||J.DataDoc)" +
              SQL_Cast_AsVarchar() +
              " Document, J1.CONTD, J1.CONTC, 0 GEST, 0 CODCENTRU, 0 CODANALIZANOD, COALESCE(J.SUBUNITATEA, 0) "
              "SUBUNITATEA, J1.VALOARE" +
              SQL_Cast_AsNumeric() + " VALOARE, COALESCE(J1.VALOAREV, 0)" + SQL_Cast_AsNumeric() +
              " VALOAREV, J1.DENLINIE" + SQL_Cast_AsVarchar() + " OBS, '...'" + SQL_Cast_AsVarchar() +
              " SIMBCONTDEBIT, '...'" + SQL_Cast_AsVarchar() + " SIMBCONTCREDIT, " +
              ColoaneComune("J1.VALOARE" + SQL_Cast_AsNumeric(), "0", "J1.CODDOCSUPLIM1", "0") +
              "0 G, 0 CC, 0 N, COALESCE(J.SUBUNITATEA, 0) S, ''" + SQL_Cast_AsVarchar() + " DenE, ''" +
              SQL_Cast_AsVarchar() + " DenG, ''" + SQL_Cast_AsVarchar() + " DenCC, ''" + SQL_Cast_AsVarchar() +
              " DenNod, ''" + SQL_Cast_AsVarchar() + " DenN, S.DEN_SUBUNIT" + SQL_Cast_AsVarchar() + " DenS, 0 A" +
              CR + "FROM <OWNER>.DOCSUPLIM J JOIN <OWNER>.DOCSUPLIM1 J1 ON J1.CODDOCSUPLIM = J.CODDOCSUPLIM" + CR +
              " LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = J.SUBUNITATEA" + CR +
              "WHERE J.CODDOCSUPLIM = " + I(CodDoc) + " AND J.TIPDOC = 11" + CR;
    }
    else
    {
        // Year and month are completed separately from the working period, so a call with a year
        // and month 0 keeps the given year.
        const TAnLuna l = fg_AnLuna_Lucru();
        if (An == 0)
            An = l.An;
        if (Luna == 0)
            Luna = l.Luna;
        // The same text serves the main query and the DIRTY subquery, because both name their
        // table J; inside the subquery J means JURNAL1.
        const String cond =
            " J.CODDOC = " + I(CodDoc) + " AND J.TIPDOC = " + I(TipDoc) + " AND an = " + I(An) + " AND Luna = " + I(Luna);
        sql = dinJurnal +
              ColoaneComune(rest, "(SELECT SUM(COALESCE(J.DIRTY, 0)) FROM <OWNER>.JURNAL1 J WHERE " + cond + ")",
                            "J.CODJURNAL", "0") +
              taiere + "FROM <OWNER>.JURNAL J" + CR + joinuri + "WHERE" + cond + CR;
    }
    // lines whose journal record went away gather under one row of their own
    bool faraLegatura = false;
    if (l && l->Active())
    {
        // The filter is used just to learn whether unlinked lines exist, and is removed at once so
        // that it does not affect the sums made later.
        l->SetFilter("BUTON='?'");
        l->SetFiltered(true);
        faraLegatura = !l->IsEmpty();
        l->SetFiltered(false);
        l->SetFilter(String());
    }
    if (faraLegatura)
    {
        const String z = SQL_Cast_AsNumeric();
        // The zero document and accounts are the mark by which FiltreazaPe and RepuneValoare
        // recognise this row, so they must stay zero.
        sql += " union all " + CR +
               "SELECT 0 CodUnic, 0 CODDOC, 0 TIPDOC, 0 INDEXLOCAL, '..fara legatura'" + SQL_Cast_AsVarchar() +
               " Document, 0 CONTD, 0 CONTC, 0 GEST, 0 CODCENTRU, 0 CODANALIZANOD, 0 SUBUNITATEA, 0" + z +
               " VALOARE, 0" + z + " VALOAREV, 'Expertizari fara corespondent in jurnal'" + SQL_Cast_AsVarchar() +
               " OBS, '*'" + SQL_Cast_AsVarchar() + " SIMBCONTDEBIT, '*'" + SQL_Cast_AsVarchar() +
               " SIMBCONTCREDIT, " + ColoaneComune("0" + z, "0", "0", "0") + "0 G, 0 CC, 0 N, 0 S, ''" +
               SQL_Cast_AsVarchar() + " DenE, ''" + SQL_Cast_AsVarchar() + " DenG, ''" + SQL_Cast_AsVarchar() +
               " DenCC, ''" + SQL_Cast_AsVarchar() + " DenNod, ''" + SQL_Cast_AsVarchar() + " DenN, ''" +
               SQL_Cast_AsVarchar() + " DenS, 0 A " + SQL_FromDual() + CR;
    }
    sql += " ORDER BY SIMBCONTDEBIT,SIMBCONTCREDIT, INDEXLOCAL";
    VJ->SetSQLText(sql);
    VJ->Open();
    for (int i = 0; i < VJ->FieldCount(); ++i)
        VJ->Fields(i)->SetReadOnly(false);
    // Rests are computed before the views are attached, so the row-by-row edits do not run the
    // journal's handlers and the views start with finished values.
    CompleteazaDate();
    AtaseazaVederi();
    bool vechi = false;
    // A single row with a positive DIRTY is enough, and the user gets one warning however many
    // rows have it. The scan moves VJ and leaves the cursor of ViewJurnal alone.
    for (VJ->First(); !VJ->Eof(); VJ->Next())
        vechi = vechi || Val(VJ.get(), "DIRTY") > 0;
    if (vechi)
        MultiLangMsgDlg("Jurnal este vechi! Pentru actualizare va rog executati ## operatiunile \"Modific\" + "
                        "\"Salvez\" pe aceasta inregistrare. ## In caz contrar jurnalul se va corecta de la sine ## la "
                        "prima lista contabila sau la inchiderea lunii.",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    if (TipDoc > 0 && !(TipDoc == 29 || TipDoc == 30 || TipDoc == 31 || TipDoc == 33 || TipDoc == 35))
        InitMasterVal(CodDoc, TipDoc);
    ViewJurnal->First();
    Filtreaza();
}

// Walks the journal rows, subtracts the lines already entered from each side's rest, and sets the
// states. It also numbers the groups of neighbouring rows that share an IndexLocal: indexes 5, 5,
// 7 get Ind 1, 1, 2.
void TFrmExpert::CompleteazaDate()
{
    TDataSet *l = Linii();
    // The starting value differs from ordinary indexes, so the first row opens group 1 even when
    // its index is 0.
    int64_t ultimIndex = INT64_MIN, ind = 0;
    for (VJ->First(); !VJ->Eof(); VJ->Next())
    {
        const int64_t idx = Cod(VJ.get(), "IndexLocal");
        if (idx != ultimIndex)
            ++ind;
        ultimIndex = idx;
        double suma[2] = {0, 0};
        int schimbari[2] = {0, 0};
        if (l && l->Active())
        {
            // the lines of this record, as the filter of the lines grid picks them
            FiltreazaPe(VJ.get());
            int64_t analiza[2] = {-1, -1};
            for (l->Last(); !l->Bof(); l->Prior())
            {
                const int t = Cod(l, "TipCont") == 1 ? 1 : 0;
                suma[t] += Val(l, "Valoare");
                const int64_t a = Cod(l, "CodAnaliza");
                // Counts how often the project changes from one line to the next, separately for
                // each side. It counts runs and not distinct projects, so lines of one project
                // must be adjacent to count once.
                if (a != analiza[t])
                    ++schimbari[t];
                analiza[t] = a;
            }
            l->SetFiltered(false);
        }
        VJ->Edit();
        Scrie(VJ.get(), "Ind", Variant(static_cast<long long>(ind)));
        const double v = Val(VJ.get(), "VALOARE");
        // The sum is divided by the number of project runs, so the same value spread under two
        // projects is not subtracted twice. With a value of 100 and debit lines of 60 and 20 in
        // one project, the rest is 100 - 80 / 1 = 20. A side without lines keeps the full value
        // from the query. The unlinked row has value 0, so one line of 50 leaves -50, which shows
        // as a difference.
        for (int t = 0; t < 2; ++t)
            if (schimbari[t] != 0)
                Scrie(VJ.get(), t == 0 ? "Rest0" : "Rest1", Variant(QlvRound(v - suma[t] / schimbari[t], 5)));
        VJ->Post();
        // Comes after Post, so Recalculeaza opens and posts an edit of its own.
        Recalculeaza(VJ.get());
    }
}

// Derives the two side states, the row state and its text from the value and the rests. For a
// value of 100 with rests 0 and 100 the sides are 1 and 0, so the row is 1, Rezolvat.
void TFrmExpert::Recalculeaza(TDataSet *J)
{
    if (!J || J->IsEmpty())
        return;
    // When the caller is already editing the row, the changes join that edit and the caller posts
    // them; posting here would end the edit too early.
    const bool edita = !InEditare(J);
    if (edita)
        J->Edit();
    const double v = Val(J, "VALOARE");
    const int s0 = StareParte(v, Val(J, "Rest0")), s1 = StareParte(v, Val(J, "Rest1"));
    const int s = StareJurnal(s0, s1);
    Scrie(J, "Stare0", Variant(s0));
    Scrie(J, "Stare1", Variant(s1));
    Scrie(J, "Stare", Variant(s));
    Scrie(J, "SStare", Variant(String(Stari[s])));
    if (edita)
        J->Post();
}

// Shows the lines of the current journal row, and does nothing further when the lines are closed.
void TFrmExpert::Filtreaza()
{
    TDataSet *j = ViewJurnal.get();
    if (!FiltreazaPe(j))
        return;
    // the document's line follows the journal record
    if (auto *g = dynamic_cast<TQlvDBGrid *>(Expert_DocGrid_Master))
        if (TDataSet *d = g->DataSource() ? g->DataSource()->DataSet() : nullptr)
            if (d->Active() && d->FieldCount() > 0 && j && j->Active() && !j->IsEmpty())
                d->Locate(d->Fields(0)->FieldName(), Variant(static_cast<long long>(Cod(j, "IndexLocal"))));
}

// Narrows the lines to those of one journal row and goes to the first. It returns false just when
// the lines are not open; a missing or empty journal still counts as filtered, with nothing shown.
// The caller passes the row's dataset, so it serves both the loading pass over VJ and the visible
// view.
bool TFrmExpert::FiltreazaPe(TDataSet *j)
{
    TDataSet *l = Linii();
    if (!l || !l->Active())
        return false;
    String f;
    // A condition that is never true empties the lines grid, instead of leaving the lines of the
    // previous row in it.
    if (!j || !j->Active() || j->IsEmpty())
        f = "1=0";
    else if (Cod(j, "CODDOC") == 0 && Cod(j, "CONTD") == 0 && Cod(j, "CONTC") == 0)
        f = "BUTON='?'";
    else
        f = "CODDOC=" + I(Cod(j, "CODDOC")) + " AND TIPDOC=" + I(Cod(j, "TIPDOC")) +
            " AND CODANALIZA=" + I(Cod(Antet(), "CodAnaliza")) + " AND CONTD=" + I(Cod(j, "CONTD")) +
            " AND CONTC=" + I(Cod(j, "CONTC")) + " AND INDEXJURN=" + I(Cod(j, "INDEXLOCAL")) +
            " AND GESTJURN=" + I(Cod(j, "GEST")) + " AND CODCENTRU=" + I(Cod(j, "CODCENTRU")) +
            " AND ANALIZANODJURN=" + I(Cod(j, "CODANALIZANOD")) + " AND SUBUNITJURN = " + I(Cod(j, "SUBUNITATEA"));
    l->SetFilter(f);
    l->SetFiltered(true);
    l->First();
    return true;
}

// Tip is 0 for debit and anything else for credit. Without a current journal row the rest reads as
// 0.
double TFrmExpert::Rest(int Tip) const
{
    return ViewJurnal && ViewJurnal->Active() && !ViewJurnal->IsEmpty() ? Val(ViewJurnal.get(), Tip ? "Rest1" : "Rest0")
                                                                         : 0;
}

void TFrmExpert::ScrieRest(int Tip, double Valoare)
{
    TDataSet *j = ViewJurnal.get();
    if (!j || j->IsEmpty())
        return;
    // Writing to the journal raises its data events. Refiltering then would send the lines to
    // their first record while one of them is still being edited.
    Garda g1(SkipFilter);
    j->Edit();
    Scrie(j, Tip ? "Rest1" : "Rest0", Variant(QlvRound(Valoare, 5)));
    j->Post();
    Recalculeaza(j);
}

// Moves the journal rest by the difference when a line's value is edited. With a rest of 40,
// changing a line from 60 to 75 gives 40 + 60 - 75 = 25.
void TFrmExpert::DsExpertDataChange(TField *Field)
{
    if (!Field || SkipDataChange || !ExpertDB || UpperCase(Field->FieldName()) != "VALOARE")
        return;
    TDataSet *l = Field->DataSet();
    // A line without an element does not take part in the rest, so typing a value into it changes
    // nothing in the journal.
    if (Cod(l, "CodElement") == 0)
        return;
    Garda g1(SkipFilter), g2(SkipDataChange);
    const double nou = Field->AsFloat();
    const int tip = Cod(l, "TipCont") == 1 ? 1 : 0;
    ScrieRest(tip, Rest(tip) + ExpertDB->OldVal - nou);
    // The new value becomes the base for the next edit; without this, a second change of the same
    // line would give back the first value again.
    ExpertDB->OldVal = nou;
}

void TFrmExpert::StergeExpert1()
{
    TDataSet *l = Linii();
    if (!l)
        return;
    // A pending edit is posted first, so the value to be given back is the one stored, and the
    // emptiness test sees the final set of lines.
    if (InEditare(l))
        l->Post();
    if (l->IsEmpty())
        return;
    // a value of 0 gives the rest its value back (when the line has an element)
    l->Edit();
    // Setting the field runs DsExpertDataChange, which adds the old value to the rest, so this
    // must happen while the line still exists and SkipDataChange is off.
    l->FieldByName("Valoare")->SetAsFloat(0);
    l->Post();
    l->Delete();
}

// Gives a line's value back to its journal row when that row need not be the current one, as on
// the summary page. A row with debit rest 25 and a deleted debit line of 75 goes back to 100.
void TFrmExpert::RepuneValoare()
{
    TDataSet *l = Linii();
    if (!l || !VJ || !ViewJurnal)
        return;
    String cond;
    if (l->FieldByName("BUTON")->AsString() == "?")
        cond = "CODDOC=0 AND TIPDOC=0 AND CONTD=0 AND CONTC=0";
    else
        cond = "CODDOC=" + I(Cod(l, "CODDOC")) + " AND TIPDOC=" + I(Cod(l, "TIPDOC")) + " AND CONTD=" +
               I(Cod(l, "CONTD")) + " AND CONTC=" + I(Cod(l, "CONTC")) + " AND INDEXLOCAL=" + I(Cod(l, "INDEXJURN")) +
               " AND GEST=" + I(Cod(l, "GESTJURN")) + " AND CODCENTRU=" + I(Cod(l, "CODCENTRU")) +
               " AND CODANALIZANOD= " + I(Cod(l, "ANALIZANODJURN")) + "  AND SUBUNITATEA = " + I(Cod(l, "SUBUNITJURN"));
    // The search runs on its own clone of VJ, so the journal view keeps its position and filter
    // while the shared row is changed.
    TMemTable cautare(nullptr);
    cautare.CloneCursor(*VJ, true);
    cautare.SetFilter(cond);
    cautare.SetFiltered(true);
    // The value is returned only to a single clear match. With no match or several, the rests stay
    // as they are.
    if (cautare.RecordCount() != 1)
        return;
    const int tip = Cod(l, "TipCont") == 1 ? 1 : 0;
    const char *camp = tip ? "Rest1" : "Rest0";
    cautare.First();
    cautare.Edit();
    // The clone is filtered on key columns alone, so writing a rest does not push the row out of
    // the filter before Recalculeaza reads it.
    Scrie(&cautare, camp, Variant(QlvRound(Val(&cautare, camp) + Val(l, "Valoare"), 5)));
    Scrie(&cautare, tip ? "Rest0" : "Rest1", Variant(QlvRound(Val(&cautare, tip ? "Rest0" : "Rest1"), 5)));
    cautare.Post();
    Recalculeaza(&cautare);
}

void TFrmExpert::StergeExpertAll()
{
    TDataSet *l = Linii();
    if (!l)
        return;
    if (InEditare(l))
        l->Post();
    if (l->IsEmpty())
        return;
    // Comes before the delete, since both the search for the row and the amount are read from the
    // current line.
    RepuneValoare();
    Garda g(SkipDataChange);
    l->Delete();
}

// Adds debit and credit lines together, over those that pass the current filter. The walk leaves
// the cursor at the end of the lines.
void TFrmExpert::ArataTotal()
{
    TDataSet *l = Linii();
    double total = 0;
    if (l && l->Active())
        for (l->First(); !l->Eof(); l->Next())
            total += Val(l, "Valoare");
    LTotal->SetCaption("Total = " + FloatToStr(QlvRound(total, 2)));
}

// Switches the shared lines between the two pages: unfiltered for the summary, narrowed to the
// current journal row for the analysis page.
void TFrmExpert::TabChange()
{
    TDataSet *l = Linii();
    if (Tab->ActivePage() == Rezultat)
    {
        // Set before the filter is removed, so that a move in the journal cannot narrow the
        // summary to one row.
        SkipFilter = true;
        if (l)
        {
            l->SetFiltered(false);
            l->SetFilter(String());
        }
        gExpertAll->ClearFilterCells(0);
        gExpertAll->ClearFilterList();
        ArataTotal();
        return;
    }
    // a filter of the summary would hide the current record's lines as well
    gExpertAll->ClearFilterCells(0);
    if (l && l->Active())
        gExpertAll->DoFiltrate();
    // Cleared before the journal moves, so that the move filters the lines again. Filtreaza is
    // still called afterwards, for the case where the journal is closed or was already on its
    // first row.
    SkipFilter = false;
    if (ViewJurnal && ViewJurnal->Active())
        ViewJurnal->First();
    Filtreaza();
}

void TFrmExpert::BAnalizaClick()
{
    // Remembers the project before the choice, so that BAnalizaComeback can tell a real change
    // from choosing the same one.
    OldAnaliza = Cod(Antet(), "CodAnaliza");
}

// A different project makes the existing lines meaningless, so they are deleted; choosing the same
// one keeps them.
void TFrmExpert::BAnalizaComeback()
{
    TDataSet *l = Linii();
    if (!l || Cod(Antet(), "CodAnaliza") == OldAnaliza)
        return;
    l->DisableControls();
    // The filter is lifted so that the lines of the other journal rows are deleted as well, not
    // just those of the current row.
    l->SetFiltered(false);
    while (!l->IsEmpty())
    {
        l->Last();
        l->Delete();
    }
    l->EnableControls();
}

// Gives the button face for a column, or -1 when the column has none. Creeaza and the drawing
// handlers both ask here, so a new command column is added in one place, though its click still
// has to be handled.
int TFrmExpert::FataButon(TQlvDBGrid *Grid, const String &NumeCamp) const
{
    const String n = UpperCase(NumeCamp);
    if (Grid == GJurn)
        return n == "SIMBCONTDEBIT" || n == "SIMBCONTCREDIT" ? int(faceCompuse) : -1;
    if (Grid == gExpert)
        return n == "SIMBOLCONT"                             ? int(faceAdaugare)
               : n == "DENELEMENT" || n == "DENANALIZANOD" ? int(faceCompuse)
                                                           : -1;
    return -1;
}

// Expects the field name in upper case and returns clNone when the grid's own colour should stay.
// In the journal, the value shows the row's state and the two account symbols show their own
// sides: green for 1, red for 2.
TColor TFrmExpert::CuloareCelula(TQlvDBGrid *Grid, const String &NumeCamp, bool Selectat) const
{
    const TColor verde = RGB(60, 196, 141), rosu = RGB(250, 75, 75);
    if (Grid == GJurn)
    {
        TDataSet *j = ViewJurnal.get();
        if (!j || !j->Active() || j->IsEmpty())
            return clNone;
        const char *stare = NumeCamp == "VALOARE"          ? "Stare"
                             : NumeCamp == "SIMBCONTDEBIT"  ? "Stare0"
                             : NumeCamp == "SIMBCONTCREDIT" ? "Stare1"
                                                            : nullptr;
        if (!stare)
            return clNone;
        const int64_t v = Cod(j, stare);
        return v == 1 ? verde : v == 2 ? rosu : clNone;
    }
    TDataSet *l = Linii();
    if ((Grid != gExpert && Grid != gExpertAll) || !l || !l->Active() || l->IsEmpty())
        return clNone;
    // Unlinked lines are red in both line grids, ahead of the colouring by row or by side.
    if (Camp(l, "BUTON") == "?")
        return Selectat ? RGB(255, 128, 128) : rosu;
    if (Grid == gExpert)
    {
        // the lines of one journal line alternate with the next one's
        const bool impar = Cod(l, "IndexLocal") % 2 != 0;
        // The colours are read from the hidden panels at drawing time. An IndexLocal of 7 is odd
        // and takes the PPar pair, 8 takes the PImpar pair.
        return (impar ? (Selectat ? PParSel : PPar) : (Selectat ? PImparSel : PImpar))->Color();
    }
    if (Cod(l, "TipCont") == 1)
        return Selectat ? RGB(122, 143, 148) : RGB(208, 205, 196);
    return Selectat ? RGB(153, 181, 185) : RGB(239, 237, 222);
}

// Restores the saved panel heights, falling back to the designed ones, and corrects combinations
// that would squeeze out a grid.
void TFrmExpert::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    PJurn->SetHeight(LoadInteger("PJurn_Height", PJURN_H));
    PDocGrid->SetHeight(LoadInteger("PDocGrid_Height", PDOCGRID_H));
    PGridSec->SetHeight(LoadInteger("PGridSec_Height", PGRIDSEC_H));
    // the inner grid keeps a strip of the document grid visible above it
    if (PDocGrid->Height() < 40 && PDocGrid->Height() < PGridSec->Height() + 10)
        PGridSec->SetHeight(PDocGrid->Height() - 10);
    // the lines grid between them keeps room
    if (Analiza->Height() - PJurn->Height() - PDocGrid->Height() < 50)
    {
        PJurn->SetHeight(PJURN_H);
        PDocGrid->SetHeight(PDOCGRID_H);
    }
    PBottAll->SetHeight(LoadInteger("PBottAll_Height", PBOTTALL_H));
}

// The key names must match those in ReadChild, or a height would be saved and never restored.
void TFrmExpert::WriteChild()
{
    TQlvDBEditForm::WriteChild();
    SaveInteger("PJurn_Height", PJurn->Height(), -1);
    SaveInteger("PDocGrid_Height", PDocGrid->Height(), -1);
    SaveInteger("PGridSec_Height", PGridSec->Height(), -1);
    SaveInteger("PBottAll_Height", PBottAll->Height(), -1);
}

// Registers the window under code 11 together with its data module and list. The check makes
// repeated calls harmless, and the window itself is created later through the factory.
void InregistreazaExpert()
{
    auto fereastra = [](TComponent *o) -> TComponent * { return new TFrmExpert(o); };
    if (!AreEditForm(11))
        InregistreazaEditForm(11, RandEditForm(ExpertDB, &TExpertDB::Make, &TExpertDB::V_LISTA_EXPERT, fereastra));
}
