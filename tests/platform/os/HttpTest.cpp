// HTTP against the loopback stand-in server: round trips with what the client was set up to send, TLS
// with the certificate checked, a proxy with basic authentication, failures named by what failed, and
// values percent-encoded for an address.
#include "platform/os/HttpServer.h"
#include "platform/os/Process.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// a refused client certificate ends the handshake (TLS 1.2) or closes the connection after it (TLS 1.3)
EHttpError Refusal(HttpClient& c, const String& url)
{
    try {
        c.Get(url);
    } catch (const EHttpError& e) {
        EXPECT_TRUE(e.ErrorKind == EHttpError::Kind::Tls || e.ErrorKind == EHttpError::Kind::Connection) << e.Message().toStdString();
        return e;
    }
    // Reached only when the request succeeded. The failure is recorded and an error with an empty
    // message returned, so the caller's own message checks can still run.
    ADD_FAILURE() << "no error for " << url.toStdString();
    return EHttpError(EHttpError::Kind::Other, String());
}

// Stricter than Refusal: exactly one kind is accepted. The error is returned so that a caller can
// go on to check its message. The kinds are compared as int so that a mismatch prints as numbers.
EHttpError Expect(HttpClient& c, const String& url, EHttpError::Kind kind)
{
    try {
        c.Get(url);
    } catch (const EHttpError& e) {
        EXPECT_EQ(int(e.ErrorKind), int(kind)) << e.Message().toStdString();
        return e;
    }
    ADD_FAILURE() << "no error for " << url.toStdString();
    return EHttpError(EHttpError::Kind::Other, String());
}

// a self-signed certificate for 127.0.0.1, made for the test
struct TestCertificate
{
    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir has to stay above the paths built from
    // it.
    String cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    TestCertificate()
    {
        // -nodes leaves the key unencrypted, so nothing prompts for a passphrase. The address is
        // given as an IP subjectAltName because that is what a client matches when it connects by
        // IP address.
        Process::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                                 "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}, 60000);
    }
};

}

TEST(Http, RoundTripCarriesWhatTheClientWasSetUpToSend)
{
    HttpServerRequest seen;
    LoopbackHttpServer server([&](const HttpServerRequest& r) {
        // Overwritten by each request, so the checks after Post see the POST and those after the
        // second call see the GET.
        seen = r;
        if (r.Target == "/missing")
            return HttpServerResponse{404, "Not Found", {}, "nu exista"};
        return HttpServerResponse{200, "OK", {{"Content-Type", "application/json"}}, R"({"result":"ok"})"};
    });
    HttpClient c;
    c.UserAgent = "Tarvolin test agent";
    c.ContentType = "application/json";
    c.Accept = "application/json, text/plain; q=0.9";
    c.AcceptCharset = "UTF-8, *;q=0.8";
    c.SetHeader("X-Firma", "Ţesătoria");
    const std::string body = R"({"Telefon":"0722000000","Mesaj":"Comanda ta a plecat"})";
    const HttpResponse r = c.Post(server.BaseUrl() + "/root/SendSMS/?a=1&b=ş", body);
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.Body, R"({"result":"ok"})");
    EXPECT_EQ(r.ContentType(), "application/json");
    EXPECT_EQ(seen.Method, "POST");
    // Only the ASCII part is compared; how the client writes the ş in the target is left open.
    EXPECT_TRUE(seen.Target.startsWith("/root/SendSMS/?a=1&b=")) << seen.Target.toStdString();
    EXPECT_EQ(seen.Body, body);
    // Asked for in lower case although the client sets it as UserAgent: header lookup must not
    // depend on letter case.
    EXPECT_EQ(seen.Header("user-agent"), "Tarvolin test agent");
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    EXPECT_EQ(seen.Header("Accept"), "application/json, text/plain; q=0.9");
    EXPECT_EQ(seen.Header("Accept-Charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(seen.Header("X-Firma"), "Ţesătoria");
    // an HTTP error status is an answer, not a failure
    const HttpResponse missing = c.Get(server.BaseUrl() + "/missing");
    EXPECT_EQ(missing.StatusCode, 404);
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Body, "nu exista");
    EXPECT_EQ(seen.Method, "GET");
    // One request for each call, so neither the answer with 404 nor the one with 200 led to a
    // repeat.
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST(Http, ServerOnIpv6Loopback)
{
    // A URL carries an IPv6 address in brackets, so the request also depends on BaseUrl writing it
    // that way.
    LoopbackHttpServer server([](const HttpServerRequest&) { return HttpServerResponse{200, "OK", {}, "v6"}; }, "::1");
    HttpClient c;
    EXPECT_EQ(c.Get(server.BaseUrl() + "/").Body, "v6");
}

TEST(Http, CertificateIsCheckedAndATrustedOneIsAccepted)
{
    TestCertificate tc;
    LoopbackHttpServer server([](const HttpServerRequest&) { return HttpServerResponse{200, "OK", {}, "secret"}; },
                              "127.0.0.1", 0, tc.cert, tc.key);
    ASSERT_TRUE(server.BaseUrl().startsWith("https://127.0.0.1:"));
    HttpClient c;
    c.TimeoutMs = 10000;
    // No CA file is set yet, so the self-signed certificate has no trusted issuer and the request
    // must fail before the body is delivered.
    const EHttpError e = Expect(c, server.BaseUrl() + "/", EHttpError::Kind::Tls);
    EXPECT_TRUE(e.Message().contains("127.0.0.1:" + String::number(server.Port()))) << e.Message().toStdString();
    // The TLS library words this in more than one way, so either term will do.
    EXPECT_TRUE(e.Message().contains("self-signed", Qt::CaseInsensitive) || e.Message().contains("untrusted", Qt::CaseInsensitive))
        << e.Message().toStdString();
    // A self-signed certificate is its own issuer, so naming it as the CA file is enough. The same
    // client is reused, which shows that the setting applies from the next request on.
    c.CaCertificatesFile = tc.cert;
    EXPECT_EQ(c.Get(server.BaseUrl() + "/").Body, "secret");
    c.TlsV12Only = true;
    EXPECT_EQ(c.Get(server.BaseUrl() + "/").Body, "secret");
}

TEST(Http, ServerReadsQueryAndFormParameters)
{
    HttpHeaders params;
    LoopbackHttpServer server([&](const HttpServerRequest& r) {
        params = r.Parameters();
        return HttpServerResponse{};
    });
    HttpClient c;
    c.ContentType = "application/x-www-form-urlencoded";
    c.Post(server.BaseUrl() + "/map?src=pagina", "Op=DBLCLICK&id=M%2012&text=a+b%26c");
    // Query parameters come first, then the form's, each in the order sent. Decoding follows
    // splitting: a+b%26c becomes "a b&c", and the decoded & does not start another parameter.
    const HttpHeaders expected{{"src", "pagina"}, {"Op", "DBLCLICK"}, {"id", "M 12"}, {"text", "a b&c"}};
    EXPECT_EQ(params, expected);
}

TEST(Http, ProxyWithBasicAuthentication)
{
    // the stand-in plays the proxy: it answers for the target itself and never forwards anything
    LoopbackHttpServer proxy([](const HttpServerRequest& r) {
        // Basic credentials are the Base64 of user:password, so one exact header value is accepted
        // and everything else gets 407.
        if (r.Header("Proxy-Authorization") != "Basic " + QByteArray("agent:parola-9").toBase64())
            return HttpServerResponse{407, "Proxy Authentication Required", {{"Proxy-Authenticate", "Basic realm=\"firma\""}}, ""};
        return HttpServerResponse{200, "OK", {}, ("via proxy " + r.Target).toStdString()};
    });
    HttpClient c;
    c.TimeoutMs = 10000;
    c.ProxyHost = "127.0.0.1";
    c.ProxyPort = proxy.Port();
    c.ProxyUser = "agent";
    c.ProxyPassword = "parola-9";
    EXPECT_EQ(c.Get("http://127.0.0.2:9/registru.zip").Body, "via proxy http://127.0.0.2:9/registru.zip");
    c.ProxyPassword = "gresita";
    // A 407 is raised as a Proxy error and names the proxy's address, not the target's, since the
    // target was never reached.
    const EHttpError e = Expect(c, "http://127.0.0.2:9/registru.zip", EHttpError::Kind::Proxy);
    EXPECT_TRUE(e.Message().contains("127.0.0.1:" + String::number(proxy.Port()))) << e.Message().toStdString();
    // With no user name the message must say that credentials are missing, not that they were
    // refused, even though a password is still set.
    c.ProxyUser.clear();
    EXPECT_TRUE(Expect(c, "http://127.0.0.2:9/registru.zip", EHttpError::Kind::Proxy).Message().contains("none are set"));
}

TEST(Http, ServerAskingForCredentialsGetsThemOnce)
{
    LoopbackHttpServer server([](const HttpServerRequest& r) {
        if (r.Header("Authorization") != "Basic " + QByteArray("ion:pass").toBase64())
            return HttpServerResponse{401, "Unauthorized", {{"WWW-Authenticate", "Basic realm=\"api\""}}, "no"};
        return HttpServerResponse{200, "OK", {}, "yes"};
    });
    HttpClient c;
    c.User = "ion";
    c.Password = "pass";
    EXPECT_EQ(c.Get(server.BaseUrl() + "/").Body, "yes");
    c.Password = "wrong";
    // Unlike the proxy's 407, a 401 that remains after credentials were given comes back as an
    // ordinary response with its status.
    EXPECT_EQ(c.Get(server.BaseUrl() + "/").StatusCode, 401);
}

TEST(Http, FailuresNameWhatFailed)
{
    int deadPort = 0;
    {
        // Lives only for this block: its destruction frees the port, which leaves a number that
        // nobody listens on and a connection that is refused.
        LoopbackHttpServer gone([](const HttpServerRequest&) { return HttpServerResponse{}; });
        deadPort = gone.Port();
    }
    LoopbackHttpServer slow([](const HttpServerRequest& r) {
        HttpServerResponse resp{200, "OK", {}, "late"};
        if (r.Target == "/hangup")
            resp.CloseWithoutAnswer = true;
        else
            resp.DelayMs = 5000;
        return resp;
    });
    HttpClient c;
    // Far below the 5000 ms delay of the slow answer, so the time-out is certain to come first.
    c.TimeoutMs = 300;
    const String refused = "http://127.0.0.1:" + String::number(deadPort) + "/";
    EXPECT_TRUE(Expect(c, refused, EHttpError::Kind::Connection).Message().contains("127.0.0.1:" + String::number(deadPort)));
    const EHttpError t = Expect(c, slow.BaseUrl() + "/lent", EHttpError::Kind::Timeout);
    EXPECT_TRUE(t.Message().contains("within 300 ms")) << t.Message().toStdString();
    EXPECT_TRUE(t.Message().contains(slow.BaseUrl() + "/lent"));
    // Raised so that the dropped connection is reported as such and not overtaken by the 300 ms
    // limit.
    c.TimeoutMs = 5000;
    Expect(c, slow.BaseUrl() + "/hangup", EHttpError::Kind::Connection);
    // A scheme that is not HTTP, text that is no URL and an empty string all count as Protocol
    // errors.
    for (const String& bad : {String("ftp://127.0.0.1/x"), String("not an address"), String("")})
        Expect(c, bad, EHttpError::Kind::Protocol);
    // A space inside the method would split the request line into the wrong parts, so the method
    // is rejected.
    EXPECT_THROW(c.Request("GE T", slow.BaseUrl() + "/"), EHttpError);
    c.CaCertificatesFile = "/no/such/ca.pem";
    // An unreadable CA file fails the request and is named, even though this server was given no
    // certificate.
    EXPECT_TRUE(Expect(c, slow.BaseUrl() + "/", EHttpError::Kind::Tls).Message().contains("/no/such/ca.pem"));
}

TEST(Http, TestServerRefusesAddressesOutsideLoopback)
{
    // Both wildcard addresses would listen on every interface; the others are a LAN address, a
    // name that is no address and an empty string. The constructor itself has to throw.
    for (const char* address : {"0.0.0.0", "192.168.1.10", "::", "localhost-ish", ""})
        EXPECT_THROW(LoopbackHttpServer([](const HttpServerRequest&) { return HttpServerResponse{}; }, address), EHttpError) << address;
}

TEST(Http, PercentEncodingLeavesOnlyUnreservedCharacters)
{
    // The plus sign becomes %2B, because a form decoder would read a bare + as a space. Existing
    // percent signs are encoded too, so encoding a value twice changes it.
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"a/b?c=d&e#f%", "a%2Fb%3Fc%3Dd%26e%23f%25"}, // nothing that would end a segment or a value
        {"\xC8\x99", "%C8%99"},                        // UTF-8 bytes, upper-case hex
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(PercentEncoded(String::fromUtf8(in)), String(out)) << in;
}

namespace {

// A test CA, a server certificate for 127.0.0.1 signed by it, and a store of client certificates: "Casa 1"
// (PEM, certificate and key in one file, serial 5B1F3A7D), "Casa 2" (PKCS#12 with a password), "Strain"
// (signed by no one the server knows, certificate and key in two files) and a certificate without its key.
struct ClientPki
{
    // Path reads dir, and the members below call Path in their initialisers, so dir must stay the
    // first member.
    QTemporaryDir dir;
    String Path(const String& n) const { return dir.filePath(n); }
    String ca = Path("ca.pem"), cert = Path("srv.pem"), key = Path("srv.key"), store = Path("store");
    static constexpr const char* p12Password = "parola-p12";

    static void Ssl(const std::vector<String>& args) { Process::Run("openssl", args, 60000); }
    // Makes a key and a signing request, then has the test CA sign it. The serial number is passed
    // in, so the tests know it beforehand. ext names an extension file and is used only for the
    // server certificate.
    void Signed(const String& base, const String& subject, const String& serial, const String& ext = String())
    {
        Ssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", Path(base + ".key"), "-out", Path(base + ".csr"), "-subj", subject});
        std::vector<String> args{"x509", "-req", "-in", Path(base + ".csr"), "-CA", ca, "-CAkey", Path("ca.key"), "-set_serial",
                                 serial, "-out", Path(base + ".crt"), "-days", "2"};
        if (!ext.isEmpty())
            args.insert(args.end(), {"-extfile", ext});
        Ssl(args);
    }
    static QByteArray Bytes(const String& f)
    {
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // The file closes on return, so openssl or the store reader sees the full content afterwards.
    static void Write(const String& f, const QByteArray& b)
    {
        QFile file(f);
        file.open(QIODevice::WriteOnly);
        file.write(b);
    }
    ClientPki()
    {
        QDir().mkpath(store);
        // The CA comes first, as every call of Signed below needs both ca.pem and ca.key.
        Ssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", Path("ca.key"), "-out", ca, "-days", "2", "-subj", "/CN=Test CA"});
        Write(Path("srv.cnf"), "subjectAltName=IP:127.0.0.1\n");
        Signed("srv", "/CN=127.0.0.1", "0x1001", Path("srv.cnf"));
        QFile::copy(Path("srv.crt"), cert);
        Signed("c1", "/CN=Casa 1", "0x5B1F3A7D");
        // PEM blocks can simply follow one another, so joining the two files gives one with
        // certificate and key.
        Write(store + "/casa1.pem", Bytes(Path("c1.crt")) + Bytes(Path("c1.key")));
        Signed("c2", "/CN=Casa 2", "0x2002");
        Ssl({"pkcs12", "-export", "-in", Path("c2.crt"), "-inkey", Path("c2.key"), "-out", store + "/casa2.p12", "-passout",
             String("pass:") + p12Password});
        // Self-signed and therefore outside the test CA's chain: the client can load it, but the
        // server has no ground to accept it.
        Ssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", store + "/strain.key", "-out", store + "/strain.crt", "-days",
             "2", "-subj", "/CN=Strain"});
        Signed("orphan", "/CN=Fara cheie", "0x3003");
        // Its key stays outside the store, so the certificate cannot be presented and must be
        // missing from the listing.
        QFile::copy(Path("orphan.crt"), store + "/orphan.crt");
    }
};

}

TEST(Http, StoreListsEachCertificateWithItsKey)
{
    ClientPki pki;
    const HttpClientCertificates certs = ReadClientCertificateStore(pki.store, ClientPki::p12Password);
    std::vector<std::pair<String, String>> seen;
    for (const HttpClientCertificate& c : certs)
        seen.emplace_back(c.Name, c.SerialNumber);
    // openssl picks the serial number of "Strain" itself, so it is taken from the result; for that
    // entry only name and position are checked. "Fara cheie" would show up as an extra entry.
    const std::vector<std::pair<String, String>> expected{{"Casa 1", "5B1F3A7D"}, {"Casa 2", "2002"}, {"Strain", certs.back().SerialNumber}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(certs[0].Issuer, "Test CA");
    EXPECT_TRUE(certs[1].FileName.endsWith("/casa2.p12"));
    // a wrong password names the file it does not open; a missing store names the store
    try {
        // Read directly, the store fails on a file it cannot open. A request is more lenient and
        // skips such a file, as a later test shows.
        ReadClientCertificateStore(pki.store, "gresita");
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const EHttpError& e) {
        EXPECT_TRUE(e.Message().contains("casa2.p12")) << e.Message().toStdString();
    }
    try {
        ReadClientCertificateStore(pki.Path("nu-exista"));
        ADD_FAILURE() << "a missing store was taken";
    } catch (const EHttpError& e) {
        EXPECT_TRUE(e.Message().contains(pki.Path("nu-exista"))) << e.Message().toStdString();
    }
}

TEST(Http, ServerRequiringAClientCertificateTakesOnlyTheConfiguredOne)
{
    ClientPki pki;
    // The last argument is the CA against which client certificates are checked. The handler
    // greets the presented certificate by name, so the body proves which one arrived.
    LoopbackHttpServer server([](const HttpServerRequest& r) { return HttpServerResponse{200, "OK", {}, ("salut " + r.ClientCertificate).toStdString()}; },
                              "127.0.0.1", 0, pki.cert, pki.key, pki.ca);
    struct Case
    {
        const char* what;
        String name;   // the configured certificate
        const char* answer;  // the server's answer, or empty for a refusal
        String named;  // what the refusal names
    };
    // The serial number is matched without separators and letter case: 5b:1f:3a:7d becomes
    // 5B1F3A7D, the number given to "Casa 1". An empty answer marks a refusal, and only then is
    // the last column checked.
    const Case cases[] = {
        {"by its name", "Casa 1", "salut Casa 1", ""},
        {"by its name in another case, from a PKCS#12 file", "CASA 2", "salut Casa 2", ""},
        {"by its serial number in lower case with separators", "5b:1f:3a:7d", "salut Casa 1", ""},
        {"none configured", "", "", "no client certificate was presented"},
        {"a name not in the store", "Casa 9", "", "\"Casa 9\" is in \"" + pki.store + "\""},
        {"one the server does not trust", "Strain", "", "\"Strain\""},
    };
    for (const Case& c : cases) {
        HttpClient client;
        client.TimeoutMs = 10000;
        client.CaCertificatesFile = pki.ca;
        client.ClientCertificateStore = pki.store;
        client.ClientCertificatePassword = ClientPki::p12Password;
        client.ClientCertificateName = c.name;
        if (*c.answer) {
            EXPECT_EQ(client.Get(server.BaseUrl() + "/").Body, std::string(c.answer)) << c.what;
            continue;
        }
        // Refusal and not Expect, because the TLS version decides whether the error surfaces as
        // Tls or as Connection.
        const EHttpError e = Refusal(client, server.BaseUrl() + "/");
        EXPECT_TRUE(e.Message().contains(c.named)) << c.what << ": " << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("127.0.0.1:" + String::number(server.Port()))) << e.Message().toStdString();
    }
    // under TLS 1.2 the refusal ends the handshake itself
    HttpClient v12;
    v12.TimeoutMs = 10000;
    v12.TlsV12Only = true;
    v12.CaCertificatesFile = pki.ca;
    const EHttpError e = Refusal(v12, server.BaseUrl() + "/");
    EXPECT_EQ(e.ErrorKind, EHttpError::Kind::Tls);
    EXPECT_TRUE(e.Message().contains("no client certificate was presented")) << e.Message().toStdString();
    // No store password is set here, so casa2.p12 stays closed; that must not keep "Casa 1" from
    // being found in its PEM file.
    v12.ClientCertificateStore = pki.store;
    v12.ClientCertificateName = "Casa 1";
    EXPECT_EQ(v12.Get(server.BaseUrl() + "/").Body, "salut Casa 1");
}

TEST(Http, ChoiceOfTheCertificateSeesTheStoreAndPresentsItsPick)
{
    ClientPki pki;
    LoopbackHttpServer server([](const HttpServerRequest& r) { return HttpServerResponse{200, "OK", {}, r.ClientCertificate.toStdString()}; },
                              "127.0.0.1", 0, pki.cert, pki.key, pki.ca);
    HttpClient client;
    client.TimeoutMs = 10000;
    client.CaCertificatesFile = pki.ca;
    client.ClientCertificateStore = pki.store;
    client.ClientCertificatePassword = ClientPki::p12Password;
    client.ClientCertificateName = "Casa 1"; // the choice overrides the name
    std::vector<String> offered;
    // index arrives as -1 although a name is configured, and the value left in it is the pick. The
    // list is cleared on entry so that a repeated call would not add to the count.
    client.OnClientCertificate = [&](const HttpClientCertificates& certs, int& index) {
        EXPECT_EQ(index, -1);
        offered.clear();
        for (int i = 0; i < int(certs.size()); ++i) {
            offered.push_back(certs[i].SerialNumber);
            if (certs[i].SerialNumber.toUpper() == "2002")
                index = i;
        }
    };
    EXPECT_EQ(client.Get(server.BaseUrl() + "/").Body, "Casa 2");
    // The three certificates with a key; the one without is not offered.
    EXPECT_EQ(offered.size(), 3u);
    // no pick: nothing is presented and the server refuses
    client.OnClientCertificate = [](const HttpClientCertificates&, int&) {};
    // Leaving index at -1 means no certificate at all: the configured "Casa 1" is not used as a
    // fallback.
    EXPECT_TRUE(Refusal(client, server.BaseUrl() + "/").Message().contains("no client certificate was presented"));
    // a store file the password does not open is left out of a request's choice and named when nothing was chosen
    client.OnClientCertificate = nullptr;
    client.ClientCertificatePassword = "gresita";
    EXPECT_EQ(client.Get(server.BaseUrl() + "/").Body, "Casa 1");
    // "Casa 2" exists only in the file that stays closed, so the error has to give both the name
    // not found and the file that could not be opened.
    client.ClientCertificateName = "Casa 2";
    const EHttpError e = Refusal(client, server.BaseUrl() + "/");
    EXPECT_TRUE(e.Message().contains("\"Casa 2\" is in")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("casa2.p12")) << e.Message().toStdString();
}

TEST(Http, ConnectAndReadTimeOutsEndTheirOwnPhase)
{
    ClientPki pki;
    // accepts and reads the request, never answers
    LoopbackHttpServer mute([](const HttpServerRequest&) {
        HttpServerResponse r;
        r.DelayMs = 60000;
        return r;
    }, "127.0.0.1", 0, pki.cert, pki.key, pki.ca);
    HttpClient c;
    // Zero switches off the limit on the whole request, leaving only the two phase limits to end
    // it.
    c.TimeoutMs = 0;
    c.ConnectTimeoutMs = 10000;
    // Short against the 60 s delay, while connecting has 10 s, so only the read limit can run out.
    c.ReadTimeoutMs = 300;
    c.CaCertificatesFile = pki.ca;
    c.ClientCertificateStore = pki.store;
    c.ClientCertificatePassword = ClientPki::p12Password;
    c.ClientCertificateName = "Casa 1";
    const EHttpError read = Expect(c, mute.BaseUrl() + "/tacut", EHttpError::Kind::Timeout);
    EXPECT_TRUE(read.Message().contains("read time-out")) << read.Message().toStdString();
    EXPECT_TRUE(read.Message().contains("300 ms")) << read.Message().toStdString();
    EXPECT_TRUE(read.Message().contains(mute.BaseUrl() + "/tacut")) << read.Message().toStdString();
    // The request did reach the server and was not sent again after the time-out.
    EXPECT_EQ(mute.RequestCount(), 1);

    // a listener whose connections nobody takes: TCP is there, the TLS handshake never ends
    QTcpServer deaf;
    ASSERT_TRUE(deaf.listen(QHostAddress::LocalHost));
    // The limits swap roles: connecting is now the short one. The handshake must count as
    // connecting, or this would wait for the 60 s read limit.
    c.ConnectTimeoutMs = 300;
    c.ReadTimeoutMs = 60000;
    const String url = "https://127.0.0.1:" + String::number(deaf.serverPort()) + "/";
    const EHttpError connect = Expect(c, url, EHttpError::Kind::Timeout);
    EXPECT_TRUE(connect.Message().contains("No connection to 127.0.0.1:" + String::number(deaf.serverPort()) + " within 300 ms"))
        << connect.Message().toStdString();
}

TEST(Http, ReadTimeOutIsTheLongestSilenceNotTheWholeAnswer)
{
    // six pieces 200 ms apart: 1.2 s in all, never 700 ms without a byte
    LoopbackHttpServer trickle([](const HttpServerRequest&) {
        HttpServerResponse r{200, "OK", {}, "abcdefghijkl"};
        r.BodyParts = 6;
        r.PartDelayMs = 200;
        return r;
    });
    HttpClient c;
    c.TimeoutMs = 0;
    c.ConnectTimeoutMs = 5000;
    // Chosen between the 200 ms gap and the 1.2 s total: a limit on silence lets the answer
    // through, a limit on the whole would cut it off.
    c.ReadTimeoutMs = 700;
    EXPECT_EQ(c.Get(trickle.BaseUrl() + "/").Body, "abcdefghijkl");
    // the same answer under a limit of the whole
    c.ReadTimeoutMs = 0;
    // The same 700 ms now covers the whole request, so the 1.2 s answer is cut off although its
    // pieces keep arriving.
    c.TimeoutMs = 700;
    EXPECT_TRUE(Expect(c, trickle.BaseUrl() + "/", EHttpError::Kind::Timeout).Message().contains("within 700 ms"));
}
