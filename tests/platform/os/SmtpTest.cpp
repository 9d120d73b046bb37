// The SMTP client against a local server: implicit TLS and STARTTLS with a login, the certificate checked
// against the trusted roots, refused recipients and logins, a server without STARTTLS, and the MIME text as
// Python's email module reads it (encoded subject, BCC kept out of the headers, dot-stuffing, long lines).
#include "platform/os/Smtp.h"

#include "SmtpTestServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::TMailMessage;
using platform::TSmtpClient;
using platform::TSmtpTls;
using testsupport::SmtpServerOptions;
using testsupport::SmtpTestServer;
using testsupport::TestCertificates;

namespace
{

// One certificate set serves the whole suite, while each test makes its own servers and clients
// and gets its own temporary folder. The extra trusted roots are a static of TSmtpClient, not a
// property of one client, so SetUp fills them and TearDown empties them; a root left behind would
// still be trusted by clients made later in the process.
class Smtp : public ::testing::Test
{
protected:
    // Runs once before the suite's first test. The servers and the trusted root must come from
    // this same set, or the handshakes that are expected to succeed would fail.
    static void SetUpTestSuite() { certs_ = new TestCertificates(); }
    static void TearDownTestSuite()
    {
        delete certs_;
        // Nulled so that no stale pointer stays behind; when the suite is repeated in one process,
        // SetUpTestSuite assigns a new set.
        certs_ = nullptr;
    }
    void SetUp() override { TSmtpClient::ExtraCaCertificates = {certs_->CA()}; }
    void TearDown() override { TSmtpClient::ExtraCaCertificates.clear(); }

    // The login must equal the one in Configure, since the server compares against it. The
    // password has "@" and Romanian letters, so the login passes only when both sides encode
    // non-ASCII text alike.
    static SmtpServerOptions WithLogin(const QString& tls)
    {
        SmtpServerOptions o;
        o.Tls = tls;
        o.User = "ana@firma.ro";
        o.Password = "p@rola ăîș";
        return o;
    }
    // Sets the fields only and does not connect, so a test can still change the host, user or
    // password before Connect.
    void Configure(TSmtpClient& c, const SmtpTestServer& s, TSmtpTls tls)
    {
        c.Host = "localhost";
        c.Port = static_cast<uint16_t>(s.Port());
        c.UseTLS = tls;
        c.Username = "ana@firma.ro";
        c.Password = "p@rola ăîș";
    }
    // The file is closed when f goes out of scope on return, so the bytes are on disk before Send
    // reads the path. It lasts as long as dir_, which is until the end of the test.
    String Attachment(const QByteArray& bytes, const QString& name)
    {
        const String path = dir_.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Four recipients over To, CC and BCC, so a test can tell the envelope (all four) from the
    // headers (no BCC). The subject and the body hold non-ASCII letters, and the second body line
    // begins with a dot, which SMTP would take for the end of the message if it were sent alone
    // and unstuffed.
    TMailMessage Message()
    {
        TMailMessage m;
        m.From = "ana@firma.ro";
        m.To = {"client@exemplu.ro", "doi@exemplu.ro"};
        m.CC = {"copie@exemplu.ro"};
        m.BCC = {"ascuns@exemplu.ro"};
        m.Subject = "Factură nr. 12 – martie";
        m.Body = {"Bună ziua,<br>", ".un rând care începe cu punct<br>"};
        return m;
    }

    static TestCertificates* certs_;
    QTemporaryDir dir_;
};
TestCertificates* Smtp::certs_ = nullptr;

TEST_F(Smtp, ImplicitTlsAndStartTlsDeliverTheSameMessage)
{
    // The string sets up the server and the enum the client; the two must name the same mode.
    for (const auto& [mode, tls] : {std::pair{"implicit", TSmtpTls::Implicit}, std::pair{"starttls", TSmtpTls::Required}})
    {
        SCOPED_TRACE(mode);
        SmtpTestServer server(*certs_, WithLogin(mode));
        TSmtpClient c;
        Configure(c, server, tls);
        int connected = 0, disconnected = 0;
        c.OnConnected = [&] { ++connected; };
        c.OnDisconnected = [&] { ++disconnected; };
        TMailMessage m = Message();
        // a PDF whose encoding holds a line beginning with "." and a long inline image line
        QByteArray pdf("%PDF-1.4\n.\n");
        // 11 bytes of header text and 3000 of filler make 3011, the size the parsed attachment
        // must have at the end.
        pdf += QByteArray(3000, 'x');
        m.Attachments.push_back({Attachment(pdf, "lista.pdf"), "lista.pdf"});
        // This line is 32 + 2500 + 4 = 2536 characters, past the 998 that SMTP allows between line
        // ends, so it has to be encoded or folded for transport and still come back in one piece.
        m.Body.push_back("<img src=\"data:image/png;base64," + QString(2500, 'A') + "\" />");
        c.Connect();
        EXPECT_TRUE(c.Connected());
        c.Send(m);
        c.Disconnect();
        EXPECT_EQ(connected, 1);
        EXPECT_EQ(disconnected, 1);

        // Stored messages are numbered from 1. The assertion stops the test here because Parsed(1)
        // and Envelope(1) need a delivered message.
        ASSERT_EQ(server.Count(), 1);
        EXPECT_TRUE(server.AuthLog().contains("ok"));
        const QJsonObject p = server.Parsed(1);
        EXPECT_EQ(p["To"].toString(), "client@exemplu.ro, doi@exemplu.ro");
        EXPECT_EQ(p["Cc"].toString(), "copie@exemplu.ro");
        // The hidden address must be missing from the headers yet present in the envelope checked
        // next; otherwise it would be shown to the others or get no mail.
        EXPECT_TRUE(p["Bcc"].isNull());
        EXPECT_EQ(server.Envelope(1),
                  QStringList({"client@exemplu.ro", "doi@exemplu.ro", "copie@exemplu.ro", "ascuns@exemplu.ro"}));
        EXPECT_EQ(p["Subject"].toString(), "Factură nr. 12 – martie");
        EXPECT_EQ(p["content_type"].toString(), "multipart/mixed");
        EXPECT_EQ(p["type_param"].toString(), "text/html");
        EXPECT_EQ(p["html_charset"].toString(), "utf-8");
        const QString html = p["html"].toString();
        // The body entries come back joined by line feeds, and the second has one dot again: the
        // one added for transport was taken off by the receiver.
        EXPECT_TRUE(html.startsWith("Bună ziua,<br>\n.un rând care începe cu punct<br>")) << html.left(80).toStdString();
        EXPECT_TRUE(html.contains("base64," + QString(2500, 'A') + "\" />"));
        const QJsonArray att = p["attachments"].toArray();
        ASSERT_EQ(att.size(), 1);
        EXPECT_EQ(att[0].toObject()["name"].toString(), "lista.pdf");
        EXPECT_EQ(att[0].toObject()["size"].toInt(), pdf.size());
    }
}

TEST_F(Smtp, ACertificateOfAnUntrustedCaOrAnotherHostIsRefused)
{
    SmtpTestServer server(*certs_, WithLogin("implicit"));
    {
        // Takes away the root that SetUp added, so the same server and certificate now have no
        // trusted issuer. Connect must fail before OnConnected is called.
        TSmtpClient::ExtraCaCertificates.clear();
        TSmtpClient c;
        Configure(c, server, TSmtpTls::Implicit);
        bool connected = false;
        c.OnConnected = [&] { connected = true; };
        EXPECT_THROW(c.Connect(), Exception);
        EXPECT_FALSE(connected);
        EXPECT_FALSE(c.Connected());
    }
    {
        // trusted CA, but the name asked for is not the certificate's
        TSmtpClient::ExtraCaCertificates = {certs_->CA()};
        TSmtpClient c;
        Configure(c, server, TSmtpTls::Implicit);
        // Only the name differs from a working setup: the root is trusted again, so trust in the
        // issuer alone must not be enough.
        c.Host = "127.0.0.2";
        EXPECT_THROW(c.Connect(), Exception);
    }
}

TEST_F(Smtp, RequiredStartTlsThatTheServerDoesNotOfferAsksAndStops)
{
    SmtpServerOptions o;
    o.Tls = "none";
    SmtpTestServer server(*certs_, o);
    TSmtpClient c;
    Configure(c, server, TSmtpTls::Required);
    int asked = 0;
    // The handler gets the decision by reference; leaving go at false makes Connect throw instead
    // of going on in clear text.
    c.OnTLSNotAvailable = [&](bool& go) {
        ++asked;
        go = false;
    };
    EXPECT_THROW(c.Connect(), Exception);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(c.Connected());

    // explicit TLS goes on in clear when it is not offered; without a login the mail leaves
    TSmtpClient e;
    Configure(e, server, TSmtpTls::Explicit);
    // This server was given no user, so the client must not try to log in.
    e.Username.clear();
    // Counts into the same variable as the first client, so a total still at 1 after the delivery
    // shows that Explicit did not ask.
    e.OnTLSNotAvailable = [&](bool&) { ++asked; };
    e.Connect();
    e.Send(Message());
    e.Disconnect();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(server.Count(), 1);
}

TEST_F(Smtp, RefusedRecipientsAndLoginsRaiseTheServersReply)
{
    SmtpServerOptions o = WithLogin("implicit");
    o.Refuse = {"doi@exemplu.ro"};
    SmtpTestServer server(*certs_, o);
    {
        TSmtpClient c;
        Configure(c, server, TSmtpTls::Implicit);
        String refused, code;
        c.OnFailedRecipient = [&](const String& a, const String& k, const String&, bool& go) {
            refused = a;
            code = k;
            go = false;
        };
        c.Connect();
        try
        {
            c.Send(Message());
            ADD_FAILURE() << "no error";
        }
        catch (const platform::ESmtpReplyError& e)
        {
            EXPECT_EQ(e.ReplyCode, 550);
            EXPECT_TRUE(String::fromUtf8(e.what()).contains("Destinatar necunoscut"));
        }
        EXPECT_EQ(refused, "doi@exemplu.ro");
        EXPECT_EQ(code, "550");
        EXPECT_EQ(server.Count(), 0);
    }
    {
        // the handler lets the others receive it
        TSmtpClient c;
        Configure(c, server, TSmtpTls::Implicit);
        c.OnFailedRecipient = [](const String&, const String&, const String&, bool& go) { go = true; };
        c.Connect();
        c.Send(Message());
        // One refusal leaves three of the four recipients, and the message is stored once for
        // them.
        ASSERT_EQ(server.Count(), 1);
        EXPECT_FALSE(server.Envelope(1).contains("doi@exemplu.ro"));
    }
    {
        TSmtpClient c;
        Configure(c, server, TSmtpTls::Implicit);
        c.Password = "gresita";
        std::vector<std::pair<bool, String>> log;
        c.OnLog = [&](bool sent, const String& d) { log.emplace_back(sent, d); };
        // Stands outside the try block because the connection succeeds even with a wrong password:
        // the login is refused during Send, with 535.
        c.Connect();
        try
        {
            c.Send(Message());
            ADD_FAILURE() << "no error";
        }
        catch (const platform::ESmtpReplyError& e)
        {
            EXPECT_EQ(e.ReplyCode, 535);
        }
        // The first member of a log entry is true for what the client sent, so this finds the
        // client's own AUTH command and not a server line that mentions it.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) { return l.first && l.second.startsWith("AUTH"); }));
    }
}

} // namespace
