// The e-mail log over the sandbox's seeded mails: the choices and a firm name with an apostrophe, one mail by its
// code, deletions sent in statements of at most 500 codes, resend with nothing ticked and with one, and the
// second attachment of a mail saved under the stored folder and opened.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/LogMailuriFrm.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <memory>

namespace
{
using platform::testing::Harness;

// Opens the log form on a prepared database and gives the tests helpers that work on its dataset,
// tLog. The helpers that answer a message box must be called before the click that opens it,
// because that click does not return until the box is closed.
class MailLogTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // The tests answer message boxes through ExpectModal, so the boxes have to open as real
        // forms.
        MsgDlgUnattended = false;
        platform::SetProgramFolder(dir.path() + "/");
        // the firm's name holds an apostrophe; the received mail is addressed to it
        {
            // The doubled apostrophes are SQL escapes for a single one. The recipient is written
            // in capitals while the firm's name is not, so finding mail 13 as received also shows
            // that the comparison ignores case.
            TQlvSQLConnection *admin = NewConnection();
            admin->Open();
            admin->ExecSQL("update qlvadmin.firma set denfirma = 'Firma D''Arte SRL' where codfirma = 1");
            admin->ExecSQL("update mailuri set recipients = 'FIRMA D''ARTE SRL' where codmail = 13");
            admin->Close();
        }
        conn = NewConnection();
        conn->Open();
        // Neither SysNumeFirma nor the form is handed a connection, so the global is set before
        // both are used.
        Qlv32_MainSQLConnection = conn;
        ASSERT_EQ(SysNumeFirma(), "Firma D'Arte SRL");
        // the seeded own mails belong to the user of this session
        conn->ExecSQL("update mailuri set userid = " + String::number(g_UserID()) + " where userid = 1");
        f = std::make_unique<TFrmLogMailuri>(nullptr);
    }
    void TearDown() override
    {
        // The form goes first, while the database set up by the base fixture is still there for it
        // to let go of.
        f.reset();
        DataFixture::TearDown();
    }
    // Walks the dataset itself, so a filter left on it would show up as missing codes. It moves
    // the current row and ends on the first one; a test that needs a certain row must locate it
    // afterwards.
    std::vector<int64_t> Shown()
    {
        std::vector<int64_t> r;
        for (f->tLog->First(); !f->tLog->Eof(); f->tLog->Next())
            r.push_back(f->tLog->FieldByName("CODMAIL")->AsLargeInt());
        // Sorting makes the result independent of the log's own order, so expected lists are
        // written in ascending order.
        std::sort(r.begin(), r.end());
        f->tLog->First();
        return r;
    }
    // ToggleSelected works on the current row, hence the Locate before it. A second call for the
    // same code removes the tick. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void Tick(int64_t cod)
    {
        ASSERT_TRUE(f->tLog->Locate("CODMAIL", Variant(cod)));
        f->ToggleSelected();
    }
    void AnswerYes()
    {
        h.ExpectModal([this](TCustomForm &m) { h.Click(dynamic_cast<TMessageForm &>(m).BtnDa); });
    }
    // The text is filled in later, when the box opens, so the caller's String must live until
    // then.
    void ExpectMessage(String &text)
    {
        h.ExpectModal([&](TCustomForm &m) {
            auto &mf = dynamic_cast<TMessageForm &>(m);
            text = mf.MsgLAbel->Caption();
            h.Click(mf.BtnOk);
        });
    }
    int Count(const String &sql) { return conn->ExecSQLScalar(sql).AsInteger(); }

    QTemporaryDir dir;
    Harness h;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TFrmLogMailuri> f;
};

TEST_F(MailLogTest, TheGridsTakeTheirSavedColumnsAndStretchTheTextsToTheirWidth)
{
    f->SetBounds(0, 0, 900, 500);
    f->Show();
    h.ProcessMessages();
    EXPECT_EQ(f->gLOg->SaveName, f->Name() + "_gLOg_0");
    EXPECT_EQ(f->GAttach->SaveName, f->Name() + "_GAttach_0");
    // Adds up the visible columns, each with its grid line, to compare the space they take with
    // the grid's own width.
    auto used = [](TQlvDBGrid *g)
    {
        int w = 0;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            if (g->Column(i)->Visible())
                w += g->Column(i)->Width() + g->ColLineWidth;
        return w;
    };
    const int before = used(f->gLOg), subject = f->gLOg->Column(2)->Width();
    f->SetWidth(f->Width() + 300);
    h.ProcessMessages();
    EXPECT_GT(used(f->gLOg), before);
    // The columns grow with the form but must not grow past the grid.
    EXPECT_LE(used(f->gLOg), f->gLOg->Width());
    EXPECT_GT(f->gLOg->Column(2)->Width(), subject) << "the subject takes its share";
    f->Close();
}

TEST_F(MailLogTest, ChoicesSelectTheMailsAndTheFirmNameIsAValue)
{
    // In these cases status 1 selects hidden mails, owner 1 everybody's, and direction 0, 1 and 2
    // stand for sent, received and both. The codes must be ascending, as Shown returns them.
    struct Case
    {
        int status, owner, direction;
        std::vector<int64_t> codes;
        const char *what;
    } cases[] = {
        {0, 0, 0, {10, 11}, "own sent: not the one addressed to the firm"},
        {0, 0, 1, {13}, "own received: only the one addressed to the firm"},
        {0, 1, 2, {10, 11, 12, 13}, "everybody's, both ways"},
        {1, 1, 2, {14}, "hidden"},
    };
    for (const Case &c : cases)
    {
        f->RStatus->SetItemIndex(c.status);
        f->ROwner->SetItemIndex(c.owner);
        f->RDirection->SetItemIndex(c.direction);
        f->GetLog();
        EXPECT_EQ(Shown(), c.codes) << c.what;
        EXPECT_EQ(f->LCount->Caption(), String::number(int(c.codes.size())) + " inregistrari") << c.what;
    }
    // one mail by its code, whatever the choices say
    f->CodEmail = 12;
    // Mail 12 appears in the table above under status 0, so the hidden choice alone would leave it
    // out; the code has to win.
    f->RStatus->SetItemIndex(1);
    f->GetLog();
    EXPECT_EQ(Shown(), (std::vector<int64_t>{12}));
}

TEST_F(MailLogTest, DeletionsGoInStatementsOfAtMost500Codes)
{
    // generate_series includes both ends, so this adds 1200 mails, owned by the session's user so
    // that the form's starting choices show them.
    conn->ExecSQL("insert into mailuri (codmail, sender, recipients, userid, status) "
                  "select g, 'x@firma.ro', 'Client', " + String::number(g_UserID()) +
                  ", 0 from generate_series(1000, 2199) g");
    // a trigger counts the statements really sent
    const std::string schema =
        Scalar(conn, "select table_schema from information_schema.tables where table_name = 'mailuri'").toStdString();
    auto super = [&](const std::string &sql) {
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql);
    };
    super("create table " + schema + ".deletes_sent (n int)");
    // The trigger function runs with the rights of whoever deletes, so the session's user needs to
    // be able to insert here.
    super("grant all on " + schema + ".deletes_sent to public");
    super("create function " + schema + ".count_delete() returns trigger language plpgsql as $$ begin insert into " +
          schema + ".deletes_sent values (1); return null; end $$");
    // A statement-level trigger fires once however many rows go, so the rows in deletes_sent equal
    // the statements sent; a row-level one would give 1200.
    super("create trigger mailuri_deletes after delete on " + schema + ".mailuri for each statement execute function " +
          schema + ".count_delete()");
    f->GetLog();
    // The 1200 new mails plus the seeded 10 and 11.
    ASSERT_EQ(int(Shown().size()), 1202);
    Tick(1000);
    // Spreads the tick of mail 1000 to all the rows, including 10 and 11, which the next two calls
    // toggle off again.
    f->SelectAllLikeCurrent();
    Tick(10);
    Tick(11); // untick the two seeded mails
    AnswerYes();
    f->DeleteClick();
    EXPECT_EQ(Count("select count(*) from deletes_sent"), 3) << "500 + 500 + 200";
    EXPECT_EQ(Count("select count(*) from mailuri where codmail >= 1000"), 0);
    // GetLog is not called after the deletion, so this reads what the form itself left in the
    // dataset.
    EXPECT_EQ(Shown(), (std::vector<int64_t>{10, 11})) << "every deleted row leaves the grid at once";
}

TEST_F(MailLogTest, ResendNeedsATickedMailAndLeavesTheLogUnfiltered)
{
    f->ROwner->SetItemIndex(1);
    f->RDirection->SetItemIndex(2);
    f->GetLog();
    String msg;
    ExpectMessage(msg);
    f->ResendClick();
    EXPECT_EQ(msg, "Nu ai selectat nimic !");
    EXPECT_FALSE(f->tLog->Filtered());
    // All four visible mails are still there, so the search for ticked ones left no filter behind.
    EXPECT_EQ(Shown().size(), 4u);
    Tick(11);
    AnswerYes();
    f->ResendClick();
    EXPECT_EQ(Count("select count(*) from mailuri_retransmise where codmail = 11"), 1);
    // Together with the check above, this shows that the ticked mail was the only one queued.
    EXPECT_EQ(Count("select count(*) from mailuri_retransmise"), 1);
    EXPECT_FALSE(f->tLog->Filtered());
}

TEST_F(MailLogTest, TheSecondAttachmentIsSavedUnderTheStoredFolderAndOpened)
{
    // a stand-in program for the attachment's type: it copies what it is given
    const String opened = dir.path() + "/opened.txt";
    const String script = dir.path() + "/open.sh";
    {
        QFile s(script);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(("#!/bin/sh\ncat \"$1\" > '" + opened + "'\n").toUtf8());
        s.close();
        // The script must be closed and executable before the form can start it.
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The key is the attachment's extension in capitals, and the value is the program that opens
    // such files.
    WriteDefaultValue("OPEN_WIDTH", "QZX9", script, "Defaults.Ini");
    const String archive = dir.path() + "/arhiva";
    ASSERT_TRUE(ForceDirectories(archive));
    const String section = "ExportLst" + String::number(g_UserID()) + "_Firma_" + String::number(g_FirmaCurenta());
    // The doubled slashes are deliberate: the file must still land in the folder, and the setting
    // is expected back in its tidy form, with a single slash at the end.
    WriteDefaultValue(section, "CaleArhiva", dir.path() + "//arhiva//", "Defaults.Ini");

    f->CodEmail = 10;
    f->GetLog();
    ASSERT_EQ(f->tAttach->RecordCount(), 2);
    // Makes this attachment the current row, so that ViewClick takes it and not the first one.
    ASSERT_TRUE(f->tAttach->Locate("FILENAME", Variant(String("anexa.qzx9"))));
    f->ViewClick();
    const String saved = archive + "/anexa.qzx9";
    EXPECT_EQ(ReadFileBytes(saved), QByteArray("anexa la factura 15")) << "the second file's own content";
    // Viewing also writes the cleaned path back to the settings.
    EXPECT_EQ(ReadDefaultValue(section, "CaleArhiva", "Defaults.Ini"), archive + "/");
    // the program runs on its own: wait for what it wrote
    auto done = [&] { return FileExists(opened) && ReadFileBytes(opened) == QByteArray("anexa la factura 15"); };
    // Waits at most 100 times 50 ms, about five seconds. The content is compared, not just the
    // file's presence, because the shell creates the output file before cat has filled it.
    for (int i = 0; i < 100 && !done(); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(done()) << "the stand-in program got the saved file";

    // an attachment without content
    f->CodEmail = 13;
    f->GetLog();
    String msg;
    ExpectMessage(msg);
    f->ViewClick();
    EXPECT_EQ(msg, "Nu exista fisier atasat.");
}
} // namespace
