// The ticket window's controls and the data connections of its lookups.
#include "retail/weighing/BCARDB.h"
#include "retail/weighing/BCARFrm.h"

#include "assets/ParcAutoDB.h"
#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/LocatiiDB.h"
#include "nomenclatures/LocatiiFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "sales/contracts/NContractDB.h"
#include "session/NConstDB.h"
#include "tools/QlvToolsProc.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "documents/CarneteDoc.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Handed to the lookups as a function, so the global connection is read when they ask for it and
// not while the window is being built.
TConnection *Principala()
{
    return Qlv32_MainSQLConnection;
}

// The owner frees the label and the parent shows it, which is why no caller keeps it for deletion.
TLabel *Eticheta(TComponent *Owner, TWinControl *Parent, const char *Name, const String &Caption, int L, int T,
                 int W = 90)
{
    auto *l = new TLabel(Owner);
    l->SetName(Name);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 16);
    return l;
}
} // namespace

// Creates the data connections that the lookup buttons are later tied to. A card lookup is given
// its data module, the way to make it, the view to show and, where there is one, the card form to
// open.
void TFrmBCAR::CreeazaConexiuni()
{
    DCPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, Principala, [](TDBPart *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    // Uses the same module as DCPart with another view, the partner's locations instead of the
    // partners.
    DCSediu = new TCardLookup<TDBPart>(
        this, "DCSediu", DBPart, &TDBPart::Make, Principala, [](TDBPart *m) { return m->ViewMicLocatiiPart; },
        [](TComponent *o) -> TComponent * { return new TFrmAgenda(o); });
    // The local pointer keeps the full lookup type until it is stored in the member.
    auto *gestProd = new TCardLookup<TDBGest>(
        this, "DCGestProd", DBGest, &TDBGest::Make, Principala, [](TDBGest *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCGestProd = gestProd;
    auto *subunit = new TCardLookup<TDBSubunit>(
        this, "DCSubunit", DBSubunit, &TDBSubunit::Make, Principala, [](TDBSubunit *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmSubunit(o); });
    // The validator works on the view's dataset, so it is made once the connection exists. A later
    // connection replaces it, and the unique_ptr frees the previous one.
    subunit->DupaConectare = [this](TDataSet *v) { ValidareSubunit = std::make_unique<TValidareSubunit>(v); };
    DCSubunit = subunit;
    // Shares the store module with DCGestProd but shows ViewMicAllGest instead of ViewMic.
    DCGestImpl = new TCardLookup<TDBGest>(
        this, "DCGestImpl", DBGest, &TDBGest::Make, Principala, [](TDBGest *m) { return m->ViewMicAllGest; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCLocatImpl = new TCardLookup<TDBLocatii>(
        this, "DCLocatImpl", DBLocatii, &TDBLocatii::Make, Principala, [](TDBLocatii *m) { return m->ViewMicLocatii; },
        [](TComponent *o) -> TComponent * { return new TFrmLocatii(o); });
    DCDelegati = new TCardLookup<TDelegatiDB>(
        this, "DCDelegati", DelegatiDB, &TDelegatiDB::Make, Principala, [](TDelegatiDB *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmDelegati(o); });
    // Stand-in: TParcAutoFrm (vehicle card): the vehicles are chosen, their card does not open
    DCAuto = new TCardLookup<TParcAutoDB>(this, "DCAuto", ParcAutoDB, &TParcAutoDB::Make, Principala,
                                          [](TParcAutoDB *m) { return m->ViewMicMasini; });
    DCMonede = new TCardLookup<TDBMonede>(
        this, "DCMonede", DBMonede, &TDBMonede::Make, Principala, [](TDBMonede *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    // bContractClick casts this member back to TCardLookup<TContractDB>, so its type cannot be
    // changed here alone.
    DCContract = new TCardLookup<TContractDB>(this, "DCContract", ContractDB, &TContractDB::Make, Principala,
                                              [](TContractDB *m) { return m->ViewContr1; });
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    // With AutoConnect off, the dataset is looked for when OnConnect fires and not at creation.
    DCCarnetDoc->AutoConnect = false;
    DCCarnetDoc->OnConnect = [this](TObject *)
    {
        // The document book belongs to the ticket's data module, whose view is shared here.
        // Without the module there is no dataset to share.
        TDataSet *v = DM && DM->CarnetBCAR ? DM->CarnetBCAR->ViewCarnet() : nullptr;
        // A dataset that is already shared is not shared again.
        if (DCCarnetDoc->DataSet() != v)
            DCCarnetDoc->ShareDataSet(v);
    };
    DCConst = new TQlvDBDataConnection(this);
    DCConst->SetName("DCConst");
    DCConst->AutoConnect = false;
    DCConst->OnConnect = [this](TObject *) { DocConstConnect(this, DCConst); };
}

// Builds the whole window in code, from top to bottom. The connections come first because the
// lookup buttons take them as plain pointers, and the form's own events come last.
void TFrmBCAR::Construieste()
{
    CreateTitleBar();
    SetClientSize(1000, 720);
    CreeazaConexiuni();
    TDataSource *s = MainSource();
    // The three helpers below fix the owner, and the first two the main data source as well, so a
    // call gives just what differs: parent, name, caption, field and place.
    auto lookup = [this, s](TWinControl *p, const char *Nume, const String &Titlu, const char *Field,
                            TQlvDBDataConnection *DC, const char *Cheie, const char *Afisare, int L, int T, int W)
    { return CardLookupButton(this, p, s, Nume, Titlu, Field, DC, Cheie, Afisare, L, T, W); };
    auto edit = [this, s](TWinControl *p, const char *Nume, const String &Titlu, const char *Field, int L, int T,
                          int W, int LW = 90) { return CardEdit(this, p, s, Nume, Titlu, Field, L, T, W, LW); };
    auto buton = [this](TWinControl *p, const char *Nume, const String &Titlu, int L, int T, int W,
                        std::function<void(TObject *)> Click, int H = 24)
    {
        TQlvGlassButton *b = CardButton(this, p, Nume, Titlu, L, T, W, H);
        b->OnClick = std::move(Click);
        return b;
    };
    // Makes a panel that takes its place by alignment. Panels placed by coordinates are created
    // directly instead.
    auto panou = [this](TWinControl *p, const char *Nume, TAlign Align, int H)
    {
        auto *x = new TPanel(this);
        x->SetName(Nume);
        x->SetParent(p);
        x->SetAlign(Align);
        x->SetHeight(H);
        x->SetCaption(String());
        return x;
    };

    // ---- the top panel: kind, counterpart, contract, navigator, state, centre
    PTop = panou(this, "PTop", alTop, 214);
    // The radio group stores the ticket's kind in TipBCAR. The contract, price and document code
    // branches on these numbers: 0 is a supplier's delivery, 2 a delivery to a client, 6 a
    // transfer between stores.
    rgTip = new TQlvDBActiveRadioGroup(this);
    rgTip->SetName("rgTip");
    rgTip->SetParent(PTop);
    rgTip->SetCaption("Tip");
    rgTip->SetBounds(4, 4, 190, 150);
    for (const char *t : {"intrare de la furnizor", "intrare din productie", "iesire catre client",
                          "intrare de la subunitati", "iesire catre subunitati", "consum intern",
                          "transfer intre gestiuni"})
        rgTip->Items()->Add(t);
    // Captions and values are matched by position, so caption 0 stores 0 and caption 6 stores 6. A
    // new kind needs an entry in both lists, and moving a caption would change the meaning of
    // stored tickets.
    for (int i = 0; i < 7; ++i)
        rgTip->Values()->Add(IntToStr(int64_t(i)));
    rgTip->SetDataSource(s);
    rgTip->SetDataField("TipBCAR");
    // BPart, BGestProd and BSubunit lie on the same spot and are bound to the same field,
    // CodPartener. What the number means therefore depends on the ticket's kind: a key from
    // CODPART, CODGEST or CODSUBUNIT.
    BPart = lookup(PTop, "BPart", "Partener", "CodPartener", DCPart, "CODPART", "DEN_PART", 200, 4, 300);
    BPart->OnComeback = [this](TObject *) { BPartComeback(); };
    BGestProd = lookup(PTop, "BGestProd", "Produs de", "CodPartener", DCGestProd, "CODGEST", "DEN_GEST", 200, 4, 300);
    // The ticket's subunit is passed on before the stores are listed. The test for an open table
    // comes first because the field is read from its current row.
    BGestProd->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&)
    {
        if (BCARTable && BCARTable->Active())
            SetSubunitDocOnServer(BCARTable->FieldByName("CodSubunitate")->AsLargeInt(), DCGestProd->DataSet());
    };
    BSubunit = lookup(PTop, "BSubunit", "Subunitatea", "CodPartener", DCSubunit, "CODSUBUNIT", "DEN_SUBUNIT", 200, 4,
                      300);
    BSediu = lookup(PTop, "BSediu", "Sediu", "CodSediu", DCSediu, "CODLOCATIE", "OBS", 200, 36, 300);
    // A null source stops the lookup's own list, so the offices are shown just when BSediuClick
    // agrees.
    BSediu->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Sursa)
    {
        if (!BSediuClick())
            Sursa = nullptr;
    };
    BSediu->OnChange = [this](TObject *) { BSediuChange(); };

    PContract = new TPanel(this);
    PContract->SetName("PContract");
    PContract->SetParent(PTop);
    PContract->SetBounds(200, 68, 300, 86);
    PContract->SetCaption(String());
    // The lookup shows the contract of CodContract1, but the choice goes through bContractClick,
    // which also places its message by this button's position.
    bContract = lookup(PContract, "bContract", "Contract", "CodContract1", DCContract, "CODCONTRACT1", "NRCONTRACT",
                       4, 2, 150);
    // the ticket's own choice of its contract line instead of the lookup's search
    bContract->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Sursa)
    {
        Sursa = nullptr;
        bContractClick();
    };
    edInfoContract = edit(PContract, "edInfoContract", String(), "InfoContract1", 4, 32, 200, 0);
    // The text is composed by bContractClick and reset by BDelContractClick, so it is not meant to
    // be typed over.
    edInfoContract->SetReadOnly(true);
    BDelContract =
        buton(PContract, "BDelContract", "Rupe legatura", 158, 2, 70, [this](TObject *) { BDelContractClick(); });
    BDelContract->SetHint("Rupe legatura#BCA - Contract");
    bEdit = buton(PContract, "bEdit", "...", 232, 2, 24, [](TObject *) {});
    BMoneda = lookup(PContract, "BMoneda", "Moneda", "Moneda", DCMonede, "CODMONEDA", "DEN_MONEDA", 4, 56, 110);
    // The currency is not chosen by hand: bPAClick copies it from the contract and
    // BDelContractClick resets it.
    BMoneda->SetEnabled(false);
    edCurs = edit(PContract, "edCurs", "Curs", "Curs", 120, 58, 70, 34);
    // Stand-in: BCARDB: DoGenerareDocument, the accompanying document generated from the ticket
    BGenDoc = buton(PContract, "BGenDoc", "Document de insotire", 212, 32, 84, [](TObject *) {});
    BGenDoc->SetHint("Document de insotire");

    QlvDBDefNavigatorToolbar1 = new TQlvDBDefNavigatorToolbar(this);
    QlvDBDefNavigatorToolbar1->SetName("QlvDBDefNavigatorToolbar1");
    QlvDBDefNavigatorToolbar1->SetParent(PTop);
    QlvDBDefNavigatorToolbar1->SetBounds(510, 4, 350, 58);
    QlvDBDefNavigatorToolbar1->SetNavigateOptions({noEdit, noNavigate, noInsert});
    QlvDBDefNavigatorToolbar1->SetDataSource(s);
    // The navigator calls this before it carries out an operation. On a save the contract and the
    // price are settled first, so the save step that follows already finds them in the ticket.
    QlvDBDefNavigatorToolbar1->BeforeOperation = [this](TComponent *, TQlvDBNavigatorOperation op)
    {
        if (op == nopPost)
        {
            PretContractLaSalvare();
            QlvDBDefNavigatorToolbar1BSaveClick();
        }
        else if (op == nopAppend)
            QlvDBDefNavigatorToolbar1BAddClick();
    };
    QlvDBDefNavigatorToolbar1->AfterOperation = [this](TComponent *o, TQlvDBNavigatorOperation op)
    { QlvDBDefNavigatorToolbar1AfterOperation(o, op); };
    BExtBCAR = buton(PTop, "BExtBCAR", "Ext", 866, 4, 60, [this](TObject *) { BExtBCARClick(); });
    BExtBCAR->SetHint("Informatii suplimentare");
    BPrint = buton(PTop, "BPrint", "&Listare", 866, 32, 60, [this](TObject *) { BPrintClick(); });

    PStare = new TPanel(this);
    PStare->SetName("PStare");
    PStare->SetParent(PTop);
    PStare->SetBounds(932, 4, 64, 54);
    PStare->SetCaption(String());
    ChkOperat = CardCheck(this, PStare, s, "ChkOperat", "Operat", "Operat", 4, 4, 56);

    PCenter = new TPanel(this);
    PCenter->SetName("PCenter");
    PCenter->SetParent(PTop);
    PCenter->SetBounds(510, 64, 480, 112);
    PCenter->SetCaption(String());
    edPrefixDoc = edit(PCenter, "edPrefixDoc", "Serie", "PrefixDoc", 4, 4, 50, 40);
    edNrDoc = edit(PCenter, "edNrDoc", "Numar", "NrDoc", 100, 4, 80, 44);
    edDataDoc = edit(PCenter, "edDataDoc", "Data", "DataDoc", 230, 4, 90, 34);
    // The list behind this button comes from DCCarnetDoc, whose dataset is shared when it
    // connects.
    BCarnetDoc =
        lookup(PCenter, "BCarnetDoc", "Carnet", "CarnetDoc", DCCarnetDoc, "CODCARNET", "DENUMIRE", 4, 30, 200);
    PRedCross = new TQlvPaintedPanel(this);
    PRedCross->SetName("PRedCross");
    PRedCross->SetParent(PCenter);
    PRedCross->SetBounds(330, 32, 78, 24);
    PRedCross->SetCaption("BCA");
    CuCantar = new TPanel(this);
    CuCantar->SetName("CuCantar");
    CuCantar->SetParent(PCenter);
    CuCantar->SetBounds(412, 4, 64, 56);
    CuCantar->SetCaption(String());
    BCuCantar = buton(CuCantar, "BCuCantar", "Cantar", 4, 4, 56, [this](TObject *) { BCuCantarClick(); });
    LCantar = Eticheta(this, CuCantar, "LCantar", "  ", 24, 34, 30);
    BGestImpl = lookup(PCenter, "BGestImpl", "Gestiune", "CodGestImpl", DCGestImpl, "CODGEST", "DEN_GEST", 4, 62, 200);
    // The dataset is fetched when the list is about to open, since it may not exist yet while the
    // window is being built.
    BGestImpl->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&)
    { GetClasaGest(BGestImpl, DCGestImpl->DataSet()); };
    // Runs after a store has been taken, while the handler above runs before the list is shown.
    BGestImpl->OnChange = [this](TObject *) { AfterChooseGest(); };
    BLocatImpl =
        lookup(PCenter, "BLocatImpl", "Locatie", "CodLocatImpl", DCLocatImpl, "CODLOCATIE", "DENUMIRE", 208, 62, 200);
    BLocatImpl->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&) { OnBeforeShowLocatiiGest(); };
    POpBloc = new TQlvPaintedPanel(this);
    POpBloc->SetName("POpBloc");
    POpBloc->SetParent(PCenter);
    POpBloc->SetBounds(412, 64, 64, 24);
    POpBloc->SetCaption("Op/Neop");
    ChkRetur = CardCheck(this, PTop, s, "ChkRetur", "RETUR", "Retur", 510, 182, 80);
    BUtils = buton(PTop, "BUtils", "Utilitare", 900, 182, 90, [this](TObject *) { BUtilsClick(); });
    PopupUtils = new TPopupMenu(this);
    PopupUtils->SetName("PopupUtils");
    // Menu actions take no argument, so the helper wraps them in a handler that drops the sender.
    // The action is moved into that handler, which keeps it alive as long as the menu item.
    auto meniu = [this](const char *Nume, const char *Titlu, std::function<void()> Actiune)
    {
        auto *m = new TMenuItem(this);
        m->SetName(Nume);
        m->SetCaption(Titlu);
        m->OnClick = [a = std::move(Actiune)](TObject *) { a(); };
        PopupUtils->Items()->Add(m);
        return m;
    };
    ConstantePM = meniu("ConstantePM", "Constante firma", [this] { ConstantePMClick(); });
    TabelePM = meniu("TabelePM", "Tabele", [this] { TabelePMClick(); });
    // The item can be chosen at any time, but its command returns at once while the ticket is in
    // edit.
    Elibereazainregistrariblocate1 = meniu("Elibereazainregistrariblocate1", "Elibereaza inregistrari blocate",
                                           [this] { Elibereazainregistrariblocate1Click(); });

    // ---- the upper part: own indices, weights, delegate and vehicle, useful quantities and prices
    PSus = panou(this, "PSus", alTop, 290);
    // stacked under the top panel
    PSus->SetTop(PTop->Top() + PTop->Height());
    // Just the type column is given here. The index columns are added at the end, together with
    // those of the receiver's grid.
    GridIndici = CardGrid(this, PSus, srcIndici, "GridIndici", {{"TipI", "Tip"}}, 4, 4, 990, 110);
    PMid = new TPanel(this);
    PMid->SetName("PMid");
    PMid->SetParent(PSus);
    PMid->SetBounds(4, 118, 990, 116);
    PMid->SetCaption(String());
    Eticheta(this, PMid, "LArticol", "Articol", 4, 6, 50);
    // PArticol and ELot are plain edits with no data field, so they show what the code puts in
    // them and do not follow the ticket by themselves.
    PArticol = new TEdit(this);
    PArticol->SetName("PArticol");
    PArticol->SetParent(PMid);
    PArticol->SetBounds(56, 4, 260, 22);
    PArticol->SetReadOnly(true);
    PArticol->OnDblClick = [this](TObject *) { PArticolDblClick(); };
    Eticheta(this, PMid, "LLot", "Lot", 320, 6, 30);
    ELot = new TEdit(this);
    ELot->SetName("ELot");
    ELot->SetParent(PMid);
    ELot->SetBounds(352, 4, 120, 22);
    ELot->SetReadOnly(true);
    // The sender is passed on to the weighing handlers, as it is for the price buttons.
    BPrelIN = buton(PMid, "BPrelIN", "Cant. bruta", 4, 32, 90, [this](TObject *o) { BPrelINClick(o); });
    edBrutKg = edit(PMid, "edBrutKg", String(), "BrutKg", 98, 32, 100, 0);
    BPrelOUT = buton(PMid, "BPrelOUT", "Tara", 204, 32, 60, [this](TObject *o) { BPrelOUTClick(o); });
    edTara = edit(PMid, "edTara", String(), "Tara", 268, 32, 100, 0);
    edNetKg = edit(PMid, "edNetKg", "Cant. neta", "NetKg", 374, 32, 100, 70);
    // Gross, tare and net cannot be typed in.
    for (TQlvDBActiveEdit *e : {edBrutKg, edTara, edNetKg})
        e->SetReadOnly(true);
    BPrel = buton(PMid, "BPrel", " Preluare#BRUT#off line", 560, 4, 100, [this](TObject *o) { BPrelClick(o); }, 50);
    // The field name is empty, so this lookup stores nothing by itself.
    BDelegatAuto = lookup(PMid, "BDelegatAuto", "Delegat", "", DCDelegati, "CODDELEGAT", "DELEGAT", 4, 60, 90);
    // The choice is made wholly in BDelegatAutoClick, and the source is then cleared so that the
    // lookup does not open a list of its own afterwards.
    BDelegatAuto->OnPrepareView = [this](TObject *o, QChar &, TQlvDBDataConnection *&Sursa)
    {
        BDelegatAutoClick(o);
        Sursa = nullptr;
    };
    edNumeDelegat = edit(PMid, "edNumeDelegat", String(), "NumeDelegat", 98, 62, 170, 0);
    edNumeDelegat->SetReadOnly(true);
    BAutoExped = lookup(PMid, "BAutoExped", "Auto", "CodAuto", DCAuto, "CODNPARCAUT", "NRINREG", 274, 60, 70);
    // Here the list opens normally unless BAutoExpedClick refuses.
    BAutoExped->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Sursa)
    {
        if (!BAutoExpedClick())
            Sursa = nullptr;
    };
    // After a vehicle is taken, the lookup's dataset is handed to OnChooseAuto. A lookup that has
    // no dataset is passed over.
    BAutoExped->OnChange = [this](TObject *)
    {
        if (DCAuto->DataSet())
            OnChooseAuto(DCAuto->DataSet());
    };
    edNrTransp = edit(PMid, "edNrTransp", String(), "NrTransp", 348, 62, 90, 0);
    BRemorcaExped = lookup(PMid, "BRemorcaExped", "Remorca", "CodRemorca", nullptr, "CODNPARCAUT", "NRINREG", 444,
                           60, 70);
    edNrRemorca = edit(PMid, "edNrRemorca", String(), "NrRemorca", 518, 62, 90, 0);
    edPierderiTeh = edit(PMid, "edPierderiTeh", "Pierderi tehn.(%)", "PierderiTeh", 620, 62, 60, 110);
    LLegenda = Eticheta(this, PSus, "LLegenda", String(), 4, 238, 600);
    PUtil = new TPanel(this);
    PUtil->SetName("PUtil");
    PUtil->SetParent(PSus);
    PUtil->SetBounds(4, 256, 990, 30);
    PUtil->SetCaption(String());
    edUtilKg = edit(PUtil, "edUtilKg", "Cant.utila", "UtilKg", 4, 4, 90, 64);
    edUtilStasKg = edit(PUtil, "edUtilStasKg", "Cant.utila la STAS", "UtilStasKg", 162, 4, 90, 110);
    // Shares its handler with BPretDest in the lower part. PretContractLaSalvare calls the same
    // handler with this button as the sender.
    bPretAchiz = buton(PUtil, "bPretAchiz", "Pret ", 370, 3, 44, [this](TObject *o) { bPretAchizClick(o); });
    edPretAchiz = edit(PUtil, "edPretAchiz", String(), "PretAchiz", 418, 4, 90, 0);
    // bPA and bPAU have one handler, which compares the sender with bPAU to choose the adjusted
    // price. The sender must therefore be passed on unchanged.
    bPA = buton(PUtil, "bPA", "PA", 512, 3, 36, [this](TObject *o) { bPAClick(o); });
    bPAU = buton(PUtil, "bPAU", "PAU", 552, 3, 40, [this](TObject *o) { bPAClick(o); });
    edPretLaStas = edit(PUtil, "edPretLaStas", "Pret la STAS", "PretLaStas", 600, 4, 90, 80);
    edPretLaStas->SetReadOnly(true);

    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(this);
    // Controls aligned to the top are stacked by their Top value, so it is set before the
    // alignment. Otherwise the splitter could land above PSus instead of under it, where it
    // resizes that panel.
    Splitter1->SetTop(PSus->Top() + PSus->Height());
    Splitter1->SetAlign(alTop);
    Splitter1->SetHeight(4);

    // ---- the lower part: the receiver's quantities and indices
    PJos = panou(this, "PJos", alTop, 180);
    // Uses the splitter's final height, so it has to come after the splitter is set up. The panel
    // then stacks below it.
    PJos->SetTop(Splitter1->Top() + Splitter1->Height());
    edNetKgClient = edit(PJos, "edNetKgClient", "Cant. neta", "NetKgClient", 4, 4, 90, 64);
    edUtilKgClient = edit(PJos, "edUtilKgClient", "Cant.utila", "UtilKgClient", 162, 4, 90, 64);
    BPrelBCA = lookup(PJos, "BPrelBCA", "BCA", "CodBCARDest", nullptr, "CODBCAR", "NRDOCDATADOC", 324, 2, 160);
    BPrelBCA->SetEnabled(false);
    PInfoClient = CardCheck(this, PJos, s, "PInfoClient", " Informatii de la destinatar", "InfoClient", 490, 6, 200);
    PInfoClient->OnChanging = [](TObject *, TCheckBoxState, TCheckBoxState, bool &Permis) { Permis = true; };
    // The receiver's indices have their own source and the same layout as the grid above, so the
    // two can be compared column by column.
    GridIndiciClient = CardGrid(this, PJos, srcIndiciClient, "GridIndiciClient", {{"TipI", "Tip"}}, 4, 32, 990, 110);
    edObservatii = edit(PJos, "edObservatii", "Obs.", "Observatii", 4, 148, 360, 34);
    // The sender lets the shared handler tell the confirmed price from the purchase price.
    BPretDest = buton(PJos, "BPretDest", "Pret confirmat ", 404, 147, 100, [this](TObject *o) { bPretAchizClick(o); });
    edPretConfirmat = edit(PJos, "edPretConfirmat", String(), "PretConfirmat", 508, 148, 90, 0);
    BDocC = buton(PJos, "BDocC", "Document  reglare diferente", 610, 147, 180, [this](TObject *) { BDocCClick(); });

    // the index grids: the type, then the twenty indices
    for (TQlvDBGrid *g : {GridIndici, GridIndiciClient})
        for (const TIndiceCalitate &i : IndiciCalitate())
        {
            // Both grids take their columns from the same list in the same order. An index added
            // to IndiciCalitate appears in both without a change here.
            TColumn *c = g->Columns()->Add();
            c->SetFieldName(i.Camp);
            c->Title()->SetCaption(i.Titlu);
            c->SetWidth(60);
        }

    // Called once the controls exist, so that it can set their first state.
    ToggleProd(0);
    // The form's events are attached at the very end. A resize or a show during the building would
    // otherwise reach handlers while some controls are still missing.
    OnResize = [this](TObject *) { QlvDBEditFormResize(); };
    OnShow = [this](TObject *) { QlvDBEditFormShow(); };
    // The result of QlvDBEditFormClose decides whether the window may close: false keeps it open.
    OnCloseQuery = [this](TObject *, bool &Poate) { Poate = QlvDBEditFormClose(); };
}
