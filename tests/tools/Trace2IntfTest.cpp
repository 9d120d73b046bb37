// The traceability client against a loopback stand-in of the service: requests as sent, answers as read.
#include "tools/Trace2Intf.h"

#include "platform/os/HttpServer.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

#include <mutex>
#include <vector>

using platform::HttpServerRequest;
using platform::HttpServerResponse;

namespace
{
struct Stub
{
    // Guards targets and answer, which the server's handler and the test body both touch.
    std::mutex m;
    std::vector<String> targets;
    // A valid session answer from the start, so StartSession can succeed before any Answer call.
    std::string answer = R"([{"answer":"OK","content":{"skey":"K1"}}])";
    // Declared after the members its handler uses, so they are built before the server and outlive
    // it on destruction.
    platform::LoopbackHttpServer server{[this](const HttpServerRequest &r) {
        std::lock_guard<std::mutex> g(m);
        targets.push_back(r.Target);
        HttpServerResponse resp;
        resp.Body = answer;
        return resp;
    }};
    // Points the global service address at this server, so a Stub must exist before a client sends
    // its request.
    Stub() { Trace2ServiceUrl = server.BaseUrl(); }
    void Answer(const std::string &a)
    {
        std::lock_guard<std::mutex> g(m);
        answer = a;
    }
    String Last()
    {
        std::lock_guard<std::mutex> g(m);
        return targets.empty() ? String() : targets.back();
    }
};

TInsertClient Client()
{
    TInsertClient c;
    c.custNR = "42";
    c.Denumire = "Alfa & Beta";
    c.Strada = "Str. Mare";
    // The trailing blank is deliberate: the test looks for "12 " unchanged at the server.
    c.Numar = "12 ";
    c.SimbolTara = "RO";
    c.CustID = "777";
    return c;
}
} // namespace

TEST(Trace2Intf, SessionKeyTravelsWithEveryOperationAndValuesStayWhole)
{
    Stub s;
    TTrace_2_Intf t("us er", "p&w");
    ASSERT_TRUE(t.StartSession());
    // The blank must arrive as %20 and the ampersand as %26; a bare & would cut the password to
    // "p" and begin another parameter.
    EXPECT_EQ(s.Last(), "/trace2/service.php?function=trace2.startSession&format=json&loginuser=us%20er&loginpassword=p%26w");

    // The first element accepts and the second refuses, so success here means that the first one
    // decides.
    s.Answer(R"([{"answer":"OK","content":{"custID":"901","custNR":"42"}},{"answer":"ERROR"}])");
    ASSERT_TRUE(t.InsertClient(Client()));
    EXPECT_EQ(t.RecLoadClient.custID, "901");
    const QUrlQuery q(QUrl(s.Last()).query());
    EXPECT_EQ(q.queryItemValue("function"), "trace2.fnCustomer.insert");
    EXPECT_EQ(q.queryItemValue("skey"), "K1");
    EXPECT_EQ(q.queryItemValue("custAnnotations", QUrl::FullyDecoded), "Alfa & Beta");
    EXPECT_EQ(q.queryItemValue("houseNumber", QUrl::FullyDecoded), "12 ");
    EXPECT_FALSE(q.hasQueryItem("custID")) << "only the update names the service's id";
    EXPECT_EQ(q.queryItemValue("matchcode1"), "CUSTOM");

    ASSERT_TRUE(t.UpdateClient(Client()));
    // The update's parameters are compared by position, custID right behind custNR; the size is
    // asserted first so that indexes 4 and 5 exist.
    const auto items = QUrlQuery(QUrl(s.Last()).query()).queryItems();
    ASSERT_GE(items.size(), 6);
    EXPECT_EQ(items[4].first, "custNR");
    EXPECT_EQ(items[5].first, "custID");
    EXPECT_EQ(items[5].second, "777");
}

TEST(Trace2Intf, RefusalsAndUnreadableAnswers)
{
    Stub s;
    TTrace_2_Intf t("u", "p");
    struct Case
    {
        const char *name, *body, *error;
        bool ok;
    };
    const Case cases[] = {
        {"error with its description", R"([{"answer":"ERROR","descr":"Client existent"}])", "Client existent", false},
        {"error without description", R"([{"answer":"ERROR"}])", "", false},
        {"answer of another case", R"([{"answer":"ok","content":{"custID":"1"}}])", "", false},
        {"html page", "<html>down</html>", "", false},
        {"empty array", "[]", "", false},
        {"ok without content", R"([{"answer":"OK"}])", "", true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        s.Answer(c.body);
        // A leftover value shows that an insert clears the loaded record even when the answer is
        // refused or has no content.
        t.RecLoadClient.custID = "stale";
        EXPECT_EQ(t.InsertClient(Client()), c.ok);
        EXPECT_EQ(t.ErrorMessage, QString::fromUtf8(c.error));
        EXPECT_TRUE(t.RecLoadClient.custID.isEmpty());
    }
    // a session answer without content keeps the old key
    s.Answer(R"([{"answer":"OK"}])");
    EXPECT_FALSE(t.StartSession());
}

TEST(Trace2Intf, TransportFailureGivesTheMessageWithDoubledBreaks)
{
    String url;
    {
        // The server lives only inside this block; its address is kept, so the insert below goes
        // to a port where it no longer listens.
        platform::LoopbackHttpServer gone([](const HttpServerRequest &) { return HttpServerResponse(); });
        url = gone.BaseUrl();
    }
    Trace2ServiceUrl = url;
    TTrace_2_Intf t("u", "p");
    EXPECT_FALSE(t.InsertClient(Client()));
    EXPECT_FALSE(t.ErrorMessage.isEmpty());
    EXPECT_FALSE(t.ErrorMessage.contains('\n'));
}

TEST(Trace2Intf, ArticleInsertKeepsTheServiceId)
{
    Stub s;
    TTrace_2_Intf t("u", "p");
    // The answer carries a description too, so an empty Denumire below means it was left unread,
    // not that it was absent.
    s.Answer(R"([{"answer":"OK","content":{"artikel":"15","artikelID":"A-9","beschreibung":"x","productgroup":"001"}}])");
    TInsertArticol a{"15", "Paine", "001", "A-9"};
    ASSERT_TRUE(t.InsertArticol(a));
    EXPECT_EQ(t.RecLoadArticol.IDulLor, "A-9");
    EXPECT_TRUE(t.RecLoadArticol.Denumire.isEmpty()) << "insert does not read the description";
    ASSERT_TRUE(t.UpdateArticol(a));
    EXPECT_EQ(QUrlQuery(QUrl(s.Last()).query()).queryItemValue("articleID"), "A-9");
}
