// HTTP against the loopback stand-in server: round trips with what the client was set up to send, TLS
// with the certificate checked, a proxy with basic authentication, failures named by what failed, and
// values percent-encoded for an address.
#include "platform/os/HttpServer.h"
#include "platform/os/Process.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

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
    String cert = dir.filePath("cert.pem"), key = dir.filePath("key.pem");
    TestCertificate()
    {
        Process::Run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                                 "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}, 60000);
    }
};

}

TEST(Http, RoundTripCarriesWhatTheClientWasSetUpToSend)
{
    HttpServerRequest seen;
    LoopbackHttpServer server([&](const HttpServerRequest& r) {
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
    EXPECT_TRUE(seen.Target.startsWith("/root/SendSMS/?a=1&b=")) << seen.Target.toStdString();
    EXPECT_EQ(seen.Body, body);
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
    EXPECT_EQ(server.RequestCount(), 2);
}

TEST(Http, ServerOnIpv6Loopback)
{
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
    const EHttpError e = Expect(c, server.BaseUrl() + "/", EHttpError::Kind::Tls);
    EXPECT_TRUE(e.Message().contains("127.0.0.1:" + String::number(server.Port()))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("self-signed", Qt::CaseInsensitive) || e.Message().contains("untrusted", Qt::CaseInsensitive))
        << e.Message().toStdString();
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
    const HttpHeaders expected{{"src", "pagina"}, {"Op", "DBLCLICK"}, {"id", "M 12"}, {"text", "a b&c"}};
    EXPECT_EQ(params, expected);
}

TEST(Http, ProxyWithBasicAuthentication)
{
    // the stand-in plays the proxy: it answers for the target itself and never forwards anything
    LoopbackHttpServer proxy([](const HttpServerRequest& r) {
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
    const EHttpError e = Expect(c, "http://127.0.0.2:9/registru.zip", EHttpError::Kind::Proxy);
    EXPECT_TRUE(e.Message().contains("127.0.0.1:" + String::number(proxy.Port()))) << e.Message().toStdString();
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
    EXPECT_EQ(c.Get(server.BaseUrl() + "/").StatusCode, 401);
}

TEST(Http, FailuresNameWhatFailed)
{
    int deadPort = 0;
    {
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
    c.TimeoutMs = 300;
    const String refused = "http://127.0.0.1:" + String::number(deadPort) + "/";
    EXPECT_TRUE(Expect(c, refused, EHttpError::Kind::Connection).Message().contains("127.0.0.1:" + String::number(deadPort)));
    const EHttpError t = Expect(c, slow.BaseUrl() + "/lent", EHttpError::Kind::Timeout);
    EXPECT_TRUE(t.Message().contains("within 300 ms")) << t.Message().toStdString();
    EXPECT_TRUE(t.Message().contains(slow.BaseUrl() + "/lent"));
    c.TimeoutMs = 5000;
    Expect(c, slow.BaseUrl() + "/hangup", EHttpError::Kind::Connection);
    for (const String& bad : {String("ftp://127.0.0.1/x"), String("not an address"), String("")})
        Expect(c, bad, EHttpError::Kind::Protocol);
    EXPECT_THROW(c.Request("GE T", slow.BaseUrl() + "/"), EHttpError);
    c.CaCertificatesFile = "/no/such/ca.pem";
    EXPECT_TRUE(Expect(c, slow.BaseUrl() + "/", EHttpError::Kind::Tls).Message().contains("/no/such/ca.pem"));
}

TEST(Http, TestServerRefusesAddressesOutsideLoopback)
{
    for (const char* address : {"0.0.0.0", "192.168.1.10", "::", "localhost-ish", ""})
        EXPECT_THROW(LoopbackHttpServer([](const HttpServerRequest&) { return HttpServerResponse{}; }, address), EHttpError) << address;
}

TEST(Http, PercentEncodingLeavesOnlyUnreservedCharacters)
{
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
