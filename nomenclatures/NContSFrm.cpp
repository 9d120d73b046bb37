// The secondary chart of accounts' record form.
#include "nomenclatures/NContSFrm.h"
#include "nomenclatures/NContDB.h"

#include "accounting/charts/NContSDB.h"
#include "documents/CfgTableEdit.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
struct TNodContS
{
    int64_t Cod = 0;
    int Activ = 0;
};

int64_t Cod0(TField *f)
{
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

template <class T> T *Pune(T *c, TWinControl *p, const char *Name, int L, int T_, int W, int H)
{
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L, T_, W, H);
    return c;
}

TQlvDBActiveEdit *Camp(TComponent *o, TWinControl *p, const char *Name, TDataSource *ds, const String &F, int L,
                       int T, int W)
{
    auto *e = Pune(new TQlvDBActiveEdit(o), p, Name, L, T, W, 22);
    e->SetDataSource(ds);
    e->SetDataField(F);
    return e;
}

TLabel *Eticheta(TComponent *o, TWinControl *p, const char *Name, const String &C, int L, int T, int W)
{
    auto *l = Pune(new TLabel(o), p, Name, L, T, W, 16);
    l->SetCaption(C);
    return l;
}
} // namespace

TFrmNContS::TFrmNContS(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmNContS");
    SetCaption("Plan de conturi secundar");
    SetBounds(40, 30, 820, 480);
    SetKeyPreview(true);
    Modul = DBNContS;
    TDataSource *ds = MainSource();
    PStanga = Pune(new TPanel(this), this, "PStanga", 0, 0, 220, 480);
    PStanga->SetAlign(alLeft);
    PStanga->SetCaption(String());
    Eticheta(this, PStanga, "LTree", "Desfasurarea completa a contului", 6, 4, 210);
    tvCont = Pune(new TQlvTreeView(this), PStanga, "tvCont", 4, 24, 212, 360);
    tvCont->SetReadOnly(true);
    tvCont->OnChange = [this](TObject *, TTreeNode *n)
    {
        if (!Modul || !n || !n->Data())
            return;
        TQlvDBMasterTable *t = Modul->DBMNContS;
        if (t->State() == dsEdit || t->State() == dsInsert)
            return;
        TDataSet *v = t->CurrentViewDataset();
        const int64_t cod = static_cast<TNodContS *>(n->Data())->Cod;
        if (v && Cod0(t->FieldByName("CODCONTS")) != cod && v->Locate("CodContS", Variant(static_cast<long long>(cod))))
            t->NetRefresh();
    };
    btAnalitic = Pune(new TQlvGlassButton(this), PStanga, "btAnalitic", 4, 390, 212, 40);
    btAnalitic->SetCaption("Analitic nou la simbolul curent");
    btAnalitic->OnClick = [this](TObject *) { btAnaliticClick(); };
    const TAnLuna l = fg_AnLuna_Lucru();
    btAnalitic->SetEnabled(!g_AnLuna || l.An * 12 + l.Luna >= g_AnLuna->Curent().An * 12 + g_AnLuna->Curent().Luna);

    PAntet = Pune(new TPanel(this), this, "PAntet", 0, 0, 600, 240);
    PAntet->SetAlign(alTop);
    PAntet->SetCaption(String());
    Eticheta(this, PAntet, "LSimbol", "&Simbolul", 8, 10, 60);
    edSimbol = Camp(this, PAntet, "edSimbol", ds, "simbol", 70, 8, 110);
    Eticheta(this, PAntet, "LDen", "&Denumire", 190, 10, 60);
    edDen = Camp(this, PAntet, "edDen", ds, "den_cont", 252, 8, 260);
    Eticheta(this, PAntet, "LName", "&Name", 8, 38, 60);
    edName = Camp(this, PAntet, "edName", ds, "name", 70, 36, 442);
    rgDBTip = Pune(new TQlvDBActiveRadioGroup(this), PAntet, "rgDBTip", 520, 4, 70, 80);
    {
        TStringList t, v;
        for (const char *x : {"Activ", "Pasiv", "Bifunc"})
            t.Add(x);
        for (const char *x : {"0", "1", "2"})
            v.Add(x);
        rgDBTip->SetItems(&t);
        rgDBTip->SetValues(&v);
        rgDBTip->SetDataSource(ds);
        rgDBTip->SetDataField("tipcont");
    }
    nvNCont = Pune(new TQlvDBDefNavigatorToolbar(this), PAntet, "nvNCont", 220, 64, 300, 58);
    nvNCont->SetNavigateOptions({noEdit, noNavigate, noInsert});
    nvNCont->SetDataSource(ds);
    nvNCont->AfterOperation = [this](TComponent *, TQlvDBNavigatorOperation op) { NavAfterOperation(op); };
    BExtCont = Pune(new TQlvGlassButton(this), PAntet, "BExtCont", 540, 90, 50, 24);
    BExtCont->SetCaption("Ext");
    BExtCont->SetHint("Informatii suplimentare document");
    BExtCont->OnClick = [this](TObject *)
    {
        TDataSet *t = Modul ? Modul->DBMNContS : nullptr;
        auto *o = t ? new TCFGObj("NCONTSEXT", t,
                                  "SELECT * FROM <OWNER>.NCONTSEXT WHERE CODCONTS = " +
                                      IntToStr(t->FieldByName("CODCONTS")->AsLargeInt()))
                    : nullptr;
        if (!o || !o->FInitializat)
        {
            delete o;
            qlvdata::ShowMessage("Nu ai definit structura tabelelor configurabile pentru acest tip de document",
                                 String(), qlvdata::TMsgDlgKind::Information);
            return;
        }
        o->ForceMasterTableType = true;
        ArataInformatiiSuplimentare("Cont " + t->FieldByName("SIMBOL")->AsString(), 525, {o});
    };
    DSDNContS1 = new TQlvDBDataSource(this);
    DSDNContS1->SetName("DSDNContS1");
    Eticheta(this, PAntet, "LInterval", "Intervale de valabilitate a descrierii", 8, 128, 240);
    BViewInterval = Pune(new TQlvGlassButton(this), PAntet, "BViewInterval", 250, 126, 70, 22);
    BViewInterval->SetCaption("&Detalii");
    BViewInterval->OnClick = [this](TObject *)
    {
        if (Modul && Modul->NContS1_DetailObj)
            Modul->NContS1_DetailObj->ShowHideInterval();
    };
    GridInterval = Pune(new TQlvDBGrid(this), PAntet, "GridInterval", 8, 150, 420, 80);
    GridInterval->SetDataSource(DSDNContS1);
    GridInterval->SetReadOnly(true);
    for (const auto &c : {std::pair{"LunaStart", "Interval ="}, std::pair{"AnStart", "De la:"},
                          std::pair{"LunaSfarsit", "Pana la"}, std::pair{"AnSfarsit", ":"}})
    {
        TColumn *col = GridInterval->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
    }
    BPlus = Pune(new TQlvGlassButton(this), PAntet, "BPlus", 436, 150, 30, 24);
    BPlus->SetCaption("&+");
    BPlus->OnClick = [this](TObject *)
    {
        if (!Modul || !Modul->NContS1_DetailObj)
            return;
        TTreeNode *n = tvCont->Selected();
        const auto activ = [](TTreeNode *x) { return x && x->Data() && static_cast<TNodContS *>(x->Data())->Activ > 0; };
        if (!n || activ(n) || !n->Parent() || activ(n->Parent()))
            Modul->NContS1_DetailObj->AddNewRecord();
        else
            Eroare("Nu poti activa un cont analitic incepand cu o luna de lucru ## in care SINTETICUL NU ESTE ACTIV !!");
    };
    BMinus = Pune(new TQlvGlassButton(this), PAntet, "BMinus", 436, 180, 30, 24);
    BMinus->SetCaption("&-");
    BMinus->OnClick = [this](TObject *)
    {
        if (Modul && Modul->NContS1_DetailObj)
            Modul->NContS1_DetailObj->DeleteRecord();
    };
    LPerioada = Eticheta(this, PAntet, "LPerioada", String(), 476, 156, 220);

    auto *pg = Pune(new TPanel(this), this, "PGenerale", 0, 0, 600, 120);
    pg->SetAlign(alClient);
    pg->SetCaption(String());
    cbVizibil = Pune(new TQlvDBActiveCheckBox(this), pg, "cbVizibil", 8, 8, 160, 20);
    cbVizibil->SetCaption("Vizibil in &balante");
    cbSintetica = Pune(new TQlvDBActiveCheckBox(this), pg, "cbSintetica", 180, 8, 200, 20);
    cbSintetica->SetCaption("Vizibil in balanta sinteti&ca");
    for (auto [c, f] : {std::pair{cbVizibil, "vizibilbalanta"}, std::pair{cbSintetica, "balantasintetica"}})
    {
        c->SetDataSource(ds);
        c->SetDataField(f);
        c->SetValueChecked("1");
        c->SetValueUnchecked("0");
    }
    Eticheta(this, pg, "LContPrincipal", "Cont principal baza", 8, 40, 130);
    DCPlanS = new TQlvDBDataConnection(this);
    DCPlanS->SetName("DCPlanS");
    DCPlanS->AutoConnect = false;
    DCPlanS->OnConnect = [this](TObject *)
    {
        if (DCPlanS->DataSet() || !Modul)
            return;
        TQlvDBModule::AllocModule(DBNCont, &TDBNCont::Make, NVLConnection(nullptr));
        FAlocatNCont = true;
        DBNCont->ViewMicSelect->SetEditMode({});
        TDataSet *v = DBNCont->ViewMicSelect->GetView(1);
        if (v && !v->Active())
            v->Open();
        DCPlanS->SetDataSet(v);
        ValidareCont = std::make_unique<TValidareCont>(v);
        ValidareCont->ValidareSuplimentara = [this](TDataSet *d, bool &c) { c = AlegereContValida(d); };
    };
    lkpContPrincipal = Pune(new TQlvDBLookup(this), pg, "lkpContPrincipal", 140, 36, 120, 24);
    lkpContPrincipal->SetDataSource(DSDNContS1);
    lkpContPrincipal->SetDataField("CODCONT");
    lkpContPrincipal->SetLookupSource(DCPlanS);
    lkpContPrincipal->SetLookupField("CodCont");
    lkpContPrincipal->SetLookupDisplay("SIMBOL");
    lkpContPrincipal->OnValidate = [this](TObject *, bool &c)
    {
        TDataSet *v = DCPlanS->DataSet();
        c = !v || AlegereContValida(v);
    };
    if (Modul)
    {
        DSDNContS1->SetDataSet(Modul->DBDNContS1);
    }
    OnRecordChanged = [this](TObject *)
    {
        if (Modul && Modul->NContS1_DetailObj)
            Modul->NContS1_DetailObj->CompleteazaCampuriAdaugate();
    };
}

TFrmNContS::~TFrmNContS()
{
    m_oDataTree.reset();
    if (DSDNContS1)
        DSDNContS1->SetDataSet(nullptr);
    // the connection bound to the chart's view gives back the use taken for it
    if (DCPlanS && DCPlanS->Module())
    {
        DCPlanS->ReleaseDataConnection();
        FAlocatNCont = false;
    }
    if (FAlocatNCont)
        TQlvDBModule::ReleaseModule(DBNCont);
}

void TFrmNContS::RefaTree()
{
    TDataSet *b = Modul ? Modul->DBMNContS->CurrentViewDataset() : nullptr;
    if (b && !m_oDataTree)
    {
        m_oDataTree = std::make_unique<TDBTree>(b, tvCont, "CodContS", "CodParinte", "Simbol", "?");
        m_oDataTree->SetOnAllocItemData(
            [](TDataSet *d, void *&p, String &)
            {
                auto *n = new TNodContS;
                n->Cod = Cod0(d->FieldByName("CodContS"));
                n->Activ = d->FindField("Activ") ? int(Cod0(d->FieldByName("Activ"))) : 1;
                p = n;
            });
        m_oDataTree->SetOnReleaseItemData([](void *p) { delete static_cast<TNodContS *>(p); });
    }
    if (!m_oDataTree || !Modul || !Modul->DBMNContS->Active())
        return;
    m_oDataTree->MakeTree(int(Cod0(Modul->DBMNContS->FieldByName("CODCONTS"))));
}

void TFrmNContS::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == VK_F3 && Modul && Modul->NContS1_DetailObj)
    {
        Key = 0;
        Modul->NContS1_DetailObj->ShowHideInterval();
        return;
    }
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmNContS::DoShow()
{
    TQlvDBEditForm::DoShow();
    PAntet->SetTop(ClientHeight());
    if (Modul && Modul->DBMNContS->NetState() == dsNetBrowse && Modul->DBMNContS->RecordCount() == 0)
        IncarcaInregistrarea(Modul->DBMNContS);
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
    RefaTree();
    if (Modul && Modul->Initializari)
        SetCaption("nitializari - Planul de conturi secundar");
}

void TFrmNContS::NavAfterOperation(int Op)
{
    if (!Modul)
        return;
    TQlvDBMasterTable *t = Modul->DBMNContS;
    if (Op == nopCancel || Op == nopCancelAppend)
    {
        btAnalitic->SetEnabled(true);
        tvCont->SetEnabled(true);
    }
    else if (Op == nopAppend)
        RefaTree();
    else if (Op == nopEdit)
    {
        t->Fields(1)->SetAsString(Modul->ExtractAnalitic(t->Fields(1)->AsString(), Cod0(t->Fields(9))));
        tvCont->SetEnabled(false);
    }
    else if (Op == nopPost)
    {
        btAnalitic->SetEnabled(true);
        tvCont->SetEnabled(true);
        RefaTree();
    }
    else if ((Op == nopNext || Op == nopPrev) && m_oDataTree)
        m_oDataTree->SkipOneNode(Op == nopNext ? tvSkipNext : tvSkipPrev, int(Cod0(t->FieldByName("CODCONTS"))));
}

void TFrmNContS::btAnaliticClick()
{
    if (!Modul)
        return;
    TQlvDBMasterTable *t = Modul->DBMNContS;
    if (t->NetState() == dsNetBrowse && t->RecordCount() == 0)
        IncarcaInregistrarea(t);
    if (tvCont->Items()->Count() == 0 || !t->Active() || t->RecordCount() == 0)
    {
        Eroare("Nu ai selectat nici un sintetic la care sa poti face un analitic !");
        return;
    }
    const TAnLuna l = fg_AnLuna_Lucru();
    const int32_t luna = l.An * 12 + l.Luna;
    TDataSet *d1 = Modul->DBDNContS1;
    int prima = 0;
    for (d1->First(); !d1->Eof(); d1->Next())
    {
        const int m = d1->Fields(8)->AsInteger() * 12 + d1->Fields(9)->AsInteger();
        if (prima == 0 || m < prima)
            prima = m;
    }
    if (luna < prima)
    {
        Eroare("Analiticul nu poate fi definit intr-o luna anterioara definirii sinteticului !");
        return;
    }
    const int64_t p = Cod0(t->Fields(0));
    String lista;
    if (EsteContSecAsociat(p, luna, lista))
    {
        Eroare(Format("Contul este asociat in planul de conturi principal in caracteristica lunara in curs sau una "
                      "ulterioara ! ##(%s)## Nu se pot crea analitice !",
                      {lista}));
        return;
    }
    tvCont->SetEnabled(false);
    btAnalitic->SetEnabled(false);
    const int tip = int(Cod0(t->Fields(5))), clasa = int(Cod0(t->Fields(2))), nivel = int(Cod0(t->Fields(8)));
    t->NetAppend();
    TTreeNode *nou = tvCont->Items()->AddChild(tvCont->Selected(), "???");
    tvCont->SetSelected(nou);
    t->Fields(9)->SetAsLargeInt(p);
    t->Fields(8)->SetAsInteger(nivel + 1);
    t->Fields(5)->SetAsInteger(tip);
    t->Fields(2)->SetAsInteger(clasa);
    if (edSimbol->CanFocus())
        edSimbol->SetFocus();
}

bool TFrmNContS::AlegereContValida(TDataSet *Row)
{
    if (!Modul)
        return true;
    TDataSet *d1 = Modul->DBDNContS1;
    const int an = d1->Active() && !d1->IsEmpty() ? d1->Fields(8)->AsInteger() : 0;
    const int luna = d1->Active() && !d1->IsEmpty() ? d1->Fields(9)->AsInteger() : 0;
    int64_t gasit = 0;
    if (!ContulExistaInLuna(int32_t(Cod0(Row->FindField("CodCont"))), an, luna, gasit))
    {
        qlvdata::ShowMessage(Format("Acest cont nu este valabil incepand cu luna %s_%s",
                                    {IntToStr(an), (luna < 10 ? "0" : "") + IntToStr(luna)}),
                             String(), qlvdata::TMsgDlgKind::Error);
        return false;
    }
    const TAnLuna l = fg_AnLuna_Lucru();
    if (Row->FindField("Copil") && Cod0(Row->FieldByName("Copil")) > 0 && Row->FindField("CopiiActivi") &&
        l.An * 12 + l.Luna >= Cod0(Row->FieldByName("CopiiActivi")))
    {
        Eroare("Aceasta alegere nu este permisa ! ## Contul selectat ARE ANALITICE");
        return false;
    }
    return true;
}
