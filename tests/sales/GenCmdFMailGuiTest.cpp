// The generated orders of the order generator mailed to their suppliers through a local SMTP server: only the
// generated, ticked proposals, one mail per supplier location, the switch cleared once sent.
#include "sales/supply/GenCmdF.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "lists/Lista.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/os/Smtp.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"
#include "printing/eMailFrm.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Runs the window's mail button against a local TLS mail server, then compares the mails the
// server received, the mail forms offered for showing and the mail switches left on the proposals.
// Setup keeps a fixed order: the server starts first because its port goes into the mail account
// row, the orders and addresses are written next, and the window opens last and gets its four
// proposals. The subunit, the clock and the certificate list are global, so the teardown puts them
// back.
FORMS_TEST_ENVIRONMENT;

namespace
{
using gencmdf::Cod;
using testsupport::SmtpServerOptions;
using testsupport::SmtpTestServer;
using testsupport::TestCertificates;

class MailComenzi : public doctests::DocTests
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
        DocTests::SetUp();
        Holder();
        // Read before it is overwritten, since the subunit is a global that outlives the test.
        oldSub = g_SubunitateDoc;
        // The subunit is kept in three places, the connection, the program's global and the server
        // session's package, and all three must agree on 2, the subunit the orders below are
        // written with.
        a->VS.g_Subunitate = 2;
        g_SubunitateDoc = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        InstallQlvMultiLangDlgHooks();
        platform::SetProgramFolder(dir.path() + "/");
        platform::SetClockOverride(true, EncodeDate(2024, 3, 15));
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        a->VS.SysNumeFirma = "Firma Demo SRL";
        // The server presents a certificate of the test's own authority, so without this entry the
        // client would not accept the TLS connection.
        platform::TSmtpClient::ExtraCaCertificates = {certs_->CA()};
        SmtpServerOptions o;
        o.Tls = "implicit";
        server = std::make_unique<SmtpTestServer>(*certs_, o);
        // The account row of user 1 is copied from codserver 1 to codserver 0 with the host, port
        // and TLS switch replaced; the second test later updates this same copy.
        Superuser("INSERT INTO qlvadmin.usermail (coduser, codserver, codfirma, username, parola, fromaddress, "
                  "semnatura, port, servermail, domain, authtype, usetls) SELECT coduser, 0, codfirma, username, "
                  "parola, fromaddress, semnatura, " +
                  IntToStr(server->Port()) +
                  ", 'localhost', domain, authtype, 1 FROM qlvadmin.usermail WHERE coduser = 1 AND codserver = 1");
        Exec("UPDATE nagenda SET obs = 'Depozit Nord', email = 'nord@exemplu.ro' WHERE codagenda = 86001");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs, email, sediusocial, tip) VALUES (86009, 86100, 'Depozit "
             "Sud', 'sud@exemplu.ro', 1, 0), (86010, 86100, 'Depozit Est', 'est@exemplu.ro', 1, 0)");
        for (auto [cod, nr, loc] :
             {std::tuple{86991, 4401, 86001}, std::tuple{86993, 4402, 86009}, std::tuple{86995, 4403, 86010}})
        {
            Exec(QString("INSERT INTO comanda (codcomanda, tipdoc, prefixdoc, nrdoc, datadoc, partener, codlocatie, "
                         "operat, anulat, subunitatea, an, luna) VALUES (%1, 8, 'Cf', %2, '2024-03-15', 86100, %3, 1, "
                         "0, 2, 2024, 3)")
                     .arg(cod)
                     .arg(nr)
                     .arg(loc));
            Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, pu, cantcomandat, "
                         "cantacceptat, restacceptat) VALUES (%1, %2, 1, 6, 2, 3, 3, 3)")
                     .arg(cod + 1)
                     .arg(cod));
        }
        w = std::make_unique<TGenComFurn>(nullptr, true);
        w->Show();
        h.ProcessMessages();
        w->TManevra->Edit();
        w->TManevra->FieldByName("DataRef")->SetAsDateTime(EncodeDate(2024, 3, 15));
        w->TManevra->Post();
        struct P
        {
            int cheie, generat, comanda, loc;
            const char *sediu;
            int nr;
        };
        // Proposal 26 is ticked for mailing like the rest but is not generated and has no order,
        // so only Generat and CodComanda tell it apart.
        for (const P &p : {P{24, 1, 86991, 86001, "Depozit Nord", 4401}, P{25, 1, 86993, 86009, "Depozit Sud", 4402},
                           P{26, 0, 0, 86001, "Depozit Nord", 0}, P{27, 1, 86995, 86010, "Depozit Est", 4403}})
        {
            TDataSet *g = w->TGen.get();
            g->Append();
            g->FieldByName("CodU")->SetAsInteger(p.cheie);
            g->FieldByName("Generat")->SetAsInteger(p.generat);
            g->FieldByName("CodComanda")->SetAsInteger(p.comanda);
            g->FieldByName("Furn")->SetAsInteger(86100);
            g->FieldByName("DFurn")->SetAsString("FURNIZOR GAMMA SRL");
            g->FieldByName("CodLocatie")->SetAsInteger(p.loc);
            g->FieldByName("DenLocatie")->SetAsString(p.sediu);
            g->FieldByName("NrDoc")->SetAsInteger(p.nr);
            g->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 3, 15));
            g->FieldByName("eMail")->SetAsInteger(1);
            g->FieldByName("Print")->SetAsInteger(0);
            g->Post();
        }
        // Answers the print-version question in place of a user: the choice travels in the
        // button's tag, and true lets the sending go on.
        w->CereVersiune = [](TComponent *Buton)
        {
            Buton->SetTag(PackListTag(105, 0));
            return true;
        };
        QLVDB_UserCode = 0;
    }
    void TearDown() override
    {
        // The window goes before the mail server and before the globals it was opened with are
        // restored.
        w.reset();
        server.reset();
        platform::TSmtpClient::ExtraCaCertificates.clear();
        platform::SetClockOverride(false);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // Gives one digit per proposal in the table's row order, so 0010 reads 24 off, 25 off, 26 on,
    // 27 off. It walks the window's own table and leaves the cursor at the end.
    std::string Comutatoare()
    {
        std::string r;
        for (w->TGen->First(); !w->TGen->Eof(); w->TGen->Next())
            r += std::to_string(Cod(w->TGen.get(), "eMail"));
        return r;
    }

    static TestCertificates *certs_;
    QTemporaryDir dir;
    std::unique_ptr<SmtpTestServer> server;
    std::unique_ptr<TGenComFurn> w;
    int64_t oldSub = 0;
};
TestCertificates *MailComenzi::certs_ = nullptr;

TEST_F(MailComenzi, EachGeneratedTickedOrderGoesToItsLocationOnce)
{
    std::vector<std::string> aratate;
    // Called for a mail form that has to be shown; a fatal assertion in here leaves only the
    // lambda, not the test.
    w->ArataMail = [&](TQlvDBEditForm *f)
    {
        auto *m = dynamic_cast<TFrmMail *>(f);
        ASSERT_NE(m, nullptr);
        aratate.push_back(m->Caption().toStdString() + "|" + m->edSubiect->Text().toStdString() + "|" +
                          m->memo->Lines()->Text().toStdString());
    };
    w->BEmailClick();
    EXPECT_TRUE(aratate.empty()) << "every mail went without its form";
    ASSERT_EQ(server->Count(), 3) << "the generated, ticked orders, each once";
    EXPECT_EQ(server->Parsed(1)["Subject"].toString().toStdString(), "FURNIZOR GAMMA SRL/Depozit Nord");
    EXPECT_EQ(server->Parsed(1)["To"].toString().toStdString(), "nord@exemplu.ro");
    EXPECT_EQ(server->Parsed(2)["To"].toString().toStdString(), "sud@exemplu.ro");
    // the message: the order's name and number, then the reference month; the printout attached
    const QJsonObject m1 = server->Parsed(1);
    const String html = m1["html"].toString();
    EXPECT_TRUE(html.contains("4401/15.03.2024")) << html.toStdString();
    EXPECT_TRUE(html.contains("*Martie 2024")) << html.toStdString();
    EXPECT_EQ(m1["attachments"].toArray().size(), 1);
    EXPECT_EQ(server->Parsed(2)["Subject"].toString().toStdString(), "FURNIZOR GAMMA SRL/Depozit Sud");
    EXPECT_EQ(Comutatoare(), "0010") << "the proposal not generated is not sent and keeps its switch";
    // 24, 25 and 27 have lost their switch and 26 is still not generated, so no candidate is left.
    w->BEmailClick();
    EXPECT_EQ(server->Count(), 3) << "a second press repeats nothing";
}
TEST_F(MailComenzi, AMailRefusedKeepsItsSwitchAndItsFormIsShown)
{
    // a server refusing one location's address
    server.reset();
    SmtpServerOptions o;
    o.Tls = "implicit";
    o.Refuse = {"est@exemplu.ro"};
    server = std::make_unique<SmtpTestServer>(*certs_, o);
    // The new server has a port of its own, so the account must follow it before the button is
    // pressed.
    Superuser("UPDATE qlvadmin.usermail SET port = " + IntToStr(server->Port()) +
              " WHERE coduser = 1 AND codserver = 0");
    // the refusal's messages are the mail form's own; they are not the case's
    MsgDlgUnattended = true;
    std::vector<std::string> aratate;
    w->ArataMail = [&](TQlvDBEditForm *f) { aratate.push_back(f->Caption().toStdString()); };
    w->BEmailClick();
    EXPECT_EQ(aratate, (std::vector<std::string>{"FURNIZOR GAMMA SRL/Depozit Est"}));
    EXPECT_EQ(server->Count(), 2);
    // 26 keeps its switch because it was not generated, 27 because its address was refused; the
    // two accepted mails are cleared.
    EXPECT_EQ(Comutatoare(), "0011") << "the refused mail keeps its switch";
}
} // namespace
