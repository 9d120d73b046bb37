#pragma once
// A small HTTP/1.1 server on a loopback address, run on its own thread: the stand-in for outside services
// in tests and demos. It refuses to listen anywhere but 127.0.0.0/8 and ::1.

#include "platform/os/Http.h"

#include <functional>
#include <memory>

namespace platform {

struct HttpServerRequest
{
    String Method;
    String Target;   // as sent: "/path?query", or a full URL when the client takes the server for a proxy
    HttpHeaders Headers;
    std::string Body;
    String ClientCertificate; // the common name of the certificate the client presented; empty without one
    String Header(const String& name) const;
    // the parameters of the query and of a form-encoded body, decoded, in order
    HttpHeaders Parameters() const;
};

struct HttpServerResponse
{
    int StatusCode = 200;
    String Reason = QStringLiteral("OK");
    HttpHeaders Headers;
    std::string Body;
    int DelayMs = 0;          // wait before answering (time-out tests)
    int BodyParts = 1;        // the body sent in this many pieces, after the head,
    int PartDelayMs = 0;      // with this pause before each piece
    bool CloseWithoutAnswer = false;
};

class LoopbackHttpServer final
{
public:
    using Handler = std::function<HttpServerResponse(const HttpServerRequest&)>;
    // address "127.0.0.1" (or any 127.x.y.z) or "::1"; port 0 picks a free one. With a certificate and key
    // (PEM files) it speaks TLS; with client authorities too (a PEM file) it requires a client certificate
    // signed by one of them and ends the handshake of a client without one. Raises EHttpError when it cannot
    // listen, or for another address.
    LoopbackHttpServer(Handler handler, const String& address = QStringLiteral("127.0.0.1"), int port = 0,
                       const String& certificateFile = String(), const String& keyFile = String(),
                       const String& clientAuthoritiesFile = String());
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:port" (https with TLS; [::1] in brackets)
    String BaseUrl() const;
    int RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}
