// Sending from the e-mail form against a local SMTP server (implicit TLS and STARTTLS on a test CA) and the
// sandbox: the message as Python's email module reads it, the staged rows applied and recorded by the mail
// package, the list mail with its PDF, the failures that apply nothing, and the mail account read from the
// administration schema.
#include "tests/framework/data/DataFixture.h"
#include "SmtpTestServer.h"

#include "printing/MPrintDialog.h"
#include "printing/eMailFrm.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvHolder.h"
#include "framework/controls/QlvButtons.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Smtp.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{

using platform::testing::Harness;
using testsupport::SmtpServerOptions;
using testsupport::SmtpTestServer;
using testsupport::TestCertificates;

const char* const User = "ana@firma.ro";
// The last two letters take two bytes each in UTF-8, so the login works just when client and
// server encode the password alike.
const char* const Password = "p@rola-ăș";

// Holds what a send needs: connection, constants, form and collected trace messages. A sending
// test calls Constants() first, starts a server, fills the form and then calls SendMail(); the
// answer to a message window is queued before the call that opens it.
class MailSend : public DataFixture
{
protected:
    static void SetUpTestSuite() { certs_ = new TestCertificates(); }
    static void TearDownTestSuite()
    {
        delete certs_;
        certs_ = nullptr;
    }
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->ExecSQL("CALL create_qlv_temps()");
        // User 1 is set in the database session as well as in the client's VS below; the recorded
        // mail is later checked for userid 1.
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        conn->VS.g_UserID = 1;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = false;
        Quelvar_DeskTopApp = true; // messages are shown only in the desktop program (the fixture restores it)
        oldFolder_ = platform::ProgramFolder();
        // The temporary folder stands in for the program folder, so the exported list PDF and
        // FakeEmail.txt share it with the attachments.
        platform::SetProgramFolder(dir.path());
        // The lambda captures the fixture and the global holds a plain pointer to a member, so
        // TearDown has to clear ServiceMsgHolder before the fixture goes.
        traces_.OnMessage = [this](const String& s) { traces.push_back(s); };
        ServiceMsgHolder = &traces_;
        platform::TSmtpClient::ExtraCaCertificates = {certs_->CA()};
    }
    void TearDown() override
    {
        // The form goes first, while the connection, the constants and the trace holder it works
        // with are still in place.
        f.reset();
        // Covers a list test that an ASSERT ended before its own reset of this pointer.
        MPrintDialog = nullptr;
        KConst = oldKConst_;
        k.reset();
        ServiceMsgHolder = nullptr;
        platform::TSmtpClient::ExtraCaCertificates.clear();
        platform::SetProgramFolder(oldFolder_);
        MsgDlgUnattended = unattended_;
        EXPECT_EQ(h.PendingExpectations(), 0);
        DataFixture::TearDown();
    }
    // The firm constants the form reads, written before the constants are loaded
    void Constants(std::vector<std::pair<String, String>> values)
    {
        // Codes count up from 9401: EDelay and TipEMail given together get 9401 and 9402. Call
        // this once per test, because oldKConst_ takes whatever KConst holds at that moment, and a
        // second call would save the fixture's own object.
        int cod = 9400;
        for (const auto& [simbol, valoare] : values)
            ScrieConstanta(conn, ++cod, simbol, valoare);
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        oldKConst_ = KConst;
        KConst = k.get();
    }
    // A document mail on the local server's account: two To, one CC, one BCC, an attachment
    void Compose(const SmtpTestServer& server, int useTls)
    {
        // Each call builds a new form and drops the one before, so changes made to an earlier form
        // do not carry over.
        f.reset(new TFrmMail(nullptr, conn));
        f->FromLista = false;
        TRecMail x;
        x.gServerMail = "localhost";
        x.gPort = server.Port();
        x.gUserName = User;
        x.gPassword = Password;
        x.gFromAddress = "ana@firma.ro";
        x.gDomain = "firma.ro";
        x.gAuthType = 1;
        x.gUseTLS = useTls;
        // The signature names the logo by its local path; on sending, the image has to be embedded
        // in the message, as the recipient has no such file. The explicit length 9 counts the byte
        // \x89 and the eight characters after it.
        x.gSemnatura = "Cu stima,<br><img src=\"" + File("logo.png", QByteArray("\x89PNG-logo", 9)) + "\"> Ana";
        f->CloneRecMail(x);
        // One string may carry several addresses split by commas. A "CC:" or "bcc:" prefix, in
        // upper or lower case, moves an address to the copy or blind copy list; without a prefix
        // these go to To.
        f->BagaDest("client@exemplu.ro, doi@exemplu.ro", 0);
        f->BagaDest("CC:copie@exemplu.ro", 0);
        f->BagaDest("bcc:ascuns@exemplu.ro", 0);
        // The accented letter and the dash do not fit a plain ASCII header, so the subject also
        // tests the header encoding.
        f->edSubiect->SetText("Factură 12 – martie");
        f->memo->Lines()->Clear();
        f->memo->Lines()->Add("Bună ziua,");
        f->memo->Lines()->Add("Atașat găsiți factura.");
        f->CodDoc = 12;
        f->TipDoc = 3;
        f->CodDoc1 = 5;
        Attach(File("factura.pdf", "%PDF-1.4 factura"));
    }
    // An existing file of the same name is overwritten. The QFile closes when the function
    // returns, so the bytes are on disk before the path is used.
    String File(const String& name, const QByteArray& bytes)
    {
        const String p = dir.filePath(name);
        QFile o(p);
        o.open(QIODevice::WriteOnly);
        o.write(bytes);
        return p;
    }
    // Adds a row to the form's attachment table, so f must exist. The mark stays empty for files
    // attached by hand, while a PDF exported by the form gets "*".
    void Attach(const String& path, const String& mark = String())
    {
        f->ManAttach->Append();
        f->ManAttach->FieldByName("Attach")->SetAsString(path);
        f->ManAttach->FieldByName("nul")->SetAsString(mark);
        f->ManAttach->Post();
    }
    // the next message is answered with the button and its text kept
    void ExpectMessage(String& text, bool yes = true)
    {
        // The handler writes into text later, when the window opens, so the caller's string must
        // still exist and must not move until then.
        h.ExpectModal([&text, yes, this](TCustomForm& m) {
            // The cast to a reference throws if another kind of window opens, so a wrong window
            // cannot pass for a message.
            auto& mf = dynamic_cast<TMessageForm&>(m);
            text = mf.MsgLAbel->Caption();
            // A visible OK button wins, so yes matters just for questions with the BtnDa and BtnNu
            // pair.
            h.Click(mf.BtnOk && mf.BtnOk->Visible() ? mf.BtnOk : (yes ? mf.BtnDa : mf.BtnNu));
        });
    }
    // Counts the whole table. The sandbox comes with 5 mails, which is why the tests expect 5
    // after a failure and 6 after one recorded mail.
    int Logged() { return Scalar(conn, "SELECT count(*) FROM mailuri").toInt(); }
    // Rows wait in tmp_mailuri before they are applied to mailuri, so 0 after a failed send means
    // nothing was left behind for the next one.
    int Staged() { return Scalar(conn, "SELECT count(*) FROM tmp_mailuri").toInt(); }
    // Looks for s anywhere inside a trace message, so a test can give just the part that matters.
    bool Traced(const String& s) const
    {
        return std::any_of(traces.begin(), traces.end(), [&](const String& t) { return t.contains(s); });
    }

    static TestCertificates* certs_;
    Harness h;
    QTemporaryDir dir;
    TQlvSQLConnection* conn = nullptr;
    std::unique_ptr<TFrmMail> f;
    std::unique_ptr<TKConst> k;
    std::vector<String> traces;

private:
    TKConst* oldKConst_ = nullptr;
    TServiceMsgHolder traces_;
    bool unattended_ = false;
    String oldFolder_;
};
TestCertificates* MailSend::certs_ = nullptr;

// The server demands the same login that Compose() gives the form. Tests change the returned
// options, for example DropFirst or Refuse, before starting the server.
SmtpServerOptions Server(const QString& tls)
{
    SmtpServerOptions o;
    o.Tls = tls;
    o.User = User;
    o.Password = Password;
    return o;
}

// Sends the same mail once per TLS mode and follows it through the received message, the database
// rows and the session log.
TEST_F(MailSend, ImplicitTlsAndStartTlsSendTheMailThenTheServerRecordsIt)
{
    Constants({{"EDelay", "0"}});
    // The server is new in each pass but the database rows add up: with 5 mails in the sandbox,
    // the log must hold 6 after the first pass and 7 after the second.
    int sent = 0;
    // Pairs the server's mode with the form's gUseTLS value: 1 for TLS from the first byte, 3 for
    // STARTTLS.
    for (const auto& [mode, useTls] : {std::pair{"implicit", 1}, std::pair{"starttls", 3}})
    {
        SCOPED_TRACE(mode);
        SmtpTestServer server(*certs_, Server(mode));
        Compose(server, useTls);
        Attach(File("note.txt", "o nota"));
        Attach(String()); // an empty row is skipped
        // The documents the mail belongs to. The row 12, 3, 5, 7 follows the field order above it
        // and comes back from mailuridocs as "12/3/5/7".
        TMemTable docs;
        for (const char* c : {"CodDoc", "TipDoc", "CodDoc1", "CodAgenda"})
            docs.FieldDefs().Add(c, ftInteger);
        docs.CreateDataSet();
        docs.AppendRecord({12, 3, 5, 7});
        f->MailuriDocs = &docs;
        f->FMailLogger = new TSendMailIdLogFile(f.get());
        // Logging has to be on before the send to catch the dialogue; the file name is copied
        // because the log is read back by path later.
        f->FMailLogger->SetActive(true);
        const String logFile = f->FMailLogger->FileName;

        ASSERT_TRUE(f->SendMail(false, String()));
        ++sent;
        EXPECT_TRUE(f->gSend);
        EXPECT_FALSE(f->ConexiuneFacuta);
        // Three rows were attached, factura.pdf, note.txt and the empty one, and two remain.
        EXPECT_EQ(f->LAttachments->Count(), 2);

        ASSERT_EQ(server.Count(), 1);
        const QJsonObject p = server.Parsed(1);
        EXPECT_EQ(p["From"].toString(), "ana@firma.ro");
        EXPECT_EQ(p["To"].toString(), "client@exemplu.ro, doi@exemplu.ro");
        EXPECT_EQ(p["Cc"].toString(), "copie@exemplu.ro");
        // The blind copy must not show in the headers, yet the server has to receive it in the
        // envelope, or that recipient would get no mail.
        EXPECT_TRUE(p["Bcc"].isNull());
        EXPECT_TRUE(server.Envelope(1).contains("ascuns@exemplu.ro"));
        EXPECT_EQ(p["Subject"].toString(), "Factură 12 – martie");
        EXPECT_FALSE(p["Date"].toString().isEmpty());
        EXPECT_EQ(p["type_param"].toString(), "text/html");
        EXPECT_EQ(p["html_charset"].toString(), "utf-8");
        const QString html = p["html"].toString();
        // Each memo line ends in "<br>" and a line feed, and the signature follows directly. The
        // copy stored in mailuri is checked separately, since it uses "<br />" without line feeds.
        EXPECT_TRUE(html.startsWith("Bună ziua,<br>\nAtașat găsiți factura.<br>\nCu stima,<br>"))
            << html.toStdString();
        // The img tag now carries the nine logo bytes as base64 data in place of the file path.
        EXPECT_TRUE(html.contains("<br><img src=\"data:image/png;base64," +
                                  QString::fromLatin1(QByteArray("\x89PNG-logo", 9).toBase64()) + "\" /> Ana"))
            << html.toStdString();
        const QJsonArray att = p["attachments"].toArray();
        ASSERT_EQ(att.size(), 2);
        EXPECT_EQ(att[0].toObject()["name"].toString(), "factura.pdf");
        // These are the first eight of the file's 16 bytes.
        EXPECT_EQ(att[0].toObject()["head"].toString(), "%PDF-1.4");
        EXPECT_EQ(att[1].toObject()["name"].toString(), "note.txt");

        // recorded as sent by the client, with the To recipients only
        ASSERT_EQ(Logged(), 5 + sent);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT * FROM mailuri WHERE codmail = (SELECT max(codmail) FROM mailuri)");
        q.Open();
        EXPECT_EQ(q.FieldByName("tip")->AsInteger(), 99);
        EXPECT_EQ(q.FieldByName("webserver")->AsInteger(), 1);
        EXPECT_EQ(q.FieldByName("eroare")->AsString(), "ok");
        // The table joins the addresses with ";", while the To header above uses a comma and a
        // blank.
        EXPECT_EQ(q.FieldByName("recipients")->AsString(), "client@exemplu.ro;doi@exemplu.ro");
        EXPECT_EQ(q.FieldByName("sender")->AsString(), "ana@firma.ro");
        EXPECT_EQ(q.FieldByName("subject")->AsString(), "Factură 12 – martie");
        EXPECT_EQ(q.FieldByName("host")->AsString(), "localhost");
        EXPECT_EQ(q.FieldByName("port")->AsInteger(), server.Port());
        EXPECT_EQ(q.FieldByName("domain")->AsString(), "firma.ro");
        EXPECT_EQ(q.FieldByName("coddoc")->AsInteger(), 12);
        EXPECT_EQ(q.FieldByName("coddoc1")->AsInteger(), 5);
        EXPECT_EQ(q.FieldByName("tipdoc")->AsInteger(), 3);
        EXPECT_EQ(q.FieldByName("userid")->AsInteger(), 1);
        EXPECT_TRUE(q.FieldByName("message")->AsString().startsWith("Bună ziua,<br />Atașat găsiți factura.<br /><br />"))
            << q.FieldByName("message")->AsString().toStdString();
        const String cod = q.FieldByName("codmail")->AsString();
        // Name and stored length show that the whole content was saved: "%PDF-1.4 factura" has 16
        // bytes and "o nota" has 6.
        EXPECT_EQ(Scalar(conn, "SELECT string_agg(filename || ':' || length(attachfile), ',' ORDER BY filename) "
                               "FROM mailuri1 WHERE codmail = " + cod),
                  "factura.pdf:16,note.txt:6");
        EXPECT_EQ(Scalar(conn, "SELECT coddoc || '/' || tipdoc || '/' || coddoc1 || '/' || codagenda FROM mailuridocs "
                               "WHERE codmail = " + cod),
                  "12/3/5/7");
        EXPECT_TRUE(Traced("Recipient: client@exemplu.ro;doi@exemplu.ro"));

        // the session log has the dialogue but not the login
        QFile log(logFile);
        ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logFile.toStdString();
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains("MAIL FROM:<ana@firma.ro>"));
        EXPECT_TRUE(text.contains("AUTH PLAIN ****"));
        // AUTH PLAIN sends a zero byte, the user, another zero byte and the password, all in
        // base64. The first zero is built as a QByteArray of length 1, because a C string would
        // end there. The log must hold the password neither in this form nor in plain text.
        const QString secret =
            QString::fromLatin1((QByteArray(1, '\0') + User + '\0' + QByteArray(Password)).toBase64());
        EXPECT_FALSE(text.contains(secret));
        EXPECT_FALSE(text.contains(Password));
        // The form has pointers to docs, a local of this pass, so it goes before the pass ends.
        f.reset();
    }
}

// Builds a small list by hand, without a server procedure, and lets SendMail export it to PDF
// through the print dialog before mailing it.
TEST_F(MailSend, AListMailFromThePrintDialogLeavesWithItsPdf)
{
    // the firm's list folders are "?": the program folder
    Constants({{"EDelay", "0"}});
    SmtpTestServer server(*certs_, Server("implicit"));
    TPrinter::ClearFilePrinters();
    TPrinter::DeclareFilePrinter("PDF 300", dir.filePath("tiparit.pdf"), 300);
    // Declared before the list, so it is destroyed after it and the list's grid pointer stays
    // valid throughout.
    TForm owner(nullptr);
    TQlvLista l;
    auto* g = new TQlvLGrid(&owner);
    l.FGrid = g;
    l.UniformRowH = 1;
    l.FDisplayName = "Vanzari pe clienti";
    l.PrinterName = "PDF 300";
    l.PaperSize = 9;
    l.LeftMargin = l.RightMargin = l.TopMargin = l.BottomMargin = 10;
    l.FDataSet = new TMemTable();
    l.FDataSet->FieldDefs().Add("NrCrt", ftInteger);
    l.FDataSet->FieldDefs().Add("DEN", ftString, 40);
    l.FDataSet->CreateDataSet();
    l.FDataSet->AppendRecord({1, "Surub"});
    l.FDataSet->AppendRecord({2, "Piulita"});
    // The data set has two fields, but just DEN gets a column. The column and the data set must
    // both be in place before InitColumns3.
    g->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
    g->FVisibleCols.back()->SetFieldName("DEN");
    g->FVisibleCols.back()->FDisplayName = "Denumire";
    g->FVisibleCols.back()->SetWidth(200);
    g->SetDataSet(l.FDataSet);
    g->InitColumns3(true);
    l.NamesParsed[hfListFName]->SetText("Vanzari\r\nmartie 2024.03");
    l.NamesParsed[hfListSubject]->SetText("Vanzari\r\nmartie");
    l.NamesParsed[hfListMessage]->SetText("Lista atasata.");
    std::unique_ptr<TMPrintDialog> dlg(new TMPrintDialog(nullptr, conn, k.get()));
    dlg->SetLista(&l);
    // The form is not handed the dialog; it reaches the list and its print settings through this
    // global, so it must be set before the send.
    MPrintDialog = dlg.get();

    f.reset(new TFrmMail(nullptr, conn));
    TRecMail x;
    x.gServerMail = "localhost";
    x.gPort = server.Port();
    x.gUserName = User;
    x.gPassword = Password;
    x.gFromAddress = "ana@firma.ro";
    x.gAuthType = 1;
    x.gUseTLS = 1;
    f->CloneRecMail(x);
    TStringList propuse;
    propuse.Add("client@exemplu.ro");
    // The recipient comes from this list alone, as BagaDest is not called here. The form keeps the
    // pointer, so propuse must outlive the send.
    f->ListaMail = &propuse;
    // True here and false after the send shows that SendMail itself made the export.
    EXPECT_TRUE(f->NotExported());
    ASSERT_TRUE(f->SendMail(true, String()));

    // The export name is cleaned in two steps. "Vanzari\r\nmartie 2024.03" first loses its line
    // break and gives SaveName; for the file the blank becomes "_" and the dot goes, which leaves
    // "Vanzarimartie_202403.pdf".
    EXPECT_EQ(f->SaveName, "Vanzarimartie 2024.03");
    const String pdf = dir.filePath("Vanzarimartie_202403.pdf");
    EXPECT_TRUE(FileExists(pdf));
    EXPECT_FALSE(f->NotExported());
    ASSERT_EQ(server.Count(), 1);
    const QJsonObject p = server.Parsed(1);
    EXPECT_EQ(p["To"].toString(), "client@exemplu.ro");
    EXPECT_EQ(p["Subject"].toString(), "Vanzarimartie");
    EXPECT_TRUE(p["html"].toString().startsWith("Lista atasata.<br>")) << p["html"].toString().toStdString();
    const QJsonArray att = p["attachments"].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()["name"].toString(), "Vanzarimartie_202403.pdf");
    EXPECT_EQ(att[0].toObject()["head"].toString().left(5), "%PDF-");
    EXPECT_EQ(Scalar(conn, "SELECT filename FROM mailuri1 WHERE codmail = (SELECT max(codmail) FROM mailuri)"),
              "Vanzarimartie_202403.pdf");

    // without a configured export name the display name is cleaned: blanks to "_", dots dropped
    l.NamesParsed[hfListFName]->Clear();
    l.FDisplayName = "Vanzari 2024.01";
    f->DoExportAsPDF();
    EXPECT_TRUE(FileExists(dir.filePath("Vanzari_202401.pdf")));
    // The table stands on the row of the latest export, with its full path.
    EXPECT_EQ(f->ManAttach->FieldByName("Attach")->AsString(), dir.filePath("Vanzari_202401.pdf"));
    EXPECT_EQ(f->ManAttach->FieldByName("nul")->AsString(), "*");
    // The form goes before the dialog it reaches through MPrintDialog, and the global is cleared
    // before the dialog is freed, so it does not point at a dead object.
    f.reset();
    MPrintDialog = nullptr;
    dlg.reset();
    TPrinter::ClearFilePrinters();
}

// The server drops the first connection, and the form must connect again by itself without a
// message. One mail received and one new row, 6 instead of 5, show that the retry neither doubles
// nor loses it.
TEST_F(MailSend, TheSecondConnectionAttemptSendsWithoutAnError)
{
    Constants({{"EDelay", "0"}});
    SmtpServerOptions o = Server("implicit");
    o.DropFirst = true;
    SmtpTestServer server(*certs_, o);
    Compose(server, 1);
    // an unexpected error message would fail the test through the driver
    ASSERT_TRUE(f->SendMail(false, String()));
    EXPECT_EQ(server.Count(), 1);
    EXPECT_EQ(Logged(), 6);
}

TEST_F(MailSend, FailuresShowTheirMessageAndApplyNothing)
{
    Constants({{"EDelay", "0"}});
    SmtpServerOptions o = Server("implicit");
    // The refusal holds for each case. The other four must stop with their own message before this
    // recipient is reached.
    o.Refuse = {"doi@exemplu.ro"};
    SmtpTestServer server(*certs_, o);
    // One way to make a send fail: prepare spoils the form that Compose() has just filled, and
    // messages lists the beginnings of the expected windows in the order they open.
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        std::vector<String> messages;
    };
    // This file is not created, unlike gol.pdf, which its case writes with no content.
    const String missing = dir.filePath("lipsa.pdf");
    const String empty = dir.filePath("gol.pdf");
    const std::vector<Case> cases = {
        {"refused recipient", [] {}, {"Eroare transmisie mesaj", "550 5.1.1 Destinatar necunoscut"}},
        {"missing attachment", [&] { Attach(missing); }, {"Nu gasesc fisierul#" + missing + "#"}},
        {"empty attachment", [&] { Attach(File("gol.pdf", QByteArray())); }, {"Nu pot deschide fisierul selectat !!##" + empty}},
        {"no server", [&] { f->X.gPort = 1; }, {"Eroare la conectare: "}},
        {"wrong password", [&] { f->X.gPassword = "gresita"; }, {"535 "}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Compose(server, 1);
        c.prepare();
        // Sized once, before the answers are queued: the handlers keep references to these
        // strings, and growing the vector later would leave them dangling.
        std::vector<String> seen(c.messages.size());
        for (String& s : seen)
            ExpectMessage(s);
        EXPECT_FALSE(f->SendMail(false, String()));
        // Just the beginning is compared, because a server reply or connection error may go on
        // with further text. The expected text goes through MsgPrepareText first, as the window
        // shows its prepared form.
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_TRUE(seen[i].startsWith(MsgPrepareText(c.messages[i]))) << seen[i].toStdString();
        EXPECT_FALSE(f->gSend);
        EXPECT_EQ(server.Count(), 0);
        // The 5 sandbox mails are still the only ones, so a failed send is not recorded.
        EXPECT_EQ(Logged(), 5);
        EXPECT_EQ(Staged(), 0);
        f.reset();
    }
}

TEST_F(MailSend, AFakeMailSendsNothingAndIsRecordedAsSent)
{
    // on PostgreSQL the client sends by SMTP whatever TipEMail says
    Constants({{"EDelay", "0"}, {"TipEMail", "1"}});
    SmtpTestServer server(*certs_, Server("implicit"));
    // SetUp made this folder the program folder; the file there turns the send into a fake one,
    // which still returns true and is logged.
    File("FakeEmail.txt", "1");
    Compose(server, 1);
    ASSERT_TRUE(f->SendMail(false, String()));
    EXPECT_EQ(server.Count(), 0);
    EXPECT_TRUE(Traced("Fake email: Factură 12 – martie"));
    EXPECT_EQ(Logged(), 6);
    // These are the values a real mail gets too, so the row does not tell a fake mail from a sent
    // one.
    EXPECT_EQ(Scalar(conn, "SELECT eroare || ' ' || tip || ' ' || webserver FROM mailuri "
                           "WHERE codmail = (SELECT max(codmail) FROM mailuri)"),
              "ok 99 1");
}

// Sends the same form three times: the first goes without a question, the second is declined and
// the third is confirmed.
TEST_F(MailSend, ASecondSendAsksFirstAndAddsTheRecipientsHandedIn)
{
    Constants({{"EDelay", "0"}, {"SeparatorMail", "2"}});
    SmtpTestServer server(*certs_, Server("implicit"));
    Compose(server, 1);
    // SeparatorMail "2" gives the comma; the constant has to be loaded before the form is built.
    EXPECT_EQ(f->Delimitator, ",");
    ASSERT_TRUE(f->SendMail(false, String()));
    String question;
    // Answering no makes SendMail return false and leaves the server at 1 message and the log at 6
    // rows.
    ExpectMessage(question, false);
    EXPECT_FALSE(f->SendMail(false, String()));
    EXPECT_EQ(question, "Tocmai ai mai trimis acest email, Doresti retrimitere ?");
    EXPECT_EQ(server.Count(), 1);
    EXPECT_EQ(Logged(), 6);

    ExpectMessage(question, true);
    ASSERT_TRUE(f->SendMail(false, "CC:sef@firma.ro"));
    ASSERT_EQ(server.Count(), 2);
    // The address handed in joins the copy list kept from the first send instead of replacing it.
    EXPECT_EQ(server.Parsed(2)["Cc"].toString(), "copie@exemplu.ro, sef@firma.ro");
    EXPECT_EQ(Logged(), 7);
}

TEST_F(MailSend, AgentRecipientsCountOnlyWithTheFirmsAgentSetting)
{
    Constants({{"MailFactAgent", "1"}});
    f.reset(new TFrmMail(nullptr, conn));
    // The list is global, so it is emptied before and after, to keep entries of other tests out
    // and leave none behind.
    Clear_g_ListaMailuri_SMS();
    // With the setting on, the entry with implicit 3 becomes a To recipient and the one with 0 is
    // left out.
    for (const auto& [implicit, email] : {std::pair{3, "agent@firma.ro"}, std::pair{0, "alt@firma.ro"}})
    {
        auto* d = new tInfoAgenda;
        d->implicit = implicit;
        d->email = email;
        g_ListaMailuri_SMS->AddObject(email, d);
    }
    f->DestinatariImpliciti(true);
    EXPECT_EQ(f->GetRECIPIENTS(0), "agent@firma.ro");
    Clear_g_ListaMailuri_SMS();
}

TEST_F(MailSend, TheAccountComesDecodedAndThePasswordIsNeverTraced)
{
    // on PostgreSQL there is no key step: the server has no key procedure to call
    TRecMail x;
    // The server code comes from the argument, while user 1 and firm 1 match the session values
    // set in SetUp.
    InitRecMail(conn, 1, x);
    EXPECT_EQ(x.CodServer, 1);
    EXPECT_EQ(x.UserID, 1);
    EXPECT_EQ(x.CodFirma, 1);
    EXPECT_EQ(x.gUserName, "demo@firma.ro");
    EXPECT_EQ(x.gPassword, "parola-demo");
    EXPECT_EQ(x.gFromAddress, "demo@firma.ro");
    EXPECT_EQ(x.gServerMail, "smtp.firma.ro");
    EXPECT_EQ(x.gPort, 587);
    EXPECT_EQ(x.gSemnatura, "Cu stima, DEMO SRL");
    for (const char* t : {"Credentiale email", "   CodServer:1", "   UserID   :1", "   CodFirma :1", "-smtp.firma.ro",
                          "-587", "-demo@firma.ro", "Auth-1", "TLS-1"})
        EXPECT_TRUE(Traced(t)) << t;
    // Every collected message is searched, not just the account lines above, so the password may
    // not slip into another trace either.
    for (const String& t : traces)
        EXPECT_FALSE(t.contains("parola-demo")) << t.toStdString();

    // a server without an account: the default signature, no login
    TRecMail none;
    InitRecMail(conn, 9, none);
    EXPECT_EQ(none.gUserName, "");
    EXPECT_EQ(none.gFromAddress, "");
    EXPECT_EQ(none.gSemnatura, none.ct_semnatura);
    // Without this check the comparison above would also pass if both signatures were empty.
    EXPECT_FALSE(none.gSemnatura.isEmpty());
}

} // namespace
