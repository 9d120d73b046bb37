/*
 * A TCP connection with time limits, built on a non-blocking socket and poll. Received bytes pass
 * through one buffer: Fill moves them there from the socket, and the reading methods take lines or
 * blocks out of it. The peer closing is kept as a mark beside the descriptor, so data that came
 * before the close can still be read, and the error follows once it is used up. Failures leave
 * through Fail as ETcpError, while a read that merely runs out of time returns an empty result.
 */
#include "platform/os/TcpClient.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
// The limit for one Write call as a whole, not for each send within it.
constexpr int kWriteTimeoutMs = 30000;

// Never negative, because poll takes a negative timeout as waiting without end. A remainder under
// 1 ms counts as 0.
int MsLeft(Clock::time_point end)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return ms > 0 ? int(ms) : 0;
}

// Owns the answer of getaddrinfo, so the list is freed on every way out of Connect, exceptions
// included.
struct AddrList
{
    addrinfo* list = nullptr;
    ~AddrList() { if (list) ::freeaddrinfo(list); }
};

// A look-up that may take long runs on its own thread; one that outlives its wait frees its own answer
struct Lookup
{
    // Guards the fields below. Whichever comes first under it, finished or abandoned, settles who
    // owns the list: the waiting caller or the look-up thread.
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    int rc = 0;
    addrinfo* list = nullptr;
};

int Resolve(const std::string& host, const std::string& port, int timeoutMs, AddrList& out)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // A first try that takes only a numeric address and so needs no name server. EAI_NONAME means
    // the host is a name, which then goes to the thread; any other result is final.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &out.list);
    if (rc != EAI_NONAME)
        return rc;
    // Shared by the caller and the thread, so it lives until the later of the two is done with it.
    auto l = std::make_shared<Lookup>();
    std::thread([l, host, port] {
        addrinfo h{};
        h.ai_family = AF_UNSPEC;
        h.ai_socktype = SOCK_STREAM;
        h.ai_flags = AI_NUMERICSERV;
        addrinfo* list = nullptr;
        const int r = ::getaddrinfo(host.c_str(), port.c_str(), &h, &list);
        std::lock_guard<std::mutex> g(l->m);
        if (l->abandoned) {
            if (list)
                ::freeaddrinfo(list);
            return;
        }
        l->rc = r;
        l->list = list;
        l->finished = true;
        l->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> g(l->m);
    if (!l->done.wait_for(g, std::chrono::milliseconds(std::max(timeoutMs, 0)), [&] { return l->finished; })) {
        // Set while the lock is held again after the wait, so the thread sees it before it could
        // hand over a list nobody would free.
        l->abandoned = true;
        return EAI_AGAIN;
    }
    out.list = l->list;
    return l->rc;
}

}

TcpClient::~TcpClient()
{
    Disconnect();
}

String TcpClient::Where() const
{
    // A host with colons is an IPv6 address and gets brackets, to keep its colons apart from the
    // one before the port.
    return (Host.contains(QLatin1Char(':')) ? QLatin1Char('[') + Host + QLatin1Char(']') : Host) + QLatin1Char(':') +
           String::number(Port);
}

void TcpClient::Fail(ETcpError::Kind kind, const String& what, int err) const
{
    // Both values go in through one arg call, so a percent sign in the host is not taken for a
    // placeholder.
    String text = QStringLiteral("TCP %1: %2").arg(Where(), what);
    if (err)
        text += QStringLiteral(" (") + String::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')');
    ETcpError e(kind, text);
    e.ErrorCode = err;
    throw e;
}

void TcpClient::Connect(int timeoutMs)
{
    if (fd_ >= 0 && !closedByPeer_)
        return;
    // Clears what a connection closed by its peer left behind, unread bytes included, before a new
    // one is made.
    Disconnect();
    if (Host.trimmed().isEmpty())
        Fail(ETcpError::Kind::HostNotFound, QStringLiteral("no host given"));
    if (Port < 1 || Port > 65535)
        Fail(ETcpError::Kind::Connect, QStringLiteral("not a port number"), EINVAL);
    // One deadline covers the look-up and all the addresses tried; a slow look-up leaves less time
    // for connecting.
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    AddrList addrs;
    const int rc = Resolve(Host.trimmed().toStdString(), std::to_string(Port), timeoutMs, addrs);
    if (rc == EAI_AGAIN && !addrs.list)
        Fail(ETcpError::Kind::Timeout, QStringLiteral("the host name was not found within %1 ms").arg(timeoutMs));
    if (rc != 0 || !addrs.list)
        Fail(ETcpError::Kind::HostNotFound, QStringLiteral("host not found (%1)").arg(String::fromLocal8Bit(::gai_strerror(rc))));
    int lastErr = 0;
    bool timedOut = false;
    for (addrinfo* a = addrs.list; a; a = a->ai_next) {
        // Fill and Write need the non-blocking mode: they go on until EAGAIN and do their waiting
        // in poll.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            lastErr = errno;
            continue;
        }
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            const int left = MsLeft(end);
            r = left > 0 ? ::poll(&p, 1, left) : 0;
            // The deadline is shared, so no time is left for the remaining addresses.
            if (r == 0) {
                timedOut = true;
                ::close(fd);
                break;
            }
            // Poll also reports a failed attempt as ready; SO_ERROR tells how it ended. The result
            // goes back into errno, where the code below picks it up.
            int err = 0;
            socklen_t len = sizeof err;
            if (r < 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                err = errno;
            if (err != 0) {
                errno = err;
                r = -1;
            } else
                r = 0;
        }
        if (r == 0) {
            const int one = 1;
            // short request lines go out at once
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
            closedByPeer_ = false;
            buffer_.clear();
            return;
        }
        // Saved before close, which may change errno.
        lastErr = errno;
        ::close(fd);
    }
    if (timedOut)
        Fail(ETcpError::Kind::Timeout, QStringLiteral("no connection within %1 ms").arg(timeoutMs), ETIMEDOUT);
    Fail(ETcpError::Kind::Connect, QStringLiteral("cannot connect"), lastErr);
}

void TcpClient::Disconnect()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    closedByPeer_ = false;
    buffer_.clear();
}

bool TcpClient::Connected()
{
    if (fd_ < 0)
        return false;
    // A look without waiting that notices a close by the peer. Arriving data lands in the buffer
    // and is not lost; a read error other than a reset is raised from here.
    if (!closedByPeer_)
        Fill(0);
    return !closedByPeer_;
}

// Empties the socket into the buffer and waits only while nothing has come. False means the time
// ran out or the connection ended without new data; closedByPeer_ tells the two apart.
bool TcpClient::Fill(int timeoutMs)
{
    if (fd_ < 0)
        Fail(ETcpError::Kind::NotConnected, QStringLiteral("not connected"), ENOTCONN);
    if (closedByPeer_)
        return false;
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    bool got = false;
    for (;;) {
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer_.append(chunk, std::size_t(n));
            got = true;
            continue;
        }
        if (n == 0) {
            closedByPeer_ = true;
            return got;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            const int err = errno;
            closedByPeer_ = true;
            // A reset counts as a close by the peer, not as a read error.
            if (err == ECONNRESET)
                return got;
            Fail(ETcpError::Kind::Read, QStringLiteral("reading failed"), err);
        }
        if (got)
            return true;
        const int left = MsLeft(end);
        if (left <= 0)
            return false;
        pollfd p{fd_, POLLIN, 0};
        // An interrupted poll returns -1 and goes round again, with the time left counted anew
        // from the fixed deadline.
        if (::poll(&p, 1, left) == 0)
            return false;
    }
}

void TcpClient::Write(std::string_view data)
{
    if (fd_ < 0)
        Fail(ETcpError::Kind::NotConnected, QStringLiteral("not connected"), ENOTCONN);
    const auto end = Clock::now() + std::chrono::milliseconds(kWriteTimeoutMs);
    std::size_t done = 0;
    while (done < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE
        // would end the process by default. Send may take just a part, so the loop goes on from
        // done.
        const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += std::size_t(n);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            Fail(ETcpError::Kind::Write, QStringLiteral("writing failed after %1 of %2 bytes").arg(done).arg(data.size()), errno);
        const int left = MsLeft(end);
        pollfd p{fd_, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, left) == 0)
            Fail(ETcpError::Kind::Timeout, QStringLiteral("the server took only %1 of %2 bytes within %3 ms")
                                               .arg(done).arg(data.size()).arg(kWriteTimeoutMs), ETIMEDOUT);
    }
}

void TcpClient::WriteLine(const String& line)
{
    const QByteArray bytes = line.toUtf8() + "\r\n";
    Write(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::optional<std::string> TcpClient::ReadLineBytes(int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    // Bytes before this position are known to hold no line feed, so a long line arriving in pieces
    // is not searched again from its start.
    std::size_t scanned = 0;
    for (;;) {
        const std::size_t lf = buffer_.find('\n', scanned);
        if (lf != std::string::npos) {
            // With "OK\r\nNEXT" in the buffer, lf is 3 and len becomes 2: the line is "OK", four
            // bytes are erased and "NEXT" stays for the next call.
            std::size_t len = lf;
            if (len > 0 && buffer_[len - 1] == '\r')
                --len;
            std::string line = buffer_.substr(0, len);
            buffer_.erase(0, lf + 1);
            return line;
        }
        scanned = buffer_.size();
        // A MaxLineLength of 0 or less sets no limit.
        if (MaxLineLength > 0 && buffer_.size() > std::size_t(MaxLineLength))
            Fail(ETcpError::Kind::LineTooLong, QStringLiteral("a line longer than %1 bytes").arg(MaxLineLength));
        // Reached only when no complete line is left, so lines received before the close are still
        // handed out.
        if (closedByPeer_) {
            if (buffer_.empty())
                Fail(ETcpError::Kind::Closed, QStringLiteral("the server closed the connection"));
            Fail(ETcpError::Kind::Closed, QStringLiteral("the server closed the connection after %1 bytes of an unfinished line")
                                              .arg(buffer_.size()));
        }
        // On a timeout the unfinished line stays in the buffer for the next call. After a close
        // the loop runs once more, to return a last line or raise Closed.
        if (!Fill(MsLeft(end)) && !closedByPeer_)
            return std::nullopt;
    }
}

std::optional<String> TcpClient::ReadLine(int timeoutMs)
{
    auto bytes = ReadLineBytes(timeoutMs);
    if (!bytes)
        return std::nullopt;
    // Bytes that are not valid UTF-8 become replacement characters; ReadLineBytes gives them
    // unchanged.
    return String::fromUtf8(bytes->data(), qsizetype(bytes->size()));
}

// Waits only when the buffer is empty and returns what is there, up to max, without trying to fill
// it. An empty result means that nothing came in time.
std::string TcpClient::Read(std::size_t max, int timeoutMs)
{
    if (buffer_.empty()) {
        Fill(timeoutMs);
        if (buffer_.empty() && closedByPeer_)
            Fail(ETcpError::Kind::Closed, QStringLiteral("the server closed the connection"));
    }
    const std::size_t n = std::min(max, buffer_.size());
    std::string out = buffer_.substr(0, n);
    buffer_.erase(0, n);
    return out;
}

std::size_t TcpClient::Waiting()
{
    if (fd_ >= 0 && !closedByPeer_)
        Fill(0);
    return buffer_.size();
}

bool TcpClient::WaitForData(int timeoutMs)
{
    // A closed connection counts as ready too, so the caller goes on to read and meets the Closed
    // error there.
    if (!buffer_.empty() || closedByPeer_)
        return true;
    Fill(timeoutMs);
    return !buffer_.empty() || closedByPeer_;
}

}
