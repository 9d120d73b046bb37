/*
 * Runs a scripted TCP server on one worker thread, and a separate listener that never completes a
 * connection. The worker accepts a client, walks through the steps of its script and closes the
 * socket before it accepts the next. The client's bytes are collected per connection under a
 * mutex, because the test reads them while the worker still adds to them. A pipe carries the stop:
 * its one byte is written and never read, so each later poll that watches the pipe sees it too.
 */
#include "platform/testing/TcpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::testing {

namespace {
// Bounds a send step and a wait for a line, so that a client that stalls cannot hold a script for
// ever.
constexpr int kAwaitLimitMs = 10000;

long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

[[noreturn]] void Refuse(const std::string& what)
{
    throw std::runtime_error("test TCP server: " + what + ": " + std::strerror(errno));
}
}

ScriptedTcpServer::ScriptedTcpServer(std::vector<TcpScript> scripts, const String& address, int port)
    : address_(address), scripts_(std::move(scripts))
{
    // Only this exact spelling selects IPv6; other text must parse as an IPv4 address whose first
    // byte is 127.
    const bool v6 = address == QLatin1String("::1");
    in_addr v4{};
    // any address of the IPv4 loopback network (127.0.0.0/8)
    if (!v6 && (::inet_pton(AF_INET, address.toLatin1().constData(), &v4) != 1 || (ntohl(v4.s_addr) >> 24) != 127))
        throw std::runtime_error("test TCP server: only a loopback address");
    if (port < 0 || port > 65535)
        throw std::runtime_error("test TCP server: no such port");
    listen_ = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listen_ < 0)
        Refuse("socket");
    // Lets a fixed port be bound again while connections of an earlier server still linger in the
    // system.
    const int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    int rc;
    if (v6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_loopback;
        a.sin6_port = htons(uint16_t(port));
        rc = ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr = v4;
        a.sin_port = htons(uint16_t(port));
        rc = ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (rc != 0 || ::listen(listen_, 8) != 0) {
        ::close(listen_);
        Refuse("cannot listen");
    }
    // With port 0 the system picks the port, so the real number is read back from the socket.
    sockaddr_storage s{};
    socklen_t len = sizeof s;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&s), &len);
    port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&s)->sin6_port : reinterpret_cast<sockaddr_in*>(&s)->sin_port);
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        ::close(listen_);
        Refuse("pipe");
    }
    // Started last, since the thread uses the listening socket and the pipe from its first poll.
    worker_ = std::thread([this] { Run(); });
}

ScriptedTcpServer::~ScriptedTcpServer()
{
    Stop();
}

// A second call, such as the destructor's after an explicit stop, finds the thread joined and
// returns. The descriptors are closed only after the join, because the worker polls them until
// then.
void ScriptedTcpServer::Stop()
{
    if (!worker_.joinable())
        return;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(wake_[1], &c, 1);
    worker_.join();
    ::close(listen_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

std::string ScriptedTcpServer::Received(std::size_t connection) const
{
    std::lock_guard<std::mutex> g(m_);
    return connection < received_.size() ? received_[connection] : std::string();
}

std::size_t ScriptedTcpServer::Connections() const
{
    std::lock_guard<std::mutex> g(m_);
    return received_.size();
}

void ScriptedTcpServer::Run()
{
    for (;;) {
        // Waits without a time limit; a new client or the stop ends the wait, and the stop is
        // looked at first.
        pollfd p[2] = {{listen_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (p[1].revents)
            return;
        if (!(p[0].revents & POLLIN))
            continue;
        // The client's socket is non-blocking, so a send or a read returns at once and the waiting
        // is left to poll.
        const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            continue;
        std::size_t index;
        {
            std::lock_guard<std::mutex> g(m_);
            index = received_.size();
            // The entry exists before the script starts, so an index below the count is valid from
            // then on. With two scripts, connections 0, 1 and 2 follow scripts 0, 1 and 1.
            received_.emplace_back();
        }
        static const TcpScript none;
        const TcpScript& script = scripts_.empty() ? none : scripts_[std::min(index, scripts_.size() - 1)];
        Serve(fd, script, index);
        ::close(fd);
        // a stop during the connection ends the server too
        pollfd w{wake_[0], POLLIN, 0};
        if (::poll(&w, 1, 0) > 0)
            return;
    }
}

// A time-out counts as true, so callers watch their own deadline; a negative timeoutMs waits
// without limit.
bool ScriptedTcpServer::Take(int fd, std::size_t index, int timeoutMs)
{
    pollfd p[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(p, 2, timeoutMs) <= 0)
        return true;
    if (p[1].revents)
        return false;
    char buf[4096];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // Zero bytes mean that the client closed its end; a read that merely found nothing keeps the
    // connection.
    if (n <= 0)
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    std::lock_guard<std::mutex> g(m_);
    received_[index].append(buf, std::size_t(n));
    return true;
}

void ScriptedTcpServer::Serve(int fd, const TcpScript& script, std::size_t index)
{
    // If the client sent two lines of one letter at once, the first await finds the line feed at 1
    // and sets this to 2; the next finds the one at 3 without waiting.
    std::size_t seen = 0; // bytes of the client's that an await has looked at
    for (const TcpStep& step : script) {
        switch (step.What) {
        case TcpStep::Kind::Send: {
            std::size_t done = 0;
            const long long end = NowMs() + kAwaitLimitMs;
            while (done < step.Bytes.size() && NowMs() < end) {
                // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
                // signal that would end the test process.
                const ssize_t n = ::send(fd, step.Bytes.data() + done, step.Bytes.size() - done, MSG_NOSIGNAL);
                if (n > 0)
                    done += std::size_t(n);
                else if (n < 0 && errno != EAGAIN && errno != EINTR)
                    return;
                else {
                    pollfd p{fd, POLLOUT, 0};
                    ::poll(&p, 1, 20);
                }
            }
            break;
        }
        case TcpStep::Kind::Pause: {
            // The client's bytes are still collected during a pause. Take returns early when some
            // arrive, so the time left is worked out again from the fixed end.
            const long long end = NowMs() + step.Ms;
            for (long long left = step.Ms; left > 0; left = end - NowMs())
                if (!Take(fd, index, int(left)))
                    return;
            break;
        }
        case TcpStep::Kind::AwaitLine: {
            const long long end = NowMs() + kAwaitLimitMs;
            for (;;) {
                std::size_t lf;
                {
                    std::lock_guard<std::mutex> g(m_);
                    lf = received_[index].find('\n', seen);
                    if (lf != std::string::npos)
                        seen = lf + 1;
                }
                if (lf != std::string::npos)
                    break;
                const long long left = end - NowMs();
                if (left <= 0 || !Take(fd, index, int(left)))
                    return;
            }
            break;
        }
        case TcpStep::Kind::Close:
            // Run closes the socket after the return, whatever steps of the script are left.
            return;
        }
    }
    // silent until the client closes or the server stops
    while (Take(fd, index, -1)) {
    }
}

FullTcpListener::FullTcpListener()
{
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0 for the system to choose; the address read back below is also the one the
    // filler connects to.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // a queue of one, filled by our own connection that nobody accepts
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 0) != 0)
        Refuse("cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (filler_ < 0 || ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        Refuse("cannot fill the queue");
}

FullTcpListener::~FullTcpListener()
{
    if (filler_ >= 0)
        ::close(filler_);
    if (listen_ >= 0)
        ::close(listen_);
}

}
