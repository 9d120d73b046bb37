// The attribute card.
#include "nomenclatures/NAtribFrm.h"

#include "nomenclatures/NAtributeDB.h"
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/FindText.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/DocsBackUp.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

// Asks through the application's Confirm hook. When no hook is installed the answer counts as no,
// so the operation that asked is not carried out.
bool Raspuns(const String &Intrebare)
{
    const auto &confirm = QlvDBTablesHooks().Confirm;
    return confirm && confirm(Intrebare, String(), "YN") == 'Y';
}

// Ends a pending edit or insert before the caller moves through the table or appends to it. In
// another state, or with a null table, it does nothing.
void Posteaza(TDataSet *d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const char *Caption, int L, int T, int W)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 28);
    return b;
}

struct Col
{
    const char *Field, *Title;
    int Width;
};

// The columns are added in the order of Cols, and the form later addresses some of them by index.
// Reordering a list therefore means changing those indexes too.
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *ds, int L, int T, int W, int H,
                  std::initializer_list<Col> Cols)
{
    auto *g = new TQlvDBGrid(o);
    g->SetName(Name);
    g->SetParent(p);
    g->SetBounds(L, T, W, H);
    g->SetDataSource(ds);
    for (const Col &c : Cols)
    {
        TColumn *k = g->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
        k->SetWidth(c.Width);
    }
    return g;
}

// Makes a label and an edit bound to the form's main source. The label's name drops the first two
// letters of Name, so "edDenumire" gives "LDenumire". The edit starts 4 pixels after the label: L
// 16 and LW 70 put it at 90.
TQlvDBActiveEdit *Camp(TQlvDBEditForm *f, const char *Name, const char *Caption, const char *Field, int L, int T,
                       int LW, int W)
{
    auto *l = new TLabel(f);
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(f);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, LW, 16);
    auto *e = new TQlvDBActiveEdit(f);
    e->SetName(Name);
    e->SetParent(f);
    e->SetBounds(L + LW + 4, T, W, 22);
    e->SetDataSource(f->MainSource());
    e->SetDataField(Field);
    return e;
}

// The first field of the values table serves as the value's code, which the details carry as
// CODVALATR. The result is 0 when there is no module, or when the table is closed or empty.
int64_t ValoareCurenta()
{
    TDataSet *v = DBAtribute ? DBAtribute->DBDAtrib1 : nullptr;
    return v && v->Active() && !v->IsEmpty() ? v->Fields(0)->AsLargeInt() : 0;
}

// A row of the detail for the current value with the given code in the given column.
bool Exista(TDataSet *Tabel, const char *Camp, int64_t CodValAtr, int64_t Cod)
{
    // The filter is put on a clone, so the table behind the grid keeps its own filter and current
    // row during the test.
    TMemTable c(nullptr);
    c.CloneCursor(*Tabel, true);
    c.SetFilter("CODVALATR = " + IntToStr(CodValAtr) + " AND " + Camp + " = " + IntToStr(Cod));
    c.SetFiltered(true);
    return !c.IsEmpty();
}

// Opens the view's search next to La; Alege answers each choice (true: the search may close).
void Cauta(TQlvDBDataConnection *dc, TComponent *La, int64_t Start, std::function<bool(TDataSet *)> Alege)
{
    TQlvDBDataViewProps *p = dc ? dc->Props() : nullptr;
    if (!p)
        return;
    // Alege is captured by value because the search may call it after this function's parameters
    // are gone. The handler is set again at each opening, so a choice goes to the latest request.
    p->OnChoose = [Alege](QChar &, TDataSet *d, bool &ok) { ok = Alege(d); };
    p->CreateSearch();
    QChar k(13);
    p->ShowSearch(k, La, -1, Start, 0);
}

// The connection belongs to Owner, but the module use behind it is given back separately, in the
// form's destructor.
TQlvDBDataConnection *Sursa(TComponent *Owner, TDataSet *View)
{
    auto *dc = new TQlvDBDataConnection(Owner);
    dc->SetDataSet(View);
    return dc;
}

// Uses FindField, so a table without this display column is passed over instead of raising an
// error.
void SeteazaText(TDataSet *d, const char *Camp, const String &v)
{
    if (TField *f = d->FindField(Camp))
        f->SetAsString(v);
}
} // namespace

// Creates the controls in code and wires their handlers. The four detail data sources get no table
// here; DoShow attaches them. The handlers look up DBAtribute when they run, so the form can be
// built before that module exists.
TFrmAtrib::TFrmAtrib(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmAtrib");
    SetCaption("Editare Atribute");
    SetBounds(60, 40, 860, 640);
    auto *pNav = new TPanel(this);
    pNav->SetName("PNav");
    pNav->SetParent(this);
    pNav->SetAlign(alTop);
    pNav->SetHeight(64);
    pNav->SetCaption(String());
    Nav = new TQlvDBDefNavigatorToolbar(this);
    Nav->SetName("nvAtrib");
    Nav->SetParent(pNav);
    Nav->SetBounds(4, 2, 420, 58);
    Nav->SetNavigateOptions({noEdit, noNavigate, noInsert});
    Nav->SetDataSource(MainSource());
    // the values grid lets the table be while it is written
    Nav->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopPost)
            gValori->SetDataSource(nullptr);
    };
    Nav->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation)
    {
        // Runs after each operation, not only after a post, so the grid gets its source back and
        // the template buttons follow the new state. The members are read when the handler runs,
        // which is why they can be created further down.
        gValori->SetDataSource(DSNAtrib1);
        ActualizeazaSabloane();
    };

    edDenumire = Camp(this, "edDenumire", "&Denumire", "DENUMIRE", 16, 102, 70, 280);
    edPrefix = Camp(this, "edPrefix", "&Prefix", "PREFIX", 400, 102, 50, 100);
    bPrefixeaza = Buton(this, this, "bPrefixeaza", "Prefixeaza", 610, 100, 110);
    bPrefixeaza->SetHint("Adauga prefix valori");
    bPrefixeaza->OnClick = [this](TObject *) { Prefixeaza(); };
    bStergePrefix = Buton(this, this, "bStergePrefix", "Prefixeaza -", 728, 100, 110);
    bStergePrefix->SetHint("Sterge prefix valori");
    bStergePrefix->OnClick = [this](TObject *) { StergePrefix(); };
    edColSuplim = Camp(this, "edColSuplim", "Denumire coloana suplimentara in liste", "COLSUPLIM", 16, 130, 250, 200);
    bSalvareSablon = Buton(this, this, "bSalvareSablon", "Salvare SABLON", 596, 128, 124);
    bSalvareSablon->OnClick = [this](TObject *)
    {
        // the attribute with its values
        SalvareSABLONNou(DBAtribute, "DBMATRIB;\nDBDATRIB1;U0;", bSalvareSablon);
    };
    bImportSablon = Buton(this, this, "bImportSablon", "Import din SABLON", 724, 128, 128);
    bImportSablon->OnClick = [this](TObject *)
    {
        if (!DBAtribute)
            return;
        // The import works on the master table and the module together. Afterwards the values
        // table returns to its first row, so the grid starts from the top.
        ImportdinSABLON(DBAtribute->DBMAtrib, DBAtribute, bImportSablon);
        if (DBAtribute->DBDAtrib1->Active())
            DBAtribute->DBDAtrib1->First();
    };

    auto *lv = new TLabel(this);
    lv->SetName("LValori");
    lv->SetParent(this);
    lv->SetCaption("&Valori posibile");
    lv->SetBounds(16, 160, 200, 16);
    DSNAtrib1 = new TDataSource(this);
    DSNAtrib2 = new TDataSource(this);
    DsExceptii = new TDataSource(this);
    DsTrad = new TDataSource(this);
    // Index 2 (GRUPA) receives its pick list in DoShow, and indexes 5 and 6 are the two inactive
    // flags that get a button below.
    gValori = Grila(this, this, "gValori", DSNAtrib1, 16, 178, 780, 190,
                    {{"VALOARE", "Valoare atribut", 180}, {"CODEXTERN", "Cod extern", 80}, {"GRUPA", "Grupa", 70},
                     {"DENOBIECTASOC", "Articol asociat", 160}, {"PROCMAJPU", "%Maj.PU", 60},
                     {"INACTIV", "Inactiv", 50}, {"INACTIVCMDONLINE", "Inactiv cmd online", 90},
                     {"MESAJINACTIV", "Motiv inactivare", 120}});
    for (int i : {5, 6})
        gValori->Columns()->Items(i)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gValori->OnEditButtonClick = [this](TObject *)
    {
        TDataSet *v = DBAtribute ? DBAtribute->DBDAtrib1 : nullptr;
        // The same handler serves the whole grid, so the selected column's field decides whether
        // there is a flag to switch.
        TColumn *c = gValori->Columns()->Items(gValori->SelectedIndex());
        if (!v || v->IsEmpty() || !c)
            return;
        const String f = c->FieldName().toUpper();
        if (f != "INACTIV" && f != "INACTIVCMDONLINE")
            return;
        // A field can be written only while the row is in edit or insert. A row already in one of
        // these states is left as it is, so its other pending changes stay.
        if (v->State() != dsEdit && v->State() != dsInsert)
            v->Edit();
        // Only 1 turns into 0; another value becomes 1. The row is not posted here, so the change
        // can still be cancelled.
        v->FieldByName(f)->SetAsInteger(v->FieldByName(f)->AsInteger() == 1 ? 0 : 1);
    };
    bAddVal = Buton(this, this, "bAddVal", "+", 804, 178, 40);
    bAddVal->OnClick = [this](TObject *) { AdaugaValori(); };
    bDelVal = Buton(this, this, "bDelVal", "-", 804, 212, 40);
    bDelVal->OnClick = [this](TObject *) { StergeValoare(); };
    bFindVal = Buton(this, this, "bFindVal", "?", 804, 246, 40);
    bFindVal->OnClick = [this](TObject *) { TFrmFindText::Execute(this, gValori, String()); };
    bFindValNext = Buton(this, this, "bFindValNext", ">>", 804, 280, 40);
    bFindValNext->OnClick = [this](TObject *) { TFrmFindText::FindNext(this, gValori); };

    PCDetalii = new TPageControl(this);
    PCDetalii->SetName("PCDetalii");
    PCDetalii->SetParent(this);
    PCDetalii->SetBounds(16, 378, 828, 250);
    // The order of the calls below gives the page order, and DoShow opens the page at index 0, the
    // price increases.
    auto tab = [this](const char *Name, const char *Caption)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(PCDetalii);
        t->SetCaption(Caption);
        return t;
    };
    TTabSheet *tMaj = tab("TSMajorari", "Reguli de majorare preturi");
    TTabSheet *tInterz = tab("TSInterdictii", "Interdictii de utilizare");
    TTabSheet *tTrad = tab("TSTraducere", "Traducere");
    auto eticheta = [this](TWinControl *p, const char *Name, const char *Caption)
    {
        auto *l = new TLabel(this);
        l->SetName(Name);
        l->SetParent(p);
        l->SetCaption(Caption);
        l->SetBounds(4, 4, 600, 16);
    };
    eticheta(tMaj, "LMajorari", "Valoarea atributului implica majorarea pretului pentru articolele");
    gMajorari = Grila(this, tMaj, "gMajorari", DSNAtrib2, 4, 24, 740, 190,
                      {{"NRCRT", "Nr.", 40}, {"DENARTICOL", "Denumire", 300}, {"CODEXTERNART", "Cod Catalog", 120},
                       {"PROCMAJ", "%Maj.PU", 80}});
    bAddMaj = Buton(this, tMaj, "bAddMaj", "+", 752, 24, 40);
    bAddMaj->OnClick = [this](TObject *)
    {
        // True asks for a new row. The ellipsis button of the article column passes false, which
        // replaces the article of the current row instead.
        if (DBAtribute)
            CautaArticol(DBAtribute->DBNATRIB2, true, bAddMaj);
    };
    bDelMaj = Buton(this, tMaj, "bDelMaj", "-", 752, 58, 40);
    bDelMaj->OnClick = [](TObject *)
    {
        // Delete raises an error on an empty table, hence the test.
        if (DBAtribute && !DBAtribute->DBNATRIB2->IsEmpty())
            DBAtribute->DBNATRIB2->Delete();
    };
    eticheta(tInterz, "LInterdictii", "&Valoarea atributului este interzisa pentru articolele");
    gInterzise = Grila(this, tInterz, "gInterzise", DsExceptii, 4, 24, 740, 190,
                       {{"NRCRT", "Nr.", 40}, {"DENARTICOL", "Denumire", 300}, {"CODEXTERNART", "Cod Catalog", 120}});
    bAddInterz = Buton(this, tInterz, "bAddInterz", "+", 752, 24, 40);
    bAddInterz->OnClick = [this](TObject *)
    {
        if (DBAtribute)
            CautaArticol(DBAtribute->ValAtrExceptii, true, bAddInterz);
    };
    bDelInterz = Buton(this, tInterz, "bDelInterz", "-", 752, 58, 40);
    bDelInterz->OnClick = [](TObject *)
    {
        if (DBAtribute && !DBAtribute->ValAtrExceptii->IsEmpty())
            DBAtribute->ValAtrExceptii->Delete();
    };
    bImportInterz = Buton(this, tInterz, "bImportInterz", "&Adaug", 752, 92, 60);
    bImportInterz->SetHint("Import articole interzise de la alte atribute");
    bImportInterz->OnClick = [this](TObject *) { CautaImport(); };
    gTraduceri = Grila(this, tTrad, "gTraduceri", DsTrad, 4, 4, 740, 210,
                       {{"DENLIMBA", "Limba", 150}, {"MESAJINACTIV", "Motiv inactivare", 200}, {"VALOARE", "Denumire", 300}});
    bAddTrad = Buton(this, tTrad, "bAddTrad", "+", 752, 4, 40);
    bAddTrad->OnClick = [this](TObject *) { CautaLimba(true); };
    gTraduceri->Columns()->Items(0)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // False makes the chosen language replace that of the current translation, while the "+"
    // button adds a translation.
    gTraduceri->OnEditButtonClick = [this](TObject *) { CautaLimba(false); };
    gMajorari->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gMajorari->OnEditButtonClick = [this](TObject *)
    {
        if (DBAtribute)
            CautaArticol(DBAtribute->DBNATRIB2, false, gMajorari);
    };
    gInterzise->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    gInterzise->OnEditButtonClick = [this](TObject *)
    {
        if (DBAtribute)
            CautaArticol(DBAtribute->ValAtrExceptii, false, gInterzise);
    };
    bDelTrad = Buton(this, tTrad, "bDelTrad", "-", 752, 38, 40);
    bDelTrad->OnClick = [](TObject *)
    {
        if (DBAtribute && !DBAtribute->Natrib1Trad->IsEmpty())
            DBAtribute->Natrib1Trad->Delete();
    };
}

// The searches are created at their first use, so a connection whose search was not requested is
// still null and is skipped.
TFrmAtrib::~TFrmAtrib()
{
    // each search's data connection gives back the one use of its module taken when it was bound
    for (TQlvDBDataConnection *dc : {DSNart, DsImportInterzise, DsLimbi})
        if (dc)
            dc->ReleaseDataConnection();
}

// Opens the article search for one of the two detail tables and hands the choice to
// GeneralChooseArt. DBAtribute must be set, since its master table is read here; the button
// handlers test it before calling.
void TFrmAtrib::CautaArticol(TDataSet *Tabel, bool DinPlus, TComponent *La)
{
    if (!DSNart)
    {
        // The module has to be allocated before its view is read. This happens once per form, and
        // the destructor gives back that one use.
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
        DSNart = Sursa(this, ProiectSecDB->ViewMicNartExceptate->GetView(0));
    }
    // the search lists the articles that carry the attribute
    ProiectSecDB->SetIntVar(9, DBAtribute->DBMAtrib->Fields(0)->AsLargeInt());
    // GeneralChooseArt reads this flag later, when the user chooses, so it must be set before the
    // search is shown.
    FromPlus = DinPlus;
    // The search starts from the article of the current row, or from 0 when the detail is empty.
    const int64_t start = Tabel->IsEmpty() ? 0 : Tabel->FieldByName("CODARTICOL")->AsLargeInt();
    Cauta(DSNart, La, start,
          [this, Tabel](TDataSet *a)
          {
              GeneralChooseArt(Tabel, a->FieldByName("CodArticol")->AsLargeInt(),
                               a->FieldByName("Den_Articol")->AsString(), a->FieldByName("CodExternArt")->AsString());
              // The result of GeneralChooseArt is not passed on: the search may close even when
              // the article was refused as a duplicate.
              return true;
          });
}

void TFrmAtrib::CautaImport()
{
    if (!DsImportInterzise)
    {
        TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
        DsImportInterzise = Sursa(this, ProiectSecDB->ViewMicImportArtInterzise->GetView(0));
    }
    // The chosen row stands for an attribute value, not for an article; the articles prohibited
    // for that value are what gets copied.
    Cauta(DsImportInterzise, bImportInterz, 0,
          [this](TDataSet *v)
          {
              ImportaInterzise(v->FieldByName("CodValAtr")->AsLargeInt());
              return true;
          });
}

void TFrmAtrib::CautaLimba(bool DinPlus)
{
    if (!DsLimbi)
    {
        TQlvDBModule::AllocModule(DBLimba, &TDBLimba::Make, Qlv32_MainSQLConnection);
        DsLimbi = Sursa(this, DBLimba->ViewMic->GetView(0));
    }
    // AlegeLimba reads this when the choice arrives, to decide between a new row and the current
    // one.
    FromPlusTrad = DinPlus;
    // Here the handler's own result goes back to the search, so a language refused as a duplicate
    // does not let it close and the user can choose another.
    Cauta(DsLimbi, DinPlus ? static_cast<TComponent *>(bAddTrad) : gTraduceri, 0,
          [this](TDataSet *l) { return AlegeLimba(l->FieldByName("CodLimba")->AsLargeInt(), l->FieldByName("DenLimba")->AsString()); });
}

void TFrmAtrib::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (DBAtribute)
    {
        // The tables are attached at each showing, so the form follows the module that exists at
        // that moment.
        DSNAtrib1->SetDataSet(DBAtribute->DBDAtrib1);
        DSNAtrib2->SetDataSet(DBAtribute->DBNATRIB2);
        DsExceptii->SetDataSet(DBAtribute->ValAtrExceptii);
        DsTrad->SetDataSet(DBAtribute->Natrib1Trad);
        if (DBAtribute->DBDAtrib1->Active())
            DBAtribute->DBDAtrib1->First();
    }
    // without the right to new values the grid neither adds nor deletes them
    gValori->SetReadOnly(!AreDreptValori());
    if (TColumn *c = gValori->Columns()->Items(2))
    {
        // the price groups of the firm: the names before "=" of "OrdineGrupePRet"
        TStringList grupe;
        // "?" is offered even when the constant is missing or empty.
        grupe.Add("?");
        TKConst *k = NVLKConst(nullptr);
        TConstObj *o = k ? k->GetConstObj("OrdineGrupePRet", true) : nullptr;
        String s = o ? o->AsString() : String();
        s.remove(' ');
        // Takes one "name=value" pair per turn. With "a=1; b=2" the blanks go first, then A is
        // added, the text becomes "b=2", B is added, and the missing ";" ends the loop. A pair
        // with an empty name adds nothing.
        while (!s.isEmpty())
        {
            const int eq = Pos("=", s);
            if (eq == 0)
                break;
            const String nume = Copy(s, 1, eq - 1).toUpper();
            if (!nume.isEmpty())
                grupe.Add(nume);
            const int pv = Pos(";", s);
            if (pv == 0)
                break;
            s = Copy(s, pv + 1);
        }
        // Assign copies the strings, so the local list may go away at the end of this block.
        c->PickList()->Assign(&grupe);
    }
    for (TQlvDBGrid *g : {gTraduceri, gInterzise, gValori, gMajorari})
        g->InitConfig(Name(), "0", "?");
    PCDetalii->SetActivePageIndex(0);
    ActualizeazaSabloane();
    // SetFocus raises an error on a control that cannot take the focus, for example a disabled
    // one.
    if (edDenumire->CanFocus())
        edDenumire->SetFocus();
}

// The two template buttons exclude each other: saving needs an attribute that is not being edited,
// importing needs one in edit or insert. Without a module the state counts as browse, which leaves
// only saving enabled.
void TFrmAtrib::ActualizeazaSabloane()
{
    const TQlvDBNetState s = DBAtribute ? DBAtribute->DBMAtrib->NetState() : dsNetBrowse;
    const bool editat = s == dsNetEdit || s == dsNetInsert;
    bSalvareSablon->SetEnabled(!editat);
    bImportSablon->SetEnabled(editat);
}

// One right governs both adding and deleting values; DoShow also uses it to make the grid
// read-only.
bool TFrmAtrib::AreDreptValori() const { return AccesGranted("VALATRIBNOU"); }

void TFrmAtrib::AdaugaValori()
{
    if (!DBAtribute || !AreDreptValori())
        return;
    TDataSet *v = DBAtribute->DBDAtrib1;
    // the values are typed one after another in the floating panel; an empty one ends
    for (;;)
    {
        // Posts the value typed in the previous turn. On the first turn it posts whatever edit was
        // pending in the grid.
        Posteaza(v);
        v->Append();
        TQlvDataPanelFrm::Execute(this, DSNAtrib1, "VALOARE", "Valoare atribut", nullptr, Width() - 310, Height() - 155,
                                  Name(), nullptr, false, false, false, String(), nullptr, false);
        // A text of blanks only counts as empty. Just this last row is dropped; the values typed
        // before it were posted at the start of the following turns.
        if (Trim(v->FieldByName("VALOARE")->AsString()).isEmpty())
        {
            if (v->State() == dsInsert || v->State() == dsEdit)
                v->Cancel();
            return;
        }
    }
}

// Returns true only when the row was deleted. A missing right, an empty table and a value in use
// all give false, and only the last shows a message.
bool TFrmAtrib::StergeValoare()
{
    if (!DBAtribute || !AreDreptValori())
        return false;
    TDataSet *v = DBAtribute->DBDAtrib1;
    if (!v->Active() || v->IsEmpty())
        return false;
    // Usage is counted in the database, because NATROBJ is not among the tables this card edits.
    // One row there is enough to keep the value.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("SELECT count(*) FROM <OWNER>.NATROBJ WHERE  CODVALATR = :cod");
    q.ParamByName("cod").SetAsLargeInt(v->Fields(0)->AsLargeInt());
    q.Open();
    if (q.Fields(0)->AsLargeInt() > 0)
    {
        Eroare("Valoarea de atribut este deja folosita in baza de date");
        return false;
    }
    v->Delete();
    return true;
}

void TFrmAtrib::Prefixeaza()
{
    if (!DBAtribute)
        return;
    // The prefix comes from the master row as it stands in the card, so one just typed there and
    // not yet saved can be used.
    const String prefix = DBAtribute->DBMAtrib->FieldByName("PREFIX")->AsString();
    if (!Raspuns(Format("Doresti prefixarea valorilor cu %s?", {prefix})))
        return;
    TDataSet *v = DBAtribute->DBDAtrib1;
    // A row still in edit is posted first, so that the walk starts from a table at rest and
    // includes its latest text.
    Posteaza(v);
    for (v->First(); !v->Eof(); v->Next())
    {
        v->Edit();
        // Existing prefixes are not looked for: with "R-" the value "10" becomes "R-10", and a
        // second run gives "R-R-10".
        v->Fields(2)->SetAsString(prefix + v->Fields(2)->AsString());
        v->Post();
    }
    v->First();
}

void TFrmAtrib::StergePrefix()
{
    if (!DBAtribute)
        return;
    const String prefix = DBAtribute->DBMAtrib->FieldByName("PREFIX")->AsString();
    // An empty prefix would match each value and change nothing, so the method ends before asking.
    if (prefix.isEmpty() || !Raspuns(Format("Doresti stergerea prefixului %s?", {prefix})))
        return;
    TDataSet *v = DBAtribute->DBDAtrib1;
    Posteaza(v);
    for (v->First(); !v->Eof(); v->Next())
    {
        const String val = v->Fields(2)->AsString();
        // Values without the prefix are left alone and are not put in edit.
        if (!val.startsWith(prefix))
            continue;
        v->Edit();
        // Copy counts from 1, so a prefix of length 2 means copying from position 3: "R-10"
        // becomes "10". One run takes off one prefix, so "R-R-10" becomes "R-10".
        v->Fields(2)->SetAsString(Copy(val, Length(prefix) + 1));
        v->Post();
    }
    v->First();
}

// Writes the chosen article into Tabel as a new row or over the current one, depending on
// FromPlus. It returns false when Tabel is null or the current value already has the article.
bool TFrmAtrib::GeneralChooseArt(TDataSet *Tabel, int64_t CodArticol, const String &DenArticol,
                                 const String &CodExternArt)
{
    if (!Tabel)
        return false;
    const int64_t val = ValoareCurenta();
    // The check is per attribute value, so the same article may appear under another value.
    // Choosing again the article that the current row already holds is also refused.
    if (Exista(Tabel, "CODARTICOL", val, CodArticol))
    {
        Eroare("Ai mai selectat acest articol.");
        // A refused choice also drops the pending row, so a half-filled line does not remain in
        // the detail.
        if (Tabel->State() == dsEdit || Tabel->State() == dsInsert)
            Tabel->Cancel();
        return false;
    }
    // With no row to replace, an ellipsis choice also appends. A row already in edit or insert is
    // completed as it is.
    if (FromPlus || Tabel->IsEmpty())
        Tabel->Append();
    else if (Tabel->State() != dsEdit && Tabel->State() != dsInsert)
        Tabel->Edit();
    Tabel->FieldByName("CODARTICOL")->SetAsLargeInt(CodArticol);
    SeteazaText(Tabel, "DENARTICOL", DenArticol);
    SeteazaText(Tabel, "CODEXTERNART", CodExternArt);
    // Posted at once, so the next duplicate check finds this article.
    Tabel->Post();
    return true;
}

// Copies the prohibited articles of CodValAtr to the current value and returns how many were
// added. Three source articles of which one is already present give 2; importing a value into
// itself gives 0.
int TFrmAtrib::ImportaInterzise(int64_t CodValAtr)
{
    if (!DBAtribute)
        return 0;
    TDataSet *e = DBAtribute->ValAtrExceptii;
    const int64_t curenta = ValoareCurenta();
    struct Art
    {
        int64_t Cod;
        String Den, Catalog;
    };
    // The sources are gathered before the first append, because they may come from the same table
    // that is about to grow.
    std::vector<Art> surse;
    TMemTable valori(nullptr);
    valori.CloneCursor(*DBAtribute->DBDAtrib1, true);
    bool aceluiasi = false;
    // The walk is on a clone so that the grid stays on the current value, and it stops at the
    // first match.
    for (valori.First(); !valori.Eof() && !aceluiasi; valori.Next())
        aceluiasi = valori.Fields(0)->AsLargeInt() == CodValAtr;
    if (aceluiasi)
    {
        // a value of the attribute being edited: its prohibitions as they stand in the card
        TMemTable c(nullptr);
        c.CloneCursor(*e, true);
        c.SetFilter("CODVALATR = " + IntToStr(CodValAtr));
        c.SetFiltered(true);
        for (c.First(); !c.Eof(); c.Next())
        {
            TField *d = c.FindField("DENARTICOL"), *k = c.FindField("CODEXTERNART");
            // The two display columns may be absent, in which case their texts stay empty; the
            // article code is required.
            surse.push_back({c.FieldByName("CODARTICOL")->AsLargeInt(), d ? d->AsString() : String(),
                             k ? k->AsString() : String()});
        }
    }
    else
    {
        // A value of another attribute is not in the card's tables, so its prohibitions are read
        // from the database. The inner join leaves out codes that have no article.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(nullptr));
        q.SetSQLText("SELECT A.CODARTICOL, A.DEN_ARTICOL AS DENARTICOL, A.CODEXTERNART FROM <OWNER>.VALATREXCEPTII E "
                     "JOIN <OWNER>.NART A ON A.CODARTICOL = E.CODARTICOL WHERE E.CODVALATR = :cod");
        q.ParamByName("cod").SetAsLargeInt(CodValAtr);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            surse.push_back({q.Fields(0)->AsLargeInt(), q.Fields(1)->AsString(), q.Fields(2)->AsString()});
    }
    int adaugate = 0;
    Posteaza(e);
    for (const Art &a : surse)
    {
        // Duplicates are skipped without a message. Since each addition is posted, an article
        // repeated in the source is also added only once.
        if (Exista(e, "CODARTICOL", curenta, a.Cod))
            continue;
        e->Append();
        e->FieldByName("CODARTICOL")->SetAsLargeInt(a.Cod);
        SeteazaText(e, "DENARTICOL", a.Den);
        SeteazaText(e, "CODEXTERNART", a.Catalog);
        e->Post();
        ++adaugate;
    }
    return adaugate;
}

// Returns true once the language is written, which lets the search close. A duplicate for the
// current value returns false and, unlike in GeneralChooseArt, leaves a pending row as it was.
bool TFrmAtrib::AlegeLimba(int64_t CodLimba, const String &DenLimba)
{
    if (!DBAtribute)
        return false;
    TDataSet *t = DBAtribute->Natrib1Trad;
    if (Exista(t, "CODLIMBA", ValoareCurenta(), CodLimba))
    {
        Eroare("Ai mai selectat aceasta limba pentru aceasta valoare de atribut");
        return false;
    }
    // An empty detail has no row to change, so the language is appended even when the ellipsis
    // button asked for a replacement.
    if (FromPlusTrad || t->IsEmpty())
        t->Append();
    else if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    // Only the language is written, so replacing it in an existing row keeps the translated texts
    // already typed.
    t->FieldByName("CODLIMBA")->SetAsLargeInt(CodLimba);
    SeteazaText(t, "DENLIMBA", DenLimba);
    t->Post();
    return true;
}
