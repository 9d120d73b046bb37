/*
 * Runs the weighing form and the two functions that open it for a document line or for a BCAR,
 * with weights coming from local scales, from typed emulation or from a remote TCP server. The
 * entry functions put the call's context into the shared module DBCantar before the form is built,
 * because its constructor and DoShow read it, and afterwards take back OK and CantaritNet. Inside
 * the form, Timer1 or TCantarRemote fills a TCantar with the shown weight and its stability.
 * Preluare then writes that weight to the master record, posts it and appends the next one, and
 * CalculNet sums what has been saved.
 */
#include "retail/weighing/CantarFrm.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "documents/CarneteDoc.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/MascaSerie.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ComCtrls.h"
#include "retail/weighing/Cantar.h"
#include "retail/weighing/CantarCfg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "platform/os/TcpClient.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

namespace
{
// Owner frees the control while Parent places it on screen, so a label put on a tab page still
// belongs to the form. Buton and Camp split the two roles in the same way.
TLabel *Eticheta(TWinControl *Parent, TComponent *Owner, const char *Name, const String &Text, int L, int T, int W)
{
    auto *l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Text);
    l->SetBounds(L, T, W, 20);
    return l;
}

TButton *Buton(TWinControl *Parent, TComponent *Owner, const char *Name, const String &Text, int L, int T, int W,
               std::function<void(TObject *)> Click)
{
    auto *b = new TButton(Owner);
    b->SetName(Name);
    b->SetParent(Parent);
    b->SetCaption(Text);
    b->SetBounds(L, T, W, 28);
    b->OnClick = std::move(Click);
    return b;
}

TEdit *Camp(TWinControl *Parent, TComponent *Owner, const char *Name, int L, int T, int W)
{
    auto *e = new TEdit(Owner);
    e->SetName(Name);
    e->SetParent(Parent);
    e->SetBounds(L, T, W, 24);
    return e;
}

// Gives every weight label three decimals, so 0.5 shows its grams as 0.500; the separators follow
// the current format settings.
String Kg(double v)
{
    return FormatFloat("#,##0.000", v);
}

// The saved context of the weighings module, put back when the form's caller ends
struct TContext
{
    // Copies the fields that a document call overwrites. Retur, DenObiect, CantaritNet and OK are
    // not among them, so they keep what the call left there.
    explicit TContext(TDBCantar *M)
        : m(M), FromDocument(M->FromDocument), FromBCAR(M->FromBCAR), TipDoc(M->TipDoc), CodDoc1(M->CodDoc1),
          CodObiect(M->CodObiect), Necesar(M->Necesar), CodDestinatie(M->CodDestinatie)
    {
    }
    ~TContext()
    {
        m->FromDocument = FromDocument;
        m->FromBCAR = FromBCAR;
        m->TipDoc = TipDoc;
        m->CodDoc1 = CodDoc1;
        m->CodObiect = CodObiect;
        m->Necesar = Necesar;
        m->CodDestinatie = CodDestinatie;
        // SeriiColl points to a list local to GetCantarFromDocument. That list is declared after
        // the context and is therefore destroyed before this destructor runs, so the pointer is
        // cleared and must not be read here.
        m->SeriiColl = nullptr;
    }
    TDBCantar *m;
    bool FromDocument, FromBCAR;
    int32_t TipDoc;
    int64_t CodDoc1, CodObiect;
    double Necesar;
    int32_t CodDestinatie;
};

// The weighings module for one call, released on every way out
struct TModul
{
    // Must be declared before any object that touches DBCantar in its destructor, since locals are
    // destroyed in reverse order and the module has to be released last.
    TModul() { TQlvDBModule::AllocModule(DBCantar, &TDBCantar::Make, Qlv32_MainSQLConnection); }
    ~TModul()
    {
        if (DBCantar && DBCantar->Cantar->Active())
            DBCantar->Cantar->Close();
        TQlvDBModule::ReleaseModule(DBCantar);
    }
};

// The form opened to add a weighing on ViewMic
void Deschide()
{
    DBCantar->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TCantarForm(o); });
    TDataSet *v = DBCantar->ViewMic->GetView(0);
    v->Close();
    v->Open();
    DBCantar->ViewMic->AddOneRecord(1, nullptr, false, nullptr);
}

// Stores Valoare as the new content of the field; the caller has already done the sum. A null
// dataset or a missing column is passed over, which lets one list of names serve datasets with
// different columns.
void Adauga(TDataSet *d, const String &Camp, double Valoare)
{
    if (!d)
        return;
    TField *f = d->FindField(Camp);
    if (!f)
        return;
    TryToEdit(d);
    f->SetAsFloat(Valoare);
}
} // namespace

// Returns the weighed quantity in the line's own unit, or Cant unchanged when a factor is zero or
// the form was left without BPreia. Accepting with no weighings saved returns 0, not Cant.
double GetCantarFromDocument(TDataSet *Comenzi, TDataSet *Articole, int32_t TipDoc, int64_t CodLinie, int64_t CodDest,
                             int64_t CodObiect, const String &DenObiect, double Necesar, double Cant, double Paritate,
                             double CoefUM, TControl *, TStringList *Serii)
{
    // Paritate divides the result below, and a zero CoefUM would turn any weight into 0, so
    // neither case opens the form.
    if (Paritate == 0 || CoefUM == 0)
        return Cant;
    TModul modul;
    TDBCantar *m = DBCantar;
    TContext context(m);
    TStringList loturi;
    m->FromDocument = true;
    m->Retur = 0;
    m->CodDestinatie = int32_t(CodDest);
    m->TipDoc = TipDoc;
    m->CodDoc1 = CodLinie;
    m->CodObiect = CodObiect;
    m->DenObiect = DenObiect;
    m->CantaritNet = 0;
    m->Necesar = Necesar;
    m->SeriiColl = &loturi;
    m->OK = false;
    m->InitV_Articole(Articole);
    Deschide();
    if (!m->OK)
        return Cant;
    // With a net of 12, a CoefUM of 1 and a Paritate of 0.5 the line receives 24.
    const double r = m->CantaritNet * CoefUM / Paritate;
    // The form's constructor sets the whole of V to zero, so the values taken from Articole before
    // opening are gone and have to be loaded again before the differences are applied.
    m->InitV_Articole(Articole);
    // Replaces one contribution to a total by another and leaves the rest of the total alone: a
    // field at 10, with V[0][k] at 4 and V[1][k] at 6, becomes 12.
    auto urmeaza = [m](TDataSet *d, int k, const String &Camp)
    {
        if (TField *f = d ? d->FindField(Camp) : nullptr)
            Adauga(d, Camp, f->AsFloat() - m->V[0][k] + m->V[1][k]);
    };
    urmeaza(Articole, 0, "NET");
    urmeaza(Articole, 1, "BRUT");
    urmeaza(Comenzi, 1, "Masa");
    // V holds net at 0, gross at 1, the six A columns at 2 to 7 and the six KGA columns at 8 to
    // 13; A3 is therefore index 4 and KGA3 index 10.
    for (int i = 1; i <= 6; ++i)
        for (TDataSet *d : {Articole, Comenzi})
        {
            urmeaza(d, 1 + i, "A" + IntToStr(i));
            urmeaza(d, 7 + i, "KGA" + IntToStr(i));
        }
    // Turns each name=value pair into value, tab, name with a point as decimal separator, the form
    // SerieCantarita reads back. Where the separator is a comma, S1=2,5 becomes 2.5, a tab and S1.
    // Pairs without a name are dropped.
    if (Serii)
        for (int i = 0; i < loturi.Count(); ++i)
            if (!loturi.Names(i).isEmpty())
                Serii->Add(StringReplace(loturi.ValueFromIndex(i), String(FormatSettings().DecimalSeparator), ".",
                                         {rfReplaceAll}) +
                           "\t" + loturi.Names(i));
    return r;
}

// Hands back the net weight along with the identifiers that BPreiaClick took from the first
// weighing. If the form is left in another way, the result and all four outputs are 0.
double TCantarForm::GetCantarFromBCAR(int32_t aRetur, int64_t aCodBCAR, int64_t aCodDest, int64_t &oCodCantar,
                                      int64_t &oCodObiect, int64_t &oNrAviz, int64_t &oDestinatie)
{
    // Cleared before anything else so that the early return below leaves no stale values with the
    // caller.
    oCodCantar = oCodObiect = oNrAviz = oDestinatie = 0;
    TModul modul;
    TDBCantar *m = DBCantar;
    // Clears FromBCAR on every way out. Being declared after modul, it runs while the module has
    // not yet been released.
    struct TSfarsit
    {
        TDBCantar *m;
        ~TSfarsit() { m->FromBCAR = false; }
    } sfarsit{m};
    m->SeriiColl = nullptr;
    m->FromBCAR = true;
    m->Retur = aRetur;
    m->CodDestinatie = int32_t(aCodDest);
    m->TipDoc = 70;
    m->CodDoc1 = aCodBCAR;
    m->CantaritNet = 0;
    m->Necesar = 0;
    m->OK = false;
    Deschide();
    if (!m->OK)
        return 0;
    oCodCantar = m->CodCantar;
    oCodObiect = m->CodObiect;
    oNrAviz = m->NrAviz;
    oDestinatie = m->TipDestinatie;
    return m->CantaritNet;
}

// Builds the controls, opens the list of weighings for the context already in the module and hooks
// the field events. Timer1 stays off here; DoShow starts reading once the ports and the emulation
// choice are known.
TCantarForm::TCantarForm(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("CantarForm");
    CreateTitleBar();
    SetCaption("Cantariri");
    SetClientSize(820, 600);
    SetPosition(poMainFormCenter);
    rgRetur = new TRadioGroup(this);
    rgRetur->SetName("rgRetur");
    rgRetur->SetParent(this);
    rgRetur->SetBounds(8, 36, 250, 56);
    rgDestinatie = new TRadioGroup(this);
    rgDestinatie->SetName("rgDestinatie");
    rgDestinatie->SetParent(this);
    rgDestinatie->SetCaption("Destinatie");
    rgDestinatie->SetBounds(266, 36, 540, 56);
    rgDestinatie->SetColumns(4);
    for (const char *d : {"Intr. Furnizor", "Ies.  Client", "Intr. Gestiune", "Intr. Subunitate", "Ies.  Gestiune",
                          "Ies.  Subunitate", "Transf."})
        rgDestinatie->Items()->Add(d);
    // the radios write the current weighing's return flag and destination
    rgRetur->OnClick = [this](TObject *)
    {
        if (rgRetur->ItemIndex() < 0 || !InEditare())
            return;
        if (T()->Fields(fCANTAR_Retur)->AsLargeInt() != rgRetur->ItemIndex())
            T()->Fields(fCANTAR_Retur)->SetAsInteger(rgRetur->ItemIndex());
        M()->Retur = rgRetur->ItemIndex();
    };
    rgDestinatie->OnClick = [this](TObject *)
    {
        // Radio items count from 0 and destinations from 1, so the second item, a client, is
        // stored as 2. No selection gives 0 and is ignored.
        const int d = rgDestinatie->ItemIndex() + 1;
        if (d < 1 || !InEditare() || T()->Fields(fCANTAR_Destinatie)->AsLargeInt() == d)
            return;
        T()->Fields(fCANTAR_Destinatie)->SetAsInteger(d);
        // the goods going out keep no batch of their own
        if (d == 2 || d == 5 || d == 6)
        {
            T()->Fields(fCANTAR_Serie)->SetAsInteger(0);
            T()->Fields(fCANTAR_Lot)->SetAsString(String());
        }
    };
    BPreia = Buton(this, this, "BPreia", "Iesire", 700, 100, 106, [this](TObject *s) { BPreiaClick(s); });
    BIesire = Buton(this, this, "BIesire", "Iesire", 700, 132, 106, [this](TObject *s) { BIesireClick(s); });
    BArticol =
        Buton(this, this, "BArticol", "&Articol cantarit", 536, 100, 156, [this](TObject *s) { BArticolClick(s); });
    LRest = Eticheta(this, this, "LRest", "Rest de cantarit", 8, 100, 200);
    LComandatAzi = Eticheta(this, this, "LComandatAzi", "Comandat azi", 216, 100, 150);
    LCantaritAzi = Eticheta(this, this, "LCantaritAzi", "Cantarit azi", 374, 100, 150);
    LBruto = Eticheta(this, this, "LBruto", "Bruto", 8, 124, 200);
    LNeto = Eticheta(this, this, "LNeto", "Neto", 216, 124, 200);
    PCantare = new TPageControl(this);
    PCantare->SetName("PCantare");
    PCantare->SetParent(this);
    PCantare->SetBounds(8, 156, 520, 150);
    auto tab = [this](const char *Name, const char *Text)
    {
        auto *t = new TTabSheet(this);
        t->SetName(Name);
        t->SetPageControl(PCantare);
        t->SetCaption(Text);
        return t;
    };
    TabCantar1 = tab("TabCantar1", "Cantar &1");
    TabCantar2 = tab("TabCantar2", "Cantar &2");
    LSemafor1 = Eticheta(TabCantar1, this, "LSemafor1", String(), 8, 8, 30);
    LSemafor2 = Eticheta(TabCantar2, this, "LSemafor2", String(), 8, 8, 30);
    LAfisaj1 = Eticheta(TabCantar1, this, "LAfisaj1", "0", 48, 8, 200);
    LAfisaj2 = Eticheta(TabCantar2, this, "LAfisaj2", "0", 48, 8, 200);
    eEmulare1 = Camp(TabCantar1, this, "eEmulare1", 48, 40, 160);
    eEmulare2 = Camp(TabCantar2, this, "eEmulare2", 48, 40, 160);
    for (TEdit *e : {eEmulare1, eEmulare2})
    {
        e->OnKeyPress = [this](TObject *s, char16_t &k) { eEmulareKeyPress(s, k); };
        e->OnChange = [this](TObject *) { CantarChanged(); };
    }
    bPrelC1 = Buton(TabCantar1, this, "bPrelC1", "&Preluare", 216, 40, 110, [this](TObject *s) { bPrelC1Click(s); });
    bPrelC2 = Buton(TabCantar2, this, "bPrelC2", "&Preluare", 216, 40, 110, [this](TObject *s) { bPrelC2Click(s); });
    BStartStop = Buton(TabCantar1, this, "BStartStop", "Stop citire", 336, 40, 110,
                       [this](TObject *)
                       {
                           // With the remote server in use the button switches that reader, whose
                           // Porneste and Opreste also change the caption. Otherwise it switches
                           // Timer1 and sets the caption itself.
                           if (CantarRemote && Remote)
                           {
                               if (Remote->TimerCantarRemote->Enabled())
                                   Remote->Opreste();
                               else
                                   Remote->Porneste();
                               return;
                           }
                           Timer1->SetEnabled(!Timer1->Enabled());
                           BStartStop->SetCaption(Timer1->Enabled() ? "Stop citire" : "Start citire");
                       });
    BAnulare = Buton(this, this, "BAnulare", "&-", 536, 160, 40, [this](TObject *s) { BAnulareClick(s); });
    bAnulareTot =
        Buton(this, this, "bAnulareTot", "Anuleaza tot", 584, 160, 110, [this](TObject *s) { bAnulareTotClick(s); });
    chkEmu = new TCheckBox(this);
    chkEmu->SetName("chkEmu");
    chkEmu->SetParent(this);
    chkEmu->SetCaption(" Emulare");
    chkEmu->SetBounds(536, 200, 120, 24);
    chkEmu->OnClick = [this](TObject *s) { chkEmuClick(s); };
    BCod = Buton(this, this, "BCod", "Cod", 536, 232, 60, [this](TObject *s) { BCodClick(s); });
    BCod->SetHint("Decodificare informatii#din eticheta cod bare");
    BCod2 = Buton(this, this, "BCod2", "Cod 2", 604, 232, 60, [this](TObject *s) { BCod2Click(s); });
    BCod2->SetHint("Decodificare informatii#din doua etichete de coduri  bare");
    BConfig = Buton(this, this, "BConfig", "&Config", 672, 232, 70,
                    [this](TObject *)
                    {
                        if (DoConfigCantar())
                            SetariCantare();
                    });
    BConfig->SetHint("Configurare#cantar");
    LCant = Eticheta(this, this, "LCant", String(), 536, 264, 200);
    // Created without an owner, so the destructor has to delete it.
    NCantariri = new TQlvDBSQLTable(nullptr);
    NCantariri->SetConnection(Qlv32_MainSQLConnection);
    DSCantariri = new TQlvDBDataSource(this);
    DSCantariri->SetDataSet(NCantariri);
    GridCantariri = new TQlvDBGrid(this);
    GridCantariri->SetName("GridCantariri");
    GridCantariri->SetParent(this);
    GridCantariri->SetBounds(8, 316, 804, 276);
    GridCantariri->SetAnchors({akLeft, akTop, akRight, akBottom});
    for (const auto &[camp, titlu] :
         std::initializer_list<std::pair<const char *, const char *>>{{"INDEXCANTAR", "Cantar"},
                                                                      {"DATACREARE", "Data cantar"},
                                                                      {"TARA_KG", "Tara"},
                                                                      {"TOTAL_KG", "Citire"},
                                                                      {"NET_KG", "Neto"},
                                                                      {"AMB1_CANT", "A1"},
                                                                      {"AMB2_CANT", "A2"},
                                                                      {"AMB3_CANT", "A3"},
                                                                      {"AMB4_CANT", "A4"},
                                                                      {"AMB5_CANT", "A5"},
                                                                      {"AMB6_CANT", "A6"},
                                                                      {"RETUR", "Ret."},
                                                                      {"SERIE", "Serie"}})
    {
        auto *c = static_cast<TQlvDBColumn *>(GridCantariri->Columns()->Add());
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
    }
    GridCantariri->SetDataSource(DSCantariri);
    ConstruiestePanouri();
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(100);
    Timer1->OnTimer = [this](TObject *s) { Timer1Timer(s); };
    DeschideCantariri();
    // Clears both rows of differences for this opening; BPreiaClick has them filled from the list
    // of weighings when the user accepts.
    for (auto &row : M()->V)
        for (double &x : row)
            x = 0;
    CereArt = false;
    // The remote server feeds the first scale only. CantarRemote also keeps Timer1 off, so the two
    // readers do not write to Cantar1 at the same time.
    if (ConstantaCantar("CantarRemote") == 1)
    {
        CantarRemote = true;
        Remote = std::make_unique<TCantarRemote>(Cantar1);
        Remote->BStartStop = BStartStop;
        BStartStop->SetCaption("Start citire");
        // Does for the first scale what Timer1Timer does on a local tick: shows the weight,
        // refreshes the preview, enables capture on a green light while a record is being edited,
        // and redraws the light.
        Remote->DupaCitire = [this]
        {
            LAfisaj1->SetCaption(Kg(Cantar1.Afisaj));
            CantarChanged();
            bPrelC1->SetEnabled(Cantar1.Stare == cVerde && (T()->State() == dsEdit || T()->State() == dsInsert));
            DeseneazaSemafor(Cantar1, LSemafor1);
        };
    }
    // the weighing's tare follows its packaging, pallet and transport means
    TDataSet *d = T();
    // The handlers below need the fields of an open dataset. Setup that does not depend on them
    // belongs above this return.
    if (!d->Active())
        return;
    // Each packaging or transport slot is a run of columns starting at its code, with the two
    // factors that GetTara multiplies at +1 and +2. The columns hooked here are the pallet weight
    // and the +2 of each slot.
    std::vector<int> tara{fCANTAR_Palet_Kg, fCANTAR_Transp_Cod(1) + 2, fCANTAR_Transp_Cod(2) + 2};
    for (int i = 1; i <= 6; ++i)
        tara.push_back(fCANTAR_Amb_Cod(i) + 2);
    for (int c : tara)
        d->Fields(c)->OnChange = [this](TField *) { PuneTara(); };
}

// The dataset belongs to the module and not to the form, so handlers that captured this form are
// removed before it goes. The grid is detached before NCantariri is deleted, so that it does not
// keep showing a freed table.
TCantarForm::~TCantarForm()
{
    Timer1->SetEnabled(false);
    if (TDataSet *d = DBCantar ? T() : nullptr; d && d->Active())
        for (int i = 0; i < d->FieldCount(); ++i)
            d->Fields(i)->OnChange = nullptr;
    GridCantariri->SetDataSource(nullptr);
    delete NCantariri;
}

TDataSet *TCantarForm::T() const
{
    return M()->Cantar;
}

bool TCantarForm::InEditare() const
{
    return T()->State() == dsEdit || T()->State() == dsInsert;
}

// Brings the controls in line with the current master record. NewRecord and DoShow call it
// directly, and DoShow must have filled the rgRetur items first, because the index is set here.
void TCantarForm::AfterMasterTableRecordChanged()
{
    rgRetur->SetItemIndex(int(T()->Fields(fCANTAR_Retur)->AsLargeInt()));
    // A destination of 0 gives -1, which leaves no radio selected.
    rgDestinatie->SetItemIndex(int(T()->Fields(fCANTAR_Destinatie)->AsLargeInt()) - 1);
    TDBCantar *m = M();
    SetCaption(m->FromViewAviz ? m->DenObiect : T()->Fields(fCANTAR_DenObiect)->AsString());
    ArataPartener();
    // the parties seen are remembered for the next weighing
    TDataSet *d = T();
    // A zero means that the record has no such party, so the value remembered earlier is kept.
    for (const auto &[coloana, tinut] : {std::pair<int32_t, int32_t *>{fCANTAR_Furnizor, &m->OldPart},
                                         {fCANTAR_Client, &m->OldClient},
                                         {fCANTAR_Gestiune, &m->OldGest},
                                         {fCANTAR_Subunitate, &m->OldSubunit}})
        if (const int64_t v = d->Fields(coloana)->AsLargeInt(); v != 0)
            *tinut = int32_t(v);
    // The batch panel is open only for an article whose series type is 2, the same test that
    // AlegeArticol uses before it stores a series.
    const int64_t obiect = d->Fields(fCANTAR_CodObiect)->AsLargeInt();
    PLot->SetEnabled(obiect > 0 && GetTipSerie(obiect) == 2);
    ReloadValori();
    if (m->CarnetCantar)
        m->CarnetCantar->RecordChange();
    if (d->State() == dsInsert && m->FromBCAR)
        BLot->SetText(m->SerieFromBCAR);
}

// True when a caller opened the form for a line, a BCAR or an Aviz view. This decides between
// summing a list of weighings and showing a single record, and which buttons appear.
bool TCantarForm::InContext() const
{
    return M()->FromDocument || M()->FromBCAR || M()->FromViewAviz;
}

bool TCantarForm::Emulare() const
{
    return chkEmu->Checked();
}

// Rereads the weighings that are not cancelled for the current context. It has to run again after
// a post or a cancellation, because CalculNet and BPreiaClick work from this list and not from the
// master record.
void TCantarForm::DeschideCantariri()
{
    TDBCantar *m = M();
    String sql = "SELECT * FROM CANTAR WHERE ANULAT = 0 and TIPDOC = " + IntToStr(m->TipDoc) +
                 " AND CODDOC1 = " + IntToStr(m->CodDoc1);
    if (m->FromBCAR || m->FromViewAviz)
    {
        // Indexed by destination type, with slot 0 as filler: type 4 with CodDestinatie 12 adds
        // SUBUNITATE = 12. A type outside 1 to 7 adds no party condition.
        static const char *const parti[] = {"",
                                            " AND FURNIZOR = ",
                                            " AND CLIENT = ",
                                            " AND GESTIUNE = ",
                                            " AND SUBUNITATE = ",
                                            " AND GESTIUNE = ",
                                            " AND SUBUNITATE = ",
                                            " AND GESTIUNE = "};
        if (m->TipDestinatie >= 1 && m->TipDestinatie <= 7)
            sql += String(parti[m->TipDestinatie]) + IntToStr(m->CodDestinatie);
        sql += " AND CODOBIECT = " + IntToStr(m->CodObiect) + " AND RETUR = " + IntToStr(m->Retur);
    }
    // a line not saved yet holds only what its own user weighed for it
    if (m->FromDocument && m->CodDoc1 < 1)
        sql += " AND USERIDBLOCAJ = " + IntToStr(g_UserID());
    NCantariri->Close();
    // The order by creation date is relied on by BPreiaClick, which takes the first row as the
    // earliest weighing.
    NCantariri->SetSQLText(sql + " ORDER BY DATACREARE");
    NCantariri->Open();
}

void TCantarForm::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!MainSource()->DataSet())
        MainSource()->SetDataSet(T());
    TDBCantar *m = M();
    // The two captions depend on the context, and clearing first keeps a second showing from
    // adding them twice. For a BCAR the direction comes from the caller, so the user cannot change
    // it.
    rgRetur->Items()->Clear();
    if (m->FromBCAR)
    {
        rgRetur->Items()->Add("mijloc transport  incarcat");
        rgRetur->Items()->Add("mijloc transport gol");
        rgRetur->SetEnabled(false);
    }
    else
    {
        rgRetur->Items()->Add("Tur");
        rgRetur->Items()->Add("Retur");
    }
    LRest->SetVisible(!(m->FromBCAR || m->FromViewAviz));
    const String e = ReadDefaultValue(g_sUser(), "CANTAR_EMULARE", "Defaults.Ini").trimmed();
    // A stored 1 or 0 decides; any other text, including a setting never saved, falls back to
    // AccesImportDate. The EMULCANTARIRI right is checked afterwards and can still turn emulation
    // off.
    chkEmu->SetChecked(e == "1" ? true : e == "0" ? false : AccesImportDate);
    if (!AccesGranted("EMULCANTARIRI"))
    {
        chkEmu->SetChecked(false);
        chkEmu->SetVisible(false);
    }
    // Called directly so that fields, lights and buttons match the box even if SetChecked left its
    // value as it was.
    chkEmuClick(chkEmu);
    BPreia->SetVisible(InContext());
    BIesire->SetVisible(!InContext());
    BArticol->SetVisible(!InContext());
    // stand-alone there is no line's weighings to cancel
    BAnulare->SetVisible(InContext());
    bAnulareTot->SetVisible(InContext());
    rgDestinatie->SetEnabled(!InContext());
    AfterMasterTableRecordChanged();
    SetariCantare();
    // Stand-alone use has no caller to supply the article, so it is asked for; the constructor had
    // switched this off while the form was being built.
    CereArt = !InContext();
    if (!m->LotBuffer.isEmpty() && T()->State() == dsInsert)
        T()->Fields(fCANTAR_Lot)->SetAsString(m->LotBuffer);
    LCant->SetCaption(String());
    CalculNet();
}

// Stops both readers before the form closes and stores the emulation choice that the next DoShow
// reads.
void TCantarForm::DoClose(TCloseAction &Action)
{
    Timer1->SetEnabled(false);
    if (Remote)
        Remote->Opreste();
    WriteDefaultValue(g_sUser(), "CANTAR_EMULARE", Emulare() ? "1" : "0", "Defaults.Ini");
    TQlvDBEditForm::DoClose(Action);
}

// Reads protocol, port and rate for each scale from the user's settings, with keys such as
// CANTAR1_PORT, and initialises the ports. A missing or non-numeric entry gives protocol 0 and -1
// for port and rate. BConfig calls it again after a change.
void TCantarForm::SetariCantare()
{
    // Polling is off while the ports are set up, and comes back below only without emulation and
    // without the remote server.
    Timer1->SetEnabled(false);
    const String user = g_sUser();
    auto citeste = [&user](const String &Cheie, int Implicit)
    { return StrToIntDef(ReadDefaultValue(user, Cheie, "Defaults.Ini").trimmed(), Implicit); };
    int n = 1;
    for (TCantar *c : {&Cantar1, &Cantar2})
    {
        const String k = "CANTAR" + IntToStr(n);
        SetTipProtocol(*c, citeste(k + "_Protocol", 0));
        CantarInitPort(*c, int16_t(citeste(k + "_PORT", -1)), int16_t(citeste(k + "_RATA", -1)));
        DeseneazaSemafor(*c, n == 1 ? LSemafor1 : LSemafor2);
        ++n;
    }
    Timer1->SetEnabled(!Emulare() && !CantarRemote);
}

void TCantarForm::DeseneazaSemafor(TCantar &C, TLabel *L)
{
    // Indexed by the state itself, so the order red, yellow, green must match the values of cRosu,
    // cGalben and cVerde.
    static const TColor culori[] = {clRed, clYellow, clLime};
    L->SetColor(culori[C.Stare]);
    L->SetCaption(C.Stare == cVerde ? "V" : C.Stare == cGalben ? "G" : "R");
    // the light of the image list: 0 red, 1 yellow, 2 green
    if (TImage *i = L == LSemafor1 ? ISemafor1 : ISemafor2)
    {
        TBitmap b;
        if (ImgSemafor->GetBitmap(C.Stare == cVerde ? 2 : C.Stare == cGalben ? 1 : 0, &b))
            i->Picture()->SetGraphic(&b);
        i->Invalidate();
    }
    // Timer1Timer compares against this value, so a light is redrawn when its state changes and
    // not on every tick.
    C.OldStare = C.Stare;
}

// Swaps the typed fields for the lights. Emulation allows capture in any edited record, while a
// real scale must also be green.
void TCantarForm::chkEmuClick(TObject *)
{
    const bool e = Emulare();
    for (TEdit *x : {eEmulare1, eEmulare2})
        x->SetVisible(e);
    for (TLabel *x : {LSemafor1, LSemafor2})
        x->SetVisible(!e);
    for (TImage *x : {ISemafor1, ISemafor2})
        x->SetVisible(!e);
    const bool editare = T()->State() == dsEdit || T()->State() == dsInsert;
    bPrelC1->SetEnabled(editare && (e || Cantar1.Stare == cVerde));
    bPrelC2->SetEnabled(editare && (e || Cantar2.Stare == cVerde));
    // Leaving emulation restarts local polling but not the remote reader, which waits for
    // BStartStop.
    Timer1->SetEnabled(!e && !CantarRemote);
    if (e && Remote)
        Remote->Opreste();
    BStartStop->SetEnabled(!e);
}

// Lets through digits, backspace and one comma, turning a point into a comma first: 12.5 is
// entered as 12,5 and a second separator is swallowed. Setting Key to 0 discards the keystroke.
void TCantarForm::eEmulareKeyPress(TObject *Sender, char16_t &Key)
{
    auto *e = dynamic_cast<TEdit *>(Sender);
    if (Key == u'.')
        Key = u',';
    if (Key == u',' && e && Pos(",", e->Text()) > 0)
        Key = 0;
    else if (Key != 8 && Key != u',' && (Key < u'0' || Key > u'9'))
        Key = 0;
}

void TCantarForm::Timer1Timer(TObject *)
{
    // A tick that arrives while an earlier one is still at work is dropped. The local object
    // clears InPas on any exit, an exception included, since otherwise polling would stop for
    // good.
    if (Emulare() || CantarRemote || InPas)
        return;
    InPas = true;
    struct TGata
    {
        bool &f;
        ~TGata() { f = false; }
    } gata{InPas};
    int n = 1;
    for (TCantar *c : {&Cantar1, &Cantar2})
    {
        TimerEvent(*c);
        TLabel *semafor = n == 1 ? LSemafor1 : LSemafor2;
        if (c->Stare != c->OldStare)
            DeseneazaSemafor(*c, semafor);
        (n == 1 ? LAfisaj1 : LAfisaj2)->SetCaption(Kg(c->Afisaj));
        // Refreshes the preview of whichever tab is open, which need not belong to the scale just
        // read.
        CantarChanged();
        (n == 1 ? bPrelC1 : bPrelC2)
            ->SetEnabled(c->Stare == cVerde && (T()->State() == dsEdit || T()->State() == dsInsert));
        ++n;
    }
}

// Adds the pallet weight to the product of the two factors in each of six packaging and two
// transport slots. A pallet of 20, ten packages of 0.5 and one transport of 3 give 28.
double TCantarForm::GetTara() const
{
    TDataSet *d = T();
    double t = d->Fields(fCANTAR_Palet_Kg)->AsFloat();
    for (int i = 1; i <= 6; ++i)
        t += d->Fields(fCANTAR_Amb_Cod(i) + 1)->AsFloat() * d->Fields(fCANTAR_Amb_Cod(i) + 2)->AsFloat();
    for (int j = 1; j <= 2; ++j)
        t += d->Fields(fCANTAR_Transp_Cod(j) + 1)->AsFloat() * d->Fields(fCANTAR_Transp_Cod(j) + 2)->AsFloat();
    return t;
}

// Writes the tare only while a record is being edited. Tara_Kg is not among the hooked columns, so
// the assignment does not call this method again.
void TCantarForm::PuneTara()
{
    TDataSet *d = T();
    if (d->State() != dsEdit && d->State() != dsInsert)
        return;
    d->Fields(fCANTAR_Tara_Kg)->SetAsFloat(GetTara());
    CantarChanged();
    ReloadValori();
}

// Recomputes the totals and leaves the net in CantaritNet, which the entry functions return. In
// context it sums the list; stand-alone it uses the master record, and only in browse state, so a
// record still being entered counts as 0.
void TCantarForm::CalculNet()
{
    TDBCantar *m = M();
    double brut = 0, net = 0;
    auto rand = [&](TDataSet *d)
    {
        const double tara = d->FieldByName("TARA_KG")->AsFloat(), total = d->FieldByName("TOTAL_KG")->AsFloat();
        // Net cannot drop below 0 for a row, and returns are subtracted: 10 with a tare of 2, then
        // a return of 4 with a tare of 1, give a gross of 6 and a net of 5.
        const double n = std::max(total - tara, 0.0);
        const double semn = d->FieldByName("RETUR")->AsLargeInt() == 1 ? -1 : 1;
        brut += semn * total;
        net += semn * n;
    };
    if (InContext())
    {
        for (NCantariri->First(); !NCantariri->Eof(); NCantariri->Next())
            rand(NCantariri);
        // Puts the list back on its earliest row, which is also the row BAnulare cancels unless
        // the user picks another.
        NCantariri->First();
    }
    else if (T()->State() == dsBrowse && !T()->IsEmpty())
        rand(T());
    LBruto->SetCaption("Bruto " + Kg(brut));
    LNeto->SetCaption("Neto " + Kg(net));
    m->CantaritNet = net;
    // Must come before Necesar is worked out below, because it refreshes vCantAzi.
    CantaritAzi(T()->Fields(fCANTAR_CodObiect)->AsLargeInt());
    // CmdIntAzi leaves this label alone when it returns early, so it is set to 0 beforehand to
    // drop the previous article's figure.
    LComandatAzi->SetCaption("Comandat azi " + Kg(0));
    if (!InContext())
        m->Necesar = CmdIntAzi(T()->Fields(fCANTAR_CodObiect)->AsLargeInt()) - vCantAzi;
    // For a document Necesar is the full requirement and the net is still to be taken off.
    // Stand-alone, today's weighings were already subtracted above.
    LRest->SetCaption("Rest de cantarit " + Kg(m->FromDocument ? m->Necesar - net : m->Necesar));
}

// Asks the database how much of the article was weighed today for the record's party. The total is
// zeroed first, so a failed call is traced and shows 0 while weighing goes on. A destination
// without a party column sends 0.
void TCantarForm::CantaritAzi(int64_t CodObiect)
{
    vCantAzi = 0;
    TDataSet *d = T();
    const int32_t dest = int32_t(d->Fields(fCANTAR_Destinatie)->AsLargeInt());
    const int32_t coloana = ColoanaDestinatie(dest);
    try
    {
        vCantAzi = qlvtools::AsFloat0(qlvtools::CallFunc(
            "PKG_CANTAR.CANTARIT_AZI", {CodObiect, d->Fields(fCANTAR_Subunitatea)->AsLargeInt(), int64_t(dest),
                                        coloana >= 0 ? d->Fields(coloana)->AsLargeInt() : int64_t(0)}));
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("CANTARIT_AZI");
    }
    LCantaritAzi->SetCaption("Cantarit azi " + Kg(vCantAzi));
}

// Ordered quantities are looked up only for destination 3 with a Gestiune chosen; other cases
// return 0 without a query. A database error is traced and also counts as 0.
double TCantarForm::CmdIntAzi(int64_t CodObiect)
{
    TDataSet *d = T();
    const int64_t gest = d->Fields(fCANTAR_Gestiune)->AsLargeInt();
    if (d->Fields(fCANTAR_Destinatie)->AsLargeInt() != 3 || gest == 0)
        return 0;
    double r = 0;
    try
    {
        r = qlvtools::AsFloat0(qlvtools::CallFunc("PKG_CANTAR.CMDINT_AZI", {CodObiect, gest}));
    }
    catch (const Exception &)
    {
        qlvdata::TraceIgnoredError("CMDINT_AZI");
    }
    LComandatAzi->SetCaption("Comandat azi " + Kg(r));
    return r;
}

// Previews the totals as if the current reading were already saved, without touching any data.
// With 100 needed, 40 weighed, a reading of 25 and a tare of 5, the rest shows 40 and the net 60.
void TCantarForm::CantarChanged()
{
    TDBCantar *m = M();
    // Any page other than the second counts as the first scale, so a page control with no active
    // page still has a reading.
    const bool unu = PCantare->ActivePage() != TabCantar2;
    const double citire =
        Emulare() ? NumarCantar((unu ? eEmulare1 : eEmulare2)->Text()) : (unu ? Cantar1 : Cantar2).Afisaj;
    const double net = citire - T()->Fields(fCANTAR_Tara_Kg)->AsFloat();
    LRest->SetCaption("Rest de cantarit " + Kg(m->Necesar - m->CantaritNet - net));
    LNeto->SetCaption("Neto " + Kg(m->CantaritNet + net));
}

// Puts a reading into the master record without posting it; NewRecord does that. It returns false
// without an article, for a zero reading and when the stored tare reaches the reading; the last
// two show no message.
bool TCantarForm::ActualizeazaMaster(int N)
{
    TDataSet *d = T();
    if (d->Fields(fCANTAR_CodObiect)->AsLargeInt() == 0)
    {
        MultiLangMsgDlg("Selecteaza articolul cantarit !", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    TEdit *e = N == 1 ? eEmulare1 : eEmulare2;
    const double citire = Emulare() ? NumarCantar(e->Text()) : (N == 1 ? Cantar1 : Cantar2).Afisaj;
    if (citire == 0 || d->Fields(fCANTAR_Tara_Kg)->AsFloat() >= citire)
        return false;
    try
    {
        TryToEdit(d);
        d->Fields(fCANTAR_IndexCantar)->SetAsInteger(N);
        // The tare is worked out afresh from the slots and may differ from the stored one tested
        // above, which is why the net is held at 0 or more below.
        const double tara = GetTara();
        d->Fields(fCANTAR_Tara_Kg)->SetAsFloat(tara);
        d->Fields(fCANTAR_Total_Kg)->SetAsFloat(citire);
        d->Fields(fCANTAR_Net_Kg)->SetAsFloat(citire > tara ? citire - tara : 0);
        e->SetText(String());
    }
    catch (const Exception &)
    {
        MultiLangMsgDlg(Format("Cantarire esuata !##Cantar %s", {IntToStr(N)}), String(), mtError, taCenter, {mbOK},
                        mbOK, 0);
        return false;
    }
    return true;
}

// Applies where the ModulCereale constant is 1; elsewhere every weighing passes. It requires the
// party that fits the destination and, for the second scale or a record with a document book, an
// Aviz number.
bool TCantarForm::VerificaCereale(int N)
{
    if (ConstantaCantar("ModulCereale") != 1)
        return true;
    TDataSet *d = T();
    const int32_t dest = int32_t(d->Fields(fCANTAR_Destinatie)->AsLargeInt());
    const char *mesaj = dest == 1                               ? "Selectati furnizorul!"
                        : dest == 2                             ? "Selectati clientul!"
                        : (dest == 3 || dest == 5 || dest == 7) ? "Selectati gestiunea!"
                        : (dest == 4 || dest == 6)              ? "Selecteaza subunitatea!!"
                                                                : nullptr;
    const int32_t coloana = ColoanaDestinatie(dest);
    if (mesaj && coloana >= 0 && d->Fields(coloana)->AsLargeInt() == 0)
    {
        // the party's search first; the message when it is still missing
        TQlvDBLookup *cautare = dest == 1 ? BFurnizor : dest == 2 ? BClient : (dest == 4 || dest == 6) ? BSubunitate
                                                                                                         : BGestiune;
        if (cautare->Visible() && cautare->Enabled())
            cautare->Click();
        // The search may have filled the field in the meantime, so it is read again before the
        // weighing is refused.
        if (d->Fields(coloana)->AsLargeInt() == 0)
        {
            MultiLangMsgDlg(mesaj, String(), mtError, taCenter, {mbOK}, mbOK, 0);
            return false;
        }
    }
    const bool cereNumar = N == 2 || d->Fields(fCANTAR_AreCarnetDoc)->AsLargeInt() != 0;
    if (cereNumar && d->Fields(fCANTAR_NrAviz)->AsLargeInt() == 0)
    {
        if (edNrAviz->CanFocus())
            edNrAviz->SetFocus();
        MultiLangMsgDlg("Introdu numarul avizului!", String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    return true;
}

// Posts the weighing and opens an empty record for the next. The form changes colour while this
// runs, and the local object sets the closing colour even if the post throws.
void TCantarForm::NewRecord()
{
    SetColor(TColor(0x7C7CFC));
    struct TCuloare
    {
        TCantarForm *f;
        ~TCuloare() { f->SetColor(TColor(0x80C27C)); }
    } culoare{this};
    qlvdata::TraceMsg("begin new record", String());
    TQlvDBMasterTable *t = M()->Cantar;
    qlvdata::TraceMsg("before btnsave", String());
    t->NetPost();
    qlvdata::TraceMsg("after btnsave", String());
    t->NetAppend();
    qlvdata::TraceMsg("after btnadd", String());
    // The post comes first so that the reread list contains the weighing just saved, which
    // CalculNet then counts.
    if (InContext())
        DeschideCantariri();
    if (M()->FromBCAR && !M()->SerieFromBCAR.isEmpty())
        t->Fields(fCANTAR_Lot)->SetAsString(M()->SerieFromBCAR);
    AfterMasterTableRecordChanged();
}

// Captures one reading: it checks the record, saves it, starts the next one and refreshes the
// totals. A refusal at either check ends it before anything is posted.
void TCantarForm::Preluare(int N)
{
    if (N == 1 && Remote)
        Remote->Opreste();
    Old_DenArticol = "...nedefinit...";
    KeepClientSetings = false;
    TDataSet *d = T();
    const int32_t dest = int32_t(d->Fields(fCANTAR_Destinatie)->AsLargeInt());
    // In stand-alone use with a supplier or client, the party and pallet weight are noted before
    // NewRecord moves to an empty record, so that a series for the same partner needs no retyping.
    if (!InContext() && (dest == 1 || dest == 2))
    {
        Old_Palet_Kg = d->Fields(fCANTAR_Palet_Kg)->AsFloat();
        Old_Articol = d->Fields(fCANTAR_CodObiect)->AsLargeInt();
        Old_Part = d->Fields(dest == 2 ? fCANTAR_Client : fCANTAR_Furnizor)->AsLargeInt();
        KeepClientSetings = true;
    }
    if (!ActualizeazaMaster(N) || !VerificaCereale(N))
        return;
    NewRecord();
    if (KeepClientSetings)
    {
        // Assigning the pallet weight fires its change handler, so PuneTara works out the new
        // record's tare at once.
        T()->Fields(fCANTAR_Palet_Kg)->SetAsFloat(Old_Palet_Kg);
        T()->Fields(dest == 2 ? fCANTAR_Client : fCANTAR_Furnizor)->SetAsLargeInt(Old_Part);
    }
    CalculNet();
}

void TCantarForm::bPrelC1Click(TObject *)
{
    Preluare(1);
}

void TCantarForm::bPrelC2Click(TObject *)
{
    Preluare(2);
}

// Cancels the weighing on the current row of the list after a confirmation whose default answer is
// No. The list and totals are then reread, and with them the net the caller will receive.
void TCantarForm::BAnulareClick(TObject *)
{
    if (!InContext() || NCantariri->IsEmpty())
        return;
    const String intrebare =
        Format("Anulezi cantarirea %s de %s kg ?",
               {NCantariri->FieldByName("DATACREARE")->AsString(), NCantariri->FieldByName("TOTAL_KG")->AsString()});
    if (MultiLangMsgDlg(intrebare, String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
        return;
    qlvtools::CallProc("PKG_CANTAR.ANULEAZA_UNA", {NCantariri->FieldByName("CODCANTAR")->AsLargeInt()});
    DeschideCantariri();
    CalculNet();
}

void TCantarForm::bAnulareTotClick(TObject *)
{
    if (MultiLangMsgDlg("Anulezi TOATE cantaririle ?", String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbNo, 0) !=
        mrYes)
        return;
    qlvtools::CallProc("PKG_CANTAR.ANULEAZA_RECORDS", {int64_t(M()->TipDoc), M()->CodDoc1});
    DeschideCantariri();
    CalculNet();
}

// Accepts the saved weighings and closes. OK is what makes the entry functions use the result; a
// reading not yet captured is thrown away with the open record.
void TCantarForm::BPreiaClick(TObject *)
{
    TDBCantar *m = M();
    m->OK = true;
    // The list is reread and summed just before leaving, so that CantaritNet and the differences
    // in V come from the same saved rows.
    DeschideCantariri();
    CalculNet();
    m->InitV_Cantariri(NCantariri);
    if (T()->State() == dsInsert || T()->State() == dsEdit)
        M()->Cantar->NetCancel();
    // a ticket's caller gets its earliest weighing
    if (!NCantariri->IsEmpty())
    {
        NCantariri->First();
        m->CodCantar = NCantariri->FieldByName("CODCANTAR")->AsLargeInt();
        m->CodObiect = NCantariri->FieldByName("CODOBIECT")->AsLargeInt();
        m->NrAviz = NCantariri->FieldByName("NRAVIZ")->AsLargeInt();
    }
    SetModalResult(mrOk);
    Close();
}

void TCantarForm::BArticolClick(TObject *)
{
    if (Remote)
        Remote->Opreste();
    if (!InEditare())
        return;
    // The selector is created on first use and kept by the form, limited to articles that can be
    // weighed. The choice comes back through AlegeArticol.
    if (!SelArt)
    {
        SelArt = std::make_unique<TSelectArtObj>(tavJoined);
        SelArt->SetDoarCantaribile(true);
    }
    SelArt->FCurrentObj = T()->Fields(fCANTAR_CodObiect)->AsLargeInt();
    SelArt->Execute(QChar(13), BArticol, ConstantaCantar("ArtPeClase") == 1, false,
                    [this](TDataSet *d) { AlegeArticol(d); });
}

// Takes the article from the chosen row, or from the selector itself when the row has no such
// column; a code of 0 or less changes nothing. The name is looked up by code when the row lacks
// it.
void TCantarForm::AlegeArticol(TDataSet *d)
{
    TField *o = d ? d->FindField("CodObiect") : nullptr;
    const int64_t obiect = o ? o->AsLargeInt() : SelArt->FCodObiect;
    if (obiect <= 0)
        return;
    TDataSet *t = T();
    TryToEdit(t);
    t->Fields(fCANTAR_CodObiect)->SetAsLargeInt(obiect);
    // the batch of an article that keeps them follows its text
    t->Fields(fCANTAR_Serie)
        ->SetAsLargeInt(GetTipSerie(obiect) == 2 ? CodSerieOfObject(obiect, t->Fields(fCANTAR_Lot)->AsString()) : 0);
    TField *den = d ? d->FindField("DenObiect") : nullptr;
    t->Fields(fCANTAR_DenObiect)
        ->SetAsString(den ? den->AsString() : GetDenumire(obiect, "CODOBIECT", "DENUMIRE", "NARTOBJ"));
    BArticol->SetCaption(t->Fields(fCANTAR_DenObiect)->AsString());
    SetCaption(t->Fields(fCANTAR_DenObiect)->AsString());
    // Today's ordered and weighed quantities depend on the article, so they are asked for again.
    CalculNet();
}

// Drops the record being entered and leaves OK as it is, so weighings already posted stay in the
// database.
void TCantarForm::BIesireClick(TObject *)
{
    if (T()->State() == dsInsert || T()->State() == dsEdit)
        M()->Cantar->NetCancel();
    SetModalResult(mrCancel);
    Close();
}

// Finds the article by its external code and puts it into the record. The quantity is shown in a
// message and in LCant but not stored as a weight. An unknown code returns without a message.
void TCantarForm::EticheteArticol(const String &CodExtern, const String &Cantitate)
{
    // Quotes are doubled so that one inside the scanned code stays part of the SQL text value.
    auto q = qlvtools::OpenSql("SELECT CODOBIECT, DENUMIRE FROM <OWNER>.NARTOBJ WHERE CODEXTERN = '" +
                               StringReplace(CodExtern, "'", "''", {rfReplaceAll}) + "'");
    if (q->IsEmpty())
        return;
    TDataSet *d = T();
    TryToEdit(d);
    d->Fields(fCANTAR_CodObiect)->SetAsLargeInt(q->Fields(0)->AsLargeInt());
    d->Fields(fCANTAR_DenObiect)->SetAsString(q->Fields(1)->AsString());
    SetCaption(q->Fields(1)->AsString());
    MultiLangMsgDlg(q->Fields(1)->AsString() + "##Cantitate " + Cantitate, String(), mtInformation, taCenter, {mbOK},
                    mbOK, 0);
    LCant->SetCaption("Cant : " + Cantitate);
}

void TCantarForm::BCodClick(TObject *)
{
    String cod;
    if (!InputStringValue("Scaneaza eticheta", "CodBare", cod, false, false))
        return;
    cod = Trim(cod);
    // Accepts exactly 13 digits beginning with 2. The loop can only turn the flag off, so a single
    // other character is enough to refuse the label.
    bool cifre = cod.length() == 13 && Copy(cod, 1, 1) == "2";
    for (QChar c : cod)
        cifre = cifre && c.isDigit();
    if (!cifre)
    {
        MultiLangMsgDlg("Codul scanat nu este specific unui articol cantaribil", String(), mtError, taCenter, {mbOK},
                        mbOK, 0);
        return;
    }
    // Positions count from 1: seven characters of article, then five of grams, and the last digit
    // is not used. 2012345017504 gives article 2012345000000 and 01750, which is 1.75 kg.
    const double kg = StrToIntDef(Copy(cod, 8, 5), 0) / 1000.0;
    EticheteArticol(Copy(cod, 1, 7) + "000000", FormatFloat("0.###", kg) + " kg");
}

// Used when article and quantity are on separate labels. The article is checked first, so the
// second prompt does not appear for an unknown code; cancelling either prompt ends the action.
void TCantarForm::BCod2Click(TObject *)
{
    String cod, cant;
    if (!InputStringValue("Eticheta articol", "Cod bare articol", cod, false, false))
        return;
    auto q = qlvtools::OpenSql("SELECT COUNT(*) FROM <OWNER>.NARTOBJ WHERE CODEXTERN = '" +
                               StringReplace(Trim(cod), "'", "''", {rfReplaceAll}) + "'");
    if (q->Fields(0)->AsLargeInt() == 0)
        return;
    if (!InputStringValue("Eticheta cantitate", "Cantitate", cant, false, false))
        return;
    EticheteArticol(Trim(cod), FormatFloat("0.###", NumarCantar(cant)) + " kg");
}

// Splits a line built by GetCantarFromDocument: 2.5, a tab and S1 give the weight 2.5 and the
// series S1. Without a tab it returns false and leaves both outputs untouched; a weight that
// cannot be read becomes 0 and still returns true.
bool SerieCantarita(const String &Linie, String &Serie, double &Greutate)
{
    const int p = Pos("\t", Linie);
    if (p == 0)
        return false;
    // The lines are written with a point whatever the user's settings, so they are read with a
    // point as well.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    Greutate = StrToFloatDef(Trim(Copy(Linie, 1, p - 1)), 0, fs);
    Serie = Copy(Linie, p + 1, Linie.length());
    return true;
}

// ---- the remote weighing server ----

namespace
{
constexpr int kTimpConectareMs = 5000;
constexpr uint64_t kTimpRaspunsMs = 10000;
} // namespace

// Takes the address from the application constants. Without KConst it passes an empty host and
// port 0, which leaves the object without a client.
TCantarRemote::TCantarRemote(TCantar &aCantar1)
    : TCantarRemote(aCantar1, KConst ? KConst->GetConstObj("IPServerCantar", true)->AsString() : String(),
                    KConst ? int(KConst->GetConstObj("PortServerCantar", true)->AsInteger()) : 0)
{
}

// Keeps a reference to the form's first scale, so it must not outlive the form. The timer has no
// owner and is deleted in the destructor; it ticks only after Porneste.
TCantarRemote::TCantarRemote(TCantar &aCantar1, const String &Host, int Port)
    : Cantar1(aCantar1), IPServerCantar(Trim(Host)), PortServerCantar(Port)
{
    // An empty host, the text NULL or a port of 0 or less means that no server is configured. The
    // object still works, but every attempt to connect then fails.
    if (IPServerCantar != "" && IPServerCantar != "NULL" && PortServerCantar > 0)
        FTCPCL = std::make_unique<platform::TcpClient>(IPServerCantar, PortServerCantar);
    TimerCantarRemote = new TTimer(nullptr);
    TimerCantarRemote->SetEnabled(false);
    TimerCantarRemote->SetInterval(1000);
    TimerCantarRemote->OnTimer = [this](TObject *s) { TimerCantarRemoteTimer(s); };
    Ceas = [] { return GetTickCount64(); };
}

TCantarRemote::~TCantarRemote()
{
    delete TimerCantarRemote;
}

// Returns false both without a client and when connecting fails within its time limit; a TCP error
// is traced, not passed on. The button is disabled meanwhile, and the caller decides what the user
// sees.
bool TCantarRemote::ConnectToserver()
{
    Screen->SetCursor(crHourGlass);
    if (BStartStop)
        BStartStop->SetEnabled(false);
    bool ok = false;
    if (FTCPCL)
    {
        try
        {
            FTCPCL->Connect(kTimpConectareMs);
            ok = true;
        }
        catch (const platform::ETcpError &e)
        {
            qlvdata::TraceMsg("Cantar remote", e.Message());
        }
    }
    if (BStartStop)
        BStartStop->SetEnabled(true);
    Screen->SetCursor(crDefault);
    return ok;
}

// Needs an existing client, which the timer guarantees by calling it only after a connection was
// found or made.
bool TCantarRemote::SendRequest()
{
    try
    {
        FTCPCL->WriteLine("GETCANT");
        return true;
    }
    catch (const platform::ETcpError &e)
    {
        qlvdata::TraceMsg("Cantar remote", e.Message());
        return false;
    }
}

void TCantarRemote::Porneste()
{
    TimerCantarRemote->SetEnabled(true);
    if (BStartStop)
        BStartStop->SetCaption("Stop citire");
}

void TCantarRemote::Opreste()
{
    TimerCantarRemote->SetEnabled(false);
    if (BStartStop)
        BStartStop->SetCaption("Start citire");
}

// One tick asks for a weight and reads lines until the server reports a stability state or the
// time runs out. Numbers go to Afisaj and the state to Stare: 12 followed by STABIL shows 12 with
// a green light.
void TCantarRemote::TimerCantarRemoteTimer(TObject *)
{
    // The wait below processes messages, so the timer can fire again in the middle of a reading;
    // such a tick is dropped. The local object clears the flag on every exit.
    if (inCitireRemote)
        return;
    inCitireRemote = true;
    struct Gata
    {
        bool &f;
        ~Gata() { f = false; }
    } gata{inCitireRemote};
    if (!FTCPCL || !FTCPCL->Connected())
        if (!ConnectToserver())
        {
            // Reading stops before the message is shown, so a server that is down gives one
            // message and not one per second. The user starts again with BStartStop.
            Opreste();
            MultiLangMsgDlg("Nu ma pot conecta la serverul de cantariri", String(), mtError, taCenter, {mbOK}, mbOK, 0);
            return;
        }
    if (!SendRequest())
        return;
    const uint64_t start = Ceas();
    try
    {
        while (Ceas() - start < kTimpRaspunsMs)
        {
            Application->ProcessMessages();
            // Waits up to 100 ms for a line, then goes round again, so the form keeps responding.
            // No line and an empty line are treated alike.
            String linie = StringReplace(FTCPCL->ReadLine(100).value_or(String()), "\r", "", {rfReplaceAll});
            if (linie.isEmpty())
                continue;
            // INSTABIL also contains STABIL, so this test catches both state lines and the exact
            // comparison further down tells them apart. Lines that are neither a state nor a
            // number are ignored.
            if (Pos("STABIL", linie) == 0)
            {
                double v = 0;
                if (TryStrToFloat(Trim(linie), v))
                    Cantar1.Afisaj = v;
                continue;
            }
            Cantar1.Stare = linie == "INSTABIL" ? cRosu : cVerde;
            break;
        }
    }
    catch (const platform::ETcpError &e)
    {
        // the server went away: the next tick connects again
        qlvdata::TraceMsg("Cantar remote", e.Message());
        FTCPCL->Disconnect();
    }
    // Called after a timeout or a lost connection too; the form then shows the last weight and
    // state it had.
    if (DupaCitire)
        DupaCitire();
}
