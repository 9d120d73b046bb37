// The TCP client against a scripted loopback server: answers whole, in parts, late, never, and cut off in
// the middle of a line; each gives its lines or its error, and errors name the host, the port and what failed.
#include "platform/os/TcpClient.h"

#include "platform/testing/TcpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <optional>

using platform::ETcpError;
using platform::TcpClient;
using platform::testing::ScriptedTcpServer;
using S = platform::testing::TcpStep;
using Script = platform::testing::TcpScript;

namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds, rounded down. The steady clock does not jump when the system time is
// changed.
long long MsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// What a client sees: one ReadLine for each of the case's waits, until an error
struct Seen
{
    // An empty entry is a wait that ended without a whole line. Reads that threw add nothing, so a
    // connection cut in its first line leaves the list empty.
    std::vector<std::optional<std::string>> lines;
    // Empty when all the waits passed without an exception.
    std::optional<ETcpError::Kind> error;
    String message;
};

// Stops at the first ETcpError and keeps the lines read before it. With waits {3000, 3000} and a
// server that sends "1234,5" and closes, the first read gives the line and the second sets error
// to Closed.
Seen ReadLines(TcpClient& c, const std::vector<int>& waitsMs)
{
    Seen s;
    try {
        for (const int wait : waitsMs) {
            auto l = c.ReadLine(wait);
            s.lines.push_back(l ? std::optional<std::string>(l->toStdString()) : std::nullopt);
        }
    } catch (const ETcpError& e) {
        s.error = e.ErrorKind;
        s.message = e.Message();
    }
    return s;
}

TEST(TcpClient, EachAnswerShapeGivesItsLinesOrItsError)
{
    using Lines = std::vector<std::optional<std::string>>;
    const auto none = std::nullopt;
    // One server script with the reads to make and what they must give. inMessage is looked at
    // only when error is set, so the cases without one leave it empty.
    struct Case
    {
        const char* name;
        platform::testing::TcpScript script;
        std::vector<int> waitsMs; // one line read for each
        Lines lines;
        std::optional<ETcpError::Kind> error;
        const char* inMessage;
    };
    // The waits are chosen against the pauses. In "in parts", "LIS" arrives at once, the 300 ms
    // read ends inside the 800 ms pause with no line, and the 3000 ms read must return "LISTAREOK"
    // whole, so a time-out may not throw away what is buffered. In the cut line, the 6 bytes in
    // the message are "LISTAR".
    const Case cases[] = {
        {"at once", {S::AwaitLine(), S::Send("LISTAREOK\n")}, {3000}, {"LISTAREOK"}, std::nullopt, ""},
        {"carriage return before the feed", {S::AwaitLine(), S::Send("LISTAREOK\r\n")}, {3000}, {"LISTAREOK"}, std::nullopt, ""},
        {"in parts: the first part waits in the buffer", {S::AwaitLine(), S::Send("LIS"), S::Pause(800), S::Send("TAREOK\n")},
         {300, 3000}, {none, "LISTAREOK"}, std::nullopt, ""},
        {"two lines in one part", {S::AwaitLine(), S::Send("ERROR\nHartie lipsa\n")}, {3000, 3000}, {"ERROR", "Hartie lipsa"}, std::nullopt, ""},
        {"late", {S::AwaitLine(), S::Pause(800), S::Send("STABIL\n")}, {300, 3000}, {none, "STABIL"}, std::nullopt, ""},
        {"not at all", {S::AwaitLine()}, {150, 150}, {none, none}, std::nullopt, ""},
        {"closed in the middle of a line", {S::AwaitLine(), S::Send("LISTAR"), S::Close()}, {3000, 3000}, {},
         ETcpError::Kind::Closed, "6 bytes of an unfinished line"},
        {"closed after a whole line", {S::AwaitLine(), S::Send("1234,5\n"), S::Close()}, {3000, 3000}, {"1234,5"},
         ETcpError::Kind::Closed, "closed the connection"},
        {"closed without an answer", {S::AwaitLine(), S::Close()}, {3000}, {}, ETcpError::Kind::Closed, "closed the connection"},
    };
    for (const Case& c : cases) {
        // One script means one connection, so each case gets a fresh server and port, and nothing
        // carries over from the case before.
        ScriptedTcpServer server({c.script});
        TcpClient client("127.0.0.1", server.Port());
        client.Connect(2000);
        // The scripts begin with AwaitLine, so the answer is held back until this line arrives.
        // WriteLine adds the carriage return and line feed that the last check of the loop
        // expects.
        client.WriteLine("[INFOPACHET]");
        const Seen seen = ReadLines(client, c.waitsMs);
        EXPECT_EQ(seen.lines, c.lines) << c.name;
        EXPECT_EQ(seen.error, c.error) << c.name << ": " << seen.message.toStdString();
        if (c.error) {
            EXPECT_TRUE(seen.message.contains(c.inMessage)) << c.name << ": " << seen.message.toStdString();
            EXPECT_TRUE(seen.message.contains(QStringLiteral("127.0.0.1:%1").arg(server.Port()))) << c.name;
            // A closed connection must leave the client disconnected, while a time-out, in the
            // other branch, must leave it usable.
            EXPECT_FALSE(client.Connected()) << c.name;
        } else
            EXPECT_TRUE(client.Connected()) << c.name;
        EXPECT_EQ(server.Received(), "[INFOPACHET]\r\n") << c.name;
    }
}

TEST(TcpClient, ALineReadWaitsNoLongerThanItsTimeOut)
{
    // An empty script sends nothing, so the read can end only by its time-out.
    ScriptedTcpServer server({Script{}});
    TcpClient client("127.0.0.1", server.Port());
    client.Connect(2000);
    const auto start = Clock::now();
    EXPECT_EQ(client.ReadLine(200), std::nullopt);
    const long long took = MsSince(start);
    // 10 ms under the 200 asked for allows for timer rounding; the upper bound is wide so that a
    // busy machine does not fail the test.
    EXPECT_GE(took, 190);
    EXPECT_LT(took, 2000);
}

TEST(TcpClient, WhatIsWaitingAndTheWaitForData)
{
    // The first pause leaves time to see an empty buffer, and the second holds back the end of the
    // line while the unfinished "12" is examined.
    ScriptedTcpServer server({{S::Pause(300), S::Send("12"), S::Pause(600), S::Send("3\n")}});
    TcpClient client("127.0.0.1", server.Port());
    client.Connect(2000);
    EXPECT_EQ(client.Waiting(), 0u);
    // 50 ms end inside the 300 ms pause, so there is nothing yet; the next wait returns when "12"
    // comes.
    EXPECT_FALSE(client.WaitForData(50));
    EXPECT_TRUE(client.WaitForData(3000));
    EXPECT_EQ(client.Waiting(), 2u);
    EXPECT_EQ(client.ReadLine(0), std::nullopt) << "an unfinished line is not a line";
    EXPECT_EQ(client.Waiting(), 2u) << "and stays buffered";
    // "3" and the line feed join the two buffered bytes. The line feed is consumed but not
    // returned, so nothing is left waiting.
    EXPECT_EQ(client.ReadLine(3000), String("123"));
    EXPECT_EQ(client.Waiting(), 0u);
}

TEST(TcpClient, ALineLongerThanTheLimitIsAnError)
{
    // 40 bytes without a line feed against a limit of 16: the error must come from the length
    // alone, since the line never ends.
    ScriptedTcpServer server({Script{S::Send(std::string(40, 'x'))}});
    TcpClient client("127.0.0.1", server.Port());
    client.MaxLineLength = 16;
    client.Connect(2000);
    try {
        client.ReadLine(2000);
        ADD_FAILURE() << "no error";
    } catch (const ETcpError& e) {
        EXPECT_EQ(e.ErrorKind, ETcpError::Kind::LineTooLong) << e.Message().toStdString();
    }
}

TEST(TcpClient, ConnectFailuresNameHostPortAndCause)
{
    int closedPort;
    {
        // The server lives only long enough to be given a free port. Once it is destroyed nobody
        // listens there, which the first case and the idle client below rely on.
        ScriptedTcpServer server({Script{}});
        closedPort = server.Port();
    }
    // Must outlive the loop, because its port has to stay taken and unanswering while the time-out
    // case connects.
    platform::testing::FullTcpListener full;
    // kinds lists the accepted errors; it holds more than one where the outcome depends on the
    // machine's resolver.
    struct Case { const char* name; String host; int port; std::vector<ETcpError::Kind> kinds; const char* inMessage; };
    // 70000 lies above 65535, the highest TCP port, so it must be refused as a port and not cut
    // down to 16 bits.
    const Case cases[] = {
        {"nobody listens", "127.0.0.1", closedPort, {ETcpError::Kind::Connect}, "cannot connect"},
        {"the connection is never answered", "127.0.0.1", full.Port(), {ETcpError::Kind::Timeout}, "no connection within 1500 ms"},
        {"no host", "", 5000, {ETcpError::Kind::HostNotFound}, "no host"},
        {"port out of range", "127.0.0.1", 70000, {ETcpError::Kind::Connect}, "not a port"},
        // the resolver may answer at once or not within the time-out; either names the host
        {"unknown host", "no-such-host.invalid", 5000, {ETcpError::Kind::HostNotFound, ETcpError::Kind::Timeout}, "no-such-host.invalid"},
    };
    for (const Case& c : cases) {
        TcpClient client(c.host, c.port);
        try {
            client.Connect(1500);
            ADD_FAILURE() << c.name << ": connected";
        } catch (const ETcpError& e) {
            EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), e.ErrorKind), c.kinds.end()) << c.name << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.inMessage)) << c.name << ": " << e.Message().toStdString();
            // The port is named even when it is invalid or the host is empty: the messages must
            // hold ":70000" and ":5000".
            EXPECT_TRUE(e.Message().contains(QStringLiteral(":%1").arg(c.port))) << c.name << ": " << e.Message().toStdString();
        }
        EXPECT_FALSE(client.Connected()) << c.name;
    }
    // Never connected, so writing and reading must throw at once and not open a connection by
    // themselves.
    TcpClient idle("127.0.0.1", closedPort);
    EXPECT_THROW(idle.WriteLine("x"), ETcpError) << "not connected";
    EXPECT_THROW(idle.ReadLine(0), ETcpError) << "not connected";
}

TEST(TcpClient, AClosedConnectionIsSeenAndConnectsAgain)
{
    // the remote scale: the server drops the connection after a reply, the next read connects anew
    ScriptedTcpServer server({{S::AwaitLine(), S::Send("INSTABIL\n"), S::Close()}, {S::AwaitLine(), S::Send("STABIL\n")}});
    TcpClient client("127.0.0.1", server.Port());
    client.Connect(2000);
    client.WriteLine("GREUTATE");
    EXPECT_EQ(client.ReadLine(2000), String("INSTABIL"));
    // The close arrives some time after the line, and the client notices it while waiting for
    // data. At most 100 waits of 20 ms, about 2 seconds, keep a missed close from hanging the
    // test.
    for (int i = 0; i < 100 && client.Connected(); ++i)
        client.WaitForData(20);
    EXPECT_FALSE(client.Connected());
    // The same object is used again; its second connection is served by the server's second
    // script.
    client.Connect(2000);
    client.WriteLine("GREUTATE");
    EXPECT_EQ(client.ReadLine(2000), String("STABIL"));
    EXPECT_EQ(server.Connections(), 2u);
    // Connections are counted from 0, so this is what the second one received.
    EXPECT_EQ(server.Received(1), "GREUTATE\r\n");
}

TEST(TcpClient, LinesTravelAsUtf8)
{
    ScriptedTcpServer server({{S::AwaitLine(), S::Send("Hârtie lipsă\n")}});
    TcpClient client("127.0.0.1", server.Port());
    client.Connect(2000);
    client.WriteLine(QStringLiteral("ITEM_1=Pâine;2,50"));
    EXPECT_EQ(client.ReadLine(2000), QStringLiteral("Hârtie lipsă"));
    // Compared as bytes: "â" must travel as the two bytes C3 A2, not as one byte of a local code
    // page.
    EXPECT_EQ(server.Received(), "ITEM_1=P\xc3\xa2ine;2,50\r\n");
}

TEST(TcpClient, AHostNameAndTheIPv6LoopbackConnectToo)
{
    // a name goes through the resolver; an address the name also has but nobody serves is passed over
    ScriptedTcpServer v4({{S::AwaitLine(), S::Send("LISTAREOK\n")}});
    TcpClient byName("localhost", v4.Port());
    byName.Connect(3000);
    byName.WriteLine("NRCASA=1");
    EXPECT_EQ(byName.ReadLine(3000), String("LISTAREOK"));

    // Declared outside the try block because the server is still needed after it.
    std::unique_ptr<ScriptedTcpServer> v6;
    try {
        // Throws where the machine has no IPv6 loopback. The test is then skipped, but only after
        // the host name part above has run.
        v6 = std::make_unique<ScriptedTcpServer>(std::vector<Script>{{S::AwaitLine(), S::Send("STABIL\n")}}, "::1");
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no IPv6 loopback here: " << e.what();
    }
    TcpClient client("::1", v6->Port());
    client.Connect(3000);
    client.WriteLine("GREUTATE");
    EXPECT_EQ(client.ReadLine(3000), String("STABIL"));
    client.Disconnect();
    v6->Stop();
    try {
        client.Connect(1000);
        ADD_FAILURE() << "connected to a stopped server";
    } catch (const ETcpError& e) {
        // The address stands in brackets, so its own colons cannot be confused with the one before
        // the port.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("[::1]:%1").arg(v6->Port()))) << e.Message().toStdString();
    }
}

}
