// The personnel file against the sandbox: persons added and saved through their working tables the way the card
// does it, the save refusals, the deletion check, the views, the accessors, a sales agent's limits, and the
// privileged-access dialog with the approver passwords through the headless driver.
#include "nomenclatures/FrmPassPers.h"
#include "nomenclatures/NPersDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/PasswordFrm.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>
#include <vector>

// Exercises the personnel module end to end: a fixture opens one connection, points the program's
// globals at it and allocates DBPers, and the tests then edit through the master table and check
// the result with plain SQL. Message boxes are diverted into a shared list, so a refused save
// comes back as the text the user would have read. Constants have to be written before KConst is
// rebuilt, and answers to modal dialogs have to be queued before the action that opens them. Two
// derived fixtures add helpers for agent intervals and for the approver dialog.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
const TQlvDBModuleClass PersClass = &TDBPers::Make;

// Holds the environment the module expects from the running program: user, rights, working month,
// constants and a list that supplies the current person. The helpers go through T(), the master
// table of the global DBPers, so they work only between SetUp and TearDown.
class Personnel : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The user code and the test flag are process globals; the old values are kept so that
        // TearDown can put them back for tests that follow in the same run.
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        oldTest_ = Qlv_Testare;
        Qlv_Testare = true; // the approver list does not open by itself
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        // The user is set twice, on the connection object and in the server session, because
        // number reservations are later looked up on the server under userid 1.
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        GetDrepturiUser(1);
        // Replaces the message box with a recorder that answers 1, so a refusal neither blocks the
        // run nor loses its text. The lambda holds this, which is why TearDown has to clear the
        // hook.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        // The initial month, January 2023, differs from the working month, March 2024, so a test
        // can tell which of the two a new monthly record starts from.
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        // Gives new persons an accounting profile to pick up: code 101 starts in January 2020,
        // before the initial month, and is the value expected later in CODIOPERS.
        Exec("INSERT INTO iopers1 (codiopers1, codiopers, anstart, lunastart) VALUES (97801, 101, 2020, 1)");
        NouKConst();
        TQlvDBModule::AllocModule(DBPers, PersClass, conn);
        // The list plays the browse grid: its current row decides which person NetRefresh and the
        // deletion check work on.
        list = std::make_unique<BrowseList>(conn, "SELECT codpers FROM npers ORDER BY codpers", "PKG_NOMPERS");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The view belongs to the fixture, not to the module, so it is detached while the table
        // still exists.
        if (DBPers)
            T()->SetCurrentView(nullptr);
        // Releases until the global pointer is null, so a further allocation of the module made
        // during a test does not survive into the next one.
        while (DBPers)
            TQlvDBModule::ReleaseModule(DBPers);
        // The buffer of audit rows and LastMaster are globals too; left alone, an approver chosen
        // in one test would be preselected in another.
        NotifyModifTable_FREE();
        LastMaster = 0;
        // The global pointer is cleared before its owner k_ frees the object, so it does not point
        // at freed memory in between.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = oldUser_;
        Qlv_Testare = oldTest_;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Writes the constant to the database only; a test calls NouKConst() afterwards so that the
    // program works with the new value.
    void Constanta(int cod, const String &simbol, const String &valoare) { ScrieConstanta(conn, cod, simbol, valoare); }
    void NouKConst()
    {
        // KConst is null while the old object is destroyed and the new one built, since assigning
        // to k_ frees the object the global pointed at.
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    static TQlvDBMasterTable *T() { return DBPers->PersTable; }
    // Makes a quoted SQL literal and doubles inner quotes, so D'Or becomes 'D''Or'. The copy is
    // needed because replace() changes the string in place.
    static String Q(const String &s) { return "'" + String(s).replace("'", "''") + "'"; }

    // A new person typed in the card.
    void Nou(const String &nume, const String &prenume, const String &cnp = "1800101400019")
    {
        // The table stays open from one person to the next, so a test can call this repeatedly as
        // long as the previous person was saved or cancelled.
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("NUME")->SetAsString(nume);
        T()->FieldByName("PRENUME")->SetAsString(prenume);
        T()->FieldByName("CNP")->SetAsString(cnp);
    }
    // Saves; the last message of a refusal, empty when it was saved.
    String Salveaza()
    {
        // Emptied first so that the text returned belongs to this save. A successful save may
        // still leave warnings in shown, which a test can read afterwards.
        shown.clear();
        try
        {
            T()->NetPost();
        }
        catch (const EAbort &)
        {
            // A refused save leaves the table in edit, so the person is cancelled here and the
            // next Nou() starts clean. The text "abort" marks a refusal that showed no message.
            // Exceptions other than EAbort pass through and fail the test.
            T()->NetCancel();
            return shown.empty() ? String("abort") : shown.back();
        }
        return String();
    }
    // Takes the highest code in the table, so it means the person just saved only if no row with a
    // larger code was inserted by hand before the call.
    int64_t Ultimul() { return Val("SELECT max(codpers) FROM npers").toLongLong(); }
    // An existing person opened for edit.
    void Deschide(int64_t cod)
    {
        // Rows inserted or saved since the list was loaded are not in it yet, so it is reloaded
        // before the search. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        list->Reload();
        ASSERT_TRUE(list->Go(cod));
        if (!T()->Active())
            T()->Open();
        // Refresh comes before edit: it loads the person on which the list now stands, and only
        // then can that person be changed.
        T()->NetRefresh();
        T()->NetEdit();
    }
    // Runs a view's SQL on the server and returns one column as text, in row order. An SQL error
    // surfaces as an exception, which is what the callers' EXPECT_NO_THROW relies on.
    std::vector<String> Coloana(const String &sql, const char *camp)
    {
        String s = sql;
        // The filter placeholders are not valid SQL; replaced with nothing, they leave the view
        // unfiltered.
        for (const char *p : {"<where_filter>", "<and_filter>"})
            s.replace(p, "");
        s.replace("<admin>", "QLVADMIN");
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(s);
        q.Open();
        std::vector<String> r;
        for (q.First(); !q.Eof(); q.Next())
            r.push_back(q.FieldByName(camp)->AsString());
        return r;
    }
    // An approver with his password.
    void Aprobator(int64_t cod, const String &nume, const String &parola)
    {
        // The digest is made from the password followed by the person's code, for example
        // "cheie97812", so equal passwords give different digests. An empty password is stored as
        // NULL, which means the person is no approver at all.
        Exec("INSERT INTO npers (codpers, nume, prenume, marca, accmas) VALUES (" + IntToStr(cod) + ", " + Q(nume) +
             ", 'Ion', " + IntToStr(cod) + ", " + (parola.isEmpty() ? String("NULL") : Q(EncryptPassword(parola + IntToStr(cod)))) +
             ")");
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    std::unique_ptr<BrowseList> list;
    // Messages in the order they were shown; shown.back() is the latest. Tests that compare the
    // whole list clear it first.
    std::vector<String> shown;
    Harness h;

private:
    int64_t oldUser_ = 0;
    bool oldTest_ = false;
};
} // namespace

// ---- the person ------------------------------------------------------------------------------------------------

TEST_F(Personnel, NewPersonTakesAReservedNumberAndIsActiveUnlessTheFirmSaysOtherwise)
{
    // Makes 40 the highest number in use, so the new person should be offered 41.
    Exec("UPDATE npers SET marca = 40 WHERE codpers = 1");
    Nou("Pop", "Ana");
    EXPECT_EQ(T()->FieldByName("MARCA")->AsInteger(), 41);
    EXPECT_EQ(T()->FieldByName("ACTIV")->AsInteger(), 1);
    EXPECT_EQ(DBPers->NPers1->RecordCount(), 1) << "one monthly record comes with the person";
    EXPECT_EQ(DBPers->NPers1->FieldByName("CODIOPERS")->AsInteger(), 101);
    // another user adding a person meanwhile is handed the next number
    TQlvSQLConnection *alta = NewConnection();
    // A second connection asks as user 2 while 41 is reserved but not yet saved. Getting 42 proves
    // that the reservation is visible to other sessions before the person exists in npers.
    alta->Open();
    EXPECT_EQ(Scalar(alta, "SELECT quelvar_result FROM pkg_generare_coduri_get_next_marca_pers(NULL, 2)"), "42");
    ASSERT_EQ(Salveaza(), "");
    const String p = IntToStr(Ultimul());
    EXPECT_EQ(Val("SELECT marca || '/' || activ FROM npers WHERE codpers = " + p), "41/1");
    EXPECT_EQ(Val("SELECT anstart || '/' || lunastart || '/' || codiopers FROM npers1 WHERE codpers = " + p), "2023/1/101")
        << "the first monthly record starts at the firm's initial month";
    EXPECT_EQ(Val("SELECT count(*) FROM coduri_rezervate_part WHERE tip = 'MARCAPERS' AND userid = 1"), "0")
        << "the number saved is no longer reserved";

    struct Caz
    {
        // Only the value "1" makes new persons inactive; "2" is there to show that a non-zero
        // value is not enough.
        const char *valoare;
        int activ;
    } cazuri[] = {{"1", 0}, {"2", 1}, {"0", 1}};
    int cod = 97810;
    for (const Caz &c : cazuri)
    {
        // The constant is written again under the same code on each pass, so its three rows from
        // the previous pass are removed first. On the first pass there is nothing to delete.
        Exec("DELETE FROM constval WHERE codconstluna = 97810");
        Exec("DELETE FROM constluna WHERE codconstluna = 97810");
        Exec("DELETE FROM const1 WHERE codconst1 = 97810");
        Constanta(cod, "ImplicitPersInactiv", c.valoare);
        NouKConst();
        Nou("Pop", "Ion");
        EXPECT_EQ(T()->FieldByName("ACTIV")->AsInteger(), c.activ) << c.valoare;
        // Nothing is saved here; the default is read from the new record and the person is
        // dropped, so that the next pass can append again.
        T()->NetCancel();
    }
}

TEST_F(Personnel, SaveRefusesWithItsMessages)
{
    // Occupies number 555 for the duplicate case below.
    Exec("INSERT INTO npers (codpers, nume, prenume, marca) VALUES (97801, 'Alt', 'Om', 555)");
    struct Caz
    {
        const char *nume, *prenume, *cnp;
        // Runs after the card is filled and before the save, to spoil a value that the program
        // fills in by itself. An empty function means the typed names and code are enough to cause
        // the refusal.
        std::function<void()> pregatire;
        const char *mesaj;
    } cazuri[] = {
        {"", "Ana", "1800101400019", {}, "Introdu Nume !"},
        {"Pop", "", "1800101400019", {}, "Introdu Prenume !"},
        {"Pop", "Ana", "", {}, "Introdu CNP!"},
        {"Pop", "Ana", "1800101400019", [] { T()->FieldByName("MARCA")->SetAsInteger(0); }, "Introdu Marca!"},
        {"Pop", "Ana", "1800101400019", [] { T()->FieldByName("MARCA")->SetAsInteger(555); }, "Marca duplicat !!!"},
        {"Pop", "Ana", "1800101400019",
         [] {
             // The profile sits on the monthly detail record, not on the person, so that record
             // goes through its own edit and post before the person is saved.
             DBPers->NPers1->Edit();
             DBPers->NPers1->FieldByName("CODIOPERS")->SetAsInteger(0);
             DBPers->NPers1->Post();
         },
         "Introdu caracterizare contabila persoana"},
    };
    for (const Caz &c : cazuri)
    {
        Nou(c.nume, c.prenume, c.cnp);
        if (c.pregatire)
            c.pregatire();
        EXPECT_EQ(Salveaza(), c.mesaj) << c.mesaj;
    }
    // The cases use the surname Pop except the first, whose surname is empty, so a count of zero
    // shows that none of those refused saves left a row behind.
    EXPECT_EQ(Val("SELECT count(*) FROM npers WHERE nume = 'Pop'"), "0");
}

TEST_F(Personnel, OthersWithTheSameCodeAreToldAtMostTenAndTheSaveGoesOn)
{
    // Twelve persons, N00 to N11, share the code, two more than the message lists. The zero
    // padding keeps order by name and order by code the same.
    for (int i = 0; i < 12; ++i)
        Exec("INSERT INTO npers (codpers, nume, prenume, marca, cnp) VALUES (" + IntToStr(97820 + i) + ", 'N" +
             QString::number(i).rightJustified(2, '0') + "', 'P', " + IntToStr(97820 + i) + ", '1800101400019')");
    Nou("Pop", "Ana", "1800101400019");
    // The duplicate code is a warning and not a refusal: the save returns empty although a message
    // was recorded.
    EXPECT_EQ(Salveaza(), "");
    ASSERT_FALSE(shown.empty());
    // Builds "#N00 P#N01 P#" and so on up to "N09 P#"; the dots that follow in the expected text
    // stand for N10 and N11.
    String lista = "#";
    for (int i = 0; i < 10; ++i)
        lista += "N" + QString::number(i).rightJustified(2, '0') + " P#";
    EXPECT_EQ(shown.back(), "CNP multiplu in baza de date # Persoane cu acelasi CNP :# " + lista + "...");
    EXPECT_EQ(Val("SELECT count(*) FROM npers WHERE nume = 'Pop'"), "1");
}

TEST_F(Personnel, WithApprovedSavesAndNoApproverNobodyIsSaved)
{
    // With this constant set to 1 a save asks for an approver. The test adds none, so the save has
    // to stop before anything is written.
    Constanta(97811, "SavePersParolat", "1");
    NouKConst();
    Nou("Pop", "Ana");
    EXPECT_EQ(Salveaza(), "abort") << "abandoned without a message of its own";
    EXPECT_EQ(Val("SELECT count(*) FROM npers WHERE nume = 'Pop'"), "0");
    EXPECT_EQ(T()->CurrentView(), list.get()) << "the table's own view is back";
}

TEST_F(Personnel, ApprovedSaveWritesItsAuditRowWithThePerson)
{
    Constanta(97811, "SavePersParolat", "1");
    NouKConst();
    Aprobator(97812, "Sef", "cheie");
    Nou("Pop", "Ana");
    // Queued before the save because the dialog opens inside NetPost, and the call would not
    // return until it is answered.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            // The cast to a reference throws if some other form opens, so a wrong dialog cannot
            // pass unnoticed.
            auto &f = dynamic_cast<TFrmPassPers &>(m);
            // The approver is chosen by moving the lookup's data set and then calling the change
            // handler by hand, as moving the cursor alone does not make a choice.
            f.dcPers->DataSet()->First();
            f.bPersChange();
            f.oEdPassw1->SetText("cheie");
            h.Click(f.BOk);
        });
    EXPECT_EQ(Salveaza(), "");
    EXPECT_EQ(h.PendingExpectations(), 0);
    // Looked up by name and not with Ultimul(), since the approver was inserted with code 97812
    // and could be the larger one.
    const String p = Val("SELECT codpers FROM npers WHERE nume = 'Pop'");
    // The text in explic starts with a part ending in "]", which is cut off here so that the
    // comparison covers just the action. The codmaster column must hold the new person's own code.
    EXPECT_EQ(Val("SELECT persmodif || ' ' || tablename || ' ' || fieldname || ' ' || codmaster || ' ' || "
                  "substr(explic, strpos(explic, ']') + 1) FROM pass_modif"),
              "97812 NPERS MODIFY " + p + " Save-Pop Ana");
}

TEST_F(Personnel, DeletionIsRefusedForTheFirstKindOfUse)
{
    // Persons 97831 to 97835; the first four are each tied to one kind of document, and the fifth
    // to a row that must not count.
    for (int i = 1; i <= 5; ++i)
        Exec("INSERT INTO npers (codpers, nume, prenume, marca) VALUES (" + IntToStr(97830 + i) + ", 'P', 'X', " +
             IntToStr(97830 + i) + ")");
    Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca) VALUES (97831, 33, 97831)");
    Exec("INSERT INTO iesiri (codies, tipdoc, agent) VALUES (97833, 1, 97833)");
    // Both rows name a person's code in codpart, but the deletion check counts it only when
    // obiecttranz is 2. With 1, as for 97835, the same number does not refer to a person and
    // deletion stays allowed.
    Exec("INSERT INTO trezor1 (codtrezor1, codies, codpart, obiecttranz) VALUES (97832, 97833, 97832, 2), "
         "(97835, 97833, 97835, 1)");
    Exec("INSERT INTO inventar (codinventar, responsabil) VALUES (97834, 97834)");
    list->Reload();
    struct Caz
    {
        int64_t cod;
        const char *referinta;
    } cazuri[] = {{97831, "(Justificari avans decont)"},
                  {97832, "(Plati / Incasari pe angajat)"},
                  {97833, "(Agent pe facturi de iesire)"},
                  {97834, "(Responsabil pe inventar)"},
                  {97835, nullptr}};
    for (const Caz &c : cazuri)
    {
        ASSERT_TRUE(list->Go(c.cod));
        shown.clear();
        try
        {
            // Calls the check directly, so no person is deleted and the cases stay independent.
            // Getting past this call means deletion is allowed, which is right only for the case
            // with a null reference.
            T()->BeforeNetDelete(T());
            EXPECT_EQ(c.referinta, nullptr) << c.cod;
        }
        catch (const EAbort &)
        {
            ASSERT_NE(c.referinta, nullptr) << c.cod;
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), String("Persoana este implicata in tranzactii. Nu se poate sterge !!!##") + c.referinta);
        }
    }
}

TEST_F(Personnel, SavedPersonKeepsAddressCurriculumAndReadsBack)
{
    Nou("Pop", "Ana");
    // A new person already has an address record, so it is edited and not appended.
    DBPers->NAgenda->Edit();
    DBPers->NAgenda->FieldByName("TELEFON")->SetAsString("0722");
    DBPers->NAgenda->Post();
    for (const char *s : {"Liceu", "Facultate"})
    {
        // NR is not set here; the numbers 1 and 2 expected after the save come from the module.
        DBPers->NPersCvScol->Append();
        DBPers->NPersCvScol->FieldByName("SCOALA")->SetAsString(s);
        DBPers->NPersCvScol->Post();
    }
    ASSERT_EQ(Salveaza(), "");
    const String p = IntToStr(Ultimul());
    EXPECT_EQ(Val("SELECT a.telefon FROM nagenda a JOIN npers n ON n.agenda = a.codagenda WHERE n.codpers = " + p), "0722");
    EXPECT_EQ(Val("SELECT string_agg(nr || ':' || scoala, ' ' ORDER BY nr) FROM nperscvscol WHERE codpers = " + p),
              "1:Liceu 2:Facultate")
        << "rows numbered in order";
    // Opens the person again from the database, so the values checked next are those stored and
    // not those left in the working tables.
    Deschide(Ultimul());
    EXPECT_EQ(DBPers->NAgenda->FieldByName("TELEFON")->AsString(), "0722");
    EXPECT_EQ(DBPers->NPersCvScol->RecordCount(), 2);
    T()->NetCancel();
}

TEST_F(Personnel, AccessorsAnswerForUnknownAndZeroCodes)
{
    // Both persons are linked to user 1, but only 97842 is an agent. His working hours are NULL,
    // which the accessor has to return as 0.
    Exec("INSERT INTO npers (codpers, nume, prenume, marca, orepezi, agent, logonname) VALUES "
         "(97841, 'Pop', 'Ana', 97841, 6, 0, 1), (97842, 'Ion', 'Vasile', 97842, NULL, 1, 1)");
    // Unlinks person 1 from the user, so that the two rows above are the only candidates for
    // GetCodPersUser.
    Exec("UPDATE npers SET logonname = NULL WHERE codpers = 1");
    EXPECT_EQ(GetNumePrenumePers(0), "");
    EXPECT_EQ(GetNumePrenumePers(97841), "Pop Ana");
    EXPECT_EQ(GetNumePrenumePers(999999), "");
    EXPECT_EQ(GetOrePeZiPers(97841), 6);
    EXPECT_EQ(GetOrePeZiPers(97842), 0);
    EXPECT_EQ(GetOrePeZiPers(999999), 0);
    // The argument asks for the agent linked to the user: with true the answer moves from 97841 to
    // 97842.
    EXPECT_EQ(GetCodPersUser(false), 97841);
    EXPECT_EQ(GetCodPersUser(true), 97842);
    TQlvDBSQLTable q(nullptr);
    // For code 0 the function returns before it touches the query, which stays closed and without
    // text. For a real code it leaves the query open on the person.
    EXPECT_FALSE(GetInfoPers(0, &q));
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.SQL().Text().isEmpty());
    EXPECT_TRUE(GetInfoPers(97841, &q));
    EXPECT_EQ(q.FieldByName("NUME")->AsString(), "Pop");
}

TEST_F(Personnel, EveryViewRunsOnTheServerAndTheSmallLookupsFilter)
{
    // Views such as the agents' one also return the blank person with code 0, so the row must
    // exist; if it is already there the insert does nothing.
    Exec("INSERT INTO npers (codpers, nume, prenume, marca) VALUES (0, '', '', 0) ON CONFLICT DO NOTHING");
    // The rows differ in their flags: 97851 is an active agent, 97852 an inactive agent who is
    // also a delegate and has a password, and 97853 has NULL for activity, so each view should
    // pick a different set.
    Exec("INSERT INTO npers (codpers, nume, prenume, marca, activ, agent, delegat, accmas) VALUES "
         "(97851, 'Activ', 'Agent', 1, 1, 1, 0, NULL), (97852, 'Inactiv', 'Agent', 2, 0, 1, 1, 'x'), "
         "(97853, 'Fara', 'Flag', 3, NULL, 0, NULL, NULL)");
    TDBPers *m = DBPers;
    for (TQlvDBDataViewInfo *v : {m->ViewMare, m->ViewMic, m->ViewMic_Delegati, m->ViewMic_Agenti,
                                  m->ViewMic_Privilegiati, m->ViewMic_Mentenanta, m->ViewMic_Functii})
    {
        // The SQL depends on the module's current settings, so it is adapted before its text is
        // read.
        m->CustomizeSql(v);
        EXPECT_NO_THROW(Coloana(v->SQL()->Text(), "CODPERS")) << v->Name().toStdString();
        // The variant for a single person carries a key placeholder; it is run as well because it
        // is a separate text that could fail on its own.
        String k = v->SQLFilteredByPK()->Text();
        k.replace("<pk_code>", "97851");
        EXPECT_NO_THROW(Coloana(k, "CODPERS")) << v->Name().toStdString() << " by key";
    }
    // Keeps code 0 and the codes starting with 978, so persons already in the database do not
    // affect the expected lists.
    auto coduri = [&](TQlvDBDataViewInfo *v)
    {
        m->CustomizeSql(v);
        std::vector<String> r;
        for (const String &c : Coloana(v->SQL()->Text() + " ORDER BY 1", "CODPERS"))
            if (c == "0" || c.startsWith("978"))
                r.push_back(c);
        return r;
    };
    // 97852 is an agent too, but inactive, and is left out. The next two views do return him, so
    // delegates and approvers are not limited to active persons.
    EXPECT_EQ(coduri(m->ViewMic_Agenti), (std::vector<String>{"0", "97851"}));
    EXPECT_EQ(coduri(m->ViewMic_Delegati), (std::vector<String>{"97852"}));
    EXPECT_EQ(coduri(m->ViewMic_Privilegiati), (std::vector<String>{"97852"}));
    // Activi changes the SQL that CustomizeSql builds; coduri() calls it on each use, so the new
    // value takes effect at once.
    m->Activi = true;
    EXPECT_EQ(coduri(m->ViewMic), (std::vector<String>{"0", "97851", "97853"})) << "a person without the flag is active";
    m->Activi = false;
    EXPECT_EQ(coduri(m->ViewMic).size(), 4u);
    m->CustomizeSql(m->ViewMare);
    // The flag is NULL in the table, and the view has to return 1 for it, in line with the filter
    // checked above.
    EXPECT_EQ(Coloana(m->ViewMare->SQL()->Text() + " WHERE CODPERS = 97853", "ACTIV"), std::vector<String>{"1"});
}

// ---- a sales agent's limits --------------------------------------------------------------------------------------

class AgentLimits : public Personnel
{
public:
    // The helpers are public because the case tables below call them through an AgentLimits
    // pointer, which protected access would not allow from a derived test class.
    void NouAgent()
    {
        Nou("Agent", "Ana");
        T()->FieldByName("AGENT")->SetAsInteger(1);
    }
    // The day comes first and the year is fixed: Interval(1, 6) starts on 1 June 2024. Returns
    // false when the start is refused; clona also copies the limits of the current interval.
    bool Interval(int zi, int luna, bool clona = false)
    {
        return DBPers->AdaugaInterval(EncodeDate(2024, luna, zi), clona);
    }
    // Walks a clone of the intervals, so NAgenti1 keeps its current row, on which the visible
    // limits depend. The result reads like "01.01-29.02 01.03-open".
    String Intervale()
    {
        String r;
        TMemTable k;
        k.CloneCursor(*DBPers->NAgenti1, true);
        for (k.First(); !k.Eof(); k.Next())
            r += FormatDateTime("dd.mm", k.FieldByName("DATASTART")->AsDateTime()) + "-" +
                 (k.FieldByName("DATAEND")->IsNull() ? String("open")
                                                     : FormatDateTime("dd.mm", k.FieldByName("DATAEND")->AsDateTime())) +
                 " ";
        return r.trimmed();
    }
    // Does not set CODAGENT1: the module ties the new row to the current interval, so the position
    // in NAgenti1 decides where the value goes. The same holds for Procent below.
    void Valoare(int64_t moneda, double val)
    {
        DBPers->NAgentiVal->Append();
        DBPers->NAgentiVal->FieldByName("CODMONEDA")->SetAsLargeInt(moneda);
        DBPers->NAgentiVal->FieldByName("VALMAX")->SetAsFloat(val);
        DBPers->NAgentiVal->Post();
    }
    void Procent(int64_t art, int64_t part, double proc)
    {
        DBPers->NAgentiProc->Append();
        DBPers->NAgentiProc->FieldByName("CODOBIECT")->SetAsLargeInt(art);
        DBPers->NAgentiProc->FieldByName("CODPART")->SetAsLargeInt(part);
        DBPers->NAgentiProc->FieldByName("PROC")->SetAsFloat(proc);
        DBPers->NAgentiProc->Post();
    }
};

TEST_F(AgentLimits, IntervalsEndTheDayBeforeTheNextAndAnEqualStartIsRefused)
{
    NouAgent();
    EXPECT_EQ(DBPers->LabelInterval(), "?");
    EXPECT_TRUE(Interval(1, 6));
    EXPECT_TRUE(Interval(1, 1) == false) << "a start before the last one's";
    EXPECT_EQ(shown.back(), "Data start interval prea mica.");
    // The first interval is moved from June back to January, which leaves room to add March and
    // June after it.
    DBPers->NAgenti1->First();
    DBPers->NAgenti1->Edit();
    DBPers->NAgenti1->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 1, 1));
    DBPers->NAgenti1->Post();
    EXPECT_TRUE(Interval(1, 3));
    EXPECT_TRUE(Interval(1, 6));
    // Adding 1 March closes the January interval on 29 February, 2024 being a leap year; adding 1
    // June closes the March one on 31 May. The last interval has no end.
    EXPECT_EQ(Intervale(), "01.01-29.02 01.03-31.05 01.06-open");
    shown.clear();
    EXPECT_FALSE(Interval(1, 6)) << "a start equal to the last one's";
    EXPECT_EQ(shown, std::vector<String>{"Data start interval prea mica."});
    // A date of 0 stands for a date prompt that was cancelled; the count that follows shows that
    // no half-made row remains.
    EXPECT_FALSE(DBPers->AdaugaInterval(0, false)) << "a cancelled date removes the new interval";
    EXPECT_EQ(DBPers->NAgenti1->RecordCount(), 3);
    // An interval without an end gets the "Incepand cu" form, a closed one shows both dates.
    DBPers->NAgenti1->Last();
    EXPECT_EQ(DBPers->LabelInterval(), "Incepand cu 01.06.2024");
    DBPers->NAgenti1->First();
    EXPECT_EQ(DBPers->LabelInterval(), "01.01.2024 ... 29.02.2024");
    // a start changed in the grid moves the end of the interval before it
    DBPers->NAgenti1->Next();
    DBPers->NAgenti1->Edit();
    DBPers->NAgenti1->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 3, 15));
    DBPers->NAgenti1->Post();
    // Moving the second start from 1 to 15 March moves the first end from 29 February to 14 March;
    // the second interval's own end is not affected.
    EXPECT_EQ(Intervale(), "01.01-14.03 15.03-31.05 01.06-open");
}

TEST_F(AgentLimits, ANewIntervalCopiesTheLimitsOfTheOneItClones)
{
    NouAgent();
    ASSERT_TRUE(Interval(1, 1));
    // Remembers the key before the clone, because adding an interval makes the new one current.
    const int64_t primul = DBPers->NAgenti1->FieldByName("CODAGENT1")->AsLargeInt();
    for (int i = 1; i <= 3; ++i)
        Valoare(i, 100 * i);
    for (int i = 1; i <= 5; ++i)
        Procent(i, 10 + i, -i);
    ASSERT_TRUE(Interval(1, 3, true));
    const int64_t nou = DBPers->NAgenti1->FieldByName("CODAGENT1")->AsLargeInt();
    EXPECT_NE(nou, primul);
    // The limits are filtered by the current interval, so 3 and 5 are the copies alone; without
    // the filter the tables would hold 6 and 10 rows.
    EXPECT_EQ(DBPers->NAgentiVal->RecordCount(), 3);
    EXPECT_EQ(DBPers->NAgentiProc->RecordCount(), 5);
    for (DBPers->NAgentiProc->First(); !DBPers->NAgentiProc->Eof(); DBPers->NAgentiProc->Next())
        EXPECT_EQ(DBPers->NAgentiProc->FieldByName("CODAGENT1")->AsLargeInt(), nou);
    ASSERT_EQ(Salveaza(), "");
    const String p = IntToStr(Ultimul());
    // Two intervals with three values each give "2/6". The join also proves that saving replaced
    // the working keys in the values as well as in the intervals.
    EXPECT_EQ(Val("SELECT count(DISTINCT v.codagent1) || '/' || count(*) FROM nagentival v JOIN nagenti1 a ON "
                  "a.codagent1 = v.codagent1 WHERE a.codpers = " + p),
              "2/6")
        << "the values follow their intervals' new keys";
    // Five percentages in two intervals give 10. The class columns were not set by Procent, so the
    // condition also checks that they were filled in with 1.
    EXPECT_EQ(Val("SELECT count(*) FROM nagentiproc x JOIN nagenti1 a ON a.codagent1 = x.codagent1 "
                  "WHERE a.codpers = " + p + " AND x.clasaobiect = 1 AND x.clasapart = 1"),
              "10");
    // the person's limits go to two other persons
    Exec("INSERT INTO npers (codpers, nume, prenume, marca) VALUES (97861, 'A', 'B', 97861), (97862, 'C', 'D', 97862)");
    // PropagaLimite takes its target persons from this temporary table, so it is created and
    // filled on the module's own connection before the call.
    Exec("CALL create_qlv_temp('tmp_npers_manevra')");
    Exec("INSERT INTO tmp_npers_manevra (codpers, numeprenume) VALUES (97861, 'A B'), (97862, 'C D')");
    // The source is the person open in the module, so he is opened first. Cancelling afterwards
    // does not undo the copies, which are already on the server.
    Deschide(p.toLongLong());
    DBPers->PropagaLimite();
    T()->NetCancel();
    EXPECT_EQ(Val("SELECT string_agg(n::text, ',') FROM (SELECT count(*) n FROM nagentiproc WHERE codpers IN (97861, "
                  "97862) GROUP BY codpers) x"),
              "10,10");
    // Of the two copied intervals the first was closed when the second was added, so exactly one
    // has an end date.
    EXPECT_EQ(Val("SELECT count(*) FROM nagenti1 WHERE codpers = 97862 AND dataend IS NOT NULL"), "1");
}

TEST_F(AgentLimits, SaveCheckRefusesPercentagesFromZeroUpUndefinedClassesDuplicatesAndZeroValues)
{
    struct Caz
    {
        const char *nume;
        // Adds the limits to the person being entered; it runs after an interval exists, since a
        // limit needs one to belong to.
        std::function<void(AgentLimits *)> fill;
        const char *mesaj;
    } cazuri[] = {
        {"minus zece", [](AgentLimits *t) { t->Procent(1, 2, -10); t->Valoare(1, 5); }, ""},
        {"zero", [](AgentLimits *t) { t->Procent(1, 2, 0); }, "Procent agent mai mare ca 0 (zero) !``"},
        {"pozitiv", [](AgentLimits *t) { t->Procent(1, 2, 3); }, "Procent agent mai mare ca 0 (zero) !``"},
        {"clasa", [](AgentLimits *t) { t->Procent(0, 2, -3); }, "Clasa nedefinita !``"},
        {"dublaj", [](AgentLimits *t) { t->Procent(1, 2, -3); t->Procent(1, 2, -4); },
         "Dublaje la clasele de articole/parteneri !``"},
        {"valoare", [](AgentLimits *t) { t->Valoare(1, 0); }, "Valoare maxima agent 0 (zero) !``"},
        {"negativa", [](AgentLimits *t) { t->Valoare(1, -7); }, "Valoare maxima agent 0 (zero) !``"},
    };
    for (const Caz &c : cazuri)
    {
        NouAgent();
        ASSERT_TRUE(Interval(1, 1));
        c.fill(this);
        // An empty expected message means the save succeeds, as for -10. In the duplicate case the
        // pair of classes 1 and 2 is repeated with different percentages, so it is the pair that
        // must be unique. Values of 0 and -7 get the same refusal.
        EXPECT_EQ(Salveaza(), c.mesaj) << c.nume;
    }
    // a limit whose interval is gone is not checked
    NouAgent();
    ASSERT_TRUE(Interval(1, 1));
    DBPers->NAgentiVal->Append();
    // Overrides the key the module gave the row with one that matches no interval. The zero value
    // would otherwise stop the save.
    DBPers->NAgentiVal->FieldByName("CODAGENT1")->SetAsLargeInt(-999);
    DBPers->NAgentiVal->FieldByName("VALMAX")->SetAsFloat(0);
    DBPers->NAgentiVal->Post();
    EXPECT_EQ(Salveaza(), "");
}

TEST_F(AgentLimits, ACurrencyOncePerIntervalAndClearingTheAgentDropsEverything)
{
    NouAgent();
    ASSERT_TRUE(Interval(1, 1));
    Valoare(7, 10);
    // The second argument leaves the current row out of the search, so a row can keep its currency
    // while it is being edited.
    EXPECT_TRUE(DBPers->MonedaInInterval(7, false));
    EXPECT_FALSE(DBPers->MonedaInInterval(7, true)) << "the row itself when it is being replaced";
    // The new interval becomes current and has no values yet, so currency 7 is free again although
    // January uses it.
    ASSERT_TRUE(Interval(1, 2));
    EXPECT_FALSE(DBPers->MonedaInInterval(7, false)) << "another interval may have it";
    Valoare(7, 20);
    Procent(1, 2, -5);
    DBPers->ClearDateAgenti();
    EXPECT_TRUE(DBPers->NAgenti1->IsEmpty());
    // With the filter on, IsEmpty would speak for the current interval alone; it is switched off
    // to show that rows of both intervals are gone.
    DBPers->NAgentiVal->SetFiltered(false);
    DBPers->NAgentiProc->SetFiltered(false);
    EXPECT_TRUE(DBPers->NAgentiVal->IsEmpty());
    EXPECT_TRUE(DBPers->NAgentiProc->IsEmpty());
    T()->FieldByName("AGENT")->SetAsInteger(0);
    EXPECT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT count(*) FROM nagenti1 WHERE codpers = " + IntToStr(Ultimul())), "0");
}

// ---- privileged access ---------------------------------------------------------------------------------------------

class PrivilegedAccess : public Personnel
{
protected:
    void TearDown() override
    {
        // The dialog is deleted before the base class releases the module and the rest of the
        // environment. Deleting a null pointer is harmless when no dialog was made.
        delete FrmPassPers;
        FrmPassPers = nullptr;
        Personnel::TearDown();
    }
    TFrmPassPers *Dialog()
    {
        // The previous dialog is destroyed, so a pointer returned earlier is no longer valid. What
        // must outlive a dialog, such as the last approver, is kept in LastMaster.
        delete FrmPassPers;
        FrmPassPers = new TFrmPassPers(nullptr);
        return FrmPassPers;
    }
    // Picks the approver cod in the lookup.
    void Alege(TFrmPassPers *f, int64_t cod)
    {
        // Fails if the person is not in the approver list. The handler is then called by hand,
        // because it is what takes over the person and may refuse him.
        ASSERT_TRUE(f->dcPers->DataSet()->Locate("CODPERS", Variant(static_cast<long long>(cod)), {}));
        f->bPersChange();
    }
};

TEST_F(PrivilegedAccess, NoApproverMeansNoDialog)
{
    EXPECT_FALSE(Dialog()->ExistaPrivilegiati("IESIRI", "PU", "1", "2", "x", true));
    EXPECT_FALSE(Dialog()->ExistaPrivilegiati("", "", "", "", "", false));
}

TEST_F(PrivilegedAccess, PasswordIsCheckedForTheApproverChosenAndRemembered)
{
    // Two approvers with the same password: the digests are made from "secret12" and "secret13",
    // so one cannot be used for the other.
    Aprobator(12, "Popa", "secret");
    Aprobator(13, "Radu", "secret");
    Aprobator(14, "Fara", "");
    // Aprobator() stores NULL for an empty password; the empty string set here is a different
    // state, in which the person is listed but cannot be chosen.
    Exec("UPDATE npers SET accmas = '' WHERE codpers = 14");
    EXPECT_NE(Val("SELECT accmas FROM npers WHERE codpers = 12"), Val("SELECT accmas FROM npers WHERE codpers = 13"))
        << "the digest covers the person";
    TFrmPassPers *f = Dialog();
    ASSERT_TRUE(f->ExistaPrivilegiati("NPERS", "MODIFY", "a", "b", "Actiune", true));
    EXPECT_EQ(f->bPers->Text(), "???");
    h.ExpectModal(
        [&](TCustomForm &)
        {
            // Three attempts in one dialog: nobody chosen, then the wrong password for 13, then
            // the right one for 12. The first two each leave one message and the dialog stays
            // open; the third closes it with mrOk.
            shown.clear();
            h.Click(f->BOk);
            Alege(f, 13);
            EXPECT_EQ(f->bPers->Text(), "Radu Ion");
            f->oEdPassw1->SetText("altceva");
            h.Click(f->BOk);
            Alege(f, 12);
            f->oEdPassw1->SetText("secret");
            h.Click(f->BOk);
        });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(shown, (std::vector<String>{"Introdu parola", "Parola gresita"}));
    EXPECT_EQ(f->CodPers, 12);
    EXPECT_EQ(LastMaster, 12);
    // the next request starts at the approver of the last one
    f = Dialog();
    ASSERT_TRUE(f->ExistaPrivilegiati("NPERS", "MODIFY", "", "", "", false));
    EXPECT_EQ(f->bPers->Text(), "Popa Ion");
    EXPECT_EQ(f->bPers->KeyValue(), 12);
    // a person with an empty password cannot be chosen
    shown.clear();
    Alege(f, 14);
    EXPECT_EQ(shown, std::vector<String>{"Acces interzis la aceasta optiune !"});
    EXPECT_EQ(f->bPers->Text(), "???");
    // once his password is gone he is forgotten
    Exec("UPDATE npers SET accmas = NULL WHERE codpers = 12");
    f = Dialog();
    EXPECT_TRUE(f->ExistaPrivilegiati("NPERS", "MODIFY", "", "", "", false));
    EXPECT_EQ(f->bPers->Text(), "???");
    EXPECT_EQ(LastMaster, 0);
}

TEST_F(PrivilegedAccess, TheAuditRowWaitsForTheSaveOfItsTableAndCancelWritesNothing)
{
    Aprobator(12, "Popa", "secret");
    TFrmPassPers *f = Dialog();
    ASSERT_TRUE(f->ExistaPrivilegiati("IESIRI", "PU", "10", "8", "Pret", true));
    h.ExpectModal([&](TCustomForm &) { h.Click(f->BCancel); });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(f->CodPers, 0);
    // The buffer may not have been created at all or may be empty; both mean that nothing waits to
    // be written.
    EXPECT_TRUE(!NotifyModifTable || NotifyModifTable->IsEmpty()) << "nothing buffered on cancel";
    f = Dialog();
    ASSERT_TRUE(f->ExistaPrivilegiati("IESIRI", "PU", "10", "8", "Pret", true));
    h.ExpectModal(
        [&](TCustomForm &)
        {
            Alege(f, 12);
            f->oEdPassw1->SetText("secret");
            h.Click(f->BOk);
        });
    ASSERT_EQ(f->ShowModal(), mrOk);
    // Adds a second audit row for the same approval with another text, so the save below has two
    // rows to write.
    f->NotifyModify("Alt text");
    // Rows are matched by table: those requested for IESIRI wait for the post of TMP_IESIRI, which
    // also supplies 77 as the codmaster they lacked until then.
    NotifyModifTable_POST("TMP_COMANDA", 5);
    EXPECT_EQ(Val("SELECT count(*) FROM pass_modif"), "0") << "another table's save leaves it waiting";
    NotifyModifTable_POST("TMP_IESIRI", 77);
    EXPECT_EQ(Val("SELECT string_agg(fieldname || ' ' || oldvalue || ' ' || newvalue || ' ' || codmaster || ' ' || "
                  "substr(explic, strpos(explic, ']') + 1), '; ' ORDER BY explic) FROM pass_modif"),
              "PU 10 8 77 Alt text; PU 10 8 77 Pret");
}

TEST_F(PrivilegedAccess, SettingThePasswordNeedsAMasterAndTheOldPassword)
{
    // Only the first person is linked to a user; the second is there for the refusal of a person
    // without one.
    Exec("INSERT INTO npers (codpers, nume, prenume, marca, logonname) VALUES (97871, 'Pop', 'Ana', 97871, 1), "
         "(97872, 'Fara', 'User', 97872, NULL)");
    const bool master = g_IsMaster;
    // Runs one password change with the given answers, one for each dialog expected, and returns
    // the stored digest, or "-" when there is none. The check on pending expectations catches a
    // dialog that should have opened and did not.
    auto parola = [&](int64_t cod, std::vector<std::function<void(TFrmPassword &)>> raspunsuri)
    {
        // Makes the person current and then leaves edit, as the password is set on a person who is
        // not being edited.
        Deschide(cod);
        T()->NetCancel();
        for (auto &r : raspunsuri)
            h.ExpectModal([r](TCustomForm &m) { r(dynamic_cast<TFrmPassword &>(m)); });
        shown.clear();
        SeteazaParolaPrivilegii(T(), "Utilizator");
        EXPECT_EQ(h.PendingExpectations(), 0);
        return Val("SELECT COALESCE(accmas, '-') FROM npers WHERE codpers = " + IntToStr(cod));
    };
    auto tasteaza = [this](const char *p, const char *titlu)
    {
        // The text and title are captured by value, since the parameters of the outer call are
        // gone by the time the dialog runs this.
        return [this, p, titlu](TFrmPassword &f)
        {
            EXPECT_TRUE(f.Caption().startsWith(titlu)) << f.Caption().toStdString();
            f.oEdPassw1->SetText(p);
            // The second box is filled only when it is shown, so the same answer serves both the
            // old and the new password prompts.
            if (f.P2->Visible())
                f.oEdPassw2->SetText(p);
            h.Click(f.oBtOk);
        };
    };
    g_IsMaster = false;
    EXPECT_EQ(parola(97871, {}), "-");
    EXPECT_EQ(shown, std::vector<String>{"Acces interzis la aceasta optiune !"});
    g_IsMaster = true;
    EXPECT_EQ(parola(97872, {}), "-");
    EXPECT_EQ(shown, std::vector<String>{"Utilizator nul!"});
    // Without a stored password the old one is not asked for, so a single answer is enough.
    EXPECT_EQ(parola(97871, {tasteaza("unu", "Parola noua")}), EncryptPassword("unu97871"));
    // After a wrong old password no second dialog opens, and the stored digest stays as it was.
    EXPECT_EQ(parola(97871, {tasteaza("gresit", "Parola veche")}), EncryptPassword("unu97871"));
    EXPECT_EQ(shown, std::vector<String>{"Ramane activa parola veche"});
    EXPECT_EQ(parola(97871, {tasteaza("unu", "Parola veche"), tasteaza("doi", "Parola noua")}),
              EncryptPassword("doi97871"));
    EXPECT_EQ(parola(97871, {[this](TFrmPassword &f) { h.Click(f.QlvTouchButton1); }}), "-")
        << "the delete button removes it without the old one";
    // The master flag is a global that the base TearDown does not restore, so the test puts it
    // back itself.
    g_IsMaster = master;
}
