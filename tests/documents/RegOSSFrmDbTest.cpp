// The OSS VAT regularisation window over the sandbox, headless: a currency already regularised in the quarter refused
// and cleared, the generation's list of what is missing in its order, the lines it generates at the rate, the subunit
// filter removed before a generation, the buttons by operation, the menu and the look of the window with a changed
// line; and the save asking again on the server, under a lock, whether another session took the currency.
#include "documents/RegOSSFrm.h"

#include "accounting/notes/NRegOSSDB.h"
#include "documents/DeschideDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvForms.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

// Drives the regularisation form and its save against a test database, with one fixture for each.
// The form tests share one data module, RegOSSDB, set to March 2024: Deschide leaves it in insert
// and puts a form over it, the test then changes fields or calls the form's handlers, and Mesaje
// collects the dialogs this raises. Generated lines are read back from RegOSS1, while IsModified
// is raised by a header change and lowered by a generation. The save tests leave the form out and
// call the server function from separate sessions, each with its own temporary header row.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Kept with its "#", because the server's error text carries it in that form; Afisat turns it into
// what the dialog shows.
const char *const MesajMoneda = "Moneda a fost deja folosita intr-o regularizare in acest trimestru!#Selectati alta moneda!";

// A message text as the dialog shows it: "#" breaks the line, a last one shows nothing.
std::string Afisat(const String &Caption, const char *Text)
{
    // Each "#" becomes a carriage return and those at the end are then dropped: "Alege
    // moneda.#Introdu curs.#" gives two lines and no empty third one.
    String t = String(Text).replace("#", "\r");
    while (t.endsWith("\r"))
        t.chop(1);
    // Joined with "|" in the same way as in Mesaje, so the two strings can be compared directly.
    return (Caption + "|" + t).toStdString();
}

class RegOSSFrmTest : public LunaLucru
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the lines below already use conn and g_AnLuna.
        LunaLucru::SetUp();
        // The working month is set in the client's g_AnLuna and again in the database session, so
        // that form and SQL agree on quarter 1 of 2024.
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        Exec("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 3)");
        conn->VS.g_Subunitate = 2;
        RegOSSDB = new TRegOSSDB(nullptr, conn);
        RegOSSDB->SetTag(108);
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        // Dialogs have to come up for Mesaje to catch and answer them; TearDown sets the flag back
        // to true.
        MsgDlgUnattended = false;
    }
    void TearDown() override
    {
        // The form goes before the module it works on, and the module lets go of the browse list
        // before it is deleted. The base TearDown comes last, once the switches are restored.
        form.reset();
        RegOSSDB->RegOSS->SetCurrentView(nullptr);
        delete RegOSSDB;
        RegOSSDB = nullptr;
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        LunaLucru::TearDown();
    }
    // A new regularisation as the module holds it in insert, with its currency and rate, and its window.
    void Deschide(const char *Moneda, const char *Curs)
    {
        // A form left from an earlier call is destroyed before the dataset under it is closed and
        // reopened, since a test may call this once per case.
        form.reset();
        list = std::make_unique<BrowseList>(conn, "SELECT codreg FROM regoss ORDER BY codreg", "PKG_REGOSS");
        RegOSSDB->RegOSS->Close();
        RegOSSDB->RegOSS->SetConnection(conn);
        RegOSSDB->RegOSS->SetCurrentView(list.get());
        RegOSSDB->RegOSS->Open();
        RegOSSDB->RegOSS->NetAppend();
        F("NRDOC")->SetAsString("1");
        F("DATADOC")->SetAsDateTime(EncodeDate(2024, 3, 31));
        // The text "NULL" leaves the field unset, which is a different input from "0"; the
        // generation test uses both.
        if (String(Moneda) != "NULL")
            F("CODMONEDA")->SetAsInteger(StrToInt(Moneda));
        if (String(Curs) != "NULL")
            F("CURS")->SetAsFloat(StrToFloat(Curs));
        form = std::make_unique<TRegOSSForm>(nullptr);
        // The show handler and the button state are run by hand, without showing the window; the
        // test that compares the picture calls Show itself.
        form->RegFormShow();
        form->UpdateRegButtons(nopAppend);
        // Lowered last, so that what a test finds in the flag comes from its own steps and not
        // from the filling above.
        RegOSSDB->IsModified = false;
    }
    // Queues one answer for each expected dialog before running Action, because a modal dialog
    // would otherwise hold Action up with nothing to close it. Each answer records "caption|text"
    // and presses OK, so the result is in order of appearance; an answer still waiting at the end
    // means that too few dialogs came.
    std::vector<String> Mesaje(int n, const std::function<void()> &Action)
    {
        std::vector<String> shown;
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    // The cast to a reference throws if another kind of form comes up, so its text
                    // is never read as a message.
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    shown.push_back(m.Caption() + "|" + m.MsgLAbel->Caption());
                    h.Click(m.BtnOk);
                });
        Action();
        EXPECT_EQ(h.PendingExpectations(), 0) << "fewer messages were shown";
        return shown;
    }
    // Output documents of the quarter carrying OSS VAT in lei at the rate 4.9, one per subunit given.
    void Facturi(std::initializer_list<int> Subunitati)
    {
        int i = 0;
        for (int s : Subunitati)
        {
            ++i;
            // The counter makes the code, the number and the day: the second document gets 88802,
            // '2' and 2024-02-02. The day has a fixed 0 in front, so the list can hold nine
            // entries at most; a subunit may be repeated.
            Exec(QString("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, moneda, curs, "
                         "valdoc, tvadoc, codtvaoss, proctvaoss, subunitatea, anulat) VALUES (%1, 1, '%2', "
                         "DATE '2024-02-0%2', 1, 2024, 2, 2, 4.9, 245, 49, 1, 20, %3, 0)")
                     .arg(88800 + i)
                     .arg(i)
                     .arg(s));
        }
    }
    TField *F(const char *Nume) { return RegOSSDB->RegOSS->FieldByName(Nume); }

    bool oldDesk_ = false;
    Harness h;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TRegOSSForm> form;
};

TEST_F(RegOSSFrmTest, ACurrencyAlreadyRegularisedInTheQuarterIsRefusedAndCleared)
{
    // another of this quarter in currency 2; quarter 2 and last year's quarter 1 in currency 3
    Exec("INSERT INTO regoss (codreg, trimestrul, an, luna, codmoneda) VALUES (51, 1, 2024, 3, 2), "
         "(52, 2, 2024, 6, 3), (53, 1, 2023, 3, 3)");
    // The currency stays empty at opening, so that the assignment in the next step is the one that
    // meets the check.
    Deschide("NULL", "5");
    // The refusal shows one message and then aborts the assignment with EAbort. The exception is
    // caught inside the action, so Mesaje can still return what was shown.
    std::vector<String> m = Mesaje(1, [&] { EXPECT_THROW(F("CODMONEDA")->SetAsInteger(2), EAbort); });
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].toStdString(), Afisat("Eroare", MesajMoneda));
    // A cleared currency reads as 0 in the field and in the lookup alike, so neither keeps the
    // refused 2.
    EXPECT_EQ(F("CODMONEDA")->AsInteger(), 0);
    EXPECT_EQ(form->BMoneda->KeyValue(), 0);
    EXPECT_FALSE(RegOSSDB->IsModified) << "a refused currency changes nothing";
    // another quarter's or another year's use does not count
    F("CODMONEDA")->SetAsInteger(3);
    // Currency 3 is used in quarter 2 of 2024 and in quarter 1 of 2023; a clash needs year and
    // quarter to match together, so it is accepted.
    EXPECT_EQ(F("CODMONEDA")->AsInteger(), 3);
    EXPECT_TRUE(RegOSSDB->IsModified);
}

TEST_F(RegOSSFrmTest, GenerationSaysWhatIsMissingInItsOrderAndGeneratesNothing)
{
    // The first case has all three missing at once and fixes their order, the others have one
    // each. Currency 0 counts as missing, just like an empty one.
    struct Caz
    {
        const char *Moneda, *Curs;
        bool FaraTrimestru;
        const char *Mesaj;
    } const cazuri[] = {{"NULL", "NULL", true, "Alege moneda.#Introdu curs.#Introdu trimestrul.#"},
                        {"0", "5", false, "Alege moneda.#"},
                        {"2", "NULL", false, "Introdu curs.#"},
                        {"2", "5", true, "Introdu trimestrul.#"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Mesaj);
        Deschide(c.Moneda, c.Curs);
        // Cleared after the opening, since the cases without this step show that a new record
        // already has its quarter.
        if (c.FaraTrimestru)
            F("TRIMESTRUL")->Clear();
        // A marker line put in before the generation: if the refused generation emptied the list,
        // the count below would be 0.
        Exec("INSERT INTO tmp_regoss1 (codregoss1, codreg) VALUES (-9, 0)");
        const std::vector<String> m = Mesaje(1, [&] { form->GenerareRegClick(); });
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].toStdString(), Afisat("Formular completat incorect!", c.Mesaj));
        EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_regoss1").toStdString(), "1") << "the lines stay";
        Exec("DELETE FROM tmp_regoss1");
    }
}

TEST_F(RegOSSFrmTest, GenerationListsTheQuartersDocumentsAtTheRateAndClearsTheSubunitFilter)
{
    // One document in the working subunit 2 and one in 3: both are listed, so the generation is
    // not limited to g_Subunitate.
    Facturi({2, 3});
    Deschide("2", "5");
    TDataSet *l = RegOSSDB->RegOSS1;
    form->GenerareRegClick();
    ASSERT_EQ(l->RecordCount(), 2);
    // For each document, 49 lei at 4.9 is 10 in the currency, 10 at the new rate 5 is 50 lei, and
    // 50 - 49 leaves a difference of 1.
    EXPECT_EQ(l->FieldByName("TVA")->AsString(), "10");
    EXPECT_EQ(l->FieldByName("TVALEI")->AsString(), "49");
    EXPECT_EQ(l->FieldByName("TVAREG")->AsString(), "50");
    EXPECT_EQ(l->FieldByName("DIFERENTA")->AsString(), "1");
    EXPECT_FALSE(RegOSSDB->IsModified);
    // The value and the handler are driven separately: the value is what the next generation has
    // to clear, the handler is what filters the lines.
    form->BSubunit->SetKeyValue(3);
    form->BSubunitComeback(3);
    ASSERT_EQ(l->RecordCount(), 1) << "the filter shows one subunit's lines";
    // A new rate no longer matches the lines already generated, and IsModified reports this until
    // the next generation lowers it.
    F("CURS")->SetAsFloat(5.1);
    EXPECT_TRUE(RegOSSDB->IsModified);
    form->GenerareRegClick();
    EXPECT_FALSE(l->Filtered()) << "the generation starts from all the lines";
    EXPECT_EQ(l->RecordCount(), 2);
    EXPECT_EQ(form->BSubunit->KeyValue(), 0);
    EXPECT_FALSE(RegOSSDB->IsModified);
    // clearing the choice shows all again
    form->BSubunitComeback(3);
    form->BSubunitComeback(0);
    EXPECT_EQ(l->RecordCount(), 2);
}

TEST_F(RegOSSFrmTest, GenerationIsOfferedOnlyInEditAndTheJournalOnlyInBrowse)
{
    Deschide("2", "5");
    // The operations alternate between entering and leaving edit, so the controls have to switch
    // back each time; nopNext after nopCancel checks that a move in browse leaves them as they
    // are.
    struct Caz
    {
        TQlvDBNavigatorOperation Op;
        bool Editare;
    } const cazuri[] = {{nopAppend, true}, {nopPost, false}, {nopEdit, true}, {nopCancel, false}, {nopNext, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(int(c.Op));
        form->NavRegAfterOperation(c.Op);
        EXPECT_EQ(form->BJurnal->Enabled(), !c.Editare);
        EXPECT_EQ(form->GenerareReg->Enabled(), c.Editare);
        EXPECT_EQ(form->BCurs->Enabled(), c.Editare);
        EXPECT_EQ(RegOSSDB->IsInEdit, c.Editare);
    }
}

TEST_F(RegOSSFrmTest, TheMenuOpensTheTableViewerOverTheModule)
{
    Deschide("2", "5");
    TMenuItem *m = form->PopupMaketa->Items();
    std::vector<String> texte;
    // Separators, captioned "-", are left out, so the comparison covers the texts and their order
    // but not the grouping.
    for (int i = 0; i < m->Count(); ++i)
        if (m->Items(i)->Caption() != "-")
            texte.push_back(m->Items(i)->Caption());
    EXPECT_EQ(texte, (std::vector<String>{"Constante  QUELVAR", "Mesagerie", "Tabele Quelvar"}));
    bool vizualizare = false;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // The pointer cast gives null for another form, so a wrong window ends as a failed
            // expectation and not as an exception; mrCancel then lets Click return.
            vizualizare = dynamic_cast<TFormViewTables *>(&f) != nullptr;
            f.SetModalResult(mrCancel);
        });
    form->abeleQuelvar1->Click();
    EXPECT_TRUE(vizualizare);
}

TEST_F(RegOSSFrmTest, TheWindowShowsItsHeaderAndPaintsAChangedLineRed)
{
    // Fixes the name of currency 2 whether or not its row exists, so the picture does not depend
    // on what the database already holds.
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (2, 'EUR', 'Euro') ON CONFLICT (codmoneda) DO "
         "UPDATE SET den_moneda = 'Euro'");
    Facturi({2, 2});
    Deschide("2", "5");
    form->GenerareRegClick();
    TDataSet *l = RegOSSDB->RegOSS1;
    ASSERT_EQ(l->RecordCount(), 2);
    // The last line is the changed one and the cursor goes back to the first, which keeps the
    // current row apart from the row to be painted red.
    l->Last();
    l->Edit();
    l->FieldByName("MODIFICARI")->SetAsInteger(1);
    l->Post();
    l->First();
    form->Show();
    // Run before the positions are read, as they depend on it. With a form 1000 wide and PCenter
    // 600 wide, PCenter has to start at 200, which is also where POpBloc has to end.
    form->QlvDBEditFormResize();
    h.ProcessMessages();
    EXPECT_EQ(form->RGTrimestru->ItemIndex(), 0) << "the quarter shows";
    EXPECT_EQ(form->PCenter->Left(), (form->Width() - form->PCenter->Width()) / 2);
    EXPECT_EQ(form->POpBloc->Left() + form->POpBloc->Width(), form->PCenter->Left());
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(form.get()), String(TESTS_FIXTURES) + "/RegOSSFrm.png", &why))
        << why.toStdString();
    form->Hide();
}

TEST_F(RegOSSFrmTest, TheRegistryOpensType108InThisWindow)
{
    Exec("INSERT INTO regoss (codreg, tipdoc, nrdoc, trimestrul, an, luna, codmoneda, curs) VALUES "
         "(71, 108, 'R71', 1, 2024, 3, 2, 5)");
    // An entry already held for type 108 is dropped first, so that the window seen below comes
    // from the registration on the next line.
    StergeRandEditForm(108);
    InregistreazaRegOSS();
    // no user logged on: every right, the window's own checks only
    const int64_t user = QLVDB_UserCode;
    QLVDB_UserCode = 0;
    String vazut;
    // The window opens modally, so the handler does the looking: it reads the number of the loaded
    // record, or the class name if another window came, and then closes it.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *w = dynamic_cast<TRegOSSForm *>(&f);
            vazut = w ? w->BaseDS->DataSet()->FieldByName("NRDOC")->AsString() : "other: " + f.ClassName();
            f.SetModalResult(mrCancel);
        });
    DeschideEditForm(nullptr, 71, 108);
    // Restored before the expectations, because the user code is global and later tests would
    // otherwise run with 0.
    QLVDB_UserCode = user;
    EXPECT_TRUE(shown.empty()) << shown.front().toStdString();
    EXPECT_EQ(vazut.toStdString(), "R71");
    StergeRandEditForm(108);
}

// Two sessions save regularisations of one quarter: the save asks the server again under a lock held until its
// transaction ends, so the second waits for the first and is then refused with the form's message.
class RegOSSSaveTest : public LunaLucru
{
protected:
    // Opens a further connection with temporary tables and a working month of its own, as a second
    // user would have; the header row that Antet writes is seen by that session alone.
    TQlvSQLConnection *Sesiune()
    {
        TQlvSQLConnection *c = NewConnection("DEMO", "admin");
        c->Open();
        c->ExecSQL("CALL create_qlv_temps()");
        c->ExecSQL("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 3)");
        return c;
    }
    // The session's header of a regularisation (code 0: new) of the quarter and currency, then its save.
    static void Antet(TQlvSQLConnection *c, int Cod, int Trimestru, int Moneda)
    {
        // The table holds one header at a time, so the row of an earlier call is removed first.
        c->ExecSQL("DELETE FROM tmp_regoss");
        c->ExecSQL(QString("INSERT INTO tmp_regoss (codreg, tipdoc, nrdoc, trimestrul, an, luna, codmoneda, curs) "
                           "VALUES (%1, 108, 'R', %2, 2024, 3, %3, 5)")
                       .arg(Cod)
                       .arg(Trimestru)
                       .arg(Moneda));
    }
    static void Salveaza(TQlvSQLConnection *c, int Cod)
    {
        // The first argument is a flag, 1 for a new record and 0 for an existing one, and not the
        // code itself; the record's data come from tmp_regoss.
        c->ExecSQL(QString("SELECT * FROM pkg_regoss_sp_postrecords(%1, 0)").arg(Cod == 0 ? 1 : 0));
    }
    static String Eroare(const std::function<void()> &Action)
    {
        // An empty result means that Action ended without an exception.
        try
        {
            Action();
        }
        catch (const Exception &e)
        {
            return e.Message();
        }
        return String();
    }
};

TEST_F(RegOSSSaveTest, TheSecondSaveOfAQuartersCurrencyWaitsForTheFirstAndIsRefused)
{
    TQlvSQLConnection *a = Sesiune(), *b = Sesiune();
    Antet(a, 0, 1, 2);
    Antet(b, 0, 1, 2);
    // The explicit transaction keeps the lock of a after its save returns; without it the save
    // would commit on its own and b would have nothing to wait for.
    a->ExecSQL("BEGIN");
    Salveaza(a, 0);
    // the first has not committed: the second may not pass before it knows
    b->ExecSQL("SET lock_timeout = '300ms'");
    // The wait has to end by itself: both sessions are driven from one thread, so a could not
    // commit while b blocks it.
    const String asteptare = Eroare([&] { Salveaza(b, 0); });
    EXPECT_FALSE(asteptare.isEmpty()) << "the second save passed while the first was open";
    // The error here has to be the lock timeout and not the refusal, since a may still roll back.
    EXPECT_FALSE(asteptare.contains("Moneda a fost deja folosita")) << asteptare.toStdString();
    a->ExecSQL("COMMIT");
    // A value of 0 switches the limit off. The header of b is still in place, as the failed save
    // undid only its own statement, so the same save can be tried again.
    b->ExecSQL("SET lock_timeout = 0");
    const String refuz = Eroare([&] { Salveaza(b, 0); });
    EXPECT_TRUE(refuz.contains(MesajMoneda)) << refuz.toStdString();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM regoss WHERE trimestrul = 1 AND codmoneda = 2").toStdString(), "1");
}

TEST_F(RegOSSSaveTest, TheSaveRefusesOnlyAnotherRegularisationOfTheYearsQuarterAndCurrency)
{
    struct Caz
    {
        const char *Nume;
        int Cod, Trimestru, Moneda;
        bool Refuzat;
    } const cazuri[] = {{"another, same quarter and currency", 0, 1, 2, true},
                        {"another currency", 0, 1, 3, false},
                        {"another quarter", 0, 2, 2, false},
                        {"the saved one itself, edited", 61, 1, 2, false}};
    // Row 61 is the one the cases are measured against; row 62 serves the check after the loop.
    Exec("INSERT INTO regoss (codreg, trimestrul, an, luna, codmoneda) VALUES (61, 1, 2024, 3, 2), "
         "(62, 1, 2023, 3, 4)");
    TQlvSQLConnection *b = Sesiune();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        // Each case is rolled back, so an accepted save leaves nothing for the next one to clash
        // with. PostgreSQL also rejects further statements after an error until the transaction is
        // ended.
        b->ExecSQL("BEGIN");
        Antet(b, c.Cod, c.Trimestru, c.Moneda);
        const String e = Eroare([&] { Salveaza(b, c.Cod); });
        EXPECT_EQ(e.contains(MesajMoneda), c.Refuzat) << e.toStdString();
        b->ExecSQL("ROLLBACK");
    }
    // last year's quarter 1 in currency 4 is no clash this year
    b->ExecSQL("BEGIN");
    Antet(b, 0, 1, 4);
    EXPECT_TRUE(Eroare([&] { Salveaza(b, 0); }).isEmpty());
    b->ExecSQL("ROLLBACK");
}
} // namespace
