// The cash desk and bank account card.
#include "nomenclatures/NBankContFrm.h"

#include "documents/CfgTableEdit.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/FrmAdresa.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/FrmMonede.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/IOBankDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "nomenclatures/PanouLunar.h"
#include "session/ConstGlobals.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/Validatori.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Runs the card of one account, which is a cash desk when CODBANK is 1 and a bank account
// otherwise. The constructor builds the controls and ties them to the tables of DBNBankCont; later
// edits come back through data-source events, which CampSchimbat and SoldSchimbat turn into
// further field changes. FIntern is raised while the form itself writes fields or ticks boxes, so
// its handlers do not answer their own changes. ComutaBanca and ArataSoldIni adjust what is shown,
// while CheckIoBankCodNepotrivit corrects the month's accounting code. With Initializari set, the
// card takes opening balances instead of listing monthly ones.
TConnection *ContConn()
{
    return DBNBankCont ? DBNBankCont->SQLConnection() : Qlv32_MainSQLConnection;
}

TTabSheet *Pagina(TComponent *o, TPageControl *pc, const char *Name, const String &Caption)
{
    auto *t = new TTabSheet(o);
    t->SetName(Name);
    t->SetPageControl(pc);
    t->SetCaption(Caption);
    return t;
}

// A connection that is not a TQlvSQLConnection reaches SQLNumar as null.
int64_t Numar(const String &Sql)
{
    return SQLNumar(dynamic_cast<TQlvSQLConnection *>(ContConn()), Sql);
}
} // namespace

TFrmBankCont::TFrmBankCont(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmBankCont");
    CreateTitleBar();
    SetCaption("Casa & Banca");
    SetBounds(60, 40, 720, 600);
    SetKeyPreview(true);
    TDataSource *m = MainSource();
    // Read once for the layout: which tab, panel and caption appear. Other methods read the flag
    // again, so it has to be set before the card is created and left alone while it is open.
    const bool initializari = DBNBankCont && DBNBankCont->Initializari;

    auto *antet = new TPanel(this);
    antet->SetName("PAntet");
    antet->SetParent(this);
    antet->SetAlign(alTop);
    antet->SetHeight(74);
    antet->SetCaption(String());
    antet->SetBevelOuter(bvNone);
    // Both lookups use the same bank module and differ in the view: banks without the cash desk,
    // or the cash desk alone. ComutaBanca later decides which of them dblkBanca opens.
    DCBank = new TCardLookup<TDBNBanci>(this, "DCBank", DBNBanci, &TDBNBanci::Make, ContConn,
                                        [](TDBNBanci *x) { return x->ViewMicBanci; });
    DCCasa = new TCardLookup<TDBNBanci>(this, "DCCasa", DBNBanci, &TDBNBanci::Make, ContConn,
                                        [](TDBNBanci *x) { return x->ViewMicCassa; });
    dblkBanca = CardLookupButton(this, antet, m, "dblkBanca", "&Banca", "CODBANK", DCBank, "CODBANK", "DENUMIRE", 10, 6, 420);
    DCLocalit = new TCardLookup<TDBLocalit>(this, "DCLocalit", DBLocalit, &TDBLocalit::Make, ContConn,
                                            [](TDBLocalit *x) { return x->DBVLocalit1; },
                                            [](TComponent *o) -> TComponent * { return new TFrmLocalit(o); });
    dblkLocalit = CardLookupButton(this, antet, m, "dblkLocalit", "&Localitate", "CODLOCALITATE", DCLocalit, "CODLOCALIT",
                         "DEN_LOCALIT", 10, 40, 420);
    chkBanca = new TCheckBox(this);
    chkBanca->SetName("chkBanca");
    chkBanca->SetParent(antet);
    chkBanca->SetCaption("     Banca");
    chkBanca->SetBounds(460, 10, 120, 22);
    // The two check boxes behave as a pair of which one is ticked; BancaClick and CasaClick keep
    // them opposite.
    chkBanca->OnClick = [this](TObject *) { BancaClick(); };
    chkCasa = new TCheckBox(this);
    chkCasa->SetName("chkCasa");
    chkCasa->SetParent(antet);
    chkCasa->SetCaption("     Casa");
    chkCasa->SetBounds(460, 40, 120, 22);
    chkCasa->OnClick = [this](TObject *) { CasaClick(); };
    LSubunit = new TLabel(this);
    LSubunit->SetName("LSubunit");
    LSubunit->SetParent(antet);
    LSubunit->SetBounds(590, 12, 120, 16);
    LSubunit->SetCaption(String());

    Pagini = new TPageControl(this);
    Pagini->SetName("Pagini");
    Pagini->SetParent(this);
    Pagini->SetAlign(alClient);
    TabGenerale = Pagina(this, Pagini, "TabGenerale", "&1. Date generale");
    TabLuna = Pagina(this, Pagini, "TabLuna", "&2. Informatii la nivel de luna");
    TabAlte = Pagina(this, Pagini, "TabAlte", "&3. Alte informatii");
    TabSolduri = Pagina(this, Pagini, "TabSolduri", "&4. Solduri lunare");

    TWinControl *g = TabGenerale;
    edDen = CardEdit(this, g, m, "edDen", "&Denumire", "DEN_CONT", 10, 10, 400, 110);
    edFiliala = CardEdit(this, g, m, "edFiliala", "&Filiala", "FILIALA", 10, 38, 400, 110);
    edNrCont = CardEdit(this, g, m, "edNrCont", "&Numar cont", "NRCONT", 10, 66, 300, 110, &LbNumeCont);
    edObs = CardEdit(this, g, m, "edObs", "Observatii", "OBS", 10, 94, 400, 110);
    edDeschidere = CardEdit(this, g, m, "edDeschidere", "Data deschidere", "DATADESKIS", 10, 122, 100, 110);
    edInchidere = CardEdit(this, g, m, "edInchidere", "Data inchidere", "DATAINKIS", 250, 122, 100, 110);
    chkCredit = CardCheck(this, g, m, "chkCredit", "Credit", "CREDIT", 10, 150, 120);
    chkContTVA = CardCheck(this, g, m, "chkContTVA", "Cont pentru split TVA", "CONTTVA", 140, 150, 200);
    // Shares its place with chkFaraReg below, so the two cannot both be visible without
    // overlapping.
    chkContTVA->SetVisible(false);
    chkFaraReg = CardCheck(this, g, m, "chkFaraReg", "Exclus de la regularizare", "FARAREG", 140, 150, 200);
    chkFaraCashFlow = CardCheck(this, g, m, "chkFaraCashFlow", "Exclus din cash flow", "FARA_CASH_FLOW", 360, 150, 200);
    DCMoneda = new TCardLookup<TDBMonede>(this, "DCMoneda", DBMonede, &TDBMonede::Make, ContConn,
                                          [](TDBMonede *x) { return x->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmMonede(o); });
    dblkMoneda = CardLookupButton(this, g, m, "dblkMoneda", "M&oneda", "CODMONEDA", DCMoneda, "CODMONEDA", "SIMBOL", 10, 180,
                        300);
    // Tested each time the list is about to open, not once per record. When the currency may not
    // change, the source is taken away; PotSchimbaMoneda has by then told the user why.
    dblkMoneda->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&Source)
    {
        if (!PotSchimbaMoneda())
            Source = nullptr;
    };

    DSSold = new TQlvDBDataSource(this);
    DSSold->SetName("DSSold");
    PSoldIni = new TPanel(this);
    PSoldIni->SetName("PSoldIni");
    PSoldIni->SetParent(g);
    PSoldIni->SetBounds(10, 214, 660, 64);
    PSoldIni->SetCaption(String());
    PSoldIni->SetBevelOuter(bvNone);
    edSoldLei = CardEdit(this, PSoldIni, DSSold, "edSoldLei", "Sold Le&i", "SOLDLEI", 0, 4, 120, 80);
    edSoldValuta = CardEdit(this, PSoldIni, DSSold, "edSoldValuta", "Sold &Valuta", "SOLDVALUTA", 220, 4, 120, 90,
                        &LSoldValuta);
    // Both stay 0 when there is no initial month. The caption code then skips DaysInAMonth, which
    // would otherwise be asked about month 0.
    int32_t an = 0, luna = 0;
    if (g_AnLuna)
        GetPriorAnLuna(g_AnLuna->Initial().An, g_AnLuna->Initial().Luna, an, luna);
    // Pads day and month to two digits. If the first month is March 2024, the month before is
    // February and the caption reads "Regularizare 29.02.2024".
    auto doua = [](int v) { return (v < 10 ? String("0") : String()) + IntToStr(int64_t(v)); };
    CInfoReg = CardCheck(this, PSoldIni, DSSold, "CInfoReg",
                    "Regularizare " + doua(an > 0 ? DaysInAMonth(an, luna) : 0) + "." + doua(luna) + "." +
                        IntToStr(int64_t(an)),
                    "REGULARIZARE", 0, 34, 200);
    edCurs = CardEdit(this, PSoldIni, DSSold, "edCurs", "Curs", "CURS", 220, 34, 120, 90, &LCurs);
    PPos = new TPanel(this);
    PPos->SetName("PPos");
    PPos->SetParent(g);
    PPos->SetBounds(10, 284, 660, 30);
    PPos->SetCaption(String());
    PPos->SetBevelOuter(bvNone);
    edPos = CardEdit(this, PPos, m, "edPos", "Pos", "POS", 0, 4, 60, 40);
    edPosID = CardEdit(this, PPos, m, "edPosID", "ID &Pos", "POSID", 120, 4, 160, 60);
    BExtIes = new TQlvGlassButton(this);
    BExtIes->SetName("BExtIes");
    BExtIes->SetParent(g);
    BExtIes->SetCaption("Extensie");
    BExtIes->SetBounds(560, 10, 110, 28);
    BExtIes->OnClick = [this](TObject *) { ExtensieClick(); };
    BTabele = new TQlvGlassButton(this);
    BTabele->SetName("BTabele");
    BTabele->SetParent(g);
    BTabele->SetCaption("Tabele");
    BTabele->SetBounds(560, 44, 110, 28);
    // The window is deleted by hand after closing; as the card owns it, each click would otherwise
    // leave one more in memory until the card closes.
    BTabele->OnClick = [this](TObject *)
    {
        auto *f = new TFormViewTables(this);
        f->InitTables(DBNBankCont);
        f->ShowModal();
        delete f;
    };

    // The panel receives a function instead of a pointer, so it can ask for the detail object when
    // it needs it. The object stays owned by the module, and the result is null without one.
    Lunar = std::make_unique<TPanouLunar>(
        this, TabLuna, 680, [] { return DBNBankCont ? DBNBankCont->NBankCont_DetailObj.get() : nullptr; });
    DCIOBank = new TCardLookup<TDBIOBank>(this, "DCIOBank", DBIOBank, &TDBIOBank::Make, ContConn,
                                          [](TDBIOBank *x) { return x->ViewMic; },
                                          [](TComponent *o) -> TComponent * { return new TFrmIOBank(o); });
    // Sits on the monthly panel and its source, so the accounting code belongs to a month and not
    // to the account. Lunar must therefore be created before this line.
    dblkIoBank = CardLookupButton(this, Lunar->PDetalii, Lunar->Sursa, "dblkIoBank", "Carac&terizare Contabila", "CODIOBANCA",
                        DCIOBank, "CODIOBANK", "DEN_IOBANK", 10, 30, 500);
    // Built at the first opening that finds a dataset and then kept. The destructor releases it
    // before the form's components go.
    dblkIoBank->OnPrepareView = [this](TObject *, QChar &, TQlvDBDataConnection *&)
    {
        // the configuration chooser lives with the lookup's rows
        if (!IoBankLuna && DCIOBank->DataSet())
            IoBankLuna = std::make_unique<TIoBankLuna>(DCIOBank->DataSet());
    };

    GSolduri = new TQlvDBGrid(this);
    GSolduri->SetName("GSolduri");
    GSolduri->SetParent(TabSolduri);
    GSolduri->SetAlign(alClient);
    GSolduri->SetReadOnly(true);
    for (auto [f, t] : {std::pair<const char *, const char *>{"AN", "An"}, {"LUNA", "Luna"}, {"SOLDLEI", "Sold lei"},
                        {"SOLDVALUTA", "Sold Valuta"}})
    {
        TColumn *c = GSolduri->Columns()->Add();
        c->SetFieldName(f);
        c->Title()->SetCaption(t);
        c->SetWidth(120);
    }

    // addresses and contact persons
    DSAgenda = new TQlvDBDataSource(this);
    DSAgenda->SetName("DSAgenda");
    DSPersoane = new TQlvDBDataSource(this);
    DSPersoane->SetName("DSPersoane");
    // Makes a label with its grid on the third page; the grid starts 18 pixels below t. The grids
    // at 4 and 200 thus begin at 22 and 218, where the first button beside each is placed.
    auto grila = [this](const char *nume, const String &titlu, TDataSource *ds, int t,
                        std::initializer_list<std::pair<const char *, const char *>> coloane)
    {
        auto *l = new TLabel(this);
        l->SetName(String("L") + nume);
        l->SetParent(TabAlte);
        l->SetCaption(titlu);
        l->SetBounds(10, t, 300, 16);
        auto *g = new TQlvDBGrid(this);
        g->SetName(nume);
        g->SetParent(TabAlte);
        g->SetBounds(10, t + 18, 600, 170);
        g->SetDataSource(ds);
        for (auto [f, c] : coloane)
        {
            TColumn *x = g->Columns()->Add();
            x->SetFieldName(f);
            x->Title()->SetCaption(c);
            x->SetWidth(110);
        }
        return g;
    };
    GAdrese = grila("GAdrese", "&3. Sediu", DSAgenda, 4,
                    {{"CODLOCALIT", "Localitate"}, {"TELEFON", "Telefon"}, {"FAX", "Fax"}, {"EMAIL", "Email"},
                     {"ADRESA", "Adresa"}});
    // Column 4 is ADRESA, found by position: a column inserted before it would move the ellipsis
    // button elsewhere.
    GAdrese->Columns()->Items(4)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GAdrese->OnEditButtonClick = [this](TObject *) { EditeazaAdresa(); };
    GPersoane = grila("GPersoane", "&4. Persoane contact", DSPersoane, 200,
                      {{"NUME", "Nume"}, {"PRENUME", "Prenume"}, {"TELEFON", "Telefon"}, {"EMAIL", "Email"},
                       {"FUNCTIE", "Functie"}});
    auto buton = [this](const char *nume, const char *titlu, int t)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(nume);
        b->SetParent(TabAlte);
        b->SetCaption(titlu);
        b->SetBounds(620, t, 40, 28);
        return b;
    };
    BAdrAdd = buton("BAdrAdd", "&+", 22);
    BAdrDel = buton("BAdrDel", "&-", 56);
    BPersAdd = buton("BPersAdd", "+", 218);
    BPersDel = buton("BPersDel", "-", 252);
    // The table is looked up at each click; without the module null is passed, and AdaugaRand and
    // StergeRand ignore it.
    BAdrAdd->OnClick = [this](TObject *) { AdaugaRand(DBNBankCont ? DBNBankCont->DBDAgenda : nullptr); };
    BAdrDel->OnClick = [this](TObject *) { StergeRand(DBNBankCont ? DBNBankCont->DBDAgenda : nullptr); };
    BPersAdd->OnClick = [this](TObject *) { AdaugaRand(DBNBankCont ? DBNBankCont->DBDPersContact : nullptr); };
    BPersDel->OnClick = [this](TObject *) { StergeRand(DBNBankCont ? DBNBankCont->DBDPersContact : nullptr); };

    // The balance grid and the opening balance fields share DSSold; showing one or the other keeps
    // them from both working on the same rows.
    TabSolduri->SetTabVisible(!initializari);
    PSoldIni->SetVisible(initializari);
    if (initializari)
        SetCaption("Casa & Banca - Initializare solduri");
    // A source that no control here is bound to; it exists to listen to changes of the account
    // record.
    DSUrmarire = new TQlvDBDataSource(this);
    DSUrmarire->SetName("DSUrmarire");
    // Without the module the sources stay unattached, and the handlers below still have to cope
    // with that.
    if (DBNBankCont)
    {
        Lunar->Leaga(DBNBankCont->NBankCont1);
        DSSold->SetDataSet(DBNBankCont->NBankSoldLuna);
        GSolduri->SetDataSource(DSSold);
        DSAgenda->SetDataSet(DBNBankCont->DBDAgenda);
        DSPersoane->SetDataSet(DBNBankCont->DBDPersContact);
        DSUrmarire->SetDataSet(DBNBankCont->NBankCont);
    }
    // A null field means that more than one field changed, as on moving to another record;
    // OnRecordChanged deals with that. Single-field changes made by the form itself are held back
    // by FIntern.
    DSUrmarire->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            if (f && !FIntern)
                CampSchimbat(f->FieldName().toUpper());
        });
    // Cash desk or bank can be chosen only while the account is being edited, and not when the
    // bank was fixed through ForcedCodBanca.
    DSUrmarire->SetOnStateChange(
        [this](TObject *)
        {
            const bool e = Editare() && !(DBNBankCont && DBNBankCont->ForcedCodBanca > 0);
            chkBanca->SetEnabled(e);
            chkCasa->SetEnabled(e);
            ArataSubunit();
        });
    DSSold->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            if (f && !FIntern)
                SoldSchimbat(f->FieldName().toUpper());
        });
    // Another record may be of the other kind, so the month panel and the bank or cash desk look
    // are both brought up to date.
    OnRecordChanged = [this](TObject *)
    {
        Lunar->RecordNou();
        ComutaBanca();
    };
}

// The handlers capture this form, so they are removed before the datasets are detached; detaching
// can itself raise an event, which would then run on a form being destroyed.
TFrmBankCont::~TFrmBankCont()
{
    for (TQlvDBDataSource *s : {DSUrmarire, DSSold, DSAgenda, DSPersoane})
    {
        s->SetOnDataChange(nullptr);
        s->SetOnStateChange(nullptr);
        s->SetDataSet(nullptr);
    }
    OnRecordChanged = nullptr;
    IoBankLuna.reset();
}

// True while the account record is being changed or added; false also when the module is absent or
// its table closed.
bool TFrmBankCont::Editare() const
{
    TQlvDBMasterTable *t = DBNBankCont ? DBNBankCont->NBankCont : nullptr;
    return t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert);
}

// Brings the controls in line with the record once the base form has shown itself. A closed table
// counts as a bank account.
void TFrmBankCont::DoShow()
{
    TQlvDBEditForm::DoShow();
    if (!DBNBankCont)
        return;
    TDataSet *t = DBNBankCont->NBankCont;
    const bool casa = t->Active() && t->FieldByName("CODBANK")->AsLargeInt() == 1;
    // Ticking a box by code also fires its click. Without the guard BancaClick would run while the
    // card opens and, on a record in edit, clear its bank code.
    ++FIntern;
    chkCasa->SetChecked(casa);
    chkBanca->SetChecked(!casa);
    --FIntern;
    chkCredit->SetVisible(!casa);
    const bool e = Editare() && DBNBankCont->ForcedCodBanca <= 0;
    chkBanca->SetEnabled(e);
    chkCasa->SetEnabled(e);
    // The bank was decided before the card opened, so its button is locked too.
    if (DBNBankCont->ForcedCodBanca > 0)
        dblkBanca->SetEnabled(false);
    Lunar->InitPanels();
    Pagini->SetActivePage(TabGenerale);
    ComutaBanca();
    ArataSubunit();
    ArataSoldIni();
    // the opening balance is one record of the month before the first
    if (DBNBankCont->Initializari && Editare() && DBNBankCont->NBankSoldLuna->IsEmpty())
    {
        // Posted at once so that the balance fields have a row to edit. The test for an empty
        // table keeps a second row from being added when the card is shown again.
        DBNBankCont->NBankSoldLuna->Append();
        DBNBankCont->NBankSoldLuna->Post();
    }
}

// F3 shows or hides the interval on the monthly panel; the key still goes on to the base form,
// like any other.
void TFrmBankCont::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == 114) // F3
        Lunar->ArataAscundeInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

// An account without a subunit shows the name of subunit 1 followed by "?", which marks it as
// assumed and not stored.
void TFrmBankCont::ArataSubunit()
{
    TDataSet *t = DBNBankCont ? DBNBankCont->NBankCont : nullptr;
    if (!t || !t->Active())
        return;
    const int64_t s = t->FieldByName("SUBUNITATEA")->AsLargeInt();
    LSubunit->SetCaption(s != 0 ? GetDenSubunit(s) : GetDenSubunit(1) + "?");
}

// Changes the lookup, captions and visibility to fit the bank code and writes no field, so it can
// be called at any time, even on a record that is not being edited.
void TFrmBankCont::ComutaBanca()
{
    TDataSet *t = DBNBankCont ? DBNBankCont->NBankCont : nullptr;
    const bool casa = t && t->Active() && t->FieldByName("CODBANK")->AsLargeInt() == 1;
    // The cast gives both branches of the choice a common type, as the two lookups are of
    // different classes.
    dblkBanca->SetLookupSource(casa ? static_cast<TDataSource *>(DCCasa) : DCBank);
    dblkBanca->SetCaption(casa ? "Casa" : "Banca");
    PPos->SetVisible(casa);
    LbNumeCont->SetCaption(casa ? "Nume casa" : "&Numar cont");
    chkCredit->SetVisible(!casa);
}

// Turns the account into a cash desk. Unticking the box means choosing a bank, so that case ticks
// the other box and passes on to BancaClick.
void TFrmBankCont::CasaClick()
{
    if (FIntern || !DBNBankCont)
        return;
    ++FIntern;
    if (!chkCasa->Checked())
    {
        chkBanca->SetChecked(true);
        PPos->SetVisible(false);
        // The guard has to come down before the call, or BancaClick would return at once. The
        // calls do not go back and forth, because chkBanca is ticked by then.
        --FIntern;
        BancaClick();
        return;
    }
    TDataSet *t = DBNBankCont->NBankCont;
    if (Editare())
    {
        // Written under FIntern, so CampSchimbat does not hear of it; the method therefore calls
        // ComutaBanca and CheckIoBankCodNepotrivit itself at the end.
        t->FieldByName("CODBANK")->SetAsInteger(1);
        LbNumeCont->SetCaption("Nume casa");
    }
    chkBanca->SetChecked(false);
    --FIntern;
    ComutaBanca();
    // Needed after ComutaBanca switched the lookup: the button must take its text from the cash
    // desk list.
    dblkBanca->UpdateText();
    // A cash desk has the one fixed code 1, so there is nothing to choose.
    dblkBanca->SetEnabled(false);
    PPos->SetVisible(true);
    CheckIoBankCodNepotrivit();
}

// The counterpart of CasaClick: the code 1 is removed and the user has to pick a bank. Unticking
// this box leads to CasaClick in the same way.
void TFrmBankCont::BancaClick()
{
    if (FIntern || !DBNBankCont)
        return;
    ++FIntern;
    if (!chkBanca->Checked())
    {
        chkCasa->SetChecked(true);
        --FIntern;
        CasaClick();
        return;
    }
    chkCasa->SetChecked(false);
    TDataSet *t = DBNBankCont->NBankCont;
    // A forced bank code is kept; otherwise it is cleared, since the cash desk's code is wrong for
    // a bank account.
    if (Editare() && DBNBankCont->ForcedCodBanca <= 0)
    {
        t->FieldByName("CODBANK")->Clear();
        LbNumeCont->SetCaption("Numar cont");
    }
    --FIntern;
    ComutaBanca();
    // A cleared field reads as 0, so "?" appears until a bank is chosen.
    if (t->FieldByName("CODBANK")->AsLargeInt() == 0)
        dblkBanca->SetText("?");
    dblkBanca->SetEnabled(true);
    CheckIoBankCodNepotrivit();
}

// Receives the upper-cased name of one field changed by something other than the form's own
// guarded code, and updates what depends on it. Names without a branch here need no follow-up.
void TFrmBankCont::CampSchimbat(const String &Camp)
{
    TDataSet *t = DBNBankCont->NBankCont;
    if (Camp == "CODBANK")
    {
        ComutaBanca();
        CheckIoBankCodNepotrivit();
    }
    else if (Camp == "CODLOCALITATE" && t->FieldByName("CODBANK")->AsLargeInt() == 1)
    {
        // Suggests names for a cash desk from its locality: "Brasov" gives "Casa Brasov" for both
        // the account name and number. Texts already filled in are kept, so a second change of
        // locality does not rename the desk.
        const String den = GetDenumire(t->FieldByName("CODLOCALITATE")->AsLargeInt(), "CodLocalit", "Den_Localit",
                                       "NLocalit");
        ++FIntern;
        for (const char *c : {"DEN_CONT", "NRCONT"})
            if (t->FieldByName(c)->AsString().isEmpty())
                t->FieldByName(c)->SetAsString("Casa " + den);
        --FIntern;
    }
    else if (Camp == "CODMONEDA")
    {
        // Currency code 0 stands for lei, so a foreign balance entered earlier no longer applies
        // and is set to 0. This matters only with opening balances and when their row exists.
        if (DBNBankCont->Initializari && t->FieldByName("CODMONEDA")->AsLargeInt() == 0)
        {
            TDataSet *s = DBNBankCont->NBankSoldLuna;
            if (s->Active() && !s->IsEmpty())
            {
                ++FIntern;
                TryToEdit(s);
                s->FieldByName("SOLDVALUTA")->SetAsFloat(0);
                --FIntern;
            }
        }
        // Called after the balance is reset, as which balance fields appear and which accounting
        // code fits both depend on the currency.
        ArataSoldIni();
        CheckIoBankCodNepotrivit();
    }
}

// Decides which opening balance fields are visible; outside Initializari it leaves everything
// alone. A foreign currency brings up the foreign balance and the revaluation box, and the rate
// appears only if that box is ticked as well. A missing balance row counts as not ticked.
void TFrmBankCont::ArataSoldIni()
{
    TDataSet *t = DBNBankCont ? DBNBankCont->NBankCont : nullptr;
    if (!t || !t->Active() || !DBNBankCont->Initializari)
        return;
    const bool valuta = t->FieldByName("CODMONEDA")->AsLargeInt() != 0;
    TDataSet *s = DBNBankCont->NBankSoldLuna;
    const bool reg = s->Active() && !s->IsEmpty() && s->FieldByName("REGULARIZARE")->AsInteger() == 1;
    CInfoReg->SetVisible(valuta);
    edCurs->SetVisible(valuta && reg);
    LCurs->SetVisible(valuta && reg);
    edSoldValuta->SetVisible(valuta);
    LSoldValuta->SetVisible(valuta);
}

// Works out the rate as lei divided by foreign currency, to four decimals: 1000 lei for 201 units
// gives 4.9751. It runs after either balance or the revaluation box changes. A rate typed by hand
// returns early and stays until one of those changes again.
void TFrmBankCont::SoldSchimbat(const String &Camp)
{
    if (Camp == "REGULARIZARE")
        ArataSoldIni();
    else if (Camp != "SOLDLEI" && Camp != "SOLDVALUTA")
        return;
    TDataSet *s = DBNBankCont->NBankSoldLuna;
    const double valuta = s->FieldByName("SOLDVALUTA")->AsFloat();
    // Avoids dividing by zero; the rate already stored is left as it is.
    if (valuta == 0)
        return;
    // The rate is written and posted under the guard, so these changes do not start the
    // calculation again.
    ++FIntern;
    TryToEdit(s);
    s->FieldByName("CURS")->SetAsFloat(QlvRound(s->FieldByName("SOLDLEI")->AsFloat() / valuta, 4));
    TryToPost(s);
    --FIntern;
}

// Keeps the current month row's accounting code in step with the kind of account and its currency.
// It does nothing when there is no month row.
void TFrmBankCont::CheckIoBankCodNepotrivit()
{
    if (!DBNBankCont || !DBNBankCont->NBankCont1->Active() || DBNBankCont->NBankCont1->IsEmpty())
        return;
    TDataSet *t = DBNBankCont->NBankCont, *l = DBNBankCont->NBankCont1;
    const bool casa = t->FieldByName("CODBANK")->AsLargeInt() == 1;
    const bool valuta = t->FieldByName("CODMONEDA")->AsLargeInt() != 0;
    // For a cash desk 10 fits lei and 12 foreign currency; for a bank account 13 and 14.
    const int64_t potrivit = casa ? (valuta ? 12 : 10) : (valuta ? 14 : 13);
    const int64_t cod = l->FieldByName("CODIOBANCA")->AsLargeInt();
    // Only these four standard codes are replaced; any other was chosen on purpose and stays. A
    // cash desk in lei with code 10 that becomes a bank account now expects 13, so 10 is replaced.
    // The new code comes from IoBankCodImplicit; potrivit serves just for the test.
    if ((cod == 10 || cod == 12 || cod == 13 || cod == 14) && cod != potrivit)
    {
        TryToEdit(l);
        l->FieldByName("CODIOBANCA")->SetAsInteger(DBNBankCont->IoBankCodImplicit());
    }
}

// Refuses a new currency once the account appears in treasury documents or revaluations, whose
// amounts were entered in the old one. It shows the message itself, so callers need not.
bool TFrmBankCont::PotSchimbaMoneda()
{
    TQlvDBMasterTable *t = DBNBankCont ? DBNBankCont->NBankCont : nullptr;
    // Outside editing nothing can be changed, so the list may open without a query; search mode
    // does go through the check.
    if (!t || !(t->State() == dsEdit || t->State() == dsInsert || t->State() == dsSetKey))
        return true;
    const int64_t cod = t->FieldByName("CODBANKCONT")->AsLargeInt();
    // A code below 1 is not looked up in the transactions, and the currency stays free.
    if (cod < 1)
        return true;
    const String c = IntToStr(cod);
    // The second count runs only when the first finds nothing.
    if (Numar("SELECT COUNT(*) AS NR FROM <OWNER>.TREZOR WHERE CODBANCA = " + c) > 0 ||
        Numar("SELECT COUNT(*) AS NR FROM <OWNER>.REGTREZOR1 WHERE CODBANKCONT = " + c) > 0)
    {
        qlvdata::ShowMessage("Nu se poate modifica simbolul unei monede utilizate in tranzactii trezorerie sau "
                             "regularizari casa/banca.",
                             "Eroare", qlvdata::TMsgDlgKind::Error);
        return false;
    }
    return true;
}

// Opens the firm's own extra fields for the current account, limited to its code in the query.
// Without a record the list goes out empty, and a false result ends in the message below.
void TFrmBankCont::ExtensieClick()
{
    TDataSet *t = DBNBankCont ? DBNBankCont->NBankCont : nullptr;
    std::vector<TCFGObj *> obiecte;
    if (t && t->Active() && !t->IsEmpty())
        obiecte.push_back(new TCFGObj("BANKCONTEXT", t,
                                      "SELECT * FROM <OWNER>.BANKCONTEXT WHERE CODBANKCONT = " +
                                          IntToStr(t->FieldByName("CODBANKCONT")->AsLargeInt())));
    // the extension fields of accounts exist only once the firm defined their structure
    if (!ArataInformatiiSuplimentare("Extensie : " + (t ? t->FieldByName("DEN_CONT")->AsString() : String()), 519,
                                     obiecte))
        qlvdata::ShowMessage("Nu ai definit structura tabelelor configurabile pentru acest tip de document", "Eroare",
                             qlvdata::TMsgDlgKind::Error);
}

// A row still being typed is posted first, so it is kept. The new row is left open for the user to
// fill in and is not posted here.
void TFrmBankCont::AdaugaRand(TDataSet *Tabel)
{
    if (!Tabel || !Tabel->Active())
        return;
    if (Tabel->State() == dsEdit || Tabel->State() == dsInsert)
        Tabel->Post();
    Tabel->Append();
}

// A row still being edited is posted and then deleted with the same click, so an unfinished new
// row goes as well.
void TFrmBankCont::StergeRand(TDataSet *Tabel)
{
    if (!Tabel || !Tabel->Active())
        return;
    if (Tabel->State() == dsEdit || Tabel->State() == dsInsert)
        Tabel->Post();
    // Tested after the post, since that may have added the first row; deleting from an empty table
    // would raise an error.
    if (!Tabel->IsEmpty())
        Tabel->Delete();
}

// Opens the address editor for the current row, only while the account itself is being edited. The
// text it returns replaces the stored address as it comes, without comparing the two.
void TFrmBankCont::EditeazaAdresa()
{
    TDataSet *a = DBNBankCont ? DBNBankCont->DBDAgenda : nullptr;
    if (!a || !Editare() || a->IsEmpty())
        return;
    const String text = GetAdresa(a, GAdrese, a->FieldByName("ADRESA")->AsString(), true);
    TryToEdit(a);
    a->FieldByName("ADRESA")->SetAsString(text);
}
