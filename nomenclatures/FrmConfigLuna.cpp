// The shared edit form of the monthly accounting configurations.
#include "nomenclatures/FrmConfigLuna.h"

#include "nomenclatures/ConfigLunaDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/PanouLunar.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Provides the common frame and behaviour of the monthly configuration forms: a header bound to
// the master record, and a block of validity intervals whose selected description feeds the
// account lookups. Derived forms add their controls through the helper methods and react through
// the virtual hooks. The chart of accounts is connected late, once, and shared by the lookups
// through DcConturi. Record changes in the master or in the intervals refresh the block first,
// then call the derived hook.
TButton *Buton(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T, int W)
{
    auto *b = new TButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Caption);
    b->SetBounds(L, T, W, 24);
    return b;
}
} // namespace

TFrmConfigLuna::TFrmConfigLuna(TComponent *AOwner, TConfigLunaDB *Modul, const char *Name, const String &Caption,
                               int Latime, int Inaltime, const String &CampDen, const String &EtichetaDen)
    : TQlvDBEditForm(AOwner), FModul(Modul)
{
    SetName(Name);
    // the title bar first, so that it stays above the panels aligned to the top
    CreateTitleBar();
    SetCaption(Caption);
    SetBounds(60, 40, Latime, Inaltime);
    SetKeyPreview(true);

    PAntet = new TPanel(this);
    PAntet->SetName("PAntet");
    PAntet->SetParent(this);
    PAntet->SetAlign(alTop);
    PAntet->SetHeight(44);
    PAntet->SetCaption(String());
    PAntet->SetBevelOuter(bvNone);
    edDen = Edit(PAntet, "edDen", MainSource(), CampDen, EtichetaDen, 10, 10, 320);
    // Edit names its label by putting "L" before the name of the field, so "edDen" gives "LedDen";
    // renaming the field breaks this search.
    LDen = dynamic_cast<TLabel *>(FindComponent("LedDen"));

    PDet = new TPanel(this);
    PDet->SetName("PDet");
    PDet->SetParent(this);
    PDet->SetAlign(alClient);
    PDet->SetCaption(String());
    PDet->SetBevelOuter(bvNone);
    // the validity intervals, their buttons and the period label: the cards' one monthly block
    Lunar = std::make_unique<TPanouLunar>(this, PDet, Latime,
                                          [this] { return FModul ? FModul->DetailObj.get() : nullptr; });
    // These pointers are shortcuts to controls made by the monthly block, so derived forms can use
    // them without knowing it.
    PTitluDetalii = Lunar->PTitlu;
    PInterval = Lunar->PInterval;
    PDetalii = Lunar->PDetalii;
    BViewInterval = Lunar->BDetalii;
    BAdd = Lunar->BAdd;
    BDel = Lunar->BDel;
    GridLuna = Lunar->Grid;
    DsLuna = Lunar->Sursa;
    LPerioada = Lunar->LPerioada;
    // the journal rides under the block's own buttons
    BJurnal = Buton(this, BAdd->Parent(), "BJurnal", "&Jurnal", 4, 68, 70);
    BJurnal->SetVisible(false);

    DcConturi = new TQlvDBDataConnection(this);
    DcConturi->SetName("DcConturi");
    DcConturi->AutoConnect = false;

    DsLuna->SetOnRecordChanged([this](TObject *) { LunaRecordChanged(); });
    OnRecordChanged = [this](TObject *) { AfterMasterRecordChanged(); };
    if (FModul)
    {
        // A record change raised while this constructor runs reaches the empty base hooks, because
        // the derived form and its controls do not exist yet.
        Lunar->Leaga(FModul->Luna);
        FModul->OnDescriereNoua = [this] { LunaRecordChanged(); };
    }
}

TFrmConfigLuna::~TFrmConfigLuna()
{
    if (FModul)
    {
        // The callback captures this form, and the module could call it after the form is gone.
        FModul->OnDescriereNoua = nullptr;
        // Cleared only if it still points to this form's view, so a view set meanwhile by another
        // form is kept.
        if (FModul->ConturiView == DcConturi->GetDataSet())
            FModul->ConturiView = nullptr;
    }
    // The lookups and the validator both use the accounts view, so they let go of it before the
    // connection is released.
    for (TQlvDBLookup *l : Conturi)
        l->SetLookupSource(nullptr);
    ValidareCont.reset();
    DcConturi->ReleaseDataConnection();
}

TLabel *TFrmConfigLuna::Eticheta(TWinControl *Parent, const char *Name, const String &Caption, int L, int T)
{
    auto *l = new TLabel(this);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetLeft(L);
    l->SetTop(T);
    return l;
}

TQlvDBActiveEdit *TFrmConfigLuna::Edit(TWinControl *Parent, const char *Name, TDataSource *Source, const String &Field,
                                       const String &Caption, int L, int T, int W, int LatimeEticheta)
{
    // The label sits 3 pixels lower than the edit box to line up with its text. With L = 10 and
    // the default label width of 90, the box starts at 100.
    Eticheta(Parent, (String("L") + Name).toUtf8().constData(), Caption, L, T + 3);
    auto *e = new TQlvDBActiveEdit(this);
    e->SetName(Name);
    e->SetParent(Parent);
    e->SetBounds(L + LatimeEticheta, T, W, 22);
    e->SetDataSource(Source);
    e->SetDataField(Field);
    return e;
}

TQlvDBLookup *TFrmConfigLuna::Cont(TWinControl *Parent, const String &Field, const String &Caption, int L, int T, int W,
                                   const char *Name)
{
    auto *l = new TQlvDBLookup(this);
    // Without a given name, field "DIFERENTE" yields the component name "lkpDIFERENTE".
    l->SetName(Name ? String(Name) : "lkp" + Field);
    l->SetParent(Parent);
    l->SetBounds(L, T, W, 26);
    l->SetCaption(Caption);
    l->SetLookupShowOptions({lsoShowCaption, lsoShowText});
    l->SetDataSource(DsLuna);
    l->SetDataField(Field);
    l->SetLookupField("CODCONT");
    l->SetLookupDisplay("SIMBOL");
    // Connects the accounts on first need, so a lookup opened before the form's own DoShow has run
    // still finds its source.
    l->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Source)
    {
        ConecteazaConturi();
        Source = DcConturi;
    };
    // The list lets ConecteazaConturi attach the lookups and the destructor detach them; a lookup
    // left out of it would get no accounts.
    Conturi.push_back(l);
    return l;
}

TQlvDBLookup *TFrmConfigLuna::ContPentru(const String &Field) const
{
    // Case is ignored, since the forms write field names in both cases.
    for (TQlvDBLookup *l : Conturi)
        if (l->DataField().compare(Field, Qt::CaseInsensitive) == 0)
            return l;
    return nullptr;
}

TPageControl *TFrmConfigLuna::Pagini(TWinControl *Parent, const char *Name)
{
    auto *p = new TPageControl(this);
    p->SetName(Name);
    p->SetParent(Parent);
    p->SetBounds(6, 28, Parent->Width() - 12, Parent->Height() - 34);
    p->SetAlign(alBottom);
    // Leaves a 30 pixel strip free above the pages: in a parent 300 high the control is 270 high,
    // at the bottom.
    p->SetHeight(Parent->Height() - 30);
    return p;
}

TTabSheet *TFrmConfigLuna::Pagina(TPageControl *Pc, const char *Name, const String &Caption)
{
    auto *t = new TTabSheet(this);
    t->SetName(Name);
    t->SetPageControl(Pc);
    t->SetCaption(Caption);
    return t;
}

void TFrmConfigLuna::ConecteazaConturi()
{
    // An existing data set means the connection was already made; the second call would otherwise
    // build another view and validator.
    if (DcConturi->GetDataSet())
        return;
    // The choice is made by a virtual method, so this must not be called from the constructor,
    // where a derived answer would be ignored.
    TConnection *c = ConturiPeConexiuneaPrincipala() ? static_cast<TConnection *>(Qlv32_MainSQLConnection)
                                                     : FModul->SQLConnection();
    TQlvDBModule::AllocModule(DBNCont, &TDBNCont::Make, c);
    FConturiModul = DBNCont;
    TDataSet *ds = FConturiModul->ViewMic->GetView(0);
    DcConturi->SetDataSet(ds);
    if (auto cls = FindEditFormClass("TFrmNCont"))
        FConturiModul->ViewMic->SetEditClass(cls);
    ValidareCont = std::make_unique<TValidareCont>(ds);
    // Kind 2 lets synthetic accounts be chosen and installs no further check; for the other kinds
    // the module decides on each account row.
    if (FModul->Kind().Kind == 2)
        ValidareCont->AllowSelectSintetic = true;
    else
        ValidareCont->BeforeChooseCont = [this](TDataSet *Row, bool &CanSelect)
        { FModul->BeforeChooseCont(Row, CanSelect); };
    FModul->ConturiView = ds;
    for (TQlvDBLookup *l : Conturi)
        l->SetLookupSource(DcConturi);
}

void TFrmConfigLuna::DoShow()
{
    // The accounts come first so that the lookups have their source when the base class shows the
    // form. The derived hook comes last, when the panels and the record are ready.
    ConecteazaConturi();
    TQlvDBEditForm::DoShow();
    Lunar->InitPanels();
    AfterMasterRecordChanged();
    DupaArataForma();
}

void TFrmConfigLuna::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == 114) // F3
        Lunar->ArataAscundeInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

void TFrmConfigLuna::AfterMasterRecordChanged()
{
    if (!FModul->DetailObj)
        return;
    // The block takes over the new master record before the derived form reads the description
    // from it.
    Lunar->RecordNou();
    DupaSchimbareDescriere();
}

void TFrmConfigLuna::LunaRecordChanged()
{
    Lunar->ActualizeazaPerioada();
    DupaSchimbareDescriere();
}
