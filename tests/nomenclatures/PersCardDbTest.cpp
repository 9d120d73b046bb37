// The personnel card on the sandbox through the headless driver: the first page as a user without the
// personal-data right sees it, the sex and birth date from the personal code, the shifts of the team's warehouse,
// the user link held by another person, an agent added from the agent picker, the agent's limits dropped with the
// flag, a currency twice in one interval, the copy of the limits to other persons, the analysis in use and the
// node's analysis, the course and theme names of the courses grid and the address dialog.
#include "documents/DeschideDoc.h"
#include "nomenclatures/FrmAdresa.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/PanouLunar.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NMonedeDB.h"
#include "tools/DetailDate.h"
#include "tools/Validatori.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "nomenclatures/PersFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Each test runs on a new fixture: SetUp seeds person 97901 with one monthly record and builds the
// session globals, Card opens the person modally and runs the test's checks inside the open form,
// and TearDown takes the globals down again. The application state lives in plain globals (DBPers,
// KConst, g_AnLuna, the hooks), so whatever SetUp or a test sets there has to be undone before the
// next test.
class PersCard : public DataFixture
{
protected:
    // The order matters: the base fixture comes first, then the connection, then the server's
    // session variables, and then the rights and constants that are read through that connection.
    // A test that changes rights or constants afterwards has to reload them itself.
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        // The user is set in three places that have to agree: in the connection's variables, in
        // the server session by the SQL call below, and in QLVDB_UserCode, from which the client
        // works.
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        InregistreazaPersDoc();
        // Messages go into shown instead of on the screen, and the caller gets 1 as the answer.
        // The lambda captures this, so TearDown has to clear the hook before the fixture is
        // destroyed.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        // Set before the three month calls below so that it is already in force for them. The
        // server received the same working month, 2024/3, from the SQL call above; the two have to
        // be changed together.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        // k_ owns the constants and KConst is a plain pointer to the same object. Code that
        // replaces k_ has to set KConst again, as the analysis test does.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        // Configuration 101 is described from 2020/1, so it already exists in 2023/1, when the
        // seeded monthly record that uses it begins.
        Exec("INSERT INTO iopers1 (codiopers1, codiopers, anstart, lunastart) VALUES (97801, 101, 2020, 1)");
        // The masking test depends on the lengths of these values: 13 characters in the personal
        // code, 24 in the IBAN and 2 in the card series. The first digit of the code, 2, is what
        // makes the person female.
        Exec("INSERT INTO npers (codpers, nume, prenume, marca, cnp, biseria, binr, iban, activ, agent) VALUES "
             "(97901, 'Popa', 'Elena', 97901, '2850315400012', 'RX', '123456', 'RO49AAAA1B31007593840000', 1, 0)");
        // The monthly record begins in 2023/1 while the working month is 2024/3. The gap is
        // deliberate data: the configuration test tells the two months apart by it.
        Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (97901, 97901, 2023, 1, 101)");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    // Undone roughly in reverse: the application lets go of the main form before it is deleted,
    // the person module goes while the constants still exist, and KConst is cleared before its
    // object is freed, so that no global points to a dead object.
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        // More than one reference can be left when an assertion ends a test early, for example in
        // the agent picker test, which holds one of its own. The loop ends when the last release
        // sets DBPers to null.
        while (DBPers)
            TQlvDBModule::ReleaseModule(DBPers);
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Opens person cod in his card and runs the answer inside it; the card is then left with OK.
    void Card(int64_t cod, const std::function<void(TFrmPers &)> &answer)
    {
        // The answer runs only if a modal form really opens. Without this flag a card that refused
        // to open would skip all the checks in the answer and the test would still pass.
        bool seen = false;
        // Registered before the card is opened, because the opening call below returns only after
        // the modal form has closed.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmPers *>(&m);
                ASSERT_NE(f, nullptr);
                answer(*f);
                // An ASSERT that fails inside the answer leaves just the answer, not this wrapper,
                // so the card is still closed here and the test does not hang. The card closes
                // with OK, so an answer that started an edit has to cancel it unless it wants the
                // data saved.
                m.SetModalResult(mrOk);
            });
        // the browse list the card stands on
        TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, conn);
        std::unique_ptr<TDataSet> view(DBPers->ViewMare->GetView(1));
        view->Open();
        // Cleared just before the opening, so that when no card appears the first message in shown
        // is the likely reason; the check after the opening prints it.
        shown.clear();
        // A code opens an existing person through the general document opener. Zero takes the
        // other road: the module's large view is told which form to build and adds one new record.
        if (cod)
            DeschideEditForm(nullptr, cod, 502);
        else
        {
            DBPers->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPers(o); });
            DBPers->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        }
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        // The view came from the module, so it is destroyed before the module's reference is given
        // back; the release may free the module.
        view.reset();
        TQlvDBModule::ReleaseModule(DBPers);
    }
    // Reads DBPers afresh on every call, so it can be used only while the module is allocated,
    // which for most tests means inside the answer given to Card.
    static TQlvDBMasterTable *T() { return DBPers->PersTable; }

    // The application data path points here. The directory is new for each fixture and is deleted
    // with it, so files written by one test do not reach another, while two openings in the same
    // test share it.
    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    Harness h;
    // Filled by the ShowMessage hook. Tests clear it right before the step they check and then
    // compare the whole vector, which also proves that no other message came.
    std::vector<String> shown;
};
} // namespace

TEST_F(PersCard, WithoutThePersonalDataRightThePersonalFieldsAreMasked)
{
    // The rest of the test makes sense only without this right; should the sandbox user be given
    // it, the test stops here instead of failing on every mask.
    ASSERT_FALSE(AccesGranted("PERSGDPR"));
    Card(97901,
         [&](TFrmPers &f)
         {
             EXPECT_EQ(T()->FieldByName("NUME")->AsString(), "Popa");
             // One asterisk for each of the 13 characters of the stored code; the IBAN and the
             // card series below are masked by their length too, 24 and 2.
             EXPECT_EQ(f.edCNP->Text(), "*************");
             EXPECT_FALSE(f.edCNP->Enabled());
             EXPECT_EQ(f.edIBAN->Text(), String(24, '*'));
             EXPECT_EQ(f.edBISeria->Text(), "**");
             // SetUp gives the person no country, and three asterisks show all the same, so here
             // the mask does not follow the length of a name.
             EXPECT_EQ(f.bTaraN->Text(), "***");
             EXPECT_FALSE(f.bLocNastere->Enabled());
             EXPECT_FALSE(f.cbCetatenie->Visible());
             EXPECT_TRUE(f.LCetatenieAscuns->Visible());
             // The sex stays readable although the code it is derived from is masked; the birth
             // date, derived from the same code, is hidden.
             EXPECT_EQ(f.LSex->Caption(), "femeiesc");
             EXPECT_EQ(f.LDataNasterii->Caption(), "***");
             EXPECT_EQ(f.PC->ActivePage(), f.TS1);
             EXPECT_FALSE(f.PLimite->Visible()) << "not an agent";
             EXPECT_EQ(f.Lunar->PInterval->Tag(), 255) << "the monthly records' object has its panels";
             // Lets pending layout and painting finish, otherwise the grabbed picture could differ
             // from the golden one from run to run.
             h.ProcessMessages();
             String why;
             EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmPers.png", &why)) << why.toStdString();
         });
}

TEST_F(PersCard, SexAndBirthDateComeFromThePersonalCode)
{
    // The first digit decides: 1 and 5 give male, 2 and 6 female. With 7, 9 or an empty code the
    // sex stays blank instead of being guessed from odd or even.
    struct Caz
    {
        const char *cnp, *sex;
    } cazuri[] = {{"1850315400019", "barbatesc"}, {"2850315400012", "femeiesc"}, {"5010203400010", "barbatesc"},
                  {"6010203400013", "femeiesc"}, {"7850315400019", ""},        {"9850315400019", ""},
                  {"", ""}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(TFrmPers::SexDinCNP(c.cnp), c.sex) << c.cnp;
    // Built directly, without Card and without the test allocating the person module: AfiseazaCNP
    // needs just the code it is given and writes to the two labels.
    TFrmPers f(nullptr);
    // After the first digit come year, month and day: 1 85 03 15 gives 15.03.1985.
    f.AfiseazaCNP("1850315400019");
    EXPECT_EQ(f.LDataNasterii->Caption(), "15.03.1985");
    // The first digit also chooses the century: 5 01 02 03 is read as 2001, not 1901, and gives
    // 03.02.2001.
    f.AfiseazaCNP("5010203400010");
    EXPECT_EQ(f.LDataNasterii->Caption(), "03.02.2001");
    // The labels still hold the date and sex of the previous code at this point, so this shows
    // that a short code clears them and does not merely leave them alone.
    f.AfiseazaCNP("1850");
    EXPECT_EQ(f.LDataNasterii->Caption(), "") << "fewer than 5 characters clear both";
    EXPECT_EQ(f.LSex->Caption(), "");
}

TEST_F(PersCard, TheTeamsWarehouseShiftsArePickedFromAListOfFourLines)
{
    // The warehouse may already be in the sandbox, so the insert falls back to an update; the test
    // needs exactly 6 shifts either way.
    Exec("INSERT INTO ngest (codgest, den_gest, nrschimburi) VALUES (97901, 'Hala', 6) ON CONFLICT (codgest) DO UPDATE "
         "SET nrschimburi = 6");
    Exec("INSERT INTO formatii (codformatie, den_formatie, codgest) VALUES (97901, 'Echipa', 97901)");
    // This closes the chain the card follows to the number of shifts: the monthly record names the
    // team, the team names the warehouse, and the warehouse holds nrschimburi.
    Exec("UPDATE npers1 SET codformatie = 97901 WHERE codpers = 97901");
    // The number of visible lines is not the number of shifts: 2 shifts give 3 lines, while 6
    // shifts give 4 and the rest is reached by scrolling.
    EXPECT_EQ(TFrmPers::LiniiSchimb(2), 3);
    EXPECT_EQ(TFrmPers::LiniiSchimb(6), 4);
    Card(97901,
         [&](TFrmPers &f)
         {
             // The chosen shift is written into a field of the monthly record, so the card has to
             // be in edit before AlegeSchimb is called.
             T()->NetEdit();
             EXPECT_EQ(f.NumarSchimburi(), 6);
             EXPECT_EQ(f.bSchimb->Caption(), "?");
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     EXPECT_EQ(m.Caption(), "Alege schimb");
                     auto *l = h.Find<TListBox>(&m, "Lista");
                     ASSERT_NE(l, nullptr);
                     EXPECT_EQ(l->Items()->Count(), 6);
                     EXPECT_EQ(l->Items()->Strings(5), "6");
                     // Whole division counts complete lines only: the list holds 6 items, but its
                     // height, less 4 pixels, has room for 4 of them.
                     EXPECT_EQ((l->Height() - 4) / l->ItemHeight(), 4) << "four lines show";
                     // Items are numbered from 0 and shifts from 1, so index 2 has to end up as
                     // shift 3 in the field.
                     l->SetItemIndex(2);
                     m.SetModalResult(mrOk);
                 });
             f.AlegeSchimb();
             EXPECT_EQ(DBPers->NPers1->FieldByName("SCHIMB")->AsInteger(), 3);
             EXPECT_EQ(f.bSchimb->Caption(), "3");
             // cancelled: no shift
             h.ExpectModal([&](TCustomForm &m) { m.SetModalResult(mrCancel); });
             // Shift 3 was chosen a moment ago, so the question mark below shows that a cancelled
             // list clears the shift and does not keep the earlier one.
             f.AlegeSchimb();
             EXPECT_EQ(f.bSchimb->Caption(), "?");
             // Drops the edit, so that the OK with which Card closes the form has no changes to
             // write. Most answers here end in the same way.
             T()->NetCancel();
         });
}

TEST_F(PersCard, AUserHeldByAnotherPersonIsRefusedAndCitizenshipFollowsTheCountry)
{
    // statcomunitar = 1 is the class of this country; the citizenship has to take the same value
    // when the country is chosen below.
    Exec("INSERT INTO ntari (codtara, den_tara, statcomunitar) VALUES (97902, 'Italia', 1)");
    Card(97901,
         [&](TFrmPers &f)
         {
             T()->NetEdit();
             shown.clear();
             // In the sandbox user 2 is already linked to person 2. The refusal has to give both
             // the message and a false result, and has to leave LOGONNAME empty.
             EXPECT_FALSE(f.AlegeUser(2));
             EXPECT_EQ(shown, std::vector<String>{"Acest nume a mai fost asignat unei alte persoane #( IONESCU ANA)"});
             EXPECT_TRUE(T()->FieldByName("LOGONNAME")->IsNull());
             // Zero stands for no user and is accepted without a search for another holder; nobody
             // can hold it.
             EXPECT_TRUE(f.AlegeUser(0));
             // Frees the user directly on the server while the card is open. The same call now
             // succeeds, which shows that the holder is looked up at each choice and not
             // remembered from the first one.
             Exec("UPDATE npers SET logonname = NULL WHERE codpers = 2");
             EXPECT_TRUE(f.AlegeUser(2));
             EXPECT_EQ(T()->FieldByName("LOGONNAME")->AsInteger(), 2);
             // citizenship and nationality follow each other
             T()->FieldByName("CETATENIE")->SetAsInteger(-1);
             // No form method is called between the two lines: assigning one field is enough to
             // change the other. Citizenship -1 brings country 101.
             EXPECT_EQ(T()->FieldByName("TARAN")->AsInteger(), 101);
             T()->FieldByName("TARAN")->SetAsInteger(97902);
             EXPECT_EQ(T()->FieldByName("CETATENIE")->AsInteger(), 1);
             // Country 97902 has class 1, so it no longer fits citizenship 0 and is reset to 0
             // instead of being replaced by another country.
             T()->FieldByName("CETATENIE")->SetAsInteger(0);
             EXPECT_EQ(T()->FieldByName("TARAN")->AsInteger(), 0) << "a country of another class is dropped";
             T()->NetCancel();
         });
}

TEST_F(PersCard, AnAgentFromThePickerKeepsLimitsUntilTheFlagIsCleared)
{
    // The module is allocated here so that Agent can be set before the card opens. Card takes a
    // second reference and gives it back, so the module outlives the card and the test has to
    // release its own reference at the end.
    TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, conn);
    DBPers->Agent = 1;
    Card(0,
         [&](TFrmPers &f)
         {
             // The new record took its flag from DBPers->Agent; nothing in the answer sets it.
             EXPECT_EQ(T()->FieldByName("AGENT")->AsInteger(), 1);
             EXPECT_TRUE(f.PLimite->Visible());
             EXPECT_TRUE(f.PAgent->Visible());
             // A currency limit belongs to an interval, so an interval has to exist before the
             // first AdaugaValoare.
             ASSERT_TRUE(DBPers->AdaugaInterval(EncodeDate(2024, 1, 1), false));
             f.AdaugaValoare(1, "RON");
             shown.clear();
             // The same currency in the same interval: it is refused with a message, and the count
             // below stays at 1.
             f.AdaugaValoare(1, "RON");
             EXPECT_EQ(shown, std::vector<String>{"Moneda duplicat !``"});
             EXPECT_EQ(DBPers->NAgentiVal->RecordCount(), 1);
             // The click goes through the check box as a user's would, so its handler runs and
             // clears the limits together with the flag.
             h.Click(f.chkAgent);
             EXPECT_EQ(T()->FieldByName("AGENT")->AsInteger(), 0);
             EXPECT_TRUE(DBPers->NAgenti1->IsEmpty()) << "every interval goes with the flag";
             // With the filter on, the values of the removed interval could still be there but out
             // of sight. The emptiness check means something only over the unfiltered rows.
             DBPers->NAgentiVal->SetFiltered(false);
             EXPECT_TRUE(DBPers->NAgentiVal->IsEmpty());
             EXPECT_FALSE(f.PLimite->Visible());
             T()->NetCancel();
         });
    // Reset before the last release, so that a person added later is not made an agent by a
    // leftover value.
    DBPers->Agent = 0;
    TQlvDBModule::ReleaseModule(DBPers);
}

TEST_F(PersCard, LimitsAreCopiedToThePersonsPicked)
{
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 97901");
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (97901, 97901, DATE '2024-01-01')");
    Exec("INSERT INTO nagentival (codagentival, codagent1, codpers, codmoneda, valmax) VALUES (97901, 97901, 97901, 1, 50)");
    // The two receivers are not marked as agents and have no interval, so the copy has to bring
    // the interval along with the limit.
    Exec("INSERT INTO npers (codpers, nume, prenume, marca) VALUES (97902, 'Alt', 'Unu', 97902), "
         "(97903, 'Alt', 'Doi', 97903)");
    Card(97901,
         [&](TFrmPers &f)
         {
             EXPECT_TRUE(f.PLimite->Visible());
             // The interval has no end date, so the caption names just its start.
             EXPECT_EQ(f.LInterval->Caption(), "Incepand cu 01.01.2024");
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     // The cast is to a reference: if another form opened, it throws instead of
                     // going on with a null pointer.
                     auto &c = dynamic_cast<TChooseFrm &>(m);
                     // The list can hold other persons too, so the two receivers are looked up by
                     // code and not by position.
                     for (int i = 0; i < c.Count(); ++i)
                         if (c.Optiunea(i)->Cod1 == 97902 || c.Optiunea(i)->Cod1 == 97903)
                             c.Optiuni->SetChecked(i, true);
                     h.Click(c.BOK);
                 });
             shown.clear();
             f.ExportLimite();
             EXPECT_EQ(shown, std::vector<String>{"Gata!"});
         });
    // Read from the server after the card has closed, so it checks what was stored. The ordered
    // list also gives away doubled rows: a second copy would show as a further 97902:50.00.
    EXPECT_EQ(Val("SELECT string_agg(codpers || ':' || valmax, ' ' ORDER BY codpers) FROM nagentival WHERE codpers IN "
                  "(97902, 97903)"),
              "97902:50.00 97903:50.00");
}

TEST_F(PersCard, APercentageTakesAnArticleClassThenAPartnerClassThenItsValue)
{
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 97901");
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (97901, 97901, DATE '2024-01-01')");
    Exec("INSERT INTO nclasea (codclasea, den_clasea) VALUES (97901, 'Lactate') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nclasep (codclasep, den_clasep) VALUES (97901, 'Distribuitori') ON CONFLICT DO NOTHING");
    // the user may look up both kinds of classes
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, "
                                 "tipfunctie) VALUES (7801, 'CLASEART', 'Clase articole', 7801, 0, 0), "
                                 "(7802, 'CLASEPART', 'Clase parteneri', 7802, 0, 0) ON CONFLICT DO NOTHING; "
                                 "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) "
                                 "VALUES (1, 7801, 'CLASEART', 63), (1, 7802, 'CLASEPART', 63)");
    // The rights were loaded in SetUp, before the rows above existed. Without closing and loading
    // them again the card would still refuse both class searches.
    CloseDrepturiUser();
    GetDrepturiUser(1);
    Card(97901,
         [&](TFrmPers &f)
         {
             T()->NetEdit();
             ASSERT_NE(f.dcClaseA, nullptr);
             ASSERT_NE(f.dcClaseP, nullptr);
             ASSERT_NE(f.dcClaseA->DataSet(), nullptr);
             ASSERT_NE(f.dcClaseA->Props(), nullptr);
             ASSERT_FALSE(DBPers->NAgenti1->IsEmpty());
             auto alege = [&](TQlvDBDataConnection *dc, const char *camp)
             {
                 // dc and camp are captured by value: the answer runs later, inside AdaugaProcent,
                 // when alege has returned and its parameters are gone. The remaining captures are
                 // locals of the card's answer, which are still alive then.
                 h.ExpectModal(
                     [&, dc, camp](TCustomForm &m)
                     {
                         ASSERT_TRUE(dc->DataSet()->Locate(camp, Variant(97901LL), {}));
                         m.SetModalResult(mrOk);
                     });
             };
             // The answers are used in the order they were queued, so this order is itself the
             // check: article class first, then partner class, then the percentage.
             alege(f.dcClaseA, "CODCLASEA");
             alege(f.dcClaseP, "CODCLASEP");
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     // The percentage is set in the dataset behind the dialog rather than typed in
                     // its edit box; the dialog then closes with OK and the row keeps -15.
                     DBPers->NAgentiProc->FieldByName("PROC")->SetAsFloat(-15);
                     m.SetModalResult(mrOk);
                 });
             shown.clear();
             f.AdaugaProcent();
             // Zero pending answers proves that all three dialogs opened. If one was refused, the
             // first message shown is printed as the reason.
             EXPECT_EQ(h.PendingExpectations(), 0) << (shown.empty() ? std::string() : shown[0].toStdString());
             TDataSet *p = DBPers->NAgentiProc;
             ASSERT_EQ(p->RecordCount(), 1);
             EXPECT_EQ(p->FieldByName("DENART")->AsString() + "/" + p->FieldByName("DENPART")->AsString() + "/" +
                           p->FieldByName("PROC")->AsString(),
                       "Lactate/Distribuitori/-15");
             // a search left without a choice adds nothing
             h.ExpectModal([&](TCustomForm &m) { m.SetModalResult(mrCancel); });
             // One cancel is queued and nothing for the later steps, so leaving the first search
             // also has to skip the partner class and the percentage.
             f.AdaugaProcent();
             EXPECT_EQ(p->RecordCount(), 1);
             T()->NetCancel();
         });
}

TEST_F(PersCard, TheLookupsListTheirModulesRowsAndShowTheChosenNames)
{
    Exec("INSERT INTO ntari (codtara, den_tara) VALUES (97901, 'Tara 79')");
    Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (97901, 'Loc 79')");
    Exec("INSERT INTO functii (codfunctie, denumire) VALUES (97901, 'Functie 79')");
    Exec("INSERT INTO nmeserii (codmeserie, den_meserie) VALUES (97901, 'Meserie 79')");
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (97901, 'Categorie 79', 1)");
    Exec("INSERT INTO locmunca (codloc, denumire) VALUES (97901, 'Loc munca 79')");
    Exec("INSERT INTO centrecost (codcentru, simbol, denumire, inactiv) VALUES (97901, 'C79', 'Centru 79', 0)");
    // Function and trade are stored in the monthly record, not with the person. That is why their
    // cases below carry code 0 and are not assigned in the loop.
    Exec("UPDATE npers1 SET codfunctie = 97901, codmeserie = 97901 WHERE codpers = 97901");
    Exec("UPDATE npers SET codcatpret = 97901 WHERE codpers = 97901");
    // with the personal-data right: the place of birth and nationality keep their lists
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, "
                                 "tipfunctie) VALUES (7803, 'PERSGDPR', 'Date personale', 7803, 0, 0) ON CONFLICT DO "
                                 "NOTHING; INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, "
                                 "acces) VALUES (1, 7803, 'PERSGDPR', 63)");
    // Loads the rights again so that PERSGDPR, granted above, applies to this card; without it the
    // country and birthplace would show asterisks.
    CloseDrepturiUser();
    GetDrepturiUser(1);
    Card(97901,
         [&](TFrmPers &f)
         {
             // Each case names a lookup, the code to put in the person's field and the text
             // expected. Code 0 means that the value came with the monthly record and has to be
             // left as it is.
             const struct
             {
                 TQlvDBLookup *b;
                 int64_t cod;
                 String text;
             } cazuri[] = {{f.bTaraN, 97901, "Tara 79"},
                           {f.bLocNastere, 97901, "Loc 79"},
                           {f.bFunctie, 0, "Functie 79"},
                           {f.bMeserie, 0, "Meserie 79"},
                           {f.bCatPret, 97901, "Categorie 79"},
                           {f.bLocMunca, 97901, "Loc munca 79"},
                           {f.bSubunit, 2, Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = 2")},
                           {f.bCentru, 97901, "Centru 79"}};
             // the person's own choice shows once the card is loaded
             EXPECT_EQ(f.bCatPret->KeyValue(), 97901);
             T()->NetEdit();
             for (const auto &c : cazuri)
             {
                 TQlvDBDataConnection *dc = c.b->Get_Source();
                 ASSERT_NE(dc, nullptr) << c.b->Name().toStdString();
                 // Calls by hand the handler that connects the list to its module. Once it has
                 // run, DataSet has to be there, and the lookup can turn its code into a name.
                 if (dc->OnConnect)
                     dc->OnConnect(dc);
                 ASSERT_NE(dc->DataSet(), nullptr) << c.b->Name().toStdString();
                 // the person's own fields are chosen here; the monthly record's came with it
                 if (c.cod)
                     T()->FieldByName(c.b->DataField())->SetAsLargeInt(c.cod);
                 EXPECT_EQ(c.b->Text(), c.text) << c.b->Name().toStdString();
             }
             T()->NetCancel();
             // the lists open the cards of their rows
             ASSERT_TRUE(DBTari && DBTari->ViewMic->EditClass());
             // EditClass is a function that builds the card of a row. It gets no owner here, so
             // the unique_ptr has to delete the form.
             std::unique_ptr<TComponent> card(DBTari->ViewMic->EditClass()(nullptr));
             EXPECT_NE(dynamic_cast<TFrmTari *>(card.get()), nullptr);
         });
    // Checked after Card has returned, because the form gives the modules back when it is
    // destroyed; inside the answer DBTari is still allocated.
    EXPECT_EQ(DBTari, nullptr) << "the card gives back the modules its lookups allocated";
}

TEST_F(PersCard, ThePersonsAnalysisIsInUseAndAChosenNodeBringsItsOwn)
{
    // Two analyses with one node each, so that a node code is enough to tell which analysis the
    // list is showing: 97811 belongs to 97801 and 97812 to 97802.
    Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (97801, 'Proiect A'), (97802, 'Proiect B')");
    Exec("INSERT INTO analizanod (codanalizanod, codanaliza, dennod, simbolnod, indexlocal) VALUES "
         "(97811, 97801, 'Nod A', 'A', 1), (97812, 97802, 'Nod B', 'B', 1)");
    Exec("UPDATE npers SET codanaliza = 97801 WHERE codpers = 97901");
    ScrieConstanta(conn, 97851, "ProiectAnaliza", "0");
    ScrieConstanta(conn, 97852, "ChooseAnaliza", "0");
    ScrieConstanta(conn, 97853, "DenNodCompleta", "0");
    // KConst is emptied first because the assignment below destroys the old object. The rebuild
    // comes after the three constants were written, so the new object can take them up.
    KConst = nullptr;
    k_ = std::make_unique<TKConst>(nullptr, conn);
    KConst = k_.get();
    // A value that is neither of the two analyses, so that finding 97801 in the open card proves
    // that the card set it.
    EXPERT_CodAnaliza = 5;
    Card(97901,
         [&](TFrmPers &f)
         {
             EXPECT_EQ(EXPERT_CodAnaliza, 97801);
             ASSERT_NE(f.dcNodAnaliza, nullptr);
             EXPECT_EQ(f.bNodAnaliza->Get_Source(), f.dcNodAnaliza);
             EXPECT_EQ(f.bAnaliza->Get_Source(), f.dcAnaliza);
             f.dcNodAnaliza->OnConnect(f.dcNodAnaliza);
             ASSERT_NE(AnalizaDB, nullptr);
             EXPECT_TRUE(AnalizaDB->ForteazaChooseAnaliza);
             EXPECT_EQ(EXPERT_CodAnaliza, 97801) << "allocating the module keeps the person's analysis";
             TDataSet *n = f.dcNodAnaliza->DataSet();
             ASSERT_NE(n, nullptr);
             if (!n->Active())
                 n->Open();
             // Walks the whole dataset and keeps the codes above 97800, which leaves out nodes the
             // sandbox may have of its own. The cursor is left at the end.
             auto noduri = [n]
             {
                 std::vector<int64_t> v;
                 for (n->First(); !n->Eof(); n->Next())
                     if (n->FieldByName("CODANALIZANOD")->AsLargeInt() > 97800)
                         v.push_back(n->FieldByName("CODANALIZANOD")->AsLargeInt());
                 return v;
             };
             EXPECT_EQ(noduri(), std::vector<int64_t>{97811});
             T()->NetEdit();
             // The chosen node belongs to the other analysis, so the person's CODANALIZA has to
             // move from 97801 to 97802 without being assigned here.
             T()->FieldByName("CODANALIZANOD")->SetAsLargeInt(97812);
             EXPECT_EQ(T()->FieldByName("CODANALIZA")->AsLargeInt(), 97802) << "the node brings its analysis";
             // Plays the navigator's after-move step by hand. It puts the current row's analysis
             // in use and keeps the one before it in OldEXPERT_CodAnaliza; the node list then
             // shows 97812 and no longer 97811.
             f.DupaOperatie(nopNext);
             EXPECT_EQ(EXPERT_CodAnaliza, 97802);
             EXPECT_EQ(AnalizaDB->OldEXPERT_CodAnaliza, 97801);
             EXPECT_EQ(noduri(), std::vector<int64_t>{97812}) << "the node list follows the analysis in use";
             // the navigator's cancel brings the stored analysis back
             T()->SkipCancelMess = true;
             // Cancelling returns the row to 97801 and has to move the analysis in use back as
             // well; the old and the current value trade places, so 97802 becomes the old one.
             h.Click(f.nvPers->BtnRenunt());
             EXPECT_EQ(T()->FieldByName("CODANALIZA")->AsLargeInt(), 97801);
             EXPECT_EQ(EXPERT_CodAnaliza, 97801);
             EXPECT_EQ(AnalizaDB->OldEXPERT_CodAnaliza, 97802);
         });
    // This global outlives the card and the fixture's TearDown does not touch it, so it is cleared
    // here.
    EXPERT_CodAnaliza = 0;
}

TEST_F(PersCard, TheCoursesGridShowsTheCourseAndThemeNames)
{
    Exec("INSERT INTO cursuri (codcurs, den_curs) VALUES (97801, 'Curs 78')");
    Exec("INSERT INTO teme (codtema, den_tema) VALUES (97801, 'Tema 78')");
    Exec("INSERT INTO nperscursx (codnperscurs, codpers, codcurs, codtema, stare, data) VALUES "
         "(97801, 97901, 97801, 97801, 0, DATE '2024-02-01')");
    Card(97901,
         [&](TFrmPers &f)
         {
             // Connecting the course and theme lists must not empty or refilter the person's own
             // rows.
             EXPECT_EQ(DBPers->NPersCvCurs->RecordCount(), 1) << "the courses' module leaves the person's rows";
             const struct
             {
                 int col;
                 const char *text;
             } cazuri[] = {{1, "Curs 78"}, {2, "Tema 78"}};
             // the colours of extra courses and of the state 9 ones
             TDataSet *d = DBPers->NPersCvCurs;
             // 7 is the default colour passed in. An extra course (SUPLIM 1) colours columns 0 and
             // 6 with 10018803. State 9 colours columns 2 and 3 with 8640131 and wins over the
             // extra colour in column 2, but not in column 4, and in column 5 it leaves the
             // default.
             const struct
             {
                 int suplim, stare, col;
                 int32_t culoare;
             } culori[] = {{0, 0, 0, 7}, {1, 0, 0, 10018803}, {1, 0, 6, 10018803}, {0, 9, 3, 8640131},
                           {1, 9, 2, 8640131}, {1, 9, 4, 10018803}, {0, 9, 5, 7}};
             for (const auto &c : culori)
             {
                 // Keeps the row in edit for the assignments that follow. The values are set on
                 // the one existing row and thrown away by Cancel after the loop, so nothing is
                 // stored.
                 TryToEdit(d);
                 d->FieldByName("SUPLIM")->SetAsInteger(c.suplim);
                 d->FieldByName("STARE")->SetAsInteger(c.stare);
                 EXPECT_EQ(TFrmPers::CuloareCurs(d, c.col, 7), c.culoare) << c.suplim << c.stare << c.col;
             }
             d->Cancel();
             for (const auto &c : cazuri)
             {
                 auto *col = dynamic_cast<TQlvDBColumn *>(f.GCursuri->Columns()->Items(c.col));
                 ASSERT_NE(col, nullptr);
                 // The column is asked for the name of code 97801, the code shared by the course
                 // and the theme, so the two texts show that each column looks in its own list.
                 EXPECT_EQ(col->GetLookupText(97801), c.text) << c.col;
             }
         });
    EXPECT_EQ(CursuriDB, nullptr) << "the card gives back the courses' modules";
    EXPECT_EQ(TemeDB, nullptr);
}

TEST_F(PersCard, TheAddressDialogWritesThePersonsAddress)
{
    Card(97901,
         [&](TFrmPers &f)
         {
             ASSERT_TRUE(DBPers->NAgenda->IsEmpty()) << "a person without an address row";
             // Queued before the click, since the click itself opens the dialog and comes back
             // only when it has closed.
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     auto &a = dynamic_cast<TFrmAdresa &>(m);
                     h.SetText(a.edStr, "Lalelelor");
                     h.SetText(a.edNr1, "12");
                     h.Click(a.BSalvez);
                 });
             h.Click(f.BAdresa);
             EXPECT_EQ(h.PendingExpectations(), 0);
             EXPECT_EQ(DBPers->NAgenda->RecordCount(), 1);
             // The expected text is built with the application's own function from the same two
             // parts, street and number. The test therefore fixes which parts reach the address,
             // not how the text is laid out.
             TAdresaParti parti;
             parti.Text[1] = "Lalelelor";
             parti.Text[2] = "12";
             EXPECT_EQ(DBPers->NAgenda->FieldByName("ADRESA")->AsString(), ConstruiesteAdresa(String(), parti));
             EXPECT_EQ(DBPers->NAgenda->FieldByName("NR1")->AsInteger(), 12);
             EXPECT_EQ(f.edAdresa->Text(), DBPers->NAgenda->FieldByName("ADRESA")->AsString());
             // The test never asked for an edit: saving the dialog put the person in edit, so the
             // address is cancelled or saved together with the card.
             EXPECT_TRUE(T()->NetState() == dsNetEdit) << "the person is being edited";
             T()->NetCancel();
         });
}

TEST_F(PersCard, TheCurriculumPanelSizesAreKeptBetweenOpenings)
{
    Card(97901,
         [&](TFrmPers &f)
         {
             EXPECT_EQ(f.GScoli->Parent(), f.PLeft);
             EXPECT_EQ(f.GCursuri->Parent(), f.PBott1);
             // The three sizes differ from one another, so a value restored to the wrong panel
             // would be noticed.
             f.PTop1->SetHeight(150);
             f.PTop2->SetHeight(120);
             f.PLeft->SetWidth(300);
         });
    // A second form, built after the first was closed, so the sizes can only come from what the
    // first one left behind.
    Card(97901,
         [&](TFrmPers &f)
         {
             EXPECT_EQ(f.PTop1->Height(), 150);
             EXPECT_EQ(f.PTop2->Height(), 120);
             EXPECT_EQ(f.PLeft->Width(), 300);
             // PLeft2 was not resized in the first opening; its 300 comes from PLeft.
             EXPECT_EQ(f.PLeft2->Width(), 300) << "both rows keep one left column";
         });
}

namespace
{
// The user may look up currencies and both kinds of classes.
void DrepturiLimite(const std::string &Db)
{
    // The functions are added only where their external name is missing, and the rights then take
    // codfunctie from the table by name. So it also works when the sandbox already has one of them
    // under another code. The caller has to load the user's rights again afterwards.
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, Db,
        "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) SELECT v.c, "
        "v.e, v.e, v.c, 0, 0 FROM (VALUES (7801, 'CLASEART'), (7802, 'CLASEPART'), (7804, 'MONEDE')) v(c, e) WHERE NOT "
        "EXISTS (SELECT 1 FROM qlvadmin.functie f WHERE f.codexternfunctie = v.e); "
        "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) SELECT 1, codfunctie, "
        "codexternfunctie, 63 FROM qlvadmin.functie WHERE codexternfunctie IN ('CLASEART', 'CLASEPART', 'MONEDE') ON CONFLICT DO NOTHING");
}
} // namespace

TEST_F(PersCard, TheCurrencySearchStaysOpenAndTheGridsButtonReplacesOneCurrency)
{
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 97901");
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (97901, 97901, DATE '2024-01-01')");
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (97901, 'Leu 79', 'L79'), (97902, 'Euro 79', "
         "'E79'), (97903, 'Dolar 79', 'D79')");
    DrepturiLimite(db_->Name());
    CloseDrepturiUser();
    GetDrepturiUser(1);
    Card(97901,
         [&](TFrmPers &f)
         {
             T()->NetEdit();
             TDataSet *v = DBPers->NAgentiVal;
             // each accepted currency asks its maximum; a negative one becomes 0; the search stays open
             auto maxim = [&](double x)
             {
                 // x is captured by value because the answer runs after maxim has returned. It has
                 // to be queued before the choice that opens the value dialog.
                 h.ExpectModal(
                     [&, x](TCustomForm &p)
                     {
                         v->FieldByName("VALMAX")->SetAsFloat(x);
                         p.SetModalResult(mrOk);
                     });
             };
             int cautari = 0;
             h.ExpectModal(
                 [&](TCustomForm &s)
                 {
                     ++cautari;
                     auto *sf = dynamic_cast<TQlvSForm *>(&s);
                     ASSERT_NE(sf, nullptr) << s.ClassName().toStdString();
                     h.ProcessMessages();
                     TDataSet *l = sf->Grid->GetTable();
                     // Finds the currency in the search's own dataset and presses Enter in the
                     // grid, as a user would. The empty modal result afterwards shows that the
                     // choice was taken without closing the search.
                     auto alege = [&](int64_t cod)
                     {
                         ASSERT_TRUE(l->Locate("CODMONEDA", Variant(qlonglong(cod)), {}));
                         h.Key(sf->Grid, VK_RETURN);
                         EXPECT_EQ(sf->ModalResult(), mrNone) << "the search stays open";
                     };
                     maxim(-5);
                     alege(97901);
                     maxim(100);
                     alege(97902);
                     shown.clear();
                     // No value dialog is queued this time: the duplicate has to be refused before
                     // its maximum is asked.
                     alege(97901);
                     EXPECT_EQ(shown, std::vector<String>{"Moneda duplicat !``"});
                     // The search is left by cancelling, and the two currencies accepted before
                     // that have to remain.
                     sf->SetModalResult(mrCancel);
                 });
             f.AdaugaValori();
             EXPECT_EQ(cautari, 1);
             EXPECT_EQ(h.PendingExpectations(), 0);
             std::map<String, double> randuri;
             for (v->First(); !v->Eof(); v->Next())
                 randuri[v->FieldByName("SIMBOL")->AsString()] = v->FieldByName("VALMAX")->AsFloat();
             // The map is keyed by symbol: -5 was stored as 0, and 100 went in unchanged.
             EXPECT_EQ(randuri, (std::map<String, double>{{"L79", 0}, {"E79", 100}}));

             // from the grid: the search opens on the row's currency and closes with the choice
             ASSERT_TRUE(v->Locate("CODMONEDA", Variant(97901LL), {}));
             auto dinGrila = [&](int64_t cod)
             {
                 h.ExpectModal(
                     [&, cod](TCustomForm &s)
                     {
                         // Holds for both calls: the first choice is refused, so the row still has
                         // 97901 when the search opens the second time.
                         EXPECT_EQ(f.dcMonede->DataSet()->FieldByName("CODMONEDA")->AsLargeInt(), 97901);
                         ASSERT_TRUE(f.dcMonede->DataSet()->Locate("CODMONEDA", Variant(qlonglong(cod)), {}));
                         s.SetModalResult(mrOk);
                     });
                 shown.clear();
                 f.GValEditButtonClick();
             };
             dinGrila(97902);
             EXPECT_EQ(shown, std::vector<String>{"Moneda duplicat !``"}) << "the other row has it";
             EXPECT_EQ(v->FieldByName("SIMBOL")->AsString(), "L79");
             dinGrila(97903);
             EXPECT_TRUE(shown.empty());
             // Only the currency is replaced: the row keeps its maximum of 0, and no value dialog
             // is opened.
             EXPECT_EQ(v->FieldByName("SIMBOL")->AsString() + "/" + v->FieldByName("VALMAX")->AsString(), "D79/0");
             EXPECT_EQ(v->RecordCount(), 2);
             EXPECT_EQ(h.PendingExpectations(), 0);
             T()->NetCancel();
         });
}

TEST_F(PersCard, AClassColumnsButtonChoosesOnlyThatClass)
{
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 97901");
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (97901, 97901, DATE '2024-01-01')");
    Exec("INSERT INTO nclasea (codclasea, den_clasea) VALUES (97901, 'Lactate'), (97902, 'Carne') ON CONFLICT DO "
         "NOTHING");
    Exec("INSERT INTO nclasep (codclasep, den_clasep) VALUES (97901, 'Distribuitori'), (97902, 'Magazine') ON "
         "CONFLICT DO NOTHING");
    Exec("INSERT INTO nagentiproc (codagentiproc, codagent1, codpers, codobiect, codpart, proc) VALUES (97901, 97901, "
         "97901, 97901, 97901, -10)");
    DrepturiLimite(db_->Name());
    CloseDrepturiUser();
    GetDrepturiUser(1);
    Card(97901,
         [&](TFrmPers &f)
         {
             T()->NetEdit();
             TDataSet *p = DBPers->NAgentiProc;
             ASSERT_EQ(p->RecordCount(), 1);
             // Finds the column by its field, so the test does not depend on the order of the
             // columns. It gives null when there is none, which is checked before use.
             auto coloana = [&](const char *camp) -> TColumn *
             {
                 for (int i = 0; i < f.GProc->Columns()->Count(); ++i)
                     if (f.GProc->Columns()->Items(i)->FieldName() == camp)
                         return f.GProc->Columns()->Items(i);
                 return nullptr;
             };
             // The two cases run on the same row, one after the other, so the second expected text
             // contains the result of the first: 97901/97901/-10 becomes 97901/97902/-10 and then
             // 97902/97902/-10.
             const struct
             {
                 const char *coloana;
                 TQlvDBDataConnection *dc;
                 const char *cheie;
                 String dupa;
             } cazuri[] = {{"DENPART", f.dcClaseP, "CODCLASEP", "97901/97902/-10"},
                           {"DENART", f.dcClaseA, "CODCLASEA", "97902/97902/-10"}};
             for (const auto &c : cazuri)
             {
                 ASSERT_NE(coloana(c.coloana), nullptr);
                 int cautari = 0;
                 h.ExpectModal(
                     [&](TCustomForm &s)
                     {
                         ++cautari;
                         TDataSet *l = c.dc->DataSet();
                         EXPECT_EQ(l->FieldByName(c.cheie)->AsLargeInt(), 97901) << "on the row's class";
                         ASSERT_TRUE(l->Locate(c.cheie, Variant(97902LL), {}));
                         s.SetModalResult(mrOk);
                     });
                 f.GProcEditButtonClick(coloana(c.coloana));
                 // Exactly one search: the button must go on neither to the other class nor to the
                 // percentage, as adding a new row does.
                 EXPECT_EQ(cautari, 1) << c.coloana;
                 EXPECT_EQ(p->FieldByName("CODOBIECT")->AsString() + "/" + p->FieldByName("CODPART")->AsString() + "/" +
                               p->FieldByName("PROC")->AsString(),
                           c.dupa);
             }
             EXPECT_EQ(p->FieldByName("DENART")->AsString() + "/" + p->FieldByName("DENPART")->AsString(),
                       "Carne/Magazine");
             EXPECT_EQ(h.PendingExpectations(), 0);
             T()->NetCancel();
         });
}

TEST_F(PersCard, ConfigurationsAreCheckedAtTheMonthlyRecordsStart)
{
    // configuration 97802 is described only from 2024/02: valid in the working month, not at the record's 2023/01
    Exec("INSERT INTO iopers (codiopers, den_iopers) VALUES (97802, 'Config 79') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO iopers1 (codiopers1, codiopers, anstart, lunastart) VALUES (97802, 97802, 2024, 2)");
    Card(97901,
         [&](TFrmPers &f)
         {
             TQlvDBDataConnection *dc = f.bIoPers->Get_Source();
             ASSERT_NE(dc, nullptr);
             // The checking object does not exist until the configuration list is connected, so
             // OnConnect has to run before anything is read from it.
             EXPECT_EQ(f.ValidareIoPers, nullptr) << "made with the configuration list";
             dc->OnConnect(dc);
             ASSERT_NE(f.ValidareIoPers, nullptr);
             for (TQlvDBLookup *b : {f.bIoPers, f.bFormatie, f.bFunctie, f.bMeserie})
             {
                 // Clears the year left by the previous lookup. If a lookup did not set it again,
                 // the sum below would be 1 at most steps instead of 202301 and the check would
                 // fail.
                 f.ValidareIoPers->AnReferinta = 0;
                 ASSERT_TRUE(b->OnPrepareView) << b->Name().toStdString();
                 QChar k(13);
                 TQlvDBDataConnection *s = b->Get_Source();
                 b->OnPrepareView(b, k, s);
                 // Year and month in one number: 2023 * 100 + 1 = 202301, the start of the monthly
                 // record; the working month would give 202403.
                 EXPECT_EQ(f.ValidareIoPers->AnReferinta * 100 + f.ValidareIoPers->LunaReferinta, 202301)
                     << b->Name().toStdString();
             }
             TDataSet *l = dc->DataSet();
             if (!l->Active())
                 l->Open();
             ASSERT_TRUE(l->Locate("CODIOPERS", Variant(97802LL), {}));
             QChar k(13);
             // Starts as true, so the false found afterwards was written by the check itself.
             bool poate = true;
             String mesaj;
             // This message comes up as a modal form and not through the ShowMessage hook, so it
             // is read here from the form's label and not from shown.
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     auto &mf = dynamic_cast<TMessageForm &>(m);
                     mesaj = mf.MsgLAbel->Caption();
                     m.SetModalResult(mrOk);
                 });
             f.ValidareIoPers->FChooseIoPers(k, l, poate);
             EXPECT_FALSE(poate);
             EXPECT_TRUE(mesaj.contains("2023_01")) << mesaj.toStdString();
         });
    EXPECT_EQ(DBMonede, nullptr) << "the currency list is given back with the card";
}

TEST_F(PersCard, TheAgentIntervalsSlideOpenAndTheLimitsKeepTheTitlesWidth)
{
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 97901");
    // One closed interval and one still open. The limit below belongs to the closed one, so that
    // row is located before the picture is taken.
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart, dataend) VALUES (97901, 97901, DATE '2024-01-01', "
         "DATE '2024-02-29'), (97902, 97901, DATE '2024-03-01', NULL)");
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (97901, 'Leu 79', 'L79')");
    Exec("INSERT INTO nagentival (codagentival, codagent1, codpers, codmoneda, simbol, valmax) VALUES (97901, 97901, "
         "97901, 97901, 'L79', 250)");
    Card(97901,
         [&](TFrmPers &f)
         {
             ASSERT_TRUE(DBPers->DetailDATEObj);
             EXPECT_EQ(f.PIntervalLimite->Tag(), 255) << "the interval object has its panels";
             EXPECT_FALSE(f.PIntervalLimite->Enabled()) << "closed until Detalii";
             f.PC->SetActivePage(f.TS2);
             ASSERT_TRUE(DBPers->NAgenti1->Locate("CODAGENT1", Variant(97901LL), {}));
             h.ProcessMessages();
             String why;
             EXPECT_TRUE(h.MatchGolden(h.Grab(f.TS2), String(TESTS_FIXTURES) + "/FrmPersLimite.png", &why))
                 << why.toStdString();
             h.Click(f.BDetaliiInterval);
             // The panel slides by timer, so the harness clock is moved in steps of 20 until the
             // timer stops. The limit of 100 steps keeps a slide that does not end from hanging
             // the test.
             for (int i = 0; i < 100 && DBPers->DetailDATEObj->Timer()->Enabled(); ++i)
                 h.Advance(20);
             EXPECT_TRUE(f.PIntervalLimite->Enabled()) << "open: the intervals can be chosen";
             // Widened after the panel has opened, to check that the details and the intervals
             // follow the width of the title.
             f.SetWidth(f.Width() + 120);
             h.ProcessMessages();
             EXPECT_EQ(f.PDetaliiLimite->Width(), f.PTitluLimite->Width());
             EXPECT_EQ(f.PIntervalLimite->Width(), f.PTitluLimite->Width());
             EXPECT_GT(f.PLimite->Width(), 830);
             // The button stays against the right side: its right edge plus a gap of 8 gives the
             // panel's inner width.
             EXPECT_EQ(f.BAddVal->Left() + f.BAddVal->Width() + 8, f.PDetaliiLimite->ClientWidth());
         });
}

TEST_F(PersCard, WarehouseAndWorkplaceListsAreTheSessionsSubunits)
{
    // The default subunit is a global shared with other tests, so its value is kept here and put
    // back at the end.
    const int64_t implicita = g_SubunitateDefault;
    g_SubunitateDefault = 2;
    Card(97901,
         [&](TFrmPers &f)
         {
             const struct
             {
                 // With default 2, a session on subunit 0 or 1 falls back to 2, while a session on
                 // 3 keeps 3.
                 int64_t sesiune, doc;
             } cazuri[] = {{0, 2}, {1, 2}, {3, 3}};
             for (const auto &c : cazuri)
                 for (TQlvDBLookup *b : {f.bGest, f.bLocMunca})
                 {
                     SCOPED_TRACE(b->Name().toStdString() + " " + std::to_string(c.sesiune));
                     conn->VS.g_Subunitate = c.sesiune;
                     // A value that is in none of the cases, so a result left by the previous
                     // lookup cannot pass for a new one.
                     g_SubunitateDoc = -1;
                     ASSERT_TRUE(b->OnPrepareView);
                     QChar k(13);
                     TQlvDBDataConnection *s = b->Get_Source();
                     b->OnPrepareView(b, k, s);
                     EXPECT_EQ(g_SubunitateDoc, c.doc);
                     // The server has to hold the same subunit as the client's variable, since
                     // queries that call this function read it from there.
                     EXPECT_EQ(Val("SELECT quelvar_result FROM pkg_globals_getsubunitate_doc(NULL, NULL)"),
                               QString::number(c.doc));
                 }
             conn->VS.g_Subunitate = 0;
         });
    g_SubunitateDefault = implicita;
}
