// The e-mail form sending against a local SMTP server (implicit TLS on a test CA): a program mail that leaves
// without a window, and the sandbox's demo list mailed from its print dialog, the window opened by the
// dialog's command with the account of the administration schema, leaving with the list as PDF.
#include "tests/framework/data/DataFixture.h"
#include "SmtpTestServer.h"

#include "printing/MPrintDialog.h"
#include "printing/eMailFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvMessage.h"
#include "lists/Lista.h"
#include "lists/ListaWnd.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Smtp.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Printers.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <memory>

namespace
{
using platform::testing::Harness;
using testsupport::SmtpServerOptions;
using testsupport::SmtpTestServer;
using testsupport::TestCertificates;

// Gives each test an open connection, freshly loaded constants and its own SMTP server, while the
// test certificates are made once for the suite. SetUp saves KConst and MsgDlgUnattended before
// swapping them and TearDown puts them back, so another global changed here needs the same pair of
// steps.
class MailFormSend : public DataFixture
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
        Quelvar_DeskTopApp = true;
        unattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        platform::SetProgramFolder(dir.path() + "/");
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->ExecSQL("CALL create_qlv_temps()");
        conn->VS.g_UserID = 1;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.g_Subunitate = 1;
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        // The server's certificate is issued by the test CA, which no system store holds, so the
        // client has to get the CA before the first connection.
        platform::TSmtpClient::ExtraCaCertificates = {certs_->CA()};
        // Both constants must be in the tables before TKConst is built below, since it loads them
        // from there.
        Constanta(9401, "EDelay", "0");
        Constanta(9402, "CaleListeLocale", dir.path());
        // The flag is raised just for the TKConst constructor and then returned to its earlier
        // value.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        oldK = KConst;
        KConst = k.get();
        SmtpServerOptions o;
        // TLS from the first byte; the server asks for no login, so the client offers none
        o.Tls = "implicit";
        server = std::make_unique<SmtpTestServer>(*certs_, o);
    }
    void TearDown() override
    {
        server.reset();
        // KConst points at the object in k, so it is turned back to the old one before k is freed.
        KConst = oldK;
        k.reset();
        platform::TSmtpClient::ExtraCaCertificates.clear();
        MsgDlgUnattended = unattended;
        // A queued window answer that is still unused means an expected window did not open, and
        // the test fails here.
        EXPECT_EQ(h.PendingExpectations(), 0);
        DataFixture::TearDown();
    }
    // Replaces a constant: old rows are found by symbol regardless of case, so an existing
    // 'EDELAY' goes before 'EDelay' is written. The deletes run from constval through constluna to
    // const1 because the subqueries find their rows through the tables deleted later; with const1
    // emptied first, the others would match nothing.
    void Constanta(int cod, const String& simbol, const String& valoare)
    {
        const String which = "(SELECT codconst1 FROM const1 WHERE upper(simbol) = upper('" + simbol + "'))";
        conn->ExecSQL("DELETE FROM constval WHERE codconstluna IN (SELECT codconstluna FROM constluna WHERE "
                      "codconst1 IN " + which + ")");
        conn->ExecSQL("DELETE FROM constluna WHERE codconst1 IN " + which);
        conn->ExecSQL("DELETE FROM const1 WHERE codconst1 IN " + which);
        ScrieConstanta(conn, cod, simbol, valoare);
    }
    String File(const String& name, const QByteArray& bytes)
    {
        const String p = dir.filePath(name);
        WriteFileBytes(p, bytes);
        return p;
    }
    // Keeps the order of the message; a message without attachments gives an empty list.
    static QStringList Names(const QJsonObject& p)
    {
        QStringList r;
        for (const QJsonValue& a : p["attachments"].toArray())
            r << a.toObject()["name"].toString();
        return r;
    }

    static TestCertificates* certs_;
    QTemporaryDir dir;
    Harness h;
    TQlvSQLConnection* conn = nullptr;
    std::unique_ptr<TKConst> k;
    TKConst* oldK = nullptr;
    std::unique_ptr<SmtpTestServer> server;
    bool unattended = false;
};
TestCertificates* MailFormSend::certs_ = nullptr;

// The account is filled in by hand with the running server's port, and the result is checked at
// both ends: the message received and the rows recorded in the database.
TEST_F(MailFormSend, AProgramMailWithAnAccountLeavesWithoutAWindow)
{
    TRecMail x;
    x.CodServer = 1;
    x.gServerMail = "localhost";
    x.gPort = server->Port();
    x.gUserName = "demo@firma.ro";
    x.gPassword = "parola-demo";
    x.gFromAddress = "demo@firma.ro";
    x.gAuthType = 1;
    x.gUseTLS = 1;
    // The two paths travel in one string, split by a line break, and must arrive as two
    // attachments in the same order.
    const String a = File("extras.pdf", "%PDF-1.4 extras"), b = File("nota.txt", "nota");
    // any window would fail the test: the driver has no answer queued
    EmailFile(conn, x, "client@exemplu.ro", "Extras de cont", "Buna ziua", a + "\r\n" + b, false);
    ASSERT_EQ(server->Count(), 1);
    const QJsonObject p = server->Parsed(1);
    EXPECT_EQ(p["To"].toString(), "client@exemplu.ro");
    EXPECT_EQ(p["Subject"].toString(), "Extras de cont");
    EXPECT_EQ(Names(p), (QStringList{"extras.pdf", "nota.txt"}));
    // mailuri1 holds one row per attachment, and the highest codmail is the mail just recorded.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM mailuri1 WHERE codmail = (SELECT max(codmail) FROM mailuri)"), "2");
}

TEST_F(MailFormSend, TheSandboxListMailedFromItsPrintDialogLeavesWithItsPdf)
{
    InitTextModules();
    // Ml, like Qlv_Params below, is global and may already exist from an earlier test in the same
    // process, so it is created just when absent.
    if (!Ml)
        CreateMainTextModules(Application);
    QLVDB_UserCode = 1;
    GetDrepturiUser(1);
    if (!Qlv_Params)
        Qlv_Params = new TStringList();
    // the user's account of the firm's default server (code 0) points at the local server
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, db_->Name(),
        "INSERT INTO qlvadmin.usermail (coduser, codserver, codfirma, username, parola, fromaddress, semnatura, port, "
        "servermail, domain, authtype, usetls) SELECT coduser, 0, codfirma, username, parola, fromaddress, semnatura, " +
            std::to_string(server->Port()) +
            ", 'localhost', domain, authtype, 1 FROM qlvadmin.usermail WHERE coduser = 1 AND codserver = 1");
    // Leaves "PDF demo" as the one declared file printer; the list's PrinterName below has to
    // match this name.
    TPrinter::ClearFilePrinters();
    TPrinter::DeclareFilePrinter("PDF demo", dir.filePath("tiparit.pdf"), 300);

    auto l = std::make_unique<TQlvLista>(-87, nullptr, nullptr, false, false, conn);
    l->FSetId = 1;
    l->AddField("CODGEST", "Gestiune", ftBCD, 0, {ctStandard});
    l->AddField("DENGEST", "Den. gestiune", ftString, 30, {ctStandard});
    l->AddField("DENUMIRE", "Denumire", ftString, 30, {ctStandard});
    for (const char* n : {"TIP", "QTY", "PRICE", "VALOARE"})
        l->AddField(n, n, ftBCD, 0, {ctStandard});
    l->SetTMPTable("DEMOMAIL");
    l->CreateForm(false);
    // Seven fields are declared above but three become visible columns; FGrid is used after
    // CreateForm and the columns are in place before Init.
    for (const char* n : {"CODGEST", "DENUMIRE", "QTY"})
    {
        l->FGrid->FVisibleCols.push_back(std::make_unique<TQlvListColumn>());
        l->FGrid->FVisibleCols.back()->SetFieldName(n);
        l->FGrid->FVisibleCols.back()->FTip = {ctStandard};
    }
    ASSERT_TRUE(l->Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l->ErrMessages.toStdString();
    l->PrinterName = "PDF demo";
    l->PaperSize = 9;
    l->FDisplayName = "Stoc demo";
    l->FID = 87;
    // The line break is dropped without a blank in its place, so the subject expected below is
    // "Stocurimartie".
    l->NamesParsed[hfListSubject]->SetText("Stocuri\r\nmartie");
    l->NamesParsed[hfListFName]->SetText("stoc_martie");
    l->NamesParsed[hfListMessage]->SetText("Lista atasata.");

    std::unique_ptr<TMPrintDialog> d(NewForm<TMPrintDialog>(nullptr, conn, k.get()));
    d->SetLista(l.get());
    bool sent = false;
    // Has to be queued before bMailClick, because the window opens and closes inside that call and
    // the handler runs while it is open.
    h.ExpectModal([&](TCustomForm& w) {
        // ASSERT in a lambda leaves just the lambda; the test goes on, and sent, still false,
        // fails after the click.
        auto* m = dynamic_cast<TFrmMail*>(&w);
        ASSERT_NE(m, nullptr) << w.ClassName().toStdString();
        EXPECT_EQ(m->X.gServerMail, "localhost") << "the account of the administration schema";
        EXPECT_EQ(m->edSubiect->Text(), "Stocurimartie");
        m->BagaDest("client@exemplu.ro", 0);
        h.Click(m->bMail);
        sent = m->gSend;
        EXPECT_EQ(m->ModalResult(), mrOk) << "a sent mail closes the window";
        // A failed send leaves the window open, so another button is clicked to let the modal call
        // return.
        if (m->ModalResult() != mrOk)
            h.Click(m->QlvTouchButton1);
    });
    d->bMailClick(nullptr);
    EXPECT_TRUE(sent);
    ASSERT_EQ(server->Count(), 1);
    const QJsonObject p = server->Parsed(1);
    EXPECT_EQ(p["To"].toString(), "client@exemplu.ro");
    EXPECT_EQ(p["Subject"].toString(), "Stocurimartie");
    EXPECT_TRUE(p["html"].toString().startsWith("Lista atasata.<br>")) << p["html"].toString().toStdString();
    const QJsonArray att = p["attachments"].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()["name"].toString(), "stoc_martie.pdf");
    EXPECT_EQ(att[0].toObject()["head"].toString().left(5), "%PDF-");
    // The dialog holds a plain pointer to the list, so it goes first, while the list, the printers
    // and the user's rights still exist.
    d.reset();
    TPrinter::ClearFilePrinters();
    CloseDrepturiUser();
    QLVDB_UserCode = 0;
}

} // namespace
