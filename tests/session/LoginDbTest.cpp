// Over the sandbox: a user logs on through the dialog, the refusals of the account checks, the lock, the
// subunit of a new document, the firm's availability, the working month's list and steps, the journal-rebuild
// wait between two sessions and the administrator's messages.
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/JurnalOk.h"
#include "session/LoginFrm.h"
#include "session/MesajePrimite.h"
#include "session/QlvMainTest.h"
#include "session/cContCon.h"
#include "agent/Sincronizari.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/SelFromGrid.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ActnMenus.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace
{
using platform::testing::Harness;

// Shared ground for the tests below. SetUp publishes three connections, the month object and the
// log through the program's globals, and TearDown takes them back, so a new test must add both
// halves for any global it changes. Windows that wait for an answer are handled by expectations: a
// test queues them in the order the windows will open, then makes the call that opens them.
class LoginTests : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The dialog remembers the last user in the program folder's Defaults.Ini: each test process has its
        // own folder, so tests running side by side do not see each other's log-ons.
        oldProgramFolder = ProgramFolder();
        // The old folder is saved before this check because TearDown also runs after a fatal
        // failure in SetUp and puts that folder back.
        ASSERT_TRUE(programFolder.isValid());
        platform::SetProgramFolder(programFolder.path() + "/");
        // A Romanian workstation: its separators pass the log-on's regional check.
        const char *o = std::getenv("LC_ALL");
        // The value is copied into a string before setenv, which may overwrite the text getenv
        // points to. A variable that was not set is kept as an empty string, and TearDown reads
        // empty as "remove LC_ALL again".
        oldLcAll = o ? o : "";
        setenv("LC_ALL", "ro_RO.utf8", 1);
        InitTextModules();
        // The modules are created on Application, which outlives a single test, so a second test
        // in the same process must find them instead of creating them again.
        if (!FindTextModule("Ml0"))
            CreateMainTextModules(Application);
        ConstGlobalsInitialization();
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // The tests read the text of the message boxes and answer them as windows, so the boxes
        // have to open. The earlier setting was saved just before and returns in TearDown.
        MsgDlgUnattended = false;
        oldModule = ModuleID;
        // Module 1 refuses a firm of the retail type and module 2 refuses one that is not, so this
        // value decides which firms a test can enter. A test may change it freely, since TearDown
        // restores the old one.
        ModuleID = 1;
        // The three connections start on the administration schema under the application account.
        main = NewConnection("QLVADMIN", "qlvapp");
        aux = NewConnection("QLVADMIN", "qlvapp");
        task = NewConnection("QLVADMIN", "qlvapp");
        Qlv32_MainSQLConnection = main;
        Qlv32_AuxSQLConnection = aux;
        Qlv32_TaskSQLConnection = task;
        g_AnLuna = new TAnLunaObj;
        log = std::make_unique<TQlvLogClass>(main);
        // A plain alias of the object that the unique_ptr owns. TearDown clears it before it
        // resets the owner, so the global does not point at a destroyed log.
        QlvLog = log.get();
        // Both flags are process-wide. They are cleared here and again in TearDown, so a test that
        // ends while logged on, as the session tests do, leaves nothing for the next one.
        QuelvarConnected = false;
        ReconnectSameUser = false;
    }
    void TearDown() override
    {
        platform::SetProgramFolder(oldProgramFolder);
        QlvLog = nullptr;
        log.reset();
        QuelvarConnected = false;
        ReconnectSameUser = false;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        Qlv32_AuxSQLConnection = nullptr;
        Qlv32_TaskSQLConnection = nullptr;
        ModuleID = oldModule;
        MsgDlgUnattended = oldUnattended;
        if (oldLcAll.empty())
            unsetenv("LC_ALL");
        else
            setenv("LC_ALL", oldLcAll.c_str(), 1);
        // The base class comes down last, in the reverse of SetUp, after the log and the month
        // object built on top of it are gone.
        DataFixture::TearDown();
    }

    // Changes the central database from outside the sessions under test. The text may hold several
    // statements separated by semicolons.
    void Superuser(const String &sql)
    {
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql.toStdString());
    }
    // Reads the database through a separate connection, opened at the first call and reused for
    // the rest of the test. The answer therefore does not depend on the account, transaction or
    // log-on state of the three program connections, which matters after a log-off. The value
    // comes back as text, so counts are compared with strings such as "0".
    String Admin(const String &sql)
    {
        if (!adminConn)
        {
            adminConn = NewConnection("DEMO", "admin");
            adminConn->Open();
        }
        return Scalar(adminConn, sql);
    }

    struct Mesaj
    {
        String text, title;
    };
    // The next message box is answered with the button given (OK by default).
    void ExpectMessage(std::vector<Mesaj> &into, TModalResult answer = mrOk)
    {
        // The handler runs later, when the box opens, so the vector is held by reference and must
        // outlive the call under test. OK goes through the real button, while another answer such
        // as mrNo or mrYes is set directly as the modal result.
        h.ExpectModal(
            [&into, answer, this](TCustomForm &form)
            {
                // A cast to a reference throws when another kind of window opens, so a wrong order
                // of windows shows up here instead of reading foreign fields.
                auto &f = dynamic_cast<TMessageForm &>(form);
                into.push_back({f.MsgLAbel->Caption(), f.Titlu->Caption()});
                if (answer == mrOk)
                    h.Click(f.BtnOk);
                else
                    f.SetModalResult(answer);
            });
    }
    // The log-on dialog is answered with the user and password (checked when the answer returns).
    void ExpectLogin(const String &user, const String &parola)
    {
        // The name and password are captured by value because this function has returned long
        // before the dialog opens. Pressing OK may open message boxes, whose expectations must be
        // queued after this one.
        h.ExpectModal(
            [=, this](TCustomForm &form)
            {
                auto &f = dynamic_cast<TFrmLogin &>(form);
                // the dialog's activation and focus settle first, whatever the machine's load
                h.ProcessMessages();
                f.oUsers->SetText(user);
                f.oPassw->SetText(parola);
                h.Click(f.oOk);
            });
    }
    // The dialog that refused to close comes back: it is cancelled.
    void ExpectStillOpen(bool &staysOpen)
    {
        // Queued last, after the log-on and its messages, because it answers the same dialog when
        // it is shown again. The caller's flag starts as false and turns true only if the dialog
        // returns with BlocClose set. Cancelling is what lets the blocked UserLogOn return false.
        h.ExpectModal(
            [&staysOpen](TCustomForm &form)
            {
                auto &f = dynamic_cast<TFrmLogin &>(form);
                staysOpen = f.BlocClose;
                f.SetModalResult(mrCancel);
            });
    }

    // The window as drawn, against its stored picture.
    void Picture(TControl *c, const char *name)
    {
        // Pending paint and layout work is done before the grab, otherwise the picture could catch
        // a half-drawn window.
        h.ProcessMessages();
        String msg;
        EXPECT_TRUE(h.MatchGolden(h.Grab(c), String(TESTS_FIXTURES) + "/" + name, &msg)) << msg.toStdString();
    }

    // The fixture does not delete these connections itself. adminConn stays null until the first
    // call of Admin, and as each test gets a fresh fixture object, it is opened at most once per
    // test.
    TQlvSQLConnection *main = nullptr, *aux = nullptr, *task = nullptr, *adminConn = nullptr;
    std::unique_ptr<TQlvLogClass> log;
    QTemporaryDir programFolder;
    String oldProgramFolder;
    Harness h;
    bool oldUnattended = false;
    int32_t oldModule = 0;
    std::string oldLcAll;
};

// Reads one value of the server session behind the given connection. These functions take two
// arguments that are left NULL and give their answer in the column quelvar_result. The same call
// on two connections may differ, because each holds its own session values, and a value not yet
// set reads as an empty string.
String ServerValue(TQlvSQLConnection *c, const String &fn)
{
    return c->ExecSQLScalar("SELECT quelvar_result FROM " + fn + "(NULL, NULL)").AsString();
}

TEST_F(LoginTests, ADemoUserLogsOnThroughTheDialogIntoItsDefaultFirm)
{
    // Done before the log-on because the identity checked further down is taken from the firm row
    // while logging on.
    Superuser("UPDATE qlvadmin.firma SET codpostal = '1234' WHERE codfirma = 1");
    ExpectLogin("ANA", "ana");
    ASSERT_TRUE(log->UserLogOn(false));
    EXPECT_EQ(h.PendingExpectations(), 0) << "no message on the way";
    for (TQlvSQLConnection *c : {main, aux, task})
        EXPECT_EQ(c->Params().Values("User_Name"), "ana") << "the user's own account, lower case";
    EXPECT_TRUE(aux->Connected());
    EXPECT_EQ(main->Admin(), "DEMO");
    EXPECT_EQ(task->Admin(), "DEMO");
    // The same firm appears under three keys here: DEMO is its schema, DEMO SRL its displayed name
    // and 1 its code.
    EXPECT_EQ(log->FirmaLucru(), "DEMO SRL");
    EXPECT_EQ(g_FirmaCurenta(), 1);
    EXPECT_EQ(g_UserID(), 2);
    EXPECT_EQ(QLVDB_UserCode, 2);
    EXPECT_EQ(g_Subunitate(), 2) << "ana's restriction row";
    EXPECT_TRUE(QuelvarConnected);
    // The server session knows the same user, firm, subunit and month.
    EXPECT_EQ(ServerValue(main, "pkg_globals_getuserid"), "2");
    EXPECT_EQ(ServerValue(main, "pkg_globals_getusername"), "ana");
    EXPECT_EQ(ServerValue(main, "pkg_globals_getfirmaname"), "DEMO");
    EXPECT_EQ(ServerValue(main, "pkg_globals_getsubunitate"), "2");
    EXPECT_EQ(ServerValue(main, "pkg_globals_getanlucru"), IntToStr(g_AnLuna->Lucru().An));
    EXPECT_EQ(ServerValue(main, "pkg_globals_getlunalucru"), IntToStr(g_AnLuna->Lucru().Luna));
    EXPECT_TRUE(g_AnLuna->Lucru().IsSet());
    // Identity from the firm row: a four-digit postal code gets two leading zeros.
    EXPECT_EQ(main->VS.SysCodPostal, "001234");
    EXPECT_TRUE(main->VS.SysAdresa.endsWith(" CP.001234")) << main->VS.SysAdresa.toStdString();
    EXPECT_EQ(main->VS.SysCodFiscal, "RO12345674");
    EXPECT_EQ(main->VS.SysJudet, "B");
    EXPECT_EQ(main->VS.SysAdmin, "POPESCU MARIA");
    // A missing table would make the query fail, so "0" proves that it exists and is empty.
    // Temporary tables belong to one server session in PostgreSQL, which is why main and task are
    // each checked for their own.
    EXPECT_EQ(Scalar(main, "SELECT count(*) FROM pg_temp.tmp_utilizator"), "0") << "working tables exist";
    EXPECT_EQ(Scalar(task, "SELECT count(*) FROM pg_temp.tmp_nagenti1"), "0") << "the task connection's too";
    // Logging off ends the registered session once.
    log->UserLogOff();
    EXPECT_FALSE(QuelvarConnected);
    // Counting the rows that are still registered gives a plain "0", where selecting the cleared
    // column itself would give NULL.
    EXPECT_EQ(Admin("SELECT count(*) FROM qlvadmin.utilizator WHERE codutilizator = 2 AND firmaactiva IS NOT NULL"),
              "0");
}

TEST_F(LoginTests, AutomaticLogOnAsksNothing)
{
    // The second argument is the password and the third the user name, the reverse of ExpectLogin.
    // The refused call further down shows it: there the wrong password comes first and the valid
    // user second.
    EXPECT_TRUE(log->UserLogOn(false, "ana", "ANA"));
    EXPECT_EQ(g_UserID(), 2);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // No expectation was queued in this test so far, so the history of opened windows is what
    // proves that the log-on stayed silent.
    EXPECT_TRUE(h.ModalHistory().empty()) << "no window waited for an answer";
    EXPECT_EQ(FrmLogin, nullptr);
    log->UserLogOff();
    // A refused automatic log-on ends without a session.
    std::vector<Mesaj> shown;
    ExpectMessage(shown);
    EXPECT_FALSE(log->UserLogOn(false, "gresita", "ana"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Nume user sau parola eronata !");
    EXPECT_FALSE(QuelvarConnected);
}

TEST_F(LoginTests, LogOnReleasesTheLocksTheUserLeftIncludingTheArticleCodes)
{
    // User 2 is ana and user 3 somebody else. The codes start above 9100, 9200 and 9300 so that
    // the checks can filter out rows that were there before; of 9101, 9102 and 9103 only 9102
    // should be left.
    Superuser("INSERT INTO demo.codextartlock (codextern, userid) VALUES (9101, 2), (9102, 3), (9103, NULL)");
    Superuser("INSERT INTO demo.codintartlock (codintern, userid) VALUES (9201, 2), (9202, 3)");
    Superuser("INSERT INTO demo.doclock (codcarnet, userid) VALUES (9301, 2), (9302, 3)");
    EXPECT_TRUE(log->UserLogOn(false, "ana", "ANA"));
    ASSERT_EQ(g_UserID(), 2);
    EXPECT_EQ(Admin("SELECT string_agg(codextern::text, ' ' ORDER BY codextern) FROM demo.codextartlock "
                    "WHERE codextern > 9100"),
              "9102")
        << "ana's code and the one without a user go, another user's stays";
    EXPECT_EQ(Admin("SELECT string_agg(codintern::text, ' ') FROM demo.codintartlock WHERE codintern > 9200"), "9202");
    EXPECT_EQ(Admin("SELECT string_agg(codcarnet::text, ' ') FROM demo.doclock WHERE codcarnet > 9300"), "9302");
    log->UserLogOff();
}

TEST_F(LoginTests, ACancelledLogOnRegistersNoSession)
{
    // User 1 is marked as registered in firm 1 by hand, as if logged on elsewhere. The log-off
    // after the cancelled dialog would show its mistake by emptying this field.
    Superuser("UPDATE qlvadmin.utilizator SET firmaactiva = 1 WHERE codutilizator = 1");
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    EXPECT_FALSE(log->UserLogOn(false));
    EXPECT_FALSE(QuelvarConnected);
    // A later log-off has nothing to end: another user's registration is left alone.
    log->UserLogOff();
    EXPECT_EQ(Admin("SELECT firmaactiva FROM qlvadmin.utilizator WHERE codutilizator = 1"), "1");
}

TEST_F(LoginTests, PictureOfTheDialog)
{
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmLogin &>(form);
            EXPECT_TRUE(f.oUsers->Items()->IndexOf("ANA") >= 0) << "the active users are offered";
            // IndexOf gives a negative number for an absent name, so this says that the inactive
            // user is missing from the list.
            EXPECT_LT(f.oUsers->Items()->IndexOf("INACTIV"), 0);
            EXPECT_TRUE(f.FQlvVersion1->Caption().endsWith(":( 23.091/1 64bit"));
            h.ProcessMessages();
            f.oUsers->SetText("ANA");
            // the picture shows the dialog as it opens, the password box to be typed in
            f.oPassw->SetFocus();
            h.ProcessMessages();
            Picture(&f, "login_dialog.png");
            f.SetModalResult(mrCancel);
        });
    EXPECT_FALSE(log->UserLogOn(false));
}

TEST_F(LoginTests, RefusalsKeepTheDialogOpenWithTheirMessage)
{
    // This gives the user BLOCAT one message from the administrator. It is shown before the
    // account check refuses him, so his case lists two boxes while the other cases list one.
    Superuser("INSERT INTO qlvadmin.mesaje (codmesaj, text, from_user, tip) VALUES (900, 'Sunati la birou', 'ADMIN', 1);"
              "INSERT INTO qlvadmin.mesaje1 (codmesaj, to_user) VALUES (900, 'BLOCAT')");
    const struct
    {
        const char *user, *parola;
        // The boxes expected for the case, in the order they open. Each entry is compared as the
        // beginning of the text, so a message may go on with details that are not listed.
        std::vector<const char *> mesaje;
    } cazuri[] = {
        {"ana", "gresita", {"Nume user sau parola eronata !"}},
        {"nimeni", "nimeni", {"Nume user sau parola eronata !"}},
        {"blocat", "blocat", {"Admin has spoken!", "Contul dumneavoastra este blocat"}},
        {"inactiv", "inactiv", {"User inactiv"}},
        {"expirat", "expirat", {"Parola userului curent a expirat."}},
        {"", "x", {"Nu ai introdus nume utilizator !"}},
        {"ana", "", {"Nu ai introdus parola !"}},
    };
    // Each round queues the log-on, then one expectation per message, then the dialog that stays
    // open: four windows for blocat, three for the others. The rounds share one log and one main
    // connection, so each also relies on the previous refusal having left them ready for another
    // attempt.
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.user);
        bool staysOpen = false;
        std::vector<Mesaj> shown;
        ExpectLogin(c.user, c.parola);
        for (size_t i = 0; i < c.mesaje.size(); ++i)
            ExpectMessage(shown);
        ExpectStillOpen(staysOpen);
        EXPECT_FALSE(log->UserLogOn(false));
        EXPECT_TRUE(staysOpen);
        // A fatal check, because the loop below uses one index for both lists and would run past
        // the end if more boxes opened than the case names.
        ASSERT_EQ(shown.size(), c.mesaje.size());
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].text.startsWith(c.mesaje[i])) << shown[i].text.toStdString();
        // The attempt may have put the typed user on the connection. Returning to the application
        // account is what allows the next user to be tried.
        EXPECT_EQ(main->Params().Values("User_Name"), AppAccount().User) << "back on the application account";
        EXPECT_FALSE(QuelvarConnected);
    }
}

TEST_F(LoginTests, PasswordAgeWarnsInItsLastWeekAndRefusesWhenUsedUp)
{
    // The cases sit on both sides of the two limits. With 8 days left there is no message, with 7
    // the warning begins, with 1 it still logs on, and with 0 the password is used up, as it is
    // with -3.
    const struct
    {
        int zileRamase;
        bool avertizare, logat;
    } cazuri[] = {{7, true, true}, {8, false, true}, {1, true, true}, {0, false, false}, {-3, false, false}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.zileRamase);
        // The password's date is derived from the days that should remain of a validity of 30: 7
        // days left means it was set 23 days ago, 0 means 30 days and -3 means 33. Clearing
        // firmaactiva keeps the question about a user already connected out of the way.
        Superuser(QString("UPDATE qlvadmin.utilizator SET zile_valab_pass = 30, data_parola = current_date - %1, "
                          "firmaactiva = NULL WHERE codutilizator = 5")
                      .arg(30 - c.zileRamase));
        std::vector<Mesaj> shown;
        bool staysOpen = false;
        ExpectLogin("expirat", "expirat");
        if (c.avertizare || !c.logat)
            ExpectMessage(shown);
        if (!c.logat)
            ExpectStillOpen(staysOpen);
        EXPECT_EQ(log->UserLogOn(false), c.logat);
        EXPECT_EQ(staysOpen, !c.logat);
        // A warning and a refusal exclude each other in the table, so a round shows one box or
        // none: one for 7, 1, 0 and -3, none for 8.
        ASSERT_EQ(shown.size(), size_t(c.avertizare || !c.logat ? 1 : 0));
        if (c.avertizare)
        {
            EXPECT_TRUE(shown[0].text.startsWith("Parola expira in " + IntToStr(c.zileRamase) + " zile"));
        }
        log->UserLogOff();
        // The name is held both in the log and in the connection's variables. Both are emptied so
        // that the next round does not begin with the user of this one.
        log->SetUserName(String());
        main->VS.g_sUser.clear();
    }
    // A validity of 0 days never expires.
    Superuser("UPDATE qlvadmin.utilizator SET zile_valab_pass = 0, data_parola = NULL WHERE codutilizator = 5");
    ExpectLogin("expirat", "expirat");
    EXPECT_TRUE(log->UserLogOn(false));
}

TEST_F(LoginTests, AUserConnectedElsewhereIsAskedBeforeTheReconnection)
{
    // Another workstation works as ana in DEMO.
    TQlvSQLConnection *alta = NewConnection("DEMO", "ana");
    // This opens a plain server session without the program's log-on, so the registration in firm
    // 1 is written by hand in the next step.
    alta->Open();
    Superuser("UPDATE qlvadmin.utilizator SET firmaactiva = 1 WHERE codutilizator = 2");
    std::vector<Mesaj> shown;
    bool staysOpen = false;
    ExpectLogin("ana", "ana");
    // Answering No returns to the log-on dialog instead of ending it, so the expectation for the
    // dialog still being open has to follow this one.
    ExpectMessage(shown, mrNo);
    ExpectStillOpen(staysOpen);
    EXPECT_FALSE(log->UserLogOn(false));
    EXPECT_TRUE(staysOpen);
    ASSERT_EQ(shown.size(), 1u);
    // the user list may have completed the typed name to its own letter case by then
    EXPECT_TRUE(shown[0].text.startsWith("User-ul ana este deja conectat la Quelvar !", Qt::CaseInsensitive))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("DEMO SRL"));
    EXPECT_TRUE(ReconnectSameUser) << "the flag stays set";
    // Reset by hand so that the second attempt has to raise the flag through its own Yes, and the
    // final check can show that the log-on clears it.
    ReconnectSameUser = false;
    // Yes forces the reconnection.
    ExpectLogin("ana", "ana");
    ExpectMessage(shown, mrYes);
    EXPECT_TRUE(log->UserLogOn(false));
    EXPECT_FALSE(ReconnectSameUser) << "cleared when the new session's data are taken";
}

TEST_F(LoginTests, TheLockOpensOnlyOnTheCurrentPassword)
{
    // The lock compares the typed password with the one in this connection's parameters. No log-on
    // runs in this test to fill it, so it is set directly.
    aux->Params().SetValues("Password", "ana");
    int attempts = 0;
    // The three expectations are one conversation with a single LockQuelvar call: cancel, a wrong
    // password, then the right one. All are queued beforehand because that call does not return
    // until the lock opens.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmLogin &>(form);
            EXPECT_FALSE(f.oUsers->Enabled());
            f.SetModalResult(mrCancel); // Escape, Cancel and the X label answer Cancel
        });
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmLogin &>(form);
            EXPECT_TRUE(f.BlocClose) << "Cancel does not leave the lock";
            f.oPassw->SetText("gresita");
            h.Click(f.oOk);
        });
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmLogin &>(form);
            EXPECT_TRUE(f.BlocClose) << "nor does another password";
            // Counted only in the third window, so a final value of 1 proves that the lock came
            // back after both refusals and that the right password ended it.
            ++attempts;
            f.oPassw->SetText("ana");
            h.Click(f.oOk);
        });
    LockQuelvar(nullptr);
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(FrmLogin, nullptr);
}

// ---- a session in DEMO ----

class SessionTests : public LoginTests
{
protected:
    // Each of these tests starts logged on as admin, user 1, in DEMO, with the log-on expectation
    // already used up. The fatal check skips the test body when the log-on fails, since without a
    // session its results would mean nothing.
    void SetUp() override
    {
        LoginTests::SetUp();
        ExpectLogin("admin", "admin");
        ASSERT_TRUE(log->UserLogOn(false));
    }
    String DocSubunitOnServer() { return ServerValue(main, "pkg_globals_getsubunitate_doc"); }
};

TEST_F(SessionTests, APooledConnectionGetsOnlyWhatChanged)
{
    // Set on the main connection before the pooled one is taken, so the later check has a known
    // value to compare with.
    SetSubunitDocOnServer(3);
    TConnectionInstance *p = Qlv32_ConnectionList->GetaFreeConnection(false);
    p->Open();
    EXPECT_EQ(ServerValue(p, "pkg_globals_getuserid"), "0");
    // With all four flags down the call should send neither user nor month. Raising them again
    // below shows that the flags, and not the state of the connection, decide what is sent.
    p->UserChanged = p->FirmaChanged = p->SubunitChanged = p->LunaChanged = false;
    SetVariabilePeServer(p);
    EXPECT_EQ(ServerValue(p, "pkg_globals_getuserid"), "0") << "nothing flagged, no user sent";
    EXPECT_EQ(ServerValue(p, "pkg_globals_getanlucru"), String()) << "no month sent";
    EXPECT_EQ(DocSubunitOnServer(), "3") << "the document subunit always";
    p->UserChanged = p->FirmaChanged = p->SubunitChanged = p->LunaChanged = true;
    SetVariabilePeServer(p);
    EXPECT_EQ(ServerValue(p, "pkg_globals_getuserid"), "1");
    EXPECT_EQ(ServerValue(p, "pkg_globals_getfirmaname"), "DEMO");
    EXPECT_EQ(ServerValue(p, "pkg_globals_getanlucru"), IntToStr(g_AnLuna->Lucru().An));
    EXPECT_FALSE(p->UserChanged || p->FirmaChanged || p->SubunitChanged || p->LunaChanged) << "flags cleared";
    // The connection belongs to the shared list and is handed back, not deleted.
    Qlv32_ConnectionList->ReleaseConection(p);
}

TEST_F(SessionTests, SubunitOfANewDocument)
{
    g_SubunitateDefault = 3;
    g_denSubunitateDefault = "Depozit";
    // The 2 is a marker that differs from the default of 3, so a write to the server can be told
    // from no write. It is set again before the third call for the same reason.
    SetSubunitDocOnServer(2);
    EXPECT_EQ(GetSubunitateDoc(5, false), 5);
    EXPECT_EQ(DocSubunitOnServer(), "2") << "a given subunit touches nothing";
    main->VS.g_Subunitate = 3;
    EXPECT_EQ(GetSubunitateDoc(0, false), 3);
    EXPECT_EQ(DocSubunitOnServer(), "3");
    // Subunit 1 is the consolidated view, to which a document cannot belong. The call therefore
    // answers with the default 3, and with true as second argument it opens no window.
    main->VS.g_Subunitate = 1;
    SetSubunitDocOnServer(2);
    EXPECT_EQ(GetSubunitateDoc(0, true), 3) << "the consolidated view quietly takes the default";
    EXPECT_EQ(DocSubunitOnServer(), "3");
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(SessionTests, TheFirstQuestionIsSkippedForOneRealSubunit)
{
    // Entry 1 is the consolidated view, so 1 and 2 together hold a single real subunit and there
    // is nothing to choose. Adding 3 makes two real ones, and the question appears with all three
    // rows.
    ListaSubunitati->Clear();
    ListaSubunitati->Add("1");
    ListaSubunitati->Add("2");
    EXPECT_FALSE(SetSubunit(true, log.get(), nullptr, false)) << "asks nothing";
    ListaSubunitati->Add("3");
    int rows = 0;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(form);
            rows = f.Dlg->GetCount();
            f.SetModalResult(mrCancel);
        });
    EXPECT_FALSE(SetSubunit(true, log.get(), nullptr, false));
    // Both calls return false, once for no question and once for the cancelled one. The row count
    // is what tells them apart, as it stays 0 if the list does not open.
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(SessionTests, LockedAndRetailFirmsAreRefused)
{
    std::vector<Mesaj> shown;
    ExpectMessage(shown);
    EXPECT_FALSE(FirmaAvailable(3));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("Firma blocata !"));
    EXPECT_EQ(g_DenFirmaPresc(), "BLOCATA") << "the locked firm's schema name";
    // The refused call left the name of the locked firm behind, so it is put back before firm 1 is
    // tried.
    main->VS.g_DenFirmaPresc = "DEMO";
    Superuser("UPDATE qlvadmin.firma SET isqlvretail = 1 WHERE codfirma = 1");
    ExpectMessage(shown);
    EXPECT_FALSE(FirmaAvailable(1));
    EXPECT_EQ(shown.back().text, "Nu poti rula Quelvar pe o firma de tip retail");
    // The same firm and the same retail mark now pass, which shows that the refusal depends on the
    // pair of module and firm. Once the mark is removed, module 2 refuses in its turn.
    ModuleID = 2;
    EXPECT_TRUE(FirmaAvailable(1)) << "the retail program takes it";
    Superuser("UPDATE qlvadmin.firma SET isqlvretail = 0 WHERE codfirma = 1");
    ExpectMessage(shown);
    EXPECT_FALSE(FirmaAvailable(1));
    EXPECT_EQ(shown.back().text, "Nu poti rula modulul QlvRetail pe o firma care nu este de tip retail");
}

TEST_F(SessionTests, TwoGrantedFirmsAreOfferedInTheFirmGrid)
{
    // Each granted firm is a row of user, firm and subunit. Firms 1 and 3 get one row each, so the
    // grid has two rows.
    Superuser("INSERT INTO qlvadmin.restrictuser (coduser, codfirma, codsubunit) VALUES (1, 1, 2), (1, 3, 2)");
    // The pop-up shows both firms, stands on the current schema and picks the row it stands on.
    int rows = 0, latime = 0, coloane = 0;
    String curenta, titlu;
    // The results are captured by reference and overwritten at each use, while Skema is copied
    // because this helper has returned by the time the grid opens.
    auto alege = [&](const char *Skema)
    {
        h.ExpectModal(
            [&, Skema](TCustomForm &form)
            {
                auto &f = dynamic_cast<TESelFromGrid &>(form);
                TDataSet *d = f.Grid->DataSource()->DataSet();
                rows = d->RecordCount();
                // Read before Locate moves the row, otherwise it would report the firm picked by
                // the test and not the one the grid opened on.
                curenta = d->FieldByName("SKEMAFIRMA")->AsString();
                latime = f.Width();
                coloane = f.Grid->Columns()->Count();
                titlu = f.Grid->Columns()->Items(0)->Title()->Caption();
                d->Locate("SKEMAFIRMA", Variant(String(Skema)), {});
                h.Key(f.Grid, VK_RETURN);
            });
    };
    alege("DEMO");
    EXPECT_TRUE(log->SelectFirmaLucru(nullptr));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(curenta, "DEMO") << "positioned on the current schema";
    EXPECT_EQ(coloane, 2);
    EXPECT_EQ(titlu, "Nume firma");
    EXPECT_EQ(latime, 460) << "the Version column widens the window";
    EXPECT_EQ(g_FirmaCurenta(), 1);
    EXPECT_TRUE(QuelvarConnected);
    // The locked firm is refused after the pick; cancelling keeps nothing.
    std::vector<Mesaj> shown;
    alege("BLOCATA");
    ExpectMessage(shown);
    EXPECT_FALSE(log->SelectFirmaLucru(nullptr));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("Firma blocata !"));
    // A second restriction row doubles the default firm's row: no silent choice, the list is offered.
    Superuser("INSERT INTO qlvadmin.restrictuser (coduser, codfirma, codsubunit) VALUES (1, 1, 3)");
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    EXPECT_FALSE(log->GetFirmaLucru()) << "the list cancelled";
    EXPECT_EQ(g_FirmaCurenta(), 0) << "the firm was cleared before the choice";
    EXPECT_TRUE(log->SkemaFirma().isEmpty());
    // A firm database of another version is reported; the choice stands.
    Superuser("UPDATE qlvadmin.firma SET version = 22.5 WHERE codfirma = 1");
    alege("DEMO");
    ExpectMessage(shown);
    EXPECT_TRUE(log->SelectFirmaLucru(nullptr));
    // The vector keeps the box about the locked firm from earlier, so the version warning is its
    // second entry.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].text.startsWith("Versiune eronata!"));
    EXPECT_EQ(g_FirmaCurenta(), 1);
    // Nothing granted: the security message, no firm.
    Superuser("DELETE FROM qlvadmin.restrictuser WHERE coduser = 1");
    ExpectMessage(shown);
    EXPECT_FALSE(log->SelectFirmaLucru(nullptr));
    EXPECT_EQ(shown.back().text, "Nu ai acces pe server la nici o firma de lucru");
    EXPECT_EQ(shown.back().title, "Sistem de securitate");
}

TEST_F(SessionTests, JournalWaitEndsWhenTheOtherUserFreesTheRebuild)
{
    // A second user rebuilds the journal in the same firm.
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    // This bare connection did not pass through the log-on, so it has to tell the server which
    // user it is. Otherwise the flag raised next could not be told apart from one belonging to
    // admin.
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("SELECT pkg_globals_set_jurnrefac_flg(1)");
    EXPECT_FALSE(Flag_OK_RefacereJurnal(0));
    EXPECT_FALSE(_JurnRefacFlagOK());
    bool waited = false;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TJurnalOkFrm &>(form);
            waited = true;
            Picture(&f, "journal_wait.png");
            // The handler does not close the window itself. The first wait passes while the other
            // user still holds the flag and must change nothing; after the flag is dropped, the
            // second wait gives the window the time to notice and close.
            h.Advance(5000);
            EXPECT_EQ(f.ModalResult(), mrNone) << "still held";
            b->ExecSQL("SELECT pkg_globals_set_jurnrefac_flg(0)");
            h.Advance(5000);
        });
    EXPECT_TRUE(AsteaptaTerminareJurnal(0));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(_JurnRefacFlagOK());
    // This user's own flag is no obstacle to himself.
    _SetJurnRefacFlag(1);
    EXPECT_TRUE(Flag_OK_RefacereJurnal(0));
    EXPECT_EQ(Scalar(b, "SELECT quelvar_result FROM pkg_globals_flag_ok_refacerejurnal(NULL, 0)"), "1");
}

TEST_F(SessionTests, ATaskOrMessageQueryThatFailsStopsTheTaskTimer)
{
    auto *w = new TQlvMainFrm(nullptr);
    std::unique_ptr<TQlvMainFrm> own(w);
    w->TimerTaskuri->SetEnabled(true);
    task->Close();
    // The two -1 answers mean that no query was sent, and they leave the timer running. A query
    // that was sent and failed gives 0 with a message instead, and that one stops the timer.
    EXPECT_EQ(GetTaskuriNoi("admin"), -1) << "a closed connection is not asked";
    EXPECT_TRUE(w->TimerTaskuri->Enabled());
    Qlv32_AuxSQLConnection_In_USE = true;
    EXPECT_EQ(GetMesajeNoi("admin"), -1) << "nor a busy one";
    Qlv32_AuxSQLConnection_In_USE = false;
    // With the function renamed, the call from the program fails on the server, which is the
    // failure this test needs.
    Superuser("ALTER FUNCTION qlvadmin.pkg_mesaje_get_mesaje_noi RENAME TO pkg_mesaje_get_mesaje_noi_x");
    std::vector<Mesaj> shown;
    ExpectMessage(shown);
    EXPECT_EQ(GetMesajeNoi("admin"), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("Probleme la preluare mesaje."));
    EXPECT_FALSE(w->TimerTaskuri->Enabled());
    EXPECT_FALSE(Qlv32_AuxSQLConnection_In_USE) << "the connection is free again";
}

TEST_F(SessionTests, AdministratorMessagesOneByOneAndDeletionSparesThoseToEverybody)
{
    // Message 901 comes from the administrator to this user, 902 from another user and 903 goes to
    // everybody, so each part of the filter has a row that tests it. The fixed time stamp keeps
    // the stored picture of the window valid on every run.
    Superuser("INSERT INTO qlvadmin.mesaje (codmesaj, text, from_user, tip) VALUES "
              "(901, 'Backup la 18', 'ADMIN', 1), (902, 'Salut', 'ANA', 2), (903, 'Pentru toti', 'ADMIN', 1);"
              "UPDATE qlvadmin.mesaje SET data = TIMESTAMP '2024-05-01 10:00:00' WHERE codmesaj >= 900;"
              "INSERT INTO qlvadmin.mesaje1 (codmesaj, to_user) VALUES (901, 'ADMIN'), (902, 'ADMIN'), (903, 'ALL')");
    std::vector<Mesaj> shown;
    ExpectMessage(shown);
    ShowMesaje(main, true, false);
    ASSERT_EQ(shown.size(), 1u) << "only the administrator's, only to this user";
    EXPECT_TRUE(shown[0].text.contains("Backup la 18"));
    // The window: nothing selected, delete acts on every row shown, except the one to everybody.
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TFrmMesajePrimite &>(form);
            EXPECT_EQ(f.tLog->RecordCount(), 2);
            Picture(&f, "messages_window.png");
            // Queued inside the running handler because the confirmation opens during the click on
            // the next line, and that click does not return until it is answered.
            h.ExpectModal([&](TCustomForm &q) { q.SetModalResult(mrYes); });
            h.Click(f.bSterg);
            // The window is closed only if the deletion has not done so already; left open, it
            // would keep ShowMesaje from returning.
            if (f.ModalResult() == mrNone)
                f.SetModalResult(mrCancel);
        });
    ShowMesaje(main, false, false);
    EXPECT_EQ(Admin("SELECT string_agg(codmesaj::text, ',' ORDER BY codmesaj) FROM qlvadmin.mesaje "
                    "WHERE codmesaj >= 900"),
              "903");
}

TEST_F(SessionTests, TheMainWindowFollowsTheWorkingMonth)
{
    // January to March makes three months, and the list is sized one row larger, hence 4.
    Superuser("UPDATE demo.setluni SET an = 2024, luna = 1 WHERE tip = 'INITIALA';"
              "UPDATE demo.setluni SET an = 2024, luna = 3 WHERE tip = 'MAXIMA';"
              "UPDATE demo.setluni SET an = 2024, luna = 3 WHERE tip = 'CURENTA'");
    auto *w = new TQlvMainFrm(nullptr);
    std::unique_ptr<TQlvMainFrm> own(w);
    // The window is created without its own log-on, so the test marks the log-on as validated.
    w->LogareValidata = true;
    int rows = 0;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(form);
            rows = f.Grid->RowCount();
            Picture(&f, "month_list.png");
            f.SetModalResult(mrCancel);
        });
    w->SelectLunaLucru(w, true);
    EXPECT_EQ(w->RanduriLuni, 4) << "three months, one row more";
    EXPECT_TRUE(w->LunaChanged);
    EXPECT_FALSE(w->SkipCombo);
    // October 2021 to March 2024 is 3 + 12 + 12 + 3 = 30 months, enough to reach the upper limit
    // of twelve visible rows.
    Superuser("UPDATE demo.setluni SET an = 2021, luna = 10 WHERE tip = 'INITIALA';"
              "UPDATE demo.setluni SET an = 2024, luna = 3 WHERE tip = 'MAXIMA'");
    // The row was changed directly in the database, so the month object has to read its initial
    // month again before the list is built.
    g_AnLuna->ReadInitial();
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    w->SelectLunaLucru(w, true);
    EXPECT_EQ(w->RanduriLuni, 12) << "thirty months show twelve rows";
    // Closing and its cancellation only in the current month.
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    g_AnLuna->SetCurent({2024, 3});
    g_AnLuna->SkipPropagarePeServer = false;
    w->EnableDisableMenus();
    EXPECT_TRUE(w->ActionInchidere->Enabled());
    EXPECT_TRUE(w->ActionAnulare->Enabled());
    EXPECT_TRUE(w->RefacereJurnal->Enabled());
    g_AnLuna->SkipPropagarePeServer = true;
    // April against a current month of March: the two closing actions go off, while the journal
    // rebuild does not depend on the two being equal and stays on.
    g_AnLuna->SetLucru({2024, 4});
    g_AnLuna->SkipPropagarePeServer = false;
    w->EnableDisableMenus();
    EXPECT_FALSE(w->ActionInchidere->Enabled());
    EXPECT_FALSE(w->ActionAnulare->Enabled());
    EXPECT_TRUE(w->RefacereJurnal->Enabled());
    (void)rows;
}

TEST_F(SessionTests, TheFirmsSpecialPasswordGuardsTheMainWindow)
{
    auto *w = new TQlvMainFrm(nullptr);
    std::unique_ptr<TQlvMainFrm> own(w);
    w->LogareValidata = true;
    // Mind the direction of the result: true means that access is given and false that it is
    // refused, although the name reads the other way round.
    EXPECT_TRUE(w->AccesInterzis()) << "\"0\": no special password";
    gParolaFirma = "secret";
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrCancel); });
    EXPECT_FALSE(w->AccesInterzis()) << "cancelling the prompt refuses";
    // The password remembered on this computer opens without asking.
    WriteDefaultValue("ACCESS", "DEMO", "secret", "Acces.dat");
    EXPECT_TRUE(w->AccesInterzis());
    // The remembered password is removed, and the firm's one set back to "0" below, so that
    // EnableMain is tested without a special password.
    DeleteFile(QlvIniPath("Acces.dat"));
    gParolaFirma = "0";
    w->EnableMain(true);
    EXPECT_TRUE(w->PBtn->Enabled());
    // A refused access keeps everything off and closes the program later.
    w->AccesRefuzat = true;
    // The argument asks to enable the window, but the refusal set just before wins over it.
    w->EnableMain(true);
    EXPECT_FALSE(w->PBtn->Enabled());
    EXPECT_FALSE(w->QuelvarActionBar->Enabled());
    EXPECT_TRUE(w->Stop1->Visible());
    EXPECT_TRUE(w->MsgTimer->Enabled()) << "the delayed close is armed";
    EXPECT_EQ(ShutDown_Quelvar_Interval, 2);
}

TEST_F(SessionTests, MonthStepsStopAtTheLockedAndTheMaximumMonth)
{
    Superuser("UPDATE demo.setluni SET an = 2023, luna = 10 WHERE tip = 'INITIALA';"
              "UPDATE demo.setluni SET an = 2024, luna = 3 WHERE tip = 'MAXIMA';"
              "UPDATE demo.setluni SET an = 2023, luna = 10 WHERE tip = 'CURENTA'");
    auto *w = new TQlvMainFrm(nullptr);
    std::unique_ptr<TQlvMainFrm> own(w);
    w->LogareValidata = true;
    // The locked month lies after the initial one, October 2023, so it must be the lock that stops
    // the steps back. From January 2024 the first step reaches December 2023 and the second stays
    // there.
    main->ExecSQL("SELECT pkg_globals_setanlunablocata(2023, 12)");
    g_AnLuna->SetLucru({2024, 1});
    w->SchimbaLuna(-1);
    EXPECT_EQ(g_AnLuna->Lucru(), (TAnLuna{2023, 12})) << "the locked month itself is reached";
    w->SchimbaLuna(-1);
    EXPECT_EQ(g_AnLuna->Lucru(), (TAnLuna{2023, 12})) << "and not passed";
    g_AnLuna->SetLucru({2024, 3});
    w->SchimbaLuna(1);
    EXPECT_EQ(g_AnLuna->Lucru(), (TAnLuna{2024, 3})) << "the maximum month is the upper limit";
    EXPECT_TRUE(w->LunaChanged);
    EXPECT_FALSE(w->SkipCombo);
}
} // namespace

// Every part of the session's three months refuses the log-on on its own, before anything is read or shown; so
// do a connection without a firm schema and a session without a month object. A valid log-on names the subunit
// on its button and keeps a default subunit of at least 2.
TEST_F(SessionTests, LogareValidaRefusesEachUnsetMonthPartOnItsOwn)
{
    struct Caz
    {
        const char *nume;
        TAnLuna lucru, curent, initial;
    };
    // The valid month used to fill the other places. Each case breaks one part of one month, so a
    // refusal can be traced to that part alone.
    const TAnLuna bun{2024, 3};
    const Caz cazuri[] = {
        {"working year 0", {0, 3}, bun, bun},   {"working month 0", {2024, 0}, bun, bun},
        {"current year 0", bun, {0, 3}, bun},   {"current month 0", bun, {2024, 0}, bun},
        {"initial year 0", bun, bun, {0, 3}},   {"initial month 0", bun, bun, {2024, 0}},
    };
    TLabel buton(nullptr);
    std::vector<Mesaj> mesaje;
    g_AnLuna->SkipPropagarePeServer = true;
    for (const Caz &c : cazuri)
    {
        g_AnLuna->SetLucru(c.lucru);
        // a half-set current month does not reach the server: the setter says so
        if (!c.curent.An != !c.curent.Luna)
            ExpectMessage(mesaje);
        g_AnLuna->SetCurent(c.curent);
        g_AnLuna->SetInitial(c.initial);
        // A marker text: if it is still there after the call, the refusal came before the button
        // was touched.
        buton.SetCaption("neatins");
        EXPECT_FALSE(LogareValida(main, &buton, nullptr, nullptr)) << c.nume;
        EXPECT_EQ(buton.Caption(), "neatins") << c.nume;
    }
    g_AnLuna->SetLucru(bun);
    g_AnLuna->SetCurent(bun);
    g_AnLuna->SetInitial(bun);
    g_AnLuna->SkipPropagarePeServer = false;
    // Only the two cases with a half-set current month bring up the setter's message. The cases
    // with a broken working or initial month set a complete current one and stay silent.
    EXPECT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(h.PendingExpectations(), 0);

    TQlvSQLConnection *faraSchema = NewConnection("", "qlvapp");
    EXPECT_FALSE(LogareValida(faraSchema, &buton, nullptr, nullptr)) << "no firm schema";
    // The object is kept aside and put back after the check, because later steps use it and
    // TearDown deletes it through the global.
    TAnLunaObj *luni = g_AnLuna;
    g_AnLuna = nullptr;
    EXPECT_FALSE(LogareValida(main, &buton, nullptr, nullptr)) << "no month object";
    g_AnLuna = luni;
    EXPECT_EQ(buton.Caption(), "neatins");

    // Starting from 0 makes the correction visible: after a valid log-on the default must be 2 or
    // more, as 1 is the consolidated view.
    g_SubunitateDefault = 0;
    ASSERT_TRUE(LogareValida(main, &buton, nullptr, nullptr));
    EXPECT_FALSE(buton.Caption().isEmpty());
    EXPECT_EQ(buton.Caption(), g_denSubunitate());
    EXPECT_GE(g_SubunitateDefault, 2);
    EXPECT_EQ(main->ExecSQLScalar("SELECT 1").AsInteger(), 1) << "the connection still works";
}

// A failing server fill of the dedicated units leaves the list as it was and the connection usable, on its own
// and inside a caller's transaction, whose work survives
TEST_F(SessionTests, AFailedDedicatedUnitsFillKeepsTheListAndTheCallersTransaction)
{
    // The test lends its own list only when the program has none. The global then points to a
    // local object and must be cleared at the end, before that object is destroyed.
    std::unique_ptr<TStringList> propria;
    if (!ListaGestiuni)
    {
        propria = std::make_unique<TStringList>();
        ListaGestiuni = propria.get();
    }
    ListaGestiuni->Clear();
    // The 5 is a marker: it must survive each failed fill and disappear with the first one that
    // works.
    ListaGestiuni->Add("5");
    Superuser("ALTER TABLE qlvadmin.restrictgest RENAME TO restrictgest_lipsa");
    GetGestiuniDedicate(main);
    EXPECT_EQ(ListaGestiuni->Text().trimmed(), "5");
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(main->ExecSQLScalar("SELECT 1").AsInteger(), 1);

    main->StartTransaction();
    // The table is created inside the transaction, so a rollback made by the failing fill would
    // take it away together with its row.
    main->ExecSQL("CREATE TEMP TABLE tmp_lucru_apelant (a int)");
    main->ExecSQL("INSERT INTO tmp_lucru_apelant VALUES (7)");
    GetGestiuniDedicate(main);
    EXPECT_TRUE(main->InTransaction()) << "the caller's transaction is still its own";
    // After a failed statement PostgreSQL refuses further queries in the transaction until it is
    // rolled back, at least to a savepoint. Reading the 7 proves that the failure was contained
    // and the caller can go on to commit.
    EXPECT_EQ(main->ExecSQLScalar("SELECT a FROM tmp_lucru_apelant").AsInteger(), 7) << "and not aborted";
    main->Commit();
    EXPECT_EQ(main->ExecSQLScalar("SELECT count(*) FROM tmp_lucru_apelant").AsInteger(), 1);
    EXPECT_EQ(ListaGestiuni->Text().trimmed(), "5");

    Superuser("ALTER TABLE qlvadmin.restrictgest_lipsa RENAME TO restrictgest");
    GetGestiuniDedicate(main);
    EXPECT_NE(ListaGestiuni->Text().trimmed(), "5") << "a working fill replaces the list";
    if (propria)
        ListaGestiuni = nullptr;
}
