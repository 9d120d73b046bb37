// The payment document window: its controls, the header (paying account, currency, rate, balances), the tabs and
// the totals.
#include "accounting/payments/PlatiFrm.h"

#include "accounting/treasury/NPlatiDB.h"
#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/SelectContBanca.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>

// Builds the payment document window in code and ties it to the shared PlatiDB module. The
// constructor creates the controls and columns, wires the events, connects the lookups and then
// attaches the datasets, so handlers are in place before data arrives. The header is PlatiTable;
// Plati1 holds the document lines, Plati2 the employee payments and PlatiPart the per-partner sums
// from which the header total is computed. A change of account goes through SelectieValida, which
// may refuse it or empty the selection. Most visibility rules depend on whether the document type
// is 105 and on whether the header currency code is 0.
TEPlati *EPlati = nullptr;

namespace
{
const char *const IniFile = "Defaults.Ini";

// Appends a column bound to Field and returns it so the caller can chain settings such as the
// button style or pick list. An empty Titlu leaves the caption untouched, which is how the calls
// passing String() work. Columns are editable unless ReadOnly is given.
TQlvDBColumn *Coloana(TQlvDBGrid *g, const char *Field, const String &Titlu, bool ReadOnly = false, int W = 80)
{
    auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Add());
    c->SetFieldName(Field);
    if (!Titlu.isEmpty())
        c->Title()->SetCaption(Titlu);
    c->SetReadOnly(ReadOnly);
    c->SetWidth(W);
    return c;
}
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *s)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    g->SetBounds(4, 4, 960, 330);
    g->SetDataSource(s);
    return g;
}
TMenuItem *Meniu(TComponent *o, TPopupMenu *m, const char *Name, const String &Caption, int Tag = 0)
{
    auto *i = new TMenuItem(o);
    i->SetName(Name);
    i->SetCaption(Caption);
    i->SetTag(Tag);
    m->Items()->Add(i);
    return i;
}
// Despite reading like a test, this posts the pending record. A dataset that is null, closed or
// merely browsing is left alone, so callers can use it freely before filtering, cloning or
// deleting.
void EsteEditat(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}
} // namespace

// Linear search by field name, ignoring case. That matters here: GridPlati creates its column as
// CodAnalizaNodx while CreeazaConexiuni asks for CodAnalizaNodX, and both must meet. Returns
// nullptr when the grid has no such column, so each caller tests the result before using it.
TQlvDBColumn *ColoanaPlati(TQlvDBGrid *g, const String &Field)
{
    for (int i = 0; i < g->Columns()->Count(); ++i)
        if (auto *c = dynamic_cast<TQlvDBColumn *>(g->Columns()->Items(i)))
            if (SameText(c->FieldName(), Field))
                return c;
    return nullptr;
}

// Control creation comes first because the event wiring and CreeazaConexiuni dereference these
// members. The dataset is attached last, once the handlers exist. Without a PlatiDB module the
// window is still built, but with no data behind it.
TEPlati::TEPlati(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    EPlati = this;
    SetName("EPlati");
    SetCaption("Plati furnizori");
    SetKeyPreview(true);
    SetBounds(40, 30, 1000, 680);

    PTop = CardPanel(this, this, "PTop", 0, 0, 1000, 150);
    PTop->SetAlign(alTop);
    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(PTop);
    QlvDBDefNavigatorToolbar1->SetBounds(4, 2, 400, 58);
    QlvDBDefNavigatorToolbar1->SetDataSource(MainSource());
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *s, TQlvDBNavigatorOperation op)
    { NavigatorAfterOperation(s, op); };

    BBanka = CardLookupButton(this, PTop, MainSource(), "BBanka", "Banca", "CODBANK", nullptr, "", "", 4, 64, 200);
    Bsolduri = CardButton(this, PTop, "Bsolduri", "Solduri banci ", 208, 64, 100);
    RNrCont = CardEdit(this, PTop, MainSource(), "RNrCont", "Cont", "NrCont", 4, 92, 200, 40);
    LMoneda = new TLabel(this);
    LMoneda->SetName("LMoneda");
    LMoneda->SetParent(PTop);
    LMoneda->SetCaption("Moneda");
    LMoneda->SetBounds(250, 95, 50, 16);
    RMoneda = CardEdit(this, PTop, MainSource(), "RMoneda", String(), "SimbolMoneda", 300, 92, 50, 0);
    BSold = CardButton(this, PTop, "BSold", "Sold ", 354, 92, 50);
    RSoldCont = CardEdit(this, PTop, MainSource(), "RSoldCont", String(), "SoldCont", 408, 92, 100, 0);
    for (TQlvDBActiveEdit *e : {RNrCont, RMoneda, RSoldCont})
        e->SetReadOnly(true);
    // Placed at the same position as BBanka and hidden at first. QlvDBEditFormCreate shows it in
    // place of the bank controls when DoarPlatiMT103 is set, so the two are alternatives and
    // should not be visible together.
    BMoneda = CardLookupButton(this, PTop, MainSource(), "BMoneda", "Moneda", "CODMONEDA", nullptr, "", "", 4, 64,
                               200);
    BMoneda->SetVisible(false);

    PanelNrDoc = CardPanel(this, PTop, "PanelNrDoc", 410, 2, 330, 58);
    RNrDoc = CardEdit(this, PanelNrDoc, MainSource(), "RNrDoc", "Numar", "NrDoc", 0, 0, 70, 50);
    RData = CardEdit(this, PanelNrDoc, MainSource(), "RData", "din data", "Data", 130, 0, 90, 56);
    BCarnetDoc = CardLookupButton(this, PanelNrDoc, MainSource(), "BCarnetDoc", "Carnet document", "CARNETDOC", nullptr,
                                  "", "", 0, 28, 200);
    CBugetare = CardCheck(this, PanelNrDoc, MainSource(), "CBugetare", "Aprobat", "Aprobat", 210, 28, 100);
    BExport = CardButton(this, PTop, "BExport", "Exporta platile#catre banca", 744, 2, 120, 40);

    PCurs = CardPanel(this, PTop, "PCurs", 520, 64, 220, 26);
    RCurs = CardEdit(this, PCurs, MainSource(), "RCurs", "Curs", "Curs", 0, 0, 90, 40);
    BBanca = CardButton(this, PCurs, "BBanca", "...", 140, 0, 30);
    BBanca->SetHint("Banca pentru preluare curs vanzare");

    PAnaliza = CardPanel(this, PTop, "PAnaliza", 520, 92, 470, 26);
    BAnaliza = CardLookupButton(this, PAnaliza, MainSource(), "BAnaliza", "Proiect analiza", "CODANALIZA", nullptr, "",
                                "", 0, 0, 260);
    QlvDBTouchButton1 = CardButton(this, PAnaliza, "QlvDBTouchButton1", "Vizualizare bugete", 264, 0, 130);
    BArhiva = new TQlvTouchButton(this);
    BArhiva->SetName("BArhiva");
    BArhiva->SetParent(PAnaliza);
    BArhiva->SetBounds(400, 0, 30, 24);
    BArhiva->SetHint("ARHIVA#Documente#atasate");
    LArhiva = new TQlvActiveLabel(this);
    LArhiva->SetName("LArhiva");
    LArhiva->SetParent(PAnaliza);
    LArhiva->SetBounds(432, 4, 30, 16);

    PTotal = CardPanel(this, PTop, "PTotal", 4, 120, 990, 28);
    RTotalAlocat = CardEdit(this, PTotal, MainSource(), "RTotalAlocat", "Total alocat pentru plati",
                            "ValoareDeRepartizat", 0, 0, 110, 150);
    RValoare = CardEdit(this, PTotal, MainSource(), "RValoare", "Total selectat", "Valoare", 270, 0, 110, 90);
    RValoare->SetReadOnly(true);
    QlvDBButton1 = CardButton(this, PTotal, "QlvDBButton1", "-", 480, 0, 30);
    bAddArt = CardButton(this, PTotal, "bAddArt", "+", 514, 0, 30);
    bAddArt->SetVisible(false);
    BPrint = CardButton(this, PTotal, "BPrint", "&Listare", 560, 0, 80);
    bPrintPlanAchiz = CardButton(this, PTotal, "bPrintPlanAchiz", "Listare &Plan achizitii", 644, 0, 150);
    BExtOrd = CardButton(this, PTotal, "BExtOrd", "...", 798, 0, 30);
    BExtOrd->SetHint("Informatii suplimentare comanda");
    ViewTables = CardButton(this, PTotal, "ViewTables", "T", 832, 0, 30);

    // DsPlati feeds two grids, GridPlati and GridInterne, both showing Plati1; the filter set in
    // PCChange decides which lines appear. DsPlati2 and DsPlatiPart each serve a single grid.
    DsPlati = new TQlvDBDataSource(this);
    DsPlati->SetName("DsPlati");
    DsPlati2 = new TQlvDBDataSource(this);
    DsPlati2->SetName("DsPlati2");
    DsPlatiPart = new TQlvDBDataSource(this);
    DsPlatiPart->SetName("DsPlatiPart");

    PJos = CardPanel(this, this, "PJos", 0, 640, 1000, 40);
    PJos->SetAlign(alBottom);
    LJos = new TLabel(this);
    LJos->SetName("LJos");
    LJos->SetParent(PJos);
    LJos->SetBounds(4, 4, 900, 16);
    LJos->SetCaption("Atentie, obligatiile de plata selectate in platile catre furnizor vor putea fi stinse doar prin "
                     "\"Tranzactii Curente Banca\" ");
    RObs = new TMemo(this);
    RObs->SetName("RObs");
    RObs->SetParent(PJos);
    RObs->SetBounds(4, 20, 900, 18);

    PC = new TPageControl(this);
    PC->SetName("PC");
    PC->SetParent(this);
    PC->SetAlign(alClient);
    TabPart = CardPage(this, PC, "TabPart", "1.Centralizator pe parteneri");
    TabDoc = CardPage(this, PC, "TabDoc", "2.Plati catre furnizori");
    tabPers = CardPage(this, PC, "tabPers", "Plati catre angajati");
    TabInterne = CardPage(this, PC, "TabInterne", "Plati interne");

    GridPlatiX = Grila(this, TabPart, "GridPlatiX", DsPlatiPart);
    Coloana(GridPlatiX, "Autonumbering", "Nr.Crt.", true, 40);
    Coloana(GridPlatiX, "Den_Part", "Furnizor", true, 260);
    Coloana(GridPlatiX, "Suma", "Total de plata", false, 110);
    Coloana(GridPlatiX, "Doclegatura", "Documente", true, 70)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Coloana(GridPlatiX, "CodFiscal", String(), true);
    Coloana(GridPlatiX, "SimbolClasa", String(), true);
    BPLusMare = CardButton(this, TabPart, "BPLusMare", "+", 4, 340, 30);
    BMinusMare = CardButton(this, TabPart, "BMinusMare", "-", 38, 340, 30);
    RSubunit = new TRadioGroup(this);
    RSubunit->SetName("RSubunit");
    RSubunit->SetParent(TabPart);
    RSubunit->SetCaption("La afisarea soldurilor de plata catre furnizori vor fi aduse :");
    RSubunit->SetBounds(80, 336, 500, 44);
    RSubunit->Items()->Add("  doar soldurile pentru subunitatatea curenta");
    RSubunit->Items()->Add("  soldurile  tuturor subunitatilor");
    RSubunit->SetItemIndex(0);

    GridPlati = Grila(this, TabDoc, "GridPlati", DsPlati);
    Coloana(GridPlati, "Autonumbering", "Nr.Crt", true, 40);
    Coloana(GridPlati, "DenPart", "Furnizor", true, 200);
    Coloana(GridPlati, "Doc", String(), true, 50);
    Coloana(GridPlati, "NrDoc", String(), true, 60);
    Coloana(GridPlati, "ValDoc", "Val de plata", true);
    Coloana(GridPlati, "Termen", String(), true);
    Coloana(GridPlati, "Valoare", "Suma platita", true);
    Coloana(GridPlati, "CodAnalizaNodx", "Element bugetar", false, 120);
    Coloana(GridPlati, "SoldBuget", "Sold buget", true);
    Coloana(GridPlati, "ContDest", "Cont bancar furnizor", false, 180)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Coloana(GridPlati, "CodSwift", "Cod Swift");
    Coloana(GridPlati, "codbnr", "Cod BNR");
    Coloana(GridPlati, "CodStatisticBNR", "Cod Statistic BNR");
    // The pick list offers the three standard bank charge options. The column itself is shown or
    // hidden by ArataTipComision according to the header currency.
    TQlvDBColumn *comision = Coloana(GridPlati, "TipComision", "Tip comision");
    for (const char *c : {"OUR", "BEN", "SHA"})
        comision->PickList()->Add(c);
    Coloana(GridPlati, "AdresaFurn", "Adresa furnizor", false, 200);
    Coloana(GridPlati, "SplitTVA", String(), true, 40);
    Coloana(GridPlati, "Avans", "Tip linie", true);
    Coloana(GridPlati, "CodFiscal", String(), true);
    Coloana(GridPlati, "SimbolClasa", String(), true);
    BPlusMic = CardButton(this, TabDoc, "BPlusMic", "+", 4, 340, 30);
    BMinusMic = CardButton(this, TabDoc, "BMinusMic", "-", 38, 340, 30);

    gridPlatiPers = Grila(this, tabPers, "gridPlatiPers", DsPlati2);
    Coloana(gridPlatiPers, "Autonumbering", "Nr.Crt", true, 40);
    Coloana(gridPlatiPers, "NrDoc", String());
    Coloana(gridPlatiPers, "Nume", String(), true, 150);
    Coloana(gridPlatiPers, "Prenume", String(), true, 150);
    Coloana(gridPlatiPers, "Valoare", "Suma platita");
    Coloana(gridPlatiPers, "ContDest", "Cont bancar", false, 180);
    Coloana(gridPlatiPers, "CodSwift", "Cod Swift");
    BPlusMic2 = CardButton(this, tabPers, "BPlusMic2", "+", 4, 340, 30);
    BMinusMic2 = CardButton(this, tabPers, "BMinusMic2", "-", 38, 340, 30);

    GridInterne = Grila(this, TabInterne, "GridInterne", DsPlati);
    Coloana(GridInterne, "Autonumbering", "Nr.Crt", true, 40);
    Coloana(GridInterne, "DenPart", "Destinatie plata", true, 220)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Coloana(GridInterne, "CodAnalizaNodX", "Nod analiza", false, 160);
    Coloana(GridInterne, "SoldBuget", "Disponibil", true);
    Coloana(GridInterne, "Valoare", "Suma platita");
    Coloana(GridInterne, "Avans", "Tip linie", true);
    BPlusMic1 = CardButton(this, TabInterne, "BPlusMic1", "+", 4, 340, 30);
    BMinusMic1 = CardButton(this, TabInterne, "BMinusMic1", "-", 38, 340, 30);

    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    PlataObligatii = Meniu(this, PopUpAdd, "PlataObligatii", "Plata obligatii");
    TVADePlata = Meniu(this, PopUpAdd, "TVADePlata", "TVA de plata (SplitTVA)");
    // The tag is the payment kind handed to Avansuri1Click: 1 here, 2 and 3 for the entries of
    // PopupAdd1. Changing a tag changes what the shared handler receives.
    AvansFurnizor = Meniu(this, PopUpAdd, "AvansFurnizor", "Avans furnizor", 1);
    PopupAdd1 = new TPopupMenu(this);
    PopupAdd1->SetName("PopupAdd1");
    AvansDecontare = Meniu(this, PopupAdd1, "AvansDecontare", "Avans decontare", 2);
    DirectPeCont = Meniu(this, PopupAdd1, "DirectPeCont", "Direct pe cont", 3);
    PExportKyriba = new TPopupMenu(this);
    PExportKyriba->SetName("PExportKyriba");
    // The three entries share one handler and differ only in the kind passed to it. They are not
    // kept in members, so their handlers are attached on the spot.
    Meniu(this, PExportKyriba, "Platidomestice1", "Plati domestice")->OnClick = [this](TObject *)
    { Platidomestice1Click(kyrDomestice); };
    Meniu(this, PExportKyriba, "PlatiSEPA1", "Plati SEPA")->OnClick = [this](TObject *)
    { Platidomestice1Click(kyrSEPA); };
    Meniu(this, PExportKyriba, "Platiexterne1", "Plati externe")->OnClick = [this](TObject *)
    { Platidomestice1Click(kyrExterne); };

    // ---- events ----
    BBanka->OnClick = [this](TObject *s) { BBankaClick(s); };
    BBanka->OnComeback = [this](TObject *s) { BBankaComeback(s); };
    Bsolduri->OnClick = [this](TObject *s) { BsolduriClick(s); };
    BSold->OnClick = [this](TObject *s) { BSoldClick(s); };
    BBanca->OnClick = [this](TObject *s) { BBancaClick(s); };
    BExport->OnClick = [this](TObject *s) { BExportClick(s); };
    QlvDBTouchButton1->OnClick = [this](TObject *s) { QlvDBTouchButton1Click(s); };
    BPrint->OnClick = [this](TObject *s) { BPrintClick(s); };
    bPrintPlanAchiz->OnClick = [this](TObject *s) { bPrintPlanAchizClick(s); };
    BExtOrd->OnClick = [this](TObject *s) { BExtOrdClick(s); };
    ViewTables->OnClick = [this](TObject *)
    {
        // The table viewer lives on the stack with no owner, so it is destroyed as soon as the
        // modal dialog closes.
        TFormViewTables v(nullptr);
        v.InitTables(Modul());
        v.ShowModal();
    };
    BPLusMare->OnClick = [this](TObject *s) { BPLusMareClick(s); };
    BMinusMare->OnClick = [this](TObject *s) { BMinusMareClick(s); };
    // Opens a menu using the button's left edge and the line just under its bottom edge. The
    // lambda captures nothing, so the click handlers can hold their own copy after the constructor
    // returns.
    auto meniuLaButon = [](TPopupMenu *m, TControl *b) { m->Popup(b->Left(), b->Top() + b->Height()); };
    BPlusMic->OnClick = [this, meniuLaButon](TObject *) { meniuLaButon(PopUpAdd, BPlusMic); };
    bAddArt->OnClick = [this, meniuLaButon](TObject *) { meniuLaButon(PopUpAdd, bAddArt); };
    BPlusMic1->OnClick = [this, meniuLaButon](TObject *) { meniuLaButon(PopupAdd1, BPlusMic1); };
    // Three minus buttons on different panels run the same removal code; the sender is passed on
    // so the handler can tell them apart.
    for (TQlvGlassButton *b : {BMinusMic, BMinusMic1, QlvDBButton1})
        b->OnClick = [this](TObject *s) { QlvDBButton1Click(s); };
    BPlusMic2->OnClick = [this](TObject *s) { BPlusMic2Click(s); };
    BMinusMic2->OnClick = [this](TObject *s) { BMinusMic2Click(s); };
    PlataObligatii->OnClick = [this](TObject *) { SelectDocPLata(false); };
    TVADePlata->OnClick = [this](TObject *) { SelectDocPLata(true); };
    // m is captured by value because the handler outlives the loop; each entry then reads its own
    // tag at click time.
    for (TMenuItem *m : {AvansFurnizor, AvansDecontare, DirectPeCont})
        m->OnClick = [this, m](TObject *) { Avansuri1Click(int(m->Tag())); };
    RSubunit->OnClick = [this](TObject *s) { RSubunitClick(s); };
    PC->OnChanging = [this](TObject *s, bool &a) { PCChanging(s, a); };
    PC->OnChange = [this](TObject *s) { PCChange(s); };
    GridPlatiX->OnEditButtonClick = [this](TObject *s) { GridPlatiXEditButtonClick(s); };
    GridPlati->OnEditButtonClick = [this](TObject *s) { GridPlatiEditButtonClick(s); };
    GridInterne->OnEditButtonClick = [this](TObject *s) { GridInterneEditButtonClick(s); };
    // The title button handlers are attached by field name rather than by position, so reordering
    // the columns does not move them. ContDest and TipComision share one handler and can be told
    // apart by the sender.
    if (TQlvDBColumn *c = ColoanaPlati(GridPlati, "ContDest"))
        c->OnTitleButtonClick = [this](TObject *s) { GridPlatiColumns7TitleButtonClick(s); };
    if (TQlvDBColumn *c = ColoanaPlati(GridPlati, "AdresaFurn"))
        c->OnTitleButtonClick = [this](TObject *s) { GridPlatiColumns8TitleButtonClick(s); };
    if (TQlvDBColumn *c = ColoanaPlati(GridPlati, "TipComision"))
        c->OnTitleButtonClick = [this](TObject *s) { GridPlatiColumns7TitleButtonClick(s); };
    for (TQlvDBGrid *g : {GridPlati, GridInterne})
    {
        g->OnKeyPress = [this, g](TObject *, char16_t &k) { GridPlatiKeyPress(g, k); };
        g->OnDblClick = [this](TObject *s) { GridPlatiDblClick(s); };
        // The grid is captured so that one body serves both line grids, each colouring from its
        // own data source. CuloareLinie decides the colours, and its false result leaves the cell
        // as the grid prepared it.
        g->OnDrawACell = [this, g](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t State, bool &)
        {
            // State is a bit set, so the enum value is shifted into a mask. Selected cells keep
            // the grid's selection colours; otherwise the line colours would hide which row is
            // current.
            if (State & (1u << gdSelected))
                return;
            TColor fond = 0, text = 0;
            if (CuloareLinie(g->DataSource() ? g->DataSource()->DataSet() : nullptr, fond, text))
            {
                c->Brush()->SetColor(fond);
                c->Font()->SetColor(text);
            }
        };
    }
    // Colours only the documents column. The name is compared without regard to case, since the
    // column was created as Doclegatura. The font style is written in both cases, so bold from one
    // row is not carried over to the next one.
    GridPlatiX->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *Col, uint32_t, bool &)
    {
        if (!Col || !SameText(Col->FieldName(), "DOCLEGATURA") || !Modul())
            return;
        TColor text = 0;
        bool bold = false;
        CuloareDocLegatura(Modul()->PlatiPart->Fields(fPLATIPART_Doclegatura)->AsString(), text, bold);
        c->Font()->SetColor(text);
        c->Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
    };
    DsPlati->SetOnRecordChanged([this](TObject *s) { DsPlatiRecordChanged(s); });
    DsPlati->SetOnDataChange([this](TObject *s, TField *f) { DsPlatiDataChange(s, f); });
    DsPlatiPart->SetOnDataChange([this](TObject *s, TField *f) { DsPlatiPartDataChange(s, f); });
    MainSource()->SetOnRecordChanged([this](TObject *s) { BaseDSRecordChanged(s); });
    MainSource()->SetOnDataChange([this](TObject *s, TField *f) { BaseDSDataChange(s, f); });
    OnResize = [this](TObject *s) { QlvDBEditFormResize(s); };
    // The lookups must exist before the datasets are attached below, because the first record may
    // already make the bound controls look for their display text.
    CreeazaConexiuni();
    if (PlatiDB)
    {
        MainSource()->SetDataSet(PlatiDB->PlatiTable);
        QlvDBEditFormCreate(this);
    }
}

// PlatiDB is not owned by the form, so the scroll handler that captured this is removed first;
// left in place, it would call into a destroyed window. The account validator goes next, then the
// sources are detached from the module's datasets. EPlati is cleared only if it still points to
// this instance, so a newer window keeps its registration.
TEPlati::~TEPlati()
{
    if (PlatiDB)
        PlatiDB->PlatiPart->AfterScroll = nullptr;
    ValidareCont.reset();
    for (TQlvDBDataSource *d : {DsPlati, DsPlati2, DsPlatiPart})
        d->SetDataSet(nullptr);
    MainSource()->SetDataSet(nullptr);
    if (EPlati == this)
        EPlati = nullptr;
}

// Creates one connection object per lookup, then binds the buttons and the analysis node columns
// to them. Each lookup receives the module's global, a factory, the main connection, a function
// choosing the view and, for some, a function creating the catalogue form. The connection and
// views are supplied as lambdas, so they are read when called and not while the window is being
// built.
void TEPlati::CreeazaConexiuni()
{
    auto principala = [] { return static_cast<TConnection *>(Qlv32_MainSQLConnection); };
    DCBank = new TCardLookup<TDBNBanci>(
        this, "DCBank", DBNBanci, &TDBNBanci::Make, principala,
        [this](TDBNBanci *m) { return Ordonantare() ? m->ViewMicBanciCase : m->ViewMicBanci; },
        [](TComponent *o) -> TComponent * { return new TFrmNBanci(o); });
    DCBankCont = new TCardLookup<TDBNBankCont>(
        this, "DCBankCont", DBNBankCont, &TDBNBankCont::Make, principala,
        [](TDBNBankCont *m) { return m->ViewMicConturiBanka; },
        [](TComponent *o) -> TComponent * { return new TFrmBankCont(o); });
    // Uses the same bank account module as DCBankCont but another view, the one with balances.
    // BsolduriClick closes and reopens this view, which does not touch the one used to choose an
    // account.
    auto *solduri = new TCardLookup<TDBNBankCont>(
        this, "DCBankSOld", DBNBankCont, &TDBNBankCont::Make, principala,
        [](TDBNBankCont *m) { return m->ViewMicSolduriBanci; },
        [](TComponent *o) -> TComponent * { return new TFrmBankCont(o); });
    DCBankSOld = solduri;
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, principala, [](TDBMonede *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    DCAnaliza = new TCardLookup<TAnalizaDB>(
        this, "DCAnaliza", AnalizaDB, &TAnalizaDB::Make, principala, [](TAnalizaDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmAnaliza(o); });
    DCAnalizaNod = new TCardLookup<TAnalizaDB>(
        this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, principala,
        [](TAnalizaDB *m)
        {
            // A configuration constant equal to 1 selects the extended node view. When KConst is
            // absent the short-circuit gives the plain view.
            return KConst && KConst->GetConstObj("DenNodCompleta", true)->AsInteger() == 1 ? m->ViewAnalizaNodExt
                                                                                             : m->ViewAnalizaNod;
        });
    DCPart = new TCardLookup<TDBPart>(this, "DCPart", DBPart, &TDBPart::Make, principala,
                                      [](TDBPart *m) { return m->VSoldDePlata; });
    DcPartAvans = new TCardLookup<TDBPart>(this, "DcPartAvans", DBPart, &TDBPart::Make, principala,
                                           [](TDBPart *m) { return m->ViewMic; });
    DCPers = new TCardLookup<TDBPers>(this, "DCPers", DBPers, &TDBPers::Make, principala,
                                      [](TDBPers *m) { return m->ViewMic; });
    auto *cont = new TCardLookup<TDBNCont>(this, "DCCont", DBNCont, &TDBNCont::Make, principala,
                                           [](TDBNCont *m) { return m->ViewMic; });
    // The validator works over the account view, so it can be built only after that lookup has
    // connected. Until then ValidareCont is empty and code using it has to allow for that. A later
    // connection replaces the previous validator.
    cont->DupaConectare = [this](TDataSet *v) { ValidareCont = std::make_unique<TValidareCont>(v); };
    DCCont = cont;
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    // The notebook view belongs to CarnetDoc and may not exist yet, so it is looked up at connect
    // time. Sharing is skipped when the same dataset is already attached; if there is no
    // CarnetDoc, a null dataset replaces whatever was shared.
    DCCarnetDoc->OnConnect = [this](TObject *)
    {
        TDataSet *v = PlatiDB && PlatiDB->CarnetDoc ? PlatiDB->CarnetDoc->ViewCarnet() : nullptr;
        if (DCCarnetDoc->DataSet() != v)
            DCCarnetDoc->ShareDataSet(v);
    };
    // Small local table pairing each lookup button with its connection, key field and display
    // field, so a new lookup needs only one more row.
    struct Cautare
    {
        TQlvDBLookup *Buton;
        TQlvDBDataConnection *DC;
        const char *Cheie, *Afisare;
    } const cautari[] = {{BBanka, DCBank, "CODBANK", "DENUMIRE"},
                         {BMoneda, DCMonede, "CODMONEDA", "DEN_MONEDA"},
                         {BCarnetDoc, DCCarnetDoc, "CODCARNET", "DENUMIRE"},
                         {BAnaliza, DCAnaliza, "CODANALIZA", "DEN_ANALIZA"}};
    for (const Cautare &c : cautari)
    {
        c.Buton->SetLookupSource(c.DC);
        c.Buton->SetLookupField(c.Cheie);
        c.Buton->SetLookupDisplay(c.Afisare);
    }
    // Applies the same node lookup to both line grids. cbsLookupOnly is set together with the
    // source, key and display field, so the column stores CODANALIZANOD while the user sees
    // DENUMIRE.
    for (TQlvDBGrid *g : {GridPlati, GridInterne})
        for (const char *f : {"CodAnalizaNodX"})
            if (TQlvDBColumn *x = ColoanaPlati(g, f))
            {
                x->SetQlvButtonStyle(cbsLookupOnly);
                x->SetLookupSource(DCAnalizaNod);
                x->SetLookupField("CODANALIZANOD");
                x->SetLookupDisplay("DENUMIRE");
            }
}

TPlatiDB *TEPlati::Modul() const { return PlatiDB; }
// Access to the header goes through here; the result is null while no module is loaded, and a
// non-null dataset may still be closed, so callers that can run early check both.
TDataSet *TEPlati::Antet() const { return PlatiDB ? PlatiDB->PlatiTable : nullptr; }

// True only when the header is open and being edited or inserted. Code that must not start an edit
// by itself, such as InitCurs and OnChooseContSoldBanci, relies on it.
bool TEPlati::Editare() const
{
    TDataSet *h = Antet();
    return h && h->Active() && (h->State() == dsEdit || h->State() == dsInsert);
}

// Type 105 is tested here alone, so the tabs, exchange rate panel, bank view and hidden columns
// all follow the same rule. Without a module the answer is false.
bool TEPlati::Ordonantare() const { return PlatiDB && PlatiDB->TipDoc() == 105; }

// Attaches the module's datasets and applies the settings read at opening. PlatiDB is dereferenced
// without a test, so it must exist; the constructor calls this only in that case.
void TEPlati::QlvDBEditFormCreate(TObject *)
{
    DsPlati->SetDataSet(PlatiDB->Plati1);
    DsPlati2->SetDataSet(PlatiDB->Plati2);
    DsPlatiPart->SetDataSet(PlatiDB->PlatiPart);
    const String filtru = Trim(ReadDefaultValue("PLATIPART", "FILTRU_SUBUNIT", IniFile));
    int32_t item = 0;
    // Only 0 and 1 are accepted from the saved text, matching the two radio entries. A stored
    // \"1\" selects all subunits, while \"7\" or \"abc\" falls back to 0, the current subunit.
    RSubunit->SetItemIndex(TryStrToInt(filtru, item) && (item == 0 || item == 1) ? item : 0);
    PlatiDB->PlatiPart->AfterScroll = [this](TDataSet *d) { PlatiPartAfterScroll(d); };
    // The flag is kept in the module, where code outside this window can read it too. When set,
    // the document is identified by currency instead of by bank account, so BMoneda takes the
    // place of the account controls.
    PlatiDB->DoarPlatiMT103 = KConst && KConst->GetConstObj("DoarPlatiMT103", true)->AsInteger() == 1;
    if (PlatiDB->DoarPlatiMT103)
    {
        BMoneda->SetVisible(true);
        for (TControl *c : std::initializer_list<TControl *>{BBanka, RNrCont, RMoneda, BSold, RSoldCont, LMoneda})
            c->SetVisible(false);
    }
    ArataTipComision();
}

// The commission type is shown only for a non-zero currency code, 0 being the local currency. It
// runs again whenever the header record or its currency changes, since the column would otherwise
// keep the state of the previous document.
void TEPlati::ArataTipComision()
{
    TDataSet *h = Antet();
    if (TQlvDBColumn *c = ColoanaPlati(GridPlati, "TipComision"))
        c->SetVisible(h && h->Active() && h->Fields(fPLATI_CodMoneda)->AsLargeInt() != 0);
}

void TEPlati::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow(this);
}

// Adapts the window to the document type on showing. Here ordin means any type other than 105:
// such documents get the export button and the notes panel, while type 105 gets the analysis
// panel, the rate and the internal payments tab. InitCurs comes after these settings because it
// refines the visibility of PCurs according to the currency.
void TEPlati::QlvDBEditFormShow(TObject *)
{
    const bool ordin = !Ordonantare();
    BExport->SetVisible(ordin);
    PJos->SetVisible(ordin);
    PAnaliza->SetVisible(!ordin);
    if (ordin)
    {
        if (TQlvDBColumn *c = ColoanaPlati(GridPlati, "SoldBuget"))
            c->SetVisible(false);
        bPrintPlanAchiz->SetVisible(false);
        PCurs->SetVisible(false);
    }
    else
    {
        // These columns describe a bank transfer and are hidden for type 105. ArataTipComision
        // must therefore not be called for that type afterwards, or TipComision would come back;
        // the event handlers check for TipDoc 0 first.
        for (const char *f : {"ContDest", "CodSwift", "codbnr", "CodStatisticBNR", "TipComision", "AdresaFurn"})
            if (TQlvDBColumn *c = ColoanaPlati(GridPlati, f))
                c->SetVisible(false);
        RData->SetEnabled(AccesGranted("MODIFDATAORDONANTARE"));
        PCurs->SetVisible(true);
    }
    const int32_t tip = PlatiDB->TipDoc();
    // The Kyriba export title wins over the document name. The type is an index into QlvMachete,
    // so it is checked against 0 and NrMachete, and a type outside that range gives an empty
    // caption.
    SetCaption(PlatiDB->ExportBRDKyriba ? String("Export plati furnizori catre platforma Kyriba")
               : tip >= 0 && tip < NrMachete ? QlvMachete[tip].NumeExt
                                             : String());
    // The configuration key includes the document type, so the same grid can keep a separate
    // layout for each type.
    for (TQlvDBGrid *g : {GridPlatiX, GridPlati})
        g->InitConfig(Name(), IntToStr(int64_t(tip)), String());
    PC->SetActivePage(TabPart);
    tabPers->SetEnabled(PlatiDB->ExportBRDKyriba);
    TabInterne->SetTabVisible(!ordin);
    AfterMasterTableRecordChanged();
    InitCurs();
    CBugetare->SetEnabled(AccesGranted("EXPORTMT103APROB"));
    TDataSet *h = Antet();
    // Document status and archive controls are initialised only for type 105 and need an open
    // header, because the subunit and payment code are read from it.
    if (!ordin && PlatiDB->DocStatus && h->Active())
        PlatiDB->DocStatus->InitControls(this, BArhiva, nullptr, LArhiva, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, h->Fields(fPLATI_Subunitatea)->AsLargeInt(),
                                         h->Fields(fPLATI_CodPlata)->AsLargeInt(), nullptr);
    if (PlatiDB->PlatiPart->Active())
        PlatiDB->PlatiPart->First();
    QlvDBEditFormResize(this);
}

// Centres the number panel and keeps the export button right beside it. With PTop 1000 wide and
// the panel 330, the panel starts at 335 and the button at 335 + 330 + 4 = 669. In a window
// narrower than the panel the left edge stops at 0.
void TEPlati::QlvDBEditFormResize(TObject *)
{
    PanelNrDoc->SetLeft(std::max(0, (PTop->Width() - PanelNrDoc->Width()) / 2));
    BExport->SetLeft(PanelNrDoc->Left() + PanelNrDoc->Width() + 4);
    for (TQlvDBGrid *g : {GridPlati, GridPlatiX})
        g->ExpandToGridWidth();
}

// Remembers the page being left, because by the time PCChange runs ActivePage is already the new
// one.
void TEPlati::PCChanging(TObject *, bool &) { OldTab = PC->ActivePage(); }

// Sends the user back from the employees tab unless the Kyriba export is active. Otherwise it
// posts the current line and filters Plati1 for the two tabs that share it: Avans 0 or 1 belongs
// to TabDoc, 2 or 3 to TabInterne. The other tabs leave the filter as it was, so code that must
// see every line has to switch filtering off.
void TEPlati::PCChange(TObject *)
{
    if (PC->ActivePage() == tabPers && !PlatiDB->ExportBRDKyriba && OldTab)
    {
        PC->SetActivePage(OldTab);
        return;
    }
    TDataSet *l = PlatiDB->Plati1;
    // The line is posted before the filter changes, so an unfinished edit is not caught by a
    // filter that no longer admits its record.
    EsteEditat(l);
    if (PC->ActivePage() == TabDoc || PC->ActivePage() == TabInterne)
    {
        l->SetFilter(PC->ActivePage() == TabDoc ? "Avans < 2" : "Avans > 1");
        l->SetFiltered(true);
    }
}

void TEPlati::BaseDSRecordChanged(TObject *)
{
    CheckSumeAlocate();
    if (PlatiDB && PlatiDB->CarnetDoc)
        PlatiDB->CarnetDoc->RecordChange();
}

// Field is null when the notification concerns the whole record and not one field; those calls are
// ignored. The amounts are checked for every document type, but the number and currency reactions
// apply only to TipDoc 0.
void TEPlati::BaseDSDataChange(TObject *, TField *Field)
{
    if (!Field || !PlatiDB)
        return;
    CheckSumeAlocate();
    TDataSet *h = Antet();
    if (h->Fields(fPLATI_TipDoc)->AsLargeInt() != 0)
        return;
    if (Field == h->Fields(fPLATI_NrDoc) && PlatiDB->CarnetDoc)
        PlatiDB->CarnetDoc->TryChangeNrDoc();
    else if (Field == h->Fields(fPLATI_CodMoneda))
        ArataTipComision();
}

// Cancel, append and moving to the next or previous record can all put another header on screen,
// so the values derived from it are refreshed. The colour check runs after every operation. The
// commission column is touched only for TipDoc 0, so it stays hidden for type 105.
void TEPlati::NavigatorAfterOperation(TComponent *, TQlvDBNavigatorOperation Op)
{
    if (Op == nopCancel || Op == nopAppend || Op == nopNext || Op == nopPrev)
        AfterMasterTableRecordChanged();
    CheckSumeAlocate();
    TDataSet *h = Antet();
    if (h && h->Active() && h->Fields(fPLATI_TipDoc)->AsLargeInt() == 0)
        ArataTipComision();
}

// Passes the header's subunit to the document notebook, so numbering follows the record on screen.
// Callers must have PlatiDB loaded; a closed header skips the assignment.
void TEPlati::AfterMasterTableRecordChanged()
{
    TDataSet *h = Antet();
    if (PlatiDB->CarnetDoc && h->Active())
        PlatiDB->CarnetDoc->SubunitateDocument = int32_t(h->Fields(fPLATI_Subunitatea)->AsLargeInt());
    BExtOrd->SetVisible(Ordonantare());
}

// Recomputes the header total from the partner sums, so PlatiPart must already be up to date when
// this is called. Both datasets are posted first so that a sum still being typed is counted. As a
// side effect the header is left in edit state.
void TEPlati::CalculeazaTotal()
{
    EsteEditat(PlatiDB->Plati1);
    EsteEditat(PlatiDB->PlatiPart);
    THourGlass ceas;
    // Walking a clone leaves the user's position in the grid unchanged, and removing the filter on
    // it counts every partner, including those the grid may be hiding.
    TMemTable *c = PlatiDB->PlatiPart->Clone();
    c->SetFiltered(false);
    // in cents: the header's total is the exact sum of the amounts
    int64_t centi = 0;
    // Each sum is rounded to whole cents before adding. For 0.29 the product is
    // 28.999999999999996, which llround turns into 29 where truncation would give 28. Sums of
    // 10.10 and 20.20 become 1010 + 2020 = 3030 and are written as 30.30.
    for (c->First(); !c->Eof(); c->Next())
        centi += std::llround(c->Fields(fPLATIPART_Suma)->AsFloat() * 100);
    TDataSet *h = Antet();
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fPLATI_Valoare)->SetAsFloat(double(centi) / 100);
}

// Warns by colour when more is selected than was allocated; nothing is blocked. An allocation of 0
// means no limit was entered. With 1000 allocated, a total of 1200 turns the field red, while
// exactly 1000 keeps it grey.
void TEPlati::CheckSumeAlocate()
{
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    const double alocat = h->Fields(fPLATI_ValoareDeRepartizat)->AsFloat();
    const bool rosu = alocat != 0 && alocat < h->Fields(fPLATI_Valoare)->AsFloat();
    RTotalAlocat->SetColor(rosu ? RGB(0xFF, 0, 0) : RGB(0xB6, 0xB6, 0xB6));
    RTotalAlocat->Font()->SetColor(rosu ? clWhite : clBlack);
}

// Reads the balance of the header's account for the working month. It depends on CodBankCont and
// CodMoneda already being in the header: the first selects the row and the second decides between
// the currency and lei balance. No account or no matching row gives 0.
double TEPlati::GetSoldCont()
{
    TDataSet *h = Antet();
    const int64_t cont = h->Fields(fPLATI_CodBankCont)->AsLargeInt();
    if (cont == 0)
        return 0;
    const TAnLuna l = fg_AnLuna_Lucru();
    SetLunaTemp(l.An, l.Luna);
    // January has to step back into the previous year: 2024/1 gives 2023/12, while 2024/3 gives
    // 2024/2. Both months are set before the query is opened.
    const TAnLuna p = l.Luna == 1 ? TAnLuna{l.An - 1, 12} : TAnLuna{l.An, l.Luna - 1};
    SetLunaPrecedenta(p.An, p.Luna);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM <OWNER>.V_SOLDURIBANCILUNA WHERE CODBANKCONT = " + IntToStr(cont));
    q.Open();
    if (q.IsEmpty())
        return 0;
    return q.FieldByName(h->Fields(fPLATI_CodMoneda)->AsLargeInt() != 0 ? "SoldValuta" : "SoldLei")->AsFloat();
}

// The balance is read before the header is put in edit, so an exception from the query leaves the
// document untouched.
void TEPlati::BSoldClick(TObject *)
{
    TDataSet *h = Antet();
    const double sold = GetSoldCont();
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fPLATI_SoldCont)->SetAsFloat(sold);
}

// Applies to type 105 only. The rate panel is shown for a foreign currency; for the local one it
// is hidden and the rate becomes 1, but only if the header is already in edit, so just viewing a
// document does not modify it. A positive analysis code is also copied to EXPERT_CodAnaliza.
void TEPlati::InitCurs()
{
    if (!Ordonantare())
        return;
    TDataSet *h = Antet();
    if (!h || !h->Active())
        return;
    PCurs->SetVisible(h->Fields(fPLATI_CodMoneda)->AsLargeInt() > 0);
    if (h->Fields(fPLATI_CodAnaliza)->AsLargeInt() > 0)
        EXPERT_CodAnaliza = h->Fields(fPLATI_CodAnaliza)->AsLargeInt();
    if (Editare() && h->Fields(fPLATI_CodMoneda)->AsLargeInt() == 0)
        h->Fields(fPLATI_Curs)->SetAsFloat(1);
}

// Fetches the rate for the document's date and currency from the bank set in the BancaCursTrezor
// constant. Without a date there is nothing to look up and the header is not touched. When no bank
// is configured the rate is written as 0.
void TEPlati::BBancaClick(TObject *)
{
    TDataSet *h = Antet();
    if (h->Fields(fPLATI_Data)->IsNull())
        return;
    const int32_t banca = KConst ? KConst->GetConstObj("BancaCursTrezor", true)->AsInteger() : 0;
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fPLATI_Curs)->SetAsFloat(
        banca != 0 ? GetCursMoneda(int32_t(h->Fields(fPLATI_CodMoneda)->AsLargeInt()), banca,
                                   FormatDateTime("dd.mm.yyyy", h->Fields(fPLATI_Data)->AsDateTime()))
                   : 0.0);
}

// Decides whether the document may move to an account in the given currency. The same currency or
// a document without lines passes at once. A line with Stinsa 1 refuses the change with a message.
// Otherwise the lines and partner sums are deleted, as they were chosen in the old currency, so a
// true result may mean an emptied selection. It compares with the header, so call it before
// writing the new currency there.
bool TEPlati::SelectieValida(int64_t CodMoneda)
{
    TDataSet *h = Antet();
    if (CodMoneda == h->Fields(fPLATI_CodMoneda)->AsLargeInt())
        return true;
    // The check runs on an unfiltered clone, since a settled line may sit on the tab currently
    // filtered out and must still prevent the change.
    TMemTable *l = PlatiDB->Plati1->Clone();
    l->SetFiltered(false);
    if (l->IsEmpty())
        return true;
    for (l->First(); !l->Eof(); l->Next())
        if (l->Fields(fPLATI1_Stinsa)->AsLargeInt() == 1)
        {
            MultiLangMsgDlg("Documentul curent contine plati deja efectuate.#Nu poti schimba contul intr-un altul cu "
                            "o moneda diferita",
                            String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    // Runs only after the whole set has been checked, so a refusal never leaves the lines partly
    // deleted. Filtering is switched off so that lines of both tabs are removed, and each pass
    // deletes the first record until none is left.
    for (TDataSet *d : std::initializer_list<TDataSet *>{PlatiDB->Plati1, PlatiDB->PlatiPart})
    {
        EsteEditat(d);
        d->SetFiltered(false);
        while (!d->IsEmpty())
        {
            d->First();
            d->Delete();
        }
    }
    // With PlatiPart empty this brings the header total to 0 and leaves the header in edit.
    CalculeazaTotal();
    return true;
}

// Keeps the bank from before the lookup opens, because the bound button may overwrite CodBank.
// BBankaComeback puts it back if no account is taken.
void TEPlati::BBankaClick(TObject *) { OldCodBank = int32_t(Antet()->Fields(fPLATI_CodBank)->AsLargeInt()); }

// A bank alone is not enough, so choosing one leads on to choosing an account in it. The bank code
// is sent to the server and the lookups are connected before the account dialog is shown.
void TEPlati::BBankaComeback(TObject *)
{
    TDataSet *h = Antet();
    const int32_t banca = int32_t(BBanka->KeyValue());
    SetCodBancaOnServer(banca);
    DCBank->EnsureConnected();
    DCBankCont->EnsureConnected();
    TSelectContBanca alegere(DCBank->DataSet(), DCBankCont->DataSet(), BBanka);
    alegere.SetCodBanca(banca);
    // The short-circuit matters: PreiaContBanca runs only after an account was chosen. A cancelled
    // dialog and a refused currency change end the same way, with the old bank restored, so the
    // bank and the account in the header continue to match.
    if (!alegere.DoSelectCont() ||
        !PreiaContBanca(banca, alegere.ContBanca, alegere.NrCont, alegere.CodMoneda, alegere.SimbolMoneda))
    {
        if (h->State() == dsEdit || h->State() == dsInsert)
            h->Fields(fPLATI_CodBank)->SetAsLargeInt(OldCodBank);
    }
}

// Copies the chosen account into the header and returns false, with nothing written, when
// SelectieValida refuses the currency. It is the step that makes bank, account, currency and
// balance change together.
bool TEPlati::PreiaContBanca(int32_t CodBank, int32_t CodBankCont, const String &NrCont, int32_t CodMoneda,
                             const String &SimbolMoneda)
{
    if (!SelectieValida(CodMoneda))
        return false;
    TDataSet *h = Antet();
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    h->Fields(fPLATI_CodBank)->SetAsLargeInt(CodBank);
    h->Fields(fPLATI_NrCont)->SetAsString(NrCont);
    h->Fields(fPLATI_CodBankCont)->SetAsLargeInt(CodBankCont);
    h->Fields(fPLATI_CodMoneda)->SetAsLargeInt(CodMoneda);
    h->Fields(fPLATI_SimbolMoneda)->SetAsString(SimbolMoneda);
    // Must follow the account and currency assignments, because GetSoldCont reads both from the
    // header; earlier it would return the old account's balance. InitCurs comes after the currency
    // for the same reason.
    h->Fields(fPLATI_SoldCont)->SetAsFloat(GetSoldCont());
    InitCurs();
    return true;
}

// Shows the list of account balances under the button. The working and previous month are set
// before the view is reopened, and the reopening makes it query again instead of showing rows from
// an earlier month.
void TEPlati::BsolduriClick(TObject *)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    SetLunaTemp(l.An, l.Luna);
    const TAnLuna p = l.Luna == 1 ? TAnLuna{l.An - 1, 12} : TAnLuna{l.An, l.Luna - 1};
    SetLunaPrecedenta(p.An, p.Luna);
    if (!DCBankSOld->EnsureConnected())
        return;
    TDataSet *v = DCBankSOld->DataSet();
    v->Close();
    v->Open();
    if (TQlvDBDataViewProps *props = DCBankSOld->Props())
    {
        // The choice handler is attached on every opening, just before the search list appears.
        // The character 13 is the Enter key, passed as if the user had started the search from the
        // keyboard.
        props->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { OnChooseContSoldBanci(k, d, c); };
        QChar key(13);
        props->ShowSearch(key, Bsolduri, -1, -1, -1);
    }
}

// Takes the account from the balance list into the header. CanChoose is set to true first, so the
// list accepts the choice even when nothing is copied: outside edit mode, on an empty list or when
// SelectieValida refuses the currency. Unlike PreiaContBanca it never starts an edit, so the list
// can also be used just for viewing.
void TEPlati::OnChooseContSoldBanci(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = true;
    if (!Editare() || !DataSet || DataSet->IsEmpty())
        return;
    if (!SelectieValida(DataSet->FieldByName("CodMoneda")->AsLargeInt()))
        return;
    TDataSet *h = Antet();
    h->Fields(fPLATI_CodBank)->SetAsLargeInt(DataSet->FieldByName("CodBank")->AsLargeInt());
    h->Fields(fPLATI_NrCont)->SetAsString(DataSet->FieldByName("NrCont")->AsString());
    h->Fields(fPLATI_CodBankCont)->SetAsLargeInt(DataSet->FieldByName("CodBankCont")->AsLargeInt());
    h->Fields(fPLATI_CodMoneda)->SetAsLargeInt(DataSet->FieldByName("CodMoneda")->AsLargeInt());
    h->Fields(fPLATI_SimbolMoneda)->SetAsString(DataSet->FieldByName("Moneda")->AsString());
    h->Fields(fPLATI_SoldCont)->SetAsFloat(DataSet->FieldByName("SoldLei")->AsFloat());
}

// Returning to the current subunit removes lines of other subunits already in the document;
// switching to all subunits removes nothing. The choice is saved afterwards and read back by
// QlvDBEditFormCreate the next time.
void TEPlati::RSubunitClick(TObject *)
{
    if (RSubunit->ItemIndex() == 0)
        CurataDocumenteAlteSubunit();
    WriteDefaultValue("PLATIPART", "FILTRU_SUBUNIT", IntToStr(int64_t(RSubunit->ItemIndex())), IniFile);
}

// Deletes the lines that do not belong to the current subunit, then brings partner sums and total
// back in line with what remains.
void TEPlati::CurataDocumenteAlteSubunit()
{
    THourGlass ceas;
    int64_t sub = g_Subunitate();
    // Subunit 1 is replaced by 2 for the comparison, so when working in subunit 1 the lines kept
    // are those marked 2.
    if (sub == 1)
        sub = 2;
    TDataSet *l = PlatiDB->Plati1;
    EsteEditat(l);
    // Filtering is switched off so that lines on the other tab are examined as well, and not just
    // those visible now.
    l->SetFiltered(false);
    l->First();
    // After Delete the cursor already stands on the following record, so Next is called only when
    // a line is kept. Advancing in both cases would skip the line after each deleted one.
    while (!l->Eof())
        if (l->Fields(fPLATI1_Subunitatea)->AsLargeInt() != sub)
            l->Delete();
        else
            l->Next();
    // The partner sums come first because CalculeazaTotal adds up PlatiPart and not the lines.
    RefaPlatiPart();
    CalculeazaTotal();
}

// Chooses the colours of a line and returns false when the default ones should stay, in which case
// Fond and Text are not written. The obligation being analysed takes precedence over the settled
// state, so a settled line that is also the analysed one appears red. A CodObligAnalizat of 0
// means none is being analysed, which keeps lines with a zero code from matching.
bool TEPlati::CuloareLinie(TDataSet *Linie, TColor &Fond, TColor &Text) const
{
    if (!Linie || !Linie->Active() || Linie->IsEmpty())
        return false;
    if (PlatiDB && PlatiDB->CodObligAnalizat != 0 &&
        Linie->Fields(fPLATI1_CodObligPIF)->AsLargeInt() == PlatiDB->CodObligAnalizat)
    {
        Fond = RGB(0xF9, 0x44, 0x44);
        Text = clWhite;
        return true;
    }
    if (Linie->Fields(fPLATI1_Stinsa)->AsLargeInt() == 1)
    {
        Fond = RGB(0xDD, 0xD8, 0xB7);
        Text = clBlack;
        return true;
    }
    return false;
}

// Finds the class symbol of a partner by joining it to its class. A partner that does not exist or
// has no matching class gives an empty string. Each call runs its own query, which is worth
// remembering before using it inside a loop over many lines.
String TEPlati::GetSimbolClasaPart(int64_t CodPart)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT SIMBOL FROM <OWNER>.NCLASEP CL, <OWNER>.NPART P WHERE P.CODPART = " + IntToStr(CodPart) +
                 " AND CL.CODCLASEP = P.CODCLASA");
    q.Open();
    return q.IsEmpty() ? String() : q.Fields(0)->AsString();
}

// Registers a factory under the class name, so the window can be created by name without its
// caller including this class. It has to run before the first such request; the owner given to the
// factory becomes the form's owner.
void InregistreazaEPlati()
{
    RegisterEditFormClass("TEPlati", [](TComponent *o) -> TComponent * { return new TEPlati(o); });
}
