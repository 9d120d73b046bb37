// The statement definition form: its layout and life cycle, columns, lines, correlations, budgets and function
// cells.
#include "accounting/charts/SitFinFrm.h"

#include "accounting/charts/ExprContabilaFrm.h"
#include "accounting/charts/NSitFinDB.h"
#include "accounting/charts/RelatieFrm.h"
#include "accounting/charts/SitFinExpr.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/Preturi.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// The position in the list is the code stored in TOTAL, so the order cannot change without
// changing the meaning of stored lines. CereTipLinie relies on the same order and offers the last
// two only for statements with TIP 1.
const char *const TipuriLinie[] = {"Corelatie lei",
                                   "Total",
                                   "Introdusa",
                                   "Corelatie valuta",
                                   "Corelatie lei prin curs mediu perioada",
                                   "Corelatie lei prin curs final perioada"};

// Position plus one is the month number. The budget grid fills its list from these texts and turns
// a chosen one back into a number by comparing against them, so a changed text changes both
// directions together.
const char *const LuniScurte[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                  "Iul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Every known type except 1, the total, and 2, the typed value. Changing between two of these
// types keeps the line's expression.
bool EsteCorelatie(int Tip)
{
    return Tip == 0 || Tip == 3 || Tip == 4 || Tip == 5;
}

void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

bool Evalueaza(const String &Text)
{
    double v = 0;
    return EvalMathExpr(Text, v);
}

// One field is written and the row is posted at once, along with whatever else was still being
// edited in it. The field's validation and change handlers run during the call.
void Seteaza(TDataSet *t, const char *Camp, const Variant &v)
{
    TryToEdit(t);
    t->FieldByName(Camp)->SetValue(v);
    t->Post();
}

// A filter on a second cursor, taken off again whatever happens.
struct TFiltru
{
    TDataSet *t;
    TFiltru(TDataSet *d, const String &Text) : t(d)
    {
        // The filter is meant for a clone, so the rows shown in the grid do not change. Leaving
        // the block takes it off, also when an exception ends the block.
        t->SetFilter(Text);
        t->SetFiltered(true);
    }
    ~TFiltru()
    {
        t->SetFiltered(false);
        t->SetFilter(String());
    }
};

TQlvGlassButton *Buton(TFrmSitFin *f, TWinControl *p, const char *Name, const String &Caption, int L, int T,
                       int W = 30, bool DupaStare = true)
{
    // the add and delete buttons work while the statement is edited
    TQlvGlassButton *b = nullptr;
    if (DupaStare)
    {
        auto *d = new TQlvDBGlassButton(f);
        d->SetDataSource(f->MainSource());
        b = d;
    }
    else
        b = new TQlvGlassButton(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 26);
    return b;
}

TLabel *Eticheta(TFrmSitFin *f, TWinControl *p, const String &Caption, int L, int T)
{
    auto *l = new TLabel(f);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T, 300, 16);
    return l;
}

TMenuItem *Meniu(TFrmSitFin *f, TPopupMenu *m, const char *Name, const String &Caption, std::function<void()> Click)
{
    auto *i = new TMenuItem(f);
    i->SetName(Name);
    i->SetCaption(Caption);
    // The separator passes no action, so the handler is set only when there is one to call.
    if (Click)
        i->OnClick = [Click](TObject *) { Click(); };
    m->Items()->Add(i);
    return i;
}

// The strip above a page's grid, with its title and buttons.
TPanel *Bara(TFrmSitFin *f, TWinControl *p)
{
    auto *b = new TPanel(f);
    b->SetParent(p);
    b->SetAlign(alTop);
    b->SetHeight(32);
    b->SetBevelOuter(bvNone);
    return b;
}

TQlvDBGrid *Grila(TFrmSitFin *f, TWinControl *p, const char *Name, TDataSource *ds)
{
    auto *g = new TQlvDBGrid(f);
    g->SetName(Name);
    g->SetParent(p);
    g->SetDataSource(ds);
    g->SetAlign(alClient);
    TDBGridOptions o = g->Options();
    o.Include(dgEditing);
    g->SetOptions(o);
    // rows are added and taken out, edited while the statement is, and not typed into while there are none
    g->SetAllowedOps({aoInsert, aoDelete});
    g->SetStateDataSource(f->MainSource());
    g->SetGridWorkingMods(g->GridWorkingMods() + TQlvDBGridWorkingModifiers{gwmROOnEmptyDS});
    return g;
}

TColumn *Coloana(TQlvDBGrid *g, const char *Camp, const String &Titlu, int Latime, bool Buton = false)
{
    TColumn *c = AdaugaColoana(g, Camp, Titlu, Latime);
    // The ellipsis button is what raises the grid's OnEditButtonClick; most such columns are also
    // made read-only, so their value changes only through that handler.
    if (Buton)
        c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    return c;
}

bool TastaPermisa(char16_t Key, const String &Permise, bool Clipboard)
{
    // Backspace is always let through. Codes 3, 24 and 22 are Ctrl+C, Ctrl+X and Ctrl+V, which
    // reach the handler as characters and would otherwise be refused.
    if (Key == u'\b' || (Clipboard && (Key == 3 || Key == 24 || Key == 22)))
        return true;
    return Pos(String(QChar(Key)), Permise) > 0;
}
} // namespace

TFrmSitFin::TFrmSitFin(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    // The controls and data sources must exist before QlvDBEditFormCreate connects them to the
    // module's tables.
    Construieste();
    QlvDBEditFormCreate();
}

TFrmSitFin::~TFrmSitFin()
{
    // The handlers on the module's fields and on its state event capture this form, so they are
    // taken off first, while the form is still whole.
    DezleagaCampuri();
    if (FVedereSitFin && SitFinDB)
    {
        SitFinDB->ViewMicAll->OnChoose = nullptr;
        delete FVedereSitFin;
    }
    // Released only if DCSitFinConnect took a reference of its own; otherwise the module was
    // merely borrowed. The pointer is tested again below because the release is given it.
    if (FModulAlocat)
        TQlvDBModule::ReleaseModule(SitFinDB);
    // The module's pointer is cleared only if it still names this form; another form may have
    // registered itself since.
    if (SitFinDB && SitFinDB->SitFinEditForm == this)
        SitFinDB->SitFinEditForm = nullptr;
    if (RelTable)
        RelTable->Close();
}

void TFrmSitFin::Construieste()
{
    SetName("FrmSitFin");
    CreateTitleBar();
    SetCaption("Formular situatii financiare");
    SetClientSize(1000, 600);
    SetPosition(poMainFormCenter);

    PTop = new TPanel(this);
    PTop->SetName("PTop");
    PTop->SetParent(this);
    PTop->SetAlign(alTop);
    PTop->SetHeight(96);
    const auto edit = [&](const char *Name, const String &Eticheta_, const char *Camp, int L, int T, int W)
    {
        Eticheta(this, PTop, Eticheta_, L, T + 3);
        auto *e = new TQlvDBActiveEdit(this);
        e->SetName(Name);
        e->SetParent(PTop);
        e->SetBounds(L + 80, T, W, 22);
        e->SetDataSource(MainSource());
        e->SetDataField(Camp);
        return e;
    };
    eDenumire = edit("eDenumire", "&Denumire", "DENUMIRE", 8, 8, 420);
    eCodF = edit("eCodF", "&Cod", "CODF", 8, 36, 120);
    eSectiune = edit("eSectiune", "&Sectiune", "SECTIUNE", 220, 36, 208);
    chkPeLuni = new TQlvDBActiveCheckBox(this);
    chkPeLuni->SetName("chkPeLuni");
    chkPeLuni->SetParent(PTop);
    chkPeLuni->SetCaption("Pe luni");
    chkPeLuni->SetBounds(88, 66, 100, 22);
    chkPeLuni->SetValueChecked("1");
    chkPeLuni->SetValueUnchecked("0");
    chkPeLuni->SetDataSource(MainSource());
    chkPeLuni->SetDataField("PELUNI");
    PTipPlan = new TPanel(this);
    PTipPlan->SetName("PTipPlan");
    PTipPlan->SetParent(PTop);
    PTipPlan->SetBounds(540, 4, 330, 86);
    Eticheta(this, PTipPlan, "Plan de conturi", 8, 4);
    QlvDBActiveRadioGroup1 = new TQlvDBActiveRadioGroup(this);
    QlvDBActiveRadioGroup1->SetName("QlvDBActiveRadioGroup1");
    QlvDBActiveRadioGroup1->SetParent(PTipPlan);
    QlvDBActiveRadioGroup1->SetBounds(8, 22, 310, 58);
    QlvDBActiveRadioGroup1->SetColumns(3);
    for (const char *s : {"Principal", "Secundar", "Tertiar"})
        QlvDBActiveRadioGroup1->Items()->Add(s);
    // The stored values are matched to the captions by position: 0 is "Principal", 1 "Secundar"
    // and 2 "Tertiar".
    TStringList valori;
    for (const char *v : {"0", "1", "2"})
        valori.Add(v);
    QlvDBActiveRadioGroup1->SetValues(&valori);
    QlvDBActiveRadioGroup1->SetDataSource(MainSource());
    QlvDBActiveRadioGroup1->SetDataField("TIPPLAN");
    QlvNiceButton16 = Buton(this, PTop, "QlvNiceButton16", "Bal.", 890, 8, 90, false);
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    ExportSitFin = Meniu(this, PopupLink, "ExportSitFin", "Export situatie financiara", [this] { ExportSitFinClick(); });
    Meniu(this, PopupLink, "N1", "-", nullptr);
    TabeleQuelvar1 = Meniu(this, PopupLink, "TabeleQuelvar1", "Tabele Quelvar", [this] { TabeleQuelvar1Click(); });
    QlvNiceButton16->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopupLink); };

    tabSitFin = new TPageControl(this);
    tabSitFin->SetName("tabSitFin");
    tabSitFin->SetParent(this);
    tabSitFin->SetAlign(alClient);
    // Pages get their index in the order of these calls, and SchimbaPagina selects them by that
    // index, so a page placed in the middle shifts the later ones.
    const auto pagina = [&](const char *Name, const String &Caption)
    {
        auto *p = new TTabSheet(this);
        p->SetName(Name);
        p->SetPageControl(tabSitFin);
        p->SetCaption(Caption);
        return p;
    };
    pColoane = pagina("pColoane", "&1. Coloane");
    pLinii = pagina("pLinii", "&2. Linii");
    pCorelatii1 = pagina("pCorelatii1", "&3. Corelatii 1");
    pCorelatii2 = pagina("pCorelatii2", "&4. Corelatii 2");
    pDesc = pagina("pDesc", "&5. Alte descrieri");
    tabSitFin->OnChange = [this](TObject *) { tabSitFinChange(); };

    const auto sursa = [&](const char *Name)
    {
        auto *d = new TDataSource(this);
        d->SetName(Name);
        return d;
    };
    DSSitFinCol = sursa("DSSitFinCol");
    DSSitFinLin = sursa("DSSitFinLin");
    DSCondCor1 = sursa("DSCondCor1");
    DSCorelat1 = sursa("DSCorelat1");
    DSCorelat2 = sursa("DSCorelat2");
    DSSitFinAlte = sursa("DSSitFinAlte");
    DSSitFinBuget = sursa("DSSitFinBuget");

    // columns
    TPanel *bara = Bara(this, pColoane);
    Eticheta(this, bara, "Descrierea coloanelor", 8, 8);
    bAddCol = Buton(this, bara, "bAddCol", "+", 200, 3);
    bDelCol = Buton(this, bara, "bDelCol", "-", 232, 3);
    grdColoane = Grila(this, pColoane, "grdColoane", DSSitFinCol);
    Coloana(grdColoane, "NRCOL", "Nr.", 40)->SetReadOnly(true);
    Coloana(grdColoane, "IDENTIFICATORCOL", "Indentificator", 90);
    Coloana(grdColoane, "DENUMIRE", "Denumire", 300);
    Coloana(grdColoane, "DENTIPCOL", "Tip coloana", 260, true)->SetReadOnly(true);
    Coloana(grdColoane, "FLGEXPORT", "Export", 60, true)->SetReadOnly(true);
    Coloana(grdColoane, "CONTA", "Tip contabil", 90, true)->SetReadOnly(true);
    bAddCol->OnClick = [this](TObject *) { bAddColClick(); };
    bDelCol->OnClick = [this](TObject *) { bDelColClick(); };
    grdColoane->OnEditButtonClick = [this](TObject *) { grdColoaneEditButtonClick(); };
    grdColoane->OnKeyPress = [this](TObject *, char16_t &k) { grdColoaneKeyPress(k); };

    // lines and budgets
    bara = Bara(this, pLinii);
    Eticheta(this, bara, "Descrierea liniilor", 8, 8);
    bAddLin = Buton(this, bara, "bAddLin", "+", 200, 3);
    bDelLin = Buton(this, bara, "bDelLin", "-", 232, 3);
    BAddSpec = Buton(this, bara, "BAddSpec", "&Adaug", 264, 3, 70);
    bInsert = Buton(this, bara, "bInsert", "Intercalare", 336, 3, 90);
    bInsert->SetHint("Intercalare rand nou pe pozitia curenta");
    PopUpAdd = new TPopupMenu(this);
    PopUpAdd->SetName("PopUpAdd");
    ImportXLS = Meniu(this, PopUpAdd, "ImportXLS", "Import linii din XLS", [this] { ImportXLSClick(); });
    ImportValXLS =
        Meniu(this, PopUpAdd, "ImportValXLS", "Import valoare bugetata din XLS", [this] { ImportValXLSClick(); });
    BAddSpec->OnClick = [this](TObject *s) { DoPopUpFromButton(s, PopUpAdd); };
    PBugete = new TPanel(this);
    PBugete->SetName("PBugete");
    PBugete->SetParent(pLinii);
    PBugete->SetAlign(alRight);
    PBugete->SetWidth(256);
    TPanel *baraBuget = Bara(this, PBugete);
    Eticheta(this, baraBuget, "     Bugete", 4, 8);
    bAddBuget = Buton(this, baraBuget, "bAddBuget", "+", 100, 3);
    bDelBuget = Buton(this, baraBuget, "bDelBuget", "-", 132, 3);
    bImpBugete = Buton(this, baraBuget, "bImpBugete", "&Adaug", 164, 3, 70);
    grdBuget = Grila(this, PBugete, "grdBuget", DSSitFinBuget);
    // budgets are typed in also before the first row
    grdBuget->SetGridWorkingMods(grdBuget->GridWorkingMods() - TQlvDBGridWorkingModifiers{gwmROOnEmptyDS});
    TDBGridOptions ob = grdBuget->Options();
    ob.Exclude(dgIndicator);
    grdBuget->SetOptions(ob);
    Coloana(grdBuget, "AN", "An", 50);
    TColumn *luna = Coloana(grdBuget, "LUNA", "Luna", 60);
    for (int i = 1; i <= 12; ++i)
        luna->PickList()->Add(LuniScurte[i - 1]);
    Coloana(grdBuget, "VALOARE", "Valoare", 100);
    auto *splitter = new TSplitter(this);
    splitter->SetParent(pLinii);
    splitter->SetAlign(alRight);
    grdLinii = Grila(this, pLinii, "grdLinii", DSSitFinLin);
    Coloana(grdLinii, "NRLINIE", "Nr.", 36)->SetReadOnly(true);
    Coloana(grdLinii, "DENUMIRE", "Denumire", 220);
    Coloana(grdLinii, "RND", "Rand", 40);
    // TOTAL holds a number. The grid shows its text through the OnGetText set in LeagaCampuri, and
    // the read-only cell is changed through the list opened by its button.
    Coloana(grdLinii, "TOTAL", "Tip", 110, true)->SetReadOnly(true);
    Coloana(grdLinii, "TIPCONTA", "Tip contabilitate", 90, true)->SetReadOnly(true);
    Coloana(grdLinii, "CORELATIE", "Descriere corelatie", 220, true);
    Coloana(grdLinii, "OBS", "Observatii", 120);
    Coloana(grdLinii, "VALSUPLIM", "Valoare bugetata", 100);
    bAddLin->OnClick = [this](TObject *) { bAddLinClick(); };
    bDelLin->OnClick = [this](TObject *) { bDelLinClick(); };
    bInsert->OnClick = [this](TObject *) { bInsertClick(); };
    grdLinii->OnEditButtonClick = [this](TObject *) { grdLiniiEditButtonClick(); };
    grdBuget->OnEditButtonClick = [this](TObject *) { grdLiniiEditButtonClick(); };
    bAddBuget->OnClick = [this](TObject *) { bAddBugetClick(); };
    bDelBuget->OnClick = [this](TObject *) { bDelBugetClick(); };
    bImpBugete->OnClick = [this](TObject *) { bImpBugeteClick(); };

    // correlations of level 1
    bara = Bara(this, pCorelatii1);
    Eticheta(this, bara, "Descrierea corelatiilor nivel 1", 8, 8);
    bAddCor1 = Buton(this, bara, "bAddCor1", "+", 200, 3);
    bDelCor1 = Buton(this, bara, "bDelCor1", "-", 232, 3);
    grdCorelatii1 = Grila(this, pCorelatii1, "grdCorelatii1", DSCorelat1);
    Coloana(grdCorelatii1, "INDEXLOCAL", "Nr.", 36)->SetReadOnly(true);
    Coloana(grdCorelatii1, "RND1", "Randuri stanga", 160);
    Coloana(grdCorelatii1, "COL1", "Identif.col.stanga", 100);
    Coloana(grdCorelatii1, "REL", "Relatie", 50);
    Coloana(grdCorelatii1, "RND2", "Randuri dreapta", 160);
    Coloana(grdCorelatii1, "COL2", "Identif.col.dreapta", 100);
    Coloana(grdCorelatii1, "ISNUMERIC", "Val.", 40, true)->SetReadOnly(true);
    Coloana(grdCorelatii1, "COND", "Conditie", 220, true);
    bAddCor1->OnClick = [this](TObject *) { bAddCor1Click(); };
    bDelCor1->OnClick = [this](TObject *) { bDelCor1Click(); };
    grdCorelatii1->OnEditButtonClick = [this](TObject *) { grdCorelatii1EditButtonClick(); };
    grdCorelatii1->OnKeyPress = [this](TObject *, char16_t &k) { grdCorelatii1KeyPress(k); };

    // correlations of level 2
    bara = Bara(this, pCorelatii2);
    Eticheta(this, bara, "Descrierea corelatiilor nivel 2", 8, 8);
    bAddCor2 = Buton(this, bara, "bAddCor2", "+", 200, 3);
    bDelCor2 = Buton(this, bara, "bDelCor2", "-", 232, 3);
    grdCorelatii2 = Grila(this, pCorelatii2, "grdCorelatii2", DSCorelat2);
    Coloana(grdCorelatii2, "COD1", "Cod", 90, true)->SetReadOnly(true);
    Coloana(grdCorelatii2, "RND1", "Nr. rand", 140);
    Coloana(grdCorelatii2, "COL1", "Ident.Col.", 90);
    Coloana(grdCorelatii2, "COD2", "Cod", 90, true)->SetReadOnly(true);
    Coloana(grdCorelatii2, "RND2", "Nr. rand", 140);
    Coloana(grdCorelatii2, "COL2", "Ident.Col", 90);
    bAddCor2->OnClick = [this](TObject *) { bAddCor2Click(); };
    bDelCor2->OnClick = [this](TObject *) { bDelCor2Click(); };
    grdCorelatii2->OnEditButtonClick = [this](TObject *) { grdCorelatii2EditButtonClick(); };
    grdCorelatii2->OnKeyPress = [this](TObject *, char16_t &k) { grdCorelatii2KeyPress(k); };

    // other rows
    bara = Bara(this, pDesc);
    Eticheta(this, bara, "Descrierea corelatii particulare", 8, 8);
    bAddAlte = Buton(this, bara, "bAddAlte", "+", 200, 3);
    bDelAlte = Buton(this, bara, "bDelAlte", "-", 232, 3);
    grdAlte = Grila(this, pDesc, "grdAlte", DSSitFinAlte);
    Coloana(grdAlte, "COLOANA", "Coloana", 80, true)->SetReadOnly(true);
    Coloana(grdAlte, "RAND", "Rand", 80, true)->SetReadOnly(true);
    Coloana(grdAlte, "FUNCTIE", "Functie", 400);
    bAddAlte->OnClick = [this](TObject *) { bAddAlteClick(); };
    bDelAlte->OnClick = [this](TObject *) { bDelAlteClick(); };
    grdAlte->OnEditButtonClick = [this](TObject *) { grdAlteEditButtonClick(); };
}

void TFrmSitFin::QlvDBEditFormCreate()
{
    if (SitFinDB)
    {
        // A data set already assigned to the main source is kept; the module's own statement table
        // is only the default.
        if (!MainSource()->DataSet())
            MainSource()->SetDataSet(SitFinDB->SitFin);
        DSSitFinCol->SetDataSet(SitFinDB->SitFinCol);
        DSSitFinLin->SetDataSet(SitFinDB->SitFinLin);
        DSCondCor1->SetDataSet(SitFinDB->CondCor1);
        DSCorelat1->SetDataSet(SitFinDB->Corelat1);
        DSCorelat2->SetDataSet(SitFinDB->Corelat2);
        DSSitFinAlte->SetDataSet(SitFinDB->SitFinAlte);
        DSSitFinBuget->SetDataSet(SitFinDB->SitFinBuget);
        SitFinDB->SitFinEditForm = this;
        // Lets the module bring a page to the front without knowing the form's controls; an index
        // outside the pages is ignored.
        SitFinDB->SchimbaPagina = [this](int p)
        {
            if (p >= 0 && p < tabSitFin->PageCount())
                tabSitFin->SetActivePageIndex(p);
        };
    }
    // A scratch table for editing one condition. Its field names are the ones TFrmRelatie binds
    // its columns to, and the sizes limit what can be typed. It has no owner and lives as long as
    // the form.
    RelTable = std::make_unique<TMemTable>(nullptr);
    RelTable->FieldDefs().Add("RS", ftString, 60);
    RelTable->FieldDefs().Add("CS", ftString, 20);
    RelTable->FieldDefs().Add("REL", ftString, 2);
    RelTable->FieldDefs().Add("RD", ftString, 60);
    RelTable->FieldDefs().Add("CD", ftString, 20);
    RelTable->CreateDataSet();
    Normalizare = false;
    // A null field means that the current record or the whole set changed. Changes of a single
    // field are handled by the field's own events, so they are left out here.
    DSSitFinLin->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSSitFinLinRecordChanged();
    };
    DSSitFinCol->OnDataChange = [this](TObject *, TField *f)
    {
        if (!f)
            DSSitFinColRecordChanged();
    };
    MainSource()->SetOnStateChange([this](TObject *) { BaseDSStateChange(); });
}

void TFrmSitFin::DoShow()
{
    TQlvDBEditForm::DoShow();
    QlvDBEditFormShow();
}

void TFrmSitFin::Resize()
{
    TQlvDBEditForm::Resize();
    QlvDBEditFormResize();
}

void TFrmSitFin::QlvDBEditFormShow()
{
    // The fields exist only while the tables are open, so their events are attached at show time
    // and not in the constructor.
    LeagaCampuri();
    TDataSet *m = MainSource()->DataSet();
    TField *tip = m && m->Active() ? m->FindField("TIP") : nullptr;
    // The grid settings are keyed by the statement's TIP besides the form name, so each kind of
    // statement keeps its own; with no TIP the key is empty.
    const String cheie = tip && !tip->IsNull() ? IntToStr(tip->AsInteger()) : String();
    for (TQlvDBGrid *g : {grdColoane, grdLinii, grdCorelatii1, grdCorelatii2, grdAlte, grdBuget})
        g->InitConfig(Name(), cheie, String());
    const bool ifrs = tip && tip->AsInteger() == 1;
    // the chart's buttons are made after the field was first read: the value is matched to them again
    TStringList valori;
    // The values are copied out first because they are handed back to the very control that holds
    // them.
    valori.Assign(QlvDBActiveRadioGroup1->Values());
    QlvDBActiveRadioGroup1->SetValues(&valori);
    PTipPlan->SetVisible(ifrs);
    chkPeLuni->SetVisible(ifrs);
    tabSitFin->SetActivePage(pColoane);
    // The events report later changes only, so the state of the first record is worked out here by
    // hand: the export menu, the read-only columns, the remembered line type and the budget
    // filter.
    BaseDSStateChange();
    DSSitFinLinRecordChanged();
    DSSitFinColRecordChanged();
}

void TFrmSitFin::QlvDBEditFormResize()
{
    // A resize can arrive while the form is being built, before the grids exist.
    if (!grdColoane)
        return;
    for (TQlvDBGrid *g : {grdColoane, grdLinii, grdCorelatii1, grdCorelatii2, grdAlte})
        g->ExpandToGridWidth();
}

void TFrmSitFin::tabSitFinChange()
{
    // The grid of the page just shown is fitted to its width; the last page also serves as the
    // fallback.
    TTabSheet *p = tabSitFin->ActivePage();
    TQlvDBGrid *g = p == pColoane       ? grdColoane
                    : p == pLinii       ? grdLinii
                    : p == pCorelatii1  ? grdCorelatii1
                    : p == pCorelatii2  ? grdCorelatii2
                                        : grdAlte;
    g->ExpandToGridWidth();
}

// The field events live on the module's tables while the form shows them, and go with the form.
void TFrmSitFin::LeagaCampuri()
{
    if (!SitFinDB)
        return;
    // Closed tables and unknown fields are skipped. Both handlers are replaced on each call, so
    // passing nullptr removes what was there, and calling it again on every show leaves a single
    // handler.
    const auto leaga = [](TDataSet *t, const char *Camp, TFieldNotifyEvent Valid, TFieldNotifyEvent Schimbat)
    {
        if (!t->Active())
            return;
        if (TField *f = t->FindField(Camp))
        {
            f->OnValidate = std::move(Valid);
            f->OnChange = std::move(Schimbat);
        }
    };
    leaga(SitFinDB->SitFinLin, "TOTAL", nullptr, [this](TField *f) { DSSitFinLinDataChange(f); });
    leaga(SitFinDB->SitFinLin, "CORELATIE", [this](TField *f) { ValideazaLinie(f); }, nullptr);
    leaga(SitFinDB->SitFinCol, "TIPCOL", nullptr, [this](TField *f) { DSSitFinColDataChange(f); });
    leaga(SitFinDB->SitFinCol, "IDENTIFICATORCOL", nullptr, [this](TField *f) { DSSitFinColDataChange(f); });
    for (const char *c : {"RND1", "COL1", "REL", "RND2", "COL2"})
        leaga(SitFinDB->Corelat1, c, [this](TField *f) { DSCorelat1DataChange(f); },
              [this](TField *f)
              {
                  // The operator holds no numbers, so only the row and column cells are rid of
                  // leading zeros.
                  if (UpperCase(f->FieldName()) == "REL")
                      return;
                  TDataSet *t = f->DataSet();
                  // With ISNUMERIC on, the right side is a value and not a row expression, so the
                  // row is left as typed: dropping zeros as if they led a row number could alter
                  // the value.
                  if (t->FieldByName("ISNUMERIC")->AsInteger() == 1)
                      return;
                  // Storing the cleaned text raises the validation and this event a second time.
                  // The flag makes both return at once, so "01+02" is stored as "1+2" in one extra
                  // round.
                  if (Normalizare)
                  {
                      Normalizare = false;
                      return;
                  }
                  const String n = NormalizareExpresie(f->AsString());
                  if (n != f->AsString())
                  {
                      Normalizare = true;
                      f->SetAsString(n);
                      Normalizare = false;
                  }
              });
    for (const char *c : {"RND1", "COL1", "RND2", "COL2"})
        leaga(SitFinDB->Corelat2, c, [this](TField *f) { DSCorelat2DataChange(f); },
              [this](TField *f)
              {
                  // The same guard as for the first level: the nested call, caused by writing the
                  // cleaned text, ends here.
                  if (Normalizare)
                  {
                      Normalizare = false;
                      return;
                  }
                  const String n = NormalizareExpresie(f->AsString());
                  if (n != f->AsString())
                  {
                      Normalizare = true;
                      f->SetAsString(n);
                      Normalizare = false;
                  }
              });
    leaga(SitFinDB->SitFin, "TIPPLAN", nullptr, [this](TField *f) { BaseDSDataChange(f); });
    // the grids show the texts of the codes
    const auto text = [](TDataSet *t, const char *Camp, std::function<String(int)> Text)
    {
        if (!t->Active())
            return;
        // The text replaces the code only for display. When the cell asks for its editing text it
        // gets the raw value, and a null shows as blank.
        if (TField *f = t->FindField(Camp))
            f->OnGetText = [Text](TField *s, String &T, bool Afisat)
            { T = !Afisat ? s->AsString() : s->IsNull() ? String() : Text(s->AsInteger()); };
    };
    // A code outside the list is shown as its number, so an unexpected stored value remains
    // visible.
    const auto din = [](const char *const *Texte, int n)
    { return [Texte, n](int v) { return v >= 0 && v < n ? String(Texte[v]) : IntToStr(v); }; };
    // The returned functions keep only a pointer to the texts and are called long after this
    // method ends, so the arrays have to be static.
    static const char *const conta[] = {"economica", "de grup"};
    static const char *const latura[] = {"Din expresia randului", "Debit", "Credit"};
    const auto bifa = [](int v) { return v == 1 ? String(QChar(0x221A)) : String(); };
    text(SitFinDB->SitFinLin, "TOTAL", din(TipuriLinie, 6));
    text(SitFinDB->SitFinLin, "TIPCONTA", din(conta, 2));
    text(SitFinDB->SitFinCol, "FLGEXPORT", bifa);
    text(SitFinDB->SitFinCol, "CONTA", din(latura, 3));
    text(SitFinDB->Corelat1, "ISNUMERIC", bifa);
    text(SitFinDB->SitFinBuget, "LUNA", [](int v) { return v >= 1 && v <= 12 ? String(LuniScurte[v - 1]) : IntToStr(v); });
    if (SitFinDB->SitFinBuget->Active())
        if (TField *f = SitFinDB->SitFinBuget->FindField("LUNA"))
            f->OnSetText = [](TField *s, const String &T)
            {
                // The reverse of the display text: "Mar" is found at position 2 and stored as 3.
                // Anything that matches no month name goes to the field as typed, so "3" works
                // too.
                for (int i = 0; i < 12; ++i)
                    if (T == LuniScurte[i])
                    {
                        s->SetAsInteger(i + 1);
                        return;
                    }
                s->SetAsString(T);
            };
    if (SitFinDB->SitFinLin->Active())
        if (TField *f = SitFinDB->SitFinLin->FindField("VALSUPLIM"))
            f->SetDisplayFormat("#,###.##");
    // Hooked only once, although this method runs on each show. A second time FStareVeche would
    // receive the form's own handler, which would then call itself without end.
    if (!FStareLegata)
    {
        FStareLegata = true;
        FStareVeche = SitFinDB->SitFin->OnNetStateChange;
        SitFinDB->SitFin->OnNetStateChange = [this](TObject *s, TQlvDBNetState v, TQlvDBNetState n)
        {
            // The handler found on the table still runs, and runs first; the form only adds its
            // own refresh.
            if (FStareVeche)
                FStareVeche(s, v, n);
            BaseDSStateChange();
        };
    }
}

void TFrmSitFin::DezleagaCampuri()
{
    if (!SitFinDB)
        return;
    // Every field given a handler in LeagaCampuri must be listed here, including those that only
    // have a display text. A field left out would keep a handler that points into the destroyed
    // form.
    const struct
    {
        TDataSet *t;
        std::vector<const char *> campuri;
    } tabele[] = {{SitFinDB->SitFinLin, {"TOTAL", "CORELATIE", "TIPCONTA"}},
                  {SitFinDB->SitFinCol, {"TIPCOL", "IDENTIFICATORCOL", "FLGEXPORT", "CONTA"}},
                  {SitFinDB->Corelat1, {"RND1", "COL1", "REL", "RND2", "COL2", "ISNUMERIC"}},
                  {SitFinDB->SitFinBuget, {"LUNA"}},
                  {SitFinDB->Corelat2, {"RND1", "COL1", "RND2", "COL2"}},
                  {SitFinDB->SitFin, {"TIPPLAN"}}};
    // Restored only if it was replaced: without the test, a form never shown would overwrite the
    // table's handler with an empty one.
    if (FStareLegata)
        SitFinDB->SitFin->OnNetStateChange = FStareVeche;
    FStareLegata = false;
    for (const auto &t : tabele)
        for (const char *c : t.campuri)
            if (TField *f = t.t->FindField(c))
            {
                f->OnValidate = nullptr;
                f->OnChange = nullptr;
                f->OnGetText = nullptr;
                f->OnSetText = nullptr;
            }
}

// Returns the code of the chosen item, not its position, or -1 when the list is left without a
// choice. Callers must test for a negative result, since 0 is a valid code in several lists.
int TFrmSitFin::Alege(const std::vector<std::pair<String, int>> &Itemi, int Curent, TControl *Sub,
                      const String &Titlu)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetCaption(Titlu);
    // The list keeps the given order because the chosen index is used directly on Itemi.
    dlg.SetSorted(false);
    dlg.UseColors = true;
    int selectat = -1;
    for (size_t i = 0; i < Itemi.size(); ++i)
    {
        auto *it = new TQlvDBListDlgItem;
        it->Display = Itemi[i].first;
        it->Cod = Itemi[i].second;
        it->BkColor = CuloriMulti[i % 2];
        dlg.Add(it);
        // The first item with the current code is preselected; if no item has it, nothing is.
        if (selectat < 0 && Itemi[i].second == Curent)
            selectat = int(i);
    }
    dlg.SetSelectedIndex(selectat);
    // One row more than the items, but at most 12: four items show five rows, twenty show 12.
    dlg.SetVisibleItems(std::min(int(Itemi.size()) + 1, 12));
    const int i = dlg.Execute(Sub);
    return i < 0 ? -1 : Itemi[size_t(i)].second;
}

// ---- columns ----

void TFrmSitFin::bAddColClick()
{
    TDataSet *c = SitFinDB->SitFinCol;
    c->Append();
    const int32_t n = SitFinDB->GetNextCol();
    SitFinDB->NextCol = n;
    // Edit changes nothing on a row still being inserted and reopens one that has been posted, so
    // the number can be written in either case. The row is then left open for the user to fill in.
    c->Edit();
    c->FieldByName("NRCOL")->SetAsInteger(n);
}

void TFrmSitFin::bDelColClick()
{
    TDataSet *c = SitFinDB->SitFinCol;
    // Posting first makes a row still being typed count as a row and gives it its final NRCOL.
    TryToPost(c);
    if (c->IsEmpty())
        return;
    const int64_t n = c->FieldByName("NRCOL")->AsLargeInt();
    // Function cells refer to the column by its number, so they are removed before the column
    // itself. A clone is filtered, which leaves the cursor and filter of the visible grid alone.
    TMemTable *alte = SitFinDB->SitFinAlte->Clone();
    {
        TFiltru f(alte, "Coloana = " + IntToStr(n));
        // The filter shows only this column's cells, so deleting the last one until none is left
        // removes them all without walking over a set that shrinks.
        while (!alte->IsEmpty())
        {
            alte->Last();
            alte->Delete();
        }
    }
    c->Delete();
}

void TFrmSitFin::grdColoaneEditButtonClick()
{
    TDataSet *c = SitFinDB->SitFinCol;
    TColumn *col = grdColoane->Columns()->Items(grdColoane->SelectedIndex());
    const String camp = UpperCase(col->FieldName());
    if (camp == "FLGEXPORT")
    {
        // Flips between 0 and 1. The button works on read-only cells too, so the column's state is
        // tested here to keep the descriptive columns from being exported.
        if (!col->ReadOnly())
            Seteaza(c, "FLGEXPORT", Variant((c->FieldByName("FLGEXPORT")->AsInteger() + 1) % 2));
    }
    else if (camp == "CONTA")
        Seteaza(c, "CONTA", Variant((c->FieldByName("CONTA")->AsInteger() + 1) % 3));
    else if (camp == "DENTIPCOL")
    {
        if (!CereSablonDeColoana(c->FieldByName("TIPCOL")->AsInteger(), grdColoane))
            return;
        // CereSablonDeColoana leaves the catalogue on the chosen record, from which the name and
        // type are copied. Writing TIPCOL also runs DSSitFinColDataChange, which sets the
        // identifier for types 1 and 2.
        TDataSet *s = SitFinDB->SablCol;
        TryToEdit(c);
        c->FieldByName("DENTIPCOL")->SetAsString(s->FieldByName("DENUMIRE")->AsString());
        c->FieldByName("TIPCOL")->SetAsInteger(s->FieldByName("CODSABLON")->AsInteger());
        TryToPost(c);
    }
}

void TFrmSitFin::grdColoaneKeyPress(char16_t &Key)
{
    TField *f = grdColoane->SelectedField();
    // Lower-case a and b are accepted because the field's change event turns them into capitals.
    if (f && UpperCase(f->FieldName()) == "IDENTIFICATORCOL" && !TastaPermisa(Key, "0123456789ABab", false))
        Key = 0;
}

void TFrmSitFin::DSSitFinColDataChange(TField *Field)
{
    const String camp = UpperCase(Field->FieldName());
    if (camp == "TIPCOL")
    {
        const int t = Field->AsInteger();
        // The two descriptive types have fixed identifiers, A for type 1 and B for type 2.
        // Read-only is then applied through DSSitFinColRecordChanged, since the current record has
        // not changed and its event would not do it.
        if (t == 1 || t == 2)
            Field->DataSet()->FieldByName("IDENTIFICATORCOL")->SetAsString(t == 1 ? "A" : "B");
        DSSitFinColRecordChanged();
    }
    else if (camp == "IDENTIFICATORCOL")
    {
        // Writing the capitals raises this event again; the flag ends that nested call.
        if (Normalizare)
        {
            Normalizare = false;
            return;
        }
        const String mare = UpperCase(Field->AsString());
        if (mare != Field->AsString())
        {
            Normalizare = true;
            Field->SetAsString(mare);
            Normalizare = false;
        }
    }
}

void TFrmSitFin::DSSitFinColRecordChanged()
{
    if (!SitFinDB || !SitFinDB->SitFinCol->Active())
        return;
    TDataSet *c = SitFinDB->SitFinCol;
    // With no columns the type counts as 0, which leaves both cells editable.
    const int t = c->IsEmpty() ? 0 : c->FieldByName("TIPCOL")->AsInteger();
    // the descriptive columns keep their identifier and are never exported
    for (const char *camp : {"IDENTIFICATORCOL", "FLGEXPORT"})
        if (TColumn *col = grdColoane->GetColumnByFieldName(camp))
            col->SetReadOnly(t == 1 || t == 2);
}

bool TFrmSitFin::CereSablonDeColoana(int DefaultCod, TControl *Sender)
{
    TQlvDBTable *s = SitFinDB->SablCol;
    if (!s->Active())
    {
        // the catalogue is not a detail of the statement: it takes the statement's connection
        if (!s->Connection())
            s->SetConnection(SitFinDB->SitFin->Connection());
        s->Open();
    }
    const bool ifrs = SitFinDB->SitFin->FieldByName("TIP")->AsInteger() == 1;
    std::vector<std::pair<String, int>> itemi;
    for (s->First(); !s->Eof(); s->Next())
    {
        const int cod = s->FieldByName("CODSABLON")->AsInteger();
        // Templates up to 8 and from 33 on are offered for every statement; 9 to 32 only when TIP
        // is 1.
        if (cod <= 8 || cod >= 33 || ifrs)
            itemi.push_back({s->FieldByName("DENUMIRE")->AsString(), cod});
    }
    const int ales = Alege(itemi, DefaultCod, Sender, String());
    if (ales < 0)
        return false;
    // The caller reads the choice from the current record of SablCol, so the result is true only
    // if the cursor really stands on it.
    return s->Locate("CODSABLON", Variant(ales));
}

// ---- lines ----

void TFrmSitFin::bAddLinClick()
{
    // The number is taken before the new row is opened, and the row is posted at once with its
    // statement key and number, so the line is stored before the user types anything in it.
    const int32_t r = SitFinDB->GetNextRnd();
    SitFinDB->NextRnd = r;
    TDataSet *l = SitFinDB->SitFinLin;
    l->Append();
    l->FieldByName("CODSITFIN")->SetValue(SitFinDB->SitFin->FieldByName("CODSITFIN")->Value());
    l->FieldByName("RND")->SetAsInteger(r);
    l->Post();
}

void TFrmSitFin::bInsertClick()
{
    SitFinDB->IntercaleazaLinie();
}

void TFrmSitFin::bDelLinClick()
{
    SitFinDB->StergeLinie();
}

int TFrmSitFin::CereTipLinie(int Curent)
{
    const bool ifrs = SitFinDB->SitFin->FieldByName("TIP")->AsInteger() == 1;
    std::vector<std::pair<String, int>> itemi;
    // Position and code are the same in this list: four types for an ordinary statement and six
    // when TIP is 1.
    for (int i = 0; i < (ifrs ? 6 : 4); ++i)
        itemi.push_back({TipuriLinie[i], i});
    return Alege(itemi, Curent, grdLinii, String());
}

int TFrmSitFin::CereTipConta(int Curent)
{
    return Alege({{"Contabilitate economica", 0}, {"Contabilitate de grup", 1}}, Curent, grdLinii, String());
}

void TFrmSitFin::grdLiniiEditButtonClick()
{
    TDataSet *l = SitFinDB->SitFinLin;
    if (l->IsEmpty())
        return;
    TColumn *col = grdLinii->Columns()->Items(grdLinii->SelectedIndex());
    const String camp = UpperCase(col->FieldName());
    if (camp == "TOTAL")
    {
        const int r = CereTipLinie(l->FieldByName("TOTAL")->AsInteger());
        // Zero is the first line type and a real choice; only a negative result means that the
        // list was left. Storing the type runs DSSitFinLinDataChange, which may clear the
        // expression.
        if (r >= 0)
            Seteaza(l, "TOTAL", Variant(r));
    }
    else if (camp == "TIPCONTA")
    {
        const int r = CereTipConta(l->FieldByName("TIPCONTA")->AsInteger());
        if (r >= 0)
            Seteaza(l, "TIPCONTA", Variant(r));
    }
    else if (camp == "CORELATIE")
    {
        TDataSet *m = SitFinDB->SitFin;
        // The editor gets the chart and the kind of statement besides the text, and its result is
        // used only after OK. CORELATIE and CORELATIE2 are always written together here.
        auto e = std::make_unique<TFrmExprContabila>(l->FieldByName("CORELATIE")->AsString(),
                                                     m->FieldByName("TIPPLAN")->AsInteger(),
                                                     m->FieldByName("TIP")->AsInteger());
        if (e->ShowModal() == mrOk)
        {
            TryToEdit(l);
            l->FieldByName("CORELATIE")->SetAsString(e->FExpresie);
            l->FieldByName("CORELATIE2")->SetAsString(e->FExpresie);
            l->Post();
        }
    }
}

void TFrmSitFin::ValideazaLinie(TField *Field)
{
    TDataSet *l = Field->DataSet();
    // Only totals are checked, the expressions of other line types passing unchanged. An empty
    // text must be accepted because changing the type or the chart clears the field.
    if (l->FieldByName("TOTAL")->AsInteger() != 1 || Field->AsString().isEmpty())
        return;
    if (!TestTotal(Field->AsString()))
        Abort();
    // Brackets mark constants in a total and mean nothing to the evaluator, so "10+[100]" is
    // tested as "10+100".
    const String fara = StringReplace(StringReplace(Field->AsString(), "[", "", {rfReplaceAll}), "]", "",
                                      {rfReplaceAll});
    if (!Evalueaza(fara))
    {
        Eroare("Expresie gresita in corelatie !");
        Abort();
    }
}

void TFrmSitFin::DSSitFinLinDataChange(TField *Field)
{
    if (UpperCase(Field->FieldName()) != "TOTAL")
        return;
    TDataSet *l = Field->DataSet();
    const int nou = Field->AsInteger();
    // OldTipLinie still holds the type before the change. Going from 0 to 3 keeps the expression,
    // since both are correlations; going from 0 to 1 clears it, because account operands make no
    // sense where row numbers are expected.
    if (!(EsteCorelatie(OldTipLinie) && EsteCorelatie(nou)))
    {
        l->FieldByName("CORELATIE")->SetAsString(String());
        l->FieldByName("CORELATIE2")->SetAsString(String());
    }
    // Remembered for the next change, which may come on the same record without a record event in
    // between.
    OldTipLinie = uint8_t(nou);
    if (TColumn *c = grdLinii->GetColumnByFieldName("CORELATIE"))
    {
        c->SetButtonStyle(EsteCorelatie(nou) ? TColumnButtonStyle::cbsEllipsis : TColumnButtonStyle::cbsAuto);
        // Type 2 is a typed value and has no expression to edit.
        c->SetReadOnly(nou == 2);
    }
}

// Each operand must have both brackets or neither. "10+[5]" splits into "10" and "[5]" and passes;
// "[5+3]" splits into "[5" and "3]" and is refused, so brackets can hold one constant but not an
// expression.
bool TFrmSitFin::TestTotal(const String &Text)
{
    String t = Text;
    for (const char *o : {"+", "-", "*", "/", "(", ")"})
        t = StringReplace(t, o, "|", {rfReplaceAll});
    for (const String &bucata : platform::SplitString(t, "|"))
    {
        // Operators side by side, as in "(1+2)*3", leave empty pieces that are no error; a piece
        // made only of spaces is refused below.
        if (bucata.isEmpty())
            continue;
        const String p = Trim(bucata);
        if (p.isEmpty())
            return false;
        const bool incepe = Copy(p, 1, 1) == "[", termina = RightStr(p, 1) == "]";
        if (incepe != termina)
        {
            Eroare("Expresie de total incorecta !``");
            return false;
        }
    }
    return true;
}

void TFrmSitFin::DSSitFinLinRecordChanged()
{
    if (!SitFinDB || !SitFinDB->SitFinLin->Active())
        return;
    TDataSet *l = SitFinDB->SitFinLin;
    const int t = l->IsEmpty() ? 0 : l->FieldByName("TOTAL")->AsInteger();
    // Stored on each move between records, so that DSSitFinLinDataChange compares the new type
    // with the one this line had.
    OldTipLinie = uint8_t(t);
    // The column's button and read-only state are adjusted only while an existing statement is
    // being edited; the budget filter below follows the line in any state.
    if (SitFinDB->SitFin->NetState() == dsNetEdit)
        if (TColumn *c = grdLinii->GetColumnByFieldName("CORELATIE"))
        {
            c->SetButtonStyle(EsteCorelatie(t) ? TColumnButtonStyle::cbsEllipsis : TColumnButtonStyle::cbsAuto);
            c->SetReadOnly(t == 2);
        }
    SitFinDB->FiltreazaBugete();
}

void TFrmSitFin::BaseDSDataChange(TField *Field)
{
    if (UpperCase(Field->FieldName()) != "TIPPLAN")
        return;
    TDataSet *l = SitFinDB->SitFinLin;
    // A line still in edit is stored first, because moving through the table would otherwise post
    // it in the middle of the walk.
    TryToPost(l);
    l->DisableControls();
    // The destructor switches the grid back on however the walk ends, an exception included.
    struct Refacere
    {
        TDataSet *l;
        ~Refacere() { l->EnableControls(); }
    } refacere{l};
    // Account symbols belong to one chart, so changing the chart empties the correlation
    // expressions. Totals refer to rows and keep theirs, and lines already empty are not edited
    // needlessly.
    for (l->First(); !l->Eof(); l->Next())
        if (EsteCorelatie(l->FieldByName("TOTAL")->AsInteger()) &&
            (!l->FieldByName("CORELATIE")->AsString().isEmpty() || !l->FieldByName("CORELATIE2")->AsString().isEmpty()))
        {
            l->Edit();
            l->FieldByName("CORELATIE")->SetAsString(String());
            l->FieldByName("CORELATIE2")->SetAsString(String());
            l->Post();
        }
}

void TFrmSitFin::BaseDSStateChange()
{
    // a statement being inserted is in edit state for the dataset too: the table's own state tells them apart
    TDataSet *m = MainSource()->DataSet();
    auto *t = dynamic_cast<TQlvDBTable *>(m);
    // For tables with a state of their own only dsNetEdit counts as editing; other data sets fall
    // back on dsEdit, and no data set at all counts as not editing.
    const bool editat = t ? t->NetState() == dsNetEdit : m && m->State() == dsEdit;
    ExportSitFin->SetEnabled(!editat);
}

String TFrmSitFin::NormalizareExpresie(const String &Text)
{
    return sitfin::NormalizareExpresie(Text);
}

// ---- level-1 correlations ----

void TFrmSitFin::bAddCor1Click()
{
    SitFinDB->Corelat1->Append();
}

void TFrmSitFin::bDelCor1Click()
{
    if (!SitFinDB->Corelat1->IsEmpty())
        SitFinDB->Corelat1->Delete();
}

void TFrmSitFin::grdCorelatii1EditButtonClick()
{
    TDataSet *c = SitFinDB->Corelat1;
    TColumn *col = grdCorelatii1->Columns()->Items(grdCorelatii1->SelectedIndex());
    const String camp = UpperCase(col->FieldName());
    if (camp == "ISNUMERIC")
    {
        // Once ISNUMERIC is 1, the validation refuses any write to COL2, even an empty one, so
        // clearing the right side would be aborted. The flag suspends the validation, and the
        // small guard resets it however the block ends.
        FEditExpresie = true;
        struct Refacere
        {
            bool &f;
            ~Refacere() { f = false; }
        } refacere{FEditExpresie};
        TryToEdit(c);
        c->FieldByName("ISNUMERIC")->SetAsInteger((c->FieldByName("ISNUMERIC")->AsInteger() + 1) % 2);
        // The right side changes between an expression over rows and a plain value, so its old
        // contents are dropped in both directions.
        c->FieldByName("RND2")->SetAsString(String());
        c->FieldByName("COL2")->SetAsString(String());
        c->Post();
    }
    else if (camp == "COND")
    {
        // The dialog edits exactly one row, so anything left from an earlier condition is removed
        // first.
        while (!RelTable->IsEmpty())
            RelTable->Delete();
        RelTable->Append();
        PreiaRelatie();
        // Posted before the dialog exists, so its checks do not yet apply: an old condition that
        // no longer passes can still be opened and corrected.
        RelTable->Post();
        auto f = std::make_unique<TFrmRelatie>(RelTable.get(), SitFinDB->SitFinLin, SitFinDB->SitFinCol);
        // The result comes through this callback and not through the modal result; the dialog
        // calls it only after OK and a successful post.
        f->AfterSetRel = [this](TDataSet *d) { AfterSetRelatie(d); };
        f->ShowModal();
    }
}

void TFrmSitFin::PreiaRelatie()
{
    const String cond = SitFinDB->Corelat1->FieldByName("COND")->AsString();
    // Without a stored condition the new row simply stays blank. RelTable must already be in
    // insert or edit here.
    if (cond.isEmpty())
        return;
    const sitfin::TRelatie r = sitfin::CitesteRelatie(cond);
    RelTable->FieldByName("RS")->SetAsString(r.RS);
    RelTable->FieldByName("CS")->SetAsString(r.CS);
    RelTable->FieldByName("REL")->SetAsString(r.Rel);
    RelTable->FieldByName("RD")->SetAsString(r.RD);
    RelTable->FieldByName("CD")->SetAsString(r.CD);
}

void TFrmSitFin::AfterSetRelatie(TDataSet *DataSet)
{
    sitfin::TRelatie r;
    r.RS = DataSet->FieldByName("RS")->AsString();
    r.CS = DataSet->FieldByName("CS")->AsString();
    r.Rel = DataSet->FieldByName("REL")->AsString();
    r.RD = DataSet->FieldByName("RD")->AsString();
    r.CD = DataSet->FieldByName("CD")->AsString();
    // A blank row gives an empty text, so confirming an emptied dialog removes the condition.
    Seteaza(SitFinDB->Corelat1, "COND", Variant(sitfin::ScrieRelatie(r)));
}

void TFrmSitFin::DSCorelat1DataChange(TField *Field)
{
    // Nothing is checked while the form itself clears or rewrites the cells.
    if (FEditExpresie || Normalizare)
        return;
    const String camp = UpperCase(Field->FieldName());
    const bool numeric = Field->DataSet()->FieldByName("ISNUMERIC")->AsInteger() == 1;
    const String text = Field->AsString();
    if (camp == "REL")
    {
        if (!OperatorCompValid(text))
        {
            Eroare("Operator relational gresit !");
            Abort();
        }
        return;
    }
    // In a numeric correlation the right side is one value, so a right column has no meaning; the
    // write is refused without a message.
    if (camp == "COL2" && numeric)
        Abort();
    // A decimal comma is accepted in a value: "12,5" is tested as "12.5", while the field keeps
    // the text as typed. Only the first comma is replaced. Empty cells pass.
    if (!text.isEmpty() && !Evalueaza(numeric && camp == "RND2" ? StringReplace(text, ",", ".", {}) : text))
    {
        Eroare(numeric && camp == "RND2" ? "Valoare invalida !" : "Expresie matematica invalida !");
        Abort();
    }
}

void TFrmSitFin::grdCorelatii1KeyPress(char16_t &Key)
{
    TField *f = grdCorelatii1->SelectedField();
    if (!f)
        return;
    const String camp = UpperCase(f->FieldName());
    const bool numeric = SitFinDB->Corelat1->FieldByName("ISNUMERIC")->AsInteger() == 1;
    // RND2 takes any key because it may hold either a value or an expression, and its content is
    // checked when it is stored. COL2 takes none while the correlation is numeric.
    bool ok;
    if (camp == "REL")
        ok = TastaPermisa(Key, "<>=", true);
    else if (camp == "RND2")
        ok = true;
    else if (camp == "COL2" && numeric)
        ok = false;
    else
        ok = TastaPermisa(Key, "0123456789+-*/()", true);
    if (!ok)
        Key = 0;
}

// ---- level-2 correlations ----

void TFrmSitFin::bAddCor2Click()
{
    SitFinDB->Corelat2->Append();
}

void TFrmSitFin::bDelCor2Click()
{
    if (!SitFinDB->Corelat2->IsEmpty())
        SitFinDB->Corelat2->Delete();
}

void TFrmSitFin::grdCorelatii2EditButtonClick()
{
    TColumn *col = grdCorelatii2->Columns()->Items(grdCorelatii2->SelectedIndex());
    const String camp = UpperCase(col->FieldName());
    if (camp != "COD1" && camp != "COD2")
        return;
    // The choice arrives later in OnSelectSitFin, which is not told which cell asked for it; the
    // grid's Tag carries the side, 1 for left and 2 for right.
    grdCorelatii2->SetTag(camp == "COD1" ? 1 : 2);
    // The list of statements is set up at the first use and then kept until the form is destroyed.
    if (!FVedereSitFin)
        DCSitFinConnect();
    TQlvDBDataViewProps *p = GetDataViewProps(FVedereSitFin);
    if (!p)
        return;
    p->OnChoose = SitFinDB->ViewMicAll->OnChoose;
    const int64_t cod = SitFinDB->Corelat2->FieldByName(camp == "COD1" ? "CODF1" : "CODF2")->AsLargeInt();
    QChar k;
    p->ShowSearch(k, grdCorelatii2, 0, cod, 0);
}

void TFrmSitFin::DCSitFinConnect()
{
    // Takes a further reference on the module, and FModulAlocat makes the destructor give it back.
    // OnChoose leads into this form, so the destructor clears it as well.
    TQlvDBModule::AllocModule(SitFinDB, &TSitFinDB::Make, SitFinDB->SQLConnection());
    FModulAlocat = true;
    FVedereSitFin = SitFinDB->ViewMicAll->GetView(0);
    SitFinDB->ViewMicAll->OnChoose = [this](QChar &, TDataSet *d, bool &ok) { OnSelectSitFin(d, ok); };
}

void TFrmSitFin::OnSelectSitFin(TDataSet *DataSet, bool &CanChoose)
{
    // A record without a positive code is refused and the correlation is left unchanged.
    CanChoose = DataSet->FieldByName("CODSITFIN")->AsLargeInt() > 0;
    if (!CanChoose)
        return;
    const bool stanga = grdCorelatii2->Tag() == 1;
    TDataSet *c = SitFinDB->Corelat2;
    TryToEdit(c);
    // Two fields are written for the chosen side: CODF1 or CODF2 takes the statement's key, and
    // COD1 or COD2 the code shown in the grid.
    c->FieldByName(stanga ? "CODF1" : "CODF2")->SetValue(DataSet->FieldByName("CODSITFIN")->Value());
    c->FieldByName(stanga ? "COD1" : "COD2")->SetAsString(DataSet->FieldByName("CODF")->AsString());
    c->Post();
}

void TFrmSitFin::DSCorelat2DataChange(TField *Field)
{
    // Text rewritten by the removal of leading zeros is not checked again; what the user typed has
    // already passed.
    if (Normalizare)
        return;
    if (!Field->AsString().isEmpty() && !Evalueaza(Field->AsString()))
    {
        Eroare("Valoare sau expresie matematica invalida !");
        Abort();
    }
}

void TFrmSitFin::grdCorelatii2KeyPress(char16_t &Key)
{
    TField *f = grdCorelatii2->SelectedField();
    if (!f)
        return;
    const String camp = UpperCase(f->FieldName());
    // The code cells are left out because they are read-only and filled from the list. Clipboard
    // shortcuts are not let through here, unlike on the first level.
    if (camp != "COD1" && camp != "COD2" && !TastaPermisa(Key, "0123456789+-*/()", false))
        Key = 0;
}

// ---- budgets ----

void TFrmSitFin::bAddBugetClick()
{
    TDataSet *l = SitFinDB->SitFinLin;
    // The line is stored before its key is read, and without a line there is nothing to attach a
    // budget to.
    TryToPost(l);
    if (l->IsEmpty())
        return;
    SitFinDB->SitFinBuget->Append();
    SitFinDB->SitFinBuget->FieldByName("CODSITFINLIN")->SetValue(l->FieldByName("CODSITFINLIN")->Value());
    SetNext();
}

void TFrmSitFin::SetNext()
{
    TDataSet *b = SitFinDB->SitFinBuget;
    const int64_t linie = SitFinDB->SitFinLin->FieldByName("CODSITFINLIN")->AsLargeInt();
    // The count is made on a filtered clone, so the visible budgets keep their own filter and
    // position.
    TMemTable *c = SitFinDB->SitFinBuget->Clone();
    int existente = 0;
    {
        TFiltru f(c, "CodSitFinLin = " + IntToStr(linie));
        existente = c->RecordCount();
    }
    // The first budget of a line gets the current year and month.
    if (existente == 0)
    {
        int an = 0, luna = 0, zi = 0;
        DecodeDate(Now(), an, luna, zi);
        b->FieldByName("AN")->SetAsInteger(an);
        b->FieldByName("LUNA")->SetAsInteger(luna);
        b->Post();
        return;
    }
    b->Post();
    int64_t d = 0;
    {
        TFiltru f(c, "CodSitFinLin = " + IntToStr(linie));
        // Year and month are joined into one number, year * 12 + month, so the latest budget is
        // simply the largest.
        for (c->First(); !c->Eof(); c->Next())
            d = std::max(d, c->FieldByName("AN")->AsLargeInt() * 12 + c->FieldByName("LUNA")->AsLargeInt());
    }
    ++d;
    b->Edit();
    // When the next number divides by 12 the month is December and the division gives one year too
    // many. After year 10 month 11, 131 + 1 = 132 gives 132 / 12 - 1 = 10 and month 12; after
    // month 12, 132 + 1 = 133 gives year 11 and month 1.
    b->FieldByName("AN")->SetAsLargeInt(d % 12 != 0 ? d / 12 : d / 12 - 1);
    b->FieldByName("LUNA")->SetAsLargeInt(d % 12 != 0 ? d % 12 : 12);
    b->Post();
}

void TFrmSitFin::bDelBugetClick()
{
    if (!SitFinDB->SitFinBuget->IsEmpty())
        SitFinDB->SitFinBuget->Delete();
}

// ---- other rows ----

void TFrmSitFin::bAddAlteClick()
{
    SitFinDB->SitFinAlte->Append();
    // The column cell is selected first because the handler called below decides by the selected
    // column; the user is thus asked for the column as soon as the row is added.
    if (TColumn *c = grdAlte->GetColumnByFieldName("COLOANA"))
        grdAlte->SetSelectedIndex(c->Index());
    grdAlteEditButtonClick();
}

void TFrmSitFin::bDelAlteClick()
{
    if (!SitFinDB->SitFinAlte->IsEmpty())
        SitFinDB->SitFinAlte->Delete();
}

void TFrmSitFin::grdAlteEditButtonClick()
{
    TColumn *col = grdAlte->Columns()->Items(grdAlte->SelectedIndex());
    const String camp = UpperCase(col->FieldName());
    const int r = camp == "RAND" ? AlegeRand() : camp == "COLOANA" ? AlegeColoana() : -1;
    // A cancelled list gives -1, an empty one 0 and other columns -1, so only real numbers from 1
    // up are stored.
    if (r >= 1)
        Seteaza(SitFinDB->SitFinAlte, camp == "RAND" ? "RAND" : "COLOANA", Variant(r));
}

int TFrmSitFin::AlegeRand()
{
    TMemTable *c = SitFinDB->SitFinLin->Clone();
    // The clone is ordered by row number for the list, while the lines grid keeps its own order.
    c->SetIndexFieldNames("RND");
    std::vector<std::pair<String, int>> itemi;
    for (c->First(); !c->Eof(); c->Next())
        itemi.push_back({IntToStr(c->FieldByName("RND")->AsInteger()), c->FieldByName("RND")->AsInteger()});
    if (itemi.empty())
        return 0;
    return Alege(itemi, SitFinDB->SitFinAlte->FieldByName("RAND")->AsInteger(), grdAlte, "Alege rand");
}

int TFrmSitFin::AlegeColoana()
{
    TMemTable *c = SitFinDB->SitFinCol->Clone();
    std::vector<std::pair<String, int>> itemi;
    for (c->First(); !c->Eof(); c->Next())
    {
        const int t = c->FieldByName("TIPCOL")->AsInteger();
        // Column types 1, 2 and 33 cannot be chosen for a function cell. The number offered is
        // NRCOL, the same one by which bDelColClick finds the cells of a deleted column.
        if (t != 1 && t != 2 && t != 33)
            itemi.push_back({IntToStr(c->FieldByName("NRCOL")->AsInteger()), c->FieldByName("NRCOL")->AsInteger()});
    }
    if (itemi.empty())
        return 0;
    return Alege(itemi, SitFinDB->SitFinAlte->FieldByName("COLOANA")->AsInteger(), grdAlte, "Alege coloana");
}

void TFrmSitFin::TabeleQuelvar1Click()
{
    auto f = std::make_unique<TFormViewTables>(Application);
    f->InitTables(SitFinDB);
    f->ShowModal();
}

// ---- opened from the computation window ----

void EditeazaDefinitiaSitFin(int32_t Cod, bool IFRS, TComponent *AlignForm)
{
    // Both kinds of statement are edited in the same form class; only the view differs, and the
    // form then adapts itself to the statement's TIP.
    TQlvDBDataViewInfo *view = IFRS ? SitFinDB->v_sitfin1 : SitFinDB->v_sitfin;
    view->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmSitFin(o); });
    view->SetEditMode({eoView, eoEdit});
    // The view's data set is owned here and stays open until the editing call returns.
    std::unique_ptr<TDataSet> v(view->GetView(0));
    if (!v->Active())
        v->Open();
    view->EditOneRecord(0, AlignForm, 1, Cod, true, false, nullptr);
}
