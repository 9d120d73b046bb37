// The main chart of accounts' record form.
#include "nomenclatures/NContFrm.h"
#include "documents/CfgTableEdit.h"
#include "nomenclatures/Cont1Sub.h"
#include "nomenclatures/ContSoldSub.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NContDB.h"

#include "accounting/charts/NContSDB.h"
#include "accounting/charts/NContTDB.h"
#include "documents/JurnDocs.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <utility>

namespace
{
// The position in this list carries meaning that the constructor and BSubClick rely on. Indexes 0
// to 3 belong to the balance table and 4 to 7 to the turnover table; within each group the first
// two are RON and the last two currency; even indexes are debit, odd ones credit. Reordering the
// names would bind edits and buttons to the wrong table or column.
const char *const CampuriSolduri[8] = {"SoldID", "SoldIC", "SoldVID", "SoldVIC", "RulajPD", "RulajPC", "RulajVPD", "RulajVPC"};

// Data hung on each tree node that DataTree loads from the browse view. ConstruiesteTree supplies
// both the callback that allocates it and the one that deletes it; tvContChange reads the code and
// BPlusClick the active flag. Nodes added by hand carry no such block, so readers test Data()
// first.
struct TNodCont
{
    int64_t Cod = 0;
    // Above zero means active. If the browse view has no such column the node counts as active,
    // while a null value in an existing column counts as inactive.
    int Activ = 0;
};

void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

// Folds a missing field and a null value into 0, so callers can treat 0 as "no code" without
// separate tests. It accepts the result of FindField directly, even when that is null.
int64_t Cod0(TField *f)
{
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Turns year and month into one number so that months compare across years: December 2023 gives
// 2023 * 12 + 12 = 24288 and January 2024 gives 24289. Month 0 of 2024 also gives 24288, the same
// value as December 2023.
int32_t CodLuna(const TAnLuna &l)
{
    return l.An * 12 + l.Luna;
}

// The component o owns the label and p is the window it is drawn in, so callers may drop the
// returned pointer when they never change the caption later. The other small builders below follow
// the same split between owner and parent.
TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W = 120)
{
    auto *l = new TLabel(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 16);
    return l;
}

// Data source and field name are both passed in, so the same builder serves the header edits on
// the main source and the balance edits on DSSold and DSRul.
TQlvDBActiveEdit *Camp(TComponent *o, TWinControl *p, const char *Name, TDataSource *ds, const String &Field, int L,
                       int T, int W)
{
    auto *e = new TQlvDBActiveEdit(o);
    e->SetName(Name);
    e->SetParent(p);
    e->SetBounds(L, T, W, 22);
    e->SetDataSource(ds);
    e->SetDataField(Field);
    return e;
}

TQlvGlassButton *Buton(TComponent *o, TWinControl *p, const char *Name, const String &Caption, int L, int T, int W,
                       int H = 24)
{
    auto *b = new TQlvGlassButton(o);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, H);
    return b;
}

// Stores 1 for checked and 0 for unchecked. DSNContDataChange depends on this when it compares the
// INACTIV field with 1.
TQlvDBActiveCheckBox *Bifa(TComponent *o, TWinControl *p, const char *Name, const String &Caption, TDataSource *ds,
                           const String &Field, int L, int T, int W)
{
    auto *c = new TQlvDBActiveCheckBox(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetCaption(Caption);
    c->SetBounds(L, T, W, 20);
    c->SetDataSource(ds);
    c->SetDataField(Field);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
}

// Stores the position of the chosen text, counted from 0. For the account type the texts "Activ",
// "Pasiv", "Bifunc" therefore become 0, 1 and 2, and BSubClick tests for 2 to recognise the last
// one. Inserting or reordering texts changes the meaning of values already stored.
TQlvDBActiveRadioGroup *Radio(TComponent *o, TWinControl *p, const char *Name, const String &Caption,
                              TDataSource *ds, const String &Field, std::initializer_list<const char *> Texte, int L,
                              int T, int W, int H)
{
    auto *r = new TQlvDBActiveRadioGroup(o);
    r->SetName(Name);
    r->SetParent(p);
    r->SetCaption(Caption);
    r->SetBounds(L, T, W, H);
    TStringList t, v;
    int i = 0;
    for (const char *x : Texte)
    {
        t.Add(x);
        v.Add(IntToStr(i++));
    }
    r->SetItems(&t);
    r->SetValues(&v);
    r->SetDataSource(ds);
    r->SetDataField(Field);
    return r;
}

// Field is the column written in the edited record, Cheie the matching key in the looked-up view.
// The list shows SIMBOL unless the caller changes it afterwards, as is done for the analysis node.
TQlvDBLookup *Lookup(TComponent *o, TWinControl *p, const char *Name, TDataSource *ds, const String &Field,
                     TQlvDBDataConnection *Sursa, const String &Cheie, int L, int T, int W)
{
    auto *l = new TQlvDBLookup(o);
    l->SetName(Name);
    l->SetParent(p);
    l->SetBounds(L, T, W, 24);
    l->SetDataSource(ds);
    l->SetDataField(Field);
    l->SetLookupSource(Sursa);
    l->SetLookupField(Cheie);
    l->SetLookupDisplay("SIMBOL");
    return l;
}

// Creates the connection unbound. With automatic connection off, the view is supplied by ConnectDC
// when the connection raises OnConnect, so the modules behind the lookups are not allocated while
// the form is being built.
TQlvDBDataConnection *Conexiune(TFrmNCont *f, const char *Name)
{
    auto *dc = new TQlvDBDataConnection(f);
    dc->SetName(Name);
    dc->AutoConnect = false;
    dc->OnConnect = [f](TObject *s) { f->ConnectDC(static_cast<TQlvDBDataConnection *>(s)); };
    return dc;
}

// A null dataset counts as not being edited, so callers need no test of their own.
bool InEditare(TDataSet *d)
{
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}
} // namespace

String NumeLuna(int Luna)
{
    static const char *const n[] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",      "Iunie",
                                    "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
    return Luna >= 1 && Luna <= 12 ? String(n[Luna - 1]) : String("??");
}

// Same range rule as NumeLuna, with three-letter names.
String NumeLunaScurt(int Luna)
{
    static const char *const n[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun", "Iul", "Aug", "Sep", "Oct", "Noi", "Dec"};
    return Luna >= 1 && Luna <= 12 ? String(n[Luna - 1]) : String("??");
}

// Builds the controls in code, then installs the record handlers and calls FormCreate last. That
// order matters: BaseDSRecordChanged and AplicaReguliSolduri touch edSolduri and lkpContSecundar
// without testing them, so those controls must exist before a record event can arrive.
TFrmNCont::TFrmNCont(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmNCont");
    SetCaption("Plan de conturi principal");
    SetBounds(30, 20, 900, 600);
    // Lets the form's KeyDown see F3 before the focused control does.
    SetKeyPreview(true);
    // The form works on the shared module that is current at this moment. The pointer may be null,
    // which is why the methods test it before use.
    Modul = DBNCont;
    TDataSource *ds = MainSource();

    PStanga = new TPanel(this);
    PStanga->SetName("PStanga");
    PStanga->SetParent(this);
    PStanga->SetAlign(alLeft);
    PStanga->SetWidth(220);
    PStanga->SetCaption(String());
    LTree = Eticheta(this, PStanga, "LTree", "Desfasurarea analitica a contului", 6, 4, 210);
    tvCont = new TQlvTreeView(this);
    tvCont->SetName("tvCont");
    tvCont->SetParent(PStanga);
    tvCont->SetBounds(4, 24, 212, 500);
    tvCont->SetReadOnly(true);
    // Fires for selections made by code as well as by the user; tvContChange does the filtering.
    tvCont->OnChange = [this](TObject *, TTreeNode *n) { tvContChange(n); };
    btAnalitic = Buton(this, PStanga, "btAnalitic", "Analitic nou la simbolul curent", 4, 530, 212, 40);
    btAnalitic->OnClick = [this](TObject *) { btAnaliticClick(); };

    PAntet = new TPanel(this);
    PAntet->SetName("PAntet");
    PAntet->SetParent(this);
    PAntet->SetAlign(alTop);
    PAntet->SetHeight(150);
    PAntet->SetCaption(String());
    Eticheta(this, PAntet, "LSimbol", "&Simbol", 8, 10, 60);
    edSimbol = Camp(this, PAntet, "edSimbol", ds, "simbol", 70, 8, 110);
    Eticheta(this, PAntet, "LDen", "&Denumire", 190, 10, 60);
    edDen = Camp(this, PAntet, "edDen", ds, "den_cont", 252, 8, 260);
    Eticheta(this, PAntet, "LName", "&Name", 8, 38, 60);
    edName = Camp(this, PAntet, "edName", ds, "name", 70, 36, 442);
    rgDBTip = Radio(this, PAntet, "rgDBTip", String(), ds, "tipcont", {"Activ", "Pasiv", "Bifunc"}, 520, 4, 150, 56);
    nvNCont = new TQlvDBDefNavigatorToolbar(this);
    nvNCont->SetName("nvNCont");
    nvNCont->SetParent(PAntet);
    nvNCont->SetBounds(300, 62, 360, 58);
    nvNCont->SetNavigateOptions({noEdit, noNavigate, noInsert});
    nvNCont->SetDataSource(ds);
    // The two navigator hooks work as a pair around an operation: the first prepares the tree
    // before a post, the second brings the tree and buttons in line with the result.
    nvNCont->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { NavBeforeOperation(op); };
    nvNCont->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { NavAfterOperation(op); };
    BMaketa = Buton(this, PAntet, "BMaketa", "Tabele", 676, 8, 60);
    BMaketa->OnClick = [this](TObject *)
    {
        std::unique_ptr<TFormViewTables> f(new TFormViewTables(this));
        f->InitTables(Modul);
        f->ShowModal();
    };
    BExtCont = Buton(this, PAntet, "BExtCont", "Ext", 676, 36, 60);
    BExtCont->SetHint("Informatii suplimentare document");
    BExtCont->OnClick = [this](TObject *) { BExtContClick(); };
    BNew = Buton(this, PAntet, "BNew", "Cont nou", 676, 64, 60);
    BNew->OnClick = [this](TObject *) { BNewClick(); };
    Eticheta(this, PAntet, "LSimbolSitFin", "Simbol echivalent situatii &financiare", 8, 66, 200);
    edSimbolSitFin = Camp(this, PAntet, "edSimbolSitFin", ds, "SimbolSitFin", 210, 64, 80);
    cbVizibil = Bifa(this, PAntet, "cbVizibil", "Vizibil in &balante", ds, "vizibilbalanta", 8, 92, 140);
    cbSintetica = Bifa(this, PAntet, "cbSintetica", "Vizibil in balanta sinteti&ca", ds, "balantasintetica", 150, 92, 180);
    CInactiv = Bifa(this, PAntet, "CInactiv", "Inactiv incepand cu ", ds, "Inactiv", 8, 120, 200);
    Eticheta(this, PAntet, "LCodSaft", "Cod SAF-T", 220, 124, 70);
    edCodSaft = Camp(this, PAntet, "edCodSaft", ds, "CODSAFT", 290, 122, 80);
    cbImpozit = Bifa(this, PAntet, "cbImpozit", "Este un impozit", ds, "impozit", 380, 122, 130);

    DSDNCont1 = new TQlvDBDataSource(this);
    DSDNCont1->SetName("DSDNCont1");
    DSSold = new TQlvDBDataSource(this);
    DSSold->SetName("DSSold");
    DSRul = new TQlvDBDataSource(this);
    DSRul->SetName("DSRul");
    DC = Conexiune(this, "DC");
    DCPlanS = Conexiune(this, "DCPlanS");
    DCPlanT = Conexiune(this, "DCPlanT");
    DCCentreCost = Conexiune(this, "DCCentreCost");
    DCAnalizaNod = Conexiune(this, "DCAnalizaNod");

    PInterval = new TPanel(this);
    PInterval->SetName("PInterval");
    PInterval->SetParent(this);
    PInterval->SetAlign(alTop);
    PInterval->SetHeight(96);
    PInterval->SetCaption(String());
    Eticheta(this, PInterval, "LInterval", "Intervale de valabilitate a descrierii", 8, 4, 240);
    BViewInterval = Buton(this, PInterval, "BViewInterval", "&Detalii", 250, 2, 70);
    BViewInterval->OnClick = [this](TObject *)
    {
        if (Modul && Modul->NCont1_DetailObj)
            Modul->NCont1_DetailObj->ShowHideInterval();
    };
    GridInterval = new TQlvDBGrid(this);
    GridInterval->SetName("GridInterval");
    GridInterval->SetParent(PInterval);
    GridInterval->SetBounds(8, 24, 420, 66);
    GridInterval->SetDataSource(DSDNCont1);
    GridInterval->SetReadOnly(true);
    for (const auto &c : {std::pair{"LunaStart", "Interval ="}, std::pair{"AnStart", "De la:"},
                          std::pair{"LunaSfarsit", "Pana la"}, std::pair{"AnSfarsit", ":"}})
    {
        TColumn *col = GridInterval->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
    }
    GridInterval->OnDrawColumnCell = [this](TObject *, const TRect &r, int dc, TColumn *c, TGridDrawState st)
    {
        TField *f = c ? c->Field() : nullptr;
        if (f && (f->FieldName().compare("LunaStart", Qt::CaseInsensitive) == 0 ||
                  f->FieldName().compare("LunaSfarsit", Qt::CaseInsensitive) == 0))
        {
            GridInterval->Canvas()->FillRect(r);
            GridInterval->Canvas()->TextOut(r.Left + 2, r.Top + 2, NumeLuna(f->IsNull() ? 0 : f->AsInteger()));
            return;
        }
        GridInterval->DefaultDrawColumnCell(r, dc, c, st);
    };
    BPlus = Buton(this, PInterval, "BPlus", "&+", 436, 24, 30);
    BPlus->OnClick = [this](TObject *) { BPlusClick(); };
    BMinus = Buton(this, PInterval, "BMinus", "&-", 436, 54, 30);
    BMinus->OnClick = [this](TObject *)
    {
        if (Modul && Modul->NCont1_DetailObj)
            Modul->NCont1_DetailObj->DeleteRecord();
    };
    LPerioada = Eticheta(this, PInterval, "LPerioada", String(), 476, 30, 220);
    // A null field means the record itself changed or was reloaded; a non-null field reports a
    // change to one column, and the caption is left alone then. An empty or closed dataset also
    // leaves the previous caption in place.
    DSDNCont1->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            TDataSet *d = DSDNCont1->DataSet();
            if (f || !d || !d->Active() || d->IsEmpty())
                return;
            // An end year of 0 or null marks an interval without an end. A start of March 2023
            // with no end year gives "Martie 2023 ... ", while an end of June 2024 gives "Martie
            // 2023 ... Iunie 2024".
            const int ls = d->FieldByName("LunaSfarsit")->AsInteger(), as = d->FieldByName("AnSfarsit")->AsInteger();
            LPerioada->SetCaption(NumeLuna(d->FieldByName("LunaStart")->AsInteger()) + " " +
                                  d->FieldByName("AnStart")->AsString() + " ... " +
                                  (as > 0 ? NumeLuna(ls) + " " + IntToStr(as) : String("")));
        });

    Pagini = new TPageControl(this);
    Pagini->SetName("Pagini");
    Pagini->SetParent(this);
    Pagini->SetAlign(alClient);
    TS1 = new TTabSheet(this);
    TS1->SetName("TS1");
    TS1->SetPageControl(Pagini);
    TS1->SetCaption("&1.Date generale");
    TS2 = new TTabSheet(this);
    TS2->SetName("TS2");
    TS2->SetPageControl(Pagini);
    TS2->SetCaption("&2.Solduri si Rulaje");
    TS3 = new TTabSheet(this);
    TS3->SetName("TS3");
    TS3->SetPageControl(Pagini);
    TS3->SetCaption("&3.Alte corespondente");

    Eticheta(this, TS1, "LInchidere", "Conturi pentru inchidere", 8, 6, 200);
    Eticheta(this, TS1, "LSincron", "S&incronizare rulaje", 8, 30, 130);
    lkpSincron = Lookup(this, TS1, "lkpSincron", DSDNCont1, "SINCRONIZARE", DC, "CodCont", 140, 26, 120);
    Eticheta(this, TS1, "LInkidSold", "&Transfer sold final", 8, 58, 130);
    lkpInkidSold = Lookup(this, TS1, "lkpInkidSold", DSDNCont1, "CONTINKIDSOLD", DC, "CodCont", 140, 54, 120);
    rgTipInchidere = Radio(this, TS1, "rgTipInchidere", "Tip inchidere", DSDNCont1, "TipInchidere",
                           {"lunar", "trimestrial"}, 280, 20, 150, 60);
    BNcont1Sub = Buton(this, TS1, "BNcont1Sub", "...", 436, 40, 28);
    BNcont1Sub->SetHint("Detaliere pe subunitati");
    BNcont1Sub->OnClick = [this](TObject *) { BNcont1SubClick(); };
    cbParticipatiune = Bifa(this, TS1, "cbParticipatiune", "Pentru as&ociere participatiune", DSDNCont1,
                            "PARTICIPATIUNE", 480, 40, 200);
    Eticheta(this, TS1, "LCorectie", "Conturi pentru corectie", 8, 90, 200);
    Eticheta(this, TS1, "LTransfD", "Cont de baza", 8, 114, 130);
    lkpTransfD = Lookup(this, TS1, "lkpTransfD", DSDNCont1, "CONTTRANSFD", DC, "CodCont", 140, 110, 120);
    Eticheta(this, TS1, "LTransfC", "Cont complementar", 8, 142, 130);
    lkpTransfC = Lookup(this, TS1, "lkpTransfC", DSDNCont1, "CONTTRANSFC", DC, "CodCont", 140, 138, 120);
    Eticheta(this, TS1, "LTransfCDim", "Cont diminuare baza", 8, 170, 130);
    lkpTransfCDim = Lookup(this, TS1, "lkpTransfCDim", DSDNCont1, "CONTTRANSFCDIM", DC, "CodCont", 140, 166, 120);
    Eticheta(this, TS1, "LNota1", "Coeficient de inchidere:", 280, 110, 360);
    Eticheta(this, TS1, "LNota2", "K = Rulaj credit cont / (Rulaj debit baza - Rulaj credit diminuare)", 280, 128, 380);
    Eticheta(this, TS1, "LNota3", "Rezultat corectie:", 280, 146, 360);
    Eticheta(this, TS1, "LNota4", "Sold cont = K x (Sold cont baza - Sold cont diminuare)", 280, 164, 380);
    Eticheta(this, TS1, "LCentru", "Centru de cost asociat", 8, 200, 130);
    lkpCentru = Lookup(this, TS1, "lkpCentru", DSDNCont1, "CODCENTRU", DCCentreCost, "CodCentru", 140, 196, 160);
    Eticheta(this, TS1, "LAnalizaNod", "Nod analiza", 320, 200, 80);
    lkpAnalizaNod = Lookup(this, TS1, "lkpAnalizaNod", DSDNCont1, "CODANALIZANOD", DCAnalizaNod, "CodAnaliza", 400,
                           196, 180);
    // Replaces the default SIMBOL display set by the builder, for this lookup alone.
    lkpAnalizaNod->SetLookupDisplay("DENUMIRE");
    // The five lookups on the main chart share DC and therefore one validation. The row examined
    // is the current one of that view; if no view is bound yet there is nothing to check and the
    // choice is accepted.
    for (TQlvDBLookup *l : {lkpSincron, lkpInkidSold, lkpTransfD, lkpTransfC, lkpTransfCDim})
        l->OnValidate = [this](TObject *, bool &c)
        {
            TDataSet *v = DC->DataSet();
            c = !v || lkpSincronValidate(v);
        };

    LSoldLei = Eticheta(this, TS2, "LSoldLei", "Sold initial 1 Ianuarie", 8, 6, 200);
    LSoldValuta = Eticheta(this, TS2, "LSoldValuta", "Sold initial 1 Ianuarie", 8, 96, 200);
    Eticheta(this, TS2, "LRON", "RON", 220, 6, 60);
    Eticheta(this, TS2, "LValuta", "Valuta", 220, 96, 60);
    // Index arithmetic places the eight edits. For i = 5, RulajPC: it is not a balance, 5 % 4 = 1
    // makes it RON, and the odd index makes it credit, so top = 26 + 30 = 56, left = 120 + 170 =
    // 290, and the source is DSRul.
    for (int i = 0; i < 8; ++i)
    {
        const bool sold = i < 4, lei = (i % 4) < 2, debit = (i % 2) == 0;
        const int top = (lei ? 26 : 116) + (sold ? 0 : 30);
        const int left = 120 + (debit ? 0 : 170);
        edSolduri[i] = Camp(this, TS2, (String("ed") + CampuriSolduri[i]).toUtf8().constData(), sold ? DSSold : DSRul,
                            CampuriSolduri[i], left, top, 130);
        btSub[i] = Buton(this, TS2, (String("bt") + CampuriSolduri[i]).toUtf8().constData(), "...", left + 132, top, 26, 22);
        btSub[i]->SetHint("Detaliere pe subunitati");
        // The index is captured by value because the handler runs long after the loop variable is
        // gone. BSubClick gets back the same position used to pick the column.
        btSub[i]->OnClick = [this, i](TObject *) { BSubClick(i); };
    }
    Eticheta(this, TS2, "LSoldL", "Sold initial", 8, 28, 100);
    Eticheta(this, TS2, "LRulajL", "Rulaj precedent", 8, 58, 100);
    Eticheta(this, TS2, "LSoldV", "Sold initial", 8, 118, 100);
    Eticheta(this, TS2, "LRulajV", "Rulaj precedent", 8, 148, 100);
    Eticheta(this, TS2, "LIFRS", "Ajustari IFRS", 480, 6, 100);
    Eticheta(this, TS2, "LGRUP", "GRUP", 600, 6, 100);

    Eticheta(this, TS3, "LCoresp", "Corespondente in plan de conturi secundar", 8, 6, 300);
    Eticheta(this, TS3, "LSecBaza", "Cont secundar baza", 8, 30, 130);
    lkpContSecundar = Lookup(this, TS3, "lkpContSecundar", DSDNCont1, "CONTSECUNDAR", DCPlanS, "CodContS", 140, 26, 120);
    Eticheta(this, TS3, "LSecGrup", "Cont secundar GRUP", 8, 58, 130);
    lkpContSecundarG = Lookup(this, TS3, "lkpContSecundarG", DSDNCont1, "CONTSECUNDARG", DCPlanS, "CodContS", 140, 54, 120);
    Eticheta(this, TS3, "LSecOffset", "Cont Offset GRUP", 8, 86, 130);
    lkpContSecundarGO = Lookup(this, TS3, "lkpContSecundarGO", DSDNCont1, "CONTSECUNDARGO", DCPlanS, "CodContS", 140,
                               82, 120);
    Eticheta(this, TS3, "LTertiar", "Corespondent din planul de conturi tertiar", 8, 120, 300);
    lkpContTertiar = Lookup(this, TS3, "lkpContTertiar", DSDNCont1, "CONTTERTIAR", DCPlanT, "CodContT", 140, 140, 120);
    // The three lookups on the secondary chart go through AlegereContValida, which checks against
    // the start month of the description interval. The tertiary lookup gets no validation handler
    // here.
    for (TQlvDBLookup *l : {lkpContSecundar, lkpContSecundarG, lkpContSecundarGO})
        l->OnValidate = [this](TObject *, bool &c)
        {
            TDataSet *v = DCPlanS->DataSet();
            c = !v || AlegereContValida(v, true);
        };

    // From here on record and field events of the main table reach the form. The first refreshes
    // what depends on the current account, the second reacts to edits of single columns.
    OnRecordChanged = [this](TObject *) { BaseDSRecordChanged(); };
    OnDataChange = [this](TObject *, TField *f) { DSNContDataChange(f); };
    FormCreate();
}

// Takes the form apart in a fixed order: tree data, data sources, lookup connections, the pointers
// lent to the module, and last the module uses that no connection has already given back.
TFrmNCont::~TFrmNCont()
{
    // The tree is dropped while tvCont still exists, since it was built on that control and on the
    // module's browse view.
    DataTree.reset();
    // Unhooks the detail sources from the module's tables, so that later changes there no longer
    // reach the edits, grid and caption handler of a form that is going away.
    for (TQlvDBDataSource *d : {DSDNCont1, DSSold, DSRul})
        if (d)
            d->SetDataSet(nullptr);
    // a connection bound to a module's view gives back the use taken for it; the form releases only the others
    const std::pair<TQlvDBDataConnection *, bool *> legaturi[] = {{DC, &FAlocatNCont},
                                                                  {DCPlanS, &FAlocatNContS},
                                                                  {DCPlanT, &FAlocatNContT},
                                                                  {DCCentreCost, &FAlocatCentre},
                                                                  {DCAnalizaNod, &FAlocatAnaliza}};
    // A connection that reports a module gives the use back itself. Clearing its flag is what
    // stops the block further down from releasing the same use a second time.
    for (const auto &[d, alocat] : legaturi)
        if (d && d->Module())
        {
            d->ReleaseDataConnection();
            *alocat = false;
        }
    if (Modul)
    {
        // ConnectDC lent these two views to the module. They are withdrawn before the remaining
        // uses are released, so the module keeps no pointer to a view this form obtained.
        Modul->ConturiAlegere = nullptr;
        Modul->ConturiSecundareAlegere = nullptr;
    }
    // A flag still set means ConnectDC allocated the module but its connection never became bound
    // to it, so the use has to be returned here. The same holds for the four tests that follow.
    if (FAlocatNCont)
        TQlvDBModule::ReleaseModule(DBNCont);
    if (FAlocatNContS)
        TQlvDBModule::ReleaseModule(DBNContS);
    if (FAlocatNContT)
        TQlvDBModule::ReleaseModule(DBNContT);
    if (FAlocatCentre)
        TQlvDBModule::ReleaseModule(CentreCostDB);
    if (FAlocatAnaliza)
        TQlvDBModule::ReleaseModule(AnalizaDB);
}

// Binds the three detail sources to the module's tables and makes a first attempt at the tree.
// Without a module the controls stay unbound.
void TFrmNCont::FormCreate()
{
    if (!Modul)
        return;
    DSDNCont1->SetDataSet(Modul->NCont1);
    DSRul->SetDataSet(Modul->NContRul);
    DSSold->SetDataSet(Modul->NContSold);
    ConstruiesteTree();
}

// Creates the tree helper once. If the browse view does not exist yet nothing happens, and
// RefaTree calls again later, so a form built before its view still gets a tree.
void TFrmNCont::ConstruiesteTree()
{
    TDataSet *browse = Modul ? Modul->NContTable->CurrentViewDataset() : nullptr;
    if (browse && !DataTree)
    {
        // CodCont identifies a node, CodParinte links it to its parent and Simbol supplies the
        // text.
        DataTree = std::make_unique<TDBTree>(browse, tvCont, "CodCont", "CodParinte", "Simbol", "?");
        DataTree->SetOnAllocItemData(
            [](TDataSet *d, void *&p, String &den)
            {
                // The block is handed over through p as an untyped pointer and deleted by the
                // release callback below, which must cast to this same type.
                auto *n = new TNodCont;
                n->Cod = Cod0(d->FieldByName("CodCont"));
                n->Activ = d->FindField("Activ") ? int(Cod0(d->FieldByName("Activ"))) : 1;
                p = n;
                if (den.isEmpty())
                    den = "?";
            });
        DataTree->SetOnReleaseItemData([](void *p) { delete static_cast<TNodCont *>(p); });
        DataTree->SetOnGetCodParinte([](void *, int &) {});
    }
}

// Supplies the view for whichever lookup connection asks. Each branch takes a use of the module
// concerned and records it in a flag, which the destructor needs in order to balance the
// allocation. A connection that already has a dataset returns at once, so the use is not taken
// twice.
void TFrmNCont::ConnectDC(TQlvDBDataConnection *Dc)
{
    if (!Modul || Dc->DataSet())
        return;
    TConnection *c = Modul->SQLConnection();
    if (Dc == DC)
    {
        TQlvDBModule::AllocModule(DBNCont, &TDBNCont::Make, c);
        FAlocatNCont = true;
        DBNCont->ViewMicSelect->SetEditMode({});
        TDataSet *v = DBNCont->ViewMicSelect->GetView(1);
        if (v && !v->Active())
            v->Open();
        Dc->SetDataSet(v);
        // The module is given the same view the lookups use; the destructor takes it back.
        Modul->ConturiAlegere = v;
        ValidareCont = std::make_unique<TValidareCont>(v);
        // Adds the interval check to the validator's own rules. This is how AlegereContValida is
        // applied to main-chart accounts, whereas the lookups on the first page call
        // lkpSincronValidate.
        ValidareCont->ValidareSuplimentara = [this](TDataSet *d, bool &can) { can = AlegereContValida(d, false); };
    }
    else if (Dc == DCPlanS)
    {
        TQlvDBModule::AllocModule(DBNContS, &TDBNContS::Make, c);
        FAlocatNContS = true;
        TDataSet *v = DBNContS->DBVNConts1->GetView(1);
        if (v && !v->Active())
            v->Open();
        Dc->SetDataSet(v);
        // As with the main chart, the view is lent to the module until the form is destroyed.
        Modul->ConturiSecundareAlegere = v;
        ValidareContS = std::make_unique<TValidareContS>(v);
    }
    else if (Dc == DCPlanT)
    {
        TQlvDBModule::AllocModule(DBNContT, &TDBNContT::Make, c);
        FAlocatNContT = true;
        // Unlike the two charts above, this view is passed on without being opened here.
        Dc->SetDataSet(DBNContT->DBVNContT1->GetView(1));
    }
    else if (Dc == DCCentreCost)
    {
        // Cost centres and analysis nodes are allocated on the connection that NVLConnection gives
        // for null, not on the one taken from the account module.
        TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, NVLConnection(nullptr));
        FAlocatCentre = true;
        Dc->SetDataSet(CentreCostDB->ViewMic->GetView(1));
    }
    else if (Dc == DCAnalizaNod)
    {
        TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, NVLConnection(nullptr));
        FAlocatAnaliza = true;
        TKConst *k = NVLKConst(nullptr);
        TConstObj *o = k ? k->GetConstObj("DenNodCompleta", true) : nullptr;
        // The extended node view is used only if the constant exists and equals 1. Without the
        // constants object, without the constant or with another value, the plain view is chosen.
        const bool complet = o && o->AsInteger() == 1;
        AnalizaDB->ForteazaChooseAnaliza = true;
        Dc->SetDataSet((complet ? AnalizaDB->ViewAnalizaNodExt : AnalizaDB->ViewAnalizaNod)->GetView(1));
    }
}

// Rebuilds the tree and positions it on the current account. It does nothing until the browse view
// exists and the main table is open, so it can be called at any stage.
void TFrmNCont::RefaTree()
{
    ConstruiesteTree();
    if (!DataTree || !Modul || !Modul->NContTable->Active())
        return;
    TDataSet *v = Modul->NContTable->CurrentViewDataset();
    // The row of the browse view decides which node is current. If that view is closed or empty,
    // the code comes from the record loaded in the main table.
    const int64_t cod = v && v->Active() && !v->IsEmpty() ? Cod0(v->FieldByName("CodCont"))
                                                           : Cod0(Modul->NContTable->FieldByName("CODCONT"));
    DataTree->MakeTree(int(cod));
}

// F3 does the same as the details button. The key is set to 0 so that nothing else handles it;
// without a detail object it passes to the base form like other keys.
void TFrmNCont::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == VK_F3 && Modul && Modul->NCont1_DetailObj)
    {
        Key = 0;
        Modul->NCont1_DetailObj->ShowHideInterval();
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmNCont::DoShow()
{
    TQlvDBEditForm::DoShow();
    FormShow();
}

// Runs after the base form's own show step. The record is loaded first, because the tree, the
// captions and the balance rules below all read it.
void TFrmNCont::FormShow()
{
    PAntet->SetTop(ClientHeight());
    // only browsed: the account shown is loaded all the same, its tree and figures need it
    if (Modul && Modul->NContTable->NetState() == dsNetBrowse && Modul->NContTable->RecordCount() == 0)
        IncarcaInregistrarea(Modul->NContTable);
    // Importing an account begins an insert, so its button follows the navigator's add button and
    // stays disabled if there is none.
    BNew->SetEnabled(nvNCont->BtnAdd() && nvNCont->BtnAdd()->Enabled());
    Pagini->SetActivePageIndex(0);
    // Focusing a control that cannot take focus raises an exception in the VCL, hence the test.
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
    RefaTree();
    if (Modul && Modul->Initializari)
        SetCaption("Initializari - Planul de conturi principal");
    const TAnLuna l = fg_AnLuna_Lucru();
    // A working month of 0 stands before January, so the opening balance shown is that of the year
    // before: year 2024 with month 0 gives "1 Ianuarie 2023", year 2024 with month 5 gives "1
    // Ianuarie 2024".
    const int an = l.Luna == 0 ? l.An - 1 : l.An;
    LSoldLei->SetCaption("Sold initial 1 " + String("Ianuarie") + " " + IntToStr(an));
    LSoldValuta->SetCaption("Sold initial 1 " + String("Ianuarie") + " " + IntToStr(an));
    CInactiv->SetCaption("Inactiv incepand cu " + NumeLunaScurt(l.Luna) + " " + IntToStr(l.An));
    // Adding an analytic account follows the right to edit; if the navigator has no edit button
    // the action stays available.
    btAnalitic->SetEnabled(nvNCont->BtnEdit() ? nvNCont->BtnEdit()->Enabled() : true);
    // Run once by hand so that the edits and the secondary lookup match the loaded record even if
    // no record event came after the handlers were installed.
    BaseDSRecordChanged();
}

// Refreshes what depends on the current account: the fields added to the description intervals,
// the state of the balance edits and the secondary chart lookup. FormShow calls it too, so it must
// tolerate a closed main table.
void TFrmNCont::BaseDSRecordChanged()
{
    if (!Modul)
        return;
    if (Modul->NCont1_DetailObj)
        Modul->NCont1_DetailObj->CompleteazaCampuriAdaugate();
    AplicaReguliSolduri();
    const int64_t cod = Modul->NContTable->Active() ? Cod0(Modul->NContTable->FieldByName("CODCONT")) : 0;
    bool faraAnalitice = true;
    // A new account has code 0 and cannot have children yet, so no query is made and the lookup
    // stays enabled.
    if (cod > 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul->SQLConnection())));
        // Children are counted on the server rather than in the browse view. The code is an
        // integer turned into text, so it can be joined into the SQL directly.
        q.SetSQLText("SELECT count(*) FROM <OWNER>.NCONT WHERE CODPARINTE = " + IntToStr(cod));
        q.Open();
        faraAnalitice = q.Fields(0)->AsInteger() == 0;
    }
    // The basic secondary account can be set only on an account without analytic accounts under
    // it. btAnaliticClick matches this by carrying the parent's value over to its first child.
    lkpContSecundar->SetEnabled(faraAnalitice);
}

// Decides for the eight balance and turnover edits whether they show and whether they can be typed
// in. Visibility depends on the account being active, editing on the initialisation mode and on
// the analytic accounts under it.
void TFrmNCont::AplicaReguliSolduri()
{
    if (!Modul)
        return;
    TDataSet *v = Modul->NContTable->CurrentViewDataset();
    // Doubt is settled in favour of showing: no view, a closed or empty view, or a view without
    // the column all count as active. The edits are hidden when the column exists and holds null,
    // 0 or less.
    const bool activ = !v || !v->Active() || v->IsEmpty() || !v->FindField("Activ") || Cod0(v->FieldByName("Activ")) > 0;
    const int64_t cod = Modul->NContTable->Active() ? Cod0(Modul->NContTable->FieldByName("CODCONT")) : 0;
    // Figures are typed only during initialisation and only on an account without active analytic
    // accounts. An unsaved account has code 0, skips the second test and is editable. BSubClick
    // repeats this condition for its grid, so the two must stay alike.
    const bool editabil = Modul->Initializari && !(cod > 0 && Modul->AnaliticeActive(cod));
    for (int i = 0; i < 8; ++i)
    {
        edSolduri[i]->SetVisible(activ);
        edSolduri[i]->SetReadOnly(!editabil);
        edSolduri[i]->SetColor(editabil ? clWhite : clBtnFace);
    }
}

// Dates the inactive mark. Ticking it in working month March 2024 writes year 2024 and month 3;
// clearing it, or a null value, writes 0 in both. The test on the column name also keeps changes
// to other columns, including the two written here, from running this again.
void TFrmNCont::DSNContDataChange(TField *Field)
{
    if (!Field || !Modul || Field->FieldName().compare("INACTIV", Qt::CaseInsensitive) != 0)
        return;
    TDataSet *t = Modul->NContTable;
    const TAnLuna l = fg_AnLuna_Lucru();
    const bool inactiv = !Field->IsNull() && Field->AsInteger() == 1;
    // Columns 11 and 12 are addressed by position, so the column order of the main table's query
    // must not change without changing these lines.
    t->Fields(11)->SetAsInteger(inactiv ? l.An : 0);
    t->Fields(12)->SetAsInteger(inactiv ? l.Luna : 0);
}

// The tree was disabled when editing or adding began. It is enabled before the post, ahead of the
// rebuild that NavAfterOperation does once the post is done.
void TFrmNCont::NavBeforeOperation(int Op)
{
    if (Op == nopPost)
        tvCont->SetEnabled(true);
}

// Brings the tree and the analytic button in line with what the navigator has just done.
// Operations not listed need nothing.
void TFrmNCont::NavAfterOperation(int Op)
{
    if (!Modul)
        return;
    TDataSet *t = Modul->NContTable;
    switch (Op)
    {
    case nopCancel:
    case nopCancelAppend:
        btAnalitic->SetEnabled(true);
        tvCont->SetEnabled(true);
        break;
    case nopAppend:
        RefaTree();
        break;
    case nopEdit:
        // During editing the symbol field holds what ExtractAnalitic makes of the full symbol and
        // the parent's code in column 9, in the same way that BNewClick cuts the parent's symbol
        // off an imported one.
        t->Fields(1)->SetAsString(Modul->ExtractAnalitic(t->Fields(1)->AsString(), Cod0(t->Fields(9))));
        // Keeps the user from selecting another account while this one is being edited.
        tvCont->SetEnabled(false);
        break;
    case nopPost:
        btAnalitic->SetEnabled(true);
        RefaTree();
        break;
    case nopNext:
    case nopPrev:
        // The tree is told the direction and the code of the account now loaded, so its selection
        // moves along with the record without a rebuild.
        if (DataTree)
            DataTree->SkipOneNode(Op == nopNext ? tvSkipNext : tvSkipPrev, int(Cod0(t->FieldByName("CODCONT"))));
        break;
    default:
        break;
    }
}

// Loads the account of the selected node. Nodes without data, such as the placeholder added by
// btAnaliticClick, are ignored, and so is a selection made while the record is being edited or
// inserted, because a reload would replace it.
void TFrmNCont::tvContChange(TTreeNode *Node)
{
    if (!Modul || !Node || !Node->Data() || InEditare(Modul->NContTable))
        return;
    TDataSet *v = Modul->NContTable->CurrentViewDataset();
    const int64_t cod = static_cast<TNodCont *>(Node->Data())->Cod;
    // If the node is already the loaded account there is nothing to do. This also ends the chain
    // when code, not the user, moved the selection to the current record.
    if (!v || Cod0(Modul->NContTable->FieldByName("CODCONT")) == cod)
        return;
    // The browse view is moved first and the main table then reloads from it; if the code is not
    // in the view the loaded record stays.
    if (v->Locate("CodCont", Variant(static_cast<long long>(cod))))
        Modul->NContTable->NetRefresh();
}

// Starts a new analytic account under the current one. The checks come first, then the parent's
// values are read into locals, and only then is the record appended, because after NetAppend the
// table no longer stands on the parent. BNewClick calls this too and looks at the table state to
// learn whether it succeeded.
void TFrmNCont::btAnaliticClick()
{
    if (!Modul)
        return;
    TQlvDBMasterTable *t = Modul->NContTable;
    // In browse mode the full record may not be loaded yet, although its code and descriptions are
    // needed below.
    if (t->NetState() == dsNetBrowse && t->RecordCount() == 0)
        IncarcaInregistrarea(t);
    if (tvCont->Items()->Count() == 0 || !t->Active() || t->RecordCount() == 0)
    {
        Eroare("Nu ai selectat nici un sintetic la care sa poti face un analitic !");
        return;
    }
    const TAnLuna l = fg_AnLuna_Lucru();
    TDataSet *d1 = Modul->NCont1;
    // Finds the earliest start among the parent's intervals. Starts of May 2022 (24269) and
    // January 2023 (24277) give 24269, so a working month of April 2022 (24268) is refused. With
    // no intervals the value stays 0 and the check passes.
    int primaLuna = 0;
    for (d1->First(); !d1->Eof(); d1->Next())
    {
        const int m = d1->FieldByName("AnStart")->AsInteger() * 12 + d1->FieldByName("LunaStart")->AsInteger();
        if (primaLuna == 0 || m < primaLuna)
            primaLuna = m;
    }
    if (CodLuna(l) < primaLuna)
    {
        qlvdata::ShowMessage("Analiticul nu poate fi definit intr-o luna anterioara definirii sinteticului !", String(),
                             qlvdata::TMsgDlgKind::Error);
        return;
    }
    const int64_t p = Cod0(t->FieldByName("CODCONT"));
    const bool areDescriere = Modul->NCont1_DetailObj &&
                              (Modul->NCont1_DetailObj->AnStartCurent != 0 || Modul->NCont1_DetailObj->LunaStartCurenta != 0);
    // Must succeed before anything is changed: on refusal the method leaves with the tree, the
    // buttons and the record as they were. It is skipped if the parent has no current start month.
    if (areDescriere && !SetDirtyCont(p, CodLuna(l), 0))
        return;
    tvCont->SetEnabled(false);
    btAnalitic->SetEnabled(false);
    // Type, class and level are read by column position, and the same positions are written after
    // the append.
    const int tip = int(Cod0(t->Fields(5))), clasa = int(Cod0(t->Fields(2))), nivel = int(Cod0(t->Fields(8)));
    int64_t secundar = 0;
    if (areDescriere)
    {
        const int start = Modul->NCont1_DetailObj->AnStartCurent * 12 + Modul->NCont1_DetailObj->LunaStartCurenta;
        // Looks for the interval whose start is the one current in the detail object and takes the
        // secondary account from its column 8. If none matches, the value stays 0.
        for (d1->First(); !d1->Eof(); d1->Next())
            if (d1->FieldByName("AnStart")->AsInteger() * 12 + d1->FieldByName("LunaStart")->AsInteger() == start)
                secundar = Cod0(d1->Fields(8));
    }
    const String sitFin = t->Fields(10)->AsString();
    TDataSet *v = t->CurrentViewDataset();
    // Tells from the browse view whether the parent has no active children. A missing view or
    // column counts as having none.
    const bool primul = !v || !v->FindField("CopiiActivi") || Cod0(v->FieldByName("CopiiActivi")) == 0;
    // A separate question from the one above: it counts children stored on the server, active or
    // not. It is evaluated here, before the append, and decides whether the secondary account is
    // carried over.
    const bool faraAnaliticPeServer = [&]
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul->SQLConnection())));
        q.SetSQLText("SELECT count(*) FROM <OWNER>.NCONT WHERE CODPARINTE = " + IntToStr(p));
        q.Open();
        return q.Fields(0)->AsInteger() == 0;
    }();

    t->NetAppend();
    TTreeNode *sel = tvCont->Selected();
    // A placeholder node with no data block. It shows where the new account will stand until the
    // tree is rebuilt after saving.
    TTreeNode *nou = tvCont->Items()->AddChild(sel, "???");
    tvCont->SetSelected(nou);
    // Column 9 holds the parent's code. NavAfterOperation and BNewClick read it there to find the
    // parent's symbol.
    t->Fields(9)->SetAsLargeInt(p);
    t->Fields(8)->SetAsInteger(nivel + 1);
    t->Fields(5)->SetAsInteger(tip);
    t->Fields(2)->SetAsInteger(clasa);
    t->Fields(10)->SetAsString(sitFin);
    // The parent's figures are copied only in the initial month and only for its first active
    // analytic account; a second child would otherwise receive the same amounts again.
    if (g_AnLuna && CodLuna(l) == CodLuna(g_AnLuna->Initial()) && primul)
        PreiaSolduriParinte(p);
    // Since the parent loses its editable secondary account once it has children, the first child
    // takes the value over in its own description, if the append left one to write to.
    if (faraAnaliticPeServer && !d1->IsEmpty())
    {
        TryToEdit(d1);
        d1->Fields(8)->SetAsLargeInt(secundar);
        TryToPost(d1);
    }
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

// Copies the parent's opening balances and turnovers, with their split by subunit, from the server
// into the new account's detail tables. Expects those tables to stand on the new account already,
// so it runs after NetAppend.
void TFrmNCont::PreiaSolduriParinte(int64_t Parinte)
{
    TQlvSQLConnection *c = NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul->SQLConnection()));
    const TAnLuna l = fg_AnLuna_Lucru();
    // Opens a query and lets the callback read it. The query is destroyed on return, so whatever
    // is needed later must be copied out inside the callback.
    auto citeste = [&](const String &sql, const std::function<void(TQlvDBSQLTable &)> &f)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText(sql);
        q.Open();
        f(q);
    };
    auto copiaza = [](TDataSet *src, TDataSet *dst, std::initializer_list<const char *> cols)
    {
        for (const char *x : cols)
            dst->FieldByName(x)->SetValue(src->FieldByName(x)->Value());
    };
    // Describes one kind of figure: its two local tables, the matching server tables, the key that
    // links them, the month filter and the columns to copy. One loop can then treat balances and
    // turnovers alike.
    struct Figura
    {
        TDataSet *tabel, *sub;
        const char *principal, *subTabel, *cheie, *filtruLuna;
        std::initializer_list<const char *> coloane;
    };
    // Opening balances belong to month 1 of the working year, turnovers to the working month
    // itself. For May 2024 the filters are year 2024 with month 1 and year 2024 with month 5.
    const String luna1 = " AND AN = " + IntToStr(l.An) + " AND LUNA = 1";
    const String lunaL = " AND AN = " + IntToStr(l.An) + " AND LUNA = " + IntToStr(l.Luna);
    const Figura figuri[] = {
        {Modul->NContSold, Modul->NContSoldSub, "NCONTSOLD", "NCONTSOLDSUB", "CODCONTSOLD", "1",
         {"SoldID", "SoldIC", "SoldVID", "SoldVIC", "SoldI_IFRS", "SoldVI_IFRS", "SoldI_Grup", "SoldVI_Grup"}},
        {Modul->NContRul, Modul->NContRulSub, "NCONTRUL", "NCONTRULSUB", "CODCONTRUL", "L",
         {"RulajPD", "RulajPC", "RulajVPD", "RulajVPC", "RulajP_IFRS", "RulajVP_IFRS", "RulajP_Grup", "RulajVP_Grup"}}};
    for (const Figura &f : figuri)
    {
        // A closed table is skipped, and so is one that already holds a record, so that no second
        // figure row is added for the new account.
        if (!f.tabel->Active() || !f.tabel->IsEmpty())
            continue;
        // Two keys are needed: the parent's, to find its subunit rows on the server, and the one
        // of the row just posted, to attach the copies to.
        Variant cheieNoua, cheieVeche;
        citeste("SELECT * FROM <OWNER>." + String(f.principal) + " WHERE CODCONT = " + IntToStr(Parinte) +
                    (String(f.filtruLuna) == "1" ? luna1 : lunaL),
                [&](TQlvDBSQLTable &q)
                {
                    if (q.Eof())
                        return;
                    cheieVeche = q.FieldByName(f.cheie)->Value();
                    f.tabel->Append();
                    copiaza(&q, f.tabel, f.coloane);
                    f.tabel->Post();
                    cheieNoua = f.tabel->FieldByName(f.cheie)->Value();
                });
        // A null old key means the parent had no row for that month, so there is no split to copy
        // either.
        if (cheieVeche.IsNull() || !f.sub->Active())
            continue;
        // The left join keeps rows whose subunit is not in NSUBUNIT; their name is then null.
        citeste("SELECT X.*, S.DEN_SUBUNIT FROM <OWNER>." + String(f.subTabel) +
                    " X LEFT JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = X.SUBUNITATEA WHERE X." + f.cheie + " = " +
                    cheieVeche.AsString(),
                [&](TQlvDBSQLTable &q)
                {
                    for (; !q.Eof(); q.Next())
                    {
                        f.sub->Append();
                        // The key is replaced with the new one, so the copied split belongs to the
                        // new account and not to the parent.
                        f.sub->FieldByName(f.cheie)->SetValue(cheieNoua);
                        f.sub->FieldByName("Subunitatea")->SetValue(q.FieldByName("SUBUNITATEA")->Value());
                        f.sub->FieldByName("DenSubunit")->SetValue(q.FieldByName("DEN_SUBUNIT")->Value());
                        copiaza(&q, f.sub, f.coloane);
                        f.sub->Post();
                    }
                });
    }
}

// Fills a new account from an entry picked in a separate dialog. It needs the table in insert
// state: an edit is refused, and from browse mode an analytic account is started first through
// btAnaliticClick.
void TFrmNCont::BNewClick()
{
    if (!Modul)
        return;
    TQlvDBMasterTable *t = Modul->NContTable;
    if (t->NetState() == dsNetEdit)
    {
        Eroare("Importul de cont nou se poate face numai pentru un cont nou!``");
        return;
    }
    if (t->NetState() == dsNetBrowse)
    {
        btAnaliticClick();
        // Still not inserting means btAnaliticClick refused and has dealt with its own messages,
        // so nothing more is shown here.
        if (t->NetState() != dsNetInsert)
            return;
    }
    int64_t cod = 0;
    String simbol, den, name;
    int32_t tip = 0, an = 0, luna = 0;
    SelectNCont_NewEntry(this, cod, simbol, den, name, tip, an, luna);
    // The symbol "?" ends the import before any field is written. An analytic account started
    // above stays open for manual entry.
    if (simbol == "?")
        return;
    const int64_t parinte = Cod0(t->Fields(9));
    if (parinte > 0)
    {
        const String sp = Modul->GetSimbolParinte(parinte);
        // Under a parent the symbol must begin with the parent's, and only the rest is kept. With
        // parent "401" and a picked "401.02", Copy starts at position 3 + 1 = 4 and leaves ".02".
        // With another beginning the import stops before any field is written.
        if (!simbol.startsWith(sp))
        {
            Eroare("Acesta nu este analitic la contul " + sp + "!``");
            return;
        }
        simbol = Copy(simbol, Length(sp) + 1);
    }
    t->FieldByName("SIMBOL")->SetAsString(simbol);
    t->FieldByName("DEN_CONT")->SetAsString(den);
    t->FieldByName("NAME")->SetAsString(name);
    t->FieldByName("TIPCONT")->SetAsInteger(tip);
    TDataSet *d1 = Modul->NCont1;
    // Removes the descriptions the append may have created, so that the one added below is the
    // account's single interval. First is called on each pass because a delete changes the current
    // row.
    while (!d1->IsEmpty())
    {
        d1->First();
        d1->Delete();
    }
    const TAnLuna l = fg_AnLuna_Lucru();
    // The account starts at the later of the entry's month and the working month. An entry of June
    // 2024 (24294) in working month March 2024 (24291) starts in June; an entry of January 2024
    // starts in March.
    const bool intrarea = an * 12 + luna > CodLuna(l);
    d1->Append();
    d1->FieldByName("ANSTART")->SetAsInteger(intrarea ? an : l.An);
    d1->FieldByName("LUNASTART")->SetAsInteger(intrarea ? luna : l.Luna);
    d1->Post();
    // taken over at once: the mark stays even when the account is not saved
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText("UPDATE <OWNER>.NCONT_NEWENTRY SET DONE = 1 WHERE CODCONT = " + IntToStr(cod));
    q.ExecSQL();
}

// Adds a validity interval unless both the selected node and its parent are inactive. No
// selection, an active node, a top-level node or an active parent each let it through. A node
// without data counts as inactive.
void TFrmNCont::BPlusClick()
{
    if (!Modul || !Modul->NCont1_DetailObj)
        return;
    TTreeNode *n = tvCont->Selected();
    const auto activ = [](TTreeNode *x) { return x && x->Data() && static_cast<TNodCont *>(x->Data())->Activ > 0; };
    if (!n || activ(n) || !n->Parent() || activ(n->Parent()))
    {
        Modul->NCont1_DetailObj->AddNewRecord();
        return;
    }
    Eroare("Nu poti activa un cont analitic incepand cu o luna de lucru ## in care SINTETICUL NU ESTE ACTIV !!");
}

// Opens the split by subunit of one figure, chosen by its index in CampuriSolduri. The figure row
// is made sure of first, then the rows per subunit, then the dialog runs, and finally its total is
// written back or compared.
void TFrmNCont::BSubClick(int Index)
{
    if (!Modul || Index < 0 || Index > 7)
        return;
    const bool sold = Index < 4;
    TDataSet *fig = sold ? static_cast<TDataSet *>(Modul->NContSold) : Modul->NContRul;
    TDataSet *sub = sold ? static_cast<TDataSet *>(Modul->NContSoldSub) : Modul->NContRulSub;
    const char *cheie = sold ? "CodContSold" : "CodContRul";
    const String col = CampuriSolduri[Index];
    const bool bif = Cod0(Modul->NContTable->Fields(5)) == 2;
    std::unique_ptr<TEContSOldSub> d(new TEContSOldSub(this));
    d->Bifunctional = bif;
    // The figure is posted, or created if there is none, so that a row with its key exists before
    // the split is filtered and extended by that key.
    TryToPost(fig);
    if (fig->IsEmpty())
    {
        fig->Append();
        fig->Post();
    }
    // Limits the split to this figure. A null key becomes 0, which keeps the filter expression
    // well formed.
    sub->SetFilter(String(cheie) + " = " + (fig->FieldByName(cheie)->IsNull() ? String("0") : fig->FieldByName(cheie)->AsString()));
    sub->SetFiltered(true);
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul->SQLConnection())));
        q.SetSQLText("SELECT * FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1");
        q.Open();
        for (; !q.Eof(); q.Next())
        {
            // With the filter on, the search covers this figure's rows only. Subunits already
            // present keep their amounts; missing ones get a new row, so the grid offers every
            // subunit the query returns.
            if (sub->Locate("Subunitatea", q.FieldByName("CODSUBUNIT")->Value()))
                continue;
            sub->Append();
            sub->FieldByName(cheie)->SetValue(fig->FieldByName(cheie)->Value());
            sub->FieldByName("Subunitatea")->SetValue(q.FieldByName("CODSUBUNIT")->Value());
            sub->FieldByName("DenSubunit")->SetValue(q.FieldByName("Den_Subunit")->Value());
            sub->Post();
        }
    }
    d->SetColoanaValoare(col);
    d->SetDate(sub);
    const int64_t cod = Cod0(Modul->NContTable->FieldByName("CODCONT"));
    // Same condition as in AplicaReguliSolduri. When it fails the grid can be looked at but not
    // typed in, and whole rows are selected instead of cells.
    const bool editabil = Modul->Initializari && !(cod > 0 && Modul->AnaliticeActive(cod));
    if (!editabil)
    {
        d->Grid->SetReadOnly(true);
        d->Grid->SetOptions((d->Grid->Options() - TDBGridOptions{dgEditing}) + TDBGridOptions{dgRowSelect});
    }
    const TPoint jos = btSub[Index]->ClientToScreen(TPoint(btSub[Index]->Width(), btSub[Index]->Height()));
    // Aligns the dialog's right edge with the button's: with the button's corner at 800 and a
    // dialog 300 wide, the left edge is 500.
    d->xLeft = jos.X - d->Width();
    d->xTop = jos.Y;
    d->ShowModal();
    const double total = d->ValoareTotala();
    sub->SetFiltered(false);
    // During initialisation the split is authoritative and its total replaces the figure. Outside
    // it the figure is left as it is, and a total that differs is only reported.
    if (Modul->Initializari)
    {
        TryToEdit(fig);
        fig->FieldByName(col)->SetAsFloat(total);
        // For an account of type 2 a nonzero total clears the column that AsocColumn pairs with
        // this one, so that both do not hold an amount. An empty name means there is no such
        // column.
        if (total != 0 && bif)
            if (const String p = AsocColumn(true, col); !p.isEmpty())
                fig->FieldByName(p)->SetAsFloat(0);
        TryToPost(fig);
    }
    else if (fig->FieldByName(col)->AsFloat() != total)
        Eroare("``Diferenta intre totalul pe firma si distributia pe subunitati.");
}

// Opens the closing accounts per subunit for the current description interval. It needs an open
// interval table with a row in it, since that row's key in column 0 filters the details and is
// written into the new ones.
void TFrmNCont::BNcont1SubClick()
{
    if (!Modul || !Modul->NCont1->Active() || Modul->NCont1->IsEmpty())
        return;
    TDataSet *d1 = Modul->NCont1, *s = Modul->NCont1Sub;
    const Variant cod1 = d1->Fields(0)->Value();
    s->SetFilter("CODCONT1 = " + d1->Fields(0)->AsString());
    s->SetFiltered(true);
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(Modul->SQLConnection())));
        q.SetSQLText("SELECT * FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1");
        q.Open();
        for (; !q.Eof(); q.Next())
        {
            if (s->Locate("Subunitatea", q.FieldByName("CODSUBUNIT")->Value()))
                continue;
            s->Append();
            s->FieldByName("CodCont1")->SetValue(cod1);
            s->FieldByName("Subunitatea")->SetValue(q.FieldByName("CODSUBUNIT")->Value());
            s->FieldByName("DenSubunit")->SetValue(q.FieldByName("Den_Subunit")->Value());
            // New rows start with the interval's own closing type, taken from column 13; rows that
            // already exist keep theirs.
            s->FieldByName("TipInchidere")->SetValue(d1->Fields(13)->Value());
            s->Post();
        }
    }
    std::unique_ptr<TECont1Sub> f(new TECont1Sub(this));
    f->Simbol = Modul->NContTable->FieldByName("SIMBOL")->AsString();
    f->Ds->SetDataSet(s);
    // The subunit rows can be changed only while the account itself is being edited or added.
    f->Grid->SetReadOnly(Modul->NContTable->NetState() == dsNetBrowse);
    const TPoint jos = BNcont1Sub->ClientToScreen(TPoint(0, BNcont1Sub->Height()));
    f->SetBounds(jos.X, jos.Y, f->Width(), f->Height());
    f->ShowModal();
    // The table belongs to the module and is used beyond this dialog, so the filter must not stay
    // on.
    s->SetFiltered(false);
}

// Shows the configurable extra fields of the account. The object is created only with a module
// present, and one that did not initialise is deleted here before the message; deleting a null
// pointer does nothing, so both failures share one path.
void TFrmNCont::BExtContClick()
{
    TDataSet *t = Modul ? Modul->NContTable : nullptr;
    auto *o = t ? new TCFGObj("NCONTEXT", t,
                              "SELECT * FROM <OWNER>.NCONTEXT WHERE CODCONT = " +
                                  IntToStr(t->FieldByName("CODCONT")->AsLargeInt()))
                : nullptr;
    if (!o || !o->FInitializat)
    {
        delete o;
        qlvdata::ShowMessage("Nu ai definit structura tabelelor configurabile pentru acest tip de document", String(),
                             qlvdata::TMsgDlgKind::Information);
        return;
    }
    o->ForceMasterTableType = true;
    ArataInformatiiSuplimentare("Cont " + t->FieldByName("SIMBOL")->AsString(), 521, {o});
}

// Checks a main-chart account picked in a lookup for the working month. Code 0, which is an empty
// choice, passes. An inactive account is refused, and so is one that already has analytic accounts
// in that month.
bool TFrmNCont::lkpSincronValidate(TDataSet *Row)
{
    const int64_t cod = Cod0(Row->FindField("CodCont"));
    if (cod == 0)
        return true;
    if (Row->FindField("Activ") && Cod0(Row->FieldByName("Activ")) == 0)
    {
        Eroare("Acest cont a fost definit ulterior acestei luni de lucru !!");
        return false;
    }
    // CopiiActivi is compared as a month number in the CodLuna form. In working month March 2024
    // (24291) an account with 24290 there is refused, while one with 24300 is still accepted
    // because its analytic accounts start later.
    if (Row->FindField("Copil") && Cod0(Row->FieldByName("Copil")) > 0 &&
        Cod0(Row->FieldByName("CopiiActivi")) <= CodLuna(fg_AnLuna_Lucru()))
    {
        Eroare("Aceasta alegere nu este permisa ! ## Contul selectat ARE ANALITICE");
        return false;
    }
    return true;
}

// Checks that a chosen account is valid from the start month of the current description interval
// and has no analytic accounts in the working month. Secundar selects the key column and the
// lookup function of the secondary chart. Without a module the choice is accepted.
bool TFrmNCont::AlegereContValida(TDataSet *Row, bool Secundar)
{
    if (!Modul)
        return true;
    TDataSet *d1 = Modul->NCont1;
    // Without an open, non-empty interval table, year and month are both passed on as 0.
    const int an = d1->Active() && !d1->IsEmpty() ? d1->FieldByName("AnStart")->AsInteger() : 0;
    const int luna = d1->Active() && !d1->IsEmpty() ? d1->FieldByName("LunaStart")->AsInteger() : 0;
    const int32_t cod = int32_t(Cod0(Row->FindField(Secundar ? "CodContS" : "CodCont")));
    int64_t gasit = 0;
    if (!(Secundar ? ContulSExistaInLuna(cod, an, luna, gasit) : ContulExistaInLuna(cod, an, luna, gasit)))
    {
        // The month is padded to two digits, so March 2024 reads 2024_03.
        qlvdata::ShowMessage(Format("Acest cont nu este valabil incepand cu luna %s_%s",
                                    {IntToStr(an), (luna < 10 ? "0" : "") + IntToStr(luna)}),
                             String(), qlvdata::TMsgDlgKind::Error);
        return false;
    }
    // The same rule as in lkpSincronValidate, except that a view without the CopiiActivi column
    // skips it.
    if (Row->FindField("Copil") && Cod0(Row->FieldByName("Copil")) > 0 && Row->FindField("CopiiActivi") &&
        CodLuna(fg_AnLuna_Lucru()) >= Cod0(Row->FieldByName("CopiiActivi")))
    {
        Eroare("Aceasta alegere nu este permisa ! ## Contul selectat ARE ANALITICE");
        return false;
    }
    return true;
}
