// The subunit card.
#include "nomenclatures/NSubunitFrm.h"

#include "nomenclatures/CardControls.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/FrmAdresa.h"
#include "nomenclatures/IoFilialDB.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NTvaDB.h"
#include "nomenclatures/PanouLunar.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/SelectContBanca.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the subunit card in code and keeps it in step with the DBSubunit module, which may be
// absent. The upper panel edits the master record and its address, the lower one the monthly
// description through TPanouLunar. Choosing a bank takes two steps: preparing the lookup remembers
// the old bank and account number, and the change then asks for an account or puts the old values
// back. A separate data source follows the master table to show or hide the satellite panel. The
// destructor detaches the callbacks that point back to the form.
TConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

// The label's name drops the two-letter prefix of the combo's: cbModJurnal gives LModJurnal. The
// items are written as value==text, and value translation is switched on so that the field holds
// the value while the user sees the text.
TQlvDBActiveCombo *Combo(TComponent *o, TWinControl *p, TDataSource *s, const char *Name, const String &Caption,
                         const char *Field, std::initializer_list<const char *> Items, int L, int T)
{
    auto *l = new TLabel(o);
    l->SetName(String("L") + Copy(Name, 3));
    l->SetParent(p);
    l->SetCaption(Caption);
    l->SetBounds(L, T + 3, 160, 16);
    auto *c = new TQlvDBActiveCombo(o);
    c->SetName(Name);
    c->SetParent(p);
    c->SetBounds(L + 160, T, 300, 22);
    c->SetStyle(csDropDownList);
    c->SetTranslateValue(true);
    for (const char *i : Items)
        c->Items()->Add(i);
    c->SetDataSource(s);
    c->SetDataField(Field);
    return c;
}

// The banks with at least one account (or the empty bank); bank 1 holds the cash desks.
const char *const BanciCuConturi =
    "SELECT * FROM <OWNER>.NBANK B WHERE B.CODBANK = 0 OR (B.CODBANK > 1 AND EXISTS (SELECT 1 FROM "
    "<OWNER>.NBANKCONT C WHERE C.CODBANK = B.CODBANK)) ORDER BY B.SIMBOL";
} // namespace

// Lookups are created before the buttons that take them, and datasets are attached near the end,
// once the controls exist.
TFrmSubunit::TFrmSubunit(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmSubunit");
    CreateTitleBar();
    SetCaption("Subunitate, punct de lucru");
    SetBounds(60, 40, 780, 700);
    // With key preview the form receives keys before the focused control, which lets KeyDown react
    // to F3 from anywhere on the card.
    SetKeyPreview(true);
    TDataSource *m = MainSource();
    // Address fields live in NAgenda, not in the master table, so their controls need a source of
    // their own.
    DSAgenda = new TQlvDBDataSource(this);
    DSAgenda->SetName("DSAgenda");

    auto *sus = new TPanel(this);
    sus->SetName("PIdentitate");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(330);
    sus->SetCaption(String());
    sus->SetBevelOuter(bvNone);
    edDen = CardEdit(this, sus, m, "edDen", "Denumire", "DEN_SUBUNIT", 10, 8, 400, 90);
    edCIF = CardEdit(this, sus, m, "edCIF", "C.I.F.", "CIF", 10, 36, 140, 90);
    edRegCom = CardEdit(this, sus, m, "edRegCom", "RegCOM", "REGCOM", 250, 36, 140, 60);
    edCodSIUI = CardEdit(this, sus, m, "edCodSIUI", "Cod SIUI", "CodSIUI", 460, 36, 120, 70);
    edSimbol = CardEdit(this, sus, m, "edSimbol", "Simbol", "NUMEPRESC", 10, 64, 140, 90);
    chkNoEconomic = CardCheck(this, sus, m, "chkNoEconomic", "Aceasta subunitate nu desfasoara activitate economica",
                         "NoEconomicActiv", 250, 64, 400);
    chkEFact = CardCheck(this, sus, m, "chkEFact", "Subunitate speciala e-Factura", "EFact", 250, 88, 300);
    edTelefon = CardEdit(this, sus, DSAgenda, "edTelefon", "Telefon", "Telefon", 10, 116, 140, 90);
    edEmail = CardEdit(this, sus, DSAgenda, "edEmail", "Email", "EMAIL", 250, 116, 200, 60);
    edGLN = CardEdit(this, sus, DSAgenda, "edGLN", "GLN", "GLN", 520, 116, 120, 40);
    edCapital = CardEdit(this, sus, m, "edCapital", "Capital social", "CAPITAL_SOCIAL", 10, 144, 140, 90);

    // The lookup takes the module's variable, its factory, a function giving the connection and a
    // function picking the view. Passing Main as a function means the connection is read when it
    // is called, not while the card is being built.
    DCLocalit = new TCardLookup<TDBLocalit>(this, "DCLocalit", DBLocalit, &TDBLocalit::Make, Main,
                                            [](TDBLocalit *x) { return x->DBVLocalit1; });
    dblkLocalit = CardLookupButton(this, sus, DSAgenda, "dblkLocalit", "Localitate sediu", "CODLOCALIT", DCLocalit,
                         "CODLOCALIT", "DEN_LOCALIT", 10, 172, 330);
    edAdresa = CardEdit(this, sus, DSAgenda, "edAdresa", String(), "ADRESA", 350, 175, 300, 0);
    // The address text is changed through BAdresa, which opens the address editor.
    edAdresa->SetReadOnly(true);
    BAdresa = new TQlvGlassButton(this);
    BAdresa->SetName("BAdresa");
    BAdresa->SetParent(sus);
    BAdresa->SetCaption("Adresa");
    BAdresa->SetBounds(660, 172, 90, 28);
    BAdresa->OnClick = [this](TObject *) { EditeazaAdresa(); };

    DCBanca = new TCardLookup<TDBNBanci>(this, "DCBanca", DBNBanci, &TDBNBanci::Make, Main,
                                         [](TDBNBanci *x) { return x->ViewMicBanci; });
    DCBancaTrez = new TCardLookup<TDBNBanci>(this, "DCBancaTrez", DBNBanci, &TDBNBanci::Make, Main,
                                             [](TDBNBanci *x) { return x->ViewMicBanciTrezor; });
    // Bank accounts and cash desks use the same view, so the bank set on the server decides which
    // accounts are listed. That is why preparing the cash desk lookup sets bank 1 first.
    auto conturi = [](TDBNBankCont *x) { return x->ViewMicConturiBanka; };
    DCCont = new TCardLookup<TDBNBankCont>(this, "DCCont", DBNBankCont, &TDBNBankCont::Make, Main, conturi);
    DCContTrez = new TCardLookup<TDBNBankCont>(this, "DCContTrez", DBNBankCont, &TDBNBankCont::Make, Main,
                                               [](TDBNBankCont *x) { return x->ViewMicConturiBankaTrez; });
    DCCasa = new TCardLookup<TDBNBankCont>(this, "DCCasa", DBNBankCont, &TDBNBankCont::Make, Main, conturi);
    dblkBanca = CardLookupButton(this, sus, m, "dblkBanca", "Banca", "CODBANCA", DCBanca, "CODBANK", "SIMBOL", 10, 206, 330);
    edNrCont = CardEdit(this, sus, m, "edNrCont", String(), "NRCont", 350, 209, 300, 0);
    // Read-only because BancaAleasa writes the number together with the bank and account codes;
    // typing here would break that match.
    edNrCont->SetReadOnly(true);
    dblkTrezor = CardLookupButton(this, sus, m, "dblkTrezor", "Trezorerie", "CODBANCATREZ", DCBancaTrez, "CODBANK", "SIMBOL",
                        10, 240, 330);
    edNrContTrez = CardEdit(this, sus, m, "edNrContTrez", String(), "NRContTrez", 350, 243, 300, 0);
    edNrContTrez->SetReadOnly(true);
    dblkCasa = CardLookupButton(this, sus, m, "dblkCasa", "Casa implicita lei", "CODCASA", DCCasa, "CODBANKCONT",
                      "DEN_CONT;NRCONT", 10, 274, 330);
    DCCatPret = new TCardLookup<TNCategPretDB>(this, "DCCatPret", NCategPretDB, &TNCategPretDB::Make, Main,
                                               [](TNCategPretDB *x) { return x->ViewMicCatPret; });
    dblkCatPret = CardLookupButton(this, sus, m, "dblkCatPret", "Categorie de pret", "CODCATPRET", DCCatPret, "CODCATPRET",
                         "DEN_CATPRET", 350, 274, 300);
    // Bank and treasury behave alike and differ in their fields and lookups; false stands for the
    // bank, true for the treasury. The flag is captured by value because the handlers run long
    // after the loop has ended.
    for (bool trez : {false, true})
    {
        TQlvDBLookup *l = trez ? dblkTrezor : dblkBanca;
        l->OnPrepareView = [this, trez](TObject *, QChar &, TQlvDBDataConnection *&Source)
        {
            // Outside editing the lookup is left without a source, so there is nothing to choose
            // from.
            if (!PregatesteBanca(trez))
                Source = nullptr;
        };
        l->OnChange = [this, trez](TObject *) { BancaAleasa(trez); };
    }
    // the cash desks are the accounts of bank 1
    dblkCasa->OnPrepareView = [](TObject *, QChar &, TQlvDBDataConnection *&) { SetCodBancaOnServer(1); };

    // The satellite controls share one panel so that ArataSatelit can show or hide them together.
    PSatelit = new TPanel(this);
    PSatelit->SetName("PSatelit");
    PSatelit->SetParent(sus);
    PSatelit->SetBounds(10, 300, 740, 28);
    PSatelit->SetCaption(String());
    PSatelit->SetBevelOuter(bvNone);
    chkSatelit = CardCheck(this, PSatelit, m, "chkSatelit", "Satelit Quelvar", "SatelitQlv", 0, 3, 130);
    edAnPornire = CardEdit(this, PSatelit, m, "edAnPornire", "Pornit in anul", "AnPornire", 140, 3, 60, 90);
    edLunaPornire = CardEdit(this, PSatelit, m, "edLunaPornire", "Luna", "LunaPornire", 300, 3, 40, 40);
    edNumePresc = CardEdit(this, PSatelit, m, "edNumePresc", "Nume prescurtat", "NumePresc", 390, 3, 150, 110);

    auto *jos = new TPanel(this);
    jos->SetName("PLunar");
    jos->SetParent(this);
    // Fills the space left under the top panel.
    jos->SetAlign(alClient);
    jos->SetCaption(String());
    jos->SetBevelOuter(bvNone);
    // The helper is passed as a function, not as a pointer, because NSubunit1_DetailObj is
    // recreated when the table is reopened; a stored pointer would dangle.
    Lunar = std::make_unique<TPanouLunar>(this, jos, 760,
                                          [] { return DBSubunit ? DBSubunit->NSubunit1_DetailObj.get() : nullptr; });
    TDataSource *l = Lunar->Sursa;
    TWinControl *d = Lunar->PDetalii;
    DCIoFilial = new TCardLookup<TDBIoFilial>(this, "DCIoFilial", DBIoFilial, &TDBIoFilial::Make, Main,
                                              [](TDBIoFilial *x) { return x->ViewMic; });
    dblkIoFilial = CardLookupButton(this, d, l, "dblkIoFilial", "Caracterizare decont cu firma curenta", "CODIOFILIAL",
                          DCIoFilial, "CODIOFILIAL", "DEN_IOFILIAL", 10, 28, 500);
    edCAEN = CardEdit(this, d, l, "edCAEN", "Cod CAEN", "CAEN", 10, 62, 80, 90);
    edGrDecl = CardEdit(this, d, l, "edGrDecl", "Grupa declaratie", "GrDeclaratie", 200, 62, 50, 110);
    // Matches the length limit enforced by NSubunitValidatePost.
    edGrDecl->SetMaxLength(3);
    DCTva = new TCardLookup<TDBTva>(this, "DCTva", DBTva, &TDBTva::Make, Main, [](TDBTva *x) { return x->ViewMic; });
    dblkTva = CardLookupButton(this, d, l, "dblkTva", "TVA  implicit", "CODTVA", DCTva, "CODTVA", "DENUMIRE", 10, 90, 330);
    chkIsFirma = CardCheck(this, d, l, "chkIsFirma", "Aceasta subunitate este firma", "IsFirma", 360, 93, 300);
    cbTvaIncasare = Combo(this, d, l, "cbTvaIncasare", "Mod tratare TVA la vanzare", "TVALAINCASARE",
                          {"0==Conform constantei \"Vanzari cu TVA la incasare\" ", "1==Vanzari fara TVA la incasare",
                           "2==Vanzari cu TVA la incasare"},
                          10, 124);
    cbModJurnal = Combo(this, d, l, "cbModJurnal", "Mod editare jurnale TVA", "ModEditareJurnal",
                        {"0==Conform constantei \"Mod editare jurnale TVA\"", "1==Lunar", "2==Trimestrial"}, 10, 152);

    // Without the module the card is still built, with its address and monthly parts left unbound.
    if (DBSubunit)
    {
        DSAgenda->SetDataSet(DBSubunit->NAgenda);
        Lunar->Leaga(DBSubunit->NSubunit1);
        DBSubunit->OnIntervalNou = [this](const String &s) { Lunar->SetPerioada(s); };
    }
    // Moving to another record changes both the monthly description and the satellite flag, so
    // both areas are refreshed.
    OnRecordChanged = [this](TObject *)
    {
        Lunar->RecordNou();
        ArataSatelit();
    };
    // a source of its own: the satellite column and the toolbar's operations move the satellite panel
    auto *urmarire = DSUrmarire = new TQlvDBDataSource(this);
    urmarire->SetName("DSUrmarire");
    urmarire->SetOnDataChange(
        [this](TObject *, TField *f)
        {
            // A null field means that the record as a whole changed, so the panel is updated then
            // too. Upper-casing the name makes the test independent of how the column is spelled,
            // as the checkbox binds it as SatelitQlv.
            if (!f || f->FieldName().toUpper() == "SATELITQLV")
                ArataSatelit();
        });
    // Catches starting, saving or cancelling an edit, where the flag can change back without a
    // notice for its own field.
    urmarire->SetOnStateChange([this](TObject *) { ArataSatelit(); });
    // Attached last, so the handlers are already in place when the source starts reporting.
    if (DBSubunit)
        urmarire->SetDataSet(DBSubunit->NSubunit);
}

// The handlers capture this form and reach into its panels, so they are removed before the members
// and controls go away.
TFrmSubunit::~TFrmSubunit()
{
    DSUrmarire->SetOnDataChange(nullptr);
    DSUrmarire->SetOnStateChange(nullptr);
    DSUrmarire->SetDataSet(nullptr);
    OnRecordChanged = nullptr;
    // The selectors were built on the lookups' datasets and buttons, so they are released while
    // those still exist.
    SelBanca.reset();
    SelTrezor.reset();
    // The callback belongs to the module, which can outlive the card; leaving it set would call
    // into a destroyed form.
    if (DBSubunit)
        DBSubunit->OnIntervalNou = nullptr;
}

// Looks at the net state, which covers the whole card, instead of the dataset's own State, which
// changes with each Post of the row.
bool TFrmSubunit::Editare() const
{
    TQlvDBMasterTable *t = DBSubunit ? DBSubunit->NSubunit : nullptr;
    return t && (t->NetState() == dsNetEdit || t->NetState() == dsNetInsert);
}

// The record may have been loaded before the card became visible, so both areas are brought up to
// date here. The panels are initialised before the monthly record is shown in them.
void TFrmSubunit::DoShow()
{
    TQlvDBEditForm::DoShow();
    Lunar->InitPanels();
    Lunar->RecordNou();
    ArataSatelit();
}

// The key still goes on to the base form after the interval panel has been toggled.
void TFrmSubunit::KeyDown(std::uint16_t &Key, TShiftState Shift)
{
    if (Key == 114) // F3
        Lunar->ArataAscundeInterval();
    TQlvDBEditForm::KeyDown(Key, Shift);
}

// Field 6 is the same flag that makes NSubunitValidatePost ask for the satellite data. With no
// module or a closed table the panel stays hidden, and Active is tested before the field is read.
void TFrmSubunit::ArataSatelit()
{
    TDataSet *t = DBSubunit ? DBSubunit->NSubunit : nullptr;
    PSatelit->SetVisible(t && t->Active() && t->Fields(6)->AsInteger() == 1);
}

// Connects the bank and account lookups on first need. SelBanca doubles as the marker that this is
// done, so later calls return at once.
void TFrmSubunit::ConecteazaBanci()
{
    if (SelBanca)
        return;
    for (bool trez : {false, true})
    {
        TCardLookup<TDBNBanci> *b = trez ? DCBancaTrez : DCBanca;
        TCardLookup<TDBNBankCont> *c = trez ? DCContTrez : DCCont;
        // A lookup that already has a dataset keeps its text; the narrower bank list is set just
        // when connecting for the first time.
        if (!b->DataSet())
        {
            // Must come before the next line, which uses DBNBanci without testing it for null.
            b->Conecteaza();
            (trez ? DBNBanci->ViewMicBanciTrezor : DBNBanci->ViewMicBanci)->SQL()->SetText(BanciCuConturi);
            // If connecting has already opened the dataset, its rows come from the former text;
            // closing it lets the next opening use the new one.
            if (b->DataSet()->Active())
                b->DataSet()->Close();
        }
        c->Conecteaza();
        auto s = std::make_unique<TSelectContBanca>(b->DataSet(), c->DataSet(), trez ? dblkTrezor : dblkBanca);
        s->SkipMakeCursLuna = true;
        (trez ? SelTrezor : SelBanca) = std::move(s);
    }
}

// Returning false makes the caller withdraw the lookup's source. On success the lookups are
// connected and the values needed for a cancelled choice are saved.
bool TFrmSubunit::PregatesteBanca(bool Trezor)
{
    if (!Editare())
    {
        // The stop mark is an optional hook, shown at the button the user pressed.
        if (const auto &h = QlvDBTablesHooks().ShowStopMark)
            h(this, Trezor ? dblkTrezor : dblkBanca);
        return false;
    }
    ConecteazaBanci();
    TDataSet *t = DBSubunit->NSubunit;
    // Fields 16 and 17 hold the bank code and account number, 18 and 19 the same for the treasury.
    // Both lookups share this one saved pair, so it belongs to whichever was prepared last.
    FBancaVeche = t->Fields(Trezor ? 18 : 16)->AsLargeInt();
    FContVechi = t->Fields(Trezor ? 19 : 17)->AsString();
    return true;
}

// The lookup has already put the new bank code in the record when this runs; what remains is to
// find a matching account.
void TFrmSubunit::BancaAleasa(bool Trezor)
{
    if (!DBSubunit)
        return;
    TDataSet *t = DBSubunit->NSubunit;
    TryToEdit(t);
    const int64_t banca = t->Fields(Trezor ? 18 : 16)->AsLargeInt();
    TField *cont = t->Fields(Trezor ? 14 : 4), *nr = t->Fields(Trezor ? 19 : 17);
    // The empty bank clears the account code and number without asking for an account.
    if (banca == 0)
    {
        cont->SetAsInteger(0);
        nr->SetAsString(String());
        return;
    }
    // Does nothing if PregatesteBanca has already connected the lookups; it covers a change that
    // arrives without that step.
    ConecteazaBanci();
    TSelectContBanca *s = (Trezor ? SelTrezor : SelBanca).get();
    s->SetCodBanca(int32_t(banca));
    // On acceptance the bank, the account number and the account code are stored together, so they
    // describe the same account.
    if (s->DoSelectCont())
    {
        nr->SetAsString(s->NrCont);
        t->Fields(Trezor ? 18 : 16)->SetAsLargeInt(banca);
        cont->SetAsLargeInt(s->ContBanca);
    }
    else if (Editare())
    {
        // The account code has not been touched yet, so restoring the bank and number is enough.
        // If bank 5 was replaced by 7 and no account was chosen, the record returns to 5 with its
        // old number and account code.
        t->Fields(Trezor ? 18 : 16)->SetAsLargeInt(FBancaVeche);
        nr->SetAsString(FContVechi);
    }
}

// Does nothing unless the card is being edited, so the address cannot be changed while the subunit
// is merely viewed.
void TFrmSubunit::EditeazaAdresa()
{
    if (!DBSubunit || !Editare())
        return;
    EditeazaAdresaCard(DBSubunit->NAgenda, BAdresa);
}
