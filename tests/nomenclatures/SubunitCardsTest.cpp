// The subunit, retail workstation, geography and cash/bank account cards on the sandbox through the headless
// driver: the workstation's short ID and its subunit, the subunit card's satellite panel and bank choice, the
// locality card's coordinates from a stand-in map service, and the account card's cash/bank choice with the
// configuration and names it brings, its opening balance rate and the currency of a used account; the
// management unit card's panels by kind, default list versions, storage locations and number books; a language's
// translated articles listed once; a work team's section and work places; a new subclass from the class card.
#include "nomenclatures/FormatiiFrm.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NFormatiiDB.h"
#include "nomenclatures/NBankContFrm.h"
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/NClaseGestFrm.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"
#include "nomenclatures/NomPartMici.h"
#include "session/cContCon.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NContDB.h"
#include "tools/Validatori.h"
#include "nomenclatures/GoogleMaps.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NSubunitDB.h"
#include "nomenclatures/NSubunitFrm.h"
#include "nomenclatures/PostRetailFrm.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DBNBankCont.h"
#include "nomenclatures/ZoneDB.h"
#include "tools/SelectContBanca.h"

#include "tests/framework/data/DataFixture.h"
#include "tests/support/SearchWindow.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/os/HttpServer.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DateCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>

#include <vector>

// Drives the cards as a user would: a view is opened on a module, a handler is armed for the next
// modal form, and AddOneRecord or EditOneRecord then shows the card and runs the handler inside
// it. The handler finds its card by dynamic_cast, changes the working tables, reads the controls
// and closes the card with a modal result. Saved results are read back by SQL after the card has
// closed. Messages, questions and stop marks go to hooks that record or answer them, so no
// unexpected window waits for a user.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Holds what the card tests share: user 1 in subunit 2, January 2024 as the initial month and
// March 2024 as the working month, a main form, and hooks in place of the message windows. A test
// allocates its own module and puts the module's list in view; TearDown releases both.
class Cards : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // What is written under the data path lands in a temporary directory, which Qt removes
        // together with the fixture.
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        g_AnLuna = new TAnLunaObj;
        // The flag is on only while the two months are set. Tests that need the working month on
        // the server set it there themselves with pkg_globals_setlunalucru.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        // Answers 1 at once and keeps the text, so a test can compare the exact messages. The
        // lambda holds this fixture's address, which is why TearDown removes the hook.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            titles.push_back(t);
            return 1;
        };
        // Questions are answered 'N' without a window, so a test cannot hang on one.
        QlvDBTablesHooks().Confirm = [](const String &, const String &, const String &) { return 'N'; };
        stops = 0;
        // Stop marks are counted, not drawn; a test reads the count to learn that an action was
        // turned down.
        QlvDBTablesHooks().ShowStopMark = [this](TComponent *, TObject *) { ++stops; };
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The application forgets the form before it is deleted, otherwise it would keep a pointer
        // to a destroyed form.
        Application->SetMainForm(nullptr);
        delete main;
        // The view was made by one of the modules below, so it goes before them. Left to the
        // member's own destructor, it would outlast its module.
        view.reset();
        // The globals have different types, so they are brought to one pointer type and released
        // in a single loop. A null entry is passed over, which lets the list name modules that a
        // given test never allocated. Each module is released until its pointer is null, because a
        // card may have allocated it once more.
        for (TQlvDBModule **m : {reinterpret_cast<TQlvDBModule **>(&PostRetailDB),
                                 reinterpret_cast<TQlvDBModule **>(&DBSubunit),
                                 reinterpret_cast<TQlvDBModule **>(&DBLocalit),
                                 reinterpret_cast<TQlvDBModule **>(&DBNBankCont),
                                 reinterpret_cast<TQlvDBModule **>(&DBGest),
                                 reinterpret_cast<TQlvDBModule **>(&DBLimba),
                                 reinterpret_cast<TQlvDBModule **>(&FormatiiDB),
                                 reinterpret_cast<TQlvDBModule **>(&ClaseGestDB),
                                 reinterpret_cast<TQlvDBModule **>(&DBNCont)})
            while (*m)
                TQlvDBModule::ReleaseModule(*m);
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        QlvDBTablesHooks().Confirm = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
    // The two grow together: titles[i] is the title of the message shown[i]. Clear both when both
    // are to be compared again.
    std::vector<String> shown, titles;
    int stops = 0;
};
} // namespace

// Follows one new workstation from the typed ID to the saved row. On the way it checks that
// connecting the subunit lookup allocates the subunits module and leads to the right card class.
TEST_F(Cards, WorkstationTakesAThreeCharacterIdAndItsSubunit)
{
    TQlvDBModule::AllocModule(PostRetailDB, &TPostRetailDB::Make, conn);
    view.reset(PostRetailDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TEpostRetail *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->Caption(), "Posturi de lucru QlvRetail");
            // Typed through the harness and not set in the field, so that the edit's own length
            // limit is what cuts "ABCD" to "ABC".
            h.Type(f->edID, "ABCD");
            EXPECT_EQ(f->edID->Text(), "ABC") << "a fourth character cannot be typed";
            TQlvDBMasterTable *p = PostRetailDB->PostRetailTable;
            p->FieldByName("DENUMIRE")->SetAsString("Post de proba");
            p->FieldByName("NUMEFIRMA")->SetAsString("DEMO");
            // the subunit lookup goes to the subunits module's lookup view, which opens the subunit card
            f->DCSubunit->Conecteaza();
            ASSERT_NE(DBSubunit, nullptr) << "the lookup allocates the subunits module";
            EXPECT_EQ(f->DCSubunit->Props()->Info(), DBSubunit->ViewMic);
            ASSERT_TRUE(DBSubunit->ViewMic->EditClass());
            // The card is made without an owner, so the unique_ptr holds it and it is destroyed at
            // once; only its type matters here.
            std::unique_ptr<TComponent> card(DBSubunit->ViewMic->EditClass()(nullptr));
            EXPECT_NE(dynamic_cast<TFrmSubunit *>(card.get()), nullptr);
            card.reset();
            TQlvDBMasterTable *t = PostRetailDB->PostRetailTable;
            // Setting the field alone is enough: the lookup takes 2 as its key and finds the name
            // by itself, which is compared with the name in nsubunit.
            t->FieldByName("SUBUNITATEA")->SetAsInteger(2);
            EXPECT_EQ(f->dblkSubunit->KeyValue(), 2);
            EXPECT_EQ(f->dblkSubunit->Text(), Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = 2"));
            // Until this call the typed ID is only in the edit; the field receives it here, in
            // time for the save below.
            t->UpdateRecord(); // what leaving the edit does
            EXPECT_EQ(t->FieldByName("ID")->AsString(), "ABC");
            EXPECT_NO_THROW(t->NetPost());
            // Any message at all is a failure here, and its text is reported to tell why.
            for (const String &x : shown)
                ADD_FAILURE() << x.toStdString();
            m.SetModalResult(mrOk);
        });
    PostRetailDB->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    // The checks inside the handler do not run if the card never opens, so the flag turns that
    // into a failure. The first message shown, if there is one, is printed as the likely reason.
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    EXPECT_EQ(Val("SELECT id || '/' || subunitatea FROM postretail WHERE denumire = 'Post de proba'"), "ABC/2");
}

// Answers the card's map requests from a local HTTP server. The test sets the reply before each
// click and reads back the address asked for, so both the request and the handling of the reply
// are checked without the network.
TEST_F(Cards, LocalityCoordinatesComeFromTheMapServiceOnlyWhileEditing)
{
    String target;
    std::string answer;
    // The handler works on target and answer by reference: it stores the path of the latest
    // request and replies with whatever answer holds at that moment. Both are declared before the
    // server so that they outlive it.
    platform::LoopbackHttpServer server(
        [&](const platform::HttpServerRequest &r)
        {
            target = r.Target;
            return platform::HttpServerResponse{200, "OK", {{"Content-Type", "text/xml"}}, answer};
        });
    // The address is a global used outside this test too, so the old value is put back at the end.
    const String old = MapGeocodeUrl;
    MapGeocodeUrl = server.BaseUrl() + "/geo";
    // County and country share the code 7101 but lie in separate tables; their short symbols CJ
    // and RO are what the request is expected to carry.
    conn->ExecSQL("INSERT INTO njudet (codjudet, den_judet, simbauto) VALUES (7101, 'Cluj', 'CJ') ON CONFLICT DO NOTHING");
    conn->ExecSQL("INSERT INTO ntari (codtara, den_tara, simbauto) VALUES (7101, 'Romania', 'RO') ON CONFLICT DO NOTHING");
    TQlvDBModule::AllocModule(DBLocalit, &TDBLocalit::Make, conn);
    view.reset(DBLocalit->DBVLocalit->GetView(1));
    view->Open();
    // %1 and %2 are filled with latitude and longitude by arg() before each successful reply.
    const String ok = "<GeocodeResponse><status>OK</status><result><geometry><location><lat>%1</lat><lng>%2</lng>"
                      "</location></geometry></result></GeocodeResponse>";
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmLocalit *>(&m);
            ASSERT_NE(f, nullptr);
            TQlvDBMasterTable *t = DBLocalit->LocalitTable;
            auto coord = [&]
            { return t->FieldByName("LATITUDINE")->AsString() + ";" + t->FieldByName("LONGITUDINE")->AsString(); };
            // no county and no country: the name alone
            h.SetText(f->edDen, "Nicaieri");
            answer = ok.arg("1.5", "2.5").toStdString();
            h.Click(f->BCoordonate);
            // With neither county nor country the address is the bare name, without trailing
            // commas.
            EXPECT_EQ(target, "/geo?address=Nicaieri&key=");
            EXPECT_EQ(coord(), "1.5;2.5");
            // with them, their symbols
            h.SetText(f->edDen, "Turda");
            t->FieldByName("CODJUDET")->SetAsInteger(7101);
            t->FieldByName("CODTARA")->SetAsInteger(7101);
            answer = ok.arg("46.5667", "23.7833").toStdString();
            h.Click(f->BCoordonate);
            // Name, county symbol and country symbol are joined by commas: Turda, CJ and RO give
            // "Turda,CJ,RO", not the full names Cluj and Romania.
            EXPECT_EQ(target, "/geo?address=Turda,CJ,RO&key=");
            EXPECT_EQ(coord(), "46.5667;23.7833");
            // a failure warns and leaves the coordinates
            answer = "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>";
            shown.clear();
            titles.clear();
            h.Click(f->BCoordonate);
            // The status sent by the service is itself the text of the warning.
            EXPECT_EQ(shown, std::vector<String>{"ZERO_RESULTS"});
            EXPECT_EQ(titles, std::vector<String>{"Atentie"});
            EXPECT_EQ(coord(), "46.5667;23.7833");
            // saved and browsed: the button only shows the stop mark
            t->NetPost();
            // Still holds the address of the failed request, so it is emptied first; staying empty
            // then proves that no new request was made.
            target.clear();
            h.Click(f->BCoordonate);
            EXPECT_EQ(stops, 1);
            EXPECT_TRUE(target.isEmpty()) << "the service is not asked";
            m.SetModalResult(mrOk);
        });
    DBLocalit->DBVLocalit->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    // The row was posted after the failed request, so these values also show that the failure did
    // not spoil what was saved.
    EXPECT_EQ(Val("SELECT latitudine || ';' || longitudine FROM nlocalit WHERE den_localit = 'Turda'"),
              "46.5667;23.7833");
    MapGeocodeUrl = old;
}

// Walks the subunit card through a bank choice, which has two halves: PregatesteBanca before the
// bank field changes and BancaAleasa after it. The outcomes tried are a refusal while browsing, a
// cancelled account search, an account chosen and an emptied bank.
TEST_F(Cards, SubunitCardShowsTheSatellitePanelAndRestoresTheBankWhenNoAccountIsChosen)
{
    conn->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire) VALUES (5, 'BX5', 'Banca cinci') ON CONFLICT DO NOTHING");
    // Account 951 belongs to bank 5 and to subunit 2, the one whose card is opened.
    conn->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                  "(951, 'RO05BX', 5, 0, 2)");
    // described in the working month, as an account must be to be chosen
    conn->ExecSQL("INSERT INTO iobank (codiobank, den_iobank) VALUES (104, 'cfg') ON CONFLICT DO NOTHING");
    // Configuration 104 starts in January 2024, and the next insert ties account 951 to it from
    // the same month. The working month, March 2024, falls after both starts, so the account
    // counts as described.
    conn->ExecSQL("INSERT INTO iobank1 (codiobank1, codiobank, anstart, lunastart) VALUES (104, 104, 2024, 1) "
                  "ON CONFLICT DO NOTHING");
    conn->ExecSQL("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES "
                  "(95101, 951, 104, 2024, 1)");
    conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    // Gives the subunit a known start: an old number, 'VECHI', that a cancelled search must keep,
    // and the satellite mark off so that the panel is hidden at first.
    conn->ExecSQL("UPDATE nsubunit SET codbanca = 5, nrcont = 'VECHI', codbankcont = 951, satelitqlv = 0 "
                  "WHERE codsubunit = 2");
    // The expected name is read from the database, and an empty one stops the test, since
    // comparing two empty texts would prove nothing.
    const String tva = Val("SELECT den_tva FROM v_ntva WHERE codtva = 1");
    ASSERT_FALSE(tva.isEmpty());
    TQlvDBModule::AllocModule(DBSubunit, &TDBSubunit::Make, conn);
    view.reset(DBSubunit->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmSubunit *>(&m);
            ASSERT_NE(f, nullptr);
            TQlvDBMasterTable *t = DBSubunit->NSubunit;
            EXPECT_FALSE(f->PSatelit->Visible());
            // browsing: the bank is not offered
            EXPECT_FALSE(f->PregatesteBanca(false));
            EXPECT_EQ(stops, 1);
            t->NetEdit();
            // The panel follows the field's value at once, in both directions, with no save
            // between.
            t->FieldByName("SATELITQLV")->SetAsInteger(1);
            EXPECT_TRUE(f->PSatelit->Visible());
            t->FieldByName("SATELITQLV")->SetAsInteger(0);
            EXPECT_FALSE(f->PSatelit->Visible());

            // bank 5 chosen, its account search cancelled: the previous bank and number stay
            ASSERT_TRUE(f->PregatesteBanca(false));
            t->FieldByName("CODBANCA")->SetAsInteger(5);
            // BancaAleasa opens the account search, so the answer to it must be armed before the
            // call.
            h.ExpectModal([](TCustomForm &s) { s.SetModalResult(mrCancel); });
            f->BancaAleasa(false);
            EXPECT_EQ(t->FieldByName("CODBANCA")->AsInteger(), 5);
            EXPECT_EQ(t->FieldByName("NRCONT")->AsString(), "VECHI");
            // the account chosen this time
            ASSERT_TRUE(f->PregatesteBanca(false));
            // Chooses by hand: the search's dataset is placed on account 951 and the card's choice
            // handler is called with it. Character 13 is the Enter key, and ok comes back true
            // when the choice is accepted.
            h.ExpectModal(
                [&](TCustomForm &s)
                {
                    // what the search does on a choice
                    TDataSet *d = f->DCCont->DataSet();
                    ASSERT_TRUE(d->Locate("CODBANKCONT", Variant(951LL)));
                    QChar k(13);
                    bool ok = true;
                    f->SelBanca->FOnChooseBankCont(k, d, ok);
                    EXPECT_TRUE(ok);
                    s.SetModalResult(mrOk);
                });
            f->BancaAleasa(false);
            EXPECT_EQ(t->FieldByName("NRCONT")->AsString(), "RO05BX");
            EXPECT_EQ(t->FieldByName("CODBANKCONT")->AsInteger(), 951);
            // the empty bank clears bank, account and number
            ASSERT_TRUE(f->PregatesteBanca(false));
            // No modal form is armed this time, because an empty bank has no accounts to search
            // through. BancaAleasa only has to clear what belonged to the old bank.
            t->FieldByName("CODBANCA")->SetAsInteger(0);
            f->BancaAleasa(false);
            EXPECT_EQ(t->FieldByName("CODBANKCONT")->AsInteger(), 0);
            EXPECT_EQ(t->FieldByName("NRCONT")->AsString(), "");
            // the default VAT rate chosen in its lookup is shown by its name
            testsupport::LaCautare(h, [&](TQlvDBSearchBaseForm &s, TDataSet *)
                                   { EXPECT_TRUE(testsupport::Alege(h, s, "CODTVA", 1)); });
            h.Click(f->dblkTva);
            // Nothing pending means that the search window did open and was answered; otherwise
            // the click would have done nothing unnoticed.
            EXPECT_EQ(h.PendingExpectations(), 0);
            EXPECT_EQ(f->dblkTva->Text(), tva);
            t->NetCancel();
            m.SetModalResult(mrOk);
        });
    // The argument after the code 2 is false, so the card opens browsing, which the first bank
    // check relies on. The handler calls NetEdit when it needs to change something.
    DBSubunit->ViewMare->EditOneRecord(1, nullptr, 0, 2, false, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    while (DBNBankCont)
        TQlvDBModule::ReleaseModule(DBNBankCont);
}

namespace
{
// Adds what the account card reads when it opens: the currencies RON (0) and EUR (2), bank 5, and
// the configurations 101 and 104, both in force from January 2024. The server gets March 2024 as
// its working month, so both configurations apply. Tests open the card through Card(), which also
// closes it.
class BankCard : public Cards
{
protected:
    void SetUp() override
    {
        Cards::SetUp();
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        conn->ExecSQL("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'RON'), (2, 'EUR') ON CONFLICT DO NOTHING");
        conn->ExecSQL("INSERT INTO nbank (codbank, simbol, denumire) VALUES (5, 'BX5', 'Banca cinci') "
                      "ON CONFLICT DO NOTHING");
        // A configuration takes two rows: its name in iobank and the month from which it applies
        // in iobank1.
        for (int c : {101, 104})
        {
            conn->ExecSQL("INSERT INTO iobank (codiobank, den_iobank) VALUES (" + IntToStr(c) +
                          ", 'cfg') ON CONFLICT DO NOTHING");
            conn->ExecSQL("INSERT INTO iobank1 (codiobank1, codiobank, anstart, lunastart) VALUES (" + IntToStr(c) +
                          ", " + IntToStr(c) + ", 2024, 1) ON CONFLICT DO NOTHING");
        }
        TQlvDBModule::AllocModule(DBNBankCont, &TDBNBankCont::Make, conn);
        view.reset(DBNBankCont->ViewMare->GetView(1));
        view->Open();
    }
    // The card of a new account (or of account Cod), answered by Check.
    void Card(int64_t Cod, const std::function<void(TFrmBankCont &)> &Check)
    {
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmBankCont *>(&m);
                ASSERT_NE(f, nullptr);
                Check(*f);
                // Check may leave the record in any state. An unfinished one is cancelled here, so
                // closing the card saves nothing that Check did not post itself.
                if (DBNBankCont->NBankCont->NetState() != dsNetBrowse)
                    DBNBankCont->NBankCont->NetCancel();
                m.SetModalResult(mrOk);
            });
        // Code 0 stands for a new account; another code opens that account for editing.
        if (Cod)
            DBNBankCont->ViewMare->EditOneRecord(1, nullptr, 0, Cod, true, false, nullptr);
        else
            DBNBankCont->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
};
} // namespace

// Changes the kind of a new account back and forth and watches what follows it: bank, labels,
// names and configuration. The steps build on each other, since the locality, the names and the
// configuration left by one step are the starting point of the next.
TEST_F(BankCard, CashDeskTakesBankOneItsNameFromTheLocalityAndItsStandardConfiguration)
{
    Card(0,
         [&](TFrmBankCont &f)
         {
             TQlvDBMasterTable *t = DBNBankCont->NBankCont;
             TDataSet *l = DBNBankCont->NBankCont1;
             EXPECT_TRUE(f.chkBanca->Checked());
             EXPECT_TRUE(f.chkCasa->Enabled()) << "a new account may change its kind";
             // the locality first: no name for a bank account, none either when it then becomes a cash desk
             t->FieldByName("CODLOCALITATE")->SetAsInteger(1);
             // Puts a bank's configuration on the account, so that the change to a cash desk has
             // something to replace.
             l->Edit();
             l->FieldByName("CODIOBANCA")->SetAsInteger(13);
             l->Post();
             // The click alone must set bank 1, uncheck the other box and replace configuration 13
             // with 101.
             h.Click(f.chkCasa);
             EXPECT_EQ(t->FieldByName("CODBANK")->AsInteger(), 1);
             EXPECT_FALSE(f.chkBanca->Checked());
             EXPECT_EQ(f.LbNumeCont->Caption(), "Nume casa");
             EXPECT_TRUE(f.PPos->Visible());
             EXPECT_EQ(t->FieldByName("DEN_CONT")->AsString(), "");
             EXPECT_EQ(l->FieldByName("CODIOBANCA")->AsInteger(), 101) << "13 is a bank's: the cash desk's default";
             // the locality chosen afterwards fills both empty texts
             t->FieldByName("CODLOCALITATE")->SetAsInteger(2);
             const String casa = "Casa " + Val("SELECT den_localit FROM nlocalit WHERE codlocalit = 2");
             EXPECT_EQ(t->FieldByName("DEN_CONT")->AsString(), casa);
             EXPECT_EQ(t->FieldByName("NRCONT")->AsString(), casa);
             String why;
             // The picture is compared at this point because the clicks below change the card
             // again.
             EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmBankCont.png", &why))
                 << why.toStdString();
             // 101 is not one of the four: a change of kind leaves it
             h.Click(f.chkBanca);
             // Either null or 0 is accepted as no bank.
             EXPECT_TRUE(t->FieldByName("CODBANK")->IsNull() || t->FieldByName("CODBANK")->AsInteger() == 0);
             EXPECT_FALSE(f.PPos->Visible());
             EXPECT_EQ(l->FieldByName("CODIOBANCA")->AsInteger(), 101);
             // without 101 in the working month the cash desk's default is 0
             conn->ExecSQL("UPDATE iobank1 SET lunastart = 6 WHERE codiobank = 101");
             // 101 would stay through a change of kind, so 13 is put back first; only then does
             // the click look for a default, and it finds none.
             l->Edit();
             l->FieldByName("CODIOBANCA")->SetAsInteger(13);
             l->Post();
             h.Click(f.chkCasa);
             EXPECT_EQ(l->FieldByName("CODIOBANCA")->AsInteger(), 0);
         });
}

// Covers two separate cards. The first is opened for initial balances and computes a rate; the
// second, on a saved account, checks when its currency may still change.
TEST_F(BankCard, OpeningBalanceRateAndTheCurrencyOfAUsedAccount)
{
    // Set before the card opens, since the caption, the label and the hidden tab are checked as
    // soon as it is shown. It is reset after the card, or the next one would open in the same way.
    DBNBankCont->Initializari = true;
    Card(0,
         [&](TFrmBankCont &f)
         {
             EXPECT_EQ(f.Caption(), "Casa & Banca - Initializare solduri");
             // The date is the last day before January 2024, the initial month set by the fixture.
             EXPECT_EQ(f.CInfoReg->Caption(), "Regularizare 31.12.2023");
             EXPECT_FALSE(f.TabSolduri->TabVisible());
             TDataSet *t = DBNBankCont->NBankCont, *s = DBNBankCont->NBankSoldLuna;
             // Currency 2 is not the national one, so the currency part of the balance appears.
             t->FieldByName("CODMONEDA")->SetAsInteger(2);
             EXPECT_TRUE(f.CInfoReg->Visible());
             ASSERT_FALSE(s->IsEmpty()) << "the opening balance record";
             s->Edit();
             s->FieldByName("SOLDVALUTA")->SetAsFloat(100);
             s->Edit();
             s->FieldByName("SOLDLEI")->SetAsFloat(490);
             // The rate is the national balance divided by the currency balance: 490 / 100 = 4.9.
             EXPECT_DOUBLE_EQ(s->FieldByName("CURS")->AsFloat(), 4.9);
             s->Edit();
             // With 0 as the divisor there is no rate to compute, so the last one is kept.
             s->FieldByName("SOLDVALUTA")->SetAsFloat(0);
             EXPECT_DOUBLE_EQ(s->FieldByName("CURS")->AsFloat(), 4.9) << "no currency balance, the rate stays";
             // back to the national currency: no currency balance at all
             s->Edit();
             // A balance of 50 is entered first, so that the 0 expected after the change of
             // currency can only come from the change itself.
             s->FieldByName("SOLDVALUTA")->SetAsFloat(50);
             t->FieldByName("CODMONEDA")->SetAsInteger(0);
             EXPECT_EQ(s->FieldByName("SOLDVALUTA")->AsFloat(), 0);
             EXPECT_FALSE(f.edSoldValuta->Visible());
         });
    DBNBankCont->Initializari = false;

    // A foreign currency account at bank 5, tied below to configuration 104 and not yet used by
    // any document.
    conn->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                  "(961, 'RO61', 5, 2, 2)");
    conn->ExecSQL("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES "
                  "(96101, 961, 104, 2024, 1)");
    // The account was inserted by SQL behind the open list, so the list is read again before the
    // card asks for code 961.
    view->Close();
    view->Open();
    Card(961,
         [&](TFrmBankCont &f)
         {
             EXPECT_TRUE(f.PotSchimbaMoneda()) << "not used yet";
             // One treasury document on account 961 is enough to make it used. It is added while
             // the card is open, so the second call has to look in the database again and not rely
             // on its first answer.
             conn->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, codbanca) VALUES (96101, 29, 961)");
             shown.clear();
             EXPECT_FALSE(f.PotSchimbaMoneda());
             EXPECT_EQ(shown, std::vector<String>{"Nu se poate modifica simbolul unei monede utilizate in tranzactii "
                                                  "trezorerie sau regularizari casa/banca."});
         });
}

// Goes through the card of one new unit without saving it: panels, version buttons, storage
// locations, number books, accounts and class. The record is cancelled at the end, so only the
// rows inserted by SQL are left behind.
TEST_F(Cards, ManagementUnitCardFollowsItsKindVersionsLocationsAndBooks)
{
    conn->ExecSQL("INSERT INTO nlocatii (codlocatie, denumire) VALUES (9701, 'Raft A'), (9702, 'Raft B')");
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, conn);
    view.reset(DBGest->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmGest *>(&m);
            ASSERT_NE(f, nullptr);
            TQlvDBMasterTable *t = DBGest->GestTable;
            // The new record already has a subunit when the card opens, and the label shows its
            // name.
            EXPECT_EQ(f->LSubunit->Caption(),
                      "Subunitate: " + Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = " +
                                           t->FieldByName("CODSUBUNIT")->AsString()));
            EXPECT_TRUE(f->dtpOraStart->Enabled()) << "a new unit is being edited";
            t->FieldByName("DEN_GEST")->SetAsString("Sectia 1");
            // the panels follow the kind
            struct Caz
            {
                // Each row lists a kind and the panels expected for it. The kinds are set one
                // after another on the same record, so a row also checks that the panel of the
                // previous kind has gone; kind 0 shows none.
                int tip;
                bool productie, camera, parcela;
            } const cazuri[] = {{2, true, false, false}, {6, false, true, false}, {5, false, false, true},
                                {0, false, false, false}};
            for (const Caz &c : cazuri)
            {
                t->FieldByName("TIP")->SetAsInteger(c.tip);
                EXPECT_EQ(f->PProductie->Visible(), c.productie) << c.tip;
                EXPECT_EQ(f->PCamera->Visible(), c.camera) << c.tip;
                EXPECT_EQ(f->PParcela->Visible(), c.parcela) << c.tip;
            }
            // leaving production empties shifts and hours; coming back leaves them empty
            t->FieldByName("TIP")->SetAsInteger(2);
            t->FieldByName("NRSCHIMBURI")->SetAsInteger(3);
            t->FieldByName("ORESCHIMB")->SetAsFloat(7.5);
            t->FieldByName("TIP")->SetAsInteger(0);
            EXPECT_EQ(t->FieldByName("NRSCHIMBURI")->AsInteger(), 0);
            EXPECT_EQ(t->FieldByName("ORESCHIMB")->AsFloat(), 0);
            t->FieldByName("TIP")->SetAsInteger(2);
            EXPECT_EQ(t->FieldByName("NRSCHIMBURI")->AsInteger(), 0);

            // list versions: each minus button clears its own column only, and follows the column
            TFrmGest::TVersiune &chitanta = f->Versiuni[8], &bonuri = f->Versiuni[6];
            t->FieldByName("VERCHITANTA")->SetAsInteger(3);
            t->FieldByName("VEREMULARE")->SetAsInteger(2);
            EXPECT_TRUE(chitanta.Minus->Visible());
            h.Click(chitanta.Minus);
            // Cleared means null here, not 0, and VEREMULARE keeps its 2.
            EXPECT_TRUE(t->FieldByName("VERCHITANTA")->IsNull());
            EXPECT_FALSE(chitanta.Minus->Visible());
            EXPECT_EQ(t->FieldByName("VEREMULARE")->AsInteger(), 2);
            EXPECT_TRUE(bonuri.Minus->Visible());
            t->FieldByName("VEREMULARE")->Clear();
            EXPECT_FALSE(bonuri.Minus->Visible()) << "cleared by hand, the button goes at once";

            // a storage location once only
            EXPECT_TRUE(f->AdaugaLocatie(9701, "Raft A"));
            shown.clear();
            EXPECT_FALSE(f->AdaugaLocatie(9701, "Raft A"));
            EXPECT_EQ(shown, std::vector<String>{"Ai mai selectat aceasta locatie."});
            // The refused location adds no second line.
            EXPECT_EQ(DBGest->NLocatii->RecordCount(), 1);

            // the book views list the unit's subunit's books while their search is open
            f->DCCarnete[2]->Conecteaza();
            ASSERT_NE(ProiectSecDB, nullptr);
            // Starts from a value that no subunit has, so the comparison below fails if the search
            // never opens.
            int64_t inCautare = -1;
            h.ExpectModal(
                [&](TCustomForm &s)
                {
                    inCautare = ProiectSecDB->Subunitatea();
                    s.SetModalResult(mrCancel);
                });
            h.Click(f->Carnete[2]);
            EXPECT_EQ(inCautare, t->FieldByName("CODSUBUNIT")->AsLargeInt());
            // The module is shared, so the subunit set for the search must be 0 again once the
            // search closes, even when it was cancelled; otherwise later lists would stay narrowed
            // to this unit's subunit.
            EXPECT_EQ(ProiectSecDB->Subunitatea(), 0);

            // the class-9 accounts come from the chart of accounts, whose rows the module reads too
            f->DCConturi->Conecteaza();
            EXPECT_NE(f->ValidareCont, nullptr);
            // The module and the card use the same open dataset of accounts, not two copies.
            EXPECT_EQ(DBGest->ConturiCard, f->DCConturi->DataSet());
            EXPECT_EQ(f->Conturi[0]->DataSource()->DataSet(), DBGest->NGest1);

            // a class with subclasses is not given to a unit
            conn->ExecSQL("INSERT INTO nclaseg (codclaseg, den_claseg, simbol, nivel, nranalitice, codparinte) VALUES "
                          "(9811, 'Cu subclase', 'Z', 1, 1, 0), (9812, 'Frunza', 'Z.1', 2, 0, 9811)");
            f->DCClasa->Conecteaza();
            TDataSet *c = f->DCClasa->DataSet();
            ASSERT_NE(c, nullptr);
            // Connecting may leave the dataset closed, and Locate needs it open.
            if (!c->Active())
                c->Open();
            for (auto [cod, permis] : {std::pair<long long, bool>{9811, false}, {9812, true}})
            {
                ASSERT_TRUE(c->Locate("CODCLASEG", Variant(cod))) << cod;
                shown.clear();
                bool ok = true;
                // Calls the lookup's check directly with the dataset on the class to be judged. ok
                // goes in as true and must come back false, with a message, for 9811, and stay
                // true without one for 9812.
                f->dblkClasa->OnValidate(f->dblkClasa, ok);
                EXPECT_EQ(ok, permis) << cod;
                EXPECT_EQ(shown, permis ? std::vector<String>{}
                                        : std::vector<String>{"Nu poti selecta o clasa care are subclase !"})
                    << cod;
            }
            // Back to production so that its panel is in the picture; pending messages are handled
            // before the card is drawn.
            t->FieldByName("TIP")->SetAsInteger(2);
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmGest.png", &why)) << why.toStdString();
            t->NetCancel();
            m.SetModalResult(mrOk);
        });
    DBGest->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
}

// Opens the card twice, with the firm's constant on "1" and then on "0". Each pass allocates the
// module anew and releases it before the next, so that nothing of the first card carries over into
// the second.
TEST_F(Cards, ManagementUnitChoosesItsActivityAndSecondaryCaenFromTheirLists)
{
    conn->ExecSQL("INSERT INTO nactivit (codactivit, den_activit) VALUES (97901, 'Comert')");
    conn->ExecSQL("INSERT INTO caensec (codcaensec, cod, denumire) VALUES (97901, '4711', 'Comert cu amanuntul')");
    // Creates the constant once; the loop below only changes its value, found by the same code
    // 97901.
    ScrieConstanta(conn, 97901, "FirmaActivSecRap", "1");
    for (const auto &[valoare, vizibil] : {std::pair<const char *, bool>{"1", true}, {"0", false}})
    {
        SCOPED_TRACE(valoare);
        conn->ExecSQL(String("UPDATE constval SET valoare = '") + valoare + "' WHERE codconstluna = 97901");
        // Made after the update and anew on each pass, so it starts from the value just written.
        // The global only borrows it and is set back to null at the end of the pass, before k
        // destroys it.
        auto k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, conn);
        view.reset(DBGest->ViewMare->GetView(1));
        view->Open();
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmGest *>(&m);
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->dblkCaenSec->Visible(), vizibil) << "shown to firms that report secondary activities";
                TQlvDBMasterTable *t = DBGest->GestTable;
                const struct
                {
                    TQlvDBLookup *b;
                    TQlvDBDataConnection *dc;
                    String text;
                } cazuri[] = {{f->dblkActivit, f->DCActivit, "Comert"}, {f->dblkCaenSec, f->DCCaenSec, "Comert cu amanuntul"}};
                // Both lists use the code 97901, so a lookup tied to the wrong list would show the
                // other's name. The connection handler is called directly because no search window
                // is opened here.
                for (const auto &c : cazuri)
                {
                    c.dc->OnConnect(c.dc);
                    ASSERT_NE(c.dc->DataSet(), nullptr) << c.b->Name().toStdString();
                    t->FieldByName(c.b->DataField())->SetAsLargeInt(97901);
                    EXPECT_EQ(c.b->Text(), c.text) << c.b->Name().toStdString();
                }
                ASSERT_NE(DBActivit, nullptr);
                ASSERT_TRUE(DBActivit->DBVActivit1->EditClass());
                // Checks which card the activity list would open; the card is created only for its
                // type and destroyed right away.
                std::unique_ptr<TComponent> card(DBActivit->DBVActivit1->EditClass()(nullptr));
                EXPECT_NE(dynamic_cast<TFrmActivit *>(card.get()), nullptr);
                EXPECT_EQ(DBCaenSec->ViewMic->PermissionName, "D394");
                t->NetCancel();
                m.SetModalResult(mrOk);
            });
        DBGest->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        // TearDown would do this too, but the next pass allocates the module again and the checks
        // below need it gone now. The view goes first, as it came from that module.
        view.reset();
        while (DBGest)
            TQlvDBModule::ReleaseModule(DBGest);
        // Nothing here releases these two lists by name: the card's lookups brought them and they
        // must go when the unit's module goes.
        EXPECT_EQ(DBActivit, nullptr) << "the lists go with the card";
        EXPECT_EQ(DBCaenSec, nullptr);
        KConst = nullptr;
    }
}

// Adds and removes articles in the list of a new language, then cancels it, so nothing is saved.
TEST_F(Cards, LanguageListsATranslatedArticleOnce)
{
    TQlvDBModule::AllocModule(DBLimba, &TDBLimba::Make, conn);
    view.reset(DBLimba->DBVLimba->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmLimba *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->DSArticole->DataSet(), DBLimba->LangTrad);
            EXPECT_TRUE(f->AdaugaArticol(1, "Primul"));
            shown.clear();
            EXPECT_FALSE(f->AdaugaArticol(1, "Primul"));
            EXPECT_EQ(shown, std::vector<String>{"Articolul selectat se gaseste in lista!'"});
            EXPECT_EQ(DBLimba->LangTrad->RecordCount(), 1);
            EXPECT_TRUE(f->AdaugaArticol(2, "Al doilea"));
            // Two different articles are in the list by now, so one deletion leaves 1.
            f->StergeArticol();
            EXPECT_EQ(DBLimba->LangTrad->RecordCount(), 1);
            DBLimba->LimbaTable->NetCancel();
            m.SetModalResult(mrOk);
        });
    DBLimba->DBVLimba->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
}

// Loads a language with one translated article and one translated attribute, checks the names
// shown beside them, and adds a warning. It then reads the saved row, and afterwards the working
// table that the article's own procedure fills.
TEST_F(Cards, LanguageShowsTheArticleAndAttributeNamesAndKeepsADescriptionAndWarning)
{
    // Borrows the lowest article code of the sandbox instead of inserting an article; without any
    // article the test stops here.
    const String obiect = Scalar(conn, "SELECT min(codobiect) FROM nartobj");
    ASSERT_FALSE(obiect.isEmpty());
    const String nume = Scalar(conn, "SELECT denumire FROM nartobj WHERE codobiect = " + obiect);
    conn->ExecSQL("INSERT INTO nlimba (codlimba, denlimba) VALUES (97901, 'Engleza')");
    // The warning starts as null, so the text entered later is the only thing that changes on this
    // row.
    conn->ExecSQL("INSERT INTO nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire, descriere, avertizare) "
                  "VALUES (97901, " + obiect + ", 97901, 'Milk', 'Fresh milk', NULL)");
    // Three linked rows: the attribute 'Culoare', its value 'Rosu', and the translation 'Red',
    // which points to the value and not to the attribute. The card has to follow both links to
    // show all three.
    conn->ExecSQL("INSERT INTO natrib (codatribut, denumire) VALUES (97901, 'Culoare')");
    conn->ExecSQL("INSERT INTO natrib1 (codvalatr, codatribut, valoare) VALUES (97901, 97901, 'Rosu')");
    conn->ExecSQL("INSERT INTO natrtrad (codnatrtrad, codlimba, codvalatr, valoare) VALUES (97901, 97901, 97901, 'Red')");
    TQlvDBModule::AllocModule(DBLimba, &TDBLimba::Make, conn);
    view.reset(DBLimba->DBVLimba->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmLimba *>(&m);
            ASSERT_NE(f, nullptr);
            // an attribute's translation beside the attribute and its value
            TDataSet *a = DBLimba->NAtrTRAD;
            ASSERT_EQ(a->RecordCount(), 1);
            EXPECT_EQ(a->FieldByName("DENATRIB")->AsString() + "/" + a->FieldByName("VALATR")->AsString() + "/" +
                          a->FieldByName("VALOARE")->AsString(),
                      "Culoare/Rosu/Red");
            // A column whose field is missing from the dataset would stay blank, so each one is
            // looked up by name.
            for (int i = 0; i < f->GAtribute->Columns()->Count(); ++i)
                EXPECT_NE(a->FindField(f->GAtribute->Columns()->Items(i)->FieldName()), nullptr)
                    << "every column of the attributes has its field";
            TDataSet *t = DBLimba->LangTrad;
            ASSERT_EQ(t->RecordCount(), 1);
            EXPECT_EQ(t->FieldByName("DENOBIECT")->AsString(), nume) << "the article's name on its row";
            EXPECT_EQ(f->amDescriere->Text().trimmed(), "Fresh milk");
            EXPECT_EQ(f->amAvertizare->Text().trimmed(), "");
            ASSERT_NE(f->DCLimbaRand->DataSet(), nullptr) << "the rows' language shows by name";
            TryToEdit(t);
            t->FieldByName("AVERTIZARE")->SetAsString("Keep cold");
            // The row is posted into the working table first; only the NetPost of the language
            // below writes it to the database.
            t->Post();
            DBLimba->LimbaTable->NetPost();
            m.SetModalResult(mrOk);
        });
    DBLimba->DBVLimba->EditOneRecord(1, nullptr, 0, 97901, true, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    // In PostgreSQL joining with null gives null, so this text also proves that none of the three
    // columns was lost in the save.
    EXPECT_EQ(Scalar(conn, "SELECT denumire || '/' || descriere || '/' || avertizare FROM nartobjtrad WHERE codlimba = "
                           "97901"),
              "Milk/Fresh milk/Keep cold");
    // the article's own loading copies its translations whole into the reshaped working table
    conn->ExecSQL("CALL create_qlv_temp('tmp_nartobjtrad')");
    conn->ExecSQL("SELECT pkg_nom_articol_sp_gotorecord((SELECT codarticol FROM nartobj WHERE codobiect = " + obiect +
                  "))");
    // The working table has a column for the article's name, which this loading leaves null.
    // COALESCE turns it into '-', since a bare null would empty the whole joined text.
    EXPECT_EQ(Scalar(conn, "SELECT descriere || '/' || avertizare || '/' || COALESCE(denobiect, '-') FROM "
                           "pg_temp.tmp_nartobjtrad WHERE codlimba = 97901"),
              "Fresh milk/Keep cold/-");
}

// Opens a new team twice on the same module, first narrowed to section 5 and then not narrowed at
// all, and tries the list of work places only on the second.
TEST_F(Cards, WorkTeamKeepsItsSectionWhenNarrowedAndEachWorkPlaceOnce)
{
    TQlvDBModule::AllocModule(FormatiiDB, &TFormatiiDB::Make, conn);
    view.reset(FormatiiDB->ViewMare->GetView(1));
    view->Open();
    for (int64_t gest : {5, 0})
    {
        SCOPED_TRACE(gest);
        // Set before the card is opened, because the new record takes its section from it: 5 fixes
        // the section, while 0 leaves it empty and free to choose.
        FormatiiDB->FCodGest = gest;
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmFormatii *>(&m);
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->dblkSectia->Enabled(), gest == 0) << "a team of a narrowed lookup keeps its section";
                EXPECT_EQ(FormatiiDB->Formatii->FieldByName("CODGEST")->AsLargeInt(), gest);
                if (gest == 0)
                {
                    TDataSet *l = FormatiiDB->Formatii1;
                    shown.clear();
                    // Returns true when the line was added. A repeated work place gives false, and
                    // the list keeps its 2 lines.
                    EXPECT_TRUE(f->AdaugaLocMunca(11, "Strung"));
                    EXPECT_TRUE(f->AdaugaLocMunca(12, "Freza"));
                    EXPECT_FALSE(f->AdaugaLocMunca(11, "Strung")) << "skipped";
                    EXPECT_TRUE(shown.empty()) << "without a message";
                    EXPECT_EQ(l->RecordCount(), 2);
                    // the current row (12) may not take the work place of the other row
                    l->Last();
                    // 11 is already on the other row, so the call gives false and the row keeps
                    // 12.
                    EXPECT_FALSE(f->InlocuiesteLocMunca(11, "Strung"));
                    EXPECT_EQ(l->Fields(2)->AsLargeInt(), 12);
                    EXPECT_TRUE(f->InlocuiesteLocMunca(12, "Freza")) << "its own work place just closes the search";
                    // 13 is not in the list, so this one really replaces 12.
                    EXPECT_TRUE(f->InlocuiesteLocMunca(13, "Polizor"));
                    EXPECT_EQ(l->Fields(2)->AsLargeInt(), 13);
                    // Deletes the current row, now 13, and leaves only 11.
                    f->StergeLocMunca();
                    EXPECT_EQ(l->RecordCount(), 1);
                }
                FormatiiDB->Formatii->NetCancel();
                m.SetModalResult(mrOk);
            });
        FormatiiDB->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
}

// Starts from a class of level 1 and follows a new subclass from the button's action to the saved
// symbol.
TEST_F(Cards, ClassCardAddsASubclassUnderTheCurrentClass)
{
    conn->ExecSQL("INSERT INTO nclaseg (codclaseg, den_claseg, simbol, nivel, nranalitice, codparinte) VALUES "
                  "(9801, 'Depozite', 'A', 1, 0, 0)");
    TQlvDBModule::AllocModule(ClaseGestDB, &TClaseGestDB::Make, conn);
    view.reset(ClaseGestDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmClaseGest *>(&m);
            ASSERT_NE(f, nullptr);
            TQlvDBMasterTable *t = ClaseGestDB->ClaseGestTable;
            ASSERT_GT(f->tvClase->Items()->Count(), 0) << "the tree of the class";
            // Begins a new record under the class shown: its parent is 9801 and its level 1 + 1 =
            // 2. The button stays off while that record is unsaved, so a second subclass cannot be
            // started on top of it.
            f->SubclasaNoua();
            EXPECT_FALSE(f->btSubclasa->Enabled());
            EXPECT_EQ(t->FieldByName("CODPARINTE")->AsLargeInt(), 9801);
            EXPECT_EQ(t->FieldByName("NIVEL")->AsInteger(), 2);
            // Only the subclass's own part is entered; the parent's symbol is put before it by the
            // time the row is saved.
            t->FieldByName("SIMBOL")->SetAsString("02");
            t->FieldByName("DEN_CLASEG")->SetAsString("Depozit 2");
            t->NetPost();
            // The record was posted through the table and not from the card's toolbar, so the card
            // is told of it by hand; this is what enables the button again.
            f->DupaOperatie(nopPost);
            EXPECT_TRUE(f->btSubclasa->Enabled());
            m.SetModalResult(mrOk);
        });
    ClaseGestDB->ViewMare->EditOneRecord(1, nullptr, 0, 9801, false, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    // The parent's symbol "A", a dot and the entered "02" give "A.02", on level 2.
    EXPECT_EQ(Val("SELECT simbol || '/' || nivel FROM nclaseg WHERE den_claseg = 'Depozit 2'"), "A.02/2");
}

// Checks that the button writes the unit's two coefficients into its recipes, and only into its
// own.
TEST_F(Cards, ManagementUnitCoefficientsGoIntoItsRecipes)
{
    conn->ExecSQL("INSERT INTO ngest (codgest, den_gest, codsubunit, tip) VALUES (9901, 'Sectia 9', 2, 2)");
    // Two recipe rows of the same product: 99011 belongs to unit 9901, whose card is opened, and
    // 99012 to unit 9902, which must not be touched.
    conn->ExecSQL("INSERT INTO prodgest (codprodgest, codprodcomp, codgest) VALUES (99011, 1, 9901), (99012, 1, 9902)");
    TQlvDBModule::AllocModule(DBGest, &TDBGest::Make, conn);
    view.reset(DBGest->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmGest *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->PProductie->Visible());
            TQlvDBMasterTable *t = DBGest->GestTable;
            t->FieldByName("COEFCHELTMAT")->SetAsFloat(1.25);
            t->FieldByName("COEFCHELTMAN")->SetAsFloat(0.5);
            shown.clear();
            h.Click(f->BCoeficienti);
            EXPECT_EQ(shown, std::vector<String>{"Gata!"});
            // The card's own changes are dropped here, yet the recipes keep the coefficients: the
            // button has written them to the database by itself, without waiting for the unit to
            // be saved.
            t->NetCancel();
            m.SetModalResult(mrOk);
        });
    // With true after the code the card opens in edit, so the handler sets the coefficients
    // without calling NetEdit.
    DBGest->ViewMare->EditOneRecord(1, nullptr, 0, 9901, true, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    // 1.25 and 0.5 come back with four decimals as 1.2500/0.5000, while the other unit's row still
    // has 0.0000/0.0000. The rows are ordered by code so that the joined text does not depend on
    // how they are read.
    EXPECT_EQ(Val("SELECT string_agg(codprodgest || ':' || coefmat || '/' || coefman, ',' ORDER BY codprodgest) "
                  "FROM prodgest WHERE codprodgest IN (99011, 99012)"),
              "99011:1.2500/0.5000,99012:0.0000/0.0000");
}
