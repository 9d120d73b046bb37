/*
 * Runs a small HTTP or HTTPS server on a loopback address, with its own thread and event loop, and
 * answers each connection once through a handler given by the caller. Incoming bytes gather in a
 * buffer per connection until head and body are complete; then the handler runs on the server's
 * thread, and its response is written at once, after a delay or in pieces. The constructor returns
 * only when listening has succeeded and throws otherwise. The destructor stops the thread, whose
 * end also deletes the server object. Only the request counter is shared while the server runs,
 * and it is atomic.
 */
#include "platform/os/HttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <future>

namespace platform {

String HttpServerRequest::Header(const String& name) const
{
    for (const auto& [n, v] : Headers)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return String();
}

// Gathers the query's pairs first and then those of a form body, keeping duplicates in order.
// "/a?x=1&y=a+b&z" gives x "1", y "a b" and z with an empty value.
HttpHeaders HttpServerRequest::Parameters() const
{
    HttpHeaders out;
    auto parse = [&out](const QByteArray& text) {
        for (const QByteArray& pair : text.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            // A plus is turned into a space before the percent decoding, so that an encoded "%2B"
            // still comes out as a plus.
            auto decode = [](QByteArray b) { return String::fromUtf8(QByteArray::fromPercentEncoding(b.replace('+', ' '))); };
            out.emplace_back(decode(eq < 0 ? pair : pair.left(eq)), eq < 0 ? String() : decode(pair.mid(eq + 1)));
        }
    };
    const QByteArray target = Target.toUtf8();
    const qsizetype q = target.indexOf('?');
    if (q >= 0)
        parse(target.mid(q + 1));
    if (Header(QStringLiteral("Content-Type")).startsWith(QLatin1String("application/x-www-form-urlencoded"), Qt::CaseInsensitive))
        parse(QByteArray::fromStdString(Body));
    return out;
}

namespace {

// Takes no parent, because an object with one cannot be moved to another thread. The TLS
// configuration and the counter belong to LoopbackHttpServer::Impl and must outlive this object.
class Server final : public QTcpServer
{
public:
    Server(LoopbackHttpServer::Handler handler, QSslConfiguration* tls, std::atomic<int>* count)
        : handler_(std::move(handler)), tls_(tls), count_(count) {}

protected:
    void incomingConnection(qintptr fd) override
    {
        QTcpSocket* s = tls_ ? new QSslSocket(this) : new QTcpSocket(this);
        if (!s->setSocketDescriptor(fd)) {
            delete s;
            return;
        }
        // Shared between the lambda's copies, so both live as long as the socket's connection to
        // it. Bytes that arrive after the answer was started are still read but no longer looked
        // at.
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        connect(s, &QTcpSocket::readyRead, s, [this, s, buffer, answered] {
            buffer->append(s->readAll());
            if (!*answered)
                TryAnswer(s, *buffer, *answered);
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        if (tls_) {
            auto* ssl = static_cast<QSslSocket*>(s);
            // The configuration must be in place before the handshake starts. The handler for
            // incoming data above needs no distinction, as an SSL socket delivers decrypted bytes.
            ssl->setSslConfiguration(*tls_);
            // a client that does not trust the certificate ends the handshake; the socket just goes away
            connect(ssl, &QSslSocket::errorOccurred, ssl, [ssl](QAbstractSocket::SocketError) { ssl->abort(); ssl->deleteLater(); });
            ssl->startServerEncryption();
        }
    }

private:
    // Called for each arrival of data and parses the buffer from its start every time, leaving
    // without effect until the request is complete.
    void TryAnswer(QTcpSocket* s, const QByteArray& buf, bool& answered)
    {
        const qsizetype headEnd = buf.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        HttpServerRequest req;
        const QList<QByteArray> lines = buf.left(headEnd).split('\n');
        // value() yields an empty string for a missing part, so a malformed first line leads to an
        // empty method or target instead of an access out of range.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.Method = String::fromLatin1(first.value(0));
        req.Target = String::fromUtf8(first.value(1));
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            // Lines without a colon, or with nothing before it, are ignored.
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const String name = String::fromLatin1(line.left(colon).trimmed());
            const String value = String::fromUtf8(line.mid(colon + 1).trimmed());
            if (name.compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
            req.Headers.emplace_back(name, value);
        }
        // The 4 is the blank line's "\r\n\r\n". With headEnd 50 and a Content-Length of 10 the
        // request is complete at 64 bytes; without that header the length stays 0 and the body is
        // empty.
        if (buf.size() < headEnd + 4 + length)
            return; // the body is still arriving
        req.Body = buf.mid(headEnd + 4, length).toStdString();
        if (tls_)
            req.ClientCertificate = static_cast<QSslSocket*>(s)->peerCertificate().subjectInfo(QSslCertificate::CommonName).join(u' ');
        // Set before the handler is called, so that a connection gets one call and one answer. The
        // counter goes up here too, and so includes requests whose handler throws or that are
        // closed without an answer.
        answered = true;
        ++*count_;
        HttpServerResponse resp;
        try {
            resp = handler_(req);
        } catch (const std::exception& e) {
            // The exception's text becomes the body of a 500 answer, and the server keeps running.
            resp = HttpServerResponse{500, QStringLiteral("Internal Server Error"), {}, e.what()};
        }
        // The answer may be sent much later, when the client has already gone and the socket is
        // deleted; the guard is null then. The response is captured by value because this method
        // will have returned.
        QPointer<QTcpSocket> guard(s);
        auto send = [guard, resp] {
            if (!guard)
                return;
            if (resp.CloseWithoutAnswer) {
                guard->disconnectFromHost();
                return;
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(resp.StatusCode) + ' ' + resp.Reason.toUtf8() + "\r\n";
            bool hasType = false;
            for (const auto& [n, v] : resp.Headers) {
                hasType |= n.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0;
                out += n.toLatin1() + ": " + v.toUtf8() + "\r\n";
            }
            // A default type is added only if the handler gave none, whatever the case of its
            // name.
            if (!hasType)
                out += "Content-Type: text/plain; charset=utf-8\r\n";
            out += "Content-Length: " + QByteArray::number(qsizetype(resp.Body.size())) + "\r\nConnection: close\r\n\r\n";
            const QByteArray body = QByteArray::fromStdString(resp.Body);
            // Splitting needs more than one part, a delay and a body; otherwise head and body go
            // out in one write. disconnectFromHost closes only after the pending bytes are
            // written.
            if (resp.BodyParts <= 1 || resp.PartDelayMs <= 0 || body.isEmpty()) {
                guard->write(out + body);
                guard->disconnectFromHost();
                return;
            }
            guard->write(out);
            guard->flush();
            // Rounded up, so the body never needs more than BodyParts pieces: 10 bytes in 3 parts
            // give a size of 4 and pieces of 4, 4 and 2 bytes, sent after one, two and three
            // delays. A body shorter than the number of parts goes out byte by byte in fewer
            // pieces.
            const qsizetype size = (body.size() + resp.BodyParts - 1) / resp.BodyParts;
            for (int i = 0; i * size < body.size(); ++i)
                QTimer::singleShot((i + 1) * resp.PartDelayMs, guard, [guard, piece = body.mid(i * size, size), last = (i + 1) * size >= body.size()] {
                    if (!guard)
                        return;
                    guard->write(piece);
                    guard->flush();
                    if (last)
                        guard->disconnectFromHost();
                });
        };
        // The socket is the timer's context, so a delayed answer is dropped when the socket is
        // deleted first.
        if (resp.DelayMs > 0)
            QTimer::singleShot(resp.DelayMs, s, send);
        else
            send();
    }

    LoopbackHttpServer::Handler handler_;
    QSslConfiguration* tls_;
    std::atomic<int>* count_;
};

// A text that is no IP address gives a null QHostAddress. Host names are not resolved, so
// "localhost" is refused as well.
bool IsLoopback(const QHostAddress& a) { return !a.isNull() && a.isLoopback(); }

}

// The server pointer does not own its object, which the thread's finished signal deletes. The port
// is written on the server's thread before the promise is fulfilled and read only after the
// constructor has waited for it.
struct LoopbackHttpServer::Impl
{
    QThread thread;
    Server* server = nullptr;
    std::unique_ptr<QSslConfiguration> tls;
    std::atomic<int> count{0};
    int port = 0;
    QHostAddress address;
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler, const String& address, int port, const String& certificateFile,
                                       const String& keyFile, const String& clientAuthoritiesFile)
    : d(std::make_unique<Impl>())
{
    using Kind = EHttpError::Kind;
    d->address = QHostAddress(address);
    if (!IsLoopback(d->address))
        throw EHttpError(Kind::Other, QStringLiteral("The test server listens only on loopback addresses, not \"%1\"").arg(address));
    // An empty certificate file means plain HTTP, and the key and authorities files are then not
    // looked at.
    if (!certificateFile.isEmpty()) {
        QFile cf(certificateFile), kf(keyFile);
        if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly))
            throw EHttpError(Kind::Tls, QStringLiteral("Cannot read the server certificate \"%1\" or key \"%2\"").arg(certificateFile, keyFile));
        const QSslCertificate cert(&cf, QSsl::Pem);
        const QSslKey key(&kf, QSsl::Rsa, QSsl::Pem);
        if (cert.isNull() || key.isNull())
            throw EHttpError(Kind::Tls, QStringLiteral("No certificate in \"%1\" or no RSA key in \"%2\"").arg(certificateFile, keyFile));
        d->tls = std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
        d->tls->setLocalCertificate(cert);
        d->tls->setPrivateKey(key);
        d->tls->setPeerVerifyMode(QSslSocket::VerifyNone);
        if (!clientAuthoritiesFile.isEmpty()) {
            const QList<QSslCertificate> cas = QSslCertificate::fromPath(clientAuthoritiesFile, QSsl::Pem);
            if (cas.isEmpty())
                throw EHttpError(Kind::Tls, QStringLiteral("No certificate in \"%1\"").arg(clientAuthoritiesFile));
            // Replaces the default authorities, so only client certificates issued under these are
            // accepted. VerifyPeer makes a server demand a certificate from the client; without
            // the authorities file none is asked for.
            d->tls->setCaCertificates(cas);
            d->tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
        }
    }
    std::promise<String> started;
    auto ready = started.get_future();
    d->server = new Server(std::move(handler), d->tls.get(), &d->count);
    d->server->moveToThread(&d->thread);
    // With the server as context the lambda runs on the server's thread, where listen must be
    // called for the connections to be handled there.
    QObject::connect(&d->thread, &QThread::started, d->server, [this, port, &started] {
        if (d->server->listen(d->address, quint16(port))) {
            // With port 0 the system picks a free one, so the real number is read back from the
            // server.
            d->port = d->server->serverPort();
            started.set_value(String());
        } else {
            started.set_value(d->server->errorString());
        }
    });
    QObject::connect(&d->thread, &QThread::finished, d->server, &QObject::deleteLater);
    d->thread.start();
    if (ready.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        d->thread.quit();
        d->thread.wait(5000);
        throw EHttpError(Kind::Other, QStringLiteral("The test server on %1 did not start").arg(address));
    }
    const String error = ready.get();
    if (!error.isEmpty()) {
        // The destructor does not run when a constructor throws, so the thread is stopped here;
        // destroying a QThread that still runs ends the program.
        d->thread.quit();
        d->thread.wait(5000);
        throw EHttpError(Kind::Connection, QStringLiteral("The test server cannot listen on %1:%2: %3").arg(address).arg(port).arg(error));
    }
}

// Ends the event loop and waits for the thread, since the server still uses the configuration and
// the counter held in Impl. A handler that is still running delays this.
LoopbackHttpServer::~LoopbackHttpServer()
{
    d->thread.quit();
    d->thread.wait(10000);
}

int LoopbackHttpServer::Port() const { return d->port; }

// An IPv6 address gets brackets, "::1" becoming "[::1]", to keep its colons apart from the one
// before the port.
String LoopbackHttpServer::BaseUrl() const
{
    const String host = d->address.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]").arg(d->address.toString())
                                                                               : d->address.toString();
    return QStringLiteral("%1://%2:%3").arg(d->tls ? QStringLiteral("https") : QStringLiteral("http"), host).arg(d->port);
}

int LoopbackHttpServer::RequestCount() const { return d->count.load(); }

}
