#pragma once
// A blocking TCP client for line-based services (a print server, a remote scale): connect with a time-out,
// lines read with a time-out from a buffer that keeps an unfinished line for the next read, writes. Every
// failure is an ETcpError naming the host, the port and what failed. Lines travel as UTF-8.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ETcpError : public EOSError
{
public:
    enum class Kind { HostNotFound, Connect, Timeout, Closed, Write, Read, LineTooLong, NotConnected };
    ETcpError(Kind kind, const String& msg) : EOSError(msg), ErrorKind(kind) {}
    Kind ErrorKind;
};

class TcpClient final
{
public:
    TcpClient() = default;
    TcpClient(const String& host, int port) : Host(host), Port(port) {}
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    String Host;
    int Port = 0;
    // a longer line is an error (ETcpError LineTooLong), as a server that never ends its line
    int MaxLineLength = 16384;

    // Connects, waiting at most timeoutMs (name look-up included); a connected client stays as it is
    void Connect(int timeoutMs);
    // Closes the connection; what was buffered is forgotten
    void Disconnect();
    // Open and not closed by the server (looks without waiting)
    bool Connected();

    // All of data
    void Write(std::string_view data);
    // The line's UTF-8 and a carriage return and line feed
    void WriteLine(const String& line);

    // The next line ended by a line feed, without the feed and a carriage return before it, waiting at most
    // timeoutMs; nothing when it has not come whole within that (what came stays buffered). The server's
    // close gives the lines buffered before it, then ETcpError Closed (naming the bytes of an unfinished line).
    std::optional<String> ReadLine(int timeoutMs);
    // The same as bytes
    std::optional<std::string> ReadLineBytes(int timeoutMs);
    // Up to max bytes that have arrived, waiting at most timeoutMs for the first; empty on time-out
    std::string Read(std::size_t max, int timeoutMs);
    // Bytes received and not yet read (without waiting)
    std::size_t Waiting();
    // Waits at most timeoutMs for something to read: true when bytes are waiting or the server closed
    bool WaitForData(int timeoutMs);

private:
    [[noreturn]] void Fail(ETcpError::Kind kind, const String& what, int err = 0) const;
    // Takes what has arrived into the buffer, waiting at most timeoutMs for it; false on time-out
    bool Fill(int timeoutMs);
    String Where() const;
    int fd_ = -1;
    bool closedByPeer_ = false;
    std::string buffer_;
};

}
