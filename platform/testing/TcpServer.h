#pragma once
// A TCP server on a loopback address for tests, answering each connection by a script: bytes in parts,
// pauses, waits for the client's line, a close in the middle of a line, or silence. It runs on its own
// thread; every wait is bounded and the destructor (or Stop) ends it at once.
//
//   using S = platform::testing::TcpStep;
//   platform::testing::ScriptedTcpServer server({{S::AwaitLine(), S::Send("LISTA"), S::Pause(200), S::Send("REOK\n")}});
//   platform::TcpClient client("127.0.0.1", server.Port());

#include "platform/rtl/Strings.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

struct TcpStep
{
    enum class Kind { Send, Pause, AwaitLine, Close };
    Kind What = Kind::Send;
    std::string Bytes;
    int Ms = 0;
    static TcpStep Send(std::string bytes) { return {Kind::Send, std::move(bytes), 0}; }
    static TcpStep Pause(int ms) { return {Kind::Pause, {}, ms}; }
    // until the client has sent a line feed since the last await (at most 10 s)
    static TcpStep AwaitLine() { return {Kind::AwaitLine, {}, 0}; }
    static TcpStep Close() { return {Kind::Close, {}, 0}; }
};
using TcpScript = std::vector<TcpStep>;

class ScriptedTcpServer
{
public:
    // Connection n follows scripts[n] (the last script serves the ones after it). Connections are served one
    // after the other; after its script a connection stays open and silent until the client closes it.
    // address: one of the IPv4 loopback network (127.0.0.1, 127.0.0.2 ...) or ::1; port 0 a free one;
    // raises std::runtime_error when it cannot listen.
    explicit ScriptedTcpServer(std::vector<TcpScript> scripts, const String& address = QStringLiteral("127.0.0.1"),
                               int port = 0);
    ~ScriptedTcpServer();
    ScriptedTcpServer(const ScriptedTcpServer&) = delete;
    ScriptedTcpServer& operator=(const ScriptedTcpServer&) = delete;

    int Port() const { return port_; }
    const String& Address() const { return address_; }
    // Closes everything; later connections are refused
    void Stop();
    // What the client of connection n sent so far
    std::string Received(std::size_t connection = 0) const;
    std::size_t Connections() const;

private:
    void Run();
    void Serve(int fd, const TcpScript& script, std::size_t index);
    // waits for the client's bytes or the stop; false when the connection or the server ended
    bool Take(int fd, std::size_t index, int timeoutMs);
    String address_;
    int port_ = 0;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    std::vector<TcpScript> scripts_;
    mutable std::mutex m_;
    std::vector<std::string> received_;
    std::thread worker_;
};

// A loopback port whose connection queue is full: a connection to it is never completed (connect time-outs)
class FullTcpListener
{
public:
    FullTcpListener();
    ~FullTcpListener();
    FullTcpListener(const FullTcpListener&) = delete;
    FullTcpListener& operator=(const FullTcpListener&) = delete;
    int Port() const { return port_; }

private:
    int listen_ = -1;
    int filler_ = -1;
    int port_ = 0;
};

}
