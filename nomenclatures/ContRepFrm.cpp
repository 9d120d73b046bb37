// The distribution form of an account's balances on analytics.
#include "nomenclatures/ContRepFrm.h"
#include "nomenclatures/ContSoldSub.h"
#include "nomenclatures/NContRepDB.h"

#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Spreads an account's opening balance and its cumulated turnovers over analytics, with an
// editable grid for the analytics above a read-only grid for the parent in both halves. The data
// sets live in the module behind Modul, which gets a pointer back to the form through EditForm
// while the form exists. A change in the analytics repaints the parent grid, and DeseneazaParinte
// asks the module which figures to mark in red. Amounts can be typed, copied from the parent by a
// double click, or built from subunits in EditDetaliiSubunit, which opens TEContSOldSub and writes
// its total back.
TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 140)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 16);
    return l;
}

TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *ds,
                  std::initializer_list<std::pair<const char *, const char *>> Coloane, int L, int T, int W, int H)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    g->SetBounds(L, T, W, H);
    g->SetDataSource(ds);
    for (const auto &c : Coloane)
    {
        TColumn *col = g->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
    }
    return g;
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 26);
    return b;
}

TPanel *Panou(TComponent *o, TWinControl *p, const char *Name, TAlign Align, int H)
{
    auto *x = new TPanel(o);
    x->SetName(Name);
    x->SetParent(p);
    x->SetAlign(Align);
    // A height of 0 leaves the panel's own height alone; PJos passes it because alClient sizes
    // that panel anyway.
    if (H > 0)
        x->SetHeight(H);
    x->SetCaption(String());
    return x;
}

// A null data set counts as not being edited, so callers can pass a source's data set unchecked.
bool InEditare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey);
}
} // namespace

TFrmContRep::TFrmContRep(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmContRep");
    SetCaption("Repartizare solduri / rulaje pe analitice noi");
    SetBounds(40, 30, 820, 560);
    // The module comes from the global DBContRep and must exist before the form is built to be
    // picked up here. With a null Modul the sources stay unbound, and the methods that need the
    // module test for it.
    Modul = DBContRep;
    if (Modul)
        Modul->EditForm = this;

    PNav = Panou(this, this, "PNav", alTop, 64);
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("nvContRep");
    Nav->SetParent(PNav);
    Nav->SetBounds(4, 2, 420, 58);
    Nav->SetNavigateOptions({noEdit});
    Nav->SetDataSource(MainSource());
    Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        // After these operations the analytics grids go back to their first row and the columns
        // are fitted again.
        if (op == nopCancel || op == nopAppend || op == nopPost || op == nopNext || op == nopPrev)
            LaPrimulRand();
    };
    BTabele = Buton(this, PNav, "BTabele", "Tabele", 700, 18, 100);
    BTabele->OnClick = [this](TObject *)
    {
        auto *f = new TFormViewTables(this);
        f->InitTables(Modul);
        f->ShowModal();
        delete f;
    };

    DSRepSold = new TQlvDBDataSource(this);
    DSRepSold->SetName("DSRepSold");
    DSSold = new TQlvDBDataSource(this);
    DSSold->SetName("DSSold");
    DSRepRul = new TQlvDBDataSource(this);
    DSRepRul->SetName("DSRepRul");
    DSRul = new TQlvDBDataSource(this);
    DSRul->SetName("DSRul");

    PSus = Panou(this, this, "PSus", alTop, 240);
    LSold = Eticheta(this, PSus, "LSold", "Repartizarea  pe analitice  a soldului de la 1 Ianuarie", 8, 4, 500);
    GRepSold = Grila(this, PSus, "GRepSold", DSRepSold,
                     {{"Simbol", "Analitic"},
                      {"SoldID", "Debit - lei"},
                      {"SoldIC", "Credit - lei"},
                      {"SoldVID", "Debit - valuta"},
                      {"SoldVIC", "Credit - valuta"},
                      {"SoldI_IFRS", "IFRS"},
                      {"SoldVI_IFRS", "IFRS - valuta"}},
                     8, 22, 700, 130);
    LSimbolSold = Eticheta(this, PSus, "LSimbolSold", String(), 8, 160, 80);
    LSold1Ian = Eticheta(this, PSus, "LSold1Ian", "Sold 1 Ian", 8, 178, 80);
    GSoldParinte = Grila(this, PSus, "GSoldParinte", DSSold,
                         {{"SoldID", "Debit - lei"},
                          {"SoldIC", "Credit - lei"},
                          {"SoldVID", "Debit - valuta"},
                          {"SoldVIC", "Credit - valuta"},
                          {"SoldI_IFRS", "IFRS"},
                          {"SoldVI_IFRS", "IFRS - valuta"}},
                         90, 156, 618, 56);
    GSoldParinte->SetReadOnly(true);
    LDifSoldID = Eticheta(this, PSus, "LDifSoldID", String(), 100, 212, 100);
    LDifSoldIC = Eticheta(this, PSus, "LDifSoldIC", String(), 203, 212, 100);
    LDifSoldVID = Eticheta(this, PSus, "LDifSoldVID", String(), 306, 212, 100);
    LDifSoldVIC = Eticheta(this, PSus, "LDifSoldVIC", String(), 409, 212, 100);
    BSubSold = Buton(this, PSus, "BSubSold", "Subunitati", 716, 22, 90);
    BSubSold->SetHint("Detaliere pe subunitati");
    BSubSold->OnClick = [this](TObject *) { EditDetaliiSubunit(GRepSold); };

    PJos = Panou(this, this, "PJos", alClient, 0);
    LRulaje = Eticheta(this, PJos, "LRulaje", "Repartizarea  pe analitice a rulajelor cumulate", 8, 4, 500);
    GRepRulaje = Grila(this, PJos, "GRepRulaje", DSRepRul,
                       {{"Simbol", "Analitic"},
                        {"RulajPD", "Debit (lei)"},
                        {"RulajPC", "Credit (lei)"},
                        {"RulajVPD", "Debit (valuta)"},
                        {"RulajVPC", "Credit (valuta)"},
                        {"RULAJP_IFRS", "IFRS "},
                        {"RULAJVP_IFRS", "IFRS - valuta"}},
                       8, 22, 700, 130);
    LSimbolRul = Eticheta(this, PJos, "LSimbolRul", String(), 8, 160, 80);
    LRulajeP = Eticheta(this, PJos, "LRulajeP", "Rulaje", 8, 178, 80);
    GRulajeParinte = Grila(this, PJos, "GRulajeParinte", DSRul,
                           {{"RulajPD", "Debit - lei"},
                            {"RulajPC", "Credit - lei"},
                            {"RulajVPD", "Debit - valuta"},
                            {"RulajVPC", "Credit - valuta"},
                            {"RulajP_IFRS", "IFRS"},
                            {"RulajVP_IFRS", "IFRS - valuta"}},
                           90, 156, 618, 56);
    GRulajeParinte->SetReadOnly(true);
    LDifRulajPD = Eticheta(this, PJos, "LDifRulajPD", String(), 100, 212, 100);
    LDifRulajPC = Eticheta(this, PJos, "LDifRulajPC", String(), 203, 212, 100);
    LDifRulajVPD = Eticheta(this, PJos, "LDifRulajVPD", String(), 306, 212, 100);
    LDifRulajVPC = Eticheta(this, PJos, "LDifRulajVPC", String(), 409, 212, 100);
    BSubRul = Buton(this, PJos, "BSubRul", "Subunitati", 716, 22, 90);
    BSubRul->SetHint("Detaliere pe subunitati");
    BSubRul->OnClick = [this](TObject *) { EditDetaliiSubunit(GRepRulaje); };

    // The lambda captures g by value, so both parent grids share one drawing routine and still
    // tell it which of them is being painted.
    for (TQlvDBGrid *g : {GSoldParinte, GRulajeParinte})
        g->OnDrawColumnCell = [this, g](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
        { DeseneazaParinte(g, r, dc, c, unsigned(st.Bits())); };
    // every keystroke in the analytics repaints the parent's figures and their labels
    DSRepSold->SetOnDataChange([this](TObject *, TField *) { GSoldParinte->Invalidate(); });
    DSRepRul->SetOnDataChange([this](TObject *, TField *) { GRulajeParinte->Invalidate(); });
    for (TQlvDBGrid *g : {GRepSold, GRepRulaje})
    {
        g->OnDblClick = [this, g](TObject *) { CopiazaParinte(g); };
        g->OnEditButtonClick = [this, g](TObject *) { EditDetaliiSubunit(g); };
    }
    // The data sets are connected last, once the grids and handlers exist, because connecting a
    // source can already raise a data change, and that handler uses the parent grids.
    if (Modul)
    {
        DSRepSold->SetDataSet(Modul->NContRepSold);
        DSSold->SetDataSet(Modul->NContSold);
        DSRepRul->SetDataSet(Modul->NContRepRul);
        DSRul->SetDataSet(Modul->NContRul);
    }
}

TFrmContRep::~TFrmContRep()
{
    // The back pointer is cleared only while it still points to this form, so a form that
    // registered itself later keeps its link.
    if (Modul && Modul->EditForm == this)
        Modul->EditForm = nullptr;
    // The sources are detached by hand because the data sets belong to the module and can outlive
    // the form.
    for (TQlvDBDataSource *d : {DSRepSold, DSSold, DSRepRul, DSRul})
        if (d)
            d->SetDataSet(nullptr);
}

// Finds the label by its component name, "LDif" plus the field name without regard to case: SoldID
// leads to LDifSoldID. Renaming a label therefore breaks the link. The IFRS fields have no such
// label and give null.
TLabel *TFrmContRep::EtichetaDif(const String &Camp) const
{
    for (TLabel *l : {LDifSoldID, LDifSoldIC, LDifSoldVID, LDifSoldVIC, LDifRulajPD, LDifRulajPC, LDifRulajVPD,
                      LDifRulajVPC})
        if (l && l->Name().compare("LDif" + Camp, Qt::CaseInsensitive) == 0)
            return l;
    return nullptr;
}

// A field without a label, such as SoldI_IFRS, is silently ignored.
void TFrmContRep::ArataDiferenta(const String &Camp, const String &Text)
{
    if (TLabel *l = EtichetaDif(Camp))
        l->SetCaption(Text);
}

// The grid is chosen by the field's data set: NContSold means the balance grid, anything else the
// turnover grid. The result is the column's title, or an empty string when no column shows the
// field.
String TFrmContRep::FocuseazaParinte(TField *Field)
{
    TQlvDBGrid *g = Modul && Field->DataSet() == Modul->NContSold ? GSoldParinte : GRulajeParinte;
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (g->Columns()->Items(i)->FieldName().compare(Field->FieldName(), Qt::CaseInsensitive) == 0)
        {
            g->SetSelectedIndex(i);
            // In the VCL, SetFocus raises an error on a control that cannot take the focus, so it
            // is asked first; the column is selected either way.
            if (g->CanFocus())
                g->SetFocus();
            return g->Columns()->Items(i)->Title()->Caption();
        }
    return String();
}

void TFrmContRep::FocuseazaAnalitic(TDataSet *Analitic, const String &Camp)
{
    TQlvDBGrid *g = Modul && Analitic == Modul->NContRepSold ? GRepSold : GRepRulaje;
    // Names are compared without regard to case because the spellings differ between grids: the
    // turnover analytics use RULAJP_IFRS where the parent grid has RulajP_IFRS.
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (g->Columns()->Items(i)->FieldName().compare(Camp, Qt::CaseInsensitive) == 0)
            g->SetSelectedIndex(i);
    if (g->CanFocus())
        g->SetFocus();
}

// Incoerenta decides for the field being painted, so the red follows the current analytics at each
// repaint. The colours are set before the default drawing, which then uses them.
void TFrmContRep::DeseneazaParinte(TCustomDBGrid *Grid, const TRect &Rect, int DataCol, TColumn *Column, unsigned)
{
    TField *f = Column ? Column->Field() : nullptr;
    if (f && Modul && Modul->Incoerenta(f))
    {
        Grid->Canvas()->Brush()->SetColor(clRed);
        Grid->Canvas()->Font()->SetColor(clWhite);
    }
    // An empty draw state is passed instead of the grid's own, so selection and focus do not
    // change how the parent's cells look.
    Grid->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState());
}

void TFrmContRep::CopiazaParinte(TQlvDBGrid *Grid)
{
    // Copying needs the main record to be in an editing state already; a double click while
    // browsing changes nothing.
    if (!Modul || !InEditare(MainSource()->DataSet()))
        return;
    const bool sold = Grid == GRepSold;
    TDataSet *rep = sold ? static_cast<TDataSet *>(Modul->NContRepSold) : Modul->NContRepRul;
    TDataSet *p = sold ? static_cast<TDataSet *>(Modul->NContSold) : Modul->NContRul;
    // There must be a parent row to read and an analytic row to write; no row is added here.
    if (!rep->Active() || rep->IsEmpty() || !p->Active() || p->IsEmpty())
        return;
    // Both lists must keep the same length: the conditional in the loop below yields an array that
    // can be looped over only while the two array types match.
    static const char *const sol[] = {"SoldID", "SoldIC", "SoldVID", "SoldVIC", "SoldI_IFRS", "SoldVI_IFRS"};
    static const char *const rul[] = {"RulajPD", "RulajPC", "RulajVPD", "RulajVPC", "RulajP_IFRS", "RulajVP_IFRS"};
    TryToEdit(rep);
    // The amounts overwrite what the analytic row held; nothing is added up, and the row is left
    // unposted.
    for (const char *c : sold ? sol : rul)
        rep->FieldByName(c)->SetValue(p->FieldByName(c)->Value());
}

// The steps depend on their order: the analytic row is posted so that its key can be copied,
// missing subunit rows are added under that key, the dialog edits them, and the total goes back
// into the column that was selected at the start.
void TFrmContRep::EditDetaliiSubunit(TQlvDBGrid *Grid)
{
    if (!Modul)
        return;
    const bool sold = Grid == GRepSold;
    TDataSet *rep = sold ? static_cast<TDataSet *>(Modul->NContRepSold) : Modul->NContRepRul;
    TDataSet *sub = sold ? static_cast<TDataSet *>(Modul->NContRepSoldSub) : Modul->NContRepRulSub;
    const String cheie = sold ? "CodContRepSold" : "CodContRepRul";
    TField *camp = Grid->SelectedField();
    // The Simbol column names the analytic and holds no amount, so there is nothing to split.
    if (!camp || camp->FieldName().compare("Simbol", Qt::CaseInsensitive) == 0)
        return;
    auto *d = new TEContSOldSub(this);
    // Debit is set against credit for balances alone; turnovers are summed as they stand.
    d->Bifunctional = sold && Modul->Bifunctional();
    d->SetColoanaValoare(camp->FieldName());
    d->SetDate(sub);
    TryToPost(rep);
    // The detail rows need a parent key, so an analytic row is created when there is none yet.
    if (rep->IsEmpty())
    {
        rep->Append();
        rep->Post();
    }
    {
        // The inner block closes the subunit query before the dialog opens.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul->SQLConnection())));
        q.SetSQLText("SELECT * FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1");
        q.Open();
        for (; !q.Eof(); q.Next())
        {
            // A subunit that already has a row keeps it with its amounts, so reopening the dialog
            // adds no duplicates. With subunits 2, 3 and 4 in the query and a row for 3, rows for
            // 2 and 4 are added.
            if (sub->Locate("Subunitatea", q.FieldByName("CODSUBUNIT")->Value()))
                continue;
            sub->Append();
            sub->FieldByName(cheie)->SetValue(rep->FieldByName(cheie)->Value());
            sub->FieldByName("Subunitatea")->SetValue(q.FieldByName("CODSUBUNIT")->Value());
            sub->FieldByName("DenSubunit")->SetValue(q.FieldByName("Den_Subunit")->Value());
            sub->Post();
        }
    }
    // The dialog's right edge is lined up with the selected column and its top with the bottom of
    // grid row 1, whichever analytic is current. A cell ending at 900 and a dialog 360 wide give
    // xLeft 540.
    const TRect r = Grid->CellRect(Grid->DataToRawColumn(Grid->SelectedIndex()), 1);
    const TPoint jos = Grid->ClientToScreen(TPoint(r.Right, r.Bottom));
    d->xLeft = jos.X - d->Width();
    d->xTop = jos.Y;
    d->ShowModal();
    // The total must be taken before the dialog is deleted, since it is computed from the dialog's
    // column and source.
    const double total = d->ValoareTotala();
    delete d;
    if (total != 0)
    {
        // The row was posted before the dialog opened, so it has to be put back into edit before
        // the total is stored.
        TryToEdit(rep);
        rep->FieldByName(camp->FieldName())->SetAsFloat(total);
        rep->Post();
    }
}

void TFrmContRep::LaPrimulRand()
{
    for (TQlvDBDataSource *d : {DSRepSold, DSRepRul})
        if (TDataSet *x = d->DataSet(); x && x->Active())
            x->First();
    for (TQlvDBGrid *g : {GRepSold, GSoldParinte, GRepRulaje, GRulajeParinte})
        LargesteColoaneGrid(g);
}

void TFrmContRep::DoShow()
{
    TQlvDBEditForm::DoShow();
    PNav->SetTop(ClientHeight());
    // FindField returns null for a missing field where FieldByName raises an error, so the labels
    // stay empty if the main data set has no SIMBOL.
    if (TDataSet *m = MainSource()->DataSet(); m && m->Active() && m->FindField("SIMBOL"))
    {
        LSimbolSold->SetCaption(m->FieldByName("SIMBOL")->AsString());
        LSimbolRul->SetCaption(m->FieldByName("SIMBOL")->AsString());
    }
    LaPrimulRand();
}

void TFrmContRep::Resize()
{
    TQlvDBEditForm::Resize();
}
